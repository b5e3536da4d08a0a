// One call of the data selection: the caller's settings, the folder chosen
// so far, and the rules by which a folder is accepted and the selection
// may end. The company window wires its keys to these.
#pragma once

#include "dataselect/CompanyCommands.h"
#include "dataselect/CompanyList.h"
#include "dataselect/DataCheck.h"
#include "foundation/core/SysRecords.h"

namespace wd::dataselect {

// Points the aliases the selection's tables are reached by (KeltonHolder,
// KeltonDB, KeltonTemp) at their folders.
void setSelectionAliases();

// The processing period as the list shows it; a null text when the cell is
// not to be written (no year, or no era holds the year).
QString periodText(const DataListRow& row);

class Selection {
public:
    Selection(const TSystemDef& settings, bool allowWrite);

    Caller caller;
    // The folder given at entry, changed by an accepted choice and by the
    // list renewal.
    QString currentFolder;
    // A folder has been accepted in this call; it stays so.
    bool accepted = false;
    // False when the accepted folder belongs to the system administrator
    // and the caller is not one.
    bool userAllowed = true;
    bool listRenewed = false;
    bool allowWrite = false;
    QChar serverDrive;
    // Base and alternate-row colours and whether the list follows the
    // window size, from the caller's settings.
    int baseColour = 0;
    int alternateColour = 0;
    bool resizeList = false;

    CompanyList list;
    CompanyCommands commands;

    // Opens the list, rebuilding it when missing or older; false after a
    // reported error.
    bool openList();

    // OK on a row (Enter, double click, the OK button). True when the row's
    // folder was accepted and the window is to close. A row without a
    // company offers a new company instead.
    bool okLogic(const DataListRow& row);
    // Esc. True when the window is to close (on the current folder's row,
    // which the list then stands on).
    bool cancelLogic();
    // Run whenever the window is about to close, with the row the list
    // stands on; false keeps it open.
    bool closeRules(const DataListRow& current);

    // F3 on a row, also offered by OK on a row without a company.
    bool initialise(const DataListRow& row);

    // "リスト更新": removes empty slot folders, rebuilds the list and makes
    // the slot of the remembered row the current folder. Gives the folder
    // to select; a null text after a reported error.
    QString renewList(const DataListRow& current);

    // The data-name edit left: the company's data name becomes text.
    bool rename(const DataListRow& row, const QString& text);

    // F6: links a chosen server folder into the row; "解   除" unlinks it.
    bool link(const DataListRow& row, const DataListRow& chosen);
    bool unlink(const DataListRow& row);

    // The result of the call, written into the caller's record and the
    // workstation's settings table when the caller allows it. True when a
    // folder was accepted.
    bool finish(TSystemDef& settings);

private:
    int operatorLevel(const QString& opCode);
    bool ownedByAdministrator(const DataListRow& row);
};

}  // namespace wd::dataselect
