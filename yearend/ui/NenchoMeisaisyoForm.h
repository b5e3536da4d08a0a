// The year-end adjustment statement on A4 portrait, an upper and a lower
// statement a sheet (146 mm apart), drawn from the installed layout file with
// a few shaded bands and the cut line; its print entry.
#pragma once

#include "foundation/printing/gReport.h"
#include "yearend/LayoutFile.h"
#include "yearend/NenchoMeisaisyo.h"
#include "yearend/ui/LayoutForm.h"

#include <QHash>
#include <QList>

#include <vector>

namespace wd::yearend {

class TMeisaisyoForm {
public:
    TMeisaisyoForm(std::vector<int> keys, QHash<int, TMeisaisyoRow> rows, TLayoutFile layout, int paper,
                   TEraTable eras);
    TMeisaisyoForm(const TMeisaisyoForm&) = delete;
    TMeisaisyoForm& operator=(const TMeisaisyoForm&) = delete;

    // Builds the report into MyReport.
    void Make();
    int SheetsMade() const { return made_; }

    static constexpr double LowerShift = 146.0;

private:
    void fill(int copy, const TMeisaisyoRow* row);

    std::vector<int> keys_;
    QHash<int, TMeisaisyoRow> rows_;
    TLayoutFile layout_;
    int paper_;
    TEraTable eras_;
    TLayoutCopy copies_[2];
    size_t next_ = 0;
    int made_ = 0;
};

// The run after the dialog: result 1 prints, 6 previews; sort 0 by code, 1
// by department; paper 0 with the cut line. False when nothing was output.
bool funcNenchoMeisaisyoRun(const QList<int>& keys, int sort, int paper, int result);

// The print entry of the statement.
void procPRNenchoMeisaisyo();

}  // namespace wd::yearend
