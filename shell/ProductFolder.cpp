#include "shell/ProductFolder.h"

#include "corelib/SettingsRecord.h"
#include "dataselect/DataList.h"
#include "foundation/core/uGengo.h"
#include "foundation/core/uHistory.h"
#include "kubun/KubunInstall.h"
#include "outside/numseal/numseal.h"
#include "platform/core/dynlib.h"
#include "platform/core/paths.h"
#include "platform/core/safefile.h"
#include "platform/db/Database.h"
#include "shell/OperatorTable.h"
#include "shell/core/KankyoSettings.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>

#include <cerrno>
#include <functional>

namespace wd {

namespace {

// Colours of a new workstation (0x00BBGGRR).
constexpr int kMenuBackground = 0x00808000;  // teal
constexpr int kMenuPanel = 0x00F0CAA6;       // sky blue
constexpr int kGridOddRows = 0x00FFFFFF;
constexpr int kGridEvenRows = 0x00F0FBFF;    // cream

// The tax tables of the program's data version: the number its last
// version-up step writes.
const QByteArray kNendoSection = "[NENDO]\r\nNENDONO=16\r\n";

class Setup {
public:
    explicit Setup(SetupResult& r) : r_(r), product_(paths::driveRoot() + QStringLiteral("/Holdra/Kelton")) {}

    QString folder(const QString& systemPath)
    {
        const QString native = paths::resolve(systemPath);
        if (!QFileInfo(native).isDir()) {
            errno = 0;
            if (!QDir().mkpath(native)) {
                fail(QStringLiteral("フォルダが作成できません。(%1)").arg(
                    errno ? safefile::Error(safefile::Step::Create, native, safefile::causeText(errno), errno).message()
                          : native));
                return QString();
            }
            note(native);
        }
        return native;
    }

    // Copies the files of an installation folder that the target lacks.
    void copyMissing(const QString& from, const QString& to)
    {
        if (to.isEmpty() || !QFileInfo(from).isDir())
            return;
        QDirIterator it(from, QDir::Files | QDir::NoDotAndDotDot, QDirIterator::Subdirectories);
        while (it.hasNext()) {
            const QString src = it.next();
            const QString rel = QDir(from).relativeFilePath(src);
            const QString dst = to + QLatin1Char('/') + rel;
            if (QFileInfo::exists(dst))
                continue;
            QDir().mkpath(QFileInfo(dst).absolutePath());
            // Copied whole or not at all, so a broken copy never stands
            // where a later run would take it as installed.
            try {
                safefile::copyFile(src, dst);
            } catch (const safefile::Error&) {
                fail(QStringLiteral("ファイルがコピーできません。(%1)").arg(dst));
                continue;
            }
            QFile(dst).setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup | QFile::ReadOther);
            note(dst);
        }
    }

    // Runs one table creator on a folder, when the table is missing.
    void table(const QString& folder, const QString& name, const std::function<void(const db::Database&)>& create)
    {
        if (folder.isEmpty())
            return;
        try {
            db::Database d(folder);
            if (d.tableExists(name))
                return;
            create(d);
            note(folder + QLatin1Char('/') + name);
        } catch (const db::DbError& e) {
            fail(QStringLiteral("%1: %2").arg(name, e.message()));
        } catch (const std::exception& e) {
            fail(QStringLiteral("%1: %2").arg(name, QString::fromLocal8Bit(e.what())));
        }
    }

    // The program version of the installation, when its data brought none,
    // and the tax-table number of the data version, which an older
    // installation's file lacks and every new company takes.
    void versionFile(const QString& initDat)
    {
        if (initDat.isEmpty())
            return;
        const QString path = initDat + QStringLiteral("/Version.ini");
        QFile f(path);
        if (!QFileInfo::exists(path) && !QFileInfo(path).isSymLink()) {
            try {
                safefile::writeFile(path, "[VERSION]\r\nMAJOR=7\r\nMINOR=0\r\nREVISION=5\r\n" + kNendoSection);
                note(path);
            } catch (const safefile::Error& e) {
                fail(QStringLiteral("ファイルが作成できません。(%1)").arg(e.message()));
            }
            return;
        }
        if (!safefile::openForReading(f))
            return;
        const QByteArray text = f.readAll();
        f.close();
        if (QString::fromLatin1(text).contains(QLatin1String("[NENDO]"), Qt::CaseInsensitive))
            return;
        const QByteArray sep = text.isEmpty() || text.endsWith('\n') ? QByteArray() : QByteArray("\r\n");
        try {
            safefile::writeFile(path, text + sep + kNendoSection);
        } catch (const safefile::Error& e) {
            fail(QStringLiteral("ファイルが更新できません。(%1)").arg(e.message()));
        }
    }

    // The shipped reference data into Db\Kubun.
    void referenceData(const QString& from)
    {
        const kubun::InstallResult k = kubun::installKubunData(from);
        for (const QString& t : k.loaded)
            r_.created << QStringLiteral("DB/Kubun/") + t;
        for (const QString& e : k.errors)
            fail(e);
    }

    void cipherKey()
    {
        const QString key = product_ + QLatin1Char('/') + QString::fromLatin1(numseal::kKeyFileName);
        const bool had = QFileInfo::exists(key);
        DynLib lib(QString::fromLatin1(numseal::kLibraryName));
        auto create = lib.function<numseal_create_key_fn>(numseal::kCreateKeySymbol);
        if (!create) {
            fail(libraryLoadFailureMessage(lib.fileName()));
            return;
        }
        if (create() != 1) {
            fail(QStringLiteral("暗号鍵が作成できません。(%1)").arg(key));
            return;
        }
        if (!had)
            note(key);
    }

    void fail(const QString& message)
    {
        r_.ok = false;
        r_.errors << message;
    }

private:
    void note(const QString& native) { r_.created << QDir(product_).relativeFilePath(native); }

    SetupResult& r_;
    QString product_;
};

}  // namespace

SetupResult setUpProductFolder(const QString& installFolder, AttendanceOption attendance)
{
    SetupResult result;
    // A drive whose path the program cannot carry whole gets nothing.
    const QString drive = paths::currentDriveProblem();
    if (!drive.isEmpty()) {
        result.ok = false;
        result.errors << drive;
        return result;
    }
    Setup s(result);
    const QString install = installFolder.isEmpty() ? libraryFolder() + QStringLiteral("/install") : installFolder;

    const QString product = s.folder(QStringLiteral("\\Holdra\\Kelton"));
    if (product.isEmpty())
        return result;
    const QString initDat = s.folder(QStringLiteral("\\Holdra\\Kelton\\InitDat"));
    const QString printDat = s.folder(QStringLiteral("\\Holdra\\Kelton\\PrintDat"));
    const QString dbFolder = s.folder(QStringLiteral("\\Holdra\\Kelton\\DB"));
    const QString temp = s.folder(QStringLiteral("\\Holdra\\Kelton\\Db\\Temp"));
    const QString kubun = s.folder(QStringLiteral("\\Holdra\\Kelton\\Db\\Kubun"));
    Q_UNUSED(temp);

    s.copyMissing(install + QStringLiteral("/InitDat"), initDat);
    s.copyMissing(install + QStringLiteral("/PrintDat"), printDat);
    s.copyMissing(install + QStringLiteral("/Db/Kubun"), kubun);
    if (attendance == AttendanceOption::Enable) {
        s.copyMissing(install + QStringLiteral("/Option"), product);
    } else if (attendance == AttendanceOption::Disable) {
        const QString marker = product + QStringLiteral("/Syuugyo.bmp");
        if (QFileInfo::exists(marker) && !QFile::remove(marker))
            s.fail(QStringLiteral("ファイルが削除できません。(%1)").arg(marker));
    }

    s.versionFile(initDat);
    s.cipherKey();

    s.table(product, QStringLiteral("mSysdef.db"), [&](const db::Database&) {
        if (!corelib::createSysdefTable(product))
            throw db::DbError(db::ErrorCode::General, QStringLiteral("mSysdef.db"));
        // A new workstation starts with the menu and grid colours and the
        // line spacing of the installation.
        TSystemDef rec;
        clearRecord(rec);
        if (corelib::funcSysdefRead(rec)) {
            rec.Yobi1 = kMenuBackground;
            rec.Yobi2 = kMenuPanel;
            rec.Yobi3 = kGridOddRows;
            rec.Yobi4 = kGridEvenRows;
            procGridColumnColoursRepair(rec);
            rec.Yobi15 = 100;
            corelib::funcSysdefWrite(rec);
        }
    });
    s.table(product, QStringLiteral("mGengo.db"), [](const db::Database& d) { createGengoTable(d); });
    s.table(product, QStringLiteral("mRsizeini.DB"), [](const db::Database& d) { createRsizeiniTable(d); });
    if (!kubun.isEmpty()) {
        db::setAlias(QStringLiteral("KeltonKubun"), kubun);
        s.referenceData(install + QStringLiteral("/Kubun"));
    }
    s.table(dbFolder, QString::fromLatin1(kOperatorTable), [](const db::Database& d) { createOperatorTable(d); });
    s.table(dbFolder, QStringLiteral("mDataList.db"), [](const db::Database&) {
        if (!dataselect::createDataList())
            throw db::DbError(db::ErrorCode::General, QStringLiteral("mDataList.db"));
    });
    return result;
}

}  // namespace wd
