/*
 * Logs which job an operator opens and closes, and keeps window, control and grid sizes in
 * proportion. procHistoryJob turns a window's object name into a job number, and funcHistoryUpdata
 * writes the history row and the operator's current job. For sizes, the first procFormResize call
 * records the design in TResizeInfo and may restore a remembered place; later calls scale from
 * that record, and procFormSizeSave stores the place and ends the scaling. Grids work likewise:
 * procGridSizeInfoSet has to run before procGridColResize. Database errors are reported in a box
 * and not passed on to the caller.
 */
#include "uHistory.h"

#include "Database.h"
#include "Table.h"
#include "cp932.h"
#include "grid.h"
#include "paths.h"
#include "uFunction.h"
#include "uGfunc.h"
#include "uGlobal.h"

#include <QDialog>
#include <QFileInfo>
#include <QFontInfo>
#include <QHash>

#include <algorithm>
#include <cmath>
#include <optional>

namespace wd {

// procFormSizeSave clears this before any of its checks, so it drops even when no size is stored.
bool ResizeEnabled = false;

// ---------------------------------------------------------------- history

bool funcHistoryUpdata(int JobNo, const QString& Text, int Kind, const QString& Caption)
{
    const QString dataPas = funcTrim(recordText(SysDef.DataPas));
    // An empty data path, a folder without the tables file or a missing history table gives false
    // without a message; only a DbError is shown to the user.
    if (dataPas.isEmpty())
        return false;
    const QString folder = paths::resolve(dataPas);
    if (!QFileInfo::exists(folder + QLatin1Char('/') + QLatin1String(db::kTablesFileName)))
        return false;
    try {
        db::Database db(folder);
        if (!db.tableExists(QStringLiteral("mOpHist.db")) || !db.tableExists(QStringLiteral("mOpInf.db")))
            return false;
        const QString op = recordText(SysDef.OPCode);
        db::Table inf(db, QStringLiteral("mOpInf.db"));
        // Kind 1 opens a history entry and kind 2 closes it. Any other kind writes nothing and
        // still returns true.
        if (Kind == 1) {
            // An operator without a row in mOpInf is not logged, and that counts as success.
            if (!inf.locate(QStringLiteral("OpCode"), {op}))
                return true;
            const TDateTime logon = inf.field(QStringLiteral("LogonTime")).asDateTime();
            // The counter takes the file's write lock itself: draw before
            // this routine starts writing.
            int key = 0;
            if (!funcDllReCount(QStringLiteral("OPHST"), key))
                return false;
            std::optional<db::Transaction> tx;
            // If a transaction is already running, tx stays empty and the commit below is skipped,
            // leaving the outcome to whoever started it. Otherwise the history row and the
            // operator's row are committed together.
            if (!db.inTransaction())
                tx.emplace(db);
            const TDateTime stamp = now();
            db::Table hist(db, QStringLiteral("mOpHist.db"));
            hist.append();
            hist.field(QStringLiteral("Searchkey")).setAsInteger(key);
            hist.field(QStringLiteral("OpCode")).setAsString(op);
            hist.field(QStringLiteral("OpName")).setAsString(recordText(SysDef.OPName));
            hist.field(QStringLiteral("LogonTime")).setAsDateTime(logon);
            hist.field(QStringLiteral("OpenTime")).setAsDateTime(stamp);
            // A new entry gets the same stamp for opening and closing; the true DataFlg is what
            // marks it as still open until kind 2 clears it.
            hist.field(QStringLiteral("CloseTime")).setAsDateTime(stamp);
            hist.field(QStringLiteral("JobNo")).setAsInteger(JobNo);
            hist.field(QStringLiteral("Text")).setAsString(Text);
            hist.field(QStringLiteral("DataFlg")).setAsBoolean(true);
            hist.field(QStringLiteral("DataPas")).setAsString(recordText(SysDef.DataPas));
            hist.field(QStringLiteral("PcName")).setAsString(recordText(SysDef.PCName));
            hist.field(QStringLiteral("Ip1")).setAsInteger(SysDef.IP1);
            hist.field(QStringLiteral("Ip2")).setAsInteger(SysDef.IP2);
            hist.field(QStringLiteral("Ip3")).setAsInteger(SysDef.IP3);
            hist.field(QStringLiteral("Ip4")).setAsInteger(SysDef.IP4);
            hist.post();
            // Edits the row found by the locate above, so nothing in between may move this cursor.
            inf.edit();
            inf.field(QStringLiteral("JobNo")).setAsInteger(JobNo);
            inf.field(QStringLiteral("Text")).setAsString(Text);
            inf.post();
            if (tx)
                tx->commit();
        } else if (Kind == 2) {
            db::Table hist(db, QStringLiteral("mOpHist.db"));
            // With no open entry for the job there is nothing to close: the result is true, and
            // the operator's current job stays as it is.
            if (!hist.locate(QStringLiteral("JobNo;DataFlg"), {JobNo, true}))
                return true;
            std::optional<db::Transaction> tx;
            if (!db.inTransaction())
                tx.emplace(db);
            hist.edit();
            hist.field(QStringLiteral("CloseTime")).setAsDateTime(now());
            hist.field(QStringLiteral("DataFlg")).setAsBoolean(false);
            hist.post();
            // Job 0 with an empty text means that the operator has no job open. If the operator
            // has no row, the closed history entry is still committed.
            if (inf.locate(QStringLiteral("OpCode"), {op})) {
                inf.edit();
                inf.field(QStringLiteral("JobNo")).setAsInteger(0);
                inf.field(QStringLiteral("Text")).setAsString(QString());
                inf.post();
            }
            if (tx)
                tx->commit();
        }
        return true;
    } catch (const db::DbError& e) {
        procDBEngineError(e, Caption, QStringLiteral("funcHistoryUpdata"));
        return false;
    }
}

int funcHistoryJobNo(const QString& windowName)
{
    static const QHash<QString, int> jobs = {
        {QStringLiteral("fmKyuyoMeisaiIchiran"), 201},
        {QStringLiteral("fmSyoyoMeisaiIchiran"), 202},
        {QStringLiteral("fmNenchoHoken"), 203},
        {QStringLiteral("fmTimeCard"), 506},
        {QStringLiteral("fmTSErr"), 507},
        {QStringLiteral("fmSGNippou"), 508},
        {QStringLiteral("fmSGGeppou"), 509},
        {QStringLiteral("fmKaisya"), 7011},
        {QStringLiteral("fmSimeSikyu"), 7012},
        {QStringLiteral("fmKinyuu"), 7013},
        {QStringLiteral("fmSichouson"), 7014},
        {QStringLiteral("fmKoumoku"), 7015},
        {QStringLiteral("fmKeisanTanka"), 7016},
        {QStringLiteral("fmKeisanSiki"), 7017},
        {QStringLiteral("fmMeisaidesign"), 7018},
        {QStringLiteral("fmBumon"), 7019},
        {QStringLiteral("fmPost"), 70110},
        {QStringLiteral("fmKoteiTanka"), 70111},
        {QStringLiteral("fmSyain"), 70112},
        {QStringLiteral("fmFuyou"), 70113},
        {QStringLiteral("fmYukyu"), 70114},
        {QStringLiteral("fmKyuujitu"), 7021},
        {QStringLiteral("fmJiyuu"), 7022},
        {QStringLiteral("fmKinmu"), 7023},
        {QStringLiteral("fmCalender"), 7024},
        {QStringLiteral("fmSGSyain"), 7025},
    };
    // Names must match exactly, including case: fmSyain gives 70112. An unlisted name gives 0,
    // which procHistoryJob takes as a window that is not logged.
    return jobs.value(windowName, 0);
}

void procHistoryJob(int Kind, const QWidget* Window)
{
    if (!Window)
        return;
    // The job hangs on the object name, not the title, so renaming a window object silently ends
    // its logging. The title serves both as the logged text and as the caption of an error box.
    const int job = funcHistoryJobNo(Window->objectName());
    if (job != 0)
        funcHistoryUpdata(job, Window->windowTitle(), Kind, Window->windowTitle());
}

// ---------------------------------------------------------------- sizes

namespace {

// The key of a window's row: its name as the 15-byte field holds it, so
// that a longer name finds the row it was stored under.
QString formKey(const QString& name)
{
    // For example, fmSyoyoMeisaiIchiran is stored as fmSyoyoMeisaiIc. Names that agree in their
    // first 15 bytes share one row.
    return cp932::leftBytes(name, 15);
}

db::Database holderDatabase()
{
    return db::Database(paths::productFolder());
}

int propertyInt(const QWidget* w, const char* name)
{
    return w->property(name).toInt();
}

// Keeps a control's font size from following its window's.
void pinFontSize(QWidget* c)
{
    // pixelSize() is -1 for a font set in points, hence the two branches. Setting the size to its
    // own value marks it as explicit, and Qt then no longer takes it from the parent.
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
    // QFont does not accept a pixel size of 0 or less, which a very small ratio would produce
    // after truncation.
    f.setPixelSize(std::max(1, pixels));
    c->setFont(f);
}

void restoreRemembered(QWidget* w, const QString& caption)
{
    try {
        db::Database db = holderDatabase();
        if (!db.tableExists(QStringLiteral("mRsizeini.DB")))
            createRsizeiniTable(db);
        db::Table t(db, QStringLiteral("mRsizeini.DB"));
        const QString key = formKey(w->objectName());
        if (t.findKey({key})) {
            // The place is the frame's, as procFormSizeSave stores it.
            w->move(t.field(QStringLiteral("Left")).asInteger(), t.field(QStringLiteral("Top")).asInteger());
            w->resize(t.field(QStringLiteral("Width")).asInteger(), t.field(QStringLiteral("Height")).asInteger());
            return;
        }
        // On first use a row is created with the current size. Only fmMain keeps its place; other
        // windows are stored at 0,0 and moved there, so row and screen agree.
        const bool isMain = w->objectName() == QLatin1String("fmMain");
        t.append();
        t.field(QStringLiteral("FMNAME")).setAsString(key);
        t.field(QStringLiteral("Top")).setAsInteger(isMain ? w->y() : 0);
        t.field(QStringLiteral("Left")).setAsInteger(isMain ? w->x() : 0);
        t.field(QStringLiteral("Height")).setAsInteger(w->height());
        t.field(QStringLiteral("Width")).setAsInteger(w->width());
        t.post();
        if (!isMain)
            w->move(0, 0);
    } catch (const db::DbError& e) {
        procDBEngineError(e, caption, QStringLiteral("procFormResize"));
    }
}

// Records the unscaled state that rescale measures against. Sizes the caller has already filled in
// are kept; only zeros are replaced, and a maximum of 0 means no limit.
void recordDesign(QWidget* w, TResizeInfo& info)
{
    info.WidthRatio = 1.0f;
    info.HeightRatio = 1.0f;
    info.State = 1;
    if (info.DesignWidth == 0)
        info.DesignWidth = w->width();
    if (info.DesignHeight == 0)
        info.DesignHeight = w->height();
    // Without a given minimum the window may shrink to 65 percent, rounded down: a design of 780
    // by 462 gives 507 by 300.
    if (info.MinWidth == 0)
        info.MinWidth = info.DesignWidth * 65 / 100;
    if (info.MinHeight == 0)
        info.MinHeight = info.DesignHeight * 65 / 100;
    w->setMinimumSize(info.MinWidth, info.MinHeight);
    if (info.MaxWidth > 0)
        w->setMaximumWidth(info.MaxWidth);
    if (info.MaxHeight > 0)
        w->setMaximumHeight(info.MaxHeight);
    info.TextHeight = w->font().pixelSize() > 0 ? w->font().pixelSize() : QFontInfo(w->font()).pixelSize();

    // The designed controls are the window's named widgets; the unnamed and
    // "qt_" ones are the inner parts of composite widgets.
    info.Bounds.clear();
    // The search is recursive, so controls inside panels are recorded too. Their positions are
    // relative to their own parent, which is why the same ratios fit at each depth.
    const QList<QWidget*> children = w->findChildren<QWidget*>();
    for (QWidget* c : children) {
        const QString name = c->objectName();
        if (name.isEmpty() || name.startsWith(QLatin1String("qt_")))
            continue;
        // Named controls beyond this limit are not recorded and therefore never scaled.
        if (int(info.Bounds.size()) >= TResizeInfo::kMaxControls)
            break;
        // Keeps the low 16 bits as a signed number, so 65535 and -1 both become -1. A control
        // without the property gets 0 and is scaled normally.
        const auto tag = std::int16_t(propertyInt(c, "Tag") & 0xFFFF);
        info.Bounds.push_back({c, c->y(), c->height(), c->x(), c->width(), tag});
        // rescale sets the window's font, which children inherit. Tagged controls are never given
        // a font there and grids only on a setting, so their size is fixed now.
        if (tag == -2 || tag == -1 || qobject_cast<Grid*>(c))
            pinFontSize(c);
    }
}

// Works from the recorded design and not from the current geometry, so rounding does not add up
// over many resizes. A design of 800 by 600 shown at 1000 by 660 gives ratios 1.25 and 1.1; a
// control at left 10 moves to 12, and a 12 pixel font becomes 13.
void rescale(QWidget* w, TResizeInfo& info)
{
    if (info.DesignWidth <= 0 || info.DesignHeight <= 0)
        return;
    const float wr = float(w->width()) / float(info.DesignWidth);
    const float hr = float(w->height()) / float(info.DesignHeight);
    info.WidthRatio = wr;
    info.HeightRatio = hr;
    // The smaller ratio decides, so that text does not outgrow the tighter direction.
    const int fontPixels = int(std::min(wr, hr) * float(info.TextHeight));
    setFontPixels(w, fontPixels);
    auto scaled = [](int v, float r) { return int(float(v) * r); };
    for (const TControlBounds& b : info.Bounds) {
        QWidget* c = b.control;
        // Tag -2 leaves geometry and font alone. Tag -1, below, follows the width only and keeps
        // its current top, height and font.
        if (!c || b.Tag == -2)
            continue;
        if (b.Tag == -1) {
            c->setGeometry(scaled(b.Left, wr), c->y(), scaled(b.Width, wr), c->height());
            continue;
        }
        // For aligned controls only the thickness is scaled: the height at top or bottom, the
        // width at left or right. Other alignments keep their geometry but still get the new font.
        switch (propertyInt(c, "Align")) {
        case ControlAlign::None:
            c->setGeometry(scaled(b.Left, wr), scaled(b.Top, hr), scaled(b.Width, wr), scaled(b.Height, hr));
            break;
        case ControlAlign::Top:
        case ControlAlign::Bottom:
            c->resize(c->width(), scaled(b.Height, hr));
            break;
        case ControlAlign::Left:
        case ControlAlign::Right:
            c->resize(scaled(b.Width, wr), c->height());
            break;
        default:
            break;
        }
        if (!qobject_cast<Grid*>(c) || SysDef.GResizeFG == 1)
            setFontPixels(c, fontPixels);
    }
}

}  // namespace

void procFormResize(QWidget* Window, TResizeInfo& info)
{
    if (!Window)
        return;
    // State 0 records, 1 rescales, and 2, set by procFormSizeSave, makes later calls do nothing.
    if (info.State == 0) {
        // The design must be recorded before a remembered size is applied, or that size would
        // become the design. It also sets State to 1, so a resize handler that calls back here
        // during the restore rescales instead of recording again.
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
    // Done before the dialog check, so scaling ends even for windows whose size is not stored.
    info.Bounds.clear();
    info.State = 2;
    const QString name = Window->objectName();
    // Windows that are not dialogs are all remembered; among dialogs only these three are.
    const bool remembered = !qobject_cast<QDialog*>(Window) || name == QLatin1String("fmCompany")
                            || name == QLatin1String("fmServer") || name == QLatin1String("fmOpInfSet");
    if (!remembered)
        return;
    try {
        db::Database db = holderDatabase();
        if (!db.tableExists(QStringLiteral("mRsizeini.DB")))
            return;
        db::Table t(db, QStringLiteral("mRsizeini.DB"));
        // Rows are created by restoreRemembered alone; without one nothing is saved here.
        if (!t.findKey({formKey(name)}))
            return;
        t.edit();
        // x() and y() include the window frame while width() and height() do not, which matches
        // the move and resize that read them back.
        t.field(QStringLiteral("Top")).setAsInteger(Window->y());
        t.field(QStringLiteral("Left")).setAsInteger(Window->x());
        t.field(QStringLiteral("Height")).setAsInteger(Window->height());
        t.field(QStringLiteral("Width")).setAsInteger(Window->width());
        t.post();
    } catch (const db::DbError& e) {
        procDBEngineError(e, Window->windowTitle(), QStringLiteral("procFormSizeSave"));
    }
}

void procGridSizeInfoSet(const Grid* grid, TGridSizeInfo& info)
{
    if (!grid)
        return;
    info.DesignWidth = std::int16_t(grid->width());
    // Fixed columns have negative indexes: with two of them the loop starts at -2. Columns that
    // the record has no place for are passed over.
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
        // A column whose current width is 0 is skipped, so a hidden column stays hidden.
        if (!TGridSizeInfo::hasColumn(c) || grid->ColWidth(c) <= 0)
            continue;
        // Scales the recorded width, not the current one. Halves go to the even number in the
        // default rounding mode: 1.25 times 50 is 62.5 and gives 62.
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
    // Hidden rows do not share the height. One header row, 10 rows and one hidden row give n = 10;
    // a height of 305 then makes each row 30. Zero or fewer visible rows leave the grid unchanged,
    // which also avoids dividing by zero.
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
    // Must follow the loops, which give this row the plain height. The last header row, or row 0
    // without a header, takes the remainder less 3 pixels: with 305 and n = 10 that is 5 + 30 - 3
    // = 32.
    grid->setRowHeight(HeaderRows != 0 ? -1 : 0, height % n + def - 3);
    grid->viewport()->update();
}

QString funcTopParentName(const QString& ContainerName, const QWidget* Control)
{
    // Climbs from the control until the parent is the named container, and returns the name found
    // just below it, which may be the control's own. A null control or no such container gives an
    // empty string.
    for (const QWidget* c = Control; c; c = c->parentWidget()) {
        const QWidget* parent = c->parentWidget();
        if (parent && parent->objectName() == ContainerName)
            return c->objectName();
    }
    return QString();
}

db::TableDef mRsizeiniTableDef()
{
    using namespace db;
    // The 15 bytes of FMNAME must agree with the cut in formKey, or longer names would not find
    // their row again. The primary index keeps one row for each name.
    return {QStringLiteral("mRsizeini.DB"),
            {fString(QStringLiteral("FMNAME"), 15), fInteger(QStringLiteral("Top")), fInteger(QStringLiteral("Left")),
             fInteger(QStringLiteral("Height")), fInteger(QStringLiteral("Width"))},
            {{QStringLiteral("PrimaryIndex"), {QStringLiteral("FMNAME")}, IndexKind::Primary}}};
}

void createRsizeiniTable(const db::Database& holder)
{
    // Creates the table through a copy, because holder is const.
    db::Database(holder).createTable(mRsizeiniTableDef());
}

}  // namespace wd
