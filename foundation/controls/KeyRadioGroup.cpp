/*
 * Keeps the radio buttons of a group box in step with items_ and itemIndex_, and does their
 * exclusion, tab order and layout itself. A click, whether by mouse, Space or an arrow through
 * step(), passes nextCheckState() and ends in buttonClicked(), which stores the index and calls
 * the handlers; SetItemIndex() changes the choice without calling them. The buttons report keys
 * and entry with the group as the sender. While loading_ is set, items and index are only stored,
 * and EndLoading() builds the buttons from them.
 */
#include "foundation/controls/KeyRadioGroup.h"

#include <QApplication>
#include <QKeyEvent>

#include <algorithm>

namespace wd {

TKeyGroupButton::TKeyGroupButton(TKeyRadioGroup* group) : QRadioButton(group), group_(group)
{
    // The group decides which button is checked.
    setAutoExclusive(false);
    // Stays hidden until arrange() has given it a place.
    setVisible(false);
    setEnabled(group->isEnabled());
    connect(this, &QAbstractButton::clicked, group, [this] { group_->buttonClicked(this); });
}

TKeyGroupButton::~TKeyGroupButton()
{
    // Takes the pointer out of the group's list however the button comes to be deleted; the
    // shrinking loop in rebuild() ends only because of this.
    group_->buttonGone(this);
}

// Only ever checks. Without automatic exclusion the default would toggle, and a click on the
// chosen button would leave the group with none.
void TKeyGroupButton::nextCheckState()
{
    if (group_->CanChangeItem())
        setChecked(true);
}

// OnKeyDown comes first, then Enter and the arrows that leave the group, then the arrows that step
// inside it. An arrow steps only if funcArrowMove() gives 0 for it, and with a modifier held none
// of these moves apply.
void TKeyGroupButton::keyPressEvent(QKeyEvent* e)
{
    const Qt::KeyboardModifiers shift = funcShiftState(e->modifiers());
    int key = e->key();
    if (group_->OnKeyDown)
        group_->OnKeyDown(group_, key, shift);
    if (shift == Qt::NoModifier) {
        const bool enter = key == Qt::Key_Return || key == Qt::Key_Enter;
        if (enter && group_->KeyStyles.has(ksEnter)) {
            group_->leave(true);
            e->accept();
            return;
        }
        const int move = funcArrowMove(key, shift, group_->KeyStyles);
        if (move != 0) {
            group_->leave(move > 0);
            e->accept();
            return;
        }
        // The other arrows choose among the buttons, as a group of radio
        // buttons is walked.
        const int step = key == Qt::Key_Left || key == Qt::Key_Up ? -1 : key == Qt::Key_Right || key == Qt::Key_Down ? 1 : 0;
        if (step != 0) {
            group_->step(this, step);
            e->accept();
            return;
        }
    }
    // A key that is 0 by now is used up: neither OnKeyPress nor the button gets it.
    if (key == 0) {
        e->accept();
        return;
    }
    QChar ch = funcKeyChar(e);
    if (!ch.isNull() && group_->OnKeyPress) {
        group_->OnKeyPress(group_, ch);
        if (ch.isNull()) {
            e->accept();
            return;
        }
    }
    QRadioButton::keyPressEvent(e);
}

void TKeyGroupButton::keyReleaseEvent(QKeyEvent* e)
{
    // Releasing Space clicks the button inside this call, so OnChange and OnClick run before
    // OnKeyUp.
    QRadioButton::keyReleaseEvent(e);
    if (group_->OnKeyUp) {
        int key = e->key();
        group_->OnKeyUp(group_, key, funcShiftState(e->modifiers()));
    }
}

void TKeyGroupButton::focusInEvent(QFocusEvent* e)
{
    QRadioButton::focusInEvent(e);
    if (funcIsEnterExit(e) && group_->OnEnter)
        group_->OnEnter(group_);
}

void TKeyGroupButton::paintEvent(QPaintEvent* e)
{
    QRadioButton::paintEvent(e);
    procPaintButtonFocusFrame(this, true);
}

TKeyRadioGroup::TKeyRadioGroup(QWidget* parent) : QGroupBox(parent)
{
    setFocusPolicy(Qt::NoFocus);
}

TKeyRadioGroup::~TKeyRadioGroup()
{
    // The buttons go first, while the list they leave still exists.
    const auto buttons = std::move(buttons_);
    // The loop below walks the local list, so buttonGone() finds this one empty and cannot disturb
    // the walk.
    buttons_.clear();
    for (TKeyGroupButton* b : buttons)
        delete b;
}

void TKeyRadioGroup::EndLoading()
{
    loading_ = false;
    rebuild();
}

void TKeyRadioGroup::SetItems(const QStringList& items)
{
    items_ = items;
    if (loading_)
        return;
    // Going from five items to three with index 4 chosen leaves index 2; an empty list gives -1.
    if (itemIndex_ >= items_.size())
        itemIndex_ = int(items_.size()) - 1;
    rebuild();
}

void TKeyRadioGroup::SetItemIndex(int value)
{
    // There may be no buttons to clamp against yet, so the value is kept as given.
    if (loading_) {
        itemIndex_ = value;
        return;
    }
    // With three buttons 7 becomes 2 and -5 becomes -1, which means no choice; with no buttons the
    // result is -1.
    value = std::clamp(value, -1, int(buttons_.size()) - 1);
    if (value == itemIndex_)
        return;
    updating_ = true;
    if (itemIndex_ >= 0 && itemIndex_ < int(buttons_.size()))
        buttons_[itemIndex_]->setChecked(false);
    itemIndex_ = value;
    if (itemIndex_ >= 0)
        buttons_[itemIndex_]->setChecked(true);
    updating_ = false;
    placeTabStop();
}

void TKeyRadioGroup::SetColumns(int value)
{
    // The lower bound matters to arrange(), which divides by columns_.
    value = std::clamp(value, 1, 16);
    if (value == columns_)
        return;
    columns_ = value;
    arrange();
    update();
}

void TKeyRadioGroup::buttonClicked(TKeyGroupButton* button)
{
    // The button emits clicked even when nextCheckState() has refused the change, so the group has
    // to be asked again here.
    if (updating_ || !CanChangeItem())
        return;
    const auto it = std::find(buttons_.begin(), buttons_.end(), button);
    if (it == buttons_.end())
        return;
    const int index = int(it - buttons_.begin());
    // Only one button stays checked.
    updating_ = true;
    for (TKeyGroupButton* b : buttons_)
        b->setChecked(b == button);
    updating_ = false;
    itemIndex_ = index;
    placeTabStop();
    // The handlers come last, when the checks, itemIndex_ and the tab stop already agree on the
    // new choice.
    if (OnChange)
        OnChange(this);
    if (OnClick)
        OnClick(this);
}

void TKeyRadioGroup::buttonGone(TKeyGroupButton* button)
{
    buttons_.erase(std::remove(buttons_.begin(), buttons_.end(), button), buttons_.end());
}

// Tab stops at one button only, the chosen one or else the first; the others take the focus by
// mouse or from step().
void TKeyRadioGroup::placeTabStop()
{
    const int stop = itemIndex_ >= 0 && itemIndex_ < int(buttons_.size()) ? itemIndex_ : 0;
    for (int i = 0; i < int(buttons_.size()); ++i)
        buttons_[size_t(i)]->setFocusPolicy(i == stop ? Qt::StrongFocus : Qt::ClickFocus);
}

void TKeyRadioGroup::leave(bool forward)
{
    // From the group's last button on, or its first back, so that no other
    // button of the group is the next control.
    if (!buttons_.empty())
        procFocusMove(forward ? buttons_.back() : buttons_.front(), forward);
}

void TKeyRadioGroup::step(TKeyGroupButton* from, int by)
{
    const auto it = std::find(buttons_.begin(), buttons_.end(), from);
    if (it == buttons_.end())
        return;
    const int n = int(buttons_.size());
    // Wraps at both ends. From button 0 of four, -1 % 4 is -1 in C++, so adding n before the
    // second % gives 3; from button 3 a step of 1 gives 0.
    TKeyGroupButton* to = buttons_[size_t(((int(it - buttons_.begin()) + by) % n + n) % n)];
    to->setFocus(Qt::TabFocusReason);
    // Through the click, so that a group that refuses changes keeps its
    // choice and the handlers hear of a change.
    to->click();
}

void TKeyRadioGroup::rebuild()
{
    // Buttons are reused by position and only the difference is made or deleted, so a new list of
    // the same length keeps its widgets.
    while (int(buttons_.size()) < items_.size())
        buttons_.push_back(new TKeyGroupButton(this));
    while (int(buttons_.size()) > items_.size())
        delete buttons_.back();  // removes itself from the list
    updating_ = true;
    for (int i = 0; i < int(buttons_.size()); ++i) {
        buttons_[i]->setText(items_.at(i));
        buttons_[i]->setChecked(i == itemIndex_);
    }
    updating_ = false;
    // Buttons made later than the controls after the group still come
    // right after the group in tab order.
    // (The tab order is only set between focusable widgets.)
    const Qt::FocusPolicy policy = focusPolicy();
    setFocusPolicy(Qt::TabFocus);
    QWidget* previous = this;
    for (TKeyGroupButton* b : buttons_) {
        QWidget::setTabOrder(previous, b);
        previous = b;
    }
    setFocusPolicy(policy);
    placeTabStop();
    arrange();
    update();
}

void TKeyRadioGroup::arrange()
{
    const int n = int(buttons_.size());
    // Without buttons rows would be 0 and the division by it below would fail.
    if (n == 0 || loading_)
        return;
    const int h = fontMetrics().height();
    // Rounded up and filled column by column: five buttons in two columns make three rows, with
    // buttons 3 and 4 in the second column. With height 86 and font height 16, usable is 65,
    // rowHeight 21, and half of the 2 pixels left over moves top from 17 to 18.
    const int rows = (n + columns_ - 1) / columns_;
    const int columnWidth = (width() - 10) / columns_;
    const int usable = height() - h - 5;
    const int rowHeight = usable / rows;
    const int top = (usable % rows) / 2 + h + 1;
    for (int i = 0; i < n; ++i) {
        TKeyGroupButton* b = buttons_[i];
        b->setGeometry((i / rows) * columnWidth + 8, (i % rows) * rowHeight + top, columnWidth, rowHeight);
        b->setVisible(true);
    }
}

void TKeyRadioGroup::resizeEvent(QResizeEvent* e)
{
    QGroupBox::resizeEvent(e);
    arrange();
}

void TKeyRadioGroup::changeEvent(QEvent* e)
{
    QGroupBox::changeEvent(e);
    // The row height and the space kept for the title both come from the font height.
    if (e->type() == QEvent::FontChange)
        arrange();
    else if (e->type() == QEvent::EnabledChange) {
        // A button disabled by its own setEnabled(false), as one made in a disabled group is, does
        // not come back with its parent in Qt, so each is set explicitly.
        for (TKeyGroupButton* b : buttons_)
            b->setEnabled(isEnabled());
    }
}

}  // namespace wd
