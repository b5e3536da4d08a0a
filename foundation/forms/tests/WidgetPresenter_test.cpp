/*
 * Runs the program's message box, message panels and help viewer with real widgets, calling them
 * as the rest of the program does. The box test works in a child process and hands its findings
 * back as an exit code. The panel test registers labels and follows their text, also after one
 * label is gone. The help tests share a fixture that puts a one-page help book on a temporary
 * drive, installs the presenter and closes the viewer at the end. They look for that viewer among
 * the visible top-level widgets, so one left open would be found by the next test.
 */
#include "foundation/forms/WidgetPresenter.h"

#include "foundation/core/MsgScript.h"
#include "foundation/core/Presenter.h"
#include "foundation/core/uFunction.h"
#include "foundation/core/uGfunc.h"
#include "foundation/core/uGlobal.h"
#include "platform/testsupport/core/PlantedFifo.h"
#include "platform/testsupport/ui/ModalWait.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QTemporaryDir>
#include <QAbstractTextDocumentLayout>
#include <QTextBrowser>
#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <stdexcept>

using namespace wd;

namespace {

// Runs in a process of its own, where noticelib.so was never loaded.
TEST(FuncMsgDlgDeathTest, WithoutNoticelibTheBoxIsShownDirectly)
{
    // This style starts the test program anew for the child instead of only forking, so nothing
    // that earlier tests loaded is present there.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    // A failed expectation inside the child would not reach the parent, so the three findings are
    // folded into exit code 0 or 1.
    EXPECT_EXIT(
        {
            // std::exit runs no destructor: the folder goes before it.
            auto emptyLibraryFolder = std::make_unique<QTemporaryDir>();
            qputenv("WAGEDESK_LIBDIR", QFile::encodeName(emptyLibraryFolder->path()));
            bool scriptRefused = false;
            try {
                MsgScript script;
            } catch (const std::runtime_error&) {
                scriptRefused = true;
            }
            installWidgetPresenter();
            QString title;
            wd::test::whenModal<QMessageBox>([&](QMessageBox* box) {
                // Arranged before the box opens, because funcMsgDlg returns only after a button
                // was pressed; the title is copied while the box still exists.
                title = box->windowTitle();
                for (QAbstractButton* b : box->buttons())
                    if (b->text() == QStringLiteral("キャンセル"))
                        b->click();
            });
            const bool confirmed = funcMsgDlg(QStringLiteral("よろしいですか？"), MsgKind::Confirmation);
            emptyLibraryFolder.reset();
            std::exit(scriptRefused && !confirmed && title == QStringLiteral("確認") ? 0 : 1);
        },
        ::testing::ExitedWithCode(0), "");
}

TEST(MsgPanels, TextGoesToMessagePanelsOnly)
{
    auto panel0 = std::make_unique<QLabel>();
    auto panel1 = std::make_unique<QLabel>();
    auto info = std::make_unique<QLabel>(QStringLiteral("会社"));
    procMsgPanelSet(panel0.get(), panel1.get());
    procCoInfoPanelSet(info.get(), nullptr, nullptr);

    procMsgPanelText(1, QStringLiteral("処理中"));
    EXPECT_EQ(panel1->text(), QStringLiteral("処理中"));
    // An index with no message panel of its own falls back to panel 0. The text differs each time,
    // so one left from the turn before cannot pass.
    for (const int index : {5, -1, 2}) {
        procMsgPanelText(index, QStringLiteral("index %1").arg(index));
        EXPECT_EQ(panel0->text(), QStringLiteral("index %1").arg(index));
    }
    EXPECT_EQ(info->text(), QStringLiteral("会社"));
    procMsgPanelText(1, QString());
    EXPECT_TRUE(panel1->text().isEmpty());

    // A panel that went away with its window is simply skipped.
    panel0.reset();
    // The entry becomes null by itself when its label is destroyed, so the owner of a panel need
    // not unregister it first.
    EXPECT_EQ(MsgPanels[0], nullptr);
    procMsgPanelText(0, QStringLiteral("no panel"));
    procMsgPanelSet(nullptr, nullptr);
    procCoInfoPanelSet(nullptr, nullptr, nullptr);
}

class Help : public ::testing::Test {
protected:
    void SetUp() override
    {
        installWidgetPresenter();
        // The drive is named before a help call needs it; the book then lies under
        // Holdra/Kelton/Quilloc on it.
        qputenv("WAGEDESK_DRIVE", drive.path().toLocal8Bit());
        const QString book = drive.path() + QStringLiteral("/Holdra/Kelton/Quilloc/html");
        ASSERT_TRUE(QDir().mkpath(book));
        QFile page(book + QStringLiteral("/topic6-3.htm"));
        ASSERT_TRUE(page.open(QIODevice::WriteOnly));
        page.write("<html><body><h1>Topic 6-3</h1></body></html>");
    }

    void TearDown() override { funcHtmlHelp(QString(), HH_CLOSE_ALL); }

    static QTextBrowser* viewer()
    {
        for (QWidget* w : QApplication::topLevelWidgets())
            if (auto* b = qobject_cast<QTextBrowser*>(w); b && b->isVisible())
                return b;
        return nullptr;
    }

    QTemporaryDir drive;
    MsgScript script;
};

TEST_F(Help, F1OpensTheTopicAndCloseAllClosesIt)
{
    HelpFileName = QStringLiteral("Quilloc.chm");
    EXPECT_TRUE(funcHtmlHelp(HelpFileName, HH_INITIALIZE));
    // The topic is relative to the book's folder: Quilloc.chm and html\topic6-3.htm lead to
    // Quilloc/html/topic6-3.htm, backslash included.
    procHelpTopic(QStringLiteral("html\\topic6-3.htm"));
    QTextBrowser* shown = viewer();
    ASSERT_NE(shown, nullptr);
    EXPECT_TRUE(shown->toPlainText().contains(QStringLiteral("Topic 6-3")));
    EXPECT_EQ(script.count(), 0);

    procHelpTopic(QStringLiteral("html\\topic6-3.htm"));
    EXPECT_EQ(viewer(), shown) << "one viewer for every topic";

    EXPECT_TRUE(funcHtmlHelp(HelpFileName, HH_CLOSE_ALL));
    EXPECT_EQ(viewer(), nullptr);
    EXPECT_TRUE(funcHtmlHelp(HelpFileName, HH_UNINITIALIZE));
    EXPECT_FALSE(funcHtmlHelp(HelpFileName, 5)) << "an unknown command";
    HelpFileName.clear();
}

// The help book lies in the product folder, where someone may have put a
// FIFO in the place of a page or of a picture a page shows: the viewer
// reads each as a file of ours, never waiting on one, and shows the rest.
TEST_F(Help, APageOrPictureThatIsNoFileIsNeverWaitedOn)
{
    const QString book = drive.path() + QStringLiteral("/Holdra/Kelton/Quilloc/html");
    QFile page(book + QStringLiteral("/pictured.htm"));
    ASSERT_TRUE(page.open(QIODevice::WriteOnly));
    page.write("<html><body><h1>Pictured</h1><img src=\"glyph.png\"></body></html>");
    page.close();
    // planted is the name made a FIFO, shown the page asked for and text how its plain text must
    // begin. An empty text fits whatever is shown, so the second row rests on the viewer opening
    // and the FIFO not being waited on.
    struct Case {
        const char* planted;
        const char* shown;
        const char* text;
    } cases[] = {
        {"glyph.png", "pictured.htm", "Pictured"},
        {"fifo.htm", "fifo.htm", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.planted);
        const wd::test::PlantedFifo fifo(book + QLatin1Char('/') + QLatin1String(c.planted), 2000);
        ASSERT_TRUE(fifo.isValid());
        ASSERT_TRUE(presenter().helpShow(book + QLatin1Char('/') + QLatin1String(c.shown)));
        QTextBrowser* shown = viewer();
        ASSERT_NE(shown, nullptr);
        // Laid out, as it is to be painted: its pictures are read.
        shown->document()->documentLayout()->documentSize();
        EXPECT_TRUE(shown->toPlainText().trimmed().startsWith(QLatin1String(c.text)));
        EXPECT_FALSE(fifo.waitedOn()) << "the viewer waited on the FIFO";
        // Closed in each turn, so that viewer() cannot find the window of the case before.
        funcHtmlHelp(QString(), HH_CLOSE_ALL);
    }
}

}  // namespace
