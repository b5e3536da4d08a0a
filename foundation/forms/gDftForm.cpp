#include "foundation/forms/gDftForm.h"

#include "foundation/controls/KeyRadioGroup.h"
#include "foundation/controls/KeyStyles.h"
#include "foundation/core/uGfunc.h"
#include "foundation/core/uGlobal.h"
#include "foundation/forms/FormSize.h"
#include "foundation/forms/WidgetPresenter.h"
#include "platform/widgets/grid.h"
#include "platform/widgets/kanaedit.h"

#include <QAbstractButton>
#include <QApplication>
#include <QCloseEvent>
#include <QKeyEvent>
#include <QKeySequence>
#include <QShowEvent>
#include <QVBoxLayout>

namespace wd {

std::function<void(const QString&)> TfmDefaultForm::HelpViewer;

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

TfmDefaultForm::TfmDefaultForm(QWidget* parent)
    : QWidget(parent, Qt::Window), GridSizeInfo(std::make_unique<std::array<TGridSizeInfo, kGridSlots>>())
{
    installWidgetPresenter();
    setObjectName(QStringLiteral("fmDefaultForm"));
    resize(780, 462);
    // No resize is acted on before the window is shown.
    ResizeInfo.State = 2;

    pnlTop = new QFrame(this);
    pnlTop->setObjectName(QStringLiteral("pnlTop"));
    pnlTop->setProperty("Align", ControlAlign::Top);
    pnlTop->setGeometry(0, 0, 780, 30);
    pnlFunction = new QFrame(this);
    pnlFunction->setObjectName(QStringLiteral("pnlFunction"));
    pnlFunction->setProperty("Align", ControlAlign::Bottom);
    pnlFunction->setGeometry(0, 462 - 33, 780, 33);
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
    btnCancel = button(pnlFunction, "btnCancel", QStringLiteral("中止(&C)"), 688, false);
    btnFinish = button(pnlFunction, "btnFinish", QStringLiteral("完了(&F)"), 688, false);
    pnlMessage = new QFrame(pnlFunction);
    pnlMessage->setObjectName(QStringLiteral("pnlMessage"));
    pnlMessage->setGeometry(12, 5, 757, 18);
    pnlMessage->setEnabled(false);
    MessageMemo = new QPlainTextEdit(pnlMessage);
    MessageMemo->setObjectName(QStringLiteral("MessageMemo"));
    MessageMemo->setProperty("Align", ControlAlign::Client);
    MessageMemo->setReadOnly(true);
    auto* fill = new QVBoxLayout(pnlMessage);
    fill->setContentsMargins(0, 0, 0, 0);
    fill->addWidget(MessageMemo);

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
    // The window's own part is gone; the focus its fields give up as they
    // go must reach none of its handlers.
    QObject::disconnect(qApp, nullptr, this, nullptr);
    qApp->removeEventFilter(this);
    procMsgPanelText(0, QString());
    procMsgPanelText(1, QString());
}

void TfmDefaultForm::FormCreate()
{
    created_ = true;
    ResizeInfo.State = 2;
    procHistoryJob(1, this);

    pnlFunction->resize(pnlFunction->width(), 29);
    for (QPushButton* b : {btnF1, btnF2, btnF3, btnF4, btnF5, btnESC, btnBack, btnNext, btnCancel, btnFinish})
        b->move(b->x(), 4);
    pnlMessage->hide();

    // The grids' designed widths, in component order; a grid beyond the
    // slots keeps its columns as they are.
    grids_.clear();
    *GridSizeInfo = {};
    for (Grid* g : findChildren<Grid*>()) {
        if (grids_.size() >= kGridSlots)
            break;
        TGridSizeInfo& slot = (*GridSizeInfo)[size_t(grids_.size())];
        procGridSizeInfoSet(g, slot);
        slot.Align = std::uint8_t(g->property("Align").toInt());
        // The grid control has no fixed right column, so RightColWidth
        // stays 0.
        grids_.append(g);
    }

    const QString caption = windowTitle();
    btnF1->setToolTip(caption + QStringLiteral("の操作説明を開きます。"));
    btnF3->setToolTip(caption + QStringLiteral("の印刷設定画面を開きます。"));
    btnF5->setToolTip(caption + QStringLiteral("を終了します。"));

    if (WinStyleKbn >= 0 && WinStyleKbn <= 3) {
        // The style's sizes are those of the base window's design; a window
        // designed larger keeps its size, or its lower controls would be cut
        // off before its design is recorded.
        resize(funcDefaultFormSize(WinStyleKbn, WinStyleNarrow, size()).expandedTo(size()));
        ResizeEnabled = true;
    }
    placePanels();
}

void TfmDefaultForm::FormShow()
{
    ResizeInfo.State = 0;
    ResizeInfo.Remember = 1;
    ResizeInfo.MinWidth = ResizeInfo.MinHeight = 0;
    ResizeInfo.MaxWidth = ResizeInfo.MaxHeight = 0;
    procFormResize(this, ResizeInfo);
    // With these visual styles a grid that follows the window's width is
    // designed 16 pixels narrower: the room of its vertical scroll bar.
    if (WinStyleKbn == 2 || WinStyleKbn == 3) {
        for (TGridSizeInfo& slot : *GridSizeInfo) {
            if (slot.Align != ControlAlign::None && slot.Align != ControlAlign::Left)
                slot.DesignWidth = std::int16_t(slot.DesignWidth - 16);
        }
    }
}

void TfmDefaultForm::FormResize()
{
    if (ResizeEnabled) {
        procFormResize(this, ResizeInfo);
        if (SysDef.GResizeFG == 1) {
            for (int k = 0; k < grids_.size(); ++k) {
                if (grids_[k])
                    procGridColResize(this, grids_[k], (*GridSizeInfo)[size_t(k)]);
            }
        }
    }
    placePanels();
}

void TfmDefaultForm::FormClose(TCloseAction& Action)
{
    procHistoryJob(2, this);
    procFormSizeSave(this, ResizeInfo);
    Action = caFree;
}

// The panels stay at the top and the bottom, at their (rescaled) heights.
void TfmDefaultForm::placePanels()
{
    pnlTop->setGeometry(0, 0, width(), pnlTop->height());
    pnlFunction->setGeometry(0, height() - pnlFunction->height(), width(), pnlFunction->height());
}

void TfmDefaultForm::FormKeyDown(int&, Qt::KeyboardModifiers) {}

void TfmDefaultForm::FormKeyUp(int& key, Qt::KeyboardModifiers shift)
{
    if (shift != Qt::NoModifier)
        return;
    switch (key) {
    case Qt::Key_Escape: {
        // From any control of the window, a function key's button too: the
        // edit it takes back is the window's, wherever the focus stands.
        QWidget* focus = QApplication::focusWidget();
        if (EditPanel && focus && ownsWidget(focus)) {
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
    // Once, as a work window of the main window is shown once: its frame
    // shows it again as it is maximised and restored, and recording the
    // design then would take the rescaled layout and font for the design,
    // shrinking them at every round (and move the focus). Not when the
    // window comes back from being minimised either.
    if (!e->spontaneous() && !shownOnce_) {
        shownOnce_ = true;
        FormShow();
        if (isWindow())
            procPlaceOnScreen(this, CentreOnScreen);
    }
}

void TfmDefaultForm::resizeEvent(QResizeEvent* e)
{
    QWidget::resizeEvent(e);
    FormResize();
}

void TfmDefaultForm::closeEvent(QCloseEvent* e)
{
    // A cell being typed goes into its grid, read by its rule as leaving it
    // reads it, before the window saves as it closes.
    if (QWidget* focus = QApplication::focusWidget(); focus && ownsWidget(focus))
        for (QWidget* w = focus->parentWidget(); w && w != this; w = w->parentWidget())
            if (auto* grid = qobject_cast<Grid*>(w)) {
                if (grid->isEditing())
                    grid->EndEdit(true);
                break;
            }
    TCloseAction action = caHide;
    FormClose(action);
    switch (action) {
    case caNone:
        e->ignore();
        break;
    case caMinimize:
        e->ignore();
        showMinimized();
        break;
    case caFree:
        setAttribute(Qt::WA_DeleteOnClose);
        e->accept();
        break;
    case caHide:
        e->accept();
        break;
    }
}

bool TfmDefaultForm::ownsWidget(const QWidget* w) const
{
    // Inside the main window's work area the form is no window of its own,
    // so the nearest window is the main window: the form is found by walking
    // up to it, stopping at a window of its own (a dialog) or another form.
    for (; w; w = w->parentWidget()) {
        if (w == this)
            return true;
        if (w->isWindow() || qobject_cast<const TfmDefaultForm*>(w))
            return false;
    }
    return false;
}

bool TfmDefaultForm::focusNextPrevChild(bool next)
{
    // In the work area the next control after the window's last one is its
    // frame, which passes the focus on to the window's first: the window
    // would see its field left for something outside it, and then the
    // first control entered from outside, and the leaving of its panel,
    // where it saves, would go unseen.
    // A control going out of sight (its page turned, its window closing)
    // hands the focus on as the platform does.
    QWidget* from = QApplication::focusWidget();
    if (isWindow() || !from || !from->isVisible() || !ownsWidget(from))
        return QWidget::focusNextPrevChild(next);
    for (QWidget* w = next ? from->nextInFocusChain() : from->previousInFocusChain(); w != from;
         w = next ? w->nextInFocusChain() : w->previousInFocusChain()) {
        if ((w->focusPolicy() & Qt::TabFocus) == Qt::TabFocus && !w->focusProxy() && w->isVisibleTo(this) &&
            w->isEnabled() && ownsWidget(w)) {
            w->setFocus(next ? Qt::TabFocusReason : Qt::BacktabFocusReason);
            return true;
        }
    }
    return false;
}

QAbstractButton* TfmDefaultForm::mnemonicButton(int key) const
{
    const QKeySequence wanted(QKeyCombination(Qt::AltModifier, Qt::Key(key)));
    for (QAbstractButton* b : findChildren<QAbstractButton*>())
        if (b->isEnabled() && b->isVisibleTo(this) && ownsWidget(b) && QKeySequence::mnemonic(b->text()) == wanted)
            return b;
    return nullptr;
}

bool TfmDefaultForm::eventFilter(QObject* watched, QEvent* e)
{
    // Alt and a letter underlined on a button of this window presses that
    // button, as it does in a window of its own: inside the work area the
    // main window's menu bar carries the same letters and would take it.
    if ((e->type() == QEvent::ShortcutOverride || e->type() == QEvent::KeyPress) && watched->isWidgetType()
        && watched == QApplication::focusWidget() && ownsWidget(static_cast<QWidget*>(watched))) {
        auto* ke = static_cast<QKeyEvent*>(e);
        if (ke->modifiers() == Qt::AltModifier) {
            if (QAbstractButton* b = mnemonicButton(ke->key())) {
                if (e->type() == QEvent::ShortcutOverride)
                    ke->accept();
                else
                    b->click();
                return true;
            }
        }
    }
    if ((e->type() == QEvent::KeyPress || e->type() == QEvent::KeyRelease) && watched->isWidgetType()) {
        auto* w = static_cast<QWidget*>(watched);
        // Each key once: as it reaches the control that has the focus.
        QWidget* focus = QApplication::focusWidget();
        if (ownsWidget(w) && (w == focus || (!focus && w == this))) {
            auto* ke = static_cast<QKeyEvent*>(e);
            int key = ke->key();
            const Qt::KeyboardModifiers shift = funcShiftState(ke->modifiers());
            if (e->type() == QEvent::KeyPress) {
                pressed_.insert(key);
                FormKeyDown(key, shift);
            } else if (!ke->isAutoRepeat()) {
                // A key let go here that was pressed elsewhere (Esc that
                // closed a drop-down list or a dialog) is not this window's.
                if (!pressed_.remove(key))
                    return QWidget::eventFilter(watched, e);
                FormKeyUp(key, shift);
            }
            if (key == 0)
                return true;
            // A kana edit is a plain line edit, not one of the own controls
            // that go on with Enter: Enter goes on from it as from them.
            if (e->type() == QEvent::KeyPress && shift == Qt::NoModifier
                && (key == Qt::Key_Return || key == Qt::Key_Enter) && qobject_cast<KanaEdit*>(w)) {
                procFocusMove(w, true);
                return true;
            }
        }
    }
    return QWidget::eventFilter(watched, e);
}

void TfmDefaultForm::focusChanged(QWidget*, QWidget* now)
{
    if (!now || !ownsWidget(now))
        return;
    QString hint = now->toolTip();
    if (auto* b = qobject_cast<TKeyGroupButton*>(now))
        hint = b->Group()->toolTip();
    procMsgPanelText(0, hint);
}

}  // namespace wd
