// The import of a time clock's stamp file: the file read line by line
// (CP932, CR LF or LF, split at the chosen separator), the file settings
// and column mapping kept on the attendance control row, the checks before
// a run, and the run itself: the accepted lines into the work tables
// tListWork and tTSWork of the work folder, and every employee-month met
// posted into the stamps, tallied and summed, all in one transaction of the
// company database.
//
// A day's stamps are replaced by the file's; a day stamped in and out gets
// reason 1 (working day) or 2 (holiday); approved months, and approved
// days under daily approval, are left as they are, their lines counted
// with those passed over. The posting tallies through the attendance
// tally, so what it writes equals a fresh tally.
#pragma once

#include "attendance/TimeEntry.h"
#include "foundation/core/uGfunc.h"

#include <QHash>

#include <QList>
#include <QString>
#include <QStringList>

#include <array>
#include <functional>
#include <map>
#include <vector>

namespace wd::db {
class Database;
}

namespace wd::attendance {

// The most fields a line may have; a line with more is refused.
constexpr int kStampMaxFields = 512;

// The seven settings a column of the file can be tied to, in the order of
// the dialog's panels.
enum TStampColumn { tkSyain = 0, tkTimeCard, tkDate, tkSyussya, tkGaisyutu, tkModori, tkTaisya, kStampColumns };
// Their fields on tSGCont ("TK_SYAIN" ...) and captions ("社員コード" ...).
QString funcStampColumnField(int column);
QString funcStampColumnCaption(int column);

// The file and its description as tSGCont keeps them. Options are -1 until
// read; a column number is 1-based, 0 when not tied.
struct TStampSettings {
    QString file;
    int title = -1;  // 0 a title line, 1 none, 2 the first line skipped
    int field = -1;  // 0 comma, 1 tab, 2 semicolon
    int time = -1;   // 0 "8:30", 1 "8.30"
    std::array<int, kStampColumns> columns{};
    int key = 0;  // 0 by employee code, 1 by time-card number
    bool operator==(const TStampSettings&) const = default;
};
// Reads the settings of the control row; a row without them gives the
// defaults. Raises db::DbError.
TStampSettings funcStampSettingsRead(const db::Database& company);
// Writes them into the control row, the file's path as it is (blanks at
// its end are part of a file's name). Raises db::DbError.
void procStampSettingsSave(const db::Database& company, const TStampSettings& settings);
// Whether what the dialog holds equals what is stored.
bool funcStampSettingsSame(const TStampSettings& stored, const TStampSettings& shown);
// The most CP932 bytes of a path the control row keeps (TimeStampFile).
constexpr int kStampFileNameMax = 255;
// The refusal of a chosen file whose path the control row cannot keep
// whole; empty when it can.
QString funcStampFileNameCheck(const QString& path);

// The separator of a field option (comma for an unknown one).
QChar funcStampSeparator(int fieldOption);
// A time field as the stamp it posts, by the one reading of a time
// whichever separator the file's option names ("8:30", "8.30"), the
// seconds of a clock's "8:30:15" dropped: an empty field and 0:00 are no
// stamp; up to the next day change (24:00 and the pattern's day-change
// time higawari) a time past 24:00 is the next morning's (25:30 with the
// day changing at 5:00 is 1:30). Anything else is Refused.
TimeRead funcStampTimeRead(const QString& field, Currency higawari, Currency& stamp);

// The progress of a run: its steps announced, then each one with its text.
// A step that answers false cancels the run: it stops there and stores
// nothing. Without step a run goes to its end.
struct TStampProgress {
    std::function<void(int steps)> start;
    std::function<bool(const QString& text)> step;
};

// The largest stamp file read. A clock writes a line per employee and day,
// some fifty bytes: a month of 10,000 employees at 200 bytes a line is 62
// MB. A larger file is no month of a clock.
constexpr qint64 kStampFileMaxBytes = qint64(64) << 20;

// A file as read: its bytes whole, checked line by line. Its lines are
// split again by each pass over them (TStampLines), one line at a time, so
// that the memory of a run is the file's bytes and what a pass keeps per
// line, never the file's lines as texts and fields.
//
// error is the message that refuses it: empty when read; "ファイルが開け
// ません。" for a file that cannot be read or is empty; a file beyond
// kStampFileMaxBytes is refused as too large and a file holding a NUL
// byte (no text file) as not a text file, naming it; a line with more than
// kStampMaxFields fields names its line number; a read cancelled says so.
// The read takes a step for every megabyte read and every line checked.
struct TStampFile {
    bool exists = false;
    QString error;
    bool cancelled = false;
    QByteArray bytes;
    QChar separator = QLatin1Char(',');
    int lineCount = 0;
    bool ok() const { return exists && error.isEmpty(); }
};
TStampFile funcStampFileRead(const QString& path, int fieldOption, const TStampProgress& progress = {});
TStampFile funcStampFileParse(const QByteArray& bytes, int fieldOption);

// One line of the file as a pass reaches it.
struct TStampLine {
    int lineNo = 0;        // 1-based
    qsizetype offset = 0;  // of its first byte in the file
    QString text;          // without its line end
    bool splits = false;   // false for an empty or comment-only line
    int fieldCount = 0;    // the fields found
    // Field n (0-based) of the line, untrimmed; empty beyond its last field.
    QString field(int n) const { return n >= 0 && n < fieldCount ? fields_.at(n) : QString(); }
    QStringList fields() const { return fields_.mid(0, fieldCount); }

private:
    friend class TStampLines;
    QStringList fields_;  // as the split left it: more entries than fields
};

// The lines of a file from the first, one at a time.
class TStampLines {
public:
    explicit TStampLines(const TStampFile& file);
    // Stands on the next line; false past the last.
    bool next();
    const TStampLine& line() const { return line_; }
    // Stands on the line that begins at offset (a line's offset), its
    // number lineNo; the next line follows it.
    const TStampLine& lineAt(qsizetype offset, int lineNo);

private:
    void split(qsizetype start);
    QByteArray bytes_;
    QChar separator_;
    qsizetype next_ = 0;
    TStampLine line_;
};

// The preview of the dialog: one entry per field of the first data line
// (the second line with title option 2): the field's text with title option
// 0, else "%d列目".
QStringList funcStampPreview(const TStampFile& file, int titleOption);

// The first month (YYYYMM) stamps may go into: the open salary month, the
// one after it once it is finalised, December of the year before when no
// salary month is open.
int funcStampFirstGetudo(int syoriNen, int kyuyoSyoriMM, bool finalised);
// The same from the company record and tKakutei of the company.
int funcStampFirstGetudo(const db::Database& company);

// The checks before a run, in their order; the message of the first that
// fails, empty when all pass.
QString funcStampColumnCheck(const TStampSettings& settings, int previewRows);
// The three-line message for a key column and date that stand twice in
// the file, wherever they stand; empty when none repeats. It keeps a few
// bytes per line, never the texts: a line whose key and date hash as one
// met before is compared with that line read again. cancelled, when given,
// tells whether a step cancelled the scan (the message is then empty).
QString funcStampRepeatCheck(const TStampFile& file, const TStampSettings& settings, const TStampProgress& progress = {},
                             bool* cancelled = nullptr);

// What the reading of the file kept and passed over.
struct TStampSkip {
    int count = 0;
    QList<int> lines;  // the first line numbers
};
struct TStampReadResult {
    int accepted = 0;
    QString lastReason;                   // of the last line passed over
    std::map<QString, TStampSkip> skipped;  // by reason
    QStringList reasonOrder;              // reasons in the order first met
    QString refusal;                      // a line that stops the run
    bool cancelled = false;               // a step cancelled the reading
    QHash<qint64, int> lineOf;            // the line of each accepted employee and day
    // Counts a line passed over for reason.
    void skip(int lineNo, const QString& reason);
};

// Makes the work tables tListWork and tTSWork anew in the work folder
// (alias KeltonTemp). Raises db::DbError.
void procWorkTableMake();
// Removes them.
void procWorkTableDelete();
// Reads the file's lines into the work tables: each line's employee (by
// the code padded to 10 characters, or by time-card number as written, else
// by its integer value), its date and its day in the employee's calendar,
// on or after firstGetudo, and its four times (funcStampTimeRead with the
// day's pattern). A step for every line. Raises db::DbError.
TStampReadResult procWorkDataMake(const db::Database& company, const TStampFile& file, const TStampSettings& settings,
                                  int firstGetudo, const TStampProgress& progress = {});

// Posts the employee's month of the current period from tTSWork, tallies
// and sums it. rebuild false: the month header is rebuilt first. True when
// the month was left alone or every day was computed. Inside the caller's
// transaction; raises db::DbError.
bool funcStampPost(int syain, bool rebuild);

// The result of a run: true when committed. message is what the operator
// is shown, with kind.
struct TStampRunResult {
    bool ok = false;
    QString message;
    int kind = MsgKind::Information;
    int stored = 0;  // the lines whose day took the file's stamps
    bool cancelled = false;
};
// The run of "取込開始" after the column checks: the repeat scan, then in one
// transaction the settings are saved, the file read and every employee-
// month met posted; an employee-month that cannot be computed goes back as
// it was before the run and is named. Database errors are reported
// (caption, "btnOkClick") and roll everything back, as does a step that
// cancels. The work tables are gone afterwards. Shows no message of its
// own but the error reports: the caller shows the result.
TStampRunResult funcStampImportRun(const db::Database& company, const TStampSettings& settings, const TStampFile& file,
                                   int firstGetudo, const QString& caption, const TStampProgress& progress = {});

}  // namespace wd::attendance
