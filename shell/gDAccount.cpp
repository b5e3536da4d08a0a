/*
 * Edits the communication settings in two modal dialogs that share one TCommSettings record.
 * TfmDAccount fills its edits in FormShow and keeps the whole record in held_; fromWindow lays the
 * edits over held_, so details with no edit of their own there survive. TfmDSyousai works on held_
 * by reference and changes it only on OK. Button5Click is the one way to the file: it checks,
 * writes and closes, and it also runs after the details dialog.
 */
#include "shell/gDAccount.h"

#include "foundation/controls/FieldEdit.h"
#include "foundation/controls/KeyEdit.h"
#include "foundation/controls/KeyMaskEdit.h"
#include "foundation/core/uGfunc.h"

#include <QCheckBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpressionValidator>
#include <QVBoxLayout>

namespace wd {

namespace {

// Builds an edit with the settings both dialogs share. The constructors read maxLength back from
// the edit for procFieldRule, so the limit is given in this one place for each field. secret shows
// the typing as password dots.
template <class Edit>
Edit* makeEdit(QWidget* parent, const char* name, int maxLength, bool secret = false)
{
    auto* e = new Edit(parent);
    e->setObjectName(QString::fromLatin1(name));
    e->setMaxLength(maxLength);
    e->setAttribute(Qt::WA_InputMethodEnabled, false);
    if (secret)
        e->setEchoMode(QLineEdit::Password);
    return e;
}

}  // namespace

// ---------------------------------------------------------------- details

TfmDSyousai::TfmDSyousai(TCommSettings& held, QWidget* parent) : QDialog(parent), held_(held)
{
    setObjectName(QStringLiteral("fmDSyousai"));
    setWindowTitle(QStringLiteral("詳細設定"));
    setModal(true);

    auto* auth = new QGroupBox(QStringLiteral("認証方法"), this);
    RadioButton3 = new QRadioButton(QStringLiteral("POP before SMTP"), auth);
    RadioButton3->setObjectName(QStringLiteral("RadioButton3"));
    RadioButton4 = new QRadioButton(QStringLiteral("SMTP AUTH (SMTP認証）"), auth);
    RadioButton4->setObjectName(QStringLiteral("RadioButton4"));
    auto* authLayout = new QVBoxLayout(auth);
    authLayout->addWidget(RadioButton3);
    authLayout->addWidget(RadioButton4);

    // Each pair of radio buttons has its own group box as parent, which is what makes the pairs
    // exclusive separately. Under one parent, choosing a logon would clear the authentication
    // method.
    auto* logon = new QGroupBox(QStringLiteral("ログオン情報"), this);
    RadioButton1 = new QRadioButton(QStringLiteral("受信メールサーバー(POP3)と同じ設定を使用する"), logon);
    RadioButton1->setObjectName(QStringLiteral("RadioButton1"));
    RadioButton2 = new QRadioButton(QStringLiteral("次のアカウントとパスワードでログオンする"), logon);
    RadioButton2->setObjectName(QStringLiteral("RadioButton2"));
    Label1 = new QLabel(QStringLiteral("アカウント名"), logon);
    Label2 = new QLabel(QStringLiteral("パスワード"), logon);
    KeyMaskEdit1 = makeEdit<TKeyMaskEdit>(logon, "KeyMaskEdit1", 35);
    KeyMaskEdit2 = makeEdit<TKeyMaskEdit>(logon, "KeyMaskEdit2", 35, true);
    auto* logonLayout = new QFormLayout(logon);
    logonLayout->addRow(RadioButton1);
    logonLayout->addRow(RadioButton2);
    logonLayout->addRow(Label1, KeyMaskEdit1);
    logonLayout->addRow(Label2, KeyMaskEdit2);

    auto* port = new QGroupBox(QStringLiteral("ポート番号"), this);
    KeyMaskEdit3 = makeEdit<TKeyMaskEdit>(port, "KeyMaskEdit3", 5);
    // Lets through digits and also an empty text; which numbers are accepted is decided by
    // funcPortAllowed on OK.
    KeyMaskEdit3->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]*")), this));
    auto* portLayout = new QFormLayout(port);
    portLayout->addRow(QStringLiteral("送信ポート番号"), KeyMaskEdit3);
    procFieldRule(KeyMaskEdit1, FieldRule::text(QStringLiteral("アカウント名"), KeyMaskEdit1->maxLength()));
    procFieldRule(KeyMaskEdit2, FieldRule::text(QStringLiteral("パスワード"), KeyMaskEdit2->maxLength()));
    portLayout->addRow(new QLabel(QStringLiteral("(標準は 25 サブミッションは 587 )"), port));

    Button1 = new QPushButton(QStringLiteral("ＯＫ"), this);
    Button1->setObjectName(QStringLiteral("Button1"));
    Button2 = new QPushButton(QStringLiteral("キャンセル"), this);
    Button2->setObjectName(QStringLiteral("Button2"));
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(Button1);
    buttons->addWidget(Button2);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(auth);
    layout->addWidget(logon);
    layout->addWidget(port);
    layout->addLayout(buttons);

    (held_.SmtpAuth ? RadioButton4 : RadioButton3)->setChecked(true);
    (held_.OwnLogon ? RadioButton2 : RadioButton1)->setChecked(true);
    KeyMaskEdit1->setText(held_.SmtpAccount);
    KeyMaskEdit2->setText(held_.SmtpPassword);
    KeyMaskEdit3->setText(held_.Port);
    // The toggled signals are connected only below, so the starting state has to be worked out by
    // this call.
    enableLogon();

    // One change of choice toggles two buttons and so calls enableLogon twice. It works everything
    // out from the buttons' present state, so the repeat changes nothing.
    for (QRadioButton* r : {RadioButton1, RadioButton2, RadioButton3, RadioButton4})
        connect(r, &QRadioButton::toggled, this, &TfmDSyousai::enableLogon);
    connect(Button1, &QPushButton::clicked, this, &TfmDSyousai::Button1Click);
    connect(Button2, &QPushButton::clicked, this, &QDialog::reject);
}

// The choice of logon is open only with SMTP AUTH, and the account and password only when
// RadioButton2 is chosen as well. With POP before SMTP both edits are grey even if RadioButton2 is
// still checked. Disabled edits keep their text, and Button1Click stores it all the same, so it is
// there again after a switch back.
void TfmDSyousai::enableLogon()
{
    const bool smtpAuth = RadioButton4->isChecked();
    RadioButton1->setEnabled(smtpAuth);
    RadioButton2->setEnabled(smtpAuth);
    const bool own = smtpAuth && RadioButton2->isChecked();
    for (QWidget* w : std::initializer_list<QWidget*>{Label1, Label2, KeyMaskEdit1, KeyMaskEdit2})
        w->setEnabled(own);
}

// A refused port leaves the dialog open with the focus on it. held_ is written only after that
// check, so a refused or cancelled dialog leaves the caller's record as it was.
void TfmDSyousai::Button1Click()
{
    if (!funcPortAllowed(KeyMaskEdit3->text())) {
        funcMsgDlg(QStringLiteral("このポート番号は通信用ではありません。"), MsgKind::Information);
        KeyMaskEdit3->setFocus();
        return;
    }
    // Reading the opposite button is enough: the constructor checks one of each pair, and an
    // exclusive button cannot be unchecked by a click on itself.
    held_.SmtpAuth = !RadioButton3->isChecked();
    held_.OwnLogon = !RadioButton1->isChecked();
    held_.SmtpAccount = KeyMaskEdit1->text();
    held_.SmtpPassword = KeyMaskEdit2->text();
    held_.Port = KeyMaskEdit3->text();
    accept();
}

// ---------------------------------------------------------------- settings

TfmDAccount::TfmDAccount(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("fmDAccount"));
    setWindowTitle(QStringLiteral("通信情報設定"));
    setModal(true);

    // editOf finds these edits by object name, so a name changed here must be changed in its table
    // too.
    KeyMaskEdit1 = makeEdit<TKeyEdit>(this, "KeyMaskEdit1", 35);
    KeyEdit2 = makeEdit<TKeyEdit>(this, "KeyEdit2", 35, true);
    KeyEdit3 = makeEdit<TKeyEdit>(this, "KeyEdit3", 35);
    KeyEdit4 = makeEdit<TKeyEdit>(this, "KeyEdit4", 35);
    KeyEdit5 = makeEdit<TKeyEdit>(this, "KeyEdit5", 35);
    KeyEdit6 = makeEdit<TKeyEdit>(this, "KeyEdit6", 10, true);
    KeyEdit7 = makeEdit<TKeyEdit>(this, "KeyEdit7", 50);
    KeyEdit1 = makeEdit<TKeyEdit>(this, "KeyEdit1", 50);
    CheckBox1 = new QCheckBox(QStringLiteral("サーバーにｺﾋﾟｰを置く"), this);
    CheckBox1->setObjectName(QStringLiteral("CheckBox1"));
    CheckBox2 = new QCheckBox(QStringLiteral("Base64でデコードする"), this);
    CheckBox2->setObjectName(QStringLiteral("CheckBox2"));
    // Hidden, but still filled by FormShow and read by fromWindow, so a stored Base64 setting
    // survives a save.
    CheckBox2->hide();
    CheckBox3 = new QCheckBox(QStringLiteral("送信時に認証する"), this);
    CheckBox3->setObjectName(QStringLiteral("CheckBox3"));

    auto* form = new QFormLayout;
    // The settings file holds each in its bytes.
    const std::pair<QLineEdit*, const char*> texts[] = {
        {KeyMaskEdit1, "アカウント名"}, {KeyEdit2, "アカウントパスワード"}, {KeyEdit3, "自社名"},
        {KeyEdit1, "自社メールアドレス"}, {KeyEdit4, "受信メール(POP3)サーバー名"},
        {KeyEdit5, "送信メール(SMTP)サーバー名"}, {KeyEdit6, "暗号解読用パスワード"}, {KeyEdit7, "相手メールアドレス"}};
    // The limits are those given to makeEdit above: 10 for the decryption password, 50 for the two
    // mail addresses, 35 for the others.
    for (const auto& [e, caption] : texts)
        procFieldRule(e, FieldRule::text(QString::fromUtf8(caption), e->maxLength()));
    form->addRow(QStringLiteral("アカウント名"), KeyMaskEdit1);
    form->addRow(QStringLiteral("アカウントパスワード"), KeyEdit2);
    form->addRow(QStringLiteral("自社名（件名に含まれる）"), KeyEdit3);
    form->addRow(QStringLiteral("自社メールアドレス"), KeyEdit1);
    form->addRow(QStringLiteral("受信メール(POP3)サーバー名"), KeyEdit4);
    form->addRow(QStringLiteral("送信メール(SMTP)サーバー名"), KeyEdit5);
    form->addRow(QStringLiteral("暗号解読用パスワード"), KeyEdit6);
    form->addRow(QStringLiteral("相手メールアドレス"), KeyEdit7);
    form->addRow(CheckBox1);
    form->addRow(CheckBox2);
    form->addRow(CheckBox3);

    Button1 = new QPushButton(QStringLiteral("詳細"), this);
    Button1->setObjectName(QStringLiteral("Button1"));
    Button5 = new QPushButton(QStringLiteral("OK"), this);
    Button5->setObjectName(QStringLiteral("Button5"));
    BitBtnOK = new QPushButton(QStringLiteral("キャンセル"), this);
    BitBtnOK->setObjectName(QStringLiteral("BitBtnOK"));
    // QDialog makes its push buttons auto-default, and Enter in an edit would then click one of
    // them.
    for (QPushButton* b : {Button1, Button5, BitBtnOK})
        b->setAutoDefault(false);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(Button1);
    buttons->addStretch();
    buttons->addWidget(Button5);
    buttons->addWidget(BitBtnOK);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(form);
    layout->addLayout(buttons);

    connect(Button5, &QPushButton::clicked, this, [this] { Button5Click(); });
    connect(BitBtnOK, &QPushButton::clicked, this, &QDialog::reject);
    connect(Button1, &QPushButton::clicked, this, &TfmDAccount::Button1Click);
}

// Every show reads the settings again, so text left unsaved from an earlier showing is replaced.
void TfmDAccount::showEvent(QShowEvent* e)
{
    QDialog::showEvent(e);
    FormShow();
}

void TfmDAccount::FormShow()
{
    TCommSettings s;
    funcDaaiRead(s);
    KeyMaskEdit1->setText(s.AccountName);
    KeyEdit2->setText(s.AccountPassword);
    KeyEdit3->setText(s.CompanyName);
    KeyEdit4->setText(s.Pop3Server);
    KeyEdit5->setText(s.SmtpServer);
    KeyEdit6->setText(s.DecryptPassword);
    KeyEdit7->setText(s.HostAddress);
    KeyEdit1->setText(s.OwnAddress);
    CheckBox1->setChecked(s.LeaveCopy);
    CheckBox2->setChecked(s.Base64);
    CheckBox3->setChecked(s.AuthOnSend);
    // The whole record is kept, not only what the edits show: SmtpAuth, OwnLogon, Port and the
    // SMTP account have no control here and come back out through fromWindow.
    held_ = s;
    KeyMaskEdit1->setFocus();
}

// Starts from held_ and overwrites only the fields that have a control in this window. A field
// added to the record without a control is carried through unchanged.
TCommSettings TfmDAccount::fromWindow() const
{
    TCommSettings s = held_;
    s.AccountName = KeyMaskEdit1->text();
    s.AccountPassword = KeyEdit2->text();
    s.CompanyName = KeyEdit3->text();
    s.Pop3Server = KeyEdit4->text();
    s.SmtpServer = KeyEdit5->text();
    s.DecryptPassword = KeyEdit6->text();
    s.HostAddress = KeyEdit7->text();
    s.OwnAddress = KeyEdit1->text();
    s.LeaveCopy = CheckBox1->isChecked();
    s.Base64 = CheckBox2->isChecked();
    s.AuthOnSend = CheckBox3->isChecked();
    return s;
}

// Turns the field name given by funcDaaiCheck into the edit to correct. The numbering does not
// follow the form: OwnAddress is KeyEdit1 and AccountName is KeyMaskEdit1. An unknown name gives
// nullptr, and the caller then leaves the focus where it is.
TKeyEdit* TfmDAccount::editOf(const QString& field) const
{
    static const char* const names[][2] = {
        {"AccountName", "KeyMaskEdit1"}, {"AccountPassword", "KeyEdit2"}, {"CompanyName", "KeyEdit3"},
        {"OwnAddress", "KeyEdit1"},      {"Pop3Server", "KeyEdit4"},      {"SmtpServer", "KeyEdit5"},
        {"DecryptPassword", "KeyEdit6"}, {"HostAddress", "KeyEdit7"}};
    for (const auto& n : names)
        if (field == QLatin1String(n[0]))
            return findChild<TKeyEdit*>(QString::fromLatin1(n[1]));
    return nullptr;
}

// The check comes first, so nothing is written while a field needs correcting. A failed check and
// NotDeletable keep the window open and return false. WriteFailed is reported and then closes the
// window as Saved does, so true means closed, not written.
bool TfmDAccount::Button5Click()
{
    const TCommSettings s = fromWindow();
    const TDaaiCheck check = funcDaaiCheck(s);
    if (!check.message.isEmpty()) {
        funcMsgDlg(check.message, MsgKind::Information);
        if (TKeyEdit* e = editOf(check.field))
            e->setFocus();
        return false;
    }
    switch (funcDaaiWrite(s)) {
    case DaaiSave::NotDeletable:
        funcMsgDlg(QStringLiteral("設定ファイルが削除できません。"), MsgKind::Information);
        return false;
    case DaaiSave::WriteFailed:
        funcMsgDlg(QStringLiteral("設定ファイルが書き込めません。"), MsgKind::Error);
        break;
    case DaaiSave::Saved:
        break;
    }
    accept();
    return true;
}

void TfmDAccount::Button1Click()
{
    {
        // The dialog gets held_ itself, so its OK changes the very record fromWindow builds on.
        // The inner block destroys the dialog before the save begins, and that save closes this
        // window too when it goes through.
        TfmDSyousai details(held_, this);
        details.exec();
    }
    // The details are kept with the settings at once, whichever way the
    // details dialog was left.
    Button5Click();
}

}  // namespace wd
