/*
 * Translates between the raw fields of the settings record and the values the settings windows
 * edit. Each read function has a store counterpart that must use the same fields in the same
 * order, or a round trip would mix up settings. The store functions change only the record in
 * memory; saving it is left to the caller.
 */
#include "shell/core/KankyoSettings.h"

#include "foundation/core/uGfunc.h"

namespace wd {

// The flags differ in how they treat unexpected values: for MenuCol and GResizeFG only 1 means
// off, while for Yobi13 and Yobi14 only 1 means on.
TKankyoValues funcKankyoRead(const TSystemDef& rec)
{
    TKankyoValues v;
    v.showMenu = rec.MenuCol != 1;
    v.fixedGrids = rec.GResizeFG != 1;
    v.YHosei = rec.YHosei;
    v.XHosei = rec.XHosei;
    v.VHosei = rec.Yobi15;
    v.YHoseiDot = rec.Yobi11;
    v.XHoseiDot = rec.Yobi12;
    v.assignedPrinter = rec.Yobi13 == 1;
    v.splitMail = rec.Yobi14 == 1;
    v.shade = rec.Yobi10;
    return v;
}

void procKankyoStore(TSystemDef& rec, const TKankyoValues& v)
{
    // Writes back 0 or 1 only, so a MenuCol of 2, read as shown, becomes 0.
    rec.MenuCol = v.showMenu ? 0 : 1;
    rec.GResizeFG = v.fixedGrids ? 0 : 1;
    rec.YHosei = v.YHosei;
    rec.XHosei = v.XHosei;
    rec.Yobi15 = v.VHosei;
    rec.Yobi11 = v.YHoseiDot;
    rec.Yobi12 = v.XHoseiDot;
    rec.Yobi13 = v.assignedPrinter ? 1 : 0;
    rec.Yobi14 = v.splitMail ? 1 : 0;
    rec.Yobi10 = v.shade;
}

int funcKankyoNumber(const QString& text)
{
    return funcStrToInt(text);
}

// Both limits are allowed values. Text that is no number counts as 0, which passes for Laser and
// Dot but gives the message for Spacing, where 0 is below 50.
QString funcKankyoRangeMessage(TKankyoRange range, const QString& text)
{
    struct Limits {
        int low, high;
    };
    const Limits l = range == TKankyoRange::Laser     ? Limits{-99, 100}
                     : range == TKankyoRange::Spacing ? Limits{50, 150}
                                                      : Limits{-999, 1000};
    const int n = funcKankyoNumber(text);
    if (n >= l.low && n <= l.high)
        return {};
    return QStringLiteral("入力した値は有効ではありません。（%1 ～ %2）").arg(l.low).arg(l.high);
}

TColorSix funcColorSixRead(const TSystemDef& rec)
{
    return {rec.Yobi1, rec.Yobi2, rec.Yobi3, rec.Yobi4, rec.Yobi5, rec.Yobi6};
}

void procColorSixStore(TSystemDef& rec, const TColorSix& c)
{
    rec.Yobi1 = c[0];
    rec.Yobi2 = c[1];
    rec.Yobi3 = c[2];
    rec.Yobi4 = c[3];
    rec.Yobi5 = c[4];
    rec.Yobi6 = c[5];
}

TColorSix funcColorSixStandard()
{
    // The tooltip background of the desktop's standard scheme (255, 255, 225).
    constexpr int tooltip = 0xE1FFFF;
    constexpr int white = 0xFFFFFF;
    constexpr int green = 0xC0FFC0;
    return {0, tooltip, white, green, white, green};
}

// One non-zero colour is enough to leave both alone, since 0 is also a valid black: 0 with
// 0xC0FFC0 stays as it is.
bool procGridColumnColoursRepair(TSystemDef& rec)
{
    if (rec.Yobi5 != 0 || rec.Yobi6 != 0)
        return false;
    const TColorSix standard = funcColorSixStandard();
    rec.Yobi5 = standard[4];
    rec.Yobi6 = standard[5];
    return true;
}

TPalette funcPaletteRead(const TSystemDef& rec)
{
    return {rec.Palette1,  rec.Palette2,  rec.Palette3,  rec.Palette4, rec.Palette5,  rec.Palette6,
            rec.Palette7,  rec.Palette8,  rec.Palette9,  rec.Palette10, rec.Palette11, rec.Palette12,
            rec.Palette13, rec.Palette14, rec.Palette15, rec.Palette16};
}

void procPaletteStore(TSystemDef& rec, const TPalette& p)
{
    // Must list the fields in the order of funcPaletteRead, with one entry for each of the 16
    // elements of TPalette.
    std::int32_t* fields[] = {&rec.Palette1,  &rec.Palette2,  &rec.Palette3,  &rec.Palette4,
                              &rec.Palette5,  &rec.Palette6,  &rec.Palette7,  &rec.Palette8,
                              &rec.Palette9,  &rec.Palette10, &rec.Palette11, &rec.Palette12,
                              &rec.Palette13, &rec.Palette14, &rec.Palette15, &rec.Palette16};
    for (size_t i = 0; i < p.size(); ++i)
        *fields[i] = p[i];
}

}  // namespace wd
