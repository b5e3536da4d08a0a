// The fee and remuneration payment records (tChoHou.DB with their detail
// rows tChoHouM.DB) as delimited text: a header of 18 captions and one line
// per detail row, the record's ten columns in front of the row's eight.
// Values are written as they are, unquoted (a separator inside a value
// shifts the columns after it); amounts as plain integers.
#pragma once

#include "foundation/core/TextLines.h"

#include <QList>
#include <QString>

#include <functional>

namespace wd::db {
class Database;
}

namespace wd::statutory {

// Gives the plain text of a stored number; empty when it cannot be read.
using TNumberReader = std::function<QString(const QString& stored)>;

// The lines of the chosen records, detail rows in key and row order; a row
// without its record gives no line. With numbers, column 6 holds each
// recipient's deciphered number. Raises the table layer's error.
TTextLines funcChoHouText(const db::Database& company, const QList<int>& keys, bool withNumbers,
                          const TNumberReader& reader);

// The number of a stored text through numseal, the plain bytes held in one
// buffer cleared after use; empty when it cannot be read.
QString funcNumberRead(const QString& stored);

}  // namespace wd::statutory
