// The attendance company the attendance benchmarks work on: the attendance
// year 2024 closing on the 20th; payslip layout 9 with 20 attendance items
// in its slots; work pattern 1, the day shift of 9 to 18 with a break of
// 12 to 13, and its time bands; calendar 1 on pattern 1 with the days of
// month 1 (21 December to 20 January) or of more months, Sundays legal
// and Saturdays scheduled holidays; and the employees on calendar 1 and
// layout 9.
#pragma once

#include "attendance/uSGRec.h"
#include "attendance/uSGfunc.h"
#include "attendance/uTimeCard.h"
#include "foundation/core/uGlobal.h"
#include "platform/db/Database.h"
#include "platform/db/Query.h"

#include <QStringList>
#include <QVariant>

#include <functional>
#include <span>
#include <sqlite3.h>
#include <vector>

namespace wd::bench {

// The items of the layout's 20 attendance slots, the four overtime links
// among them.
inline constexpr int kBenchAttendanceItems[] = {1, 2, 3, 4, 6, 7, 8, 9, 10, 11, 12, 68, 79, 80, 81, 82, 87, 115, 116, 117};
// The same with the paid leave's hours, item 113, in slot 12.
inline constexpr int kBenchLeaveHourItems[] = {1, 2, 3, 4, 6, 7, 8, 9, 10, 11, 12, 113, 79, 80, 81, 82, 87, 115, 116, 117};

// A time band of pattern 1; rounding left empty where not given.
struct BenchBand {
    int komoku, addFlg, kinmuKbn, start, end;
    QVariant hasuuTani, hasuuKbn;
};

// The working hours, the overtime to 22 and the late night to 5.
inline std::vector<BenchBand> benchDayBands()
{
    return {{87, 1, 0, 9, 18, {}, {}}, {10, 1, 0, 18, 22, {}, {}}, {11, 1, 9, 22, 5, {}, {}}};
}

// The same with the overtime and the late night rounded up to a quarter
// hour, and the overtime of 9 to 22 counted as well.
inline std::vector<BenchBand> benchRoundedBands()
{
    return {{87, 1, 0, 9, 18, 0, 0}, {10, 1, 0, 18, 22, 15, 3}, {11, 1, 9, 22, 5, 15, 3}, {12, 1, 2, 9, 22, 0, 0}};
}

struct BenchAttendanceSeed {
    // The layout's 20 slots.
    std::span<const int, 20> items = kBenchAttendanceItems;
    std::vector<BenchBand> bands = benchRoundedBands();
    // Department 1 "本社" laid where the company has none of that key.
    bool headOffice = false;
    std::function<QString(int)> code = [](int k) { return QString::number(k); };
    std::function<int(int)> department = [](int) { return 1; };
    // The months of the year whose days the calendar holds, from month 1.
    int months = 1;
};

// Layout 9 with the attendance items in its slots.
inline void seedBenchAttendanceLayout(db::Database& company, std::span<const int, 20> items = kBenchAttendanceItems)
{
    QStringList cols, vals;
    for (int i = 0; i < 20; ++i) {
        cols << QStringLiteral("Kintai%1").arg(i + 1);
        vals << QString::number(items[size_t(i)]);
    }
    company.execSQL(QStringLiteral("INSERT INTO tMeisaiDesign (SearchKey, Sikyukbn, GroupNM, %1) VALUES (9, 0, 'ベンチ', %2)")
                        .arg(cols.join(QLatin1Char(',')), vals.join(QLatin1Char(','))));
}

// The whole company of employees 1 to employees; the calendar's days.
inline std::vector<int> seedBenchAttendance(db::Database& company, int employees, const BenchAttendanceSeed& how = {})
{
    company.execSQL(QStringLiteral("UPDATE tSGCont SET SyoriYY = 2024, FirstSimebi = '2024-01-20 00:00:00', SimebiDD = 20"));
    KaisyaDef.SyoriNen = 2024;
    db::Transaction tx(company);
    seedBenchAttendanceLayout(company, how.items);
    company.execSQL(QStringLiteral(
        "INSERT INTO mKinmu (Searchkey, KinmuNM, MDesign, Syubetsu, Higawari, Tyokkou, Tyokki, TiSouKbn, KyukeiStart1, KyukeiEnd1) "
        "VALUES (1, '日勤', 9, 0, 5, 9, 18, 1, 12, 13)"));
    db::Query band(company, QStringLiteral("INSERT INTO tKinTod (Kinmu, Komoku, KinmuAddFlg, KinmuKbn, StartTime, EndTime, HasuuTani, "
                                           "HasuuKbn) VALUES (1, :I, :A, :K, :S, :E, :HT, :HK)"));
    for (const BenchBand& b : how.bands) {
        band.bind(QStringLiteral("I"), b.komoku);
        band.bind(QStringLiteral("A"), b.addFlg);
        band.bind(QStringLiteral("K"), b.kinmuKbn);
        band.bind(QStringLiteral("S"), b.start);
        band.bind(QStringLiteral("E"), b.end);
        band.bind(QStringLiteral("HT"), b.hasuuTani);
        band.bind(QStringLiteral("HK"), b.hasuuKbn);
        band.execSQL();
    }
    company.execSQL(
        QStringLiteral("INSERT INTO mCalend (Searchkey, CalenderNM, MDesign, KinmuSetKbn, KinmuCnt, Kinmu1) VALUES (1, '本社', 9, 0, 1, 1)"));
    if (how.headOffice)
        company.execSQL(QStringLiteral("INSERT OR IGNORE INTO mBumon (SearchKey, BumonCD1, BumonLevel, BumonNM1) VALUES (1, '01', 0, '本社')"));
    std::vector<int> days;
    db::Query day(company, QStringLiteral("INSERT INTO tCalDay (Calender, Getudo, Hizuke, Youbi, Kyuujitu, Kinmu) VALUES (1, :G, :H, :Y, :K, 1)"));
    for (TDateTime d = encodeDate(2023, 12, 21); d <= encodeDate(2024, how.months, 20); d += 1) {
        const int youbi = attendance::funcYoubi(d);
        const int ymd = attendance::funcDateToYMD(d);
        int month = 1;
        while (ymd > 20240020 + 100 * month)
            ++month;
        day.bind(QStringLiteral("G"), 202400 + month);
        day.bind(QStringLiteral("H"), ymd);
        day.bind(QStringLiteral("Y"), youbi);
        day.bind(QStringLiteral("K"), youbi == 1 ? 2 : youbi == 7 ? 1 : 0);
        day.execSQL();
        days.push_back(ymd);
    }
    db::Query s(company, QStringLiteral("INSERT INTO mSyain (SearchKey, SyainCD, SyainNM, KyuyoMeisai, Bumon) VALUES (:K, :C, :N, 9, :B)"));
    db::Query g(company, QStringLiteral("INSERT INTO mSGSyain (SearchKey, Calender) VALUES (:K, 1)"));
    for (int k = 1; k <= employees; ++k) {
        s.bind(QStringLiteral("K"), k);
        s.bind(QStringLiteral("C"), how.code(k));
        s.bind(QStringLiteral("N"), QStringLiteral("社員%1").arg(k));
        s.bind(QStringLiteral("B"), how.department(k));
        s.execSQL();
        g.bind(QStringLiteral("K"), k);
        g.execSQL();
    }
    tx.commit();
    return days;
}

// The month in process as the time card opens it: every header, then the
// stamp rows of the days missing. The attendance tables must be open.
inline void openBenchMonth(const db::Database& company, const QString& caption)
{
    {
        db::Transaction tx(company);
        attendance::procTCHeadMake(0, 0);
        tx.commit();
    }
    attendance::procTSDataAppend(caption);
}

// The calendar days a query selects, in its order.
inline std::vector<attendance::TCalDayT> benchCalDays(const db::Database& company, const QString& sql)
{
    std::vector<attendance::TCalDayT> days;
    db::Query q(company, sql);
    for (q.open(); !q.eof(); q.next()) {
        attendance::TCalDayT d;
        attendance::procCalDayRead(d, q);
        days.push_back(d);
    }
    return days;
}

// The plain way's writing of calendar days: one prepared SQLite insert.
inline void plainInsertCalDays(sqlite3* db, const std::vector<attendance::TCalDayT>& days)
{
    sqlite3_stmt* s = nullptr;
    sqlite3_prepare_v2(db, "INSERT INTO tCalDay (Calender, Getudo, Hizuke, Youbi, Kyuujitu, KyuujituNM, Kinmu) VALUES (?1, ?2, ?3, ?4, ?5, ?6, ?7)",
                       -1, &s, nullptr);
    for (const attendance::TCalDayT& d : days) {
        sqlite3_bind_int(s, 1, d.Calender);
        sqlite3_bind_int(s, 2, d.Getudo);
        sqlite3_bind_int(s, 3, d.Hizuke);
        sqlite3_bind_int(s, 4, d.Youbi);
        sqlite3_bind_int(s, 5, d.Kyuujitu);
        const QByteArray name = d.KyuujituNM.toUtf8();
        if (name.isEmpty())
            sqlite3_bind_null(s, 6);
        else
            sqlite3_bind_text(s, 6, name.constData(), int(name.size()), SQLITE_TRANSIENT);
        sqlite3_bind_int(s, 7, d.Kinmu);
        sqlite3_step(s);
        sqlite3_reset(s);
    }
    sqlite3_finalize(s);
}

// A daily or monthly value row as a tally leaves it.
struct BenchValue {
    int syain, hizuke, komoku, hand;
    double calc, disp;
};

inline std::vector<BenchValue> benchValues(const db::Database& company, const char* table)
{
    std::vector<BenchValue> out;
    db::Query q(company, QStringLiteral("SELECT Syain, Hizuke, Komoku, HandFlg, Value_Calc, Value_Disp FROM %1").arg(QLatin1String(table)));
    for (q.open(); !q.eof(); q.next())
        out.push_back({q.field(0).asInteger(), q.field(1).asInteger(), q.field(2).asInteger(), q.field(3).asBoolean() ? 1 : 0,
                       q.field(4).asFloat(), q.field(5).asFloat()});
    return out;
}

// The plain way's writing of value rows into table: one prepared insert.
inline void plainInsertValues(sqlite3* db, const char* table, const std::vector<BenchValue>& rows)
{
    sqlite3_stmt* s = nullptr;
    const QByteArray sql = QByteArray("INSERT INTO ") + table +
                           " (Syain, Hizuke, Komoku, SyoriFlg, HandFlg, Value_Calc, Value_Disp) VALUES (?1, ?2, ?3, 0, ?4, ?5, ?6)";
    sqlite3_prepare_v2(db, sql.constData(), -1, &s, nullptr);
    for (const BenchValue& r : rows) {
        sqlite3_bind_int(s, 1, r.syain);
        sqlite3_bind_int(s, 2, r.hizuke);
        sqlite3_bind_int(s, 3, r.komoku);
        sqlite3_bind_int(s, 4, r.hand);
        sqlite3_bind_double(s, 5, r.calc);
        sqlite3_bind_double(s, 6, r.disp);
        sqlite3_step(s);
        sqlite3_reset(s);
    }
    sqlite3_finalize(s);
}

// The company of the attendance transfer: the attendance company over two
// months with the paid leave's hours in slot 12, approval by the month,
// each employee with January's payslip, his paid-leave register and
// January's stored values of every slot; the company record of January's
// salary in a decimal company.
inline void seedBenchTransfer(db::Database& company, int employees)
{
    constexpr const auto& items = kBenchLeaveHourItems;
    seedBenchAttendance(company, employees, {.items = items, .bands = benchDayBands(), .headOffice = true, .months = 2});
    {
        db::Transaction tx(company);
        company.execSQL(QStringLiteral("UPDATE tSGKLink SET YukyuTime = 113; UPDATE tSGCont SET SyouninUse = 2"));
        QStringList keys, vals;
        for (int i = 0; i < 20; ++i) {
            keys << QStringLiteral("KintaiKey%1").arg(i + 1);
            vals << QString::number(items[size_t(i)]);
        }
        db::Query p(company,
                    QStringLiteral("INSERT INTO tMeisai (SearchKey, SyainKey, ShikyuKubun, ShikyuKai, %1) VALUES (:K, :K, 0, 1, %2)")
                        .arg(keys.join(QLatin1Char(',')), vals.join(QLatin1Char(','))));
        db::Query y(company, QStringLiteral("INSERT INTO tYukyu (Syain, YukyuZan, KonFuyo, KonSyoka, ZanTime) VALUES (:K, 10, 10, 0, 40)"));
        db::Query v(company, QStringLiteral("INSERT INTO tTCValMM (Syain, Hizuke, Komoku, SyoriFlg, HandFlg, Value_Calc, Value_Disp) "
                                            "VALUES (:K, 202401, :I, 0, 0, :V, :V)"));
        for (int k = 1; k <= employees; ++k) {
            for (db::Query* q : {&p, &y}) {
                q->bind(QStringLiteral("K"), k);
                q->execSQL();
            }
            for (int item : items) {
                v.bind(QStringLiteral("K"), k);
                v.bind(QStringLiteral("I"), item);
                v.bind(QStringLiteral("V"), item == 4 ? 1.0 : item == 113 ? 2.30 : 8.30);
                v.execSQL();
            }
        }
        tx.commit();
    }
    KaisyaDef.KyuyoSyoriMM = 1;
    KaisyaDef.TimeTani = 1;
    KaisyaDef.SyoriNen = 2024;
    setRecordText(KaisyaDef.NendoNo, QStringLiteral("R06"));
    for (int m = 1; m <= 12; ++m) {
        setKyuyoSikyu(KaisyaDef, m, encodeDate(2024, m, 25));
        setKyuyoSimebi(KaisyaDef, m, encodeDate(2024, m, 20));
    }
}

}  // namespace wd::bench
