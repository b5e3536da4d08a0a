// The print dialog of the reports that print one page or form per employee:
// the print settings of the base print dialog, and the choice of employees
// by departments, payslip report groups, employment range, leave and web
// payslips, in a chosen order. The employees found are listed, all
// selected; the user may deselect some.
//
// On OK, Preview, Text or Copy it leaves MakeDay, PrnOption1 (paper),
// PrnOption2 (remarks), PrnSelectKeys (the selected employees' keys) and
// PrnSortKind (the order).
#pragma once

#include "foundation/controls/EraDateInput.h"
#include "foundation/controls/KeyCheckBox.h"
#include "foundation/controls/KeyComboBox.h"
#include "foundation/controls/KeyListBox.h"
#include "foundation/controls/KeyRadioButton.h"
#include "foundation/printing/mDftPrForm.h"

#include <QGroupBox>
#include <QList>
#include <QString>
#include <QTreeWidget>

namespace wd {

// The order chosen in the last confirmed dialog: 0 employee, 1 department,
// 2 report group (or municipality in a dialog that offers it).
extern int PrnSortKind;
// Set by the caller before it makes the dialog and reset after it: only
// these employees (a comma list of keys) when not empty; only employees
// whose year-end adjustment is done alone (method 5 as the adjustment
// takes it, funcNenchoHouhou); every retired employee whatever the
// retirement date when not 0.
extern QString PrnRestrictKeys;
extern bool PrnNenchoOnly;
extern int PrnAllRetired;

// The choice that decides which employees are listed.
struct TPrintForm1Filter {
    QList<int> Bumon;        // selected departments; empty: all
    QList<int> KyuyoGroups;  // selected salary report groups
    QList<int> SyoyoGroups;  // selected bonus report groups
    int Range = 0;           // 0 all with retired, 1 without retired, 2 retired only
    bool NoKyuyo = false;    // employees on leave without pay too
    bool WebMeisai = false;  // users of web payslips too
    int Sort = 0;            // 0 code, 1 departments, 2 report groups
    bool SortByTown = false; // order 2 is by municipality instead
    int SikyuKbn = 0;        // 0 salary, 1 bonus, otherwise both
    QString RestrictKeys;
    bool NenchoOnly = false;
    bool AllRetired = false;
    TDateTime LastClosing = 0;  // the previous last closing date
    TDateTime NenchoKijunbi = 0;  // the year-end reference date, for NenchoOnly
};

struct TPrintForm1Row {
    int Key = 0;
    QString Code;
    QString Name;
};

// The employees listed for a choice, in its order. Raises the table
// layer's error.
QList<TPrintForm1Row> funcPrintForm1Rows(const TPrintForm1Filter& filter);
// A list entry: the trimmed name in 20 bytes, "｜" and the code.
QString funcPrintForm1Item(const TPrintForm1Row& row);

// Completes tWMSyain.DB with a row for every employee that has none.
bool funcWMSyainUpdate(const QString& caption);
// Mode 0 makes the work table rSikyu.DB (0 "給与", 1 "賞与") in the work
// folder; mode 1 drops it.
bool procMakeTblSikyu(int mode, const QString& caption);

class TmdlPrintForm1 : public TmdlDefaultPrintForm1 {
    Q_OBJECT
public:
    explicit TmdlPrintForm1(QWidget* parent = nullptr);
    ~TmdlPrintForm1() override;

    QWidget* pnlLTop;
    QGroupBox* gboxSort;
    TKeyComboBox* kcboxSort;  // 社員順, 部門順, 帳票グループ順
    QGroupBox* gboxMakeDay;
    TKeyCheckBox* ChkbDate;
    TKeyDBLookupComboBox* kdlcbMakeDay;
    TKeyMaskEdit* kmedtMakeDay;
    QGroupBox* gboxPaper;
    TKeyComboBox* kcboxPaper;  // 白紙, 専用紙
    QGroupBox* cboxPrnFuyou;   // 年調未済時の扶養・摘要情報
    TKeyComboBox* kcboxPrnTekiyo;
    QGroupBox* gboxMaisu;
    TKeyRadioButton* krbtnMaisu1;  // １人１枚
    TKeyRadioButton* krbtnMaisu2;  // ４人１枚
    TKeyComboBox* kcmbFormat;
    QGroupBox* gboxPrintSelect;  // 印刷選択
    TKeyRadioButton* krbtnPrintHokenKojo;
    TKeyRadioButton* krbtnPrintFuyouKojo;
    QGroupBox* gboxJuminTax;  // 普通徴収／特別徴収の印字
    TKeyCheckBox* kcboxJuminTaxChosyu;
    QWidget* pnlLLeft1;
    QTreeWidget* treeNTBumon;
    TKeyCheckBox* kcboxExpand;
    QWidget* pnlLLeft2;
    TKeyListBox* klstPrGrp;
    QWidget* pnlLRight;
    TKeyComboBox* kcboxSyain;
    TKeyCheckBox* kcboxNoKyuyo;
    TKeyCheckBox* kcboxWebMeisai;
    TKeyListBox* klstSyain;

    void FormCreate() override;
    void FormClose();
    void btnOkClick() override;
    void procSelectSyainExec();
    virtual void kcboxSortChange();
    void kcboxSyainChange() { procSelectSyainExec(); }
    void kcboxNoKyuyoClick() { procSelectSyainExec(); }
    void kcboxWebMeisaiClick() { procSelectSyainExec(); }
    void treeNTBumonClick() { procSelectSyainExec(); }
    void kcboxExpandClick();
    void ChkbDateClick();
    void krbtnMaisu1Click();
    void krbtnMaisu2Click();
    void kcboxPaperChange();

    // The creation date as entered; 0 when none converts.
    TDateTime MakeDayChoice() const;
    // The keys of the listed employees, in list order.
    QList<int> ListedKeys() const;

protected:
    void done(int r) override;
    bool eventFilter(QObject* watched, QEvent* e) override;

private:
    TMakeDayGroup makeDay_;
    QList<int> groupKeys_;
    QList<int> groupKinds_;
    bool closed_ = false;
};

}  // namespace wd
