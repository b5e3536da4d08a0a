// The attendance tables of a company folder and their first rows.
#pragma once

#include "platform/core/datetime.h"

#include <QString>

namespace wd::schema {

// Creates the 18 attendance tables of dataFolder in catalogue order, each
// replacing a table of its name (its rows and counters are lost), and
// seeds them: zeroed counters, the department selection and employee
// order, the control row from the company's January dates, the holidays of
// KyjInit.txt with the equinox days of the processing year, the links to
// the attendance items, the reasons of JiyInit.txt and the summary of
// each reason in the attendance day items. With mode 0 the processing
// year and the January dates come from mKaisya.db and mSimeSikyu.db of
// the folder; any other mode leaves them 0.
//
// Both files are read before anything is created. Reports nothing: a
// database error raises db::DbError, a file that cannot be read or breaks
// the format InitDataError. One transaction, or the caller's when one runs.
void procInitSGTable(const QString& dataFolder, int mode);

// The highest pay item the attendance links name by number.
int funcAttendanceLinkedItemMax();
// Reads KyjInit.txt and JiyInit.txt as procInitSGTable does and checks that
// JiyInit.txt holds every reason the links name; throws InitDataError.
void funcAttendanceInitDataCheck();

// One creator per table: the table made empty in dataFolder, replacing a
// table of its name. They raise db::DbError.
void procMakeTblSGReCnt(const QString& dataFolder);
void procMakeTblSGBuSel(const QString& dataFolder);
void procMakeTblSGSySor(const QString& dataFolder);
void procMakeTblSGCont(const QString& dataFolder);
void procMakeTblSGKLink(const QString& dataFolder);
void procMakeTblSGSyain(const QString& dataFolder);
void procMakeTblJiyuu(const QString& dataFolder);
void procMakeTblJiyuSum(const QString& dataFolder);
void procMakeTblKyuuji(const QString& dataFolder);
void procMakeTblKinmu(const QString& dataFolder);
void procMakeTblKinTod(const QString& dataFolder);
void procMakeTblCalend(const QString& dataFolder);
void procMakeTblCalTod(const QString& dataFolder);
void procMakeTblCalDay(const QString& dataFolder);
void procMakeTblTCHead(const QString& dataFolder);
void procMakeTblTCStamp(const QString& dataFolder);
void procMakeTblTCValDD(const QString& dataFolder);
void procMakeTblTCValMM(const QString& dataFolder);

// The day in March of the vernal equinox day ("春分の日") and in September of
// the autumnal one ("秋分の日") of a year, by the approximation the
// holiday calendar uses.
int funcSyunbunDay(int year);
int funcSyuubunDay(int year);

// How January's closing date lies against January's pay date, by year and
// month: 1 the same month, 2 the closing month later, 0 earlier.
int funcSimebiKbn(TDateTime firstSimebi, TDateTime firstSikyuu);

// How reason `reason` counts in attendance day item `item`: 0 not, 1 a
// whole day, 2 the first half, 3 the second half.
int funcJiyuSummaryKbn(int reason, int item);

}  // namespace wd::schema
