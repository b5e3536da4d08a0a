// The list print dialog: the creation date in either calendar and the
// print selection of the withholding summary.
#include "foundation/core/tests/EmployeeFixture.h"
#include "foundation/core/uGengo.h"
#include "foundation/core/uGlobal.h"
#include "foundation/printing/mPrint.h"

#include <QTimer>

using namespace wd;
using namespace wd::test;

namespace {

class Print : public EmployeeFixture {
protected:
    void SetUp() override
    {
        // The base set-up runs before the era table is created, and the dialogs are built later
        // still, in the test bodies.
        EmployeeFixture::SetUp();
        createGengoTable(db::Database(QStringLiteral("KeltonHolder")));
    }
    KeptCompanyRecord kept;
};

TEST_F(Print, CreationDateInEitherCalendar)
{
    struct Case {
        int gengoKubun;
        QString typed;
        int era;
        TDateTime made;
    };
    // In the first pair the year is western, in the second it counts within the chosen era: year 6
    // of era 5 is 2018 + 6 = 2024, year 31 of era 4 is 1988 + 31 = 2019. 30 February is no date,
    // yet OK still closes the dialog and leaves 0.
    const Case cases[] = {
        {1, QStringLiteral("2024/04/01"), 0, encodeDate(2024, 4, 1)},
        {1, QStringLiteral("2024/02/30"), 0, 0},
        {0, QStringLiteral("06/04/01"), 5, encodeDate(2024, 4, 1)},
        {0, QStringLiteral("31/04/30"), 4, encodeDate(2019, 4, 30)},
    };
    for (const Case& c : cases) {
        KaisyaDef.GengoKubun = c.gengoKubun;
        TmdlPrint dialog;
        dialog.FormCreate();
        EXPECT_EQ(dialog.kdlcbMakeDay->isHidden(), c.gengoKubun != 0);
        EXPECT_TRUE(dialog.ChkbDate->isChecked());
        if (c.gengoKubun == 0)
            EXPECT_EQ(dialog.kdlcbMakeDay->KeyValue().toInt(), 5) << "today is in the latest era";
        dialog.kmedtMakeDay->setText(c.typed);
        if (c.era)
            dialog.kdlcbMakeDay->SetKeyValue(c.era);
        // No case expects -1, so a MakeDay that OK did not write would show, even where 0 is
        // expected.
        MakeDay = -1;
        // exec() blocks in its own event loop, so the click is queued first and runs once the loop
        // starts.
        QTimer::singleShot(0, &dialog, [&] { dialog.btnOk->click(); });
        EXPECT_EQ(dialog.exec(), mrOk);
        EXPECT_EQ(MakeDay, c.made) << qPrintable(c.typed);
    }
}

TEST_F(Print, SelectionAndTick)
{
    KaisyaDef.GengoKubun = 1;
    TmdlPrint dialog;
    dialog.FormCreate();
    EXPECT_TRUE(dialog.gboxPrintSelect->isHidden());
    EXPECT_TRUE(dialog.krbtnPrint1->isChecked());
    EXPECT_FALSE(dialog.chkMiteisyutu->isEnabled());
    dialog.krbtnPrint2->click();
    EXPECT_TRUE(dialog.chkMiteisyutu->isEnabled());
    dialog.krbtnPrint1->click();
    EXPECT_FALSE(dialog.chkMiteisyutu->isEnabled());
    dialog.ChkbDate->click();
    EXPECT_FALSE(dialog.kmedtMakeDay->isEnabled());
    dialog.ChkbDate->click();
    EXPECT_TRUE(dialog.kmedtMakeDay->isEnabled());
    EXPECT_EQ(dialog.kmedtMakeDay->text(), formatDate(today()));

    // An arbitrary value that Cancel must leave in the global.
    MakeDay = 123;
    QTimer::singleShot(0, &dialog, [&] { dialog.btnEsc->click(); });
    EXPECT_EQ(dialog.exec(), mrCancel);
    EXPECT_EQ(MakeDay, 123);
}

}  // namespace
