/*
 * Records when a job is opened and closed in the history tables of the data folder, and keeps each
 * window's last place in a table of the product folder. The history side reads operator, machine
 * and folder from the global SysDef, so that record must be filled before a call. An open writes
 * the history row and the operator's mark together; a close finds the row again by its job number.
 * On the place side the read must come first, since it makes the table and the row that the write
 * only updates. History errors are reported here and become false, while place errors go up to the
 * caller.
 */
#include "foundation/core/uHistory.h"

#include "foundation/core/uFunction.h"
#include "foundation/core/uGfunc.h"
#include "foundation/core/uGlobal.h"
#include "platform/core/cp932.h"
#include "platform/core/paths.h"
#include "platform/db/Database.h"
#include "platform/db/Table.h"

#include <QFileInfo>
#include <QHash>

#include <optional>

namespace wd {

// ---------------------------------------------------------------- history

bool funcHistoryUpdata(int JobNo, const QString& Text, int Kind, const QString& Caption)
{
    const QString dataPas = funcTrim(recordText(SysDef.DataPas));
    if (dataPas.isEmpty())
        return false;
    const QString folder = paths::resolve(dataPas);
    // A folder without the tables file has no history to write to; leaving here gives a plain
    // false with no error message.
    if (!QFileInfo::exists(folder + QLatin1Char('/') + QLatin1String(db::kTablesFileName)))
        return false;
    try {
        db::Database db(folder);
        if (!db.tableExists(QStringLiteral("mOpHist.db")) || !db.tableExists(QStringLiteral("mOpInf.db")))
            return false;
        const QString op = recordText(SysDef.OPCode);
        db::Table inf(db, QStringLiteral("mOpInf.db"));
        if (Kind == 1) {
            // Tested before the counter is drawn, so an operator without a row uses up no key.
            if (!inf.locate(QStringLiteral("OpCode"), {op}))
                return true;
            // The logon time lives in the operator's row and is copied into the history row, which
            // ties a job to its session.
            const TDateTime logon = inf.field(QStringLiteral("LogonTime")).asDateTime();
            // The counter takes the file's write lock itself: draw before
            // this routine starts writing.
            int key = 0;
            if (!funcDllReCount(QStringLiteral("OPHST"), key))
                return false;
            // A transaction is opened only where none is running on this database; otherwise the
            // commit is left to whoever began it. It covers the new history row and the operator's
            // mark, so that one is not committed without the other.
            std::optional<db::Transaction> tx;
            if (!db.inTransaction())
                tx.emplace(db);
            // One stamp serves both times: a job just opened has CloseTime equal to OpenTime, and
            // only DataFlg true tells that it is still running.
            const TDateTime stamp = now();
            db::Table hist(db, QStringLiteral("mOpHist.db"));
            hist.append();
            hist.field(QStringLiteral("Searchkey")).setAsInteger(key);
            hist.field(QStringLiteral("OpCode")).setAsString(op);
            hist.field(QStringLiteral("OpName")).setAsString(recordText(SysDef.OPName));
            hist.field(QStringLiteral("LogonTime")).setAsDateTime(logon);
            hist.field(QStringLiteral("OpenTime")).setAsDateTime(stamp);
            hist.field(QStringLiteral("CloseTime")).setAsDateTime(stamp);
            hist.field(QStringLiteral("JobNo")).setAsInteger(JobNo);
            hist.field(QStringLiteral("Text")).setAsString(Text);
            hist.field(QStringLiteral("DataFlg")).setAsBoolean(true);
            hist.field(QStringLiteral("DataPas")).setAsString(recordText(SysDef.DataPas));
            hist.field(QStringLiteral("PcName")).setAsString(recordText(SysDef.PCName));
            hist.field(QStringLiteral("Ip1")).setAsInteger(SysDef.IP1);
            hist.field(QStringLiteral("Ip2")).setAsInteger(SysDef.IP2);
            hist.field(QStringLiteral("Ip3")).setAsInteger(SysDef.IP3);
            hist.field(QStringLiteral("Ip4")).setAsInteger(SysDef.IP4);
            hist.post();
            // The table still stands on the row located above, so this edit changes the mark of
            // the same operator.
            inf.edit();
            inf.field(QStringLiteral("JobNo")).setAsInteger(JobNo);
            inf.field(QStringLiteral("Text")).setAsString(Text);
            inf.post();
            if (tx)
                tx->commit();
        } else if (Kind == 2) {
            db::Table hist(db, QStringLiteral("mOpHist.db"));
            // DataFlg true limits the search to rows not yet closed. The JobNo must be the one
            // given at the opening, or nothing is found and the call ends as a success.
            if (!hist.locate(QStringLiteral("JobNo;DataFlg"), {JobNo, true}))
                return true;
            std::optional<db::Transaction> tx;
            if (!db.inTransaction())
                tx.emplace(db);
            hist.edit();
            hist.field(QStringLiteral("CloseTime")).setAsDateTime(now());
            hist.field(QStringLiteral("DataFlg")).setAsBoolean(false);
            hist.post();
            // Job 0 with an empty text means no current job. A missing operator row does not
            // hinder closing the history row.
            if (inf.locate(QStringLiteral("OpCode"), {op})) {
                inf.edit();
                inf.field(QStringLiteral("JobNo")).setAsInteger(0);
                inf.field(QStringLiteral("Text")).setAsString(QString());
                inf.post();
            }
            if (tx)
                tx->commit();
        }
        // A Kind other than 1 or 2 also arrives here, with nothing written.
        return true;
    } catch (const db::DbError& e) {
        procDBEngineError(e, Caption, QStringLiteral("funcHistoryUpdata"));
        return false;
    }
}

int funcHistoryJobNo(const QString& windowName)
{
    // Built once at the first call and matched by the exact name. The numbers are stored in
    // history rows and searched again at closing, so changing one leaves rows already open under
    // the old number unfound.
    static const QHash<QString, int> jobs = {
        {QStringLiteral("fmKyuyoMeisaiIchiran"), 201},
        {QStringLiteral("fmSyoyoMeisaiIchiran"), 202},
        {QStringLiteral("fmNenchoHoken"), 203},
        {QStringLiteral("fmTimeCard"), 506},
        {QStringLiteral("fmTSErr"), 507},
        {QStringLiteral("fmSGNippou"), 508},
        {QStringLiteral("fmSGGeppou"), 509},
        {QStringLiteral("fmKaisya"), 7011},
        {QStringLiteral("fmSimeSikyu"), 7012},
        {QStringLiteral("fmKinyuu"), 7013},
        {QStringLiteral("fmSichouson"), 7014},
        {QStringLiteral("fmKoumoku"), 7015},
        {QStringLiteral("fmKeisanTanka"), 7016},
        {QStringLiteral("fmKeisanSiki"), 7017},
        {QStringLiteral("fmMeisaidesign"), 7018},
        {QStringLiteral("fmBumon"), 7019},
        {QStringLiteral("fmPost"), 70110},
        {QStringLiteral("fmKoteiTanka"), 70111},
        {QStringLiteral("fmSyain"), 70112},
        {QStringLiteral("fmFuyou"), 70113},
        {QStringLiteral("fmYukyu"), 70114},
        {QStringLiteral("fmKyuujitu"), 7021},
        {QStringLiteral("fmJiyuu"), 7022},
        {QStringLiteral("fmKinmu"), 7023},
        {QStringLiteral("fmCalender"), 7024},
        {QStringLiteral("fmSGSyain"), 7025},
    };
    return jobs.value(windowName, 0);
}

// ---------------------------------------------------------------- sizes

namespace {

// The key of a window's row: its name as the 15-byte field holds it, so
// that a longer name finds the row it was stored under.
QString formKey(const QString& name)
{
    // Example: "fmKyuyoMeisaiIchiran" has 20 bytes and is kept as "fmKyuyoMeisaiIc". Two windows
    // whose names agree in the first 15 bytes would share one row.
    return cp932::leftBytes(name, 15);
}

db::Database holderDatabase()
{
    // The places belong to the installation, not to a company, so changing the data folder does
    // not change them.
    return db::Database(paths::productFolder());
}

TFormPlace placeOf(db::Table& t)
{
    // The values fill TFormPlace by position; their order must stay that of its declaration: Left,
    // Top, Width, Height.
    return {t.field(QStringLiteral("Left")).asInteger(), t.field(QStringLiteral("Top")).asInteger(),
            t.field(QStringLiteral("Width")).asInteger(), t.field(QStringLiteral("Height")).asInteger()};
}

void storePlace(db::Table& t, const TFormPlace& place)
{
    // Sets the fields only: the caller has called append() or edit() before and calls post()
    // after.
    t.field(QStringLiteral("Top")).setAsInteger(place.Top);
    t.field(QStringLiteral("Left")).setAsInteger(place.Left);
    t.field(QStringLiteral("Height")).setAsInteger(place.Height);
    t.field(QStringLiteral("Width")).setAsInteger(place.Width);
}

}  // namespace

std::optional<TFormPlace> funcFormPlaceRead(const QString& name, const TFormPlace& first)
{
    db::Database db = holderDatabase();
    if (!db.tableExists(QStringLiteral("mRsizeini.DB")))
        createRsizeiniTable(db);
    db::Table t(db, QStringLiteral("mRsizeini.DB"));
    const QString key = formKey(name);
    if (t.findKey({key}))
        return placeOf(t);
    // The row is made at first sight because procFormPlaceWrite updates existing rows and adds
    // none. The nullopt then tells the caller that nothing was remembered and that it has to place
    // the window itself.
    t.append();
    t.field(QStringLiteral("FMNAME")).setAsString(key);
    storePlace(t, first);
    t.post();
    return std::nullopt;
}

bool procFormPlaceWrite(const QString& name, const TFormPlace& place)
{
    db::Database db = holderDatabase();
    if (!db.tableExists(QStringLiteral("mRsizeini.DB")))
        return false;
    db::Table t(db, QStringLiteral("mRsizeini.DB"));
    // No row means that funcFormPlaceRead has not run for this window; the place is dropped and
    // the result is false.
    if (!t.findKey({formKey(name)}))
        return false;
    t.edit();
    storePlace(t, place);
    t.post();
    return true;
}

db::TableDef mRsizeiniTableDef()
{
    using namespace db;
    // The 15 of FMNAME and the 15 in formKey belong together: with a shorter field, the stored
    // name and the searched key would differ.
    return {QStringLiteral("mRsizeini.DB"),
            {fString(QStringLiteral("FMNAME"), 15), fInteger(QStringLiteral("Top")), fInteger(QStringLiteral("Left")),
             fInteger(QStringLiteral("Height")), fInteger(QStringLiteral("Width"))},
            {{QStringLiteral("PrimaryIndex"), {QStringLiteral("FMNAME")}, IndexKind::Primary}}};
}

void createRsizeiniTable(const db::Database& holder)
{
    db::Database(holder).createTable(mRsizeiniTableDef());
}

}  // namespace wd
