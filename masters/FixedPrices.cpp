/*
 * Keeps the price groups of tKoteiT and the employees' amounts in tSKoteiT that point to one of
 * their cells by row key (KoteiTRec) and column (KoteiTCol). A group has no row of its own: it
 * exists as the lines that share a GroupNM, so renaming it means rewriting its lines. Saving
 * compares the edited lines with the stored ones, deletes, adds or updates them, and passes the
 * prices on to the amounts that follow them. Before a line is deleted, here or with its whole
 * group, the references to it are cleared in the same transaction.
 */
#include "masters/FixedPrices.h"

#include "foundation/core/uFunction.h"
#include "foundation/core/uGfunc.h"
#include "platform/db/Query.h"
#include "platform/db/Table.h"

#include <QSet>

namespace wd::masters {

namespace {

// Expects the table in append or edit state and does not write SearchKey, which the caller sets
// for a new line. A column count of 0 is stored as 1, and one above kKoteiColumns is lowered to
// it.
void writeLine(db::Table& t, const QString& group, int rowId, const TKoteiLine& line)
{
    t[QStringLiteral("GroupNM")].setAsString(group);
    t[QStringLiteral("RowID")].setAsInteger(rowId);
    t[QStringLiteral("BunruiNM")].setAsString(line.name);
    t[QStringLiteral("ColUse")].setAsInteger(qBound(1, line.colUse, kKoteiColumns));
    for (int n = 1; n <= kKoteiColumns; ++n)
        t[QStringLiteral("Tanka%1").arg(n)].setAsCurrency(double(line.prices[size_t(n - 1)]));
}

// The amounts that follow a cell of the row take its price.
void pushPrices(const db::Database& company, int rowKey, const std::array<qint64, kKoteiColumns>& prices)
{
    // Builds one branch per column, WHEN 1 THEN :T1 and so on, so a single statement updates the
    // amounts of all columns.
    QString cases;
    for (int n = 1; n <= kKoteiColumns; ++n)
        cases += QStringLiteral(" WHEN %1 THEN :T%1").arg(n);
    // The CASE has no ELSE, so a column number without a branch would give NULL; the range in the
    // WHERE clause must therefore agree with kKoteiColumns. Amounts whose InputKbn is neither 0
    // nor NULL keep their value.
    db::Query q(company, QStringLiteral("UPDATE tSKoteiT SET Tanka = CASE KoteiTCol%1 END "
                                        "WHERE KoteiTRec = :Key AND KoteiTCol BETWEEN 1 AND 10 "
                                        "AND COALESCE(InputKbn, 0) = 0")
                             .arg(cases));
    for (int n = 1; n <= kKoteiColumns; ++n)
        q.bind(QStringLiteral("T%1").arg(n), double(prices[size_t(n - 1)]));
    q.bind(QStringLiteral("Key"), rowKey);
    q.execSQL();
}

}  // namespace

QStringList funcKoteiGroupNames(const db::Database& company)
{
    db::Query q(company, QStringLiteral("SELECT GroupNM FROM tKoteiT GROUP BY GroupNM ORDER BY GroupNM"));
    QStringList names;
    for (q.open(); !q.eof(); q.next())
        names << q.field(0).asString();
    return names;
}

QList<TKoteiLine> funcKoteiGroupLines(const db::Database& company, const QString& group)
{
    // SearchKey gives lines with equal RowID a fixed order.
    db::Query q(company, QStringLiteral("SELECT * FROM tKoteiT WHERE GroupNM = :Group ORDER BY RowID, SearchKey"));
    q.bind(QStringLiteral("Group"), group);
    QList<TKoteiLine> lines;
    for (q.open(); !q.eof(); q.next()) {
        TKoteiLine l;
        l.key = q[QStringLiteral("SearchKey")].asInteger();
        l.name = q[QStringLiteral("BunruiNM")].asString();
        l.colUse = q[QStringLiteral("ColUse")].asInteger();
        for (int n = 1; n <= kKoteiColumns; ++n)
            l.prices[size_t(n - 1)] = qint64(funcRoundOff(1, q[QStringLiteral("Tanka%1").arg(n)].asCurrency()));
        lines.append(l);
    }
    return lines;
}

bool funcKoteiNameCheck(const db::Database& company, const QString& selected, bool newGroup,
                        const QString& entered, const QString& caption)
{
    const QString name = funcTrim(entered);
    // An existing group renamed to nothing would leave rows no list shows.
    if (name.isEmpty()) {
        funcMsgDlg(QStringLiteral("グループ名が未入力です。"), MsgKind::Warning);
        return false;
    }
    // An unchanged name passes without the query, which would find the group's own rows. A new
    // group is checked even if it is given the selected name.
    if (!newGroup && name == selected)
        return true;
    try {
        if (funcRowCount(company, QStringLiteral("tKoteiT"), QStringLiteral("GroupNM = :Group"),
                         {{QStringLiteral("Group"), name}}) > 0) {
            funcMsgDlg(QStringLiteral("グループ名：") + name + QStringLiteral("は登録されています。"), MsgKind::Error);
            return false;
        }
    } catch (const db::DbError& e) {
        procDBEngineError(e, caption, QStringLiteral("funcKeyCheck"));
        return false;
    }
    return true;
}

// With InputKbn 0 or NULL an amount of 500 becomes 0; with another value it stays 500. The link is
// removed in both cases.
void funcKoteiClearReferences(const db::Database& company, int rowKey)
{
    db::Query q(company, QStringLiteral("UPDATE tSKoteiT SET Tanka = CASE WHEN COALESCE(InputKbn, 0) = 0 THEN 0 ELSE Tanka END, "
                                        "KoteiTRec = 0, KoteiTCol = 0 "
                                        "WHERE KoteiTRec = :Key AND KoteiTCol BETWEEN 1 AND 10"));
    q.bind(QStringLiteral("Key"), rowKey);
    q.execSQL();
}

// The work is done on a copy, so after a failure the caller's lines keep their old keys.
bool procKoteiUpdate(const db::Database& company, const QString& selected, bool newGroup, const QString& entered,
                     QList<TKoteiLine>& lines, const QString& caption)
{
    const QString name = funcTrim(entered);
    QList<TKoteiLine> saved = lines;
    try {
        db::Transaction tx(company);
        db::Table t(company, QStringLiteral("tKoteiT.DB"));
        QList<int> stored;
        {
            db::Query q(company, QStringLiteral("SELECT SearchKey FROM tKoteiT WHERE GroupNM = :Group ORDER BY SearchKey"));
            // An existing group is looked up under its old name, because its lines receive the new
            // one only further down.
            q.bind(QStringLiteral("Group"), newGroup ? name : selected);
            for (q.open(); !q.eof(); q.next())
                stored << q.field(0).asInteger();
        }
        const QSet<int> storedSet(stored.begin(), stored.end());
        QSet<int> onLines;
        // With stored keys 11, 12, 13 and lines keyed 12, 0, 11, 12, the first 12 and the 11 are
        // kept, the 0 and the second 12 become new lines, and 13 is deleted below.
        for (TKoteiLine& l : saved) {
            // A key of no stored row of this group is taken for a new line.
            if (!storedSet.contains(l.key) || onLines.contains(l.key))
                l.key = 0;
            else
                onLines.insert(l.key);
        }
        for (int key : stored) {
            if (onLines.contains(key))
                continue;
            // Cleared first, so that no amount is left pointing to a deleted line.
            funcKoteiClearReferences(company, key);
            if (t.findKey({key}))
                t.deleteRecord();
        }
        for (int i = 0; i < saved.size(); ++i) {
            TKoteiLine& l = saved[i];
            if (l.key == 0) {
                // The drawn key goes into the copy, so the price update below and the caller both
                // get it.
                if (!funcReCountDraw(company, QStringLiteral("KOTEITANKA"), l.key))
                    return false;
                t.append();
                t[QStringLiteral("SearchKey")].setAsInteger(l.key);
            } else {
                if (!t.findKey({l.key}))
                    throw db::DbError(db::ErrorCode::RecordDeleted,
                                      QStringLiteral("レコードが他のユーザーによって削除されました。"));
                t.edit();
            }
            // Every line is written with the group name and its position counted from 1, which
            // carries out both a rename and a new order.
            writeLine(t, name, i + 1, l);
            t.post();
            pushPrices(company, l.key, l.prices);
        }
        tx.commit();
    } catch (const db::DbError& e) {
        procDBEngineError(e, caption, QStringLiteral("procUpdateRecord"));
        return false;
    }
    // Returns the drawn keys, so the next save recognises these lines as stored.
    lines = saved;
    return true;
}

TDeleteResult procKoteiGroupDelete(const db::Database& company, const QString& group, const QString& caption)
{
    if (!funcMsgDlg(QStringLiteral("単価設定グループ：") + group + QStringLiteral("を削除します。,よろしいですか？"),
                    MsgKind::Confirmation))
        return TDeleteResult::Cancelled;
    try {
        db::Transaction tx(company);
        db::Query q(company, QStringLiteral("SELECT SearchKey FROM tKoteiT WHERE GroupNM = :Group"));
        q.bind(QStringLiteral("Group"), group);
        QList<int> keys;
        for (q.open(); !q.eof(); q.next())
            keys << q.field(0).asInteger();
        // References are found by row key, so the keys must be collected before the delete by
        // group name removes the rows.
        for (int key : keys)
            funcKoteiClearReferences(company, key);
        db::Query del(company, QStringLiteral("DELETE FROM tKoteiT WHERE GroupNM = :Group"));
        del.bind(QStringLiteral("Group"), group);
        del.execSQL();
        tx.commit();
        return TDeleteResult::Deleted;
    } catch (const db::DbError& e) {
        procDBEngineError(e, caption, QStringLiteral("procDeleteRecord"));
        return TDeleteResult::Failed;
    }
}

// Returns 1 when an amount refers to one of the lines, 0 when none does and -1 after a reported
// error, so a caller must not read the result as a plain yes or no.
int funcKoteiLinesUsed(const db::Database& company, const QList<int>& keys, const QString& caption)
{
    QVariantList values;
    for (int k : keys)
        if (k > 0)
            values << k;
    // Lines not yet saved have no key above 0 and cannot be referred to. Returning here also
    // avoids a query with an empty IN list.
    if (values.isEmpty())
        return 0;
    try {
        db::Query q(company, QStringLiteral("SELECT COUNT(*) FROM tSKoteiT WHERE KoteiTRec IN (:Keys) "
                                            "AND KoteiTCol BETWEEN 1 AND 10"));
        q.bindList(QStringLiteral("Keys"), values);
        q.open();
        return q.field(0).asInteger() > 0 ? 1 : 0;
    } catch (const db::DbError& e) {
        procDBEngineError(e, caption, QStringLiteral("bbtn4Click"));
        return -1;
    }
}

}  // namespace wd::masters
