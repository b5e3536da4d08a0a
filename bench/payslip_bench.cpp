// One month's salary payslips of a 1,000-employee company, calculated in
// full: a layout of 40 items with eleven formula items (overtime by unit
// prices, allowances by conditions and by other formula items), commuting
// split by the tax-free limit, health, care, pension and employment
// insurance, resident tax, withholding tax by the monthly table and the net
// pay. Ours: the batch recalculation (funcAllReCalc: every employee
// positioned, his payslip read, formed step by step in the layout's order
// and written back with its input row and the payment's year-end row, in
// one transaction). The plain way: the same amounts computed in plain C++
// over raw SQLite rows, the formulas written out by hand, with the same
// statutory routines, and written by one prepared UPDATE per payslip and one
// per year-end row (an INSERT where there is none yet) in one transaction.
// Both must agree to the yen, the year-end rows too; each side runs a few
// rounds and the best is taken.
//
//   payslip_bench [employees] [rounds]
#include "bench/BenchCompany.h"
#include "bench/BenchNotice.h"
#include "engine/dmMeisai.h"
#include "engine/PayRules.h"
#include "engine/PayslipBatch.h"
#include "engine/PayslipColumns.h"
#include "engine/uMeisai.h"
#include "foundation/core/uGlobal.h"
#include "platform/db/Query.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QHash>
#include <QTemporaryDir>
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <limits>
#include <map>
#include <sqlite3.h>
#include <vector>

using namespace wd;
using namespace wd::engine;

namespace {

constexpr int kMonth = 4;

// Formula items added to layout 1 beside its own (23 24 25 72): their slot,
// item and coded formula; a condition where one is given.
struct Extra {
    int item;
    const char* condition;
    const char* expression;
};
const Extra kExtras[] = {
    {20, "", "[SHIKYU0014]*0.02"},                 // 皆勤手当: 2 % of the base pay
    {73, "", "[SHIKYU0023]+[SHIKYU0020]"},         // uses two formula items
    {75, "[KINTAI0010]>5", "3000"},                // a condition on the overtime hours
    {92, "", "[SHIKYU0017]/2"},                    // half the post allowance
    {93, "", "[SHIKYU0014]/21"},                   // a day's base pay
    {94, "[KINTAI0001]>=20", "[SHIKYU0093]*0.5"},  // a formula of a formula, conditioned
    {95, "", "[SONOTA0002]*100"},                  // a company value
};

void setCompany()
{
    std::memset(static_cast<void*>(&KaisyaDef), 0, sizeof KaisyaDef);
    TKaisyaDef& k = KaisyaDef;
    k.SyoriNen = 2024;
    k.Simebi = 20;
    k.Sikyubi = 25;
    k.KyuyoKaisiMM = 1;
    k.SyoyoKaisiKai = 1;
    k.KyuyoSyoriMM = kMonth;
    k.KihonKyuHasuu = 1;
    k.SyotokuWay = 1;
    k.KenpoJoin = k.KounenJoin = k.KoyouJoin = k.IppanUse = true;
    k.KenpoHasuu = k.KonenHasuu = k.KoyouHasuu = 1;
    k.KenpoHasuuR = k.KonenHasuuR = k.KoyouHasuuR = 50.1;
    k.WorkTimeDay = 8;
    setRecordText(k.NendoNo, QStringLiteral("R06"));
    for (int m = 1; m <= 12; ++m) {
        setKyuyoSikyu(k, m, encodeDate(2024, m, 25));
        setKyuyoSimebi(k, m, encodeDate(2024, m, 20));
    }
}

// Layout 1 with the extra formula items in free payment slots, listed in
// its calculation order; 40 items in all.
int widenLayout(const db::Database& company)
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
    for (const Extra& e : kExtras) {
        while (d.field(dc::sikyu(slot)).asInteger() != 0)
            ++slot;
        d.field(dc::sikyu(slot)).setAsInteger(e.item);
        p.field(kc::SikyuKeisanKey(++listed)).setAsInteger(slot);
    }
    d.post();
    p.post();
    for (const Extra& e : kExtras) {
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
    int items = 0;
    db::Query q(company, QStringLiteral("SELECT * FROM tMeisaiDesign WHERE SearchKey = 1"));
    q.open();
    for (int s = 1; s <= kKintaiSlots; ++s)
        items += q.field(dc::kintai(s)).asInteger() != 0;
    for (int s = 1; s <= kSikyuSlots; ++s)
        items += q.field(dc::sikyu(s)).asInteger() != 0;
    for (int s = 1; s <= kKoujoSlots; ++s)
        items += q.field(dc::koujo(s)).asInteger() != 0;
    return items;
}

void addEmployees(const db::Database& company, int employees)
{
    db::Database db = company;
    db::Transaction tr(db);
    db::Table t(company, QStringLiteral("mSyain.DB"));
    db::Table price(company, QStringLiteral("tSKoteiT.DB"));
    db::Table tukin(company, QStringLiteral("tSTukin.DB"));
    db::Table fuyou(company, QStringLiteral("tFuyouSet.DB"));
    for (int key = 1; key <= employees; ++key) {
        t.append();
        t.field(QStringLiteral("SearchKey")).setAsInteger(key);
        t.field(QStringLiteral("SyainCD")).setAsString(QString::asprintf("%05d", key));
        t.field(QStringLiteral("SyainNM")).setAsString(QStringLiteral("社員%1").arg(key));
        t.field(QStringLiteral("KyuyoMeisai")).setAsInteger(1);
        t.field(QStringLiteral("SyoyoMeisai")).setAsInteger(5);
        t.field(QStringLiteral("NyusyaDay")).setAsDateTime(encodeDate(2015, 4, 1));
        t.field(QStringLiteral("WorkDaysMonth")).setAsFloat(21);
        t.field(QStringLiteral("WorkTimeDay")).setAsFloat(8);
        t.field(QStringLiteral("WorkTimeMonth")).setAsFloat(168);
        t.field(QStringLiteral("Todohuken")).setAsInteger(13);
        t.field(QStringLiteral("JyugyoinKbn")).setAsInteger(2);
        t.field(QStringLiteral("GensenKbn")).setAsInteger(key % 10 == 0 ? 1 : 0);
        for (const char* f : {"KenkoFlg", "KonenFlg", "KoyoFlg"})
            t.field(QLatin1String(f)).setAsBoolean(true);
        t.field(QStringLiteral("KaigoFlg")).setAsBoolean(true);
        t.field(QStringLiteral("KenkoGetDay")).setAsDateTime(encodeDate(2015, 4, 1));
        t.field(QStringLiteral("KonenGetDay")).setAsDateTime(encodeDate(2015, 4, 1));
        t.field(QStringLiteral("BirthDay")).setAsDateTime(encodeDate(1960 + key % 45, 1 + key % 12, 1 + key % 28));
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
    }
    tr.commit();
}

// ---------------------------------------------------------------- the plain way

QDate dateText(sqlite3_stmt* s, int c)
{
    if (sqlite3_column_type(s, c) == SQLITE_TEXT)
        return QDate::fromString(QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(s, c))).left(10),
                                 Qt::ISODate);
    return toQDate(sqlite3_column_double(s, c));
}

Currency yen(double v)
{
    return Currency::fromDouble(v);
}

Currency up(double v)
{
    return Currency::fromYen(std::int64_t(std::ceil(std::round(v * 1e6) / 1e6)));
}

struct PlainResult {
    int searchKey = 0;
    std::map<int, Currency> sikyu, koujo, gokei;  // by slot
    // The payment's year-end row: dependants, taxable pay, insurance, tax.
    int syain = 0, dependants = 0;
    Currency taxable, insurance, tax;
};

// Every employee's payslip formed from raw rows, and the UPDATEs of its
// amounts. Returns the milliseconds of the whole, the rows written.
double plainWay(sqlite3* h, std::vector<PlainResult>& out)
{
    QElapsedTimer timer;
    timer.start();
    const db::Database kubun(QStringLiteral("KeltonKubun"));
    const QDate paid(2024, kMonth, 25), closed(2024, kMonth, 20);
    const MonthlyTaxTable& table = monthlyTaxTable(kubun, paid);
    const Rate employmentRate = employmentRateOn(employmentRates(kubun), 0, closed);
    const Currency limit = commutingLimit(kubun, paid, 0);
    const PremiumRounding legal{1, 50.1};

    // The layout's slots by item, and the items' flags.
    std::map<int, int> slotOf;  // pay items
    std::map<int, int> koujoSlot, gokeiSlot, kintaiSlot;
    {
        sqlite3_stmt* s = nullptr;
        sqlite3_prepare_v2(h, "SELECT * FROM tMeisaiDesign WHERE SearchKey = 1", -1, &s, nullptr);
        sqlite3_step(s);
        namespace dc = payslip::design;
        for (int n = 1; n <= kKintaiSlots; ++n)
            kintaiSlot[sqlite3_column_int(s, dc::kintai(n))] = n;
        for (int n = 1; n <= kSikyuSlots; ++n)
            if (const int k = sqlite3_column_int(s, dc::sikyu(n)))
                slotOf[k] = n;
        for (int n = 1; n <= kKoujoSlots; ++n)
            if (const int k = sqlite3_column_int(s, dc::koujo(n)))
                koujoSlot[k] = n;
        for (int n = 1; n <= kGokeiSlots; ++n)
            if (const int k = sqlite3_column_int(s, dc::gokei(n)))
                gokeiSlot[k] = n;
        sqlite3_finalize(s);
    }
    std::map<int, std::pair<bool, bool>> flags;  // taxable, employment
    {
        sqlite3_stmt* s = nullptr;
        sqlite3_prepare_v2(h, "SELECT SearchKey, KazeiKubun, KoyouHoken, ItemAttr FROM mKoumoku", -1, &s, nullptr);
        while (sqlite3_step(s) == SQLITE_ROW)
            flags[sqlite3_column_int(s, 0)] = {sqlite3_column_int(s, 1) != 0, sqlite3_column_int(s, 2) != 0};
        sqlite3_finalize(s);
    }
    // Prices, commuting, dependants, by employee.
    std::map<int, std::map<int, double>> prices;
    std::map<int, double> fare;
    std::map<int, int> dependants;
    {
        sqlite3_stmt* s = nullptr;
        sqlite3_prepare_v2(h, "SELECT Syain, Komoku, Tanka FROM tSKoteiT", -1, &s, nullptr);
        while (sqlite3_step(s) == SQLITE_ROW)
            prices[sqlite3_column_int(s, 0)][sqlite3_column_int(s, 1)] = sqlite3_column_double(s, 2);
        sqlite3_finalize(s);
        sqlite3_prepare_v2(h, "SELECT Syain, TukinHi FROM tSTukin", -1, &s, nullptr);
        while (sqlite3_step(s) == SQLITE_ROW)
            fare[sqlite3_column_int(s, 0)] += sqlite3_column_double(s, 1);
        sqlite3_finalize(s);
        sqlite3_prepare_v2(h, "SELECT Syain, SumNinzu FROM tFuyouSet", -1, &s, nullptr);
        while (sqlite3_step(s) == SQLITE_ROW)
            dependants[sqlite3_column_int(s, 0)] = sqlite3_column_int(s, 1);
        sqlite3_finalize(s);
    }
    sqlite3_stmt* emp = nullptr;
    sqlite3_prepare_v2(h,
                       "SELECT m.SearchKey, s.SearchKey, s.KenkoHoken, s.KaigoHoken, s.KaigoFlg, s.BirthDay, "
                       "s.KonenHoken, s.GensenKbn, s.JyuminTax7, m.KintaiJikan1, m.KintaiJikan10 "
                       "FROM tMeisai m JOIN mSyain s ON s.SearchKey = m.SyainKey "
                       "WHERE m.ShikyuKubun = 0 AND m.ShikyuKai = 4 ORDER BY m.SearchKey",
                       -1, &emp, nullptr);
    while (sqlite3_step(emp) == SQLITE_ROW) {
        PlainResult r;
        r.searchKey = sqlite3_column_int(emp, 0);
        const int key = sqlite3_column_int(emp, 1);
        const double days = sqlite3_column_double(emp, 9), overtime = sqlite3_column_double(emp, 10);
        std::map<int, Currency> pay;
        const std::map<int, double>& own = prices[key];
        const auto priceOf = [&](int item) { const auto it = own.find(item); return it == own.end() ? 0.0 : it->second; };
        for (int item : {14, 17, 18, 19})
            pay[item] = yen(priceOf(item));
        // 普通残業単価: the fixed prices / 168, up; × 125 %, up.
        double fixedSum = 0;
        for (const auto& [item, v] : own)
            fixedSum += v;
        const double u1 = std::ceil(std::round(fixedSum / 168 * 1e6) / 1e6);
        const double unit = std::ceil(std::round(u1 * 125 / 100 * 1e6) / 1e6);
        pay[23] = up(unit * overtime);
        pay[24] = pay[25] = pay[72] = Currency();
        pay[20] = up(pay[14].toDouble() * 0.02);
        pay[73] = pay[23] + pay[20];
        pay[75] = overtime > 5 ? Currency::fromYen(3000) : Currency();
        pay[92] = up(pay[17].toDouble() / 2);
        pay[93] = up(pay[14].toDouble() / 21);
        pay[94] = days >= 20 ? up(pay[93].toDouble() * 0.5) : Currency();
        pay[95] = Currency::fromYen(800);
        const CommutingSplit split = commutingSplit({{Monthly, yen(fare[key]), 0}}, kMonth, days, limit);
        pay[27] = split.taxable;
        pay[29] = split.taxFree;
        Currency taxable, free, wage;
        for (const auto& [item, v] : pay) {
            (flags[item].first ? taxable : free) += v;
            if (flags[item].second)
                wage += v;
        }
        pay[28] = taxable;
        pay[30] = free;
        pay[31] = taxable + free;
        const QDate birth = dateText(emp, 5);
        const Currency health = yen(sqlite3_column_double(emp, 2))
                                + (sqlite3_column_int(emp, 4) && careApplies(birth, 2024, kMonth)
                                       ? yen(sqlite3_column_double(emp, 3))
                                       : Currency());
        const Currency pension = yen(sqlite3_column_double(emp, 6));
        const Currency employment = employmentPremium(wage, employmentRate, legal);
        const Currency insurance = health + pension + employment;
        Currency base = taxable - insurance;
        if (base < Currency())
            base = Currency();
        const Currency tax = monthlyTaxByTable(table, sqlite3_column_int(emp, 7), dependants[key], base);
        const Currency resident = yen(sqlite3_column_double(emp, 8));
        const Currency deductions = insurance + tax + resident;
        for (const auto& [item, v] : pay)
            if (slotOf.count(item))
                r.sikyu[slotOf[item]] = v;
        const std::pair<int, Currency> koujo[] = {{35, health}, {36, pension},    {37, Currency()}, {38, employment},
                                                 {39, insurance}, {40, base},      {41, tax},        {42, resident},
                                                 {43, deductions}};
        for (const auto& [item, v] : koujo)
            r.koujo[koujoSlot[item]] = v;
        r.syain = key;
        r.dependants = dependants[key];
        r.taxable = taxable;
        r.insurance = insurance;
        r.tax = tax;
        const Currency net = pay[31] - deductions;
        const std::pair<int, Currency> gokei[] = {{57, net}, {53, Currency()}, {52, Currency()}, {58, net},
                                                 {54, Currency()}, {55, Currency()}, {56, net}};
        for (const auto& [item, v] : gokei)
            r.gokei[gokeiSlot[item]] = v;
        out.push_back(std::move(r));
    }
    sqlite3_finalize(emp);

    // Written: every amount column of the payslip, by one statement.
    QStringList sets;
    for (int n = 1; n <= kSikyuSlots; ++n)
        sets << QStringLiteral("SikyuKin%1 = ?%2").arg(n).arg(n + 1);
    for (int n = 1; n <= kKoujoSlots; ++n)
        sets << QStringLiteral("KoujoKin%1 = ?%2").arg(n).arg(kSikyuSlots + n + 1);
    for (int n = 1; n <= kGokeiSlots; ++n)
        sets << QStringLiteral("GokeiKin%1 = ?%2").arg(n).arg(kSikyuSlots + kKoujoSlots + n + 1);
    const QByteArray sql = QStringLiteral("UPDATE tMeisai SET %1 WHERE SearchKey = ?1").arg(sets.join(QStringLiteral(", "))).toUtf8();
    sqlite3_stmt* up = nullptr;
    sqlite3_prepare_v2(h, sql.constData(), -1, &up, nullptr);
    sqlite3_stmt* yearEnd = nullptr;
    sqlite3_prepare_v2(h, "UPDATE tNenchoMeisai SET FuyouSu = ?2, KazeiSikyu = ?3, SyahoKoujyo = ?4, CalcZeigaku = ?5, "
                          "Genzei = 0 WHERE Syain = ?1 AND SikyuKbn = 0 AND SikyuKai = 4 AND InputKbn = 0",
                       -1, &yearEnd, nullptr);
    sqlite3_stmt* yearEndNew = nullptr;
    sqlite3_prepare_v2(h, "INSERT INTO tNenchoMeisai (Syain, SikyuKbn, SikyuKai, InputKbn, FuyouSu, KazeiSikyu, "
                          "SyahoKoujyo, CalcZeigaku, Genzei) VALUES (?1, 0, 4, 0, ?2, ?3, ?4, ?5, 0)",
                       -1, &yearEndNew, nullptr);
    sqlite3_exec(h, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr);
    for (const PlainResult& r : out) {
        sqlite3_bind_int(up, 1, r.searchKey);
        for (int n = 1; n <= kSikyuSlots; ++n) {
            const auto it = r.sikyu.find(n);
            sqlite3_bind_double(up, n + 1, it == r.sikyu.end() ? 0 : it->second.toDouble());
        }
        for (int n = 1; n <= kKoujoSlots; ++n) {
            const auto it = r.koujo.find(n);
            sqlite3_bind_double(up, kSikyuSlots + n + 1, it == r.koujo.end() ? 0 : it->second.toDouble());
        }
        for (int n = 1; n <= kGokeiSlots; ++n) {
            const auto it = r.gokei.find(n);
            sqlite3_bind_double(up, kSikyuSlots + kKoujoSlots + n + 1, it == r.gokei.end() ? 0 : it->second.toDouble());
        }
        sqlite3_step(up);
        sqlite3_reset(up);
        for (sqlite3_stmt* st : {yearEnd, yearEndNew}) {
            sqlite3_bind_int(st, 1, r.syain);
            sqlite3_bind_int(st, 2, r.dependants);
            sqlite3_bind_double(st, 3, r.taxable.toDouble());
            sqlite3_bind_double(st, 4, r.insurance.toDouble());
            sqlite3_bind_double(st, 5, r.tax.toDouble());
            sqlite3_step(st);
            sqlite3_reset(st);
            if (sqlite3_changes(h) > 0)
                break;
        }
    }
    sqlite3_exec(h, "COMMIT", nullptr, nullptr, nullptr);
    sqlite3_finalize(up);
    sqlite3_finalize(yearEnd);
    sqlite3_finalize(yearEndNew);
    return double(timer.nsecsElapsed()) / 1e6;
}

}  // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    const int employees = argc > 1 ? std::atoi(argv[1]) : 1000;
    const int rounds = argc > 2 ? std::max(1, std::atoi(argv[2])) : 3;
    QTemporaryDir drive;
    const QString folder = bench::makeBenchCompany(drive.path(), QStringLiteral("bench"), true);
    if (folder.isEmpty())
        return 1;
    db::Database company(QStringLiteral("Kelton"));
    setCompany();
    const int items = widenLayout(company);
    addEmployees(company, employees);
    bench::QuietScope quiet;

    // April's payslips, each with its attendance.
    funcTableOpen(QStringLiteral("bench"));
    {
        db::Transaction tr(company);
        for (int k = 1; k <= employees; ++k) {
            if (!funcMeisaiDataAdd(k, 3, QStringLiteral("bench"))) {
                std::fprintf(stderr, "setup failed\n");
                return 1;
            }
        }
        company.execSQL(QStringLiteral("UPDATE tMeisai SET KintaiJikan1 = 18 + SyainKey % 4, "
                                       "KintaiJikan10 = SyainKey % 12"));
        tr.commit();
    }
    funcTableClose(QStringLiteral("bench"));

    QElapsedTimer timer;
    qint64 ours = std::numeric_limits<qint64>::max();
    for (int r = 0; r < rounds; ++r) {
        timer.start();
        const bool ok = funcAllReCalc(1, QStringLiteral("bench"));
        ours = std::min(ours, timer.nsecsElapsed());
        if (!ok) {
            std::fprintf(stderr, "recalculation failed\n");
            return 1;
        }
    }
    // The same run step by step, to see where the time goes.
    {
        funcTableOpen(QStringLiteral("bench"));
        db::Transaction tr(company);
        qint64 phase[4] = {0, 0, 0, 0};
        QElapsedTimer t;
        for (int k = 1; k <= employees; ++k) {
            CurShikyuKai = kMonth;
            CurDesignKey = 0;
            t.start();
            funcSyainChange(k, 0, true, QStringLiteral("bench"));
            phase[0] += t.nsecsElapsed();
            t.start();
            procMeisaiDataRead(1);
            phase[1] += t.nsecsElapsed();
            t.start();
            funcMeisaiDataKeisan(1, 0, QStringLiteral("bench"));
            phase[2] += t.nsecsElapsed();
            t.start();
            funcMeisaiDataWrite(1, 0, QStringLiteral("bench"));
            phase[3] += t.nsecsElapsed();
        }
        tr.commit();
        funcTableClose(QStringLiteral("bench"));
        std::printf("  steps: position %.1f ms, read %.1f ms, calculate %.1f ms, write %.1f ms\n", phase[0] / 1e6,
                    phase[1] / 1e6, phase[2] / 1e6, phase[3] / 1e6);
    }

    // What our run stored, to compare with the plain way's.
    std::map<int, std::vector<double>> stored;
    {
        db::Query q(company, QStringLiteral("SELECT * FROM tMeisai WHERE ShikyuKai = 4"));
        for (q.open(); !q.eof(); q.next()) {
            std::vector<double> v;
            for (int n = 1; n <= kSikyuSlots; ++n)
                v.push_back(q.field(payslip::meisai::sikyuKey(n) + 1).asCurrency());
            for (int n = 1; n <= kKoujoSlots; ++n)
                v.push_back(q.field(payslip::meisai::koujoKey(n) + 1).asCurrency());
            for (int n = 1; n <= kGokeiSlots; ++n)
                v.push_back(q.field(payslip::meisai::gokeiKey(n) + 1).asCurrency());
            stored[q.field(payslip::meisai::SearchKey).asInteger()] = v;
        }
    }
    std::map<int, std::vector<double>> storedYearEnd;  // by employee
    {
        db::Query q(company, QStringLiteral("SELECT Syain, FuyouSu, KazeiSikyu, SyahoKoujyo, CalcZeigaku FROM tNenchoMeisai "
                                            "WHERE SikyuKbn = 0 AND SikyuKai = 4 AND InputKbn = 0"));
        for (q.open(); !q.eof(); q.next())
            storedYearEnd[q.field(0).asInteger()] = {q.field(1).asFloat(), q.field(2).asCurrency(), q.field(3).asCurrency(),
                                                     q.field(4).asCurrency()};
    }
    db::closeFolder(folder);

    sqlite3* h = nullptr;
    sqlite3_open((folder + QStringLiteral("/tables.sqlite3")).toUtf8().constData(), &h);
    // The pragmas the table layer sets on a data folder: a commit waits for the disk.
    sqlite3_exec(h, "PRAGMA journal_mode=WAL; PRAGMA synchronous=FULL", nullptr, nullptr, nullptr);
    double plain = std::numeric_limits<double>::max();
    int differ = 0;
    for (int r = 0; r < rounds; ++r) {
        std::vector<PlainResult> results;
        plain = std::min(plain, plainWay(h, results));
        if (r == 0) {
            for (const PlainResult& p : results) {
                const std::vector<double>& o = stored[p.searchKey];
                for (const auto& [n, v] : p.sikyu)
                    differ += std::abs(o[std::size_t(n - 1)] - v.toDouble()) > 0.00005;
                for (const auto& [n, v] : p.koujo)
                    differ += std::abs(o[std::size_t(kSikyuSlots + n - 1)] - v.toDouble()) > 0.00005;
                for (const auto& [n, v] : p.gokei)
                    differ += std::abs(o[std::size_t(kSikyuSlots + kKoujoSlots + n - 1)] - v.toDouble()) > 0.00005;
                const auto y = storedYearEnd.find(p.syain);
                const double plainYearEnd[] = {double(p.dependants), p.taxable.toDouble(), p.insurance.toDouble(),
                                               p.tax.toDouble()};
                for (int c = 0; c < 4; ++c)
                    differ += y == storedYearEnd.end() || std::abs(y->second[std::size_t(c)] - plainYearEnd[c]) > 0.00005;
            }
        }
    }
    sqlite3_close(h);

    std::printf("payslips of %d employees (salary, one month, layout of %d items), best of %d rounds\n",
                int(stored.size()), items, rounds);
    std::printf("  ours  (funcAllReCalc)                      %8.1f ms\n", ours / 1e6);
    std::printf("  plain (C++ over raw rows, one UPDATE each)  %8.1f ms\n", plain);
    std::printf("  ratio                                      %8.2f\n", double(ours) / 1e6 / plain);
    std::printf("  amounts that differ: %d\n", differ);
    return differ == 0 ? 0 : 2;
}
