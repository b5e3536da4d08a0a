// The cash denomination table's company: 営業一課 under 営業本部, and
// 総務部; June finalised, with these cash amounts (item 56):
//   0001 甲 営業一課 17,800   0002 乙 営業本部 4,000   0003 丙 総務部 9
//   0004 丁 営業本部 paid wholly by transfer   0005 戊 総務部 cash held with 0
#pragma once

#include "payreports/tests/ReportFixture.h"

namespace wd::payreports::test {

class KinsyuCompany : public ReportCompany {
protected:
    void SetUp() override
    {
        ReportCompany::SetUp();
        company().execSQL(QStringLiteral("DELETE FROM \"mBumon.DB\""));
        bumon(1, {"A"}, {"営業本部"}, true);
        bumon(2, {"A", "1"}, {"営業本部", "営業一課"});
        bumon(3, {"B"}, {"総務部"});
        employee(1, "0001", "甲", 2);
        employee(2, "0002", "乙", 1);
        employee(3, "0003", "丙", 3);
        employee(4, "0004", "丁", 1);  // paid wholly by transfer
        employee(5, "0005", "戊", 3);  // cash item held with 0
        salaryMonthsDone(6);           // June finalised: read as stored
        cash(1, 17800);
        cash(2, 4000);
        cash(3, 9);
        payslip(4, 0, 6, {{"GokeiKey6", 54}, {"GokeiKin6", 250000}});
        cash(5, 0);
    }
    void cash(int syain, int yen)
    {
        // The cash item after a transfer slot, as the layouts place it.
        payslip(syain, 0, 6, {{"GokeiKey6", 54}, {"GokeiKin6", 1000}, {"GokeiKey7", 56}, {"GokeiKin7", yen}});
    }
};

}  // namespace wd::payreports::test
