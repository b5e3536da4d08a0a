/*
 * Runs SQL text against a database connection and keeps the complete result in memory, so that
 * moving, searching and reading never go back to SQLite. Bound values gather in a map by
 * lower-case name; opening or executing turns the text into a shape (the rewritten SQL with what
 * has been learnt about it), which the connection keeps for later runs of the same text. A
 * statement is then prepared, its parameters are bound and it is stepped to the end. Opening packs
 * the rows into one buffer and publishes them only once all are read; executing returns the number
 * of changed rows and raises the write and schema generations. The plan watcher at work on the
 * thread, if there is one, is also kept here and is told the plan of each opened text.
 */
#include "platform/db/Query.h"

#include "platform/db/Connection.h"
#include "platform/db/QueryPlans.h"
#include "platform/db/ReadCounts.h"
#include "platform/db/SqlText.h"
#include "platform/db/SqlValue.h"

#include <algorithm>
#include <cstring>

namespace wd::db {

using namespace detail;

// One bound parameter: a single value or, with isList set, the values of an IN list. Queries hold
// it by shared pointer, so a copied query shares it until one of them binds the name again.
struct Query::Param {
    bool isList = false;
    Cell value;
    std::vector<Cell> list;
};

// The result, packed: per cell a type byte and its payload (8 bytes of a
// number, or a 4-byte length and the bytes of a text or blob).
struct Query::Rows {
    int cols = 0;
    int count = 0;
    QByteArray data;
    // Where each cell's type byte stands in data, row by row: with 3 columns, row 2 column 1 is
    // entry 2 * 3 + 1 = 7.
    std::vector<quint32> offsets;  // count * cols
    std::vector<CellView> views;   // the row being added

    void append(sqlite3_stmt* s)
    {
        // Each cell's bytes go straight into the buffer, grown once a row:
        // a report reads tens of thousands of rows this way.
        if (views.size() != size_t(cols))
            views.resize(size_t(cols));
        // The first pass only measures, so that the buffer grows at most once for the row. An
        // integer, the text "abc" and a NULL take 9 + 8 + 1 = 18 bytes: a NULL is its type byte
        // alone.
        qsizetype bytes = 0;
        for (int c = 0; c < cols; ++c) {
            const CellView v = view(s, c);
            views[size_t(c)] = v;
            bytes += 1 + (v.type == SQLITE_INTEGER || v.type == SQLITE_FLOAT ? 8
                          : v.type == SQLITE_TEXT || v.type == SQLITE_BLOB  ? qsizetype(sizeof(qint32)) + v.n
                                                                            : 0);
        }
        qsizetype at = data.size();
        // At least doubling the capacity keeps the copying of earlier rows rare however many rows
        // follow.
        if (data.capacity() < at + bytes)
            data.reserve(std::max(at + bytes, 2 * data.capacity()));
        data.resize(at + bytes);
        // Taken only after the resize, which may move the buffer.
        char* out = data.data();
        for (int c = 0; c < cols; ++c) {
            const CellView& v = views[size_t(c)];
            offsets.push_back(quint32(at));
            out[at++] = char(v.type);
            if (v.type == SQLITE_INTEGER) {
                // Payloads follow a one-byte type and so stand at unaligned addresses; they are
                // copied in and out with memcpy, never through a cast pointer.
                std::memcpy(out + at, &v.i, sizeof v.i);
                at += sizeof v.i;
            } else if (v.type == SQLITE_FLOAT) {
                std::memcpy(out + at, &v.d, sizeof v.d);
                at += sizeof v.d;
            } else if (v.type == SQLITE_TEXT || v.type == SQLITE_BLOB) {
                const qint32 n = v.n;
                std::memcpy(out + at, &n, sizeof n);
                at += sizeof n;
                // SQLite hands out a null pointer for an empty blob, which memcpy must not be
                // given even for zero bytes.
                if (n > 0)
                    std::memcpy(out + at, v.p, size_t(n));
                at += n;
            }
        }
        ++count;
    }

    // Unpacks one cell without checking the range: row and col must lie within count and cols. The
    // view of a text or blob points into data, so it lasts only as long as these rows do, and no
    // row may be appended while it is in use.
    CellView at(int row, int col) const
    {
        CellView v;
        const char* p = data.constData() + offsets[size_t(row) * size_t(cols) + size_t(col)];
        v.type = static_cast<unsigned char>(*p++);
        if (v.type == SQLITE_INTEGER) {
            std::memcpy(&v.i, p, sizeof v.i);
        } else if (v.type == SQLITE_FLOAT) {
            std::memcpy(&v.d, p, sizeof v.d);
        } else if (v.type == SQLITE_TEXT || v.type == SQLITE_BLOB) {
            qint32 n = 0;
            std::memcpy(&n, p, sizeof n);
            // The bytes carry no terminator; the next cell's type byte follows directly, so
            // readers must go by v.n.
            v.p = p + sizeof n;
            v.n = n;
        }
        return v;
    }
};

namespace {

// The type of a computed column's value, told from how SQLite stored it. NULL falls to String
// along with text.
FieldType naturalType(int storageType)
{
    switch (storageType) {
    case SQLITE_INTEGER: return FieldType::Integer;
    case SQLITE_FLOAT: return FieldType::Float;
    case SQLITE_BLOB: return FieldType::Blob;
    default: return FieldType::String;
    }
}

bool isDdl(const QString& keyword)
{
    // The comparison is case-sensitive: the keyword has to arrive in upper case.
    static const QStringList words{QStringLiteral("CREATE"), QStringLiteral("DROP"), QStringLiteral("ALTER"),
                                   QStringLiteral("VACUUM"), QStringLiteral("REINDEX"), QStringLiteral("ATTACH"),
                                   QStringLiteral("DETACH")};
    return words.contains(keyword);
}


// Whether the text may be an ALTER TABLE: its first word, after spaces and
// comments, is ALTER. Told without tokenizing the text, since a statement
// run row after row passes here every time.
bool mayAlterTable(const QString& sql)
{
    qsizetype i = 0;
    while (i < sql.size() && sql.at(i).isSpace())
        ++i;
    if (i < sql.size() && (sql.at(i) == QLatin1Char('-') || sql.at(i) == QLatin1Char('/')))
        return true;  // perhaps a comment first: the tokenizer tells
    // Only five characters are looked at, so a longer word that begins the same way passes too.
    // That costs no more than the call of isAlterTable, which decides.
    return QStringView(sql).mid(i, 5).compare(QLatin1String("ALTER"), Qt::CaseInsensitive) == 0;
}

}  // namespace

Query::Query() = default;

Query::Query(const Database& db, const QString& sql) : db_(db), sql_(sql) {}

Query::~Query() = default;

void Query::setDatabase(const Database& db)
{
    // The old result goes with the old database, while the text and the bound values stay for the
    // new one.
    close();
    db_ = db;
}

void Query::setSQL(const QString& sql)
{
    close();
    sql_ = sql;
}

QStringList Query::paramNames() const
{
    return parameterNames(sql_);
}

namespace {

// A parameter's name as the query keeps it: in lower case; a name already
// so keeps its own text.
QString paramKey(const QString& name)
{
    // Letters beyond ASCII can have a lower case too (full-width Latin ones do), so a name holding
    // any goes through toLower. The result must equal what toLower gives, since the other bind
    // methods and bindAll form their keys with it.
    for (const QChar c : name)
        if ((c.unicode() >= u'A' && c.unicode() <= u'Z') || c.unicode() > 0x7F)
            return name.toLower();
    return name;
}

}  // namespace

void Query::bind(const QString& name, const QVariant& value)
{
    const QString key = paramKey(name);
    // A statement run row after row binds the same names again: each takes
    // its new value in place (unless a copy of the query shares it).
    if (auto it = params_.find(key); it != params_.end() && it.value().use_count() == 1 && !it.value()->isList) {
        it.value()->value = paramCell(value);
        return;
    }
    // Reached for a new name, for one bound as a list so far, and for one whose Param a copied
    // query shares: the new object leaves that copy's value as it was.
    auto p = std::make_shared<Param>();
    p->value = paramCell(value);
    params_.insert(key, p);
}

void Query::bindNull(const QString& name)
{
    bind(name, QVariant());
}

void Query::bindDate(const QString& name, TDateTime value)
{
    // A new Param replaces the old one in the map rather than changing it, so a copied query keeps
    // the value it had. The time, date-time and list forms do the same.
    auto p = std::make_shared<Param>();
    p->value = Cell::text(toIsoDate(value));
    params_.insert(name.toLower(), p);
}

void Query::bindTime(const QString& name, TDateTime value)
{
    auto p = std::make_shared<Param>();
    p->value = Cell::text(toIsoTime(value));
    params_.insert(name.toLower(), p);
}

void Query::bindDateTime(const QString& name, TDateTime value)
{
    auto p = std::make_shared<Param>();
    p->value = Cell::text(toIsoDateTime(value));
    params_.insert(name.toLower(), p);
}

void Query::bindList(const QString& name, const QVariantList& values)
{
    auto p = std::make_shared<Param>();
    p->isList = true;
    for (const QVariant& v : values)
        p->list.push_back(paramCell(v));
    params_.insert(name.toLower(), p);
}

void Query::clearBindings()
{
    params_.clear();
}

// Gives the rewritten text and what is known about it, from the connection's store where possible.
// The shape is shared by every query of the connection with the same key, so nothing belonging to
// a single run, such as a bound value, may be put in it.
std::shared_ptr<QueryShape> Query::shape()
{
    if (!db_.isOpen())
        throw DbError(ErrorCode::NotOpen, QStringLiteral("データベースが開かれていません。"));
    std::shared_ptr<Connection> conn = db_.connection();
    SqlRewriteInput in;
    QString key = sql_;
    for (auto it = params_.constBegin(); it != params_.constEnd(); ++it)
        if ((*it)->isList)
            in.listSizes.insert(it.key(), int((*it)->list.size()));
    if (!in.listSizes.isEmpty()) {
        // The text depends on the sizes of the lists.
        QStringList names = in.listSizes.keys();
        // The hash yields names in no fixed order; sorted, the same lists always make the same
        // key. A list "codes" of 3 values adds a NUL and "codes=3", so binding 4 values next time
        // asks for another shape.
        names.sort();
        for (const QString& n : names)
            key += QLatin1Char('\0') + n + QLatin1Char('=') + QString::number(in.listSizes.value(n));
    }
    if (std::shared_ptr<QueryShape> kept = conn->queryShape(key))
        return kept;
    bool otherFolder = false;
    in.isAlias = [](const QString& n) { return isAliasName(n); };
    // The rewriting calls this for a table of another alias, which makes the flag true before it
    // is read below.
    in.schemaForAlias = [conn, &otherFolder](const QString& alias) {
        otherFolder = true;
        return conn->schemaForAlias(alias);
    };
    auto made = std::make_shared<QueryShape>();
    made->text = rewriteSql(sql_, in, &made->places);
    made->utf8 = made->text.toUtf8();
    // Reading a table of another alias attaches its folder: such a text is
    // read afresh every time, so that the folder is attached again when the
    // connection has let it go.
    if (!otherFolder)
        conn->keepQueryShape(key, made);
    return made;
}

// Gives every parameter of one prepared statement its value and throws at the first that has none.
// Named places look up the map; nameless ones take the list slots from next on, which the caller
// carries from statement to statement. names, when given, keeps the lower-case names between runs,
// so it must belong to this very text.
void Query::bindAll(void* stmtPtr, const QString& text, const SqlRewriteOutput& places, size_t& next,
                    std::vector<QString>* names)
{
    auto* s = static_cast<sqlite3_stmt*>(stmtPtr);
    const int n = sqlite3_bind_parameter_count(s);
    if (names && names->size() != size_t(n) + 1) {
        // SQLite counts parameters from 1, hence one entry more than there are parameters, with
        // entry 0 unused. raw + 1 skips the ':' in front of the name.
        names->assign(size_t(n) + 1, QString());
        for (int i = 1; i <= n; ++i)
            if (const char* raw = sqlite3_bind_parameter_name(s, i))
                (*names)[size_t(i)] = QString::fromUtf8(raw + 1).toLower();
    }
    for (int i = 1; i <= n; ++i) {
        const char* raw = sqlite3_bind_parameter_name(s, i);
        if (!raw) {
            // A place of a list's value: they stand in the order the text
            // wrote them. A place the text itself left without a name is
            // refused.
            if (places.unnamedPlaces || next >= places.listValues.size())
                throw DbError(ErrorCode::General, QStringLiteral("名前のないパラメータは使用できません。 %1").arg(text.left(200)));
            // A list of three values fills three slots, index 0 to 2 under the same name. The size
            // is checked again because the slots come from the shape and the values from this
            // query.
            const ListSlot& slot = places.listValues[next++];
            const auto lt = params_.constFind(slot.name);
            if (lt == params_.constEnd() || !(*lt)->isList || slot.index >= int((*lt)->list.size()))
                throw DbError(ErrorCode::General, QStringLiteral("パラメータ %1 に値がありません。").arg(slot.name));
            bindCell(s, i, (*lt)->list[size_t(slot.index)]);
            continue;
        }
        const QString name = names ? (*names)[size_t(i)] : QString::fromUtf8(raw + 1).toLower();
        auto it = params_.constFind(name);
        if (it != params_.constEnd() && !(*it)->isList) {
            bindCell(s, i, (*it)->value);
            continue;
        }
        // Also reached when the name is bound as a list but stands in the text as a single named
        // place.
        throw DbError(ErrorCode::General, QStringLiteral("パラメータ %1 に値がありません。").arg(QString::fromUtf8(raw + 1)));
    }
}

namespace {

// The innermost watcher of this thread, null when nobody watches; queries of other threads don't
// report to it.
thread_local QueryPlans* t_plans = nullptr;

// A one-statement text's statement, leased counted against the tables it
// reads. They are noted as the text is first prepared on the connection and
// kept with its shape; a shape made afresh each time (a text reaching
// another folder), or one whose statement outlived the shape before it,
// finds them among the texts known since the structure or the aliases last
// changed.
Stmt countedStatement(Connection& conn, QueryShape& shape)
{
    // The short way for a shape that has been through here before: the targets are at hand and no
    // lookup is needed.
    if (shape.readsKnown) {
        Stmt s = conn.prepare(shape.utf8);
        s.countFor(shape.reads);
        return s;
    }
    // The targets found so far on this thread, by connection handle and text. A change of either
    // generation empties it, and so does reaching 4096 texts, which bounds its size.
    struct Known {
        quint64 schema = 0, aliases = 0;
        QHash<std::pair<sqlite3*, QByteArray>, const ReadTargets*> texts;
    };
    thread_local Known known;
    if (known.schema != schemaGeneration() || known.aliases != aliasGeneration() || known.texts.size() >= 4096)
        known = {schemaGeneration(), aliasGeneration(), {}};
    // Has to exist before the statement is prepared, since the tables are noted during the
    // preparing.
    const TablesRead read;
    Stmt s = conn.prepare(shape.utf8);
    sqlite3* db = conn.db();
    const auto key = std::pair{db, shape.utf8};
    auto it = known.texts.constFind(key);
    // Freshly noted tables replace an older entry. If nothing was prepared just now, the known
    // entry serves, and only a text without one has its tables worked out separately.
    if (read.prepared())
        it = known.texts.insert(key, read.targets(db, shape.utf8));
    else if (it == known.texts.constEnd())
        it = known.texts.insert(key, tablesReadBy(db, shape.utf8));
    shape.reads = *it;
    shape.readsKnown = true;
    s.countFor(shape.reads);
    return s;
}

// The plan of a query's text, for a QueryPlans that watches.
void recordPlan(QueryPlans& plans, sqlite3* db, const QByteArray& sql)
{
    // The explaining statement is separate from the one that will run and needs no values bound.
    // Column 3 of its rows holds the readable description of a step.
    sqlite3_stmt* s = nullptr;
    const QByteArray text = "EXPLAIN QUERY PLAN " + sql;
    if (sqlite3_prepare_v2(db, text.constData(), int(text.size()), &s, nullptr) != SQLITE_OK)
        throwSqlite(db, sqlite3_errcode(db));
    QueryPlans::Plan plan{QString::fromUtf8(sql), {}};
    while (sqlite3_step(s) == SQLITE_ROW)
        plan.steps.append(QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(s, 3))));
    sqlite3_finalize(s);
    plans.add(std::move(plan));
}

}  // namespace

// A watcher takes over the thread on construction and hands it back to the one before on
// destruction. Watchers must therefore end in the reverse order of their making, on the thread
// that made them.
QueryPlans::QueryPlans() : outer_(t_plans)
{
    t_plans = this;
}

QueryPlans::~QueryPlans()
{
    t_plans = outer_;
}

QueryPlans* QueryPlans::current()
{
    return t_plans;
}

QStringList QueryPlans::stepsOf(const QString& part) const
{
    // The first recorded text containing the part wins, compared with regard to case; an empty
    // list means that none matched or that the match had no steps.
    for (const Plan& p : plans_)
        if (p.sql.contains(part))
            return p.steps;
    return {};
}

// Builds the result aside and assigns it at the very end. A failure on the way, in binding or in
// reading, leaves the query closed instead of holding half a result.
void Query::open()
{
    close();
    const std::shared_ptr<QueryShape> sh = shape();
    std::shared_ptr<Connection> conn = db_.connection();
    if (t_plans)
        recordPlan(*t_plans, conn->db(), sh->utf8);
    Stmt s = countedStatement(*conn, *sh);
    const ReadTargets* reads = sh->reads;
    sqlite3_stmt* h = s.get();
    const int cols = sqlite3_column_count(h);
    // A statement without columns is refused before it is stepped, so an INSERT given here by
    // mistake changes nothing.
    if (cols == 0)
        throw DbError(ErrorCode::General, QStringLiteral("結果を返さない SQL は open できません。"));
    size_t next = 0;
    bindAll(h, sh->text, sh->places, next, &sh->paramNames);

    // The fields are worked out once per shape. A differing column count, as when SELECT * meets a
    // table that has gained a field, has them worked out anew.
    if (!sh->hasFields || sh->fields.size() != size_t(cols)) {
        std::vector<FieldDef> fields;
        std::vector<bool> typed(size_t(cols), false);
        for (int c = 0; c < cols; ++c) {
            FieldDef f;
            f.name = QString::fromUtf8(sqlite3_column_name(h, c));
            const char* table = sqlite3_column_table_name(h, c);
            const char* origin = sqlite3_column_origin_name(h, c);
            const char* schema = sqlite3_column_database_name(h, c);
            bool found = false;
            // SQLite names a table and an origin only for a column taken straight from a table;
            // for an expression they are null. The definition found this way knows types that the
            // declaration may not tell.
            if (table && origin && schema) {
                try {
                    const TableDef& def = conn->definition(QString::fromUtf8(table), QString::fromUtf8(schema));
                    if (const FieldDef* fd = def.field(QString::fromUtf8(origin))) {
                        f.type = fd->type;
                        f.size = fd->size;
                        found = true;
                    }
                } catch (const DbError&) {
                }
            }
            if (!found) {
                // Second choice, also after a failed definition lookup: the declared type. An
                // expression has none and stays untyped, so each of its values is read by its
                // storage type.
                if (const char* decl = sqlite3_column_decltype(h, c)) {
                    const FieldDef inferred = inferField(f.name, QString::fromUtf8(decl));
                    f.type = inferred.type;
                    f.size = inferred.size;
                    found = true;
                }
            }
            typed[size_t(c)] = found;
            fields.push_back(f);
        }
        // The lookup is built from the fields before the next line moves them away.
        sh->names = FieldLookup::of(fields);
        sh->fields = std::move(fields);
        sh->typed = std::move(typed);
        sh->hasFields = true;
    }
    typed_ = sh->typed;

    auto rows = std::make_unique<Rows>();
    rows->cols = cols;
    // A statement can return rows and still write, as INSERT ... RETURNING does. This is asked
    // while the statement is still held.
    const bool writes = !sqlite3_stmt_readonly(h);
    while (s.step() == SQLITE_ROW)
        rows->append(h);
    s.release();
    if (reads)
        for (ReadCounter* c : reads->read)
            ReadCounter::add(c->returned, quint64(rows->count));
    if (writes)
        bumpWriteGeneration();

    setFields(sh->fields, sh->names);
    rows_ = std::move(rows);
    state_ = DatasetState::Browse;
    row_ = 0;
    bof_ = true;
    // An empty result stands at both ends at once, so a loop on eof() runs zero times.
    eof_ = rows_->count == 0;
}

// Takes one of three ways: ALTER TABLE goes to the table layer, a text known to be one plain
// statement reuses its prepared statement, and everything else is prepared piece by piece. The
// first run of a plain statement goes the third way and marks the shape for the second.
int Query::execSQL()
{
    close();
    if (mayAlterTable(sql_) && isAlterTable(sql_))
        return execAlter();
    const std::shared_ptr<QueryShape> sh = shape();
    std::shared_ptr<Connection> conn = db_.connection();
    conn->letGoOfSnapshot();
    sqlite3* db = conn->db();
    if (sh->singleDml) {
        // A statement run row by row is prepared once.
        Stmt s = countedStatement(*conn, *sh);
        size_t next = 0;
        bindAll(s.get(), sh->text, sh->places, next, &sh->paramNames);
        const bool writes = !sqlite3_stmt_readonly(s.get());
        // Rows a statement may return are passed over; it has to be stepped to its end to have its
        // full effect.
        while (s.step() == SQLITE_ROW) {
        }
        // sqlite3_changes still tells the count of an earlier INSERT, UPDATE or DELETE after a
        // statement that writes nothing, hence the plain 0.
        if (!writes)
            return 0;
        bumpWriteGeneration();
        return sqlite3_changes(db);
    }
    int statements = 0;
    bool anyDdl = false;
    bool anyUndo = false;
    const QByteArray utf8 = sh->utf8;
    const char* p = utf8.constData();
    const char* end = p + utf8.size();
    int changed = 0;
    // Runs on across the statements of the text: if the first uses up a list of 2 values, the
    // second begins at place 2.
    size_t next = 0;
    while (p < end) {
        sqlite3_stmt* s = nullptr;
        const char* tail = nullptr;
        const TablesRead read;
        int rc = sqlite3_prepare_v2(db, p, int(end - p), &s, &tail);
        if (rc != SQLITE_OK)
            throwSqlite(db, rc);
        const QByteArray oneUtf8(p, int(tail - p));
        const QString one = QString::fromUtf8(oneUtf8);
        p = tail;
        // What is left may be only spaces or a comment, for which SQLite prepares no statement.
        if (!s)
            continue;
        // Finalizes the statement on every way out of the round, the throws included.
        std::unique_ptr<sqlite3_stmt, int (*)(sqlite3_stmt*)> guard(s, sqlite3_finalize);
        bindAll(s, one, sh->places, next);
        const QString keyword = firstKeyword(one);
        const bool ddl = isDdl(keyword);
        // A rollback to a savepoint takes writes back while the transaction
        // goes on, which no hook of SQLite's tells.
        const bool undoes = keyword == QLatin1String("ROLLBACK");
        ++statements;
        anyDdl = anyDdl || ddl;
        anyUndo = anyUndo || undoes;
        if (ddl) {
            // Structure changes need every statement of the connection at rest.
            conn->parkCursors();
            conn->flushStatements();
        }
        const bool writes = !sqlite3_stmt_readonly(s);
        const ReadTargets* reads = ddl ? nullptr : read.targets(db, oneUtf8);
        do
            rc = sqlite3_step(s);
        while (rc == SQLITE_ROW);
        // Counting and raising the generations come before the error check: a failing statement
        // may have changed rows already, as INSERT OR FAIL keeps those before the conflict.
        countStatement(s, reads);
        if (writes || undoes)
            bumpWriteGeneration();
        if (ddl)
            bumpSchemaGeneration();
        if (rc != SQLITE_DONE)
            throwSqlite(db, rc);
        // A structure change leaves SQLite's count at that of an earlier statement, which would
        // otherwise be added a second time.
        if (writes && !ddl)
            changed += sqlite3_changes(db);
    }
    // Structure changes and ROLLBACK stay out, since they need the extra steps of the loop on each
    // run.
    if (statements == 1 && !anyDdl && !anyUndo)
        sh->singleDml = true;
    return changed;
}

int Query::execAlter()
{
    QString table, error;
    std::vector<AlterAction> actions;
    if (!parseAlterTable(sql_, table, actions, error))
        throw DbError(ErrorCode::General, error);
    std::shared_ptr<Connection> conn = db_.connection();
    // All actions share one write scope, committed only after the last of them has succeeded.
    WriteScope w(*conn);
    QString name = table;
    for (const AlterAction& a : actions) {
        switch (a.kind) {
        case AlterAction::Add: db_.addField(name, a.field); break;
        case AlterAction::Drop: db_.dropField(name, a.name); break;
        case AlterAction::RenameTable:
            db_.renameTable(name, a.name);
            // Later actions of the same statement must address the table by its new name: after a
            // rename to B, an ADD goes to B.
            name = a.name;
            break;
        }
    }
    w.commit();
    return 0;
}

// Drops the result but keeps the text, the database and the bound values, so open() can follow
// directly. With no result, both end flags are true.
void Query::close()
{
    rows_.reset();
    typed_.clear();
    clearFields();
    state_ = DatasetState::Inactive;
    row_ = 0;
    eof_ = bof_ = true;
}

void Query::first()
{
    checkOpen();
    row_ = 0;
    bof_ = true;
    eof_ = rows_->count == 0;
}

// On the last record row_ stays and only eof_ turns true: of 3 records, next() on row 2 leaves row
// 2 current. A move that succeeds clears both flags.
void Query::next()
{
    checkOpen();
    if (row_ + 1 < rows_->count) {
        ++row_;
        bof_ = eof_ = false;
    } else {
        eof_ = true;
    }
}

void Query::prior()
{
    checkOpen();
    if (row_ > 0) {
        --row_;
        bof_ = eof_ = false;
    } else {
        bof_ = true;
    }
}

void Query::last()
{
    checkOpen();
    // Keeps row_ at 0 for an empty result. eof_ is set although the last record is current; a
    // following prior() clears it if there is a record before.
    row_ = std::max(0, rows_->count - 1);
    eof_ = true;
    bof_ = rows_->count == 0;
}

bool Query::isEmpty()
{
    checkOpen();
    return rows_->count == 0;
}

int Query::recordCount()
{
    checkOpen();
    return rows_->count;
}

// Whether a record agrees with all wanted values; the kind of the wanted value decides how each is
// compared. A NULL agrees with NULL alone.
bool Query::matches(int row, const std::vector<int>& cols, const std::vector<Cell>& vals, LocateOptions options) const
{
    for (size_t k = 0; k < cols.size(); ++k) {
        const CellView v = rows_->at(row, cols[k]);
        const Cell& want = vals[k];
        if (want.isNull()) {
            if (v.type != SQLITE_NULL)
                return false;
            continue;
        }
        if (v.type == SQLITE_NULL)
            return false;
        const FieldType t = readType(cols[k], v.type);
        if (want.type == SQLITE_TEXT) {
            // Dates are compared in their stored text form, so with PartialKey "2024-05" finds
            // "2024-05-17".
            const QString have = readString(t == FieldType::Date || t == FieldType::DateTime ? FieldType::String : t, v);
            const QString w = QString::fromUtf8(want.bytes);
            const Qt::CaseSensitivity cs = options & CaseInsensitive ? Qt::CaseInsensitive : Qt::CaseSensitive;
            if (options & PartialKey ? !have.startsWith(w, cs) : have.compare(w, cs) != 0)
                return false;
        } else if (want.type == SQLITE_INTEGER || want.type == SQLITE_FLOAT) {
            // Numbers meet as doubles, so 3 finds a stored 3.0. A stored text is parsed as a date,
            // which lets a date given as a number find a Date field.
            const double w = want.type == SQLITE_INTEGER ? double(want.i) : want.d;
            double have = 0;
            if (v.type == SQLITE_INTEGER)
                have = double(v.i);
            else if (v.type == SQLITE_FLOAT)
                have = v.d;
            else if (!parseStoredDate(v.p, v.n, have))
                return false;
            if (have != w)
                return false;
        } else if (!(toCell(v) == want)) {
            return false;
        }
    }
    return true;
}

// Searches from the first record on, wherever the query stands, and takes the first match. Without
// a match the position and both end flags stay as they were.
bool Query::locate(const QString& fields, const QVariantList& values, LocateOptions options)
{
    checkOpen();
    std::vector<int> cols;
    for (const QString& n : fields.split(QLatin1Char(';'), Qt::SkipEmptyParts)) {
        const int c = fieldIndex(n.trimmed());
        if (c < 0)
            throw DbError(ErrorCode::FieldNotFound, QStringLiteral("フィールドが存在しません。 %1").arg(n.trimmed()));
        cols.push_back(c);
    }
    if (cols.empty() || int(cols.size()) != values.size())
        throw DbError(ErrorCode::General, QStringLiteral("検索するフィールドと値の数が一致しません。"));
    std::vector<Cell> vals;
    // Converted once here rather than for every record compared.
    for (const QVariant& v : values)
        vals.push_back(paramCell(v));
    for (int r = 0; r < rows_->count; ++r) {
        if (matches(r, cols, vals, options)) {
            row_ = r;
            bof_ = eof_ = false;
            return true;
        }
    }
    return false;
}

// Borrows the position: locate() moves to the match, the result fields are read there, and the old
// row and flags are put back. One result field gives its plain value, several give a list, and no
// match gives an invalid QVariant.
QVariant Query::lookup(const QString& keyFields, const QVariantList& keyValues, const QString& resultFields)
{
    checkOpen();
    const int here = row_;
    const bool wasBof = bof_, wasEof = eof_;
    QVariant out;
    if (locate(keyFields, keyValues)) {
        QVariantList list;
        for (const QString& n : resultFields.split(QLatin1Char(';'), Qt::SkipEmptyParts))
            list.append(field(n.trimmed()).value());
        out = list.size() == 1 ? list.front() : QVariant(list);
    }
    row_ = here;
    bof_ = wasBof;
    eof_ = wasEof;
    return out;
}

Bookmark Query::bookmark()
{
    checkOpen();
    Bookmark b;
    if (rows_->count > 0) {
        // A bookmark is just the row number, so it has a meaning only within the result it was
        // taken from; an empty result gives an invalid one.
        b.value = row_;
        b.valid = true;
    }
    return b;
}

void Query::gotoBookmark(const Bookmark& b)
{
    if (!bookmarkValid(b))
        throw DbError(ErrorCode::RecordNotFound, QStringLiteral("レコードが見つかりません。"));
    row_ = int(b.value);
    bof_ = eof_ = false;
}

bool Query::bookmarkValid(const Bookmark& b)
{
    checkOpen();
    return b.valid && b.value >= 0 && b.value < rows_->count;
}

CellView Query::cell(int col)
{
    checkOpen();
    // An empty result has row_ at 0 but no such row to read.
    if (rows_->count == 0)
        return CellView();
    return rows_->at(row_, col);
}

void Query::setCell(int, Cell)
{
    throw DbError(ErrorCode::NotEditing, QStringLiteral("クエリの結果は変更できません。"));
}

FieldType Query::readType(int col, int storageType) const
{
    // A field of a table has one type for all records, while a computed column is typed value by
    // value: an expression giving 1 here and 'x' there reads as Integer, then String.
    return typed_[size_t(col)] ? Dataset::readType(col, storageType) : naturalType(storageType);
}

}  // namespace wd::db
