// The server window "サーバーの検索": the company folders of a server drive's
// RADARAR folder, with copy, new company, a new folder and delete, from
// which one folder is chosen for a slot of the company list.
#pragma once

#include "dataselect/CompanyCommands.h"
#include "dataselect/CompanyList.h"
#include "foundation/core/uHistory.h"
#include "foundation/forms/FormSize.h"
#include "foundation/forms/mDftForm.h"

#include <vector>

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace wd {
class Grid;
}

namespace wd::dataselect {

// "ディレクトリの作成": the name of a new server folder.
class TfmHolderAdd : public TmdlDefaultForm {
    Q_OBJECT
public:
    TfmHolderAdd(QChar drive, const QString& proposed, QWidget* parent = nullptr);

    QLabel* lblName;
    QLineEdit* edtName;

    // The folder made by the last OK; empty when none was.
    QString created() const { return created_; }

protected:
    void buttonClicked(QPushButton* button) override;

private:
    QChar drive_;
    QString created_;
};

class TfmServer : public TmdlDefaultForm {
    Q_OBJECT
public:
    TfmServer(const Caller& caller, QChar drive, const QString& currentFolder, bool resizeList, QWidget* parent = nullptr);
    ~TfmServer() override;

    QComboBox* cmbDrive;
    QCheckBox* chkSort;
    Grid* grdList;
    QPushButton* btnF1;
    QPushButton* btnF2;
    QPushButton* btnF3;
    QPushButton* btnF4;
    QPushButton* btnF5;
    QLabel* lblMessage;

    // The result: a folder was chosen (row), on drive.
    bool chosen = false;
    DataListRow row;
    QChar drive() const;

    // Makes the list anew from the chosen drive's folders.
    void procRestoration();
    // A drive was chosen in the box.
    void driveChosen();
    void okClick();
    void bbtnF2Click();
    void bbtnF3Click();
    void bbtnF4Click();
    void bbtnF5Click();
    int rowCount() const { return int(rows_.size()); }
    DataListRow currentRow();
    void procGridDataSet(const QString& folder);

    void reject() override;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    bool choosing_ = false;  // a drive is being told; focus moves meanwhile are not the user's
    // Tells, and empties the list, when the chosen drive's folder cannot
    // be used (serverDriveProblem).
    bool refuseDrive();
    void setListEnabled(bool on);
    // F2's face, the commands F2 leaves, and the source row's mark, as the
    // copy is armed or not.
    void showArmed();
    void layoutControls();
    void closeWith(int result);

    TResizeInfo resizeInfo_;
    CompanyList list_;
    CompanyCommands commands_;
    QString currentFolder_;
    bool resizeList_ = false;
    std::vector<DataListRow> rows_;
    QStringList toldSkipped_;
    bool shown_ = false;
};

// Shows the server window modally. True when a folder was chosen: row then
// holds its list row and drive the drive it lies on.
bool funcServerSelect(const Caller& caller, QChar& drive, QString& currentFolder, DataListRow& row, bool resizeList,
                      QWidget* parent = nullptr);

}  // namespace wd::dataselect
