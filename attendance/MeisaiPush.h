// The month's attendance into the salary payslips of the open salary
// month: each attendance slot of an employee's payslip takes the shown
// monthly value of its item (tTCValMM.Value_Disp), and the paid leave the
// month records is debited from the paid-leave register after what the
// payslip held before is given back, so a transfer run twice leaves the
// register as after the first. The employees of the list live in the work
// table tListA of the process's own work folder while it is shown.
//
// Every routine here works on the attendance tables opened by the data
// module (dmSG.h).
#pragma once

#include "attendance/TimeCardCommands.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <vector>

namespace wd::attendance {

// The paid-leave days item; the paid-leave hours item is SGKLink.YukyuTime.
constexpr int kYukyuDaysItem = 4;

extern const char kListATable[];  // "tListA.db"

// The salary month open for the transfer: KyuyoSyoriMM when it is 1 to
// 12 and not finalised in tKakutei, else 0. An open month becomes the
// attendance period (that month of the attendance year). Raises.
int funcMeisaiPushMonth();

// Whether the company approves attendance (SyouninUse 1 or 2).
bool funcSyouninUsed();

// The approval state of the employee's current month: 1 approved, -1 not,
// 0 no header (or a header without calendar); 1 for everyone when the
// company does not approve. Raises.
int funcSyouninKbn(int syain);

// One row of tListA.
struct TListARow {
    int SearchKey = 0;  // 1, 2, ... in list order
    int SyainKey = 0;
    QString SyainCD;
    QString SyainNM;
    int SyouninKbn = 0;
    bool PushFlg = false;
};

// Makes the work table anew (an existing one is replaced).
void procMakeTblListA(const QString& tableName = QString::fromUtf8(kListATable));
// The employees of the period (the attendance list of the shared
// department, by code) with their approval state, written into tListA
// (made anew); PushFlg false.
std::vector<TListARow> funcListAMake();
// The line of the dialog's list: the mark ("  済 ", "  未 ", "  － "), the
// code, a blank, the name, 37 blanks, "*" and the employee key.
QString funcListALine(const TListARow& row, bool approvalUsed);
// The ticks of the lines into PushFlg, in list order.
void procListAPushSet(const std::vector<bool>& ticks);
// The rows of tListA in order.
std::vector<TListARow> funcListARead();
// Removes every work table and file of the work folder whose name begins
// with "t".
void procListADelete();

// Why an employee cannot be transferred.
enum class TDesignCheck { Ok, NoEmployee, NoSetting, NoCalendar, OtherLayout };
TDesignCheck funcDesignCheckOf(int syain);
// True when the employee, his attendance setting and its calendar exist
// and his salary payslip layout is the calendar's.
bool funcDesignCheck(int syain);

// Transfers one employee into his payslip of the period's month, inside
// the caller's transaction (raises db::DbError). An employee skipped (the
// design check, or no payslip of the month) or refused (paid leave beyond
// the balance, or negative) keeps his payslip and register as they were
// and gets one line in refusals.
void procMeisaiPushSyain(int syain, QStringList& refusals);

// A line of the transfer's warning: an employee's hours his payslip does
// not pay, or pays twice, with what to look at to put it right.
struct TUnpaidHours {
    QString line;    // "[code ： name]：…"
    QString advice;  // "…を確認して下さい。"
};
// The warning the transfer shows for its lines, for funcMsgDlg (lines
// separated by ","): a heading, then for each advice in the order it first
// came the advice ("※…") and its lines. Empty without lines.
QString funcUnpaidHoursMessage(const std::vector<TUnpaidHours>& warnings);

// The transfer of the employees in one transaction; refusals collects the
// lines. The payslips that took new attendance are calculated and written
// by the engine in the same transaction. A database error is reported
// (caption, routine), a failed calculation by the engine, and either
// rolls every employee back: false. progress steps once per employee.
// warnings receives the lines of each transferred employee whose month
// carries hours he is not paid for: paid by the hour with no payment of
// his layout priced from his working hours, or at a rate of 0 (with the
// premium hours priced on it); overtime, late-night or holiday hours that
// no payment of his layout prices, and the other hours of the days that a
// payment priced from his days leaves out by their reason (休出 on a
// working day) when no payment priced from his working hours pays them;
// and of one whose premium hours are paid twice, by their allowances and by
// a payment priced from all his working hours that does not take them out,
// or by a payment priced from his days that pays a holiday worked as a day;
// and of one whose hours worked on a day the rows of its pattern do not
// count once (funcUncountedDays).
bool funcMeisaiPushRun(const QList<int>& employees, QStringList& refusals, const QString& caption,
                       const QString& routine, const TCmdProgress& progress = {}, std::vector<TUnpaidHours>* warnings = nullptr);

// The salary wizard's step without its window: the month check ("給与処
// 理設定で給与処理が開始されていません。"), the list, a month not approved
// ("社員の就業承認作業が未完了です。"), then every approved employee (state
// 1) transferred and calculated in one transaction; employees without a
// month header are listed in refusals with their reason. False when refused or rolled back.
// Opens and closes the attendance tables.
bool funcMeisaiPushStep(QStringList& refusals, const TCmdProgress& progress = {}, std::vector<TUnpaidHours>* warnings = nullptr);

}  // namespace wd::attendance
