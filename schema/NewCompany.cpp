#include "schema/NewCompany.h"

#include "foundation/core/uGfunc.h"
#include "platform/core/paths.h"
#include "platform/core/safefile.h"
#include "schema/DataMake.h"
#include "schema/InitSGTable.h"
#include "schema/InitTable.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>

#include <cerrno>
#include <cstdio>
#include <fcntl.h>

namespace wd::schema {

namespace {

// A hidden folder beside the target, removed again unless released: the
// company is built there so that the target changes only at the end.
class BuildFolder {
public:
    explicit BuildFolder(const QString& target)
    {
        try {
            path_ = safefile::makeStagingFolder(target);
        } catch (const safefile::Error&) {
        }
    }
    ~BuildFolder() { discard(path_); }
    BuildFolder(const BuildFolder&) = delete;
    BuildFolder& operator=(const BuildFolder&) = delete;

    bool ok() const { return !path_.isEmpty(); }
    QString path() const { return path_; }
    // The folder now holds something else (the company that was replaced).
    void release() { path_.clear(); }

    static void discard(const QString& path)
    {
        if (path.isEmpty())
            return;
        try {
            db::closeFolder(path);
        } catch (...) {
            // A transaction still runs on it; the files go all the same.
        }
        safefile::removeTree(path);
    }

private:
    QString path_;
};

// Held by a process other than this one. The lock file names its holders;
// a lock held without a line naming this process is someone else's.
bool usedElsewhere(const QString& folder)
{
    const db::FolderLockState st = db::folderLockState(folder);
    if (st.status != db::LockStatus::Held)
        return false;
    bool mine = st.heldByThisProcess;
    for (const db::LockHolder& h : st.holders) {
        if (!h.thisProcess)
            return true;
        mine = true;
    }
    return !mine;
}

void showError(const QString& message)
{
    funcMsgDlg(message, MsgKind::Error);
}

}  // namespace

namespace detail {

// Puts the built folder in the target's place (see safefile's swap); on
// success `build` holds the replaced company (or nothing), to be removed.
bool moveIntoPlace(const QString& build, const QString& target, bool exchange)
{
    if (QFileInfo::exists(target))
        db::closeFolder(target);
    try {
        safefile::swapFolderIntoPlace(build, target, exchange);
        return true;
    } catch (const safefile::Error&) {
        return false;
    }
}

}  // namespace detail

bool funcNewCompanyMake(const QString& folder, const QStringList& params, const QString& caption,
                        const ProgressFn& progress)
{
    const QString target = paths::resolve(folder.trimmed());
    const QFileInfo info(target);
    if (folder.trimmed().isEmpty() || info.fileName().isEmpty() || (info.exists() && !info.isDir())) {
        showError(QStringLiteral("データフォルダが正しくありません。<%1>").arg(folder));
        return false;
    }
    const QString problem = funcSetupParamsProblem(params);
    if (!problem.isEmpty()) {
        showError(problem);
        return false;
    }
    if (info.exists() && usedElsewhere(target)) {
        showError(QStringLiteral("このフォルダは他で使用中です。<%1>").arg(folder));
        return false;
    }
    // Damaged initial data is told before anything is made.
    try {
        funcInitDataCheck();
    } catch (const SeedError& e) {
        showError(e.message());
        return false;
    }
    const QString parent = info.absolutePath();
    if (!QDir().mkpath(parent)) {
        showError(QStringLiteral("データフォルダが作成できません。<%1>").arg(folder));
        return false;
    }
    BuildFolder build(target);
    if (!build.ok()) {
        showError(QStringLiteral("データフォルダが作成できません。<%1>").arg(folder));
        return false;
    }

    try {
        {
            db::Database db(build.path());
            WorkUnit work(db);
            if (!procInitTable(build.path(), caption, progress))
                return false;
            if (!procDataMake(build.path(), caption, progress, params))
                return false;
            procInitSGTable(build.path(), 0);
            work.commit();
        }
        db::closeFolder(build.path());
    } catch (const SeedError& e) {
        showError(e.message());
        return false;
    } catch (const db::DbError& e) {
        procDBEngineError(e, caption, QStringLiteral("procInitSGTable"));
        return false;
    } catch (const std::exception& e) {
        showError(QString::fromLocal8Bit(e.what()));
        return false;
    }

    if (QFileInfo::exists(target) && usedElsewhere(target)) {
        showError(QStringLiteral("このフォルダは他で使用中です。<%1>").arg(folder));
        return false;
    }
    try {
        if (!detail::moveIntoPlace(build.path(), target)) {
            showError(QStringLiteral("データフォルダが作成できません。<%1>").arg(folder));
            return false;
        }
    } catch (const db::DbError& e) {
        procDBEngineError(e, caption, QStringLiteral("funcTableInit"));
        return false;
    }
    return true;
}

void procDataListRecRead(const QString& folder, TDataListRec& rec, const QString& caption)
{
    try {
        db::Database db(folder);
        db::Table kaisya;
        const bool hasCompany = firstRow(kaisya, db, QStringLiteral("mKaisya.db"));
        if (hasCompany) {
            setDataListText(rec.KaisyaCode, kaisya.field(QStringLiteral("KaisyaCode")).asString());
            setDataListText(rec.Content, kaisya.field(QStringLiteral("Content")).asString());
            setDataListText(rec.Password1, kaisya.field(QStringLiteral("Password1")).asString());
            rec.GengoKubun = kaisya.field(QStringLiteral("GengoKubun")).asInteger();
            rec.SyoriNen = kaisya.field(QStringLiteral("SyoriNen")).asInteger();
        }
        db::Table sime;
        if (firstRow(sime, db, QStringLiteral("mSimeSikyu.db")))
            rec.SyoriTuki = sime.field(QStringLiteral("KyuyoSyoriMM")).asInteger();
        if (hasCompany)
            setDataListText(rec.KaisyaMei, kaisya.field(QStringLiteral("KaisyaMei")).asString());
    } catch (const db::DbError& e) {
        procDBEngineError(e, caption, QStringLiteral("funcTableInit"));
    }
}

}  // namespace wd::schema
