// What the period and job-title dialog decides apart from its window: the
// thirteen start months (the twelve of the year before the processing
// year and January of the processing year), the cells of the month panel
// that can be chosen (up to the last month whose salary or bonus is
// finalised), the months the chosen cells stand for, and the job-title
// key list it hands back.
#pragma once

#include "engine/EngineData.h"
#include "platform/core/datetime.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <array>

namespace wd::analysis {

// The chosen job titles' keys, "2,5" without a trailing comma, as the last
// confirmed dialog left them; empty when none was chosen.
extern QString PrnPostKeys;

// The start-month entries: months 1-12 of the year before SyoriNen, then
// January of SyoriNen, each "%s %2d月" of its year text (Western "%4d年",
// else the era of the month's last day).
QStringList funcKikanStartEntries();

struct TKikanSelectInput {
    int KyuyoKaisiMM = 1, KyuyoSyoriMM = 0;
    int SyoyoKaisiKai = 1, SyoyoSyoriKai = 0;
    std::array<TDateTime, 4> SyoyoSikyu{};  // rounds 1-4
    engine::KakuteiFlags kakutei;
};
// The company record and tKakutei as they stand. Raises db::DbError.
TKikanSelectInput funcKikanSelectInput();

struct TKikanSelectState {
    int StMonth = 4;     // the month of cell 1
    int KikanEdno = 12;  // cells 1..KikanEdno can be chosen (and are)
    bool keepEntry12 = true;  // January of the processing year is offered
};
// The panel for start entry 0-12. An unset bonus pay date counts as month
// 0, so it never widens the period.
TKikanSelectState funcKikanSelectState(const TKikanSelectInput& in, int entry);

struct TKikanMonth {
    int year = 0, month = 0;
    bool operator==(const TKikanMonth&) const = default;
};
// The months of the twelve cells for a start entry and month.
std::array<TKikanMonth, 12> funcKikanCells(int entry, int stMonth);

// Keys as the dialog hands them back.
QString funcPostKeysText(const QList<int>& keys);
QList<int> funcPostKeysList(const QString& text);

}  // namespace wd::analysis
