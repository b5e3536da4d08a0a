#include "utilities/lockclean/Locallockclean.h"

#include "foundation/core/uGfunc.h"
#include "outside/noticelib/noticelib.h"
#include "platform/core/dynlib.h"
#include "platform/core/paths.h"
#include "platform/core/profile.h"
#include "platform/db/FolderLock.h"
#include "platform/report/fonts.h"
#include "platform/widgets/grid.h"

#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QFrame>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QMessageBox>
#include <QPushButton>
#include <QScreen>
#include <QVBoxLayout>

namespace wd {

namespace lockclean {

namespace {

// The file of a folder whose name equals name without regard to case, as
// the data folders were made where case did not count; empty when none.
QString fileNamed(const QString& nativeFolder, const QString& name)
{
    const QFileInfo exact(nativeFolder + QLatin1Char('/') + name);
    if (exact.isFile())
        return exact.filePath();
    const QStringList files = QDir(nativeFolder).entryList(QDir::Files | QDir::Hidden | QDir::System);
    for (const QString& f : files)
        if (f.compare(name, Qt::CaseInsensitive) == 0)
            return nativeFolder + QLatin1Char('/') + f;
    return QString();
}

// Real folders only: a link may lead out of the server root, to folders
// whose locks are not ours to judge.
QStringList subFolders(const QString& nativeFolder)
{
    return QDir(nativeFolder)
        .entryList(QDir::Dirs | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System | QDir::NoSymLinks,
                   QDir::Name | QDir::IgnoreCase);
}

// The folder, and its first-level folder when it lies one level deeper,
// are real folders, not links.
bool realFolderBelowRoot(const QString& nativeFolder)
{
    const QFileInfo folder(QDir::cleanPath(nativeFolder));
    if (folder.isSymLink() || !folder.isDir())
        return false;
    const QFileInfo parent(folder.path());
    return parent.fileName().compare(QLatin1String("RADARAR"), Qt::CaseInsensitive) == 0 || !parent.isSymLink();
}

}  // namespace

QString serverRoot(QChar drive)
{
    return QString(drive.toUpper()) + QStringLiteral(":\\RADARAR");
}

QStringList driveLetters()
{
    QStringList letters;
    const QString current = paths::driveRoot();
    for (char c = 'A'; c <= 'Z'; ++c)
        if (c == 'C' || paths::driveDirectory(QLatin1Char(c)) != current)
            letters << QString(QLatin1Char(c));
    return letters;
}

QString ReadKaisyaMei(const QString& folder)
{
    const QString dir = paths::resolve(folder);
    const QString path = fileNamed(dir, QStringLiteral("DataInfo.ini"));
    if (path.isEmpty())
        return QString();
    return profile::readString(path, QStringLiteral("DATAINFO"), QStringLiteral("KAISYAMEI"));
}

bool hasLockFile(const QString& folder)
{
    const QString dir = paths::resolve(folder);
    return !fileNamed(dir, QLatin1String(kParadoxLock)).isEmpty()
           || !fileNamed(dir, QLatin1String(kUsersLock)).isEmpty();
}

QList<LockedFolder> findLockedFolders(const QString& root)
{
    QList<LockedFolder> out;
    const QString nativeRoot = paths::resolve(root);
    auto visit = [&](const QString& systemPath, const QString& nativePath) {
        if (hasLockFile(nativePath))
            out.append({systemPath, ReadKaisyaMei(nativePath)});
    };
    for (const QString& x : subFolders(nativeRoot)) {
        // Only names without an extension are data folders; "temp" is the
        // server's work folder.
        if (x.contains(QLatin1Char('.')) || x.compare(QLatin1String("temp"), Qt::CaseInsensitive) == 0)
            continue;
        const QString first = nativeRoot + QLatin1Char('/') + x;
        const QString firstSystem = root + QLatin1Char('\\') + x;
        visit(firstSystem, first);
        for (const QString& y : subFolders(first))
            visit(firstSystem + QLatin1Char('\\') + y, first + QLatin1Char('/') + y);
    }
    return out;
}

bool removeLockFiles(const QString& folder)
{
    const QString dir = paths::resolve(folder);
    if (!realFolderBelowRoot(dir))
        return !hasLockFile(dir);
    // A folder some process still uses keeps everything: its users list
    // and its lock are both still meant.
    if (db::folderLockState(dir).status == db::LockStatus::Held)
        return !hasLockFile(dir);
    const QString users = fileNamed(dir, QLatin1String(kUsersLock));
    if (!users.isEmpty())
        QFile::remove(users);
    // Gives way when a process has taken the lock since it was looked at.
    db::removeStaleLock(dir);
    return !hasLockFile(dir);
}

}  // namespace lockclean

namespace {

// The window's boxes are shown line by line as they are written: a folder
// name may hold a comma, which the system's message routine would take as
// a line break.
bool showBox(const QString& text, int kind)
{
    static const DynLib notice(QStringLiteral("noticelib"));
    static const auto show = notice.function<funcDllMsgDlg_fn>("funcDllMsgDlg");
    if (show)
        return show(text.toUtf8().constData(), kind) != 0;
    const bool confirm = kind == MsgKind::Confirmation;
    const auto buttons = confirm ? QMessageBox::Ok | QMessageBox::Cancel : QMessageBox::Ok;
    QMessageBox box(confirm ? QMessageBox::Question : QMessageBox::Information,
                    confirm ? QStringLiteral("確認") : QStringLiteral("情報"), text, buttons);
    box.setDefaultButton(confirm ? QMessageBox::Cancel : QMessageBox::Ok);
    return box.exec() == QMessageBox::Ok;
}

}  // namespace

TfmLCKFDEL::TfmLCKFDEL(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("fmLCKFDEL"));
    setWindowTitle(QStringLiteral("ロック解除 (PARADOX.LCK/PDOXUSRS.LCK の削除)"));
    QFont face(report::mapFontFamily(QStringLiteral("ＭＳ Ｐゴシック")));
    face.setPointSize(9);
    setFont(face);

    auto* top = new QFrame(this);
    top->setFrameShape(QFrame::StyledPanel);
    DriveBox = new QComboBox(top);
    DriveBox->setObjectName(QStringLiteral("DriveBox"));
    for (const QString& letter : lockclean::driveLetters()) {
        const QString dir = paths::driveDirectory(letter.at(0));
        DriveBox->addItem(letter + QStringLiteral(":  [") + dir + QLatin1Char(']'), letter);
    }
    DriveBox->setCurrentIndex(qMax(0, DriveBox->findData(QStringLiteral("C"))));
    auto* topLayout = new QHBoxLayout(top);
    topLayout->addWidget(DriveBox, 1);

    PGrid = new Grid(this);
    PGrid->setObjectName(QStringLiteral("PGrid"));
    PGrid->setCols(2);
    PGrid->setFixedTops(1);
    PGrid->setDefWidth(90);
    PGrid->setDefHeight(22);
    PGrid->setWidthSizing(false);
    PGrid->setViewMode(true);
    PGrid->setAllowSelRow(false);
    PGrid->setFocusBorderColor(QColor(0, 0, 128));
    PGrid->setColWidth(0, 220);
    PGrid->setColWidth(1, 260);
    for (int c = 0; c < 2; ++c)
        PGrid->setColAlignment(c, Qt::AlignLeft | Qt::AlignVCenter);
    PGrid->setCellText(-1, 0, QStringLiteral("  フォルダ名（ディレクトリ）"));
    PGrid->setCellText(-1, 1, QStringLiteral("  データ名"));

    auto* bottom = new QFrame(this);
    bottom->setFrameShape(QFrame::StyledPanel);
    DeleteBtn = new QPushButton(QStringLiteral("ロック解除"), bottom);
    DeleteBtn->setObjectName(QStringLiteral("DeleteBtn"));
    DeleteBtn->setDefault(true);
    DeleteBtn->setEnabled(false);
    CloseBtn = new QPushButton(QStringLiteral("閉じる"), bottom);
    CloseBtn->setObjectName(QStringLiteral("CloseBtn"));
    auto* bottomLayout = new QHBoxLayout(bottom);
    bottomLayout->addStretch();
    bottomLayout->addWidget(DeleteBtn);
    bottomLayout->addWidget(CloseBtn);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(top);
    layout->addWidget(PGrid, 1);
    layout->addWidget(bottom);
    setTabOrder(DriveBox, PGrid);
    setTabOrder(PGrid, DeleteBtn);
    setTabOrder(DeleteBtn, CloseBtn);

    connect(DriveBox, &QComboBox::activated, this, [this](int) { DriveBoxChange(); });
    connect(PGrid, &Grid::Enter, this, &TfmLCKFDEL::PGridEnter);
    connect(DeleteBtn, &QPushButton::clicked, this, &TfmLCKFDEL::DeleteBtnClick);
    connect(CloseBtn, &QPushButton::clicked, this, &TfmLCKFDEL::CloseBtnClick);

    resize(540, 380);
    if (const QScreen* screen = QGuiApplication::primaryScreen())
        move(screen->availableGeometry().center() - rect().center());
}

QChar TfmLCKFDEL::drive() const
{
    const QString letter = DriveBox->currentData().toString();
    return letter.isEmpty() ? QLatin1Char('C') : letter.at(0).toUpper();
}

void TfmLCKFDEL::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    FormShow();
}

void TfmLCKFDEL::FormShow()
{
    DriveBox->setFocus();
}

void TfmLCKFDEL::DriveBoxChange()
{
    if (PGrid->Items() > 0)
        PGrid->RemoveItems(0, PGrid->Items());
    PGrid->setFocus();
}

void TfmLCKFDEL::PGridEnter()
{
    // The trailing empty row keeps the list from being built again each time
    // the grid is entered; a change of drive clears it.
    if (PGrid->Items() > 0)
        return;
    const QString root = lockclean::serverRoot(drive());
    if (QFileInfo(paths::resolve(root)).isDir()) {
        PGrid->setEnabled(true);
        SearchLockFiles(root);
    } else {
        showBox(QLatin1Char('[') + root + QStringLiteral("]がみつかりません。"), MsgKind::Information);
    }
    CloseBtn->setFocus();
    PGrid->AddItem();
}

void TfmLCKFDEL::SearchLockFiles(const QString& root)
{
    PGrid->RemoveItems(0, PGrid->Items());
    for (const lockclean::LockedFolder& f : lockclean::findLockedFolders(root)) {
        const int row = PGrid->AddItem();
        PGrid->setCellText(row, 0, f.folder);
        PGrid->setCellText(row, 1, f.dataName);
    }
    if (PGrid->Items() > 0) {
        DeleteBtn->setEnabled(true);
    } else {
        PGrid->setCellText(PGrid->AddItem(), 0, QStringLiteral("該当データは見つかりません"));
        DeleteBtn->setEnabled(false);
    }
}

void TfmLCKFDEL::DeleteBtnClick()
{
    PGrid->setFocus();
    const int row = PGrid->Row();
    if (row < 0 || row >= PGrid->Items())
        return;
    const QString folder = PGrid->CellText(row, 0).trimmed();
    if (folder.isEmpty())
        return;
    const QString question = QLatin1Char('<') + folder + QStringLiteral("> が選択されました。\n\n")
                             + QStringLiteral(" ネットワーク上のユーザーが使用   \n\n")
                             + QStringLiteral(" していないか確認して下さい。 \n\n")
                             + QStringLiteral("使用していなければ［OK］を押して下さい。\n");
    if (!showBox(question, MsgKind::Confirmation))
        return;
    // A row whose lock is still held stays, without a word: the operator was
    // asked to make sure nobody uses the folder.
    if (!lockclean::removeLockFiles(folder))
        return;
    PGrid->RemoveItem(row);
    if (PGrid->Items() == 0)
        PGrid->AddItem();
    PGrid->setFocus();
}

void TfmLCKFDEL::CloseBtnClick()
{
    close();
}

}  // namespace wd
