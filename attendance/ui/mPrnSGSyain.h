// "社員就業情報一覧表": one line per chosen employee with code, name,
// payslip layout group, calendar and time-card number, 36 lines an A4
// portrait page, chosen in "社員就業情報の印刷".
#pragma once

#include "foundation/printing/mPrint.h"
#include "platform/core/datetime.h"

#include <QList>
#include <QString>

class QComboBox;
class QListWidget;

namespace wd::db {
class Database;
}

namespace wd::attendance {

// The print dialog: the three orders, every employee (retired ones too)
// chosen; OK prints, "プレビュー" previews. Leaves PrnSortKind (0, 5 or 7),
// MakeDay and PrnSelectKeys.
class TmdlPrnSGSyain : public TmdlPrint {
    Q_OBJECT
public:
    explicit TmdlPrnSGSyain(QWidget* parent = nullptr);
    QComboBox* kcboxSort;
    QListWidget* klstListA;
    QList<int> Keys;  // the list's employees
    void FormCreate() override;
    // The list in employee order 0, 5 or 7.
    void procInitForm(int order);
    void kcboxSortChange();
    void btnOkClick() override;
};

// The employee order of an entry of the order box: 0, 5 and 7.
int funcPrnSGSyainOrder(int position);

// Builds the list into MyReport; false (after "印刷対象のデータがありません
// でした。") when no chosen employee was found. Raises the table layer's error.
bool procPrnSGSyainMake(const db::Database& company, const QList<int>& keys, int sortKind, bool printDate, TDateTime makeDay);
// F3 of the settings window: the dialog, then the print or preview.
void procPrnSGSyainRun(QWidget* parent, const QString& caption);

}  // namespace wd::attendance
