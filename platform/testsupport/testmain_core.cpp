#include "platform/testsupport/core/HelperProcess.h"
#include "platform/testsupport/core/OwnTempFolder.h"

#include <QCoreApplication>
#include <gtest/gtest.h>

// Tests of routines: no widget application, so nothing can open a window.
int main(int argc, char** argv)
{
    // A message box nobody scripted fails the test at once instead of
    // waiting for a person.
    if (qgetenv("WD_UNSCRIPTED_BOX").isEmpty())
        qputenv("WD_UNSCRIPTED_BOX", "fail");
    const wd::test::OwnTempFolder temp(argv[0]);
    QCoreApplication app(argc, argv);
    if (const int helper = wd::test::runHelperIfAsked(argc, argv); helper >= 0)
        return helper;
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
