// The windows of the version-up: the item-name dialog, the release notes
// and the progress window, shown for real (also on an X display with a
// window manager, see CMakeLists.txt).
#include "dataselect/mVerupInfo.h"
#include "dataselect/versionup/VersionUpUi.h"
#include "foundation/forms/gProgressBar.h"
#include "platform/testsupport/ui/ModalWait.h"

#include <QApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QTest>
#include <gtest/gtest.h>

namespace wd::dataselect::test {
namespace {

using wd::test::whenModal;
using wd::test::whenModalNamed;

TEST(VersionUpWindows, TheItemNameDialogTakesTwoNamesWithinTheirBytes)
{
    // The dialog itself, not a script.
    const QByteArray unscripted = qgetenv("WD_UNSCRIPTED_BOX");
    qunsetenv("WD_UNSCRIPTED_BOX");
    QString seenMessage, seenOld;
    QSize size;
    whenModalNamed(QStringLiteral("noticeNames"), [&](QWidget* w) {
        EXPECT_TRUE(w->isVisible());
        size = w->size();
        EXPECT_EQ(w->windowTitle(), QStringLiteral("明細項目名の変更"));
        seenMessage = w->findChild<QLabel*>(QStringLiteral("stxtMessage"))->text();
        auto* oldEdit = w->findChild<QLineEdit*>(QStringLiteral("kedtItemMeiOld"));
        auto* newEdit = w->findChild<QLineEdit*>(QStringLiteral("kedtItemMeiNew"));
        seenOld = oldEdit->text();
        EXPECT_EQ(w->focusWidget(), oldEdit);
        // The new item's name takes at most 10 bytes here, typed key by key.
        newEdit->clear();
        for (const QChar c : QStringLiteral("外出時間追加分")) {
            QKeyEvent press(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, QString(c));
            QApplication::sendEvent(newEdit, &press);
        }
        // Esc does not close it.
        QTest::keyClick(w, Qt::Key_Escape);
        EXPECT_TRUE(w->isVisible());
        w->findChild<QPushButton*>(QStringLiteral("btnOk"))->click();
    });
    QString existing = QStringLiteral("外出時間"), added = QStringLiteral("外出時間");
    EXPECT_TRUE(versionup::askItemNames(QStringLiteral("明細勤怠項目として［外出時間］が追加されますが、…"), existing, added,
                                        10, 10, 0));
    qputenv("WD_UNSCRIPTED_BOX", unscripted);
    EXPECT_EQ(seenMessage, QStringLiteral("明細勤怠項目として［外出時間］が追加されますが、…"));
    EXPECT_EQ(seenOld, QStringLiteral("外出時間"));
    EXPECT_EQ(existing, QStringLiteral("外出時間"));
    EXPECT_EQ(added, QStringLiteral("外出時間追"));
    EXPECT_GE(size.width(), 400);
    EXPECT_GE(size.height(), 150);
}

TEST(VersionUpWindows, TheReleaseNotesAndTheProgressWindow)
{
    installVersionUpWindows();
    versionup::progressStart(10);
    versionup::progressLabel(QStringLiteral("[ Ver 1.16-29 ] へデータ更新中です。しばらくお待ち下さい。"));
    for (int i = 0; i < 5; ++i)
        versionup::progressStep();
    ASSERT_TRUE(fmProgressBar);
    EXPECT_TRUE(fmProgressBar->isVisible());
    EXPECT_EQ(fmProgressBar->prgProgressBar->value(), 50);
    EXPECT_EQ(fmProgressBar->lblProgressBar->text(), QStringLiteral("[ Ver 1.16-29 ] へデータ更新中です。しばらくお待ち下さい。"));
    versionup::progressEnd();
    EXPECT_FALSE(fmProgressBar->isVisible());

    QString shown;
    whenModal<TmdlVerupInfo>([&](TmdlVerupInfo* d) {
        EXPECT_TRUE(d->isVisible());
        EXPECT_EQ(d->windowTitle(), QStringLiteral("バージョンアップ情報"));
        EXPECT_GT(d->mmVerupInfo->height(), 100);
        shown = d->mmVerupInfo->toPlainText();
        d->Button1->click();
    });
    versionup::versionUpUi().releaseNotes({QStringLiteral("給与の新機能"), QString(), QStringLiteral("[700006]")});
    EXPECT_EQ(shown, QStringLiteral("給与の新機能\n\n[700006]"));
    versionup::versionUpUi() = {};
}

}  // namespace
}  // namespace wd::dataselect::test
