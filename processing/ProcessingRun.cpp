#include "processing/ProcessingRun.h"

#include "engine/BackupRotation.h"
#include "engine/dmMeisai.h"
#include "engine/EngineData.h"
#include "engine/EngineNotice.h"
#include "engine/PayOrder.h"
#include "engine/uMaster.h"
#include "engine/uMeisai.h"
#include "foundation/core/gDataModule1.h"
#include "foundation/core/uGengo.h"
#include "foundation/core/uGfunc.h"
#include "foundation/core/uGlobal.h"
#include "platform/db/Query.h"
#include "processing/InsuranceHistory.h"
#include "processing/PayslipHistory.h"
#include "processing/RaisePeriod.h"
#include "processing/RetroactiveRaise.h"
#include "socialins/GradeRevision.h"
#include "socialins/GradeTable.h"
#include "socialins/StandardRemuneration.h"
#include "socialins/uSyaho.h"

#include <functional>
#include <optional>

namespace wd::processing {

namespace {

const QString kRoutine = QStringLiteral("bbtnKousinClick");

db::Database companyDb()
{
    return db::Database(QString::fromLatin1(kAliasKelton));
}

// The engine's tables for the life of a run, closed on every way out, and
// the payment the finalising run may still write.
class EngineRun {
public:
    explicit EngineRun(const QString& caption) : caption_(caption) {}
    ~EngineRun()
    {
        FinalisingRun = {};
        funcTableClose(caption_);
    }
    EngineRun(const EngineRun&) = delete;
    EngineRun& operator=(const EngineRun&) = delete;

    bool open(int finalisingKind = 0, int finalisingRound = 0)
    {
        CurDesignKey = 0;
        if (!funcTableOpen(caption_))
            return false;
        FinalisingRun = {finalisingKind, finalisingRound};
        return true;
    }

private:
    QString caption_;
};

// The progress of a run, ended on every way out.
class Progress {
public:
    explicit Progress(int steps) { engineNotice().progressStart(steps); }
    ~Progress() { engineNotice().progressEnd(); }
    Progress(const Progress&) = delete;
    Progress& operator=(const Progress&) = delete;
    void step(const QString& text) { engineNotice().progressStep(text); }
};

// The company record's processing month and round, put back when the run
// does not commit.
class KeptProgress {
public:
    KeptProgress() : month_(KaisyaDef.KyuyoSyoriMM), round_(KaisyaDef.SyoyoSyoriKai) {}
    ~KeptProgress()
    {
        if (!kept_) {
            KaisyaDef.KyuyoSyoriMM = month_;
            KaisyaDef.SyoyoSyoriKai = round_;
        }
    }
    KeptProgress(const KeptProgress&) = delete;
    KeptProgress& operator=(const KeptProgress&) = delete;
    void keep() { kept_ = true; }

private:
    int month_, round_;
    bool kept_ = false;
};

// The employees in key order, with the columns a run reads.
struct EmployeeRow {
    int key = 0;
    bool nonSyoyo = false;
};
std::vector<EmployeeRow> employees(const db::Database& company)
{
    db::Query q(company, QStringLiteral("SELECT SearchKey, NonSyoyoFlg FROM mSyain ORDER BY SearchKey"));
    std::vector<EmployeeRow> rows;
    for (q.open(); !q.eof(); q.next())
        rows.push_back({q.field(0).asInteger(), q.field(1).asBoolean()});
    return rows;
}

// The employee cursor walks the run's key order alongside it, reading only
// the fields the run's steps read, so that each employee's positioning finds
// the cursor on him already and SQLite decodes a few columns of a wide row.
// A field outside them is still read right (the row is read whole then).
class EmployeeWalk {
public:
    EmployeeWalk(db::Table& syain, const QString& fields) : t_(syain)
    {
        t_.setIndexName(QString());
        try {
            t_.setReadFields(fields);
        } catch (const db::DbError&) {
            // A field a company's table lacks is not read, rather than refused.
            QStringList known;
            for (const QString& f : fields.split(QLatin1Char(';')))
                if (t_.definition().fieldIndex(f) >= 0)
                    known.append(f);
            t_.setReadFields(known.join(QLatin1Char(';')));
        }
    }
    ~EmployeeWalk()
    {
        try {
            if (t_.isOpen() && t_.state() == db::DatasetState::Browse)
                t_.setReadFields(QString());
        } catch (const db::DbError&) {
            // The run is ending through its own error; the tables close after.
        }
    }
    EmployeeWalk(const EmployeeWalk&) = delete;
    EmployeeWalk& operator=(const EmployeeWalk&) = delete;

    void step()
    {
        if (first_)
            t_.first();
        else
            t_.next();
        first_ = false;
    }

private:
    db::Table& t_;
    bool first_ = true;
};

// The employee fields the steps of a run read: the calculation (with the
// year-end adjustment of the payment that settles it), the social-insurance
// step and the history.
const QString kRunFields = QStringLiteral(
    "SearchKey;SyainCD;SyainNM;Bumon;KyuyoMeisai;SyoyoMeisai;NonSyoyoFlg;NenchoSyori;Todohuken;SyugyoKbn;KeisanKbn;"
    "WorkTimeMonth;WorkTimeDay;WorkDaysMonth;KotsuKikan;BirthDay;NyusyaDay;TaisyokuDay;KyusyokuEDay;KenkoGetDay;"
    "KonenGetDay;KikinGetDay;KenkoFlg;KenkoHoken;KenkoHokenT;KaigoFlg;KaigoHoken;KonenFlg;KonenHoken;KikinFlg;"
    "KikinHoken;ChosyuKbn;JyuminTaxFlg;JyuminTax1;JyuminTax2;JyuminTax3;JyuminTax4;JyuminTax5;JyuminTax6;JyuminTax7;"
    "JyuminTax8;JyuminTax9;JyuminTax10;JyuminTax11;JyuminTax12;KoyoFlg;JyugyoinKbn;MenjyoFlg;KoyoCompKbn;GensenKbn;"
    "KSanteiKbn;PartFlg;MultiWorkFlg;FollowKyuyoFlg;SikyuKbn;KenkoHoken_A;KonenHoken_A;Housyu;JyuzenY;JyuzenM;"
    "SyukouKbn;RosaiFlg;Post;SyoukyuMM;Sex;ZenSyunyu;ZenSyaho;ZenSyotoku;LastKyuyo;LastSyoyo");

// Head-office and branch processing: a month or round is finalised only
// once every department in the mail exchange has sent its results.
bool resultsSent(const db::Database& company)
{
    db::Query q(company, QStringLiteral("SELECT COUNT(*), SUM(CASE WHEN BSousinFlg4 = 1 THEN 1 ELSE 0 END) "
                                        "FROM mBumon WHERE BMailKbn1 = 1"));
    q.open();
    return q.field(0).asInteger() == q.field(1).asInteger();
}

void clearSendingFlags(const db::Database& company)
{
    db::Query q(company, QStringLiteral("UPDATE mBumon SET BSousinFlg1 = 0, BJusinFlg1 = 0, BSousinFlg4 = 0, "
                                        "BJusinFlg4 = 0"));
    q.execSQL();
}

void resetCalculationMark(const db::Database& company)
{
    db::Table t(company, QStringLiteral("tSyoriNo.db"));
    t.first();
    if (t.eof())
        return;
    t.edit();
    t.field(QStringLiteral("KeisanKbn")).setAsInteger(0);
    t.post();
}

// The flags of the step in tKakutei: started (and the month or round
// before finalised, as it already is), finalised, and the step counter.
void markStep(const db::Database& company, const QString& prefix, RunStep step, int number, int lastStarted)
{
    db::Table k(company, QStringLiteral("tKakutei.DB"));
    k.first();
    if (k.eof())
        throw db::DbError(db::ErrorCode::RecordNotFound, QStringLiteral("tKakutei.DB"));
    k.edit();
    if (step == RunStep::Start) {
        setKakuteiFlag(k, prefix + QStringLiteral("Start"), number, true);
        if (lastStarted != 0) {
            setKakuteiFlag(k, prefix + QStringLiteral("Kakutei"), lastStarted, true);
            stepJyuniCount(k);
        }
    } else {
        setKakuteiFlag(k, prefix + QStringLiteral("Kakutei"), number, true);
        stepJyuniCount(k);
    }
    k.post();
}

void setCurrent(const db::Database& company, const QString& field, int value)
{
    db::Table t(company, QStringLiteral("mSimeSikyu.db"));
    t.first();
    if (t.eof())
        throw db::DbError(db::ErrorCode::RecordNotFound, QStringLiteral("mSimeSikyu.db"));
    t.edit();
    t.field(field).setAsInteger(value);
    t.post();
}

// The employees' year-end method follows the year's last payment; false
// when the operator declined or the change failed (reported).
bool yearEndSwitch(const db::Database& company, bool toSalary, const QString& caption)
{
    const Propagation p = funcSyainUpDate3(company, toSalary, KaisyaDef, caption);
    return p == Propagation::Unchanged || p == Propagation::Updated;
}

// A step finished: commit and keep the rotation, or take both back.
// Another workstation may have run the step while this one was asking:
// the state is read again under the write lock, so that a month is never
// started or finalised twice.
bool stillTheStep(int kind, RunStep step, int number)
{
    const TNextStep now = kind == 0 ? salaryNextStep() : bonusNextStep();
    if (now.step == step && now.number == number)
        return true;
    engineNotice().message(QStringLiteral("他のコンピュータで処理が行われた為、処理を中止します。"), MsgKind::Warning);
    return false;
}

RunResult finish(db::Transaction& tr, TBackupRotation& rotation, KeptProgress& kept, bool ok)
{
    if (!ok) {
        tr.rollback();
        rotation.undo();
        return RunResult::RolledBack;
    }
    tr.commit();
    rotation.keep();
    kept.keep();
    return RunResult::Committed;
}

// The finalise of a month (kind 0) or a round (1): the departments' results
// sent, the confirmation, then in one transaction the backup rotation, what
// the kind prepares, the flags, and every employee recalculated and his
// history written.
RunResult finaliseRun(const db::Database& company, int kind, int number, const QString& confirm,
                      const QString& caption, const std::function<bool()>& prepare,
                      const std::function<bool(int key, THistoryTables&)>& employee)
{
    EngineNotice& notice = engineNotice();
    if (KaisyaDef.HonsitenKbn == 1 && !resultsSent(company)) {
        notice.message(QStringLiteral("計算結果の送信処理が完了していません。"), MsgKind::Information);
        return RunResult::Refused;
    }
    if (!notice.message(confirm, MsgKind::Confirmation))
        return RunResult::Cancelled;
    KeptProgress kept;
    db::Transaction tr(company);
    if (!stillTheStep(kind, RunStep::Finalise, number)) {
        tr.rollback();
        return RunResult::Refused;
    }
    TBackupRotation rotation;
    if (!rotation.rotate(company)) {
        notice.message(rotation.failureMessage(), MsgKind::Error);
        return finish(tr, rotation, kept, false);
    }
    THistoryTables tables(company, kind);
    CurShikyuKai = number;
    if (!prepare())
        return finish(tr, rotation, kept, false);
    markStep(company, kind == 0 ? QStringLiteral("Kyuyo") : QStringLiteral("Syoyo"), RunStep::Finalise, number, 0);

    EngineRun run(caption);
    bool ok = run.open(kind, number);
    if (ok) {
        const std::vector<EmployeeRow> rows = employees(company);
        Progress progress(int(rows.size()));
        EmployeeWalk walk(dmMeisai->tblSyain, kRunFields);
        for (const EmployeeRow& e : rows) {
            walk.step();
            if (!employee(e.key, tables)) {
                ok = false;
                break;
            }
            progress.step(kind == 0 ? QStringLiteral("給与明細データを更新中です。しばらくお待ち下さい。")
                                    : QStringLiteral("賞与明細データを更新中です。しばらくお待ち下さい。"));
        }
    }
    ok = ok && EngineReady;
    if (ok && KaisyaDef.HonsitenKbn == 1)
        clearSendingFlags(company);
    return finish(tr, rotation, kept, ok);
}

// ---------------------------------------------------------------- salary

// After a salary step is committed: the employees' grades follow a grade
// table that takes effect with the month, once, in a transaction of its
// own (a failure there is reported and tried again after the next run).
RunResult regraded(const db::Database& company, RunResult result, const QString& caption)
{
    if (result == RunResult::Committed) {
        socialins::GradeTable grades{db::Database(QString::fromLatin1(kAliasKubun))};
        socialins::funcSyainUpdate4(company, KaisyaDef, grades, caption);
    }
    return result;
}

bool salaryFinaliseOne(int key, THistoryTables& tables, const TRaisePeriodTable& raise,
                       std::optional<socialins::GradeTable>& grades, const QString& caption)
{
    TdmMeisai& dm = *dmMeisai;
    const int m = KaisyaDef.KyuyoSyoriMM;
    const bool has = funcSyainChange(key, 0, true, caption);
    if (!has && (!EngineReady || !dm.SyainFound))
        return false;
    if (has) {
        procMeisaiDataRead(1);
        if (!funcMeisaiDataKeisan(1, 0, caption) || !funcMeisaiDataWrite(1, 0, caption))
            return false;
    }
    if (!funcBeforeHokenCreate(tables, caption) || !funcBeforeMeisaiCreate(tables, caption))
        return false;
    if (has && !funcSokyuCalc(tables, raise, caption))
        return false;

    // The month before the annual determination: the twelve-month average
    // goes into the employee's own July row.
    if (m < 12 && socialins::funcSyahoMM(m + 1) == 7) {
        db::Table& rows = dm.tblSyaho;
        if (rows.locate(QStringLiteral("SyainKey;KaiteiYY;KaiteiMM"), {key, socialins::funcSyahoYear(m + 1), 7})) {
            if (!grades)
                grades.emplace(db::Database(QString::fromLatin1(kAliasKubun)));
            Currency average;
            bool applies = false;
            socialins::procNenkanHeikinGet(tables.company, *grades, socialins::funcSyahoSyainRead(dm.tblSyain), rows,
                                           average, applies);
            rows.edit();
            rows.field(QStringLiteral("NenkanHeikin")).setAsCurrency(average.toDouble());
            rows.field(QStringLiteral("NenkanHeikinFlg")).setAsBoolean(applies);
            rows.post();
        }
    }
    if (dm.YukyuFound && dm.tblYukyu.field(QStringLiteral("FuyoFlg")).asBoolean()) {
        dm.tblYukyu.edit();
        dm.tblYukyu.field(QStringLiteral("FuyoFlg")).setAsBoolean(false);
        dm.tblYukyu.post();
    }
    return true;
}

RunResult salaryFinalise(const db::Database& company, int m, const QString& confirm, const QString& caption)
{
    // The raise periods are read before the month is marked finalised: the
    // month is the payment in process.
    TRaisePeriodTable raise;
    std::optional<socialins::GradeTable> grades;
    return finaliseRun(
        company, 0, m, confirm, caption,
        [&] { return procFormMake(raise, company, QStringLiteral("昇給差額計算／転送")); },
        [&](int key, THistoryTables& tables) { return salaryFinaliseOne(key, tables, raise, grades, caption); });
}

RunResult salaryStart(const db::Database& company, const TNextStep& next, const QString& confirm,
                      const QString& caption)
{
    EngineNotice& notice = engineNotice();
    const int m = next.number;
    if (!notice.message(confirm, MsgKind::Confirmation))
        return RunResult::Cancelled;
    KeptProgress kept;
    db::Transaction tr(company);
    if (!stillTheStep(0, RunStep::Start, m)) {
        tr.rollback();
        return RunResult::Refused;
    }
    TBackupRotation rotation;
    // December's salary starting while the year's last bonus round is paid
    // later and still open: the year-end adjustment moves to that round.
    const int last = KaisyaDef.SyoyoKaisuu;
    if (m == 12 && last > 0 && engine::syoyoSikyu(last) >= engine::kyuyoSikyu(12)
        && !engine::readKakutei().SyoyoKakutei[std::size_t(last)] && !yearEndSwitch(company, false, caption)) {
        tr.rollback();
        return RunResult::Declined;
    }
    if (KaisyaDef.HonsitenKbn == 1)
        resetCalculationMark(company);
    // The first payment of the year keeps the data as it was before it.
    if (next.lastStarted == 0 && KaisyaDef.SyoyoSyoriKai == 0 && !rotation.rotate(company)) {
        notice.message(rotation.failureMessage(), MsgKind::Error);
        return finish(tr, rotation, kept, false);
    }
    socialins::procSyahoDataDelete(company);
    setCurrent(company, QStringLiteral("KyuyoSyoriMM"), m);
    KaisyaDef.KyuyoSyoriMM = m;
    CurShikyuKai = m;
    markStep(company, QStringLiteral("Kyuyo"), RunStep::Start, m, next.lastStarted);

    EngineRun run(caption);
    bool ok = run.open();
    if (ok) {
        const std::vector<EmployeeRow> rows = employees(company);
        Progress progress(int(rows.size()));
        EmployeeWalk walk(dmMeisai->tblSyain, kRunFields);
        TPayslipKeyBlock keys(int(rows.size()));
        for (const EmployeeRow& e : rows) {
            walk.step();
            if (!funcSyainChange(e.key, 0, false, caption)) {
                ok = false;
                break;
            }
            const int paid = funcSimebiCheck(dmMeisai->tblSyain);
            if (paid == 0 || paid == 3) {
                procMeisaiDataRead(0);
                if (!funcMeisaiDataKeisan(0, 0, caption) || !funcMeisaiDataWrite(0, 0, caption)) {
                    ok = false;
                    break;
                }
            }
            progress.step(QStringLiteral("給与明細データを作成中です。しばらくお待ち下さい。"));
        }
        ok = ok && keys.close(caption);
    }
    return finish(tr, rotation, kept, ok && EngineReady);
}

// ---------------------------------------------------------------- bonus

bool bonusFinaliseOne(int key, THistoryTables& tables, const QString& caption)
{
    const bool has = funcSyainChange(key, 1, true, caption);
    if (!has && (!EngineReady || !dmMeisai->SyainFound))
        return false;
    // An employee taken out of bonuses after the start still has his
    // payslip: it is finalised like any other, so that his history is his.
    if (has) {
        procMeisaiDataRead(1);
        if (!funcMeisaiDataKeisan(1, 1, caption) || !funcMeisaiDataWrite(1, 1, caption))
            return false;
    }
    return funcBeforeHokenCreate(tables, caption) && funcBeforeMeisaiCreate(tables, caption);
}

RunResult bonusFinalise(const db::Database& company, int r, const QString& confirm, const QString& caption)
{
    return finaliseRun(
        company, 1, r, confirm, caption, [] { return true; },
        [&](int key, THistoryTables& tables) { return bonusFinaliseOne(key, tables, caption); });
}

// A leaver paid in the round has it as his last bonus.
void funcLastSyoyoSet(int round)
{
    db::Table& e = dmMeisai->tblSyain;
    if (e.field(QStringLiteral("LastSyoyo")).asInteger() >= round)
        return;
    e.edit();
    e.field(QStringLiteral("LastSyoyo")).setAsInteger(round);
    e.post();
}

RunResult bonusStart(const db::Database& company, const TNextStep& next, const QString& confirm,
                     const QString& caption)
{
    EngineNotice& notice = engineNotice();
    const int r = next.number;
    if (!notice.message(confirm, MsgKind::Confirmation))
        return RunResult::Cancelled;
    KeptProgress kept;
    db::Transaction tr(company);
    if (!stillTheStep(1, RunStep::Start, r)) {
        tr.rollback();
        return RunResult::Refused;
    }
    TBackupRotation rotation;
    // The year's last round starting while December's salary is paid later
    // and still open: the year-end adjustment moves to December.
    if (r == KaisyaDef.SyoyoKaisuu && engine::kyuyoSikyu(12) >= engine::syoyoSikyu(r)
        && !engine::readKakutei().KyuyoKakutei[12] && !yearEndSwitch(company, true, caption)) {
        tr.rollback();
        return RunResult::Declined;
    }
    if (KaisyaDef.HonsitenKbn == 1)
        resetCalculationMark(company);
    if (next.lastStarted == 0 && KaisyaDef.KyuyoSyoriMM == 0 && !rotation.rotate(company)) {
        notice.message(rotation.failureMessage(), MsgKind::Error);
        return finish(tr, rotation, kept, false);
    }
    setCurrent(company, QStringLiteral("SyoyoSyoriKai"), r);
    KaisyaDef.SyoyoSyoriKai = r;
    CurShikyuKai = r;
    TSikyuOrder order{};
    if (!procSikyuJyuni(order))
        return finish(tr, rotation, kept, false);
    int place = 0;
    for (int p = 1; p <= 16 && place == 0; ++p)
        if (order[std::size_t(p)] == r + 12)
            place = p;
    markStep(company, QStringLiteral("Syoyo"), RunStep::Start, r, next.lastStarted);

    bool ok = false;
    {
        EngineRun run(caption);
        ok = run.open();
        if (ok) {
            const std::vector<EmployeeRow> rows = employees(company);
            Progress progress(int(rows.size()));
            EmployeeWalk walk(dmMeisai->tblSyain, kRunFields);
            TPayslipKeyBlock keys(int(rows.size()));
            for (const EmployeeRow& e : rows) {
                walk.step();
                if (!e.nonSyoyo) {
                    if (!funcSyainChange(e.key, 1, false, caption)) {
                        ok = false;
                        break;
                    }
                    db::Table& syain = dmMeisai->tblSyain;
                    const int paid = funcSimebiCheck(syain);
                    if (paid == 0 || paid == 2) {
                        procMeisaiDataRead(0);
                        if (!funcMeisaiDataKeisan(0, 1, caption) || !funcMeisaiDataWrite(0, 1, caption)) {
                            ok = false;
                            break;
                        }
                        const int status = syain.field(QStringLiteral("SyugyoKbn")).asInteger();
                        if (status == 1 || status == 2 || status == 5)
                            funcLastSyoyoSet(r);
                    }
                }
                progress.step(QStringLiteral("賞与明細データを作成中です。しばらくお待ち下さい。"));
            }
            ok = ok && keys.close(caption);
        }
    }
    // The round's place in the pay order as it stood when it started.
    db::Table taihi(company, QStringLiteral("tTaihiKbn.DB"));
    taihi.first();
    if (taihi.eof()) {
        taihi.append();
        taihi.field(QStringLiteral("SearchKey")).setAsInteger(1);
    } else {
        taihi.edit();
    }
    taihi.field(QStringLiteral("Set%1").arg(r + 4)).setAsString(QString::number(place));
    taihi.post();
    return finish(tr, rotation, kept, ok && EngineReady);
}

template <class Body>
TRunOutcome guarded(const QString& caption, Body body)
{
    try {
        return body();
    } catch (const db::DbError& e) {
        engineNotice().databaseError(e, caption, kRoutine);
        return {RunResult::RolledBack};
    }
}

}  // namespace

QString payDateText(const QString& caption, TDateTime date, bool grid)
{
    int y = 0, m = 0, d = 0;
    decodeDate(date, y, m, d);
    if (KaisyaDef.GengoKubun != 0)
        return QString::asprintf(grid ? "%4d年 %2d月 %2d日" : "%d年 %2d月 %2d日", y, m, d);
    return funcGenDtToGengo(caption, grid ? 2 : 1, date) + QString::asprintf("年 %2d月 %2d日", m, d);
}

TStepTexts salaryStepTexts(const TNextStep& next)
{
    if (next.step == RunStep::None)
        return {QStringLiteral("全ての月の給与処理が確定しています。"), QString(), QString()};
    const QString m = fullWidthNumber(next.number);
    const QString verb = next.step == RunStep::Start ? QStringLiteral("開始") : QStringLiteral("確定");
    return {QStringLiteral("「") + m + QStringLiteral("月の処理を") + verb + QStringLiteral("する」ボタンで"),
            m + QStringLiteral("月の給与処理を") + verb + QStringLiteral("します。"),
            m + QStringLiteral("月の処理を") + verb + QStringLiteral("する")};
}

TStepTexts bonusStepTexts(const TNextStep& next, int rounds)
{
    // Nothing to finalise when no round has a pay date: the operator is told
    // where rounds are made rather than that they are all done.
    if (next.step == RunStep::None && rounds == 0)
        return {QStringLiteral("賞与の支給日が登録されていません。"),
                QStringLiteral("「締／支給日設定」で賞与の支給日を登録して下さい。"), QString()};
    if (next.step == RunStep::None)
        return {QStringLiteral("全ての回の賞与処理が確定しています。"), QString(), QString()};
    const QString r = fullWidthNumber(next.number);
    const QString verb = next.step == RunStep::Start ? QStringLiteral("開始") : QStringLiteral("確定");
    return {QStringLiteral("「") + r + QStringLiteral("回目の処理を") + verb + QStringLiteral("する」ボタンで"),
            r + QStringLiteral("回目の賞与処理を") + verb + QStringLiteral("します。"),
            r + QStringLiteral("回目の処理を") + verb + QStringLiteral("する")};
}

namespace {

QString payslipCount(int kind, int number)
{
    db::Query q(companyDb(), QStringLiteral("SELECT COUNT(*) FROM tMeisai WHERE ShikyuKubun = :K AND ShikyuKai = :N"));
    q.bind(QStringLiteral("K"), kind);
    q.bind(QStringLiteral("N"), number);
    q.open();
    return QString::asprintf("%2d人", q.field(0).asInteger());
}

}  // namespace

std::vector<TProcessingRow> salaryProcessingRows(const QString& caption)
{
    const engine::KakuteiFlags flags = engine::readKakutei();
    const int first = KaisyaDef.KyuyoKaisiMM;
    const QString mark = QStringLiteral("●");
    std::vector<TProcessingRow> rows;
    for (int n = 1; n <= 12; ++n) {
        TProcessingRow r;
        r.number = n;
        r.heading = QString::asprintf("%2d月", n);
        const TDateTime paid = engine::kyuyoSikyu(n);
        if (paid > 0)
            r.payDate = payDateText(caption, paid, true);
        const bool inUse = n >= first;
        r.started = inUse && flags.KyuyoStart[std::size_t(n)] ? mark : QString();
        r.finalised = !inUse || flags.KyuyoKakutei[std::size_t(n)] ? mark : QString();
        // The month whose work the salary pays.
        int w = n;
        switch (KaisyaDef.KyuyoTaisyoMM) {
        case 0: w = n - 1; break;
        case 1: w = n; break;
        case 2: w = n + 1; break;
        default: {
            int y = 0, d = 0;
            decodeDate(paid, y, w, d);
            break;
        }
        }
        w = w == 0 ? 12 : w == 13 ? 1 : w;
        r.printName = QString::asprintf("%2d月分給与", w);
        // The payslips exist from the start of the month.
        if (inUse && (flags.KyuyoStart[std::size_t(n)] || flags.KyuyoKakutei[std::size_t(n)]))
            r.payslips = payslipCount(0, n);
        rows.push_back(r);
    }
    return rows;
}

std::vector<TProcessingRow> bonusProcessingRows(const QString& caption)
{
    const engine::KakuteiFlags flags = engine::readKakutei();
    const int first = KaisyaDef.SyoyoKaisiKai;
    const QString mark = QStringLiteral("●");
    std::vector<TProcessingRow> rows;
    for (int k = 1; k <= 4; ++k) {
        const TDateTime paid = engine::syoyoSikyu(k);
        if (paid <= 0)
            continue;
        TProcessingRow r;
        r.number = k;
        r.heading = QString::asprintf("%2d回", k);
        r.payDate = payDateText(caption, paid, true);
        const bool inUse = k >= first;
        r.started = inUse && flags.SyoyoStart[std::size_t(k)] ? mark : QString();
        r.finalised = !inUse || flags.SyoyoKakutei[std::size_t(k)] ? mark : QString();
        r.printName = engine::syoyoMei(k);
        if (inUse && (flags.SyoyoStart[std::size_t(k)] || flags.SyoyoKakutei[std::size_t(k)]))
            r.payslips = payslipCount(1, k);
        rows.push_back(r);
    }
    return rows;
}

namespace {

// The step the state offers for a kind, after the pay order lets it go.
TRunOutcome processingRun(int kind, const QString& caption)
{
    const bool bonus = kind == 1;
    // Opening the company can fail too (a file refused in its folder): it is
    // reported as every other failure of the run, not thrown to the window.
    return guarded(caption, [&]() -> TRunOutcome {
        const db::Database company = companyDb();
        if (company.inTransaction())
            return {RunResult::Busy};
        const TNextStep next = bonus ? bonusNextStep() : salaryNextStep();
        if (next.step == RunStep::None)
            return {RunResult::Nothing};
        const int n = next.number;
        const bool start = next.step == RunStep::Start;
        const QString verb = start ? QStringLiteral("開始") : QStringLiteral("確定");
        const QString confirm =
            fullWidthNumber(n) + (bonus ? QStringLiteral("回目（") : QStringLiteral("月度（"))
            + payDateText(caption, bonus ? engine::syoyoSikyu(n) : engine::kyuyoSikyu(n))
            + (bonus ? QStringLiteral("支給）の賞与処理を") : QStringLiteral("支給）の給与処理を")) + verb
            + QStringLiteral("します。,,よろしいですか？");
        const QString refusal = bonus ? bonusStepRefusal(n) : salaryStepRefusal(n);
        if (!refusal.isEmpty()) {
            engineNotice().message(refusal, MsgKind::Warning);
            return {RunResult::Refused, next.step, n};
        }
        if (bonus)
            return {start ? bonusStart(company, next, confirm, caption) : bonusFinalise(company, n, confirm, caption),
                    next.step, n};
        const RunResult r = start ? salaryStart(company, next, confirm, caption)
                                  : salaryFinalise(company, n, confirm, caption);
        return {regraded(company, r, caption), next.step, n};
    });
}

}  // namespace

TRunOutcome funcKyuyoSyoriRun(const QString& caption)
{
    return processingRun(0, caption);
}

TRunOutcome funcSyoyoSyoriRun(const QString& caption)
{
    return processingRun(1, caption);
}

}  // namespace wd::processing
