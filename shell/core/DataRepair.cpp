/*
 * Repairs a company's data on a temporary copy and puts the copy in the data folder's place only
 * when the whole repair has succeeded. runDataRepair checks the folder and its locks, copies the
 * files and hands the copy to funcIndexAdd, which rebuilds the tables and runs the three recover
 * functions between the rebuilds. Each recover function works in a transaction of its own, reports
 * its database errors and returns false without a commit. Up to the final exchange the data folder
 * is only read, so giving up earlier needs no undoing.
 */
#include "shell/core/DataRepair.h"

#include "engine/uNencho.h"
#include "foundation/core/uFolder.h"
#include "foundation/core/uGfunc.h"
#include "platform/core/datetime.h"
#include "platform/core/paths.h"
#include "platform/db/Database.h"
#include "platform/db/FolderLock.h"
#include "platform/db/Query.h"
#include "platform/db/Table.h"
#include "shell/core/DataFolderSwap.h"

#include <QDir>
#include <QFileInfo>
#include <QTemporaryDir>

namespace wd::admin {

using namespace db;

namespace {

QStringList names(std::initializer_list<const char*> list)
{
    QStringList out;
    for (const char* n : list)
        out << QString::fromLatin1(n);
    return out;
}

// An empty progress is allowed and simply skipped.
void step(const RepairProgress& progress)
{
    if (progress)
        progress(kRepairStepText);
}

// Rebuilds one table of the folder; false when it cannot be rebuilt (a
// missing table included). The tables share one file, whose packing gives
// back the space of every table at once: it is packed once, after the last
// rebuild (packFolder).
bool rebuildTable(const QString& folder, const QString& table)
{
    return funcTableRebuild(folder + QLatin1Char('/') + table);
}

// A failed pack is no failure.
void packFolder(const QString& folder)
{
    // One table's name is enough here, as the tables share one file; the result is ignored on
    // purpose.
    funcTablePack(folder, QStringLiteral("mKaisya.db"), kRepairCaption);
}

bool hasTable(const QString& folder, const QString& table)
{
    return folderHasTable(folder, table);
}

// The payslip's amount of the slot whose key is key (the last such slot),
// 0 when none carries it.
double slotAmount(Query& q, const char* keyField, const char* amountField, int count, int key)
{
    // Key and amount are paired by their number: if SikyuKey4 holds the wanted key, the amount is
    // taken from SikyuKin4. The loop does not stop at a match, so a later slot with the same key
    // overrides an earlier one.
    double amount = 0;
    for (int i = 1; i <= count; ++i)
        if (q.field(QString::fromLatin1(keyField) + QString::number(i)).asInteger() == key)
            amount = q.field(QString::fromLatin1(amountField) + QString::number(i)).asFloat();
    return amount;
}

}  // namespace

// Tables that must all be there: funcIndexAdd gives up at the first that cannot be rebuilt. They
// are rebuilt in this order, one progress step each.
const QStringList& repairFixedTables()
{
    static const QStringList list = names(
        {"mReCount.db",     "mOpInf.db",        "mOpHist.db",       "mKaisya.db",     "tFuriGinkou.db",   "mKoumoku.db",
         "mKeisanT.db",     "tKeiTObj.db",      "tGinkouTesuu.db",  "mKinyuuKikan.db", "mKinyuuSiten.db", "mSichou.db",
         "mSimeSikyu.db",   "mBumon.DB",        "mPost.DB",         "tFuyouSet.DB",   "tFamily.DB",       "tYukyu.DB",
         "mSyain.DB",       "tSFuri.DB",        "tSTukin.DB",       "tSKoteiT.DB",    "tKoteiT.DB",       "tMeisaiDesign.DB",
         "tMeisai.DB",      "tMeisaiInput.DB",  "tNenchoData.DB",   "tNenchoMeisai.DB", "tKakutei.DB",    "tSyaho.db",
         "tSyoriNo.DB",     "tFBData.DB",       "tMeisaiKmkPoint.DB", "tSYainSort.DB", "tKmkLink.db",     "tPMMente.db",
         "tNenHkn.DB",      "tBeforeMeisai.DB", "tChoTai.DB",       "tChoHou.DB",     "tChoHouM.DB",      "tChoShi.DB",
         "tChoShiM.DB",     "tChoJyo.DB",       "tChoJyoM.DB",      "tChoAss.DB",     "tChoAssM.DB",      "tHouCho.DB",
         "tTaihiKbn.DB",    "tSyoyoCalcu.DB",   "tBMFree.DB",       "tBMFreeItem.DB", "tMeisaiB.DB",      "tBeforeHoken.DB",
         "tHoken.DB",       "tWebMeisai.DB",    "tWMSyain.DB",      "tZRCtrl.DB",     "tZRSyokumu.DB",    "tZRSiwake.DB",
         "tZRSiwakeKmk.DB", "tZRSyain.DB",      "tHokenKoujo.DB",   "tFuyouKoujo.DB", "tFKFuyouList1.DB", "tFKNensyoList.DB"});
    return list;
}

// Tables a folder may lack: a missing one is passed over, but one that is present and cannot be
// rebuilt fails the repair.
const QStringList& repairOptionalTables()
{
    static const QStringList list = names({"mCsvLink.DB", "mReCount2.DB", "mPKmkLink.DB", "mReCount3.DB"});
    return list;
}

// Required like the fixed tables, but rebuilt as a group under a single progress step.
const QStringList& repairAttendanceTables()
{
    static const QStringList list =
        names({"mSGSyain.DB", "mJiyuu.db", "tJiyuSum.db", "mKyuuji.db", "mKinmu.db", "tKinTod.db", "mCalend.db",
               "tCalTod.db", "tCalDay.db", "tTCHead.db", "tTCStamp.db", "tTCValDD.db", "tTCValMM.db"});
    return list;
}

// Corrects the date text in Set3 of the table's first row: when it is unreadable, or not earlier
// than kyuyoSimebi01, it becomes the same day one month before kyuyoSimebi01. Other rows are not
// looked at.
bool funcTaihiKbnRecover(const Database& d, TDateTime kyuyoSimebi01)
{
    try {
        Transaction tx(d);
        Table t(d, QStringLiteral("tTaihiKbn.DB"));
        t.first();
        // An empty table has nothing to correct and counts as success.
        if (t.eof()) {
            tx.commit();
            return true;
        }
        TDateTime last = 0;
        // 0 stands for "no usable date"; it is set again here in case the failed parse left
        // something in last.
        if (!parseDate(t[QStringLiteral("Set3")].asString().trimmed(), last))
            last = 0;
        // An equal date is replaced as well: only one strictly before kyuyoSimebi01 is kept.
        if (last == 0 || last >= kyuyoSimebi01) {
            int y = 0, m = 0, day = 0;
            decodeDate(kyuyoSimebi01, y, m, day);
            // January steps back into December of the previous year: 2015-01-31 gives 2014-12-31.
            if (--m == 0) {
                m = 12;
                --y;
            }
            // The day is cut to the length of the earlier month: 2015-03-31 gives 2015-02-28,
            // where day 31 would be no valid date.
            const TDateTime before = encodeDate(y, m, std::min(day, daysInMonth(y, m)));
            t.edit();
            t[QStringLiteral("Set3")].setValue(formatDate(before));
            t.post();
        }
        tx.commit();
        return true;
    } catch (const DbError& e) {
        procDBEngineError(e, kRepairCaption, QStringLiteral("funcTaihiKbnRecover"));
    }
    return false;
}

// Goes through the employees, deletes the tNenchoMeisai rows that have lost their payslip and has
// nenchoKeisan calculate each employee anew. One transaction spans them all, so a failure at the
// last employee also undoes the first.
bool funcNenchoRecover(const Database& d, const TKaisyaDef& kaisya)
{
    try {
        Transaction tx(d);
        Table syain(d, QStringLiteral("mSyain.DB"));
        Table fuyouSet(d, QStringLiteral("tFuyouSet.DB"));
        Table family(d, QStringLiteral("tFamily.DB"));
        Table nenchoData(d, QStringLiteral("tNenchoData.DB"));
        Table nenchoMeisai(d, QStringLiteral("tNenchoMeisai.DB"));
        TNenchoTables t{syain, fuyouSet, family, nenchoData, nenchoMeisai};
        // A row belongs to a payslip when employee, payment kind and payment number all agree.
        // With no tMeisai row for employee 7, kind 0, number 5, the matching detail row goes. Rows
        // whose InputKbn is not 0 are kept, payslip or not.
        Query orphans(d, QStringLiteral(
            "DELETE FROM tNenchoMeisai WHERE Syain = :Syain AND InputKbn = 0 AND NOT EXISTS (SELECT 1 FROM tMeisai m"
            " WHERE m.SyainKey = tNenchoMeisai.Syain AND m.ShikyuKubun = tNenchoMeisai.SikyuKbn"
            " AND m.ShikyuKai = tNenchoMeisai.SikyuKai)"));
        for (syain.first(); !syain.eof(); syain.next()) {
            const int key = syain[QStringLiteral("SearchKey")].asInteger();
            orphans.bind(QStringLiteral("Syain"), key);
            orphans.execSQL();
            // The delete went through SQL, past the open Table; the refresh makes nenchoKeisan,
            // which gets that Table through t, work on the rows that remain.
            nenchoMeisai.refresh();
            // The calculation reports its own failure; the repair is then
            // given up whole.
            if (!nenchoKeisan(t, kaisya, key))
                return false;
        }
        tx.commit();
        return true;
    } catch (const DbError& e) {
        procDBEngineError(e, kRepairCaption, QStringLiteral("funcNenchoRecover"));
    }
    return false;
}

// The counterpart of funcNenchoRecover's delete: adds the tNenchoMeisai rows that payslips have
// but the table lacks. Existing rows are never changed, so a second run adds nothing.
bool funcNenchoRecover2(const Database& d, const TKaisyaDef& kaisya)
{
    try {
        Transaction tx(d);
        std::vector<int> employees;
        {
            // The keys are collected first and the query's scope ends here, so no cursor on mSyain
            // stays open during the inserts below.
            Query q(d, QStringLiteral("SELECT SearchKey FROM mSyain ORDER BY SearchKey"));
            for (q.open(); !q.eof(); q.next())
                employees.push_back(q.field(0).asInteger());
        }
        Query has(d, QStringLiteral("SELECT COUNT(*) FROM tNenchoMeisai WHERE Syain = :Syain AND SikyuKbn = :Kbn"
                                    " AND SikyuKai = :Kai AND InputKbn = 0"));
        Query slip(d, QStringLiteral("SELECT * FROM tMeisai WHERE SyainKey = :Syain AND ShikyuKubun = :Kbn"
                                     " AND ShikyuKai = :Kai"));
        Query add(d, QStringLiteral("INSERT INTO tNenchoMeisai (Syain, SikyuKbn, SikyuKai, InputKbn, FuyouSu, KazeiSikyu,"
                                    " SyahoKoujyo, CalcZeigaku, Genzei) VALUES (:Syain, :Kbn, :Kai, 0, :Fuyou, :Kazei,"
                                    " :Syaho, :Zei, 0)"));
        // from and to are both included. pay, insurance and tax are slot keys for slotAmount to
        // search for, not slot numbers.
        struct Kind {
            int kbn, from, to, pay, insurance, tax;
        };
        // Kind 0 counts through kaisya's salary months, kind 1 through its bonus rounds. A range
        // of 1 to 3 gives three payments; one whose end lies before its start, such as 1 to 0,
        // gives none.
        const Kind kinds[] = {{0, int(kaisya.KyuyoKaisiMM), int(kaisya.KyuyoSyoriMM), 28, 39, 41},
                              {1, int(kaisya.SyoyoKaisiKai), int(kaisya.SyoyoSyoriKai), 33, 48, 50}};
        for (const int key : employees) {
            for (const Kind& k : kinds) {
                for (int n = k.from; n <= k.to; ++n) {
                    has.bind(QStringLiteral("Syain"), key);
                    has.bind(QStringLiteral("Kbn"), k.kbn);
                    has.bind(QStringLiteral("Kai"), n);
                    has.open();
                    const bool present = has.field(0).asInteger() > 0;
                    // Closed before the next pass binds new values to the same query.
                    has.close();
                    if (present)
                        continue;
                    slip.bind(QStringLiteral("Syain"), key);
                    slip.bind(QStringLiteral("Kbn"), k.kbn);
                    slip.bind(QStringLiteral("Kai"), n);
                    slip.open();
                    // A payment without a payslip gets no row; funcNenchoRecover would delete such
                    // a row again.
                    if (!slip.eof()) {
                        add.bind(QStringLiteral("Syain"), key);
                        add.bind(QStringLiteral("Kbn"), k.kbn);
                        add.bind(QStringLiteral("Kai"), n);
                        add.bind(QStringLiteral("Fuyou"), slip.field(QStringLiteral("FuyouNinzu")).asInteger());
                        // The payslip is searched through 35 payment slots here and 28 deduction
                        // slots below. For kind 0, the Kazei amount comes from the slot whose
                        // SikyuKey is 28; if no slot carries that key, 0 is stored.
                        add.bind(QStringLiteral("Kazei"), slotAmount(slip, "SikyuKey", "SikyuKin", 35, k.pay));
                        add.bind(QStringLiteral("Syaho"), slotAmount(slip, "KoujoKey", "KoujoKin", 28, k.insurance));
                        add.bind(QStringLiteral("Zei"), slotAmount(slip, "KoujoKey", "KoujoKin", 28, k.tax));
                        add.execSQL();
                    }
                    slip.close();
                }
            }
        }
        tx.commit();
        return true;
    } catch (const DbError& e) {
        procDBEngineError(e, kRepairCaption, QStringLiteral("funcNenchoRecover2"));
    }
    return false;
}

// Rebuilds the tables of folder in place and corrects their contents. Rebuilds already done are
// not taken back when a later one fails, so folder must be a copy the caller can throw away.
bool funcIndexAdd(const QString& folder, const TKaisyaDef& kaisya, const RepairProgress& progress)
{
    const QString work = paths::resolve(QStringLiteral("\\Holdra\\Kelton\\Db\\Temp"));
    try {
        for (const QString& table : repairFixedTables()) {
            step(progress);
            if (!rebuildTable(folder, table))
                return false;
            // Done as soon as this table is rebuilt. The result is not used: a failed correction
            // is reported by the function itself and the remaining tables are still rebuilt.
            if (table.compare(QLatin1String("tTaihiKbn.DB"), Qt::CaseInsensitive) == 0)
                funcTaihiKbnRecover(Database(folder), kaisya.KyuyoSimebi01);
        }
        step(progress);
        // A flag instead of an immediate return, so that the work folder is cleared below after a
        // failed rebuild too.
        bool attendance = true;
        for (const QString& table : repairAttendanceTables())
            if (!rebuildTable(folder, table)) {
                attendance = false;
                break;
            }
        funcFileDelete(work, QString(), QStringLiteral("*"));
        if (!attendance)
            return false;
        step(progress);
        // These put right what they can; a failure of theirs is reported and
        // rolled back, and does not fail the repair. The missing rows come
        // first, so that the adjustments are made with every payment.
        funcNenchoRecover2(Database(folder), kaisya);
        funcNenchoRecover(Database(folder), kaisya);
        for (const QString& table : repairOptionalTables()) {
            step(progress);
            // The presence test comes first because rebuildTable also returns false for a missing
            // table, which here must not end the repair.
            if (hasTable(folder, table) && !rebuildTable(folder, table))
                return false;
        }
        packFolder(folder);
        return true;
    } catch (const DbError& e) {
        procDBEngineError(e, kRepairCaption, QStringLiteral("funcIndexAdd"));
    }
    return false;
}

// Runs the whole repair: checks, copy, repair of the copy, exchange. The order matters: the
// folder's state is settled before the copy is taken, and the exchange comes last.
RepairOutcome runDataRepair(const QString& dataFolder, const TKaisyaDef& kaisya, const RepairProgress& progress)
{
    if (!checkCompanyFolder(dataFolder))
        return RepairOutcome::Failed;
    // The repaired copy replaces the folder whole, as a restore does.
    if (refuseLinkedFolder(dataFolder, QStringLiteral("修復")))
        return RepairOutcome::Failed;
    const QString work = paths::resolve(QStringLiteral("\\Holdra\\Kelton\\Db\\Temp"));
    QDir().mkpath(work);
    // Emptied before the temporary copy is created inside it.
    funcFileDelete(work, QString(), QStringLiteral("*"));
    // Another program's changes would be lost with the copy they were not in.
    if (folderLockState(dataFolder).status == LockStatus::Held) {
        const FolderLockState st = folderLockState(dataFolder);
        // A folder held by this process alone does not stop the repair, as its own connections are
        // closed before the exchange; one other holder is enough to refuse. replaceDataFolder asks
        // for the exclusive hold again later, which catches a program that has opened the folder
        // in the meantime.
        for (const LockHolder& h : st.holders)
            if (!h.thisProcess) {
                funcMsgDlg(kFolderLockedMessage, MsgKind::Error);
                return RepairOutcome::InUse;
            }
    }
    // QTemporaryDir deletes its folder when it goes out of scope, so every return below also
    // disposes of the copy.
    QTemporaryDir copy(work + QStringLiteral("/DataRepair-XXXXXX"));
    // Only the files are copied, not the sub-folders, so the backup slots are not part of the
    // repair.
    if (!copy.isValid() || !copyFolderFiles(dataFolder, copy.path())) {
        funcMsgDlg(QStringLiteral("データバックアップに失敗しました。"), MsgKind::Error);
        return RepairOutcome::Failed;
    }
    const bool repaired = funcIndexAdd(copy.path(), kaisya, progress);
    // Closed before the result is tested: the copy is either exchanged or deleted next, and
    // neither should meet an open connection.
    closeFolder(copy.path());
    if (!repaired)
        return RepairOutcome::Failed;
    closeFolder(dataFolder);
    // The copy has no sub-folders of its own, so Keep is what preserves those of the data folder;
    // Empty would leave the backup slots without their files.
    switch (replaceDataFolder(dataFolder, copy.path(), SubFolders::Keep)) {
    case SwapResult::Replaced:
        return RepairOutcome::Repaired;
    case SwapResult::InUse:
        funcMsgDlg(kFolderLockedMessage, MsgKind::Error);
        return RepairOutcome::InUse;
    case SwapResult::Failed:
        break;
    }
    return RepairOutcome::Failed;
}

}  // namespace wd::admin
