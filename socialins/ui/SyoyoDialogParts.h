// What the two bonus dialogs ("賞与支払届の印刷", "賞与支払届総括表の印刷")
// share: the round list, the planned payment year-month (era and "YY/MM",
// or "YYYY/MM"), the submission date with its tick, the dates composed with
// the round's pay day, and the round's stored settings.
#pragma once

#include "foundation/controls/EraDateInput.h"
#include "foundation/controls/KeyCheckBox.h"
#include "foundation/controls/KeyComboBox.h"
#include "foundation/core/uGfunc.h"
#include "foundation/forms/mDftForm.h"
#include "foundation/printing/mDftPrForm.h"
#include "socialins/SyoyoNotice.h"

#include <QApplication>
#include <QGroupBox>
#include <QWidget>

#include <functional>
#include <memory>

namespace wd::socialins {

// The submission-date group of a print dialog: "提出日" with its tick
// "提出日を印刷する", the era list and the date, today at first.
void procTodokeDayGroup(TMakeDayGroup& group, QWidget* parent, int x, int y);

struct TSyoyoDialogParts {
    QGroupBox* gboxSyoyo = nullptr;
    TKeyComboBox* cboxSyoyo = nullptr;
    QGroupBox* gboxYotei = nullptr;
    TKeyDBLookupComboBox* cboxYoteiYM = nullptr;
    TKeyMaskEdit* edtYoteiYM = nullptr;
    TMakeDayGroup todoke;
    TKeyCheckBox* ChkbDate = nullptr;
    TKeyMaskEdit* kmedtMakeDay = nullptr;
    TEraDateInput yotei;
    QString caption;

    // Makes the controls in parent: the round at (x, y), the planned
    // year-month below it, the submission date below that.
    void Create(QWidget* parent, int x, int y);
    // Masks by the company's date display, today's submission date, the
    // rounds 1 .. SyoyoSyoriKai with the last chosen and loaded by change,
    // which then follows the round list; without a round, print and
    // preview are off.
    void Start(TmdlDefaultPrintForm1& dialog, const std::function<void()>& change);

    int Round() const { return cboxSyoyo->currentIndex() + 1; }
    // The pay date's day after the typed year-month; 0 when that is no date.
    TDateTime YoteiDate() const;
    TDateTime TodokeDate() const { return todoke.Date(); }
    // The round's pay year-month as the planned one.
    void ShowYotei(TDateTime date);
    // The stored row of the round (when exactly one is kept) over the
    // defaults; the planned year-month defaults to the pay month.
    std::optional<TSyoSokaRow> LoadRound(const db::Database& company);
};

// The print entry of a bonus dialog: refused for an office in no
// insurance; the dialog, then the print of its choice (OK prints, the
// preview button previews).
template <class Dialog, class Print>
void procSyoyoPrintRun(Print print)
{
    if (funcSyahoNotJoined()) {
        funcMsgDlg(QStringLiteral("社会保険に加入していませんので,この処理を行う事はできません。"), MsgKind::Error);
        return;
    }
    auto dialog = std::make_unique<Dialog>(QApplication::activeWindow());
    dialog->FormCreate();
    const int result = dialog->exec();
    if (result != mrOk && result != mrYes)
        return;
    const auto choice = dialog->Choice();
    dialog.reset();
    print(choice, result);
}

}  // namespace wd::socialins
