// Posts: the stored form of codes, the key check against every row
// (the hidden one included), the counter, and the delete rules.
#include "masters/Posts.h"

#include "masters/tests/OrgFixture.h"

#include "foundation/core/uGfunc.h"

using namespace wd;
using namespace wd::masters;

namespace {

class PostsTest : public test::OrgFixture {
protected:
    // With the default key of -1 the update adds a post and leaves its new SearchKey in row.key;
    // an existing key edits that row instead. Expects success without a message, so it serves
    // accepted saves only.
    int save(const QString& code, const QString& name, int key = -1)
    {
        TPostRow row{key, code, name};
        // Must exist before the call below, because it records the messages shown while it is in
        // scope.
        MsgScript script;
        EXPECT_TRUE(procPostUpdate(company, row, QStringLiteral("役職設定")));
        EXPECT_EQ(script.count(), 0);
        return row.key;
    }
};

TEST_F(PostsTest, CodesArePaddedAndListedInCodeOrderWithoutTheHiddenRow)
{
    // The higher code is saved first, so key order and code order differ and a listing by key
    // would fail the test.
    const int ten = save(QStringLiteral("10"), QStringLiteral("課長"));
    const int five = save(QStringLiteral("5"), QStringLiteral(""));  // a post without a name is accepted
    // Codes are right-aligned to four characters, which makes text order agree with numeric order:
    // "   5" sorts before "  10", while a bare "10" would sort before "5".
    EXPECT_EQ(value("mPost", QStringLiteral("SearchKey = %1").arg(five), "PostCD").toString(), QStringLiteral("   5"));
    // The counter holds the last key handed out, not the next free one.
    EXPECT_EQ(counter("POST"), five);
    EXPECT_EQ(five, ten + 1);
    const QList<TPostRow> rows = funcPostRows(company);
    // The table also holds the hidden row of key 0, which the listing leaves out. The assertion
    // guards the indexing below.
    ASSERT_EQ(rows.size(), 2);
    EXPECT_EQ(rows[0].key, five);
    EXPECT_EQ(rows[1].code, QStringLiteral("  10"));
    EXPECT_EQ(rows[1].name, QStringLiteral("課長"));
}

TEST_F(PostsTest, KeyCheck)
{
    // Holds code "1" for the cases below: a new post may not take it, while the post itself may
    // keep it.
    const int one = save(QStringLiteral("1"), QStringLiteral("部長"));
    struct Case {
        int key;
        const char* typed;
        int expected;
        const char* message;
    };
    // The result is 1 for an accepted code and -1 for a refused one. Surrounding blanks are
    // dropped first, the full-width one included, so " 1 " collides with "1". "01" does not: it is
    // compared as text, and "  01" differs from "   1". The quote in "x'1" has to reach the query
    // as part of the value.
    const Case cases[] = {
        {-1, "", -1, "役職ｺｰﾄﾞが未入力です。"},
        {-1, "　 ", -1, "役職ｺｰﾄﾞが未入力です。"},
        {-1, "1", -1, "役職ｺｰﾄﾞ：1 は登録されています。"},
        {-1, " 1 ", -1, "役職ｺｰﾄﾞ：1 は登録されています。"},
        {-1, "zzzz", -1, "役職ｺｰﾄﾞ：zzzz は登録されています。"},  // the hidden row's
        {-1, "01", 1, nullptr},
        {one, "1", 1, nullptr},  // its own code
        {-1, "x'1", 1, nullptr},
    };
    for (const Case& c : cases) {
        MsgScript script;
        EXPECT_EQ(funcPostKeyCheck(company, c.key, QString::fromUtf8(c.typed), QStringLiteral("役職設定")), c.expected)
            << c.typed;
        if (c.message) {
            // Stops here when nothing was shown, since the next lines read the first message.
            ASSERT_EQ(script.count(), 1) << c.typed;
            EXPECT_EQ(script.shown()[0].text, QString::fromUtf8(c.message));
            EXPECT_EQ(script.shown()[0].kind, MsgKind::Warning);
        } else {
            EXPECT_EQ(script.count(), 0) << c.typed;
        }
    }
}

TEST_F(PostsTest, AnEditKeepsTheKeyAndTheCounter)
{
    const int key = save(QStringLiteral("1"), QStringLiteral("部長"));
    save(QStringLiteral("2"), QStringLiteral("本部長"), key);
    EXPECT_EQ(counter("POST"), key);
    // The hidden row and the edited post; a third row would mean that the edit was added as a new
    // post.
    EXPECT_EQ(count("mPost"), 2);
    EXPECT_EQ(value("mPost", QStringLiteral("SearchKey = %1").arg(key), "PostNM").toString(), QStringLiteral("本部長"));
}

TEST_F(PostsTest, ANameOfBlanksIsStoredAsNone)
{
    for (const QString& blanks : {QStringLiteral("   "), QStringLiteral("\u3000\u3000")}) {
        // Starts from a real name, so the blanks have to replace something already stored.
        const int key = save(QStringLiteral("1"), QStringLiteral("部長"));
        save(QStringLiteral("1"), blanks, key);
        EXPECT_EQ(value("mPost", QStringLiteral("SearchKey = %1").arg(key), "PostNM").toString(), QString());
        // Removes the post so that the second kind of blank starts with code 1 free again.
        db::Query(company, QStringLiteral("DELETE FROM mPost WHERE SearchKey = %1").arg(key)).execSQL();
    }
}

TEST_F(PostsTest, APostHeldByAnEmployeeIsNeverDeleted)
{
    const int key = save(QStringLiteral("1"), QStringLiteral("部長"));
    // The employee refers to the post by its key, and that reference alone blocks the delete.
    addEmployee(1, 0, key);
    MsgScript script;
    // The script holds no answers: the refusal is a plain message and no question is put to the
    // user.
    EXPECT_EQ(funcPostDelete(company, key, QStringLiteral("部長"), QStringLiteral("役職設定")), TDeleteResult::Refused);
    ASSERT_EQ(script.count(), 1);
    EXPECT_EQ(script.shown()[0].lines(),
              (QStringList{QStringLiteral("役職：部長 は社員設定で使用中の為、削除は実行されません。"),
                           QStringLiteral("削除する場合は社員設定変更後に行って下さい。")}));
    EXPECT_EQ(count("mPost", QStringLiteral("SearchKey = %1").arg(key)), 1);
}

TEST_F(PostsTest, DeletingClearsThePostOfPastPaymentsAfterTheWarning)
{
    const int key = save(QStringLiteral("1"), QStringLiteral("部長"));
    // A second post with its own payment row shows that the clearing is limited to the deleted
    // key.
    const int other = save(QStringLiteral("2"), QStringLiteral("課長"));
    addRow(QStringLiteral("tBeforeMeisai.DB"), {{QStringLiteral("SearchKey"), 1}, {QStringLiteral("SyainKey"), 1}, {QStringLiteral("PostKey"), key}});
    addRow(QStringLiteral("tBeforeMeisai.DB"), {{QStringLiteral("SearchKey"), 2}, {QStringLiteral("SyainKey"), 2}, {QStringLiteral("PostKey"), other}});

    {
        // Answers are used in order: Ok to the warning, Cancel to the confirmation after it.
        // Cancelling at that late point must still leave the payment row untouched. The block ends
        // this script before the next one starts.
        MsgScript script{MsgScript::Ok, MsgScript::Cancel};
        EXPECT_EQ(funcPostDelete(company, key, QStringLiteral("部長"), QStringLiteral("役職設定")), TDeleteResult::Cancelled);
        EXPECT_EQ(count("tBeforeMeisai", QStringLiteral("PostKey = %1").arg(key)), 1);
    }
    MsgScript script{MsgScript::Ok, MsgScript::Ok};
    EXPECT_EQ(funcPostDelete(company, key, QStringLiteral("部長"), QStringLiteral("役職設定")), TDeleteResult::Deleted);
    ASSERT_EQ(script.count(), 2);
    EXPECT_EQ(script.shown()[0].lines(),
              (QStringList{QStringLiteral("役職：部長 は過去明細金額設定で使用されています。"),
                           QStringLiteral("削除を行った場合、過去明細金額設定で登録されている 役職：部長 に関するデータの役職内容は全てクリアされる為、注意が必要です。"),
                           QString(), QString()}));
    EXPECT_EQ(script.shown()[1].kind, MsgKind::Confirmation);
    EXPECT_EQ(count("mPost", QStringLiteral("SearchKey = %1").arg(key)), 0);
    // The past payment survives the delete; its reference to the post becomes 0.
    EXPECT_EQ(count("tBeforeMeisai", QStringLiteral("PostKey = 0")), 1);
    EXPECT_EQ(count("tBeforeMeisai", QStringLiteral("PostKey = %1").arg(other)), 1);
}

TEST_F(PostsTest, TheHiddenRowIsNeverDeleted)
{
    MsgScript script;
    // Key 0 is refused although no employee or payment refers to it.
    EXPECT_EQ(funcPostDelete(company, 0, QString(), QStringLiteral("役職設定")), TDeleteResult::Refused);
    EXPECT_EQ(count("mPost", QStringLiteral("SearchKey = 0")), 1);
}

}  // namespace
