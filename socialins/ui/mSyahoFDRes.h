// "社会保険ＦＤ届書作成の結果": how many records each notice received, or
// which checks failed; it saves the failures as a text file and opens the
// written file.
#pragma once

#include "foundation/controls/KeyCheckBox.h"
#include "foundation/forms/mDftForm.h"

#include <QLabel>
#include <QStringList>
#include <QTableWidget>

namespace wd::socialins {

class TmdlSyahoFDRes : public TmdlDefaultForm {
    Q_OBJECT
public:
    explicit TmdlSyahoFDRes(QWidget* parent = nullptr);

    QLabel* imgInfo;
    QLabel* imgWarning;
    QLabel* lblMes1;
    QLabel* lblMes2;
    QLabel* lblMes3;
    QTableWidget* grdResult;
    TKeyCheckBox* chkShowFile;
    TKeyCheckBox* chkSaveErrors;

    // Mode 1 written, 0 no employee, -1 check failures, -2 write error
    // (only the error box; the dialog is not to be shown).
    void ResultShow(int mode, const QString& path, const QStringList& messages);
    // The grid's rows as the error list, written beside the file and renamed;
    // false, after saying so, when it could not be written.
    bool ErrListSave(const QString& fileName);
    QString Path() const { return path_; }
    int Mode() const { return mode_; }

protected:
    void buttonClicked(QPushButton* button) override;

private:
    QString path_;
    QStringList messages_;
    int mode_ = 0;
};

}  // namespace wd::socialins
