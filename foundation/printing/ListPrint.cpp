#include "foundation/printing/ListPrint.h"

#include "foundation/core/SysRecords.h"
#include "foundation/core/uGfunc.h"
#include "foundation/core/uGlobal.h"
#include "foundation/forms/mDftForm.h"
#include "foundation/printing/mDftPrForm.h"
#include "platform/db/Database.h"

namespace wd::listprint {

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

TQRLabel* label(TQRBand* band, const QString& text, double left, double top, int alignment, double size, int style)
{
    TQRLabel* l = nullptr;
    procQRLabel(band, l, text, left, top, 0, true, alignment, size, style);
    return l;
}

void pageHeader(const QString& title, double width, const QString& dateText, bool pageNumber, double companyTop)
{
    TQRBand* h = MyReport->pageHeader();
    h->height = 20;
    procQRLabel(h, MyPrintable, title, 0, 2, width, false, 2, 16, fsBold);
    const QString company = recordText(KaisyaDef.KaisyaMei);
    if (!company.isEmpty())
        procQRLabel(h, MyPrintable, company, 0, companyTop, 0, true, 0, 10, 0);
    if (pageNumber) {
        procQRLabel(h, MyPageLabel, QStringLiteral("Page:"), width - 18, 10, 0, true, 0, 10, 0);
        procPageNoHook(MyReport);
    }
    if (!dateText.isEmpty())
        procQRLabel(h, MyPrintable, dateText, width, 15, 0, true, 1, 10, 0);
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

}  // namespace wd::listprint
