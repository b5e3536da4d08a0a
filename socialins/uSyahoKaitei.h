// The premiums before and after a revision of the standard monthly
// remuneration, for the premium revision list ("社会保険料改定通知一覧表")
// and the notice to each employee ("社会保険料改定通知書"): health with
// care, pension and pension fund, as the insured share, the employer share
// or the whole premium; and what their cells show on paper and in the text
// file.
#pragma once

#include "foundation/core/TextLines.h"
#include "foundation/core/uGfunc.h"
#include "socialins/uSyahoDaicho.h"

#include <array>

namespace wd::socialins {

// Whose part of the premium: the insured person's, the employer's, or both.
enum KaiteiBurden { BurdenInsured = 0, BurdenEmployer = 1, BurdenTotal = 2 };

// The company's rounding of insured shares: per insurance (health with
// care, pension, fund) the code (0 up, 1 at the threshold, else down) and
// the threshold in sen; and whether it belongs to a pension fund.
struct TKaiteiCodes {
    int hasuu[3] = {2, 2, 2};
    double threshold[3] = {50, 50, 50};
    bool KoukinJoin = false;
};
TKaiteiCodes funcKaiteiCodes();

// An insured share rounded to the yen by a code.
Currency funcKaiteiRound(Currency share, int code, double thresholdSen);

// The figures of one employee. Index 0 before, 1 after, 2 the difference
// (absolute; the total's is the sum of the four differences).
struct TKaiteiFigures {
    bool health = false, care = false, pension = false, fund = false;
    std::array<int, 2> kenkoGrade{}, konenGrade{};
    std::array<Currency, 2> kenkoHyojun{}, konenHyojun{};
    std::array<Currency, 3> H{}, C{}, P{}, F{}, total{};
};

// The premium revision computation. careOnItsOwn: care rounded by itself
// (the text file and the clipboard) rather than split off the health
// figure rounded with it (the printed list and the notices).
TKaiteiFigures funcKaiteiKeisan(const TKaiteiRow& row, int burden, bool teiji, bool careOnItsOwn, GradeTable& grades,
                                const TKaiteiCodes& codes);

// The nine columns of a list line (health grade, health amount, health
// premium, care, pension grade, pension amount, pension premium, fund,
// total) for the three lines; empty where the cell stays blank.
using TKaiteiCells = std::array<std::array<QString, 9>, 3>;
TKaiteiCells funcKaiteiListCells(const TKaiteiFigures& f, int burden);
// The same in the text file's number forms.
TKaiteiCells funcKaiteiTextCells(const TKaiteiFigures& f, int burden);

// The header and one line of 30 fields per row of the list's text file.
TTextLines funcKaiteiItiranText(const std::vector<TKaiteiRow>& rows, int burden, bool teiji, GradeTable& grades,
                                const TKaiteiCodes& codes);

// The five columns of a notice (health, care, pension, fund, total) for
// the three lines, insured share, "###,###,##0".
using TKaiteiNotice = std::array<std::array<QString, 5>, 3>;
TKaiteiNotice funcKaiteiNoticeCells(const TKaiteiFigures& f);

// The pay month whose deduction first changes: the revision month moved on
// by the company's collection lag (0-2 months).
void procKaiteiPayMonth(int year, int month, int lag, int& payYear, int& payMonth);
// Its year as printed: the Western year, or in era mode the era name and
// year of the month's last day.
QString funcKaiteiYearText(int year, int month, bool western, const QString& caption);

}  // namespace wd::socialins
