// The attendance lists' tests: a new company with a name, black rules,
// the report shade and Western dates; the report of the moment printed to
// a PDF of the test and read back, and freed after each test.
#pragma once

#include "attendance/tests/SGFixture.h"
#include "foundation/core/SysRecords.h"
#include "foundation/printing/gReport.h"
#include "foundation/printing/tests/PrintedReport.h"

#include <QDir>
#include <QTemporaryDir>

namespace wd::attendance::test {

class SGListFixture : public SGFixture {
protected:
    void SetUp() override
    {
        SGFixture::SetUp();
        LineColor = Qt::black;
        ShadeColor = QColor(223, 239, 255);
        KaisyaDef.GengoKubun = 1;
        setRecordText(KaisyaDef.KaisyaMei, QStringLiteral("株式会社テスト"));
    }
    void TearDown() override
    {
        procFreeReport(MyReport);
        procFreeReportForm();
        SGFixture::TearDown();
    }
    std::vector<pdfwords::Page> print() { return printtest::printedPages(QDir(dir_.path()).filePath(QStringLiteral("list.pdf"))); }
    static QString text(const pdfwords::Page& p) { return p.allText().remove(QLatin1Char(' ')); }
    QTemporaryDir dir_;
};

}  // namespace wd::attendance::test
