#include "attendance/MeisaiPush.h"

#include "attendance/TimeCardMonth.h"
#include "attendance/dmSG.h"
#include "attendance/uSGfunc.h"
#include "attendance/uTimeCard.h"
#include "engine/PayslipBatch.h"
#include "engine/uMeisai.h"
#include "foundation/core/uFolder.h"
#include "foundation/core/uGfunc.h"
#include "foundation/core/uGlobal.h"
#include "foundation/formula/FormulaLanguage.h"
#include "platform/db/Query.h"
#include "platform/db/Table.h"

#include <QSet>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <map>
#include <optional>

namespace wd::attendance {

const char kListATable[] = "tListA.db";

namespace {

const QString kCaption = QStringLiteral("勤怠データ取込");
const QString kWork = QStringLiteral("KeltonTemp");

// Values are worked in units of 1/10000, as the payslip and the register
// are compared and stored.
using Units = std::int64_t;

Units unitsOf(double v)
{
    return std::llround(v * 10000.0);
}

double valueOf(Units u)
{
    return double(u) / 10000.0;
}

// Down at the third decimal: two decimals kept.
Units floor3(Units u)
{
    const Units q = u / 100 - (u % 100 < 0 ? 1 : 0);
    return q * 100;
}

Units jikanSa(Units a, Units b)
{
    return unitsOf(funcJikanSa(valueOf(a), valueOf(b)));
}

QString who(const QString& code, const QString& name)
{
    return QStringLiteral("[%1 ： %2]").arg(code, name);
}

QString dayText(int ymd)
{
    return QStringLiteral("%1月%2日").arg(ymd / 100 % 100).arg(ymd % 100);
}

struct TSyainInfo {
    bool found = false;
    QString code, name;
    TDesignCheck check = TDesignCheck::NoEmployee;
    int layout = 0;    // his salary payslip layout
    int sikyuKbn = 0;  // pay system: 3 paid by the hour
};

// The employees with what the design check needs: one key, or all (0).
std::map<int, TSyainInfo> syainInfos(const db::Database& company, int syain)
{
    db::Query q(company, QStringLiteral("SELECT S.SearchKey, S.SyainCD, S.SyainNM, S.KyuyoMeisai, G.SearchKey, C.Searchkey, "
                                        "C.MDesign, S.SikyuKbn FROM mSyain S LEFT JOIN mSGSyain G ON G.SearchKey = S.SearchKey "
                                        "LEFT JOIN mCalend C ON C.Searchkey = G.Calender WHERE :K = 0 OR S.SearchKey = :K"));
    q.bind(QStringLiteral("K"), syain);
    std::map<int, TSyainInfo> out;
    for (q.open(); !q.eof(); q.next()) {
        TSyainInfo info;
        info.found = true;
        info.code = q.field(1).asString();
        info.name = q.field(2).asString();
        info.layout = q.field(3).asInteger();
        info.sikyuKbn = q.field(7).asInteger();
        if (q.field(4).isNull())
            info.check = TDesignCheck::NoSetting;
        else if (q.field(5).isNull())
            info.check = TDesignCheck::NoCalendar;
        else if (q.field(3).asInteger() != q.field(6).asInteger())
            info.check = TDesignCheck::OtherLayout;
        else
            info.check = TDesignCheck::Ok;
        out.emplace(q.field(0).asInteger(), info);
    }
    return out;
}

TSyainInfo syainInfo(const db::Database& company, int syain)
{
    const auto all = syainInfos(company, syain);
    const auto it = all.find(syain);
    return it == all.end() ? TSyainInfo{} : it->second;
}

const QString kNoPayslip = QStringLiteral("：当月の給与明細がないため転送していません。");

// Where the hours of a warning line are put right.
const QString kLayoutAdvice = QStringLiteral("「社員情報設定－基本－Ⅱ」の給与明細書を確認して下さい。");
const QString kItemsAdvice = QStringLiteral("「社員情報設定－基本－Ⅱ」の給与明細書と、明細書設計の支給項目を確認して下さい。");
const QString kReasonAdvice =
    QStringLiteral("就業データ入力の事由と、「社員情報設定－基本－Ⅱ」の給与明細書、明細書設計の支給項目を確認して下さい。");
const QString kCalendarAdvice = QStringLiteral("就業データ入力とカレンダー設定で、その日の勤務体系を確認して下さい。");

QString skipText(TDesignCheck check)
{
    switch (check) {
    case TDesignCheck::NoSetting:
        return QStringLiteral("：就業設定がないため転送していません。");
    case TDesignCheck::NoCalendar:
        return QStringLiteral("：カレンダーが設定されていないため転送していません。");
    case TDesignCheck::OtherLayout:
        return QStringLiteral("：給与明細書の様式がカレンダーの様式と異なるため転送していません。");
    default:
        return QString();
    }
}

struct TPayslip {
    int key = 0;  // SearchKey of the row
    std::array<int, 20> items{};
    std::array<Units, 20> value{};
};

struct TRegister {
    Units zan = 0, syoka = 0, fuyo = 0, time = 0;
};

// One run of the transfer: what it reads is read at its start for the
// employees it covers (one, or all), and kept in step with what it writes.
class TPusher {
public:
    TPusher(const db::Database& company, int syain)
        : company_(company),
          writePayslip_(company, writeSql()),
          writeRegister_(company, QStringLiteral("UPDATE tYukyu SET YukyuZan = :Z, KonSyoka = :K, ZanTime = :T WHERE Syain = :S")),
          readDays_(company)
    {
        {
            db::Query q(company, QStringLiteral("SELECT SearchKey, ItemTani FROM mKoumoku"));
            for (q.open(); !q.eof(); q.next())
                units_[q.field(0).asInteger()] = q.field(1).asInteger();
        }
        infos_ = syainInfos(company, syain);
        {
            db::Query q(company, payslipSql());
            q.bind(QStringLiteral("K"), syain);
            q.bind(QStringLiteral("M"), SGPeriod.SGMonth);
            for (q.open(); !q.eof(); q.next()) {
                TPayslip p;
                p.key = q.field(1).asInteger();
                for (int n = 0; n < 20; ++n) {
                    p.items[size_t(n)] = q.field(2 + 2 * n).asInteger();
                    p.value[size_t(n)] = unitsOf(q.field(3 + 2 * n).asFloat());
                }
                payslips_.emplace(q.field(0).asInteger(), p);
            }
        }
        {
            db::Query q(company, QStringLiteral("SELECT Syain, Komoku, Value_Disp FROM tTCValMM WHERE Hizuke = :G AND (:K = 0 OR Syain = :K)"));
            q.bind(QStringLiteral("G"), SGPeriod.SGGetudo);
            q.bind(QStringLiteral("K"), syain);
            for (q.open(); !q.eof(); q.next())
                month_[q.field(0).asInteger()][q.field(1).asInteger()] = q.field(2).asFloat();
        }
        {
            db::Query q(company, QStringLiteral("SELECT Syain, YukyuZan, KonSyoka, KonFuyo, ZanTime FROM tYukyu WHERE :K = 0 OR Syain = :K"));
            q.bind(QStringLiteral("K"), syain);
            for (q.open(); !q.eof(); q.next())
                registers_.emplace(q.field(0).asInteger(),
                                   TRegister{unitsOf(q.field(1).asFloat()), unitsOf(q.field(2).asFloat()), unitsOf(q.field(3).asFloat()),
                                             unitsOf(q.field(4).asFloat())});
        }
    }

    // The line of an employee that is not transferred; empty when he can be.
    QString skipLine(int syain, bool noHeader) const
    {
        const auto info = infos_.find(syain);
        if (info == infos_.end())
            return QString();
        const QString name = who(info->second.code, info->second.name);
        if (info->second.check != TDesignCheck::Ok)
            return name + skipText(info->second.check);
        if (!payslips_.count(syain))
            return name + kNoPayslip;
        if (noHeader)
            return name + QStringLiteral("：当月の就業データがないため転送していません。");
        return QString();
    }

    // False when refused or skipped; changed tells whether the payslip's
    // attendance was written anew.
    bool push(int syain, QStringList& refusals, bool* changed = nullptr);

    // The lines of an employee whose month carries hours he is not paid
    // for, or paid twice (funcMeisaiPushRun), each with its advice. Empty
    // otherwise. Raises.
    std::vector<TUnpaidHours> unpaidHoursLines(int syain);

private:
    // An employee's stamp rows and daily values of his month (the period
    // and his header calendar's month), read once for his lines.
    struct TMonthRows {
        std::optional<TTCHead> head;
        std::vector<TTCStamp> stamps;    // in date order
        std::vector<TDayValueRow> rows;  // by date and item
    };
    TMonthRows monthRows(int syain, bool allStamps, bool allRows);
    // The days of the period on which an item counts hours, as "12月5日".
    static QStringList daysOf(const TMonthRows& month, int komoku);
    // A plus payment of a layout priced from the days, with what one more
    // day of each day item adds to it (below 0 the item takes days out).
    struct TDayBase {
        int pay = 0;
        std::map<int, double> days;
        double daysOf(const std::map<int, double>& values) const
        {
            double n = 0;
            for (const auto& [key, c] : days)
                if (const auto v = values.find(key); v != values.end())
                    n += c * v->second;
            return n;
        }
    };
    const std::vector<TDayBase>& dayBases(int layout);
    // The days of the month of an employee: whether a holiday, and each
    // item's value as it counts. Raises.
    struct TDayValues {
        bool holiday = false;
        std::map<int, double> values;
    };
    static std::map<int, TDayValues> monthDays(const TMonthRows& month);
    // The holidays of the month whose premium hours, paid by their
    // allowances, a day base pays again as days: its line, empty for none.
    QString holidaysPaidTwice(int layout, const TDayBase& base, const std::map<int, TDayValues>& days,
                              const std::vector<int>& premiums);
    // The attendance items the payments of a layout are priced from (an
    // operand of a formula, or the item a personal price multiplies).
    // Raises.
    const QSet<int>& pricedItems(int layout);
    // The payments of a layout, read once.
    const QList<int>& layoutPayments(int layout);
    // What one more hour (day, count) of attendance item key adds to
    // payment pay at a price of 1 for every operand: above 0 the payment is
    // priced from the item, below 0 it takes the item out of another
    // operand, 0 it does not depend on it. Read once a pair.
    double coefficient(int pay, int key);
    bool pricedFrom(int pay, int key) { return coefficient(pay, key) > 0; }
    // The pay items' operand signs and the attendance items that carry
    // premium hours (overtime or late night), read once.
    void readItems();

    static QString payslipSql()
    {
        QStringList cols;
        for (int n = 1; n <= 20; ++n)
            cols << QStringLiteral("KintaiKey%1").arg(n) << QStringLiteral("KintaiJikan%1").arg(n);
        return QStringLiteral("SELECT SyainKey, SearchKey, %1 FROM tMeisai WHERE ShikyuKubun = 0 AND ShikyuKai = :M "
                              "AND (:K = 0 OR SyainKey = :K)")
            .arg(cols.join(QStringLiteral(", ")));
    }
    static QString writeSql()
    {
        QStringList sets;
        for (int n = 1; n <= 20; ++n)
            sets << QStringLiteral("KintaiJikan%1 = :V%1").arg(n);
        return QStringLiteral("UPDATE tMeisai SET %1 WHERE SearchKey = :P").arg(sets.join(QStringLiteral(", ")));
    }

    db::Database company_;
    db::Query writePayslip_, writeRegister_;
    TTCDayRowsReader readDays_;
    TUncountedDaysCheck uncounted_;
    std::map<int, int> units_;
    std::map<int, TSyainInfo> infos_;
    std::map<int, TPayslip> payslips_;
    std::map<int, std::map<int, double>> month_;
    std::map<int, TRegister> registers_;
    std::map<int, QSet<int>> priced_;
    std::map<int, QList<int>> layoutPayments_;
    std::map<int, std::vector<TDayBase>> dayBases_;
    std::map<std::pair<int, int>, double> coefficients_;
    bool itemsRead_ = false;
    struct TAttendanceItem {
        QString sign, name;  // the sign as a formula's operand code
        bool premium = false;
    };
    std::map<int, TAttendanceItem> attendance_;
    struct TPayItem {
        QString name;
        QString condition, whenTrue, whenFalse;
        int personalKind = 0;  // the attendance item a personal price multiplies
        bool plus = true;      // a plus item (SyukeiKubun 0)
    };
    std::map<int, TPayItem> payments_;
};

constexpr int kHourlyPaid = 3;  // 時間給制
constexpr int kHourlyRate = 16; // 時間給: the rate is its personal price
constexpr int kDailyPaid = 2;   // 日給制
constexpr int kDailyRate = 15;  // 日給

void TPusher::readItems()
{
    if (itemsRead_)
        return;
    db::Query q(company_, QStringLiteral("SELECT SearchKey, ItemGroup, ItemSign, ItemMei, ItemTani, KazeiKubun, HousyuGetugaku, "
                                         "KeisanKubun, ItemKind, JyoukenSiki, KeisanSikiTrue, KeisanSikiFalse, SyukeiKubun FROM mKoumoku "
                                         "WHERE ShikyuKubun = 0 AND ItemGroup IN (0, 1)"));
    for (q.open(); !q.eof(); q.next()) {
        const int key = q.field(0).asInteger();
        if (q.field(1).asInteger() == 0) {
            // Hours that by law carry a premium: overtime and late night.
            attendance_[key] = {q.field(2).asString().trimmed(), q.field(3).asString(),
                                q.field(4).asInteger() == ItemUnit::Time && (q.field(5).asBoolean() || q.field(6).asBoolean())};
        } else {
            payments_[key] = {q.field(3).asString(), q.field(9).asString(), q.field(10).asString(), q.field(11).asString(),
                              // A personal price multiplies its item only without a formula.
                              q.field(7).asInteger() == 0 && q.field(10).asString().isEmpty() ? q.field(8).asInteger() : 0,
                              q.field(12).asInteger() == 0};
        }
    }
    itemsRead_ = true;
}

const QList<int>& TPusher::layoutPayments(int layout)
{
    if (const auto it = layoutPayments_.find(layout); it != layoutPayments_.end())
        return it->second;
    readItems();
    QStringList cols;
    for (int n = 1; n <= 35; ++n)
        cols << QStringLiteral("Sikyu%1").arg(n);
    db::Query d(company_, QStringLiteral("SELECT %1 FROM tMeisaiDesign WHERE SearchKey = :L").arg(cols.join(QStringLiteral(", "))));
    d.bind(QStringLiteral("L"), layout);
    d.open();
    QList<int> out;
    for (int n = 0; !d.eof() && n < 35; ++n)
        if (payments_.count(d.field(n).asInteger()))
            out << d.field(n).asInteger();
    return layoutPayments_[layout] = out;
}

double TPusher::coefficient(int pay, int key)
{
    const auto known = coefficients_.find({pay, key});
    if (known != coefficients_.end())
        return known->second;
    double c = 0;
    const auto p = payments_.find(pay);
    const auto a = attendance_.find(key);
    if (p != payments_.end() && p->second.personalKind == key) {
        c = 1;
    } else if (p != payments_.end() && a != attendance_.end() && !a->second.sign.isEmpty()) {
        const TPayItem& f = p->second;
        const QString& code = a->second.sign;
        bool uses = false;
        for (const QString* t : {&f.condition, &f.whenTrue, &f.whenFalse})
            uses = uses || formula::scanOperands(*t).contains(code, Qt::CaseInsensitive);
        if (uses) {
            auto at = [&](double hours) {
                return formula::evaluateItemFormula(f.condition, f.whenTrue, f.whenFalse, [&](const QString& operand) {
                    return std::optional<double>(operand.compare(code, Qt::CaseInsensitive) == 0 ? hours : 1.0);
                });
            };
            const auto one = at(1), two = at(2);
            // A formula that gives no value at these prices is taken as
            // priced from each item it names.
            c = one && two ? *two - *one : 1;
        }
    }
    return coefficients_[{pay, key}] = c;
}

const QSet<int>& TPusher::pricedItems(int layout)
{
    if (const auto it = priced_.find(layout); it != priced_.end())
        return it->second;
    QSet<int> out;
    for (int pay : layoutPayments(layout))
        for (const auto& [key, item] : attendance_)
            if (pricedFrom(pay, key))
                out.insert(key);
    return priced_[layout] = out;
}

TPusher::TMonthRows TPusher::monthRows(int syain, bool allStamps, bool allRows)
{
    TMonthRows out;
    int from = SGPeriod.SGStartYMD, to = SGPeriod.SGEndYMD;
    out.head = funcTCMonthHead(syain);
    if (!out.head && !allStamps && !allRows)
        return out;  // no month to check, and no line that names his days
    if (out.head) {
        // The check takes the days of the calendar the month was tallied
        // on, which may close on another day than the period.
        if (const auto [d1, d2] = uncounted_.span(*out.head); d1 != 0) {
            from = std::min(from, d1);
            to = std::max(to, d2);
        }
    }
    // Without a line that names his days, only what the check of every
    // day takes.
    out.stamps = readDays_.stamps(syain, from, to, allStamps);
    out.rows = readDays_.rows(syain, from, to, allRows);
    return out;
}

QStringList TPusher::daysOf(const TMonthRows& month, int komoku)
{
    QStringList out;
    for (const TDayValueRow& r : month.rows)
        if (r.Komoku == komoku && r.Hizuke >= SGPeriod.SGStartYMD && r.Hizuke <= SGPeriod.SGEndYMD && r.shown() > Currency())
            out << dayText(r.Hizuke);
    return out;
}

std::map<int, TPusher::TDayValues> TPusher::monthDays(const TMonthRows& month)
{
    std::map<int, TDayValues> out;
    auto stamp = month.stamps.begin();
    for (const TDayValueRow& r : month.rows) {
        if (r.Hizuke < SGPeriod.SGStartYMD || r.Hizuke > SGPeriod.SGEndYMD)
            continue;
        while (stamp != month.stamps.end() && stamp->Hizuke < r.Hizuke)
            ++stamp;
        // A day counts with its stamp row: its kind tells a holiday.
        if (stamp == month.stamps.end() || stamp->Hizuke != r.Hizuke)
            continue;
        TDayValues& day = out[r.Hizuke];
        day.holiday = stamp->KinmuKbn != 0;
        day.values[r.Komoku] = r.shown().toDouble();
    }
    return out;
}

std::vector<TUnpaidHours> TPusher::unpaidHoursLines(int syain)
{
    std::vector<TUnpaidHours> lines;
    const auto info = infos_.find(syain);
    const auto slip = payslips_.find(syain);
    if (info == infos_.end() || slip == payslips_.end())
        return lines;
    const QSet<int>& priced = pricedItems(info->second.layout);
    const auto m = month_.find(syain);
    auto hoursOf = [&](int key) {
        if (m == month_.end())
            return 0.0;
        const auto v = m->second.find(key);
        return v == m->second.end() ? 0.0 : v->second;
    };
    auto shown = [](double hm) { return funcTimeDispEx(QString::number(hm, 'f', 2), 1); };
    const QString name = who(info->second.code, info->second.name);
    auto add = [&](const QString& line, const QString& advice) { lines.push_back({name + line, advice}); };
    // The overtime, late-night and holiday hours of his month that a payment
    // of his layout prices, and those none prices.
    std::vector<int> premiums, unpricedKeys;
    for (int k : slip->second.items) {
        const auto item = attendance_.find(k);
        if (k == 0 || item == attendance_.end() || !item->second.premium || hoursOf(k) <= 0)
            continue;
        (priced.contains(k) ? premiums : unpricedKeys).push_back(k);
    }
    const double worked = hoursOf(ItemKey::WorkTime);
    const std::vector<TDayBase>& bases = dayBases(info->second.layout);
    // His days, read once: the lines of a payment priced from his days
    // take every day, the hours no payment prices their days.
    const bool byDays = !bases.empty() && (worked > 0 || !premiums.empty());
    const TMonthRows month = monthRows(syain, byDays, byDays || !unpricedKeys.empty());
    auto listed = [&](const std::vector<int>& keys) {
        QStringList out;
        for (int k : keys)
            out << attendance_[k].name + QLatin1Char(' ') + shown(hoursOf(k));
        return out.join(QStringLiteral("、"));
    };
    const bool hourly = info->second.sikyuKbn == kHourlyPaid, daily = info->second.sikyuKbn == kDailyPaid;
    if (hourly && !priced.contains(ItemKey::WorkTime)) {
        add(QStringLiteral("：時間給制ですが、給与明細書に出勤時間から計算する支給項目がないため、時間給が支給されません。"), kLayoutAdvice);
    } else if (hourly || daily) {
        // His premiums are priced on his rate: at a rate of 0 they are not
        // paid either.
        std::vector<int> unpaid;
        if (hourly && worked > 0)
            unpaid.push_back(ItemKey::WorkTime);
        unpaid.insert(unpaid.end(), premiums.begin(), premiums.end());
        const int rateItem = hourly ? kHourlyRate : kDailyRate;
        if (!unpaid.empty()) {
            db::Query rate(company_, QStringLiteral("SELECT Tanka FROM tSKoteiT WHERE Syain = :S AND SikyuKbn = 0 AND Komoku = :K"));
            rate.bind(QStringLiteral("S"), syain);
            rate.bind(QStringLiteral("K"), rateItem);
            rate.open();
            if (rate.eof() || rate.field(0).asFloat() == 0)
                add(QStringLiteral("：%1の単価が０円のため、%2が支給されません。").arg(payments_[rateItem].name, listed(unpaid)),
                    QStringLiteral("「社員情報設定－個人単価」の%1の単価を確認して下さい。").arg(payments_[rateItem].name));
        }
    }
    // A payment priced from all his working hours pays his premium hours,
    // which they hold, once more beside their allowances unless it takes
    // them out.
    if (worked > 0) {
        for (int base : layoutPayments(info->second.layout)) {
            if (!pricedFrom(base, ItemKey::WorkTime))
                continue;
            std::vector<int> twice;
            for (int k : premiums) {
                const QList<int>& pays = layoutPayments(info->second.layout);
                const bool allowance = std::any_of(pays.begin(), pays.end(), [&](int p) { return p != base && pricedFrom(p, k); });
                if (allowance && coefficient(base, ItemKey::WorkTime) + coefficient(base, k) > 0)
                    twice.push_back(k);
            }
            if (!twice.empty())
                add(QStringLiteral("：%1は%2と手当の両方で支給され、二重に支給されます。").arg(listed(twice), payments_[base].name),
                    QStringLiteral("計算式設定の%1の計算式と、明細書設計の支給項目を確認して下さい。").arg(payments_[base].name));
        }
    }
    // A payment priced from his days pays the hours of a day it counts
    // that are not premium hours, and only those.
    std::map<int, TDayValues> days;
    if (byDays)
        days = monthDays(month);
    for (const TDayBase& base : bases)
        if (const QString line = holidaysPaidTwice(info->second.layout, base, days, premiums); !line.isEmpty())
            add(line, QStringLiteral("事由設定の日数の集計と、計算式設定の%1の計算式を確認して下さい。").arg(payments_[base.pay].name));
    QStringList unpriced;
    for (int k : unpricedKeys) {
        const QStringList when = daysOf(month, k);
        unpriced << attendance_[k].name + QLatin1Char(' ') + shown(hoursOf(k))
                        + (when.isEmpty() ? QString() : QStringLiteral("（%1）").arg(when.join(QStringLiteral("、"))));
    }
    // The hours of a day its reason takes out of the days (休出 typed on a
    // working day) that are not premium hours reach no allowance either,
    // unless a payment priced from all the working hours pays them; the
    // premium hours are their allowances' or listed above.
    bool leftOut = false;
    if (!priced.contains(ItemKey::WorkTime))
        for (const TDayBase& base : bases) {
            Currency left;
            QStringList when;
            for (const auto& [date, day] : days) {
                if (base.daysOf(day.values) > 0)
                    continue;
                Currency premium;
                for (const auto& [k, v] : day.values)
                    if (const auto item = attendance_.find(k); item != attendance_.end() && item->second.premium)
                        premium = funcTimeAdd(premium, Currency::fromDouble(v));
                const auto w = day.values.find(ItemKey::WorkTime);
                const Currency regular = funcTimeSub(premium, Currency::fromDouble(w == day.values.end() ? 0 : w->second));
                if (Currency() < regular) {
                    left = funcTimeAdd(left, regular);
                    when << dayText(date);
                }
            }
            if (!when.isEmpty()) {
                unpriced << QStringLiteral("%1の日数に入らない勤務時間 %2（%3）")
                                .arg(payments_[base.pay].name, shown(left.toDouble()), when.join(QStringLiteral("、")));
                leftOut = true;
            }
        }
    if (!unpriced.isEmpty())
        add(QStringLiteral("：") + unpriced.join(QStringLiteral("、")) + QStringLiteral("を支給する項目が給与明細書にないため、支給されません。"),
            leftOut ? kReasonAdvice : kItemsAdvice);
    // The days whose hours worked the rows of their pattern do not count
    // once each.
    if (month.head)
        for (const TUncountedDay& d : uncounted_.of(*month.head, month.stamps, month.rows)) {
            const QString day = dayText(d.Hizuke);
            const QString advice = d.KinmuNM.isEmpty()
                                       ? kCalendarAdvice
                                       : QStringLiteral("勤務体系設定で「%1」の勤怠項目の開始・終了と勤時を確認して下さい。").arg(d.KinmuNM);
            if (d.Counted < d.Worked)
                add(QStringLiteral("：%1の勤務時間 %2のうち %3が勤怠項目に集計されていないため、支給されません。")
                        .arg(day, shown(d.Worked.toDouble()), shown(funcTimeSub(d.Counted, d.Worked).toDouble())),
                    advice);
            else
                add(QStringLiteral("：%1の勤務時間 %2が勤怠項目に %3と集計され、%4多く支給されます。")
                        .arg(day, shown(d.Worked.toDouble()), shown(d.Counted.toDouble()), shown(funcTimeSub(d.Worked, d.Counted).toDouble())),
                    advice);
        }
    return lines;
}

const std::vector<TPusher::TDayBase>& TPusher::dayBases(int layout)
{
    if (const auto it = dayBases_.find(layout); it != dayBases_.end())
        return it->second;
    std::vector<TDayBase> out;
    for (int pay : layoutPayments(layout)) {
        if (!payments_[pay].plus)
            continue;
        TDayBase base{pay, {}};
        bool priced = false;
        for (const auto& [key, unit] : units_) {
            if (unit != ItemUnit::Days || !attendance_.count(key))
                continue;
            if (const double c = coefficient(pay, key); c != 0) {
                base.days[key] = c;
                priced = priced || c > 0;
            }
        }
        if (priced)
            out.push_back(std::move(base));
    }
    return dayBases_[layout] = out;
}

QString TPusher::holidaysPaidTwice(int layout, const TDayBase& base, const std::map<int, TDayValues>& days,
                                   const std::vector<int>& premiums)
{
    const QList<int>& pays = layoutPayments(layout);
    std::vector<int> paid;
    for (int k : premiums)
        if (std::any_of(pays.begin(), pays.end(), [&](int p) { return p != base.pay && pricedFrom(p, k); }))
            paid.push_back(k);
    QStringList when;
    for (const auto& [date, day] : days) {
        if (!day.holiday || base.daysOf(day.values) <= 0)
            continue;
        QStringList hours;
        for (int k : paid)
            if (const auto v = day.values.find(k); v != day.values.end() && v->second > 0)
                hours << attendance_[k].name + QLatin1Char(' ') + funcTimeDispEx(QString::number(v->second, 'f', 2), 1);
        if (!hours.isEmpty())
            when << dayText(date) + QStringLiteral("（%1）").arg(hours.join(QStringLiteral("、")));
    }
    if (when.isEmpty())
        return QString();
    return QStringLiteral("：%1は%2と手当の両方で支給され、二重に支給されます。").arg(when.join(QStringLiteral("、")), payments_[base.pay].name);
}

bool TPusher::push(int syain, QStringList& refusals, bool* changed)
{
    if (changed)
        *changed = false;
    const QString skip = skipLine(syain, false);
    if (!skip.isEmpty()) {
        refusals << skip;
        return false;
    }
    const auto info = infos_.find(syain);
    const auto slip = payslips_.find(syain);
    if (info == infos_.end() || slip == payslips_.end())
        return false;
    const std::array<int, 20>& keys = slip->second.items;
    std::array<Units, 20> value = slip->second.value;
    static const std::map<int, double> none;
    const auto m = month_.find(syain);
    const std::map<int, double>& month = m == month_.end() ? none : m->second;
    std::optional<TRegister> reg;
    if (const auto r = registers_.find(syain); r != registers_.end())
        reg = r->second;

    const int hoursItem = SGKLink.YukyuTime;
    int refusal = 0;
    for (size_t n = 0; n < 20; ++n) {
        const int k = keys[n];
        if (k == 0)
            continue;
        // What the payslip held is given back before the month's value is
        // taken, also when the month has no value for the item.
        const Units old = value[n];
        Units now = 0;
        const auto v = month.find(k);
        if (v != month.end()) {
            Currency shown = Currency::fromDouble(v->second);
            const auto u = units_.find(k);
            if (KaisyaDef.TimeTani == 0 && u != units_.end() && u->second == ItemUnit::Time)
                shown = funcTimeToDecimal(shown);
            now = unitsOf(shown.toDouble());
        }
        value[n] = now;
        if (k == kYukyuDaysItem) {
            if (now < 0) {
                refusal = 2;
            } else if (reg) {
                if (floor3(now) > floor3(reg->zan + old)) {
                    refusal = 1;
                } else {
                    reg->zan = floor3(reg->zan + old);
                    reg->syoka = floor3(reg->syoka - old);
                    if (now > reg->zan) {
                        reg->zan = 0;
                        reg->syoka = reg->fuyo;
                    } else {
                        reg->zan = floor3(reg->zan - now);
                        reg->syoka = floor3(now + reg->syoka);
                    }
                }
            }
        }
        if (hoursItem != 0 && k == hoursItem) {
            if (now < 0) {
                refusal = 4;
            } else if (reg) {
                const Units diff = jikanSa(floor3(now), floor3(old));
                const Units rest = jikanSa(floor3(reg->time), diff);
                if (rest < 0)
                    refusal = 3;
                else
                    reg->time = rest;
            }
        }
    }
    if (refusal != 0) {
        static const char* const texts[] = {"", "：有給休暇残日数を超えています。", "：有休日数が不正(マイナス値)です。",
                                            "：有給休暇残時間を超えています。", "：有休時間が不正(マイナス値)です。"};
        refusals << who(info->second.code, info->second.name) + QString::fromUtf8(texts[refusal]);
        return false;
    }
    if (value != slip->second.value) {
        if (changed)
            *changed = true;
        static const std::array<QString, 20> names = [] {
            std::array<QString, 20> out;
            for (size_t n = 0; n < 20; ++n)
                out[n] = QStringLiteral("V%1").arg(n + 1);
            return out;
        }();
        writePayslip_.bind(QStringLiteral("P"), slip->second.key);
        for (size_t n = 0; n < 20; ++n)
            writePayslip_.bind(names[n], valueOf(value[n]));
        writePayslip_.execSQL();
        slip->second.value = value;
    }
    if (reg) {
        TRegister& stored = registers_[syain];
        if (reg->zan != stored.zan || reg->syoka != stored.syoka || reg->time != stored.time) {
            writeRegister_.bind(QStringLiteral("Z"), valueOf(reg->zan));
            writeRegister_.bind(QStringLiteral("K"), valueOf(reg->syoka));
            writeRegister_.bind(QStringLiteral("T"), valueOf(reg->time));
            writeRegister_.bind(QStringLiteral("S"), syain);
            writeRegister_.execSQL();
            stored = *reg;
        }
    }
    return true;
}

// The run inside one transaction; false after a reported database error
// or a failed recalculation, every employee then rolled back. body
// returns the employees whose payslips took new attendance: the engine
// calculates and writes them in the same transaction, so that no stored
// payslip holds the new hours beside the old pay.
bool inTransaction(const QString& caption, const QString& routine, const TCmdProgress& progress,
                   const std::function<QList<int>(TPusher&)>& body, int syain = 0)
{
    const db::Database company = sgModule().database();
    try {
        db::Transaction tx(company);
        TPusher pusher(company, syain);
        const QList<int> changed = body(pusher);
        bool ok = true;
        if (!changed.isEmpty()) {
            ok = funcTableOpen(caption);
            for (int i = 0; ok && i < changed.size(); ++i)
                ok = funcSyainReCalc(changed[i], 1, caption);
            funcTableClose(caption);
        }
        progress.ended();
        if (!ok)
            return false;  // the engine told why; the transaction rolls back
        tx.commit();
    } catch (const db::DbError& e) {
        progress.ended();
        procDBEngineError(e, caption, routine);
        return false;
    }
    return true;
}

const QString kStep = QStringLiteral("就業データを勤怠データに取込中です。しばらくお待ち下さい。");

}  // namespace

int funcMeisaiPushMonth()
{
    const int month = KaisyaDef.KyuyoSyoriMM;
    if (month < 1 || month > 12)
        return 0;
    db::Query q(sgModule().database(), QStringLiteral("SELECT KyuyoKakutei%1 FROM tKakutei").arg(month));
    q.open();
    if (!q.eof() && q.field(0).asBoolean())
        return 0;
    procSyoriMMSet(month);
    return month;
}

bool funcSyouninUsed()
{
    return SGPeriod.SGSyouninUse == 1 || SGPeriod.SGSyouninUse == 2;
}

int funcSyouninKbn(int syain)
{
    if (!funcSyouninUsed())
        return 1;
    db::Query q(sgModule().database(), QStringLiteral("SELECT Calender, SyouninFlg FROM tTCHead WHERE Hizuke = :G AND Syain = :S"));
    q.bind(QStringLiteral("G"), SGPeriod.SGGetudo);
    q.bind(QStringLiteral("S"), syain);
    q.open();
    if (q.eof() || q.field(0).asInteger() == 0)
        return 0;
    return q.field(1).asBoolean() ? 1 : -1;
}

void procMakeTblListA(const QString& tableName)
{
    db::Database(kWork).createTable({tableName,
                                     {db::fInteger(QStringLiteral("SearchKey")), db::fInteger(QStringLiteral("SyainKey")),
                                      db::fString(QStringLiteral("SyainCD"), 10), db::fString(QStringLiteral("SyainNM"), 20),
                                      db::fInteger(QStringLiteral("SyouninKbn")), db::fBoolean(QStringLiteral("PushFlg"))},
                                     {{QStringLiteral("PrimaryIndex"), {QStringLiteral("SearchKey")}, db::IndexKind::Primary}}},
                                    true);
}

std::vector<TListARow> funcListAMake()
{
    procMakeTblListA();
    std::vector<TListARow> rows;
    const db::Database company = sgModule().database();
    for (const TTCEmployee& e : funcTCEmployees(company, 0)) {
        TListARow r;
        r.SearchKey = int(rows.size()) + 1;
        r.SyainKey = e.key;
        r.SyainCD = e.code;
        r.SyainNM = e.name;
        r.SyouninKbn = funcSyouninKbn(e.key);
        rows.push_back(r);
    }
    db::Database work(kWork);
    db::Query ins(work, QStringLiteral("INSERT INTO tListA (SearchKey, SyainKey, SyainCD, SyainNM, SyouninKbn, PushFlg) "
                                       "VALUES (:N, :K, :C, :M, :S, 0)"));
    for (const TListARow& r : rows) {
        ins.bind(QStringLiteral("N"), r.SearchKey);
        ins.bind(QStringLiteral("K"), r.SyainKey);
        ins.bind(QStringLiteral("C"), r.SyainCD);
        ins.bind(QStringLiteral("M"), r.SyainNM);
        ins.bind(QStringLiteral("S"), r.SyouninKbn);
        ins.execSQL();
    }
    return rows;
}

QString funcListALine(const TListARow& row, bool approvalUsed)
{
    QString mark = QStringLiteral("  － ");
    if (approvalUsed && row.SyouninKbn == 1)
        mark = QStringLiteral("  済 ");
    else if (approvalUsed && row.SyouninKbn == -1)
        mark = QStringLiteral("  未 ");
    return mark + row.SyainCD + QLatin1Char(' ') + row.SyainNM + QString(37, QLatin1Char(' ')) + QLatin1Char('*')
           + QString::number(row.SyainKey);
}

void procListAPushSet(const std::vector<bool>& ticks)
{
    db::Database work(kWork);
    db::Transaction tx(work);
    db::Query q(work, QStringLiteral("UPDATE tListA SET PushFlg = :F WHERE SearchKey = :N"));
    for (size_t i = 0; i < ticks.size(); ++i) {
        q.bind(QStringLiteral("F"), ticks[i] ? 1 : 0);
        q.bind(QStringLiteral("N"), int(i) + 1);
        q.execSQL();
    }
    tx.commit();
}

std::vector<TListARow> funcListARead()
{
    std::vector<TListARow> rows;
    db::Query q(db::Database(kWork), QStringLiteral("SELECT SearchKey, SyainKey, SyainCD, SyainNM, SyouninKbn, PushFlg FROM tListA "
                                                     "ORDER BY SearchKey"));
    for (q.open(); !q.eof(); q.next())
        rows.push_back({q.field(0).asInteger(), q.field(1).asInteger(), q.field(2).asString(), q.field(3).asString(),
                        q.field(4).asInteger(), q.field(5).asBoolean()});
    return rows;
}

void procListADelete()
{
    funcFileDelete(db::Database(kWork).folder(), QStringLiteral("t"), QStringLiteral("*"));
}

TDesignCheck funcDesignCheckOf(int syain)
{
    return syainInfo(sgModule().database(), syain).check;
}

bool funcDesignCheck(int syain)
{
    return funcDesignCheckOf(syain) == TDesignCheck::Ok;
}

void procMeisaiPushSyain(int syain, QStringList& refusals)
{
    TPusher(sgModule().database(), syain).push(syain, refusals);
}

bool funcMeisaiPushRun(const QList<int>& employees, QStringList& refusals, const QString& caption, const QString& routine,
                       const TCmdProgress& progress, std::vector<TUnpaidHours>* warnings)
{
    progress.started(int(employees.size()));
    std::vector<TUnpaidHours> unpaid;
    // The transfer writes no master of the tally: its days of each employee
    // are computed on copies taken once.
    const TTallyMastersHeld held;
    const bool ok = inTransaction(caption, routine, progress, [&](TPusher& pusher) {
        QList<int> changed;
        for (int syain : employees) {
            bool wrote = false;
            if (pusher.push(syain, refusals, &wrote)) {
                if (wrote)
                    changed << syain;
                for (TUnpaidHours& line : pusher.unpaidHoursLines(syain))
                    unpaid.push_back(std::move(line));
            }
            progress.stepped(kStep);
        }
        return changed;
    });
    if (ok && warnings)
        warnings->insert(warnings->end(), unpaid.begin(), unpaid.end());
    return ok;
}

bool funcMeisaiPushStep(QStringList& refusals, const TCmdProgress& progress, std::vector<TUnpaidHours>* warnings)
{
    try {
        TSGTablesOpen open;
        if (funcMeisaiPushMonth() == 0) {
            funcMsgDlg(QStringLiteral("給与処理設定で給与処理が開始されていません。"), MsgKind::Error);
            return false;
        }
        const std::vector<TListARow> rows = funcListAMake();
        bool pending = false;
        for (const TListARow& r : rows)
            pending = pending || r.SyouninKbn == -1;
        if (pending) {
            procListADelete();
            funcMsgDlg(QStringLiteral("社員の就業承認作業が未完了です。"), MsgKind::Error);
            return false;
        }
        progress.started(int(rows.size()));
        std::vector<TUnpaidHours> unpaid;
        const TTallyMastersHeld held;
        const bool ok = inTransaction(kCaption, QStringLiteral("funcMeisaiPush"), progress, [&](TPusher& pusher) {
            QList<int> changed;
            for (const TListARow& r : rows) {
                if (r.SyouninKbn == 1) {
                    bool wrote = false;
                    if (pusher.push(r.SyainKey, refusals, &wrote)) {
                        if (wrote)
                            changed << r.SyainKey;
                        for (TUnpaidHours& line : pusher.unpaidHoursLines(r.SyainKey))
                            unpaid.push_back(std::move(line));
                    }
                } else {
                    const QString line = pusher.skipLine(r.SyainKey, true);
                    if (!line.isEmpty())
                        refusals << line;
                }
                progress.stepped(kStep);
            }
            return changed;
        });
        procListADelete();
        if (ok && warnings)
            warnings->insert(warnings->end(), unpaid.begin(), unpaid.end());
        return ok;
    } catch (const db::DbError& e) {
        procDBEngineError(e, kCaption, QStringLiteral("funcMeisaiPush"));
        procListADelete();
        return false;
    }
}

QString funcUnpaidHoursMessage(const std::vector<TUnpaidHours>& warnings)
{
    if (warnings.empty())
        return QString();
    // The lines of one advice together, in the order the advice first came.
    QStringList advice;
    std::map<QString, QStringList> lines;
    for (const TUnpaidHours& w : warnings) {
        if (!lines.count(w.advice))
            advice << w.advice;
        lines[w.advice] << w.line;
    }
    // The advice heads its lines: a box drops the lines past its last, and
    // what it shows of a group then still says what to look at.
    QStringList out{QStringLiteral("以下の社員の勤怠の時間は、支給額に正しく反映されません。")};
    for (const QString& a : advice)
        out << QString() << QStringLiteral("※") + a << lines[a];
    return out.join(QLatin1Char(','));
}

}  // namespace wd::attendance
