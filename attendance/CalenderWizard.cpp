/*
 * Turns a stored calendar into the entries of the set-up wizard, steers and checks the pages, and
 * turns the finished entries back into a calendar record. funcWizardInit expresses patterns as
 * list positions, and procWizardValueGet resolves positions to keys, so it needs the lists those
 * positions were taken from. The two also translate the closing day and holiday codes in opposite
 * directions and have to be changed together. No state is kept between calls.
 */
#include "attendance/CalenderWizard.h"

#include "attendance/SGFieldRules.h"

#include "foundation/core/uGfunc.h"
#include "platform/core/datetime.h"

#include <algorithm>

namespace wd::attendance {

namespace {

int indexOf(const std::vector<TComb>& list, int key)
{
    for (size_t i = 0; i < list.size(); ++i)
        if (list[i].Key == key)
            return int(i);
    return -1;
}

// A position outside the list gives 0, so an entry of −1 (nothing chosen) is stored as key 0.
int keyAt(const std::vector<TComb>& list, int index)
{
    return index >= 0 && index < int(list.size()) ? list[size_t(index)].Key : 0;
}

}  // namespace

int funcWizardDesignIndex(const TCalender& calender, const std::vector<TComb>& designs)
{
    if (designs.empty())
        return -1;
    return std::max(0, indexOf(designs, calender.MDesign));
}

int funcWizardGetudo(TDateTime firstSikyuu, TDateTime firstSimebi)
{
    int py = 0, pm = 0, pd = 0, cy = 0, cm = 0, cd = 0;
    decodeDate(firstSikyuu, py, pm, pd);
    decodeDate(firstSimebi, cy, cm, cd);
    // Counting in months lets the comparison cross a year end: a pay date in January 2024 gives
    // 24289, a closing date in December 2023 gives 24288, so the result is 0, the month before.
    const int pay = py * 12 + pm, closing = cy * 12 + cm;
    if (pay == closing)
        return 1;
    return pay < closing ? 2 : 0;
}

QStringList funcWizardSimebiDates(TDateTime firstSikyuu, int getudo, int simebi)
{
    int y = 0, m = 0, d = 0;
    decodeDate(firstSikyuu, y, m, d);
    // The month is zero-based so that division and remainder split it again. A first pay date in
    // January 2024 with getudo 0 gives 24287, which is year 2023 with remainder 11, so the list
    // starts in December 2023.
    int months = y * 12 + (m - 1) + (getudo - 1);
    QStringList out;
    for (int i = 0; i < 12; ++i, ++months) {
        const int year = months / 12, month = months % 12 + 1;
        const int last = daysInMonth(year, month);
        // Any position outside 0 to 27 takes the last day of each month in turn, so 28 gives 31
        // January and then 29 February in 2024.
        const int day = simebi >= 0 && simebi < 28 ? std::min(simebi + 1, last) : last;
        out << QStringLiteral("%1年%2月%3日").arg(year).arg(month).arg(day);
    }
    return out;
}

TCalenderWizValues funcWizardInit(const TCalender& c, int design, const std::vector<TComb>& patterns, int simebiDD,
                                  TDateTime firstSikyuu, TDateTime firstSimebi)
{
    TCalenderWizValues v;
    v.name = c.CalenderNM;
    v.design = design;
    // A day outside 1 to 28, such as the 99 procWizardValueGet writes for the month's end, becomes
    // position 28.
    v.simebi = simebiDD >= 1 && simebiDD < 29 ? simebiDD - 1 : 28;
    v.getudo = funcWizardGetudo(firstSikyuu, firstSimebi);
    // Codes 1 and 2 change places between record and entry; procWizardValueGet swaps them back.
    v.kyuujituUse = c.KyuujituMUse == 2 ? 1 : c.KyuujituMUse == 1 ? 2 : 0;
    v.kyuujituKbn = std::clamp(c.KyuujituKbn, 0, 2);
    if (v.kyuujituKbn == 1)
        v.weekly = c.Kyuujitu[0];
    else if (v.kyuujituKbn == 2)
        v.weeks = c.Kyuujitu;
    v.kinmuSet = c.KinmuSetKbn == 1 ? 1 : 0;
    v.kinmuCnt = v.kinmuSet == 1 ? funcKinmuCntClamp(true, c.KinmuCnt) : 1;
    const int first = patterns.empty() ? -1 : 0;
    for (size_t i = 0; i < 6; ++i) {
        const int at = indexOf(patterns, c.Kinmu[i]);
        v.kinmu[i] = at >= 0 ? at : first;
        v.kankaku[i] = c.KinmuKankaku[i];
    }
    v.sumKbn = c.SumKbn == 1 ? 1 : 0;
    return v;
}

int funcWizardNext(int page, int kyuujituKbn)
{
    switch (page) {
    case 1: return 2;
    case 2: return 5;
    case 5: return 6;
    case 6: return 7;
    case 7: return 8;
    case 8: return kyuujituKbn == 1 ? 9 : kyuujituKbn == 2 ? 10 : 11;
    case 9:
    case 10: return 11;
    default: return page;
    }
}

// Has to stay the exact reverse of funcWizardNext, including the branch at page 11, or Back would
// lead to a page the user did not come from.
int funcWizardBack(int page, int kyuujituKbn)
{
    switch (page) {
    case 11: return kyuujituKbn == 1 ? 9 : kyuujituKbn == 2 ? 10 : 8;
    case 9:
    case 10: return 8;
    case 8: return 7;
    case 7: return 6;
    case 6: return 5;
    case 5: return 2;
    case 2: return 1;
    default: return page;
    }
}

TWizardCheck funcPageCheck(int page, const TCalenderWizValues& v, int patterns)
{
    TWizardCheck c;
    // The checks form one chain in page order, so Finish reports only the first failure and names
    // the page to return to.
    const bool finish = page == 0;
    if ((finish || page == 1) && funcTrim(v.name).isEmpty()) {
        c = {TWizardCheck::Name, 1, QStringLiteral("カレンダー名を入力して下さい。")};
    } else if (const QString refused = funcStoredRefusal(funcSGFieldRules().of(QStringLiteral("CalenderNM")), v.name);
               (finish || page == 1) && !refused.isEmpty()) {
        c = {TWizardCheck::Name, 1, refused};
    } else if ((finish || page == 2) && patterns <= 0) {
        c = {TWizardCheck::Design, 2, QStringLiteral("勤務体系が設定されていません。,別の明細グループを指定して下さい。")};
    } else if ((finish || page == 6) && v.kinmuSet == 1) {
        // One interval other than 0 among the rotation's own rows is enough. The adjustment row
        // (index 5) is not looked at.
        const int n = std::clamp(v.kinmuCnt, 1, 5);
        bool any = false;
        for (int i = 0; i < n; ++i)
            any = any || v.kankaku[size_t(i)] != 0;
        if (!any)
            c = {TWizardCheck::Kankaku1, 6, QStringLiteral("シフト勤務の間隔が指定されていません。,間隔を指定して下さい。")};
    }
    return c;
}

int funcKinmuCntClamp(bool rotation, int count)
{
    return rotation ? std::clamp(count, 2, 5) : count;
}

std::array<bool, 6> funcKinmuRowsShown(int count)
{
    return {count >= 1, count >= 2, count >= 3, count >= 4, count >= 5, count >= 2};
}

int funcKankakuClamp(int days)
{
    return std::clamp(days, 0, 366);
}

TCalender procWizardValueGet(const TCalenderWizValues& v, const std::vector<TComb>& designs,
                             const std::vector<TComb>& patterns, const TCalender& from)
{
    TCalender c;
    procCalenderInit(c);
    c.TimeStampTani = from.TimeStampTani;
    c.TiSouHasuuTani = from.TiSouHasuuTani;
    c.TiSouHasuuKbn = from.TiSouHasuuKbn;
    c.CalenderNM = v.name;
    c.MDesign = keyAt(designs, v.design);
    c.Simebi = v.simebi >= 0 && v.simebi < 28 ? v.simebi + 1 : 99;
    c.SimebiKbn = v.getudo;
    c.KyuujituMUse = v.kyuujituUse == 1 ? 2 : v.kyuujituUse == 2 ? 1 : 0;
    c.KyuujituKbn = v.kyuujituKbn;
    if (v.kyuujituKbn == 1)
        c.Kyuujitu[0] = v.weekly;
    else if (v.kyuujituKbn == 2)
        c.Kyuujitu = v.weeks;
    c.KinmuSetKbn = v.kinmuSet;
    c.KinmuCnt = v.kinmuSet == 0 ? 1 : v.kinmuCnt;
    // The limit of 5 keeps the loop off index 5, the adjustment row, which is filled separately
    // and only from two patterns up. Rows beyond the count keep what procCalenderInit gave them,
    // whatever the entries still hold.
    const int n = std::clamp(c.KinmuCnt, 1, 5);
    for (int i = 0; i < n; ++i) {
        c.Kinmu[size_t(i)] = keyAt(patterns, v.kinmu[size_t(i)]);
        c.KinmuKankaku[size_t(i)] = v.kankaku[size_t(i)];
    }
    if (n >= 2) {
        c.Kinmu[5] = keyAt(patterns, v.kinmu[5]);
        c.KinmuKankaku[5] = v.kankaku[5];
    }
    c.SumKbn = v.sumKbn;
    return c;
}

}  // namespace wd::attendance
