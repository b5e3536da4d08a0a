#include "foundation/core/MsgScript.h"
#include "foundation/core/Presenter.h"
#include "foundation/core/uGfunc.h"

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>


using namespace wd;

namespace {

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
    MsgScript script{MsgScript::Ok, MsgScript::Cancel};
    EXPECT_TRUE(funcMsgDlg(QStringLiteral("続けますか？"), MsgKind::Confirmation));
    EXPECT_FALSE(funcMsgDlg(QStringLiteral("削除しますか？"), MsgKind::Confirmation));
    EXPECT_TRUE(funcMsgDlg(QStringLiteral("見えない"), 7));
    EXPECT_TRUE(funcMsgDlg(QStringLiteral("見えない"), -1));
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
    EXPECT_EQ(linesOfOnlyBox(script, MsgKind::Information), many.mid(0, kMsgMaxLines));
}

TEST(ErrorReports, EngineErrorsShowCaptionAndAtMostThirtyEntries)
{
    QList<db::ErrorEntry> entries;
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
    procDBEngineError(db::DbError(db::ErrorCode::KeyViolation, QStringLiteral("Key violation, table tMeisai")),
                      QStringLiteral("uMNLog"), QStringLiteral("InsertRecord"));
    procDatabaseError(QStringLiteral("disk full"), QStringLiteral("メイン"), QStringLiteral("M_F_AClick"));
    procErrorMsg(QStringLiteral("一行目,二行目"));
    procErrorMsg(QString());
    const auto shown = script.shown();
    ASSERT_EQ(shown.size(), 3);
    EXPECT_EQ(shown[0].lines(), (QStringList{"uMNLog(InsertRecord)", "9729 :Key violation", " table tMeisai"}));
    EXPECT_EQ(shown[1].lines(), (QStringList{"メイン(M_F_AClick)", "disk full"}));
    EXPECT_EQ(shown[2].lines(), (QStringList{"一行目", "二行目"}));
    for (const auto& s : shown)
        EXPECT_EQ(s.kind, MsgKind::Error);
}

// Without noticelib.so the presenter answers; without a presenter either,
// the box goes to stderr and a confirmation is refused.
TEST(FuncMsgDlgDeathTest, WithoutNoticelibThePresenterAnswers)
{
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(
        {
            // std::exit runs no destructor: the folder goes before it.
            auto emptyLibraryFolder = std::make_unique<QTemporaryDir>();
            qputenv("WAGEDESK_LIBDIR", QFile::encodeName(emptyLibraryFolder->path()));
            const bool plainConfirmed = funcMsgDlg(QStringLiteral("よろしいですか？"), MsgKind::Confirmation);
            const bool plainError = funcMsgDlg(QStringLiteral("エラー"), MsgKind::Error);
            static QStringList seen;
            presenter().messageBox = [](const QString& text, int kind) {
                seen << QStringLiteral("%1 %2").arg(kind).arg(text);
                return true;
            };
            const bool confirmed = funcMsgDlg(QStringLiteral("一行目,二行目"), MsgKind::Confirmation);
            const bool ok = !plainConfirmed && plainError && confirmed
                            && seen == QStringList{QStringLiteral("3 一行目\n二行目")};
            emptyLibraryFolder.reset();
            std::exit(ok ? 0 : 1);
        },
        ::testing::ExitedWithCode(0), "よろしいですか");
}

}  // namespace
