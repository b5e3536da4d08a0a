/*
 * Asks for the options of the summary table, builds its pages and prints or previews them.
 * btnOkClick copies the dialog's state into the shared PrnOption globals, and procPrnChoHoutei
 * gathers those into THouteiOptions once exec has returned. The page data is read first, and the
 * report is opened only when there is a page to draw. The password for the company's number is
 * asked at the tick and tested again when the options are stored.
 */
#include "statutory/ui/mCHPrnHoutei.h"

#include "foundation/core/SysRecords.h"
#include "foundation/core/uGfunc.h"
#include "foundation/core/uGlobal.h"
#include "foundation/core/uMNLog.h"
#include "foundation/forms/mDftForm.h"
#include "foundation/printing/gReport.h"
#include "platform/db/Database.h"
#include "platform/db/DbError.h"
#include "statutory/uCHPrnHoutei.h"
#include "statutory/ui/ChoHouteiForm.h"

#include <QApplication>

#include <memory>

namespace wd::statutory {

namespace {

const QString kCaption = QStringLiteral("法定調書合計表");

// The ticks in their places on screen (left column, then right) and the
// print option each keeps.
struct Tick {
    int number;
    const char* caption;
    int option;
};
// The order here is the order on screen, with number naming the checkbox and option the global.
// Each option is the number plus 4, so tick 13 keeps PrnOption17.
constexpr Tick kTicks[15] = {
    {13, "税務署名を印刷する", 17},        {1, "住所又は所在地を印刷する", 5},   {2, "氏名又は名称を印刷する", 6},
    {14, "個人番号又は法人番号を印刷する", 18}, {3, "代表者氏名を印刷する", 7},      {4, "事業種目を印刷する", 8},
    {5, "作成責任者を印刷する", 9},        {6, "作成税理士を印刷する", 10},      {7, "署番号を印刷する", 11},
    {8, "整理番号を印刷する", 12},         {9, "提出区分を印刷する", 13},        {10, "提出媒体を印刷する", 14},
    {15, "本店等一括提出有無を印刷する", 19}, {11, "翌年以降送付要否を印刷する", 15}, {12, "税理士番号を印刷する", 16},
};

// Maps an option number to its global. Numbers 0 to 4 and those past 19 give nullptr, and the
// callers dereference without a test, so kTicks and the loop in procPrnChoHoutei must stay within
// 5 to 19.
int* optionOf(int n)
{
    int* const options[20] = {nullptr,      nullptr,      nullptr,      nullptr,      nullptr,
                              &PrnOption5,  &PrnOption6,  &PrnOption7,  &PrnOption8,  &PrnOption9,
                              &PrnOption10, &PrnOption11, &PrnOption12, &PrnOption13, &PrnOption14,
                              &PrnOption15, &PrnOption16, &PrnOption17, &PrnOption18, &PrnOption19};
    return n >= 0 && n < 20 ? options[n] : nullptr;
}

bool numbersAllowed()
{
    return KaisyaDef.MNUse && OpMNAdmin;
}

}  // namespace

TmdlCHPrnHoutei::TmdlCHPrnHoutei(QWidget* parent) : TmdlDefaultPrintForm1(parent)
{
    setObjectName(QStringLiteral("mdlCHPrnHoutei"));
    setWindowTitle(kCaption);
    rgrpYousi = new QGroupBox(QStringLiteral("用紙選択"), pnlLeft);
    rgrpYousi->setGeometry(8, 4, 200, 70);
    const char* const papers[2] = {"ＯＣＲ用紙", "白紙（控え）"};
    for (int i = 0; i < 2; ++i) {
        krbtnYousi[i] = new TKeyRadioButton(rgrpYousi);
        krbtnYousi[i]->setText(QString::fromUtf8(papers[i]));
        krbtnYousi[i]->setGeometry(8, 20 + 24 * i, 180, 22);
    }
    krbtnYousi[0]->setChecked(true);
    submit.Create(pnlLeft, 8, 80);
    submit.gboxMakeDay->setTitle(QStringLiteral("提出日"));
    submit.ChkbDate->setText(QStringLiteral("提出日を印刷する"));
    // The left column's width, the date below the tick.
    submit.gboxMakeDay->resize(200, 78);
    submit.ChkbDate->setGeometry(8, 18, 184, 22);
    submit.kdlcbMakeDay->setGeometry(8, 46, 60, 22);
    submit.kmedtMakeDay->setGeometry(72, 46, 64, 22);
    gboxSyoriNen = funcChoYearBox(pnlLeft, QRect(8, 166, 200, 76), kdlcbSyoriNen, kedtdSyoriNen);
    cboxNenpflg = new TKeyCheckBox(gboxSyoriNen);
    cboxNenpflg->setText(QStringLiteral("年を印刷する（ＯＣＲ）"));
    cboxNenpflg->setGeometry(8, 46, 180, 22);
    gboxTeisyutu = new QGroupBox(QStringLiteral("提出者"), pnlLeft);
    gboxTeisyutu->setGeometry(216, 4, 440, 238);
    for (int i = 0; i < 15; ++i) {
        const Tick& t = kTicks[i];
        auto* box = new TKeyCheckBox(gboxTeisyutu);
        box->setObjectName(QStringLiteral("cboxTeisyutuinfo%1").arg(t.number));
        box->setText(QString::fromUtf8(t.caption));
        // Eight boxes fill the left column before the right one starts: i = 8 gives column 1, row
        // 0, at x 224 and y 20.
        box->setGeometry(8 + 216 * (i / 8), 20 + 26 * (i % 8), 210, 22);
        // Box 14 starts clear because ticking it has to go through the password.
        box->setChecked(t.number != 14);
        // The array is indexed by the tick's number, so slot 0 stays null.
        cboxTeisyutuinfo[size_t(t.number)] = box;
    }
    // clicked is not emitted by setChecked, so the code can clear the box without asking for the
    // password again.
    connect(cboxTeisyutuinfo[14], &QCheckBox::clicked, this, &TmdlCHPrnHoutei::cboxTeisyutuinfo14Click);
    connect(submit.ChkbDate, &QCheckBox::clicked, this, [this] { submit.ChkbDateClick(); });
}

void TmdlCHPrnHoutei::FormCreate()
{
    TmdlDefaultPrintForm1::FormCreate();
    btnText->hide();
    btnCopy->hide();
    btnTest->hide();
    submit.Setup(kCaption);
    year_ = TChoYearInput(kdlcbSyoriNen, kedtdSyoriNen);
    year_.Setup(kCaption);
    // The box is hidden, not removed, so btnOkClick can still read all fifteen.
    cboxTeisyutuinfo[14]->setVisible(numbersAllowed());
    cboxTeisyutuinfo[14]->setChecked(false);
}

// Ticking asks for the password and a refusal clears the box; clearing it asks nothing.
void TmdlCHPrnHoutei::cboxTeisyutuinfo14Click()
{
    TKeyCheckBox* box = cboxTeisyutuinfo[14];
    if (box->isChecked() && !password_.Ask(0, recordText(KaisyaDef.MNPW)))
        box->setChecked(false);
}

void TmdlCHPrnHoutei::btnOkClick()
{
    TmdlDefaultPrintForm1::btnOkClick();
    // Here 1 means blank paper and 0 the OCR form.
    PrnOption1 = krbtnYousi[1]->isChecked() ? 1 : 0;
    PrnOption2 = submit.ChkbDate->isChecked() ? 1 : 0;
    MakeDay = submit.Date();
    PrnOption4 = year_.Year();
    for (const Tick& t : kTicks)
        *optionOf(t.option) = cboxTeisyutuinfo[size_t(t.number)]->isChecked() ? 1 : 0;
    // The company's number only with its tick, the password given, in an
    // office that uses numbers, for an operator who administers them.
    if (!numbersAllowed() || !password_.Given())
        PrnOption18 = 0;
}

void procPrnChoHoutei()
{
    auto dialog = std::make_unique<TmdlCHPrnHoutei>(QApplication::activeWindow());
    dialog->FormCreate();
    const int result = dialog->exec();
    if (result == mrCancel || result == mrNone)
        return;
    THouteiOptions o;
    o.blank = PrnOption1 == 1;
    o.date = PrnOption2 == 1;
    o.makeDay = MakeDay;
    o.year = PrnOption4;
    // This tick has no global, so it is read here while the dialog still exists.
    o.yearOnOcr = dialog->cboxNenpflg->isChecked();
    for (int n = 5; n <= 19; ++n)
        o.ticks[size_t(n)] = *optionOf(n) == 1;
    dialog.reset();
    const QString title = QString::fromUtf8(kHouteiTitle);
    try {
        const TEraTable eras(db::Database(QStringLiteral("KeltonHolder")));
        const THouteiPrint print = funcHouteiPrint(db::Database(QStringLiteral("Kelton")), o, eras);
        if (print.pages.empty()) {
            funcMsgDlg(QStringLiteral("[") + title + QStringLiteral("],,印刷対象のデータがありませんでした。"),
                       MsgKind::Warning);
            return;
        }
        bool shown = false;
        {
            // scope ends with this block, before the log row and the warning; shown lives outside
            // it to carry the result on.
            TReportScope scope;
            procHouteiFormMake(print, o, eras, funcOcrFontFamily());
            shown = funcReportOutput(result);
        }
        // The log row follows an output that carried the number.
        if (shown && print.numberPrinted)
            procMNLogOperatorRow(title, QStringLiteral("法人(個人)番号が印刷されました。"), 0, 0);
        // The warning does not depend on shown, so it appears even when nothing was output.
        const QString warning = funcHouteiWarningText(print);
        if (!warning.isEmpty())
            funcMsgDlg(warning, MsgKind::Warning);
    } catch (const db::DbError& e) {
        procDBEngineError(e, QString(), QStringLiteral("procPrnChoHoutei"));
    }
}

}  // namespace wd::statutory
