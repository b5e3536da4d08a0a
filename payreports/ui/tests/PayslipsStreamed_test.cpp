// Two thousand one-up payslips printed to a PDF as their pages are laid out
// read back word for word, at the same places, as the same payslips laid
// out whole first.
#include "payreports/tests/PayslipFixture.h"
#include "payreports/ui/uMeisaisyo.h"

#include "engine/PayOrder.h"
#include "foundation/printing/gReport.h"
#include "platform/report/layout.h"
#include "platform/report/render.h"
#include "platform/report/tests/pdfwords.h"

#include <QTemporaryDir>

namespace wd::payreports::test {
namespace {

// Also the number of pages expected, as each one-up payslip takes one page, and the ending of the
// last employee's name looked for at the end.
constexpr int kEmployees = 2000;

// Fills the company with enough payslips for a long print and prints them in either of two ways
// from the same data.
class PayslipsStreamed : public PayslipCompany {
protected:
    void SetUp() override
    {
        PayslipCompany::SetUp();
        db::Database db = company();
        // The records are appended in one transaction, which takes effect with the commit at the
        // end.
        db::Transaction tr(db);
        db::Table syain(db, QStringLiteral("mSyain.DB"));
        db::Table meisai(db, QStringLiteral("tMeisai.DB"));
        // Employees 1 and 2 come with the fixture, so only the later ones are added here, whereas
        // payslips are written for everyone from 1.
        for (int k = 3; k <= kEmployees; ++k) {
            syain.append();
            syain[QStringLiteral("SearchKey")].setAsInteger(k);
            // Padded to four digits, so employee 37 has the code 0037.
            syain[QStringLiteral("SyainCD")].setAsString(QStringLiteral("%1").arg(k, 4, 10, QLatin1Char('0')));
            // The number in the name makes each payslip's text its own, so pages in the wrong
            // order would show.
            syain[QStringLiteral("SyainNM")].setAsString(QStringLiteral("給与 太郎%1").arg(k));
            syain[QStringLiteral("Bumon")].setAsInteger(1);
            syain[QStringLiteral("KyuyoMeisai")].setAsInteger(1);
            syain.post();
        }
        for (int k = 1; k <= kEmployees; ++k) {
            meisai.append();
            meisai[QStringLiteral("SearchKey")].setAsInteger(k);
            meisai[QStringLiteral("SyainKey")].setAsInteger(k);
            meisai[QStringLiteral("ShikyuKubun")].setAsInteger(0);
            meisai[QStringLiteral("ShikyuKai")].setAsInteger(5);
            meisai[QStringLiteral("KintaiKey1")].setAsInteger(kDays);
            meisai[QStringLiteral("KintaiJikan1")].setAsFloat(20 + k % 3);
            meisai[QStringLiteral("SikyuKey1")].setAsInteger(kBasePay);
            // The amounts vary with the employee, so neighbouring pages differ in their figures as
            // well: employee 3 has 250,111 here, and employee 2000 has 324,000.
            meisai[QStringLiteral("SikyuKin1")].setAsCurrency(250000 + k * 37);
            meisai[QStringLiteral("SikyuKey2")].setAsInteger(kFamily);
            // Runs through 0, 5,000, 10,000 and 15,000, so every fourth employee has an amount of
            // zero.
            meisai[QStringLiteral("SikyuKin2")].setAsCurrency(k % 4 * 5000);
            meisai[QStringLiteral("KoujoKey1")].setAsInteger(kHealth);
            meisai[QStringLiteral("KoujoKin1")].setAsCurrency(12000 + k % 100);
            meisai[QStringLiteral("KoujoKey2")].setAsInteger(kTax);
            meisai[QStringLiteral("KoujoKin2")].setAsCurrency(6000 + k % 300);
            meisai[QStringLiteral("GokeiKey1")].setAsInteger(kNet);
            meisai[QStringLiteral("GokeiKin1")].setAsCurrency(230000 + k);
            meisai[QStringLiteral("Memo")].setAsString(QStringLiteral("七月分より通勤手当が変わります"));
            meisai.post();
        }
        tr.commit();
    }

    // Builds by hand the state needed for a print without going through the dialog. The month
    // matches the ShikyuKai of the payslips written in SetUp.
    TPrnState printState()
    {
        TPrnState s;
        s.PrnKind = 0;
        s.PrnSikyuKai = 5;  // a past month: the print only reads
        const TPaymentList list = funcPaymentList(0);
        s.PrnSyoriKai = list.syoriKai;
        s.PrnKakuteiField = list.kakuteiField;
        procSikyuJyuni(s.PrnJyuni);
        s.PrnJyuniPos = funcJyuniPos(s.PrnJyuni, false, 5);
        return s;
    }

    // The payslips of every employee printed to a PDF file: laid out whole
    // and then printed, or printed as they are laid out.
    void print(bool whole, const QString& path)
    {
        QStringList keys;
        for (int k = 1; k <= kEmployees; ++k)
            keys << QString::number(k);
        // The event is made anew for each print and lives until the end of the function, longer
        // than the report that is laid out from it.
        TMyEvent event(printState());
        event.data.open(keys.join(u','), 0);
        procMeisaiLayout(event, PaperOneUp);
        report::PrinterSettings settings;
        settings.outputFile = path;
        QString error;
        // The only difference between the two prints: layoutReport finishes the whole document
        // before printing starts, while printReport is given the report itself.
        const bool ok = whole ? report::printDocument(report::layoutReport(*MyReport), settings, &error)
                              : report::printReport(*MyReport, settings, &error);
        // Freed before the assertion, which returns from here on failure, so that the report never
        // outlasts its event.
        procFreeReport(MyReport);
        ASSERT_TRUE(ok) << error.toStdString();
    }
};

TEST_F(PayslipsStreamed, ReadBackAsThePayslipsLaidOutWhole)
{
    QTemporaryDir dir;
    const QString wholePath = dir.filePath(QStringLiteral("whole.pdf"));
    const QString streamedPath = dir.filePath(QStringLiteral("streamed.pdf"));
    print(true, wholePath);
    print(false, streamedPath);
    // The form is shared by both prints and is freed once, after the second.
    procFreeReportForm();
    const std::vector<pdfwords::Page> whole = pdfwords::read(wholePath);
    const std::vector<pdfwords::Page> streamed = pdfwords::read(streamedPath);
    // Both sizes are asserted because the loop below uses one index for the two documents.
    ASSERT_EQ(whole.size(), size_t(kEmployees));
    ASSERT_EQ(streamed.size(), whole.size());
    int differing = 0;
    for (size_t p = 0; p < whole.size(); ++p) {
        const auto& a = whole[p].words;
        const auto& b = streamed[p].words;
        // The word counts are compared first, which keeps w within both lists; places are then
        // compared exactly, with no tolerance.
        bool same = a.size() == b.size();
        for (size_t w = 0; same && w < a.size(); ++w)
            same = a[w].text == b[w].text && a[w].xMin == b[w].xMin && a[w].yMin == b[w].yMin
                   && a[w].xMax == b[w].xMax && a[w].yMax == b[w].yMax;
        // Counts each page that differs but describes only the first, so that a general shift does
        // not produce two thousand messages.
        if (!same && differing++ == 0)
            ADD_FAILURE() << "page " << p + 1 << " differs: " << b.size() << " words against " << a.size();
    }
    EXPECT_EQ(differing, 0);
    // The last payslip is the last employee's.
    EXPECT_NE(streamed.back().find(QStringLiteral("太郎2000")), nullptr) << streamed.back().allText().toStdString();
}

}  // namespace
}  // namespace wd::payreports::test
