/*
 * Reads the access log, newest rows first, and turns it into text for display or export. The two
 * list functions differ only in their WHERE clause and share readLines and the sort order;
 * funcMNLogTextLines formats what they return.
 */
#include "shell/core/MyNumberLog.h"

#include "platform/db/Database.h"
#include "platform/db/Query.h"

namespace wd {

namespace {

// Runs a query that is already bound. Fields are fetched by name, so the column order behind
// SELECT * does not matter.
QList<TMNLogLine> readLines(db::Query& q)
{
    QList<TMNLogLine> lines;
    for (q.open(); !q.eof(); q.next()) {
        TMNLogLine l;
        l.ProcessDate = q.field(QStringLiteral("ProcessDate")).asDateTime();
        l.Serial = q.field(QStringLiteral("Serial")).asString();
        l.OpCode = q.field(QStringLiteral("OpCode")).asString();
        l.OpName = q.field(QStringLiteral("OpName")).asString();
        l.PcName = q.field(QStringLiteral("PcName")).asString();
        l.ProcessName = q.field(QStringLiteral("ProcessName")).asString();
        l.ProcessSub = q.field(QStringLiteral("ProcessSub")).asString();
        lines << l;
    }
    return lines;
}

// Rows of one second keep the order they were written in.
const QString kOrder = QStringLiteral(" ORDER BY L.ProcessDate DESC, L.SearchKey DESC");

}  // namespace

// Without branch, bumonKey is ignored and the rows of AppKbn 1 are listed. The table needs the
// alias L, which kOrder refers to.
QList<TMNLogLine> funcMNLogList(const db::Database& company, bool branch, int bumonKey)
{
    db::Query q(company, QStringLiteral("SELECT * FROM \"tMNLog.DB\" L ")
                             + (branch ? QStringLiteral("WHERE (AppKbn = 2) AND (BumonKey = :B)")
                                       : QStringLiteral("WHERE AppKbn = 1"))
                             + kOrder);
    // The parameter exists only in the branch form of the statement, so it is bound only there.
    if (branch)
        q.bind(QStringLiteral("B"), bumonKey);
    return readLines(q);
}

QList<TMNLogLine> funcMNLogAll(const db::Database& company)
{
    db::Query q(company, QStringLiteral("SELECT * FROM \"tMNLog.DB\" L") + kOrder);
    return readLines(q);
}

QString funcMNLogDate(TDateTime date)
{
    return toQDateTime(date).toString(QStringLiteral("yyyy/MM/dd HH:mm:ss"));
}

QString funcMNLogOperator(const TMNLogLine& line)
{
    return line.OpCode + u':' + line.OpName;
}

// The heading row comes first, so an empty log still gives one line. The five values below must
// stay in the order of the headings.
QList<QStringList> funcMNLogTextLines(const QList<TMNLogLine>& lines)
{
    QList<QStringList> out;
    out << QStringList{QStringLiteral("処理日時"), QStringLiteral("オペレータ"), QStringLiteral("コンピュータ名"),
                       QStringLiteral("処理"), QStringLiteral("コメント")};
    for (const TMNLogLine& l : lines)
        out << QStringList{funcMNLogDate(l.ProcessDate), funcMNLogOperator(l), l.PcName, l.ProcessName, l.ProcessSub};
    return out;
}

}  // namespace wd
