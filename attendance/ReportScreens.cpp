/*
 * Serves the daily and monthly report grids: it loads the item columns, matches them to the twenty
 * key slots of a month header, formats the cells and works out where Enter moves. Headers are read
 * into a map by employee, and one employee's month can be tallied in its own transaction. Tally
 * messages collect in a list the caller passes in, which procTallyMessagesShow can then show as
 * one.
 */
#include "attendance/ReportScreens.h"

#include "attendance/dmSG.h"
#include "attendance/uSGfunc.h"
#include "attendance/uTimeCard.h"
#include "foundation/core/uGfunc.h"
#include "platform/db/Query.h"

#include <algorithm>

namespace wd::attendance {

std::vector<TReportItem> funcReportItems(const db::Database& company, const TSGKLink& links)
{
    std::vector<TReportItem> out;
    db::Query q(company, QStringLiteral("SELECT SearchKey, ItemTani, ItemRyaku FROM mKoumoku WHERE ShikyuKubun = 0 AND ItemGroup = 0 "
                                        "AND ItemAttr = 1 ORDER BY SortKey, SearchKey"));
    for (q.open(); !q.eof(); q.next()) {
        TReportItem item;
        item.key = q.field(0).asInteger();
        item.unit = q.field(1).asInteger();
        item.name = q.field(2).asString();
        // Without the test for 0, an item with key 0 would match a link that is 0.
        item.link = item.key != 0
                    && (item.key == links.Normal45Time || item.key == links.Sinya45Time || item.key == links.Normal60Time
                        || item.key == links.Sinya60Time);
        out.push_back(item);
    }
    return out;
}

std::vector<int> funcReportColSlots(const std::vector<TReportItem>& items, const std::array<int, 20>& keys)
{
    std::vector<int> out(items.size(), -1);
    for (size_t c = 0; c < items.size(); ++c)
        for (int s = 0; s < 20; ++s)
            if (items[c].key != 0 && keys[size_t(s)] == items[c].key) {
                // The first matching slot wins. Item keys 7 and 9 against header keys 9, 7, 0 give
                // slots 1 and 0.
                out[c] = s;
                break;
            }
    return out;
}

QString funcReportValueText(int unit, Currency value, int timeMode)
{
    if (unit == ItemUnit::Time)
        return funcTimeDispEx(QString::number(value.toDouble(), 'f', 2), timeMode);
    // Format 'g' drops trailing zeros, so 1.50 shows as 1.5.
    if (unit == ItemUnit::Days || unit == ItemUnit::Count)
        return value == Currency() ? QString() : QString::number(funcCut2(value).toDouble(), 'g', 12);
    return QString();
}

TCellPos funcReportNextCell(int rows, const TReportEnter& rules, int row, int col)
{
    auto take = [&](int r, int c) { return (!rules.usable || rules.usable(r)) && (!rules.target || rules.target(r, c)); };
    if (!rules.down) {
        // Enter at (3, 5) with departureCol 5 and arrivalCol 2 goes on at (4, 2) and tries later
        // rows from column 2; at (3, 4) it tries (3, 5) first and later rows from column 0.
        const bool jump = rules.departureCol >= 0 && col == rules.departureCol;
        const int startRow = jump ? row + 1 : row;
        const int startCol = jump ? rules.arrivalCol : col + 1;
        const int laterCol = jump ? rules.arrivalCol : 0;
        for (int r = std::max(0, startRow); r < rows; ++r) {
            const int last = rules.lastCol ? rules.lastCol(r) : rules.lastColAll;
            for (int c = r == startRow ? startCol : laterCol; c <= last; ++c)
                if (take(r, c))
                    return {r, c};
        }
        return {};
    }
    // The current column is searched below the current row, the columns after it from row 0.
    // lastCol is not consulted in this direction.
    for (int c = std::max(0, col); c <= rules.lastColAll; ++c)
        for (int r = c == col ? row + 1 : 0; r < rows; ++r)
            if (r >= 0 && take(r, c))
                return {r, c};
    return {};
}

QString funcOneSyainAnd(int syain)
{
    return syain == 0 ? QString() : QStringLiteral(" AND Syain = :S");
}

std::map<int, TTCHead> funcReportHeads(int getudo, int syain)
{
    std::map<int, TTCHead> out;
    db::Query q(sgModule().database(), QStringLiteral("SELECT * FROM tTCHead WHERE Hizuke = :G%1").arg(funcOneSyainAnd(syain)));
    q.bind(QStringLiteral("G"), getudo);
    q.bind(QStringLiteral("S"), syain);
    q.open();
    const TTCHeadFields fields(q);
    const db::Field key = q.field(QStringLiteral("Syain"));
    for (; !q.eof(); q.next()) {
        TTCHead h;
        fields.read(h);
        // A second header row of the same employee would replace the first.
        out[key.asInteger()] = h;
    }
    return out;
}

bool funcKintaiSyukeiOne(int syain, bool reportOnly, bool keepHeader, QStringList& messages, const QString& caption)
{
    const db::Database company = sgModule().database();
    try {
        db::Transaction tx(company);
        // Returning here leaves the transaction uncommitted. On a database error it has already
        // ended when the handler runs, so the name is looked up outside it.
        if (!funcKintaiSyukei(syain, reportOnly, keepHeader, messages))
            return false;
        tx.commit();
        return true;
    } catch (const db::DbError& e) {
        procDBEngineError(e, caption, QStringLiteral("funcKintaiSyukei"));
        QString name;
        try {
            db::Query q(company, QStringLiteral("SELECT SyainNM FROM mSyain WHERE SearchKey = :K"));
            q.bind(QStringLiteral("K"), syain);
            q.open();
            if (!q.eof())
                name = q.field(0).asString();
        } catch (const db::DbError&) {
        }
        // The trailing comma belongs to the message, as the lists are joined without a separator.
        // If the lookup failed, the text starts without a name.
        messages << name + QStringLiteral("の勤怠計算処理に失敗しました。,");
        return false;
    }
}

void procTallyMessagesShow(const QStringList& messages)
{
    if (!messages.isEmpty())
        funcMsgDlg(messages.join(QString()), MsgKind::Warning);
}

}  // namespace wd::attendance
