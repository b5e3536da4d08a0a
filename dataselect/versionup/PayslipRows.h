// The payslips the version-up steps add: the folder's payslip table, the
// input marks every payslip has, and the empty payslips of a month or
// round in process that employees lack.
#pragma once

#include "platform/db/Database.h"

#include <QString>

namespace wd::versionup {

// "tMeisai"; "tDMeisai" in a folder whose database holds only that; empty
// when it holds neither (the steps then add no payslips).
QString payslipTable(const db::Database& db);

// The input kind new marks rows take: that of the first row (False when
// there is none).
bool defaultInputKubun(const db::Database& db);

// Appends the marks row of a payslip: the input kind, every mark False.
void addInputMarks(const db::Database& db, int meisaiKey, int syainKey, bool inputKubun);

// The marks rows the payslips lack (matched on payslip and employee
// keys), in payslip key order; how many were added.
int addMissingInputMarks(const db::Database& db, const QString& payslips);

// For every employee that employees (a condition over mSyain) selects and
// who has no payslip of the kind and number: an empty payslip of his
// department, keys from the counter MEISAI, and its marks row; in employee
// key order. How many were added.
int addMissingPayslips(const db::Database& db, const QString& payslips, int shikyuKubun, int shikyuKai,
                       const QString& employees);

// The salary month or bonus round in process and not yet finalised, a
// bonus before a month; number 0 when neither.
struct OpenPayment {
    int shikyuKubun = 0;
    int number = 0;
};
OpenPayment openPayment(const db::Database& db);

}  // namespace wd::versionup
