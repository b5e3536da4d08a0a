/*
 * Scales windows with their controls, remembers and restores their places, docks panels, and fits
 * grid columns and rows. procFormResize is driven by info.State: at 0 it records the design and
 * restores the remembered place, at 1 it rescales from that record, and procFormSizeSave sets 2,
 * after which it does nothing. Controls steer their treatment through the dynamic properties
 * "Tag", "Align" and "AnchorBottom". Rescaling changes only the thickness of docked panels;
 * procAlignControls gives them their position, and a keeper object runs it again whenever such a
 * panel changes.
 */
#include "foundation/forms/FormSize.h"

#include "foundation/core/SysRecords.h"
#include "foundation/core/uGfunc.h"
#include "foundation/core/uGlobal.h"
#include "foundation/core/uHistory.h"
#include "platform/widgets/grid.h"

#include <QAbstractScrollArea>
#include <QApplication>
#include <QChildEvent>
#include <QAbstractSpinBox>
#include <QComboBox>
#include <QDialog>
#include <QFontInfo>
#include <QLabel>
#include <QLayout>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QScreen>

#include <algorithm>
#include <cmath>

namespace wd {

bool ResizeEnabled = false;

QRect fittedInto(QRect place, const QRect& room, QSize smallest)
{
    // The minimum is applied last and therefore wins over a room that is smaller.
    place.setSize(place.size().boundedTo(room.size()).expandedTo(smallest));
    // QRect's right() is left + width - 1, hence the + 1. Example: a room of 0 to 999 and a place
    // at 900 with width 300 give min(900, 700) = 700. For a place wider than the room the outer
    // max keeps the left edge visible and lets the right side run over.
    place.moveLeft(std::max(room.left(), std::min(place.left(), room.right() + 1 - place.width())));
    place.moveTop(std::max(room.top(), std::min(place.top(), room.bottom() + 1 - place.height())));
    return place;
}

void procHistoryJob(int Kind, const QWidget* Window)
{
    if (!Window)
        return;
    // The window is known by its objectName, which must be set before this call; job 0 marks a
    // window that leaves no history.
    const int job = funcHistoryJobNo(Window->objectName());
    if (job != 0)
        funcHistoryUpdata(job, Window->windowTitle(), Kind, Window->windowTitle());
}

namespace {

int propertyInt(const QWidget* w, const char* name)
{
    // A property that was not set reads as 0.
    return w->property(name).toInt();
}

// Keeps a control's font size from following its window's.
void pinFontSize(QWidget* c)
{
    // Setting the size a font already has looks idle, but it marks the size as the control's own,
    // and Qt then no longer takes it from the parent. A font given in points reports pixelSize()
    // -1, so each unit is set back in its own kind.
    QFont f = c->font();
    if (f.pixelSize() > 0)
        f.setPixelSize(f.pixelSize());
    else
        f.setPointSizeF(f.pointSizeF());
    c->setFont(f);
}

void setFontPixels(QWidget* c, int pixels)
{
    QFont f = c->font();
    // Qt refuses pixel sizes of 0 or less, which a very small window could otherwise produce.
    f.setPixelSize(std::max(1, pixels));
    c->setFont(f);
}

// A place remembered in a larger room (a main window made smaller since,
// a window enlarged to the whole work area) would leave the window's right
// side and its function keys out of sight.
void keepInWorkArea(QWidget* w, QMdiSubWindow* frame)
{
    // An area without a size yet gives nothing to fit into, and a maximized frame takes its size
    // from the area.
    QMdiArea* area = frame->mdiArea();
    if (!area || area->viewport()->rect().isEmpty() || frame->isMaximized())
        return;
    // Title bar and borders of the frame: added for the fitting, since the frame has to fit, and
    // taken off again for the window's own size.
    const QSize decor = frame->size() - frame->contentsRect().size();
    const QRect fitted = fittedInto(QRect(frame->pos(), w->size() + decor), area->viewport()->rect(),
                                    w->minimumSize() + decor);
    if (fitted.size() != w->size() + decor)
        w->resize(fitted.size() - decor);  // the frame follows its window
    frame->move(fitted.topLeft());
}

void restoreRemembered(QWidget* w, const QString& caption)
{
    try {
        // A window seen for the first time is remembered where it stands
        // and, unless it is the main window, placed at the top left.
        const bool isMain = w->objectName() == QLatin1String("fmMain");
        const QRect now = w->geometry();
        // The stored position 0, 0 agrees with the moves further down, so the row and the screen
        // match from the first showing.
        const TFormPlace first{isMain ? now.x() : 0, isMain ? now.y() : 0, now.width(), now.height()};
        QMdiSubWindow* frame = workAreaFrame(w);
        if (const auto place = funcFormPlaceRead(w->objectName(), first)) {
            if (frame) {
                // The frame follows its window's size (see the main window).
                frame->move(place->Left, place->Top);
                w->resize(place->Width, place->Height);
            } else {
                // The place is the window's own area, as procFormSizeSave
                // stores it: the frame a window manager adds is known only
                // once the window is up, so a place of the frame would move
                // the window by the frame at every restore.
                w->setGeometry(place->Left, place->Top, place->Width, place->Height);
            }
        } else if (frame) {
            frame->move(0, 0);
        } else if (!isMain) {
            w->move(0, 0);
        }
        if (frame)
            keepInWorkArea(w, frame);
    } catch (const db::DbError& e) {
        // The error is reported and the window stays as it stands, so a fault in the table does
        // not keep it from opening.
        procDBEngineError(e, caption, QStringLiteral("procFormResize"));
    }
}

// An unnamed caption laid on a panel of the window, not a part of a
// composite control.
bool isPlacedCaption(const QWidget* c)
{
    if (!qobject_cast<const QLabel*>(c))
        return false;
    // Labels inside scroll areas, combo boxes, spin boxes and Qt's "qt_" parts belong to those
    // controls and are placed by them.
    const QWidget* p = c->parentWidget();
    return p && !qobject_cast<const QAbstractScrollArea*>(p) && !qobject_cast<const QComboBox*>(p)
           && !qobject_cast<const QAbstractSpinBox*>(p) && !p->objectName().startsWith(QLatin1String("qt_"));
}

void recordDesign(QWidget* w, TResizeInfo& info)
{
    info.WidthRatio = 1.0f;
    info.HeightRatio = 1.0f;
    info.State = 1;
    // A design size preset by the caller has precedence over the present one; 0 means not given.
    if (info.DesignWidth == 0)
        info.DesignWidth = w->width();
    if (info.DesignHeight == 0)
        info.DesignHeight = w->height();
    // Without a given minimum a window may shrink to 65 percent of its design: 800 gives 520. The
    // limits are set before the remembered place is restored, which reads them for its fitting.
    if (info.MinWidth == 0)
        info.MinWidth = info.DesignWidth * 65 / 100;
    if (info.MinHeight == 0)
        info.MinHeight = info.DesignHeight * 65 / 100;
    w->setMinimumSize(info.MinWidth, info.MinHeight);
    if (info.MaxWidth > 0)
        w->setMaximumWidth(info.MaxWidth);
    if (info.MaxHeight > 0)
        w->setMaximumHeight(info.MaxHeight);
    // A font set in points has no pixel size, so QFontInfo supplies the real one; rescale needs
    // pixels as its base.
    info.TextHeight = w->font().pixelSize() > 0 ? w->font().pixelSize() : QFontInfo(w->font()).pixelSize();

    // The designed controls are the window's named widgets and the captions
    // placed beside them (often unnamed: they must move with their fields);
    // the other unnamed and the "qt_" ones are the inner parts of composite
    // widgets.
    info.Bounds.clear();
    const QList<QWidget*> children = w->findChildren<QWidget*>();
    for (QWidget* c : children) {
        const QString name = c->objectName();
        if (name.startsWith(QLatin1String("qt_")) || (name.isEmpty() && !isPlacedCaption(c)))
            continue;
        // A page of a page control (any widget a layout places) is its
        // layout's to size: a page not shown yet has no size of its own to
        // record, and scaling that would cut the page's groups.
        if (const QWidget* p = c->parentWidget(); p && p->layout() && p->layout()->indexOf(c) >= 0)
            continue;
        // Controls beyond the limit are not recorded and so keep their size when the window is
        // scaled.
        if (int(info.Bounds.size()) >= TResizeInfo::kMaxControls)
            break;
        // Only the low 16 bits count, taken as a signed number: -2 is masked to 0xFFFE and becomes
        // -2 again.
        const auto tag = std::int16_t(propertyInt(c, "Tag") & 0xFFFF);
        // The position is relative to the control's own parent, so nested controls scale inside
        // their panel without being shifted twice.
        info.Bounds.push_back({c, c->y(), c->height(), c->x(), c->width(), tag});
        // These controls must keep their font when rescale sets the window's; without the pin they
        // would inherit it.
        if (tag == -2 || tag == -1 || qobject_cast<Grid*>(c))
            pinFontSize(c);
    }
}

void rescale(QWidget* w, TResizeInfo& info)
{
    if (info.DesignWidth <= 0 || info.DesignHeight <= 0)
        return;
    // The ratios refer to the design and not to the last size, so rounding does not add up over
    // many resizes.
    const float wr = float(w->width()) / float(info.DesignWidth);
    const float hr = float(w->height()) / float(info.DesignHeight);
    info.WidthRatio = wr;
    info.HeightRatio = hr;
    // The smaller ratio is used so that text does not outgrow its control in either direction.
    // Example: a design of 800 x 600 shown at 1200 x 750 gives 1.5 and 1.25; a text height of 12
    // becomes 15, and a control at left 100 with width 80 moves to 150 with width 120.
    const int fontPixels = int(std::min(wr, hr) * float(info.TextHeight));
    setFontPixels(w, fontPixels);
    auto scaled = [](int v, float r) { return int(float(v) * r); };
    for (const TControlBounds& b : info.Bounds) {
        QWidget* c = b.control;
        // Tag -2 leaves a control wholly as designed.
        if (!c || b.Tag == -2)
            continue;
        // Tag -1 follows the width only; top, height and the pinned font stay.
        if (b.Tag == -1) {
            c->setGeometry(scaled(b.Left, wr), c->y(), scaled(b.Width, wr), c->height());
            continue;
        }
        switch (propertyInt(c, "Align")) {
        case ControlAlign::None:
            c->setGeometry(scaled(b.Left, wr), scaled(b.Top, hr), scaled(b.Width, wr), scaled(b.Height, hr));
            break;
        case ControlAlign::Top:
        case ControlAlign::Bottom:
            // A docked panel scales in thickness only; its position and length come from
            // procAlignControls. Under a keeper this resize starts that docking by itself.
            c->resize(c->width(), scaled(b.Height, hr));
            break;
        case ControlAlign::Left:
        case ControlAlign::Right:
            c->resize(scaled(b.Width, wr), c->height());
            break;
        default:
            break;
        }
        // Grids take the new font only when the settings ask for it through GResizeFG.
        if (!qobject_cast<Grid*>(c) || SysDef.GResizeFG == 1)
            setFontPixels(c, fontPixels);
    }
}

}  // namespace

void procAlignControls(QWidget* parent)
{
    if (!parent)
        return;
    QRect room = parent->rect();
    QList<QWidget*> kids;
    // Child dialogs are windows of their own and are left out. isHidden() is true only for
    // explicitly hidden widgets, so panels are also laid in a parent that is not shown yet.
    for (QObject* o : parent->children())
        if (auto* w = qobject_cast<QWidget*>(o); w && !w->isWindow() && !w->isHidden())
            kids.append(w);
    const auto place = [&](int align) {
        for (QWidget* w : std::as_const(kids)) {
            // An unset "Align" would read as 0, so the property must exist as well as match.
            if (propertyInt(w, "Align") != align || !w->property("Align").isValid())
                continue;
            switch (align) {
            case ControlAlign::Top:
                w->setGeometry(room.left(), room.top(), room.width(), w->height());
                room.setTop(room.top() + w->height());
                break;
            case ControlAlign::Bottom:
                // Each docked panel cuts its strip off the room. Example: in a room of 0 to 399 a
                // bottom panel of 30 lies at 370, and the room then ends at 369.
                w->setGeometry(room.left(), room.bottom() + 1 - w->height(), room.width(), w->height());
                room.setBottom(room.bottom() - w->height());
                break;
            case ControlAlign::Left:
                w->setGeometry(room.left(), room.top(), w->width(), std::max(0, room.height()));
                room.setLeft(room.left() + w->width());
                break;
            case ControlAlign::Right:
                w->setGeometry(room.right() + 1 - w->width(), room.top(), w->width(), std::max(0, room.height()));
                room.setRight(room.right() - w->width());
                break;
            case ControlAlign::Client:
                w->setGeometry(room.left(), room.top(), std::max(0, room.width()), std::max(0, room.height()));
                break;
            }
        }
    };
    // The order decides the corners: top and bottom take the full width, left and right share the
    // height between them, and the client gets the rest. Panels on the same edge stack in child
    // order.
    for (int align : {ControlAlign::Top, ControlAlign::Bottom, ControlAlign::Left, ControlAlign::Right,
                      ControlAlign::Client})
        place(align);
    // "AnchorBottom" is the gap to keep below a control: parent height 500, gap 10 and top 100
    // give a height of 390. It runs after the docking because it uses the final top.
    for (QWidget* w : std::as_const(kids)) {
        const QVariant margin = w->property("AnchorBottom");
        if (margin.isValid())
            w->resize(w->width(), std::max(0, parent->height() - margin.toInt() - w->y()));
    }
}

namespace {

// Lays its panel again as the panel or a docked child changes.
class AlignKeeper : public QObject {
public:
    static constexpr char kName[] = "wdAlignKeeper";

    // The watched panel is also the QObject parent, so the keeper is destroyed with it and needs
    // no other owner.
    explicit AlignKeeper(QWidget* parent) : QObject(parent), parent_(parent)
    {
        setObjectName(QLatin1String(kName));
        parent->installEventFilter(this);
        for (QObject* o : parent->children())
            if (auto* w = qobject_cast<QWidget*>(o))
                w->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* e) override
    {
        const QEvent::Type t = e->type();
        const bool child = watched != parent_;
        // A panel added later (a derived dialog's) is watched as well.
        if (!child && t == QEvent::ChildAdded) {
            if (auto* w = qobject_cast<QWidget*>(static_cast<QChildEvent*>(e)->child()); w && w != parent_)
                w->installEventFilter(this);
            return false;
        }
        // The cast holds because, besides the parent, the filter is installed on widgets only.
        // Children without "Align" do not affect the docking.
        if (child && !static_cast<QWidget*>(watched)->property("Align").isValid())
            return false;
        // Docking resizes the children, and their Resize events come back here; busy_ stops that
        // from starting the docking again within itself.
        if (!busy_ && (t == QEvent::Resize || (child && (t == QEvent::Show || t == QEvent::Hide)))) {
            busy_ = true;
            procAlignControls(parent_);
            busy_ = false;
        }
        // False in each case: the filter only watches, and the events go on to their widgets.
        return false;
    }

private:
    QWidget* parent_;
    bool busy_ = false;
};

}  // namespace

void procKeepAligned(QWidget* parent)
{
    // The keeper is found by its object name, so repeated calls add no second one. Only direct
    // children are searched, as a nested panel may have a keeper of its own.
    if (parent && !parent->findChild<QObject*>(QLatin1String(AlignKeeper::kName), Qt::FindDirectChildrenOnly))
        new AlignKeeper(parent);
    procAlignControls(parent);
}

QMdiSubWindow* workAreaFrame(const QWidget* w)
{
    // Null for a window that stands on its own; w itself must not be null.
    return qobject_cast<QMdiSubWindow*>(w->parentWidget());
}

namespace {

// The room a window manager's frame takes above and beside a window's own
// area, as the program's framed windows show it (none before any is).
QMargins frameRoom()
{
    QMargins room;
    for (QWidget* t : QApplication::topLevelWidgets()) {
        const QRect f = t->frameGeometry(), g = t->geometry();
        // When several framed windows are visible, the last one in the list decides.
        if (t->isVisible() && f != g)
            room = QMargins(g.left() - f.left(), g.top() - f.top(), f.right() - g.right(), f.bottom() - g.bottom());
    }
    return room;
}

}  // namespace

void procPlaceOnScreen(QWidget* w, bool centre)
{
    QScreen* screen = w->screen() ? w->screen() : QGuiApplication::primaryScreen();
    if (!screen)
        return;
    const QRect avail = screen->availableGeometry();
    const QMargins room = frameRoom();
    QPoint at = w->geometry().topLeft();
    // The framed size is centred, then the frame's left and top are added to get the window's own
    // corner. Example: a work area of 1920 x 1040 at 0, 0, a window of 800 x 600 and margins of 8,
    // 31, 8, 8 put the frame at 552, 200 and the window at 560, 231.
    if (centre)
        at = avail.center() - QRect(QPoint(), w->size().grownBy(room)).center() + QPoint(room.left(), room.top());
    const QRect framed = fittedInto(QRect(at, w->size()).marginsAdded(room), avail, w->minimumSize().grownBy(room));
    const QRect place = framed.marginsRemoved(room);
    // An unchanged place is not set again.
    if (place != w->geometry())
        w->setGeometry(place);
}

void procFormResize(QWidget* Window, TResizeInfo& info)
{
    if (!Window)
        return;
    if (info.State == 0) {
        // The design must be measured before the restore changes the size. recordDesign also moves
        // State to 1, so a resize event raised by the restore rescales instead of recording again.
        recordDesign(Window, info);
        if (info.Remember == 1)
            restoreRemembered(Window, Window->windowTitle());
    } else if (info.State == 1) {
        rescale(Window, info);
    }
}

void procFormSizeSave(QWidget* Window, TResizeInfo& info)
{
    ResizeEnabled = false;
    if (info.Remember != 1 || !Window)
        return;
    // With the record cleared and State 2, later resize events of the closing window change
    // nothing.
    info.Bounds.clear();
    info.State = 2;
    const QString name = Window->objectName();
    // Dialogs are not remembered, apart from the three named here.
    const bool remembered = !qobject_cast<QDialog*>(Window) || name == QLatin1String("fmCompany")
                            || name == QLatin1String("fmServer") || name == QLatin1String("fmOpInfSet");
    if (!remembered)
        return;
    try {
        const QMdiSubWindow* frame = workAreaFrame(Window);
        // Frame position with the window's own size: the same pair that restoreRemembered applies,
        // so the two must change together.
        const QPoint at = frame ? frame->pos() : Window->geometry().topLeft();
        procFormPlaceWrite(name, {at.x(), at.y(), Window->width(), Window->height()});
    } catch (const db::DbError& e) {
        procDBEngineError(e, Window->windowTitle(), QStringLiteral("procFormSizeSave"));
    }
}

void procGridSizeInfoSet(const Grid* grid, TGridSizeInfo& info)
{
    if (!grid)
        return;
    info.DesignWidth = std::int16_t(grid->width());
    // Negative numbers are the fixed columns at the left; hasColumn leaves out those the record
    // has no place for.
    for (int c = -grid->FixedLefts(); c < grid->Cols(); ++c)
        if (TGridSizeInfo::hasColumn(c))
            info.ColWidth(c) = std::int16_t(grid->ColWidth(c));
}

void procGridColResize(const QWidget* Window, Grid* grid, const TGridSizeInfo& info)
{
    if (!grid || info.DesignWidth <= 0)
        return;
    const double ratio = double(grid->width()) / double(info.DesignWidth);
    for (int c = -grid->FixedLefts(); c < grid->Cols(); ++c) {
        // A column of width 0 is hidden and must stay so.
        if (!TGridSizeInfo::hasColumn(c) || grid->ColWidth(c) <= 0)
            continue;
        // Computed from the recorded width, so repeated calls do not drift. Example: a grid
        // widened from 640 to 800 has ratio 1.25, and a column of 100 becomes 125.
        grid->setColWidth(c, int(std::nearbyint(ratio * info.ColWidth(c))));
    }
}

void procGridRowHeight(Grid* grid, int HeaderRows, int Rows, const QString& HiddenRows)
{
    if (!grid)
        return;
    QList<int> hidden;
    for (const QString& part : HiddenRows.split(QLatin1Char(','), Qt::SkipEmptyParts)) {
        if (hidden.size() >= 16)
            break;
        hidden.append(funcStrToInt(part));
    }
    // Hidden rows take no height and are not counted. The test below also keeps the division from
    // meeting 0.
    const int n = Rows + HeaderRows - int(hidden.size());
    if (n <= 0)
        return;
    const int height = grid->height();
    const int def = height / n;
    grid->setDefHeight(def);
    for (int r = -grid->FixedTops(); r < 0; ++r)
        grid->setRowHeight(r, def);
    for (int r : hidden)
        grid->setRowHeight(r, 0);
    // The remainder of the division goes to one row, the lowest header row or else the first data
    // row. Example: height 305 with 9 rows and 1 header row gives 10 rows of 30, and row -1 gets 5
    // + 30 - 3 = 32. It comes last, as the loops above would overwrite it.
    grid->setRowHeight(HeaderRows != 0 ? -1 : 0, height % n + def - 3);
    grid->viewport()->update();
}

QString funcTopParentName(const QString& ContainerName, const QWidget* Control)
{
    // Climbs until the parent is the container and returns the name of the child on that path,
    // which may be Control itself. Without such a container, or with a null Control, the result is
    // empty.
    for (const QWidget* c = Control; c; c = c->parentWidget()) {
        const QWidget* parent = c->parentWidget();
        if (parent && parent->objectName() == ContainerName)
            return c->objectName();
    }
    return QString();
}

}  // namespace wd
