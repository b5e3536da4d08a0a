// The bank-transfer file settings: the record lengths it takes, its list of
// source accounts, the pay date of a chosen month, and when OK closes it.
#include "foundation/core/MsgScript.h"
#include "foundation/core/tests/EmployeeFixture.h"
#include "foundation/core/uGfunc.h"
#include "foundation/core/uGlobal.h"
#include "foundation/printing/mFBData.h"

#include <QApplication>
#include <QTimer>

using namespace wd;
using namespace wd::test;

namespace {

// Each test starts with the three bank tables created but empty, so a test that needs a source
// account has to call addAccounts() before it runs FormCreate(), which reads them.
class FBData : public EmployeeFixture {
protected:
    void SetUp() override
    {
        EmployeeFixture::SetUp();
        // The file names of the OK test are built under this folder. A fatal failure in SetUp()
        // also keeps the test body from running.
        ASSERT_TRUE(out.isValid());
        for (const char* t : {"tFuriGinkou", "mKinyuuSiten", "mKinyuuKikan"})
            company.createTable(schema::tableDef(QString::fromLatin1(t)));
        // A global that outlives the dialog and the test. The OK test switches it to true and
        // back, so every test here starts from file mode.
        FBRequestMode = false;
    }

    // An account's KikanNo holds the SearchKey of a branch, and the branch's KinyuuKey that of a
    // bank: account 7 leads to branch 10 and bank 1, account 8 to branch 20 and bank 2. The bank
    // codes run against the keys (key 1 has 0005, key 2 has 0001), so a list sorted by key would
    // not pass for one sorted by code.
    void addAccounts()
    {
        addRow(QStringLiteral("mKinyuuKikan"), {{"SearchKey", 1}, {"KinyuuCode", "0005"}, {"KinyuuRyaku", "みなと"}});
        addRow(QStringLiteral("mKinyuuKikan"), {{"SearchKey", 2}, {"KinyuuCode", "0001"}, {"KinyuuRyaku", "あさひ"}});
        addRow(QStringLiteral("mKinyuuSiten"), {{"SearchKey", 10}, {"KinyuuKey", 1}, {"SitenCode", "100"}, {"SitenRyaku", "本店"}});
        addRow(QStringLiteral("mKinyuuSiten"), {{"SearchKey", 20}, {"KinyuuKey", 2}, {"SitenCode", "200"}, {"SitenRyaku", "駅前"}});
        addRow(QStringLiteral("tFuriGinkou"), {{"Searchkey", 7}, {"KikanNo", 10}, {"YokinKind", 0}, {"KouzaCode", "1234567"}});
        addRow(QStringLiteral("tFuriGinkou"), {{"Searchkey", 8}, {"KikanNo", 20}, {"YokinKind", 1}, {"KouzaCode", "7654321"}});
    }

    // Presses OK once the dialog runs; the dialog either closes or is
    // closed with Cancel afterwards.
    int pressOk(TmdlFBData& dialog, bool* stayed = nullptr)
    {
        // exec() blocks, so the click is queued first and runs inside its event loop, when the
        // dialog is visible. Capturing by reference works because exec() returns only after the
        // lambda has closed the dialog.
        QTimer::singleShot(0, &dialog, [&] {
            dialog.btnOk->click();
            if (stayed)
                *stayed = dialog.isVisible();
            // A refused OK leaves the dialog open, and exec() would then wait for ever. So
            // mrCancel as the result means that OK was refused, and mrOk that it was accepted.
            if (dialog.isVisible())
                dialog.btnEsc->click();
        });
        return dialog.exec();
    }

    QTemporaryDir out;
};

TEST_F(FBData, RecordLengthsOutsideTheRangeAreRefused)
{
    TmdlFBData dialog;
    dialog.FormCreate();
    dialog.kedtRecordLength->setText(QStringLiteral("150"));
    // 150 has to be in the field before this call, because it is the text that refused entries
    // fall back to. It stays so even after 120 and 256 were accepted: the 257 that follows them
    // brings back 150, not 256.
    dialog.FormShow();
    struct Case {
        const char* text;
        bool accepted;
    };
    // Both ends of the range count as valid, so each is tried with its outer neighbour. Zero, an
    // empty field and a number with a letter behind it are refused like a wrong length.
    const Case cases[] = {{"119", false}, {"120", true}, {"256", true}, {"257", false},
                          {"0", false},   {"", false},   {"1x", false}};
    for (const Case& c : cases) {
        // A new script for each case, so that count() speaks of this case's messages alone.
        MsgScript script;
        dialog.kedtRecordLength->setText(QString::fromLatin1(c.text));
        dialog.kedtRecordLengthExit();
        if (c.accepted) {
            EXPECT_EQ(script.count(), 0) << c.text;
            EXPECT_EQ(dialog.kedtRecordLength->text(), QString::fromLatin1(c.text));
        } else {
            // Fatal, because at(0) below needs an entry in the list.
            ASSERT_EQ(script.count(), 1) << c.text;
            EXPECT_EQ(script.shown().at(0).kind, MsgKind::Error);
            EXPECT_EQ(script.shown().at(0).text, QStringLiteral("入力値が不正です。（120 ～ 256）"));
            EXPECT_EQ(dialog.kedtRecordLength->text(), QStringLiteral("150")) << c.text;
        }
    }
    // The bare check must draw the same limits as the field does.
    EXPECT_FALSE(funcFBRecordLengthValid(119));
    EXPECT_TRUE(funcFBRecordLengthValid(120));
    EXPECT_TRUE(funcFBRecordLengthValid(256));
    EXPECT_FALSE(funcFBRecordLengthValid(257));
}

TEST_F(FBData, LeavingTheRecordLengthChecksItAndKeepsTheFocus)
{
    MsgScript script;
    TmdlFBData dialog;
    dialog.FormCreate();
    dialog.kedtRecordLength->setText(QStringLiteral("120"));
    dialog.show();
    // Widgets take the keyboard focus only in an active window. The events have to be processed
    // before the focus is asserted, or the rest of the test would prove nothing.
    QApplication::setActiveWindow(&dialog);
    dialog.kedtRecordLength->setFocus();
    QApplication::processEvents();
    ASSERT_TRUE(dialog.kedtRecordLength->hasFocus());
    dialog.kedtRecordLength->setText(QStringLiteral("300"));
    // Moving to the month field is what sets off the check here; the handler is not called by hand
    // as in the test above.
    dialog.kedtMonth->setFocus();
    QApplication::processEvents();
    // The focus goes out and comes back, yet the user must see one message, not a second one for
    // the return.
    EXPECT_EQ(script.count(), 1);
    EXPECT_EQ(dialog.kedtRecordLength->text(), QStringLiteral("120"));
    EXPECT_TRUE(dialog.kedtRecordLength->hasFocus());
}

TEST_F(FBData, SourceAccountsAndTheirKeys)
{
    addAccounts();
    // No row has the key -1, so the 20 and 8 expected below can only have been written while the
    // dialog was created, by choosing the first account.
    FBKikanNo = FBFuriKey = -1;
    TmdlFBData dialog;
    dialog.FormCreate();
    ASSERT_EQ(dialog.kcmbKaisyaKouza->count(), 2);
    // In bank code order; names padded to ten characters.
    EXPECT_EQ(dialog.kcmbKaisyaKouza->itemText(0),
              QStringLiteral("あさひ       ：駅前        |当座預金|7654321 "));
    // YokinKind 0 is shown as an ordinary deposit, 1 as a current account.
    EXPECT_EQ(dialog.kcmbKaisyaKouza->itemText(1),
              QStringLiteral("みなと       ：本店        |普通預金|1234567 "));
    EXPECT_EQ(FBKikanNo, 20);
    EXPECT_EQ(FBFuriKey, 8);
    dialog.kcmbKaisyaKouza->setCurrentIndex(1);
    dialog.kcmbKaisyaKouzaChange();
    EXPECT_EQ(FBKikanNo, 10);
    EXPECT_EQ(FBFuriKey, 7);
    // The query has to stand on the chosen account as well, not just the two global keys.
    EXPECT_EQ(dialog.qryFuriGinkou.field(QStringLiteral("KouzaCode")).asString(), QStringLiteral("1234567"));
}

TEST_F(FBData, PayDateOfTheChosenMonthOrRound)
{
    // KaisyaDef is global. The guard stands before the first change to it and lives to the end of
    // the test.
    const KeptCompanyRecord kept;
    KaisyaDef.KyuyoSikyu03 = encodeDate(2024, 3, 25);
    KaisyaDef.SyoyoSikyu02 = encodeDate(2024, 12, 10);
    TmdlFBData dialog;
    dialog.FormCreate();
    // Start and end are set to the same number, which chooses a single month; the click handler
    // then reads it.
    dialog.kpnlKyuyo->SetStno(3);
    dialog.kpnlKyuyo->SetEdno(3);
    dialog.kpnlKyuyoClick();
    EXPECT_EQ(dialog.kedtMonth->text(), QStringLiteral("3"));
    EXPECT_EQ(dialog.kedtDay->text(), QStringLiteral("25"));
    dialog.kpnlSyoyo->SetStno(2);
    dialog.kpnlSyoyo->SetEdno(2);
    dialog.kpnlSyoyoClick();
    // Round 2 gives 12, so the month field shows the month of the stored pay date and not the
    // number of the round.
    EXPECT_EQ(dialog.kedtMonth->text(), QStringLiteral("12"));
    EXPECT_EQ(dialog.kedtDay->text(), QStringLiteral("10"));
}

TEST_F(FBData, OkNeedsAnAccountAndInFileModeAUsableFile)
{
    const QString noAccount = QStringLiteral("振込元金融機関が選択されていません。");
    {
        // No account registered: refused in both modes.
        for (bool request : {true, false}) {
            MsgScript script;
            FBRequestMode = request;
            TmdlFBData dialog;
            dialog.FormCreate();
            // With a usable file name given, the missing account is the one thing left to refuse.
            dialog.kedtFileName->setText(out.filePath(QStringLiteral("fb.txt")));
            bool stayed = false;
            EXPECT_EQ(pressOk(dialog, &stayed), mrCancel);
            EXPECT_TRUE(stayed) << request;
            // Further messages may follow, but the one about the account has to come first.
            ASSERT_GE(script.count(), 1);
            EXPECT_EQ(script.shown().at(0).lines().at(0), noAccount);
        }
    }
    addAccounts();
    {
        // The request form needs no file.
        MsgScript script;
        FBRequestMode = true;
        TmdlFBData dialog;
        dialog.FormCreate();
        EXPECT_EQ(pressOk(dialog), mrOk);
        EXPECT_EQ(script.count(), 0);
    }
    {
        MsgScript script;
        FBRequestMode = false;
        TmdlFBData dialog;
        dialog.FormCreate();
        bool stayed = false;
        EXPECT_EQ(pressOk(dialog, &stayed), mrCancel);
        EXPECT_TRUE(stayed);
        // The account check passes by now, so the empty file name is what stops OK.
        EXPECT_EQ(script.shown().at(0).text, QStringLiteral("ファイル名を入力して下さい。"));
    }
    {
        MsgScript script;
        TmdlFBData dialog;
        dialog.FormCreate();
        dialog.kedtFileName->setText(out.filePath(QStringLiteral("fb.txt")));
        EXPECT_EQ(pressOk(dialog), mrOk);
        EXPECT_EQ(script.count(), 0);
        // OK accepts the name but does not create the file.
        EXPECT_FALSE(QFile::exists(out.filePath(QStringLiteral("fb.txt"))));
    }
}

}  // namespace
