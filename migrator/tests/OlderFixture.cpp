/*
 * Writes Jet fixtures and accepts one only when outside programs read back exactly what was asked
 * for. The same tables feed writeJet3 and the expected results, which are built here as
 * mdb-export's text and mdb-reader's JSON and compared whole. Programs run one after another
 * through one helper, and a failed start, a failed run or a difference ends in fail, which throws.
 * Apart from that, jetTablePages looks into a finished file's bytes to find where its tables
 * begin, for tests that damage them.
 */
#include "migrator/tests/OlderFixture.h"

#include <QDir>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QProcessEnvironment>

namespace wd::migrator::test {

namespace {

// The sign is written apart from the digits, since -5000 / 10000 is 0 and would lose it: -5000
// gives "-0.5000". The remainder is padded to four digits, so 10005 gives "1.0005" and not "1.5".
QString moneyText(std::int64_t raw)
{
    const bool negative = raw < 0;
    const std::uint64_t a = negative ? std::uint64_t(-raw) : std::uint64_t(raw);
    return QStringLiteral("%1%2.%3")
        .arg(negative ? QStringLiteral("-") : QString())
        .arg(a / 10000)
        .arg(a % 10000, 4, 10, QLatin1Char('0'));
}

// Never returns, so callers go on below it as if the check had passed, without a return of their
// own.
[[noreturn]] void fail(const QString& why)
{
    throw JetFixtureError(why.toStdString());
}

// The output of a reader; install names what provides it.
QByteArray run(const QString& program, const QStringList& args, const char* install)
{
    QProcess p;
    // Starts from the system's environment so that the programs are still found through PATH. Jet
    // 3 keeps texts in an 8-bit code page, and the variable tells mdbtools to decode them as
    // CP932, without which the Japanese names and values would not match.
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("MDB_JET3_CHARSET"), QStringLiteral("CP932"));
    p.setProcessEnvironment(env);
    p.start(program, args);
    if (!p.waitForStarted(60000))
        fail(QStringLiteral("%1 cannot be started: install %2 (scripts/setup installs it)")
                 .arg(program, QLatin1String(install)));
    // The order matters: exit status and code mean something only once the process has finished.
    // Running out of time, a crash and a non-zero code all raise the same error, with what the
    // program wrote to its error output.
    if (!p.waitForFinished(60000) || p.exitStatus() != QProcess::NormalExit || p.exitCode() != 0)
        fail(program + QStringLiteral(" failed: ") + QString::fromUtf8(p.readAllStandardError()));
    // Only standard output is returned, so a warning on the error output cannot spoil a
    // comparison.
    return p.readAllStandardOutput();
}

const char* typeName(JetType t)
{
    // No default case, so a compiler can warn when a type is added without a name. The names have
    // to match the ones check.mjs prints.
    switch (t) {
    case JetType::Boolean: return "boolean";
    case JetType::Int: return "integer";
    case JetType::Long: return "long";
    case JetType::Money: return "currency";
    case JetType::Text: return "text";
    }
    return "";
}

// What mdb-reader gives for a value that is no text.
QJsonValue readerValue(const JetColumn& c, const JetValue& v)
{
    // Texts are expected as null here whatever they hold; their content is checked through
    // mdb-export alone.
    if (c.type == JetType::Text)
        return QJsonValue();
    // Stands before the null check because a Boolean without a value is expected as false, not as
    // null.
    if (c.type == JetType::Boolean)
        return QJsonValue(std::holds_alternative<bool>(v) && std::get<bool>(v));
    if (std::holds_alternative<std::monostate>(v))
        return QJsonValue();
    // Money is compared as text, since a JSON number held as a double cannot carry all 19 digits
    // of the largest amount.
    if (c.type == JetType::Money)
        return QJsonValue(moneyText(std::get<JetMoney>(v).raw));
    return QJsonValue(qint64(std::get<std::int64_t>(v)));
}

}  // namespace

QString exportText(const JetColumn& column, const JetValue& value)
{
    switch (column.type) {
    // A null Boolean is written as 0, the same as false.
    case JetType::Boolean: return std::holds_alternative<bool>(value) && std::get<bool>(value) ? QStringLiteral("1") : QStringLiteral("0");
    case JetType::Text:
        // mdb-export writes an empty text as nothing, like a null one.
        return std::holds_alternative<QString>(value) && !std::get<QString>(value).isEmpty()
                   ? QLatin1Char('"') + std::get<QString>(value) + QLatin1Char('"')
                   : QString();
    case JetType::Money:
        return std::holds_alternative<JetMoney>(value) ? moneyText(std::get<JetMoney>(value).raw) : QString();
    // Int and Long both hold their value as a 64-bit integer, so one branch serves them.
    default:
        return std::holds_alternative<std::int64_t>(value) ? QString::number(std::get<std::int64_t>(value)) : QString();
    }
}

JetTable jetTable(const QString& name, std::vector<JetColumn> columns, std::vector<std::vector<JetValue>> rows)
{
    return JetTable{name, std::move(columns), std::move(rows)};
}

// Works on the digits alone, so no amount is rounded by floating point. "12345.6789" gives 12345 *
// 10000 + 6789 = 123456789. Digits after the fourth decimal are dropped.
JetValue jetMoney(const QString& decimal)
{
    QString v = decimal;
    // The sign is taken off first and put back at the end: the whole part of "-0.5" would read as
    // 0 and lose it.
    const bool negative = v.startsWith(QLatin1Char('-'));
    if (negative)
        v.remove(0, 1);
    const int dot = v.indexOf(QLatin1Char('.'));
    // Zeros are appended before cutting to four, so "5" becomes "5000" and an amount without a
    // point gets "0000".
    const QString frac = ((dot < 0 ? QString() : v.mid(dot + 1)) + QStringLiteral("0000")).left(4);
    const std::int64_t raw = (dot < 0 ? v : v.left(dot)).toLongLong() * 10000 + frac.toLongLong();
    return JetValue{JetMoney{negative ? -raw : raw}};
}

// The file is written first, then checked for names, values and structure in turn. The first
// disagreement throws, so returning normally means that every check passed.
void writeCheckedJet3(const QString& path, const std::vector<JetTable>& tables)
{
    if (!writeJet3(path, tables))
        fail(QStringLiteral("cannot write ") + path);
    // mdbtools: the names, then every table as mdb-export gives it.
    QByteArray out = run(QStringLiteral("mdb-tables"), {QStringLiteral("-1"), path}, "mdbtools");
    QStringList names;
    for (const JetTable& t : tables)
        names << t.name;
    // One name stands on each line, and the empty piece after the last line break is skipped. The
    // lists are compared in order, so tables listed in another order are refused too.
    const QStringList listed = QString::fromUtf8(out).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    if (listed != names)
        fail(QStringLiteral("mdb-tables: ") + listed.join(QLatin1Char(',')));
    for (const JetTable& t : tables) {
        out = run(QStringLiteral("mdb-export"), {path, t.name}, "mdbtools");
        // Once, on a loaded machine, mdb-export ended well and printed
        // nothing, not even the header; a table it cannot read prints
        // nothing the second time too.
        if (out.isEmpty())
            out = run(QStringLiteral("mdb-export"), {path, t.name}, "mdbtools");
        QStringList expected;
        QStringList header;
        for (const JetColumn& c : t.columns)
            header << c.name;
        expected << header.join(QLatin1Char(','));
        for (const auto& row : t.rows) {
            QStringList cells;
            // A row may be given with fewer values than columns; the rest count as null.
            for (size_t i = 0; i < t.columns.size(); ++i)
                cells << exportText(t.columns[i], i < row.size() ? row[i] : JetValue{});
            expected << cells.join(QLatin1Char(','));
        }
        const QString got = QString::fromUtf8(out);
        // Every line ends with a line break, the last one too, so a table without rows is expected
        // as its header and one line break.
        const QString want = expected.join(QLatin1Char('\n')) + QLatin1Char('\n');
        if (got != want)
            fail(QStringLiteral("mdb-export %1:\n%2\nexpected:\n%3").arg(t.name, got, want));
    }
    // mdb-reader: structure, numbers and flags.
    const QString script = QStringLiteral(WD_MDBCHECK_DIR "/check.mjs");
    // Looked for before Node.js is started, so that a module not yet installed is told with its
    // remedy and not as a failed script.
    if (!QDir(QStringLiteral(WD_MDBCHECK_DIR "/node_modules/mdb-reader")).exists())
        fail(QStringLiteral("mdb-reader is not installed in tools/mdbcheck: install it with npm (scripts/setup installs it)"));
    out = run(QStringLiteral("node"), {script, path}, "Node.js");
    // Output that is not a JSON array becomes an empty array, which the count below refuses for
    // any fixture with a table.
    const QJsonArray got = QJsonDocument::fromJson(out).array();
    if (got.size() != int(tables.size()))
        fail(QStringLiteral("mdb-reader: %1 tables").arg(got.size()));
    for (size_t t = 0; t < tables.size(); ++t) {
        const JetTable& table = tables[t];
        const QJsonObject o = got[int(t)].toObject();
        QJsonArray columns;
        QJsonArray rows;
        // Only texts use the declared size. The other types have fixed ones: 2 and 4 bytes for
        // integers, 8 for money, and 0 for a Boolean.
        for (const JetColumn& c : table.columns)
            columns.append(QJsonObject{{QStringLiteral("type"), QString::fromLatin1(typeName(c.type))},
                                       {QStringLiteral("size"), c.type == JetType::Boolean ? 0
                                                                : c.type == JetType::Text  ? c.size
                                                                : c.type == JetType::Int   ? 2
                                                                : c.type == JetType::Long  ? 4
                                                                                           : 8}});
        for (const auto& row : table.rows) {
            QJsonArray r;
            for (size_t i = 0; i < table.columns.size(); ++i)
                r.append(readerValue(table.columns[i], i < row.size() ? row[i] : JetValue{}));
            rows.append(r);
        }
        const QJsonObject want{{QStringLiteral("columns"), columns},
                               {QStringLiteral("rowCount"), int(table.rows.size())},
                               {QStringLiteral("rows"), rows}};
        // JSON objects compare by key, so the order in which the script prints the fields does not
        // matter.
        if (o != want)
            fail(QStringLiteral("mdb-reader %1:\n%2\nexpected:\n%3")
                            .arg(table.name, QString::fromUtf8(QJsonDocument(o).toJson(QJsonDocument::Compact)),
                                 QString::fromUtf8(QJsonDocument(want).toJson(QJsonDocument::Compact))));
    }
}

// With definition pages 3, 4 and 7, where 3 continues on 4, first is {3, 4, 7} and next is {4, 0,
// 0}; the result is {3, 7}. A next of 0 means no continuation and matches nothing, because the
// search begins at page 3.
std::vector<int> jetTablePages(const QByteArray& file)
{
    // Definition pages after the catalogue's, less those another one names
    // as its continuation.
    auto at32 = [&](qint64 at) {
        std::uint32_t v = 0;
        for (int i = 3; i >= 0; --i)
            v = v << 8 | static_cast<unsigned char>(file[at + i]);
        return v;
    };
    std::vector<int> first, next;
    // Only whole pages are looked at, so a cut last page is passed over. The offset is computed in
    // 64 bits.
    for (int p = 3; qint64(p + 1) * kJetPage <= file.size(); ++p)
        if (file[qint64(p) * kJetPage] == 0x02) {
            first.push_back(p);
            next.push_back(int(at32(qint64(p) * kJetPage + 4)));
        }
    std::vector<int> out;
    for (int p : first)
        if (std::find(next.begin(), next.end(), p) == next.end())
            out.push_back(p);
    return out;
}

}  // namespace wd::migrator::test
