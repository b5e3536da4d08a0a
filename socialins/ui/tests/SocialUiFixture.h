// A company of the social-insurance window tests, with a folder for the
// files they print, the work folder of the print dialogs and the read-back of a printed word.
#pragma once

#include "foundation/printing/tests/PrintedReport.h"
#include "socialins/tests/SocialCompany.h"

#include <QDir>
#include <QTemporaryDir>

namespace wd::socialins::test {

class SocialUi : public SocialCompany {
protected:
    void SetUp() override
    {
        SocialCompany::SetUp();
        KaisyaDef.GengoKubun = 0;
        ASSERT_TRUE(out.isValid());
        // The employee choices keep a work table in the work folder.
        temp_ = drive_.path() + QStringLiteral("/Holdra/Kelton/Db/Temp");
        QDir().mkpath(temp_);
        db::setAlias(QStringLiteral("KeltonTemp"), temp_, true);
    }
    void TearDown() override
    {
        db::closeFolder(temp_);
        db::removeAlias(QStringLiteral("KeltonTemp"));
        SocialCompany::TearDown();
    }
    QString pdf(const QString& name) const { return out.filePath(name); }

    QTemporaryDir out;
    QString temp_;
};

// The word of a page with its anchor (0 left, 1 right, 2 centre) at (x, y)
// within the tolerance; the places it was seen at otherwise.
inline ::testing::AssertionResult shownAt(const pdfwords::Page& p, const QString& text, double x, double y, int align,
                                          double tolerance = 0.2)
{
    QString seen;
    for (const pdfwords::Word& w : p.words) {
        if (w.text != text)
            continue;
        const double anchor = align == 0 ? w.xMin : align == 1 ? w.xMax : (w.xMin + w.xMax) / 2;
        if (std::abs(anchor - x) <= tolerance && std::abs(w.yMin - y) <= tolerance)
            return ::testing::AssertionSuccess();
        seen += QStringLiteral(" (%1, %2)").arg(anchor, 0, 'f', 2).arg(w.yMin, 0, 'f', 2);
    }
    return ::testing::AssertionFailure() << text.toStdString() << " not at (" << x << ", " << y << "); seen at"
                                         << seen.toStdString();
}

}  // namespace wd::socialins::test
