// The workstation's look and printing as the environment and colour windows
// edit them in the settings record: the menu window at start, fixed grids,
// the print offsets of laser and dot printers, the line spacing, the shade
// of printed forms, the mail split, and the colours of the menu and grids.
// Colours are kept as the record holds them: red in the low byte, then
// green, then blue.
#pragma once

#include "foundation/core/SysRecords.h"

#include <QString>

#include <array>

namespace wd {

inline constexpr int kStandardShade = 0xD3D3D3;

struct TKankyoValues {
    bool showMenu = true;    // MenuCol not 1
    bool fixedGrids = true;  // GResizeFG not 1
    int YHosei = 0;          // laser offsets, tenths of a millimetre
    int XHosei = 0;
    int VHosei = 100;        // line spacing, percent
    int YHoseiDot = 0;       // dot printer offsets
    int XHoseiDot = 0;
    bool assignedPrinter = false;
    bool splitMail = false;
    int shade = kStandardShade;
};

TKankyoValues funcKankyoRead(const TSystemDef& rec);
void procKankyoStore(TSystemDef& rec, const TKankyoValues& v);

enum class TKankyoRange { Laser, Spacing, Dot };

// The text of an edit as a number: spaces trimmed, 0 when it is none.
int funcKankyoNumber(const QString& text);
// The message of a value outside its range, empty when it is inside.
QString funcKankyoRangeMessage(TKankyoRange range, const QString& text);

// The six colours of the colour window: menu background and panel, grid odd
// and even rows, odd and even columns.
using TColorSix = std::array<int, 6>;
TColorSix funcColorSixRead(const TSystemDef& rec);
void procColorSixStore(TSystemDef& rec, const TColorSix& colours);
// "標準色": black, the tooltip yellow, white and light green in turn.
TColorSix funcColorSixStandard();
// A workstation whose two grid column colours are both 0 (laid before they
// were given a value) takes their standard colours; true when it changed.
bool procGridColumnColoursRepair(TSystemDef& rec);

// The sixteen custom colours of the colour dialog.
using TPalette = std::array<int, 16>;
TPalette funcPaletteRead(const TSystemDef& rec);
void procPaletteStore(TSystemDef& rec, const TPalette& palette);

}  // namespace wd
