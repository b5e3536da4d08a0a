// The formula language of calculated pay items.
//
// A formula is kept twice. The display form is what the operator builds:
// operand names in full-width brackets and full-width operators,
//
//     （［基本給］＋｛普通残業単価｝）×1.25
//
// and the coded form is what the rest of the system reads: each operand as
// its code in square brackets, ASCII operators, no blanks,
//
//     ([SHIKYU0014]+[KEITAN0003])*1.25
//
// The brackets say what an operand is: ［］ a salary item, 〔〕 a bonus item,
// 「」 and 『』 the employee's personal unit price of a salary or bonus item
// (code + "K"), ｛｝ a calculation unit price, 《》 one of three company
// values. An expression knows ＋ － × ÷ （ ）; a condition also ＝ ≠ ＜ ＞
// ≦ ≧ and ＆ ｜ ("and", "or").
//
// Both forms are read by one grammar, with the usual precedence:
//
//     condition  := conjunction { "or" conjunction }
//     conjunction:= relation { "and" relation }
//     relation   := sum [ ("=" | "<>" | "<" | ">" | "<=" | ">=") sum ]
//     sum        := product { ("+" | "-") product }
//     product    := unary { ("*" | "/") unary }
//     unary      := ("+" | "-") unary | number | operand | "(" condition ")"
//
// where "and" and "or" join truths, comparisons join numbers and do not
// chain, and arithmetic joins numbers. An expression must be a number and a
// condition a truth. Nothing here builds SQL: the grammar is the check.
// Nesting deeper than a hundred brackets or signs, a chain of more than
// five hundred operators, a text longer than kMaxFormulaLength or a number
// beyond what an amount holds is refused as malformed; a value beyond what
// an amount holds is no value.
#pragma once

#include <QHash>
#include <QString>
#include <QStringList>

#include <functional>
#include <memory>
#include <optional>

namespace wd::formula {

enum class FormulaKind { Expression, Condition };

// The longest formula text, display or coded, that is read or compiled:
// the formula fields of a pay item keep nothing longer.
inline constexpr int kMaxFormulaLength = 30000;
// The largest amount of money a payslip holds (ten-thousandths of a yen in
// 64 bits), in yen.
inline constexpr double kLargestAmount = 922337203685477.5807;

// The codes of the three company values.
inline constexpr char kWorkDaysMonthCode[] = "SONOTA0001";   // 就業日数(１ヶ月)
inline constexpr char kWorkHoursDayCode[] = "SONOTA0002";    // 就業時間(１日)
inline constexpr char kWorkHoursMonthCode[] = "SONOTA0003";  // 就業時間(１ヶ月)

// The names an operand may take and the codes they stand for.
struct FormulaNames {
    QHash<QString, QString> salaryItems;  // ItemMei -> ItemSign, ShikyuKubun 0
    QHash<QString, QString> bonusItems;   // ShikyuKubun 1
    QHash<QString, QString> unitPrices;   // mKeisanT ItemMei -> ItemSign
};

// The special names of 《》 and their codes, in the order of their codes.
const QList<std::pair<QString, QString>>& specialOperands();

// The full-width operator characters as the editor inserts them.
namespace FormulaText {
extern const QString Plus, Minus, Times, Divide, Open, Close;
extern const QString Equal, NotEqual, Less, Greater, LessEqual, GreaterEqual, And, Or;
}  // namespace FormulaText

// A formula read by the grammar. Empty text makes an empty formula.
class ParsedFormula {
public:
    ParsedFormula();
    ~ParsedFormula();
    ParsedFormula(ParsedFormula&&) noexcept;
    ParsedFormula& operator=(ParsedFormula&&) noexcept;

    bool isEmpty() const;
    // The operand codes in the order they stand in the text.
    QStringList operands() const;

    // The value of an expression, or the truth of a condition (1 or 0);
    // nullopt when an operand has no value or a division by zero comes.
    using OperandValue = std::function<std::optional<double>(const QString& code)>;
    std::optional<double> evaluate(const OperandValue& value) const;

    // The value of operand i of operands(), asked as the evaluation meets
    // it: a caller that resolved the operands once reads them by place.
    // Refers to a callable that outlives the call; copies nothing.
    class OperandAt {
    public:
        template <class F>
        explicit OperandAt(const F& f)
            : callable_(&f), call_([](const void* c, int i) { return (*static_cast<const F*>(c))(i); })
        {
        }
        std::optional<double> operator()(int i) const { return call_(callable_, i); }

    private:
        const void* callable_;
        std::optional<double> (*call_)(const void*, int);
    };
    std::optional<double> evaluate(const OperandAt& value) const;

    struct Tree;  // the nodes, private to the reader

private:
    friend std::optional<ParsedFormula> parseCoded(const QString&, FormulaKind);
    std::unique_ptr<Tree> tree_;
};

// Translates a display form into its coded form; nullopt when the text is
// not a well-formed formula of its kind or names an operand that does not
// exist. An empty (or blank) text gives an empty coded form.
std::optional<QString> compileFormula(const QString& display, FormulaKind kind, const FormulaNames& names);

// Reads a coded form; nullopt when it is not a well-formed formula of its
// kind (a number against an operand, a stray "]", a comparison in an
// expression, ...).
std::optional<ParsedFormula> parseCoded(const QString& coded, FormulaKind kind);

// The operand codes of a coded form as a plain scan finds them: every text
// from "[" to the next "]"; a "[" without its "]" ends the scan.
QStringList scanOperands(const QString& coded);

// The value of a calculated item: the true expression when the condition
// holds (an empty condition holds), else the false one; an empty
// expression is 0. nullopt as evaluate() gives it, or for a coded form
// that does not parse.
std::optional<double> evaluateItemFormula(const QString& condition, const QString& whenTrue, const QString& whenFalse,
                                          const ParsedFormula::OperandValue& value);

}  // namespace wd::formula
