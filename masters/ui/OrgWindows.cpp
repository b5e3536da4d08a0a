#include "masters/ui/OrgWindows.h"

#include "foundation/printing/mDftPrForm.h"
#include "masters/ui/gBumon.h"
#include "masters/ui/gKinyuu.h"
#include "masters/ui/gKoteiTanka.h"
#include "masters/ui/gPost.h"
#include "shell/WindowRegistry.h"

#include <QEventLoop>
#include <QGuiApplication>
#include <QLabel>
#include <QPointer>
#include <QScreen>

namespace wd::masters {

namespace {

// A window of the shell's work area (mode 0), or one shown on its own until
// it closes (mode 1).
Routine showRoutine(std::function<QWidget*(int mode)> make)
{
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
    QPointer<QWidget> alive(form);
    form->setWindowModality(Qt::ApplicationModal);
    if (QScreen* screen = QGuiApplication::primaryScreen())
        form->move(screen->availableGeometry().center() - form->rect().center());
    QEventLoop loop;
    QObject::connect(form, &QObject::destroyed, &loop, &QEventLoop::quit);
    form->show();
    loop.exec();
    // A window kept after its close (it refused to be freed) is freed here.
    if (alive)
        delete alive.data();
}

QLabel* funcOrgLabel(QWidget* parent, const QString& text, int x, int y, int width)
{
    auto* l = new QLabel(text, parent);
    l->setGeometry(x, y, width, 22);
    return l;
}

TListDate funcDialogDate(bool printDate)
{
    return {printDate && MakeDay > 0, MakeDay};
}

}  // namespace wd::masters
