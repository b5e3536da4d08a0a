// The social-insurance revision rows of a company (tSyaho.db): one row per
// employee and revision year-month, holding the three pay months before
// the revision month, the standard monthly amounts in force before it and
// the results of the annual determination (the July row) and of the
// monthly change. This unit keeps the working copy of one row, the working
// period and report kind every decision and look-up reads, and the routines
// that set the period, copy a row, delete aged rows and list the revision
// months a user can choose.
#pragma once

#include "foundation/core/uGfunc.h"
#include "foundation/core/uGlobal.h"
#include "platform/core/datetime.h"

#include <QString>
#include <QStringList>

namespace wd::db {
class Database;
class Dataset;
}  // namespace wd::db

namespace wd::socialins {

class SyahoRow;

// The working period: the revision year and month the payroll step, the
// decisions, the look-ups and the reports work on. The month is a
// social-insurance month, or 7 for the annual determination.
extern int SyahoWorkYY;
extern int SyahoWorkMM;
// The report being prepared (1 annual determination, 2 monthly change): the
// foundation's one variable, which the print menu sets too.
using ::wd::SyahoRepKind;

// Between the text and the date of a revision-month list entry.
extern const QString kKaiteiSeparator;

// Insurances of the rate fields, in the order of the row's fields.
enum SyahoInsurance { Kenko = 0, Kaigo = 1, Konen = 2, Kokin = 3 };
// Payer and time of a rate: insured before / after the revision, employer
// before / after.
enum SyahoRateSlot { RateSB = 0, RateSA = 1, RateBB = 2, RateBA = 3 };

// The premium rates in force, per insurance: the insured's and the
// employer's share.
struct TSyahoRates {
    double S[4] = {};
    double B[4] = {};
};

// The working copy of one tSyaho row. Amounts are in yen.
struct TSyahoParm {
    int SearchKey = 0;
    int SyainKey = 0;
    int KaiteiYY = 0;
    int KaiteiMM = 0;
    int SiharaiKisoMM[4] = {};  // [n] for n = 1..3: the calendar month of slot n
    int SiharaiKisoDD[4] = {};  // base days used by the decisions and notices
    Currency HousyuKinsen[4];
    Currency HousyuGenbutu[4];
    Currency SoukeiTeiji, HeikinTeiji, KetteiKenpo, KetteiKounen, SyuHeikinTeiji;
    Currency SoukeiZuiji, HeikinZuiji, KaiteiKenpo, KaiteiKounen, SyuHeikinZuiji;
    Currency JyuzenKenpo, JyuzenKounen;
    QString Bikou;
    Currency SokyuSiharai, SyoukyuSa;
    int SyoukyuMM = 0;
    bool SyuseiFlg = false;
    bool TeijiFlg = false;
    bool TeijiExecFlg = false;
    int SanKisoRepMakeKbn = 0;
    bool ZuijiFlg = false;
    bool ZuijiExecFlg = false;
    int GetuHenRepMakeKbn = 0;
    bool Zuiji8Flg = false;
    bool Zuiji910Flg = false;
    bool Ikou7Flg = false;
    Currency KoteiChingin;
    int KoteiChgKbn = 0;
    int KisoDD[4] = {};  // [n]: base days as calculated from the payslip
    Currency Kinsen[4];
    Currency Genbutu[4];
    Currency KenkoGetugaku, KonenGetugaku, Housyu;
    double RituT[4][4] = {};  // [SyahoRateSlot][SyahoInsurance], the annual-determination set
    double Ritu[4][4] = {};   // the monthly-change set
    Currency SyoukyuSaT;
    int SyoukyuTMM = 0;
    Currency SyuHeikinTeijiW, SyuHeikinZuijiW, SokyuSiharaiW, SyoukyuSaTW;
    int SyoukyuTMMW = 0;
    Currency SyoukyuSaW;
    int SyoukyuMMW = 0;
    bool IkujiFlg = false;
    bool NonHousyuChg = false;
    int JyuzenY = 0;
    int JyuzenM = 0;
    int JyuzenYear = 0;
    int JyuzenMonth = 0;
};

extern TSyahoParm SyahoParm;

// What the decisions and the payroll step read of an employee (mSyain.DB).
struct TSyahoSyain {
    int SearchKey = 0;
    int SyugyoKbn = 0;  // 1, 2 left; 3, 4, 6 on leave; 6 childcare leave
    TDateTime TaisyokuDay = 0;
    TDateTime KyusyokuEDay = 0;
    TDateTime BirthDay = 0;
    bool PartFlg = false;
    bool MultiWorkFlg = false;
    bool FollowKyuyoFlg = false;
    bool KenkoFlg = false;
    bool KonenFlg = false;
    TDateTime KenkoGetDay = 0;
    TDateTime KonenGetDay = 0;
    int SikyuKbn = 0;  // 0 monthly, 1 daily-monthly, 2 daily, 3 hourly pay
    double WorkDaysMonth = 0;
    int KotsuKikan = 0;
    int Todohuken = 0;
    Currency KenkoHoken_A, KonenHoken_A, Housyu;
    int JyuzenY = 0;
    int JyuzenM = 0;
};

// The employee on the dataset's current row.
TSyahoSyain funcSyahoSyainRead(db::Dataset& employee);

// Company calendar of the open company record (KaisyaDef), by processing
// month 1-12.
int funcSyahoMM(int month);
TDateTime funcKyuyoSikyu(int month);
TDateTime funcKyuyoSimebi(int month);
// The calendar year of the social-insurance month of processing month m of
// the processing year: one less for month 1 when its social-insurance month
// is December, one more for month 12 when it is January.
int funcSyahoYear(int month);

// The rates in force for an employee of a prefecture: health from the
// prefecture's tHoken.DB row (basic and specific parts), the others from
// the company record. A prefecture without a row has health rates 0.
TSyahoRates funcSyahoRatesGet(const db::Database& company, int todohuken);
// The same from the health rates of the prefecture (insured, employer).
TSyahoRates funcSyahoRatesOf(double healthInsured, double healthEmployer);
// Sets every variant of one set (teiji: the T set) to the rates.
void procSyahoRatesSet(TSyahoParm& parm, bool teiji, const TSyahoRates& rates);
// The same on a row in edit, for both sets.
void procSyahoRowRatesSet(db::Dataset& rows, const TSyahoRates& rates);
void procSyahoRowRatesSet(SyahoRow& row, const TSyahoRates& rates);

// The working period of the payroll step, from the current salary month.
void procSyahoYMSet();
// July of the latest determination year: the year of the latest July that
// is not after the social-insurance month in process (the next one once
// the current month is finalised).
void procSetTeijiYM(const db::Database& company);

// The row under the dataset's cursor into SyahoParm, and back. The caller
// puts the row in edit and posts it. ParmWrite writes the month, rate and
// flag fields and then the decision fields (KetteiWrite); neither writes the
// fields ending in W, KekkinDD or the annual-average fields.
void procSyahoParmRead(db::Dataset& rows);
void procSyahoParmWrite(db::Dataset& rows);
void procSyahoKetteiWrite(db::Dataset& rows);
// The same on a row held in memory.
void procSyahoParmRead(const SyahoRow& row);
void procSyahoParmWrite(SyahoRow& row);

// Deletes the rows of the revision month twelve months before the
// social-insurance month just finished (with September's, August's too).
// Called as the salary processing starts the next month, while
// KyuyoSyoriMM still names the month finished (0 before the first).
void procSyahoDataDelete(const db::Database& company);

// Appends to box the revision months a user can choose, newest first:
// those whose three pay months lie at or after the start month SyahoNen
// and whose last pay month is finalised; at most twelve. With withTeiji 1
// an annual-determination entry goes ahead of each September. The text
// after the first "*" of an entry is the date of its revision month.
void procSetKaiteiList(const db::Database& company, QStringList& box, const QString& suffix, int withTeiji);
void procSetKaiteiListTeiji(const db::Database& company, QStringList& box, const QString& suffix);

}  // namespace wd::socialins
