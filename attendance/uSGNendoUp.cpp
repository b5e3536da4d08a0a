/*
 * Moves the attendance data on to the next year: after a question and a backup, one transaction
 * rewrites the control row, the equinox days and the calendars and deletes the data before the
 * previous year. The control row comes first because the later steps work from the period state
 * read back from it. The date and bound calculations are separate functions that change no data.
 * The start-up check repeats the update through a registered dialog until attendance has caught up
 * with payroll.
 */
#include "attendance/uSGNendoUp.h"

#include "attendance/dmSG.h"
#include "attendance/uCalender.h"
#include "attendance/uSGRec.h"
#include "attendance/uSGfunc.h"
#include "foundation/core/uGengo.h"
#include "foundation/core/uGfunc.h"
#include "foundation/core/uGlobal.h"
#include "platform/core/safefile.h"
#include "platform/db/Query.h"
#include "platform/db/Table.h"
#include "schema/InitSGTable.h"

#include <QDir>

namespace wd::attendance {

namespace {

const QString kCaption = QStringLiteral("就業データの翌年度更新");

// Created on first use and empty until procSetNendoUpDialog fills it; the check below treats an
// empty hook like a dialog left without updating.
TNendoUpDialog& dialogHook()
{
    static TNendoUpDialog d;
    return d;
}

// Days outside 1 to 28 mean the month's last day, so 99 gives 30 in April and 28 or 29 in
// February.
int dayOf(int y, int m, int dd)
{
    return dd >= 1 && dd <= 28 ? dd : daysInMonth(y, m);
}

int yearOf(TDateTime d)
{
    int y = 0, m = 0, dd = 0;
    decodeDate(d, y, m, dd);
    return y;
}

void setEquinox(db::Table& t, const QString& name, int day)
{
    if (!t.locate(QStringLiteral("KyuujituNM"), {name}))
        return;
    // Rows with another SelectKbn keep their day, and a missing name is passed over.
    if (t.field(QStringLiteral("SelectKbn")).asInteger() != 0)
        return;
    t.edit();
    t.field(QStringLiteral("Day")).setAsInteger(day);
    t.post();
}

}  // namespace

// Proposes the same closing day and the pay date one year on. Days above 28 become 99, so a pay
// day of 31 stays the month's end in shorter months.
TNendoUpInput funcNendoUpDefaults()
{
    const TSGPeriod& p = SGPeriod;
    TNendoUpInput in;
    in.simebiDD = p.SGSimebiDD >= 1 && p.SGSimebiDD <= 28 ? p.SGSimebiDD : 99;
    int y = 0, m = 0, d = 0;
    decodeDate(p.SGFirstSikyuu, y, m, d);
    in.sikyuYear = y + 1;
    in.sikyuMonth = m;
    in.sikyuDD = d <= 28 ? d : 99;
    return in;
}

TNendoUpDates funcNendoUpDates(const TNendoUpInput& in)
{
    TNendoUpDates out;
    out.simebiDD = in.simebiDD;
    // A closing day before the pay day lies in the same month, as with 20 and 25. Otherwise, equal
    // days included, the closing belongs to the month before.
    out.relation = in.simebiDD < in.sikyuDD ? 1 : 0;
    out.firstSikyuu = encodeDate(in.sikyuYear, in.sikyuMonth, dayOf(in.sikyuYear, in.sikyuMonth, in.sikyuDD));
    const int shift = out.relation == 0 ? -1 : out.relation == 2 ? 1 : 0;
    // Counting months from 0 lets the shift cross the year: January less one month gives December
    // of the year before.
    int months = in.sikyuYear * 12 + in.sikyuMonth - 1 + shift;
    const int y = months / 12, m = months % 12 + 1;
    out.firstSimebi = encodeDate(y, m, dayOf(y, m, in.simebiDD));
    return out;
}

std::vector<TNendoUpYear> funcNendoUpYears(TDateTime firstSikyuu, int simebiKbn, const QString& caption)
{
    int fy = 0, m = 0, d = 0;
    decodeDate(firstSikyuu, fy, m, d);
    // Offers two successive years, starting with the pay year, or with the year after it when
    // simebiKbn is 0.
    const int first = simebiKbn == 0 ? fy + 1 : fy;
    std::vector<TNendoUpYear> out;
    for (int y : {first, first + 1}) {
        // The era of the date a whole number of years on.
        const TDateTime moved = encodeDate(y, m, std::min(d, daysInMonth(y, m)));
        // An era can change within a year, so its name is taken at the moved date; the day is cut
        // to the month's length, 29 February becoming the 28th in a common year.
        out.push_back({y, funcGenDtToGengo(caption, 0, moved)});
    }
    return out;
}

QString funcNendoUpYearLabel(int year, const QString& caption)
{
    // 31 December decides, so a year in which the era changes carries the new era.
    return funcGenDtToGengo(caption, 0, encodeDate(year, 12, 31)) + QStringLiteral(" 年");
}

TNendoUpBounds funcNendoUpBounds(int newYear, TDateTime firstSimebi, int simebiDD)
{
    // For new year 2025 the month key is 202401, the first month kept. The day bound is the
    // closing 13 months before the new first closing, the last day before that same month.
    return {(newYear - 1) * 100 + 1, funcDateToYMD(funcSGClosingDate(firstSimebi, -13, simebiDD))};
}

// The copy is made in a staging folder. An exception also ends as false, so the caller can stop
// before changing data.
bool funcSGBackup(const QString& dataFolder)
{
    const QString target = QDir(dataFolder).filePath(QStringLiteral("BackupSG"));
    try {
        return safefile::replaceFolder(target, [&](const QString& staging) { return funcDataFolderCopy(dataFolder, staging); });
    } catch (const std::exception&) {
        return false;
    }
}

// Refused, Cancelled and BackupFailed return before the transaction begins, so the database is
// then unchanged. sgModule's tables have to be open and SGPeriod set. An empty progress function
// is allowed.
TNendoUpResult funcSGNendoUpRun(const db::Database& company, const TNendoUpInput& in, const QString& caption,
                                const std::function<void(const QString&)>& progress)
{
    auto step = [&](const char* text) {
        if (progress)
            progress(QString::fromUtf8(text));
    };
    const int oldYear = SGPeriod.SGYear;
    // Attendance may run at most one year ahead of payroll: with payroll at 2024, going from 2024
    // to 2025 is allowed and from 2025 to 2026 refused.
    if (oldYear + 1 - KaisyaDef.SyoriNen >= 2) {
        funcMsgDlg(QStringLiteral("給与処理年との差が２年以上になるため処理を中断します。"), MsgKind::Warning);
        return TNendoUpResult::Refused;
    }
    const QString ask = in.sikyuYear == oldYear + 1
                            ? QStringLiteral("翌年度更新を行います。,よろしいですか？")
                            : QStringLiteral("翌年度処理年と翌年度最初の支給年に違いがあります。,翌年度更新を行ってもよろしいですか？");
    if (!funcMsgDlg(ask, MsgKind::Confirmation))
        return TNendoUpResult::Cancelled;
    if (!funcSGBackup(company.folder())) {
        funcMsgDlg(QStringLiteral("データバックアップ処理に失敗しました。,翌年度更新処理を中断します。"), MsgKind::Warning);
        return TNendoUpResult::BackupFailed;
    }
    TdmSG& m = sgModule();
    bool ok = false;
    try {
        // Leaving the block by an exception before commit undoes the steps together, so no
        // half-updated year remains.
        db::Transaction tx(company);
        step("翌年度更新処理の準備中です。しばらくお待ちください。");
        const TNendoUpDates dates = funcNendoUpDates(in);

        step("コントロールテーブルの更新中です。しばらくお待ちください。");
        db::Table& cont = m.tblCont;
        cont.first();
        cont.edit();
        cont.field(QStringLiteral("SyoriYY")).setAsInteger(oldYear + 1);
        cont.field(QStringLiteral("SimebiDD")).setAsInteger(dates.simebiDD);
        cont.field(QStringLiteral("FirstSimebi")).setAsDateTime(dates.firstSimebi);
        cont.field(QStringLiteral("FirstSikyuu")).setAsDateTime(dates.firstSikyuu);
        cont.field(QStringLiteral("SimebiKbn")).setAsInteger(dates.relation);
        cont.post();
        // Puts the posted control row into SGPeriod; from here SGYear is the new year, which is
        // why oldYear was taken beforehand.
        procSyoriMMSet(1);
        const int year = SGPeriod.SGYear;

        step("会社休日テーブルの更新中です。しばらくお待ちください。");
        // Has to come before the calendars, because generation reads the holiday table again for
        // each of them.
        setEquinox(m.tblKyujitu, QStringLiteral("春分の日"), schema::funcSyunbunDay(year));
        setEquinox(m.tblKyujitu, QStringLiteral("秋分の日"), schema::funcSyuubunDay(year));

        step("カレンダーテーブルの更新中です。しばらくお待ちください。");
        m.tblCalender.first();
        procCalDayAllMake(0);

        step("前々年の打刻データの削除中です。しばらくお待ちください。");
        const TNendoUpBounds b = funcNendoUpBounds(year, dates.firstSimebi, dates.simebiDD);
        // Tables held by month delete below the first month kept, those held by day up to and
        // including the last day before it.
        const std::pair<const char*, int> deletes[] = {
            {"DELETE FROM tCalDay WHERE Getudo < :B", b.monthKey},  {"DELETE FROM tTCHead WHERE Hizuke < :B", b.monthKey},
            {"DELETE FROM tTCValMM WHERE Hizuke < :B", b.monthKey}, {"DELETE FROM tTCStamp WHERE Hizuke <= :B", b.lastDay},
            {"DELETE FROM tTCValDD WHERE Hizuke <= :B", b.lastDay},
        };
        for (const auto& [sql, bound] : deletes) {
            db::Query q(company, QLatin1String(sql));
            q.bind(QStringLiteral("B"), bound);
            q.execSQL();
        }
        step("翌年度更新処理が終了しました。");
        tx.commit();
        // Set after commit, so a failing commit also counts as a failed update.
        ok = true;
    } catch (const db::DbError& e) {
        procDBEngineError(e, caption, QStringLiteral("btnOkClick"));
    } catch (const TCalMakeError& e) {
        funcMsgDlg(e.message(), MsgKind::Warning);
    }
    if (!ok) {
        // The control row kept the old year: the period follows it again.
        try {
            // An error here is swallowed so that the failure message below still appears.
            procSyoriMMSet(1);
        } catch (const db::DbError&) {
        }
        funcMsgDlg(QStringLiteral("翌年度更新は失敗しました。"), MsgKind::Warning);
        return TNendoUpResult::Failed;
    }
    funcMsgDlg(QStringLiteral("翌年度更新が完了しました。"), MsgKind::Information);
    return TNendoUpResult::Done;
}

void procSetNendoUpDialog(TNendoUpDialog dialog)
{
    dialogHook() = std::move(dialog);
}

// Each round moves one year, so an attendance year two behind payroll asks twice. False tells the
// caller not to open the window.
bool funcSyoriYYCheck()
{
    try {
        TSGTablesOpen open;
        while (SGPeriod.SGYear < KaisyaDef.SyoriNen) {
            funcMsgDlg(QStringLiteral("就業処理年が給与処理年と比べて小さいです。,就業年度更新を実行します。"), MsgKind::Error);
            // A dialog left without the update would ask for ever: the
            // window does not open instead.
            if (!dialogHook() || !dialogHook()())
                return false;
            // Reads the year again, since the loop condition looks at SGPeriod.
            procSyoriMMSet(1);
        }
    } catch (const db::DbError& e) {
        procDBEngineError(e, kCaption, QStringLiteral("funcSyoriYYCheck"));
        return false;
    }
    return true;
}

}  // namespace wd::attendance
