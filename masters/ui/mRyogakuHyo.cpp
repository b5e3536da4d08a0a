/*
 * Lists the grades of an edition in a view-only grid, starts on the row found for the given pay
 * and returns the row the user picked. Grid row and edition row share one index, which is what
 * ChosenRow relies on, so the rows must not be sorted or filtered on the way.
 */
#include "masters/ui/mRyogakuHyo.h"

#include "masters/SyainGrade.h"
#include "platform/widgets/grid.h"

#include <QLocale>
#include <QPushButton>

#include <cmath>

namespace wd::masters {

namespace {

// Rounds to a whole number and groups it in the English way whatever the system's locale, so 98000
// becomes 98,000.
QString amount(Currency c)
{
    return QLocale(QLocale::English).toString(qlonglong(std::llround(c.toDouble())));
}

// Open ends stay blank: a start of 0 with an end of 63000 gives ～63,000, and the last row shows
// its start alone.
QString range(const socialins::GradeRow& r, bool last)
{
    const QString from = r.HousyuHaniStart.raw() > 0 ? amount(r.HousyuHaniStart) : QString();
    return from + QStringLiteral("～") + (last ? QString() : amount(r.HousyuHaniEnd));
}

}  // namespace

TmdlRyogakuHyo::TmdlRyogakuHyo(const socialins::GradeEdition& edition, qint64 housyu, QWidget* parent)
    : TmdlDefaultForm(parent), edition_(edition)
{
    setObjectName(QStringLiteral("mdlRyogakuHyo"));
    setWindowTitle(QStringLiteral("社会保険料額表"));
    // The editions from 2007 on have wider ranges.
    resize(edition.name() == QLatin1String("tRyogakuHyo2006.DB") ? 420 : 445, 460);
    dbgrdRyogakuHyo = new Grid(this);
    dbgrdRyogakuHyo->setObjectName(QStringLiteral("dbgrdRyogakuHyo"));
    // Takes its width from the dialog, so the resize must come first: 445 leaves 429 for the grid.
    dbgrdRyogakuHyo->setGeometry(8, 8, width() - 16, 390);
    dbgrdRyogakuHyo->setCols(4);
    dbgrdRyogakuHyo->setViewMode(true);
    const char* titles[4] = {"健保等級", "厚年等級", "標準報酬月額", "標準月額範囲"};
    const int widths[4] = {70, 70, 100, 150};
    for (int c = 0; c < 4; ++c) {
        dbgrdRyogakuHyo->setCellText(-1, c, QString::fromUtf8(titles[c]));
        dbgrdRyogakuHyo->setColWidth(c, widths[c]);
    }
    const auto& rows = edition.rows();
    dbgrdRyogakuHyo->setItems(int(rows.size()));
    for (size_t i = 0; i < rows.size(); ++i) {
        const socialins::GradeRow& r = rows[i];
        const int row = int(i);
        dbgrdRyogakuHyo->setCellText(row, 0, QString::number(r.KenkoLevel));
        // A pension grade of 0 is shown as a blank cell.
        dbgrdRyogakuHyo->setCellText(row, 1, r.KonenLevel > 0 ? QString::number(r.KonenLevel) : QString());
        dbgrdRyogakuHyo->setCellText(row, 2, amount(r.HyojunGaku));
        dbgrdRyogakuHyo->setCellText(row, 3, range(r, i + 1 == rows.size()));
        dbgrdRyogakuHyo->setCellAlignment(row, 2, Qt::AlignRight | Qt::AlignVCenter);
    }
    dbgrdRyogakuHyo->SelectCell(funcGradeDialogRow(edition, housyu), 0);
    SetModalResult(btnOk, mrOk);
    SetModalResult(btnEsc, mrCancel);
    connect(dbgrdRyogakuHyo, &Grid::DblClick, this, [this] { btnOk->click(); });
    // Enter on a row picks it, as the double click does.
    connect(dbgrdRyogakuHyo, &Grid::KeyDown, this, [this](int& key, Qt::KeyboardModifiers modifiers) {
        // The keypad modifier is not among those excluded, so Enter on the keypad picks the row
        // too.
        if ((key == Qt::Key_Return || key == Qt::Key_Enter)
            && !(modifiers & (Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier))) {
            key = 0;
            btnOk->click();
        }
    });
}

// Falls back to the first row when the grid has no valid one, so the edition must have at least
// one row.
const socialins::GradeRow& TmdlRyogakuHyo::ChosenRow() const
{
    const auto& rows = edition_.rows();
    const int r = dbgrdRyogakuHyo->Row();
    return rows[size_t(r >= 0 && r < int(rows.size()) ? r : 0)];
}

}  // namespace wd::masters
