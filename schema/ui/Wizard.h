// The data-initialisation wizard of the new-company library: the choice of
// a set-up with the minimum settings or a bare data creation, the
// settings, their confirmation, and the run with its progress.
#pragma once

#include "foundation/forms/mDftForm.h"
#include "platform/core/datetime.h"
#include "schema/DataListRec.h"
#include "schema/WizardRules.h"

#include <QString>
#include <QStringList>

class QLabel;
class QProgressBar;
class QStackedWidget;
class QComboBox;

namespace wd {

class KanaEdit;
class TKeyEdit;
class TKeyMaskEdit;
class TKeyRadioButton;
class TKeyRadioGroup;
class TKeyDBLookupComboBox;

// "データ初期化ウィザード"
extern const QString kWizardCaption;

class TfmWizard : public TmdlDefaultForm {
    Q_OBJECT
public:
    enum Page { PageChoice = 0, PageSettings = 1, PageConfirm = 2, PageProgress = 3 };

    // folder: the data folder to make the company in.
    explicit TfmWizard(const QString& folder, QWidget* parent = nullptr);
    ~TfmWizard() override;

    // True once the run has made the company.
    bool Completed() const { return completed_; }
    int CurrentPage() const;
    // The eleven texts handed to the run, from the wizard's state.
    QStringList SetupParams() const;

    // Page 1
    TKeyRadioButton* rbtnSettei;
    TKeyRadioButton* rbtnDataOnly;
    // Page 2
    TKeyEdit* kdedtJimusyoNM;
    KanaEdit* xKanaJimusyoKN;
    TKeyRadioGroup* krgrpYear;
    TKeyDBLookupComboBox* kdlcbDonyu;
    TKeyMaskEdit* kmedtDonyu;
    TKeyEdit* kedtdSime;
    TKeyEdit* kedtdSikyu;
    TKeyRadioGroup* krgrpSyahoKaisiMM;
    QLabel* lblHonsitenKbn;
    TKeyRadioGroup* krgrpHonsitenKbn;
    // Page 3: the values confirmed
    QLabel* lblKakuninNM;
    QLabel* lblKakuninKN;
    QLabel* lblKakuninYear;
    QLabel* lblKakuninDonyu;
    QLabel* lblKakuninSime;
    QLabel* lblKakuninSikyu;
    QLabel* lblKakuninSyaho;
    QLabel* lblKakuninHonsitenT;
    QLabel* lblKakuninHonsiten;
    // Page 4
    QProgressBar* prgProgress;
    // The bottom bar: btnEsc (キャンセル) comes from the base dialog.
    QPushButton* btnHelp;
    QPushButton* btnBack;
    QPushButton* btnNext;

    // The buttons' handlers; tests call them as a click would.
    void NextClick();
    void BackClick();
    void HelpClick();

    // Hides the head-and-branch question and its confirmation, as the
    // library does before it shows the wizard.
    void HideHonsiten();

protected:
    void resizeEvent(QResizeEvent* e) override;
    void closeEvent(QCloseEvent* e) override;
    bool eventFilter(QObject* watched, QEvent* e) override;

public:
    void reject() override;

private:
    void buildPage1(QWidget* page);
    void buildPage2(QWidget* page);
    void buildPage3(QWidget* page);
    void buildPage4(QWidget* page);
    void showPage(int page);
    // Whether Enter in w acts as the Next button.
    bool enterGoesOn(const QWidget* w) const;
    void yearDisplayChanged();
    bool checkDay(TKeyEdit* edit);
    bool checkSettings();
    // The introduction month as a date of its first day; 0 when none.
    TDateTime donyuDate() const;
    void fillConfirmation();
    void run();
    bool isEra() const;

    QString folder_;
    QStackedWidget* pages_ = nullptr;
    QWidget* picture_ = nullptr;
    bool completed_ = false;
    bool running_ = false;
    bool checking_ = false;
    int eraLeft_ = 0;
};

// The library's entry behind funcDllTableInit: shows the wizard for the
// folder in rec.Holder and, when the run made the company, copies its
// identity into rec. False when the wizard was left without a company;
// rec is then unchanged, byte for byte.
bool funcTableInit(TDataListRec& rec);

}  // namespace wd
