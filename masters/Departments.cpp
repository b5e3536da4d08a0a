/*
 * Reads, checks, stores and deletes the rows of mBumon, where a department is tied to its
 * ancestors by the codes repeated in its own row and not by a parent key. Descendants and siblings
 * are therefore found by comparing the first codes of the path together with BumonLevel, through
 * pathCondition and values bound as C1, C2 and so on. A save first goes through the key check,
 * which only warns, and then through the update, which pads the code and writes the row, its
 * descendants and the parent's child mark in one transaction. Table errors are reported inside the
 * check, update and delete functions, while the plain reads let them pass to the caller.
 */
#include "masters/Departments.h"

#include "foundation/core/uFunction.h"
#include "foundation/core/uGfunc.h"
#include "masters/Sichouson.h"
#include "platform/db/Query.h"
#include "platform/db/Table.h"
#include "schema/CompanyLayouts.h"

namespace wd::masters {

namespace {

// Column numbers start at 1 and array slots at 0, so col("BumonCD", 2) goes with codes[1].
QString col(const char* base, int n)
{
    return QString::fromLatin1(base) + QString::number(n);
}

// Reads every column by name, so the query behind the dataset has to select them all.
void readRow(db::Dataset& d, TBumonRow& r)
{
    r.key = d[QStringLiteral("SearchKey")].asInteger();
    // The level indexes codes and names, so a stored value outside 0 to 3 is pulled to the nearest
    // end: 7 becomes 3 and -1 becomes 0.
    r.level = qBound(0, d[QStringLiteral("BumonLevel")].asInteger(), kBumonLevels - 1);
    for (int n = 1; n <= kBumonLevels; ++n) {
        r.codes[size_t(n - 1)] = d[col("BumonCD", n)].asString();
        r.names[size_t(n - 1)] = d[col("BumonNM", n)].asString();
        r.sousinFlg[size_t(n - 1)] = d[col("BSousinFlg", n)].asBoolean();
        r.jusinFlg[size_t(n - 1)] = d[col("BJusinFlg", n)].asBoolean();
    }
    r.kaiFlg = d[QStringLiteral("KaiFlg")].asBoolean();
    r.tel = d[QStringLiteral("BTel")].asString();
    r.postCode = d[QStringLiteral("BPostCode")].asString();
    r.address1 = d[QStringLiteral("BAddress1")].asString();
    r.address2 = d[QStringLiteral("BAddress2")].asString();
    r.tanto = d[QStringLiteral("BTanto")].asString();
    r.mailAddress1 = d[QStringLiteral("BMailAddress1")].asString();
    r.mailKbn1 = d[QStringLiteral("BMailKbn1")].asBoolean();
    r.honsyaKbn = d[QStringLiteral("HonsyaKbn")].asBoolean();
    r.syoninKbn = d[QStringLiteral("SyoninKbn")].asBoolean();
    r.mailAddress2 = d[QStringLiteral("BMailAddress2")].asString();
    r.mailKbn2 = d[QStringLiteral("BMailKbn2")].asBoolean();
}

// The settings the window edits; the path, the level, the child mark and
// the exchange marks are the save's own business.
void writeSettings(db::Table& t, const TBumonRow& r)
{
    // The table must already be in append or edit state, and the caller posts afterwards.
    t[QStringLiteral("BTel")].setAsString(r.tel);
    t[QStringLiteral("BPostCode")].setAsString(r.postCode);
    t[QStringLiteral("BAddress1")].setAsString(r.address1);
    t[QStringLiteral("BAddress2")].setAsString(r.address2);
    t[QStringLiteral("BTanto")].setAsString(r.tanto);
    t[QStringLiteral("BMailAddress1")].setAsString(r.mailAddress1);
    t[QStringLiteral("BMailKbn1")].setAsBoolean(r.mailKbn1);
    t[QStringLiteral("HonsyaKbn")].setAsBoolean(r.honsyaKbn);
    t[QStringLiteral("SyoninKbn")].setAsBoolean(r.syoninKbn);
    t[QStringLiteral("BMailAddress2")].setAsString(r.mailAddress2);
    t[QStringLiteral("BMailKbn2")].setAsBoolean(r.mailKbn2);
}

// "BumonCD1 = :C1 AND ... AND BumonCDn = :Cn" over the first n codes of a
// path, with the values bound by the caller through bindPath.
QString pathCondition(int n)
{
    QStringList parts;
    for (int i = 1; i <= n; ++i)
        parts << QStringLiteral("BumonCD%1 = :C%1").arg(i);
    // With n = 0, for a top-level row, the result is a condition that holds for every row, so
    // callers can join it with AND without a special case.
    return parts.isEmpty() ? QStringLiteral("1 = 1") : parts.join(QStringLiteral(" AND "));
}

// n must be the number given to pathCondition, or placeholders and bound values no longer match.
void bindPath(db::Query& q, const std::array<QString, kBumonLevels>& codes, int n)
{
    for (int i = 1; i <= n; ++i)
        q.bind(QStringLiteral("C%1").arg(i), codes[size_t(i - 1)]);
}

// Throws when the parent's row is gone, so the callers' catch blocks report it like any other
// table error and nothing is saved under a missing path.
TBumonRow readParent(const db::Database& company, int parentKey)
{
    TBumonRow parent;
    if (!funcBumonRead(company, parentKey, parent))
        throw db::DbError(db::ErrorCode::RecordNotFound, QStringLiteral("上位の部門が見つかりません。"));
    return parent;
}

}  // namespace

// funcBumonParentKey relies on this order. SearchKey comes last and only settles rows whose paths
// are equal.
QList<TBumonRow> funcBumonRows(const db::Database& company)
{
    // NULL (a blank code column) sorts first, so a department precedes its
    // descendants.
    db::Query q(company, QStringLiteral("SELECT * FROM mBumon ORDER BY BumonCD1, BumonCD2, BumonCD3, BumonCD4, SearchKey"));
    QList<TBumonRow> rows;
    for (q.open(); !q.eof(); q.next()) {
        TBumonRow r;
        readRow(q, r);
        rows.append(r);
    }
    return rows;
}

// When no row has the key, the caller's row is left untouched.
bool funcBumonRead(const db::Database& company, int key, TBumonRow& row)
{
    db::Query q(company, QStringLiteral("SELECT * FROM mBumon WHERE SearchKey = :Key"));
    q.bind(QStringLiteral("Key"), key);
    q.open();
    if (q.eof())
        return false;
    readRow(q, row);
    return true;
}

// Walks upwards to the first row with a smaller level. With levels 0, 1, 2, 2, 1, index 3 passes
// its sibling at 2 and finds index 1, while index 4 passes three rows and finds index 0. If the
// first shallower row is more than one level up, the result is -1, so a row whose parent is absent
// is not given to its grandparent. The index must lie within the list.
int funcBumonParentKey(const QList<TBumonRow>& rows, int index)
{
    const int level = rows.at(index).level;
    for (int i = index - 1; i >= 0; --i) {
        if (rows.at(i).level < level)
            return rows.at(i).level == level - 1 ? rows.at(i).key : -1;
    }
    return -1;
}

// Tests run from the code to the mail addresses and stop at the first warning. The row is const:
// the padded code and trimmed addresses serve the comparisons here and are not handed back.
int funcBumonKeyCheck(const db::Database& company, const TBumonRow& row, int parentKey, const QString& caption)
{
    const QString typed = funcTrim(row.code());
    if (typed.isEmpty()) {
        funcMsgDlg(QStringLiteral("部門ｺｰﾄﾞが未入力です。"), MsgKind::Warning);
        return -1;
    }
    // Codes are stored padded, so a typed code has to be padded before it can match one.
    const QString code = funcPadCode(typed);
    const QString mail1 = funcTrim(row.mailAddress1);
    const QString mail2 = funcTrim(row.mailAddress2);
    const int level = row.level;
    try {
        std::array<QString, kBumonLevels> path;
        // At level 0 the path stays empty and no parent is read, so parentKey is ignored there.
        if (level > 0)
            path = readParent(company, parentKey).codes;
        // The same code may occur under different parents. At level 1 the test reads BumonLevel =
        // :Level AND BumonCD1 = :C1 AND BumonCD2 = :Code. The level test keeps out descendants,
        // which repeat the code in their own path, and the key test keeps an edited row from
        // colliding with itself.
        db::Query q(company, QStringLiteral("SELECT SearchKey FROM mBumon WHERE BumonLevel = :Level AND %1 AND "
                                            "BumonCD%2 = :Code AND SearchKey <> :Key")
                                 .arg(pathCondition(level))
                                 .arg(level + 1));
        bindPath(q, path, level);
        q.bind(QStringLiteral("Level"), level);
        q.bind(QStringLiteral("Code"), code);
        q.bind(QStringLiteral("Key"), row.key);
        q.open();
        if (!q.eof()) {
            funcMsgDlg(QStringLiteral("部門ｺｰﾄﾞ：") + code + QStringLiteral(" は登録されています。"), MsgKind::Warning);
            return -1;
        }
        const QVariantMap other{{QStringLiteral("Key"), row.key}, {QStringLiteral("Mail"), QString()}};
        // Each call copies the common bindings and fills in its own address.
        auto used = [&](const QString& where, const QString& mail) {
            QVariantMap p = other;
            p[QStringLiteral("Mail")] = mail;
            // The parentheses are needed because the condition may contain OR, which binds more
            // weakly than AND; without them the edited row itself could be counted.
            return funcRowCount(company, QStringLiteral("mBumon"), QStringLiteral("SearchKey <> :Key AND (") + where + u')',
                                p) > 0;
        };
        // A branch address must not occur in either address column of another department.
        if (!mail1.isEmpty() && used(QStringLiteral("BMailAddress1 = :Mail OR BMailAddress2 = :Mail"), mail1)) {
            funcMsgDlg(QStringLiteral("支店メールアドレス：") + mail1 + QStringLiteral(" は登録されています。"),
                       MsgKind::Warning);
            return -1;
        }
        // A head office address is only compared with the branch addresses of others, so several
        // departments may share the same head office address.
        if (!mail2.isEmpty() && used(QStringLiteral("BMailAddress1 = :Mail"), mail2)) {
            funcMsgDlg(QStringLiteral("本社メールアドレス：") + mail2 + QStringLiteral(" は登録されています。"),
                       MsgKind::Warning);
            return -1;
        }
    } catch (const db::DbError& e) {
        procDBEngineError(e, caption, QStringLiteral("funcKeyCheck"));
        return -1;
    }
    // The queries above leave out the row itself, so its own two addresses are compared here. Two
    // blank addresses are accepted.
    if (!mail1.isEmpty() && mail1 == mail2) {
        funcMsgDlg(QStringLiteral("支店メールアドレスと本社メールアドレスが同じです。"), MsgKind::Warning);
        return -1;
    }
    return 1;
}

// Only the first send and receive marks count, and only on rows with BMailKbn1 set. Since an error
// also gives true, funcBumonUpdate then goes on without looking for a mark to inherit.
bool funcSoujuCheck(const db::Database& company, const QString& caption)
{
    try {
        return funcRowCount(company, QStringLiteral("mBumon"),
                            QStringLiteral("BMailKbn1 = 1 AND (BSousinFlg1 = 1 OR BJusinFlg1 = 1)")) == 0;
    } catch (const db::DbError& e) {
        procDBEngineError(e, caption, QStringLiteral("funcSoujuCheck"));
        return true;
    }
}

// The row's own key is left out, so the department that is already head office does not block
// itself.
bool funcHonsyaTaken(const db::Database& company, int key, const QString& caption)
{
    try {
        return funcRowCount(company, QStringLiteral("mBumon"), QStringLiteral("HonsyaKbn = 1 AND SearchKey <> :Key"),
                            {{QStringLiteral("Key"), key}}) > 0;
    } catch (const db::DbError& e) {
        procDBEngineError(e, caption, QStringLiteral("kdcboxHonsyaKbnClick"));
        return true;
    }
}

const FieldRules& funcBumonRules()
{
    // Built on the first call and kept until the program ends, so the returned reference stays
    // valid. The byte limits are taken from the table layout, so a changed column width there
    // changes the rule too.
    static const FieldRules rules = [] {
        const db::TableDef def = schema::layouts::mBumon();
        const auto bytes = [&def](const char* column) { return funcColumnBytes(def, QLatin1String(column)); };
        return FieldRules{
            {QStringLiteral("BumonCD1"), FieldRule::text(QStringLiteral("部門コード"), bytes("BumonCD1"))},
            // A department or post may be left without a name; blanks are none.
            {QStringLiteral("BumonNM1"), FieldRule::name(QStringLiteral("部門名"), bytes("BumonNM1")).asOptional()},
            {QStringLiteral("BMailAddress1"), FieldRule::text(QStringLiteral("メールアドレス"), bytes("BMailAddress1"))},
            {QStringLiteral("BTel"), FieldRule::text(QStringLiteral("ＴＥＬ"), bytes("BTel"))},
            {QStringLiteral("BAddress1"), FieldRule::text(QStringLiteral("住所１"), bytes("BAddress1"))},
            {QStringLiteral("BAddress2"), FieldRule::text(QStringLiteral("住所２"), bytes("BAddress2"))},
            {QStringLiteral("BTanto"), FieldRule::text(QStringLiteral("担当者"), bytes("BTanto"))},
            {QStringLiteral("BMailAddress2"), FieldRule::text(QStringLiteral("メールアドレス"), bytes("BMailAddress2"))},
        };
    }();
    return rules;
}

// Works on a copy, so the key, path and marks reach the caller's row only after the commit. The
// name is the exception: it is replaced in the caller's row at once, even if the save then fails.
bool funcBumonUpdate(const db::Database& company, TBumonRow& row, int parentKey, bool honsiten,
                     const QString& caption)
{
    row.names[size_t(row.level)] = funcBumonRules().kept(QStringLiteral("BumonNM1"), row.name());
    if (!funcBumonRules().fits({{QStringLiteral("BumonCD1"), row.code()},
                                {QStringLiteral("BumonNM1"), row.name()},
                                {QStringLiteral("BMailAddress1"), row.mailAddress1},
                                {QStringLiteral("BTel"), row.tel},
                                {QStringLiteral("BAddress1"), row.address1},
                                {QStringLiteral("BAddress2"), row.address2},
                                {QStringLiteral("BTanto"), row.tanto},
                                {QStringLiteral("BMailAddress2"), row.mailAddress2}}))
        return false;
    // Asked before the transaction: it reads only, and reports on its own.
    const bool exchangeIdle = !honsiten || row.key >= 0 || funcSoujuCheck(company, caption);
    TBumonRow saved = row;
    const int level = row.level;
    const size_t own = size_t(level);
    saved.codes[own] = funcPadCode(row.code());
    try {
        // Leaving the block before the commit, by a return or an exception, stores nothing.
        db::Transaction tx(company);
        db::Table t(company, QStringLiteral("mBumon.DB"));
        // The parent is read for an edited row too, so an edit below the top level also fails when
        // its parent has disappeared.
        TBumonRow parent;
        if (level > 0)
            parent = readParent(company, parentKey);
        // Filled only for an edited row, where the descendants are later found by it.
        QString oldCode;
        if (saved.key < 0) {
            int key = 0;
            if (!funcReCountDraw(company, QStringLiteral("BUMON"), key))
                return false;
            saved.key = key;
            // A new row at level 2 takes slots 0 and 1 from its parent, keeps slot 2 as its own
            // and has slot 3 cleared below. The blank codes are what sorts it ahead of its future
            // descendants.
            for (size_t i = 0; i < own; ++i) {
                saved.codes[i] = parent.codes[i];
                saved.names[i] = parent.names[i];
            }
            for (size_t i = own + 1; i < size_t(kBumonLevels); ++i) {
                saved.codes[i].clear();
                saved.names[i].clear();
            }
            saved.kaiFlg = false;
            saved.sousinFlg = {};
            saved.jusinFlg = {};
            // The exchange check is asked only for a new row in head-office/branch operation, so
            // this branch is entered only when such a row is added after the exchange has begun.
            if (honsiten && !exchangeIdle) {
                // The nearest ancestor that exchanges by mail decides whether
                // the new department's data still has to be sent.
                for (int j = level - 1; j >= 0; --j) {
                    // The ancestor at level j is fixed by its first j + 1 codes and its level;
                    // without the level its descendants would match as well. For a new row at
                    // level 2, j = 1 looks up the parent with two codes, then j = 0 the top row
                    // with one.
                    db::Query a(company, QStringLiteral("SELECT BMailKbn1, BSousinFlg1 FROM mBumon WHERE "
                                                        "BumonLevel = :Level AND %1")
                                             .arg(pathCondition(j + 1)));
                    bindPath(a, saved.codes, j + 1);
                    a.bind(QStringLiteral("Level"), j);
                    a.open();
                    // The search ends at the first ancestor with BMailKbn1 set, even if its send
                    // mark is off; a mark further up is then not inherited. If none exchanges by
                    // mail, the new row keeps no mark.
                    if (!a.eof() && a.field(0).asBoolean()) {
                        saved.sousinFlg[0] = a.field(1).asBoolean();
                        break;
                    }
                }
            }
            t.append();
            t[QStringLiteral("SearchKey")].setAsInteger(saved.key);
            t[QStringLiteral("BumonLevel")].setAsInteger(level);
            t[QStringLiteral("KaiFlg")].setAsBoolean(false);
            for (int n = 1; n <= kBumonLevels; ++n) {
                t[col("BumonCD", n)].setAsString(saved.codes[size_t(n - 1)]);
                t[col("BumonNM", n)].setAsString(saved.names[size_t(n - 1)]);
                t[col("BSousinFlg", n)].setAsBoolean(saved.sousinFlg[size_t(n - 1)]);
                t[col("BJusinFlg", n)].setAsBoolean(saved.jusinFlg[size_t(n - 1)]);
            }
        } else {
            // The row may have been deleted since it was shown; the exception leads to the report
            // below and the transaction is not committed.
            if (!t.findKey({saved.key}))
                throw db::DbError(db::ErrorCode::RecordDeleted, QStringLiteral("レコードが他のユーザーによって削除されました。"));
            // Taken from the stored row before it is overwritten, because the descendants still
            // carry this code and can only be found by it.
            oldCode = t[col("BumonCD", level + 1)].asString();
            t.edit();
            // Only the columns of the row's own level change; the ancestors' columns, the child
            // mark and the exchange marks stay as stored.
            t[col("BumonCD", level + 1)].setAsString(saved.codes[own]);
            t[col("BumonNM", level + 1)].setAsString(saved.names[own]);
        }
        writeSettings(t, saved);
        t.post();

        // Tests row.key, since saved.key already holds the drawn key of a new row. When a level 1
        // code goes from A to B, deeper rows with the same BumonCD1 and with A in BumonCD2 get B
        // and the new name. Rows on the last level have no descendants.
        if (row.key >= 0 && level < kBumonLevels - 1) {
            // Every descendant keeps the path of its ancestors in its own row.
            db::Query d(company, QStringLiteral("UPDATE mBumon SET BumonCD%1 = :Code, BumonNM%1 = :Name "
                                                "WHERE BumonLevel > :Level AND %2 AND BumonCD%1 = :Old")
                                     .arg(level + 1)
                                     .arg(pathCondition(level)));
            // The ancestors' codes come from the caller's row here, so an edited row must arrive
            // with its full path as read.
            bindPath(d, saved.codes, level);
            d.bind(QStringLiteral("Code"), saved.codes[own]);
            d.bind(QStringLiteral("Name"), saved.names[own]);
            d.bind(QStringLiteral("Level"), level);
            d.bind(QStringLiteral("Old"), oldCode);
            d.execSQL();
        }
        // Needed only for a first child; a parent already marked is not written again.
        if (row.key < 0 && level > 0 && !parent.kaiFlg) {
            db::Query p(company, QStringLiteral("UPDATE mBumon SET KaiFlg = 1 WHERE SearchKey = :Key"));
            p.bind(QStringLiteral("Key"), parentKey);
            p.execSQL();
        }
        tx.commit();
    } catch (const db::DbError& e) {
        procDBEngineError(e, caption, QStringLiteral("funcUpdateRecord"));
        return false;
    }
    // Done after the commit, so a new row that failed keeps key -1 and is treated as new on the
    // next attempt.
    row = saved;
    return true;
}

// Refusals come before the question, so the user is asked only about a department that can be
// deleted.
TDeleteResult funcBumonDelete(const db::Database& company, int key, const QString& caption)
{
    TBumonRow row;
    try {
        // Key 0 and a key without a row are both refused here without a message.
        if (key == 0 || !funcBumonRead(company, key, row))
            return TDeleteResult::Refused;
        const QString label = QStringLiteral("部門：") + row.nodeText();
        // Holds the codes down to the row's own level, C1 and C2 for level 1, to match the
        // placeholders of pathCondition(row.level + 1).
        QVariantMap path;
        for (int i = 1; i <= row.level + 1; ++i)
            path[QStringLiteral("C%1").arg(i)] = row.codes[size_t(i - 1)];
        path[QStringLiteral("Level")] = row.level;
        // Children are looked for by path and not by KaiFlg, so the refusal does not depend on the
        // mark being right.
        if (funcRowCount(company, QStringLiteral("mBumon"),
                         QStringLiteral("BumonLevel > :Level AND ") + pathCondition(row.level + 1), path) > 0) {
            funcMsgDlg(label + QStringLiteral("は子階層が存在します。,子階層から順に削除を行ってください。"),
                       MsgKind::Warning);
            return TDeleteResult::Refused;
        }
        // Employees refer to a department by its SearchKey, not by its code.
        if (funcRowCount(company, QStringLiteral("mSyain"), QStringLiteral("Bumon = :Key"), {{QStringLiteral("Key"), key}}) > 0) {
            funcMsgDlg(label + QStringLiteral(" は社員設定で使用中の為、削除は実行されません。,"
                                              "削除する場合は社員設定変更後に行って下さい。"),
                       MsgKind::Warning);
            return TDeleteResult::Refused;
        }
        if (!funcMsgDlg(label + QStringLiteral("を削除します。,よろしいですか？"), MsgKind::Confirmation))
            return TDeleteResult::Cancelled;
    } catch (const db::DbError& e) {
        procDBEngineError(e, caption, QStringLiteral("bbtn2Click"));
        return TDeleteResult::Failed;
    }
    // The transaction starts only after the answer, so none is held open while the dialog waits.
    try {
        db::Transaction tx(company);
        db::Query del(company, QStringLiteral("DELETE FROM mBumon WHERE SearchKey = :Key"));
        del.bind(QStringLiteral("Key"), key);
        del.execSQL();
        if (row.level > 0) {
            // The parent is the one row left on the path above when this was
            // its last child.
            QVariantMap path;
            for (int i = 1; i <= row.level; ++i)
                path[QStringLiteral("C%1").arg(i)] = row.codes[size_t(i - 1)];
            // Has to run after the delete, or the deleted row would still be counted. The count
            // includes the parent itself: 1 means no child is left and the mark goes, while 2
            // means that a sibling remains and the mark stays.
            if (funcRowCount(company, QStringLiteral("mBumon"), pathCondition(row.level), path) <= 1) {
                // The level limits the update to the parent.
                db::Query p(company, QStringLiteral("UPDATE mBumon SET KaiFlg = 0 WHERE BumonLevel = :Level AND ") +
                                         pathCondition(row.level));
                bindPath(p, row.codes, row.level);
                p.bind(QStringLiteral("Level"), row.level - 1);
                p.execSQL();
            }
        }
        tx.commit();
        return TDeleteResult::Deleted;
    } catch (const db::DbError& e) {
        procDBEngineError(e, caption, QStringLiteral("funcDeleteRecord"));
        return TDeleteResult::Failed;
    }
}

// Changes only the row in memory; storing it is left to a later save.
bool funcBumonYubinSet(const db::Database& kubun, const QString& typed,
                       const std::function<int(const QString& key)>& choose, TBumonRow& row)
{
    // The codes are compared as text, so 1234567 counts as different from a stored 123-4567 and is
    // looked up. Without the town table nothing changes.
    if (funcTrim(typed) == funcTrim(row.postCode) || !kubun.tableExists(QStringLiteral("tTown")))
        return false;
    const QString key = funcYubinKey(typed);
    std::vector<TTownRow> towns = funcTownRows(kubun, 1, key);
    if (towns.size() > 1) {
        // Without a choose function several towns count as none chosen, and the row stays as it
        // is.
        const int chosen = choose ? choose(key) : 0;
        towns = chosen > 0 ? funcTownRowByKey(kubun, chosen) : std::vector<TTownRow>{};
    }
    if (towns.empty())
        return false;
    const TTownRow& town = towns.front();
    // The code comes from the town found and not from the typed text; 1234567 is stored as
    // 123-4567.
    row.postCode = town.yubin.left(3) + QLatin1Char('-') + town.yubin.mid(3, 4);
    procTownAddress(town.address1, town.address2, town.address3, row.address1, row.address2);
    return true;
}

}  // namespace wd::masters
