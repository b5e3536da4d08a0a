// The grid control of the entry screens and lists, over QTableWidget.
//
// Cells are addressed by row and column. Body rows count from 0 (Items()
// of them) and body columns from 0 (Cols()). The fixed rows above the body
// are rows -1 (nearest the body) to -FixedTops(); the fixed columns on the
// left are -1 (nearest the body) to -FixedLefts(). Fixed cells hold text
// and values like body cells; they show as headings, never scroll and are
// never edited. A row or column of height or width 0 is hidden but keeps its
// cells: screens carry keys in hidden rows and columns.
//
// Keyboard: Enter moves to the next cell (along the row or down the column,
// see setEnterDirection), arrows move, typing or F2 starts editing, Esc
// cancels an edit. A list cell opens its list with Alt+Down or F4, as a
// drop-down box does, and typing picks the entry whose text (or value)
// begins with what was typed. Every key is first offered to the KeyDown
// and KeyPress signals, whose handlers may change it or swallow it (set it
// to 0); keys the grid does not use go on to the window.
#pragma once

#include "platform/widgets/typedpick.h"

#include <QColor>
#include <QHash>
#include <QPointer>
#include <QSet>
#include <QStringList>
#include <QTableWidget>
#include <QVariant>

#include <functional>

class QLineEdit;
class QPainter;

namespace wd {

class GridHeader;
class GridCorner;
class GridDelegate;

class Grid : public QTableWidget {
    Q_OBJECT
public:
    enum ColumnStyle { Label = 0, Text = 1, CheckBox = 2, List = 3, Button = 4 };
    enum Direction { Right = 0, Down = 1 };
    // When the edited text reaches the cell: at every keystroke, or when the
    // edit ends.
    enum ChangeTextTiming { OnEditEnd = 0, Always = 2 };

    explicit Grid(QWidget* parent = nullptr);
    ~Grid() override;

    // ----- shape
    int Items() const { return rowCount(); }
    void setItems(int rows);
    int Cols() const { return columnCount(); }
    void setCols(int cols);
    int FixedTops() const { return int(fixedRowHeights_.size()); }
    void setFixedTops(int rows);
    int FixedLefts() const { return int(fixedColWidths_.size()); }
    void setFixedLefts(int cols);
    // Folding rows onto two lines and a fixed right column are not offered;
    // these say so to code that asks.
    int FoldCol() const { return 0; }
    int FixedRights() const { return 0; }

    // Appends an empty row and returns its number.
    int AddItem();
    // Inserts an empty row before row (Items() appends).
    void InsertItem(int row);
    void RemoveItem(int row);
    // Removes count rows from start; (0, Items()) empties the grid.
    void RemoveItems(int start, int count);

    // ----- sizes, in pixels; 0 hides
    int DefWidth() const { return defWidth_; }
    void setDefWidth(int width);
    int DefHeight() const { return defHeight_; }
    void setDefHeight(int height);
    int ColWidth(int col) const;
    void setColWidth(int col, int width);
    int RowHeight(int row) const;
    void setRowHeight(int row, int height);

    // ----- cells
    // A list cell's text is its chosen entry's text; setting a text chooses
    // the entry with that text (or value), or none.
    QString CellText(int row, int col) const;
    // A heading (row -1) written to a grid without fixed rows adds the row.
    void setCellText(int row, int col, const QString& text);
    // A number kept with the cell; unless set, the number of its text
    // (grouping commas allowed, 0 when it is none). A list cell's value is
    // its chosen index.
    double CellValue(int row, int col) const;
    void setCellValue(int row, int col, double value);
    bool CellChecked(int row, int col) const;
    void setCellChecked(int row, int col, bool checked);
    bool CellEnabled(int row, int col) const;
    void setCellEnabled(int row, int col, bool enabled);
    QColor CellBackColor(int row, int col) const;
    void setCellBackColor(int row, int col, const QColor& color);  // invalid: the row's colours
    QColor CellFontColor(int row, int col) const;
    void setCellFontColor(int row, int col, const QColor& color);
    Qt::Alignment CellAlignment(int row, int col) const;
    void setCellAlignment(int row, int col, Qt::Alignment alignment);
    // The chosen entry of a list cell, -1 for none.
    int CellIndex(int row, int col) const;
    void setCellIndex(int row, int col, int index);
    // The value part of the chosen entry ("value|text"), empty for none.
    QString CellListValue(int row, int col) const;

    // ----- rows
    bool RowEnabled(int row) const;
    void setRowEnabled(int row, bool enabled);
    QColor RowBackColor(int row) const;
    void setRowBackColor(int row, const QColor& color);

    // ----- columns
    int ColStyle(int col) const;
    void setColStyle(int col, int style);
    bool ColEnabled(int col) const;
    void setColEnabled(int col, bool enabled);
    // Most characters (0: no limit) and most CP932 bytes (0: no limit) that
    // typing may put in a cell of the column.
    int ColMaxLength(int col) const;
    void setColMaxLength(int col, int characters);
    int ColMaxBytes(int col) const;
    void setColMaxBytes(int col, int bytes);
    // Input method on (Japanese input) or off while editing the column.
    bool ColImeMode(int col) const;
    void setColImeMode(int col, bool on);
    Qt::Alignment ColAlignment(int col) const;
    void setColAlignment(int col, Qt::Alignment alignment);
    // A number format for the column's texts ("#,##0", "#,##0.00", "0.0"):
    // numeric texts are kept formatted, and edited without grouping.
    QString ColFormat(int col) const;
    void setColFormat(int col, const QString& format);
    // The drop-down entries of a list column: "value|text" (or just "text")
    // separated by commas. A trailing comma ends the list; a leading one
    // makes an empty first entry.
    void setColList(int col, const QString& entries);
    void setColListItems(int col, const QStringList& entries);
    int ColListCount(int col) const;
    QString ColListText(int col, int index) const;
    QString ColListValue(int col, int index) const;
    // Width of the opened list in pixels; 0: the column's width.
    void setColListWidth(int col, int width);

    // ----- current cell, selection, scrolling
    int Row() const { return currentRow(); }
    int Col() const { return currentColumn(); }
    // Makes the cell current and shows it.
    void SelectCell(int row, int col);
    int TopRow() const;
    void setTopRow(int row);
    int LeftCol() const;
    bool AllowSelRow() const { return allowSelRow_; }
    void setAllowSelRow(bool allow) { allowSelRow_ = allow; }
    bool AllowSelCol() const { return allowSelCol_; }
    void setAllowSelCol(bool allow) { allowSelCol_ = allow; }
    // Rows picked in the row-selector column (click, shift-click for a run,
    // ctrl-click to add or drop one), ascending.
    QList<int> SelectedRows() const;
    bool RowSelected(int row) const { return selectedRows_.contains(row); }
    void setRowSelected(int row, bool selected);
    void ClearSelection();

    // ----- keyboard and editing
    Direction EnterDirection() const { return enterDirection_; }
    void setEnterDirection(Direction d) { enterDirection_ = d; }
    // Where Enter goes on the next row after the row's last column.
    int ExitCol() const { return exitCol_; }
    void setExitCol(int col) { exitCol_ = col; }
    // With ExitMode 1, the next Enter goes to (ExitRow, ExitCol of the
    // exit cell) once, then the mode returns to 0.
    int ExitMode() const { return exitMode_; }
    void setExitMode(int mode) { exitMode_ = mode; }
    int ExitRow() const { return exitRow_; }
    void setExitCell(int row, int col);
    // Move on to the next cell when typing fills a cell to its limit. A Tab
    // or Enter typed next, before anything else, ends the cell that was
    // filled rather than moving on once more: a typist who ends each cell
    // with it lands where one who lets the grid move on does.
    bool AutoAdvance() const { return autoAdvance_; }
    void setAutoAdvance(bool on) { autoAdvance_ = on; }
    int ChangeCellTextAt() const { return changeTextAt_; }
    void setChangeCellTextAt(int timing) { changeTextAt_ = timing; }
    bool ReadOnly() const { return readOnly_; }
    void setReadOnly(bool on);
    // A list: read only, the current row highlighted as a whole.
    bool ViewMode() const { return viewMode_; }
    void setViewMode(bool on);
    bool isEditing() const { return editor_ != nullptr; }
    // Starts editing the current cell (F2 keeps its text; a typed key
    // replaces it). False when the cell cannot be edited.
    bool StartEdit(const QString& typed = {});
    // Ends the edit, keeping (true) or dropping the typed text. False when
    // the text was to be kept and the cell's reader refused it: the cell
    // then keeps the text it had before the edit.
    bool EndEdit(bool keep);
    // The text being typed, while editing; setEditText replaces it and puts
    // the caret at its end (nothing happens when no edit runs).
    QString EditText() const;
    void setEditText(const QString& text);
    // Selects the whole text of the cell being edited (starting an edit
    // with the cell's text when none runs).
    void SelectAllText();
    // The reader of the cells ruled by their field: rules tells which cells
    // it reads, read takes the edited text when an edit ends and gives the
    // text the cell keeps (true) or refuses it (false, having told the user
    // why), and the cell keeps its text. A ruled cell takes every key, paste
    // and input-method text as it comes, never cut to the column's limits:
    // the reader judges the whole text. Texts set by code are not read.
    using CellRuled = std::function<bool(int row, int col)>;
    using CellRead = std::function<bool(int row, int col, QString& text)>;
    void setCellReader(CellRuled rules, CellRead read);
    bool CellIsRuled(int row, int col) const;
    // Users may drag column widths and row heights.
    void setWidthSizing(bool on);
    void setHeightSizing(bool on);

    // ----- colours
    QColor BackColor() const { return backColor_; }
    void setBackColor(const QColor& c);
    QColor OddRowBackColor() const { return oddRowColor_; }
    void setOddRowBackColor(const QColor& c);  // invalid: as the other rows
    QColor FontColor() const { return fontColor_; }
    void setFontColor(const QColor& c);
    QColor FixedColor() const { return fixedColor_; }
    void setFixedColor(const QColor& c);
    QColor FixedFontColor() const { return fixedFontColor_; }
    void setFixedFontColor(const QColor& c);
    QColor DisabledColor() const { return disabledColor_; }  // text of disabled cells
    void setDisabledColor(const QColor& c);
    QColor FocusBorderColor() const { return focusBorderColor_; }
    void setFocusBorderColor(const QColor& c);
    QColor ThruBorderColor() const { return thruBorderColor_; }  // frame while editing
    void setThruBorderColor(const QColor& c);
    QColor SelectedColor() const { return selectedColor_; }
    void setSelectedColor(const QColor& c);

    // The cell under a point of the grid widget; false outside the cells.
    bool cellAt(const QPoint& pos, int& row, int& col) const;
    // The cell's rectangle in grid widget coordinates (fixed cells too).
    QRect cellRect(int row, int col) const;

signals:
    void CellClick(int row, int col);
    void DblClick(int row, int col);
    void CellGotFocus(int row, int col);
    void CellLostFocus(int row, int col);
    void ChangeText(int row, int col);
    void Scroll();
    // Keys while the grid or its editor has the focus. Setting key to 0
    // swallows it; KeyPress may also put another character in its place.
    void KeyDown(int& key, Qt::KeyboardModifiers modifiers);
    void KeyPress(QChar& key);
    void KeyUp(int& key, Qt::KeyboardModifiers modifiers);
    // The focus came into the grid, or left it (its editor counts as the
    // grid).
    void Enter();
    void Exit();
    void MouseDown(Qt::MouseButton button, Qt::KeyboardModifiers modifiers, int row, int col);
    void MouseUp(Qt::MouseButton button, Qt::KeyboardModifiers modifiers, int row, int col);

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void inputMethodEvent(QInputMethodEvent* event) override;
    void keyReleaseEvent(QKeyEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void updateGeometries() override;
    void currentChanged(const QModelIndex& current, const QModelIndex& previous) override;
    void closeEditor(QWidget* editor, QAbstractItemDelegate::EndEditHint hint) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    // Tab and Shift+Tab walk the enabled cells of an entry grid along the
    // rows, and leave the grid past its last (first) cell; a list for
    // viewing is left at once.
    bool focusNextPrevChild(bool next) override;
    void focusOutEvent(QFocusEvent* event) override;

private:
    friend class GridHeader;
    friend class GridCorner;
    friend class GridDelegate;

    struct FixedCell {
        QString text;
        QVariant value;
        bool checked = false;
        QColor back, fore;
        int alignment = -1;
    };
    struct Column {
        int style = Text;
        bool enabled = true;
        int maxLength = 0;
        int maxBytes = 0;
        bool ime = true;
        Qt::Alignment alignment = Qt::AlignLeft | Qt::AlignVCenter;
        QString format;
        QStringList listValues, listTexts;
        int listWidth = 0;
    };

    bool isBody(int row, int col) const;
    bool isValidCell(int row, int col) const;
    QTableWidgetItem* item(int row, int col) const;  // body, created on demand
    FixedCell* fixedCell(int row, int col, bool create);
    const FixedCell* fixedCell(int row, int col) const;
    Column& column(int col);
    const Column& column(int col) const;
    void initRow(int row);
    void shiftFixedColumnCells(int fromRow, int delta);
    QString formatted(int col, const QString& text) const;
    bool committing_ = false;  // the editor's text is being put into its cell
    bool cellEditable(int row, int col) const;
    void moveTo(int row, int col);
    void moveNext();
    // The cell Tab goes to from the current one; false past the end.
    bool tabCell(bool next, int& row, int& col) const;
    bool isColumnShown(int col) const;
    bool isRowShown(int row) const;
    // Handles a key for both the grid and its editor; true when consumed.
    bool handleKey(QKeyEvent* event, bool inEditor);
    bool handleKeyUp(QKeyEvent* event);
    QWidget* createCellEditor(QWidget* parent, int row, int col);
    // The list of the current cell opened, as Alt+Down opens a drop-down.
    bool openList();
    // The entry of a list column that typing ch picks, by its text or its
    // value, from the entry at index; -1 for none.
    int typedListEntry(int col, int index, QChar ch);
    void paintFixedCell(QPainter& p, const QRect& rect, int row, int col) const;
    void paintBodyCell(QPainter& p, const QRect& rect, int row, int col) const;
    void headerPressed(int row, int col, QMouseEvent* event);
    void headerReleased(int row, int col, QMouseEvent* event);
    // Puts the editor's text into its cell; false when its reader refused it.
    bool commitEditor();
    // The focus left the grid or its editor (event) for another control
    // of the window: what was typed goes into the cell, the edit ends with
    // the focus staying there, and Exit is told, before the window's own
    // handlers of the move run, as an inner control's exit comes before
    // its panel's. A popup, a dialog or another window taking the focus is
    // left to the move itself.
    void leftBy(const QFocusEvent* event);
    void editorTextEdited(const QString& text);
    void focusChanged(QWidget* old, QWidget* now);
    void emitTextChange(int row, int col);
    void clickSelector(int row, Qt::KeyboardModifiers modifiers);
    QColor rowColor(int row) const;

    GridHeader* topHeader_;
    GridHeader* leftHeader_;
    GridCorner* corner_;
    GridDelegate* delegate_;
    QPointer<QWidget> editor_;
    int editRow_ = -1, editCol_ = -1;
    QString editOriginal_;
    QString typed_;  // the key that starts an edit, null for F2
    // The cell was left by filling it: the next Tab or Enter is taken.
    bool advanced_ = false;
    TypedPick listPick_;
    // A composition in the editor has not been committed: until it is,
    // what the editor held before it stands (the cell's text, when the
    // composition started the edit).
    bool composing_ = false;
    QString beforeComposition_;
    CellRuled ruled_;
    CellRead read_;
    int pressRow_ = -1, pressCol_ = -1;

    QHash<QPair<int, int>, FixedCell> fixedCells_;
    std::vector<int> fixedRowHeights_;  // [0] is the topmost, row -FixedTops()
    std::vector<int> fixedColWidths_;   // [0] is the leftmost, column -FixedLefts()
    std::vector<Column> columns_;
    QHash<int, bool> rowEnabled_;
    QHash<int, QColor> rowColors_;
    QSet<int> selectedRows_;
    int selectionAnchor_ = -1;

    int defWidth_ = 64, defHeight_ = 20;
    Direction enterDirection_ = Right;
    int exitCol_ = 0, exitMode_ = 0, exitRow_ = -1, exitTargetCol_ = -1;
    bool autoAdvance_ = false;
    int changeTextAt_ = OnEditEnd;
    bool readOnly_ = false, viewMode_ = false;
    bool allowSelRow_ = true, allowSelCol_ = false;
    bool inside_ = false;
    bool settingText_ = false;

    QColor backColor_ = Qt::white, oddRowColor_, fontColor_ = Qt::black;
    QColor fixedColor_ = QColor(0xF0, 0xF0, 0xF0), fixedFontColor_ = Qt::black;
    QColor disabledColor_ = Qt::gray, focusBorderColor_ = QColor(0, 0, 128), thruBorderColor_ = Qt::green;
    QColor selectedColor_ = QColor(0xC0, 0xD8, 0xF0);
};

using TPerfectGrid = Grid;

}  // namespace wd
