// The over/under-withheld tax list on A4 portrait: one line an employee,
// in department order a header and a footer for each department, and the
// summary line "合　　　計"; its print entry.
#pragma once

#include "foundation/printing/gReport.h"
#include "platform/core/datetime.h"
#include "platform/report/datasource.h"
#include "yearend/uKabusokukinList.h"

#include <vector>

namespace wd::yearend {

class TKabusokuForm {
public:
    // sort 0 employee order, 1 department order (groups); header texts as
    // the page header prints them.
    TKabusokuForm(std::vector<TKabusokuLine> lines, int sort, QString nendo, QString creationDate);
    TKabusokuForm(const TKabusokuForm&) = delete;
    TKabusokuForm& operator=(const TKabusokuForm&) = delete;

    // Builds the report into MyReport.
    void Make();

    // The sums of the last pass, for the tests.
    TKabusokuAmounts Total() const { return total_; }

private:
    std::vector<TKabusokuLine> lines_;
    int sort_;
    QString nendo_, creationDate_;
    report::ListDataSource rows_;
    TKabusokuAmounts department_, total_;
};

// The run after the dialog: result 1 prints, 6 previews, over the chosen
// keys in the chosen order. False when nothing was output.
bool funcKabusokukinListRun(const QList<int>& keys, int sort, int result, TDateTime makeDay, bool printMakeDay);

// The print entry of the list.
void procPRKabusokukinList();

}  // namespace wd::yearend
