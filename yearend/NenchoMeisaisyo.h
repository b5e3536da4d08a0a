// The year-end adjustment statement ("年末調整明細書"), two to an A4 sheet:
// the texts of the 34 data slots of one employee's statement, laid out by the
// installed file NenchoMeisaisyo.txt.
#pragma once

#include "engine/YearEndTax.h"
#include "foundation/core/uGengo.h"
#include "masters/RowValues.h"

#include <QHash>
#include <QString>

#include <array>
#include <vector>

namespace wd::db {
class Database;
}

namespace wd::yearend {

inline constexpr char kMeisaisyoCaption[] = "年末調整明細書";
inline constexpr char kMeisaisyoFile[] = "NenchoMeisaisyo.txt";
constexpr int kMeisaisyoSlots = 34;

// One employee's row: his code, name and addresses, his department's codes,
// names and level, his post's name, and every column of his year-end row as
// the recalculation left it; the texts of the layout's fields name these.
// Its Kanpu is the refund of the adjustment in all: once the payment that
// settled it is finalised, with what a later change left to settle
// (funcNenchoOutstanding).
using TMeisaisyoRow = masters::RowValues;

// The rows of the employees of keys. Raises db::DbError.
QHash<int, TMeisaisyoRow> funcMeisaisyoRead(const db::Database& company, const std::vector<int>& keys);

struct TMeisaisyoSlots {
    std::array<QString, kMeisaisyoSlots> Slot;
    QString RefundCaption;  // "還付額", or "徴収額" for tax to collect
};

// The statement's slots of one employee: 0-21 and 24 his amounts ("#,##0"),
// 25 the title, 26 the year, 27 the company, 28-31 his department's names,
// 32 his code, 33 his name and "　様"; 22 and 23 stay empty.
TMeisaisyoSlots funcMeisaisyoSlots(const TMeisaisyoRow& row, int syoriNen, bool western, const QString& kaisyaMei,
                                   const TEraTable& eras);

}  // namespace wd::yearend
