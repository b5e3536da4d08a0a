// A date as the dialogs take it: a masked edit, and beside it the era it
// counts in when the company shows era dates ("YY/MM/DD" with the era
// chosen from a list), or the edit alone with a four-digit year when it
// shows Western dates ("YYYY/MM/DD").
#pragma once

#include "foundation/controls/KeyCheckBox.h"
#include "foundation/controls/KeyDBLookupComboBox.h"
#include "foundation/controls/KeyMaskEdit.h"
#include "platform/core/datetime.h"

#include <QGroupBox>
#include <QString>

namespace wd {

// How an era list shows and finds its eras.
enum class EraList {
    Names,            // "令和" ..., keyed by the era's key
    SignsWithBlank,   // an empty first entry, then "R|令和" ...; the blank is "no date"
};

// Fills an era list from the era table, each era found by its letter
// too; a failed read is reported with caption and leaves the list empty.
// The box keeps a blank when it is entered (KeepsBlank).
void loadEraList(TKeyDBLookupComboBox* box, EraList list, const QString& caption);

class TEraDateInput {
public:
    // The two controls, made by the dialog; the input sets them up.
    TEraDateInput() = default;
    TEraDateInput(TKeyDBLookupComboBox* era, TKeyMaskEdit* edit) : era_(era), edit_(edit) {}

    // Mask and era list for the company's GengoKubun (0 era, else
    // Western): the era mask ("00/00/00;1; ") with the list of eras, or the
    // Western mask ("0000/00/00;1; ") with the list hidden and the edit in
    // its place. caption goes with database errors.
    void Setup(bool western, const QString& eraMask, const QString& westernMask, EraList list,
               const QString& caption);
    bool Western() const { return western_; }

    // The date typed, 0 for a blank, unconvertible or era-less entry.
    TDateTime Date() const;
    void SetDate(TDateTime date);
    // The empty text and no era.
    void Clear();
    bool IsBlank() const;
    // The exit check of the filter's date edits: a blank passes, a date is
    // rewritten zero-padded, anything else gives false (the text is left).
    bool Normalise();

    TKeyDBLookupComboBox* EraBox() const { return era_; }
    TKeyMaskEdit* Edit() const { return edit_; }

private:
    TKeyDBLookupComboBox* era_ = nullptr;
    TKeyMaskEdit* edit_ = nullptr;
    bool western_ = false;
    QString caption_;
};

// The creation-date group of the print dialogs: "作成日" with the tick
// "作成日を印刷する" (ticked), the era list and the date edit, which start at
// today. The tick enables the era list and the edit.
struct TMakeDayGroup {
    QGroupBox* gboxMakeDay = nullptr;
    TKeyCheckBox* ChkbDate = nullptr;
    TKeyDBLookupComboBox* kdlcbMakeDay = nullptr;
    TKeyMaskEdit* kmedtMakeDay = nullptr;
    TEraDateInput Input;

    // Makes the controls in parent at (x, y).
    void Create(QWidget* parent, int x, int y);
    // Masks by the company's GengoKubun, today's date.
    void Setup(const QString& caption);
    void ChkbDateClick();
    TDateTime Date() const { return Input.Date(); }
};

// "YYYY/MM/DD" or "YY/MM/DD" typed in a masked edit, without its blanks.
QString funcDateTextOf(const QString& masked);

}  // namespace wd
