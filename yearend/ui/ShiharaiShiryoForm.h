// The materials of the salary payment report summary on A4 portrait: a
// group for each municipality with its count, one line an employee with
// his work status; and its print entry.
#pragma once

#include "platform/core/datetime.h"
#include "platform/report/datasource.h"
#include "yearend/uShiharaiHokokusyo.h"

#include <QList>
#include <vector>

namespace wd::yearend {

class TShiryoForm {
public:
    TShiryoForm(std::vector<THokokuSyain> rows, int syoriNen, QString nendo, QString creationDate);
    TShiryoForm(const TShiryoForm&) = delete;
    TShiryoForm& operator=(const TShiryoForm&) = delete;
    // Builds the report into MyReport.
    void Make();

private:
    std::vector<THokokuSyain> rows_;
    std::vector<TShiryoGroup> groups_;
    int syoriNen_;
    QString nendo_, creationDate_;
    report::ListDataSource data_;
};

struct TShiryoChoice {
    QList<int> Towns;
    bool Unset = false;        // "市町村未設定者" ticked
    bool WithLeavers = false;  // "今年退職者" ticked
    bool PrintMakeDay = true;
    TDateTime MakeDay = 0;
};
// The run after the dialog: result 1 prints, 6 previews. False when nothing
// was output.
bool funcShiryoRun(const TShiryoChoice& choice, int result);

void procPRShiharaiHokokusyoShiryo();

}  // namespace wd::yearend
