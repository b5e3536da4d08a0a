/*
 * Prints payslips on blank, pre-printed or continuous paper. funcPRMeisaisyo runs the dialog and
 * packs the answers into a TMeisaisyoChoice; funcMeisaisyoPrint loads the payslips into a
 * TMyEvent, and procMeisaiLayout picks one of four layouts to build MyReport. A layout writes the
 * fixed texts itself and leaves empty labels in event.labels; for each record the band hook asks
 * event.data for the texts and puts them into those labels. The report points into the TMyEvent,
 * so the event has to outlive it.
 */
#include "payreports/ui/uMeisaisyo.h"

#include "engine/uMeisai.h"
#include "foundation/core/uGfunc.h"
#include "foundation/core/uGlobal.h"
#include "foundation/printing/ListPrint.h"
#include "foundation/printing/mDftPrForm.h"
#include "foundation/printing/mPrintGetudoDlg.h"
#include "platform/db/DbError.h"

#include <QApplication>

#include <memory>
#include <span>

namespace wd::payreports {

namespace {

const QColor kGrey(211, 211, 211);

using listprint::label;

constexpr int kLeft = 0, kRight = 1, kCentre = 2;

// Where the name and value labels of a block's slots go: slot n sits in
// column n % perRow and row n / perRow.
struct SlotGrid {
    // Positions are in mm. The initialisers below follow this order: slots a row, name x, value x,
    // column pitch, name y, value y, row pitch.
    int perRow;
    double nameX, valueX, pitchX;
    double nameY, valueY, pitchY;
};

void slotLabels(TQRBand* band, std::span<TQRLabel*> names, std::span<TQRLabel*> values, const SlotGrid& g,
                double dy, double size)
{
    // With seven slots a row, slot 9 falls in column 2 of row 1; pitches of 24 and 8.4 then put a
    // name at 13.5 + 48 = 61.5 across and 38.6 + 8.4 = 47 down, plus dy. The loop counts names, so
    // values must hold at least as many.
    for (std::size_t n = 0; n < names.size(); ++n) {
        const int c = int(n) % g.perRow, r = int(n) / g.perRow;
        names[n] = label(band, QString(), g.nameX + g.pitchX * c, g.nameY + g.pitchY * r + dy, kCentre, size);
        values[n] = label(band, QString(), g.valueX + g.pitchX * c, g.valueY + g.pitchY * r + dy, kRight, size);
    }
}

// The slots of the blank layouts and of the pre-printed A4 form.
void blankSlots(TQRBand* band, TMeisaiLabels& l, double dy)
{
    // Each slot takes two lines of 4.2 mm, the name above its value, hence the row pitch of 8.4.
    // These positions have to agree with the lines blankBody draws and with the pre-printed form.
    slotLabels(band, l.lblKintaiMei, l.lblKintaiJikan, {10, 10.4, 16, 16.8, 19.8, 24, 8.4}, dy, 9);
    slotLabels(band, l.lblSikyuMei, l.lblSikyuKin, {7, 13.5, 22.5, 24, 38.6, 42.8, 8.4}, dy, 9);
    slotLabels(band, l.lblKoujoMei, l.lblKoujoKin, {7, 13.5, 22.5, 24, 80.9, 85.1, 8.4}, dy, 9);
    // The totals are a single row, so the row pitch is 0; an eighth slot would land on top of the
    // first.
    slotLabels(band, l.lblGokeiMei, l.lblGokeiKin, {7, 13.5, 22.5, 24, 114.7, 118.9, 0}, dy, 9);
    l.lblMemo = label(band, QString(), 0, 125.6 + dy, kLeft, 9);
    l.lblMemoKojin = label(band, QString(), 0, 128.9 + dy, kLeft, 9);
}

// The grid of a blank payslip, dy lower than the two-up layout draws it.
void blankBody(TQRBand* band, double dy, bool colour, const QColor& shade)
{
    // The twelve shades cover the name lines and leave the value lines unshaded: two for
    // attendance, five for payments, four for deductions and one for the totals.
    TQRPrintable* s = nullptr;
    // Shades first, so that lines and texts lie on top of them.
    for (double y : {19.0, 27.4, 38.0, 46.4, 54.8, 63.2, 71.6, 80.5, 88.9, 97.3, 105.7, 114.1})
        procQRRect(band, s, colour ? shade : kGrey, 2, y + dy, 168, 4.2, 0, 0, 5);

    // A block's frame: bars across at top and bottom, and down both sides
    // from sideTop (the deduction block's sides start at the payment
    // block's bottom bar).
    const auto bars = [&](double top, double bottom, double sideTop) {
        // The bars are 173 wide from -3, so they end at 170, where the right side bar stands; the
        // 5 mm left of the first column hold the block's captions.
        for (double y : {top, bottom})
            procQRLine(band, s, ThinPenWidth, -3, y + dy, 173, 0, 0, ThickBarWidth, 0, 3, 2);
        for (double x : {-3.0, 170.0})
            procQRLine(band, s, ThinPenWidth, x, sideTop + dy, 0, bottom - sideTop, 0, ThickBarWidth, 0, 2, 2);
    };
    const auto columns = [&](double x0, double pitch, int count, double top, double bottom) {
        for (int c = 0; c < count; ++c)
            procQRLine(band, s, ThickPenWidth, x0 + pitch * c, top + dy, 0, bottom - top, 0, 0, 0, 2, 1);
    };
    const auto rows = [&](std::initializer_list<double> ys) {
        for (double y : ys)
            procQRLine(band, s, ThickPenWidth, 2, y + dy, 168, 0, 0, 0, 0, 3, 1);
    };
    bars(19, 36, 19);
    columns(2, 16.8, 10, 19, 36);
    rows({23.2, 27.4, 31.6});
    bars(38, 80.5, 38);
    columns(2, 24, 8, 38, 80.5);
    rows({42.2, 46.4, 50.6, 54.8, 59, 63.2, 67.4, 71.6, 75.8});
    bars(114.1, 123, 80.5);
    columns(2, 24, 8, 80.5, 123);
    rows({84.7, 88.9, 93.1, 97.3, 101.5, 105.7, 109.9, 118.3});
    bars(125, 133, 125);

    const struct {
        const char16_t* text;
        double y;
    } captions[] = {{u"勤", 22}, {u"怠", 30}, {u"支", 49.5}, {u"給", 66.5},
                    {u"控", 88},  {u"除", 103}, {u"合", 115}, {u"計", 119}};
    for (const auto& c : captions) {
        TQRLabel* l = label(band, QString::fromUtf16(c.text), -2, c.y + dy, kLeft, 9, colour ? fsBold : 0);
        // LineColor is read while the layout is built, so it must be set before procMeisaiLayout
        // is called.
        l->font.color = colour ? LineColor : QColor(Qt::black);
    }
}

// The header of layouts 2 and 3, dy lower.
void twoUpHeader(TQRBand* band, TMeisaiLabels& l, const TPayslipHeader& h, double dy)
{
    label(band, h.title, 85, 6 + dy, kCentre, 12);
    label(band, h.period, 85, 10.7 + dy, kCentre, 10);
    label(band, h.company, 2, 11.5 + dy, kLeft, 10);
    l.lblAtena = label(band, QString(), 2, 14.7 + dy, kLeft, 10);
    label(band, h.payDate, 123, 14.7 + dy, kLeft, 10);
}

TQRBand* createReport(TMyEvent& event, int paper, double top, double bottom, double left, double right,
                      double bandHeight)
{
    MyReport = funcReportCreate(QStringLiteral("ＭＳ 明朝"), 10, paper, top, bottom, left, right, 0, false, false,
                                false, true, false, false);
    MyReport->dataSource = &event.rows;
    MyReport->beforePrint = procPageNoClear;
    TQRBand* band = MyReport->detail();
    band->height = bandHeight;
    // Labels of an earlier report are forgotten; those the new layout does not make stay null, and
    // put passes over them.
    event.labels = TMeisaiLabels();
    return band;
}

TPayslipHeader headerOf(const TMyEvent& event)
{
    return funcPayslipHeader(event.data.state.PrnKind, event.data.state.PrnSikyuKai, meisaisyoCaption());
}

void put(TQRLabel* l, const QString& text)
{
    if (l)
        l->text = text;
}

// Both arrays share N, so a block whose labels and texts differ in number does not compile.
template <std::size_t N>
void put(const std::array<TQRLabel*, N>& labels, const std::array<QString, N>& texts)
{
    for (std::size_t n = 0; n < N; ++n)
        put(labels[n], texts[n]);
}

}  // namespace

// ------------------------------------------------------------ band filling

TMyEvent::TMyEvent(const TPrnState& state) : data(state) {}

void TMyEvent::putTexts(const TPayslipTexts& t)
{
    TMeisaiLabels& l = labels;
    put(l.lblAtena, t.Atena);
    put(l.lblKintaiMei, t.KintaiMei);
    put(l.lblKintaiJikan, t.KintaiJikan);
    put(l.lblSikyuMei, t.SikyuMei);
    put(l.lblSikyuKin, t.SikyuKin);
    put(l.lblKoujoMei, t.KoujoMei);
    put(l.lblKoujoKin, t.KoujoKin);
    put(l.lblGokeiMei, t.GokeiMei);
    put(l.lblGokeiKin, t.GokeiKin);
    put(l.lblMemo, t.Memo);
    put(l.lblMemoKojin, t.MemoKojin);
}

// For layout 1, whose address part also needs the employee's code, name and department lines; the
// texts are fetched once for both parts.
void TMyEvent::procMeisaiBandPrint1()
{
    const TPayslipTexts t = data.funcBandTexts();
    put(labels.lblSyainCD, t.SyainCD);
    put(labels.lblSyainNM, t.SyainNM);
    put(labels.lblBumonNM, t.BumonNM);
    putTexts(t);
}

void TMyEvent::procMeisaiBandPrint()
{
    putTexts(data.funcBandTexts());
}

// ---------------------------------------------------------------- layouts

void procMeisaiLayout1(TMyEvent& event, int kind)
{
    // The band is 296 high, nearly the whole A4 sheet, so each payslip gets a page of its own.
    TQRBand* band = createReport(event, kPaperA4, 0, 0, 20, 15, 296);
    band->beforePrint = [&event](TQRBand&, bool&) { event.procMeisaiBandPrint1(); };
    const TPayslipHeader h = headerOf(event);
    TMeisaiLabels& l = event.labels;
    // The address part, for a window envelope.
    label(band, h.title, 15, 14.5, kCentre, 13);
    label(band, h.period, kind == 0 && h.periodShifted ? 60 : 57, 14.5, kLeft, 10);
    label(band, h.payDate, 45, 18.5, kLeft, 10);
    label(band, h.company, 5, 24.5, kLeft, 10);
    const double bumonY[] = {28.5, 32, 35.5, 39};
    for (int n = 0; n < 4; ++n)
        l.lblBumonNM[std::size_t(n)] = label(band, QString(), 5, bumonY[n], kLeft, 9);
    l.lblSyainCD = label(band, QString(), 8, 43.5, kLeft, 10);
    l.lblSyainNM = label(band, QString(), 31, 43.5, kLeft, 10);
    // The payslip.
    constexpr double dy = 129.5;
    // dy moves the body's first bar from 19 to 148.5, the middle of the 297 mm sheet. The header
    // below is placed by hand, since it does not quite match twoUpHeader moved by dy: the period
    // stands at 140.8, not at 10.7 + 129.5 = 140.2.
    blankBody(band, dy, event.ColorPrint, event.ShadeColour);
    label(band, h.title, 85, 135.5, kCentre, 12);
    label(band, h.period, 85, 140.8, kCentre, 10);
    label(band, h.company, 2, 140.8, kLeft, 10);
    l.lblAtena = label(band, QString(), 2, 144.8, kLeft, 10);
    label(band, h.payDate, 123, 144.8, kLeft, 10);
    blankSlots(band, l, dy);
    // Folding and cutting marks, on the sheet.
    TQRBand* page = funcReportBand(MyReport);
    // The marks at 5 and 203 lie in the side margins (20 and 15 of 210), outside the detail band,
    // so they belong to the page.
    for (double y : {111.0, 204.0})
        for (double x : {5.0, 203.0})
            label(page, QStringLiteral("◆"), x, y, kLeft, 6);
}

void procMeisaiLayout2(TMyEvent& event, int kind, bool cutLine)
{
    // Half of the 297 mm sheet, so two payslips come on a page.
    TQRBand* band = createReport(event, kPaperA4, 0, 0, 20, 15, 148.5);
    band->beforePrint = [&event](TQRBand&, bool&) { event.procMeisaiBandPrint(); };
    blankBody(band, 0, event.ColorPrint, event.ShadeColour);
    twoUpHeader(band, event.labels, headerOf(event), 0);
    blankSlots(band, event.labels, 0);
    for (double x : {-5.25, 170.0})
        label(band, QStringLiteral("◆"), x, 82.2, kLeft, 6);
    if (cutLine) {
        // A dotted line across the middle of the sheet, between the two payslips; it is drawn on
        // the page as it belongs to neither band.
        TQRPrintable* s = nullptr;
        procQRLine(funcReportBand(MyReport), s, ThinPenWidth, 15, 148, 192 - 15, 0, 0, 0, int(report::PenStyle::Dot),
                   3, 1);
    }
    (void)kind;
}

void procMeisaiLayout3(TMyEvent& event, int kind)
{
    // The offsets are in tenths of a millimetre: an XHosei of 15 moves the text 1.5 mm right, with
    // margins of 21.5 and 13.5 and the width unchanged. The vertical offset goes to the labels
    // instead, so both payslips on the sheet move alike.
    const double x = SysDef.XHosei / 10.0, y = SysDef.YHosei / 10.0;
    TQRBand* band = createReport(event, kPaperA4, 0, 0, 20 + x, 15 - x, 148.4);
    band->beforePrint = [&event](TQRBand&, bool&) { event.procMeisaiBandPrint(); };
    twoUpHeader(band, event.labels, headerOf(event), y);
    blankSlots(band, event.labels, y);
    (void)kind;
}

void procMeisaiLayout4(TMyEvent& event, int kind)
{
    // Tenths of a millimetre again, Yobi12 across and Yobi11 down: a Yobi11 of 20 gives margins of
    // 8 at the top and -8 at the bottom.
    const double x = SysDef.Yobi12 / 10.0, y = SysDef.Yobi11 / 10.0;
    // Negative bottom and right margins move the printable area with the
    // offsets instead of shrinking it.
    TQRBand* band = createReport(event, kPaperCustom, y + 6, -(y + 6), x + 28.5, -(x + 28.5), 140.4);
    MyReport->customPaper = QSizeF(265.4, 152.4);
    band->beforePrint = [&event](TQRBand&, bool&) { event.procMeisaiBandPrint(); };
    const TPayslipHeader h = headerOf(event);
    TMeisaiLabels& l = event.labels;
    label(band, h.company, 2, 17.5, kLeft, 10);
    l.lblAtena = label(band, QString(), 2, 21.5, kLeft, 10);
    label(band, h.title, 84, 19, kCentre, kind == 0 ? 13 : 12);
    label(band, h.period, 123, 17.5, kLeft, 10);
    label(band, h.payDate, 123, 21.5, kLeft, 10);
    slotLabels(band, l.lblKintaiMei, l.lblKintaiJikan, {10, 10.15, 14, 20.3, 28.2, 32.7, 9}, 0, 10);
    slotLabels(band, l.lblSikyuMei, l.lblSikyuKin, {7, 14.5, 23.5, 29, 48.3, 52.8, 9}, 0, 10);
    slotLabels(band, l.lblKoujoMei, l.lblKoujoKin, {7, 14.5, 23.5, 29, 93.2, 97.7, 9}, 0, 10);
    slotLabels(band, l.lblGokeiMei, l.lblGokeiKin, {7, 14.5, 23.5, 29, 129, 133.5, 0}, 0, 10);
    l.lblMemo = label(band, QString(), 0, 140.3, kLeft, 10);
    l.lblMemoKojin = label(band, QString(), 0, 144, kLeft, 10);
}

void procMeisaiLayout(TMyEvent& event, int paper)
{
    const int kind = event.data.state.PrnKind;
    switch (paper) {
    case PaperTwoUpCut: procMeisaiLayout2(event, kind, true); break;
    case PaperTwoUp: procMeisaiLayout2(event, kind, false); break;
    case PaperPrintedA4: procMeisaiLayout3(event, kind); break;
    case PaperContinuous: procMeisaiLayout4(event, kind); break;
    // Any paper without a case of its own takes layout 1.
    default: procMeisaiLayout1(event, kind); break;
    }
}

// ------------------------------------------------------------------ print

bool funcMeisaisyoPrint(const TMeisaisyoChoice& c)
{
    const QString caption = meisaisyoCaption();
    QApplication::setOverrideCursor(Qt::WaitCursor);
    TPrnState state;
    state.PrnKind = c.kind;
    state.PrnSikyuKai = funcPaymentOfEntry(c.payment);
    const TPaymentList list = funcPaymentList(c.kind);
    state.PrnSyoriKai = list.syoriKai;
    state.PrnKakuteiField = list.kakuteiField;
    state.MemoGedanKind = c.memoGedanKind;
    state.MemoJodan = c.memoJodan;
    // The report reads the print context: it goes first.
    struct FreeReport {
        ~FreeReport() { procFreeReport(MyReport); }
    };
    try {
        if (!procSikyuJyuni(state.PrnJyuni))
            return false;
        // The position is looked up in the order just read, and both must be in state before
        // TMyEvent is built from it.
        state.PrnJyuniPos = funcJyuniPos(state.PrnJyuni, c.kind != 0, state.PrnSikyuKai);
        TMyEvent event(state);
        FreeReport freeReport;
        event.data.open(c.selectKeys, c.sortKind);
        // Having no payslips is no failure: the user is told and the result is true. False is
        // returned when procSikyuJyuni fails, on a database error and when printing is aborted.
        if (event.data.qryMeisaisyo.isEmpty()) {
            funcMsgDlg(QStringLiteral("対象データがありません"), MsgKind::Information);
            return true;
        }
        // Colours only on blank paper: the pre-printed forms draw no lines.
        const bool blank = c.paper != PaperPrintedA4 && c.paper != PaperContinuous;
        if (c.colour && blank) {
            // LineColor is global and outlasts this print; the clean-up in funcPRMeisaisyo sets it
            // back to black.
            LineColor = c.lineColour;
            event.ColorPrint = true;
            event.ShadeColour = c.shadeColour;
        }
        procMeisaiLayout(event, c.paper);
        procPrnSettingSet();
        // These settings come after procPrnSettingSet, so that they have the last word for this
        // form.
        if (c.paper == PaperContinuous) {
            // The continuous form is set up in the printer's driver.
            MyReport->printer.paperSource = -1;
            MyReport->printer.keepPrinterPaper = true;
        }
        // mrYes asks for the preview; any other result that reached here prints at once.
        if (c.result == mrYes)
            procReportPreview(MyReport);
        else
            funcReportPrint(MyReport);
        return true;
    } catch (const db::DbError& e) {
        procDBEngineError(e, caption, QStringLiteral("funcPRMeisaisyo"));
        return false;
    } catch (const TPrintAborted&) {
        return false;
    }
}

namespace {

// The payslip shows groups the employee dialog keeps hidden; they go where
// its hidden creation-date group and its free corners leave room.
void procDialogArrange(TmdlGetudoDlg& d)
{
    d.gboxPaper->setGeometry(176, 4, 220, 50);
    d.kcboxPaper->setGeometry(8, 18, 204, 22);
    d.gboxMeisaiMemo->setGeometry(8, 56, 400, 50);
    d.kedtMeisaiMemo->setGeometry(8, 18, 300, 22);
    d.bbtnMemsaiMemo->setGeometry(314, 17, 78, 24);
    // Each choice as wide as its text, the last inside the group's frame.
    d.gboxMemoGedan->setGeometry(412, 56, 286, 50);
    d.krbtnMemo->setGeometry(6, 18, 84, 22);
    d.krbtnKingaku->setGeometry(90, 18, 96, 22);
    d.krbtnKingakuH->setGeometry(186, 18, 96, 22);
    // In Qt a new parent hides the widget and makes its geometry relative to that parent, so the
    // position is set afterwards and procDialogSetup shows the group again.
    d.gboxColorSet->setParent(d.pnlClient);
    d.gboxColorSet->setGeometry(316, 52, 380, 80);
}

void procDialogSetup(TmdlGetudoDlg& d, const TPaymentList& list, int gedan)
{
    procDialogArrange(d);
    d.kcboxWebMeisai->show();
    d.kcboxWebMeisai->setChecked(false);
    d.kcboxNoKyuyo->show();
    d.kcboxNoKyuyo->setChecked(true);
    d.gboxMakeDay->hide();
    d.kcboxSort->clear();
    d.kcboxSort->addItems({QStringLiteral("社員順"), QStringLiteral("部門順"), QStringLiteral("帳票グループ順")});
    d.kcboxSort->setCurrentIndex(0);
    d.gboxMeisaiMemo->show();
    d.gboxMemoGedan->show();
    d.gboxColorSet->show();
    d.btnTest->show();
    (gedan == GedanRuikei ? d.krbtnKingaku : gedan == GedanHoken ? d.krbtnKingakuH : d.krbtnMemo)->setChecked(true);

    d.gboxPaper->show();
    d.kcboxPaper->clear();
    d.kcboxPaper->addItems(payslipPaperNames());
    // A stored paper outside the list selects nothing; funcPRMeisaisyo then turns the index of -1
    // into 0.
    const int paper = KaisyaDef.PaperKind;
    d.kcboxPaper->setCurrentIndex(paper >= 0 && paper < d.kcboxPaper->count() ? paper : -1);

    d.gboxGetudo->setTitle(list.caption);
    d.kcmbGetudo->clear();
    d.kcmbGetudo->addItems(list.entries);
    d.kcmbGetudo->setCurrentIndex(list.selected);
    // The employees listed follow the leave check box just ticked.
    d.procSelectSyainExec();
}

}  // namespace

bool funcPRMeisaisyo(int kind, int mode)
{
    (void)mode;
    const QString caption = meisaisyoCaption();
    if (!funcTableOpen(caption))
        return false;

    PrnSikyuKbn = kind;
    auto dialog = std::make_unique<TmdlGetudoDlg>(QApplication::activeWindow());
    dialog->FormCreate();
    int gedan = GedanMemo;
    bool ok = true;

    // The clean-up runs however the print ends, an exception included: the
    // lower-memo choice kept, the engine's tables closed, the dialog and
    // the report freed, the line colour back to black.
    struct CleanUp {
        const QString& caption;
        std::unique_ptr<TmdlGetudoDlg>& dialog;
        // A reference, so that the choice made in the dialog after this object was set up is the
        // one written.
        const int& gedan;
        bool& ok;
        ~CleanUp()
        {
            // The error is dealt with here because an exception leaving a destructor would end the
            // program; ok carries the failure out.
            try {
                procMemoGedanWrite(gedan);
            } catch (const db::DbError& e) {
                procDBEngineError(e, caption, QStringLiteral("funcPRMeisaisyo"));
                ok = false;
            }
            funcTableClose(caption);
            dialog.reset();
            procFreeReport(MyReport);
            procFreeReportForm();
            LineColor = Qt::black;
        }
    };
    {
        // The inner block makes the clean-up finish before ok is returned; at function level its
        // change to ok would come after the return value had been taken.
        CleanUp cleanUp{caption, dialog, gedan, ok};
        try {
            gedan = funcMemoGedanRead();
        } catch (const db::DbError& e) {
            procDBEngineError(e, caption, QStringLiteral("funcPRMeisaisyo"));
            ok = false;
        }
        if (ok) {
            procDialogSetup(*dialog, funcPaymentList(kind), gedan);
            const int result = dialog->exec();

            TMeisaisyoChoice c;
            c.kind = kind;
            c.memoJodan = dialog->kedtMeisaiMemo->text();
            c.memoGedanKind = dialog->krbtnKingaku->isChecked()    ? GedanRuikei
                              : dialog->krbtnKingakuH->isChecked() ? GedanHoken
                                                                   : GedanMemo;
            // Set before the check for cancel, so the lower-memo choice is kept even when nothing
            // is printed.
            gedan = c.memoGedanKind;
            // A cancelled dialog or an empty selection prints nothing and leaves ok as it is.
            if (!PrnSelectKeys.isEmpty() && result != mrCancel) {
                c.payment = dialog->kcmbGetudo->currentText();
                c.selectKeys = PrnSelectKeys;
                c.sortKind = PrnSortKind;
                // The index is used as the paper itself, so payslipPaperNames must list the papers
                // in the order of the constants procMeisaiLayout switches on.
                c.paper = std::max(0, dialog->kcboxPaper->currentIndex());
                c.colour = dialog->krbtnColor->isChecked();
                c.lineColour = dialog->LineColorChoice();
                c.shadeColour = dialog->ShadeColorChoice();
                c.result = result;
                ok = funcMeisaisyoPrint(c);
            }
        }
    }
    return ok;
}

}  // namespace wd::payreports
