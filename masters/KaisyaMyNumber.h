// The company's My Number values in mKaisya.DB: whether the company uses My
// Numbers (MNUse), its corporate or individual number (MNum) and the My
// Number editing password (MNPW), both held only in the sealed form of
// numseal; the communication password (Password1) is sealed the same way.
// Every change is written to the My Number access log, and so is every
// showing of the company's number in full.
#pragma once

#include "foundation/core/Seal.h"
#include "foundation/core/SysRecords.h"

#include <QString>

#include <optional>

namespace wd::db {
class Database;
}

namespace wd::masters {

// Sealing, as the masters call it.
using wd::funcSeal;
using wd::funcUnseal;

// The My Number values a save stores.
struct TMyNumberValues {
    bool use = false;
    QString number;                   // digits only, or empty
    std::optional<QString> password;  // a password typed; nullopt keeps the stored one
    bool deleteAll = false;           // "マイナンバーを使用する" was unticked and confirmed
};

// The password the save leaves stored, in plain text: the typed one, none
// after a deletion, else the one stored (as the company record holds it).
QString funcMNPWAfter(const TMyNumberValues& v, const TKaisyaDef& stored);

// The access-log rows of a save, in this order: the use, the number, the
// password; each compared with the company record (still the values
// before the save). Written into the company database inside the caller's
// transaction; a row that could not be written raises ReportedError.
void procMNLogWrite(const db::Database& company, const TMyNumberValues& v, const TKaisyaDef& stored);

// Empties the My Number of every employee and every family member.
void procMNDeleteAll(const db::Database& company);

// The log row of the company's number shown in full; false (nothing may be
// shown) when it could not be written.
bool funcMNRevealLog(const QString& databaseName);

// The company's number as typed, read as a code of digits (full-width ones
// taken as half-width, the hyphens of its groups dropped): 12 or 13 digits,
// or none; nullopt for anything else, which the window tells rather than
// turning into no number.
std::optional<QString> funcMNumberRead(const QString& typed);

inline constexpr char kKaisyaCaption[] = "会社情報設定";

}  // namespace wd::masters
