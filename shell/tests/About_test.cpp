/*
 * Checks the version lines of the about box and its list of installed datasets. The first two
 * tests call the formatting functions directly. The last one points a database alias at an
 * installed folder, opens the box's content with FormShow, checks text and layout, and puts the
 * alias back.
 */
#include "shell/About.h"

#include "kubun/tests/KubunFixture.h"

#include <QFontMetrics>
#include <QLabel>
#include <QPushButton>
#include <gtest/gtest.h>

using namespace wd;

TEST(AboutBox, DataVersionsAreShownAsMajorMinorRevision)
{
    struct Case {
        int version;
        const char* shown;
    };
    // The number is major * 100000 + minor * 1000 + revision: 1002003 is 10, 2 and 3. Values below
    // 100000, negative ones and the eight-digit 12345678 are expected as 0.0.0.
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
    // An empty or non-numeric part counts as 0, and blanks around a number are ignored, so " 12 "
    // gives 12.
    EXPECT_EQ(funcVersionLine(QString(), QStringLiteral("x"), QStringLiteral(" 12 ")),
              QStringLiteral("バージョン: 0.0.12"));
}

// The installed datasets with their dates, the new editions among them,
// each line whole within the dialog.
TEST(AboutBox, EveryInstalledDatasetShowsItsDateOnALineOfItsOwn)
{
    QStringList errors;
    const QString kubun = test::installedKubunFolder(QStringLiteral("shell-about"), &errors);
    ASSERT_FALSE(kubun.isEmpty()) << errors.join(QLatin1Char('\n')).toStdString();
    // The alias is shared by the whole test program, so its folder is remembered here and restored
    // at the end. The checks in between use EXPECT, which carries on after a failure and so
    // reaches the restore.
    const QString saved = db::aliasFolder(QStringLiteral("KeltonKubun"));
    db::setAlias(QStringLiteral("KeltonKubun"), kubun);
    TAboutBox box;
    box.FormShow();
    const QStringList lines = box.lblDatasets->text().split(QLatin1Char('\n'));
    for (const char* line : {"源泉徴収税額表（月額） 2027-01-01", "賞与の源泉徴収税額の算出率の表 2027-01-01",
                             "源泉徴収税額（電算機計算の特例） 2027-01-01", "通勤手当非課税限度額 2026-04-01",
                             "雇用保険料率 2026-04-01", "健康保険料率（都道府県別） 2026-03-01", "社会保険料率 2026-04-01",
                             "金融機関 2026-08-24"})
        EXPECT_TRUE(lines.contains(QString::fromUtf8(line))) << line << "\n" << lines.join(QLatin1Char('\n')).toStdString();
    const QFontMetrics fm(box.lblDatasets->font());
    for (const QString& line : lines)
        EXPECT_LE(fm.horizontalAdvance(line), box.lblDatasets->width()) << line.toStdString();
    // Allows each line to be 2 pixels lower than the font height: 8 lines at 18 pixels need 144 -
    // 16 = 128.
    EXPECT_GE(box.lblDatasets->height(), fm.height() * int(lines.size()) - 2 * int(lines.size()));
    EXPECT_LE(box.lblDatasets->geometry().right(), box.width());
    EXPECT_LE(box.lblDatasets->geometry().bottom(), box.btnOk->geometry().top());
    // An empty saved folder is taken to mean that there was no alias before, so it is removed
    // rather than set to nothing.
    if (saved.isEmpty())
        db::removeAlias(QStringLiteral("KeltonKubun"));
    else
        db::setAlias(QStringLiteral("KeltonKubun"), saved);
}
