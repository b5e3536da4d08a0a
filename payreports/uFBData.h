// The bank-transfer file (ＦＢデータ) in the banks' fixed-length format for
// salary and bonus transfers: a header record "1", one data record "2" per
// transfer, a trailer "8" with the count and the sum, and an end record
// "9"; every record L bytes (120-256, an optional CR LF counted in it),
// then an optional 0x1A. One file holds the transfers paid from one of the
// company's source accounts (tFuriGinkou).
//
// The transfers are chosen once (funcFBGather) for the file, the printed
// transfer request and the transfer list, so all three pay the same
// amounts: row i (1, 2) of an employee's transfer rows of the kind, counted
// over every source account, takes the payslip's transfer amount i (items
// 54/55 salary, 61/62 bonus); a refund goes to the first salary row on the
// chosen account of an employee adjusted on his own.
#pragma once

#include "foundation/core/uGfunc.h"

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>

#include <array>
#include <cstdint>
#include <functional>
#include <stdexcept>

namespace wd::payreports {

enum FBKind { FBSalary = 0, FBBonus = 1, FBRefund = 2 };

// The settings row tFBData (SearchKey 1).
struct TFBSettings {
    double TesuuRyo1 = 0, TesuuRyo2 = 0, TesuuRyo3 = 0;
    QString FileName;
    int RecordLength = 120;
    bool RecordEndKbn = true;  // CR LF after every record
    bool DataEndKbn = true;    // 0x1A after the end record
};
// Raise db::DbError.
TFBSettings funcFBSettingsRead();
void procFBSettingsWrite(const TFBSettings& s);

// What the header record carries.
struct TFBHeader {
    int kind = FBSalary;
    QString ItakuCode;    // consignor code at the source bank
    QString KaisyaKana;
    int month = 0, day = 0;  // the transfer date as typed
    QString KinyuuCode, KinyuuKana, SitenCode, SitenKana;
    int YokinKind = 0;    // 0 ordinary, 1 current
    QString KouzaCode;
};

// One transfer: the destination, the employee and the amount, with what
// the printed forms show of it.
struct TFBTransfer {
    int Syain = 0;
    QString SyainCD, SyainNM;
    int RowID = 0;
    int FuriMotoCD = 0;
    QString KinyuuCode, KinyuuKana, KinyuuMei, SitenCode, SitenKana, SitenMei;
    int KouzaSyumoku = 0;
    QString KouzaNO, KouzaNM, KouzaKN;
    std::int64_t amount = 0;  // yen
};

// The source account of a run, with its bank and branch.
struct TFBSource {
    bool found = false;  // its branch is in the bank masters
    int Searchkey = 0;
    int KikanNo = 0;
    int YokinKind = 0;
    int FurikomiKubun = 0;  // 0 telegraphic
    QString KouzaCode;
    QString KinyuuCode, KinyuuKana, KinyuuMei, ItakuCode, SitenCode, SitenKana, SitenMei;
};
// Raises db::DbError.
TFBSource funcFBSourceRead(int furiMotoCD);

// Which transfer amount of a payslip (which 1 or 2) for the kind: the last
// of the seven total totals holding the item; 0 when none does.
using TFBTotalSlots = std::array<std::pair<int, double>, 7>;
int funcFurikomiItem(int kind, int which);
std::int64_t funcFurikomiKin(const TFBTotalSlots& totals, int kind, int which);

struct TFBChoice {
    int kind = FBSalary;
    int kai = 0;          // the month or round chosen (kinds 0 and 1)
    int furiMotoCD = 0;   // the source account
    bool recalc = true;   // recalculate what is open first (each employee alone)
    bool salaryOpen = false, bonusOpen = false;  // kind 2: what the year-end recalculation redoes
    QString caption;
};

struct TFBGather {
    TFBSource source;
    int candidates = 0;             // payslips (refunds) looked at
    QList<TFBTransfer> transfers;   // in the order of the file
    QStringList leftOut;            // transfers left out, each naming the employee
    bool recalcFailed = false;      // a recalculation failed (reported by the engine)
};

// The transfers of one source account. A missing source branch gives no
// transfers and source.found false. Steps the engine's progress per
// payslip (refund) with stepText. The engine's tables must be open when
// recalc is set. Raises db::DbError.
TFBGather funcFBGather(const TFBChoice& choice, const QString& stepText = QString());

// The payslips of the payment (kinds 0, 1) or the year-end rows (kind 2)
// a run looks at. Raises db::DbError.
int funcFBSelectionCount(int kind, int kai);

// The amounts the file pays, for every transfer row (SikyuHouhou 0) of the
// kind (0, 1) of the employees given, on the payslips of month kai, keyed
// by (Syain, RowID); rows that are not paid are absent. Raises db::DbError.
QHash<QPair<int, int>, std::int64_t> funcFBRowAmounts(int kind, int kai, const QList<int>& syainKeys);

// The problems that keep a file from being written, each naming the
// employee (or the source account): a code that is not digits, wider than
// its field, an amount or total too large, a date out of range, a text the
// file's code page cannot hold. Empty when the file can be written.
QStringList funcFBRecordCheck(const TFBHeader& header, const QList<TFBTransfer>& transfers);

// The account-number abort: a source or destination account of more than
// seven characters. The message of the abort, empty when none.
QString funcFBAccountAbortText(const TFBHeader& header, const QList<TFBTransfer>& transfers);

// The whole file's bytes. The values must have passed the check.
QByteArray funcFBRecords(const TFBSettings& settings, const TFBHeader& header, const QList<TFBTransfer>& transfers);

// The header of a run: the source account's bank, the company's kana
// name, the kind and the date.
TFBHeader funcFBHeader(const TFBSource& source, int kind, int month, int day);

// "ＦＢデータの作成が終了しました。" with the count and the sum.
QString funcFBDoneText(int count, std::int64_t total);

// A run after the dialog: "対象データがありません" when there is nothing to
// look at; otherwise stores the settings, gathers, checks, writes the file at path beside
// and renamed into place (owner-only while written) and tells the user.
// Nothing at path changes unless the whole run succeeded. Reports its own
// errors; true when the file was written.
bool procFBDataWrite(const TFBChoice& choice, const TFBSettings& settings, int month, int day, const QString& path);

}  // namespace wd::payreports
