// The salary payment report summary sheet: one A4 landscape sheet a
// municipality holding two copies of the form side by side, drawn from the
// installed layout file "ShiharaiHokokusyo18.txt" with the ring marks of
// the submission kind, the company's number in thirteen boxes and the cut
// line; and its print entry.
#pragma once

#include "foundation/core/uGengo.h"
#include "platform/report/datasource.h"
#include "yearend/LayoutFile.h"
#include "yearend/uShiharaiHokokusyo.h"
#include "yearend/ui/LayoutForm.h"

#include <array>

namespace wd::yearend {

class TSoukatsuForm {
public:
    TSoukatsuForm(TSoukatsuData data, TSoukatsuChoice choice, TLayoutFile layout, int paper, TEraTable eras);
    TSoukatsuForm(const TSoukatsuForm&) = delete;
    TSoukatsuForm& operator=(const TSoukatsuForm&) = delete;
    void Make();

    // A ring mark of a copy (mark 0 the annual submission, 1 the leavers'),
    // drawn when its pen is not none.
    const TQRShape* Ring(int copy, int mark) const { return rings_[size_t(copy)][size_t(mark)]; }

    // The right copy stands this far right of the left one.
    static constexpr double RightShift = 148.5;

private:
    void fill(int copy, const TSoukatsuTown& town);

    TSoukatsuData data_;
    TSoukatsuChoice choice_;
    TLayoutFile layout_;
    int paper_;
    TEraTable eras_;
    report::ListDataSource towns_;
    std::array<TLayoutCopy, 2> copies_;
    std::array<std::array<TQRShape*, 2>, 2> rings_{};
    std::array<std::array<TQRLabel*, 13>, 2> boxes_{};
    std::array<double, 2> slot36Left_{};
};

// The run after the dialog: result 1 prints, 6 previews, over the chosen
// municipalities. The My Number log row is written once, after the output,
// when the company's number was printed. False when nothing was output.
bool funcSoukatsuRun(const QList<int>& towns, const TSoukatsuChoice& choice, int paper, int result);

void procPRShiharaiHokokusyo();

}  // namespace wd::yearend
