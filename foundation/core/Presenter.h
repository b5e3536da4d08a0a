// What the routines need of whoever faces the user. The routines build on
// Qt Core alone; the windows' library fills these in with its widget forms
// (installWidgetPresenter), and a process without windows keeps the plain
// defaults. Each copy of the foundation (the program's and each library's
// loaded by name) has its own presenter: message boxes reach the user
// through noticelib.so first, which every copy shares.
#pragma once

#include <QString>

namespace wd {

struct TPresenter {
    // A message box of funcMsgDlg's kind when noticelib.so is missing; the
    // user's answer. Default: a line on stderr, a confirmation refused
    // (nobody could have agreed to it).
    bool (*messageBox)(const QString& text, int kind) = nullptr;
    // Text for message panel 0 or 1 of the main window. Default: nothing.
    void (*panelText)(int index, const QString& text) = nullptr;
    // A long job begins (true) or ends (false). Default: nothing.
    void (*busy)(bool on) = nullptr;
    // Shows a help page by its native path; false when it cannot. Default:
    // false.
    bool (*helpShow)(const QString& page) = nullptr;
    // Closes the help viewer. Default: nothing.
    void (*helpClose)() = nullptr;
    // Tells the user a typed value was refused. Default: nothing.
    void (*beep)() = nullptr;
};

TPresenter& presenter();

// A long job for its lifetime: the presenter's busy on, then off.
class BusyScope {
public:
    BusyScope();
    ~BusyScope();
    BusyScope(const BusyScope&) = delete;
    BusyScope& operator=(const BusyScope&) = delete;
};

}  // namespace wd
