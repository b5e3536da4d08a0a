// A form drawn from an installed layout file (yearend/LayoutFile.h): every
// element of the file made into a control of a band, once per copy of the
// form, and the labels the report fills handed back.
#pragma once

#include "foundation/printing/gReport.h"
#include "yearend/LayoutFile.h"

#include <QString>

#include <utility>
#include <vector>

namespace wd::yearend {

// How a report reads its file.
struct TLayoutBuild {
    TLayoutDialect Dialect = TLayoutDialect::A;
    double Dx = 0, Dy = 0;  // the copy's shift, and what the report adds to every position
    // Dialect B: a line of length -1 runs this far; Hidden elements are left
    // out; weight 1 draws a bar.
    double FullWidth = 0, FullHeight = 0;
    // Kind 2 with a Measure spread evenly over it (the summary sheet).
    bool Spread = false;
    // Kind 3 drawn (the summary sheet reads it and draws nothing).
    bool Vertical = true;
};

// The controls of one copy the report fills.
struct TLayoutCopy {
    // The data labels by slot (dialect A: the slot number, the later line of
    // two; dialect B: the place among the kind-5 lines); null for a slot no
    // line places.
    std::vector<TQRLabel*> Slots;
    // The texts of the fields of the report's rows (kind 4), each with the
    // field it shows; the report fills them from the row of the copy's own
    // record.
    std::vector<std::pair<QString, TQRLabel*>> Bound;
    // Dialect A: the fixed texts "還付額", which the statement turns into
    // "徴収額" and back.
    std::vector<TQRLabel*> Refund;

    // Every slot and field text emptied.
    void Clear() const;
};

TLayoutCopy procLayoutBuild(TQRBand* band, const TLayoutFile& file, const TLayoutBuild& how);

}  // namespace wd::yearend
