/*
 * Asks for a new administrator password twice and hands it to the caller. passwordEdit builds both
 * fields with the same input limits; Enter leads from the first field to the second and from there
 * to btnOkClick, which lets refusal decide. The dialog only keeps the result in accepted_, which
 * stays empty until an OK succeeds, so the caller has to fetch it through password().
 */
#include "shell/AdminPasswordDialog.h"

#include "foundation/core/uGfunc.h"
#include "shell/OperatorTable.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QVBoxLayout>

namespace wd {

namespace {

QLineEdit* passwordEdit(QWidget* parent, const QString& name, const QString& hint)
{
    auto* e = new QLineEdit(parent);
    e->setObjectName(name);
    e->setEchoMode(QLineEdit::Password);
    // This limit and the pattern below act on typing: at most ten characters, and no space, since
    // the pattern starts at 0x21. An empty field still matches, which is why refusal tests for it.
    e->setMaxLength(10);
    e->setAttribute(Qt::WA_InputMethodEnabled, false);
    e->setToolTip(hint);
    // Half-width printable characters only, as the logon accepts them.
    e->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[\\x21-\\x7E]*")), e));
    return e;
}

}  // namespace

AdminPasswordDialog::AdminPasswordDialog(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("mdlAdminPassword"));
    setWindowTitle(QStringLiteral("システム管理者のパスワード設定"));
    setModal(true);
    auto* text = new QLabel(QStringLiteral("オペレータ［5903:システム管理者］のパスワードを設定して下さい。\n"
                                           "初期パスワードのままでは使用できません。"),
                            this);
    kedtPassword = passwordEdit(this, QStringLiteral("kedtPassword"),
                                QStringLiteral("パスワードを半角１０文字以内で入力します。"));
    kedtPasswordCheck =
        passwordEdit(this, QStringLiteral("kedtPasswordCheck"), QStringLiteral("パスワードの確認を行います。"));
    btnOk = new QPushButton(QStringLiteral("OK"), this);
    btnEsc = new QPushButton(QStringLiteral("キャンセル"), this);
    // Without this a button could act as the dialog's default, and Enter in the first field would
    // press it instead of just moving on to the confirmation.
    btnOk->setAutoDefault(false);
    btnEsc->setAutoDefault(false);

    auto* fields = new QGridLayout;
    fields->addWidget(new QLabel(QStringLiteral("新しいパスワード"), this), 0, 0);
    fields->addWidget(kedtPassword, 0, 1);
    fields->addWidget(new QLabel(QStringLiteral("パスワードの確認"), this), 1, 0);
    fields->addWidget(kedtPasswordCheck, 1, 1);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(btnOk);
    buttons->addWidget(btnEsc);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(text);
    layout->addLayout(fields);
    layout->addLayout(buttons);

    connect(btnOk, &QPushButton::clicked, this, &AdminPasswordDialog::btnOkClick);
    connect(btnEsc, &QPushButton::clicked, this, &QDialog::reject);
    connect(kedtPassword, &QLineEdit::returnPressed, kedtPasswordCheck, qOverload<>(&QWidget::setFocus));
    connect(kedtPasswordCheck, &QLineEdit::returnPressed, this, &AdminPasswordDialog::btnOkClick);
}

// The first failing test decides the message. Emptiness comes first because two empty fields would
// agree with each other. Both comparisons ignore case: "Abc1" confirmed by "abc1" passes, and the
// initial password in other capitals is still refused.
QString AdminPasswordDialog::refusal(const QString& password, const QString& confirmation)
{
    if (password.isEmpty())
        return QStringLiteral("パスワードを入力して下さい。");
    if (password.compare(confirmation, Qt::CaseInsensitive) != 0)
        return QStringLiteral("パスワードが違います。もう一度入力して下さい。");
    if (password.compare(defaultAdminPassword(), Qt::CaseInsensitive) == 0)
        return QStringLiteral("初期パスワードとは違うパスワードを入力して下さい。");
    return QString();
}

void AdminPasswordDialog::btnOkClick()
{
    const QString why = refusal(kedtPassword->text(), kedtPasswordCheck->text());
    if (!why.isEmpty()) {
        funcMsgDlg(why, MsgKind::Error);
        kedtPassword->clear();
        kedtPasswordCheck->clear();
        kedtPassword->setFocus();
        return;
    }
    // Copied before the fields are cleared, and with the capitals of the first field, as the
    // confirmation may differ in case.
    accepted_ = kedtPassword->text();
    kedtPassword->clear();
    kedtPasswordCheck->clear();
    accept();
}

}  // namespace wd
