#include "masters/Posts.h"

#include "foundation/core/uFunction.h"
#include "foundation/core/uGfunc.h"
#include "platform/db/Query.h"
#include "platform/db/Table.h"
#include "schema/CompanyLayouts.h"

namespace wd::masters {

QList<TPostRow> funcPostRows(const db::Database& company)
{
    db::Query q(company, QStringLiteral("SELECT SearchKey, PostCD, PostNM FROM mPost WHERE SearchKey <> 0 "
                                        "ORDER BY PostCD COLLATE NOCASE, SearchKey"));
    QList<TPostRow> rows;
    for (q.open(); !q.eof(); q.next())
        rows.append({q.field(0).asInteger(), q.field(1).asString(), q.field(2).asString()});
    return rows;
}

int funcPostKeyCheck(const db::Database& company, int key, const QString& typedCode, const QString& caption)
{
    const QString code = funcTrim(typedCode);
    if (code.isEmpty()) {
        funcMsgDlg(QStringLiteral("役職ｺｰﾄﾞが未入力です。"), MsgKind::Warning);
        return -1;
    }
    try {
        db::Query q(company, QStringLiteral("SELECT SearchKey FROM mPost WHERE PostCD = :Code AND SearchKey <> :Key"));
        q.bind(QStringLiteral("Code"), funcPadCode(code));
        q.bind(QStringLiteral("Key"), key);
        q.open();
        if (!q.eof()) {
            funcMsgDlg(QStringLiteral("役職ｺｰﾄﾞ：") + code + QStringLiteral(" は登録されています。"), MsgKind::Warning);
            return -1;
        }
    } catch (const db::DbError& e) {
        procDBEngineError(e, caption, QStringLiteral("funcKeyCheck"));
        return -1;
    }
    return 1;
}

const FieldRules& funcPostRules()
{
    static const FieldRules rules = [] {
        const db::TableDef def = schema::layouts::mPost();
        return FieldRules{
            {QStringLiteral("PostCD"), FieldRule::text(QStringLiteral("役職コード"), funcColumnBytes(def, QStringLiteral("PostCD")))},
            // A department or post may be left without a name; blanks are none.
            {QStringLiteral("PostNM"), FieldRule::name(QStringLiteral("役職名"), funcColumnBytes(def, QStringLiteral("PostNM"))).asOptional()},
        };
    }();
    return rules;
}

bool procPostUpdate(const db::Database& company, TPostRow& row, const QString& caption)
{
    row.name = funcPostRules().kept(QStringLiteral("PostNM"), row.name);
    if (!funcPostRules().fits({{QStringLiteral("PostCD"), row.code}, {QStringLiteral("PostNM"), row.name}}))
        return false;
    const QString code = funcPadCode(row.code);
    if (!funcSaveRow(company, QStringLiteral("mPost.DB"), QStringLiteral("POST"), row.key,
                     [&](db::Table& t) {
                         t[QStringLiteral("PostCD")].setAsString(code);
                         t[QStringLiteral("PostNM")].setAsString(row.name);
                     },
                     caption, QStringLiteral("procUpdateRecord")))
        return false;
    row.code = code;
    return true;
}

TDeleteResult funcPostDelete(const db::Database& company, int key, const QString& name, const QString& caption)
{
    if (key <= 0)
        return TDeleteResult::Refused;
    const QString label = QStringLiteral("役職：") + name;
    int paid = 0;
    try {
        if (funcRowCount(company, QStringLiteral("mSyain"), QStringLiteral("Post = :Key"), {{QStringLiteral("Key"), key}}) > 0) {
            funcMsgDlg(label + QStringLiteral(" は社員設定で使用中の為、削除は実行されません。,"
                                              "削除する場合は社員設定変更後に行って下さい。"),
                       MsgKind::Warning);
            return TDeleteResult::Refused;
        }
        paid = funcRowCount(company, QStringLiteral("tBeforeMeisai"), QStringLiteral("PostKey = :Key"),
                            {{QStringLiteral("Key"), key}});
    } catch (const db::DbError& e) {
        procDBEngineError(e, caption, QStringLiteral("bbtn2Click"));
        return TDeleteResult::Failed;
    }
    if (paid > 0)
        funcMsgDlg(label + QStringLiteral(" は過去明細金額設定で使用されています。,") +
                       QStringLiteral("削除を行った場合、過去明細金額設定で登録されている") + QStringLiteral(" ") + label +
                       QStringLiteral(" に関するデータの役職内容は全てクリアされる為、注意が必要です。,,"),
                   MsgKind::Warning);
    if (!funcMsgDlg(label + QStringLiteral("を削除します。,よろしいですか？"), MsgKind::Confirmation))
        return TDeleteResult::Cancelled;
    try {
        db::Transaction tx(company);
        db::Query clear(company, QStringLiteral("UPDATE tBeforeMeisai SET PostKey = 0 WHERE PostKey = :Key"));
        clear.bind(QStringLiteral("Key"), key);
        clear.execSQL();
        db::Query del(company, QStringLiteral("DELETE FROM mPost WHERE SearchKey = :Key"));
        del.bind(QStringLiteral("Key"), key);
        del.execSQL();
        tx.commit();
        return TDeleteResult::Deleted;
    } catch (const db::DbError& e) {
        procDBEngineError(e, caption, QStringLiteral("procDeleteRecord"));
        return TDeleteResult::Failed;
    }
}

}  // namespace wd::masters
