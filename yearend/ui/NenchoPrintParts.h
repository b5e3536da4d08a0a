// What the year-end print menus of an employee list share: the print
// dialog they open and the output of the report they built.
#pragma once

#include <QStringList>

#include <functional>
#include <memory>

namespace wd {
class TmdlPrintForm1;
}

namespace wd::yearend {

// The print dialog over the year-end employees (PrnSikyuKbn 2), created,
// ordered by employee (0) or by department (1), without the choice of form
// groups; the caller shows what else its list asks before exec.
std::unique_ptr<TmdlPrintForm1> funcNenchoPrintDialog();

// Builds the report by make in a report run of its own and puts it out as
// result asks; after an output, tells whom the report left out. True when
// it was shown or printed.
bool funcNenchoReportOutput(int result, const QStringList& leftOut, const std::function<void()>& make);

}  // namespace wd::yearend
