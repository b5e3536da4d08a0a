/*
 * Keeps a report's rows in memory and walks them with a cursor made of pos_ and eof_; call first()
 * once the rows are in, since appendRow() does not lower the eof_ that clear() raises.
 */
#include "platform/report/datasource.h"

namespace wd::report {

ListDataSource::ListDataSource(const QStringList& fields) : fields_(fields) {}

void ListDataSource::setFields(const QStringList& fields)
{
    fields_ = fields;
}

void ListDataSource::appendRow(const QVariantList& values)
{
    // mid() stops at the end of a shorter list: with three fields, five values lose two and one
    // value gains two nulls.
    QVariantList row = values.mid(0, fields_.size());
    while (row.size() < fields_.size())
        row.append(QVariant());
    rows_.append(row);
}

void ListDataSource::clear()
{
    rows_.clear();
    pos_ = 0;
    eof_ = true;
}

int ListDataSource::position() const
{
    return rows_.isEmpty() ? -1 : pos_;
}

int ListDataSource::recordCount() const
{
    return rows_.size();
}

void ListDataSource::first()
{
    pos_ = 0;
    eof_ = rows_.isEmpty();
}

void ListDataSource::next()
{
    if (rows_.isEmpty()) {
        eof_ = true;
        return;
    }
    if (pos_ + 1 < rows_.size())
        ++pos_;
    else
        eof_ = true;
}

void ListDataSource::prior()
{
    if (rows_.isEmpty())
        return;
    // Lowered even on the first row, so next() then prior() on a sole row ends with eof() false.
    eof_ = false;
    if (pos_ > 0)
        --pos_;
}

bool ListDataSource::eof() const
{
    return eof_;
}

int ListDataSource::fieldIndex(const QString& name) const
{
    for (int i = 0; i < fields_.size(); ++i) {
        if (fields_[i].compare(name, Qt::CaseInsensitive) == 0)
            return i;
    }
    return -1;
}

QVariant ListDataSource::fieldValue(const QString& name) const
{
    if (rows_.isEmpty())
        return {};
    const int i = fieldIndex(name);
    return i < 0 ? QVariant() : rows_[pos_][i];
}

}  // namespace wd::report
