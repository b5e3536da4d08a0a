/*
 * Checks how message texts become lines in a box, what the message functions return, and how the
 * shared message panels are written. MsgScript stands in for the user: it supplies the answers and
 * records each box, and the tests then read kind, text and lines from that record. The error
 * reports are checked by the same route, since they end in the same kind of box. One test runs in
 * a separate process to see a real QMessageBox, and the last one works on plain labels.
 */
#include "MsgScript.h"
#include "uGfunc.h"

#include <QApplication>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTimer>
#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <stdexcept>

using namespace wd;

namespace {

// The function returns a value, so it cannot use ASSERT; the early return keeps shown[0] from
// being read when the count is wrong.
QStringList linesOfOnlyBox(const MsgScript& script, int kind)
{
    const auto shown = script.shown();
    EXPECT_EQ(shown.size(), 1);
    if (shown.size() != 1)
        return {};
    EXPECT_EQ(shown[0].kind, kind);
    return shown[0].lines();
}

TEST(FuncMsgDlg, EachCommaStartsALine)
{
    struct Case {
        const char* text;
        int kind;
        QStringList lines;
    };
    // A comma splits, except between double quotes, which are themselves dropped: "a,b",c gives
    // a,b and c. Two slashes end the text, so 保存先は//server/share,です leaves one line. Two commas in
    // a row keep an empty line between them.
    const Case cases[] = {
        {"環境ファイルが存在しないか、又は環境ファイルが壊れています。,"
         "システムをアンインストール及び再セットアップしてから再度実行して下さい。",
         MsgKind::Error,
         {"環境ファイルが存在しないか、又は環境ファイルが壊れています。",
          "システムをアンインストール及び再セットアップしてから再度実行して下さい。"}},
        {"\"a,b\",c", MsgKind::Information, {"a,b", "c"}},
        {"保存先は//server/share,です", MsgKind::Warning, {"保存先は"}},
        {"一,,三", MsgKind::Warning, {"一", "", "三"}},
    };
    for (const Case& c : cases) {
        MsgScript script;
        EXPECT_TRUE(funcMsgDlg(QString::fromUtf8(c.text), c.kind)) << c.text;
        EXPECT_EQ(linesOfOnlyBox(script, c.kind), c.lines) << c.text;
    }
}

TEST(FuncMsgDlg, ResultsOfEmptyTextsUnknownKindsAndConfirmations)
{
    // Two answers are enough: kinds 7 and -1 return true without opening a box, and so use up
    // none.
    MsgScript script{MsgScript::Ok, MsgScript::Cancel};
    EXPECT_TRUE(funcMsgDlg(QStringLiteral("続けますか？"), MsgKind::Confirmation));
    EXPECT_FALSE(funcMsgDlg(QStringLiteral("削除しますか？"), MsgKind::Confirmation));
    EXPECT_TRUE(funcMsgDlg(QStringLiteral("見えない"), 7));
    EXPECT_TRUE(funcMsgDlg(QStringLiteral("見えない"), -1));
    // Having no text outweighs the kind: kind 7 returned true with a text above, but returns false
    // when the text is empty or only a comment.
    for (const int kind : {0, 1, 2, 3, 7}) {
        EXPECT_FALSE(funcMsgDlg(QString(), kind)) << kind;
        EXPECT_FALSE(funcMsgDlg(QStringLiteral("//comment only"), kind)) << kind;
    }
    const auto shown = script.shown();
    ASSERT_EQ(shown.size(), 2) << "only the two confirmations were shown";
    EXPECT_EQ(shown[0].text, QStringLiteral("続けますか？"));
    EXPECT_EQ(shown[1].text, QStringLiteral("削除しますか？"));
}

TEST(FuncMsgDlg, ABoxHoldsAtMost51Lines)
{
    QStringList many;
    for (int i = 1; i <= 60; ++i)
        many << QString::number(i);
    MsgScript script;
    EXPECT_TRUE(funcMsgDlg(many.join(QLatin1Char(',')), MsgKind::Information));
    // Lines past the limit are dropped, not moved to a second box, since the helper accepts
    // exactly one.
    EXPECT_EQ(linesOfOnlyBox(script, MsgKind::Information), many.mid(0, kMsgMaxLines));
}

TEST(ErrorReports, EngineErrorsShowCaptionAndAtMostThirtyEntries)
{
    QList<db::ErrorEntry> entries;
    // With 35 entries the box holds the caption and the first 30, so 31 lines. The codes run on
    // from General + 1, printed as 8450, to General + 30, printed as 8479.
    for (int i = 1; i <= 35; ++i)
        entries.append({db::ErrorCode::General + i, QStringLiteral("エラー%1").arg(i)});
    MsgScript script;
    procDBEngineError(db::DbError(entries), QStringLiteral("社員マスタ"), QStringLiteral("FormCreate"));
    const QStringList lines = linesOfOnlyBox(script, MsgKind::Error);
    ASSERT_EQ(lines.size(), 31);
    EXPECT_EQ(lines.first(), QStringLiteral("社員マスタ(FormCreate)"));
    EXPECT_EQ(lines[1], QStringLiteral("8450 :エラー1"));
    EXPECT_EQ(lines.last(), QStringLiteral("8479 :エラー30"));
}

TEST(ErrorReports, MessagesFollowTheLineRuleToo)
{
    MsgScript script;
    // The comma inside the engine's message splits it too, and the space after the comma stays at
    // the start of the next line.
    procDBEngineError(db::DbError(db::ErrorCode::KeyViolation, QStringLiteral("Key violation, table tMeisai")),
                      QStringLiteral("uMNLog"), QStringLiteral("InsertRecord"));
    procDatabaseError(QStringLiteral("disk full"), QStringLiteral("メイン"), QStringLiteral("M_F_AClick"));
    procErrorMsg(QStringLiteral("一行目,二行目"));
    // An empty message opens no box, so four calls leave three records.
    procErrorMsg(QString());
    const auto shown = script.shown();
    ASSERT_EQ(shown.size(), 3);
    EXPECT_EQ(shown[0].lines(), (QStringList{"uMNLog(InsertRecord)", "9729 :Key violation", " table tMeisai"}));
    EXPECT_EQ(shown[1].lines(), (QStringList{"メイン(M_F_AClick)", "disk full"}));
    EXPECT_EQ(shown[2].lines(), (QStringList{"一行目", "二行目"}));
    for (const auto& s : shown)
        EXPECT_EQ(s.kind, MsgKind::Error);
}

// Runs in a process of its own, where noticelib.so was never loaded.
TEST(FuncMsgDlgDeathTest, WithoutNoticelibTheBoxIsShownDirectly)
{
    // The threadsafe style runs the test binary again for the child, so nothing loaded by earlier
    // tests is present there.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(
        {
            QTemporaryDir emptyLibraryFolder;
            qputenv("WAGEDESK_LIBDIR", QFile::encodeName(emptyLibraryFolder.path()));
            bool scriptRefused = false;
            try {
                // With the library folder empty the script cannot be set up and throws; the catch
                // turns that into part of the exit code.
                MsgScript script;
            } catch (const std::runtime_error&) {
                scriptRefused = true;
            }
            QString title;
            QTimer::singleShot(50, [&] {
                // Runs in the modal loop of the box, which blocks funcMsgDlg until a button is
                // clicked. Exit code 3 means that no message box was found, 1 that a check failed.
                auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
                if (!box)
                    std::exit(3);
                title = box->windowTitle();
                for (QAbstractButton* b : box->buttons())
                    if (b->text() == QStringLiteral("キャンセル"))
                        b->click();
            });
            const bool confirmed = funcMsgDlg(QStringLiteral("よろしいですか？"), MsgKind::Confirmation);
            std::exit(scriptRefused && !confirmed && title == QStringLiteral("確認") ? 0 : 1);
        },
        ::testing::ExitedWithCode(0), "");
}

TEST(MsgPanels, TextGoesToMessagePanelsOnly)
{
    // Held by unique_ptr so that one panel can be destroyed in the middle of the test.
    auto panel0 = std::make_unique<QLabel>();
    auto panel1 = std::make_unique<QLabel>();
    auto info = std::make_unique<QLabel>(QStringLiteral("会社"));
    procMsgPanelSet(panel0.get(), panel1.get());
    procCoInfoPanelSet(info.get(), nullptr, nullptr);

    procMsgPanelText(1, QStringLiteral("処理中"));
    EXPECT_EQ(panel1->text(), QStringLiteral("処理中"));
    // Any of these indexes falls back to panel 0. The text differs each time, so a leftover from
    // the previous round cannot pass.
    for (const int index : {5, -1, 2}) {
        procMsgPanelText(index, QStringLiteral("index %1").arg(index));
        EXPECT_EQ(panel0->text(), QStringLiteral("index %1").arg(index));
    }
    EXPECT_EQ(info->text(), QStringLiteral("会社"));
    procMsgPanelText(1, QString());
    EXPECT_TRUE(panel1->text().isEmpty());

    // A panel that went away with its window is simply skipped.
    panel0.reset();
    // The entry turns null by itself when the label is destroyed; nobody had to unregister it.
    EXPECT_EQ(MsgPanels[0], nullptr);
    procMsgPanelText(0, QStringLiteral("no panel"));
    procMsgPanelSet(nullptr, nullptr);
    procCoInfoPanelSet(nullptr, nullptr, nullptr);
}

}  // namespace
