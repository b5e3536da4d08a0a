// The premium revision list ("社会保険料改定通知一覧表": current, revised
// and difference for each employee, sixteen a page) and the notice to each
// employee ("社会保険料改定通知書", four a sheet), with the print menu's
// entries, the list's text file and clipboard copy.
#pragma once

#include "socialins/uSyahoKaitei.h"

#include <QColor>

#include <vector>

namespace wd::socialins {

struct TKaiteiHeader {
    QString title;
    int burden = BurdenInsured;
    bool teiji = false;
    int year = 0, month = 0;  // the chosen revision month (September for the determination)
    bool printDate = true;
    TDateTime makeDay = 0;
    QColor shade = QColor(211, 211, 211);
};

// The label of the first pay month with the new deduction: "2017年12月分".
QString funcKaiteiPayMonthText(int year, int month, const QString& caption);

// Builds the list or the notices into MyReport.
void procKaiteiItiranMake(const std::vector<TKaiteiRow>& rows, GradeTable& grades, const TKaiteiHeader& header);
void procKaiteiTuutiMake(const std::vector<TKaiteiRow>& rows, GradeTable& grades, const TKaiteiHeader& header);

// The revision month of an entry of the month list: false when it holds
// none; teiji tells the annual-determination entry.
bool funcKaiteiEntryChoice(const QString& entry, int& year, int& month, bool& teiji);

// The print menu's entries.
void procPRSyahoKaiteiItiranList();
void procPRSyahoKaiteiList();

}  // namespace wd::socialins
