/*
 * Polls for the active modal window with a chain of single-shot timers, so whenModal returns at
 * once and the steps run later from whichever event loop is turning, such as the exec() of the
 * awaited dialog.
 */
#include "platform/testsupport/ui/ModalWait.h"

#include <QApplication>
#include <QDialog>
#include <QElapsedTimer>
#include <QTimer>
#include <gtest/gtest.h>

#include <memory>

namespace wd::test {

void closeUnexpected(QWidget* w)
{
    // The qualified call goes past a done() override of the dialog, which might refuse to close.
    if (auto* d = qobject_cast<QDialog*>(w))
        d->QDialog::done(QDialog::Rejected);
    else if (w)
        w->close();
}

void whenModal(const std::function<bool(QWidget*)>& match, const std::function<void(QWidget*)>& steps,
               const QString& what, int limitMs)
{
    auto timer = std::make_shared<QElapsedTimer>();
    timer->start();
    auto poll = std::make_shared<std::function<void()>>();
    // Only the pending timer holds the poll, so it goes when it is done.
    std::weak_ptr<std::function<void()>> self = poll;
    *poll = [=] {
        QWidget* w = QApplication::activeModalWidget();
        // The match comes before the time limit, so a window found late still gets its steps.
        if (w && match(w)) {
            steps(w);
            return;
        }
        if (timer->elapsed() > limitMs) {
            ADD_FAILURE() << what.toStdString() << " did not show"
                          << (w ? ", shown instead: " + std::string(w->metaObject()->className()) + " "
                                      + w->objectName().toStdString()
                                : std::string());
            closeUnexpected(w);
            return;
        }
        // The running timer still holds the poll, so lock() succeeds and the next timer takes over
        // the ownership.
        QTimer::singleShot(10, [next = self.lock()] { (*next)(); });
    };
    QTimer::singleShot(0, [poll] { (*poll)(); });
}

void whenModalNamed(const QString& objectName, const std::function<void(QWidget*)>& steps, int limitMs)
{
    whenModal([objectName](QWidget* w) { return w->objectName() == objectName; }, steps, objectName, limitMs);
}

}  // namespace wd::test
