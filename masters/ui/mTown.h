// "市区町村リスト": the towns of a postal code or of a town code from the
// installed dictionary tTown.DB, to choose the one whose address fills a
// window's address fields.
#pragma once

#include "foundation/forms/mDftForm.h"
#include "masters/Sichouson.h"

#include <vector>

namespace wd {
class Grid;
class TKeyEdit;
class TKeyMaskEdit;
}  // namespace wd

namespace wd::masters {

class TmdlTown : public TmdlDefaultForm {
    Q_OBJECT
public:
    // mode 1: by postal code, 0: by town code.
    TmdlTown(int mode, QWidget* parent = nullptr);

    TKeyMaskEdit* kmedtYubin;
    TKeyEdit* kedtTownCode;
    Grid* pgridTown;

    // Reads the towns of the value into the grid.
    void funcTownTableOpen(const QString& value);
    // The chosen row's SearchKey, 0 for none.
    int ChosenKey() const;

private:
    int mode_;
    std::vector<TTownRow> rows_;
};

// Shows the list of the town code (mode 0) or the postal code (mode 1) and
// gives the chosen town's SearchKey, 0 when nothing was chosen.
int funcTownListShow(const QString& townCode, const QString& postCode, int mode, QWidget* parent = nullptr);

}  // namespace wd::masters
