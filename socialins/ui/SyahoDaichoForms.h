// The two ledgers of the standard monthly remuneration ("算定基礎台帳",
// "月額変更台帳") and the monthly-change candidates ("月額変更予定者確認表"):
// their A4 pages, twenty-five or thirty-five employees a page on a grid
// that is always drawn in full, and the print menu's entries with their
// dialogs, text file and clipboard copy.
#pragma once

#include "foundation/core/uGengo.h"
#include "socialins/uSyahoDaicho.h"

#include <QColor>

#include <vector>

namespace wd::socialins {

// What a ledger page shows besides its lines.
struct TDaichoHeader {
    QString title;
    bool printDate = true;
    TDateTime makeDay = 0;
    QColor shade = QColor(211, 211, 211);
};

// Builds the ledger into MyReport over the lines (in the rows' order) and
// the rows' month headings.
void procSyahoDaichoMake(const std::vector<TKaiteiRow>& rows, const std::vector<TDaichoLine>& lines,
                         const TDaichoHeader& header);
// The candidates list into MyReport; the revision month heads the page.
void procGetsuHenListMake(const std::vector<TKaiteiRow>& rows, int year, int month, GradeTable& grades,
                          const TDaichoHeader& header);
// The page header text of a revision month: era name and year of its last
// day, or the Western year, then the month: "令和6年10月".
QString funcKaiteiMonthText(int year, int month, const QString& caption);

// The print menu's entries: kind 0 the annual ledger, 1 the monthly one.
void procPRSyahoDaicho(int kind);
void procPRGetuHenList();

}  // namespace wd::socialins
