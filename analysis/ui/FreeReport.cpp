/*
 * Builds the shared table form and fills its labels while it prints. procFreeReportMake makes one
 * source row per line, keeps the label pointers in freeState and hangs two callbacks on MyReport:
 * startPage writes the captions of the current line's set, lineBeforePrint writes the line itself.
 * The callbacks receive no context of their own and reach the data through freeState, so it must
 * exist, with heads and lines still alive, while the report prints. funcFreePeriodText stands
 * apart and words the period for the page header.
 */
#include "analysis/ui/FreeReport.h"

#include "foundation/core/SysRecords.h"
#include "foundation/core/uGengo.h"
#include "foundation/core/uGlobal.h"
#include "foundation/printing/ListPrint.h"

#include <memory>

namespace wd::analysis {

namespace {

using listprint::label;

// Heads and lines are borrowed from the caller. employee, totalCaption and total stay null where
// the layout leaves them out, so the callbacks test them before writing.
struct FreeState {
    const QList<TFreeHead>* heads = nullptr;
    const QList<TFreeLine>* lines = nullptr;
    report::ListDataSource source{{QStringLiteral("Line"), QStringLiteral("Set")}};
    std::vector<TQRLabel*> upper, lower, values;
    TQRLabel* employee = nullptr;
    TQRLabel* totalCaption = nullptr;
    TQRLabel* name = nullptr;
    TQRLabel* total = nullptr;
    TQRShape* background = nullptr;
    QColor shade;
    double nameLeft = 1, totalNameLeft = 6;
};
std::unique_ptr<FreeState> freeState;

// A source row carries only the line's index and set; the index leads back to the full TFreeLine.
const TFreeLine& currentLine()
{
    return freeState->lines->at(freeState->source.fieldValue(QStringLiteral("Line")).toInt());
}

void startPage()
{
    procPageNoPrint();
    FreeState& s = *freeState;
    // Without a current row there is no set to look up, so the captions are left alone.
    if (s.source.position() < 0)
        return;
    const TFreeHead& h = s.heads->at(currentLine().set);
    if (s.employee)
        s.employee->text = h.employee;
    // value() gives an empty text past the end of the list: with 12 columns and 5 captions,
    // columns 5 to 11 are blanked instead of keeping the previous set's captions.
    for (std::size_t k = 0; k < s.upper.size(); ++k) {
        s.upper[k]->text = h.upper.value(int(k));
        if (k < s.lower.size())
            s.lower[k]->text = h.lower.value(int(k));
    }
    if (s.totalCaption)
        s.totalCaption->text = h.totalCaption;
}

void lineBeforePrint(TQRBand&, bool&)
{
    FreeState& s = *freeState;
    const TFreeLine& l = currentLine();
    // The same shape and labels serve row after row, so colour and indent are set both ways;
    // otherwise a total row's look would carry over to the next row.
    s.background->brush.color = l.total ? s.shade : Qt::white;
    s.name->text = l.name;
    s.name->left = l.total ? s.totalNameLeft : s.nameLeft;
    for (std::size_t k = 0; k < s.values.size(); ++k)
        s.values[k]->text = l.values.value(int(k));
    if (s.total)
        s.total->text = l.total2;
}

}  // namespace

void procFreeReportMake(const TFreeLayout& f, const QList<TFreeHead>& heads, const QList<TFreeLine>& lines,
                        const QColor& shade)
{
    freeState = std::make_unique<FreeState>();
    FreeState& s = *freeState;
    s.heads = &heads;
    s.lines = &lines;
    s.shade = shade;
    s.nameLeft = f.nameLeft;
    s.totalNameLeft = f.totalNameLeft;
    // The lines of a set must stand together, because the group breaks where "Set" changes: sets
    // 0, 0, 1 give two page runs, but 0, 1, 0 would give three.
    for (int i = 0; i < lines.size(); ++i)
        s.source.appendRow({i, lines[i].set});

    MyReport = funcReportCreate(QStringLiteral("ＭＳ 明朝"), 10, kPaperA4, f.top, f.bottom, f.left, f.right,
                                f.orientation, false, true, true, true, false, false);
    MyReport->dataSource = &s.source;
    TQRBand* h = MyReport->pageHeader();
    h->height = 20;
    if (f.titleLeft < 0) {
        TQRPrintable* e = nullptr;
        procQRLabel(h, e, f.title, 0, 2, f.width, false, 2, 16, fsBold);
    } else {
        label(h, f.title, f.titleLeft, 2, 0, 16, fsBold);
    }
    if (f.kindLeft >= 0)
        label(h, f.kind, f.kindLeft, 3.5, 0, 12);
    label(h, recordText(KaisyaDef.KaisyaMei), 0, f.companyTop, 0, 9);
    if (f.employeeLine)
        s.employee = label(h, QString(), 0, 15, 0, 9);
    if (f.pageLeft >= 0)
        procQRLabel(h, MyPageLabel, QStringLiteral("Page:"), f.pageLeft, 5, 0, true, 0, 9, 0);
    label(h, QStringLiteral("単位：円"), f.unitLeft, 15, 0, 9);
    label(h, f.period, f.periodLeft, 10, 0, 9);
    if (!f.makeDay.isEmpty())
        label(h, f.makeDay, f.width, 10, 1, 9);

    TQRBand* ch = MyReport->columnHeader();
    ch->height = 10;
    TQRPrintable* e = nullptr;
    procQRRect(ch, e, shade, 0, 0, f.width, 10, 0, 0, 5);
    for (int k = 0; k < f.columns; ++k) {
        s.upper.push_back(label(ch, QString(), f.captionX(k), f.upperTop, 2, 8));
        if (f.lowerTop >= 0)
            s.lower.push_back(label(ch, QString(), f.captionX(k), f.lowerTop, 2, 8));
    }
    if (f.totalCaptionX >= 0)
        s.totalCaption = label(ch, QString(), f.totalCaptionX, f.upperTop, 2, 8);

    TQRBand* d = MyReport->detail();
    d->height = f.rowHeight;
    procQRRect(d, e, Qt::white, 0, -0.1, f.width, f.rowHeight, 0, 0, 5);
    s.background = static_cast<TQRShape*>(e);
    s.name = label(d, QString(), f.nameLeft, 1, 0, 8);
    for (int k = 0; k < f.columns; ++k)
        s.values.push_back(label(d, QString(), f.valueX(k), 1, 1, 8));
    if (f.totalValueX >= 0)
        s.total = label(d, QString(), f.totalValueX, 1, 1, 8);
    d->beforePrint = lineBeforePrint;
    procAnPageGrid(f.grid);

    // Every set (an employee, a column set) starts a page of its own.
    TQRGroup* g = funcGroupAdd(MyReport, QStringLiteral("Set"));
    // The header takes no height; the group is there for its page break.
    g->header.height = 0;
    g->header.forceNewPage = true;
    MyReport->startPage = startPage;
    MyReport->beforePrint = [] { procPageNoClear(); };
}

QString funcFreePeriodText(const QString& caption, int y1, int m1, int y2, int m2)
{
    if (KaisyaDef.GengoKubun != 0)
        return QStringLiteral("%1年 %2月 ～ %3年 %4月").arg(y1, 4).arg(m1).arg(y2, 4).arg(m2);
    // The two ends can differ in era even within one month: for January 1989, the 1st lies in
    // Showa and the 31st in Heisei.
    return funcGenDtToGengo(caption, 1, encodeDate(y1, m1, 1)) + QStringLiteral("年 %1月").arg(m1)
           + QStringLiteral(" ～ ") + funcGenDtToGengo(caption, 1, encodeDate(y2, m2, funcLastDay(y2, m2)))
           + QStringLiteral("年 %1月").arg(m2);
}

}  // namespace wd::analysis
