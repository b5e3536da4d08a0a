// The settings of a bank-transfer file ("ＦＢデータ作成"), shared by the
// transfer file (file mode) and the printed transfer request (request
// mode, where only the source account counts). The caller fills the
// dialog from its saved file settings, shows it, and reads the fields and
// FBKikanNo / FBFuriKey after it closes with OK.
#pragma once

#include "foundation/controls/KeyCheckBox.h"
#include "foundation/controls/KeyComboBox.h"
#include "foundation/controls/KeyEdit.h"
#include "foundation/controls/KeyEditDt.h"
#include "foundation/controls/KeyRadioGroup.h"
#include "foundation/controls/KikanPanel.h"
#include "foundation/forms/mDftForm.h"
#include "platform/db/Query.h"

#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QList>

namespace wd {

// The source account chosen: its branch key and its key in tFuriGinkou.db
// (0 when none).
extern int FBKikanNo;
extern int FBFuriKey;
// Set by the caller: true when only the source account is asked for (the
// transfer request form), false when a file is written.
extern bool FBRequestMode;

// The record lengths a transfer file may have.
constexpr int kFBRecordLengthMin = 120;
constexpr int kFBRecordLengthMax = 256;
bool funcFBRecordLengthValid(int length);

class TmdlFBData : public TmdlDefaultForm {
    Q_OBJECT
public:
    explicit TmdlFBData(QWidget* parent = nullptr);
    ~TmdlFBData() override;

    // 振込手数料 (hidden unless the caller shows it)
    QGroupBox* gboxTesuuRyo;
    TKeyRadioGroup* krgrpKigen;  // 期限内, 期限外
    TKeyEditDt* kedtdTesuuRyo1;  // 同行宛期限外
    TKeyEditDt* kedtdTesuuRyo2;  // 他行宛期限内
    // 出力設定
    QGroupBox* gboxSyuturyoku;
    TKeyEdit* kedtFileName;
    QPushButton* btnSansyo;
    TKeyEdit* kedtRecordLength;
    TKeyCheckBox* kcboxRecordEnd;
    TKeyCheckBox* kcboxDataEnd;
    QComboBox* dcboxDriveComboBox1;
    // 月選択 / 回数 (hidden unless the caller shows one)
    QGroupBox* gboxKpnlKyuyo;
    TKikanPanel* kpnlKyuyo;
    QGroupBox* gboxKpnlSyoyo;
    TKikanPanel* kpnlSyoyo;
    // 振込設定
    QGroupBox* gboxFurikomi;
    TKeyEdit* kedtMonth;
    TKeyEdit* kedtDay;
    TKeyComboBox* kcmbKaisyaKouza;
    // The source accounts, in list order.
    db::Query qryFuriGinkou;

    void FormCreate() override;
    void FormShow() override;
    void FormDestroy();
    void kpnlKyuyoClick();
    void kpnlSyoyoClick();
    void kcmbKaisyaKouzaChange();
    void btnSansyoClick();
    void dcboxDriveComboBox1Change() {}
    void kedtRecordLengthExit();
    void btnOkClick();

protected:
    void buttonClicked(QPushButton* button) override;

private:
    QList<int> branchKeys_;
    QList<int> accountKeys_;
    int shownRecordLength_ = 0;
    bool destroyed_ = false;
};

}  // namespace wd
