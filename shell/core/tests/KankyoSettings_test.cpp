// The environment settings as the record holds them, and the ranges of
// their numbers.
#include "shell/core/KankyoSettings.h"

#include <gtest/gtest.h>

namespace wd {
namespace {

// Each row sends one text through funcKankyoRangeMessage, where an empty result means the value is
// accepted. The limits belong to the range: Laser takes -99 and 100 but refuses -100 and 101, and
// the message names both limits.
TEST(KankyoSettings, RangesOfTheNumbers)
{
    struct Case {
        TKankyoRange range;
        const char* text;
        const char* message;  // empty: inside
    };
    // Empty text counts as 0 and is then judged like any number, so it passes for Laser but fails
    // for Spacing, whose lowest value is 50.
    const Case cases[] = {
        {TKankyoRange::Laser, "-99", ""},
        {TKankyoRange::Laser, "100", ""},
        {TKankyoRange::Laser, "-100", "入力した値は有効ではありません。（-99 ～ 100）"},
        {TKankyoRange::Laser, "101", "入力した値は有効ではありません。（-99 ～ 100）"},
        {TKankyoRange::Laser, "", ""},     // an emptied edit is 0
        {TKankyoRange::Laser, " 5 ", ""},  // spaces trimmed
        {TKankyoRange::Spacing, "0", "入力した値は有効ではありません。（50 ～ 150）"},
        {TKankyoRange::Spacing, "", "入力した値は有効ではありません。（50 ～ 150）"},
        {TKankyoRange::Spacing, "150", ""},
        {TKankyoRange::Spacing, "abc", "入力した値は有効ではありません。（50 ～ 150）"},
        {TKankyoRange::Dot, "-999", ""},
        {TKankyoRange::Dot, "1000", ""},
        {TKankyoRange::Dot, "1001", "入力した値は有効ではありません。（-999 ～ 1000）"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(funcKankyoRangeMessage(c.range, QString::fromUtf8(c.text)), QString::fromUtf8(c.message))
            << int(c.range) << " " << c.text;
}

TEST(KankyoSettings, RecordFieldsBothWays)
{
    TSystemDef rec{};
    // Two flags are stored inverted: MenuCol 1 reads as showMenu false, and GResizeFG 0 reads as
    // fixedGrids true. Storing has to turn them back.
    rec.MenuCol = 1;
    rec.GResizeFG = 0;
    rec.YHosei = -5;
    rec.XHosei = 7;
    rec.Yobi15 = 0;
    rec.Yobi11 = -300;
    rec.Yobi12 = 400;
    rec.Yobi13 = 1;
    rec.Yobi14 = 0;
    rec.Yobi10 = 0x123456;
    TKankyoValues v = funcKankyoRead(rec);
    EXPECT_FALSE(v.showMenu);
    EXPECT_TRUE(v.fixedGrids);
    EXPECT_EQ(v.VHosei, 0);
    EXPECT_EQ(v.YHoseiDot, -300);
    EXPECT_TRUE(v.assignedPrinter);
    EXPECT_FALSE(v.splitMail);

    v.showMenu = true;
    v.fixedGrids = false;
    v.VHosei = 120;
    v.splitMail = true;
    v.shade = kStandardShade;
    // The store goes into the record that was read, so what v did not change must survive: YHosei
    // stays -5 and Yobi12 stays 400.
    procKankyoStore(rec, v);
    EXPECT_EQ(rec.MenuCol, 0);
    EXPECT_EQ(rec.GResizeFG, 1);
    EXPECT_EQ(rec.Yobi15, 120);
    EXPECT_EQ(rec.Yobi14, 1);
    EXPECT_EQ(rec.Yobi10, 0xD3D3D3);
    EXPECT_EQ(rec.YHosei, -5);
    EXPECT_EQ(rec.Yobi12, 400);

    TPalette p{};
    // Every slot gets a different value, up to 15 * 0x10101 = 0x0F0F0F, so two swapped palette
    // fields would show.
    for (size_t i = 0; i < p.size(); ++i)
        p[i] = int(i) * 0x10101;
    procPaletteStore(rec, p);
    EXPECT_EQ(rec.Palette1, 0);
    EXPECT_EQ(rec.Palette16, 15 * 0x10101);
    EXPECT_EQ(funcPaletteRead(rec), p);

    procColorSixStore(rec, funcColorSixStandard());
    EXPECT_EQ(rec.Yobi1, 0);
    EXPECT_EQ(rec.Yobi4, 0xC0FFC0);
    EXPECT_EQ(rec.Yobi5, 0xFFFFFF);

    // A workstation laid without column colours gets the standard ones once;
    // colours the user chose stay, black included.
    rec.Yobi5 = rec.Yobi6 = 0;
    // The repair acts here because both fields are 0, and it returns true only when it changed the
    // record. The second call therefore returns false.
    EXPECT_TRUE(procGridColumnColoursRepair(rec));
    EXPECT_EQ(rec.Yobi5, 0xFFFFFF);
    EXPECT_EQ(rec.Yobi6, 0xC0FFC0);
    EXPECT_FALSE(procGridColumnColoursRepair(rec));
    rec.Yobi5 = 0;
    rec.Yobi6 = 0x123456;
    // A single 0 beside a set colour is a chosen black, so nothing is replaced.
    EXPECT_FALSE(procGridColumnColoursRepair(rec));
    EXPECT_EQ(rec.Yobi5, 0);
}

}  // namespace
}  // namespace wd
