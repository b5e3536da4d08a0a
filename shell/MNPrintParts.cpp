#include "shell/MNPrintParts.h"

#include "foundation/core/SysRecords.h"
#include "foundation/core/uGengo.h"
#include "foundation/core/uGfunc.h"
#include "foundation/core/uGlobal.h"
#include "foundation/forms/mDftForm.h"
#include "foundation/printing/mDftPrForm.h"
#include "platform/db/Database.h"

namespace wd::mnprint {

TQRLabel* text(TQRBand* band, const QString& caption, double left, double top, double size, int alignment)
{
    TQRLabel* l = nullptr;
    procQRLabel(band, l, caption, left, top, 0, true, alignment, size, 0);
    return l;
}

void bar(TQRBand* band, double left, double top, double width)
{
    procQRLine(band, MyPrintable, ThinPenWidth, left, top, width, 0, 0, ThickBarWidth, 0, 3, 2);
}

void vbar(TQRBand* band, double left, double top, double height)
{
    procQRLine(band, MyPrintable, ThinPenWidth, left, top, 0, height, 0, ThickBarWidth, 0, 2, 2);
}

void hline(TQRBand* band, double left, double top, double width)
{
    procQRLine(band, MyPrintable, ThinPenWidth, left, top, width, 0, 0, 0, 0, 3, 1);
}

void vline(TQRBand* band, double left, double top, double height)
{
    procQRLine(band, MyPrintable, ThinPenWidth, left, top, 0, height, 0, 0, 0, 2, 1);
}

QString dateText(TDateTime date, const QString& caption)
{
    int y = 0, m = 0, d = 0;
    decodeDate(date, y, m, d);
    if (KaisyaDef.GengoKubun != 0)
        return QString::asprintf("%4d 年 %2d 月 %2d 日", y, m, d);
    return funcGenDtToGengo(caption, 1, date) + QString::asprintf(" 年 %2d 月 %2d 日", m, d);
}

void pageHeader(const QString& title, double width, bool printDate, TDateTime makeDay)
{
    TQRBand* h = MyReport->pageHeader();
    h->height = 20;
    procQRLabel(h, MyPrintable, title, 0, 2, width, false, 2, 16, fsBold);
    text(h, recordText(KaisyaDef.KaisyaMei), 0, 15, 10);
    procQRLabel(h, MyPageLabel, QStringLiteral("Page:"), width - 18, 10, 0, true, 0, 10, 0);
    procPageNoHook(MyReport);
    if (printDate && makeDay > 0)
        text(h, dateText(makeDay, title), width, 15, 10, 1);
}

void output(int modalResult, const std::function<bool()>& build, const QString& caption, const QString& routine)
{
    struct Free {
        ~Free()
        {
            procFreeReport(MyReport);
            procFreeReportForm();
        }
    } free;
    try {
        if (!build())
            return;
        procPrnSettingSet();
        if (modalResult == mrOk)
            funcReportPrint(MyReport);
        else
            procReportPreview(MyReport);
    } catch (const db::DbError& e) {
        procDBEngineError(e, caption, routine);
    }
}

}  // namespace wd::mnprint
