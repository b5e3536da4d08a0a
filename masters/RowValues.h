// The values of one table row held apart from any cursor: what a window
// edits before it is saved, read from a row and written back into one.
// Field names compare without regard to case, as the table layer's do.
#pragma once

#include <QHash>
#include <QString>
#include <QStringList>
#include <QVariant>

#include <vector>

namespace wd::db {
class Dataset;
class Table;
}  // namespace wd::db

namespace wd::masters {

class RowValues {
public:
    RowValues() = default;

    // Every field of the dataset's current record.
    static RowValues read(db::Dataset& ds);

    // Writes every value held into the table's record being edited or
    // added; fields named in skip are left as they are.
    void write(db::Table& t, const QStringList& skip = {}) const;

    bool has(const QString& name) const { return find(name) >= 0; }
    QVariant value(const QString& name) const;
    int i(const QString& name) const { return value(name).toInt(); }
    bool b(const QString& name) const { return value(name).toBool(); }
    QString s(const QString& name) const { return value(name).toString(); }
    // Sets a value, adding the field when it is not held yet.
    RowValues& set(const QString& name, const QVariant& v);

    QStringList names() const;

private:
    int find(const QString& name) const;
    void add(const QString& name, const QVariant& v);
    std::vector<std::pair<QString, QVariant>> values_;
    // Where each name stands, by its case-folded text: an employee's row
    // holds some hundreds of fields, each read and set by name.
    QHash<QString, int> index_;
};

}  // namespace wd::masters
