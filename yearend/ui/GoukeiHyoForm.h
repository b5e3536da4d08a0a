// The withholding slip totals materials (A4 portrait, drawn from the
// installed layout file "GokeiHyo.txt") and the list of slips to file (A4
// portrait, thirty lines a page, the count and the sums at the end), and
// the print entry that offers both.
#pragma once

#include "platform/core/datetime.h"
#include "platform/report/datasource.h"
#include "yearend/LayoutFile.h"
#include "yearend/uGoukeiHyoShiryo.h"
#include "yearend/ui/LayoutForm.h"

#include <vector>

namespace wd::yearend {

class TGokeiHyoForm {
public:
    TGokeiHyoForm(TGokeiHyoData data, TLayoutFile layout, QString nendo, QString creationDate, int companyKey);
    TGokeiHyoForm(const TGokeiHyoForm&) = delete;
    TGokeiHyoForm& operator=(const TGokeiHyoForm&) = delete;
    void Make();

private:
    TGokeiHyoData data_;
    TLayoutFile layout_;
    QString nendo_, creationDate_;
    report::ListDataSource company_;
    TLayoutCopy copy_;
};

class TTeisyutuListForm {
public:
    TTeisyutuListForm(std::vector<TTeisyutuLine> lines, QString nendo, QString creationDate);
    TTeisyutuListForm(const TTeisyutuListForm&) = delete;
    TTeisyutuListForm& operator=(const TTeisyutuListForm&) = delete;
    void Make();

private:
    std::vector<TTeisyutuLine> lines_;
    QString nendo_, creationDate_;
    report::ListDataSource rows_;
    int count_ = 0;
    Yen paySum_ = 0, taxSum_ = 0;
};

// The runs after the dialog: result 1 prints, 6 previews. False when
// nothing was output.
bool funcGokeiHyoRun(int result, TDateTime makeDay, bool printDate);
bool funcTeisyutuListRun(bool all, int result, TDateTime makeDay, bool printDate);

void procPRGokeiHyoShiryo();

}  // namespace wd::yearend
