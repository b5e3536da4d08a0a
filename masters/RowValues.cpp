/*
 * Holds a table row as name and value pairs in field order, with a hash from the case-folded name
 * to the place in that list. read() fills both from a dataset, the getters and set() reach a value
 * through find(), and write() walks the list into a table record. Entries are only appended, never
 * removed, so a stored place stays right.
 */
#include "masters/RowValues.h"

#include "platform/db/Dataset.h"
#include "platform/db/Table.h"

namespace wd::masters {

RowValues RowValues::read(db::Dataset& ds)
{
    RowValues r;
    const int n = ds.fieldCount();
    r.values_.reserve(size_t(n));
    for (int c = 0; c < n; ++c) {
        const db::Field f = ds.field(c);
        QVariant v = f.value();
        // NULL reads as the field's empty value, as the controls show it.
        if (!v.isValid()) {
            switch (f.type()) {
            case db::FieldType::Boolean: v = false; break;
            case db::FieldType::String:
            case db::FieldType::Memo: v = QString(); break;
            default: v = 0; break;
            }
        }
        r.add(f.name(), v);
    }
    return r;
}

// The record must already be in edit or append state; nothing is posted here, so the caller does
// that.
void RowValues::write(db::Table& t, const QStringList& skip) const
{
    for (const auto& [name, v] : values_) {
        if (skip.contains(name, Qt::CaseInsensitive))
            continue;
        const db::Field f = t.field(name);
        switch (f.type()) {
        case db::FieldType::Boolean: f.setAsBoolean(v.toBool()); break;
        case db::FieldType::String:
        case db::FieldType::Memo: f.setAsString(v.toString()); break;
        default: f.setValue(v); break;
        }
    }
}

int RowValues::find(const QString& name) const
{
    const auto at = index_.constFind(name.toCaseFolded());
    return at == index_.cend() ? -1 : *at;
}

void RowValues::add(const QString& name, const QVariant& v)
{
    const QString key = name.toCaseFolded();
    // The first of two names alike but for their case is the one found.
    if (!index_.contains(key))
        index_.insert(key, int(values_.size()));
    values_.emplace_back(name, v);
}

// A name not held gives an invalid QVariant, which i(), b() and s() turn into 0, false and an
// empty string; has() tells the cases apart.
QVariant RowValues::value(const QString& name) const
{
    const int i = find(name);
    return i < 0 ? QVariant() : values_[size_t(i)].second;
}

// A held field keeps its place and its first spelling; only the value changes.
RowValues& RowValues::set(const QString& name, const QVariant& v)
{
    const int i = find(name);
    if (i < 0)
        add(name, v);
    else
        values_[size_t(i)].second = v;
    return *this;
}

QStringList RowValues::names() const
{
    QStringList out;
    for (const auto& [name, v] : values_)
        out.append(name);
    return out;
}

}  // namespace wd::masters
