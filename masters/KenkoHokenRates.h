// The health-insurance rates of the 47 prefectures (tHoken.DB of the
// company; the installed defaults in the code-table folder): reading them,
// storing an edited set and, in the same transaction, recomputing every
// employee's health, specific and care premiums from the rates of the
// employee's prefecture.
#pragma once

#include "foundation/core/SysRecords.h"
#include "masters/MasterSteps.h"

#include <QString>

#include <array>
#include <optional>

namespace wd::db {
class Database;
}

namespace wd::masters {

constexpr int kPrefectures = 47;

// The eight rates of a prefecture, per mille.
struct THokenRates {
    double kihonKyuyoS = 0, kihonKyuyoB = 0;
    double tokuteiKyuyoS = 0, tokuteiKyuyoB = 0;
    double kihonSyoyoS = 0, kihonSyoyoB = 0;
    double tokuteiSyoyoS = 0, tokuteiSyoyoB = 0;
    bool operator==(const THokenRates&) const = default;
};
// Index code - 1; a prefecture the table lacks is nullopt.
using THokenTable = std::array<std::optional<THokenRates>, kPrefectures>;

// The names of the 47 prefectures in code order (1 北海道 ... 47 沖縄県).
const std::array<const char*, kPrefectures>& prefectureNames();

// Raises the table layer's error.
THokenTable funcHokenRead(const db::Database& database);
std::optional<THokenRates> funcHokenRatesOf(const db::Database& company, int prefecture);

// Set when an OK of the prefecture dialog stored a rate that differs from
// the stored one; the company window clears it when it opens, the
// social-insurance update of the company save reads and clears it.
extern bool HokenRituHenkou;

// OK of the dialog: the grid's rates into the company's rows (codes 1-47)
// and every employee's premiums recomputed (fcSyainUpdate), in one
// transaction. Sets HokenRituHenkou when a rate changed. False after a
// reported error ("btnOkClick" or "fcSyainUpdate"), everything rolled back.
bool funcHokenStore(const db::Database& company, const THokenTable& rates, const QString& caption,
                    const TSaveProgress& progress = {});

// Every employee's premiums from the rates of their prefecture, inside the
// caller's transaction; the company values are those last saved. An
// employee whose prefecture has no rates is left as it is. Raises the
// table layer's error.
void fcSyainUpdate(const db::Database& company, const TKaisyaDef& rec, const TSaveProgress& progress = {});

}  // namespace wd::masters
