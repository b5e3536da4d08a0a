// Jet fixtures for the migrator's tests: written by the tests' own writer
// and read back by two independent readers before the migrator reads them:
// mdbtools' command-line tools (table names, and every value as mdb-export
// gives it with the CP932 charset) and mdb-reader (column types and sizes,
// row counts, numbers and flags). A fixture the readers disagree with fails
// the test at once.
#pragma once

#include "migrator/tests/JetWriter.h"

#include <QString>
#include <QStringList>

#include <stdexcept>
#include <vector>

namespace wd::migrator::test {

// mdb-export's text of a value: texts in quotes, Booleans 1 or 0, money
// with four decimals, nothing for null.
QString exportText(const JetColumn& column, const JetValue& value);

// Raised when a fixture cannot be written or a reader disagrees with it, or
// a reader is missing: the test stops there, wherever the fixture is made
// (a fixture's helper too, where an assertion would end the helper alone).
class JetFixtureError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// Writes the file and checks it with both readers. Raises JetFixtureError
// with the reason, and what to install when a reader is missing.
void writeCheckedJet3(const QString& path, const std::vector<JetTable>& tables);

// A table whose rows are given column by column in order, each row's values
// in the columns' order.
JetTable jetTable(const QString& name, std::vector<JetColumn> columns, std::vector<std::vector<JetValue>> rows = {});

inline JetValue jetText(const QString& s)
{
    return JetValue{s};
}
inline JetValue jetInt(std::int64_t v)
{
    return JetValue{v};
}
inline JetValue jetBool(bool v)
{
    return JetValue{v};
}
// Money from a decimal text with up to four places ("12345.6789").
JetValue jetMoney(const QString& decimal);

// Where the writer's Jet 3 files keep what a damage test breaks: pages of
// 2,048 bytes; in a definition page the row count (12), the column count
// (25), the usage map's row pointer (35: page << 8 | row) and the column
// entries of 18 bytes (43); on a data page the row count (8) and the rows'
// offsets after it.
inline constexpr int kJetPage = 2048;
// The first definition page of each user table of such a file, in the
// order of the tables.
std::vector<int> jetTablePages(const QByteArray& file);

}  // namespace wd::migrator::test
