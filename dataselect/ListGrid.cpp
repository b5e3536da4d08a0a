#include "ListGrid.h"

#include "Selection.h"
#include "fonts.h"
#include "grid.h"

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

}  // namespace wd::dataselect
