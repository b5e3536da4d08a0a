// What the two bonus dialogs ("賞与支払届の印刷", "賞与支払届総括表の印刷")
// share: the round list, the planned payment year-month (era and "YY/MM",
// or "YYYY/MM"), the submission date with its tick, the dates composed with
// the round's pay day, and the round's stored settings.
#pragma once

#include "foundation/controls/EraDateInput.h"
#include "foundation/controls/KeyCheckBox.h"
#include "foundation/controls/KeyComboBox.h"
#include "socialins/SyoyoNotice.h"

#include <QGroupBox>
#include <QWidget>

namespace wd::socialins {

struct TSyoyoDialogParts {
    QGroupBox* gboxSyoyo = nullptr;
    TKeyComboBox* cboxSyoyo = nullptr;
    QGroupBox* gboxYotei = nullptr;
    TKeyDBLookupComboBox* cboxYoteiYM = nullptr;
    TKeyMaskEdit* edtYoteiYM = nullptr;
    QGroupBox* gboxMakeDay = nullptr;
    TKeyCheckBox* ChkbDate = nullptr;
    TKeyDBLookupComboBox* kdlcbMakeDay = nullptr;
    TKeyMaskEdit* kmedtMakeDay = nullptr;
    TEraDateInput yotei, makeDay;
    QString caption;

    // Makes the controls in parent: the round at (x, y), the planned
    // year-month below it, the submission date below that.
    void Create(QWidget* parent, int x, int y);
    // Masks by the company's date display, today's submission date, the
    // rounds 1 .. SyoyoSyoriKai with the last chosen.
    void Setup(const QString& caption);

    int Round() const { return cboxSyoyo->currentIndex() + 1; }
    // The pay date's day after the typed year-month; 0 when that is no date.
    TDateTime YoteiDate() const;
    TDateTime TodokeDate() const { return makeDay.Date(); }
    // The round's pay year-month as the planned one.
    void ShowYotei(TDateTime date);
    // The stored row of the round (when exactly one is kept) over the
    // defaults; the planned year-month defaults to the pay month.
    std::optional<TSyoSokaRow> LoadRound(const db::Database& company);
};

}  // namespace wd::socialins
