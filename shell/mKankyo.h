// "環境設定": the workstation's screen, print and mail settings, written to
// the settings record on OK.
#pragma once

#include "foundation/forms/mDftForm.h"
#include "shell/core/KankyoSettings.h"

#include <QColor>

class QGroupBox;
class QLabel;
class QToolButton;
class QWidget;

namespace wd {

class TKeyCheckBox;
class TKeyEditDt;
class TKeyPageControl;

class TmdlKankyo : public TmdlDefaultForm {
    Q_OBJECT
public:
    explicit TmdlKankyo(QWidget* parent = nullptr);

    QPushButton* btnF1;
    TKeyPageControl* pgctrlKankyo;
    QWidget* tshtSheet1;
    QWidget* tshtSheet2;
    QWidget* tshtSheet3;
    TKeyCheckBox* kcboxMenuCol;
    TKeyCheckBox* kcboxGResizeFG;
    TKeyEditDt* kedtdYHoseiDot;
    TKeyEditDt* kedtdXHoseiDot;
    TKeyEditDt* kedtdYHosei;
    TKeyEditDt* kedtdXHosei;
    TKeyEditDt* kedtdVHosei;
    QLabel* pnlColorSet;
    QPushButton* btnColorSet;
    QToolButton* sbtnRestore;
    TKeyCheckBox* kcboxMail;
    TKeyCheckBox* kcboxAssignPrnUse;

    void FormCreate() override;
    // The range check of an edit when it is left: false, after the message,
    // with the focus back in it.
    bool EditExit(TKeyEditDt* edit);
    void btnColorSetClick();
    void sbtnRestoreClick();
    void btnF1Click();

    QColor ShadeChoice() const { return shade_; }
    void SetShadeChoice(const QColor& c);

protected:
    void buttonClicked(QPushButton* button) override;
    void done(int r) override;
    bool eventFilter(QObject* watched, QEvent* e) override;

private:
    TKankyoRange rangeOf(TKeyEditDt* edit) const;
    QColor shade_;
};

}  // namespace wd
