// The access log of My Numbers (12-digit individual numbers, 13-digit
// corporate numbers): every place that shows, prints, exports, sends,
// registers, changes or deletes one writes a row into the company's
// tMNLog.DB through the one writer TMNLogClass. And the check digits that
// every entry field of such numbers tests.
//
// A number may be shown or printed only once its row is written:
// LogThenReveal() is the form for callers that reveal a number.
#pragma once

#include <QString>

#include <functional>
#include <memory>

namespace wd {

// One access-log row as the caller gives it. SyainKey and FRowID are -1 for
// a row that concerns no employee or no dependant.
struct TMNLogRow {
    QString DatabaseName;  // alias or folder of the company's tables
    QString ProcessName;   // the operation, "扶養控除申告書印刷"
    QString ProcessSub;    // what happened, "社員[0001:山田 太郎] の個人番号が印刷されました。"
    QString OpCode;
    QString OpName;
    QString PcName;
    QString SyainCode;
    QString SyainName;
    QString FuyouName;
    int BumonKey = 0;
    int SyainKey = -1;
    int FRowID = -1;
};

class TMNLogClass {
public:
    TMNLogClass() = default;
    TMNLogClass(const TMNLogClass&) = delete;
    TMNLogClass& operator=(const TMNLogClass&) = delete;

    // Appends one row to tMNLog.DB of the database, stamped now. A branch
    // company (HonsitenKbn of the company record not 0) logs AppKbn 2 and
    // its own lowest department key instead of BumonKey; a head office
    // AppKbn 1 and BumonKey. Texts longer than their fields are cut. True
    // when the row was written; false after a reported database error. A
    // transaction of the caller on that database covers the row.
    bool InsertRecord(const QString& DatabaseName, const QString& ProcessName, const QString& ProcessSub,
                      const QString& OpCode, const QString& OpName, const QString& PcName, const QString& SyainCode,
                      const QString& SyainName, const QString& FuyouName, int BumonKey, int SyainKey, int FRowID);
    bool InsertRecord(const TMNLogRow& row);

    // Writes the row, then runs reveal (which shows or prints the number)
    // only when the row was written. False, with nothing revealed, when it
    // was not: the caller must then withhold the number.
    bool LogThenReveal(const TMNLogRow& row, const std::function<void()>& reveal);

    // The lowest department key used by any employee of the database; 0
    // when there is none or after a reported database error.
    int GetBumonKey(const QString& DatabaseName);
};

// The program's one log writer, made by the main window.
extern std::unique_ptr<TMNLogClass> MNLogClass;

// A row of the operator signed in, on the company's database of the session
// (SysDef), of a print that concerns no one employee: department 0, and
// SyainKey and FRowID as the caller's log has always written them (some
// forms 0, others -1). Through MNLogClass, or a writer of its own where the
// main window made none. True when the row was written.
bool procMNLogOperatorRow(const QString& processName, const QString& processSub, int syainKey = -1, int fRowID = -1);

// The access log of data that replaces the data of keptFolder: the log of
// intoFolder becomes keptFolder's log plus every row of intoFolder's log
// that keptFolder's lacks (equal in the fourteen fields that make an entry:
// Serial, AppKbn, ProcessName, ProcessDate, ProcessSub, OpCode, OpName,
// PcName, BumonKey, SyainKey, FRowID, SyainCode, SyainName, FuyouName);
// the added rows get new keys after the kept ones. One transaction on
// intoFolder; both folders (native paths) must hold tMNLog.DB. Raises
// db::DbError.
void funcMNLogMerge(const QString& keptFolder, const QString& intoFolder);

// The published check digit of a 12-digit individual number: weights 2-7
// then 2-6 from the right, modulus 11, remainders 0 and 1 giving 0. An empty
// text is valid (no number entered); anything but twelve ASCII digits is
// not.
bool funcKojinNoCheck(const QString& text);
// The published check digit of a 13-digit corporate number: the first digit
// is 9 - (the other digits weighted 1 and 2 alternately from the right,
// summed, mod 9). Anything but thirteen ASCII digits is invalid.
bool funcHoujinNoCheck(const QString& text);

}  // namespace wd
