#include "masters/MasterSteps.h"

#include "attendance/uCalender.h"
#include "engine/PayslipBatch.h"
#include "foundation/core/uGfunc.h"
#include "masters/SimeSikyuCheck.h"
#include "platform/db/Table.h"

namespace wd::masters {

namespace {

// A calendar that cannot be generated again is told as it is; the save
// then rolls back.
template <typename Step>
void attendanceStep(Step step)
{
    try {
        step();
    } catch (const attendance::TCalMakeError& e) {
        funcMsgDlg(e.message(), MsgKind::Error);
        throw ReportedError{};
    }
}

// A company folder kept without attendance has no control row to keep in
// step.
bool keepsAttendance(const db::Table& t)
{
    return t.database().tableExists(QStringLiteral("tSGCont.db"));
}

}  // namespace

void procAttendanceCompanyCarry(db::Table& kaisya)
{
    if (!keepsAttendance(kaisya))
        return;
    attendanceStep([&] {
        db::Table sime(kaisya.database(), QStringLiteral("mSimeSikyu.DB"));
        sime.first();
        attendance::procSGContYearSet(kaisya, sime);
    });
}

void procAttendanceCalendarCarry(db::Table& sime, int)
{
    if (!keepsAttendance(sime))
        return;
    attendanceStep([&] { attendance::procSGContSimeSet(sime); });
}

CompanyCarryFn CompanyCarry = procAttendanceCompanyCarry;
CalendarCarryFn CalendarCarry = procAttendanceCalendarCarry;
PayslipSyncFn PayslipSync = [](db::Table& syain, int syainKey) {
    return funcMeisaiDataSync(syain, syainKey, QString::fromUtf8(kSimeSikyuCaption));
};

}  // namespace wd::masters
