/*
 * Fills the named cells of one employee's yearly ledger page: his payments month by month, his
 * declarations and dependants, the year-end amounts and how the over or under was settled.
 * funcGensenboRead collects the rows of many employees, funcGensenboRunOf copies the company's
 * settings, and funcGensenboPage turns the two into cells without opening a table itself. The
 * reader and the run both draw on the global KaisyaDef, so it must hold the right company before
 * either is called.
 */
#include "yearend/uGensenBo.h"

#include "engine/uNencho.h"
#include "foundation/core/SysRecords.h"
#include "foundation/core/YearEndMethod.h"
#include "foundation/core/uGfunc.h"
#include "foundation/core/uGlobal.h"
#include "payreports/PayslipSlots.h"
#include "platform/core/cp932.h"
#include "platform/db/Database.h"
#include "platform/db/Query.h"
#include "platform/db/Table.h"
#include "yearend/NenchoPrintKit.h"
#include "yearend/uGensenHyo2016.h"

#include <cmath>
#include <optional>

namespace wd::yearend {

namespace {

const QString kMark = QStringLiteral("○");

int num(const masters::RowValues& r, const char* name) { return r.i(QString::fromLatin1(name)); }
bool flag(const masters::RowValues& r, const char* name) { return r.b(QString::fromLatin1(name)); }

// "#,##0", a negative amount as "△" and its absolute value.
QString signedZero(Yen v) { return v < 0 ? funcYenSigned(v) : funcYen(v, "#,##0"); }
// "#,###", a negative amount as "△" and its absolute value.
QString signedBlank(Yen v) { return v < 0 ? funcYenSigned(v) : funcYen(v, "#,###"); }

// "P3_13" is column 3 of row 13. Rows 1 to 12 are the monthly salaries, 13 to 16 the bonuses.
QString cellName(int column, int row) { return QStringLiteral("P%1_%2").arg(column).arg(row); }

}  // namespace

// Both tests must hold: year 2025 with a number starting "16" passes, while year 2013 with one
// starting "12" does not.
bool funcGensenbo2013(int syoriNen, const QString& nendoNo)
{
    return syoriNen >= 2013 && funcStrToInt(nendoNo.left(2)) >= 13;
}

// Reads back amounts in the printed form, so "△1,234" gives -1234. The sign is cut off first and
// applied to the result; "-" is taken the same way.
Yen funcStrToKingaku(const QString& text)
{
    const auto amount = [](const QString& t) { return Yen(std::llround(funcCommaStrToInt(t).toDouble())); };
    if (text.startsWith(QStringLiteral("△")))
        return -amount(text.mid(1));
    if (text.startsWith(QLatin1Char('-')))
        return -amount(text.mid(1));
    return amount(text);
}

// Most tables are read by one query for all keys, and their rows are sorted into the entries by
// employee. The payments are queried per employee, because the limit for a leaver depends on his
// own row. A key that no query finds gets no entry in the result.
QHash<int, TGensenboInput> funcGensenboRead(const db::Database& company, const std::vector<int>& keys)
{
    QHash<int, TGensenboInput> out;
    if (keys.empty())
        return out;
    const QVariantList list = payreports::funcBoundList(QList<int>(keys.begin(), keys.end()));
    // Field 0 of each query must be the employee's key, as it picks the entry to fill. That is why
    // the queries with "*" name the key column once more in front.
    auto rows = [&](const QString& sql, const std::function<void(db::Query&, TGensenboInput&)>& take) {
        db::Query q(company, sql);
        q.bindList(QStringLiteral("K"), list);
        for (q.open(); !q.eof(); q.next())
            take(q, out[q.field(0).asInteger()]);
    };
    rows(QStringLiteral("SELECT SearchKey, * FROM \"mSyain.DB\" WHERE SearchKey IN (:K)"),
         [](db::Query& q, TGensenboInput& d) { d.Syain = masters::RowValues::read(q); });
    rows(QStringLiteral("SELECT Syain, * FROM \"tFuyouSet.DB\" WHERE Syain IN (:K)"),
         [](db::Query& q, TGensenboInput& d) { d.FuyouSet = masters::RowValues::read(q); });
    rows(QStringLiteral("SELECT Syain, * FROM \"tNenchoData.DB\" WHERE Syain IN (:K)"),
         [](db::Query& q, TGensenboInput& d) { d.Nencho = masters::RowValues::read(q); });
    // The LEFT JOINs keep an employee whose department or post has no row; an inner join would
    // drop him from this result.
    rows(QStringLiteral("SELECT S.SearchKey, B.BumonNM1, B.BumonNM2, B.BumonNM3, B.BumonNM4, P.PostNM"
                        " FROM \"mSyain.DB\" S LEFT JOIN \"mBumon.DB\" B ON B.SearchKey = S.Bumon"
                        " LEFT JOIN \"mPost.DB\" P ON P.SearchKey = S.Post WHERE S.SearchKey IN (:K)"),
         [](db::Query& q, TGensenboInput& d) {
             for (int i = 0; i < 4; ++i)
                 d.BumonNM[size_t(i)] = q.field(1 + i).asString();
             d.PostNM = q.field(5).asString();
         });
    rows(QStringLiteral("SELECT Syain, GroupKbn, FuyoKbn, DokyoKbn, SyogaiKbn FROM \"tFamily.DB\""
                        " WHERE Syain IN (:K) ORDER BY Syain, GroupKbn, RowID"),
         [](db::Query& q, TGensenboInput& d) {
             // The rows come ordered by GroupKbn and RowID, so the first one is kept and the rest
             // are passed over. The page looks for the spouse in this one row.
             if (d.Family)
                 return;
             d.Family = TGensenboFamily{q.field(1).asInteger(), q.field(2).asInteger(), q.field(3).asInteger(),
                                        q.field(4).asInteger()};
         });
    // The income tax of each payslip: the first deduction slot of key 41 or 50.
    {
        // Slot i, counted from 0, lands in fields 3 + 2i (key) and 4 + 2i (amount): slot 0 in 3
        // and 4, slot 27 in 57 and 58.
        QString columns;
        for (int i = 1; i <= 28; ++i)
            columns += QStringLiteral(", KoujoKey%1, KoujoKin%1").arg(i);
        rows(QStringLiteral("SELECT SyainKey, ShikyuKubun, ShikyuKai") + columns +
                 QStringLiteral(" FROM \"tMeisai.DB\" WHERE SyainKey IN (:K)"),
             [](db::Query& q, TGensenboInput& d) {
                 Yen tax = 0;
                 for (int i = 0; i < 28; ++i) {
                     const int key = q.field(3 + 2 * i).asInteger();
                     if (key == 41 || key == 50) {
                         tax = q.field(4 + 2 * i).isNull() ? 0 : Yen(std::llround(q.field(4 + 2 * i).asFloat()));
                         break;
                     }
                 }
                 // The kind times 100 plus the number makes the key: salary 5 is 5, bonus 2 is
                 // 102. funcGensenboPage looks it up by the same sum, so the two must change
                 // together. Of two payslips with the same key, the one read last stays.
                 d.PayslipTax.insert(q.field(1).asInteger() * 100 + q.field(2).asInteger(), tax);
             });
    }
    // The check keeps the result from gaining an entry for an employee that none of the queries
    // above found.
    for (const auto& [key, left] : funcNenchoOutstanding(company, funcNenchoKijunbi(KaisyaDef), keys))
        if (out.contains(key))
            out[key].Outstanding = left;
    // The payment rows, a leaver's up to his last payments.
    db::Table syain(company, QStringLiteral("mSyain.DB"));
    for (int k : keys) {
        // The filter below is given the table standing on this employee, so the locate has to come
        // first.
        if (!syain.locate(QStringLiteral("SearchKey"), {k}))
            continue;
        QVariantMap params{{QStringLiteral("Syain"), k}};
        const QString clause = procLastSikyuFilter(syain, params);
        db::Query q(company, QStringLiteral("SELECT SikyuKbn, SikyuKai, InputKbn, KazeiSikyu, SyahoKoujyo, FuyouSu,"
                                            " CalcZeigaku FROM \"tNenchoMeisai.DB\" WHERE Syain = :Syain") +
                                 clause + QStringLiteral(" ORDER BY SikyuKbn, SikyuKai, InputKbn"));
        // Binds the whole map and not just Syain, so that whatever the filter puts into it for its
        // clause is bound as well.
        for (auto it = params.begin(); it != params.end(); ++it)
            q.bind(it.key(), it.value());
        TGensenboInput& d = out[k];
        const auto y = [&](int c) { return q.field(c).isNull() ? Yen(0) : Yen(std::llround(q.field(c).asFloat())); };
        // The values go in the order of TGensenboPayment, not of the query: the count of
        // dependants, field 5, comes before the amounts of fields 3, 4 and 6.
        for (q.open(); !q.eof(); q.next())
            d.Payments.push_back({q.field(0).asInteger(), q.field(1).asInteger(), q.field(2).asInteger(),
                                  q.field(5).asInteger(), y(3), y(4), y(6)});
    }
    return out;
}

// Takes the settings out of the global record once, so that the pages made from one run share the
// same year, dates and order of payments.
TGensenboRun funcGensenboRunOf(const TSikyuOrder& order)
{
    TGensenboRun r;
    r.SyoriNen = KaisyaDef.SyoriNen;
    r.NendoNo = recordText(KaisyaDef.NendoNo);
    r.Western = KaisyaDef.GengoKubun != 0;
    // Months and bonuses count from 1, the arrays from 0; the page applies the same shift when it
    // reads them.
    for (int m = 1; m <= 12; ++m)
        r.KyuyoSikyu[size_t(m - 1)] = kyuyoSikyu(KaisyaDef, m);
    for (int k = 1; k <= 4; ++k)
        r.SyoyoSikyu[size_t(k - 1)] = syoyoSikyu(KaisyaDef, k);
    r.Order = order;
    r.Kijunbi = funcNenchoKijunbi(KaisyaDef);
    return r;
}

// The payment table is first worked out as numbers, then the adjustment overwrites parts of it,
// and only after that is it printed and totalled. Moving the printing or the totals up would show
// figures from before the adjustment.
TFormPage funcGensenboPage(const TGensenboInput& in, const TGensenboRun& run, const TEraTable& eras)
{
    const engine::YearEndRegime regime = engine::yearEndRegime(run.SyoriNen, run.NendoNo);
    const bool layout2013 = funcGensenbo2013(run.SyoriNen, run.NendoNo);
    const masters::RowValues& s = in.Syain;
    const masters::RowValues& f = in.FuyouSet;
    const masters::RowValues& n = in.Nencho;
    TFormPage p;
    p.set(QStringLiteral("Cap.Kafu"), run.SyoriNen >= 2020 ? QStringLiteral("ひとり親") : QStringLiteral("寡夫"));

    // Birthday.
    if (const TDateTime birth = funcRowDay(s, "BirthDay"); birth > 0) {
        int y = 0, m = 0, d = 0;
        decodeDate(birth, y, m, d);
        // A birthday that the era table does not cover gives key 0 and is printed in Western
        // years, even for a company that uses eras.
        const TEraOf era = funcEraOf(eras, birth);
        if (!run.Western && era.key != 0)
            p.set(QStringLiteral("Birth"), QString::asprintf("（生年月日：　%s 年 %2d 月 %2d 日）",
                                                             qPrintable(era.name + QLatin1Char(' ') +
                                                                        QString::number(era.year)),
                                                             m, d));
        else
            p.set(QStringLiteral("Birth"), QString::asprintf("（生年月日：　%4d 年 %2d 月 %2d 日）", y, m, d));
    }
    const int gensenKbn = num(s, "GensenKbn");
    // A GensenKbn other than 0 or 1 leaves both boxes blank.
    p.set(QStringLiteral("Kou"), gensenKbn == 0 ? kMark : QString());
    p.set(QStringLiteral("Otsu"), gensenKbn == 1 ? kMark : QString());
    if (flag(s, "ZensyokuFlg")) {
        const Yen pay = funcRowYen(s, "ZenSyunyu"), syaho = funcRowYen(s, "ZenSyaho");
        p.set(QStringLiteral("Zen1"), funcYen(pay, "#,###"));
        p.set(QStringLiteral("Zen2"), funcYen(syaho, "#,###"));
        p.set(QStringLiteral("Zen3"), funcYen(pay - syaho, "#,###"));
        p.set(QStringLiteral("Zen4"), funcYen(funcRowYen(s, "ZenSyotoku"), "#,###"));
    }

    // The monthly table, kept as numbers.
    struct Cell {
        // Tells a cell never filled, which prints nothing, from one holding zero, which prints
        // "0". The value of an unfilled cell is 0, so the totals can add up all rows without
        // asking.
        bool set = false;
        Yen value = 0;
        QString text;
    };
    // Index 0 is unused in both directions, so that the indexes match the cell names. Columns 1
    // and 2, the month and day, go straight to the page and never enter this table.
    Cell table[10][17];
    const auto put = [&](int c, int r, Yen v) { table[c][r] = {true, v, signedZero(v)}; };
    const auto monthDay = [&](int r, TDateTime d) {
        // An unset pay date prints no month or day.
        if (d <= 0)
            return;
        int y = 0, m = 0, dd = 0;
        decodeDate(d, y, m, dd);
        p.set(cellName(1, r), QString::number(m));
        p.set(cellName(2, r), QString::number(dd));
    };
    // Salary dates are printed for all twelve months, paid or not; a bonus date is printed only
    // once a payment row is found for it.
    for (int m = 1; m <= 12; ++m)
        monthDay(m, run.KyuyoSikyu[size_t(m - 1)]);

    // One payslip is enough to have column 8 worked out from payslips for all payments; the
    // carried amount is then left alone.
    const bool hasPayslips = !in.PayslipTax.isEmpty();
    Yen carry = funcRowYen(s, "KabusokuOverKinPrn");
    const bool allClear = flag(s, "KabusokuAllClear");
    const int clearKind = num(s, "KabusokuSikyuKbn"), clearMonth = num(s, "ClearMonth");
    // What each payment's own row says it withheld.
    std::optional<Yen> withheld[17];
    for (int i = 1; i <= 16; ++i) {
        const int code = run.Order[size_t(i)];
        // The order is filled from index 1, and the first 0 ends it.
        if (code == 0)
            break;
        // Codes 1 to 12 are salaries and 13 to 16 bonuses: 14 gives kind 1, number 2.
        const int kind = code <= 12 ? 0 : 1, kai = code <= 12 ? code : code - 12;
        const TGensenboPayment* row = nullptr;
        // Where a payment has rows of both kinds, the one with InputKbn 1 wins and the other is
        // ignored.
        for (int input : {1, 0}) {
            for (const TGensenboPayment& pm : in.Payments)
                if (pm.SikyuKbn == kind && pm.SikyuKai == kai && pm.InputKbn == input) {
                    row = &pm;
                    break;
                }
            if (row)
                break;
        }
        if (!row)
            continue;
        // The table row is the code, not the place in the order. The carried amount is thus used
        // up in the order of payment while the rows keep their fixed places.
        const int r = code;
        if (kind == 1)
            monthDay(r, run.SyoyoSikyu[size_t(kai - 1)]);
        Yen e = 0;
        if (hasPayslips) {
            // A calculated tax of 5,000 with 3,000 on the payslip gives 2,000 in column 8 and
            // 3,000 in column 9. A row with InputKbn 1, or one without a payslip, keeps e at 0 and
            // shows its calculated tax in full.
            auto it = in.PayslipTax.constFind(kind * 100 + kai);
            if (row->InputKbn == 0 && it != in.PayslipTax.constEnd())
                e = row->CalcZeigaku - it.value();
        } else if (allClear && carry < 0) {
            // The whole refund falls on the one payment named by kind and month, and the others
            // show 0. The carried amount is not reduced, so this branch is taken for the later
            // payments too.
            e = kind == clearKind && kai == clearMonth ? -carry : 0;
        } else if (carry >= 0) {
            // An amount still to be collected is taken in full with the first payment: 2,000 makes
            // column 8 -2,000 and column 9 the tax plus 2,000. With nothing left, later payments
            // pass here with 0.
            e = -carry;
            carry = 0;
        } else if (row->CalcZeigaku + carry >= 0) {
            e = -carry;
            carry = 0;
        } else {
            // The tax is too small for the refund, so all of it is set off and the rest moves on.
            // With -5,000 carried and a tax of 3,000 per payment, the first shows 3,000 and leaves
            // -2,000, the second shows 2,000 and leaves 0.
            e = row->CalcZeigaku;
            carry += row->CalcZeigaku;
        }
        // Kept apart from the table because the adjustment row below replaces the tax in column 7
        // with a dash. A payment without a row stays unset, which is not the same as a tax of
        // zero.
        withheld[r] = row->CalcZeigaku;
        put(3, r, row->KazeiSikyu);
        put(4, r, row->SyahoKoujyo);
        put(5, r, row->KazeiSikyu - row->SyahoKoujyo);
        put(6, r, row->FuyouSu);
        put(7, r, row->CalcZeigaku);
        put(8, r, e);
        put(9, r, row->CalcZeigaku - e);
    }

    // The adjustment row, by the method the adjustment takes him by.
    const int nenchoSyori =
        funcNenchoHouhou(num(s, "NenchoSyori"), num(s, "SyugyoKbn"), funcRowDay(s, "TaisyokuDay"), run.Kijunbi);
    const bool calcFlg = flag(n, "CalcFlg");
    const Yen kabusoku = funcRowYen(n, "KabusokuKin");
    if (nenchoSyori >= 0 && nenchoSyori <= 4 && calcFlg) {
        // Method 0 settles with the December salary, row 12; methods 1 to 4 with a bonus, rows 13
        // to 16.
        const int r = 12 + nenchoSyori;
        // The value 0 behind the dash keeps this payment's tax out of the total of column 7.
        table[7][r] = {true, 0, QStringLiteral("－")};
        put(8, r, kabusoku);
        // What the payment settled: the adjustment, unless its payslip
        // deducted another amount (a tax the host brought, say).
        put(9, r, withheld[r].value_or(kabusoku));
    } else if (nenchoSyori == 5) {
        put(8, 12, kabusoku);
        // Here December keeps its own tax and the adjustment is added: a tax of 5,000 with an
        // adjustment of -8,000 gives "△3,000". Without a December payment the tax counts as 0.
        put(9, 12, table[7][12].value + kabusoku);
    }
    for (int c = 3; c <= 9; ++c)
        for (int r = 1; r <= 16; ++r)
            if (table[c][r].set)
                p.set(cellName(c, r), table[c][r].text);

    // Totals, of every money column; the count of dependants has none.
    for (int c : {3, 4, 5, 7, 8, 9}) {
        Yen salary = 0, bonus = 0;
        for (int r = 1; r <= 12; ++r)
            salary += table[c][r].value;
        for (int r = 13; r <= 16; ++r)
            bonus += table[c][r].value;
        p.set(QStringLiteral("T%1_1").arg(c), signedBlank(salary));
        p.set(QStringLiteral("T%1_2").arg(c), signedBlank(bonus));
    }
    p.set(QStringLiteral("Carry"), signedBlank(funcRowYen(s, "KabusokuOverKinPrn")));

    // Declarations and dependants.
    const int syugyo = num(s, "SyugyoKbn");
    // Decides the basis of the marks below: when true, the figures of the adjustment; when false,
    // what the employee declared.
    const bool printDependants = nenchoSyori != 6 && calcFlg && syugyo != 1;
    const engine::YearEndDependants dep = funcGensenDependants(f);
    const TGensenboFamily first = in.Family.value_or(TGensenboFamily{});
    if (printDependants)
        p.set(QStringLiteral("D1"), kMark);
    p.set(flag(f, "HaiguKbn") ? QStringLiteral("D3") : QStringLiteral("D4"), kMark);
    // The spouse's class by the deduction the year's law gave; an employee
    // not adjusted by his declaration against the year's income limit.
    const bool spouseDeducted = printDependants ? funcRowYen(n, "HaiguKoujyo") > 0
                                                : dep.KojoHaiguKbn &&
                                                      funcRowYen(n, "HaiguSyotoku") <= engine::dependantIncomeLimit(regime);
    // The outcome is D5, D7, or D6 and D8 together. A deducted spouse with another FuyoKbn, or a
    // first family row outside group 0, falls to the last case.
    if (spouseDeducted && first.GroupKbn == 0 && first.FuyoKbn == 0)
        p.set(QStringLiteral("D5"), kMark);
    else if (spouseDeducted && first.GroupKbn == 0 && first.FuyoKbn == 3)
        p.set(QStringLiteral("D7"), kMark);
    else {
        p.set(QStringLiteral("D6"), kMark);
        p.set(QStringLiteral("D8"), kMark);
    }
    const int ippan = num(f, "IppanSyogai"), toku = num(f, "TokuSyogai"), doToku = num(f, "DoTokuSyogai");
    bool s1 = false, s2 = false, s4 = false, s5 = false, s7 = false;
    if (flag(f, "SyogaiKbn"))
        (num(f, "Syogai") == 0 ? s1 : s4) = true;
    // Without a family row, first is a mere default, so the spouse's disability is judged only
    // when a row was read. A SyogaiKbn other than 0 or 1 marks none of the three boxes.
    if (dep.KojoHaiguKbn && in.Family) {
        if (first.SyogaiKbn == 0)
            s2 = true;
        else if (first.SyogaiKbn == 1 && first.DokyoKbn == 1)
            s5 = true;
        else if (first.SyogaiKbn == 1 && first.DokyoKbn == 0)
            s7 = true;
    }
    // The household counts hold the employee and the spouse; never below none.
    const int c3 = std::max(0, ippan - (ippan > 0 ? int(s1) + int(s2) : 0));
    // Takes out those who already have a mark of their own: a count of 3 with both S4 and S5
    // marked leaves 1 to print.
    const int c6 = std::max(0, toku - (toku > 0 ? int(s4) + int(s5) : 0));
    const int c8 = std::max(0, doToku - (doToku > 0 ? int(s7) : 0));
    // Sets an empty text when off, so the cell exists either way.
    const auto mark = [&](int i, bool on) { p.set(QStringLiteral("S%1").arg(i), on ? kMark : QString()); };
    mark(1, s1);
    mark(2, s2);
    p.set(QStringLiteral("S3"), funcYen(c3, "##"));
    mark(4, s4);
    mark(5, s5);
    p.set(QStringLiteral("S6"), funcYen(c6, "##"));
    mark(7, s7);
    p.set(QStringLiteral("S8"), funcYen(c8, "##"));
    // Widow, widower or single parent and working student by the year's law;
    // without an adjustment by the declaration alone.
    engine::YearEndDependants asDeclared = dep;
    Yen income = engine::yearEndIncome(funcRowYen(n, "KoujyoGoKingaku"), funcRowYen(n, "SonotaSyotoku"), printDependants);
    // Zero income leaves the decision to the declaration, and one dependant is assumed when none
    // is counted. Both changes touch asDeclared and income alone; F1 to F4 print from dep, so the
    // assumed dependant is not shown.
    if (!printDependants) {
        income = 0;
        if (asDeclared.Ippan + asDeclared.Nensyo + asDeclared.Tokutei + asDeclared.Rojin + asDeclared.DokyoRosin == 0)
            asDeclared.Ippan = 1;
    }
    const engine::YearEndStatus status = engine::yearEndStatus(num(s, "Sex"), asDeclared, income, regime);
    mark(9, status.widow);
    mark(10, status.specialWidow);
    // Widower and single parent share this one box, whose caption was chosen by the year at the
    // top of the page.
    mark(11, status.widower || status.singleParent);
    // The declared flag is always required; the law's own test is added only for an employee who
    // was adjusted.
    mark(12, dep.GakuseiKbn && (!printDependants || status.workingStudent));
    p.set(QStringLiteral("F1"), funcYen(dep.Ippan, "##"));
    p.set(QStringLiteral("F2"), funcYen(dep.Tokutei, "##"));
    p.set(QStringLiteral("F3"), funcYen(dep.DokyoRosin, "##"));
    p.set(QStringLiteral("F4"), funcYen(dep.Rojin, "##"));
    p.set(QStringLiteral("F5"), funcYen(ippan + toku + doToku, "##"));
    // Blanks the marks and counts set above, so it has to stay after them.
    if (gensenKbn == 1) {
        for (int i = 1; i <= 8; ++i)
            p.set(QStringLiteral("D%1").arg(i), QString());
        for (int i = 1; i <= 7; ++i)
            p.set(QStringLiteral("F%1").arg(i), QString());
        for (int i = 1; i <= 12; ++i)
            p.set(QStringLiteral("S%1").arg(i), QString());
    }

    // The year-end amounts and the notes.
    const Yen amounts[13] = {funcRowYen(n, "KazeiKyuyo") + funcRowYen(n, "KazeiZensyoku"),
                             funcRowYen(n, "KazeiSyoyo"),
                             funcRowYen(n, "KazeiKyuyo") + funcRowYen(n, "KazeiSyoyo") + funcRowYen(n, "KazeiZensyoku"),
                             funcRowYen(n, "KoujyoGoKingaku"),
                             funcRowYen(n, "SyahoKyuyo") + funcRowYen(n, "SyahoSyoyo") + funcRowYen(n, "SyahoZensyoku"),
                             funcRowYen(n, "SyahoSinkoku"),
                             funcRowYen(n, "KigyouKyosai"),
                             funcRowYen(n, "SeimeiKoujyo"),
                             funcRowYen(n, "SongaiKoujyo"),
                             funcRowYen(n, "HaiguTokuKoujyo"),
                             funcRowYen(n, "KisoKoujyo") + funcRowYen(n, "HaiguKoujyo") + funcRowYen(n, "FuyouKoujyo") +
                                 funcRowYen(n, "SyogaiKoujyo") + funcRowYen(n, "SonotaKoujyo"),
                             funcRowYen(n, "SyotokuKoujyo"),
                             funcRowYen(n, "SabikiKazei")};
    // The last amount prints a zero as "0", the other twelve leave the cell blank. A3 is the sum
    // of A1 and A2.
    for (int i = 0; i < 13; ++i)
        p.set(QStringLiteral("A%1").arg(i + 1), funcYen(amounts[i], i == 12 ? "#,##0" : "#,###"));
    const auto note = [](Yen v) { return funcYen(v, "#,###") + QStringLiteral(" 円)"); };
    if (!layout2013)
        p.set(QStringLiteral("M1"), note(funcRowYen(n, "NenkinHoken") + funcRowYen(n, "NenkinHoken2")));
    p.set(QStringLiteral("M2"), note(funcRowYen(n, "LSongaiHoken")));
    p.set(QStringLiteral("M3"), note(funcRowYen(n, "HaiguSyotoku")));
    p.set(QStringLiteral("M4"), note(funcRowYen(n, "KigyouKyosaiK")));
    p.set(QStringLiteral("M5"), note(funcRowYen(n, "KokuminNenkin")));
    if (layout2013) {
        const Yen tukin = funcRowYen(n, "TukinSeisanKin");
        if (tukin > 0) {
            const QString line1 = QStringLiteral("「非課税となる通勤手当　　");
            p.set(QStringLiteral("Tukin1"), line1);
            const QString amount = QStringLiteral(" ") + funcYen(tukin, "#,##0");
            const QString t = n.s(QStringLiteral("TukinSeisan"));
            if (t.isEmpty()) {
                p.set(QStringLiteral("Tukin2"), amount + QStringLiteral("円」"));
            } else {
                const QString start = amount + QStringLiteral("円（");
                const QString rest = t + QStringLiteral("）」");
                // The note is laid out by CP932 bytes, as if it were one line. For 12,000 yen the
                // first text has 26 bytes and the start 11, so l is 37: Tukin2 takes 15 bytes of
                // the rest, and Tukin3 goes on from byte 16 with up to 38.
                const int l = cp932::byteLength(line1) + cp932::byteLength(start);
                p.set(QStringLiteral("Tukin2"), start + funcMidByte(rest, 1, 52 - l));
                p.set(QStringLiteral("Tukin3"), funcMidByte(rest, 53 - l, 75 - l));
            }
        }
    }

    // The taxes and the settlement.
    const Yen genzeiKyuyo = funcRowYen(n, "GenzeiKyuyo"), genzeiSyoyo = funcRowYen(n, "GenzeiSyoyo");
    // X3 is the sum of X1 and X2, so a term changed in one of them has to change there as well.
    p.set(QStringLiteral("X1"), funcYen(funcRowYen(n, "GensenKyuyo") + funcRowYen(n, "GensenZensyoku") - genzeiKyuyo, "#,###"));
    p.set(QStringLiteral("X2"), funcYen(funcRowYen(n, "GensenSyoyo") - genzeiSyoyo, "#,###"));
    p.set(QStringLiteral("X3"), funcYen(funcRowYen(n, "GensenKyuyo") + funcRowYen(n, "GensenSyoyo") + funcRowYen(n, "GensenZensyoku") -
                                            genzeiKyuyo - genzeiSyoyo,
                                        "#,###"));
    const Yen nenzei = funcRowYen(n, "Nenzei"), jyutaku = funcRowYen(n, "JyutakuKoujyo");
    p.set(QStringLiteral("X4"), funcYen(nenzei, "#,##0"));
    p.set(QStringLiteral("X5"), funcYen(jyutaku, "#,###"));
    // When the housing deduction is greater than the tax, the cell is left unset instead of
    // showing a negative amount.
    if (layout2013 && nenzei - jyutaku >= 0)
        p.set(QStringLiteral("X15"), funcYen(nenzei - jyutaku, "#,###"));
    p.set(QStringLiteral("X6"), funcYen(funcRowYen(n, "NenchoNenzei"), "#,##0"));
    // The over/under of the year, and how it is settled: what the payment
    // carrying the adjustment settled (kabusoku), and apart from it what
    // a change of the year after that payment left (in.Outstanding), a
    // refund with the refunds, a tax still due as collected after the
    // year's last payment.
    const int over = num(s, "KabusokuOverKbn");
    // The net of both parts, whereas the cells below keep them apart. An adjustment of -8,000 with
    // 3,000 still due gives "△5,000" here, 8,000 in X10 and 3,000 in X14.
    const Yen total = kabusoku + in.Outstanding;
    p.set(QStringLiteral("X7"), total >= 0 ? funcYen(total, "#,###") : funcYenSigned(total));
    Yen refund[3] = {};  // X10-X12
    Yen collect[2] = {};  // X13, X14
    if (kabusoku >= 0) {
        // KabusokuOverKbn 1 or 3 sends the tax due to X14. Otherwise it goes to X13, and only for
        // methods 0 to 4; with another method it appears in neither.
        if (over == 1 || over == 3)
            collect[1] += kabusoku;
        else if (nenchoSyori >= 0 && nenchoSyori <= 4)
            collect[0] += kabusoku;
    } else {
        // The amount is negative, so subtracting it adds to the refund. X10 holds the whole
        // refund, and the same sum goes again to X12 for KabusokuOverKbn 1 or 2, or else to X11.
        refund[0] -= kabusoku;
        refund[over == 1 || over == 2 ? 2 : 1] -= kabusoku;
    }
    if (in.Outstanding > 0) {
        // Goes to X14 whatever KabusokuOverKbn says, on top of an adjustment already put there.
        collect[1] += in.Outstanding;
    } else if (in.Outstanding < 0) {
        refund[0] -= in.Outstanding;
        // Added to the same cells as a refund from the adjustment: -8,000 and -2,000 together
        // print 10,000 in X10 and in X11 or X12.
        refund[over == 1 || over == 2 ? 2 : 1] -= in.Outstanding;
    }
    for (int i = 0; i < 3; ++i)
        if (refund[i] > 0)
            p.set(QStringLiteral("X%1").arg(10 + i), funcYen(refund[i], "#,###"));
    for (int i = 0; i < 2; ++i)
        if (collect[i] > 0)
            p.set(QStringLiteral("X%1").arg(13 + i), funcYen(collect[i], "#,###"));
    return p;
}

}  // namespace wd::yearend
