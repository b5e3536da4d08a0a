/*
 * Holds three separate name-keyed tables, for windows, dialogs and routines, in one object that
 * the functions here share. Registering inserts or removes an entry, and a lookup hands back a
 * copy, so a later change to the table does not affect a function already fetched. There is no
 * locking.
 */
#include "shell/WindowRegistry.h"

#include "foundation/core/uGfunc.h"

#include <QHash>

namespace wd {

namespace {

struct Registry {
    QHash<QString, std::pair<WindowFactory, int>> windows;
    QHash<QString, DialogFactory> dialogs;
    QHash<QString, Routine> routines;
};

Registry& registry()
{
    // Built on the first call, so a registration works however early it comes.
    static Registry r;
    return r;
}

}  // namespace

void registerWindow(const QString& formName, WindowFactory create, int jobNo)
{
    if (create)
        registry().windows.insert(formName, {std::move(create), jobNo});
    else
        registry().windows.remove(formName);
}

void registerDialog(const QString& className, DialogFactory create)
{
    if (create)
        registry().dialogs.insert(className, std::move(create));
    else
        registry().dialogs.remove(className);
}

void registerRoutine(const QString& name, Routine run)
{
    if (run)
        registry().routines.insert(name, std::move(run));
    else
        registry().routines.remove(name);
}

WindowFactory registeredWindow(const QString& formName)
{
    // An unknown name gives an empty function and adds no entry; test the result before calling
    // it, as residentModules does.
    return registry().windows.value(formName).first;
}

DialogFactory registeredDialog(const QString& className)
{
    return registry().dialogs.value(className);
}

Routine registeredRoutine(const QString& name)
{
    return registry().routines.value(name);
}

int registeredJobNo(const QString& formName)
{
    // For an unknown name the default pair has its number set to 0.
    return registry().windows.value(formName).second;
}

bool isRegistered(const QString& name)
{
    const Registry& r = registry();
    return r.windows.contains(name) || r.dialogs.contains(name) || r.routines.contains(name);
}

void clearRegistry()
{
    registry() = Registry();
}

QString notAvailableText(const QString& caption)
{
    return QStringLiteral("「%1」はまだ使用できません。").arg(caption);
}

void notAvailable(const QString& caption)
{
    funcMsgDlg(notAvailableText(caption), MsgKind::Information);
}

}  // namespace wd
