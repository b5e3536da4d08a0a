#include "dataselect/FolderSafety.h"

#include "dataselect/DataList.h"
#include "foundation/core/uGfunc.h"
#include "platform/core/safefile.h"
#include "platform/db/Database.h"
#include "platform/db/FolderLock.h"

#include <QDir>
#include <QDirIterator>
#include <QFileInfo>

namespace wd::dataselect {

using namespace db;

namespace {

// Files named in the question; the rest are counted.
constexpr int kListedFiles = 10;

}  // namespace

QStringList folderFiles(const QString& folder)
{
    const QString native = nativeFolder(folder);
    QStringList out;
    QDirIterator it(native, QDir::Files | QDir::Hidden | QDir::System, QDirIterator::Subdirectories);
    const QDir base(native);
    while (it.hasNext()) {
        const QString path = it.next();
        const QString name = it.fileName();
        if (isEngineFile(name) && name.compare(QLatin1String(kTablesFileName), Qt::CaseInsensitive) != 0)
            continue;
        out.append(base.relativeFilePath(path));
    }
    out.sort();
    return out;
}

bool confirmEmptying(const QString& folder)
{
    try {
        if (hasCompany(folder))
            return true;
    } catch (const DbError&) {
        // A tables file that cannot be read is listed like any other file.
    }
    const QStringList files = folderFiles(folder);
    if (files.isEmpty())
        return true;
    QString text = QStringLiteral("次のフォルダにはデータ以外のファイルがあります。,<") + funcTrim(folder)
        + QStringLiteral(">,");
    for (int i = 0; i < files.size() && i < kListedFiles; ++i) {
        QString name = files.at(i);
        // A comma would start a new line of the box.
        name.replace(QLatin1Char(','), QChar(0xFF0C));
        text += QStringLiteral(",  ") + name;
    }
    if (files.size() > kListedFiles)
        text += QStringLiteral(",  ほか %1 個のファイル").arg(files.size() - kListedFiles);
    text += QStringLiteral(",,これらのファイルは削除されます。よろしいですか？");
    return funcMsgDlg(text, MsgKind::Confirmation);
}

bool refuseOpenInProgram(const QString& folder)
{
    const FolderLockState st = folderLockState(nativeFolder(folder));
    if (st.status != LockStatus::Held)
        return false;
    int lines = 0;
    for (const LockHolder& h : st.holders)
        if (h.thisProcess)
            ++lines;
    // Each table layer of the process that holds the folder writes a line
    // of its own; one of them may be ours.
    if (lines <= (st.heldByThisProcess ? 1 : 0))
        return false;
    funcMsgDlg(QStringLiteral("このデータはプログラムで使用中のため、変更できません。"), MsgKind::Error);
    return true;
}

bool discardFolder(const QString& folder)
{
    const QString native = nativeFolder(folder);
    const QFileInfo info(native);
    if (!info.exists())
        return QDir().mkpath(native);
    if (!info.isDir())
        return false;
    closeFolder(native);
    // An empty folder takes its place whole; what cannot be deleted of the
    // old content stays in the hidden folder beside.
    try {
        return safefile::replaceFolder(native, [](const QString&) { return true; });
    } catch (const safefile::Error&) {
        return false;
    }
}

}  // namespace wd::dataselect
