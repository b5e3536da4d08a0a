// Institutions and branches: code checks, counters, short names, code
// look-ups in the installed table, the use check of a branch, the delete
// rules and the dictionary searches the pickers run.
#include "masters/Banks.h"

#include "masters/tests/OrgFixture.h"

#include "foundation/core/uGfunc.h"

using namespace wd;
using namespace wd::masters;

namespace {

const QString kCaption = QStringLiteral("金融機関設定");

// Works with two sets of data: the installed bank table in kubun, filled here, and the company's
// own institutions and branches, which start empty and are added by each test through addBank and
// addBranch.
class BanksTest : public test::OrgFixture {
protected:
    void SetUp() override
    {
        // Has to come first, as the databases used below belong to the base fixture.
        OrgFixture::SetUp();
        createDicTables(kubun);
        struct Row {
            const char *bank, *bankKanji, *bankKana, *siten, *sitenKanji, *sitenKana;
        };
        // One row per branch with the bank's columns repeated, so five rows hold three banks.
        // Branch code 001 occurs under all three, so a branch is found only by bank and branch
        // code together. The quote in one branch name is there for the search test.
        const Row rows[] = {
            {"0001", "みずなみ銀行", "ﾐｽﾞﾅﾐ", "001", "東京営業部", "ﾄｳｷｮｳ"},
            {"0001", "みずなみ銀行", "ﾐｽﾞﾅﾐ", "004", "丸の内中央支店", "ﾏﾙﾉｳﾁﾁｭｳｵｳ"},
            {"0005", "三つ葉ＵＦＪ銀行", "ﾐﾂﾊﾞﾕｰｴﾌｼﾞｪｲ", "001", "本店", "ﾎﾝﾃﾝ"},
            {"0005", "三つ葉ＵＦＪ銀行", "ﾐﾂﾊﾞﾕｰｴﾌｼﾞｪｲ", "010", "新宿'中央支店", "ｼﾝｼﾞｭｸﾁｭｳｵｳ"},
            {"0009", "三井住吉銀行", "ﾐﾂｲｽﾐﾖｼ", "001", "東京中央", "ﾄｳｷｮｳﾁｭｳｵｳ"},
        };
        int key = 0;
        for (const Row& r : rows)
            addRowTo(kubun, QStringLiteral("tBank.DB"),
                     {{QStringLiteral("SearchKey"), ++key}, {QStringLiteral("BankCode"), r.bank},
                      {QStringLiteral("BankKanji"), QString::fromUtf8(r.bankKanji)},
                      {QStringLiteral("BankKana"), QString::fromUtf8(r.bankKana)},
                      {QStringLiteral("SitenCode"), r.siten}, {QStringLiteral("SitenKanji"), QString::fromUtf8(r.sitenKanji)},
                      {QStringLiteral("SitenKana"), QString::fromUtf8(r.sitenKana)}});
    }

    // Runs the check and then the update, both of which must pass, and returns the key that the
    // update leaves in the row. EXPECT is used because the fatal ASSERT macros cannot stand in a
    // function that returns a value.
    int addBank(const QString& code, const QString& name)
    {
        TKinyuuRow row;
        row.code = code;
        row.name = name;
        row.ryaku = funcRyakusyo(name);
        MsgScript script;
        EXPECT_EQ(funcKinyuuDataCheck(company, row, kCaption), TDataCheck::Passed);
        EXPECT_TRUE(funcKinyuuUpdate(company, row, kCaption));
        return row.key;
    }

    // bank is the key returned by addBank, not the bank code.
    int addBranch(int bank, const QString& code, const QString& name)
    {
        TSitenRow row;
        row.kinyuuKey = bank;
        row.code = code;
        row.name = name;
        MsgScript script;
        EXPECT_EQ(funcSitenDataCheck(company, row, kCaption), TDataCheck::Passed);
        EXPECT_TRUE(funcSitenUpdate(company, row, kCaption));
        return row.key;
    }
};

TEST_F(BanksTest, ShortNamesAreCutOnACharacterBoundary)
{
    // The limit is 10 bytes, with a full-width character counting as two: five of them fill it
    // exactly.
    EXPECT_EQ(funcRyakusyo(QStringLiteral("三つ葉ＵＦＪ銀行")), QStringLiteral("三つ葉ＵＦ"));
    EXPECT_EQ(funcRyakusyo(QStringLiteral("ABCDEFGHI銀行")), QStringLiteral("ABCDEFGHI"));  // 銀 would end at byte 11
    // Half-width kana count one byte each, so ten of the eleven characters stay.
    EXPECT_EQ(funcRyakusyo(QStringLiteral("ｱｲｳｴｵｶｷｸｹｺｻ")), QStringLiteral("ｱｲｳｴｵｶｷｸｹｺ"));
    EXPECT_EQ(funcRyakusyo(QString()), QString());
}

TEST_F(BanksTest, CodeLookUpInTheInstalledTable)
{
    TKinyudicRec bank;
    // Short codes are matched as if filled with leading zeros: "5" finds 0005, and below "10"
    // finds branch 010.
    ASSERT_TRUE(funcBankCodeFind(kubun, QStringLiteral("5"), bank));
    EXPECT_EQ(bank.BankCode, QStringLiteral("0005"));
    EXPECT_EQ(bank.BankKanji, QStringLiteral("三つ葉ＵＦＪ銀行"));
    EXPECT_EQ(bank.BankKana, QStringLiteral("ﾐﾂﾊﾞﾕｰｴﾌｼﾞｪｲ"));
    // 7 is a proper number that is not installed, and "x" is no number; both simply find nothing.
    EXPECT_FALSE(funcBankCodeFind(kubun, QStringLiteral("7"), bank));
    EXPECT_FALSE(funcBankCodeFind(kubun, QStringLiteral("x"), bank));

    TSitendicRec branch;
    ASSERT_TRUE(funcBranchCodeFind(kubun, QStringLiteral("5"), QStringLiteral("10"), branch));
    EXPECT_EQ(branch.SitenCode, QStringLiteral("010"));
    EXPECT_EQ(branch.SitenKanji, QStringLiteral("新宿'中央支店"));
    // Branch 010 is installed under 0005 only, so the same code under bank 1 must fail.
    EXPECT_FALSE(funcBranchCodeFind(kubun, QStringLiteral("1"), QStringLiteral("10"), branch));
}

TEST_F(BanksTest, CodeChecks)
{
    const int a = addBank(QStringLiteral("0001"), QStringLiteral("みずなみ銀行"));
    const int b = addBank(QStringLiteral("0005"), QStringLiteral("三つ葉ＵＦＪ銀行"));
    // The key of the newest institution is the counter's value, which shows that keys are drawn
    // from KINYUU.
    EXPECT_EQ(counter("KINYUU"), b);
    addBranch(a, QStringLiteral("001"), QStringLiteral("東京営業部"));
    addBranch(b, QStringLiteral("001"), QStringLiteral("本店"));  // another institution's code may repeat

    struct Case {
        int key;
        const char* code;
        TDataCheck expected;
        const char* message;
    };
    // Key -1 stands for a row not yet stored. Row a may keep its own code 0001, but b may not take
    // it. 0009 passes although the installed table has it, because only the company's own rows
    // count as duplicates.
    const Case banks[] = {
        {-1, "", TDataCheck::EmptyCode, "金融機関ｺｰﾄﾞが未入力です。"},
        {-1, "0001", TDataCheck::Duplicate, "このコードは登録されています。"},
        {a, "0001", TDataCheck::Passed, nullptr},
        {b, "0001", TDataCheck::Duplicate, "このコードは登録されています。"},
        {-1, "0009", TDataCheck::Passed, nullptr},
    };
    for (const Case& c : banks) {
        TKinyuuRow row;
        row.key = c.key;
        row.code = QString::fromUtf8(c.code);
        MsgScript script;
        EXPECT_EQ(funcKinyuuDataCheck(company, row, kCaption), c.expected) << c.code;
        // Compares the first message, or an empty text when none came, so the passing cases also
        // prove that nothing was shown.
        EXPECT_EQ(script.count() ? script.shown()[0].text : QString(), c.message ? QString::fromUtf8(c.message) : QString());
    }
    // A code of one blank counts as empty. 001 clashes with the branch already under a, while 002
    // is free there.
    const Case branches[] = {
        {-1, " ", TDataCheck::EmptyCode, "支店ｺｰﾄﾞが未入力です。"},
        {-1, "001", TDataCheck::Duplicate, "このコードは登録されています。"},
        {-1, "002", TDataCheck::Passed, nullptr},
    };
    for (const Case& c : branches) {
        TSitenRow row;
        row.kinyuuKey = a;
        row.code = QString::fromUtf8(c.code);
        MsgScript script;
        EXPECT_EQ(funcSitenDataCheck(company, row, kCaption), c.expected) << c.code;
        EXPECT_EQ(script.count() ? script.shown()[0].text : QString(), c.message ? QString::fromUtf8(c.message) : QString());
    }
}

TEST_F(BanksTest, TheTreeIsInCodeOrder)
{
    // Added in reverse on purpose: 0005 is stored before 0001 and branch 004 before 001, so a tree
    // in order of entry would fail the checks below.
    const int b = addBank(QStringLiteral("0005"), QStringLiteral("三つ葉ＵＦＪ銀行"));
    const int a = addBank(QStringLiteral("0001"), QStringLiteral("みずなみ銀行ながいな"));
    addBranch(a, QStringLiteral("004"), QStringLiteral("丸の内中央支店"));
    const int a1 = addBranch(a, QStringLiteral("001"), QStringLiteral("東京営業部"));
    const QList<TKinyuuNode> tree = funcKinyuuTree(company);
    ASSERT_EQ(tree.size(), 2);
    EXPECT_EQ(tree[0].bank.key, a);
    EXPECT_EQ(tree[0].bank.name, QStringLiteral("みずなみ銀行ながいな"));  // 20 bytes
    // The short name is cut to five full-width characters, 10 bytes, while the full name keeps all
    // 20.
    EXPECT_EQ(tree[0].bank.ryaku, QStringLiteral("みずなみ銀"));
    ASSERT_EQ(tree[0].branches.size(), 2);
    EXPECT_EQ(tree[0].branches[0].key, a1);
    EXPECT_EQ(funcSitenNodeText(tree[0].branches[0]), QStringLiteral("001：東京営業部"));
    EXPECT_EQ(tree[1].bank.key, b);
    // An institution without branches still has its node.
    EXPECT_TRUE(tree[1].branches.isEmpty());
}

// The values of the transfer files are stored only as their fields read
// them: a save refuses, with the field's message and nothing stored, what
// an edit of the window would refuse.
TEST_F(BanksTest, ASaveStoresNothingItsFieldsRulesRefuse)
{
    // Each case spoils one field of a row that is otherwise valid, so the message can come only
    // from that field's rule. The lengths lie past the limits: 21 bytes against 20 for the name,
    // 30 characters against 20 for the reading.
    const struct {
        const char* what;
        // A plain function pointer is enough, as none of the lambdas captures anything.
        void (*change)(TKinyuuRow&);
        QString message;
    } cases[] = {
        {"a signed code", [](TKinyuuRow& r) { r.code = QStringLiteral("-001"); },
         QStringLiteral("「金融機関コード」には半角数字4桁を入力して下さい。")},
        {"letters as the consignor code", [](TKinyuuRow& r) { r.itakuCode = QStringLiteral("ABC"); },
         QStringLiteral("「委託者コード」には半角数字10桁以内を入力して下さい。")},
        {"full-width digits as the consignor code", [](TKinyuuRow& r) { r.itakuCode = QStringLiteral("１２３"); },
         QStringLiteral("「委託者コード」には半角数字10桁以内を入力して下さい。")},
        {"romaji as the reading", [](TKinyuuRow& r) { r.kana = QStringLiteral("mitsuba"); },
         QStringLiteral("「金融機関カナ」には半角カナ20文字以内を入力して下さい。")},
        {"a reading with a line break", [](TKinyuuRow& r) { r.kana = QStringLiteral("ﾐﾂ\nﾊﾞ"); },
         QStringLiteral("「金融機関カナ」には改行やタブなどの制御文字を入力できません。")},
        {"a reading of 30", [](TKinyuuRow& r) { r.kana = QString(30, QChar(0xff71)); },
         QStringLiteral("「金融機関カナ」には半角カナ20文字以内を入力して下さい。")},
        {"no name", [](TKinyuuRow& r) { r.name = QStringLiteral("   "); }, QStringLiteral("「金融機関名」を入力して下さい。")},
        {"a name of 21 bytes", [](TKinyuuRow& r) { r.name = QStringLiteral("みずなみ銀行ながいなa"); },
         QStringLiteral("「金融機関名」は全角10文字（半角20文字）以内で入力して下さい。")},
        {"an emoji in the name", [](TKinyuuRow& r) { r.name = QStringLiteral("銀行\U0001F600"); },
         QStringLiteral("「金融機関名」に使用できない文字があります。（\U0001F600）")},
    };
    const int key = addBank(QStringLiteral("0005"), QStringLiteral("三つ葉銀行"));
    for (const auto& c : cases) {
        TKinyuuRow row;
        // Read afresh for each case, so that the change of one case does not carry over into the
        // next.
        ASSERT_TRUE(funcKinyuuRead(company, key, row));
        c.change(row);
        MsgScript script;
        EXPECT_FALSE(funcKinyuuUpdate(company, row, kCaption)) << c.what;
        // value(0) yields an empty message when none was shown, so the comparison fails without an
        // access past the end of the list.
        EXPECT_EQ(script.shown().value(0).text.toStdString(), c.message.toStdString()) << c.what;
        TKinyuuRow stored;
        // Reads the row back from the database, because the row in memory holds the refused value
        // either way.
        ASSERT_TRUE(funcKinyuuRead(company, key, stored));
        EXPECT_EQ(stored.code, QStringLiteral("0005")) << c.what;
        EXPECT_EQ(stored.name, QStringLiteral("三つ葉銀行")) << c.what;
        // addBank sets neither the reading nor the consignor code, so both must still be empty.
        EXPECT_TRUE(stored.kana.isEmpty() && stored.itakuCode.isEmpty()) << c.what;
    }
    TSitenRow branch;
    branch.kinyuuKey = key;
    // Two digits where three are required: unlike the look-up in the installed table, the save
    // does not fill up a short code.
    branch.code = QStringLiteral("01");
    branch.name = QStringLiteral("本店");
    MsgScript script;
    EXPECT_FALSE(funcSitenUpdate(company, branch, kCaption));
    EXPECT_EQ(script.shown().value(0).text, QStringLiteral("「支店コード」には半角数字3桁を入力して下さい。"));
}

// Covers the four ways a branch can be used, then the deletion of branches and of their
// institution. The steps build on each other, since the institution can go only after its
// branches.
TEST_F(BanksTest, DeleteRules)
{
    const int a = addBank(QStringLiteral("0001"), QStringLiteral("みずなみ銀行"));
    const int both = addBranch(a, QStringLiteral("001"), QStringLiteral("東京営業部"));
    const int byCompany = addBranch(a, QStringLiteral("002"), QStringLiteral("二"));
    const int byEmployee = addBranch(a, QStringLiteral("003"), QStringLiteral("三"));
    const int unused = addBranch(a, QStringLiteral("004"), QStringLiteral("四"));
    // KikanNo and FuriSakiCD hold the branch's key. A row in tFuriGinkou makes it used by the
    // company, and one in tSFuri by an employee.
    addRow(QStringLiteral("tFuriGinkou.db"), {{QStringLiteral("Searchkey"), 1}, {QStringLiteral("KikanNo"), both}});
    addRow(QStringLiteral("tFuriGinkou.db"), {{QStringLiteral("Searchkey"), 2}, {QStringLiteral("KikanNo"), byCompany}});
    addRow(QStringLiteral("tSFuri.DB"), {{QStringLiteral("Syain"), 1}, {QStringLiteral("RowID"), 1},
                                         {QStringLiteral("SikyuKbn"), 0}, {QStringLiteral("FuriSakiCD"), both}});
    addRow(QStringLiteral("tSFuri.DB"), {{QStringLiteral("Syain"), 1}, {QStringLiteral("RowID"), 1},
                                         {QStringLiteral("SikyuKbn"), 1}, {QStringLiteral("FuriSakiCD"), byEmployee}});

    // The result tells where the branch is used: 1 by both, 2 by the company only, 3 by employees
    // only, 0 nowhere. The refusal text below names the places accordingly.
    EXPECT_EQ(funcDeleteCheck(company, both, kCaption), 1);
    EXPECT_EQ(funcDeleteCheck(company, byCompany, kCaption), 2);
    EXPECT_EQ(funcDeleteCheck(company, byEmployee, kCaption), 3);
    EXPECT_EQ(funcDeleteCheck(company, unused, kCaption), 0);
    {
        // One script collects the messages of all three refusals, so the indexes 0, 1 and 2 follow
        // the order of the calls.
        MsgScript script;
        EXPECT_EQ(funcSitenDelete(company, both, kCaption), TDeleteResult::Refused);
        EXPECT_EQ(script.shown().at(0).lines().at(0),
                  QStringLiteral("支店 001：東京営業部 は会社情報設定及び社員情報設定で使用中の為、削除は実行されません。"));
        EXPECT_EQ(funcSitenDelete(company, byEmployee, kCaption), TDeleteResult::Refused);
        EXPECT_EQ(script.shown().at(1).lines().at(1), QStringLiteral("削除する場合は社員情報設定変更後に行って下さい。"));
        // Refused because branches still exist under it, whether or not they are in use.
        EXPECT_EQ(funcKinyuuDelete(company, a, kCaption), TDeleteResult::Refused);
        EXPECT_EQ(script.shown().at(2).lines(),
                  (QStringList{QStringLiteral("金融機関 0001：みずなみ銀行 は支店が存在します。"),
                               QStringLiteral("支店から順に削除を行ってください。")}));
    }
    {
        // The Ok answers the confirmation, which only an unused branch gets as far as.
        MsgScript script{MsgScript::Ok};
        EXPECT_EQ(funcSitenDelete(company, unused, kCaption), TDeleteResult::Deleted);
        EXPECT_EQ(script.shown().at(0).lines(),
                  (QStringList{QStringLiteral("支店 004：四 を削除します。"), QStringLiteral("よろしいですか？")}));
    }
    // Emptied by SQL, because funcSitenDelete would refuse the three branches in use. The rows
    // that point to them stay, and they do not hold back the institution.
    db::Query(company, QStringLiteral("DELETE FROM mKinyuuSiten")).execSQL();
    {
        // The answers are used up in order: the first delete is cancelled and leaves the row, so
        // the second still finds it.
        MsgScript script{MsgScript::Cancel, MsgScript::Ok};
        EXPECT_EQ(funcKinyuuDelete(company, a, kCaption), TDeleteResult::Cancelled);
        EXPECT_EQ(funcKinyuuDelete(company, a, kCaption), TDeleteResult::Deleted);
    }
    EXPECT_EQ(count("mKinyuuKikan"), 0);
}

TEST_F(BanksTest, DictionarySearchesContainEveryTextGiven)
{
    TKinyudicClass banks;
    ASSERT_TRUE(banks.GetRecord());
    // Without conditions every bank is listed once: three, from the five branch rows.
    EXPECT_EQ(banks.Count, 3);
    // Both conditions must hold: "三" matches two banks, "ｲ" only one of them.
    ASSERT_TRUE(banks.GetRecord(QString(), QStringLiteral("三"), QStringLiteral("ｲｽ")));
    // "三" leaves 0005 and 0009, and of these only 0009 has "ｲｽ" in its reading.
    ASSERT_EQ(banks.Count, 1);
    EXPECT_EQ(banks.Items[0].BankCode, QStringLiteral("0009"));
    // Count follows the search, while TotalCount must not shrink to the one bank found.
    EXPECT_NE(banks.Count, banks.TotalCount);
    // Nothing found keeps the list.
    EXPECT_FALSE(banks.GetRecord(QStringLiteral("9"), QStringLiteral("みず"), QString()));
    // "9" fits only 0009 and "みず" only 0001, so no bank meets both; the one bank of the search
    // before is still listed.
    EXPECT_EQ(banks.Count, 1);

    TSitendicClass branches;
    ASSERT_TRUE(branches.GetRecord(QStringLiteral("0005")));
    EXPECT_EQ(branches.Count, 2);
    // Only the institution's own branches count; a quote is plain text.
    ASSERT_TRUE(branches.GetRecord(QStringLiteral("0005"), QString(), QStringLiteral("'中央"), QString()));
    // Had the quote ended the SQL text, the search would have failed; it has to find 新宿'中央支店
    // alone.
    ASSERT_EQ(branches.Count, 1);
    EXPECT_EQ(branches.Items[0].SitenCode, QStringLiteral("010"));
    // Branch 004 is installed, but under 0001, so a search within 0005 must not find it.
    EXPECT_FALSE(branches.GetRecord(QStringLiteral("0005"), QStringLiteral("004"), QString(), QString()));
}

}  // namespace
