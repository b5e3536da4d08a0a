// The windows of the organisation masters, registered with the shell: the
// posts, the department tree, the banks and branches and the fixed
// unit-price tables; and what those windows share.
#pragma once

#include "foundation/forms/gDftForm.h"
#include "masters/ui/MasterLists.h"
#include "platform/db/Database.h"

#include <QList>
#include <QString>

#include <functional>


class QLabel;
class QPushButton;
class QWidget;

namespace wd {
class TKeyEdit;
}

namespace wd::masters {

// Registers the four windows under their form names, and the routines
// "procPostShow", "procBumonShow", "procKinyuuShow" and
// "procKoteiTankaShow" that open one with a mode: 0 a child work window
// (made and handed back to the shell), 1 a single window shown modally
// until it closes (the employee and company windows then read their lists
// again).
void registerOrgMasterWindows();

// Mode 1: the window plain and centred on the screen, shown modally; it
// frees itself when it closes.
void procShowSingle(QWidget* form);

// The work window of an organisation master: its opening mode, the moments
// the focus enters and leaves its edit panel, and its list print.
class TfmOrgMaster : public TfmDefaultForm {
    Q_OBJECT
public:
    explicit TfmOrgMaster(QWidget* parent = nullptr);

    int Mode = 0;  // 0 a child work window, 1 a single window
    bool PrintBusy = false;

protected:
    // The focus came into the edit panel from outside it.
    virtual void enterPanel() {}
    // The focus left the edit panel for now, another control of the
    // window other than the Esc button.
    virtual void leavePanel(QWidget* now) { Q_UNUSED(now); }
    // Runs a print with the window's areas disabled; nothing while one runs.
    void runPrint(const QList<QWidget*>& areas, const std::function<void()>& print);

    // Set while the window rebuilds its lists: the focus and selection
    // changes that brings are not the user's.
    bool Loading = false;

private:
    void onFocusChanged(QWidget* old, QWidget* now);
};

// Makes a window of the kind in its mode.
template <class T>
QWidget* funcOrgShow(int mode, QWidget* parent)
{
    auto* form = new T(mode == 1 ? nullptr : parent);
    form->Mode = mode;
    form->FormCreate();
    return form;
}

// The company's database (alias Kelton).
db::Database funcCompanyDb();

// An edit of a panel: its most characters, and the input method on (ime)
// or off.
TKeyEdit* funcOrgEdit(QWidget* parent, const char* name, int x, int y, int width, int maxLength, bool ime);
// A button of the top panel or of a panel.
QPushButton* funcOrgButton(QWidget* parent, const char* name, const QString& text, int x, int y = 3);

// A caption at a place of a panel.
QLabel* funcOrgLabel(QWidget* parent, const QString& text, int x, int y, int width = 100);

// The creation date chosen in a print dialog with its "作成日を印刷する".
TListDate funcDialogDate(bool printDate);

}  // namespace wd::masters
