/*
 * Asks once for a password and compares it with the stored form handed to the constructor, ending
 * accepted on a match and rejected otherwise. There are no buttons: Enter in the edit runs the
 * check.
 */
#include "shell/gPassword.h"

#include "foundation/controls/KeyEdit.h"
#include "foundation/core/uGfunc.h"
#include "shell/OperatorPassword.h"

#include <QVBoxLayout>

namespace wd {

TfmPassword::TfmPassword(const QString& stored, QWidget* parent) : QDialog(parent), stored_(stored)
{
    setObjectName(QStringLiteral("fmPassword"));
    setWindowTitle(QStringLiteral("パスワード"));
    setModal(true);
    kedtPassword = new TKeyEdit(this);
    kedtPassword->setObjectName(QStringLiteral("kedtPassword"));
    kedtPassword->setEchoMode(QLineEdit::Password);
    kedtPassword->setMaxLength(10);
    kedtPassword->setAttribute(Qt::WA_InputMethodEnabled, false);
    kedtPassword->setToolTip(QStringLiteral("選択したオペレータの現在のパスワードを入力して下さい。"));
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(kedtPassword);
    connect(kedtPassword, &QLineEdit::returnPressed, this, &TfmPassword::kedtPasswordEnter);
}

void TfmPassword::kedtPasswordEnter()
{
    const bool ok = passwordMatches(kedtPassword->text(), stored_);
    // Cleared on both paths, so the comparison has to come before it.
    kedtPassword->clear();
    if (ok) {
        accept();
        return;
    }
    // The dialog ends after the message, so another try needs a new dialog.
    funcMsgDlg(QStringLiteral("パスワードが違います。"), MsgKind::Error);
    reject();
}

}  // namespace wd
