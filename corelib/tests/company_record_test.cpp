/*
 * Checks how a company folder becomes a TKaisyaDef. Most tests lay a folder with makeCompany, read
 * it through the bound corelib.so into the shared record, then compare the fields and the number
 * of message boxes the script answered. Where a byte left unwritten must show, the record is first
 * filled with 0x5A. The last test calls readHeldCompanyRecord directly and holds its result
 * against the library's own read.
 */
#include "corelib/tests/CorelibFixture.h"

#include "corelib/CompanyRecord.h"
#include "dataselect/versionup/fixtures/OlderFolder.h"
#include "foundation/core/uDicClass.h"
#include "platform/core/paths.h"
#include "platform/core/cp932.h"
#include "platform/core/datetime.h"

#include <QDir>

#include <cstring>
#include <optional>

using namespace wd;
using namespace wd::corelib::test;

namespace {

class CompanyRecord : public CorelibTest {};

// A company row with a value of its own in fields of every kind, and a
// calendar row likewise.
void fillCompany(db::Table& k, db::Table& s)
{
    // Some values are longer than their field on purpose, and a few columns are left out, so that
    // cutting and empty values can be checked after the read.
    k[QStringLiteral("Password1")].setAsString(QStringLiteral("pass123"));
    k[QStringLiteral("HonsitenKbn")].setAsInteger(1);
    k[QStringLiteral("KaisyaMei")].setAsString(QStringLiteral("テスト商事株式会社"));
    k[QStringLiteral("KaisyaKana")].setAsString(QStringLiteral("ﾃｽﾄｼｮｳｼﾞ"));
    k[QStringLiteral("PostCode")].setAsString(QStringLiteral("100-0001"));
    // Uses all four decimals of a currency, which the record holds as a whole number of
    // ten-thousandths.
    k[QStringLiteral("KurikosiCyouka")].setAsCurrency(12345.6789);
    k[QStringLiteral("PaidKubun")].setAsBoolean(true);
    k[QStringLiteral("GengoKubun")].setAsInteger(1);
    k[QStringLiteral("SyoriNen")].setAsInteger(2024);
    k[QStringLiteral("WorkTimeDay")].setAsFloat(7.75);
    k[QStringLiteral("KenpoSKRitu")].setAsFloat(49.05);
    k[QStringLiteral("KoukinDate")].setAsDateTime(encodeDate(1995, 4, 1));
    k[QStringLiteral("KoyouBCode")].setAsString(QStringLiteral("1301-123456-7"));
    k[QStringLiteral("KoukinSMax")].setAsCurrency(1500000);
    k[QStringLiteral("MeisaiMemo")].setAsString(QString(100, QLatin1Char('m')));
    k[QStringLiteral("ZaimuRendo")].setAsString(QString(50, QChar(0x3042)));  // 100 bytes of あ
    // Eight digits, one more than the record's field can keep beside its terminator.
    k[QStringLiteral("PstKouzaCode")].setAsString(QStringLiteral("12345678"));
    k[QStringLiteral("NendoNo")].setAsString(QStringLiteral("R06"));
    k[QStringLiteral("ZeirisiCode")].setAsString(QStringLiteral("123456"));
    k[QStringLiteral("MNUse")].setAsBoolean(true);

    s[QStringLiteral("Simebi")].setAsInteger(20);
    s[QStringLiteral("Sikyubi")].setAsInteger(99);
    s[QStringLiteral("KyuyoKaisiMM")].setAsInteger(4);
    // Month 12 is set and month 1 left empty, so a read that mixes up the numbered columns would
    // show.
    s[QStringLiteral("KyuyoSikyu12")].setAsDateTime(encodeDate(2025, 3, 25));
    s[QStringLiteral("KyuyoSimebi01")].setAsDateTime(encodeDate(2024, 4, 20));
    s[QStringLiteral("SyahoMM07")].setAsInteger(10);
    s[QStringLiteral("KyuyoTaisyoMM")].setAsInteger(2);
    s[QStringLiteral("SyoyoSikyu04")].setAsDateTime(encodeDate(2025, 3, 10));
    s[QStringLiteral("SyoyoMei02")].setAsString(QStringLiteral("冬季賞与"));
    s[QStringLiteral("SyoyoSikyu04Kbn")].setAsBoolean(true);
    s[QStringLiteral("KyuyoSyoriMM")].setAsInteger(6);
    s[QStringLiteral("NenchoSikyubi")].setAsDateTime(encodeDate(2024, 12, 25));
    s[QStringLiteral("KabusokuAllClear")].setAsBoolean(true);
    s[QStringLiteral("ClearMonth")].setAsInteger(12);
}

TEST_F(CompanyRecord, EveryKindOfFieldIsRead)
{
    // The company table stores these two texts enciphered, so they are sealed before the row is
    // made.
    const QByteArray number = seal("123456789018");
    const QByteArray password = seal("pw-0001");
    ASSERT_FALSE(number.isEmpty());
    // Runs before the rows are posted, so the sealed texts go in with the rest of the row.
    makeCompany(kDat001, 700005, false, [&](db::Table& k, db::Table& s) {
        fillCompany(k, s);
        k[QStringLiteral("MNum")].setAsString(QString::fromLatin1(number));
        k[QStringLiteral("MNPW")].setAsString(QString::fromLatin1(password));
    });
    TKaisyaDef& rec = sharedCompany();
    // Gives every byte a value that is not zero, so a field the read skips cannot pass for an
    // empty one. readCompany sets DataPas again afterwards.
    std::memset(static_cast<void*>(&rec), 0x5A, sizeof rec);
    ASSERT_TRUE(readCompany(kDat001));
    EXPECT_EQ(script.count(), 0);

    EXPECT_EQ(recordText(rec.DataPas), QString::fromLatin1(kDat001)) << "the caller's DataPas is kept";
    EXPECT_EQ(rec.Version, 700005);
    EXPECT_EQ(recordText(rec.Password1), QStringLiteral("pass123"));
    EXPECT_EQ(rec.HonsitenKbn, 1);
    EXPECT_EQ(recordText(rec.KaisyaMei), QStringLiteral("テスト商事株式会社"));
    EXPECT_EQ(recordText(rec.KaisyaKana), QStringLiteral("ﾃｽﾄｼｮｳｼﾞ"));
    EXPECT_EQ(recordText(rec.Fax), QString()) << "texts are cleared before the read";
    // Byte 15 lies beyond the terminator of an empty text, so this shows that the clearing covers
    // more than the first byte.
    EXPECT_EQ(rec.Fax[15], '\0');
    // 12345.6789 times 10000.
    EXPECT_EQ(rec.KurikosiCyouka, 123456789);
    EXPECT_TRUE(rec.PaidKubun);
    // The column was never set in the row; an empty flag reads as false.
    EXPECT_FALSE(rec.KenpoJoin);
    EXPECT_EQ(rec.GengoKubun, 1);
    EXPECT_EQ(rec.SyoriNen, 2024);
    EXPECT_EQ(double(rec.WorkTimeDay), 7.75);
    // 49.05 has no exact binary form, so the field is brought back to double before it is compared
    // with a double literal.
    EXPECT_EQ(double(rec.KenpoSKRitu), 49.05);
    EXPECT_EQ(double(rec.WorkDaysMonth), 0.0);
    EXPECT_EQ(rec.KoukinDate, encodeDate(1995, 4, 1));
    EXPECT_EQ(recordText(rec.KoyouBCode), QStringLiteral("1301-123456-7"));
    // 1500000 times 10000 is 15000000000, which does not fit 32 bits, so this also shows that the
    // whole 64-bit field is filled.
    EXPECT_EQ(rec.KoukinSMax, 15000000000LL);
    EXPECT_EQ(recordText(rec.MeisaiMemo), QString(99, QLatin1Char('m'))) << "cut to the width less one";
    // Fifty of these characters take 100 bytes and 49 take 98; a 99th byte would be only the first
    // half of the fiftieth, so it is dropped.
    EXPECT_EQ(recordText(rec.ZaimuRendo), QString(49, QChar(0x3042))) << "never half a character";
    EXPECT_EQ(recordText(rec.PstKouzaCode), QStringLiteral("1234567"));
    EXPECT_EQ(recordText(rec.NendoNo), QStringLiteral("R06"));
    EXPECT_TRUE(rec.MNUse);
    EXPECT_EQ(recordText(rec.MNum), QStringLiteral("123456789018")) << "deciphered";
    EXPECT_EQ(recordText(rec.MNPW), QStringLiteral("pw-0001"));
    // Well past the twelve digits, so nothing of the 0x5A filling or of the longer sealed text
    // remains behind the number.
    EXPECT_EQ(rec.MNum[100], '\0');

    EXPECT_EQ(rec.Simebi, 20);
    EXPECT_EQ(rec.Sikyubi, 99);
    EXPECT_EQ(rec.KyuyoKaisiMM, 4);
    EXPECT_EQ(rec.KyuyoSikyu12, encodeDate(2025, 3, 25));
    // A date column left empty reads as 0.
    EXPECT_EQ(rec.KyuyoSikyu01, 0.0);
    EXPECT_EQ(rec.KyuyoSimebi01, encodeDate(2024, 4, 20));
    EXPECT_EQ(rec.SyahoMM07, 10);
    EXPECT_EQ(rec.KyuyoTaisyoMM, 2);
    EXPECT_EQ(rec.SyoyoSikyu04, encodeDate(2025, 3, 10));
    EXPECT_EQ(recordText(rec.SyoyoMei02), QStringLiteral("冬季賞与"));
    EXPECT_EQ(recordText(rec.SyoyoMei01), QString());
    EXPECT_TRUE(rec.SyoyoSikyu04Kbn);
    EXPECT_EQ(rec.KyuyoSyoriMM, 6);
    EXPECT_EQ(rec.SyoyoSyoriKai, 0);
    EXPECT_EQ(rec.NenchoSikyubi, encodeDate(2024, 12, 25));
    EXPECT_TRUE(rec.KabusokuAllClear);
    EXPECT_EQ(rec.ClearMonth, 12);
}

TEST_F(CompanyRecord, EmptyTablesGiveEmptyTextsZerosAndFalseFlags)
{
    // The tables are made but hold no rows.
    makeCompany(kDat001, 700005, true);
    TKaisyaDef& rec = sharedCompany();
    std::memset(static_cast<void*>(&rec), 0x5A, sizeof rec);
    setRecordText(rec.DataPas, QString::fromLatin1(kDat001));
    // The marker goes in front of the folder and skips the version check, so the read of the empty
    // tables itself is what is tested.
    const QByteArray marked = corelib::newCompanyMarker() + kDat001;
    ASSERT_TRUE(corelib.globalRead(&rec, marked.constData()));
    // Compares all bytes at once, so a single one left at 0x5A fails the test. DataPas is set
    // alike in both records, as it belongs to the caller.
    TKaisyaDef expected{};
    setRecordText(expected.DataPas, QString::fromLatin1(kDat001));
    EXPECT_EQ(std::memcmp(&rec, &expected, sizeof rec), 0) << "every field but DataPas is zero";
    EXPECT_EQ(script.count(), 0);
}

TEST_F(CompanyRecord, TheMigratorsFolderIsBroughtToTheProgramsVersionWithoutAQuestion)
{
    // The code tables the later steps read, with no grade and no limit.
    const QString kubun = paths::resolve(QStringLiteral("\\Holdra\\Kelton\\Db\\Kubun"));
    ASSERT_TRUE(QDir().mkpath(kubun));
    {
        using namespace db;
        Database d(kubun);
        d.createTable(tTownTableDef(), true);
        d.createTable({QStringLiteral("tRyogakuHyo2007.DB"),
                       {fInteger("KenkoLevel"), fCurrency("HyojunGaku"), fCurrency("HousyuHaniStart")}, {}},
                      true);
        d.createTable({QStringLiteral("rKotsu.DB"), {fInteger("ID"), fCurrency("Hikazei")}, {}}, true);
    }
    // The folders of this test are not made by makeCompany, so TearDown does not know them and the
    // test closes them itself.
    db::closeFolder(kubun);
    // Starts from a folder at 11526, far below the 700005 that SetUp's Version.ini of 7, 0, 5
    // stands for, so the read has to upgrade it first.
    versionup::fixtures::buildFolderAt(native(kDat001), 11526, versionup::fixtures::Rows::Bare);
    db::Database(native(kDat001))
        .execSQL(QStringLiteral("UPDATE mKaisya SET KenpoSKRitu = 41, KenpoBKRitu = 41, KenpoSSRitu = 41, KenpoBSRitu = 41"));
    db::closeFolder(native(kDat001));
    TKaisyaDef& rec = sharedCompany();
    EXPECT_TRUE(readCompany(kDat001));
    // The text of the last box is added to a failure; the count is tested first because last()
    // must not be called on an empty list.
    EXPECT_EQ(script.count(), 0) << (script.count() ? qPrintable(script.shown().last().text) : "");
    EXPECT_EQ(rec.Version, 700005);
}

TEST_F(CompanyRecord, TheVersionCheckAgainstTheInstallation)
{
    // The folder's version and the installation's are varied separately, and read tells whether
    // the library is expected to succeed.
    struct Case {
        const char* what;
        int folderVersion;  // -1: the company table has no Version
        int iniMajor;       // -1: no Version.ini
        bool marker;
        bool read;
    };
    // With Version.ini at 7, 0, 5 the program counts as 700005: a folder at 10501 is older and
    // needs the upgrade, one at 800000 is newer and is read as it stands.
    const Case cases[] = {
        {"current folder", 700005, 7, false, true},
        {"a later program does not touch a current folder", 700005, 8, false, true},
        {"a folder newer than the program is read", 800000, 7, false, true},
        // A folder older than the program is upgraded before it is read;
        // these hold only the company tables, so the upgrade fails and says
        // why.
        {"old folder", 10501, 7, false, false},
        {"no Version column counts as 0", -1, 7, false, false},
        {"without Version.ini nothing is older", 10501, -1, false, true},
        {"the marker skips the check", 10501, 7, true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        makeCompany(kDat001, c.folderVersion);
        // Every turn either removes or rewrites the file, so no case depends on what the one
        // before it left.
        if (c.iniMajor < 0)
            QFile::remove(product() + QStringLiteral("/InitDat/Version.ini"));
        else
            writeVersionIni(c.iniMajor, 0, 5);
        TKaisyaDef& rec = sharedCompany();
        setRecordText(rec.DataPas, QString::fromLatin1(kDat001));
        // Only the argument carries the marker; DataPas in the record keeps the plain folder.
        const QByteArray folder = (c.marker ? corelib::newCompanyMarker() : QByteArray()) + kDat001;
        // The script counts over the whole test, so each case looks only at the boxes it added.
        const int before = script.count();
        EXPECT_EQ(corelib.globalRead(&rec, folder.constData()), c.read);
        // A refused folder is told in exactly one box, and a successful read in none.
        EXPECT_EQ(script.count() - before, c.read ? 0 : 1);
        if (c.read && c.folderVersion >= 0)
            EXPECT_EQ(rec.Version, c.folderVersion);
    }
}

// The second folder is never made, so the failure comes from the folder itself and not from a
// table in it.
TEST_F(CompanyRecord, AMissingFolderIsReportedAndFails)
{
    EXPECT_FALSE(readCompany(kDat002));
    // The number of boxes is left open, but each one shown must carry the caption of this routine.
    ASSERT_GE(script.count(), 1);
    for (const MsgScript::Shown& box : script.shown())
        EXPECT_EQ(box.lines().at(0), QStringLiteral("corelib.dll(funcGlobalRead)"));
}

TEST_F(CompanyRecord, AMissingCalendarIsReportedAndFails)
{
    // The company table stays whole, so only the second of the two tables can fail the read.
    makeCompany(kDat001);
    {
        // The inner block ends the test's own use of the folder before the library reads it.
        db::Database d(native(kDat001));
        d.deleteTable(QStringLiteral("mSimeSikyu"));
    }
    EXPECT_FALSE(readCompany(kDat001));
    ASSERT_EQ(script.count(), 1);
    EXPECT_EQ(script.shown()[0].lines().at(0), QStringLiteral("corelib.dll(funcGlobalRead)"));
}

TEST_F(CompanyRecord, AStoredNumberThatDoesNotOpenIsAbsent)
{
    makeCompany(kDat001, 700005, false, [&](db::Table& k, db::Table&) {
        k[QStringLiteral("MNum")].setAsString(QStringLiteral("not-a-sealed-text"));
    });
    TKaisyaDef& rec = sharedCompany();
    // Left in the record so that the test shows the field being emptied, and not merely left
    // alone.
    setRecordText(rec.MNum, QStringLiteral("left over"));
    // A text that cannot be deciphered does not fail the read; the number just comes out empty and
    // the rest of the record is filled.
    ASSERT_TRUE(readCompany(kDat001));
    EXPECT_EQ(recordText(rec.MNum), QString());
    EXPECT_EQ(recordText(rec.MNPW), QString());
}

// The counterpart of the plain password in EveryKindOfFieldIsRead, which comes through unchanged:
// the column may hold either form.
TEST_F(CompanyRecord, ASealedCommunicationPasswordIsDeciphered)
{
    const QByteArray sealed = seal("comm1234");
    makeCompany(kDat001, 700005, false, [&](db::Table& k, db::Table&) {
        k[QStringLiteral("Password1")].setAsString(QString::fromLatin1(sealed));
    });
    TKaisyaDef& rec = sharedCompany();
    ASSERT_TRUE(readCompany(kDat001));
    EXPECT_EQ(recordText(rec.Password1), QStringLiteral("comm1234"));
    EXPECT_EQ(script.count(), 0);
}

TEST_F(CompanyRecord, ANumberCannotBeReadWithoutTheCipherLibrary)
{
    // Sealed while the cipher library can still be found, because seal loads it too.
    const QByteArray number = seal("123456789018");
    makeCompany(kDat001, 700005, false, [&](db::Table& k, db::Table&) {
        k[QStringLiteral("MNum")].setAsString(QString::fromLatin1(number));
    });
    // A library folder holding corelib and noticelib, but not numseal.
    QTemporaryDir libs;
    for (const char* name : {"corelib.so", "noticelib.so"})
        ASSERT_TRUE(QFile::link(libraryFolder() + QLatin1Char('/') + QLatin1String(name),
                                libs.path() + QLatin1Char('/') + QLatin1String(name)));
    // From here on libraries are looked for in the folder of links, where numseal is absent.
    qputenv("WAGEDESK_LIBDIR", libs.path().toLocal8Bit());
    const bool ok = readCompany(kDat001);
    // Put back before the first check, since a failing ASSERT leaves the test at once and would
    // pass the setting on to the tests after it.
    qunsetenv("WAGEDESK_LIBDIR");
    EXPECT_FALSE(ok);
    ASSERT_EQ(script.count(), 1);
    EXPECT_EQ(script.shown()[0].text, QStringLiteral("ＤＬＬがロードできません。(numseal.so)"));
    // Not even the sealed text is left in the field after the failure.
    EXPECT_EQ(recordText(sharedCompany().MNum), QString());
}

// A program refreshing the record of a folder it holds reads it through its
// own connection: the same bytes as the library's read, or, where the
// library would do more than read, nothing at all.
TEST_F(CompanyRecord, AHeldFolderReadsAsTheLibraryReadsIt)
{
    // readHere tells whether the held connection is expected to do the read itself or to leave it
    // to the library.
    struct Case {
        const char* what;
        int folderVersion;
        bool dropCalendar;
        bool readHere;
    };
    const Case cases[] = {
        {"every kind of field, sealed texts deciphered", 700005, false, true},
        {"an older folder is left to the library's version-up", 10501, false, false},
        {"a failed read is left to the library, untold", 700005, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        makeCompany(kDat001, c.folderVersion, false, [&](db::Table& k, db::Table& s) {
            fillCompany(k, s);
            // Replaces the plain password set by fillCompany, so that all three sealed fields are
            // covered.
            k[QStringLiteral("Password1")].setAsString(QString::fromLatin1(seal("comm1234")));
            k[QStringLiteral("MNum")].setAsString(QString::fromLatin1(seal("123456789018")));
            k[QStringLiteral("MNPW")].setAsString(QString::fromLatin1(seal("pw-0001")));
        });
        const db::Database held(native(kDat001));
        // Deleted through a copy because held is const; it is gone before the read below starts.
        if (c.dropCalendar)
            db::Database(held).deleteTable(QStringLiteral("mSimeSikyu"));
        TKaisyaDef here;
        std::memset(static_cast<void*>(&here), 0x5A, sizeof here);
        setRecordText(here.DataPas, QString::fromLatin1(kDat001));
        // Serves twice: to show that a declined read changed nothing, and to give the library's
        // record the same starting bytes.
        const TKaisyaDef before = here;
        // An empty optional means that the read was left to the library, which is different from a
        // read that gives false.
        const std::optional<bool> read = corelib::readHeldCompanyRecord(held, here);
        // Holds for all cases, the failing one included: here a failure is passed on without a
        // box.
        EXPECT_EQ(script.count(), 0);
        if (!c.readHere) {
            EXPECT_FALSE(read.has_value());
            EXPECT_EQ(std::memcmp(&here, &before, sizeof here), 0) << "nothing written";
            continue;
        }
        ASSERT_TRUE(read.has_value() && *read);
        TKaisyaDef& library = sharedCompany();
        // Both reads start from identical bytes, so any byte that neither of them writes cannot
        // make the comparison fail.
        std::memcpy(static_cast<void*>(&library), &before, sizeof library);
        ASSERT_TRUE(corelib.globalRead(&library, kDat001));
        EXPECT_EQ(std::memcmp(&here, &library, sizeof here), 0);
        // Equal records could still both be wrong, so two deciphered texts are also checked
        // against their known values.
        EXPECT_EQ(recordText(here.MNum), QStringLiteral("123456789018"));
        EXPECT_EQ(recordText(here.Password1), QStringLiteral("comm1234"));
    }
}

}  // namespace
