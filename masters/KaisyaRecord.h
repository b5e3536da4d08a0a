// The company record, the one row of mKaisya.DB, as the company window
// edits it: loading its values, the checks before a save, the save in one
// transaction (with the transfer accounts, the company prefecture's health
// rates, the My Number values and log, the change carried into the
// employees and the deletion of old history), the refresh of the company
// record in memory from the stored row, and the paid-leave balance check.
#pragma once

#include "foundation/core/FieldRules.h"

#include "foundation/core/SysRecords.h"
#include "masters/FuriGinkou.h"
#include "masters/KaisyaMyNumber.h"

#include <QString>
#include <QStringList>
#include <QTemporaryFile>
#include <QVariantMap>

#include <array>
#include <memory>
#include <optional>
#include <vector>

namespace wd::db {
class Database;
}

namespace wd::masters {

// A rate row of a grid: the employee's and the employer's share, per mille.
struct TRate {
    double s = 0;
    double b = 0;
};
// The twelve rows of the two social-insurance grids and the three of the
// employment grid, with the fields they show; rows 10 and 11 of the social
// grids have no employee share.
using TSyahoGrid = std::array<TRate, 12>;
using TKoyouGrid = std::array<TRate, 3>;
struct TRateFields {
    const char* s;  // nullptr: no employee share
    const char* b;
};
const std::array<TRateFields, 12>& syahoRateFields();
const std::array<TRateFields, 3>& koyouRateFields();
const std::array<const char*, 12>& syahoRateCaptions();
const std::array<const char*, 3>& koyouRateCaptions();

// The fields of mKaisya.DB that controls of the window write directly.
const QStringList& boundKaisyaFields();

// The company record as the window holds it: the bound fields as they are,
// the other controls as they show their values.
struct TKaisyaInput {
    QVariantMap fields;  // boundKaisyaFields(), by name
    int honsitenKbn = 0;
    QString yearText;  // 処理年: two-digit era year or four digits
    int yearEra = 0;   // the era's key (era display)
    QString kaisyaKana, addressKana1, addressKana2, bShimeiKN, cShimeiKana;
    int resiTaxNo = 0;  // the chosen account's key, 0 without one
    bool paidZenKuri = false;
    QString paidMaxDays;
    int gengoKubun = 0;
    int timeTani = 0;
    QString workDaysMonth, workTimeDay, workTimeMonth;
    int hasuuWay = 0;
    QString koukinDateText;  // "YY/MM/DD" with its era, or "YYYY/MM/DD"; empty for none
    int koukinDateEra = 0;
    // KihonKyuHasuu, ShikyuHasuu, GengakuHasuu, KoujoHasuu, KenpoHasuu,
    // KonenHasuu, KikinHasuu, KoyouHasuu
    std::array<int, 8> hasuu{};
    std::array<QString, 4> hasuuR{};  // KenpoHasuuR to KoyouHasuuR
    int hokenryoKind = 0;             // 0 協会けんぽ, 1 組合管掌
    int ippanWay = 0, nourinWay = 0, kensetuWay = 0;
    int syotokuWay = 0;
    int kijyunKubun = 0;
    QString kijyunDate;  // "MMDD"
    TSyahoGrid association{};
    TSyahoGrid society{};
    TKoyouGrid employment{};
    int kisoNissu = 0, kisoTaisyo = 0, cyousyuTaisyo = 0, syukeiTaisyo = 0;
    QString rousaiBRitu, shikyuRitu, ikujiRitu, shikyuRituS, ikujiRituS;
    std::array<QString, 5> roudou{};  // the labour number in its five parts
    double kurikosiCyouka = 0;
    int kurikosiKanpuMM = 0;
    int kurikosiWay = 0;
    double koukinSMax = 0;
    TMyNumberValues myNumber;
    bool myNumberStored = false;  // a My Number password is stored
    // A number is stored that this installation's key cannot open (sealed
    // with another office key): it reads as empty and a save keeps it.
    bool myNumberSealedElsewhere = false;
    // A communication password typed; nullopt keeps the stored one. The
    // stored one is never read back into the window.
    std::optional<QString> password1;
    bool password1Stored = false;
    std::vector<TFuriRow> accounts;
};

// The company row's values for the window; era texts follow the company
// record's GengoKubun. My Number texts come deciphered from the company
// record. Raises the table layer's error.
TKaisyaInput funcKaisyaInputRead(const db::Database& company, const TKaisyaDef& rec);

// Two decimals, cut: what every rate, day and hour entry is stored as.
double funcCut2(double value);
// The Western year of the year entry; 0 when it does not convert.
int funcKaisyaYearOf(const TKaisyaInput& in);
// A processing year the company may take: 1900 to 2099, as every date of
// the masters (a year past 2099 is an era year typed too far, never a
// payroll year).
bool funcKaisyaYearValid(int year);
// The five parts padded with blanks to 2, 1, 2, 6 and 3 characters and cut
// to them: fourteen characters.
QString funcRoudouCode(const std::array<QString, 5>& parts);
std::array<QString, 5> funcRoudouParts(const QString& code);
// An hour entry converted between decimal hours and hours.minutes (7.50 and
// 7.30); a whole number or a text that is not one stays as it is.
QString funcTimeTaniConvert(const QString& text, bool toSexagesimal);

// Where a refused check puts the focus.
enum class KaisyaFocus {
    None, MNum, MNPW, MNEdit, WorkDaysMonth, WorkTimeDay, WorkTimeMonth, Year,
    RousaiBRitu, ShikyuRitu, IkujiRitu, ShikyuRituS, IkujiRituS, KoukinDate
};
struct TKaisyaCheckResult {
    bool ok = true;
    int page = -1;  // the page to show, -1 none
    KaisyaFocus focus = KaisyaFocus::None;
    bool yearRestored = false;  // the year question was cancelled
    QString column;  // the column of a text its rule refused
};

// The save checks, in order; the first refusal shows its message. The
// processing year asks before old history is given up. mnEditOpen: the My
// Number values are open for editing ("編集(&E)" hidden). A database error
// while counting the history is reported ("funcUpdateCheck") and refuses.
// The rules of the company window's texts by mKaisya column: its name never
// blank, the readings in half-width kana, each text in the bytes its column
// stores.
const FieldRules& funcKaisyaRules();

TKaisyaCheckResult funcUpdateCheck(const db::Database& company, const TKaisyaInput& in, bool mnEditOpen,
                                   bool mnEntryEnabled);

// The save in one transaction. The rows of the accounts get their new keys
// and MNDelete is cleared only when it is committed; a failure (reported
// as "funcUpdateRecord", or already shown) rolls everything back and
// leaves `in` as it was.
bool funcUpdateRecord(const db::Database& company, TKaisyaInput& in);

// Deletes the history of every year but the one before the new processing
// year, when the year changes. Raises the table layer's error.
void procBeforeDataDelete(const db::Database& company, int newYear, int oldYear);

// Reads the stored rows into the company record (corelib's read); false
// after its reported error.
bool procKaisyaDefSet();

// The paid-leave balance check: the employees whose remaining leave the
// settings would make negative, one line each (" %-20s|%s" of name and
// code), written to a temporary file of this run readable only by its
// owner. The file goes when the result goes.
struct TYukyuZanResult {
    bool ok = true;
    QStringList lines;
    std::unique_ptr<QTemporaryFile> file;
};
TYukyuZanResult funcYukyuZanCheck(const db::Database& company, bool carryOver, int enteredMax,
                                  const TKaisyaDef& stored);

}  // namespace wd::masters
