/*
 * Holds the working state of the social-insurance steps and moves it between table rows and
 * memory. procSyahoYMSet or procSetTeijiYM derives the working period from the company calendar in
 * KaisyaDef. The procSyahoParmRead functions load a revision row into the single global SyahoParm,
 * and the write functions store it back, both driven by one list of field descriptions so that
 * datasets and SyahoRow use the same columns. Rates are gathered into a TSyahoRates and then
 * spread over the copy or over a row. The last functions delete rows a year old and build the list
 * of revision months.
 */
#include "socialins/uSyaho.h"

#include "foundation/core/ClosingFlags.h"
#include "foundation/core/uGengo.h"
#include "foundation/core/uGlobal.h"
#include "platform/db/Query.h"
#include "platform/db/Table.h"
#include "socialins/SyahoFields.h"

#include <functional>
#include <array>
#include <string>
#include <vector>

namespace wd::socialins {

// The working period, 0 until procSyahoYMSet or procSetTeijiYM has set it. Both write the same two
// variables, so the later call decides the period.
int SyahoWorkYY = 0;
int SyahoWorkMM = 0;
// The one working copy: reading another row overwrites it, so changes must be written back before
// the next read.
TSyahoParm SyahoParm;
// Stands between the visible text of a list entry and its date; the 24 blanks push the date away
// from the text.
const QString kKaiteiSeparator = QString(24, QLatin1Char(' ')) + QLatin1Char('*');

// Copies the current row without moving the dataset. The caller's query has to deliver all the
// columns named here.
TSyahoSyain funcSyahoSyainRead(db::Dataset& e)
{
    TSyahoSyain s;
    s.SearchKey = e[QStringLiteral("SearchKey")].asInteger();
    s.SyugyoKbn = e[QStringLiteral("SyugyoKbn")].asInteger();
    s.TaisyokuDay = e[QStringLiteral("TaisyokuDay")].asDateTime();
    s.KyusyokuEDay = e[QStringLiteral("KyusyokuEDay")].asDateTime();
    s.BirthDay = e[QStringLiteral("BirthDay")].asDateTime();
    s.PartFlg = e[QStringLiteral("PartFlg")].asBoolean();
    s.MultiWorkFlg = e[QStringLiteral("MultiWorkFlg")].asBoolean();
    s.FollowKyuyoFlg = e[QStringLiteral("FollowKyuyoFlg")].asBoolean();
    s.KenkoFlg = e[QStringLiteral("KenkoFlg")].asBoolean();
    s.KonenFlg = e[QStringLiteral("KonenFlg")].asBoolean();
    s.KenkoGetDay = e[QStringLiteral("KenkoGetDay")].asDateTime();
    s.KonenGetDay = e[QStringLiteral("KonenGetDay")].asDateTime();
    s.SikyuKbn = e[QStringLiteral("SikyuKbn")].asInteger();
    s.WorkDaysMonth = e[QStringLiteral("WorkDaysMonth")].asFloat();
    s.KotsuKikan = e[QStringLiteral("KotsuKikan")].asInteger();
    s.Todohuken = e[QStringLiteral("Todohuken")].asInteger();
    s.KenkoHoken_A = currencyOf(e[QStringLiteral("KenkoHoken_A")]);
    s.KonenHoken_A = currencyOf(e[QStringLiteral("KonenHoken_A")]);
    s.Housyu = currencyOf(e[QStringLiteral("Housyu")]);
    s.JyuzenY = e[QStringLiteral("JyuzenY")].asInteger();
    s.JyuzenM = e[QStringLiteral("JyuzenM")].asInteger();
    return s;
}

// ---------------------------------------------------------------- company calendar

int funcSyahoMM(int month)
{
    const TKaisyaDef& k = KaisyaDef;
    const std::int32_t months[12] = {k.SyahoMM01, k.SyahoMM02, k.SyahoMM03, k.SyahoMM04, k.SyahoMM05, k.SyahoMM06,
                                     k.SyahoMM07, k.SyahoMM08, k.SyahoMM09, k.SyahoMM10, k.SyahoMM11, k.SyahoMM12};
    return month >= 1 && month <= 12 ? months[month - 1] : 0;
}

TDateTime funcKyuyoSikyu(int month)
{
    const TKaisyaDef& k = KaisyaDef;
    const double dates[12] = {k.KyuyoSikyu01, k.KyuyoSikyu02, k.KyuyoSikyu03, k.KyuyoSikyu04,
                              k.KyuyoSikyu05, k.KyuyoSikyu06, k.KyuyoSikyu07, k.KyuyoSikyu08,
                              k.KyuyoSikyu09, k.KyuyoSikyu10, k.KyuyoSikyu11, k.KyuyoSikyu12};
    // Date 0 stands for no date when the month is outside 1 to 12.
    return month >= 1 && month <= 12 ? dates[month - 1] : 0;
}

TDateTime funcKyuyoSimebi(int month)
{
    const TKaisyaDef& k = KaisyaDef;
    const double dates[12] = {k.KyuyoSimebi01, k.KyuyoSimebi02, k.KyuyoSimebi03, k.KyuyoSimebi04,
                              k.KyuyoSimebi05, k.KyuyoSimebi06, k.KyuyoSimebi07, k.KyuyoSimebi08,
                              k.KyuyoSimebi09, k.KyuyoSimebi10, k.KyuyoSimebi11, k.KyuyoSimebi12};
    return month >= 1 && month <= 12 ? dates[month - 1] : 0;
}

// The calendar year of a salary month's social-insurance month, which can fall across New Year.
// With SyoriNen 2024, January assigned to month 12 gives 2023 and December assigned to month 1
// gives 2025; other combinations give 2024.
int funcSyahoYear(int month)
{
    const int y = KaisyaDef.SyoriNen;
    const int b = funcSyahoMM(month);
    if (month == 1 && b == 12)
        return y - 1;
    if (month == 12 && b == 1)
        return y + 1;
    return y;
}

// ---------------------------------------------------------------- rates

TSyahoRates funcSyahoRatesGet(const db::Database& company, int todohuken)
{
    db::Query q(company, QStringLiteral("SELECT KihonKyuyoS + TokuteiKyuyoS, KihonKyuyoB + TokuteiKyuyoB "
                                        "FROM tHoken WHERE SearchKey = :Key"));
    q.bind(QStringLiteral("Key"), todohuken);
    q.open();
    // Without a row for the prefecture the health rates are 0, while the other three insurances
    // still get the company's rates.
    return q.eof() ? funcSyahoRatesOf(0, 0) : funcSyahoRatesOf(q.field(0).asFloat(), q.field(1).asFloat());
}

// Only the health rates depend on the prefecture and are passed in; nursing care, pension and fund
// rates come from KaisyaDef at the time of the call.
TSyahoRates funcSyahoRatesOf(double healthInsured, double healthEmployer)
{
    TSyahoRates r;
    r.S[Kenko] = healthInsured;
    r.B[Kenko] = healthEmployer;
    const TKaisyaDef& k = KaisyaDef;
    r.S[Kaigo] = k.KaigoSRitu;
    r.B[Kaigo] = k.KaigoBRitu;
    r.S[Konen] = k.KounenSKRitu;
    r.B[Konen] = k.KounenBKRitu;
    r.S[Kokin] = k.KoukinSRitu;
    r.B[Kokin] = k.KoukinBRitu;
    return r;
}

void procSyahoRatesSet(TSyahoParm& parm, bool teiji, const TSyahoRates& rates)
{
    // A reference to the chosen 4 by 4 array, so the assignments land in parm itself. The other
    // set is not touched.
    double (&set)[4][4] = teiji ? parm.RituT : parm.Ritu;
    for (int i = 0; i < 4; ++i) {
        // Both slots of a side get the same rate: SB and SA the insured's, BB and BA the
        // employer's.
        set[RateSB][i] = set[RateSA][i] = rates.S[i];
        set[RateBB][i] = set[RateBA][i] = rates.B[i];
    }
}

namespace {

// Both name arrays are indexed with the same numbers as the rate arrays, so their order must
// follow the insurance and slot constants. A changed order would store rates under the wrong
// columns.
const char* const kInsuranceNames[4] = {"Kenko", "Kaigo", "Konen", "Kokin"};
const char* const kSlotNames[4] = {"SB", "SA", "BB", "BA"};

// "KenkoRituSBT" ...: made once, as every row a step prepares sets them all.
const std::string& rateName(int slot, int insurance, bool teiji)
{
    // The index is slot * 8 + insurance * 2 + 1 for teiji: slot 3, insurance 2, teiji gives 24 + 4
    // + 1 = 29, "KonenRituBAT". The names are static, so the returned reference stays valid.
    static const auto names = [] {
        std::array<std::string, 32> n;
        for (int s = 0; s < 4; ++s)
            for (int i = 0; i < 4; ++i)
                for (int t = 0; t < 2; ++t)
                    n[size_t(s * 8 + i * 2 + t)] =
                        std::string(kInsuranceNames[i]) + "Ritu" + kSlotNames[s] + (t ? "T" : "");
        return n;
    }();
    return names[size_t(slot * 8 + insurance * 2 + (teiji ? 1 : 0))];
}

}  // namespace

// Fills all 32 rate fields of the row, both the teiji set and the other, from the same eight
// rates.
void procSyahoRowRatesSet(db::Dataset& rows, const TSyahoRates& rates)
{
    for (bool teiji : {true, false})
        for (int i = 0; i < 4; ++i)
            for (int slot = 0; slot < 4; ++slot)
                setIfChanged(syahoField(rows, rateName(slot, i, teiji)),
                             slot == RateSB || slot == RateSA ? rates.S[i] : rates.B[i]);
}

void procSyahoRowRatesSet(SyahoRow& row, const TSyahoRates& rates)
{
    // Column numbers are looked up by name once and reused for later rows. Here t = 0 is the teiji
    // set, the reverse of rateName's own index, so the filling loop and the loop below must keep
    // the same t * 16 + i * 4 + slot layout.
    static const auto cols = [] {
        std::array<int, 32> c{};
        for (int t = 0; t < 2; ++t)
            for (int i = 0; i < 4; ++i)
                for (int slot = 0; slot < 4; ++slot)
                    c[size_t(t * 16 + i * 4 + slot)] = syahoIndex(rateName(slot, i, t == 0));
        return c;
    }();
    for (int t = 0; t < 2; ++t)
        for (int i = 0; i < 4; ++i)
            for (int slot = 0; slot < 4; ++slot)
                row.set(cols[size_t(t * 16 + i * 4 + slot)], slot == RateSB || slot == RateSA ? rates.S[i] : rates.B[i]);
}

// ---------------------------------------------------------------- working period

void procSyahoYMSet()
{
    // A KyuyoSyoriMM outside 1 to 12 leaves working month 0 with the year SyoriNen.
    const int m = KaisyaDef.KyuyoSyoriMM;
    SyahoWorkMM = funcSyahoMM(m);
    SyahoWorkYY = funcSyahoYear(m);
}

void procSetTeijiYM(const db::Database& company)
{
    const int m = KaisyaDef.KyuyoSyoriMM;
    int b;
    // Before the first salary month is reached, January's social-insurance month is taken.
    if (m < 1) {
        b = funcSyahoMM(1);
    } else {
        const bool finalised = m <= 12 && closingFlag(company, ClosingKind::Salary, m).value_or(false);
        // Once the month's salary is finalised the next month counts. December stays as it is,
        // since there is no month 13 to look up. A closingFlag error leaves here before the
        // working period is changed.
        b = (m == 12 || !finalised) ? funcSyahoMM(m) : funcSyahoMM(m + 1);
    }
    const int y = KaisyaDef.SyoriNen;
    // The calendar year of the latest July not after month b of the
    // processing year: where b falls in the year depends on the start.
    switch (KaisyaDef.SyahoKaisiMM) {
    // The year runs from December of the year before to November. With SyoriNen 2024, b = 12 is
    // December 2023, so the latest July is that of 2023; b = 8 gives 2024.
    case 0:
        SyahoWorkYY = (b >= 7 && b <= 11) ? y : y - 1;
        break;
    // The year runs from January to December, so only b of 7 or more has reached this year's July.
    case 1:
        SyahoWorkYY = (b >= 7) ? y : y - 1;
        break;
    // The year runs from February to January of the next year. With SyoriNen 2024, b = 1 is
    // January 2025 and gives July 2024; b = 4 gives July 2023.
    case 2:
        SyahoWorkYY = (b >= 2 && b <= 6) ? y - 1 : y;
        break;
    // Another start value leaves SyahoWorkYY as it was, though the month is still set to 7.
    default:
        break;
    }
    SyahoWorkMM = 7;
}

// ---------------------------------------------------------------- working copy

namespace {

// The C++ type of the member. It must match the declaration in TSyahoParm, because members are
// reached through an untyped pointer and cast by this value.
enum class Kind { Int, Cur, Bool, Str, Float };
// Decides which write stores a field: Month goes out with the full write alone, Kettei with the
// full write and with procSyahoKetteiWrite.
enum class Group { Kept, Month, Kettei };  // Kept: read, never written back

// Ties one table column to one member of the working copy. name must stay declared before col,
// whose initialiser looks the column up by it.
struct ParmField {
    std::string name;
    Kind kind;
    Group group;
    // Used just once, to find the offset; reads and writes then go through memberOf.
    std::function<void*(TSyahoParm&)> at;
    int col = syahoIndex(name);  // in the catalogue's layout
    std::ptrdiff_t offset = 0;   // of the member in the working copy, found once
};

// Builds the list that both reads and both writes walk. A new column needs an entry here with the
// right kind and group, or it is neither loaded nor stored.
std::vector<ParmField> makeParmFields()
{
    std::vector<ParmField> v;
    auto add = [&v](const std::string& name, Kind kind, Group group, std::function<void*(TSyahoParm&)> at) {
        v.push_back({name, kind, group, std::move(at)});
    };
// The column carries the member's own name, so renaming a member in TSyahoParm also changes the
// column looked up.
#define WD_FIELD(member, kind, group) \
    add(#member, Kind::kind, Group::group, [](TSyahoParm& p) -> void* { return &p.member; })
// Columns numbered 3 to 1 map to the array elements of the same number: "SiharaiKiso3MM" is
// SiharaiKisoMM[3]. Element 0 has no column.
#define WD_SLOTS(prefix, suffix, member, kind, group)                                                   \
    for (int n = 3; n >= 1; --n)                                                                        \
        add(prefix + std::to_string(n) + suffix, Kind::kind, Group::group,                              \
            [n](TSyahoParm& p) -> void* { return &p.member[n]; });

    WD_FIELD(SearchKey, Int, Month);
    WD_FIELD(SyainKey, Int, Month);
    WD_FIELD(KaiteiYY, Int, Month);
    WD_FIELD(KaiteiMM, Int, Month);
    WD_SLOTS("SiharaiKiso", "MM", SiharaiKisoMM, Int, Month)
    WD_SLOTS("SiharaiKiso", "DD", SiharaiKisoDD, Int, Kettei)
    WD_SLOTS("HousyuKinsen", "", HousyuKinsen, Cur, Kettei)
    WD_SLOTS("HousyuGenbutu", "", HousyuGenbutu, Cur, Kettei)
    WD_FIELD(SoukeiTeiji, Cur, Kettei);
    WD_FIELD(HeikinTeiji, Cur, Kettei);
    WD_FIELD(KetteiKenpo, Cur, Kettei);
    WD_FIELD(KetteiKounen, Cur, Kettei);
    WD_FIELD(SyuHeikinTeiji, Cur, Kettei);
    WD_FIELD(SoukeiZuiji, Cur, Kettei);
    WD_FIELD(HeikinZuiji, Cur, Kettei);
    WD_FIELD(KaiteiKenpo, Cur, Kettei);
    WD_FIELD(KaiteiKounen, Cur, Kettei);
    WD_FIELD(SyuHeikinZuiji, Cur, Kettei);
    WD_FIELD(JyuzenKenpo, Cur, Kettei);
    WD_FIELD(JyuzenKounen, Cur, Kettei);
    WD_FIELD(Bikou, Str, Kettei);
    WD_FIELD(SokyuSiharai, Cur, Kettei);
    WD_FIELD(SyoukyuSa, Cur, Kettei);
    WD_FIELD(SyoukyuMM, Int, Kettei);
    WD_FIELD(SyuseiFlg, Bool, Kettei);
    WD_FIELD(TeijiFlg, Bool, Kettei);
    WD_FIELD(TeijiExecFlg, Bool, Kettei);
    WD_FIELD(SanKisoRepMakeKbn, Int, Kettei);
    WD_FIELD(ZuijiFlg, Bool, Kettei);
    WD_FIELD(ZuijiExecFlg, Bool, Kettei);
    WD_FIELD(GetuHenRepMakeKbn, Int, Kettei);
    WD_FIELD(Zuiji8Flg, Bool, Kettei);
    WD_FIELD(Zuiji910Flg, Bool, Kettei);
    WD_FIELD(Ikou7Flg, Bool, Kettei);
    WD_FIELD(KoteiChingin, Cur, Month);
    WD_FIELD(KoteiChgKbn, Int, Month);
    WD_SLOTS("Kiso", "DD", KisoDD, Int, Month)
    WD_SLOTS("Kinsen", "", Kinsen, Cur, Month)
    WD_SLOTS("Genbutu", "", Genbutu, Cur, Month)
    WD_FIELD(KenkoGetugaku, Cur, Month);
    WD_FIELD(KonenGetugaku, Cur, Month);
    WD_FIELD(Housyu, Cur, Month);
    // The lambda captures slot, i and teiji by value because it outlives the loops that set them.
    for (bool teiji : {true, false})
        for (int slot = 0; slot < 4; ++slot)
            for (int i = 0; i < 4; ++i)
                add(rateName(slot, i, teiji), Kind::Float, Group::Month, [=](TSyahoParm& p) -> void* {
                    return teiji ? &p.RituT[slot][i] : &p.Ritu[slot][i];
                });
    WD_FIELD(SyoukyuSaT, Cur, Kettei);
    WD_FIELD(SyoukyuTMM, Int, Kettei);
    // The Kept columns are loaded for the calculation to look at; neither write loop covers their
    // group.
    WD_FIELD(SyuHeikinTeijiW, Cur, Kept);
    WD_FIELD(SyuHeikinZuijiW, Cur, Kept);
    WD_FIELD(SokyuSiharaiW, Cur, Kept);
    WD_FIELD(SyoukyuSaTW, Cur, Kept);
    WD_FIELD(SyoukyuTMMW, Int, Kept);
    WD_FIELD(SyoukyuSaW, Cur, Kept);
    WD_FIELD(SyoukyuMMW, Int, Kept);
    WD_FIELD(IkujiFlg, Bool, Month);
    WD_FIELD(NonHousyuChg, Bool, Month);
    WD_FIELD(JyuzenY, Int, Month);
    WD_FIELD(JyuzenM, Int, Month);
    WD_FIELD(JyuzenYear, Int, Kettei);
    WD_FIELD(JyuzenMonth, Int, Kettei);
#undef WD_FIELD
#undef WD_SLOTS
    // Offsets are measured on one sample object and hold for other TSyahoParm objects, provided
    // that the accessor points inside the object itself and not to memory it owns elsewhere.
    static TSyahoParm sample;
    for (ParmField& f : v)
        f.offset = static_cast<char*>(f.at(sample)) - reinterpret_cast<char*>(&sample);
    return v;
}

void* memberOf(TSyahoParm& p, const ParmField& f)
{
    return reinterpret_cast<char*>(&p) + f.offset;
}

const std::vector<ParmField>& parmFields()
{
    // Built on first use and then kept, so column lookups and offsets are worked out once.
    static const std::vector<ParmField> fields = makeParmFields();
    return fields;
}

void readField(const ParmField& pf, const db::Field& f, TSyahoParm& p)
{
    void* at = memberOf(p, pf);
    switch (pf.kind) {
    case Kind::Int:
        *static_cast<int*>(at) = f.asInteger();
        break;
    case Kind::Cur:
        *static_cast<Currency*>(at) = currencyOf(f);
        break;
    case Kind::Bool:
        *static_cast<bool*>(at) = f.asBoolean();
        break;
    case Kind::Str:
        *static_cast<QString*>(at) = f.asString();
        break;
    case Kind::Float:
        *static_cast<double*>(at) = f.asFloat();
        break;
    }
}

void writeField(const ParmField& pf, const db::Field& f, TSyahoParm& p)
{
    void* at = memberOf(p, pf);
    switch (pf.kind) {
    case Kind::Int:
        setIfChanged(f, *static_cast<int*>(at));
        break;
    case Kind::Cur:
        setIfChanged(f, *static_cast<Currency*>(at));
        break;
    case Kind::Bool:
        setIfChanged(f, *static_cast<bool*>(at));
        break;
    case Kind::Str:
        setIfChanged(f, *static_cast<QString*>(at));
        break;
    case Kind::Float:
        setIfChanged(f, *static_cast<double*>(at));
        break;
    }
}

// The source is the global SyahoParm, so the copy must belong to the row the dataset stands on; no
// key is compared here.
void writeGroup(db::Dataset& rows, Group group)
{
    for (const ParmField& pf : parmFields())
        if (pf.group == group)
            writeField(pf, syahoField(rows, pf.col, pf.name), SyahoParm);
}

}  // namespace

// Loads all the groups, Kept included, and so replaces the whole mapped content of the working
// copy.
void procSyahoParmRead(db::Dataset& rows)
{
    for (const ParmField& pf : parmFields())
        readField(pf, syahoField(rows, pf.col, pf.name), SyahoParm);
}

void procSyahoParmWrite(db::Dataset& rows)
{
    writeGroup(rows, Group::Month);
    procSyahoKetteiWrite(rows);
}

// Stores the decisions alone; the row's month fields keep their table values even if the working
// copy has changed them.
void procSyahoKetteiWrite(db::Dataset& rows)
{
    writeGroup(rows, Group::Kettei);
}

// The same load from an in-memory row, addressed by column number. A new Kind needs a case here as
// well as in readField.
void procSyahoParmRead(const SyahoRow& row)
{
    TSyahoParm& p = SyahoParm;
    for (const ParmField& pf : parmFields()) {
        void* at = memberOf(p, pf);
        switch (pf.kind) {
        case Kind::Int:
            *static_cast<int*>(at) = row.integer(pf.col);
            break;
        case Kind::Cur:
            *static_cast<Currency*>(at) = row.currency(pf.col);
            break;
        case Kind::Bool:
            *static_cast<bool*>(at) = row.boolean(pf.col);
            break;
        case Kind::Str:
            *static_cast<QString*>(at) = row.text(pf.col);
            break;
        case Kind::Float:
            *static_cast<double*>(at) = row.real(pf.col);
            break;
        }
    }
}

void procSyahoParmWrite(SyahoRow& row)
{
    TSyahoParm& p = SyahoParm;
    // The month fields, then the decisions, as the table's write does.
    for (const Group group : {Group::Month, Group::Kettei})
        for (const ParmField& pf : parmFields()) {
            if (pf.group != group)
                continue;
            void* at = memberOf(p, pf);
            switch (pf.kind) {
            case Kind::Int:
                row.set(pf.col, *static_cast<int*>(at));
                break;
            case Kind::Cur:
                row.set(pf.col, *static_cast<Currency*>(at));
                break;
            case Kind::Bool:
                row.set(pf.col, *static_cast<bool*>(at));
                break;
            case Kind::Str:
                row.set(pf.col, *static_cast<QString*>(at));
                break;
            case Kind::Float:
                row.set(pf.col, *static_cast<double*>(at));
                break;
            }
        }
}

// ---------------------------------------------------------------- deletion

void procSyahoDataDelete(const db::Database& company)
{
    const int m = KaisyaDef.KyuyoSyoriMM;
    // A month outside 1 to 12 stands for the December salary of the year before.
    const int b = funcSyahoMM(m >= 1 && m <= 12 ? m : 12);
    if (b == 8)
        return;
    int year;
    if (m >= 1 && m <= 12)
        year = funcSyahoYear(m);
    else
        year = (b == 11 || b == 12) ? KaisyaDef.SyoriNen - 1 : KaisyaDef.SyoriNen;
    // Twelve months back: the same month a year earlier. August's rows
    // go with September's, since no month deletes them on its own.
    db::Query q(company, QStringLiteral("DELETE FROM tSyaho WHERE KaiteiYY = :YY AND KaiteiMM IN (:MM)"));
    q.bind(QStringLiteral("YY"), year - 1);
    q.bindList(QStringLiteral("MM"), b == 9 ? QVariantList{9, 8} : QVariantList{b});
    q.execSQL();
}

// ---------------------------------------------------------------- revision-month list

namespace {

// Numbers months in one running line, so differences and steps cross New Year without special
// cases: January 2024 is 24288, and 24287 turns back into 24287 / 12 = 2023 and 24287 % 12 + 1 =
// 12.
int monthIndex(int year, int month)
{
    return year * 12 + (month - 1);
}

// The full date is needed because the era year depends on the day; the calendar year is used when
// GengoKubun is not 0.
QString yearText(int year, int month, int day)
{
    if (KaisyaDef.GengoKubun != 0)
        return QString::number(year);
    return funcGenDtToGengo(QStringLiteral("UNIT_TITTLE"), 2, encodeDate(year, month, day));
}

}  // namespace

// Appends the selectable revision months, newest first, and does not clear box. An unusable start
// year or current month appends nothing.
void procSetKaiteiList(const db::Database& company, QStringList& box, const QString& suffix, int withTeiji)
{
    const int m = KaisyaDef.KyuyoSyoriMM;
    bool finalised = false;
    try {
        finalised = m >= 1 && m <= 12 && closingFlag(company, ClosingKind::Salary, m).value_or(false);
    } catch (const db::DbError&) {
        finalised = false;  // an unreadable state counts as not finalised
    }

    // SyahoNen holds year and month as one number: 202304 is split into 2023 and 4. A month part
    // outside 1 to 12 is taken as January.
    const int start = KaisyaDef.SyahoNen;
    int sy = start / 100;
    int sm = start % 100;
    if (sm < 1 || sm > 12)
        sm = 1;
    if (sy < 1)
        return;

    int cy, cm;
    if (m >= 1 && m <= 12) {
        cy = funcSyahoYear(m);
        cm = funcSyahoMM(m);
    } else {
        // Before the first salary month the list ends at January's social-insurance month, which
        // belongs to the year before when it is 12.
        cm = funcSyahoMM(1);
        cy = KaisyaDef.SyoriNen - (cm == 12 ? 1 : 0);
    }
    if (cm < 1 || cm > 12)
        return;

    const int s = monthIndex(sy, sm);
    const int c = monthIndex(cy, cm);
    // Months from the start to the current one, both included, or 1 when the start is not earlier.
    const int n = s < c ? 1 + (c - s) : 1;
    const int newest = finalised ? c + 1 : c;
    // The first three months from the start are left out. Start January and current month June
    // give n = 6: unfinalised, 3 entries, June to April; finalised, 4 entries, July to April. At
    // most 12 are listed, and a count of 0 or less skips the loop.
    const int count = std::min(finalised ? n - 2 : n - 3, 12);
    for (int i = 0; i < count; ++i) {
        const int idx = newest - i;
        const int year = idx / 12;
        const int month = idx % 12 + 1;
        const QString date = formatDate(encodeDate(year, month, 1));
        // The annual determination gets its own entry just ahead of September's. Both carry 1
        // September as date; the extra blank before it tells them apart.
        if (withTeiji == 1 && month == 9)
            box.append(yearText(year, 7, 31) + QStringLiteral("年 定時決定") + kKaiteiSeparator + QLatin1Char(' ') +
                       date);
        box.append(yearText(year, month, funcLastDay(year, month)) + QStringLiteral("年") +
                   QString::asprintf(" %2d月", month) + suffix + kKaiteiSeparator + date);
    }
}

void procSetKaiteiListTeiji(const db::Database& company, QStringList& box, const QString& suffix)
{
    procSetKaiteiList(company, box, suffix, 1);
}

}  // namespace wd::socialins
