// The installation's initial-data files (InitDat): CP932 text, one record
// a line, comma-separated. Everything from "//" on is a comment; a line
// left empty by that is no record and takes no key. A field that begins
// with a double quote may hold commas and loses its quotes.
//
// A file is read whole before anything is written from it, so a file that
// cannot be read, or that breaks the format, leaves the tables untouched.
#pragma once

#include "platform/db/Table.h"
#include "schema/SeedSupport.h"

#include <QString>
#include <QStringList>

#include <functional>
#include <vector>

namespace wd::schema {

// At most this many fields a line; a longer line is refused.
inline constexpr int kInitDataMaxFields = 512;
// At most this many bytes a line: the longest installed line holds a few
// hundred.
inline constexpr int kInitDataMaxLineBytes = 8192;

// A file that is missing, unreadable or out of format.
class InitDataError : public SeedError {
public:
    using SeedError::SeedError;
};

// One data line. Fields missing at the end of the line read as empty,
// 0 or false, like fields beyond the end of the file's layout.
struct InitDataLine {
    QString file;        // the file's name, for messages
    int lineNo = 0;      // in the file, from 1
    QStringList fields;  // as many as the line holds

    QString raw(int col) const { return col >= 0 && col < fields.size() ? fields.at(col) : QString(); }
    // Without control characters and half- and full-width blanks at either end.
    QString text(int col) const;
    // A decimal integer; 0 when empty or not one.
    int number(int col) const;
    // True exactly when the number is 1.
    bool flag(int col) const { return number(col) == 1; }
    // A decimal amount; 0 when it is not one.
    double amount(int col) const;
};

// The folder "\Holdra\Kelton\InitDat" of the current drive.
QString initDataFolder();
// A file of that folder by name ("KmkInit.txt").
QString initDataPath(const QString& fileName);

// Every data line of a file, in file order. Throws InitDataError, naming
// the file and the line, for a missing or unreadable file, a line of more
// than 512 fields or 8,192 bytes, a control character (a NUL byte, say)
// other than a tab, and bytes that are not CP932 (or a file saved as
// UTF-8).
std::vector<InitDataLine> readInitDataFile(const QString& path);

// Throws InitDataError when the file holds fewer than `needed` data lines:
// the program names the `needed`th record by number.
void requireInitDataRecords(const std::vector<InitDataLine>& lines, const QString& file, int needed);

// Sets the fields firstField, firstField + 1, ... of the table's current
// record (in edit or insert) from columns 0 to columns - 1 of the line,
// each converted by its field's type: texts trimmed, integers and flags as
// numbers, amounts as amounts. A damaged line is refused (InitDataError
// naming the file, the line and the column) rather than stored as
// something else: fewer columns than the layout (a cut file), a text
// longer than its field, a number that is no number or does not fit its
// field.
void setFieldsFromLine(db::Table& table, int firstField, int columns, const InitDataLine& line);

// Throws InitDataError naming the file and line when a line holds other
// than `columns` fields: fewer are the end of a cut file, more are no line
// of the file's layout.
void requireInitDataColumns(const std::vector<InitDataLine>& lines, int columns);

// Column col of the line as a decimal integer; InitDataError naming the
// file, line and column when it is no number or does not fit 32 bits.
int requireInitDataNumber(const InitDataLine& line, int col);

// Throws InitDataError naming the file and the later line when two lines
// give the same key (what: its name in the message, "祝日名"); lines
// without a key are passed over.
void requireInitDataUnique(const std::vector<InitDataLine>& lines, const QString& what,
                           const std::function<QString(const InitDataLine&)>& key);

}  // namespace wd::schema
