// The window-size memory of every window: the last size and position of
// each window kept by uHistory's place routines; controls and fonts rescaled
// in proportion when the user resizes a window, never below 65 % of its
// designed size; grid columns and rows fitted to the grid. Also the
// operation history of a work window.
//
// Controls say how they follow a resize through two dynamic properties:
// "Tag" (-2 never moved, resized or refonted; -1 only Left and Width follow
// the width; anything else by "Align") and "Align" (ControlAlign).
#pragma once

#include <QPointer>
#include <QString>
#include <QWidget>

#include <array>
#include <cstdint>
#include <vector>

class QMdiSubWindow;

namespace wd {

class Grid;

// place made no larger than room (but not below smallest) and moved into
// it; what stays larger than the room keeps its top left in it.
QRect fittedInto(QRect place, const QRect& room, QSize smallest);

// The frame that holds a window in the main window's work area; null for a
// window of its own. Such a window's place is its frame's place in the area.
QMdiSubWindow* workAreaFrame(const QWidget* w);

// A window of its own, frame and all, on its screen's free area: centred
// when asked; in any case made no larger than the area (nor below its
// minimum size) and moved into it, the title bar where the window can be
// taken and moved (a remembered place at the screen's corner would leave
// the frame above it) and the function keys in sight (a place remembered
// on a larger screen, or a window designed taller than the screen, would
// leave them below it).
void procPlaceOnScreen(QWidget* w, bool centre);

// For a window with a job number, funcHistoryUpdata with it and the
// window's caption; other windows write nothing.
void procHistoryJob(int Kind, const QWidget* Window);

namespace ControlAlign {
constexpr int None = 0;
constexpr int Top = 1;
constexpr int Bottom = 2;
constexpr int Left = 3;
constexpr int Right = 4;
constexpr int Client = 5;
}  // namespace ControlAlign

// Lays the shown direct children of parent that carry an "Align" property
// as docked panels do: the Top ones stacked from the top and the Bottom
// ones from the foot (each in the order they were made), then the Left and
// Right ones along the sides, and a Client one filling what is left. A
// child with the property "AnchorBottom" (a margin in pixels) keeps its
// place and stretches its height to that margin above parent's foot.
void procAlignControls(QWidget* parent);
// Keeps parent laid so: again whenever it or one of those children is
// resized, shown or hidden.
void procKeepAligned(QWidget* parent);

// The designed bounds of one control of a window.
struct TControlBounds {
    QPointer<QWidget> control;
    int Top = 0;
    int Height = 0;
    int Left = 0;
    int Width = 0;
    std::int16_t Tag = 0;
};

// One per window, owned by the window.
struct TResizeInfo {
    std::vector<TControlBounds> Bounds;  // filled at the first show, at most kMaxControls
    int State = 0;                       // 0 new, 1 active, 2 closed
    int DesignWidth = 0;                 // 0: the window's size at the first call
    int DesignHeight = 0;
    int MinWidth = 0;  // 0: 65 % of the designed size
    int MinHeight = 0;
    int MaxWidth = 0;  // 0: none
    int MaxHeight = 0;
    int TextHeight = 0;  // the window's font size in pixels at the first call
    int Remember = 0;    // 1: size and position kept in mRsizeini.DB
    float WidthRatio = 1.0f;
    float HeightRatio = 1.0f;

    static constexpr int kMaxControls = 2000;
};

// Rescaling of work windows is on; off at start.
extern bool ResizeEnabled;

// First call (State 0, from the window's show): records the design and the
// controls' bounds, sets the window's smallest and largest sizes and, with
// Remember 1, restores the remembered size and position (a window seen for
// the first time is remembered as it is and, unless it is "fmMain", placed
// at the top left). Later calls (State 1, on each resize) rescale the
// controls and the font.
void procFormResize(QWidget* Window, TResizeInfo& info);
// At close: switches ResizeEnabled off and, with Remember 1, forgets the
// bounds and writes the window's size and position to its row (work windows
// and the main window, and the dialogs "fmCompany", "fmServer" and
// "fmOpInfSet"; a window without a row writes nothing).
void procFormSizeSave(QWidget* Window, TResizeInfo& info);

// The designed widths of a grid's columns, numbered as the grid numbers
// them (fixed left columns -1 to -9, normal ones 0 upwards).
struct TGridSizeInfo {
    std::int16_t DesignWidth = 0;
    std::array<std::int16_t, 3009> ColWidths{};  // columns -9 to 2999
    std::int16_t RightColWidth = 0;
    std::uint8_t Align = 0;

    std::int16_t& ColWidth(int col) { return ColWidths[size_t(col + 9)]; }
    std::int16_t ColWidth(int col) const { return ColWidths[size_t(col + 9)]; }
    static bool hasColumn(int col) { return col >= -9 && col <= 2999; }
};

// Records a grid's current width and column widths as its design.
void procGridSizeInfoSet(const Grid* grid, TGridSizeInfo& info);
// Rescales the grid's shown columns from their designed widths to the grid's
// current width (rounded to the nearest pixel, ties to even); hidden
// columns stay hidden.
void procGridColResize(const QWidget* Window, Grid* grid, const TGridSizeInfo& info);
// Fits HeaderRows + Rows rows, less those listed in HiddenRows (a comma
// list of at most 16 row numbers, which get height 0), into the grid's
// height; the remainder, less 3 pixels, goes to the header row (to the
// first row when there is none). Nothing when no row would be shown.
void procGridRowHeight(Grid* grid, int HeaderRows, int Rows, const QString& HiddenRows);

// The name of the control's ancestor (or the control itself) whose parent is
// named ContainerName; empty when there is none.
QString funcTopParentName(const QString& ContainerName, const QWidget* Control);

}  // namespace wd
