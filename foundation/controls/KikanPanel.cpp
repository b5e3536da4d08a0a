/*
 * Shows a run of months as a row of labels and turns mouse events on them, caught by the event
 * filter, into the chosen range stno_ to edno_. Cells 1 to kikan_ exist and the other entries of
 * cells_ are null. The setters check a value, store it and repaint the cells from the stored
 * range. During a drag only the colours and current_ change; stno_ and edno_ are written at the
 * release, before the handlers run.
 */
#include "foundation/controls/KikanPanel.h"

#include <QMouseEvent>

#include <algorithm>
#include <cmath>

namespace wd {

TKikanPanel::TKikanPanel(QWidget* parent) : QFrame(parent)
{
    setFrameStyle(QFrame::Panel | QFrame::Sunken);
    // 200 is 12 cells of 16 pixels and a margin of 4 at each side, the width SetCellCaptions works
    // out for 12 cells.
    resize(200, 23);
    for (int n = 1; n <= 12; ++n)
        CreateCell(n, QString::number(n));
    SetCellCaptions();
    SetCellColors();
}

QLabel* TKikanPanel::Cell(int n) const
{
    return n >= 1 && n <= 12 ? cells_[n] : nullptr;
}

bool TKikanPanel::CellChosen(int n) const
{
    QLabel* c = Cell(n);
    // Read from the colour, not from stno_ and edno_, so the answer follows a drag still under
    // way.
    return c && c->palette().color(QPalette::Window) == backColor_;
}

void TKikanPanel::CreateCell(int n, const QString& caption)
{
    auto* cell = new QLabel(caption, this);
    // cellNumber reads the cell's number back from this name.
    cell->setObjectName(QStringLiteral("No%1").arg(n));
    cell->setAlignment(Qt::AlignCenter);
    cell->setAutoFillBackground(true);
    cell->setEnabled(false);
    cell->setGeometry((n - 1) * 16 + 4, 4, 16, 16);
    cell->installEventFilter(this);
    // Needed for cells made by SetKikan: a child added to a visible parent stays hidden until
    // shown.
    cell->show();
    cells_[n] = cell;
}

void TKikanPanel::FreeCell(int n)
{
    delete cells_[n];
    cells_[n] = nullptr;
}

// With 12 cells a width of 206 gives 198 / 12 = 16.5, rounded to 16, and 218 gives 17.5, rounded
// to 18. CellMouseMove finds the cell under the pointer with the same cellWidth_.
void TKikanPanel::ResizeCell(int n)
{
    // Halves go to even, as the cell width is rounded.
    cellWidth_ = int(std::nearbyint(double(width() - 8) / kikan_));
    cellHeight_ = height() - 8;
    if (QLabel* c = Cell(n)) {
        c->setGeometry((n - 1) * cellWidth_ + 4, 4, cellWidth_, cellHeight_);
        c->setFont(font());
    }
}

void TKikanPanel::SetCellCaptions()
{
    for (int j = 1; j <= kikan_; ++j) {
        // With stMonth_ 4, cell 9 shows 12 and cell 10 comes to 13, shown as 1. The sum is at most
        // 23, so one subtraction is enough.
        int month = stMonth_ + j - 1;
        if (month > 12)
            month -= 12;
        cells_[j]->setText(QString::number(month));
        cells_[j]->setEnabled(j >= kikanStno_ && j <= kikanEdno_);
    }
    // Brings the strip back to 16 pixels a cell whatever width it had: 6 cells give 104.
    const int newWidth = kikan_ * 16 + 8;
    if (newWidth != width())
        resize(newWidth, height());
}

void TKikanPanel::SetCellColors()
{
    for (int j = 1; j <= kikan_; ++j)
        PaintCell(j >= stno_ && j <= edno_ ? 1 : 2, j);
}

void TKikanPanel::PaintCell(int kind, int n)
{
    QLabel* c = Cell(n);
    if (!c)
        return;
    QPalette p = c->palette();
    const QColor back = kind == 1 ? backColor_ : palette().color(QPalette::Button);
    const QColor text = kind == 1 ? fontColor_ : palette().color(QPalette::WindowText);
    // The Disabled group is set too, or cells outside the choosable range would lose these
    // colours.
    for (auto group : {QPalette::Active, QPalette::Inactive, QPalette::Disabled}) {
        p.setColor(group, QPalette::Window, back);
        p.setColor(group, QPalette::WindowText, text);
    }
    c->setPalette(p);
}

void TKikanPanel::resizeEvent(QResizeEvent* e)
{
    QFrame::resizeEvent(e);
    for (int n = 1; n <= kikan_; ++n)
        ResizeCell(n);
    SetCellColors();
}

void TKikanPanel::SetStMonth(int value)
{
    if (value < 1 || value > 12 || value == stMonth_)
        return;
    stMonth_ = value;
    SetCellCaptions();
    SetCellColors();
}

void TKikanPanel::SetKikan(int value)
{
    if (value < 2 || value > 12 || value == kikan_)
        return;
    // Must run while kikan_ still holds the old count, or old cells would be left over.
    for (int n = 1; n <= kikan_; ++n)
        FreeCell(n);
    kikan_ = value;
    for (int n = 1; n <= kikan_; ++n)
        CreateCell(n, QString());
    stno_ = 1;
    edno_ = kikanMove_ ? kikan_ : 1;
    // Set before SetCellCaptions, which enables the cells by these limits.
    kikanStno_ = 1;
    kikanEdno_ = kikan_;
    SetCellCaptions();
    // A hidden panel gets its resize event only when shown, so the new cells are laid out here.
    for (int n = 1; n <= kikan_; ++n)
        ResizeCell(n);
    SetCellColors();
}

// With kikanMove_ on, a start past the end is refused. To go from 1..3 to 5..7 set Edno first, as
// SetStno(5) does nothing while edno_ is 3; going down, set Stno first.
void TKikanPanel::SetStno(int value)
{
    if (value == stno_ || value < kikanStno_ || value > kikanEdno_)
        return;
    if (!kikanMove_) {
        stno_ = edno_ = value;
    } else {
        if (value > edno_)
            return;
        stno_ = value;
    }
    SetCellColors();
}

void TKikanPanel::SetEdno(int value)
{
    if (value == edno_ || value < kikanStno_ || value > kikanEdno_)
        return;
    if (!kikanMove_) {
        stno_ = edno_ = value;
    } else {
        if (value < stno_)
            return;
        edno_ = value;
    }
    SetCellColors();
}

void TKikanPanel::SetKikanStno(int value)
{
    if (value == kikanStno_ || value > kikan_)
        return;
    kikanStno_ = value;
    // A single choice jumps to the new limit even if it was still inside; a run is only cut, 2..8
    // with limit 4 becoming 4..8.
    if (!kikanMove_)
        stno_ = edno_ = value;
    else if (stno_ < value)
        stno_ = value;
    SetCellCaptions();
    SetCellColors();
}

void TKikanPanel::SetKikanEdno(int value)
{
    if (value == kikanEdno_ || value > kikan_ || value < kikanStno_)
        return;
    kikanEdno_ = value;
    if (!kikanMove_)
        stno_ = edno_ = value;
    else if (edno_ > value)
        edno_ = value;
    SetCellCaptions();
    SetCellColors();
}

void TKikanPanel::SetKikanMove(bool value)
{
    if (value == kikanMove_)
        return;
    kikanMove_ = value;
    // Only the first cell of a run stays chosen: 3..7 becomes 3.
    if (!value)
        edno_ = stno_;
    SetCellColors();
}

void TKikanPanel::SetBackColor(const QColor& value)
{
    if (value != backColor_) {
        backColor_ = value;
        SetCellColors();
    }
}

void TKikanPanel::SetFontColor(const QColor& value)
{
    if (value != fontColor_) {
        fontColor_ = value;
        SetCellColors();
    }
}

static int cellNumber(const QObject* cell)
{
    const QString name = cell->objectName();
    bool ok = false;
    const int n = name.startsWith(QLatin1String("No")) ? name.mid(2).toInt(&ok) : 0;
    return ok && n >= 1 && n <= 12 ? n : 1;
}

void TKikanPanel::CellMouseDown(QLabel* sender, Qt::MouseButton button, int, int)
{
    const int n = cellNumber(sender);
    // No drag starts here; the present choice is taken over, so a release writes it back
    // unchanged.
    if (n > kikan_) {
        anchor_ = stno_;
        current_ = edno_;
        return;
    }
    anchor_ = current_ = n;
    // Mouse positions count from the pressed cell's left edge. Pressing cell 3 at width 16 gives
    // -32, so cell 5 is hit at x 32 to 47.
    dragOffset_ = -(sender->width() * (n - 1));
    if (button == Qt::LeftButton) {
        flag_ = true;
        for (int j = 1; j <= kikan_; ++j)
            PaintCell(2, j);
        PaintCell(1, n);
    }
}

void TKikanPanel::CellMouseMove(QLabel*, int x, int)
{
    if (!kikanMove_ || !flag_)
        return;
    // Stays at the last cell while the pointer is outside the choosable cells.
    int next = current_;
    for (int f = kikanStno_; f <= kikanEdno_; ++f) {
        if ((f - 1) * cellWidth_ + dragOffset_ <= x && x <= f * cellWidth_ + dragOffset_ - 1)
            next = f;
    }
    if (next <= kikan_) {
        // Clears what the drag has left. From anchor 3, going back from 7 to 5 clears 6 and 7;
        // jumping from 6 to 1 clears 2 to 6, and the last loop then paints 1 to 3.
        if (anchor_ < current_ && current_ > next) {
            for (int j = next + 1; j <= current_; ++j)
                PaintCell(2, j);
        }
        if (anchor_ > current_ && current_ < next) {
            for (int j = current_; j <= next - 1; ++j)
                PaintCell(2, j);
        }
    }
    current_ = next;
    if (next <= kikan_) {
        for (int j = std::min(anchor_, next); j <= std::max(anchor_, next); ++j)
            PaintCell(1, j);
    }
}

void TKikanPanel::CellMouseUp(QLabel*, Qt::MouseButton button, Qt::KeyboardModifiers shift, int x, int y)
{
    if (button != Qt::LeftButton)
        return;
    flag_ = false;
    // min and max put a drag to the left in order: from 7 to 3 gives 3..7.
    stno_ = std::min(kikan_, std::min(anchor_, current_));
    edno_ = std::min(kikan_, std::max(anchor_, current_));
    if (OnMouseUp)
        OnMouseUp(this, button, shift, x, y);
    // The panel is still used after OnMouseUp, so that handler must not delete it.
    if (OnClick)
        OnClick(this);
}

bool TKikanPanel::eventFilter(QObject* watched, QEvent* e)
{
    auto* cell = qobject_cast<QLabel*>(watched);
    if (cell && cell->parent() == this) {
        // A cell that may not be chosen starts nothing.
        const bool mouse = e->type() == QEvent::MouseButtonPress || e->type() == QEvent::MouseMove ||
                           e->type() == QEvent::MouseButtonRelease || e->type() == QEvent::MouseButtonDblClick;
        if (mouse && !cell->isEnabled())
            return true;
        switch (e->type()) {
        case QEvent::MouseButtonPress: {
            auto* me = static_cast<QMouseEvent*>(e);
            CellMouseDown(cell, me->button(), int(me->position().x()), int(me->position().y()));
            return true;
        }
        case QEvent::MouseMove: {
            auto* me = static_cast<QMouseEvent*>(e);
            CellMouseMove(cell, int(me->position().x()), int(me->position().y()));
            return true;
        }
        case QEvent::MouseButtonRelease: {
            auto* me = static_cast<QMouseEvent*>(e);
            CellMouseUp(cell, me->button(), me->modifiers(), int(me->position().x()), int(me->position().y()));
            return true;
        }
        default:
            break;
        }
    }
    return QFrame::eventFilter(watched, e);
}

}  // namespace wd
