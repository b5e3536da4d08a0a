// "未使用項目の復活": the unused attendance, payment and deduction items of
// both pay kinds, one tab each; the checked ones come back into use at the
// end of their lists.
#pragma once

#include "masters/PayItemMaster.h"

#include "foundation/forms/mDftForm.h"
#include "platform/db/Database.h"

#include <vector>

class QListWidget;
class QPushButton;
class QTabWidget;

namespace wd::masters {

class TmdlItemRestore : public TmdlDefaultForm {
    Q_OBJECT
public:
    explicit TmdlItemRestore(const db::Database& company, QWidget* parent = nullptr);

    QTabWidget* pgctlItem;
    // Attendance, payment, deduction.
    QListWidget* lists[3];
    QPushButton* invertButtons[3];

    void FormCreate() override;
    // Restores the checked items; false keeps the dialog open.
    bool btnOkClick();
    // Inverts every check of a list (bbtnCheckClick, BitBtn1Click, BitBtn2Click).
    void invertChecks(int list);
    // The keys beside each list, in list order.
    const std::vector<UnusedItem>& entries(int list) const { return entries_[list]; }

protected:
    void buttonClicked(QPushButton* button) override;

private:
    db::Database company_;
    std::vector<UnusedItem> entries_[3];
};

}  // namespace wd::masters
