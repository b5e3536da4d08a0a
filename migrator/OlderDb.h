// The older product's Access databases, read only: a database opened by
// path, its tables read whole in stored order, and the named columns of each
// row as text, integer, Boolean or money. Jet 3 text is CP932; Jet 4 files
// are accepted too.
//
// Every failure is an OlderDbError naming the file and, where it applies, the
// table or column: a file that is missing or is not a Jet database, a lock
// file beside it (the older product has it open), a missing table or column,
// a damaged file.
//
// The file comes from outside and the C library that reads it cannot be
// trusted on damaged pages: what our own checks of the pages (JetCheck.h)
// can tell is told before it is asked, and it runs in a child process, the
// program "migrator-reader" of the installation's folder, that answers over
// a pipe (OlderDbProtocol.h). Its death, its silence or an answer out of
// form reads as a damaged file, never as an end of the program.
#pragma once

#include "foundation/core/uGfunc.h"

#include <QHash>
#include <QString>
#include <QStringList>

#include <memory>
#include <stdexcept>
#include <vector>

namespace wd::migrator {

class OlderDbError : public std::runtime_error {
public:
    // Unreadable: something other than a file, or a file that cannot be
    // opened; name then holds the cause, naming the file.
    enum Kind { Missing, NotJet, Running, NoTable, NoColumn, Damaged, NoReader, Unreadable };
    OlderDbError(Kind kind, const QString& file, const QString& name = QString());
    Kind kind() const { return kind_; }
    QString file() const { return file_; }
    QString name() const { return name_; }  // the table or column
    QString text() const;

private:
    Kind kind_;
    QString file_;
    QString name_;
};

// The rows of one table with the columns asked for.
class TOlderRows {
public:
    int count() const { return int(rows_.size()); }
    // Column values of row r; an empty value reads as "", 0 or false.
    QString text(int r, const QString& column) const;
    qint64 integer(int r, const QString& column) const;
    bool boolean(int r, const QString& column) const;
    Currency money(int r, const QString& column) const;

private:
    friend class TOlderDatabase;
    int index(const QString& column) const;
    QString table_;
    QHash<QString, int> columns_;
    std::vector<QStringList> rows_;
};

class TOlderDatabase {
public:
    // Opens the file read only: what is wrong with the file itself is
    // raised here, what its catalogue holds by the first call that needs
    // it. Raises OlderDbError.
    explicit TOlderDatabase(const QString& path);
    ~TOlderDatabase();
    TOlderDatabase(const TOlderDatabase&) = delete;
    TOlderDatabase& operator=(const TOlderDatabase&) = delete;

    QString path() const { return path_; }
    bool isJet3() const;
    // The user tables in catalogue order. Raises OlderDbError (Damaged).
    QStringList tableNames() const;
    bool hasTable(const QString& table) const;
    // Every row of the table in stored order with the named columns; as
    // many as the table's definition counts. Raises OlderDbError for a
    // missing table or column or a damaged file.
    TOlderRows read(const QString& table, const QStringList& columns) const;

private:
    struct Handle;
    [[noreturn]] void damaged() const;
    void catalogue() const;
    QString path_;
    std::unique_ptr<Handle> handle_;
};

// The lock file the Jet engine keeps beside a database it has open
// ("kyuyo.ldb" beside "kyuyo.ovd"); found without regard to case.
bool funcOlderDbInUse(const QString& path);

}  // namespace wd::migrator
