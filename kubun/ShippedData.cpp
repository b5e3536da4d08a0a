/*
 * Reads the shipped CSV files and checks them against the manifest. readShippedTable first has
 * readManifest find the table's row, then readShipped compares the file's bytes with the checksum
 * in it, and CsvReader splits the text into records, whose number must match the row's count.
 * Failures are handed back as message text, not thrown, so callers test error before using the
 * data.
 */
#include "kubun/ShippedData.h"

#include "platform/core/safefile.h"

#include <QCryptographicHash>
#include <QFile>

namespace wd::kubun::shipped {

const QStringList kManifestHeader{QStringLiteral("Table"),     QStringLiteral("Dataset"),       QStringLiteral("Edition"),
                                  QStringLiteral("ValidFrom"), QStringLiteral("Source"),        QStringLiteral("SourceVersion"),
                                  QStringLiteral("DataDate"),  QStringLiteral("Rows"),          QStringLiteral("Sha256"),
                                  QStringLiteral("Note")};

// Each pass of the outer loop takes one field: the quoted part, if any, then plain text up to the
// comma or line end. So "a""b",c gives a"b and c, and a comma at the end of a record yields a last
// empty field.
std::optional<QStringList> CsvReader::next()
{
    QStringList fields;
    ++line_;
    const qsizetype n = t_.size();
    for (;;) {
        QString field;
        if (pos_ < n && t_.at(pos_) == QLatin1Char('"')) {
            ++pos_;
            for (;;) {
                const qsizetype q = t_.indexOf(QLatin1Char('"'), pos_);
                // A quote that is never closed leaves pos_ inside the field, so a caller must stop
                // at nullopt and not read on.
                if (q < 0)
                    return std::nullopt;
                field += QStringView(t_).mid(pos_, q - pos_);
                // Line ends inside quotes belong to the field but still count, which keeps line()
                // in step with the file for error messages.
                line_ += int(QStringView(t_).mid(pos_, q - pos_).count(QLatin1Char('\n')));
                pos_ = q + 1;
                if (pos_ < n && t_.at(pos_) == QLatin1Char('"')) {
                    field += QLatin1Char('"');
                    ++pos_;
                } else {
                    break;
                }
            }
        }
        qsizetype end = pos_;
        while (end < n && t_.at(end) != QLatin1Char(',') && t_.at(end) != QLatin1Char('\n'))
            ++end;
        field += QStringView(t_).mid(pos_, end - pos_);
        // Drops the CR of a CRLF line end; a CR before a comma stays in the field.
        if (field.endsWith(QLatin1Char('\r')) && (end >= n || t_.at(end) == QLatin1Char('\n')))
            field.chop(1);
        fields.append(field);
        // Steps over the separator. When the last record has no line end, this leaves pos_ at n +
        // 1, one past the text.
        pos_ = end + 1;
        if (end >= n || t_.at(end) == QLatin1Char('\n'))
            return fields;
    }
}

// tHoken.DB becomes tHoken.csv; a name without the suffix just gains .csv.
QString csvName(const QString& table)
{
    QString base = table;
    if (base.endsWith(QLatin1String(".DB"), Qt::CaseInsensitive))
        base.chop(3);
    return base + QStringLiteral(".csv");
}

Shipped readShipped(const QString& path, const QByteArray& sha256)
{
    QFile f(path);
    if (!safefile::openForReading(f))
        return {{}, QStringLiteral("参照データのファイルがありません。(%1)").arg(path)};
    const QByteArray bytes = f.readAll();
    // The hash is taken over the raw bytes, before decoding, and toHex writes lower case, so the
    // manifest's checksums must be lower case too. The manifest itself is read without a checksum,
    // as it is the list that holds them.
    if (!sha256.isEmpty() && QCryptographicHash::hash(bytes, QCryptographicHash::Sha256).toHex() != sha256)
        return {{}, QStringLiteral("参照データのファイルが壊れています。(%1)").arg(path)};
    return {QString::fromUtf8(bytes), {}};
}

bool readManifest(const QString& folder, QMap<QString, ManifestRow>& out, QStringList& errors)
{
    const QString path = folder + QStringLiteral("/manifest.csv");
    const Shipped m = readShipped(path, {});
    if (!m.error.isEmpty()) {
        errors << m.error;
        return false;
    }
    CsvReader r(m.text);
    const auto header = r.next();
    if (!header || *header != kManifestHeader) {
        errors << QStringLiteral("参照データの一覧の形式が違います。(%1)").arg(path);
        return false;
    }
    while (!r.atEnd()) {
        const auto f = r.next();
        // The size test makes the fixed indexes below valid. A blank line inside the file reads as
        // a single field and so fails the whole manifest.
        if (!f || f->size() != kManifestHeader.size()) {
            errors << QStringLiteral("参照データの一覧の %1 行目が読めません。(%2)").arg(r.line()).arg(path);
            return false;
        }
        // Note, column 9, goes in before Rows and Sha256, because the initializers follow the
        // member order of ManifestRow and not the columns of the file.
        ManifestRow row{(*f)[0], (*f)[1], (*f)[2], (*f)[3], (*f)[4], (*f)[5], (*f)[6], (*f)[9], (*f)[7].toInt(), (*f)[8].toLatin1()};
        // Lookups must lower the table name in the same way. A repeated table replaces the earlier
        // row.
        out.insert(row.table.toLower(), row);
    }
    return true;
}

ShippedTable readShippedTable(const QString& folder, const QString& table)
{
    ShippedTable t;
    QMap<QString, ManifestRow> manifest;
    QStringList errors;
    if (!readManifest(folder, manifest, errors)) {
        t.error = errors.join(QLatin1Char(' '));
        return t;
    }
    const auto m = manifest.constFind(table.toLower());
    if (m == manifest.constEnd()) {
        t.error = QStringLiteral("参照データの一覧に %1 がありません。").arg(table);
        return t;
    }
    const Shipped file = readShipped(folder + QLatin1Char('/') + csvName(table), m->sha256);
    if (!file.error.isEmpty()) {
        t.error = file.error;
        return t;
    }
    CsvReader r(file.text);
    const auto header = r.next();
    while (header && !r.atEnd()) {
        const auto row = r.next();
        if (!row || row->size() != header->size()) {
            t.error = QStringLiteral("%1: %2 行目が読めません。").arg(csvName(table)).arg(r.line());
            return t;
        }
        t.rows.push_back(*row);
    }
    // A count in the manifest that is not a number was read as 0, so it fails here for a table
    // that has rows.
    if (!header || int(t.rows.size()) != m->rows) {
        t.error = QStringLiteral("%1: 一覧の行数と違います。").arg(csvName(table));
        t.rows.clear();
        return t;
    }
    // Set only on success; until then value() finds no field and returns empty strings.
    t.header = *header;
    return t;
}

// The field name must match the header's case exactly. An unknown field gives an empty string and
// no error, so callers that need a value check it themselves.
QString ShippedTable::value(const QStringList& row, const QString& field) const
{
    const qsizetype i = header.indexOf(field);
    return i < 0 ? QString() : row.value(i);
}

}  // namespace wd::kubun::shipped
