// The master lists' tests read what was printed: the report of the moment
// rendered to a PDF file and read back as words with their places
// (millimetres from the top-left corner of the page).
#pragma once

#include "foundation/printing/gReport.h"
#include "platform/report/tests/pdfwords.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

namespace wd::masters::test {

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

// Text as printed, however pdftotext cut it into words.
inline bool has(const pdfwords::Page& p, QString text)
{
    return p.allText().remove(QLatin1Char(' ')).contains(text.remove(QLatin1Char(' ')));
}

// The words of a line (top within tolerance), left to right from a place,
// without the blanks between them.
inline QString lineAt(const pdfwords::Page& p, double top, double fromX = 0, double tolerance = 0.8)
{
    std::vector<pdfwords::Word> line;
    for (const pdfwords::Word& w : p.words)
        if (std::abs(w.yMin - top) < tolerance && w.xMin >= fromX)
            line.push_back(w);
    std::sort(line.begin(), line.end(), [](const auto& a, const auto& b) { return a.xMin < b.xMin; });
    QString text;
    for (const auto& w : line)
        text += w.text;
    return text;
}

}  // namespace wd::masters::test
