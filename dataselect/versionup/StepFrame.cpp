/*
 * Runs a version step against one set of data and brings tables to the layout the step asks for.
 * runStep opens the database, lets an optional guard end the step early, then does the work and
 * the version write in one transaction, reporting database and step errors and returning false.
 * The work calls conformTable, which compares a table with its layout and picks the smallest
 * change that serves: nothing, fields added at the end, widened texts, or a rebuild through a
 * staged table. The starting version, the damage mark and the fault hook are shared by the whole
 * process and stay until set again.
 */
#include "dataselect/versionup/StepFrame.h"

#include "dataselect/versionup/LayoutRecord.h"
#include "dataselect/versionup/VersionUpUi.h"
#include "dataselect/versionup/uDataPump.h"
#include "dataselect/versionup/uKeltondcnv.h"
#include "foundation/core/uGfunc.h"
#include "platform/db/Query.h"
#include "platform/db/Table.h"

#include <QSet>

namespace wd::versionup {

using namespace db;

namespace {

int startingVersion = 0;
bool damaged = false;
FaultHook faultHook;

// A quote inside the name is doubled, so a"b becomes "a""b" and stays one identifier.
QString quoted(const QString& name)
{
    return QLatin1Char('"') + QString(name).replace(QLatin1Char('"'), QStringLiteral("\"\"")) + QLatin1Char('"');
}

// Reduces a path to the bare table name: data/mKaisya.DB becomes mKaisya. Either slash is
// accepted, and the suffix in any case, so a name with a path and one without come out alike.
QString sqlName(const QString& table)
{
    QString n = table.trimmed();
    const int slash = int(std::max(n.lastIndexOf(QLatin1Char('/')), n.lastIndexOf(QLatin1Char('\\'))));
    if (slash >= 0)
        n = n.mid(slash + 1);
    if (n.endsWith(QLatin1String(".db"), Qt::CaseInsensitive))
        n.chop(3);
    return n;
}

enum class Kind { Number, Real, Flag, Text, Date, Time, DateTime, Bytes };

Kind kindOf(FieldType t)
{
    switch (t) {
    case FieldType::Smallint:
    case FieldType::Integer:
    case FieldType::AutoInc:
        return Kind::Number;
    case FieldType::Float:
    case FieldType::Currency:
        return Kind::Real;
    case FieldType::Boolean:
        return Kind::Flag;
    case FieldType::String:
    case FieldType::Memo:
        return Kind::Text;
    case FieldType::Date:
        return Kind::Date;
    case FieldType::Time:
        return Kind::Time;
    case FieldType::DateTime:
        return Kind::DateTime;
    case FieldType::Blob:
        return Kind::Bytes;
    }
    return Kind::Text;
}

// The value of the old field read through its type and written into the new
// one: an empty number, flag or date arrives as 0, False or the zero date;
// an empty text stays empty.
QString typedExpr(const FieldDef& from, const FieldDef& to)
{
    const QString q = quoted(from.name);
    const Kind a = kindOf(from.type), b = kindOf(to.type);
    switch (b) {
    case Kind::Number:
        // CAST alone cuts the fraction off; with ROUND first, 2.6 arrives as 3 and not as 2.
        if (a == Kind::Real)
            return QStringLiteral("COALESCE(CAST(ROUND(%1) AS INTEGER), 0)").arg(q);
        if (a == Kind::Number || a == Kind::Flag)
            return QStringLiteral("COALESCE(%1, 0)").arg(q);
        // Text is read by its leading digits: '12a' gives 12, and a text that starts with none
        // gives 0.
        return QStringLiteral("COALESCE(CAST(%1 AS INTEGER), 0)").arg(q);
    case Kind::Real:
        return QStringLiteral("COALESCE(CAST(%1 AS REAL), 0.0)").arg(q);
    case Kind::Flag:
        return QStringLiteral("(CASE WHEN %1 IS NULL OR %1 = 0 THEN 0 ELSE 1 END)").arg(q);
    case Kind::Text:
        return a == Kind::Text ? q : QStringLiteral("CAST(%1 AS TEXT)").arg(q);
    case Kind::Date:
        // The first ten characters are the date, so '2010-04-01 12:30:00' gives '2010-04-01'; the
        // time starts at character 12.
        return QStringLiteral("COALESCE(substr(%1, 1, 10), '1899-12-30')").arg(q);
    case Kind::Time:
        return a == Kind::DateTime ? QStringLiteral("COALESCE(substr(%1, 12, 8), '00:00:00')").arg(q)
                                   : QStringLiteral("COALESCE(%1, '00:00:00')").arg(q);
    case Kind::DateTime:
        if (a == Kind::Date)
            return QStringLiteral("COALESCE(%1 || ' 00:00:00', '1899-12-30 00:00:00')").arg(q);
        if (a == Kind::DateTime)
            return QStringLiteral("COALESCE(%1, '1899-12-30 00:00:00')").arg(q);
        // From a kind that is neither date nor date-time the old value is not read, and the row
        // gets the zero date.
        return QStringLiteral("'1899-12-30 00:00:00'");
    case Kind::Bytes:
        return q;
    }
    return q;
}

bool sameName(const QString& a, const QString& b)
{
    return a.compare(b, Qt::CaseInsensitive) == 0;
}

bool sameField(const FieldDef& a, const FieldDef& b)
{
    if (!sameName(a.name, b.name) || a.type != b.type || a.required != b.required)
        return false;
    return (a.type != FieldType::String && a.type != FieldType::Memo) || a.size == b.size;
}

bool sameIndex(const IndexDef& a, const IndexDef& b)
{
    if (!sameName(a.name, b.name) || a.kind != b.kind || a.fields.size() != b.fields.size())
        return false;
    // The order of the fields counts: an index on A, B is not the same as one on B, A. The sizes
    // were compared above, so at(i) stays in range for both.
    for (int i = 0; i < a.fields.size(); ++i)
        if (!sameName(a.fields.at(i).trimmed(), b.fields.at(i).trimmed()))
            return false;
    return true;
}

const IndexDef* findIndex(const TableDef& t, const QString& name)
{
    for (const IndexDef& ix : t.indexes)
        if (sameName(ix.name, name))
            return &ix;
    return nullptr;
}

// The names of the fields the step drops from the table on purpose.
QSet<QString> droppedBy(int stepVersion, const QString& table)
{
    QSet<QString> out;
    for (const LayoutChange& c : changesOf(stepVersion))
        if (c.kind == LayoutChange::DropFields && sameName(sqlName(c.table), sqlName(table)))
            for (const FieldDef& f : c.defs)
                out.insert(f.name.toLower());
    return out;
}

// Builds the target under a staged name, fills it from the old table, then drops the old one and
// renames the new. The old table is the source of the copy, so the drop must not come sooner.
void rebuild(Database& db, const TableDef& old, const TableDef& target, const QMap<QString, QString>& values)
{
    const QString name = sqlName(target.name);
    const QString oldName = sqlName(old.name);
    // A unique key that the copied rows would repeat is named before
    // anything changes.
    for (const IndexDef& ix : target.indexes) {
        if (ix.kind != IndexKind::Primary && ix.kind != IndexKind::Unique)
            continue;
        // The check reads the old rows, so it can speak for the new ones only if the key fields
        // exist there and none of them is given a new value.
        bool plain = true;
        for (const QString& f : ix.fields)
            plain = plain && old.field(f.trimmed()) && !values.contains(f.trimmed());
        if (plain)
            checkUniqueKeys(db, old.name, ix);
    }
    TableDef staged = target;
    staged.name = QStringLiteral("VerupNew") + name;
    db.createTable(staged, true);
    QStringList cols, exprs;
    QMap<QString, QString> given;
    // QMap keys are case-sensitive and field names here are not, hence the lower-case copy.
    for (auto it = values.begin(); it != values.end(); ++it)
        given.insert(it.key().toLower(), it.value());
    for (const FieldDef& f : target.fields) {
        QString expr;
        // A given value goes before the old one. A field with neither is left out of the INSERT,
        // so the new table's own default applies.
        if (given.contains(f.name.toLower()))
            expr = given.value(f.name.toLower());
        else if (const FieldDef* of = old.field(f.name))
            expr = typedExpr(*of, f);
        else
            continue;
        cols.append(quoted(f.name));
        exprs.append(expr);
    }
    // Rows go in by the old primary key, or by rowid without one, so the new rowids follow that
    // order. Lookups that settle ties by rowid depend on it.
    QString order = QStringLiteral("_rowid_");
    if (const IndexDef* p = old.primary()) {
        QStringList keys;
        for (const QString& f : p->fields)
            keys.append(quoted(f.trimmed()));
        order = keys.join(QStringLiteral(", "));
    }
    if (!cols.isEmpty())
        db.execSQL(QStringLiteral("INSERT INTO %1 (%2) SELECT %3 FROM %4 ORDER BY %5")
                       .arg(quoted(sqlName(staged.name)), cols.join(QStringLiteral(", ")),
                            exprs.join(QStringLiteral(", ")), quoted(oldName), order));
    db.deleteTable(oldName);
    db.renameTable(sqlName(staged.name), target.name);
}

}  // namespace

QString typedValueExpr(const FieldDef& from, const FieldDef& to)
{
    return typedExpr(from, to);
}

QString quotedName(const QString& name)
{
    return quoted(name);
}

int startingDataVersion()
{
    return startingVersion;
}

void setStartingDataVersion(int version)
{
    startingVersion = version;
}

void markStagedCopyDamaged()
{
    damaged = true;
}

bool stagedCopyDamaged()
{
    return damaged;
}

void clearStagedCopyDamaged()
{
    damaged = false;
}

void setFaultHook(FaultHook hook)
{
    faultHook = std::move(hook);
}

bool faultAt(const QString& point)
{
    return faultHook && faultHook(point);
}

void faultPoint(const QString& point)
{
    if (faultAt(point))
        throw DbError(ErrorCode::General, QStringLiteral("テスト用の障害 %1").arg(point));
}

// False means that the work was not committed. True also comes back when the guard ends the step;
// neither the work nor the version write has run then.
bool runStep(const QString& dataPath, const QString& caption, const StepDef& blueprint,
             const std::function<void(StepContext&)>& work, const std::function<bool(StepContext&)>& guard)
{
    progressLabel(QStringLiteral("[ Ver %1 ] へデータ更新中です。しばらくお待ち下さい。").arg(QLatin1String(blueprint.label)));
    const QString routine = QLatin1String(blueprint.routine);
    StepContext ctx{dataPath, caption, &blueprint, {}, true};
    try {
        ctx.db = Database(dataPath);
        if (guard && guard(ctx))
            return true;
    } catch (const DbError& e) {
        procDBEngineError(e, caption, routine);
        return false;
    }
    // The repair gets the path and not ctx.db, and it runs before the transaction opens, so a
    // later failure of the work does not take it back.
    if (blueprint.indexRepair && !funcConvertIndexAdd(dataPath, caption))
        return false;
    try {
        faultPoint(QStringLiteral("begin:") + routine);
        Transaction tx(ctx.db);
        work(ctx);
        faultPoint(QStringLiteral("work:") + routine);
        // The version number goes into the same transaction as the work, so the two are stored
        // together. A blueprint with version 0, or work that clears ctx.writeVersion, leaves the
        // stored number as it is.
        if (blueprint.version != 0 && ctx.writeVersion)
            writeDataVersion(ctx.db, blueprint.version, blueprint.nendoNo);
        tx.commit();
    } catch (const DbError& e) {
        procDBEngineError(e, caption, routine);
        return false;
    } catch (const StepError& e) {
        funcMsgDlg(caption + QLatin1Char('(') + routine + QStringLiteral("),") + e.text(), MsgKind::Error);
        return false;
    } catch (const ToldError&) {
        return false;
    }
    if (blueprint.closingRebuild)
        funcDataPump(ctx.db, caption, routine);
    return true;
}

bool hasField(const Database& db, const QString& table, const QString& field)
{
    return db.tableDef(table).field(field) != nullptr;
}

FieldType fieldType(const Database& db, const QString& table, const QString& field)
{
    // The definition is kept in a local because f points into it.
    const TableDef def = db.tableDef(table);
    const FieldDef* f = def.field(field);
    if (!f)
        throw DbError(ErrorCode::FieldNotFound, QStringLiteral("フィールドが存在しません。 %1.%2").arg(table, field));
    return f->type;
}

void checkUniqueKeys(const Database& db, const QString& table, const IndexDef& index)
{
    QStringList keys;
    for (const QString& f : index.fields)
        keys.append(quoted(f.trimmed()));
    const QString list = keys.join(QStringLiteral(", "));
    // GROUP BY puts null keys together, so two rows with an empty key are reported as well. One
    // repeated key is enough for the message.
    Query q(db, QStringLiteral("SELECT %1 FROM %2 GROUP BY %1 HAVING COUNT(*) > 1 LIMIT 1")
                    .arg(list, quoted(sqlName(table))));
    q.open();
    if (q.isEmpty())
        return;
    QStringList shown;
    for (int i = 0; i < index.fields.size(); ++i)
        shown.append(index.fields.at(i).trimmed() + QLatin1Char('=') + q.field(i).asString());
    throw StepError(QStringLiteral("%1 の %2 に同じキーの行があります。,（%3）")
                        .arg(sqlName(table) + QStringLiteral(".DB"), index.name, shown.join(QLatin1Char(' '))));
}

Conformed conformTable(StepContext& ctx, const QString& table, const QMap<QString, QString>& values, Carry carry)
{
    const std::optional<TableDef> target = layoutAt(table, ctx.blueprint->layouts());
    if (!target)
        throw StepError(QStringLiteral("%1 の形式がありません。").arg(table));
    return conformTable(ctx, *target, values, carry);
}

// The values are SQL expressions by field name. A rebuild passes the old fields through typedExpr
// whatever carry says; when fields are added in place, that happens with Carry::Typed alone.
Conformed conformTable(StepContext& ctx, const TableDef& targetIn, const QMap<QString, QString>& values, Carry carry)
{
    Database& db = ctx.db;
    if (!db.tableExists(targetIn.name)) {
        db.createTable(targetIn);
        return Conformed::Rebuilt;
    }
    const TableDef actual = db.tableDef(targetIn.name);
    TableDef target = targetIn;
    // Fields the record does not know stay, at the end; only what the step
    // drops on purpose goes.
    const QSet<QString> dropped = droppedBy(ctx.blueprint->layouts(), target.name);
    for (const FieldDef& f : actual.fields)
        if (!target.field(f.name) && !dropped.contains(f.name.toLower()))
            target.fields.push_back(f);
    // An index that the layout does not know is kept as long as its fields remain; one on a
    // dropped field goes with it.
    for (const IndexDef& ix : actual.indexes) {
        if (findIndex(target, ix.name))
            continue;
        bool present = true;
        for (const QString& f : ix.fields)
            present = present && target.field(f.trimmed());
        if (present)
            target.indexes.push_back(ix);
    }

    // Counts the leading fields that are the same on both sides. Actual A, B against target A, B,
    // C gives 2, the whole of actual, so C can be added at the end. Against A, C, B it gives 1,
    // which rules the in-place add out.
    const size_t common = std::min(actual.fields.size(), target.fields.size());
    size_t prefix = 0;
    while (prefix < common && sameField(actual.fields[prefix], target.fields[prefix]))
        ++prefix;
    bool indexesAdded = true;  // target's indexes are actual's and perhaps more
    for (const IndexDef& ix : actual.indexes) {
        const IndexDef* t = findIndex(target, ix.name);
        indexesAdded = indexesAdded && t && sameIndex(ix, *t);
    }
    // Uniqueness is tested on the rows as they stand, so this has to run after the UPDATE that
    // sets the given values.
    auto addMissingIndexes = [&] {
        for (const IndexDef& ix : target.indexes) {
            if (findIndex(actual, ix.name))
                continue;
            if (ix.kind == IndexKind::Primary || ix.kind == IndexKind::Unique)
                checkUniqueKeys(db, actual.name, ix);
            db.addIndex(actual.name, ix);
        }
    };

    if (prefix == actual.fields.size() && indexesAdded) {
        // Equal counts are enough here, as prefix and indexesAdded already show that actual's
        // fields and indexes are in target. The table is left alone and the given values are not
        // written.
        if (prefix == target.fields.size() && actual.indexes.size() == target.indexes.size())
            return Conformed::Unchanged;
        // A single required field among the new ones sends the table on to the rebuild, where the
        // rows are inserted with their values.
        bool plainAdds = true;
        for (size_t i = prefix; i < target.fields.size(); ++i)
            plainAdds = plainAdds && !target.fields[i].required;
        if (plainAdds) {
            for (size_t i = prefix; i < target.fields.size(); ++i)
                db.addField(actual.name, target.fields[i]);
            // The values the step gives, new fields and old alike, from the
            // row as it was: one statement sees every old value at once.
            QStringList sets;
            QSet<QString> given;
            for (auto it = values.begin(); it != values.end(); ++it)
                if (const FieldDef* f = target.field(it.key())) {
                    // The value enters the statement as an SQL expression, such as 0 or a term
                    // over other columns. Names that target does not have are passed over.
                    sets << quoted(f->name) + QStringLiteral(" = ") + it.value();
                    given.insert(f->name.toLower());
                }
            if (carry == Carry::Typed) {
                // A key field is set only when it has an empty value: setting
                // it would rewrite its index entries for nothing.
                QSet<QString> keyed;
                for (const IndexDef& ix : actual.indexes)
                    for (const QString& f : ix.fields)
                        keyed.insert(f.trimmed().toLower());
                for (const FieldDef& f : actual.fields) {
                    // From a field to itself the conversion mostly fills empty values: an Integer
                    // becomes COALESCE("name", 0). A text gives back its own quoted name and needs
                    // no SET.
                    const QString typed = typedExpr(f, f);
                    if (given.contains(f.name.toLower()) || typed == quoted(f.name))
                        continue;
                    if (keyed.contains(f.name.toLower())) {
                        Query empty(db, QStringLiteral("SELECT 1 FROM %1 WHERE %2 IS NULL LIMIT 1")
                                            .arg(quoted(sqlName(actual.name)), quoted(f.name)));
                        empty.open();
                        if (empty.isEmpty())
                            continue;
                    }
                    sets << quoted(f.name) + QStringLiteral(" = ") + typed;
                }
            }
            if (!sets.isEmpty())
                db.execSQL(QStringLiteral("UPDATE %1 SET %2").arg(quoted(sqlName(actual.name)), sets.join(QStringLiteral(", "))));
            addMissingIndexes();
            return Conformed::Altered;
        }
    }
    // Texts that only grow keep their place.
    if (actual.fields.size() == target.fields.size() && indexesAdded) {
        bool widened = true;
        for (size_t i = 0; i < actual.fields.size() && widened; ++i) {
            const FieldDef& a = actual.fields[i];
            const FieldDef& t = target.fields[i];
            // A text growing from 30 to 39 passes. One shrinking from 39 to 30 does not and goes
            // to the rebuild, as does a change of name, type or required.
            widened = sameName(a.name, t.name) && a.type == t.type && a.required == t.required
                      && (sameField(a, t) || ((t.type == FieldType::String || t.type == FieldType::Memo) && t.size >= a.size));
        }
        if (widened) {
            for (size_t i = 0; i < actual.fields.size(); ++i)
                if (!sameField(actual.fields[i], target.fields[i]))
                    db.widenField(actual.name, actual.fields[i].name, target.fields[i].size);
            addMissingIndexes();
            return Conformed::Altered;
        }
    }
    rebuild(db, actual, target, values);
    return Conformed::Rebuilt;
}

void createTableAt(StepContext& ctx, const QString& table)
{
    const std::optional<TableDef> def = layoutAt(table, ctx.blueprint->layouts());
    if (!def)
        throw StepError(QStringLiteral("%1 の形式がありません。").arg(table));
    ctx.db.createTable(*def, true);
}

void writeDataVersion(const Database& db, int version, const char* nendoNo)
{
    Table kaisya(db, QStringLiteral("mKaisya.DB"));
    kaisya.first();
    // Without a company row there is nowhere to keep the version, and the throw keeps runStep from
    // reaching its commit.
    if (kaisya.isEmpty())
        throw StepError(QStringLiteral("mKaisya.DB に会社の行がありません。"));
    kaisya.edit();
    kaisya.field(QStringLiteral("Version")).setAsInteger(version);
    // A null nendoNo leaves the stored NendoNo as it is.
    if (nendoNo)
        kaisya.field(QStringLiteral("NendoNo")).setAsString(QString::fromLatin1(nendoNo));
    kaisya.post();
}

}  // namespace wd::versionup
