// A company of the year-end print tests: the report company whose stored
// year-end results stand through any recalculation, with a folder for what
// the reports write; the report and the printer file are let go after each
// test.
#pragma once

#include "engine/uMeisai.h"
#include "foundation/printing/gReport.h"
#include "yearend/tests/ReportFixture.h"

#include <QTemporaryDir>

namespace wd::yearend::test {

class YearEndPrintCompany : public YearEndReportCompany {
protected:
    void SetUp() override
    {
        YearEndReportCompany::SetUp();
        procNenchoKeisanInstall([] { return true; });
    }
    void TearDown() override
    {
        procNenchoKeisanInstall({});
        PdfPrinterFile.clear();
        procFreeReport(MyReport);
        procFreeReportForm();
        YearEndReportCompany::TearDown();
    }
    QTemporaryDir out_;
};

}  // namespace wd::yearend::test
