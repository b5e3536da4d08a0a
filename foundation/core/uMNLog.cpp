/*
 * Writes the access log of My Numbers, merges two such logs, and tests the check digits of the
 * numbers. Both forms of InsertRecord and procMNLogOperatorRow end in the one that takes a
 * TMNLogRow, which decides the department and reports database errors as false. LogThenReveal
 * builds on that result. The company record KaisyaDef must be loaded before a row is written,
 * because it decides between head office and branch. The merge works on tables directly and leaves
 * errors to its caller.
 */
#include "foundation/core/uMNLog.h"

#include "foundation/core/uGfunc.h"
#include "foundation/core/uGlobal.h"
#include "platform/db/Database.h"
#include "platform/db/Query.h"
#include "platform/db/Table.h"

namespace wd {

// Empty until a writer is assigned; procMNLogOperatorRow copes with that, other users must test
// it.
std::unique_ptr<TMNLogClass> MNLogClass;

namespace {

const QString kCaption = QStringLiteral("uMNLog");

bool allDigits(const QString& text)
{
    // Compares with ASCII 0 to 9, so full-width digits fail. An empty text passes, which is why
    // the callers check the length as well.
    for (QChar c : text)
        if (c < u'0' || c > u'9')
            return false;
    return true;
}

// The fields by which two access-log rows are the same entry.
const char* const kLogFields[] = {
    "Serial", "AppKbn", "ProcessName", "ProcessDate", "ProcessSub", "OpCode", "OpName",
    "PcName", "BumonKey", "SyainKey", "FRowID", "SyainCode", "SyainName", "FuyouName",
};

}  // namespace

void funcMNLogMerge(const QString& keptFolder, const QString& intoFolder)
{
    using namespace db;
    const QString log = QStringLiteral("tMNLog.DB");
    Database work(intoFolder);
    const Database old(keptFolder);

    QString same;
    QString columns;
    for (const char* f : kLogFields) {
        const QString name = QString::fromLatin1(f);
        // The comparison is IS and not =, since in SQL a NULL is not equal to a NULL: with = an
        // entry with an empty field would match nothing and be added again at each merge.
        same += (same.isEmpty() ? QString() : QStringLiteral(" AND ")) + QStringLiteral("k.") + name
            + QStringLiteral(" IS r.") + name;
        columns += QStringLiteral(", ") + name;
    }

    // The target log is emptied and refilled below; the single transaction keeps a failure halfway
    // from leaving it committed without its rows.
    Transaction tx(work);
    // tMNLog2 starts as the kept log and collects the missing rows, while the target's own log
    // stays untouched as the source of the comparison.
    batchMove(old, log, work, QStringLiteral("tMNLog2"), BatchMode::Copy);
    int base = 0;
    {
        Query q(work, QStringLiteral("SELECT MAX(SearchKey) FROM tMNLog2"));
        q.open();
        base = q.field(0).asInteger();
    }
    // ROW_NUMBER counts after the WHERE, so the new keys have no gaps: with a highest kept key of
    // 120, three missing rows get 121, 122 and 123 in their old order. The column list begins with
    // a comma, and the same list with "r." before each name feeds the SELECT, so both sides stay
    // in step.
    Query add(work, QStringLiteral("INSERT INTO tMNLog2 (SearchKey") + columns
                        + QStringLiteral(") SELECT :Base + ROW_NUMBER() OVER (ORDER BY r.SearchKey)")
                        + QString(columns).replace(QStringLiteral(", "), QStringLiteral(", r."))
                        + QStringLiteral(" FROM tMNLog r WHERE NOT EXISTS (SELECT 1 FROM tMNLog2 k WHERE ") + same
                        + QStringLiteral(")"));
    add.bind(QStringLiteral("Base"), base);
    add.execSQL();
    // Emptied only now, when its extra rows are already in tMNLog2.
    work.emptyTable(log);
    batchMove(work, QStringLiteral("tMNLog2"), work, log, BatchMode::Append);
    work.deleteTable(QStringLiteral("tMNLog2"));
    tx.commit();
}

bool TMNLogClass::InsertRecord(const QString& DatabaseName, const QString& ProcessName, const QString& ProcessSub,
                               const QString& OpCode, const QString& OpName, const QString& PcName,
                               const QString& SyainCode, const QString& SyainName, const QString& FuyouName,
                               int BumonKey, int SyainKey, int FRowID)
{
    TMNLogRow row;
    row.DatabaseName = DatabaseName;
    row.ProcessName = ProcessName;
    row.ProcessSub = ProcessSub;
    row.OpCode = OpCode;
    row.OpName = OpName;
    row.PcName = PcName;
    row.SyainCode = SyainCode;
    row.SyainName = SyainName;
    row.FuyouName = FuyouName;
    row.BumonKey = BumonKey;
    row.SyainKey = SyainKey;
    row.FRowID = FRowID;
    return InsertRecord(row);
}

bool TMNLogClass::InsertRecord(const TMNLogRow& row)
{
    const bool branch = KaisyaDef.HonsitenKbn != 0;
    // In a branch the caller's BumonKey is ignored. When the lookup fails the key is 0 and the row
    // is still attempted.
    const int bumon = branch ? GetBumonKey(row.DatabaseName) : row.BumonKey;
    try {
        db::Table t(db::Database(row.DatabaseName), QStringLiteral("tMNLog.DB"));
        t.append();
        t.field(QStringLiteral("AppKbn")).setAsInteger(branch ? 2 : 1);
        t.field(QStringLiteral("ProcessName")).setAsString(row.ProcessName);
        t.field(QStringLiteral("ProcessDate")).setAsDateTime(now());
        t.field(QStringLiteral("ProcessSub")).setAsString(row.ProcessSub);
        t.field(QStringLiteral("OpCode")).setAsString(row.OpCode);
        t.field(QStringLiteral("OpName")).setAsString(row.OpName);
        t.field(QStringLiteral("PcName")).setAsString(row.PcName);
        t.field(QStringLiteral("BumonKey")).setAsInteger(bumon);
        t.field(QStringLiteral("SyainKey")).setAsInteger(row.SyainKey);
        t.field(QStringLiteral("FRowID")).setAsInteger(row.FRowID);
        t.field(QStringLiteral("SyainCode")).setAsString(row.SyainCode);
        t.field(QStringLiteral("SyainName")).setAsString(row.SyainName);
        t.field(QStringLiteral("FuyouName")).setAsString(row.FuyouName);
        t.post();
        return true;
    } catch (const db::DbError& e) {
        // The exception ends here as false, the answer on which LogThenReveal withholds the
        // number.
        procDBEngineError(e, kCaption, QStringLiteral("TMNLogClass.InsertRecord"));
        return false;
    }
}

bool TMNLogClass::LogThenReveal(const TMNLogRow& row, const std::function<void()>& reveal)
{
    if (!InsertRecord(row))
        return false;
    // An empty reveal is allowed: the row is written and the result is true.
    if (reveal)
        reveal();
    return true;
}

bool procMNLogOperatorRow(const QString& processName, const QString& processSub, int syainKey, int fRowID)
{
    TMNLogRow row;
    // BumonKey keeps its default 0, and the employee and dependant texts stay empty.
    row.DatabaseName = recordText(SysDef.DataPas);
    row.ProcessName = processName;
    row.ProcessSub = processSub;
    row.OpCode = recordText(SysDef.OPCode);
    row.OpName = recordText(SysDef.OPName);
    row.PcName = recordText(SysDef.PCName);
    row.SyainKey = syainKey;
    row.FRowID = fRowID;
    TMNLogClass local;
    // TMNLogClass holds no data, so a local writer does the same work as the shared one. Both
    // choices are lvalues, so the deleted copy constructor is not needed.
    return (MNLogClass ? *MNLogClass : local).InsertRecord(row);
}

int TMNLogClass::GetBumonKey(const QString& DatabaseName)
{
    try {
        db::Query q(db::Database(DatabaseName),
                    QStringLiteral("SELECT Bumon FROM \"mSyain.DB\" S GROUP BY Bumon ORDER BY Bumon"));
        q.open();
        // The groups come in ascending order, so the first row holds the lowest key.
        return q.eof() ? 0 : q.field(0).asInteger();
    } catch (const db::DbError& e) {
        procDBEngineError(e, kCaption, QStringLiteral("TMNLogClass.GetBumonKey"));
        return 0;
    }
}

bool funcKojinNoCheck(const QString& text)
{
    if (text.isEmpty())
        return true;
    if (text.size() != 12 || !allDigits(text))
        return false;
    int sum = 0;
    for (int n = 1; n <= 11; ++n) {
        // Counts leftwards from the digit beside the check digit: n = 1 is index 10, n = 11 is
        // index 0. Example "123456789018": the products add up to 212, 212 mod 11 is 3, and 11 - 3
        // = 8 equals the last digit.
        const int p = text.at(11 - n).digitValue();
        const int q = n <= 6 ? n + 1 : n - 5;
        sum += p * q;
    }
    const int r = sum % 11;
    // Remainders 0 and 1 would give 11 and 10, which do not fit in one digit.
    const int check = r <= 1 ? 0 : 11 - r;
    return text.at(11).digitValue() == check;
}

bool funcHoujinNoCheck(const QString& text)
{
    // Unlike the individual number, an empty text fails here; a field that may stay blank has to
    // test that itself.
    if (text.size() != 13 || !allDigits(text))
        return false;
    int sum = 0;
    for (int n = 1; n <= 12; ++n) {
        const int p = text.at(13 - n).digitValue();
        sum += p * (n % 2 == 1 ? 1 : 2);
    }
    // The check digit stands first and lies between 1 and 9, so a leading 0 is refused. Example
    // "7123456789012": the weighted sum is 74, 74 mod 9 is 2, and 9 - 2 = 7.
    return text.at(0).digitValue() == 9 - sum % 9;
}

}  // namespace wd
