// The check of an operator's current password before the operator's row
// may be changed in the registration window.
#pragma once

#include <QDialog>
#include <QString>

namespace wd {

class TKeyEdit;

class TfmPassword : public QDialog {
    Q_OBJECT
public:
    // stored: the stored form of the password of the row to be changed.
    explicit TfmPassword(const QString& stored, QWidget* parent = nullptr);

    TKeyEdit* kedtPassword;

    // Enter in the edit: OK when the password matches; otherwise the
    // refusal and the dialog ends without a result.
    void kedtPasswordEnter();

private:
    QString stored_;
};

}  // namespace wd
