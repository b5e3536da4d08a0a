// The year of a statutory print dialog: with era dates an era list and the
// two-digit era year of 31 December of the processing year, with Western
// dates the four-digit year alone.
#pragma once

#include "foundation/controls/KeyComboBox.h"
#include "foundation/controls/KeyEdit.h"

#include <QRect>
#include <QString>

class QGroupBox;

namespace wd::statutory {

class TChoYearInput {
public:
    TChoYearInput() = default;
    TChoYearInput(TKeyComboBox* era, TKeyEdit* edit) : era_(era), edit_(edit) {}

    // Fills the controls for the company's date style and processing year;
    // a database error is reported with caption and "FormCreate".
    void Setup(const QString& caption);
    // The Western year typed; 0 when the text is none.
    int Year() const;

private:
    TKeyComboBox* era_ = nullptr;
    TKeyEdit* edit_ = nullptr;
    QString caption_;
};

// The group "処理年" of a dialog at geometry in parent: the era list, the
// year typed, right-aligned, and "年" after it.
QGroupBox* funcChoYearBox(QWidget* parent, const QRect& geometry, TKeyComboBox*& era, TKeyEdit*& edit);

}  // namespace wd::statutory
