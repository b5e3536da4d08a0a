#include "dataselect/versionup/VersionUpDriver.h"

#include "dataselect/versionup/ChainTable.h"
#include "dataselect/versionup/StepFrame.h"
#include "dataselect/versionup/VersionUpUi.h"
#include "dataselect/versionup/uKeltondcnv.h"
#include "foundation/core/Presenter.h"
#include "foundation/core/uGfunc.h"
#include "platform/core/paths.h"
#include "platform/core/safefile.h"
#include "platform/db/Database.h"
#include "platform/db/FolderLock.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <exception>
#include <memory>

namespace wd::versionup {

namespace {

const QString kCaption = QStringLiteral("データ選択");
const QString kDriverCaption = QStringLiteral("データコンバート");
const QString kWorkFolder = QStringLiteral("\\Holdra\\Kelton\\Db\\Temp");

QString versionLabel(int version)
{
    if (version >= 100000)
        return QString::asprintf("%d.%d.%d", version / 100000, version / 1000 % 100, version % 1000);
    return QString::number(version);
}

// Every file and sub-folder of from into the empty folder to, byte for
// byte: nobody has the folder open while it is held, so its tables file
// (with whatever journal a crash left beside it) is copied as it lies. The
// lock file stays with the folder.
bool copyTree(const QString& from, const QString& to)
{
    const QDir dir(from);
    for (const QFileInfo& fi : dir.entryInfoList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot)) {
        const QString dest = QDir(to).filePath(fi.fileName());
        if (fi.isSymLink()) {
            if (!QFile::link(fi.symLinkTarget(), dest))
                return false;
        } else if (fi.isDir()) {
            if (!QDir().mkdir(dest) || !copyTree(fi.filePath(), dest))
                return false;
        } else if (fi.fileName().compare(QLatin1String(db::kLockFileName), Qt::CaseInsensitive) != 0) {
            // A FIFO, device or socket among the files is refused, not
            // waited on for good.
            try {
                safefile::copyFile(fi.filePath(), dest);
            } catch (const safefile::Error&) {
                return false;
            }
        }
    }
    return true;
}

void closeQuietly(const QString& folder)
{
    try {
        if (db::isFolderOpen(folder))
            db::closeFolder(folder);
    } catch (const db::DbError&) {
    }
}

// The progress window and the work folder, put right whatever happens.
struct RunScope {
    BusyScope busy;
    bool progress = false;
    ~RunScope()
    {
        if (progress)
            progressEnd();
        funcTempFileDelete(kWorkFolder, QStringLiteral("*"));
        setFaultHook({});
        clearStagedCopyDamaged();
    }
};

}  // namespace

bool funcDataConvert(const QString& dataFolder, int version)
{
    RunScope scope;
    setStartingDataVersion(version);
    clearStagedCopyDamaged();
    const std::vector<const ChainRow*> due = dueSteps(version);
    if (due.empty()) {
        procVerupInfo();
        return true;
    }
    const QString folder = paths::canonical(paths::resolve(dataFolder));
    closeQuietly(folder);
    const std::unique_ptr<db::ExclusiveFolderHold> hold = db::ExclusiveFolderHold::tryAcquire(folder);
    if (!hold) {
        funcMsgDlg(QStringLiteral("このデータは他のユーザーによって処理されているため、更新できません。"), MsgKind::Error);
        return false;
    }

    progressStart(progressMaximum(version));
    scope.progress = true;
    bool finished = false;
    std::exception_ptr passOn;
    const auto fill = [&](const QString& staging) {
        if (!copyTree(folder, staging)) {
            funcMsgDlg(kDriverCaption + QStringLiteral("(funcDataConvert),データのコピーに失敗しました。"), MsgKind::Error);
            return false;
        }
        int committed = 0;
        try {
            if (!funcConvertBeforeBackup(staging, kCaption))
                return false;
            for (const ChainRow* row : due) {
                const bool ok = stepRunner() ? stepRunner()(*row, staging, kCaption) : row->run(staging, kCaption);
                if (!ok)
                    break;
                ++committed;
            }
            finished = committed == int(due.size());
        } catch (const db::DbError& e) {
            procDBEngineError(e, kDriverCaption, QStringLiteral("funcDataConvert"));
        } catch (...) {
            passOn = std::current_exception();
        }
        closeQuietly(staging);
        if (stagedCopyDamaged())
            return false;
        if (committed > 0)
            faultPoint(QStringLiteral("swap"));
        return committed > 0;
    };
    try {
        safefile::replaceFolder(folder, fill);
    } catch (const db::DbError& e) {
        procDBEngineError(e, kDriverCaption, QStringLiteral("funcDataConvert"));
        finished = false;
    } catch (const safefile::Error& e) {
        funcMsgDlg(kDriverCaption + QStringLiteral("(funcDataConvert),") + e.reason(), MsgKind::Error);
        finished = false;
    }
    if (passOn)
        std::rethrow_exception(passOn);
    if (!finished)
        return false;
    progressEnd();
    scope.progress = false;
    procVerupInfo();
    return true;
}

}  // namespace wd::versionup
