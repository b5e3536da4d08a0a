/*
 * Reads payroll formulas in two spellings, checks their grammar and works out their value.
 * compileFormula takes the display form, with full-width signs and bracketed names, and returns
 * the coded form; parseCoded reads the coded form into a tree that ParsedFormula::evaluate walks.
 * Each spelling has its own lexer, but both yield the same tokens for one Parser, so the two
 * accept the same grammar. The failing result is nullopt throughout, while a blank text is a
 * valid, empty formula. evaluateItemFormula joins the pieces: a condition picks one of two
 * expressions, and that one is evaluated.
 */
#include "foundation/formula/FormulaLanguage.h"

#include <QRegularExpression>

#include <algorithm>
#include <cmath>

#include <vector>

namespace wd::formula {

namespace FormulaText {
// displayOperator compares code points itself and does not use these strings, so a sign changed
// here has to be changed there as well.
const QString Plus = QStringLiteral("＋");
const QString Minus = QStringLiteral("－");
const QString Times = QStringLiteral("×");
const QString Divide = QStringLiteral("÷");
const QString Open = QStringLiteral("（");
const QString Close = QStringLiteral("）");
const QString Equal = QStringLiteral("＝");
const QString NotEqual = QStringLiteral("≠");
const QString Less = QStringLiteral("＜");
const QString Greater = QStringLiteral("＞");
const QString LessEqual = QStringLiteral("≦");
const QString GreaterEqual = QStringLiteral("≧");
const QString And = QStringLiteral("＆");
const QString Or = QStringLiteral("｜");
}  // namespace FormulaText

// Names as they stand between 《 and 》, each with its operand code. resolve compares them exactly:
// the digit is full-width while the round brackets are ASCII, and any other spelling finds
// nothing.
const QList<std::pair<QString, QString>>& specialOperands()
{
    static const QList<std::pair<QString, QString>> list = {
        {QStringLiteral("就業日数(１ヶ月)"), QString::fromLatin1(kWorkDaysMonthCode)},
        {QStringLiteral("就業時間(１日)"), QString::fromLatin1(kWorkHoursDayCode)},
        {QStringLiteral("就業時間(１ヶ月)"), QString::fromLatin1(kWorkHoursMonthCode)},
    };
    return list;
}

namespace {

enum class Tok { Number, Operand, Plus, Minus, Times, Divide, Open, Close, Eq, Ne, Lt, Gt, Le, Ge, And, Or };

struct Token {
    Tok kind;
    QString text;  // a number as written, an operand's code
};

// Numbers and operands give an empty text, as compileFormula writes those itself. The words need
// no blanks around them: in "[1]=2and[3]=4" the number ends at the "a" and the word at the "[", so
// lexCoded splits it rightly.
const char* codedText(Tok t)
{
    switch (t) {
    case Tok::Plus: return "+";
    case Tok::Minus: return "-";
    case Tok::Times: return "*";
    case Tok::Divide: return "/";
    case Tok::Open: return "(";
    case Tok::Close: return ")";
    case Tok::Eq: return "=";
    case Tok::Ne: return "<>";
    case Tok::Lt: return "<";
    case Tok::Gt: return ">";
    case Tok::Le: return "<=";
    case Tok::Ge: return ">=";
    case Tok::And: return "and";
    case Tok::Or: return "or";
    default: return "";
    }
}

bool isComparison(Tok t)
{
    return t == Tok::Eq || t == Tok::Ne || t == Tok::Lt || t == Tok::Gt || t == Tok::Le || t == Tok::Ge;
}

// The limit itself is allowed, on either side of zero. Infinity and NaN fail on isfinite.
bool withinAmounts(double v)
{
    return std::isfinite(v) && std::fabs(v) <= kLargestAmount;
}

// ASCII digits only. A full-width digit is no number here and no operator either, so it makes the
// display text invalid.
bool isNumberChar(QChar c)
{
    return c == QLatin1Char('.') || (c >= QLatin1Char('0') && c <= QLatin1Char('9'));
}

// The longest run of digits and points from i; false unless it reads as one
// number ("1.2.3" and "." do not) that an amount can hold.
bool readNumber(const QString& text, qsizetype& i, QString& out)
{
    // i ends behind the run even when the run is refused. A sign is never part of the number; the
    // parser handles it. "5." and ".5" both pass the pattern.
    const qsizetype start = i;
    while (i < text.size() && isNumberChar(text[i]))
        ++i;
    out = text.mid(start, i - start);
    static const QRegularExpression number(QStringLiteral("^(\\d+\\.?\\d*|\\.\\d+)$"));
    return number.match(out).hasMatch() && withinAmounts(out.toDouble());
}

// Full-width characters of the display form. Two code points stand for the
// full-width minus, as the Japanese code pages map it either way.
enum class Bracket { None, Salary, Bonus, SalaryPrice, BonusPrice, UnitPrice, Special };

Bracket openingBracket(QChar c)
{
    switch (c.unicode()) {
    case 0xFF3B: return Bracket::Salary;       // ［
    case 0x3014: return Bracket::Bonus;        // 〔
    case 0x300C: return Bracket::SalaryPrice;  // 「
    case 0x300E: return Bracket::BonusPrice;   // 『
    case 0xFF5B: return Bracket::UnitPrice;    // ｛
    case 0x300A: return Bracket::Special;      // 《
    }
    return Bracket::None;
}

bool isClosingBracket(QChar c)
{
    // The partners of the six opening brackets. A new pair belongs in both switches: without its
    // closing half, a name would run on to the next bracket known here or to the end of the text.
    switch (c.unicode()) {
    case 0xFF3D:  // ］
    case 0x3015:  // 〕
    case 0x300D:  // 」
    case 0x300F:  // 』
    case 0xFF5D:  // ｝
    case 0x300B:  // 》
        return true;
    }
    return false;
}

std::optional<Tok> displayOperator(QChar c)
{
    // ASCII signs are missing on purpose of the form: "1+2" typed in half-width does not compile,
    // "1＋2" does.
    switch (c.unicode()) {
    case 0xFF0B: return Tok::Plus;    // ＋
    case 0xFF0D:                      // －
    case 0x2212: return Tok::Minus;
    case 0x00D7: return Tok::Times;   // ×
    case 0x00F7: return Tok::Divide;  // ÷
    case 0xFF08: return Tok::Open;    // （
    case 0xFF09: return Tok::Close;   // ）
    case 0xFF1D: return Tok::Eq;      // ＝
    case 0x2260: return Tok::Ne;      // ≠
    case 0xFF1C: return Tok::Lt;      // ＜
    case 0xFF1E: return Tok::Gt;      // ＞
    case 0x2266: return Tok::Le;      // ≦
    case 0x2267: return Tok::Ge;      // ≧
    case 0xFF06: return Tok::And;     // ＆
    case 0xFF5C: return Tok::Or;      // ｜
    }
    return std::nullopt;
}

std::optional<QString> resolve(Bracket b, const QString& name, const FormulaNames& names)
{
    // The price brackets add a K to the item's code, so an item coded 12 is 12 in ［］ and 12K in
    // 「」. A name that is not in its table gives nullopt, which makes the whole formula invalid.
    switch (b) {
    case Bracket::Salary:
    case Bracket::SalaryPrice:
        if (const auto it = names.salaryItems.constFind(name); it != names.salaryItems.constEnd())
            return b == Bracket::Salary ? *it : *it + QLatin1Char('K');
        break;
    case Bracket::Bonus:
    case Bracket::BonusPrice:
        if (const auto it = names.bonusItems.constFind(name); it != names.bonusItems.constEnd())
            return b == Bracket::Bonus ? *it : *it + QLatin1Char('K');
        break;
    case Bracket::UnitPrice:
        if (const auto it = names.unitPrices.constFind(name); it != names.unitPrices.constEnd())
            return *it;
        break;
    case Bracket::Special:
        for (const auto& [special, code] : specialOperands())
            if (special == name)
                return code;
        break;
    case Bracket::None: break;
    }
    return std::nullopt;
}

std::optional<std::vector<Token>> lexDisplay(const QString& text, FormulaKind kind, const FormulaNames& names)
{
    std::vector<Token> out;
    qsizetype i = 0;
    while (i < text.size()) {
        const QChar c = text[i];
        // The ideographic space counts as a blank here, as it does in blank(). lexCoded skips only
        // the ASCII one.
        if (c == QLatin1Char(' ') || c.unicode() == 0x3000) {
            ++i;
            continue;
        }
        if (isNumberChar(c)) {
            QString number;
            if (!readNumber(text, i, number))
                return std::nullopt;
            out.push_back({Tok::Number, number});
            continue;
        }
        if (const Bracket b = openingBracket(c); b != Bracket::None) {
            // Any closing bracket ends the name, not only the matching one.
            qsizetype end = i + 1;
            while (end < text.size() && !isClosingBracket(text[end]))
                ++end;
            if (end >= text.size())
                return std::nullopt;
            const std::optional<QString> code = resolve(b, text.mid(i + 1, end - i - 1), names);
            if (!code)
                return std::nullopt;
            // i still stands on the opening bracket, so it has to jump past the closing one. The
            // name between them was taken as written, blanks included.
            out.push_back({Tok::Operand, *code});
            i = end + 1;
            continue;
        }
        const std::optional<Tok> op = displayOperator(c);
        if (!op)
            return std::nullopt;  // letters, line breaks, full-width digits, a stray closing bracket ...
        const bool arithmetic = *op == Tok::Plus || *op == Tok::Minus || *op == Tok::Times || *op == Tok::Divide ||
                                *op == Tok::Open || *op == Tok::Close;
        // An expression may not compare. The parser would refuse it too, since a comparison makes
        // a truth and a truth never turns back into a number; lexCoded, which does not know the
        // kind, relies on that check alone.
        if (!arithmetic && kind == FormulaKind::Expression)
            return std::nullopt;
        out.push_back({*op, QString()});
        ++i;
    }
    return out;
}

std::optional<std::vector<Token>> lexCoded(const QString& text)
{
    std::vector<Token> out;
    qsizetype i = 0;
    while (i < text.size()) {
        const QChar c = text[i];
        if (c == QLatin1Char(' ')) {
            ++i;
            continue;
        }
        if (isNumberChar(c)) {
            QString number;
            if (!readNumber(text, i, number))
                return std::nullopt;
            out.push_back({Tok::Number, number});
            continue;
        }
        if (c == QLatin1Char('[')) {
            const qsizetype end = text.indexOf(QLatin1Char(']'), i + 1);
            // The code needs at least one character: in "[]" the closing bracket is found at i + 1
            // and the text is refused. What the code says is not checked here.
            if (end < 0 || end == i + 1)
                return std::nullopt;
            out.push_back({Tok::Operand, text.mid(i + 1, end - i - 1)});
            i = end + 1;
            continue;
        }
        if (c.isLetter() && c.unicode() < 128) {
            const qsizetype start = i;
            while (i < text.size() && text[i].unicode() < 128 && text[i].isLetter())
                ++i;
            // The whole run of letters is one word, in any case: "AND" is read, "andor" is not.
            const QString word = text.mid(start, i - start).toLower();
            if (word == QLatin1String("and"))
                out.push_back({Tok::And, QString()});
            else if (word == QLatin1String("or"))
                out.push_back({Tok::Or, QString()});
            else
                return std::nullopt;
            continue;
        }
        // At the end of the text this is a null character, which matches no second half, so a
        // final "<" is read as a plain Lt and left for the parser to refuse.
        const QChar next = i + 1 < text.size() ? text[i + 1] : QChar();
        Tok t;
        switch (c.unicode()) {
        case '+': t = Tok::Plus; break;
        case '-': t = Tok::Minus; break;
        case '*': t = Tok::Times; break;
        case '/': t = Tok::Divide; break;
        case '(': t = Tok::Open; break;
        case ')': t = Tok::Close; break;
        case '=': t = Tok::Eq; break;
        case '<':
            if (next == QLatin1Char('>') || next == QLatin1Char('=')) {
                t = next == QLatin1Char('>') ? Tok::Ne : Tok::Le;
                // Steps over the first character of a two-character sign; the common step at the
                // end of the loop takes the second.
                ++i;
            } else {
                t = Tok::Lt;
            }
            break;
        case '>':
            if (next == QLatin1Char('=')) {
                t = Tok::Ge;
                ++i;
            } else {
                t = Tok::Gt;
            }
            break;
        default: return std::nullopt;  // a stray "]" among them
        }
        out.push_back({t, QString()});
        ++i;
    }
    return out;
}

}  // namespace

// ---------------------------------------------------------------------------
// The grammar

struct ParsedFormula::Tree {
    // Unary plus has no entry, because it leaves no node. Truths are held as numbers, 1 and 0.
    enum class Op { Number, Operand, Negate, Add, Sub, Mul, Div, Eq, Ne, Lt, Gt, Le, Ge, And, Or };
    struct Node {
        Op op;
        double number = 0;
        QString code;
        int operand = -1;  // the operand's place in operands
        int lhs = -1, rhs = -1;
        int depth = 1;  // the longest path to a leaf, this node counted
    };
    // Nodes refer to each other by index, as a pointer would dangle when the vector grows.
    // Children are added before their parent.
    std::vector<Node> nodes;
    int root = -1;
    // One entry for each time an operand occurs, in reading order: "[A]+[A]" gives two, with
    // places 0 and 1.
    QStringList operands;
};

namespace {

using Tree = ParsedFormula::Tree;
using Op = Tree::Op;

// Bounds of a formula's nesting: brackets and signs the reader descends
// into, and the depth of the tree the evaluation walks. Both read and
// evaluate by recursion, so a stored text of thousands of "(" or "+" must be
// refused, not followed down the stack.
constexpr int kMaxNesting = 100;
// A flat run deepens the tree too, as each operator sits on top of the run before it: n plain
// numbers joined by "+" have depth n, so 501 of them are refused with no bracket at all.
constexpr int kMaxTreeDepth = 500;

// A recursive-descent reader of the token list. Each rule gives the index of
// its node and whether it is a truth; -1 for a malformed text.
class Parser {
public:
    // Keeps references to both, so the tokens and the tree have to outlive the parser. It reads
    // from the first token once and is good for one parse.
    Parser(const std::vector<Token>& tokens, Tree& tree) : t_(tokens), tree_(tree) {}

    // The root, when the whole list is one formula of the kind.
    bool parse(FormulaKind kind)
    {
        bool truth = false;
        const int root = condition(truth);
        // Tokens left over mean a malformed text: in "1 2" the grammar stops after the first
        // number. The root is set only at the end, so a tree from a failed parse still counts as
        // empty.
        if (root < 0 || pos_ != t_.size() || tooDeep_)
            return false;
        if (truth != (kind == FormulaKind::Condition))
            return false;
        tree_.root = root;
        return true;
    }

private:
    bool at(Tok k) const { return pos_ < t_.size() && t_[pos_].kind == k; }

    // Depth is found from the children, which are complete by now, so no second walk is needed. A
    // missing child is -1 and is skipped.
    int node(Op op, int lhs = -1, int rhs = -1)
    {
        int depth = 1;
        for (int child : {lhs, rhs})
            if (child >= 0)
                depth = std::max(depth, tree_.nodes[size_t(child)].depth + 1);
        if (depth > kMaxTreeDepth) {
            tooDeep_ = true;
            return -1;
        }
        tree_.nodes.push_back({op, 0, QString(), -1, lhs, rhs, depth});
        return int(tree_.nodes.size()) - 1;
    }

    // Counts one level of descent for its scope.
    struct Descent {
        explicit Descent(Parser& p) : p_(p) { ++p_.nesting_; }
        ~Descent() { --p_.nesting_; }
        Parser& p_;
    };

    // A left-associative run of one precedence level: operands of the next
    // level joined by the level's operators, all truths (and, or) or all
    // numbers (arithmetic).
    int chain(bool& truth, int (Parser::*operand)(bool&), std::initializer_list<std::pair<Tok, Op>> ops, bool truths)
    {
        int lhs = (this->*operand)(truth);
        while (lhs >= 0 && pos_ < t_.size()) {
            const auto op = std::find_if(ops.begin(), ops.end(), [&](const auto& o) { return o.first == t_[pos_].kind; });
            if (op == ops.end())
                break;
            ++pos_;
            bool rightTruth = false;
            const int rhs = (this->*operand)(rightTruth);
            if (rhs < 0 || truth != truths || rightTruth != truths)
                return -1;
            lhs = node(op->second, lhs, rhs);
        }
        return lhs;
    }

    // The levels from loosest to tightest are or, and, comparison, sum, product, sign. Each calls
    // the next one down, and only a bracket leads back up to this one.
    int condition(bool& truth) { return chain(truth, &Parser::conjunction, {{Tok::Or, Op::Or}}, true); }
    int conjunction(bool& truth) { return chain(truth, &Parser::relation, {{Tok::And, Op::And}}, true); }

    // Takes at most one comparison, between two numbers. In "1<2<3" the second "<" stays unread
    // and parse refuses the text.
    int relation(bool& truth)
    {
        const int lhs = sum(truth);
        if (lhs < 0 || pos_ >= t_.size() || !isComparison(t_[pos_].kind))
            return lhs;
        const Tok cmp = t_[pos_++].kind;
        bool rightTruth = false;
        const int rhs = sum(rightTruth);
        if (rhs < 0 || truth || rightTruth)
            return -1;
        truth = true;
        static const std::pair<Tok, Op> ops[] = {{Tok::Eq, Op::Eq}, {Tok::Ne, Op::Ne}, {Tok::Lt, Op::Lt},
                                                 {Tok::Gt, Op::Gt}, {Tok::Le, Op::Le}, {Tok::Ge, Op::Ge}};
        for (const auto& [tok, op] : ops)
            if (tok == cmp)
                return node(op, lhs, rhs);
        // Reached only if isComparison accepts a sign that the table above lacks, so the two have
        // to be kept in step.
        return -1;
    }

    int sum(bool& truth) { return chain(truth, &Parser::product, {{Tok::Plus, Op::Add}, {Tok::Minus, Op::Sub}}, false); }
    int product(bool& truth) { return chain(truth, &Parser::unary, {{Tok::Times, Op::Mul}, {Tok::Divide, Op::Div}}, false); }

    int unary(bool& truth)
    {
        // Cleared here, at the bottom of the descent, so that a caller sees true only when a
        // bracket holds a condition.
        truth = false;
        const Descent descent(*this);
        if (nesting_ > kMaxNesting) {
            tooDeep_ = true;
            return -1;
        }
        if (pos_ >= t_.size())
            return -1;
        const Token& tok = t_[pos_];
        switch (tok.kind) {
        case Tok::Plus:
        case Tok::Minus: {
            ++pos_;
            // A sign binds tighter than any operator: -2*3 is (-2)*3, and 2*-3 is allowed. A sign
            // before a truth is refused.
            const int operand = unary(truth);
            if (operand < 0 || truth)
                return -1;
            return tok.kind == Tok::Minus ? node(Op::Negate, operand) : operand;
        }
        case Tok::Number: {
            ++pos_;
            // A node without children has depth 1 and cannot be refused, so the index may be used
            // without a check.
            const int n = node(Op::Number);
            tree_.nodes[size_t(n)].number = tok.text.toDouble();
            return n;
        }
        case Tok::Operand: {
            ++pos_;
            const int n = node(Op::Operand);
            tree_.nodes[size_t(n)].code = tok.text;
            // The place is taken before the append, so it is the index the code is about to get.
            tree_.nodes[size_t(n)].operand = int(tree_.operands.size());
            tree_.operands.append(tok.text);
            return n;
        }
        case Tok::Open: {
            ++pos_;
            // Starts again from the loosest level and hands the truth flag outwards.
            // "(1<2)and(3<4)" is read, while "2*(1<2)" fails in the chain of the product.
            const int inner = condition(truth);
            if (inner < 0 || !at(Tok::Close))
                return -1;
            ++pos_;
            return inner;
        }
        default: return -1;
        }
    }

    const std::vector<Token>& t_;
    Tree& tree_;
    size_t pos_ = 0;
    int nesting_ = 0;
    bool tooDeep_ = false;
};

// Gives nullopt as soon as a needed part has no value. Recursion is bounded by the depth that
// Parser::node allowed. Comparisons are made on the doubles as they are, with no tolerance.
std::optional<double> evaluateNode(const Tree& tree, int n, const ParsedFormula::OperandAt& value)
{
    const Tree::Node& node = tree.nodes[size_t(n)];
    switch (node.op) {
    case Op::Number: return node.number;
    case Op::Operand: return value(node.operand);
    case Op::Negate: {
        const auto v = evaluateNode(tree, node.lhs, value);
        return v ? std::optional<double>(-*v) : std::nullopt;
    }
    case Op::And:
    case Op::Or: {
        const auto a = evaluateNode(tree, node.lhs, value);
        if (!a)
            return std::nullopt;
        // The left side may decide alone, and then the right side is not evaluated, so a missing
        // value there does no harm. With [B] at 0, "[B]<>0and10/[B]>1" gives 0 and never divides.
        if ((node.op == Op::And && *a == 0) || (node.op == Op::Or && *a != 0))
            return *a != 0 ? 1.0 : 0.0;
        const auto b = evaluateNode(tree, node.rhs, value);
        if (!b)
            return std::nullopt;
        return *b != 0 ? 1.0 : 0.0;
    }
    default: break;
    }
    const auto a = evaluateNode(tree, node.lhs, value);
    const auto b = evaluateNode(tree, node.rhs, value);
    if (!a || !b)
        return std::nullopt;
    switch (node.op) {
    case Op::Add: return *a + *b;
    case Op::Sub: return *a - *b;
    case Op::Mul: return *a * *b;
    case Op::Div:
        // A division by zero has no value, and that carries up to the whole formula unless an
        // "and" or "or" skips this part.
        if (*b == 0)
            return std::nullopt;
        return *a / *b;
    case Op::Eq: return *a == *b ? 1.0 : 0.0;
    case Op::Ne: return *a != *b ? 1.0 : 0.0;
    case Op::Lt: return *a < *b ? 1.0 : 0.0;
    case Op::Gt: return *a > *b ? 1.0 : 0.0;
    case Op::Le: return *a <= *b ? 1.0 : 0.0;
    case Op::Ge: return *a >= *b ? 1.0 : 0.0;
    default: return std::nullopt;
    }
}

// True for an empty text as well. Line breaks and tabs are not blanks here.
bool blank(const QString& text)
{
    for (QChar c : text)
        if (c != QLatin1Char(' ') && c.unicode() != 0x3000)
            return false;
    return true;
}

}  // namespace

// Defaulted here and not where the class is declared, since destroying the Tree behind tree_ needs
// its complete type.
ParsedFormula::ParsedFormula() = default;
ParsedFormula::~ParsedFormula() = default;
ParsedFormula::ParsedFormula(ParsedFormula&&) noexcept = default;
ParsedFormula& ParsedFormula::operator=(ParsedFormula&&) noexcept = default;

// True for a blank text, which gets no tree, as well as for a default-constructed formula.
bool ParsedFormula::isEmpty() const
{
    return !tree_ || tree_->root < 0;
}

QStringList ParsedFormula::operands() const
{
    return tree_ ? tree_->operands : QStringList();
}

// Looks up each operand by its code and passes on to the overload that works by place. Without a
// callback the operands have no value, but a formula made of numbers alone still gives its result.
std::optional<double> ParsedFormula::evaluate(const OperandValue& value) const
{
    if (isEmpty())
        return std::nullopt;
    const auto byCode = [&](int i) { return value ? value(tree_->operands[i]) : std::nullopt; };
    return evaluate(OperandAt(byCode));
}

// The place handed to the callback is an index into operands(), so a caller can fetch the values
// once into a list of the same order.
std::optional<double> ParsedFormula::evaluate(const OperandAt& value) const
{
    if (isEmpty())
        return std::nullopt;
    // Only the end result is held to the limit. A step in between may pass it, as long as the
    // result comes back within.
    const std::optional<double> v = evaluateNode(*tree_, tree_->root, value);
    if (v && !withinAmounts(*v))
        return std::nullopt;
    return v;
}

std::optional<QString> compileFormula(const QString& display, FormulaKind kind, const FormulaNames& names)
{
    if (display.size() > kMaxFormulaLength)
        return std::nullopt;
    // An empty string, not nullopt: a formula cleared by the user is valid and is kept as empty.
    if (blank(display))
        return QString();
    const auto tokens = lexDisplay(display, kind, names);
    if (!tokens)
        return std::nullopt;
    // The tree serves only to check the grammar and is dropped. The coded text is written from the
    // tokens, so brackets stay as typed and blanks between the tokens go: "［X］ × 1.5" with X coded
    // 7 becomes "[7]*1.5".
    Tree tree;
    if (!Parser(*tokens, tree).parse(kind))
        return std::nullopt;
    QString coded;
    for (const Token& t : *tokens) {
        if (t.kind == Tok::Number)
            coded += t.text;
        else if (t.kind == Tok::Operand)
            coded += QLatin1Char('[') + t.text + QLatin1Char(']');
        else
            coded += QLatin1String(codedText(t.kind));
    }
    // Codes are longer than short names: what is kept must read again.
    if (coded.size() > kMaxFormulaLength)
        return std::nullopt;
    return coded;
}

// Takes codes without asking whether they exist; an unknown one shows only in evaluate, when the
// callback gives no value for it.
std::optional<ParsedFormula> parseCoded(const QString& coded, FormulaKind kind)
{
    ParsedFormula f;
    if (coded.size() > kMaxFormulaLength)
        return std::nullopt;
    // No tree is made, so isEmpty() is true and evaluate gives nullopt. A caller that wants
    // another value for a blank formula has to ask isEmpty() first.
    if (blank(coded))
        return f;
    const auto tokens = lexCoded(coded);
    if (!tokens)
        return std::nullopt;
    f.tree_ = std::make_unique<Tree>();
    if (!Parser(*tokens, *f.tree_).parse(kind))
        return std::nullopt;
    return f;
}

// Searches for brackets without parsing, so it also lists the operands of a text that parseCoded
// refuses. Repeated codes stay in the list, "[]" gives an empty one, and a "[" that is never
// closed ends the search: "[A]+[B" gives only A.
QStringList scanOperands(const QString& coded)
{
    QStringList out;
    qsizetype i = coded.indexOf(QLatin1Char('['));
    while (i >= 0) {
        const qsizetype end = coded.indexOf(QLatin1Char(']'), i + 1);
        if (end < 0)
            break;
        out.append(coded.mid(i + 1, end - i - 1));
        i = coded.indexOf(QLatin1Char('['), end + 1);
    }
    return out;
}

std::optional<double> evaluateItemFormula(const QString& condition, const QString& whenTrue, const QString& whenFalse,
                                          const ParsedFormula::OperandValue& value)
{
    const auto cond = parseCoded(condition, FormulaKind::Condition);
    if (!cond)
        return std::nullopt;
    // A blank condition holds, so the first expression is then used.
    bool holds = true;
    if (!cond->isEmpty()) {
        const auto truth = cond->evaluate(value);
        // A condition without a value picks neither side. Taking it as false would quietly give
        // the amount of the second expression.
        if (!truth)
            return std::nullopt;
        holds = *truth != 0;
    }
    // Only the chosen text is parsed, so an error in the other one does not show. With "[A]>10",
    // "[A]*2" and a blank third text, A = 12 gives 24 and A = 5 gives 0.
    const auto expr = parseCoded(holds ? whenTrue : whenFalse, FormulaKind::Expression);
    if (!expr)
        return std::nullopt;
    if (expr->isEmpty())
        return 0.0;
    return expr->evaluate(value);
}

}  // namespace wd::formula
