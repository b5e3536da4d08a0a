// The logon: the check of an operator code and password against the
// operator table, which copies the operator into the workstation settings,
// and the logon dialog "ログオン" that asks for them.
#pragma once

#include <QDialog>
#include <QString>

class QLabel;
class QLineEdit;
class QPushButton;

namespace wd {

class TKeyEdit;

// The code the operator logged on with; empty while nobody is.
extern QString LogonOpCode;

// 0 logged on; -1 code not registered; -2 wrong password; -3 database
// error. The refusals are told to the user. On success the operator's code,
// name and level, the computer name and the address parts (0) are written
// into SysDef and stored; a password still kept in the clear by an older
// installation is stored in its protected form.
int funcSetOpInf(const QString& opCode, const QString& password);

// The workstation's name; empty when the platform cannot tell.
QString funcGetPCName();
void funcGetIPAddress(int& ip1, int& ip2, int& ip3, int& ip4);

class TfmOperator : public QDialog {
    Q_OBJECT
public:
    explicit TfmOperator(QWidget* parent = nullptr);

    TKeyEdit* kedtOpCode;
    TKeyEdit* kedtPassword;
    QPushButton* btnF1;
    QPushButton* btnEsc;
    QPushButton* btnOk;
    QLabel* pnlMessage;

    void btnOkClick();

protected:
    void keyReleaseEvent(QKeyEvent* e) override;
    bool eventFilter(QObject* watched, QEvent* e) override;

private:
    void focusChanged(QWidget* old, QWidget* now);
};

}  // namespace wd
