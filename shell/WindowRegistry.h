// The shell reaches the windows, dialogs and routines of the other
// subsystems by name, so that each subsystem plugs its own in at start and
// the command handlers of the main window never need to know their classes.
//
//     registerWindow("fmSyain", [](QWidget* parent) { return new TfmSyain(parent); }, 70112);
//     registerDialog("TmdlDBRecover", [](QWidget* parent) { return new TmdlDBRecover(parent); });
//     registerRoutine("procPRKintaiList", [](const QList<int>&) { procPRKintaiList(); return 1; });
//
// A name nobody registered is a function that is not available yet; the
// handlers tell the user so plainly (notAvailable()). Each subsystem gives
// one routine that registers its entries; the program's main() calls it
// before the start, since static libraries drop registrations nobody calls.
// The data modules of other subsystems register routines under the modules'
// names ("dmMeisai", "dmSG", "dmChousyo"): called with 1 at start to make
// the module, with 0 at the end to free it.
#pragma once

#include <QDialog>
#include <QList>
#include <QString>
#include <QWidget>

#include <functional>

namespace wd {

// A work window, made as a child of the main window's work area.
using WindowFactory = std::function<QWidget*(QWidget* parent)>;
// A dialog shown modally and freed after it closes.
using DialogFactory = std::function<QDialog*(QWidget* parent)>;
// A routine with the integer arguments the command passes (a mode, a kind);
// it gives its result (a modal result, or 1 / 0 for a Boolean).
using Routine = std::function<int(const QList<int>& args)>;

// Registering a name again replaces the earlier entry; an empty function
// removes it. jobNo is the operation-history number of the window's rows.
void registerWindow(const QString& formName, WindowFactory create, int jobNo = 0);
void registerDialog(const QString& className, DialogFactory create);
void registerRoutine(const QString& name, Routine run);

WindowFactory registeredWindow(const QString& formName);
DialogFactory registeredDialog(const QString& className);
Routine registeredRoutine(const QString& name);
int registeredJobNo(const QString& formName);  // 0 when none
bool isRegistered(const QString& name);

// Removes every entry (tests).
void clearRegistry();

// The message of a function whose window or routine is not in the program
// yet: "「<caption>」はまだ使用できません。" (information).
void notAvailable(const QString& caption);
QString notAvailableText(const QString& caption);

}  // namespace wd
