/*
 * Turns the formulas typed for calculated pay items into coded form, refuses those that would make
 * an item depend on itself, and supplies the lists an editor needs to build them. A save reads the
 * name tables and the item graph once, passes the three texts through checkFormula, and opens its
 * transaction only when all three have passed. The graph is a snapshot of mKoumoku: operands are
 * compared by item sign, and a shared seen list keeps a search finite even when stored formulas
 * already form a circle. The operand tree wraps names in a different bracket pair per operand
 * kind.
 */
#include "masters/Formulas.h"

#include "masters/PayItems.h"

#include "foundation/core/uGfunc.h"
#include "platform/db/Database.h"
#include "platform/db/Query.h"
#include "platform/db/Table.h"

namespace wd::masters {

FormulaKind formulaKind(int slot)
{
    // Any slot but the condition counts as an expression, kNoFormula included.
    return slot == kConditionFormula ? FormulaKind::Condition : FormulaKind::Expression;
}

QString formulaRefusal(int slot)
{
    switch (slot) {
    case kConditionFormula: return QStringLiteral("条件式が正しくありません。");
    case kTrueFormula: return QStringLiteral("計算式（真）が正しくありません。");
    case kFalseFormula: return QStringLiteral("計算式（偽）が正しくありません。");
    }
    // A slot outside 1 to 3 has no message and yields an empty string.
    return QString();
}

QString codedField(int slot)
{
    switch (slot) {
    case kConditionFormula: return QStringLiteral("JyoukenSiki");
    case kTrueFormula: return QStringLiteral("KeisanSikiTrue");
    case kFalseFormula: return QStringLiteral("KeisanSikiFalse");
    }
    return QString();
}

QString displayField(int slot)
{
    const QString coded = codedField(slot);
    // The display column is the coded column's name plus G, so slot 2 gives KeisanSikiTrueG. An
    // unknown slot stays empty instead of becoming a column named just "G".
    return coded.isEmpty() ? coded : coded + QLatin1Char('G');
}

std::array<int, 8> excludedNameKeys(const db::Database& company)
{
    // Pairs of ItemGroup and SortKey. The result keeps this order, so keys[0] belongs to {0, 81}
    // and keys[4] to {1, 121}.
    static const std::pair<int, int> places[8] = {{0, 81}, {0, 82},  {0, 83},  {0, 84},
                                                  {1, 121}, {1, 122}, {1, 123}, {1, 124}};
    std::array<int, 8> keys{};
    db::Query q(company, QStringLiteral("SELECT SearchKey FROM mKoumoku WHERE ItemGroup = :G AND SortKey = :S "
                                        "ORDER BY SearchKey LIMIT 1"));
    // One query serves all eight places: it is closed at the end of each round, before the next
    // values are bound.
    for (int i = 0; i < 8; ++i) {
        q.bind(QStringLiteral("G"), places[i].first);
        q.bind(QStringLiteral("S"), places[i].second);
        q.open();
        keys[size_t(i)] = q.eof() ? 0 : q.field(0).asInteger();
        q.close();
    }
    return keys;
}

FormulaNames readFormulaNames(const db::Database& company)
{
    const std::array<int, 8> excluded = excludedNameKeys(company);
    FormulaNames names;
    db::Query items(company,
                    QStringLiteral("SELECT SearchKey, ShikyuKubun, ItemMei, ItemSign FROM mKoumoku ORDER BY SearchKey"));
    for (items.open(); !items.eof(); items.next()) {
        const int key = items.field(0).asInteger();
        // The skip comes before the name is registered, so an excluded item does not occupy its
        // name; a later item of the same name can still take it.
        if (std::find(excluded.begin(), excluded.end(), key) != excluded.end())
            continue;
        QHash<QString, QString>& kind = items.field(1).asInteger() == kSalary ? names.salaryItems : names.bonusItems;
        const QString name = items.field(2).asString();
        // Names may repeat within a pay kind, and the first in key order wins. If items 40 and 55
        // share a name, the name stands for the sign of item 40. The ORDER BY of the query is what
        // makes this choice stable.
        if (!kind.contains(name))
            kind.insert(name, items.field(3).asString());
    }
    db::Query prices(company, QStringLiteral("SELECT ItemMei, ItemSign FROM mKeisanT ORDER BY SearchKey"));
    for (prices.open(); !prices.eof(); prices.next()) {
        const QString name = prices.field(0).asString();
        // The same rule as for items: of equal names, the lowest SearchKey supplies the sign.
        if (!names.unitPrices.contains(name))
            names.unitPrices.insert(name, prices.field(1).asString());
    }
    return names;
}

// ---------------------------------------------------------------------------

FormulaGraph FormulaGraph::read(const db::Database& company)
{
    FormulaGraph g;
    db::Query q(company, QStringLiteral("SELECT SearchKey, ItemSign, ItemAttr, JyoukenSiki, KeisanSikiTrue, "
                                        "KeisanSikiFalse FROM mKoumoku ORDER BY SearchKey"));
    for (q.open(); !q.eof(); q.next()) {
        Item item;
        item.key = q.field(0).asInteger();
        item.sign = q.field(1).asString();
        item.attr = q.field(2).asInteger();
        // Columns 3 to 5 of the SELECT fill operands 0 to 2, so the column order must stay
        // condition, true, false. The texts are scanned for rows of any attribute; followOperands
        // later decides by attr which items it goes through.
        for (int s = 0; s < 3; ++s)
            item.operands[size_t(s)] = scanOperands(q.field(3 + s).asString());
        // The two hashes hold positions in items_ rather than pointers, because the vector may
        // move its elements while it grows.
        const int index = int(g.items_.size());
        g.byKey_.insert(item.key, index);
        // Items without a sign can't be named by an operand and are left out of the sign index,
        // though byKey still finds them. For a repeated sign the lowest key is kept.
        if (!item.sign.isEmpty() && !g.bySign_.contains(item.sign))
            g.bySign_.insert(item.sign, index);
        g.items_.push_back(std::move(item));
    }
    return g;
}

const FormulaGraph::Item* FormulaGraph::byKey(int key) const
{
    // The pointer returned refers into items_ and is valid only as long as this graph.
    const auto it = byKey_.constFind(key);
    return it == byKey_.constEnd() ? nullptr : &items_[size_t(*it)];
}

const FormulaGraph::Item* FormulaGraph::bySign(const QString& sign) const
{
    const auto it = bySign_.constFind(sign);
    return it == bySign_.constEnd() ? nullptr : &items_[size_t(*it)];
}

bool FormulaGraph::follow(int index, const QString& sign, std::vector<char>& seen) const
{
    // The search covers the condition and both branches, whichever branch would be used at run
    // time: a circle through any of the three counts.
    for (const QStringList& slot : items_[size_t(index)].operands)
        if (followOperands(slot, sign, seen))
            return true;
    return false;
}

bool FormulaGraph::followOperands(const QStringList& operands, const QString& sign, std::vector<char>& seen) const
{
    for (const QString& code : operands) {
        // The comparison comes before the lookup, so an operand equal to the target is found even
        // if its item is not calculated or was already seen. It also means the target's own stored
        // formulas are not entered from here: reaching its sign ends the search.
        if (code == sign)
            return true;
        // Operands that are no item's sign, and items that are not calculated, are dead ends.
        const auto it = bySign_.constFind(code);
        if (it == bySign_.constEnd() || items_[size_t(*it)].attr != Attr::Formula || seen[size_t(*it)])
            continue;
        // Marked before the descent; otherwise two items using each other would recurse without
        // end. With B using C and C using B, the second visit to B is skipped and the search
        // returns false.
        seen[size_t(*it)] = 1;
        if (follow(*it, sign, seen))
            return true;
    }
    return false;
}

bool FormulaGraph::leadsTo(int key, const QString& sign) const
{
    const auto it = byKey_.constFind(key);
    // An unknown key has no formulas and so leads nowhere.
    if (it == byKey_.constEnd())
        return false;
    std::vector<char> seen(items_.size(), 0);
    // The start item counts as seen from the outset, so a path coming back to it does not follow
    // it a second time.
    seen[size_t(*it)] = 1;
    return follow(*it, sign, seen);
}

bool FormulaGraph::operandsLeadTo(const QStringList& operands, const QString& sign) const
{
    // No item is marked at the start, since the operands come from a text that need not be stored
    // yet.
    std::vector<char> seen(items_.size(), 0);
    return followOperands(operands, sign, seen);
}

bool funcKoumokuCheck(const db::Database& company, int itemKey, const QString& editedSign, const QString& caption)
{
    try {
        // The graph is read afresh for each call, so the answer reflects the formulas stored at
        // that moment.
        return !FormulaGraph::read(company).leadsTo(itemKey, editedSign);
    } catch (const db::DbError& e) {
        // Unsure is no: an operand that might close a circle stays out.
        procDBEngineError(e, caption, QStringLiteral("funcKoumokuCheck"));
        return false;
    }
}

std::optional<QString> checkFormula(const QString& display, int slot, const FormulaNames& names,
                                    const FormulaGraph* graph, const QString& editedSign)
{
    const std::optional<QString> coded = compileFormula(display, formulaKind(slot), names);
    if (!coded)
        return std::nullopt;
    // The coded form is scanned because the graph knows items by sign, not by display name.
    // Suppose A is edited and its text uses B, whose stored formula uses C, which uses A: the
    // search goes from B to C, meets A's sign, and the formula is refused. Without a sign there is
    // nothing to search for and the test is skipped.
    if (graph && !editedSign.isEmpty() && graph->operandsLeadTo(scanOperands(*coded), editedSign))
        return std::nullopt;
    return coded;
}

FormulaSaveResult saveItemFormulas(const db::Database& company, int itemKey, const FormulaTexts& display,
                                   int rounding, const QString& caption)
{
    FormulaSaveResult result;
    try {
        const FormulaNames names = readFormulaNames(company);
        const FormulaGraph graph = FormulaGraph::read(company);
        const FormulaGraph::Item* item = graph.byKey(itemKey);
        // Thrown inside the try, so a missing item takes the same path as a database failure:
        // reported, with status Failed.
        if (!item)
            throw db::DbError(db::ErrorCode::RecordNotFound, QStringLiteral("項目 %1 がありません。").arg(itemKey));
        std::array<QString, 3> coded;
        // All slots are checked before the transaction begins, so a refusal returns with nothing
        // written. Checking stops at the first refused slot, and only that one's message appears.
        for (int slot = kConditionFormula; slot <= kFalseFormula; ++slot) {
            const std::optional<QString> c = checkFormula(display[size_t(slot - 1)], slot, names, &graph, item->sign);
            if (!c) {
                funcMsgDlg(formulaRefusal(slot), MsgKind::Warning);
                result.status = FormulaSaveResult::Refused;
                result.refusedSlot = slot;
                return result;
            }
            coded[size_t(slot - 1)] = *c;
        }
        db::Transaction tx(company);
        db::Table t(company, QStringLiteral("mKoumoku.db"));
        // The graph was read before the transaction, so the row is looked up again here; this also
        // places the table on the record that edit() changes.
        if (!t.findKey({itemKey}))
            throw db::DbError(db::ErrorCode::RecordNotFound, QStringLiteral("項目 %1 がありません。").arg(itemKey));
        t.edit();
        for (int slot = kConditionFormula; slot <= kFalseFormula; ++slot) {
            // Both forms of a slot go into the same post, which keeps the text shown and the text
            // compiled from it in step.
            t.field(displayField(slot)).setAsString(display[size_t(slot - 1)]);
            t.field(codedField(slot)).setAsString(coded[size_t(slot - 1)]);
        }
        t.field(QStringLiteral("HasuuKubun2")).setAsInteger(rounding);
        t.post();
        tx.commit();
        // Set only after the commit has returned, so an error during post or commit can't be taken
        // for a save.
        result.status = FormulaSaveResult::Saved;
    } catch (const db::DbError& e) {
        procDBEngineError(e, caption, QStringLiteral("funcUpdateRecord"));
        result.status = FormulaSaveResult::Failed;
    }
    return result;
}

// ---------------------------------------------------------------------------

namespace {

struct Listed {
    int key;
    QString name;
};

// The condition is put into the SQL as it stands and must contain both :ShikyuKubun and
// :ItemGroup, because both are bound on every call. It carries no outer parentheses, so an OR at
// its top level applies to the whole condition.
std::vector<Listed> listItems(const db::Database& company, const QString& where, int kind, int group)
{
    db::Query q(company, QStringLiteral("SELECT SearchKey, ItemMei FROM mKoumoku WHERE ") + where +
                             QStringLiteral(" ORDER BY SortKey"));
    q.bind(QStringLiteral("ShikyuKubun"), kind);
    q.bind(QStringLiteral("ItemGroup"), group);
    std::vector<Listed> out;
    for (q.open(); !q.eof(); q.next())
        out.push_back({q.field(0).asInteger(), q.field(1).asString()});
    return out;
}

OperandNode branch(const QString& caption)
{
    OperandNode n;
    n.caption = caption;
    return n;
}

// The brackets become part of the inserted text and tell which kind of operand a name is; the
// caption stays bare. Every leaf made here is marked as a pay item.
void addItems(OperandNode& group, const std::vector<Listed>& items, const QString& open, const QString& close)
{
    for (const Listed& i : items) {
        OperandNode leaf;
        leaf.caption = i.name;
        leaf.key = i.key;
        leaf.insertText = open + i.name + close;
        leaf.payItem = true;
        group.children.push_back(std::move(leaf));
    }
}

}  // namespace

std::vector<OperandNode> operandTree(const db::Database& company, int payKind)
{
    const QString byKindGroup = QStringLiteral("(ShikyuKubun = :ShikyuKubun) AND (ItemGroup = :ItemGroup) AND ");
    std::vector<OperandNode> roots;
    for (int kind : {kSalary, kBonus}) {
        OperandNode root = branch(payKindCaption(kind));
        // A salary item and a bonus item may have the same name, as readFormulaNames keeps them in
        // separate tables; the bracket shape tells them apart.
        const QString open = kind == kSalary ? QStringLiteral("［") : QStringLiteral("〔");
        const QString close = kind == kSalary ? QStringLiteral("］") : QStringLiteral("〕");
        for (int group : {kAttendance, kPayment, kDeduction}) {
            OperandNode g = branch(groupCaption(group));
            QString where;
            // The pay kind being edited offers a wide choice of attributes, the other kind only 0
            // and 2, and no attendance items. When salary is edited, the bonus attendance group
            // therefore gets no condition.
            if (kind == payKind) {
                if (group != kPayment)
                    where = byKindGroup + QStringLiteral("(ItemAttr < 5)");
                else if (kind == kSalary)
                    where = byKindGroup + QStringLiteral("(ItemAttr IN (0,1,2,3,4,6))");
                else
                    // The bonus itself (item 32) is offered whatever its group.
                    where = byKindGroup + QStringLiteral("(ItemAttr < 5) OR (SearchKey = 32)");
            } else if (group != kAttendance) {
                where = byKindGroup + QStringLiteral("((ItemAttr = 0) OR (ItemAttr = 2))");
            }
            // A group without a condition is still added below as an empty branch, so both pay
            // kinds have the same three groups.
            if (!where.isEmpty())
                addItems(g, listItems(company, where, kind, group), open, close);
            root.children.push_back(std::move(g));
        }
        roots.push_back(std::move(root));
    }

    OperandNode personal = branch(QStringLiteral("計算(個人単価)"));
    for (int kind : {kSalary, kBonus}) {
        OperandNode k = branch(payKindCaption(kind));
        for (int group : {kPayment, kDeduction}) {
            OperandNode g = branch(groupCaption(group));
            // This branch does not depend on payKind: both kinds are listed in full. It takes the
            // items with KeisanKubun 0, whereas formulaItems lists those with 1.
            addItems(g, listItems(company, byKindGroup + QStringLiteral("((ItemAttr = 4) AND (KeisanKubun = 0))"), kind, group),
                     kind == kSalary ? QStringLiteral("「") : QStringLiteral("『"),
                     kind == kSalary ? QStringLiteral("」") : QStringLiteral("』"));
            k.children.push_back(std::move(g));
        }
        personal.children.push_back(std::move(k));
    }
    roots.push_back(std::move(personal));

    OperandNode prices = branch(QStringLiteral("計算単価"));
    // Only rows with ItemAttr 1 are offered, while readFormulaNames takes the names of all rows in
    // mKeisanT. The leaves keep payItem false, as a unit price is not an item with formulas to
    // follow.
    db::Query q(company, QStringLiteral("SELECT SearchKey, ItemMei FROM mKeisanT WHERE ItemAttr = 1 ORDER BY SearchKey"));
    for (q.open(); !q.eof(); q.next()) {
        OperandNode leaf;
        leaf.key = q.field(0).asInteger();
        leaf.caption = q.field(1).asString();
        leaf.insertText = QStringLiteral("｛") + leaf.caption + QStringLiteral("｝");
        prices.children.push_back(std::move(leaf));
    }
    roots.push_back(std::move(prices));

    OperandNode special = branch(QStringLiteral("就業日数／時間"));
    // The keys count down from -1 in the order of specialOperands(), so reordering that list
    // changes which key an entry gets.
    int key = -1;
    for (const auto& [name, code] : specialOperands()) {
        OperandNode leaf;
        leaf.key = key--;
        leaf.caption = name;
        leaf.insertText = QStringLiteral("《") + name + QStringLiteral("》");
        special.children.push_back(std::move(leaf));
    }
    roots.push_back(std::move(special));
    return roots;
}

std::vector<FormulaItemRow> formulaItems(const db::Database& company, int payKind, int group)
{
    // The display forms are selected, not the coded ones, because these rows feed the editor.
    // Columns 3 to 5 must stay in slot order, since they are copied by position into display[0] to
    // display[2].
    db::Query q(company, QStringLiteral("SELECT SearchKey, ItemMei, ItemSign, JyoukenSikiG, KeisanSikiTrueG, "
                                        "KeisanSikiFalseG, HasuuKubun2 FROM mKoumoku "
                                        "WHERE ShikyuKubun = :K AND ItemGroup = :G AND ItemAttr = 4 "
                                        "AND SearchKey <> 15 AND SearchKey <> 16 AND KeisanKubun = 1 "
                                        "ORDER BY SortKey"));
    q.bind(QStringLiteral("K"), payKind);
    q.bind(QStringLiteral("G"), group);
    std::vector<FormulaItemRow> out;
    for (q.open(); !q.eof(); q.next()) {
        FormulaItemRow r;
        r.key = q.field(0).asInteger();
        r.name = q.field(1).asString();
        r.sign = q.field(2).asString();
        for (int s = 0; s < 3; ++s)
            r.display[size_t(s)] = q.field(3 + s).asString();
        r.rounding = q.field(6).asInteger();
        out.push_back(std::move(r));
    }
    return out;
}

}  // namespace wd::masters
