// The pay item trend table over the history the finalising runs keep, not
// over rows written for it: three salary months started and finalised,
// the base pay raised before the third.
#include "analysis/mPrintKikanSelect.h"
#include "analysis/ukoumokuSuiiList.h"
#include "payreports/tests/ReportFixture.h"
#include "processing/ProcessingRun.h"

namespace wd::analysis::test {
namespace {

using RunHistory = payreports::test::ReportCompany;

TEST_F(RunHistory, TheTrendTableReadsWhatTheFinalisingRunsKept)
{
    setFields(QStringLiteral("mBumon.DB"), QStringLiteral("SearchKey"), 1, {{"BumonCD1", "01"}});
    // The base pay is among the items the history keeps.
    setFields(QStringLiteral("tBMFreeItem.DB"), QStringLiteral("KoumokuKey"), 14,
              {{"ShikyuKubun", 0}, {"ItemGroup", 1}, {"SortKey", 1}});
    addEmployee({.key = 1});
    setFields(QStringLiteral("tSKoteiT.DB"), QStringLiteral("Syain"), 1,
              {{"RowID", 14}, {"SikyuKbn", 0}, {"KomokuKbn", 0}, {"Komoku", 14}, {"Tanka", 250000}});
    const QString caption = QStringLiteral("給与処理設定");
    for (int m = 1; m <= 3; ++m) {
        if (m == 3)
            setFields(QStringLiteral("tSKoteiT.DB"), QStringLiteral("Syain"), 1, {{"Tanka", 260000}});
        for (int step = 0; step < 2; ++step)
            ASSERT_EQ(processing::funcKyuyoSyoriRun(caption).result, processing::RunResult::Committed)
                << notice_.errors.join(u'\n').toStdString();
    }

    // From January of the processing year, as the period dialog offers it.
    const TKikanSelectState s = funcKikanSelectState(funcKikanSelectInput(), 12);
    ASSERT_EQ(s.StMonth, 1);
    ASSERT_EQ(s.KikanEdno, 3);
    TKsChoice c;
    c.employees = {1};
    c.groups = {1};
    c.entry = 12;
    c.stMonth = s.StMonth;
    c.stno = 1;
    c.edno = s.KikanEdno;
    const TKsData d = funcKoumokuSuiiGather(c);
    ASSERT_FALSE(d.noData);
    ASSERT_EQ(d.tables.size(), 1);
    const QString name = value(QStringLiteral("SELECT ItemMei FROM mKoumoku WHERE SearchKey = 14")).toString();
    const TKsLine* base = nullptr;
    for (const TKsLine& l : d.tables[0].lines)
        if (l.name == name)
            base = &l;
    ASSERT_NE(base, nullptr) << name.toStdString();
    EXPECT_EQ(base->cells[0], Currency::fromYen(250000));
    EXPECT_EQ(base->cells[1], Currency::fromYen(250000));
    EXPECT_EQ(base->cells[2], Currency::fromYen(260000));
    EXPECT_FALSE(base->cells[3].has_value());
    EXPECT_EQ(base->total, Currency::fromYen(760000));
}

}  // namespace
}  // namespace wd::analysis::test
