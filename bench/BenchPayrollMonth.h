// The company of the payroll month benchmarks (the batch recalculation,
// the start and the finalise of a month) and the plain way of its
// calculation.
//
// The company: April the first salary month of 2024, closing on the 20th
// and paying on the 25th; layout 1 widened to 46 items with seven formula
// items of its own (overtime by unit prices, allowances by conditions and
// by other formula items, a company value) beside the layout's; employees
// with two unit prices, a monthly commuting pass split by the tax-free
// limit, dependants, paid leave, health, care, pension and employment
// insurance and resident tax.
//
// The plain way reads the masters once by plain SQLite statements and
// forms each payslip in plain C++, the formulas written out by hand, with
// the same statutory routines (tax table, commuting limit, care age,
// premium rounding); its writers put the rows the engine keeps (payslips,
// their input and year-end rows, and at the finalise the insurance
// history, the payslip history and its item rows, the revision rows of the
// social-insurance step) by prepared statements. differingCells() compares
// what both sides stored, cell by cell.
#pragma once

#include "bench/BenchCompany.h"
#include "engine/PayRules.h"
#include "engine/PayslipColumns.h"
#include "engine/uMeisai.h"
#include "foundation/core/uGlobal.h"
#include "platform/db/Database.h"
#include "platform/db/Query.h"
#include "platform/db/Table.h"

#include <QByteArray>
#include <QDate>
#include <QString>
#include <QStringList>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <map>
#include <memory>
#include <sqlite3.h>
#include <vector>

namespace wd::bench {

constexpr int kPayrollMonth = 4;
constexpr int kPayrollYear = 2024;

// The company record: April is the year's first salary month, the
// company's own employment-insurance rate (6 ‰, employer 9.5 ‰), premiums
// rounded to the yen with 50 sen and less dropped.
inline void setPayrollCompany()
{
    using namespace engine;
    std::memset(static_cast<void*>(&KaisyaDef), 0, sizeof KaisyaDef);
    std::memset(static_cast<void*>(&SysDef), 0, sizeof SysDef);
    setRecordText(SysDef.DataPas, QStringLiteral("\\Holdra\\Kelton\\DB\\DAT001"));
    TKaisyaDef& k = KaisyaDef;
    setRecordText(k.NendoNo, QStringLiteral("R06"));
    k.SyoriNen = kPayrollYear;
    k.GengoKubun = 1;
    k.Simebi = 20;
    k.Sikyubi = 25;
    k.KyuyoKaisiMM = kPayrollMonth;
    k.SyoyoKaisiKai = 1;
    k.SyahoKaisiMM = 1;
    k.KisoTaisyo = 1;
    k.KihonKyuHasuu = 1;
    k.SyotokuWay = 1;
    k.KenpoJoin = k.KounenJoin = k.KoyouJoin = k.IppanUse = true;
    k.KenpoHasuu = k.KonenHasuu = k.KoyouHasuu = 1;
    k.KenpoHasuuR = k.KonenHasuuR = k.KoyouHasuuR = 50.1;
    k.IppanWay = 1;
    k.IppanSRitu = 6;
    k.IppanBRitu = 9.5;
    k.KounenSKRitu = k.KounenBKRitu = 91.5;
    k.WorkTimeDay = 8;
    for (int m = 1; m <= 12; ++m) {
        setKyuyoSikyu(k, m, encodeDate(kPayrollYear, m, 25));
        setKyuyoSimebi(k, m, encodeDate(kPayrollYear, m, 20));
        setSyahoMM(k, m, m);
    }
}

// Formula items added to layout 1 beside its own (23 24 25 72 93 94): their
// item and coded formula; a condition where one is given.
struct PayrollFormula {
    int item;
    const char* condition;
    const char* expression;
};
inline constexpr PayrollFormula kPayrollFormulas[] = {
    {20, "", "[SHIKYU0014]*0.02"},                 // 皆勤手当: 2 % of the base pay
    {73, "", "[SHIKYU0023]+[SHIKYU0020]"},         // uses two formula items
    {75, "[KINTAI0010]>5", "3000"},                // a condition on the overtime hours
    {92, "", "[SHIKYU0017]/2"},                    // half the post allowance
    {96, "", "[SHIKYU0014]/21"},                   // a day's base pay
    {97, "[KINTAI0001]>=20", "[SHIKYU0096]*0.5"},  // a formula of a formula, conditioned
    {95, "", "[SONOTA0002]*100"},                  // a company value
};

// Layout 1 with the formula items in free payment slots, listed in its
// calculation order; the keys of its attendance, payment and deduction
// items (46). With history, they are all kept in the payslip history.
inline std::vector<int> widenPayrollLayout(const db::Database& company, bool history)
{
    namespace dc = payslip::design;
    namespace kc = payslip::kmkpoint;
    db::Table d(company, QStringLiteral("tMeisaiDesign.DB"));
    d.locate(QStringLiteral("SearchKey"), {1});
    db::Table p(company, QStringLiteral("tMeisaiKmkPoint.DB"));
    p.locate(QStringLiteral("DesignKey"), {1});
    d.edit();
    p.edit();
    int listed = 0;
    while (listed < 35 && p.field(kc::SikyuKeisanKey(listed + 1)).asInteger() != 0)
        ++listed;
    int slot = 1;
    for (const PayrollFormula& e : kPayrollFormulas) {
        while (d.field(dc::sikyu(slot)).asInteger() != 0)
            ++slot;
        d.field(dc::sikyu(slot)).setAsInteger(e.item);
        p.field(kc::SikyuKeisanKey(++listed)).setAsInteger(slot);
    }
    d.post();
    p.post();
    for (const PayrollFormula& e : kPayrollFormulas) {
        db::Table i(company, QStringLiteral("mKoumoku.db"));
        i.locate(QStringLiteral("SearchKey"), {e.item});
        i.edit();
        i.field(QStringLiteral("ItemAttr")).setAsInteger(4);
        i.field(QStringLiteral("KeisanKubun")).setAsInteger(1);
        i.field(QStringLiteral("JyoukenSiki")).setAsString(QString::fromLatin1(e.condition));
        i.field(QStringLiteral("KeisanSikiTrue")).setAsString(QString::fromLatin1(e.expression));
        i.field(QStringLiteral("KeisanSikiFalse")).setAsString(QStringLiteral("0"));
        i.post();
    }
    std::vector<int> keys;
    db::Query q(company, QStringLiteral("SELECT * FROM tMeisaiDesign WHERE SearchKey = 1"));
    q.open();
    for (int s = 1; s <= kKintaiSlots; ++s)
        if (const int k = q.field(dc::kintai(s)).asInteger())
            keys.push_back(k);
    for (int s = 1; s <= kSikyuSlots; ++s)
        if (const int k = q.field(dc::sikyu(s)).asInteger())
            keys.push_back(k);
    for (int s = 1; s <= kKoujoSlots; ++s)
        if (const int k = q.field(dc::koujo(s)).asInteger())
            keys.push_back(k);
    q.close();
    if (history) {
        db::Table chosen(company, QStringLiteral("tBMFreeItem.DB"));
        for (int k : keys) {
            chosen.append();
            chosen.field(QStringLiteral("KoumokuKey")).setAsInteger(k);
            chosen.post();
        }
    }
    return keys;
}

// The employees, in one transaction, and their department.
inline void addPayrollEmployees(const db::Database& company, int employees)
{
    db::Database db = company;
    db::Transaction tr(db);
    db::Table t(company, QStringLiteral("mSyain.DB"));
    db::Table price(company, QStringLiteral("tSKoteiT.DB"));
    db::Table tukin(company, QStringLiteral("tSTukin.DB"));
    db::Table fuyou(company, QStringLiteral("tFuyouSet.DB"));
    db::Table yukyu(company, QStringLiteral("tYukyu.DB"));
    for (int key = 1; key <= employees; ++key) {
        t.append();
        t.field(QStringLiteral("SearchKey")).setAsInteger(key);
        t.field(QStringLiteral("SyainCD")).setAsString(QString::asprintf("%05d", key));
        t.field(QStringLiteral("SyainNM")).setAsString(QStringLiteral("社員%1").arg(key));
        t.field(QStringLiteral("KyuyoMeisai")).setAsInteger(1);
        t.field(QStringLiteral("SyoyoMeisai")).setAsInteger(5);
        t.field(QStringLiteral("Bumon")).setAsInteger(1);
        t.field(QStringLiteral("NyusyaDay")).setAsDateTime(encodeDate(2015, 4, 1));
        t.field(QStringLiteral("WorkDaysMonth")).setAsFloat(21);
        t.field(QStringLiteral("WorkTimeDay")).setAsFloat(8);
        t.field(QStringLiteral("WorkTimeMonth")).setAsFloat(168);
        t.field(QStringLiteral("Todohuken")).setAsInteger(13);
        t.field(QStringLiteral("JyugyoinKbn")).setAsInteger(2);
        t.field(QStringLiteral("GensenKbn")).setAsInteger(key % 10 == 0 ? 1 : 0);
        for (const char* f : {"KenkoFlg", "KonenFlg", "KoyoFlg", "RosaiFlg", "KaigoFlg"})
            t.field(QLatin1String(f)).setAsBoolean(true);
        t.field(QStringLiteral("KenkoGetDay")).setAsDateTime(encodeDate(2015, 4, 1));
        t.field(QStringLiteral("KonenGetDay")).setAsDateTime(encodeDate(2015, 4, 1));
        t.field(QStringLiteral("BirthDay")).setAsDateTime(encodeDate(1960 + key % 45, 1 + key % 12, 1 + key % 28));
        const int standard = 200000 + key % 20 * 20000;
        for (const char* f : {"KenkoHoken_A", "KonenHoken_A", "Housyu"})
            t.field(QLatin1String(f)).setAsCurrency(standard);
        t.field(QStringLiteral("KenkoHoken")).setAsCurrency(10000 + key % 20 * 500);
        t.field(QStringLiteral("KaigoHoken")).setAsCurrency(2000 + key % 5 * 100);
        t.field(QStringLiteral("KonenHoken")).setAsCurrency(20000 + key % 20 * 900);
        t.field(QStringLiteral("JyuminTax7")).setAsCurrency(5000 + key % 7 * 1000);
        t.post();
        for (const auto& [item, yen] : {std::pair{14, 200000 + key % 40 * 5000}, std::pair{17, 10000 + key % 3 * 5000}}) {
            price.append();
            price.field(QStringLiteral("Syain")).setAsInteger(key);
            price.field(QStringLiteral("RowID")).setAsInteger(item);
            price.field(QStringLiteral("SikyuKbn")).setAsInteger(0);
            price.field(QStringLiteral("KomokuKbn")).setAsInteger(0);
            price.field(QStringLiteral("Komoku")).setAsInteger(item);
            price.field(QStringLiteral("Tanka")).setAsCurrency(yen);
            price.post();
        }
        tukin.append();
        tukin.field(QStringLiteral("Syain")).setAsInteger(key);
        tukin.field(QStringLiteral("RowID")).setAsInteger(1);
        tukin.field(QStringLiteral("SikyuKankaku")).setAsInteger(0);
        tukin.field(QStringLiteral("TukinHi")).setAsCurrency(5000 + key % 10 * 1000);
        tukin.post();
        fuyou.append();
        fuyou.field(QStringLiteral("Syain")).setAsInteger(key);
        fuyou.field(QStringLiteral("SumNinzu")).setAsInteger(key % 4);
        fuyou.post();
        yukyu.append();
        yukyu.field(QStringLiteral("Syain")).setAsInteger(key);
        yukyu.field(QStringLiteral("YukyuZan")).setAsFloat(5 + key % 15);
        yukyu.post();
    }
    db::Table b(company, QStringLiteral("mBumon.DB"));
    b.append();
    b.field(QStringLiteral("SearchKey")).setAsInteger(1);
    b.field(QStringLiteral("BumonCD1")).setAsString(QStringLiteral("01"));
    b.post();
    tr.commit();
}

// The company above made by makeBenchCompany on drive, without the
// installed tables, by the three routines above; its folder, or an empty
// text after saying on stderr what failed.
inline QString makeBenchPayrollCompany(const QString& drive, const QString& caption, int employees, bool history)
{
    const QString folder = makeBenchCompany(drive, caption, false);
    if (folder.isEmpty())
        return folder;
    const db::Database company(QStringLiteral("Kelton"));
    setPayrollCompany();
    widenPayrollLayout(company, history);
    addPayrollEmployees(company, employees);
    return folder;
}

// The month's attendance as the operator enters it: the days attended and
// the overtime hours of every salary payslip of the month, varied with
// turn so that each entry changes the amounts. The statement, which the
// plain way runs on its copy.
inline QString payrollAttendanceSql(int turn)
{
    return QStringLiteral("UPDATE tMeisai SET KintaiJikan1 = 18 + (SyainKey + %1) % 4, "
                          "KintaiJikan10 = (SyainKey + %1) % 12 WHERE ShikyuKubun = 0 AND ShikyuKai = %2")
        .arg(turn)
        .arg(kPayrollMonth);
}

inline void enterPayrollAttendance(db::Database& company, int turn)
{
    company.execSQL(payrollAttendanceSql(turn));
}

// Amounts the operator typed over two formed items of some payslips of the
// month, with their input flags, which every recalculation keeps: the
// overtime pay (item 23) of every tenth employee, the withholding tax
// (item 41) of every fifteenth.
// The items of layout 1's payment and deduction slots, by slot.
struct PayrollLayoutSlots {
    std::array<int, kSikyuSlots + 1> sikyu{};
    std::array<int, kKoujoSlots + 1> koujo{};
};
inline PayrollLayoutSlots payrollLayoutSlots(const db::Database& company)
{
    namespace dc = payslip::design;
    db::Table d(company, QStringLiteral("tMeisaiDesign.DB"));
    d.locate(QStringLiteral("SearchKey"), {1});
    PayrollLayoutSlots l;
    for (int s = 1; s <= kSikyuSlots; ++s)
        l.sikyu[std::size_t(s)] = d.field(dc::sikyu(s)).asInteger();
    for (int s = 1; s <= kKoujoSlots; ++s)
        l.koujo[std::size_t(s)] = d.field(dc::koujo(s)).asInteger();
    return l;
}

constexpr int kHandOvertimeItem = 23, kHandTaxItem = 41;
inline void enterPayrollHandAmounts(db::Database& company)
{
    const PayrollLayoutSlots l = payrollLayoutSlots(company);
    int pay = 0, deduction = 0;
    for (int s = 1; s <= kSikyuSlots; ++s)
        if (l.sikyu[std::size_t(s)] == kHandOvertimeItem)
            pay = s;
    for (int s = 1; s <= kKoujoSlots; ++s)
        if (l.koujo[std::size_t(s)] == kHandTaxItem)
            deduction = s;
    const auto enter = [&](const char* group, int slot, int modulo, int rest, int yen) {
        const QString payslips = QStringLiteral("SELECT SearchKey FROM tMeisai WHERE ShikyuKubun = 0 AND ShikyuKai = %1 "
                                                "AND SyainKey % %2 = %3")
                                     .arg(kPayrollMonth)
                                     .arg(modulo)
                                     .arg(rest);
        company.execSQL(QStringLiteral("UPDATE tMeisai SET %1Kin%2 = %3 WHERE SearchKey IN (%4)")
                            .arg(QLatin1String(group))
                            .arg(slot)
                            .arg(yen)
                            .arg(payslips));
        company.execSQL(QStringLiteral("UPDATE tMeisaiInput SET %1Input%2 = 1 WHERE MeisaiKey IN (%3)")
                            .arg(QLatin1String(group))
                            .arg(slot)
                            .arg(payslips));
    };
    enter("Sikyu", pay, 10, 3, 12345);
    enter("Koujo", deduction, 15, 7, 4321);
}

// Items of an earlier layout, since deleted, left on some payslips of the
// month in a payment and a deduction slot the layout now leaves empty,
// with amounts and their input flags: every recalculation empties those
// slots. Every 25th employee's payslip carries them. The statements, which
// the plain way runs on its copy.
constexpr int kStalePayItem = 9001, kStaleDeductionItem = 9002;
inline QStringList payrollStaleItemsSql(const db::Database& company)
{
    const PayrollLayoutSlots l = payrollLayoutSlots(company);
    int pay = 0, deduction = 0;
    for (int s = kSikyuSlots; s >= 1 && !pay; --s)
        if (l.sikyu[std::size_t(s)] == 0)
            pay = s;
    for (int s = kKoujoSlots; s >= 1 && !deduction; --s)
        if (l.koujo[std::size_t(s)] == 0)
            deduction = s;
    const QString payslips = QStringLiteral("SELECT SearchKey FROM tMeisai WHERE ShikyuKubun = 0 AND ShikyuKai = %1 "
                                            "AND SyainKey % 25 = 11")
                                 .arg(kPayrollMonth);
    return {QStringLiteral("UPDATE tMeisai SET SikyuKey%1 = %3, SikyuKin%1 = 777, KoujoKey%2 = %4, "
                           "KoujoKin%2 = 333 WHERE SearchKey IN (%5)")
                .arg(pay)
                .arg(deduction)
                .arg(kStalePayItem)
                .arg(kStaleDeductionItem)
                .arg(payslips),
            QStringLiteral("UPDATE tMeisaiInput SET SikyuInput%1 = 1, KoujoInput%2 = 1 WHERE MeisaiKey IN (%3)")
                .arg(pay)
                .arg(deduction)
                .arg(payslips)};
}

// ---------------------------------------------------------------- the plain way

namespace plain {

using namespace engine;

inline void exec(sqlite3* h, const char* sql)
{
    char* error = nullptr;
    if (sqlite3_exec(h, sql, nullptr, nullptr, &error) != SQLITE_OK) {
        std::fprintf(stderr, "plain: %s: %s\n", sql, error ? error : "");
        sqlite3_free(error);
    }
}

// A prepared statement, finalized with its scope.
class Stmt {
public:
    Stmt(sqlite3* h, const QByteArray& sql)
    {
        if (sqlite3_prepare_v2(h, sql.constData(), -1, &s_, nullptr) != SQLITE_OK)
            std::fprintf(stderr, "plain: %s: %s\n", sql.constData(), sqlite3_errmsg(h));
    }
    ~Stmt() { sqlite3_finalize(s_); }
    Stmt(const Stmt&) = delete;
    Stmt& operator=(const Stmt&) = delete;
    operator sqlite3_stmt*() const { return s_; }
    bool row() { return sqlite3_step(s_) == SQLITE_ROW; }
    void run()
    {
        sqlite3_step(s_);
        sqlite3_reset(s_);
    }
    void integer(int n, sqlite3_int64 v) { sqlite3_bind_int64(s_, n, v); }
    void real(int n, double v) { sqlite3_bind_double(s_, n, v); }
    void yen(int n, Currency v) { sqlite3_bind_double(s_, n, v.toDouble()); }
    void text(int n, const char* v) { sqlite3_bind_text(s_, n, v, -1, SQLITE_STATIC); }
    void null(int n) { sqlite3_bind_null(s_, n); }

private:
    sqlite3_stmt* s_ = nullptr;
};

inline Currency yen(double v)
{
    return Currency::fromDouble(v);
}

inline Currency up(double v)
{
    return Currency::fromYen(std::int64_t(std::ceil(std::round(v * 1e6) / 1e6)));
}

inline QDate dateText(sqlite3_stmt* s, int c)
{
    if (sqlite3_column_type(s, c) == SQLITE_TEXT)
        return QDate::fromString(QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(s, c))).left(10),
                                 Qt::ISODate);
    return toQDate(sqlite3_column_double(s, c));
}

// An employee's master values the calculation and the history read.
struct Employee {
    int key = 0, bumon = 0, gensen = 0, jyugyoin = 0, syukou = 0, post = 0, jyuzenY = 0, jyuzenM = 0;
    bool care = false, rosai = false, koyo = false, menjyo = false;
    QDate birth;
    Currency health, careShare, pension, resident, standardHealth, standardPension, standardPay;
    std::map<int, double> prices;  // by item
    double fare = 0;
    int dependants = 0;
    double leaveLeft = 0;
};

// What the plain way reads once: the layout, the items' flags, the
// employees and their rows, the rates of the month.
struct Masters {
    std::array<int, kKintaiSlots + 1> kintai{};
    std::array<int, kSikyuSlots + 1> sikyu{};
    std::array<int, kKoujoSlots + 1> koujo{};
    std::array<int, kGokeiSlots + 1> gokei{};
    std::map<int, int> kintaiSlot, sikyuSlot, koujoSlot, gokeiSlot;
    struct Item {
        bool taxable = false, employment = false, remuneration = false, fixedWage = false;
        int attr = 5;
    };
    std::map<int, Item> items;
    std::map<int, Employee> employees;
    std::vector<int> chosen;  // the items kept in the history
    MonthlyTaxTable table;
    Currency commutingLimit;
    double healthInsured = 0, healthEmployer = 0;  // ‰ of the prefecture
};

inline Masters readMasters(sqlite3* h)
{
    namespace dc = payslip::design;
    Masters m;
    {
        Stmt s(h, "SELECT * FROM tMeisaiDesign WHERE SearchKey = 1");
        s.row();
        for (int n = 1; n <= kKintaiSlots; ++n)
            if ((m.kintai[n] = sqlite3_column_int(s, dc::kintai(n))))
                m.kintaiSlot.emplace(m.kintai[n], n);
        for (int n = 1; n <= kSikyuSlots; ++n)
            if ((m.sikyu[n] = sqlite3_column_int(s, dc::sikyu(n))))
                m.sikyuSlot.emplace(m.sikyu[n], n);
        for (int n = 1; n <= kKoujoSlots; ++n)
            if ((m.koujo[n] = sqlite3_column_int(s, dc::koujo(n))))
                m.koujoSlot.emplace(m.koujo[n], n);
        for (int n = 1; n <= kGokeiSlots; ++n)
            if ((m.gokei[n] = sqlite3_column_int(s, dc::gokei(n))))
                m.gokeiSlot.emplace(m.gokei[n], n);
    }
    {
        Stmt s(h, "SELECT SearchKey, KazeiKubun, KoyouHoken, HousyuGetugaku, GetugakuHenkou, ItemAttr FROM mKoumoku");
        while (s.row())
            m.items[sqlite3_column_int(s, 0)] = {sqlite3_column_int(s, 1) != 0, sqlite3_column_int(s, 2) != 0,
                                                 sqlite3_column_int(s, 3) != 0, sqlite3_column_int(s, 4) != 0,
                                                 sqlite3_column_int(s, 5)};
    }
    {
        Stmt s(h, "SELECT KoumokuKey FROM tBMFreeItem");
        while (s.row())
            m.chosen.push_back(sqlite3_column_int(s, 0));
    }
    {
        Stmt s(h, "SELECT SearchKey, Bumon, GensenKbn, JyugyoinKbn, SyukouKbn, Post, JyuzenY, JyuzenM, KaigoFlg, "
                  "RosaiFlg, KoyoFlg, MenjyoFlg, BirthDay, KenkoHoken, KaigoHoken, KonenHoken, JyuminTax7, "
                  "KenkoHoken_A, KonenHoken_A, Housyu FROM mSyain");
        while (s.row()) {
            Employee& e = m.employees[sqlite3_column_int(s, 0)];
            e.key = sqlite3_column_int(s, 0);
            e.bumon = sqlite3_column_int(s, 1);
            e.gensen = sqlite3_column_int(s, 2);
            e.jyugyoin = sqlite3_column_int(s, 3);
            e.syukou = sqlite3_column_int(s, 4);
            e.post = sqlite3_column_int(s, 5);
            e.jyuzenY = sqlite3_column_int(s, 6);
            e.jyuzenM = sqlite3_column_int(s, 7);
            e.care = sqlite3_column_int(s, 8) != 0;
            e.rosai = sqlite3_column_int(s, 9) != 0;
            e.koyo = sqlite3_column_int(s, 10) != 0;
            e.menjyo = sqlite3_column_int(s, 11) != 0;
            e.birth = dateText(s, 12);
            e.health = yen(sqlite3_column_double(s, 13));
            e.careShare = yen(sqlite3_column_double(s, 14));
            e.pension = yen(sqlite3_column_double(s, 15));
            e.resident = yen(sqlite3_column_double(s, 16));
            e.standardHealth = yen(sqlite3_column_double(s, 17));
            e.standardPension = yen(sqlite3_column_double(s, 18));
            e.standardPay = yen(sqlite3_column_double(s, 19));
        }
    }
    {
        Stmt s(h, "SELECT Syain, Komoku, Tanka FROM tSKoteiT");
        while (s.row())
            m.employees[sqlite3_column_int(s, 0)].prices[sqlite3_column_int(s, 1)] = sqlite3_column_double(s, 2);
    }
    {
        Stmt s(h, "SELECT Syain, TukinHi FROM tSTukin");
        while (s.row())
            m.employees[sqlite3_column_int(s, 0)].fare += sqlite3_column_double(s, 1);
    }
    {
        Stmt s(h, "SELECT Syain, SumNinzu FROM tFuyouSet");
        while (s.row())
            m.employees[sqlite3_column_int(s, 0)].dependants = sqlite3_column_int(s, 1);
    }
    {
        Stmt s(h, "SELECT Syain, YukyuZan FROM tYukyu");
        while (s.row())
            m.employees[sqlite3_column_int(s, 0)].leaveLeft = sqlite3_column_double(s, 1);
    }
    {
        Stmt s(h, "SELECT KihonKyuyoS + TokuteiKyuyoS, KihonKyuyoB + TokuteiKyuyoB FROM tHoken WHERE SearchKey = 13");
        if (s.row()) {
            m.healthInsured = sqlite3_column_double(s, 0);
            m.healthEmployer = sqlite3_column_double(s, 1);
        }
    }
    const db::Database kubun(QStringLiteral("KeltonKubun"));
    const QDate paid(kPayrollYear, kPayrollMonth, 25);
    // Read afresh every run, by the statutory routines, without taking or
    // emptying what our runs keep of them.
    m.table = readMonthlyTaxTable(kubun, paid);
    m.commutingLimit = commutingLimitOf(readCommutingLimits(kubun, paid), paid, 0);
    return m;
}

// One salary payslip of the month, by slot, and the totals the year-end
// row, the history and the social-insurance step take from it.
struct Payslip {
    int syain = 0;
    int searchKey = 0;
    std::array<double, kKintaiSlots + 1> kintai{};
    std::array<Currency, kSikyuSlots + 1> sikyu{};
    std::array<Currency, kKoujoSlots + 1> koujo{};
    std::array<Currency, kGokeiSlots + 1> gokei{};
    int dependants = 0;
    Currency taxable, insurance, tax, total, resident;
    Currency health, pension, employment;
    Currency remuneration, fixedWage, wages;  // the insurances' bases
    // Slots whose stored item is not the layout's, emptied and given the
    // layout's item.
    struct Emptied {
        const char* group;  // "Kintai", "Sikyu", "Koujo", "Gokei"
        int slot, item;
    };
    std::vector<Emptied> emptied;
};

// The amounts of a stored payslip whose input flag is set, by item: the
// payslip is formed again around them.
struct HandEntered {
    std::map<int, Currency> pay, deduction;
    static Currency of(const std::map<int, Currency>& kept, int item, Currency formed)
    {
        const auto it = kept.find(item);
        return it == kept.end() ? formed : it->second;
    }
};

// The payslip of employee e with days attended and overtime hours.
inline Payslip payslip(const Masters& m, const Employee& e, double days, double overtime,
                       const HandEntered& hand = {})
{
    Payslip r;
    r.syain = e.key;
    std::map<int, Currency> pay;
    const auto priceOf = [&](int item) {
        const auto it = e.prices.find(item);
        return it == e.prices.end() ? 0.0 : it->second;
    };
    for (int item : {14, 17, 18, 19})
        pay[item] = yen(priceOf(item));
    // 普通残業単価: the fixed prices / 168, up; × 125 %, up.
    double fixedSum = 0;
    for (const auto& [item, v] : e.prices)
        fixedSum += v;
    const double u1 = std::ceil(std::round(fixedSum / 168 * 1e6) / 1e6);
    const double unit = std::ceil(std::round(u1 * 125 / 100 * 1e6) / 1e6);
    pay[23] = HandEntered::of(hand.pay, 23, up(unit * overtime));
    // No late-night or holiday hours: the layout's allowances of them pay nothing.
    pay[24] = pay[25] = pay[72] = pay[93] = pay[94] = Currency();
    pay[20] = up(pay[14].toDouble() * 0.02);
    pay[73] = pay[23] + pay[20];
    pay[75] = overtime > 5 ? Currency::fromYen(3000) : Currency();
    pay[92] = up(pay[17].toDouble() / 2);
    pay[96] = up(pay[14].toDouble() / 21);
    pay[97] = days >= 20 ? up(pay[96].toDouble() * 0.5) : Currency();
    pay[95] = Currency::fromYen(800);
    const CommutingSplit split = commutingSplit({{Monthly, yen(e.fare), 0}}, kPayrollMonth, days, m.commutingLimit);
    pay[27] = split.taxable;
    pay[29] = split.taxFree;
    Currency taxable, free;
    for (const auto& [item, v] : pay) {
        const Masters::Item& f = m.items.at(item);
        (f.taxable ? taxable : free) += v;
        if (f.employment)
            r.wages += v;
        if (item == 27 || item == 29)
            continue;
        if (f.remuneration)
            r.remuneration += v;
        if (f.fixedWage && (f.attr == 0 || f.attr == 2 || f.attr == 4))
            r.fixedWage += v;
    }
    pay[28] = taxable;
    pay[30] = free;
    pay[31] = taxable + free;
    const PremiumRounding legal{1, 50.1};
    const Currency health = e.health + (e.care && careApplies(e.birth, kPayrollYear, kPayrollMonth) ? e.careShare
                                                                                                     : Currency());
    const Currency employment = employmentPremium(r.wages, Rate::perMille(6), legal);
    const Currency insurance = health + e.pension + employment;
    Currency base = taxable - insurance;
    if (base < Currency())
        base = Currency();
    const Currency tax =
        HandEntered::of(hand.deduction, 41, monthlyTaxByTable(m.table, e.gensen, e.dependants, base));
    const Currency deductions = insurance + tax + e.resident;
    for (const auto& [item, v] : pay)
        if (const auto it = m.sikyuSlot.find(item); it != m.sikyuSlot.end())
            r.sikyu[std::size_t(it->second)] = v;
    const std::pair<int, Currency> koujo[] = {{35, health}, {36, e.pension}, {37, Currency()}, {38, employment},
                                             {39, insurance}, {40, base}, {41, tax}, {42, e.resident},
                                             {43, deductions}};
    for (const auto& [item, v] : koujo)
        r.koujo[std::size_t(m.koujoSlot.at(item))] = v;
    const Currency net = pay[31] - deductions;
    const std::pair<int, Currency> gokei[] = {{57, net}, {53, Currency()}, {52, Currency()}, {58, net},
                                             {54, Currency()}, {55, Currency()}, {56, net}};
    for (const auto& [item, v] : gokei)
        r.gokei[std::size_t(m.gokeiSlot.at(item))] = v;
    for (const auto& [item, v] : {std::pair{1, days}, std::pair{10, overtime}, std::pair{5, e.leaveLeft}})
        if (const auto it = m.kintaiSlot.find(item); it != m.kintaiSlot.end())
            r.kintai[std::size_t(it->second)] = v;
    r.dependants = e.dependants;
    r.taxable = taxable;
    r.insurance = insurance;
    r.tax = tax;
    r.total = pay[31];
    r.resident = e.resident;
    r.health = health;
    r.pension = e.pension;
    r.employment = employment;
    return r;
}

// The month's payslips of the employees as stored (their keys, their
// attendance, the amounts typed over the layout's items, which their input
// rows flag, and the item of every slot), formed again.
inline std::vector<Payslip> storedPayslips(sqlite3* h, const Masters& m)
{
    QString columns;
    std::vector<std::pair<int, bool>> typed;  // item, a payment
    for (int s = 1; s <= kSikyuSlots; ++s)
        if (m.sikyu[std::size_t(s)]) {
            columns += QStringLiteral(", m.SikyuKin%1, i.SikyuInput%1").arg(s);
            typed.emplace_back(m.sikyu[std::size_t(s)], true);
        }
    for (int s = 1; s <= kKoujoSlots; ++s)
        if (m.koujo[std::size_t(s)]) {
            columns += QStringLiteral(", m.KoujoKin%1, i.KoujoInput%1").arg(s);
            typed.emplace_back(m.koujo[std::size_t(s)], false);
        }
    // The stored item of every slot, which a payslip formed under another
    // layout holds otherwise than this one.
    struct Slot {
        const char* group;
        int slot, item;
        int typedAt;  // its amount and flag among the columns above, or -1
    };
    std::vector<Slot> keyed;
    const auto addSlots = [&](const char* group, int count, const auto& layout) {
        for (int s = 1; s <= count; ++s) {
            columns += QStringLiteral(", m.%1Key%2").arg(QLatin1String(group)).arg(s);
            keyed.push_back({group, s, layout[std::size_t(s)], -1});
        }
    };
    addSlots("Kintai", kKintaiSlots, m.kintai);
    addSlots("Sikyu", kSikyuSlots, m.sikyu);
    addSlots("Koujo", kKoujoSlots, m.koujo);
    addSlots("Gokei", kGokeiSlots, m.gokei);
    {
        int t = 0;
        for (Slot& sl : keyed)
            if (sl.item != 0 && (std::strcmp(sl.group, "Sikyu") == 0 || std::strcmp(sl.group, "Koujo") == 0))
                sl.typedAt = t++;
    }
    const QByteArray sql = QStringLiteral("SELECT m.SearchKey, m.SyainKey, m.KintaiJikan%1, m.KintaiJikan%2%3 "
                                          "FROM tMeisai m LEFT JOIN tMeisaiInput i ON i.MeisaiKey = m.SearchKey "
                                          "WHERE m.ShikyuKubun = 0 AND m.ShikyuKai = %4 ORDER BY m.SearchKey")
                               .arg(m.kintaiSlot.at(1))
                               .arg(m.kintaiSlot.at(10))
                               .arg(columns)
                               .arg(kPayrollMonth)
                               .toUtf8();
    Stmt s(h, sql);
    std::vector<Payslip> out;
    const int keysAt = 4 + 2 * int(typed.size());
    std::vector<char> typedStale(typed.size());
    while (s.row()) {
        // A slot holding another item loses its amount and flag to the
        // layout's item.
        std::vector<Payslip::Emptied> emptied;
        std::fill(typedStale.begin(), typedStale.end(), 0);
        for (std::size_t k = 0; k < keyed.size(); ++k)
            if (sqlite3_column_int(s, keysAt + int(k)) != keyed[k].item) {
                emptied.push_back({keyed[k].group, keyed[k].slot, keyed[k].item});
                if (keyed[k].typedAt >= 0)
                    typedStale[std::size_t(keyed[k].typedAt)] = 1;
            }
        HandEntered hand;
        int c = 4;
        for (std::size_t t = 0; t < typed.size(); ++t) {
            const auto& [item, pay] = typed[t];
            if (!typedStale[t] && sqlite3_column_int(s, c + 1) != 0)
                (pay ? hand.pay : hand.deduction)[item] = yen(sqlite3_column_double(s, c));
            c += 2;
        }
        Payslip p = payslip(m, m.employees.at(sqlite3_column_int(s, 1)), sqlite3_column_double(s, 2),
                            sqlite3_column_double(s, 3), hand);
        p.searchKey = sqlite3_column_int(s, 0);
        p.emptied = std::move(emptied);
        out.push_back(std::move(p));
    }
    return out;
}

// A slot of a payslip given the layout's item: the item's key, and its
// input flag cleared or its hours as formed (the amounts are written with
// the others). The statements of the slots met are kept for the run.
inline void emptySlot(sqlite3* h, std::map<QByteArray, std::unique_ptr<Stmt>>& kept, const Payslip& p,
                      const Payslip::Emptied& e)
{
    const auto run = [&](const QString& sql, const auto& bind) {
        const QByteArray text = sql.toUtf8();
        std::unique_ptr<Stmt>& st = kept[text];
        if (!st)
            st = std::make_unique<Stmt>(h, text);
        st->integer(1, p.searchKey);
        bind(*st);
        st->run();
    };
    const QString group = QLatin1String(e.group);
    if (group == QLatin1String("Kintai")) {
        run(QStringLiteral("UPDATE tMeisai SET KintaiKey%1 = ?2, KintaiJikan%1 = ?3 WHERE SearchKey = ?1").arg(e.slot),
            [&](Stmt& st) {
                st.integer(2, e.item);
                st.real(3, p.kintai[std::size_t(e.slot)]);
            });
        return;
    }
    run(QStringLiteral("UPDATE tMeisai SET %1Key%2 = ?2 WHERE SearchKey = ?1").arg(group).arg(e.slot),
        [&](Stmt& st) { st.integer(2, e.item); });
    if (group != QLatin1String("Gokei"))
        run(QStringLiteral("UPDATE tMeisaiInput SET %1Input%2 = 0 WHERE MeisaiKey = ?1").arg(group).arg(e.slot),
            [](Stmt&) {});
}

// The payslips' amounts and their year-end rows written: one UPDATE of
// every amount column per payslip, one of its year-end row (an INSERT
// where there is none yet).
inline void updatePayslips(sqlite3* h, const std::vector<Payslip>& slips, bool withBases)
{
    std::map<QByteArray, std::unique_ptr<Stmt>> emptying;
    QStringList sets;
    int n = 1;
    for (int s = 1; s <= kSikyuSlots; ++s)
        sets << QStringLiteral("SikyuKin%1 = ?%2").arg(s).arg(++n);
    for (int s = 1; s <= kKoujoSlots; ++s)
        sets << QStringLiteral("KoujoKin%1 = ?%2").arg(s).arg(++n);
    for (int s = 1; s <= kGokeiSlots; ++s)
        sets << QStringLiteral("GokeiKin%1 = ?%2").arg(s).arg(++n);
    if (withBases)
        for (const char* c : {"HousyuKinsen", "HousyuGenbutu", "KoteiChingin"})
            sets << QStringLiteral("%1 = ?%2").arg(QLatin1String(c)).arg(++n);
    Stmt up(h, QStringLiteral("UPDATE tMeisai SET %1 WHERE SearchKey = ?1").arg(sets.join(QStringLiteral(", "))).toUtf8());
    Stmt yearEnd(h, "UPDATE tNenchoMeisai SET FuyouSu = ?2, KazeiSikyu = ?3, SyahoKoujyo = ?4, CalcZeigaku = ?5, "
                    "Genzei = 0 WHERE Syain = ?1 AND SikyuKbn = 0 AND SikyuKai = 4 AND InputKbn = 0");
    Stmt yearEndNew(h, "INSERT INTO tNenchoMeisai (Syain, SikyuKbn, SikyuKai, InputKbn, FuyouSu, KazeiSikyu, "
                       "SyahoKoujyo, CalcZeigaku, Genzei) VALUES (?1, 0, 4, 0, ?2, ?3, ?4, ?5, 0)");
    for (const Payslip& p : slips) {
        up.integer(1, p.searchKey);
        n = 1;
        for (int s = 1; s <= kSikyuSlots; ++s)
            up.yen(++n, p.sikyu[std::size_t(s)]);
        for (int s = 1; s <= kKoujoSlots; ++s)
            up.yen(++n, p.koujo[std::size_t(s)]);
        for (int s = 1; s <= kGokeiSlots; ++s)
            up.yen(++n, p.gokei[std::size_t(s)]);
        if (withBases) {
            up.yen(++n, p.remuneration);
            up.yen(++n, Currency());
            up.yen(++n, p.fixedWage);
        }
        up.run();
        for (const Payslip::Emptied& e : p.emptied)
            emptySlot(h, emptying, p, e);
        for (Stmt* st : {&yearEnd, &yearEndNew}) {
            st->integer(1, p.syain);
            st->integer(2, p.dependants);
            st->yen(3, p.taxable);
            st->yen(4, p.insurance);
            st->yen(5, p.tax);
            st->run();
            if (sqlite3_changes(h) > 0)
                break;
        }
    }
}

// The record counter of a name, read and written as the plain way keeps it.
class Counter {
public:
    Counter(sqlite3* h, const char* name)
        : write_(h, QStringLiteral("UPDATE mReCount SET %1 = ?1").arg(QLatin1String(name)).toUtf8())
    {
        Stmt r(h, QStringLiteral("SELECT %1 FROM mReCount").arg(QLatin1String(name)).toUtf8());
        if (r.row())
            next_ = sqlite3_column_int64(r, 0);
    }
    // count keys drawn; the first of them.
    sqlite3_int64 draw(int count)
    {
        const sqlite3_int64 first = next_ + 1;
        next_ += count;
        write_.integer(1, next_);
        write_.run();
        return first;
    }

private:
    Stmt write_;
    sqlite3_int64 next_ = 0;
};

// The month's new payslips inserted whole with their input and year-end
// rows, each drawing its key.
inline void insertPayslips(sqlite3* h, const Masters& m, std::vector<Payslip>& slips)
{
    QStringList cols, marks;
    const auto col = [&](const QString& name) {
        cols << name;
        marks << QStringLiteral("?%1").arg(cols.size());
    };
    for (const char* c : {"SearchKey", "BumonKey", "SyainKey", "ShikyuKubun", "ShikyuKai", "FuyouNinzu", "SyoyoRitu",
                          "SyoyoCalcuObj", "SyoyoKazeiObj", "SyuugyoNissu", "SyukkinNissu"})
        col(QLatin1String(c));
    for (int s = 1; s <= kKintaiSlots; ++s) {
        col(QStringLiteral("KintaiKey%1").arg(s));
        col(QStringLiteral("KintaiJikan%1").arg(s));
    }
    for (int s = 1; s <= kSikyuSlots; ++s) {
        col(QStringLiteral("SikyuKey%1").arg(s));
        col(QStringLiteral("SikyuKin%1").arg(s));
    }
    for (int s = 1; s <= kKoujoSlots; ++s) {
        col(QStringLiteral("KoujoKey%1").arg(s));
        col(QStringLiteral("KoujoKin%1").arg(s));
    }
    for (int s = 1; s <= kGokeiSlots; ++s) {
        col(QStringLiteral("GokeiKey%1").arg(s));
        col(QStringLiteral("GokeiKin%1").arg(s));
    }
    for (const char* c : {"HousyuKinsen", "HousyuGenbutu", "KoteiChingin"})
        col(QLatin1String(c));
    Stmt meisai(h, QStringLiteral("INSERT INTO tMeisai (%1) VALUES (%2)")
                       .arg(cols.join(QLatin1Char(',')), marks.join(QLatin1Char(',')))
                       .toUtf8());
    QStringList inputCols{QStringLiteral("MeisaiKey"), QStringLiteral("SyainKey"), QStringLiteral("InputKubun"),
                          QStringLiteral("SyoyoCalcuInp"), QStringLiteral("SyoyoKazeiInp")};
    for (int s = 1; s <= kSikyuSlots; ++s)
        inputCols << QStringLiteral("SikyuInput%1").arg(s);
    for (int s = 1; s <= kKoujoSlots; ++s)
        inputCols << QStringLiteral("KoujoInput%1").arg(s);
    QStringList zeros;
    for (int i = 2; i < inputCols.size(); ++i)
        zeros << QStringLiteral("0");
    Stmt input(h, QStringLiteral("INSERT INTO tMeisaiInput (%1) VALUES (?1, ?2, %2)")
                      .arg(inputCols.join(QLatin1Char(',')), zeros.join(QLatin1Char(',')))
                      .toUtf8());
    Stmt yearEnd(h, "INSERT INTO tNenchoMeisai (Syain, SikyuKbn, SikyuKai, InputKbn, FuyouSu, KazeiSikyu, "
                    "SyahoKoujyo, CalcZeigaku, Genzei) VALUES (?1, 0, 4, 0, ?2, ?3, ?4, ?5, 0)");
    Counter counter(h, "MEISAI");
    for (Payslip& p : slips) {
        p.searchKey = int(counter.draw(1));
        const Employee& e = m.employees.at(p.syain);
        int n = 0;
        meisai.integer(++n, p.searchKey);
        meisai.integer(++n, e.bumon);
        meisai.integer(++n, p.syain);
        meisai.integer(++n, 0);
        meisai.integer(++n, kPayrollMonth);
        meisai.integer(++n, p.dependants);
        for (int i = 0; i < 5; ++i)
            meisai.real(++n, 0);
        for (int s = 1; s <= kKintaiSlots; ++s) {
            meisai.integer(++n, m.kintai[std::size_t(s)]);
            meisai.real(++n, p.kintai[std::size_t(s)]);
        }
        for (int s = 1; s <= kSikyuSlots; ++s) {
            meisai.integer(++n, m.sikyu[std::size_t(s)]);
            meisai.yen(++n, p.sikyu[std::size_t(s)]);
        }
        for (int s = 1; s <= kKoujoSlots; ++s) {
            meisai.integer(++n, m.koujo[std::size_t(s)]);
            meisai.yen(++n, p.koujo[std::size_t(s)]);
        }
        for (int s = 1; s <= kGokeiSlots; ++s) {
            meisai.integer(++n, m.gokei[std::size_t(s)]);
            meisai.yen(++n, p.gokei[std::size_t(s)]);
        }
        meisai.yen(++n, p.remuneration);
        meisai.yen(++n, Currency());
        meisai.yen(++n, p.fixedWage);
        meisai.run();
        input.integer(1, p.searchKey);
        input.integer(2, p.syain);
        input.run();
        yearEnd.integer(1, p.syain);
        yearEnd.integer(2, p.dependants);
        yearEnd.yen(3, p.taxable);
        yearEnd.yen(4, p.insurance);
        yearEnd.yen(5, p.tax);
        yearEnd.run();
    }
}

// The month's start: the social-insurance rows of a year ago dropped, the
// month marked current and started, every employee's payslip formed with
// no attendance yet and inserted.
inline void startMonth(sqlite3* h, const Masters& m)
{
    exec(h, "DELETE FROM tSyaho WHERE KaiteiYY = 2023 AND KaiteiMM IN (4)");
    exec(h, "UPDATE mSimeSikyu SET KyuyoSyoriMM = 4");
    exec(h, "UPDATE tKakutei SET KyuyoStart4 = 1");
    std::vector<Payslip> slips;
    for (const auto& [key, e] : m.employees)
        slips.push_back(payslip(m, e, 0, 0));
    insertPayslips(h, m, slips);
}

// The revision rows of the social-insurance step, the insurance history,
// the payslip history and its item rows of each payslip.
inline void writeHistory(sqlite3* h, const Masters& m, const std::vector<Payslip>& slips)
{
    // A new revision row: the pay months it averages, the fixed wage it
    // starts from, the rates of the month; the rest zero.
    static const char* const kRates[] = {"Kenko", "Kaigo", "Konen", "Kokin"};
    QStringList cols{QStringLiteral("SearchKey"), QStringLiteral("SyainKey"), QStringLiteral("KaiteiYY"),
                     QStringLiteral("KaiteiMM"), QStringLiteral("SiharaiKiso3MM"), QStringLiteral("SiharaiKiso2MM"),
                     QStringLiteral("SiharaiKiso1MM"), QStringLiteral("KoteiChingin"), QStringLiteral("SiharaiKiso3DD"),
                     QStringLiteral("Kiso3DD"), QStringLiteral("HousyuKinsen3"), QStringLiteral("Kinsen3"),
                     QStringLiteral("KenkoGetugaku"), QStringLiteral("KonenGetugaku"), QStringLiteral("Housyu")};
    const int valued = int(cols.size());
    for (const char* t : {"T", ""})
        for (const char* slot : {"SB", "SA", "BB", "BA"})
            for (const char* r : kRates)
                cols << QStringLiteral("%1Ritu%2%3").arg(QLatin1String(r), QLatin1String(slot), QLatin1String(t));
    for (const char* z :
         {"SiharaiKiso2DD", "SiharaiKiso1DD", "HousyuKinsen2", "HousyuKinsen1", "HousyuGenbutu3", "HousyuGenbutu2",
          "HousyuGenbutu1", "JyuzenKenpo", "JyuzenKounen", "SoukeiTeiji", "HeikinTeiji", "SyuHeikinTeiji",
          "KetteiKenpo", "KetteiKounen", "SoukeiZuiji", "HeikinZuiji", "SyuHeikinZuiji", "KaiteiKenpo", "KaiteiKounen",
          "SokyuSiharai", "SyoukyuSa", "SyoukyuMM", "SyuseiFlg", "TeijiFlg", "TeijiExecFlg", "SanKisoRepMakeKbn",
          "ZuijiFlg", "ZuijiExecFlg", "GetuHenRepMakeKbn", "Zuiji8Flg", "Zuiji910Flg", "Ikou7Flg", "KoteiChgKbn",
          "Kiso2DD", "Kiso1DD", "Kinsen2", "Kinsen1", "Genbutu3", "Genbutu2", "Genbutu1", "SyoukyuSaT", "SyoukyuTMM",
          "SyuHeikinTeijiW", "SyuHeikinZuijiW", "SokyuSiharaiW", "SyoukyuSaTW", "SyoukyuTMMW", "SyoukyuSaW",
          "SyoukyuMMW", "IkujiFlg", "NonHousyuChg", "JyuzenY", "JyuzenM", "JyuzenYear", "JyuzenMonth", "NenkanHeikin"})
        cols << QLatin1String(z);
    QStringList marks;
    for (int i = 1; i <= int(cols.size()); ++i)
        marks << (i <= valued + 32 ? QStringLiteral("?%1").arg(i) : QStringLiteral("0"));
    Stmt syaho(h, QStringLiteral("INSERT INTO tSyaho (%1) VALUES (%2)")
                      .arg(cols.join(QLatin1Char(',')), marks.join(QLatin1Char(',')))
                      .toUtf8());
    Stmt hoken(h, "INSERT INTO tBeforeHoken (SyainKey, ShikyuKubun, SyoriNen, ShikyuKai, KenpoHousyu, KounenHousyu, "
                  "KenpoSKin, KounenSKin, KoukinSKin, KoyouSKin, KenpoBKin, KounenBKin, KoukinBKin, KoyouBKin, "
                  "JidouTeate, HousyuKin, KisoDays) VALUES (?1, 0, 2024, 4, ?2, ?3, ?4, ?5, 0, ?6, ?7, ?8, 0, ?9, 0, "
                  "?10, ?11)");
    Stmt before(h, "INSERT INTO tBeforeMeisai (SearchKey, SyainKey, ShikyuKubun, SyoriNen, ShikyuKai, SikyuGoukei, "
                   "SyahoGoukei, JyuminzeiM, Jyuminzei, JyugyoinKbn, SyukouKbn, SyugyoKbn, RosaiFlg, KoyouFlg, "
                   "MenjyoFlg, Sikyubi, Simebi, PostKey) VALUES (?1, ?2, 0, 2024, 4, ?3, ?4, ?5, ?6, ?7, ?8, ?9, ?10, "
                   "?11, ?12, '2024-04-25 00:00:00', '2024-04-20 00:00:00', ?13)");
    Stmt free(h, "INSERT INTO tBMFree (SearchKey, SyainKey, ShikyuKubun, SyoriNen, ShikyuKai, FreeItemKey, FreeItem, "
                 "FreeItem2, KoteiTRec, KoteiTCol) VALUES (?1, ?2, 0, 2024, 4, ?3, ?4, ?4, 0, 0)");
    Counter syahoKeys(h, "SYAHO"), historyKeys(h, "BMEISAI");
    const auto chosen = [&m](int item) { return std::find(m.chosen.begin(), m.chosen.end(), item) != m.chosen.end(); };
    const auto round4 = [](double v) { return std::round(v * 10000.0) / 10000.0; };
    constexpr int kDays = 30;  // April's calendar days: the base days of a monthly paid employee
    for (const Payslip& p : slips) {
        const Employee& e = m.employees.at(p.syain);
        // August's row, four months ahead, then July's, which takes April.
        sqlite3_int64 key = syahoKeys.draw(2);
        for (const int month : {8, 7}) {
            int n = 0;
            syaho.integer(++n, key++);
            syaho.integer(++n, p.syain);
            syaho.integer(++n, kPayrollYear);
            syaho.integer(++n, month);
            for (int back = 3; back >= 1; --back)
                syaho.integer(++n, month - back);
            syaho.yen(++n, p.fixedWage);
            const bool july = month == 7;
            syaho.integer(++n, july ? kDays : 0);
            syaho.integer(++n, july ? kDays : 0);
            syaho.yen(++n, july ? p.remuneration : Currency());
            syaho.yen(++n, july ? p.remuneration : Currency());
            syaho.yen(++n, july ? e.standardHealth : Currency());
            syaho.yen(++n, july ? e.standardPension : Currency());
            syaho.yen(++n, july ? e.standardPay : Currency());
            for (int set = 0; set < 2; ++set)
                for (int slot = 0; slot < 4; ++slot) {
                    const bool employer = slot >= 2;
                    syaho.real(++n, employer ? m.healthEmployer : m.healthInsured);
                    syaho.real(++n, employer ? KaisyaDef.KaigoBRitu.toDouble() : KaisyaDef.KaigoSRitu.toDouble());
                    syaho.real(++n, employer ? KaisyaDef.KounenBKRitu.toDouble() : KaisyaDef.KounenSKRitu.toDouble());
                    syaho.real(++n, employer ? KaisyaDef.KoukinBRitu.toDouble() : KaisyaDef.KoukinSRitu.toDouble());
                }
            syaho.run();
        }
        // The employer's shares: the standard amounts at the full rates,
        // less what the employee paid.
        const double healthRate = m.healthInsured + m.healthEmployer;
        const double pensionRate = KaisyaDef.KounenSKRitu.toDouble() + KaisyaDef.KounenBKRitu.toDouble();
        const double employmentRate = KaisyaDef.IppanSRitu.toDouble() + KaisyaDef.IppanBRitu.toDouble();
        hoken.integer(1, p.syain);
        hoken.yen(2, e.standardHealth);
        hoken.yen(3, e.standardPension);
        hoken.yen(4, p.health);
        hoken.yen(5, p.pension);
        hoken.yen(6, p.employment);
        hoken.yen(7, yen(e.standardHealth.toDouble() * healthRate / 1000 - p.health.toDouble()));
        hoken.yen(8, yen(e.standardPension.toDouble() * pensionRate / 1000 - p.pension.toDouble()));
        hoken.yen(9, yen(p.wages.toDouble() * employmentRate / 1000 - p.employment.toDouble()));
        hoken.yen(10, p.remuneration);
        hoken.integer(11, kDays);
        hoken.run();
        // The summary, then the item rows of the chosen items in the
        // payslip's order, their keys drawn in one go.
        std::vector<std::pair<int, double>> items;
        for (int s = 1; s <= kKintaiSlots; ++s)
            if (const int k = m.kintai[std::size_t(s)]; k > 0 && chosen(k))
                items.push_back({k, p.kintai[std::size_t(s)]});
        for (int s = 1; s <= kSikyuSlots; ++s)
            if (const int k = m.sikyu[std::size_t(s)]; k > 0 && chosen(k))
                items.push_back({k, p.sikyu[std::size_t(s)].toDouble()});
        for (int s = 1; s <= kKoujoSlots; ++s)
            if (const int k = m.koujo[std::size_t(s)]; k > 0 && chosen(k))
                items.push_back({k, p.koujo[std::size_t(s)].toDouble()});
        key = historyKeys.draw(1 + int(items.size()));
        before.integer(1, key++);
        before.integer(2, p.syain);
        before.yen(3, p.total);
        before.yen(4, p.insurance);
        before.yen(5, e.resident);
        before.yen(6, p.resident);
        before.integer(7, e.jyugyoin);
        before.integer(8, e.syukou);
        before.integer(9, p.total > Currency() ? 1 : 0);
        before.integer(10, e.rosai);
        before.integer(11, e.koyo);
        before.integer(12, e.menjyo);
        before.integer(13, e.post);
        before.run();
        for (const auto& [item, v] : items) {
            free.integer(1, key++);
            free.integer(2, p.syain);
            free.integer(3, item);
            free.real(4, round4(v));
            free.run();
        }
    }
}

// The month's finalise: the month marked finalised, every payslip formed
// again from its attendance and rewritten with the social-insurance bases
// (the commuting pass counts as remuneration and fixed wage), and its
// history written.
inline void finaliseMonth(sqlite3* h, const Masters& m)
{
    exec(h, "UPDATE tKakutei SET KyuyoKakutei4 = 1, JyuniCount = COALESCE(JyuniCount, 0) + 1");
    std::vector<Payslip> slips = storedPayslips(h, m);
    for (Payslip& p : slips) {
        const Currency fare = Currency::fromYen(std::int64_t(m.employees.at(p.syain).fare));
        p.remuneration += fare;
        p.fixedWage += fare;
    }
    updatePayslips(h, slips, true);
    writeHistory(h, m, slips);
}

}  // namespace plain

// Cells of a table that differ between two files (rows in the order
// given, every column compared: the same type, numbers to 0.00005); the
// first few are told on stderr.
inline int differingCells(sqlite3* ours, sqlite3* theirs, const char* table, const char* order)
{
    const QByteArray sql = QByteArray("SELECT * FROM ") + table + " ORDER BY " + order;
    plain::Stmt a(ours, sql), b(theirs, sql);
    int differ = 0;
    for (int row = 0;; ++row) {
        const bool ra = a.row(), rb = b.row();
        if (!ra && !rb)
            break;
        if (ra != rb) {
            std::fprintf(stderr, "%s: row %d only in %s\n", table, row, ra ? "ours" : "the plain way's");
            differ += sqlite3_column_count(ra ? a : b);
            continue;
        }
        for (int c = 0; c < sqlite3_column_count(a); ++c) {
            const int ta = sqlite3_column_type(a, c), tb = sqlite3_column_type(b, c);
            bool same = ta == tb;
            if (same && ta == SQLITE_FLOAT)
                same = std::abs(sqlite3_column_double(a, c) - sqlite3_column_double(b, c)) <= 0.00005;
            else if (same && ta == SQLITE_INTEGER)
                same = sqlite3_column_int64(a, c) == sqlite3_column_int64(b, c);
            else if (same && ta != SQLITE_NULL)
                same = sqlite3_column_bytes(a, c) == sqlite3_column_bytes(b, c)
                       && std::memcmp(sqlite3_column_blob(a, c), sqlite3_column_blob(b, c),
                                      std::size_t(sqlite3_column_bytes(a, c)))
                              == 0;
            if (!same && ++differ <= 5)
                std::fprintf(stderr, "%s: row %d %s: ours %s, the plain way's %s\n", table, row,
                             sqlite3_column_name(a, c), reinterpret_cast<const char*>(sqlite3_column_text(a, c)),
                             reinterpret_cast<const char*>(sqlite3_column_text(b, c)));
        }
    }
    return differ;
}


}  // namespace wd::bench
