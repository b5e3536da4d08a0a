#include "platform/testsupport/core/HelperProcess.h"
#include "platform/testsupport/core/OwnTempFolder.h"

#include <QApplication>
#include <gtest/gtest.h>

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", qgetenv("QT_QPA_PLATFORM").isEmpty() ? "offscreen" : qgetenv("QT_QPA_PLATFORM"));
    // A message box nobody scripted fails the test at once instead of
    // waiting for a person.
    if (qgetenv("WD_UNSCRIPTED_BOX").isEmpty())
        qputenv("WD_UNSCRIPTED_BOX", "fail");
    const wd::test::OwnTempFolder temp(argv[0]);
    QApplication app(argc, argv);
    if (const int helper = wd::test::runHelperIfAsked(argc, argv); helper >= 0)
        return helper;
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
