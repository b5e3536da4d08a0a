/*
 * Lets the operator choose a drive and a folder and passes the folder to A_Linkmail of the
 * linkmail library. A change of drive runs through selectDrive to highlight, which ends in
 * folderChanged, so a derived dialog can follow the highlighted folder. OK applies the floppy
 * rule, loads the library and checks the drive, in that order, before the call; the library's
 * answer is kept in reply_. The process's current directory is shared state that the help, the OK
 * and the Cancel paths each set.
 */
#include "exchange/ui/ExchangeFolderDialog.h"

#include "foundation/core/SysRecords.h"
#include "foundation/core/uFunction.h"
#include "foundation/core/uGfunc.h"
#include "foundation/core/uGlobal.h"
#include "foundation/forms/WaitCursor.h"
#include "platform/core/dynlib.h"
#include "shell/LibraryCalls.h"

#include <QDir>
#include <QFile>
#include <QHeaderView>
#include <QKeyEvent>
#include <QVBoxLayout>

namespace wd::exchange {

ExchangeFolderDialog::ExchangeFolderDialog(int kind, const QString& startFolder, QWidget* parent)
    : TmdlDefaultForm(parent), kind_(kind), start_(startFolder)
{
    resize(450, 437 + kFunctionHeight);
    gbox = new QGroupBox(this);
    gbox->setGeometry(8, 8, 434, 420);
    DriveComboBox1 = new QComboBox(gbox);
    DriveComboBox1->setObjectName(QStringLiteral("DriveComboBox1"));
    DriveComboBox1->setGeometry(12, 24, 200, 24);
    for (const Drive& d : availableDrives())
        DriveComboBox1->addItem(QString(d.letter.toLower()) + QLatin1Char(':'), QString(d.letter));
    DirectoryListBox1 = new QTreeView(gbox);
    DirectoryListBox1->setObjectName(QStringLiteral("DirectoryListBox1"));
    DirectoryListBox1->setGeometry(12, 56, 377, 293);
    model_ = new QFileSystemModel(this);
    model_->setFilter(QDir::Dirs | QDir::NoDotAndDotDot);
    DirectoryListBox1->setModel(model_);
    // Column 0 is the name; size, type and date are hidden.
    for (int c = 1; c < model_->columnCount(); ++c)
        DirectoryListBox1->hideColumn(c);
    DirectoryListBox1->header()->hide();
    for (QWidget* w : {static_cast<QWidget*>(DriveComboBox1), static_cast<QWidget*>(DirectoryListBox1)})
        w->setAttribute(Qt::WA_InputMethodEnabled, false);
    // activated comes only from the operator's choice, so selectDrive can set the index without
    // calling itself again.
    connect(DriveComboBox1, &QComboBox::activated, this, [this] { DriveComboBox1Click(); });
    // Connected after setModel, which gives the view a new selection model.
    connect(DirectoryListBox1->selectionModel(), &QItemSelectionModel::currentChanged, this,
            [this] { folderChanged(highlightedFolder()); });
    // The floppy when there is one, else the current drive.
    selectDrive(driveRoot(QLatin1Char('A')).isEmpty() ? QLatin1Char('C') : QLatin1Char('A'));
}

QChar ExchangeFolderDialog::currentDrive() const
{
    const QString l = DriveComboBox1->currentData().toString();
    return l.isEmpty() ? QLatin1Char('C') : l.at(0);
}

// A letter that is not listed leaves the list as it was, and the tree then shows the drive still
// selected there, since the root is taken from currentDrive and not from letter.
void ExchangeFolderDialog::selectDrive(QChar letter)
{
    const int i = DriveComboBox1->findData(QString(letter.toUpper()));
    if (i >= 0)
        DriveComboBox1->setCurrentIndex(i);
    const QString root = driveRoot(currentDrive());
    DirectoryListBox1->setRootIndex(model_->setRootPath(root));
    // Drops the former drive's entry, which highlightedFolder would otherwise still return.
    highlight(root);
}

void ExchangeFolderDialog::highlight(const QString& folder)
{
    const QString root = driveRoot(currentDrive());
    // The root itself is the first entry; folders below are entries of the tree.
    const QModelIndex ix = folder == root ? QModelIndex() : model_->index(folder);
    // A folder the model does not find is treated like the root: no current entry.
    if (ix.isValid())
        DirectoryListBox1->setCurrentIndex(ix);
    else
        DirectoryListBox1->selectionModel()->clearCurrentIndex();
    // Called directly because the selection model sends no signal when the current entry stays the
    // same.
    folderChanged(highlightedFolder());
}

QString ExchangeFolderDialog::highlightedFolder() const
{
    const QModelIndex ix = DirectoryListBox1->currentIndex();
    return ix.isValid() ? model_->filePath(ix) : driveRoot(currentDrive());
}

void ExchangeFolderDialog::DriveComboBox1Click() { selectDrive(currentDrive()); }

void ExchangeFolderDialog::buttonClicked(QPushButton* button)
{
    if (button == btnOk) {
        if (!btnOkClick())
            KeepOpen();
    } else if (button == btnEsc) {
        QDir::setCurrent(start_);
    }
}

void ExchangeFolderDialog::keyReleaseEvent(QKeyEvent* e)
{
    if (e->key() == Qt::Key_F1 && e->modifiers() == Qt::NoModifier)
        btnF1Click();
    TmdlDefaultForm::keyReleaseEvent(e);
}

void ExchangeFolderDialog::btnF1Click()
{
    const QString here = QDir::currentPath();
    QDir::setCurrent(start_);
    procHelpTopic(helpTopic());
    QDir::setCurrent(here);
}

// False comes only from the floppy rule. A library that does not load or a drive that fails its
// check shows its message and returns true, with reply_ unchanged.
bool ExchangeFolderDialog::btnOkClick()
{
    QString folder = highlightedFolder();
    const QString root = driveRoot(currentDrive());
    if (currentDrive() == QLatin1Char('A') && QDir(folder) != QDir(root)) {
        funcMsgDlg(QStringLiteral("フロッピーの場合はフォルダは選択できません。"), MsgKind::Warning);
        // Back on the root, the next OK passes the floppy rule.
        highlight(root);
        return false;
    }
    folder = folderForLibrary(folder);
    DynLib lib(QStringLiteral("linkmail"));
    const auto linkmail = lib.function<ALinkmailFn>("A_Linkmail");
    if (!linkmail) {
        funcMsgDlg(QStringLiteral("DLL がロードできません。"), MsgKind::Error);
        return true;
    }
    // The drive examined is the drive list's, wherever the folder lies.
    const QString why = driveCheckMessage(checkDrive(root));
    if (!why.isEmpty()) {
        funcMsgDlg(why, MsgKind::Error);
        return true;
    }
    // Zeroed, so a buffer the library leaves alone reads as empty text.
    char replyBuf[kLinkmailTextSize] = {};
    char out[kLinkmailTextSize] = {};
    char branch[64] = {};
    {
        WaitCursor wait;
        QDir::setCurrent(start_);
        // The encoded folder name is a temporary that lives until the call returns.
        linkmail(&KaisyaDef, kind_, replyBuf, out, branch, QFile::encodeName(folder).constData());
    }
    reply_ = recordText(replyBuf, kLinkmailTextSize);
    procLinkmailOutput(out);
    return true;
}

}  // namespace wd::exchange
