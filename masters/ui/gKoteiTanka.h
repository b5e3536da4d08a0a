// "固定単価設定": the fixed unit-price groups. The group list on the left;
// on the right the name of the group shown and its lines in a grid, which
// is the working copy: lines typed, added and removed reach the tables
// when the focus leaves the right side, before a new group and on closing.
// "保存(&B)" and "復元(&R)" copy chosen groups to a file and back.
#pragma once

#include "masters/FixedPrices.h"
#include "masters/ui/OrgWindows.h"

#include <QStringList>

class QLabel;
class QListWidget;
class QPushButton;

namespace wd {
class Grid;
class TKeyEdit;
}  // namespace wd

namespace wd::masters {

class TfmKoteiTanka : public TfmOrgMaster {
    Q_OBJECT
public:
    explicit TfmKoteiTanka(QWidget* parent = nullptr);

    // Grid columns: the name, the hidden count of columns in use, the ten
    // prices, the hidden row key.
    static constexpr int kColName = 0;
    static constexpr int kColUse = 1;
    static constexpr int kColPrice1 = 2;
    static constexpr int kColKey = 12;

    QPushButton* bbtnAdd;      // 追加(&A)
    QPushButton* bbtnDel;      // 削除(&D)
    QPushButton* bbtnBackup;   // 保存(&B)
    QPushButton* bbtnRestore;  // 復元(&R)
    QWidget* pnlLeft;
    QListWidget* lstGroup;
    QWidget* pnlRight;
    TKeyEdit* kedtGroupNM;
    QPushButton* bbtnLineAdd;  // 行追加(&I)
    QPushButton* bbtnLineDel;  // 行削除(&U)
    Grid* pgridTanka;

    bool ClosePermission = true;

    void FormCreate() override;
    void FormClose(TCloseAction& Action) override;
    void btnF3Click() override;
    void RestoreData() override;

    void bbtnAddClick();
    void bbtnDelClick();
    void bbtnBackupClick();
    void bbtnRestoreClick();
    void bbtnLineAddClick(bool focus = true);
    void bbtnLineDelClick();
    bool DbUpdate();
    // Fills the grid with a group's lines.
    void procInsertGroup(const QString& group);
    QString SelectedGroup() const { return selected_; }
    bool isNewGroup() const { return newGroup_; }
    QList<TKoteiLine> Lines() const;

protected:
    void enterPanel() override;
    void leavePanel(QWidget* now) override;

private:
    void reload(const QString& group);
    void setButtons();

    QString selected_;
    bool newGroup_ = false;
    bool dirty_ = false;
};

QWidget* procKoteiTankaShow(int mode, QWidget* parent = nullptr);

}  // namespace wd::masters
