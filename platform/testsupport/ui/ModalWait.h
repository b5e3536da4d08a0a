// Waiting for the modal window the code under test opens, without a modal
// loop of the test's own: the steps run from the event loop of the window's
// exec() once it shows (polled every 10 ms). When it has not shown within
// the time limit the test fails and whatever modal window is up is closed,
// so that a test never hangs.
//
//     whenModal<TfmWizard>([](TfmWizard* w) { w->btnNext->click(); ... });
//     EXPECT_TRUE(funcTableInit(rec));   // shows the wizard modally
#pragma once

#include <QString>
#include <QWidget>

#include <functional>

namespace wd::test {

// The general form: match tells the awaited window; what names it in the
// failure.
void whenModal(const std::function<bool(QWidget*)>& match, const std::function<void(QWidget*)>& steps,
               const QString& what, int limitMs = 20000);

// The modal window of class T.
template <class T>
void whenModal(const std::function<void(T*)>& steps, int limitMs = 20000)
{
    whenModal([](QWidget* w) { return qobject_cast<T*>(w) != nullptr; },
              [steps](QWidget* w) { steps(qobject_cast<T*>(w)); }, QString::fromLatin1(T::staticMetaObject.className()),
              limitMs);
}

// The modal window named objectName.
void whenModalNamed(const QString& objectName, const std::function<void(QWidget*)>& steps, int limitMs = 20000);

// Closes a window the test did not expect: a dialog is rejected, any other
// window closed.
void closeUnexpected(QWidget* w);

}  // namespace wd::test
