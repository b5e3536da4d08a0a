// "自動保存データ復元": the list of the automatic backups of the data
// folder, and the restore of the chosen one over the data.
#pragma once

#include "foundation/forms/mDftForm.h"
#include "shell/core/AutoBackup.h"

#include <vector>

class QLabel;

namespace wd {

class Grid;

class TmdlAutoBackup : public TmdlDefaultForm {
    Q_OBJECT
public:
    // The result: mrCancel, mrOk (nothing chosen), or 3-5 for Backup01-03.
    explicit TmdlAutoBackup(const QString& dataFolder, QWidget* parent = nullptr);

    QLabel* Label1;
    Grid* pgridBakupList;
    QPushButton* btnF1;

    const std::vector<admin::BackupState>& States() const { return states_; }

protected:
    void buttonClicked(QPushButton* button) override;
    void keyReleaseEvent(QKeyEvent* e) override;

private:
    std::vector<admin::BackupState> states_;
};

// The command: the dialog, then the restore of the chosen slot over the
// data folder (SysDef.DataPas); the company database is pointed at the
// restored folder again.
void procAutoBackupShow();

}  // namespace wd
