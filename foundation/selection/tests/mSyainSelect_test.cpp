// The employee filter: the conditions its pages give, and the lines and
// bound values they add to a screen's employee query.
#include "foundation/core/tests/EmployeeFixture.h"
#include "foundation/selection/mSyainSelect.h"

using namespace wd;
using namespace wd::test;

namespace {

// Checks the employee filter in three stages: page choices become condition records, records
// become lines on a query, and the dialog produces the choices. procSyainSelectReset has to
// prepare the nine records before procSyainSelectBuild fills them from a TSyainSelectChoice;
// funcSyainSelectSQL then adds a line for each active record and binds its value. A page takes
// part only when it is ticked and holds something usable, and Active carries that outcome from
// stage to stage. The ss constants number the pages and index the ticks, the records and the
// dialog's check boxes alike.
TSyainSelectChoice ticked(std::initializer_list<int> pages)
{
    TSyainSelectChoice c;
    for (int p : pages)
        c.Ticked[p] = true;
    return c;
}

TEST(SyainSelectBuild, ConditionsOfThePages)
{
    // The record at index is the one compared; condition and value are checked for inactive
    // records too.
    struct Case {
        const char* what;
        TSyainSelectChoice choice;
        int index;
        bool active;
        QString condition;
        QString value;
    };
    // Choice 1 of the employment state covers the stored states 1, 2 and 5, while the choice for
    // the sex is the stored value itself.
    auto retiredWomen = ticked({ssSyugyo, ssSex});
    retiredWomen.Syugyo = 1;
    retiredWomen.Sex = 1;
    auto departments = ticked({ssBumon});
    departments.Bumon = {3, 31, 32};
    // Ticked but with nothing marked. The record stays inactive, because an empty list would
    // otherwise ask for employees of no department.
    auto noDepartment = ticked({ssBumon});
    auto births = ticked({ssBirth});
    births.Birth1 = encodeDate(1980, 1, 1);
    births.Birth2 = encodeDate(1989, 12, 31);
    // The start stays 0, which is written as 1899/12/30, day zero of TDateTime. One date is enough
    // to make the record active.
    auto onlyEnd = ticked({ssNyusya});
    onlyEnd.Nyusya2 = encodeDate(2010, 3, 31);
    // The end lies before the start, so the record is inactive, though its value still shows both
    // dates.
    auto backwards = ticked({ssBirth});
    backwards.Birth1 = encodeDate(1990, 1, 1);
    backwards.Birth2 = encodeDate(1980, 1, 1);
    auto noDates = ticked({ssBirth});
    auto blanks = ticked({ssKana});
    // Blanks of both widths count as nothing typed, but the value keeps them as they were.
    blanks.Kana = QStringLiteral(" 　 ");
    auto kana = ticked({ssKana});
    // The trailing blank stays in the record's value; nothing is trimmed at this stage.
    kana.Kana = QStringLiteral("ﾀﾅｶ ");
    // A choice is set but its page is not ticked, so Build leaves the record's condition and value
    // as empty as Reset made them.
    auto unticked = TSyainSelectChoice{};
    unticked.Sikyu = 2;
    auto noChoice = ticked({ssSyugyo});
    auto leave = ticked({ssSyugyo});
    leave.Syugyo = 2;
    auto pay = ticked({ssSikyu});
    pay.Sikyu = 3;

    const std::vector<Case> cases = {
        {"退職", retiredWomen, ssSyugyo, true, "SyugyoKbn IN (:SyugyoKbn)", "1,2,5"},
        {"女", retiredWomen, ssSex, true, "Sex = :Sex", "1"},
        {"休職", leave, ssSyugyo, true, "SyugyoKbn IN (:SyugyoKbn)", "3,4,6"},
        {"no state chosen", noChoice, ssSyugyo, false, "SyugyoKbn IN (:SyugyoKbn)", ""},
        {"departments", departments, ssBumon, true, "Bumon IN (:Bumon)", "3,31,32"},
        {"no department marked", noDepartment, ssBumon, false, "Bumon IN (:Bumon)", ""},
        {"birth dates", births, ssBirth, true, "BirthDay >= :BirthDay1 AND BirthDay <= :BirthDay2",
         "1980/01/01,1989/12/31"},
        {"only an end date", onlyEnd, ssNyusya, true, "NyusyaDay >= :NyusyaDay1 AND NyusyaDay <= :NyusyaDay2",
         "1899/12/30,2010/03/31"},
        {"dates backwards", backwards, ssBirth, false, "BirthDay >= :BirthDay1 AND BirthDay <= :BirthDay2",
         "1990/01/01,1980/01/01"},
        {"no date", noDates, ssBirth, false, "BirthDay >= :BirthDay1 AND BirthDay <= :BirthDay2",
         "1899/12/30,1899/12/30"},
        {"kana of blanks", blanks, ssKana, false, "SyainKN = :SyainKN", " 　 "},
        {"kana as typed", kana, ssKana, true, "SyainKN = :SyainKN", "ﾀﾅｶ "},
        {"pay form", pay, ssSikyu, true, "SikyuKbn = :SikyuKbn", "3"},
        {"unticked page", unticked, ssSikyu, false, "", ""},
    };
    for (const Case& c : cases) {
        // Fresh records for each case. Build leaves old text in the records of unticked pages, so
        // reused ones would carry over the case before.
        TSyainSelectRecs recs;
        procSyainSelectReset(recs);
        procSyainSelectBuild(c.choice, recs);
        const TSyainSelectRec& r = recs[c.index];
        EXPECT_EQ(r.Active, c.active) << c.what;
        EXPECT_EQ(r.Condition, c.condition) << c.what;
        EXPECT_EQ(r.Value, c.value) << c.what;
        EXPECT_EQ(r.Reserved, 0);
        // Pages that the case did not tick must not become active as a side effect.
        for (int i = 0; i < 9; ++i)
            if (!c.choice.Ticked[i])
                EXPECT_FALSE(recs[i].Active) << c.what << " page " << i;
    }
}

TEST(SyainSelectBuild, UntickingKeepsTheLastConditionButDeactivatesIt)
{
    TSyainSelectRecs recs;
    procSyainSelectReset(recs);
    // Field names come from Reset, before any page is built.
    EXPECT_EQ(recs[ssNyusya].FieldName, QStringLiteral("NyusyaDay"));
    EXPECT_EQ(recs[ssKana].FieldName, QStringLiteral("SyainKN"));
    auto c = ticked({ssPost});
    c.Post = {7};
    procSyainSelectBuild(c, recs);
    ASSERT_TRUE(recs[ssPost].Active);
    c.Ticked[ssPost] = false;
    procSyainSelectBuild(c, recs);
    // Only Active is taken back, and the value "7" stays. Code that reads the records must test
    // Active and not whether Value is empty.
    EXPECT_FALSE(recs[ssPost].Active);
    EXPECT_EQ(recs[ssPost].Value, QStringLiteral("7"));
}

class SyainSelectSQL : public EmployeeFixture {
protected:
    void SetUp() override
    {
        EmployeeFixture::SetUp();
        const TDateTime d1980 = encodeDate(1980, 5, 1), d1990 = encodeDate(1990, 5, 1);
        addEmployee({1, "1", "田中", "ﾀﾅｶ", 0, 10, 1, 0, d1980, encodeDate(2005, 4, 1)});
        addEmployee({2, "2", "佐藤", "ｻﾄｳ", 1, 11, 2, 1, d1990, encodeDate(2010, 4, 1)});
        addEmployee({3, "3", "鈴木", "ｽｽﾞｷ", 1, 12, 1, 2, d1980, encodeDate(2015, 4, 1)});
        addEmployee({4, "4", "オニール", "ｵ'ﾆｰﾙ", 0, 10, 2, 5, d1990, encodeDate(2020, 4, 1)});
        // Hired 30 days from now, so a range without an end date can show that it stops at today.
        // The percent sign in the kana sets this row apart from employee 6.
        addEmployee({5, "5", "百", "100%ﾃﾝ", 1, 10, 1, 3, d1990, today() + 30});
        addEmployee({6, "6", "百二", "100ﾃﾝ", 1, 10, 1, 0, d1990, encodeDate(2020, 4, 1)});
        // "A_B" and "AXB" both fit the pattern A_ when the underscore is a wildcard, so only a
        // literal search finds employee 7 alone.
        addEmployee({7, "7", "下線", "A_B", 0, 12, 1, 0, d1980, encodeDate(2001, 4, 1)});
        addEmployee({8, "8", "下線2", "AXB", 0, 12, 1, 0, d1980, encodeDate(2001, 4, 1)});
    }

    QList<int> run(const TSyainSelectChoice& choice, int* result = nullptr, QString* sql = nullptr)
    {
        TSyainSelectRecs recs;
        // Same order as for a real caller: Reset, Build, then the SQL on a query that already has
        // its SELECT.
        procSyainSelectReset(recs);
        procSyainSelectBuild(choice, recs);
        db::Query q(company, QStringLiteral("SELECT SearchKey FROM \"mSyain.DB\""));
        const int r = funcSyainSelectSQL(q, recs);
        if (result)
            *result = r;
        // The text is copied before ORDER BY is added, so the tests compare just what
        // funcSyainSelectSQL wrote.
        if (sql)
            *sql = q.sql();
        // Sorting makes the key lists comparable. The values bound above must still hold after the
        // text is set again.
        q.setSQL(q.sql() + QStringLiteral("\nORDER BY SearchKey"));
        return keysOf(q);
    }
};

TEST_F(SyainSelectSQL, LinesAndBoundValues)
{
    auto c = ticked({ssSikyu, ssSyugyo, ssSex});
    // Covers the stored states 1, 2 and 5. Employee 4 has state 5 but sex 0, which leaves 2 and 3.
    c.Syugyo = 1;
    c.Sex = 1;  // Sikyu ticked without a choice: no line
    int result = 0;
    QString sql;
    EXPECT_EQ(run(c, &result, &sql), (QList<int>{2, 3}));
    EXPECT_EQ(result, 1);
    // The first active record gets WHERE and later ones AND, whichever pages they are. The skipped
    // pay form must leave no empty line or stray AND.
    EXPECT_EQ(sql, QStringLiteral("SELECT SearchKey FROM \"mSyain.DB\"\n"
                                  "WHERE SyugyoKbn IN (:SyugyoKbn)\n"
                                  "AND Sex = :Sex"));

    auto dates = ticked({ssBirth, ssKana});
    dates.Birth1 = encodeDate(1980, 5, 1);
    // Start and end are the same day and still find births on that day, since both limits are
    // included.
    dates.Birth2 = encodeDate(1980, 5, 1);
    dates.Kana = QStringLiteral("ｽ");
    EXPECT_EQ(run(dates, &result, &sql), (QList<int>{3}));
    // A date range is put in brackets as one term. Kana is searched with LIKE here, although the
    // record's condition reads "SyainKN = :SyainKN".
    EXPECT_TRUE(sql.endsWith(QStringLiteral("WHERE (BirthDay >= :BirthDay1 AND BirthDay <= :BirthDay2)\n"
                                            "AND SyainKN LIKE :SyainKN ESCAPE '\\'")))
        << qPrintable(sql);
}

TEST_F(SyainSelectSQL, ChoicesGiveTheirEmployees)
{
    struct Case {
        const char* what;
        TSyainSelectChoice choice;
        QList<int> keys;
    };
    auto departments = ticked({ssBumon});
    departments.Bumon = {11, 12};
    auto towns = ticked({ssTown});
    towns.Town = {2};
    // Without a start there is no lower limit: the hires of 2001 are found as well as the one on
    // the end date itself.
    auto hiredBy2010 = ticked({ssNyusya});
    hiredBy2010.Nyusya2 = encodeDate(2010, 4, 1);
    auto hiredSince2015 = ticked({ssNyusya});  // ends today: the one hired next month is left out
    hiredSince2015.Nyusya1 = encodeDate(2015, 4, 1);
    // The date page drops out but the other page still counts, so the result is the employees of
    // sex 0 and not everybody.
    auto backwards = ticked({ssNyusya, ssSex});
    backwards.Nyusya1 = encodeDate(2020, 1, 1);
    backwards.Nyusya2 = encodeDate(2000, 1, 1);
    backwards.Sex = 0;
    auto onLeave = ticked({ssSyugyo});
    // Choice 2 covers the states 3, 4 and 6. Employee 3 has state 2 and is not on leave.
    onLeave.Syugyo = 2;
    auto quote = ticked({ssKana});
    quote.Kana = QStringLiteral("ｵ'");
    auto percent = ticked({ssKana});
    percent.Kana = QStringLiteral("100%");
    auto underscore = ticked({ssKana});
    underscore.Kana = QStringLiteral("A_");
    // Bound as a value, the whole text is compared with the kana and matches nobody. As part of
    // the SQL it would find all eight.
    auto injection = ticked({ssKana});
    injection.Kana = QStringLiteral("' OR 1=1 --");
    auto huge = ticked({ssKana});  // longer than the field: nobody's, and no pattern the engine refuses
    huge.Kana = QString(100000, u'ｱ');

    const std::vector<Case> cases = {
        {"departments", departments, {2, 3, 7, 8}},
        {"municipality", towns, {2, 4}},
        {"hired up to 2010/04/01", hiredBy2010, {1, 2, 7, 8}},
        {"hired since 2015", hiredSince2015, {3, 4, 6}},
        {"backwards range gives no date term", backwards, {1, 4, 7, 8}},
        {"on leave", onLeave, {5}},
        {"quote taken literally", quote, {4}},
        {"percent taken literally", percent, {5}},
        {"underscore taken literally", underscore, {7}},
        {"text that looks like SQL", injection, {}},
        {"kana of 100,000 characters", huge, {}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(run(c.choice), c.keys) << c.what;
}

TEST_F(SyainSelectSQL, NothingActiveLeavesTheQueryAlone)
{
    // Starts at a value that no test expects, so the 0 below must have been written by the call.
    int result = -5;
    QString sql;
    EXPECT_EQ(run(ticked({ssBumon, ssKana}), &result, &sql).size(), 8);
    EXPECT_EQ(result, 0);
    EXPECT_EQ(sql, QStringLiteral("SELECT SearchKey FROM \"mSyain.DB\""));
}

TEST_F(SyainSelectSQL, ConditionsFromACallerAreBoundToo)
{
    // A screen may keep its records between uses; whatever they hold, the
    // values stay parameters.
    TSyainSelectRecs recs;
    // Reset leaves Condition empty and the test does not fill it, yet a line is added: the SQL
    // does not depend on that text.
    procSyainSelectReset(recs);
    recs[ssBumon].Active = true;
    recs[ssBumon].Value = QStringLiteral("10,0) OR (1=1");
    db::Query q(company, QStringLiteral("SELECT SearchKey FROM \"mSyain.DB\""));
    EXPECT_EQ(funcSyainSelectSQL(q, recs), 1);
    // Exactly the employees of department 10. Had the rest of the value worked as SQL, all eight
    // would be here.
    EXPECT_EQ(keysOf(q), (QList<int>{1, 4, 5, 6}));
}

}  // namespace

// ---------------------------------------------------------------------------
// The dialog

#include "foundation/core/MsgScript.h"
#include "foundation/core/uGengo.h"
#include "foundation/core/uGfunc.h"
#include "foundation/core/uGlobal.h"

#include <QApplication>
#include <QTimer>

namespace {

class SyainSelectDialog : public EmployeeFixture {
protected:
    void SetUp() override
    {
        EmployeeFixture::SetUp();
        // Era mode, which also needs the era table below; the last test switches to 1 for Western
        // dates.
        KaisyaDef.GengoKubun = 0;
        createGengoTable(db::Database(QStringLiteral("KeltonHolder")));
        addDepartments();
        addRow(QStringLiteral("mPost"), {{"SearchKey", 0}, {"PostCD", "0000"}, {"PostNM", "役職なし"}});
        // Keys and codes run in opposite order on purpose: 部長 has the higher key but the lower
        // code and must be listed first.
        addRow(QStringLiteral("mPost"), {{"SearchKey", 5}, {"PostCD", "0002"}, {"PostNM", "課長"}});
        addRow(QStringLiteral("mPost"), {{"SearchKey", 6}, {"PostCD", "0001"}, {"PostNM", "部長"}});
        addRow(QStringLiteral("mSichou"), {{"SearchKey", 0}, {"SichousonCode", "000000"}, {"SichousonMei", "なし"}});
        addRow(QStringLiteral("mSichou"), {{"SearchKey", 3}, {"SichousonCode", "131016"}, {"SichousonMei", "千代田区"}});
    }
    static QTreeWidgetItem* node(QTreeWidget* tree, const QString& text)
    {
        // Searches below the top level too and needs the full text, code included. It gives
        // nullptr when there is no such node, so callers must pass a text that exists.
        const auto found = tree->findItems(text, Qt::MatchExactly | Qt::MatchRecursive);
        return found.isEmpty() ? nullptr : found.first();
    }

    KeptCompanyRecord kept;
};

TEST_F(SyainSelectDialog, ListsFromTheCompanyTables)
{
    TmdlSyainSelect dialog;
    dialog.FormCreate();
    EXPECT_EQ(dialog.windowTitle(), QStringLiteral("社員抽出"));
    ASSERT_EQ(dialog.treeNTBumon->topLevelItemCount(), 2);
    QTreeWidgetItem* head = dialog.treeNTBumon->topLevelItem(0);
    EXPECT_EQ(head->text(0), QStringLiteral("01:本社"));
    ASSERT_EQ(head->childCount(), 2);
    EXPECT_EQ(head->child(1)->text(0), QStringLiteral("02:営業部"));
    ASSERT_EQ(head->child(1)->childCount(), 1);
    EXPECT_EQ(head->child(1)->child(0)->text(0), QStringLiteral("01:営業一課"));
    EXPECT_EQ(dialog.treeNTBumon->topLevelItem(1)->text(0), QStringLiteral("02:工場"));

    ASSERT_EQ(dialog.klstPost->count(), 2);  // the row of key 0 is left out
    EXPECT_EQ(dialog.klstPost->item(0)->text(), QStringLiteral("部長"));
    // The first post is selected from the start. This alone sets no condition, because its page is
    // not ticked.
    EXPECT_TRUE(dialog.klstPost->item(0)->isSelected());
    ASSERT_EQ(dialog.klstTown->count(), 1);

    // Nothing is ticked, so no page's controls are enabled.
    EXPECT_FALSE(dialog.treeNTBumon->isEnabled());
    EXPECT_FALSE(dialog.kedtSyainKN->isEnabled());
    // The check boxes stay usable while the controls of their pages are disabled, since ticking is
    // what enables them.
    EXPECT_TRUE(dialog.kdcboxTerm[ssKana]->isEnabled());
    EXPECT_EQ(dialog.pgctlTerm->currentIndex(), 0);
    // Era mode: two-digit years with the era beside them.
    EXPECT_FALSE(dialog.kdlcbBirth1->isHidden());
    // Five eras and no empty entry, so some era is always chosen beside the date.
    EXPECT_EQ(dialog.kdlcbBirth1->count(), 5);
}

TEST_F(SyainSelectDialog, MarkingADepartmentMarksItsSubtree)
{
    TmdlSyainSelect dialog;
    dialog.FormCreate();
    dialog.pgctlTerm->setCurrentIndex(ssBumon);
    // click() acts as the user would and sets off the handler that enables the tree; the test
    // checks that next.
    dialog.kdcboxTerm[ssBumon]->click();
    EXPECT_TRUE(dialog.treeNTBumon->isEnabled());
    // Marking key 11 brings its child 12 along. The keys come in tree order, whatever the order of
    // the clicks.
    node(dialog.treeNTBumon, QStringLiteral("02:営業部"))->setSelected(true);
    TSyainSelectChoice c = dialog.Choice();
    EXPECT_EQ(c.Bumon, (QList<int>{11, 12}));
    dialog.treeNTBumon->topLevelItem(0)->setSelected(true);
    EXPECT_EQ(dialog.Choice().Bumon, (QList<int>{1, 10, 11, 12}));
    // Unmarking does not spread.
    node(dialog.treeNTBumon, QStringLiteral("02:営業部"))->setSelected(false);
    EXPECT_EQ(dialog.Choice().Bumon, (QList<int>{1, 10, 12}));
    // The handler for OK runs directly here, without a modal loop, and turns the current choice
    // into Conditions.
    dialog.btnOkClick();
    EXPECT_TRUE(dialog.Conditions[ssBumon].Active);
    EXPECT_EQ(dialog.Conditions[ssBumon].Value, QStringLiteral("1,10,12"));
}

TEST_F(SyainSelectDialog, OkHandsOutTheConditionsCancelNone)
{
    TSyainSelectRecs recs;
    procSyainSelectReset(recs);
    // Queued before the call below, which blocks until the dialog closes; the clicks then run in
    // its event loop.
    QTimer::singleShot(0, [] {
        auto* d = qobject_cast<TmdlSyainSelect*>(QApplication::activeModalWidget());
        ASSERT_NE(d, nullptr);
        d->pgctlTerm->setCurrentIndex(ssSyugyo);
        d->kdcboxTerm[ssSyugyo]->click();
        // The index is the choice number: 1 stands for the stored states 1, 2 and 5.
        d->krgrpSyugyo->SetItemIndex(1);
        d->pgctlTerm->setCurrentIndex(ssKana);
        d->kdcboxTerm[ssKana]->click();
        d->kedtSyainKN->setText(QStringLiteral("ﾀ"));
        d->btnOk->click();
    });
    EXPECT_EQ(funcSyainSelect(recs), 1);
    EXPECT_TRUE(recs[ssSyugyo].Active);
    EXPECT_EQ(recs[ssSyugyo].Value, QStringLiteral("1,2,5"));
    EXPECT_TRUE(recs[ssKana].Active);
    EXPECT_FALSE(recs[ssPost].Active) << "a page left unticked";

    QTimer::singleShot(0, [] {
        auto* d = qobject_cast<TmdlSyainSelect*>(QApplication::activeModalWidget());
        ASSERT_NE(d, nullptr);
        d->kdcboxTerm[ssSex]->click();
        d->krgrpSex->SetItemIndex(0);
        d->btnEsc->click();
    });
    // Cancel returns 2 and also switches off the records that the first call had made active. A
    // caller that wants to keep its last filter has to copy it before opening the dialog.
    EXPECT_EQ(funcSyainSelect(recs), 2);
    for (const TSyainSelectRec& r : recs)
        EXPECT_FALSE(r.Active) << qPrintable(r.FieldName);
}

TEST_F(SyainSelectDialog, NewConditionStartsAfresh)
{
    TmdlSyainSelect dialog;
    dialog.FormCreate();
    // Ticks all nine pages, so that there is a tick to take back on each of them.
    for (int i = 0; i < 9; ++i) {
        dialog.pgctlTerm->setCurrentIndex(i);
        dialog.kdcboxTerm[i]->click();
    }
    dialog.krgrpSex->SetItemIndex(1);
    dialog.kedtSyainKN->setText(QStringLiteral("ｱ"));
    dialog.treeNTBumon->topLevelItem(1)->setSelected(true);
    dialog.kmedtBirth1->setText(QStringLiteral("01/02/03"));
    dialog.Button1Click();
    const TSyainSelectChoice c = dialog.Choice();
    for (int i = 0; i < 9; ++i)
        EXPECT_FALSE(c.Ticked[i]);
    // No choice is -1, because 0 is a stored value that can be searched for.
    EXPECT_EQ(c.Sex, -1);
    EXPECT_TRUE(c.Kana.isEmpty());
    EXPECT_TRUE(c.Bumon.isEmpty());
    EXPECT_TRUE(c.Post.isEmpty());
    EXPECT_EQ(c.Birth1, 0);
    EXPECT_FALSE(dialog.krgrpSex->isEnabled());
}

TEST_F(SyainSelectDialog, DatesInEraAndWesternMode)
{
    {
        // Era mode: the date counts in the era chosen beside it.
        TmdlSyainSelect dialog;
        dialog.FormCreate();
        // The era is chosen first, as the year means nothing without it: 平成 2 is 1988 + 2 = 1990.
        dialog.kdlcbBirth1->SetKeyValue(4);  // 平成
        dialog.kmedtBirth1->setText(QStringLiteral("2/3/4"));
        // Leaving the field pads each part to two digits, so "2/3/4" becomes "02/03/04".
        EXPECT_TRUE(dialog.DateExit(dialog.kmedtBirth1));
        EXPECT_EQ(dialog.kmedtBirth1->text(), QStringLiteral("02/03/04"));
        EXPECT_EQ(dialog.Choice().Birth1, encodeDate(1990, 3, 4));
    }
    // Has to be set before FormCreate, which hides the era lists and moves the date fields into
    // their place.
    KaisyaDef.GengoKubun = 1;
    TmdlSyainSelect dialog;
    dialog.FormCreate();
    EXPECT_TRUE(dialog.kdlcbNyusya2->isHidden());
    EXPECT_EQ(dialog.kmedtNyusya2->pos(), dialog.kdlcbNyusya2->pos());
    dialog.kmedtNyusya2->setText(QStringLiteral("2024/02/29"));
    EXPECT_EQ(dialog.Choice().Nyusya2, encodeDate(2024, 2, 29));

    // Must be in place before DateExit reports the bad date as a message.
    MsgScript script;
    dialog.kmedtNyusya2->setText(QStringLiteral("2023/02/29"));
    // 2023 is not a leap year, so the date is refused. The field is emptied as well, which is why
    // the choice reads 0 and leaving it a second time succeeds.
    EXPECT_FALSE(dialog.DateExit(dialog.kmedtNyusya2));
    ASSERT_EQ(script.count(), 1);
    EXPECT_EQ(script.shown().at(0).text, QStringLiteral("入力した日付は有効ではありません。"));
    EXPECT_EQ(script.shown().at(0).kind, MsgKind::Error);
    EXPECT_EQ(dialog.Choice().Nyusya2, 0);
    EXPECT_TRUE(dialog.DateExit(dialog.kmedtNyusya2)) << "a blank date passes";
}

}  // namespace
