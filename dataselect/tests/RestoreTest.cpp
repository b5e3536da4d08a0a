/*
 * Runs the steps that adjust a restored folder against real database folders, then reads the
 * tables back as text. One step fills year-end figures within the work folder, the other merges
 * the access log of a target folder into the work folder's log. A test creates its tables from the
 * schema, fills them by SQL, calls the step and compares rows, and the helpers share nothing but
 * the folder path. The last test takes the backup library away and checks the message shown.
 */
#include "dataselect/Restore.h"
#include "dataselect/tests/PickerFixture.h"
#include "foundation/core/MsgScript.h"
#include "foundation/core/uGfunc.h"
#include "platform/core/dynlib.h"

namespace wd::dataselect::test {

using namespace db;

class RestoreTest : public PickerTest {
protected:
    // mkpath also makes missing parents and succeeds on an existing folder. Columns and keys come
    // from the shared schema, so the INSERT statements in the tests must use its field names.
    void create(const QString& folder, std::initializer_list<const char*> tables)
    {
        QDir().mkpath(native(folder));
        Database d(native(folder));
        for (const char* t : tables)
            d.createTable(schema::tableDef(QString::fromLatin1(t)), true);
    }

    void exec(const QString& folder, const QString& sql)
    {
        Database d(native(folder));
        Query(d, sql).execSQL();
    }

    // Joins the fields of a record with "|", so a log entry reads "1|閲覧|5". A NULL field comes out
    // as empty text while a zero prints as "0", which is how the merge test tells them apart.
    // Queries that expect several records need an ORDER BY.
    QStringList rows(const QString& folder, const QString& sql)
    {
        Query q(Database(native(folder)), sql);
        QStringList out;
        for (q.open(); !q.eof(); q.next()) {
            QStringList r;
            for (int i = 0; i < q.fieldCount(); ++i)
                r.append(q.field(i).asString());
            out.append(r.join(QLatin1Char('|')));
        }
        return out;
    }
};

TEST_F(RestoreTest, YearEndFiguresOfRestoredBranchData)
{
    create(kWorkFolder, {"mSyain", "tNenchoData", "tNenHkn", "tNenchoMeisai"});
    // Employee 3 is left out here on purpose but has rows in the three tables below. Employee 2
    // exists but has no tNenHkn row.
    exec(kWorkFolder, QStringLiteral("INSERT INTO mSyain (SearchKey, SyainCD) VALUES (1, 'A'), (2, 'B')"));
    exec(kWorkFolder, QStringLiteral("INSERT INTO tNenchoData (Syain, ISeimeiHoken, Tekiyo4, KazeiKyuyo) VALUES "
                                     "(1, 1.0, 'old', 3000000), (2, 2.0, 'two', 2000000), (3, 3.0, 'gone', 1000000)"));
    exec(kWorkFolder, QStringLiteral("INSERT INTO tNenHkn (SearchKey, ISeimeiHoken, NenkinHoken, Tekiyo4, TukinSeisan) VALUES "
                                     "(1, 48000, 12000, '定期', '通勤'), (3, 99, 99, 'x', 'x')"));
    exec(kWorkFolder, QStringLiteral("INSERT INTO tNenchoMeisai (Syain, SikyuKbn, SikyuKai, InputKbn) VALUES "
                                     "(1, 0, 1, 0), (3, 0, 1, 0), (3, 0, 2, 0)"));

    updateYearEndFigures(kWorkFolder);

    // Employee 1 takes the four tNenHkn figures and keeps KazeiKyuyo, which that table does not
    // supply. Employee 2 keeps 2 and "two", and employee 3 is gone.
    EXPECT_EQ(rows(kWorkFolder, QStringLiteral("SELECT Syain, ISeimeiHoken, NenkinHoken, Tekiyo4, TukinSeisan, KazeiKyuyo "
                                               "FROM tNenchoData ORDER BY Syain")),
              (QStringList {QStringLiteral("1|48000|12000|定期|通勤|3000000"), QStringLiteral("2|2||two||2000000")}));
    EXPECT_EQ(rows(kWorkFolder, QStringLiteral("SELECT Syain, SikyuKai FROM tNenchoMeisai ORDER BY Syain")),
              QStringList {QStringLiteral("1|1")});
}

TEST_F(RestoreTest, AccessLogOfTheReplacedFolderIsKept)
{
    const QString target = localSlotFolder(1);
    create(target, {"tMNLog"});
    create(kWorkFolder, {"tMNLog"});
    const QString cols = QStringLiteral("(SearchKey, AppKbn, ProcessName, ProcessDate, OpCode, SyainKey)");
    exec(target, QStringLiteral("INSERT INTO tMNLog ") + cols
                     + QStringLiteral(" VALUES (1, 1, '閲覧', '2024-04-01 10:00:00', '0001', 5), "
                                      "(2, 1, '印刷', '2024-04-02 11:00:00', '0001', NULL)"));
    // The backup was taken after the first entry: it has it (under another
    // key), an entry equal but for a blank field, and one of its own.
    exec(kWorkFolder, QStringLiteral("INSERT INTO tMNLog ") + cols
                          + QStringLiteral(" VALUES (7, 1, '閲覧', '2024-04-01 10:00:00', '0001', 5), "
                                           "(8, 1, '印刷', '2024-04-02 11:00:00', '0001', 0), "
                                           "(9, 1, '登録', '2024-03-01 09:00:00', '0002', 6)"));

    mergeAccessLog(target, kWorkFolder);
    // The target's entries come first as 1 and 2. Backup entry 7 equals the first and is dropped,
    // while 8 and 9 follow as 3 and 4. Entry 8 stays because its SyainKey 0 is not the same as
    // NULL.
    EXPECT_EQ(rows(kWorkFolder, QStringLiteral("SELECT SearchKey, ProcessName, SyainKey FROM tMNLog ORDER BY SearchKey")),
              (QStringList {QStringLiteral("1|閲覧|5"), QStringLiteral("2|印刷|"), QStringLiteral("3|印刷|0"),
                            QStringLiteral("4|登録|6")}));
    EXPECT_FALSE(Database(native(kWorkFolder)).tableExists(QStringLiteral("tMNLog2")));
    // The log keeps its key.
    EXPECT_EQ(Database(native(kWorkFolder)).tableDef(QStringLiteral("tMNLog")).primary()->fields,
              QStringList {QStringLiteral("SearchKey")});
    // Merging again adds nothing.
    mergeAccessLog(target, kWorkFolder);
    EXPECT_EQ(rows(kWorkFolder, QStringLiteral("SELECT COUNT(*) FROM tMNLog")), QStringList {QStringLiteral("4")});
}

TEST_F(RestoreTest, NoLogNoMerge)
{
    const QString target = localSlotFolder(1);
    QDir().mkpath(native(target));
    create(kWorkFolder, {"tMNLog"});
    exec(kWorkFolder, QStringLiteral("INSERT INTO tMNLog (SearchKey, ProcessName) VALUES (3, 'x')"));
    // With no log in the target the work log must stay untouched: key 3 is not renumbered to 1.
    mergeAccessLog(target, kWorkFolder);
    EXPECT_EQ(rows(kWorkFolder, QStringLiteral("SELECT SearchKey, ProcessName FROM tMNLog")), QStringList {QStringLiteral("3|x")});
    // Looking for the log must not leave a database file behind in the target.
    EXPECT_TRUE(QDir(native(target)).isEmpty());
}

TEST_F(RestoreTest, WithoutTheBackupLibraryTheUserIsTold)
{
    // A library folder with the message library but no backup library.
    QTemporaryDir libs;
    ASSERT_TRUE(QFile::link(libraryFolder() + QStringLiteral("/noticelib.so"), libs.path() + QStringLiteral("/noticelib.so")));
    qputenv("WAGEDESK_LIBDIR", libs.path().toLocal8Bit());
    MsgScript script;
    QString mode;
    EXPECT_FALSE(funcDataRestore(localSlotFolder(1), mode));
    // The variable holds for the whole process, so it is cleared before the first ASSERT, which
    // could leave the test early.
    qunsetenv("WAGEDESK_LIBDIR");
    ASSERT_EQ(script.count(), 1);
    EXPECT_EQ(script.shown().at(0).kind, MsgKind::Error);
    EXPECT_EQ(script.shown().at(0).text, QStringLiteral("ＤＬＬがロードできません。(archiver.so)"));
}

}  // namespace wd::dataselect::test
