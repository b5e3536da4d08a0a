/*
 * Implements an entry grid on QTableWidget. Body cells are table items with extra roles; heading
 * rows and label columns have negative indexes, live in fixedCells_ and are drawn by two header
 * views and a corner widget that call back into the grid. Keys reach handleKey from the grid or,
 * through the delegate's event filter, from the open editor, and are offered to the KeyDown and
 * KeyPress handlers before the grid acts. An edit runs from StartEdit through createCellEditor to
 * commitEditor and EndEdit, or to leftBy when the focus leaves; editor_ names the editor
 * meanwhile.
 */
#include "platform/widgets/grid.h"

#include "platform/widgets/storedtext.h"
#include "platform/widgets/typedpick.h"

#include "platform/core/cp932.h"

#include <QApplication>
#include <QComboBox>
#include <QFocusEvent>
#include <QHeaderView>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QListView>
#include <QPainter>
#include <QRegularExpression>
#include <QScrollBar>
#include <QStyledItemDelegate>

#include <algorithm>
#include <cmath>
#include <utility>

namespace wd {

namespace {

// Data roles on a body cell's item. A role never set reads as an invalid QVariant, which the
// getters take as the default: no own value, enabled, no list entry, no own colour or alignment.
constexpr int kValueRole = Qt::UserRole + 1;
constexpr int kEnabledRole = Qt::UserRole + 2;
constexpr int kIndexRole = Qt::UserRole + 3;
constexpr int kFontColorRole = Qt::UserRole + 4;
constexpr int kBackColorRole = Qt::UserRole + 5;
constexpr int kAlignRole = Qt::UserRole + 6;

const QColor kLineColor(0xA0, 0xA0, 0xA0);

// Keys reindexed when rows are inserted or removed; keys in the removed
// range are dropped.
template <class Map>
void shiftKeys(Map& map, int from, int delta)
{
    // For example from 3 with delta -2 drops keys 3 and 4 and moves 5 to 3; delta 1 moves 3 to 4.
    // A new map is filled because moving keys in place could overwrite entries not yet visited.
    Map moved;
    for (auto it = map.cbegin(); it != map.cend(); ++it) {
        const int k = it.key();
        if (k < from)
            moved.insert(k, it.value());
        else if (delta > 0 || k >= from - delta)
            moved.insert(k + delta, it.value());
    }
    map = moved;
}

QSet<int> shiftSet(const QSet<int>& set, int from, int delta)
{
    QSet<int> out;
    for (int k : set) {
        if (k < from)
            out.insert(k);
        else if (delta > 0 || k >= from - delta)
            out.insert(k + delta);
    }
    return out;
}

// The number formats of grid columns: grouping with ',' and a fixed or
// least number of decimals after '.' ('0' kept, '#' dropped when zero).
QString applyNumberFormat(const QString& format, double value)
{
    // With #,##0.0# and 1234.5 there are two decimals at most and one at least: 1234.50 loses its
    // last zero, stops at 1234.5 and is grouped to 1,234.5.
    const int point = format.indexOf(u'.');
    int decimals = 0, least = 0;
    if (point >= 0) {
        for (int i = point + 1; i < format.size(); ++i) {
            if (format[i] == u'0') {
                ++decimals;
                least = decimals;
            } else if (format[i] == u'#') {
                ++decimals;
            } else {
                break;
            }
        }
    }
    const double scale = std::pow(10.0, decimals);
    const double rounded = std::round(std::fabs(value) * scale) / scale;  // half away from zero
    QString text = QString::number(rounded, 'f', decimals);
    if (decimals > least) {
        while (text.endsWith(u'0') && text.size() - text.indexOf(u'.') - 1 > least)
            text.chop(1);
        if (text.endsWith(u'.'))
            text.chop(1);
    }
    // Just the part before the point is searched for a comma. Separators go in from the right, so
    // the positions still to come do not shift: 1234567 becomes 1234,567 and then 1,234,567.
    if (format.left(point < 0 ? format.size() : point).contains(u',')) {
        const int dot = text.indexOf(u'.');
        for (int i = (dot < 0 ? text.size() : dot) - 3; i > 0; i -= 3)
            text.insert(i, u',');
    }
    // -0.4 rounded to 0 shows as 0, not as -0.
    if (value < 0 && rounded != 0)
        text.prepend(u'-');
    return text;
}

// Whether a typed text is a number the format shows as it is: digits with
// an optional sign, commas and no more decimals than the format has. Any
// other text ("12.5" in a whole-yen column, "1e5") is kept as typed, so the
// window reads it whole rather than a rounded or expanded figure.
bool formatShowsWhole(const QString& format, const QString& text)
{
    // With #,##0 the text 1,234 passes and 12.5 fails, having one decimal where the format has
    // none.
    QString plain = text.trimmed();
    plain.remove(u',');
    static const QRegularExpression number(QStringLiteral("^-?[0-9]+(\\.([0-9]*))?$"));
    const QRegularExpressionMatch m = number.match(plain);
    if (!m.hasMatch())
        return false;
    const int point = format.indexOf(u'.');
    int decimals = 0;
    for (int i = point + 1; point >= 0 && i < format.size() && (format[i] == u'0' || format[i] == u'#'); ++i)
        ++decimals;
    return m.capturedLength(2) <= decimals;
}

// The character a key stands for, as KeyPress handlers get it; a null one makes handleKey skip
// that signal.
QChar keyChar(const QKeyEvent* e)
{
    switch (e->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter: return QChar(13);
    case Qt::Key_Escape: return QChar(27);
    case Qt::Key_Backspace: return QChar(8);
    // Tab and Shift+Tab walk the cells: no character typed into one, so no
    // filter of the characters a column takes ever holds them back.
    case Qt::Key_Tab:
    case Qt::Key_Backtab: return QChar();
    default: break;
    }
    const QString t = e->text();
    return t.isEmpty() ? QChar() : t[0];
}

// No Shift, Ctrl, Alt or Meta held (the keypad's Enter is Enter).
bool noModifiers(const QKeyEvent* e)
{
    return (e->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier;
}

// Lets handleKey leave advanced_ alone when Shift or Ctrl goes down ahead of the real key.
bool isModifierKey(int key)
{
    return key == Qt::Key_Shift || key == Qt::Key_Control || key == Qt::Key_Alt || key == Qt::Key_Meta ||
           key == Qt::Key_AltGr;
}

bool isNavigationKey(int key)
{
    switch (key) {
    case Qt::Key_Up:
    case Qt::Key_Down:
    case Qt::Key_Left:
    case Qt::Key_Right:
    case Qt::Key_PageUp:
    case Qt::Key_PageDown:
    case Qt::Key_Home:
    case Qt::Key_End:
        return true;
    default:
        return false;
    }
}

}  // namespace

// ------------------------------------------------------------- helpers

class GridHeader : public QHeaderView {
public:
    // One header view draws all fixed rows, or all fixed columns: each section is split into
    // strips whose sizes come from the grid's vectors.
    GridHeader(Qt::Orientation o, Grid* grid) : QHeaderView(o, grid), grid_(grid)
    {
        setSectionsClickable(false);
        setHighlightSections(false);
        setMinimumSectionSize(0);
    }

    // Grid::updateGeometries sizes the corner widget from this sum too, so header and corner keep
    // the same thickness.
    QSize sizeHint() const override
    {
        if (orientation() == Qt::Horizontal) {
            int h = 0;
            for (int v : grid_->fixedRowHeights_)
                h += std::max(0, v);
            return QSize(0, h);
        }
        int w = 0;
        for (int v : grid_->fixedColWidths_)
            w += std::max(0, v);
        return QSize(w, 0);
    }

    // The fixed cell under a point of this header.
    bool cellAt(const QPoint& pos, int& row, int& col) const
    {
        const int section = logicalIndexAt(orientation() == Qt::Horizontal ? pos.x() : pos.y());
        if (section < 0)
            return false;
        const auto& sizes = orientation() == Qt::Horizontal ? grid_->fixedRowHeights_ : grid_->fixedColWidths_;
        int edge = 0;
        const int along = orientation() == Qt::Horizontal ? pos.y() : pos.x();
        // With strips of 20, 0 and 30 a point at 25 passes the first two and falls into the third,
        // k = 2, giving index 2 - 3 = -1, the row next to the body. A strip of size 0 does not
        // move edge and so is never hit.
        for (size_t k = 0; k < sizes.size(); ++k) {
            edge += std::max(0, sizes[k]);
            if (along < edge) {
                const int fixed = int(k) - int(sizes.size());
                row = orientation() == Qt::Horizontal ? fixed : section;
                col = orientation() == Qt::Horizontal ? section : fixed;
                return true;
            }
        }
        return false;
    }

protected:
    // Draws one section as its stack of fixed cells, outermost first; k - n turns the strip number
    // into the negative index paintFixedCell expects.
    void paintSection(QPainter* p, const QRect& rect, int section) const override
    {
        if (orientation() == Qt::Horizontal) {
            int y = rect.top();
            const int n = grid_->FixedTops();
            for (int k = 0; k < n; ++k) {
                const int h = grid_->fixedRowHeights_[size_t(k)];
                if (h <= 0)
                    continue;
                grid_->paintFixedCell(*p, QRect(rect.left(), y, rect.width(), h), k - n, section);
                y += h;
            }
        } else {
            int x = rect.left();
            const int n = grid_->FixedLefts();
            for (int k = 0; k < n; ++k) {
                const int w = grid_->fixedColWidths_[size_t(k)];
                if (w <= 0)
                    continue;
                grid_->paintFixedCell(*p, QRect(x, rect.top(), w, rect.height()), section, k - n);
                x += w;
            }
        }
    }

    void mousePressEvent(QMouseEvent* e) override
    {
        pressPos_ = e->pos();
        QHeaderView::mousePressEvent(e);
        int row, col;
        if (cellAt(e->pos(), row, col))
            grid_->headerPressed(row, col, e);
    }

    void mouseReleaseEvent(QMouseEvent* e) override
    {
        QHeaderView::mouseReleaseEvent(e);
        int row, col;
        // A drag that resized a section is no click.
        if ((e->pos() - pressPos_).manhattanLength() <= QApplication::startDragDistance() && cellAt(e->pos(), row, col))
            grid_->headerReleased(row, col, e);
    }

private:
    Grid* grid_;
    QPoint pressPos_;
};

// The fixed cells where fixed rows and fixed columns meet.
class GridCorner : public QWidget {
public:
    explicit GridCorner(Grid* grid) : QWidget(grid), grid_(grid) {}

    // row and col start at 0, which no fixed cell of the corner has, so a point beyond the last
    // strip gives false at the end.
    bool cellAt(const QPoint& pos, int& row, int& col) const
    {
        int y = 0;
        row = 0;
        for (size_t k = 0; k < grid_->fixedRowHeights_.size(); ++k) {
            y += std::max(0, grid_->fixedRowHeights_[k]);
            if (pos.y() < y) {
                row = int(k) - grid_->FixedTops();
                break;
            }
        }
        int x = 0;
        col = 0;
        for (size_t k = 0; k < grid_->fixedColWidths_.size(); ++k) {
            x += std::max(0, grid_->fixedColWidths_[k]);
            if (pos.x() < x) {
                col = int(k) - grid_->FixedLefts();
                break;
            }
        }
        return row < 0 && col < 0;
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter p(this);
        int y = 0;
        for (int r = 0; r < grid_->FixedTops(); ++r) {
            const int h = grid_->fixedRowHeights_[size_t(r)];
            if (h <= 0)
                continue;
            int x = 0;
            for (int c = 0; c < grid_->FixedLefts(); ++c) {
                const int w = grid_->fixedColWidths_[size_t(c)];
                if (w <= 0)
                    continue;
                grid_->paintFixedCell(p, QRect(x, y, w, h), r - grid_->FixedTops(), c - grid_->FixedLefts());
                x += w;
            }
            y += h;
        }
    }

    void mousePressEvent(QMouseEvent* e) override
    {
        int row, col;
        if (cellAt(e->pos(), row, col))
            grid_->headerPressed(row, col, e);
    }

    void mouseReleaseEvent(QMouseEvent* e) override
    {
        int row, col;
        if (cellAt(e->pos(), row, col))
            grid_->headerReleased(row, col, e);
    }

private:
    Grid* grid_;
};

// Ties the view's editing machinery to the grid: painting, making the editor and committing all go
// to Grid methods, so the state of an edit stays in the grid.
class GridDelegate : public QStyledItemDelegate {
public:
    explicit GridDelegate(Grid* grid) : QStyledItemDelegate(grid), grid_(grid) {}

    void paint(QPainter* p, const QStyleOptionViewItem& option, const QModelIndex& index) const override
    {
        grid_->paintBodyCell(*p, option.rect, index.row(), index.column());
    }

    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem&, const QModelIndex& index) const override
    {
        return grid_->createCellEditor(parent, index.row(), index.column());
    }

    // The grid fills the editor when it makes it and reads it back itself.
    void setEditorData(QWidget*, const QModelIndex&) const override {}
    // The view's own commits, such as on a lost focus, end in the same commitEditor as the grid's;
    // with editor_ already cleared it does nothing.
    void setModelData(QWidget*, QAbstractItemModel*, const QModelIndex&) const override { grid_->commitEditor(); }

    void updateEditorGeometry(QWidget* editor, const QStyleOptionViewItem& option, const QModelIndex&) const override
    {
        editor->setGeometry(option.rect);
    }

protected:
    // Keys in the editor go to the grid (which offers them to the window's
    // handlers first); the rest, such as losing the focus, as usual.
    bool eventFilter(QObject* object, QEvent* event) override
    {
        if (event->type() == QEvent::KeyPress || event->type() == QEvent::KeyRelease) {
            auto* ke = static_cast<QKeyEvent*>(event);
            // False lets the key go on to the editor widget; true means the grid or a handler used
            // it up. QStyledItemDelegate's own handling of Tab, Enter and Escape is never reached.
            return event->type() == QEvent::KeyPress ? grid_->handleKey(ke, true) : grid_->handleKeyUp(ke);
        }
        if (event->type() == QEvent::ShortcutOverride)
            return false;
        // The grid must be told before the base filter, which commits and closes the editor on its
        // own; an editor already let go of is no longer editor_ and is passed over.
        if (event->type() == QEvent::FocusOut && object == grid_->editor_.data())
            grid_->leftBy(static_cast<QFocusEvent*>(event));
        return QStyledItemDelegate::eventFilter(object, event);
    }

private:
    Grid* grid_;
};

// ---------------------------------------------------------------- grid

Grid::Grid(QWidget* parent)
    : QTableWidget(parent),
      topHeader_(new GridHeader(Qt::Horizontal, this)),
      leftHeader_(new GridHeader(Qt::Vertical, this)),
      corner_(new GridCorner(this)),
      delegate_(new GridDelegate(this))
{
    setHorizontalHeader(topHeader_);
    setVerticalHeader(leftHeader_);
    setCornerButtonEnabled(false);
    setItemDelegate(delegate_);
    // No trigger of the view opens an editor, so edits start through StartEdit, which sets the
    // row, the column and the first text that createCellEditor reads.
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    // Row selection is kept in selectedRows_ and painted by the grid, apart from the view's own
    // selection model.
    setSelectionMode(QAbstractItemView::NoSelection);
    // Tab then arrives in focusNextPrevChild, which walks the cells by the grid's rules.
    setTabKeyNavigation(false);
    setWordWrap(false);
    topHeader_->setDefaultSectionSize(defWidth_);
    leftHeader_->setDefaultSectionSize(defHeight_);
    topHeader_->setSectionResizeMode(QHeaderView::Interactive);
    leftHeader_->setSectionResizeMode(QHeaderView::Fixed);
    topHeader_->hide();
    leftHeader_->hide();
    corner_->hide();
    setAttribute(Qt::WA_InputMethodEnabled, true);

    // The application-wide signal is needed because the focus may sit in the editor, whose own
    // focus events do not reach the grid.
    connect(qApp, &QApplication::focusChanged, this, &Grid::focusChanged);
    connect(verticalScrollBar(), &QScrollBar::valueChanged, this, [this] { emit Scroll(); });
    connect(horizontalScrollBar(), &QScrollBar::valueChanged, this, [this] { emit Scroll(); });
}

Grid::~Grid() = default;

bool Grid::isBody(int row, int col) const
{
    return row >= 0 && col >= 0 && row < rowCount() && col < columnCount();
}

// Fixed cells count: with 2 fixed rows the rows -2 and -1 are valid and -3 is not.
bool Grid::isValidCell(int row, int col) const
{
    const bool rowOk = row < 0 ? row >= -FixedTops() : row < rowCount();
    const bool colOk = col < 0 ? col >= -FixedLefts() : col < columnCount();
    return rowOk && colOk;
}

// Hides QTableWidget::item and makes a missing item, for the setters. The getters call the base
// version, so reading or painting an empty cell creates nothing.
QTableWidgetItem* Grid::item(int row, int col) const
{
    if (!isBody(row, col))
        return nullptr;
    QTableWidgetItem* it = QTableWidget::item(row, col);
    if (!it) {
        it = new QTableWidgetItem;  // owned by the table
        const_cast<Grid*>(this)->setItem(row, col, it);
    }
    return it;
}

// Fixed cells are made on first write; with create false a missing one stays missing. The pointer
// leads into a hash and is good only until the next insertion.
Grid::FixedCell* Grid::fixedCell(int row, int col, bool create)
{
    const auto key = qMakePair(row, col);
    auto it = fixedCells_.find(key);
    if (it == fixedCells_.end()) {
        if (!create)
            return nullptr;
        it = fixedCells_.insert(key, FixedCell());
    }
    return &it.value();
}

const Grid::FixedCell* Grid::fixedCell(int row, int col) const
{
    const auto it = fixedCells_.constFind(qMakePair(row, col));
    return it == fixedCells_.constEnd() ? nullptr : &it.value();
}

// An index out of range gives a shared default column, reset at each such call, so that callers
// may ask with a currentColumn() of -1. Setters check the range themselves, because what is
// written to it is lost.
Grid::Column& Grid::column(int col)
{
    static Column none;
    if (col < 0 || col >= int(columns_.size())) {
        none = Column();
        return none;
    }
    return columns_[size_t(col)];
}

const Grid::Column& Grid::column(int col) const
{
    return const_cast<Grid*>(this)->column(col);
}

// --------------------------------------------------------------- shape

void Grid::setItems(int rows)
{
    rows = std::max(0, rows);
    // Shrinking goes through RemoveItems, which ends an edit on a row that goes and drops the
    // rows' colours, marks and labels; setRowCount alone would leave them behind.
    if (rows < rowCount())
        RemoveItems(rows, rowCount() - rows);
    else
        setRowCount(rows);
}

void Grid::setCols(int cols)
{
    cols = std::max(0, cols);
    if (editor_ && editCol_ >= cols)
        EndEdit(false);
    const int old = columnCount();
    setColumnCount(cols);
    columns_.resize(size_t(cols));
    for (int c = old; c < cols; ++c)
        setColumnWidth(c, defWidth_);
    // Headings over the removed columns go as well, or they would come back when columns are added
    // again.
    for (auto it = fixedCells_.begin(); it != fixedCells_.end();) {
        if (it.key().second >= cols)
            it = fixedCells_.erase(it);
        else
            ++it;
    }
}

void Grid::setFixedTops(int rows)
{
    rows = std::max(0, rows);
    const int old = FixedTops();
    // Strips are added and removed at the front, the outer edge, because negative indexes count
    // from the body: going from 1 to 2 rows leaves row -1 with its height and text.
    if (rows > old)
        fixedRowHeights_.insert(fixedRowHeights_.begin(), size_t(rows - old), defHeight_);
    else
        fixedRowHeights_.erase(fixedRowHeights_.begin(), fixedRowHeights_.begin() + (old - rows));
    for (auto it = fixedCells_.begin(); it != fixedCells_.end();) {
        if (it.key().first < -rows)
            it = fixedCells_.erase(it);
        else
            ++it;
    }
    // Visibility comes first: updateGeometries looks at it to size the corner.
    topHeader_->setVisible(rows > 0);
    updateGeometries();
    viewport()->update();
}

// Mirrors setFixedTops for the label columns at the left, the innermost being -1.
void Grid::setFixedLefts(int cols)
{
    cols = std::max(0, cols);
    const int old = FixedLefts();
    if (cols > old)
        fixedColWidths_.insert(fixedColWidths_.begin(), size_t(cols - old), defWidth_);
    else
        fixedColWidths_.erase(fixedColWidths_.begin(), fixedColWidths_.begin() + (old - cols));
    for (auto it = fixedCells_.begin(); it != fixedCells_.end();) {
        if (it.key().second < -cols)
            it = fixedCells_.erase(it);
        else
            ++it;
    }
    leftHeader_->setVisible(cols > 0);
    updateGeometries();
}

// Moves all that is kept by row number outside the table's items: labels, enabled marks, colours
// and selection. Headings have negative rows, below the fromRow of both callers, and stay.
// Removing 2 rows at 3 drops 3 and 4 and moves 5 to 3.
void Grid::shiftFixedColumnCells(int fromRow, int delta)
{
    QHash<QPair<int, int>, FixedCell> moved;
    for (auto it = fixedCells_.cbegin(); it != fixedCells_.cend(); ++it) {
        const int r = it.key().first;
        if (r < fromRow)
            moved.insert(it.key(), it.value());
        else if (delta > 0 || r >= fromRow - delta)
            moved.insert(qMakePair(r + delta, it.key().second), it.value());
    }
    fixedCells_ = moved;
    shiftKeys(rowEnabled_, fromRow, delta);
    shiftKeys(rowColors_, fromRow, delta);
    selectedRows_ = shiftSet(selectedRows_, fromRow, delta);
}

int Grid::AddItem()
{
    InsertItem(rowCount());
    return rowCount() - 1;
}

void Grid::InsertItem(int row)
{
    row = std::clamp(row, 0, rowCount());
    // Committed before the rows move, since editRow_ would name another row afterwards.
    if (editor_)
        EndEdit(true);
    shiftFixedColumnCells(row, 1);
    insertRow(row);
}

void Grid::RemoveItem(int row)
{
    RemoveItems(row, 1);
}

void Grid::RemoveItems(int start, int count)
{
    start = std::max(0, start);
    // Cut to the rows that exist: start 8 and count 5 in a grid of 10 removes 2.
    count = std::min(count, rowCount() - start);
    if (count <= 0)
        return;
    // An edit at or below the first removed row is given up, as its row goes or changes number;
    // one above goes on.
    if (editor_ && editRow_ >= start)
        EndEdit(false);
    for (int i = 0; i < count; ++i)
        removeRow(start);
    shiftFixedColumnCells(start, -count);
    // A Shift click would otherwise reach from a row that is gone.
    if (selectionAnchor_ >= rowCount())
        selectionAnchor_ = -1;
    leftHeader_->viewport()->update();
}

// --------------------------------------------------------------- sizes

void Grid::setDefWidth(int width)
{
    defWidth_ = std::max(0, width);
    topHeader_->setDefaultSectionSize(defWidth_);
}

void Grid::setDefHeight(int height)
{
    defHeight_ = std::max(0, height);
    leftHeader_->setDefaultSectionSize(std::max(1, defHeight_));
    // Hidden rows are left out, because setRowHeight with a positive height would show them again.
    for (int r = 0; r < rowCount(); ++r) {
        if (!isRowHidden(r))
            setRowHeight(r, defHeight_);
    }
}

// With 2 label columns, -1 is fixedColWidths_[1] and -2 is fixedColWidths_[0]. Hidden and missing
// columns have width 0.
int Grid::ColWidth(int col) const
{
    if (col < 0)
        return col >= -FixedLefts() ? fixedColWidths_[size_t(FixedLefts() + col)] : 0;
    if (col >= columnCount() || isColumnHidden(col))
        return 0;
    return columnWidth(col);
}

void Grid::setColWidth(int col, int width)
{
    width = std::max(0, width);
    if (col < 0) {
        if (col < -FixedLefts())
            return;
        fixedColWidths_[size_t(FixedLefts() + col)] = width;
        // The header's thickness has changed, and with it the place of the body and the corner.
        updateGeometries();
        leftHeader_->viewport()->update();
        corner_->update();
        return;
    }
    if (col >= columnCount())
        return;
    // Width 0 hides the column and any other shows it again, so one call serves for both;
    // setRowHeight treats rows the same way.
    setColumnHidden(col, width == 0);
    if (width > 0)
        setColumnWidth(col, width);
}

int Grid::RowHeight(int row) const
{
    if (row < 0)
        return row >= -FixedTops() ? fixedRowHeights_[size_t(FixedTops() + row)] : 0;
    if (row >= rowCount() || isRowHidden(row))
        return 0;
    return rowHeight(row);
}

void Grid::setRowHeight(int row, int height)
{
    height = std::max(0, height);
    if (row < 0) {
        if (row < -FixedTops())
            return;
        fixedRowHeights_[size_t(FixedTops() + row)] = height;
        updateGeometries();
        topHeader_->viewport()->update();
        corner_->update();
        return;
    }
    if (row >= rowCount())
        return;
    setRowHidden(row, height == 0);
    if (height > 0)
        QTableWidget::setRowHeight(row, height);
}

bool Grid::isColumnShown(int col) const
{
    return col >= 0 && col < columnCount() && !isColumnHidden(col) && columnWidth(col) > 0;
}

bool Grid::isRowShown(int row) const
{
    return row >= 0 && row < rowCount() && !isRowHidden(row);
}

// --------------------------------------------------------------- cells

QString Grid::formatted(int col, const QString& text) const
{
    const QString& format = column(col).format;
    if (format.isEmpty())
        return text;
    // Commas already in the text are taken off first, so formatting twice changes nothing: 1,234
    // is read as 1234 and grouped anew. Text that is no number, blank included, comes back as it
    // was.
    QString plain = text.trimmed();
    plain.remove(u',');
    bool ok = false;
    const double v = plain.toDouble(&ok);
    return ok && !plain.isEmpty() ? applyNumberFormat(format, v) : text;
}

QString Grid::CellText(int row, int col) const
{
    if (isBody(row, col)) {
        // A list cell stores an index; its text is looked up, so it follows a change of the
        // column's list.
        if (column(col).style == List)
            return ColListText(col, CellIndex(row, col));
        const QTableWidgetItem* it = QTableWidget::item(row, col);
        return it ? it->text() : QString();
    }
    const FixedCell* fc = fixedCell(row, col);
    return fc ? fc->text : QString();
}

void Grid::setCellText(int row, int col, const QString& text)
{
    // A heading written to a grid made without fixed rows asks for its row,
    // or the grid would show no headings at all.
    if (row == -1 && FixedTops() == 0 && col >= -FixedLefts() && col < Cols())
        setFixedTops(1);
    if (!isValidCell(row, col))
        return;
    if (isBody(row, col)) {
        const Column& c = column(col);
        if (c.style == List) {
            // The shown text is tried before the stored value; text found in neither clears the
            // cell with index -1.
            int index = c.listTexts.indexOf(text);
            if (index < 0)
                index = c.listValues.indexOf(text);
            setCellIndex(row, col, index);
            return;
        }
        // committing_ is set just while an editor's text is stored. Then 12.5 under #,##0 stays
        // 12.5, whereas the same text set by the program is formatted to 13.
        const QString t =
            committing_ && !c.format.isEmpty() && !formatShowsWhole(c.format, text) ? text : formatted(col, text);
        QTableWidgetItem* it = item(row, col);
        // No signal without a change, so a ChangeText handler that sets the same text again does
        // not loop.
        if (it->text() == t)
            return;
        it->setText(t);
    } else {
        FixedCell* fc = fixedCell(row, col, true);
        if (fc->text == text)
            return;
        fc->text = text;
        topHeader_->viewport()->update();
        leftHeader_->viewport()->update();
        corner_->update();
    }
    emitTextChange(row, col);
}

void Grid::emitTextChange(int row, int col)
{
    emit ChangeText(row, col);
}

// A number given by setCellValue wins over the text. Without one the text is read with its commas
// removed, 1,234 as 1234. A list cell gives its index, -1 when nothing is picked.
double Grid::CellValue(int row, int col) const
{
    QVariant v;
    QString text;
    if (isBody(row, col)) {
        if (column(col).style == List)
            return CellIndex(row, col);
        if (const QTableWidgetItem* it = QTableWidget::item(row, col)) {
            v = it->data(kValueRole);
            text = it->text();
        }
    } else if (const FixedCell* fc = fixedCell(row, col)) {
        v = fc->value;
        text = fc->text;
    }
    if (v.isValid())
        return v.toDouble();
    text = text.trimmed();
    text.remove(u',');
    return text.toDouble();  // 0 when not a number
}

// Stores the number beside the text and leaves what is shown as it is; a list cell takes the whole
// part as its index.
void Grid::setCellValue(int row, int col, double value)
{
    if (!isValidCell(row, col))
        return;
    if (isBody(row, col)) {
        if (column(col).style == List) {
            setCellIndex(row, col, int(value));
            return;
        }
        item(row, col)->setData(kValueRole, value);
    } else {
        fixedCell(row, col, true)->value = value;
    }
}

bool Grid::CellChecked(int row, int col) const
{
    if (isBody(row, col)) {
        const QTableWidgetItem* it = QTableWidget::item(row, col);
        return it && it->data(Qt::CheckStateRole).toInt() == Qt::Checked;
    }
    const FixedCell* fc = fixedCell(row, col);
    return fc && fc->checked;
}

// Sends no signal of its own; the key and mouse handling that toggles a box for the operator emits
// CellClick after it.
void Grid::setCellChecked(int row, int col, bool checked)
{
    if (!isValidCell(row, col))
        return;
    if (isBody(row, col))
        item(row, col)->setData(Qt::CheckStateRole, checked ? Qt::Checked : Qt::Unchecked);
    else
        fixedCell(row, col, true)->checked = checked;
}

bool Grid::CellEnabled(int row, int col) const
{
    if (!isBody(row, col))
        return true;
    const QTableWidgetItem* it = QTableWidget::item(row, col);
    // A cell with no mark is enabled. paintBodyCell, cellEditable and tabCell also ask the column
    // and the row: all three must be enabled.
    return !it || it->data(kEnabledRole).toBool() || !it->data(kEnabledRole).isValid();
}

void Grid::setCellEnabled(int row, int col, bool enabled)
{
    if (isBody(row, col))
        item(row, col)->setData(kEnabledRole, enabled);
}

// The row's own colour wins, then the odd-row colour for rows 1, 3, 5 counted from 0, then the
// background. An invalid colour counts as not set.
QColor Grid::rowColor(int row) const
{
    const auto it = rowColors_.constFind(row);
    if (it != rowColors_.constEnd() && it->isValid())
        return *it;
    if (oddRowColor_.isValid() && row % 2 == 1)
        return oddRowColor_;
    return backColor_;
}

QColor Grid::CellBackColor(int row, int col) const
{
    if (isBody(row, col)) {
        const QTableWidgetItem* it = QTableWidget::item(row, col);
        const QColor own = it ? it->data(kBackColorRole).value<QColor>() : QColor();
        return own.isValid() ? own : rowColor(row);
    }
    const FixedCell* fc = fixedCell(row, col);
    return fc && fc->back.isValid() ? fc->back : fixedColor_;
}

void Grid::setCellBackColor(int row, int col, const QColor& color)
{
    if (!isValidCell(row, col))
        return;
    if (isBody(row, col)) {
        item(row, col)->setData(kBackColorRole, color);
    } else {
        fixedCell(row, col, true)->back = color;
        topHeader_->viewport()->update();
        leftHeader_->viewport()->update();
        corner_->update();
    }
}

QColor Grid::CellFontColor(int row, int col) const
{
    if (isBody(row, col)) {
        const QTableWidgetItem* it = QTableWidget::item(row, col);
        const QColor own = it ? it->data(kFontColorRole).value<QColor>() : QColor();
        return own.isValid() ? own : fontColor_;
    }
    const FixedCell* fc = fixedCell(row, col);
    return fc && fc->fore.isValid() ? fc->fore : fixedFontColor_;
}

void Grid::setCellFontColor(int row, int col, const QColor& color)
{
    if (!isValidCell(row, col))
        return;
    if (isBody(row, col))
        item(row, col)->setData(kFontColorRole, color);
    else
        fixedCell(row, col, true)->fore = color;
    viewport()->update();
}

Qt::Alignment Grid::CellAlignment(int row, int col) const
{
    if (isBody(row, col)) {
        const QTableWidgetItem* it = QTableWidget::item(row, col);
        const QVariant a = it ? it->data(kAlignRole) : QVariant();
        return a.isValid() ? Qt::Alignment(a.toInt()) : column(col).alignment;
    }
    const FixedCell* fc = fixedCell(row, col);
    if (fc && fc->alignment >= 0)
        return Qt::Alignment(fc->alignment);
    // Headings centre; row labels follow the left.
    return row < 0 ? Qt::AlignCenter : Qt::Alignment(Qt::AlignLeft | Qt::AlignVCenter);
}

void Grid::setCellAlignment(int row, int col, Qt::Alignment alignment)
{
    if (!isValidCell(row, col))
        return;
    if (isBody(row, col))
        item(row, col)->setData(kAlignRole, int(alignment));
    else
        fixedCell(row, col, true)->alignment = int(alignment);
}

int Grid::CellIndex(int row, int col) const
{
    if (!isBody(row, col))
        return -1;
    const QTableWidgetItem* it = QTableWidget::item(row, col);
    const QVariant v = it ? it->data(kIndexRole) : QVariant();
    return v.isValid() ? v.toInt() : -1;
}

void Grid::setCellIndex(int row, int col, int index)
{
    if (!isBody(row, col))
        return;
    // An index outside the list becomes -1, nothing picked; ChangeText goes out only when the
    // stored index really changes.
    if (index < -1 || index >= ColListCount(col))
        index = -1;
    if (CellIndex(row, col) == index)
        return;
    item(row, col)->setData(kIndexRole, index);
    emitTextChange(row, col);
}

QString Grid::CellListValue(int row, int col) const
{
    return ColListValue(col, CellIndex(row, col));
}

// ---------------------------------------------------------------- rows

bool Grid::RowEnabled(int row) const
{
    return rowEnabled_.value(row, true);
}

void Grid::setRowEnabled(int row, bool enabled)
{
    // rowEnabled_ holds disabled rows only; RowEnabled takes a missing row as enabled.
    if (enabled)
        rowEnabled_.remove(row);
    else
        rowEnabled_.insert(row, false);
    viewport()->update();
}

QColor Grid::RowBackColor(int row) const
{
    return rowColor(row);
}

void Grid::setRowBackColor(int row, const QColor& color)
{
    rowColors_.insert(row, color);
    viewport()->update();
}

// ------------------------------------------------------------- columns

int Grid::ColStyle(int col) const
{
    return column(col).style;
}

void Grid::setColStyle(int col, int style)
{
    if (col < 0 || col >= columnCount())
        return;
    columns_[size_t(col)].style = std::clamp(style, int(Label), int(Button));
    viewport()->update();
}

bool Grid::ColEnabled(int col) const
{
    return column(col).enabled;
}

void Grid::setColEnabled(int col, bool enabled)
{
    if (col >= 0 && col < columnCount())
        columns_[size_t(col)].enabled = enabled;
    viewport()->update();
}

int Grid::ColMaxLength(int col) const
{
    return column(col).maxLength;
}

void Grid::setColMaxLength(int col, int characters)
{
    if (col >= 0 && col < columnCount())
        columns_[size_t(col)].maxLength = std::max(0, characters);
}

int Grid::ColMaxBytes(int col) const
{
    return column(col).maxBytes;
}

void Grid::setColMaxBytes(int col, int bytes)
{
    // Counted in CP932 bytes, where a full-width character takes 2; 0 means no limit.
    if (col >= 0 && col < columnCount())
        columns_[size_t(col)].maxBytes = std::max(0, bytes);
}

bool Grid::ColImeMode(int col) const
{
    return column(col).ime;
}

void Grid::setColImeMode(int col, bool on)
{
    if (col >= 0 && col < columnCount())
        columns_[size_t(col)].ime = on;
}

Qt::Alignment Grid::ColAlignment(int col) const
{
    return column(col).alignment;
}

void Grid::setColAlignment(int col, Qt::Alignment alignment)
{
    if (col >= 0 && col < columnCount()) {
        // Without a vertical part drawText would put the text at the top of the cell.
        if (!(alignment & Qt::AlignVertical_Mask))
            alignment |= Qt::AlignVCenter;
        columns_[size_t(col)].alignment = alignment;
    }
    viewport()->update();
}

QString Grid::ColFormat(int col) const
{
    return column(col).format;
}

void Grid::setColFormat(int col, const QString& format)
{
    if (col >= 0 && col < columnCount())
        columns_[size_t(col)].format = format;
}

void Grid::setColList(int col, const QString& entries)
{
    QStringList list = entries.split(u',');
    // A comma at the end adds no entry: a,b, gives a and b.
    if (list.size() > 1 && list.back().isEmpty())
        list.removeLast();
    if (entries.isEmpty())
        list.clear();
    setColListItems(col, list);
}

void Grid::setColListItems(int col, const QStringList& entries)
{
    if (col < 0 || col >= columnCount())
        return;
    Column& c = columns_[size_t(col)];
    c.listValues.clear();
    c.listTexts.clear();
    for (const QString& e : entries) {
        // 1|Tokyo|East stores the value 1 and shows Tokyo and East with two spaces between; an
        // entry without a bar is both value and text.
        const int bar = e.indexOf(u'|');
        if (bar < 0) {
            c.listValues.append(e);
            c.listTexts.append(e);
        } else {
            // Further bars separate parts of the shown text.
            c.listValues.append(e.left(bar));
            QString shown = e.mid(bar + 1);
            shown.replace(u'|', QStringLiteral("  "));
            c.listTexts.append(shown);
        }
    }
    // Cells keep their index under the new list, and so show its text at that place; those past
    // its end are cleared.
    for (int r = 0; r < rowCount(); ++r) {
        if (CellIndex(r, col) >= c.listTexts.size())
            setCellIndex(r, col, -1);
    }
    viewport()->update();
}

int Grid::ColListCount(int col) const
{
    return int(column(col).listTexts.size());
}

QString Grid::ColListText(int col, int index) const
{
    const Column& c = column(col);
    // An index out of range, such as -1 for nothing picked, gives an empty text.
    return index >= 0 && index < c.listTexts.size() ? c.listTexts[index] : QString();
}

QString Grid::ColListValue(int col, int index) const
{
    const Column& c = column(col);
    return index >= 0 && index < c.listValues.size() ? c.listValues[index] : QString();
}

void Grid::setColListWidth(int col, int width)
{
    if (col >= 0 && col < columnCount())
        columns_[size_t(col)].listWidth = std::max(0, width);
}

// ----------------------------------------------- current cell, selection

void Grid::SelectCell(int row, int col)
{
    if (!isBody(row, col))
        return;
    moveTo(row, col);
}

// Ends an open edit first, with its text kept, so the commit happens while the old cell is still
// current.
void Grid::moveTo(int row, int col)
{
    if (editor_)
        EndEdit(true);
    setCurrentCell(row, col);
    scrollTo(model()->index(row, col));
}

int Grid::TopRow() const
{
    return rowAt(0);
}

void Grid::setTopRow(int row)
{
    // scrollTo needs a valid index, so column 0 stands in when no cell is current.
    if (row >= 0 && row < rowCount())
        scrollTo(model()->index(row, std::max(0, currentColumn())), QAbstractItemView::PositionAtTop);
}

int Grid::LeftCol() const
{
    return columnAt(0);
}

QList<int> Grid::SelectedRows() const
{
    QList<int> rows(selectedRows_.begin(), selectedRows_.end());
    std::sort(rows.begin(), rows.end());
    return rows;
}

void Grid::setRowSelected(int row, bool selected)
{
    if (row < 0 || row >= rowCount())
        return;
    if (selected)
        selectedRows_.insert(row);
    else
        selectedRows_.remove(row);
    viewport()->update();
    leftHeader_->viewport()->update();
}

void Grid::ClearSelection()
{
    selectedRows_.clear();
    selectionAnchor_ = -1;
    viewport()->update();
    leftHeader_->viewport()->update();
}

void Grid::clickSelector(int row, Qt::KeyboardModifiers modifiers)
{
    if (!allowSelRow_ || row < 0 || row >= rowCount())
        return;
    // The anchor stays where the last plain or Ctrl click set it: after a click on 3, Shift on 1
    // selects 1 to 3, and Shift on 5 then selects 3 to 5. Without an anchor, Shift alone acts as a
    // plain click.
    if ((modifiers & Qt::ShiftModifier) && selectionAnchor_ >= 0) {
        selectedRows_.clear();
        for (int r = std::min(row, selectionAnchor_); r <= std::max(row, selectionAnchor_); ++r)
            selectedRows_.insert(r);
    } else if (modifiers & Qt::ControlModifier) {
        if (!selectedRows_.remove(row))
            selectedRows_.insert(row);
        selectionAnchor_ = row;
    } else {
        selectedRows_ = {row};
        selectionAnchor_ = row;
    }
    viewport()->update();
    leftHeader_->viewport()->update();
}

// ------------------------------------------------------------ editing

void Grid::setExitCell(int row, int col)
{
    // Overrides the next step of moveNext once; moveNext clears exitMode_ as it uses it.
    exitRow_ = row;
    exitTargetCol_ = col;
    exitMode_ = 1;
}

void Grid::setReadOnly(bool on)
{
    readOnly_ = on;
    if (on && editor_)
        EndEdit(false);
}

void Grid::setViewMode(bool on)
{
    viewMode_ = on;
    setReadOnly(on || readOnly_);
    viewport()->update();
}

void Grid::setWidthSizing(bool on)
{
    topHeader_->setSectionResizeMode(on ? QHeaderView::Interactive : QHeaderView::Fixed);
}

void Grid::setHeightSizing(bool on)
{
    leftHeader_->setSectionResizeMode(on ? QHeaderView::Interactive : QHeaderView::Fixed);
}

bool Grid::cellEditable(int row, int col) const
{
    if (readOnly_ || !isBody(row, col))
        return false;
    const Column& c = column(col);
    // Only text and list cells take an editor, and column, row and cell must all be enabled.
    return (c.style == Text || c.style == List) && c.enabled && RowEnabled(row) && CellEnabled(row, col);
}

// Opens the editor on the current cell. A null typed edits the cell's text; any other replaces it,
// as when a key starts the edit. True when an editor is open afterwards, also when it was open
// before.
bool Grid::StartEdit(const QString& typed)
{
    if (editor_)
        return true;
    const int row = currentRow(), col = currentColumn();
    if (!cellEditable(row, col))
        return false;
    // edit() calls back into createCellEditor before it returns, so these members must be set
    // first.
    editRow_ = row;
    editCol_ = col;
    // What Escape and a text refused by its reader bring back.
    editOriginal_ = CellText(row, col);
    typed_ = typed;
    edit(model()->index(row, col));
    // The view selects an editor's whole text; typing goes on after it.
    if (auto* line = qobject_cast<QLineEdit*>(editor_.data())) {
        line->deselect();
        line->end(false);
        // The key that started the edit was typed like any other.
        if (!typed_.isNull())
            editorTextEdited(line->text());
    }
    typed_.clear();
    return editor_ != nullptr;
}

// Called by the view through the delegate. The editor is filled here, since the delegate's
// setEditorData does nothing, and editor_ is set before returning.
QWidget* Grid::createCellEditor(QWidget* parent, int row, int col)
{
    const Column& c = column(col);
    if (c.style == List) {
        auto* box = new QComboBox(parent);
        box->addItems(c.listTexts);
        box->setCurrentIndex(CellIndex(row, col));
        if (c.listWidth > 0)
            box->view()->setMinimumWidth(c.listWidth);
        // Typing in the open list picks as typing on the cell does.
        box->view()->installEventFilter(this);
        editor_ = box;
        return box;
    }
    auto* line = new QLineEdit(parent);
    line->setFrame(false);
    line->setAlignment(c.alignment);
    // A ruled cell is read whole when its edit ends: nothing typed, pasted
    // or committed is cut or held back on the way in.
    const bool ruled = CellIsRuled(row, col);
    if (c.maxLength > 0 && !ruled)
        line->setMaxLength(c.maxLength);
    line->setAttribute(Qt::WA_InputMethodEnabled, c.ime);
    QString text = typed_.isNull() ? CellText(row, col) : typed_;
    // Grouping commas are taken off for typing: 1,234 is edited as 1234.
    if (!c.format.isEmpty())
        text.remove(u',');
    if (c.maxBytes > 0 && !ruled)
        text = cp932::leftBytes(text, c.maxBytes);
    line->setText(text);
    // A text kept in a stored field takes a paste or the input method's
    // text whole or not at all, and nothing CP932 cannot carry.
    if (c.maxBytes > 0 && !ruled)
        line->setValidator(new StoredTextValidator(c.maxBytes, true, line));
    editor_ = line;
    connect(line, &QLineEdit::textEdited, this, &Grid::editorTextEdited);
    // Its compositions are watched: one begun over a selection empties it
    // at once, which is no text typed until it is committed.
    line->installEventFilter(this);
    return line;
}

// Runs for each change by the operator and for the key that started the edit. It keeps the text
// within the column's bytes, passes it to the cell when changeTextAt_ is Always, and moves on when
// the field is full.
void Grid::editorTextEdited(const QString& typed)
{
    auto* line = qobject_cast<QLineEdit*>(editor_.data());
    if (!line)
        return;
    const Column& c = column(editCol_);
    QString text = typed;
    if (c.maxBytes > 0 && cp932::byteLength(text) > c.maxBytes && !CellIsRuled(editRow_, editCol_)) {
        // Cut on a character boundary, keeping the caret where it was.
        const int caret = line->cursorPosition();
        text = cp932::leftBytes(text, c.maxBytes);
        line->setText(text);
        line->setCursorPosition(std::min(caret, int(text.size())));
    }
    if (changeTextAt_ == Always)
        setCellText(editRow_, editCol_, text);
    // Full by either limit: with 6 bytes, three full-width characters or six ASCII ones.
    const bool full = (c.maxBytes > 0 && cp932::byteLength(text) >= c.maxBytes) ||
                      (c.maxLength > 0 && text.size() >= c.maxLength);
    if (autoAdvance_ && full) {
        // Only the edit that was filled moves on: a Tab or a key typed
        // before this runs may have ended it and started another.
        QMetaObject::invokeMethod(
            this,
            [this, filled = QPointer<QWidget>(editor_)] {
                // advanced_ is set after the move because currentChanged clears it. It makes the
                // grid swallow the Enter or Tab the operator may still press for the filled cell,
                // which would otherwise pass over the next one.
                if (editor_ && editor_ == filled && EndEdit(true)) {
                    moveNext();
                    advanced_ = true;
                }
            },
            Qt::QueuedConnection);
    }
}

QString Grid::EditText() const
{
    if (auto* line = qobject_cast<QLineEdit*>(editor_.data()))
        return line->text();
    if (auto* box = qobject_cast<QComboBox*>(editor_.data()))
        return box->currentText();
    return {};
}

void Grid::setEditText(const QString& text)
{
    // setText sends no textEdited, so editorTextEdited does not run for a text set by the program.
    if (auto* line = qobject_cast<QLineEdit*>(editor_.data())) {
        line->setText(text);
        line->setCursorPosition(int(text.size()));
    }
}

void Grid::SelectAllText()
{
    if (!editor_)
        StartEdit();
    if (auto* line = qobject_cast<QLineEdit*>(editor_.data()))
        line->selectAll();
}

void Grid::setCellReader(CellRuled rules, CellRead read)
{
    ruled_ = std::move(rules);
    read_ = std::move(read);
}

bool Grid::CellIsRuled(int row, int col) const
{
    // Both functions must be set for a cell to be ruled; fixed cells and styles other than Text
    // never are.
    return ruled_ && read_ && isBody(row, col) && column(col).style == Text && ruled_(row, col);
}

// Stores the editor's text or entry in the cell and leaves the editor open. False only when the
// reader refuses the text; without an editor there is nothing to refuse.
bool Grid::commitEditor()
{
    if (!editor_ || !isBody(editRow_, editCol_))
        return true;
    if (auto* line = qobject_cast<QLineEdit*>(editor_.data())) {
        QString text = line->text();
        // A composition never committed typed nothing; one that started the
        // edit leaves the cell as it was.
        if (composing_)
            text = beforeComposition_;
        // A composition begun on an empty editor, as when it started the edit, leaves nothing to
        // store: the cell gets its original text.
        bool kept = !(composing_ && text.isEmpty());
        // The reader is asked only about a text that differs from the original, so leaving a cell
        // unchanged raises no message.
        if (kept && CellIsRuled(editRow_, editCol_) && text != editOriginal_) {
            // The reader may show a message; the editor must not commit
            // again meanwhile.
            const QPointer<QWidget> e = editor_;
            const int row = editRow_, col = editCol_;
            editor_ = nullptr;
            kept = read_(row, col, text);
            editor_ = e;
            if (!kept) {
                // Refused: the original goes back into the editor, and into the cell too when each
                // key had already been written there.
                line->setText(editOriginal_);
                if (changeTextAt_ == Always)
                    setCellText(row, col, editOriginal_);
                return false;
            }
        }
        if (!kept)
            text = editOriginal_;
        // Tells setCellText that this text was typed, so a number the format would round is kept
        // as typed.
        committing_ = true;
        setCellText(editRow_, editCol_, text);
        committing_ = false;
    } else if (auto* box = qobject_cast<QComboBox*>(editor_.data()))
        setCellIndex(editRow_, editCol_, box->currentIndex());
    return true;
}

void Grid::leftBy(const QFocusEvent* event)
{
    // What was typed is in the cell as Exit is told, and both come before
    // any handler of the move: the view would commit the editor only after
    // this, and the move is told to every handler after its events.
    QWidget* now = QApplication::focusWidget();
    // The edit stays open when the focus goes to a popup, with the window, nowhere, to a widget
    // inside the grid or to another window, such as a reader's message box.
    if (event->reason() == Qt::PopupFocusReason || event->reason() == Qt::ActiveWindowFocusReason || !now || now == this ||
        isAncestorOf(now) || now->window() != window())
        return;
    if (QWidget* e = editor_) {
        // Unlike EndEdit this does not take the focus back, as it already belongs to another
        // widget.
        commitEditor();
        composing_ = false;
        editor_ = nullptr;
        closeEditor(e, QAbstractItemDelegate::NoHint);
    }
    if (inside_) {
        // Cleared before the signal so that focusChanged, which follows, finds nothing to report
        // and Exit goes out once.
        inside_ = false;
        advanced_ = false;
        emit Exit();
    }
}

void Grid::focusOutEvent(QFocusEvent* event)
{
    QTableWidget::focusOutEvent(event);
    leftBy(event);
}

// Closes the editor and gives the focus back to the grid. With keep the text is committed;
// without, a cell written at each key gets its original text back. False means the reader refused,
// and the key handling then stays on the cell.
bool Grid::EndEdit(bool keep)
{
    if (!editor_)
        return true;
    QWidget* e = editor_;
    bool kept = true;
    if (keep)
        kept = commitEditor();
    else if (changeTextAt_ == Always)
        setCellText(editRow_, editCol_, editOriginal_);
    composing_ = false;
    // Cleared before the close and setFocus: the FocusOut these cause then finds no editor_ and
    // commits nothing a second time.
    editor_ = nullptr;
    closeEditor(e, QAbstractItemDelegate::NoHint);
    setFocus();
    return kept;
}

bool Grid::eventFilter(QObject* watched, QEvent* event)
{
    // watched == editor_ holds for a line edit only, as a combo box has the filter on its list
    // view, so the cast to QLineEdit below holds.
    if (event->type() == QEvent::InputMethod && editor_ && watched == editor_) {
        const auto* im = static_cast<QInputMethodEvent*>(event);
        // A commit or an emptied preedit ends the composition. The first preedit event passes here
        // before the editor handles it, so the text saved is still the one before the composition.
        if (!im->commitString().isEmpty() || im->preeditString().isEmpty()) {
            composing_ = false;
        } else if (!composing_) {
            composing_ = true;
            beforeComposition_ = static_cast<QLineEdit*>(editor_.data())->text();
        }
    }
    auto* box = qobject_cast<QComboBox*>(editor_.data());
    if (box && watched == box->view() && event->type() == QEvent::KeyPress) {
        auto* ke = static_cast<QKeyEvent*>(event);
        const QChar ch = keyChar(ke);
        if (!(ke->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier)) && ch.isPrint()) {
            const int pick = typedListEntry(editCol_, box->view()->currentIndex().row(), ch);
            if (pick >= 0)
                box->view()->setCurrentIndex(box->model()->index(pick, box->modelColumn()));
            // Taken even without a match, so the list view's own key search does not act as well.
            return true;
        }
    }
    return QTableWidget::eventFilter(watched, event);
}

void Grid::closeEditor(QWidget* editor, QAbstractItemDelegate::EndEditHint hint)
{
    // The view may close an editor by itself; the grid must not go on treating it as open.
    if (editor == editor_)
        editor_ = nullptr;
    QTableWidget::closeEditor(editor, hint);
}

// ------------------------------------------------------------ keyboard

bool Grid::handleKeyUp(QKeyEvent* e)
{
    int key = e->key();
    emit KeyUp(key, e->modifiers());
    return key == 0;
}

// Returns true when the key is used up. The handlers come first, KeyDown with the code and then
// KeyPress with the character; after them an open editor and a cell without one have their own
// branches.
bool Grid::handleKey(QKeyEvent* e, bool inEditor)
{
    const bool bare = noModifiers(e);
    // Tab comes to the grid as a focus move (focusNextPrevChild), Enter
    // here; a modifier pressed on its own is no key typed.
    if (!isModifierKey(e->key()) && std::exchange(advanced_, false) && bare &&
        (e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter))
        return true;
    int key = e->key();
    emit KeyDown(key, e->modifiers());
    if (key == 0)
        return true;
    QChar ch = keyChar(e);
    bool replaced = false;
    if (!ch.isNull()) {
        const QChar typed = ch;
        emit KeyPress(ch);
        // A handler may clear the character to refuse it or put another in its place; replaced
        // notes the second case.
        if (ch.isNull())
            return true;
        replaced = ch != typed;
    }
    // Unlike bare this lets Shift through, which capital letters need.
    const bool plain = !(e->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier));

    if (inEditor) {
        auto* box = qobject_cast<QComboBox*>(editor_.data());
        const bool combo = box != nullptr;
        if (combo && plain && ch.isPrint()) {
            // The key is taken even when no entry matches, so the combo box does not search as
            // well.
            const int pick = typedListEntry(editCol_, box->currentIndex(), ch);
            if (pick >= 0)
                box->setCurrentIndex(pick);
            return true;
        }
        switch (e->key()) {
        // A text its reader refused leaves the focus on its cell.
        case Qt::Key_Return:
        case Qt::Key_Enter:
            if (EndEdit(true))
                moveNext();
            return true;
        case Qt::Key_Escape:
            EndEdit(false);
            return true;
        case Qt::Key_Up:
        case Qt::Key_Down:
            if (combo)
                return false;
            {
                // Beyond the first or last row the edit just ends and the cell stays current.
                const int row = editRow_ + (e->key() == Qt::Key_Up ? -1 : 1);
                if (EndEdit(true) && row >= 0 && row < rowCount())
                    moveTo(row, currentColumn());
            }
            return true;
        case Qt::Key_Tab:
        case Qt::Key_Backtab: {
            const bool next = e->key() == Qt::Key_Tab && !(e->modifiers() & Qt::ShiftModifier);
            // EndEdit gives the focus back to the grid, which focusNextPrevChild requires before
            // it walks the cells.
            if (EndEdit(true))
                focusNextPrevChild(next);
            return true;
        }
        default:
            break;
        }
        // The event still carries the character typed, so the replacement is inserted by hand and
        // the event held back.
        if (replaced && ch.isPrint()) {
            if (auto* line = qobject_cast<QLineEdit*>(editor_.data())) {
                line->insert(QString(ch));
                editorTextEdited(line->text());
                return true;
            }
        }
        return false;
    }

    switch (e->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
        moveNext();
        return true;
    case Qt::Key_F2:
        StartEdit();
        return true;
    case Qt::Key_Space:
        // Space toggles a check box; on a disabled one it is still taken and does nothing.
        if (column(currentColumn()).style == CheckBox) {
            const int r = currentRow(), c = currentColumn();
            if (!readOnly_ && column(c).enabled && RowEnabled(r) && CellEnabled(r, c)) {
                setCellChecked(r, c, !CellChecked(r, c));
                emit CellClick(r, c);
            }
            return true;
        }
        break;
    default:
        break;
    }
    const int row = currentRow(), col = currentColumn();
    // An editable list cell takes every plain printable key here, so such a key never reaches the
    // text start below.
    if (column(col).style == List && cellEditable(row, col)) {
        const bool opens = (e->key() == Qt::Key_F4 && bare) ||
                           ((e->key() == Qt::Key_Down || e->key() == Qt::Key_Up) &&
                            (e->modifiers() & ~Qt::KeypadModifier) == Qt::AltModifier);
        if (opens)
            return openList();
        if (plain && ch.isPrint()) {
            const int pick = typedListEntry(col, CellIndex(row, col), ch);
            if (pick >= 0)
                setCellIndex(row, col, pick);
            return true;
        }
    }
    if (plain && ch.isPrint() && cellEditable(row, col)) {
        // A text cell starts over with the key.
        StartEdit(QString(ch));
        return true;
    }
    return false;
}

bool Grid::openList()
{
    if (!StartEdit())
        return false;
    if (auto* box = qobject_cast<QComboBox*>(editor_.data()))
        box->showPopup();
    return true;
}

// Finds the entry for a typed character, index being the one picked now. An entry matches by its
// shown text or its stored value, in either case of letters: with 1|Tokyo both 1 and t find it.
// Callers take a negative result as no match.
int Grid::typedListEntry(int col, int index, QChar ch)
{
    const Column& c = column(col);
    return listPick_.next(int(c.listTexts.size()), index, ch, [&c](int i, const QString& typed) {
        return c.listTexts[i].startsWith(typed, Qt::CaseInsensitive) ||
               c.listValues[i].startsWith(typed, Qt::CaseInsensitive);
    });
}

// QTableWidget sees only the navigation keys that neither the grid nor a handler took; its own
// handling of other keys never runs.
void Grid::keyPressEvent(QKeyEvent* e)
{
    if (handleKey(e, false)) {
        e->accept();
        return;
    }
    if (isNavigationKey(e->key())) {
        QTableWidget::keyPressEvent(e);
        return;
    }
    // Not the grid's: the window's handlers see it.
    e->ignore();
}

void Grid::keyReleaseEvent(QKeyEvent* e)
{
    if (handleKeyUp(e)) {
        e->accept();
        return;
    }
    e->ignore();
}

void Grid::inputMethodEvent(QInputMethodEvent* e)
{
    advanced_ = false;
    const int row = currentRow(), col = currentColumn();
    if (!editor_ && column(col).style == List && cellEditable(row, col)) {
        // What the input method commits on a list cell picks as typing does
        // ("ｓ" as "s"); its composition shows nowhere.
        const QString typed = e->commitString().normalized(QString::NormalizationForm_KC);
        int pick = -1;
        // Several characters committed at once are typed one after another, each going on from the
        // entry the last one found.
        for (const QChar ch : typed)
            pick = typedListEntry(col, pick >= 0 ? pick : CellIndex(row, col), ch);
        if (pick >= 0)
            setCellIndex(row, col, pick);
        e->accept();
        return;
    }
    // Composition typed on a cell that is not being edited starts the edit
    // and goes on into the editor.
    if (!editor_ && (!e->preeditString().isEmpty() || !e->commitString().isEmpty()) && StartEdit(QStringLiteral("")) &&
        editor_) {
        // The event that opened the editor is sent on to it, or its first character would be lost.
        QCoreApplication::sendEvent(editor_, e);
        return;
    }
    e->ignore();
}

// Finds the cell Tab or Shift+Tab goes to: with 3 columns, Tab from the last one in row 0 tries
// column 0 of row 1. False past either end, or in a read-only or view grid, where Tab leaves the
// grid; row and col are then untouched.
bool Grid::tabCell(bool next, int& row, int& col) const
{
    const int rows = rowCount(), cols = columnCount();
    int r = currentRow(), c = currentColumn();
    if (r < 0 || c < 0 || readOnly_ || viewMode_)
        return false;
    for (;;) {
        c += next ? 1 : -1;
        if (c >= cols) {
            c = 0;
            ++r;
        } else if (c < 0) {
            c = cols - 1;
            --r;
        }
        if (r < 0 || r >= rows)
            return false;
        // Any shown and enabled cell will do, whatever its style, so Tab also stops on check
        // boxes.
        if (isRowShown(r) && isColumnShown(c) && column(c).enabled && RowEnabled(r) && CellEnabled(r, c)) {
            row = r;
            col = c;
            return true;
        }
    }
}

bool Grid::focusNextPrevChild(bool next)
{
    // Tab reaches the grid here, not as a key.
    if (std::exchange(advanced_, false) && next && hasFocus())
        return true;
    int r = 0, c = 0;
    // With the focus in the editor this is passed over; handleKey ends the edit first.
    if (hasFocus() && tabCell(next, r, c)) {
        moveTo(r, c);
        return true;
    }
    return QTableWidget::focusNextPrevChild(next);
}

void Grid::moveNext()
{
    // A target from setExitCell counts once, even when it turns out not to exist; the normal step
    // then follows.
    if (exitMode_ == 1) {
        exitMode_ = 0;
        if (isBody(exitRow_, exitTargetCol_)) {
            moveTo(exitRow_, exitTargetCol_);
            return;
        }
    }
    const int row = currentRow(), col = currentColumn();
    if (row < 0 || col < 0)
        return;
    // Unlike tabCell these look only at what is hidden, so Enter also stops on disabled cells.
    const auto nextCol = [this](int from) {
        for (int c = from; c < columnCount(); ++c) {
            if (isColumnShown(c))
                return c;
        }
        return -1;
    };
    const auto nextRow = [this](int from) {
        for (int r = from; r < rowCount(); ++r) {
            if (isRowShown(r))
                return r;
        }
        return -1;
    };
    // Moving right: from the last shown column to the next shown row, at exitCol_ or, when that is
    // hidden, the first shown column. At the end of the last shown row the cell stays.
    if (enterDirection_ == Right) {
        const int c = nextCol(col + 1);
        if (c >= 0) {
            moveTo(row, c);
            return;
        }
        const int r = nextRow(row + 1);
        if (r >= 0) {
            const int target = isColumnShown(exitCol_) ? exitCol_ : nextCol(0);
            if (target >= 0)
                moveTo(r, target);
        }
    } else {
        // Moving down: from the last shown row to the top of the next shown column; in the last
        // column the cell stays.
        const int r = nextRow(row + 1);
        if (r >= 0) {
            moveTo(r, col);
            return;
        }
        const int c = nextCol(col + 1);
        const int top = nextRow(0);
        if (c >= 0 && top >= 0)
            moveTo(top, c);
    }
}

// --------------------------------------------------------------- mouse

bool Grid::cellAt(const QPoint& pos, int& row, int& col) const
{
    // pos is in the grid's own coordinates, while the viewport, the headers and the corner each
    // count from their own top left, hence the subtractions. False where no cell lies.
    if (viewport()->geometry().contains(pos)) {
        const QPoint p = pos - viewport()->geometry().topLeft();
        row = rowAt(p.y());
        col = columnAt(p.x());
        return row >= 0 && col >= 0;
    }
    if (topHeader_->isVisible() && topHeader_->geometry().contains(pos))
        return topHeader_->cellAt(pos - topHeader_->geometry().topLeft(), row, col);
    if (leftHeader_->isVisible() && leftHeader_->geometry().contains(pos))
        return leftHeader_->cellAt(pos - leftHeader_->geometry().topLeft(), row, col);
    if (corner_->isVisible() && corner_->geometry().contains(pos))
        return corner_->cellAt(pos - corner_->geometry().topLeft(), row, col);
    return false;
}

// The inverse of cellAt, in the same coordinates. A body cell scrolled out of sight gives a
// rectangle outside the viewport.
QRect Grid::cellRect(int row, int col) const
{
    if (!isValidCell(row, col))
        return {};
    int x, w, y, h;
    if (col >= 0) {
        x = viewport()->geometry().left() + columnViewportPosition(col);
        w = ColWidth(col);
    } else {
        x = leftHeader_->geometry().left();
        // Adds the strips further out: with widths 30 and 50, column -1 begins 30 to the right of
        // column -2.
        for (int k = 0; k < FixedLefts() + col; ++k)
            x += std::max(0, fixedColWidths_[size_t(k)]);
        w = ColWidth(col);
    }
    if (row >= 0) {
        y = viewport()->geometry().top() + rowViewportPosition(row);
        h = RowHeight(row);
    } else {
        y = topHeader_->geometry().top();
        for (int k = 0; k < FixedTops() + row; ++k)
            y += std::max(0, fixedRowHeights_[size_t(k)]);
        h = RowHeight(row);
    }
    return QRect(x, y, w, h);
}

void Grid::mousePressEvent(QMouseEvent* e)
{
    advanced_ = false;
    const int row = rowAt(e->pos().y()), col = columnAt(e->pos().x());
    pressRow_ = row;
    pressCol_ = col;
    emit MouseDown(e->button(), e->modifiers(), row, col);
    // A press on a body cell gives up the rows picked with the selector.
    if (row >= 0 && col >= 0 && !selectedRows_.isEmpty())
        ClearSelection();
    // The edit is committed before the base class makes the pressed cell current.
    if (editor_ && (row != editRow_ || col != editCol_))
        EndEdit(true);
    QTableWidget::mousePressEvent(e);
}

void Grid::mouseReleaseEvent(QMouseEvent* e)
{
    QTableWidget::mouseReleaseEvent(e);
    const int row = rowAt(e->pos().y()), col = columnAt(e->pos().x());
    emit MouseUp(e->button(), e->modifiers(), row, col);
    if (e->button() != Qt::LeftButton || row < 0 || col < 0 || row != pressRow_ || col != pressCol_)
        return;
    // Toggled before CellClick, so its handlers see the new state.
    if (column(col).style == CheckBox && !readOnly_ && column(col).enabled && RowEnabled(row) && CellEnabled(row, col))
        setCellChecked(row, col, !CellChecked(row, col));
    emit CellClick(row, col);
}

void Grid::mouseDoubleClickEvent(QMouseEvent* e)
{
    QTableWidget::mouseDoubleClickEvent(e);
    const int row = rowAt(e->pos().y()), col = columnAt(e->pos().x());
    if (row < 0 || col < 0)
        return;
    emit DblClick(row, col);
    // A DblClick handler may have moved to another cell; the edit starts only when the clicked one
    // is still current.
    if (currentRow() == row && currentColumn() == col)
        StartEdit();
}

void Grid::headerPressed(int row, int col, QMouseEvent* e)
{
    emit MouseDown(e->button(), e->modifiers(), row, col);
    if (editor_)
        EndEdit(true);
    // A label beside a body row works as its row selector; headings and the corner do not select.
    if (row >= 0 && col < 0 && e->button() == Qt::LeftButton)
        clickSelector(row, e->modifiers());
}

void Grid::headerReleased(int row, int col, QMouseEvent* e)
{
    emit MouseUp(e->button(), e->modifiers(), row, col);
    if (e->button() == Qt::LeftButton)
        emit CellClick(row, col);
}

// --------------------------------------------------------------- focus

void Grid::focusChanged(QWidget* old, QWidget* now)
{
    Q_UNUSED(old);
    const bool in = now && (now == this || isAncestorOf(now));
    // Going from the grid into its editor or back is no change, and leftBy may have told the exit
    // already.
    if (in == inside_)
        return;
    inside_ = in;
    advanced_ = false;
    if (in)
        emit Enter();
    else
        emit Exit();
}

void Grid::currentChanged(const QModelIndex& current, const QModelIndex& previous)
{
    QTableWidget::currentChanged(current, previous);
    advanced_ = false;
    // A list shows its current row as a whole, where the view repaints
    // only the two cells.
    if (viewMode_ && previous.row() != current.row())
        for (const QModelIndex& at : {previous, current})
            if (at.isValid())
                viewport()->update(
                    QRect(0, rowViewportPosition(at.row()), viewport()->width(), QTableWidget::rowHeight(at.row())));
    // The old cell is told before the new one, though the grid's current cell is the new one by
    // then.
    if (previous.isValid())
        emit CellLostFocus(previous.row(), previous.column());
    if (current.isValid()) {
        // The input method is switched with the column, also before any editor is open.
        setAttribute(Qt::WA_InputMethodEnabled, column(current.column()).ime);
        emit CellGotFocus(current.row(), current.column());
    }
}

void Grid::updateGeometries()
{
    // The base class places the headers first; the corner then covers the space both leave, and
    // shows only when there are fixed rows and fixed columns.
    QTableWidget::updateGeometries();
    const int w = leftHeader_->isVisible() ? leftHeader_->sizeHint().width() : 0;
    const int h = topHeader_->isVisible() ? topHeader_->sizeHint().height() : 0;
    if (w > 0 && h > 0) {
        corner_->setGeometry(frameWidth(), frameWidth(), w, h);
        corner_->show();
        corner_->raise();
        corner_->update();
    } else {
        corner_->hide();
    }
}

// -------------------------------------------------------------- colours

void Grid::setBackColor(const QColor& c)
{
    backColor_ = c;
    viewport()->update();
}

void Grid::setOddRowBackColor(const QColor& c)
{
    oddRowColor_ = c;
    viewport()->update();
}

void Grid::setFontColor(const QColor& c)
{
    fontColor_ = c;
    viewport()->update();
}

// Headings and labels are painted by the headers and the corner, not by the viewport, so these
// three are repainted.
void Grid::setFixedColor(const QColor& c)
{
    fixedColor_ = c;
    topHeader_->viewport()->update();
    leftHeader_->viewport()->update();
    corner_->update();
}

void Grid::setFixedFontColor(const QColor& c)
{
    fixedFontColor_ = c;
    topHeader_->viewport()->update();
    leftHeader_->viewport()->update();
    corner_->update();
}

void Grid::setDisabledColor(const QColor& c)
{
    disabledColor_ = c;
    viewport()->update();
}

void Grid::setFocusBorderColor(const QColor& c)
{
    focusBorderColor_ = c;
    viewport()->update();
}

void Grid::setThruBorderColor(const QColor& c)
{
    thruBorderColor_ = c;
    viewport()->update();
}

void Grid::setSelectedColor(const QColor& c)
{
    selectedColor_ = c;
    viewport()->update();
}

// ------------------------------------------------------------- painting

void Grid::paintFixedCell(QPainter& p, const QRect& rect, int row, int col) const
{
    p.save();
    QColor back = CellBackColor(row, col);
    if (row >= 0 && col < 0 && selectedRows_.contains(row))
        back = selectedColor_;
    p.fillRect(rect, back);
    p.setPen(kLineColor);
    p.drawLine(rect.topRight(), rect.bottomRight());
    p.drawLine(rect.bottomLeft(), rect.bottomRight());
    p.setPen(CellFontColor(row, col));
    p.setFont(font());
    p.drawText(rect.adjusted(3, 0, -3, 0), int(CellAlignment(row, col)), CellText(row, col));
    p.restore();
}

// Draws a cell by its column's style: background, then content, then the frame of the current cell
// on top.
void Grid::paintBodyCell(QPainter& p, const QRect& rect, int row, int col) const
{
    p.save();
    const Column& c = column(col);
    const bool enabled = c.enabled && RowEnabled(row) && CellEnabled(row, col);
    QColor back = CellBackColor(row, col);
    // Selection wins over the colours of cell and row; in view mode the current row shows as
    // selected.
    if (selectedRows_.contains(row) || (viewMode_ && row == currentRow()))
        back = selectedColor_;
    p.fillRect(rect, back);

    if (c.style == CheckBox) {
        QStyleOptionButton box;
        const int size = style()->pixelMetric(QStyle::PM_IndicatorWidth);
        // Centred in the cell: a box 16 wide in a cell from 0 to 39, whose centre is 19, begins at
        // 11.
        box.rect = QRect(rect.center().x() - size / 2, rect.center().y() - size / 2, size, size);
        box.state = (CellChecked(row, col) ? QStyle::State_On : QStyle::State_Off) |
                    (enabled ? QStyle::State_Enabled : QStyle::State_None);
        style()->drawPrimitive(QStyle::PE_IndicatorCheckBox, &box, &p, this);
    } else if (c.style == Button) {
        QStyleOptionButton button;
        button.rect = rect.adjusted(1, 1, -1, -1);
        button.text = CellText(row, col);
        button.state = enabled ? QStyle::State_Enabled | QStyle::State_Raised : QStyle::State_Raised;
        button.palette = palette();
        style()->drawControl(QStyle::CE_PushButton, &button, &p, this);
    } else {
        p.setPen(enabled ? CellFontColor(row, col) : disabledColor_);
        p.setFont(font());
        p.drawText(rect.adjusted(3, 0, -3, 0), int(CellAlignment(row, col)), CellText(row, col));
    }

    // Shown only while the grid or its editor is in use, in another colour during an edit; view
    // mode marks the whole row instead.
    if (row == currentRow() && col == currentColumn() && !viewMode_ && (hasFocus() || editor_)) {
        QPen pen(editor_ ? thruBorderColor_ : focusBorderColor_, 2);
        p.setPen(pen);
        p.setBrush(Qt::NoBrush);
        p.drawRect(rect.adjusted(1, 1, -1, -1));
    }
    p.restore();
}

}  // namespace wd
