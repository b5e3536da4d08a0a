// A small writer of Jet 3 (Access 97) database files for the migrator's
// test fixtures: a header page, the catalogue table, and per table a
// definition page and data pages. Text (CP932 names and values), 16- and
// 32-bit integers, Booleans and money; no indexes, no long values, rows of
// at most 2,000 bytes. Each fixture it writes is read back by mdbtools'
// tools and by mdb-reader in the tests before the migrator reads it.
#pragma once

#include <QByteArray>
#include <QString>

#include <cstdint>
#include <variant>
#include <vector>

namespace wd::migrator::test {

enum class JetType : std::uint8_t { Boolean = 0x01, Int = 0x03, Long = 0x04, Money = 0x05, Text = 0x0A };

struct JetColumn {
    QString name;
    JetType type = JetType::Text;
    int size = 50;  // bytes of a text column
};

// Money in ten-thousandths, as Jet stores it.
struct JetMoney {
    std::int64_t raw = 0;
};

// A null value, a text, an integer, a Boolean or an amount.
using JetValue = std::variant<std::monostate, QString, std::int64_t, bool, JetMoney>;

struct JetTable {
    QString name;
    std::vector<JetColumn> columns;
    std::vector<std::vector<JetValue>> rows;  // values by column; missing ones are null
};

// The file's bytes. Raises std::invalid_argument for a row that does not
// fit a page, a value of the wrong kind, or more than 255 columns.
QByteArray jet3Database(const std::vector<JetTable>& tables);
// Writes the file; false when it cannot be written.
bool writeJet3(const QString& path, const std::vector<JetTable>& tables);

}  // namespace wd::migrator::test
