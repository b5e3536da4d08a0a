// The bank-transfer list of the salary and bonus print menus (給与振込一覧表
// / 賞与振込一覧表): the source-account print dialog, the gathering
// (FurikomiListData.h), the A4 portrait list, the text file and the
// clipboard.
#pragma once

#include "payreports/FurikomiListData.h"
#include "platform/core/datetime.h"

#include <QColor>

namespace wd::payreports {

struct TFurikomiPrint {
    int kind = 0;
    int kai = 0;
    int sortKind = 0;
    bool printDate = false;
    TDateTime makeDay = 0;
    QColor shade;
    // A list of another kind over its own work table: its title and the
    // line under it (a payment's when empty), the table, its amount field
    // and the row height.
    QString title, subTitle;
    QString table = QStringLiteral("tFuriKomi");
    QString amountField = QStringLiteral("FuriKomi");
    double row = 241.0 / 25;
};

// Builds MyReport over tFuriKomi (which must stay until the report is done).
void procFurikomiReportMake(const TFurikomiPrint& p, const QList<TFuriKomiRow>& rows);

// Lets go of the rows the report ran over.
void procFurikomiReportFree();

// The entry: kind 0 salary (the month in process), 1 bonus (the round).
void procPRGinkouFurikomiList(int kind);

}  // namespace wd::payreports
