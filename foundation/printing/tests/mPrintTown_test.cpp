// The municipality print dialog: its month lists, its municipalities, what
// OK hands out, and the My Number password behind "印字する".
#include "foundation/core/MsgScript.h"
#include "foundation/core/tests/EmployeeFixture.h"
#include "foundation/core/uGengo.h"
#include "foundation/core/uGlobal.h"
#include "foundation/printing/mPrintTown.h"

#include <QApplication>
#include <QLineEdit>
#include <QTimer>

using namespace wd;
using namespace wd::test;

namespace {

// The tests choose the processing month with setMonth() before they create a dialog, because the
// month lists are built from it.
class PrintTown : public EmployeeFixture {
protected:
    void SetUp() override
    {
        EmployeeFixture::SetUp();
        // 0 stands for era dates, so 2024 is shown as year 6 of the era.
        KaisyaDef.GengoKubun = 0;
        KaisyaDef.SyoriNen = 2024;
        createGengoTable(db::Database(QStringLiteral("KeltonHolder")));
        company.createTable(schema::tableDef(QStringLiteral("tKakutei")));
        // The row of key 0 stands for no municipality. It is listed only when PrnSelectKbn is 1.
        addRow(QStringLiteral("mSichou"), {{"SearchKey", 0}, {"SichousonCode", "000000"}, {"SichousonMei", "なし"}});
        addRow(QStringLiteral("mSichou"), {{"SearchKey", 7}, {"SichousonCode", "131024"}, {"SichousonMei", "中央区"}});
        addRow(QStringLiteral("mSichou"), {{"SearchKey", 3}, {"SichousonCode", "131016"}, {"SichousonMei", "千代田区"}});
        PrnSelectKbn = 0;
    }
    void TearDown() override
    {
        PrnSelectKbn = 0;
        EmployeeFixture::TearDown();
    }
    // Empties the table first, so that repeated calls leave a single row. For month 0 no flag is
    // written, as the flag columns are numbered by month.
    void setMonth(int m, bool finalised)
    {
        KaisyaDef.KyuyoSyoriMM = m;
        company.emptyTable(QStringLiteral("tKakutei"));
        QVariantMap row{{"SearchKey", 1}};
        if (m > 0)
            row[QStringLiteral("KyuyoKakutei%1").arg(m)] = finalised;
        addRow(QStringLiteral("tKakutei"), row);
    }
    KeptCompanyRecord kept;
};

TEST_F(PrintTown, MonthLists)
{
    // The current month counts as finished only once it is finalised: month 4 gives 3 while open
    // and 4 afterwards. Without a processing month the result is 0.
    EXPECT_EQ(funcFinishedMonths(4, false), 3);
    EXPECT_EQ(funcFinishedMonths(4, true), 4);
    EXPECT_EQ(funcFinishedMonths(0, true), 0);

    setMonth(4, false);
    {
        TmdlPrintTown dialog;
        dialog.FormCreate();
        // The first list holds finished months only and stands on the last of them. The second
        // also offers the open month 4 and starts there.
        ASSERT_EQ(dialog.kcmbCheckMonth->count(), 3);
        EXPECT_EQ(dialog.kcmbCheckMonth->itemText(0), QStringLiteral("令和  6年  1月"));
        EXPECT_EQ(dialog.kcmbCheckMonth->currentIndex(), 2);
        ASSERT_EQ(dialog.kcmbCheckMonth2->count(), 4);
        EXPECT_EQ(dialog.kcmbCheckMonth2->currentText(), QStringLiteral(" 4月"));
        EXPECT_TRUE(dialog.gboxBank->isHidden());
        EXPECT_TRUE(dialog.gBoxPrintMyNum->isHidden());
    }
    setMonth(4, true);
    // Changes only the way the months are written; the fourth entry comes from the finalised
    // month.
    KaisyaDef.GengoKubun = 1;
    {
        TmdlPrintTown dialog;
        dialog.FormCreate();
        ASSERT_EQ(dialog.kcmbCheckMonth->count(), 4);
        EXPECT_EQ(dialog.kcmbCheckMonth->itemText(3), QStringLiteral("2024年  4月"));
    }
    // Before the first month is processed both lists have to stay empty.
    setMonth(0, false);
    TmdlPrintTown dialog;
    dialog.FormCreate();
    EXPECT_EQ(dialog.kcmbCheckMonth->count(), 0);
    EXPECT_EQ(dialog.kcmbCheckMonth2->count(), 0);
}

TEST_F(PrintTown, MunicipalitiesAndWhatOkHandsOut)
{
    setMonth(4, false);
    {
        TmdlPrintTown dialog;
        dialog.FormCreate();
        // Called by hand because this dialog is not run. The one below is shown by exec(), so its
        // list is checked from the timer.
        dialog.FormShow();
        EXPECT_EQ(dialog.ListedKeys(), (QList<int>{3, 7}));
    }
    PrnSelectKbn = 1;
    TmdlPrintTown dialog;
    dialog.FormCreate();
    QTimer::singleShot(0, &dialog, [&] {
        EXPECT_EQ(dialog.ListedKeys(), (QList<int>{0, 3, 7})) << "the row of key 0 too";
        EXPECT_EQ(dialog.klstTown->selectedItems().size(), 3);
        // Row 1 is key 3, which leaves 0 and 7.
        dialog.klstTown->item(1)->setSelected(false);
        dialog.kcmbCheckMonth2->setCurrentIndex(1);
        dialog.kcboxPaper->setCurrentIndex(1);
        dialog.btnOk->click();
    });
    EXPECT_EQ(dialog.exec(), mrOk);
    EXPECT_EQ(PrnSelectKeys, QStringLiteral("0,7"));
    EXPECT_EQ(PrnOption1, 2);
    EXPECT_EQ(PrnOption2, 1);
    EXPECT_EQ(PrnOption3, 1);
    EXPECT_EQ(MakeDay, today());
}

TEST_F(PrintTown, OutputStyleAndSubmissionKind)
{
    setMonth(1, false);
    TmdlPrintTown dialog;
    dialog.FormCreate();
    dialog.krgrpTeisyutuKbn->SetItemIndex(1);
    dialog.krgrpTeisyutuKbnClick();
    EXPECT_TRUE(dialog.gboxJinin->isHidden());
    // Output style 1 allows only submission kind 0. The handler sets the kind back, locks it and
    // must also show the headcount box again, which kind 1 had hidden.
    dialog.krgrpOutput->SetItemIndex(1);
    dialog.krgrpOutputClick();
    EXPECT_FALSE(dialog.krgrpTeisyutuKbn->isEnabled());
    EXPECT_EQ(dialog.krgrpTeisyutuKbn->ItemIndex(), 0);
    EXPECT_FALSE(dialog.gboxJinin->isHidden());
    dialog.krgrpOutput->SetItemIndex(0);
    dialog.krgrpOutputClick();
    EXPECT_TRUE(dialog.krgrpTeisyutuKbn->isEnabled());
}

TEST_F(PrintTown, PrintingNumbersAsksThePasswordOncePerDialog)
{
    setMonth(1, false);
    // The question for the password depends on this switch and on the password stored in the
    // company record.
    KaisyaDef.MNUse = true;
    setRecordText(KaisyaDef.MNPW, sizeof KaisyaDef.MNPW, QStringLiteral("Pw1"));
    MsgScript script;
    // Has to be called before the click, because the click opens a modal dialog and returns only
    // when that is closed. The values are captured by copy, since the lambda runs after answer()
    // has returned.
    const auto answer = [](const QString& text, bool ok) {
        QTimer::singleShot(0, [text, ok] {
            auto* d = qobject_cast<QDialog*>(QApplication::activeModalWidget());
            ASSERT_NE(d, nullptr);
            d->findChild<QLineEdit*>(QStringLiteral("kedtMNPWCheck"))->setText(text);
            d->findChild<QPushButton*>(QStringLiteral("btnOk"))->click();
            // A wrong password leaves its dialog open, so without Cancel the click would not
            // return.
            if (!ok)
                d->findChild<QPushButton*>(QStringLiteral("btnEsc"))->click();
        });
    };
    TmdlPrintTown dialog;
    dialog.FormCreate();
    EXPECT_FALSE(PrnMNPassed);
    // Differs from the stored password in one capital letter only, so the comparison must respect
    // case.
    answer(QStringLiteral("pw1"), false);
    dialog.kcboxPrint1->click();
    EXPECT_FALSE(dialog.kcboxPrint1->isChecked()) << "refused: unticked again";
    EXPECT_FALSE(PrnMNPassed);
    answer(QStringLiteral("Pw1"), true);
    dialog.kcboxPrint1->click();
    EXPECT_TRUE(dialog.kcboxPrint1->isChecked());
    EXPECT_TRUE(PrnMNPassed);
    {
        // A password dialog now would be a fault: close it and say so.
        QObject guard;
        bool asked = false;
        QTimer::singleShot(0, &guard, [&] {
            if (auto* d = qobject_cast<QDialog*>(QApplication::activeModalWidget())) {
                asked = true;
                d->reject();
            }
        });
        // The first click takes the tick away, and the second sets it again, which is the moment a
        // password could be asked for.
        dialog.kcboxPrint1->click();
        dialog.kcboxPrint1->click();
        // With no dialog opened, the timer has had no event loop to run in until now.
        QApplication::processEvents();
        EXPECT_FALSE(asked);
        EXPECT_TRUE(dialog.kcboxPrint1->isChecked());
    }

    TmdlPrintTown next;
    // Creating a dialog clears the global flag, although the earlier dialog had passed the check
    // and still exists.
    next.FormCreate();
    EXPECT_FALSE(PrnMNPassed) << "a new dialog asks again";
}

}  // namespace
