// The output settings of a text export ("出力設定"): the destination file
// and the separator. The report reads kedtFileName and kcboxCut after the
// dialog closes with OK.
//
// Checking the destination never creates or empties the file: the export
// writes beside it and renames into place only when it succeeded, and an
// existing file is replaced only after the user agreed.
#pragma once

#include "foundation/controls/KeyComboBox.h"
#include "foundation/controls/KeyEdit.h"
#include "foundation/forms/mDftForm.h"

#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QString>

#include <optional>

namespace wd {

// Checks a destination typed or chosen by the user and tells the user what
// is wrong: an empty name, a name where no file can be written, or an
// existing file the user does not want replaced. A name in the system's
// form ("D:\Out\a.txt") or a relative one becomes the native absolute path
// it stands for, and on a system that keeps the drive root C: protected a
// name on C: moves into the documents folder; fileName receives the name to
// write to. True when the export may go there.
bool funcTextFileNameCheck(QString& fileName);

class TmdlText : public TmdlDefaultForm {
    Q_OBJECT
public:
    explicit TmdlText(QWidget* parent = nullptr);

    QGroupBox* gboxSyuturyoku;
    QLabel* lblLabel3;
    TKeyEdit* kedtFileName;
    QPushButton* btnSansyo;
    QGroupBox* gboxSort;
    TKeyComboBox* kcboxCut;  // タブ, カンマ, セミコロン
    QComboBox* dcboxDriveComboBox1;

    void FormCreate() override;
    void FormShow() override;
    void FormActivate() {}
    void btnSansyoClick();
    void dcboxDriveComboBox1Change() {}
    void btnOkClick();

protected:
    void buttonClicked(QPushButton* button) override;
};

// Where a report's text goes: the file named and the separator chosen.
struct TTextTarget {
    QString fileName;
    QChar separator = u'\t';
};
// The text dialog of a report run, its separator list set to "タブ" first;
// the target when it closes with OK, nothing otherwise.
std::optional<TTextTarget> funcTextTargetAsk();
// The same for a print dialog's result: asked only for "テキスト" (mrAbort);
// false when it was asked and not confirmed.
bool funcTextTargetFor(int result, TTextTarget& target);

// The save dialog of the browse buttons: a name of an existing file, or
// empty when cancelled.
QString funcTextFileBrowse(QWidget* parent);

}  // namespace wd
