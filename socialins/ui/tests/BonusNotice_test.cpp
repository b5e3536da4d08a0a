// The bonus payment notice and its summary printed to PDF and read back:
// ten persons a page, the places on the machine-readable form with the OCR
// face or its stand-in, the plain copy, the summary's circle and totals, and
// the settings a dialog keeps for its round.
#include "socialins/ui/mPrnSyoSiha.h"
#include "socialins/ui/mPrnSyoSoka.h"

#include "foundation/core/MsgScript.h"
#include "socialins/SyoyoNotice.h"
#include "socialins/ui/tests/SocialUiFixture.h"

namespace wd::socialins {
namespace {

using test::shownAt;

// Prints notices for a company with two bonus rounds in 2024, of which the first is finalised. The
// report itself lives in the global MyReport, so a test that prints twice frees it between the
// two.
class BonusNotice : public test::SocialUi {
protected:
    void SetUp() override
    {
        SocialUi::SetUp();
        setBonusRounds({encodeDate(2024, 7, 10), encodeDate(2024, 12, 10)});
        KaisyaDef.SyoyoSyoriKai = 1;
        // The round is finalised: the payslips are printed as they were paid.
        setKakutei({{"SyoyoStart1", true}, {"SyoyoKakutei1", true}});
    }
    // The report is freed before the print object that made it, and the base fixture goes last.
    void TearDown() override
    {
        procFreeReport(MyReport);
        procFreeReportForm();
        print.reset();
        SocialUi::TearDown();
    }
    std::vector<pdfwords::Page> notice(int yousi, const QString& ocr, const QString& name = "notice.pdf")
    {
        const TEraTable eras(db::Database(QStringLiteral("KeltonHolder")));
        TSyoSihaChoice c{.Kai = 1, .YoteiDate = encodeDate(2024, 7, 10), .TodokePrint = true,
                         .TodokeDate = encodeDate(2024, 7, 15), .Yousi = yousi};
        print = std::make_unique<TSyoSihaPrint>(c, eras, funcSyoSihaRecipients(company(), 1));
        print->ReportMake(ocr);
        return printtest::printedPages(pdf(name));
    }
    std::unique_ptr<TSyoSihaPrint> print;
};

// The insurance numbers run from 101 to 112, so a page of ten ends at 110 and the second page
// holds 111 and 112.
TEST_F(BonusNotice, TwelvePersonsGivePagesOfTenAndTwo)
{
    for (int key = 1; key <= 12; ++key) {
        insured(key, {{"KenkoNO", 100 + key}});
        bonusPayslip(key, 1, 100000 * key);
    }
    const auto pages = notice(0, funcOcrFontFamily());
    ASSERT_EQ(pages.size(), 2u);
    EXPECT_TRUE(pages[0].find(QStringLiteral("110")));
    EXPECT_FALSE(pages[0].find(QStringLiteral("111")));
    EXPECT_TRUE(pages[1].find(QStringLiteral("111")));
    EXPECT_TRUE(pages[1].find(QStringLiteral("112")));
    // The office on every page; the eleventh person where the first was.
    for (const auto& p : pages)
        EXPECT_TRUE(p.find(QStringLiteral("株式会社テスト")));
    // The arguments after the text are x, y, the point of the word that x names (0 its left edge,
    // 1 its right edge, 2 its centre) and, where given, the tolerance in millimetres.
    EXPECT_TRUE(shownAt(pages[1], QStringLiteral("111"), 37, 58, 1, 0.3));
}

TEST_F(BonusNotice, PlacesOnTheMachineReadableForm)
{
    insured(1, {{"KenkoNO", 51}, {"SyainNM", "佐藤 一"}});
    insured(2, {{"KenkoNO", 52}, {"SyainNM", "鈴木 二"}});
    // Chosen to tell cutting from rounding: 1,234,567 yen is expected as 1234 in the thousands
    // boxes, where rounding would give 1235.
    bonusPayslip(1, 1, 1234567, 0);
    bonusPayslip(2, 1, 250000, 5000);
    const QString ocr = funcOcrFontFamily();
    const double allowance = ocr.isEmpty() ? -0.5 : 0.0;
    auto pages = notice(0, ocr);
    ASSERT_EQ(pages.size(), 1u);
    const pdfwords::Page& p = pages[0];
    // OCR texts.
    EXPECT_TRUE(shownAt(p, QStringLiteral("51"), 37, 58 + allowance, 1, 0.3));
    // The second person is one row down, and 16.99 mm is the row pitch: 58 + 16.99 = 74.99.
    EXPECT_TRUE(shownAt(p, QStringLiteral("52"), 37, 58 + 16.99 + allowance, 1, 0.3));
    // Boxes of one digit each read back as one word, centred between the
    // first box and the last: the thousands, and the era code with the pay
    // date's six digits.
    EXPECT_TRUE(shownAt(p, QStringLiteral("1234"), (122.5 + 140.5) / 2, 57 + allowance, 2, 0.3));
    // 9 is the era code, then 06, 07 and 10, since 2024 is year 6 of Reiwa. The centre of the
    // boxes is (99 + 135) / 2 = 117.
    EXPECT_TRUE(shownAt(p, QStringLiteral("9060710"), (99 + 135) / 2.0, 23 + allowance, 2, 0.3));
    // Other texts.
    EXPECT_TRUE(shownAt(p, QStringLiteral("佐藤"), 154, 54, 0));
    EXPECT_TRUE(shownAt(p, QStringLiteral("1,234,567"), 165, 62.5, 1));
    // The 5,000 belongs to the second payslip, so it is expected one pitch below the first
    // person's row.
    EXPECT_TRUE(shownAt(p, QStringLiteral("5,000"), 184, 62.5 + 16.99, 1));
    EXPECT_TRUE(shownAt(p, QStringLiteral("12-ｱｲｳ"), 56, 36, 2));
    EXPECT_TRUE(shownAt(p, QStringLiteral("07"), 172.5, 226.5, 1));
    EXPECT_TRUE(shownAt(p, QStringLiteral("株式会社テスト"), 44, 267.5, 0));
    EXPECT_TRUE(shownAt(p, QStringLiteral("5678"), 111, 281.5, 1));
    // The title is text that the plain copy draws for itself; on this form it must be absent.
    EXPECT_FALSE(p.find(QStringLiteral("被保険者賞与支払届（控え）")));

    // The print offsets move the whole sheet.
    procFreeReport(MyReport);
    // The offsets count tenths of a millimetre: 15 moves the text 1.5 mm to the right and -10
    // moves it 1 mm up, so the name goes from (154, 54) to (155.5, 53).
    SysDef.XHosei = 15;
    SysDef.YHosei = -10;
    pages = notice(0, ocr, QStringLiteral("moved.pdf"));
    EXPECT_TRUE(shownAt(pages[0], QStringLiteral("佐藤"), 154 + 1.5, 54 - 1.0, 0));
}

TEST_F(BonusNotice, TheStandInFaceLiesHalfAMillimetreHigher)
{
    if (funcOcrFontFamily().isEmpty())
        GTEST_SKIP() << "the OCR-B face (fonts-ocr-b) is not installed";
    insured(1, {{"KenkoNO", 51}});
    bonusPayslip(1, 1, 1234567, 0);
    // The same person is printed with both faces. The first report has to be freed before the
    // second is made, and the second PDF gets its own name.
    const auto withOcr = notice(0, funcOcrFontFamily());
    procFreeReport(MyReport);
    const auto without = notice(0, QString(), QStringLiteral("standin.pdf"));
    EXPECT_TRUE(shownAt(withOcr[0], QStringLiteral("51"), 37, 58, 1, 0.3));
    EXPECT_TRUE(shownAt(without[0], QStringLiteral("51"), 37, 57.5, 1, 0.3));
}

// The texts of the plain copy lie 1.5 mm further right and 2 mm lower than on the machine-readable
// form: the name moves from (154, 54) to (155.5, 56), the office code from (56, 36) to (57.5, 38).
TEST_F(BonusNotice, ThePlainCopyDrawsTheForm)
{
    insured(1, {{"KenkoNO", 51}, {"SyainNM", "佐藤 一"}});
    bonusPayslip(1, 1, 1234567, 0);
    const auto pages = notice(1, funcOcrFontFamily());
    ASSERT_EQ(pages.size(), 1u);
    EXPECT_TRUE(pages[0].find(QStringLiteral("被保険者賞与支払届（控え）")));
    EXPECT_TRUE(shownAt(pages[0], QStringLiteral("佐藤"), 155.5, 56, 0));
    EXPECT_TRUE(shownAt(pages[0], QStringLiteral("12-ｱｲｳ"), 57.5, 38, 2));
}

TEST_F(BonusNotice, DrawnCopiesNameTheEraOfEachDateTheyShow)
{
    insured(1, {{"KenkoNO", 51}, {"KenkoGetDay", QDate(2010, 4, 1)}, {"KonenGetDay", QDate(2010, 4, 1)}});
    const QString heisei = QStringLiteral("平成"), reiwa = QStringLiteral("令和");
    // Reiwa began on 1 May 2019. The first two cases put the pay date and the planned date on
    // opposite sides of that day, once in each order, so an era taken from the wrong date is
    // noticed. In the third all the dates lie in Reiwa.
    struct Case {
        TDateTime paid, yotei;
        bool todokePrint;
        TDateTime todoke;
        QString paidEra, yoteiEra, todokeEra;
    };
    // A submission date left out takes the era of the pay date.
    const Case cases[] = {
        {encodeDate(2019, 4, 26), encodeDate(2019, 5, 1), true, encodeDate(2019, 4, 30), heisei, reiwa, heisei},
        {encodeDate(2019, 5, 1), encodeDate(2019, 4, 30), false, 0, reiwa, heisei, reiwa},
        {encodeDate(2024, 7, 10), encodeDate(2024, 7, 10), true, encodeDate(2024, 7, 15), reiwa, reiwa, reiwa},
    };
    const TEraTable eras(db::Database(QStringLiteral("KeltonHolder")));
    int n = 0;
    for (const Case& k : cases) {
        SCOPED_TRACE(n);
        // Each case redefines round 1 with its own pay date. The payslip of the case before is
        // deleted first, so exactly one person is printed each time.
        setBonusRounds({k.paid});
        db::Query(company(), QStringLiteral("DELETE FROM tMeisai")).execSQL();
        bonusPayslip(1, 1, 500000);
        const TSyoSihaChoice c{.Kai = 1, .YoteiDate = k.yotei, .TodokePrint = k.todokePrint,
                               .TodokeDate = k.todoke, .Yousi = 1};
        print = std::make_unique<TSyoSihaPrint>(c, eras, funcSyoSihaRecipients(company(), 1));
        print->ReportMake(funcOcrFontFamily());
        auto pages = printtest::printedPages(pdf(QStringLiteral("copy%1.pdf").arg(n)));
        ASSERT_EQ(pages.size(), 1u);
        EXPECT_TRUE(shownAt(pages[0], k.paidEra, 98, 31, 0)) << "beside the pay date's boxes";
        EXPECT_TRUE(shownAt(pages[0], k.yoteiEra, 135, 40, 0)) << "the planned year-month";
        EXPECT_TRUE(shownAt(pages[0], k.todokeEra, 147, 228.5, 0)) << "the submission date";
        // The summary below builds its report in the same global, so the notice's report has to go
        // first.
        procFreeReport(MyReport);

        // The summary gets the same dates as the notice, so both prints have to name the same
        // three eras, each at its own place.
        TSyoSokaChoice s;
        s.Kai = 1;
        s.YoteiDate = k.yotei;
        s.TodokePrint = k.todokePrint;
        s.TodokeDate = k.todoke;
        TSyoSokaPrint summary(s, funcSyoSokaFigures(company(), 1), eras);
        summary.ReportMake();
        // n moves on only here, after both file names have used it, so copy0.pdf and summary0.pdf
        // belong to the same case.
        pages = printtest::printedPages(pdf(QStringLiteral("summary%1.pdf").arg(n++)));
        ASSERT_EQ(pages.size(), 1u);
        EXPECT_TRUE(shownAt(pages[0], k.yoteiEra, 21.5, 67, 0)) << "the planned year-month";
        EXPECT_TRUE(shownAt(pages[0], k.paidEra, 49.5, 67, 0)) << "the pay year-month";
        EXPECT_TRUE(shownAt(pages[0], k.todokeEra, 141.5, 143, 0)) << "the submission date";
        procFreeReport(MyReport);
    }
}

// Each bonus is cut to thousands before it is added: 1,999 gives 1 and 999 gives 0, so the total
// is 1. Cutting the sum of 2,998 instead would give 2. The person with 999 yen is not counted as
// paid either, but is still one of the two insured.
TEST_F(BonusNotice, TheSummaryCirclesPaidOrNotAndCountsThousands)
{
    insured(1);
    insured(2);
    bonusPayslip(1, 1, 1999);
    bonusPayslip(2, 1, 999);
    const TEraTable eras(db::Database(QStringLiteral("KeltonHolder")));
    TSyoSokaChoice c;
    c.Kai = 1;
    c.YoteiDate = encodeDate(2024, 7, 10);
    // Printed with three digits, as 007.
    c.Tuban = 7;
    c.TodokeDate = encodeDate(2024, 7, 20);
    {
        TSyoSokaPrint summary(c, funcSyoSokaFigures(company(), 1), eras);
        summary.ReportMake();
        const auto pages = printtest::printedPages(pdf(QStringLiteral("paid.pdf")));
        ASSERT_EQ(pages.size(), 1u);
        EXPECT_TRUE(shownAt(pages[0], QStringLiteral("○"), 99.8, 64, 1));
        EXPECT_TRUE(shownAt(pages[0], QStringLiteral("1"), 49, 88.5, 1)) << "one person paid";
        EXPECT_TRUE(shownAt(pages[0], QStringLiteral("1"), 99, 88.5, 1)) << "1,000 yen";
        EXPECT_TRUE(shownAt(pages[0], QStringLiteral("2"), 49, 109, 1)) << "two insured";
        EXPECT_TRUE(shownAt(pages[0], QStringLiteral("007"), 181, 47, 2));
        EXPECT_TRUE(pages[0].find(QStringLiteral("総括表")));
        procFreeReport(MyReport);
    }
    // Without payslips the figures are read again and the circle moves to the other choice, from y
    // 64 to y 68, at the same x.
    db::Query(company(), QStringLiteral("DELETE FROM tMeisai")).execSQL();
    TSyoSokaPrint none(c, funcSyoSokaFigures(company(), 1), eras);
    none.ReportMake();
    const auto pages = printtest::printedPages(pdf(QStringLiteral("unpaid.pdf")));
    EXPECT_TRUE(shownAt(pages[0], QStringLiteral("○"), 99.8, 68, 1));
}

TEST_F(BonusNotice, TheDialogKeepsItsRoundsSettings)
{
    MsgScript script;
    TmdlPrnSyoSiha d;
    d.FormCreate();
    // SetUp dates two rounds but finalises only the first, and only one is offered.
    ASSERT_EQ(d.parts.cboxSyoyo->count(), 1);
    EXPECT_EQ(d.parts.edtYoteiYM->text(), QStringLiteral("06/07")) << "the pay month";
    // The months are typed as era year and month, so 06/08 is August 2024. The field holds no day;
    // the row read back below carries the 10th, the day of the pay date.
    d.parts.edtYoteiYM->setText(QStringLiteral("06/08"));
    d.parts.kmedtMakeDay->setText(QStringLiteral("06/07/31"));
    d.btnOk->click();
    EXPECT_EQ(d.result(), mrOk);
    const std::optional<TSyoSokaRow> row = funcSyoSokaRead(company(), 1);
    ASSERT_TRUE(row);
    EXPECT_EQ(row->YoteiYMD, encodeDate(2024, 8, 10));
    EXPECT_EQ(row->TodokeYMD, encodeDate(2024, 7, 31));

    // Opened after the notice's dialog has stored its row, since the summary's dialog takes its
    // planned month from that row.
    TmdlPrnSyoSoka s;
    s.FormCreate();
    EXPECT_EQ(s.parts.edtYoteiYM->text(), QStringLiteral("06/08")) << "the row the notice stored";
    EXPECT_EQ(s.txtTuban->text(), QStringLiteral("1"));
    // A refused OK leaves result() at 0 and the dialog usable, so the same dialog is corrected
    // step by step until its last OK is accepted.
    s.txtTuban->setText(QStringLiteral("0"));
    s.btnOk->click();
    EXPECT_EQ(s.result(), 0);
    EXPECT_EQ(script.shown().last().text, QStringLiteral("賞与支払届通番が誤っています。"));
    s.txtTuban->setText(QStringLiteral("12"));
    s.txtYoteiAtoMM[0]->setText(QStringLiteral("13"));
    s.btnOk->click();
    EXPECT_EQ(script.shown().last().text, QStringLiteral("月の入力が誤っています。"));
    s.txtYoteiAtoMM[0]->setText(QStringLiteral("7"));
    // The leading zero shows that the number is kept as text; stored as a number it would come
    // back as 123.
    s.txtRomusi->setText(QStringLiteral("0123"));
    s.btnOk->click();
    EXPECT_EQ(s.result(), mrOk);
    EXPECT_EQ(funcSyoSokaRead(company(), 1)->Tuban, 12);
    EXPECT_EQ(funcSyoSokaRead(company(), 1)->AtoYoteiMM[0], 7);
    EXPECT_EQ(value(QStringLiteral("SELECT ROUMUSICD FROM tSyahoFD")).toString(), QStringLiteral("0123"));
}

TEST_F(BonusNotice, AnOfficeInNoInsuranceIsRefused)
{
    // All three insurances have to be off for the refusal. Each procedure then shows one box and
    // returns, which makes two boxes in all.
    KaisyaDef.KenpoJoin = KaisyaDef.KounenJoin = KaisyaDef.KoukinJoin = false;
    MsgScript script;
    procPrnSyoSiha();
    procPrnSyoSoka();
    ASSERT_EQ(script.count(), 2);
    EXPECT_EQ(script.shown()[0].lines(),
              (QStringList{"社会保険に加入していませんので", "この処理を行う事はできません。"}));
}

}  // namespace
}  // namespace wd::socialins
