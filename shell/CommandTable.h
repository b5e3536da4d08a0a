// The commands of the main window as data: every menu entry the menu window
// reaches by its code, with the job level it needs, the operation-history
// rows it writes and what it opens; the groups of the menu window's
// sub-buttons; and the master commands that the master windows' menus call.
// The handlers of the main window run these rows; entries that carry
// decisions of their own (the entry wizards, sending, the window sizes) are
// handled by name.
#pragma once

#include <QList>
#include <QString>

#include <vector>

namespace wd {

enum class HistoryRule {
    None,
    Around,     // start before the operation, end after it
    BothAfter,  // start and end both written when the operation is over
};

enum class TargetKind {
    Own,      // a handler of the main window itself
    Window,   // a work window (child of the main window), by form name
    Dialog,   // a modal dialog, by class name
    Routine,  // a routine of another subsystem, by name
};

struct MenuCommand {
    int code = 0;
    QString entry;    // "M_F_D"
    QString caption;  // of the menu bar
    int level = 0;    // the job level needed; 0 for none
    int jobNo = 0;
    QString historyText;
    HistoryRule history = HistoryRule::None;
    TargetKind kind = TargetKind::Own;
    QString target;   // form name, dialog class or routine name
    QList<int> args;
    // Work windows give way first (procFormClose with closeName; an empty
    // name closes every work window).
    bool closes = false;
    QString closeName;
    bool hidesPanels = false;     // a modal operation: the menu window's panels hide meanwhile
    bool needsEmployees = false;  // refused with a message while mSyain is empty
    bool needsMNAdmin = false;    // silently nothing unless the operator administers My Numbers
    int flag = 0;                 // silently nothing unless this print-menu flag is 1
    int group = 0;                // silently nothing unless this print group flag is set (1-5)
    bool releasesInUse = false;   // the in-use record is released before and written again after
    bool relogs = false;          // the in-use record is written again after
    bool refreshes = false;       // the status panels are refreshed after
    int entryRoute = 0;           // EntryRoute set first, when not 0
    // Refused with a message unless the company uses My Numbers.
    bool needsMyNumberUse = false;
    // Refused with a message while time cards of the month wait for approval.
    bool needsApproval = false;
    // Refused with a message without the communication settings.
    bool needsCommSettings = false;
};

// Every command with a code, in code order.
const std::vector<MenuCommand>& menuCommands();
const MenuCommand* findCommand(int code);
const MenuCommand* findCommand(const QString& entry);

// A sub-button of the menu window: caption and code, with the condition
// under which its caption shows and its code is sent.
enum class ButtonMark {
    Plain,
    Attendance,   // caption and code only with the attendance module
    Flag,         // caption only with its print-menu flag; code sent only when the flag is 1
    MyNumber,     // caption with OpMNAdmin and the flag; code sent when the flag is 1
    Group,        // caption only with its group flag; code always sent
    Level4,       // caption only at job level 4; code always sent
};

struct SubButton {
    QString caption;  // empty: a blank button that sends nothing
    int code = 0;
    ButtonMark mark = ButtonMark::Plain;
    int flag = 0;     // print-menu flag (Flag, MyNumber) or group (Group: 1 salary ... 5 management)
};

enum class MenuGroup { Input = 0, Settings, File, Receive, Environment, Attendance };
inline constexpr int kMenuGroups = 6;
inline constexpr int kSubButtons = 9;

// The nine sub-buttons of a group.
const std::vector<SubButton>& menuGroup(MenuGroup group);
QString menuGroupCaption(MenuGroup group);

// The master commands of the main window (Master1 ... Master14,
// Master21 ... Master25): each opens a work window.
struct MasterCommand {
    QString name;     // "Master12"
    QString caption;
    QString formName;
    int level = 3;
};
const std::vector<MasterCommand>& masterCommands();
const MasterCommand* findMaster(const QString& name);

}  // namespace wd
