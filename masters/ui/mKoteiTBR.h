// The dialog of saving price groups to a file ("保存", mode 1) and of
// restoring them from one ("復元", mode 2). The file is chosen with the
// standard file dialog; saving also chooses the groups, restoring whether
// groups of a name already used are overwritten.
#pragma once

#include "foundation/forms/mDftForm.h"

#include <QStringList>

class QLabel;
class QListWidget;
class QRadioButton;

namespace wd {
class TKeyEdit;
}

namespace wd::masters {

class TmdlKoteiTBR : public TmdlDefaultForm {
    Q_OBJECT
public:
    TmdlKoteiTBR(int mode, const QStringList& groups, QWidget* parent = nullptr);

    QLabel* lblGuide;
    QListWidget* lstGroup;
    QLabel* lblMulti;
    TKeyEdit* kedtFile;
    QPushButton* btnFile;
    QRadioButton* rbtnSkip;       // 復元しない
    QRadioButton* rbtnOverwrite;  // 復元する（上書き）

    // The standard file dialog into the file edit.
    void btnFileClick();
    QString FilePath() const;
    QStringList ChosenGroups() const;
    bool Overwrite() const;

protected:
    void buttonClicked(QPushButton* button) override;

private:
    int mode_;
};

}  // namespace wd::masters
