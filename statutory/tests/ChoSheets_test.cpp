// The sheets of the retirement, rent, purchase and brokerage records: the
// copies of a retirement slip with the recipient's copy last and without
// numbers, the detail rows running on from sheet to sheet, the two-line
// cuts, the formats of the amounts, dates and quantities, the broker's
// block, and an empty choice.
#include "platform/core/cp932.h"
#include "platform/db/Database.h"
#include "platform/db/Table.h"
#include "schema/CompanyLayouts.h"
#include "statutory/uCHPrnAss.h"
#include "statutory/uCHPrnJyo.h"
#include "statutory/uCHPrnShi.h"
#include "statutory/uCHPrnTai.h"
#include "statutory/tests/StatutoryFolders.h"

#include "foundation/core/SysRecords.h"
#include "foundation/core/uGlobal.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace wd::statutory {
namespace {

// Each test fills the record tables of a fresh company folder, sets the request and compares cells
// by name. The request starts with all records and no numbers, so a test switches on just the
// numbers it is about.
class ChoSheets : public StatutoryFolders {
protected:
    ChoSheets() : StatutoryFolders(QStringLiteral("ChoSheets")) {}
    void SetUp() override
    {
        StatutoryFolders::SetUp();
        // A fatal failure in the base SetUp only returns from that function. Without this check
        // the tables would be created in a company that may not be open.
        if (HasFatalFailure())
            return;
        namespace l = schema::layouts;
        for (const db::TableDef& t : {l::tChoTai(), l::tChoShi(), l::tChoShiM(), l::tChoJyo(), l::tChoJyoM(),
                                      l::tChoAss(), l::tChoAssM(), l::mSyain()})
            company.createTable(t, true);
        request.eras = &eras;
        // Stored and plain numbers differ by the leading character, so a test would notice a
        // stored number that reached the cells without going through the reader.
        request.reader = [](const QString& stored) { return stored.mid(1); };  // "x" + the number
        setRecordText(KaisyaDef.KaisyaMei, QStringLiteral("支払会社"));
        setRecordText(KaisyaDef.MNum, QStringLiteral("1234567890123"));
        setRecordText(KaisyaDef.ZeimusyoCode, QStringLiteral("01234"));
    }
    // Columns left out of the map are not set, which is how the tests get records without a date,
    // a number or a count.
    void add(const QString& table, const QVariantMap& f)
    {
        db::Table t(company, table);
        t.append();
        for (auto it = f.begin(); it != f.end(); ++it)
            t.field(it.key()).setValue(it.value());
        t.post();
    }
    // A missing cell reads as an empty string, so the joined result shows the digits but not where
    // a gap was; the tests look at single cells for that.
    static QStringList cells(const TChoSheet& s, const QString& prefix, int n)
    {
        QStringList out;
        for (int i = 1; i <= n; ++i)
            out << s.value(prefix + QString::number(i));
        return out;
    }
    TChoRequest request;
};

TEST_F(ChoSheets, RetirementCopiesTheRecipientsLastAndWithoutNumbers)
{
    add(QStringLiteral("mSyain.DB"), {{"SearchKey", 1}, {"MNum", "x123456789012"}});
    // The two switches in all four combinations. The first adds one copy and the second two, to
    // the one copy every slip has: 1, 2, 3 and 4 sheets for slips 1 to 4.
    const int switches[4][2] = {{0, 0}, {1, 0}, {0, 1}, {1, 1}};
    for (int k = 0; k < 4; ++k)
        add(QStringLiteral("tChoTai.DB"),
            {{"SearchKey", k + 1}, {"Syain", 1}, {"PrnKbn1", switches[k][0]}, {"PrnKbn2", switches[k][1]},
             {"Simei", QStringLiteral("退職%1").arg(k + 1)}, {"1_Shiharai", 12345678.0}, {"TaisyokuKoujyo", 1500.0},
             {"NyusyaDay", QDate(1990, 4, 1)}, {"TaisyokuDay", QDate(2020, 3, 31)}});
    // His employee is gone: the slip prints, without a number.
    add(QStringLiteral("tChoTai.DB"), {{"SearchKey", 5}, {"Syain", 9}, {"PrnKbn1", 1}, {"Simei", "去った人"}});
    request.payerNumber = request.recipientNumber = true;
    // The slips take their number from the employee that Syain names, not from a column of their
    // own.
    const TChoSheets s = funcChoTaiSheets(company, request);
    // 1 + 2 + 3 + 4 + 2 copies: three pages.
    ASSERT_EQ(s.pages.size(), 3u);
    std::vector<std::pair<int, bool>> order;
    for (const TChoSheetPage& p : s.pages)
        for (const TChoSheet& q : p)
            order.push_back({q.key, q.recipientCopy});
    // Twelve sheets fill the three pages without a blank quarter. Within each slip the copy marked
    // true comes last, and for slip 1 it is the only one.
    const std::vector<std::pair<int, bool>> want = {{1, true},  {2, false}, {2, true},  {3, false},
                                                    {3, false}, {3, true},  {4, false}, {4, false},
                                                    {4, false}, {4, true},  {5, false}, {5, true}};
    EXPECT_EQ(order, want);
    // The first sheet of slip 2, an office copy. Slip 1 cannot serve here, as its single sheet is
    // the recipient's.
    const TChoSheet& office = s.pages[0][1];
    // The retirement form has twelve boxes for this number, so twelve digits start in RNum1; on
    // the purchase form below the same number starts in RNum2.
    EXPECT_EQ(cells(office, QStringLiteral("RNum"), 12).join(QString()), QStringLiteral("123456789012"));
    EXPECT_EQ(cells(office, QStringLiteral("PNum"), 13).join(QString()), QStringLiteral("1234567890123"));
    EXPECT_EQ(office.value(QStringLiteral("Zeimusyo")), QStringLiteral("01234"));
    // The recipient's copies of slips 1 and 2.
    for (const TChoSheet* q : {&s.pages[0][0], &s.pages[0][2]}) {
        EXPECT_TRUE(cells(*q, QStringLiteral("RNum"), 12).join(QString()).isEmpty());
        EXPECT_TRUE(cells(*q, QStringLiteral("PNum"), 13).join(QString()).isEmpty());
        EXPECT_TRUE(q->value(QStringLiteral("Zeimusyo")).isEmpty());
        EXPECT_EQ(q->value(QStringLiteral("PayName")), QStringLiteral("支払会社")) << "the payer on either copy";
    }
    // Page 3 holds sheets 9 to 12, so its third quarter is the office copy of slip 5. A
    // recipient's copy would be empty in any case and prove nothing about the missing employee.
    EXPECT_TRUE(cells(s.pages[2][2], QStringLiteral("RNum"), 12).join(QString()).isEmpty()) << "no employee, no number";
    EXPECT_EQ(s.pages[2][2].value(QStringLiteral("Simei")), QStringLiteral("去った人"));
    EXPECT_TRUE(s.payerPrinted && s.recipientPrinted);
    EXPECT_EQ(office.value(QStringLiteral("1_Shiharai")), QStringLiteral("12,345,678"));
    EXPECT_EQ(office.value(QStringLiteral("TaisyokuKoujyo")), QStringLiteral("1,500"));
    // From 1 April 1990 to 31 March 2020 is thirty years with both end days counted; plain
    // subtraction would give only 29 full ones.
    EXPECT_EQ(office.value(QStringLiteral("Kinzoku")), QStringLiteral("30"));
    EXPECT_EQ(office.value(QStringLiteral("NyusyaDay")), QStringLiteral("平成 2 年 4 月 1 日"));
    EXPECT_EQ(s.pages[2][2].value(QStringLiteral("Kinzoku")), QString()) << "no dates";

    // Chosen slips only; none chosen is nothing to print.
    request.all = false;
    request.keys = {3};
    // The three copies of slip 3 fit on one page.
    EXPECT_EQ(funcChoTaiSheets(company, request).pages.size(), 1u);
    request.keys.clear();
    EXPECT_TRUE(funcChoTaiSheets(company, request).pages.empty());
}

TEST_F(ChoSheets, RentRowsRunOnAndTheBroker)
{
    // Seven rows at five a sheet need two quarters, and the second sheet has to go on with row 6.
    add(QStringLiteral("tChoShi.DB"), {{"SearchKey", 1}, {"MeisaiCnt", 7}, {"Simei", "貸主"}, {"AssTesuu", 50000.0},
                                       {"AssName", "仲介"}, {"AssShiharaiYMD", QDate(2023, 1, 5)}});
    for (int n = 1; n <= 7; ++n)
        add(QStringLiteral("tChoShiM.DB"), {{"SearchKey", 1}, {"RowNo", n},
                                            {"Kubun", n == 1 ? QStringLiteral("地代abcdefg") : QStringLiteral("家賃%1").arg(n)},
                                            {"Shiharai", 1234567.0}});
    // Sixteen full-width characters are 32 bytes, just over the 30 of the ordinary name cell. The
    // count of 5 asks for one sheet, while six rows follow.
    add(QStringLiteral("tChoShi.DB"), {{"SearchKey", 2}, {"MeisaiCnt", 5}, {"Simei", QString(16, QChar(u'長'))},
                                       {"AssTesuu", -1.0}});
    for (int n = 1; n <= 6; ++n)
        add(QStringLiteral("tChoShiM.DB"), {{"SearchKey", 2}, {"RowNo", n}, {"Kubun", "x"}});
    add(QStringLiteral("tChoShi.DB"), {{"SearchKey", 3}, {"MeisaiCnt", -1}, {"Simei", "無し"}});
    // The broker's number is asked for although neither record has one, which is the case the flag
    // is checked for at the end.
    request.brokerNumber = true;
    const TChoSheets s = funcChoShiSheets(company, request);
    ASSERT_EQ(s.pages.size(), 1u);
    const TChoSheetPage& p = s.pages[0];
    EXPECT_EQ(p[0].key, 1);
    EXPECT_EQ(p[1].key, 1);
    EXPECT_EQ(p[2].key, 2);
    EXPECT_EQ(p[3].key, 0) << "the negative count takes no quarter";
    // Fourteen bytes: ten on the first line, the rest on the second.
    EXPECT_EQ(p[0].value(QStringLiteral("Kubun1a")), QStringLiteral("地代abcdef"));
    // Two full-width characters and six letters fill the ten bytes of the first line, 2 x 2 + 6,
    // which leaves the g.
    EXPECT_EQ(p[0].value(QStringLiteral("Kubun1b")), QStringLiteral("g"));
    EXPECT_EQ(p[0].value(QStringLiteral("Shiharai5")), QStringLiteral("1,234,567"));
    // The place in the cell name starts again at 1 on the second sheet: row 6 is Kubun1, row 7 is
    // Kubun2.
    EXPECT_EQ(p[1].value(QStringLiteral("Kubun1a")), QStringLiteral("家賃6"));
    EXPECT_EQ(p[1].value(QStringLiteral("Kubun2a")), QStringLiteral("家賃7"));
    EXPECT_TRUE(p[1].value(QStringLiteral("Kubun3a")).isEmpty());
    EXPECT_EQ(p[1].value(QStringLiteral("Simei")), QStringLiteral("貸主")) << "every sheet repeats the recipient";
    EXPECT_EQ(p[0].value(QStringLiteral("AssTesuu")), QStringLiteral("50,000"));
    // 2019 is Reiwa 1, so 2023 is year 5.
    EXPECT_EQ(p[0].value(QStringLiteral("AssShiharaiYMD")), QStringLiteral("R 5.1.5"));
    EXPECT_TRUE(p[2].value(QStringLiteral("AssTesuu")).isEmpty()) << "a negative fee prints nothing";
    EXPECT_EQ(p[2].value(QStringLiteral("SimeiLong")), QString(16, QChar(u'長')));
    // An empty stored number places no ANum cell, so the flag, which looks at the cells and not at
    // the request, stays down.
    EXPECT_FALSE(s.brokerPrinted) << "the ticked broker without a number";
    EXPECT_EQ(s.unmatched, QStringList{QString(16, QChar(u'長'))}) << "six rows on one sheet of five";
}

TEST_F(ChoSheets, PurchasesAndBrokerageFees)
{
    // One sheet each for five sellers: the first four fill a page and the fifth opens the next.
    for (int k = 1; k <= 5; ++k)
        add(QStringLiteral("tChoJyo.DB"), {{"SearchKey", k}, {"MeisaiCnt", k == 5 ? 1 : 2}, {"MNum", "x123456789012"},
                                           {"Simei", QStringLiteral("売主%1").arg(k)}});
    // Thirty bytes would end inside a double-byte character: it moves whole.
    const QString place = QString(29, QLatin1Char('a')) + QStringLiteral("丁") + QString(19, QLatin1Char('b'));
    // The text is 29 + 2 + 19 = 50 bytes. The full-width character would take bytes 30 and 31, so
    // the first line stops at 29 and the second gets 21. This is also the only row of a record
    // that claims two.
    add(QStringLiteral("tChoJyoM.DB"), {{"SearchKey", 1}, {"RowNo", 1}, {"Jyusyo", place}, {"Suuryo", 123.456},
                                        {"Tani", " m2 "}, {"SyutokuYMD", QDate(2019, 5, 1)}, {"Shiharai", 30000000.0}});
    // Five rows for a count of 1: the record gets one sheet, and the rows beyond it are not
    // printed.
    for (int n = 1; n <= 5; ++n)
        add(QStringLiteral("tChoJyoM.DB"), {{"SearchKey", 5}, {"RowNo", n}, {"Syurui", "土地"}});
    request.recipientNumber = true;
    const TChoSheets j = funcChoJyoSheets(company, request);
    ASSERT_EQ(j.pages.size(), 2u);
    EXPECT_EQ(j.pages[1][0].key, 5);
    EXPECT_EQ(j.pages[1][1].key, 0);
    const TChoSheet& first = j.pages[0][0];
    EXPECT_EQ(first.value(QStringLiteral("Jyusyo1a")), QString(29, QLatin1Char('a')));
    EXPECT_EQ(cp932::byteLength(first.value(QStringLiteral("Jyusyo1b"))), 21);
    EXPECT_EQ(first.value(QStringLiteral("Suuryo1")), QStringLiteral("123.46"));
    EXPECT_EQ(first.value(QStringLiteral("Tani1")), QStringLiteral("m2"));
    // 1 May 2019 is the first day of Reiwa, so this also tests the era's boundary.
    EXPECT_EQ(first.value(QStringLiteral("SyutokuYMD1")), QStringLiteral("R 1.5.1"));
    EXPECT_EQ(first.value(QStringLiteral("RNum1")), QString()) << "a 12-digit number leaves the first box empty";
    EXPECT_EQ(first.value(QStringLiteral("RNum2")), QStringLiteral("1"));
    // The sheet takes three rows; rows 4 and 5 have no place on it, and the list of unmatched
    // records is what tells of them.
    EXPECT_EQ(j.pages[1][0].value(QStringLiteral("Syurui3a")), QStringLiteral("土地"));
    EXPECT_TRUE(j.pages[1][0].value(QStringLiteral("Syurui4a")).isEmpty());
    EXPECT_TRUE(j.unmatched.contains(QStringLiteral("売主5"))) << "five rows for one sheet";
    EXPECT_TRUE(j.unmatched.contains(QStringLiteral("売主1"))) << "one row of two";

    add(QStringLiteral("tChoAss.DB"), {{"SearchKey", 1}, {"MeisaiCnt", 3}, {"Simei", "仲介業者"},
                                       {"Tekiyou", QString(100, QLatin1Char('t'))}});
    // Three rows at two a sheet: the third stands alone as row 1 of the second sheet.
    for (int n = 1; n <= 3; ++n)
        add(QStringLiteral("tChoAssM.DB"), {{"SearchKey", 1}, {"RowNo", n}, {"Kubun", QStringLiteral("売買%1").arg(n)},
                                            {"ShiharaiYMD", QDate(2023, 1, 5)}, {"Suuryo", 12.5}, {"Tani", " m2 "},
                                            {"Torihiki", 1234567.0}});
    const TChoSheets a = funcChoAssSheets(company, request);
    ASSERT_EQ(a.pages.size(), 1u);
    EXPECT_EQ(a.pages[0][1].value(QStringLiteral("Kubun1")), QStringLiteral("売買3"));
    EXPECT_TRUE(a.pages[0][1].value(QStringLiteral("Kubun2")).isEmpty());
    // This form writes the era's name in full, where the purchase form above prints its letter.
    EXPECT_EQ(a.pages[0][0].value(QStringLiteral("ShiharaiYMD1")), QStringLiteral("令和 5.1.5"));
    // The quantity is padded on the left to six characters and the unit follows with its blanks
    // trimmed.
    EXPECT_EQ(a.pages[0][0].value(QStringLiteral("Suuryo1")), QStringLiteral(" 12.50m2"));
    EXPECT_EQ(a.pages[0][0].value(QStringLiteral("Torihiki2")), QStringLiteral("1,234,567"));
    // The hundred characters break at 70 bytes, so the remark needs two lines.
    EXPECT_EQ(a.pages[0][0].value(QStringLiteral("Tekiyou1")), QString(70, QLatin1Char('t')));
    EXPECT_EQ(a.pages[0][0].value(QStringLiteral("Tekiyou2")), QString(30, QLatin1Char('t')));
    // recipientNumber is still set from the purchases, but this record has no number, so nothing
    // is marked as printed.
    EXPECT_FALSE(a.recipientPrinted);
}

}  // namespace
}  // namespace wd::statutory
