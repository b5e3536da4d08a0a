/*
 * Turns the employee filter's choices into records, and the records into WHERE/AND lines with
 * bound values. The first step writes each choice as text into a record's Value; the SQL step
 * later parses that text back into numbers, lists or dates. The two share no state but the
 * records, so the text format is their contract. One index from 0 to 8 picks the page, the record,
 * the field name and the kind of comparison.
 */
#include "mSyainSelect.h"

#include "LikePattern.h"
#include "Query.h"
#include "uGfunc.h"

#include <QStringList>

namespace wd {

namespace {

const QString kCaption = QStringLiteral("社員抽出");

// Indexed by TSyainSelectIndex, so the order must match that enum. Each name is both column and
// parameter name and enters the SQL unqualified; a joined table with a column of the same name
// would make it ambiguous.
const std::array<QString, 9> kFieldNames = {
    QStringLiteral("SikyuKbn"), QStringLiteral("Bumon"),     QStringLiteral("Town"),
    QStringLiteral("Post"),     QStringLiteral("BirthDay"),  QStringLiteral("NyusyaDay"),
    QStringLiteral("SyugyoKbn"), QStringLiteral("Sex"),      QStringLiteral("SyainKN"),
};

enum class Kind { Equal, In, Range, Prefix };

Kind kindOf(int index)
{
    switch (index) {
    case ssBumon:
    case ssTown:
    case ssPost:
    case ssSyugyo:
        return Kind::In;
    case ssBirth:
    case ssNyusya:
        return Kind::Range;
    case ssKana:
        return Kind::Prefix;
    default:
        return Kind::Equal;
    }
}

QString conditionText(int index)
{
    const QString& f = kFieldNames[index];
    switch (kindOf(index)) {
    case Kind::In:
        return f + QStringLiteral(" IN (:") + f + QLatin1Char(')');
    case Kind::Range:
        // The suffixes 1 and 2 must match the names funcSyainSelectSQL binds, since it uses this
        // same text for its range term.
        return f + QStringLiteral(" >= :") + f + QStringLiteral("1 AND ") + f + QStringLiteral(" <= :") + f
               + QLatin1Char('2');
    default:
        return f + QStringLiteral(" = :") + f;
    }
}

QString keyList(const QList<int>& keys)
{
    QStringList parts;
    parts.reserve(keys.size());
    for (int k : keys)
        parts << QString::number(k);
    return parts.join(QLatin1Char(','));
}

void setActive(TSyainSelectRec& r, int index, const QString& value, bool active)
{
    r.Condition = conditionText(index);
    r.Value = value;
    r.Reserved = 0;
    r.Active = active;
}

// The two dates of a range Value; false when it is not two date texts.
bool splitRange(const QString& value, TDateTime& from, TDateTime& to)
{
    const int comma = value.indexOf(QLatin1Char(','));
    if (comma < 0)
        return false;
    from = funcStrToDate(value.left(comma).trimmed());
    to = funcStrToDate(value.mid(comma + 1).trimmed());
    return true;
}

// A date of 0 is an open end, so a range lacking either date does not run backwards. Two equal
// dates are a valid one-day range.
bool runsBackwards(TDateTime from, TDateTime to)
{
    return from > 0 && to > 0 && from > to;
}

// The items of a comma list as bound values: whole numbers as integers, so
// that they compare with the integer columns; anything else stays text.
QVariantList listValues(const QString& value)
{
    QVariantList out;
    for (const QString& part : value.split(QLatin1Char(','), Qt::SkipEmptyParts)) {
        bool ok = false;
        const qint64 n = part.trimmed().toLongLong(&ok);
        out << (ok ? QVariant(n) : QVariant(part));
    }
    return out;
}

// The text "2" is bound as the integer 2; text that is no whole number, an empty one included, is
// bound unchanged.
QVariant scalarValue(const QString& value)
{
    bool ok = false;
    const qint64 n = value.trimmed().toLongLong(&ok);
    return ok ? QVariant(n) : QVariant(value);
}

}  // namespace

// Indexed by the chosen item: choice 1 gives "1,2,5", which listValues later splits into three
// values for the IN list.
const std::array<QString, 3> kSyugyoValues = {QStringLiteral("0"), QStringLiteral("1,2,5"),
                                              QStringLiteral("3,4,6")};

void procSyainSelectReset(TSyainSelectRecs& conditions)
{
    for (int i = 0; i < int(conditions.size()); ++i)
        conditions[i] = TSyainSelectRec{QString(), kFieldNames[i], QString(), 0, false};
}

// The records may hold an earlier choice: an unticked page keeps its old Condition and Value and
// loses just Active. A ticked page with nothing chosen also ends up inactive, so it does not
// restrict the list.
void procSyainSelectBuild(const TSyainSelectChoice& c, TSyainSelectRecs& conditions)
{
    for (int i = 0; i < int(conditions.size()); ++i) {
        TSyainSelectRec& r = conditions[i];
        r.FieldName = kFieldNames[i];
        if (!c.Ticked[i]) {
            r.Active = false;
            continue;
        }
        switch (i) {
        case ssSikyu:
            setActive(r, i, c.Sikyu >= 0 ? QString::number(c.Sikyu) : QString(), c.Sikyu >= 0);
            break;
        case ssBumon:
        case ssTown:
        case ssPost: {
            const QList<int>& keys = i == ssBumon ? c.Bumon : i == ssTown ? c.Town : c.Post;
            setActive(r, i, keyList(keys), !keys.isEmpty());
            break;
        }
        case ssBirth:
        case ssNyusya: {
            const TDateTime from = i == ssBirth ? c.Birth1 : c.Nyusya1;
            const TDateTime to = i == ssBirth ? c.Birth2 : c.Nyusya2;
            // The comma is written even when a date is missing, because splitRange rejects a Value
            // without one. A missing date has to come back from its text as 0, which the open-end
            // tests rely on.
            setActive(r, i, formatDate(from) + QLatin1Char(',') + formatDate(to),
                      (from > 0 || to > 0) && !runsBackwards(from, to));
            break;
        }
        case ssSyugyo: {
            const bool chosen = c.Syugyo >= 0 && c.Syugyo < int(kSyugyoValues.size());
            setActive(r, i, chosen ? kSyugyoValues[c.Syugyo] : QString(), chosen);
            break;
        }
        case ssSex:
            setActive(r, i, c.Sex >= 0 ? QString::number(c.Sex) : QString(), c.Sex >= 0);
            break;
        case ssKana:
            setActive(r, i, c.Kana, !funcTrim(c.Kana).isEmpty());
            break;
        }
    }
}

// The caller's text must not have a WHERE clause of its own yet. With Bumon "3,7" and Sex "1"
// active, the lines are "WHERE Bumon IN (:Bumon)" and "AND Sex = :Sex". Values are gathered along
// with the terms and bound once the complete text is set. A return of 0 leaves the query
// untouched; after -1 its text may already hold the new lines.
int funcSyainSelectSQL(db::Query& query, const TSyainSelectRecs& conditions)
{
    try {
        QStringList lines;
        struct Binding {
            QString name;
            QVariant value;
            bool list = false;
            bool date = false;
        };
        std::vector<Binding> bindings;

        for (int i = 0; i < int(conditions.size()); ++i) {
            const TSyainSelectRec& r = conditions[i];
            if (!r.Active)
                continue;
            const QString& f = kFieldNames[i];
            QString term;
            switch (kindOf(i)) {
            case Kind::Equal:
                term = f + QStringLiteral(" = :") + f;
                bindings.push_back({f, scalarValue(r.Value)});
                break;
            case Kind::In:
                term = f + QStringLiteral(" IN (:") + f + QLatin1Char(')');
                bindings.push_back({f, listValues(r.Value), true});
                break;
            case Kind::Range: {
                TDateTime from = 0, to = 0;
                // This continue moves on to the next condition, so an unusable range adds neither
                // term nor binding. The test comes before the end date is filled in, while 0 still
                // means open.
                if (!splitRange(r.Value, from, to) || runsBackwards(from, to))
                    continue;
                if (to == 0)
                    to = today();
                term = QLatin1Char('(') + conditionText(i) + QLatin1Char(')');
                bindings.push_back({f + QLatin1Char('1'), from, false, true});
                bindings.push_back({f + QLatin1Char('2'), to, false, true});
                break;
            }
            case Kind::Prefix:
                term = f + QStringLiteral(" LIKE :") + f + QLatin1String(kLikeEscapeClause);
                bindings.push_back({f, funcLikePrefix(r.Value)});
                break;
            }
            lines << (lines.isEmpty() ? QStringLiteral("WHERE ") : QStringLiteral("AND ")) + term;
        }
        if (lines.isEmpty())
            return 0;

        QString sql = query.sql();
        // Without the line break, a text ending in "mSyain" would run into the added "WHERE".
        if (!sql.isEmpty() && !sql.endsWith(QLatin1Char('\n')))
            sql += QLatin1Char('\n');
        query.setSQL(sql + lines.join(QLatin1Char('\n')));
        for (const Binding& b : bindings) {
            if (b.list)
                query.bindList(b.name, b.value.toList());
            else if (b.date)
                query.bindDateTime(b.name, b.value.toDouble());
            else
                query.bind(b.name, b.value);
        }
        return 1;
    } catch (const db::DbError& e) {
        procDBEngineError(e, kCaption, QStringLiteral("funcSyainSelectSQL"));
        return -1;
    }
}

}  // namespace wd
