// The withholding ledger on A4 landscape, one page an employee, drawn whole
// on blank paper in one of the two layouts of the year; its print entry.
#pragma once

#include "foundation/printing/gReport.h"
#include "yearend/uGensenBo.h"

#include <QHash>
#include <QList>

#include <vector>

namespace wd::yearend {

class TGensenboForm {
public:
    TGensenboForm(std::vector<int> keys, QHash<int, TGensenboInput> inputs, TGensenboRun run, TEraTable eras);
    TGensenboForm(const TGensenboForm&) = delete;
    TGensenboForm& operator=(const TGensenboForm&) = delete;

    // Builds the report into MyReport (procPrintFormMake). Raises
    // engine::YearEndRuleError for a tax year without rules.
    void procPrintFormMake();
    int PagesMade() const { return made_; }

private:
    void cell(const QString& name, double x, double y, double size, int align);

    std::vector<int> keys_;
    QHash<int, TGensenboInput> inputs_;
    TGensenboRun run_;
    TEraTable eras_;
    QHash<QString, TQRLabel*> cells_;
    size_t next_ = 0;
    int made_ = 0;
};

// The run after the dialog: result 1 prints, 6 previews, over the keys in
// the chosen order (0 code, 1 department). False when nothing was output.
bool funcGensenboRun(const QList<int>& keys, int sort, int result);

// The print entry of the ledger.
void procPRGensenbo();

}  // namespace wd::yearend
