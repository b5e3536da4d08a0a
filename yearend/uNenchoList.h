// The year-end adjustment list ("年末調整一覧表"): the chosen employees' year-
// end figures side by side, one column an employee, in department order a
// subtotal column closing each department at each level, and "総合計"; 49
// rows. The table is built in three work tables of the run (tRHeader the
// rows, tCHeader the columns, tData the cells) and read back by the pages;
// the text file and the clipboard take its columns as they were written.
#pragma once

#include "engine/YearEndTax.h"
#include "foundation/core/TextLines.h"
#include "yearend/NenchoPrintKit.h"

#include <QChar>
#include <QString>
#include <QStringList>

#include <array>
#include <optional>
#include <vector>

namespace wd::db {
class Database;
}

namespace wd::yearend {

inline constexpr char kNenchoListCaption[] = "年末調整一覧表";
constexpr int kNenchoListRows = 49;

// The rows' captions, 1 to 49 (index 0 is row 1).
const std::array<QString, kNenchoListRows>& funcNenchoListCaptions();

// One employee of the list, in the list's order: his department's path
// (level 0-3, codes and names) and the texts of his 49 rows.
struct TNenchoListEmployee {
    int Key = 0;
    QString SyainCD, SyainNM;
    int Bumon = 0, BumonLevel = 0;
    std::array<QString, 4> BumonCD{}, BumonNM{};
    std::array<Yen, kNenchoListRows + 1> Amount{};  // rows 3-49 as numbers
    QString Syubetu;                                // row 1
    bool CalcFlg = false;                           // row 2
};

// The employees of keys, in that order, with their stored year-end rows
// (after the run's recalculation). Raises db::DbError.
std::vector<TNenchoListEmployee> funcNenchoListRead(const db::Database& company, const std::vector<int>& keys);

// A column of the cross table: -1 an employee, 0 the grand total, 1-4 the
// subtotal of a department of that level.
struct TNenchoListColumn {
    int Kbn = -1;
    int Key = 0;
    QString Name, CD, Cnt;
    std::array<QString, kNenchoListRows> Cells{};
};

class TMyPrnClass {
public:
    TMyPrnClass() = default;
    TMyPrnClass(const TMyPrnClass&) = delete;
    TMyPrnClass& operator=(const TMyPrnClass&) = delete;

    // Makes the three work tables anew in KeltonTemp and fills them from
    // the employees (in department order with subtotals). Raises db::DbError.
    void CrossDataMake(const std::vector<TNenchoListEmployee>& employees, bool byDepartment);

    // The tables read back in the order they were written.
    std::vector<QString> RowCaptions() const;
    std::vector<TNenchoListColumn> Columns() const;

    // The lines of the text file and the clipboard: the captions line (it
    // ends with the separator), then one line a column as CrossDataMake
    // wrote it (its texts cut to their fields); commas are taken out of the
    // cells. Names, codes and counts are watched for the separator.
    TTextLines TextLines() const;

private:
    std::optional<TWorkTables> tables_;
    // The columns as written, each cell as the text file takes it.
    std::vector<TNenchoListColumn> written_;
};

// The work tables' definitions.
std::vector<db::TableDef> funcCrossTableDefs();

}  // namespace wd::yearend
