// "有給休暇付与対象者チェック": the employees who complete six months, one or
// two years six months, or three years six months or more of service in the
// pay period being assessed, on three pages, and the grant of the days to
// the ones ticked. Whether they attended 80 % of the working days is not
// examined; the dialog says so.
#pragma once

#include "attendance/YukyuRegister.h"
#include "foundation/forms/mDftForm.h"

#include <array>

class QLabel;
class QPushButton;
class QWidget;

namespace wd {
class Grid;
class TKeyPageControl;
}  // namespace wd

namespace wd::attendance {

// True: every employee (the salary month processing); false: the rows
// ticked in the register window.
extern bool FuyoCheckAll;
// The chosen keys built by the last funcFuyoInfo ("-1" first, so that an
// empty choice selects nobody).
extern QList<int> FuyoCheckKeys;

// True when at least one chosen employee is due on any page. A database
// error is reported with the caption and "funcFuyoInfo" and gives false.
bool funcFuyoInfo(const QString& caption);

class TmdlFuyoCheck : public TmdlDefaultForm {
    Q_OBJECT
public:
    explicit TmdlFuyoCheck(QWidget* parent = nullptr);

    // Grid columns: 0 the key (hidden), 1 選択, 2 code, 3 name, 4 service,
    // 5 有休残日数, 6 有休残時間, 7 付与状況.
    enum Col { cKey = 0, cSel, cCode, cName, cKinzoku, cZan, cZanTime, cFuyo, cCols };

    TKeyPageControl* kpctlYukyu;
    std::array<QWidget*, 3> tsht{};
    std::array<Grid*, 3> pgridTsht{};
    std::array<QWidget*, 3> pnlMessage{};
    std::array<QLabel*, 3> lblMessage{};
    std::array<QLabel*, 3> lblCount{};
    QPushButton* bbtnFuyo;

    void FormCreate() override;
    void procFuyoCheckListMake();
    void kpctlYukyuChange();
    void pgridTshtCellClick(int page, int row, int col);
    void bbtnFuyoClick();
    // Grants FuyoAddDays to the ticked rows of the page (1-3) in one
    // transaction; false after a reported database error, every row as it
    // was.
    bool funcFuyoExec(int page, int count);

    // The period text of the month assessed, "【...】～【...】".
    QString PeriodText;

private:
    std::vector<TYukyuEmployee> selection_;
    TFuyoMonth month_;
};

// "%4d年 %2d月 %2d日", or the era name and year when the company shows era
// dates; empty for no date.
QString funcFuyoDateText(TDateTime date, const QString& caption);

}  // namespace wd::attendance
