// The state of one run of a program on one workstation, in plain globals:
// the settings record, the company record of the open data folder, the help
// file, the window style, the printer choice of the run and the buffers of
// the My Number cipher. Each deliverable that links the foundation has its
// own copy; records cross to libraries by reference.
#pragma once

#include "foundation/core/SysRecords.h"

#include <QString>

namespace wd {

// The workstation settings, the single row of mSysdef.db. Zero until the
// start reads it through funcDllSysdefRead.
extern TSystemDef SysDef;

// The company record of the selected data folder. Its DataPas is set from
// SysDef.DataPas before every refresh through funcDllGlobalRead; corelib
// keeps the address of the record it filled last for the record counters,
// so this object must outlive every draw of a counter.
extern TKaisyaDef KaisyaDef;

// The help file every F1 handler opens ("Quilloc.chm", set by the main
// window when it is created).
extern QString HelpFileName;

// Visual-style class of the desktop (0-3), measured by the main window on
// every activation; WinStyleNarrow goes with class 2.
extern int WinStyleKbn;
extern bool WinStyleNarrow;

// True once the menu window exists.
extern bool MenuCreated;

// Set by a report before its print dialog: 0 salary, 1 bonus, 2 both.
extern int PrnSikyuKbn;

// The social-insurance report being prepared: 1 annual determination, 2
// monthly change, 0 until set. One variable for the print menu, which sets
// it for the notification entries, and the social-insurance unit, whose
// decisions and notices read it.
extern int SyahoRepKind;

// The printer choice of the run: a check word, the chosen printer's index
// (-1 is the system's default printer), the setting handed to the print
// dialog and the number of copies.
extern int PrnSetCheck;
extern int PrnSetIndex;
extern int PrnSetValue;
extern int PrnSetCopies;

// The logged-on operator may administer My Numbers.
extern bool OpMNAdmin;

// The output buffer and the library's own buffer of numseal's P_Check1. The
// output holds a deciphered number after a call: the caller clears it as
// soon as it has taken the text. The second buffer is never read or filled
// by a caller.
constexpr int kMNBufferSize = 201;
constexpr int kMNBuffer2Size = 52;
extern char MNBuffer[kMNBufferSize];
extern char MNBuffer2[kMNBuffer2Size];

// The print-menu flags (57 entries and the group flags of the print and
// settings menus) are kept by the shell's print-menu unit next to the
// routine that reads them from tPMMente.DB; the My Number log writer and the
// bank, branch and town dictionaries are kept by their own units.

}  // namespace wd
