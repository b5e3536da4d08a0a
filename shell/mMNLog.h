// The My Number access log window ("マイナンバーログ"): the company's log
// newest first, its print and its text output.
#pragma once

#include "foundation/forms/mDftForm.h"
#include "shell/core/MyNumberLog.h"

#include <QList>

namespace wd {

class Grid;

class TmdlMNLog : public TmdlDefaultForm {
    Q_OBJECT
public:
    explicit TmdlMNLog(QWidget* parent = nullptr);

    Grid* pgList;
    QPushButton* btnPrint;
    QPushButton* btnText;

    void FormCreate() override;
    void pcDispToDataSet();
    void btnPrintClick();
    void btnTextClick();

    bool Printing() const { return printing_; }

protected:
    void done(int r) override;

private:
    QList<TMNLogLine> lines_;
    bool printing_ = false;
};

// The menu's command: the window, shown until closed.
void procMNLogShow(QWidget* parent);

}  // namespace wd
