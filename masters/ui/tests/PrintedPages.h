// The master lists' tests read what was printed (printtest::printedPages)
// and look for texts and lines in it.
#pragma once

#include "foundation/printing/tests/PrintedReport.h"
#include "platform/report/tests/pdfwords.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace wd::masters::test {

using printtest::printedPages;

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
