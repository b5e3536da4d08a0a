/*
 * Runs the save of a company's settings against a fixture database and compares three places
 * afterwards: the stored rows, the record KaisyaDef in memory and the message boxes that MsgScript
 * recorded. An input is read from KaisyaDef, edited, checked, written in a transaction, and
 * KaisyaDef is then refreshed from what was stored. KaisyaDef, CompanyCarry, OpMNAdmin and
 * HokenRituHenkou are globals, so a row written directly into a table is not seen in the record
 * until a refresh. The suites for accounts and My Numbers build on the same path, while the one
 * for prefecture rates calls the store of the rate table itself.
 */
#include "foundation/core/uMNLog.h"
#include "masters/KaisyaMyNumber.h"
#include "masters/KaisyaRecord.h"
#include "masters/KenkoHokenRates.h"
#include "masters/MasterSteps.h"
#include "masters/tests/MastersFixture.h"
#include "platform/core/paths.h"

namespace wd::masters::test {
namespace {

// Base of the other database fixtures here. The globals it sets or lets a test replace outlive the
// fixture object, so TearDown puts them back.
class CompanyRecord : public MastersFixture {
protected:
    void SetUp() override
    {
        MastersFixture::SetUp();
        // Western years, so that the year entry is the year itself.
        setFirst(QStringLiteral("mKaisya.DB"), {{"GengoKubun", 1}, {"SyoriNen", 2020}});
        // loaded() builds its input from KaisyaDef and not from the row alone, so the row just
        // written has to reach the record before a test starts. Without this the year would be the
        // one the record held before.
        refreshCompanyRecord();
        OpMNAdmin = true;
    }
    void TearDown() override
    {
        // ALateFailureLeavesEverythingAsItWas installs a lambda that captures the fixture. Left in
        // place, it would be called by a later test's save after that object is gone.
        CompanyCarry = procAttendanceCompanyCarry;
        OpMNAdmin = false;
        MastersFixture::TearDown();
    }

    // Gives a new input each time. One that was read earlier keeps its own values, so call this
    // again after a save or after changing KaisyaDef to see the present state.
    TKaisyaInput loaded() { return funcKaisyaInputRead(company, KaisyaDef); }

    // Checks and saves as the window does, refreshing the record after a commit.
    bool checkAndSave(TKaisyaInput& in, bool mnEditOpen = false)
    {
        // Stops at the first refusal: a failed check never reaches the write, and a failed write
        // never reaches the refresh, so KaisyaDef then still shows what it held before. A
        // successful save also changes the input: new accounts carry their drawn keys afterwards,
        // and deleteAll is cleared.
        if (!funcUpdateCheck(company, in, mnEditOpen, true).ok)
            return false;
        if (!funcUpdateRecord(company, in))
            return false;
        return procKaisyaDefSet();
    }

    // Puts one row of the year into each of the three history tables that a year change clears,
    // all under the same key.
    void addHistory(int year)
    {
        // Static, so the keys go on rising through all tests of the process. Two calls within a
        // test never collide, even for the same year.
        static int key = 0;
        ++key;
        addRow(QStringLiteral("tBeforeMeisai.DB"), {{"SearchKey", key}, {"SyoriNen", year}});
        addRow(QStringLiteral("tBMFree.DB"), {{"SearchKey", key}, {"SyoriNen", year}});
        addRow(QStringLiteral("tBeforeHoken.db"), {{"SyainKey", key}, {"SyoriNen", year}});
    }

    // Gives one entry per row in rising order. A year stored twice shows up twice, and an emptied
    // table gives an empty list.
    QList<int> historyYears(const QString& table)
    {
        QList<int> years;
        db::Query q(company, QStringLiteral("SELECT SyoriNen FROM \"%1\" ORDER BY SyoriNen").arg(table));
        for (q.open(); !q.eof(); q.next())
            years << q.field(0).asInteger();
        return years;
    }

    // The values from the arguments are inserted after those in more and win over them; just the
    // name is left alone when more brings one. The code is the key padded to four digits, so key 1
    // becomes 0001. Premium columns such as KenkoHoken and KenkoHoken_Org have to come through
    // more.
    void addEmployee(int key, int prefecture, double standard, QVariantMap more = {})
    {
        more.insert(QStringLiteral("SearchKey"), key);
        more.insert(QStringLiteral("SyainCD"), QStringLiteral("%1").arg(key, 4, 10, QLatin1Char('0')));
        if (!more.contains(QStringLiteral("SyainNM")))
            more.insert(QStringLiteral("SyainNM"), QStringLiteral("社員%1").arg(key));
        more.insert(QStringLiteral("Todohuken"), prefecture);
        more.insert(QStringLiteral("KenkoHoken_A"), standard);
        addRow(QStringLiteral("mSyain.DB"), more);
    }
};

// A change to year N leaves the history of N - 1 alone. Of 2018 to 2021, the change to 2021
// removes 2018 and 2019 as too old and 2021 as the year now begun, which leaves 2020.
TEST_F(CompanyRecord, YearChangeKeepsOnlyTheYearBefore)
{
    for (int y : {2018, 2019, 2020, 2021})
        addHistory(y);
    TKaisyaInput in = loaded();
    ASSERT_EQ(in.yearText, QStringLiteral("2020"));
    in.yearText = QStringLiteral("2021");
    {
        // The script answers the confirmation in the user's place. With Cancel the check fails and
        // sets yearRestored, so the caller can tell a withdrawn year change from a wrong entry.
        MsgScript script{MsgScript::Cancel};
        const TKaisyaCheckResult r = funcUpdateCheck(company, in, false, true);
        EXPECT_FALSE(r.ok);
        EXPECT_TRUE(r.yearRestored);
        EXPECT_EQ(script.shown()[0].kind, MsgKind::Confirmation);
    }
    // The input still asks for 2021 after the cancelled check, so the same object can be saved
    // once the answer is Ok.
    MsgScript script{MsgScript::Ok};
    ASSERT_TRUE(checkAndSave(in));
    EXPECT_EQ(KaisyaDef.SyoriNen, 2021);
    // The calendar was rebuilt for the new year in the same save.
    int y = 0, m = 0, d = 0;
    decodeDate(kyuyoSikyu(KaisyaDef, 4), y, m, d);
    EXPECT_EQ(y, 2021);
    for (const char* t : {"tBeforeMeisai.DB", "tBMFree.DB", "tBeforeHoken.db"})
        EXPECT_EQ(historyYears(QString::fromLatin1(t)), QList<int>{2020}) << t;

    // And back to 2020: only 2019 would be kept, so 2020 goes too.
    in.yearText = QStringLiteral("2020");
    ASSERT_TRUE(checkAndSave(in));
    EXPECT_EQ(historyYears(QStringLiteral("tBeforeMeisai.DB")), QList<int>{});
}

// A year entry that is no year is refused by the save, as it is on leaving
// the field, and changes nothing.
TEST_F(CompanyRecord, YearEntriesThatDoNotConvertAreRefusedAndChangeNothing)
{
    // A change from 2020 to 2021 would delete this row. Finding it after every refused entry shows
    // that the check removes nothing before the year is accepted.
    addHistory(2018);
    // The fifth entry mixes full-width digits with a Latin capital O, so turning full-width digits
    // into plain ones does not make it a number. 1899 and 2100 lie one year outside the accepted
    // range on either side.
    for (const char* text : {"", "0", "ab", "00", "２O２４", "-1", "1899", "2100"}) {
        TKaisyaInput in = loaded();
        in.yearText = QString::fromUtf8(text);
        MsgScript script;
        const TKaisyaCheckResult r = funcUpdateCheck(company, in, false, true);
        EXPECT_FALSE(r.ok) << text;
        EXPECT_EQ(r.focus, KaisyaFocus::Year) << text;
        ASSERT_EQ(script.count(), 1) << text;
        EXPECT_EQ(script.shown()[0].text, QStringLiteral("処理年が適正ではありません。")) << text;
        EXPECT_EQ(KaisyaDef.SyoriNen, 2020);
        EXPECT_EQ(historyYears(QStringLiteral("tBeforeMeisai.DB")), QList<int>{2018});
    }
}

// The company's texts are stored only as their fields read them: a blank
// name, a reading that is no half-width kana or a text set past the
// window's fields with a line break is refused by the save, naming the
// field, and nothing changes.
TEST_F(CompanyRecord, TextsTheirRulesRefuseAreNotSaved)
{
    // Each case edits a freshly loaded input through a lambda without captures, which converts to
    // a plain function pointer. One bad text therefore can't hide behind that of another case.
    const struct {
        const char* what;
        void (*change)(TKaisyaInput&);
        QString message;
        const char* column;
    } cases[] = {
        {"a blank name", [](TKaisyaInput& in) { in.fields[QStringLiteral("KaisyaMei")] = QStringLiteral("   "); },
         QStringLiteral("「会社名」を入力して下さい。"), "KaisyaMei"},
        {"a reading in romaji", [](TKaisyaInput& in) { in.kaisyaKana = QStringLiteral("holdra"); },
         QStringLiteral("「会社名（カナ）」には半角カナ40文字以内を入力して下さい。"), "KaisyaKana"},
        {"an address with a line break", [](TKaisyaInput& in) { in.fields[QStringLiteral("Address1")] = QStringLiteral("東京都\n港区"); },
         QStringLiteral("「住所」には改行やタブなどの制御文字を入力できません。"), "Address1"},
    };
    for (const auto& c : cases) {
        TKaisyaInput in = loaded();
        c.change(in);
        MsgScript script;
        const TKaisyaCheckResult r = funcUpdateCheck(company, in, false, true);
        EXPECT_FALSE(r.ok) << c.what;
        EXPECT_EQ(r.column, QLatin1String(c.column)) << c.what;
        // value(0) gives a default entry when no box was shown, so a missing message fails the
        // comparison instead of reading past the end of the list.
        EXPECT_EQ(script.shown().value(0).text, c.message) << c.what;
    }
}

// The fund's founding date holds the masters' dates, 1900 to 2099 and no
// era year 0, at the save as on leaving its field (F2 saves from the field).
TEST_F(CompanyRecord, FundDatesOutsideTheMastersRangeAreRefused)
{
    // With gengoKubun 1 the text carries a western year, with 0 a year of the era set in
    // koukinDateEra. "08/02/03" is thus year 8 of that era and accepted, while "00/04/01" has year
    // 0. "2026/02/30" has a good year but a day that February lacks.
    struct Case {
        int gengoKubun;
        const char* text;
        bool ok;
    } cases[] = {
        {1, "2026/02/03", true}, {1, "0001/01/01", false}, {1, "1800/01/01", false},
        {1, "9999/12/31", false}, {1, "2026/02/30", false}, {0, "08/02/03", true}, {0, "00/04/01", false},
    };
    const int saved = KaisyaDef.GengoKubun;
    for (const Case& c : cases) {
        // The way a date is read follows the record and not the input, so the mode is set before
        // the input is loaded and checked.
        KaisyaDef.GengoKubun = c.gengoKubun;
        TKaisyaInput in = loaded();
        in.koukinDateText = QString::fromLatin1(c.text);
        in.koukinDateEra = 4;
        MsgScript script;
        const TKaisyaCheckResult r = funcUpdateCheck(company, in, false, true);
        EXPECT_EQ(r.ok, c.ok) << c.text;
        if (!c.ok) {
            EXPECT_EQ(r.focus, KaisyaFocus::KoukinDate) << c.text;
            EXPECT_EQ(script.shown().value(0).text, QStringLiteral("入力した日付は有効ではありません。")) << c.text;
        }
    }
    KaisyaDef.GengoKubun = saved;
}

// The input method's full-width digits are the year typed; in an era
// company the year 0 and a four-digit year are no era year.
TEST_F(CompanyRecord, YearTextsReadAsTheYearTheyShow)
{
    struct Case {
        int gengoKubun;
        const char* text;
        int year;  // 0: no year
    };
    const int saved = KaisyaDef.GengoKubun;
    KaisyaDef.GengoKubun = 0;
    // The expected year comes from the library's own conversion, which keeps the test independent
    // of the era table's dates. The assertion below matters because 0 stands for no year here: a
    // failed conversion giving 0 would let the case of era year 6 pass although nothing was read.
    const int era6 = funcGenStoInt(QStringLiteral("06"), 4, QString());
    ASSERT_GT(era6, 1900) << "the era table of the fixture";
    // Half-width and full-width forms of the same year must give the same answer within a mode. A
    // blank between the digits spoils the entry; it is not skipped.
    const Case cases[] = {
        {1, "２０２４", 2024}, {1, "2024", 2024}, {1, "0", 0}, {1, "20 24", 0},
        {0, "０６", era6}, {0, "00", 0}, {0, "0", 0}, {0, "2024", 0}, {0, "２０２４", 0},
    };
    for (const Case& c : cases) {
        KaisyaDef.GengoKubun = c.gengoKubun;
        TKaisyaInput in = loaded();
        in.yearText = QString::fromUtf8(c.text);
        in.yearEra = 4;
        EXPECT_EQ(funcKaisyaYearOf(in), c.year) << c.text;
    }
    KaisyaDef.GengoKubun = saved;
}

// With one of the three history tables missing, the rows a year change would delete can't be
// counted. The check has to refuse before it asks or deletes: the single box is the error, not the
// confirmation, and the row in the table that can still be read stays.
TEST_F(CompanyRecord, AFailedHistoryCountRefusesTheYearChange)
{
    addHistory(2018);
    company.deleteTable(QStringLiteral("tBMFree.DB"));
    TKaisyaInput in = loaded();
    in.yearText = QStringLiteral("2021");
    MsgScript script;
    EXPECT_FALSE(funcUpdateCheck(company, in, false, true).ok);
    ASSERT_EQ(script.count(), 1);
    EXPECT_TRUE(script.shown()[0].text.startsWith(QStringLiteral("会社情報設定(funcUpdateCheck)")));
    EXPECT_EQ(historyYears(QStringLiteral("tBeforeMeisai.DB")), QList<int>{2018});
}

TEST_F(CompanyRecord, WorkingTimeRanges)
{
    // timeTani decides what the two digits after the point mean. With 0 they are hundredths of an
    // hour, so 8.60 is 8.6 hours and valid. With 1 they are minutes, so 8.59 is the last valid
    // entry before 9.00 and 8.60 is refused.
    struct Case {
        int timeTani;
        const char* days;
        const char* perDay;
        const char* perMonth;
        const char* message;  // nullptr: accepted
    };
    // Values are cut to two decimals before the range is tested: 31.009 becomes 31.00 and passes,
    // where rounding would give 31.01 and a refusal. The monthly limit of 744 equals 31 days of 24
    // hours.
    const Case cases[] = {
        {0, "31.00", "8", "160", nullptr},
        {0, "31.01", "8", "160", "入力した値は有効ではありません。（0.00 ～ 31.00）"},
        {0, "31.009", "8", "160", nullptr},  // cut to 31.00
        {0, "x", "x", "160", nullptr},        // what reads as no number is 0
        {0, "-3", "8", "160", "入力した値は有効ではありません。（0.00 ～ 31.00）"},
        {0, "20", "-0.5", "160", "入力した値は有効ではありません。（0.00 ～ 24.00）"},
        {0, "20", "8", "-1", "入力した値は有効ではありません。（0.00 ～ 744.00）"},
        {0, "20", "24.01", "160", "入力した値は有効ではありません。（0.00 ～ 24.00）"},
        {0, "20", "8.60", "744", nullptr},
        {0, "20", "8", "744.01", "入力した値は有効ではありません。（0.00 ～ 744.00）"},
        {1, "20", "8.59", "160.59", nullptr},
        {1, "20", "8.60", "160", "時間単位が６０進の為、５９分を超える入力はできません。"},
        {1, "20", "8", "160.60", "時間単位が６０進の為、５９分を超える入力はできません。"},
    };
    for (const Case& c : cases) {
        TKaisyaInput in = loaded();
        in.timeTani = c.timeTani;
        in.workDaysMonth = QString::fromLatin1(c.days);
        in.workTimeDay = QString::fromLatin1(c.perDay);
        in.workTimeMonth = QString::fromLatin1(c.perMonth);
        MsgScript script;
        const TKaisyaCheckResult r = funcUpdateCheck(company, in, false, true);
        EXPECT_EQ(r.ok, c.message == nullptr) << c.days << " " << c.perDay << " " << c.perMonth;
        if (c.message) {
            ASSERT_EQ(script.count(), 1);
            EXPECT_EQ(script.shown()[0].text, QString::fromUtf8(c.message));
            EXPECT_EQ(r.page, 3);
        }
    }
}

// A rate its field warns about is refused by the save as well, whichever
// page the save starts from.
TEST_F(CompanyRecord, RatesOutsideTheirRangeAreNotSaved)
{
    // The pointer to member lets one loop type into whichever rate the row names, while all other
    // fields keep their loaded values. The focus that comes back can then only be due to that one
    // entry.
    struct Case {
        QString TKaisyaInput::*field;
        const char* text;
        const char* message;  // nullptr: accepted
        int page;
        KaisyaFocus focus;
    };
    // Both ends of a range are tried from outside, and the upper end also from inside. "1e9" gets
    // the range message, which shows that it is read as a number in exponent form.
    const Case cases[] = {
        {&TKaisyaInput::rousaiBRitu, "999.99", nullptr, 0, KaisyaFocus::None},
        {&TKaisyaInput::rousaiBRitu, "-1", "入力した値は有効ではありません。（0.00 ～ 999.99）", 5, KaisyaFocus::RousaiBRitu},
        {&TKaisyaInput::rousaiBRitu, "1000", "入力した値は有効ではありません。（0.00 ～ 999.99）", 5, KaisyaFocus::RousaiBRitu},
        {&TKaisyaInput::rousaiBRitu, "1e9", "入力した値は有効ではありません。（0.00 ～ 999.99）", 5, KaisyaFocus::RousaiBRitu},
        {&TKaisyaInput::shikyuRitu, "100", nullptr, 0, KaisyaFocus::None},
        {&TKaisyaInput::shikyuRitu, "100.01", "入力した値は有効ではありません。（0.00 ～ 100.00）", 6, KaisyaFocus::ShikyuRitu},
        {&TKaisyaInput::ikujiRitu, "-0.01", "入力した値は有効ではありません。（0.00 ～ 100.00）", 6, KaisyaFocus::IkujiRitu},
        {&TKaisyaInput::shikyuRituS, "150", "入力した値は有効ではありません。（0.00 ～ 100.00）", 6, KaisyaFocus::ShikyuRituS},
        {&TKaisyaInput::ikujiRituS, "101", "入力した値は有効ではありません。（0.00 ～ 100.00）", 6, KaisyaFocus::IkujiRituS},
    };
    for (const Case& c : cases) {
        TKaisyaInput in = loaded();
        in.*c.field = QString::fromLatin1(c.text);
        MsgScript script;
        const TKaisyaCheckResult r = funcUpdateCheck(company, in, false, true);
        EXPECT_EQ(r.ok, c.message == nullptr) << c.text;
        // For accepted rows the page and focus in the table are fillers and are not compared.
        if (!c.message)
            continue;
        ASSERT_EQ(script.count(), 1) << c.text;
        EXPECT_EQ(script.shown()[0].text, QString::fromUtf8(c.message));
        EXPECT_EQ(r.page, c.page);
        EXPECT_EQ(r.focus, c.focus);
    }
}

TEST_F(CompanyRecord, FieldsAreStoredAsTheRulesSay)
{
    // The five parts have fixed widths of 2, 1, 2, 6 and 3 characters and join to 14.
    EXPECT_EQ(funcRoudouCode({QStringLiteral("12"), QStringLiteral("3"), QStringLiteral("45"), QStringLiteral("678901"),
                              QStringLiteral("234")}),
              QStringLiteral("12345678901234"));
    // Missing parts are filled with blanks, so the code keeps its 14 characters and can be split
    // by position again: "1" alone becomes "1" and 13 blanks.
    EXPECT_EQ(funcRoudouCode({QStringLiteral("1"), {}, {}, {}, {}}), QStringLiteral("1") + QString(13, QLatin1Char(' ')));

    TKaisyaInput in = loaded();
    // The last part is one character too long on purpose. It is cut to its width of three, so
    // "2345" is stored as "234" and the code does not grow to 15.
    in.roudou = {QStringLiteral("12"), QStringLiteral("3"), QStringLiteral("45"), QStringLiteral("678901"),
                 QStringLiteral("2345")};
    // Decimals past the second are cut, not rounded: 7.759 gives 7.75 and not 7.76, and 50.999
    // gives 50.99.
    in.workTimeDay = QStringLiteral("7.759");
    in.hasuuR[0] = QStringLiteral("50.999");
    in.koukinDateText = QString();  // an empty fund date keeps the stored one
    // Written after the input was loaded, so neither the input nor KaisyaDef knows this date. When
    // KaisyaDef shows it after the save, the save left the column alone and the refresh read it
    // from the stored row.
    setFirst(QStringLiteral("mKaisya.DB"), {{"KoukinDate", encodeDate(2001, 4, 1)}});
    MsgScript script;
    ASSERT_TRUE(checkAndSave(in));
    EXPECT_EQ(value(QStringLiteral("mKaisya.DB"), QStringLiteral("RoudouCode")).toString(), QStringLiteral("12345678901234"));
    EXPECT_DOUBLE_EQ(KaisyaDef.WorkTimeDay, 7.75);
    EXPECT_DOUBLE_EQ(KaisyaDef.KenpoHasuuR, 50.99);
    EXPECT_EQ(KaisyaDef.KoukinDate, encodeDate(2001, 4, 1));
    EXPECT_EQ(funcRoudouParts(QStringLiteral("12345678901234"))[3], QStringLiteral("678901"));
}

TEST_F(CompanyRecord, TimeUnitConversion)
{
    struct Case {
        const char* text;
        bool toSexagesimal;
        const char* expected;
    };
    // Converts the part after the point and leaves the whole hours alone: .75 of an hour times 60
    // is 45 minutes, so 7.75 becomes 7.45, and back 45 / 60 turns 160.45 into 160.75. The form of
    // the text is kept as well; "8" gains no decimals and "8.00" loses none.
    const Case cases[] = {{"7.50", true, "7.30"},  {"7.75", true, "7.45"}, {"7.30", false, "7.50"},
                          {"8", true, "8"},        {"8.00", false, "8.00"}, {"160.45", false, "160.75"}};
    for (const Case& c : cases)
        EXPECT_EQ(funcTimeTaniConvert(QString::fromLatin1(c.text), c.toSexagesimal), QString::fromLatin1(c.expected))
            << c.text;
}

// Changes the name, the rates and the accounts in one save and then lets the carry step fail. Each
// table is compared afterwards, since a write made outside the transaction would survive the
// rollback.
TEST_F(CompanyRecord, ALateFailureLeavesEverythingAsItWas)
{
    addEmployee(1, 13, 300000, {{"KenkoHoken", 15000}, {"KenkoHoken_Org", 15000}});
    addRow(QStringLiteral("tFuriGinkou.db"), {{"Searchkey", 7}, {"KouzaMei", QStringLiteral("元の口座")}});
    const double rateBefore = value(QStringLiteral("tHoken.DB"), QStringLiteral("KihonKyuyoS"), QStringLiteral("SearchKey = 13")).toDouble();
    const TKaisyaDef kept = KaisyaDef;

    TKaisyaInput in = loaded();
    in.fields[QStringLiteral("KaisyaMei")] = QStringLiteral("新しい社名");
    in.hokenryoKind = 1;
    in.society[0] = {55.55, 55.55};
    in.accounts = {{0, QStringLiteral("新しい口座")}};
    // Stands in for the change that is carried on to the employees during the save. Its UPDATE
    // runs on the save's own connection, so the rollback must undo it too and bring KenkoHoken
    // back from 1 to 15000.
    CompanyCarry = [this](db::Table&) {
        // The employee changed by the carried change, then a failure.
        db::Query(company, QStringLiteral("UPDATE \"mSyain.DB\" SET KenkoHoken = 1")).execSQL();
        throw db::DbError(db::ErrorCode::Locked, QStringLiteral("in use"));
    };
    MsgScript script;
    EXPECT_FALSE(checkAndSave(in));
    ASSERT_EQ(script.count(), 1);
    EXPECT_TRUE(script.shown()[0].text.startsWith(QStringLiteral("会社情報設定(funcUpdateRecord)")));
    EXPECT_NE(value(QStringLiteral("mKaisya.DB"), QStringLiteral("KaisyaMei")).toString(), QStringLiteral("新しい社名"));
    EXPECT_EQ(value(QStringLiteral("tFuriGinkou.db"), QStringLiteral("KouzaMei")).toString(), QStringLiteral("元の口座"));
    EXPECT_EQ(count(QStringLiteral("tFuriGinkou.db")), 1);
    EXPECT_EQ(value(QStringLiteral("tHoken.DB"), QStringLiteral("KihonKyuyoS"), QStringLiteral("SearchKey = 13")).toDouble(),
              rateBefore);
    EXPECT_EQ(value(QStringLiteral("mSyain.DB"), QStringLiteral("KenkoHoken")).toDouble(), 15000);
    // The window keeps what was typed; the record in memory what was stored.
    EXPECT_EQ(in.fields[QStringLiteral("KaisyaMei")].toString(), QStringLiteral("新しい社名"));
    // Key 0 marks a row not yet stored. If a key drawn by the failed save stayed in the input, the
    // next try would take the row for one that is already in the table.
    EXPECT_EQ(in.accounts[0].key, 0);
    EXPECT_EQ(recordText(KaisyaDef.KaisyaMei), recordText(kept.KaisyaMei));
}

TEST_F(CompanyRecord, SocietyRatesGoIntoThePrefectureRowAndThePremiums)
{
    // KenkoHoken and KenkoHoken_Org are equal, which marks the premium as computed. A differing
    // pair counts as set by hand, and the save would keep the old premium.
    addEmployee(1, 27, 300000, {{"KenkoHoken", 1}, {"KenkoHoken_Org", 1}});
    TKaisyaInput in = loaded();
    in.hokenryoKind = 1;
    in.fields[QStringLiteral("Todohuken")] = 27;
    // The first value of a pair goes into the S field and the second into the B field. Pairs 0 and
    // 1 are the basic rates for salary and bonus, 2 and 3 the specific rates for the same two; the
    // second value of pair 10 ends up in JidouTeate.
    in.society[0] = {50.5, 51.6};
    in.society[1] = {52.5, 52.6};
    in.society[2] = {17.5, 17.6};
    in.society[3] = {18.5, 18.6};
    in.society[10] = {0, 3.6};
    MsgScript script;
    ASSERT_TRUE(checkAndSave(in));
    const auto rates = funcHokenRatesOf(company, 27);
    ASSERT_TRUE(rates);
    EXPECT_DOUBLE_EQ(rates->kihonKyuyoS, 50.5);
    EXPECT_DOUBLE_EQ(rates->kihonSyoyoB, 52.6);
    EXPECT_DOUBLE_EQ(rates->tokuteiKyuyoB, 17.6);
    EXPECT_DOUBLE_EQ(rates->tokuteiSyoyoS, 18.5);
    EXPECT_DOUBLE_EQ(KaisyaDef.KenpoSKRitu, 50.5);
    // Carried into the employee by the engine in the same save: 300,000 yen
    // at 68 per mille less the specific 17.5.
    EXPECT_EQ(value(QStringLiteral("mSyain.DB"), QStringLiteral("KenkoHoken")).toDouble(), 20400 - 5250);
    EXPECT_DOUBLE_EQ(KaisyaDef.JidouTeate, 3.6);
    EXPECT_EQ(KaisyaDef.Todohuken, 27);
}

// The refresh has to read the stored row and not copy the input over: the edited name must change
// while Content, which the test does not set, still comes back complete.
TEST_F(CompanyRecord, RefreshedOnlyFromAStoredRow)
{
    TKaisyaInput in = loaded();
    in.fields[QStringLiteral("KaisyaMei")] = QStringLiteral("商事");
    MsgScript script;
    ASSERT_TRUE(checkAndSave(in));
    EXPECT_EQ(recordText(KaisyaDef.KaisyaMei), QStringLiteral("商事"));
    EXPECT_EQ(recordText(KaisyaDef.Content), QStringLiteral("株式会社ホルドラ商事"));  // not edited here
}

TEST_F(CompanyRecord, SavedWhileAMonthIsInProcess)
{
    setFirst(QStringLiteral("mSimeSikyu.DB"), {{"KyuyoSyoriMM", 4}});
    // Months 1 to 3 are flagged as started and closed and month 4 as started alone, which agrees
    // with the KyuyoSyoriMM of 4 set above. Both tables are written directly, so the refresh that
    // follows is needed before loading.
    setFirst(QStringLiteral("tKakutei.DB"), {{"SearchKey", 1}, {"KyuyoStart1", true}, {"KyuyoKakutei1", true},
                                             {"KyuyoStart2", true}, {"KyuyoKakutei2", true}, {"KyuyoStart3", true},
                                             {"KyuyoKakutei3", true}, {"KyuyoStart4", true}});
    refreshCompanyRecord();
    TKaisyaInput in = loaded();
    in.timeTani = 1;  // the stored times of the month in process follow
    // Under the unit just chosen this is 7 hours 30 minutes. The unit and the time have to be set
    // together, because the check reads the decimals by the new unit.
    in.workTimeDay = QStringLiteral("7.30");
    MsgScript script;
    EXPECT_TRUE(checkAndSave(in));
    EXPECT_EQ(KaisyaDef.TimeTani, 1);
}

TEST_F(CompanyRecord, PaidLeaveBalanceCheck)
{
    addEmployee(1, 13, 0, {{"SyainNM", QStringLiteral("山田太郎")}});
    addEmployee(2, 13, 0, {{"SyainNM", QStringLiteral("佐藤花子")}});
    // Employee 1 has 5 carried over, 10 granted and 12 used: 5 + 10 - 12 = 3 is fine, but without
    // the carry-over 10 - 12 = -2 is reported. Employee 2 has 0 + 20 - 15 = 5, which falls to 14 -
    // 15 = -1 once the largest grant is lowered to 14.
    addRow(QStringLiteral("tYukyu.DB"), {{"Syain", 1}, {"ZenZan", 5.0}, {"KonFuyo", 10.0}, {"KonSyoka", 12.0}});
    addRow(QStringLiteral("tYukyu.DB"), {{"Syain", 2}, {"ZenZan", 0.0}, {"KonFuyo", 20.0}, {"KonSyoka", 15.0}});
    KaisyaDef.PaidMaxDays = 20;

    EXPECT_TRUE(funcYukyuZanCheck(company, true, 20, KaisyaDef).ok);

    TYukyuZanResult without = funcYukyuZanCheck(company, false, 20, KaisyaDef);  // 10 - 12
    EXPECT_FALSE(without.ok);
    ASSERT_EQ(without.lines.size(), 1);
    EXPECT_EQ(without.lines[0], QStringLiteral(" 山田太郎            |0001"));
    ASSERT_TRUE(without.file);
    const QString path = without.file->fileName();
    // The file lists employees by name and code, so neither the group nor other users may read it.
    EXPECT_EQ(QFileInfo(path).permissions() & (QFile::ReadGroup | QFile::ReadOther), 0);
    // The result owns the file. Assigning an empty result drops that owner and the file vanishes
    // from the disk, which is why its path was copied out first.
    without = {};
    EXPECT_FALSE(QFileInfo::exists(path));

    // A lower largest grant counts for employee 2 (20 -> 14 < 15 used).
    const TYukyuZanResult lowered = funcYukyuZanCheck(company, true, 14, KaisyaDef);
    ASSERT_EQ(lowered.lines.size(), 1);
    EXPECT_TRUE(lowered.lines[0].endsWith(QStringLiteral("|0002")));
    // The stored largest grant entered again counts the stored grants.
    EXPECT_TRUE(funcYukyuZanCheck(company, true, 20, KaisyaDef).ok);
}

// Adds the banks and branches that accounts refer to. An account's kikanNo is the key of a branch
// row, and the bank follows from that branch.
class Accounts : public CompanyRecord {
protected:
    void addBank(int key, const char* code, const char* ryaku)
    {
        addRow(QStringLiteral("mKinyuuKikan.db"), {{"SearchKey", key},
                                                   {"KinyuuSyubetu", 0},
                                                   {"KinyuuCode", QString::fromLatin1(code)},
                                                   {"KinyuuRyaku", QString::fromUtf8(ryaku)}});
    }
    // The bank argument is the SearchKey of the bank's row and not its bank code. Branch codes may
    // repeat between banks, so the key alone tells the branches apart.
    void addBranch(int key, int bank, const char* code, const char* ryaku)
    {
        addRow(QStringLiteral("mKinyuuSiten.db"), {{"SearchKey", key},
                                                   {"KinyuuSyubetu", 0},
                                                   {"KinyuuKey", bank},
                                                   {"SitenCode", QString::fromLatin1(code)},
                                                   {"SitenRyaku", QString::fromUtf8(ryaku)}});
    }
};

TEST_F(Accounts, NewRowsGetConsecutiveKeysInGridOrder)
{
    addBank(1, "0001", "みずほ");
    addBranch(10, 1, "001", "本店");
    TKaisyaInput in = loaded();
    // Both rows have key 0 and are therefore new. The save draws their keys in the order of the
    // grid and writes them back into the input, so a second save finds the rows as stored ones.
    in.accounts = {{0, QStringLiteral("甲")}, {0, QStringLiteral("乙")}};
    in.accounts[0].kikanNo = 10;
    MsgScript script;
    ASSERT_TRUE(checkAndSave(in));
    ASSERT_EQ(in.accounts.size(), 2u);
    EXPECT_GT(in.accounts[0].key, 0);
    EXPECT_EQ(in.accounts[1].key, in.accounts[0].key + 1);
    const std::vector<TFuriRow> stored = funcFuriGinkouRead(company);
    ASSERT_EQ(stored.size(), 2u);
    EXPECT_EQ(stored[0].kouzaMei, QStringLiteral("甲"));
    EXPECT_EQ(stored[0].kikanNo, 10);
    EXPECT_EQ(stored[1].key, in.accounts[1].key);
}

TEST_F(Accounts, AnEmptyGridEmptiesTheTableAndTheResidentTaxAccount)
{
    addRow(QStringLiteral("tFuriGinkou.db"), {{"Searchkey", 5}, {"KouzaMei", QStringLiteral("A")}});
    addRow(QStringLiteral("tFuriGinkou.db"), {{"Searchkey", 6}, {"KouzaMei", QStringLiteral("B")}});
    setFirst(QStringLiteral("mKaisya.DB"), {{"ResiTaxNo", 9}});  // an account that is gone
    const TKinyuuList banks = funcKinyuuListRead(company);
    TKouzaList choice = funcKouzaList(company, banks, 9);
    EXPECT_EQ(choice.chosen, 0);  // falls back to the first account
    EXPECT_EQ(choice.keys, (std::vector<int>{5, 6}));

    TKaisyaInput in = loaded();
    // chosen is a position in the list, while the record stores the account's key. The position is
    // translated through keys, here from 0 to key 5.
    in.resiTaxNo = choice.keys[size_t(choice.chosen)];
    MsgScript script;
    ASSERT_TRUE(checkAndSave(in));
    EXPECT_EQ(KaisyaDef.ResiTaxNo, 5);

    // The test leaves resiTaxNo in the input as it is. With no account left the save has to store
    // 0, or the company would point to a row that no longer exists.
    in.accounts.clear();
    ASSERT_TRUE(checkAndSave(in));
    EXPECT_EQ(count(QStringLiteral("tFuriGinkou.db")), 0);
    EXPECT_EQ(KaisyaDef.ResiTaxNo, 0);
    // An empty list has no position to choose, so the answer is -1. Check for it before using
    // chosen as an index into keys.
    EXPECT_EQ(funcKouzaList(company, banks, 0).chosen, -1);
}

// Keys and names are parallel lists, one entry per branch. Were they ever passed through a text
// separated by commas, the names used here would split into more entries and key 21 would land on
// the wrong branch.
TEST_F(Accounts, AShortNameWithACommaKeepsTheRightBranch)
{
    addBank(1, "0001", "あ,い銀行");
    addBranch(11, 1, "001", "本店");
    addBranch(12, 1, "002", "東,支店");
    addBank(2, "0002", "う銀行");
    addBranch(21, 2, "001", "本店");
    const TKinyuuList banks = funcKinyuuListRead(company);
    ASSERT_EQ(banks.size(), 3);
    EXPECT_EQ(banks.keys, (std::vector<int>{11, 12, 21}));
    // A display name is made of the bank's and the branch's short names, each cut by funcLeftStr
    // with 10 before they are joined. It is meant for showing; rows are found by key.
    EXPECT_EQ(banks.names[1], funcLeftStr(QStringLiteral("あ,い銀行"), 10) + QStringLiteral("：") +
                                  funcLeftStr(QStringLiteral("東,支店"), 10));

    TKaisyaInput in = loaded();
    in.accounts = {{0, QStringLiteral("口座")}};
    in.accounts[0].kikanNo = banks.keys[size_t(banks.indexOf(21))];
    MsgScript script;
    ASSERT_TRUE(checkAndSave(in));
    EXPECT_EQ(funcFuriGinkouRead(company)[0].kikanNo, 21);
    EXPECT_TRUE(funcKouzaList(company, banks, 0).items[0].startsWith(funcLeftStr(QStringLiteral("う銀行"), 10)));
}

TEST_F(Accounts, AFailedKeyDrawKeepsTheEdit)
{
    TKaisyaInput in = loaded();
    in.accounts = {{0, QStringLiteral("新")}};
    // The counter of accounts cannot be read: the draw fails.
    company.alterTable(QStringLiteral("mReCount.db"), [&] {
        // Starts from the table's present definition and takes out one column, so every other
        // counter still works and the failure is limited to drawing account keys.
        db::TableDef def = company.tableDef(QStringLiteral("mReCount.db"));
        def.fields.erase(def.fields.begin() + def.fieldIndex(QStringLiteral("FURIBK")));
        return def;
    }());
    MsgScript script;
    EXPECT_FALSE(checkAndSave(in));
    EXPECT_GE(script.count(), 1);
    EXPECT_EQ(count(QStringLiteral("tFuriGinkou.db")), 0);
    EXPECT_EQ(in.accounts[0].key, 0);
    EXPECT_EQ(in.accounts[0].kouzaMei, QStringLiteral("新"));
}

// The number and the password are stored as sealed texts. These tests therefore unseal a column to
// learn its content, and compare the raw text when they want to know whether a save touched it.
class MyNumbers : public CompanyRecord {
protected:
    // SearchKey gives the order in which the rows were logged, so a test can compare whole
    // sequences and look at later rows with mid().
    QStringList logTexts()
    {
        QStringList texts;
        db::Query q(company, QStringLiteral("SELECT ProcessSub FROM \"tMNLog.DB\" ORDER BY SearchKey"));
        for (q.open(); !q.eof(); q.next())
            texts << q.field(0).asString();
        return texts;
    }

    // The stored company with My Numbers taken up, a corporate number and
    // its password typed.
    TKaisyaInput withNumber()
    {
        TKaisyaInput in = loaded();
        in.myNumber.use = true;
        in.myNumber.number = QStringLiteral("8700110005901");
        in.myNumber.password = QStringLiteral("Secret12");
        return in;
    }
};

TEST_F(MyNumbers, StoredSealedAndLoggedInOrder)
{
    // Makes sure that the sample number itself is valid, so that a refusal further down can't be
    // blamed on the test data.
    ASSERT_TRUE(funcHoujinNoCheck(QStringLiteral("8700110005901")));
    TKaisyaInput in = withNumber();
    MsgScript script;
    ASSERT_TRUE(checkAndSave(in, true));
    const QString storedNumber = value(QStringLiteral("mKaisya.DB"), QStringLiteral("MNum")).toString();
    const QString storedPassword = value(QStringLiteral("mKaisya.DB"), QStringLiteral("MNPW")).toString();
    EXPECT_FALSE(storedNumber.isEmpty());
    EXPECT_FALSE(storedNumber.contains(QStringLiteral("8700110005901")));
    EXPECT_FALSE(storedPassword.contains(QStringLiteral("Secret12")));
    EXPECT_EQ(funcUnseal(storedNumber), QStringLiteral("8700110005901"));
    // One save logs three separate events in a fixed order: the switch to using numbers, then the
    // number, then the password.
    EXPECT_EQ(logTexts(), (QStringList{QStringLiteral("マイナンバーを使用するに変更されました。"),
                                       QStringLiteral("会社の法人番号又は個人番号が登録されました。"),
                                       QStringLiteral("マイナンバー編集用パスワードが登録されました。")}));
    EXPECT_EQ(value(QStringLiteral("tMNLog.DB"), QStringLiteral("ProcessName")).toString(), QStringLiteral("会社情報設定"));

    // Loaded again: the number round-trips, the password is not pre-filled.
    TKaisyaInput again = loaded();
    EXPECT_EQ(again.myNumber.number, QStringLiteral("8700110005901"));
    EXPECT_TRUE(again.myNumberStored);
    // An empty optional means that nothing was typed, and a save then keeps the stored password.
    // That is also why the later saves with this input pass the check without a password.
    EXPECT_FALSE(again.myNumber.password);
    EXPECT_EQ(recordText(KaisyaDef.MNPW), QStringLiteral("Secret12"));

    // Saving without a change writes no row; a changed number one.
    ASSERT_TRUE(checkAndSave(again, true));
    EXPECT_EQ(logTexts().size(), 3);
    again.myNumber.number = QStringLiteral("123456789018");
    ASSERT_TRUE(checkAndSave(again, true));
    EXPECT_EQ(logTexts().mid(3), QStringList{QStringLiteral("会社の法人番号又は個人番号が変更されました。")});
}

// The record refreshed after a save, from the save's own connection, is the
// one the library reads from the stored rows, byte for byte.
TEST_F(MyNumbers, TheRefreshedRecordIsTheStoredOne)
{
    TKaisyaInput in = withNumber();
    in.fields[QStringLiteral("KaisyaMei")] = QStringLiteral("新しい社名");
    in.hokenryoKind = 1;
    in.society[0] = {51.5, 52.5};
    in.password1 = QStringLiteral("comm1234");
    MsgScript script;
    ASSERT_TRUE(checkAndSave(in, true));
    // The copy must be taken before refreshCompanyRecord, which overwrites the global. memcmp also
    // compares the unused bytes behind the texts, so both ways of filling the record have to leave
    // those alike.
    const TKaisyaDef refreshed = KaisyaDef;
    EXPECT_EQ(recordText(refreshed.MNum), QStringLiteral("8700110005901"));
    EXPECT_EQ(recordText(refreshed.Password1), QStringLiteral("comm1234"));
    EXPECT_DOUBLE_EQ(refreshed.KenpoBKRitu, 52.5);
    refreshCompanyRecord();
    EXPECT_EQ(std::memcmp(&refreshed, &KaisyaDef, sizeof refreshed), 0);
    EXPECT_EQ(script.count(), 0);
}

// A workstation holding another office key reads the number as empty; its
// saves leave the stored number as it was until a number is typed.
TEST_F(MyNumbers, ANumberSealedWithAnotherKeyIsKeptBySaves)
{
    TKaisyaInput in = withNumber();
    MsgScript script;
    ASSERT_TRUE(checkAndSave(in, true));
    const QString sealed = value(QStringLiteral("mKaisya.DB"), QStringLiteral("MNum")).toString();

    const QString key = paths::productFolder() + QStringLiteral("/numseal.key");
    // Replaces the office key by a new one made by the sealing library, so the text sealed before
    // can no longer be opened. KaisyaDef still holds the number read with the former key, hence
    // the refresh before loading.
    ASSERT_TRUE(QFile::remove(key));
    DynLib seal{QString::fromLatin1(numseal::kLibraryName)};
    ASSERT_EQ(seal.function<numseal_create_key_fn>(numseal::kCreateKeySymbol)(), 1);
    refreshCompanyRecord();
    TKaisyaInput other = loaded();
    EXPECT_EQ(other.myNumber.number, QString());
    // Tells a number that can't be opened here from one that was never entered. Both read as
    // empty, and without this flag a save would take the empty field for a deletion.
    EXPECT_TRUE(other.myNumberSealedElsewhere);
    ASSERT_TRUE(checkAndSave(other, true));
    EXPECT_EQ(value(QStringLiteral("mKaisya.DB"), QStringLiteral("MNum")).toString(), sealed);

    // A number typed anew, with its password, replaces it.
    other.myNumber.number = QStringLiteral("123456789018");
    other.myNumber.password = QStringLiteral("Secret34");
    ASSERT_TRUE(checkAndSave(other, true));
    EXPECT_EQ(funcUnseal(value(QStringLiteral("mKaisya.DB"), QStringLiteral("MNum")).toString()),
              QStringLiteral("123456789018"));
}

TEST_F(MyNumbers, AWrongNumberOrMissingValuesAreRefused)
{
    struct Case {
        const char* number;
        const char* password;  // nullptr: none typed, none stored
        const char* message;
    };
    // Every row breaks one rule. The third number differs from the valid one in its last digit
    // alone, so its length is right and the check of the digits must catch it; the fourth is one
    // digit short of the shorter valid length.
    const Case cases[] = {
        {"", "pw", "法人番号又は個人番号が未入力です。"},
        {"8700110005901", nullptr, "パスワードが未入力です。"},
        {"8700110005902", "pw", "法人番号又は個人番号が違います。"},
        {"12345678901", "pw", "法人番号又は個人番号が違います。"},
    };
    for (const Case& c : cases) {
        TKaisyaInput in = loaded();
        in.myNumber.use = true;
        in.myNumber.number = QString::fromLatin1(c.number);
        // A null pointer leaves the optional empty, which means no password was typed; it is not
        // the same as an empty text that was typed.
        if (c.password)
            in.myNumber.password = QString::fromLatin1(c.password);
        MsgScript script;
        EXPECT_FALSE(funcUpdateCheck(company, in, true, true).ok) << c.number;
        ASSERT_EQ(script.count(), 1);
        EXPECT_EQ(script.shown()[0].lines().first(), QString::fromUtf8(c.message));
    }
}

TEST_F(MyNumbers, GivingUpMyNumbersEmptiesEveryNumberInOneTransaction)
{
    TKaisyaInput in = loaded();
    in.myNumber = {true, QStringLiteral("8700110005901"), QStringLiteral("pw1"), false};
    MsgScript script;
    ASSERT_TRUE(checkAndSave(in, true));
    // The numbers of employees and family members are put straight into their tables, after the
    // save that logged three rows. They add nothing to the log, so the counts below concern the
    // company's saves alone.
    addEmployee(1, 13, 0, {{"MNum", funcSeal(QStringLiteral("123456789018"))}});
    addEmployee(2, 13, 0, {{"MNum", funcSeal(QStringLiteral("123456789018"))}});
    addRow(QStringLiteral("tFamily.DB"), {{"Syain", 1}, {"GroupKbn", 0}, {"RowID", 1}, {"MNum", funcSeal(QStringLiteral("123456789018"))}});

    // A failure after the deletion keeps every number.
    in = loaded();
    // The fields are use, number, password and deleteAll. Clearing use and the number goes
    // together with deleteAll, which asks for the numbers of employees and families to be emptied
    // as well.
    in.myNumber = {false, QString(), std::nullopt, true};
    CompanyCarry = [](db::Table&) { throw db::DbError(db::ErrorCode::Locked, QStringLiteral("in use")); };
    EXPECT_FALSE(checkAndSave(in));
    EXPECT_EQ(count(QStringLiteral("mSyain.DB"), QStringLiteral("MNum IS NOT NULL")), 2);
    EXPECT_EQ(count(QStringLiteral("tFamily.DB"), QStringLiteral("MNum IS NOT NULL")), 1);
    // The log is rolled back together with the numbers: still three rows from the first save, none
    // for a deletion that did not take place.
    EXPECT_EQ(logTexts().size(), 3);

    // Removes the failing hook altogether. The save has to work with no carry function set.
    CompanyCarry = {};
    ASSERT_TRUE(checkAndSave(in));
    // The request is used up by the save, so saving the same input again does not ask for a second
    // deletion.
    EXPECT_FALSE(in.myNumber.deleteAll);
    EXPECT_EQ(count(QStringLiteral("mSyain.DB"), QStringLiteral("MNum IS NOT NULL")), 0);
    EXPECT_EQ(count(QStringLiteral("tFamily.DB"), QStringLiteral("MNum IS NOT NULL")), 0);
    EXPECT_EQ(value(QStringLiteral("mKaisya.DB"), QStringLiteral("MNPW")).toString(), QString());
    EXPECT_EQ(logTexts().mid(3), (QStringList{QStringLiteral("マイナンバーを使用しないに変更されました。"),
                                              QStringLiteral("会社の法人番号又は個人番号が削除されました。"),
                                              QStringLiteral("マイナンバー編集用パスワードが削除されました。")}));
}

TEST_F(MyNumbers, TheCommunicationPasswordIsSealed)
{
    TKaisyaInput in = loaded();
    in.password1 = QStringLiteral("comm1234");
    MsgScript script;
    ASSERT_TRUE(checkAndSave(in));
    const QString stored = value(QStringLiteral("mKaisya.DB"), QStringLiteral("Password1")).toString();
    // The typed password has 8 characters, so a stored text longer than 10 can't be the plain one.
    EXPECT_GT(stored.size(), 10);
    EXPECT_FALSE(stored.contains(QStringLiteral("comm1234")));
    EXPECT_EQ(funcUnseal(stored), QStringLiteral("comm1234"));
    TKaisyaInput again = loaded();
    EXPECT_TRUE(again.password1Stored);
    EXPECT_FALSE(again.password1);
    // A save that leaves it alone keeps the sealed text as it is.
    ASSERT_TRUE(checkAndSave(again));
    // Compares the sealed texts themselves: with nothing typed, the column is not rewritten at
    // all.
    EXPECT_EQ(value(QStringLiteral("mKaisya.DB"), QStringLiteral("Password1")).toString(), stored);
}

class PrefectureRates : public CompanyRecord {};

TEST_F(PrefectureRates, RatesAreCutToTwoDecimals)
{
    EXPECT_DOUBLE_EQ(funcCut2(4.999), 4.99);
    EXPECT_DOUBLE_EQ(funcCut2(100.005), 100.0);
}

TEST_F(PrefectureRates, OkRecomputesThePremiumsAndKeepsHandSetOnes)
{
    KaisyaDef.KenpoHasuu = 1;
    KaisyaDef.KenpoHasuuR = 50;
    // The care premium is worked out from the sum of all rates, 50 + 18 + 9.1 = 77.1 per mille,
    // and the health premiums are then taken off. That is why it changes with the basic and
    // specific rates too.
    KaisyaDef.KaigoSRitu = 9.1;
    // 300,000 yen: basic 50 + specific 18 per mille
    addEmployee(1, 13, 300000, {{"KenkoHoken", 1}, {"KenkoHoken_Org", 1}, {"KaigoHoken", 5}, {"KaigoHoken_Org", 5}});
    // The premium of 9999 differs from its _Org value of 1 and so counts as set by hand. The store
    // leaves 9999 alone and still brings the _Org column up to the computed 15000.
    addEmployee(2, 13, 300000, {{"KenkoHoken", 9999}, {"KenkoHoken_Org", 1}});  // set by hand
    addEmployee(3, 0, 300000, {{"KenkoHoken", 7}, {"KenkoHoken_Org", 7}});       // no prefecture
    THokenTable rates = funcHokenRead(company);
    // Positions count from 0 and prefectures from 1, so position 12 is prefecture 13, where
    // employees 1 and 2 belong.
    rates[12]->kihonKyuyoS = 50;
    rates[12]->tokuteiKyuyoS = 18;
    HokenRituHenkou = false;
    MsgScript script;
    ASSERT_TRUE(funcHokenStore(company, rates, QStringLiteral("都道府県別健康保険料率設定")));
    EXPECT_TRUE(HokenRituHenkou);
    auto premium = [&](int key, const char* field) {
        return value(QStringLiteral("mSyain.DB"), QString::fromLatin1(field), QStringLiteral("SearchKey = %1").arg(key)).toDouble();
    };
    // total 20,400, specific 5,400, basic 15,000; care 300,000 x 77.1 = 23,130 - 20,400
    EXPECT_EQ(premium(1, "KenkoHoken"), 15000);
    EXPECT_EQ(premium(1, "KenkoHokenT"), 5400);
    EXPECT_EQ(premium(1, "KaigoHoken"), 2730);
    EXPECT_EQ(premium(2, "KenkoHoken"), 9999);
    EXPECT_EQ(premium(2, "KenkoHoken_Org"), 15000);
    // 23,130 - 5,400 - 9,999 = 7,731. For employee 1 the computed 15,000 is taken off instead,
    // which leaves 2,730.
    EXPECT_EQ(premium(2, "KaigoHoken_Org"), 23130 - 5400 - 9999);  // the hand-set premium counts
    EXPECT_EQ(premium(3, "KenkoHoken"), 7);

    // OK without a change still recomputes, and leaves the flag alone.
    HokenRituHenkou = false;
    // Puts wrong values into the table behind the store's back. The rates are the same as stored,
    // so the 5400 found afterwards can only come from a new calculation.
    db::Query(company, QStringLiteral("UPDATE \"mSyain.DB\" SET KenkoHokenT = 0, KenkoHokenT_Org = 0 WHERE SearchKey = 1")).execSQL();
    ASSERT_TRUE(funcHokenStore(company, rates, QStringLiteral("都道府県別健康保険料率設定")));
    EXPECT_FALSE(HokenRituHenkou);
    EXPECT_EQ(premium(1, "KenkoHokenT"), 5400);
}

TEST_F(PrefectureRates, AFailureRollsRatesAndPremiumsBackTogether)
{
    addEmployee(1, 13, 300000, {{"KenkoHoken", 1}, {"KenkoHoken_Org", 1}});
    const THokenTable before = funcHokenRead(company);
    THokenTable rates = before;
    // Prefecture 1 has no employee here and prefecture 13 has one. Both rates must return to their
    // old values, although just the second leads to a premium that fails.
    rates[0]->kihonKyuyoS = 60;
    rates[12]->kihonKyuyoS = 60;
    // The employee table is held by another program's transaction.
    company.execSQL(QStringLiteral("CREATE TRIGGER refuse BEFORE UPDATE ON mSyain BEGIN SELECT RAISE(ABORT, 'in use'); END"));
    HokenRituHenkou = false;
    MsgScript script;
    EXPECT_FALSE(funcHokenStore(company, rates, QStringLiteral("都道府県別健康保険料率設定")));
    ASSERT_EQ(script.count(), 1);
    EXPECT_TRUE(script.shown()[0].text.startsWith(QStringLiteral("都道府県別健康保険料率設定(fcSyainUpdate)")));
    EXPECT_EQ(funcHokenRead(company), before);
    EXPECT_EQ(value(QStringLiteral("mSyain.DB"), QStringLiteral("KenkoHoken")).toDouble(), 1);
    // The flag reports rates that were really changed, so it must not be set when the transaction
    // was rolled back.
    EXPECT_FALSE(HokenRituHenkou);
}

TEST(CompanyNumber, IsTwelveOrThirteenDigitsOrNone)
{
    // Three results are possible: the digits, an empty text when nothing was entered, and no value
    // when the entry is refused. Callers must tell the last two apart. Hyphens are dropped and
    // full-width digits converted, but blanks and line breaks are not skipped: "8700 1100 0590 1"
    // has 13 digits and is still refused. "-1" fails because one digit is too few.
    const struct {
        const char* typed;
        std::optional<QString> read;
    } cases[] = {
        {"", QString()},
        {"8700110005901", QStringLiteral("8700110005901")},
        {"8-7001-1000-5901", QStringLiteral("8700110005901")},
        {"１２３４５６７８９０１２", QStringLiteral("123456789012")},
        {"12345", std::nullopt},
        {"12345678901234", std::nullopt},
        {"870011000590x", std::nullopt},
        {"-1", std::nullopt},
        {"8700 1100 0590 1", std::nullopt},
        {"870011000590\n1", std::nullopt},
    };
    for (const auto& c : cases)
        EXPECT_EQ(funcMNumberRead(QString::fromUtf8(c.typed)), c.read) << c.typed;
}

}  // namespace
}  // namespace wd::masters::test
