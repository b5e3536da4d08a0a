// The filing wizard "社会保険ＦＤ届書作成": the notices to file, the employees
// of the per-employee notices with the filing details kept in the employee
// master, the revision month, the bonus round and the common information;
// then the file, the settings kept for the next run and the result.
#pragma once

#include "foundation/controls/EraDateInput.h"
#include "foundation/controls/KeyCheckBox.h"
#include "foundation/controls/KeyComboBox.h"
#include "foundation/controls/KeyEdit.h"
#include "foundation/controls/KeyEditDt.h"
#include "foundation/controls/KeyMaskEdit.h"
#include "foundation/forms/mDftForm.h"
#include "platform/widgets/kanaedit.h"
#include "socialins/uSyahoFD.h"

#include <QGroupBox>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QStackedWidget>

#include <array>
#include <vector>

namespace wd::socialins {

// One address block of a panel: postal code, kana and kanji address, the
// abroad box and the button that takes the master's address.
struct TFDAddressBlock {
    QGroupBox* box = nullptr;
    TKeyMaskEdit* txtYubin = nullptr;
    TxKana* txtKana = nullptr;
    TKeyEdit* txtJyusho = nullptr;
    TKeyCheckBox* chkKokugai = nullptr;
    QPushButton* btnJyusyo = nullptr;
    QString rememberedYubin;  // the postal text when it got the focus
};

class TmdlSyahoFD : public TmdlDefaultForm {
    Q_OBJECT
public:
    explicit TmdlSyahoFD(QWidget* parent = nullptr);
    ~TmdlSyahoFD() override;

    QStackedWidget* pages;
    std::array<QWidget*, 8> page{};  // [1..7]
    QPushButton* btnBack;
    QPushButton* btnNext;
    QPushButton* btnHelp;

    // Page 1.
    std::array<TKeyCheckBox*, FDNoticeCount> chkNotice{};
    // Pages 2, 3, 5: the employee lists and their panels.
    QListWidget* lstSikaGet;
    QListWidget* lstSikaLost;
    QListWidget* lstJyuHen;
    QGroupBox* pnlSikaGet;
    QGroupBox* pnlSikaLost;
    QGroupBox* pnlJyuHen;
    QPushButton* btnAllSikaGet;
    QPushButton* btnAllSikaLost;
    QPushButton* btnAllJyuHen;
    TKeyComboBox* cmbSGKbn;
    TKeyComboBox* cmbSGDateKbn;
    TFDAddressBlock sgAddress;
    std::array<TKeyEdit*, 3> txtKaSyo{};     // 厚年, 国年, 船保
    std::array<TKeyEdit*, 3> txtHiHoken{};
    TKeyEditDt* txtKinsen;
    TKeyEditDt* txtGenbutu;
    TKeyComboBox* cmbFuyou;
    TKeyDBLookupComboBox* cmbSLEra;
    TKeyMaskEdit* txtSLDate;
    TEraDateInput slDate;
    TKeyComboBox* cmbSLGenin;
    TFDAddressBlock jhGo, jhMae;
    TKeyDBLookupComboBox* cmbJHEra;
    TKeyMaskEdit* txtJHDate;
    TEraDateInput jhDate;
    // Page 4 and 6.
    QListWidget* lstKaitei;
    QListWidget* lstSyoyo;
    // Page 7.
    TKeyEdit* txtFDNo;
    TKeyDBLookupComboBox* cmbMakeEra;
    TKeyMaskEdit* txtMakeDate;
    TEraDateInput makeDate;
    TKeyEdit* txtFileName;
    QPushButton* btnBrowse;
    TKeyComboBox* cmbTeisyutu;
    QLabel* lblRoumusi;
    TKeyEdit* txtRoumusiCD;
    QLabel* lblLink;

    void FormCreate() override;
    // The pages of the run as they follow each other now.
    const std::vector<int>& PageSequence() const { return sequence_; }
    int CurrentPage() const { return sequence_[size_t(index_)]; }
    void btnNextClick();
    void btnBackClick();
    void btnHelpClick();
    void btnBrowseClick();
    void lblLinkClick();

    void procFDInfoSet(const TFDRun& run);
    void procFDInfoGet(TFDRun& run) const;

    // The panel of a page (2, 3, 5) from its employee, or cleared and off.
    void InfoEnable(int pageNo, bool on);
    void InfoLoad(int pageNo);
    void InfoSave(int pageNo);
    // Enter in a postal-code field.
    void txtYubinKeyPress(TFDAddressBlock& block);
    void btnJyusyoClick(TFDAddressBlock& block);

    // The file name the browse dialog confirmed with its own overwrite
    // question (not asked again at OK).
    QString ConfirmedPath;

protected:
    void buttonClicked(QPushButton* button) override;
    void keyPressEvent(QKeyEvent* e) override;
    bool eventFilter(QObject* watched, QEvent* e) override;

private:
    QListWidget* listOf(int pageNo) const;
    QGroupBox* panelOf(int pageNo) const;
    void showPage(int index);
    void itemClicked(int pageNo, QListWidgetItem* item);
    void itemChanged(int pageNo, QListWidgetItem* item);
    void allClick(int pageNo);
    void focusChanged(QWidget* old, QWidget* now);
    void fillSGDateKinds(const TFDFiling& f);
    bool checkOk();
    QList<int> checkedKeys(const QListWidget* list) const;

    QList<TFDEmployee> employees_;
    std::vector<int> sequence_{1, 7};
    int index_ = 0;
    std::array<int, 8> current_{};  // the employee of each panel
    std::array<bool, 8> allOn_{};
    bool loading_ = false;
    QString caption_;
};

// The whole run of the filing: wizard, file, settings, result.
void procMakeFDSyaho();

// The address of a town-dictionary row as the wizard fills it: the postal
// code "NNN-NNNN", the kanji and the kana address cut to 74 bytes, without
// the town part that says nothing is listed.
struct TFDTownAddress {
    QString Yubin, Jyusho, Kana;
};
TFDTownAddress funcFDTownAddress(const QString& yubin, const QStringList& address, const QStringList& kana);

}  // namespace wd::socialins
