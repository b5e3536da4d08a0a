/*
 * Works out the withheld tax of a month or half year: a line per payment, half-year subtotals, and
 * the year-end and carried-over amounts settled against the tax. funcSyotokuGather loads the
 * company's settings, employees, year-end rows and non-taxable sums, and funcSyotokuCompute turns
 * them into lines without a query of its own. procSyotokuRefresh recalculates and stores the
 * payments in process through the engine, so it has to run before the gathering for its results to
 * count. Rows and non-taxable amounts are matched by syotokuKey, made from employee, kind and
 * payment number.
 */
#include "payreports/SyotokuZei.h"

#include "engine/EngineData.h"
#include "engine/dmMeisai.h"
#include "engine/EngineNotice.h"
#include "engine/uMeisai.h"
#include "foundation/core/SysRecords.h"
#include "foundation/core/YearEndMethod.h"
#include "foundation/core/uGengo.h"
#include "foundation/core/uGlobal.h"
#include "platform/core/NumberMask.h"
#include "platform/db/Query.h"

#include <cmath>
#include <utility>

namespace wd::payreports {

namespace {

TDateTime firstDay(TDateTime d)
{
    int y = 0, m = 0, day = 0;
    decodeDate(d, y, m, day);
    return encodeDate(y, m, 1);
}

TDateTime lastDay(TDateTime d)
{
    int y = 0, m = 0, day = 0;
    decodeDate(d, y, m, day);
    return encodeDate(y, m, funcLastDay(y, m));
}

int monthOf(TDateTime d)
{
    int y = 0, m = 0, day = 0;
    decodeDate(d, y, m, day);
    return m;
}

QString amount(Currency c)
{
    return formatMask(c.toDouble(), QStringLiteral("#,##0"));
}

struct Sums {
    int persons = 0;
    Currency taxable, tax, nonTaxable;
    void add(const Sums& s)
    {
        // Over several payments this counts payslips rather than people: ten employees paid in
        // each of six months give 60.
        persons += s.persons;
        taxable += s.taxable;
        tax += s.tax;
        nonTaxable += s.nonTaxable;
    }
};

}  // namespace

TSyotokuResult funcSyotokuCompute(const TSyotokuInput& in, const QString& caption)
{
    const int range = in.choice.range;
    const int e = in.choice.lastMonth();
    // The bounds are whole calendar months of pay dates: a first salary paid on 25 January makes
    // a0 1 January. a0 to aE runs up to the pay month of the last month, sE to lE is that month
    // alone, and h1 to h2e are the two halves. Bonuses are placed by these dates, salaries by
    // their month number.
    const TDateTime a0 = firstDay(in.kyuyoSikyu[1]);
    const TDateTime aE = lastDay(in.kyuyoSikyu[std::size_t(e)]);
    const TDateTime sE = firstDay(in.kyuyoSikyu[std::size_t(e)]);
    const TDateTime lE = aE;
    const TDateTime h1 = firstDay(in.kyuyoSikyu[1]), h1e = lastDay(in.kyuyoSikyu[6]);
    const TDateTime h2 = firstDay(in.kyuyoSikyu[7]), h2e = lastDay(in.kyuyoSikyu[12]);
    // A pay date that is not above 0 lies in no range, so a bonus round without a date is left
    // out.
    const auto within = [](TDateTime d, TDateTime from, TDateTime to) { return d > 0 && d >= from && d <= to; };

    // The year-end amounts of the adjustments made in the period.
    Currency shortfall, excess;
    const bool none = in.KyuyoSyoriMM == 0 && in.SyoyoSyoriKai == 0;
    for (const TSyotokuEmployee& emp : in.employees) {
        if (!emp.CalcFlg)
            continue;
        bool included = false;
        // NenchoSyori tells which payment carries the adjustment: 0 the salary of month 12, 1 to 4
        // the bonus round SyoyoKaisuu. 5 belongs to no payment, so it goes by the chosen period
        // instead. Any other value leaves the employee out.
        if (emp.NenchoSyori == 0)
            included = none || in.KyuyoSyoriMM == 12;
        else if (emp.NenchoSyori >= 1 && emp.NenchoSyori <= 4)
            included = none || in.SyoyoSyoriKai == in.SyoyoKaisuu;
        else if (emp.NenchoSyori == 5)
            included = range == SyotokuSecondHalf || in.choice.comboMonth == 12;
        if (!included)
            continue;
        // What the payment that carries the adjustment settled, when its
        // payslip made it: a tax the host brought stays what was withheld.
        Currency settled = emp.KabusokuKin;
        if (emp.NenchoSyori >= 0 && emp.NenchoSyori <= 4) {
            const auto row = emp.NenchoSyori == 0 ? in.rows.constFind(syotokuKey(emp.key, 0, 12))
                                                  : in.rows.constFind(syotokuKey(emp.key, 1, in.SyoyoKaisuu));
            if (row != in.rows.cend())
                settled = row->CalcZeigaku;
        }
        // The two signs are kept apart because they print on separate lines: 3,000 and -5,000 give
        // shortfall 3,000 and excess -5,000, not -2,000. excess is zero or negative until x turns
        // its sign.
        if (settled > Currency())
            shortfall += settled;
        else
            excess += settled;
    }

    TSyotokuResult out;
    Sums salary, bonus, grand;
    bool salaryPrinted = false, bonusPrinted = false, anyPrinted = false;
    Currency w = in.KurikosiCyouka;
    // The walk follows in.order from position 1, since the tax of each payment reduces the carry
    // left for the next. A salary's code is its month and a bonus's its round plus 12, so code 14
    // is round 2.
    for (int pos = 1; pos <= 16; ++pos) {
        const int code = in.order[std::size_t(pos)];
        const bool isSalary = engine::isSalaryCode(code), isBonus = engine::isBonusCode(code);
        if (!isSalary && !isBonus)
            continue;
        const int kind = isSalary ? 0 : 1;
        const int n = isSalary ? code : code - 12;
        const TDateTime date = isSalary ? in.kyuyoSikyu[std::size_t(n)] : in.syoyoSikyu[std::size_t(n)];
        bool inPeriod = false, printed = false;
        if (isSalary) {
            // inPeriod reaches back to month 1, while printed covers only the choice: for a single
            // month with e at 9, salaries 1 to 9 are summed and only 9 prints. The earlier ones
            // are needed because their tax uses up the carry first.
            inPeriod = n >= 1 && n <= e;
            printed = (range == SyotokuMonth && n == e) || (range == SyotokuFirstHalf && n <= 6)
                      || (range == SyotokuSecondHalf && n >= 7);
        } else {
            inPeriod = within(date, a0, aE);
            printed = (range == SyotokuMonth && within(date, sE, lE)) || (range == SyotokuFirstHalf && within(date, h1, h1e))
                      || (range == SyotokuSecondHalf && within(date, h2, h2e));
        }
        // The carry shown is the balance just before the first printed payment, after the earlier
        // ones have taken their part.
        if (printed && !anyPrinted) {
            anyPrinted = true;
            if (out.shownCarry == Currency())
                out.shownCarry = w;
        }
        Sums s;
        if (inPeriod) {
            for (const TSyotokuEmployee& emp : in.employees) {
                const auto row = in.rows.constFind(syotokuKey(emp.key, kind, n));
                if (row == in.rows.cend())
                    continue;
                // A row with neither taxable pay nor tax counts no person and brings no
                // non-taxable amount.
                const bool some = row->KazeiSikyu != Currency() || row->CalcZeigaku != Currency();
                if (printed && some)
                    ++s.persons;
                s.taxable += row->KazeiSikyu;
                s.tax += row->CalcZeigaku;
                // The payment that makes his adjustment carries its result,
                // not a withholding.
                const bool adjustedHere = (emp.NenchoSyori == 0 && isSalary && n == 12)
                                          || (emp.NenchoSyori >= 1 && emp.NenchoSyori <= 4 && isBonus
                                              && n == in.SyoyoKaisuu);
                // The tax just added is taken out again, while the pay and the head count stay: a
                // December row with tax -12,000 leaves s.tax as it was. The adjustment enters
                // through the year-end sums above and must not also count as withholding.
                if (emp.CalcFlg && adjustedHere)
                    s.tax -= row->CalcZeigaku;
                const auto free = in.nonTaxable.constFind(syotokuKey(emp.key, kind, n));
                if (free != in.nonTaxable.cend() && some)
                    s.nonTaxable += *free;
            }
        }
        if (printed) {
            out.lines.append({isSalary ? QStringLiteral("給与") : QStringLiteral("賞与"), funcMakeDayText(date, caption),
                              QString::number(s.persons), amount(s.taxable), amount(s.tax), amount(s.nonTaxable)});
            (isSalary ? salary : bonus).add(s);
            (isSalary ? salaryPrinted : bonusPrinted) = true;
            grand.taxable += s.taxable;
            grand.tax += s.tax;
            grand.nonTaxable += s.nonTaxable;
        }
        if (inPeriod) {
            const int month = isSalary ? n : monthOf(date);
            // Tax uses up a positive carry but does not push it below zero: 10,000 against taxes
            // of 4,000 and 7,000 goes to 6,000, then to 0. From month KurikosiKanpuMM on the carry
            // is cleared outright; 0 there means no such month.
            if (in.KurikosiKanpuMM >= 1 && month >= in.KurikosiKanpuMM)
                w = Currency();
            else if (w > Currency())
                w = s.tax >= w ? Currency() : w - s.tax;
        }
    }

    // The loop has already taken the printed payments' tax from w, and the settlement below takes
    // grand.tax from it again, so w goes back to the balance before them.
    if (in.KurikosiKanpuMM == 0 || w > Currency())
        w = out.shownCarry;
    const Currency tx = grand.tax, sh = shortfall;
    const Currency x = excess < Currency() ? -excess : excess;
    Currency net = tx + sh - x;
    Currency over = x + w;
    // The year-end excess outweighs tax and shortfall, and the surplus joins the carry: tax 3,000,
    // excess 5,000 and no carry give net 0 and w 2,000.
    if (net < Currency()) {
        w = w - net;
        net = Currency();
    }
    // What is due is met from the carry first, and a negative w is the part it could not cover.
    // Net 15,000 with w 10,000 gives w -5,000 and net 5,000; net 4,000 gives w 6,000 and net 0.
    if (net > Currency()) {
        w = w - net;
        net = w > Currency() ? Currency() : -w;
    }
    // With nothing left to pay, the excess line shows only the part used up: tax 4,000 against a
    // carry of 10,000 prints 4,000 here and 6,000 as the new carry.
    if (net == Currency())
        over = tx + sh;

    if (range != SyotokuMonth) {
        const QString half = range == SyotokuFirstHalf ? QStringLiteral("上期合計") : QStringLiteral("下期合計");
        const auto subtotal = [&](const QString& kind, const Sums& s) {
            out.lines.append({kind + half, QString(), QString::number(s.persons), amount(s.taxable), amount(s.tax),
                              amount(s.nonTaxable)});
        };
        if (salaryPrinted)
            subtotal(QStringLiteral("給与"), salary);
        if (bonusPrinted)
            subtotal(QStringLiteral("賞与"), bonus);
    }
    const QString dash = QStringLiteral("-");
    out.lines.append({QStringLiteral("年末調整(不足税額)"), QString(), QString(), dash, amount(sh), dash});
    out.lines.append({QStringLiteral("年末調整(超過税額)"), QString(), QString(), dash,
                      amount(over < Currency() ? -over : over), dash});
    out.lines.append({QStringLiteral("差引税額（本税）"), QString(), QString(), dash, amount(net), dash});
    // A negative w is already contained in net as tax to pay, so the carry line shows 0 for it.
    out.lines.append({QStringLiteral("繰越超過税額"), QString(), QString(), dash, amount(w < Currency() ? Currency() : w),
                      dash});
    // A bonus paid before the salary of the chosen month: the salary first.
    if (range == SyotokuMonth && out.lines.size() > 1 && out.lines[0].kind != QStringLiteral("給与")
        && out.lines[1].kind == QStringLiteral("給与"))
        out.lines.swapItemsAt(0, 1);
    return out;
}

QString funcSyotokuPeriodText(const TSyotokuChoice& c, const QString& caption)
{
    const int year = KaisyaDef.SyoriNen;
    const bool western = KaisyaDef.GengoKubun != 0;
    // Each end of the period gets the year text of its own day, since an era can change inside a
    // half: 1 January 2019 is Heisei, 30 June 2019 Reiwa.
    const auto yearOf = [&](int month, int day) {
        if (western)
            return QStringLiteral("%1年 ").arg(year, 4);
        return funcGenDtToGengo(caption, 1, encodeDate(year, month, day)) + QStringLiteral("年 ");
    };
    const QString head = QStringLiteral("集計期間 ");
    switch (c.range) {
    case SyotokuFirstHalf:
        return head + yearOf(1, 1) + QStringLiteral("1月") + QStringLiteral("  ～  ") + yearOf(6, 30) + QStringLiteral("6月");
    case SyotokuSecondHalf:
        return head + yearOf(7, 1) + QStringLiteral("7月") + QStringLiteral("  ～  ") + yearOf(12, 31)
               + QStringLiteral("12月");
    default:
        return head + yearOf(c.comboMonth, funcLastDay(year, c.comboMonth)) + QString::number(c.comboMonth)
               + QStringLiteral("月");
    }
}

std::optional<TSyotokuInput> funcSyotokuGather(const TSyotokuChoice& choice)
{
    TSyotokuInput in;
    in.choice = choice;
    if (!procSikyuJyuni(in.order))
        return std::nullopt;
    for (int m = 1; m <= 12; ++m)
        in.kyuyoSikyu[std::size_t(m)] = kyuyoSikyu(KaisyaDef, m);
    for (int r = 1; r <= 4; ++r)
        in.syoyoSikyu[std::size_t(r)] = syoyoSikyu(KaisyaDef, r);
    in.KyuyoSyoriMM = KaisyaDef.KyuyoSyoriMM;
    in.SyoyoSyoriKai = KaisyaDef.SyoyoSyoriKai;
    in.SyoyoKaisuu = KaisyaDef.SyoyoKaisuu;
    in.KurikosiKanpuMM = KaisyaDef.KurikosiKanpuMM;
    in.KurikosiCyouka = Currency::fromRaw(KaisyaDef.KurikosiCyouka);

    const db::Database company(QStringLiteral("Kelton"));
    // The LEFT JOIN keeps an employee without a tNenchoData row, with null in the joined fields.
    // SyugyoKbn and TaisyokuDay are not read by position below, but they are in the row handed to
    // funcNenchoHouhou.
    db::Query e(company, QStringLiteral("SELECT S.SearchKey, S.NenchoSyori, D.CalcFlg, D.KabusokuKin, S.SyugyoKbn,"
                                        " S.TaisyokuDay FROM \"mSyain.DB\" S"
                                        " LEFT JOIN \"tNenchoData.DB\" D ON D.Syain = S.SearchKey ORDER BY S.SearchKey"));
    // Each by the method his adjustment takes: a leaver adjusted on his own
    // is settled apart from his last payment.
    const TDateTime kijunbi = funcNenchoKijunbi(KaisyaDef);
    for (e.open(); !e.eof(); e.next())
        in.employees.append({e.field(0).asInteger(), funcNenchoHouhou(e, kijunbi), e.field(2).asBoolean(),
                             Currency::fromDouble(e.field(3).asFloat())});
    // An entered row (InputKbn 1) takes the place of the calculated one;
    // without one, the row of the lowest mark stands. Read in the table's
    // own order, which spares a seek of each row from the key's index; the
    // marks other than 0 of the rows kept are held for a later row of the
    // same payment.
    QHash<quint64, int> marks;
    in.rows.reserve(in.employees.size() * 16);
    db::Query r(company, QStringLiteral("SELECT Syain, SikyuKbn, SikyuKai, InputKbn, KazeiSikyu, CalcZeigaku FROM"
                                        " \"tNenchoMeisai.DB\""));
    for (r.open(); !r.eof(); r.next()) {
        const quint64 key = syotokuKey(r.field(0).asInteger(), r.field(1).asInteger(), r.field(2).asInteger());
        const int mark = r.field(3).asInteger();
        const TSyotokuRow row{Currency::fromDouble(r.field(4).asFloat()), Currency::fromDouble(r.field(5).asFloat())};
        const auto kept = in.rows.find(key);
        if (kept != in.rows.end()) {
            // Marks 2, 0 and 1 read in that order end on the row marked 1, and a later 0 is passed
            // over. Of equal marks the row read last stands. No entry in marks means 0, hence the
            // remove below.
            const int held = marks.value(key, 0);
            if (mark != 1 && (held == 1 || mark > held))
                continue;
            *kept = row;
        } else {
            in.rows.insert(key, row);
        }
        if (mark != 0)
            marks.insert(key, mark);
        else
            marks.remove(key);
    }
    // Of each payslip its keys and the sum of its slots that hold the
    // non-taxable commuting item of its kind (30 salary, 78 bonus), summed
    // by SQLite: amounts of whole ten-thousandths add up exactly enough to
    // come back as the same amount. A payslip without the item adds nothing:
    // the item's code looked for among the slot keys first leaves such a
    // payslip at a few comparisons, and the sum of a kind compares each slot
    // with its code as a constant.
    constexpr int kSlots = 35;
    // The slot count must agree with the pay group's 35 in kSlotCounts, or slots are missed or
    // columns named that the table lacks.
    QStringList keys, salary, bonus;
    for (int n = 1; n <= kSlots; ++n) {
        keys << QStringLiteral("SikyuKey%1").arg(n);
        for (auto [terms, code] : {std::pair{&salary, 30}, std::pair{&bonus, 78}})
            *terms << QStringLiteral("(CASE WHEN SikyuKey%1 = %2 THEN IFNULL(SikyuKin%1, 0) ELSE 0 END)").arg(n).arg(code);
    }
    db::Query p(company, QStringLiteral("SELECT SyainKey, ShikyuKubun, ShikyuKai, CASE WHEN ShikyuKubun = 0 THEN %1 ELSE %2"
                                        " END FROM \"tMeisai.DB\" WHERE (CASE WHEN ShikyuKubun = 0 THEN 30 ELSE 78 END)"
                                        " IN (%3)")
                             .arg(salary.join(QStringLiteral(" + ")), bonus.join(QStringLiteral(" + ")),
                                  keys.join(QStringLiteral(", "))));
    for (p.open(); !p.eof(); p.next())
        if (const double free = p.field(3).asFloat(); free != 0)
            in.nonTaxable.insert(syotokuKey(p.field(0).asInteger(), p.field(1).asInteger(), p.field(2).asInteger()),
                                 Currency::fromDouble(free));
    return in;
}

void procSyotokuRefresh(const TSyotokuChoice& choice, const QString& caption)
{
    const engine::KakuteiFlags flags = engine::readKakutei();
    const int e = choice.lastMonth();
    const int m = KaisyaDef.KyuyoSyoriMM, r = KaisyaDef.SyoyoSyoriKai;
    // Only a payment in process that is not closed and falls inside the choice is recalculated.
    // The salary is tested by its month, the bonus below by its pay date, against the same bounds
    // as in funcSyotokuCompute.
    const bool salary = m > 0 && !flags.closed(0, m) && m <= e;
    const TDateTime paid = syoyoSikyu(KaisyaDef, r);
    const bool bonus = r > 0 && !flags.closed(1, r) && paid > 0 && paid >= firstDay(kyuyoSikyu(KaisyaDef, 1))
                       && paid <= lastDay(kyuyoSikyu(KaisyaDef, e));
    if (!salary && !bonus)
        return;
    const db::Database company(QStringLiteral("Kelton"));
    QList<int> keys;
    {
        db::Query q(company, QStringLiteral("SELECT SearchKey FROM \"mSyain.DB\" ORDER BY SearchKey"));
        for (q.open(); !q.eof(); q.next())
            keys << q.field(0).asInteger();
    }
    EngineProgress progress(int(keys.size()));
    for (int key : keys) {
        // With a transaction per employee, a failure leaves only his changes uncommitted and the
        // loop goes on to the next.
        db::Transaction tx(company);
        bool ok = true;
        for (int kind : {0, 1}) {
            if ((kind == 0 && !salary) || (kind == 1 && !bonus))
                continue;
            // funcSyainChange is passed only the employee and the kind, so the payment number has
            // to stand in this global before the call.
            CurShikyuKai = kind == 0 ? m : r;
            CurDesignKey = 0;
            if (funcSyainChange(key, kind, true, caption)) {
                // The payslip again; its write brings its year-end row.
                procMeisaiDataRead(1);
                // The operand order matters: nothing is written after a failed calculation, and a
                // failed salary keeps the bonus from being calculated.
                ok = ok && funcMeisaiDataKeisan(1, kind, caption) && funcMeisaiDataWrite(1, kind, caption);
            } else if (dmMeisai->SyainFound) {
                // No payslip of the payment: his adjustment alone.
                CurShikyuKai = 0;
                CurDesignKey = 0;
                funcSyainChange(key, kind, false, caption);
                dmMeisai->tblFuyouSet.locate(QStringLiteral("Syain"), {key});
                CurMeisai.SyainKey = key;
                // The calculation stands before ok, so it runs even after a failed salary, which
                // still blocks the commit.
                ok = engine::runNenchoKeisan() && ok;
            }
        }
        if (ok && EngineReady)
            tx.commit();
        progress.step(salary ? QStringLiteral("給与明細データの更新中です。しばらくお待ち下さい。")
                             : QStringLiteral("賞与明細データの更新中です。しばらくお待ち下さい。"));
    }
}

}  // namespace wd::payreports
