// What the salary and the bonus entry lists share: the window around the
// payslips of TEntryList. Month (or round) buttons, the employee list on
// the left with its order and search, the grid of items against employees
// on the right with the memo line, Enter moving down a column or along a
// row, and the function keys. The bonus list adds the rate row, the two
// base amounts with their commands and the red names of leavers.
#pragma once

#include "foundation/forms/gDftForm.h"
#include "processing/EntryList.h"

#include <QTimer>

#include <memory>
#include <vector>

class QButtonGroup;
class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QMenu;
class QToolButton;

namespace wd {
class Grid;
}

namespace wd::processing {

class TEntryListWindow : public TfmDefaultForm {
    Q_OBJECT
public:
    // Body columns 0 and 1 of the grid hold each row's item key and group;
    // employee i owns column i + 2.
    static constexpr int kFirstEmployeeColumn = 2;

    TEntryListWindow(int kind, QWidget* parent);
    ~TEntryListWindow() override;

    TEntryList& list() { return *list_; }

    std::vector<QToolButton*> sbtnMon;
    QPushButton* bbtnKeisan;
    QPushButton* bbtnHiwari = nullptr;
    QCheckBox* kcboxInputKubun;
    QPushButton* btnSearch;
    QPushButton* btnSearchCancel;
    QComboBox* kcmbSort;
    Grid* dbgrdItemMei;
    QLineEdit* kedtMeisaiMemo;
    QPushButton* bbtnSyainMemo;
    QPushButton* bbtnCourse;
    Grid* pgridIchiran;
    QLabel* stxtMessage1 = nullptr;
    QLabel* stxtMessage2 = nullptr;
    QTimer Timer1;
    bool PrintBusy = false;

    void FormCreate() override;
    void FormClose(TCloseAction& Action) override;
    void FormKeyUp(int& key, Qt::KeyboardModifiers shift) override;
    void btnF1Click() override;
    void btnF3Click() override;
    // Writes the payslips edited back to their tables, as the print and
    // closing do first.
    void DataSave();
    void btnESCClick() override;

    void sbtnMonthClick(int n);
    void kcmbSortChange(int order);
    void btnSearchClick();
    void btnSearchCancelClick();
    void kcboxInputKubunClick();
    void bbtnKeisanClick();
    void bbtnHiwariClick();
    void bbtnSyainMemoClick();
    void procCourseChange();
    // Down (true) or along the row.
    bool enterDown() const { return down_; }

    // The grid's column of an employee and back; -1 for none.
    static int columnOf(int emp) { return emp + kFirstEmployeeColumn; }
    static int employeeOf(int col) { return col - kFirstEmployeeColumn; }
    // The key of the employee whose column the cursor stands in; 0 when
    // none.
    int currentKey() const;
    // Where Enter goes from a cell: the next enabled cell down the column
    // (then the next column's first, wrapping to the first employee) or
    // along the row (then the next row's first, wrapping to the top).
    void nextCell(int row, int col, int& toRow, int& toCol) const;
    // The first enabled row of a column; -1 for none.
    int firstEnabledRow(int col) const;

    // Fills the grid from the list (all columns) and one column again.
    void procIchiranFrameSet();
    void procIchiranColumnShow(int col);
    void procVisibleColKeisan();
    // The base amounts of the current employee (bonus).
    void procSyoyoCalcuShow();
    // A cell's typed text checked; false when refused (the old value back).
    bool funcCellCheck(int row, int col);
    // The modal result the wizard buttons set.
    int modalResult() const { return modalResult_; }

signals:
    // The window closes with the modal result its wizard buttons set.
    void Closed(int result);

protected:
    virtual QString helpTopic() const = 0;

private:
    void buildControls();
    void reloadKeeping(int key);
    void selectEmployee(int emp);
    void enterColumn(int col);
    void showControls();
    void showMemo();
    void gridKeyDown(int& key, Qt::KeyboardModifiers modifiers);
    void baseCommand(int which, bool manual);
    void leaverNotice();
    QString cellText(const TEntryCell& c) const;

    int kind_;
    std::unique_ptr<TEntryList> list_;
    QButtonGroup* months_ = nullptr;
    bool down_ = true;
    int lastCol_ = -1;
    int litCol_ = -1;  // the column whose name is lit
    bool filling_ = false;
    bool noticeDue_ = true;
    int modalResult_ = 0;
};

// The salary list "勤怠データ入力" and the bonus list "賞与データ入力".
class TfmKyuyoMeisaiIchiran : public TEntryListWindow {
    Q_OBJECT
public:
    explicit TfmKyuyoMeisaiIchiran(QWidget* parent = nullptr) : TEntryListWindow(0, parent) {}

protected:
    QString helpTopic() const override;
};

class TfmSyoyoMeisaiIchiran : public TEntryListWindow {
    Q_OBJECT
public:
    explicit TfmSyoyoMeisaiIchiran(QWidget* parent = nullptr) : TEntryListWindow(1, parent) {}

protected:
    QString helpTopic() const override { return QStringLiteral("html\\topic4-1-2-2.htm"); }
};

// Shows a list modally as a step of the data-entry commands, with "< 戻る(&B)"
// (abort: back to the processing dialog) and "完了(&F)" (OK), and gives
// the modal result.
int procKyuyoMeisaiIchiranShow(int mode);
int procSyoyoMeisaiIchiranShow(int mode);

}  // namespace wd::processing
