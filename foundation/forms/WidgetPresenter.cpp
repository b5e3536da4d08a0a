#include "foundation/forms/WidgetPresenter.h"

#include "foundation/core/Presenter.h"
#include "foundation/core/uGfunc.h"
#include "platform/core/safefile.h"

#include <QApplication>
#include <QFile>
#include <QMessageBox>
#include <QPushButton>
#include <QTextBrowser>
#include <QUrl>

#include <cstdio>

namespace wd {

std::array<QPointer<QWidget>, 5> MsgPanels;

void procMsgPanelSet(QWidget* panel0, QWidget* panel1)
{
    installWidgetPresenter();
    MsgPanels[0] = panel0;
    MsgPanels[1] = panel1;
}

void procCoInfoPanelSet(QWidget* panel2, QWidget* panel3, QWidget* panel4)
{
    MsgPanels[2] = panel2;
    MsgPanels[3] = panel3;
    MsgPanels[4] = panel4;
}

namespace {

bool hasWidgets()
{
    return qobject_cast<QApplication*>(QCoreApplication::instance()) != nullptr;
}

bool showBox(const QString& text, int kind)
{
    static const char* const captions[] = {"警告", "エラー", "情報", "確認"};
    if (!hasWidgets()) {
        std::fprintf(stderr, "[%s] %s\n", captions[kind], text.toUtf8().constData());
        return kind != MsgKind::Confirmation;
    }
    static const QMessageBox::Icon icons[] = {QMessageBox::Warning, QMessageBox::Critical,
                                              QMessageBox::Information, QMessageBox::Question};
    QMessageBox box(icons[kind], QString::fromUtf8(captions[kind]), QString());
    box.setTextFormat(Qt::PlainText);
    box.setText(text);
    QPushButton* ok = box.addButton(QStringLiteral("OK"), QMessageBox::AcceptRole);
    QPushButton* last = ok;
    if (kind == MsgKind::Confirmation)
        last = box.addButton(QStringLiteral("キャンセル"), QMessageBox::RejectRole);
    box.setDefaultButton(last);
    box.setEscapeButton(last);
    box.setWindowFlag(Qt::WindowStaysOnTopHint, kind == MsgKind::Confirmation);
    box.exec();
    return box.clickedButton() == ok || kind != MsgKind::Confirmation;
}

void panelText(int index, const QString& text)
{
    if (QWidget* panel = MsgPanels[size_t(index)]) {
        panel->setProperty("text", text);
        panel->repaint();
    }
}

void busy(bool on)
{
    if (!hasWidgets())
        return;
    if (on)
        QGuiApplication::setOverrideCursor(Qt::WaitCursor);
    else
        QGuiApplication::restoreOverrideCursor();
}

// The help book lies in the product folder: its pages and pictures are
// read as files of ours, as the browser would open them by name and wait
// for good on a FIFO someone put in the place of one. What cannot be read
// shows as empty, never sent on to be opened by name after all.
class HelpBrowser : public QTextBrowser {
public:
    QVariant loadResource(int type, const QUrl& name) override
    {
        const QUrl url = source().resolved(name);
        if (!url.isLocalFile())
            return QTextBrowser::loadResource(type, name);
        QFile file(url.toLocalFile());
        if (!safefile::openForReading(file))
            return QByteArray("");
        return file.readAll();
    }
};

QPointer<QTextBrowser>& helpViewer()
{
    static QPointer<QTextBrowser> viewer;
    return viewer;
}

bool helpShow(const QString& page)
{
    if (!hasWidgets())
        return false;
    QPointer<QTextBrowser>& viewer = helpViewer();
    if (!viewer) {
        // A top-level window of its own that deletes itself when closed.
        viewer = new HelpBrowser;
        viewer->setAttribute(Qt::WA_DeleteOnClose);
        viewer->setOpenExternalLinks(false);
        viewer->resize(720, 560);
    }
    viewer->setWindowTitle(QStringLiteral("ヘルプ"));
    viewer->setSource(QUrl::fromLocalFile(page));
    viewer->show();
    viewer->raise();
    viewer->activateWindow();
    return true;
}

void helpClose()
{
    if (helpViewer())
        helpViewer()->close();
}

void beep()
{
    if (hasWidgets())
        QApplication::beep();
}

}  // namespace

void installWidgetPresenter()
{
    TPresenter& p = presenter();
    p.messageBox = showBox;
    p.panelText = panelText;
    p.busy = busy;
    p.helpShow = helpShow;
    p.helpClose = helpClose;
    p.beep = beep;
}

}  // namespace wd
