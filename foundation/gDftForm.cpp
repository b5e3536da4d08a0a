/*
 * Builds a window with a top panel, a bar of function-key buttons and a message panel, and ties
 * the keyboard to them. An application-wide event filter sees the keys of the focused control
 * first and hands them to FormKeyDown and FormKeyUp, which run the same handlers as a click.
 * FormCreate completes what the constructor builds and needs the window title by then, as it makes
 * the tooltips from it. Tooltips also feed the message panel, which follows the focus within the
 * window.
 */
#include "gDftForm.h"

#include "KeyRadioGroup.h"
#include "KeyStyles.h"
#include "uGfunc.h"

#include <QApplication>
#include <QCloseEvent>
#include <QKeyEvent>

namespace wd {

// Shared by all windows. While it is empty, or a window has no HelpTopic, F1 does nothing.
std::function<void(const QString&)> TfmDefaultForm::HelpViewer;

// Styles 0 and 1 fix only the height, 2 and 3 both sides: a design of 640 by 480 becomes 640 by
// 497 under style 0 and 780 by 484 under style 3. winStyleNarrow matters under style 2 alone, and
// an unknown style keeps the design.
QSize funcDefaultFormSize(int winStyleKbn, bool winStyleNarrow, QSize designed)
{
    switch (winStyleKbn) {
    case 0:
        return {designed.width(), 497};
    case 1:
        return {designed.width(), 489};
    case 2:
        return {780, winStyleNarrow ? 484 : 485};
    case 3:
        return {780, 484};
    default:
        return designed;
    }
}

TfmDefaultForm::TfmDefaultForm(QWidget* parent) : QWidget(parent, Qt::Window)
{
    setObjectName(QStringLiteral("fmDefaultForm"));
    resize(780, 462);

    pnlTop = new QFrame(this);
    pnlTop->setObjectName(QStringLiteral("pnlTop"));
    pnlFunction = new QFrame(this);
    pnlFunction->setObjectName(QStringLiteral("pnlFunction"));
    auto button = [&](QWidget* parent, const char* name, const QString& caption, int left, bool visible) {
        auto* b = new QPushButton(caption, parent);
        b->setObjectName(QString::fromLatin1(name));
        b->setGeometry(left, 4, 81, 24);
        b->setAutoDefault(false);
        b->setVisible(visible);
        return b;
    };
    btnF1 = button(pnlFunction, "btnF1", QStringLiteral("F1:ヘルプ"), 100, true);
    btnF3 = button(pnlFunction, "btnF3", QStringLiteral("F3:印　刷"), 268, true);
    btnF4 = button(pnlFunction, "btnF4", QStringLiteral("F4:　　　"), 352, true);
    btnF2 = button(pnlFunction, "btnF2", QStringLiteral("F2:　　　"), 184, true);
    btnF5 = button(pnlFunction, "btnF5", QStringLiteral("F5:閉じる"), 436, true);
    btnESC = button(pnlFunction, "btnESC", QStringLiteral("Esc:ｷｬﾝｾﾙ"), 12, true);
    btnESC->setToolTip(QStringLiteral("編集前のデータに戻します。"));
    btnBack = button(pnlFunction, "btnBack", QStringLiteral("< 戻る(&B)"), 520, false);
    btnNext = button(pnlFunction, "btnNext", QStringLiteral("次へ(&N) >"), 604, false);
    // This button and btnFinish have the same place, so only one of them can be seen at a time;
    // both start hidden.
    btnCancel = button(pnlFunction, "btnCancel", QStringLiteral("中止(&C)"), 688, false);
    btnFinish = button(pnlFunction, "btnFinish", QStringLiteral("完了(&F)"), 688, false);
    pnlMessage = new QFrame(pnlFunction);
    pnlMessage->setObjectName(QStringLiteral("pnlMessage"));
    pnlMessage->setGeometry(12, 5, 757, 18);
    pnlMessage->setEnabled(false);
    MessageMemo = new QPlainTextEdit(pnlMessage);
    MessageMemo->setReadOnly(true);
    MessageMemo->setGeometry(0, 0, 757, 18);

    connect(btnF1, &QPushButton::clicked, this, [this] { btnF1Click(); });
    connect(btnF3, &QPushButton::clicked, this, [this] { btnF3Click(); });
    connect(btnF5, &QPushButton::clicked, this, [this] { btnF5Click(); });
    connect(btnESC, &QPushButton::clicked, this, [this] { btnESCClick(); });
    connect(qApp, &QApplication::focusChanged, this, &TfmDefaultForm::focusChanged);
    // Key preview: the window sees its controls' keys first.
    qApp->installEventFilter(this);
}

TfmDefaultForm::~TfmDefaultForm()
{
    qApp->removeEventFilter(this);
    procMsgPanelText(0, QString());
    procMsgPanelText(1, QString());
}

void TfmDefaultForm::FormCreate()
{
    created_ = true;
    pnlFunction->setFixedHeight(29);
    for (QPushButton* b : {btnF1, btnF2, btnF3, btnF4, btnF5, btnESC, btnBack, btnNext, btnCancel, btnFinish})
        b->move(b->x(), 4);
    pnlMessage->hide();
    const QString caption = windowTitle();
    btnF1->setToolTip(caption + QStringLiteral("の操作説明を開きます。"));
    btnF3->setToolTip(caption + QStringLiteral("の印刷設定画面を開きます。"));
    btnF5->setToolTip(caption + QStringLiteral("を終了します。"));
    // The panels keep their places as the window is sized.
    pnlTop->setGeometry(0, 0, width(), 30);
    pnlFunction->setGeometry(0, height() - 29, width(), 29);
}

void TfmDefaultForm::FormShow() {}

void TfmDefaultForm::FormResize()
{
    pnlTop->setGeometry(0, 0, width(), 30);
    pnlFunction->setGeometry(0, height() - pnlFunction->height(), width(), pnlFunction->height());
}

void TfmDefaultForm::FormKeyDown(int&, Qt::KeyboardModifiers) {}

// Acts on the release of a bare key; with a modifier held nothing happens.
void TfmDefaultForm::FormKeyUp(int& key, Qt::KeyboardModifiers shift)
{
    if (shift != Qt::NoModifier)
        return;
    switch (key) {
    case Qt::Key_Escape: {
        QWidget* focus = QApplication::focusWidget();
        // Escape offers to restore only while the focus is inside EditPanel. The focus moves to
        // the button first, so the edited control has lost it before the question appears.
        if (EditPanel && focus && EditPanel->isAncestorOf(focus)) {
            btnESC->setFocus(Qt::OtherFocusReason);
            btnESCClick();
        }
        break;
    }
    case Qt::Key_F1:
        btnF1->setFocus(Qt::OtherFocusReason);
        btnF1Click();
        break;
    case Qt::Key_F3:
        btnF3->setFocus(Qt::OtherFocusReason);
        btnF3Click();
        break;
    case Qt::Key_F5:
        btnF5Click();
        break;
    default:
        break;
    }
}

void TfmDefaultForm::btnF1Click()
{
    if (HelpViewer && !HelpTopic.isEmpty())
        HelpViewer(HelpTopic);
}

void TfmDefaultForm::btnESCClick()
{
    if (funcMsgDlg(QStringLiteral("編集前のデータに戻してもよろしいですか？"), MsgKind::Confirmation))
        RestoreData();
}

void TfmDefaultForm::showEvent(QShowEvent* e)
{
    QWidget::showEvent(e);
    FormShow();
}

void TfmDefaultForm::resizeEvent(QResizeEvent* e)
{
    QWidget::resizeEvent(e);
    FormResize();
}

void TfmDefaultForm::closeEvent(QCloseEvent* e)
{
    QWidget::closeEvent(e);
    // Set only after the close is accepted, as a refused close must leave the window alive. Qt
    // looks at the attribute once this handler has returned.
    if (e->isAccepted())
        setAttribute(Qt::WA_DeleteOnClose);
}

bool TfmDefaultForm::eventFilter(QObject* watched, QEvent* e)
{
    if ((e->type() == QEvent::KeyPress || e->type() == QEvent::KeyRelease) && watched->isWidgetType()) {
        auto* w = static_cast<QWidget*>(watched);
        // Each key once: as it reaches the control that has the focus.
        QWidget* focus = QApplication::focusWidget();
        // Qt offers an unhandled key to the parents in turn, and the filter sees each of those
        // deliveries. Accepting only the focused control, or the window itself when nothing has
        // the focus, keeps one key from being handled several times.
        if (w->window() == this && (w == focus || (!focus && w == this))) {
            auto* ke = static_cast<QKeyEvent*>(e);
            int key = ke->key();
            const Qt::KeyboardModifiers shift = funcShiftState(ke->modifiers());
            if (e->type() == QEvent::KeyPress)
                FormKeyDown(key, shift);
            else if (!ke->isAutoRepeat())
                FormKeyUp(key, shift);
            // The handlers get key by reference: one that sets it to 0 has used the key up, and
            // the control never receives it.
            if (key == 0)
                return true;
        }
    }
    return QWidget::eventFilter(watched, e);
}

void TfmDefaultForm::focusChanged(QWidget*, QWidget* now)
{
    // When the focus leaves for another window, the last hint stays.
    if (!now || now->window() != this)
        return;
    QString hint = now->toolTip();
    if (auto* b = qobject_cast<TKeyGroupButton*>(now))
        hint = b->Group()->toolTip();
    procMsgPanelText(0, hint);
}

}  // namespace wd
