// "家族構成／扶養人数設定": the spouse, the dependants and the marks of an
// employee, with the counts the tax calculations read. From the main menu
// it lists the employees on its left; opened for one employee (the
// employee master, the year-end data entry, the declaration dialog) it
// shows him alone and is shown modally by its caller. What is on screen
// is saved whenever the focus leaves the data area and when the window
// closes; a save that fails keeps what was typed, says so, and is tried
// again at the next exit.
#pragma once

#include "foundation/controls/EraDateInput.h"
#include "foundation/controls/KeyCheckBox.h"
#include "foundation/controls/KeyComboBox.h"
#include "foundation/controls/KeyDBLookupComboBox.h"
#include "foundation/controls/KeyEdit.h"
#include "foundation/controls/KeyMaskEdit.h"
#include "foundation/controls/KeyPageControl.h"
#include "foundation/controls/KeyRadioGroup.h"
#include "foundation/forms/gDftForm.h"
#include "foundation/selection/mSyainSearch.h"
#include "yearend/FuyouData.h"
#include "yearend/ui/SyainListPanel.h"

#include <QLabel>
#include <QPushButton>

#include <array>
#include <vector>

namespace wd {
class Grid;
}

namespace wd::yearend {

// The columns of the dependants grid.
namespace fuyoucol {
constexpr int Name = 0, Zokugara = 1, Gengo = 2, Year = 3, Month = 4, Day = 5, Dokyo = 6, Fuyou = 7, Syogai = 8,
              Taisyo = 9, Hikyo = 10, Origin = 11, MNum = 12, Kana = 13, Syotoku = 14, HikyoJiyu = 15, Count = 16;
}

class TfmFuyou : public TfmDefaultForm {
    Q_OBJECT
public:
    // Mode 0 lists the employees; mode 1 shows employee key alone.
    TfmFuyou(int mode, int key, QWidget* parent = nullptr);
    ~TfmFuyou() override;

    // The top strip.
    QLabel* lblState;
    QLabel* lblTaisyoku;
    QLabel* lblSyain;
    // The employee list (mode 0).
    TSyainListPanel* pnlList;
    // The data area.
    QWidget* pnlData;
    TKeyPageControl* kpgData;
    // 本人
    TKeyCheckBox *kcbHaigu, *kcbKojoHaigu, *kcbKafu, *kcbSyogai, *kcbGakusei, *kcbMiseinen, *kcbSaigai, *kcbGaijin,
        *kcbRonen;
    TKeyRadioGroup *krgKafu, *krgSyogai;
    // 配偶者
    TKeyEdit *kedtHName, *kedtHKana;
    TKeyDBLookupComboBox* kdlcbHGengo;
    TKeyMaskEdit* kmedtHBirth;
    QLabel* lblHAge;
    TKeyComboBox* kcmbHKbn;  // 一般, 老人
    TKeyCheckBox* kcbHSyogai;
    TKeyRadioGroup* krgHSyogai;
    TKeyCheckBox *kcbHDokyo, *kcbHTaisyo, *kcbHHikyo;
    // 扶養親族
    Grid* pgridFuyou;
    QPushButton* bbtnAdd;
    QPushButton* bbtnDel;
    // The counts: SumNinzu, Ippan, Nensyo, Tokutei, Rojin, DokyoRosin,
    // IppanSyogai, TokuSyogai, DoTokuSyogai.
    std::array<QLabel*, 9> lblCountName;
    std::array<QLabel*, 9> lblCount;
    QLabel* lblLaw;  // why the year's income limit is not applied

    void FormCreate() override;
    void FormClose(TCloseAction& Action) override;
    void FormKeyUp(int& key, Qt::KeyboardModifiers shift) override;
    void btnF3Click() override;
    void btnESCClick() override;
    void RestoreData() override;

    // Loads employee key (procFamilyLoad); nothing when he has no summary row.
    void procFamilyLoad(int key);
    // Recomputes and shows the counts (procFuyouCount).
    void procFuyouCount();
    // Saves what is on screen (procUpdateRecord); false after a reported
    // failure, the screen kept as it is.
    bool procUpdateRecord();

    int Mode() const { return mode_; }
    int CurrentKey() const { return editable_ ? rec_.Key : 0; }
    bool Editable() const { return editable_; }
    const TFuyouLaw& Law() const { return law_; }
    const std::vector<masters::TSyainListRow>& ListRows() const { return pnlList->Rows(); }
    // The record as the screen holds it now.
    TFuyouRecord ScreenRecord();
    void btnSearchClick();
    void btnSearchCancelClick();
    // Lists the employees of a search (empty: all of them).
    void SearchApply(const TSyainSearchInfo& info);
    void bbtnAddClick();
    void bbtnDelClick();

private:
    void build();
    void buildSelf(QWidget* page);
    void buildSpouse(QWidget* page);
    void buildGrid(QWidget* page);
    void fillList(int keepKey);
    void listMoved(int row);
    void showRecord();
    void clearSpouse();
    void enableSelf();
    void enableSpouse();
    void spouseDateLeft();
    void showSpouseAge(TDateTime birth);
    // A date cell left, or the row's date read at a save (cell -1).
    void gridDateLeft(int row, int cell = -1);
    void incomeLeft(int row);
    void showMemberDate(int row, TDateTime birth);
    // The stored row a grid row was loaded from; nullptr for a new row.
    const TFuyouMember* storedMember(int row) const;
    void gridRowToMember(int row, TFuyouMember& m) const;
    void memberToGridRow(int row, const TFuyouMember& m);
    void addGridRow(const TFuyouMember& m);
    void markCounting(int row);
    int fuyouItemOf(int fuyoKbn) const;
    int fuyoKbnOf(int item) const;
    void onFocusChanged(QWidget* old, QWidget* now);
    TDateTime spouseBirth() const;
    QString emptyDateText() const;
    void setSpouseDate(TDateTime date);

    int mode_ = 0;
    int presetKey_ = 0;
    TFuyouLaw law_;
    bool western_ = false;
    bool editable_ = false;
    bool busy_ = false;
    bool loading_ = false;
    TFuyouRecord rec_;
    int listRow_ = -1;
    TEraDateInput spouseDate_;
    // The date cell standing current and what it held when it became so: a
    // refused date gives that cell back its value.
    struct HeldDate {
        int row = -1, col = -1;
        QString text;
        int index = -1;  // the era's item
    } held_;
};

// Makes the window (procFuyouShow): mode 1 for employee key as a window of
// its own, which the caller shows and frees; otherwise the list window in
// parent's work area.
QWidget* procFuyouShow(int mode, int key, QWidget* parent = nullptr);

}  // namespace wd::yearend
