// What the attendance prints share: the choice their dialogs hand over,
// the employees of the printed period, the tally of an open month before
// it is printed, the warning about employees it could not tally, and the
// work tables of a print.
#pragma once

#include "platform/core/datetime.h"
#include "platform/db/Database.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <array>
#include <vector>

namespace wd::attendance {

// The choice of a print dialog: the attendance year and month, the day of
// the daily report (YYYYMMDD), the order (0 code, 5 department, 7 report
// group), the layout (0 portrait, 1 landscape) and the employees chosen,
// in list order.
struct TAttPrintChoice {
    int year = 0;
    int month = 0;
    int day = 0;
    int sort = 0;
    int layout = 0;
    QList<int> keys;
};

// One employee of a print, with his department's path.
struct TPrnEmployee {
    int key = 0;
    QString code;
    QString name;
    int bumon = 0;
    int level = 0;  // 0 top .. 3
    std::array<QString, 4> bumonCD{};
    std::array<QString, 4> bumonNM{};
    int kyuyoMeisai = 0;
};

// The attendance employees of the current period in order `order`
// (procSyainSQLMake with SGBumonKey): at work, on leave in the period, and
// leavers after retiredBy. With keys, only those employees; an empty list
// of keys gives nobody. Raises the table layer's error.
std::vector<TPrnEmployee> funcPrnEmployees(const db::Database& company, int order, TDateTime retiredBy,
                                           const QList<int>* keys = nullptr);

// Whether the current period is the month open for input or a later one,
// whose values a print tallies again first.
bool funcPrnMonthOpen();

// Tallies the current month of an employee of a print, missing stamp rows
// reported into messages; keepHeader for every employee after the first,
// whose header the first tally built. Runs in a transaction of its own,
// kept when the tally succeeded. Raises the table layer's error.
void procPrnTally(int syain, bool keepHeader, QStringList& messages);

// The warning after a print's tallies: the first ten messages, "･･･," when
// there are more, then ",就業データを入力、もしくは確認して下さい。"; empty
// without messages.
QString funcPrnTallyWarning(const QStringList& messages);

// The work tables of one print in the process's work folder (KeltonTemp):
// made through the object, dropped when it ends, also after an error.
// Only the tables it made are dropped.
class TPrnWorkTables {
public:
    TPrnWorkTables();
    ~TPrnWorkTables();
    TPrnWorkTables(const TPrnWorkTables&) = delete;
    TPrnWorkTables& operator=(const TPrnWorkTables&) = delete;

    db::Database& work() { return work_; }
    // Creates (or replaces) the table.
    void create(const db::TableDef& def);
    // Rows appended to table through one prepared statement, the values
    // in field order.
    void append(const QString& table, const QStringList& fields, const std::vector<QVariantList>& rows);
    QStringList tables() const { return made_; }

private:
    db::Database work_;
    QStringList made_;
};

}  // namespace wd::attendance
