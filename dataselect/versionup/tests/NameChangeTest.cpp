// The item-name dialogs: the checks that keep them open, and the rename of
// the existing item they write.
#include "dataselect/versionup/mNameChg.h"
#include "dataselect/versionup/mNameChg2.h"
#include "dataselect/versionup/mNameChg3.h"
#include "dataselect/versionup/tests/VersionUpFixture.h"

namespace wd::versionup::test {
namespace {

using namespace db;

// Each test queues the typed answers in a MsgScript, runs one dialog through `show`, then reads
// the tables back. The script has to be in place before `show`, since the dialog takes its answers
// from it while it runs.
class NameChange : public VersionUpTest {
protected:
    void SetUp() override
    {
        // The base set-up comes first because `buildAt` works on what it prepares; the tests then
        // look up the items and unit prices by name in the result.
        VersionUpTest::SetUp();
        buildAt(700005);
    }

    // The kind is part of the lookup because one name can stand under two pay kinds, as "賞与" does
    // here. Tests that depend on the row being there assert that the key is above 0.
    int keyOf(const QString& name, int kind = 0) const
    {
        return value(QStringLiteral("SELECT SearchKey FROM mKoumoku WHERE ItemMei = '%1' AND ShikyuKubun = %2")
                         .arg(name)
                         .arg(kind))
            .toInt();
    }

    // Runs a dialog inside a transaction, as a step does; the new name.
    template <class Dialog>
    QString show(const TNameClash& clash)
    {
        // Declaration order matters: the dialog is destroyed before the transaction, and the
        // transaction before the connection. If `showModal` throws, `commit` is not reached.
        Database d = db();
        Transaction tx(d);
        Dialog dialog(d, QStringLiteral("データ選択"));
        const QString added = dialog.showModal(clash);
        tx.commit();
        return added;
    }

    // Keeps the notices of kind 0 in the order shown and leaves out the name prompts, whose kind
    // is NOTICE_NAMES. A notice of two lines becomes one entry joined by "/", so the list has one
    // entry per refusal.
    static QStringList warnings(const MsgScript& script)
    {
        QStringList out;
        for (const MsgScript::Shown& s : script.shown())
            if (s.kind == 0)
                out << s.lines().join(QLatin1Char('/'));
        return out;
    }
};

TEST_F(NameChange, TheChecksKeepTheDialogOpenUntilTwoNamesWillDo)
{
    // The key is read before the dialog runs, as the item can no longer be found under "基本給" after
    // the rename.
    const int kihon = keyOf(QStringLiteral("基本給"));
    ASSERT_GT(kihon, 0);
    const TNameClash clash{QStringLiteral("明細支給項目として［基本給］が追加されますが、…"), QStringLiteral("基本給"),
                           QStringLiteral("tblKoumoku"), kihon};
    MsgScript script;
    // In each pair the first name goes to the existing item and the second to the one being added.
    // Seven pairs are queued: six are refused, each for the reason beside it, and the last closes
    // the dialog.
    script.typeNames(QStringLiteral("基本給"), QStringLiteral("基本給"))  // unchanged
        .typeNames(QString(), QStringLiteral("基本給"))                  // no existing name
        .typeNames(QStringLiteral("役職手当"), QStringLiteral("基本給"))  // taken by an item
        .typeNames(QStringLiteral("欠勤控除単価"), QStringLiteral("基本給"))  // taken by a unit price
        .typeNames(QStringLiteral("旧基本給"), QString())                // no new name
        .typeNames(QStringLiteral("旧基本給"), QStringLiteral("家族手当"))  // new name taken
        .typeNames(QStringLiteral("旧基本給"), QStringLiteral("基本給"));
    EXPECT_EQ(show<TmdlNameChange>(clash), QStringLiteral("基本給"));
    EXPECT_EQ(warnings(script), (QStringList{"同一名では登録できません。", "名称が入力されていません。",
                                             "入力した名称は既に存在します。/別の名称を入力して下さい。",
                                             "入力した名称は既に存在します。/別の名称を入力して下さい。",
                                             "名称が入力されていません。",
                                             "入力した名称は既に存在します。/別の名称を入力して下さい。"}));
    // The existing item carries the name given to it, written as soon as it
    // passed; asked again with that name the dialog does not trip over it.
    EXPECT_EQ(value(QStringLiteral("SELECT ItemMei FROM mKoumoku WHERE SearchKey = %1").arg(kihon)).toString(),
              QStringLiteral("旧基本給"));
    // The dialog showed the clash's message and name.
    const MsgScript::Shown first = script.shown().at(0);
    // The first notice is the name prompt itself, not a warning. Both name fields start out with
    // the clashing name, so accepting them untouched gives the "unchanged" case above.
    EXPECT_EQ(first.kind, NOTICE_NAMES);
    EXPECT_EQ(first.lines(), (QStringList{clash.message, "基本給", "基本給"}));
}

TEST_F(NameChange, TheSecondDialogComparesWithinOnePayKind)
{
    // "賞与" is a bonus item's name; a salary item may take it.
    ASSERT_GT(keyOf(QStringLiteral("賞与"), 1), 0);
    const int kihon = keyOf(QStringLiteral("基本給"));
    // The last field, 0, is the pay kind in which this dialog compares names, the same kind
    // `keyOf` uses by default.
    TNameClash clash{QStringLiteral("…"), QStringLiteral("基本給"), QStringLiteral("tblKoumoku"), kihon, 0};
    {
        // The block ends this script before `again` is created, so the two runs keep separate
        // answers and notices.
        MsgScript script;
        script.typeNames(QStringLiteral("賞与"), QStringLiteral("基本給"));
        EXPECT_EQ(show<TmdlNameChange2>(clash), QStringLiteral("基本給"));
        EXPECT_TRUE(warnings(script).isEmpty());
    }
    EXPECT_EQ(value(QStringLiteral("SELECT ItemMei FROM mKoumoku WHERE SearchKey = %1").arg(kihon)).toString(),
              QStringLiteral("賞与"));
    // The first dialog looks at every item.
    const int yakusyoku = keyOf(QStringLiteral("役職手当"));
    // "賞与" is refused and "別名" accepted, which leaves exactly one warning.
    MsgScript again;
    again.typeNames(QStringLiteral("賞与"), QStringLiteral("役職手当")).typeNames(QStringLiteral("別名"), QStringLiteral("役職手当"));
    show<TmdlNameChange>({QStringLiteral("…"), QStringLiteral("役職手当"), QStringLiteral("tblKoumoku"), yakusyoku});
    EXPECT_EQ(warnings(again), QStringList{"入力した名称は既に存在します。/別の名称を入力して下さい。"});
}

TEST_F(NameChange, ARenamedItemThatTakesNoFixedAmountLosesItsFixedAmounts)
{
    const int yakusyoku = keyOf(QStringLiteral("役職手当"));
    exec(QStringLiteral("UPDATE mKoumoku SET ItemAttr = 3 WHERE SearchKey = %1").arg(yakusyoku));
    // Two rows belong to the renamed item and one to item 99. The rename must delete the first two
    // and leave the third, hence the counts 0 and 1 below.
    exec(QStringLiteral("INSERT INTO tSKoteiT (Syain, RowID, SikyuKbn, KomokuKbn, Komoku, Tanka) VALUES "
                        "(1, 1, 0, 0, %1, 5000), (2, 1, 0, 0, %1, 6000), (1, 2, 0, 0, 99, 1)")
             .arg(yakusyoku));
    MsgScript script;
    // Seven single-byte letters plus one multi-byte character exceed 8 bytes, so the last
    // character is dropped whole and 7 bytes remain.
    script.typeNames(QStringLiteral("ABCDEFGあ"), QStringLiteral("役職手当"));
    show<TmdlNameChange>({QStringLiteral("…"), QStringLiteral("役職手当"), QStringLiteral("tblKoumoku"), yakusyoku});
    EXPECT_EQ(value(QStringLiteral("SELECT COUNT(*) FROM tSKoteiT WHERE Komoku = %1").arg(yakusyoku)).toInt(), 0);
    EXPECT_EQ(value(QStringLiteral("SELECT COUNT(*) FROM tSKoteiT")).toInt(), 1);
    // The short name keeps what fits in 8 bytes, never half a character.
    EXPECT_EQ(value(QStringLiteral("SELECT ItemRyaku FROM mKoumoku WHERE SearchKey = %1").arg(yakusyoku)).toString(),
              QStringLiteral("ABCDEFG"));
}

TEST_F(NameChange, ARenamedItemShowsItsNewNameInTheFormulasThatUseIt)
{
    const int kihon = keyOf(QStringLiteral("基本給"));
    const QString sign = value(QStringLiteral("SELECT ItemSign FROM mKoumoku WHERE SearchKey = %1").arg(kihon)).toString();
    // The formula is stored twice: once with the item's sign in brackets and once with its name in
    // full-width brackets. Renaming "基本給" to "本給" must turn "［基本給］×2" into "［本給］×2".
    exec(QStringLiteral("UPDATE mKoumoku SET KeisanSikiTrue = '[%1]*2', KeisanSikiTrueG = '［基本給］×2' "
                        "WHERE SearchKey = %2")
             .arg(sign)
             .arg(keyOf(QStringLiteral("役職手当"))));
    exec(QStringLiteral("UPDATE mKoumoku SET ItemAttr = 4 WHERE SearchKey = %1").arg(keyOf(QStringLiteral("役職手当"))));
    MsgScript script;
    script.typeNames(QStringLiteral("本給"), QStringLiteral("基本給"));
    show<TmdlNameChange>({QStringLiteral("…"), QStringLiteral("基本給"), QStringLiteral("tblKoumoku"), kihon});
    // The row can be looked up by name here because the item holding the formula is not the one
    // renamed.
    EXPECT_EQ(value(QStringLiteral("SELECT KeisanSikiTrueG FROM mKoumoku WHERE ItemMei = '役職手当'")).toString(),
              QStringLiteral("［本給］×2"));
}

TEST_F(NameChange, TheThirdDialogRenamesAUnitPrice)
{
    // Unit prices live in mKeisanT, so the key comes from there and not from `keyOf`, which reads
    // mKoumoku.
    const int price = value(QStringLiteral("SELECT SearchKey FROM mKeisanT WHERE ItemMei = '普通残業単価'")).toInt();
    ASSERT_GT(price, 0);
    MsgScript script;
    // The first pair is refused because another unit price already has "欠勤控除単価"; the second
    // renames the existing row and hands "普通残業単価" back for the new one.
    script.typeNames(QStringLiteral("欠勤控除単価"), QStringLiteral("普通残業単価"))
        .typeNames(QStringLiteral("残業単価旧"), QStringLiteral("普通残業単価"));
    EXPECT_EQ(show<TmdlNameChange3>({QStringLiteral("…"), QStringLiteral("普通残業単価"), QStringLiteral("tblKeisanT"), price}),
              QStringLiteral("普通残業単価"));
    EXPECT_EQ(warnings(script), QStringList{"入力した名称は既に存在します。/別の名称を入力して下さい。"});
    EXPECT_EQ(value(QStringLiteral("SELECT ItemMei FROM mKeisanT WHERE SearchKey = %1").arg(price)).toString(),
              QStringLiteral("残業単価旧"));
}

TEST_F(NameChange, NobodyToAskFailsTheStepRatherThanGuessing)
{
    // With no answer queued the dialog must throw StepError, which leaves `show` before its
    // commit, instead of returning a made-up name.
    MsgScript script;  // no names queued
    EXPECT_THROW(show<TmdlNameChange>({QStringLiteral("…"), QStringLiteral("基本給"), QStringLiteral("tblKoumoku"),
                                       keyOf(QStringLiteral("基本給"))}),
                 StepError);
}

}  // namespace
}  // namespace wd::versionup::test
