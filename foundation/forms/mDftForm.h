// The base of the system's modal dialogs: "OK" (result 1) and "キャンセル"
// (result 2) at the bottom. Closing the dialog any other way is a cancel.
// Esc cancels whichever control holds the focus, unless that control uses
// Esc itself (a grid cell being edited, a field whose KeyStyles take Esc);
// Return presses the push button that holds the focus; a function key let
// go reaches the dialog's keyReleaseEvent from whichever control holds it.
#pragma once

#include <QDialog>
#include <QFrame>
#include <QPushButton>

namespace wd {

constexpr int mrNone = 0;
constexpr int mrOk = 1;
constexpr int mrCancel = 2;
constexpr int mrAbort = 3;
constexpr int mrRetry = 4;
constexpr int mrYes = 6;

class TmdlDefaultForm : public QDialog {
    Q_OBJECT
public:
    explicit TmdlDefaultForm(QWidget* parent = nullptr);

    // The button row along the foot of the dialog.
    static constexpr int kFunctionHeight = 33;
    QFrame* pnlFunction;
    QPushButton* btnEsc;
    QPushButton* btnOk;

    // A derived dialog's handlers of the same name call these first.
    virtual void FormCreate() {}
    virtual void FormShow() {}

    // Gives the button a modal result: a click closes the dialog with it,
    // unless the button's own handler (connected before) cleared ModalResult
    // of the dialog by calling KeepOpen().
    void SetModalResult(QPushButton* button, int result);
    void KeepOpen() { keepOpen_ = true; }

    void reject() override;
    ~TmdlDefaultForm() override;

protected:
    bool eventFilter(QObject* watched, QEvent* e) override;
    void showEvent(QShowEvent* e) override;
    void resizeEvent(QResizeEvent* e) override;
    // Runs before a button with a modal result closes the dialog.
    virtual void buttonClicked(QPushButton* button) {}

private:
    bool keepOpen_ = false;
};

}  // namespace wd
