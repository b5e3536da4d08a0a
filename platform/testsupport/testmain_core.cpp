#include <QCoreApplication>
#include <gtest/gtest.h>

// Tests of routines: no widget application, so nothing can open a window.
int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
