// The remuneration notifications on the authority's pre-printed sheets: the
// A4 sheet of the annual determination, the A4 sheet of the monthly change
// and the B5 sheet of both, five persons a sheet, data only. Vertical
// places follow the workstation's line spacing (Yobi15), the whole page its
// print offsets (XHosei, YHosei).
#pragma once

#include "foundation/core/uGengo.h"
#include "foundation/printing/ReportDataSet.h"
#include "foundation/printing/gReport.h"
#include "platform/db/Query.h"
#include "socialins/uSanteikisoList.h"

#include <memory>

namespace wd::socialins {

enum SanteiLayout { SanteiA4Teiji, SanteiA4Zuiji, SanteiB5 };

// What the print dialog leaves for the print.
struct TSanteiChoice {
    int paper = 0;  // 0 A4, 1 B5
    bool decided = false;
    bool printMakeDay = true;
    TDateTime makeDay = 0;
    int result = 1;  // 1 print, 6 preview
};

// The print of one run: its rows (TMyEvent), the eras and the person's
// labels that each detail band fills.
class TSanteiPrint {
public:
    TSanteiPrint(const TEraTable& eras, bool zuiji, bool decided);
    TSanteiPrint(const TSanteiPrint&) = delete;
    TSanteiPrint& operator=(const TSanteiPrint&) = delete;

    db::Query rows;
    ReportDataSet data{rows};

    // Builds the layout into MyReport over the rows.
    void ReportMake(SanteiLayout layout, const TSanteiOffice& office);
    void DetailBeforePrint();

private:
    struct Labels;
    TEraTable eras_;
    bool zuiji_;
    bool decided_;
    std::shared_ptr<Labels> labels_;
};

// The layout of a paper for the notice of SyahoRepKind.
SanteiLayout funcSanteiLayout(int paper);

// The print after the dialog, for the working period already set: the
// recomputed rows, "対象データがありません" when there are none, the layout,
// printing or the preview. False after a database error, reported.
bool funcSanteiPrint(const TSanteiChoice& choice);

// The print menu's entry; flag 0 lets the user choose the month of a
// monthly change, any other flag keeps the working period set by the caller.
void procPRChinginDaicyo(int flag);

}  // namespace wd::socialins
