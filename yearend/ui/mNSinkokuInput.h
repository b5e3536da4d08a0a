// The declaration input dialog "保険料・扶養控除申告書入力": the employees on
// the left, the two declarations of the one selected on the right (the
// insurance-premium declaration with the spouse special deduction, the
// dependants declaration, and from processing year 2018 the page of the
// employee's own estimated incomes). What is typed is saved when the
// employee changes or the focus leaves the pages; F2 and F3 open the
// employee master and the family window, F4 the transfer, F5 the print.
#pragma once

#include "foundation/forms/FormSize.h"
#include "foundation/forms/mDftForm.h"
#include "foundation/forms/mMNPWCheck.h"
#include "foundation/selection/mSyainSearch.h"
#include "platform/db/Database.h"
#include "platform/widgets/grid.h"
#include "yearend/NSinkoku.h"
#include "yearend/uPrintNenchoKoujo.h"

#include <QCheckBox>
#include <QComboBox>
#include <QHash>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTableWidget>
#include <QTreeWidget>

#include <memory>

namespace wd {
class TKeyDBLookupComboBox;
class TKeyEditDt;
}

namespace wd::yearend {

// The list text of an employee: the code right-aligned in 10 bytes, "："
// and the name.
QString funcSinkokuListText(const QString& code, const QString& name);

class TmdlNSinkokuInput : public TmdlDefaultForm {
    Q_OBJECT
public:
    explicit TmdlNSinkokuInput(QWidget* parent = nullptr);
    ~TmdlNSinkokuInput() override;

    QPushButton *btnF1, *btnF2, *btnF3, *btnF4, *btnF5, *btnEscape;
    QPlainTextEdit* mmMessage;
    QLabel* lblSyainCnt;
    QPushButton *btnSearch, *btnSearchCancel;
    QComboBox* kcmbSort;
    QTreeWidget* tvGroup;
    QTabWidget* kpgctrlSinkoku;
    QWidget *tshtHoken, *tshtFuyou, *tshtKiso = nullptr;
    // The typed fields by the column they store ("IpanKingaku1").
    QHash<QString, QLineEdit*> Texts;
    QHash<QString, TKeyEditDt*> Amounts;
    // The computed figures by name ("IpanGokeiA", "HaiguTokuKojo").
    QHash<QString, QLabel*> Sums;
    QLabel* lblLaw;  // the engine's refusal of the year, or empty
    QLabel* lblHaigusyaKyoju;  // "○": the spouse lives abroad
    QLabel* lblSichoKbn[4] = {};  // 市 区 町 村, all but the chosen struck out
    QLabel *lblBirthDay, *lblHaigusyaBirthDay;  // era names of the two birth dates
    // My Numbers.
    QLineEdit *kedtKMNum, *kedtKMNum2, *kedtSMNum, *kedtFMNum;
    QCheckBox *kcboxHuseji1, *kcboxHuseji2, *kcboxHuseji3;
    QPushButton* bbtnMNEdit;
    // Dependants of 16 and over, each on two lines (the number under the
    // name, the money sent under the income), and under 16 on one.
    Grid *pgFuyouL1, *pgNensyoL;
    QLabel *lblFuyouAge1, *lblFuyouAge2;
    TKeyDBLookupComboBox* kdlcbFBirthDay[2] = {};  // rows 7 and 8: era
    QLineEdit* kedtFBirthDay[2] = {};   // and "YY/MM/DD"
    QLabel* lblAdjust = nullptr;  // the income-amount adjustment, read only
    QTableWidget* tblTokutei = nullptr;  // relatives aged 19-22 (2025 on)
    std::vector<TTokuteiSinzoku> Relatives;
    void TokuteiShow();

    THFKSyainClass Syain;
    THokenKoujoClass Hoken;
    TFuyouKoujoClass Fuyou;
    TSinkokuNumbers Numbers;
    TMNPWFlag MNPW;
    int KeepSyainKey = 0;
    int CurKey = 0;  // the employee on screen; 0 none
    bool ShowDone = false;
    bool Busy = false;
    bool Dirty = false;  // typed since shown

    // Steps.
    void FormShow() override;
    void SyainTreeMake();
    void tvGroupClick();
    void SinkokuShow();
    void MasterItemShow();
    void SinkokuKeisan();
    // Takes the pages into the records and saves them with the numbers;
    // false (the employee stays on screen with what was typed) when it
    // failed.
    bool SinkokuSave();
    void SinkokuReload();
    // The working copies of the numbers from the dependants record just read.
    void MNumCopy();
    // The unmasked form of an individual number: 4-4-4 digits.
    static QString MNumFormat(const QString& number);
    // The typed values of the premium page as the calculation takes them.
    TSinkokuInput PageInput() const;

    void btnF1Click();
    void btnF2Click();
    void btnF3Click();
    void btnF4Click();
    void btnF5Click();
    void btnCancelClick();
    void btnOkClick();
    void btnSearchClick();
    void btnSearchCancelClick();
    void kcmbSortClick();
    // Closing: the untransferred employees are offered first. True when
    // the dialog may close.
    bool CloseCheck();

    // Unmask boxes and the edit button.
    void HusejiClick(int box);
    void bbtnMNEditClick();
    // A number typed for the employee (0), spouse (1), a line of 16 and
    // over (2) or under 16 (3) at row: kept when its check digit holds.
    bool NumberEntered(int kind, int row, const QString& text);

    // Which numbers each unmask box shows, for the tests.
    bool Unmasked(int box) const;

protected:
    bool eventFilter(QObject* watched, QEvent* e) override;
    void keyPressEvent(QKeyEvent* e) override;
    void keyReleaseEvent(QKeyEvent* e) override;
    void done(int r) override;
    void showEvent(QShowEvent* e) override;

private:
    // A page in its tab, inside a scroll area of its own.
    void addPage(QWidget* page, const QString& caption);
    int pageIndex(const QWidget* page) const;
    void showPage(QWidget* page);
    void buildHokenPage();
    void buildFuyouPage();
    void buildKisoPage();
    // The cells of one line of the two grids that may be typed in.
    void gridLineEnable(int line);
    void showNumbers();
    void refill(bool keepSearch);
    void focusChanged(QWidget* old, QWidget* now);
    bool insidePages(QWidget* w) const;
    void logView(const QString& detail, bool withEmployee);
    // One "参照" row for the employee on screen the first time his numbers
    // show in the clear.
    void noteView();
    void spouseState();
    void guide(const QString& field);
    void gridCellEntered(Grid* g, int row, int col);
    void gridCellLeft(Grid* g, int row, int col);
    bool gridNumberCell(const Grid* g, int row, int col, int* line) const;
    void gridEnter(Grid* g, int& key);
    void eraDateShow(QLabel* era, QLineEdit* date, TDateTime d);

    // The company's tables held open while the dialog lives: each step of
    // a move then uses the open connection instead of opening it anew.
    db::Database company_;
    TGengoKubunScope era_;
    TEraTable eras_;
    TSyainSearchInfo search_;
    engine::YearEndDependants dep_;
    TResizeInfo sizeInfo_;
    bool sized_ = false;
    bool unmasked_[3] = {false, false, false};
    bool editing_ = false;  // the numbers opened for editing
    bool saving_ = false;
    bool viewLogged_ = false;  // the employee on screen has his "参照" row
    bool gridShowing_ = false;
    // A grid number that failed its check: where the focus goes back to.
    Grid* mnErrGrid_ = nullptr;
    int MNErrRow = -1;
    bool MNErrFlag = false;
    TSinkokuYears years_;
    QHash<QWidget*, QString> fieldOf_;  // guidance key of each field
    std::vector<QWidget*> spouseFields_;
};

}  // namespace wd::yearend
