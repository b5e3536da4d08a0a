// "締／支給日設定": the payroll calendar of the processing year. The edit
// area holds the closing and pay days, the raise month and three pages:
// the twelve salary months, the bonus rounds and the year-end settings.
// Every move out of the edit area, a function key after editing and the
// close check the record and save it; a failed check keeps the window.
#pragma once

#include "foundation/controls/EraDateInput.h"
#include "foundation/forms/gDftForm.h"
#include "masters/SimeSikyu.h"
#include "masters/SimeSikyuCheck.h"

#include <vector>

class QLabel;
class QPushButton;

namespace wd {
class Grid;
class TKeyCheckBox;
class TKeyComboBox;
class TKeyEdit;
class TKeyPageControl;
class TKeyRadioButton;
class TKeyRadioGroup;
}  // namespace wd

namespace wd::masters {

class TfmSimeSikyu : public TfmDefaultForm {
    Q_OBJECT
public:
    explicit TfmSimeSikyu(QWidget* parent = nullptr);

    QWidget* Panel1;
    QLabel* lblKyuyoSyori;
    QLabel* lblSyoyoSyori;
    TKeyEdit* kedtdSimebi;
    TKeyEdit* kedtdSikyubi;
    TKeyEdit* kedtdSyoukyuMM;
    TKeyPageControl* pgctlSime;
    TKeyEdit* kedtdKyuyoKaisiMM;
    TKeyRadioGroup* kdrgrpInsatuKyuyoMM;
    TKeyRadioGroup* kdrgrpSyahoKaisiMM;
    Grid* pgridKyuyo;
    TKeyDBLookupComboBox* kdlcbBLSimebi;
    TKeyMaskEdit* kmedtBLSimebi;
    TKeyEdit* kedtdSyoyoKaisiKai;
    Grid* pgridSyoyo;
    QPushButton* bbtnLineAdd;
    QPushButton* bbtnLineDel;
    TKeyComboBox* kcmbNenchoSyori;
    TKeyDBLookupComboBox* kdlcbNenchoSikyubi;
    TKeyMaskEdit* kmedtNenchoSikyubi;
    TKeyComboBox* kcboxKabusokuOverKbn;
    TKeyCheckBox* kcboxKabusokuAllClear;
    TKeyRadioButton* krbtnKyuyo;
    TKeyRadioButton* krbtnSyoyo;
    QLabel* lblSikyuKbn;
    TKeyEdit* kedtdtClearMonth;
    QLabel* lblMonth;

    void FormCreate() override;
    void FormClose(TCloseAction& Action) override;
    void FormKeyUp(int& key, Qt::KeyboardModifiers shift) override;
    void btnF1Click() override;
    void btnF3Click() override;
    void btnESCClick() override;
    void btnF2Click();
    void btnF4Click();

    // Loads the window from the stored row.
    void tblSimeAfterScroll();
    // The field checks of closing day, pay day, raise month, salary start
    // month and bonus start round; false at the first refusal.
    bool funcFieldCheck();
    // The record check, leaving the focus where a refusal puts it.
    bool funcSimeSikyuCheck();
    // Check and save, as leaving the edit area does; false when refused.
    bool DbUpdate();

    // The field exit checks (true when accepted or unchanged).
    bool kedtdSimebiExit();
    bool kedtdSikyubiExit();
    bool kedtdSyoukyuMMExit();
    bool kedtdKyuyoKaisiMMExit();
    bool kedtdSyoyoKaisiKaiExit();
    bool kedtdtClearMonthExit();
    void bbtnLineAddClick();
    void bbtnLineDelClick();
    void kcboxKabusokuAllClearClick();
    void krbtnKyuyoClick();
    void krbtnSyoyoClick();
    // A cell of a date grid left: the month and the date checked.
    bool gridCellExit(Grid* grid, int row, int col);
    // Keys of a date grid: Enter on its last cell goes on to the next
    // control; the year, month and day take digits only.
    void gridKeyPress(Grid* grid, QChar& key);
    void gridEnter(Grid* grid);

    // The calendar as the window shows it.
    TSimeSikyuInput Input() const;
    // The date of a grid row (0 salary, 1 bonus); 0 when it is none.
    TDateTime funcGridDate(int kind, int row) const;
    void procGridDateSet(Grid* grid, int row, TDateTime date);
    NenchoKind ChosenNencho() const;

    bool InputOK = true;
    bool PrintBusy = false;
    bool EditEntered = false;

private:
    void build();
    void fillNames();
    void fillSyahoMonths();
    void procNenchoListSet(NenchoKind keep);
    void setButtons();
    void carryOverEnable();
    bool fieldRefused(TKeyEdit* edit, int& last, const QString& message, int page = -1);
    void focusOn(const TSimeSikyuFocus& focus);
    bool rowComplete(const Grid* grid, int row) const;
    TDateTime defaultBonusDate(int row) const;
    void lockRows(bool byStart);
    bool insideEditArea(QWidget* w) const;
    void onFocusChanged(QWidget* old, QWidget* now);
    bool checkAndSave(bool always);

    TEraDateInput blSimebi_;
    TEraDateInput nenchoSikyubi_;
    bool western_ = false;
    struct Era {
        int key;
        QString sign, name;
    };
    std::vector<Era> eras_;
    TKakuteiFlags flags_;
    int lastSimebi_ = 0, lastSikyubi_ = 0, lastSyoukyuMM_ = 0, lastKyuyoKaisiMM_ = 0, lastSyoyoKaisiKai_ = 0,
        lastClearMonth_ = 1;
    TDateTime blSimebiAtOpen_ = 0;
    int openedChoice_ = 0;
    TSimeSikyuRow stored_;
    bool loading_ = false;
    bool saving_ = false;
};

// Creates the window (mode 0, a child of the main window).
QWidget* procSimeSikyuShow(QWidget* parent = nullptr);

}  // namespace wd::masters
