// A whole new company made by the routine behind the wizard, and what the
// rest of the system relies on finding in it.
#include "foundation/core/MsgScript.h"
#include "foundation/core/uGfunc.h"
#include "platform/core/cp932.h"
#include "schema/CompanySchema.h"
#include "schema/DataMake.h"
#include "schema/InitTable.h"
#include "schema/NewCompany.h"
#include "schema/tests/SeedFixture.h"

#include "kubun/tests/OfficialFigures.h"
#include "platform/db/Query.h"
#include "platform/testsupport/core/FakeClock.h"
#include "platform/testsupport/core/HelperProcess.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <deque>

#include <memory>

using namespace wd;
using namespace wd::schema;
using namespace wd::schema::fixture;

namespace {

// Passed to each call that makes a company. RefusedRowStopsEverything expects it at the start of
// the message, followed by the name of the procedure that failed.
const QString kCaption = QStringLiteral("データ初期化ウィザード");

// A file that cannot be opened gives the same empty array as an empty file, so the result proves
// something only when it is compared with bytes that are not empty.
QByteArray fileBytesOf(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// One company for the tests that only read it.
class NewCompany : public ::testing::Test {
protected:
    // The company is made once and shared, so the tests of this suite must leave it as they found
    // it. The outcome is only stored here: the script ends with this function, so its count is
    // copied to boxes_, and SetUp checks ok_ before each test.
    static void SetUpTestSuite()
    {
        drive_ = new TestDrive;
        // Made on a day of fiscal 2026, after the association's rates of
        // March 2026 took effect.
        test::FakeClock clock(encodeDate(2026, 12, 18));
        MsgScript script;
        // The callback needs no capture because progress_ is a static member. It keeps every
        // reported value in order for ProgressRunsForwardFromZeroToTheEnd.
        ok_ = funcNewCompanyMake(drive_->dataFolder(), setupParams(), kCaption,
                                 [](int p) { progress_.append(p); });
        boxes_ = script.count();
    }
    static void TearDownTestSuite()
    {
        // By now each test's db_ is gone with its fixture object. The folder is closed before the
        // drive object that provides it is deleted.
        db::closeFolder(drive_->dataFolder());
        delete drive_;
        drive_ = nullptr;
    }
    // A fatal failure here skips the test body, so no test reads a company that was not made. Each
    // test gets a database handle of its own on the shared folder.
    void SetUp() override
    {
        ASSERT_TRUE(ok_);
        db_ = db::Database(drive_->dataFolder());
    }

    // Static because googletest creates a new fixture object for each test: ordinary members would
    // not carry the result of SetUpTestSuite over to the tests.
    static inline TestDrive* drive_ = nullptr;
    static inline bool ok_ = false;
    static inline int boxes_ = 0;
    static inline QList<int> progress_;
    db::Database db_;
};

TEST_F(NewCompany, EveryTableAsTheCatalogueDefinesIt)
{
    EXPECT_EQ(boxes_, 0);
    // Holds pointers into the two catalogues, used after the loops that collect them. This works
    // only while payrollTables and attendanceTables return lists that outlive those loops.
    std::vector<const db::TableDef*> expected;
    for (const PayrollTable& t : payrollTables())
        expected.push_back(&t.def);
    for (const db::TableDef& t : attendanceTables())
        expected.push_back(&t);
    // The fixed number catches a table dropped from the catalogue itself. Comparing the catalogue
    // with the database alone would not, as both would then lack it.
    ASSERT_EQ(expected.size(), 88u);
    EXPECT_EQ(db_.tableNames().size(), 88);

    for (const db::TableDef* want : expected) {
        SCOPED_TRACE(want->name.toStdString());
        ASSERT_TRUE(db_.tableExists(want->name));
        const db::TableDef got = db_.tableDef(want->name);
        // Must be fatal: the loop below runs over the fields found and uses the same index in the
        // wanted list.
        ASSERT_EQ(got.fields.size(), want->fields.size());
        for (size_t i = 0; i < got.fields.size(); ++i) {
            EXPECT_EQ(got.fields[i].name, want->fields[i].name) << i;
            EXPECT_EQ(got.fields[i].type, want->fields[i].type) << i;
            EXPECT_EQ(got.fields[i].size, want->fields[i].size) << i;
            EXPECT_EQ(got.fields[i].required, want->fields[i].required) << i;
        }
        // Counts the primary indexes of a table or, with primary false, all its others. For the
        // others only the number is compared; name and fields are compared for the primary one
        // alone.
        auto count = [](const db::TableDef& d, bool primary) {
            return std::count_if(d.indexes.begin(), d.indexes.end(),
                                 [&](const db::IndexDef& x) { return (x.kind == db::IndexKind::Primary) == primary; });
        };
        EXPECT_EQ(count(got, true), count(*want, true));
        EXPECT_EQ(count(got, false), count(*want, false));
        if (const db::IndexDef* pk = want->primary()) {
            ASSERT_NE(got.primary(), nullptr);
            EXPECT_EQ(got.primary()->name, pk->name);
            EXPECT_EQ(got.primary()->fields, pk->fields);
        }
    }
}

TEST_F(NewCompany, ProgressRunsForwardFromZeroToTheEnd)
{
    // first and last below need at least one value, so an empty list has to end the test here.
    ASSERT_FALSE(progress_.isEmpty());
    EXPECT_EQ(progress_.first(), 0);
    EXPECT_EQ(progress_.last(), 100);
    EXPECT_TRUE(progress_.contains(64));
    EXPECT_TRUE(progress_.contains(66));
    // Equal neighbours are allowed: a value may be reported twice, but none may be lower than the
    // one before it.
    for (int i = 1; i < progress_.size(); ++i)
        EXPECT_LE(progress_[i - 1], progress_[i]) << i;
}

TEST_F(NewCompany, BackupSlotsAndTheFolderLeftClean)
{
    for (int n = 1; n <= 3; ++n) {
        const QFileInfo bak(backupSlotFile(drive_->dataFolder(), n));
        // QFileInfo gives size 0 for a missing file as well, so the size check below means an
        // empty file only together with this one.
        EXPECT_TRUE(bak.isFile()) << n;
        EXPECT_EQ(bak.size(), 0) << n;
        // The one file allowed in the slot folder is the empty backup file just checked.
        EXPECT_EQ(QDir(backupSlotFolder(drive_->dataFolder(), n)).entryList(QDir::Files).size(), 1) << n;
    }
    // Nothing of the build is left beside the folder.
    EXPECT_EQ(QDir(drive_->parentOfData()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
              QStringList{QStringLiteral("DAT001")});
}

TEST_F(NewCompany, CompanyRow)
{
    struct Case {
        const char* field;
        QVariant expected;
    };
    // The health rate worked out: 9.85 % is 98.5 per mille, half of it 49.25, and less 18.35, the
    // half of 36.7, that leaves 30.9. Pension gives 183 / 2 = 91.5 and care 16.2 / 2 = 8.1. The
    // processing year stays 2024, which is Reiwa 6 and so R06, although the clock stands in 2026.
    const Case cases[] = {
        {"Searchkey", 1},
        {"Version", 700005},
        {"KaisyaMei", QStringLiteral("株式会社ホルドラ商事")},
        {"Content", QStringLiteral("株式会社ホルドラ商事")},
        {"KaisyaKana", QStringLiteral("ｶﾌﾞｼｷｶﾞｲｼｬﾎﾙﾄﾞﾗｼｮｳｼﾞ")},
        {"GengoKubun", 0},
        {"SyoriNen", 2024},
        {"DonyuNen", 202404},
        {"NendoNo", QStringLiteral("R06")},
        {"HonsitenKbn", 0},
        {"PaidKubun", true},
        {"KoukinJoin", false},
        {"PaidMaxDays", 20},
        {"WorkTimeMonth", 176.0},
        // The rates in force on the day it is made: Tokyo's 9.85 % of March
        // 2026 in halves, less the specific part of 36.7 per mille; pension
        // 18.3 %, care 1.62 %, the contribution 0.36 %, and the employment
        // rates of fiscal 2026.
        {"KenpoSKRitu", 30.9},
        {"KenpoBSRitu", 30.9},
        {"KenpoSKRituT", 18.35},
        {"KounenSKRitu", 91.5},
        {"KounenBSRitu", 91.5},
        {"KaigoSRitu", 8.1},
        {"KaigoBSRitu", 8.1},
        {"JidouTeate", 3.6},
        {"KoukinSMax", 1500000.0},
        {"IppanSRitu", 5.0},
        {"IppanBRitu", 8.5},
        {"NourinSRitu", 6.0},
        {"KensetuBRitu", 10.5},
        {"RousaiBRitu", 5.5},
        {"KoyouHasuuR", 50.1},
        {"Todohuken", 13},
    };
    for (const Case& c : cases)
        EXPECT_EQ(valueOf(db_, "mKaisya", QString(), QLatin1String(c.field)), c.expected) << c.field;
    // The values above were read without a condition, so they describe the company only if the
    // table holds this single row.
    EXPECT_EQ(rowCount(db_, "mKaisya"), 1);
    // Texts not set are empty; a date not set stays empty.
    EXPECT_TRUE(valueOf(db_, "mKaisya", QString(), "Address1").isNull());
    EXPECT_TRUE(valueOf(db_, "mKaisya", QString(), "KoukinDate").isNull());
}

// Keys and values that other parts of the system look up by number.
TEST_F(NewCompany, FixedKeysMeanWhatTheSystemExpects)
{
    struct Case {
        const char* table;
        const char* where;
        const char* field;
        QVariant expected;
    };
    // Many rows depend on each other. The first payment slot of design 1 holds 14, the key of the
    // item 基本給 checked above it, so renumbering the items would break the designs as well. The
    // autumn equinox on day 22 fits 2024, the processing year; in 2026, the year on the clock, it
    // falls on the 23rd.
    const Case cases[] = {
        // pay items: kind, group and attribute of the keys with a role
        {"mKoumoku", "SearchKey = 1", "ItemMei", QStringLiteral("出勤日数")},
        {"mKoumoku", "SearchKey = 1", "ItemAttr", 1},
        {"mKoumoku", "SearchKey = 1", "ItemTani", 0},
        {"mKoumoku", "SearchKey = 4", "ItemMei", QStringLiteral("有休日数")},
        {"mKoumoku", "SearchKey = 5", "ItemAttr", 6},
        {"mKoumoku", "SearchKey = 13", "SortKey", 82},
        {"mKoumoku", "SearchKey = 13", "ItemAttr", 5},
        {"mKoumoku", "SearchKey = 14", "ItemMei", QStringLiteral("基本給")},
        {"mKoumoku", "SearchKey = 14", "ItemGroup", 1},
        {"mKoumoku", "SearchKey = 14", "ItemAttr", 0},
        {"mKoumoku", "SearchKey = 15", "ItemAttr", 4},
        {"mKoumoku", "SearchKey = 16", "ItemAttr", 4},
        {"mKoumoku", "SearchKey = 26", "SortKey", 121},
        {"mKoumoku", "SearchKey = 28", "ItemAttr", 7},
        {"mKoumoku", "SearchKey = 32", "ShikyuKubun", 1},
        {"mKoumoku", "SearchKey = 32", "ItemGroup", 1},
        {"mKoumoku", "SearchKey = 35", "ItemGroup", 2},
        {"mKoumoku", "SearchKey = 35", "SyahoKubun", 0},
        {"mKoumoku", "SearchKey = 38", "SyahoKubun", 1},
        {"mKoumoku", "SearchKey = 40", "ItemAttr", 7},
        {"mKoumoku", "SearchKey = 41", "ItemMei", QStringLiteral("所得税")},
        {"mKoumoku", "SearchKey = 58", "ItemGroup", 3},
        {"mKoumoku", "SearchKey = 70", "SortKey", 81},
        {"mKoumoku", "SearchKey = 74", "SortKey", 122},
        {"mKoumoku", "SearchKey = 114", "ItemAttr", 6},
        {"mKoumoku", "SearchKey = 119", "ItemMei", QStringLiteral("代替日数")},
        {"mKoumoku", "SearchKey = 125", "ItemGroup", 1},
        {"mKoumoku", "SearchKey = 126", "ItemMei", QStringLiteral("休出日数")},
        // unit prices, layouts and calculation orders
        {"mKeisanT", "SearchKey = 1", "ItemSign", QStringLiteral("KEITAN0001")},
        {"mKeisanT", "SearchKey = 22", "ItemSign", QStringLiteral("KEITAN0022")},
        {"tMeisaiDesign", "SearchKey = 1", "Sikyu1", 14},
        {"tMeisaiDesign", "SearchKey = 3", "Sikyu1", 15},
        {"tMeisaiDesign", "SearchKey = 4", "Sikyu1", 16},
        {"tMeisaiDesign", "SearchKey = 4", "Sikyukbn", 0},
        {"tMeisaiDesign", "SearchKey = 5", "Sikyukbn", 1},
        {"tMeisaiDesign", "SearchKey = 5", "GroupNM", QStringLiteral("賞与")},
        {"tMeisaiKmkPoint", "DesignKey = 5", "GoukeiKey7", 7},
        {"tGinkouTesuu", "SearchKey = 1", "TesuuGroup", 1},
        {"tGinkouTesuu", "SearchKey = 1", "TakouDensin", 330.0},
        // item links and unit-price items
        {"tKmkLink", "SearchKey = 1", "Kintai1", 79},
        {"tKmkLink", "SearchKey = 1", "Kintai15", 119},
        {"tKmkLink", "SearchKey = 1", "Kintai20", 118},
        {"tKmkLink", "SearchKey = 1", "Sikyu15", 121},
        {"tKmkLink", "SearchKey = 1", "Sikyu20", 0},
        {"tKmkLink", "SearchKey = 1", "Koujo3", 106},
        {"tKmkLink", "SearchKey = 1", "Koujo9", 0},
        {"tKeiTObj", "SearchKey = 1", "ShikyuCode", 14},
        {"tKeiTObj", "SearchKey = 2", "ShikyuCode", 17},
        {"tKeiTObj", "SearchKey = 5", "TankaCode", 2},
        // counters: the n-th row of each kind took key n
        {"mReCount", "SearchKey = 1", "KOMOKU", 126},
        {"mReCount", "SearchKey = 1", "KEITAN", 22},
        {"mReCount", "SearchKey = 1", "MEIDESIGN", 5},
        {"mReCount", "SearchKey = 1", "TESUU", 1},
        {"mReCount", "SearchKey = 1", "KEIOBJ", 88},
        {"mReCount", "SearchKey = 1", "SIME", 0},
        {"mReCount", "SearchKey = 1", "SYAIN", 0},
        // placeholders and single rows
        {"mBumon", "SearchKey = 0", "BumonCD1", QStringLiteral("zzzz")},
        {"mBumon", "SearchKey = 0", "SyoninKbn", true},
        {"mPost", "SearchKey = 0", "PostCD", QStringLiteral("zzzz")},
        {"mSichou", "SearchKey = 0", "SichousonCode", QStringLiteral("zzzz")},
        {"tPMMente", "SearchKey = 1", "ItemMei1", QStringLiteral("給与明細書")},
        {"tPMMente", "SearchKey = 1", "Koumoku1", true},
        {"tPMMente", "SearchKey = 1", "ItemMei57", QStringLiteral("マイナンバー設定")},
        {"tPMMente", "SearchKey = 1", "ItemMei58", QVariant()},
        {"tTaihiKbn", "SearchKey = 1", "Set3", QStringLiteral("2023/12/20")},
        {"tTaihiKbn", "SearchKey = 1", "Set12", QStringLiteral("16757864")},
        {"tTaihiKbn", "SearchKey = 1", "Set34", QVariant()},
        {"tFBData", "SearchKey = 1", "FileName", QStringLiteral("A:\\FBData.txt")},
        {"tFBData", "SearchKey = 1", "TesuuRyo3", 105.0},
        {"tZRCtrl", "SearchKey = 1", "DataPlaceRec", -1},
        {"tWebMeisai", "SearchKey = 1", "WebMeisaiMsgFlg", true},
        {"tChoReCnt", "SearchKey = 1", "ChoAss", 0},
        {"tSyoriNo", "SearchKey = 1", "SyoriNo", 0},
        // attendance
        {"tSGReCnt", "", "KYUUJITU", 16},
        {"tSGReCnt", "", "JIYUU", 16},
        {"tSGReCnt", "", "KINMU", 0},
        {"tSGReCnt", "", "CALENDER", 0},
        {"tSGBuSel", "", "Bumon", -1},
        {"tSGKLink", "", "Syotei", 87},
        {"tSGKLink", "", "DaitaiDay", 119},
        {"tSGKLink", "", "AfterDaitaiJ", 16},
        {"tSGCont", "", "SyoriYY", 2024},
        {"tSGCont", "", "SimebiDD", 20},
        {"tSGCont", "", "SimebiKbn", 1},
        {"mJiyuu", "Searchkey = 14", "JiyuuNM", QStringLiteral("代替休暇")},
        {"mKyuuji", "KyuujituNM = '春分の日'", "Day", 20},
        {"mKyuuji", "KyuujituNM = '春分の日'", "Month", 3},
        {"mKyuuji", "KyuujituNM = '秋分の日'", "Day", 22},
        {"tJiyuSum", "Jiyuu = 7 AND Kintai = 4", "SummaryKbn", 3},
        {"tJiyuSum", "Jiyuu = 15 AND Kintai = 119", "SummaryKbn", 2},
        {"tJiyuSum", "Jiyuu = 5 AND Kintai = 1", "SummaryKbn", 0},
    };
    // The condition is decoded as UTF-8 because some rows search by a Japanese holiday name. Table
    // and field names are plain ASCII, for which Latin-1 is enough.
    for (const Case& c : cases)
        EXPECT_EQ(valueOf(db_, QLatin1String(c.table), QString::fromUtf8(c.where), QLatin1String(c.field)), c.expected)
            << c.table << " " << c.where << " " << c.field;

    struct Count {
        const char* table;
        int rows;
    };
    // Several of these numbers must agree with the counters checked above: 126 items with KOMOKU,
    // 22 unit prices with KEITAN, 5 designs with MEIDESIGN, 88 rows of tKeiTObj with KEIOBJ, and
    // 16 each for KYUUJITU and JIYUU. When initial data gains a row, both places change. Employees
    // and payslips start at none.
    const Count counts[] = {
        {"mReCount", 1},  {"mKaisya", 1},       {"mSimeSikyu", 1},   {"mBumon", 1},   {"mPost", 1},
        {"mSichou", 1},   {"mKoumoku", 126},    {"mKeisanT", 22},    {"tKeiTObj", 88}, {"tMeisaiDesign", 5},
        {"tKakutei", 1},  {"tGinkouTesuu", 1},  {"tFBData", 1},      {"tMeisaiKmkPoint", 5},
        {"tSYainSort", 1}, {"tKmkLink", 1},     {"tSyoriNo", 1},     {"tTaihiKbn", 1}, {"tPMMente", 1},
        {"tHoken", 47},   {"tWebMeisai", 1},    {"tZRCtrl", 1},      {"tChoReCnt", 1}, {"mSyain", 0},
        {"tMeisai", 0},   {"tSGReCnt", 1},      {"tSGBuSel", 1},     {"tSGSySor", 1}, {"tSGCont", 1},
        {"tSGKLink", 1},  {"mKyuuji", 16},      {"mJiyuu", 16},      {"tJiyuSum", 80}, {"mKinmu", 0},
    };
    for (const Count& c : counts)
        EXPECT_EQ(rowCount(db_, QLatin1String(c.table)), c.rows) << c.table;
    // Keys run 1..n in file order.
    EXPECT_EQ(rowCount(db_, "mKoumoku", "SearchKey BETWEEN 1 AND 126"), 126);
    EXPECT_EQ(rowCount(db_, "mJiyuu", "Searchkey BETWEEN 1 AND 16"), 16);
}

// Every prefecture takes the association's rate of March 2026 (read from
// the published list), split as the installed defaults split it.
TEST_F(NewCompany, PrefectureRates)
{
    // The two counts work together: 47 rows in all, and 47 of them with keys from 1 to 47, leave
    // no row with a key outside that range.
    EXPECT_EQ(rowCount(db_, "tHoken"), 47);
    EXPECT_EQ(rowCount(db_, "tHoken", "SearchKey BETWEEN 1 AND 47"), 47);
    const auto published =
        test::prefectureRates(QStringLiteral("official-tables-extra/health-insurance/kyoukaikenpo-prefectures/2026-03-01.csv"));
    // Fatal because the loop reads the list by position: the prefecture with key n is entry n - 1,
    // so Tokyo, key 13, is at index 12.
    ASSERT_EQ(published.size(), 47u);
    for (int code = 1; code <= 47; ++code) {
        const QString where = QStringLiteral("SearchKey = %1").arg(code);
        const auto rate = [&](const char* f) { return valueOf(db_, "tHoken", where, QLatin1String(f)).toDouble(); };
        // Only the beginning has to match, so the stored name may go on where the published one
        // ends.
        EXPECT_TRUE(valueOf(db_, "tHoken", where, "KenMei").toString().startsWith(published[size_t(code - 1)].first)) << code;
        // Both sides become whole numbers so that binary fractions cannot spoil the comparison.
        // Tokyo's published 9.85 times 100 gives 985. The table's halves give (30.9 + 18.35) * 20
        // = 985: times 2 for both halves, times 10 for tenths of a per mille.
        const qint64 perMilleTenths = qRound64(published[size_t(code - 1)].second.toDouble() * 100);
        EXPECT_EQ(qRound64((rate("KihonKyuyoS") + rate("TokuteiKyuyoS")) * 20), perMilleTenths) << code;
        EXPECT_EQ(qRound64((rate("KihonSyoyoB") + rate("TokuteiSyoyoB")) * 20), perMilleTenths) << code;
        // The specific part is the same in every prefecture, so the differences between
        // prefectures lie in the basic part alone.
        for (const char* f : {"TokuteiKyuyoS", "TokuteiKyuyoB", "TokuteiSyoyoS", "TokuteiSyoyoB"})
            EXPECT_EQ(rate(f), 18.35) << code << f;
    }
    // Niigata has the lowest rate, Saga the highest.
    EXPECT_EQ(valueOf(db_, "tHoken", "SearchKey = 15", "KihonKyuyoS").toDouble(), 27.7);
    // Checked back in percent: 34.4 + 18.35 = 52.75 per mille is one half, so the whole is 10.55
    // %. Niigata's 27.7 gives 46.05 and 9.21 % in the same way.
    EXPECT_EQ(valueOf(db_, "tHoken", "SearchKey = 41", "KihonKyuyoS").toDouble(), 34.4);
}

// A company takes the rates in force on the day it is made, not those of
// its first processing year.
TEST(NewCompanyRates, TheRatesOfTheDayItIsMade)
{
    // The days stand on both sides of each change. The care rate moves on 1 March, from 7.95 to
    // 8.1, and the employment rates on 1 April, from 5.5 and 9.0 to 5.0 and 8.5. The processing
    // year is 2024 in every round, so only the clock can cause the differences.
    struct Case {
        int y, m, d;
        double ippanS, ippanB, kaigo;
    } cases[] = {{2025, 6, 1, 5.5, 9.0, 7.95},      // fiscal 2025, care of March 2025
                 {2026, 3, 1, 5.5, 9.0, 8.1},       // the care rate of March 2026, employment still of 2025
                 {2026, 3, 31, 5.5, 9.0, 8.1},
                 {2026, 4, 1, 5.0, 8.5, 8.1}};      // fiscal 2026
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.y << "-" << c.m << "-" << c.d);
        // Each round has its own drive, so no company of an earlier round is there to be replaced
        // or read by mistake.
        TestDrive drive;
        test::FakeClock clock(encodeDate(c.y, c.m, c.d));
        MsgScript script;
        ASSERT_TRUE(funcNewCompanyMake(drive.dataFolder(), setupParams(QStringLiteral("2024")), kCaption));
        db::Database db(drive.dataFolder());
        EXPECT_EQ(valueOf(db, "mKaisya", QString(), "IppanSRitu").toDouble(), c.ippanS);
        EXPECT_EQ(valueOf(db, "mKaisya", QString(), "IppanBRitu").toDouble(), c.ippanB);
        EXPECT_EQ(valueOf(db, "mKaisya", QString(), "KaigoSRitu").toDouble(), c.kaigo);
        EXPECT_EQ(valueOf(db, "mKaisya", QString(), "KounenSKRitu").toDouble(), 91.5);
        // Assigning an empty Database lets go of the handle before the folder is closed, and both
        // happen before the drive goes at the end of the round.
        db = db::Database();
        db::closeFolder(drive.dataFolder());
    }
}

// The unique keys hold: rows that would repeat one are refused.
TEST_F(NewCompany, UniqueKeysAreEnforced)
{
    struct Case {
        const char* table;
        QVariantMap first, second;
    };
    // In the first three cases the two rows have different SearchKey values, so the refusal must
    // come from another unique key. For mKoumoku that is the repeated sign: 127 and 128 lie beyond
    // the 126 keys in use, and the sort keys differ. Only mSyain repeats SearchKey itself.
    const Case cases[] = {
        // two payslips for one employee, pay kind and month
        {"tMeisai.DB",
         {{"SearchKey", 1}, {"SyainKey", 7}, {"ShikyuKubun", 0}, {"ShikyuKai", 4}},
         {{"SearchKey", 2}, {"SyainKey", 7}, {"ShikyuKubun", 0}, {"ShikyuKai", 4}}},
        {"tBeforeMeisai.DB",
         {{"SearchKey", 1}, {"SyainKey", 7}, {"ShikyuKubun", 1}, {"SyoriNen", 2024}, {"ShikyuKai", 2}},
         {{"SearchKey", 2}, {"SyainKey", 7}, {"ShikyuKubun", 1}, {"SyoriNen", 2024}, {"ShikyuKai", 2}}},
        {"mKoumoku.db",
         {{"SearchKey", 127}, {"ItemSign", "SHIKYU0127"}, {"ItemMei", "手当"}, {"SortKey", 901}},
         {{"SearchKey", 128}, {"ItemSign", "SHIKYU0127"}, {"ItemMei", "手当２"}, {"SortKey", 902}}},
        {"mSyain.DB", {{"SearchKey", 1}}, {{"SearchKey", 1}}},
    };
    db::Transaction tx(db_);  // rolled back: the company stays as made
    for (const Case& c : cases) {
        db::Table t(db_, QLatin1String(c.table));
        auto put = [&](const QVariantMap& row) {
            t.append();
            for (auto it = row.begin(); it != row.end(); ++it)
                t.field(it.key()).setValue(it.value());
            t.post();
        };
        // Outside the try on purpose: the first row has to be accepted, and an exception here
        // fails the test instead of passing for the expected refusal.
        put(c.first);
        try {
            put(c.second);
            ADD_FAILURE() << c.table << ": the second row was stored";
        } catch (const db::DbError& e) {
            EXPECT_EQ(e.code(), db::ErrorCode::KeyViolation) << c.table;
            // Drops the refused row, so that it is not left pending in the table when the round
            // ends.
            t.cancel();
        }
    }
}

// -------------------------------------------------------------- failures

class NewCompanyFailure : public ::testing::Test {
protected:
    // The old company is plain text under the database's file name. That is enough, because the
    // tests compare bytes and never open it as a database.
    void SetUp() override
    {
        // A company folder that was there before: it must survive any failure.
        const QString f = drive_.makeFolder();
        QDir().mkpath(f + QStringLiteral("/Backup01"));
        QFile a(f + QStringLiteral("/tables.sqlite3"));
        a.open(QIODevice::WriteOnly);
        a.write("the old company");
        QFile b(f + QStringLiteral("/Backup01/Bak01"));
        b.open(QIODevice::WriteOnly);
        b.write("old backup");
        // Closing writes out what QFile still buffers. A snapshot taken earlier could record files
        // shorter than they end up, and expectUntouched would then report a change nobody made.
        a.close();
        b.close();
        before_ = folderSnapshot(f);
    }
    // Compares the old folder byte for byte and then looks beside it. Hidden entries are listed
    // too, since a half-built folder may have a name starting with a dot, like the .DAT001.new
    // used in the swap test.
    void expectUntouched()
    {
        EXPECT_EQ(folderSnapshot(drive_.dataFolder()), before_);
        EXPECT_EQ(QDir(drive_.parentOfData()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
                  QStringList{QStringLiteral("DAT001")});
    }

    TestDrive drive_;
    // The folder as it was before the call under test. A test that changes the folder on purpose
    // has to take it again, as FolderInUseByAnotherProgram does.
    QMap<QString, QByteArray> before_;
};

TEST_F(NewCompanyFailure, MissingInitialDataFile)
{
    for (const char* file : {"KmkInit.txt", "PrnMenu.txt", "KyjInit.txt", "JiyInit.txt", "Version.ini"}) {
        SCOPED_TRACE(file);
        // A drive of its own for each round, in place of the fixture's drive_: the removed file is
        // not put back, and the next round must miss only its own.
        TestDrive drive;
        const QString folder = drive.makeFolder();
        drive.removeInitFile(QLatin1String(file));
        MsgScript script;
        EXPECT_FALSE(funcNewCompanyMake(folder, setupParams(), kCaption));
        ASSERT_EQ(script.count(), 1);
        EXPECT_EQ(script.shown()[0].kind, MsgKind::Error);
        EXPECT_TRUE(script.shown()[0].text.contains(QLatin1String(file), Qt::CaseInsensitive));
        // makeFolder left the folder there without files, and the failed call must not have put
        // any into it.
        EXPECT_EQ(folderSnapshot(folder), (QMap<QString, QByteArray>{}));
        EXPECT_EQ(QDir(drive.parentOfData()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
                  QStringList{QStringLiteral("DAT001")});
    }
}

TEST_F(NewCompanyFailure, RefusedRowStopsEverything)
{
    // The second unit price repeats the first one's sign.
    drive_.writeInitFile(QStringLiteral("KtnInit.txt"), QStringLiteral("KEITAN0001,欠勤控除単価,1,1,0,0,2,100,0,2\n"
                                                                      "KEITAN0001,遅早控除単価,1,0,0,0,2,100,0,2\n"));
    // Both lines are well formed, so the refusal comes from the table's key when the second row is
    // stored, and the message carries a database error code instead of a file and line. By then
    // the build is under way, which makes the check for leftovers matter.
    MsgScript script;
    EXPECT_FALSE(funcNewCompanyMake(drive_.dataFolder(), setupParams(), kCaption));
    ASSERT_EQ(script.count(), 1);
    EXPECT_EQ(script.shown()[0].lines().first(), QStringLiteral("データ初期化ウィザード(procDataMake)"));
    EXPECT_TRUE(script.shown()[0].lines().at(1).startsWith(QStringLiteral("%1 :").arg(db::ErrorCode::KeyViolation)));
    expectUntouched();
}

// Damaged installed files: numbers that overflow their field, texts longer
// than theirs, files cut short or left empty. Each is refused naming its
// file and line, and no company is made.
TEST_F(NewCompanyFailure, DamagedInitialDataIsRefusedNamingFileAndLine)
{
    // Gives the file as decoded text, so that cutLast and firstWith can work on columns without
    // splitting a two-byte character.
    const auto installed = [&](const QString& name) {
        QFile f(drive_.initDat() + QLatin1Char('/') + name);
        EXPECT_TRUE(f.open(QIODevice::ReadOnly));
        return cp932::decode(f.readAll());
    };
    // The file without its last data line's columns from `keep` on.
    const auto cutLast = [](const QString& text, int keep) {
        // Blank and comment lines at the end are removed first, so the cut hits real data. The
        // text must contain at least one data line, as lines.last() needs something to return.
        QStringList lines = text.split(u'\n');
        while (!lines.isEmpty() && (lines.last().trimmed().isEmpty() || lines.last().startsWith(QLatin1String("//"))))
            lines.removeLast();
        // section counts from 0 and includes its end, so keep = 3 leaves columns 0, 1 and 2.
        lines.last() = lines.last().section(u',', 0, keep - 1);
        return lines.join(u'\n');
    };
    // The file's first data line with column `col` (from 0) replaced.
    const auto firstWith = [](const QString& text, int col, const QString& value) {
        QStringList lines = text.split(u'\n');
        for (QString& line : lines) {
            if (line.trimmed().isEmpty() || line.startsWith(QLatin1String("//")))
                continue;
            // A trailing comment is dropped before the split; otherwise its commas would count as
            // columns. The column number must exist in the line, since the assignment below does
            // not add one.
            QStringList fields = line.section(QLatin1String("//"), 0, 0).split(u',');
            fields[col] = value;
            line = fields.join(u',');
            break;
        }
        return lines.join(u'\n');
    };
    // 23 nines are more than a 64-bit integer can hold, whose largest value has 19 digits. In a
    // number column they overflow, in column 4 of KmkInit.txt they are a text too long for its
    // field.
    const QString digits23(23, u'9');
    struct Case {
        const char* file;
        QString text;
        const char* message;
    };
    const Case cases[] = {
        {"KmkInit.txt", firstWith(installed(QStringLiteral("KmkInit.txt")), 0, digits23), "数値が正しくありません。"},
        {"KmkInit.txt", firstWith(installed(QStringLiteral("KmkInit.txt")), 4, digits23), "文字列が長すぎます。"},
        {"KmkInit.txt", cutLast(installed(QStringLiteral("KmkInit.txt")), 20), "項目が足りません。"},
        {"KtnInit.txt", cutLast(installed(QStringLiteral("KtnInit.txt")), 3), "項目が足りません。"},
        {"KtnInit.txt", firstWith(installed(QStringLiteral("KtnInit.txt")), 7, QStringLiteral("1e99")), "数値が正しくありません。"},
        {"MeiPnt.txt", cutLast(installed(QStringLiteral("MeiPnt.txt")), 100), "項目が足りません。"},
        {"PrnMenu.txt", cutLast(installed(QStringLiteral("PrnMenu.txt")), 1), "項目が足りません。"},
        {"PrnMenu.txt", installed(QStringLiteral("PrnMenu.txt")).section(u'\n', 0, 20), "行目"},
        {"KyjInit.txt", QString(), "途中で終わっています"},
        {"KyjInit.txt", cutLast(installed(QStringLiteral("KyjInit.txt")), 4), "項目が足りません。"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.file) + " " + c.message);
        const QString original = installed(QLatin1String(c.file));
        drive_.writeInitFile(QLatin1String(c.file), c.text);
        MsgScript script;
        EXPECT_FALSE(funcNewCompanyMake(drive_.dataFolder(), setupParams(), kCaption));
        ASSERT_EQ(script.count(), 1);
        EXPECT_TRUE(script.shown()[0].text.contains(QLatin1String(c.file))) << script.shown()[0].text.toStdString();
        EXPECT_TRUE(script.shown()[0].text.contains(QString::fromUtf8(c.message))) << script.shown()[0].text.toStdString();
        EXPECT_TRUE(script.shown()[0].text.contains(QStringLiteral("行目")) )
            << script.shown()[0].text.toStdString();
        expectUntouched();
        // The next round must find a complete set of files again, or it could be refused because
        // of this round's damage.
        drive_.writeInitFile(QLatin1String(c.file), original);
    }
}

TEST_F(NewCompanyFailure, LineOfTooManyFields)
{
    // Five fields are followed by 600 commas, which makes 605 fields in a single line.
    drive_.writeInitFile(QStringLiteral("JiyInit.txt"), QStringLiteral("0,0,1,出勤,出勤") + QString(600, QLatin1Char(',')));
    MsgScript script;
    EXPECT_FALSE(funcNewCompanyMake(drive_.dataFolder(), setupParams(), kCaption));
    ASSERT_EQ(script.count(), 1);
    EXPECT_TRUE(script.shown()[0].text.contains(QStringLiteral("JiyInit.txt 1行目")));
    expectUntouched();
}

// Damaged initial data is refused, naming the file and the line, before
// anything is built.
TEST_F(NewCompanyFailure, DamagedInitialDataIsRefusedWithFileAndLine)
{
    const QString shipped = drive_.initDat();
    // Returns raw bytes, not text, because some of the damage below consists of bytes that cannot
    // be decoded and would be lost on the way through a QString.
    auto shippedBytes = [&](const char* name) {
        QFile f(shipped + QLatin1Char('/') + QLatin1String(name));
        EXPECT_TRUE(f.open(QIODevice::ReadOnly));
        return f.readAll();
    };
    // The first n data lines of a shipped file, comments dropped.
    auto dataLines = [&](const char* name, int n) {
        // With comments and blank lines gone, the n-th data line is also the n-th line of the new
        // file, so the cases can give line numbers directly. Asking for more lines than the file
        // has returns all of them.
        QByteArray out;
        int taken = 0;
        for (const QByteArray& line : shippedBytes(name).split('\n')) {
            const QByteArray data = line.left(line.indexOf("//") < 0 ? line.size() : line.indexOf("//")).trimmed();
            if (data.isEmpty() || taken == n)
                continue;
            out += data + "\r\n";
            ++taken;
        }
        return out;
    };
    QByteArray badByte = dataLines("KtnInit.txt", 22);
    badByte.replace(badByte.indexOf("\r\n", badByte.indexOf("\r\n") + 1) + 2, 0, QByteArray("\x81\x20"));
    QByteArray mdnDangling = dataLines("MdnInit.txt", 5);
    {
        // Line 2 names item 999 in its first attendance slot.
        QList<QByteArray> lines = mdnDangling.split('\n');
        QList<QByteArray> fields = lines[1].split(',');
        fields[2] = "999";
        lines[1] = fields.join(',');
        mdnDangling = lines.join('\n');
    }
    QByteArray meiDangling = dataLines("MeiPnt.txt", 5);
    // Replaces the text before the first comma, the number of the design the line belongs to. Only
    // five designs are installed, so 9 refers to none.
    meiDangling.replace(0, meiDangling.indexOf(','), "9");

    struct Case {
        const char* file;
        QByteArray bytes;
        const char* says;
        const char* where;
    };
    std::vector<Case> cases = {
        {"KmkInit.txt", dataLines("KmkInit.txt", 60), "途中で終わっています", "<KmkInit.txt 60行目>"},
        {"KmkInit.txt", QByteArray(), "データがありません", "<KmkInit.txt 1行目>"},
        {"KmkInit.txt", cp932::decode(dataLines("KmkInit.txt", 126)).toUtf8(),
         "Shift-JISとして読めません", "<KmkInit.txt 1行目>"},
        {"KtnInit.txt", badByte, "Shift-JISとして読めません", "<KtnInit.txt 3行目>"},
        {"MdnInit.txt", mdnDangling, "KmkInit.txtにない番号999", "<MdnInit.txt 2行目>"},
        {"MeiPnt.txt", meiDangling, "MdnInit.txtにない番号9", "<MeiPnt.txt 1行目>"},
        {"JiyInit.txt", dataLines("JiyInit.txt", 10), "16件目がありません", "<JiyInit.txt 10行目>"},
    };
    // Damage made on each shipped file at its first data line: a NUL byte,
    // a line of a megabyte, a line of 512 fields, the line repeated fifty
    // times where each line is a record of its own (a unit price's sign
    // repeated is refused by its table's key: RefusedRowStopsEverything).
    struct Shipped {
        const char* file;
        bool fields;    // comma-separated records of a layout
        bool repeated;  // a repeated line is named by the file's own check
    };
    const Shipped shippedFiles[] = {{"KmkInit.txt", true, true}, {"KtnInit.txt", true, false}, {"MdnInit.txt", true, true},
                                    {"GtrInit.txt", true, true}, {"MeiPnt.txt", true, true},   {"PrnMenu.txt", true, true},
                                    {"KyjInit.txt", true, true}, {"JiyInit.txt", true, true},  {"Version.ini", false, false}};
    // A deque leaves its elements in place when more are added at the end. In a vector the strings
    // would move as it grows, and the pointers already stored in the cases would dangle.
    std::deque<std::string> texts;  // what the cases' `where` points at
    // Builds the closing part of the expected message, for example <PrnMenu.txt 4行目 2列目> with a
    // column given in more. The pointer it returns stays valid as long as texts does.
    auto where = [&](const char* file, int line, const char* more = "") {
        texts.push_back(QStringLiteral("<%1 %2行目%3>").arg(QLatin1String(file)).arg(line).arg(QString::fromUtf8(more)).toStdString());
        return texts.back().c_str();
    };
    auto dataOf = [](const QByteArray& line) { return line.left(line.indexOf("//") < 0 ? line.size() : line.indexOf("//")).trimmed(); };
    for (const Shipped& f : shippedFiles) {
        const QList<QByteArray> lines = shippedBytes(f.file).split('\n');
        int first = 0;
        // Looks for the first line with data left once its comment is cut off; the file must have
        // one. The index counts from 0, so messages name it as first + 1.
        while (dataOf(lines[first]).isEmpty())
            ++first;
        const QByteArray data = dataOf(lines[first]);
        // Puts the given line in place of the first data line and leaves the rest of the file
        // alone. With times = 50 it adds 49 copies right after it.
        auto withLine = [&](const QByteArray& line, int times = 1) {
            QList<QByteArray> out = lines;
            out[first] = line;
            for (int i = 1; i < times; ++i)
                out.insert(first + 1, line);
            return out.join('\n');
        };
        QByteArray nul = data;
        nul.insert(1, '\0');
        cases.push_back({f.file, withLine(nul), "制御文字があります", where(f.file, first + 1)});
        cases.push_back({f.file, withLine(data + QByteArray(1 << 20, 'x')), "バイトを超えています", where(f.file, first + 1)});
        // A line with k commas has k + 1 fields. Adding 511 - k commas brings it to 511 and so to
        // 512 fields: a line with 4 commas gets 507 more.
        if (f.fields)
            cases.push_back({f.file, withLine(data + QByteArray(512 - 1 - data.count(','), ',')), "項目数が", where(f.file, first + 1)});
        // The first copy is still valid; the second one, a line further down, is the repetition,
        // hence first + 2.
        if (f.repeated)
            cases.push_back({f.file, withLine(data, 50), "が重複しています", where(f.file, first + 2)});
    }
    // The menu's flag is a number; the version file is CP932 like the rest.
    {
        QByteArray menu = shippedBytes("PrnMenu.txt");
        const QByteArray entry = cp932::encode(QStringLiteral("給与明細書,"));
        ASSERT_TRUE(menu.contains(entry + '1'));
        menu.replace(entry + '1', entry + QByteArray(23, '9'));
        cases.push_back({"PrnMenu.txt", menu, "数値が正しくありません", where("PrnMenu.txt", 4, " 2列目")});
        // The UTF-8 text stands in a comment line, yet the file is still refused: the encoding has
        // to be right for the whole file, not only for the lines that are used.
        cases.push_back({"Version.ini", "; " + QStringLiteral("版の番号").toUtf8() + "\r\n" + shippedBytes("Version.ini"),
                         "Shift-JISとして読めません", where("Version.ini", 1)});
    }
    for (const Case& c : cases) {
        SCOPED_TRACE(c.where);
        // Read before the file is opened for writing, since Truncate empties it at once.
        const QByteArray kept = shippedBytes(c.file);
        QFile f(shipped + QLatin1Char('/') + QLatin1String(c.file));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(c.bytes);
        f.close();
        MsgScript script;
        EXPECT_FALSE(funcNewCompanyMake(drive_.dataFolder(), setupParams(), kCaption));
        ASSERT_EQ(script.count(), 1);
        EXPECT_EQ(script.shown()[0].kind, MsgKind::Error);
        EXPECT_TRUE(script.shown()[0].text.contains(QString::fromUtf8(c.says))) << script.shown()[0].text.toStdString();
        // The place must close the message, so a wrong line number or an extra column fails even
        // if the reason is right.
        EXPECT_TRUE(script.shown()[0].text.endsWith(QString::fromUtf8(c.where))) << script.shown()[0].text.toStdString();
        expectUntouched();
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        // f goes out of scope with the round, which closes the file and writes the bytes out
        // before the next round reads it.
        f.write(kept);
    }
    // Put back, the files make a company again.
    MsgScript script;
    // Made in a second folder, so success does not depend on replacing the old company. It comes
    // after the loop because expectUntouched allows nothing but DAT001 beside it.
    EXPECT_TRUE(funcNewCompanyMake(drive_.dataFolder(QStringLiteral("DAT002")), setupParams(), kCaption));
    EXPECT_EQ(script.count(), 0);
}

// Without the rates of the day no company is made: its premiums would be
// guesses. (A missing or damaged rate file is refused the same way, naming
// the file.)
TEST_F(NewCompanyFailure, NoRateInForceOnTheDay)
{
    test::FakeClock clock(encodeDate(2022, 4, 1));  // before the first care rate installed
    MsgScript script;
    EXPECT_FALSE(funcNewCompanyMake(drive_.dataFolder(), setupParams(), kCaption));
    ASSERT_EQ(script.count(), 1);
    EXPECT_EQ(script.shown()[0].kind, MsgKind::Error);
    // The message has to name both the rate table and the day that was looked up, here the day set
    // on the clock.
    EXPECT_TRUE(script.shown()[0].text.contains(QStringLiteral("tHokenRitu.DB")) &&
                script.shown()[0].text.contains(QStringLiteral("2022/04/01")))
        << script.shown()[0].text.toStdString();
    expectUntouched();
}

TEST_F(NewCompanyFailure, ParametersThatCannotMakeACompany)
{
    struct Case {
        int index;
        const char* value;
    };
    // Each case spoils one entry of an otherwise good list, such as a month of 13 or a year that
    // is not a number, so the refusal can only be due to that entry.
    const Case cases[] = {{SetupParam::ClosingDay, "28"}, {SetupParam::PayDay, "0"}, {SetupParam::Month, "13"},
                          {SetupParam::Year, "x"},        {SetupParam::SyahoStart, "3"}, {SetupParam::Kind, "2"}};
    for (const Case& c : cases) {
        QStringList p = setupParams();
        p[c.index] = QLatin1String(c.value);
        MsgScript script;
        EXPECT_FALSE(funcNewCompanyMake(drive_.dataFolder(), p, kCaption)) << c.index;
        EXPECT_EQ(script.count(), 1) << c.index;
    }
    MsgScript script;
    // A list cut to its first ten entries must be refused as well, instead of being read past its
    // end.
    EXPECT_FALSE(funcNewCompanyMake(drive_.dataFolder(), setupParams().mid(0, 10), kCaption));
    // One check at the end covers all the rounds: nothing restores the folder in between, so a
    // change made by any of them would still show.
    expectUntouched();
}

TEST_F(NewCompanyFailure, FolderInUseByAnotherProgram)
{
    // Another process holds the folder's lock file, as a program working
    // in the folder does.
    wd::test::FolderHolder holder(drive_.dataFolder());
    ASSERT_TRUE(holder.waitUntilReady()) << holder.output().toStdString();
    // Taken again because the holder's lock file may now be in the folder, and it would otherwise
    // count as a change made by the failed call.
    before_ = folderSnapshot(drive_.dataFolder());

    MsgScript script;
    EXPECT_FALSE(funcNewCompanyMake(drive_.dataFolder(), setupParams(), kCaption));
    ASSERT_EQ(script.count(), 1);
    EXPECT_TRUE(script.shown()[0].text.contains(QStringLiteral("使用中")));
    holder.kill();
    expectUntouched();
}

// A folder holding an earlier company ends with the new one only.
TEST(NewCompanyReplace, EarlierCompanyIsReplacedWhole)
{
    TestDrive drive;
    {
        MsgScript script;
        ASSERT_TRUE(funcNewCompanyMake(drive.dataFolder(), setupParams(QStringLiteral("2023")), kCaption));
    }
    // The old company gets two marks of its own, a loose file in a backup folder and an employee
    // row in the database. Both must be gone later, which shows that the folder was replaced and
    // not merely filled with new tables.
    QFile extra(drive.dataFolder() + QStringLiteral("/Backup02/monthly.lzh"));
    ASSERT_TRUE(extra.open(QIODevice::WriteOnly));
    extra.write("an old backup");
    extra.close();
    {
        db::Database db(drive.dataFolder());
        db::Table t(db, QStringLiteral("mSyain.DB"));
        t.append();
        t.field(QStringLiteral("SearchKey")).setAsInteger(1);
        t.post();
    }
    // The folder is open here, as the data selection holds it: it is closed for the swap.
    MsgScript script;
    ASSERT_TRUE(funcNewCompanyMake(drive.dataFolder(), setupParams(QStringLiteral("2025")), kCaption));
    EXPECT_EQ(script.count(), 0);
    // Opened only after the swap, so the checks read the new company's files.
    db::Database db(drive.dataFolder());
    EXPECT_EQ(valueOf(db, "mKaisya", QString(), "SyoriNen"), 2025);
    EXPECT_EQ(rowCount(db, "mSyain"), 0);
    EXPECT_EQ(rowCount(db, "mKoumoku"), 126);
    EXPECT_FALSE(QFileInfo::exists(drive.dataFolder() + QStringLiteral("/Backup02/monthly.lzh")));
    EXPECT_EQ(QDir(drive.parentOfData()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
              QStringList{QStringLiteral("DAT001")});
    db::closeFolder(drive.dataFolder());
}

// A folder that does not exist yet is made with its parents.
TEST(NewCompanyReplace, MissingFolderIsMade)
{
    TestDrive drive;
    const QString folder = drive.root() + QStringLiteral("/Z/RADARAR/KAISYA01");
    MsgScript script;
    ASSERT_TRUE(funcNewCompanyMake(folder, setupParams(), kCaption));
    // The third backup slot shows that the folder was filled with its subfolders, not just
    // created.
    EXPECT_TRUE(QFileInfo(folder + QStringLiteral("/Backup03/Bak03")).isFile());
    db::closeFolder(folder);
}

// The identity read back into the caller's record.
TEST(NewCompanyReplace, RecordReadBack)
{
    TestDrive drive;
    QStringList p = setupParams();
    // Differs from the 0 the company of the other tests has, so the 1 expected in GengoKubun below
    // must come from this setting.
    p[SetupParam::YearDisplay] = QStringLiteral("1");
    {
        MsgScript script;
        ASSERT_TRUE(funcNewCompanyMake(drive.dataFolder(), p, kCaption));
    }
    TDataListRec rec;
    // A fill that is neither zero nor empty makes both kinds of field visible: those read back
    // must lose it, even when their value is empty or 0, and all others must still have it.
    // Filling and comparing by bytes requires the record to stay trivially copyable.
    std::memset(&rec, 0x5A, sizeof rec);
    TDataListRec before = rec;
    procDataListRecRead(drive.dataFolder(), rec, kCaption);
    EXPECT_EQ(dataListText(rec.KaisyaMei), QStringLiteral("株式会社ホルドラ商事"));
    EXPECT_EQ(dataListText(rec.Content), QStringLiteral("株式会社ホルドラ商事"));
    EXPECT_EQ(dataListText(rec.KaisyaCode), QString());
    EXPECT_EQ(dataListText(rec.Password1), QString());
    EXPECT_EQ(rec.GengoKubun, 1);
    EXPECT_EQ(rec.SyoriNen, 2024);
    EXPECT_EQ(rec.SyoriTuki, 0);
    // Fields the read-back does not own keep their bytes.
    EXPECT_EQ(std::memcmp(rec.OpCode, before.OpCode, sizeof rec.OpCode), 0);
    EXPECT_EQ(std::memcmp(rec.Holder, before.Holder, sizeof rec.Holder), 0);
    // Compares everything from SyoriKai to the end of the record in one go. A field that is read
    // back must therefore stand before SyoriKai, or this comparison has to be split.
    EXPECT_EQ(std::memcmp(&rec.SyoriKai, &before.SyoriKai, sizeof rec - offsetof(TDataListRec, SyoriKai)), 0);
    db::closeFolder(drive.dataFolder());
}


// The swap at the end, with and without the file system's exchange.
TEST(NewCompanySwap, NewFolderTakesThePlaceOfTheOld)
{
    // Both ways of swapping must give the same result, so every step below runs once with the
    // exchange and once without.
    for (bool exchange : {true, false}) {
        SCOPED_TRACE(exchange);
        QTemporaryDir dir;
        const QString target = dir.filePath(QStringLiteral("DAT001"));
        // The new folder lies beside the target, on the same file system, where a folder can be
        // renamed without copying its files.
        const QString build = dir.filePath(QStringLiteral(".DAT001.new"));
        // The file is closed when the lambda returns, so the snapshots see all its bytes. A failed
        // ASSERT leaves only the lambda, not the test.
        auto put = [](const QString& path, const QByteArray& bytes) {
            QDir().mkpath(QFileInfo(path).absolutePath());
            QFile f(path);
            ASSERT_TRUE(f.open(QIODevice::WriteOnly));
            f.write(bytes);
        };
        put(target + QStringLiteral("/tables.sqlite3"), "old");
        put(target + QStringLiteral("/Backup01/Bak01"), "old backup");
        put(build + QStringLiteral("/tables.sqlite3"), "new");
        const auto oldFiles = folderSnapshot(target);
        const auto newFiles = folderSnapshot(build);

        ASSERT_TRUE(schema::detail::moveIntoPlace(build, target, exchange));
        EXPECT_EQ(folderSnapshot(target), newFiles);
        // The old files are not deleted by the move: they end up under the build folder's name,
        // and removing them is left to the caller.
        EXPECT_EQ(folderSnapshot(build), oldFiles);
        EXPECT_EQ(QDir(dir.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
                  (QStringList{QStringLiteral(".DAT001.new"), QStringLiteral("DAT001")}));

        // Nothing to put in place: the target stays as it is.
        QDir(build).removeRecursively();
        EXPECT_FALSE(schema::detail::moveIntoPlace(build, target, exchange));
        EXPECT_EQ(folderSnapshot(target), newFiles);

        // A target that is not there yet.
        put(build + QStringLiteral("/tables.sqlite3"), "newer");
        const QString fresh = dir.filePath(QStringLiteral("DAT002"));
        // With no old folder to trade places with this is a plain move, so afterwards nothing
        // remains under the build name.
        ASSERT_TRUE(schema::detail::moveIntoPlace(build, fresh, exchange));
        EXPECT_EQ(fileBytesOf(fresh + QStringLiteral("/tables.sqlite3")), QByteArray("newer"));
        EXPECT_FALSE(QFileInfo::exists(build));
    }
}

}  // namespace
