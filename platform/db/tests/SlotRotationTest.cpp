// Backup slots rotated as one outcome with a transaction, across a process
// killed after each step of the rotation: the next opening of the folder
// leaves every slot whole and all of them old or all new.
#include "platform/db/SlotRotation.h"

#include "platform/db/tests/DbFixture.h"
#include "platform/testsupport/core/HelperProcess.h"
#include "platform/testsupport/core/OutsideTarget.h"

#include <QFile>
#include <QRegularExpression>
#include <csignal>
#include <optional>

using namespace wd;
using namespace wd::db;
using namespace wd::db::test;

namespace {

const QStringList kSlots = {QStringLiteral("Backup01"), QStringLiteral("Backup02"), QStringLiteral("Backup03")};

void put(const QString& path, const QByteArray& bytes)
{
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(bytes);
}

QByteArray get(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("missing");
}

int stepOf(const QString& arg)
{
    return arg.toInt();
}

}  // namespace

// Rotates the slots of args[0]: mode "renames" on its own, "bound" bound to
// a transaction that does not get to commit, "commit" one that commits.
// The process kills itself right after step args[2] of the rotation
// (0 the journal, 1-4 the renames, 5 the commit).
WD_TEST_HELPER(RotateAndDie)
{
    const QString folder = args.at(0), mode = args.at(1);
    const int killAt = stepOf(args.at(2));
    setSlotRotationHook([killAt](int step) {
        if (step == killAt)
            ::raise(SIGKILL);
    });
    Database db(folder);
    std::optional<Transaction> tx;
    if (mode != QLatin1String("renames"))
        tx.emplace(db);
    SlotRotation rotation(folder, kSlots);
    const QString fresh = rotation.begin(tx.has_value());
    if (fresh.isEmpty())
        return 2;
    put(fresh + QStringLiteral("/g"), "new");
    if (!rotation.rotate())
        return 3;
    if (tx) {
        Query q(db, QStringLiteral("UPDATE t SET v = 'changed'"));
        q.execSQL();
        rotation.markIn(db);
        if (mode == QLatin1String("commit"))
            tx->commit();
    }
    ::raise(SIGKILL);
    return 0;
}

namespace {

class SlotRotationTest : public DbFixture {
protected:
    void SetUp() override
    {
        DbFixture::SetUp();
        fresh();
    }

    // The data folder with its tables and three distinct generations.
    void fresh()
    {
        closeFolder(dataFolder);
        QDir(dataFolder).removeRecursively();
        QDir().mkpath(dataFolder);
        {
            Database db(dataFolder);
            db.execSQL(QStringLiteral("CREATE TABLE t(v TEXT); INSERT INTO t VALUES('old')"));
        }
        closeFolder(dataFolder);
        const char* gens[] = {"one", "two", "three"};
        for (int i = 0; i < 3; ++i) {
            QDir().mkpath(slot(i));
            put(slot(i) + QStringLiteral("/g"), gens[i]);
        }
    }

    QString slot(int i) const { return dataFolder + QLatin1Char('/') + kSlots[i]; }

    // The generation each slot holds, and the value of the data, once the
    // folder's tables are open.
    QStringList state()
    {
        Query q(Database(dataFolder), QStringLiteral("SELECT v FROM t"));
        q.open();
        QStringList s;
        for (int i = 0; i < 3; ++i)
            s << QString::fromLatin1(get(slot(i) + QStringLiteral("/g")));
        s << q.field(0).asString();
        return s;
    }

    QStringList leftBeside()
    {
        return QDir(dataFolder).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot)
            .filter(QRegularExpression(QStringLiteral("^\\.")));
    }
};

TEST_F(SlotRotationTest, AKilledRotationIsSettledByTheNextOpening)
{
    const QStringList old = {"one", "two", "three", "old"};
    const QStringList rotated = {"new", "one", "two", "old"};
    const QStringList committed = {"new", "one", "two", "changed"};
    struct Case {
        const char* mode;
        int killAt;
        QStringList expected;
    } cases[] = {
        {"renames", 0, old},     {"renames", 1, old},    {"renames", 2, old}, {"renames", 3, old},
        {"renames", 4, rotated}, {"bound", 0, old},      {"bound", 2, old},   {"bound", 4, old},
        {"bound", 9, old},       {"commit", 9, committed},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.mode) + " killed at " + std::to_string(c.killAt));
        fresh();
        {
            wd::test::HelperProcess kid(QStringLiteral("RotateAndDie"),
                                        {dataFolder, QString::fromLatin1(c.mode), QString::number(c.killAt)});
            ASSERT_TRUE(kid.waitForExit(20000));
            ASSERT_TRUE(kid.crashed()) << kid.output().constData();
        }
        ASSERT_TRUE(QFile::exists(dataFolder + QStringLiteral("/.rotation.journal")));
        EXPECT_EQ(state(), c.expected);  // the opening settled it
        EXPECT_EQ(leftBeside(), QStringList());
    }
}

TEST_F(SlotRotationTest, ARotationStillOpenIsLeftToItsWriter)
{
    Database db(dataFolder);
    Transaction tx(db);
    SlotRotation rotation(dataFolder, kSlots);
    const QString fresh = rotation.begin(true);
    ASSERT_FALSE(fresh.isEmpty());
    put(fresh + QStringLiteral("/g"), "new");
    ASSERT_TRUE(rotation.rotate());
    // Another opening or rotation meanwhile touches nothing.
    EXPECT_FALSE(settleSlotRotation(dataFolder));
    SlotRotation second(dataFolder, kSlots);
    EXPECT_EQ(second.begin(false), QString());
    EXPECT_EQ(get(slot(0) + QStringLiteral("/g")), "new");
    rotation.markIn(db);
    tx.commit();
    rotation.keep();
    EXPECT_EQ(state(), (QStringList{"new", "one", "two", "old"}));
    EXPECT_EQ(leftBeside(), QStringList());
}

TEST_F(SlotRotationTest, GoneWithItsTransactionOpenItIsTakenBack)
{
    Database db(dataFolder);
    {
        Transaction tx(db);
        SlotRotation rotation(dataFolder, kSlots);
        put(rotation.begin(true) + QStringLiteral("/g"), "new");
        ASSERT_TRUE(rotation.rotate());
        rotation.markIn(db);
    }
    EXPECT_EQ(state(), (QStringList{"one", "two", "three", "old"}));
    {
        Transaction tx(db);
        SlotRotation rotation(dataFolder, kSlots);
        put(rotation.begin(true) + QStringLiteral("/g"), "new");
        ASSERT_TRUE(rotation.rotate());
        rotation.markIn(db);
        tx.commit();
    }
    EXPECT_EQ(state(), (QStringList{"new", "one", "two", "old"}));
    EXPECT_EQ(leftBeside(), QStringList());
    EXPECT_TRUE(isEngineFile(QStringLiteral(".rotation.journal")));
}

// A link planted in the place of a slot, of the slot being built, of the
// slot put aside or of the journal (to a folder or a file outside): the
// rotation goes through with slots of its own and what the link leads to
// stays as it was, kept, taken back or settled after a kill, and no name
// is left behind to be followed again.
TEST_F(SlotRotationTest, ALinkInThePlaceOfASlotOrItsJournalIsRemovedAsALink)
{
    const wd::test::OutsideTarget outside;
    struct Case {
        const char* name;
        bool toFile;
        const char* ending;  // "keep", "undo", "killed" (a rotation killed after its first rename), "opened"
        QStringList expected;
    } cases[] = {
        {"Backup03", false, "keep", {"new", "one", "two", "old"}},
        {"Backup03", true, "keep", {"new", "one", "two", "old"}},
        {"Backup01", false, "keep", {"new", "missing", "two", "old"}},
        {"Backup02", false, "undo", {"one", "missing", "three", "old"}},
        {".Backup03.old", false, "keep", {"new", "one", "two", "old"}},
        {".Backup01.new", false, "keep", {"new", "one", "two", "old"}},
        {".rotation.journal", true, "keep", {"new", "one", "two", "old"}},
        {".Backup03.old", false, "killed", {"one", "two", "three", "old"}},
        {".rotation.journal", true, "opened", {"one", "two", "three", "old"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.name) + (c.toFile ? " to a file, " : " to a folder, ") + c.ending);
        fresh();
        const QString place = dataFolder + QLatin1Char('/') + QLatin1String(c.name);
        ASSERT_TRUE(c.toFile ? outside.linkFileAt(place) : outside.linkFolderAt(place));
        const QLatin1String ending(c.ending);
        if (ending == QLatin1String("killed")) {
            wd::test::HelperProcess kid(QStringLiteral("RotateAndDie"),
                                        {dataFolder, QStringLiteral("bound"), QStringLiteral("2")});
            ASSERT_TRUE(kid.waitForExit(20000));
            ASSERT_TRUE(kid.crashed()) << kid.output().constData();
        }
        if (ending == QLatin1String("killed") || ending == QLatin1String("opened")) {
            EXPECT_TRUE(settleSlotRotation(dataFolder));
        } else {
            SlotRotation rotation(dataFolder, kSlots);
            const QString built = rotation.begin(false);
            ASSERT_FALSE(built.isEmpty());
            put(built + QStringLiteral("/g"), "new");
            ASSERT_TRUE(rotation.rotate());
            if (ending == QLatin1String("keep"))
                rotation.keep();
            else
                ASSERT_TRUE(rotation.undo());
        }
        EXPECT_TRUE(outside.untouched()) << outside.difference().toStdString();
        EXPECT_EQ(state(), c.expected);
        EXPECT_EQ(leftBeside(), QStringList());
        for (const QString& s : kSlots)
            EXPECT_FALSE(QFileInfo(dataFolder + QLatin1Char('/') + s).isSymLink()) << s.toStdString();
    }
}

}  // namespace
