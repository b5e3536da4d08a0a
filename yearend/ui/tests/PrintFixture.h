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

#include <algorithm>
#include <cmath>
#include <vector>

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
        const pdfwords::Word* w = p.find(first);
        if (!w)
            return {};
        std::vector<const pdfwords::Word*> on;
        for (const pdfwords::Word& o : p.words)
            if (std::abs(o.yMin - w->yMin) < within && o.xMin >= w->xMin - 0.1)
                on.push_back(&o);
        std::sort(on.begin(), on.end(), [](auto* a, auto* b) { return a->xMin < b->xMin; });
        QStringList out;
        for (auto* o : on)
            out << o->text;
        return out;
    }
    QTemporaryDir out_;
};

}  // namespace wd::yearend::test
