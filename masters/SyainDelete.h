// Deleting an employee: the warning when past payslip amounts refer to him,
// and the cascade that removes him and everything the company folder keeps
// about him (attendance, commuting, transfers, unit prices, dependants and
// family, paid leave, payslips and their history, year-end data,
// declarations, insurance and accounting-split rows) in one transaction.
#pragma once

#include <QString>

#include <vector>

namespace wd::db {
class Database;
}

namespace wd::masters {

// Shows the warning (information) when the payment history holds rows of
// the employee; the delete goes on either way. A database error is
// reported ("procDeleteCheck").
void procDeleteCheck(const db::Database& company, int syainKey, const QString& name, const QString& caption);

// Deletes the employee from every table, in one transaction; a My Number
// stored for him or his family is logged as deleted. False, with every
// table as before, after a reported error ("procDeleteRecord").
bool procDeleteRecord(const db::Database& company, int syainKey, const QString& caption);

// The tables of the cascade after his attendance rows, in their order,
// with the field holding the employee's key.
struct TSyainChildTable {
    const char* table;
    const char* keyField;
};
const std::vector<TSyainChildTable>& syainChildTables();

}  // namespace wd::masters
