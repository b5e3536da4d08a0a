// The company tables of a data folder, defined in code and only here: the
// payroll tables in the order a new company makes them, and the attendance
// tables in theirs. New folders, version-up steps and repairs all take their
// layouts from this catalogue, so every folder ends with the same tables.
#pragma once

#include "platform/db/TableDef.h"

#include <optional>
#include <vector>

namespace wd::schema {

struct PayrollTable {
    int block = 0;                // guarded block of the creation, 1-65; five blocks make two tables
    std::optional<int> progress;  // progress position set before the table; none keeps the standing one
    db::TableDef def;
};

// The 70 payroll tables in creation order.
const std::vector<PayrollTable>& payrollTables();

// The 18 attendance tables in creation order.
const std::vector<db::TableDef>& attendanceTables();

// A payroll or attendance table by name, in any case, with or without its
// ".DB" extension ("tMeisai", "TMEISAI.db"); nullptr when the name is none.
const db::TableDef* findTable(const QString& name);

// The same, for callers that cannot go on without the table: an unknown
// name raises the table layer's error (ErrorCode::TableNotFound).
const db::TableDef& tableDef(const QString& name);

}  // namespace wd::schema
