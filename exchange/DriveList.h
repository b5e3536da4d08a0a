// The drives the exchange dialogs offer, from the drive-letter map of the
// platform's paths: C: is the current drive, every other letter with a
// folder of its own is offered too; A: is the floppy. And the checks a
// drive passes before the communication library is given a folder on it.
#pragma once

#include <QChar>
#include <QString>
#include <QStringList>

#include <functional>
#include <vector>

namespace wd::exchange {

struct Drive {
    QChar letter;  // upper case
    QString root;  // the native folder standing for "<letter>:\"
};

std::vector<Drive> availableDrives();
QString driveRoot(QChar letter);  // "" for a letter not offered

enum class DriveState { Ok, UnknownType, NoRoot, RamDisk, NoFreeSpace };
struct DriveCheck {
    DriveState state = DriveState::Ok;
    int error = 0;  // errno of the free-space query
};

// A RAM disk is a tmpfs or ramfs mount; a missing folder has no root.
DriveCheck checkDrive(const QString& root);
// The message of a failed check; "" for Ok.
QString driveCheckMessage(const DriveCheck& check);

// For tests: answers checkDrive in place of the file system; an empty
// function gives it back.
void setDriveProbe(std::function<DriveCheck(const QString& root)> probe);

// The entries of a folder the import dialog lists: every file or folder
// whose first five bytes, blank-padded, are exactly "mtdat".
QStringList packageEntries(const QString& folder);

}  // namespace wd::exchange
