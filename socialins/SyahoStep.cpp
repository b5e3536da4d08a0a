#include "socialins/SyahoStep.h"

#include "socialins/StandardRemuneration.h"
#include "socialins/SyahoFields.h"

#include "foundation/core/uFunction.h"
#include "foundation/core/uGlobal.h"
#include "platform/db/Query.h"

#include <string>
#include <utility>
#include <vector>

namespace wd::socialins {

namespace {

const QString kSyainIndex = QStringLiteral("SyainIndex");

// (year, month) moved on by n months.
void addMonths(int& year, int& month, int n)
{
    const int idx = year * 12 + (month - 1) + n;
    year = idx / 12;
    month = idx % 12 + 1;
}

Currency yenDown(double value)
{
    return Currency::fromDouble(funcRoundDown(1, value));
}

// Fields named together, with their places in the catalogue's layout found
// once: every employee's rows are set by the same lists.
struct FieldList {
    FieldList(std::initializer_list<const char*> names)
    {
        for (const char* n : names)
            fields.emplace_back(syahoIndex(n), n);
    }
    std::vector<std::pair<int, const char*>> fields;
};

void setZero(db::Dataset& rows, const FieldList& names)
{
    for (const auto& [at, n] : names.fields)
        setIfChanged(syahoField(rows, at, n), 0);
}

void setFalse(db::Dataset& rows, const FieldList& names)
{
    for (const auto& [at, n] : names.fields)
        setIfChanged(syahoField(rows, at, n), false);
}

// The month fields of the three slots, as calculated and as used.
void zeroMonthFields(db::Dataset& rows)
{
    static const FieldList monthFields{"SiharaiKiso3DD", "SiharaiKiso2DD", "SiharaiKiso1DD", "HousyuKinsen3",
                                       "HousyuKinsen2", "HousyuKinsen1", "HousyuGenbutu3", "HousyuGenbutu2",
                                       "HousyuGenbutu1", "Kiso3DD", "Kiso2DD", "Kiso1DD", "Kinsen3", "Kinsen2",
                                       "Kinsen1", "Genbutu3", "Genbutu2", "Genbutu1", "KenkoGetugaku", "KonenGetugaku"};
    setZero(rows, monthFields);
}

void zeroSecondSet(db::Dataset& rows)
{
    static const FieldList secondSet{"SyuHeikinTeijiW", "SyuHeikinZuijiW", "SokyuSiharaiW", "SyoukyuSaTW",
                                     "SyoukyuTMMW", "SyoukyuSaW", "SyoukyuMMW", "JyuzenY", "JyuzenM"};
    setZero(rows, secondSet);
    static const FieldList secondFlags{"IkujiFlg", "NonHousyuChg"};
    setFalse(rows, secondFlags);
}

// Every result of the decisions, and the flags that steer them.
void resetDecisions(db::Dataset& rows)
{
    static const FieldList decisions{"SoukeiTeiji", "HeikinTeiji", "SyuHeikinTeiji", "KetteiKenpo", "KetteiKounen",
                                     "SoukeiZuiji", "HeikinZuiji", "SyuHeikinZuiji", "KaiteiKenpo", "KaiteiKounen",
                                     "JyuzenKenpo", "JyuzenKounen", "SokyuSiharai", "SyoukyuSa", "SyoukyuMM",
                                     "SanKisoRepMakeKbn", "GetuHenRepMakeKbn", "KoteiChgKbn", "SyoukyuSaT",
                                     "SyoukyuTMM", "JyuzenYear", "JyuzenMonth"};
    setZero(rows, decisions);
    setIfChanged(syahoField(rows, "Bikou"), QString());
    static const FieldList decisionFlags{"SyuseiFlg", "TeijiFlg", "TeijiExecFlg", "ZuijiFlg", "ZuijiExecFlg",
                                         "Zuiji8Flg", "Zuiji910Flg", "Ikou7Flg"};
    setFalse(rows, decisionFlags);
}

// The field of a slot: "Kiso" 3 "DD" is Kiso3DD.
std::string slotName(const char* prefix, int slot, const char* suffix = "")
{
    return prefix + std::to_string(slot) + suffix;
}

}  // namespace

// ---------------------------------------------------------------- run

SyahoRun::SyahoRun(const db::Database& company, GradeTable& grades, const db::Database& kubun,
                   const QString& kotsuTable)
    : company_(company), grades_(grades), rows_(company, QStringLiteral("tSyaho.db"))
{
    rows_.setIndexName(kSyainIndex);

    db::Query items(company, QStringLiteral("SELECT SearchKey, HousyuGetugaku, GetugakuHenkou FROM mKoumoku "
                                            "WHERE SearchKey IN (27, 29)"));
    for (items.open(); !items.eof(); items.next()) {
        TSyahoSources::ItemFlags& f = items.field(0).asInteger() == 27 ? item27_ : item29_;
        f = {true, items.field(1).asBoolean(), items.field(2).asBoolean()};
    }

    db::Query tukin(company, QStringLiteral("SELECT Syain, SikyuKankaku, TukinHi FROM tSTukin ORDER BY Syain, RowID"));
    for (tukin.open(); !tukin.eof(); tukin.next())
        commuting_[tukin.field(0).asInteger()].push_back(
            {tukin.field(1).asInteger(), Currency::fromDouble(tukin.field(2).asCurrency())});

    if (!kotsuTable.isEmpty()) {
        db::Table kotsu(kubun, kotsuTable);
        const db::Field id = kotsu.field(QStringLiteral("ID"));
        const db::Field limit = kotsu.field(QStringLiteral("Hikazei"));
        for (kotsu.first(); !kotsu.eof(); kotsu.next())
            exemption_.emplace(id.asInteger(), Currency::fromDouble(limit.asCurrency()));
    }

    db::Query hoken(company, QStringLiteral("SELECT SearchKey, KihonKyuyoS + TokuteiKyuyoS, "
                                            "KihonKyuyoB + TokuteiKyuyoB FROM tHoken"));
    for (hoken.open(); !hoken.eof(); hoken.next())
        health_.emplace(hoken.field(0).asInteger(), std::pair{hoken.field(1).asFloat(), hoken.field(2).asFloat()});
}

TSyahoSources SyahoRun::sources(const TSyahoSyain& e) const
{
    TSyahoSources s;
    s.item27 = item27_;
    s.item29 = item29_;
    if (const auto it = commuting_.find(e.SearchKey); it != commuting_.end())
        s.commuting = it->second;
    if (const auto it = exemption_.find(e.KotsuKikan); it != exemption_.end())
        s.exemptionLimit = it->second;
    const auto it = health_.find(e.Todohuken);
    s.rates = funcSyahoRatesOf(it == health_.end() ? 0.0 : it->second.first,
                               it == health_.end() ? 0.0 : it->second.second);
    return s;
}

// ---------------------------------------------------------------- base days

int SyahoStep::funcKisoDaysGet(int sikyuKbn, int absenceDays) const
{
    if (sikyuKbn == 1 && absenceDays > 0)
        return int(funcRoundUp(1, employee_.WorkDaysMonth));
    const int m = KaisyaDef.KyuyoSyoriMM;
    if (KaisyaDef.KisoNissu != 0) {
        const QDate end = toQDate(funcKyuyoSimebi(m));
        if (!end.isValid())
            return 0;
        const QDate start = KaisyaDef.Simebi == 99 ? QDate(end.year(), end.month(), 1) : end.addMonths(-1).addDays(1);
        return int(start.daysTo(end)) + 1;
    }
    int year = funcSyahoYear(m);
    int month = funcSyahoMM(m);
    if (month < 1 || month > 12)
        return 0;
    if (KaisyaDef.KisoTaisyo == 0)
        addMonths(year, month, -1);
    else if (KaisyaDef.KisoTaisyo == 2)
        addMonths(year, month, 1);
    return daysInMonth(year, month);
}

int SyahoStep::funcKisoDays() const
{
    const int absence = int(funcRoundUp(1, meisai_.KisoNissu2));
    const int worked = int(funcRoundUp(1, meisai_.KisoNissu1));
    const int pay = employee_.SikyuKbn;
    if (meisai_.KyusyokuKbn == 2)
        return pay >= 2 ? worked : 0;
    if (pay == 0)
        return funcKisoDaysGet(0, absence);
    if (pay == 1)
        return funcKisoDaysGet(1, absence) - absence;
    return worked;
}

// ---------------------------------------------------------------- commuting

Currency SyahoStep::funcTukinKinGet(int itemCode, int kind)
{
    Currency sum;
    for (const TSyahoSources::Commuting& c : sources_.commuting) {
        const double cost = c.tukinHi.toDouble();
        switch (c.sikyuKankaku) {
        case 0:
            sum += yenDown(cost);
            break;
        case 1:
            sum += yenDown(cost / 3);
            break;
        case 2:
            sum += yenDown(cost / 6);
            break;
        case 3:
            if (kind != -1)
                sum += yenDown(cost * meisai_.Kintai1Value);
            break;
        default:
            break;
        }
    }
    const Currency limit = sources_.exemptionLimit;
    if (itemCode == 27)
        return sum > limit ? Currency::fromDouble(funcRoundOff(1, (sum - limit).toDouble())) : Currency();
    return sum > limit ? limit : sum;
}

Currency SyahoStep::funcTukinSyahoGet(int kind)
{
    if (kind == 1)
        return Currency();
    Currency sum;
    for (int item : {27, 29}) {
        const TSyahoSources::ItemFlags& f = sources_.item(item);
        if (!f.exists || !(kind == -1 ? f.getugakuHenkou : f.housyuGetugaku))
            continue;
        int slot = -1, handSlot = -1;
        for (int i = 0; i < TSyahoMeisai::kSlots; ++i) {
            if (meisai_.SikyuKey[i] != item)
                continue;
            if (slot < 0)
                slot = i;
            if (handSlot < 0 && meisai_.SikyuInput[i])
                handSlot = i;
        }
        if (slot < 0)
            continue;
        // An amount typed on the payslip stands for the cash paid, not for
        // the fixed wage the commuting cost represents.
        sum += (kind == 0 && handSlot >= 0) ? meisai_.SikyuKin[handSlot] : funcTukinKinGet(item, kind);
    }
    return sum;
}

// ---------------------------------------------------------------- rows

bool SyahoStep::findRow(int syainKey, int year, int month)
{
    // One walk over the employee's rows finds them all; each is then
    // reached by its position.
    if (rowAtKey_ != syainKey) {
        rowAt_.clear();
        rows_.setRange({syainKey}, {syainKey});
        const db::Field yy = syahoField(rows_, "KaiteiYY");
        const db::Field mm = syahoField(rows_, "KaiteiMM");
        for (; !rows_.eof(); rows_.next())
            rowAt_[yy.asInteger() * 100 + mm.asInteger()] = rows_.bookmark();
        rows_.cancelRange();
        rowAtKey_ = syainKey;
    }
    const auto it = rowAt_.find(year * 100 + month);
    if (it == rowAt_.end())
        return false;
    rows_.gotoBookmark(it->second);
    return true;
}

void SyahoStep::appendRow(int syainKey, int year, int month)
{
    db::Table& rows = rows_;
    std::int32_t key = 0;
    // A row without its key would be unreachable for the yearly rollover
    // and every key look-up: without a key there is no row.
    if (!(sources_.counters ? funcReCountDrawBlock(rows.database(), *sources_.counters, QStringLiteral("SYAHO"), 1, key)
                            : funcReCountDraw(rows.database(), QStringLiteral("SYAHO"), key)))
        throw db::DbError(db::ErrorCode::General, QStringLiteral("レコードカウンタ SYAHO が取得できません。"));
    rows.append();
    setIfChanged(syahoField(rows, "SearchKey"), key);
    setIfChanged(syahoField(rows, "SyainKey"), syainKey);
    setIfChanged(syahoField(rows, "KaiteiYY"), year);
    setIfChanged(syahoField(rows, "KaiteiMM"), month);
    for (int n = 3; n >= 1; --n) {
        int y = year, m = month;
        addMonths(y, m, -n);
        setIfChanged(syahoField(rows, slotName("SiharaiKiso", n, "MM")), m);
    }
    zeroMonthFields(rows);
    static const FieldList totals{"KoteiChingin", "Housyu"};
    setZero(rows, totals);
    zeroSecondSet(rows);
    procSyahoRowRatesSet(rows, sources_.rates);
}

void SyahoStep::procSyahoRowPrepare(int syainKey, int mode)
{
    int year = SyahoWorkYY, month = SyahoWorkMM;
    addMonths(year, month, mode == 1 ? 3 : 4);
    db::Table& rows = rows_;
    const bool onLeave = meisai_.KyusyokuKbn == 2;
    if (findRow(syainKey, year, month)) {
        rows.edit();
        if (!onLeave)
            meisai_.KoteiChingin += funcTukinSyahoGet(-1);
    } else {
        appendRow(syainKey, year, month);
        if (!onLeave)
            meisai_.KoteiChingin += funcTukinSyahoGet(-1);
        // A row made now takes this month's fixed wage as its base, so
        // its slot 3 shows no change.
        setIfChanged(syahoField(rows, "KoteiChingin"), meisai_.KoteiChingin);
        static const FieldList average{"NenkanHeikin"};
        setZero(rows, average);
    }
    if (mode == 0) {
        zeroMonthFields(rows);
        setIfChanged(syahoField(rows, "KoteiChingin"), meisai_.KoteiChingin);
        static const FieldList remuneration{"Housyu"};
        setZero(rows, remuneration);
        procSyahoRowRatesSet(rows, sources_.rates);
        zeroSecondSet(rows);
    } else if (!onLeave) {
        meisai_.HousyuKinsen += funcTukinSyahoGet(0);
        meisai_.HousyuGenbutu += funcTukinSyahoGet(1);
    }
    resetDecisions(rows);
    rows.post();
    rowAt_[year * 100 + month] = rows.bookmark();
}

SyahoStep::Previous SyahoStep::previousAmounts(bool withTeiji)
{
    Previous p;
    db::Table& rows = rows_;
    const int w = SyahoWorkMM, y = SyahoWorkYY;
    const bool found = findRow(employee_.SearchKey, y, w);
    if (found && syahoField(rows, "ZuijiFlg").asBoolean()) {
        p.kenpo = currencyOf(syahoField(rows, "KaiteiKenpo"));
        p.kounen = currencyOf(syahoField(rows, "KaiteiKounen"));
    } else if (withTeiji && found && w == 7 && syahoField(rows, "TeijiFlg").asBoolean()) {
        p.kenpo = currencyOf(syahoField(rows, "KetteiKenpo"));
        p.kounen = currencyOf(syahoField(rows, "KetteiKounen"));
    } else {
        p.kenpo = employee_.KenkoHoken_A;
        p.kounen = employee_.KonenHoken_A;
        p.housyu = employee_.Housyu;
        p.year = employee_.JyuzenY;
        p.month = employee_.JyuzenM;
        return p;
    }
    p.housyu = employee_.KenkoFlg ? p.kenpo : employee_.KonenFlg ? p.kounen : Currency();
    p.year = syahoField(rows, "KaiteiYY").asInteger();
    p.month = syahoField(rows, "KaiteiMM").asInteger();
    return p;
}

void SyahoStep::fillMonth(int slot, int days)
{
    db::Table& rows = rows_;
    setIfChanged(syahoField(rows, slotName("Kiso", slot, "DD")), days);
    setIfChanged(syahoField(rows, slotName("SiharaiKiso", slot, "DD")), days);
    for (const char* prefix : {"Kinsen", "HousyuKinsen"})
        setIfChanged(syahoField(rows, slotName(prefix, slot)), meisai_.HousyuKinsen);
    for (const char* prefix : {"Genbutu", "HousyuGenbutu"})
        setIfChanged(syahoField(rows, slotName(prefix, slot)), meisai_.HousyuGenbutu);
}

namespace {

void writePrevious(db::Dataset& rows, Currency kenpo, Currency kounen, Currency housyu, int year, int month)
{
    setIfChanged(syahoField(rows, "KenkoGetugaku"), kenpo);
    setIfChanged(syahoField(rows, "KonenGetugaku"), kounen);
    setIfChanged(syahoField(rows, "Housyu"), housyu);
    setIfChanged(syahoField(rows, "JyuzenY"), year);
    setIfChanged(syahoField(rows, "JyuzenM"), month);
}

}  // namespace

int SyahoStep::funcSyahoMonthPost(int kind)
{
    db::Table& rows = rows_;
    const int w = SyahoWorkMM, y = SyahoWorkYY;
    const int key = employee_.SearchKey;
    const int days = funcKisoDays();
    const TSyahoRates& rates = sources_.rates;
    GradeTable& grades = grades_;

    if (kind == 0) {
        const Previous prev = previousAmounts(false);
        if (findRow(key, y, 7)) {
            rows.edit();
        } else {
            appendRow(key, y, 7);
            resetDecisions(rows);
        }
        fillMonth(7 - w, days);
        writePrevious(rows, prev.kenpo, prev.kounen, prev.housyu, prev.year, prev.month);
        procSyahoParmRead(rows);
        if (w == 6) {
            procTeijiKettei(grades, employee_);
            procSyahoRatesSet(SyahoParm, true, rates);
        }
        procSyahoParmWrite(rows);
        rows.post();
        rowAt_[y * 100 + 7] = rows.bookmark();
        return 1;
    }

    // The July row tells whether a monthly change already moved the
    // amounts that the rows of August to October start from.
    bool julyZuiji8 = false, july910 = false;
    if (findRow(key, y, 7)) {
        julyZuiji8 = syahoField(rows, "ZuijiFlg").asBoolean() &&
                     syahoField(rows, "Zuiji8Flg").asBoolean();
        july910 = syahoField(rows, "Zuiji910Flg").asBoolean();
    }
    auto zuiji = [&](int month) {
        return findRow(key, y, month) && syahoField(rows, "ZuijiFlg").asBoolean();
    };
    const bool B = julyZuiji8;
    const bool C = july910 && (zuiji(8) || zuiji(9));
    const Previous prev = previousAmounts(true);

    bool markJuly = false;
    for (int d = 1; d <= 3; ++d) {
        int year = y, month = w;
        addMonths(year, month, d);
        if (!findRow(key, year, month))
            continue;
        rows.edit();
        fillMonth(d, days);
        bool writePrev;
        switch (month) {
        case 8:
            writePrev = w != 7 || B;
            break;
        case 9:
            writePrev = (w != 7 && w != 8) || B || C;
            break;
        case 10:
            writePrev = w == 7 || ((w == 8 || w == 9) && (B || C));
            break;
        default:
            writePrev = true;
            break;
        }
        if (writePrev)
            writePrevious(rows, prev.kenpo, prev.kounen, prev.housyu, prev.year, prev.month);
        procSyahoParmRead(rows);
        if (d == 3)
            SyahoParm.KoteiChgKbn = meisai_.KoteiChingin > SyahoParm.KoteiChingin   ? 1
                                    : meisai_.KoteiChingin < SyahoParm.KoteiChingin ? -1
                                                                                    : 0;
        if (SyahoParm.SiharaiKisoMM[1] == w) {
            procZuijiKaitei(grades, employee_);
            if (SyahoParm.ZuijiFlg) {
                if (w == 6)
                    SyahoParm.Zuiji8Flg = true;
                if (w == 7 || w == 8)
                    markJuly = true;
            }
            procSyahoRatesSet(SyahoParm, false, rates);
        }
        procSyahoParmWrite(rows);
        rows.post();
    }
    if (markJuly && findRow(key, y, 7)) {
        rows.edit();
        setIfChanged(syahoField(rows, "Zuiji910Flg"), true);
        rows.post();
    }
    return 1;
}

void SyahoStep::procIkujiFlgSet(int syainKey)
{
    if (employee_.SyugyoKbn != 6 || employee_.KyusyokuEDay == 0)
        return;
    const QDate resumed = toQDate(employee_.KyusyokuEDay).addDays(1);
    const int m = KaisyaDef.KyuyoSyoriMM;
    db::Table& rows = rows_;
    for (int ahead : {2, 3}) {
        int year = SyahoWorkYY, month = SyahoWorkMM;
        addMonths(year, month, ahead);
        if (!findRow(syainKey, year, month))
            continue;
        // Two months ahead: the pay of the month before this one; three
        // months ahead: this month's.
        QDate paid;
        if (ahead == 3)
            paid = toQDate(funcKyuyoSikyu(m));
        else if (m == 1)
            paid = toQDate(funcKyuyoSikyu(1)).addMonths(-1);
        else
            paid = toQDate(funcKyuyoSikyu(m - 1));
        if (!paid.isValid() || paid.year() != resumed.year() || paid.month() != resumed.month())
            continue;
        rows.edit();
        setIfChanged(syahoField(rows, "IkujiFlg"), true);
        rows.post();
    }
}

// ---------------------------------------------------------------- the step

bool funcSyahoKeisan(db::Table& rows, GradeTable& grades, int payRound, TSyahoMeisai& meisai,
                     const TSyahoSyain& employee, const TSyahoSources& sources)
{
    if (payRound == 0)
        return true;
    if (SyahoWorkMM < 1 || SyahoWorkMM > 12)
        throw db::DbError(db::ErrorCode::General,
                          QStringLiteral("給与の処理月に社会保険の月が設定されていません。"));
    SyahoStep step(rows, grades, meisai, employee, sources);
    const int key = meisai.SyainKey;
    // The row a month ahead takes the fixed wage without the commuting
    // part added twice: only the mode 1 call leaves it in the payslip.
    const Currency fixed = meisai.KoteiChingin;
    step.procSyahoRowPrepare(key, 0);
    meisai.KoteiChingin = fixed;
    step.procSyahoRowPrepare(key, 1);
    step.procIkujiFlgSet(key);
    step.funcSyahoMonthPost(1);
    if (SyahoWorkMM >= 4 && SyahoWorkMM <= 6)
        step.funcSyahoMonthPost(0);
    return true;
}

bool funcSyahoKeisan(SyahoRun& run, int payRound, TSyahoMeisai& meisai, const TSyahoSyain& employee)
{
    return funcSyahoKeisan(run.rows(), run.grades(), payRound, meisai, employee, run.sources(employee));
}

}  // namespace wd::socialins
