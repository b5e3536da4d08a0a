// The prints of the employee window: the employee master list (one A4
// landscape page per employee with nearly every setting, the names behind
// its codes and the commuting and transfer rows) and the personal unit
// price list (one group of pages per employee, pay kind and item kind),
// each built in code into MyReport; and the print command that asks for
// the employees and the print and prints or previews.
#pragma once

#include "foundation/core/SysRecords.h"
#include "masters/SyainRecord.h"
#include "masters/ui/MasterLists.h"

#include <QList>

class QWidget;

namespace wd::db {
class Database;
}

namespace wd::masters {

struct TSyainPrnOptions {
    TListDate date;
    int level = 3;              // the operator's level; below 3 the insurance and year-end blocks stay empty
    TDateTime kijunDate = 0;    // the reference date of ages
    bool nextPay = false;       // length of service to the next salary month's closing
};

// "社員情報マスター一覧" of the chosen employees in code order; false when
// none of them is stored. Raises the table layer's error.
bool procSyainPrn(const db::Database& company, const QList<int>& keys, const TSyainPrnOptions& options);
// "個人単価一覧表" of the chosen employees' unit prices. Raises the table
// layer's error.
bool procKTankaPrn(const db::Database& company, const QList<int>& keys, const TSyainPrnOptions& options);

// The print key of the window: the employee print dialog, then the list
// chosen, printed or previewed.
void procSyainPrintCommand(QWidget* parent, const db::Database& company, TDateTime kijunDate,
                           const TSyainPeriod& period);

}  // namespace wd::masters
