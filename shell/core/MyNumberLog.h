// Reading the My Number access log back, newest first: the rows the log
// window lists (a branch company sees its own rows only), the rows its
// print takes (the whole log), and the lines of its text output.
#pragma once

#include "platform/core/datetime.h"

#include <QList>
#include <QString>
#include <QStringList>

namespace wd {

namespace db {
class Database;
}

struct TMNLogLine {
    TDateTime ProcessDate = 0;
    QString Serial;
    QString OpCode;
    QString OpName;
    QString PcName;
    QString ProcessName;
    QString ProcessSub;
};

// The log as the window lists it: a branch (bumonKey its department) sees
// the rows written while it was a branch for that department; a head
// office the rows written as a head office. Raises the table layer's error.
QList<TMNLogLine> funcMNLogList(const db::Database& company, bool branch, int bumonKey);
// Every row of the log, whoever wrote it. Raises the table layer's error.
QList<TMNLogLine> funcMNLogAll(const db::Database& company);

// "yyyy/mm/dd hh:nn:ss".
QString funcMNLogDate(TDateTime date);
// The operator as the log shows it: code, ":" and name.
QString funcMNLogOperator(const TMNLogLine& line);

// The text output: a line of headings, then per row the date, operator,
// computer name, process and comment (the serial is left out).
QList<QStringList> funcMNLogTextLines(const QList<TMNLogLine>& lines);

}  // namespace wd
