// The attendance dialogs whose usual answer is OK give it on an Enter that
// no control takes for itself (the own controls move on with it); Esc
// cancels from anywhere.
#include "attendance/ui/mTSAction.h"
#include "attendance/ui/mTSGetInfo.h"

#include <QApplication>
#include <QTest>

#include <gtest/gtest.h>

namespace wd::attendance::test {
namespace {

int answered(TmdlDefaultForm& d, int key)
{
    d.show();
    QApplication::processEvents();
    // The first control that takes the focus from the keyboard.
    QWidget* at = &d;
    for (QWidget* w = d.nextInFocusChain(); w && w != &d; w = w->nextInFocusChain())
        if (w->isVisibleTo(&d) && w->isEnabled() && (w->focusPolicy() & Qt::TabFocus)) {
            at = w;
            break;
        }
    at->setFocus();
    QTest::keyClick(at, Qt::Key(key));
    QApplication::processEvents();
    return d.result();
}

TEST(DialogEnter, EnterGivesOkAndEscCancels)
{
    for (int key : {Qt::Key_Return, Qt::Key_Enter, Qt::Key_Escape}) {
        const int expected = key == Qt::Key_Escape ? mrCancel : mrOk;
        TmdlTSGetInfo info;
        info.FormCreate();
        EXPECT_EQ(answered(info, key), expected) << key;
        if (key == Qt::Key_Escape) {
            TmdlTSAction action;
            action.procFormCreat(0);
            EXPECT_EQ(answered(action, key), expected) << key;
        }
    }
}

}  // namespace
}  // namespace wd::attendance::test
