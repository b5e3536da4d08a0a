// A group of radio buttons built from a list of texts, one chosen at a
// time (ItemIndex, -1 none), laid out in Columns filled top to bottom. Its
// buttons take the group's KeyStyles. The group is one Tab stop, its
// chosen button (the first while none is); the arrows the styles leave
// choose the next or previous button, round the group.
#pragma once

#include "foundation/controls/KeyStyles.h"

#include <QGroupBox>
#include <QRadioButton>
#include <QStringList>

#include <vector>

namespace wd {

class TKeyRadioGroup;

class TKeyGroupButton : public QRadioButton {
    Q_OBJECT
public:
    explicit TKeyGroupButton(TKeyRadioGroup* group);
    ~TKeyGroupButton() override;

    TKeyRadioGroup* Group() const { return group_; }

protected:
    void keyPressEvent(QKeyEvent* e) override;
    void keyReleaseEvent(QKeyEvent* e) override;
    void nextCheckState() override;
    void focusInEvent(QFocusEvent* e) override;
    void paintEvent(QPaintEvent* e) override;

private:
    TKeyRadioGroup* group_;
};

class TKeyRadioGroup : public QGroupBox, public TKeyControl {
    Q_OBJECT
public:
    explicit TKeyRadioGroup(QWidget* parent = nullptr);
    ~TKeyRadioGroup() override;

    QStringList Items() const { return items_; }
    void SetItems(const QStringList& items);

    int ItemIndex() const { return itemIndex_; }
    void SetItemIndex(int value);

    int Columns() const { return columns_; }
    void SetColumns(int value);

    // A descendant may refuse changes of the choice.
    virtual bool CanChangeItem() { return true; }

    const std::vector<TKeyGroupButton*>& Buttons() const { return buttons_; }

    // Raised when the user chose a button.
    TNotifyEvent OnClick;
    // Raised whenever a click changed the choice, before OnClick.
    TNotifyEvent OnChange;

    // Batch-loading: while loading, ItemIndex and Items are only stored;
    // EndLoading rebuilds the buttons.
    void BeginLoading() { loading_ = true; }
    void EndLoading();

protected:
    void resizeEvent(QResizeEvent* e) override;
    void changeEvent(QEvent* e) override;

private:
    friend class TKeyGroupButton;
    void buttonClicked(TKeyGroupButton* button);
    void rebuild();
    void arrange();
    void buttonGone(TKeyGroupButton* button);
    void placeTabStop();
    // The focus to the control after (or before) the group.
    void leave(bool forward);
    void step(TKeyGroupButton* from, int by);

    QStringList items_;
    std::vector<TKeyGroupButton*> buttons_;
    int itemIndex_ = -1;
    int columns_ = 1;
    bool loading_ = false;
    bool updating_ = false;
};

}  // namespace wd
