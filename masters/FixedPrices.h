// The fixed unit-price tables of a company (tKoteiT): named groups of
// lines, each line a name and up to ten prices in whole yen. An employee's
// personal price (tSKoteiT) may refer to one cell; it then follows the cell
// unless it was typed by hand. Every save and delete here keeps those
// employees in step inside its own transaction.
#pragma once

#include "masters/OrgMasters.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <array>

namespace wd::masters {

constexpr int kKoteiColumns = 10;

struct TKoteiLine {
    int key = 0;  // 0 for a line not saved yet
    QString name;
    int colUse = kKoteiColumns;  // price columns in use, 1-10
    std::array<qint64, kKoteiColumns> prices{};
};

// The group names, in name order. Raises the table layer's error.
QStringList funcKoteiGroupNames(const db::Database& company);
// A group's lines in row order. Raises the table layer's error.
QList<TKoteiLine> funcKoteiGroupLines(const db::Database& company, const QString& group);

// Whether the lines may be saved under the entered name: a name is never
// empty ("グループ名が未入力です。"), and a new name must not be another
// group's ("グループ名：…は登録されています。"). selected is the group shown
// (empty for a new group).
bool funcKoteiNameCheck(const db::Database& company, const QString& selected, bool newGroup,
                        const QString& entered, const QString& caption);

// Saves the shown group in one transaction: its stored rows become the
// lines in their order (rows 1, 2, 3 ...) under the entered name, new lines
// take keys from the counter "KOTEITANKA" (written into the lines), and a
// stored row on no line is deleted. Employees follow: an amount that
// refers to a saved cell takes its price unless it was typed by hand; a
// reference to a deleted row is cleared (see funcKoteiClearReferences).
// False after a reported error, with nothing changed.
bool procKoteiUpdate(const db::Database& company, const QString& selected, bool newGroup, const QString& entered,
                     QList<TKoteiLine>& lines, const QString& caption);

// The delete command of a group: the question, then every row deleted and
// the references to them cleared, in one transaction.
TDeleteResult procKoteiGroupDelete(const db::Database& company, const QString& group, const QString& caption);

// Whether employees refer to any of the rows: 1 yes, 0 no, -1 after a
// reported error.
int funcKoteiLinesUsed(const db::Database& company, const QList<int>& keys, const QString& caption);

// Before a row goes: every employee amount referring to it loses the
// reference; an amount that followed the row drops to 0, one typed by hand
// keeps its amount. Raises the table layer's error.
void funcKoteiClearReferences(const db::Database& company, int rowKey);

}  // namespace wd::masters
