// The company record of a data folder: the first rows of mKaisya.DB and
// mSimeSikyu.DB read into a TKaisyaDef, with the company's My Number and
// My Number password deciphered through numseal. The record filled last is
// remembered: the record counters draw from the folder its DataPas names.
#pragma once

#include "foundation/core/SysRecords.h"

#include <QByteArray>

#include <optional>

namespace wd::db {
class Database;
}

namespace wd::corelib {

// The data version this library's tables are laid out for.
constexpr int kLibraryDataVersion = 700005;

// A folder text that begins with this marker (in CP932) names a company
// still being created: the folder follows it, and the data version is not
// checked.
QByteArray newCompanyMarker();

// The version-up that brings an older folder (native path, of data version
// version) to the program's data version without asking; true once it is
// up to date, false after it has said why not. The data selection installs
// its chain into the library (corelib.so carries it); none is installed in
// a program that reads only folders of its own version.
using DataConvert = bool (*)(const QString& folder, int version);
void setDataConvert(DataConvert convert);

// dataPas: the folder (system or native path) as the system names files,
// optionally behind the marker (CP932 bytes). A folder older than both
// kLibraryDataVersion and the installation's program version (Version.ini)
// is first brought up to date by the installed version-up, without a
// question; when that fails, or no version-up is installed, the folder is
// not read and no record is remembered for the counters. A database
// error of the version check is reported and the read goes on. The read
// itself leaves DataPas alone, clears the texts from Password1 to MNPW and
// fills every other field; it gives false after a reported error, with the
// record partly filled. Errors are reported with the caption "corelib.dll"
// and "funcGlobalRead".
bool funcGlobalRead(TKaisyaDef& rec, const QByteArray& dataPas);

// The record read as funcGlobalRead reads it, through a connection this
// process already has on the folder (held), so that a program refreshing
// the record of the folder it works in does not have the library open the
// folder afresh. The remembered record stays as it is. Empty, with nothing
// told, when the folder's version calls for the version-up or the read
// raised an error: funcGlobalRead then does it all as it would have.
std::optional<bool> readHeldCompanyRecord(const db::Database& held, TKaisyaDef& rec);

// The record the last read was made into; nullptr before any, and after a
// refused folder.
TKaisyaDef* rememberedCompanyRecord();
void forgetCompanyRecord();

}  // namespace wd::corelib
