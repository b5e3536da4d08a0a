/*
 * Asks for a bonus round and its dates, stores them, and prints the payment notification for the
 * round's recipients, either onto the pre-printed sheet or as a plain copy that draws its own
 * form. The dialog's choice is copied out before the dialog is destroyed, and funcSyoSihaPrint
 * then recalculates the round, reads the people and builds the report. ReportMake places empty
 * labels once; DetailBeforePrint fills them anew for each page. The label number links the two: a
 * place made under an index shows the text of the same index.
 */
#include "socialins/ui/mPrnSyoSiha.h"

#include "foundation/controls/FieldEdit.h"
#include "foundation/core/uGfunc.h"
#include "foundation/core/uGlobal.h"
#include "foundation/forms/WaitCursor.h"
#include "platform/db/Database.h"
#include "socialins/SyoyoNotice.h"

#include <QApplication>
#include <QFocusEvent>
#include <QFontDatabase>

namespace wd::socialins {

namespace {

const QString kTitle = QStringLiteral("被保険者賞与支払届");

double lineSpacing()
{
    return funcLineSpacingScale();
}

}  // namespace


// ------------------------------------------------------------------ dialog

TmdlPrnSyoSiha::TmdlPrnSyoSiha(QWidget* parent) : TmdlDefaultPrintForm1(parent)
{
    setObjectName(QStringLiteral("mdlPrnSyoSiha"));
    setWindowTitle(QStringLiteral("賞与支払届の印刷"));
    parts.Create(pnlLeft, 8, 4);
    gboxYousi = new QGroupBox(QStringLiteral("用紙選択"), pnlLeft);
    gboxYousi->setGeometry(216, 4, 200, 50);
    cboxYousi = new TKeyComboBox(gboxYousi);
    cboxYousi->setObjectName(QStringLiteral("cboxYousi"));
    cboxYousi->setGeometry(8, 18, 180, 22);
    cboxYousi->addItems({QStringLiteral("専用紙"), QStringLiteral("白紙（控え）")});
    // Both edits are watched by this dialog's eventFilter; parts.Create must have made them by
    // now.
    parts.edtYoteiYM->installEventFilter(this);
    parts.kmedtMakeDay->installEventFilter(this);
}

void TmdlPrnSyoSiha::FormCreate()
{
    TmdlDefaultPrintForm1::FormCreate();
    // Start may call cboxSyoyoChange at once, so all controls have to exist before this line.
    parts.Start(*this, [this] { cboxSyoyoChange(); });
    connect(cboxYousi, &QComboBox::currentIndexChanged, this, [this] { cboxSyoyoChange(); });
    cboxYousi->setCurrentIndex(0);
}

void TmdlPrnSyoSiha::cboxSyoyoChange()
{
    // An index below 0 means no round is chosen, and there is nothing to load.
    if (parts.cboxSyoyo->currentIndex() < 0)
        return;
    try {
        parts.LoadRound(db::Database(QStringLiteral("Kelton")));
    } catch (const db::DbError& e) {
        procDBEngineError(e, windowTitle(), QStringLiteral("cboxSyoyoChange"));
    }
}

bool TmdlPrnSyoSiha::eventFilter(QObject* watched, QEvent* e)
{
    // Leaving a date that is none sends the user back to it.
    if (e->type() == QEvent::FocusOut && isVisible()) {
        const auto reason = static_cast<QFocusEvent*>(e)->reason();
        const bool yotei = watched == parts.edtYoteiYM;
        // A date tied to its rule was read by it as it was left.
        if ((yotei || watched == parts.kmedtMakeDay) && reason != Qt::PopupFocusReason &&
            reason != Qt::ActiveWindowFocusReason && !btnEsc->hasFocus() &&
            !funcFieldRuleOf(static_cast<QWidget*>(watched))) {
            const TDateTime d = yotei ? parts.YoteiDate() : parts.TodokeDate();
            if (d == 0) {
                QWidget* edit = static_cast<QWidget*>(watched);
                funcMsgDlg(QStringLiteral("日付の入力が妥当ではありません。"), MsgKind::Warning);
                edit->setFocus();
            }
        }
    }
    return TmdlDefaultPrintForm1::eventFilter(watched, e);
}

void TmdlPrnSyoSiha::btnOkClick()
{
    TmdlDefaultPrintForm1::btnOkClick();
    if (parts.cboxSyoyo->currentText().isEmpty()) {
        funcMsgDlg(QStringLiteral("賞与が選択されていません。"), MsgKind::Warning);
        parts.cboxSyoyo->setFocus();
        KeepOpen();
        return;
    }
    // Dates that are none would print as nothing: asked for again.
    if (parts.YoteiDate() == 0 || (parts.ChkbDate->isChecked() && parts.TodokeDate() == 0)) {
        funcMsgDlg(QStringLiteral("日付の入力が妥当ではありません。"), MsgKind::Warning);
        (parts.YoteiDate() == 0 ? parts.edtYoteiYM : parts.kmedtMakeDay)->setFocus();
        KeepOpen();
        return;
    }
    try {
        // The submission date is stored even with the tick off, so the next LoadRound can show it
        // again; a stored 0 leaves the field as it is.
        TSyoSokaRow row;
        row.Kai = parts.Round();
        row.YoteiYMD = parts.YoteiDate();
        row.TodokeKbn = parts.ChkbDate->isChecked();
        row.TodokeYMD = parts.TodokeDate();
        procSyoSokaWrite(db::Database(QStringLiteral("Kelton")), row, false);
    } catch (const db::DbError& e) {
        procDBEngineError(e, windowTitle(), QStringLiteral("btnOkClick"));
        // If the settings cannot be stored, the dialog stays open and nothing is printed.
        KeepOpen();
    }
}

TSyoSihaChoice TmdlPrnSyoSiha::Choice() const
{
    TSyoSihaChoice c;
    c.Kai = parts.Round();
    c.YoteiDate = parts.YoteiDate();
    c.TodokePrint = parts.ChkbDate->isChecked();
    c.TodokeDate = parts.TodokeDate();
    // Only the second entry, the plain copy, gives 1; any other index counts as the official
    // sheet.
    c.Yousi = cboxYousi->currentIndex() == 1 ? 1 : 0;
    return c;
}

// ------------------------------------------------------------------ the page

TSyoSihaPrint::TSyoSihaPrint(const TSyoSihaChoice& choice, const TEraTable& eras, std::vector<TSyoSihaPerson> people)
    : choice_(choice), eras_(eras), people_(std::move(people)), pages_({QStringLiteral("Page")})
{
    // One row for each page, holding its number from 0. The report walks these rows, so the people
    // are split by page number and not by the data source.
    for (int p = 0; p < PageCount(); ++p)
        pages_.appendRow({p});
}

namespace {

// The place of one data label: x and y in millimetres, with align 2 centring the text on x, and
// ocr choosing the OCR face and its vertical shift.
struct Place {
    double x, y, size;
    int align;
    bool ocr;
};

// The plain copy's form, drawn under the data, with the era names of the
// dates it shows.
void drawPlainForm(TQRBand* band, const TSyoyoEraCaptions& era)
{
    TQRPrintable* shape = nullptr;
    // The label pointer is dropped because the form's texts stay the same on every page.
    auto text = [band](const QString& t, double x, double y, double size, int align = 0) {
        TQRLabel* l = nullptr;
        procQRLabel(band, l, t, x, y, 0, true, align, size, 0);
    };
    auto hline = [band](double x1, double x2, double y) { band->addLine(x1, y, x2, y, {}); };
    auto vline = [band](double x, double y1, double y2) { band->addLine(x, y1, x, y2, {}); };
    auto rect = [band](double x1, double y1, double x2, double y2) {
        band->addRect(x1, y1, x2 - x1, y2 - y1, {});
    };
    // Draws a thick rule, vertical when both x values are equal and otherwise horizontal; the
    // unused extent is passed as 0.
    auto bar = [&](double x1, double y1, double x2, double y2) {
        const bool vertical = x1 == x2;
        procQRLine(band, shape, 0, x1, y1, vertical ? 0 : x2 - x1, vertical ? y2 - y1 : 0, 0, ThinBarWidth, 0,
                   vertical ? 2 : 3, 2);
    };
    // Title block.
    rect(20.5, 8, 50, 16.5);
    text(QStringLiteral("届書コード"), 21, 8.5, 6);
    text(QStringLiteral("２６５"), 23, 11.5, 8);
    text(QStringLiteral("※処理区分"), 33, 8.5, 6);
    text(QStringLiteral("届"), 47.5, 8.5, 7);
    text(QStringLiteral("書"), 47.5, 12, 7);
    text(QStringLiteral("健   康   保   険"), 51, 9, 8);
    text(QStringLiteral("厚 生 年 金 保 険"), 51, 13, 8);
    text(QStringLiteral("被保険者賞与支払届（控え）"), 80.5, 10.5, 14);
    rect(147.5, 8, 197.5, 25);
    const char* const heads[4][2] = {{"事務センター長", "所　長"},
                                     {"副事務センター長", "副　所　長"},
                                     {"グループ長", "課　長"},
                                     {"担　当　者", ""}};
    for (int i = 0; i < 4; ++i) {
        // Four cells of 12.5 mm fill the box from 147.5 to 197.5, and the captions are centred
        // 6.25 mm into each cell.
        const double x = 147.5 + 12.5 * i;
        if (i > 0)
            vline(x, 8, 25);
        text(QString::fromUtf8(heads[i][0]), x + 6.25, 8.5, 4, 2);
        text(QString::fromUtf8(heads[i][1]), x + 6.25, 10.5, 4, 2);
    }
    hline(147.5, 197.5, 12.5);
    // Office line.
    text(QStringLiteral("事業所整理符号"), 34, 19, 6);
    text(QStringLiteral("事業所番号"), 62, 19, 6);
    text(QStringLiteral("CD"), 80, 19, 6);
    rect(33.5, 22.5, 86.5, 29.5);
    text(QStringLiteral("④ 賞 与 支 払 年 月 日"), 98, 19, 8);
    for (int i = 0; i < 7; ++i)
        rect(98 + 6 * i, 22.5, 103 + 6 * i, 29.5);
    const QString ymd[4] = {era.Paid, QStringLiteral("年"), QStringLiteral("月"), QStringLiteral("日")};
    // Steps of 12 mm are two boxes: the era caption stands under the first box at 98, the year at
    // 110 under the second of its pair, then the month at 122 and the day at 134.
    for (int i = 0; i < 4; ++i)
        text(ymd[i], 98 + 12 * i, 31, 6);
    // Item line.
    rect(20.5, 35, 157.5, 44);
    for (double x : {43.5, 71.5, 91.5, 112.0, 134.5})
        vline(x, 35, 44);
    text(QStringLiteral("①"), 21, 35.5, 5);
    text(QStringLiteral("事業所整理記号"), 24, 35.5, 5);
    text(QStringLiteral("※"), 72, 35.5, 5);
    text(QStringLiteral("社労士コード"), 92, 35.5, 5);
    text(QStringLiteral("ア"), 113, 35.5, 5);
    text(QStringLiteral("賞与支払"), 116, 35.5, 5);
    text(QStringLiteral("予定年月"), 116, 38, 5);
    text(era.Yotei, 135, 40, 5);
    text(QStringLiteral("年"), 145, 40, 5);
    text(QStringLiteral("月"), 153, 40, 5);
    // Column heads and person rows.
    rect(20.5, 46, 198.5, 222.5);
    for (double x : {43.5, 68.5, 76.5, 150.5, 188.5})
        vline(x, 46, 222.5);
    text(QStringLiteral("②被保険者整理番号"), 21, 47, 5);
    text(QStringLiteral("③生年月日"), 45, 47, 5);
    text(QStringLiteral("※ ＣＤ"), 69, 47, 5);
    text(QStringLiteral("④賞与支払年月日"), 80, 47, 6);
    text(QStringLiteral("⑤賞与額（合計）"), 122, 47, 6);
    text(QStringLiteral("イ 被保険者の氏名"), 152, 46.5, 5);
    text(QStringLiteral("賞与額"), 152, 49, 5);
    text(QStringLiteral("ウ 通貨によるものの額"), 152, 50.8, 4);
    text(QStringLiteral("エ 現物によるものの額"), 170, 50.8, 4);
    text(QStringLiteral("オ 種別"), 189, 47, 5);
    text(QStringLiteral("⑥ ※ 作成原因"), 189, 49.5, 4);
    // Eleven lines bound ten rows of 17 mm; the last falls at 52.5 + 170 = 222.5, the bottom of
    // the frame.
    for (int n = 0; n <= 10; ++n)
        hline(20.5, 198.5, 52.5 + 17 * n);
    for (int n = 0; n < 10; ++n) {
        const double top = 52.5 + 17 * n;
        // Eleven boxes a row: one for the era code, six for the date and four for the amount.
        // Their centres, 82, 88 and so on in 6 mm steps, must match the label places in
        // ReportMake; the first amount digit at 122.5 + 1.5 = 124 is the centre of the eighth box.
        for (int i = 0; i < 11; ++i)
            rect(79.5 + 6 * i, top + 4, 84.5 + 6 * i, top + 11);
        text(QStringLiteral("②"), 21, top + 1, 6);
        text(QStringLiteral("③"), 44, top + 1, 6);
        text(QStringLiteral("元号  年  月  日"), 45, top + 12, 6);
        text(QStringLiteral("④賞与支払年月日"), 79.5, top + 1, 6);
        text(QStringLiteral("元号  年  月  日"), 79.5, top + 12, 6);
        text(QStringLiteral("⑤賞与額（合計）"), 121.5, top + 1, 6);
        text(QStringLiteral("千円"), 145, top + 12, 6);
        text(QStringLiteral("イ"), 151, top + 1, 6);
        // Splits the last two columns of the row: the name and kind above, the two amounts below.
        hline(150.5, 198.5, top + 11);
        text(QStringLiteral("ウ"), 151, top + 11.5, 6);
        text(QStringLiteral("円"), 169.5, top + 13, 6);
        text(QStringLiteral("エ"), 171, top + 11.5, 6);
        text(QStringLiteral("円"), 187, top + 13, 6);
        text(QStringLiteral("オ"), 189, top + 1, 6);
        text(QStringLiteral("⑥"), 189, top + 11.5, 6);
        text(QStringLiteral("送"), 195, top + 4, 6);
        text(QStringLiteral("信"), 195, top + 8, 6);
    }
    bar(20.5, 222.5, 198.5, 222.5);
    // Foot.
    text(QStringLiteral("標準"), 72, 227.5, 7);
    text(QStringLiteral("字体"), 72, 231, 7);
    for (int i = 0; i < 10; ++i)
        rect(81.5 + 6 * i, 227.5, 86.5 + 6 * i, 234.5);
    text(era.Todoke, 147, 228.5, 7);
    text(QStringLiteral("年"), 162, 228.5, 7);
    text(QStringLiteral("月"), 177.5, 228.5, 7);
    text(QStringLiteral("日提出"), 193, 228.5, 7);
    text(QStringLiteral("受 付 日 付 印"), 158, 240, 7);
    rect(20.5, 237.5, 122.5, 256.5);
    text(QStringLiteral("社 会 保 険 労 務 士 記 載 欄"), 71.5, 238.5, 7, 2);
    text(QStringLiteral("印"), 116, 248, 8);
    rect(20.5, 258.5, 122.5, 290);
    text(QStringLiteral("事業所所在地"), 22, 262.5, 7);
    text(QStringLiteral("〒"), 41, 262.5, 7);
    text(QStringLiteral("-"), 56, 262.5, 7);
    text(QStringLiteral("事業所名称"), 22, 269.5, 7);
    text(QStringLiteral("事業主氏名"), 22, 277, 7);
    text(QStringLiteral("電　　　話"), 22, 283.5, 7);
    text(QStringLiteral("("), 59, 283.5, 7);
    text(QStringLiteral(")"), 76, 283.5, 7);
    text(QStringLiteral("局"), 92, 283.5, 7);
    text(QStringLiteral("番"), 114, 283.5, 7);
    text(QStringLiteral("印"), 116, 277, 8);
    text(QStringLiteral("◎※印欄は、記入しないでください。"), 123.5, 260, 8);
    text(QStringLiteral("◎記入方法並びに印字されている数字の説明が裏面にあり"), 123.5, 263.5, 8);
    text(QStringLiteral("　ますので、よく読んで記入してください。"), 123.5, 267, 8);
}

}  // namespace

// Builds the report into MyReport with every label still empty. The data source and the page
// callback both point into this object, so it must stay alive until the output is done.
void TSyoSihaPrint::ReportMake(const QString& ocrFamily)
{
    const bool official = choice_.Yousi == 0;
    // The printer corrections are kept in tenths: an XHosei of 15 becomes 1.5. Each one is passed
    // with both signs, so the content shifts without changing the size of its area. The plain copy
    // has no pre-printed boxes to meet and takes no correction.
    const double xh = official ? SysDef.XHosei / 10.0 : 0;
    const double yh = official ? SysDef.YHosei / 10.0 : 0;
    MyReport = funcReportCreate(QStringLiteral("ＭＳ 明朝"), 9, kPaperA4, yh, -yh, xh, -xh, 0, false, false, false, true,
                                false, false);
    TQRBand* detail = MyReport->detail();
    // The band is as tall as an A4 sheet, so each row of pages_ fills one page.
    detail->height = 297;
    MyReport->dataSource = &pages_;
    MyReport->printIfEmpty = true;
    MyReport->beforePrint = [] { procPageNoClear(); };
    // The form goes into the band before the data labels are made, which keeps it beneath them.
    // Its era names come from the choice, so they are the same on every page.
    if (!official)
        drawPlainForm(detail, funcSyoyoEraCaptions(eras_, funcSyoyoPayDate(choice_.Kai), choice_.YoteiDate,
                                                   choice_.TodokePrint, choice_.TodokeDate));

    // Line spacing moves the data over the pre-printed sheet; the plain copy
    // draws its own form and keeps its places.
    const double k = official ? lineSpacing() : 1.0;
    // The OCR face sits 0.5 mm lower in its boxes than the stand-in.
    const double ocrShift = ocrFamily.isEmpty() ? -0.5 : 0.0;
    // Makes one label and files it under its index. The whole height, OCR shift included, is
    // scaled by k, so the effect grows down the sheet: with k = 1.01, a place at 100 moves by 1 mm
    // and one at 200 by 2 mm.
    auto make = [&](int index, const Place& p) {
        TQRLabel* l = nullptr;
        const double y = (p.y + (p.ocr ? ocrShift : 0.0)) * k;
        procQRLabel(detail, l, QString(), p.x, y, 0, true, p.align, p.size, 0);
        if (p.ocr) {
            l->font.name = ocrFamily.isEmpty() ? QStringLiteral("ＭＳ ゴシック") : ocrFamily;
        }
        lblData_[size_t(index)] = l;
    };
    // Official form places; the plain copy lies 1.5 mm right and 2 mm lower
    // (1 mm for the digit boxes).
    const double dx = official ? 0 : 1.5;
    // Official heights pass unchanged; on the plain copy, 57 for a digit box becomes 58 and 58 for
    // other text becomes 60.
    auto dy = [official](double y, bool box) { return official ? y : y + (box ? 1 : 2); };
    // Index 10 is the first of the seven pay-date boxes and 1 to 6 are the ones after it; on the
    // plain copy its centre, 99 + 1.5 = 100.5, is the middle of the box from 98 to 103.
    make(10, {99 + dx, dy(23, true), 16, 2, true});
    for (int i = 0; i < 6; ++i)
        make(1 + i, {105 + 6 * i + dx, dy(23, true), 16, 2, true});
    make(7, {56 + dx, dy(36, false), 8, 2, false});
    make(8, {100 + dx, dy(36, false), 8, 2, false});
    make(9, {144.5 + dx, dy(36, false), 8, 2, false});
    // On the official sheet the row pitch shrinks a little further down: the second row lies 16.98
    // mm below the first and the tenth 152.1 mm, not 153. The plain copy keeps an even 17 mm to
    // match its drawn lines.
    const double c = official ? 0.01 : 0.0;
    for (int n = 1; n <= kSyoSihaPerPage; ++n) {
        const double off = (17 - n * c) * (n - 1);
        // A person's labels run from b to b + 16, seventeen in all; funcSyoSihaFirstLabel must
        // keep these ranges apart from each other and from the fixed indexes, or one label would
        // replace another in lblData_.
        const int b = funcSyoSihaFirstLabel(n);
        make(b, {37 + dx, dy(58, false) + off, 8, 1, true});
        make(b + 1, {56 + dx, dy(58, false) + off, 8, 2, true});
        // The person's own pay-date boxes: the era code, then six digits.
        make(b + 16, {80.5 + dx, dy(57, true) + off, 16, 2, true});
        for (int i = 0; i < 6; ++i)
            make(b + 2 + i, {86.5 + 6 * i + dx, dy(57, true) + off, 16, 2, true});
        for (int i = 0; i < 4; ++i)
            make(b + 8 + i, {122.5 + 6 * i + dx, dy(57, true) + off, 16, 2, true});
        make(b + 12, {154 + dx, dy(54, false) + off, 8, 0, false});
        make(b + 13, {165 + dx, dy(62.5, false) + off, 8, 1, false});
        make(b + 14, {184 + dx, dy(62.5, false) + off, 8, 1, false});
        make(b + 15, {192 + dx, dy(54, false) + off, 8, 2, false});
    }
    // Year, month and day of the submission date, each placed just before its printed caption: on
    // the plain copy 158.5, 174 and 189.5, against captions at 162, 177.5 and 193.
    const double todoke[3] = {157, 172.5, 188};
    for (int i = 0; i < 3; ++i)
        make(181 + i, {todoke[i] + dx, dy(226.5, false), 8, 1, false});
    make(184, {70 + dx, dy(246, false), 8, 2, false});
    make(185, {53 + dx, dy(260.5, false), 8, 1, false});
    make(186, {66 + dx, dy(260.5, false), 8, 1, false});
    make(187, {69 + dx, dy(260.5, false), 7, 0, false});
    make(188, {69 + dx, dy(263.5, false), 7, 0, false});
    make(189, {44 + dx, dy(267.5, false), 8, 0, false});
    make(190, {44 + dx, dy(275, false), 8, 0, false});
    const double tel[3] = {73, 89, 111};
    for (int i = 0; i < 3; ++i)
        make(191 + i, {tel[i] + dx, dy(281.5, false), 8, 1, false});
    if (!official) {
        // The standard digits of the foot, in the OCR face.
        for (int i = 0; i < 10; ++i) {
            TQRLabel* l = nullptr;
            // These digits are fixed, so they stay out of lblData_ and the page fill never touches
            // them. Each is centred in its box: digit 0 at 84 in the box from 81.5 to 86.5.
            procQRLabel(detail, l, QString::number(i), 84 + 6 * i, 228 + ocrShift, 0, true, 2, 16, 0);
            l->font.name = ocrFamily.isEmpty() ? QStringLiteral("ＭＳ ゴシック") : ocrFamily;
        }
    }
    detail->beforePrint = [this](TQRBand&, bool&) { DetailBeforePrint(); };
}

// Runs before each page is printed. Every label from 1 to kSyoSihaLabels is written, empty texts
// included, so a last page with fewer people keeps nothing from the page before. Each of these
// labels must have been made by ReportMake, since the pointers are used unchecked.
void TSyoSihaPrint::DetailBeforePrint()
{
    const int page = pages_.fieldValue(QStringLiteral("Page")).toInt();
    const TSyoSihaPage texts = funcSyoSihaPage(choice_, eras_, people_, page);
    for (int i = 1; i <= kSyoSihaLabels; ++i)
        lblData_[size_t(i)]->text = texts[size_t(i)];
}

// ------------------------------------------------------------------ the run

bool funcSyoSihaPrint(const TSyoSihaChoice& choice, int result)
{
    // False means that the recalculation or the database failed; having nobody to print is
    // reported to the user but still counts as true.
    const QString caption = QStringLiteral("賞与支払届の印刷");
    try {
        const db::Database company(QStringLiteral("Kelton"));
        const TEraTable eras(db::Database(QStringLiteral("KeltonHolder")));
        std::vector<TSyoSihaPerson> people;
        {
            WaitCursor wait;
            // The recalculation comes before the recipients are read, so the list is built from
            // the round's fresh results. The wait cursor ends with this block, before any message
            // about an empty list.
            if (!funcSyoyoRoundReCalc(company, choice.Kai, caption))
                return false;
            people = funcSyoSihaRecipients(company, choice.Kai);
        }
        if (people.empty()) {
            funcMsgDlg(QStringLiteral("[") + kTitle + QStringLiteral("],,印刷対象のデータがありませんでした。"),
                       MsgKind::Warning);
            return true;
        }
        auto print = std::make_unique<TSyoSihaPrint>(choice, eras, std::move(people));
        // Declared after print and so destroyed before it: the scope ends while the labels' owner
        // and the page rows still exist.
        TReportScope reportScope;
        print->ReportMake(funcOcrFontFamily());
        // The dialog's result is handed on here to decide between printing and preview.
        procReportOutput(result);
        return true;
    } catch (const db::DbError& e) {
        procDBEngineError(e, QString(), QStringLiteral("procPrnSyoSiha"));
        return false;
    }
}

// The template supplies the insurance check and runs the dialog; funcSyoSihaPrint is called only
// when it closes with OK or preview.
void procPrnSyoSiha()
{
    procSyoyoPrintRun<TmdlPrnSyoSiha>(funcSyoSihaPrint);
}

}  // namespace wd::socialins
