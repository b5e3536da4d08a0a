// The printed declarations: the insurance-premium declaration with the
// spouse special deduction (A4 landscape, one page an employee) and the
// dependants declaration (A4 landscape, a page an employee and more while
// his lists run on), drawn whole on blank paper, and the print entry of the
// declaration dialog.
#pragma once

#include "foundation/printing/gReport.h"
#include "platform/report/datasource.h"
#include "yearend/uPrintNenchoKoujo.h"

#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>

#include <functional>
#include <memory>
#include <vector>

namespace wd::yearend {

// One print of declarations: the form built once into MyReport, the pages
// filled from the employees in order while the report runs.
class TPrintEvent {
public:
    TPrintEvent(std::vector<int> keys, const TDeclarationNumbers& numbers, const TEraTable& eras,
                QString database = QStringLiteral("Kelton"));
    TPrintEvent(const TPrintEvent&) = delete;
    TPrintEvent& operator=(const TPrintEvent&) = delete;

    // The insurance-premium declaration; raises engine::YearEndRuleError for
    // a year without rules.
    void HokenFormMake();
    // The dependants declaration.
    void FuyouFormMake();

    // What the run has to tell after the output: household counts that do
    // not match the marks.
    QStringList Notes;
    // The pages made by the last pass, for the tests.
    int PagesMade() const { return pagesMade_; }

private:
    struct Cell {
        TQRLabel* label = nullptr;
        double size = 0;
    };
    void makeCell(TQRBand* band, const QString& name, double x, double y, double size, int align = 0,
                  double width = 0, int style = 0);
    void fill(const TFormPage& page);
    void prepareFuyou();

    std::vector<int> keys_;
    TDeclarationNumbers numbers_;
    TEraTable eras_;
    QString database_;
    report::ListDataSource rows_;
    QHash<QString, Cell> cells_;
    std::vector<TFuyouPageData> held_;  // the employee being printed, numbers and all
    int heldKey_ = -1;
    int pagesMade_ = 0;
    QHash<QString, bool> noted_;
};

// The print dialog of the declarations over the employees of keys (the
// declaration dialog's list), the declaration of the active page chosen at
// first, and the run: the chosen employees' declarations refreshed from the
// masters in one transaction, the pages built, printed or previewed, and
// an access-log row per kind of number printed, after the output. Numbers
// print only when the company uses them, the operator administers them and
// passwordGiven (the password was given in this opening of the dialog).
void procPrintNenchoKoujo(const QList<int>& keys, bool isDependants, const TDeclarationNumbers& asked,
                          bool passwordGiven);

// The run after the dialog: result 1 prints, 6 previews; keys in the chosen
// order of the dialog. False when nothing was output (a cancelled PDF file,
// no declaration, an error, a year without rules), which writes no log row.
bool funcPrintNenchoKoujoRun(const QList<int>& keys, bool dependants, int order, int result,
                             const TDeclarationNumbers& numbers);

}  // namespace wd::yearend
