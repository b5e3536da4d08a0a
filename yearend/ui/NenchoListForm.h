// The year-end adjustment list on A4 portrait: the 49 rows down the left and
// seven columns of the cross table a page, every page with all the rows;
// the text file and the clipboard; its print entry.
#pragma once

#include "foundation/printing/gReport.h"
#include "platform/report/datasource.h"
#include "yearend/uNenchoList.h"

#include <QList>
#include <QString>

#include <vector>

namespace wd::yearend {

class TNenchoListForm {
public:
    TNenchoListForm(const TMyPrnClass& table, QString nendo, QString creationDate);
    TNenchoListForm(const TNenchoListForm&) = delete;
    TNenchoListForm& operator=(const TNenchoListForm&) = delete;

    // Builds the report into MyReport (ReportMake).
    void ReportMake();

    static constexpr int ColumnsAPage = 7;

private:
    std::vector<QString> rows_;
    std::vector<TNenchoListColumn> columns_;
    QString nendo_, creationDate_;
    report::ListDataSource lines_;
};

// The choice of the dialog and the run: result 1 prints, 6 previews, 3
// writes the text file (to fileName, with separator), 4 copies to the
// clipboard. False when nothing was output.
struct TNenchoListChoice {
    QList<int> Keys;
    int Sort = 0;
    int Result = 1;
    TDateTime MakeDay = 0;
    bool PrintMakeDay = true;
    QString FileName;
    QChar Separator = u'\t';
};
bool funcNenchoListRun(const TNenchoListChoice& choice);

// The print entry of the list; kind 1 (the only one the menu uses) opens the
// engine's tables for the run.
void procPRNenchoList(int kind);

}  // namespace wd::yearend
