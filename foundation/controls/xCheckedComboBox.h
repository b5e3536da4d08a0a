// A one-line field that opens a list of check boxes, so that several values
// of one kind can be chosen at once. The field shows the chosen texts, or
// their count such as 3件選択, or EmptyValue when nothing is chosen.
#pragma once

#include "foundation/controls/KeyStyles.h"

#include <QFrame>
#include <QStringList>

class QLabel;
class QListWidget;
class QListWidgetItem;
class QMenu;
class QAction;

namespace wd {

enum TCHBDispStyle { dsKensu, dsItems };
enum TCHBQuoteStyle { qsNone, qsSingle, qsDouble };

// Rows the open list shows: with fewer than two columns DropDownLines or
// the item count when smaller, else count div columns + 1; always 1..20.
int funcDropDownRows(int itemCount, int columns, int dropDownLines);
// Top of the open list (screen coordinates): below the field, or above it
// when it would reach within 20 pixels of the screen's bottom.
int funcDropDownTop(int belowY, int listHeight, int fieldHeight, int screenHeight);

class TxCheckedComboBox : public QFrame {
    Q_OBJECT
public:
    explicit TxCheckedComboBox(QWidget* parent = nullptr);
    ~TxCheckedComboBox() override;

    QString CapSelectAll = QStringLiteral("&全て選択");
    QString CapDeSelectAll = QStringLiteral("&選択解除");
    TCHBQuoteStyle QuoteStyle = qsNone;
    bool KeyUse = false;
    int KeyLength = 0;
    QString KeyDelimiter = QStringLiteral(":");
    QString KensuValueFormat = QStringLiteral("%d件選択");
    TCHBDispStyle DispStyle = dsKensu;
    bool SortDisplay = false;
    int DropDownWidth = 120;

    QStringList Items() const { return items_; }
    void SetItems(const QStringList& items);
    bool Sorted() const { return sorted_; }
    void SetSorted(bool value);
    int Columns() const { return columns_; }
    void SetColumns(int value);
    int DropDownLines() const { return dropDownLines_; }
    void SetDropDownLines(int value);
    QString EmptyValue() const { return emptyValue_; }
    void SetEmptyValue(const QString& value);
    QString Version() const { return QStringLiteral("1.0.3"); }
    void SetVersion(const QString&) {}

    int CheckedCount() const { return checkedCount_; }
    // The checked texts joined by "," in the order they were checked.
    QString CheckedText() const { return checkedText_; }
    bool Checked(int index) const;
    // What the field shows.
    QString DisplayText() const;

    void SelectAll();
    void DeselectAll();
    // The drop-down button (or F4): opens the list, or closes it when open.
    void ButtonClick();
    bool DroppedDown() const;
    int ShownRows() const { return shownRows_; }

    QListWidget* CheckList() const { return list_; }
    QWidget* DropDownWindow() const { return dropDown_; }

    TNotifyEvent OnChange;
    TNotifyEvent OnClickCheck;
    TNotifyEvent OnCloseUp;
    TNotifyEvent OnPanelClick;
    TNotifyEvent OnButtonClick;
    TNotifyEvent OnClick;

protected:
    void keyPressEvent(QKeyEvent* e) override;
    void focusInEvent(QFocusEvent* e) override;
    void focusOutEvent(QFocusEvent* e) override;
    void resizeEvent(QResizeEvent* e) override;
    void changeEvent(QEvent* e) override;
    void mousePressEvent(QMouseEvent* e) override;
    bool eventFilter(QObject* watched, QEvent* e) override;

private:
    void itemsChanged();
    void checkClick(QListWidgetItem* item);
    void refreshDisplay();
    void layoutParts();
    void closeUp();
    void listKey(QKeyEvent* e);

    QStringList items_;
    bool sorted_ = false;
    int columns_ = 0;
    int dropDownLines_ = 15;
    QString emptyValue_ = QStringLiteral("未選択");
    int checkedCount_ = 0;
    QString checkedText_;
    int shownRows_ = 0;
    bool filling_ = false;

    QLabel* text_;
    QLabel* button_;
    QFrame* dropDown_;
    QListWidget* list_;
    QMenu* menu_;
    QAction* selectAll_;
    QAction* deselectAll_;
};

}  // namespace wd
