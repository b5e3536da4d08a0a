// The raise period table: for every employee, which past payments fall
// into his raise period (from his raise month to the salary month being
// finalised) and were actually paid to him. The finalising salary run
// builds it once, before it calculates the employees, and its raise step
// reads it per employee.
//
// The table keeps the addressing of the payment grid it stands for: data
// rows from 0 in employee-code order; payment columns 5 to 36 in pay order,
// filled from 5 without gaps; header rows -3 (pay date "yyyy/mm/dd"), -4
// ("0" salary, "1" bonus) and -5 ("yyyy/mm" of the payment's year and month
// or round); column -2 the raise month, 0 the employee key, 2 and 3 his code
// and name. A cell is "0" when the payment lies in the employee's raise
// period and he was paid in it, "－" otherwise.
#pragma once

#include "platform/core/datetime.h"

#include <QHash>
#include <QString>

#include <array>
#include <vector>

namespace wd::db {
class Database;
}

namespace wd::processing {

class TRaisePeriodTable {
public:
    static constexpr int kFirstColumn = 5;
    static constexpr int kLastColumn = 36;
    static constexpr int kColumns = kLastColumn - kFirstColumn + 1;
    static const QString kNone;  // "－"
    static const QString kPaid;  // "0"

    struct Payment {
        TDateTime payDate = 0;
        int kind = 0;  // 0 salary, 1 bonus
        int syoriNen = 0;
        int shikyuKai = 0;
    };
    struct Row {
        int syainKey = 0;
        QString code, name;
        int syoukyuMM = 0;
        std::array<QString, kColumns> cells;
    };

    std::vector<Row> rows;
    std::vector<Payment> payments;  // the used payment columns, from column 5

    int rowCount() const { return int(rows.size()); }
    // The text of a cell of a data row: columns -2, 0, 2, 3 and 5-36.
    QString cellText(int row, int col) const;
    // The text of a header row (-3, -4, -5) of a payment column; "" for an
    // unused one.
    QString headerText(int headerRow, int col) const;
    // 1 for a used payment column, 0 otherwise.
    int colStyle(int col) const;
    // The data row of an employee; -1 when he is not listed.
    int rowOf(int syainKey) const;
    // Whether a salary payment of the table lies in the row's raise period
    // and was paid to him: only then can a payment of his be examined.
    bool paidSalaryInPeriod(int row) const;

private:
    // The rows by employee, made when rowOf is first asked after the rows
    // grew.
    mutable QHash<int, int> rowIndex_;
    mutable std::size_t indexedRows_ = 0;
};

// Builds the table for the salary month in process (the payment the pay
// order finds in process). False after a reported database error (caption,
// "procFormMake"); the table then holds what was built so far.
bool procFormMake(TRaisePeriodTable& table, const db::Database& company, const QString& caption);

// Year x 100 + month of the last salary pay date of the company record
// whose month is month; 0 when none is.
int funcSyoukyuYM(int month);

}  // namespace wd::processing
