/*
 * Checks how windows and grids are scaled from their design size and how window places are kept in
 * a table between openings. The scaling tests hand the same TResizeInfo to procFormResize again
 * and again: the first call takes the design from the window, the later ones scale from it. Tests
 * on the UHistoryRemembered fixture work on a temporary drive, where procFormResize and
 * procFormSizeSave write rows that rows() reads back as text. The grid, name and job number tests
 * near the end call their functions directly and need no table. SysDef.GResizeFG and ResizeEnabled
 * are globals, so a value set by one test is still there for the next.
 */
#include "foundation/core/uHistory.h"

#include "foundation/core/MsgScript.h"
#include "foundation/core/uGfunc.h"
#include "foundation/core/uGlobal.h"
#include "foundation/forms/FormSize.h"
#include "platform/core/paths.h"
#include "platform/db/Database.h"
#include "platform/db/Table.h"
#include "platform/widgets/grid.h"

#include <QDialog>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace wd;
using namespace wd::db;

// gtest finds this printer by argument-dependent lookup, so it has to stay in the global
// namespace, where QString lives, and not in the unnamed one below. A failed comparison of strings
// or string lists then shows readable text.
static void PrintTo(const QString& s, std::ostream* os)
{
    *os << '"' << s.toStdString() << '"';
}

namespace {

// The parent owns the control. A tag of 0 or an alignment of None leaves the property unset, so
// procFormResize meets a control that carries no such property rather than one with a neutral
// value.
QWidget* child(QWidget* parent, const char* name, QRect r, int tag = 0, int align = ControlAlign::None)
{
    auto* w = new QLabel(parent);
    w->setObjectName(QString::fromLatin1(name));
    w->setGeometry(r);
    if (tag != 0)
        w->setProperty("Tag", tag);
    if (align != ControlAlign::None)
        w->setProperty("Align", align);
    return w;
}

// Gives -1 for a font whose size was set in points, so the tests set a pixel size on the window
// before the first procFormResize.
int pixels(const QWidget* w)
{
    return w->font().pixelSize();
}

}  // namespace

TEST(UHistorySizes, NeverBelow65PercentOfTheDesign)
{
    QWidget w;
    w.setObjectName(QStringLiteral("fmKaisya"));
    w.resize(800, 600);
    TResizeInfo info;
    // With a blank info the window's present 800x600 becomes the design. The floor is 65 percent
    // of it, 800 x 0.65 = 520 and 600 x 0.65 = 390, and it is set as the widget's minimum size, so
    // Qt itself stops the resize to 400x300 at that floor.
    procFormResize(&w, info);
    EXPECT_EQ(info.State, 1);
    EXPECT_EQ(w.minimumSize(), QSize(520, 390));
    w.resize(400, 300);
    EXPECT_EQ(w.size(), QSize(520, 390));
    // One pixel above the floor each way: a size within the limits is left as it is.
    w.resize(521, 391);
    EXPECT_EQ(w.size(), QSize(521, 391));

    // A design given beforehand wins over the window's own 640x480: 1000 x 0.65 = 650 and 700 x
    // 0.65 = 455. MaxWidth arrives as the widget's maximum width.
    TResizeInfo fixedDesign;
    fixedDesign.DesignWidth = 1000;
    fixedDesign.DesignHeight = 700;
    fixedDesign.MaxWidth = 1200;
    QWidget v;
    v.resize(640, 480);
    procFormResize(&v, fixedDesign);
    EXPECT_EQ(v.minimumSize(), QSize(650, 455));
    EXPECT_EQ(v.maximumWidth(), 1200);
}

TEST(UHistorySizes, ControlsFollowTheirAnchors)
{
    QWidget w;
    w.setObjectName(QStringLiteral("fmBumon"));
    QFont f = w.font();
    f.setPixelSize(12);
    w.setFont(f);
    w.resize(800, 600);
    QWidget* plain = child(&w, "lblPlain", {100, 50, 200, 20});
    // Tag -2 pins a control: its bounds and its font stay through both resizes.
    QWidget* fixed = child(&w, "pnlFixed", {10, 10, 50, 50}, -2);
    // Tag -1 follows the width alone: x and width are scaled, while y, height and font stay.
    QWidget* across = child(&w, "edtAcross", {100, 100, 80, 20}, -1);
    // An aligned panel is scaled only in its own thickness: height for Top, width for Left,
    // nothing for Client. No layout runs here to stretch them afterwards, which is why the top
    // panel is still 800 wide in a window of 1600.
    QWidget* top = child(&w, "pnlTop", {0, 0, 800, 30}, 0, ControlAlign::Top);
    QWidget* left = child(&w, "pnlLeft", {0, 30, 100, 500}, 0, ControlAlign::Left);
    QWidget* client = child(&w, "pnlClient", {100, 30, 700, 500}, 0, ControlAlign::Client);
    // Scaled by the window's ratios although its parent, the client panel, keeps its bounds.
    QWidget* inner = child(client, "lblInner", {10, 10, 100, 20});
    TResizeInfo info;
    procFormResize(&w, info);

    // Twice the width, the same height: the smaller ratio keeps the font.
    w.resize(1600, 600);
    procFormResize(&w, info);
    EXPECT_FLOAT_EQ(info.WidthRatio, 2.0f);
    EXPECT_FLOAT_EQ(info.HeightRatio, 1.0f);
    EXPECT_EQ(plain->geometry(), QRect(200, 50, 400, 20));
    EXPECT_EQ(fixed->geometry(), QRect(10, 10, 50, 50));
    EXPECT_EQ(across->geometry(), QRect(200, 100, 160, 20));
    EXPECT_EQ(top->geometry(), QRect(0, 0, 800, 30));
    EXPECT_EQ(left->geometry(), QRect(0, 30, 200, 500));
    EXPECT_EQ(client->geometry(), QRect(100, 30, 700, 500));
    EXPECT_EQ(inner->geometry(), QRect(20, 10, 200, 20));
    EXPECT_EQ(pixels(plain), 12);

    // Half as big again both ways: bounds from the design, truncated.
    w.resize(1201, 901);
    // 1201 / 800 is 1.50125, so the plain label's x is 100 x 1.50125 = 150.125, cut to 150. Had
    // the step before been the base, its x of 200 would give 300; the expected 150 proves that
    // repeated resizing does not add up.
    procFormResize(&w, info);
    EXPECT_EQ(plain->geometry(), QRect(150, 75, 300, 30));
    EXPECT_EQ(top->geometry(), QRect(0, 0, 800, 45));
    EXPECT_EQ(fixed->geometry(), QRect(10, 10, 50, 50));
    EXPECT_EQ(across->geometry(), QRect(150, 100, 120, 20));
    EXPECT_EQ(pixels(&w), 18);
    EXPECT_EQ(pixels(plain), 18);
    EXPECT_EQ(pixels(inner), 18);
    // Qt hands a parent's font down to children that have none of their own. The window is at 18
    // by now, so these two lines also check that a tagged control does not pick up the new size
    // that way.
    EXPECT_EQ(pixels(fixed), 12);
    EXPECT_EQ(pixels(across), 12);
}

TEST(UHistorySizes, GridsTakeTheFontOnlyWhenTheWorkstationSaysSo)
{
    for (int setting : {0, 1}) {
        // The ratio is 2 both ways. The bounds double under either setting, but the font goes from
        // 10 to 20 only with setting 1.
        SysDef.GResizeFG = setting;
        QWidget w;
        QFont f = w.font();
        f.setPixelSize(10);
        w.setFont(f);
        w.resize(400, 300);
        auto* grid = new Grid(&w);
        grid->setObjectName(QStringLiteral("pgridList"));
        grid->setGeometry(0, 0, 400, 300);
        TResizeInfo info;
        procFormResize(&w, info);
        w.resize(800, 600);
        procFormResize(&w, info);
        EXPECT_EQ(grid->geometry(), QRect(0, 0, 800, 600)) << setting;
        EXPECT_EQ(pixels(grid), setting == 1 ? 20 : 10) << setting;
    }
    // Put back for the tests that run after this one, as the global outlives the test.
    SysDef.GResizeFG = 0;
}

namespace {

// Gives each test its own empty drive, so the table starts without rows and the rows expected are
// those the test itself caused.
class UHistoryRemembered : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(drive.isValid());
        // The variable has to be set before the first use of paths::productFolder() in the test,
        // as the table is looked for under that folder.
        qputenv("WAGEDESK_DRIVE", drive.path().toLocal8Bit());
        QDir().mkpath(drive.path() + QStringLiteral("/Holdra/Kelton"));
    }
    // Runs before the members are destroyed, so the folder is closed before QTemporaryDir deletes
    // it from the disk.
    void TearDown() override { closeFolder(paths::productFolder()); }

    QStringList rows() const
    {
        // One text per row, as "name left,top widthxheight". The table is opened anew for each
        // call, and the rows come in the order of their names, not in the order they were made.
        QStringList out;
        Table t(Database(paths::productFolder()), QStringLiteral("mRsizeini.DB"));
        for (t.first(); !t.eof(); t.next())
            out.append(QStringLiteral("%1 %2,%3 %4x%5")
                           .arg(t.field(QStringLiteral("FMNAME")).asString())
                           .arg(t.field(QStringLiteral("Left")).asInteger())
                           .arg(t.field(QStringLiteral("Top")).asInteger())
                           .arg(t.field(QStringLiteral("Width")).asInteger())
                           .arg(t.field(QStringLiteral("Height")).asInteger()));
        return out;
    }

    QTemporaryDir drive;
};

}  // namespace

TEST_F(UHistoryRemembered, AWindowIsRememberedByItsName)
{
    {
        QWidget w;
        w.setObjectName(QStringLiteral("fmKyuyoMeisaiIchiran"));  // longer than the 15-byte name field
        w.setGeometry(40, 50, 800, 600);
        TResizeInfo info;
        info.Remember = 1;
        procFormResize(&w, info);  // makes the table and the row
        EXPECT_EQ(w.pos(), QPoint(0, 0));
        EXPECT_EQ(rows(), QStringList{"fmKyuyoMeisaiIc 0,0 800x600"});
        // A place unlike the one just written, so that the next row read can only come from
        // procFormSizeSave.
        w.setGeometry(15, 25, 900, 640);
        ResizeEnabled = true;
        // Saving also ends the use of this info: the global flag goes off, State becomes 2 and the
        // remembered bounds are dropped. A window opened later starts with a fresh TResizeInfo.
        procFormSizeSave(&w, info);
        EXPECT_FALSE(ResizeEnabled);
        EXPECT_EQ(info.State, 2);
        EXPECT_TRUE(info.Bounds.empty());
    }
    EXPECT_EQ(rows(), QStringList{"fmKyuyoMeisaiIc 15,25 900x640"});

    QWidget again;
    again.setObjectName(QStringLiteral("fmKyuyoMeisaiIchiran"));
    again.setGeometry(0, 0, 800, 600);
    TResizeInfo info;
    info.Remember = 1;
    MsgScript script;
    // The full name has to lead back to the row stored under its first 15 characters. If it were
    // compared uncut, no row would match and a second one would be added, which the count of 1
    // below rules out.
    procFormResize(&again, info);
    EXPECT_EQ(again.geometry(), QRect(15, 25, 900, 640));
    EXPECT_EQ(script.count(), 0);
    EXPECT_EQ(rows().size(), 1);
}

// A window in the main window's work area comes back where its frame stood
// there, at the size of its own area.
TEST_F(UHistoryRemembered, AWorkAreaWindowIsRememberedByItsFramesPlace)
{
    QMdiArea area;
    area.resize(1000, 700);
    area.show();
    auto open = [&area] {
        auto* w = new QWidget;
        w->setObjectName(QStringLiteral("fmSyain"));
        w->resize(500, 300);
        QMdiSubWindow* frame = area.addSubWindow(w);
        frame->setAttribute(Qt::WA_DeleteOnClose);
        // As the main window frames its work windows: around their size.
        frame->resize(w->size() + (frame->size() - frame->contentsRect().size()));
        // Away from the corner on purpose: the first procFormResize has to move the frame itself
        // for the check on (0, 0) to hold.
        frame->move(120, 80);
        frame->show();
        return frame;
    };
    TResizeInfo info;
    info.Remember = 1;
    QMdiSubWindow* frame = open();
    procFormResize(frame->widget(), info);
    EXPECT_EQ(frame->pos(), QPoint(0, 0)) << "the first time at the top left";
    EXPECT_EQ(rows(), QStringList{"fmSyain 0,0 500x300"});
    frame->move(60, 45);
    frame->resize(frame->size() + QSize(40, 20));
    // Read back from the window and not written as numbers, since the row keeps the window's own
    // size while the frame was the one resized.
    const QSize own = frame->widget()->size();
    procFormSizeSave(frame->widget(), info);
    EXPECT_EQ(rows(), QStringList{QStringLiteral("fmSyain 60,45 %1x%2").arg(own.width()).arg(own.height())});
    frame->close();

    // A new info stands for a new opening; the old one has been through procFormSizeSave.
    info = TResizeInfo();
    info.Remember = 1;
    frame = open();
    procFormResize(frame->widget(), info);
    EXPECT_EQ(frame->pos(), QPoint(60, 45));
    EXPECT_EQ(frame->widget()->size(), own);
    frame->close();
}

TEST(UHistorySizes, APlaceIsFittedIntoItsRoom)
{
    // Size comes first, then place: the size is cut to the room but never below the smallest, and
    // then the place is moved in. At the bottom right, x 800 + 500 passes 1000, so x becomes 1000
    // - 500 = 500, and y becomes 700 - 300 = 400.
    const QRect room(0, 0, 1000, 700);
    struct Case {
        const char* what;
        QRect place;
        QSize smallest;
        QRect expected;
    } cases[] = {
        {"inside: as it is", {40, 30, 500, 300}, {100, 100}, {40, 30, 500, 300}},
        {"out at the bottom right: moved in", {800, 600, 500, 300}, {100, 100}, {500, 400, 500, 300}},
        {"out at the top left: moved in", {-50, -20, 500, 300}, {100, 100}, {0, 0, 500, 300}},
        {"larger: as large as the room", {30, 20, 1200, 820}, {100, 100}, {0, 0, 1000, 700}},
        {"its smallest larger still: that, from the top left", {300, 200, 1200, 820}, {1100, 750}, {0, 0, 1100, 750}},
        {"wider only", {100, 100, 1300, 300}, {100, 100}, {0, 100, 1000, 300}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(fittedInto(c.place, room, c.smallest), c.expected) << c.what;
    // A room that does not start at 0: its right edge is 100 + 800 = 900, so x becomes 900 - 200 =
    // 700.
    EXPECT_EQ(fittedInto({900, 50, 200, 100}, QRect(100, 40, 800, 600), {10, 10}), QRect(700, 50, 200, 100));
}

// A work window remembered out of its work area, or larger than it (the
// area of a main window made smaller since), comes back within it.
TEST_F(UHistoryRemembered, AWorkAreaWindowRememberedOutOfTheAreaComesBackWithinIt)
{
    QMdiArea area;
    area.resize(1000, 700);
    area.show();
    // Frames are placed in the coordinates of the viewport, so that is the room to stay within.
    const QRect room = area.viewport()->rect();
    const struct {
        const char* what;
        TFormPlace left;  // the frame's place and the window's own size
    } cases[] = {
        {"further out", {room.width() - 100, room.height() - 80, 500, 300}},
        {"larger", {20, 10, room.width() + 300, room.height() + 200}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        auto* w = new QWidget;
        w->setObjectName(QStringLiteral("fmSyain"));
        w->resize(500, 300);
        // Smaller than the room, so that the minimum size does not keep the larger case from being
        // cut down.
        w->setMinimumSize(300, 200);
        QMdiSubWindow* frame = area.addSubWindow(w);
        frame->setAttribute(Qt::WA_DeleteOnClose);
        frame->resize(w->size() + (frame->size() - frame->contentsRect().size()));
        frame->show();
        TResizeInfo info;
        info.Remember = 1;
        funcFormPlaceRead(QStringLiteral("fmSyain"), {0, 0, 500, 300});
        // Stops the test if nothing was written, as the checks below mean something only with a
        // remembered place outside the room.
        ASSERT_TRUE(procFormPlaceWrite(QStringLiteral("fmSyain"), c.left));
        procFormResize(w, info);
        const QSize decor = frame->size() - frame->contentsRect().size();
        // The frame follows its window as the main window's frames do.
        frame->resize(w->size() + decor);
        EXPECT_TRUE(room.contains(frame->geometry()))
            << frame->x() << "," << frame->y() << " " << frame->width() << "x" << frame->height();
        EXPECT_LE(w->width() + decor.width(), room.width());
        frame->close();
    }
}

TEST_F(UHistoryRemembered, TheMainWindowKeepsItsPlaceAndDialogsAreNotWrittenBack)
{
    QWidget main;
    main.setObjectName(QStringLiteral("fmMain"));
    main.setGeometry(30, 40, 1024, 700);
    QDialog print;
    print.setObjectName(QStringLiteral("mdlPrint"));
    print.setGeometry(200, 100, 400, 300);
    QDialog company;
    company.setObjectName(QStringLiteral("fmCompany"));
    company.setGeometry(200, 100, 500, 400);
    QWidget untouched;
    untouched.setObjectName(QStringLiteral("fmPost"));
    untouched.setGeometry(0, 0, 300, 200);
    TResizeInfo a, b, c, d;
    for (TResizeInfo* i : {&a, &b, &c})
        i->Remember = 1;
    // On first sight the main window keeps its place and the others go to the top left. The fourth
    // window has Remember unset and gets no row.
    procFormResize(&main, a);
    procFormResize(&print, b);
    procFormResize(&company, c);
    procFormResize(&untouched, d);  // not remembered
    EXPECT_EQ(main.pos(), QPoint(30, 40));
    EXPECT_EQ(rows(), (QStringList{"fmCompany 0,0 500x400", "fmMain 30,40 1024x700", "mdlPrint 0,0 400x300"}));

    main.move(5, 6);
    print.move(7, 8);
    company.move(9, 10);
    // All three were moved, and two rows change. Both print and company are QDialogs, yet only the
    // row of mdlPrint stays as it was first written.
    procFormSizeSave(&main, a);
    procFormSizeSave(&print, b);
    procFormSizeSave(&company, c);
    EXPECT_EQ(rows(), (QStringList{"fmCompany 9,10 500x400", "fmMain 5,6 1024x700", "mdlPrint 0,0 400x300"}));
}

TEST(UHistoryGrids, RowsFillTheGrid)
{
    Grid grid;
    grid.setFixedTops(1);
    grid.setItems(9);
    grid.resize(300, 200);
    // The header counts as a row: 200 / (1 + 9) = 20. It is set 3 lower than the others, at 17.
    procGridRowHeight(&grid, 1, 9, QString());
    EXPECT_EQ(grid.DefHeight(), 20);
    EXPECT_EQ(grid.RowHeight(-1), 17);
    EXPECT_EQ(grid.RowHeight(0), 20);
    EXPECT_EQ(grid.RowHeight(8), 20);

    // Two rows hidden: 8 rows share the height, 25 each.
    procGridRowHeight(&grid, 1, 9, QStringLiteral("2,5"));
    EXPECT_EQ(grid.DefHeight(), 25);
    EXPECT_EQ(grid.RowHeight(2), 0);
    EXPECT_EQ(grid.RowHeight(5), 0);
    EXPECT_EQ(grid.RowHeight(3), 25);
    EXPECT_EQ(grid.RowHeight(-1), 22);

    // No header: the remainder goes to the first row; 203 = 7 x 29.
    Grid plain;
    plain.setItems(7);
    plain.resize(300, 205);
    // 205 / 7 is 29 with 2 left over. Without a header the first row takes both the remainder and
    // the cut of 3, so it ends at 28.
    procGridRowHeight(&plain, 0, 7, QString());
    EXPECT_EQ(plain.RowHeight(0), 2 + 29 - 3);
    EXPECT_EQ(plain.RowHeight(1), 29);
    // Nothing to show: nothing changes.
    procGridRowHeight(&plain, 0, 2, QStringLiteral("0,1"));
    EXPECT_EQ(plain.RowHeight(1), 29);
}

TEST(UHistoryGrids, ColumnsFollowTheGridsWidth)
{
    Grid grid;
    grid.setFixedLefts(1);
    grid.setCols(4);
    grid.resize(400, 100);
    grid.setColWidth(-1, 20);
    grid.setColWidth(0, 100);
    grid.setColWidth(1, 50);
    grid.setColWidth(2, 0);  // hidden
    grid.setColWidth(3, 10);
    TGridSizeInfo info;
    // Notes the present widths as the design, the fixed column at index -1 included. Later calls
    // scale from these, so hidden columns stay at 0 and rounding does not build up.
    procGridSizeInfoSet(&grid, info);
    EXPECT_EQ(info.DesignWidth, 400);
    EXPECT_EQ(info.ColWidth(-1), 20);

    grid.resize(600, 100);
    procGridColResize(nullptr, &grid, info);
    EXPECT_EQ(grid.ColWidth(-1), 30);
    EXPECT_EQ(grid.ColWidth(0), 150);
    EXPECT_EQ(grid.ColWidth(1), 75);
    EXPECT_EQ(grid.ColWidth(2), 0);
    EXPECT_EQ(grid.ColWidth(3), 15);

    // Halves go to the even neighbour: 12.5 -> 12, 62.5 -> 62, 37.5 -> 38.
    info.ColWidth(3) = 10;
    info.ColWidth(1) = 50;
    info.ColWidth(0) = 30;
    grid.resize(500, 100);
    procGridColResize(nullptr, &grid, info);
    EXPECT_EQ(grid.ColWidth(3), 12);
    EXPECT_EQ(grid.ColWidth(1), 62);
    EXPECT_EQ(grid.ColWidth(0), 38);
}

TEST(UHistoryNames, TheChildOfTheContainerThatHoldsAControl)
{
    QWidget window;
    window.setObjectName(QStringLiteral("fmKinmu"));
    auto* client = new QWidget(&window);
    client->setObjectName(QStringLiteral("pnlClient"));
    auto* edit = new QWidget(client);
    edit->setObjectName(QStringLiteral("pnlEdit"));
    auto* field = new QLineEdit(edit);
    field->setObjectName(QStringLiteral("kedtCode"));
    // The answer is the direct child of the named container on the way down to the control, so the
    // same field gives a deeper name as the container moves inwards. A container that is not above
    // the control, the container itself and a null control give an empty string.
    EXPECT_EQ(funcTopParentName(QStringLiteral("fmKinmu"), field), QStringLiteral("pnlClient"));
    EXPECT_EQ(funcTopParentName(QStringLiteral("pnlClient"), field), QStringLiteral("pnlEdit"));
    EXPECT_EQ(funcTopParentName(QStringLiteral("pnlEdit"), field), QStringLiteral("kedtCode"));
    EXPECT_EQ(funcTopParentName(QStringLiteral("fmKinmu"), client), QStringLiteral("pnlClient"));
    EXPECT_EQ(funcTopParentName(QStringLiteral("fmOther"), field), QString());
    EXPECT_EQ(funcTopParentName(QStringLiteral("fmKinmu"), &window), QString());
    EXPECT_EQ(funcTopParentName(QStringLiteral("fmKinmu"), nullptr), QString());
}

TEST(UHistoryJobs, JobNumbersOfTheWorkWindows)
{
    // Names are matched with their case, and a name that is not known gives 0.
    EXPECT_EQ(funcHistoryJobNo(QStringLiteral("fmKyuyoMeisaiIchiran")), 201);
    EXPECT_EQ(funcHistoryJobNo(QStringLiteral("fmSGGeppou")), 509);
    EXPECT_EQ(funcHistoryJobNo(QStringLiteral("fmPost")), 70110);
    EXPECT_EQ(funcHistoryJobNo(QStringLiteral("fmYukyu")), 70114);
    EXPECT_EQ(funcHistoryJobNo(QStringLiteral("fmSGSyain")), 7025);
    EXPECT_EQ(funcHistoryJobNo(QStringLiteral("mdlPrint")), 0);
    EXPECT_EQ(funcHistoryJobNo(QStringLiteral("fmsyain")), 0);
}
