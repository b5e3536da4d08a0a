#include "dataselect/FolderSafety.h"

#include "dataselect/DataCheck.h"
#include "dataselect/DataList.h"
#include "foundation/core/uGfunc.h"
#include "platform/core/safefile.h"
#include "platform/db/Database.h"
#include "platform/db/FolderLock.h"

#include <QDir>
#include <QDirIterator>
#include <QFileInfo>

#include <memory>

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

bool refuseInUse(const QString& folder, const QString& opCode)
{
    const QString native = nativeFolder(folder);
    if (!QFileInfo(native).isDir())
        return false;
    std::vector<InUseRow> foreign;
    try {
        for (const InUseRow& r : readInUseRows(folder))
            if (!isOwnRow(r, opCode))
                foreign.push_back(r);
        // Our own reading must not count as a holder.
        closeFolder(native);
    } catch (const DbError& e) {
        procDBEngineError(e, kCaption, QStringLiteral("funcDataLockCheck"));
        return true;
    }
    const FolderLockState st = folderLockState(native);
    if (st.status == LockStatus::Held) {
        bool another = st.holders.isEmpty() && !st.heldByThisProcess;
        int ours = 0;
        for (const LockHolder& h : st.holders) {
            if (h.thisProcess)
                ++ours;
            else
                another = true;
        }
        if (another) {
            funcMsgDlg(foreign.empty() ? lockedMessage() : inUseMessage(foreign.front()), MsgKind::Error);
            return true;
        }
        // Each table layer of this program that holds the folder writes a
        // line of its own; one of them may be ours.
        if (ours > (st.heldByThisProcess ? 1 : 0)) {
            funcMsgDlg(QStringLiteral("このデータはプログラムで使用中のため、変更できません。"), MsgKind::Error);
            return true;
        }
    }
    if (!foreign.empty()) {
        funcMsgDlg(inUseMessage(foreign.front()), MsgKind::Error);
        return true;
    }
    return false;
}

bool discardFolder(const QString& folder)
{
    const QString native = nativeFolder(folder);
    // A link in the folder's place goes as a link: what it leads to is
    // nothing of the company's to empty.
    try {
        safefile::guardPath(QFileInfo(native).absolutePath(), native, safefile::AtLink::Remove);
    } catch (const safefile::Error&) {
        return false;
    }
    const QFileInfo info(native);
    if (!info.exists())
        return QDir().mkpath(native);
    if (!info.isDir())
        return false;
    closeFolder(native);
    // Held exclusively while it is swapped, so no other program opens it
    // half-emptied.
    const std::unique_ptr<ExclusiveFolderHold> hold = ExclusiveFolderHold::tryAcquire(native);
    if (!hold)
        return false;
    // An empty folder takes its place whole; what cannot be deleted of the
    // old content stays in the hidden folder beside.
    try {
        return safefile::replaceFolder(native, [](const QString&) { return true; });
    } catch (const safefile::Error&) {
        return false;
    }
}

}  // namespace wd::dataselect
