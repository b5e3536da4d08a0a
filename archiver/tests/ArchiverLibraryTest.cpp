// archiver.so as its callers load it: by name, for one call.
#include "archiver/tests/HozonFixture.h"

#include "dataselect/Restore.h"
#include "platform/core/dynlib.h"

#include <QComboBox>
#include <QPushButton>

#include <cstring>

namespace wd::archiver::test {

using AHozonFn = bool (*)(const char* dataPath, const char* otherPath, char* mode);

// Gives the loader a library folder of its own, holding links to the four libraries these tests
// need.
class ArchiverLibraryTest : public HozonTest {
protected:
    void SetUp() override
    {
        HozonTest::SetUp();
        ASSERT_TRUE(libs.isValid());
        for (const char* lib : {"archiver.so", "corelib.so", "noticelib.so", "numseal.so"})
            ASSERT_TRUE(QFile::link(libraryFolder() + QLatin1Char('/') + QLatin1String(lib),
                                    libs.path() + QLatin1Char('/') + QLatin1String(lib)));
        // Set after the links exist, so that a library looked up by name is found in this folder.
        qputenv("WAGEDESK_LIBDIR", libs.path().toLocal8Bit());
    }
    void TearDown() override
    {
        // The variable belongs to the whole process, so it goes before the next test can inherit a
        // folder that is deleted with this fixture.
        qunsetenv("WAGEDESK_LIBDIR");
        HozonTest::TearDown();
    }

    QTemporaryDir libs;
};

TEST_F(ArchiverLibraryTest, TheRestoreOfTheDataSelectionUnpacksIntoTheWorkFolder)
{
    {
        // The save runs through the fixture's direct call; the restore below is the part that
        // takes the caller's route.
        MsgScript script;
        ASSERT_TRUE(save());
    }
    MsgScript script;
    QString title;
    // The handler has to be in place before funcDataRestore, because the modal dialog blocks that
    // call until a button is pressed.
    wd::test::whenModalNamed(QStringLiteral("fmHozon"), [&](QWidget* w) {
        title = w->windowTitle();
        auto* drives = w->findChild<QComboBox*>(QStringLiteral("dcboxDriveComboBox1"));
        drives->setCurrentIndex(drives->findData(QStringLiteral("C")));
        w->findChild<QPushButton*>(QStringLiteral("bbtnOk"))->click();
    });
    QString mode;
    EXPECT_TRUE(dataselect::funcDataRestore(kData, mode));
    EXPECT_EQ(title, QStringLiteral("データ復元"));
    // Still "2" and not "3": the archive was made from kData itself, so the company is the same.
    EXPECT_EQ(mode, QStringLiteral("2"));
    EXPECT_TRUE(texts(script).isEmpty()) << texts(script).join(QLatin1Char('\n')).toStdString();
    const QString temp = QStringLiteral("\\Holdra\\Kelton\\Db\\Temp");
    EXPECT_EQ(snapshot(temp), snapshot(kData));
    using Row = QPair<int, QString>;
    // 1003 came along inside the archive, where the save had written it into its copy; 1006 was
    // added by the restore.
    EXPECT_EQ(history(temp), (QList<Row>{{1003, QStringLiteral("データ保存")}, {1006, QStringLiteral("データ復元(DLL)")}}));
    for (const char* w : {"DB_EXP1", "DB_EXP3"})
        EXPECT_TRUE(QDir(host(QString::fromLatin1(w))).entryList(QDir::Files).isEmpty()) << w;
}

// Cancels the dialog in every case, so what is checked is the choice of caption and that a
// cancelled call leaves the buffer as it was. An empty mode and "00" both count as a restore,
// since a save needs exactly "0".
TEST_F(ArchiverLibraryTest, OnlyModeZeroSavesAndOnlyModeTwoIsAnswered)
{
    struct Case { const char* mode; const char* caption; const char* after; };
    const Case cases[] = {
        {"0", "データ保存", "0"},
        {"1", "データ復元", "1"},
        {"2", "データ復元", "2"},
        {"", "データ復元", ""},
        {"00", "データ復元", "00"},
    };
    for (const Case& c : cases) {
        DynLib lib(QStringLiteral("archiver"));
        const auto hozon = lib.function<AHozonFn>("funcDllA_Hozon");
        ASSERT_TRUE(hozon) << lib.errorText().toStdString();
        // The library may write its answer back here, so the buffer is writable, zero-filled and
        // longer than any mode used.
        char mode[8] = {};
        std::strcpy(mode, c.mode);
        QString title;
        wd::test::whenModalNamed(QStringLiteral("fmHozon"), [&](QWidget* w) {
            title = w->windowTitle();
            w->findChild<QPushButton*>(QStringLiteral("bbtnCancel"))->click();
        });
        EXPECT_FALSE(hozon("\\Holdra\\Kelton\\Db\\Temp", "", mode)) << c.mode;
        EXPECT_EQ(title, QString::fromUtf8(c.caption)) << c.mode;
        EXPECT_STREQ(mode, c.after) << c.mode;
    }
}

}  // namespace wd::archiver::test
