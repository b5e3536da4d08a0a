// The social-insurance electronic filing file: the text file in which an
// office (or its labour-and-social-security attorney) files the notices of
// acquisition, loss, monthly change, annual determination, address change
// and bonus payment of its insured employees. CP932, CR LF after every
// line, fields separated by "," and never quoted; an FD management line,
// "[kanri]", the attorney and office lines, "[data]", then one record per
// employee and notice.
//
// A field that fails its check is written empty and a failure line is
// collected; the file is written whole all the same, so that the user can
// see it. A stored text holding a separator, a line end or a character the
// code page lacks fails its field: it would shift or break the record.
//
// The run first recalculates what the notices read (the chosen bonus
// round's payslips, the revision rows of the two remuneration notices) in
// one transaction, committed before the file is made; the file is then
// built whole and put in place beside its target, so that a failure
// leaves the file that stood there as it was.
#pragma once

#include "foundation/core/uGengo.h"
#include "foundation/core/uGfunc.h"

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>

#include <array>

namespace wd::db {
class Database;
}

namespace wd::socialins {

class GradeTable;

// The notices of a run, in file order.
enum FDNotice { FDSikaGet = 0, FDSikaLost, FDZuiji, FDTeiji, FDJyuHen, FDSyoyo, FDNoticeCount };

// The run record: the wizard's choices and what the run collects.
struct TFDRun {
    std::array<bool, FDNoticeCount> Notice{};
    QString Path;          // native path of the file
    int FDNo = 1;          // 1-999
    TDateTime MakeDate = 0;
    int Teisyutu = 0;      // 0 the office, 1 a labour-and-social-security attorney
    QString RoumusiCD;     // the attorney's code
    QList<int> SikaGetKeys, SikaLostKeys, JyuHenKeys;  // employees of the per-employee notices
    QString KaiteiEntry;   // the chosen revision-month entry of the monthly change
    int SyoyoKai = 0;      // the chosen bonus round, 0 none

    // What the run leaves: one count line per chosen notice, or the failure
    // lines in the order of the checks.
    QStringList Messages;
    bool Failed = false;
    std::array<int, FDNoticeCount> Counts{};
};

// The names of the count lines and the record kinds of the failure lines.
QString funcFDNoticeName(int notice);
QString funcFDRecordKind(int notice);

// ------------------------------------------------------------- field forms

// text padded on the left with "0" to width, its last width characters.
QString funcZeroStr(const QString& text, int width);
// An amount in whole yen, seven digits; 10,000,000 yen or more "9999999".
QString funcFDAmount(Currency amount);
// A standard monthly amount in thousands of yen, four digits.
QString funcFDStandard(Currency amount);
// "YYMMDD" of the era year, month and day; empty when no era with a code
// holds the date.
QString funcFDEraDate(const TEraTable& eras, TDateTime date);

// The character checks of the fields.
// kind 1: single-byte only and holding a half-width space (kana names);
// kind 3: holding a half- or full-width space (kanji names).
bool funcSpaceCheck(const QString& text, int kind);
// No two-byte character; an empty text passes.
bool funcByteCheck(const QString& text);
// Every character one of the chosen classes: letters, digits, half-width
// katakana; an empty text passes.
bool funcCharCheck(bool letters, bool digits, bool kana, const QString& text);
// Shorter than 13 bytes, only digits and the characters below "." (the
// hyphen, brackets, the space).
bool funcTelCheck(const QString& text);
// A stored text the file can carry in one field: no separator, no line end,
// nothing CP932 lacks.
bool funcFDTextCheck(const QString& text);

// ------------------------------------------------------------- the file

// The whole file as it is to be written, built from the company record
// (KaisyaDef), the employees, the revision rows and the bonus payslips of
// company, the eras of holder. Fills run's messages, counts and failed
// flag. The revision rows and payslips are read as they stand: the caller
// recalculates first (funcFDPrepare). Raises the table layer's error.
QByteArray funcFDFileBuild(TFDRun& run, const db::Database& company, const db::Database& holder);

// Recalculates what the chosen notices read, in one transaction on the
// company that is committed only when all of it succeeded: the chosen
// bonus round's payslips (a finalised round is read as it is) and the
// revision rows of the monthly change and the annual determination. Sets
// the working period and report kind as the notices read them. False
// after a failure, reported, with everything as it was.
bool funcFDPrepare(const TFDRun& run, const db::Database& company, GradeTable& grades, const QString& caption);

// The run's file: prepare, build, and put in place. True when the file was
// written; false after any failure (reported where it was a database
// error), the file that stood at the path unchanged.
bool funcFDFileMake(TFDRun& run, const db::Database& company, const db::Database& holder, GradeTable& grades);

// ------------------------------------------------------------- the wizard's data

// An employee of the wizard's lists, in code order.
struct TFDEmployee {
    int Key = 0;
    QString Code, Name;
};
// Raises the table layer's error.
QList<TFDEmployee> funcFDEmployees(const db::Database& company);

// The filing fields of one employee as the wizard's panels show and keep
// them, with what the panels read besides.
struct TFDFiling {
    // Acquisition.
    int SGKbn = 0;
    int SGDateKbn = -1;  // 0 health, 1 pension, 2 fund, -1 none
    bool SGKokugai = false;
    QString SGYubin, SGJyusho, SGJyushoKN;
    QString SGKouKaSyo, SGKouHiHoken, SGKokKaSyo, SGKokHiHoken, SGSenKaSyo, SGSenHiHoken;
    Currency SGKinsen, SGGenbutu;
    int SGFuyou = 0;
    // Loss.
    TDateTime SLDate = 0;
    int SLGenin = 0;  // 4 other, 5 death, 6 pension loss at 70, 0 none
    // Address change.
    bool JHGoKokugai = false;
    QString JHGoYubin, JHGoJyusho, JHGoJyushoKN;
    TDateTime JHDate = 0;
    bool JHMaeKokugai = false;
    QString JHMaeYubin, JHMaeJyusho, JHMaeJyushoKN;
    // Read only: the insurances (with the office joined) and the master's address.
    bool Health = false, Pension = false, Fund = false;
    QString Yubin, Addr1, Addr2;
};

// Raises the table layer's error; an unknown employee gives the defaults.
TFDFiling funcFDFilingRead(const db::Database& company, int syainKey);
// Stores the group of a wizard page (2 acquisition, 3 loss, 5 address
// change) into the employee's row. Raises the table layer's error.
void procFDFilingWrite(const db::Database& company, int syainKey, int page, const TFDFiling& f);

// ------------------------------------------------------------- settings

// The settings row tSyahoFD.db as the run offers it: the path (a stored
// drive letter through the workstation's drive table; "SHFD0006.TXT" in
// the documents folder for a company without a row), the FD number, the
// submitter and the attorney code. Raises the table layer's error.
void procSyahoFDRead(TFDRun& run, const db::Database& company);
// Stores the run's settings, with the FD number offered next: one more
// (999 wraps to 1), or 1 after a failed run. Raises the table layer's error.
void funcSyahoFDWrite(const TFDRun& run, bool failed, const db::Database& company);
// The default file when none is stored.
QString funcFDDefaultPath();
// The native path of a stored path (a drive letter through the drive table).
QString funcFDPathOf(const QString& stored);

// Result modes of a run, as the result dialog shows them.
enum FDResult { FDWritten = 1, FDNoEmployee = 0, FDCheckFailed = -1, FDWriteError = -2 };

// After funcFDFileMake: the mode, the count lines added for a run without
// failures, and the settings stored (not after a write error). A database
// error while storing is reported under "procMakeFDSyaho".
int funcFDResult(TFDRun& run, bool written, const db::Database& company);

// The error list of a failed run (the headings and one line per failure,
// cells separated by tabs, CR LF) as the result dialog saves it, CP932.
QByteArray funcFDErrorList(const QStringList& messages);

}  // namespace wd::socialins
