/*
 * Asks for one amount in a modal dialog that has no buttons. funcKingakuInput presets the field
 * and runs the dialog, the event filter turns Enter into a stored Amount with Confirmed set, and
 * the function then picks its result by that flag.
 */
#include "processing/ui/mKingaku.h"

#include "foundation/controls/KeyEditDt.h"

#include <QKeyEvent>

namespace wd::processing {

TmdlKingakuInput::TmdlKingakuInput(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("mdlKingakuInput"));
    setWindowTitle(QStringLiteral("賞与計算対象"));
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint);
    resize(180, 40);
    kedtdKingaku = new TKeyEditDt(this);
    kedtdKingaku->setObjectName(QStringLiteral("kedtdKingaku"));
    kedtdKingaku->setGeometry(8, 8, 164, 24);
    kedtdKingaku->setAttribute(Qt::WA_InputMethodEnabled, false);
    kedtdKingaku->installEventFilter(this);
}

bool TmdlKingakuInput::eventFilter(QObject* watched, QEvent* e)
{
    // Catching the keys ahead of the field, and returning true, keeps the field from handling
    // Enter or Esc itself.
    if (watched == kedtdKingaku && e->type() == QEvent::KeyPress) {
        auto* k = static_cast<QKeyEvent*>(e);
        if (k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter) {
            Amount = kedtdKingaku->GetValue();
            Confirmed = true;
            accept();
            return true;
        }
        if (k->key() == Qt::Key_Escape && k->modifiers() == Qt::NoModifier) {
            Confirmed = false;
            reject();
            return true;
        }
    }
    return QDialog::eventFilter(watched, e);
}

Currency funcKingakuInput(int kind, int top, int left, int width, Currency amount)
{
    TmdlKingakuInput d;
    d.setWindowTitle(kind == 0 ? QStringLiteral("賞与計算対象") : QStringLiteral("前月課税対象"));
    // With left 100 and width 80 the dialog opens at 180, beside the cell rather than over it.
    d.move(left + width, top);
    d.kedtdKingaku->SetValue(amount);
    d.exec();
    // Confirmed starts false, so closing by any way other than Enter gives back the amount passed
    // in.
    return d.Confirmed ? d.Amount : amount;
}

}  // namespace wd::processing
