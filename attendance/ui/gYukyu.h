// "有給休暇設定": every current employee's paid-leave balance in one grid,
// corrected by hand, granted a new year's days, given days usable by the
// hour, checked for who is due a grant, and printed. Leaving the grid saves
// it; Esc takes every change since the last save back.
#pragma once

#include "attendance/YukyuRegister.h"
#include "foundation/forms/gDftForm.h"

#include <QPointer>

#include <optional>
#include <vector>

class QLabel;
class QPushButton;

namespace wd {
class Grid;
class TKeyCheckBox;
}  // namespace wd

namespace wd::attendance {

class TfmYukyu : public TfmDefaultForm {
    Q_OBJECT
public:
    explicit TfmYukyu(QWidget* parent = nullptr);
    ~TfmYukyu() override;

    // Grid columns; 0 holds the employee key out of sight.
    enum Col {
        cKey = 0, cSel, cCode, cName, cKinzoku, cZenFuyo, cZenSyoka, cZenZan, cKonFuyo, cKonSyoka, cTimeDays,
        cZan, cZanTime, cCols
    };

    QLabel* stxtKurikosi;
    QLabel* stxtMaxFuyo;
    QPushButton* bbtn1;
    QPushButton* bbtnFuyoChk;
    QWidget* pnlClient;
    QWidget* pnlCTop;
    QPushButton* btnSearch;
    QPushButton* btnSearchCancel;
    QLabel* lblSyainCnt;
    TKeyCheckBox* kcboxZanTimeInp;
    QPushButton* bbtn2;
    Grid* pgridYukyu;

    void FormCreate() override;
    void FormClose(TCloseAction& Action) override;
    void btnF3Click() override;
    void btnESCClick() override;

    void procYukyuGridLoad();
    // Checks the current cell, shows a pending error (false), else saves
    // every changed row in one transaction (false after a reported error).
    bool DbUpdate();
    void pgridYukyuCellGotFocus(int row, int col);
    void pgridYukyuCellLostFocus(int row, int col);
    void pgridYukyuCellClick(int row, int col);
    void bbtn1Click();
    void bbtn2Click();
    void bbtnFuyoChkClick();
    void kcboxZanTimeInpClick();
    void btnSearchClick();
    void btnSearchCancelClick();

    // The grant check reads the ticked keys and writes granted rows back.
    QList<int> TickedKeys() const;
    void ApplyGranted(int key, const TYukyuRow& row);
    // A row's balance as the grid shows it.
    TYukyuRow RowValues(int row) const;
    int RowOfKey(int key) const;

    // The error of the last cell check, shown at the next focus event.
    struct PendingError {
        QString text;
        int row = -1;
        int col = -1;
    };
    std::optional<PendingError> Pending;
    bool Printing = false;

private:
    bool showPending();
    TYukyuRow shownRow(int row) const;
    void loadQuery();
    void setRowValues(int row, const TYukyuRow& r);
    void colourZanTime(int row);
    void setDays(int row, int col, double value);
    void restoreRow(int row, bool allColumns);
    bool refused(const QString& lastLine);
    void focusFirstEnabled(int col);
    void onFocusChanged(QWidget* old, QWidget* now);
    void gridKeyPress(QChar& key);
    void gridKeyDown(int& key);

    std::vector<TYukyuEmployee> saved_;
    std::vector<bool> refreshed_;
    std::vector<bool> granted_;
    TYukyuSettings settings_;
    TFuyoMonth month_;
    TYukyuCondition condition_;
    bool enginOpen_ = false;
    bool busy_ = false;
};

// The register window while it is open (the grant check writes into it).
extern QPointer<TfmYukyu> fmYukyu;

}  // namespace wd::attendance
