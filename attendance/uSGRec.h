// The records of the attendance tables (a work pattern, a calendar, a
// calendar day, an employee's month header and stamp day), their copies to
// and from the current row of a table, the attendance period state that
// every attendance routine reads, the item links, the texts of the
// attendance employee lists, and the services the employee master and the
// layout designer call.
//
// Times are hours.minutes values held as Currency (8.30 is 83000, see
// uSGfunc.h); dates are YYYYMMDD integers; month keys are attendance-year
// month numbers, year × 100 + month 1 to 12 of the attendance year.
#pragma once

#include "foundation/core/uGfunc.h"
#include "platform/core/datetime.h"
#include "platform/db/Dataset.h"

#include <QString>
#include <QStringList>

#include <array>
#include <map>
#include <vector>

namespace wd::db {
class Database;
class Table;
}  // namespace wd::db

namespace wd::attendance {

// ---------------------------------------------------------------------------
// Records

// One work pattern (mKinmu).
struct TKinmu {
    int Searchkey = 0;
    double Sortkey = 0;
    QString KinmuNM;
    int MDesign = 0;
    int Syubetsu = 0;    // 0 time bands, 1 hours
    int SyukkinKbn = 0;  // 0 working day, 1 day off
    Currency Higawari;   // the clock time at which a new attendance day begins
    Currency Tyokkou;    // scheduled start
    Currency Tyokki;     // scheduled end
    Currency MaeEnd;     // end of the first half of the day
    Currency AtoStart;   // start of the second half
    int TiSouKbn = 0;    // late, early leave and going out tallied
    int TiSouHoriKbn = 0;
    int TiSouHasuuTani = 0;
    int TiSouHasuuKbn = 0;
    std::array<Currency, 4> KyukeiStart{};  // KyukeiStart1..4
    std::array<Currency, 4> KyukeiEnd{};
    // Working values of the day being computed; not stored.
    Currency WorkStart;
    Currency WorkEnd;
};

// One calendar (mCalend).
struct TCalender {
    int Searchkey = 0;
    double Sortkey = 0;
    QString CalenderNM;
    int MDesign = 0;
    int Simebi = 0;
    int SimebiKbn = 0;
    int KyuujituMUse = 0;  // 0 company holidays with substitutes, 1 not used, 2 without substitutes
    int KyuujituKbn = 0;   // 0 no weekly days off, 1 week 1's row every week, 2 by week of the month
    // Kyuujitu<week><day>: [week 0-4][Sunday 0 .. Saturday 6], day kinds 0-2.
    std::array<std::array<int, 7>, 5> Kyuujitu{};
    int KinmuSetKbn = 0;  // 0 one pattern all year, 1 a rotation
    int KinmuCnt = 1;
    // Slots 1-7 at [0]-[6]: 1-5 the rotation, 6 the lead-in carried from
    // the previous year, 7 unused.
    std::array<int, 7> Kinmu{};
    std::array<int, 7> KinmuKankaku{};
    std::array<int, 7> KinmuNext{};
    std::array<int, 7> KinmuKankakuNext{};
    int TimeStampTani = 0;
    int SumKbn = 0;  // 0 rules per day, 1 per month
    int TiSouHasuuTani = 0;
    int TiSouHasuuKbn = 0;
};

// One calendar day (tCalDay).
struct TCalDayT {
    int Calender = 0;
    int Getudo = 0;
    int Hizuke = 0;
    int Youbi = 0;     // 1 Sunday .. 7 Saturday
    int Kyuujitu = 0;  // 0 working day, 1 scheduled holiday, 2 legal holiday
    QString KyuujituNM;
    int Kinmu = 0;
    bool operator==(const TCalDayT&) const = default;
};

// One employee's month header (tTCHead); slots 1-20 at [0]-[19].
struct TTCHead {
    int Calender = 0;
    std::array<int, 20> KintaiKey{};
    std::array<QString, 20> KintaiNM{};
    std::array<int, 20> ItemTani{};
    bool SyouninFlg = false;
};

// One employee's day (tTCStamp), with what the tally derives for the day.
struct TTCStamp {
    int Syain = 0;
    int Hizuke = 0;
    int Calender = 0;
    int Kinmu = 0;
    int KinmuKbn = 0;
    int Jiyuu = 0;
    bool SyouninFlg = false;
    bool TSNeedFlg = true;
    int TSFinKbn = 0;
    Currency In;
    Currency Out;
    Currency GoOut;
    Currency GoIn;
    // Derived, not stored: the stamps as shown, as positions on the
    // attendance day (0 to 24:00), and the late, early-leave and going-out
    // times.
    Currency InDisp, OutDisp, GoOutDisp, GoInDisp;
    Currency InPos, OutPos, GoOutPos, GoInPos;
    Currency TikokuJikan, SoutaiJikan, GaisyutuJikan;
    // The hours worked, between arrival and departure less the breaks and
    // going out, and the hours the rows that make up the working time
    // count of them, before their rounding and limits: equal on a day
    // whose pattern counts every hour once.
    Currency Worked, Counted;
};

// One entry of a selection list.
struct TComb {
    int Key = 0;
    QString Text;
};

void procKinmuClear(TKinmu& kinmu);
void procKinmuRead(TKinmu& kinmu, db::Dataset& table);
void procKinmuWrite(db::Table& table, const TKinmu& kinmu);
void procCalenderInit(TCalender& calender);
void procCalenderRead(TCalender& calender, db::Dataset& table);
void procCalenderWrite(db::Table& table, const TCalender& calender);
void procCalDayRead(TCalDayT& day, db::Dataset& table);
void procCalDayWrite(db::Table& table, const TCalDayT& day);
void procTCHeadRead(TTCHead& head, db::Dataset& table);
// The fields of a month header found by name once, for a walk that reads
// many rows of one query: a header is sixty-odd fields.
class TTCHeadFields {
public:
    explicit TTCHeadFields(db::Dataset& table);
    void read(TTCHead& head) const;

private:
    db::Field calender_, syouninFlg_;
    std::array<db::Field, 20> key_, name_, unit_;
};
// The month header's numbered field names (KintaiKey1..20, KintaiNM1..20,
// ItemTani1..20), made once: a month's headers are read and written by the
// thousand.
struct THeadNames {
    std::array<QString, 20> key, name, unit;
    THeadNames();
};
const THeadNames& headNames();
void procTCStampInit(TTCStamp& stamp);
void procTCStampRead(TTCStamp& stamp, db::Dataset& table);
// The fields of a stamp row found by name once, for a walk over many rows.
class TTCStampFields {
public:
    explicit TTCStampFields(db::Dataset& table);
    void read(TTCStamp& stamp) const;

private:
    db::Field syain_, hizuke_, calender_, kinmu_, kinmuKbn_, jiyuu_, syouninFlg_, tsNeedFlg_, tsFinKbn_, in_, out_, goOut_, goIn_;
};
void procTCStampWrite(db::Table& table, const TTCStamp& stamp);
// True when every stored field of the current row equals the record, so
// that an unchanged day is not written again.
bool funcTCStampSame(db::Dataset& table, const TTCStamp& stamp);
// The days of a calendar in an attendance month (tCalDay), in date order.
// Raises db::DbError.
std::vector<TCalDayT> funcCalDaysRead(const db::Database& company, int calender, int getudo);
// An employee's stamp rows (tTCStamp) from day d1 to day d2, by day. Raises
// db::DbError.
std::map<int, TTCStamp> funcTCStampsRead(const db::Database& company, int syain, int d1, int d2);

// ---------------------------------------------------------------------------
// The attendance period

struct TSGPeriod {
    int SGSyoriYY = 0;  // the attendance year of tSGCont
    int SGYear = 0;     // year of the current period
    int SGMonth = 0;    // month 1-12 of the attendance year
    int SGGetudo = 0;   // SGYear × 100 + SGMonth
    TDateTime SGFirstSimebi = 0;
    TDateTime SGFirstSikyuu = 0;
    int SGSimebiDD = 0;   // 1-28, or 99 for the month's last day
    int SGSimebiKbn = 0;
    int SGStartYMD = 0;   // first day of the current period
    int SGEndYMD = 0;     // its closing date
    int SGOpenYear = 0;   // the month open for input
    int SGOpenMonth = 0;
    int SGOpenGetudo = 0;
    int SGSyouninUse = 2;  // 0 no approval, 1 monthly, 2 daily and monthly
    QString getudoText() const { return QString::number(SGGetudo); }
};
extern TSGPeriod SGPeriod;

// The item links of tSGKLink: the pay items (and the three reasons ending
// in J) that play a fixed role in the tally; 0 when none is linked.
struct TSGKLink {
    int Syotei = 0;
    int GaisyutuKai = 0;
    int GaisyutuTime = 0;
    int HayadeTime = 0;
    int SinWariTime = 0;
    int KekinTime = 0;
    int YukyuTime = 0;
    int DaitaiDay = 0;
    int DaitaiTime = 0;
    int Normal45Time = 0;
    int Sinya45Time = 0;
    int Normal60Time = 0;
    int Sinya60Time = 0;
    int DaitaiDayJ = 0;
    int BeforeDaitaiJ = 0;
    int AfterDaitaiJ = 0;
};
extern TSGKLink SGKLink;

// The department chosen on the attendance screens; -1 for all.
extern int SGBumonKey;

// The closing date of month `offset` after the month of base (offset may
// be negative): day simebiDD, or the month's last day when simebiDD is not
// 1 to 28 (99 stands for it).
TDateTime funcSGClosingDate(TDateTime base, int offset, int simebiDD);

// The days of month `month` of year `year` under the control row: the
// months of syoriYY from its first closing date, any other year as the
// year after.
struct TSGSpan {
    int startYMD = 0;
    int endYMD = 0;
};
TSGSpan funcSGPeriodSpan(int syoriYY, TDateTime firstSimebi, int simebiDD, int year, int month);

// The attendance month open for input: the current salary month, or the
// next when it is finalised (after December, January of the next year);
// before any salary month has started, the year's first salary month (a
// company taken on in December works December first), month 1 when that
// is not set.
struct TSGOpenMonth {
    int year = 0;
    int month = 0;
};
TSGOpenMonth funcSGOpenMonth(int syoriNen, int kyuyoSyoriMM, bool finalised, int kyuyoKaisiMM);
int funcSGFirstSalaryMonth(int kyuyoKaisiMM);

// procSyoriYMSet reads the control row of the open attendance tables
// (dmSG.h); the others are there as well.

// ---------------------------------------------------------------------------
// Employee lists of the attendance screens

extern const char kSyainSQLBase[];    // the employees with their department's codes, names and flags
extern const char kSyainSQLWhereA[];  // in the period, by retirement date alone
extern const char kSyainSQLWhereB[];  // in the period, with the leave of absence
extern const char kBumonIn[];         // "Bumon IN "
// Orders 0-7: code, registration, kana, birth, hire, department, pay
// system, payslip layout.
QString funcSyainSQLOrder(int order);

// ---------------------------------------------------------------------------
// Services for the employee master and the layout designer

// Message is empty when no work pattern and no calendar uses the payslip
// layout; otherwise the text the designer shows after the layout's name.
// Opens and closes the attendance tables; their errors are raised.
void funcMDesignUseCheck(const db::Database& company, int designKey, QString& message);

// The employee's attendance setting no longer has a calendar (his payslip
// layout changed): Calender -1 when he has a setting.
void procSGSyainCalClear(const db::Database& company, int syainKey);
// The employee's payslip layout changed to layout: a calendar of that
// layout stays his; one of another layout is taken off (procSGSyainCalClear)
// and its name returned, for the operator to be told. Empty when he keeps
// his calendar or had none.
QString funcSGSyainCalFit(const db::Database& company, int syainKey, int layout);

// The employee's stamps and daily values from the first day of the current
// period on, and his month values from the current month on; his month
// headers stay.
void procTCDataDelete(const db::Database& company, int syainKey);

// Every attendance row of the employee (setting, month headers, stamps,
// daily and month values), inside the caller's transaction; errors are
// raised for the caller to report and roll back.
void procSGSyainDelete(const db::Database& company, int syainKey);

}  // namespace wd::attendance
