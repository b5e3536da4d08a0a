// "社会保険料額表": the premium grade table in force, one row per health
// grade, to pick the grade of an employee instead of typing his
// remuneration. The cursor starts on the row that holds the remuneration.
#pragma once

#include "foundation/forms/mDftForm.h"
#include "socialins/GradeTable.h"

namespace wd {
class Grid;
}

namespace wd::masters {

class TmdlRyogakuHyo : public TmdlDefaultForm {
    Q_OBJECT
public:
    // edition: the installed table's name; housyu: the remuneration shown.
    TmdlRyogakuHyo(const socialins::GradeEdition& edition, qint64 housyu, QWidget* parent = nullptr);

    Grid* dbgrdRyogakuHyo;

    // The grade row of the current line (after OK).
    const socialins::GradeRow& ChosenRow() const;

private:
    const socialins::GradeEdition& edition_;
};

}  // namespace wd::masters
