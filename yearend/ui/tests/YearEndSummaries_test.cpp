// The summary sheet and its materials, the totals materials and the list of
// slips to file, the refund denomination table and the transfer list,
// printed to PDF and read back: texts at their places, the second copy of
// the summary beside the first, the counts of each group, the reason lines,
// the sums; the transfer list's clipboard text; the My Number log row.
#include "engine/uMeisai.h"
#include "foundation/core/MsgScript.h"
#include "foundation/forms/mDftForm.h"
#include "foundation/printing/gReport.h"
#include "platform/report/tests/pdfwords.h"
#include "yearend/ui/GoukeiHyoForm.h"
#include "yearend/ui/tests/PrintFixture.h"
#include "yearend/ui/KanpuListForms.h"
#include "yearend/ui/ShiharaiHokokusyoForm.h"
#include "yearend/ui/ShiharaiShiryoForm.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QPrinterInfo>
#include <QTemporaryDir>

using namespace wd;
using namespace wd::yearend;
using namespace wd::yearend::test;

namespace {

class Summaries : public YearEndPrintCompany {
protected:
    void SetUp() override
    {
        YearEndPrintCompany::SetUp();
        PdfPrinterFile = out_.filePath(QStringLiteral("out.pdf"));
        setFields(QStringLiteral("mSichou.db"), QStringLiteral("SearchKey"), 2,
                  {{"SichousonCode", "011002"}, {"SichousonMei", "札幌市"}});
    }
    std::vector<pdfwords::Page> pages()
    {
        QString error;
        auto p = pdfwords::read(PdfPrinterFile, &error);
        EXPECT_FALSE(p.empty()) << error.toStdString();
        return p;
    }
    static std::vector<const pdfwords::Word*> all(const pdfwords::Page& p, const QString& text)
    {
        std::vector<const pdfwords::Word*> out;
        for (const pdfwords::Word& w : p.words)
            if (w.text == text)
                out.push_back(&w);
        std::sort(out.begin(), out.end(), [](auto* a, auto* b) { return a->xMin < b->xMin; });
        return out;
    }
};

TEST_F(Summaries, MaterialsGroupsWithTheirOwnCounts)
{
    if (!QPrinterInfo::availablePrinterNames().isEmpty())
        GTEST_SKIP() << "printers are installed here";
    for (int k = 1; k <= 4; ++k)
        addReportEmployee({.key = k, .code = QStringLiteral("000%1").arg(k), .syugyoKbn = k == 3 ? 5 : 0,
                           .taisyokuDay = k == 3 ? encodeDate(2025, 8, 1) : 0});
    setFields(QStringLiteral("mSyain.DB"), QStringLiteral("SearchKey"), 2, {{"Town", 2}});
    setFields(QStringLiteral("mSyain.DB"), QStringLiteral("SearchKey"), 4, {{"Town", 0}});
    MsgScript script;
    TShiryoChoice c{{1, 2}, true, true, true, encodeDate(2026, 1, 10)};
    ASSERT_TRUE(funcShiryoRun(c, mrOk));
    EXPECT_EQ(script.count(), 0);
    const auto p = pages();
    ASSERT_EQ(p.size(), 1u);
    EXPECT_EQ(line(p[0], QStringLiteral("011002")), (QStringList{"011002", "札幌市", "1"}));
    EXPECT_EQ(line(p[0], QStringLiteral("131016")), (QStringList{"131016", "千代田区", "2"}));
    EXPECT_EQ(line(p[0], QStringLiteral("0003")), (QStringList{"0003", "社員3", "死亡退職"}));
    EXPECT_EQ(line(p[0], QStringLiteral("0004")), (QStringList{"0004", "社員4", "在職"}));
    // The placeholder group comes last.
    const pdfwords::Word* unset = p[0].find(QStringLiteral("未設定"));
    ASSERT_TRUE(unset);
    EXPECT_GT(unset->yMin, p[0].find(QStringLiteral("0003"))->yMin);
    EXPECT_TRUE(p[0].allText().contains(QStringLiteral("2025年度")));

    // Without the box the placeholder's employee is not listed.
    c.Unset = false;
    ASSERT_TRUE(funcShiryoRun(c, mrOk));
    EXPECT_EQ(pages()[0].find(QStringLiteral("0004")), nullptr);
}

TEST_F(Summaries, SummarySheetTwoCopiesAndOneLogRow)
{
    if (!QPrinterInfo::availablePrinterNames().isEmpty())
        GTEST_SKIP() << "printers are installed here";
    setFields(QStringLiteral("mSichou.db"), QStringLiteral("SearchKey"), 1,
              {{"SichousonMei", "一二三四五六七八九十"}});
    addReportEmployee({.key = 1, .code = QStringLiteral("0001")});
    addReportEmployee({.key = 2, .code = QStringLiteral("0002"), .syugyoKbn = 2, .taisyokuDay = encodeDate(2025, 6, 30)});
    addReportEmployee({.key = 3, .code = QStringLiteral("0003")});
    setFields(QStringLiteral("mSyain.DB"), QStringLiteral("SearchKey"), 3, {{"Town", 2}});
    KaisyaDef.MNUse = true;
    setRecordText(KaisyaDef.MNum, QStringLiteral("1234567890123"));
    const int logRows = count(QStringLiteral("tMNLog.DB"));
    TSoukatsuChoice c;
    c.PayKbn = QStringLiteral("月給");
    c.Kijitu = QStringLiteral("毎月25日");
    c.PrintNumber = true;
    MsgScript script;
    ASSERT_TRUE(funcSoukatsuRun({1, 2}, c, 0, mrOk));
    EXPECT_EQ(script.count(), 0);
    auto p = pages();
    ASSERT_EQ(p.size(), 2u);  // a sheet a municipality
    EXPECT_GT(p[0].width, p[0].height);
    // 札幌市 (011002) first; then the name in two slots, the second copy
    // 148.5 mm right of the first.
    EXPECT_TRUE(p[0].find(QStringLiteral("札幌市")));
    for (const QString& part : {QStringLiteral("一二三四五"), QStringLiteral("六七八九十")}) {
        const auto w = all(p[1], part);
        ASSERT_EQ(w.size(), 2u) << part.toStdString();
        EXPECT_NEAR(w[1]->xMin - w[0]->xMin, 148.5, 0.2);
    }
    // Reported 2, one of them gone; the company's total counts those still
    // there at the end of the year (employees 1 and 3).
    EXPECT_EQ(line(p[1], QStringLiteral("うち退職者")).mid(0, 6),
              (QStringList{"うち退職者", "1", "人", "報告人員", "2", "人"}));
    EXPECT_EQ(line(p[1], QStringLiteral("受給者総人員")).mid(0, 3), (QStringList{"受給者総人員", "2", "人"}));
    // The number right-aligned in the thirteen boxes of each copy.
    EXPECT_EQ(line(p[1], QStringLiteral("法人番号")).mid(0, 15),
              (QStringList{"法人番号", "1", "2", "3", "4", "5", "6", "7", "8", "9", "0", "1", "2", "3", "法人番号"}));
    EXPECT_EQ(count(QStringLiteral("tMNLog.DB")), logRows + 1);

    // The leavers' submission: no counts, no period.
    c.TeisyutuKbn = 1;
    c.PrintNumber = false;
    ASSERT_TRUE(funcSoukatsuRun({1}, c, 1, mrOk));
    p = pages();
    ASSERT_EQ(p.size(), 1u);
    EXPECT_EQ(line(p[0], QStringLiteral("うち退職者")).mid(0, 4), (QStringList{"うち退職者", "人", "報告人員", "人"}));
    EXPECT_EQ(line(p[0], QStringLiteral("受給者総人員")).mid(0, 2), (QStringList{"受給者総人員", "人"}));
    EXPECT_EQ(line(p[0], QStringLiteral("年間分の期間")).mid(0, 4), (QStringList{"年間分の期間", "年", "月から", "月まで"}));
    EXPECT_EQ(count(QStringLiteral("tMNLog.DB")), logRows + 1);
}

TEST_F(Summaries, RingMarkOfTheSubmissionKind)
{
    TSoukatsuData data;
    data.Towns.push_back({1, QStringLiteral("131016"), QStringLiteral("千代田区"), QString(), 1, 0});
    for (int kind : {0, 1}) {
        TSoukatsuChoice c;
        c.TeisyutuKbn = kind;
        TSoukatsuForm form(data, c, funcLayoutRead(QStringLiteral("ShiharaiHokokusyo18.txt"), TLayoutDialect::B), 1,
                           TEraTable());
        TReportScope scope;
        form.Make();
        bool print = true;
        MyReport->dataSource->first();
        MyReport->detail()->beforePrint(*MyReport->detail(), print);
        for (int copy = 0; copy < 2; ++copy) {
            EXPECT_EQ(form.Ring(copy, 0)->pen.style == report::PenStyle::None, kind == 1) << kind;
            EXPECT_EQ(form.Ring(copy, 1)->pen.style == report::PenStyle::None, kind == 0) << kind;
            EXPECT_NEAR(form.Ring(copy, 1)->left, 119.5 + copy * TSoukatsuForm::RightShift, 0.01);
        }
    }
}

TEST_F(Summaries, ListOfSlipsWithReasonsAndSums)
{
    if (!QPrinterInfo::availablePrinterNames().isEmpty())
        GTEST_SKIP() << "printers are installed here";
    addReportEmployee({.key = 1, .code = QStringLiteral("0001")}, {{"KazeiKyuyo", 6'000'000}, {"KakuteiNenzei", 120'000}});
    addReportEmployee({.key = 2, .code = QStringLiteral("0002")}, {{"KazeiKyuyo", 0}});
    MsgScript script;
    ASSERT_TRUE(funcTeisyutuListRun(true, mrOk, 0, false));
    const auto p = pages();
    ASSERT_EQ(p.size(), 1u);
    EXPECT_EQ(line(p[0], QStringLiteral("0001")).mid(0, 5),
              (QStringList{"0001", "社員1", "6,000,000", "120,000", "○"}));
    EXPECT_EQ(line(p[0], QStringLiteral("0002")).mid(0, 5), (QStringList{"0002", "社員2", "0", "0", "×"}));
    EXPECT_TRUE(p[0].allText().contains(QStringLiteral("・支払金額が500万円超")));
    EXPECT_TRUE(p[0].allText().contains(QStringLiteral("・支払金額が0円")));
    EXPECT_EQ(line(p[0], QStringLiteral("合計（人数2人）")), (QStringList{"合計（人数2人）", "6,000,000", "120,000"}));

    // Only the slips to file: nothing when none is.
    setFields(QStringLiteral("tNenchoData.DB"), QStringLiteral("Syain"), 1, {{"KazeiKyuyo", 100}});
    EXPECT_FALSE(funcTeisyutuListRun(false, mrOk, 0, false));
    ASSERT_EQ(script.count(), 1);
    EXPECT_EQ(script.shown().at(0).text, QStringLiteral("対象データがありません。"));
}

TEST_F(Summaries, TotalsMaterialsFromTheInstalledFile)
{
    if (!QPrinterInfo::availablePrinterNames().isEmpty())
        GTEST_SKIP() << "printers are installed here";
    addReportEmployee({.key = 1, .code = QStringLiteral("0001")},
                      {{"KazeiKyuyo", 3'600'000}, {"KakuteiNenzei", 50'000}, {"KabusokuKin", -4'000}});
    // December's payslip settles the adjustment in place of its tax.
    for (int m = 1; m <= 12; ++m)
        addPayment(1, 0, m, 300'000, 40'000, m == 12 ? -4'000 : 4'500);
    MsgScript script;
    ASSERT_TRUE(funcGokeiHyoRun(mrOk, 0, false));
    EXPECT_EQ(script.count(), 0);
    const auto p = pages();
    ASSERT_EQ(p.size(), 1u);
    const QString text = p[0].allText();
    EXPECT_TRUE(text.contains(QStringLiteral("源泉徴収票等合計表")));
    EXPECT_TRUE(text.contains(QStringLiteral("3,600,000")));
    // January's row; December carries the adjustment: its tax left out,
    // the excess entered, the net what is left.
    EXPECT_EQ(line(p[0], QStringLiteral("11回")), (QStringList{"11回", "1", "300,000", "4,500", "0", "0", "4,500"}));
    EXPECT_EQ(line(p[0], QStringLiteral("12回")), (QStringList{"12回", "1", "300,000", "0", "0", "4,000", "-4,000"}));
    EXPECT_EQ(line(p[0], QStringLiteral("計")), (QStringList{"計", "3,600,000", "49,500", "0", "4,000", "45,500"}));
}

TEST_F(Summaries, DenominationTableAndTransferClipboard)
{
    if (!QPrinterInfo::availablePrinterNames().isEmpty())
        GTEST_SKIP() << "printers are installed here";
    KaisyaDef.NenchoSikyubi = encodeDate(2026, 1, 20);
    addReportEmployee({.key = 1, .code = QStringLiteral("0001"), .nenchoSyori = 5}, {{"Kanpu", 28'765}});
    MsgScript script;
    ASSERT_TRUE(funcKanpukinRun({{1}, 0, true}, mrOk, 0, false, Qt::lightGray));
    const auto p = pages();
    ASSERT_EQ(p.size(), 1u);
    EXPECT_EQ(line(p[0], QStringLiteral("0001")),
              (QStringList{"0001", "社員1", "2", "1", "1", "1", "1", "2", "1", "1", "1", "0", "28,765"}));
    EXPECT_TRUE(p[0].allText().contains(QStringLiteral("還付額")));
    EXPECT_FALSE(db::Database(QStringLiteral("KeltonTemp")).tableExists(QStringLiteral("tKinsyu")));

    setFields(QStringLiteral("mKinyuuKikan.db"), QStringLiteral("SearchKey"), 1,
              {{"KinyuuSyubetu", 0}, {"KinyuuCode", "0001"}, {"KinyuuMei", "みずほ銀行"}});
    setFields(QStringLiteral("mKinyuuSiten.db"), QStringLiteral("SearchKey"), 11,
              {{"KinyuuSyubetu", 0}, {"KinyuuKey", 1}, {"SitenCode", "001"}, {"SitenMei", "東京営業部"}});
    setFields(QStringLiteral("tFuriGinkou.db"), QStringLiteral("Searchkey"), 1, {{"KikanNo", 11}});
    addRow(QStringLiteral("tSFuri.DB"), {{"Syain", 1}, {"RowID", 1}, {"SikyuKbn", 0}, {"SikyuHouhou", 0},
                                         {"FuriMotoCD", 1}, {"FuriSakiCD", 11}, {"KouzaNO", "1111111"},
                                         {"KouzaNM", "社員一"}, {"KouzaKN", "ｼｬｲﾝ"}});
    TKanpuFuriChoice c;
    c.Accounts = {1};
    c.Lines = {{1, 1}};
    QGuiApplication::clipboard()->clear();
    ASSERT_TRUE(funcKanpuFuriRun(c, mrRetry, 0, false, Qt::lightGray));
    EXPECT_EQ(QGuiApplication::clipboard()->text(),
              QStringLiteral("振込先金融機関\t種類\t振込区分\t口数\t口座番号\t口座名\t口座名カナ\t振込金額\r"
                             "みずほ銀行 東京営業部\t普通\t電信扱い\t1\t\t\t\t28765\r"
                             "みずほ銀行 東京営業部\t普通\t\t\t1111111\t社員一\tｼｬｲﾝ\t28765\r"
                             "合  計\t\t\t1\t\t\t\t28765"));
    // The printed list over its own work table, gone afterwards.
    ASSERT_TRUE(funcKanpuFuriRun(c, mrOk, 0, false, Qt::lightGray));
    const auto list = pages();
    ASSERT_EQ(list.size(), 1u);
    EXPECT_TRUE(list[0].allText().contains(QStringLiteral("還付金振込一覧表")));
    EXPECT_EQ(line(list[0], QStringLiteral("1111111")).last(), QStringLiteral("28,765"));
    EXPECT_FALSE(db::Database(QStringLiteral("KeltonTemp")).tableExists(QStringLiteral("tKanpuFuri")));
}

}  // namespace
