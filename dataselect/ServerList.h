// Company folders on a server drive: one folder per company in the folder
// RADARAR at the root of the drive ("X:\RADARAR\DAT0001"). The list
// mRADARAR.DB mirrors the chosen drive and is made anew at every visit.
#pragma once

#include <QChar>
#include <QString>
#include <QStringList>

namespace wd::dataselect {

inline const QString kServerFolderName = QStringLiteral("RADARAR");

// "X:\RADARAR"
QString serverRoot(QChar drive);
bool serverRootExists(QChar drive);
// Why the folder a drive letter stands for cannot hold company folders
// (paths::driveProblem), in a message naming it; "" when it can.
QString serverDriveProblem(QChar drive);

// Drive letters a server folder may be chosen on: the current drive (C)
// and every letter mapped to a directory of its own.
QString serverDrives();

// True when a folder path fits the lists' folder fields (32 CP932 bytes)
// as it is; a longer one would be cut to another folder's name, and one
// whose characters CP932 gives back as others ("¥" as "\") would name
// another folder.
bool fitsFolderField(const QString& folder);

// Makes mRADARAR.DB anew from the drive's RADARAR folder: a company row for
// each folder with a company, a free row for each other folder. Folders
// another program holds, or whose lock was left behind, are not listed;
// neither are folders whose path does not fit the list (they go into
// skipped). Without a RADARAR folder the list is emptied. Raises
// db::DbError.
void scanServer(QChar drive, QStringList* skipped = nullptr);

// "DAT0003" when the largest number of the list's "X:\RADARAR\DAT" folders
// is 2; "DAT0001" when there is none.
QString proposedServerFolderName(QChar drive);

// Why a typed folder name cannot be made, or an empty text when it can:
// the name may hold no separator, no "..", no control character, none of
// < > : " | ? * and no character CP932 would give back as another, and the
// folder must lie directly in the drive's RADARAR folder.
QString serverFolderNameProblem(QChar drive, const QString& name);

// Makes the folder "X:\RADARAR\<name>" and adds it to mRADARAR.DB as a free
// row. Shows the reason and gives false when it cannot; an empty name does
// nothing and gives false.
bool createServerFolder(QChar drive, const QString& name);

}  // namespace wd::dataselect
