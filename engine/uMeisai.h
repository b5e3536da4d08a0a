// The payroll engine's payslip: one employee's salary or bonus payslip at a
// time, held in the shared records CurMeisai and CurKoumoku, laid out by the
// employee's payslip layout and stored in tMeisai.DB and tMeisaiInput.DB.
//
// The engine lays the payslip out, carries the values entered by hand or
// received from the host, fills the paid-leave attendance values, computes
// the bonus amount and the pay totals, and for a finalised salary month runs
// the social-insurance step. It computes no tax, no premium and no
// commuting allowance and evaluates no pay-item formula: those amounts reach
// the payslip through the entry lists and the host's data.
//
// Every user brackets its work between funcTableOpen and funcTableClose and,
// per employee, calls in this order:
//   1. CurShikyuKai := KyuyoSyoriMM (salary) or SyoyoSyoriKai (bonus) of
//      KaisyaDef; CurDesignKey := 0 to have the layout read again;
//   2. funcSyainChange (employee, kind, find the payslip, caption);
//   3. procMeisaiDataRead (1 when the payslip was found, 0 for a new one);
//   4. funcMeisaiDataKeisan (mode, kind, caption);
//   5. funcMeisaiDataWrite (1 rewrite, 0 append; kind; caption).
// Between 3 and 4 a caller may store entered values into CurMeisai; after 4
// it may read the totals. A caller stops at the first step that returns
// false and does not write.
//
// Database errors are reported through the engine notice (EngineNotice.h)
// with the caller's caption and the routine's own name; they clear
// EngineReady, which only funcTableOpen sets again.
#pragma once

#include "engine/EngineNotice.h"
#include "foundation/core/uGfunc.h"

#include <QString>

#include <array>
#include <functional>

namespace wd {

struct TLayoutKeys;

// Slots of a payslip row, numbered from 1 as the layouts number them.
template <class T, int N>
struct TSlots {
    std::array<T, N> v{};
    static constexpr int count = N;
    T& operator[](int slot) { return v.at(std::size_t(slot - 1)); }
    const T& operator[](int slot) const { return v.at(std::size_t(slot - 1)); }
    void fill(const T& value) { v.fill(value); }
    bool operator==(const TSlots&) const = default;
};

constexpr int kKintaiSlots = 20;
constexpr int kSikyuSlots = 35;
constexpr int kKoujoSlots = 28;
constexpr int kGokeiSlots = 7;

// Item keys the engine knows by number (the installation's initial items).
namespace ItemKey {
constexpr int WorkDays = 1;        // attendance: working days of the month
constexpr int WorkTime = 2;        // attendance: working hours of the month
constexpr int PaidLeaveLeft = 5;   // attendance: remaining paid-leave days
constexpr int DailyWage = 15;      // payment whose fixed wage is the unit price
constexpr int HourlyWage = 16;     // likewise
constexpr int CommutingTaxed = 27; // commuting items: never remuneration totals
constexpr int CommutingFree = 29;
constexpr int BonusAmount = 32;    // payment: the bonus amount
constexpr int BonusTaxBase = 40;   // deduction whose amount is the bonus taxable base
// The totals the year-end adjustment takes of each payment, salary / bonus.
constexpr int SalaryTaxable = 28, BonusTaxable = 33;      // payment: taxable pay
constexpr int SalaryInsurance = 39, BonusInsurance = 48;  // deduction: social insurance
constexpr int SalaryTax = 41, BonusTax = 50;              // deduction: withholding tax
}  // namespace ItemKey

// The payslip being worked on.
struct TMeisai {
    int SyainKey = 0;
    int ShikyuKubun = 0;  // 0 salary, 1 bonus
    int ShikyuKai = 0;    // salary month 1-12 or bonus round 1-4
    int FuyouNinzu = 0;
    TSlots<int, kKintaiSlots> KintaiKey;
    TSlots<int, kSikyuSlots> SikyuKey;
    TSlots<int, kKoujoSlots> KoujoKey;
    TSlots<int, kGokeiSlots> GokeiKey;
    TSlots<double, kKintaiSlots> KintaiJikan;  // days, hours or counts
    TSlots<Currency, kSikyuSlots> SikyuKin;
    TSlots<Currency, kKoujoSlots> KoujoKin;
    TSlots<Currency, kGokeiSlots> GokeiKin;
    bool InputKubun = false;
    TSlots<bool, kSikyuSlots> SikyuInput;  // amount entered by hand
    TSlots<bool, kKoujoSlots> KoujoInput;
    double SyoyoRitu = 0;
    // Set and read by other subsystems; the engine never sets them.
    Currency CalcZeigaku;
    Currency KoyouTaisyo;
    Currency KazeiSikyu;
    Currency HokenWork;
    Currency SyahoTaisyo;
    Currency SyahoKoujyo;
    Currency KabusokuKin;
    Currency SyoyoCalcuObj;  // bonus calculation base
    Currency SyoyoKazeiObj;  // bonus taxable base
    bool SyoyoCalcuInp = false;
    bool SyoyoKazeiInp = false;
    Currency HousyuKinsen;    // remuneration in cash
    Currency HousyuGenbutu;   // remuneration in kind
    Currency KoteiChingin;    // fixed wages
    double KisoNissu1 = 0;    // attendance values of the items counted as days worked
    double KisoNissu2 = 0;    // ... as days of absence
    double Kintai1Value = 0;  // the value of the slot holding attendance item 1
    double SyuugyoNissu = 0;
    double SyukkinNissu = 0;
    QString Memo;
    QString MemoKojin;
    int KyusyokuKbn = 0;  // leave of absence in the pay period: 0 none, 1 in part, 2 whole
    bool NenchoFlg = false;
    // Wage bases of the insurance history, formed with the totals: the
    // payment amounts of the items subject to employment insurance, and of
    // the items counted as remuneration.
    Currency KoyouTaisyoKin;
    Currency HousyuTaisyoKin;
};

// The item definitions of the loaded payslip layout, slot by slot. A slot
// whose key is 0 or names no item holds the defaults given here.
struct TKintai {
    TSlots<QString, kKintaiSlots> ItemMei;
    TSlots<int, kKintaiSlots> ItemAttr;
    TSlots<int, kKintaiSlots> ItemTani;
    TSlots<int, kKintaiSlots> KisoKubun;
};
struct TSikyu {
    TSlots<QString, kSikyuSlots> ItemMei;
    TSlots<int, kSikyuSlots> ItemGroup;
    TSlots<int, kSikyuSlots> ItemAttr;
    TSlots<int, kSikyuSlots> SyukeiKubun;
    TSlots<int, kSikyuSlots> KeisanKubun;
    TSlots<int, kSikyuSlots> ItemKind;
    TSlots<bool, kSikyuSlots> KazeiKubun;
    TSlots<bool, kSikyuSlots> HousyuGetugaku;
    TSlots<bool, kSikyuSlots> GetugakuHenkou;
    TSlots<bool, kSikyuSlots> KoyouHoken;
    TSlots<bool, kSikyuSlots> SyouyoKeisan;
    TSlots<bool, kSikyuSlots> KyuShikyuObj;
    TSlots<QString, kSikyuSlots> KeisanSikiTrue;
    TSlots<QString, kSikyuSlots> KeisanSikiFalse;
    TSlots<QString, kSikyuSlots> JyoukenSiki;
    TSlots<int, kSikyuSlots> HasuuKubun;
    TSlots<int, kSikyuSlots> HasuuKubun2;
};
struct TKoujo {
    TSlots<QString, kKoujoSlots> ItemMei;
    TSlots<int, kKoujoSlots> ItemGroup;
    TSlots<int, kKoujoSlots> ItemAttr;
    TSlots<int, kKoujoSlots> SyukeiKubun;
    TSlots<int, kKoujoSlots> KeisanKubun;
    TSlots<int, kKoujoSlots> ItemKind;
    TSlots<bool, kKoujoSlots> KyuKoujoObj;
    TSlots<QString, kKoujoSlots> KeisanSikiTrue;
    TSlots<QString, kKoujoSlots> KeisanSikiFalse;
    TSlots<QString, kKoujoSlots> JyoukenSiki;
    TSlots<int, kKoujoSlots> HasuuKubun;
    TSlots<int, kKoujoSlots> HasuuKubun2;
    TSlots<int, kKoujoSlots> SyahoKubun;
};
struct TGoukei {
    TSlots<QString, kGokeiSlots> ItemMei;
};
struct TMKoumoku {
    TKintai Kintai;
    TSikyu Sikyu;
    TKoujo Koujo;
    TGoukei Goukei;
};

// The shared records.
extern TMeisai CurMeisai;
extern TMKoumoku CurKoumoku;

// The round being processed: salary month or bonus round, 0 for none.
extern int CurShikyuKai;
// True from a successful funcTableOpen until an engine routine fails.
extern bool EngineReady;
// The layout loaded into CurKoumoku; 0 makes the next calculation read it.
extern int CurDesignKey;
// Retroactive mode of the pay-raise difference: set by its callers after
// funcTableOpen, cleared only by funcTableOpen. The calculation then reads
// no earlier payslip, forms no totals and runs no social-insurance step,
// and prices the fixed payments taken from unit prices again from today's
// tables at the cells the history of the past payment (SokyuSyoriNen,
// SokyuShikyuKai) recorded.
extern bool SokyuFlg;
extern int SokyuSyoriNen;
extern int SokyuShikyuKai;

// The finalising run marks its payment finalised before it calculates the
// payslips one last time (the social-insurance step runs only for a
// finalised month) and writes them after: while the run names its payment
// here, that payment's payslips may still be written. Kind 0 salary, 1
// bonus; round 0 names none. Only the finalising run sets it, for its own
// life (processing's FinalisingScope).
struct TFinalisingRun {
    int kind = 0;
    int round = 0;
};
extern TFinalisingRun FinalisingRun;

// ---------------------------------------------------------------- seams

// The social-insurance step of a finalised salary month belongs to the
// social-insurance library, which installs it at start. A calculation that
// needs the step while none is installed fails with a message.
struct SyahoStep {
    std::function<void()> ymSet;     // procSyahoYMSet
    std::function<bool()> keisan;    // funcSyahoKeisan: false on failure, reported by itself
};
void procSyahoStepInstall(SyahoStep step);  // an empty step uninstalls
bool isSyahoStepInstalled();

// The year-end adjustment of the engine's current employee: funcNenchoKeisan
// of uNencho.h unless another is installed here (an empty one restores it).
void procNenchoKeisanInstall(std::function<bool()> keisan);
bool isNenchoKeisanInstalled();

// ---------------------------------------------------------------- a run

// Opens every table of dmMeisai, with the installed tax and commuting
// tables in the editions of the processing year, and sets EngineReady (and
// clears SokyuFlg). False after a reported database error, EngineReady
// then false; the tables opened before it stay open until funcTableClose.
bool funcTableOpen(const QString& caption);
// Closes them all, dropping any filter a caller left; harmless when they
// are not open. EngineReady is left as it is.
bool funcTableClose(const QString& caption);

// The engine's tables for one piece of work of a window: used as they are
// when open and ready, else opened here and closed again when this goes.
class TEngineTablesUse {
public:
    explicit TEngineTablesUse(QString caption);
    ~TEngineTablesUse();
    TEngineTablesUse(const TEngineTablesUse&) = delete;
    TEngineTablesUse& operator=(const TEngineTablesUse&) = delete;
    // False after funcTableOpen reported a failure.
    bool ready() const { return ready_; }

private:
    QString caption_;
    bool opened_ = false;
    bool ready_ = false;
};

// The year editions of the installed tables for a processing year and the
// company's NendoNo. The withholding tables are the edition in force in the
// year: up to 2019 by the year and NendoNo (2016 on only with a NendoNo of
// 16 or more, else 2015), the 2020 edition for 2020 to 2025 and the 2026
// edition from 2026, whatever NendoNo says.
QString funcKostuTableName(int syoriNen);
int funcGensenEdition(int syoriNen, const QString& nendoNo);

// ---------------------------------------------------------------- one payslip

// Positions the engine on an employee (his row of mSyain, his paid-leave
// row, the rates of his prefecture) and, with findPayslip, on his payslip of
// kind and CurShikyuKai with its input row. False when the employee or the
// payslip asked for does not exist, and after a reported database error.
bool funcSyainChange(int syainKey, int kind, bool findPayslip, const QString& caption);
// Mode 1 loads the positioned payslip into CurMeisai, mode 0 clears it for
// a new one. SyainKey, ShikyuKubun, ShikyuKai, FuyouNinzu and KyusyokuKbn
// are left alone. Database errors reach the caller.
void procMeisaiDataRead(int mode);
// Prepares CurMeisai for the positioned employee (mode is not used).
bool funcMeisaiDataKeisan(int mode, int kind, const QString& caption);
// The payslip rows a run reads from here on: without the values of the
// slots the layout leaves empty, which its calculation neither reads nor
// changes (a stored item there is emptied all the same), nor the fields no
// calculation reads; nullptr reads them whole again. A payslip whose
// layout needs a value left out is read whole. Database errors reach the
// caller.
void procMeisaiReadFields(const TLayoutKeys* layout);
// Loads the item definitions of a layout into CurKoumoku unless it is the
// one loaded; false (clearing EngineReady) when the layout does not exist.
// Database errors reach the caller.
bool funcMeisaiDesignRead(int designKey);
// The value of an attendance item taken from the masters: item 1 the
// employee's working days of the month, 2 his working hours of the month,
// 5 his remaining paid-leave days, the item of link Kintai14 his remaining
// paid-leave hours; 0 for any other. Database errors reach the caller.
double funcKintaiValueGet(int itemKey);
// For a bonus payslip, the bonus bases from the salary paid the month
// before the bonus, or from the bases the bonus processing prepared.
bool funcZenkaiMeisaiGet(int kind, const QString& caption);
// Stores CurMeisai: mode 1 over the positioned payslip, mode 0 as a new one
// keyed from the counter "MEISAI". The two rows and the payment's calculated
// year-end row (tNenchoMeisai, InputKbn 0) are written together or not at
// all; a payslip of a finalised month or round is never written, except by
// the run that finalises it (FinalisingRun).
bool funcMeisaiDataWrite(int mode, int kind, const QString& caption);

// A run that creates many new payslips in its transaction draws their keys
// from the counter "MEISAI" a block at a time while one of these lives,
// instead of one draw a payslip: the counter always stands past every key
// handed out, so that no key is handed out twice, and close() gives back
// what the last block left unused (the counter then stands at the last key
// used, as single draws leave it) before the run commits. A block drawn in
// a transaction that ended, or a counter written by anyone else since, is
// not drawn from again: its unused keys are then skipped, never reused.
// expected: how many payslips the run may create at most.
class TPayslipKeyBlock {
public:
    explicit TPayslipKeyBlock(int expected);
    ~TPayslipKeyBlock();
    TPayslipKeyBlock(const TPayslipKeyBlock&) = delete;
    TPayslipKeyBlock& operator=(const TPayslipKeyBlock&) = delete;
    // False after a reported database error (EngineReady cleared).
    bool close(const QString& caption);
};

// ---------------------------------------------------------------- helpers

// Value rounded at a digit position (1 yen, 2 first decimal, 0 tens, -1
// hundreds) by a company rounding code: 0 up, 1 half away from zero, 2 down,
// 3 unchanged, 4 half down with the 0.51 threshold. Any other code raises
// EngineError: no amount may be rounded by a code nobody defined.
double funcHasuuSyori(int digit, int code, double value);
// The same for an amount, rounded in yen.
Currency funcHasuuSyori(int digit, int code, Currency amount);
// a - b: the first argument less the second, for attendance times in the
// company's notation (TimeTani 0 decimal hours, otherwise hours.minutes with
// 60 minutes to the hour: funcJikanSa(8.10, 1.50) is 6.20). An attendance
// transfer that wants the change from an old value to a new one passes
// (new, old); funcJikanSa(0, b) is -b.
double funcJikanSa(double a, double b);
// The leave-of-absence state of the positioned employee in the payment
// being processed, also stored in CurMeisai.KyusyokuKbn.
int funcKyusyokuKbnSet(const QString& caption);
// A payment amount of slot adjusted for the leave of absence (type 1).
Currency funcKyusyokuKingaku(int kind, int type, int slot, Currency amount);
// The amount of a system item; only the bonus amount (32) is one.
Currency funcSystemKoumokuKeisan(int itemKey);
// The positioned employee's fixed unit price of an item, negative for a
// minus item (syukeiKubun not 0); 0 when he has none.
Currency funcKoteiTankaGet(int itemKey, int syukeiKubun);

}  // namespace wd
