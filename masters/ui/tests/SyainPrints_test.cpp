// The prints of the employee window rendered to PDF and read back by text
// and position: the employee master list, one landscape page an employee,
// and the personal unit price list in its groups of pages.
#include "foundation/core/MsgScript.h"
#include "foundation/forms/mDftForm.h"
#include "foundation/printing/gReport.h"
#include "masters/tests/SyainFixture.h"
#include "masters/ui/SyainPrints.h"

#include "masters/ui/tests/PrintedPages.h"

#include <QFileInfo>
#include <QPrinterInfo>

#include <cmath>

namespace wd::masters::test {
namespace {

// The detail band of the employee list starts 28 mm down the page (10 mm
// margin, 16 mm header, 2 mm column header), 20 mm in.
constexpr double kTop = 28, kLeft = 20;

class SyainPrint : public SyainFixture {
protected:
    void SetUp() override
    {
        SyainFixture::SetUp();
        LineColor = Qt::black;
        ShadeColor = QColor(223, 239, 255);
        KaisyaDef.GengoKubun = 1;
    }
    void TearDown() override
    {
        procFreeReport(MyReport);
        procFreeReportForm();
        SyainFixture::TearDown();
    }
    std::vector<pdfwords::Page> print() { return printedPages(drive.filePath(QStringLiteral("syain.pdf"))); }
    // Lines of this print are told apart within 1.2 mm.
    static QString lineAt(const pdfwords::Page& p, double top, double fromX)
    {
        return test::lineAt(p, top, fromX, 1.2);
    }
    // The word at a place of the detail band (left and top in mm from the
    // band), within a millimetre.
    static const pdfwords::Word* at(const pdfwords::Page& p, double left, double top)
    {
        for (const pdfwords::Word& w : p.words)
            if (std::abs(w.xMin - (kLeft + left)) < 1.0 && std::abs(w.yMin - (kTop + top)) < 1.2)
                return &w;
        return nullptr;
    }
    static TSyainPrnOptions options(int level = 3)
    {
        TSyainPrnOptions o;
        o.date = {true, encodeDate(2024, 5, 1)};
        o.level = level;
        o.kijunDate = encodeDate(2024, 5, 1);
        return o;
    }
};

TEST_F(SyainPrint, EachEmployeeOnAPageOfHisOwn)
{
    const int a = addSyain(QStringLiteral("1"), {{QStringLiteral("SyainNM"), QStringLiteral("山田太郎")},
                                                 {QStringLiteral("ZensyokuFlg"), true},
                                                 {QStringLiteral("ZenKaisyaNM"), QStringLiteral("前職商事")},
                                                 {QStringLiteral("MailAddress"), QStringLiteral("t@example.jp")},
                                                 {QStringLiteral("SyugyoKbn"), 1},
                                                 {QStringLiteral("TaisyokuDay"), encodeDate(2024, 3, 31)},
                                                 {QStringLiteral("KenkoFlg"), true},
                                                 {QStringLiteral("KenkoHoken"), 9465.0}});
    const int b = addSyain(QStringLiteral("2"), {{QStringLiteral("SyainNM"), QStringLiteral("鈴木花子")},
                                                 {QStringLiteral("SyugyoKbn"), 3},
                                                 {QStringLiteral("TaisyokuDay"), encodeDate(2024, 1, 10)},
                                                 {QStringLiteral("KyusyokuEDay"), encodeDate(2024, 12, 10)}});
    TSyainEdit e = read(a);
    e.password = QStringLiteral("himitsu");
    for (int n = 1; n <= 6; ++n)
        e.tukin.push_back({QStringLiteral("路線%1").arg(n), 0, n == 1 ? 1 : 0, 3, n * 1000});
    e.furi[0] = {{0, 1, 20000, 0, 0, 0, 0, QStringLiteral("1234567"), QStringLiteral("山田太郎"), QStringLiteral("ﾔﾏﾀﾞ")},
                 {1, 2, 0, 0, 0, 0, 0, QStringLiteral("7654321"), QStringLiteral("現金受取"), QString()}};
    {
        MsgScript script;
        ASSERT_EQ(funcUpdateRecord(company, e, period(), kSyainTestCaption), SyainSave::Saved);
    }
    // rSyugyo is installed data; the test lays the statuses it prints.
    kubun.createTable(*kubun::installedTable(QStringLiteral("rSyugyo.DB")));
    for (auto [id, name] : {std::pair{1, "退職"}, {3, "休職"}}) {
        db::Query q(kubun, QStringLiteral("INSERT INTO rSyugyo (ID, NAME) VALUES (:I, :N)"));
        q.bind(QStringLiteral("I"), id);
        q.bind(QStringLiteral("N"), QString::fromUtf8(name));
        q.execSQL();
    }

    ASSERT_TRUE(procSyainPrn(company, {b, a}, options()));
    const auto pages = print();
    ASSERT_EQ(pages.size(), 2u);
    const pdfwords::Page& p1 = pages[0];
    const pdfwords::Page& p2 = pages[1];
    EXPECT_GT(p1.width, p1.height);  // landscape
    EXPECT_TRUE(has(p1, QStringLiteral("社員情報マスター一覧")));
    EXPECT_TRUE(has(p1, QStringLiteral("社員名：山田太郎")));  // code order: 1 first
    EXPECT_TRUE(has(p2, QStringLiteral("社員名：鈴木花子")));
    // The creation date, right-aligned on the right edge 11 mm down the header.
    EXPECT_EQ(lineAt(p1, 10 + 11, 200), QStringLiteral("2024年5月1日"));
    const pdfwords::Word* zen = at(p1, 30, 77);
    ASSERT_TRUE(zen);
    EXPECT_EQ(zen->text, QStringLiteral("前職商事"));
    EXPECT_FALSE(has(p2, QStringLiteral("前職商事")));
    // The password stands as asterisks only.
    EXPECT_TRUE(has(p1, QStringLiteral("**************")));
    EXPECT_FALSE(has(p1, QStringLiteral("himitsu")));
    EXPECT_FALSE(has(p2, QStringLiteral("**************")));
    // Retired: one date; on leave: its start and end.
    ASSERT_TRUE(at(p1, 3, 102));
    EXPECT_EQ(at(p1, 3, 102)->text, QStringLiteral("退職年月日"));
    EXPECT_FALSE(at(p1, 3, 105));
    EXPECT_TRUE(has(p2, QStringLiteral("休職開始年月日")));
    EXPECT_TRUE(has(p2, QStringLiteral("休職終了年月日")));
    // Five commuting rows of six; the first every 3 months from April.
    EXPECT_TRUE(has(p1, QStringLiteral("路線5")));
    EXPECT_FALSE(has(p1, QStringLiteral("路線6")));
    ASSERT_TRUE(at(p1, 148, 62));
    EXPECT_EQ(at(p1, 148, 62)->text, QStringLiteral("路線1"));
    EXPECT_TRUE(has(p1, QStringLiteral("3ヶ月")));
    EXPECT_TRUE(has(p1, QStringLiteral("4月")));
    // Salary transfers: the fixed part's amount, the cash row's account
    // number without a deposit kind.
    EXPECT_TRUE(has(p1, QStringLiteral("20,000円")));
    ASSERT_TRUE(at(p1, 228.5, 100));
    EXPECT_EQ(at(p1, 228.5, 100)->text, QStringLiteral("7654321"));
    EXPECT_TRUE(at(p1, 219, 94));
    EXPECT_FALSE(at(p1, 219, 100));
    EXPECT_TRUE(has(p1, QStringLiteral("【社会保険】")));
    EXPECT_TRUE(has(p1, QStringLiteral("9,465円")));

    // Below level 3 the insurance and year-end blocks stay empty; the
    // others keep their places.
    procFreeReport(MyReport);
    ASSERT_TRUE(procSyainPrn(company, {a}, options(2)));
    const auto low = print();
    ASSERT_EQ(low.size(), 1u);
    EXPECT_FALSE(has(low[0], QStringLiteral("【社会保険】")));
    EXPECT_FALSE(has(low[0], QStringLiteral("【年末調整】")));
    EXPECT_FALSE(has(low[0], QStringLiteral("9,465円")));
    ASSERT_TRUE(at(low[0], 145, 47));
    EXPECT_EQ(at(low[0], 145, 47)->text, QStringLiteral("【交通費】"));
    EXPECT_FALSE(procSyainPrn(company, {999}, options()));
}

// The commuting kind and its limit are those of the edition the month in
// process is calculated by, not of an earlier year's table.
TEST_F(SyainPrint, TheCommutingLimitIsThatInForceForTheMonthInProcess)
{
    for (const auto& [table, limit] : {std::pair{"rKotsu2016.DB", 4100}, std::pair{"rKotsu2026.DB", 7400}}) {
        db::Table t(kubun, QString::fromLatin1(table));
        t.append();
        t[QStringLiteral("ID")].setAsInteger(3);
        t[QStringLiteral("NAME")].setAsString(QStringLiteral("交通用具"));
        t[QStringLiteral("Hikazei")].setAsCurrency(limit);
        t.post();
    }
    KaisyaDef.SyoriNen = 2026;
    KaisyaDef.KyuyoSyoriMM = 5;
    KaisyaDef.KyuyoSikyu05 = encodeDate(2026, 5, 25);
    const int a = addSyain(QStringLiteral("1"), {{QStringLiteral("SyainNM"), QStringLiteral("山田太郎")},
                                                 {QStringLiteral("KotsuKikan"), 3}});
    ASSERT_TRUE(procSyainPrn(company, {a}, options()));
    const auto pages = print();
    ASSERT_EQ(pages.size(), 1u);
    EXPECT_TRUE(has(pages[0], QStringLiteral("7,400円")));
    EXPECT_FALSE(has(pages[0], QStringLiteral("4,100円")));
    EXPECT_TRUE(has(pages[0], QStringLiteral("交通用具")));
}

TEST_F(SyainPrint, UnitPricesInGroupsOfPages)
{
    const int a = addSyain(QStringLiteral("1"), {{QStringLiteral("SyainNM"), QStringLiteral("山田太郎")}});
    addRow(QStringLiteral("tKoteiT.DB"), {{QStringLiteral("SearchKey"), 901},
                                          {QStringLiteral("GroupNM"), QStringLiteral("手当表")},
                                          {QStringLiteral("BunruiNM"), QStringLiteral("Ａ級")},
                                          {QStringLiteral("Tanka10"), 1500}});
    exec(QStringLiteral("DELETE FROM tSKoteiT"));
    // 30 salary payments, one salary deduction, one bonus payment.
    for (int n = 1; n <= 30; ++n)
        exec(QStringLiteral("INSERT INTO tSKoteiT (Syain, RowID, SikyuKbn, KomokuKbn, Komoku, Tanka, InputKbn, "
                            "KoteiTRec, KoteiTCol) VALUES (:K, %1, 0, 0, 14, %2, %3, %4, %5)")
                 .arg(n)
                 .arg(n == 1 ? 1500 : n == 2 ? 0 : 700)
                 .arg(n >= 3 ? 1 : 0)
                 .arg(n == 1 ? 901 : 0)
                 .arg(n == 1 ? 10 : 0),
             a);
    exec(QStringLiteral("INSERT INTO tSKoteiT (Syain, RowID, SikyuKbn, KomokuKbn, Komoku, Tanka) VALUES (:K, 1, 0, 1, 14, 10)"), a);
    exec(QStringLiteral("INSERT INTO tSKoteiT (Syain, RowID, SikyuKbn, KomokuKbn, Komoku, Tanka) VALUES (:K, 1, 1, 0, 14, 20)"), a);
    ASSERT_TRUE(procKTankaPrn(company, {a}, options()));
    const auto pages = print();
    ASSERT_EQ(pages.size(), 4u);
    EXPECT_LT(pages[0].width, pages[0].height);  // portrait
    for (size_t p = 0; p < pages.size(); ++p) {
        EXPECT_TRUE(has(pages[p], QStringLiteral("個人単価一覧表")));
        EXPECT_TRUE(has(pages[p], QStringLiteral("社員名:山田太郎")));
        EXPECT_TRUE(has(pages[p], QStringLiteral("Page:%1").arg(p + 1))) << p;
    }
    EXPECT_TRUE(has(pages[0], QStringLiteral("支給区分:給与")));
    EXPECT_TRUE(has(pages[0], QStringLiteral("項目区分:支給")));
    EXPECT_TRUE(has(pages[0], QStringLiteral("手当表：Ａ級：１０")));
    EXPECT_TRUE(has(pages[0], QStringLiteral("連動値")));
    EXPECT_TRUE(has(pages[0], QStringLiteral("未設定")));
    EXPECT_TRUE(has(pages[0], QStringLiteral("手入力")));
    EXPECT_TRUE(has(pages[1], QStringLiteral("項目区分:支給")));
    EXPECT_TRUE(has(pages[2], QStringLiteral("項目区分:控除")));
    EXPECT_TRUE(has(pages[3], QStringLiteral("支給区分:賞与")));
    // Page 1 holds 25 rows: 23 typed by hand after the first two.
    EXPECT_EQ(pages[0].allText().count(QStringLiteral("手入力")), 23) << pages[0].allText().toStdString();

    // None of the chosen has prices: one empty page.
    procFreeReport(MyReport);
    const int b = addSyain(QStringLiteral("2"));
    exec(QStringLiteral("DELETE FROM tSKoteiT WHERE Syain = :K"), b);
    ASSERT_TRUE(procKTankaPrn(company, {b}, options()));
    const auto empty = print();
    ASSERT_EQ(empty.size(), 1u);
    EXPECT_TRUE(has(empty[0], QStringLiteral("Page:1")));
    EXPECT_TRUE(has(empty[0], QStringLiteral("支給区分:給与")));
    EXPECT_FALSE(has(empty[0], QStringLiteral("社員名:")));
}

// Both prints draw a header of their own: their PDF is offered under the
// title they print, not the window's.
TEST_F(SyainPrint, EachPrintIsOfferedAsAPdfOfItsTitle)
{
    if (!QPrinterInfo::availablePrinterNames().isEmpty())
        GTEST_SKIP() << "printers are installed here";
    const int a = addSyain(QStringLiteral("1"), {{QStringLiteral("SyainNM"), QStringLiteral("山田太郎")}});
    QStringList offered;
    const auto ask = PdfFileAsk;
    PdfFileAsk = [&](const QString& suggested) {
        offered << QFileInfo(suggested).fileName();
        return drive.filePath(QStringLiteral("chosen.pdf"));
    };
    MsgScript script;
    PdfPrinterFile.clear();
    procListOutput(mrOk, [&] { return procSyainPrn(company, {a}, options()); }, QStringLiteral("社員情報設定"));
    procListOutput(mrOk, [&] { return procKTankaPrn(company, {a}, options()); }, QStringLiteral("社員情報設定"));
    PdfFileAsk = ask;
    EXPECT_EQ(offered, (QStringList{QStringLiteral("社員情報マスター一覧.pdf"), QStringLiteral("個人単価一覧表.pdf")}))
        << script.shown().value(0).text.toStdString();
}

}  // namespace
}  // namespace wd::masters::test
