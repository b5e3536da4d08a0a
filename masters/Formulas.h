// The formulas of the calculated pay items as the company keeps them in
// mKoumoku: the names an operand may take, the check and save of one item's
// three formulas, the search for a formula that leads back to the item
// being edited, and the operand tree the editor offers.
#pragma once

#include "foundation/formula/FormulaLanguage.h"

#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>

#include <array>
#include <optional>
#include <vector>

namespace wd::db {
class Database;
}

namespace wd::masters {

// The language itself lives below the engine, which evaluates it too.
using namespace wd::formula;

// Which formula of an item: the condition, the expression used when it
// holds, the one used when it does not (ActiveSiki 1-3).
enum FormulaSlot : int { kNoFormula = 0, kConditionFormula = 1, kTrueFormula = 2, kFalseFormula = 3 };

FormulaKind formulaKind(int slot);
// The one message of a refused formula: "条件式が正しくありません。",
// "計算式（真）が正しくありません。", "計算式（偽）が正しくありません。".
QString formulaRefusal(int slot);
// The coded and display fields of a slot in mKoumoku.
QString codedField(int slot);
QString displayField(int slot);

// The items left out of every name search: for each of the hidden places
// (attendance 81-84, payment 121-124) the first item in key order that
// stands there, of either pay kind; 0 where none does. Raises db::DbError.
std::array<int, 8> excludedNameKeys(const db::Database& company);

// The names of the pay items (but the excluded ones) by pay kind and of
// every calculation unit price. Raises db::DbError.
FormulaNames readFormulaNames(const db::Database& company);

// The calculated items and their coded formulas, for following operands
// from item to item.
class FormulaGraph {
public:
    // Every pay item's key, sign and attribute, and the coded formulas of
    // the calculated ones. Raises db::DbError.
    static FormulaGraph read(const db::Database& company);

    // Whether the formulas of item `key`, directly or through other
    // calculated items, use the item whose sign is `sign` (its value; its
    // personal unit price is another operand). Each item is followed once,
    // so formulas that already lead round in a circle end the search.
    bool leadsTo(int key, const QString& sign) const;
    // Whether the operands given lead to `sign` the same way.
    bool operandsLeadTo(const QStringList& operands, const QString& sign) const;

    struct Item {
        int key = 0;
        QString sign;
        int attr = 0;
        std::array<QStringList, 3> operands;  // condition, true, false
    };
    const Item* byKey(int key) const;
    const Item* bySign(const QString& sign) const;

private:
    bool follow(int index, const QString& sign, std::vector<char>& seen) const;
    bool followOperands(const QStringList& operands, const QString& sign, std::vector<char>& seen) const;
    std::vector<Item> items_;
    QHash<int, int> byKey_;
    QHash<QString, int> bySign_;
};

// The cycle check of the operand tree: true when item `itemKey` may be put
// into a formula of the item whose sign is `editedSign`, i.e. when its
// formulas never lead to the edited item. A database error is reported
// with caption and "funcKoumokuCheck" and refuses the operand.
bool funcKoumokuCheck(const db::Database& company, int itemKey, const QString& editedSign, const QString& caption);

// Compiles and checks one display form of the item whose sign is
// editedSign: the coded form, or nullopt when the formula is malformed,
// names what does not exist, or uses the edited item through its own
// operands (graph may be null to skip that test).
std::optional<QString> checkFormula(const QString& display, int slot, const FormulaNames& names,
                                    const FormulaGraph* graph, const QString& editedSign);

// The three display forms of an item, indexed by slot - 1.
using FormulaTexts = std::array<QString, 3>;

struct FormulaSaveResult {
    enum Status { Saved, Refused, Failed } status = Failed;
    int refusedSlot = kNoFormula;  // the first formula refused
};

// Saves the formulas of item `itemKey`: all three are compiled and checked
// again; when one is refused its message is shown and nothing is written.
// Otherwise the display and coded forms and the rounding (HasuuKubun2)
// are written in one transaction. A database error is reported with
// caption and "funcUpdateRecord".
FormulaSaveResult saveItemFormulas(const db::Database& company, int itemKey, const FormulaTexts& display,
                                   int rounding, const QString& caption);

// ---------------------------------------------------------------------------
// The operand tree of the editor.

struct OperandNode {
    QString caption;
    int key = 0;          // item or unit-price key; -1..-3 the company values; 0 roots and groups
    QString insertText;   // what a double click puts into the formula; "" on roots and groups
    bool payItem = false; // a pay item: checked for cycles before it is put in
    std::vector<OperandNode> children;
};

// The roots "給与", "賞与", "計算(個人単価)", "計算単価", "就業日数／時間" for the
// pay kind being edited (0 salary, 1 bonus). Raises db::DbError.
std::vector<OperandNode> operandTree(const db::Database& company, int payKind);

// The items the editor lists for a pay kind and group (1 payment, 2
// deduction): calculated by formula, but the base items 15 and 16, in place
// order: key and name.
struct FormulaItemRow {
    int key = 0;
    QString name;
    QString sign;
    FormulaTexts display;
    int rounding = 0;
};
std::vector<FormulaItemRow> formulaItems(const db::Database& company, int payKind, int group);

}  // namespace wd::masters
