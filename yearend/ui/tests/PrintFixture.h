// A company of the year-end print tests: the report company whose stored
// year-end results stand through any recalculation, with a folder for what
// the reports write; the report and the printer file are let go after each
// test.
#pragma once

#include "engine/uMeisai.h"
#include "foundation/printing/gReport.h"
#include "platform/report/tests/pdfwords.h"
#include "yearend/tests/ReportFixture.h"

#include <QStringList>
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
    // The words of the line of the word first (tops within that many
    // points), from it rightwards, left to right; none when first is not
    // on the page.
    static QStringList line(const pdfwords::Page& p, const QString& first, double within = 1.0)
    {
        QStringList out;
        for (const pdfwords::Word* w : p.lineFrom(first, within, 0.1))
            out << w->text;
        return out;
    }
    QTemporaryDir out_;
};

}  // namespace wd::yearend::test
