// The printed lists of the company masters, each built in code into
// MyReport: the company information list and the transfer account list,
// the closing and pay date list, and the municipality list. The caller
// applies the print dialog's choices and prints or previews.
#pragma once

#include "platform/core/datetime.h"

#include <QList>
#include <functional>
#include <QString>

namespace wd::db {
class Database;
}

namespace wd::masters {

struct TSimeSikyuInput;

// The creation date of a list: printed only when asked for and above 0.
struct TListDate {
    bool print = true;
    TDateTime makeDay = 0;
};

// Builds a list with build (false: nothing to print) and prints it (modal
// result 1) or previews it (6) with the print dialog's choices; a database
// error is reported as caption and "btnF3Click". The report is freed after.
void procListOutput(int modalResult, const std::function<bool()>& build, const QString& caption);

// "%4d 年 %2d 月 %2d 日", or with the era name, a blank and the era year
// when the company shows era dates; empty for no date.
QString funcListDateText(TDateTime date);

// "会社情報マスター一覧": every setting of the company row on one landscape
// page. Raises the table layer's error.
void procPrnKaisya(const db::Database& company, const TListDate& date);

// "会社用振込口座一覧表": one line per account in key order, 24 to a page.
// Raises the table layer's error.
void procPrnFuriGinkou(const db::Database& company, const TListDate& date);

// "締／支給日マスター一覧表" of the stored calendar; the previous year's
// December closing date as stored. Raises the table layer's error.
void procPRSimeSikyuList(const db::Database& company, const TListDate& date);

// "市町村マスター一覧表" of the chosen municipalities by code. False (after
// the message) when none of them is stored. Raises the table layer's error.
bool procPrnSichouson(const db::Database& company, const QList<int>& keys, const TListDate& date);

}  // namespace wd::masters
