// The rows of the My Number list print: each chosen employee, then the
// employee's dependants, a page of lines at a time. A number printed in
// full is printed only once its access-log row is written, and every page
// produced (a preview as a print) writes its rows again.
#pragma once

#include <QList>
#include <QString>
#include <QVariant>

namespace wd {

namespace db {
class Database;
}

inline constexpr char kMNListProcess[] = "マイナンバー設定";

struct TMNListLine {
    QString SyainCD;
    QString SyainNM;
    QString Name;      // dependant
    QString Zokugara;  // dependant
    QString Number;    // as printed
};

class TMNListRows {
public:
    // order 0: by employee code; 1: by department codes, then employee code.
    // Raises the table layer's error.
    void Open(const db::Database& company, const QList<int>& keys, int order);
    // The joined rows (an employee with one dependant each, or with none).
    int Count() const { return int(rows_.size()); }
    // Back to the first row, as at the start of a print.
    void Rewind();
    bool AtEnd() const { return pos_ >= rows_.size(); }
    // The next lines of a page, from the current row on, at most lines of
    // them; full prints the numbers whole and logs each one, otherwise they
    // are masked and nothing is logged.
    QList<TMNListLine> NextPage(int lines, bool full);

private:
    struct Row {
        int SearchKey = 0;
        int Bumon = 0;
        QString SyainCD, SyainNM, Num1;
        QString Name, Zokugara, Num2;
        int RowID = -1;
    };
    QString numberText(const Row& r, bool dependant, bool full);

    QString database_;
    QList<Row> rows_;
    int pos_ = 0;
    int lastKey_ = 0;
    bool lastSet_ = false;
};

}  // namespace wd
