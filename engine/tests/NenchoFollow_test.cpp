// The messages that tell what a change of the year-end data leaves to
// settle apart, as the box shows them.
#include "engine/NenchoFollow.h"

#include "foundation/core/MsgScript.h"
#include "foundation/core/uGfunc.h"

#include <gtest/gtest.h>

using namespace wd;

namespace {

const QString kChanged = QStringLiteral("年末調整を精算した給与（賞与）の確定後に年調データが変更されました。");

QStringList shown(const QString& text)
{
    MsgScript script;
    funcMsgDlg(text, MsgKind::Information);
    return script.count() == 1 ? script.shown().last().lines() : QStringList{};
}

TEST(OutstandingMessage, TheEmployeeOnScreen)
{
    const struct {
        engine::Yen annual, outstanding;
        const char *annualLine, *last;
    } cases[] = {
        {1'069'400, 1000, "年税額は 1，069，400円 です。", "不足税額 1，000円 を別途徴収して下さい。"},
        {49'000, -19'400, "年税額は 49，000円 です。", "超過税額 19，400円 を還付金として別途還付して下さい。"},
        {0, 0, "年税額は 0円 です。", "精算済みの税額との差額はありません。"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(shown(funcOutstandingMessage(c.annual, c.outstanding)),
                  (QStringList{kChanged, QString::fromUtf8(c.annualLine), QString::fromUtf8(c.last)}))
            << c.outstanding;
}

// One line an employee, his name kept on it whatever it holds; a list
// longer than the box is cut, naming how many more there were.
TEST(OutstandingMessage, EachEmployeeNamed)
{
    EXPECT_TRUE(funcOutstandingMessage(std::vector<TOutstandingChange>{}).isEmpty());
    std::vector<TOutstandingChange> changed{{1, QStringLiteral("0001 青木,\"一郎"), 69'400, 1000},
                                            {2, QStringLiteral("0002 井上 二郎"), 49'000, -19'400}};
    EXPECT_EQ(shown(funcOutstandingMessage(changed)),
              (QStringList{kChanged,
                           QStringLiteral("0001 青木，＂一郎：年税額は 69，400円 です。不足税額 1，000円 を別途徴収して下さい。"),
                           QStringLiteral("0002 井上 二郎：年税額は 49，000円 です。超過税額 19，400円 を還付金として別途還付して下さい。")}));
    for (int k = 3; k <= 42; ++k)
        changed.push_back({k, QStringLiteral("%1").arg(k, 4, 10, QLatin1Char('0')), 0, 0});
    const QStringList lines = shown(funcOutstandingMessage(changed));
    ASSERT_EQ(lines.size(), 42);
    EXPECT_EQ(lines[40], QStringLiteral("0040：年税額は 0円 です。精算済みの税額との差額はありません。"));
    EXPECT_EQ(lines[41], QStringLiteral("ほか 2 名"));
}

}  // namespace
