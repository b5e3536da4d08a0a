/*
 * Decides one revision row held in the shared SyahoParm record: the decision functions read base
 * days and pay from it and write averages, previous and new amounts and flags back. Averages come
 * first, the grade table turns them into amounts, and the eligibility code of the employee then
 * keeps or clears those amounts. procSyahoReKeisan drives this for a report period, loading each
 * row into the record, deciding and writing it back, so the record must hold the right row before
 * a decision is called. The annual-average rule works apart from the record, on the pay history
 * and the July row it is given.
 */
#include "socialins/StandardRemuneration.h"

#include "foundation/core/uGengo.h"
#include "foundation/core/uGlobal.h"
#include "platform/db/Query.h"
#include "platform/db/Table.h"

#include <QHash>

#include <algorithm>

namespace wd::socialins {

namespace {

TSyahoParm& P = SyahoParm;

// Averages of remuneration are whole yen, rounded down.
Currency averageDown(Currency total, int count)
{
    // Dividing the scaled raw value by count times the scale reaches whole yen in one integer
    // division: 700,000 yen over 3 gives 233,333. count must not be 0; the callers test it first
    // or pass 3.
    const std::int64_t unit = std::int64_t(count) * Currency::kScale;
    std::int64_t yen = total.raw() / unit;
    // Integer division cuts toward zero, which would round a negative total up: -10 yen over 3
    // gives -3 and is corrected to -4.
    if (total.raw() % unit != 0 && total.raw() < 0)
        --yen;
    return Currency::fromYen(yen);
}

Currency monthAmount(int n)
{
    return P.HousyuKinsen[n] + P.HousyuGenbutu[n];
}

TDateTime dateOf(int year, int month, int day)
{
    return encodeDate(year, month, day);
}

TDateTime lastDayOf(int year, int month)
{
    return encodeDate(year, month, daysInMonth(year, month));
}

}  // namespace

int funcKisoThreshold(int kaiteiYY, int kaiteiMM)
{
    // Year and month are joined to yyyymm so that one comparison covers both: June 2006 is 200606
    // and gives 20, July 2006 is 200607 and gives 17.
    return kaiteiYY * 100 + kaiteiMM < 200607 ? 20 : 17;
}

int funcTeijiPeriod()
{
    return P.KaiteiYY * 100 + 9;
}

int funcZuijiPeriod()
{
    return P.KaiteiYY * 100 + P.KaiteiMM;
}

// ---------------------------------------------------------------- eligibility

int funcTeijiTaisyo(const TSyahoSyain& e)
{
    const int y = SyahoWorkYY;
    // The leaving day is read only under these two codes. June 30 gives -1, while July 1 goes on
    // to the insurance tests.
    if ((e.SyugyoKbn == 1 || e.SyugyoKbn == 2) && e.TaisyokuDay < dateOf(y, 7, 1))
        return -1;
    if (!e.KenkoFlg && !e.KonenFlg)
        return -1;
    // May 31 still counts and June 1 does not. With both insurances each date is judged alone:
    // health from April and pension from June 10 gives 3, health only.
    const TDateTime may31 = dateOf(y, 5, 31);
    const bool health = e.KenkoFlg && e.KenkoGetDay <= may31;
    const bool pension = e.KonenFlg && e.KonenGetDay <= may31;
    if (health && pension)
        return 1;
    if (health)
        return 3;
    if (pension)
        return 2;
    return 0;
}

int funcZuijiTaisyo(const TSyahoSyain& e)
{
    if ((e.SyugyoKbn == 1 || e.SyugyoKbn == 2) && e.TaisyokuDay < dateOf(SyahoWorkYY, SyahoWorkMM, 1))
        return -1;
    // No insurance gives 0 here but -1 in the annual determination; procZuijiKaitei stores the
    // code in the row as it is.
    if (!e.KenkoFlg && !e.KonenFlg)
        return 0;
    const TDateTime last = lastDayOf(SyahoWorkYY, SyahoWorkMM);
    return (e.KenkoFlg && e.KenkoGetDay <= last) || (e.KonenFlg && e.KonenGetDay <= last) ? 1 : 0;
}

bool funcKonen70Check(TDateTime birthDay)
{
    if (birthDay == 0)
        return false;
    // This value tells how pay rounds sit against social-insurance months; 12 and 2 shift them by
    // one, any other value leaves them equal.
    const int first = funcSyahoMM(1);
    // The social-insurance month whose pay date is the reference: June for
    // the annual determination, else the month before the working month.
    int sy, s;
    if (SyahoRepKind == 1) {
        sy = SyahoWorkYY;
        s = 6;
    } else {
        sy = SyahoWorkMM == 1 ? SyahoWorkYY - 1 : SyahoWorkYY;
        s = SyahoWorkMM == 1 ? 12 : SyahoWorkMM - 1;
    }
    // Turns month s into pay round p. With first at 12, June becomes round 7 and December wraps to
    // 1; with first at 2, June becomes round 5 and January wraps to 12.
    int p = s;
    if (first == 12)
        p = s == 12 ? 1 : s + 1;
    else if (first == 2)
        p = s == 1 ? 12 : s - 1;
    // The pay dates are those of the processing year; the month may lie in
    // the year before or after it.
    const int shiftYears = sy - funcSyahoYear(p);
    TDateTime paid = funcKyuyoSikyu(p);
    if (paid == 0)
        return false;
    // Calendar years are added through QDate because years differ in length; a February 29 moved
    // to a common year becomes February 28.
    paid = fromQDate(toQDate(paid).addYears(shiftYears));
    return funcNenrei(1, birthDay, paid) >= 70;
}

// ---------------------------------------------------------------- annual determination

namespace {

// Steps shared by both averages once the counted months are known.
bool teijiAmounts(GradeTable& table, const TSyahoSyain& e, Currency total, int count)
{
    // Cleared first, so that a row without counted months does not keep the sums of an earlier
    // computation.
    P.SoukeiTeiji = Currency();
    P.HeikinTeiji = Currency();
    if (count > 0) {
        P.SoukeiTeiji = total;
        P.HeikinTeiji = averageDown(total, count);
        // A nonzero SyuHeikinTeiji replaces the computed average for the grade only; HeikinTeiji
        // keeps the computed value.
        const Currency amount = P.SyuHeikinTeiji != Currency() ? P.SyuHeikinTeiji : P.HeikinTeiji;
        P.JyuzenKenpo = P.KenkoGetugaku;
        P.JyuzenKounen = P.KonenGetugaku;
        TRyogakuLevel level;
        // Mode 0 gives an average of zero the lowest grade rather than zero amounts.
        procGetRyogakuLevelExAt(e, table, funcTeijiPeriod(), level, 0, amount);
        P.KetteiKenpo = level.KenkoHyojun;
        P.KetteiKounen = level.KonenHyojun;
    } else {
        // With no month to average, the present amounts go on unchanged, as both the previous and
        // the decided ones.
        P.JyuzenKenpo = P.KetteiKenpo = P.KenkoGetugaku;
        P.JyuzenKounen = P.KetteiKounen = P.KonenGetugaku;
        if (e.SyugyoKbn == 6)
            P.NonHousyuChg = true;
    }
    P.JyuzenYear = P.JyuzenY;
    P.JyuzenMonth = P.JyuzenM;
    // Each insurance the employee lacks is cleared after the amounts are set, whichever branch set
    // them. The year and month of the previous amounts go only when neither previous amount is
    // left.
    if (!e.KenkoFlg)
        P.JyuzenKenpo = P.KetteiKenpo = Currency();
    if (!e.KonenFlg)
        P.JyuzenKounen = P.KetteiKounen = Currency();
    if (P.JyuzenKenpo == Currency() && P.JyuzenKounen == Currency())
        P.JyuzenYear = P.JyuzenMonth = 0;
    // Only the pension amounts end at 70; the health amounts stay as decided.
    if (funcKonen70Check(e.BirthDay))
        P.JyuzenKounen = P.KetteiKounen = Currency();
    return P.KetteiKenpo != Currency() || P.KetteiKounen != Currency();
}

}  // namespace

bool funcTeijiHeikin(GradeTable& table, const TSyahoSyain& e)
{
    // A month short of base days drops out of both the sum and the count. At a threshold of 17,
    // days of 22, 16 and 20 with pay of 300,000, 250,000 and 310,000 give 610,000 over 2, or
    // 305,000.
    const int threshold = funcKisoThreshold(P.KaiteiYY, P.KaiteiMM);
    Currency total;
    int count = 0;
    for (int n = 1; n <= 3; ++n)
        if (P.SiharaiKisoDD[n] >= threshold) {
            total += monthAmount(n);
            ++count;
        }
    return teijiAmounts(table, e, total, count);
}

bool funcTeijiHeikinPart(GradeTable& table, const TSyahoSyain& e)
{
    if (P.Bikou.isEmpty())
        P.Bikou = QStringLiteral("パート");
    const int threshold = funcKisoThreshold(P.KaiteiYY, P.KaiteiMM);
    // Two tallies are kept in one pass: months that reach the threshold, and months from 15 days
    // up to just below it. The second is used only when the first is empty. At a threshold of 17,
    // days of 17, 16 and 16 average the first month alone, while 16, 15 and 14 average the first
    // two.
    Currency full, short15;
    int fullCount = 0, shortCount = 0;
    for (int n = 1; n <= 3; ++n) {
        if (P.SiharaiKisoDD[n] >= threshold) {
            full += monthAmount(n);
            ++fullCount;
        } else if (P.SiharaiKisoDD[n] >= 15) {
            short15 += monthAmount(n);
            ++shortCount;
        }
    }
    return fullCount > 0 ? teijiAmounts(table, e, full, fullCount) : teijiAmounts(table, e, short15, shortCount);
}

void procTeijiKettei(GradeTable& table, const TSyahoSyain& e)
{
    // The amounts are computed even when the flag below is held, so a held flag still gets fresh
    // figures.
    const bool decided = e.PartFlg ? funcTeijiHeikinPart(table, e) : funcTeijiHeikin(table, e);
    if (!P.ZuijiExecFlg && !P.SyuseiFlg)
        P.TeijiFlg = decided;
    // A row whose flag is off skips the eligibility test and takes the default branch, which
    // clears its amounts.
    const int kind = P.TeijiFlg ? funcTeijiTaisyo(e) : -1;
    // Shared by the three insured cases. An employee with both multiple-work flags loses TeijiFlg,
    // yet the report code stays 1 and the amounts stay in the row.
    auto onNotice = [&] {
        P.SanKisoRepMakeKbn = 1;
        P.Ikou7Flg = false;
        if (e.MultiWorkFlg && e.FollowKyuyoFlg)
            P.TeijiFlg = false;
    };
    switch (kind) {
    case 0:
        P.TeijiFlg = false;
        P.SanKisoRepMakeKbn = 0;
        P.Ikou7Flg = true;
        break;
    case 1:
        onNotice();
        break;
    case 2:
        P.JyuzenKenpo = P.KetteiKenpo = Currency();
        onNotice();
        // Tested again because clearing the health amounts may have removed the last previous
        // amount.
        if (P.JyuzenKounen == Currency())
            P.JyuzenYear = P.JyuzenMonth = 0;
        break;
    case 3:
        P.JyuzenKounen = P.KetteiKounen = Currency();
        onNotice();
        if (P.JyuzenKenpo == Currency())
            P.JyuzenYear = P.JyuzenMonth = 0;
        break;
    default:
        P.JyuzenKenpo = P.KetteiKenpo = P.JyuzenKounen = P.KetteiKounen = Currency();
        P.TeijiFlg = false;
        P.SanKisoRepMakeKbn = -1;
        P.Ikou7Flg = false;
        P.JyuzenYear = P.JyuzenMonth = 0;
        break;
    }
}

// ---------------------------------------------------------------- monthly change

bool funcZuijiLevelCheck(const TRyogakuLevel& n, const TRyogakuLevel& o)
{
    // The insured flags of the new level choose the grade to compare: health when insured there,
    // pension only otherwise. The Ex grades are used so that a step past either end of the table
    // counts too: from the top grade to beyond its reach is a difference of 1, not 0.
    int d;
    if (n.HealthInsured)
        d = n.KenkoLevelEx - o.KenkoLevelEx;
    else if (n.PensionInsured)
        d = n.KonenLevelEx - o.KonenLevelEx;
    else
        return false;
    // One grade down or two up is enough here, whatever the fixed wage did; a difference of 0 or 1
    // is not.
    if (P.IkujiFlg)
        return d <= -1 || d >= 2;
    // The grade must move the same way as the fixed wage: a raise with a fall of three grades
    // gives false.
    if (P.KoteiChgKbn == 1)
        return d >= 2;
    if (P.KoteiChgKbn == -1)
        return d <= -2;
    return false;
}

bool funcZuijiHeikin(GradeTable& table, const TSyahoSyain& e)
{
    const bool fixedChanged = P.KoteiChgKbn != 0;
    const int threshold = funcKisoThreshold(P.KaiteiYY, P.KaiteiMM);
    // Both sums are needed because the choice between them depends on how many months turn out to
    // count.
    Currency counted, all;
    int count = 0;
    for (int n = 1; n <= 3; ++n) {
        all += monthAmount(n);
        if (P.SiharaiKisoDD[n] >= threshold) {
            counted += monthAmount(n);
            ++count;
        }
    }
    // After childcare leave one month with enough base days will do; otherwise all three must have
    // them.
    const bool daysHold = P.IkujiFlg ? count >= 1 : count == 3;
    if (P.IkujiFlg && count > 0) {
        P.SoukeiZuiji = counted;
        P.HeikinZuiji = averageDown(counted, count);
    } else {
        // The average over all three months is stored even when a month is short of days; daysHold
        // then keeps the change from applying.
        P.SoukeiZuiji = all;
        P.HeikinZuiji = averageDown(all, 3);
    }
    const Currency amount = P.SyuHeikinZuiji != Currency() ? P.SyuHeikinZuiji : P.HeikinZuiji;
    TRyogakuLevel newLevel, oldLevel;
    procGetRyogakuLevelExAt(e, table, funcZuijiPeriod(), newLevel, 0, amount);
    // Old pay is graded in the same edition as the new average, since grade numbers of different
    // editions need not match.
    procGetRyogakuLevelExAt(e, table, funcZuijiPeriod(), oldLevel, 0, P.Housyu);
    const bool moved = (P.KenkoGetugaku != Currency() || P.KonenGetugaku != Currency()) &&
                       funcZuijiLevelCheck(newLevel, oldLevel);

    // Once the annual determination is set and carried out on this row, its previous amounts and
    // their month must not be overwritten by the monthly change.
    const bool keepPrevious = P.TeijiFlg && P.TeijiExecFlg;
    if (newLevel.HealthInsured) {
        P.KaiteiKenpo = newLevel.KenkoHyojun;
        if (!keepPrevious) {
            P.JyuzenKenpo = P.KenkoGetugaku;
            P.JyuzenYear = P.JyuzenY;
            P.JyuzenMonth = P.JyuzenM;
        }
    } else {
        P.JyuzenKenpo = P.KaiteiKenpo = Currency();
    }
    if (newLevel.PensionInsured) {
        P.KaiteiKounen = newLevel.KonenHyojun;
        if (!keepPrevious) {
            P.JyuzenKounen = P.KonenGetugaku;
            P.JyuzenYear = P.JyuzenY;
            P.JyuzenMonth = P.JyuzenM;
        }
    } else {
        P.JyuzenKounen = P.KaiteiKounen = Currency();
    }
    if (P.JyuzenKenpo == Currency() && P.JyuzenKounen == Currency())
        P.JyuzenYear = P.JyuzenMonth = 0;
    if (funcKonen70Check(e.BirthDay))
        P.JyuzenKounen = P.KaiteiKounen = Currency();
    // The revised amounts are already in the record whatever is returned; the result says only
    // whether the change applies.
    return P.IkujiFlg ? daysHold && moved : fixedChanged && daysHold && moved;
}

void procZuijiKaitei(GradeTable& table, const TSyahoSyain& e)
{
    // Must run before the eligibility code is applied, because it fills the amounts that are
    // cleared further down.
    const bool applies = funcZuijiHeikin(table, e);
    if (!P.ZuijiExecFlg && !P.SyuseiFlg)
        P.ZuijiFlg = applies;
    const int kind = funcZuijiTaisyo(e);
    if (kind == 1) {
        P.GetuHenRepMakeKbn = 1;
        if (e.MultiWorkFlg && e.FollowKyuyoFlg)
            P.ZuijiFlg = false;
        return;
    }
    P.GetuHenRepMakeKbn = kind;
    P.JyuzenKenpo = P.KaiteiKenpo = P.JyuzenKounen = P.KaiteiKounen = Currency();
    P.JyuzenYear = P.JyuzenMonth = 0;
}

// ---------------------------------------------------------------- annual-average rule

bool funcNenkanTaisyo(const TSyahoSyain& e)
{
    // Insurance acquired on March 31 qualifies and on April 1 does not. An employee with both
    // insurances needs only one of them by that day.
    const TDateTime march31 = dateOf(KaisyaDef.SyoriNen, 3, 31);
    const bool health = e.KenkoFlg && e.KenkoGetDay <= march31;
    const bool pension = e.KonenFlg && e.KonenGetDay <= march31;
    if (e.KenkoFlg && !e.KonenFlg)
        return health;
    if (e.KonenFlg && !e.KenkoFlg)
        return pension;
    return health || pension;
}

bool funcNenkanLevelCheck(const TRyogakuLevel& a, const TRyogakuLevel& b)
{
    int d;
    if (a.HealthInsured)
        d = a.KenkoLevelEx - b.KenkoLevelEx;
    else if (a.PensionInsured)
        d = a.KonenLevelEx - b.KonenLevelEx;
    else
        return false;
    // Unlike the monthly change, direction does not matter: two grades either way are enough.
    return d >= 2 || d <= -2;
}

void procNenkanHeikinGet(const db::Database& company, GradeTable& table, const TSyahoSyain& e, db::Dataset& july,
                         Currency& average, bool& applies)
{
    const int y = KaisyaDef.SyoriNen;
    int days[4] = {};
    for (int n = 1; n <= 3; ++n)
        days[n] = july.field(QStringLiteral("SiharaiKiso%1DD").arg(n)).asInteger();
    int threshold = 17;
    // A part-time employee gets the limit of 15 only when no month has 17 days or more: 16, 15 and
    // 14 use 15, while 17, 15 and 15 stay at 17.
    if (e.PartFlg && !(days[1] > 16 || days[2] > 16 || days[3] > 16))
        threshold = 15;

    // Rounds p0 to 12 of the previous year and 1 to p1 of this year always make twelve: 7 to 12
    // and 1 to 6, 8 to 12 and 1 to 7, or 6 to 12 and 1 to 5.
    int p0 = 7, p1 = 6;
    if (KaisyaDef.SyahoKaisiMM == 0)
        p0 = 8, p1 = 7;
    else if (KaisyaDef.SyahoKaisiMM == 2)
        p0 = 6, p1 = 5;

    // Acquisition: the earlier of the dates the employee has.
    TDateTime acquired = 0;
    // An unset date is 0 and would win as the earliest, so it is passed over.
    for (TDateTime d : {e.KenkoGetDay, e.KonenGetDay})
        if (d > 0 && (acquired == 0 || d < acquired))
            acquired = d;

    Currency total;
    int count = 0;
    // Stands for "no average" until one is formed, so that a true average of zero can be told
    // apart.
    average = Currency::fromYen(-1);
    if (days[1] >= threshold || days[2] >= threshold || days[3] >= threshold) {
        db::Query meisai(company, QStringLiteral("SELECT SyoriNen, ShikyuKai, Simebi FROM tBeforeMeisai "
                                                 "WHERE SyainKey = :Key AND ShikyuKubun = 0"));
        db::Query hoken(company, QStringLiteral("SELECT SyoriNen, ShikyuKai, KisoDays, HousyuKin FROM tBeforeHoken "
                                                "WHERE SyainKey = :Key AND ShikyuKubun = 0"));
        meisai.bind(QStringLiteral("Key"), e.SearchKey);
        hoken.bind(QStringLiteral("Key"), e.SearchKey);
        meisai.open();
        hoken.open();
        // Without a record for the first of the last three rounds of this year, such as round 3
        // when p1 is 6, no average is formed.
        if (hoken.locate(QStringLiteral("SyoriNen;ShikyuKai"), {y, p1 - 3})) {
            // A month counts only if its closing date is not before the acquisition and its base
            // days reach the threshold; otherwise it leaves both sum and count alone. Fields are
            // read by position, so the column order of the two SELECT lists must stay.
            auto month = [&](int year, int p) {
                if (!meisai.locate(QStringLiteral("SyoriNen;ShikyuKai"), {year, p}) ||
                    meisai.field(2).asDateTime() < acquired)
                    return;
                if (!hoken.locate(QStringLiteral("SyoriNen;ShikyuKai"), {year, p}) ||
                    hoken.field(2).asInteger() < threshold)
                    return;
                total += Currency::fromDouble(hoken.field(3).asCurrency());
                ++count;
            };
            for (int p = p0; p <= 12; ++p)
                month(y - 1, p);
            for (int p = 1; p <= p1; ++p)
                month(y, p);
            if (count > 0)
                average = total == Currency() ? Currency() : averageDown(total, count);
        }
    }

    applies = false;
    if (count == 0 || !funcNenkanTaisyo(e) || !july.field(QStringLiteral("TeijiFlg")).asBoolean() ||
        july.field(QStringLiteral("Zuiji8Flg")).asBoolean() || july.field(QStringLiteral("Zuiji910Flg")).asBoolean())
        return;
    const int period = july.field(QStringLiteral("KaiteiYY")).asInteger() * 100 + 9;
    TRyogakuLevel a, b;
    procGetRyogakuLevelAt(table, period, a, 0, average);
    procGetRyogakuLevelAt(table, period, b, 0, Currency::fromDouble(july.field(QStringLiteral("HeikinTeiji")).asCurrency()));
    const TDateTime july31 = dateOf(y, 7, 31);
    // The look-ups by month leave the insured flags alone, so they are set here, by July 31. Both
    // levels get the same flags, so the check compares grades of one insurance.
    a.HealthInsured = b.HealthInsured = KaisyaDef.KenpoJoin && e.KenkoFlg && e.KenkoGetDay <= july31;
    a.PensionInsured = b.PensionInsured = KaisyaDef.KounenJoin && e.KonenFlg && e.KonenGetDay <= july31;
    applies = funcNenkanLevelCheck(a, b);
}

// ---------------------------------------------------------------- recomputation

namespace {

// The employees' records by key, found in one walk: a run reads one for
// each of its rows, and a locate walks the records from the first.
QHash<int, db::Bookmark> recordsByKey(db::Dataset& employees)
{
    // The first record wins when a key occurs twice, and records without a key are left out. The
    // walk leaves the cursor at the end, so employeeOf must place it before reading.
    QHash<int, db::Bookmark> out;
    const db::Field key = employees.field(QStringLiteral("SearchKey"));
    for (employees.first(); !employees.eof(); employees.next())
        if (!key.isNull() && !out.contains(key.asInteger()))
            out.insert(key.asInteger(), employees.bookmark());
    return out;
}

TSyahoSyain employeeOf(db::Dataset& employees, const QHash<int, db::Bookmark>& records, int key)
{
    const auto it = records.constFind(key);
    if (it == records.cend())
        return TSyahoSyain{};  // no longer in the master: insured in nothing
    employees.gotoBookmark(*it);
    return funcSyahoSyainRead(employees);
}

// A monthly change of August or September that no longer applies takes
// back the July row's mark, unless the other of the two still applies.
void unmarkJuly(const db::Database& company, int syainKey, int year, int otherMonth)
{
    // A table of its own keeps the cursor and filter of the rows being walked in place. The July
    // row must be the last one found, because the edit goes to the row under the cursor.
    db::Table t(company, QStringLiteral("tSyaho.db"));
    t.setIndexName(QStringLiteral("SyainIndex"));
    if (!t.findKey({syainKey, year, otherMonth}) || t.field(QStringLiteral("ZuijiFlg")).asBoolean())
        return;
    if (!t.findKey({syainKey, year, 7}) || !t.field(QStringLiteral("Zuiji910Flg")).asBoolean())
        return;
    t.edit();
    t.field(QStringLiteral("Zuiji910Flg")).setAsBoolean(false);
    t.post();
}

}  // namespace

void procSyahoReKeisan(int month, db::Table& rows, GradeTable& table, db::Dataset& employees)
{
    const int y = SyahoWorkYY;
    const bool teiji = SyahoRepKind == 1;
    rows.setFilter(QStringLiteral("KaiteiYY = :YY AND KaiteiMM = :MM"),
                   {{QStringLiteral("YY"), y}, {QStringLiteral("MM"), teiji ? 7 : month}});
    // Built once before the loop; the bookmarks serve the whole run.
    const QHash<int, db::Bookmark> records = recordsByKey(employees);
    for (rows.first(); !rows.eof(); rows.next()) {
        const TSyahoSyain e = employeeOf(employees, records, rows.field(QStringLiteral("SyainKey")).asInteger());
        // The decisions read the record and not the table, so the row must be loaded before either
        // is called.
        procSyahoParmRead(rows);
        if (teiji) {
            procTeijiKettei(table, e);
        } else {
            procZuijiKaitei(table, e);
            if (!P.ZuijiFlg) {
                // The July row is the current one, so its mark is changed in the record; for
                // August and September the July row is another one and is changed in the table.
                if (P.KaiteiMM == 7)
                    P.Zuiji8Flg = false;
                else if (P.KaiteiMM == 8)
                    unmarkJuly(rows.database(), P.SyainKey, y, 9);
                else if (P.KaiteiMM == 9)
                    unmarkJuly(rows.database(), P.SyainKey, y, 8);
            }
        }
        // Editing starts only after the decision, when any change to the July row has already been
        // posted.
        rows.edit();
        procSyahoKetteiWrite(rows);
        rows.post();
    }
}

}  // namespace wd::socialins
