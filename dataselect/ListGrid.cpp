#include "dataselect/ListGrid.h"

#include "dataselect/CompanyCommands.h"
#include "dataselect/CompanyList.h"
#include "dataselect/Selection.h"
#include "foundation/core/uGfunc.h"
#include "platform/report/fonts.h"
#include "platform/widgets/grid.h"

#include <QHeaderView>
#include <QKeyEvent>
#include <QScrollBar>
#include <QPushButton>

namespace wd::dataselect {

namespace {

QColor colourOf(int value)
{
    if (value <= 0)
        return QColor();
    return QColor(value & 0xFF, (value >> 8) & 0xFF, (value >> 16) & 0xFF);
}

}  // namespace

void setUpListGrid(Grid& grid, int baseColour, int alternateColour)
{
    grid.setCols(ListColumn::Count);
    grid.setFixedTops(1);
    grid.setDefWidth(100);
    grid.setDefHeight(20);
    grid.setViewMode(true);
    grid.setWidthSizing(true);
    grid.setHeightSizing(false);
    grid.setAllowSelRow(false);
    grid.setAllowSelCol(false);
    grid.setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    grid.setAttribute(Qt::WA_InputMethodEnabled, false);
    QFont font(report::mapFontFamily(QStringLiteral("ＭＳ ゴシック")));
    font.setPixelSize(12);
    grid.setFont(font);
    for (int c = 0; c < ListColumn::Count; ++c)
        grid.setColWidth(c, 0);
    grid.setColWidth(ListColumn::Content, 305);
    grid.setColWidth(ListColumn::Period, 128);
    grid.setColWidth(ListColumn::Folder, 242);
    grid.setColAlignment(ListColumn::Period, Qt::AlignLeft | Qt::AlignVCenter);
    grid.setCellText(-1, ListColumn::Content, QStringLiteral("データ名"));
    grid.setCellText(-1, ListColumn::Period, QStringLiteral("給与年月／賞与回"));
    grid.setCellText(-1, ListColumn::Folder, QStringLiteral("フォルダ名"));
    if (colourOf(baseColour).isValid())
        grid.setBackColor(colourOf(baseColour));
    if (colourOf(alternateColour).isValid())
        grid.setOddRowBackColor(colourOf(alternateColour));
}

void writeListRow(Grid& grid, int gridRow, const DataListRow& row)
{
    grid.setCellText(gridRow, ListColumn::Key, QString::number(row.searchKey));
    grid.setCellText(gridRow, ListColumn::Code, row.kaisyaCode);
    grid.setCellText(gridRow, ListColumn::Content, row.content);
    grid.setCellText(gridRow, ListColumn::Password, row.password1);
    const QString period = periodText(row);
    if (!period.isNull())
        grid.setCellText(gridRow, ListColumn::Period, period);
    else if (row.kaisyaCode.isEmpty())
        grid.setCellText(gridRow, ListColumn::Period, QString());
    grid.setCellText(gridRow, ListColumn::Folder, row.holder);
}

DataListRow currentListRow(const Grid& grid, CompanyList& list, std::vector<DataListRow>& rows)
{
    const int r = grid.Row();
    if (r < 0 || r >= int(rows.size()))
        return {};
    if (list.isOpen() && list.gotoKey(rows[size_t(r)].searchKey))
        rows[size_t(r)] = list.current();
    return rows[size_t(r)];
}

int fillListGrid(Grid& grid, CompanyList& list, std::vector<DataListRow>& rows, const QString& folder,
                 const QString& caption)
{
    const QSignalBlocker block(&grid);
    try {
        rows = list.isOpen() ? list.rows() : std::vector<DataListRow> {};
    } catch (const db::DbError& e) {
        procDBEngineError(e, caption, QStringLiteral("procGridDataSet"));
        rows.clear();
    }
    grid.RemoveItems(0, grid.Items());
    grid.setItems(int(rows.size()));
    int select = rows.empty() ? -1 : 0;
    for (int r = 0; r < int(rows.size()); ++r) {
        writeListRow(grid, r, rows[size_t(r)]);
        if (!folder.isEmpty() && sameFolder(rows[size_t(r)].holder, folder))
            select = r;
    }
    if (select >= 0) {
        grid.SelectCell(select, ListColumn::Content);
        // The list starts at its top while the chosen row is in sight there,
        // so that the companies above it stay in view; a row further down
        // comes to the top.
        QHeaderView* rows = grid.verticalHeader();
        const bool inSight = rows->sectionPosition(select) + rows->sectionSize(select) <= grid.viewport()->height();
        grid.verticalScrollBar()->setValue(0);
        if (!inSight)
            grid.setTopRow(select);
    }
    return select;
}

void markCopySource(Grid& grid, const std::vector<DataListRow>& rows, const CompanyCommands& commands)
{
    const int n = std::min(int(rows.size()), grid.Items());
    for (int r = 0; r < n; ++r) {
        const bool source = commands.isArmed() && sameFolder(rows[size_t(r)].holder, commands.source().holder);
        grid.setRowBackColor(r, source ? kCopySourceColour : QColor());
    }
}

QPushButton* makeHintButton(QWidget* parent, const QString& caption, const QString& hint, const QString& name)
{
    auto* b = new QPushButton(caption, parent);
    b->setObjectName(name);
    b->setProperty(kHint, hint);
    b->setAutoDefault(true);
    return b;
}

std::optional<QString> hintOf(const QWidget* widget, const QWidget* window)
{
    for (const QWidget* p = widget; p && p != window; p = p->parentWidget())
        if (p->property(kHint).isValid())
            return p->property(kHint).toString();
    return std::nullopt;
}

int plainKeyRelease(const QEvent* event)
{
    if (event->type() != QEvent::KeyRelease)
        return 0;
    const auto* key = static_cast<const QKeyEvent*>(event);
    const Qt::KeyboardModifiers mods = key->modifiers() & ~Qt::KeypadModifier;
    return mods == Qt::NoModifier && !key->isAutoRepeat() ? key->key() : 0;
}

}  // namespace wd::dataselect
