// The labour-insurance wage summary "確定保険料・一般拠出金算定基礎賃金集計表":
// its print dialog (filing year, months and bonus rounds, the free texts,
// the employees by scope, report groups and departments), the one-page A4
// landscape form and the print menu's entry.
#pragma once

#include "foundation/controls/EraDateInput.h"
#include "foundation/controls/KeyCheckBox.h"
#include "foundation/controls/KeyComboBox.h"
#include "foundation/controls/KeyEdit.h"
#include "foundation/controls/KeyListBox.h"
#include "foundation/controls/KeyRadioButton.h"
#include "foundation/controls/KikanPanel.h"
#include "foundation/printing/mDftPrForm.h"
#include "socialins/uRouhoSyukei.h"

#include <QGroupBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QStringList>
#include <QTreeWidget>

namespace wd::socialins {

// The texts the form takes from the dialog.
struct TRouhoTexts {
    QString name;          // person in charge
    QStringList gyomu;     // work content, at most 4 lines
    QStringList bikou;     // remarks, at most 5 lines
    bool printDate = true;
    TDateTime makeDay = 0;
};

// Builds the form into MyReport.
void procMakeRouhoForm(const TRouhoSyukeiData& data, const TRouhoTexts& texts);

// Memo text cut to its box: at most lines lines and chars characters.
QString funcMemoFit(const QString& text, int lines, int chars);
// Why a memo's text does not go into its box (too many lines or characters,
// or a line its text rule refuses); empty when it does.
QString funcMemoRefusal(const QString& caption, const QString& text, int lines, int chars);

class TmdlPrintRouho : public TmdlDefaultPrintForm1 {
    Q_OBJECT
public:
    explicit TmdlPrintRouho(QWidget* parent = nullptr);
    ~TmdlPrintRouho() override;

    QGroupBox* gboxPrintKbn;
    TKeyRadioButton* kcboxPrintKbn1;  // 当年度提出分
    TKeyRadioButton* kcboxPrintKbn2;  // 翌年度提出分
    QGroupBox* gboxMakeDay;
    TKeyCheckBox* ChkbDate;
    TKeyMaskEdit* kmedtMakeDay;
    QGroupBox* gboxSelectMonth;
    TKikanPanel* pnlKyuyo;
    QGroupBox* gboxSelectKai1;
    TKeyCheckBox* kcboxSyoyo1;
    TKikanPanel* pnlSyoyo1;
    QGroupBox* gboxSelectKai2;
    TKeyCheckBox* kcboxSyoyo2;
    TKikanPanel* pnlSyoyo2;
    QPlainTextEdit* memoGyomu;
    QPlainTextEdit* memoBikou;
    QPushButton* btnMemoClear;
    TKeyEdit* kedtName;
    TKeyCheckBox* kcboxExpand;
    QTreeWidget* treeNTBumon;
    TKeyListBox* klstPrGrp;
    TKeyComboBox* kcboxSyain;
    TKeyListBox* klstSyain;

    void FormCreate() override;
    void btnOkClick() override;
    void procPrintInfoCreate();
    void procSelectSyainExec();
    void kcboxPrintKbn1Click();
    void kcboxPrintKbn2Click();

    // The choice for the totals (after OK or preview).
    TRouhoChoice Choice() const;
    TRouhoTexts Texts() const;

    // Shows the saved memos.
    void procMemoLoad(const QString& gyomu, const QString& bikou);

protected:
    void done(int r) override;

private:
    struct MemoState {
        QString text;  // the memo's last text within its rule
        int cursor = 0;
    };
    void procMemoCheck(QPlainTextEdit* memo);
    MemoState gyomu_, bikou_;
    TMakeDayGroup makeDay_;
    QList<int> groupKeys_, groupKinds_, syainKeys_;
    bool tableMade_ = false;
};

void procPRRouhoSyukei();

}  // namespace wd::socialins
