// The employee-selection print dialog: which employees a choice lists, the
// work table it keeps while open, and the keys it hands to the report.
#include "foundation/core/MsgScript.h"
#include "foundation/core/tests/EmployeeFixture.h"
#include "foundation/core/uGengo.h"
#include "foundation/core/uGlobal.h"
#include "foundation/printing/mPrintForm1.h"

#include <QApplication>
#include <QTimer>

using namespace wd;
using namespace wd::test;

namespace {

// The employees differ by one trait each (leave, leaving date, web payslip, missing department or
// town, year-end state), so an expected key list shows which condition let somebody in or kept him
// out. A changed row here can shift the expectations of several tests.
class PrintForm1 : public EmployeeFixture {
protected:
    void SetUp() override
    {
        EmployeeFixture::SetUp();
        // 1 stands for Western dates, which is why the era list of the dialog is expected to be
        // hidden.
        KaisyaDef.GengoKubun = 1;
        createGengoTable(db::Database(QStringLiteral("KeltonHolder")));
        addDepartments();
        // What the refund reports' choice reads besides the employees.
        for (const char* t : {"tKakutei", "tNenchoData"})
            company.createTable(schema::tableDef(QString::fromLatin1(t)));
        // The codes run against the keys: town 2 has the lower code, so sorting by municipality
        // puts its employees before those of town 1.
        addRow(QStringLiteral("mSichou"), {{"SearchKey", 1}, {"SichousonCode", "200000"}});
        addRow(QStringLiteral("mSichou"), {{"SearchKey", 2}, {"SichousonCode", "100000"}});
        // The previous last closing date.
        addRow(QStringLiteral("tTaihiKbn"), {{"SearchKey", 1}, {"Set3", "2024/03/31"}});
        // Sikyukbn 0 marks a salary group, 1 a bonus group. An employee's KyuyoMeisai and
        // SyoyoMeisai hold these SearchKeys, and 0 means no group.
        addRow(QStringLiteral("tMeisaiDesign"), {{"SearchKey", 1}, {"Sikyukbn", 0}, {"GroupNM", "月給者"}});
        addRow(QStringLiteral("tMeisaiDesign"), {{"SearchKey", 2}, {"Sikyukbn", 0}, {"GroupNM", "時給者"}});
        addRow(QStringLiteral("tMeisaiDesign"), {{"SearchKey", 3}, {"Sikyukbn", 1}, {"GroupNM", "賞与"}});

        // One date lies before the closing of 2024/03/31 and one after it, the line between long
        // gone and recently retired.
        const TDateTime early = encodeDate(2023, 12, 31), late = encodeDate(2024, 5, 31);
        const auto groups = [](int kyuyo, int syoyo) {
            return QVariantMap{{"KyuyoMeisai", kyuyo}, {"SyoyoMeisai", syoyo}};
        };
        //            key code   name              kana sex bumon town state birth hired retired
        addEmployee({1, "0003", "在職 一", "", 0, 10, 1, 0, 0, 0, 0, groups(1, 3)});
        addEmployee({2, "0001", "在職 二", "", 0, 12, 2, 0, 0, 0, 0, groups(2, 3)});
        addEmployee({3, "0002", "休職 三", "", 0, 2, 1, 3, 0, 0, 0, groups(1, 0)});
        // States 1, 2 and 5 all count as retired, while 3 above is leave without pay.
        addEmployee({4, "0004", "退職 四", "", 0, 2, 1, 1, 0, 0, early, groups(1, 0)});
        addEmployee({5, "0005", "退職 五", "", 0, 2, 1, 2, 0, 0, late, groups(2, 0)});
        addEmployee({6, "0006", "退職 六", "", 0, 2, 1, 5, 0, 0, early, groups(2, 0)});
        addEmployee({7, "0007", "ウェブ 七", "", 0, 10, 1, 0, 0, 0, 0, groups(1, 0)});
        // Neither department 99 here nor town 99 of the next employee has a row, and no expected
        // list contains 8 or 9.
        addEmployee({8, "0008", "部門なし 八", "", 0, 99, 1, 0});
        addEmployee({9, "0009", "市町村なし 九", "", 0, 10, 99, 0});
        addEmployee({10, "0010", "年調 十", "", 0, 11, 2, 0, 0, 0, 0, {{"NenchoSyori", 5}}});
        // 4 was paid a salary in the open year; 6 a bonus.
        addRow(QStringLiteral("tMeisai"), {{"SearchKey", 1}, {"SyainKey", 4}, {"ShikyuKubun", 0}, {"ShikyuKai", 4}});
        addRow(QStringLiteral("tMeisai"), {{"SearchKey", 2}, {"SyainKey", 6}, {"ShikyuKubun", 1}, {"ShikyuKai", 1}});
        for (int k = 1; k <= 10; ++k)
            if (k != 2)  // 2 has no web-payslip row yet
                addRow(QStringLiteral("tWMSyain"), {{"SyainKey", k}, {"WebMeisaiUse", k == 7}});
        // The callers of the dialog set these globals before they open it, so a value left by an
        // earlier test would change the list.
        PrnSikyuKbn = 0;
        PrnRestrictKeys.clear();
        PrnNenchoOnly = false;
        PrnAllRetired = 0;
    }
    void TearDown() override
    {
        PrnRestrictKeys.clear();
        EmployeeFixture::TearDown();
    }

    // Keeps the order in which the rows arrive, so comparing the keys tests the sorting too.
    QList<int> rows(const TPrintForm1Filter& f)
    {
        QList<int> keys;
        for (const TPrintForm1Row& r : funcPrintForm1Rows(f))
            keys << r.Key;
        return keys;
    }

    // As a member it is constructed before SetUp() changes KaisyaDef and destroyed after
    // TearDown().
    KeptCompanyRecord kept;
};

TEST_F(PrintForm1, WhoIsListed)
{
    funcWMSyainUpdate(QStringLiteral("印刷設定"));  // as the dialog does first
    const TDateTime closing = encodeDate(2024, 3, 31);
    struct Case {
        const char* what;
        // Changes just the fields the case is about; the others keep their defaults and the
        // closing date.
        std::function<void(TPrintForm1Filter&)> set;
        QList<int> keys;
    };
    const std::vector<Case> cases = {
        {"without retired: no leave without pay, no web users, in code order",
         [](auto& f) { f.Range = 1; }, {2, 1, 10}},
        {"with leave and web users", [](auto& f) {
             // 3 is on leave and 7 uses web payslips, so each needs its own switch. They fall into
             // place by code: 0002 comes between the 0001 of 2 and the 0003 of 1.
             f.Range = 1;
             f.NoKyuyo = f.WebMeisai = true;
         }, {2, 3, 1, 7, 10}},
        {"all: retired after the closing, or paid this year", [](auto& f) { f.Range = 0; }, {2, 1, 4, 5, 10}},
        {"retired only, salary report: 4 was paid a salary", [](auto& f) { f.Range = 2; }, {4, 5}},
        {"retired only, bonus report: 6 was paid a bonus", [](auto& f) {
             // 4 and 6 both left on 2023/12/31, before the closing, so only a pay row of the
             // report's own kind brings them in. With SikyuKbn 1 the bonus row of 6 counts and the
             // salary row of 4 does not. 5 left after the closing and needs no row.
             f.Range = 2;
             f.SikyuKbn = 1;
         }, {5, 6}},
        {"retired only, every retired employee", [](auto& f) {
             f.Range = 2;
             // Lifts both conditions, the leaving date and the pay row.
             f.AllRetired = true;
         }, {4, 5, 6}},
        {"a department with its subtree (selected by the tree)", [](auto& f) {
             f.Range = 1;
             // The filter takes the department keys as they are. 2 belongs to 12 and 10 to 11,
             // while 1 in department 10 drops out.
             f.Bumon = {11, 12};
         }, {2, 10}},
        {"one salary group or one bonus group", [](auto& f) {
             f.Range = 1;
             f.NoKyuyo = true;
             // One matching group is enough: 1 has salary group 1 but bonus group 3 and stays, 2
             // matches both. 3 has salary group 1 and no bonus group, so he is out although leave
             // is allowed.
             f.KyuyoGroups = {2};
             f.SyoyoGroups = {3};
         }, {2, 1}},
        {"restricted to two keys", [](auto& f) {
             f.Range = 0;
             // The result follows the employee codes, 0003 before 0004, not the order in which the
             // keys were written.
             f.RestrictKeys = QStringLiteral("4,1");
         }, {1, 4}},
        {"restriction that is no list", [](auto& f) {
             // Text that is no list of keys must yield nobody, rather than act as a condition that
             // everybody meets.
             f.RestrictKeys = QStringLiteral("1) OR (1=1");
         }, {}},
        {"year-end done alone", [](auto& f) { f.NenchoOnly = true; }, {10}},
        {"year-end done alone: the leaver with his adjustment who left by the reference date", [](auto& f) {
             f.NenchoOnly = true;
             // 5 left on 2024/05/31, before this date. 4 and 6, who left in 2023, stay out.
             f.NenchoKijunbi = encodeDate(2024, 12, 20);
         }, {5, 10}},
        {"year-end done alone: a reference date before his leaving", [](auto& f) {
             f.NenchoOnly = true;
             // One day before 5 left, so he is not yet a leaver on that date.
             f.NenchoKijunbi = encodeDate(2024, 5, 30);
         }, {10}},
        {"by department", [](auto& f) {
             f.Range = 1;
             // 1 is in department 10, employee 10 in 11 and 2 in 12.
             f.Sort = 1;
         }, {1, 10, 2}},
        {"by report group", [](auto& f) {
             f.Range = 1;
             // 10 has no salary group and comes first, then group 1 and group 2.
             f.Sort = 2;
         }, {10, 1, 2}},
        {"by municipality", [](auto& f) {
             f.Range = 1;
             f.Sort = 2;
             // Turns the group order of Sort 2 into one by town code: 2 and 10 live in the town
             // with 100000, 1 in the one with 200000. Within a town the employee code decides.
             f.SortByTown = true;
         }, {2, 10, 1}},
    };
    for (const Case& c : cases) {
        TPrintForm1Filter f;
        f.LastClosing = closing;
        c.set(f);
        EXPECT_EQ(rows(f), c.keys) << c.what;
    }
    // The name is trimmed and filled to 20 columns, a kanji counting as two: three kanji and a
    // space make 7, so 13 spaces follow.
    EXPECT_EQ(funcPrintForm1Item({1, QStringLiteral("0003"), QStringLiteral(" 在職 一 ")}),
              QStringLiteral("在職 一") + QString(13, u' ') + QStringLiteral("｜0003"));
}

TEST_F(PrintForm1, DialogListsSelectsAndHandsOutTheChosenKeys)
{
    TmdlPrintForm1 dialog;
    dialog.FormCreate();
    // The employee without a web-payslip row got one and is listed.
    EXPECT_EQ(dialog.ListedKeys(), (QList<int>{2, 1, 4, 5, 10}));
    EXPECT_EQ(dialog.klstSyain->selectedItems().size(), 5);
    EXPECT_EQ(dialog.klstPrGrp->count(), 2) << "salary groups only";
    EXPECT_EQ(dialog.klstPrGrp->item(0)->text(), QStringLiteral("給与   月給者"));
    // The work table appears while the dialog is being created and must be gone once it has
    // closed.
    EXPECT_TRUE(db::Database(QStringLiteral("KeltonTemp")).tableExists(QStringLiteral("rSikyu")));

    dialog.kcboxSyain->setCurrentIndex(1);
    dialog.kcboxSyainChange();
    EXPECT_EQ(dialog.ListedKeys(), (QList<int>{2, 1, 10}));
    // Rows 0 and 2 are employees 2 and 10, which leaves key 1 alone to be handed out.
    dialog.klstSyain->item(0)->setSelected(false);
    dialog.klstSyain->item(2)->setSelected(false);
    dialog.kcboxSort->setCurrentIndex(0);
    // A leftover value, so that a dialog which hands out nothing would be noticed.
    PrnSelectKeys = QStringLiteral("stale");
    QTimer::singleShot(0, &dialog, [&] { dialog.btnPreview->click(); });
    // Preview closes with mrYes, which lets the caller tell it from OK.
    EXPECT_EQ(dialog.exec(), mrYes);
    EXPECT_EQ(PrnSelectKeys, QStringLiteral("1"));
    EXPECT_EQ(PrnSortKind, 0);
    EXPECT_EQ(MakeDay, today());
    // Closing dropped the work table.
    EXPECT_FALSE(db::Database(QStringLiteral("KeltonTemp")).tableExists(QStringLiteral("rSikyu")));

    // The first dialog object still exists here, but its table is gone; a second one must be able
    // to build it again.
    TmdlPrintForm1 again;
    again.FormCreate();
    EXPECT_TRUE(db::Database(QStringLiteral("KeltonTemp")).tableExists(QStringLiteral("rSikyu")));
}

TEST_F(PrintForm1, MarkingADepartmentBringsItsSubtree)
{
    TmdlPrintForm1 dialog;
    dialog.FormCreate();
    dialog.kcboxSyain->setCurrentIndex(1);
    const auto found = dialog.treeNTBumon->findItems(QStringLiteral("02:営業部"), Qt::MatchExactly | Qt::MatchRecursive);
    ASSERT_EQ(found.size(), 1);
    found.first()->setSelected(true);
    // Selecting the item in code marks that item alone. The click handler extends the mark to its
    // children and then lists the employees of the marked departments.
    dialog.treeNTBumonClick();
    EXPECT_TRUE(found.first()->child(0)->isSelected());
    EXPECT_EQ(dialog.ListedKeys(), (QList<int>{2, 10}));
}

TEST_F(PrintForm1, RestrictedByTheCaller)
{
    // Both globals have to be set before FormCreate(), which already fills the list from them.
    PrnRestrictKeys = QStringLiteral("5,10");
    PrnAllRetired = 1;
    TmdlPrintForm1 dialog;
    dialog.FormCreate();
    EXPECT_EQ(dialog.ListedKeys(), (QList<int>{5, 10}));
    // TearDown() clears the restriction but not this one.
    PrnAllRetired = 0;
}

TEST_F(PrintForm1, AnEmptyListLeavesTheOutputButtonsOff)
{
    // No employee has this key. With nobody listed there is nothing to hand to a report.
    PrnRestrictKeys = QStringLiteral("999");
    TmdlPrintForm1 dialog;
    dialog.FormCreate();
    EXPECT_TRUE(dialog.ListedKeys().isEmpty());
    EXPECT_FALSE(dialog.btnOk->isEnabled());
    EXPECT_FALSE(dialog.btnPreview->isEnabled());
}

TEST_F(PrintForm1, OptionsOfTheDialog)
{
    TmdlPrintForm1 dialog;
    dialog.FormCreate();
    // isHidden() is asked because the dialog is not shown in this test, and isVisible() would be
    // false for every widget in it.
    EXPECT_TRUE(dialog.gboxPaper->isHidden());
    EXPECT_TRUE(dialog.kdlcbMakeDay->isHidden()) << "Western dates";
    dialog.ChkbDate->click();
    EXPECT_FALSE(dialog.kmedtMakeDay->isEnabled());
    dialog.krbtnMaisu2->click();
    EXPECT_TRUE(dialog.kcmbFormat->isEnabled());
    dialog.kcboxPaper->addItem(QStringLiteral("専用紙(連続)"));
    // Index 2 relies on two entries standing before the one just added.
    dialog.kcboxPaper->setCurrentIndex(2);
    // Continuous special paper rules out the second layout: the handler goes back to the first one
    // and switches off both the other button and the format list that belongs to it.
    dialog.kcboxPaperChange();
    EXPECT_TRUE(dialog.krbtnMaisu1->isChecked());
    EXPECT_FALSE(dialog.krbtnMaisu2->isEnabled());
    EXPECT_FALSE(dialog.kcmbFormat->isEnabled());
    dialog.kcboxPrnTekiyo->setCurrentIndex(1);
    dialog.kmedtMakeDay->setText(QStringLiteral("2024/04/01"));
    // Called directly, without exec(), since only the globals it fills matter here.
    dialog.btnOkClick();
    EXPECT_EQ(PrnOption1, 2);
    EXPECT_EQ(PrnOption2, 1);
    // The typed date is handed out although the field was switched off above.
    EXPECT_EQ(MakeDay, encodeDate(2024, 4, 1));
}

}  // namespace
