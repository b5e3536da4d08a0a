// The statutory records' shared routines: era texts for every era and
// style, years of service, remarks and two-line cuts on character
// boundaries, the packing of sheets into pages, and the fee records' text
// file against a file worked out by hand.
#include "foundation/core/TextLines.h"
#include "foundation/core/uGengo.h"
#include "platform/core/cp932.h"
#include "platform/db/Database.h"
#include "platform/db/Table.h"
#include "platform/testsupport/core/Nkf.h"
#include "schema/CompanyLayouts.h"
#include "statutory/uCHSText.h"
#include "statutory/uCHfunc.h"
#include "statutory/uPrnChoHou.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace wd::statutory {
namespace {

// Sets up the era table in a temporary folder of its own, since the date texts are worked out from
// that table and not from built-in era names.
class Eras : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        db::setAlias(QStringLiteral("StatutoryHolder"), dir.path());
        // The table has to exist before TEraTable is built from the same folder.
        createGengoTable(db::Database(QStringLiteral("StatutoryHolder")));
        eras = TEraTable(db::Database(QStringLiteral("StatutoryHolder")));
    }
    void TearDown() override
    {
        // Runs before the QTemporaryDir member is destroyed, so the folder is closed by the time
        // its files are deleted.
        db::closeFolder(dir.path());
        db::removeAlias(QStringLiteral("StatutoryHolder"));
    }
    QTemporaryDir dir;
    TEraTable eras;
};

// Runs each date through all styles. The first two dates are the last day of Showa and the first
// of Heisei, so an era border that is off by one day shows up.
TEST_F(Eras, EveryStyleOfEveryEra)
{
    // The arrays hold the expected texts in style order. Full dates leave the year unpadded, as in
    // 1.1.8, while the year-only styles pad it to two digits, as in 01.
    const struct {
        TDateTime date;
        const char *ymd[6], *y[4], *gengo[2];
    } cases[] = {
        {encodeDate(1989, 1, 7),
         {"64 年 1 月 7 日", "64.1.7", "昭和 64 年 1 月 7 日", "昭和 64.1.7", "S 64 年 1 月 7 日", "S 64.1.7"},
         {"昭和 64 年 ", "64 年 ", "64", "昭和"},
         {"昭和", "S"}},
        {encodeDate(1989, 1, 8),
         {"1 年 1 月 8 日", "1.1.8", "平成 1 年 1 月 8 日", "平成 1.1.8", "H 1 年 1 月 8 日", "H 1.1.8"},
         {"平成 01 年 ", "01 年 ", "01", "平成"},
         {"平成", "H"}},
        {encodeDate(2021, 1, 5),
         {"3 年 1 月 5 日", "3.1.5", "令和 3 年 1 月 5 日", "令和 3.1.5", "R 3 年 1 月 5 日", "R 3.1.5"},
         {"令和 03 年 ", "03 年 ", "03", "令和"},
         {"令和", "R"}},
        {encodeDate(1912, 7, 30),
         {"1 年 7 月 30 日", "1.7.30", "大正 1 年 7 月 30 日", "大正 1.7.30", "T 1 年 7 月 30 日", "T 1.7.30"},
         {"大正 01 年 ", "01 年 ", "01", "大正"},
         {"大正", "T"}},
    };
    for (const auto& c : cases) {
        // Styles count from 1 and the arrays from 0, hence s - 1.
        for (int s = 1; s <= 6; ++s)
            EXPECT_EQ(funcDateToWarekiYMD(eras, s, c.date), QString::fromUtf8(c.ymd[s - 1])) << s;
        for (int s = 1; s <= 4; ++s)
            EXPECT_EQ(funcDateToWarekiY(eras, s, c.date), QString::fromUtf8(c.y[s - 1])) << s;
        for (int s = 1; s <= 2; ++s)
            EXPECT_EQ(funcDateToGengo(eras, s, c.date), QString::fromUtf8(c.gengo[s - 1])) << s;
        EXPECT_EQ(funcDateToWarekiYMD(eras, 7, c.date), QString()) << "no such style";
    }
    // Before the first era: nothing in any style.
    const TDateTime early = encodeDate(1860, 1, 1);
    // The three results are joined, so the sum is empty just when each of them is.
    EXPECT_EQ(funcDateToWarekiYMD(eras, 1, early) + funcDateToWarekiY(eras, 1, early) + funcDateToGengo(eras, 1, early),
              QString());
    EXPECT_EQ(funcDelSpace(funcDateToWarekiY(eras, 1, encodeDate(1989, 1, 8))), QStringLiteral("平成01年"));
    // The full-width space stays; the ASCII spaces go.
    EXPECT_EQ(funcDelSpace(QStringLiteral("全角　空白 a b")), QStringLiteral("全角　空白ab"));
}

// Years of service count both end days, and a year that has begun counts as a full one.
TEST(Kinzoku, YearsOfService)
{
    // 1 April 2000 to 31 March 2010 is exactly 10 years; one day more starts the 11th. A few weeks
    // already make 1 year. An end before the start, or a start date of 0, gives no text.
    const struct {
        TDateTime from, to;
        const char* years;
    } cases[] = {
        {encodeDate(1990, 4, 1), encodeDate(2020, 3, 31), "30 年"}, {encodeDate(2000, 4, 1), encodeDate(2010, 3, 31), "10 年"},
        {encodeDate(2000, 4, 1), encodeDate(2010, 4, 1), "11 年"},  {encodeDate(2000, 4, 30), encodeDate(2010, 4, 29), "10 年"},
        {encodeDate(2000, 4, 15), encodeDate(2000, 5, 20), "1 年"}, {encodeDate(2010, 4, 1), encodeDate(2000, 4, 1), ""},
        {0, encodeDate(2000, 4, 1), ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(funcKinzokuNensu(c.from, c.to), QString::fromUtf8(c.years));
}

// Widths are CP932 bytes, not characters, so the lengths are measured with cp932::byteLength.
TEST(Splits, RemarksAndTwoLinesOnCharacterBoundaries)
{
    // 200 one-byte characters at 90 a line give 90, 90 and 20.
    const QString plain200(200, QLatin1Char('a'));
    QStringList l = funcTekiyouSplit(plain200, 90, 3);
    ASSERT_EQ(l.size(), 3);
    EXPECT_EQ(cp932::byteLength(l[0]), 90);
    EXPECT_EQ(cp932::byteLength(l[1]), 90);
    EXPECT_EQ(cp932::byteLength(l[2]), 20);
    // A two-byte character at bytes 90-91 goes whole to the second line.
    const QString across = QString(89, QLatin1Char('a')) + QStringLiteral("漢") + QString(20, QLatin1Char('b'));
    l = funcTekiyouSplit(across, 90, 3);
    // The line stops one byte short of its width instead of cutting the character in half.
    EXPECT_EQ(cp932::byteLength(l[0]), 89);
    EXPECT_TRUE(l[1].startsWith(QStringLiteral("漢")));
    // Four lines keep three.
    EXPECT_EQ(funcTekiyouSplit(QStringLiteral("1\r\n2\r\n3\r\n4"), 90, 3), (QStringList{"1", "2", "3"}));

    // 29 + 2 + 19 bytes, with the two-byte character on bytes 30 and 31, across the cut at 30.
    const QString fifty = QString(29, QLatin1Char('x')) + QStringLiteral("字") + QString(19, QLatin1Char('y'));
    ASSERT_EQ(cp932::byteLength(fifty), 50);
    const auto [first, second] = procSplitTwoLines(fifty, 30);
    EXPECT_EQ(cp932::byteLength(first), 29);
    // Nothing is lost at the cut: 29 and 21 make up the 50 bytes again.
    EXPECT_EQ(cp932::byteLength(second), 21);
}

// Four quarters make a page, and a record's sheets run on from the one before, even over a page
// end.
TEST(Packing, SheetsFillQuartersAcrossRecordsAndPages)
{
    // Fee records: 2, 0 and 13 rows, the last printed twice.
    const std::vector<TChosyoRecord> fees = {{1, funcChosyoSheets(2, 6), false},
                                             {2, funcChosyoSheets(0, 6), false},
                                             {3, funcChosyoSheets(13, 6), true},
                                             {4, funcChosyoSheets(-1, 6), false}};
    // The sheet counts are 1, 1, 3 and 0. The third record is printed twice, so 1 + 1 + 6 sheets
    // fill eight quarters, which is two pages; the record with -1 rows takes none.
    const auto pages = funcChosyoPages(fees);
    ASSERT_EQ(pages.size(), 2u);
    // The flag marks the first sheet of a printing, so it comes up again where the second printing
    // of record 3 starts on the next page.
    EXPECT_EQ(pages[0], (TChosyoPage{{{1, true}, {2, true}, {3, true}, {3, false}}}));
    EXPECT_EQ(pages[1], (TChosyoPage{{{3, false}, {3, true}, {3, false}, {3, false}}}));

    // A sheet that is only partly filled still counts: 7 rows at 5 a sheet need 2.
    EXPECT_EQ(funcChosyoSheets(7, 5), 2) << "rents, five rows a sheet";
    EXPECT_EQ(funcChosyoSheets(3, 3), 1);
    EXPECT_EQ(funcChosyoSheets(3, 2), 2);
    const int copies[4] = {funcChoTaiCopies(0, 0), funcChoTaiCopies(1, 0), funcChoTaiCopies(0, 1), funcChoTaiCopies(1, 1)};
    // Packs the four copy counts into one number, so 1234 stands for 1, 2, 3 and 4 copies in the
    // order of the calls.
    EXPECT_EQ(copies[0] * 1000 + copies[1] * 100 + copies[2] * 10 + copies[3], 1234);
    // Two retirement slips of two and four copies: the second runs on.
    const auto slips = funcChosyoPages({{7, 2, false}, {8, 4, false}});
    // Two copies of slip 7 and two of slip 8 fill the first page. The other two of slip 8 open the
    // second, and its last two quarters stay empty with key 0.
    ASSERT_EQ(slips.size(), 2u);
    EXPECT_EQ(slips[1][1].key, 8);
    EXPECT_EQ(slips[1][2].key, 0) << "a blank form";
}

// Provides a company folder with the fee record table and its detail table, which belong together
// by SearchKey.
class FeeExport : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        db::setAlias(QStringLiteral("StatutoryCompany"), dir.path());
        company = db::Database(QStringLiteral("StatutoryCompany"));
        company.createTable(schema::layouts::tChoHou(), true);
        company.createTable(schema::layouts::tChoHouM(), true);
    }
    void TearDown() override
    {
        // The member gives up its database before the folder under it is closed.
        company = db::Database();
        db::closeFolder(dir.path());
        db::removeAlias(QStringLiteral("StatutoryCompany"));
    }
    // Adds a fee record; its detail rows are added separately, so a test can leave them out.
    void record(int key, const QVariantMap& f)
    {
        db::Table t(company, QStringLiteral("tChoHou.DB"));
        t.append();
        t[QStringLiteral("SearchKey")].setAsInteger(key);
        for (auto it = f.begin(); it != f.end(); ++it)
            t.field(it.key()).setValue(it.value());
        t.post();
    }
    // Adds a detail row without looking for its record, which lets a test build a row that has
    // none.
    void row(int key, int no, const QVariantMap& f)
    {
        db::Table t(company, QStringLiteral("tChoHouM.DB"));
        t.append();
        t[QStringLiteral("SearchKey")].setAsInteger(key);
        t[QStringLiteral("RowNo")].setAsInteger(no);
        for (auto it = f.begin(); it != f.end(); ++it)
            t.field(it.key()).setValue(it.value());
        t.post();
    }
    QTemporaryDir dir;
    db::Database company;
};

// Compares the whole export byte for byte with a stored file, then checks single properties that
// make a mismatch easier to place.
TEST_F(FeeExport, ARecordWithThreeRowsEqualsItsFixture)
{
    // The stored number is a mere marker here; the callback below turns it into thirteen digits.
    // The remark holds a line end on purpose.
    record(1, {{"TeisyutuKbn", 1}, {"Yubin", "100-0001"}, {"JyusyoA", "東京都千代田区"}, {"JyusyoB", "一丁目"},
               {"Simei", "税理 太郎"}, {"MNum", "stored"}, {"KokugaiKbn", false}, {"KojinKbn", 1},
               {"Tekiyou", "顧問料\r\n年額"}, {"PrnKbn1", 0}});
    record(2, {{"TeisyutuKbn", 0}, {"Simei", "行なし"}});  // no detail rows: no line
    row(1, 1, {{"Kbn", 0}, {"Kbn2", 0}, {"Kubun", "報酬"}, {"Saimoku", "税理士"}, {"Shiharai", 1200000.0},
               {"Gensen", 122520.0}, {"Shiharai_uchi", 0.0}, {"Gensen_uchi", 0.0}});
    row(1, 2, {{"Kbn", 7}, {"Kbn2", 1}, {"Kubun", "料金"}, {"Saimoku", "原稿"}, {"Shiharai", 50000.0},
               {"Gensen", 5105.0}, {"Shiharai_uchi", 10000.0}, {"Gensen_uchi", 1021.0}});
    row(1, 3, {{"Kbn", 8}, {"Kbn2", 2}, {"Kubun", "賞金"}, {"Saimoku", ""}, {"Shiharai", 1.0}, {"Gensen", 0.0}});
    row(9, 1, {{"Kubun", "孤児"}});  // no record: no line
    int reads = 0;
    const TTextLines lines = funcChoHouText(company, {1, 2, 9}, true, [&](const QString& stored) {
        ++reads;
        return stored == QStringLiteral("stored") ? QStringLiteral("1234567890123") : QString();
    });
    // Record 1 has three rows yet asks for its number once, and keys 2 and 9, which give no line,
    // do not ask.
    EXPECT_EQ(reads, 1) << "one number a record";
    QTemporaryDir out;
    const QString path = out.filePath(QStringLiteral("choho.csv"));
    TTextFileWriter w(path, QLatin1Char(','));
    w.WriteLines(lines);
    // The file is read back only after the commit has succeeded.
    ASSERT_TRUE(w.Commit());
    QFile got(path), want(QStringLiteral(WD_SOURCE_DIR "/statutory/tests/data/ChoHou.csv"));
    ASSERT_TRUE(got.open(QIODevice::ReadOnly));
    ASSERT_TRUE(want.open(QIODevice::ReadOnly));
    const QByteArray bytes = got.readAll();
    EXPECT_EQ(bytes, want.readAll());
    // The literal is split before the 8 because a hex escape takes in every hex digit that follows
    // it.
    EXPECT_TRUE(bytes.contains("1\x8d\x86\x81\x60" "8")) << "the wave dash of the header as 0x81 0x60";
    for (const QByteArray& line : bytes.split('\n')) {
        // The piece after the final line end is empty and has no columns to count.
        if (line.isEmpty())
            continue;
        // Seventeen commas make eighteen columns. No value in the test data contains a comma, and
        // a line end surviving from the remark would leave a piece with too few.
        EXPECT_EQ(cp932::decode(line).count(QLatin1Char(',')), 17);
    }
    // An independent reader takes the bytes for the same text.
    const QString decoded = testsupport::nkfDecode(bytes);
    EXPECT_EQ(decoded, cp932::decode(bytes));
    EXPECT_TRUE(decoded.startsWith(QStringLiteral("提出有無,"))) << "the header first";
    // Nothing chosen, nothing but the header.
    EXPECT_EQ(funcChoHouText(company, {}, false, nullptr).LineCount(), 1);

    // Without numbers column 6 is empty; the clipboard form has no line end after the last line.
    const QString clip = funcChoHouText(company, {1}, false, nullptr).Joined(QLatin1Char('\t'), QStringLiteral("\r"), false);
    EXPECT_FALSE(clip.endsWith(QLatin1Char('\r')));
    EXPECT_EQ(clip.split(QLatin1Char('\r'))[1].split(QLatin1Char('\t'))[5], QString());
}

// The keys are passed as 3, 1, 3: the output is sorted and the double key gives no second line,
// while record 2 stays out.
TEST_F(FeeExport, OnlyTheChosenRecordsInKeyOrder)
{
    for (int key = 1; key <= 3; ++key) {
        record(key, {{"Simei", QStringLiteral("氏名%1").arg(key)}});
        row(key, 1, {{"Kubun", "報酬"}});
    }
    QStringList names;
    const QString text = funcChoHouText(company, {3, 1, 3}, false, nullptr).Joined(u'\t', QStringLiteral("\n"), false);
    // Skips the header; index 4 is the name column.
    for (const QString& line : text.split(u'\n').mid(1))
        names << line.split(u'\t').value(4);
    EXPECT_EQ(names, QStringList({"氏名1", "氏名3"}));
}

// Covers the sheets themselves: how rows are dealt out, what happens when MeisaiCnt and the stored
// rows disagree, and the cells for name and number.
TEST_F(FeeExport, TheSheetsOfTheFeeRecordPrint)
{
    // Seven rows need two sheets, and PrnKbn1 of 1 prints them twice, which fills the first page.
    // The name is exactly thirty bytes, still not a long one.
    record(1, {{"MeisaiCnt", 7}, {"PrnKbn1", 1}, {"Simei", QString(15, QChar(u'名'))}, {"MNum", "a"}});
    for (int n = 1; n <= 7; ++n)
        row(1, n, {{"Kubun", QStringLiteral("行%1").arg(n)}, {"Shiharai", -1234567.0}});
    // The count says 3 but eight rows are stored. The count decides on one sheet, and the record
    // is reported by name.
    record(2, {{"MeisaiCnt", 3}, {"Simei", QStringLiteral("多すぎ")}});
    for (int n = 1; n <= 8; ++n)
        row(2, n, {{"Kubun", QStringLiteral("余%1").arg(n)}});
    record(3, {{"MeisaiCnt", -1}, {"Simei", QStringLiteral("なし")}});
    // Records 1 and 2 print although the key list is empty, whereas funcChoHouText gives just its
    // header for an empty list.
    const TChoHouPrint p = funcChoHouPrint(company, {}, true, true, [](const QString&) {
        return QStringLiteral("123456789012");
    });
    // Record 1: rows 1-6, 7, then the same again; record 2 one sheet.
    ASSERT_EQ(p.pages.size(), 2u);
    EXPECT_EQ(p.pages[0][0].rows[0].Kubun, QStringLiteral("行1"));
    EXPECT_EQ(p.pages[0][1].rows[0].Kubun, QStringLiteral("行7"));
    // The seventh row is alone on its sheet; the rows after it are blank.
    EXPECT_EQ(p.pages[0][1].rows[1].Kubun, QString());
    EXPECT_EQ(p.pages[0][2].rows[5].Kubun, QStringLiteral("行6"));
    EXPECT_EQ(p.pages[0][3].rows[0].Kubun, QStringLiteral("行7"));
    EXPECT_EQ(p.pages[1][0].key, 2);
    EXPECT_EQ(p.pages[1][1].key, 0) << "the negative count takes no quarter";
    EXPECT_EQ(p.pages[0][0].rows[0].Shiharai, QStringLiteral("-1,234,567"));
    EXPECT_FALSE(p.pages[0][0].longName) << "thirty bytes";
    EXPECT_EQ(p.pages[0][0].number[0], QString()) << "a 12-digit number leaves the first cell empty";
    EXPECT_EQ(p.pages[0][0].number[1], QStringLiteral("1"));
    EXPECT_EQ(p.pages[0][0].number[12], QStringLiteral("2"));
    EXPECT_EQ(p.unmatched, QStringList{QStringLiteral("多すぎ")}) << "eight rows on one sheet of six";
    // Thirteen digits start in the first cell, with none left empty.
    EXPECT_EQ(funcNumberCells(QStringLiteral("1234567890123"))[0], QStringLiteral("1"));
}

}  // namespace
}  // namespace wd::statutory
