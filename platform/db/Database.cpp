/*
 * Changes the structure and contents of a data folder's SQLite file: tables, fields, indexes,
 * transactions, bulk moves, repair, backup and closing. Database reaches the folder's shared
 * Connection through connection(), which refuses a closed one. A change of structure checks its
 * request first, works inside a WriteScope so that a failure halfway leaves the file as it was,
 * and calls structureChanged() after the commit. That flushes the prepared statements and moves
 * the process-wide generation counters, which tell whatever was kept elsewhere that it is out of
 * date. The free functions at the end work on whole folders and may touch several connections.
 */
#include "platform/db/Database.h"

#include "platform/core/cp932.h"
#include "platform/core/paths.h"
#include "platform/core/safefile.h"
#include "platform/db/Connection.h"
#include "platform/db/Query.h"
#include "platform/db/SlotRotation.h"
#include "platform/db/SqlValue.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSet>
#include <fcntl.h>
#include <limits>
#include <unistd.h>

namespace wd::db {

using namespace detail;

namespace {

[[noreturn]] void fail(int code, const QString& text)
{
    throw DbError(code, text);
}

// COLLATE has to stand before DESC in SQLite's grammar, and both are written per column because an
// index here has one kind and one direction for all its fields. A descending case-insensitive
// index on kana and code gives kana COLLATE NOCASE DESC, code COLLATE NOCASE DESC, with each name
// quoted.
QString fieldList(const TableDef& def, const IndexDef& ix, bool withCollation)
{
    QStringList parts;
    for (const QString& f : ix.fields) {
        const FieldDef* fd = def.field(f.trimmed());
        QString p = quoteId(fd ? fd->name : f.trimmed());
        if (withCollation && ix.kind == IndexKind::CaseInsensitive)
            p += QLatin1String(" COLLATE NOCASE");
        if (withCollation && ix.descending)
            p += QLatin1String(" DESC");
        parts.append(p);
    }
    return parts.join(QStringLiteral(", "));
}

// Only the field's type reaches the column, never its size: a String of 10 and a String of 20 make
// the same column. The size lives in the definition that writeMeta() stores and is applied to
// values by fitCell(), which is why widenField() needs no ALTER TABLE. The primary key is left out
// as well and comes from createIndexSql().
QString createTableSql(const QString& sqlName, const TableDef& def)
{
    QStringList cols;
    for (const FieldDef& f : def.fields) {
        QString c = quoteId(f.name) + QLatin1Char(' ') + QLatin1String(declaredType(f.type));
        if (f.required)
            c += QLatin1String(" NOT NULL");
        cols.append(c);
    }
    return QStringLiteral("CREATE TABLE %1 (%2)").arg(quoteId(sqlName), cols.join(QStringLiteral(", ")));
}

QString createIndexSql(const QString& sqlName, const QString& indexSqlName, const TableDef& def, const IndexDef& ix)
{
    // A primary index is an ordinary unique index to SQLite, not a PRIMARY KEY of the table. It
    // can therefore be added to or dropped from an existing table without making the table anew.
    const bool unique = ix.kind == IndexKind::Primary || ix.kind == IndexKind::Unique;
    return QStringLiteral("CREATE %1INDEX %2 ON %3 (%4)")
        .arg(unique ? QStringLiteral("UNIQUE ") : QString(), quoteId(indexSqlName), quoteId(sqlName), fieldList(def, ix, true));
}

// Field and index names checked, index fields spelled as their fields.
TableDef checkedDef(const TableDef& def)
{
    TableDef out = def;
    if (out.fields.empty())
        fail(ErrorCode::General, QStringLiteral("フィールドがありません。 %1").arg(def.name));
    QSet<QString> names;
    for (const FieldDef& f : out.fields) {
        // Names are compared trimmed and in lower case, because SQLite takes column names that
        // differ only in ASCII case as the same: "Code" and " CODE " clash here, before any SQL is
        // run.
        const QString key = f.name.trimmed().toLower();
        if (key.isEmpty())
            fail(ErrorCode::General, QStringLiteral("フィールド名がありません。 %1").arg(def.name));
        if (names.contains(key))
            fail(ErrorCode::General, QStringLiteral("フィールド名が重複しています。 %1").arg(f.name));
        names.insert(key);
    }
    QSet<QString> indexNames;
    int primaries = 0;
    for (IndexDef& ix : out.indexes) {
        if (indexNames.contains(ix.name.toLower()))
            fail(ErrorCode::General, QStringLiteral("インデックス名が重複しています。 %1").arg(ix.name));
        indexNames.insert(ix.name.toLower());
        if (ix.kind == IndexKind::Primary)
            ++primaries;
        if (ix.fields.isEmpty())
            fail(ErrorCode::General, QStringLiteral("インデックスにフィールドがありません。 %1").arg(ix.name));
        for (QString& f : ix.fields) {
            const FieldDef* fd = out.field(f.trimmed());
            if (!fd)
                fail(ErrorCode::FieldNotFound, QStringLiteral("インデックス %1 のフィールドが存在しません。 %2").arg(ix.name, f));
            // The copy that is returned carries this spelling, so callers have to go on with the
            // result and not with the definition they passed in.
            f = fd->name;
        }
    }
    if (primaries > 1)
        fail(ErrorCode::General, QStringLiteral("主インデックスが複数あります。 %1").arg(def.name));
    return out;
}

// Opens no scope of its own. The caller must hold a WriteScope, or an index that cannot be made
// would leave a table without its metadata behind.
void createIn(Connection& c, const QString& sqlName, const TableDef& def)
{
    c.exec(createTableSql(sqlName, def));
    for (const IndexDef& ix : def.indexes)
        c.exec(createIndexSql(sqlName, sqlIndexName(sqlName, ix.name), def, ix));
    c.writeMeta(sqlName, def);
}

void dropIn(Connection& c, const QString& sqlName)
{
    // Dropping a table takes its indexes with it, so they need no statements of their own. As in
    // createIn(), the caller holds the scope that keeps the three steps together.
    c.exec(QStringLiteral("DROP TABLE %1").arg(quoteId(sqlName)));
    c.dropMeta(sqlName);
    // The match is by exact spelling, so sqlName has to be the name as it is stored, which the
    // callers get from sqlTableName() or requireTable().
    Stmt s = c.prepare(QByteArray("DELETE FROM main.\"_wd_tables\" WHERE tbl = ?1"));
    s.bind(1, Cell::text(sqlName));
    s.step();
}

// After any change of structure: no statement may still describe the old.
void structureChanged(Connection& c)
{
    // Callers come here only after their scope has committed. When the work fails earlier, the
    // exception skips this call, and the counters rightly stay put because the rollback has
    // restored the old structure.
    c.flushStatements();
    bumpSchemaGeneration();
    bumpWriteGeneration();
}

QString requireTable(Connection& c, const QString& table)
{
    // The layer's own tables start with _wd_ and are reported as missing, so no public method can
    // drop, rename or empty them. Callers use the returned name from here on, not the one they
    // were given.
    const QString n = c.sqlTableName(table);
    if (n.isEmpty() || n.startsWith(QLatin1String("_wd_"), Qt::CaseInsensitive))
        fail(ErrorCode::TableNotFound, QStringLiteral("テーブルが存在しません。 %1").arg(table));
    return n;
}

// Copies the rows of one table into a newly made one, fields matched by
// name; rowids are kept so that bookmarks stay good.
void copyRows(Connection& c, const QString& from, const TableDef& oldDef, const QString& to, const TableDef& newDef)
{
    QStringList dst, src;
    std::vector<std::pair<int, int>> pairs;  // new column, old column
    bool needsFit = false;
    for (size_t i = 0; i < newDef.fields.size(); ++i) {
        const FieldDef& nf = newDef.fields[i];
        const int oi = oldDef.fieldIndex(nf.name);
        // A field that only the new definition has gets no value and becomes NULL. If it is
        // required and the old table has rows, its NOT NULL constraint makes the insert fail, and
        // the caller's scope undoes the whole rebuild.
        if (oi < 0)
            continue;
        const FieldDef& of = oldDef.fields[size_t(oi)];
        dst.append(quoteId(nf.name));
        src.append(quoteId(of.name));
        pairs.push_back({int(i), oi});
        // Values need fitting only when the target is a limited String that the source could
        // overfill. String 10 to String 20 is copied by one SQL statement; String 20 to String 10,
        // or Memo to String 10, goes row by row through fitCell().
        if (nf.type == FieldType::String && nf.size > 0
            && !(of.type == FieldType::String && of.size > 0 && of.size <= nf.size))
            needsFit = true;
    }
    if (!needsFit) {
        // With no field in common the separators are empty as well, and the statement copies the
        // bare rowids: INSERT INTO t(_rowid_) SELECT _rowid_ FROM old. The number of rows stays
        // the same even then.
        c.exec(QStringLiteral("INSERT INTO %1(_rowid_%2%3) SELECT _rowid_%2%4 FROM %5")
                   .arg(quoteId(to), dst.isEmpty() ? QString() : QStringLiteral(", "), dst.join(QStringLiteral(", ")),
                        src.join(QStringLiteral(", ")), quoteId(from)));
        return;
    }
    QString marks = QStringLiteral("?1");
    for (size_t k = 0; k < pairs.size(); ++k)
        marks += QStringLiteral(", ?%1").arg(k + 2);
    Stmt ins = c.prepare(QStringLiteral("INSERT INTO %1(_rowid_%2%3) VALUES(%4)")
                             .arg(quoteId(to), dst.isEmpty() ? QString() : QStringLiteral(", "), dst.join(QStringLiteral(", ")), marks));
    Stmt sel = c.prepare(QStringLiteral("SELECT _rowid_%1%2 FROM %3")
                             .arg(src.isEmpty() ? QString() : QStringLiteral(", "), src.join(QStringLiteral(", ")), quoteId(from)));
    while (sel.step() == SQLITE_ROW) {
        // SQLite refuses to bind to a statement that has been stepped and not reset. The reset
        // keeps the old bindings, which does no harm because every parameter is bound again for
        // each row.
        sqlite3_reset(ins.get());
        ins.bind(1, Cell::integer(sqlite3_column_int64(sel.get(), 0)));
        // Pair k is column k + 1 of the SELECT and parameter k + 2 of the INSERT, since the rowid
        // takes column 0 and parameter 1.
        for (size_t k = 0; k < pairs.size(); ++k)
            ins.bind(int(k) + 2, fitCell(newDef.fields[size_t(pairs[k].first)], columnCell(sel.get(), int(k) + 1)));
        ins.step();
    }
}

void rebuildIn(Connection& c, const QString& sqlName, const TableDef& oldDef, const TableDef& newDef)
{
    // The new table is filled under a temporary name, then takes the place of the old one. The
    // _wd_ prefix keeps that name out of reach of the public methods. The caller supplies the
    // WriteScope.
    const QString tmp = QStringLiteral("_wd_new_") + sqlName;
    c.exec(QStringLiteral("DROP TABLE IF EXISTS %1").arg(quoteId(tmp)));
    c.exec(createTableSql(tmp, newDef));
    copyRows(c, sqlName, oldDef, tmp, newDef);
    // The old table has to go before the rename, which would otherwise meet a name in use, and
    // before the indexes are made, because its indexes hold the same names until it is dropped.
    c.exec(QStringLiteral("DROP TABLE %1").arg(quoteId(sqlName)));
    c.exec(QStringLiteral("ALTER TABLE %1 RENAME TO %2").arg(quoteId(tmp), quoteId(sqlName)));
    for (const IndexDef& ix : newDef.indexes)
        c.exec(createIndexSql(sqlName, sqlIndexName(sqlName, ix.name), newDef, ix));
    c.writeMeta(sqlName, newDef);
}

// The SQLite name of an index of the table: the layer's qualified name, or
// the plain name of an index made outside the layer.
QString indexSqlName(Connection& c, const QString& sqlTable, const QString& indexName)
{
    const QString qualified = sqlIndexName(sqlTable, indexName);
    // The search ignores case, as SQLite does for index names. When the qualified name is not
    // found, the plain name is returned without a check that such an index exists.
    Stmt s = c.prepare(QByteArray("SELECT name FROM sqlite_master WHERE type='index' AND name = ?1 COLLATE NOCASE"));
    s.bind(1, Cell::text(qualified));
    if (s.step() == SQLITE_ROW)
        return qualified;
    return indexName;
}

}  // namespace

bool isEngineFile(const QString& fileName)
{
    // Only the last part of a path counts and case is ignored, so a full path and a bare file name
    // give the same answer.
    const QString n = QFileInfo(fileName).fileName().toLower();
    const QString t = QLatin1String(kTablesFileName);
    return n == t || n == t + QLatin1String("-wal") || n == t + QLatin1String("-shm") || n == t + QLatin1String("-journal")
           || n == QString::fromLatin1(kLockFileName).toLower()
           || (n.startsWith(QString::fromLatin1(kModuleLockPrefix).toLower()) && n.endsWith(QLatin1String(".lck")))
           || n.startsWith(QLatin1String(kRotationJournalName));
}

// ---------------------------------------------------------------- Database

Database::Database(const QString& aliasOrFolder) : name_(aliasOrFolder)
{
    // acquire() raises when the folder does not exist, so a Database that was constructed has had
    // a connection. Two objects on the same folder hold the same one and thus share its
    // transaction.
    conn_ = Connection::acquire(resolveDatabaseFolder(aliasOrFolder));
}

bool Database::isOpen() const
{
    // Both tests are needed: closeFolder() closes a Connection while Database objects may still
    // hold their pointer to it.
    return conn_ && !conn_->isClosed();
}

QString Database::folder() const
{
    return conn_ ? conn_->folder() : QString();
}

QString Database::filePath() const
{
    return conn_ ? conn_->file() : QString();
}

// The way in for every method that needs an open folder. Callers keep the returned pointer in a
// local variable, so the Connection object lives until they finish.
std::shared_ptr<Connection> Database::connection() const
{
    if (!isOpen())
        fail(ErrorCode::NotOpen, QStringLiteral("データベースが開かれていません。 %1").arg(name_));
    return conn_;
}

void Database::startTransaction()
{
    connection()->begin();
}

void Database::commit()
{
    connection()->commit();
}

void Database::rollback()
{
    connection()->rollback();
}

bool Database::inTransaction() const
{
    // Asks isOpen() first instead of going through connection(), so a closed database answers
    // false and raises nothing. The rollback paths below rely on that.
    return isOpen() && conn_->inTransaction();
}

bool Database::tableExists(const QString& table) const
{
    return connection()->tableExists(table);
}

QStringList Database::tableNames() const
{
    return connection()->tableNames();
}

TableDef Database::tableDef(const QString& table) const
{
    return connection()->definition(table);
}

void Database::createTable(const TableDef& def, bool replace)
{
    auto c = connection();
    const TableDef d = checkedDef(def);
    const QString sqlName = stripTableName(d.name);
    // SQLite reserves names that begin with sqlite_, and _wd_ belongs to this layer. The test is
    // made on the stripped name, so a folder part or an extension cannot hide either prefix.
    if (sqlName.isEmpty() || sqlName.startsWith(QLatin1String("_wd_"), Qt::CaseInsensitive)
        || sqlName.startsWith(QLatin1String("sqlite_"), Qt::CaseInsensitive))
        fail(ErrorCode::General, QStringLiteral("テーブル名が正しくありません。 %1").arg(def.name));
    // Cursors are parked before the flush so that the statements they give back are flushed too.
    // SQLite refuses to drop a table while a statement is still reading, so both steps come before
    // the first change. The other changes of structure use the same order.
    c->parkCursors();
    c->flushStatements();
    WriteScope w(*c);
    const QString existing = c->sqlTableName(sqlName);
    if (!existing.isEmpty()) {
        if (!replace)
            fail(ErrorCode::TableExists, QStringLiteral("テーブルは既に存在します。 %1").arg(def.name));
        // The old table is dropped in the same scope that makes the new one: if a later step
        // fails, the old table and its rows come back.
        dropIn(*c, existing);
    }
    createIn(*c, sqlName, d);
    w.commit();
    c->bumpTable(sqlName);
    structureChanged(*c);
}

void Database::deleteTable(const QString& table)
{
    auto c = connection();
    const QString sqlName = requireTable(*c, table);
    c->parkCursors();
    c->flushStatements();
    WriteScope w(*c);
    dropIn(*c, sqlName);
    w.commit();
    c->bumpTable(sqlName);
    structureChanged(*c);
}

void Database::renameTable(const QString& from, const QString& to)
{
    auto c = connection();
    const QString src = requireTable(*c, from);
    const QString dst = stripTableName(to);
    if (dst.isEmpty() || dst.startsWith(QLatin1String("_wd_"), Qt::CaseInsensitive))
        fail(ErrorCode::General, QStringLiteral("テーブル名が正しくありません。 %1").arg(to));
    const bool sameTable = src.compare(dst, Qt::CaseInsensitive) == 0;
    // A new name that differs from the old one only in case would find the table itself here, so
    // that case skips the test.
    if (!sameTable && !c->sqlTableName(dst).isEmpty())
        fail(ErrorCode::TableExists, QStringLiteral("テーブルは既に存在します。 %1").arg(to));
    // A copy, not the reference that definition() returns: it is changed below and still needed
    // after the flush and the rename.
    TableDef def = c->definition(src);
    c->parkCursors();
    c->flushStatements();
    WriteScope w(*c);
    // The layer's index names are built from the table's name, and ALTER TABLE RENAME leaves index
    // names alone. The indexes are therefore dropped here and made again under the new name once
    // the table has it.
    for (const IndexDef& ix : def.indexes)
        c->exec(QStringLiteral("DROP INDEX IF EXISTS %1").arg(quoteId(indexSqlName(*c, src, ix.name))));
    if (sameTable) {
        // SQLite sees a change of case alone as a clash with itself.
        const QString tmp = QStringLiteral("_wd_ren_") + src;
        // For example, tmeisai becomes _wd_ren_tmeisai and then tMeisai. The scope covers both
        // steps, so the temporary name is never left behind by a failure.
        c->exec(QStringLiteral("ALTER TABLE %1 RENAME TO %2").arg(quoteId(src), quoteId(tmp)));
        c->exec(QStringLiteral("ALTER TABLE %1 RENAME TO %2").arg(quoteId(tmp), quoteId(dst)));
    } else {
        c->exec(QStringLiteral("ALTER TABLE %1 RENAME TO %2").arg(quoteId(src), quoteId(dst)));
    }
    for (const IndexDef& ix : def.indexes)
        c->exec(createIndexSql(dst, sqlIndexName(dst, ix.name), def, ix));
    {
        Stmt u = c->prepare(QByteArray("UPDATE main.\"_wd_tables\" SET tbl = ?1 WHERE tbl = ?2"));
        u.bind(1, Cell::text(dst));
        u.bind(2, Cell::text(src));
        u.step();
    }
    // The old entry has to go before the new one is written. When both names are the same, the
    // other order would remove what was just stored.
    c->dropMeta(src);
    def.name = to;
    c->writeMeta(dst, def);
    w.commit();
    // Both counters move, since a cursor may be holding on to the counter of either name.
    c->bumpTable(src);
    c->bumpTable(dst);
    structureChanged(*c);
}

void Database::emptyTable(const QString& table)
{
    auto c = connection();
    const QString sqlName = requireTable(*c, table);
    // One DELETE is atomic by itself and needs no scope. The structure stays as it was, so the
    // statements are not flushed and the schema generation does not move. Nothing here resets an
    // AutoInc counter.
    c->exec(QStringLiteral("DELETE FROM %1").arg(quoteId(sqlName)));
    c->bumpTable(sqlName);
    bumpWriteGeneration();
}

void Database::alterTable(const QString& table, const TableDef& newDef)
{
    auto c = connection();
    const QString sqlName = requireTable(*c, table);
    const TableDef old = c->definition(sqlName);
    TableDef nd = checkedDef(newDef);
    // This method cannot rename. For the table tMeisai a new definition named TMEISAI.DB keeps
    // that spelling, because it still stands for the same table, while an empty name or tOther is
    // replaced by the old name.
    if (nd.name.isEmpty() || stripTableName(nd.name).compare(sqlName, Qt::CaseInsensitive) != 0)
        nd.name = old.name;
    c->parkCursors();
    c->flushStatements();
    WriteScope w(*c);
    rebuildIn(*c, sqlName, old, nd);
    w.commit();
    c->bumpTable(sqlName);
    structureChanged(*c);
}

void Database::addField(const QString& table, const FieldDef& field, int position)
{
    auto c = connection();
    const QString sqlName = requireTable(*c, table);
    const TableDef old = c->definition(sqlName);
    if (old.field(field.name))
        fail(ErrorCode::General, QStringLiteral("フィールドは既に存在します。 %1").arg(field.name));
    TableDef nd = old;
    // With three fields, -1 and anything from 3 up append, while 1 puts the new field before the
    // second one.
    const bool atEnd = position < 0 || position >= int(old.fields.size());
    nd.fields.insert(atEnd ? nd.fields.end() : nd.fields.begin() + position, field);
    nd = checkedDef(nd);
    c->parkCursors();
    c->flushStatements();
    WriteScope w(*c);
    // SQLite's ADD COLUMN can only append, and it refuses a NOT NULL column that has no default. A
    // field in the middle or a required one therefore goes through a full rebuild.
    if (atEnd && !field.required) {
        c->exec(QStringLiteral("ALTER TABLE %1 ADD COLUMN %2 %3")
                    .arg(quoteId(sqlName), quoteId(field.name), QLatin1String(declaredType(field.type))));
        c->writeMeta(sqlName, nd);
    } else {
        rebuildIn(*c, sqlName, old, nd);
    }
    w.commit();
    c->bumpTable(sqlName);
    structureChanged(*c);
}

void Database::dropField(const QString& table, const QString& field)
{
    auto c = connection();
    const QString sqlName = requireTable(*c, table);
    const TableDef old = c->definition(sqlName);
    const int at = old.fieldIndex(field);
    if (at < 0)
        fail(ErrorCode::FieldNotFound, QStringLiteral("フィールドが存在しません。 %1").arg(field));
    // SQLite refuses to drop a column that an index uses. Checking first lets the message name the
    // index and leaves the cursors undisturbed.
    for (const IndexDef& ix : old.indexes)
        for (const QString& f : ix.fields)
            if (f.compare(field, Qt::CaseInsensitive) == 0)
                fail(ErrorCode::General, QStringLiteral("フィールド %1 はインデックス %2 で使われています。").arg(field, ix.name));
    // SQLite cannot drop the only column of a table either.
    if (old.fields.size() == 1)
        fail(ErrorCode::General, QStringLiteral("最後のフィールドは削除できません。 %1").arg(field));
    TableDef nd = old;
    nd.fields.erase(nd.fields.begin() + at);
    c->parkCursors();
    c->flushStatements();
    WriteScope w(*c);
    c->exec(QStringLiteral("ALTER TABLE %1 DROP COLUMN %2").arg(quoteId(sqlName), quoteId(old.fields[size_t(at)].name)));
    c->writeMeta(sqlName, nd);
    w.commit();
    c->bumpTable(sqlName);
    structureChanged(*c);
}

void Database::widenField(const QString& table, const QString& field, int newSize)
{
    auto c = connection();
    const QString sqlName = requireTable(*c, table);
    TableDef nd = c->definition(sqlName);
    const int at = nd.fieldIndex(field);
    if (at < 0)
        fail(ErrorCode::FieldNotFound, QStringLiteral("フィールドが存在しません。 %1").arg(field));
    FieldDef& f = nd.fields[size_t(at)];
    if (f.type != FieldType::String && f.type != FieldType::Memo)
        fail(ErrorCode::General, QStringLiteral("フィールド %1 は文字列ではありません。").arg(field));
    // An equal size passes and simply writes the definition again. Shrinking is refused because
    // the stored values are not looked at here; alterTable() is the way that fits them to a
    // smaller size.
    if (newSize < f.size)
        fail(ErrorCode::General, QStringLiteral("フィールド %1 の長さは縮められません。").arg(field));
    f.size = newSize;
    // A TEXT column holds any length: only the definition changes.
    WriteScope w(*c);
    c->writeMeta(sqlName, nd);
    w.commit();
    // The file's columns are unchanged, but the kept definitions carry the old size, so this
    // counts as a change of structure all the same.
    structureChanged(*c);
}

void Database::widenToHold(const QString& table, const QString& field, const QString& value)
{
    const TableDef def = tableDef(table);
    const FieldDef* f = def.field(field);
    if (!f)
        fail(ErrorCode::FieldNotFound, QStringLiteral("フィールドが存在しません。 %1").arg(field));
    // Sizes are counted in CP932 bytes, not characters. Six full-width characters take 12 bytes,
    // so they widen a field of size 10 to 12, while ten half-width ones fit. A size of 0 is left
    // alone, as is a field that is not a String.
    const int bytes = cp932::byteLength(value);
    if (f->type == FieldType::String && f->size > 0 && bytes > f->size)
        widenField(table, field, bytes);
}

void Database::addIndex(const QString& table, const IndexDef& index)
{
    auto c = connection();
    const QString sqlName = requireTable(*c, table);
    TableDef nd = c->definition(sqlName);
    for (const IndexDef& ix : nd.indexes) {
        if (ix.name.compare(index.name, Qt::CaseInsensitive) == 0)
            fail(ErrorCode::General, QStringLiteral("インデックスは既に存在します。 %1").arg(index.name));
        if (ix.kind == IndexKind::Primary && index.kind == IndexKind::Primary)
            fail(ErrorCode::General, QStringLiteral("主インデックスは既に存在します。 %1").arg(table));
    }
    // The index is added to the definition before the check so that checkedDef() also looks up its
    // fields. It stays the last entry, which is why the SQL below is made from nd.indexes.back()
    // and not from the argument.
    nd.indexes.push_back(index);
    nd = checkedDef(nd);
    c->parkCursors();
    c->flushStatements();
    WriteScope w(*c);
    // A unique or primary index fails here when the rows already hold duplicates, and the scope
    // then leaves both the table and its definition as they were.
    c->exec(createIndexSql(sqlName, sqlIndexName(sqlName, index.name), nd, nd.indexes.back()));
    c->writeMeta(sqlName, nd);
    w.commit();
    structureChanged(*c);
}

void Database::dropIndex(const QString& table, const QString& index)
{
    auto c = connection();
    const QString sqlName = requireTable(*c, table);
    TableDef nd = c->definition(sqlName);
    auto it = std::find_if(nd.indexes.begin(), nd.indexes.end(),
                           [&](const IndexDef& ix) { return ix.name.compare(index, Qt::CaseInsensitive) == 0; });
    if (it == nd.indexes.end())
        fail(ErrorCode::General, QStringLiteral("インデックスが存在しません。 %1").arg(index));
    // Worked out before the erase, which destroys the entry that it->name belongs to.
    const QString sqlIndex = indexSqlName(*c, sqlName, it->name);
    nd.indexes.erase(it);
    c->parkCursors();
    c->flushStatements();
    WriteScope w(*c);
    c->exec(QStringLiteral("DROP INDEX %1").arg(quoteId(sqlIndex)));
    c->writeMeta(sqlName, nd);
    w.commit();
    structureChanged(*c);
}

void Database::attach(const QString& alias)
{
    connection()->schemaForAlias(alias);
}

void Database::execSQL(const QString& sql)
{
    Query q(*this, sql);
    q.execSQL();
}

QStringList Database::checkIntegrity(const QString& table) const
{
    auto c = connection();
    QStringList out;
    try {
        const QString sql = table.isEmpty() ? QStringLiteral("PRAGMA integrity_check")
                                            : QStringLiteral("PRAGMA integrity_check(%1)").arg(quoteId(requireTable(*c, table)));
        Stmt s = c->prepare(sql);
        while (s.step() == SQLITE_ROW)
            out.append(QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(s.get(), 0))));
    } catch (const DbError& e) {
        // An error met while checking is itself a finding and becomes a line of the result, after
        // the lines already read. A table that does not exist is a mistake of the caller and is
        // raised.
        if (e.code() == ErrorCode::TableNotFound)
            throw;
        for (const ErrorEntry& en : e.entries())
            out.append(en.message);
    }
    // SQLite reports a sound database as the single row "ok". It is turned into an empty list, so
    // callers need only test whether there are any lines.
    if (out.size() == 1 && out.front() == QLatin1String("ok"))
        out.clear();
    return out;
}

RebuildResult Database::rebuildTable(const QString& table, const Database& workDb, const QString& keyViolTable,
                                     const QString& problemTable)
{
    auto c = connection();
    auto work = workDb.connection();
    // The repair needs transactions of its own: it reads outside any write, may roll back and try
    // again, and may end in a VACUUM, which SQLite does not allow inside a transaction.
    if (c->inTransaction() || work->inTransaction())
        fail(ErrorCode::General, QStringLiteral("トランザクション中は修復できません。"));
    const QString sqlName = requireTable(*c, table);
    const TableDef def = c->definition(sqlName);
    RebuildResult result;

    // The side tables hold rows as they were read: no keys, nothing required.
    TableDef side = def;
    side.indexes.clear();
    for (FieldDef& f : side.fields)
        f.required = false;
    // Leftovers of an earlier repair go first, so that a side table which exists afterwards
    // belongs to this run. The method that deletes is not const, so a copy of the handle does it
    // on the same connection.
    for (const QString& t : {keyViolTable, problemTable})
        if (workDb.tableExists(t))
            Database(workDb).deleteTable(t);
    bool kvMade = false, prMade = false;
    // The side table is made when its first row arrives, so a repair without rejected rows leaves
    // none behind. The flag is passed by reference and remembers that for the following rows.
    auto putAside = [&](const QString& name, bool& made, const std::vector<Cell>& row) {
        if (!made) {
            TableDef d = side;
            d.name = name;
            Database(workDb).createTable(d, true);
            made = true;
        }
        QString cols, marks;
        for (size_t i = 0; i < side.fields.size(); ++i) {
            cols += (i ? QStringLiteral(", ") : QString()) + quoteId(side.fields[i].name);
            marks += (i ? QStringLiteral(", ?") : QStringLiteral("?")) + QString::number(i + 1);
        }
        Stmt s = work->prepare(QStringLiteral("INSERT INTO %1(%2) VALUES(%3)").arg(quoteId(stripTableName(name)), cols, marks));
        for (size_t i = 0; i < row.size(); ++i)
            s.bind(int(i) + 1, row[i]);
        s.step();
    };

    c->parkCursors();
    c->flushStatements();
    QStringList cols, stageCols{QStringLiteral("\"_wd_rid\" INTEGER")};
    for (const FieldDef& f : def.fields) {
        cols.append(quoteId(f.name));
        stageCols.append(quoteId(f.name) + QLatin1Char(' ') + QLatin1String(declaredType(f.type)));
    }
    const QString colList = cols.join(QStringLiteral(", "));

    // First the rows that can be read go into a temporary table of this
    // connection, read outside any write transaction: once a write has met
    // a damaged page, SQLite refuses every further write of its transaction.
    c->exec(QByteArray("DROP TABLE IF EXISTS temp.\"_wd_stage\""));
    c->exec(QStringLiteral("CREATE TEMP TABLE \"_wd_stage\" (%1)").arg(stageCols.join(QStringLiteral(", "))));
    // Removes the temporary table on every way out, by return or by exception. Errors are
    // swallowed because a destructor that raises while an exception is under way ends the program.
    struct StageGuard {
        Connection& c;
        ~StageGuard()
        {
            try {
                c.flushStatements();
                c.exec(QByteArray("DROP TABLE IF EXISTS temp.\"_wd_stage\""));
            } catch (...) {
            }
        }
    } stageGuard{*c};
    {
        QString marks = QStringLiteral("?1");
        for (size_t i = 0; i < def.fields.size(); ++i)
            marks += QStringLiteral(", ?%1").arg(i + 2);
        const QString stageSql = QStringLiteral("INSERT INTO temp.\"_wd_stage\" VALUES(%1)").arg(marks);
        const QString readSql = QStringLiteral("SELECT _rowid_, %1 FROM main.%2 WHERE _rowid_ > ?1 ORDER BY _rowid_").arg(colList, quoteId(sqlName));
        const QString probeSql = QStringLiteral("SELECT _rowid_ FROM main.%1 WHERE _rowid_ > ?1 ORDER BY _rowid_ LIMIT 1").arg(quoteId(sqlName));
        // Tells whether SQLite can reach the first row after a rowid. Reaching the end without a
        // row also counts as readable, so a search that passes the last row succeeds, and the next
        // read simply finds nothing. Errors other than damage are passed on.
        auto readable = [&](qint64 from) {
            try {
                Stmt p = c->prepare(probeSql);
                p.bind(1, Cell::integer(from));
                p.step();
                return true;
            } catch (const DbError& e) {
                if (e.code() != ErrorCode::Corrupt)
                    throw;
                return false;
            }
        };
        // Where a damaged page stops the reading, find the first rowid after
        // it from which reading works again: double the step until a start
        // works, then halve back towards the damage.
        constexpr qint64 kMin = std::numeric_limits<qint64>::min();
        constexpr qint64 kMax = std::numeric_limits<qint64>::max();
        qint64 last = kMin;
        Stmt stage = c->prepare(stageSql);
        for (;;) {
            try {
                Stmt r = c->prepare(readSql);
                r.bind(1, Cell::integer(last));
                while (r.step() == SQLITE_ROW) {
                    // Remembered for every row, so that after damage the search starts from the
                    // last row that was read, and no row is staged twice.
                    last = sqlite3_column_int64(r.get(), 0);
                    sqlite3_reset(stage.get());
                    for (int i = 0; i <= int(def.fields.size()); ++i)
                        stage.bind(i + 1, columnCell(r.get(), i));
                    stage.step();
                }
                break;
            } catch (const DbError& e) {
                if (e.code() != ErrorCode::Corrupt)
                    throw;
                ++result.damagedStretches;
                qint64 bad = last == kMin ? 0 : last;
                qint64 good = bad;
                bool found = false;
                // With 100 as the last row read and damage up to rowid 150, the starts tried are
                // 101, 102, 104, 108, 116, 132 and 164, and 164 works. The bound on good keeps bad
                // + step below the largest rowid.
                for (qint64 step = 1; step > 0 && good < kMax - step; step *= 2) {
                    good = bad + step;
                    if (readable(good)) {
                        found = true;
                        break;
                    }
                }
                if (!found)
                    break;  // nothing readable lies beyond
                // Keeps bad unreadable and good readable until they are neighbours. From 132 and
                // 164 in the example above it ends at bad 149 and good 150, and the reading goes
                // on with the rows after 150.
                while (good - bad > 1) {
                    const qint64 mid = bad + (good - bad) / 2;
                    if (readable(mid))
                        good = mid;
                    else
                        bad = mid;
                }
                last = good;
            }
        }
    }

    // Then the table is made anew in a fresh transaction. When dropping the
    // old one meets its damage, it is taken out of the schema instead and
    // its pages are left to a VACUUM.
    bool orphaned = false;
    QString insertMarks = QStringLiteral("?1");
    for (size_t i = 0; i < def.fields.size(); ++i)
        insertMarks += QStringLiteral(", ?%1").arg(i + 2);
    const QString insertSql = QStringLiteral("INSERT INTO main.%1(_rowid_, %2) VALUES(%3)").arg(quoteId(sqlName), colList, insertMarks);
    // The first round drops the table normally. If that meets damage, the scope rolls back as the
    // exception leaves it, and the second round takes the other way. The rows are safe in the
    // temporary table, so each round can start over from them.
    for (int attempt = 0;; ++attempt) {
        try {
            WriteScope w(*c);
            if (attempt == 0) {
                c->exec(QStringLiteral("DROP TABLE main.%1").arg(quoteId(sqlName)));
            } else {
                Stmt v = c->prepare(QByteArray("PRAGMA main.schema_version"));
                v.step();
                const qint64 version = sqlite3_column_int64(v.get(), 0);
                v.release();
                c->exec(QByteArray("PRAGMA writable_schema=ON"));
                // The entries of a table's indexes carry the same tbl_name, so this one statement
                // removes the table and its indexes from the schema.
                Stmt d = c->prepare(QByteArray("DELETE FROM main.sqlite_master WHERE tbl_name = ?1 COLLATE NOCASE"));
                d.bind(1, Cell::text(sqlName));
                d.step();
                d.release();
                // Writing the schema table directly does not tell anyone about it. The raised
                // version makes other connections read the schema again, and RESET below makes
                // this one drop its parsed copy and ends the writable mode.
                c->exec(QStringLiteral("PRAGMA main.schema_version=%1").arg(version + 1));
                c->exec(QByteArray("PRAGMA writable_schema=RESET"));
                c->flushStatements();
                orphaned = true;
            }
            c->dropMeta(sqlName);
            createIn(*c, sqlName, def);
            // Set to zero in each round, so that rows counted before a rollback are not counted
            // twice.
            result.rowsKept = result.keyViolations = result.problems = 0;
            Stmt sel = c->prepare(QStringLiteral("SELECT * FROM temp.\"_wd_stage\" ORDER BY \"_wd_rid\""));
            Stmt ins = c->prepare(insertSql);
            std::vector<Cell> row(def.fields.size());
            while (sel.step() == SQLITE_ROW) {
                for (size_t i = 0; i < def.fields.size(); ++i)
                    row[i] = fitCell(def.fields[i], columnCell(sel.get(), int(i) + 1));
                // A broken constraint undoes only the one INSERT, not the transaction. The row can
                // therefore be put aside and the loop goes on with the next one; any other error
                // ends the round.
                try {
                    sqlite3_reset(ins.get());
                    ins.bind(1, columnCell(sel.get(), 0));
                    for (size_t i = 0; i < row.size(); ++i)
                        ins.bind(int(i) + 2, row[i]);
                    ins.step();
                    ++result.rowsKept;
                } catch (const DbError& e) {
                    if (e.code() == ErrorCode::KeyViolation) {
                        putAside(keyViolTable, kvMade, row);
                        ++result.keyViolations;
                    } else if (e.code() == ErrorCode::RequiredField || e.code() == ErrorCode::General) {
                        putAside(problemTable, prMade, row);
                        ++result.problems;
                    } else {
                        throw;
                    }
                }
            }
            ins.release();
            sel.release();
            w.commit();
            break;
        } catch (const DbError& e) {
            if (attempt > 0 || e.code() != ErrorCode::Corrupt)
                throw;
        }
    }
    c->bumpTable(sqlName);
    structureChanged(*c);
    // The pages of a table taken out of the schema belong to nothing any more. VACUUM writes the
    // file anew from what the schema still names, which leaves them out. It has to wait until the
    // scope above has ended.
    if (orphaned)
        compact();
    return result;
}

void Database::compact()
{
    auto c = connection();
    if (c->inTransaction())
        fail(ErrorCode::General, QStringLiteral("トランザクション中は実行できません。"));
    // VACUUM fails while any statement of the connection is still running, so the cursors let go
    // first.
    c->parkCursors();
    c->flushStatements();
    c->exec(QByteArray("VACUUM"));
    structureChanged(*c);
}

// ---------------------------------------------------------------- Transaction

Transaction::Transaction(const Database& db) : db_(db)
{
    db_.startTransaction();
    active_ = true;
}

Transaction::~Transaction()
{
    // Without a commit() the work is undone when the object goes, also while an exception passes
    // through. Nothing may be raised here, so a failed rollback is dropped.
    if (active_) {
        try {
            db_.rollback();
        } catch (...) {
        }
    }
}

void Transaction::commit()
{
    if (!active_)
        fail(ErrorCode::General, QStringLiteral("トランザクションが開始されていません。"));
    // active_ is cleared only after the commit has worked. When it raises, the destructor still
    // sees an active transaction and rolls it back.
    db_.commit();
    active_ = false;
}

void Transaction::rollback()
{
    if (!active_)
        fail(ErrorCode::General, QStringLiteral("トランザクションが開始されていません。"));
    // Cleared before the rollback is tried, so that the destructor does not try a second time if
    // it raises.
    active_ = false;
    // SQLite rolls back by itself on some errors (a full disk, an I/O
    // error): the unit is already undone, and the error that did it is the
    // one to report, not a second "not started".
    if (!db_.inTransaction())
        return;
    db_.rollback();
}

// ---------------------------------------------------------------- Savepoint

Savepoint::Savepoint(const Database& db) : db_(db)
{
    // The number makes each name unique in the process (wd_sp1, wd_sp2 and so on). SQLite resolves
    // a savepoint name to the innermost match, so nested savepoints with the same name would hide
    // one another.
    static quint64 serial = 0;
    auto c = db_.connection();
    if (!c->inTransaction())
        fail(ErrorCode::General, QStringLiteral("トランザクションが開始されていません。"));
    name_ = "wd_sp" + QByteArray::number(++serial);
    c->exec("SAVEPOINT " + name_);
    active_ = true;
}

Savepoint::~Savepoint()
{
    if (active_) {
        try {
            rollback();
        } catch (...) {
        }
    }
}

void Savepoint::release()
{
    if (!active_)
        return;
    // Marked inactive first, so a second call or the destructor does nothing more. When SQLite has
    // already ended the transaction, the savepoint went with it and there is nothing to release.
    active_ = false;
    auto c = db_.connection();
    if (c->inTransaction())
        c->exec("RELEASE " + name_);
}

void Savepoint::rollback()
{
    if (!active_)
        return;
    active_ = false;
    auto c = db_.connection();
    // A transaction SQLite already undid has taken the savepoint with it.
    if (!c->inTransaction())
        return;
    // Taking back rows aborts no statement, but cursors must read afresh
    // and nothing read before may be taken as current.
    c->parkCursors();
    // ROLLBACK TO undoes the changes but leaves the savepoint itself on the stack, so RELEASE has
    // to follow. The schema generation moves as well, because the work taken back may have
    // included changes of structure.
    c->exec("ROLLBACK TO " + name_ + "; RELEASE " + name_);
    c->flushStatements();
    detail::bumpWriteGeneration();
    detail::bumpSchemaGeneration();
}

// ---------------------------------------------------------------- batch moves

int batchMove(const Database& source, const QString& sourceTable, const Database& dest, const QString& destTable,
              BatchMode mode)
{
    auto sc = source.connection();
    auto dc = dest.connection();
    const TableDef sdef = sc->definition(sourceTable);
    const QString srcName = requireTable(*sc, sourceTable);
    // Checked before the Copy mode below, which would otherwise replace the source table with an
    // empty one before reading it.
    if (sc == dc && stripTableName(destTable).compare(srcName, Qt::CaseInsensitive) == 0)
        fail(ErrorCode::General, QStringLiteral("同じテーブルには移せません。 %1").arg(destTable));
    if (mode == BatchMode::Copy) {
        TableDef nd = sdef;
        nd.name = destTable;
        // A copied table gets the fields of its source but no keys or indexes.
        nd.indexes.clear();
        Database(dest).createTable(nd, true);
    }
    const QString dstName = requireTable(*dc, destTable);
    const TableDef ddef = dc->definition(dstName);

    // Only fields that both tables have are moved, matched by name and in the order of the
    // destination. Fields of the destination without a partner are left out of the INSERT and
    // become NULL in new rows.
    std::vector<std::pair<int, int>> pairs;  // dest column, source column
    QStringList dcols, scols;
    for (size_t i = 0; i < ddef.fields.size(); ++i) {
        const int si = sdef.fieldIndex(ddef.fields[i].name);
        if (si < 0)
            continue;
        pairs.push_back({int(i), si});
        dcols.append(quoteId(ddef.fields[i].name));
        scols.append(quoteId(sdef.fields[size_t(si)].name));
    }
    if (pairs.empty())
        fail(ErrorCode::General, QStringLiteral("共通のフィールドがありません。 %1").arg(destTable));
    QString marks;
    for (size_t k = 0; k < pairs.size(); ++k)
        marks += (k ? QStringLiteral(", ?") : QStringLiteral("?")) + QString::number(k + 1);
    QString insert = QStringLiteral("INSERT INTO %1(%2) VALUES(%3)").arg(quoteId(dstName), dcols.join(QStringLiteral(", ")), marks);
    if (mode == BatchMode::AppendUpdate) {
        const IndexDef* pk = ddef.primary();
        if (!pk)
            fail(ErrorCode::General, QStringLiteral("主インデックスがありません。 %1").arg(destTable));
        QStringList keyCols, sets;
        for (const QString& f : pk->fields)
            keyCols.append(quoteId(ddef.field(f)->name));
        // With the key code and the fields code, name and qty this gives ON CONFLICT(code) DO
        // UPDATE SET name = excluded.name, qty = excluded.qty. Existing rows keep the fields the
        // source lacks. When only key fields are shared there is nothing to set, and DO NOTHING
        // skips the row.
        for (size_t k = 0; k < pairs.size(); ++k) {
            const QString n = ddef.fields[size_t(pairs[k].first)].name;
            if (!pk->fields.contains(n, Qt::CaseInsensitive))
                sets.append(QStringLiteral("%1 = excluded.%1").arg(quoteId(n)));
        }
        insert += QStringLiteral(" ON CONFLICT(%1) DO %2").arg(keyCols.join(QStringLiteral(", ")),
                                                              sets.isEmpty() ? QStringLiteral("NOTHING")
                                                                             : QStringLiteral("UPDATE SET ") + sets.join(QStringLiteral(", ")));
    }

    // Positions within pairs, which are also the column numbers of the SELECT, so the AutoInc
    // values can be read straight from the source row.
    std::vector<int> autoCols;
    for (size_t k = 0; k < pairs.size(); ++k)
        if (ddef.fields[size_t(pairs[k].first)].type == FieldType::AutoInc)
            autoCols.push_back(int(k));
    qint64 maxAuto = 0;

    int rows = 0;
    dc->parkCursors();
    WriteScope w(*dc);
    {
        Stmt sel = sc->prepare(QStringLiteral("SELECT %1 FROM %2 ORDER BY _rowid_").arg(scols.join(QStringLiteral(", ")), quoteId(srcName)));
        Stmt ins = dc->prepare(insert);
        while (sel.step() == SQLITE_ROW) {
            sqlite3_reset(ins.get());
            for (size_t k = 0; k < pairs.size(); ++k)
                ins.bind(int(k) + 1, fitCell(ddef.fields[size_t(pairs[k].first)], columnCell(sel.get(), int(k))));
            for (int k : autoCols)
                maxAuto = std::max(maxAuto, qint64(sqlite3_column_int64(sel.get(), k)));
            ins.step();
            // Counts the source rows processed, so in AppendUpdate mode updated and skipped rows
            // are included as well as new ones.
            ++rows;
        }
    }
    // Rows brought their own AutoInc values. The counter is raised to the largest of them, so that
    // numbers handed out later do not repeat one. This is inside the scope and is undone with the
    // rows if the commit fails.
    if (!autoCols.empty())
        dc->raiseAutoInc(dstName, maxAuto);
    w.commit();
    dc->bumpTable(dstName);
    bumpWriteGeneration();
    return rows;
}

// ---------------------------------------------------------------- folders

void backupFile(const QString& folderFrom, const QString& folderTo)
{
    const QString from = paths::resolve(folderFrom);
    const QString to = paths::resolve(folderTo);
    if (!QFileInfo(from).isDir())
        fail(ErrorCode::FolderNotFound, QStringLiteral("フォルダが存在しません。 %1").arg(folderFrom));
    if (!QFileInfo(to).isDir())
        fail(ErrorCode::FolderNotFound, QStringLiteral("フォルダが存在しません。 %1").arg(folderTo));
    // Compared in canonical form, so that two spellings of one folder are recognised and the file
    // is not copied onto itself.
    const QString fromCanon = paths::canonical(from);
    const QString toCanon = paths::canonical(to);
    if (fromCanon == toCanon)
        return;
    const QString srcFile = fromCanon + QLatin1Char('/') + QLatin1String(kTablesFileName);
    if (!QFileInfo::exists(srcFile))
        return;
    detail::requireEngineFilesRegular(fromCanon);
    detail::requireEngineFilesRegular(toCanon);

    // A connection of this copy alone: it reads the last committed state,
    // whatever a connection of this process has under way.
    // The folders' files are named as the connections name them
    // (EngineFiles.h).
    struct Engine {
        FolderHandle folder;
        sqlite3* h = nullptr;
        ~Engine() { closeEngine(h, folder); }
    };
    Engine src{FolderHandle(fromCanon)};
    clearOpenFailure();
    const int orc = sqlite3_open_v2(src.folder.name(kTablesFileName).constData(), &src.h,
                                    SQLITE_OPEN_READWRITE | SQLITE_OPEN_NOFOLLOW, engineVfs());
    if (orc != SQLITE_OK)
        throwSqlite(src.h, orc);
    // Makes SQLite wait up to five seconds for a lock held elsewhere before it reports the file as
    // busy.
    sqlite3_busy_timeout(src.h, 5000);

    auto copy = [&](sqlite3* dst) {
        sqlite3_backup* b = sqlite3_backup_init(dst, "main", src.h, "main");
        // SQLite records a failed start of a backup in the destination handle, so the error is
        // read from dst and not from the source.
        if (!b)
            throwSqlite(dst, sqlite3_errcode(dst));
        int rc;
        do
            rc = sqlite3_backup_step(b, -1);
        while (rc == SQLITE_OK || rc == SQLITE_BUSY || rc == SQLITE_LOCKED);
        sqlite3_backup_finish(b);
        if (rc != SQLITE_DONE)
            throwSqlite(dst, rc);
    };

    // When this process has the destination open, the rows go in through that connection and the
    // file is not replaced under it. SQLite refuses a backup into a connection with an open
    // transaction, hence the check, the parking and the flush.
    if (std::shared_ptr<Connection> dstConn = Connection::find(toCanon)) {
        if (dstConn->inTransaction())
            fail(ErrorCode::Locked, QStringLiteral("トランザクション中のため上書きできません。 %1").arg(folderTo));
        dstConn->parkCursors();
        dstConn->flushStatements();
        copy(dstConn->db());
        structureChanged(*dstConn);
        return;
    }
    const FolderLockState st = folderLockState(toCanon);
    // A lock held by this process is no obstacle: no connection is open on the folder itself at
    // this point, and the loop below detaches it from the connections that reach it as an
    // attachment.
    if (st.status == LockStatus::Held && !st.heldByThisProcess)
        fail(ErrorCode::Locked, QStringLiteral("フォルダは他のプログラムが使用中です。 %1").arg(folderTo));
    for (const auto& c : Connection::all())
        c->detachFolder(toCanon);

    const QString dstFile = toCanon + QLatin1Char('/') + QLatin1String(kTablesFileName);
    const QString tmpFile = dstFile + QStringLiteral(".copy-%1").arg(getpid());
    // The name holds the process number, so a leftover can only come from an earlier process with
    // the same number. It has to go, because O_EXCL below refuses an existing file.
    QFile::remove(tmpFile);
    // Made empty and exclusively first, so that SQLite writes a file of
    // this copy's own, never one someone put (or linked) under the name.
    {
        const int made = ::open(QFile::encodeName(tmpFile).constData(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0666);
        if (made < 0)
            fail(ErrorCode::General,
                 safefile::Error(safefile::Step::Create, tmpFile, safefile::causeText(errno), errno).message());
        ::close(made);
    }
    {
        Engine dst{FolderHandle(toCanon)};
        const int rc = sqlite3_open_v2(dst.folder.name(QFile::encodeName(QFileInfo(tmpFile).fileName()).constData()).constData(),
                                       &dst.h, SQLITE_OPEN_READWRITE | SQLITE_OPEN_NOFOLLOW, engineVfs());
        sqlite3* h = dst.h;
        if (rc != SQLITE_OK)
            throwSqlite(h, rc);
        // The copy is synced once whole before it takes its place
        // (placeFile), and one cut short is never used: it needs no journal
        // nor syncs of its own.
        sqlite3_exec(h, "PRAGMA journal_mode=OFF; PRAGMA synchronous=OFF", nullptr, nullptr, nullptr);
        try {
            copy(h);
        } catch (...) {
            // The handle is closed before the unfinished file is removed. Setting it to null keeps
            // the destructor of dst from closing the same handle again.
            closeEngine(dst.h, dst.folder);
            dst.h = nullptr;
            QFile::remove(tmpFile);
            throw;
        }
        // The journal of the folder it goes to, so that the copy opens as
        // that folder's files do and leaves no journal behind. The header's
        // bytes 18 and 19 (1 rollback, 2 WAL) came with the copy; when they
        // already say the mode wanted, the pragma would change nothing and
        // only make SQLite read the whole schema.
        const bool rollback = journalMode(toCanon) == JournalMode::Rollback;
        QFile copied(tmpFile);
        const QByteArray head = safefile::openForReading(copied) ? copied.read(20) : QByteArray();
        const char wanted = rollback ? 1 : 2;
        if (head.size() < 20 || head.at(18) != wanted || head.at(19) != wanted)
            sqlite3_exec(h, rollback ? "PRAGMA journal_mode=DELETE" : "PRAGMA journal_mode=WAL", nullptr, nullptr, nullptr);
    }
    // The block above has ended, so the copy's handle is closed before its side files are removed
    // and the file is renamed.
    QFile::remove(tmpFile + QStringLiteral("-wal"));
    QFile::remove(tmpFile + QStringLiteral("-shm"));
    // A log of the file being replaced would be played into the copy.
    QFile::remove(dstFile + QStringLiteral("-wal"));
    QFile::remove(dstFile + QStringLiteral("-shm"));
    QFile::remove(dstFile + QStringLiteral("-journal"));
    try {
        safefile::placeFile(tmpFile, dstFile);
    } catch (const safefile::Error& e) {
        // Only a failed sync of the folder comes after the rename; the copy
        // is in place then and is not thrown away.
        if (e.step() != safefile::Step::SyncFolder) {
            QFile::remove(tmpFile);
            fail(ErrorCode::General, QStringLiteral("ファイルを置き換えられません。 %1").arg(dstFile));
        }
    }
    // No connection had the folder open, and those that had it attached let
    // it go above (which counts as a change of structure): nothing kept in
    // the process describes the file replaced, and what the other folders'
    // connections keep stays good.
}

void closeFolder(const QString& folder)
{
    const QString canon = paths::canonical(paths::resolve(folder));
    // Every connection that has the folder as its own or attached is checked before any is
    // touched. A refusal therefore leaves all of them open, not some closed and some not.
    const auto all = Connection::all();
    for (const auto& c : all)
        if ((c->folder() == canon || c->attaches(canon)) && c->inTransaction())
            fail(ErrorCode::Locked, QStringLiteral("トランザクション中のため閉じられません。 %1").arg(folder));
    // Attachments in other connections go first, then the folder's own connection closes, so that
    // nothing in the process still has the file open.
    for (const auto& c : all)
        if (c->folder() != canon)
            c->detachFolder(canon);
    if (auto c = Connection::find(canon))
        c->close();
    bumpSchemaGeneration();
    bumpWriteGeneration();
}

bool isFolderOpen(const QString& folder)
{
    const QString canon = paths::canonical(paths::resolve(folder));
    // A folder counts as open when it is merely attached to another folder's connection, since its
    // file is in use then too.
    for (const auto& c : Connection::all())
        if (c->folder() == canon || c->attaches(canon))
            return true;
    return false;
}

QStringList openFolders()
{
    QStringList folders;
    for (const auto& c : Connection::all()) {
        folders << c->folder();
        folders << c->attachedFolders();
    }
    // One folder can turn up several times: as a connection of its own and as an attachment of any
    // number of others.
    folders.removeDuplicates();
    return folders;
}

}  // namespace wd::db
