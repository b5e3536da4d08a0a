/*
 * Stores the payroll calendar and carries the change to the tables that depend on it, all under
 * one transaction. procSimeSikyuSave fills and posts the calendar row first, because the later
 * steps work from that row. KaisyaDef keeps the previous calendar until the commit has succeeded,
 * so the steps in between can compare old with new. leaversPass comes last and works from the row
 * read back and the newly stored Set3. A step that fails throws, which skips the commit and the
 * change of KaisyaDef.
 */
#include "masters/SimeSikyuSave.h"

#include "engine/uMaster.h"
#include "engine/uMeisai.h"
#include "foundation/core/uFunction.h"
#include "foundation/core/uGfunc.h"
#include "foundation/core/uGlobal.h"
#include "masters/MasterSteps.h"
#include "platform/db/Database.h"
#include "platform/db/Query.h"
#include "platform/db/Table.h"

namespace wd::masters {

namespace {

// Builds the name of a numbered column with two digits: stem KyuyoSikyu and 3 give KyuyoSikyu03.
QString numbered(const char* stem, int n)
{
    return QStringLiteral("%1%2").arg(QLatin1String(stem)).arg(n, 2, 10, QLatin1Char('0'));
}

void setDate(db::Table& t, const QString& name, TDateTime d)
{
    if (d > 0)
        t.field(name).setAsDateTime(d);
    else
        t.field(name).clear();
}

// Needs the record in edit state and leaves the posting to the caller. KaisyaDef must still hold
// the calendar from before the save, since the start month is compared with it below.
void writeRow(db::Table& t, const TSimeSikyuInput& in)
{
    t.field(QStringLiteral("Simebi")).setAsInteger(in.Simebi);
    t.field(QStringLiteral("Sikyubi")).setAsInteger(in.Sikyubi);
    t.field(QStringLiteral("SyoukyuMM")).setAsInteger(in.SyoukyuMM);
    t.field(QStringLiteral("KyuyoKaisiMM")).setAsInteger(in.KyuyoKaisiMM);
    t.field(QStringLiteral("SyoyoKaisiKai")).setAsInteger(in.SyoyoKaisiKai);
    t.field(QStringLiteral("KyuyoTaisyoMM")).setAsInteger(in.KyuyoTaisyoMM);
    t.field(QStringLiteral("SyahoKaisiMM")).setAsInteger(in.SyahoKaisiMM);
    const int rounds = int(in.syoyo.size());
    t.field(QStringLiteral("NenchoSyori")).setAsInteger(funcNenchoCode(in.nencho, rounds));
    // Without a date the stored year-end pay date stays; it is not cleared.
    if (in.NenchoSikyubi > 0)
        t.field(QStringLiteral("NenchoSikyubi")).setAsDateTime(in.NenchoSikyubi);
    t.field(QStringLiteral("KabusokuOverKbn")).setAsInteger(in.KabusokuOverKbn);
    t.field(QStringLiteral("KabusokuAllClear")).setAsBoolean(in.KabusokuAllClear);
    t.field(QStringLiteral("KabusokuSikyuKbn")).setAsInteger(in.KabusokuSikyuKbn == 0 ? 0 : 1);
    t.field(QStringLiteral("ClearMonth")).setAsInteger(in.ClearMonth);

    for (int n = 1; n <= 12; ++n) {
        const TCalendarRow& row = in.kyuyo[n - 1];
        // A row with an empty cell keeps what is stored.
        if (!row.complete)
            continue;
        // A complete row without a date keeps its stored pay and closing dates but still gets its
        // social-insurance month. With a date, the closing date is derived anew, so the two
        // columns move together.
        if (row.date > 0) {
            t.field(numbered("KyuyoSikyu", n)).setAsDateTime(row.date);
            t.field(numbered("KyuyoSimebi", n)).setAsDateTime(funcSimebiOf(row.date, in.Simebi));
        }
        t.field(numbered("SyahoMM", n)).setAsInteger(funcSyahoMMOf(in.SyahoKaisiMM, n));
    }
    // The social-insurance year is written only when the salary start month changes.
    if (in.KyuyoKaisiMM != KaisyaDef.KyuyoKaisiMM)
        t.field(QStringLiteral("SyahoNen"))
            .setAsInteger(funcSyahoNenOf(KaisyaDef.SyoriNen, in.KyuyoKaisiMM, in.SyahoKaisiMM));

    // Counts the complete bonus rows for SyoyoKaisuu; an incomplete one keeps its stored columns
    // and is not counted.
    int counted = 0;
    for (int r = 1; r <= 4; ++r) {
        if (r <= rounds) {
            const TCalendarRow& row = in.syoyo[r - 1];
            if (!row.complete)
                continue;
            ++counted;
            if (row.date > 0) {
                t.field(numbered("SyoyoSikyu", r)).setAsDateTime(row.date);
                t.field(numbered("SyoyoMei", r)).setAsString(row.name);
            }
        } else {
            // Rounds beyond the entered ones are emptied, so a dropped round leaves no date or
            // name behind: going from 3 rounds to 2 clears columns 03 and 04.
            setDate(t, numbered("SyoyoSikyu", r), 0);
            t.field(numbered("SyoyoMei", r)).setAsString(QString());
        }
    }
    t.field(QStringLiteral("SyoyoKaisuu")).setAsInteger(counted);
}

// The highest bonus round of the employee's stored bonus payslips; 0 for none.
int lastBonusPayslip(db::Query& q, int syainKey)
{
    // One query object serves the whole pass; it is closed after reading so that the next
    // employee's key can be bound.
    q.bind(QStringLiteral("Key"), syainKey);
    q.open();
    const int kai = q.eof() ? 0 : q.field(0).asInteger();
    q.close();
    return kai;
}

// Walks through all employees within the caller's transaction. row and set3 must be the values
// just stored. A refused payslip refresh throws ReportedError, which ends the whole save.
void leaversPass(const db::Database& company, const TSimeSikyuRow& row, TDateTime set3, bool set3Changed,
                 const QString& caption, const TSaveProgress& progress)
{
    db::Table syain(company, QStringLiteral("mSyain.DB"));
    if (syain.isEmpty())
        return;
    db::Query bonus(company, QStringLiteral("SELECT MAX(ShikyuKai) FROM \"tMeisai.DB\" "
                                            "WHERE SyainKey = :Key AND ShikyuKubun = 1"));
    if (progress.start)
        progress.start(syain.recordCount());
    // A moved start of the year while January is open changes who is paid
    // in it: the current payslips follow. Without the engine's tables the
    // payslips are left and the rest of the pass goes on.
    const bool sync = KaisyaDef.KyuyoSyoriMM == 1 && set3Changed && PayslipSync && funcTableOpen(caption);
    // Closes the engine's tables on every way out of the loop, the throw included. With open false
    // nothing was opened, so nothing is closed.
    struct Close {
        bool open;
        const QString& caption;
        ~Close()
        {
            if (open)
                funcTableClose(caption);
        }
    } close{sync, caption};
    for (syain.first(); !syain.eof(); syain.next()) {
        const int key = syain.field(QStringLiteral("SearchKey")).asInteger();
        // Stands before the test of the state, so the refresh reaches employees of every state,
        // not just the leavers.
        if (sync && !PayslipSync(syain, key))
            throw ReportedError{};
        const int state = syain.field(QStringLiteral("SyugyoKbn")).asInteger();
        // Employees in other states keep their LastKyuyo and LastSyoyo as they are.
        if (state == 1 || state == 2 || state == 5) {
            const db::Field leftField = syain.field(QStringLiteral("TaisyokuDay"));
            const TDateTime left = leftField.isNull() ? 0 : leftField.asDateTime();
            int lastSyoyo = funcLastSyoyoOf(left, row.SyoyoSikyu);
            // A bonus payslip already stored outranks the round worked out from the leaving day:
            // if the date gives round 1 but a payslip for round 2 exists, 2 is stored. The query
            // is spared while no bonus round has been processed.
            if (row.SyoyoSyoriKai > 0) {
                const int paid = lastBonusPayslip(bonus, key);
                if (paid > 0 && paid > lastSyoyo)
                    lastSyoyo = paid;
            }
            syain.edit();
            syain.field(QStringLiteral("LastKyuyo")).setAsInteger(funcLastKyuyoOf(set3, left, row.KyuyoSimebi));
            syain.field(QStringLiteral("LastSyoyo")).setAsInteger(lastSyoyo);
            syain.post();
        }
        if (progress.step)
            progress.step(QStringLiteral("データを更新中です。しばらくお待ち下さい。"));
    }
}

}  // namespace

// The save calls this after posting tTaihiKbn, to compare the new value with the one from when the
// window opened.
TDateTime funcLastYearSimebi(const db::Database& company)
{
    db::Table t(company, QStringLiteral("tTaihiKbn.DB"));
    t.first();
    if (t.isEmpty())
        return 0;
    TDateTime d = 0;
    return parseDate(t.field(QStringLiteral("Set3")).asString().trimmed(), d) ? d : 0;
}

bool procSimeSikyuSave(const db::Database& company, const TSimeSikyuInput& in, TDateTime lastYearSimebiAtOpen,
                       const QString& caption, const TSaveProgress& progress)
{
    // Declared outside the try block, so it lasts until the function returns, on success and on
    // failure alike.
    const TProgressFinish finish(progress);
    try {
        db::Transaction tx(company);
        db::Table sime(company, QStringLiteral("mSimeSikyu.DB"));
        sime.first();
        sime.edit();
        // A row still without a key takes one from the SIME counter; if the counter gives none,
        // the key is left as it is.
        if (sime.field(QStringLiteral("SearchKey")).asInteger() == 0) {
            int key = 0;
            if (funcDllReCount(QStringLiteral("SIME"), key))
                sime.field(QStringLiteral("SearchKey")).setAsInteger(key);
        }
        writeRow(sime, in);

        db::Table taihi(company, QStringLiteral("tTaihiKbn.DB"));
        taihi.first();
        // Without an entered date the stored Set3 stays. The table may have no row yet; then one
        // is appended with key 1.
        if (in.lastYearSimebi > 0) {
            if (taihi.isEmpty()) {
                taihi.append();
                taihi.field(QStringLiteral("SearchKey")).setAsInteger(1);
            } else {
                taihi.edit();
            }
            taihi.field(QStringLiteral("Set3")).setAsString(formatDate(in.lastYearSimebi));
        }
        sime.post();
        // Still in Browse when no date was entered; there is then no pending change to post.
        if (taihi.state() != db::DatasetState::Browse)
            taihi.post();

        // The employees' year-end settings follow the calendar, and dropped
        // bonus rounds take their corrected year-end rows with them; the
        // company record still holds the calendar from before the save.
        db::Table nencho(company, QStringLiteral("tNenchoData.DB"));
        db::Table kakutei(company, QStringLiteral("tKakutei.DB"));
        // The second step runs only if the first did not fail. ReportedError leads to the catch
        // that adds no further message.
        if (funcSyainUpdate2(sime, nencho, kakutei, int(in.syoyo.size()), KaisyaDef, caption) == Propagation::Failed ||
            funcNenchoMeisaiUpDate(sime, KaisyaDef, caption) == Propagation::Failed)
            throw ReportedError{};
        if (CalendarCarry)
            CalendarCarry(sime, int(in.syoyo.size()));

        // Read from the table after the steps above, so the pass over the employees and KaisyaDef
        // take what is actually stored.
        const TSimeSikyuRow row = funcSimeSikyuRowRead(sime);
        const TDateTime set3 = funcLastYearSimebi(company);
        leaversPass(company, row, set3, set3 != lastYearSimebiAtOpen, caption, progress);
        tx.commit();
        // Only after the commit: a failed save leaves the company record in memory matching the
        // unchanged tables.
        procSimeSikyuGlobalSet(row, KaisyaDef);
        return true;
    } catch (const ReportedError&) {
        return false;
    } catch (const db::DbError& e) {
        procDBEngineError(e, caption, QStringLiteral("DbUpdate"));
        return false;
    }
}

}  // namespace wd::masters
