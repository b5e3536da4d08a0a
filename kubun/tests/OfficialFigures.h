// The published figures as the source files kept under tools/refdata/sources
// hold them, read line by line for the tests: they check the installed
// tables against these, never against figures copied into a test.
#pragma once

#include <QFile>
#include <QHash>
#include <QRegularExpression>
#include <QString>
#include <QStringList>

#include <map>
#include <vector>

namespace wd::test {

// The path of a source file, "" when it is missing.
inline QString sourcePath(const QString& relative)
{
    const QString p = QStringLiteral(WD_SOURCE_DIR "/tools/refdata/sources/") + relative;
    return QFile::exists(p) ? p : QString();
}

inline QStringList sourceLines(const QString& relative)
{
    QFile f(sourcePath(relative));
    if (!f.open(QIODevice::ReadOnly))
        return {};
    QStringList lines;
    for (const QByteArray& l : f.readAll().split('\n')) {
        QString s = QString::fromUtf8(l);
        const qsizetype hash = s.indexOf(QLatin1String(" #"));
        lines << (s.trimmed().startsWith(QLatin1Char('#')) ? QString() : hash >= 0 ? s.left(hash) : s);
    }
    return lines;
}

// A rate written as a fraction ("0.02042") or a percentage ("2.042") in
// millionths of one, so that the two compare exactly.
inline qint64 fractionMicros(const QString& fraction)
{
    return qRound64(fraction.toDouble() * 1e6);
}
inline qint64 percentMicros(double percent) { return qRound64(percent * 1e4); }

// A bonus-rate table: per column (dependents0-7, unknown = 乙) the rows in
// order, each its lower limit (0 for "null") and rate as a fraction.
struct BonusRow {
    qint64 lower = 0;
    QString rate;
};
inline std::map<QString, std::vector<BonusRow>> bonusColumns(const QString& relative)
{
    std::map<QString, std::vector<BonusRow>> columns;
    QString column;
    const QRegularExpression head(QStringLiteral("^(dependents\\d|unknown):\\s*$"));
    const QRegularExpression item(QStringLiteral("^\\s*-?\\s*(lowerLimit|rate):\\s*(\\S+)"));
    for (const QString& line : sourceLines(relative)) {
        if (const auto h = head.match(line); h.hasMatch()) {
            column = h.captured(1);
            continue;
        }
        const auto m = item.match(line);
        if (!m.hasMatch() || column.isEmpty())
            continue;
        if (m.captured(1) == QLatin1String("lowerLimit"))
            columns[column].push_back({m.captured(2).toLongLong(), QString()});  // "null" gives 0
        else
            columns[column].back().rate = m.captured(2);
    }
    return columns;
}

// A monthly table: column 甲 (general) with the amounts for 0-7
// dependants, column 乙 (default) with one amount; each row its lower
// limit and the rate above it ("" for a fixed row).
struct MonthlyRow {
    qint64 lower = 0;
    std::vector<qint64> amounts;
    QString rate;
};
struct MonthlyTable {
    std::vector<MonthlyRow> kou, otsu;
};
inline MonthlyTable monthlyTable(const QString& relative)
{
    MonthlyTable t;
    std::vector<MonthlyRow>* column = nullptr;
    const QRegularExpression item(QStringLiteral("^\\s*-?\\s*(lowerLimit|amount|overLowerLimitRate):\\s*(\\S+)"));
    for (const QString& line : sourceLines(relative)) {
        if (line.startsWith(QLatin1String("general:")))
            column = &t.kou;
        else if (line.startsWith(QLatin1String("default:")))
            column = &t.otsu;
        const auto m = item.match(line);
        if (!m.hasMatch() || !column)
            continue;
        if (m.captured(1) == QLatin1String("lowerLimit"))
            column->push_back({m.captured(2).toLongLong(), {}, QString()});
        else if (m.captured(1) == QLatin1String("amount"))
            column->back().amounts.push_back(m.captured(2).toLongLong());
        else
            column->back().rate = m.captured(2);
    }
    return t;
}

// The tax-free commuting limits of one edition: the public-transport cap and
// the distance bands' limits in order.
struct CommutingEdition {
    QString edition;
    QString start;
    qint64 transit = 0;
    std::vector<qint64> bands;
};
inline std::vector<CommutingEdition> commutingEditions()
{
    std::vector<CommutingEdition> out;
    const QRegularExpression edition(QStringLiteral("^\\s*- edition: '?(\\d+)'?"));
    const QRegularExpression start(QStringLiteral("^\\s*start: (\\S+)"));
    const QRegularExpression transit(QStringLiteral("publicTransport: \\{limit: (\\d+)\\}"));
    const QRegularExpression band(QStringLiteral("^\\s*- \\{fromKm: .*limit: (\\d+)\\}"));
    for (const QString& line : sourceLines(QStringLiteral("official-tables-extra/commuting-allowance/tax-free-limits.yaml"))) {
        if (const auto m = edition.match(line); m.hasMatch())
            out.push_back({m.captured(1), QString(), 0, {}});
        else if (const auto s = start.match(line); s.hasMatch() && !out.empty())
            out.back().start = s.captured(1) == QLatin1String("null") ? QString() : s.captured(1);
        else if (const auto t = transit.match(line); t.hasMatch())
            out.back().transit = t.captured(1).toLongLong();
        else if (const auto b = band.match(line); b.hasMatch())
            out.back().bands.push_back(b.captured(1).toLongLong());
    }
    return out;
}

// The dated rates of a rate file (employment-insurance kinds and the like):
// per start date the named rates as fractions.
inline std::map<QString, QHash<QString, QString>> revisions(const QString& relative)
{
    std::map<QString, QHash<QString, QString>> out;
    QString current;
    const QRegularExpression item(QStringLiteral("^\\s*(-\\s*)?(\\w+):\\s*(\\S+)"));
    for (const QString& line : sourceLines(relative)) {
        const auto m = item.match(line);
        if (!m.hasMatch())
            continue;
        if (m.captured(2) == QLatin1String("start"))
            current = m.captured(3);
        else if (!current.isEmpty())
            out[current].insert(m.captured(2), m.captured(3));
    }
    return out;
}

// The association's health rate (percent) by prefecture name, from its CSV.
inline std::vector<std::pair<QString, QString>> prefectureRates(const QString& relative)
{
    std::vector<std::pair<QString, QString>> out;
    const QStringList lines = sourceLines(relative);
    for (qsizetype i = 1; i < lines.size(); ++i) {
        const QStringList f = lines[i].split(QLatin1Char(','));
        if (f.size() >= 2)
            out.emplace_back(f[0], f[1]);
    }
    return out;
}

}  // namespace wd::test
