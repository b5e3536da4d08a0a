// "会社情報設定": the company record on seven pages (general, accounts,
// other, salary rules, social insurance, labour insurance, other rules),
// the company's transfer accounts and the My Number group. Leaving the
// data area, F1 to F4 after an entry, and closing check the record and
// save it; a failed check keeps the window as it is.
#pragma once

#include "foundation/controls/EraDateInput.h"
#include "foundation/forms/gDftForm.h"
#include "foundation/forms/mMNPWCheck.h"
#include "foundation/printing/mPrint.h"
#include "masters/KaisyaRecord.h"

#include <array>
#include <utility>
#include <vector>

class QGroupBox;
class QLabel;
class QPushButton;
class QWidget;

namespace wd {
class Grid;
class KanaEdit;
class TKeyCheckBox;
class TKeyComboBox;
class TKeyEdit;
class TKeyEditDt;
class TKeyMaskEdit;
class TKeyPageControl;
class TKeyRadioGroup;
}  // namespace wd

namespace wd::masters {

// The print dialog of the company window: "会社情報" or "振込口座情報", and
// the creation date.
class TmdlPrintKaisya : public TmdlPrint {
    Q_OBJECT
public:
    explicit TmdlPrintKaisya(QWidget* parent = nullptr);
    bool AccountList() const;
};

class TfmKaisya : public TfmDefaultForm {
    Q_OBJECT
public:
    explicit TfmKaisya(QWidget* parent = nullptr);

    TKeyPageControl* pgctlKaisya;
    // 会社基本(一般)
    TKeyEdit* kdedtKaisyaCode;
    KanaEdit* kxKaisyaKana;
    TKeyEdit* kdedtKaisyaMei;
    TKeyMaskEdit* kdedtPostCode;
    KanaEdit* kxAddressKana1;
    KanaEdit* kxAddressKana2;
    TKeyEdit* kdedtAddress1;
    TKeyEdit* kdedtAddress2;
    TKeyEdit* kdedtTel;
    TKeyEdit* kdedtFax;
    TKeyEdit* kdedtOpCode;
    TKeyEdit* kdedtPassword1;
    TKeyRadioGroup* krgrpHonsiten;
    TKeyCheckBox* kcboxMNUse;
    TKeyEdit* kedtMNum;
    TKeyEdit* kedtMNPW;
    TKeyCheckBox* kcboxNoMask;
    QPushButton* btnMNEdit;
    // 会社基本(口座)
    Grid* pgridFurikomi;
    QPushButton* btnLineAdd;
    QPushButton* btnLineDel;
    QPushButton* btnKinyuu;
    // 会社基本(その他)
    TKeyEdit* kdedtBSyumoku;
    TKeyComboBox* kcmbBYakusyoku;
    QPushButton* btnPost;
    TKeyEdit* kdedtBShimei;
    KanaEdit* kxBShimeiKN;
    TKeyEdit* kdedtCSyozokuMei1;
    TKeyEdit* kdedtCSyozokuMei2;
    TKeyEdit* kdedtCShimei;
    KanaEdit* kxCShimeiKana;
    TKeyEdit* kdedtZeimusyoMei;
    TKeyEdit* kdedtZeimusyoCode;
    TKeyEdit* kdedtChosyuCode;
    TKeyEdit* kdedtRoumusiMei;
    TKeyEdit* kdedtZeirisiMei;
    TKeyEdit* kdedtZeirisiTel;
    TKeyEdit* kdedtZeirisiCode;
    TKeyEdit* kdedtZeirisiCoName;
    TKeyCheckBox* kcboxPaidKubun;
    TKeyCheckBox* kcboxPaidZenKuri;
    TKeyEdit* kedtPaidMaxDays;
    TKeyComboBox* kcmbResiTax;
    // 給与規定(一般)
    TKeyEdit* kedtWorkDaysMonth;
    TKeyEdit* kedtWorkTimeDay;
    TKeyEdit* kedtWorkTimeMonth;
    TKeyComboBox* kcmbPaperKind;
    TKeyRadioGroup* krgrpHasuuWay;
    TKeyComboBox* kcmbHasuuTani;
    TKeyRadioGroup* krgrpGengoKubun;
    TKeyRadioGroup* krgrpTimeTani;
    TKeyDBLookupComboBox* kdlcbSyoriNen;
    TKeyEdit* kedtSyoriNen;
    std::array<TKeyRadioGroup*, 8> krgrpHasuu{};
    std::array<TKeyEdit*, 4> kedtHasuuR{};
    // 給与規定(社保)
    TKeyCheckBox* kcboxKenpoJoin;
    TKeyRadioGroup* krgrpHokenryoKind;
    TKeyEdit* kdedtKenpoBCode;
    TKeyEdit* kdedtKenpoBSign1;
    TKeyEdit* kdedtKenpoBSign2;
    TKeyCheckBox* kcboxKounenJoin;
    TKeyEdit* kdedtKounenBSign1;
    TKeyEdit* kdedtKounenBSign2;
    TKeyCheckBox* kcboxKoukinJoin;
    TKeyEdit* kdedtKoukinCode;
    TKeyEdit* kdedtKoukinBCode;
    TKeyDBLookupComboBox* kdlcbKoukinDate;
    TKeyMaskEdit* kmedtKoukinDate;
    TKeyEditDt* kedtKoukinSMax;
    TKeyRadioGroup* krgrpKisoNissu;
    TKeyRadioGroup* krgrpKisoTaisyo;
    TKeyRadioGroup* krgrpCyousyuTaisyo;
    QGroupBox* pnlKyoukai;
    TKeyComboBox* kcmbTodohuken;
    QPushButton* btnHoken;
    Grid* pgridKyoukai;
    QGroupBox* pnlKumiai;
    Grid* pgridKumiai;
    // 給与規定(労保)
    TKeyCheckBox* kcboxKoyouJoin;
    TKeyEdit* kdedtKoyouBCode;
    std::array<TKeyCheckBox*, 3> kcboxKoyouUse{};
    std::array<TKeyRadioGroup*, 3> krgrpKoyouWay{};
    Grid* pgridKoyou;
    TKeyCheckBox* kcboxRousaiJoin;
    TKeyEdit* kedtRousaiBRitu;
    std::array<TKeyEdit*, 5> kedtRoudou{};
    TKeyRadioGroup* krgrpSyukeiTaisyo;
    // 給与規定(その他)
    TKeyRadioGroup* krgrpSyotokuWay;
    TKeyRadioGroup* krgrpKijyunKubun;
    TKeyMaskEdit* kmedtKijyunDate;
    TKeyEdit* kdedtMeisaiMemo;
    TKeyEditDt* kedtKurikosiCyouka;
    TKeyComboBox* kcmbKurikosiKanpuMM;
    TKeyRadioGroup* krgrpKurikosiWay;
    TKeyEdit* kedtShikyuRitu;
    TKeyEdit* kedtIkujiRitu;
    TKeyEdit* kedtShikyuRituS;
    TKeyEdit* kedtIkujiRituS;

    void FormCreate() override;
    void FormClose(TCloseAction& Action) override;
    void btnF1Click() override;
    void btnF3Click() override;
    void btnESCClick() override;
    void btnF2Click();

    // The record as the window shows it, and showing one.
    TKaisyaInput Input() const;
    void procKaisyaRead(const TKaisyaInput& in);
    // Checks and saves; false when a check refused or the save failed.
    bool funcCheckAndSave(bool always);

    // Field rules.
    void krgrpGengoKubunClick();
    void krgrpTimeTaniClick();
    bool kedtSyoriNenExit();
    void kdedtPostCodeEnter();
    void kcboxPaidKubunClick();
    bool kedtPaidMaxDaysExit();
    bool rateEditExit(TKeyEdit* edit, double max, const QString& message);
    bool kmedtKijyunDateExit();
    bool kmedtKoukinDateExit();
    void JoinRules();
    void HokenryoKindClick();
    void KoyouRules();
    void kcmbTodohukenExit();
    void btnHokenClick();
    // My Number group.
    void kcboxMNUseClick();
    void btnMNEditClick();
    void kcboxNoMaskClick();
    void kedtMNumEnter();
    void kedtMNumExit();
    // Accounts.
    void btnLineAddClick();
    void btnLineDelClick();
    void pgridFurikomiExit();

    bool KaisyaEntered = false;
    int LastTimeTani = 0;
    int LastTodohuken = 0;
    bool MNPWOk = false;

private:
    void build();
    void buildGeneral(QWidget* page);
    void buildAccounts(QWidget* page);
    void buildOther(QWidget* page);
    void buildRules(QWidget* page);
    void buildSocial(QWidget* page);
    void buildLabour(QWidget* page);
    void buildOtherRules(QWidget* page);
    // The edits and check boxes that show a field of the row as it is.
    std::vector<std::pair<TKeyEdit*, const char*>> textFields() const;
    std::vector<std::pair<TKeyCheckBox*, const char*>> flagFields() const;
    void loadLists();
    void fillAccounts(const std::vector<TFuriRow>& rows);
    std::vector<TFuriRow> accountRows() const;
    void fillKouzaList(int resiTaxNo);
    void eraDisplay(int year, TDateTime fundDate);
    int shownYear() const;
    TDateTime shownFundDate() const;
    void showPrefectureRates(int prefecture);
    void mnSetup();
    void mnShowValues(bool unmasked);
    QString mnNumberShown() const;
    // Ties every field to the rule of its column.
    void tieRules();
    void focusOn(const TKaisyaCheckResult& r);
    bool insideDataArea(QWidget* w) const;
    void onFocusChanged(QWidget* old, QWidget* now);
    void applyLocks();
    void showErrList(const QString& message, const TYukyuZanResult& result);

    TKaisyaInput loaded_;
    TKinyuuList banks_;
    std::vector<int> kouzaKeys_;
    std::vector<int> postKeys_;
    std::vector<int> paperCodes_;
    std::vector<int> hasuuTaniCodes_;
    TEraDateInput koukinDate_;
    QString mnNumber_;          // digits, as deciphered or typed
    std::optional<QString> mnPassword_;  // a password typed in this opening
    bool mnDelete_ = false;
    TMNPWFlag mnFlag_;
    bool loading_ = false;
    bool saving_ = false;
    // The base date ("MMDD") that leaving the year emptied: a year change
    // refused at the save gives it back.
    QString kijyunCleared_;
};

QWidget* procKaisyaShow(QWidget* parent = nullptr);

// The placeholder a stored but hidden number or password shows behind the mask.
inline constexpr char kMNPlaceholder[] = "0000000000000000";

}  // namespace wd::masters
