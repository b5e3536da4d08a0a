// The shipped reference data as files: install/Kubun holds manifest.csv and
// one UTF-8 CSV per table (RFC 4180, header of field names, empty cell =
// NULL), each file checked against the checksum its manifest row records.
#pragma once

#include <QByteArray>
#include <QMap>
#include <QString>
#include <QStringList>

#include <optional>
#include <vector>

namespace wd::kubun::shipped {

extern const QStringList kManifestHeader;

// RFC 4180 records: fields separated by ',', a field in double quotes may
// hold commas, line breaks and doubled quotes. Lines end in LF or CR LF.
class CsvReader {
public:
    explicit CsvReader(const QString& text) : t_(text) {}

    bool atEnd() const { return pos_ >= t_.size(); }
    // The next record; nullopt, with the line in line(), when a quote is
    // left open.
    std::optional<QStringList> next();
    int line() const { return line_; }

private:
    const QString& t_;
    qsizetype pos_ = 0;
    int line_ = 0;
};

struct ManifestRow {
    QString table, dataset, edition, validFrom, source, sourceVersion, dataDate, note;
    int rows = 0;
    QByteArray sha256;
};

// A shipped file read and checked: its text, or an error.
struct Shipped {
    QString text;
    QString error;
};

// "tHoken.DB" -> "tHoken.csv".
QString csvName(const QString& table);
// The file's text when its SHA-256 is sha256 (any when sha256 is empty).
Shipped readShipped(const QString& path, const QByteArray& sha256);
// The manifest of a shipped folder by table name in lower case; false,
// with the reasons in errors, when it is missing or malformed.
bool readManifest(const QString& folder, QMap<QString, ManifestRow>& out, QStringList& errors);

// One table of a shipped folder: its header and records, checked against
// the manifest. An empty header, with the reason in error, when it cannot
// be taken.
struct ShippedTable {
    QStringList header;
    std::vector<QStringList> rows;
    QString error;
    // The value of a field of a record; "" for a field the header lacks.
    QString value(const QStringList& row, const QString& field) const;
};
ShippedTable readShippedTable(const QString& folder, const QString& table);

}  // namespace wd::kubun::shipped
