#include "masters/SimeSikyu.h"

#include "platform/db/Database.h"
#include "platform/db/Table.h"

namespace wd::masters {

namespace {

QString numbered(const char* stem, int n)
{
    return QStringLiteral("%1%2").arg(QLatin1String(stem)).arg(n, 2, 10, QLatin1Char('0'));
}

// A date field read as a day count; an empty field is 0.
TDateTime dateOf(db::Table& t, const QString& name)
{
    const db::Field f = t.field(name);
    return f.isNull() ? 0 : f.asDateTime();
}

}  // namespace

bool funcDayValid(int day)
{
    return (day >= 1 && day <= 27) || day == kMonthEnd;
}

TDateTime funcPayDateOf(int year, int month, int payDay)
{
    const int day = payDay == kMonthEnd ? daysInMonth(year, month) : payDay;
    return encodeDate(year, month, day);
}

TDateTime funcSimebiOf(TDateTime payDate, int closingDay)
{
    if (payDate <= 0)
        return 0;
    int y = 0, m = 0, d = 0;
    decodeDate(payDate, y, m, d);
    if (closingDay != kMonthEnd && closingDay < d)
        return encodeDate(y, m, closingDay);
    if (--m < 1) {
        m = 12;
        --y;
    }
    // A closing day is at most 27 or the month's end, so the day exists.
    return encodeDate(y, m, closingDay == kMonthEnd ? daysInMonth(y, m) : closingDay);
}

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
    for (int n = 1; n <= 12; ++n)
        if (closingDates[n - 1] > 0 && closingDates[n - 1] >= leavingDay)
            return n;
    return 12;
}

int funcLastSyoyoOf(TDateTime leavingDay, const std::array<TDateTime, 4>& bonusDates)
{
    if (bonusDates[0] <= 0 || bonusDates[0] > leavingDay)
        return -1;
    for (int r = 1; r <= 4; ++r)
        if (bonusDates[r - 1] > 0 && bonusDates[r - 1] > leavingDay)
            return r - 1;
    return 4;
}

TSimeSikyuRow funcSimeSikyuRowRead(db::Table& t)
{
    TSimeSikyuRow r;
    r.SearchKey = t.field(QStringLiteral("SearchKey")).asInteger();
    r.Simebi = t.field(QStringLiteral("Simebi")).asInteger();
    r.Sikyubi = t.field(QStringLiteral("Sikyubi")).asInteger();
    r.SyahoNen = t.field(QStringLiteral("SyahoNen")).asInteger();
    r.KyuyoKaisiMM = t.field(QStringLiteral("KyuyoKaisiMM")).asInteger();
    r.KyuyoTaisyoMM = t.field(QStringLiteral("KyuyoTaisyoMM")).asInteger();
    r.SyahoKaisiMM = t.field(QStringLiteral("SyahoKaisiMM")).asInteger();
    for (int n = 1; n <= 12; ++n) {
        r.KyuyoSikyu[n - 1] = dateOf(t, numbered("KyuyoSikyu", n));
        r.KyuyoSimebi[n - 1] = dateOf(t, numbered("KyuyoSimebi", n));
        r.SyahoMM[n - 1] = t.field(numbered("SyahoMM", n)).asInteger();
    }
    r.SyoyoKaisiKai = t.field(QStringLiteral("SyoyoKaisiKai")).asInteger();
    for (int n = 1; n <= 4; ++n) {
        r.SyoyoSikyu[n - 1] = dateOf(t, numbered("SyoyoSikyu", n));
        r.SyoyoMei[n - 1] = t.field(numbered("SyoyoMei", n)).asString();
    }
    r.SyoyoKaisuu = t.field(QStringLiteral("SyoyoKaisuu")).asInteger();
    r.SyoyoSikyu04Kbn = t.field(QStringLiteral("SyoyoSikyu04Kbn")).asBoolean();
    r.KyuyoSyoriMM = t.field(QStringLiteral("KyuyoSyoriMM")).asInteger();
    r.SyoyoSyoriKai = t.field(QStringLiteral("SyoyoSyoriKai")).asInteger();
    r.SyoukyuMM = t.field(QStringLiteral("SyoukyuMM")).asInteger();
    r.NenchoSyori = t.field(QStringLiteral("NenchoSyori")).asInteger();
    r.NenchoSikyubi = dateOf(t, QStringLiteral("NenchoSikyubi"));
    r.KabusokuOverKbn = t.field(QStringLiteral("KabusokuOverKbn")).asInteger();
    r.KabusokuAllClear = t.field(QStringLiteral("KabusokuAllClear")).asBoolean();
    r.KabusokuSikyuKbn = t.field(QStringLiteral("KabusokuSikyuKbn")).asInteger();
    r.ClearMonth = t.field(QStringLiteral("ClearMonth")).asInteger();
    return r;
}

TSimeSikyuRow funcSimeSikyuRowRead(const db::Database& company)
{
    db::Table t(company, QStringLiteral("mSimeSikyu.DB"));
    t.first();
    return funcSimeSikyuRowRead(t);
}

void procSimeSikyuGlobalSet(const TSimeSikyuRow& r, TKaisyaDef& rec)
{
    rec.Simebi = r.Simebi;
    rec.Sikyubi = r.Sikyubi;
    rec.SyahoNen = r.SyahoNen;
    rec.KyuyoKaisiMM = r.KyuyoKaisiMM;
    for (int n = 1; n <= 12; ++n) {
        setKyuyoSikyu(rec, n, r.KyuyoSikyu[n - 1]);
        setKyuyoSimebi(rec, n, r.KyuyoSimebi[n - 1]);
        setSyahoMM(rec, n, r.SyahoMM[n - 1]);
    }
    rec.SyahoKaisiMM = r.SyahoKaisiMM;
    rec.KyuyoTaisyoMM = r.KyuyoTaisyoMM;
    rec.SyoyoKaisiKai = r.SyoyoKaisiKai;
    for (int n = 1; n <= 4; ++n) {
        setSyoyoSikyu(rec, n, r.SyoyoSikyu[n - 1]);
        setSyoyoMei(rec, n, r.SyoyoMei[n - 1]);
    }
    rec.SyoyoKaisuu = r.SyoyoKaisuu;
    rec.KyuyoSyoriMM = r.KyuyoSyoriMM;
    rec.SyoyoSyoriKai = r.SyoyoSyoriKai;
    rec.SyoukyuMM = r.SyoukyuMM;
    rec.NenchoSyori = r.NenchoSyori;
    rec.NenchoSikyubi = r.NenchoSikyubi;
    rec.KabusokuOverKbn = r.KabusokuOverKbn;
    rec.KabusokuAllClear = r.KabusokuAllClear;
    rec.KabusokuSikyuKbn = r.KabusokuSikyuKbn;
    rec.ClearMonth = r.ClearMonth;
}

void procSimeSikyuGlobalSet(db::Table& t, TKaisyaDef& rec)
{
    procSimeSikyuGlobalSet(funcSimeSikyuRowRead(t), rec);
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
    for (int r = 0; r < 4; ++r)
        if (row.SyoyoSikyu[r] > 0)
            in.syoyo.push_back({true, row.SyoyoSikyu[r], row.SyoyoMei[r]});
    in.nencho = funcNenchoKindOf(row.NenchoSyori);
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
