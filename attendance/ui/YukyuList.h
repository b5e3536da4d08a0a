// "有給休暇マスター一覧表": the stored balances of the chosen employees on A4
// landscape, twenty ruled rows a page whatever the number of employees.
#pragma once

#include "platform/core/datetime.h"

#include <QList>
#include <QString>

class QWidget;

namespace wd::db {
class Database;
}

namespace wd::attendance {

// Builds the list into MyReport. The creation date prints when asked for
// and above 0. False (after the message) when none of the chosen employees
// has a department row and a balance row. Raises the table layer's error.
bool procYukyuReportMake(const db::Database& company, const QList<int>& keys, bool printDate, TDateTime makeDay);

// F3 of the register window: the employee print dialog (current employees,
// all chosen), then the print or preview.
void procYukyuListPrint(QWidget* parent, const QString& caption);

}  // namespace wd::attendance
