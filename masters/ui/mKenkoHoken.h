// "都道府県別健康保険料率設定": the health-insurance rates of the 47
// prefectures on four pages (salary basic, salary specific, bonus basic,
// bonus specific), each with a grid of prefectures 1-25 and one of 26-47.
// OK stores them and recomputes every employee's premiums in one
// transaction; "規定値に戻す" shows the installed rates, stored only by OK.
#pragma once

#include "foundation/forms/mDftForm.h"
#include "masters/KenkoHokenRates.h"

#include <array>

class QPushButton;
class QTabWidget;

namespace wd {
class Grid;
}

namespace wd::masters {

class TmdlKenkoHoken : public TmdlDefaultForm {
    Q_OBJECT
public:
    explicit TmdlKenkoHoken(QWidget* parent = nullptr);

    QTabWidget* pgctlHoken;
    // Grid 2n is the left grid of page n (codes 1-25), 2n + 1 the right one.
    std::array<Grid*, 8> grids{};
    QPushButton* btnDefault;

    void FormCreate() override;
    void btnDefaultClick();
    // False (the dialog stays open) when the store failed; it was reported.
    bool btnOkClick();

    // The rates the grids show.
    THokenTable GridRates() const;
    void ShowRates(const THokenTable& rates);

protected:
    void buttonClicked(QPushButton* button) override;

private:
    Grid* gridOf(int page, int code) const;
    int rowOf(int code) const { return code <= 25 ? code - 1 : code - 26; }
};

// The caption of the dialog, under which its errors are reported.
inline constexpr char kKenkoHokenCaption[] = "都道府県別健康保険料率設定";

}  // namespace wd::masters
