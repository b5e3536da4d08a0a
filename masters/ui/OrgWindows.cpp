/*
 * Registers four windows with the shell, both as windows and as routines that take an opening
 * mode, and holds what these windows have in common. A routine makes the window through its show
 * function and, in mode 1, waits in procShowSingle until the window is gone. TfmOrgMaster watches
 * the application's focus changes and turns them into enterPanel and leavePanel, and shuts out a
 * second print while one runs. The remaining functions make plain controls and open the company
 * database.
 */
#include "masters/ui/OrgWindows.h"

#include "foundation/controls/KeyEdit.h"
#include "foundation/core/gDataModule1.h"
#include "foundation/core/uGfunc.h"
#include "foundation/forms/mDftForm.h"
#include "foundation/printing/gReport.h"
#include "foundation/printing/mDftPrForm.h"
#include "masters/ui/gBumon.h"
#include "masters/ui/gKinyuu.h"
#include "masters/ui/gKoteiTanka.h"
#include "masters/ui/gPost.h"
#include "shell/WindowRegistry.h"

#include <QApplication>
#include <QEventLoop>
#include <QGuiApplication>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QScreen>

namespace wd::masters {

namespace {

// A window of the shell's work area (mode 0), or one shown on its own until
// it closes (mode 1).
Routine showRoutine(std::function<QWidget*(int mode)> make)
{
    // Called without arguments, value(0) gives 0, which is the child window mode. After a mode 1
    // run the window has already been destroyed, so form may be compared with null but no longer
    // used.
    return [make](const QList<int>& args) {
        const int mode = args.value(0);
        QWidget* form = make(mode);
        if (mode == 1 && form)
            procShowSingle(form);
        return form ? 1 : 0;
    };
}

}  // namespace

void registerOrgMasterWindows()
{
    registerWindow(QStringLiteral("fmKinyuu"), [](QWidget* parent) { return procKinyuuShow(0, parent); }, 7013);
    registerWindow(QStringLiteral("fmBumon"), [](QWidget* parent) { return procBumonShow(0, parent); }, 7019);
    registerWindow(QStringLiteral("fmPost"), [](QWidget* parent) { return procPostShow(0, parent); }, 70110);
    registerWindow(QStringLiteral("fmKoteiTanka"), [](QWidget* parent) { return procKoteiTankaShow(0, parent); }, 70111);
    registerRoutine(QStringLiteral("procKinyuuShow"), showRoutine([](int mode) { return procKinyuuShow(mode); }));
    registerRoutine(QStringLiteral("procBumonShow"), showRoutine([](int mode) { return procBumonShow(mode); }));
    registerRoutine(QStringLiteral("procPostShow"), showRoutine([](int mode) { return procPostShow(mode); }));
    registerRoutine(QStringLiteral("procKoteiTankaShow"), showRoutine([](int mode) { return procKoteiTankaShow(mode); }));
}

void procShowSingle(QWidget* form)
{
    // The pointer clears itself when the window is destroyed, so the test after the loop never
    // touches freed memory.
    QPointer<QWidget> alive(form);
    form->setWindowModality(Qt::ApplicationModal);
    if (auto* window = qobject_cast<TfmDefaultForm*>(form))
        window->CentreOnScreen = true;  // after its remembered size is restored
    // A window of 800 x 600 on a free area of 1920 x 1040 at the origin goes to (959, 519) - (399,
    // 299) = (560, 220).
    if (QScreen* screen = QGuiApplication::primaryScreen())
        form->move(screen->availableGeometry().center() - form->rect().center());
    QEventLoop loop;
    // Connected before show(), so that a window destroyed early still ends the loop.
    QObject::connect(form, &QObject::destroyed, &loop, &QEventLoop::quit);
    form->show();
    loop.exec();
    // A window kept after its close (it refused to be freed) is freed here.
    if (alive)
        delete alive.data();
}

TfmOrgMaster::TfmOrgMaster(QWidget* parent) : TfmDefaultForm(parent)
{
    connect(qApp, &QApplication::focusChanged, this, &TfmOrgMaster::onFocusChanged);
}

// The signal covers the whole application, hence the test that the new focus is in this window.
// Focus going to another window or to none therefore does not call leavePanel, and coming back
// into the panel calls enterPanel again.
void TfmOrgMaster::onFocusChanged(QWidget* old, QWidget* now)
{
    if (!now || !ownsWidget(now) || Loading || !EditPanel)
        return;
    const bool wasIn = old && EditPanel->isAncestorOf(old);
    const bool isIn = EditPanel->isAncestorOf(now);
    if (isIn && !wasIn)
        enterPanel();
    else if (wasIn && !isIn && now != btnESC)
        leavePanel(now);
}

void TfmOrgMaster::runPrint(const QList<QWidget*>& areas, const std::function<void()>& print)
{
    // A print can let events through, and a second request arriving then is dropped, not queued.
    if (PrintBusy)
        return;
    PrintBusy = true;
    for (QWidget* w : areas)
        w->setEnabled(false);
    print();
    // All areas are enabled afterwards whatever their state before, so pass only areas that are
    // enabled when idle.
    for (QWidget* w : areas)
        w->setEnabled(true);
    PrintBusy = false;
}

db::Database funcCompanyDb()
{
    return db::Database(QString::fromLatin1(kAliasKelton));
}

TKeyEdit* funcOrgEdit(QWidget* parent, const char* name, int x, int y, int width, int maxLength, bool ime)
{
    auto* e = new TKeyEdit(parent);
    e->setObjectName(QString::fromLatin1(name));
    e->setGeometry(x, y, width, 22);
    e->setMaxLength(maxLength);
    e->setAttribute(Qt::WA_InputMethodEnabled, ime);
    return e;
}

QPushButton* funcOrgButton(QWidget* parent, const char* name, const QString& text, int x, int y)
{
    auto* b = new QPushButton(text, parent);
    b->setObjectName(QString::fromLatin1(name));
    b->setGeometry(x, y, 90, 24);
    return b;
}

QLabel* funcOrgLabel(QWidget* parent, const QString& text, int x, int y, int width)
{
    auto* l = new QLabel(text, parent);
    l->setGeometry(x, y, width, 22);
    return l;
}

TListDate funcDialogDate(bool printDate)
{
    // With the box ticked but MakeDay still 0 the result says not to print, so no empty date
    // appears.
    return {printDate && MakeDay > 0, MakeDay};
}

}  // namespace wd::masters
