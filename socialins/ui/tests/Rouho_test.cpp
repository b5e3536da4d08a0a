// The labour-insurance wage summary: its form read back from PDF (the
// years, the cells, the bonus rows, the carried amounts and the law of the
// year) and its dialog (the months and rounds offered, the free texts kept
// on a cancel, the work table gone once it closes).
#include "socialins/ui/RouhoForms.h"

#include "foundation/core/MsgScript.h"
#include "foundation/forms/mDftForm.h"
#include "payreports/ui/tests/ShownAt.h"
#include "platform/db/Query.h"
#include "platform/testsupport/ui/PutText.h"
#include "shell/WindowRegistry.h"
#include "socialins/ui/SocialInsuranceWindows.h"
#include "socialins/ui/tests/SocialUiFixture.h"

#include <QPlainTextEdit>
#include <QPushButton>
#include <QScopeGuard>
#include <QTest>

namespace wd::socialins {
namespace {

using test::shownAt;

// Prints the form straight from made-up figures, without the dialog or the database totals, and
// frees the global report after each test.
class RouhoForm : public test::SocialUi {
protected:
    void TearDown() override
    {
        procFreeReport(MyReport);
        procFreeReportForm();
        SocialUi::TearDown();
    }
    // Figures for the fiscal year that began in the year before the filing: 2016 gives April 2015
    // to March 2016. Only April and the first bonus hold amounts, so the other cells show how zero
    // is printed. The older workers' column applies to filings up to 2020, that is, to fiscal
    // years up to 2019.
    static TRouhoSyukeiData data(int filing)
    {
        TRouhoSyukeiData d;
        d.filingYear = filing;
        d.olderWorkers = filing <= 2020;
        d.month[0][0] = Currency::fromYen(1234567);
        d.count[0][0] = 3;
        d.month[4][0] = Currency::fromYen(1234567);
        d.count[4][0] = 3;
        d.bonus[4][0] = Currency::fromYen(500000);
        // The bonus is paid in July of the fiscal year, hence the year before the filing.
        d.bonusDate[0] = encodeDate(filing - 1, 7, 10);
        // The totals do not add up from the months; they end in odd hundreds so that the cut to
        // thousands can be seen.
        d.total[4] = Currency::fromYen(12345999);
        d.total[7] = Currency::fromYen(10000500);
        d.total[8] = Currency::fromYen(1200000);
        d.received = 2;
        return d;
    }
    // Makes the form with fixed texts, whatever the filing year, and reads it back from a PDF of
    // the given name.
    std::vector<pdfwords::Page> print(const TRouhoSyukeiData& d, const QString& name)
    {
        TRouhoTexts t;
        t.name = QStringLiteral("総務部長　山田");
        t.gyomu = {QStringLiteral("ソフトウェア開発")};
        t.bikou = {QStringLiteral("備考一行目"), QStringLiteral("備考二行目")};
        t.makeDay = encodeDate(2016, 6, 1);
        procMakeRouhoForm(d, t);
        return printtest::printedPages(pdf(name));
    }
    // The detail band's top on the page: margin and the title band.
    static constexpr double kBody = 10 + 25;
};

TEST_F(RouhoForm, WesternYearsCellsAndTheCarriedThousands)
{
    // 1 selects western years. The era test below leaves the setting alone and gets Heisei.
    KaisyaDef.GengoKubun = 1;
    const auto pages = print(data(2016), QStringLiteral("rouho.pdf"));
    ASSERT_EQ(pages.size(), 1u);
    const pdfwords::Page& p = pages[0];
    const QString all = p.allText();
    EXPECT_TRUE(all.contains(QStringLiteral("2015 年度")));
    EXPECT_TRUE(all.contains(QStringLiteral("注）被保険者のうち2015年")));
    // The birth limit follows from the year: someone born on 1 April 1951 turns 64 on 1 April
    // 2015.
    EXPECT_TRUE(all.contains(QStringLiteral("(1951年4月1日以前生")));
    // The birth limit is the only place for 1951, so a second one would mean that a year was
    // worked out wrongly elsewhere.
    EXPECT_EQ(all.count(QStringLiteral("1951")), 1);
    // April: three workers of ①, right-aligned in their cells.
    EXPECT_TRUE(shownAt(p, QStringLiteral("3"), 20 + 33.5, kBody + 24.2 + 6.8, 1));
    // Rows are 6.8 mm high and April is the first, so its y is 35 + 24.2 + 6.8 = 66. May follows
    // at 72.8, and the first bonus row, the thirteenth, at 147.6.
    EXPECT_TRUE(shownAt(p, QStringLiteral("1,234,567"), 20 + 50.5, kBody + 24.2 + 6.8, 1));
    // May: nobody, still "0" and "0".
    EXPECT_TRUE(shownAt(p, QStringLiteral("0"), 20 + 33.5, kBody + 24.2 + 6.8 * 2, 1));
    // The first bonus row with its date; the second has none.
    EXPECT_TRUE(shownAt(p, QStringLiteral("500,000"), 20 + 154.5, kBody + 24.2 + 6.8 * 13, 1));
    EXPECT_TRUE(shownAt(p, QStringLiteral("－"), 20 + 130.5, kBody + 22.7 + 6.8 * 13, 2));
    EXPECT_FALSE(all.contains(QStringLiteral("　　 2015")));
    // 12,345,999 / 10,000,500 / 1,200,000 carried as thousands.
    for (const auto& [text, x] : {std::pair{"12,345", 128.0}, {"12,345", 157.4}, {"10,000", 186.4},
                                  {"1,200", 215.8}, {"8,800", 245.2}})
        EXPECT_TRUE(shownAt(p, QString::fromLatin1(text), 20 + x, kBody + 148, 1)) << text;
    // The received average in the title band, before its " 名" that ends at 39.
    EXPECT_TRUE(shownAt(p, QStringLiteral("名"), 20 + 39, 10 + 16, 1));
    // The figure's exact right edge is not fixed here, so the words are searched for a "2" on that
    // line, at y 10 + 16 = 26, that ends before 59, where the unit after it ends.
    bool received = false;
    for (const pdfwords::Word& w : p.words)
        received = received || (w.text == QStringLiteral("2") && std::abs(w.yMin - 26) < 0.3 && w.xMax < 59);
    EXPECT_TRUE(received);
}

TEST_F(RouhoForm, EraYearsOfTheFiscalYear)
{
    const auto pages = print(data(2016), QStringLiteral("era.pdf"));
    const QString all = pages.at(0).allText();
    EXPECT_TRUE(all.contains(QStringLiteral("平成 27 年度")));
    // The year stands beside its first month: 2015 is Heisei 27 in the April row, and January, the
    // tenth row, starts 28.
    EXPECT_TRUE(shownAt(pages[0], QStringLiteral("27"), 20 + 9, kBody + 22.3 + 6.8, 0));
    EXPECT_TRUE(shownAt(pages[0], QStringLiteral("28"), 20 + 9, kBody + 22.3 + 6.8 * 10, 0));
}

TEST_F(RouhoForm, FromTheFiscalYear2020TheOlderWorkersColumnStaysEmpty)
{
    KaisyaDef.GengoKubun = 1;
    // Filing in 2021 means fiscal year 2020. The data still carries 1,200,000 for the older
    // workers, so the test shows that the form leaves it out and that (C) is 10,000 instead of
    // 8,800.
    const auto pages = print(data(2021), QStringLiteral("2021.pdf"));
    const QString all = pages.at(0).allText();
    EXPECT_FALSE(all.contains(QStringLiteral("64歳以上")));
    EXPECT_FALSE(all.contains(QStringLiteral("1,200")));
    EXPECT_TRUE(shownAt(pages[0], QStringLiteral("10,000"), 20 + 245.2, kBody + 148, 1)) << "(C) is (A)";
}

// ----------------------------------------------------------------- dialog

class RouhoDialog : public test::SocialUi {
protected:
    void TearDown() override
    {
        procFreeReport(MyReport);
        procFreeReportForm();
        SocialUi::TearDown();
    }
    // Opens the dialog through its menu procedure and runs act while it is open. act has to close
    // the dialog, or the call does not return.
    void run(const std::function<void(TmdlPrintRouho&)>& act)
    {
        payreports::test::runWithDialog<TmdlPrintRouho>([] { procPRRouhoSyukei(); }, act);
    }
};

// Cells count from April: July is the fourth and February the eleventh. The second print choice
// narrows the period to the finalised months, and in the second run it is no longer offered.
TEST_F(RouhoDialog, TheCellsOfferedFollowTheFinalisedMonths)
{
    KaisyaDef.SyukeiTaisyo = 1;
    salaryMonthsDone(7);
    addEmployee({.key = 1});
    run([](TmdlPrintRouho& d) {
        EXPECT_EQ(d.pnlKyuyo->KikanEdno(), 12);
        EXPECT_TRUE(d.kcboxPrintKbn2->isEnabled());
        d.kcboxPrintKbn2->click();
        EXPECT_EQ(d.pnlKyuyo->KikanEdno(), 4) << "April to July";
        EXPECT_TRUE(d.gboxSelectKai2->isHidden()) << "no bonus round finalised";
        EXPECT_FALSE(d.kcboxSyoyo1->isChecked());
        EXPECT_FALSE(d.kcboxSyoyo2->isChecked());
        d.btnEsc->click();
    });
    // With this flag off, the period stops at February, one month short of the full year.
    setKakutei({{"KyuyoKakutei3", false}});
    salaryMonthsDone(2, 3);
    run([](TmdlPrintRouho& d) {
        EXPECT_EQ(d.pnlKyuyo->KikanEdno(), 11) << "April to February";
        EXPECT_FALSE(d.kcboxPrintKbn2->isEnabled());
        d.btnEsc->click();
    });
}

// Esc cancels the print but still stores the three texts, each in its own column of tTaihiKbn. The
// work table exists only while the dialog is open, so it is looked for once inside the callback
// and once after it.
TEST_F(RouhoDialog, ACancelKeepsTheEditedTextsAndTheWorkTableGoes)
{
    addEmployee({.key = 1});
    run([](TmdlPrintRouho& d) {
        EXPECT_TRUE(db::Database(QStringLiteral("KeltonTemp")).tableExists(QStringLiteral("rSikyu")));
        d.memoGyomu->setPlainText(QStringLiteral("一行目\n二行目"));
        d.memoBikou->setPlainText(QStringLiteral("備考"));
        d.kedtName->setText(QStringLiteral("担当"));
        d.btnEsc->click();
    });
    EXPECT_FALSE(db::Database(QStringLiteral("KeltonTemp")).tableExists(QStringLiteral("rSikyu")));
    // Line breaks are stored as CR LF although the memo uses LF alone; the next opening turns them
    // back.
    EXPECT_EQ(value(QStringLiteral("SELECT Set1 FROM tTaihiKbn")).toString(), QStringLiteral("一行目\r\n二行目"));
    EXPECT_EQ(value(QStringLiteral("SELECT Set2 FROM tTaihiKbn")).toString(), QStringLiteral("備考"));
    EXPECT_EQ(value(QStringLiteral("SELECT Set10 FROM tTaihiKbn")).toString(), QStringLiteral("担当"));
    EXPECT_EQ(MyReport, nullptr);
    // The next opening shows them again.
    run([](TmdlPrintRouho& d) {
        EXPECT_EQ(d.memoGyomu->toPlainText(), QStringLiteral("一行目\n二行目"));
        d.btnEsc->click();
    });
}

TEST(RouhoMemo, TextBeyondTheBoxIsCut)
{
    // CR LF counts as one break and comes out as LF. The fifth line is dropped whole, so four
    // remain.
    EXPECT_EQ(funcMemoFit(QStringLiteral("a\r\nb\nc\nd\ne"), 4, 160), QStringLiteral("a\nb\nc\nd"));
    EXPECT_EQ(funcMemoFit(QString(200, QLatin1Char('x')), 4, 160).size(), 160);
}

// The limits are tried from both sides: 160 characters pass and 161 do not; four lines pass, but a
// break after the fourth opens a fifth and is refused. A tab and a character outside the 16-bit
// range are refused as well.
TEST(RouhoMemo, TextBeyondTheBoxOrItsRuleIsRefusedWithTheReason)
{
    const struct {
        QString text;
        const char* why;  // empty: taken
    } cases[] = {
        {QStringLiteral("一\n二\n三\n四"), ""},
        {QString(160, QChar(0x3042)), ""},
        {QString(161, QChar(0x3042)), "「業務」は160文字以内で入力して下さい。"},
        {QStringLiteral("一\n二\n三\n四\n"), "「業務」は4行以内で入力して下さい。"},
        {QStringLiteral("山田\t太郎"), "「業務」"},
        {QStringLiteral("山田\U0001F600"), "「業務」に使用できない文字があります。"},
    };
    for (const auto& c : cases) {
        const QString why = funcMemoRefusal(QStringLiteral("業務"), c.text, 4, 160);
        // An empty expectation needs its own branch: every text starts with the empty string, so
        // startsWith would pass for a refusal too.
        if (*c.why == 0)
            EXPECT_TRUE(why.isEmpty()) << c.text.toStdString() << ": " << why.toStdString();
        else
            EXPECT_TRUE(why.startsWith(QString::fromUtf8(c.why))) << c.text.toStdString() << ": " << why.toStdString();
        // What the box takes, the print prints whole.
        if (why.isEmpty())
            EXPECT_EQ(funcMemoFit(c.text, 4, 160), c.text);
    }
}

// However it comes (typed a character at a time, pasted, committed by the
// input method at once), a text the memo cannot hold is told and the memo keeps what it held, which is
// what the dialog then stores.
TEST_F(RouhoDialog, AMemoBeyondItsBoxIsToldAndKeepsWhatItHeld)
{
    addEmployee({.key = 1});
    const QString four = QStringLiteral("一\n二\n三\n四");
    // Each way of entering the text gets its own dialog, and the stored memo is read after each
    // one closes.
    for (const wd::test::Put how : {wd::test::Put::TypedOneByOne, wd::test::Put::Pasted, wd::test::Put::Committed}) {
        SCOPED_TRACE(wd::test::putName(how));
        run([&](TmdlPrintRouho& d) {
            // The dialog closes whatever the checks find, or the run waits.
            const auto close = qScopeGuard([&d] { d.btnEsc->click(); });
            d.activateWindow();
            ASSERT_TRUE(QTest::qWaitForWindowActive(&d));
            // The dialog opens with the texts stored by the round before, so both memos are
            // emptied before they are tried.
            d.memoGyomu->clear();
            d.memoGyomu->setFocus();
            d.memoGyomu->setPlainText(four);
            // The cursor goes to the end so that the new character joins the fourth line and does
            // not open a fifth.
            d.memoGyomu->moveCursor(QTextCursor::End);
            {
                // Each step has its own script, so the number of boxes counted is that of this
                // step alone.
                MsgScript script{MsgScript::Ok};
                wd::test::putText(d.memoGyomu, QStringLiteral("五"), how);
                ASSERT_EQ(script.shown().size(), 0u) << "a fifth character on the fourth line fits";
            }
            {
                MsgScript script{MsgScript::Ok};
                // Return would open a fifth line, so it is refused with one box and the memo stays
                // at four lines.
                QTest::keyClick(d.memoGyomu, Qt::Key_Return);
                ASSERT_EQ(script.shown().size(), 1u);
                EXPECT_EQ(script.shown()[0].text, QStringLiteral("「業務」は4行以内で入力して下さい。"));
            }
            d.memoBikou->clear();
            d.memoBikou->setFocus();
            {
                MsgScript script{MsgScript::Ok};
                // One character more than the 300 this memo holds.
                wd::test::putText(d.memoBikou, QString(301, QChar(0x3042)), how);
                ASSERT_GE(script.shown().size(), 1u);
                EXPECT_EQ(script.shown()[0].text, QStringLiteral("「備考」は300文字以内で入力して下さい。"));
            }
            // Typing stops at the box's last character; a paste or a commit
            // goes in whole or not at all.
            EXPECT_EQ(d.memoBikou->toPlainText().size(), how == wd::test::Put::TypedOneByOne ? 300 : 0);
            // The refused Return left no trace, while the character accepted before it is still
            // there.
            EXPECT_EQ(d.memoGyomu->toPlainText(), four + QStringLiteral("五"));
        });
        // Esc stored the memo as it stood, with the added character on the fourth line and the
        // breaks as CR LF.
        EXPECT_EQ(value(QStringLiteral("SELECT Set1 FROM tTaihiKbn")).toString(),
                  QStringLiteral("一\r\n二\r\n三\r\n四五"));
    }
}

TEST(SocialInsuranceMenu, TheLabourSummaryIsReachedByName)
{
    // Emptied on both sides of the check, so the name found is the one registered just now and
    // does not remain for the next test.
    clearRegistry();
    registerSocialInsuranceWindows();
    EXPECT_TRUE(isRegistered(QStringLiteral("procPRRouhoSyukei")));
    clearRegistry();
}

}  // namespace
}  // namespace wd::socialins
