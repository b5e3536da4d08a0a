/*
 * Builds a table of employees against the payments from the earliest raise month up to the target
 * payment's month, and marks the payments in which each employee was paid. procFormMake fills it
 * in a fixed order: the employees and the earliest raise, the calendar months, the payment
 * columns, the cut-off at each employee's own raise, and last the paid check. The other table
 * methods read the result, as grid text and styles or as lookups by employee key.
 */
#include "processing/RaisePeriod.h"

#include "engine/EngineData.h"
#include "engine/EngineNotice.h"
#include "engine/PayOrder.h"
#include "foundation/core/uGengo.h"
#include "foundation/core/uGlobal.h"
#include "platform/db/Query.h"

#include <QSet>

namespace wd::processing {

// Cells are compared with this exact text to decide whether a payment counts, so it is more than a
// display choice.
const QString TRaisePeriodTable::kNone = QStringLiteral("－");
const QString TRaisePeriodTable::kPaid = QStringLiteral("0");

namespace {

int ymOf(TDateTime date)
{
    int y = 0, m = 0, d = 0;
    decodeDate(date, y, m, d);
    return y * 100 + m;
}

QString dateText(TDateTime date)
{
    int y = 0, m = 0, d = 0;
    decodeDate(date, y, m, d);
    return QString::asprintf("%d/%.2d/%.2d", y, m, d);
}

}  // namespace

QString TRaisePeriodTable::cellText(int row, int col) const
{
    if (row < 0 || row >= rowCount())
        return QString();
    const Row& r = rows[std::size_t(row)];
    switch (col) {
    case -2: return QString::number(r.syoukyuMM);
    case 0: return QString::number(r.syainKey);
    case 2: return r.code;
    case 3: return r.name;
    default: break;
    }
    if (col < kFirstColumn || col > kLastColumn)
        return QString();
    return r.cells[std::size_t(col - kFirstColumn)];
}

QString TRaisePeriodTable::headerText(int headerRow, int col) const
{
    const int i = col - kFirstColumn;
    if (i < 0 || i >= int(payments.size()))
        return QString();
    const Payment& p = payments[std::size_t(i)];
    switch (headerRow) {
    case -3: return dateText(p.payDate);
    case -4: return QString::number(p.kind);
    case -5: return QString::asprintf("%.4d/%.2d", p.syoriNen, p.shikyuKai);
    default: return QString();
    }
}

int TRaisePeriodTable::colStyle(int col) const
{
    const int i = col - kFirstColumn;
    return i >= 0 && i < int(payments.size()) ? 1 : 0;
}

int TRaisePeriodTable::rowOf(int syainKey) const
{
    // The finalise asks for every employee: a walk of the rows each time
    // would grow with the square of the employees.
    const auto lookup = [&]() -> int {
        const auto it = rowIndex_.constFind(syainKey);
        return it == rowIndex_.constEnd() ? -1 : *it;
    };
    // A hit is accepted only if its row still holds the key, so rows reordered at the same count
    // lead to a rebuild. A miss at an unchanged count returns -1 without one.
    int r = indexedRows_ == rows.size() ? lookup() : -1;
    if (indexedRows_ != rows.size() || (r >= 0 && rows[std::size_t(r)].syainKey != syainKey)) {
        rowIndex_.clear();
        // Filling from the last row to the first lets insert overwrite, so a key listed twice
        // resolves to its first row.
        for (int i = rowCount(); i-- > 0;)
            rowIndex_.insert(rows[std::size_t(i)].syainKey, i);
        indexedRows_ = rows.size();
        r = lookup();
    }
    return r;
}

bool TRaisePeriodTable::paidSalaryInPeriod(int row) const
{
    if (row < 0 || row >= rowCount())
        return false;
    const Row& r = rows[std::size_t(row)];
    // A bonus column does not count: an employee with only bonus cells marked as paid gives false.
    for (std::size_t c = 0; c < payments.size() && c < r.cells.size(); ++c)
        if (payments[c].kind == 0 && r.cells[c] != kNone)
            return true;
    return false;
}

int funcSyoukyuYM(int month)
{
    int found = 0;
    for (int m = 1; m <= 12; ++m) {
        const TDateTime paid = engine::kyuyoSikyu(m);
        // The match is on the calendar month of the pay date, not on m: salary month 3 paid on
        // 2024/04/10 is found for month 4 and gives 202404. If two pay dates share a calendar
        // month the higher m wins, and 0 means there is none.
        if (paid > 0 && ymOf(paid) % 100 == month)
            found = ymOf(paid);
    }
    return found;
}

bool procFormMake(TRaisePeriodTable& table, const db::Database& company, const QString& caption)
{
    // Afresh, with the rows' index: a table made again may list as many
    // employees as before, but others.
    table = TRaisePeriodTable();
    try {
        TSikyuOrder order{};
        TSikyuDates payDates{}, closingDates{};
        int position = 0;
        if (!funcGetSikyuKai(order, payDates, closingDates, caption, position))
            return false;
        // Having no target payment is not a failure: the table stays empty and the result is true.
        if (position < 1 || position > 16 || payDates[std::size_t(position)] <= 0)
            return true;
        const int t = ymOf(payDates[std::size_t(position)]);
        const int ty = t / 100, tm = t % 100;

        // Listed employees, and the earliest raise counted back from the
        // target: one after the target's month lies in the year before.
        db::Query q(company, QStringLiteral("SELECT SearchKey, SyainCD, SyainNM, SyoukyuMM FROM mSyain ORDER BY SyainCD"));
        int earliest = 0;  // R of the earliest raise
        for (q.open(); !q.eof(); q.next()) {
            const int month = q.field(3).asInteger();
            const int r = funcSyoukyuYM(month);
            // An employee whose raise falls in the target's own month gets no row, so rowOf
            // answers -1 for him.
            if (r == t)
                continue;
            TRaisePeriodTable::Row row;
            row.syainKey = q.field(0).asInteger();
            row.code = q.field(1).asString();
            row.name = q.field(2).asString();
            row.syoukyuMM = month;
            table.rows.push_back(row);
            // An employee without a raise month of the calendar has no
            // raise period and does not move its start.
            if (r == 0)
                continue;
            // With t = 202406, a raise of 202409 lies after the target and stands for last year's,
            // so it sorts before 202404. Two raises on the same side of t compare as plain
            // numbers.
            const auto before = [t](int a, int b) {  // a earlier than b
                if ((a > t) != (b > t))
                    return a > t;
                return a < b;
            };
            if (earliest == 0 || before(r, earliest))
                earliest = r;
        }
        // Rows may already be listed here with no payment columns; paidSalaryInPeriod then gives
        // false for them.
        if (table.rows.empty() || earliest == 0)
            return true;
        const int pm = earliest % 100;
        const int s = KaisyaDef.SyoriNen;
        const int y1 = s > ty ? s - 1 : s;
        // For a raise month later in the calendar than the target's, y3 is the target's year and
        // y2 the year before, provided the two years differ by at most one. With SyoriNen 2024, a
        // target in June 2024 and the earliest raise in September, the list runs from 2023/9 to
        // 2024/6.
        const int y2 = s < ty ? s : s == ty ? s - 1 : s - 2;
        const int y3 = s < ty ? s + 1 : s == ty ? s : s - 1;

        std::vector<std::pair<int, int>> months;  // year, month
        if (pm < tm) {
            for (int m = pm; m <= tm; ++m)
                months.emplace_back(y1, m);
        } else if (pm > tm) {
            for (int m = pm; m <= 12; ++m)
                months.emplace_back(y2, m);
            for (int m = 1; m <= tm; ++m)
                months.emplace_back(y3, m);
        }
        // The history holds a row per employee, and the grouping reduces these to one row per
        // payment. On a shared pay date the order puts kind 0, salary, ahead of kind 1, bonus.
        db::Query payments(company, QStringLiteral("SELECT ShikyuKubun, SyoriNen, ShikyuKai, Sikyubi FROM tBeforeMeisai "
                                                   "WHERE Sikyubi >= :StartDate AND Sikyubi <= :EndDate "
                                                   "GROUP BY ShikyuKubun, SyoriNen, ShikyuKai, Sikyubi "
                                                   "ORDER BY Sikyubi, ShikyuKubun"));
        for (const auto& [year, month] : months) {
            payments.bindDateTime(QStringLiteral("StartDate"), encodeDate(year, month, 1));
            payments.bindDateTime(QStringLiteral("EndDate"), encodeDate(year, month, funcLastDay(year, month)));
            for (payments.open(); !payments.eof(); payments.next()) {
                const int kind = payments.field(0).asInteger();
                // Bonuses are passed over until a salary has been taken, so the first column is a
                // salary. The limit of kColumns keeps the column index within the cells of a row.
                if ((kind == 1 && table.payments.empty()) || int(table.payments.size()) == TRaisePeriodTable::kColumns)
                    continue;
                table.payments.push_back({engine::dayOf(payments.field(3)), kind, payments.field(1).asInteger(),
                                          payments.field(2).asInteger()});
            }
        }

        // Cut-off: payments before the employee's own raise month, and a
        // bonus of that month before its salary, are not his.
        for (TRaisePeriodTable::Row& row : table.rows) {
            const int rm = row.syoukyuMM;
            if (rm < 1 || rm > 12) {
                row.cells.fill(TRaisePeriodTable::kNone);
                continue;
            }
            if (rm == tm)
                continue;
            // With the target in June 2024 and SyoriNen 2024, a raise month of 4 cuts off at
            // 2024/04/01 and one of 9 at 2023/09/01. If no salary column reaches the cut-off, the
            // loop marks them all as kNone.
            const TDateTime cutoff = encodeDate(rm < tm ? y1 : y2, rm, 1);
            for (std::size_t c = 0; c < table.payments.size(); ++c) {
                const TRaisePeriodTable::Payment& p = table.payments[c];
                if (p.payDate >= cutoff && p.kind == 0)
                    break;
                row.cells[c] = TRaisePeriodTable::kNone;
            }
        }

        // Paid check: the employee's history row of the payment with wages.
        for (std::size_t c = 0; c < table.payments.size(); ++c) {
            const TRaisePeriodTable::Payment& p = table.payments[c];
            db::Query paid(company, QStringLiteral("SELECT SyainKey FROM tBeforeMeisai WHERE ShikyuKubun = :K AND "
                                                   "SyoriNen = :Y AND ShikyuKai = :N AND SyugyoKbn = 1"));
            paid.bind(QStringLiteral("K"), p.kind);
            paid.bind(QStringLiteral("Y"), p.syoriNen);
            paid.bind(QStringLiteral("N"), p.shikyuKai);
            QSet<int> keys;
            for (paid.open(); !paid.eof(); paid.next())
                keys.insert(paid.field(0).asInteger());
            for (TRaisePeriodTable::Row& row : table.rows) {
                QString& cell = row.cells[c];
                // A cell already cut off stays kNone even if the employee was paid then, so this
                // check has to follow the cut-off.
                if (cell != TRaisePeriodTable::kNone)
                    cell = keys.contains(row.syainKey) ? TRaisePeriodTable::kPaid : TRaisePeriodTable::kNone;
            }
        }
        for (TRaisePeriodTable::Row& row : table.rows)
            for (std::size_t c = table.payments.size(); c < row.cells.size(); ++c)
                row.cells[c] = TRaisePeriodTable::kNone;
        return true;
    } catch (const db::DbError& e) {
        // Rows and columns gathered before the error remain in the table, so a caller has to go by
        // the false result and not by the contents.
        engineNotice().databaseError(e, caption, QStringLiteral("procFormMake"));
        return false;
    }
}

}  // namespace wd::processing
