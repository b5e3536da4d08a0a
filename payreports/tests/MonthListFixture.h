// The month lists' company: three departments (本社 with 営業部 under it,
// and 工場), three employees in them with salary payslips of May
// (finalised) and June (in process), and five items left visible: three
// attendance items, a payment and a deduction, and a payment the input
// check list does not show.
//
//   0001 甲野  営業部  月給者      June: 20 days, 4 left, 7.45 h, 300,000 + 10,000, tax 6,530
//   0002 乙川  本社    日給月給者  June: 21 days, 3 left, 8.30 h, 250,000, tax 0
//   0003 丙田  工場    月給者      June: 0 days, 2 left, 0 h, 200,000, tax 4,000
//   0001 in May: 19 days, 3 left, 1.30 h, 300,000 + 10,000, tax 6,000
//   paid-leave register: 12, 10 and 8 days left
#pragma once

#include "payreports/MonthList.h"
#include "payreports/tests/ReportFixture.h"
#include "payreports/uSortBumon.h"

namespace wd::payreports::test {

constexpr int kDays = 1, kLeft = 5, kOvertime = 10, kBasePay = 14, kFamily = 18, kTax = 41, kBonus = 32;

class MonthListCompany : public ReportCompany {
protected:
    void SetUp() override
    {
        ReportCompany::SetUp();
        company().execSQL(QStringLiteral("DELETE FROM \"mBumon.DB\"; UPDATE \"mKoumoku.DB\" SET PrintFlg = 1"));
        bumon(1, {"01"}, {"本社"}, true);
        bumon(2, {"01", "10"}, {"本社", "営業部"});
        bumon(3, {"02"}, {"工場"});
        item(kDays, {{"PrintFlg", false}, {"ItemAttr", 1}, {"PrnKubun", 0}, {"ItemTani", 0}});
        item(kLeft, {{"PrintFlg", false}, {"ItemAttr", 6}, {"PrnKubun", 1}});
        item(kOvertime, {{"PrintFlg", false}, {"ItemAttr", 1}, {"PrnKubun", 1}, {"ItemTani", 2}});
        item(kBasePay, {{"PrintFlg", false}, {"ItemAttr", 1}, {"PrnKubun", 1}});
        item(kFamily, {{"PrintFlg", false}, {"ItemAttr", 0}, {"PrnKubun", 1}});
        item(kTax, {{"PrintFlg", false}, {"ItemAttr", 3}, {"PrnKubun", 0}});
        employee(1, "0001", "甲野", 2, 1);
        employee(2, "0002", "乙川", 1, 2);
        employee(3, "0003", "丙田", 3, 1);
        paidLeave(1, 12, 0);
        paidLeave(2, 10, 0);
        paidLeave(3, 8, 0);
        salaryMonthsDone(5, 6);
        KaisyaDef.TimeTani = 1;
        salary(1, 6, 20, 4, 7.45, 300000, 10000, 6530);
        salary(2, 6, 21, 3, 8.30, 250000, 0, 0);
        salary(3, 6, 0, 2, 0, 200000, 0, 4000);
        salary(1, 5, 19, 3, 1.30, 300000, 10000, 6000);
    }

    void salary(int syain, int month, double days, double left, double overtime, int base, int family, int tax)
    {
        payslip(syain, 0, month,
                {{"KintaiKey1", kDays},       {"KintaiJikan1", days},    {"KintaiKey5", kLeft},
                 {"KintaiJikan5", left},      {"KintaiKey10", kOvertime}, {"KintaiJikan10", overtime},
                 {"SikyuKey1", kBasePay},     {"SikyuKin1", base},       {"SikyuKey2", kFamily},
                 {"SikyuKin2", family},       {"KoujoKey1", kTax},       {"KoujoKin1", tax}});
    }

    TMonthListData gathered(MonthListKind list, int kind, QList<int> months, int sortKind,
                            QList<int> keys = {1, 2, 3, 4, 5, 6})
    {
        TMonthListChoice c;
        c.months = months;
        c.employees = keys;
        c.sortKind = sortKind;
        TMonthListData d(funcMonthListShape(list, kind), c);
        d.gather();
        return d;
    }

    static QStringList codes(const TMonthListData& d)
    {
        QStringList out;
        for (const TMLEmployee& e : d.employees)
            out << e.SyainCD;
        return out;
    }
    static QList<int> keys(const TMonthListData& d)
    {
        QList<int> out;
        for (const TMLItem& it : d.items)
            out << it.key;
        return out;
    }

    // The value of an item in each column, "-" when blank.
    static QStringList row(const TMonthListData& d, const QList<TMLColumn>& cols, int key)
    {
        int index = -1;
        for (int i = 0; i < d.items.size(); ++i) {
            if (d.items[i].key == key && d.items[i].special != MLSpecial::Santei)
                index = i;
        }
        QStringList out;
        for (const TMLColumn& c : cols)
            out << (c.values.value(index) ? funcPlainNumber(*c.values[index]) : QStringLiteral("-"));
        return out;
    }

    QString storedLeft(int syain, int month)
    {
        return value(QStringLiteral("SELECT KintaiJikan5 FROM \"tMeisai.DB\" WHERE SyainKey = :S AND"
                                    " ShikyuKubun = 0 AND ShikyuKai = :M"),
                     {{"S", syain}, {"M", month}})
            .toString();
    }

    TSortBumonRun sortBumon_;
};

}  // namespace wd::payreports::test
