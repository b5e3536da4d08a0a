// Replacing a company's data folder with other data in one step: the new
// folder is built beside it and exchanged with it only when it is complete,
// so a failure at any point leaves the data folder exactly as it was.
#pragma once

#include <QString>

namespace wd::admin {

// Told when another program holds the folder.
inline const QString kFolderLockedMessage = QStringLiteral(
    "このデータは他のユーザーによって処理されているか、又は,電源ダウン等の原因により、データがロックされています。,,,"
    "誰もこのデータを処理していない状況下で、エラーが発生した場合には,給与ツールのロック解除を行ってください。");

enum class SwapResult {
    Replaced,
    InUse,   // another program holds the folder
    Failed,  // a copy or the exchange failed; the folder is as it was
};

// What becomes of the data folder's sub-folders (the backup slots, BAK).
enum class SubFolders {
    Keep,   // copied into the new folder as they are
    Empty,  // present in the new folder, emptied (unless source brings them)
};

// Makes the data folder (native path) hold source's files and sub-folders,
// and its own sub-folders as subFolders says. The connections of this
// process to the folder are closed first; the caller reconnects. failure,
// when given, receives why it Failed, naming the file or folder and the
// cause.
SwapResult replaceDataFolder(const QString& dataFolder, const QString& source, SubFolders subFolders,
                             QString* failure = nullptr);

// Copies the files of source into target (an existing folder), not its
// sub-folders; the tables file through the table layer's online backup.
// The copy is closed afterwards; source stays as open as it was. failure,
// when given, receives what stopped it, naming the file and the cause.
bool copyFolderFiles(const QString& source, const QString& target, QString* failure = nullptr);

// True when the folder (native path) holds a company: whole-folder commands
// act on nothing else, whatever the settings name.
bool isCompanyFolder(const QString& folder);
// "このフォルダにはデータが存在しません。" (error) and false when it does not;
// tables that cannot be opened (a refused file of the folder) are told by
// the table layer's message.
bool checkCompanyFolder(const QString& folder);

// True when source's tables file holds the table (a folder without one is
// never given one by asking).
bool folderHasTable(const QString& folder, const QString& table);

}  // namespace wd::admin
