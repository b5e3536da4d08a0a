// "勤怠データ取込": the employees of the open salary month with their
// approval state, ticked for the transfer of their month's attendance into
// the payslips (MeisaiPush.h), and the refusal view that lists who could
// not be transferred. The salary wizard's step funcMeisaiPush transfers
// without asking and shows only the refusal view.
#pragma once

#include "attendance/MeisaiPush.h"
#include "foundation/forms/mDftForm.h"

#include <memory>
#include <vector>

class QComboBox;
class QLabel;
class QListWidget;
class QPlainTextEdit;

namespace wd::attendance {

class TSGTablesOpen;

class TmdlMeisaiPush : public TmdlDefaultForm {
    Q_OBJECT
public:
    explicit TmdlMeisaiPush(QWidget* parent = nullptr);
    ~TmdlMeisaiPush() override;

    QWidget* pnlList;
    QListWidget* clistListA;
    QLabel* lblListACnt;
    QPushButton* bbtnBuSelect;
    QPushButton* bbtnCheck;
    QComboBox* kcboxSort;
    QLabel* pnlMessage1;
    QLabel* pnlMessage2;
    QLabel* imgInfo;
    QLabel* imgStop;
    QPlainTextEdit* memMessage;
    QPushButton* btnF1;

    // True from the start of the creation until the list is built.
    bool Creating = true;
    // The month of the transfer; 0 when it is refused.
    int Month = 0;
    std::vector<TListARow> Rows;

    void FormCreate() override;
    // The list, its banners and the OK button from the month and the
    // approval states.
    void procListMake();
    void btnOkClick();
    void bbtnBuSelectClick();
    // Flips between every line ticked and none.
    void bbtnCheckClick();
    void btnF1Click();
    // The refused employees in place of the list.
    void procRefusalView(const QStringList& refusals);

protected:
    void buttonClicked(QPushButton* button) override;
    void keyReleaseEvent(QKeyEvent* e) override;
    void done(int result) override;

private:
    void banner(const QString& first, const QString& second, bool ok);
    void failCreate();
    void closeTables();
    std::unique_ptr<TSGTablesOpen> tables_;
    bool allTicked_ = true;
};

// The salary wizard's step: the transfer of every approved employee, the
// refusal view when someone was not transferred; 1 when the wizard goes on,
// 0 when the step was refused or rolled back.
int funcMeisaiPush(QWidget* parent = nullptr);
// The transfer's warning of hours not paid, or paid twice, each line with
// its advice (funcUnpaidHoursMessage); nothing when there are none.
void procUnpaidHoursShow(const std::vector<TUnpaidHours>& warnings);

}  // namespace wd::attendance
