#include "shell/Startup.h"

#include "foundation/core/gDataModule1.h"
#include "foundation/core/uFunction.h"
#include "foundation/core/uGfunc.h"
#include "foundation/core/uGlobal.h"
#include "platform/core/namedlock.h"
#include "platform/core/paths.h"
#include "platform/core/safefile.h"
#include "shell/FirstRun.h"
#include "shell/gMain.h"
#include "shell/OperatorTable.h"
#include "shell/WindowRegistry.h"
#include "shell/core/KankyoSettings.h"

#include <QApplication>
#include <QFileInfo>

#include <memory>

namespace wd {

namespace {

struct Program {
    std::unique_ptr<NamedLock> lock;
    std::unique_ptr<NamedLock> productLock;
    std::unique_ptr<TdmDataModule1> dataModule;
    std::unique_ptr<TfmMain> main;
    bool modules = false;
    bool bound = false;
};

Program& program()
{
    static Program p;
    return p;
}

// Made after the program's own data module and freed in the reverse order.
void residentModules(int make)
{
    const QStringList& names = residentModuleNames();
    for (int i = 0; i < names.size(); ++i) {
        const QString& name = names[make ? i : names.size() - 1 - i];
        if (const Routine r = registeredRoutine(name))
            r({make});
    }
}

bool makeDataModule()
{
    try {
        // The first run empties the work folder before anything works in
        // it, so its tables are made by their first user.
        program().dataModule = std::make_unique<TdmDataModule1>(TdmDataModule1::WorkTables::OnFirstUse);
        return true;
    } catch (const db::DbError& e) {
        procDBEngineError(e, QStringLiteral("起動"), QStringLiteral("DataModuleCreate"));
        return false;
    } catch (const safefile::Error& e) {
        // The work folder's base: someone's link, file or folder in its way.
        funcMsgDlg(QStringLiteral("作業用のフォルダが使用できないため、起動できません。,") + e.message(), MsgKind::Error);
        return false;
    }
}

// What no step of the start caught: told, never the end of the process.
void tellUncaught(const char* what)
{
    funcMsgDlg(QStringLiteral("起動できませんでした。,") + QString::fromLocal8Bit(what), MsgKind::Error);
}

StartState fail()
{
    procShutdown();
    return StartState::Failed;
}

StartState startSteps(const QString& ownLock, const QStringList& siblings);

}  // namespace

const QStringList& residentModuleNames()
{
    static const QStringList names = {QStringLiteral("dmMeisai"), QStringLiteral("dmSG"), QStringLiteral("dmChousyo")};
    return names;
}

QStringList siblingLockNames()
{
    return QString::fromLatin1(WD_SIBLING_LOCKS).split(QLatin1Char(','), Qt::SkipEmptyParts);
}

bool funcSysdefLoad()
{
    if (!funcDllLoad(1))
        return false;
    program().bound = true;
    funcHtmlHelp(HelpFileName, HH_INITIALIZE);
    if (funcDllSysdefRead(SysDef)) {
        bool changed = procGridColumnColoursRepair(SysDef);
        if (SysDef.Yobi15 < 50) {
            SysDef.Yobi15 = 100;
            changed = true;
        }
        if (!changed || funcDllSysdefWrite(SysDef))
            return true;
    }
    funcMsgDlg(QStringLiteral("環境ファイルが存在しないか、又は環境ファイルが壊れています。,"
                              "システムをアンインストール及び再セットアップしてから再度実行して下さい。"),
               MsgKind::Error);
    funcDllFree(1);
    program().bound = false;
    return false;
}

StartState funcStartup(const QString& ownLock, const QStringList& siblings)
{
    try {
        return startSteps(ownLock, siblings);
    } catch (const std::exception& e) {
        tellUncaught(e.what());
        return fail();
    }
}

namespace {

StartState startSteps(const QString& ownLock, const QStringList& siblings)
{
    // Another copy, or any sibling program, ends this start without a word;
    // the own lock is taken only when all are free.
    // The locks lie in the session's runtime folder and, so that a second
    // session (ssh, su) with a runtime folder of its own meets them too, in
    // the product folder.
    const QString product = paths::productFolder();
    const bool inProduct = QFileInfo(product).isDir();
    auto taken = [&](const QString& name) {
        return NamedLock::isTaken(name) || (inProduct && NamedLock::isTaken(name, product));
    };
    if (taken(ownLock))
        return StartState::AlreadyRunning;
    for (const QString& name : siblings)
        if (taken(name))
            return StartState::AlreadyRunning;
    auto lock = std::make_unique<NamedLock>(ownLock);
    if (!lock->tryAcquire())
        return StartState::AlreadyRunning;
    if (inProduct) {
        auto shared = std::make_unique<NamedLock>(ownLock, product);
        if (!shared->tryAcquire())
            return StartState::AlreadyRunning;
        program().productLock = std::move(shared);
    }
    program().lock = std::move(lock);

    // A drive the set-up refuses is refused as it refuses it: the product
    // folder looked for on it would be another, or one whose paths the
    // program cannot carry whole.
    const QString drive = paths::currentDriveProblem();
    if (!drive.isEmpty()) {
        funcMsgDlg(drive, MsgKind::Error);
        return fail();
    }
    // Without a product folder every table below would fail with an error
    // of the table layer that tells a new user nothing.
    if (!inProduct || !QFileInfo(product + QStringLiteral("/DB")).isDir()) {
        funcMsgDlg(QStringLiteral("製品フォルダがありません。<%1>,"
                                  "wagedesk-setup を実行して製品フォルダを作成してから、再度起動して下さい。,"
                                  "（開発環境では scripts/run が作成してから起動します。）")
                       .arg(product),
                   MsgKind::Error);
        return fail();
    }
    // The operator folder is the data module's KeltonDB: held open from the
    // operator table until the module holds it, it is opened once. When it
    // cannot be opened, the operator table's routine says so.
    db::Database operatorFolder;
    try {
        operatorFolder = db::Database(QString::fromLatin1(kOperatorFolder));
    } catch (const db::DbError&) {
    }
    const bool made = funcCreateOperatorTbl() && makeDataModule();
    operatorFolder = db::Database();
    if (!made)
        return fail();
    residentModules(1);
    program().modules = true;
    program().main = std::make_unique<TfmMain>();
    program().main->FormCreate();
    if (!funcSysdefLoad())
        return fail();
    if (!funcFirstRun())
        return fail();
    return StartState::Ready;
}

}  // namespace

void procShutdown()
{
    Program& p = program();
    if (p.main) {
        p.main->hide();
        p.main.reset();
    }
    if (p.modules) {
        residentModules(0);
        p.modules = false;
    }
    p.dataModule.reset();
    if (p.bound) {
        funcDllFree(1);
        p.bound = false;
    }
    p.productLock.reset();
    p.lock.reset();
}

int funcRunProgram()
{
    if (funcStartup() != StartState::Ready)
        return 0;
    fmMain->show();
    QApplication::exec();
    procShutdown();
    return 0;
}

}  // namespace wd
