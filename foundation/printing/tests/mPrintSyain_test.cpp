// The employee print dialog: whom it lists and what its OK hands out.
#include "foundation/core/tests/EmployeeFixture.h"
#include "foundation/core/uGengo.h"
#include "foundation/core/uGlobal.h"
#include "foundation/printing/mPrintSyain.h"

#include <QTimer>

using namespace wd;
using namespace wd::test;

namespace {

// Codes and keys differ for the first two employees, so a list in code order starts with key 2.
class PrintSyain : public EmployeeFixture {
protected:
    void SetUp() override
    {
        EmployeeFixture::SetUp();
        KaisyaDef.GengoKubun = 1;
        createGengoTable(db::Database(QStringLiteral("KeltonHolder")));
        // The last closing date, against which the leaving dates below are measured: employee 2
        // left on that very day, employee 3 two months later.
        addRow(QStringLiteral("tTaihiKbn"), {{"SearchKey", 1}, {"Set3", "2024/03/31"}});
        addEmployee({1, "0002", "在職", "", 0, 1, 1, 0});
        addEmployee({2, "0001", "三月退職", "", 0, 1, 1, 1, 0, 0, encodeDate(2024, 3, 31)});
        addEmployee({3, "0003", "五月退職", "", 0, 1, 1, 2, 0, 0, encodeDate(2024, 5, 31)});
        addEmployee({4, "0004", "休職", "", 0, 1, 1, 3});
        // Read when the dialog is created. It is reset before and after each test, since one of
        // them switches it on.
        PrnZaisekiOnly = false;
    }
    void TearDown() override
    {
        PrnZaisekiOnly = false;
        EmployeeFixture::TearDown();
    }
    KeptCompanyRecord kept;
};

TEST_F(PrintSyain, ListsEveryoneOrThoseStillEmployed)
{
    {
        TmdlPrintSyain dialog;
        dialog.FormCreate();
        EXPECT_EQ(dialog.ListedKeys(), (QList<int>{2, 1, 3, 4}));
        EXPECT_EQ(dialog.klstSyain->selectedItems().size(), 4);
        // Four kanji take 8 of the 20 columns, so 12 spaces follow.
        EXPECT_EQ(dialog.klstSyain->item(0)->text(), QStringLiteral("三月退職") + QString(12, u' ') + QStringLiteral("｜0001"));
    }
    PrnZaisekiOnly = true;
    TmdlPrintSyain dialog;
    dialog.FormCreate();
    // Leave counts as employed, so 4 stays. 3 stays too, because he left after the closing date.
    EXPECT_EQ(dialog.ListedKeys(), (QList<int>{1, 3, 4})) << "retired on the closing date is gone";
}

TEST_F(PrintSyain, OkHandsOutKeysAndSelection)
{
    TmdlPrintSyain dialog;
    dialog.FormCreate();
    // Row 1 in code order is the employee with key 1, so the keys 2, 3 and 4 remain.
    dialog.klstSyain->item(1)->setSelected(false);
    dialog.gboxPrintSelect->SetItemIndex(1);
    QTimer::singleShot(0, &dialog, [&] { dialog.btnOk->click(); });
    EXPECT_EQ(dialog.exec(), mrOk);
    EXPECT_EQ(PrnSelectKeys, QStringLiteral("2,3,4"));
    EXPECT_EQ(PrnSelectKbn, 1);
    EXPECT_EQ(MakeDay, today());

    TmdlPrintSyain none;
    none.FormCreate();
    // Unlike an empty list, an empty selection does not hold the dialog open: it closes as usual,
    // and the keys handed out before must be replaced by an empty text.
    none.klstSyain->clearSelection();
    QTimer::singleShot(0, &none, [&] { none.btnPreview->click(); });
    EXPECT_EQ(none.exec(), mrYes);
    EXPECT_TRUE(PrnSelectKeys.isEmpty());
}

}  // namespace
