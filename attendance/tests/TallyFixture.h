// A company with one calendar of attendance month 1 of 2024 (21 December
// 2023 to 20 January 2024, Sundays legal holidays), a day pattern 9:00 to
// 18:00 with its rules, a payslip layout of eight attendance items with the
// overtime links, and two employees on it.
#pragma once

#include "attendance/DayRowRules.h"
#include "attendance/dmSG.h"
#include "attendance/tests/SGFixture.h"
#include "attendance/uSGfunc.h"
#include "attendance/uTimeCard.h"
#include "foundation/core/SysRecords.h"
#include "platform/db/Query.h"

#include <memory>

namespace wd::attendance::test {

constexpr int kLayout = 9;
// Slots of the test layout: days, working time, scheduled work, overtime,
// its over-45 and over-60 links, late count and time.
constexpr int kSlots[] = {1, 2, 87, 10, 115, 117, 6, 7};

class TallyFixture : public SGFixture {
protected:
    void SetUp() override
    {
        SGFixture::SetUp();
        QStringList cols, vals;
        for (int i = 0; i < int(std::size(kSlots)); ++i) {
            cols << QStringLiteral("Kintai%1").arg(i + 1);
            vals << QString::number(kSlots[i]);
        }
        exec(QStringLiteral("INSERT INTO tMeisaiDesign (SearchKey, Sikyukbn, GroupNM, %1) VALUES (%2, 0, 'テスト', %3)")
                 .arg(cols.join(QLatin1Char(',')))
                 .arg(kLayout)
                 .arg(vals.join(QLatin1Char(','))));
        exec(QStringLiteral("INSERT INTO mKinmu (Searchkey, KinmuNM, MDesign, Syubetsu, Higawari, Tyokkou, Tyokki, TiSouKbn, "
                            "KyukeiStart1, KyukeiEnd1) VALUES (1, '日勤', 9, 0, 5, 9, 18, 1, 12, 13)"));
        exec(QStringLiteral("INSERT INTO tKinTod (Kinmu, Komoku, KinmuAddFlg, KinmuKbn, StartTime, EndTime, HasuuTani, HasuuKbn) "
                            "VALUES (1, 87, 1, 0, 9, 18, 0, 0), (1, 10, 1, 9, 18, 5, 0, 0), (1, 2, 0, 9, 5, 5, 0, 0)"));
        exec(QStringLiteral("INSERT INTO mCalend (Searchkey, CalenderNM, MDesign, KinmuSetKbn, KinmuCnt, Kinmu1) "
                            "VALUES (1, '本社', 9, 0, 1, 1)"));
        // Month 1 of 2024: 2023-12-21 to 2024-01-20; Sundays are legal holidays.
        TDateTime d = encodeDate(2023, 12, 21);
        for (; d <= encodeDate(2024, 1, 20); d += 1) {
            const int kind = funcYoubi(d) == 1 ? 2 : 0;
            exec(QStringLiteral("INSERT INTO tCalDay (Calender, Getudo, Hizuke, Youbi, Kyuujitu, Kinmu) VALUES (1, 202401, :H, :Y, :K, 1)"),
                 {{"H", funcDateToYMD(d)}, {"Y", funcYoubi(d)}, {"K", kind}});
            days_ << funcDateToYMD(d);
        }
        exec(QStringLiteral("INSERT OR IGNORE INTO mBumon (SearchKey, BumonCD1, BumonLevel, BumonNM1) VALUES (1, '01', 0, '本社')"));
        addEmployee(1, QStringLiteral("山田"), kLayout);
        addEmployee(2, QStringLiteral("佐藤"), kLayout);
    }

    void addEmployee(int key, const QString& name, int layout, bool setting = true)
    {
        exec(QStringLiteral("INSERT INTO mSyain (SearchKey, SyainCD, SyainNM, KyuyoMeisai, Bumon) VALUES (:K, :C, :N, :L, 1)"),
             {{"K", key}, {"C", QString::number(key)}, {"N", name}, {"L", layout}});
        if (setting)
            exec(QStringLiteral("INSERT INTO mSGSyain (SearchKey, Calender) VALUES (:K, 1)"), {{"K", key}});
    }

    // The payroll engine able to calculate the payslips of 2024 (the
    // transfer has it calculate what it wrote), the test layout showing
    // the given attendance items in its first slots and no others.
    void engineReady(std::initializer_list<int> layoutItems)
    {
        layKubunForEngine();
        setRecordText(KaisyaDef.NendoNo, QStringLiteral("R06"));
        for (int m = 1; m <= 12; ++m) {
            setKyuyoSikyu(KaisyaDef, m, encodeDate(2024, m, 25));
            setKyuyoSimebi(KaisyaDef, m, encodeDate(2024, m, 20));
            setSyahoMM(KaisyaDef, m, m);
        }
        QStringList sets;
        int n = 0;
        for (int item : layoutItems)
            sets << QStringLiteral("Kintai%1 = %2").arg(++n).arg(item);
        while (n < int(std::size(kSlots)))
            sets << QStringLiteral("Kintai%1 = 0").arg(++n);
        exec(QStringLiteral("UPDATE tMeisaiDesign SET %1 WHERE SearchKey = %2").arg(sets.join(QStringLiteral(", "))).arg(kLayout));
    }

    // Opens the tables on month 1 and builds the headers and stamp rows.
    std::unique_ptr<TSGTablesOpen> openMonth()
    {
        auto open = std::make_unique<TSGTablesOpen>(company);
        procSyoriMMSet(1);
        procTCHeadMake(0, 0);
        EXPECT_TRUE(procTSDataAppend(QString::fromUtf8(kCaption)));
        return open;
    }

    void stamp(int syain, int ymd, double in, double out, int jiyuu = 1)
    {
        exec(QStringLiteral("UPDATE tTCStamp SET \"In\" = :I, Out = :O, Jiyuu = :J WHERE Syain = :S AND Hizuke = :H"),
             {{"I", in}, {"O", out}, {"J", jiyuu}, {"S", syain}, {"H", ymd}});
    }
    // An employee's rows of a value table (tTCValDD, tTCValMM) as text,
    // "<day> <item> <hand> <calculated> <shown>", by day and item.
    QStringList valueRows(const char* table, int syain)
    {
        QStringList out;
        db::Query q(company, QStringLiteral("SELECT Hizuke, Komoku, HandFlg, Value_Calc, Value_Disp FROM %1 WHERE Syain = :S "
                                            "ORDER BY Hizuke, Komoku")
                                 .arg(QLatin1String(table)));
        q.bind(QStringLiteral("S"), syain);
        for (q.open(); !q.eof(); q.next())
            out << QStringLiteral("%1 %2 %3 %4 %5")
                       .arg(q.field(0).asInteger())
                       .arg(q.field(1).asInteger())
                       .arg(q.field(2).asBoolean())
                       .arg(q.field(3).asFloat())
                       .arg(q.field(4).asFloat());
        return out;
    }
    // The screens make a day's rows; the tally refreshes them.
    void dayRow(int syain, int ymd, int komoku = 1)
    {
        exec(QStringLiteral("INSERT INTO tTCValDD (Syain, Hizuke, Komoku, SyoriFlg, HandFlg, Value_Calc, Value_Disp) "
                            "VALUES (:S, :H, :K, 0, 0, 0, 0)"),
             {{"S", syain}, {"H", ymd}, {"K", komoku}});
    }
    double dd(int syain, int ymd, int komoku, const char* field = "Value_Calc")
    {
        return value(QStringLiteral("tTCValDD"), QStringLiteral("Syain = %1 AND Hizuke = %2 AND Komoku = %3").arg(syain).arg(ymd).arg(komoku),
                     QLatin1String(field))
            .toDouble();
    }
    double mm(int syain, int komoku, const char* field = "Value_Calc")
    {
        return value(QStringLiteral("tTCValMM"), QStringLiteral("Syain = %1 AND Hizuke = 202401 AND Komoku = %2").arg(syain).arg(komoku),
                     QLatin1String(field))
            .toDouble();
    }
    bool tally(int syain, QStringList* messages = nullptr, bool reportOnly = false)
    {
        QStringList m;
        const bool ok = funcKintaiSyukei(syain, reportOnly, false, m);
        if (messages)
            *messages = m;
        return ok;
    }

    QList<int> days_;
};

// The fixture with month 1 open through the test and the company's reasons
// read.
class OpenMonthFixture : public TallyFixture {
protected:
    void SetUp() override
    {
        TallyFixture::SetUp();
        open_ = openMonth();
        reasons = funcTCJiyuuList(company);
    }
    void TearDown() override
    {
        open_.reset();
        TallyFixture::TearDown();
    }
    TJiyuuList reasons;
    std::unique_ptr<TSGTablesOpen> open_;
};

}  // namespace wd::attendance::test
