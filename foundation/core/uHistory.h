// The operation history: who opened which window or started which menu
// operation in the open company's data folder, when, and when it ended
// (mOpHist.db), with the operator's current job in mOpInf.db.
//
// The window-size memory's table: the last size and position of each window
// by its name in mRsizeini.DB of the product folder (the windows' side is
// FormSize.h).
#pragma once

#include <QString>

#include <optional>

namespace wd::db {
class Database;
struct TableDef;
}

namespace wd {

// ---------------------------------------------------------------- history

// Kind 1 opens a history row for the job (its key from the counter "OPHST")
// and marks the operator's row of mOpInf.db with the job; kind 2 closes the
// first open row of the job and clears the mark. The tables are those of the
// data folder DataPas of the settings record. False without a message when
// either table is missing there; false after a reported error (caption,
// "funcHistoryUpdata") or a counter that gave no key; true otherwise, also
// when the operator has no row or no open row of the job is left.
bool funcHistoryUpdata(int JobNo, const QString& Text, int Kind, const QString& Caption);

// The job number of a work window by its name (its objectName): 201
// fmKyuyoMeisaiIchiran ... 7025 fmSGSyain; 0 for every other window.
int funcHistoryJobNo(const QString& windowName);

// ---------------------------------------------------------------- sizes

// A window's remembered place: the frame's position and the window's size.
struct TFormPlace {
    int Left = 0;
    int Top = 0;
    int Width = 0;
    int Height = 0;
};

// The remembered place of the window named name in mRsizeini.DB of the
// product folder (the table made when missing). A window without a row gets
// first as its row, and nullopt. Raises db::DbError.
std::optional<TFormPlace> funcFormPlaceRead(const QString& name, const TFormPlace& first);
// Stores place in the window's row; false when the table or the row is
// missing. Raises db::DbError.
bool procFormPlaceWrite(const QString& name, const TFormPlace& place);

// mRsizeini.DB, for the installation (and made by funcFormPlaceRead when it is
// missing).
db::TableDef mRsizeiniTableDef();
void createRsizeiniTable(const db::Database& holder);

}  // namespace wd
