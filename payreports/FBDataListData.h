// The transfer request for the bank (振込依頼書): the transfers of one
// source account, chosen exactly as the transfer file chooses them, put
// into the work table tPrint (alias KeltonTemp) and read back in one of
// three orders, 15 to a sheet.
#pragma once

#include "payreports/uFBData.h"

#include <QList>
#include <QString>

namespace wd::payreports {

struct TFBListRow {
    QString KinyuuMei, SitenMei;
    int KouzaSyumoku = 0;
    QString KouzaNo, KouzaNM, KouzaKN;
    std::int64_t Kingaku = 0;
    bool DensinKbn = false;  // the source account is telegraphic
    int FuriMotoCD = 0;
    QString KinyuuCode, SitenCode, SyainCD;
    int RowID = 0;
};

inline constexpr int kFBListRowsPerSheet = 15;

// Gathers (funcFBGather) into tPrint and reads it back in the order (0 by
// bank and branch, 1 by kana name, 2 by employee code). Raises db::DbError.
QList<TFBListRow> procFBListDataMake(const TFBChoice& choice, int sortKind);
// Removes tPrint (nothing when absent). Raises db::DbError.
void procFBListTableDelete();

// The sheets a number of rows takes, at least one for any row.
int funcFBListSheets(int rows);

}  // namespace wd::payreports
