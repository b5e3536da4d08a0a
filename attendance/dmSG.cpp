/*
 * Holds the one attendance module and counts the openings of its tables. The first opening takes
 * the folder lock, opens the listed tables, then fills SGPeriod and SGKLink; a failure on the way
 * closes everything again and leaves the count at 0. Further openings raise the count, and the
 * last close releases tables and lock together. TSGTablesOpen ties an opening to a scope. The
 * period routines move and read the module's shared cursors, so the tables must be open before
 * they are called.
 */
#include "attendance/dmSG.h"

#include "attendance/uSGRec.h"
#include "attendance/uSGfunc.h"
#include "foundation/core/ClosingFlags.h"
#include "foundation/core/gDataModule1.h"
#include "foundation/core/uGfunc.h"
#include "foundation/core/uGlobal.h"
#include "platform/db/FolderLock.h"

namespace wd::attendance {

TdmSG* dmSG = nullptr;

namespace {

std::unique_ptr<TdmSG>& moduleHolder()
{
    // A module still held at exit closes its tables over the list of them:
    // the list is made first so that it is destroyed after the module.
    (void)TdmSG::openedTables();
    static std::unique_ptr<TdmSG> m;
    return m;
}

const QString kCaption = QStringLiteral("データベース");
const QString kRoutine = QStringLiteral("procDMTableControl");
// The name of the attendance module's lock in a company folder.
const QString kLockName = QStringLiteral("SG");

}  // namespace

TdmSG::TdmSG() = default;
TdmSG::~TdmSG()
{
    closeTables();
}

// Opening and closing both run over this list, so a table added here is covered by both.
const std::vector<TdmSG::TableEntry>& TdmSG::openedTables()
{
    static const std::vector<TableEntry> t = {
        {&TdmSG::tblKaisya, "mKaisya.DB"},     {&TdmSG::tblKakutei, "tKakutei.DB"},  {&TdmSG::tblBumon, "mBumon.db"},
        {&TdmSG::tblSyain, "mSyain.db"},       {&TdmSG::tblKomoku, "mKoumoku.db"},   {&TdmSG::tblMDesign, "tMeisaiDesign.DB"},
        {&TdmSG::tblCont, "tSGCont.db"},       {&TdmSG::tblSyaSyu, "mSGSyain.db"},   {&TdmSG::tblKyujitu, "mKyuuji.db"},
        {&TdmSG::tblJiyuu, "mJiyuu.db"},       {&TdmSG::tblJiyuSum, "tJiyuSum.db"},  {&TdmSG::tblKinmu, "mKinmu.db"},
        {&TdmSG::tblKinTodT, "tKinTod.db"},    {&TdmSG::tblCalender, "mCalend.db"},  {&TdmSG::tblCalDayT, "tCalDay.db"},
        {&TdmSG::tblCalTodT, "tCalTod.db"},    {&TdmSG::tblTCHead, "tTCHead.db"},    {&TdmSG::tblTCStamp, "tTCStamp.db"},
        {&TdmSG::tblTCValue, "tTCValDD.db"},   {&TdmSG::tblTCMonVal, "tTCValMM.db"},
    };
    return t;
}

void TdmSG::openTables(const db::Database& company)
{
    db::LockHolder holder;
    // The lock comes before any table is opened; when it is refused, holder tells whose computer
    // and user to name in the message.
    lock_ = db::ModuleLock::tryAcquire(company.folder(), kLockName, &holder);
    if (!lock_) {
        const QString who = holder.host.isEmpty() ? QStringLiteral("不明") : holder.host + QStringLiteral("（") + holder.user + QStringLiteral("）");
        throw db::DbError(db::ErrorCode::Locked,
                          QStringLiteral("就業データは他のコンピュータで使用中です。使用中のコンピュータ：") + who);
    }
    db_ = company;
    try {
        for (const TableEntry& e : openedTables())
            (this->*e.table).open(company, QLatin1String(e.name));
    } catch (...) {
        // A table that fails to open leaves the earlier ones open, so all are closed and the lock
        // is given back before the error goes on.
        closeTables();
        throw;
    }
}

void TdmSG::closeTables()
{
    for (const TableEntry& e : openedTables())
        (this->*e.table).close();
    // These three are opened by other code at need, but they too must not stay open past the
    // module's last close.
    for (db::Table* t : {&tblBuSelect, &tblYukyu, &tblMeisai})
        t->close();
    // The lock goes after the tables, so another program cannot get it while they are still open
    // here.
    lock_.reset();
    db_ = db::Database();
    opens_ = 0;
}

void procSGModuleCreate()
{
    if (!moduleHolder()) {
        moduleHolder() = std::make_unique<TdmSG>();
        dmSG = moduleHolder().get();
    }
}

void procSGModuleFree()
{
    // Cleared first, so that the global pointer never refers to a module already destroyed.
    dmSG = nullptr;
    moduleHolder().reset();
}

TdmSG& sgModule()
{
    procSGModuleCreate();
    return *dmSG;
}

void procDMTableControl(TdmSG& module, bool open, const db::Database& company)
{
    try {
        if (!open) {
            // A count of 2 drops to 1 and the tables stay open; from 1 closeTables runs and sets
            // the count to 0.
            if (module.opens_ > 1)
                --module.opens_;
            else if (module.opens_ == 1)
                module.closeTables();
            return;
        }
        if (module.opens_ > 0) {
            // The module has one cursor per table, so a nested opening can join in only on the
            // same folder.
            if (module.db_.folder() != company.folder())
                throw db::DbError(db::ErrorCode::Locked, QStringLiteral("就業データは別の会社のデータで使用中です。"));
            ++module.opens_;
            return;
        }
        module.openTables(company);
        module.opens_ = 1;
        try {
            // These read through sgModule(), not through the module argument, so the module being
            // opened has to be the shared one. The count is already 1 here; closeTables puts it
            // back to 0 on an error.
            procSyoriMMSet(1);
            procKintaiGetudoSet();
            procSGKLinkRead(company);
        } catch (...) {
            module.closeTables();
            throw;
        }
    } catch (const db::DbError& e) {
        // Database errors alone are reported here; other exceptions pass through without a
        // message.
        procDBEngineError(e, kCaption, kRoutine);
        throw;
    }
}

void procDMTableControl(TdmSG& module, bool open)
{
    if (!open) {
        // The database argument is not read on closing, so the module's own merely fills the
        // place.
        procDMTableControl(module, false, module.database());
        return;
    }
    db::Database company;
    try {
        // Resolving the alias can fail before the other overload is entered, so that error is
        // reported here.
        company = db::Database(QLatin1String(kAliasKelton));
    } catch (const db::DbError& e) {
        procDBEngineError(e, kCaption, kRoutine);
        throw;
    }
    procDMTableControl(module, true, company);
}

TSGTablesOpen::TSGTablesOpen(const db::Database& company) : module_(&sgModule())
{
    // If this throws, the object was never made and its destructor does not run, so a failed
    // opening is not followed by a close.
    procDMTableControl(*module_, true, company);
}

TSGTablesOpen::TSGTablesOpen() : module_(&sgModule())
{
    procDMTableControl(*module_, true);
}

TSGTablesOpen::~TSGTablesOpen()
{
    // An exception leaving a destructor would end the program, so the error raised again by the
    // close stops here.
    try {
        procDMTableControl(*module_, false);
    } catch (const db::DbError&) {
        // Reported; closing cannot be undone.
    }
}

// ---------------------------------------------------------------------------
// The period

void procSyoriYMSet(int year, int month)
{
    db::Table& cont = sgModule().tblCont;
    cont.first();
    TSGPeriod& p = SGPeriod;
    p.SGSyoriYY = cont.field(QStringLiteral("SyoriYY")).asInteger();
    p.SGFirstSimebi = cont.field(QStringLiteral("FirstSimebi")).asDateTime();
    p.SGFirstSikyuu = cont.field(QStringLiteral("FirstSikyuu")).asDateTime();
    p.SGSimebiDD = cont.field(QStringLiteral("SimebiDD")).asInteger();
    p.SGSimebiKbn = cont.field(QStringLiteral("SimebiKbn")).asInteger();
    p.SGYear = year;
    p.SGMonth = month;
    // January 2024 gives 202401.
    p.SGGetudo = year * 100 + month;
    const TSGSpan span = funcSGPeriodSpan(p.SGSyoriYY, p.SGFirstSimebi, p.SGSimebiDD, year, month);
    p.SGStartYMD = span.startYMD;
    p.SGEndYMD = span.endYMD;
    const db::Field approval = cont.findField(QStringLiteral("SyouninUse"));
    p.SGSyouninUse = approval.isValid() ? approval.asInteger() : 2;
}

void procSyoriMMSet(int month)
{
    db::Table& cont = sgModule().tblCont;
    cont.first();
    procSyoriYMSet(cont.field(QStringLiteral("SyoriYY")).asInteger(), month);
}

void procKintaiGetudoSet()
{
    const int month = KaisyaDef.KyuyoSyoriMM;
    bool finalised = false;
    // The finalised flags are fields named by month, such as KyuyoKakutei3, so a month outside
    // 1-12 has none to read and counts as not finalised, as does an empty table.
    if (month >= 1 && month <= 12) {
        db::Table& kakutei = sgModule().tblKakutei;
        kakutei.first();
        finalised = !kakutei.eof() && kakutei.field(QStringLiteral("KyuyoKakutei%1").arg(month)).asBoolean();
    }
    const TSGOpenMonth open = funcSGOpenMonth(KaisyaDef.SyoriNen, month, finalised, KaisyaDef.KyuyoKaisiMM);
    SGPeriod.SGOpenYear = open.year;
    SGPeriod.SGOpenMonth = open.month;
    SGPeriod.SGOpenGetudo = open.year * 100 + open.month;
}

void procSGKLinkRead(const db::Database& company)
{
    db::Table t(company, QStringLiteral("tSGKLink.db"));
    t.first();
    TSGKLink& l = SGKLink;
    const std::pair<int TSGKLink::*, const char*> fields[] = {
        {&TSGKLink::Syotei, "Syotei"},
        {&TSGKLink::GaisyutuKai, "GaisyutuKai"},
        {&TSGKLink::GaisyutuTime, "GaisyutuTime"},
        {&TSGKLink::HayadeTime, "HayadeTime"},
        {&TSGKLink::SinWariTime, "SinWariTime"},
        {&TSGKLink::KekinTime, "KekinTime"},
        {&TSGKLink::YukyuTime, "YukyuTime"},
        {&TSGKLink::DaitaiDay, "DaitaiDay"},
        {&TSGKLink::DaitaiTime, "DaitaiTime"},
        {&TSGKLink::Normal45Time, "Normal45Time"},
        {&TSGKLink::Sinya45Time, "Sinya45Time"},
        {&TSGKLink::Normal60Time, "Normal60Time"},
        {&TSGKLink::Sinya60Time, "Sinya60Time"},
        {&TSGKLink::DaitaiDayJ, "DaitaiDayJ"},
        {&TSGKLink::BeforeDaitaiJ, "BeforeDaitaiJ"},
        {&TSGKLink::AfterDaitaiJ, "AfterDaitaiJ"},
    };
    // Without a row all links become 0, so none of an earlier company's links stay in force.
    const bool row = !t.eof();
    for (const auto& [member, name] : fields)
        l.*member = row ? t.field(QLatin1String(name)).asInteger() : 0;
}

}  // namespace wd::attendance
