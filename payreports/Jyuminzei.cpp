/*
 * Works out two resident-tax reports from the company database and hands back plain structures for
 * the pages to draw. The municipality list runs in stages: it gathers employees in code order,
 * recalculates an open month, then reads each payslip and sums tax into groups. The change
 * materials pick leavers by a date window, then combine each one's assessment, deduction history
 * and year-end rows into figures. Both take the year and closing day from the global KaisyaDef, so
 * that must be filled before any call. The window and tax rules are functions of their own, apart
 * from the queries.
 */
#include "payreports/Jyuminzei.h"

#include "engine/EngineData.h"
#include "foundation/core/SysRecords.h"
#include "foundation/core/uGengo.h"
#include "foundation/core/uGlobal.h"
#include "payreports/PayslipSlots.h"
#include "platform/db/Query.h"

#include <algorithm>

namespace wd::payreports {

// Day 99 and any value of 0 or below mean the month's last day. Any other day is capped at the
// month's length, so a closing day of 30 gives 28 February in a common year instead of an
// impossible date.
TDateTime funcJyuminSimebi(int month)
{
    const int year = KaisyaDef.SyoriNen;
    const int last = funcLastDay(year, month);
    if (KaisyaDef.Simebi == 99 || KaisyaDef.Simebi <= 0)
        return encodeDate(year, month, last);
    return encodeDate(year, month, std::min(KaisyaDef.Simebi, last));
}

// The lower bound is exclusive and the upper inclusive, so a date equal to `from` belongs to the
// period before. A date of 0 or below counts as no leaving date. Codes 1, 2 and 5 are the same
// ones the leaver query of funcJyuminzeiTodokeMake selects.
QString funcJyuminStatus(int syugyoKbn, TDateTime taisyokuDay, TDateTime from, TDateTime to)
{
    if (taisyokuDay <= 0 || taisyokuDay <= from || taisyokuDay > to)
        return QString();
    switch (syugyoKbn) {
    case 1: case 2: case 5: return QStringLiteral("退職");
    case 3: case 4: case 6: return QStringLiteral("休職");
    default: return QString();
    }
}

TJyuminList funcJyuminzeiListMake(const QList<int>& towns, int month, const QString& caption)
{
    // Carries what the status and the grouping need beside the printed row, so that the query can
    // be finished before any recalculation starts.
    struct Listed {
        TJyuminRow row;
        QString code, name;
        int syugyo = 0;
        TDateTime taisyoku = 0;
    };
    QList<Listed> listed;
    {
        // The inner block destroys the query before funcReCalcAlone runs; the later steps work
        // from `listed` alone. EXISTS keeps an employee to one row, where a join to tMeisai could
        // repeat him. The sort by municipality code is what the grouping further down relies on.
        db::Query q(db::Database(QStringLiteral("Kelton")),
                    QStringLiteral("SELECT S.SearchKey, S.SyainCD, S.SyainNM, S.SyugyoKbn, S.KojinNo, S.TaisyokuDay,"
                                   " C.SichousonCode, C.SichousonMei FROM \"mSyain.DB\" S"
                                   " INNER JOIN \"mSichou.DB\" C ON S.Town = C.SearchKey"
                                   " WHERE S.Town IN (:Towns) AND EXISTS (SELECT 1 FROM \"tMeisai.DB\" M"
                                   " WHERE M.SyainKey = S.SearchKey AND M.ShikyuKubun = 0 AND M.ShikyuKai = :Month)"
                                   " ORDER BY C.SichousonCode, S.SyainCD"));
        q.bindList(QStringLiteral("Towns"), funcBoundList(towns));
        q.bind(QStringLiteral("Month"), month);
        for (q.open(); !q.eof(); q.next()) {
            Listed l;
            l.row.Syain = q.field(0).asInteger();
            l.row.SyainCD = q.field(1).asString();
            l.row.SyainNM = q.field(2).asString();
            l.syugyo = q.field(3).asInteger();
            l.row.KojinNo = q.field(4).asString();
            l.taisyoku = engine::dayOf(q.field(5));
            l.code = q.field(6).asString();
            l.name = q.field(7).asString();
            listed.append(l);
        }
    }
    // The month in process is recalculated before its tax is read.
    if (month == KaisyaDef.KyuyoSyoriMM && !engine::readKakutei().closed(0, month)) {
        for (const Listed& l : listed)
            funcReCalcAlone(l.row.Syain, 1, caption);
    }
    // The status covers more than the month itself: it starts after the date funcBeforeLastSimebi
    // returns, so someone who left earlier in that span is still marked.
    const TDateTime from = funcBeforeLastSimebi(caption);
    const TDateTime to = funcJyuminSimebi(month);
    TJyuminList out;
    for (Listed& l : listed) {
        const QList<TPayslipSlots> p = funcPayslipSlotsRead(l.row.Syain, 0, {month});
        // Without a payslip or without the slot the tax stays unset, which is different from a tax
        // of 0. Such an employee is still listed and counted but adds nothing to the sums.
        if (!p.isEmpty())
            l.row.tax = p.first().find(2, 42);
        l.row.status = funcJyuminStatus(l.syugyo, l.taisyoku, from, to);
        // A municipality is its code: two of one name stay apart.
        if (out.groups.isEmpty() || out.groups.last().SichousonCode != l.code)
            out.groups.append({l.code, l.name, {}, Currency()});
        // Comparing with the last group alone is enough because the rows arrive sorted by code.
        // The reference is taken after the append, which may move the groups in memory.
        TJyuminGroup& g = out.groups.last();
        g.rows.append(l.row);
        if (l.row.tax)
            g.tax += *l.row.tax;
        ++out.count;
        if (l.row.tax)
            out.tax += *l.row.tax;
    }
    return out;
}

// ---------------------------------------------------------------- the change materials

std::pair<TDateTime, TDateTime> funcTodokeWindow(int month, const QString& caption)
{
    // Both ends are inclusive days. With closing day 20, month 4 gives 21 March to 20 April. With
    // closing day 30, March starts on 1 March, since February closed on its own last day.
    const int year = KaisyaDef.SyoriNen;
    const TDateTime to = funcJyuminSimebi(month);
    TDateTime from = 0;
    // January cannot ask funcJyuminSimebi for month 0, so its start comes from the stored closing
    // date. A start of 0 means no lower limit, and the caller must turn it into a real date before
    // binding it.
    if (month == 1) {
        const TDateTime last = funcBeforeLastSimebi(caption);
        from = last > 0 ? last + 1 : 0;
    } else if (KaisyaDef.Simebi == 99 || KaisyaDef.Simebi <= 0) {
        from = encodeDate(year, month, 1);
    } else {
        from = funcJyuminSimebi(month - 1) + 1;
    }
    return {from, to};
}

Currency funcTodokeAssessment(const TTodokeAssessment& a)
{
    // With the flag set the twelve months are added as they stand. Otherwise the year is June's
    // amount plus eleven times July's: 5,400 in June and 5,000 in July give 5,400 + 55,000 =
    // 60,400.
    if (a.JyuminTaxFlg) {
        Currency sum;
        for (int m = 1; m <= 12; ++m)
            sum += a.JyuminTax[std::size_t(m)];
        return sum;
    }
    return a.JyuminTax[6] + a.JyuminTax[7] * 11;
}

TTodokeFigures funcTodokeTax(int month, int year, bool mayFinalised, const TTodokeAssessment& a,
                             const QList<TTodokeHistory>& history)
{
    TTodokeFigures f;
    // The tax year runs from June to May. For month 3 of 2024 the window is June 2023 to May 2024;
    // for month 8 of 2024 it is June to December 2024. History outside it must not count towards
    // the collected tax.
    const auto inWindow = [&](const TTodokeHistory& h) {
        if (month >= 6)
            return h.year == year && h.month >= 6 && h.month <= 12;
        return (h.year == year - 1 && h.month >= 6) || (h.year == year && h.month <= 5);
    };
    Currency due;
    for (const TTodokeHistory& h : history) {
        if (!inWindow(h))
            continue;
        f.C += h.Jyuminzei;
        due += h.JyuminzeiM;
    }
    // Until May is finalised, or from June on, the annual tax comes from the current assessment.
    // For months up to May with May finalised, it is the sum of the amounts due in the window
    // instead.
    f.A = month <= 5 && mayFinalised ? due : funcTodokeAssessment(a);
    // What is left to collect: an annual tax of 60,000 with nine deductions of 5,000 gives C
    // 45,000 and U 15,000. Nothing clamps it, so it is negative when more was deducted than A.
    f.U = f.A - f.C;
    return f;
}

TTodokeList funcJyuminzeiTodokeMake(const QList<int>& towns, int month, const QString& caption)
{
    const db::Database company(QStringLiteral("Kelton"));
    const int year = KaisyaDef.SyoriNen;
    TTodokeList out;
    {
        db::Query q(company, QStringLiteral("SELECT Sikyubi FROM \"tBeforeMeisai.DB\" WHERE ShikyuKubun = 0 AND"
                                            " SyoriNen = :Year AND ShikyuKai = :Month ORDER BY SearchKey"));
        q.bind(QStringLiteral("Year"), year);
        q.bind(QStringLiteral("Month"), month);
        q.open();
        // Only the first row by SearchKey gives the pay date; with no history for the month it
        // stays 0.
        if (!q.eof())
            out.payDate = engine::dayOf(q.field(0));
    }
    const auto [from, to] = funcTodokeWindow(month, caption);
    const engine::KakuteiFlags flags = engine::readKakutei();
    // May counts as finalised only when its flag is set and the processing month has reached May
    // as well.
    const bool mayFinalised = flags.closed(0, 5) && KaisyaDef.KyuyoSyoriMM >= 5;

    db::Query q(company, QStringLiteral("SELECT S.*, C.SichousonCode, C.SichousonMei FROM \"mSyain.DB\" S"
                                        " INNER JOIN \"mSichou.DB\" C ON S.Town = C.SearchKey"
                                        " WHERE S.Town IN (:Towns) AND S.SyugyoKbn IN (1, 2, 5)"
                                        " AND S.TaisyokuDay >= :From AND S.TaisyokuDay < :Next"
                                        " ORDER BY C.SichousonCode, S.SyainCD"));
    q.bindList(QStringLiteral("Towns"), funcBoundList(towns));
    // The whole of the last day counts, whatever time a date carries.
    q.bindDateTime(QStringLiteral("From"), from > 0 ? from : encodeDate(1900, 1, 1));
    // Binding the following day against a strict "less than" takes in a leaving date of 20 April
    // 15:00 when the window ends on 20 April.
    q.bindDateTime(QStringLiteral("Next"), to + 1);
    // This query and the next are built once and then rebound and reopened for each leaver, so the
    // key must be bound before every open. No year is filtered here; funcTodokeTax drops what lies
    // outside its window.
    db::Query history(company, QStringLiteral("SELECT SyoriNen, ShikyuKai, Jyuminzei, JyuminzeiM FROM"
                                              " \"tBeforeMeisai.DB\" WHERE SyainKey = :Key AND ShikyuKubun = 0"));
    db::Query nencho(company, QStringLiteral("SELECT SikyuKbn, SikyuKai, InputKbn, KazeiSikyu, SyahoKoujyo FROM"
                                             " \"tNenchoMeisai.DB\" WHERE Syain = :Key ORDER BY SikyuKbn, SikyuKai,"
                                             " InputKbn"));
    for (q.open(); !q.eof(); q.next()) {
        TTodokeRow row;
        const int key = q.field(QStringLiteral("SearchKey")).asInteger();
        row.SichousonMei = q.field(QStringLiteral("SichousonMei")).asString();
        row.SyainCD = q.field(QStringLiteral("SyainCD")).asString();
        row.SyainNM = q.field(QStringLiteral("SyainNM")).asString();
        row.KojinNo = q.field(QStringLiteral("KojinNo")).asString();
        row.TaisyokuDay = engine::dayOf(q.field(QStringLiteral("TaisyokuDay")));
        TTodokeAssessment a;
        a.JyuminTaxFlg = q.field(QStringLiteral("JyuminTaxFlg")).asBoolean();
        // Index 0 of the array stays unused so that the index equals the month in the field name.
        for (int m = 1; m <= 12; ++m)
            a.JyuminTax[std::size_t(m)] = Currency::fromDouble(q.field(QStringLiteral("JyuminTax%1").arg(m)).asFloat());
        QList<TTodokeHistory> rows;
        history.bind(QStringLiteral("Key"), key);
        for (history.open(); !history.eof(); history.next())
            rows.append({history.field(0).asInteger(), history.field(1).asInteger(),
                         Currency::fromDouble(history.field(2).asFloat()), Currency::fromDouble(history.field(3).asFloat())});
        row.figures = funcTodokeTax(month, year, mayFinalised, a, rows);
        // The year's pay and social insurance: an entered row in place of
        // the calculated one.
        QHash<int, std::pair<Currency, Currency>> payments;
        nencho.bind(QStringLiteral("Key"), key);
        for (nencho.open(); !nencho.eof(); nencho.next()) {
            const int kind = nencho.field(0).asInteger(), kai = nencho.field(1).asInteger();
            // Accepts months 1 to 12 for kind 0 and rounds 1 to 4 for kind 1. The limits also keep
            // the slot numbers below from colliding.
            if ((kind == 0 && (kai < 1 || kai > 12)) || (kind == 1 && (kai < 1 || kai > 4)) || kind < 0 || kind > 1)
                continue;
            // One number for kind and month: month 12 of kind 0 is 12, round 2 of kind 1 is 18.
            // The step of 16 leaves the two ranges apart.
            const int slot = kind * 16 + kai;
            // A row with InputKbn 1 replaces whatever the slot holds; another row only fills a
            // vacant slot. No payment is therefore added twice.
            if (nencho.field(2).asInteger() != 1 && payments.contains(slot))
                continue;
            payments.insert(slot, {Currency::fromDouble(nencho.field(3).asFloat()),
                                   Currency::fromDouble(nencho.field(4).asFloat())});
        }
        // Iterating a QHash yields its values, here the pairs. Their order is arbitrary, which
        // does not matter for a sum.
        for (const auto& [pay, social] : payments) {
            row.figures.P += pay;
            row.figures.S += social;
        }
        out.rows.append(row);
    }
    return out;
}

}  // namespace wd::payreports
