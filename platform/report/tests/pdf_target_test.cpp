// A PDF is written where the operator chose, into a file of its own: what
// another user planted at the name or beside it (a link to the company's
// tables file, a FIFO, a link named as the printer's old side file) is
// replaced as a name or left alone, never written through or waited on.
#include "platform/report/layout.h"
#include "platform/report/render.h"
#include "platform/report/report.h"
#include "platform/report/tests/pdfwords.h"
#include "platform/testsupport/core/CompanyDrive.h"
#include "platform/testsupport/core/OutsideTarget.h"
#include "platform/testsupport/core/PlantedFifo.h"

#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <sys/stat.h>

using namespace wd::report;

namespace {

// The row source is a local that the report only points to, so the layout has to be done before
// the function returns; the tests keep just the finished Document. One row in a 10 mm band gives a
// single page, which the page count further down relies on.
Document oneSheet()
{
    Report report;
    ListDataSource rows{{QStringLiteral("Name")}};
    rows.appendRow({QStringLiteral("甲")});
    report.dataSource = &rows;
    Band* detail = report.createBand(BandKind::Detail);
    detail->height = 10;
    detail->addLabel(QStringLiteral("賃金台帳"), 20, 2);
    return layoutReport(report);
}

// lstat looks at the name itself and does not follow it, so a link to a regular file gives false,
// as do a FIFO, a folder and a name that does not exist.
bool isRegularFile(const QString& path)
{
    struct stat st {};
    return ::lstat(QFile::encodeName(path).constData(), &st) == 0 && S_ISREG(st.st_mode);
}

}  // namespace

TEST(PdfTarget, WhatStandsAtTheChosenNameIsReplacedNeverWrittenThrough)
{
    // One outside target serves all eight rounds (two routes by four planted things) and is
    // checked at the end of each.
    const wd::test::OutsideTarget outside;
    const Document doc = oneSheet();
    enum class Planted { Nothing, LinkToTables, Fifo, LinkAsThePrintersSideFile };
    struct Route {
        const char* what;
        std::function<bool(const QString& path, QString* error)> write;
    } routes[] = {
        {"written", [&](const QString& path, QString* error) { return writePdf(doc, path, error); }},
        {"printed to the file",
         [&](const QString& path, QString* error) {
             PrinterSettings settings;
             settings.outputFile = path;
             settings.documentName = QStringLiteral("賃金台帳");
             return printDocument(doc, settings, error);
         }},
    };
    for (const Route& route : routes) {
        for (const Planted planted : {Planted::Nothing, Planted::LinkToTables, Planted::Fifo,
                                      Planted::LinkAsThePrintersSideFile}) {
            SCOPED_TRACE(std::string(route.what) + " over planted " + std::to_string(int(planted)));
            // Each round has a fresh folder, so the listing at its end shows only what this round
            // planted or wrote.
            QTemporaryDir dir;
            const QString path = dir.filePath(QStringLiteral("ledger.pdf"));
            QStringList expected{QStringLiteral("ledger.pdf")};
            // Held outside the switch so that the FIFO object is still alive during the write and
            // can be asked afterwards whether anyone waited on it.
            std::unique_ptr<wd::test::PlantedFifo> fifo;
            switch (planted) {
            case Planted::Nothing: break;
            case Planted::LinkToTables: ASSERT_TRUE(outside.linkFileAt(path)); break;
            case Planted::Fifo:
                fifo = std::make_unique<wd::test::PlantedFifo>(path, 2000);
                ASSERT_TRUE(fifo->isValid());
                break;
            case Planted::LinkAsThePrintersSideFile:
                // This link stands beside the chosen name, not at it, so it has to survive: it is
                // added to the expected listing, after ledger.pdf.
                ASSERT_TRUE(outside.linkFileAt(path + QStringLiteral(".part")));
                expected.append(QStringLiteral("ledger.pdf.part"));
                break;
            }
            QString error;
            EXPECT_TRUE(route.write(path, &error)) << error.toStdString();
            // Checked apart from the reading below, because pdftotext follows a link and would
            // read a PDF written through it just as well.
            EXPECT_TRUE(isRegularFile(path));
            const auto pages = pdfwords::read(path);
            ASSERT_EQ(pages.size(), 1u);
            EXPECT_NE(pages[0].find(QStringLiteral("賃金台帳")), nullptr);
            EXPECT_EQ(wd::test::folderEntries(dir.path()), expected) << "nothing left beside";
            if (fifo)
                EXPECT_FALSE(fifo->waitedOn());
            EXPECT_TRUE(outside.untouched()) << outside.difference().toStdString();
        }
    }
}

// A PDF that cannot be made leaves what stood at the name, and says why
// in words, naming the file.
TEST(PdfTarget, AFolderInTheWayIsNamedAndKept)
{
    const Document doc = oneSheet();
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("ledger.pdf"));
    // mkpath makes ledger.pdf itself a folder with "kept" inside it, so the loss of either would
    // show.
    ASSERT_TRUE(QDir().mkpath(path + QStringLiteral("/kept")));
    PrinterSettings settings;
    settings.outputFile = path;
    // Both routes run against the same folder, so the second also meets whatever the first left
    // there.
    for (const bool printed : {false, true}) {
        QString error;
        EXPECT_FALSE(printed ? printDocument(doc, settings, &error) : writePdf(doc, path, &error));
        EXPECT_EQ(error, QStringLiteral("ファイルの代わりにフォルダが置かれています。<%1>").arg(path));
        EXPECT_EQ(wd::test::folderEntries(dir.path()), QStringList{QStringLiteral("ledger.pdf")});
        EXPECT_TRUE(QFileInfo::exists(path + QStringLiteral("/kept")));
    }
}
