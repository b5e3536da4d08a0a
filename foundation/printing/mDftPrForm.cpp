/*
 * Lets the user choose how a form is printed and hands the choice on to the report being built.
 * FormCreate fills the dialog from the workstation's settings and the company's row in
 * tTaihiKbn.DB, and btnOkClick copies what is on screen into the Prn globals. procPrnSettingSet
 * later moves those globals into MyReport, so it has to run after the report is created and before
 * it is printed. The colours take another path: they stay in the dialog until FormClose writes
 * them back to the company's row. A test print for aligning continuous paper goes through the same
 * globals and functions without closing the dialog.
 */
#include "foundation/printing/mDftPrForm.h"

#include "foundation/controls/FieldEdit.h"
#include "foundation/core/gDataModule1.h"
#include "foundation/core/uGfunc.h"
#include "foundation/core/uGlobal.h"
#include "foundation/forms/FormSize.h"
#include "platform/db/Table.h"

#include <QColorDialog>
#include <QPrintDialog>
#include <QPrinter>
#include <QPrinterInfo>
#include <QVBoxLayout>

namespace wd {

TmdlDefaultPrintForm1* mdlDefaultPrintForm1 = nullptr;
// -1 stands for the default printer, as procPrinterSelect takes it; otherwise an index into the
// list of funcPrinterNames.
int PrnIndex = -1;
int PrnBin = 0;
// First and last page both 0 mean the whole report; btnOkClick writes that pair when all pages are
// chosen.
int PrnFirstPage = 0;
int PrnLastPage = 0;
int PrnCopies = 1;
int PrnOption1 = 0;
int PrnOption2 = 0;
int PrnOption3 = 0;
int PrnOption4 = 0;
int PrnOption5 = 0;
int PrnOption6 = 0;
int PrnOption7 = 0;
int PrnOption8 = 0;
int PrnOption9 = 0;
int PrnOption10 = 0;
int PrnOption11 = 0;
int PrnOption12 = 0;
int PrnOption13 = 0;
int PrnOption14 = 0;
int PrnOption15 = 0;
int PrnOption16 = 0;
int PrnOption17 = 0;
int PrnOption18 = 0;
int PrnOption19 = 0;
int PrnOption20 = 0;
int PrnOption21 = 0;
int PrnOption22 = 0;
int PrnOption23 = 0;
int PrnOption24 = 0;
int PrnOption25 = 0;
int PrnOption26 = 0;
int PrnOption27 = 0;
int PrnOption28 = 0;
int PrnOption29 = 0;
int PrnOption30 = 0;
int PrnOption31 = 0;
int PrnOption32 = 0;
TDateTime MakeDay = 0;
QString PrnSelectKeys;
QString PrnSelectKeys2;
QString PrnSelectRows;
int PrnSelectKbn = 0;
// The bin while the dialog is open. FormCreate loads it, and it reaches PrnBin, which the report
// reads, in btnOkClick.
int PrnSourceBin = 0;

// The paper-bin codes the forms pass (7 automatic) as the printer knows them.
static int paperSourceOf(int bin)
{
    // The codes are not Qt's own values: code 1 becomes QPrinter::Upper, which is 0 in Qt. For
    // that reason "no particular bin" has to be -1 and not 0. Code 7 and codes without a case, 0
    // among them, end there.
    switch (bin) {
    case 1: return QPrinter::Upper;
    case 2: return QPrinter::Lower;
    case 3: return QPrinter::Middle;
    case 4: return QPrinter::Manual;
    case 5: return QPrinter::Envelope;
    case 6: return QPrinter::EnvelopeManual;
    case 8: return QPrinter::Tractor;
    case 9: return QPrinter::SmallFormat;
    case 10: return QPrinter::LargeFormat;
    case 11: return QPrinter::LargeCapacity;
    case 14: return QPrinter::Cassette;
    case 15: return QPrinter::FormSource;
    default: return -1;
    }
}

// Overrides the printer and copies that funcReportCreate took from the workstation, so calling it
// before the report exists has no effect on that report.
void procPrnSettingSet()
{
    if (!MyReport)
        return;
    procPrinterSelect(MyReport->printer, PrnIndex);
    MyReport->printer.firstPage = PrnFirstPage;
    MyReport->printer.lastPage = PrnLastPage;
    // PrnCopies is a global that other units can set, so a zero or negative count is raised to one
    // copy here.
    MyReport->printer.copies = std::max(1, PrnCopies);
    MyReport->printer.paperSource = paperSourceOf(PrnBin);
}

// Builds a one-band page with a single "*" near its right edge and leaves it in MyReport; the
// caller prints and frees it. The offsets are in tenths of a millimetre, positive ones moving the
// mark down and to the right.
TQuickRep* funcTestPrintBuild(int downOffsetTenths, int rightOffsetTenths)
{
    const double d = downOffsetTenths / 10.0;
    const double r = rightOffsetTenths / 10.0;
    // Top and bottom margins cancel out, as do left and right, so an offset moves the printed area
    // without changing its size. With 15 tenths down, the top is 7.5 and the bottom -7.5, and the
    // 152.4 mm detail band still fits the 152.4 mm paper.
    MyReport = funcReportCreate(QStringLiteral("ＭＳ 明朝"), 10, kPaperCustom, d + 6, -d - 6, r + 12.5, -r - 12.5, 0,
                                false, false, false, true, false, false);
    MyReport->customPaper = QSizeF(265.4, 152.4);
    MyReport->detail()->height = 152.4;
    procQRLabel(MyReport->detail(), MyPrintable, QStringLiteral("*"), 233, 17.5, 0, true, 0, 10, 0);
    return MyReport;
}

int funcColorToInt(const QColor& c)
{
    // Red sits in the lowest byte, the reverse of QRgb, so the number must not be passed to
    // QColor::fromRgb. Red 255, green 128, blue 0 gives 255 + 128 * 256 = 33023, and
    // funcIntToColor(33023) gives the same three parts back. Alpha is dropped.
    return c.red() | c.green() << 8 | c.blue() << 16;
}

QColor funcIntToColor(int value)
{
    return QColor(value & 0xFF, (value >> 8) & 0xFF, (value >> 16) & 0xFF);
}

namespace {

// The option table of the open company, or none before a company is
// chosen: the colour choice is then neither read nor kept.
bool companyOpen()
{
    // The pointer is tested first because the data module may not have been created yet.
    return dmDataModule1 && dmDataModule1->isKeltonConnected();
}

// A stored colour, or the default where the slot is empty or holds no
// number.
QColor storedColour(const db::Field& f, QRgb fallback)
{
    bool ok = false;
    // A stored 0 is a valid number and means black; the fallback is for text that toInt cannot
    // read, including an empty field.
    const int value = f.asString().trimmed().toInt(&ok);
    return ok ? funcIntToColor(value) : QColor::fromRgb(fallback);
}

}  // namespace

static void showColour(QLabel* panel, const QColor& c)
{
    // A QLabel does not paint its Window colour by itself; without this the palette change below
    // would not show.
    panel->setAutoFillBackground(true);
    QPalette p = panel->palette();
    p.setColor(QPalette::Window, c);
    panel->setPalette(p);
}

// Lays out the controls and connects them, but reads no settings; the printer list, the page
// choice and the colours are filled in by FormCreate. pnlFunction, btnOk and btnEsc come from the
// base form.
TmdlDefaultPrintForm1::TmdlDefaultPrintForm1(QWidget* parent) : TmdlDefaultForm(parent)
{
    setObjectName(QStringLiteral("mdlDefaultPrintForm1"));
    setWindowTitle(QStringLiteral("印刷設定"));
    resize(458, 418);

    pnlLeft = new QWidget(this);
    pnlLeft->setGeometry(0, 0, 458, 248);
    pnlClient = new QWidget(this);
    pnlClient->setGeometry(0, 248, 458, 137);

    gboxPrint = new QGroupBox(QStringLiteral("プリンタ"), pnlClient);
    gboxPrint->setGeometry(8, 0, 300, 50);
    kcmbPrint = new TKeyComboBox(gboxPrint);
    kcmbPrint->setGeometry(8, 18, 200, 22);
    btnPrint = new QPushButton(QStringLiteral("プロパティ"), gboxPrint);
    btnPrint->setGeometry(214, 17, 80, 24);

    gboxPrintHani = new QGroupBox(QStringLiteral("印刷範囲"), pnlClient);
    gboxPrintHani->setGeometry(8, 52, 300, 80);
    krbtnAllPage = new TKeyRadioButton(gboxPrintHani);
    krbtnAllPage->setText(QStringLiteral("すべて"));
    krbtnAllPage->setGeometry(8, 18, 120, 20);
    krbtnSelectPage = new TKeyRadioButton(gboxPrintHani);
    krbtnSelectPage->setText(QStringLiteral("ページ指定"));
    krbtnSelectPage->setGeometry(8, 44, 120, 20);
    pnlPage = new QWidget(gboxPrintHani);
    pnlPage->setGeometry(130, 40, 160, 28);
    kedtdPageStart = new TKeyEditDt(pnlPage);
    kedtdPageStart->setGeometry(0, 2, 50, 22);
    lblKigou = new QLabel(QStringLiteral("～"), pnlPage);
    lblKigou->setGeometry(56, 4, 20, 20);
    kedtdPageEnd = new TKeyEditDt(pnlPage);
    kedtdPageEnd->setGeometry(80, 2, 50, 22);
    for (TKeyEditDt* e : {kedtdPageStart, kedtdPageEnd}) {
        e->SetMaxDigit(3);
        e->SetAlignment(taRightJustify);
        e->SetText(QStringLiteral("0"));
    }
    procFieldRule(kedtdPageStart, FieldRule::count(QStringLiteral("開始ページ"), 0, 999));
    procFieldRule(kedtdPageEnd, FieldRule::count(QStringLiteral("終了ページ"), 0, 999));

    gboxPrintBusuu = new QGroupBox(QStringLiteral("印刷部数"), pnlClient);
    gboxPrintBusuu->setGeometry(316, 0, 134, 50);
    kedtdPrintBusuu = new TKeyEditDt(gboxPrintBusuu);
    kedtdPrintBusuu->setGeometry(8, 18, 60, 22);
    kedtdPrintBusuu->SetMaxDigit(2);
    kedtdPrintBusuu->SetAlignment(taRightJustify);
    kedtdPrintBusuu->SetText(QStringLiteral("1"));
    procFieldRule(kedtdPrintBusuu, FieldRule::count(QStringLiteral("印刷部数"), 0, 99));

    gboxColorSet = new QGroupBox(QStringLiteral("色指定"), pnlLeft);
    gboxColorSet->setGeometry(8, 150, 440, 90);
    // Hidden until a form that prints in colour shows it. The colours are loaded and saved whether
    // the group is shown or not.
    gboxColorSet->hide();
    krbtnBlack = new TKeyRadioButton(gboxColorSet);
    krbtnBlack->setText(QStringLiteral("白黒印刷"));
    krbtnBlack->setGeometry(8, 18, 100, 20);
    krbtnColor = new TKeyRadioButton(gboxColorSet);
    krbtnColor->setText(QStringLiteral("カラー印刷"));
    krbtnColor->setGeometry(8, 44, 100, 20);
    btnColorSet1 = new QPushButton(QStringLiteral("線色"), gboxColorSet);
    // The buttons below the group's title, level with the choices.
    btnColorSet1->setGeometry(120, 18, 60, 24);
    pnlColorSet1 = new QLabel(gboxColorSet);
    pnlColorSet1->setGeometry(186, 20, 40, 20);
    btnColorSet2 = new QPushButton(QStringLiteral("網色"), gboxColorSet);
    btnColorSet2->setGeometry(120, 46, 60, 24);
    pnlColorSet2 = new QLabel(gboxColorSet);
    pnlColorSet2->setGeometry(186, 48, 40, 20);
    sbtnRestore = new QToolButton(gboxColorSet);
    sbtnRestore->setToolTip(QStringLiteral("規定値の色に戻す"));
    sbtnRestore->setGeometry(240, 32, 24, 24);

    btnPreview = new QPushButton(QStringLiteral("プレビュー"), pnlFunction);
    btnTest = new QPushButton(QStringLiteral("テスト印刷"), pnlFunction);
    btnText = new QPushButton(QStringLiteral("テキスト"), pnlFunction);
    btnCopy = new QPushButton(QStringLiteral("コピー"), pnlFunction);
    for (QPushButton* b : {btnPreview, btnTest, btnText, btnCopy}) {
        b->resize(81, 24);
        // In a QDialog, Return presses an auto-default button; switching this off keeps Return in
        // a field from starting an output.
        b->setAutoDefault(false);
    }
    btnPreview->move(9, 4);
    btnTest->move(99, 4);
    // Shares its place with btnTest, so a form can show one of the two but not both.
    btnText->move(99, 4);
    btnCopy->move(188, 4);
    btnTest->hide();
    btnText->hide();
    btnCopy->hide();
    // The output buttons are reached with Tab after the settings (and take
    // Return there); Enter keeps walking the settings.
    for (QPushButton* b : {btnPreview, btnTest, btnText, btnCopy, btnOk, btnEsc}) {
        b->setFocusPolicy(Qt::StrongFocus);
        b->setProperty("TabOnly", true);
    }
    // The result tells the caller which output was asked for: mrYes is what procReportOutput takes
    // as preview. btnTest is given no result here, as its click handler does the whole test print
    // itself.
    SetModalResult(btnText, mrAbort);
    SetModalResult(btnPreview, mrYes);
    SetModalResult(btnCopy, mrRetry);
    SetModalResult(btnOk, mrOk);

    // Docked as designed: the buttons along the foot, the print settings
    // above them at their height, the report's own choices filling the rest,
    // whatever height a report gives the dialog.
    pnlFunction->setProperty("Align", ControlAlign::Bottom);
    pnlClient->setProperty("Align", ControlAlign::Bottom);
    pnlLeft->setProperty("Align", ControlAlign::Client);
    procKeepAligned(this);

    connect(btnPrint, &QPushButton::clicked, this, [this] { btnPrintClick(); });
    connect(btnTest, &QPushButton::clicked, this, [this] { btnTestClick(); });
    connect(krbtnAllPage, &QRadioButton::clicked, this, &TmdlDefaultPrintForm1::krbtnAllPageClick);
    connect(krbtnSelectPage, &QRadioButton::clicked, this, &TmdlDefaultPrintForm1::krbtnSelectPageClick);
    connect(sbtnRestore, &QToolButton::clicked, this, &TmdlDefaultPrintForm1::sbtnRestoreClick);
    connect(btnColorSet1, &QPushButton::clicked, this, [this] {
        // getColor returns an invalid colour when the user cancels, and the present choice then
        // stays.
        const QColor c = QColorDialog::getColor(lineColor_, this);
        if (c.isValid())
            SetLineColorChoice(c);
    });
    connect(btnColorSet2, &QPushButton::clicked, this, [this] {
        const QColor c = QColorDialog::getColor(shadeColor_, this);
        if (c.isValid())
            SetShadeColorChoice(c);
    });
}

// Keeps the stored colour and the sample panel in step; change lineColor_ through here, since
// FormClose saves the member and not what the panel shows.
void TmdlDefaultPrintForm1::SetLineColorChoice(const QColor& c)
{
    lineColor_ = c;
    showColour(pnlColorSet1, c);
}

void TmdlDefaultPrintForm1::SetShadeColorChoice(const QColor& c)
{
    shadeColor_ = c;
    showColour(pnlColorSet2, c);
}

// Puts workable defaults in first and then lays the company's stored choice over them, so the
// dialog can be used without an open company or after a database error.
void TmdlDefaultPrintForm1::FormCreate()
{
    TmdlDefaultForm::FormCreate();
    PrnSourceBin = PrnSetValue;
    kcmbPrint->clear();
    kcmbPrint->addItems(funcPrinterNames());
    if (kcmbPrint->count() > 0) {
        const int wanted = PrnSetIndex;
        // The stored index may no longer fit the installed printers: with 3 stored and two
        // printers listed, the system's default printer is selected instead.
        kcmbPrint->setCurrentIndex(wanted >= 0 && wanted < kcmbPrint->count() ? wanted : funcDefaultPrinterIndex());
    }
    krbtnAllPage->setChecked(true);
    // setChecked does not emit clicked, so the page fields have to be disabled by a direct call.
    krbtnAllPageClick();
    krbtnBlack->setChecked(true);
    SetLineColorChoice(QColor::fromRgb(kDefaultLineColor));
    SetShadeColorChoice(QColor::fromRgb(kDefaultShadeColor));
    // Set once both colours hold a value; FormClose writes nothing before that, so a dialog that
    // never ran FormCreate cannot overwrite the company's row.
    created_ = true;
    if (!companyOpen())
        return;
    try {
        db::Table t(dmDataModule1->dbDatabase1, QStringLiteral("tTaihiKbn.DB"));
        t.first();
        // Any number other than 0 selects colour printing; with 0 the black choice made above
        // stays.
        if (funcStrToInt(t.field(QStringLiteral("Set11")).asString()) != 0)
            krbtnColor->setChecked(true);
        SetLineColorChoice(storedColour(t.field(QStringLiteral("Set12")), kDefaultLineColor));
        SetShadeColorChoice(storedColour(t.field(QStringLiteral("Set13")), kDefaultShadeColor));
    } catch (const db::DbError& e) {
        procDBEngineError(e, windowTitle(), QStringLiteral("FormCreate"));
    }
}

// Writes the colour choice to the company's row. The printer, pages and copies are not stored
// here; they live in the Prn globals.
void TmdlDefaultPrintForm1::FormClose()
{
    if (!created_ || !companyOpen())
        return;
    try {
        db::Table t(dmDataModule1->dbDatabase1, QStringLiteral("tTaihiKbn.DB"));
        t.first();
        t.edit();
        // The company's one row; an emptied table gets it back.
        if (t.state() == db::DatasetState::Insert)
            t.field(QStringLiteral("SearchKey")).setAsInteger(1);
        t.field(QStringLiteral("Set11")).setAsInteger(krbtnColor->isChecked() ? 1 : 0);
        t.field(QStringLiteral("Set12")).setAsInteger(funcColorToInt(lineColor_));
        t.field(QStringLiteral("Set13")).setAsInteger(funcColorToInt(shadeColor_));
        t.post();
    } catch (const db::DbError& e) {
        procDBEngineError(e, windowTitle(), QStringLiteral("FormClose"));
    }
}

// Both accept() and reject() of QDialog end in done(), so the colours are saved whatever the
// result, after a cancel too.
void TmdlDefaultPrintForm1::done(int r)
{
    FormClose();
    TmdlDefaultForm::done(r);
}

void TmdlDefaultPrintForm1::showEvent(QShowEvent* e)
{
    // The dialog grows to hold the choices its report laid in the left
    // panel, where they reach beyond it.
    if (!pnlLeft->isHidden()) {
        QRect need;
        // Hidden choices take no room, and docked ones follow the panel's size, so neither may
        // count towards the size needed. isHidden() is used because no child is visible yet before
        // the first show, while isHidden() is true just for those hidden on purpose.
        for (QWidget* c : pnlLeft->findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
            if (!c->isHidden() && !c->property("Align").isValid())
                need |= c->geometry();
        // Only what reaches out of the panel, with a margin beyond it.
        const int wider = need.right() + 1 > pnlLeft->width() ? need.right() + 1 + 8 - pnlLeft->width() : 0;
        const int taller = need.bottom() + 1 > pnlLeft->height() ? need.bottom() + 1 + 4 - pnlLeft->height() : 0;
        if (wider > 0 || taller > 0)
            resize(width() + std::max(0, wider), height() + std::max(0, taller));
    }
    TmdlDefaultForm::showEvent(e);
}

void TmdlDefaultPrintForm1::FormShow()
{
    TmdlDefaultForm::FormShow();
    // The button row last in the Tab order, from the left.
    const QList<QWidget*> row{btnPreview, btnTest, btnText, btnCopy, btnOk, btnEsc};
    // Finds the last control of the dialog in the focus chain that is not in the button row. This
    // is done at show time, since a report may add its own controls after the constructor has run.
    // The chain is a ring, so the walk stops on coming back to the dialog.
    QWidget* last = nullptr;
    for (QWidget* w = nextInFocusChain(); w && w != this; w = w->nextInFocusChain())
        if (!row.contains(w) && isAncestorOf(w))
            last = w;
    for (QWidget* b : row) {
        if (last)
            setTabOrder(last, b);
        last = b;
    }
    // With an empty printer list the output buttons are disabled; btnEsc is left out so that the
    // dialog can still be closed.
    const bool printers = kcmbPrint->count() > 0;
    for (QPushButton* b : {btnPrint, btnPreview, btnText, btnTest, btnCopy, btnOk})
        b->setEnabled(printers);
}

void TmdlDefaultPrintForm1::krbtnAllPageClick()
{
    for (QWidget* w : {static_cast<QWidget*>(kedtdPageStart), static_cast<QWidget*>(kedtdPageEnd),
                       static_cast<QWidget*>(lblKigou)})
        w->setEnabled(false);
}

void TmdlDefaultPrintForm1::krbtnSelectPageClick()
{
    for (QWidget* w : {static_cast<QWidget*>(kedtdPageStart), static_cast<QWidget*>(kedtdPageEnd),
                       static_cast<QWidget*>(lblKigou)})
        w->setEnabled(true);
}

// Changes the dialog alone; the company's row follows in FormClose. The choice between black and
// colour is not touched.
void TmdlDefaultPrintForm1::sbtnRestoreClick()
{
    SetLineColorChoice(QColor::fromRgb(kDefaultLineColor));
    SetShadeColorChoice(QColor::fromRgb(kDefaultShadeColor));
}

// Takes the settings over for the buttons that end in output. btnEsc is not among them, so a
// cancel leaves the Prn globals as they were, and btnTest calls btnOkClick from its own handler.
void TmdlDefaultPrintForm1::buttonClicked(QPushButton* button)
{
    if (button == btnOk || button == btnText || button == btnPreview || button == btnCopy)
        btnOkClick();
}

void TmdlDefaultPrintForm1::btnOkClick()
{
    PrnIndex = kcmbPrint->currentIndex();
    if (krbtnSelectPage->isChecked()) {
        PrnFirstPage = funcStrToInt(kedtdPageStart->Text());
        PrnLastPage = funcStrToInt(kedtdPageEnd->Text());
    } else {
        PrnFirstPage = 0;
        PrnLastPage = 0;
    }
    const int copies = funcStrToInt(kedtdPrintBusuu->Text());
    // The field accepts 0 to 99, and 0 is taken as one copy.
    PrnCopies = copies > 0 ? copies : 1;
    PrnBin = PrnSourceBin;
}

void TmdlDefaultPrintForm1::btnPrintClick()
{
    PrnSourceBin = 0;
    const QString name = kcmbPrint->currentText();
    // The PDF printer offered when none is installed is no system printer, so there are no
    // properties to show for it.
    if (name == kPdfPrinterName && QPrinterInfo::availablePrinterNames().isEmpty())
        return;
    QPrinter printer(QPrinterInfo::printerInfo(name));
    printer.setCopyCount(std::max(1, funcStrToInt(kedtdPrintBusuu->Text())));
    QPrintDialog sheet(&printer, this);
    if (sheet.exec() != QDialog::Accepted)
        return;
    // The copies set in the printer's dialog go back into the field, because btnOkClick reads the
    // count from there.
    kedtdPrintBusuu->SetText(QString::number(printer.copyCount() > 0 ? printer.copyCount() : 1));
    PrnSourceBin = int(printer.paperSource());
}

void TmdlDefaultPrintForm1::btnTestClick()
{
    funcMsgDlg(QStringLiteral("連続用紙を使用する場合の位置合わせを行います。,テスト印刷を行うと’*’が印字されます。"
                              "’*’が明細書の右隅の枠内に収まるように調整を行って下さい。"),
               MsgKind::Information);
    // The order matters: the screen's choice goes into the Prn globals, the report is built, and
    // then procPrnSettingSet applies the globals to it. Settings applied before the build would
    // miss the new MyReport.
    btnOkClick();
    funcTestPrintBuild(SysDef.Yobi11, SysDef.Yobi12);
    procPrnSettingSet();
    funcReportPrint(MyReport);
    // The test report is freed before the hidden window that owns it, and whether or not the print
    // succeeded; funcReportPrint has already reported a failure.
    procFreeReport(MyReport);
    procFreeReportForm();
}

}  // namespace wd
