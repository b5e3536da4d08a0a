#include "shell/About.h"

#include <gtest/gtest.h>

using namespace wd;

TEST(AboutBox, DataVersionsAreShownAsMajorMinorRevision)
{
    struct Case {
        int version;
        const char* shown;
    };
    const Case cases[] = {
        {700005, "7.0.5"}, {100000, "1.0.0"},  {600001, "6.0.1"}, {1002003, "10.2.3"},
        {20858, "0.0.0"},  {10501, "0.0.0"},   {104, "0.0.0"},    {0, "0.0.0"},
        {12345678, "0.0.0"}, {-700005, "0.0.0"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(funcDataVersionLine(c.version),
                  QStringLiteral("ご利用中のデータバージョン: ") + QString::fromLatin1(c.shown))
            << c.version;
}

TEST(AboutBox, ProgramVersionValuesAreReadLeniently)
{
    EXPECT_EQ(funcVersionLine(QStringLiteral("7"), QStringLiteral("0"), QStringLiteral("5")),
              QStringLiteral("バージョン: 7.0.5"));
    EXPECT_EQ(funcVersionLine(QString(), QStringLiteral("x"), QStringLiteral(" 12 ")),
              QStringLiteral("バージョン: 0.0.12"));
}
