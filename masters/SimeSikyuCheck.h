// The record check of the payroll calendar, run before every save of the
// closing and pay date window, before help and print, and before it
// closes: the order of the pay dates, pay dates against months and rounds
// already started, a changed salary start month against stored
// social-insurance data, the year-end method against the year's last
// payment, and the year-end pay date.
#pragma once

#include "masters/SimeSikyu.h"

namespace wd::masters {

// Where the window puts the focus after a refusal.
enum class SimeFocus {
    None,
    KyuyoRow,       // the year cell of salary row `row` (1-12)
    SyoyoRow,       // the year cell of bonus row `row` (1-4)
    KyuyoKaisiMM,   // the salary start month, which takes the stored one back
    NenchoSikyubi,  // the year-end pay date
    SyoyoMei,       // the name cell of bonus row `row`
};

struct TSimeSikyuFocus {
    int page = -1;  // 0 salary, 1 bonus, 2 year-end; -1 stays
    SimeFocus target = SimeFocus::None;
    int row = 0;
};

// The caption the window reports under.
inline constexpr char kSimeSikyuCaption[] = "締／支給日設定";

// True when every check passed. A refusal shows its message (a warning;
// the salary start month asks a confirmation, whose Cancel refuses) and
// tells where the focus goes. A changed December closing date shows an
// information box and the check goes on. openedChoice is the position of
// the year-end choice shown when the window opened, in the list of that
// moment; stored is the calendar as last saved.
bool funcSimeSikyuCheck(const TSimeSikyuInput& in, const TKakuteiFlags& k, bool syahoHasRows,
                        const TKaisyaDef& stored, int openedChoice, TSimeSikyuFocus& focus);

}  // namespace wd::masters
