// The notice "プリンタに印刷データを送りました。", shown after the preview sends
// its pages to the printer; it closes itself after one and a half seconds.
#pragma once

#include <QDialog>

class QLabel;
class QTimer;

namespace wd {

class TfmPrintMsg : public QDialog {
    Q_OBJECT
public:
    explicit TfmPrintMsg(QWidget* parent = nullptr);

    QLabel* Label1;
    QTimer* Timer1;

protected:
    void showEvent(QShowEvent* e) override;
    void hideEvent(QHideEvent* e) override;
};

// The program's one notice window, made on first use.
TfmPrintMsg* fmPrintMsg();

}  // namespace wd
