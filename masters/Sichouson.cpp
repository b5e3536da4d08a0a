/*
 * Reads, checks, saves and deletes the rows of mSichou.DB and looks up towns to fill in an
 * address. Codes are stored at a fixed width, and funcDataCheck and funcSichousonSave both pad
 * through funcSichousonCodePad so that comparison and storage agree. The save tests the field
 * rules but not repeated codes, so funcDataCheck comes before it, as funcDeleteCheck comes before
 * funcSichousonDelete. The functions that read lists let database errors out, while the checks,
 * the save and the deletion report them and return a refusing value.
 */
#include "masters/Sichouson.h"

#include "foundation/core/uDicClass.h"
#include "foundation/core/uFunction.h"
#include "foundation/core/uGfunc.h"
#include "platform/db/Database.h"
#include "platform/db/Query.h"
#include "platform/db/Table.h"
#include "schema/CompanyLayouts.h"

namespace wd::masters {

namespace {

const QString kCaption = QString::fromUtf8(kSichousonCaption);
// The dictionary's remark in place of a town part; procTownAddress drops it only when the whole
// part equals this text.
const QString kNoTownPart = QStringLiteral("以下に掲載がない場合");

constexpr int kCodeWidth = 12;

// Takes the current record of any dataset that has all these columns, which is why
// funcSichousonRead selects every column.
TSichouRow rowOf(db::Dataset& t)
{
    TSichouRow r;
    r.key = t.field(QStringLiteral("SearchKey")).asInteger();
    r.code = t.field(QStringLiteral("SichousonCode")).asString();
    r.mei = t.field(QStringLiteral("SichousonMei")).asString();
    r.kana = t.field(QStringLiteral("SichousonKana")).asString();
    r.kouzaBangou = t.field(QStringLiteral("KouzaBangou")).asString();
    r.kanyusyaMei = t.field(QStringLiteral("KanyusyaMei")).asString();
    r.yuubinBangou = t.field(QStringLiteral("YuubinBangou")).asString();
    r.juusyo1 = t.field(QStringLiteral("Juusyo1")).asString();
    r.juusyo2 = t.field(QStringLiteral("Juusyo2")).asString();
    r.yakusyoMei = t.field(QStringLiteral("YakusyoMei")).asString();
    r.shiteiNo = t.field(QStringLiteral("ShiteiNo")).asString();
    return r;
}

TTownRow townOf(db::Query& q)
{
    TTownRow r;
    r.searchKey = q.field(QStringLiteral("SearchKey")).asInteger();
    r.townCode = q.field(QStringLiteral("TownCode")).asString();
    r.yubinTop = q.field(QStringLiteral("YubinTop")).asString();
    r.yubin = q.field(QStringLiteral("Yubin")).asString();
    r.addressKana1 = q.field(QStringLiteral("AddressKana1")).asString();
    r.addressKana2 = q.field(QStringLiteral("AddressKana2")).asString();
    r.addressKana3 = q.field(QStringLiteral("AddressKana3")).asString();
    r.address1 = q.field(QStringLiteral("Address1")).asString();
    r.address2 = q.field(QStringLiteral("Address2")).asString();
    r.address3 = q.field(QStringLiteral("Address3")).asString();
    return r;
}

// The condition goes into the SQL as text, so it must be a fixed string holding the placeholder
// called name; the searched value itself is only ever bound. The column list has to keep every
// field that townOf reads.
std::vector<TTownRow> towns(const db::Database& kubun, const QString& where, const QString& name, const QVariant& v)
{
    std::vector<TTownRow> rows;
    db::Query q(kubun, QStringLiteral("SELECT SearchKey, TownCode, YubinTop, Yubin, AddressKana1, AddressKana2, "
                                      "AddressKana3, Address1, Address2, Address3 FROM \"tTown.db\" Ttown WHERE ") +
                           where);
    q.bind(name, v);
    for (q.open(); !q.eof(); q.next())
        rows.push_back(townOf(q));
    return rows;
}

}  // namespace

// Blanks around the typed code are removed before padding, so "131016" becomes six blanks and the
// six digits whether or not it was padded already. Padding a stored code again therefore changes
// nothing.
QString funcSichousonCodePad(const QString& code)
{
    return funcRightStr(funcTrim(code), kCodeWidth);
}

std::vector<TSichouRow> funcSichousonRead(const db::Database& company)
{
    std::vector<TSichouRow> rows;
    // With digits right-aligned to one width, text order is also number order: a padded 99 comes
    // before a padded 131016. SearchKey settles the order of equal codes.
    db::Query q(company, QStringLiteral("SELECT * FROM \"mSichou.DB\" WHERE SearchKey <> 0 ORDER BY SichousonCode, SearchKey"));
    for (q.open(); !q.eof(); q.next())
        rows.push_back(rowOf(q));
    return rows;
}

// The row's own key is left out of the search, so saving an existing row under its old code is no
// repeat. A new row has key 0 and is compared with every row the window lists.
SichouCheck funcDataCheck(const db::Database& company, const TSichouRow& row)
{
    const QString typed = funcTrim(row.code);
    if (typed.isEmpty()) {
        funcMsgDlg(QStringLiteral("市町村ｺｰﾄﾞが未入力です。"), MsgKind::Warning);
        return SichouCheck::EmptyCode;
    }
    try {
        db::Query q(company, QStringLiteral("SELECT SearchKey FROM \"mSichou.DB\" WHERE SichousonCode = :Code "
                                            "AND SearchKey <> :Key"));
        // The column holds padded codes, so the bare typed text would miss an equal one.
        q.bind(QStringLiteral("Code"), funcSichousonCodePad(typed));
        q.bind(QStringLiteral("Key"), row.key);
        q.open();
        if (!q.eof()) {
            // The message names the code as a number, as codes are digits.
            funcMsgDlg(QStringLiteral("市町村ｺｰﾄﾞ：%1は登録されています。").arg(funcStrToInt(typed)), MsgKind::Warning);
            return SichouCheck::Repeated;
        }
    } catch (const db::DbError& e) {
        procDBEngineError(e, kCaption, QStringLiteral("funcDataCheck"));
        return SichouCheck::Failed;
    }
    return SichouCheck::Ok;
}

// Built once, on first use, and shared by later calls. The byte limits come from the table layout,
// so a changed column width needs no change here.
const FieldRules& funcSichouRules()
{
    static const FieldRules rules = [] {
        const db::TableDef def = schema::layouts::mSichou();
        const auto bytes = [&def](const char* column) { return funcColumnBytes(def, QLatin1String(column)); };
        return FieldRules{
            // The code, the account and the designated number are numbers
            // the bank and the tax office read: half-width digits only.
            {QStringLiteral("SichousonCode"), FieldRule::digitCode(QStringLiteral("市町村コード"), bytes("SichousonCode"))},
            {QStringLiteral("SichousonMei"), FieldRule::name(QStringLiteral("市町村名"), bytes("SichousonMei"))},
            {QStringLiteral("SichousonKana"), FieldRule::halfKana(QStringLiteral("市町村名カナ"), bytes("SichousonKana"))},
            {QStringLiteral("KouzaBangou"), FieldRule::digitCode(QStringLiteral("口座番号"), bytes("KouzaBangou"))},
            {QStringLiteral("KanyusyaMei"), FieldRule::text(QStringLiteral("加入者名"), bytes("KanyusyaMei"))},
            {QStringLiteral("Juusyo1"), FieldRule::text(QStringLiteral("住所"), bytes("Juusyo1"))},
            {QStringLiteral("Juusyo2"), FieldRule::text(QStringLiteral("住所"), bytes("Juusyo2"))},
            {QStringLiteral("YakusyoMei"), FieldRule::text(QStringLiteral("役所名"), bytes("YakusyoMei"))},
            {QStringLiteral("ShiteiNo"), FieldRule::digitCode(QStringLiteral("指定番号"), bytes("ShiteiNo"))},
        };
    }();
    return rules;
}

// Values that break a field rule end the save before the database is touched. The caller's row
// changes only on success, when it receives its key and the padded code.
bool funcSichousonSave(const db::Database& company, TSichouRow& row)
{
    if (!funcSichouRules().fits({{QStringLiteral("SichousonCode"), funcTrim(row.code)},
                                 {QStringLiteral("SichousonMei"), row.mei},
                                 {QStringLiteral("SichousonKana"), row.kana},
                                 {QStringLiteral("KouzaBangou"), row.kouzaBangou},
                                 {QStringLiteral("KanyusyaMei"), row.kanyusyaMei},
                                 {QStringLiteral("Juusyo1"), row.juusyo1},
                                 {QStringLiteral("Juusyo2"), row.juusyo2},
                                 {QStringLiteral("YakusyoMei"), row.yakusyoMei},
                                 {QStringLiteral("ShiteiNo"), row.shiteiNo}}))
        return false;
    // Worked on as a copy, so a failed save does not leave a drawn key in the caller's row.
    int key = row.key;
    try {
        db::Transaction tx(company);
        db::Table t(company, QStringLiteral("mSichou.DB"));
        // A positive key whose record is no longer there falls through to the append and is stored
        // under a newly drawn key, not the old one.
        if (key > 0 && t.findKey({key})) {
            t.edit();
        } else {
            // The counter hands the new key back through key; without one there is nothing to
            // store the row under, so the save stops before append().
            if (!funcDllReCount(QStringLiteral("SICHOU"), key)) {
                procErrorMsg(QStringLiteral("市町村の登録番号が取得できませんでした。,市町村は保存されていません。"));
                return false;
            }
            t.append();
            t.field(QStringLiteral("SearchKey")).setAsInteger(key);
        }
        t.field(QStringLiteral("SichousonCode")).setAsString(funcSichousonCodePad(row.code));
        t.field(QStringLiteral("SichousonMei")).setAsString(row.mei);
        t.field(QStringLiteral("SichousonKana")).setAsString(row.kana);
        t.field(QStringLiteral("KouzaBangou")).setAsString(row.kouzaBangou);
        t.field(QStringLiteral("KanyusyaMei")).setAsString(row.kanyusyaMei);
        t.field(QStringLiteral("YuubinBangou")).setAsString(row.yuubinBangou);
        t.field(QStringLiteral("Juusyo1")).setAsString(row.juusyo1);
        t.field(QStringLiteral("Juusyo2")).setAsString(row.juusyo2);
        t.field(QStringLiteral("YakusyoMei")).setAsString(row.yakusyoMei);
        t.field(QStringLiteral("ShiteiNo")).setAsString(row.shiteiNo);
        t.post();
        tx.commit();
    } catch (const db::DbError& e) {
        procDBEngineError(e, kCaption, QStringLiteral("DbUpdate"));
        return false;
    }
    // Set only after the commit, so that the next save of the same row finds its record and edits
    // it instead of adding a second one.
    row.key = key;
    row.code = funcSichousonCodePad(row.code);
    return true;
}

// Town in the employee table holds the municipality's SearchKey, not its code. True means the row
// must stay, which is why an error also gives true.
bool funcDeleteCheck(const db::Database& company, int key)
{
    try {
        db::Query q(company, QStringLiteral("SELECT COUNT(*) FROM \"mSyain.DB\" WHERE Town = :Key"));
        q.bind(QStringLiteral("Key"), key);
        q.open();
        return q.field(0).asInteger() > 0;
    } catch (const db::DbError& e) {
        procDBEngineError(e, kCaption, QStringLiteral("funcDeleteCheck"));
        return true;
    }
}

// A key with no record counts as deleted and gives true. Whether employees still use the row is
// not asked here.
bool funcSichousonDelete(const db::Database& company, int key)
{
    try {
        db::Transaction tx(company);
        db::Table t(company, QStringLiteral("mSichou.DB"));
        if (t.findKey({key}))
            t.deleteRecord();
        tx.commit();
        return true;
    } catch (const db::DbError& e) {
        procDBEngineError(e, kCaption, QStringLiteral("DbUpdate"));
        return false;
    }
}

// The parts are joined without separators before the cut, so a line may end in the middle of a
// part. Counting is in bytes, not characters: the first line takes bytes 1 to 40 and the second
// starts at byte 41.
void procTownAddress(const QString& address1, const QString& address2, const QString& address3, QString& line1,
                     QString& line2)
{
    const QString whole = address1 + address2 + (address3 == kNoTownPart ? QString() : address3);
    line1 = funcMidByte(whole, 1, 40);
    line2 = funcMidByte(whole, 41, 80);
}

// Replaces the name, kana, postal code and both address lines; the key, code, account, office name
// and designated number stay as entered. The kana is converted to half width because the field's
// rule is the half-width one.
void procSichouFill(const TCitydicClass& dic, TSichouRow& row)
{
    row.mei = dic.Address2;
    row.kana = funcHankakuKana(dic.AddressKana2);
    row.yuubinBangou = dic.Yubin;
    procTownAddress(dic.Address1, dic.Address2, dic.Address3, row.juusyo1, row.juusyo2);
}

// An unfinished code is completed with zeros: "123-45" gives "12345" and then "1234500", and empty
// input gives "0000000". Only a hyphen in fourth place is removed.
QString funcYubinKey(const QString& typed)
{
    // "NNN-NNNN" from a masked edit, or the seven digits alone.
    QString digits = typed.size() > 3 && typed.at(3) == QLatin1Char('-') ? typed.left(3) + typed.mid(4, 4) : typed;
    // Trimmed after the hyphen is gone, so that blanks left at the end of a masked edit are
    // replaced by zeros and not counted as digits.
    digits = funcTrim(digits);
    while (digits.size() < 7)
        digits += QLatin1Char('0');
    return digits.left(7);
}

// Every mode other than 1 searches by town code, which is only trimmed, while a postal code is
// first brought to seven digits. No match gives an empty list.
std::vector<TTownRow> funcTownRows(const db::Database& kubun, int mode, const QString& value)
{
    if (mode == 1)
        return towns(kubun, QStringLiteral("Yubin = :Yubin"), QStringLiteral("Yubin"), funcYubinKey(value));
    return towns(kubun, QStringLiteral("TownCode = :TownCode"), QStringLiteral("TownCode"), funcTrim(value));
}

// An unknown key gives an empty list, so callers test for that before taking the first row.
std::vector<TTownRow> funcTownRowByKey(const db::Database& kubun, int searchKey)
{
    return towns(kubun, QStringLiteral("SearchKey = :SearchKey"), QStringLiteral("SearchKey"), searchKey);
}

}  // namespace wd::masters
