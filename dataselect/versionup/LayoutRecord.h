// The history of the company tables' layouts: for every version-up step,
// what it does to each table (fields added, dropped, retyped or moved,
// tables created, indexes added). Read backwards from the current
// catalogue of the schema it gives every table's layout at any data
// version; the steps build their tables from it, and test folders of older
// data versions are made from it.
#pragma once

#include "platform/db/TableDef.h"

#include <QString>
#include <QStringList>
#include <optional>
#include <vector>

namespace wd::versionup {

// One change of one step to one table.
struct LayoutChange {
    enum Kind {
        AddFields,    // fields: the names added; their definitions are those after the step
        DropFields,   // defs: the fields as they were; after: the field they stood behind ("" first)
        Retype,       // defs: the one field as it was (type, size)
        MoveField,    // fields: the one field moved; after: the field it stood behind before
        CreateTable,  // the table is new with the step
        AddIndex,     // fields: the one index added, by name
    };
    Kind kind = AddFields;
    QString table;  // as the catalogue names it, any case, without ".DB"
    QStringList fields;
    std::vector<db::FieldDef> defs;
    QString after;
};

struct StepLayouts {
    int version = 0;
    std::vector<LayoutChange> changes;  // in the order the step makes them
};

// Every step that changes a layout, in chain order.
const std::vector<StepLayouts>& layoutRecord();

// The table as a folder at this data version holds it; nullopt when such a
// folder has no table of that name. A version between two steps is the
// layout after the lower one; 0 the oldest.
std::optional<db::TableDef> layoutAt(const QString& table, int version);

// The payroll and the attendance tables a folder of that data version
// holds, in the order the catalogue makes them.
std::vector<db::TableDef> payrollTablesAt(int version);
std::vector<db::TableDef> attendanceTablesAt(int version);

// The changes of the step that writes this version (none for a step that
// changes no layout).
std::vector<LayoutChange> changesOf(int stepVersion);

}  // namespace wd::versionup
