// The rows of a table cursor or a query as a report's data source, so that
// a report runs its detail and group bands over them:
//
//   db::Query q(db, "SELECT BumonKey, SyainMei, Kingaku FROM ...");
//   q.open();
//   ReportDataSet rows(q);
//   MyReport->dataSource = &rows;
//
// The report moves the dataset itself (first, next, and prior at a group's
// end), so nothing else may move it while the report is laid out. A table
// runs in its index order, within its range and filter. Fields read as the
// dataset types them (a date field gives a date); a NULL, an unknown field
// or an empty set gives a null value. Errors of the table layer are not
// caught here: they reach whoever lays out or prints the report.
#pragma once

#include "platform/db/Dataset.h"
#include "platform/report/datasource.h"

namespace wd {

class ReportDataSet : public report::DataSource {
public:
    // The dataset is not owned and must outlive the report run.
    explicit ReportDataSet(db::Dataset& rows) : rows_(&rows) {}

    int recordCount() const override;
    void first() override;
    void next() override;
    void prior() override;
    bool eof() const override;
    QVariant fieldValue(const QString& name) const override;

private:
    db::Dataset* rows_;
};

}  // namespace wd
