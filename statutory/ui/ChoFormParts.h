// What the payment-record forms share on the landscape page of four
// quarters: the report with its cut lines, rules and boxes, the digit rows
// of the numbers, the title, the note and form number at the right edge,
// and value labels by cell name, filled sheet by sheet.
#pragma once

#include "foundation/core/uGengo.h"
#include "foundation/printing/gReport.h"
#include "platform/report/datasource.h"
#include "statutory/ChoSheets.h"

#include <QHash>
#include <QString>

#include <initializer_list>
#include <vector>

namespace wd::statutory::forms {

// The quarters' origins: top left, bottom left, top right, bottom right.
inline constexpr double kQuarterX[4] = {12, 12, 160.5, 160.5};
inline constexpr double kQuarterY[4] = {10, 115, 10, 115};

// The report of pages rows on source: "ＭＳ 明朝" 10 pt, A4 landscape,
// margins 0, one detail band of 204 mm; the dotted cut lines at 105 and
// 148.5 mm when cutLines. Into MyReport; gives the detail band.
TQRBand* procPageReport(report::ListDataSource& source, int pages, bool cutLines);

// The title above a form: the era year of 31 December of year, "分 " and
// the kind's title.
QString funcFormTitle(const TEraTable& eras, int year, const QString& kindTitle);

void box(TQRBand* b, double x0, double y0, double x1, double y1);
void dotted(TQRBand* b, double x0, double y0, double x1, double y1);
// The separators of a row of digit boxes from left, pitch apart, between
// top and bottom: solid at the x's of solid, dotted elsewhere.
void digitRules(TQRBand* b, double left, double pitch, int cells, double top, double bottom,
                std::initializer_list<double> solid);
// The right edge's vertical note and the form number under it.
void edgeNote(TQRBand* b, double x, double y, double noteX, const QString& formNo, double formNoY);

// The value labels of one quarter by cell name.
class TSheetCells {
public:
    // An empty auto-sized label at (x, y), anchored by alignment (0 left, 1
    // right, 2 centred), registered under name.
    TQRLabel* add(TQRBand* b, const QString& name, double x, double y, int alignment, double size, int style = 0);
    // The digit row prefix1..prefixN, centred in boxes pitch apart from left.
    void digits(TQRBand* b, const QString& prefix, int cells, double left, double pitch, double y, double size);
    // Every label cleared, then those the sheet has a value for set.
    void fill(const TChoSheet& sheet);

private:
    QHash<QString, TQRLabel*> cells_;
};

}  // namespace wd::statutory::forms
