// A full recompile and cycle check of a company's formulas: 300 pay items
// of which 100 are calculated, each with a condition and two expressions,
// each using the calculated item before it (a chain 100 long) beside
// attendance and payment items, unit prices and company values.
//
// Ours: the names and the formula graph read once, then every display form
// compiled, read by the grammar and followed for a way back to its item.
// The plain way: what the database check did, in raw SQLite: each name
// looked up by a prepared SELECT, the test text (operands as 1) run as a
// SELECT on an empty table, and the cycle check following operands by a
// SELECT per operand.
//
//   formula_bench [rounds]
#include "foundation/formula/FormulaLanguage.h"
#include "masters/Formulas.h"

#include "platform/db/Database.h"
#include "platform/db/Table.h"
#include "schema/CompanySchema.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <cstdio>
#include <sqlite3.h>

using namespace wd;
using namespace wd::masters;
using namespace wd::formula;

namespace {

// Keys fall into three runs: 1 to 50 are attendance items, 51 to 200 payment items with no
// formula, and 201 to 300 calculated items. The fixed offsets in displays() rely on these bounds.
constexpr int kItems = 300;
constexpr int kFormulas = 100;
constexpr int kPrices = 20;

// Key 7 gives KINTAI0007 and key 201 gives SHIKYU0201. Calculated items share the payment prefix,
// so the prefix alone does not tell them apart.
QString sign(int key)
{
    return QStringLiteral("%1%2").arg(key <= 50 ? QStringLiteral("KINTAI") : QStringLiteral("SHIKYU")).arg(key, 4, 10, QLatin1Char('0'));
}

// Names have to stay unique over all keys, because both ways find an item's sign by its name.
QString name(int key)
{
    if (key <= 50)
        return QStringLiteral("勤怠%1").arg(key);
    if (key <= kItems - kFormulas)
        return QStringLiteral("支給%1").arg(key);
    return QStringLiteral("計算%1").arg(key);
}

// Returns the condition and the two expressions in display form, in the order s = 1 to 3 that the
// callers index with s - 1. For key 201, i is 1: the condition uses items 2 and 52, the
// expressions use item 61 with unit price 2, and item 101.
std::array<QString, 3> displays(int key)
{
    const int i = key - (kItems - kFormulas);
    const int prev = key - 1;
    // Item 201 gets no link, which ends the chain. Every other operand has a key of at most 200
    // (100 + i at i = 100), so this link is the only way from one calculated item to another.
    const QString chain = i > 1 ? QStringLiteral("＋［") + name(prev) + QStringLiteral("］") : QString();
    return {QStringLiteral("（［%1］≧20）＆（［%2］＜5000）").arg(name(1 + i % 50), name(51 + i)),
            QStringLiteral("［%1］×1.25＋｛単価%2｝").arg(name(60 + i), QString::number(1 + i % kPrices)) + chain,
            QStringLiteral("［%1］÷《就業時間(１日)》－0.5").arg(name(100 + i))};
}

void makeCompany(const QString& folder)
{
    db::Database company(folder);
    company.createTable(schema::tableDef(QStringLiteral("mKoumoku")));
    company.createTable(schema::tableDef(QStringLiteral("mKeisanT")));
    // Stays empty: sqlCheck() only needs a table to select from, so that a test text is parsed and
    // run without any rows to work on.
    company.execSQL(QStringLiteral("CREATE TABLE tKeisan (SearchKey INTEGER)"));
    db::Transaction tx(company);
    db::Table prices(company, QStringLiteral("mKeisanT.db"));
    for (int p = 1; p <= kPrices; ++p) {
        prices.append();
        prices.field(QStringLiteral("SearchKey")).setAsInteger(p);
        prices.field(QStringLiteral("ItemSign")).setAsString(QStringLiteral("KEITAN%1").arg(p, 4, 10, QLatin1Char('0')));
        prices.field(QStringLiteral("ItemMei")).setAsString(QStringLiteral("単価%1").arg(p));
        prices.field(QStringLiteral("ItemAttr")).setAsInteger(1);
        prices.post();
    }
    // The same names and signs as the rows written below, held in memory so that formulas can be
    // compiled while the items are still being inserted. They must all be in before the item loop
    // starts.
    FormulaNames names;
    for (int k = 1; k <= kItems; ++k)
        names.salaryItems.insert(name(k), sign(k));
    for (int p = 1; p <= kPrices; ++p)
        names.unitPrices.insert(QStringLiteral("単価%1").arg(p), QStringLiteral("KEITAN%1").arg(p, 4, 10, QLatin1Char('0')));
    db::Table items(company, QStringLiteral("mKoumoku.db"));
    for (int k = 1; k <= kItems; ++k) {
        const bool formula = k > kItems - kFormulas;
        items.append();
        items.field(QStringLiteral("SearchKey")).setAsInteger(k);
        // Places clear of the hidden rows 121-124, whose items take no name.
        const int place = k <= 50 ? k : k - 50;
        // Payment places start again at 1 in their own group. Key 170 has place 120 and keeps it;
        // key 171 has place 121 and is stored as 125; key 300 ends at 254.
        items.field(QStringLiteral("SortKey")).setAsInteger(place >= 121 ? place + 4 : place);
        items.field(QStringLiteral("ShikyuKubun")).setAsInteger(0);
        items.field(QStringLiteral("ItemGroup")).setAsInteger(k <= 50 ? 0 : 1);
        items.field(QStringLiteral("ItemSign")).setAsString(sign(k));
        items.field(QStringLiteral("ItemMei")).setAsString(name(k));
        // The value 4 marks a calculated item, and the plain way tests for it before following an
        // operand further.
        items.field(QStringLiteral("ItemAttr")).setAsInteger(formula ? 4 : 0);
        items.field(QStringLiteral("KeisanKubun")).setAsInteger(formula ? 1 : 0);
        if (formula) {
            const auto d = displays(k);
            for (int s = 1; s <= 3; ++s) {
                items.field(displayField(s)).setAsString(d[size_t(s - 1)]);
                // The compiled result is taken as present, so every name that displays() uses must
                // be known to names or to the compiler itself.
                items.field(codedField(s)).setAsString(*compileFormula(d[size_t(s - 1)], formulaKind(s), names));
            }
        }
        items.post();
    }
    tx.commit();
}

// ---------------------------------------------------------------- ours

int ours(const db::Database& company)
{
    // Both reads are inside the timed call, so the cost of reading once is part of the figure for
    // ours.
    const FormulaNames names = readFormulaNames(company);
    const FormulaGraph graph = FormulaGraph::read(company);
    int accepted = 0;
    for (int k = kItems - kFormulas + 1; k <= kItems; ++k) {
        const FormulaGraph::Item* item = graph.byKey(k);
        const auto d = displays(k);
        // Each accepted formula adds 1, so a full pass returns 300. The item's own sign is handed
        // over as the target that no operand may lead back to.
        for (int s = 1; s <= 3; ++s)
            accepted += checkFormula(d[size_t(s - 1)], s, names, &graph, item->sign).has_value();
    }
    return accepted;
}

// ---------------------------------------------------------------- plain

struct Plain {
    // One connection and four statements, prepared once and reused by reset and bind. The struct
    // owns them all and frees them in its destructor.
    sqlite3* db = nullptr;
    sqlite3_stmt* byName = nullptr;
    sqlite3_stmt* priceByName = nullptr;
    sqlite3_stmt* bySign = nullptr;
    sqlite3_stmt* formulas = nullptr;

    // Opens a read-only connection of its own on the company's file, so the rows must already be
    // committed when it is made.
    explicit Plain(const QString& file)
    {
        sqlite3_open_v2(file.toUtf8().constData(), &db, SQLITE_OPEN_READONLY, nullptr);
        sqlite3_prepare_v2(db, "SELECT ItemSign FROM mKoumoku WHERE ShikyuKubun = 0 AND ItemMei = ?", -1, &byName, nullptr);
        sqlite3_prepare_v2(db, "SELECT ItemSign FROM mKeisanT WHERE ItemMei = ?", -1, &priceByName, nullptr);
        sqlite3_prepare_v2(db, "SELECT SearchKey, ItemAttr FROM mKoumoku WHERE ItemSign = ?", -1, &bySign, nullptr);
        sqlite3_prepare_v2(db, "SELECT JyoukenSiki, KeisanSikiTrue, KeisanSikiFalse FROM mKoumoku WHERE SearchKey = ?", -1,
                           &formulas, nullptr);
    }
    ~Plain()
    {
        // Statements go before the connection, since sqlite3_close refuses to close while any of
        // them is still open.
        for (sqlite3_stmt* s : {byName, priceByName, bySign, formulas})
            sqlite3_finalize(s);
        sqlite3_close(db);
    }

    // Gives the first column of the first match, or an empty string when there is none, which
    // compile() takes as an unknown name.
    QString lookup(sqlite3_stmt* s, const QString& n)
    {
        const QByteArray u = n.toUtf8();
        sqlite3_reset(s);
        // SQLite takes its own copy here, because the statement keeps its binding after u has gone
        // out of scope.
        sqlite3_bind_text(s, 1, u.constData(), int(u.size()), SQLITE_TRANSIENT);
        if (sqlite3_step(s) != SQLITE_ROW)
            return QString();
        return QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(s, 0)));
    }

    // The character loop of the compile, names by SELECT.
    bool compile(const QString& text, QString& coded)
    {
        // The two tables run in parallel and must keep the same order: ≧ stands at index 11, and
        // codes[11] is ">=".
        static const QString ops = QStringLiteral("＋－×÷（）＝≠＜＞≦≧＆｜");
        static const char* const codes[] = {"+", "-", "*", "/", "(", ")", "=", "<>", "<", ">", "<=", ">=", "and", "or"};
        coded.clear();
        for (qsizetype i = 0; i < text.size();) {
            const QChar c = text[i];
            // isDigit() also accepts full-width digits. The limit of 128 keeps those out, so they
            // reach the operator search and are refused there.
            if (c.isDigit() && c.unicode() < 128) {
                const qsizetype start = i;
                while (i < text.size() && ((text[i].isDigit() && text[i].unicode() < 128) || text[i] == QLatin1Char('.')))
                    ++i;
                // The loop above takes any run of digits and dots; the conversion then refuses one
                // such as 1.2.3.
                bool ok = false;
                text.mid(start, i - start).toDouble(&ok);
                if (!ok)
                    return false;
                coded += text.mid(start, i - start);
                continue;
            }
            // The opening bracket picks the source of the code: ［ an item, ｛ a unit price, 《 a
            // company value. The last gets one fixed code without a SELECT, as displays() uses a
            // single company value.
            if (c == QChar(0xFF3B) || c == QChar(0xFF5B) || c == QChar(0x300A)) {
                // Half-width parentheses are not in the set, so a name such as 就業時間(１日) is read
                // whole.
                const qsizetype end = text.indexOf(QRegularExpression(QStringLiteral("[］｝》]")), i + 1);
                if (end < 0)
                    return false;
                const QString n = text.mid(i + 1, end - i - 1);
                const QString code = c == QChar(0xFF3B) ? lookup(byName, n)
                                     : c == QChar(0xFF5B) ? lookup(priceByName, n)
                                                          : QStringLiteral("SONOTA0002");
                if (code.isEmpty())
                    return false;
                // For key 201 the second form ［支給61］×1.25＋｛単価2｝ comes out as
                // [SHIKYU0061]*1.25+[KEITAN0002].
                coded += QLatin1Char('[') + code + QLatin1Char(']');
                i = end + 1;
                continue;
            }
            const qsizetype op = ops.indexOf(c);
            if (op < 0)
                return false;
            coded += QLatin1String(codes[op]);
            ++i;
        }
        return true;
    }

    // Puts 1 for each bracketed operand and lets SQLite judge the rest:
    // [SHIKYU0061]*1.25+[KEITAN0002] is run as SELECT 1*1.25+1. A condition goes into a WHERE
    // clause instead.
    bool sqlCheck(const QString& coded, bool condition)
    {
        static const QRegularExpression operand(QStringLiteral("\\[[^\\]]*\\]"));
        QString test = coded;
        test.replace(operand, QStringLiteral("1"));
        const QByteArray sql = (condition ? QStringLiteral("SELECT Count(*) FROM tKeisan Tkeisan WHERE ") + test
                                          : QStringLiteral("SELECT ") + test + QStringLiteral(" Kingaku FROM tKeisan Tkeisan"))
                                   .toUtf8();
        sqlite3_stmt* s = nullptr;
        const bool ok = sqlite3_prepare_v2(db, sql.constData(), -1, &s, nullptr) == SQLITE_OK && sqlite3_step(s) != SQLITE_ERROR;
        sqlite3_finalize(s);
        return ok;
    }

    // Follows every operand that names a calculated item, one SELECT each.
    bool leadsTo(int key, const QString& target)
    {
        sqlite3_reset(formulas);
        sqlite3_bind_int(formulas, 1, key);
        if (sqlite3_step(formulas) != SQLITE_ROW)
            return false;
        // The operands of all three texts are gathered before any is followed, because the
        // recursive call resets and rebinds this same statement.
        QStringList ops;
        for (int c = 0; c < 3; ++c)
            ops += scanOperands(QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(formulas, c))));
        for (const QString& code : ops) {
            if (code == target)
                return true;
            const QByteArray u = code.toUtf8();
            sqlite3_reset(bySign);
            sqlite3_bind_text(bySign, 1, u.constData(), int(u.size()), SQLITE_TRANSIENT);
            // A unit price or company value has no row in mKoumoku, and an item without a formula
            // has another ItemAttr, so the walk stops at both.
            if (sqlite3_step(bySign) == SQLITE_ROW && sqlite3_column_int(bySign, 1) == 4) {
                // Read out before the recursion, which reuses bySign. No list of visited items is
                // kept; the walk ends because each link goes to a lower key, down to 201.
                const int next = sqlite3_column_int(bySign, 0);
                if (leadsTo(next, target))
                    return true;
            }
        }
        return false;
    }
};

int plain(const QString& file)
{
    // Opening the file and preparing the statements count towards the plain time in every round.
    Plain p(file);
    int accepted = 0;
    for (int k = kItems - kFormulas + 1; k <= kItems; ++k) {
        const auto d = displays(k);
        for (int s = 1; s <= 3; ++s) {
            QString coded;
            if (!p.compile(d[size_t(s - 1)], coded) || !p.sqlCheck(coded, s == 1))
                continue;
            bool back = false;
            // Only the second form holds a chain link. Item 202 needs one call of leadsTo() and
            // item 300 needs 99, which makes 4,950 calls over all the items.
            for (const QString& code : scanOperands(coded)) {
                const QByteArray u = code.toUtf8();
                sqlite3_reset(p.bySign);
                sqlite3_bind_text(p.bySign, 1, u.constData(), int(u.size()), SQLITE_TRANSIENT);
                if (code == sign(k) ||
                    (sqlite3_step(p.bySign) == SQLITE_ROW && sqlite3_column_int(p.bySign, 1) == 4 &&
                     p.leadsTo(sqlite3_column_int(p.bySign, 0), sign(k))))
                    back = true;
            }
            accepted += !back;
        }
    }
    return accepted;
}

}  // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    // Text that is not a number, zero and negative values all become one round, so each way is
    // timed at least once.
    const int rounds = argc > 1 ? std::max(1, atoi(argv[1])) : 5;
    QTemporaryDir dir;
    makeCompany(dir.path());
    const db::Database company(dir.path());
    const QString file = company.filePath();

    // Times are in milliseconds. The high start value makes the first round replace it, and the
    // fastest round of each way is kept.
    double best[2] = {1e9, 1e9};
    int results[2] = {0, 0};
    for (int r = 0; r < rounds; ++r) {
        QElapsedTimer t;
        t.start();
        results[0] = ours(company);
        best[0] = std::min(best[0], t.nsecsElapsed() / 1e6);
        t.restart();
        results[1] = plain(file);
        best[1] = std::min(best[1], t.nsecsElapsed() / 1e6);
    }
    std::printf("formulas: %d items, %d calculated (%d formulas), %d unit prices; best of %d rounds\n", kItems, kFormulas,
                3 * kFormulas, kPrices, rounds);
    std::printf("  ours  (grammar, graph read once): %8.2f ms, %d accepted\n", best[0], results[0]);
    std::printf("  plain (raw SQLite, SELECT checks): %8.2f ms, %d accepted\n", best[1], results[1]);
    std::printf("  ratio plain/ours: %.1f\n", best[1] / best[0]);
    // Success needs all 300 formulas accepted by both ways in the last round; the times have no
    // effect on the exit code.
    return results[0] == 3 * kFormulas && results[1] == 3 * kFormulas ? 0 : 1;
}
