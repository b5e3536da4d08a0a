// Tests of printed forms read back what was printed: the report of the
// moment rendered to a PDF file and read as words with their places
// (millimetres from the top-left corner of the page).
#pragma once

#include "foundation/printing/gReport.h"
#include "platform/report/tests/pdfwords.h"

#include <gtest/gtest.h>

#include <vector>

namespace wd::printtest {

// Prints the report of the moment (MyReport) into pdf and reads it back.
inline std::vector<pdfwords::Page> printedPages(const QString& pdf)
{
    MyReport->printer.printerName.clear();
    MyReport->printer.outputFile = pdf;
    EXPECT_TRUE(funcReportPrint(MyReport));
    QString error;
    auto pages = pdfwords::read(pdf, &error);
    EXPECT_FALSE(pages.empty()) << error.toStdString();
    return pages;
}

}  // namespace wd::printtest
