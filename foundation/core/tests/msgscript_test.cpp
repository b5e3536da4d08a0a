/*
 * Checks MsgScript, which answers funcMsgDlg in the user's place while it is in scope. Answers are
 * queued beforehand and taken one per dialog, a plain warning included; with the queue empty the
 * answer is OK. Each dialog is recorded with its kind and text.
 */
#include "foundation/core/MsgScript.h"
#include "foundation/core/uGfunc.h"

#include <gtest/gtest.h>

#include <stdexcept>

using namespace wd;

namespace {

TEST(MsgScript, AnswersInOrderAndRecordsKindsAndLines)
{
    MsgScript script;
    script.cancel().ok();
    EXPECT_EQ(script.pending(), 2);
    EXPECT_TRUE(funcMsgDlg(QStringLiteral("注意,二行"), MsgKind::Warning));  // takes the Cancel; OK is all it has
    EXPECT_TRUE(funcMsgDlg(QStringLiteral("よろしいですか？"), MsgKind::Confirmation));
    EXPECT_TRUE(funcMsgDlg(QStringLiteral("もう一度？"), MsgKind::Confirmation)) << "nothing queued: OK";
    EXPECT_EQ(script.pending(), 0);
    EXPECT_EQ(script.count(), 3);
    const auto shown = script.shown();
    ASSERT_EQ(shown.size(), 3);
    EXPECT_EQ(shown[0].kind, MsgKind::Warning);
    EXPECT_EQ(shown[0].lines(), (QStringList{"注意", "二行"}));
    EXPECT_EQ(shown[1].kind, MsgKind::Confirmation);
    EXPECT_EQ(shown[2].text, QStringLiteral("もう一度？"));
}

TEST(MsgScript, OneAtATimeAndEachStartsEmpty)
{
    {
        MsgScript first{MsgScript::Cancel};
        // A constructor that throws leaves no object, so no destructor runs that could end the
        // first script.
        EXPECT_THROW(MsgScript second, std::logic_error);
        EXPECT_FALSE(funcMsgDlg(QStringLiteral("確認"), MsgKind::Confirmation)) << "the first script still runs";
        EXPECT_EQ(first.count(), 1);
    }
    MsgScript next;
    EXPECT_EQ(next.count(), 0);
    EXPECT_EQ(next.pending(), 0);
    EXPECT_TRUE(funcMsgDlg(QStringLiteral("確認"), MsgKind::Confirmation));
}

}  // namespace
