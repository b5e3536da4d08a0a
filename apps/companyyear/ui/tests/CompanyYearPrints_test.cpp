// The prints of a company's year, printed to PDF by the runs the print
// menus start and read back by their words and where they stand: they say
// what the payslips paid and what the year-end adjustment came to, and
// agree with each other.
#include "apps/companyyear/tests/CompanyYear.h"
#include "foundation/forms/mDftForm.h"
#include "foundation/printing/gReport.h"
#include "payreports/ui/uMeisaisyo.h"
#include "payreports/ui/uSyotokuZeiList.h"
#include "platform/report/render.h"
#include "platform/report/tests/pdfwords.h"
#include "yearend/ui/GensenBoForm.h"
#include "yearend/ui/GensenHyoForm.h"
#include "yearend/ui/GoukeiHyoForm.h"
#include "yearend/ui/KanpuListForms.h"
#include "yearend/ui/KabusokukinListForm.h"
#include "yearend/ui/NenchoListForm.h"
#include "yearend/ui/NenchoMeisaisyoForm.h"
#include "yearend/ui/ShiharaiShiryoForm.h"

#include <QPrinterInfo>

#include <algorithm>
#include <optional>

namespace wd::companyyear {
namespace {

class CompanyYearPrints : public CompanyYear {
protected:
    void SetUp() override
    {
        CompanyYear::SetUp();
        // The set-up lays the layout files of the printed forms.
        wd::test::copyInstallFolder(QStringLiteral("PrintDat"), drive_.path() + QStringLiteral("/Holdra/Kelton/PrintDat"));
    }
    void TearDown() override
    {
        PdfPrinterFile.clear();
        procFreeReport(MyReport);
        procFreeReportForm();
        CompanyYear::TearDown();
    }
    // What a print run printed to the PDF file of its name, page by page;
    // it tells the clerk nothing.
    std::vector<pdfwords::Page> printed(const QString& name, const std::function<bool()>& print)
    {
        PdfPrinterFile = drive_.filePath(name + QStringLiteral(".pdf"));
        const int before = boxes_->count();
        EXPECT_TRUE(print()) << name.toStdString();
        EXPECT_EQ(boxes_->count(), before) << lastBox().toStdString();
        return read(name);
    }
    // The page built into MyReport, rendered to the PDF file of its name.
    std::vector<pdfwords::Page> rendered(const QString& name)
    {
        QString error;
        EXPECT_TRUE(report::renderPdf(*MyReport, drive_.filePath(name + QStringLiteral(".pdf")), &error))
            << error.toStdString();
        return read(name);
    }
    std::vector<pdfwords::Page> read(const QString& name)
    {
        QString error;
        auto pages = pdfwords::read(drive_.filePath(name + QStringLiteral(".pdf")), &error);
        EXPECT_FALSE(pages.empty()) << name.toStdString() << " " << error.toStdString();
        return pages;
    }
    // The words of the line of the first word text, from it (or from fromX
    // when given) rightwards to toX (millimetres), left to right; none when
    // there is no such word.
    static QStringList lineOf(const std::vector<pdfwords::Page>& pages, const QString& text, double toX = 1000,
                              std::optional<double> fromX = {})
    {
        for (const pdfwords::Page& p : pages) {
            const auto at = std::find_if(p.words.begin(), p.words.end(), [&](const pdfwords::Word& w) {
                return w.text == text && w.xMax <= toX && (!fromX || w.xMin >= *fromX);
            });
            if (at == p.words.end())
                continue;
            const double left = fromX ? *fromX : at->xMin;
            std::vector<const pdfwords::Word*> line;
            for (const pdfwords::Word& w : p.words)
                if (std::abs(w.yMin - at->yMin) < 1.0 && w.xMin >= left && w.xMax <= toX)
                    line.push_back(&w);
            std::sort(line.begin(), line.end(), [](const auto* a, const auto* b) { return a->xMin < b->xMin; });
            QStringList out;
            for (const pdfwords::Word* w : line)
                out << w->text;
            return out;
        }
        return {};
    }
    // Whether the word below stands under the word label, in its column.
    static bool under(const std::vector<pdfwords::Page>& pages, const QString& label, const QString& below)
    {
        for (const pdfwords::Page& p : pages)
            for (const pdfwords::Word& l : p.words)
                for (const pdfwords::Word& w : p.words)
                    if (l.text == label && w.text == below && w.yMin > l.yMin && w.yMin - l.yMin < 8
                        && w.xMin < l.xMax && w.xMax > l.xMin)
                        return true;
        return false;
    }
    static QString text(const std::vector<pdfwords::Page>& pages)
    {
        QString all;
        for (const pdfwords::Page& p : pages)
            all += p.allText();
        return all;
    }
};

// The year of 300,000 a month adjusted in December (refundedInDecember),
// its December finalised and recalculated: the December payslip refunds
// 15,520 and its year's sums come to the annual tax of 70,500; the
// withholding ledger shows the refund on December and in the settlement;
// the slip the year; the over/under list
// and the tax materials the same refund.
TEST_F(CompanyYearPrints, TheYearRefundedInDecember)
{
    if (!QPrinterInfo::availablePrinterNames().isEmpty())
        GTEST_SKIP() << "printers are installed here";
    int a = 0;
    ASSERT_NO_FATAL_FAILURE(refundedInDecember(a));
    run(false);
    recalculate({a});

    const auto payslip = printed(QStringLiteral("payslip"), [&] {
        payreports::TMeisaisyoChoice c;
        c.kind = 0;
        for (const QString& e : payreports::funcPaymentList(0).entries)
            if (payreports::funcPaymentOfEntry(e) == 12)
                c.payment = e;
        c.selectKeys = QString::number(a);
        c.memoGedanKind = payreports::GedanRuikei;
        c.result = mrOk;
        return payreports::funcMeisaisyoPrint(c);
    });
    EXPECT_TRUE(under(payslip, QStringLiteral("所得税"), QStringLiteral("-15,520")));
    EXPECT_TRUE(under(payslip, QStringLiteral("差引支給額"), QStringLiteral("314,020")));
    EXPECT_TRUE(under(payslip, QStringLiteral("振込額１"), QStringLiteral("314,020")));
    for (const char* sum : {"課税支給累計：3,600,000", "社会保険料累計：18,450", "源泉税額累計：70,500"})
        EXPECT_TRUE(text(payslip).contains(QString::fromUtf8(sum))) << sum;

    // The ledger: December's row (its monthly table left of 175 mm), the
    // salary totals, the year-end block.
    const auto ledger = printed(QStringLiteral("ledger"), [&] { return yearend::funcGensenboRun({a}, 0, mrOk); });
    EXPECT_EQ(lineOf(ledger, QStringLiteral("－"), 175, 0),
              (QStringList{"12", "12", "25", "300,000", "1,500", "298,500", "0", "－", "△15,520", "△15,520"}));
    EXPECT_EQ(lineOf(ledger, QStringLiteral("86,020"), 175, 100), (QStringList{"86,020", "△15,520", "70,500"}));
    EXPECT_EQ(lineOf(ledger, QStringLiteral("年調年税額")), (QStringList{"年調年税額", "70,500"}));
    EXPECT_EQ(lineOf(ledger, QStringLiteral("差引超過額又は不足額")), (QStringList{"差引超過額又は不足額", "△15,520"}));
    EXPECT_EQ(lineOf(ledger, QStringLiteral("本年中に還付する金額")), (QStringList{"本年中に還付する金額", "15,520"}));

    // The slip: pay 3,600,000, income 2,440,000, deductions 1,058,450,
    // withheld 70,500, in thousands and yen.
    const auto slip = printed(QStringLiteral("slip"), [&] {
        return yearend::funcGensenhyoRun({a}, yearend::TGensenChoice(), mrOk);
    });
    EXPECT_EQ(lineOf(slip, QStringLiteral("給与・賞与"), 150),
              (QStringList{"給与・賞与", "3", "600", "000", "2", "440", "000", "1", "058", "450", "70", "500"}));

    const auto list = printed(QStringLiteral("kabusoku"), [&] {
        return yearend::funcKabusokukinListRun({a}, 0, mrOk, 0, false);
    });
    EXPECT_EQ(lineOf(list, QStringLiteral("0001")), (QStringList{"0001", "青木", "一郎", "86,020", "15,520", "0"}));

    // The tax materials of December: the salary's tax without the refund,
    // which offsets nothing of the month and is carried over.
    ASSERT_TRUE(funcTableOpen(QString::fromLatin1(kCaption)));
    payreports::TSyotokuChoice choice;
    choice.comboMonth = 12;
    const std::optional<payreports::TSyotokuInput> in = payreports::funcSyotokuGather(choice);
    funcTableClose(QString::fromLatin1(kCaption));
    ASSERT_TRUE(in.has_value());
    payreports::procSyotokuReportMake(choice, payreports::funcSyotokuCompute(*in, QStringLiteral("所得税徴収高計算書用資料")),
                                      false, 0, QColor(211, 211, 211));
    const auto materials = rendered(QStringLiteral("materials"));
    // Its persons, pay, tax and non-taxable pay.
    EXPECT_EQ(lineOf(materials, QStringLiteral("給与")),
              (QStringList{"給与", "2026", "年", "12", "月", "25", "日", "1", "300,000", "0", "0"}));
    EXPECT_EQ(lineOf(materials, QStringLiteral("年末調整(超過税額)")), (QStringList{"年末調整(超過税額)", "-", "0", "-"}));
    EXPECT_EQ(lineOf(materials, QStringLiteral("繰越超過税額")), (QStringList{"繰越超過税額", "-", "15,520", "-"}));
    EXPECT_TRUE(notice_.errors.isEmpty()) << notice_.errors.join(u'\n').toStdString();
}

// An employee with his wife and a son of 17 in the family window, who never
// opens the year-end data entry, adjusted with the December salary: every
// year-end report prints him with the deductions his masters give.
// F: 300,000 a month, grade 300,000: health 14,775, pension 27,450,
// employment 1,500: 43,725; tax on 256,275 with two dependants (row
// 254,000) 3,090; net 253,185. With the previous payroll's 3,000,000,
// 437,250 and 30,900: pay 3,600,000, salary income 2,440,000, insurance
// 524,700; spouse 380,000 (his income up to 9,000,000), the son a general
// dependant 380,000, basic 1,040,000: 1,800,000, deductions 2,324,700;
// taxable 115,300 cut to 115,000, 5,750, 5,870.75 with the surtax: 5,800.
// Withheld 30,900 + 3,090 = 33,990: December refunds 28,190 and pays
// 300,000 - 43,725 + 28,190 = 284,465.
TEST_F(CompanyYearPrints, AFamilyManWhoNeverOpenedTheYearEndEntry)
{
    if (!QPrinterInfo::availablePrinterNames().isEmpty())
        GTEST_SKIP() << "printers are installed here";
    ASSERT_NO_FATAL_FAILURE(salaryClient());
    const int f = hireOne({.code = QStringLiteral("0005"), .name = QStringLiteral("江藤 五郎"),
                           .kana = QStringLiteral("ｴﾄｳ ｺﾞﾛｳ"), .birthDay = encodeDate(1990, 3, 3), .price = 300000,
                           .housyu = 300000, .bonus = false, .zenSyunyu = 3000000, .zenSyaho = 437250,
                           .zenSyotoku = 30900, .accountNo = QStringLiteral("5555555"),
                           .accountKana = QStringLiteral("ｴﾄｳ ｺﾞﾛｳ")});
    ASSERT_FALSE(HasFailure());
    EXPECT_EQ(wifeAndRelative(f, QStringLiteral("江藤 花"), encodeDate(1992, 2, 1), QStringLiteral("江藤 太郎"),
                              QStringLiteral("長男"), encodeDate(2009, 6, 1)),
              (Family{2, yearend::kIppan}));
    run(false);
    run(false);
    checkMonth(0, 11, {{f, 300000, 0, 43725, 3090, 253185}});
    run(false);
    checkMonth(0, 12, {{f, 300000, 0, 43725, -28190, 284465}});
    run(false);
    const QList<int> keys{f};

    const auto statement = printed(QStringLiteral("statement"),
                                   [&] { return yearend::funcNenchoMeisaisyoRun(keys, 0, 0, mrOk); });
    for (const char* amount : {"3,600,000", "2,440,000", "524,700", "1,800,000", "2,324,700", "115,000", "5,800",
                               "28,190"})
        EXPECT_TRUE(text(statement).contains(QString::fromUtf8(amount))) << amount;

    const auto list = printed(QStringLiteral("list"), [&] {
        yearend::TNenchoListChoice c;
        c.Keys = keys;
        c.Result = mrOk;
        return yearend::funcNenchoListRun(c);
    });
    const std::pair<const char*, QStringList> rows[] = {
        {"基礎控除", {"基礎控除", "1,040,000", "1,040,000"}},
        {"配偶者控除", {"配偶者控除", "380,000", "380,000"}},
        {"扶養控除", {"扶養控除", "380,000", "380,000"}},
        {"扶養控除額等合計", {"扶養控除額等合計", "1,800,000", "1,800,000"}},
        {"所得控除額の合計", {"所得控除額の合計", "2,324,700", "2,324,700"}},
        {"年調年税額", {"年調年税額", "5,800", "5,800"}},
        {"過不足金額", {"過不足金額", "△28,190", "△28,190"}},
    };
    for (const auto& [row, words] : rows)
        EXPECT_EQ(lineOf(list, QString::fromUtf8(row)), words) << row;

    const auto over = printed(QStringLiteral("kabusoku"),
                              [&] { return yearend::funcKabusokukinListRun(keys, 0, mrOk, 0, false); });
    EXPECT_EQ(lineOf(over, QStringLiteral("0005")), (QStringList{"0005", "江藤", "五郎", "33,990", "28,190", "0"}));

    const auto ledger = printed(QStringLiteral("ledger"), [&] { return yearend::funcGensenboRun(keys, 0, mrOk); });
    EXPECT_EQ(lineOf(ledger, QStringLiteral("－"), 175, 0),
              (QStringList{"12", "12", "25", "300,000", "43,725", "256,275", "2", "－", "△28,190", "△28,190"}));
    EXPECT_EQ(lineOf(ledger, QStringLiteral("所得控除額の合計額")).mid(0, 2),
              (QStringList{"所得控除額の合計額", "2,324,700"}));
    EXPECT_EQ(lineOf(ledger, QStringLiteral("年調年税額")), (QStringList{"年調年税額", "5,800"}));

    // The slip: the spouse and the son by name, the deductions' total, the
    // tax.
    const auto slip = printed(QStringLiteral("slip"), [&] {
        return yearend::funcGensenhyoRun(keys, yearend::TGensenChoice(), mrOk);
    });
    EXPECT_TRUE(text(slip).contains(QStringLiteral("江藤 花")));
    EXPECT_TRUE(text(slip).contains(QStringLiteral("江藤 太郎")));
    EXPECT_EQ(lineOf(slip, QStringLiteral("給与・賞与"), 150),
              (QStringList{"給与・賞与", "3", "600", "000", "2", "440", "000", "2", "324", "700", "5", "800"}));

    const auto materials = printed(QStringLiteral("shiryo"), [&] {
        yearend::TShiryoChoice c;
        c.Unset = true;
        return yearend::funcShiryoRun(c, mrOk);
    });
    EXPECT_EQ(lineOf(materials, QStringLiteral("0005")), (QStringList{"0005", "江藤", "五郎", "在職"}));

    // The totals of the slips: December's row carries his refund as the
    // excess, its tax left out.
    const auto totals = printed(QStringLiteral("gokei"), [&] { return yearend::funcGokeiHyoRun(mrOk, 0, false); });
    EXPECT_EQ(lineOf(totals, QStringLiteral("12回")), (QStringList{"12回", "1", "300,000", "0", "0", "28,190", "-28,190"}));

    const auto filed = printed(QStringLiteral("teisyutu"), [&] { return yearend::funcTeisyutuListRun(true, mrOk, 0, false); });
    EXPECT_EQ(lineOf(filed, QStringLiteral("0005")).mid(0, 5), (QStringList{"0005", "江藤", "五郎", "3,600,000", "5,800"}));
    EXPECT_TRUE(notice_.errors.isEmpty()) << notice_.errors.join(u'\n').toStdString();
}


// The leaver of decemberLeaver, adjusted on his own though his master says
// the December salary: the ledger prints December's own tax and the refund
// beside it; the refund denomination table and the refund transfer list
// pay him his 7,480.
TEST_F(CompanyYearPrints, TheDecemberLeaverAdjustedOnHisOwn)
{
    if (!QPrinterInfo::availablePrinterNames().isEmpty())
        GTEST_SKIP() << "printers are installed here";
    int l = 0;
    ASSERT_NO_FATAL_FAILURE(decemberLeaver(l));

    const auto ledger = printed(QStringLiteral("ledger"), [&] { return yearend::funcGensenboRun({l}, 0, mrOk); });
    EXPECT_EQ(lineOf(ledger, QStringLiteral("△3,140"), 175, 0),
              (QStringList{"12", "12", "25", "200,000", "0", "200,000", "0", "4,340", "△7,480", "△3,140"}));
    EXPECT_EQ(lineOf(ledger, QStringLiteral("8,680"), 175, 100), (QStringList{"8,680", "△7,480", "1,200"}));
    EXPECT_EQ(lineOf(ledger, QStringLiteral("差引超過額又は不足額")), (QStringList{"差引超過額又は不足額", "△7,480"}));
    EXPECT_EQ(lineOf(ledger, QStringLiteral("本年中に還付する金額")), (QStringList{"本年中に還付する金額", "7,480"}));

    // The notes and coins of 7,480: one 5,000, two 1,000, four 100, one 50
    // and three 10.
    const auto cash = printed(QStringLiteral("kanpukin"), [&] {
        return yearend::funcKanpukinRun({.Keys = {l}}, mrOk, encodeDate(2026, 12, 28), false, QColor(211, 211, 211));
    });
    EXPECT_EQ(lineOf(cash, QStringLiteral("0001")),
              (QStringList{"0001", "青木", "一郎", "0", "1", "0", "2", "0", "4", "1", "3", "0", "0", "7,480"}));

    const yearend::TKanpuFuriChoice c = refundTransfers();
    const auto transfers = printed(QStringLiteral("kanpufuri"), [&] {
        return yearend::funcKanpuFuriRun(c, mrOk, encodeDate(2026, 12, 28), false, QColor(211, 211, 211));
    });
    EXPECT_EQ(lineOf(transfers, QStringLiteral("1111111")), (QStringList{"1111111", "7,480"}));
    EXPECT_TRUE(notice_.errors.isEmpty()) << notice_.errors.join(u'\n').toStdString();
}

// The year of refundedInDecember with a life-insurance premium declared
// while December is open and corrected after it is finalised
// (correctedAfterDecember; the figures are worked out by hand in
// LateDeclaration_test.cpp): the prints keep December as it was paid and
// show the new annual tax and what is left to collect or refund apart.
class LateDeclarationPrints : public CompanyYearPrints {
protected:
    struct Case {
        qint64 first, second;
        const char *december, *annual, *adjustment, *deductions;
        QStringList slipTax, overUnder;
        const char *collected;  // 翌年に繰り越して徴収する金額, or nothing
        bool refund;            // 500 to refund on its own
    };
    void check(const Case& c)
    {
        if (!QPrinterInfo::availablePrinterNames().isEmpty())
            GTEST_SKIP() << "printers are installed here";
        int a = 0;
        ASSERT_NO_FATAL_FAILURE(correctedAfterDecember(a, c.first, c.second));
        const QString december = QString::fromUtf8(c.december);
        const auto ledger = printed(QStringLiteral("ledger"), [&] { return yearend::funcGensenboRun({a}, 0, mrOk); });
        EXPECT_EQ(lineOf(ledger, QStringLiteral("－"), 175, 0),
                  (QStringList{"12", "12", "25", "300,000", "1,500", "298,500", "0", "－", december, december}));
        EXPECT_EQ(lineOf(ledger, QStringLiteral("年調年税額")), (QStringList{"年調年税額", c.annual}));
        EXPECT_EQ(lineOf(ledger, QStringLiteral("差引超過額又は不足額")),
                  (QStringList{"差引超過額又は不足額", c.adjustment}));
        EXPECT_EQ(lineOf(ledger, QStringLiteral("本年中に還付する金額")), (QStringList{"本年中に還付する金額", "17,620"}));
        QStringList collected{"翌年に繰り越して徴収する金額"};
        if (*c.collected)
            collected << QString::fromUtf8(c.collected);
        EXPECT_EQ(lineOf(ledger, QStringLiteral("翌年に繰り越して徴収する金額")), collected);

        const auto slip = printed(QStringLiteral("slip"), [&] {
            return yearend::funcGensenhyoRun({a}, yearend::TGensenChoice(), mrOk);
        });
        EXPECT_EQ(lineOf(slip, QStringLiteral("給与・賞与"), 150),
                  QStringList({"給与・賞与", "3", "600", "000", "2", "440", "000", "1", c.deductions}) + c.slipTax);

        const auto list = printed(QStringLiteral("kabusoku"), [&] {
            return yearend::funcKabusokukinListRun({a}, 0, mrOk, 0, false);
        });
        EXPECT_EQ(lineOf(list, QStringLiteral("0001")), QStringList({"0001", "青木", "一郎"}) + c.overUnder);

        if (c.refund) {
            // One 500-yen coin, and 500 to his account.
            const auto cash = printed(QStringLiteral("kanpukin"), [&] {
                return yearend::funcKanpukinRun({.Keys = {a}}, mrOk, encodeDate(2026, 12, 28), false,
                                                QColor(211, 211, 211));
            });
            EXPECT_EQ(lineOf(cash, QStringLiteral("0001")),
                      (QStringList{"0001", "青木", "一郎", "0", "0", "0", "0", "1", "0", "0", "0", "0", "0", "500"}));
            const yearend::TKanpuFuriChoice transfers = refundTransfers();
            const auto sheet = printed(QStringLiteral("kanpufuri"), [&] {
                return yearend::funcKanpuFuriRun(transfers, mrOk, encodeDate(2026, 12, 28), false,
                                                 QColor(211, 211, 211));
            });
            EXPECT_EQ(lineOf(sheet, QStringLiteral("1111111")), (QStringList{"1111111", "500"}));
        }
        EXPECT_TRUE(notice_.errors.isEmpty()) << notice_.errors.join(u'\n').toStdString();
    }
};

TEST_F(LateDeclarationPrints, ALowerPremiumLeavesTaxToCollect)
{
    check({100000, 40000, "△17,620", "68,900", "△17,120", "088", {"450", "68", "900"}, {"68,400", "0", "500"},
           "500", false});
}

TEST_F(LateDeclarationPrints, AHigherPremiumLeavesARefund)
{
    check({40000, 100000, "△17,120", "68,400", "△17,620", "098", {"450", "68", "400"}, {"68,900", "500", "0"}, "",
           true});
}

}  // namespace
}  // namespace wd::companyyear
