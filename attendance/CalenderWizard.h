// The calendar set-up wizard without its window: what its pages hold, the
// order of the pages, the checks before a page is left or the wizard is
// finished, the limits of the entries, the closing dates it shows, and the
// record it gives the calendar.
#pragma once

#include "attendance/uSGRec.h"

#include <QString>
#include <QStringList>

#include <array>
#include <vector>

namespace wd::attendance {

// The wizard's entries: list positions as the controls hold them (−1 none).
struct TCalenderWizValues {
    QString name;
    int design = -1;             // position in the designs
    int simebi = 28;             // 0-27 the 1st to the 28th, 28 the month's end
    int getudo = 1;              // 0 the month before the pay month, 1 the same, 2 the month after
    int kinmuSet = 0;            // 0 one pattern all year, 1 a rotation
    int kinmuCnt = 1;            // patterns in the rotation
    std::array<int, 6> kinmu{};  // the pattern of rows 1-5 and of the adjustment row (6)
    std::array<int, 6> kankaku{};
    int kyuujituUse = 0;  // 0 with substitute holidays, 1 without, 2 company holidays not used
    int kyuujituKbn = 0;  // 0 none, 1 the same every week, 2 by week of the month
    std::array<int, 7> weekly{};                   // page 9: Sunday .. Saturday, 0-2
    std::array<std::array<int, 7>, 5> weeks{};     // page 10: weeks 1-5
    int sumKbn = 0;
};

// The position of the calendar's design among designs: the first when it
// is not there, −1 without designs.
int funcWizardDesignIndex(const TCalender& calender, const std::vector<TComb>& designs);
// The entries of a calendar: its name, the design at position design, the
// rotation with intervals (positions among patterns, the patterns of that
// design; the first where a key is not there), the holiday settings and
// tally method; the closing day and its relation to the pay month from the
// attendance settings.
TCalenderWizValues funcWizardInit(const TCalender& calender, int design, const std::vector<TComb>& patterns, int simebiDD,
                                  TDateTime firstSikyuu, TDateTime firstSimebi);
// The relation preset from the first pay date and the first closing date.
int funcWizardGetudo(TDateTime firstSikyuu, TDateTime firstSimebi);
// The twelve closing dates of page 4 ("2024年1月20日").
QStringList funcWizardSimebiDates(TDateTime firstSikyuu, int getudo, int simebi);

// Pages 1-11; Next and Back as the holiday method leads (pages 3 and 4 are
// never shown: they return the page itself).
int funcWizardNext(int page, int kyuujituKbn);
int funcWizardBack(int page, int kyuujituKbn);

// A failed check: the page to show, the message and the control to focus.
struct TWizardCheck {
    enum Focus { None, Name, Design, Kankaku1 };
    Focus focus = None;
    int page = 0;
    QString message;
    bool ok() const { return focus == None; }
};
// The check of a page before Next (pages 1, 2 and 6; others pass), or of
// every page in order for Finish (page 0). patterns: the patterns of the
// chosen design.
TWizardCheck funcPageCheck(int page, const TCalenderWizValues& v, int patterns);

// The count as leaving its field leaves it: 2-5 in a rotation; and the
// pattern rows then shown (1-5 and the adjustment row 6).
int funcKinmuCntClamp(bool rotation, int count);
std::array<bool, 6> funcKinmuRowsShown(int count);
// An interval kept within 0-366 days.
int funcKankakuClamp(int days);

// The calendar the finished wizard gives: a new record from the entries,
// pattern positions turned into keys; the fields the wizard does not ask
// (the late/early rounding and the stamp unit) kept from the calendar it
// started from. The key, place and next year's rotation stay 0.
TCalender procWizardValueGet(const TCalenderWizValues& v, const std::vector<TComb>& designs,
                             const std::vector<TComb>& patterns, const TCalender& from);

}  // namespace wd::attendance
