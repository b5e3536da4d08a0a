// The employee search: the condition it writes for the caller's query, the
// parameters that go with it, and what the condition finds.
#include "foundation/core/MsgScript.h"
#include "foundation/core/tests/EmployeeFixture.h"
#include "foundation/selection/mSyainSearch.h"

using namespace wd;
using namespace wd::test;

namespace {

// Runs the employee search from its filled-in condition to the employees it finds, first without
// and then with the dialog. procSyainSearchMake turns a TSyainSearchCond into SQL text plus
// parameter values in a TSyainSearchInfo; the caller appends the text to its own query and
// procSyainSearchBind supplies the values. The five employees set up here differ in just the
// fields that the cases ask about, so a changed row can shift several expected key lists. The
// dialog tests add the lookup tables and check that the controls lead to the same condition
// record. SearchWebMeisai and KaisyaDef are shared state outside the record, so tests set them
// before relying on them.
class SyainSearch : public EmployeeFixture {
protected:
    void SetUp() override
    {
        EmployeeFixture::SetUp();
        // Turns the columns that addEmployee has no place of its own for into a map. A column left
        // out here stays unset in the row, and some cases depend on that, such as PartFlg for
        // employees 3 to 5.
        const auto more = [](std::initializer_list<std::pair<const char*, QVariant>> v) {
            QVariantMap m;
            for (const auto& [k, x] : v)
                m[QString::fromLatin1(k)] = x;
            return m;
        };
        // Codes are right-aligned to ten characters, so comparing them as text gives numeric
        // order: "         2" sorts before "        10".
        addEmployee({1, "         1", "田中 太郎", "ﾀﾅｶ ﾀﾛｳ", 0, 10, 1, 0, encodeDate(1980, 5, 1), encodeDate(2005, 4, 1), 0,
                     more({{"Yubin", "123-4567"}, {"Addr1", "東京都港区"}, {"NenchoSyori", 0}, {"Housyu", 300000},
                           {"KenkoFlg", true}, {"KenkoLevel_A", 20}, {"PartFlg", false}})});
        // The last date is 2020/03/31 with employment state 1, and the retirement range finds it.
        // Employee 3 has a date in the same place with state 3, and only the leave range finds
        // that one.
        addEmployee({2, "         2", "O'Neil", "ｵ'ﾆｰﾙ", 1, 11, 2, 1, encodeDate(1990, 5, 1), encodeDate(2010, 4, 1),
                     encodeDate(2020, 3, 31),
                     more({{"Yubin", "124-0001"}, {"NenchoSyori", 2}, {"Housyu", 200000}, {"KenkoLevel_A", 15},
                           {"PartFlg", true}})});
        // This name and the next differ only in the percent sign. If "%" worked as a wildcard, a
        // search for "100%" would find employee 4 as well.
        addEmployee({3, "        10", "100%達成", "ﾋｬｸ", 1, 12, 1, 3, encodeDate(1970, 1, 1), encodeDate(2015, 4, 1),
                     encodeDate(2021, 6, 1), more({{"Yubin", "123-9999"}, {"NenchoSyori", 6}, {"Housyu", 500000}})});
        // A negative carried amount is an excess: choice 1 of KabusokuOverKin finds this -100,
        // choice 2 the 300 of employee 5.
        addEmployee({4, "        11", "100達成", "ﾋｬｸﾆ", 0, 10, 2, 0, encodeDate(1975, 1, 1), encodeDate(2020, 4, 1), 0,
                     more({{"NenchoSyori", 5}, {"KabusokuOverKinPrn", -100}})});
        addEmployee({5, "        20", "山_田", "ﾔﾏﾀﾞ", 0, 12, 1, 0, encodeDate(1985, 1, 1), encodeDate(2001, 4, 1), 0,
                     more({{"NenchoSyori", 1}, {"KabusokuOverKinPrn", 300}})});

        // Employee 2 gets two transfer rows, so a search by source 2 has two matches there but
        // must still give the key once.
        addRow(QStringLiteral("tSFuri"), {{"Syain", 1}, {"RowID", 1}, {"SikyuKbn", 0}, {"FuriMotoCD", 1}, {"FuriSakiCD", 100}});
        addRow(QStringLiteral("tSFuri"), {{"Syain", 2}, {"RowID", 1}, {"SikyuKbn", 0}, {"FuriMotoCD", 2}, {"FuriSakiCD", 100}});
        addRow(QStringLiteral("tSFuri"), {{"Syain", 2}, {"RowID", 2}, {"SikyuKbn", 0}, {"FuriMotoCD", 2}, {"FuriSakiCD", 200}});
        // Employees 4 and 5 get no row in this table, so even the search for no general dependants
        // leaves them out. It finds 2, where Ippan is unset, and 3, where it is 0.
        addRow(QStringLiteral("tFuyouSet"), {{"Syain", 1}, {"HaiguKbn", true}, {"Ippan", 2}, {"KafuKbn", false}});
        // KafuKbn says that the status applies and Kafu which kind: 1 answers choice 3 (special),
        // 0 answers choice 2 (general).
        addRow(QStringLiteral("tFuyouSet"), {{"Syain", 2}, {"HaiguKbn", false}, {"KafuKbn", true}, {"Kafu", 1}});
        addRow(QStringLiteral("tFuyouSet"), {{"Syain", 3}, {"KafuKbn", true}, {"Kafu", 0}, {"Ippan", 0}});
        addRow(QStringLiteral("tYukyu"), {{"Syain", 1}, {"YukyuZan", 12.0}, {"ZanTime", 4.0}});
        addRow(QStringLiteral("tYukyu"), {{"Syain", 4}, {"YukyuZan", 3.0}, {"ZanTime", 0.0}});
    }

    // What the caller does: its own query, " AND " and the condition, the
    // parameters bound from the record.
    QList<int> found(const TSyainSearchInfo& info)
    {
        // The query has a WHERE term of its own, so the condition can follow " AND " directly. An
        // empty text must add nothing, since a trailing " AND " would not parse.
        QString sql = QStringLiteral("SELECT S.SearchKey FROM \"mSyain.DB\" S WHERE S.SearchKey > 0");
        if (!info.Text.isEmpty())
            sql += QStringLiteral(" AND ") + info.Text;
        db::Query q(company, sql + QStringLiteral(" ORDER BY S.SearchKey"));
        // Values are bound once the query has its full text, because the parameter names come from
        // that text.
        procSyainSearchBind(q, info);
        return keysOf(q);
    }

    TSyainSearchInfo make(const TSyainSearchCond& c)
    {
        TSyainSearchInfo info;
        // The alias "S" goes in front of the column names in the condition and has to match the
        // caller's query. The caption appears only in error messages.
        procSyainSearchMake(c, QStringLiteral("S"), QStringLiteral("社員情報"), info);
        return info;
    }
};

TEST_F(SyainSearch, NothingFilledGivesNoCondition)
{
    TSyainSearchCond c;
    // One full-width and one normal blank, which count as no name.
    c.SyainNM = QStringLiteral("　 ");
    // What an input mask leaves when no digit is typed: the hyphen alone is no postal code.
    c.Yubin = QStringLiteral("   -    ");
    c.HosyuS = QStringLiteral("0");
    const TSyainSearchInfo info = make(c);
    EXPECT_TRUE(info.Text.isEmpty()) << qPrintable(info.Text);
    EXPECT_EQ(found(info).size(), 5);
}

TEST_F(SyainSearch, TextAndParameters)
{
    TSyainSearchCond c;
    c.SyainNM = QStringLiteral(" O'Neil ");
    // Choices are one above the stored value, so 2 becomes "Sex = 1" and 0 can mean that nothing
    // is chosen.
    c.Sex = 2;
    c.BirthDayE = encodeDate(1990, 5, 1);
    c.Bumon = {11, 12};
    // These are choice numbers, not stored values: 3 and 1 together become the stored values 6, 1,
    // 2, 3 and 4.
    c.NenchoWay = {3, 1};
    const TSyainSearchInfo info = make(c);
    // Typed text and dates appear as parameter names, while lists of whole numbers are written
    // straight into the text.
    EXPECT_EQ(info.Text, QStringLiteral("(S.SyainNM LIKE :SNM ESCAPE '\\') AND (S.Sex = 1)"
                                        " AND (S.BirthDay <= :BDE) AND (S.Bumon IN (11,12))"
                                        " AND (S.NenchoSyori IN (6,1,2,3,4))"));
    // The blanks around the name are cut off before the percent signs go on. The quote needs no
    // doubling because the value is bound.
    EXPECT_EQ(info.SNM, QStringLiteral("%O'Neil%"));
    EXPECT_EQ(info.BDE, encodeDate(1990, 5, 1));
    EXPECT_EQ(info.BDS, 0);  // named only when used
    // Employee 2 was born on the very day of the upper limit, so this also shows that the limit is
    // included.
    EXPECT_EQ(found(info), (QList<int>{2}));
}

TEST_F(SyainSearch, ConditionsFindTheirEmployees)
{
    struct Case {
        const char* what;
        // Fills a condition that starts empty, so a case names only the fields it is about.
        std::function<void(TSyainSearchCond&)> set;
        QList<int> keys;
    };
    // Expected keys are in ascending order, as found() sorts them. A case listing 1 to 5 means
    // that the input added no term, while an empty list means that a term was added and nobody
    // meets it.
    const std::vector<Case> cases = {
        {"name with a quote", [](auto& c) { c.SyainNM = QStringLiteral("O'N"); }, {2}},
        {"kana with a quote", [](auto& c) { c.SyainKN = QStringLiteral("ｵ'"); }, {2}},
        {"name with a percent sign", [](auto& c) { c.SyainNM = QStringLiteral("100%"); }, {3}},
        {"name with an underscore", [](auto& c) { c.SyainNM = QStringLiteral("_"); }, {5}},
        {"text that looks like SQL", [](auto& c) { c.SyainNM = QStringLiteral("' OR '1'='1"); }, {}},
        {"birth date only from", [](auto& c) { c.BirthDayS = encodeDate(1980, 5, 1); }, {1, 2, 5}},
        {"birth date from after to: no term",
         [](auto& c) {
             c.BirthDayS = encodeDate(1990, 1, 1);
             c.BirthDayE = encodeDate(1980, 1, 1);
         },
         {1, 2, 3, 4, 5}},
        {"hire date range",
         [](auto& c) {
             // Both ends count: employee 1 was hired on the first day and employee 3 on the last.
             c.NyusyaDayS = encodeDate(2005, 4, 1);
             c.NyusyaDayE = encodeDate(2015, 4, 1);
         },
         {1, 2, 3}},
        {"postal code ending in a hyphen", [](auto& c) { c.Yubin = QStringLiteral("123-    "); }, {1, 3}},
        {"address", [](auto& c) { c.Address1 = QStringLiteral("港区"); }, {1}},
        // A text longer than its field is in nobody's row: found by nobody,
        // never sent as a pattern the engine refuses.
        {"name of 100,000 characters", [](auto& c) { c.SyainNM = QString(100000, u'田'); }, {}},
        {"kana of 100,000 characters", [](auto& c) { c.SyainKN = QString(100000, u'a'); }, {}},
        {"postal code of 100,000 characters", [](auto& c) { c.Yubin = QString(100000, u'1'); }, {}},
        {"address of 100,000 characters", [](auto& c) { c.Address1 = QString(100000, u'港'); }, {}},
        {"second address line of 100,000 characters", [](auto& c) { c.Address2 = QString(100000, u'%'); }, {}},
        {"a name of its field's width", [](auto& c) { c.SyainNM = QStringLiteral("田中 太郎"); }, {1}},
        {"employee code range",
         [](auto& c) {
             // Typed without padding, yet 2 to 11 must find the codes 2, 10 and 11. As plain text
             // "2" would sort after "11" and the range would be empty.
             c.SyainCDS = QStringLiteral("2");
             c.SyainCDE = QStringLiteral("11");
         },
         {2, 3, 4}},
        {"employee code from after to: no term",
         [](auto& c) {
             c.SyainCDS = QStringLiteral("11");
             c.SyainCDE = QStringLiteral("2");
         },
         {1, 2, 3, 4, 5}},
        {"import code up to", [](auto& c) { c.InportCDE = QStringLiteral("IC0002"); }, {1, 2}},
        {"import code from after to: no term",
         [](auto& c) {
             c.InportCDS = QStringLiteral("IC0004");
             c.InportCDE = QStringLiteral("IC0002");
         },
         {1, 2, 3, 4, 5}},
        {"retired between", [](auto& c) { c.TaisyokuDayS = encodeDate(2020, 1, 1); }, {2}},
        {"leave started", [](auto& c) { c.KyusyokuDay1E = encodeDate(2022, 1, 1); }, {3}},
        {"年調しない and 賞与年調", [](auto& c) { c.NenchoWay = {3, 1}; }, {2, 3, 5}},
        {"remuneration with commas",
         [](auto& c) {
             // The commas are dropped before comparing, and both limits are included: 200000 and
             // 300000 are found, 500000 is not.
             c.HosyuS = QStringLiteral("200,000");
             c.HosyuE = QStringLiteral("300,000");
         },
         {1, 2}},
        {"remuneration from above to: no term",
         [](auto& c) {
             c.HosyuS = QStringLiteral("400000");
             c.HosyuE = QStringLiteral("100000");
         },
         {1, 2, 3, 4, 5}},
        {"health grade from", [](auto& c) { c.KenpoTokyuS = QStringLiteral("16"); }, {1}},
        {"part-timers only", [](auto& c) { c.PartKbn = 1; }, {2}},
        {"other than part-timers (never set counts as not)", [](auto& c) { c.PartKbn = 2; }, {1, 3, 4, 5}},
        {"health insurance members", [](auto& c) { c.KenpoJoin = 1; }, {1}},
        {"carried excess", [](auto& c) { c.KabusokuOverKin = 1; }, {4}},
        {"carried shortfall", [](auto& c) { c.KabusokuOverKin = 2; }, {5}},
        {"employment states", [](auto& c) { c.SyugyoKbn = {1, 3}; }, {2, 3}},
        {"municipality", [](auto& c) { c.City = {2}; }, {2, 4}},
        {"transfer source", [](auto& c) { c.FurikomiF = {2}; }, {2}},
        {"transfer source and destination", [](auto& c) {
             // Employee 1 uses source 1 but only destination 100, so the destination narrows the
             // result to employee 2.
             c.FurikomiF = {1, 2};
             c.FurikomiT = {200};
         }, {2}},
        {"a source account nobody uses", [](auto& c) { c.FurikomiF = {9}; }, {}},
        {"with spouse", [](auto& c) { c.HaigusyaKbn = 1; }, {1}},
        {"special widow(er)", [](auto& c) { c.KafuKbn = 3; }, {2}},
        {"general widow(er)", [](auto& c) { c.KafuKbn = 2; }, {3}},
        {"no general dependants", [](auto& c) { c.IpanFuyouKbn = 2; }, {2, 3}},
        {"paid leave days from", [](auto& c) { c.YukyuzanNinzuS = QStringLiteral("5"); }, {1}},
        {"paid leave days and hours",
         [](auto& c) {
             // Employee 4 passes the days with 3 but has 0 hours; employee 1 passes both with 12
             // days and 4 hours.
             c.YukyuzanNinzuE = QStringLiteral("20");
             c.YukyuzanJikanS = QStringLiteral("1");
         },
         {1}},
    };
    for (const Case& k : cases) {
        TSyainSearchCond c;
        k.set(c);
        EXPECT_EQ(found(make(c)), k.keys) << k.what;
    }
}

TEST_F(SyainSearch, AFailingKeyQueryFindsNobody)
{
    // Leave is looked up while the condition is being made, so the missing table fails inside
    // make() and not in the query of found().
    company.deleteTable(QStringLiteral("tYukyu"));
    // Has to exist before make(), which reports the failure as a message.
    MsgScript script;
    TSyainSearchCond c;
    c.YukyuzanNinzuS = QStringLiteral("1");
    const TSyainSearchInfo info = make(c);
    // A term that no employee meets. Leaving the term out instead would turn a failed lookup into
    // a search that finds everybody.
    EXPECT_EQ(info.Text, QStringLiteral("(S.SearchKey = -1)"));
    EXPECT_TRUE(found(info).isEmpty());
    ASSERT_EQ(script.count(), 1);
    EXPECT_EQ(script.shown().at(0).lines().at(0), QStringLiteral("社員情報(funcGetSYukyu)"));
}

TEST_F(SyainSearch, WebPayslipChoiceOnlyWhenShown)
{
    // The choice lives in a global, not in the condition text, so it is set to a known value here
    // and put back at the end.
    SearchWebMeisai = 0;
    TSyainSearchCond c;
    c.WebMeisai = 2;
    make(c);
    // The choice 2 is ignored as long as the record says that its control was not shown.
    EXPECT_EQ(SearchWebMeisai, 0);
    c.WebMeisaiShown = true;
    const TSyainSearchInfo info = make(c);
    EXPECT_EQ(SearchWebMeisai, 2);
    EXPECT_TRUE(info.Text.isEmpty());
    SearchWebMeisai = 0;
}

}  // namespace

// ---------------------------------------------------------------------------
// The dialog

#include "foundation/core/uGengo.h"
#include "foundation/core/uGlobal.h"

#include <QApplication>
#include <QListWidget>
#include <QTimer>

namespace {

class SyainSearchDialog : public SyainSearch {
protected:
    void SetUp() override
    {
        // Must run first: the tables and rows below go into the company database that the base
        // fixture prepares.
        SyainSearch::SetUp();
        // 0 makes the dialogs take dates with an era, for which they need the era table created
        // next.
        KaisyaDef.GengoKubun = 0;
        createGengoTable(db::Database(QStringLiteral("KeltonHolder")));
        for (const char* t : {"tFuriGinkou", "mKinyuuSiten", "mKinyuuKikan"})
            company.createTable(schema::tableDef(QString::fromLatin1(t)));
        addDepartments();
        // The row with key 0 stands for having no post. It has no name here, yet the list shows it
        // as "----- 役職なし -----"; the municipality row with key 0 works the same way.
        addRow(QStringLiteral("mPost"), {{"SearchKey", 0}, {"PostCD", "0000"}});
        addRow(QStringLiteral("mPost"), {{"SearchKey", 5}, {"PostCD", "0001"}, {"PostNM", "部長"}});
        addRow(QStringLiteral("mSichou"), {{"SearchKey", 0}, {"SichousonCode", "000000"}});
        addRow(QStringLiteral("mSichou"), {{"SearchKey", 2}, {"SichousonCode", "131016"}, {"SichousonMei", "千代田区"}});
        addRow(QStringLiteral("tMeisaiDesign"), {{"SearchKey", 1}, {"Sikyukbn", 0}, {"GroupNM", "給与A"}});
        addRow(QStringLiteral("tMeisaiDesign"), {{"SearchKey", 2}, {"Sikyukbn", 1}, {"GroupNM", "賞与A"}});
        addRow(QStringLiteral("mKinyuuKikan"), {{"SearchKey", 1}, {"KinyuuCode", "0005"}, {"KinyuuRyaku", "みなと"}});
        addRow(QStringLiteral("mKinyuuSiten"), {{"SearchKey", 100}, {"KinyuuKey", 1}, {"SitenCode", "100"}, {"SitenRyaku", "本店"}});
        addRow(QStringLiteral("mKinyuuSiten"), {{"SearchKey", 200}, {"KinyuuKey", 1}, {"SitenCode", "200"}, {"SitenRyaku", "駅前"}});
        // A source account reaches its bank in two steps: KikanNo 100 is the branch, whose
        // KinyuuKey 1 is the bank. The list entry joins both short names with the account kind.
        addRow(QStringLiteral("tFuriGinkou"), {{"Searchkey", 2}, {"KikanNo", 100}, {"YokinKind", 1}});
    }
    KeptCompanyRecord kept;
};

TEST_F(SyainSearchDialog, ListsAndTheirKeys)
{
    TmdlSyainSearch dialog;
    dialog.CallerCaption = QStringLiteral("社員情報");
    dialog.FormCreate();
    EXPECT_EQ(dialog.windowTitle(), QStringLiteral("検索条件の設定"));
    ASSERT_EQ(dialog.cmbBumon->Items().size(), 5);
    // Each level's name in 20 bytes; the fixture fills only a row's own level.
    const QString blank(20, u' ');
    // Widths count a Japanese character as two bytes: 営業一課 takes 8, so 12 blanks fill it up to 20.
    EXPECT_EQ(dialog.cmbBumon->Items().at(3),
              blank + u'|' + blank + u'|' + QStringLiteral("営業一課") + QString(12, u' ') + u'|' + blank);
    EXPECT_EQ(dialog.cmbPost->Items(), (QStringList{QStringLiteral("----- 役職なし -----"),
                                                    QStringLiteral("部長") + QString(16, u' ')}));
    EXPECT_EQ(dialog.cmbCity->Items().at(0), QStringLiteral("---- 市町村なし ----"));
    EXPECT_EQ(dialog.cmbFurikomiF->Items(),
              QStringList{QStringLiteral("みなと    |本店      |当座預金")});
    EXPECT_EQ(dialog.cmbFurikomiT->Items().size(), 2);
    EXPECT_EQ(dialog.cmbSex->currentText(), QStringLiteral("未選択"));
    // Era dates: an empty entry, then each era's sign and name.
    ASSERT_EQ(dialog.cmbBirthDayS->count(), 6);
    EXPECT_EQ(dialog.cmbBirthDayS->itemText(5), QStringLiteral("R|令和"));

    // Checks the first entry, the one for no post. Its key 0 must come out as a real choice and
    // not be taken for an empty one.
    dialog.cmbPost->CheckList()->item(0)->setCheckState(Qt::Checked);
    dialog.cmbCity->CheckList()->item(1)->setCheckState(Qt::Checked);
    // The second destination has key 200, so the result shows that keys are handed out, not
    // positions in the list.
    dialog.cmbFurikomiT->CheckList()->item(1)->setCheckState(Qt::Checked);
    const TSyainSearchCond c = dialog.Cond();
    EXPECT_EQ(c.Post, QList<int>{0});
    EXPECT_EQ(c.City, QList<int>{2});
    EXPECT_EQ(c.FurikomiT, QList<int>{200});
}

TEST_F(SyainSearchDialog, AnEraDateNeedsItsEra)
{
    TmdlSyainSearch dialog;
    dialog.FormCreate();
    dialog.edtBirthDayS->setText(QStringLiteral("55/01/01"));
    EXPECT_EQ(dialog.Cond().BirthDayS, 0) << "typed while the era shows the empty entry";
    // 昭和 55 is 1925 + 55 = 1980.
    dialog.cmbBirthDayS->SetKeyValue(3);  // 昭和
    EXPECT_EQ(dialog.Cond().BirthDayS, encodeDate(1980, 1, 1));

    // Set before the next dialog is created, because FormCreate arranges the date fields by it.
    KaisyaDef.GengoKubun = 1;
    TmdlSyainSearch western;
    western.FormCreate();
    EXPECT_TRUE(western.cmbBirthDayS->isHidden());
    western.edtBirthDayE->setText(QStringLiteral("1985/01/01"));
    EXPECT_EQ(western.Cond().BirthDayE, encodeDate(1985, 1, 1));
}

TEST_F(SyainSearchDialog, OkGivesTheSearchCancelLeavesItAlone)
{
    TSyainSearchInfo info;
    info.Text = QStringLiteral("(earlier)");
    // funcSyainSearch does not return until its dialog closes, so the clicks are queued beforehand
    // and run inside the dialog's own event loop.
    QTimer::singleShot(0, [] {
        auto* d = qobject_cast<TmdlSyainSearch*>(QApplication::activeModalWidget());
        ASSERT_NE(d, nullptr);
        EXPECT_TRUE(d->gboxWebMeisai->isHidden());
        d->edtSyainNM->setText(QStringLiteral("O'Ne"));
        d->btnOk->click();
    });
    EXPECT_EQ(funcSyainSearch(info, QStringLiteral("S"), QStringLiteral("社員情報")), 1);
    // OK replaces the earlier text entirely; nothing is appended to it.
    EXPECT_EQ(info.Text, QStringLiteral("(S.SyainNM LIKE :SNM ESCAPE '\\')"));
    EXPECT_EQ(found(info), QList<int>{2});

    QTimer::singleShot(0, [] {
        auto* d = qobject_cast<TmdlSyainSearch*>(QApplication::activeModalWidget());
        ASSERT_NE(d, nullptr);
        EXPECT_FALSE(d->gboxWebMeisai->isHidden());
        // Both this choice and the name below are thrown away by the cancel button: the record
        // keeps the first search and the global stays 0.
        d->cmbWebMeisai->setCurrentIndex(1);
        d->edtSyainNM->setText(QStringLiteral("x"));
        d->btnEsc->click();
    });
    // The payslip box appears for this caption, while the caption of the first call left it
    // hidden. The result is 2 for cancel and 1 for OK.
    EXPECT_EQ(funcSyainSearch(info, QStringLiteral("S"), QStringLiteral("Ｗｅｂ明細書配信予約")), 2);
    EXPECT_EQ(info.Text, QStringLiteral("(S.SyainNM LIKE :SNM ESCAPE '\\')"));
    EXPECT_EQ(SearchWebMeisai, 0);
}

TEST_F(SyainSearchDialog, GuidanceForTheFocusedControl)
{
    TmdlSyainSearch dialog;
    dialog.FormCreate();
    // Called directly with the control, so the test needs no visible window and no real focus.
    dialog.CMFocusChanged(dialog.btnOk);
    EXPECT_EQ(dialog.mmMessage->toPlainText(), QStringLiteral("設定した条件に該当する社員を表示します。"));
    dialog.CMFocusChanged(dialog.btnEsc);
    EXPECT_EQ(dialog.mmMessage->toPlainText(), QStringLiteral("社員の検索を中止します。"));
    dialog.CMFocusChanged(dialog.edtSyainNM);
    EXPECT_EQ(dialog.mmMessage->toPlainText().split(u'\n').size(), 2);
    EXPECT_TRUE(dialog.mmMessage->toPlainText().startsWith(QStringLiteral("社員の検索条件を設定します。")));
}

}  // namespace
