// The insurance premium list "保険料一覧表": its print dialog (the employees,
// the order and whether the salary month or the bonus round in process is
// listed), its A4 landscape page of thirty-two rows with department
// subtotals and the grand total, and the print menu's entry.
#pragma once

#include "foundation/controls/KeyRadioButton.h"
#include "foundation/printing/mPrintForm1.h"
#include "socialins/uHokeIchi.h"

#include <QColor>
#include <QGroupBox>
#include <QLabel>

#include <vector>

namespace wd::socialins {

class TmdlPrnHokeIchi : public TmdlPrintForm1 {
    Q_OBJECT
public:
    explicit TmdlPrnHokeIchi(QWidget* parent = nullptr);

    QGroupBox* gboxSikyu;  // 出力対象
    QLabel* lblJyotai;
    TKeyRadioButton* cboxKyuyo;
    TKeyRadioButton* cboxSyoyo;

    void FormCreate() override;
    void FormShow() override;
    void btnOkClick() override;
    // Refuses a month or round not started or finalised.
    void cboxKyuyoClick();
    void kcboxSortChange() override;

    // The choice after OK or preview: 0 salary, 1 bonus; the month or round.
    int Kind() const { return kind_; }
    int Round() const { return round_; }

private:
    bool kyuyoStarted_ = false, kyuyoDone_ = false, syoyoStarted_ = false, syoyoDone_ = false;
    int month_ = 1, bonusRound_ = 1;
    int kind_ = 0, round_ = 0;
};

struct THokeIchiHeader {
    QString title = QStringLiteral("保険料一覧表");
    int kind = 0, round = 0;
    bool departments = false;  // department order: subtotals and a page per department
    bool printDate = true;
    TDateTime makeDay = 0;
};

// The period of the page header: the bonus's name, or "<m>月分給与".
QString funcHokeIchiPeriod(int kind, int round);
// Builds the list into MyReport.
void procHokeIchiMake(const std::vector<THokeIchiLine>& lines, const THokeIchiHeader& header);

void procPrnHokeIchi();

}  // namespace wd::socialins
