// Whether a page read back from PDF shows a text with its anchor (left
// edge, right edge or centre) at a place of the sheet, in millimetres,
// within 0.2 mm; and running a print entry whose dialog a test drives.
#pragma once

#include "platform/report/tests/pdfwords.h"

#include <QApplication>
#include <QTimer>

#include <gtest/gtest.h>

#include <cmath>
#include <functional>

namespace wd::payreports::test {

enum Align { L, R, C };

inline ::testing::AssertionResult shownAt(const pdfwords::Page& p, const QString& text, double x, double y,
                                          Align align)
{
    constexpr double kTolerance = 0.2;
    QString seen;
    for (const pdfwords::Word& w : p.words) {
        if (w.text != text)
            continue;
        const double anchor = align == L ? w.xMin : align == R ? w.xMax : (w.xMin + w.xMax) / 2;
        if (std::abs(anchor - x) <= kTolerance && std::abs(w.yMin - y) <= kTolerance)
            return ::testing::AssertionSuccess();
        seen += QStringLiteral(" (%1, %2)").arg(anchor, 0, 'f', 2).arg(w.yMin, 0, 'f', 2);
    }
    return ::testing::AssertionFailure() << text.toStdString() << " not at (" << x << ", " << y << "); seen at"
                                         << seen.toStdString();
}

// Runs an entry; its dialog of class D, once shown, is handed to act.
template <class D>
void runWithDialog(const std::function<void()>& entry, const std::function<void(D&)>& act)
{
    bool acted = false;
    QTimer::singleShot(0, [&] {
        auto* d = qobject_cast<D*>(QApplication::activeModalWidget());
        if (!d)
            return;
        acted = true;
        act(*d);
    });
    entry();
    EXPECT_TRUE(acted);
}

}  // namespace wd::payreports::test
