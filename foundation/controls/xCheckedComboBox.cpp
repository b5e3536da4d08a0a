/*
 * Implements a combo box with a drop-down list of check boxes, whose closed field shows the ticked
 * texts or their number. A tick raises itemChanged, and checkClick turns it into checkedText_,
 * joined by commas in the order of ticking, and checkedCount_; DisplayText builds the field from
 * these two, not from the list. Bulk changes set filling_ to keep checkClick out and write both
 * themselves. ButtonClick measures, places and shows the popup, and its Hide event, seen in
 * eventFilter, ends the open state. That filter also takes the list's closing keys and the clicks
 * on the field, which land on child labels.
 */
#include "foundation/controls/xCheckedComboBox.h"

#include "foundation/controls/KeyStyles.h"

#include <QAction>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QListWidget>
#include <QMenu>
#include <QPainter>
#include <QScreen>
#include <QVBoxLayout>

#include <algorithm>

namespace wd {

// With two or more columns dropDownLines has no say and only the clamp limits the height: 500
// items in 2 columns give 251 rows, cut to 20. The lower bound of 1 keeps an empty list from
// getting no height.
int funcDropDownRows(int itemCount, int columns, int dropDownLines)
{
    const int rows = columns < 2 ? std::min(dropDownLines, itemCount) : itemCount / columns + 1;
    return std::clamp(rows, 1, 20);
}

// belowY is the lower edge of the field in screen coordinates. Opening upward subtracts the
// field's height too, so that the list ends at the field's top edge instead of covering it.
int funcDropDownTop(int belowY, int listHeight, int fieldHeight, int screenHeight)
{
    // Keeps 20 pixels free at the bottom of the screen.
    if (screenHeight - 20 < belowY + listHeight)
        return belowY - listHeight - fieldHeight;
    return belowY;
}

// The arrow of the drop-down button: a dark blue chevron on a light blue
// gradient, lighter under the mouse and darker while opening.
static QPixmap chevron(int look)
{
    QImage img(16, 16, QImage::Format_RGB32);
    const int lift = look == 1 ? 24 : look == 2 ? -32 : 0;
    for (int y = 0; y < 16; ++y) {
        // The clamp is needed for the lighter look: the top row would be 236 + 24 = 260. Without
        // lift the shade runs from 236 down to 176.
        const int v = std::clamp(236 - y * 4 + lift, 0, 255);
        for (int x = 0; x < 16; ++x)
            img.setPixel(x, y, qRgb(std::max(0, v - 40), std::max(0, v - 10), 255));
    }
    QPainter p(&img);
    p.setPen(QPen(QColor(0, 0, 0x80), 2));
    p.drawLine(4, 6, 8, 10);
    p.drawLine(8, 10, 12, 6);
    return QPixmap::fromImage(img);
}

TxCheckedComboBox::TxCheckedComboBox(QWidget* parent) : QFrame(parent)
{
    setFocusPolicy(Qt::StrongFocus);
    resize(120, 20);

    // This label covers the whole frame and the button lies on top of it, so mouse presses reach
    // the children first; that is why both get the event filter.
    text_ = new QLabel(this);
    text_->setAutoFillBackground(true);
    text_->setFrameStyle(QFrame::Box | QFrame::Plain);
    text_->installEventFilter(this);

    button_ = new QLabel(text_);
    button_->setPixmap(chevron(0));
    // The 16 by 16 arrow is stretched to the label, whose height follows the field.
    button_->setScaledContents(true);
    button_->setCursor(Qt::ArrowCursor);
    button_->setAttribute(Qt::WA_Hover);
    button_->installEventFilter(this);

    // A popup window closes by itself on a click outside, without passing through closeUp.
    dropDown_ = new QFrame(this, Qt::Popup);
    // The click that closes the list on the button must not open it again.
    dropDown_->setAttribute(Qt::WA_NoMouseReplay);
    dropDown_->installEventFilter(this);
    auto* layout = new QVBoxLayout(dropDown_);
    layout->setContentsMargins(0, 0, 0, 0);
    list_ = new QListWidget(dropDown_);
    list_->installEventFilter(this);
    layout->addWidget(list_);

    menu_ = new QMenu(list_);
    selectAll_ = menu_->addAction(CapSelectAll);
    deselectAll_ = menu_->addAction(CapDeSelectAll);
    connect(selectAll_, &QAction::triggered, this, &TxCheckedComboBox::SelectAll);
    connect(deselectAll_, &QAction::triggered, this, &TxCheckedComboBox::DeselectAll);
    list_->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(list_, &QWidget::customContextMenuRequested, this,
            [this](const QPoint& pos) { menu_->popup(list_->viewport()->mapToGlobal(pos)); });
    // This signal also comes when code changes an item, not only the user, which is what filling_
    // guards against.
    connect(list_, &QListWidget::itemChanged, this, &TxCheckedComboBox::checkClick);

    layoutParts();
    refreshDisplay();
}

TxCheckedComboBox::~TxCheckedComboBox() = default;

void TxCheckedComboBox::SetItems(const QStringList& items)
{
    items_ = items;
    itemsChanged();
}

void TxCheckedComboBox::SetSorted(bool value)
{
    if (value == sorted_)
        return;
    sorted_ = value;
    itemsChanged();
}

// Rebuilds the list from items_ after new items or a change of sorting. Ticks are lost in both
// cases, and OnChange is not raised.
void TxCheckedComboBox::itemsChanged()
{
    // Sorts items_ itself, so the order used by SortDisplay and SelectAll follows the sorted list.
    if (sorted_)
        items_.sort();
    // Setting up each item raises itemChanged; without the flag checkClick would run, and call
    // OnChange, for each one.
    filling_ = true;
    list_->clear();
    checkedText_.clear();
    checkedCount_ = 0;
    for (const QString& text : std::as_const(items_)) {
        auto* item = new QListWidgetItem(text, list_);
        item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsUserCheckable | Qt::ItemIsSelectable);
        item->setCheckState(Qt::Unchecked);
    }
    filling_ = false;
    refreshDisplay();
}

void TxCheckedComboBox::SetColumns(int value)
{
    if (value == columns_)
        return;
    columns_ = value;
    // Fewer than two columns mean a plain single list, matching the test in funcDropDownRows.
    if (value >= 2) {
        list_->setFlow(QListView::TopToBottom);
        list_->setWrapping(true);
    } else {
        list_->setWrapping(false);
    }
}

void TxCheckedComboBox::SetDropDownLines(int value)
{
    // Values outside 1..20 are dropped silently and the former setting stays.
    if (value >= 1 && value <= 20)
        dropDownLines_ = value;
}

void TxCheckedComboBox::SetEmptyValue(const QString& value)
{
    if (value == emptyValue_)
        return;
    emptyValue_ = value;
    refreshDisplay();
}

bool TxCheckedComboBox::Checked(int index) const
{
    return index >= 0 && index < list_->count() && list_->item(index)->checkState() == Qt::Checked;
}

QString TxCheckedComboBox::DisplayText() const
{
    if (DispStyle == dsItems) {
        if (checkedText_.isEmpty())
            return emptyValue_;
        if (!SortDisplay)
            return checkedText_;
        // Walks the items and keeps the chosen ones, which turns the order of ticking into the
        // order of the list: "B,A" with items A, B, C becomes "A,B".
        const QStringList chosen = checkedText_.split(u',');
        QStringList ordered;
        for (const QString& item : items_) {
            if (chosen.contains(item))
                ordered.append(item);
        }
        return ordered.join(u',');
    }
    if (checkedCount_ == 0)
        return emptyValue_;
    // A single tick is shown by its text, since checkedText_ then holds just that one; the number
    // appears from two on.
    if (checkedCount_ == 1)
        return checkedText_;
    // replace works in place, so it is given a copy and the format keeps its %d for the next call.
    QString format = KensuValueFormat;
    return format.replace(QLatin1String("%d"), QString::number(checkedCount_));
}

void TxCheckedComboBox::refreshDisplay()
{
    text_->setText(DisplayText());
}

void TxCheckedComboBox::checkClick(QListWidgetItem* item)
{
    if (filling_ || !item)
        return;
    const QString text = item->text();
    QStringList parts = checkedText_.isEmpty() ? QStringList() : checkedText_.split(u',');
    if (item->checkState() == Qt::Checked) {
        // itemChanged comes for other changes to an item too, so a text already listed is neither
        // added nor counted again.
        if (checkedText_ != text && !parts.contains(text)) {
            parts.append(text);
            ++checkedCount_;
        }
    } else {
        // The count falls only when a text was really removed, which keeps it in step with the
        // joined text.
        if (parts.removeOne(text))
            --checkedCount_;
    }
    // Text, count and field are brought up to date before the handlers run, so they can read the
    // new state.
    checkedText_ = parts.join(u',');
    refreshDisplay();
    if (OnChange)
        OnChange(this);
    if (OnClickCheck)
        OnClickCheck(this);
}

// Ticks the items with filling_ set, so OnChange comes once for the whole action and OnClickCheck
// not at all. The joined text follows the order of the items, whatever was ticked earlier.
void TxCheckedComboBox::SelectAll()
{
    filling_ = true;
    for (int i = 0; i < list_->count(); ++i)
        list_->item(i)->setCheckState(Qt::Checked);
    filling_ = false;
    checkedText_ = items_.join(u',');
    checkedCount_ = int(items_.size());
    refreshDisplay();
    if (OnChange)
        OnChange(this);
}

void TxCheckedComboBox::DeselectAll()
{
    filling_ = true;
    checkedCount_ = 0;
    for (int i = 0; i < list_->count(); ++i)
        list_->item(i)->setCheckState(Qt::Unchecked);
    filling_ = false;
    checkedText_.clear();
    refreshDisplay();
    if (OnChange)
        OnChange(this);
}

bool TxCheckedComboBox::DroppedDown() const
{
    return dropDown_->isVisible();
}

// Acts as a toggle: an open list is closed, an empty one is not opened, and otherwise the popup is
// shown. OnButtonClick is raised in each case, OnClick only when about to open.
void TxCheckedComboBox::ButtonClick()
{
    button_->setPixmap(chevron(2));
    setFocus(Qt::OtherFocusReason);
    if (list_->count() == 0 || DroppedDown()) {
        if (DroppedDown())
            closeUp();
        if (OnButtonClick)
            OnButtonClick(this);
        return;
    }
    // Runs before the rows are counted, so items added by the handler are already part of the
    // measured size.
    if (OnClick)
        OnClick(this);
    shownRows_ = funcDropDownRows(list_->count(), columns_, dropDownLines_);
    selectAll_->setText(CapSelectAll);
    deselectAll_->setText(CapDeSelectAll);

    // The popup is a window of its own and is placed in screen coordinates, hence the mapping of
    // the field's lower left corner.
    const QPoint below = mapToGlobal(QPoint(0, height()));
    // Falls back to the font's height when the list gives no usable row height.
    const int rowHeight = list_->sizeHintForRow(0) > 0 ? list_->sizeHintForRow(0) : fontMetrics().height() + 2;
    const int listHeight = rowHeight * shownRows_ + 4;
    const QScreen* screen = this->screen();
    const int screenHeight = screen ? screen->geometry().height() : 768;
    dropDown_->setFont(font());
    // DropDownWidth can only widen the list; it never gets narrower than the field.
    dropDown_->setGeometry(below.x(), funcDropDownTop(below.y(), listHeight, height(), screenHeight),
                           std::max(width(), DropDownWidth), listHeight);
    dropDown_->show();
    // With the focus in the list, its keys reach eventFilter and from there listKey. This follows
    // show because a hidden widget cannot take the focus.
    list_->setFocus();
    if (OnButtonClick)
        OnButtonClick(this);
}

void TxCheckedComboBox::closeUp()
{
    // Hiding raises the close-up (see the event filter), however the list
    // was closed.
    if (dropDown_->isVisible())
        dropDown_->hide();
    // Brings the focus back to the box, the starting point from which listKey then moves on.
    setFocus(Qt::OtherFocusReason);
}

void TxCheckedComboBox::listKey(QKeyEvent* e)
{
    const Qt::KeyboardModifiers shift = funcShiftState(e->modifiers());
    if (e->key() == Qt::Key_Escape) {
        closeUp();
    } else if ((e->key() == Qt::Key_Tab || e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter) &&
               shift == Qt::NoModifier) {
        // Closing comes first: it returns the focus to the box, and the move to the next field
        // must be the last to set it.
        closeUp();
        procFocusMove(this, true);
    } else if (e->key() == Qt::Key_Backtab || (e->key() == Qt::Key_Tab && shift == Qt::ShiftModifier)) {
        // Qt usually reports Shift+Tab as Backtab; the plain Tab with Shift is accepted as well.
        closeUp();
        procFocusMove(this, false);
    }
}

void TxCheckedComboBox::keyPressEvent(QKeyEvent* e)
{
    if (e->key() == Qt::Key_F4) {
        ButtonClick();
        e->accept();
        return;
    }
    if (e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter) {
        procFocusMove(this, true);
        e->accept();
        return;
    }
    QFrame::keyPressEvent(e);
}

void TxCheckedComboBox::focusInEvent(QFocusEvent* e)
{
    QFrame::focusInEvent(e);
    layoutParts();
}

void TxCheckedComboBox::focusOutEvent(QFocusEvent* e)
{
    QFrame::focusOutEvent(e);
    layoutParts();
}

void TxCheckedComboBox::resizeEvent(QResizeEvent* e)
{
    QFrame::resizeEvent(e);
    layoutParts();
}

void TxCheckedComboBox::changeEvent(QEvent* e)
{
    QFrame::changeEvent(e);
    if (e->type() == QEvent::EnabledChange || e->type() == QEvent::FontChange)
        layoutParts();
}

void TxCheckedComboBox::mousePressEvent(QMouseEvent* e)
{
    setFocus(Qt::MouseFocusReason);
    QFrame::mousePressEvent(e);
}

// Places the two labels and picks the field's colours. It runs again whenever size, focus, font,
// enabled state or the popup's closing may have changed them.
void TxCheckedComboBox::layoutParts()
{
    text_->setGeometry(0, 0, width(), height());
    // Keeps the button one pixel inside the right edge: a field of 120 by 20 puts it at x 103, 16
    // wide and 18 high. The lower bounds of 0 cover fields smaller than the button.
    button_->setGeometry(std::max(0, width() - 16 - 1), 1, 16, std::max(0, height() - 2));
    QPalette p = text_->palette();
    if (!isEnabled()) {
        p.setColor(QPalette::Window, Qt::white);
        p.setColor(QPalette::WindowText, palette().color(QPalette::Disabled, QPalette::WindowText));
    } else if (hasFocus() || DroppedDown()) {
        // An open list counts like focus, because the list holds the real focus then and the field
        // would otherwise lose its highlight.
        p.setColor(QPalette::Window, palette().color(QPalette::Highlight));
        p.setColor(QPalette::WindowText, Qt::white);
    } else {
        p.setColor(QPalette::Window, Qt::white);
        p.setColor(QPalette::WindowText, palette().color(QPalette::WindowText));
    }
    text_->setPalette(p);
    button_->setEnabled(isEnabled());
    text_->setEnabled(isEnabled());
}

bool TxCheckedComboBox::eventFilter(QObject* watched, QEvent* e)
{
    // Each way of closing ends here, be it a key, the button or a click outside, so the arrow, the
    // colours and OnCloseUp are handled in one place.
    if (watched == dropDown_ && e->type() == QEvent::Hide) {
        button_->setPixmap(chevron(0));
        layoutParts();
        update();
        if (OnCloseUp)
            OnCloseUp(this);
    } else if (watched == list_ && e->type() == QEvent::KeyPress) {
        auto* ke = static_cast<QKeyEvent*>(e);
        const int k = ke->key();
        if (k == Qt::Key_Escape || k == Qt::Key_Tab || k == Qt::Key_Backtab || k == Qt::Key_Return ||
            k == Qt::Key_Enter) {
            listKey(ke);
            // Consumed here, so the list does not act on the same key a second time.
            return true;
        }
    } else if (watched == button_ && e->type() == QEvent::MouseButtonPress) {
        if (static_cast<QMouseEvent*>(e)->button() == Qt::LeftButton)
            ButtonClick();
        // An unhandled press would travel on to the text label behind the button and raise
        // OnPanelClick too.
        return true;
    } else if (watched == button_ && (e->type() == QEvent::Enter || e->type() == QEvent::Leave)) {
        // The mouse passing over must not replace the darker arrow while the list is open.
        if (!DroppedDown())
            button_->setPixmap(chevron(e->type() == QEvent::Enter ? 1 : 0));
    } else if (watched == text_ && e->type() == QEvent::MouseButtonPress) {
        if (!hasFocus())
            setFocus(Qt::MouseFocusReason);
        if (OnPanelClick)
            OnPanelClick(this);
        return true;
    }
    return QFrame::eventFilter(watched, e);
}

}  // namespace wd
