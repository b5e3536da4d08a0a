// "年調データ入力": the year-end inputs of each employee of this year's
// adjustment: declared premiums and amounts, the deductions computed from
// them, the remark lines of the withholding slip and the commuting
// settlement, with what the year's law makes of them. The entry panel is
// saved whenever the focus leaves it (not towards Esc) and when the window
// closes; a save that fails keeps what was typed, says so, and is tried
// again at the next exit.
#pragma once

#include "foundation/controls/KeyComboBox.h"
#include "foundation/controls/KeyEdit.h"
#include "foundation/controls/KeyEditDt.h"
#include "foundation/forms/gDftForm.h"
#include "foundation/selection/mSyainSearch.h"
#include "yearend/NenHkn.h"
#include "yearend/ui/SyainListPanel.h"

#include <QGroupBox>
#include <QLabel>
#include <QPushButton>

#include <array>
#include <memory>
#include <vector>

namespace wd {
class Grid;
}

namespace wd::yearend {

class TfmNenchoHoken : public TfmDefaultForm {
    Q_OBJECT
public:
    explicit TfmNenchoHoken(QWidget* parent = nullptr);
    ~TfmNenchoHoken() override;

    QPushButton* bbtnFuyou;      // 扶養(&F)
    QPushButton* bbtnTekiyoAll;  // 摘要(全)(&T)
    TSyainListPanel* pnlList;

    QWidget* pnlEntry;
    TKeyEditDt *kedtKigyouKyosaiK, *kedtISeimeiHoken, *kedtISeimeiHoken2, *kedtKaigoHoken, *kedtNenkinHoken,
        *kedtNenkinHoken2, *kedtSSongaiHoken, *kedtLSongaiHoken, *kedtHaiguSyotoku, *kedtSonotaSyotoku,
        *kedtJyutakuKoujyo, *kedtTukinSeisanKin, *kedtSyahoSinkoku, *kedtKokuminNenkin, *kedtKigyouKyosai,
        *kedtMiharaikin, *kedtMichosyukin;
    TKeyEdit* kedtTukinSeisan;
    QPushButton* bbtnTekiyo;  // 摘要(個)
    std::array<TKeyEdit*, 4> kedtTekiyo;
    // The deductions: general, care-medical, pension, life total,
    // earthquake, old long-term, earthquake total, spouse special.
    std::array<QLabel*, 8> lblKoujo;
    // The year's law: basic, spouse, specific relative, income-amount
    // adjustment, the persons of the 2024 reduction.
    QLabel *lblKiso, *lblHaigu, *lblTokutei, *lblChosei, *lblPersons, *lblPersonsName, *lblLaw;

    void FormCreate() override;
    void FormClose(TCloseAction& Action) override;
    void FormKeyUp(int& key, Qt::KeyboardModifiers shift) override;
    void btnF3Click() override;
    void btnESCClick() override;

    // Loads the current employee into the panel (procNenHknDisp).
    void procNenHknDisp();
    // Saves the panel (funcUpdateRecord); false after a reported failure,
    // the panel kept as it is.
    bool funcUpdateRecord();
    // Recomputes the deductions (koujoKeisan) from the panel.
    void koujoKeisan();
    // Rebuilds the remark lines from the masters after the question.
    void bbtnTekiyoClick();
    void bbtnTekiyoAllClick();
    void bbtnFuyouClick();
    void btnSearchClick();
    void btnSearchCancelClick();
    // Lists the employees of a search (empty: all of them).
    void SearchApply(const TSyainSearchInfo& info);

    TNenHknValues PanelValues() const;
    int CurrentKey() const;
    const std::vector<masters::TSyainListRow>& ListRows() const { return pnlList->Rows(); }
    const TNenHknCalc& Calc() const { return calc_; }
    bool Printing() const { return printing_; }

private:
    void build();
    void fillList(int keepKey);
    void listMoved(int row);
    void showValues(const TNenHknValues& v);
    void showCalc();
    void onFocusChanged(QWidget* old, QWidget* now);
    void panelEntered();

    std::unique_ptr<TNenHknTables> tables_;
    int listRow_ = -1;
    TNenHknBase base_;
    TNenHknCalc calc_;
    TNenHknValues shown_;  // as loaded or last saved
    bool loaded_ = false;
    bool editing_ = false;
    bool loading_ = false;
    bool printing_ = false;
};

}  // namespace wd::yearend
