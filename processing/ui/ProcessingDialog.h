// What the salary and the bonus processing dialogs share: the grid of the
// year's months or rounds with their pay dates and state, the two lines
// telling the next step, the one button that takes it, and the options
// kept in tTaihiKbn. While a run's transaction is open the dialog acts on
// no click and no key and cannot be closed.
#pragma once

#include "foundation/forms/mDftForm.h"
#include "processing/ProcessingRun.h"

class QGroupBox;
class QLabel;

namespace wd {
class Grid;
class TKeyCheckBox;
}  // namespace wd

namespace wd::processing {

class TProcessingDialog : public TmdlDefaultForm {
    Q_OBJECT
public:
    // kind 0 salary, 1 bonus.
    TProcessingDialog(int kind, QWidget* parent);

    QFrame* pnlPGrid;
    Grid* pgridSyori;
    QGroupBox* gboxCheck;
    TKeyCheckBox* kcboxKaiteiInfo;
    TKeyCheckBox* kcboxFuyoInfo;
    TKeyCheckBox* kcboxFamilyInfo;
    QGroupBox* GroupBox1;
    QLabel* imgWarning;
    QLabel* lblLabel1;
    QLabel* lblLabel2;
    QLabel* lblLabel3;
    QFrame* pnlPanel1;
    QPushButton* bbtnKousin;
    QPushButton* btnF1;

    void FormCreate() override;
    void FormShow() override;
    void procSyoriGridSet();
    void procSyoriMessageSet();
    void bbtnKousinClick();
    void btnF1Click();

    int kind() const { return kind_; }
    const TNextStep& next() const { return next_; }
    // Whether a run's transaction is open on the company.
    static bool busy();

    void done(int result) override;

protected:
    void keyReleaseEvent(QKeyEvent* e) override;
    bool eventFilter(QObject* watched, QEvent* e) override;
    // After a committed finalise (salary: the paid-leave check).
    virtual void afterFinalise() {}
    virtual QString helpTopic() const = 0;

private:
    void readOptions();
    void writeOptions();

    int kind_;
    TNextStep next_;
    int gridRows_ = 0;
};

}  // namespace wd::processing
