// The posts of a company (mPost): a flat list of code and name that
// employees, past payments and the company record point to by key. The row
// with key 0 ("zzzz") comes with the company; it is never listed, printed
// or deleted, but its code is taken.
#pragma once

#include "foundation/core/FieldRules.h"

#include "masters/OrgMasters.h"

#include <QList>
#include <QString>

namespace wd::masters {

// The rules of the post window's fields, by column.
const FieldRules& funcPostRules();

struct TPostRow {
    int key = -1;  // -1 until the row's first save
    QString code;  // stored form: right-aligned in four characters
    QString name;
};

// The posts other than the hidden row, in code order. Raises the table
// layer's error.
QList<TPostRow> funcPostRows(const db::Database& company);

// The key check of a save: 1 when the typed code may be stored for the row
// (key -1 for a new one); -1 after a warning ("役職ｺｰﾄﾞが未入力です。", or
// the code already in use) or a reported database error.
int funcPostKeyCheck(const db::Database& company, int key, const QString& typedCode, const QString& caption);

// Stores the row in one transaction: a new row takes its key from the
// counter "POST" (written into row.key), the code is stored padded. False,
// with nothing stored, after a reported error.
bool procPostUpdate(const db::Database& company, TPostRow& row, const QString& caption);

// The delete command: refused while an employee holds the post; a warning
// when past payments carry it; the question; then the payments' post
// cleared and the row deleted in one transaction.
TDeleteResult funcPostDelete(const db::Database& company, int key, const QString& name, const QString& caption);

}  // namespace wd::masters
