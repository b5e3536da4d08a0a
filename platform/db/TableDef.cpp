/*
 * Finds fields by a case-insensitive scan and the primary index by its kind; the pointers returned
 * point into the definition's own vectors, so changing those may leave them dangling.
 */
#include "platform/db/TableDef.h"

namespace wd::db {

const FieldDef* TableDef::field(const QString& fieldName) const
{
    const int i = fieldIndex(fieldName);
    return i < 0 ? nullptr : &fields[size_t(i)];
}

int TableDef::fieldIndex(const QString& fieldName) const
{
    for (size_t i = 0; i < fields.size(); ++i)
        if (fields[i].name.compare(fieldName, Qt::CaseInsensitive) == 0)
            return int(i);
    return -1;
}

const IndexDef* TableDef::primary() const
{
    for (const IndexDef& ix : indexes)
        if (ix.kind == IndexKind::Primary)
            return &ix;
    return nullptr;
}

}  // namespace wd::db
