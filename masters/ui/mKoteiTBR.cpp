/*
 * Builds one dialog for two directions and checks the input on OK; the file itself is neither read
 * nor written here. Mode 1 saves, and any other value takes the restoring branch. The controls of
 * both directions are created in either mode and the unneeded ones hidden, so the getters work in
 * both. The caller reads them after the dialog has closed.
 */
#include "masters/ui/mKoteiTBR.h"

#include "foundation/controls/KeyEdit.h"
#include "foundation/core/uGfunc.h"

#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QGroupBox>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QStandardPaths>

namespace wd::masters {

namespace {

const QString kFilter = QStringLiteral("固定単価ファイル (*.DB *.db);;すべてのファイル (*)");

}  // namespace

TmdlKoteiTBR::TmdlKoteiTBR(int mode, const QStringList& groups, QWidget* parent) : TmdlDefaultForm(parent), mode_(mode)
{
    const bool save = mode == 1;
    setObjectName(QStringLiteral("mdlKoteiTBR"));
    setWindowTitle(save ? QStringLiteral("保存") : QStringLiteral("復元"));
    resize(460, save ? 420 : 260);
    lblGuide = new QLabel(save ? QStringLiteral("保存先のファイルを選択して下さい。") : QStringLiteral("復元元のファイルを選択して下さい。"),
                          this);
    lblGuide->setGeometry(12, 8, 436, 22);
    kedtFile = new TKeyEdit(this);
    kedtFile->setObjectName(QStringLiteral("kedtFile"));
    kedtFile->setGeometry(12, 34, 340, 22);
    kedtFile->setAttribute(Qt::WA_InputMethodEnabled, false);
    btnFile = new QPushButton(QStringLiteral("参照..."), this);
    btnFile->setObjectName(QStringLiteral("btnFile"));
    btnFile->setGeometry(358, 33, 90, 24);
    connect(btnFile, &QPushButton::clicked, this, [this] { btnFileClick(); });

    lstGroup = new QListWidget(this);
    lstGroup->setObjectName(QStringLiteral("lstGroup"));
    lstGroup->setGeometry(12, 66, 436, 260);
    lstGroup->setSelectionMode(QAbstractItemView::ExtendedSelection);
    // Three columns of names.
    lstGroup->setFlow(QListView::TopToBottom);
    // Names run down one column before the next begins; three cells of 140 take 420 of the 436
    // pixels.
    lstGroup->setWrapping(true);
    lstGroup->setGridSize(QSize(140, 20));
    lstGroup->addItems(groups);
    lblMulti = new QLabel(QStringLiteral("※　複数選択：[CTRL]+クリック"), this);
    lblMulti->setGeometry(12, 330, 436, 22);
    lstGroup->setVisible(save);
    lblMulti->setVisible(save);

    auto* box = new QGroupBox(QStringLiteral("同名グループの復元有無"), this);
    box->setObjectName(QStringLiteral("gboxOverwrite"));
    // The box starts at the same place as the group list, so just one of the two may be visible.
    box->setGeometry(12, 66, 436, 80);
    rbtnSkip = new QRadioButton(QStringLiteral("復元しない"), box);
    rbtnSkip->setObjectName(QStringLiteral("rbtnSkip"));
    rbtnSkip->setGeometry(12, 22, 200, 22);
    // Skipping is preset, so overwriting a group takes a deliberate choice.
    rbtnSkip->setChecked(true);
    rbtnOverwrite = new QRadioButton(QStringLiteral("復元する（上書き）"), box);
    rbtnOverwrite->setObjectName(QStringLiteral("rbtnOverwrite"));
    rbtnOverwrite->setGeometry(12, 48, 200, 22);
    box->setVisible(!save);

    // Qt returns an empty string when it can't determine the documents folder; the home folder
    // then takes its place. The proposed file need not exist.
    const QString documents = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    kedtFile->setText(QDir(documents.isEmpty() ? QDir::homePath() : documents).filePath(QStringLiteral("tKoteiT.DB")));
}

void TmdlKoteiTBR::btnFileClick()
{
    const QString chosen = mode_ == 1 ? QFileDialog::getSaveFileName(this, windowTitle(), kedtFile->text(), kFilter)
                                      : QFileDialog::getOpenFileName(this, windowTitle(), kedtFile->text(), kFilter);
    // Cancelling the file dialog returns an empty string, and the path already typed is kept.
    if (!chosen.isEmpty())
        kedtFile->setText(chosen);
}

QString TmdlKoteiTBR::FilePath() const
{
    return funcTrim(kedtFile->text());
}

// The names come in list order, not in the order they were clicked.
QStringList TmdlKoteiTBR::ChosenGroups() const
{
    QStringList out;
    for (int i = 0; i < lstGroup->count(); ++i)
        if (lstGroup->item(i)->isSelected())
            out << lstGroup->item(i)->text();
    return out;
}

bool TmdlKoteiTBR::Overwrite() const
{
    return rbtnOverwrite->isChecked();
}

void TmdlKoteiTBR::buttonClicked(QPushButton* button)
{
    if (button != btnOk)
        return;
    const QFileInfo file(FilePath());
    // The groups are checked first, and the return keeps a second message from following when the
    // path is wrong too.
    if (mode_ == 1) {
        if (ChosenGroups().isEmpty()) {
            funcMsgDlg(QStringLiteral("単価グループを１つ以上選択して下さい。"), MsgKind::Information);
            KeepOpen();
            return;
        }
        // The parent folder must exist but the file need not: for /a/b.DB only /a is required. A
        // path that is itself a folder is refused.
        if (FilePath().isEmpty() || file.isDir() || !file.absoluteDir().exists()) {
            funcMsgDlg(QStringLiteral("保存先のフォルダがありません。"), MsgKind::Error);
            KeepOpen();
        }
        return;
    }
    // isFile is false for a missing file, a folder and an empty path alike, so one test covers the
    // three.
    if (!file.isFile()) {
        funcMsgDlg(QStringLiteral("固定単価ファイルがありません。"), MsgKind::Error);
        KeepOpen();
    }
}

}  // namespace wd::masters
