// A company of the payslip print's tests: the processing tests' company
// (set-up's items and layouts, a 2024 calendar paying on the 25th) with
// June's salary in process, one department of four levels, two employees
// and a few items whose print rules the tests set.
#pragma once

#include "payreports/PayslipPrint.h"
#include "processing/tests/ProcessingFixture.h"

#include "engine/uMeisai.h"
#include "foundation/core/SysRecords.h"
#include "foundation/core/uGlobal.h"

namespace wd::payreports::test {

// Items of the set-up's table the tests print.
constexpr int kDays = 1;       // 出勤日数
constexpr int kOvertime = 10;  // 普通残業 (attendance)
constexpr int kBasePay = 14;   // 基本給
constexpr int kFamily = 18;    // 家族手当
constexpr int kHealth = 35;    // 健康保険: puts the linked deductions in parentheses
constexpr int kPension = 36;   // 厚生年金
constexpr int kTax = 41;       // 所得税
constexpr int kNet = 57;       // 差引計 (total)
constexpr int kOwnShare = 106; // the first linked deduction (Koujo3 of the links)

class PayslipCompany : public processing::test::ProcessingCompany {
protected:
    void SetUp() override
    {
        ProcessingCompany::SetUp();
        KaisyaDef.KyuyoSyoriMM = 6;
        setRecordText(KaisyaDef.KaisyaMei, QStringLiteral("株式会社テスト"));
        setFields(QStringLiteral("mBumon.DB"), QStringLiteral("SearchKey"), 1,
                  {{"BumonCD1", "01"}, {"BumonCD2", "02"}, {"BumonNM1", "本社"}, {"BumonNM2", "営業部"},
                   {"BumonNM3", "第一課"}, {"BumonNM4", "東京係"}});
        addEmployee({.key = 1, .code = QStringLiteral("0001")});
        addEmployee({.key = 2, .code = QStringLiteral("0002")});
        for (int key : {1, 2})
            setFields(QStringLiteral("mSyain.DB"), QStringLiteral("SearchKey"), key,
                      {{"KenkoFlg", true}, {"KaigoFlg", true}});
        for (int key : {kDays, kOvertime, kBasePay, kFamily, kHealth, kPension, kTax, kNet})
            setItem(key, 0);
    }

    void setItem(int key, int prnKubun, bool kyuKoujoObj = false)
    {
        setFields(QStringLiteral("mKoumoku.db"), QStringLiteral("SearchKey"), key,
                  {{"PrnKubun", prnKubun}, {"KyuKoujoObj", kyuKoujoObj}});
    }

    // A payslip row as the host's data or an earlier run left it; fields
    // by their column names.
    void payslip(int syain, int kind, int kai, QVariantMap fields)
    {
        fields.insert(QStringLiteral("SyainKey"), syain);
        fields.insert(QStringLiteral("ShikyuKubun"), kind);
        fields.insert(QStringLiteral("ShikyuKai"), kai);
        setFields(QStringLiteral("tMeisai.DB"), QStringLiteral("SearchKey"), syain * 100 + kind * 50 + kai, fields);
    }

    // June's payslips of both employees written as the engine calculates
    // them; the engine's tables are left open.
    void calculateJune()
    {
        ASSERT_TRUE(funcTableOpen(QStringLiteral("test")));
        CurShikyuKai = 6;
        for (int key : {1, 2}) {
            ASSERT_TRUE(funcSyainChange(key, 0, false, QStringLiteral("test")));
            procMeisaiDataRead(0);
            ASSERT_TRUE(funcMeisaiDataKeisan(0, 0, QStringLiteral("test")));
            ASSERT_TRUE(funcMeisaiDataWrite(0, 0, QStringLiteral("test")));
        }
    }

    // The print state of a salary (kind 0) or bonus print of a payment.
    TPrnState state(int kind, int kai, int gedan = GedanMemo, const QString& memo = QString())
    {
        TPrnState s;
        s.PrnKind = kind;
        s.PrnSikyuKai = kai;
        const TPaymentList list = funcPaymentList(kind);
        s.PrnSyoriKai = list.syoriKai;
        s.PrnKakuteiField = list.kakuteiField;
        EXPECT_TRUE(procSikyuJyuni(s.PrnJyuni));
        s.PrnJyuniPos = funcJyuniPos(s.PrnJyuni, kind != 0, kai);
        s.MemoGedanKind = gedan;
        s.MemoJodan = memo;
        return s;
    }
};

}  // namespace wd::payreports::test
