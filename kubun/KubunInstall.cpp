#include "kubun/KubunInstall.h"

#include "foundation/core/uDicClass.h"
#include "kubun/KubunTables.h"
#include "kubun/ShippedData.h"
#include "platform/db/Database.h"
#include "platform/db/Query.h"
#include "platform/db/RowWriter.h"
#include "platform/db/Table.h"

#include <QCryptographicHash>
#include <QFile>
#include <QHash>
#include <QMap>

#include <optional>

namespace wd::kubun {

using namespace shipped;

namespace {

const QString kKubun = QStringLiteral("KeltonKubun");
bool sameLayout(const db::TableDef& a, const db::TableDef& b)
{
    if (a.fields.size() != b.fields.size())
        return false;
    for (size_t i = 0; i < a.fields.size(); ++i)
        if (a.fields[i].name.compare(b.fields[i].name, Qt::CaseInsensitive) != 0 || a.fields[i].type != b.fields[i].type ||
            a.fields[i].size != b.fields[i].size)
            return false;
    if (a.indexes.size() != b.indexes.size())
        return false;
    for (size_t i = 0; i < a.indexes.size(); ++i)
        if (a.indexes[i].name.compare(b.indexes[i].name, Qt::CaseInsensitive) != 0 || a.indexes[i].kind != b.indexes[i].kind ||
            a.indexes[i].fields.join(QLatin1Char(';')).compare(b.indexes[i].fields.join(QLatin1Char(';')), Qt::CaseInsensitive) != 0)
            return false;
    return true;
}

// Checksums recorded by earlier loads, by table name in lower case.
QHash<QString, QByteArray> loadedChecksums(const db::Database& kubun)
{
    QHash<QString, QByteArray> sums;
    if (!kubun.tableExists(QString::fromLatin1(kManifestTable)))
        return sums;
    db::Query q(kubun, QStringLiteral("SELECT TableName, Checksum FROM \"tKubunData\""));
    for (q.open(); !q.eof(); q.next())
        sums.insert(q.field(0).asString().toLower(), q.field(1).asString().toLatin1());
    return sums;
}

QStringList fieldNames(const db::TableDef& def)
{
    QStringList names;
    for (const db::FieldDef& f : def.fields)
        names << f.name;
    return names;
}

// The check before anything is written: the header names the table's
// fields and the file holds the rows its manifest row counts. The bytes
// are those the manifest's checksum was made of, so the rows themselves
// are as shipped.
QString checkShipped(const QString& text, const db::TableDef& def, const ManifestRow& m)
{
    CsvReader r(text);
    const auto header = r.next();
    if (!header || *header != fieldNames(def))
        return QStringLiteral("%1: 項目の並びが %2 と違います。").arg(csvName(m.table), def.name);
    // A record ends at a line end outside quotes.
    int records = 0;
    bool quoted = false;
    for (qsizetype i = text.indexOf(QLatin1Char('\n')) + 1; i < text.size(); ++i) {
        const QChar c = text.at(i);
        if (c == QLatin1Char('"'))
            quoted = !quoted;
        else if (c == QLatin1Char('\n') && !quoted)
            ++records;
    }
    if (!text.endsWith(QLatin1Char('\n')) && !text.isEmpty() && text.indexOf(QLatin1Char('\n')) + 1 < text.size())
        ++records;
    if (quoted || records != m.rows)
        return QStringLiteral("%1: %2 行ありますが一覧では %3 行です。").arg(csvName(m.table)).arg(records).arg(m.rows);
    return {};
}

void writeManifestRow(const db::Database& kubun, const ManifestRow& m)
{
    db::Query del(kubun, QStringLiteral("DELETE FROM \"tKubunData\" WHERE TableName = :T"));
    del.bind(QStringLiteral("T"), m.table);
    del.execSQL();
    db::RowWriter w(kubun, QString::fromLatin1(kManifestTable));
    w.add({m.table, m.dataset, m.edition, m.validFrom, m.source, m.sourceVersion, m.dataDate, QString::number(m.rows),
           QString::fromLatin1(m.sha256), m.note});
}

}  // namespace

InstallResult installKubunData(const QString& dataFolder)
{
    InstallResult result;
    auto fail = [&](const QString& message) {
        result.ok = false;
        result.errors << message;
    };
    QMap<QString, ManifestRow> manifest;
    if (!readManifest(dataFolder, manifest, result.errors)) {
        result.ok = false;
        return result;
    }
    try {
        db::Database kubun(kKubun);
        if (!kubun.tableExists(QString::fromLatin1(kManifestTable)))
            kubun.createTable(manifestTableDef());
        else if (!sameLayout(kubun.tableDef(QString::fromLatin1(kManifestTable)), manifestTableDef()))
            kubun.createTable(manifestTableDef(), true);
        const QHash<QString, QByteArray> loaded = loadedChecksums(kubun);

        // Which tables to load, each checked before anything is written.
        std::vector<std::pair<const db::TableDef*, ManifestRow>> todo;
        for (const db::TableDef& def : installedTables()) {
            const auto m = manifest.constFind(def.name.toLower());
            if (m == manifest.constEnd()) {
                fail(QStringLiteral("参照データの一覧に %1 がありません。").arg(def.name));
                continue;
            }
            const bool current = kubun.tableExists(def.name) && sameLayout(kubun.tableDef(def.name), def) &&
                                 loaded.value(def.name.toLower()) == m->sha256;
            if (current)
                continue;
            const Shipped file = readShipped(dataFolder + QLatin1Char('/') + csvName(def.name), m->sha256);
            const QString error = file.error.isEmpty() ? checkShipped(file.text, def, *m) : file.error;
            if (!error.isEmpty())
                fail(error);
            todo.emplace_back(&def, *m);
        }
        if (!result.ok)
            return result;

        // Each commit of the load need not wait for the disk: a table and
        // its manifest row commit together, and a load cut short by a crash
        // is found by its checksum and done again at the next set-up.
        kubun.execSQL(QStringLiteral("PRAGMA synchronous=NORMAL"));
        struct Restore {
            db::Database& d;
            ~Restore()
            {
                try {
                    d.execSQL(QStringLiteral("PRAGMA synchronous=FULL"));
                } catch (const db::DbError&) {
                }
            }
        } restore{kubun};
        bool townChanged = false;
        for (const auto& [def, m] : todo) {
            const QString text = readShipped(dataFolder + QLatin1Char('/') + csvName(def->name), m.sha256).text;
            CsvReader r(text);
            r.next();
            db::Transaction tx(kubun);
            // Indexes built over the loaded rows at once cost a fraction of
            // keeping them while the rows go in; a short list takes them
            // with the table.
            const bool large = m.rows > 1000;
            db::TableDef bare = *def;
            if (large)
                bare.indexes.clear();
            kubun.createTable(bare, true);
            {
                db::RowWriter w(kubun, def->name);
                while (!r.atEnd()) {
                    const auto row = r.next();
                    if (!row)
                        throw db::DbError(db::ErrorCode::General,
                                          QStringLiteral("%1: %2 行目が読めません。").arg(csvName(def->name)).arg(r.line()));
                    w.add(*row);
                }
            }
            for (const db::IndexDef& ix : large ? def->indexes : std::vector<db::IndexDef>())
                kubun.addIndex(def->name, ix);
            writeManifestRow(kubun, m);
            tx.commit();
            result.loaded << def->name;
            townChanged = townChanged || def->name == tTownTableDef().name;
        }
        if (townChanged || !QFile::exists(citydicFilePath())) {
            TCitydicClass dic;
            if (db::Table(kubun, tTownTableDef().name).recordCount() > 0 && !dic.TextOut())
                fail(QStringLiteral("ファイルが作成できません。(%1)").arg(citydicFilePath()));
        }
    } catch (const db::DbError& e) {
        fail(QStringLiteral("%1: %2").arg(QStringLiteral("Db\\Kubun"), e.message()));
    }
    return result;
}

QStringList installedDatasetLines()
{
    QStringList lines;
    try {
        db::Database kubun(kKubun);
        if (!kubun.tableExists(QString::fromLatin1(kManifestTable)))
            return lines;
        QHash<QString, std::pair<QString, QString>> byTable;  // dataset, date
        db::Query q(kubun, QStringLiteral("SELECT TableName, Dataset, CAST(DataDate AS TEXT) FROM \"tKubunData\""));
        for (q.open(); !q.eof(); q.next())
            byTable.insert(q.field(0).asString().toLower(), {q.field(1).asString(), q.field(2).asString()});
        // Datasets in the order of their first table; the newest date of each.
        QStringList order;
        QHash<QString, QString> newest;
        for (const db::TableDef& def : installedTables()) {
            const auto [dataset, date] = byTable.value(def.name.toLower());
            if (dataset.isEmpty() || date.isEmpty())
                continue;
            if (!order.contains(dataset))
                order << dataset;
            newest[dataset] = qMax(newest.value(dataset), date);
        }
        for (const QString& d : order)
            lines << d + QLatin1Char(' ') + newest.value(d);
    } catch (const db::DbError&) {
        // The dialog shows what it can; a missing folder shows nothing.
    }
    return lines;
}

}  // namespace wd::kubun
