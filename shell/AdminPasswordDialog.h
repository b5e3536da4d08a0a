// The first start of an installation: the system administrator chooses a
// password of its own before anything else, so that the password the
// installation came with never opens the program.
#pragma once

#include <QDialog>
#include <QString>

class QLabel;
class QLineEdit;
class QPushButton;

namespace wd {

class AdminPasswordDialog : public QDialog {
    Q_OBJECT
public:
    explicit AdminPasswordDialog(QWidget* parent = nullptr);

    QLineEdit* kedtPassword;
    QLineEdit* kedtPasswordCheck;
    QPushButton* btnOk;
    QPushButton* btnEsc;

    // The accepted password (valid after the dialog ended with OK).
    QString password() const { return accepted_; }

    // Why a new password is refused: the message, or empty when it is
    // acceptable.
    static QString refusal(const QString& password, const QString& confirmation);

    void btnOkClick();

private:
    QString accepted_;
};

}  // namespace wd
