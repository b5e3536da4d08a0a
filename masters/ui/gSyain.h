// "社員情報設定": the employees of the company. The list on the left (eight
// orders, search and filter), the current employee on ten pages on the
// right. Leaving the edit panel, adding and closing check the employee and
// save him with his payslips; a refused check keeps the focus on the field
// it names. Opened from another window (mode 1) it shows one employee.
#pragma once

#include "foundation/controls/EraDateInput.h"
#include "foundation/forms/gDftForm.h"
#include "foundation/selection/mSyainSearch.h"
#include "foundation/selection/mSyainSelect.h"
#include "masters/SyainList.h"
#include "masters/SyainRecord.h"
#include "masters/SyainTanka.h"
#include "masters/SyainTukin.h"
#include "socialins/GradeTable.h"

#include <QPointer>

#include <array>
#include <memory>
#include <vector>

class QGroupBox;
class QLabel;
class QLineEdit;
class QMenu;
class QPushButton;

namespace wd {
class Grid;
class KanaEdit;
class TKeyCheckBox;
class TKeyComboBox;
class TKeyDBLookupComboBox;
class TKeyEdit;
class TKeyEditDt;
class TKeyMaskEdit;
class TKeyPageControl;
class TKeyRadioButton;
class TKeyRadioGroup;
}  // namespace wd

namespace wd::masters {

// Columns of the commuting grid.
enum TukinCol { tcName = 0, tcHouhou, tcKankaku, tcStart, tcAmount };
// Columns of the transfer grids.
enum FuriCol {
    fcHouhou = 0, fcSantei = 1, fcSanteiText = 2, fcKin = 3, fcEntry = 4, fcSakiKey = 5, fcSaki = 6,
    fcSyumoku = 7, fcKouzaNO = 8, fcKouzaNM = 9, fcKouzaKN = 10, fcRitu = 14, fcMotoKey = 16, fcMoto = 17,
    fcCount = 18
};
// Columns of the unit-price grids.
enum TankaCol { kcKey = 0, kcName, kcMeisai, kcTanka, kcInput, kcRefText, kcRefButton, kcRec, kcCol };

class TfmSyain : public TfmDefaultForm {
    Q_OBJECT
public:
    explicit TfmSyain(QWidget* parent = nullptr);
    ~TfmSyain() override;

    // Top panel.
    QPushButton* bbtn1;      // 追加(&A)
    QPushButton* bbtn2;      // 削除(&D)
    QPushButton* bbtnFuyou;  // 扶養(&F)
    QLabel* stxtKeijyo;
    QLabel* stxtTaisyokuDay;
    QLabel* stxtSyainNM;
    // The list.
    QWidget* pnlLeft;
    Grid* dbgrdSelect;
    QLabel* lblSyainCnt;
    QPushButton* sbtnSelect;
    QPushButton* btnSearch;
    QPushButton* btnSearchCancel;
    TKeyComboBox* kcboxSort;
    QMenu* popupCopy;
    // The pages.
    QWidget* pnlClient;
    TKeyPageControl* pgctlSyain;
    // 個人情報
    QLabel* lblInportCode;
    TKeyEdit* kedtInportCode;
    TKeyEdit* kedtSyainCD;
    TKeyEdit* kdedtSyainNM;
    KanaEdit* xKanaSyainKN;
    TKeyRadioGroup* krgrpSex;
    QLabel* stxtNenrei;
    TKeyMaskEdit* kmedtYubin;
    TKeyEdit* kdedtAddr1;
    TKeyEdit* kdedtAddr2;
    TKeyEdit* kdedtTel;
    TKeyEdit* kdedtMailAddress;
    TKeyEdit* kdedtPassword;
    // 基本－Ⅰ
    TKeyDBLookupComboBox* kdlcbBumon;
    TKeyDBLookupComboBox* kdlcbPost;
    QPushButton* bbtnBumon;
    QPushButton* bbtnPost;
    QLabel* stxtKinzoku;
    TKeyDBLookupComboBox* kdlcbSyugyo;
    QLabel* lblTaisyoku;
    QLabel* lblKara;
    TKeyCheckBox* kdcboxTyutoFlg;
    QGroupBox* gboxZensyoku;
    TKeyEditDt* kedtdZenSyunyu;
    TKeyEditDt* kedtdZenSyaho;
    TKeyEditDt* kedtdZenSyotoku;
    TKeyEdit* kdedtZenKaisyaNM;
    TKeyEdit* kdedtZenAddress;
    // 基本－Ⅱ
    TKeyComboBox* kcboxSikyuKbn;
    TKeyDBLookupComboBox* kdlcbJyugyoin;
    TKeyCheckBox* kdcboxPartFlg;
    TKeyDBLookupComboBox* kdlcbSyukou;
    TKeyDBLookupComboBox* kdlcbGensen;
    TKeyDBLookupComboBox* kdlcbKyuyoMeisai;
    TKeyDBLookupComboBox* kdlcbSyoyoMeisai;
    TKeyCheckBox* kdcboxNonSyoyoFlg;
    TKeyCheckBox* kdcboxZaimuDataFlg;
    TKeyCheckBox* kdcboxHasuuChoseiKbn;
    TKeyEditDt* kedtdZenkaiHasuu;
    TKeyRadioGroup* krgrpKeisanKbn;
    TKeyEdit* kedtWorkDaysMonth;
    TKeyEdit* kedtWorkTimeDay;
    TKeyEdit* kedtWorkTimeMonth;
    TKeyEdit* kedtSyoukyuMM;
    TKeyEdit* kdedtMeisaiMemo;
    // 住民税
    TKeyDBLookupComboBox* kdlcbTown;
    QPushButton* bbtnTown;
    TKeyEdit* kdedtKojinNo;
    TKeyComboBox* kcmbChosyuKbn;
    QGroupBox* gboxTax;
    TKeyCheckBox* kdcboxJTaxFlg;
    std::array<QLabel*, 12> lblJTax{};
    std::array<TKeyEditDt*, 12> kedtdJTax{};  // June, July, ... May
    QWidget* pnlJTaxMonths;
    QLabel* stxtNenZei;
    // 労働保険
    TKeyCheckBox* kdcboxKoyoFlg;
    QWidget* pnlKoyo;
    TKeyComboBox* kcboxKoyoCompKbn;
    TKeyEdit* kdedtKoyoNO;
    TKeyCheckBox* kdcboxMenjyoFlg;
    TKeyCheckBox* kdcboxRosaiFlg;
    // 社会保険
    TKeyCheckBox* kdcboxKenkoFlg;
    QWidget* pnlKenko;
    TKeyEdit* kdedtKenkoNO;
    QLabel* lblTodohuken;
    TKeyDBLookupComboBox* kdlcbTodohuken;
    TKeyCheckBox* kdcboxKaigoFlg;
    QWidget* pnlKaigo;
    TKeyCheckBox* kdcboxKonenFlg;
    QWidget* pnlKonen;
    TKeyEdit* kdedtKonenNO1;
    TKeyEdit* kdedtKonenNO2;
    TKeyCheckBox* kdcboxKikinFlg;
    QWidget* pnlKikin;
    TKeyEdit* kdedtKikinNO;
    TKeyCheckBox* kdcboxMultiWorkFlg;
    TKeyCheckBox* kdcboxFollowKyuyoFlg;
    TKeyEditDt* edtHousyu;
    QPushButton* btnHousyu;
    QLabel* stxtKenkoLevel;
    QLabel* stxtKenkoHosyu;
    TKeyEditDt* kedtdKenkoHoken;
    TKeyEditDt* kedtdKenkoHokenT;
    QLabel* stxtIppanHoken;
    TKeyEditDt* kedtdKaigoHoken;
    QLabel* stxtkonenLevel;
    QLabel* stxtkonenHosyu;
    TKeyEditDt* kedtdKonenHoken;
    TKeyEditDt* kedtdKikinHoken;
    TKeyDBLookupComboBox* kdlcbJyuzen;
    TKeyMaskEdit* edtJyuzenYM;
    // 年末調整
    TKeyComboBox* kcboxNenchoSyori;
    TKeyComboBox* kcboxKabusokuOverKbn;
    TKeyEditDt* kedtdtKabusokuOverKinPrn;
    TKeyEditDt* kedtdtKabusokuOverKin;
    TKeyCheckBox* kcboxKabusokuAllClear;
    TKeyRadioButton* krbtnKyuyo;
    TKeyRadioButton* krbtnSyoyo;
    QLabel* lblClearMonth;
    QLabel* lblClearUnit;
    TKeyEditDt* kedtdtClearMonth;
    std::array<TKeyEditDt*, 2> kedtdJyutakuKariire{};
    std::array<TKeyEditDt*, 2> kedtdJyutakuKariireZan{};
    std::array<TKeyComboBox*, 2> kcboxJyutakuKariireKbn{};
    std::array<TKeyCheckBox*, 2> kdcboxJyutakuTokutei{};
    TKeyEdit* kedtJyutakuKoujyoCnt;
    // 交通費
    TKeyDBLookupComboBox* kdlcbKotsu;
    QLabel* stxtGendo;
    QLabel* stxtKazei;
    QLabel* stxtHikazei;
    Grid* pgridTukin;
    QPushButton* bbtn5;  // 行追加(&I)
    QPushButton* bbtn6;  // 行削除(&U)
    // 振込先
    TKeyComboBox* kcboxSikyu;
    TKeyComboBox* kcboxKSantei;
    TKeyComboBox* kcboxSSantei;
    Grid* pgridFurikomiK;
    Grid* pgridFurikomiS;
    KanaEdit* xKanaKouzaKN;
    QPushButton* bbtn3;
    QPushButton* bbtn4;
    QPushButton* bbtnBank;
    // 個人単価
    TKeyRadioGroup* krgrpKomoku;
    std::array<Grid*, kTankaLists> pgridTanka{};  // pgridKSTanka, pgridKKTanka, pgridSSTanka, pgridSKTanka
    QPushButton* bbtnKomoku;
    QPushButton* bbtnTanka;
    QMenu* popupTanka;

    // The window's state (Parts' module variables).
    int Mode = 0;
    int PreselectKey = 0;
    bool SaveFlag = true;
    bool PrintFlag = false;
    int SortIndex = 0;
    TSyainPeriod Period;
    TDateTime KijunDate = 0;

    void FormCreate() override;
    void FormShow() override;
    void FormClose(TCloseAction& Action) override;
    void FormKeyUp(int& key, Qt::KeyboardModifiers shift) override;
    void btnF1Click() override;
    void btnF3Click() override;
    void btnESCClick() override;

    // The employee shown.
    const TSyainEdit& Edit() const { return edit_; }
    bool IsInserting() const { return edit_.isNew && !browsing_; }
    bool IsBrowsing() const { return browsing_; }
    QList<int> ListedKeys() const;
    // Moves to a listed employee (the move steps), after the save step.
    bool SelectSyain(int key);

    // The save step: false when the check refused (the focus is on its field).
    bool DbUpdate();
    // The display of the current row.
    void procRecordShow(bool fromCopy);
    // The controls into the row and child rows.
    void procControlsToEdit();

    void bbtn1Click();
    void bbtn2Click();
    void mItemCopyClick();
    void kcboxSortChange();
    void btnSearchClick();
    void btnSearchCancelClick();
    void sbtnSelectClick();
    // Field rules.
    void kdlcbSyugyoClick(bool user);
    void kdcboxTyutoFlgClick();
    void kcboxSikyuKbnChange();
    void kdlcbJyugyoinClick(bool user);
    void kdcboxNonSyoyoFlgClick();
    void kcmbChosyuKbnChange();
    void procNenZeiSet();
    void procInsuranceRules(bool user);
    void kcboxNenchoSyoriChange();
    void kcboxKabusokuAllClearClick();
    void procNenreiSet(TDateTime birth);
    void procKinzokuSet();
    void procTaisyokuShow(bool toField);
    bool kmedtYubinEnter();
    bool edtHousyuExit();
    void btnHousyuClick();
    void procPremiumMarks();
    bool dateExit(int index);
    // Commuting and transfers.
    void kdlcbKotsuClick();
    void procTukinTotals();
    void bbtnRowAddClick();
    void bbtnRowDelClick();
    void kcboxSikyuChange();
    void kcboxSanteiChange(int kind);
    // Unit prices.
    void krgrpKomokuClick();
    void pgridTankaCellClick(int list, int row, int col);
    void pgridTankaAmountLeft(int list, int row);
    void RowClearClick();
    void AllClearClick();
    void bbtnTankaClick();
    void bbtnKomokuClick();
    // The sub-master buttons.
    void bbtnBumonClick();
    void bbtnPostClick();
    void bbtnTownClick();
    void bbtnBankClick();
    void bbtnFuyouClick();

    // The picker of a fixed unit-price cell, answered in tests.
    static std::function<bool(const QString& group, int& rec, int& col)> PickCell;

private:
    struct DateField {
        QString field;
        TKeyMaskEdit* edit = nullptr;
        TKeyDBLookupComboBox* era = nullptr;
        TEraDateInput input;
    };
    void build();
    // Ties every field and grid cell to the rule of its column.
    void tieRules();
    // The field of a column, for a refusal of the save.
    QWidget* fieldOf(const QString& column) const;
    // The edits of columns outside bound_ and dates_, which the window reads
    // itself.
    std::vector<std::pair<const char*, QLineEdit*>> columnEdits() const;
    QString refusedColumn_;
    void buildPage0(QWidget* p);
    void buildPage1(QWidget* p);
    void buildPage2(QWidget* p);
    void buildPage3(QWidget* p);
    void buildPage4(QWidget* p);
    void buildPage5(QWidget* p);
    void buildPage6(QWidget* p);
    void buildPage7(QWidget* p);
    void buildPage8(QWidget* p);
    void buildPage9(QWidget* p);
    DateField& addDate(QWidget* p, const QString& field, const char* name, int x, int y);
    DateField* dateOf(const QString& field);
    void loadLists();
    void loadList(int key);
    void showCount();
    void moveTo(int row);
    void startInsert(bool fromButton);
    void setButtons();
    void onFocusChanged(QWidget* old, QWidget* now);
    void focusCode(int code);
    void reloadFuriLists();
    // Grids <-> rows.
    void tukinToGrid(const std::vector<TTukinRow>& rows);
    std::vector<TTukinRow> tukinFromGrid() const;
    void furiToGrid(int kind, const std::vector<TSFuriRow>& rows);
    std::vector<TSFuriRow> furiFromGrid(int kind) const;
    void furiCellRules(int kind);
    void tankaToGrids(const TTankaLists& lists);
    TTankaLists tankaFromGrids() const;
    Grid* furiGrid(int kind) const { return kind == 0 ? pgridFurikomiK : pgridFurikomiS; }
    Grid* visibleTankaGrid() const;
    int santeiKind(int kind) const;
    TFuriDefaults furiDefaults() const;
    void showSubMaster(const QString& routine);
    void keepKey(TKeyDBLookupComboBox* box, const char* table, const char* routine);

    TSyainEdit edit_;
    TSyainEdit clean_;  // as last shown or saved
    int currentRow_ = -1;
    bool reloadPending_ = false;
    bool browsing_ = false;
    bool readOnly_ = false;  // mode 1 below level 3: shown, never saved
    bool loading_ = false;
    bool panelEntered_ = false;
    bool skipNextFocusSave_ = false;
    std::vector<TSyainListRow> list_;
    QString searchCondition_;
    TSyainSearchInfo searchInfo_;
    TSyainSelectRecs selectConditions_{};
    bool filterOn_ = false;
    std::vector<DateField> dates_;
    std::vector<std::pair<QString, QWidget*>> bound_;
    std::vector<TKotsuRow> kotsu_;
    std::vector<int> furiSakiKeys_, furiMotoKeys_;
    QStringList furiSakiNames_, furiMotoNames_;
    std::unique_ptr<socialins::GradeTable> grades_;
    int lastSikyuKbn_ = 0;
};

// Makes the window in its mode with an employee to show (mode 1 shows only
// him); procSyainShow(mode) shows the whole list.
QWidget* procSyainKeyShow(int mode, int key, QWidget* parent = nullptr);
QWidget* procSyainShow(int mode, QWidget* parent = nullptr);

// Registers the window ("fmSyain") and the routines "procSyainShow" and
// "procSyainKeyShow" with the shell.
void registerSyainWindow();

}  // namespace wd::masters
