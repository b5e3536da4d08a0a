// The frame every attendance window shares: the attendance-year check and
// the attendance tables opened at creation (a failure shows "フォームの初期化
// に失敗しました。強制終了します。" and closes the window), the open month as
// the period, a save whenever the focus leaves the entry panel (not to the
// Esc button), Esc asking before it reloads, and a printing flag that
// blocks Esc, help, a second print and closing.
#pragma once

#include "foundation/forms/gDftForm.h"

#include <QEventLoop>
#include <QPointer>
#include <QPushButton>

#include <functional>
#include <memory>

class QComboBox;

namespace wd {
class Grid;
}

namespace wd::attendance {

class TSGTablesOpen;

class TfmSGWindow : public TfmDefaultForm {
    Q_OBJECT
public:
    explicit TfmSGWindow(QWidget* parent = nullptr);
    ~TfmSGWindow() override;

    // The entry panel (the window's EditPanel).
    QWidget* pnlClient;

    bool PrintBusy = false;
    // Set until creation completed.
    bool InitFailed = true;

    // The base creation, then the year check, the tables and the open
    // month; then FormLoad. A failure closes the window.
    void FormCreate() override;
    void FormKeyUp(int& key, Qt::KeyboardModifiers shift) override;
    void FormClose(TCloseAction& Action) override;
    void btnF1Click() override;
    void btnF3Click() override;
    void btnESCClick() override;

    // Saves the entry panel; a database error is reported under "DbUpdate"
    // and the panel keeps what was entered. False after a failure.
    bool DbUpdate();

protected:
    // Fills the window once the tables are open; raises db::DbError.
    virtual void FormLoad() {}
    // Writes what the panel holds, in one transaction; raises db::DbError.
    virtual void saveData() {}
    // Whether the close may go on after the save (a check may refuse it).
    virtual bool closing() { return true; }
    // The print of F3, run with the window disabled.
    virtual void printData() {}
    // Called when the focus came into the entry panel from outside it.
    virtual void enterPanel() {}
    // Set while the window fills its controls.
    bool Loading = false;

    // The order and department of the employee list: read as the window
    // opens (an order out of range is the first), written back as it
    // closes for the next attendance window (a database error is reported
    // under "FormClose").
    void readListChoices(QComboBox* sort);
    void writeListChoices(const QComboBox* sort);
    // The year choice: 0 the attendance year before, 1 this one; the month
    // buttons painted for it by paint (a database error is reported under
    // "rgrpYearClick"). The caller then shows its month.
    void switchYear(int index, int& shownYear, const std::function<void()>& paint);
    // Every employee's header of the open period made, in a transaction of
    // its own; with stampRows also the stamp rows of the month's days that
    // are missing. Raises db::DbError.
    void makeMonthHeaders(bool stampRows);
    // A value a cell refused: the cell shows the stored one again, without
    // the window taking it for an edit, and the refusal is told.
    void refuseCell(Grid* grid, int row, int col, const QString& stored, const QString& message);

private:
    void onFocusChanged(QWidget* old, QWidget* now);
    void failCreate();
    std::unique_ptr<TSGTablesOpen> tables_;
};

// A window opened modally as a step of the salary wizard: Back gives 3,
// Next 1, Cancel or any other close 4, and 4 when it could not open; a mode
// other than 1 gives 0 at once.
template <class Window>
int funcSGWizardStepRun(int mode)
{
    if (mode != 1)
        return 0;
    QPointer<Window> w = new Window(1);
    w->setAttribute(Qt::WA_DeleteOnClose);
    w->setWindowModality(Qt::ApplicationModal);
    w->FormCreate();
    if (!w || w->InitFailed)
        return 4;
    // A step of the wizard stands by itself in the middle of the screen,
    // at the size its window remembers.
    w->CentreOnScreen = true;
    QEventLoop loop;
    int result = 4;
    QObject::connect(w.data(), &QObject::destroyed, &loop, &QEventLoop::quit);
    QObject::connect(w->btnBack, &QPushButton::clicked, &loop, [&result] { result = 3; });
    QObject::connect(w->btnNext, &QPushButton::clicked, &loop, [&result] { result = 1; });
    QObject::connect(w->btnCancel, &QPushButton::clicked, &loop, [&result] { result = 4; });
    w->show();
    loop.exec();
    return result;
}

}  // namespace wd::attendance
