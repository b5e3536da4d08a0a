/*
 * Brings the payslips of the current salary round (kind 0) and bonus round (kind 1) in line with
 * the masters, for one employee or for the whole staff. Each payslip goes through select employee,
 * check that the round is open, read, calculate, write, and every step works on the shared engine
 * state (CurShikyuKai, CurDesignKey, dmMeisai), so two payslips cannot be worked on at once. The
 * calculating routines report through EngineReady, which a database error turns false. The sync at
 * the end compares what is paid with what exists, removes and creates payslips, then recalculates.
 */
#include "engine/PayslipBatch.h"

#include "engine/dmMeisai.h"
#include "engine/EngineData.h"
#include "engine/PayOrder.h"
#include "engine/uMeisai.h"
#include "engine/uNencho.h"
#include "foundation/core/uGlobal.h"
#include "platform/db/Database.h"
#include "platform/db/Query.h"

#include <algorithm>
#include <optional>
#include <vector>

namespace wd {

using namespace engine;

namespace {

const QString kUpdating = QStringLiteral("データを更新中です。しばらくお待ち下さい。");

// A round of 0 means there is no current payment of that kind, so it counts as not open and the
// flags are not asked about it. Every route here that writes or deletes a payslip passes this test
// or its equivalent first.
bool open(int kind, const KakuteiFlags& flags)
{
    const int n = currentRound(kind);
    return n != 0 && !flags.closed(kind, n);
}

// Recalculates the employee's existing payslip of one kind.
void reCalcKind(int syainKey, int kind, const QString& caption)
{
    // The round goes into the shared state first, because funcSyainChange and the read, calculate
    // and write steps receive the kind but not the round.
    CurShikyuKai = currentRound(kind);
    CurDesignKey = 0;
    if (!funcSyainChange(syainKey, kind, true, caption))
        return;
    KakuteiFlags flags;
    try {
        flags = readKakutei();
    } catch (const db::DbError& e) {
        EngineReady = false;
        engineNotice().databaseError(e, caption, QStringLiteral("funcSyainReCalc"));
        return;
    }
    if (!open(kind, flags))
        return;
    procMeisaiDataRead(1);
    // The payslip is written only when its calculation succeeds; otherwise the stored one stays as
    // it was. The 1 given to read, calculate and write marks an existing payslip, where
    // funcMeisaiDataAdd gives 0.
    if (funcMeisaiDataKeisan(1, kind, caption))
        funcMeisaiDataWrite(1, kind, caption);
}

// The recalculation code: 0 both kinds, 1 salary, 2 bonus. The codes of funcMeisaiDataAdd and
// funcMeisaiDataDeleteKojin are different ones: there 1 stands for both kinds or for none.
bool wantsSalary(int which) { return which == 0 || which == 1; }
bool wantsBonus(int which) { return which == 0 || which == 2; }

}  // namespace

bool funcSyainReCalc(int syainKey, int which, const QString& caption)
{
    if (wantsSalary(which))
        reCalcKind(syainKey, 0, caption);
    if (wantsBonus(which))
        reCalcKind(syainKey, 1, caption);
    return EngineReady;
}

namespace {

// The employee fields a recalculation reads: the walk reads only these of
// each row (a row whose calculation asks for another is read whole). Of the
// twelve months' resident tax a salary round reads its own month's, or
// June's and July's.
QString recalculationFields(int kind, int round)
{
    QString fields = QStringLiteral(
        "SearchKey;SyainCD;SyainNM;Bumon;KyuyoMeisai;SyoyoMeisai;NonSyoyoFlg;NenchoSyori;Todohuken;SyugyoKbn;KeisanKbn;"
        "WorkTimeMonth;WorkTimeDay;WorkDaysMonth;KotsuKikan;BirthDay;NyusyaDay;TaisyokuDay;KyusyokuEDay;KenkoGetDay;"
        "KonenGetDay;KikinGetDay;KenkoFlg;KenkoHoken;KenkoHokenT;KaigoFlg;KaigoHoken;KonenFlg;KonenHoken;KikinFlg;"
        "KikinHoken;ChosyuKbn;JyuminTaxFlg;KoyoFlg;JyugyoinKbn;MenjyoFlg;KoyoCompKbn;GensenKbn;KSanteiKbn;SikyuKbn");
    // The year-end adjustment, which the December salary and a bonus may settle.
    if (kind == 1 || round == 12)
        fields += QStringLiteral(";Sex;ZenSyunyu;ZenSyaho;ZenSyotoku;LastKyuyo;LastSyoyo");
    if (kind == 0) {
        fields += QStringLiteral(";JyuminTax6;JyuminTax7");
        // June and July are already in the list, so they are not named twice. Round 4 reads
        // JyuminTax6, 7 and 4; round 6 reads only 6 and 7.
        if (round >= 1 && round <= 12 && round != 6 && round != 7)
            fields += QStringLiteral(";JyuminTax%1").arg(round);
    }
    return fields;
}

}  // namespace

bool funcAllReCalc(int which, const QString& caption)
{
    EngineNotice& notice = engineNotice();
    // Holds a transaction only when none is running on the company database. Inside a caller's
    // transaction it stays empty, and the caller alone decides whether the recalculation is kept.
    std::optional<db::Transaction> own;
    try {
        const db::Database company(QStringLiteral("Kelton"));
        if (!company.inTransaction())
            own.emplace(company);
    } catch (const db::DbError& e) {
        notice.databaseError(e, caption, QStringLiteral("funcAllReCalc"));
        return false;
    }
    if (funcTableOpen(caption)) {
        try {
            db::Table& syain = dmMeisai->tblSyain;
            // The progress total counts one step per employee and kind: 50 employees with both
            // kinds give 100 steps.
            const int kinds = which == 0 ? 2 : 1;
            const int count = syain.recordCount();
            if (count > 0) {
                notice.progressStart(kinds * count);
                for (int kind = 0; kind <= 1; ++kind) {
                    if ((kind == 0 && !wantsSalary(which)) || (kind == 1 && !wantsBonus(which)))
                        continue;
                    // Employees of one layout follow each other (the order
                    // of the layout's index), so the layout is read once per
                    // run of them. The keys alone are read, by a query of
                    // their own, before the walk writes anything.
                    const QString layoutField = kind == 0 ? QStringLiteral("KyuyoMeisai") : QStringLiteral("SyoyoMeisai");
                    // The order has to match the layout index the cursor walks below, ties
                    // included, or the cursor and the key list would drift apart.
                    db::Query keyQuery(syain.database(),
                                       QStringLiteral("SELECT SearchKey, %2 FROM \"%1\" ORDER BY %2 COLLATE NOCASE, _rowid_")
                                           .arg(syain.tableName(), layoutField));
                    keyQuery.open();
                    std::vector<int> keys, layouts;
                    keys.reserve(std::size_t(count));
                    layouts.reserve(std::size_t(count));
                    for (; !keyQuery.eof(); keyQuery.next()) {
                        keys.push_back(keyQuery.field(0).asInteger());
                        layouts.push_back(keyQuery.field(1).asInteger());
                    }
                    keyQuery.close();
                    // The employee cursor walks the same order alongside, so
                    // that each positioning finds it on the employee already.
                    const QString order = kind == 0 ? QStringLiteral("KyuyoMeisaiIndex")
                                                    : QStringLiteral("SyoyoMeisaiIndex");
                    const auto& indexes = syain.definition().indexes;
                    // The walk is used only when the table's definition has the index. Without it
                    // the loop still covers every key, but the cursor is not moved alongside.
                    const bool walk = std::any_of(indexes.begin(), indexes.end(), [&](const db::IndexDef& ix) {
                        return ix.name.compare(order, Qt::CaseInsensitive) == 0;
                    });
                    if (walk)
                        syain.setIndexName(order);
                    syain.setReadFields(recalculationFields(kind, currentRound(kind)));
                    // Of the paid-leave register a payslip shows what is left.
                    dmMeisai->tblYukyu.setReadFields(QStringLiteral("Syain;YukyuZan;ZanTime"));
                    // The payslips of a layout are read without the values
                    // of the slots it leaves empty, once its first payslip
                    // has read the layout.
                    int narrowedFor = 0;
                    // narrowedFor is the layout the payslip reads are cut down to, 0 when they are
                    // whole. With layouts 3, 3, 5 the first payslip is read whole and narrows to
                    // 3, the second is read narrowed, the cut is lifted before the third, and that
                    // one narrows to 5.
                    for (std::size_t i = 0; i < keys.size(); ++i) {
                        if (narrowedFor != 0 && narrowedFor != layouts[i]) {
                            procMeisaiReadFields(nullptr);
                            narrowedFor = 0;
                        }
                        if (walk && i == 0)
                            syain.first();
                        else if (walk)
                            syain.next();
                        reCalcKind(keys[i], kind, caption);
                        notice.progressStep(kUpdating);
                        // Narrowing waits until the engine really holds this employee's layout: a
                        // payslip that was skipped may have left another one, or none, loaded. A
                        // layout key of 0 never narrows, since 0 marks whole reads.
                        if (narrowedFor == 0 && layouts[i] > 0 && dmMeisai->Layout.designKey == layouts[i]) {
                            procMeisaiReadFields(&dmMeisai->Layout);
                            narrowedFor = layouts[i];
                        }
                    }
                    // The last layout's cut and the short field lists are lifted here, so that
                    // neither the next kind nor later readers get rows with fields left out.
                    procMeisaiReadFields(nullptr);
                    syain.setReadFields(QString());
                    dmMeisai->tblYukyu.setReadFields(QString());
                }
            }
        } catch (const db::DbError& e) {
            EngineReady = false;
            notice.databaseError(e, caption, QStringLiteral("funcAllReCalc"));
        }
    }
    funcTableClose(caption);
    notice.progressEnd();
    // One failure undoes the whole run: the loop goes on past an employee who fails, but a false
    // EngineReady at the end rolls back everybody's payslips.
    if (own) {
        try {
            if (EngineReady)
                own->commit();
            else
                own->rollback();
        } catch (const db::DbError& e) {
            EngineReady = false;
            notice.databaseError(e, caption, QStringLiteral("funcAllReCalc"));
        }
    }
    return EngineReady;
}

// Returns 0 when both payslips exist, 1 when neither does, 2 for salary only, 3 for bonus only and
// -1 on a database error. A payment that is finalised or has no round counts as not existing,
// whatever is stored.
int funcMeisaiDataCheck(db::Dataset& syain, const QString& caption)
{
    try {
        const int key = syain.field(QStringLiteral("SearchKey")).asInteger();
        const KakuteiFlags flags = readKakutei();
        db::Table& t = dmMeisai->tblMeisaiWork;
        bool exists[2] = {false, false};
        for (int kind = 0; kind <= 1; ++kind) {
            exists[kind] = open(kind, flags)
                           && t.locate(QStringLiteral("SyainKey;ShikyuKubun;ShikyuKai"),
                                       {key, kind, currentRound(kind)});
        }
        if (exists[0] && exists[1])
            return 0;
        if (!exists[0] && !exists[1])
            return 1;
        return exists[0] ? 2 : 3;
    } catch (const db::DbError& e) {
        engineNotice().databaseError(e, caption, QStringLiteral("funcMeisaiDataCheck"));
        return -1;
    }
}

// False only when the bonus of this round comes after the December salary in the payment order and
// nenchoSyori is 0. With December at position 12 and the bonus at 13, 0 refuses and any other
// value allows. A bonus not in the order keeps position 0 and is allowed.
bool funcSyoyoNenchoCheck(int round, int nenchoSyori)
{
    TSikyuOrder order;
    procSikyuJyuni(order);
    int bonusPos = 0, decemberPos = 0;
    // Searching from the end finds the last position of each payment, should one appear twice.
    for (int p = 16; p >= 1; --p) {
        if (order[p] == 12 + round && bonusPos == 0)
            bonusPos = p;
        if (order[p] == 12 && decemberPos == 0)
            decemberPos = p;
    }
    return !(bonusPos > decemberPos && nenchoSyori == 0);
}

bool funcMeisaiDataAdd(int syainKey, int which, const QString& caption)
{
    for (int kind = 0; kind <= 1; ++kind) {
        // which is the result of funcMeisaiDataCheck, read as what is missing: 1 creates both, 2
        // (salary exists) the bonus, 3 (bonus exists) the salary, and 0 nothing.
        const bool wanted = kind == 0 ? (which == 1 || which == 3) : (which == 1 || which == 2);
        if (!wanted)
            continue;
        CurShikyuKai = currentRound(kind);
        CurDesignKey = 0;
        if (!funcSyainChange(syainKey, kind, false, caption))
            continue;
        try {
            // Needed although the check came before: a closed payment is reported there as
            // missing, and without this test a new payslip would be made for it.
            if (!open(kind, readKakutei()))
                continue;
        } catch (const db::DbError& e) {
            EngineReady = false;
            engineNotice().databaseError(e, caption, QStringLiteral("funcMeisaiDataAdd"));
            continue;
        }
        if (kind == 1 && !funcSyoyoNenchoCheck(CurShikyuKai,
                                              dmMeisai->tblSyain.field(QStringLiteral("NenchoSyori")).asInteger()))
            continue;
        procMeisaiDataRead(0);
        if (funcMeisaiDataKeisan(0, kind, caption))
            funcMeisaiDataWrite(0, kind, caption);
    }
    return EngineReady;
}

bool funcMeisaiDataDeleteKojin(db::Dataset& syain, int which, const QString& caption)
{
    try {
        const int key = syain.field(QStringLiteral("SearchKey")).asInteger();
        const KakuteiFlags flags = readKakutei();
        db::Table& t = dmMeisai->tblMeisaiWork;
        db::Table& in = dmMeisai->tblMeisaiInput;
        for (int kind = 0; kind <= 1; ++kind) {
            // The same code read as what exists: 0 deletes both, 2 the salary, 3 the bonus, and 1
            // nothing.
            const bool wanted = kind == 0 ? (which == 0 || which == 2) : (which == 0 || which == 3);
            // A finalised payment keeps its payslip whatever the masters say.
            if (!wanted || !open(kind, flags))
                continue;
            if (!t.locate(QStringLiteral("SyainKey;ShikyuKubun;ShikyuKai"), {key, kind, currentRound(kind)}))
                continue;
            // The payslip's key is taken while its row is still there, since the input row is
            // found only through it.
            const int meisaiKey = t.field(QStringLiteral("SearchKey")).asInteger();
            if (in.locate(QStringLiteral("MeisaiKey"), {meisaiKey}))
                in.deleteRecord();
            t.deleteRecord();
            // The payment no longer counts in his year-end adjustment.
            dropNenchoMeisai(dmMeisai->tblNenchoMeisai, key, kind, currentRound(kind));
        }
        // The rows last found may be the ones just deleted, so a later step must not take them as
        // present.
        dmMeisai->MeisaiFound = dmMeisai->InputFound = false;
        return true;
    } catch (const db::DbError& e) {
        engineNotice().databaseError(e, caption, QStringLiteral("funcMeisaiDataDeleteKojin"));
        return false;
    }
}

bool funcSyainMeisaiReCalc(int syainKey, const QString& caption)
{
    for (int kind = 0; kind <= 1; ++kind) {
        CurShikyuKai = currentRound(kind);
        CurDesignKey = 0;
        // On success reCalcKind selects the employee again and does the whole recalculation. The
        // rest of the loop is for an employee who was found but whose payslip could not be
        // selected.
        if (funcSyainChange(syainKey, kind, true, caption)) {
            reCalcKind(syainKey, kind, caption);
            continue;
        }
        if (!dmMeisai->SyainFound)
            continue;
        try {
            const int n = currentRound(kind);
            if (n == 0 || readKakutei().closed(kind, n))
                continue;
            // With no payslip to recalculate, the payment is taken out of his year-end adjustment
            // and the adjustment alone is run again. runNenchoKeisan takes no arguments, so the
            // round, the dependants' row and the employee key are set before it.
            dropNenchoMeisai(dmMeisai->tblNenchoMeisai, syainKey, kind, n);
            CurShikyuKai = 0;
            dmMeisai->tblFuyouSet.locate(QStringLiteral("Syain"), {syainKey});
            CurMeisai.SyainKey = syainKey;
        } catch (const db::DbError& e) {
            EngineReady = false;
            engineNotice().databaseError(e, caption, QStringLiteral("funcSyainMeisaiReCalc"));
            continue;
        }
        runNenchoKeisan();
    }
    return EngineReady;
}

bool funcNenchoPayslipReCalc(int syainKey, const QString& caption)
{
    for (int kind = 0; kind <= 1; ++kind) {
        const int round = currentRound(kind);
        CurShikyuKai = round;
        if (round == 0 || !funcSyainChange(syainKey, kind, true, caption))
            continue;
        // Only a payslip that settles the year-end adjustment is recalculated. NenchoSyori can be
        // read here because funcSyainChange has just selected the employee.
        if (settlesAdjustment(dmMeisai->tblSyain.field(QStringLiteral("NenchoSyori")).asInteger(), kind, round))
            reCalcKind(syainKey, kind, caption);
    }
    return EngineReady;
}

bool funcMeisaiDataSync(db::Dataset& syain, int syainKey, const QString& caption)
{
    const int paid = funcSimebiCheck(syain);
    const int exists = funcMeisaiDataCheck(syain, caption);
    if (exists < 0)
        return false;
    bool ok = true;
    // The call stands before "&& ok" so that it runs even after an earlier failure; the other way
    // round, one failed removal would skip the creation.
    const auto remove = [&](int which) { ok = funcMeisaiDataDeleteKojin(syain, which, caption) && ok; };
    const auto create = [&](int which) { ok = funcMeisaiDataAdd(syainKey, which, caption) && ok; };
    // When both kinds are paid the missing ones are created, and when none is, the existing ones
    // are removed.
    switch (paid) {
    case 0:
        create(exists);
        break;
    case 1:
        remove(exists);
        break;
    // With only a salary payslip present (2), the salary is removed and the bonus created; with
    // both (0) the salary goes and the bonus stays; with neither (1) the bonus is created; with
    // only the bonus (3) nothing changes.
    case 2:  // bonus only
        if (exists == 0 || exists == 2)
            remove(2);
        if (exists == 1 || exists == 2)
            create(2);
        break;
    case 3:  // salary only
        if (exists == 0 || exists == 3)
            remove(3);
        if (exists == 1 || exists == 3)
            create(3);
        break;
    default:
        break;
    }
    // Recalculation comes last, so that it sees the payslips as the removals and creations left
    // them, and it runs even when one of those failed.
    return funcSyainMeisaiReCalc(syainKey, caption) && ok;
}

}  // namespace wd
