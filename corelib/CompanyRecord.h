// The company record of a data folder: the first rows of mKaisya.DB and
// mSimeSikyu.DB read into a TKaisyaDef, with the company's My Number and
// My Number password deciphered through numseal. The record filled last is
// remembered: the record counters draw from the folder its DataPas names.
#pragma once

#include "foundation/core/SysRecords.h"

#include <QByteArray>

namespace wd::corelib {

// The data version this library's tables are laid out for.
constexpr int kLibraryDataVersion = 700005;

// A folder text that begins with this marker (in CP932) names a company
// still being created: the folder follows it, and the data version is not
// checked.
QByteArray newCompanyMarker();

// dataPas: CP932 bytes of the folder (system or native path), optionally
// behind the marker. A folder older than both kLibraryDataVersion and the
// installation's program version (Version.ini) is first brought up to date
// by the version-up chain, without a question; when that fails (it has
// said why) the folder is not read and no record is remembered for the
// counters. A database
// error of the version check is reported and the read goes on. The read
// itself leaves DataPas alone, clears the texts from Password1 to MNPW and
// fills every other field; it gives false after a reported error, with the
// record partly filled. Errors are reported with the caption "corelib.dll"
// and "funcGlobalRead".
bool funcGlobalRead(TKaisyaDef& rec, const QByteArray& dataPas);

// The record the last read was made into; nullptr before any, and after a
// refused folder.
TKaisyaDef* rememberedCompanyRecord();
void forgetCompanyRecord();

}  // namespace wd::corelib
