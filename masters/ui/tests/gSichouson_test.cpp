// The municipality window and the town dictionary picker.
#include "foundation/controls/KeyEdit.h"
#include "foundation/core/uDicClass.h"
#include "masters/tests/MastersFixture.h"
#include "masters/ui/gSichouson.h"
#include "masters/ui/mCitydic.h"
#include "platform/widgets/grid.h"

#include <QPointer>
#include <QPushButton>
#include <QTest>
#include <QTreeWidget>

namespace wd::masters::test {
namespace {

// Runs a municipality window and a dictionary picker against real tables, with the messages caught
// by a MsgScript. Each test opens the window through open(), where FormCreate() comes before
// show(), then fills edits and calls the click or enter handlers directly. Results are read back
// from three places: the controls, the stored rows and the text of the last message. A test that
// needs the dictionary calls layDictionary() before open(), because the window shows its reference
// button according to what it finds on opening.
class MunicipalityWindow : public MastersFixture {
protected:
    void TearDown() override
    {
        // The QPointer is null if the window has already deleted itself on closing. Clearing
        // WA_DeleteOnClose leaves the delete below as the only one.
        if (window) {
            window->setAttribute(Qt::WA_DeleteOnClose, false);
            delete window.data();
        }
        // Citydic is shared between tests, so it is emptied here; the first test expects a window
        // without a dictionary.
        Citydic.reset();
        MastersFixture::TearDown();
    }
    TfmSichouson* open()
    {
        window = new TfmSichouson;
        window->FormCreate();
        window->show();
        window->activateWindow();
        // EXPECT and not ASSERT: a GoogleTest ASSERT returns without a value, which a function
        // returning a pointer cannot do.
        EXPECT_TRUE(QTest::qWaitForWindowActive(window));
        return window;
    }
    // Towns of two prefectures, written to tTown.DB and Citydic.txt.
    void layDictionary()
    {
        db::Database kubun(QStringLiteral("KeltonKubun"));
        kubun.createTable(tTownTableDef(), true);
        db::Table t(kubun, QStringLiteral("tTown.DB"));
        // Rows 1 and 2 share the code 011002 and the city, differing only in the town, while
        // 131024 belongs to row 4 alone. The code look-up and the picker's second town both depend
        // on this. City numbers start again at 1 in each prefecture.
        const struct {
            int key, p, c, town;
            const char *code, *yubin, *a1, *a2, *a3;
        } rows[] = {{1, 1, 1, 1, "011002", "0600000", "北海道", "札幌市中央区", "以下に掲載がない場合"},
                    {2, 1, 1, 2, "011002", "0600042", "北海道", "札幌市中央区", "大通西"},
                    {3, 13, 1, 1, "131016", "1000001", "東京都", "千代田区", "千代田"},
                    {4, 13, 2, 1, "131024", "1040061", "東京都", "中央区", "銀座"}};
        for (const auto& r : rows) {
            t.append();
            t.field(QStringLiteral("SearchKey")).setAsInteger(r.key);
            t.field(QStringLiteral("CityId1")).setAsInteger(r.p);
            t.field(QStringLiteral("CityId2")).setAsInteger(r.c);
            t.field(QStringLiteral("CityId3")).setAsInteger(r.town);
            // Two digits with a leading zero, matching the start of TownCode: 1 gives "01" as in
            // 011002.
            t.field(QStringLiteral("TownCode2")).setAsString(QString::asprintf("%02d", r.p));
            t.field(QStringLiteral("TownCode")).setAsString(QString::fromLatin1(r.code));
            t.field(QStringLiteral("Yubin")).setAsString(QString::fromLatin1(r.yubin));
            t.field(QStringLiteral("Address1")).setAsString(QString::fromUtf8(r.a1));
            t.field(QStringLiteral("Address2")).setAsString(QString::fromUtf8(r.a2));
            t.field(QStringLiteral("Address3")).setAsString(QString::fromUtf8(r.a3));
            t.field(QStringLiteral("Address")).setAsString(QString::fromUtf8(r.a1) + QString::fromUtf8(r.a2) + QString::fromUtf8(r.a3));
            t.post();
        }
        // Runs after the last post(), so that all four rows are in the table.
        TCitydicClass writer;
        ASSERT_TRUE(writer.TextOut());
    }
    QPointer<TfmSichouson> window;
};

TEST_F(MunicipalityWindow, TheFirstRowIsAddedSavedPaddedAndNeverRepeated)
{
    MsgScript script;
    TfmSichouson* w = open();
    EXPECT_EQ(w->dbgSichou->Items(), 0);  // only the hidden row
    EXPECT_FALSE(w->btnDel->isEnabled());
    EXPECT_TRUE(w->btnRef->isHidden());   // no Citydic.txt
    w->btnAddClick();
    w->kedtCode->setText(QStringLiteral("11002"));
    w->kdedtMei->setText(QStringLiteral("さいたま市北区"));
    ASSERT_TRUE(w->DbUpdate());
    // The code typed as 11002 is stored with spaces in front of it, so a query by code has to use
    // the padded form. SearchKey 0 is the hidden row, left out of this and the later count.
    EXPECT_EQ(value(QStringLiteral("mSichou.DB"), QStringLiteral("SichousonCode"), QStringLiteral("SearchKey <> 0")).toString(),
              QStringLiteral("       11002"));
    EXPECT_EQ(w->dbgSichou->Items(), 1);
    EXPECT_TRUE(w->btnDel->isEnabled());

    w->btnAddClick();
    w->kedtCode->setText(QStringLiteral("11002"));
    // The same digits are refused although the stored form is padded, and the message quotes them
    // as typed.
    EXPECT_FALSE(w->DbUpdate());
    EXPECT_EQ(script.shown().last().text, QStringLiteral("市町村ｺｰﾄﾞ：11002は登録されています。"));
    EXPECT_EQ(count(QStringLiteral("mSichou.DB"), QStringLiteral("SearchKey <> 0")), 1);

    // An empty code keeps the window open.
    w->kedtCode->clear();
    EXPECT_FALSE(w->close());
    EXPECT_EQ(script.shown().last().text, QStringLiteral("市町村ｺｰﾄﾞが未入力です。"));
}

TEST_F(MunicipalityWindow, AMunicipalityUsedByAnEmployeeIsNotDeleted)
{
    TSichouRow used;
    used.code = QStringLiteral("13101");
    used.mei = QStringLiteral("千代田区");
    MsgScript script;
    // The save comes first because used.key is read afterwards: the employee's Town refers to the
    // municipality by key, not by its code 13101.
    ASSERT_TRUE(funcSichousonSave(company, used));
    addRow(QStringLiteral("mSyain.DB"), {{"SearchKey", 1}, {"SyainCD", QStringLiteral("0001")}, {"Town", used.key}});
    TfmSichouson* w = open();
    w->btnDelClick();
    EXPECT_EQ(script.shown().last().lines().first(), QStringLiteral("市町村：千代田区 は社員情報設定で使用中の為、削除は実行されません。"));
    EXPECT_EQ(count(QStringLiteral("mSichou.DB"), QStringLiteral("SearchKey = %1").arg(used.key)), 1);
}

TEST_F(MunicipalityWindow, DictionaryTreeFromCitydicAndTheCodeLookUp)
{
    layDictionary();
    MsgScript script;
    TfmSichouson* w = open();
    EXPECT_FALSE(w->btnRef->isHidden());
    // Stops the test here if no dictionary is loaded, since the next line dereferences Citydic.
    ASSERT_TRUE(Citydic);
    TmdlCitydic picker(*Citydic);
    ASSERT_EQ(picker.tvCity->topLevelItemCount(), 2);
    EXPECT_EQ(picker.tvCity->topLevelItem(0)->text(0), QStringLiteral("北海道"));
    QTreeWidgetItem* tokyo = picker.tvCity->topLevelItem(1);
    ASSERT_EQ(tokyo->childCount(), 2);
    EXPECT_FALSE(picker.btnOk->isEnabled());  // a prefecture cannot be chosen
    // Positions count from 0: prefecture 1, city 1 is 中央区, whose town has key 4. Below, (0, 0, 1)
    // is the second town of 札幌市中央区, key 2.
    picker.ShowAt(1, 1);
    EXPECT_TRUE(picker.btnOk->isEnabled());
    EXPECT_EQ(picker.ChosenKey(), 4);          // a city gives its first town
    picker.ShowAt(0, 0, 1);
    EXPECT_EQ(picker.ChosenKey(), 2);

    // One town with the code: the row is filled at once, the code as typed.
    w->btnAddClick();
    w->kedtCode->setText(QStringLiteral("131024"));
    w->kedtCodeEnter();
    EXPECT_EQ(w->kdedtMei->text(), QStringLiteral("中央区"));
    EXPECT_EQ(w->kdedtJuusyo1->text(), QStringLiteral("東京都中央区銀座"));
    EXPECT_EQ(w->kedtCode->text(), QStringLiteral("131024"));
}

}  // namespace
}  // namespace wd::masters::test
