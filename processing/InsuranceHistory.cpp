/*
 * Writes one employee's social insurance row of the history for the payment being finalised: the
 * standard amounts, the premiums he paid and the employer's shares. funcBeforeHokenCreate finds or
 * appends the row and hands it to writeSalary or writeBonus, which work from the global CurMeisai
 * and KaisyaDef and from the employee row dmMeisai stands on, so these must be set up before the
 * call. Nearly every share is worked out the same way: the premium at the full rate less what was
 * deducted from the employee. funcKisoNissuGet supplies the base days of a salary payment.
 */
#include "processing/InsuranceHistory.h"

#include <algorithm>

#include "engine/dmMeisai.h"
#include "engine/EngineData.h"
#include "engine/PremiumMonths.h"
#include "foundation/core/uGengo.h"
#include "foundation/core/uGlobal.h"
#include "platform/db/Query.h"
#include "processing/PayslipHistory.h"
#include "socialins/GradeTable.h"

#include <array>

namespace wd::processing {

namespace {

// Deduction items of the employee's premiums: health (with care), pension,
// pension fund, employment insurance; salary and bonus.
constexpr int kSalaryPremiums[4] = {35, 36, 37, 38};
constexpr int kBonusPremiums[4] = {44, 45, 46, 47};
constexpr int kBonusAmountsTotal = 34;

// Standard bonus amounts before this day were rounded to 100 yen and had
// no caps and no child allowance levy.
TDateTime capsSince()
{
    return encodeDate(2003, 4, 1);
}

// The amount of the last deduction slot holding the item; 0 when none.
double deduction(const TMeisai& p, int item)
{
    // The loop does not stop at the first match, so a later slot with the same item replaces the
    // earlier value and the two are not added.
    double v = 0;
    for (int s = 1; s <= kKoujoSlots; ++s)
        if (p.KoujoKey[s] == item)
            v = p.KoujoKin[s].toDouble();
    return v;
}

double ext(const Extended& e)
{
    return e.toDouble();
}

// A copy of the insurance fields of the employee row, taken when constructed. The table must stand
// on the right employee at that moment; moving it later does not change the copy.
struct Employee {
    explicit Employee(db::Table& e)
        : kenkoHoken(e.field(QStringLiteral("KenkoHoken_A")).asCurrency()),
          konenHoken(e.field(QStringLiteral("KonenHoken_A")).asCurrency()),
          kenkoFlg(e.field(QStringLiteral("KenkoFlg")).asBoolean()),
          kaigoFlg(e.field(QStringLiteral("KaigoFlg")).asBoolean()),
          konenFlg(e.field(QStringLiteral("KonenFlg")).asBoolean()),
          kikinFlg(e.field(QStringLiteral("KikinFlg")).asBoolean()),
          koyoFlg(e.field(QStringLiteral("KoyoFlg")).asBoolean()),
          menjyoFlg(e.field(QStringLiteral("MenjyoFlg")).asBoolean()),
          koyoCompKbn(e.field(QStringLiteral("KoyoCompKbn")).asInteger()),
          jyugyoinKbn(e.field(QStringLiteral("JyugyoinKbn")).asInteger()),
          syugyoKbn(e.field(QStringLiteral("SyugyoKbn")).asInteger()),
          sikyuKbn(e.field(QStringLiteral("SikyuKbn")).asInteger()),
          workDaysMonth(e.field(QStringLiteral("WorkDaysMonth")).asFloat())
    {
    }
    double kenkoHoken, konenHoken;
    bool kenkoFlg, kaigoFlg, konenFlg, kikinFlg, koyoFlg, menjyoFlg;
    int koyoCompKbn, jyugyoinKbn, syugyoKbn, sikyuKbn;
    double workDaysMonth;
};

// A share of an employee on childcare or maternity leave whose premium
// is exempted (nothing deducted) is none.
double exempted(const Employee& e, double employee, double share)
{
    // Both conditions are needed: when something was deducted in spite of the leave, the
    // employer's share is kept.
    return e.syugyoKbn == 6 && employee == 0 ? 0 : share;
}

double healthRate(const char* kihonS, const char* kihonB, const char* tokuteiS, const char* tokuteiB)
{
    // The sum of four rates in thousandths, which callers divide by 1000. It is 0 when no
    // insurance row was found, and the fields are not touched then.
    TdmMeisai& m = *dmMeisai;
    if (!m.HokenFound)
        return 0;
    db::Table& h = m.tblHoken;
    return h.field(QLatin1String(kihonS)).asFloat() + h.field(QLatin1String(kihonB)).asFloat()
           + h.field(QLatin1String(tokuteiS)).asFloat() + h.field(QLatin1String(tokuteiB)).asFloat();
}

// Employment insurance: the wages of the payslip at the full rate of the
// employee's premium class, less what he paid.
double employmentShare(const Employee& e, const TMeisai& p, double paid)
{
    const TKaisyaDef& k = KaisyaDef;
    // Any one of these leaves the share at 0: the employee kind 0, a company or employee outside
    // the insurance, an exemption, or no wages to charge.
    if (e.jyugyoinKbn == 0 || !k.KoyouJoin || !e.koyoFlg || e.menjyoFlg || p.KoyouTaisyoKin <= Currency())
        return 0;
    double rate = 0;
    switch (e.koyoCompKbn) {
    case 0: rate = ext(k.IppanSRitu) + ext(k.IppanBRitu); break;
    case 1: rate = ext(k.NourinSRitu) + ext(k.NourinBRitu); break;
    case 2: rate = ext(k.KensetuSRitu) + ext(k.KensetuBRitu); break;
    default: return 0;
    }
    // Rates are in thousandths. Wages of 300,000 at a full rate of 15.5 give 4,650; with 1,800
    // paid by the employee the share is 2,850.
    return p.KoyouTaisyoKin.toDouble() * rate / 1000 - paid;
}

void setKeys(db::Table& h, int syain, int kind, int year, int round)
{
    // The same four values in the same order as the key that funcBeforeHokenCreate searches by.
    h.field(QStringLiteral("SyainKey")).setAsInteger(syain);
    h.field(QStringLiteral("ShikyuKubun")).setAsInteger(kind);
    h.field(QStringLiteral("SyoriNen")).setAsInteger(year);
    h.field(QStringLiteral("ShikyuKai")).setAsInteger(round);
}

void setAmount(db::Table& h, const char* field, double value)
{
    h.field(QLatin1String(field)).setAsCurrency(Currency::fromDouble(value).toDouble());
}

// The fiscal year's standard bonus amounts of health insurance already
// charged to the employee: what his bonus history rows paid within it kept
// (the premiums deducted are no measure of the amount under the cap).
double fiscalYearBonuses(const db::Database& company, int syain, TDateTime from, TDateTime to)
{
    // The insurance row holds the amount but no pay date, so the date comes from the summary row
    // of the same payment. A bonus without a summary row is therefore not counted. The period is
    // compared in the loop, both end days included.
    db::Query q(company, QStringLiteral("SELECT h.KenpoSyoyoHyojun, m.Sikyubi FROM tBeforeHoken h "
                                        "JOIN tBeforeMeisai m ON m.SyainKey = h.SyainKey AND m.ShikyuKubun = 1 "
                                        "AND m.SyoriNen = h.SyoriNen AND m.ShikyuKai = h.ShikyuKai "
                                        "WHERE h.SyainKey = :S AND h.ShikyuKubun = 1"));
    q.bind(QStringLiteral("S"), syain);
    double sum = 0;
    for (q.open(); !q.eof(); q.next()) {
        const TDateTime paid = engine::dayOf(q.field(1));
        if (paid >= from && paid <= to)
            sum += q.field(0).asCurrency();
    }
    return sum;
}

// The bonus amounts (item 34) of the employee's earlier rounds paid in the
// calendar month of this round, each rounded down to 1,000 yen.
double earlierBonusesOfMonth(int round, TDateTime paid)
{
    int y = 0, mo = 0, d = 0;
    decodeDate(paid, y, mo, d);
    TdmMeisai& m = *dmMeisai;
    const int syain = m.tblSyain.field(QStringLiteral("SearchKey")).asInteger();
    double sum = 0;
    for (int k = round - 1; k >= 1; --k) {
        int ky = 0, km = 0, kd = 0;
        decodeDate(engine::syoyoSikyu(k), ky, km, kd);
        // The year is compared too, since rounds of one processing year may be paid in the same
        // month of different years. Other rounds are passed over without ending the search.
        if (ky != y || km != mo)
            continue;
        TMeisai p;
        // This moves the cursor of tblMeisaiWork, which is left on the last round found.
        if (!m.tblMeisaiWork.locate(QStringLiteral("SyainKey;ShikyuKubun;ShikyuKai"), {syain, 1, k}))
            continue;
        p = payslipOfRow(m.tblMeisaiWork);
        // Each slot is rounded down before adding: 250,700 and 100,900 count as 250,000 and
        // 100,000, together 350,000.
        for (int s = 1; s <= kSikyuSlots; ++s)
            if (p.SikyuKey[s] == kBonusAmountsTotal)
                sum += funcRoundDown(-2, p.SikyuKin[s].toDouble());
    }
    return sum;
}

// The share of a premium on a standard bonus amount s under a cap the
// amounts already charged (before) count against.
double cappedShare(double s, double before, double cap, double rate, double paid)
{
    // With a cap of 1,500,000, 1,200,000 already charged and s of 500,000, only 300,000 is still
    // chargeable; at a rate of 183 that is 54,900 less what was paid. An amount that reaches the
    // cap exactly takes the second branch with the same result. Once the cap is used up the share
    // is 0 and paid is not subtracted.
    if (cap > before + s)
        return s * rate / 1000 - paid;
    if (cap > before)
        return (cap - before) * rate / 1000 - paid;
    return 0;
}

// The standard amounts and the premiums the employee paid (health,
// pension, pension fund, employment insurance), which the employer's shares
// are worked out against.
std::array<double, 4> writePaid(db::Table& h, const Employee& e, const int (&items)[4])
{
    // The order health, pension, pension fund, employment insurance is shared by the item lists,
    // the field names below and the callers' hs, ps, fs and es. Changing it in one place would
    // store premiums under the wrong insurance.
    std::array<double, 4> paid{};
    for (int i = 0; i < 4; ++i)
        paid[std::size_t(i)] = deduction(CurMeisai, items[i]);
    h.field(QStringLiteral("KenpoHousyu")).setAsCurrency(e.kenkoHoken);
    h.field(QStringLiteral("KounenHousyu")).setAsCurrency(e.konenHoken);
    const char* fields[4] = {"KenpoSKin", "KounenSKin", "KoukinSKin", "KoyouSKin"};
    for (int i = 0; i < 4; ++i)
        setAmount(h, fields[i], paid[std::size_t(i)]);
    return paid;
}

void writeSalary(db::Table& h, const Employee& e, const QString& caption)
{
    const TKaisyaDef& k = KaisyaDef;
    const TMeisai& p = CurMeisai;
    const auto [hs, ps, fs, es] = writePaid(h, e, kSalaryPremiums);

    // The premium months this payment collects (a late entry or a leaver
    // catches up), as the employee's deductions count them.
    const int healthMonths = funcHokenryoCheck(1, caption);
    // b is set back to 0 before each insurance, so one that the company or the employee has not
    // joined is stored as 0 and does not inherit the previous share.
    double b = 0;
    if (k.KenpoJoin && e.kenkoFlg && e.kenkoHoken != 0) {
        double rate = healthRate("KihonKyuyoS", "KihonKyuyoB", "TokuteiKyuyoS", "TokuteiKyuyoB");
        if (e.kaigoFlg)
            rate += ext(k.KaigoSRitu) + ext(k.KaigoBRitu);
        // For two months collected at once, a standard amount of 300,000 and a rate of 100, the
        // full premium is 60,000; less 30,000 deducted, the share is 30,000. hs must cover the
        // same months, which is why the month count comes from funcHokenryoCheck.
        b = healthMonths * e.kenkoHoken * rate / 1000 - hs;
    }
    setAmount(h, "KenpoBKin", exempted(e, hs, b));

    b = 0;
    if (k.KounenJoin && e.konenFlg && e.konenHoken != 0)
        b = funcHokenryoCheck(2, caption) * e.konenHoken * (ext(k.KounenSKRitu) + ext(k.KounenBKRitu)) / 1000 - ps;
    setAmount(h, "KounenBKin", exempted(e, ps, b));

    b = 0;
    if (k.KoukinJoin && e.kikinFlg)
        b = funcHokenryoCheck(3, caption) * e.konenHoken * (ext(k.KoukinSRitu) + ext(k.KoukinBRitu)) / 1000 - fs;
    setAmount(h, "KoukinBKin", exempted(e, fs, b));

    setAmount(h, "KoyouBKin", employmentShare(e, p, es));

    double levy = 0;
    // Nothing is subtracted here, as none of the employee's deductions belongs to the levy.
    if (k.KounenJoin && e.konenFlg && e.konenHoken != 0)
        levy = healthMonths * e.konenHoken * ext(k.JidouTeate) / 1000;
    setAmount(h, "JidouTeate", levy);

    h.field(QStringLiteral("HousyuKin")).setAsCurrency((p.HousyuKinsen + p.HousyuGenbutu).toDouble());

    // Part days are rounded up before the cut to int, so 2.5 days of absence count as 3.
    const double absent = funcRoundUp(1, p.KisoNissu2), worked = funcRoundUp(1, p.KisoNissu1);
    const int a = int(absent);
    // For 0 and 1 the pay type decides: type 0 gets the full base days, type 1 the base days less
    // absences, others the days worked. With 22 working days a month and 3 absences, type 1 gets
    // 22 - 3 = 19. For 2, types 0 and 1 get no days. For any other value KisoDays is not written,
    // so an edited row keeps what it had.
    switch (p.KyusyokuKbn) {
    case 0:
    case 1:
        h.field(QStringLiteral("KisoDays"))
            .setAsInteger(e.sikyuKbn == 0   ? funcKisoNissuGet(a)
                          : e.sikyuKbn == 1 ? funcKisoNissuGet(a) - a
                                            : int(worked));
        break;
    case 2:
        h.field(QStringLiteral("KisoDays")).setAsInteger(e.sikyuKbn == 0 || e.sikyuKbn == 1 ? 0 : int(worked));
        break;
    default:
        break;
    }
}

void writeBonus(THistoryTables& t, db::Table& h, const Employee& e, int round, const QString& caption)
{
    const TKaisyaDef& k = KaisyaDef;
    const TMeisai& p = CurMeisai;
    const auto [hs, ps, fs, es] = writePaid(h, e, kBonusPremiums);

    const double base = p.HousyuTaisyoKin.toDouble();
    const TDateTime paid = engine::syoyoSikyu(round);
    // Decides by the pay day, not the processing year, which rounding and caps apply to the
    // pension and the fund, and whether there is a levy.
    const bool capped = paid >= capsSince();
    const int syain = dmMeisai->tblSyain.field(QStringLiteral("SearchKey")).asInteger();

    double b = 0, standard = 0;
    if (k.KenpoJoin && e.kenkoFlg && base > 0) {
        const double s = funcRoundDown(-2, base);
        const int y = k.SyoriNen;
        // The fiscal year runs from April to March and so may begin in the year before the
        // processing year. In processing year 2024 a bonus paid in February falls in the period
        // begun in April 2023; one paid in July does not, and the next period is taken.
        TDateTime from = encodeDate(y - 1, 4, 1), to = encodeDate(y, 3, 31);
        if (!(paid >= from && paid <= to)) {
            from = encodeDate(y, 4, 1);
            to = encodeDate(y + 1, 3, 31);
        }
        const double before = fiscalYearBonuses(t.company, syain, from, to);
        // Sets the global KenpoSyoyoMax, so it has to run before the cap is read below. It takes
        // the round counted from 0.
        socialins::procKenpoSyoyoMaxSet(round - 1);
        double rate = healthRate("KihonSyoyoS", "KihonSyoyoB", "TokuteiSyoyoS", "TokuteiSyoyoB");
        if (e.kaigoFlg)
            rate += ext(k.KaigoSSRitu) + ext(k.KaigoBSRitu);
        b = cappedShare(s, before, socialins::KenpoSyoyoMax.toDouble(), rate, hs);
        // The part of s that still fits under the cap is stored, not s itself, because
        // fiscalYearBonuses adds up this field for other rounds. With a cap of 5,000,000 and
        // 4,800,000 charged, a bonus of 500,000 stores 200,000. The lower bound keeps it at 0 when
        // the cap has been passed.
        standard = std::clamp(socialins::KenpoSyoyoMax.toDouble() - before, 0.0, s);
    }
    setAmount(h, "KenpoBKin", exempted(e, hs, b));
    setAmount(h, "KenpoSyoyoHyojun", standard);

    // The pension's standard bonus amount, before the cap, is also the
    // base of the child allowance levy.
    b = 0;
    double pensionBase = 0;
    if (k.KounenJoin && e.konenFlg && base > 0) {
        const double rate = ext(k.KounenSSRitu) + ext(k.KounenBSRitu);
        if (!capped) {
            pensionBase = funcRoundDown(-1, base);
            b = pensionBase * rate / 1000 - ps;
        } else {
            pensionBase = funcRoundDown(-2, base);
            // The pension cap counts within the calendar month, unlike the health cap, which
            // counts over the fiscal year. pensionBase itself stays uncapped for the levy.
            b = cappedShare(pensionBase, earlierBonusesOfMonth(round, paid), 1500000, rate, ps);
        }
    }
    setAmount(h, "KounenBKin", exempted(e, ps, b));

    b = 0;
    if (k.KoukinJoin && e.kikinFlg && base > 0) {
        const double rate = ext(k.KoukinSSRitu) + ext(k.KoukinBSRitu);
        if (!capped)
            b = funcRoundDown(-1, base) * rate / 1000 - fs;
        else
            b = cappedShare(funcRoundDown(-2, base), earlierBonusesOfMonth(round, paid),
                            currencyToDouble(k.KoukinSMax), rate, fs);
    }
    setAmount(h, "KoukinBKin", exempted(e, fs, b));

    setAmount(h, "KoyouBKin", employmentShare(e, p, es));

    double levy = 0;
    if (k.KounenJoin && e.konenFlg && base > 0 && capped)
        levy = funcHokenryoCheck(1, caption) * pensionBase * ext(k.JidouTeateS) / 1000;
    setAmount(h, "JidouTeate", levy);
}

}  // namespace

int funcKisoNissuGet(int absentDays)
{
    const TKaisyaDef& k = KaisyaDef;
    const int m = KaisyaDef.KyuyoSyoriMM;
    const int y = k.SyoriNen;
    int days = 0;
    // Calendar mode: the days of the processing month, or of the month before (KisoTaisyo 0) or
    // after (2). For January and KisoTaisyo 0 the month becomes 0, which is turned into December
    // of the previous year, giving 31.
    if (k.KisoNissu == 0) {
        int month = m + (k.KisoTaisyo == 0 ? -1 : k.KisoTaisyo == 2 ? 1 : 0), year = y;
        if (month < 1) {
            month += 12;
            --year;
        } else if (month > 12) {
            month -= 12;
            ++year;
        }
        days = funcLastDay(year, month);
    } else {
        // Closing mode: the days from the day after the previous closing up to this closing, both
        // included. A closing on 20 March starts on 21 February and gives 28 days in a common
        // year.
        const TDateTime closing = engine::kyuyoSimebi(m);
        int cy = 0, cm = 0, cd = 0;
        decodeDate(closing, cy, cm, cd);
        TDateTime start = 0;
        // 99 stands for closing at the end of the month, so the period starts on the first and no
        // previous closing is needed.
        if (k.Simebi == 99) {
            start = encodeDate(cy, cm, 1);
        } else {
            int py = cy, pm = cm - 1;
            if (pm < 1) {
                pm = 12;
                --py;
            }
            // The closing day is limited to the length of the previous month. For a closing on 30
            // March, February has no day 30, so its last day is used and the period starts on 1
            // March.
            start = encodeDate(py, pm, std::min(cd, funcLastDay(py, pm))) + 1;
        }
        days = int(closing - start) + 1;
    }
    db::Table& e = dmMeisai->tblSyain;
    // With absences, an employee of pay type 1 is counted by his monthly working days, and the
    // period worked out above is dropped. writeSalary then subtracts the absences from this
    // number. The employee is the one tblSyain stands on.
    if (e.field(QStringLiteral("SikyuKbn")).asInteger() == 1 && absentDays > 0)
        days = int(funcRoundUp(1, e.field(QStringLiteral("WorkDaysMonth")).asFloat()));
    return days;
}

// Creates or refreshes the insurance row of the current employee and round. A database error is
// reported and gives false; other exceptions pass through to the caller.
bool funcBeforeHokenCreate(THistoryTables& t, const QString& caption)
{
    db::Table& h = t.tblBHoken;
    try {
        db::Table& syain = dmMeisai->tblSyain;
        const int kind = t.kind;
        const int n = engine::currentRound(kind);
        const int y = KaisyaDef.SyoriNen;
        const int key = syain.field(QStringLiteral("SearchKey")).asInteger();
        const bool has = storedPayslip(t, kind, n) != nullptr;
        // The key search runs only when mayHold allows it. When it succeeds it also leaves the
        // table on the row, which edit needs below.
        const bool found =
            t.mayHold(THistoryTables::Held::Insurance, key, y, n) && h.findKey({key, kind, y, n});
        if (!has) {
            // Without a stored payslip a row already there is left as it is. Otherwise a row with
            // zero amounts is added, so the payment has an insurance row either way.
            if (found)
                return true;
            h.append();
            setKeys(h, key, kind, y, n);
            for (const char* f : {"KenpoHousyu", "KounenHousyu", "KenpoSKin", "KounenSKin", "KoukinSKin", "KoyouSKin",
                                  "KenpoBKin", "KounenBKin", "KoukinBKin", "KoyouBKin", "JidouTeate"})
                h.field(QLatin1String(f)).setAsCurrency(0);
            h.post();
            t.wrote(THistoryTables::Held::Insurance, key);
            return true;
        }
        if (found)
            h.edit();
        else
            h.append();
        setKeys(h, key, kind, y, n);
        const Employee e(syain);
        if (kind == 0)
            writeSalary(h, e, caption);
        else
            writeBonus(t, h, e, n, caption);
        h.post();
        // Told only after the post has succeeded, so a failed row is not taken for an existing
        // one.
        t.wrote(THistoryTables::Held::Insurance, key);
        return true;
    } catch (const db::DbError& e) {
        // A failure between append or edit and post leaves the row pending; cancelling returns the
        // table to browsing, so that the next call does not start on a half-filled row.
        if (h.state() != db::DatasetState::Browse && h.isOpen())
            h.cancel();
        engineNotice().databaseError(e, caption, QStringLiteral("funcBeforeHokenCreate"));
        return false;
    }
}

}  // namespace wd::processing
