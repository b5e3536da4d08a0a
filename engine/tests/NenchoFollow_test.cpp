// The messages that tell what a change of the year-end data leaves to
// settle apart, as the box shows them, and what finding it reads.
#include "engine/NenchoFollow.h"

#include "foundation/core/MsgScript.h"
#include "foundation/core/uGfunc.h"
#include "platform/db/Database.h"
#include "platform/testsupport/core/RunReads.h"
#include "platform/testsupport/core/TableRows.h"
#include "schema/CompanySchema.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace wd;
using namespace wd::test;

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

// A save follows one employee, and every save of the employee master runs
// it: what it reads to find what his change moved is his own rows, however
// many employees the company has. Each has 1,000 to collect after the
// finalised December (69,400 - 86,020 + 17,620); his change raises his
// annual tax by 1,000.
TEST(NenchoFollowReads, OneEmployeesChangeReadsHisRowsOnly)
{
    const auto [small, large] = atBothSizes([](int n) {
        QTemporaryDir folder;
        db::Database company(folder.path());
        for (const char* t : {"mSyain", "tNenchoData", "tKakutei"})
            company.createTable(schema::tableDef(QString::fromLatin1(t)));
        appendRow(company, QStringLiteral("tKakutei.DB"), {{"SearchKey", 1}, {"KyuyoKakutei12", true}});
        for (int k = 1; k <= n; ++k) {
            appendRow(company, QStringLiteral("mSyain.DB"),
                      {{"SearchKey", k}, {"SyainCD", QStringLiteral("%1").arg(k, 4, 10, QLatin1Char('0'))},
                       {"SyainNM", QStringLiteral("社員")}, {"NenchoSyori", 0}, {"SyugyoKbn", 0}});
            appendRow(company, QStringLiteral("tNenchoData.DB"),
                      {{"Syain", k}, {"CalcFlg", true}, {"KakuteiNenzei", 69400}, {"GensenKyuyo", 86020},
                       {"KabusokuKin", -17620}});
        }
        const int key = n / 2;
        SizedReads out{n, readsOf([&] {
                           const TNenchoFollow f = funcNenchoFollow(company, {key}, [&] {
                               company.execSQL(QStringLiteral("UPDATE tNenchoData SET KakuteiNenzei = 70400"
                                                              " WHERE Syain = %1").arg(key));
                               return true;
                           });
                           EXPECT_TRUE(f.Ok);
                           EXPECT_EQ(f.Changed, (std::vector<TOutstandingChange>{
                                                    {key, QStringLiteral("%1 社員").arg(key, 4, 10, QLatin1Char('0')),
                                                     70400, 2000}}));
                       })};
        company = db::Database();
        db::closeFolder(folder.path());
        return out;
    });
    expectReadsBounded(small, large, {});
}

}  // namespace
