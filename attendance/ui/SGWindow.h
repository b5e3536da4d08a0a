// The frame every attendance window shares: the attendance-year check and
// the attendance tables opened at creation (a failure shows "フォームの初期化
// に失敗しました。強制終了します。" and closes the window), the open month as
// the period, a save whenever the focus leaves the entry panel (not to the
// Esc button), Esc asking before it reloads, and a printing flag that
// blocks Esc, help, a second print and closing.
#pragma once

#include "foundation/forms/gDftForm.h"

#include <functional>
#include <memory>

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

private:
    void onFocusChanged(QWidget* old, QWidget* now);
    void failCreate();
    std::unique_ptr<TSGTablesOpen> tables_;
};

}  // namespace wd::attendance
