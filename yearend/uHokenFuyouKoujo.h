// The employees' two year-end declarations and the only readers and
// writers of their tables: the insurance-premium declaration with the
// spouse special deduction (tHokenKoujo.db) and the dependants declaration
// (tFuyouKoujo.db with its lines of dependants of 16 and over,
// tFKFuyouList1.db, and under 16, tFKNensyoList.db).
//
//  - THFKSyainClass lists the employees, looks one up (with his My Number)
//    and makes or refreshes an employee's rows of all four tables from the
//    masters;
//  - THokenKoujoClass loads and saves one insurance-premium declaration
//    with the amounts the form computes, finds the employees whose declared
//    amounts have not reached the year-end data, and carries them there;
//  - TFuyouKoujoClass loads and saves one dependants declaration with its
//    lines and the My Numbers of the people on it.
//
// Every write is one transaction. My Numbers are deciphered only for the
// one employee a caller asks for, and the plain numbers are wiped when the
// object lets go of them.
#pragma once

#include "engine/YearEndTax.h"
#include "foundation/core/SysRecords.h"
#include "masters/RowValues.h"
#include "platform/core/datetime.h"
#include "engine/NenchoFollow.h"

#include <QString>
#include <QStringList>

#include <array>
#include <functional>
#include <vector>

namespace wd::db {
class Database;
class Query;
}  // namespace wd::db

namespace wd::yearend {

using engine::Yen;

// The caption of the database-error reports of the three classes.
inline constexpr char kHFKCaption[] = "uHokenFuyouKoujo";

// Overwrites a text that held a plain My Number before it is let go.
void procWipeText(QString& text);

// ------------------------------------------------------------ employees

struct THFKSyainRec {
    int SearchKey = 0;
    QString SyainCD;  // trimmed
    QString SyainNM;
    QString MNum;     // plain; filled only by GetRecord3
};

class THFKSyainClass {
public:
    // The declaration tables of the company database (an alias or a folder).
    explicit THFKSyainClass(const QString& database = QStringLiteral("Kelton"));
    ~THFKSyainClass();
    THFKSyainClass(const THFKSyainClass&) = delete;
    THFKSyainClass& operator=(const THFKSyainClass&) = delete;

    int SyainCount = 0;
    std::vector<THFKSyainRec> SyainList;  // without numbers
    THFKSyainRec SyainRec;                 // GetRecord3
    // The search: a condition over the employee table "S" (without
    // "WHERE") and the binding of its values; empty lists everyone.
    QString SearchText;
    std::function<void(db::Query&)> SearchBind;
    int SortKbn = 0;  // 0-7, the orders of the employee window
    // What the last InsertRecord has to tell: the dependants left out of
    // a list of more than 20 lines. Empty when nothing.
    QString Warning;

    // The employees with a department, narrowed and ordered. False, the
    // list kept, when nobody matches; false after a reported error.
    bool GetRecord();
    // Reads code and name of list entry index again; false when he is gone.
    bool GetRecord2(int index);
    // Code, name and deciphered My Number of employee key into SyainRec.
    bool GetRecord3(int syainKey);
    // Makes whichever of the four declaration tables the folder lacks.
    bool TableCreate();
    // Makes the employee's declaration rows, or refreshes them from the
    // masters unless his premium declaration is typed by hand (InputKbn),
    // in one transaction. True also for an unknown employee; false after a
    // reported error, nothing changed.
    bool InsertRecord(int syainKey);
    // The same for each employee of keys, all in one transaction (a print
    // refreshes what it is about to read); Warning gathers every employee's.
    // step runs after each employee.
    bool InsertRecords(const std::vector<int>& keys, const std::function<void()>& step = {});

    // The age counted for the declaration year (SyoriNen + 1): the year's
    // difference, one more for a birthday on 1 January.
    int funcNenmatuNenrei(TDateTime birthDay) const;
    // The age class of the declaration: 3 under 16, 2 70 or older, 1 a
    // specific dependant, 0 other; 0 without a birthday (age unchanged).
    int NenreiCheck(int& age, TDateTime birthDay) const;

private:
    QString database_;
    bool tablesReady_ = false;  // TableCreate has run for this object
};

// ------------------------------------------------------------ premiums

// The amounts the insurance-premium declaration computes.
struct THokenKoujoSums {
    Yen IpanGokeiA = 0, IpanGokeiB = 0, IpanGokei1 = 0, IpanGokei2 = 0, IpanGokei3 = 0, IpanGokei = 0;
    Yen KaigoGokeiC = 0, KaigoGokei = 0;
    Yen NenkinGokeiD = 0, NenkinGokeiE = 0, NenkinGokei4 = 0, NenkinGokei5 = 0, NenkinGokei6 = 0, NenkinGokei = 0;
    Yen SeimeiGokei = 0;
    Yen JisinGokeiB = 0, JisinGokeiC = 0, JisinGokei = 0;
    Yen JisinPart1 = 0, JisinPart2 = 0;  // the earthquake and old long-term parts
    std::array<Yen, 5> HaiguSyotoku{};   // salary, business, miscellaneous, dividend, real estate
    Yen HaiguKeihi1 = 0;                 // what the year's law takes off the salary receipts
    Yen HaiguSyotokuGokei = 0;
    Yen HaiguTokuKojo = 0;
    Yen SyahoGokei = 0, SyokiboGokei = 0;
    Yen SyainSyotoku = 0;  // the employee's own estimated income, as it chooses the spouse column
    bool operator==(const THokenKoujoSums&) const = default;
};

// What the calculation reads of a premium declaration: kinds 1 new (or
// earthquake), 2 old (or old long-term), 0 none; amounts in whole yen.
struct THokenAmounts {
    std::array<int, 4> IpanKubun{};
    std::array<Yen, 4> IpanKingaku{};
    std::array<Yen, 2> KaigoKingaku{};
    std::array<int, 3> NenkinKubun{};
    std::array<Yen, 3> NenkinKingaku{};
    std::array<int, 2> JisinKubun{};
    std::array<Yen, 2> JisinKingaku{};
    std::array<Yen, 7> HaiguSyunyu{};  // ① to ⑦
    std::array<Yen, 7> HaiguKeihi{};   // [0] unused
    Yen HaiguSyotoku6 = 0, HaiguSyotoku7 = 0;
    std::array<Yen, 2> SyahoKingaku{};
    std::array<Yen, 3> SyokiboKingaku{};
    Yen HaiguMitumori = 0;                      // the employee's own estimated income
    Yen KyuyoMitumori = 0, SonotaMitumori = 0;  // his estimated salary and other income (later law)
};
THokenAmounts funcHokenAmounts(const masters::RowValues& row);
// The same amounts from plain values under a regime: no table, no text.
THokenKoujoSums funcHokenKoujoSums(const THokenAmounts& amounts, const engine::YearEndDependants& dep,
                                   const engine::YearEndRegime& regime);

// The amounts of a declaration row (the columns of tHokenKoujo.db) under the
// law of processing year kaisya.SyoriNen; the general life scale also
// depends on the employee's dependants under 23. Raises
// engine::YearEndRuleError for a year without rules.
THokenKoujoSums funcHokenKoujoSums(const masters::RowValues& rec, const engine::YearEndDependants& dep,
                                   const TKaisyaDef& kaisya);

class THokenKoujoClass {
public:
    explicit THokenKoujoClass(const QString& database = QStringLiteral("Kelton"));

    masters::RowValues HokenRec;  // every column of the row
    THokenKoujoSums Sums;
    bool Exists = false;          // the row was found by the last GetRecord
    QString LawMessage;           // the year has no rules: the sums are 0
    QStringList TensoList;        // keys of the employees awaiting the transfer

    // Loads the employee's row (an empty one with his key when he has none)
    // and computes the amounts. False after a reported error.
    bool GetRecord(int syainKey);
    // Writes every column of HokenRec into the employee's row, made when
    // missing. False after a reported error, nothing written.
    bool UpdateRecord(int syainKey);
    // The same inside the caller's transaction; raises the table layer's
    // error.
    void Write(const db::Database& company, int syainKey);
    // Lists the employees with a year-end row whose declared amounts differ
    // from it and are not all 0. True when nobody awaits the transfer.
    bool TensoCheck(const std::function<void(int count)>& start = {},
                    const std::function<void()>& step = {});
    // Carries the employee's declared amounts and deductions into his
    // existing rows of tNenchoData and tNenHkn and brings his year-end row
    // in line (funcNenchoFollow), in one transaction; an employee whose
    // outstanding difference that moved is added to changed. False after a
    // reported error or a failed recalculation, nothing written.
    bool NenchoUpdate(int syainKey, std::vector<TOutstandingChange>* changed = nullptr);

private:
    QString database_;
};

// ------------------------------------------------------------ dependants

struct TFuyouListRec1 {
    QString FuyouSimei, FuyouMNum, FuyouZokugara;
    TDateTime FuyouBirthDay = 0;
    int FuyouRojinKbn = 0, FuyouTokuteiKbn = 0;
    QString FuyouAddress;
    Yen FuyouKingaku = 0;
    int FuyouKyoju = 0;
    Yen FuyouJigyo = 0;
    QString FuyouJiyu;
    int FamilyRowID = 0;
};

struct TNensyoListRec {
    QString NensyoSimei, NensyoMNum, NensyoZokugara;
    TDateTime NensyoBirthDay = 0;
    QString NensyoAddress;
    int NensyoKokugai = 0;
    Yen NensyoKingaku = 0;
    QString NensyoJiyu;
    int FamilyRowID = 0;
};

inline constexpr int kDeclarationLines = 20;

struct TFuyouKoujoRec {
    masters::RowValues Header;  // every column of tFuyouKoujo.db
    QString KaisyaMNum, MNum, HaigusyaMNum;  // plain numbers
    std::array<TFuyouListRec1, kDeclarationLines> FuyouList;
    std::array<TNensyoListRec, kDeclarationLines> NensyoList;
};

class TFuyouKoujoClass {
public:
    explicit TFuyouKoujoClass(const QString& database = QStringLiteral("Kelton"));
    ~TFuyouKoujoClass();
    TFuyouKoujoClass(const TFuyouKoujoClass&) = delete;
    TFuyouKoujoClass& operator=(const TFuyouKoujoClass&) = delete;

    TFuyouKoujoRec FuyouRec;
    bool Exists = false;

    // Loads the employee's declaration with both lists and the numbers of
    // the company, the employee, the spouse and each listed member (matched
    // on the line's family row, by name for a line typed by hand). False
    // after a reported error.
    bool GetRecord(int syainKey);
    // Writes the header (made when missing) and the lines with a name,
    // numbered from 1, in one transaction. False after a reported error,
    // nothing changed.
    bool UpdateRecord(int syainKey);
    // The same inside the caller's transaction; raises the table layer's
    // error.
    void Write(const db::Database& company, int syainKey);
    // Wipes the plain numbers held.
    void Clear();

private:
    QString database_;
};

// ------------------------------------------------------------ transfer

// What a transfer did: "code：name" of every employee that failed, and the
// employees whose outstanding difference it moved.
struct THokenTensoResult {
    QStringList Failed;
    std::vector<TOutstandingChange> Changed;
    void operator+=(const THokenTensoResult& o);
};

// Carries the declarations of employees into their year-end data: each is
// refreshed from the masters (InsertRecord), then carried (NenchoUpdate).
// One failing employee does not stop the others. step runs after each
// employee.
THokenTensoResult funcHokenTenso(const std::vector<THFKSyainRec>& employees, THFKSyainClass& syain,
                                 THokenKoujoClass& hoken, const std::function<void()>& step = {});

// Tells how a transfer went: "転送が完了しました。" when every employee went
// through, else those that failed; and each employee whose outstanding
// difference changed (funcOutstandingMessage).
void procHokenTensoTell(const THokenTensoResult& r);

}  // namespace wd::yearend
