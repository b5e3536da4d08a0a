#include "payreports/ui/uJyuminzeiTodoke.h"
#include "payreports/ui/PrintOutput.h"

#include "engine/uMeisai.h"
#include "foundation/core/uGengo.h"
#include "foundation/core/uGlobal.h"
#include "foundation/printing/ListPrint.h"
#include "foundation/printing/mDftPrForm.h"
#include "foundation/printing/mPrintTown.h"
#include "payreports/ui/uJyuminzeiList.h"
#include "platform/core/NumberMask.h"

#include <memory>

namespace wd::payreports {

namespace {

const QString kCaption = QStringLiteral("住民税給与所得者異動届資料");

using listprint::label;

struct TodokeState {
    const TTodokeList* list = nullptr;
    report::ListDataSource source;
    TQRLabel *town = nullptr, *code = nullptr, *name = nullptr, *kojin = nullptr, *left = nullptr, *a = nullptr,
             *c = nullptr, *u = nullptr, *p = nullptr, *s = nullptr;
};
std::unique_ptr<TodokeState> todoke;

QString amount(Currency v)
{
    return formatMask(v.toDouble(), QStringLiteral("#,##0"));
}

// Each label gets a new text for each row, so unlike the list's hook this one need not clear them
// first. A row without a leaving date gets an empty text from funcJyuminDateText.
void rowBeforePrint(TQRBand&, bool&)
{
    TodokeState& t = *todoke;
    const TTodokeRow& r = t.list->rows[t.source.position()];
    t.town->text = r.SichousonMei;
    t.code->text = r.SyainCD;
    t.name->text = r.SyainNM;
    t.kojin->text = r.KojinNo;
    t.left->text = funcJyuminDateText(r.TaisyokuDay, kCaption);
    t.a->text = amount(r.figures.A);
    t.c->text = amount(r.figures.C);
    t.u->text = amount(r.figures.U);
    t.p->text = amount(r.figures.P);
    t.s->text = amount(r.figures.S);
}

}  // namespace

void procJyuminzeiTodokeReportMake(const TTodokeList& list, const QString& monthText, bool printDate,
                                   TDateTime makeDay, const QColor& shade)
{
    todoke = std::make_unique<TodokeState>();
    TodokeState& t = *todoke;
    t.list = &list;
    // One empty source row per leaver: they make the band repeat, and the position picks the row
    // in list.rows.
    for (qsizetype i = 0; i < list.rows.size(); ++i)
        t.source.appendRow({});
    TJyuminFrame f;
    f.title = kCaption;
    f.month = monthText;
    f.payDate = funcJyuminDateText(list.payDate, kCaption);
    f.printDate = printDate;
    f.makeDay = makeDay;
    // Offsets from the frame's left edge; the headings and labels below are set to these columns,
    // so they have to change together.
    f.columnRules = {60, 80, 120, 140, 170, 200, 230};
    TQRBand* d = funcJyuminFrame(f, shade);
    MyReport->dataSource = &t.source;
    TQRBand* c = MyReport->columnHeader();
    // The last two columns carry two headings each, one above the other at 1 and 5 mm; single ones
    // sit at 3.
    const struct {
        const char16_t* text;
        double x, top;
    } heads[] = {{u"納付先", 30, 3},     {u"社員コード", 70, 3}, {u"氏名", 100, 3},       {u"個人番号", 130, 3},
                 {u"退職年月日", 155, 3}, {u"年税額", 185, 3},    {u"徴収済税額", 215, 1}, {u"未徴収税額", 215, 5},
                 {u"給与支給額", 246, 1}, {u"社会保険料", 246, 5}};
    for (const auto& hd : heads)
        label(c, QString::fromUtf16(hd.text), hd.x, hd.top, 2, 10);
    t.town = label(d, QString(), 2, 3.5, 0, 10);
    t.code = label(d, QString(), 61, 3.5, 0, 10);
    t.name = label(d, QString(), 81, 3.5, 0, 10);
    t.kojin = label(d, QString(), 121, 3.5, 0, 10);
    t.left = label(d, QString(), 141, 3.5, 0, 10);
    t.a = label(d, QString(), 199, 3.5, 1, 10);
    // Two figures share a column in the 10.6 mm row, at 1 and 5.6 mm; the x is the right edge, 1
    // mm short of the rule at 230 or of the frame's end at 262.
    t.c = label(d, QString(), 229, 1, 1, 10);
    t.u = label(d, QString(), 229, 5.6, 1, 10);
    t.p = label(d, QString(), 261, 1, 1, 10);
    t.s = label(d, QString(), 261, 5.6, 1, 10);
    d->beforePrint = rowBeforePrint;
}

void procPRJyuminzeiTodoke()
{
    procJyuminzeiRun(
        kCaption, QStringLiteral("procPRJyuminzeiTodoke"),
        [](TmdlPrintTown& d) {
            d.gboxMonth->show();
            d.kcmbCheckMonth->show();
        },
        [](TmdlPrintTown& d, const QList<int>& towns, int result) {
            // With nothing selected the index is -1 and month becomes 0, which gets the same
            // message as a month without leavers; the first entry gives 1.
            const int month = d.kcmbCheckMonth->currentIndex() + 1;
            CurShikyuKai = month;
            const QString none = QStringLiteral("指定月の異動者は存在しませんでした。");
            if (month < 1) {
                funcMsgDlg(none, MsgKind::Information);
                return;
            }
            const TTodokeList list = funcJyuminzeiTodokeMake(towns, month, kCaption);
            if (list.rows.isEmpty()) {
                funcMsgDlg(none, MsgKind::Information);
                return;
            }
            const QColor shade = funcColourChoice(d);
            procJyuminzeiTodokeReportMake(list, d.kcmbCheckMonth->currentText(), d.ChkbDate->isChecked(), MakeDay,
                                          shade);
            procReportOut(result);
            todoke.reset();
        });
}

}  // namespace wd::payreports
