/*
 * Runs a two-sided editing window: a row picked in the employee grid decides whose calendar and
 * time-card number the right panel shows and stores. FormLoad and the order and department
 * handlers rebuild Employees and then call selectEmployee, which sets CurrentEmployee, an index
 * into that list, and lets showEmployee read the stored values. saveData takes the values back
 * from the controls, together with ShownCalender, the calendar last read or stored. Loading mutes
 * the grid's focus handler while code moves the cell, and Editable stays false until a full read
 * has succeeded, which keeps saveData from storing a half-filled panel.
 */
#include "attendance/ui/gSGSyain.h"

#include "attendance/SGFieldRules.h"
#include "attendance/TimeCardMonth.h"
#include "attendance/dmSG.h"
#include "attendance/ui/SGSyainPanel.h"
#include "attendance/ui/mBuSelect.h"
#include "attendance/ui/mPrnSGSyain.h"
#include "foundation/controls/FieldEdit.h"
#include "foundation/core/uGfunc.h"
#include "foundation/core/uGlobal.h"
#include "foundation/forms/WaitCursor.h"
#include "foundation/forms/gProgressBar.h"
#include "platform/widgets/grid.h"

#include <QApplication>
#include <QComboBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace wd::attendance {

namespace {

QLabel* caption(QWidget* parent, const QString& text, int x, int y, int w = 100)
{
    auto* l = new QLabel(text, parent);
    l->setGeometry(x, y, w, 20);
    return l;
}

}  // namespace

// The control pointers have no initial value, so buildControls must run before anything else
// touches them. No data is read here; FormLoad does that.
TfmSGSyain::TfmSGSyain(QWidget* parent) : TfmSGWindow(parent)
{
    setObjectName(QStringLiteral("fmSGSyain"));
    setWindowTitle(QStringLiteral("社員就業情報設定"));
    HelpTopic = QStringLiteral("html\\topic4-6-5.htm");
    resize(640, 480);
    buildControls();
}

void TfmSGSyain::buildControls()
{
    // The status texts stand a little further left in the wider styles.
    const int shift = WinStyleKbn == 2 || WinStyleKbn == 3 ? 13 : 0;
    stxtKeijyo = caption(this, QString(), 420 - shift, 8, 60);
    stxtKeijyo->setObjectName(QStringLiteral("stxtKeijyo"));
    stxtTaisyokuDay = caption(this, QString(), 484 - shift, 8, 150);
    stxtTaisyokuDay->setObjectName(QStringLiteral("stxtTaisyokuDay"));
    // Both status boxes start hidden, and showEmployee reveals each one only when it has a text to
    // show.
    for (QLabel* l : {stxtKeijyo, stxtTaisyokuDay}) {
        l->setFrameShape(QFrame::Panel);
        l->setAlignment(Qt::AlignCenter);
        l->hide();
    }

    const TSGSyainPanel list = funcSGSyainPanel(this, 0, 36, 400, QStringLiteral("選択した社員の就業情報を設定します。"));
    pnlLeft = list.pnlLeft;
    lblListCnt = list.lblListCnt;
    kcboxSort = list.kcboxSort;
    bbtnBuSelect = list.bbtnBuSelect;
    dbgrdList = list.dbgrdList;
    // activated fires on the user's choice and not on setCurrentIndex, so FormLoad can restore the
    // order without building the list twice.
    connect(kcboxSort, &QComboBox::activated, this, [this](int) { kcboxSortChange(); });
    connect(bbtnBuSelect, &QPushButton::clicked, this, &TfmSGSyain::bbtnBuSelectClick);
    // Moving within the same row must not reload the employee: showEmployee clears the controls
    // first, which would drop values typed but not yet stored.
    connect(dbgrdList, &Grid::CellGotFocus, this, [this](int row, int) {
        if (!Loading && row != CurrentEmployee)
            selectEmployee(row);
    });
    connect(dbgrdList, &Grid::DblClick, this, [this](int, int) { kcboxCalender->setFocus(); });
    connect(dbgrdList, &Grid::KeyPress, this, [this](QChar& key) {
        if (key == QLatin1Char('\r')) {
            key = QChar();
            kcboxCalender->setFocus();
        }
    });

    pnlClient->setGeometry(208, 36, 424, 400);
    caption(pnlClient, QStringLiteral("社員コード"), 8, 12);
    lblSyainCD = caption(pnlClient, QString(), 120, 12, 200);
    lblSyainCD->setObjectName(QStringLiteral("lblSyainCD"));
    caption(pnlClient, QStringLiteral("社員名"), 8, 40);
    lblSyainNM = caption(pnlClient, QString(), 120, 40, 200);
    lblSyainNM->setObjectName(QStringLiteral("lblSyainNM"));
    caption(pnlClient, QStringLiteral("給与明細書"), 8, 68);
    lblKMeisai = caption(pnlClient, QString(), 120, 68, 200);
    lblKMeisai->setObjectName(QStringLiteral("lblKMeisai"));
    caption(pnlClient, QStringLiteral("カレンダー"), 8, 100);
    kcboxCalender = new QComboBox(pnlClient);
    kcboxCalender->setObjectName(QStringLiteral("kcboxCalender"));
    kcboxCalender->setGeometry(120, 98, 200, 22);
    // Since activated ignores changes made by code, filling the box in showEmployee does not bring
    // up the message about deleted stamps.
    connect(kcboxCalender, &QComboBox::activated, this, &TfmSGSyain::kcboxCalenderChange);
    caption(pnlClient, QStringLiteral("タイムカードＮｏ"), 8, 132);
    keditTimeCardNo = new QLineEdit(pnlClient);
    keditTimeCardNo->setObjectName(QStringLiteral("keditTimeCardNo"));
    keditTimeCardNo->setGeometry(120, 130, 110, 22);
    // A number typed, pasted or committed is read whole by its rule, never
    // cut, and no key is dropped on the way: "-1" is refused, not made 1.
    procFieldRule(keditTimeCardNo, funcSGFieldRules().of(QStringLiteral("TimeCardNo")));
    keditTimeCardNo->setAttribute(Qt::WA_InputMethodEnabled, false);
}

// The order and the department are restored before the list is built, because procSyainListMake
// reads the order from the box. An empty list selects -1, which leaves the right panel blank.
void TfmSGSyain::FormLoad()
{
    const db::Database company = dmSG->database();
    kcboxSort->setCurrentIndex(0);
    kcboxSort->setCurrentIndex(funcSGSyainSortRead(company));
    SGBumonKey = funcSGBumonRead(company);
    procSyainListMake();
    selectEmployee(Employees.empty() ? -1 : 0);
}

// Refills Employees and the grid but leaves CurrentEmployee alone. That index may then point at
// another person or past the end, so callers follow up with selectEmployee.
void TfmSGSyain::procSyainListMake()
{
    // The former value is put back rather than false, so a call made while Loading is already set
    // does not end the caller's muting.
    const bool wasLoading = Loading;
    Loading = true;
    Employees = funcSGSyainList(dmSG->database(), kcboxSort->currentIndex());
    dbgrdList->setItems(0);
    dbgrdList->setItems(int(Employees.size()));
    for (int i = 0; i < int(Employees.size()); ++i) {
        dbgrdList->setCellText(i, 0, Employees[size_t(i)].name);
        dbgrdList->setCellText(i, 1, Employees[size_t(i)].code);
    }
    lblListCnt->setText(QStringLiteral("%1名").arg(Employees.size()));
    pnlClient->setEnabled(!Employees.empty());
    Loading = wasLoading;
}

// Any index outside the list, such as -1, skips the grid and ends in a cleared panel.
void TfmSGSyain::selectEmployee(int index)
{
    // Set before SelectCell, so the focus handler already finds the row equal to the current
    // employee.
    CurrentEmployee = index;
    if (index >= 0 && index < int(Employees.size())) {
        const bool wasLoading = Loading;
        Loading = true;
        dbgrdList->SelectCell(index, 0);
        Loading = wasLoading;
    }
    showEmployee();
}

// Clears everything first and fills it from the database afterwards, so nothing of the previous
// employee remains when the index is out of range.
void TfmSGSyain::showEmployee()
{
    const bool wasLoading = Loading;
    Loading = true;
    stxtKeijyo->hide();
    stxtTaisyokuDay->hide();
    lblSyainCD->clear();
    lblSyainNM->clear();
    lblKMeisai->clear();
    kcboxCalender->clear();
    keditTimeCardNo->clear();
    Choices.clear();
    ShownCalender = kNoCalender;
    Editable = false;
    if (CurrentEmployee < 0 || CurrentEmployee >= int(Employees.size())) {
        Loading = wasLoading;
        return;
    }
    const TSGSyainEntry& e = Employees[size_t(CurrentEmployee)];
    try {
        const db::Database company = dmSG->database();
        Choices = funcSGCalenderChoices(company, e.kyuyoMeisai);
        for (const TComb& c : Choices)
            kcboxCalender->addItem(c.Text);
        const TSGSyainStatus status = funcSGSyainStatus(e.syugyoKbn, e.taisyokuDay);
        stxtKeijyo->setText(status.keijyo);
        stxtKeijyo->setVisible(!status.keijyo.isEmpty());
        stxtTaisyokuDay->setText(status.taisyokuDay);
        stxtTaisyokuDay->setVisible(!status.taisyokuDay.isEmpty());
        lblSyainCD->setText(e.code);
        lblSyainNM->setText(e.name);
        lblKMeisai->setText(funcSGMDesignName(company, e.kyuyoMeisai));
        // An employee without a stored setting gets the first choice and an empty number.
        // ShownCalender stays kNoCalender for him.
        kcboxCalender->setCurrentIndex(0);
        const TSGSyainSetting s = funcSGSyainRead(company, e.key);
        if (s.exists) {
            // A stored calendar that is not among the choices leaves -1 and thus an empty box.
            // saveData then keeps the default calendar of TSGSyainSave.
            int at = -1;
            for (int i = 0; i < int(Choices.size()); ++i)
                if (Choices[size_t(i)].Key == s.calender)
                    at = i;
            kcboxCalender->setCurrentIndex(at);
            keditTimeCardNo->setText(s.timeCardNo);
            ShownCalender = s.calender;
        }
        // Reached only when every read above has succeeded; after a DbError the panel cannot be
        // saved.
        Editable = true;
        pnlClient->setEnabled(true);
    } catch (const db::DbError& e) {
        procDBEngineError(e, windowTitle(), QStringLiteral("dsListDataChange"));
    }
    Loading = wasLoading;
}

// Only informs. The choice stands, and nothing is stored until saveData runs.
void TfmSGSyain::kcboxCalenderChange(int index)
{
    if (index == 0)
        funcMsgDlg(QStringLiteral("カレンダーを「--- 使用しない ---」に変更すると現在処理中の打刻情報は削除されます。"), MsgKind::Information);
}

void TfmSGSyain::saveData()
{
    if (!Editable || CurrentEmployee < 0 || CurrentEmployee >= int(Employees.size()))
        return;
    TSGSyainSave save;
    save.syain = Employees[size_t(CurrentEmployee)].key;
    const int at = kcboxCalender->currentIndex();
    if (at >= 0 && at < int(Choices.size()))
        save.calender = Choices[size_t(at)].Key;
    // A number that breaks its rule stops the whole save, the calendar included, and puts the
    // cursor back in the field.
    if (!funcSGFieldRules().fits({{QStringLiteral("TimeCardNo"), keditTimeCardNo->text()}})) {
        keditTimeCardNo->setFocus();
        return;
    }
    save.timeCardNo = keditTimeCardNo->text();
    save.shownCalender = ShownCalender;
    // The destructor resets the progress display on every way out of the function, also when the
    // save throws.
    struct ProgressEnd {
        ~ProgressEnd() { procProgressSetCount(0, 0); }
    } progressEnd;
    // The display is opened by the first report and stepped by each one. With a total of 3, the
    // count is set once and three steps follow; a save that reports nothing opens no display.
    const TSGSyainSaveResult r = funcSGSyainSave(dmSG->database(), save, [](int done, int total, const QString& text) {
        if (done == 1)
            procProgressSetCount(1, total);
        procProgressStep(text);
    });
    // Later saves must start from the calendar now stored, not from the one read when the employee
    // was selected.
    ShownCalender = r.calender;
    SaveMessages = r.messages;
    if (!r.messages.isEmpty())
        funcMsgDlg(r.messages.join(QString()), MsgKind::Warning);
}

void TfmSGSyain::kcboxSortChange()
{
    procSyainListMake();
    selectEmployee(Employees.empty() ? -1 : 0);
}

// The dialog works on a copy of the key, so leaving it without a choice changes neither the
// department nor the list.
void TfmSGSyain::bbtnBuSelectClick()
{
    int key = SGBumonKey;
    if (!funcBuSelectRun(key, this))
        return;
    SGBumonKey = key;
    try {
        procSyainListMake();
    } catch (const db::DbError& e) {
        procDBEngineError(e, windowTitle(), QStringLiteral("bbtnBuSelectClick"));
    }
    selectEmployee(Employees.empty() ? -1 : 0);
    pnlClient->setEnabled(!Employees.empty());
}

// Answering no keeps the typed values and returns to the calendar box.
void TfmSGSyain::btnESCClick()
{
    if (PrintBusy)
        return;
    if (!funcMsgDlg(QStringLiteral("編集前のデータに戻してもよろしいですか？"), MsgKind::Confirmation)) {
        kcboxCalender->setFocus();
        return;
    }
    RestoreData();
}

// Undo is a fresh read: showEmployee replaces the typed values with the stored ones.
void TfmSGSyain::RestoreData()
{
    showEmployee();
    dbgrdList->setFocus();
}

// A database error is reported but does not hold the window open.
bool TfmSGSyain::closing()
{
    try {
        const db::Database company = dmSG->database();
        // A box without a selection has index -1, which must not be stored as an order.
        if (kcboxSort->currentIndex() >= 0)
            procSGSyainSortWrite(company, kcboxSort->currentIndex());
        procSGBumonWrite(company, SGBumonKey);
    } catch (const db::DbError& e) {
        procDBEngineError(e, windowTitle(), QStringLiteral("FormClose"));
    }
    return true;
}

// The left panel is disabled during the print so that no other employee, order or department can
// be picked meanwhile.
void TfmSGSyain::printData()
{
    pnlLeft->setEnabled(false);
    procPrnSGSyainRun(this, windowTitle());
    pnlLeft->setEnabled(true);
}

}  // namespace wd::attendance
