// What another user of a shared folder can put where the program reads or
// writes a file of its own: a FIFO, a link, a folder, a socket, a device.
// Reads and copies refuse all but a regular file, naming it, without ever
// waiting on a FIFO; writes replace whatever stands at the name and never
// write through it.
#include "platform/core/safefile.h"

#include "platform/testsupport/core/CompanyDrive.h"
#include "platform/testsupport/core/FileBytes.h"
#include "platform/testsupport/core/OutsideTarget.h"
#include "platform/testsupport/core/PlantedFifo.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <fcntl.h>
#include <memory>
#include <optional>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <sys/un.h>
#include <unistd.h>

using namespace wd;
using namespace wd::safefile;
using wd::test::fileBytes;
using wd::test::folderEntries;
using wd::test::putFile;
using wd::test::OutsideTarget;
using wd::test::PlantedFifo;

namespace {

enum class Planted { Plain, Fifo, LinkToFile, HardLinkToFile, LinkToFifo, LinkToFolder, Folder, Socket, Device };

const char* nameOf(Planted p)
{
    switch (p) {
    case Planted::Plain: return "a plain file";
    case Planted::Fifo: return "a FIFO";
    case Planted::LinkToFile: return "a link to a file outside";
    case Planted::HardLinkToFile: return "a hard link to a file outside";
    case Planted::LinkToFifo: return "a link to a FIFO";
    case Planted::LinkToFolder: return "a link to a folder outside";
    case Planted::Folder: return "a folder";
    case Planted::Socket: return "a socket";
    case Planted::Device: return "a device";
    }
    return "?";
}

// Puts p at path; the FIFO (the one at path or the one a link leads to)
// comes with its watchdog. False when this system cannot make it (a
// device needs the right to).
struct Plant {
    std::unique_ptr<PlantedFifo> fifo;
    int socket = -1;
    ~Plant()
    {
        if (socket >= 0)
            ::close(socket);
    }
    bool make(Planted p, const QString& path, const OutsideTarget& outside, const QString& spare)
    {
        const QByteArray name = QFile::encodeName(path);
        switch (p) {
        case Planted::Plain: putFile(path, "plain"); return true;
        case Planted::Fifo: fifo = std::make_unique<PlantedFifo>(path, 2000); return fifo->isValid();
        case Planted::LinkToFile: return outside.linkFileAt(path);
        case Planted::HardLinkToFile: return outside.hardLinkFileAt(path);
        case Planted::LinkToFifo:
            fifo = std::make_unique<PlantedFifo>(spare, 2000);
            return fifo->isValid() && ::symlink(QFile::encodeName(spare).constData(), name.constData()) == 0;
        case Planted::LinkToFolder: return outside.linkFolderAt(path);
        case Planted::Folder: return QDir().mkpath(path);
        case Planted::Socket: {
            socket = ::socket(AF_UNIX, SOCK_STREAM, 0);
            sockaddr_un addr {};
            addr.sun_family = AF_UNIX;
            if (socket < 0 || size_t(name.size()) >= sizeof addr.sun_path)
                return false;
            std::memcpy(addr.sun_path, name.constData(), size_t(name.size()));
            return ::bind(socket, reinterpret_cast<const sockaddr*>(&addr), sizeof addr) == 0;
        }
        case Planted::Device: return ::mknod(name.constData(), S_IFCHR | 0666, makedev(1, 3)) == 0;
        }
        return false;
    }
};

}  // namespace

// Every way of reading a file: the open of a file of ours, the open of a
// file the operator chose (which may be a link to one), and a copy. Each
// takes a regular file and refuses anything else with a message naming it.
TEST(HostileFiles, ReadsAndCopiesTakeOnlyARegularFileAndNeverWaitOnAFifo)
{
    const OutsideTarget outside;
    struct Case {
        Planted planted;
        bool ours;      // openRegular and copyFile take it
        bool chosen;    // openForReading takes it
        bool linkNamed; // the refusal is the one of a link
    } cases[] = {
        {Planted::Plain, true, true, false},
        {Planted::Fifo, false, false, false},
        {Planted::LinkToFile, false, true, true},
        {Planted::LinkToFifo, false, false, true},
        {Planted::LinkToFolder, false, false, true},
        {Planted::Folder, false, false, false},
        {Planted::Socket, false, false, false},
        {Planted::Device, false, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(nameOf(c.planted));
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("tables.sqlite3-journal"));
        Plant plant;
        if (!plant.make(c.planted, path, outside, dir.filePath(QStringLiteral("elsewhere")))) {
            EXPECT_EQ(c.planted, Planted::Device) << "only a device may be beyond this system's rights";
            continue;
        }
        const auto refusal = [&](bool asLink) { return asLink ? linkRefusal(path) : notRegularRefusal(path); };

        try {
            const FileHandle h = openRegular(path, O_RDONLY);
            EXPECT_TRUE(c.ours);
            char byte = 0;
            EXPECT_EQ(::read(h.get(), &byte, 1), 1) << "reads as a file does, without O_NONBLOCK";
        } catch (const Error& e) {
            EXPECT_FALSE(c.ours) << e.what();
            EXPECT_EQ(e.step(), Step::Check);
            EXPECT_EQ(e.message(), refusal(c.linkNamed));
            EXPECT_TRUE(e.message().contains(QDir::toNativeSeparators(path)));
        }

        QFile chosen(path);
        QString failure;
        EXPECT_EQ(openForReading(chosen, &failure), c.chosen) << failure.toStdString();
        if (c.chosen)
            EXPECT_FALSE(chosen.readAll().isEmpty());
        else
            EXPECT_EQ(failure, notRegularRefusal(path)) << "a link is followed, to what it leads to";
        chosen.close();

        const QString copy = dir.filePath(QStringLiteral("copy"));
        try {
            copyFile(path, copy);
            EXPECT_TRUE(c.ours);
            EXPECT_EQ(fileBytes(copy), QByteArray("plain"));
        } catch (const Error& e) {
            EXPECT_FALSE(c.ours) << e.what();
            EXPECT_EQ(e.message(), refusal(c.linkNamed));
            EXPECT_FALSE(QFileInfo::exists(copy));
        }
        if (plant.fifo)
            EXPECT_FALSE(plant.fifo->waitedOn()) << "something waited on the FIFO";
        EXPECT_TRUE(outside.untouched()) << outside.difference().toStdString();
    }
}

// A file written where something else stands: the new file takes the name,
// what stood there as a name goes, and nothing it led to changes. A folder
// in the way stays and is named.
TEST(HostileFiles, AWriteReplacesWhateverStandsAtTheNameAndNeverWritesThroughIt)
{
    const OutsideTarget outside;
    for (const Planted p : {Planted::Plain, Planted::Fifo, Planted::LinkToFile, Planted::HardLinkToFile,
                            Planted::LinkToFifo, Planted::LinkToFolder, Planted::Socket, Planted::Device,
                            Planted::Folder}) {
        SCOPED_TRACE(nameOf(p));
        for (const bool bySideFile : {false, true}) {
            QTemporaryDir dir;
            const QString path = dir.filePath(QStringLiteral("list.pdf"));
            Plant plant;
            if (!plant.make(p, path, outside, dir.filePath(QStringLiteral("elsewhere")))) {
                EXPECT_EQ(p, Planted::Device);
                continue;
            }
            const QStringList before = folderEntries(dir.path());
            try {
                if (bySideFile) {
                    SideFile side(path);
                    side.file().write("%PDF-1.4 new");
                    side.commit();
                } else {
                    writeFile(path, "%PDF-1.4 new");
                }
                EXPECT_NE(p, Planted::Folder);
                struct stat st {};
                ASSERT_EQ(::lstat(QFile::encodeName(path).constData(), &st), 0);
                EXPECT_TRUE(S_ISREG(st.st_mode));
                EXPECT_EQ(fileBytes(path), QByteArray("%PDF-1.4 new"));
            } catch (const Error& e) {
                EXPECT_EQ(p, Planted::Folder) << e.what();
                EXPECT_EQ(e.step(), Step::Rename);
                EXPECT_TRUE(e.message().endsWith(QDir::toNativeSeparators(path) + QLatin1Char('>')))
                    << e.message().toStdString();
                EXPECT_TRUE(QFileInfo(path).isDir());
                EXPECT_EQ(folderEntries(dir.path()), before) << "no side file left";
            }
            if (plant.fifo)
                EXPECT_FALSE(plant.fifo->waitedOn());
            EXPECT_TRUE(outside.untouched()) << outside.difference().toStdString();
        }
    }
}

// A failure names what the operator can mend: the file standing where a
// folder should be, not the name that could not be made below it.
TEST(HostileFiles, AFileInTheWayOfAFolderIsNamedAsSuch)
{
    QTemporaryDir dir;
    putFile(dir.filePath(QStringLiteral("DB_COMP")), "in the way");
    const QString target = dir.filePath(QStringLiteral("DB_COMP/ORVELANDB.LZH"));
    putFile(dir.filePath(QStringLiteral("archive")), "archive");
    try {
        copyFile(dir.filePath(QStringLiteral("archive")), target);
        ADD_FAILURE() << "copied";
    } catch (const Error& e) {
        EXPECT_EQ(e.systemError(), ENOTDIR);
        EXPECT_EQ(e.message(), QStringLiteral("フォルダの代わりにファイルが置かれています。<%1>")
                                   .arg(QDir::toNativeSeparators(dir.filePath(QStringLiteral("DB_COMP")))));
    }
    // A missing source is named by its own path, in words.
    try {
        copyFile(dir.filePath(QStringLiteral("missing")), dir.filePath(QStringLiteral("copy")));
        ADD_FAILURE() << "copied";
    } catch (const Error& e) {
        EXPECT_EQ(e.message(), QStringLiteral("ファイル又はフォルダがありません。<%1>")
                                   .arg(QDir::toNativeSeparators(dir.filePath(QStringLiteral("missing")))));
    }
}

// A file written in place (a lock file, its holder's line added): only a
// regular file of one name is opened, and so made when missing. Through a
// hard link the line would land in the other user's file; read, a file of
// several names is no harm.
TEST(HostileFiles, AFileWrittenInPlaceMustBeARegularFileOfOneName)
{
    const OutsideTarget outside;
    for (const Planted p : {Planted::Plain, Planted::Fifo, Planted::LinkToFile, Planted::HardLinkToFile,
                            Planted::LinkToFolder, Planted::Folder, Planted::Socket}) {
        SCOPED_TRACE(nameOf(p));
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("PARADOX.LCK"));
        Plant plant;
        ASSERT_TRUE(plant.make(p, path, outside, QString()));
        try {
            const FileHandle h = openRegular(path, O_RDWR | O_CREAT | O_APPEND);
            EXPECT_EQ(p, Planted::Plain);
            EXPECT_EQ(::write(h.get(), "line\n", 5), 5);
        } catch (const Error& e) {
            EXPECT_NE(p, Planted::Plain);
            EXPECT_EQ(e.step(), Step::Check);
            EXPECT_EQ(e.message(), p == Planted::LinkToFile || p == Planted::LinkToFolder ? linkRefusal(path)
                                   : p == Planted::HardLinkToFile                         ? hardLinkRefusal(path)
                                                                                          : notRegularRefusal(path));
        }
        if (p == Planted::HardLinkToFile)
            EXPECT_NO_THROW(openRegular(path, O_RDONLY)) << "read, it is a file like any";
        if (plant.fifo)
            EXPECT_FALSE(plant.fifo->waitedOn());
        EXPECT_TRUE(outside.untouched()) << outside.difference().toStdString();
    }
}

// A file of several names is refused wherever it would be written in place,
// a folder copied by linking its files (a snapshot) most often: the refusal
// says how to give the file a name of its own again.
TEST(HostileFiles, TheRefusalOfAHardLinkSaysWhatToDo)
{
    EXPECT_EQ(hardLinkRefusal(QStringLiteral("/srv/DB/DAT001/tables.sqlite3")),
              QStringLiteral("ファイルに別の名前（ハードリンク）が付けられているため、処理を中止しました。</srv/DB/DAT001/tables.sqlite3>,"
                             "フォルダをコピーし直すなどして、ファイルの名前を一つにしてから再度実行して下さい。"));
}

// What stands beside a tables file, for SQLite to open by name: nothing or
// a regular file of one name, never a link (dangling or not) or anything
// else.
TEST(HostileFiles, TheFilesSqliteOpensByNameMustBeRegularOrMissing)
{
    const OutsideTarget outside;
    for (const Planted p : {Planted::Plain, Planted::Fifo, Planted::LinkToFile, Planted::HardLinkToFile,
                            Planted::LinkToFolder, Planted::Folder, Planted::Socket}) {
        SCOPED_TRACE(nameOf(p));
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("tables.sqlite3-wal"));
        EXPECT_NO_THROW(requireRegularOrNothing(path));
        Plant plant;
        ASSERT_TRUE(plant.make(p, path, outside, QString()));
        try {
            requireRegularOrNothing(path);
            EXPECT_EQ(p, Planted::Plain);
        } catch (const Error& e) {
            EXPECT_NE(p, Planted::Plain);
            const bool link = p == Planted::LinkToFile || p == Planted::LinkToFolder;
            EXPECT_EQ(e.message(), link                          ? linkRefusal(path)
                                   : p == Planted::HardLinkToFile ? hardLinkRefusal(path)
                                                                  : notRegularRefusal(path));
        }
        if (plant.fifo)
            EXPECT_FALSE(plant.fifo->waitedOn());
    }
}
