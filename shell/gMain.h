// The main window of the client: a frame whose work area holds the menu
// window, the print sub-menus and the work windows of every subsystem; its
// menu bar, speed buttons, company panels and message panels; the
// dispatcher of the menu window's command codes and the handlers of every
// command; and the rules by which opening one window closes others.
#pragma once

#include "foundation/core/ClosingFlags.h"
#include "foundation/core/uHistory.h"
#include "foundation/forms/FormSize.h"
#include "shell/CommandTable.h"

#include <QList>
#include <QMainWindow>
#include <QString>

class QAction;
class QLabel;
class QMdiArea;
class QMdiSubWindow;
class QMenu;
class QToolButton;

namespace wd {

namespace db {
class Table;
}

class TfmMenu;

// The road by which the shared entry windows were opened: 1 salary entry
// wizard, 2 attendance entry wizard, 3 attendance screens of the
// attendance menu.
extern int EntryRoute;
// 0 while the salary processing dialog is open, 1 while the bonus one is,
// 2 otherwise.
extern int ProcessingDialogKind;

// Form names of the windows that stay when work windows give way.
inline constexpr char kMenuFormName[] = "fmMenu";
bool isPrintSubMenuName(const QString& formName);

// The main window's place the first time it opens (nothing remembered yet)
// on a screen with that free area.
QRect funcMainFirstPlace(const QRect& available);

class TfmMain : public QMainWindow {
    Q_OBJECT
public:
    explicit TfmMain(QWidget* parent = nullptr);
    ~TfmMain() override;

    // ---- controls
    QMdiArea* mdiArea;
    QWidget* pnlSpeedPanel;
    QToolButton* sbtnMenu;
    QToolButton* sbtnHelp;
    QToolButton* sbtnGamen;
    QToolButton* sbtnColor;
    QToolButton* sbtnPrinter;
    QToolButton* sbtnGamen2;
    QToolButton* sbtnOperator;
    QToolButton* sbtnData;
    QLabel* pnlCoInfo1;
    QLabel* pnlCoInfo2;
    QLabel* pnlCoInfo3;
    QWidget* pnlPanel1;
    QLabel* pnlMessagePanel1;
    QLabel* pnlMessagePanel2;
    QLabel* pnlMessagePanel3;

    QMenu* M_F;
    QMenu* M_A;
    QMenu* M_B;
    QMenu* M_I;
    QMenu* M_W;
    QMenu* M_Env;  // "M_E": that name is the math library's constant e
    QMenu* Help1;
    QAction* M_F_M;
    QAction* M_F_X;
    QAction* M_H_H;
    QAction* M_H_A;
    // The menu-bar item of an entry ("M_F_D", "M_E_1"); nullptr when none.
    QAction* menuItem(const QString& entry) const;

    // ---- life of the frame
    void FormCreate();
    void FormActivate();

    // ---- status panels and print-menu flags
    void procCoInfoUpDate(const QString& caption);
    bool funcPMMenteRead();
    void procWindowsStyleGet();
    // Operator registration is offered at level 4 only.
    void procOperatorEntriesShow(bool show);

    // ---- the menu window's panels while a modal operation runs
    void procMenuPanelHide();
    void procMenuPanelShow();
    void procMenuButtonFocus();
    TfmMenu* menuWindow() const;

    // ---- dispatcher and window stacking
    void procMenuCommand(int code);
    bool funcFormExists(const QString& name) const;
    // Closes the work windows that give way to the window name about to
    // open (empty: every work window; the menu window always stays).
    void procFormClose(const QString& name);
    // Open child windows by form name, in stacking order.
    QStringList childFormNames() const;
    QWidget* childForm(const QString& name) const;
    // Puts a work window into the work area and shows it.
    QMdiSubWindow* addChildForm(QWidget* form, bool frameless = false);
    // Brings an open window to the front, else makes it through the
    // registry; tells the user when the window is not in the program yet.
    QWidget* openWindow(const QString& formName, const QString& caption);

    // ---- commands
    void runCommand(const MenuCommand& command);
    void runEntry(const QString& entry);
    void M_F_MClick();
    void M_F_SClick();
    void M_F_PClick();
    void M_E_1Click();
    void M_E_3Click();
    void M_E_4Click();
    void M_H_HClick();
    void M_H_AClick();
    bool KintaiSyori();
    bool SyoyoSyori();
    void M_A_1Click();
    void M_A_2Click();
    void M_A_4Click();
    void M_A_5Click();
    void M_B_1Click();
    void M_B_8Click();
    void openPrintSubMenu(const QString& formName);
    // A print entry of a sub-menu ("KyuyoPrint1" ... "Kanri10").
    void runPrintEntry(const QString& entry);
    // A master command ("Master1" ... "Master25").
    void runMaster(const QString& name);
    void procPrinterSet();
    // The operator registration window, modal.
    void procOpInfSetShow();

    // True when the company has at least one employee; else tells the user.
    bool funcSyainExists(const QString& routine);
    // The approval of the month's time cards before sending or creating data.
    bool funcSyouninCheck(const QString& routine);

protected:
    void changeEvent(QEvent* e) override;
    void showEvent(QShowEvent* e) override;
    void hideEvent(QHideEvent* e) override;
    void closeEvent(QCloseEvent* e) override;
    void keyPressEvent(QKeyEvent* e) override;

private:
    bool isMenuWindow(const QMdiSubWindow* w) const;
    // The menu window's remembered place: the whole work area.
    void storeWorkAreaPlace(db::Table& t);
    void buildMenus();
    void buildPanels();
    QAction* addEntry(QMenu* menu, const QString& entry, const QString& caption);
    bool askQuit();
    void runTarget(const MenuCommand& c);
    bool wizardStep(const QString& routine, int mode, int& result);
    // The salary (0) or bonus (1) processing dialog that opens an entry
    // wizard; true when the wizard may go on.
    bool processingSetting(int kind);
    // The salary (0) or bonus (1) entry wizard: its processing dialog, then
    // its list, until the list is left other than back.
    void entryWizard(int kind);
    // An exchange with the host (procDataSoujyu kind) once the user says
    // the line is up, with the work windows closed and the menu panels
    // hidden meanwhile; false when the user says no.
    bool exchangeWithHost(int kind);

    QList<QAction*> entries_;
    TResizeInfo sizeInfo_;
    bool shownOnce_ = false;
    bool hidden_ = false;
    quint64 coInfoReads_ = 0;  // calls of procCoInfoUpDate
};

// The program's main window while it lives.
extern TfmMain* fmMain;

// Whether an entry wizard may go on to the salary month (or bonus round)
// in process: one is in process, the company's closing flags have their
// row and they do not mark it closed. Raises db::DbError.
bool funcProcessingOpen(const db::Database& company, ClosingKind kind, int number);

// The caption of a menu entry without its accelerator ("データ保存(&A)" ->
// "データ保存").
QString plainCaption(const QString& caption);

}  // namespace wd
