/*
 * Works out the figures of a year-end totals sheet and a list of employees with their filing
 * classes. Both entry points first run recalcAll, which makes missing result rows, reads the
 * employees, recalculates them and reads them again, so every later step works on fresh amounts.
 * From those rows each employee gets a slip pay, a slip tax and a class from 1 to 13. The sheet
 * adds these up, spreads the payment lines over a table of months and bonuses, and turns both into
 * cell texts. The company record KaisyaDef is shared state read along the way, so it must be
 * loaded beforehand.
 */
#include "yearend/uGoukeiHyoShiryo.h"

#include "foundation/core/SysRecords.h"
#include "foundation/core/YearEndMethod.h"
#include "foundation/core/uGengo.h"
#include "foundation/core/uGlobal.h"
#include "platform/db/Database.h"
#include "platform/db/Query.h"
#include "yearend/NenchoPrintKit.h"

#include <cmath>

namespace wd::yearend {

namespace {

// Amounts come out of the database as floating point, so they are rounded to the nearest yen: a
// stored 99999.9999 gives 100000, where plain truncation would give 99999. Null counts as 0.
Yen yenOf(const db::Field& f)
{
    return f.isNull() ? Yen(0) : Yen(std::llround(f.asFloat()));
}
int intOf(const db::Field& f, int empty = 0)
{
    return f.isNull() ? empty : f.asInteger();
}
TDateTime dateOf(const db::Field& f)
{
    return f.isNull() ? 0 : f.asDateTime();
}

// An empty date counts as earlier than any.
bool leftBy(TDateTime taisyokuDay, TDateTime day)
{
    return taisyokuDay <= day;
}

}  // namespace

// The four taxable amounts together, those of the previous employer (KazeiZensyoku) included. The
// class limits are tested against this sum; procTeisyutuSum takes the previous employer's part out
// again where it wants this company's pay alone.
Yen funcSlipPay(const TGokeiSyain& s)
{
    return s.KazeiKyuyo + s.KazeiSyoyo + s.KazeiGenbutsu + s.KazeiZensyoku;
}

Yen funcGensenTotal(const TGokeiSyain& s)
{
    return s.GensenKyuyo + s.GensenSyoyo + s.GensenZensyoku;
}

// The adjusted annual tax holds only for an employee who was adjusted and calculated and had not
// left by lastDay; everyone else shows what was actually withheld.
Yen funcSlipTax(const TGokeiSyain& s, TDateTime lastDay)
{
    if (s.NenchoSyori == 6 || !s.CalcFlg)
        return funcGensenTotal(s);
    // An empty leaving date is 0 and so passes leftBy: a row with SyugyoKbn 1 and no date is
    // treated as having left.
    if (s.SyugyoKbn == 1 && leftBy(s.TaisyokuDay, lastDay))
        return funcGensenTotal(s);
    return s.KakuteiNenzei;
}

// The tests run from the strongest to the weakest and the first match wins, so their order is part
// of the rule. Classes 1 to 5 are the amounts up to a limit, and 7, 8, 9, 11 and 12 their
// counterparts above it. A limit itself belongs to the lower class: an adjusted officer with
// 1,500,000 is class 1, with 1,500,001 class 7.
int funcTeisyutuKbn(const TGokeiSyain& s)
{
    const Yen p = funcSlipPay(s);
    const bool officer = s.JyugyoinKbn == 0 || s.JyugyoinKbn == 1;
    if (p <= 0)
        return 6;
    if (s.CalcFlg) {
        if (officer)
            return p > 1'500'000 ? 7 : 1;
        return p > 5'000'000 ? 8 : 2;
    }
    if (s.GensenKbn == 1)
        return p > 500'000 ? 9 : 3;
    // Tested before the leaver and disaster cases, so an unadjusted leaver with 21,000,000 is
    // class 10 and not 11 or 12.
    if (p > 20'000'000)
        return 10;
    if (s.Leaver() || s.SaigaiKbn) {
        if (officer)
            return p > 500'000 ? 11 : 4;
        return p > 2'500'000 ? 12 : 5;
    }
    return 13;
}

// The table is indexed by kbn - 1, so its rows must stay in the order of the classes
// funcTeisyutuKbn returns. A class outside 1 to 13 gives an empty reason without a mark.
TTeisyutuReason funcTeisyutuReason(int kbn)
{
    // Two items share lines 2 and 3 of classes 4, 5, 11 and 12, padded to
    // stand under each other.
    static const char16_t* const kLines[13][3] = {
        {u"・年調する", u"・役員又は役員(労働者)", u"・支払金額が150万円以下"},
        {u"・年調する", u"・常用又は臨時", u"・支払金額が500万円以下"},
        {u"・年調しない", u"・乙欄", u"・支払金額が50万円以下"},
        {u"・年調しない", u"・乙欄以外　　　　　 ・退職者又は災害者", u"・役員又は役員労働者 ・支払金額が50万円以下"},
        {u"・年調しない", u"・乙欄以外　　　　　 ・退職者又は災害者",
         u"・常用又は臨時　　　 ・支払金額が250万円以下"},
        {u"", u"・支払金額が0円", u""},
        {u"・年調する", u"・役員又は役員(労働者)", u"・支払金額が150万円超"},
        {u"・年調する", u"・常用又は臨時", u"・支払金額が500万円超"},
        {u"・年調しない", u"・乙欄", u"・支払金額が50万円超"},
        {u"・年調しない", u"・乙欄以外", u"・支払金額が2000万円超"},
        {u"・年調しない", u"・乙欄以外　　　　　 ・退職者又は災害者", u"・役員又は役員労働者 ・支払金額が50万円超"},
        {u"・年調しない", u"・乙欄以外　　　　　 ・退職者又は災害者", u"・常用又は臨時　　　 ・支払金額が250万円超"},
        {u"・年調しない", u"・乙欄以外", u"・支払金額が2000万円以下"},
    };
    TTeisyutuReason r;
    if (kbn < 1 || kbn > 13)
        return r;
    r.Mark = funcTeisyutu(kbn) ? QStringLiteral("○") : QStringLiteral("×");
    for (int i = 0; i < 3; ++i)
        r.Lines[size_t(i)] = QString::fromUtf16(kLines[kbn - 1][i]);
    return r;
}

// Inner joins: an employee without a dependants' summary or a year-end row does not appear at all,
// which is why recalcAll makes the result rows before reading. Fields are fetched by position, so
// the SELECT list and the indexes below must change together.
std::vector<TGokeiSyain> funcGokeiSyainRead(const db::Database& company, const TNenchoDateRec& dates)
{
    db::Query q(company,
                QStringLiteral("SELECT S.SearchKey, S.SyainCD, S.SyainNM, S.JyugyoinKbn, S.GensenKbn, S.SyugyoKbn,"
                               " S.TaisyokuDay, S.LastKyuyo, S.LastSyoyo, S.NenchoSyori, S.NyusyaDay, S.ZensyokuFlg,"
                               " S.ZenSyunyu, S.ZenSyotoku, F.SaigaiKbn, N.CalcFlg, N.KazeiKyuyo, N.KazeiSyoyo,"
                               " N.KazeiGenbutsu, N.KazeiZensyoku, N.GensenKyuyo, N.GensenSyoyo, N.GensenZensyoku,"
                               " N.KakuteiNenzei, N.KabusokuKin"
                               " FROM \"mSyain.DB\" S JOIN \"tFuyouSet.DB\" F ON F.Syain = S.SearchKey"
                               " JOIN \"tNenchoData.DB\" N ON N.Syain = S.SearchKey"
                               " ORDER BY S.SyainCD, S.SearchKey"));
    std::vector<TGokeiSyain> out;
    int last = 0;
    const TDateTime kijunbi = funcNenchoKijunbi(KaisyaDef);
    for (q.open(); !q.eof(); q.next()) {
        TGokeiSyain s;
        s.SearchKey = q.field(0).asInteger();
        // Two summary rows of one employee make him one employee still.
        if (!out.empty() && s.SearchKey == last)
            continue;
        last = s.SearchKey;
        const int stored = intOf(q.field(9));
        // The stored method decides who takes part; the method in force is worked out further down
        // and may differ from it.
        if (!funcNenchoTaisyo(stored, dateOf(q.field(10)), dates))
            continue;
        s.SyainCD = q.field(1).asString();
        s.SyainNM = q.field(2).asString();
        // A missing value becomes 2, because 0 would make the employee an officer in
        // funcTeisyutuKbn and put the lower pay limits on him.
        s.JyugyoinKbn = intOf(q.field(3), 2);
        s.GensenKbn = intOf(q.field(4));
        s.SyugyoKbn = intOf(q.field(5));
        s.TaisyokuDay = dateOf(q.field(6));
        s.LastKyuyo = intOf(q.field(7));
        s.LastSyoyo = intOf(q.field(8));
        // Needs SyugyoKbn and TaisyokuDay, so it must come after both are filled. All later tests
        // of NenchoSyori see this derived value, not the stored one.
        s.NenchoSyori = funcNenchoHouhou(stored, s.SyugyoKbn, s.TaisyokuDay, kijunbi);
        s.ZensyokuFlg = !q.field(11).isNull() && q.field(11).asBoolean();
        s.ZenSyunyu = yenOf(q.field(12));
        s.ZenSyotoku = yenOf(q.field(13));
        s.SaigaiKbn = !q.field(14).isNull() && q.field(14).asBoolean();
        s.CalcFlg = !q.field(15).isNull() && q.field(15).asBoolean();
        s.KazeiKyuyo = yenOf(q.field(16));
        s.KazeiSyoyo = yenOf(q.field(17));
        s.KazeiGenbutsu = yenOf(q.field(18));
        s.KazeiZensyoku = yenOf(q.field(19));
        s.GensenKyuyo = yenOf(q.field(20));
        s.GensenSyoyo = yenOf(q.field(21));
        s.GensenZensyoku = yenOf(q.field(22));
        s.KakuteiNenzei = yenOf(q.field(23));
        s.KabusokuKin = yenOf(q.field(24));
        out.push_back(std::move(s));
    }
    return out;
}

QSet<int> funcBonusPaid(const db::Database& company)
{
    db::Query q(company, QStringLiteral("SELECT DISTINCT SyainKey FROM \"tMeisai.DB\" WHERE ShikyuKubun = 1"));
    QSet<int> out;
    for (q.open(); !q.eof(); q.next())
        out.insert(q.field(0).asInteger());
    return out;
}

// Takes the first row of the company table; an empty table gives no value instead of a key of 0.
std::optional<int> funcKaisyaKey(const db::Database& company)
{
    db::Query q(company, QStringLiteral("SELECT SearchKey FROM \"mKaisya.DB\""));
    q.open();
    if (q.eof())
        return std::nullopt;
    return q.field(0).asInteger();
}

TTeisyutuSum procTeisyutuSum(const std::vector<TGokeiSyain>& rows, const QSet<int>& bonusPaid,
                             TDateTime beforeLastSimebi, TDateTime lastDay)
{
    TTeisyutuSum sum;
    for (const TGokeiSyain& s : rows) {
        // Leaves out a leaver who was gone by beforeLastSimebi, unless he has a bonus payment on
        // record. A leaver without a leaving date counts as gone here too.
        if (!bonusPaid.contains(s.SearchKey) && s.Leaver() && leftBy(s.TaisyokuDay, beforeLastSimebi))
            continue;
        const Yen pay = funcSlipPay(s);
        if (pay <= 0)
            continue;
        const Yen tax = funcSlipTax(s, lastDay);
        ++sum.Paid;
        // Tested on the whole slip tax, before the previous employer's tax is taken off.
        if (tax == 0)
            ++sum.NoTax;
        // The overall totals hold this company's amounts only, while the filed totals below keep
        // the full slip amounts. With a slip pay of 3,000,000, of which 1,000,000 came from the
        // previous employer, Pay grows by 2,000,000 and FilePay by 3,000,000.
        sum.Pay += pay - s.KazeiZensyoku;
        sum.Tax += tax - s.GensenZensyoku;
        if (funcTeisyutu(funcTeisyutuKbn(s))) {
            ++sum.FileCount;
            sum.FilePay += pay;
            sum.FileTax += tax;
        }
    }
    return sum;
}

// InputKbn DESC puts the row with the higher InputKbn first within a payment, and funcPaymentTable
// keeps only that first row. Changing the sort would change which amounts are counted.
std::vector<TNenchoMeisaiLine> funcNenchoMeisaiRead(const db::Database& company)
{
    db::Query q(company, QStringLiteral("SELECT Syain, SikyuKbn, SikyuKai, InputKbn, KazeiSikyu, CalcZeigaku"
                                        " FROM \"tNenchoMeisai.DB\""
                                        " ORDER BY Syain, SikyuKbn, SikyuKai, InputKbn DESC"));
    std::vector<TNenchoMeisaiLine> out;
    for (q.open(); !q.eof(); q.next())
        out.push_back({intOf(q.field(0)), intOf(q.field(1)), intOf(q.field(2)), intOf(q.field(3)), yenOf(q.field(4)),
                       yenOf(q.field(5))});
    return out;
}

// Rows 0 to 11 are the salaries 1 to 12, rows 12 to 15 the bonuses 1 to 4, row 16 their total, row
// 17 the previous employers and row 18 both together. Employees are taken first, to note where
// each adjustment belongs, then the payment lines, then the adjustments no line has settled, and
// the totals last.
TPaymentTable funcPaymentTable(const std::vector<TGokeiSyain>& rows, const std::vector<TNenchoMeisaiLine>& meisai,
                               int syoyoKaisuu, TDateTime lastDay)
{
    TPaymentTable t{};
    // Holds pointers into rows, which must not be changed while the table is being built.
    QHash<int, const TGokeiSyain*> byKey;
    // Shortfall and excess are both kept as positive figures in their own columns: an amount of
    // -30,000 adds 30,000 to the excess.
    const auto settle = [&t](int row, Yen amount) {
        if (amount > 0)
            t[size_t(row)][pcShortfall] += amount;
        else
            t[size_t(row)][pcExcess] += -amount;
    };
    // The employees whose adjustment a payment carries: what that payment's
    // payslip settled stands for the adjustment's result, which stands
    // when the payment has no row.
    QHash<int, int> carried;
    Yen zenPay = 0, zenTax = 0;
    for (const TGokeiSyain& s : rows) {
        byKey.insert(s.SearchKey, &s);
        if (s.NenchoSyori != 6) {
            // Methods 0 and 5 settle in the row of the twelfth salary and 1 to 4 in that of the
            // bonus with the same number: method 2 gives row 13, as SikyuKai 2 does below. Any
            // other value gives -1 and settles nothing.
            const int row = s.NenchoSyori == 0 || s.NenchoSyori == 5   ? 11
                            : s.NenchoSyori >= 1 && s.NenchoSyori <= 4 ? 11 + s.NenchoSyori
                                                                       : -1;
            // A calculated adjustment waits in carried until the payment lines have been seen.
            // Method 5 and uncalculated rows are settled at once from KabusokuKin.
            if (row >= 0 && s.CalcFlg && s.NenchoSyori != 5)
                carried.insert(s.SearchKey, row);
            else if (row >= 0)
                settle(row, s.KabusokuKin);
        }
        if (s.ZensyokuFlg) {
            zenPay += s.ZenSyunyu;
            zenTax += s.ZenSyotoku;
        }
    }

    const TNenchoMeisaiLine* prev = nullptr;
    for (const TNenchoMeisaiLine& m : meisai) {
        // The entered row of a payment stands before its calculated one and
        // replaces it.
        const bool repeat = prev && prev->Syain == m.Syain && prev->SikyuKbn == m.SikyuKbn && prev->SikyuKai == m.SikyuKai;
        prev = &m;
        if (repeat)
            continue;
        // Lines of employees whom funcGokeiSyainRead left out find no entry and are passed over.
        const TGokeiSyain* s = byKey.value(m.Syain);
        if (!s)
            continue;
        int row = -1;
        if (m.SikyuKbn == 0 && m.SikyuKai >= 1 && m.SikyuKai <= 12)
            row = m.SikyuKai - 1;
        else if (m.SikyuKbn == 1 && syoyoKaisuu > 0 && m.SikyuKai >= 1 && m.SikyuKai <= 4)
            row = m.SikyuKai + 11;
        if (row < 0)
            continue;
        // For someone who left by lastDay, payments numbered after his last one are dropped: with
        // LastKyuyo 6 the seventh salary is skipped. Unlike leftBy, this asks for a real leaving
        // date, so a leaver without one keeps all his lines.
        if (s->Leaver() && s->TaisyokuDay > 0 && s->TaisyokuDay <= lastDay) {
            if (m.SikyuKbn == 0 ? m.SikyuKai > s->LastKyuyo : m.SikyuKai > s->LastSyoyo)
                continue;
        }
        const bool carries = s->CalcFlg && settlesAdjustment(s->NenchoSyori, m.SikyuKbn, m.SikyuKai);
        // remove succeeds only once per employee, so an adjustment is never settled twice, and
        // what it removes is not settled again after the loop. This stands before the test for
        // zero pay so that a payment without taxable pay can still carry the settlement.
        if (carries && carried.remove(m.Syain))
            settle(row, m.CalcZeigaku);
        if (m.KazeiSikyu == 0)
            continue;
        auto& r = t[size_t(row)];
        r[pcPersons] += 1;
        r[pcPay] += m.KazeiSikyu;
        // In a carrying payment CalcZeigaku is the settlement, not ordinary tax; adding it here
        // would count it twice in the net.
        if (!carries)
            r[pcTax] += m.CalcZeigaku;
    }
    // Adjustments whose payment had no usable line fall back to the result stored with the
    // employee. This must come before the net and the totals are formed.
    for (auto it = carried.cbegin(); it != carried.cend(); ++it)
        settle(it.value(), byKey.value(it.key())->KabusokuKin);

    // Net is the tax plus shortfall less excess: 100,000 withheld with an excess of 30,000 leaves
    // 70,000. Persons are not totalled, since one employee is counted again in each payment.
    for (int d = 0; d < 16; ++d) {
        auto& r = t[size_t(d)];
        r[pcNet] = r[pcTax] + r[pcShortfall] - r[pcExcess];
        for (int c = pcPay; c <= pcNet; ++c)
            t[16][size_t(c)] += r[size_t(c)];
    }
    t[17][pcPay] = zenPay;
    t[17][pcTax] = zenTax;
    t[18] = t[16];
    t[18][pcPersons] = 0;
    t[18][pcPay] += zenPay;
    t[18][pcTax] += zenTax;
    return t;
}

std::array<QString, kGokeiCells> funcGokeiCells(const TTeisyutuSum& sum, const TPaymentTable& table)
{
    std::array<QString, kGokeiCells> c{};
    c[0] = recordText(KaisyaDef.Address1);
    c[1] = recordText(KaisyaDef.Address2);
    c[2] = recordText(KaisyaDef.KaisyaMei);
    c[3] = recordText(KaisyaDef.BShimei);
    c[4] = recordText(KaisyaDef.Tel);
    c[5] = QString::number(sum.Paid);
    c[6] = QString::number(sum.NoTax);
    c[7] = funcYen(sum.Pay, "#,##0");
    c[8] = funcYen(sum.Tax, "#,##0");
    c[9] = QString::number(sum.FileCount);
    c[10] = funcYen(sum.FilePay, "#,##0");
    c[11] = funcYen(sum.FileTax, "#,##0");
    // Row d of the table starts at cell 12 + 6 * d, after the twelve cells of company and summary
    // texts; row 16 thus starts at cell 108.
    const auto cell = [&](int d, int col) -> QString& { return c[size_t(12 + 6 * d + col)]; };
    for (int d = 0; d < 16; ++d) {
        const auto& r = table[size_t(d)];
        // A row holding nothing but a settlement is not used in this sense: its person count stays
        // empty and its amounts take the format without a forced zero.
        const bool used = r[pcPersons] != 0 || r[pcPay] != 0 || r[pcTax] != 0;
        if (used)
            cell(d, pcPersons) = QString::number(r[pcPersons]);
        for (int col = pcPay; col <= pcNet; ++col)
            cell(d, col) = funcYen(r[size_t(col)], used ? "#,##0" : "#,###");
    }
    for (int col = pcPay; col <= pcNet; ++col) {
        cell(16, col) = funcYen(table[16][size_t(col)], "#,##0");
        cell(18, col) = funcYen(table[18][size_t(col)], "#,##0");
    }
    cell(17, pcPay) = funcYen(table[17][pcPay], "#,##0");
    cell(17, pcTax) = funcYen(table[17][pcTax], "#,##0");
    return c;
}

// With all set, employees without pay are listed too, as class 6; otherwise funcTeisyutu decides
// by class.
std::vector<TTeisyutuLine> funcTeisyutuLines(const std::vector<TGokeiSyain>& rows, bool all, TDateTime lastDay)
{
    std::vector<TTeisyutuLine> out;
    for (const TGokeiSyain& s : rows) {
        const int kbn = funcTeisyutuKbn(s);
        if (!all && !funcTeisyutu(kbn))
            continue;
        out.push_back({s.SyainCD, s.SyainNM, funcSlipPay(s), funcSlipTax(s, lastDay), kbn});
    }
    return out;
}

namespace {

// The selection's keys, recalculated in one pass; the rows read again.
// Every employee is chosen with the result row the recalculation makes,
// whether his year-end data was ever entered or not.
bool recalcAll(TNenchoRun& run, std::vector<TGokeiSyain>& rows)
{
    const db::Database company(QStringLiteral("Kelton"));
    {
        QList<int> everyone;
        db::Query q(company, QStringLiteral("SELECT SearchKey FROM \"mSyain.DB\""));
        for (q.open(); !q.eof(); q.next())
            everyone << q.field(0).asInteger();
        procNenchoDataMake(company, everyone);
    }
    rows = funcGokeiSyainRead(company, run.Dates());
    if (rows.empty())
        return true;
    std::vector<int> keys;
    keys.reserve(rows.size());
    for (const TGokeiSyain& s : rows)
        keys.push_back(s.SearchKey);
    if (!run.Recalc(keys))
        return false;
    // The first reading served only to find the keys; its amounts are out of date once Recalc has
    // run.
    rows = funcGokeiSyainRead(company, run.Dates());
    return true;
}

}  // namespace

// Leaves data untouched when the recalculation fails. The cells are made last because they are
// texts of the sum and the table.
bool procGokeiHyoData(TNenchoRun& run, TGokeiHyoData& data)
{
    std::vector<TGokeiSyain> rows;
    if (!recalcAll(run, rows))
        return false;
    const db::Database company(QStringLiteral("Kelton"));
    const TDateTime lastDay = funcNenchoLastDay();
    data.Sum = procTeisyutuSum(rows, funcBonusPaid(company), funcBeforeLastSimebi(run.Caption()), lastDay);
    data.Table = funcPaymentTable(rows, funcNenchoMeisaiRead(company), KaisyaDef.SyoyoKaisuu, lastDay);
    data.Cells = funcGokeiCells(data.Sum, data.Table);
    return true;
}

bool procTeisyutuListData(TNenchoRun& run, bool all, std::vector<TTeisyutuLine>& lines)
{
    std::vector<TGokeiSyain> rows;
    if (!recalcAll(run, rows))
        return false;
    lines = funcTeisyutuLines(rows, all, funcNenchoLastDay());
    return true;
}

}  // namespace wd::yearend
