// The pay items and unit prices that version-up steps add, written as the
// installation's definition lines are: comma-separated fields in the order
// of the item master, read leniently (texts trimmed, numbers 0 when they
// are none, flags True only for 1). Keys come from the folder's record
// counters; signs are the group prefix and the key in four digits.
#pragma once

#include "platform/db/Database.h"

#include <QString>
#include <QVariantMap>

namespace wd::versionup {

// The item master's fields of a 55-field definition line, by name. The
// sign (field 0) and field 3 are not read.
QVariantMap funcItemDefinition(const QString& line);

// The unit price's fields of a 10-field line: name, then ItemAttr,
// ItemTani, KeisanKubun, HasuuTani1, HasuuKubun1, Bairitu, HasuuTani2 and
// HasuuKubun2.
QVariantMap funcUnitPriceDefinition(const QString& line);

// The next key of a counter of mReCount's first row (its value plus one,
// written back); of tSGReCnt for the attendance counters.
int funcNextKey(const db::Database& db, const QString& counter, const QString& table = QStringLiteral("mReCount.DB"));

// "KINTAI0095" for the prefix "KINTAI" and key 95 (more digits when the key
// needs them).
QString itemSign(const QString& prefix, int key);

// Appends an item with the next KOMOKU key and the sign of its group
// (attendance KINTAI, payment SHIKYU, deduction KOUJYO); fields the folder's
// item master lacks are passed over. Gives the key.
int addPayItem(const db::Database& db, QVariantMap values);

// Appends a unit price with the next KEITAN key and its sign; the key.
int addUnitPrice(const db::Database& db, QVariantMap values);

// Gives the items of each pay kind and group the sort keys 1 to n in their
// order, but the salary items at 81 to 84 (attendance) and 121 to 124
// (payments) and the items kept out of the entry lists (attribute 5),
// which keep theirs. The keys move through free keys above every item's,
// so the unique print order never meets itself on the way; an item that
// keeps its key where another's turn falls fails the step as the index
// does.
void compactSortKeys(const db::Database& db);

}  // namespace wd::versionup
