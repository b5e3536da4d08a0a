// Copies of chosen fixed unit-price groups in a file of their own, and
// groups brought back from such a copy. The file is a table file of the
// table layer (one SQLite file) holding one table, tKoteiT, with the
// company table's fields and indexes: SearchKey runs 1, 2, 3 ... in the
// order the rows were written, the other fields are copied unchanged.
#pragma once

#include "masters/FixedPrices.h"
#include "masters/MasterSteps.h"

#include <QString>
#include <QStringList>

#include <vector>

namespace wd::masters {

// Writes the groups, in the order given, to the file, a progress step for
// each; a file of that name
// is replaced only once the new one is complete, so a failure leaves the
// old copy as it was. "保存が終了しました。" follows success; an error
// message otherwise, and false.
bool funcKoteiBackup(const db::Database& company, const QStringList& groups, const QString& filePath,
                     const TSaveProgress& progress, const QString& caption);

// One row of a copy.
struct TKoteiFileRow {
    QString group;
    int rowId = 0;
    QString name;
    int colUse = kKoteiColumns;
    std::array<qint64, kKoteiColumns> prices{};
};

// Reads a copy, in key order, checking every row before any is used: a
// group name of 1-20 bytes, a row number of at least 1 and once per group,
// a name of at most 20 bytes, 1-10 columns in use and prices in whole yen
// of at most seven digits. A file that is missing, damaged or breaks a
// rule gives a message and false.
bool funcKoteiFileRead(const QString& filePath, std::vector<TKoteiFileRow>& rows, const QString& caption);

// Brings the rows of a copy into the company in one transaction. With
// overwrite a group of the same name ends with exactly the copy's rows
// (matching rows keep their keys); without it such a group stays as it was
// and only the other groups are added. New rows take keys from the counter
// "KOTEITANKA"; every employee amount that follows a cell is brought in
// line afterwards. "復元が終了しました。" follows success; after a reported
// error nothing has changed and false is given.
bool funcKoteiRestore(const db::Database& company, const std::vector<TKoteiFileRow>& rows, bool overwrite,
                      const TSaveProgress& progress, const QString& caption);

}  // namespace wd::masters
