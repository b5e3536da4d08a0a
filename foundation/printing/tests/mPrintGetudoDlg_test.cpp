// The monthly-ledger print dialog: what it adds to the employee selection.
#include "foundation/core/tests/EmployeeFixture.h"
#include "foundation/core/uGengo.h"
#include "foundation/core/uGlobal.h"
#include "foundation/printing/mPrintGetudoDlg.h"

#include <QApplication>
#include <QTest>

using namespace wd;
using namespace wd::test;

namespace {

// No employees are added, because these tests look only at the options and the layout of the
// dialog.
class GetudoDlg : public EmployeeFixture {
protected:
    void SetUp() override
    {
        EmployeeFixture::SetUp();
        KaisyaDef.GengoKubun = 1;
        createGengoTable(db::Database(QStringLiteral("KeltonHolder")));
    }
    // Constructed before SetUp() touches KaisyaDef, being a member.
    KeptCompanyRecord kept;
};

TEST_F(GetudoDlg, ItemGroupsFollowTheOrderAndTheMemoComesFromTheCompany)
{
    TmdlGetudoDlg dialog;
    dialog.FormCreate();
    EXPECT_TRUE(dialog.gboxKoumoku->isHidden());
    EXPECT_TRUE(dialog.chkbSikyu->isChecked() && dialog.chkbKoujo->isChecked() && dialog.chkbGoukei->isChecked());
    EXPECT_TRUE(dialog.krbtnMemo->isChecked());
    EXPECT_EQ(dialog.pnlKikan2->Stno(), 1);
    EXPECT_EQ(dialog.pnlKikan2->Edno(), 4);
    dialog.kcboxSort->setCurrentIndex(2);
    // Order 2 switches the item groups off, and order 1 has to bring them back; a handler that
    // only switched off would fail at the second step.
    dialog.kcboxSortChange();
    EXPECT_FALSE(dialog.chkbSikyu->isEnabled());
    EXPECT_FALSE(dialog.chkbGoukei->isEnabled());
    dialog.kcboxSort->setCurrentIndex(1);
    dialog.kcboxSortChange();
    EXPECT_TRUE(dialog.chkbKoujo->isEnabled());

    // MeisaiMemo is an array of fixed size, so sizeof gives its whole capacity. The text is set
    // after FormCreate(), which shows that the button reads the company record at the click.
    setRecordText(KaisyaDef.MeisaiMemo, sizeof KaisyaDef.MeisaiMemo, QStringLiteral("今月もご苦労様でした"));
    dialog.bbtnMemsaiMemo->click();
    EXPECT_EQ(dialog.kedtMeisaiMemo->text(), QStringLiteral("今月もご苦労様でした"));
}

}  // namespace

// A report that makes the dialog lower than designed keeps the buttons
// along the foot, the print settings whole above them and the lists down
// to the settings; nothing lies over the buttons.
TEST_F(GetudoDlg, ALowerDialogKeepsItsPanelsDocked)
{
    TmdlGetudoDlg dialog;
    dialog.FormCreate();
    dialog.resize(dialog.width(), 485);
    // The lists start below this panel, hence the 100 expected as their top edge further down.
    dialog.pnlLTop->resize(dialog.pnlLTop->width(), 100);
    dialog.show();
    // The panels are measured only once the window is on the screen and its layout has been
    // applied.
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&dialog));
    // Top edge of the button row. The settings take the 137 pixels above it, and the lists get
    // what is left from 0 down to foot - 137.
    const int foot = 485 - TmdlDefaultForm::kFunctionHeight;
    EXPECT_EQ(dialog.pnlFunction->geometry(), QRect(0, foot, dialog.width(), TmdlDefaultForm::kFunctionHeight));
    EXPECT_EQ(dialog.pnlClient->geometry(), QRect(0, foot - 137, dialog.width(), 137));
    EXPECT_EQ(dialog.pnlLeft->geometry(), QRect(0, 0, dialog.width(), foot - 137));
    for (QWidget* panel : {dialog.pnlLLeft1, dialog.pnlLLeft2, dialog.pnlLRight}) {
        EXPECT_EQ(panel->y(), 100) << panel->objectName().toStdString();
        // QRect::bottom() is y + height - 1, so a panel that reaches the foot of its parent ends
        // at the parent's height less one.
        EXPECT_EQ(panel->geometry().bottom(), dialog.pnlLeft->height() - 1) << panel->objectName().toStdString();
    }
    // Four pixels stay free below the list.
    EXPECT_EQ(dialog.klstSyain->geometry().bottom(), dialog.pnlLRight->height() - 5);
    // widgetAt() returns the topmost widget at a point, so this fails if a panel lies over the OK
    // button even when all the geometries are right.
    EXPECT_EQ(QApplication::widgetAt(dialog.btnOk->mapToGlobal(QPoint(5, 5))), dialog.btnOk);
    // The row's buttons follow the settings in the Tab order, left to right.
    dialog.btnText->show();
    dialog.btnCopy->show();
    // Key presses move the focus only in the active window.
    dialog.activateWindow();
    dialog.kcmbPrint->setFocus();
    QWidget* last = dialog.kcmbPrint;
    // The limit of 40 ends the loop if the Tab order does not lead to the preview button. last
    // ends up as the widget that had the focus just before it.
    for (int i = 0; i < 40 && QApplication::focusWidget() != dialog.btnPreview; ++i) {
        last = QApplication::focusWidget();
        QTest::keyClick(last, Qt::Key_Tab);
    }
    ASSERT_EQ(QApplication::focusWidget(), dialog.btnPreview);
    // The widget before the preview button must lie outside the row, so preview is the first
    // button that Tab reaches there.
    EXPECT_FALSE(dialog.pnlFunction->isAncestorOf(last));
    for (QPushButton* next : {dialog.btnText, dialog.btnCopy, dialog.btnOk, dialog.btnEsc}) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        EXPECT_EQ(QApplication::focusWidget(), next) << next->text().toStdString();
    }
}
