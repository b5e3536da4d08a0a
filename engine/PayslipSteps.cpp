#include "engine/PayslipSteps.h"

#include "engine/dmMeisai.h"
#include "engine/EngineData.h"
#include "engine/PayOrder.h"
#include "engine/PayRules.h"
#include "engine/PayslipColumns.h"
#include "engine/PremiumMonths.h"
#include "engine/uNencho.h"
#include "foundation/core/TextKeyed.h"
#include "foundation/core/TimeText.h"
#include "foundation/core/uGlobal.h"
#include "foundation/formula/FormulaLanguage.h"
#include "platform/db/Database.h"
#include "platform/db/Query.h"

#include <QHash>

#include <algorithm>
#include <array>
#include <memory>

#include <cmath>
#include <optional>

namespace wd::engine {

namespace {

namespace mc = payslip::meisai;

// Item keys of the system items (the installation's initial items); the
// first of a pair is the salary's, the second the bonus's.
struct SystemKeys {
    int taxablePay, freePay, totalPay;                          // P1 P2 P3
    int health, pension, fund, employment, insuranceTotal, taxBase, tax, deductionsTotal;
    int basic, specific, care;                                  // parts of health
    int thisFraction, lastFraction, transfer1, transfer2, cash, balance, netPay;  // G2 G1 G5 G6 G7 G3 G4
};
constexpr SystemKeys kSalary{28, 30, 31, 35, 36, 37, 38, 39, 40, 41, 43, 106, 107, 108, 52, 53, 54, 55, 56, 57, 58};
constexpr SystemKeys kBonus{33, 78, 34, 44, 45, 46, 47, 48, 49, 50, 51, 109, 110, 111, 59, 60, 61, 62, 63, 64, 65};
constexpr int kResidentTax = 42;
// The pay items of an hourly-paid and a daily-paid employee's rates (their
// personal prices), and their pay systems on the employee record.
constexpr int kHourlyRate = 16;
constexpr int kHourlyPaySystem = 3;
constexpr int kDailyRate = 15;
constexpr int kDailyPaySystem = 2;

double toDouble(const Extended& e)
{
    return e.toDouble();
}

Currency yenOf(double v)
{
    return Currency::fromDouble(v);
}

// An attendance value as the payslip holds it: hours in the company's
// notation (hours.minutes unless TimeTani is 0), days and counts as
// numbers without trailing zeros.
QString attendanceText(double v, int unit)
{
    if (unit == 2 && KaisyaDef.TimeTani != 0)
        return funcMinutesText(int(std::llround(std::trunc(v) * 60 + (v - std::trunc(v)) * 100)));
    QString t = QString::number(v, 'f', 2);
    if (unit != 2) {
        while (t.endsWith(QLatin1Char('0')))
            t.chop(1);
        if (t.endsWith(QLatin1Char('.')))
            t.chop(1);
    }
    return t;
}

Currency money(const db::Field& f)
{
    return Currency::fromDouble(f.asCurrency());
}

QDate dateOf(TDateTime t)
{
    return toQDate(t);
}

Currency wholeYen(Currency c)
{
    // Amounts of a rule are whole yen; a stored premium may carry sen.
    return Currency::fromRaw(c.raw() / Currency::kScale * Currency::kScale);
}

// The rounding of an insurance's employee share from the company record.
PremiumRounding rounding(int code, const Extended& threshold)
{
    return {code, toDouble(threshold)};
}

// A value of a formula rounded at the yen by an item's rounding code (0 the
// company's default, 1 up, 2 half up, 3 down).
Currency roundItem(double v, int itemCode, int companyCode, const QString& itemName)
{
    int code = companyCode;
    switch (itemCode) {
    case 0: break;
    case 1: code = 0; break;
    case 2: code = 1; break;
    case 3: code = 2; break;
    default: throw PayslipRefused(QStringLiteral("端数処理の区分が正しくありません。（%1）").arg(itemName));
    }
    // A formula is worked in binary floating point: settle its last digits
    // before the rounding, so that 1.15 × 100 is 115 and not 114.99999.
    const double settled = std::round(v * 1e6) / 1e6;
    return yenOf(funcHasuuSyori(1, code, settled));
}

// Counts the runs (funcTableOpen): what is kept for a run is never taken
// for another one, of this company or the next.
quint64 runGeneration = 0;

// The installed tables of one pay date, looked up once per run and date:
// finding a table by its folder costs more than the rule itself. Each is
// read when first needed, so that a salary does not need the bonus table.
class LawOfPayDate {
public:
    static LawOfPayDate& of(const QDate& paid)
    {
        static LawOfPayDate kept;
        const quint64 serial = runGeneration;
        if (kept.serial_ != serial || kept.paid_ != paid) {
            kept = LawOfPayDate();
            kept.serial_ = serial;
            kept.paid_ = paid;
        }
        return kept;
    }
    const MonthlyTaxTable& monthly()
    {
        if (!monthly_)
            monthly_ = &monthlyTaxTable(kubun(), paid_);
        return *monthly_;
    }
    const ComputerRule& computer()
    {
        if (!computer_)
            computer_ = &computerRule(kubun(), paid_);
        return *computer_;
    }
    const BonusRateTable& bonus()
    {
        if (!bonus_)
            bonus_ = &bonusRateTable(kubun(), paid_);
        return *bonus_;
    }
    const std::vector<EmploymentRateRow>& employment()
    {
        if (!employment_)
            employment_ = &employmentRates(kubun());
        return *employment_;
    }
    Currency commuting(int kind)
    {
        if (const auto it = limits_.constFind(kind); it != limits_.constEnd())
            return *it;
        const Currency limit = commutingLimit(kubun(), paid_, kind);
        limits_.insert(kind, limit);
        return limit;
    }

private:
    static db::Database kubun() { return db::Database(QStringLiteral("KeltonKubun")); }
    quint64 serial_ = 0;
    QDate paid_;
    const MonthlyTaxTable* monthly_ = nullptr;
    const ComputerRule* computer_ = nullptr;
    const BonusRateTable* bonus_ = nullptr;
    const std::vector<EmploymentRateRow>* employment_ = nullptr;
    QHash<int, Currency> limits_;
};

// A coded formula read once: the same texts are evaluated for every
// employee. nullptr for a text that does not parse.
const formula::ParsedFormula* parsed(const QString& coded, formula::FormulaKind kind)
{
    static QHash<QString, std::shared_ptr<formula::ParsedFormula>> kept[2];
    // The layout's texts are the same texts for every payslip.
    static TextKeyed<const formula::ParsedFormula*> recent[2];
    const int k = kind == formula::FormulaKind::Condition ? 1 : 0;
    if (const auto* known = recent[k].find(coded))
        return *known;
    auto& cache = kept[k];
    auto it = cache.find(coded);
    if (it == cache.end()) {
        auto f = formula::parseCoded(coded, kind);
        it = cache.insert(coded, f ? std::make_shared<formula::ParsedFormula>(std::move(*f)) : nullptr);
    }
    return recent[k].keep(coded, it->get());
}

// A calculation unit price as mKeisanT and tKeiTObj define it, read once
// per run.
struct PriceDefinition {
    QString name;
    int unit = 0, way = 0, tani1 = 0, kbn1 = 0, bairitu = 0, tani2 = 0, kbn2 = 0;
    std::vector<int> items;
    // The items as the module read them last (itemsSerial): every payslip
    // sums the same score of items.
    mutable std::vector<const TItemDef*> defs;
    mutable quint64 defsOf = 0;
};
const PriceDefinition* priceDefinition(TdmMeisai& m, const QString& code)
{
    static quint64 serial = 0;
    static QHash<QString, std::shared_ptr<PriceDefinition>> kept;
    // The codes of the layout's formulas are the same texts for every payslip.
    static TextKeyed<const PriceDefinition*> recent;
    if (serial != runGeneration) {
        recent.clear();
        kept.clear();
        serial = runGeneration;
    }
    if (const auto* known = recent.find(code))
        return *known;
    if (const auto it = kept.constFind(code); it != kept.constEnd())
        return recent.keep(code, it->get());
    db::Table& t = m.tblKeisanTanka;
    if (!t.locate(QStringLiteral("ItemSign"), {code})) {
        kept.insert(code, nullptr);
        return recent.keep(code, nullptr);
    }
    auto d = std::make_shared<PriceDefinition>();
    d->name = t.field(QStringLiteral("ItemMei")).asString();
    d->unit = t.field(QStringLiteral("ItemTani")).asInteger();
    d->way = t.field(QStringLiteral("KeisanKubun")).asInteger();
    d->tani1 = t.field(QStringLiteral("HasuuTani1")).asInteger();
    d->kbn1 = t.field(QStringLiteral("HasuuKubun1")).asInteger();
    d->bairitu = t.field(QStringLiteral("Bairitu")).asInteger();
    d->tani2 = t.field(QStringLiteral("HasuuTani2")).asInteger();
    d->kbn2 = t.field(QStringLiteral("HasuuKubun2")).asInteger();
    const int priceKey = t.field(QStringLiteral("SearchKey")).asInteger();
    db::Table& o = m.tblKeisanTankaObj;
    o.setIndexName(QStringLiteral("TankaCodeIndex"));
    o.setRange({priceKey}, {priceKey});
    for (o.first(); !o.eof(); o.next())
        if (o.field(QStringLiteral("KeisanObj")).asBoolean())
            d->items.push_back(o.field(QStringLiteral("ShikyuCode")).asInteger());
    o.cancelRange();
    kept.insert(code, d);
    return recent.keep(code, d.get());
}

// What an operand code stands for, found once per code while the items
// stay as they were read.
struct OperandOf {
    enum Kind { Price, WorkDaysMonth, WorkHoursDay, WorkHoursMonth, Item, PersonalPrice, Nothing } kind = Nothing;
    int key = 0;
    int sign = 0;  // the item whose sign the code is, whatever it stands for
    const PriceDefinition* price = nullptr;  // of a calculation unit price; nullptr when it has none
    const TItemDef* item = nullptr;          // of an item, as the items were read
};

// A formula item of a layout slot as the run evaluates it: its condition
// and its two expressions read once, each operand resolved to what it
// stands for. Kept per slot while the slot holds the same texts and the
// items and the run are as they were.
struct SlotFormula {
    QString texts[3];  // condition, when true, when false: kept alive, so compared by identity
    quint64 items = 0, run = 0;
    bool made = false;
    const formula::ParsedFormula* parsed[3] = {};  // nullptr for a text that does not parse
    std::vector<OperandOf> operands[3];             // by the operand's place in its text
    std::vector<int> uses;  // the items the texts name, in their order: formed before this one
    bool trueBlank = true;  // the true expression is blank

    bool current(const QString* const* now, quint64 itemsNow, quint64 runNow) const
    {
        if (!made || items != itemsNow || run != runNow)
            return false;
        for (int i = 0; i < 3; ++i)
            if (texts[i].constData() != now[i]->constData() || texts[i].size() != now[i]->size())
                return false;
        return true;
    }
};

class Calc {
public:
    Calc(int kind, const QString& caption)
        : m_(*dmMeisai), p_(CurMeisai), c_(CurKoumoku), k_(dmMeisai->Layout), kind_(kind),
          keys_(kind == 1 ? kBonus : kSalary), caption_(caption),
          slots_(SlotsOfKeys::of(p_)), kintaiSlot_(slots_.kintaiSlot), sikyuSlot_(slots_.sikyuSlot),
          koujoSlot_(slots_.koujoSlot), gokeiSlot_(slots_.gokeiSlot)
    {
        // Slots no list names keep their values: they are formed already.
        sikyuFormed_.fill(true);
        koujoFormed_.fill(true);
        kintaiFormed_.fill(true);
        for (const std::vector<int>* list : {&k_.SikyuKoteiKey, &k_.SikyuKeisanKey, &k_.SikyuTKeisanKey,
                                             &k_.SikyuTSyukeiKey})
            for (int s : *list)
                sikyuFormed_[s] = false;
        for (const std::vector<int>* list : {&k_.KoujoKoteiKey, &k_.KoujoKeisanKey, &k_.KoujoTKeisanKey,
                                             &k_.KoujoTSyukeiKey})
            for (int s : *list)
                koujoFormed_[s] = false;
        for (int s : k_.KintaiKey)
            kintaiFormed_[s] = false;
        payDate_ = kind == 1 ? syoyoSikyu(CurShikyuKai) : kyuyoSikyu(CurShikyuKai);
        closingDate_ = kind == 1 ? payDate_ : kyuyoSimebi(CurShikyuKai);
        syainKey_ = p_.SyainKey;
    }

    void run()
    {
        // A: attendance is kept; its values are formed by the steps before.
        for (int s : k_.KintaiKey)
            kintaiFormed_[s] = true;
        fixedItems(true, k_.SikyuKoteiKey);                      // B
        formulaItems(true, k_.SikyuKeisanKey);                   // C
        payTotals();                                             // D, E
        fixedItems(false, k_.KoujoKoteiKey);                     // F
        formulaItems(false, k_.KoujoKeisanKey);                  // G
        premiums();                                              // H
        deductionTotals();                                       // I
        netPay();                                                // J
    }

private:
    // The slot of each item key on a payslip: the first slot holding it.
    // Payslips of one layout hold the same keys, so the maps are made again
    // only when the keys differ from the last payslip's.
    // The first slot of each key, by the key's place in a short list: a
    // payslip asks for slots of keys a few hundred times, and item keys are
    // small numbers. A key beyond the list is found by a hash.
    class SlotOfKey {
    public:
        // Asked a few hundred times a payslip: the list's look-up stays
        // small enough to be taken in place, the hash's is called.
        int value(int key) const
        {
            if (key >= 0 && std::size_t(key) < byKey_.size()) [[likely]]
                return byKey_[std::size_t(key)];
            return largeValue(key);
        }
        bool contains(int key) const { return value(key) != 0; }
        void insert(int key, int slot)
        {
            if (key >= 0 && key < kDirect) {
                if (std::size_t(key) >= byKey_.size())
                    byKey_.resize(std::size_t(key) + 1, 0);
                byKey_[std::size_t(key)] = slot;
            } else {
                large_.insert(key, slot);
            }
        }

    private:
        [[gnu::noinline]] int largeValue(int key) const { return large_.value(key); }
        static constexpr int kDirect = 4096;
        std::vector<int> byKey_;
        QHash<int, int> large_;
    };

    struct SlotsOfKeys {
        TSlots<int, kKintaiSlots> kintai;
        TSlots<int, kSikyuSlots> sikyu;
        TSlots<int, kKoujoSlots> koujo;
        TSlots<int, kGokeiSlots> gokei;
        SlotOfKey kintaiSlot, sikyuSlot, koujoSlot, gokeiSlot;
        bool made = false;

        static const SlotsOfKeys& of(const TMeisai& p)
        {
            static SlotsOfKeys kept;
            if (kept.made && kept.kintai == p.KintaiKey && kept.sikyu == p.SikyuKey && kept.koujo == p.KoujoKey
                && kept.gokei == p.GokeiKey)
                return kept;
            kept = SlotsOfKeys();
            kept.kintai = p.KintaiKey;
            kept.sikyu = p.SikyuKey;
            kept.koujo = p.KoujoKey;
            kept.gokei = p.GokeiKey;
            firstSlots(kept.kintai, kept.kintaiSlot);
            firstSlots(kept.sikyu, kept.sikyuSlot);
            firstSlots(kept.koujo, kept.koujoSlot);
            firstSlots(kept.gokei, kept.gokeiSlot);
            kept.made = true;
            return kept;
        }
        template <int N>
        static void firstSlots(const TSlots<int, N>& keys, SlotOfKey& slotOf)
        {
            for (int s = 1; s <= N; ++s)
                if (keys[s] && !slotOf.contains(keys[s]))
                    slotOf.insert(keys[s], s);
        }
    };

    // ------------------------------------------------------------ the employee

    db::Field field(const char* name) { return syainField(name); }
    int integer(const char* name) { return field(name).asInteger(); }
    // Whether unit-price items count at their unit price (KeisanKbn 0),
    // asked by many operands of a payslip's formulas.
    bool byUnitPrice()
    {
        if (byUnitPrice_ < 0)
            byUnitPrice_ = integer("KeisanKbn") == 0 ? 1 : 0;
        return byUnitPrice_ == 1;
    }
    // The employee's scheduled hours and days, the divisors of the
    // calculation unit prices.
    struct Schedule {
        double timeMonth = 0, timeDay = 0, daysMonth = 0;
    };
    const Schedule& schedule()
    {
        if (!schedule_) {
            schedule_.emplace();
            schedule_->timeMonth = number("WorkTimeMonth");
            schedule_->timeDay = number("WorkTimeDay");
            schedule_->daysMonth = number("WorkDaysMonth");
        }
        return *schedule_;
    }
    bool flag(const char* name) { return field(name).asBoolean(); }
    double number(const char* name) { return field(name).asFloat(); }
    Currency amount(const char* name) { return money(field(name)); }

    QString itemName(int key) const
    {
        const TItemDef* d = m_.item(key);
        return d ? d->ItemMei : QString::number(key);
    }

    // The employee's unit price of an item as stored; 0 without a row.
    Currency unitPrice(int key)
    {
        // His rows, read once: the unit prices of a payslip are read many
        // times over (every calculation unit price sums a score of them).
        // An employee has a few rows: a short list, the first row of an
        // item holding its price. The read stays out of line so that the
        // look-up is taken in place.
        if (!pricesRead_) [[unlikely]]
            readUnitPrices();
        for (const auto& [item, price] : unitPrices_)
            if (item == key)
                return price;
        return Currency();
    }
    [[gnu::noinline]] void readUnitPrices()
    {
        for (const TUnitPriceRow& r : unitPriceRowsInPlace(syainKey_))
            if (std::none_of(unitPrices_.begin(), unitPrices_.end(),
                             [&r](const std::pair<int, Currency>& p) { return p.first == r.Komoku; }))
                unitPrices_.emplace_back(r.Komoku, yenOf(r.Tanka));
        pricesRead_ = true;
    }

    // ------------------------------------------------------------ slots

    Currency& sikyu(int s) { return p_.SikyuKin[s]; }
    Currency& koujo(int s) { return p_.KoujoKin[s]; }

    // Sets the amount of the slot holding a system item unless entered by
    // hand; the amount the slot holds afterwards (0 without a slot).
    Currency setSikyuItem(int key, Currency v)
    {
        const int s = sikyuSlot_.value(key);
        if (!s)
            return v;
        if (!p_.SikyuInput[s])
            sikyu(s) = v;
        sikyuFormed_[s] = true;
        return sikyu(s);
    }
    Currency setKoujoItem(int key, Currency v)
    {
        const int s = koujoSlot_.value(key);
        if (!s)
            return v;
        if (!p_.KoujoInput[s])
            koujo(s) = v;
        koujoFormed_[s] = true;
        return koujo(s);
    }
    void setGokeiItem(int key, Currency v)
    {
        if (const int s = gokeiSlot_.value(key))
            p_.GokeiKin[s] = v;
    }
    bool hasKoujo(int key) const { return koujoSlot_.contains(key); }
    void setFormed(bool pay, int s)
    {
        if (pay)
            sikyuFormed_[s] = true;
        else
            koujoFormed_[s] = true;
    }

    // A payment of a slot for an employee on leave the whole period; as it
    // stands for everyone else, without asking the employee's row again.
    Currency leavePay(int s, Currency v) const
    {
        return p_.KyusyokuKbn == 2 ? funcKyusyokuKingaku(kind_, 1, s, v) : v;
    }

    // A minus item keeps its amount negative, whatever sign it was typed with.
    static Currency withSign(Currency v, int syukeiKubun)
    {
        if (syukeiKubun == 0)
            return v;
        return v > Currency() ? -v : v;
    }

    // ------------------------------------------------------------ B, F

    void fixedItems(bool pay, const std::vector<int>& list)
    {
        const int companyHasuu = KaisyaDef.ShikyuHasuu;
        for (int s : list) {
            const int attr = pay ? c_.Sikyu.ItemAttr[s] : c_.Koujo.ItemAttr[s];
            const int syukei = pay ? c_.Sikyu.SyukeiKubun[s] : c_.Koujo.SyukeiKubun[s];
            const bool input = pay ? p_.SikyuInput[s] : p_.KoujoInput[s];
            Currency& amount = pay ? sikyu(s) : koujo(s);
            const int key = pay ? p_.SikyuKey[s] : p_.KoujoKey[s];
            if (key == 0 || input || attr == 1 || attr == 3 || (attr != 0 && attr != 2)) {
                if (key != 0 && (input || attr == 1 || attr == 3))
                    amount = withSign(amount, syukei);
                setFormed(pay, s);
                continue;
            }
            Currency v = unitPrice(key);
            if (pay) {
                const TItemDef* d = m_.item(key);
                if (d && d->HiwariKeisan && p_.SyuugyoNissu > 0 && p_.SyukkinNissu > 0)
                    v = yenOf(funcHasuuSyori(1, companyHasuu, v.toDouble() * p_.SyukkinNissu / p_.SyuugyoNissu));
                v = leavePay(s, v);
            } else if (p_.KyusyokuKbn == 2 && !c_.Koujo.KyuKoujoObj[s]) {
                v = Currency();
            }
            amount = withSign(v, syukei);
            setFormed(pay, s);
        }
    }

    // ------------------------------------------------------------ C, G

    struct FormulaSlot {
        int slot;
        bool pay;
    };

    // A slot of a formula list waiting for its value, by item key; the
    // last slot of the list holding a key is the one formed.
    struct Pending {
        int key;
        int slot;
        int state;  // 0 waiting, 1 being formed, 2 formed
    };
    // The pending slot of a key of the list being formed, by the key's place
    // in a short list marked with the list's turn, so that what an earlier
    // list (or a refused payslip) left there counts for nothing.
    struct PendingIndex {
        std::vector<quint64> turn;
        std::vector<int> at;
        quint64 now = 0;
    };
    Pending* pendingOf(std::vector<Pending>& pending, int key)
    {
        const PendingIndex& x = scratch_.pendingIndex;
        if (key >= 0 && key < kDirectKeys) {
            const auto k = std::size_t(key);
            return k < x.turn.size() && x.turn[k] == x.now ? &pending[std::size_t(x.at[k])] : nullptr;
        }
        for (Pending& p : pending)
            if (p.key == key)
                return &p;
        return nullptr;
    }
    void addPending(std::vector<Pending>& pending, const Pending& p)
    {
        PendingIndex& x = scratch_.pendingIndex;
        if (p.key >= 0 && p.key < kDirectKeys) {
            const auto k = std::size_t(p.key);
            if (k >= x.turn.size()) {
                x.turn.resize(k + 1, 0);
                x.at.resize(k + 1, 0);
            }
            x.turn[k] = x.now;
            x.at[k] = int(pending.size());
        }
        pending.push_back(p);
    }
    static constexpr int kDirectKeys = 4096;

    void formulaItems(bool pay, const std::vector<int>& list)
    {
        // Slots of the list whose value a formula forms.
        std::vector<Pending>& pending = scratch_.pending;
        pending.clear();
        ++scratch_.pendingIndex.now;
        for (int s : list) {
            const int attr = pay ? c_.Sikyu.ItemAttr[s] : c_.Koujo.ItemAttr[s];
            const bool input = pay ? p_.SikyuInput[s] : p_.KoujoInput[s];
            const int key = pay ? p_.SikyuKey[s] : p_.KoujoKey[s];
            if (key != 0 && attr == 4 && !input) {
                if (Pending* known = pendingOf(pending, key))
                    known->slot = s;
                else
                    addPending(pending, {key, s, 0});
                continue;
            }
            if (key != 0 && (input || attr == 1 || attr == 3)) {
                Currency& amount = pay ? sikyu(s) : koujo(s);
                amount = withSign(amount, pay ? c_.Sikyu.SyukeiKubun[s] : c_.Koujo.SyukeiKubun[s]);
            }
            setFormed(pay, s);
        }
        for (int s : list) {
            const int key = pay ? p_.SikyuKey[s] : p_.KoujoKey[s];
            if (Pending* p = pendingOf(pending, key); p && p->slot == s)
                form(pay, pending, *p);
        }
    }

    // Each formula after the formulas of its list it uses; a formula that
    // leads back to itself has no value.
    void form(bool pay, std::vector<Pending>& pending, Pending& item)
    {
        if (item.state == 2)
            return;
        const int s = item.slot;
        if (item.state == 1) {
            const QString& name = pay ? c_.Sikyu.ItemMei[s] : c_.Koujo.ItemMei[s];
            throw PayslipRefused(QStringLiteral("計算式の結果が求められません。（項目：%1）").arg(name));
        }
        item.state = 1;
        const SlotFormula& f = slotFormula(pay, s);
        // A personal price ("…K") is no use of the item's amount.
        for (int used : f.uses)
            if (Pending* p = pendingOf(pending, used))
                form(pay, pending, *p);
        computeFormula(pay, s, f);
        item.state = 2;
    }

    // The slot's formula as read for the run: made again when the slot's
    // texts, the items or the run changed.
    const SlotFormula& slotFormula(bool pay, int s)
    {
        static std::vector<SlotFormula> kept[2] = {std::vector<SlotFormula>(kKoujoSlots + 1),
                                                   std::vector<SlotFormula>(kSikyuSlots + 1)};
        SlotFormula& f = kept[pay ? 1 : 0][std::size_t(s)];
        const QString* const now[3] = {pay ? &c_.Sikyu.JyoukenSiki[s] : &c_.Koujo.JyoukenSiki[s],
                                       pay ? &c_.Sikyu.KeisanSikiTrue[s] : &c_.Koujo.KeisanSikiTrue[s],
                                       pay ? &c_.Sikyu.KeisanSikiFalse[s] : &c_.Koujo.KeisanSikiFalse[s]};
        if (f.current(now, m_.itemsSerial(), runGeneration))
            return f;
        f = SlotFormula();
        for (int i = 0; i < 3; ++i) {
            f.texts[i] = *now[i];
            f.parsed[i] = parsed(*now[i], i == 0 ? formula::FormulaKind::Condition : formula::FormulaKind::Expression);
            if (f.parsed[i])
                for (const QString& code : f.parsed[i]->operands())
                    f.operands[i].push_back(operandOf(code));
            // The items named are those a plain scan of the text finds,
            // whether or not it reads as a formula.
            for (const QString& code : formula::scanOperands(*now[i]))
                if (const int used = operandOf(code).sign)
                    f.uses.push_back(used);
        }
        f.trueBlank = now[1]->trimmed().isEmpty();
        f.items = m_.itemsSerial();
        f.run = runGeneration;
        f.made = true;
        return f;
    }

    // The value of a calculated item: the true expression when the
    // condition holds (an empty one holds), else the false one; an empty
    // expression is 0.
    std::optional<double> itemFormula(const SlotFormula& f)
    {
        const formula::ParsedFormula* c = f.parsed[0];
        if (!c)
            return std::nullopt;
        bool holds = true;
        if (!c->isEmpty()) {
            const auto at = [&](int i) { return operand(f.operands[0][std::size_t(i)]); };
            const auto truth = c->evaluate(formula::ParsedFormula::OperandAt(at));
            if (!truth)
                return std::nullopt;
            holds = *truth != 0;
        }
        const int w = holds ? 1 : 2;
        const formula::ParsedFormula* e = f.parsed[w];
        if (!e)
            return std::nullopt;
        if (e->isEmpty())
            return 0.0;
        const auto at = [&](int i) { return operand(f.operands[w][std::size_t(i)]); };
        return e->evaluate(formula::ParsedFormula::OperandAt(at));
    }

    void computeFormula(bool pay, int s, const SlotFormula& f)
    {
        const int key = pay ? p_.SikyuKey[s] : p_.KoujoKey[s];
        const QString& name = pay ? c_.Sikyu.ItemMei[s] : c_.Koujo.ItemMei[s];
        const int keisanKubun = pay ? c_.Sikyu.KeisanKubun[s] : c_.Koujo.KeisanKubun[s];
        const int syukei = pay ? c_.Sikyu.SyukeiKubun[s] : c_.Koujo.SyukeiKubun[s];
        std::optional<double> v;
        if (keisanKubun == 1 || !f.trueBlank) {
            // A unit price without a divisor (no scheduled hours or days)
            // has no value; a formula that does not depend on it, such as
            // its price times no overtime, still has one.
            usedUnusable_.clear();
            probe_ = 0;
            v = itemFormula(f);
            if (v && !usedUnusable_.isEmpty()) {
                probe_ = 1;
                const auto again = itemFormula(f);
                if (!again || *again != *v)
                    throw PayslipRefused(QStringLiteral("計算単価の基準が０です。（%1）").arg(usedUnusable_.first()));
            }
        } else {
            // A personal price, times the attendance value it is paid by.
            double price = unitPrice(key).toDouble();
            const int by = pay ? c_.Sikyu.ItemKind[s] : c_.Koujo.ItemKind[s];
            if (by != 0) {
                const auto times = attendanceValue(by);
                v = times ? std::optional<double>(price * *times) : std::nullopt;
            } else {
                v = price;
            }
        }
        if (!v || !std::isfinite(*v))
            throw PayslipRefused(QStringLiteral("計算式の結果が求められません。（項目：%1）").arg(name));
        // A day's or an hour's wage below 0 leaves out more days or hours
        // than it is paid from: the attendance entered contradicts itself,
        // and no pay is right until it is mended.
        if (pay && *v < 0 && (key == kDailyRate || key == kHourlyRate))
            throw PayslipRefused(QStringLiteral("%1がマイナスです。（%2）").arg(name, attendanceOperands(f)));
        const int itemHasuu = keisanKubun == 1 ? (pay ? c_.Sikyu.HasuuKubun2[s] : c_.Koujo.HasuuKubun2[s])
                                               : (pay ? c_.Sikyu.HasuuKubun[s] : c_.Koujo.HasuuKubun[s]);
        const int companyHasuu = !pay ? KaisyaDef.KoujoHasuu
                                 : syukei != 0 ? KaisyaDef.GengakuHasuu
                                               : KaisyaDef.ShikyuHasuu;
        Currency amount = roundItem(std::fabs(*v), itemHasuu, companyHasuu, name);
        if (*v < 0)
            amount = -amount;
        if (pay)
            amount = leavePay(s, amount);
        else if (p_.KyusyokuKbn == 2 && !c_.Koujo.KyuKoujoObj[s])
            amount = Currency();
        if (syukei != 0)
            amount = withSign(amount, syukei);
        (pay ? sikyu(s) : koujo(s)) = amount;
        setFormed(pay, s);
    }

    // The attendance items a formula names, with their values on the
    // payslip, those of 0 left out: "出勤時間 8:00、普通残業 10:00".
    QString attendanceOperands(const SlotFormula& f)
    {
        QStringList out;
        std::vector<int> seen;
        for (int key : f.uses) {
            const TItemDef* d = m_.item(key);
            if (!d || d->ItemGroup != 0 || std::find(seen.begin(), seen.end(), key) != seen.end())
                continue;
            seen.push_back(key);
            const int s = kintaiSlot_.value(key);
            if (s && p_.KintaiJikan[s] != 0)
                out << d->ItemMei + QLatin1Char(' ') + attendanceText(p_.KintaiJikan[s], d->ItemTani);
        }
        return out.join(QStringLiteral("、"));
    }

    std::optional<double> attendanceValue(int key)
    {
        const int s = kintaiSlot_.value(key);
        if (!s)
            return 0.0;
        if (!kintaiFormed_[s])
            return std::nullopt;
        return p_.KintaiJikan[s];
    }

    OperandOf operandOf(const QString& code)
    {
        static TextKeyed<OperandOf> known;
        static quint64 items = 0, run = 0;
        if (items != m_.itemsSerial() || run != runGeneration) {
            known.clear();
            items = m_.itemsSerial();
            run = runGeneration;
        }
        if (const OperandOf* o = known.find(code))
            return *o;
        OperandOf o;
        const int sign = m_.keyOfSign(code);
        if (code.startsWith(QLatin1String("KEITAN"))) {
            o.kind = OperandOf::Price;
            o.price = priceDefinition(m_, code);
        } else if (code == QLatin1String(formula::kWorkDaysMonthCode)) {
            o.kind = OperandOf::WorkDaysMonth;
        } else if (code == QLatin1String(formula::kWorkHoursDayCode)) {
            o.kind = OperandOf::WorkHoursDay;
        } else if (code == QLatin1String(formula::kWorkHoursMonthCode)) {
            o.kind = OperandOf::WorkHoursMonth;
        } else if (sign) {
            o.kind = OperandOf::Item;
            o.key = sign;
            o.item = m_.item(sign);
        } else if (code.endsWith(QLatin1Char('K'))) {
            if (const int priced = m_.keyOfSign(code.chopped(1))) {
                o.kind = OperandOf::PersonalPrice;
                o.key = priced;
            }
        }
        o.sign = sign;
        return known.keep(code, o);
    }

    // The value of a formula's operand; nullopt when it has none yet.
    std::optional<double> operand(const OperandOf& o)
    {
        switch (o.kind) {
        case OperandOf::Price: return calculationPrice(o.price);
        case OperandOf::WorkDaysMonth: return toDouble(KaisyaDef.WorkDaysMonth);
        case OperandOf::WorkHoursDay: return toDouble(KaisyaDef.WorkTimeDay);
        case OperandOf::WorkHoursMonth: return toDouble(KaisyaDef.WorkTimeMonth);
        case OperandOf::Item: return itemValue(o.key, o.item);
        case OperandOf::PersonalPrice: return unitPrice(o.key).toDouble();
        case OperandOf::Nothing: break;
        }
        return std::nullopt;
    }

    // An item's value as a formula or a unit price reads it.
    std::optional<double> itemValue(int key) { return itemValue(key, m_.item(key)); }
    std::optional<double> itemValue(int key, const TItemDef* d)
    {
        if (!d)
            return std::nullopt;
        if (d->ItemGroup == 0)
            return attendanceValue(key);
        const bool ownKind = d->ShikyuKubun == kind_;
        if (d->ItemGroup == 1 || d->ItemGroup == 2) {
            const bool pay = d->ItemGroup == 1;
            const int s = pay ? sikyuSlot_.value(key) : koujoSlot_.value(key);
            if (!s)
                return ownKind ? std::optional<double>(0.0) : otherKindAmount(key, pay);
            if (!(pay ? sikyuFormed_[s] : koujoFormed_[s]))
                return std::nullopt;
            const int attr = pay ? c_.Sikyu.ItemAttr[s] : c_.Koujo.ItemAttr[s];
            if ((attr == 0 || attr == 2) && byUnitPrice())
                return unitPrice(key).toDouble();
            return (pay ? sikyu(s) : koujo(s)).toDouble();
        }
        return std::nullopt;
    }

    // The amount of an item of the other kind on the employee's latest
    // payslip of that kind before this payment; 0 when there is none.
    [[gnu::noinline]] std::optional<double> otherKindAmount(int key, bool pay)
    {
        const auto row = earlierPayslip(kind_ == 0 ? 1 : 0);
        if (!row)
            return 0.0;
        db::Table& w = m_.tblMeisaiWork;
        const int count = pay ? kSikyuSlots : kKoujoSlots;
        for (int s = 1; s <= count; ++s) {
            const int col = pay ? mc::sikyuKey(s) : mc::koujoKey(s);
            if (w.field(col).asInteger() == key)
                return money(w.field(col + 1)).toDouble();
        }
        return 0.0;
    }

    // Stands tblMeisaiWork on the employee's nearest payslip before this
    // payment in the year's pay order (of one kind, or -1 for either); the
    // kind found, or nullopt.
    [[gnu::noinline]] std::optional<int> earlierPayslip(int wantedKind)
    {
        TSikyuOrder order{};
        if (!procSikyuJyuni(order))
            return std::nullopt;
        const int current = kind_ == 1 ? CurShikyuKai + 12 : CurShikyuKai;
        int pos = 0;
        for (int i = 1; i <= 16; ++i)
            if (order[std::size_t(i)] == current)
                pos = i;
        db::Table& w = m_.tblMeisaiWork;
        for (int i = pos - 1; i >= 1; --i) {
            const int code = order[std::size_t(i)];
            if (code == 0)
                continue;
            const int k = isBonusCode(code) ? 1 : 0;
            if (wantedKind >= 0 && k != wantedKind)
                continue;
            const int round = k == 1 ? code - 12 : code;
            if (w.locate(QStringLiteral("SyainKey;ShikyuKubun;ShikyuKai"), {syainKey_, k, round}))
                return k;
        }
        return std::nullopt;
    }

    // ------------------------------------------------------------ unit prices

    std::optional<double> calculationPrice(const PriceDefinition* def)
    {
        // Each code has its own definition for the run: the prices of the
        // payslip are kept by it.
        if (!def)
            return std::nullopt;
        for (const auto& [known, price] : prices_)
            if (known == def)
                return price;
        const QString& name = def->name;
        if (std::find(unusable_.begin(), unusable_.end(), def) != unusable_.end()) {
            if (!usedUnusable_.contains(name))
                usedUnusable_.append(name);
            return probe_;
        }
        const int unit = def->unit, way = def->way, tani1 = def->tani1, kbn1 = def->kbn1, bairitu = def->bairitu,
                  tani2 = def->tani2, kbn2 = def->kbn2;
        if (def->defsOf != m_.itemsSerial() || def->defs.size() != def->items.size()) {
            def->defs.clear();
            for (int key : def->items)
                def->defs.push_back(m_.item(key));
            def->defsOf = m_.itemsSerial();
        }
        double base = 0;
        for (std::size_t i = 0; i < def->items.size(); ++i) {
            const auto v = itemValue(def->items[i], def->defs[i]);
            if (!v)
                return std::nullopt;
            base += *v;
        }
        double divisor = 0;
        const Schedule& schedule = this->schedule();
        const double timeMonth = schedule.timeMonth, timeDay = schedule.timeDay, daysMonth = schedule.daysMonth;
        if (unit == 0)
            divisor = way == 1 && p_.SyuugyoNissu > 0 ? p_.SyuugyoNissu * timeDay : timeMonth;
        else
            divisor = way == 1 ? p_.SyuugyoNissu : daysMonth;
        // An hourly-paid employee's hour is worth his rate, a daily-paid
        // one's day his day's rate and his hour that rate over the hours of
        // his day, and whatever monthly items the price includes spread
        // over his month: their premiums are priced on what they are paid.
        const int system = int(number("SikyuKbn"));
        double rate = 0;
        if (unit == 0 && system == kHourlyPaySystem)
            rate = unitPrice(kHourlyRate).toDouble();
        else if (system == kDailyPaySystem)
            rate = unit == 0 ? (timeDay > 0 ? unitPrice(kDailyRate).toDouble() / timeDay : 0) : unitPrice(kDailyRate).toDouble();
        if (divisor == 0 && (rate == 0 || base != 0)) {
            unusable_.push_back(def);
            usedUnusable_.append(name);
            return probe_;
        }
        const double perUnit = (divisor == 0 ? 0 : base / divisor) + rate;
        const double u1 = funcHasuuSyori(tani1 + 1, kbn1, std::round(perUnit * 1e6) / 1e6);
        const double u = funcHasuuSyori(tani2 + 1, kbn2, std::round(u1 * bairitu / 100.0 * 1e6) / 1e6);
        prices_.emplace_back(def, u);
        return u;
    }

    // ------------------------------------------------------------ D, E

    void payTotals()
    {
        // D: the bonus amount was formed with the slot keys; commuting here.
        if (kind_ == 0)
            commuting();
        for (int s : k_.SikyuTKeisanKey)
            sikyuFormed_[s] = true;
        // The remuneration and wage bases of the insurances.
        formPayTotals(kind_);

        // E
        Currency taxable, free;
        for (int s = 1; s <= kSikyuSlots; ++s) {
            if (p_.SikyuKey[s] == 0 || c_.Sikyu.ItemAttr[s] == 7)
                continue;
            (c_.Sikyu.KazeiKubun[s] ? taxable : free) += sikyu(s);
        }
        if (taxable < Currency())
            throw PayslipRefused(QStringLiteral("課税支給額がマイナスです。"));
        taxable_ = taxable;
        total_ = taxable + free;
        setSikyuItem(keys_.taxablePay, taxable);
        setSikyuItem(keys_.freePay, free);
        setSikyuItem(keys_.totalPay, total_);
        for (int s : k_.SikyuTSyukeiKey)
            sikyuFormed_[s] = true;
        p_.KazeiSikyu = taxable;
    }

    void commuting()
    {
        const int taxedSlot = sikyuSlot_.value(ItemKey::CommutingTaxed);
        const int freeSlot = sikyuSlot_.value(ItemKey::CommutingFree);
        std::vector<CommutingRow>& rows = scratch_.commuting;
        rows.clear();
        for (const TCommutingRow& r : commutingRowsInPlace(syainKey_))
            rows.push_back({r.SikyuKankaku, yenOf(r.TukinHi), r.StartMonth});
        const int month = CurShikyuKai;
        Currency due;
        for (const CommutingRow& r : rows)
            if (commutingDue(r, month))
                due += r.fare;
        CommutingSplit split;
        if (!rows.empty() && (due > Currency() || [&] {
                for (const CommutingRow& r : rows)
                    if (r.interval == Daily)
                        return true;
                return false;
            }())) {
            const Currency limit = LawOfPayDate::of(dateOf(payDate_)).commuting(integer("KotsuKikan"));
            split = commutingSplit(rows, month, p_.Kintai1Value, limit);
        }
        if (split.taxable > Currency() && !taxedSlot)
            throw PayslipRefused(QStringLiteral("%1が明細書にありません。").arg(itemName(ItemKey::CommutingTaxed)));
        if (split.taxFree > Currency() && !freeSlot)
            throw PayslipRefused(QStringLiteral("%1が明細書にありません。").arg(itemName(ItemKey::CommutingFree)));
        setSikyuItem(ItemKey::CommutingTaxed, split.taxable);
        setSikyuItem(ItemKey::CommutingFree, split.taxFree);
    }

    // ------------------------------------------------------------ H

    void premiums()
    {
        const TKaisyaDef& k = KaisyaDef;
        const PremiumRounding health = rounding(k.KenpoHasuu, k.KenpoHasuuR);
        const QDate birth = dateOf(dayOf(field("BirthDay")));
        if (kind_ == 0) {
            PremiumMonthsOfPayment charged(caption_);
            Currency basic, specific, care;
            if (k.KenpoJoin && flag("KenkoFlg")) {
                const int ch = charged.months(1);
                basic = wholeYen(amount("KenkoHoken")) * ch;
                specific = wholeYen(amount("KenkoHokenT")) * ch;
                if (flag("KaigoFlg")) {
                    int months = ch;
                    if (k.HokenryoKind != 1) {
                        const QDate premiumMonth = dateOf(payDate_).addMonths(-k.CyousyuTaisyo);
                        months = careMonths(birth, premiumMonth.year(), premiumMonth.month(), ch);
                    }
                    care = wholeYen(amount("KaigoHoken")) * months;
                }
            }
            setKoujoItem(keys_.basic, basic);
            setKoujoItem(keys_.specific, specific);
            setKoujoItem(keys_.care, care);
            setKoujoItem(keys_.health, basic + specific + care);
            setKoujoItem(keys_.pension, k.KounenJoin && flag("KonenFlg")
                                            ? wholeYen(amount("KonenHoken")) * charged.months(2)
                                            : Currency());
            setKoujoItem(keys_.fund, k.KoukinJoin && flag("KikinFlg") ? wholeYen(amount("KikinHoken")) * charged.months(3)
                                                                       : Currency());
            setKoujoItem(kResidentTax, residentTax());
        } else {
            bonusPremiums(health, birth);
        }
        for (int s : k_.KoujoTKeisanKey)
            koujoFormed_[s] = true;
    }

    Currency residentTax()
    {
        if (integer("ChosyuKbn") == 1)
            return Currency();
        const int month = CurShikyuKai;
        static const char* const taxes[] = {"JyuminTax1", "JyuminTax2", "JyuminTax3", "JyuminTax4",
                                            "JyuminTax5", "JyuminTax6", "JyuminTax7", "JyuminTax8",
                                            "JyuminTax9", "JyuminTax10", "JyuminTax11", "JyuminTax12"};
        if (month < 1 || month > 12)
            return Currency();
        if (flag("JyuminTaxFlg"))
            return amount(taxes[month - 1]);
        return amount(month == 6 ? "JyuminTax6" : "JyuminTax7");
    }

    void bonusPremiums(const PremiumRounding& health, const QDate& birth)
    {
        const TKaisyaDef& k = KaisyaDef;
        const QDate paid = dateOf(payDate_);
        const Currency standard = standardBonus(p_.HousyuTaisyoKin);
        p_.SyahoTaisyo = standard;
        Currency basic, specific, care, pension, fund;
        if (k.KenpoJoin && flag("KenkoFlg") && funcHokenryoCheck(1, caption_) > 0) {
            const Currency sh = bonusUnderCap(standard, healthBonusCap(paid), earlierStandards(true, paid));
            const double kihon = m_.HokenFound ? m_.tblHoken.field(QStringLiteral("KihonSyoyoS")).asFloat() : 0;
            const double tokutei = m_.HokenFound ? m_.tblHoken.field(QStringLiteral("TokuteiSyoyoS")).asFloat() : 0;
            const bool careDue = flag("KaigoFlg") && (k.HokenryoKind == 1 || careApplies(birth, paid.year(), paid.month()));
            const HealthShares h = healthShares(sh, Rate::perMille(kihon), Rate::perMille(tokutei),
                                                careDue ? Rate::perMille(toDouble(k.KaigoSSRitu)) : Rate{}, health);
            basic = h.basic;
            specific = h.specific;
            care = h.care;
        }
        const Currency earlierMonth = earlierStandards(false, paid);
        if (k.KounenJoin && flag("KonenFlg") && funcHokenryoCheck(2, caption_) > 0) {
            const Currency sp = bonusUnderCap(standard, pensionBonusCap(), earlierMonth);
            pension = premiumShare(sp, Rate::perMille(toDouble(k.KounenSSRitu)), rounding(k.KonenHasuu, k.KonenHasuuR));
        }
        if (k.KoukinJoin && flag("KikinFlg") && funcHokenryoCheck(3, caption_) > 0) {
            const Currency cap = k.KoukinSMax > 0 ? Currency::fromRaw(k.KoukinSMax) : standard;
            const Currency sf = bonusUnderCap(standard, cap, earlierMonth);
            fund = premiumShare(sf, Rate::perMille(toDouble(k.KoukinSSRitu)), rounding(k.KikinHasuu, k.KikinHasuuR));
        }
        setKoujoItem(keys_.basic, basic);
        setKoujoItem(keys_.specific, specific);
        setKoujoItem(keys_.care, care);
        setKoujoItem(keys_.health, basic + specific + care);
        setKoujoItem(keys_.pension, pension);
        setKoujoItem(keys_.fund, fund);
    }

    // The standard bonus amounts of the employee's earlier bonuses: of
    // health, what the payment history kept of each bonus paid in the same
    // fiscal year (of this processing year or the one before); of pension
    // and fund, those of this year's rounds paid in the same calendar month.
    Currency earlierStandards(bool fiscalYear, const QDate& paid)
    {
        Currency sum;
        if (fiscalYear) {
            db::Query q(m_.tblBeforeHoken.database(),
                        QStringLiteral("SELECT h.KenpoSyoyoHyojun, m.Sikyubi, h.SyoriNen, h.ShikyuKai FROM tBeforeHoken h "
                                       "JOIN tBeforeMeisai m ON m.SyainKey = h.SyainKey AND m.ShikyuKubun = 1 "
                                       "AND m.SyoriNen = h.SyoriNen AND m.ShikyuKai = h.ShikyuKai "
                                       "WHERE h.SyainKey = :S AND h.ShikyuKubun = 1"));
            q.bind(QStringLiteral("S"), syainKey_);
            for (q.open(); !q.eof(); q.next()) {
                const QDate other = dateOf(dayOf(q.field(1)));
                const bool self = q.field(2).asInteger() == KaisyaDef.SyoriNen && q.field(3).asInteger() == CurShikyuKai;
                if (!self && other.isValid() && other <= paid && fiscalYearStart(other) == fiscalYearStart(paid))
                    sum += money(q.field(0));
            }
            return sum;
        }
        db::Table& w = m_.tblMeisaiWork;
        for (int r = 1; r <= 4; ++r) {
            if (r == CurShikyuKai)
                continue;
            const QDate other = dateOf(syoyoSikyu(r));
            if (!other.isValid() || other > paid || (other == paid && r > CurShikyuKai))
                continue;
            const bool same = other.year() == paid.year() && other.month() == paid.month();
            if (!same || !w.locate(QStringLiteral("SyainKey;ShikyuKubun;ShikyuKai"), {syainKey_, 1, r}))
                continue;
            sum += standardBonus(money(w.field(mc::HousyuKinsen)) + money(w.field(mc::HousyuGenbutu)));
        }
        return sum;
    }

    // ------------------------------------------------------------ I

    // The parts of health insurance that its total already holds.
    bool isHealthPart(int key)
    {
        if (!hasKoujo(keys_.health))
            return false;
        if (!linksRead_) {
            links_ = koujoLinks();
            linksRead_ = true;
        }
        const int from = kind_ == 1 ? 6 : 3;
        for (int n = from; n < from + 3; ++n)
            if (key != 0 && links_[std::size_t(n)] == key)
                return true;
        return false;
    }

    void deductionTotals()
    {
        const TKaisyaDef& k = KaisyaDef;
        // Employment insurance.
        const Currency wage = p_.KoyouTaisyoKin;
        p_.KoyouTaisyo = wage;
        Currency employment;
        if (k.KoyouJoin && flag("KoyoFlg") && integer("JyugyoinKbn") != 0 && wage > Currency()
            && !employmentExempt(flag("MenjyoFlg"), dateOf(closingDate_))) {
            const int business = integer("KoyoCompKbn");
            const bool used[] = {k.IppanUse, k.NourinUse, k.KensetuUse};
            const int ways[] = {k.IppanWay, k.NourinWay, k.KensetuWay};
            const Extended* own[] = {&k.IppanSRitu, &k.NourinSRitu, &k.KensetuSRitu};
            if (business < 0 || business > 2 || !used[business])
                throw PayslipRefused(QStringLiteral("雇用保険の事業区分が使用されていません。"));
            const Rate rate = ways[business] == 1
                                  ? Rate::perMille(toDouble(*own[business]))
                                  : employmentRateOn(LawOfPayDate::of(dateOf(payDate_)).employment(), business,
                                                     dateOf(closingDate_));
            employment = employmentPremium(wage, rate, rounding(k.KoyouHasuu, k.KoyouHasuuR));
        }
        setKoujoItem(keys_.employment, employment);

        // The insurance total and the taxable base.
        Currency insurance;
        for (int s = 1; s <= kKoujoSlots; ++s) {
            const int key = p_.KoujoKey[s];
            if (key == 0 || c_.Koujo.ItemAttr[s] == 7 || isHealthPart(key))
                continue;
            const int syaho = c_.Koujo.SyahoKubun[s];
            if (syaho == 0 || syaho == 1)
                insurance += koujo(s);
        }
        setKoujoItem(keys_.insuranceTotal, insurance);
        p_.SyahoKoujyo = insurance;
        Currency base = taxable_ - insurance;
        if (base < Currency())
            base = Currency();
        setKoujoItem(keys_.taxBase, base);

        // The withholding tax, by the tables of the pay date's year.
        LawOfPayDate& law = LawOfPayDate::of(dateOf(payDate_));
        const int gensen = integer("GensenKbn");
        Currency tax;
        const MonthlyTaxSource monthly = [&law]() -> const MonthlyTaxTable& { return law.monthly(); };
        if (kind_ == 0) {
            const ComputerRule* rule = gensen == Kou && k.SyotokuWay == 0 ? &law.computer() : nullptr;
            tax = salaryTax(monthly, rule, gensen, k.SyotokuWay, p_.FuyouNinzu, base);
        } else {
            tax = bonusTax(law.bonus(), monthly, gensen, p_.FuyouNinzu, p_.SyoyoKazeiObj, base);
        }
        // The payment that settles the employee's year-end adjustment
        // withholds the settlement in place of its own tax: what the year's
        // tax comes to less what the year's other payments and the previous
        // employer withheld, a refund when negative.
        p_.NenchoFlg = false;
        p_.KabusokuKin = Currency();
        try {
            if (const std::optional<Yen> settled = funcNenchoSettlement(p_)) {
                p_.NenchoFlg = true;
                p_.KabusokuKin = Currency::fromYen(*settled);
                tax = p_.KabusokuKin;
            }
        } catch (const YearEndRuleError& e) {
            throw PayslipRefused(e.message());
        }
        p_.CalcZeigaku = tax;
        setKoujoItem(keys_.tax, tax);

        // The deductions total.
        Currency deductions;
        for (int s = 1; s <= kKoujoSlots; ++s) {
            const int key = p_.KoujoKey[s];
            if (key == 0 || c_.Koujo.ItemAttr[s] == 7 || isHealthPart(key))
                continue;
            deductions += koujo(s);
        }
        deductions_ = deductions;
        setKoujoItem(keys_.deductionsTotal, deductions);
        for (int s : k_.KoujoTSyukeiKey)
            koujoFormed_[s] = true;
    }

    // ------------------------------------------------------------ J

    void netPay()
    {
        const TKaisyaDef& k = KaisyaDef;
        Currency inKind;
        for (int s = 1; s <= kSikyuSlots; ++s) {
            const int attr = c_.Sikyu.ItemAttr[s];
            if (p_.SikyuKey[s] != 0 && (attr == 2 || attr == 3))
                inKind += sikyu(s);
        }
        const Currency balance = total_ - inKind - deductions_;
        Currency last, now;
        if (k.HasuuWay != 0 && flag("HasuuChoseiKbn")) {
            static constexpr std::int64_t units[] = {5, 10, 50, 100, 500, 1000, 5000, 10000};
            const int tani = k.HasuuTani;
            if (tani < 0 || tani > 7)
                throw PayslipRefused(QStringLiteral("端数処理の区分が正しくありません。（端数単位）"));
            const std::int64_t unit = units[tani] * Currency::kScale;
            last = lastFraction();
            const Currency x = balance + last;
            if (x > Currency()) {
                const std::int64_t rest = x.raw() % unit;
                now = k.HasuuWay == 1 ? Currency::fromRaw(rest) : Currency::fromRaw(-((unit - rest) % unit));
            }
        }
        const Currency net = balance + last - now;
        setGokeiItem(keys_.balance, balance);
        setGokeiItem(keys_.lastFraction, last);
        setGokeiItem(keys_.thisFraction, now);
        setGokeiItem(keys_.netPay, net);

        // The split over the transfer rows of the kind.
        Currency transfer[2], cash;
        int transfers = 0;
        bool anyRow = false;
        if (net > Currency()) {
            const bool byRate = integer(kind_ == 1 ? "SSanteiKbn" : "KSanteiKbn") == 1;
            Currency left = net;
            for (const TTransferRow& f : transferRows(syainKey_)) {
                if (f.SikyuKbn != kind_)
                    continue;
                anyRow = true;
                Currency part = left;
                if (f.Santeihouhou == 1) {
                    part = byRate ? Currency::fromYen(net.raw() / Currency::kScale * f.FuriRitu / 100)
                                  : Currency::fromDouble(f.FuriKin);
                    part = std::min(part, left);
                }
                left -= part;
                if (f.SikyuHouhou == 0 && transfers < 2)
                    transfer[transfers++] += part;
                else
                    cash += part;
            }
            if (!anyRow)
                cash = net;
            else
                cash += left;
        } else if (net < Currency()) {
            engineNotice().message(QStringLiteral("差引支給額がマイナスです。,,社員コード：%1,社員名　　：%2")
                                       .arg(funcStrToInt(field("SyainCD").asString()))
                                       .arg(field("SyainNM").asString()),
                                   MsgKind::Information);
        }
        setGokeiItem(keys_.transfer1, transfer[0]);
        setGokeiItem(keys_.transfer2, transfer[1]);
        setGokeiItem(keys_.cash, cash);
    }

    // G2 of the employee's nearest earlier payment of the year, or the
    // fraction carried into the year.
    Currency lastFraction()
    {
        const auto k = earlierPayslip(-1);
        if (!k)
            return amount("ZenkaiHasuu");
        const int wanted = *k == 1 ? kBonus.thisFraction : kSalary.thisFraction;
        db::Table& w = m_.tblMeisaiWork;
        for (int s = 1; s <= kGokeiSlots; ++s)
            if (w.field(mc::gokeiKey(s)).asInteger() == wanted)
                return money(w.field(mc::gokeiKey(s) + 1));
        return Currency();
    }

    TdmMeisai& m_;
    TMeisai& p_;
    const TMKoumoku& c_;
    const TLayoutKeys& k_;
    const int kind_;
    const SystemKeys keys_;
    const QString caption_;
    const SlotsOfKeys& slots_;
    const SlotOfKey &kintaiSlot_, &sikyuSlot_, &koujoSlot_, &gokeiSlot_;
    int syainKey_ = 0;
    int byUnitPrice_ = -1;  // -1 not read yet
    std::optional<Schedule> schedule_;
    TDateTime payDate_ = 0, closingDate_ = 0;
    TSlots<bool, kKintaiSlots> kintaiFormed_;
    TSlots<bool, kSikyuSlots> sikyuFormed_;
    TSlots<bool, kKoujoSlots> koujoFormed_;
    // Lists a payslip fills, kept from payslip to payslip so that a run
    // does not make them again for each: one set while a calculation runs,
    // a set of its own for a calculation inside it.
    struct Scratch {
        std::vector<std::pair<int, Currency>> unitPrices;
        std::vector<std::pair<const PriceDefinition*, double>> prices;
        std::vector<const PriceDefinition*> unusable;
        std::vector<CommutingRow> commuting;
        std::vector<Pending> pending;
        PendingIndex pendingIndex;
        bool inUse = false;
    };
    class ScratchLease {
    public:
        ScratchLease()
        {
            static Scratch shared;
            if (shared.inUse) {
                own_ = std::make_unique<Scratch>();
                s_ = own_.get();
            } else {
                s_ = &shared;
                shared.unitPrices.clear();
                shared.prices.clear();
                shared.unusable.clear();
            }
            s_->inUse = true;
        }
        ~ScratchLease() { s_->inUse = false; }
        ScratchLease(const ScratchLease&) = delete;
        ScratchLease& operator=(const ScratchLease&) = delete;
        Scratch& get() { return *s_; }

    private:
        std::unique_ptr<Scratch> own_;
        Scratch* s_ = nullptr;
    };
    ScratchLease lease_;
    Scratch& scratch_ = lease_.get();
    std::vector<std::pair<int, Currency>>& unitPrices_ = scratch_.unitPrices;
    bool pricesRead_ = false;
    // The calculation unit prices of the payslip, each formed once; a
    // layout uses a few.
    std::vector<std::pair<const PriceDefinition*, double>>& prices_ = scratch_.prices;
    std::vector<const PriceDefinition*>& unusable_ = scratch_.unusable;  // prices without a divisor
    QStringList usedUnusable_;           // of them, those the formula being formed read
    double probe_ = 0;                   // the value they take in its two trials
    std::array<int, 21> links_{};
    bool linksRead_ = false;
    Currency taxable_, total_, deductions_;
};

}  // namespace

void startCalculationRun()
{
    ++runGeneration;
}

void formPayslipAmounts(int kind, const QString& caption)
{
    // The items as they stand now: formulas name them by their signs.
    dmMeisai->refreshItems();
    Calc(kind, caption).run();
}

}  // namespace wd::engine
