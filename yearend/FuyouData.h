// The family and dependants of an employee: the summary row of tFuyouSet
// (the marks and the nine counts the withholding tax and the year-end
// adjustment read) and the family rows of tFamily (the spouse, group 0,
// and the dependants, group 1), as the family window loads, classes,
// counts and saves them.
//
// The window never reads a My Number in clear: the stored (sealed) numbers
// travel with their rows through every save, and a number whose member is
// removed is logged as deleted.
#pragma once

#include "foundation/core/FieldRules.h"

#include "engine/YearEndTax.h"
#include "foundation/core/SysRecords.h"
#include "masters/SyainList.h"
#include "platform/core/datetime.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <functional>
#include <vector>

namespace wd::db {
class Database;
class Query;
}  // namespace wd::db

namespace wd::yearend {

using engine::Yen;

inline constexpr char kFuyouCaption[] = "家族構成／扶養人数設定";

// Dependant classes as tFamily.FuyoKbn stores them. kNoClass is never
// stored: a new row has it until a birth date tells its class or one is
// chosen, since the class follows the age at the year's end.
enum FuyoClass : int { kNoClass = -1, kIppan = 0, kNensyo = 1, kTokutei = 2, kRojin = 3, kRosin = 4 };

// The reasons a non-resident aged 30 to 69 still counts (tFamily.HikyojuJiyu).
inline constexpr int kHikyojuJiyuCount = 4;  // 0 none, 1 留学, 2 障害者, 3 38万円以上の支払
const QStringList& hikyojuJiyuNames();       // "", "留学", "障害者", "38万円以上の支払"

// The law of the processing year as the window applies it, and the birth
// dates that bound the classes. A person born on or before E is 70 or older
// at the year's end; born after S0 and on or before S1 a specific
// dependant; born after U under 16; born on or before Age30 30 or older.
struct TFuyouLaw {
    int Year = 0;
    bool Rules2011 = true;         // under-16 dependants kept apart, specific from 19
    bool SingleParent = false;     // from 2020: 寡婦 and ひとり親, no special widow
    bool NonResident2023 = false;  // from 2023: the non-resident aged 30-69 rule
    bool IncomeKnown = false;      // the year's income limit is known
    Yen IncomeLimit = 0;           // the most a dependant may earn
    QString LawMessage;            // why the limit is not known (a year without rules)
    TDateTime Reference = 0;       // the age reference day + 1 day
    TDateTime E = 0, S0 = 0, S1 = 0, U = 0, Age30 = 0;
};

// The law of KaisyaDef's processing year; the age reference day is today
// unless the company keeps one (KijyunKubun 1, KijyunDate "MMDD"). Up to
// 2016 the under-16 rules follow the company's NendoNo as well; from 2017 the
// year alone decides.
TFuyouLaw funcFuyouLaw(const TKaisyaDef& kaisya, TDateTime today);

// The marks of the summary row the window edits.
struct TFuyouMarks {
    bool HaiguKbn = false, KojoHaiguKbn = false, MiseinenKbn = false;
    bool SyogaiKbn = false;
    int Syogai = 0;  // 0 一般障害者, 1 特別障害者, -1 no class chosen
    bool RonenKbn = false;  // kept as stored
    bool KafuKbn = false;
    int Kafu = 0;            // up to 2019: 0 一般寡婦・寡夫, 1 特別寡婦
    bool HitorioyaKbn = false;  // from 2020: ひとり親 (else 寡婦)
    bool GakuseiKbn = false, SaigaiKbn = false, GaijinKbn = false;
};

struct TFuyouSpouse {
    QString Name, Kana;
    TDateTime BirthDay = 0;
    bool Rojin = false;    // class 老人 (else 一般)
    bool Syogai = false;   // 障害者
    int SyogaiClass = 0;   // 0 一般障害者, 1 特別障害者
    bool Dokyo = false, Taisyo = false, Hikyo = false;  // 同居, 扶養人数に含める, 非居住者
    QString MNum;          // sealed, as stored
    Yen Syotoku = 0;       // kept as stored
    int HikyojuJiyu = 0;   // kept as stored
};

struct TFuyouMember {
    QString Name, Zokugara, Kana;
    TDateTime BirthDay = 0;
    bool Dokyo = true;       // 同居
    int FuyoKbn = kIppan;    // kNoClass in a new row
    int SyogaiKbn = 2;       // 0 一般, 1 特別, 2 対象外
    bool Taisyo = true;      // 対象: counted among the dependants
    bool Hikyo = false;      // 非居: non-resident
    Yen Syotoku = 0;         // estimated income of the year
    int HikyojuJiyu = 0;
    QString MNum;            // sealed, as stored
    int OriginRowID = 0;     // the stored RowID the row was loaded from; 0 for a new row
};

struct TFuyouCounts {
    int SumNinzu = 0, Ippan = 0, Nensyo = 0, Tokutei = 0, Rojin = 0, DokyoRosin = 0;
    int IppanSyogai = 0, TokuSyogai = 0, DoTokuSyogai = 0;
    int IppanU23 = 0;  // counted general dependants under 23
    bool operator==(const TFuyouCounts&) const = default;
};

// One employee as the window holds him.
struct TFuyouRecord {
    int Key = 0;
    QString SyainCD, SyainNM;
    int Sex = 0;  // 1 a woman
    int SyugyoKbn = 0;
    TDateTime TaisyokuDay = 0;
    TFuyouMarks Marks;
    bool HadSpouseRow = false;
    TFuyouSpouse Spouse;
    std::vector<TFuyouMember> Members;
};

// The rules of the family window's fields: a member's "Name" (never
// blank), "Zokugara", "Kana" (half-width kana), the date cells "Year"
// (era years, or Western years when western), "Month", "Day", the income
// "Syotoku"; the spouse's "SpouseName" (none, empty or of blanks, for no
// spouse) and "SpouseKana". Texts hold what tFamily stores.
FieldRule funcFuyouRule(const QString& field, bool western = false);

// A new row of the grid: living together, no class yet, not disabled,
// counted, resident.
TFuyouMember funcNewMember();

// The class a dependant born on birth takes when a date cell is left;
// current when birth is 0. A class of 老人 or 老親等 stays one of them.
int funcFuyouAutoClass(const TFuyouLaw& law, TDateTime birth, bool dokyo, int current);

// The spouse's age at the reference day, -1 when none is shown (no date,
// or born on or after the day after the reference day).
int funcFuyouSpouseAge(const TFuyouLaw& law, TDateTime birth);
// The spouse's class from the birth date: 老人 when born on or before E.
bool funcFuyouSpouseRojin(const TFuyouLaw& law, TDateTime birth);

// Whether a dependant ticked 対象 counts under the year's law: not when his
// estimated income is above the limit, nor (from 2023) when he is a
// non-resident aged 30 to 69 with no reason and no disability.
bool funcMemberCounts(const TFuyouLaw& law, const TFuyouMember& m);

// The nine counts (and the general dependants under 23) of what the
// window shows. A row of no class counts in no class nor in the total;
// its disability counts.
TFuyouCounts procFuyouCount(const TFuyouLaw& law, const TFuyouRecord& r);

// "退職者" / "休職者" and the retirement-date text of the top strip.
struct TFuyouState {
    QString State, Date;
};
TFuyouState funcFuyouState(int syugyoKbn, TDateTime taisyokuDay);

// ---------------------------------------------------------------- the list

std::vector<masters::TSyainListRow> funcFuyouListRead(const db::Database& company, int sort, const QString& condition = {},
                                             const std::function<void(db::Query&)>& bind = {});

// ---------------------------------------------------------------- load and save

// The employee's summary and family rows (procFamilyLoad). Without the
// rules from 2011 a stored 年少 reads as 一般. Raises the table layer's
// error; an employee without a summary row raises RecordNotFound.
TFuyouRecord procFamilyLoad(const db::Database& company, const TFuyouLaw& law, int key);

// The first dependant row of no class, -1 when every row has one.
int funcFuyouNoClassRow(const TFuyouRecord& r);

// Saves the employee (procUpdateRecord) in one transaction: the deletion
// log rows of numbers whose members are gone, the family rows rewritten,
// the summary row with the counts, and his year-end row brought in line
// (funcNenchoFollow); when what his adjustment leaves to settle apart
// changes, the message of funcOutstandingMessage says so. A spouse whose
// trimmed name is empty is cleared and not written. A dependant of no
// class is refused, naming his row, and nothing is written. Gives the
// counts stored; raises the table layer's error (nothing is changed then),
// and ReportedError when a log row could not be written, a row was refused
// or the year-end row could not be calculated (the engine has said why).
TFuyouCounts procUpdateRecord(const db::Database& company, const TFuyouLaw& law, TFuyouRecord& r);

// ---------------------------------------------------------------- the two lists

// One page of the self and spouse list: an employee with a summary row, in
// key order.
struct TFuyouListPage {
    int Key = 0;
    bool Found = false;  // the employee is in mSyain.DB
    QString SyainCD, SyainNM;
    TFuyouMarks Marks;
    TFuyouCounts Counts;
    bool HasSpouse = false;
    QString SpouseName;
    TDateTime SpouseBirthDay = 0;
    int SpouseDokyoKbn = 0, SpouseFuyoKbn = 0, SpouseSyogaiKbn = 2, SpouseGensen = 0, SpouseKyojuKbn = 1;
};
std::vector<TFuyouListPage> funcFuyouListPages(const db::Database& company, const QList<int>& keys);

// One line of the dependants list, by employee key, then row.
struct TFamilyListRow {
    int Syain = 0;
    QString SyainCD, SyainNM;  // empty when the employee is gone
    QString Name, Zokugara;
    TDateTime BirthDay = 0;
    int FuyoKbn = 0, DokyoKbn = 0, SyogaiKbn = 2, Gensen = 0, KyojuKbn = 1;
};
std::vector<TFamilyListRow> funcFamilyListRows(const db::Database& company, const QList<int>& keys);

// ---------------------------------------------------------------- dates

// Dates are typed as the company shows them (GengoKubun of KaisyaDef):
// "YYYY/MM/DD", or "YY/MM/DD" in the era of key eraKey.

// The most digits of a dependant's estimated income.
constexpr int kFuyouIncomeDigits = 9;
// The estimated income a typed text stands for: digits (full-width ones
// too) with thousands commas; an empty text is 0. False for anything else,
// income then left as it was.
bool funcFuyouIncomeRead(const QString& text, Yen& income);

// The check of a typed date (funcDateCheck): an empty date ("/  /" once
// trimmed) is accepted as it is; a date is rewritten zero-padded and
// accepted; anything else shows "入力した日付は有効ではありません。" and is
// refused.
bool funcDateCheck(QString& text, int eraKey);
// The same for the three cells of a grid row: a row with an empty part is
// accepted unchanged; the parts of a date are rewritten zero-padded.
bool funcGridDateCheck(QString& year, QString& month, QString& day, int eraKey);
// The date of three cells (0 when any is empty or they make no date).
TDateTime funcGridDate(const QString& year, const QString& month, const QString& day, int eraKey);

}  // namespace wd::yearend
