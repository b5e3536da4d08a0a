// The summary table printed to PDF and read back: the OCR form's values at
// their corrected places in the OCR-B face and in the Gothic face without
// it, the blank form with its copy mark and form code; and the entry: the
// warning of the amounts that did not fit after the print, and the number's
// log row only when it printed.
#include "statutory/ui/ChoHouteiForm.h"
#include "statutory/ui/mCHPrnHoutei.h"

#include "foundation/core/MsgScript.h"
#include "foundation/core/SysRecords.h"
#include "foundation/core/uGlobal.h"
#include "foundation/printing/gReport.h"
#include "payreports/ui/tests/ShownAt.h"
#include "socialins/ui/tests/SocialUiFixture.h"

#include <QApplication>
#include <QLineEdit>
#include <QPrinterInfo>
#include <QPushButton>
#include <QTimer>

namespace wd::statutory {
namespace {

using socialins::test::shownAt;

class ChoHoutei : public socialins::test::SocialUi {
protected:
    void SetUp() override
    {
        SocialUi::SetUp();
        KaisyaDef.SyoriNen = 2023;
        KaisyaDef.GengoKubun = 1;
        setFields(QStringLiteral("tHouCho.DB"), QStringLiteral("Kaisya"), 1,
                  {{"1_A_NoGensenJinin", 12.0}, {"1_A_Shiharai", 1234567.0}, {"1_SaigaiYuuyo", 10000000.0},
                   {"3_A_Shiharai", 100000000000.0}});
        o.year = 2023;
        o.makeDay = encodeDate(2024, 1, 31);
        o.ticks.fill(true);
        o.ticks[18] = false;
    }
    void TearDown() override
    {
        SysDef.Yobi15 = 0;
        procFreeReport(MyReport);
        procFreeReportForm();
        PdfPrinterFile.clear();
        SocialUi::TearDown();
    }
    pdfwords::Page printed(const QString& ocrFamily, const char* name)
    {
        const THouteiPrint print = funcHouteiPrint(company(), o, eras);
        procHouteiFormMake(print, o, eras, ocrFamily);
        const auto pages = printtest::printedPages(pdf(QString::fromLatin1(name)));
        EXPECT_EQ(pages.size(), 1u);
        procFreeReport(MyReport);
        return pages.empty() ? pdfwords::Page{} : pages[0];
    }
    db::Database company() const { return db::Database(QStringLiteral("Kelton")); }
    THouteiOptions o;
};

// The digits of the payments' boxes (one word where the glyphs nearly
// touch): the first one's centre and its top.
std::pair<double, double> payments(const pdfwords::Page& p)
{
    for (const pdfwords::Word& w : p.words)
        if (w.text == QStringLiteral("1234567")) {
            const double glyph = w.xMax - w.xMin - 4.9 * 6;
            return {w.xMin + glyph / 2, w.yMin};
        }
    // Apart in a face of narrower digits.
    for (const pdfwords::Word& w : p.words)
        if (w.text == QStringLiteral("1") && w.xMin > 100 && w.yMin > 75 && w.yMin < 95)
            return {(w.xMin + w.xMax) / 2, w.yMin};
    return {-1, -1};
}

TEST_F(ChoHoutei, OcrFormPlacesCorrectedAndBlankFormDrawn)
{
    const QString ocr = funcOcrFontFamily();
    const double lift = ocr.isEmpty() ? -0.584 : 0;
    for (int spacing : {100, 110}) {
        SysDef.Yobi15 = spacing;
        const pdfwords::Page p = printed(ocr, "ocr.pdf");
        const double k = 1.03 * spacing / 100;
        // A text cell: its right end and top corrected, from the margins (3, 3).
        EXPECT_TRUE(shownAt(p, QStringLiteral("12"), 3 + 73.4 * 1.03, 3 + 77.3 * k, 1, 0.4)) << spacing;
        // The boxes: the field's left and top corrected, the pitch of 4.9 not;
        // "1" stands in the third of nine boxes.
        const auto [x, y] = payments(p);
        EXPECT_NEAR(x, 3 + 90.7 * 1.03 + 2 * 4.9 + 3.9 / 2, 0.3) << spacing;
        EXPECT_NEAR(y, 3 + (77.1 + lift) * k, 0.3) << spacing;
        EXPECT_FALSE(p.allText().contains(QStringLiteral("控"))) << "values only on the OCR form";
    }
    // A line spacing never set counts as 100; the printer offsets move the page.
    SysDef.Yobi15 = 0;
    SysDef.XHosei = 10;
    SysDef.YHosei = -10;
    EXPECT_TRUE(shownAt(printed(ocr, "moved.pdf"), QStringLiteral("12"), 4 + 73.4 * 1.03, 2 + 77.3 * 1.03, 1, 0.4));
    SysDef.XHosei = SysDef.YHosei = 0;
    // Without the OCR-B face the Gothic one, 0.584 mm higher.
    if (!ocr.isEmpty())
        EXPECT_NEAR(payments(printed(QString(), "gothic.pdf")).second, 3 + (77.1 - 0.584) * 1.03, 0.3);
    // Blank paper: the whole form with its copy mark, at plain places.
    o.blank = true;
    const pdfwords::Page b = printed(ocr, "blank.pdf");
    EXPECT_TRUE(b.allText().contains(QStringLiteral("控")));
    EXPECT_TRUE(b.allText().contains(QStringLiteral("ＦＥ０１０３")));
    EXPECT_TRUE(b.allText().contains(QStringLiteral("（３７５）")));
    EXPECT_TRUE(shownAt(b, QStringLiteral("12"), 5 + 73.4, 10 + 77.3, 1, 0.4));
    EXPECT_NEAR(payments(b).first, 5 + 90.7 + 2 * 4.9 + 3.9 / 2, 0.3);
}

TEST_F(ChoHoutei, TheEntryWarnsOfWhatDidNotFitAfterThePrint)
{
    if (!QPrinterInfo::availablePrinterNames().isEmpty())
        GTEST_SKIP() << "printers are installed here";
    PdfPrinterFile = pdf(QStringLiteral("houtei.pdf"));
    MsgScript script;
    payreports::test::runWithDialog<TmdlCHPrnHoutei>([] { procPrnChoHoutei(); }, [](TmdlCHPrnHoutei& d) {
        EXPECT_TRUE(d.cboxTeisyutuinfo[14]->isHidden()) << "no My Numbers in this office";
        EXPECT_TRUE(d.cboxTeisyutuinfo[13]->isChecked());
        d.btnOk->click();
    });
    ASSERT_TRUE(QFile::exists(pdf(QStringLiteral("houtei.pdf"))));
    ASSERT_EQ(script.count(), 1);
    const QString text = script.shown().at(0).text;
    const int first = int(text.indexOf(QStringLiteral("[猶予税額]")));
    const int second = int(text.indexOf(QStringLiteral("[Ａ計：支払金額]")));
    EXPECT_GT(first, 0);
    EXPECT_GT(second, first) << "in flag order";
    EXPECT_EQ(count(QStringLiteral("tMNLog.DB")), 0);
}

TEST_F(ChoHoutei, TheCompanyNumberWithItsTickAndARowWhenItPrinted)
{
    if (!QPrinterInfo::availablePrinterNames().isEmpty())
        GTEST_SKIP() << "printers are installed here";
    KaisyaDef.MNUse = true;
    OpMNAdmin = true;
    setRecordText(KaisyaDef.MNPW, QStringLiteral("Secret12"));
    int asked = 0;
    const auto run = [&asked](const char* file) {
        PdfPrinterFile = QString::fromLatin1(file);
        MsgScript script;
        payreports::test::runWithDialog<TmdlCHPrnHoutei>([] { procPrnChoHoutei(); }, [&asked](TmdlCHPrnHoutei& d) {
            EXPECT_FALSE(d.cboxTeisyutuinfo[14]->isHidden());
            EXPECT_FALSE(d.cboxTeisyutuinfo[14]->isChecked());
            QTimer::singleShot(0, [&asked] {
                auto* w = qobject_cast<QDialog*>(QApplication::activeModalWidget());
                if (auto* edit = w ? w->findChild<QLineEdit*>(QStringLiteral("kedtMNPWCheck")) : nullptr) {
                    ++asked;
                    edit->setText(QStringLiteral("Secret12"));
                    w->findChild<QPushButton*>(QStringLiteral("btnOk"))->click();
                }
            });
            d.cboxTeisyutuinfo[14]->click();
            d.cboxTeisyutuinfo[14]->click();  // off and on again: asked once
            d.cboxTeisyutuinfo[14]->click();
            EXPECT_TRUE(d.cboxTeisyutuinfo[14]->isChecked());
            d.btnOk->click();
        });
    };
    setRecordText(KaisyaDef.MNum, QStringLiteral("1234567890123"));
    run(pdf(QStringLiteral("n1.pdf")).toUtf8().constData());
    EXPECT_EQ(asked, 1);
    EXPECT_EQ(count(QStringLiteral("tMNLog.DB"), QStringLiteral("ProcessSub = '法人(個人)番号が印刷されました。'")), 1);
    // A number of no printable length prints nothing and logs nothing.
    setRecordText(KaisyaDef.MNum, QStringLiteral("12345678901"));
    run(pdf(QStringLiteral("n2.pdf")).toUtf8().constData());
    EXPECT_EQ(count(QStringLiteral("tMNLog.DB")), 1);
    setRecordText(KaisyaDef.MNum, QString());
    OpMNAdmin = false;
    KaisyaDef.MNUse = false;
}

}  // namespace
}  // namespace wd::statutory
