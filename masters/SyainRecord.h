// The employee master (mSyain.DB) as the employee window edits it: one
// employee with the rows that belong to him (commuting, transfer
// destinations, personal unit prices, accounting split), the defaults of a
// new employee, the copy of an existing one, and the save that writes all of
// it, creates a new employee's companion rows and brings his current
// payslips in line, in one transaction.
//
// The window holds the row as a set of field values (dates as day numbers,
// 0 for none) and writes its controls into them; nothing reaches the
// tables before funcUpdateRecord. A save that fails leaves the values as
// they were, so that the next save tries again.
#pragma once

#include "foundation/core/SysRecords.h"
#include "masters/RowValues.h"

#include <QString>
#include <QStringList>

#include <array>
#include <optional>
#include <vector>

namespace wd::db {
class Database;
class Dataset;
class Table;
}  // namespace wd::db

namespace wd::masters {

inline constexpr char kSyainCaption[] = "社員情報設定";
// A company holds at most this many employees.
inline constexpr int kSyainMax = 1000;
inline constexpr char kSyainMaxMessage[] = "社員の最大登録数を超える為、追加は行えません。";
// The prefix of the names of a copied employee.
inline constexpr char kCopyPrefix[] = "ｺﾋﾟｰ ";
// The sealed form of the employee's password needs more room than the
// twenty bytes the field was made with.
inline constexpr int kSealedPasswordWidth = 100;

// Work statuses (SyugyoKbn): 1, 2 and 5 retirement, 3, 4 and 6 leave.
bool funcIsTaisyoku(int syugyoKbn);
bool funcIsKyusyoku(int syugyoKbn);

// The fields of the working record TSyainRec, in its order.
const QStringList& syainRecFields();
// The columns a save writes: every column but SGKokugai, SGYubin,
// JHMaeYubin and MNum, which other subsystems keep.
const QStringList& syainWriteFields();

// The working record: the defaults of a new employee and the source of a
// copy. Holds exactly syainRecFields().
using TSyainRec = RowValues;

// One split entry of the accounting link, ten to a pay round; the sixteen
// rounds are salary months 1-12, then bonus rounds 1-4.
struct TZRSyainEntry {
    int syokumuKey = 0;
    QString bCode;
    double ritu = 0;
};
using TZRSyainRec = std::array<TZRSyainEntry, 10>;
using TZRSyainMainRec = std::array<TZRSyainRec, 16>;

struct TTukinRow {
    QString kikanNM;
    int sikyuHouhou = 0;   // 0 金銭, 1 現物
    int sikyuKankaku = 0;  // 0 every month, 1 every 3 months, 2 every 6 months, 3 per day
    int startMonth = 0;    // 0 January ... 11 December
    qint64 tukinHi = 0;
    bool operator==(const TTukinRow&) const = default;
};

struct TSFuriRow {
    int sikyuHouhou = 0;   // 0 振込, 1 現金
    int santeihouhou = 0;  // 0 全て, 1 一定, 2 残
    qint64 furiKin = 0;
    int furiRitu = 0;
    int furiMotoCD = 0;  // company source account, 0 none
    int furiSakiCD = 0;  // destination branch, 0 none
    int kouzaSyumoku = 0;
    QString kouzaNO, kouzaNM, kouzaKN;
    bool operator==(const TSFuriRow&) const = default;
};

// One row of a personal unit-price grid.
struct TSKoteiRow {
    int komoku = 0;  // the pay item
    QString itemMei;
    qint64 tanka = 0;
    bool inputKbn = false;  // typed by hand
    QString refText;        // the referenced cell: group, row name, column
    int koteiTRec = 0;
    int koteiTCol = 0;
    bool operator==(const TSKoteiRow&) const = default;
};

// A changed fixed-price reference of a salary item, carried into the past
// payslips of the raise period when marked.
struct TTankaChg {
    int item = 0;
    int rec = 0;
    int col = 0;
    bool asked = false;
};

// The four unit-price lists: salary payments, salary deductions, bonus
// payments, bonus deductions (SikyuKbn/KomokuKbn 0/0, 0/1, 1/0, 1/1).
inline constexpr int kTankaLists = 4;

// One employee as the window edits him.
struct TSyainEdit {
    // Every column of mSyain (dates as day numbers). Password1 holds the
    // stored, sealed password; a typed one is in password.
    RowValues row;
    bool isNew = false;
    std::optional<QString> password;  // typed; nullopt keeps the stored one
    std::vector<TTukinRow> tukin;
    std::array<std::vector<TSFuriRow>, 2> furi;  // salary, bonus
    std::array<std::vector<TSKoteiRow>, kTankaLists> tanka;
    std::vector<TTankaChg> tankaChgKS, tankaChgKK;  // salary payment and deduction lists
    // A new employee started by a copy writes these split entries.
    bool fromCopy = false;
    TZRSyainMainRec zrSyain{};
    // The row as last shown or saved (OldKyuyoMeisai and its companions,
    // the stored NenchoSyori and carried tax, the stored leave end).
    RowValues shown;

    int key() const { return row.i(QStringLiteral("SearchKey")); }
};

// What the window reads once when it opens: the state of the year's
// payments that the checks and the save look at.
struct TSyainPeriod {
    bool kyuyoOpen = false;          // a salary month is in process and not finalised
    bool currentFinalised = false;   // the salary month in process is finalised
    bool k12Started = false, k12Finalised = false;
    bool lastBonusStarted = false, lastBonusFinalised = false;  // round SyoyoKaisuu
};
// Raises the table layer's error.
TSyainPeriod funcSyainPeriodRead(const db::Database& company);

// A date field of the row; 0 when empty.
TDateTime funcRowDate(const RowValues& row, const QString& name);
void procRowDateSet(RowValues& row, const QString& name, TDateTime value);

// The row of a dataset's current record, dates as day numbers.
RowValues funcSyainRowRead(db::Dataset& ds);
// Writes the named fields of the row into the table's record being edited.
void procSyainRowWrite(db::Table& t, const RowValues& row, const QStringList& fields);

// The employee code as stored: right-aligned in ten characters, led by
// half-width spaces; blanks around the typed text do not count.
QString funcSyainCodePad(const QString& typed);
// A name with the copy prefix, cut to twenty bytes on a character boundary.
QString funcCopyName(const QString& name);

// Employees of the company; -1 after a reported database error
// (funcRecordCount).
int funcSyainCount(const db::Database& company, const QString& caption);

// The working record with the defaults of a new employee
// (procSyainRecInit). Raises the table layer's error.
TSyainRec funcSyainRecInit(const db::Database& company, const TKaisyaDef& kaisya);
// Row -> record (every field but SearchKey), record -> row (every field,
// with MailAddress and Password1 empty).
void procSyainRecGet(const RowValues& row, TSyainRec& rec);
void procSyainRecSet(const TSyainRec& rec, RowValues& row);

// A stored employee with his rows; false when there is none. The
// unit-price lists come from funcKojinTankaRead for the employee's pay
// system. Raises the table layer's error.
bool funcSyainRead(const db::Database& company, int key, TSyainEdit& edit);
// A new employee with the defaults: the import code the counter "SYAIN"
// will give (read, not drawn) and the company's prefecture. Raises the
// table layer's error.
TSyainEdit funcSyainNew(const db::Database& company, const TKaisyaDef& kaisya);
// A new employee copied from a stored one: his record but the code, the
// mail address and the password, his names with the copy prefix, his unit
// prices and accounting split; no commuting or transfer rows. False when
// the source is gone. Raises the table layer's error.
bool funcSyainCopy(const db::Database& company, const TKaisyaDef& kaisya, int sourceKey, TSyainEdit& edit);
// The accounting split of an employee: rounds without a row stay empty.
// False after a reported error ("fcZRSyainCopy"), with the rounds read so
// far.
bool fcZRSyainCopy(const db::Database& company, int sourceKey, TZRSyainMainRec& buffer, const QString& caption);

// The retiree rule of the save. prevLastClose is the previous last closing
// date (0 none). LastKyuyo: -1 when the retirement is on or before it,
// else the first salary month whose closing date is on or after it (12
// after all of them). LastSyoyo: -1 without bonus dates or before the
// first, else the number of set pay dates on or before it, at most the
// number of rounds.
int funcLastKyuyo(TDateTime taisyoku, TDateTime prevLastClose, const TKaisyaDef& kaisya);
int funcLastSyoyo(TDateTime taisyoku, const TKaisyaDef& kaisya);
// The floor of LastSyoyo while bonus round current is in process: H the
// highest round with a payslip of the employee (-1 none), below the
// highest round under it with one.
int funcLastSyoyoFloor(bool nonSyoyo, bool finalised, int current, const std::vector<int>& roundsWithPayslip);

// How a save ended.
enum class SyainSave {
    Saved,
    Failed,      // a database error or a refused key, reported; nothing stored
    SyncFailed,  // the payslips could not be brought in line; nothing stored
};

// The save (funcUpdateRecord), in one transaction on the company database:
// the key of a new employee, the stored forms of the row, the child rows,
// a new employee's companion rows, the paid leave of a changed layout, the
// row, the fixed-price references of the history, the payslips. Needs the
// engine's tables open (funcTableOpen). On success the edit holds the
// stored row (a new employee his key) and is no longer new; otherwise the
// edit is left exactly as it was.
SyainSave funcUpdateRecord(const db::Database& company, TSyainEdit& edit, const TSyainPeriod& period,
                           const QString& caption);

}  // namespace wd::masters
