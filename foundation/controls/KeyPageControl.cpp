/*
 * Handles the tab bar's keys and focus changes for the page control by filtering the bar's events
 * before the bar gets them. A key the rules take stops here, while releases and focus changes are
 * reported and still go on.
 */
#include "foundation/controls/KeyPageControl.h"

#include <QKeyEvent>
#include <QTabBar>

namespace wd {

TKeyPageControl::TKeyPageControl(QWidget* parent) : QTabWidget(parent)
{
    tabBar()->installEventFilter(this);
}

bool TKeyPageControl::eventFilter(QObject* watched, QEvent* e)
{
    if (watched == tabBar()) {
        if (e->type() == QEvent::KeyPress) {
            auto* ke = static_cast<QKeyEvent*>(e);
            std::unique_ptr<QKeyEvent> replacement;
            // The bar types no characters, so a changed one is moot.
            if (keyRules(this, ke, Judge::AfterHandler, replacement))
                return true;
        } else if (e->type() == QEvent::KeyRelease) {
            // Reported ahead of the bar's own handling, since a filter sees the event first.
            keyUpHandler(this, static_cast<QKeyEvent*>(e));
        } else if (e->type() == QEvent::FocusIn && funcIsEnterExit(static_cast<QFocusEvent*>(e))) {
            enterHandler(this);
        } else if (e->type() == QEvent::FocusOut && funcIsEnterExit(static_cast<QFocusEvent*>(e))) {
            exitHandler(this);
        }
    }
    return QTabWidget::eventFilter(watched, e);
}

}  // namespace wd
