// The one error type of the table layer. It carries the engine's entries,
// each a numeric code and a message, as the system's error reports list them.
#pragma once

#include <QList>
#include <QString>
#include <exception>

namespace wd::db {

// Codes of the entries, in the numbering the system's reports show.
namespace ErrorCode {
constexpr int General = 8449;          // "General SQL error." and anything unmapped
constexpr int RecordDeleted = 8708;    // the row being posted was deleted meanwhile
constexpr int RecordNotFound = 8710;   // a bookmark or row that no longer exists
constexpr int KeyViolation = 9729;     // a unique or primary key would repeat
constexpr int RequiredField = 9732;    // a required field is empty
constexpr int TableNotFound = 10024;   // the table does not exist
constexpr int TableExists = 13060;     // the table already exists
constexpr int FieldNotFound = 10038;   // no such field
constexpr int Locked = 10243;          // the file is in use by another program
constexpr int NotOpen = 10758;         // the dataset is not open
constexpr int NotEditing = 10759;      // Post or a field write outside edit/insert
constexpr int InvalidValue = 10762;    // a value the field cannot hold (not a number, a date...)
constexpr int FolderNotFound = 11010;  // the folder of a database does not exist
constexpr int Corrupt = 12036;         // the file is damaged
}  // namespace ErrorCode

struct ErrorEntry {
    int code = ErrorCode::General;
    QString message;
};

class DbError : public std::exception {
public:
    DbError(int code, const QString& message) { entries_.append({code, message}); }
    explicit DbError(QList<ErrorEntry> entries) : entries_(std::move(entries)) {}

    const QList<ErrorEntry>& entries() const { return entries_; }
    int code() const { return entries_.isEmpty() ? ErrorCode::General : entries_.first().code; }
    QString message() const { return entries_.isEmpty() ? QString() : entries_.first().message; }
    const char* what() const noexcept override
    {
        if (what_.isEmpty())
            what_ = message().toUtf8();
        return what_.constData();
    }

private:
    QList<ErrorEntry> entries_;
    mutable QByteArray what_;
};

}  // namespace wd::db
