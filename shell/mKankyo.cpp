/*
 * Edits the screen, print and mail settings of the workstation on three tabs. FormCreate copies
 * the values from SysDef into the controls, and nothing goes back until done receives mrOk, so
 * leaving any other way drops the changes. The five number edits are checked twice by EditExit:
 * through eventFilter when the focus leaves one, and again from buttonClicked when OK is pressed.
 * The shade colour has no edit of its own; it lives in shade_ and is shown by a coloured panel.
 */
#include "shell/mKankyo.h"

#include "foundation/controls/FieldEdit.h"
#include "foundation/controls/KeyCheckBox.h"
#include "foundation/controls/KeyEditDt.h"
#include "foundation/controls/KeyPageControl.h"
#include "foundation/core/uFunction.h"
#include "foundation/core/uGfunc.h"
#include "foundation/core/uGlobal.h"
#include "foundation/forms/gDftForm.h"
#include "foundation/printing/gReport.h"
#include "foundation/printing/mDftPrForm.h"

#include <QApplication>
#include <QColorDialog>
#include <QEvent>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QToolButton>

namespace wd {

namespace {

QGroupBox* group(QWidget* parent, const QString& title, int x, int y, int w, int h)
{
    auto* g = new QGroupBox(title, parent);
    g->setGeometry(x, y, w, h);
    return g;
}

TKeyCheckBox* check(QWidget* parent, const char* name, const QString& text, int x, int y, int w)
{
    auto* c = new TKeyCheckBox(parent);
    c->setObjectName(QString::fromLatin1(name));
    c->setText(text);
    c->setGeometry(x, y, w, 22);
    return c;
}

// Builds one row of caption, edit and unit at the same height y inside the parent group. The edit
// is returned so that the constructor can give it a range and the event filter.
TKeyEditDt* number(QWidget* parent, const char* name, const QString& caption, const QString& unit, int y)
{
    auto* l = new QLabel(caption, parent);
    l->setGeometry(12, y, 110, 22);
    auto* e = new TKeyEditDt(parent);
    e->setObjectName(QString::fromLatin1(name));
    e->setGeometry(124, y, 70, 22);
    // Minus entry is on for each edit built here, since the offsets may be negative. The spacing
    // edit gets it too and depends on its range of 50 to 150 to refuse such a value.
    e->SetOptions(TOptions{dtMinusMode});
    e->SetAlignment(taRightJustify);
    // With the input method off, typing digits does not open a Japanese composition.
    e->setAttribute(Qt::WA_InputMethodEnabled, false);
    auto* u = new QLabel(unit, parent);
    u->setGeometry(200, y, 60, 22);
    return e;
}

}  // namespace

TmdlKankyo::TmdlKankyo(QWidget* parent) : TmdlDefaultForm(parent)
{
    setObjectName(QStringLiteral("mdlKankyo"));
    setWindowTitle(QStringLiteral("環境設定"));
    resize(440, 380);
    btnF1 = new QPushButton(QStringLiteral("F1:ヘルプ"), pnlFunction);
    btnF1->setObjectName(QStringLiteral("btnF1"));
    btnF1->setGeometry(8, 8, 90, 28);

    pgctrlKankyo = new TKeyPageControl(this);
    pgctrlKankyo->setObjectName(QStringLiteral("pgctrlKankyo"));
    pgctrlKankyo->setGeometry(8, 8, 424, 316);
    tshtSheet1 = new QWidget;
    tshtSheet2 = new QWidget;
    tshtSheet3 = new QWidget;
    pgctrlKankyo->addTab(tshtSheet1, QStringLiteral("画面設定"));
    pgctrlKankyo->addTab(tshtSheet2, QStringLiteral("印刷設定"));
    pgctrlKankyo->addTab(tshtSheet3, QStringLiteral("通信設定"));

    kcboxMenuCol = check(tshtSheet1, "kcboxMenuCol", QStringLiteral("メニューウィンドウを表示する（次回から有効）"), 12, 16, 380);
    kcboxGResizeFG = check(tshtSheet1, "kcboxGResizeFG", QStringLiteral("枠とフォントサイズを固定する（次回から有効）"), 12, 46, 380);

    QGroupBox* dot = group(tshtSheet2, QStringLiteral("印字位置調整（ドットプリンタ用）"), 8, 8, 400, 80);
    kedtdYHoseiDot = number(dot, "kedtdYHoseiDot", QStringLiteral("上下の調整量"), QStringLiteral("1/10 mm"), 20);
    // The offsets of the settings record, signed whole numbers.
    kedtdXHoseiDot = number(dot, "kedtdXHoseiDot", QStringLiteral("左右の調整量"), QStringLiteral("1/10 mm"), 48);
    QGroupBox* laser = group(tshtSheet2, QStringLiteral("印字位置調整（レーザープリンタ用）"), 8, 92, 400, 108);
    kedtdYHosei = number(laser, "kedtdYHosei", QStringLiteral("上下の調整量"), QStringLiteral("1/10 mm"), 20);
    kedtdXHosei = number(laser, "kedtdXHosei", QStringLiteral("左右の調整量"), QStringLiteral("1/10 mm"), 48);
    kedtdVHosei = number(laser, "kedtdVHosei", QStringLiteral("行間の補正率"), QStringLiteral("％"), 76);
    // The ranges and the message of the check of each offset.
    const auto offset = [](TKeyEditDt* e, const char* caption, int low, int high) {
        procFieldRule(e, FieldRule::count(QString::fromUtf8(caption), low, high)
                             .withMessage(QStringLiteral("入力した値は有効ではありません。（%1 ～ %2）").arg(low).arg(high)));
    };
    // The unit is a tenth of a millimetre, so -999 to 1000 stands for -99.9 mm to 100.0 mm; the
    // laser limits of -99 to 100 below stand for -9.9 mm to 10.0 mm.
    offset(kedtdYHoseiDot, "上下の調整量", -999, 1000);
    offset(kedtdXHoseiDot, "左右の調整量", -999, 1000);
    offset(kedtdYHosei, "上下の調整量", -99, 100);
    offset(kedtdXHosei, "左右の調整量", -99, 100);
    offset(kedtdVHosei, "行間の補正率", 50, 150);
    QGroupBox* shade = group(tshtSheet2, QStringLiteral("網掛け色"), 8, 204, 400, 60);
    pnlColorSet = new QLabel(shade);
    pnlColorSet->setObjectName(QStringLiteral("pnlColorSet"));
    pnlColorSet->setGeometry(12, 22, 120, 26);
    pnlColorSet->setAutoFillBackground(true);
    btnColorSet = new QPushButton(QStringLiteral("網色"), shade);
    btnColorSet->setObjectName(QStringLiteral("btnColorSet"));
    btnColorSet->setGeometry(140, 22, 70, 26);
    sbtnRestore = new QToolButton(shade);
    sbtnRestore->setObjectName(QStringLiteral("sbtnRestore"));
    sbtnRestore->setToolTip(QStringLiteral("規定値の色に戻す"));
    sbtnRestore->setGeometry(216, 22, 26, 26);

    QGroupBox* mail = group(tshtSheet3, QStringLiteral("送信メール"), 8, 8, 400, 60);
    kcboxMail = check(mail, "kcboxMail", QStringLiteral("メールサイズが１メガバイトを越えたら分割する"), 12, 24, 380);
    kcboxAssignPrnUse = check(tshtSheet2, "kcboxAssignPrnUse", QStringLiteral("モルレンド 指定ドットプリンタを使用する"), 12, 270, 380);

    // Without the filter an edit is not checked when it is left. A further number edit must join
    // this list and the one in buttonClicked.
    for (TKeyEditDt* e : {kedtdYHoseiDot, kedtdXHoseiDot, kedtdYHosei, kedtdXHosei, kedtdVHosei})
        e->installEventFilter(this);
    connect(btnColorSet, &QPushButton::clicked, this, &TmdlKankyo::btnColorSetClick);
    connect(sbtnRestore, &QToolButton::clicked, this, &TmdlKankyo::sbtnRestoreClick);
    connect(btnF1, &QPushButton::clicked, this, &TmdlKankyo::btnF1Click);
}

// Fills the controls from one TKankyoValues read out of SysDef; done builds the same structure
// from the controls, so a new setting needs a line in both methods.
void TmdlKankyo::FormCreate()
{
    TmdlDefaultForm::FormCreate();
    const TKankyoValues v = funcKankyoRead(SysDef);
    // The box is hidden but still loaded below and read again in done, so the stored setting
    // passes through an OK unchanged.
    kcboxAssignPrnUse->hide();
    kcboxMenuCol->setChecked(v.showMenu);
    kcboxGResizeFG->setChecked(v.fixedGrids);
    kedtdYHosei->setText(QString::number(v.YHosei));
    kedtdXHosei->setText(QString::number(v.XHosei));
    kedtdVHosei->setText(QString::number(v.VHosei));
    kedtdYHoseiDot->setText(QString::number(v.YHoseiDot));
    kedtdXHoseiDot->setText(QString::number(v.XHoseiDot));
    kcboxAssignPrnUse->setChecked(v.assignedPrinter);
    kcboxMail->setChecked(v.splitMail);
    SetShadeChoice(funcIntToColor(v.shade));
    pgctrlKankyo->setCurrentWidget(tshtSheet1);
}

// Sets the stored choice and its preview together. The panel shows the palette's Window colour
// because the constructor turned on its background fill.
void TmdlKankyo::SetShadeChoice(const QColor& c)
{
    shade_ = c;
    QPalette p = pnlColorSet->palette();
    p.setColor(QPalette::Window, c);
    pnlColorSet->setPalette(p);
}

// Tells the ranges apart by comparing pointers. Any edit not named here gets the dot printer
// range, so one with other limits needs its own test above the last line.
TKankyoRange TmdlKankyo::rangeOf(TKeyEditDt* edit) const
{
    if (edit == kedtdVHosei)
        return TKankyoRange::Spacing;
    if (edit == kedtdXHosei || edit == kedtdYHosei)
        return TKankyoRange::Laser;
    return TKankyoRange::Dot;
}

bool TmdlKankyo::EditExit(TKeyEditDt* edit)
{
    // An empty message means the text is in range; otherwise the text itself is what the user gets
    // to see.
    const QString message = funcKankyoRangeMessage(rangeOf(edit), edit->text());
    if (message.isEmpty())
        return true;
    funcMsgDlg(message, MsgKind::Error);
    // The tab comes first: OK can be pressed while another tab is showing, and an edit on a hidden
    // page cannot show the focus.
    pgctrlKankyo->setCurrentWidget(tshtSheet2);
    edit->setFocus();
    return false;
}

bool TmdlKankyo::eventFilter(QObject* watched, QEvent* e)
{
    if (e->type() == QEvent::FocusOut && isVisible()) {
        auto* edit = qobject_cast<TKeyEditDt*>(watched);
        // Checked when the focus moves on inside the dialog; Cancel does not
        // check what it will not keep.
        QWidget* now = QApplication::focusWidget();
        // By the time FocusOut arrives, now is the widget gaining the focus. It is null when the
        // user switches to another program, and isAncestorOf is false for a widget in another
        // window such as the message box, so neither of these starts a check.
        if (edit && now && now != btnEsc && isAncestorOf(now))
            EditExit(edit);
    }
    if (e->type() == QEvent::KeyRelease) {
        auto* k = static_cast<QKeyEvent*>(e);
        if (k->key() == Qt::Key_F1 && k->modifiers() == Qt::NoModifier)
            btnF1Click();
    }
    return TmdlDefaultForm::eventFilter(watched, e);
}

void TmdlKankyo::btnColorSetClick()
{
    const QColor c = QColorDialog::getColor(shade_, this, QStringLiteral("網色"));
    // Cancelling the colour dialog returns an invalid colour, and the current shade then stays.
    if (c.isValid())
        SetShadeChoice(c);
}

void TmdlKankyo::sbtnRestoreClick()
{
    SetShadeChoice(funcIntToColor(kStandardShade));
}

void TmdlKankyo::btnF1Click()
{
    // Taking the focus counts as leaving an edit, so the range message may appear before the help
    // does.
    btnF1->setFocus();
    if (TfmDefaultForm::HelpViewer)
        TfmDefaultForm::HelpViewer(QStringLiteral("html\\topic4-4-6.htm"));
}

void TmdlKankyo::buttonClicked(QPushButton* button)
{
    // A value out of range is never stored: OK checks every edit again.
    if (button != btnOk)
        return;
    // Stops at the first edit that fails: with two wrong values one message is shown, the focus
    // goes to that edit, and KeepOpen stops OK from closing the dialog.
    for (TKeyEditDt* e : {kedtdYHoseiDot, kedtdXHoseiDot, kedtdYHosei, kedtdXHosei, kedtdVHosei})
        if (!EditExit(e)) {
            KeepOpen();
            return;
        }
}

void TmdlKankyo::done(int r)
{
    if (r == mrOk) {
        TKankyoValues v;
        v.showMenu = kcboxMenuCol->isChecked();
        v.fixedGrids = kcboxGResizeFG->isChecked();
        v.YHosei = funcKankyoNumber(kedtdYHosei->text());
        v.XHosei = funcKankyoNumber(kedtdXHosei->text());
        v.VHosei = funcKankyoNumber(kedtdVHosei->text());
        v.YHoseiDot = funcKankyoNumber(kedtdYHoseiDot->text());
        v.XHoseiDot = funcKankyoNumber(kedtdXHoseiDot->text());
        v.assignedPrinter = kcboxAssignPrnUse->isChecked();
        v.splitMail = kcboxMail->isChecked();
        v.shade = funcColorToInt(shade_);
        // SysDef is updated before it is written below; the other way round the file would receive
        // the old values.
        procKankyoStore(SysDef, v);
        // ShadeColor is a global apart from the record and would keep the earlier shade if it were
        // not set as well.
        ShadeColor = shade_;
        funcDllSysdefWrite(SysDef);
    }
    TmdlDefaultForm::done(r);
}

}  // namespace wd
