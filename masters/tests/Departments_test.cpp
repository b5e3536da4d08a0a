// The department tree: paths stored in every row, sibling uniqueness by the
// ancestors' rows, code changes carried into descendants, the child mark,
// the mail checks, the send mark of head-office/branch operation and the
// delete rules.
#include "masters/Departments.h"

#include "masters/tests/OrgFixture.h"

#include "foundation/core/uDicClass.h"
#include "foundation/core/uGfunc.h"

using namespace wd;
using namespace wd::masters;

namespace {

const QString kCaption = QStringLiteral("部門設定");

class DepartmentsTest : public test::OrgFixture {
protected:
    // A new department under parentKey (-1 at the top), saved without a
    // message.
    int add(int parentKey, const QString& code, const QString& name, bool honsiten = false)
    {
        TBumonRow row;
        if (parentKey >= 0) {
            TBumonRow parent;
            EXPECT_TRUE(funcBumonRead(company, parentKey, parent));
            row.level = parent.level + 1;
        }
        row.codes[size_t(row.level)] = code;
        row.names[size_t(row.level)] = name;
        MsgScript script;
        EXPECT_EQ(funcBumonKeyCheck(company, row, parentKey, kCaption), 1) << code.toStdString();
        EXPECT_TRUE(funcBumonUpdate(company, row, parentKey, honsiten, kCaption));
        EXPECT_EQ(script.count(), 0);
        return row.key;
    }

    TBumonRow read(int key)
    {
        TBumonRow row;
        EXPECT_TRUE(funcBumonRead(company, key, row));
        return row;
    }

    // The key check's message for a new code under parentKey; "" when it
    // passes.
    QString check(int parentKey, const QString& code, int key = -1, const QString& mail1 = {},
                  const QString& mail2 = {})
    {
        TBumonRow row;
        row.key = key;
        if (parentKey >= 0)
            row.level = read(parentKey).level + 1;
        row.codes[size_t(row.level)] = code;
        row.mailAddress1 = mail1;
        row.mailAddress2 = mail2;
        MsgScript script;
        const int result = funcBumonKeyCheck(company, row, parentKey, kCaption);
        EXPECT_EQ(result == 1, script.count() == 0);
        return script.count() ? script.shown()[0].text : QString();
    }
};

TEST_F(DepartmentsTest, ANewDepartmentStoresItsPathAndMarksItsParent)
{
    const int top = add(-1, QStringLiteral("1"), QStringLiteral("本社"));
    TBumonRow t = read(top);
    EXPECT_EQ(t.codes[0], QStringLiteral("   1"));
    EXPECT_EQ(t.level, 0);
    EXPECT_TRUE(t.codes[1].isEmpty() && t.codes[2].isEmpty() && t.codes[3].isEmpty());
    EXPECT_FALSE(t.kaiFlg);
    EXPECT_EQ(t.nodeText(), QStringLiteral("   1:本社"));
    EXPECT_EQ(counter("BUMON"), top);

    const int child = add(top, QStringLiteral("20"), QStringLiteral("営業部"));
    const int grandChild = add(child, QStringLiteral("3"), QStringLiteral(""));  // no name is fine
    const TBumonRow g = read(grandChild);
    EXPECT_EQ(g.level, 2);
    EXPECT_EQ(g.codes[0], QStringLiteral("   1"));
    EXPECT_EQ(g.names[0], QStringLiteral("本社"));
    EXPECT_EQ(g.codes[1], QStringLiteral("  20"));
    EXPECT_EQ(g.names[1], QStringLiteral("営業部"));
    EXPECT_EQ(g.codes[2], QStringLiteral("   3"));
    EXPECT_TRUE(g.codes[3].isEmpty());
    EXPECT_TRUE(read(top).kaiFlg);
    EXPECT_TRUE(read(child).kaiFlg);

    {
        MsgScript script{MsgScript::Ok};
        EXPECT_EQ(funcBumonDelete(company, grandChild, kCaption), TDeleteResult::Deleted);
    }
    EXPECT_FALSE(read(child).kaiFlg);
    EXPECT_TRUE(read(top).kaiFlg);
}

TEST_F(DepartmentsTest, TreeOrderAndParents)
{
    const int b = add(-1, QStringLiteral("2"), QStringLiteral("B"));
    const int a = add(-1, QStringLiteral("1"), QStringLiteral("A"));
    const int b1 = add(b, QStringLiteral("1"), QStringLiteral("B1"));
    const int a2 = add(a, QStringLiteral("2"), QStringLiteral("A2"));
    const int a1 = add(a, QStringLiteral("1"), QStringLiteral("A1"));
    const int a11 = add(a1, QStringLiteral("1"), QStringLiteral("A11"));
    const QList<TBumonRow> rows = funcBumonRows(company);
    QList<int> keys, parents;
    for (int i = 0; i < rows.size(); ++i) {
        keys << rows[i].key;
        parents << funcBumonParentKey(rows, i);
    }
    EXPECT_EQ(keys, (QList<int>{a, a1, a11, a2, b, b1, 0}));  // "zzzz" after the digits
    EXPECT_EQ(parents, (QList<int>{-1, a, a1, a, -1, b, -1}));
}

TEST_F(DepartmentsTest, CodesAreUniqueAmongTheChildrenOfOneParent)
{
    const int a = add(-1, QStringLiteral("1"), QStringLiteral("A"));
    const int b = add(-1, QStringLiteral("2"), QStringLiteral("B"));
    const int a1 = add(a, QStringLiteral("1"), QStringLiteral("A1"));
    add(b, QStringLiteral("1"), QStringLiteral("B1"));  // the same code under another parent

    EXPECT_EQ(check(-1, QString()), QStringLiteral("部門ｺｰﾄﾞが未入力です。"));
    EXPECT_EQ(check(-1, QStringLiteral("1")), QStringLiteral("部門ｺｰﾄﾞ：   1 は登録されています。"));
    EXPECT_EQ(check(-1, QStringLiteral("zzzz")), QStringLiteral("部門ｺｰﾄﾞ：zzzz は登録されています。"));
    EXPECT_EQ(check(a, QStringLiteral("1")), QStringLiteral("部門ｺｰﾄﾞ：   1 は登録されています。"));
    EXPECT_EQ(check(a, QStringLiteral("01")), QString());
    EXPECT_EQ(check(a, QStringLiteral("1"), a1), QString());  // its own code
    EXPECT_EQ(check(a1, QStringLiteral("1")), QString());     // the level below
}

TEST_F(DepartmentsTest, CodesHoldingTheSeparatorCompareByTheAncestorsRows)
{
    // The tree shows "code:name": a parent coded "a:b" must not be taken
    // for the parent coded "a".
    const int ab = add(-1, QStringLiteral("a:b"), QStringLiteral("X"));
    const int a = add(-1, QStringLiteral("a"), QStringLiteral("Y"));
    add(a, QStringLiteral("1"), QStringLiteral("Y1"));
    EXPECT_EQ(check(ab, QStringLiteral("1")), QString());
    const int ab1 = add(ab, QStringLiteral("1"), QStringLiteral("X1"));
    EXPECT_EQ(check(ab, QStringLiteral("1")), QStringLiteral("部門ｺｰﾄﾞ：   1 は登録されています。"));
    EXPECT_EQ(read(ab1).codes[0], QStringLiteral(" a:b"));
}

TEST_F(DepartmentsTest, ACodeChangeRewritesTheDescendantsOnly)
{
    const int a = add(-1, QStringLiteral("1"), QStringLiteral("A"));
    const int b = add(-1, QStringLiteral("2"), QStringLiteral("B"));
    const int a5 = add(a, QStringLiteral("5"), QStringLiteral("A5"));
    const int a51 = add(a5, QStringLiteral("1"), QStringLiteral("A51"));
    const int a511 = add(a51, QStringLiteral("1"), QStringLiteral("A511"));
    const int b5 = add(b, QStringLiteral("5"), QStringLiteral("B5"));
    const int b51 = add(b5, QStringLiteral("1"), QStringLiteral("B51"));

    TBumonRow row = read(a5);
    row.codes[1] = QStringLiteral("7");
    row.names[1] = QStringLiteral("A7");
    {
        MsgScript script;
        ASSERT_EQ(funcBumonKeyCheck(company, row, a, kCaption), 1);
        ASSERT_TRUE(funcBumonUpdate(company, row, a, false, kCaption));
    }
    for (int key : {a5, a51, a511}) {
        const TBumonRow r = read(key);
        EXPECT_EQ(r.codes[1], QStringLiteral("   7")) << key;
        EXPECT_EQ(r.names[1], QStringLiteral("A7")) << key;
        EXPECT_EQ(r.codes[0], QStringLiteral("   1")) << key;
    }
    EXPECT_EQ(read(a511).names[2], QStringLiteral("A51"));
    for (int key : {b5, b51}) {
        EXPECT_EQ(read(key).codes[1], QStringLiteral("   5")) << key;
        EXPECT_EQ(read(key).names[1], QStringLiteral("B5")) << key;
    }
    // A top-level change reaches every level below it.
    TBumonRow top = read(a);
    top.codes[0] = QStringLiteral("9");
    {
        MsgScript script;
        ASSERT_TRUE(funcBumonUpdate(company, top, -1, false, kCaption));
    }
    EXPECT_EQ(read(a511).codes[0], QStringLiteral("   9"));
    EXPECT_EQ(read(b51).codes[0], QStringLiteral("   2"));
}

TEST_F(DepartmentsTest, MailAddresses)
{
    const int a = add(-1, QStringLiteral("1"), QStringLiteral("A"));
    TBumonRow row = read(a);
    row.mailAddress1 = QStringLiteral("shiten@example.jp");
    row.mailAddress2 = QStringLiteral("honsya@example.jp");
    {
        MsgScript script;
        ASSERT_TRUE(funcBumonUpdate(company, row, -1, false, kCaption));
    }
    struct Case {
        const char* mail1;
        const char* mail2;
        const char* message;
    };
    const Case cases[] = {
        {"shiten@example.jp", "", "支店メールアドレス：shiten@example.jp は登録されています。"},
        {"honsya@example.jp", "", "支店メールアドレス：honsya@example.jp は登録されています。"},
        {"", "shiten@example.jp", "本社メールアドレス：shiten@example.jp は登録されています。"},
        {"", "honsya@example.jp", nullptr},  // another head-office address may repeat
        {"x@example.jp", " x@example.jp ", "支店メールアドレスと本社メールアドレスが同じです。"},
        {"x@example.jp", "y@example.jp", nullptr},
    };
    for (const Case& c : cases)
        EXPECT_EQ(check(-1, QStringLiteral("2"), -1, QString::fromUtf8(c.mail1), QString::fromUtf8(c.mail2)),
                  c.message ? QString::fromUtf8(c.message) : QString())
            << c.mail1 << " " << c.mail2;
    // The department's own addresses are not another's.
    EXPECT_EQ(check(-1, QStringLiteral("1"), a, QStringLiteral("shiten@example.jp")), QString());
}

TEST_F(DepartmentsTest, ANewBranchDepartmentTakesTheSendMarkOfItsMailingAncestor)
{
    const int a = add(-1, QStringLiteral("1"), QStringLiteral("A"));
    const int a1 = add(a, QStringLiteral("1"), QStringLiteral("A1"));
    db::Query(company, QStringLiteral("UPDATE mBumon SET BMailKbn1 = 1, BSousinFlg1 = 1 WHERE SearchKey = %1").arg(a))
        .execSQL();
    // While the exchange has begun, a new department inherits the mark...
    EXPECT_FALSE(funcSoujuCheck(company, kCaption));
    EXPECT_TRUE(read(add(a1, QStringLiteral("1"), QStringLiteral("A11"), true)).sousinFlg[0]);
    // ...but not outside head-office/branch operation.
    EXPECT_FALSE(read(add(a1, QStringLiteral("2"), QStringLiteral("A12"), false)).sousinFlg[0]);
    db::Query(company, QStringLiteral("UPDATE mBumon SET BSousinFlg1 = 0, BJusinFlg1 = 1 WHERE SearchKey = %1").arg(a))
        .execSQL();
    EXPECT_FALSE(read(add(a1, QStringLiteral("3"), QStringLiteral("A13"), true)).sousinFlg[0]);
}

TEST_F(DepartmentsTest, OneHeadOffice)
{
    const int a = add(-1, QStringLiteral("1"), QStringLiteral("A"));
    const int b = add(-1, QStringLiteral("2"), QStringLiteral("B"));
    EXPECT_FALSE(funcHonsyaTaken(company, a, kCaption));
    db::Query(company, QStringLiteral("UPDATE mBumon SET HonsyaKbn = 1 WHERE SearchKey = %1").arg(a)).execSQL();
    EXPECT_FALSE(funcHonsyaTaken(company, a, kCaption));
    EXPECT_TRUE(funcHonsyaTaken(company, b, kCaption));
    EXPECT_TRUE(funcHonsyaTaken(company, -1, kCaption));
}

TEST_F(DepartmentsTest, DeleteRules)
{
    const int a = add(-1, QStringLiteral("1"), QStringLiteral("A"));
    const int a1 = add(a, QStringLiteral("1"), QStringLiteral("A1"));
    const int b = add(-1, QStringLiteral("2"), QStringLiteral("B"));
    addEmployee(1, b, 0);
    {
        MsgScript script;
        EXPECT_EQ(funcBumonDelete(company, a, kCaption), TDeleteResult::Refused);
        EXPECT_EQ(script.shown().at(0).lines(),
                  (QStringList{QStringLiteral("部門：   1:Aは子階層が存在します。"),
                               QStringLiteral("子階層から順に削除を行ってください。")}));
    }
    {
        MsgScript script;
        EXPECT_EQ(funcBumonDelete(company, b, kCaption), TDeleteResult::Refused);
        EXPECT_EQ(script.shown().at(0).lines(),
                  (QStringList{QStringLiteral("部門：   2:B は社員設定で使用中の為、削除は実行されません。"),
                               QStringLiteral("削除する場合は社員設定変更後に行って下さい。")}));
    }
    {
        MsgScript script;
        EXPECT_EQ(funcBumonDelete(company, 0, kCaption), TDeleteResult::Refused);
    }
    {
        MsgScript script{MsgScript::Cancel};
        EXPECT_EQ(funcBumonDelete(company, a1, kCaption), TDeleteResult::Cancelled);
        EXPECT_EQ(script.shown().at(0).text, QStringLiteral("部門：   1:A1を削除します。\nよろしいですか？"));
    }
    EXPECT_EQ(count("mBumon"), 4);
    {
        MsgScript script{MsgScript::Ok, MsgScript::Ok};
        EXPECT_EQ(funcBumonDelete(company, a1, kCaption), TDeleteResult::Deleted);
        EXPECT_EQ(funcBumonDelete(company, a, kCaption), TDeleteResult::Deleted);
    }
    EXPECT_EQ(count("mBumon"), 2);
}

TEST_F(DepartmentsTest, PostalCodeLookUp)
{
    createDicTables(kubun);
    struct Town {
        int key;
        const char *yubin, *a1, *a2, *a3;
    };
    const Town towns[] = {
        {1, "1000001", "東京都", "千代田区", "千代田"},
        {2, "1000000", "東京都", "千代田区", "以下に掲載がない場合"},
        {3, "0600000", "北海道", "札幌市中央区", "以下に掲載がない場合"},
        {4, "0600042", "北海道", "札幌市中央区", "大通西（１～１９丁目）"},
        {5, "0600042", "北海道", "札幌市中央区", "大通西（２０丁目）"},
        // 39 bytes, then a two-byte character across byte 40.
        {6, "9999999", "ABCDEFGHIJ", "KLMNOPQRSTUVWXYZ0123456789ABC", "字残り"},
    };
    for (const Town& t : towns)
        addRowTo(kubun, QStringLiteral("tTown.DB"),
                 {{QStringLiteral("SearchKey"), t.key}, {QStringLiteral("Yubin"), t.yubin},
                  {QStringLiteral("Address1"), QString::fromUtf8(t.a1)}, {QStringLiteral("Address2"), QString::fromUtf8(t.a2)},
                  {QStringLiteral("Address3"), QString::fromUtf8(t.a3)}});
    QStringList asked;
    int answer = 0;
    auto choose = [&](const QString& key) {
        asked << key;
        return answer;
    };
    struct Case {
        const char* stored;
        const char* typed;
        int answer;
        bool changed;
        const char *postCode, *address1, *address2;
    };
    const Case cases[] = {
        {"", "100-0001", 0, true, "100-0001", "東京都千代田区千代田", ""},
        {"", "100-    ", 0, true, "100-0000", "東京都千代田区", ""},  // three digits: the rest zeros
        {"100-0001", "100-0001", 0, false, "100-0001", "", ""},     // unchanged: no look-up
        {"", "060-0042", 5, true, "060-0042", "北海道札幌市中央区大通西（２０丁目）", ""},
        {"", "060-0042", 0, false, "", "", ""},  // the list left without a choice
        {"", "123-4567", 0, false, "", "", ""},
        {"", "999-9999", 0, true, "999-9999", "ABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789ABC", "字残り"},
    };
    for (const Case& c : cases) {
        TBumonRow row;
        row.postCode = QString::fromUtf8(c.stored);
        answer = c.answer;
        asked.clear();
        EXPECT_EQ(funcBumonYubinSet(kubun, QString::fromUtf8(c.typed), choose, row), c.changed) << c.typed;
        EXPECT_EQ(row.postCode, QString::fromUtf8(c.postCode).isEmpty() ? QString::fromUtf8(c.stored) : QString::fromUtf8(c.postCode))
            << c.typed;
        EXPECT_EQ(row.address1, QString::fromUtf8(c.address1)) << c.typed;
        EXPECT_EQ(row.address2, QString::fromUtf8(c.address2)) << c.typed;
        EXPECT_EQ(asked, QString::fromUtf8(c.typed).startsWith(QStringLiteral("060")) ? QStringList{QStringLiteral("0600042")}
                                                                                          : QStringList{})
            << c.typed;
    }
}

}  // namespace

