// The over/under-withheld tax list ("年調過不足一覧表"): for each chosen
// employee the tax withheld in the year and the adjustment's result as tax
// withheld in excess (to refund) or still short (to collect), with the
// sums of each department and of the list, all kept as numbers.
#pragma once

#include "engine/YearEndTax.h"

#include <QString>

#include <array>
#include <vector>

namespace wd::db {
class Database;
}

namespace wd::yearend {

using engine::Yen;

inline constexpr char kKabusokuCaption[] = "年調過不足一覧表";

// The three amounts of a line.
struct TKabusokuAmounts {
    Yen Gensen = 0;  // 源泉徴収額
    Yen Over = 0;    // 超過税額
    Yen Under = 0;   // 不足税額
    TKabusokuAmounts& operator+=(const TKabusokuAmounts& o)
    {
        Gensen += o.Gensen;
        Over += o.Over;
        Under += o.Under;
        return *this;
    }
    bool operator==(const TKabusokuAmounts&) const = default;
};
// The withheld tax of the year, and the over/under amount (above 0 still to
// collect, 0 or below to refund) split into its two columns.
TKabusokuAmounts funcKabusokuAmounts(Yen gensenTotal, Yen kabusokuKin);

struct TKabusokuLine {
    int Key = 0;
    QString SyainCD, SyainNM;
    int BumonKey = 0;
    std::array<QString, 4> BumonNM{};
    TKabusokuAmounts Amounts;
};

// The lines of the employees of keys, in that order, from their stored
// year-end rows. An employee whose year changed after the payment that
// settled his adjustment was finalised is shown with what he bore, that
// payment's settlement included, and the difference still due or to refund
// (funcNenchoOutstanding). Raises db::DbError.
std::vector<TKabusokuLine> funcKabusokuLines(const db::Database& company, const std::vector<int>& keys);

// A department's caption: "部門名：" and the first-level name, then "－" and
// each lower-level name that is not empty.
QString funcBumonCaption(const std::array<QString, 4>& names);

}  // namespace wd::yearend
