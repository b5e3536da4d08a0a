#include "foundation/forms/mDftForm.h"

#include "foundation/controls/KeyStyles.h"
#include "foundation/forms/WidgetPresenter.h"
#include "platform/report/fonts.h"
#include "platform/widgets/grid.h"

#include <QApplication>
#include <QKeyEvent>
#include <QToolButton>

namespace wd {

TmdlDefaultForm::TmdlDefaultForm(QWidget* parent) : QDialog(parent)
{
    installWidgetPresenter();
    setObjectName(QStringLiteral("mdlDefaultForm"));
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint);
    QFont f(report::mapFontFamily(QStringLiteral("ＭＳ Ｐゴシック")));
    f.setPixelSize(12);
    setFont(f);
    resize(410, 185);

    pnlFunction = new QFrame(this);
    pnlFunction->setObjectName(QStringLiteral("pnlFunction"));
    btnEsc = new QPushButton(QStringLiteral("キャンセル"), pnlFunction);
    btnEsc->setObjectName(QStringLiteral("btnEsc"));
    btnOk = new QPushButton(QStringLiteral("OK"), pnlFunction);
    btnOk->setObjectName(QStringLiteral("btnOk"));
    for (QPushButton* b : {btnEsc, btnOk}) {
        b->resize(81, 24);
        b->setFocusPolicy(Qt::ClickFocus);
        b->setAutoDefault(false);
    }
    SetModalResult(btnOk, mrOk);
    SetModalResult(btnEsc, mrCancel);
    // The dialog sees its controls' keys before they do, as a form with
    // key preview: the own edits keep Esc from reaching a plain dialog.
    qApp->installEventFilter(this);
}

TmdlDefaultForm::~TmdlDefaultForm()
{
    // The dialog's own part is gone; the focus its fields give up as they
    // go must reach none of its handlers.
    QObject::disconnect(qApp, nullptr, this, nullptr);
    qApp->removeEventFilter(this);
}

namespace {

// Esc means something to the control itself: the grid undoes the cell being
// typed, a field with ksEsc takes its stored value back.
bool usesEsc(QWidget* w)
{
    for (QWidget* p = w; p && !p->isWindow(); p = p->parentWidget())
        if (auto* g = qobject_cast<Grid*>(p))
            return g->isEditing();
    const auto* own = dynamic_cast<const TKeyControl*>(w);
    return own && own->KeyStyles.has(ksEsc);
}

}  // namespace

bool TmdlDefaultForm::eventFilter(QObject* watched, QEvent* e)
{
    // A function key let go is the dialog's whichever of its controls has
    // the focus: a line edit keeps the release it has no use for, and the
    // dialogs act on their function keys as they are let go.
    if (e->type() == QEvent::KeyRelease && watched != this && watched->isWidgetType() &&
        watched == QApplication::focusWidget() && static_cast<QWidget*>(watched)->window() == this) {
        auto* ke = static_cast<QKeyEvent*>(e);
        if (ke->key() >= Qt::Key_F1 && ke->key() <= Qt::Key_F12) {
            keyReleaseEvent(ke);
            return true;
        }
    }
    if (e->type() != QEvent::KeyPress || !watched->isWidgetType() || watched != QApplication::focusWidget())
        return QDialog::eventFilter(watched, e);
    auto* w = static_cast<QWidget*>(watched);
    auto* ke = static_cast<QKeyEvent*>(e);
    if (w->window() != this || funcShiftState(ke->modifiers()) != Qt::NoModifier)
        return QDialog::eventFilter(watched, e);
    if (ke->key() == Qt::Key_Escape && !usesEsc(w)) {
        reject();
        return true;
    }
    if (ke->key() == Qt::Key_Return || ke->key() == Qt::Key_Enter) {
        auto* button = qobject_cast<QAbstractButton*>(w);
        if (button && (qobject_cast<QPushButton*>(w) || qobject_cast<QToolButton*>(w)) && button->isEnabled()) {
            button->click();
            return true;
        }
    }
    return QDialog::eventFilter(watched, e);
}

void TmdlDefaultForm::SetModalResult(QPushButton* button, int result)
{
    button->setProperty("modalResult", result);
    disconnect(button, &QPushButton::clicked, this, nullptr);
    connect(button, &QPushButton::clicked, this, [this, button] {
        keepOpen_ = false;
        buttonClicked(button);
        const int result = button->property("modalResult").toInt();
        if (!keepOpen_ && result != mrNone)
            done(result);
    });
}

void TmdlDefaultForm::reject()
{
    done(mrCancel);
}

void TmdlDefaultForm::showEvent(QShowEvent* e)
{
    QDialog::showEvent(e);
    FormShow();
}

void TmdlDefaultForm::resizeEvent(QResizeEvent* e)
{
    QDialog::resizeEvent(e);
    pnlFunction->setGeometry(0, height() - kFunctionHeight, width(), kFunctionHeight);
    btnEsc->move(pnlFunction->width() - 100, 4);
    btnOk->move(pnlFunction->width() - 192, 4);
}

}  // namespace wd
