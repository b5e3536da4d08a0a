/*
 * Keeps the calculation unit prices: each is a row of mKeisanT, and its base items are rows of
 * tKeiTObj tied to it by TankaCode. readUnitPrice or newUnitPrice supplies the row and baseItems
 * the ticks; both go back through saveUnitPrice in one edit. A key of 0 or less stands for a price
 * not yet stored. Formulas name a price by its sign, so a save carries a new name into them and a
 * delete is refused while one uses the sign. Save and delete report database errors and return a
 * status; the plain reads let them pass to the caller.
 */
#include "masters/UnitPrices.h"

#include "masters/CarryOver.h"
#include "foundation/formula/FormulaLanguage.h"
#include "masters/PayItems.h"

#include "foundation/core/uFunction.h"
#include "foundation/core/uGfunc.h"
#include "platform/db/Database.h"
#include "platform/db/Query.h"
#include "platform/db/Table.h"
#include "schema/CompanyLayouts.h"

#include <QHash>

#include <map>

namespace wd::masters {

using namespace wd::formula;

namespace {

// The same two tables appear in the SQL texts below without the extension; a change of name has to
// be made in both places.
const QString kPrices = QStringLiteral("mKeisanT.db");
const QString kBaseRows = QStringLiteral("tKeiTObj.db");

// Pads to at least four digits: key 12 gives KEITAN0012. A larger key is not cut, so 10000 gives
// KEITAN10000, and signs can differ in length.
QString priceSign(int key)
{
    return QStringLiteral("KEITAN%1").arg(key, 4, 10, QLatin1Char('0'));
}

// The base rows of a unit price: item key -> (row key, included).
std::map<int, std::pair<int, bool>> storedBaseRows(const db::Database& company, int priceKey)
{
    db::Query q(company, QStringLiteral("SELECT SearchKey, ShikyuCode, KeisanObj FROM tKeiTObj WHERE TankaCode = :Price "
                                        "ORDER BY SearchKey"));
    q.bind(QStringLiteral("Price"), priceKey);
    std::map<int, std::pair<int, bool>> rows;
    // emplace keeps the first row of an item, so with two rows for one item the lower SearchKey
    // wins, as the query orders by it. A save then edits that same row.
    for (q.open(); !q.eof(); q.next())
        rows.emplace(q.field(1).asInteger(), std::make_pair(q.field(0).asInteger(), q.field(2).asBoolean()));
    return rows;
}

}  // namespace

std::vector<UnitPriceListed> unitPriceList(const db::Database& company)
{
    db::Query q(company, QStringLiteral("SELECT SearchKey, ItemMei FROM mKeisanT WHERE ItemAttr = 1 ORDER BY SearchKey"));
    std::vector<UnitPriceListed> out;
    for (q.open(); !q.eof(); q.next())
        out.push_back({q.field(0).asInteger(), q.field(1).asString()});
    return out;
}

RowValues readUnitPrice(const db::Database& company, int key)
{
    // The lookup and the read share one cursor: RowValues::read takes the row findKey has stopped
    // at, so a missing key has to throw before it.
    db::Table t(company, kPrices);
    if (!t.findKey({key}))
        throw db::DbError(db::ErrorCode::RecordNotFound, QStringLiteral("計算単価 %1 がありません。").arg(key));
    return RowValues::read(t);
}

RowValues newUnitPrice()
{
    RowValues r;
    r.set(QStringLiteral("SearchKey"), 0)
        .set(QStringLiteral("ItemSign"), QString())
        .set(QStringLiteral("ItemMei"), QString())
        .set(QStringLiteral("ItemAttr"), 1);
    // Code 0 is the first choice of each of these fields; the print captions below show it as
    // "1時間", "年間平均", "1円" and "切上げ".
    for (const char* f : {"ItemTani", "KeisanKubun", "HasuuTani1", "HasuuKubun1", "HasuuTani2", "HasuuKubun2"})
        r.set(QString::fromLatin1(f), 0);
    // A percentage, so 100 leaves the price unchanged.
    r.set(QStringLiteral("Bairitu"), 100);
    return r;
}

std::vector<BaseItem> baseItems(const db::Database& company, int priceKey)
{
    const auto stored = storedBaseRows(company, priceKey);
    // An item without a stored row counts as not ticked. it->second is the pair of row key and
    // flag, hence the second "second".
    const auto ticked = [&](int item) {
        const auto it = stored.find(item);
        return it != stored.end() && it->second.second;
    };
    std::vector<BaseItem> out;
    // Pushed by hand so that it comes first whatever its SortKey is; the query below leaves out 14
    // so that it is not listed twice.
    out.push_back({kBaseSalaryKey, QStringLiteral("基本給"), priceKey <= 0 || ticked(kBaseSalaryKey)});
    db::Query q(company, QStringLiteral("SELECT SearchKey, ItemMei FROM mKoumoku WHERE ShikyuKubun = 0 AND ItemGroup = 1 "
                                        "AND ItemAttr IN (0, 1, 2, 3, 6) AND SearchKey NOT IN (14, 15, 16) "
                                        "ORDER BY SortKey"));
    for (q.open(); !q.eof(); q.next()) {
        const int key = q.field(0).asInteger();
        out.push_back({key, q.field(1).asString(), priceKey > 0 && ticked(key)});
    }
    return out;
}

namespace {

// The multiplier as its field reads it: a whole number, or the text
// itself for the rule to refuse.
QVariant funcReadMultiplier(const QString& text)
{
    // The message is dropped and the rule has no label, because this read only decides between
    // number and text. "120" comes back as the number 120, while "abc" comes back as text, and the
    // rule in saveUnitPrice then tells the user.
    FieldValue v;
    QString message;
    return funcReadField(FieldRule::count(QString(), 0, 999), text, v, message) == FieldRead::Ok ? QVariant(v.number)
                                                                                                  : QVariant(text);
}

}  // namespace

// Tests only for a string of no characters; length and permitted characters are left to
// funcUnitPriceNameRule.
bool funcItemMeiCheck(const QString& name)
{
    if (!name.isEmpty())
        return true;
    funcMsgDlg(QStringLiteral("項目名が未入力です。"), MsgKind::Warning);
    return false;
}

FieldRule funcUnitPriceNameRule()
{
    // The limit is taken from the table layout, so the field and the column cannot drift apart
    // when the column is resized.
    return FieldRule::name(QStringLiteral("項目名"), funcColumnBytes(schema::layouts::mKeisanT(), QStringLiteral("ItemMei")));
}

FieldRule funcMultiplierRule()
{
    return FieldRule::count(QStringLiteral("倍率"), 0, 999);
}

UnitPriceSaveResult saveUnitPrice(const db::Database& company, UnitPriceEdit& edit, const QString& caption)
{
    UnitPriceSaveResult result;
    // Work goes on in a copy. Until the commit the caller's edit stays as typed, so a failed save
    // of a new price still has SearchKey 0 and can be tried again as new.
    RowValues price = edit.price;
    // Stored only as the fields read them: a name its rule refuses or a
    // multiplier that is no whole number is told, and nothing is saved.
    const FieldRules rules{{QStringLiteral("ItemMei"), funcUnitPriceNameRule()}, {QStringLiteral("Bairitu"), funcMultiplierRule()}};
    // The name is checked before the multiplier and the first refusal ends the save, so column
    // names a single field even when both are wrong.
    for (const auto& [column, value] : {std::pair{QStringLiteral("ItemMei"), QVariant(price.s(QStringLiteral("ItemMei")))},
                                        {QStringLiteral("Bairitu"), funcReadMultiplier(edit.multiplierText)}}) {
        if (!rules.fits({{column, value}})) {
            result.status = UnitPriceSaveResult::Refused;
            result.column = column;
            return result;
        }
    }
    const QString name = price.s(QStringLiteral("ItemMei"));
    int key = price.i(QStringLiteral("SearchKey"));
    const bool isNew = key <= 0;
    try {
        db::Transaction tx(company);
        // Leaving out the row's own key lets a price be saved under its unchanged name. For a new
        // price the key is 0 or less, and the search then covers the stored prices.
        db::Query same(company, QStringLiteral("SELECT COUNT(*) FROM mKeisanT WHERE ItemMei = :Name AND SearchKey <> :Key"));
        same.bind(QStringLiteral("Name"), name);
        same.bind(QStringLiteral("Key"), key);
        same.open();
        if (same.field(0).asInteger() > 0) {
            tx.rollback();
            funcMsgDlg(QStringLiteral("項目名：") + name + QStringLiteral(" は登録されています。"), MsgKind::Warning);
            result.status = UnitPriceSaveResult::NameInUse;
            return result;
        }
        if (isNew) {
            std::int32_t drawn = 0;
            // A drawn number below 1 is refused as well, since such a key would read as "new" at
            // the next save.
            if (!funcReCountDraw(company, QStringLiteral("KEITAN"), drawn) || drawn < 1) {
                tx.rollback();
                result.status = UnitPriceSaveResult::NoKey;
                return result;
            }
            key = drawn;
            // The sign is made once from the drawn key and is not touched on later saves, so
            // formulas that hold it stay valid through a rename.
            price.set(QStringLiteral("SearchKey"), key).set(QStringLiteral("ItemSign"), priceSign(key));
        }
        price.set(QStringLiteral("Bairitu"), funcStrToInt(edit.multiplierText));

        // With an empty map, the items of a new price all take the append path below.
        const auto stored = isNew ? std::map<int, std::pair<int, bool>>() : storedBaseRows(company, key);
        db::Table rows(company, kBaseRows);
        for (const BaseItem& item : edit.items) {
            const auto it = stored.find(item.key);
            if (it != stored.end()) {
                // The row may have gone since storedBaseRows read it; the item is then skipped and
                // the other ones are still saved.
                if (!rows.findKey({it->second.first}))
                    continue;
                rows.edit();
            } else {
                std::int32_t rowKey = 0;
                // Without a number the row is left out, as the counter has
                // told the user.
                if (!funcReCountDraw(company, QStringLiteral("KEIOBJ"), rowKey) || rowKey < 1)
                    continue;
                rows.append();
                rows.field(QStringLiteral("SearchKey")).setAsInteger(rowKey);
            }
            // Set on both paths: an appended row needs the price and item keys, and an edited one
            // gets the values it already had. An unticked item is also stored, with KeisanObj
            // false.
            rows.field(QStringLiteral("TankaCode")).setAsInteger(key);
            rows.field(QStringLiteral("ShikyuCode")).setAsInteger(item.key);
            rows.field(QStringLiteral("KeisanObj")).setAsBoolean(item.included);
            rows.post();
        }

        db::Table t(company, kPrices);
        if (isNew) {
            t.append();
        } else {
            // Another user may have deleted the price while it was being edited. The throw skips
            // the commit and ends in the catch below with status Failed.
            if (!t.findKey({key}))
                throw db::DbError(db::ErrorCode::RecordDeleted, QStringLiteral("計算単価 %1 は削除されています。").arg(key));
            t.edit();
        }
        price.write(t);
        t.post();
        // Runs before the commit, so that the price's name and the formulas' display forms change
        // together or not at all. ItemSign tells which operand is meant, and shownName is the name
        // it had before.
        if (!carryFormulaNames(company, price.s(QStringLiteral("ItemSign")), name, edit.shownName, caption)) {
            tx.rollback();
            result.status = UnitPriceSaveResult::Failed;
            return result;
        }
        tx.commit();
        // Hands the drawn key and sign back to the caller, so the next save of the same edit
        // updates this row and does not add a second one.
        edit.price = price;
        result.status = UnitPriceSaveResult::Saved;
        result.key = key;
    } catch (const db::DbError& e) {
        procDBEngineError(e, caption, QStringLiteral("funcUpdateRecord"));
        result.status = UnitPriceSaveResult::Failed;
    }
    return result;
}

// Looks through the condition and both result formulas of each calculated item and stops at the
// first use. An error answers false too, so a price is not deleted when its use could not be ruled
// out.
bool funcDeleteCheck(const db::Database& company, const QString& sign, const QString& caption)
{
    try {
        db::Query q(company, QStringLiteral("SELECT JyoukenSiki, KeisanSikiTrue, KeisanSikiFalse FROM mKoumoku "
                                            "WHERE ItemAttr = 4 AND SearchKey NOT IN (15, 16)"));
        // Operands are compared whole: KEITAN1000 is not used by a formula
        // of KEITAN10000.
        for (q.open(); !q.eof(); q.next())
            for (int c = 0; c < 3; ++c)
                if (scanOperands(q.field(c).asString()).contains(sign))
                    return false;
        return true;
    } catch (const db::DbError& e) {
        procDBEngineError(e, caption, QStringLiteral("funcDeleteCheck"));
        return false;
    }
}

DeleteOutcome deleteUnitPrice(const db::Database& company, int key, const QString& caption)
{
    RowValues price;
    try {
        // Name and sign are read afresh from the table, so the check and the messages go by the
        // stored row. A key that is gone raises RecordNotFound and ends as Failed.
        price = readUnitPrice(company, key);
    } catch (const db::DbError& e) {
        procDBEngineError(e, caption, QStringLiteral("bbtnDeleteClick"));
        return DeleteOutcome::Failed;
    }
    const QString name = price.s(QStringLiteral("ItemMei"));
    if (!funcDeleteCheck(company, price.s(QStringLiteral("ItemSign")), caption)) {
        funcMsgDlg(QStringLiteral("項目：") + name +
                       QStringLiteral(" は計算式設定で使用中の為、削除は実行されません。,削除する場合は計算式設定変更後に行って下さい。"),
                   MsgKind::Warning);
        return DeleteOutcome::Refused;
    }
    // Asked only after the use check, and before the transaction opens, so no transaction is held
    // while the user decides.
    if (!funcMsgDlg(name + QStringLiteral("を削除します。,よろしいですか？"), MsgKind::Confirmation))
        return DeleteOutcome::Cancelled;
    try {
        db::Transaction tx(company);
        db::Query rows(company, QStringLiteral("DELETE FROM tKeiTObj WHERE TankaCode = :Key"));
        rows.bind(QStringLiteral("Key"), key);
        rows.execSQL();
        db::Query row(company, QStringLiteral("DELETE FROM mKeisanT WHERE SearchKey = :Key"));
        row.bind(QStringLiteral("Key"), key);
        row.execSQL();
        tx.commit();
        return DeleteOutcome::Deleted;
    } catch (const db::DbError& e) {
        procDBEngineError(e, caption, QStringLiteral("bbtnDeleteClick"));
        return DeleteOutcome::Failed;
    }
}

// ---------------------------------------------------------------------------

std::vector<UnitPricePrintEntry> unitPricePrintEntries(const db::Database& company, int priceKey)
{
    // item key -> (place, name, included)
    struct Entry {
        int sortKey;
        int key;
        QString name;
        bool included;
    };
    // Keyed by item so that the two queries merge without duplicates. Stored rows go in first and
    // keep their flag; the offered items only fill the gaps, as not included.
    std::map<int, Entry> byItem;
    // No filter on the offered kinds here: an item that has a stored row is printed even if
    // baseItems would no longer offer it, unless its ItemAttr is 5.
    db::Query stored(company, QStringLiteral("SELECT m.SearchKey, m.SortKey, m.ItemMei, t.KeisanObj "
                                             "FROM tKeiTObj t JOIN mKoumoku m ON t.ShikyuCode = m.SearchKey "
                                             "WHERE t.TankaCode = :Price AND m.ItemAttr <> 5"));
    stored.bind(QStringLiteral("Price"), priceKey);
    for (stored.open(); !stored.eof(); stored.next()) {
        const int key = stored.field(0).asInteger();
        if (!byItem.count(key))
            byItem[key] = {stored.field(1).asInteger(), key, stored.field(2).asString(), stored.field(3).asBoolean()};
    }
    db::Query offered(company, QStringLiteral("SELECT SearchKey, SortKey, ItemMei FROM mKoumoku WHERE SearchKey = 14 OR "
                                              "(ShikyuKubun = 0 AND ItemGroup = 1 AND ItemAttr IN (0, 1, 2, 3, 6) "
                                              "AND SearchKey NOT IN (15, 16))"));
    for (offered.open(); !offered.eof(); offered.next()) {
        const int key = offered.field(0).asInteger();
        if (!byItem.count(key))
            byItem[key] = {offered.field(1).asInteger(), key, offered.field(2).asString(), false};
    }
    std::vector<Entry> sorted;
    for (const auto& [key, e] : byItem)
        sorted.push_back(e);
    // Items that share a SortKey fall back to key order, which keeps the printed order the same
    // from run to run.
    std::stable_sort(sorted.begin(), sorted.end(), [](const Entry& a, const Entry& b) {
        return a.sortKey != b.sortKey ? a.sortKey < b.sortKey : a.key < b.key;
    });
    std::vector<UnitPricePrintEntry> out;
    // Item 14 is printed under the fixed name that baseItems shows, whatever its ItemMei holds.
    for (const Entry& e : sorted)
        out.push_back({e.key == kBaseSalaryKey ? QStringLiteral("基本給") : e.name, e.included});
    return out;
}

QString printUnitCaption(int itemTani)
{
    return itemTani == 0 ? QStringLiteral("1時間") : QStringLiteral("1日");
}

QString printKindCaption(int keisanKubun)
{
    return keisanKubun == 0 ? QStringLiteral("年間平均") : QStringLiteral("当月値");
}

// A code outside the list gives an empty caption, here and in printRoundingCaption, whereas the
// two captions above treat every code but 0 as their second choice.
QString printRoundingUnitCaption(int hasuuTani)
{
    switch (hasuuTani) {
    case 0: return QStringLiteral("1円");
    case 1: return QStringLiteral("10銭");
    case 2: return QStringLiteral("1銭");
    }
    return QString();
}

QString printRoundingCaption(int hasuuKubun)
{
    switch (hasuuKubun) {
    case 0: return QStringLiteral("切上げ");
    case 1: return QStringLiteral("四捨五入");
    case 2: return QStringLiteral("切捨て");
    case 3: return QStringLiteral("行わない");
    }
    return QString();
}

}  // namespace wd::masters
