// The data selection: the company window "データ選択" over the data-folder
// list, and the entry through which a program chooses its company folder.
#pragma once

#include "dataselect/Selection.h"
#include "foundation/core/SysRecords.h"
#include "foundation/core/uHistory.h"
#include "foundation/forms/FormSize.h"
#include "foundation/forms/mDftForm.h"

#include <QPointer>
#include <vector>

class QCheckBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace wd {
class Grid;
}

namespace wd::dataselect {

class TfmCompany : public TmdlDefaultForm {
    Q_OBJECT
public:
    explicit TfmCompany(Selection& selection, QWidget* parent = nullptr);
    ~TfmCompany() override;

    QGroupBox* grpSort;
    QCheckBox* chkSort;
    QLabel* lblContent;
    QLineEdit* kedtContent;
    Grid* grdList;
    QPushButton* btnRenew;
    QPushButton* btnKaijyo;
    QPushButton* btnF1;
    QPushButton* btnF2;
    QPushButton* btnF3;
    QPushButton* btnF4;
    QPushButton* btnF5;
    QPushButton* btnF6;
    QLabel* lblMessage;

    // The list row the grid stands on (an empty row when there is none).
    DataListRow currentRow();
    int rowCount() const;
    // Fills the grid from the list in its order, standing on the row of
    // folder (the first row when it is not listed).
    void procGridDataSet(const QString& folder);
    // Writes one grid row from a list row.
    void procGridUpDate(int gridRow, const DataListRow& row);
    // The row of the current folder read afresh from its own tables.
    void procDataListUpdate(const QString& routineName);

    // The commands, as their keys and buttons run them.
    void okClick();
    void bbtnF1Click();
    void bbtnF2Click();
    void bbtnF3Click();
    void bbtnF4Click();
    void bbtnF5Click();
    void bbtnF6Click();
    void btnRenewClick();
    void btnKaijyoClick();

    void reject() override;
    void done(int result) override;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    void layoutControls();
    // F2's face, the commands F2 leaves, and the source row's mark, as the
    // copy is armed or not.
    void showArmed();
    void enableCommands(bool on);
    void rowChanged();
    void showHint(QWidget* widget);
    void focusChanged(QWidget* old, QWidget* now);
    void contentEntered();
    void contentLeft();
    void refreshRow(const QString& folder);
    QString listHint() const;

    Selection& sel_;
    std::vector<DataListRow> rows_;
    bool shown_ = false;
    bool closing_ = false;
    int editingKey_ = 0;
    TResizeInfo resizeInfo_;
    TGridSizeInfo gridInfo_;
};

// The selection: shows the company window modally over the data-folder
// list and gives the result. True when a folder was accepted; with
// allowWrite, the settings record's DataPas and ServerDrv then hold the
// choice and the settings table of the workstation is written. userAllowed
// is false when the accepted folder belongs to the system administrator
// and the caller is not one. False without a window when the list cannot
// be opened (told; userAllowed then as the caller set it).
bool funcDBSelect(TSystemDef& settings, bool allowWrite, bool& userAllowed);

}  // namespace wd::dataselect
