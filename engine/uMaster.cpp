/*
 * Carries a saved change of the company's settings, its calendar or its pay items into the rows
 * that depend on it: employees, leave, pay details, revisions and year-end records. The
 * propagating functions compare the row just edited with the values from before (a TKaisyaDef, a
 * TItemAttrs or an old name), return Unchanged when nothing relevant differs, and otherwise walk
 * the dependent table and post row by row. Where the user has a say, the questions come before the
 * writes. Tables passed in are shared with the caller, so their current row matters on entry and
 * is usually moved on return. The premium and time helpers in the first part hold the arithmetic
 * that the later functions rely on.
 */
#include "engine/uMaster.h"

#include "engine/EngineData.h"
#include "engine/EngineNotice.h"
#include "engine/PayOrder.h"
#include "engine/uNencho.h"
#include "foundation/core/uGengo.h"
#include "foundation/core/uGfunc.h"
#include "platform/core/datetime.h"
#include "platform/db/DbError.h"
#include "platform/db/Query.h"

#include <array>
#include <cmath>
#include <map>
#include <memory>
#include <optional>

namespace wd {

namespace {

const QString kUpdating = QStringLiteral("データを更新中です。しばらくお待ち下さい。");

// Rounds to four decimals, halves away from zero. Amounts and rates are compared through this, so
// that the binary noise of a double does not count as a difference.
double four(double v) { return std::round(v * 10000.0) / 10000.0; }

// 49.55 against 49.55000001 is no change, 49.55 against 49.5501 is one.
bool differs(double edited, double before) { return four(edited) != four(before); }

bool ask(const QString& text) { return engineNotice().message(text, MsgKind::Confirmation); }

void notify(const QString& text) { engineNotice().message(text, MsgKind::Information); }

// Shows the database error under the caller's caption and the routine's name, and hands back
// Failed so that a catch block can report and return in one statement.
Propagation failed(const db::DbError& e, const QString& caption, const char* routine)
{
    engineNotice().databaseError(e, caption, QString::fromLatin1(routine));
    return Propagation::Failed;
}

// Column names without padding: KintaiKey and 3 give KintaiKey3. Some tables number their columns
// this way and others in two digits, so this helper and twoDigit cannot stand in for each other.
QString numbered(const char* name, int n) { return QString::fromLatin1(name) + QString::number(n); }

// Column names padded to two digits: KyuyoSikyu and 3 give KyuyoSikyu03, while 12 gives
// KyuyoSikyu12.
QString twoDigit(const char* name, int n)
{
    return QString::fromLatin1(name) + QStringLiteral("%1").arg(n, 2, 10, QLatin1Char('0'));
}

// The pay date's month of the salary month in process.
int payMonthInProcess(const TKaisyaDef& k)
{
    // With no salary month in process (0) the starting month is used instead.
    const int month = k.KyuyoSyoriMM != 0 ? k.KyuyoSyoriMM : k.KyuyoKaisiMM;
    const QDate d = toQDate(kyuyoSikyu(k, month));
    // The month of the pay date counts, which need not be the number of the salary month. Only
    // when no valid date is stored does that number itself serve.
    return d.isValid() ? d.month() : month;
}

// A day of a month by the calendar's coding: 99 (or beyond the month) the
// last day.
TDateTime dayOfMonth(int year, int month, int day)
{
    const int last = funcLastDay(year, month);
    // Day 31 in April gives the 30th, 99 in February 2024 the 29th, and 0 or a negative day the
    // 1st, so the date built is one that exists in the month.
    return encodeDate(year, month, day == 99 || day > last ? last : std::max(day, 1));
}

// The same month and day in another year, or the nearest earlier day that
// exists there (29 February becomes 28 February). 0 stays 0.
TDateTime sameDayIn(int year, TDateTime date)
{
    if (date <= 0)
        return 0;
    int y = 0, m = 0, d = 0;
    decodeDate(date, y, m, d);
    return encodeDate(year, m, std::min(d, funcLastDay(year, m)));
}

}  // namespace

// ---------------------------------------------------------------- shared rules

double roundPremium(double amount, int code, double threshold)
{
    // Code 0 rounds up and code 1 rounds by the threshold, which the other codes ignore. Any code
    // besides these two, negative ones included, ends in rounding down.
    if (code == 0)
        return funcRoundUp(1, amount);
    if (code == 1)
        return funcRoundPercent(1, amount, threshold);
    return funcRoundDown(1, amount);
}

// Rewrites a time whose whole part is hours and whose two decimals are either minutes or
// hundredths of an hour. With newTimeTani 0 minutes become hundredths (7.30 gives 7.50); with any
// other value hundredths become minutes (7.50 gives 7.30). The value does not tell which notation
// it is in, so call this once per change of notation: a second call would turn 7.50 into 7.83.
double convertTimeNotation(double value, int newTimeTani, bool roundUp)
{
    const double f = funcFrac4(value);
    // Whole hours read the same in both notations.
    if (f == 0)
        return value;
    const int h = int(funcRoundDown(1, value));
    const double d = f * 100;
    // The scaled part is seldom whole: 20 minutes are 33.33 hundredths, stored as 33 when rounding
    // down and 34 when rounding up. Converting there and back can therefore lose a minute.
    const double scaled = newTimeTani == 0 ? d * 100 / 60 : d * 60 / 100;
    const int m = int(roundUp ? funcRoundUp(1, scaled) : funcRoundDown(1, scaled));
    // Rounding up can reach a full hour: 7.99 has 99 hundredths, that is 59.4 minutes, which round
    // up to 60. The result must be 8, as 7.60 is not a time in minutes.
    if (roundUp && newTimeTani == 1 && m == 60)
        return h + 1;
    // The fraction is padded to two digits, so that 7 hours 5 minutes become 7.05 and not 7.5.
    return QString::asprintf("%d.%.2d", h, m).toDouble();
}

// Reads the company-wide part of the rates from the row the dataset stands on. The kihon and
// tokutei rates are not filled here; they depend on the prefecture and come from withPrefecture,
// which has to run before healthPremiums can give a meaningful result.
TPremiumRates premiumRates(db::Dataset& company)
{
    TPremiumRates r;
    r.kaigo = company["KaigoSRitu"].asFloat();
    r.kounen = company["KounenSKRitu"].asFloat();
    r.koukin = company["KoukinSRitu"].asFloat();
    r.kenpoHasuu = company["KenpoHasuu"].asInteger();
    r.konenHasuu = company["KonenHasuu"].asInteger();
    r.kikinHasuu = company["KikinHasuu"].asInteger();
    r.kenpoHasuuR = company["KenpoHasuuR"].asFloat();
    r.konenHasuuR = company["KonenHasuuR"].asFloat();
    r.kikinHasuuR = company["KikinHasuuR"].asFloat();
    return r;
}

// The same nine values from the company definition in memory. A field added to one overload
// belongs in the other too, or the premiums would depend on which source was used.
TPremiumRates premiumRates(const TKaisyaDef& company)
{
    TPremiumRates r;
    r.kaigo = company.KaigoSRitu;
    r.kounen = company.KounenSKRitu;
    r.koukin = company.KoukinSRitu;
    r.kenpoHasuu = company.KenpoHasuu;
    r.konenHasuu = company.KonenHasuu;
    r.kikinHasuu = company.KikinHasuu;
    r.kenpoHasuuR = company.KenpoHasuuR;
    r.konenHasuuR = company.KonenHasuuR;
    r.kikinHasuuR = company.KikinHasuuR;
    return r;
}

// Takes the rates by value, so one set of company rates can be completed for many prefectures. The
// hoken table must already stand on the wanted prefecture's row; nothing is looked up here.
TPremiumRates withPrefecture(TPremiumRates r, db::Dataset& hoken)
{
    r.kihon = hoken["KihonKyuyoS"].asFloat();
    r.tokutei = hoken["TokuteiKyuyoS"].asFloat();
    return r;
}

THealthPremiums healthPremiums(double a, const TPremiumRates& r)
{
    auto round = [&](double x) { return roundPremium(x, r.kenpoHasuu, r.kenpoHasuuR); };
    THealthPremiums p;
    // The order of these three lines is fixed, since each later part subtracts those worked out
    // above it.
    p.tokutei = round(a * r.tokutei / 1000);
    p.kenko = round(a * (r.kihon + r.tokutei) / 1000) - p.tokutei;
    p.kaigo = round(a * (r.kihon + r.tokutei + r.kaigo) / 1000) - p.kenko - p.tokutei;
    return p;
}

// The rate is per thousand and is cut to four decimals before it is multiplied, so that noise in
// the stored rate cannot tip the rounding. Base 300000 at 91.5 gives 27450.
double pensionPremium(double a, const TPremiumRates& r)
{
    return roundPremium(a * four(r.kounen) / 1000, r.konenHasuu, r.konenHasuuR);
}

// As the pension premium, but with the fund's own rate, rounding code and threshold.
double fundPremium(double a, const TPremiumRates& r)
{
    return roundPremium(a * four(r.koukin) / 1000, r.kikinHasuu, r.kikinHasuuR);
}

// Stores a newly calculated premium in an amount in use and its _Org twin, which remembers the
// last calculated value. If the two agree, both take the new value: 10000 and 10000 become 10500
// and 10500. If they differ, the amount in use was entered by hand and stays: 9000 and 10000
// become 9000 and 10500. The row must already be in edit mode, and posting is left to the caller.
void storePremium(db::Table& syain, const QString& inUse, double value)
{
    const QString org = inUse + QStringLiteral("_Org");
    // This comparison has to come before _Org is overwritten, as the old _Org is what tells a
    // hand-set amount from a calculated one.
    if (four(syain[inUse].asCurrency()) == four(syain[org].asCurrency()))
        syain[inUse].setAsCurrency(value);
    syain[org].setAsCurrency(value);
}

namespace {

// The fields of an employee the carry of the company's values reads and
// writes, as his row holds them, each marked once the carry sets it.
struct CarriedEmployee {
    // The columns in the order of the query that reads them, after its
    // _rowid_, SearchKey and SyainCD.
    enum Column { Todohuken, HealthBase, PensionBase, Kenko, KenkoOrg, KenkoT, KenkoTOrg, Kaigo, KaigoOrg,
                  Konen, KonenOrg, Kikin, KikinOrg, WorkDaysMonth, WorkTimeDay, WorkTimeMonth, Count };
    static const char* const* names()
    {
        // Must follow the order of Column exactly. The index picks the name for both the SELECT
        // and the UPDATE, so a swapped pair would write one field's value into another.
        static const char* const n[Count] = {"Todohuken", "KenkoHoken_A", "KonenHoken_A", "KenkoHoken",
                                             "KenkoHoken_Org", "KenkoHokenT", "KenkoHokenT_Org", "KaigoHoken",
                                             "KaigoHoken_Org", "KonenHoken", "KonenHoken_Org", "KikinHoken",
                                             "KikinHoken_Org", "WorkDaysMonth", "WorkTimeDay", "WorkTimeMonth"};
        return n;
    }
    // Holds the prefecture code as a double as well; it is turned back into an integer when it is
    // bound.
    std::array<double, Count> value{};
    std::array<bool, Count> set{};

    // Marking goes together with writing, because only marked columns reach the UPDATE. A value
    // changed directly in the array would never be saved.
    void assign(Column c, double v)
    {
        value[c] = v;
        set[c] = true;
    }
    // As storePremium: an amount in use that is not the one last worked
    // out was set by hand and stays.
    void store(Column inUse, double v)
    {
        // Relies on each _Org column following its amount in use directly in Column, which holds
        // for Kenko, KenkoT, Kaigo, Konen and Kikin. Inserting a column between such a pair would
        // break it.
        if (four(value[inUse]) == four(value[inUse + 1]))
            assign(inUse, v);
        assign(Column(inUse + 1), v);
    }
    // Health, specific and care premiums. The care premium is what remains
    // of the three together after the health and specific amounts in use,
    // so that a hand-set health amount keeps the total right.
    void storeHealth(const TPremiumRates& r)
    {
        const THealthPremiums p = healthPremiums(value[HealthBase], r);
        store(Kenko, p.kenko);
        store(KenkoT, p.tokutei);
        // Reads the health and specific amounts after the two stores above, so it sees hand-set
        // ones. With calculated parts of 5000, 1000 and 900 and a hand-set health amount of 5200,
        // the care premium is 6900 - 5200 - 1000 = 700.
        store(Kaigo, p.kenko + p.tokutei + p.kaigo - value[Kenko] - value[KenkoT]);
    }
    // Works from the pension base and the company's rates alone, so it does not need the
    // prefecture's rates to be known.
    void storePension(const TPremiumRates& r)
    {
        store(Konen, pensionPremium(value[PensionBase], r));
        store(Kikin, fundPremium(value[PensionBase], r));
    }
    // The fields set, as a mask of columns.
    int mask() const
    {
        // Bit c stands for column c; the sixteen columns fit an int. Prefecture and work days set
        // give bits 0 and 13, that is 8193. A mask of 0 means that the row needs no UPDATE.
        int m = 0;
        for (int c = 0; c < Count; ++c)
            m |= set[c] ? 1 << c : 0;
        return m;
    }
};

}  // namespace

// ---------------------------------------------------------------- paid leave, history

Propagation funcYukyuUpDate(db::Table& yukyu, int syainKey, double days)
{
    // An employee without a leave row is a failure here, unlike in the company save, which passes
    // over him. Nothing is caught in this function, so a database error goes on to the caller.
    if (!yukyu.locate(QStringLiteral("Syain"), {syainKey}))
        return Propagation::Failed;
    const double used = four(yukyu["KonSyoka"].asFloat());
    const double left = four(yukyu["YukyuZan"].asFloat());
    // Negative days give leave back, but never more than was used: with 3 days used, -4 is refused
    // before the row is touched.
    if (used + days < 0)
        return Propagation::Failed;
    yukyu.edit();
    // What one side gains the other loses, so used and remaining days together keep their sum.
    yukyu["KonSyoka"].setAsFloat(used + days);
    yukyu["YukyuZan"].setAsFloat(left - days);
    yukyu.post();
    return Propagation::Updated;
}

// Lists the months, newest first, from the pay month in process back to the last raise month, as
// year and month pairs. In March 2024 a raise month of 11 gives 2024/3, 2024/2, 2024/1, 2023/12
// and 2023/11; in August a raise month of 4 gives August back to April.
std::vector<std::pair<int, int>> bmFreeMonths(int raiseMonth, bool currentFinalised, const TKaisyaDef& kaisya)
{
    const int m = payMonthInProcess(kaisya);
    const int y = kaisya.SyoriNen;
    std::vector<std::pair<int, int>> months;
    // The raise month has not come round yet this year, so the span reaches back into the year
    // before.
    if (raiseMonth > m) {
        for (int i = m; i >= 1; --i)
            months.emplace_back(y, i);
        // A raise month beyond 12 adds nothing from last year; the list then ends at January.
        if (raiseMonth <= 12)
            for (int i = 12; i >= raiseMonth; --i)
                months.emplace_back(y - 1, i);
    } else if (raiseMonth < m) {
        // A raise month of 0 or less is taken as January, which keeps month numbers below 1 out of
        // the list.
        for (int i = m; i >= std::max(raiseMonth, 1); --i)
            months.emplace_back(y, i);
    } else if (currentFinalised) {
        // When the raise month is the month in process, that month counts only once it is
        // finalised; otherwise the list is empty and nothing will be updated.
        months.emplace_back(y, m);
    }
    return months;
}

// Copies the table position (KoteiTRec and KoteiTCol) of each changed item into the employee's
// rows for the months bmFreeMonths gives. Updated is returned only if at least one row was
// written.
Propagation funcBMFreeUpDate(db::Table& bmFree, int syainKey, int raiseMonth, bool currentFinalised,
                             const std::vector<TBMFreeItem>& items, const TKaisyaDef& kaisya,
                             const QString& caption)
{
    Propagation result = Propagation::Unchanged;
    try {
        for (const auto& [year, month] : bmFreeMonths(raiseMonth, currentFinalised, kaisya))
            for (const TBMFreeItem& item : items) {
                if (!item.Changed)
                    continue;
                // Only rows that exist are corrected. A month without a row for the item is passed
                // over and none is created for it.
                if (!bmFree.locate(QStringLiteral("SyainKey;ShikyuKubun;SyoriNen;ShikyuKai;FreeItemKey"),
                                   {syainKey, 0, year, month, item.FreeItemKey}))
                    continue;
                bmFree.edit();
                bmFree["KoteiTRec"].setAsInteger(item.KoteiTRec);
                bmFree["KoteiTCol"].setAsInteger(item.KoteiTCol);
                bmFree.post();
                result = Propagation::Updated;
            }
    } catch (const db::DbError& e) {
        return failed(e, caption, "funcBMFreeUpDate");
    }
    return result;
}

// ---------------------------------------------------------------- company save

Propagation funcSimeSikyuUpDate(db::Table& company, db::Table& calendar, db::Table& taihi, TKaisyaDef& kaisya,
                                const QString& caption)
{
    // Runs only when the processing year of the edited row differs from the one in kaisya. The new
    // dates go both to the calendar row and to kaisya, while kaisya.SyoriNen itself is left as it
    // was.
    const int y = company["SyoriNen"].asInteger();
    if (y == kaisya.SyoriNen)
        return Propagation::Unchanged;
    try {
        calendar.edit();
        const int simebi = calendar["Simebi"].asInteger();
        const int sikyubi = calendar["Sikyubi"].asInteger();
        for (int i = 1; i <= 12; ++i) {
            const TDateTime pay = dayOfMonth(y, i, sikyubi);
            // The real pay day, not the code: a Sikyubi of 99 becomes 28 in February 2023, and the
            // closing day has to be compared with that.
            const int d = toQDate(pay).day();
            TDateTime closing = 0;
            // A closing day before the pay day falls in the same month; otherwise it belongs to
            // the month before. Closing on the 20th and paying on the 25th stay within one month,
            // while a closing code of 99 with pay on the 25th closes on the last day of the
            // previous month, for January that of December last year.
            if (simebi < d)
                closing = dayOfMonth(y, i, simebi);
            else if (i == 1)
                closing = dayOfMonth(y - 1, 12, simebi);
            else
                closing = dayOfMonth(y, i - 1, simebi);
            calendar[twoDigit("KyuyoSikyu", i)].setAsDateTime(pay);
            calendar[twoDigit("KyuyoSimebi", i)].setAsDateTime(closing);
            setKyuyoSikyu(kaisya, i, pay);
            setKyuyoSimebi(kaisya, i, closing);
        }
        for (int j = 1; j <= 4; ++j) {
            const db::Field f = calendar[twoDigit("SyoyoSikyu", j)];
            // A bonus round without a date stays without one; only dates that are set move to the
            // new year.
            if (f.isNull() || f.asDateTime() <= 0)
                continue;
            const TDateTime moved = sameDayIn(y, f.asDateTime());
            f.setAsDateTime(moved);
            setSyoyoSikyu(kaisya, j, moved);
        }
        const db::Field nencho = calendar["NenchoSikyubi"];
        if (!nencho.isNull() && nencho.asDateTime() > 0) {
            kaisya.NenchoSikyubi = sameDayIn(y, nencho.asDateTime());
            nencho.setAsDateTime(kaisya.NenchoSikyubi);
        }
        const int kaisi = calendar["KyuyoKaisiMM"].asInteger();
        int syahoYear = y;
        int syahoMonth = 0;
        // A start month of 1, or one outside 2 to 12, uses the entry of January. That entry
        // belongs to the previous year when SyahoKaisiMM is 0.
        if (kaisi <= 1 || kaisi > 12) {
            syahoMonth = calendar["SyahoMM01"].asInteger();
            if (calendar["SyahoKaisiMM"].asInteger() == 0)
                syahoYear = y - 1;
        } else {
            syahoMonth = calendar[twoDigit("SyahoMM", kaisi)].asInteger();
        }
        // Stored as year times 100 plus month: in 2024, an entry of 12 with SyahoKaisiMM 0 gives
        // 202312.
        kaisya.SyahoNen = syahoYear * 100 + syahoMonth;
        calendar["SyahoNen"].setAsInteger(kaisya.SyahoNen);
        calendar.post();

        // This table is used as a single row: the first one is edited, and if there is none it is
        // created with key 1.
        taihi.first();
        if (taihi.eof()) {
            taihi.append();
            taihi["SearchKey"].setAsInteger(1);
        } else {
            taihi.edit();
        }
        // One month before January's closing date. It is read back from kaisya, so it must come
        // after the loop that set the new closing dates. addMonths keeps to days that exist, so 31
        // December gives 30 November.
        taihi["Set3"].setAsString(formatDate(fromQDate(toQDate(kyuyoSimebi(kaisya, 1)).addMonths(-1))));
        taihi.post();
        return Propagation::Updated;
    } catch (const db::DbError& e) {
        return failed(e, caption, "funcSimeSikyuUpDate");
    }
}

// Carries changed company values to the employees in one pass. First it settles what changed and
// asks about the work days and hours, then each employee's fields are worked out in a
// CarriedEmployee and written by one UPDATE, and his leave row is adjusted beside it. The company
// table must stand on the edited row, and before must hold the values from before the edit.
Propagation funcKaisyaSyainUpdate(db::Table& company, db::Table& hoken, const TKaisyaDef& before,
                                  const QString& caption)
{
    try {
        db::Table yukyu(company.database(), QStringLiteral("tYukyu.DB"));
        // Tested before the questions, so that a company without employees is not asked about
        // copying values to them.
        if (db::Table(company.database(), QStringLiteral("mSyain.DB")).isEmpty())
            return Propagation::Unchanged;

        const double days = company["WorkDaysMonth"].asFloat();
        const double dayHours = company["WorkTimeDay"].asFloat();
        const double monthHours = company["WorkTimeMonth"].asFloat();
        // The question comes up only if the value differs, and a refusal counts as no change from
        // here on.
        const bool copyDays = differs(days, before.WorkDaysMonth) &&
                              ask(QStringLiteral("就業日数が変更されました。,就業日数を全ての社員に反映しますか？"));
        const bool copyDayHours =
            differs(dayHours, before.WorkTimeDay) &&
            ask(QStringLiteral("就業時間(１日)が変更されました。,就業時間(１日)を全ての社員に反映しますか？"));
        const bool copyMonthHours =
            differs(monthHours, before.WorkTimeMonth) &&
            ask(QStringLiteral("就業時間(１ヶ月)が変更されました。,就業時間(１ヶ月)を全ての社員に反映しますか？"));

        const int pref = company["Todohuken"].asInteger();
        const bool prefChanged = pref != before.Todohuken;
        // Any of these starts a recalculation, though not each of them enters the result: the
        // health amounts use the prefecture's rates, not KenpoSKRitu and KenpoSKRituT, and the
        // Koyou rounding has no part in the premiums worked out here.
        const bool ratesChanged =
            differs(company["KenpoSKRitu"].asFloat(), before.KenpoSKRitu) ||
            differs(company["KenpoSKRituT"].asFloat(), before.KenpoSKRituT) ||
            differs(company["KaigoSRitu"].asFloat(), before.KaigoSRitu) ||
            differs(company["KounenSKRitu"].asFloat(), before.KounenSKRitu) ||
            differs(company["KoukinSRitu"].asFloat(), before.KoukinSRitu) ||
            company["KenpoHasuu"].asInteger() != before.KenpoHasuu ||
            company["KonenHasuu"].asInteger() != before.KonenHasuu ||
            company["KikinHasuu"].asInteger() != before.KikinHasuu ||
            company["KoyouHasuu"].asInteger() != before.KoyouHasuu ||
            differs(company["KenpoHasuuR"].asFloat(), before.KenpoHasuuR) ||
            differs(company["KonenHasuuR"].asFloat(), before.KonenHasuuR) ||
            differs(company["KikinHasuuR"].asFloat(), before.KikinHasuuR) ||
            differs(company["KoyouHasuuR"].asFloat(), before.KoyouHasuuR);
        const bool paidKubun = company["PaidKubun"].asBoolean();
        const int paidMax = company["PaidMaxDays"].asInteger();
        const bool leaveChanged = paidKubun != before.PaidKubun || paidMax != before.PaidMaxDays;
        const int timeTani = company["TimeTani"].asInteger();
        // The time conversion is not put to the user: stored times would otherwise be read in the
        // wrong notation.
        const bool timeChanged = timeTani != before.TimeTani;
        if (!(prefChanged || ratesChanged || leaveChanged || timeChanged || copyDays || copyDayHours ||
              copyMonthHours))
            return Propagation::Unchanged;

        // The rates of a prefecture, or nothing: never those of whatever row
        // the rates table stood on.
        QStringList missingRates;
        const TPremiumRates rates = premiumRates(company);
        // Each prefecture's rates are read once: the rates table is not
        // written meanwhile.
        std::map<int, std::optional<TPremiumRates>> prefectureRates;
        // A prefecture that is not found is remembered as empty, so a missing one is also looked
        // up only once however many employees have it.
        auto ratesOf = [&](int code) -> std::optional<TPremiumRates> {
            auto it = prefectureRates.find(code);
            if (it == prefectureRates.end())
                it = prefectureRates
                         .emplace(code, hoken.locate(QStringLiteral("SearchKey"), {code})
                                            ? std::optional<TPremiumRates>(withPrefecture(rates, hoken))
                                            : std::nullopt)
                         .first;
            return it->second;
        };
        // Every employee read once, the fields the carry needs alone; each
        // row rewritten by one statement of the fields the carry set.
        QStringList columns;
        for (int c = 0; c < CarriedEmployee::Count; ++c)
            columns << QString::fromLatin1(CarriedEmployee::names()[c]);
        // The field positions below depend on this list: 0 is _rowid_, 1 SearchKey, 2 SyainCD, and
        // column c is found at 3 + c.
        db::Query rows(company.database(), QStringLiteral("SELECT _rowid_, SearchKey, SyainCD, %1 FROM mSyain "
                                                          "ORDER BY SearchKey, _rowid_")
                                               .arg(columns.join(QStringLiteral(", "))));
        rows.open();
        // The statement of each set of fields, by its mask, bound row by row.
        std::map<int, std::unique_ptr<db::Query>> updates;
        // Parameter names in lower case, as the layer keeps them: bound row
        // after row without a lower-case copy of each.
        QStringList params;
        for (int c = 0; c < CarriedEmployee::Count; ++c)
            params << QStringLiteral("v%1").arg(c);
        EngineProgress progress(rows.recordCount());
        for (; !rows.eof(); rows.next()) {
            const int key = rows.field(1).asInteger();
            CarriedEmployee e;
            e.value[CarriedEmployee::Todohuken] = rows.field(3).asInteger();
            for (int c = CarriedEmployee::HealthBase; c < CarriedEmployee::Count; ++c)
                e.value[c] = rows.field(3 + c).asFloat();
            // An employee can be noted twice, once for each of the two blocks below; the
            // duplicates are removed before the notice is shown.
            const auto missing = [&] { missingRates << rows.field(2).asString().trimmed(); };
            if (prefChanged) {
                // A changed company prefecture replaces the one of each employee, whichever he had
                // before.
                e.assign(CarriedEmployee::Todohuken, pref);
                if (const auto r = ratesOf(pref))
                    e.storeHealth(*r);
                else
                    missing();
            }
            if (ratesChanged) {
                // Uses the prefecture as it now stands in e, so after a change of prefecture this
                // is already the new one. When both blocks run, the second arrives at the same
                // health amounts as the first.
                if (const auto r = ratesOf(int(e.value[CarriedEmployee::Todohuken])))
                    e.storeHealth(*r);
                else
                    missing();
                // Outside the test above, because the pension and fund premiums can be worked out
                // even if the prefecture's rates are missing.
                e.storePension(rates);
            }
            if (timeChanged) {
                e.assign(CarriedEmployee::WorkTimeDay,
                         convertTimeNotation(e.value[CarriedEmployee::WorkTimeDay], timeTani, false));
                e.assign(CarriedEmployee::WorkTimeMonth,
                         convertTimeNotation(e.value[CarriedEmployee::WorkTimeMonth], timeTani, false));
            }
            // The copies follow the conversion on purpose: the company's figure replaces the
            // converted one and is not itself converted.
            if (copyDays)
                e.assign(CarriedEmployee::WorkDaysMonth, days);
            if (copyDayHours)
                e.assign(CarriedEmployee::WorkTimeDay, dayHours);
            if (copyMonthHours)
                e.assign(CarriedEmployee::WorkTimeMonth, monthHours);
            if (const int mask = e.mask()) {
                // Employees with the same set of changed columns share one prepared statement. In
                // practice there are few such sets, so the SQL is built a few times and then only
                // bound again.
                std::unique_ptr<db::Query>& up = updates[mask];
                if (!up) {
                    QStringList sets;
                    for (int c = 0; c < CarriedEmployee::Count; ++c)
                        if (e.set[c])
                            sets << QStringLiteral("%1 = :%2").arg(columns[c], params[c]);
                    up = std::make_unique<db::Query>(
                        company.database(),
                        QStringLiteral("UPDATE mSyain SET %1 WHERE _rowid_ = :row").arg(sets.join(QStringLiteral(", "))));
                }
                // Only marked columns have a parameter in this statement, so only those may be
                // bound.
                for (int c = 0; c < CarriedEmployee::Count; ++c)
                    if (e.set[c])
                        up->bind(params[c],
                                 c == CarriedEmployee::Todohuken ? QVariant(int(e.value[c])) : QVariant(e.value[c]));
                // The row is addressed by _rowid_, the very row that was read, and not by a search
                // for the key.
                up->bind(QStringLiteral("row"), rows.field(0).asLargeInt());
                up->execSQL();
            }

            if (leaveChanged && yukyu.locate(QStringLiteral("Syain"), {key})) {
                yukyu.edit();
                // The days granted are cut to the new maximum but never raised by it. With 5
                // carried, 20 granted, 3 used and a maximum of 15, granted becomes 15 and the
                // remainder 5 + 15 - 3 = 17, or 12 when PaidKubun is off and the carried days do
                // not count.
                double granted = four(yukyu["KonFuyo"].asFloat());
                if (paidMax < granted)
                    granted = paidMax;
                const double used = four(yukyu["KonSyoka"].asFloat());
                const double carried = four(yukyu["ZenZan"].asFloat());
                yukyu["KonFuyo"].setAsFloat(granted);
                yukyu["YukyuZan"].setAsFloat(four(paidKubun ? carried + granted - used : granted - used));
                yukyu.post();
            }
            progress.step(kUpdating);
        }
        // A missing rate does not stop the run. Those employees keep their health premiums, their
        // other fields are still updated, and the user is told their codes.
        if (!missingRates.isEmpty()) {
            missingRates.removeDuplicates();
            notify(QStringLiteral("都道府県の健康保険料率が見つからないため、,次の社員の健康保険料を計算しませんでした。,") +
                   missingRates.join(QStringLiteral(" ")));
        }
        return Propagation::Updated;
    } catch (const db::DbError& e) {
        return failed(e, caption, "funcKaisyaSyainUpdate");
    }
}

Propagation funcMeisaiUpDate(db::Table& meisai, db::Table& syain, db::Table& koumoku, db::Table& company,
                             db::Table& bmFree, db::Table& yukyu, const TKaisyaDef& before,
                             const QString& caption)
{
    // Acts only on a change of time notation, since a conversion applied to values already
    // converted would spoil them.
    const int timeTani = company["TimeTani"].asInteger();
    if (timeTani == before.TimeTani)
        return Propagation::Unchanged;
    // An item holds a time when its ItemTani is 2. The lookup moves the koumoku table, so its
    // position is not kept. Unknown items count as no time and stay untouched.
    auto isTimeItem = [&](int key, bool attendanceOnly) {
        if (!koumoku.locate(QStringLiteral("SearchKey"), {key}))
            return false;
        return koumoku["ItemTani"].asInteger() == 2 && (!attendanceOnly || koumoku["ItemGroup"].asInteger() == 0);
    };
    TSikyuOrder order{};
    TSikyuDates payDates{}, closingDates{};
    int position = 0;
    if (!funcGetSikyuKai(order, payDates, closingDates, caption, position))
        return Propagation::Failed;
    try {
        EngineProgress progress(syain.recordCount() + bmFree.recordCount());
        // The pay details are converted for the current round only, and only if the position is
        // within the twelve salaries plus the bonus rounds and an entry is there.
        if (position >= 1 && position <= 12 + before.SyoyoKaisuu && order[size_t(position)] != 0) {
            const int code = order[size_t(position)];
            // Codes 1 to 12 are salary rounds and higher ones bonus rounds: 14 is bonus round 2,
            // searched with kind 1.
            const int kind = code <= 12 ? 0 : 1;
            const int kai = code <= 12 ? code : code - 12;
            for (syain.first(); !syain.eof(); syain.next()) {
                const int key = syain["SearchKey"].asInteger();
                if (meisai.locate(QStringLiteral("SyainKey;ShikyuKubun;ShikyuKai"), {key, kind, kai})) {
                    meisai.edit();
                    for (int n = 1; n <= 20; ++n) {
                        const int item = meisai[numbered("KintaiKey", n)].asInteger();
                        // The key in KintaiKey decides whether the value in KintaiJikan of the
                        // same number is a time; counts of days, for instance, must not be
                        // converted.
                        if (item > 0 && isTimeItem(item, false)) {
                            const db::Field f = meisai[numbered("KintaiJikan", n)];
                            f.setAsFloat(convertTimeNotation(f.asFloat(), timeTani, false));
                        }
                    }
                    meisai.post();
                }
                if (yukyu.locate(QStringLiteral("Syain"), {key})) {
                    yukyu.edit();
                    // The remaining leave time rounds up where the other values round down, so the
                    // conversion does not cost the employee leave: 1.20 in minutes becomes 1.34,
                    // not 1.33.
                    yukyu["ZanTime"].setAsFloat(convertTimeNotation(yukyu["ZanTime"].asFloat(), timeTani, true));
                    yukyu.post();
                }
                progress.step(kUpdating);
            }
        }
        for (bmFree.first(); !bmFree.eof(); bmFree.next()) {
            // Only attendance items (ItemGroup 0) are converted in this table, so a time item of
            // another group keeps its value.
            if (isTimeItem(bmFree["FreeItemKey"].asInteger(), true)) {
                bmFree.edit();
                bmFree["FreeItem"].setAsCurrency(convertTimeNotation(bmFree["FreeItem"].asCurrency(), timeTani, false));
                bmFree.post();
            }
            progress.step(kUpdating);
        }
        return Propagation::Updated;
    } catch (const db::DbError& e) {
        return failed(e, caption, "funcMeisaiUpDate");
    }
}

// Gives the first and last revision month, each as year times 100 plus month. For 2024, month 5
// and a lag of 1 give 202404 to 202405; month 13 and a lag of 2 give 202411 to 202501.
std::pair<int, int> syahoRevisionWindow(int year, int c, int cyousyuTaisyo)
{
    int toYear = year, toMonth = c;
    // Month 13 arises when December is already finalised and stands for January of the next year.
    if (c >= 13) {
        toYear = year + 1;
        toMonth = 1;
    }
    // A lag outside 0 to 2 leaves the start at 0, so the window is then open towards the past.
    int from = 0;
    if (cyousyuTaisyo >= 0 && cyousyuTaisyo <= 2) {
        int y = toYear, m = toMonth - cyousyuTaisyo;
        // Stepping back past January goes into the previous year: month 1 with lag 2 is -1, which
        // becomes 11 of the year before.
        if (m < 1) {
            m += 12;
            --y;
        }
        from = y * 100 + m;
    }
    return {from, toYear * 100 + toMonth};
}

// Writes the new insurance rates into the revision rows that are still in effect.
// prefectureRatesChanged is both input and output: it forces a run even if the company's own rates
// are unchanged, and is cleared once the run succeeds.
Propagation funcSyahoUpDate(db::Table& syaho, db::Table& company, db::Table& kakutei, db::Table& syain,
                            db::Table& hoken, const TKaisyaDef& before, bool& prefectureRatesChanged,
                            const QString& caption)
{
    const double kaigoS = company["KaigoSRitu"].asFloat(), kaigoB = company["KaigoBRitu"].asFloat();
    const double kounenS = company["KounenSKRitu"].asFloat(), kounenB = company["KounenBKRitu"].asFloat();
    const double koukinS = company["KoukinSRitu"].asFloat(), koukinB = company["KoukinBRitu"].asFloat();
    const bool changed = prefectureRatesChanged || kaigoS != before.KaigoSRitu || kounenS != before.KounenSKRitu ||
                         koukinS != before.KoukinSRitu || kaigoB != before.KaigoBRitu ||
                         kounenB != before.KounenBKRitu || koukinB != before.KoukinBRitu;
    if (!changed)
        return Propagation::Unchanged;
    try {
        const int year = company["SyoriNen"].asInteger();
        const int cyousyu = company["CyousyuTaisyo"].asInteger();
        int c = before.KyuyoSyoriMM;
        if (c != 0) {
            kakutei.first();
            // If the month in process is finalised, its rates are settled and the window moves on
            // one month, possibly to 13, which syahoRevisionWindow turns into next January.
            if (!kakutei.eof() && kakutei[numbered("KyuyoKakutei", c)].asBoolean())
                ++c;
        } else {
            c = before.KyuyoKaisiMM;
        }
        const auto [from, to] = syahoRevisionWindow(year, c, cyousyu);
        const int toMonth = to % 100;
        // The span in which the July determination is also rewritten: from July to September plus
        // the lag, so to October with a lag of 1.
        const bool julyTerm = toMonth >= 7 && cyousyu >= 0 && cyousyu <= 2 && toMonth <= 9 + cyousyu;

        QStringList missing;
        EngineProgress progress(syaho.recordCount());
        for (syaho.first(); !syaho.eof(); syaho.next()) {
            const int rev = syaho["KaiteiYY"].asInteger() * 100 + syaho["KaiteiMM"].asInteger();
            const bool inWindow = from <= rev && rev <= to;
            // The July determination of this year; July rows of other years
            // keep the rates they were made with.
            const bool july = julyTerm && syaho["KaiteiMM"].asInteger() == 7 && rev / 100 == to / 100;
            if (inWindow || july) {
                const int key = syaho["SyainKey"].asInteger();
                if (!syain.locate(QStringLiteral("SearchKey"), {key})) {
                    // Without an employee row there is no code to show, so the bare key is listed
                    // in brackets; if only the prefecture's rates are missing, the employee's code
                    // is shown.
                    missing << QStringLiteral("(%1)").arg(key);
                } else if (!hoken.locate(QStringLiteral("SearchKey"), {syain["Todohuken"].asInteger()})) {
                    missing << syain["SyainCD"].asString().trimmed();
                } else {
                    const double kenkoS = hoken["KihonKyuyoS"].asFloat() + hoken["TokuteiKyuyoS"].asFloat();
                    const double kenkoB = hoken["KihonKyuyoB"].asFloat() + hoken["TokuteiKyuyoB"].asFloat();
                    auto write = [&](const QString& suffix) {
                        syaho[QStringLiteral("KenkoRituSA") + suffix].setAsFloat(kenkoS);
                        syaho[QStringLiteral("KaigoRituSA") + suffix].setAsFloat(kaigoS);
                        syaho[QStringLiteral("KonenRituSA") + suffix].setAsFloat(kounenS);
                        syaho[QStringLiteral("KokinRituSA") + suffix].setAsFloat(koukinS);
                        syaho[QStringLiteral("KenkoRituBA") + suffix].setAsFloat(kenkoB);
                        syaho[QStringLiteral("KaigoRituBA") + suffix].setAsFloat(kaigoB);
                        syaho[QStringLiteral("KonenRituBA") + suffix].setAsFloat(kounenB);
                        syaho[QStringLiteral("KokinRituBA") + suffix].setAsFloat(koukinB);
                    };
                    syaho.edit();
                    // The two sets of columns are independent. A July row inside the window gets
                    // both the plain ones and those ending in T; a July row already behind the
                    // window gets only the latter.
                    if (inWindow)
                        write(QString());
                    if (july)
                        write(QStringLiteral("T"));
                    syaho.post();
                }
            }
            progress.step(kUpdating);
        }
        if (!missing.isEmpty()) {
            missing.removeDuplicates();
            notify(QStringLiteral("社員又は都道府県の健康保険料率が見つからないため、,次の社員の改定データの保険料率を変更しませんでした。,") +
                   missing.join(QStringLiteral(" ")));
        }
        // Cleared only here, so that after a database error the flag still stands and the next
        // save tries again.
        prefectureRatesChanged = false;
        return Propagation::Updated;
    } catch (const db::DbError& e) {
        return failed(e, caption, "funcSyahoUpDate");
    }
}

// ---------------------------------------------------------------- calendar save

namespace {

// The notice of a forced switch of the year's last payment (s: 0 from the
// bonus to the salary, 1 the other way) under the calendar's method m;
// empty where none is shown.
QString switchNotice(int s, int m)
{
    if (s == 0) {
        if (m == 0)
            return QStringLiteral("最終支給処理が賞与から給与へ変更されました。,年調処理方法が賞与年調の社員は給与年調へ変更されます。,,※既に１２月給与が確定済みの場合は単独年調へ変更されます。");
        if (m == 5)
            return QStringLiteral("最終支給処理が賞与から給与へ変更されました。,年調処理方法が賞与年調の社員は単独年調へ変更されます。");
        if (m == 6)
            return QStringLiteral("最終支給処理が賞与から給与へ変更されました。,年調処理方法が賞与年調の社員は年調しないへ変更されます。");
        return QString();
    }
    if (m >= 1 && m <= 4)
        return QStringLiteral("最終支給処理が給与から賞与へ変更されました。,年調処理方法が給与年調の社員は賞与年調へ変更されます。,,※［賞与なし］の社員は変更されません。");
    if (m == 5)
        return QStringLiteral("最終支給処理が給与から賞与へ変更されました。,年調処理方法が給与年調の社員は単独年調へ変更されます。,,※［賞与なし］の社員は変更されません。");
    if (m == 6)
        return QStringLiteral("最終支給処理が給与から賞与へ変更されました。,年調処理方法が給与年調の社員は年調しないへ変更されます。,,※［賞与なし］の社員は変更されません。");
    return QString();
}

void showSwitchNotice(int s, int m)
{
    const QString text = switchNotice(s, m);
    if (!text.isEmpty())
        notify(text);
}

}  // namespace

// Brings each employee's year-end method into line with the calendar. In NenchoSyori 0 is by
// salary, 1 to 4 by that bonus round, 5 separately and 6 not at all. A first pass over the
// employees only looks, the questions and notices follow, and a second pass writes, because what
// the user is told depends on what the first pass found.
Propagation funcSyainUpdate2(db::Table& calendar, db::Table& nencho, db::Table& kakutei, int rounds,
                             const TKaisyaDef& before, const QString& caption)
{
    const QString ownCaption = QStringLiteral("funcSyainUpdate2");
    try {
        db::Table syain(calendar.database(), QStringLiteral("mSyain.DB"));
        syain.setIndexName(QString());
        syain.first();
        if (syain.eof())
            return Propagation::Unchanged;

        const int m = calendar["NenchoSyori"].asInteger();
        const int kaisuu = calendar["SyoyoKaisuu"].asInteger();
        const int n = rounds;
        const TDateTime december = engine::dayOf(calendar["KyuyoSikyu12"]);
        // Stays 0 if there is no bonus round, which makes December's pay the later one in the
        // comparisons below.
        const TDateTime lastBonus = n >= 1 && n <= 4 ? engine::dayOf(calendar[twoDigit("SyoyoSikyu", n)]) : 0;
        kakutei.first();
        const bool haveFlags = !kakutei.eof();
        // Without a row of flags nothing counts as finalised or started.
        auto flag = [&](const QString& name) { return haveFlags && kakutei[name].asBoolean(); };
        const bool decFinal = flag(QStringLiteral("KyuyoKakutei12"));
        const bool lastFinal = kaisuu >= 1 && kaisuu <= 4 && flag(numbered("SyoyoKakutei", kaisuu));
        const bool decStarted = flag(QStringLiteral("KyuyoStart12"));
        const bool lastStarted = n >= 1 && n <= 4 && flag(numbered("SyoyoStart", n));

        // Where the year's last payment moved (s) and whether bonus rounds
        // that carried-over excess payments wait for were dropped (v); 2 is
        // no change.
        int s = 2, v = 2;
        for (; !syain.eof(); syain.next()) {
            const int e = syain["NenchoSyori"].asInteger();
            const bool nonSyoyo = syain["NonSyoyoFlg"].asBoolean();
            // An employee adjusted by salary while the bonus is paid after December's salary. On
            // the same day the bonus counts as later only if the salary has started and the bonus
            // has not. This test and the one below exclude each other, so s does not depend on the
            // order of the employees.
            if (e == 0 && n > 0 && !nonSyoyo &&
                (december < lastBonus || (december == lastBonus && decStarted && !lastStarted)))
                s = 1;
            // The reverse case: adjusted by bonus, but there is no bonus or the December salary is
            // paid later.
            if (e >= 1 && e <= 4 && (n <= 0 || december > lastBonus))
                s = 0;
            // The excess is to be paid with a bonus round that no longer exists. With no rounds
            // left v is 0, with fewer it is 1.
            if (syain["KabusokuSikyuKbn"].asInteger() == 1 && syain["ClearMonth"].asInteger() > kaisuu)
                v = kaisuu == 0 ? 0 : 1;
        }

        const int raise = calendar["SyoukyuMM"].asInteger();
        const bool copyRaise =
            raise != before.SyoukyuMM && ask(QStringLiteral("昇給月が変更されました。,昇給月を全ての社員に反映しますか？"));
        // apply means that the methods are to be changed. forced means that the cause is the moved
        // last payment and not the user's choice, which limits who is changed.
        bool apply = false, forced = false;
        const bool switched = s == 0 || s == 1;
        if (m == before.NenchoSyori) {
            if (switched) {
                showSwitchNotice(s, m);
                apply = forced = true;
            }
        } else if (ask(QStringLiteral("年調処理方法が変更されました。,年調処理方法を全ての社員に反映しますか？,,※給与年調又は賞与年調が行われた社員へは反映されません。,※給与年調に変更された場合、１２月給与が確定済みの場合は単独年調へ変更されます。,※賞与年調に変更された場合、［賞与なし］の社員へは反映されません。,※退職者へは反映されません。"))) {
            // With the user's consent the new method applies broadly. If he declines but the last
            // payment has moved, the forced change below still takes place, since the old methods
            // no longer fit.
            apply = true;
        } else if (switched) {
            showSwitchNotice(s, m);
            apply = forced = true;
        }
        const int overKbn = calendar["KabusokuOverKbn"].asInteger();
        const bool copyOver =
            overKbn != before.KabusokuOverKbn &&
            ask(QStringLiteral("過不足税額の繰越区分が変更されました。,過不足税額の繰越区分を年調処理方法が単独年調の社員に反映しますか？"));
        const bool allClear = calendar["KabusokuAllClear"].asBoolean();
        const bool copyAllClear =
            allClear != before.KabusokuAllClear &&
            ask(QStringLiteral("繰越超過税額を一括で支払うのチェックが変更されました。,変更を全ての社員に反映しますか？"));
        const int sikyuKbn = calendar["KabusokuSikyuKbn"].asInteger();
        const int clearMonth = calendar["ClearMonth"].asInteger();
        bool applyPay = false, reduce = false;
        // If the user declines here, or nothing was changed, dropped bonus rounds still lead to
        // the correction in the next branch.
        if ((sikyuKbn != before.KabusokuSikyuKbn || clearMonth != before.ClearMonth) &&
            ask(QStringLiteral("繰越超過税額の支払月が変更されました。,変更を全ての社員に反映しますか？,,※賞与支払いに変更された場合、［賞与なし］の社員へは反映されません。,"))) {
            applyPay = true;
        } else if (v == 0 || v == 1) {
            notify(v == 0 ? QStringLiteral("賞与の支給がなくなりました。,繰越超過税額の支払いが賞与の社員は給与の１月に変更されます。,")
                          : QStringLiteral("賞与の支給が減りました。,繰越超過税額の支払いが賞与の社員は賞与支払回が現在の賞与支給回数に変更されます。"));
            applyPay = reduce = true;
        }

        EngineProgress progress(syain.recordCount());
        for (syain.first(); !syain.eof(); syain.next()) {
            syain.edit();
            const bool nonSyoyo = syain["NonSyoyoFlg"].asBoolean();
            int e = syain["NenchoSyori"].asInteger();
            if (copyRaise)
                syain["SyoukyuMM"].setAsInteger(raise);
            // A forced change concerns only those adjusted by salary or by bonus; methods 5 and 6
            // do not depend on the last payment and stay.
            if (apply && !(forced && (e == 5 || e == 6))) {
                if (m == 0) {
                    // Once December's salary is finalised it is too late to adjust with it, so the
                    // employee goes to the separate adjustment.
                    if (e != 0)
                        e = decFinal ? 5 : 0;
                } else if (m >= 1 && m <= 4) {
                    // Those already on a bonus round are skipped. Others take round n if the last
                    // bonus is open and they receive bonuses, or 5 if it is finalised. An employee
                    // without bonuses keeps his method while the bonus is open, and his salary
                    // adjustment even after it is finalised.
                    if (e < 1 || e > 4) {
                        if (!lastFinal && !nonSyoyo)
                            e = n;
                        else if (lastFinal && !(e == 0 && nonSyoyo))
                            e = 5;
                    }
                } else if (m == 5 || m == 6) {
                    if (e == 0) {
                        // A salary adjustment stays if December is finalised, if the forced switch
                        // was towards the salary anyway, or if a forced switch meets an employee
                        // who gets no bonus.
                        if (!decFinal && !(s == 0 && forced) && !(forced && nonSyoyo))
                            e = m;
                    } else if (e >= 1 && e <= 4) {
                        // An adjustment done with the finalised last bonus has already taken place
                        // and is not taken back.
                        if (!(lastFinal && e == n))
                            e = m;
                    } else if (e == 11 - m) {
                        // 11 - m is the other of the two methods, 6 for 5 and 5 for 6, so only a
                        // true swap is made.
                        e = m;
                    }
                }
            }
            // Comes after the choice above and overrules it: with SyugyoKbn 1 the method ends as
            // 6.
            if (syain["SyugyoKbn"].asInteger() == 1 && e != 6)
                e = 6;
            // The bonus method carries the number of the last round, so it follows when that
            // number changes: 3 becomes 2 if two rounds remain.
            if (e >= 1 && e <= 4 && n > 0 && !(december > lastBonus) && e != n)
                e = n;
            syain["NenchoSyori"].setAsInteger(e);
            if (copyOver)
                syain["KabusokuOverKbn"].setAsInteger(overKbn);
            // The carry-over setting only has a meaning with method 5. The reset comes after the
            // copy above, so a copied value lasts for those employees alone.
            if (e != 5 && syain["KabusokuOverKbn"].asInteger() != 0)
                syain["KabusokuOverKbn"].setAsInteger(0);
            if (copyAllClear)
                syain["KabusokuAllClear"].setAsBoolean(allClear);
            if (applyPay && reduce) {
                // Only excess payments set to a bonus are moved. With no rounds left they go to
                // January's salary; otherwise a round beyond the last is pulled back, from 3 to 2
                // if two remain.
                if (syain["KabusokuSikyuKbn"].asInteger() == 1) {
                    if (kaisuu == 0) {
                        syain["KabusokuSikyuKbn"].setAsInteger(0);
                        syain["ClearMonth"].setAsInteger(1);
                    } else if (syain["ClearMonth"].asInteger() > kaisuu) {
                        syain["ClearMonth"].setAsInteger(kaisuu);
                    }
                }
            } else if (applyPay && (sikyuKbn == 0 || (sikyuKbn == 1 && !nonSyoyo))) {
                syain["KabusokuSikyuKbn"].setAsInteger(sikyuKbn);
                syain["ClearMonth"].setAsInteger(clearMonth);
            }
            syain.post();
            // Called for each employee, changed or not, so the calculation flag agrees with the
            // method. The callee has already reported an error, so the failure is only passed on.
            if (funcNenchoUpDate(nencho, syain["SearchKey"].asInteger(), e, ownCaption) == Propagation::Failed)
                return Propagation::Failed;
            progress.step(kUpdating);
        }
        return Propagation::Updated;
    } catch (const db::DbError& e) {
        return failed(e, caption, "funcSyainUpdate2");
    }
}

// Switches the year-end calculation of an employee off for method 6 and on for the others. An
// employee without a year-end row is no error, and no row is created.
Propagation funcNenchoUpDate(db::Table& nencho, int syainKey, int method, const QString& caption)
{
    try {
        if (!nencho.locate(QStringLiteral("Syain"), {syainKey}))
            return Propagation::Unchanged;
        nencho.edit();
        nencho["CalcFlg"].setAsBoolean(method != 6);
        nencho.post();
        return Propagation::Updated;
    } catch (const db::DbError& e) {
        return failed(e, caption, "funcNenchoUpDate");
    }
}

Propagation funcNenchoMeisaiUpDate(db::Table& calendar, const TKaisyaDef& before, const QString& caption)
{
    // Needed only when bonus rounds were dropped. The calendar must already hold the new count
    // while before still has the old one.
    const int rounds = calendar["SyoyoKaisuu"].asInteger();
    if (rounds >= before.SyoyoKaisuu)
        return Propagation::Unchanged;
    // The adjustment's reference date already follows the new rounds.
    TKaisyaDef kaisya = before;
    kaisya.SyoyoKaisuu = rounds;
    const db::Database company = calendar.database();
    try {
        TNenchoTablesOpen yearEnd(company);
        db::Table &syain = yearEnd.syain, &nenchoMeisai = yearEnd.nenchoMeisai;
        EngineProgress progress(syain.recordCount());
        // The corrected rows of the rounds gone first; each employee's
        // adjustment reads only his own rows.
        std::vector<int> keys;
        for (syain.first(); !syain.eof(); syain.next()) {
            const int key = syain["SearchKey"].asInteger();
            keys.push_back(key);
            nenchoMeisai.setFilter(QString());
            // Covers exactly the rounds that are gone: from 3 rounds to 1 these are 2 and 3. Rows
            // with another InputKbn are not matched and stay.
            for (int round = rounds + 1; round <= before.SyoyoKaisuu; ++round)
                if (nenchoMeisai.locate(QStringLiteral("Syain;SikyuKbn;SikyuKai;InputKbn"), {key, 1, round, 1}))
                    nenchoMeisai.deleteRecord();
        }
        // The recalculation starts only after the loop has ended, from the collected keys, so it
        // does not disturb the walk over the employees.
        if (!nenchoKeisanAll(yearEnd.tables, kaisya, keys, [&] { progress.step(kUpdating); }))
            return Propagation::Failed;
        return Propagation::Updated;
    } catch (const db::DbError& e) {
        return failed(e, caption, "funcNenchoMeisaiUpDate");
    }
}

// Switches the year-end method between salary and bonus for the employees it concerns, after one
// question for all. A refusal returns Cancelled with nothing written, so the caller can tell it
// from no employee being concerned.
Propagation funcSyainUpDate3(const db::Database& company, bool toSalary, const TKaisyaDef& kaisya,
                             const QString& caption)
{
    try {
        db::Table syain(company, QStringLiteral("mSyain.DB"));
        std::vector<int> keys;
        for (syain.first(); !syain.eof(); syain.next()) {
            const int e = syain["NenchoSyori"].asInteger();
            // Towards the salary it picks methods 1 to 4; towards the bonus it picks method 0,
            // except for employees who get no bonus.
            if (toSalary ? (e >= 1 && e <= 4) : (e == 0 && !syain["NonSyoyoFlg"].asBoolean()))
                keys.push_back(syain["SearchKey"].asInteger());
        }
        if (keys.empty())
            return Propagation::Unchanged;
        const QString question =
            toSalary ? QStringLiteral("「社員情報設定－年末調整－年調処理方法」が賞与年調に設定されている社員が存在します。,該当社員の年調処理方法は給与年調に自動変更されますが、よろしいですか？")
                     : QStringLiteral("「社員情報設定－年末調整－年調処理方法」が給与年調に設定されている社員が存在します。,該当社員の年調処理方法は賞与年調へ自動変更されますが、よろしいですか？,,※［賞与なし］の社員は変更されません。");
        if (!ask(question))
            return Propagation::Cancelled;
        // The bonus method is the number of the last round, so with three rounds the employees get
        // 3.
        const int method = toSalary ? 0 : kaisya.SyoyoKaisuu;
        for (int key : keys) {
            if (!syain.locate(QStringLiteral("SearchKey"), {key}))
                continue;
            syain.edit();
            syain["NenchoSyori"].setAsInteger(method);
            syain.post();
        }
        return Propagation::Updated;
    } catch (const db::DbError& e) {
        return failed(e, caption, "funcSyainUpDate3");
    }
}

// ---------------------------------------------------------------- pay items

QString renameFormulaOperands(const QString& coded, const QString& display, const QString& sign,
                              const QString& newName)
{
    // The operands of the coded form in order, each between "[" and "]".
    std::vector<bool> renamed;
    // Notes for each coded operand whether it is the renamed item, in order. The names in the
    // display form carry no key, so position is the only link between the two. With [3]+[5K] and
    // sign 5 the result is false, true.
    for (qsizetype i = coded.indexOf(QLatin1Char('[')); i >= 0; i = coded.indexOf(QLatin1Char('['), i)) {
        const qsizetype end = coded.indexOf(QLatin1Char(']'), i + 1);
        if (end < 0)
            break;
        QString operand = coded.mid(i + 1, end - i - 1);
        // A final K is not part of the sign, so [5K] and [5] refer to the same item.
        if (operand.endsWith(QLatin1Char('K')))
            operand.chop(1);
        renamed.push_back(operand == sign);
        i = end + 1;
    }
    // The operands of the display form, between full-width brackets of any
    // kind: on decoded text, so no trail byte is ever taken for a bracket.
    static const QString opening = QStringLiteral("［〔「『｛《");
    static const QString closing = QStringLiteral("］〕」』｝》");
    QString result;
    result.reserve(display.size());
    size_t j = 0;
    qsizetype i = 0;
    while (i < display.size()) {
        const QChar c = display.at(i);
        result.append(c);
        ++i;
        if (!opening.contains(c))
            continue;
        qsizetype end = i;
        while (end < display.size() && !closing.contains(display.at(end)))
            ++end;
        // The display operand at the same position gets the new name: ［A］+［B］ becomes ［A］+［C］ if
        // the second one is marked. Operands beyond the coded ones keep their text.
        if (j < renamed.size() && renamed[j])
            result.append(newName);
        else
            result.append(display.mid(i, end - i));
        ++j;
        // Stops on the closing bracket and not behind it, so the next turn of the loop copies it
        // like any other character.
        i = end;
    }
    return result;
}

// Rewrites an item's name in the display form of the formulas that use it. The old name serves
// only to see whether there is anything to do; the places are found through the sign in the coded
// form, so another item of the same name is not touched.
Propagation funcKeisanSikiNameChange(const QString& sign, const QString& newName, const QString& oldName,
                                     db::Table& formulas, const QString& caption)
{
    if (newName == oldName)
        return Propagation::Unchanged;
    // Each pair is a coded column and its display column. Only the display side is ever written.
    static const std::array<std::pair<const char*, const char*>, 3> pairs = {
        {{"KeisanSikiTrue", "KeisanSikiTrueG"}, {"KeisanSikiFalse", "KeisanSikiFalseG"}, {"JyoukenSiki", "JyoukenSikiG"}}};
    Propagation result = Propagation::Unchanged;
    try {
        for (formulas.first(); !formulas.eof(); formulas.next()) {
            if (formulas["ItemAttr"].asInteger() != 4)
                continue;
            std::array<QString, 3> shown;
            bool changed = false;
            for (size_t p = 0; p < pairs.size(); ++p) {
                const QString display = formulas[QString::fromLatin1(pairs[p].second)].asString();
                shown[p] = renameFormulaOperands(formulas[QString::fromLatin1(pairs[p].first)].asString(), display,
                                                 sign, newName);
                changed = changed || shown[p] != display;
            }
            // Rows whose text stays the same are not posted, and so do not make the result
            // Updated.
            if (!changed)
                continue;
            formulas.edit();
            for (size_t p = 0; p < pairs.size(); ++p)
                formulas[QString::fromLatin1(pairs[p].second)].setAsString(shown[p]);
            formulas.post();
            result = Propagation::Updated;
        }
        return result;
    } catch (const db::DbError& e) {
        return failed(e, caption, "funcKeisanSikiNameChange");
    }
}

namespace {

// One list of a calculation-order row: slot numbers from its first field.
struct OrderList {
    const char* field;
    // The number of columns the row has for this list, numbered from 1.
    int capacity;
    std::vector<int> entries;
};

}  // namespace

// Builds the calculation order of one layout: for each kind of item, the slot numbers in which it
// stands, not the item keys. It reads the current layout row, sorts the slots into ten lists,
// checks their length and only then writes the row of that design.
Propagation funcMeisaiKmkPointUpDate(db::Table& layout, db::Table& items, db::Table& kmkPoint,
                                     const QString& caption)
{
    // Most capacities equal the number of slots or totals that can occur. Only sikyuTKeisan and
    // koujoTKeisan, with 10 places for up to 35 and 28 slots, can overflow, and that is the case
    // the error message speaks of.
    OrderList kintai{"KintaiKey", 20, {}}, sikyuKotei{"SikyuKoteiKey", 35, {}},
        sikyuKeisan{"SikyuKeisanKey", 35, {}}, sikyuTKeisan{"SikyuTKeisanKey", 10, {}},
        sikyuTSyukei{"SikyuTSyukeiKey", 10, {}}, koujoKotei{"KoujoKoteiKey", 28, {}},
        koujoKeisan{"KoujoKeisanKey", 28, {}}, koujoTKeisan{"KoujoTKeisanKey", 10, {}},
        koujoTSyukei{"KoujoTSyukeiKey", 10, {}}, goukei{"GoukeiKey", 7, {}};
    try {
        const int designKey = layout["SearchKey"].asInteger();
        // An empty slot and an item that no longer exists both give nothing, and such slots are
        // left out of the order.
        auto attrOf = [&](int key) -> std::optional<int> {
            if (key == 0 || !items.locate(QStringLiteral("SearchKey"), {key}))
                return std::nullopt;
            return items["ItemAttr"].asInteger();
        };
        // The slot holding each pay total, deduction total and grand total;
        // a later slot of the same total wins.
        std::array<int, 3> p{};
        std::array<int, 5> d{};
        std::array<int, 7> g{};
        // Returns the place of the pair that contains k, or -1. Two keys stand for the same total,
        // and the place in the list decides when the total is calculated.
        auto pick = [](int k, std::initializer_list<std::pair<int, int>> keys) {
            int index = 0;
            for (const auto& [a, b] : keys) {
                if (k == a || k == b)
                    return index;
                ++index;
            }
            return -1;
        };

        for (int s = 1; s <= 20; ++s)
            if (layout[numbered("Kintai", s)].asInteger() != 0)
                kintai.entries.push_back(s);
        for (int s = 1; s <= 35; ++s) {
            const int k = layout[numbered("Sikyu", s)].asInteger();
            const auto attr = attrOf(k);
            if (!attr)
                continue;
            if (*attr >= 0 && *attr <= 3)
                sikyuKotei.entries.push_back(s);
            else if (*attr == 4)
                sikyuKeisan.entries.push_back(s);
            else if (*attr == 6)
                sikyuTKeisan.entries.push_back(s);
            else if (*attr == 7)
                if (const int i = pick(k, {{28, 33}, {30, 78}, {31, 34}}); i >= 0)
                    p[size_t(i)] = s;
        }
        for (int s = 1; s <= 28; ++s) {
            const int k = layout[numbered("koujo", s)].asInteger();
            const auto attr = attrOf(k);
            if (!attr)
                continue;
            if (*attr >= 0 && *attr <= 3) {
                koujoKotei.entries.push_back(s);
            } else if (*attr == 4) {
                koujoKeisan.entries.push_back(s);
            } else if (*attr == 6) {
                // These two totals have the attribute of a special calculation but belong among
                // the deduction totals, at places 0 and 3. Left in the other list they would be
                // calculated out of turn.
                if (k == 38 || k == 47)
                    d[0] = s;
                else if (k == 41 || k == 50)
                    d[3] = s;
                else
                    koujoTKeisan.entries.push_back(s);
            } else if (*attr == 7) {
                if (const int i = pick(k, {{39, 48}, {40, 49}, {43, 51}}); i >= 0)
                    d[size_t(i == 2 ? 4 : i + 1)] = s;
            }
        }
        for (int s = 1; s <= 7; ++s) {
            const int k = layout[numbered("Gokei", s)].asInteger();
            if (const int i = pick(k, {{53, 60}, {52, 59}, {57, 64}, {58, 65}, {54, 61}, {55, 62}, {56, 63}}); i >= 0)
                g[size_t(i)] = s;
        }
        // The totals follow in the fixed order of the arrays and not by slot, so moving a total in
        // the layout does not change when it is calculated.
        for (int s : p)
            if (s != 0)
                sikyuTSyukei.entries.push_back(s);
        for (int s : d)
            if (s != 0)
                koujoTSyukei.entries.push_back(s);
        for (int s : g)
            if (s != 0)
                goukei.entries.push_back(s);

        const std::array<OrderList*, 10> lists = {&kintai,     &sikyuKotei,  &sikyuKeisan, &sikyuTKeisan,
                                                  &sikyuTSyukei, &koujoKotei, &koujoKeisan, &koujoTKeisan,
                                                  &koujoTSyukei, &goukei};
        // Checked before the row is opened for editing, so a layout with too many items leaves the
        // stored order as it was.
        for (const OrderList* l : lists)
            if (int(l->entries.size()) > l->capacity) {
                engineNotice().message(
                    QStringLiteral("特殊計算の項目が多すぎるため、計算順序を作成できません。,特殊計算の項目は支給・控除それぞれ%1項目までです。")
                        .arg(l->capacity),
                    MsgKind::Error);
                return Propagation::Failed;
            }

        if (kmkPoint.locate(QStringLiteral("DesignKey"), {designKey})) {
            kmkPoint.edit();
        } else {
            kmkPoint.append();
            kmkPoint["DesignKey"].setAsInteger(designKey);
        }
        // Writes all columns of each list and fills the rest with 0; otherwise slots of a longer
        // earlier order would remain. Entries 2 and 5 with capacity 10 give 2, 5 and eight zeros.
        for (const OrderList* l : lists)
            for (int i = 0; i < l->capacity; ++i)
                kmkPoint[numbered(l->field, i + 1)].setAsInteger(i < int(l->entries.size()) ? l->entries[size_t(i)] : 0);
        kmkPoint.post();
        return Propagation::Updated;
    } catch (const db::DbError& e) {
        return failed(e, caption, "funcMeisaiKmkPointUpDate");
    }
}

// Adds or removes the employees' fixed-amount rows after an item's attributes have changed. Only
// pay and deduction items (group 1 and 2) have such rows, and nothing happens unless the pay
// systems, the attribute or the calculation kind differ from old.
Propagation funcSKoteiUpDate(db::Table& item, db::Table& syain, db::Table& skoteiT, const TItemAttrs& old,
                             const QString& caption)
{
    try {
        const int group = item["ItemGroup"].asInteger();
        if (group != 1 && group != 2)
            return Propagation::Unchanged;
        TItemAttrs now;
        for (int i = 0; i < 4; ++i)
            now.ShikyuTaikei[size_t(i)] = item[numbered("ShikyuTaikei", i + 1)].asBoolean();
        now.ItemAttr = item["ItemAttr"].asInteger();
        now.KeisanKubun = item["KeisanKubun"].asInteger();
        if (now.ShikyuTaikei == old.ShikyuTaikei && now.ItemAttr == old.ItemAttr && now.KeisanKubun == old.KeisanKubun)
            return Propagation::Unchanged;
        syain.setIndexName(QString());
        syain.first();
        if (syain.eof())
            return Propagation::Unchanged;

        const int itemKey = item["SearchKey"].asInteger();
        const int kubun = item["ShikyuKubun"].asInteger();
        const int komokuKbn = group - 1;
        const int attr = now.ItemAttr;
        // The two flags are not simple opposites. With attribute 4 and a KeisanKubun other than 0
        // or 1, for instance, both are false: existing rows then stay if the item applies, and
        // none are added.
        const bool takesNoAmount = (attr == 4 && now.KeisanKubun == 1) || attr == 1 || attr == 3 || attr == 5 ||
                                   attr == 6 || attr == 7;
        const bool takesAmount = (attr == 4 && now.KeisanKubun == 0) || attr == 0 || attr == 2;
        // A table name cannot be bound as a parameter, so it is put into the text; the three keys
        // are bound anew for each employee.
        db::Query lastRow(skoteiT.database(),
                          QStringLiteral("SELECT MAX(RowID) AS ROW FROM \"%1\" WHERE Syain = :pSyain AND "
                                         "SikyuKbn = :pSikyuKbn AND KomokuKbn = :pKomokuKbn")
                              .arg(skoteiT.tableName()));
        Propagation result = Propagation::Unchanged;
        for (; !syain.eof(); syain.next()) {
            const int key = syain["SearchKey"].asInteger();
            const int system = syain["SikyuKbn"].asInteger();
            // The range test also protects the index into the array; an employee with a pay system
            // outside 0 to 3 counts as one the item does not apply to.
            const bool applies = system >= 0 && system <= 3 && now.ShikyuTaikei[size_t(system)];
            if (skoteiT.locate(QStringLiteral("Syain;Komoku"), {key, itemKey})) {
                // locate has just put the table on this row, so it is the one deleted.
                if (takesNoAmount || !applies) {
                    skoteiT.deleteRecord();
                    result = Propagation::Updated;
                }
            } else if (applies && takesAmount) {
                lastRow.bind(QStringLiteral("pSyain"), key);
                lastRow.bind(QStringLiteral("pSikyuKbn"), kubun);
                lastRow.bind(QStringLiteral("pKomokuKbn"), komokuKbn);
                lastRow.open();
                // MAX over no rows gives one row with null, which counts as 0, so the first entry
                // gets RowID 1.
                const int row = lastRow.eof() || lastRow.field(0).isNull() ? 0 : lastRow.field(0).asInteger();
                lastRow.close();
                skoteiT.append();
                skoteiT["Syain"].setAsInteger(key);
                skoteiT["RowID"].setAsInteger(row + 1);
                skoteiT["SikyuKbn"].setAsInteger(kubun);
                skoteiT["KomokuKbn"].setAsInteger(komokuKbn);
                skoteiT["Komoku"].setAsInteger(itemKey);
                // A new row starts with no amount and no link to a table, so funcSKoteiUpDate2
                // leaves it alone until a link is set.
                skoteiT["Tanka"].setAsCurrency(0);
                skoteiT["InputKbn"].setAsBoolean(false);
                skoteiT["KoteiTRec"].setAsInteger(0);
                skoteiT["KoteiTCol"].setAsInteger(0);
                skoteiT.post();
                result = Propagation::Updated;
            }
            engineNotice().idle();
        }
        return result;
    } catch (const db::DbError& e) {
        return failed(e, caption, "funcSKoteiUpDate");
    }
}

// Refreshes the amounts that employees take from the fixed-amount table. KoteiTRec and KoteiTCol
// name the record and column of the source; the amount there replaces a different one in the
// employee's row.
Propagation funcSKoteiUpDate2(db::Table& syain, db::Table& sKoteiT, db::Table& koteiT, const QString& caption)
{
    Propagation result = Propagation::Unchanged;
    try {
        std::vector<int> keys;
        for (syain.first(); !syain.eof(); syain.next())
            keys.push_back(syain["SearchKey"].asInteger());
        EngineProgress progress(int(keys.size()));
        for (int key : keys) {
            // Only the employee's own rows: editing them never moves a row
            // out of this filter.
            sKoteiT.setFilter(QStringLiteral("Syain = :Syain"), {{QStringLiteral("Syain"), key}});
            for (sKoteiT.first(); !sKoteiT.eof(); sKoteiT.next()) {
                const int rec = sKoteiT["KoteiTRec"].asInteger();
                // Rows marked by InputKbn and rows without a link do not follow the table.
                if (sKoteiT["InputKbn"].asBoolean() || rec == 0)
                    continue;
                const int col = sKoteiT["KoteiTCol"].asInteger();
                const double old = sKoteiT["Tanka"].asCurrency();
                // The column is checked before it becomes part of a field name, as only Tanka1 to
                // Tanka10 are accepted.
                if (col >= 1 && col <= 10 && koteiT.locate(QStringLiteral("SearchKey"), {rec})) {
                    const double now = koteiT[numbered("Tanka", col)].asCurrency();
                    if (now == old)
                        continue;
                    sKoteiT.edit();
                    sKoteiT["Tanka"].setAsCurrency(now);
                } else {
                    // The link leads nowhere, because the record is gone or the column is out of
                    // range. The amount goes to 0 and the link is removed, so the next run passes
                    // over the row.
                    sKoteiT.edit();
                    sKoteiT["Tanka"].setAsCurrency(0);
                    sKoteiT["KoteiTRec"].setAsInteger(0);
                    sKoteiT["KoteiTCol"].setAsInteger(0);
                }
                sKoteiT.post();
                result = Propagation::Updated;
            }
            progress.step(kUpdating);
        }
        // The filter is lifted on this path and in the catch block alike; otherwise the caller's
        // table would go on showing only the last employee's rows.
        sKoteiT.setFilter(QString());
    } catch (const db::DbError& e) {
        sKoteiT.setFilter(QString());
        return failed(e, caption, "funcSKoteiUpDate2");
    }
    return result;
}

}  // namespace wd
