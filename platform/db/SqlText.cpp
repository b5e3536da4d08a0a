/*
 * Splits SQL text into tokens and works on those, so that quotes, comments and string literals are
 * recognised in one place, by tokenize. rewriteSql walks the tokens and copies each one as written
 * unless it is an alias qualifier, a quoted name with a table file's extension, or a list
 * parameter. parseAlterTable drops the blanks and reads the rest with one index moving forward,
 * handing each column type to parseType. The smaller queries look only at the tokens they need.
 * Nothing is kept between calls, and each call tokenizes its text afresh.
 */
#include "platform/db/SqlText.h"

#include <QRegularExpression>

namespace wd::db::detail {

namespace {

// Space covers comments as well as blanks. Other takes string literals, numbers, operators,
// brackets and a lone "?".
enum class Tok { Ident, Quoted, Param, Dot, Comma, Space, Other };

// Joining the raw parts of all tokens gives back the input exactly, and rewriteSql relies on this
// to leave untouched text unchanged. value stays empty for kinds other than Ident, Quoted and
// Param.
struct Token {
    Tok kind;
    QString raw;    // as written
    QString value;  // identifier without quotes, parameter without ':'
};

// Everything from 0x80 up counts as a letter, so Japanese table and field names need no quotes.
bool identStart(QChar c)
{
    return c.isLetter() || c == QLatin1Char('_') || c.unicode() >= 0x80;
}

bool identChar(QChar c)
{
    return identStart(c) || c.isDigit() || c == QLatin1Char('$');
}

// Never fails: a literal, quoted name or block comment that is not closed runs to the end of the
// text. Every branch moves i on by at least one character, which is what ends the loop. The order
// of the branches matters: quotes and comments are tested first, so a ":" or "." inside them never
// becomes a token of its own.
std::vector<Token> tokenize(const QString& sql)
{
    std::vector<Token> out;
    const int n = int(sql.size());
    int i = 0;
    auto other = [&](int from, int to, Tok kind = Tok::Other) {
        out.push_back({kind, sql.mid(from, to - from), QString()});
    };
    while (i < n) {
        const QChar c = sql.at(i);
        const int start = i;
        if (c == QLatin1Char('\'')) {
            ++i;
            while (i < n) {
                if (sql.at(i) == QLatin1Char('\'')) {
                    // A doubled quote is an escaped one and does not end the literal: 'it''s' is a
                    // single token.
                    if (i + 1 < n && sql.at(i + 1) == QLatin1Char('\'')) {
                        i += 2;
                        continue;
                    }
                    ++i;
                    break;
                }
                ++i;
            }
            other(start, i);
        } else if (c == QLatin1Char('"') || c == QLatin1Char('`') || c == QLatin1Char('[')) {
            const QChar close = c == QLatin1Char('[') ? QLatin1Char(']') : c;
            QString value;
            ++i;
            while (i < n) {
                if (sql.at(i) == close) {
                    // Doubling escapes the closing character for " and ` but not for ], so "a""b"
                    // has the value a"b, while a bracketed name ends at its first ].
                    if (close != QLatin1Char(']') && i + 1 < n && sql.at(i + 1) == close) {
                        value += close;
                        i += 2;
                        continue;
                    }
                    ++i;
                    break;
                }
                value += sql.at(i++);
            }
            out.push_back({Tok::Quoted, sql.mid(start, i - start), value});
        } else if (c == QLatin1Char('-') && i + 1 < n && sql.at(i + 1) == QLatin1Char('-')) {
            // The line break stays outside the comment and becomes part of the next blank token.
            while (i < n && sql.at(i) != QLatin1Char('\n'))
                ++i;
            other(start, i, Tok::Space);
        } else if (c == QLatin1Char('/') && i + 1 < n && sql.at(i + 1) == QLatin1Char('*')) {
            const int end = sql.indexOf(QLatin1String("*/"), i + 2);
            i = end < 0 ? n : end + 2;
            other(start, i, Tok::Space);
        } else if (c.isSpace()) {
            while (i < n && sql.at(i).isSpace())
                ++i;
            // A mark with no name character after it, such as a lone ":", falls through to the
            // last branch and is copied as it stands.
            other(start, i, Tok::Space);
        } else if ((c == QLatin1Char(':') || c == QLatin1Char('@') || c == QLatin1Char('$')) && i + 1 < n
                   && identStart(sql.at(i + 1))) {
            ++i;
            while (i < n && identChar(sql.at(i)))
                ++i;
            out.push_back({Tok::Param, sql.mid(start, i - start), sql.mid(start + 1, i - start - 1)});
        } else if (identStart(c)) {
            while (i < n && identChar(sql.at(i)))
                ++i;
            const QString w = sql.mid(start, i - start);
            out.push_back({Tok::Ident, w, w});
        } else if (c.isDigit()) {
            // Numbers, including "1.5" and "1e3", so that their point is no qualifier.
            while (i < n && (sql.at(i).isLetterOrNumber() || sql.at(i) == QLatin1Char('.')))
                ++i;
            other(start, i);
        } else if (c == QLatin1Char('.')) {
            ++i;
            other(start, i, Tok::Dot);
        } else if (c == QLatin1Char(',')) {
            ++i;
            other(start, i, Tok::Comma);
        } else {
            ++i;
            other(start, i);
        }
    }
    return out;
}

bool isName(const Token& t)
{
    return t.kind == Tok::Ident || t.kind == Tok::Quoted;
}

// Gives t.size() when nothing but blanks follows, so the result must be checked before it is used
// as an index. Passing -1 finds the first significant token.
int nextSignificant(const std::vector<Token>& t, int i)
{
    ++i;
    while (i < int(t.size()) && t[size_t(i)].kind == Tok::Space)
        ++i;
    return i;
}

// Gives -1 when only blanks stand before i.
int prevSignificant(const std::vector<Token>& t, int i)
{
    --i;
    while (i >= 0 && t[size_t(i)].kind == Tok::Space)
        --i;
    return i;
}

// Inner quotes are doubled, so a"b comes out as "a""b" and reads back as the same name.
QString quote(const QString& name)
{
    QString q = name;
    q.replace(QLatin1Char('"'), QLatin1String("\"\""));
    return QLatin1Char('"') + q + QLatin1Char('"');
}

// The size test keeps a name that is just ".db" from becoming empty.
QString withoutDbExtension(const QString& name)
{
    if (name.size() > 3 && name.endsWith(QLatin1String(".db"), Qt::CaseInsensitive))
        return name.left(name.size() - 3);
    return name;
}

}  // namespace

// Either callback in the input may be unset: without isAlias no qualifier is replaced, and without
// schemaForAlias the alias stays as written. Places found are appended to the output structure,
// which is not cleared here.
QString rewriteSql(const QString& sql, const SqlRewriteInput& in, SqlRewriteOutput* places)
{
    const std::vector<Token> t = tokenize(sql);
    QString out;
    out.reserve(sql.size() + 16);
    for (int i = 0; i < int(t.size()); ++i) {
        const Token& k = t[size_t(i)];
        if (isName(k)) {
            const int dot = nextSignificant(t, i);
            const int after = dot < int(t.size()) ? nextSignificant(t, dot) : dot;
            const int before = prevSignificant(t, i);
            // A qualifier is a name followed by a dot and another name, with no dot before it. In
            // a.b.c only a qualifies, and in t.* nothing does. A table's short name in t.field has
            // the same shape, so isAlias decides which ones are replaced.
            const bool qualifier = dot < int(t.size()) && t[size_t(dot)].kind == Tok::Dot && after < int(t.size())
                                   && isName(t[size_t(after)]) && (before < 0 || t[size_t(before)].kind != Tok::Dot);
            if (qualifier && in.isAlias && in.isAlias(k.value)) {
                const QString schema = in.schemaForAlias ? in.schemaForAlias(k.value) : QString();
                out += schema.isEmpty() ? k.raw : quote(schema);
                continue;
            }
            if (k.kind == Tok::Quoted) {
                // Only quoted names lose the extension. [mSyain.DB] becomes "mSyain" in double
                // quotes, while a name that needs no change keeps its own style of quoting.
                const QString v = withoutDbExtension(k.value);
                out += v == k.value ? k.raw : quote(v);
                continue;
            }
            out += k.raw;
            continue;
        }
        if (k.kind == Tok::Param) {
            // The keys of listSizes are lower case, so the name is lowered for the lookup.
            // Parameters not found there stay named.
            auto it = in.listSizes.constFind(k.value.toLower());
            if (it != in.listSizes.constEnd()) {
                if (*it == 0) {
                    out += QLatin1String("NULL");
                } else {
                    // With three values, :Ids becomes "?, ?, ?" and adds (ids, 0), (ids, 1), (ids,
                    // 2). A list used twice adds its places twice, so the binding order follows
                    // the text.
                    for (int e = 0; e < *it; ++e) {
                        out += e ? QLatin1String(", ?") : QLatin1String("?");
                        if (places)
                            places->listValues.push_back({it.key(), e});
                    }
                }
                continue;
            }
        }
        // Sees only a "?" from the incoming text, since those written for lists go straight to the
        // result. "?2" arrives as "?" and "2", so it counts too; a "?" inside a literal does not.
        if (places && k.kind == Tok::Other && k.raw == QLatin1String("?"))
            places->unnamedPlaces = true;
        out += k.raw;
    }
    return out;
}

QStringList parameterNames(const QString& sql)
{
    QStringList out;
    // Names are compared without case and the first spelling wins: :Code followed by :code gives
    // only Code.
    for (const Token& k : tokenize(sql))
        if (k.kind == Tok::Param && !out.contains(k.value, Qt::CaseInsensitive))
            out.append(k.value);
    return out;
}

QString firstKeyword(const QString& sql)
{
    for (const Token& k : tokenize(sql)) {
        if (k.kind == Tok::Space)
            continue;
        // The first significant token decides: a statement that opens with a bracket or a quoted
        // name gives an empty string.
        return k.kind == Tok::Ident ? k.value.toUpper() : QString();
    }
    return QString();
}

// Tests the first two words only; whether the rest can be read is left to parseAlterTable.
bool isAlterTable(const QString& sql)
{
    const std::vector<Token> t = tokenize(sql);
    int i = nextSignificant(t, -1);
    if (i >= int(t.size()) || t[size_t(i)].kind != Tok::Ident || t[size_t(i)].value.compare(QLatin1String("ALTER"), Qt::CaseInsensitive) != 0)
        return false;
    i = nextSignificant(t, i);
    return i < int(t.size()) && t[size_t(i)].kind == Tok::Ident
           && t[size_t(i)].value.compare(QLatin1String("TABLE"), Qt::CaseInsensitive) == 0;
}

namespace {

// Sets only the type and size of f; the name is the caller's. The pattern is anchored at both
// ends, so anything after the type, such as NOT NULL, is refused.
bool parseType(const QString& text, FieldDef& f, QString& error)
{
    static const QRegularExpression re(
        QStringLiteral("^\\s*([A-Za-z]+)(?:\\s+PRECISION)?\\s*(?:\\(\\s*(\\d+)\\s*(?:,\\s*(\\d+)\\s*)?\\))?\\s*$"),
        QRegularExpression::CaseInsensitiveOption);
    const auto m = re.match(text);
    if (!m.hasMatch()) {
        error = QStringLiteral("型を解釈できません: %1").arg(text.trimmed());
        return false;
    }
    const QString w = m.captured(1).toUpper();
    // A missing number reads as 0.
    const int size = m.captured(2).toInt();
    const int sub = m.captured(3).toInt();
    // Types without a length keep this 0: NUMERIC(10,2) becomes Float and its digits are dropped.
    f.size = 0;
    if (w == QLatin1String("CHAR") || w == QLatin1String("VARCHAR") || w == QLatin1String("CHARACTER")) {
        f.type = FieldType::String;
        // CHAR without a length, or with 0, is one character wide.
        f.size = size > 0 ? size : 1;
    } else if (w == QLatin1String("SMALLINT") || w == QLatin1String("SHORT")) {
        f.type = FieldType::Smallint;
    } else if (w == QLatin1String("INTEGER") || w == QLatin1String("INT") || w == QLatin1String("LONG")) {
        f.type = FieldType::Integer;
    } else if (w == QLatin1String("AUTOINC")) {
        f.type = FieldType::AutoInc;
    } else if (w == QLatin1String("FLOAT") || w == QLatin1String("DOUBLE") || w == QLatin1String("REAL")
               || w == QLatin1String("NUMERIC") || w == QLatin1String("DECIMAL") || w == QLatin1String("NUMBER")) {
        f.type = FieldType::Float;
    } else if (w == QLatin1String("MONEY") || w == QLatin1String("CURRENCY")) {
        f.type = FieldType::Currency;
    } else if (w == QLatin1String("BOOLEAN") || w == QLatin1String("BOOL") || w == QLatin1String("LOGICAL")) {
        f.type = FieldType::Boolean;
    } else if (w == QLatin1String("DATE")) {
        f.type = FieldType::Date;
    } else if (w == QLatin1String("TIME")) {
        f.type = FieldType::Time;
    } else if (w == QLatin1String("TIMESTAMP") || w == QLatin1String("DATETIME")) {
        f.type = FieldType::DateTime;
    } else if (w == QLatin1String("MEMO") || w == QLatin1String("TEXT")) {
        f.type = FieldType::Memo;
        f.size = size;
    } else if (w == QLatin1String("BLOB")) {
        // BLOB(n, 1) is a memo of n bytes in the record; other subtypes hold bytes.
        if (sub == 1) {
            f.type = FieldType::Memo;
            f.size = size;
        } else {
            f.type = FieldType::Blob;
        }
    } else {
        error = QStringLiteral("型を解釈できません: %1").arg(text.trimmed());
        return false;
    }
    return true;
}

}  // namespace

// table and actions may be partly filled when this returns false, so use them only after true.
// error is written only on failure.
bool parseAlterTable(const QString& sql, QString& table, std::vector<AlterAction>& actions, QString& error)
{
    auto refuse = [&](const QString& why) {
        error = why;
        return false;
    };
    std::vector<Token> all = tokenize(sql);
    std::vector<Token> t;
    for (const Token& k : all)
        if (k.kind != Tok::Space)
            t.push_back(k);
    // A trailing semicolon ends the statement.
    while (!t.empty() && t.back().kind == Tok::Other && t.back().raw == QLatin1String(";"))
        t.pop_back();
    size_t i = 0;
    // Matches bare words only, so a field whose name is a keyword can be given in quotes. Past the
    // end it is simply false.
    auto word = [&](const char* w) {
        return i < t.size() && t[i].kind == Tok::Ident && t[i].value.compare(QLatin1String(w), Qt::CaseInsensitive) == 0;
    };
    if (!word("ALTER"))
        return refuse(QStringLiteral("ALTER TABLE 文ではありません。"));
    ++i;
    if (!word("TABLE"))
        return refuse(QStringLiteral("ALTER TABLE 文ではありません。"));
    ++i;
    if (i >= t.size() || !isName(t[i]))
        return refuse(QStringLiteral("テーブル名がありません。"));
    table = t[i].value;
    ++i;
    if (i + 1 < t.size() && t[i].kind == Tok::Dot && isName(t[i + 1])) {
        table = t[i + 1].value;  // a schema qualifier: the table is the database's own
        i += 2;
    }
    actions.clear();
    while (i < t.size()) {
        AlterAction a;
        if (word("ADD")) {
            ++i;
            if (word("COLUMN"))
                ++i;
            if (i >= t.size() || !isName(t[i]))
                return refuse(QStringLiteral("追加するフィールド名がありません。"));
            a.kind = AlterAction::Add;
            a.field.name = t[i].value;
            ++i;
            // The type runs to the next comma outside parentheses.
            QString type;
            int depth = 0;
            while (i < t.size()) {
                // In "ADD a BLOB(240,1), DROP b" the first comma is at depth 1 and belongs to the
                // type; the second ends it.
                if (t[i].kind == Tok::Comma && depth == 0)
                    break;
                if (t[i].raw == QLatin1String("("))
                    ++depth;
                if (t[i].raw == QLatin1String(")"))
                    --depth;
                // The blank keeps DOUBLE PRECISION as two words; the ones around brackets are
                // taken out below.
                type += t[i].raw + QLatin1Char(' ');
                ++i;
            }
            type.replace(QLatin1String(" ( "), QLatin1String("(")).replace(QLatin1String(" )"), QLatin1String(")"));
            // parseType has already set the message.
            if (!parseType(type, a.field, error))
                return false;
        } else if (word("DROP")) {
            ++i;
            if (word("COLUMN"))
                ++i;
            if (i >= t.size() || !isName(t[i]))
                return refuse(QStringLiteral("削除するフィールド名がありません。"));
            a.kind = AlterAction::Drop;
            a.name = t[i].value;
            ++i;
        } else if (word("RENAME")) {
            ++i;
            if (!word("TO"))
                return refuse(QStringLiteral("RENAME TO のみ使用できます。"));
            ++i;
            if (i >= t.size() || !isName(t[i]))
                return refuse(QStringLiteral("新しいテーブル名がありません。"));
            a.kind = AlterAction::RenameTable;
            a.name = t[i].value;
            ++i;
        } else {
            return refuse(QStringLiteral("ALTER TABLE の指定を解釈できません: %1").arg(i < t.size() ? t[i].raw : QString()));
        }
        actions.push_back(a);
        if (i < t.size()) {
            // Matters after DROP and RENAME, which take a single name; the type of an ADD has
            // already run up to a comma or the end.
            if (t[i].kind != Tok::Comma)
                return refuse(QStringLiteral("ALTER TABLE の指定を解釈できません: %1").arg(t[i].raw));
            ++i;
        }
    }
    if (actions.empty())
        return refuse(QStringLiteral("ALTER TABLE の指定がありません。"));
    return true;
}

}  // namespace wd::db::detail
