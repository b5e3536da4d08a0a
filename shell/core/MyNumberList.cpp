/*
 * Reads the chosen employees with their dependants in one joined query and deals them out as print
 * lines, page by page. Open loads all rows and rewinds; NextPage then moves a position that
 * survives between calls, so a family may run over a page break. Each number passes through
 * numberText, which masks it or unseals and logs it.
 */
#include "shell/core/MyNumberList.h"

#include "foundation/core/Seal.h"
#include "foundation/core/uGfunc.h"
#include "foundation/core/uGlobal.h"
#include "foundation/core/uMNLog.h"
#include "platform/db/Database.h"
#include "platform/db/Query.h"

#include <optional>

namespace wd {

// Whichever order is chosen, the sort must keep the rows of one employee together, because
// NextPage recognises a new employee by a change of SearchKey.
void TMNListRows::Open(const db::Database& company, const QList<int>& keys, int order)
{
    database_ = company.name();
    rows_.clear();
    QVariantList list;
    for (int k : keys)
        list << k;
    // The department is joined for the order; an employee whose department
    // is gone is still listed.
    db::Query q(company,
                QStringLiteral("SELECT S.SearchKey, S.Bumon, S.SyainCD, S.SyainNM, S.MNum AS Num1, F.Name, F.Zokugara, "
                               "F.MNum AS Num2, F.Syain, F.GroupKbn, F.RowID FROM \"mSyain.DB\" S "
                               "LEFT OUTER JOIN \"tFamily.DB\" F ON F.Syain = S.SearchKey "
                               "LEFT OUTER JOIN \"mBumon.DB\" B ON B.SearchKey = S.Bumon "
                               "WHERE S.SearchKey IN (:Keys) ORDER BY ")
                    + (order == 1 ? QStringLiteral("B.BumonCD1, B.BumonCD2, B.BumonCD3, B.BumonCD4, ") : QString())
                    + QStringLiteral("S.SyainCD, F.Syain, F.GroupKbn, F.RowID"));
    q.bindList(QStringLiteral("Keys"), list);
    for (q.open(); !q.eof(); q.next()) {
        Row r;
        r.SearchKey = q.field(QStringLiteral("SearchKey")).asInteger();
        r.Bumon = q.field(QStringLiteral("Bumon")).asInteger();
        r.SyainCD = funcTrim(q.field(QStringLiteral("SyainCD")).asString());
        r.SyainNM = q.field(QStringLiteral("SyainNM")).asString();
        r.Num1 = q.field(QStringLiteral("Num1")).asString();
        r.Name = q.field(QStringLiteral("Name")).asString();
        r.Zokugara = q.field(QStringLiteral("Zokugara")).asString();
        r.Num2 = q.field(QStringLiteral("Num2")).asString();
        // The outer join gives a null RowID for an employee without dependants; -1 marks that
        // case.
        r.RowID = q.field(QStringLiteral("RowID")).isNull() ? -1 : q.field(QStringLiteral("RowID")).asInteger();
        rows_ << r;
    }
    Rewind();
}

void TMNListRows::Rewind()
{
    pos_ = 0;
    lastKey_ = 0;
    // With the flag cleared, the first row always starts a new employee, even if its key equals
    // the 0 in lastKey_.
    lastSet_ = false;
}

// An employee with dependants takes one line more than there are rows: two joined rows A-x and A-y
// give the lines A, x, y. The first pass over A-x prints A and stays, the second prints x and
// moves on.
QList<TMNListLine> TMNListRows::NextPage(int lines, bool full)
{
    QList<TMNListLine> page;
    while (page.size() < lines && !AtEnd()) {
        const Row& r = rows_[pos_];
        TMNListLine line;
        if (!lastSet_ || r.SearchKey != lastKey_) {
            line.SyainCD = r.SyainCD;
            line.SyainNM = r.SyainNM;
            line.Number = numberText(r, false, full);
            lastKey_ = r.SearchKey;
            lastSet_ = true;
            // A row with a dependant stays, so that the dependant prints on
            // the next line.
            if (r.Name.isEmpty())
                ++pos_;
        } else {
            line.Name = r.Name;
            line.Zokugara = r.Zokugara;
            line.Number = numberText(r, true, full);
            ++pos_;
        }
        page << line;
    }
    return page;
}

// An empty stored number prints as blank in either mode, so a masked list still shows who has a
// number on file.
QString TMNListRows::numberText(const Row& r, bool dependant, bool full)
{
    const QString& stored = dependant ? r.Num2 : r.Num1;
    if (stored.isEmpty())
        return {};
    // 14 characters, the length of a full number with its hyphens: 4+1+4+1+4.
    const QString masked(14, QLatin1Char('*'));
    if (!full)
        return masked;
    std::optional<QString> plain;
    try {
        plain = funcUnseal(stored);
    } catch (const ReportedError&) {
    }
    // A number that does not unseal (another office key) is never printed
    // as if there were none.
    if (!plain || plain->isEmpty())
        return QStringLiteral("（読めません）");
    const QString who = dependant ? QStringLiteral("扶養[%1:%2-%3] ").arg(r.SyainCD, r.SyainNM, r.Name)
                                  : QStringLiteral("社員[%1:%2] ").arg(r.SyainCD, r.SyainNM);
    // Uses the shared log object when there is one; otherwise a local one is created for this row
    // alone.
    std::optional<TMNLogClass> local;
    TMNLogClass& log = MNLogClass ? *MNLogClass : local.emplace();
    // The log row comes before the number is handed out; if it cannot be written, the line shows
    // the mask instead.
    if (!log.InsertRecord(database_, QString::fromUtf8(kMNListProcess), who + QStringLiteral("の個人番号が印刷されました。"),
                          recordText(SysDef.OPCode), recordText(SysDef.OPName), recordText(SysDef.PCName), r.SyainCD,
                          r.SyainNM, dependant ? r.Name : QString(), r.Bumon, r.SearchKey, dependant ? r.RowID : -1))
        return masked;
    // Groups the digits in fours: 123456789012 becomes 1234-5678-9012.
    return plain->mid(0, 4) + u'-' + plain->mid(4, 4) + u'-' + plain->mid(8, 4);
}

}  // namespace wd
