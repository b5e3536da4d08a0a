/*
 * Finds the payslips and marks rows a folder lacks by NOT EXISTS queries and inserts them with set
 * values. payslipTable gives the table name that callers pass on as payslips, and openPayment
 * gives the kind and number that addMissingPayslips takes. New marks rows follow the input kind of
 * the oldest row, and the two ways of adding them share one column list and one list of zeros.
 */
#include "dataselect/versionup/PayslipRows.h"

#include "dataselect/versionup/ItemDefinitions.h"
#include "dataselect/versionup/StepSupport.h"
#include "platform/db/Query.h"
#include "platform/db/Table.h"

#include <QStringList>

namespace wd::versionup {

using namespace db;

namespace {

// The marks columns after the two keys and the input kind.
const QString& markColumns()
{
    // Built once, on the first call. The 2 + 35 + 28 = 65 names must stay equal in number to the
    // zeros of markZeros, or both INSERTs fail.
    static const QString columns = [] {
        QStringList c{QStringLiteral("SyoyoCalcuInp"), QStringLiteral("SyoyoKazeiInp")};
        for (int n = 1; n <= 35; ++n)
            c << QStringLiteral("SikyuInput%1").arg(n);
        for (int n = 1; n <= 28; ++n)
            c << QStringLiteral("KoujoInput%1").arg(n);
        return c.join(QStringLiteral(", "));
    }();
    return columns;
}

const QString& markZeros()
{
    static const QString zeros = QStringList(2 + 35 + 28, QStringLiteral("0")).join(QStringLiteral(", "));
    return zeros;
}

}  // namespace

QString payslipTable(const Database& db)
{
    if (db.tableExists(QStringLiteral("tMeisai")))
        return QStringLiteral("tMeisai");
    if (db.tableExists(QStringLiteral("tDMeisai")))
        return QStringLiteral("tDMeisai");
    return {};
}

bool defaultInputKubun(const Database& db)
{
    // A NULL kind reads as 0, and an empty table gives a null scalar; both come out as false.
    const QVariant first =
        scalar(db, QStringLiteral("SELECT COALESCE(InputKubun, 0) FROM tMeisaiInput ORDER BY MeisaiKey LIMIT 1"));
    return !first.isNull() && first.toInt() != 0;
}

void addInputMarks(const Database& db, int meisaiKey, int syainKey, bool inputKubun)
{
    execBound(db,
              QStringLiteral("INSERT INTO tMeisaiInput (MeisaiKey, SyainKey, InputKubun, %1) VALUES (:M, :S, :I, %2)")
                  .arg(markColumns(), markZeros()),
              {{"M", meisaiKey}, {"S", syainKey}, {"I", inputKubun ? 1 : 0}});
}

int addMissingInputMarks(const Database& db, const QString& payslips)
{
    // IS, unlike =, holds two NULLs equal, so a payslip without an employee key still finds its
    // marks row and gets no second one.
    return execBound(db,
                     QStringLiteral("INSERT INTO tMeisaiInput (MeisaiKey, SyainKey, InputKubun, %1) "
                                    "SELECT p.SearchKey, p.SyainKey, :I, %2 FROM %3 p WHERE NOT EXISTS "
                                    "(SELECT 1 FROM tMeisaiInput i WHERE i.MeisaiKey = p.SearchKey "
                                    "AND i.SyainKey IS p.SyainKey) ORDER BY p.SearchKey")
                         .arg(markColumns(), markZeros(), payslips),
                     {{"I", defaultInputKubun(db) ? 1 : 0}});
}

int addMissingPayslips(const Database& db, const QString& payslips, int shikyuKubun, int shikyuKai,
                       const QString& employees)
{
    // Read before the loop, so the marks rows added in it cannot influence the kind.
    const bool inputKubun = defaultInputKubun(db);
    // The parentheses keep an OR within employees from bypassing the NOT EXISTS test. The
    // condition may name mSyain as s.
    Query lacking(db, QStringLiteral("SELECT SearchKey, COALESCE(Bumon, 0) FROM mSyain s WHERE (%1) AND NOT EXISTS "
                                     "(SELECT 1 FROM %2 p WHERE p.SyainKey = s.SearchKey AND p.ShikyuKubun = :K "
                                     "AND p.ShikyuKai = :N) ORDER BY SearchKey")
                          .arg(employees, payslips));
    lacking.bind(QStringLiteral("K"), shikyuKubun);
    lacking.bind(QStringLiteral("N"), shikyuKai);
    Query insert(db, QStringLiteral("INSERT INTO %1 (SearchKey, BumonKey, SyainKey, ShikyuKubun, ShikyuKai) "
                                    "VALUES (:M, :B, :S, :K, :N)")
                         .arg(payslips));
    int added = 0;
    for (lacking.open(); !lacking.eof(); lacking.next()) {
        const int syain = lacking.field(0).asInteger();
        // One key serves both rows: SearchKey of the payslip and MeisaiKey of its marks.
        const int key = funcNextKey(db, QStringLiteral("MEISAI"));
        insert.bind(QStringLiteral("M"), key);
        insert.bind(QStringLiteral("B"), lacking.field(1).asInteger());
        insert.bind(QStringLiteral("S"), syain);
        insert.bind(QStringLiteral("K"), shikyuKubun);
        insert.bind(QStringLiteral("N"), shikyuKai);
        insert.execSQL();
        addInputMarks(db, key, syain, inputKubun);
        ++added;
    }
    return added;
}

OpenPayment openPayment(const Database& db)
{
    Table calendar, done;
    openFirstRow(calendar, db, QStringLiteral("mSimeSikyu"));
    openFirstRow(done, db, QStringLiteral("tKakutei"));
    OpenPayment open;
    const int month = calendar[QStringLiteral("KyuyoSyoriMM")].asInteger();
    // A month outside 1 to 12 counts as none in process, and the range test also keeps a column
    // name such as KyuyoKakutei0 from being asked for.
    if (month >= 1 && month <= 12 && !done[QStringLiteral("KyuyoKakutei%1").arg(month)].asBoolean())
        open = {0, month};
    const int round = calendar[QStringLiteral("SyoyoSyoriKai")].asInteger();
    // Comes second so that it overrides the month: month 5 and round 2, both not final, give {1,
    // 2}.
    if (round >= 1 && round <= 4 && !done[QStringLiteral("SyoyoKakutei%1").arg(round)].asBoolean())
        open = {1, round};
    return open;
}

}  // namespace wd::versionup
