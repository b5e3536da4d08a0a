// lockclean: removes the lock files that a crashed or switched-off
// workstation left in the data folders of a server drive. It lists every
// data folder under "<drive>:\RADARAR" that holds a lock file and, after the
// operator confirms, removes the locks of the chosen folder. A lock that a
// running process still holds is never removed: its row stays.
#pragma once

#include <QList>
#include <QString>
#include <QWidget>

class QComboBox;
class QPushButton;

namespace wd {

class Grid;

namespace lockclean {

// The lock file of the table layer, and the engine's user-list file that
// older data folders may still carry. Either one makes a folder listed.
inline constexpr char kParadoxLock[] = "PARADOX.LCK";
inline constexpr char kUsersLock[] = "PDOXUSRS.LCK";

struct LockedFolder {
    QString folder;    // system form: "Z:\RADARAR\DAT001"
    QString dataName;  // KAISYAMEI of its DataInfo.ini, or empty
};

// "Z:\RADARAR" for drive Z.
QString serverRoot(QChar drive);

// The drive letters offered: C (the current drive) and every letter mapped
// to a directory of its own.
QStringList driveLetters();

// KAISYAMEI of section [DATAINFO] of the folder's DataInfo.ini (CP932);
// empty when the file, the section or the key is missing.
QString ReadKaisyaMei(const QString& folder);

// The folders under root (system form) that hold a lock file: each
// first-level folder whose name has no dot, except "temp", then the
// folders inside it; a folder's own row comes before those of its
// sub-folders, each level in name order.
QList<LockedFolder> findLockedFolders(const QString& root);

// True when the folder holds either lock file.
bool hasLockFile(const QString& folder);

// Removes the folder's lock files unless a live process holds its lock;
// true when neither file is left afterwards.
bool removeLockFiles(const QString& folder);

}  // namespace lockclean

class TfmLCKFDEL : public QWidget {
    Q_OBJECT
public:
    explicit TfmLCKFDEL(QWidget* parent = nullptr);

    QComboBox* DriveBox;
    Grid* PGrid;
    QPushButton* DeleteBtn;
    QPushButton* CloseBtn;

    // The letter chosen in DriveBox.
    QChar drive() const;

    void FormShow();
    // The drive was changed by the operator: the list is cleared and built
    // again when the grid is entered.
    void DriveBoxChange();
    void PGridEnter();
    void SearchLockFiles(const QString& root);
    void DeleteBtnClick();
    void CloseBtnClick();

protected:
    void showEvent(QShowEvent* event) override;
};

}  // namespace wd
