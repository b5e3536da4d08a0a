// The parts the master lists are built from in code: the rows a list
// prints, texts and rules at millimetre places of a band in the list's
// colours, and the page header every master list shares.
#pragma once

#include "foundation/printing/ListPrint.h"
#include "masters/ui/MasterLists.h"
#include "platform/report/datasource.h"

#include <QString>
#include <QStringList>

namespace wd::masters::list {

inline const QString kFont = QStringLiteral("ＭＳ 明朝");

// The rows of the list being built; they live until the next list is
// built, as long as the report that reads them.
report::ListDataSource* newRows(const QStringList& fields);
report::ListDataSource* rows();

// A text at (left, top): alignment 0 left from left, 1 right up to left,
// 2 centred on left. Nothing for an empty text.
void label(TQRBand* band, const QString& text, double left, double top, double size, int alignment = 0,
           int style = 0);
// A text centred over left..left+width.
void centred(TQRBand* band, const QString& text, double left, double width, double top, double size, int style = 0);
// Thick bars and thin lines in the line colour.
using listprint::bar;
using listprint::hline;
using listprint::vbar;
using listprint::vline;
// A box in the shade colour without a border.
void shade(TQRBand* band, double left, double top, double width, double height);

// The list page header (listprint::pageHeader) with the creation date when
// asked for.
void pageHeader(const QString& title, double width, const TListDate& date, bool pageNumber);

}  // namespace wd::masters::list
