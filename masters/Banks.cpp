/*
 * Reads, checks, stores and deletes a company's institutions and their branches, and looks up
 * typed codes in a separate bank code table. Institutions and branches run through parallel
 * functions that share the row readers, one code check and one delete routine. A save is meant to
 * go through the data check first and the update second, since the update tests field rules but
 * not duplicates. Deleting goes from the bottom up: a branch must be unused, and an institution
 * must have no branches left. Plain reads let database errors through, while checks and deletes
 * report them and return a failure value.
 */
#include "masters/Banks.h"

#include "schema/CompanyLayouts.h"

#include "foundation/core/uFunction.h"
#include "foundation/core/uGfunc.h"
#include "platform/db/Query.h"
#include "platform/db/Table.h"
#include "schema/CompanyLayouts.h"

namespace wd::masters {

namespace {

// The dataset must stand on a row. Fields are fetched by name, so the column order of the SELECT *
// queries does not matter, but a renamed column must be changed here and in the update.
void readKinyuu(db::Dataset& d, TKinyuuRow& r)
{
    r.key = d[QStringLiteral("SearchKey")].asInteger();
    r.syubetu = d[QStringLiteral("KinyuuSyubetu")].asInteger();
    r.code = d[QStringLiteral("KinyuuCode")].asString();
    r.name = d[QStringLiteral("KinyuuMei")].asString();
    r.kana = d[QStringLiteral("KinyuuKana")].asString();
    r.ryaku = d[QStringLiteral("KinyuuRyaku")].asString();
    r.tesuuSyu = d[QStringLiteral("TesuuSyu")].asInteger();
    r.itakuCode = d[QStringLiteral("ItakuCode")].asString();
}

// Like readKinyuu, with kinyuuKey added as the link to the owning institution's SearchKey.
void readSiten(db::Dataset& d, TSitenRow& r)
{
    r.key = d[QStringLiteral("SearchKey")].asInteger();
    r.syubetu = d[QStringLiteral("KinyuuSyubetu")].asInteger();
    r.kinyuuKey = d[QStringLiteral("KinyuuKey")].asInteger();
    r.code = d[QStringLiteral("SitenCode")].asString();
    r.name = d[QStringLiteral("SitenMei")].asString();
    r.kana = d[QStringLiteral("SitenKana")].asString();
    r.ryaku = d[QStringLiteral("SitenRyaku")].asString();
}



// Shared by both data checks. The where text must use :Code, which is added here to the caller's
// other parameters; params is taken by value for that reason. Warnings and errors are shown here,
// so callers need only act on the result.
TDataCheck codeCheck(const db::Database& company, const QString& code, const QString& emptyText, const QString& table,
                     const QString& where, QVariantMap params, const QString& caption)
{
    // Tested on the trimmed code, so blanks alone count as empty, and before the database is
    // asked. The lookup below uses the code untrimmed.
    if (funcTrim(code).isEmpty()) {
        funcMsgDlg(emptyText, MsgKind::Warning);
        return TDataCheck::EmptyCode;
    }
    try {
        params[QStringLiteral("Code")] = code;
        if (funcRowCount(company, table, where, params) > 0) {
            funcMsgDlg(QStringLiteral("このコードは登録されています。"), MsgKind::Warning);
            return TDataCheck::Duplicate;
        }
    } catch (const db::DbError& e) {
        procDBEngineError(e, caption, QStringLiteral("funcDataCheck"));
        return TDataCheck::Failed;
    }
    return TDataCheck::Passed;
}

// Asks the user, then deletes by SearchKey. It does not look at who refers to the row, so callers
// must have ruled that out first. The table name goes straight into the SQL text and must be a
// fixed name, as it is in both callers.
TDeleteResult deleteRow(const db::Database& company, const QString& table, int key, const QString& label,
                        const QString& caption)
{
    if (!funcMsgDlg(label + QStringLiteral(" ") + QStringLiteral("を削除します。,よろしいですか？"), MsgKind::Confirmation))
        return TDeleteResult::Cancelled;
    try {
        // The delete takes effect with the commit; an error before it leads to the handler below,
        // and the result is Failed.
        db::Transaction tx(company);
        db::Query del(company, QStringLiteral("DELETE FROM \"%1\" WHERE SearchKey = :Key").arg(table));
        del.bind(QStringLiteral("Key"), key);
        del.execSQL();
        tx.commit();
        return TDeleteResult::Deleted;
    } catch (const db::DbError& e) {
        procDBEngineError(e, caption, QStringLiteral("bbtnDelClick"));
        return TDeleteResult::Failed;
    }
}

}  // namespace

// Loads all institutions first, then fills in the branches of each. A branch whose KinyuuKey
// matches no institution does not appear in the tree.
QList<TKinyuuNode> funcKinyuuTree(const db::Database& company)
{
    QList<TKinyuuNode> tree;
    // SearchKey as second sort key gives rows with equal codes a fixed order.
    db::Query k(company, QStringLiteral("SELECT * FROM mKinyuuKikan ORDER BY KinyuuCode, SearchKey"));
    for (k.open(); !k.eof(); k.next()) {
        TKinyuuNode n;
        readKinyuu(k, n.bank);
        tree.append(n);
    }
    // One query object serves all institutions: each round binds another key and opens it again.
    db::Query s(company, QStringLiteral("SELECT * FROM mKinyuuSiten WHERE KinyuuKey = :Key ORDER BY SitenCode, SearchKey"));
    // Taken by reference, since the branches must be added to the node in the list and not to a
    // copy.
    for (TKinyuuNode& n : tree) {
        s.bind(QStringLiteral("Key"), n.bank.key);
        for (s.open(); !s.eof(); s.next()) {
            TSitenRow r;
            readSiten(s, r);
            n.branches.append(r);
        }
        // Ends this institution's result before the next key is bound.
        s.close();
    }
    return tree;
}

// Returns false and leaves row as it was when the key does not exist; a database error is thrown
// to the caller.
bool funcKinyuuRead(const db::Database& company, int key, TKinyuuRow& row)
{
    db::Query q(company, QStringLiteral("SELECT * FROM mKinyuuKikan WHERE SearchKey = :Key"));
    q.bind(QStringLiteral("Key"), key);
    q.open();
    if (q.eof())
        return false;
    readKinyuu(q, row);
    return true;
}

// The key is the branch's own SearchKey, not its code, which can repeat under different
// institutions.
bool funcSitenRead(const db::Database& company, int key, TSitenRow& row)
{
    db::Query q(company, QStringLiteral("SELECT * FROM mKinyuuSiten WHERE SearchKey = :Key"));
    q.bind(QStringLiteral("Key"), key);
    q.open();
    if (q.eof())
        return false;
    readSiten(q, row);
    return true;
}

// Code "0001" with name "A" gives "0001：A". The delete messages use this text too, so a change
// here also shows there.
QString funcKinyuuNodeText(const TKinyuuRow& row)
{
    return row.code + QStringLiteral("：") + row.name;
}

QString funcSitenNodeText(const TSitenRow& row)
{
    return row.code + QStringLiteral("：") + row.name;
}

// Positions count from 1 and in bytes, so a name of wide characters yields fewer than ten
// characters.
QString funcRyakusyo(const QString& name)
{
    return funcMidByte(name, 1, 10);
}

// The row's own key is left out of the search, so saving an unchanged code is no duplicate. A new
// row has key -1 and is compared with the stored rows.
TDataCheck funcKinyuuDataCheck(const db::Database& company, const TKinyuuRow& row, const QString& caption)
{
    return codeCheck(company, row.code, QStringLiteral("金融機関ｺｰﾄﾞが未入力です。"), QStringLiteral("mKinyuuKikan"),
                     QStringLiteral("KinyuuCode = :Code AND SearchKey <> :Key"), {{QStringLiteral("Key"), row.key}},
                     caption);
}

// The bank key narrows the search: code "001" may exist under two institutions but not twice under
// one. kinyuuKey must therefore be set before the check.
TDataCheck funcSitenDataCheck(const db::Database& company, const TSitenRow& row, const QString& caption)
{
    return codeCheck(company, row.code, QStringLiteral("支店ｺｰﾄﾞが未入力です。"), QStringLiteral("mKinyuuSiten"),
                     QStringLiteral("KinyuuKey = :Bank AND SitenCode = :Code AND SearchKey <> :Key"),
                     {{QStringLiteral("Key"), row.key}, {QStringLiteral("Bank"), row.kinyuuKey}}, caption);
}

// Built on the first call and kept for the life of the program, so the returned reference stays
// valid.
const FieldRules& funcKinyuuRules()
{
    static const FieldRules rules = [] {
        const db::TableDef def = schema::layouts::mKinyuuKikan();
        // The limits come from the table layout, so a changed column size carries over to the
        // rule. The column must exist in the layout, because the result of the field lookup is
        // used without a test.
        const auto bytes = [&def](const char* column) { return def.field(QLatin1String(column))->size; };
        return FieldRules{
            {QStringLiteral("KinyuuCode"), FieldRule::paddedCode(QStringLiteral("金融機関コード"), bytes("KinyuuCode"))},
            {QStringLiteral("KinyuuKana"), FieldRule::halfKana(QStringLiteral("金融機関カナ"), bytes("KinyuuKana"))},
            {QStringLiteral("KinyuuMei"), FieldRule::name(QStringLiteral("金融機関名"), bytes("KinyuuMei"))},
            {QStringLiteral("KinyuuRyaku"), FieldRule::text(QStringLiteral("金融機関略称"), bytes("KinyuuRyaku"))},
            // The consignor code of the transfer file's header: digits only.
            {QStringLiteral("ItakuCode"), FieldRule::digitCode(QStringLiteral("委託者コード"), bytes("ItakuCode"))},
        };
    }();
    return rules;
}

// Same construction as funcKinyuuRules, from the branch table's layout.
const FieldRules& funcSitenRules()
{
    static const FieldRules rules = [] {
        const db::TableDef def = schema::layouts::mKinyuuSiten();
        const auto bytes = [&def](const char* column) { return def.field(QLatin1String(column))->size; };
        return FieldRules{
            {QStringLiteral("SitenCode"), FieldRule::paddedCode(QStringLiteral("支店コード"), bytes("SitenCode"))},
            {QStringLiteral("SitenKana"), FieldRule::halfKana(QStringLiteral("支店カナ"), bytes("SitenKana"))},
            {QStringLiteral("SitenMei"), FieldRule::name(QStringLiteral("支店名"), bytes("SitenMei"))},
            {QStringLiteral("SitenRyaku"), FieldRule::text(QStringLiteral("支店略称"), bytes("SitenRyaku"))},
        };
    }();
    return rules;
}

// Checks the texts against the rules, then hands the write to funcSaveRow. No duplicate check is
// made here; funcKinyuuDataCheck has to come first.
bool funcKinyuuUpdate(const db::Database& company, TKinyuuRow& row, const QString& caption)
{
    // The names must match those in funcKinyuuRules. A new text column has to be added to the
    // rules, to this list, to the writer below and to readKinyuu.
    if (!funcKinyuuRules().fits({{QStringLiteral("KinyuuCode"), row.code},
                                 {QStringLiteral("KinyuuKana"), row.kana},
                                 {QStringLiteral("KinyuuMei"), row.name},
                                 {QStringLiteral("KinyuuRyaku"), row.ryaku},
                                 {QStringLiteral("ItakuCode"), row.itakuCode}}))
        return false;
    // The key -1 marks a row not yet saved. row is passed as non-const because a first save gives
    // it a key, and that key is what later reads and saves need.
    return funcSaveRow(company, QStringLiteral("mKinyuuKikan.db"), QStringLiteral("KINYUU"), row.key,
                       [&row](db::Table& t) {
                           // Fills the columns other than SearchKey, which is handled through
                           // row.key. The two number fields, this one and TesuuSyu, have no rule
                           // and are written as they are.
                           t[QStringLiteral("KinyuuSyubetu")].setAsInteger(row.syubetu);
                           t[QStringLiteral("KinyuuCode")].setAsString(row.code);
                           t[QStringLiteral("KinyuuMei")].setAsString(row.name);
                           t[QStringLiteral("KinyuuKana")].setAsString(row.kana);
                           t[QStringLiteral("KinyuuRyaku")].setAsString(row.ryaku);
                           t[QStringLiteral("TesuuSyu")].setAsInteger(row.tesuuSyu);
                           t[QStringLiteral("ItakuCode")].setAsString(row.itakuCode);
                       },
                       caption, QStringLiteral("DbUpdate"));
}

// The branch counterpart of funcKinyuuUpdate, with its own rules and key counter.
bool funcSitenUpdate(const db::Database& company, TSitenRow& row, const QString& caption)
{
    if (!funcSitenRules().fits({{QStringLiteral("SitenCode"), row.code},
                                {QStringLiteral("SitenKana"), row.kana},
                                {QStringLiteral("SitenMei"), row.name},
                                {QStringLiteral("SitenRyaku"), row.ryaku}}))
        return false;
    return funcSaveRow(company, QStringLiteral("mKinyuuSiten.db"), QStringLiteral("KSITEN"), row.key,
                       [&row](db::Table& t) {
                           t[QStringLiteral("KinyuuSyubetu")].setAsInteger(row.syubetu);
                           // This links the branch to its institution and is not covered by the
                           // rules. The caller must have set it, as the default 0 would be stored
                           // like any other value.
                           t[QStringLiteral("KinyuuKey")].setAsInteger(row.kinyuuKey);
                           t[QStringLiteral("SitenCode")].setAsString(row.code);
                           t[QStringLiteral("SitenMei")].setAsString(row.name);
                           t[QStringLiteral("SitenKana")].setAsString(row.kana);
                           t[QStringLiteral("SitenRyaku")].setAsString(row.ryaku);
                       },
                       caption, QStringLiteral("DbUpdate"));
}

// Both tables refer to a branch by its SearchKey, not by its code, so the branch's key is what is
// looked up.
int funcDeleteCheck(const db::Database& company, int sitenKey, const QString& caption)
{
    try {
        // Both conditions name their parameter :Key, so one map serves the two counts.
        const QVariantMap key{{QStringLiteral("Key"), sitenKey}};
        const bool byCompany = funcRowCount(company, QStringLiteral("tFuriGinkou"), QStringLiteral("KikanNo = :Key"), key) > 0;
        const bool byEmployees =
            funcRowCount(company, QStringLiteral("tSFuri"), QStringLiteral("FuriSakiCD = :Key"), key) > 0;
        // Used by the company but by no employee gives 2; by employees alone 3; by both 1; by
        // neither 0. funcSitenDelete picks its message by these numbers.
        return byCompany ? (byEmployees ? 1 : 2) : (byEmployees ? 3 : 0);
    } catch (const db::DbError& e) {
        procDBEngineError(e, caption, QStringLiteral("funcDeleteCheck"));
        // Differs from 0 so that an unknown answer is not taken for an unused branch;
        // funcSitenDelete then deletes nothing.
        return -1;
    }
}

// Refused is returned without a message when the key no longer exists, and with a warning when
// branches remain.
TDeleteResult funcKinyuuDelete(const db::Database& company, int key, const QString& caption)
{
    TKinyuuRow row;
    try {
        if (!funcKinyuuRead(company, key, row))
            return TDeleteResult::Refused;
        const QString label = QStringLiteral("金融機関 ") + funcKinyuuNodeText(row);
        // An institution deleted with branches would leave them pointing at a missing key, where
        // the tree no longer shows them.
        if (funcRowCount(company, QStringLiteral("mKinyuuSiten"), QStringLiteral("KinyuuKey = :Key"),
                         {{QStringLiteral("Key"), key}}) > 0) {
            funcMsgDlg(label + QStringLiteral(" は支店が存在します。,支店から順に削除を行ってください。"), MsgKind::Warning);
            return TDeleteResult::Refused;
        }
        // deleteRow reports its own database errors; the handler below is for the read and the
        // count above.
        return deleteRow(company, QStringLiteral("mKinyuuKikan"), key, label, caption);
    } catch (const db::DbError& e) {
        procDBEngineError(e, caption, QStringLiteral("bbtnDelClick"));
        return TDeleteResult::Failed;
    }
}

// Reads the row for its label, asks funcDeleteCheck who uses the branch, and goes on to the
// confirmation only when nobody does.
TDeleteResult funcSitenDelete(const db::Database& company, int key, const QString& caption)
{
    TSitenRow row;
    // The try covers the read alone, since funcDeleteCheck and deleteRow handle their database
    // errors themselves.
    try {
        if (!funcSitenRead(company, key, row))
            return TDeleteResult::Refused;
    } catch (const db::DbError& e) {
        procDBEngineError(e, caption, QStringLiteral("bbtnDelClick"));
        return TDeleteResult::Failed;
    }
    const QString label = QStringLiteral("支店 ") + funcSitenNodeText(row);
    switch (funcDeleteCheck(company, key, caption)) {
    case 0:
        return deleteRow(company, QStringLiteral("mKinyuuSiten"), key, label, caption);
    // This case and the next two differ in which settings the user is told to change first:
    // company and employees, company, or employees.
    case 1:
        funcMsgDlg(label + QStringLiteral(" は会社情報設定及び社員情報設定で使用中の為、削除は実行されません。,"
                                          "削除する場合は会社情報設定及び社員情報設定変更後に行って下さい。"),
                   MsgKind::Warning);
        return TDeleteResult::Refused;
    case 2:
        funcMsgDlg(label + QStringLiteral(" は会社情報設定で使用中の為、削除は実行されません。,"
                                          "削除する場合は会社情報設定変更後に行って下さい。"),
                   MsgKind::Warning);
        return TDeleteResult::Refused;
    case 3:
        funcMsgDlg(label + QStringLiteral(" は社員情報設定で使用中の為、削除は実行されません。,"
                                          "削除する場合は社員情報設定変更後に行って下さい。"),
                   MsgKind::Warning);
        return TDeleteResult::Refused;
    // Reached with -1. The error has already been shown, so no second message follows.
    default:
        return TDeleteResult::Failed;
    }
}

// Searches the installed code table, so kubun is that database and not the company's. found is
// left alone when there is no match.
bool funcBankCodeFind(const db::Database& kubun, const QString& typed, TKinyudicRec& found)
{
    // The table holds a row per branch and repeats the bank's data in each, so the first row is
    // enough.
    db::Query q(kubun, QStringLiteral("SELECT BankCode, BankKanji, BankKana FROM \"tBank.DB\" WHERE BankCode = :Code "
                                      "ORDER BY SearchKey LIMIT 1"));
    // Pads with zeros to at least four digits: "5" becomes "0005". A longer number is not cut, so
    // "12345" stays as it is.
    q.bind(QStringLiteral("Code"), QString::asprintf("%.4d", funcStrToInt(typed)));
    q.open();
    if (q.eof())
        return false;
    // Filled by position: the order of the SELECT columns must match the order of the members in
    // TKinyudicRec.
    found = {q.field(0).asString(), q.field(1).asString(), q.field(2).asString()};
    return true;
}

// Needs the bank code too, since the same branch code can occur under several banks.
bool funcBranchCodeFind(const db::Database& kubun, const QString& bankCode, const QString& typed,
                        TSitendicRec& found)
{
    db::Query q(kubun, QStringLiteral("SELECT SitenCode, SitenKanji, SitenKana FROM \"tBank.DB\" "
                                      "WHERE BankCode = :Bank AND SitenCode = :Code ORDER BY SearchKey LIMIT 1"));
    q.bind(QStringLiteral("Bank"), QString::asprintf("%.4d", funcStrToInt(bankCode)));
    // Branch codes are padded to three digits, not four: bank "5" and branch "7" search for "0005"
    // and "007".
    q.bind(QStringLiteral("Code"), QString::asprintf("%.3d", funcStrToInt(typed)));
    q.open();
    if (q.eof())
        return false;
    // By position again, here into TSitendicRec, so the SELECT list and that type must be changed
    // together.
    found = {q.field(0).asString(), q.field(1).asString(), q.field(2).asString()};
    return true;
}

}  // namespace wd::masters
