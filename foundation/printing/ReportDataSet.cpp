/*
 * Forwards a report's row movement and field reads to the dataset it wraps, treating a closed
 * dataset as one with no rows.
 */
#include "foundation/printing/ReportDataSet.h"

namespace wd {

int ReportDataSet::recordCount() const
{
    return rows_->isOpen() ? rows_->recordCount() : 0;
}

void ReportDataSet::first()
{
    if (rows_->isOpen())
        rows_->first();
}

void ReportDataSet::next()
{
    if (rows_->isOpen())
        rows_->next();
}

void ReportDataSet::prior()
{
    if (rows_->isOpen())
        rows_->prior();
}

bool ReportDataSet::eof() const
{
    // A closed dataset counts as ended, so a loop over the rows stops at once.
    return !rows_->isOpen() || rows_->eof();
}

QVariant ReportDataSet::fieldValue(const QString& name) const
{
    // Without a current row the field reads as null.
    if (!rows_->isOpen())
        return {};
    const db::Field f = rows_->findField(name);
    return f.isValid() ? f.value() : QVariant();
}

}  // namespace wd
