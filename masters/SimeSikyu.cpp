/*
 * Derives the dates, months and codes of the payroll calendar by calculation from its arguments;
 * only funcKakuteiRead goes to the database. A date of 0 or less means none, so pay and closing
 * dates are tested for that before they are compared or decoded. funcSimeSikyuInputOf turns a
 * stored row into the window's form, using funcNenchoKindOf for the year-end choice.
 */
#include "masters/SimeSikyu.h"

#include "platform/db/Database.h"
#include "platform/db/Table.h"

namespace wd::masters {

// With 28 to 31 refused, an accepted day exists in every month, February included, so
// funcPayDateOf and funcSimebiOf can encode it without a further check.
bool funcDayValid(int day)
{
    return (day >= 1 && day <= 27) || day == kMonthEnd;
}

TDateTime funcPayDateOf(int year, int month, int payDay)
{
    const int day = payDay == kMonthEnd ? daysInMonth(year, month) : payDay;
    return encodeDate(year, month, day);
}

// For 2024, a previous round on 10 July gives 1 August 2024. A previous date before the year gives
// 1 January, one after it 31 December.
TDateTime funcNewBonusDate(int year, TDateTime previous)
{
    if (previous <= 0)
        return encodeDate(year, 1, 1);
    int y = 0, m = 0, d = 0;
    decodeDate(previous, y, m, d);
    if (y < year)
        return encodeDate(year, 1, 1);
    if (y > year || m == 12)
        return encodeDate(year, 12, 31);
    return encodeDate(year, m + 1, 1);
}

TDateTime funcSimebiOf(TDateTime payDate, int closingDay)
{
    if (payDate <= 0)
        return 0;
    int y = 0, m = 0, d = 0;
    decodeDate(payDate, y, m, d);
    // Strictly before: closing day 20 with pay day 25 April gives 20 April, but pay day 20 April
    // gives 20 March, and 10 January goes back to 20 December of the year before.
    if (closingDay != kMonthEnd && closingDay < d)
        return encodeDate(y, m, closingDay);
    if (--m < 1) {
        m = 12;
        --y;
    }
    // A closing day is at most 27 or the month's end, so the day exists.
    return encodeDate(y, m, closingDay == kMonthEnd ? daysInMonth(y, m) : closingDay);
}

// Start choice 0 with month 2 makes 12 + 2 - 1 = 13, which wraps to January. A choice outside 0 to
// 2 counts as January.
int funcSyahoMMOf(int syahoKaisiMM, int month)
{
    static const int start[] = {12, 1, 2};
    const int s = syahoKaisiMM >= 0 && syahoKaisiMM <= 2 ? start[syahoKaisiMM] : 1;
    int mm = s + month - 1;
    if (mm > 12)
        mm -= 12;
    return mm;
}

int funcSyahoNenOf(int year, int kyuyoKaisiMM, int syahoKaisiMM)
{
    if (kyuyoKaisiMM <= 1) {
        // December deducted in the January payroll belongs to the year before: 2024 gives 202312.
        // With a start in April the same choice gives 202403.
        if (syahoKaisiMM == 0)
            return (year - 1) * 100 + 12;
        return year * 100 + funcSyahoMMOf(syahoKaisiMM, 1);
    }
    return year * 100 + funcSyahoMMOf(syahoKaisiMM, kyuyoKaisiMM);
}

QString funcInsatuKyuyoName(int month, int kyuyoTaisyoMM)
{
    int m = month;
    if (kyuyoTaisyoMM == 0)
        m = month == 1 ? 12 : month - 1;
    else if (kyuyoTaisyoMM == 2)
        m = month == 12 ? 1 : month + 1;
    return QStringLiteral("%1月分給与").arg(m);
}

int funcNenchoCode(NenchoKind kind, int bonusRounds)
{
    switch (kind) {
    case NenchoKind::Salary:
        return 0;
    case NenchoKind::Bonus:
        return bonusRounds;
    case NenchoKind::Standalone:
        return 5;
    case NenchoKind::None:
        return 6;
    }
    return 0;
}

// A bonus code is the round number, so 1 to 4 all give Bonus and the round itself is lost;
// funcNenchoCode needs it passed in again. Unknown codes count as Salary.
NenchoKind funcNenchoKindOf(int nenchoSyori)
{
    if (nenchoSyori >= 1 && nenchoSyori <= 4)
        return NenchoKind::Bonus;
    if (nenchoSyori == 5)
        return NenchoKind::Standalone;
    if (nenchoSyori == 6)
        return NenchoKind::None;
    return NenchoKind::Salary;
}

std::vector<NenchoKind> funcNenchoChoices(bool withBonusRounds)
{
    if (withBonusRounds)
        return {NenchoKind::Salary, NenchoKind::Bonus, NenchoKind::Standalone, NenchoKind::None};
    return {NenchoKind::Salary, NenchoKind::Standalone, NenchoKind::None};
}

QString funcNenchoCaption(NenchoKind kind)
{
    switch (kind) {
    case NenchoKind::Salary:
        return QStringLiteral("給与年調");
    case NenchoKind::Bonus:
        return QStringLiteral("賞与年調");
    case NenchoKind::Standalone:
        return QStringLiteral("単独年調");
    case NenchoKind::None:
        return QStringLiteral("年調しない");
    }
    return {};
}

int funcLastKyuyoOf(TDateTime set3, TDateTime leavingDay, const std::array<TDateTime, 12>& closingDates)
{
    if (set3 > 0 && set3 >= leavingDay)
        return -1;
    // Months without a closing date are passed over.
    for (int n = 1; n <= 12; ++n)
        if (closingDates[n - 1] > 0 && closingDates[n - 1] >= leavingDay)
            return n;
    return 12;
}

// A bonus paid on the leaving day itself still counts. With rounds on 10 July and 10 December and
// leaving on 30 September, the result is 1.
int funcLastSyoyoOf(TDateTime leavingDay, const std::array<TDateTime, 4>& bonusDates)
{
    if (bonusDates[0] <= 0 || bonusDates[0] > leavingDay)
        return -1;
    for (int r = 1; r <= 4; ++r)
        if (bonusDates[r - 1] > 0 && bonusDates[r - 1] > leavingDay)
            return r - 1;
    return 4;
}

TSimeSikyuInput funcSimeSikyuInputOf(const TSimeSikyuRow& row, TDateTime lastYearSimebi)
{
    TSimeSikyuInput in;
    in.Simebi = row.Simebi;
    in.Sikyubi = row.Sikyubi;
    in.SyoukyuMM = row.SyoukyuMM;
    in.KyuyoKaisiMM = row.KyuyoKaisiMM;
    in.SyoyoKaisiKai = row.SyoyoKaisiKai;
    in.KyuyoTaisyoMM = row.KyuyoTaisyoMM;
    in.SyahoKaisiMM = row.SyahoKaisiMM;
    for (int n = 0; n < 12; ++n)
        in.kyuyo[n] = {row.KyuyoSikyu[n] > 0, row.KyuyoSikyu[n], QString()};
    // Rounds without a date are left out, so later ones move up and an index here need not be the
    // stored round number.
    for (int r = 0; r < 4; ++r)
        if (row.SyoyoSikyu[r] > 0)
            in.syoyo.push_back({true, row.SyoyoSikyu[r], row.SyoyoMei[r]});
    in.nencho = funcNenchoKindOf(row.NenchoSyori);
    // A bonus year-end needs a round to be settled in; with none it falls back to the salary.
    if (in.nencho == NenchoKind::Bonus && in.syoyo.empty())
        in.nencho = NenchoKind::Salary;
    in.NenchoSikyubi = row.NenchoSikyubi;
    in.KabusokuOverKbn = row.KabusokuOverKbn;
    in.KabusokuAllClear = row.KabusokuAllClear;
    in.KabusokuSikyuKbn = row.SyoyoKaisuu < 1 ? 0 : row.KabusokuSikyuKbn;
    in.ClearMonth = row.ClearMonth;
    in.lastYearSimebi = lastYearSimebi;
    return in;
}

// An empty name passes; control characters such as tabs and line breaks are refused along with the
// listed ones.
bool funcSyoyoMeiValid(const QString& name)
{
    static const QString refused = QStringLiteral("\\/:*?\"<>|");
    for (const QChar c : name)
        if (refused.contains(c) || c.unicode() < 0x20)
            return false;
    return true;
}

QString syoyoMeiRefusedMessage()
{
    return QStringLiteral("印刷賞与名に \\ / : * ? \" < > | の文字は使用できません。");
}

TKakuteiFlags funcKakuteiRead(const db::Database& company)
{
    TKakuteiFlags f;
    db::Table t(company, QStringLiteral("tKakutei.DB"));
    t.first();
    // Without a row there are no fields to read, and the flags keep their initial false.
    if (t.eof() && t.bof() && t.isEmpty())
        return f;
    for (int n = 1; n <= 12; ++n) {
        f.KyuyoStart[n - 1] = t.field(QStringLiteral("KyuyoStart%1").arg(n)).asBoolean();
        f.KyuyoKakutei[n - 1] = t.field(QStringLiteral("KyuyoKakutei%1").arg(n)).asBoolean();
    }
    for (int n = 1; n <= 4; ++n) {
        f.SyoyoStart[n - 1] = t.field(QStringLiteral("SyoyoStart%1").arg(n)).asBoolean();
        f.SyoyoKakutei[n - 1] = t.field(QStringLiteral("SyoyoKakutei%1").arg(n)).asBoolean();
    }
    return f;
}

}  // namespace wd::masters
