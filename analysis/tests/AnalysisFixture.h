// The management reports' company: the monthly reports' company with a
// small item set of its own:
//   1 残業時間 (attendance, hours and minutes), 2 出勤日数 (attendance, days),
//   14 基本給, 20 残業手当 (payments), 35 健康保険 (deduction),
//   61 賞与 (bonus payment).
#pragma once

#include "payreports/tests/ReportFixture.h"

namespace wd::analysis::test {

class AnalysisCompany : public payreports::test::ReportCompany {
protected:
    void SetUp() override
    {
        ReportCompany::SetUp();
        company().execSQL(QStringLiteral("DELETE FROM \"mKoumoku.DB\""));
        addItem(1, 0, 0, "残業時間", 1, 2);
        addItem(2, 0, 0, "出勤日数", 2, 1);
        addItem(14, 0, 1, "基本給", 1);
        addItem(20, 0, 1, "残業手当", 2);
        addItem(35, 0, 2, "健康保険", 1);
        addItem(61, 1, 1, "賞与", 1);
    }
    void addItem(int key, int kind, int group, const char* name, int sort, int tani = 0, int prnKubun = 0)
    {
        item(key, {{"ShikyuKubun", kind}, {"ItemGroup", group}, {"ItemMei", QString::fromUtf8(name)},
                   {"SortKey", sort}, {"ItemTani", tani}, {"PrnKubun", prnKubun}, {"ItemAttr", 0},
                   {"PrintFlg", false}});
    }
    // A salary payslip of month m: pay 基本給 and 残業手当, deduct 健康保険.
    void salary(int syain, int m, int base, int overtime, int health)
    {
        payslip(syain, 0, m, {{"SikyuKey1", 14}, {"SikyuKin1", base}, {"SikyuKey2", 20}, {"SikyuKin2", overtime},
                              {"KoujoKey1", 35}, {"KoujoKin1", health}});
    }
};

}  // namespace wd::analysis::test
