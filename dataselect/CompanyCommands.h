// The commands of the selection window on the company of a list row: copy
// and paste (F2), new company (F3), restore (F4) and delete (F5). Each
// checks the folder first, tells the user why it stops, and keeps the list
// row in step with the folder. The window only wires keys to them.
#pragma once

#include "dataselect/CompanyList.h"
#include "dataselect/DataCheck.h"

#include <functional>

namespace wd::dataselect {

// Paste over a target that already holds a company is offered only when it
// is the same company and not ahead of the source.
bool isSameData(const DataListRow& target, const DataListRow& source);

// Before a new company is made in a folder: a company already there is
// replaced only when the user agrees, other files only when the user has
// seen them listed; a missing folder is made. True to go on.
bool funcInitFolderCheck(const QString& folder);

class CompanyCommands {
public:
    CompanyCommands(CompanyList& list, const Caller& caller);

    // The folder given at entry or accepted last: never deleted.
    QString currentFolder;
    // The commands of the server window, on mRADARAR.DB, differ a little.
    bool serverWindow = false;
    // Shows a line in the window's message line while a command works.
    std::function<void(const QString&)> showStatus;

    // F2, first stroke: remembers the row as the source. True when armed.
    bool copy(const DataListRow& row);
    bool isArmed() const { return armed_; }
    const DataListRow& source() const { return source_; }
    void disarm() { armed_ = false; }
    // F2, second stroke: copies the source's folder onto the target row's
    // folder. Disarms on every path; true when the folder was copied.
    bool paste(const DataListRow& target);

    // F5: empties the row's folder and frees the row. True when deleted.
    bool remove(const DataListRow& row, const QString& periodText);

    // F3: a new company in the row's folder through the new-company
    // library. True when it was made; the row then shows it.
    bool initialise(const DataListRow& row);

    // F4: the row's folder replaced by a backup the user picks. True when
    // it was restored; the row then shows the restored company.
    bool restore(const DataListRow& row);

private:
    CompanyList& list_;
    Caller caller_;
    bool armed_ = false;
    DataListRow source_;
};

}  // namespace wd::dataselect
