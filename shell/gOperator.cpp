/*
 * Looks an operator up by code, checks the typed password against the stored one and, on a match,
 * makes that operator the current one in LogonOpCode, SysDef and OpMNAdmin. The dialog only
 * collects the two texts: its OK button hands them to funcSetOpInf, and the returned number
 * decides whether it closes or which edit gets the focus back. SysDef is filled only after the
 * password has matched, and each negative result leaves LogonOpCode empty. Keys typed in the edits
 * and buttons pass through eventFilter first, which handles Esc, Enter and Up itself.
 */
#include "shell/gOperator.h"

#include "foundation/controls/KeyEdit.h"
#include "foundation/core/gDataModule1.h"
#include "foundation/core/uFunction.h"
#include "foundation/core/uGfunc.h"
#include "foundation/core/uGlobal.h"
#include "platform/core/workstation.h"
#include "platform/db/Table.h"
#include "shell/gMain.h"
#include "shell/OperatorPassword.h"
#include "shell/OperatorTable.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace wd {

QString LogonOpCode;

QString funcGetPCName()
{
    return workstationName();
}

void funcGetIPAddress(int& ip1, int& ip2, int& ip3, int& ip4)
{
    ip1 = ip2 = ip3 = ip4 = 0;
}

// LogonOpCode is set before anything has been checked, so each way out except success has to clear
// it again. An error raised after the password matched, for example while the row is posted, also
// ends in -3.
int funcSetOpInf(const QString& opCode, const QString& password)
{
    // A code over four characters becomes empty, so "12345" is refused with -1 without a search.
    // The dialog's edit stops at four characters, but other callers may pass more.
    LogonOpCode = opCode.size() > 4 ? QString() : opCode;
    try {
        db::Database keltonDb(QString::fromLatin1(kAliasDB));
        db::Table t(keltonDb, QString::fromLatin1(kOperatorTable));
        if (LogonOpCode.isEmpty() || !t.locate(QStringLiteral("OpCode"), {LogonOpCode})) {
            LogonOpCode.clear();
            funcMsgDlg(QStringLiteral("指定したオペレータコードは登録されていません。"), MsgKind::Information);
            return -1;
        }
        const QString stored = t[QStringLiteral("Password")].asString();
        const PasswordCheck check = checkPassword(password, stored);
        if (check == PasswordCheck::Mismatch) {
            LogonOpCode.clear();
            funcMsgDlg(QStringLiteral("パスワードが違います。"), MsgKind::Information);
            return -2;
        }
        // The typed password is known to be right here, the one moment when its protected form can
        // be made to replace the clear one. The row edited is the one located above.
        if (check == PasswordCheck::MatchClear) {
            const QString protectedForm = protectPassword(password);
            t.edit();
            t[QStringLiteral("Password")].setAsString(protectedForm);
            t.post();
        }
        int ip1, ip2, ip3, ip4;
        funcGetIPAddress(ip1, ip2, ip3, ip4);
        setRecordText(SysDef.PCName, funcGetPCName());
        SysDef.IP1 = ip1;
        SysDef.IP2 = ip2;
        SysDef.IP3 = ip3;
        SysDef.IP4 = ip4;
        // Code and name come from the table row, not from what was typed.
        setRecordText(SysDef.OPCode, t[QStringLiteral("OpCode")].asString());
        setRecordText(SysDef.OPName, t[QStringLiteral("OpName")].asString());
        SysDef.Level = t[QStringLiteral("JobLevel")].asInteger();
        // A table without this column gives no right. The assignment runs at each successful
        // logon, so the previous operator's right does not carry over.
        const db::Field mn = t.findField(QStringLiteral("MNAdmin"));
        OpMNAdmin = mn.isValid() && mn.asBoolean();
        t.close();
        // Must follow the assignments above, since it is handed SysDef as filled so far.
        funcDllSysdefWrite(SysDef);
        // The pointer may be null, and the logon then succeeds without touching the main window.
        // Level 3 passes false, level 4 passes true.
        if (fmMain)
            fmMain->procOperatorEntriesShow(SysDef.Level >= 4);
        return 0;
    } catch (const db::DbError& e) {
        // Both handlers clear the code, report the error and fall through to the -3 at the end.
        LogonOpCode.clear();
        procDBEngineError(e, QStringLiteral("ログオン"), QStringLiteral("funcSetOpInf"));
    } catch (const std::exception& e) {
        LogonOpCode.clear();
        procDatabaseError(QString::fromLocal8Bit(e.what()), QStringLiteral("ログオン"),
                          QStringLiteral("funcSetOpInf"));
    }
    return -3;
}

TfmOperator::TfmOperator(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("fmOperator"));
    setWindowTitle(QStringLiteral("ログオン"));
    setModal(true);

    auto* codeLabel = new QLabel(QStringLiteral("オペレータコード"), this);
    kedtOpCode = new TKeyEdit(this);
    kedtOpCode->setObjectName(QStringLiteral("kedtOpCode"));
    kedtOpCode->setMaxLength(4);
    kedtOpCode->setAttribute(Qt::WA_InputMethodEnabled, false);
    kedtOpCode->setToolTip(QStringLiteral("登録されているオペレータコードを入力します。"));
    auto* passLabel = new QLabel(QStringLiteral("パスワード"), this);
    kedtPassword = new TKeyEdit(this);
    kedtPassword->setObjectName(QStringLiteral("kedtPassword"));
    kedtPassword->setEchoMode(QLineEdit::Password);
    kedtPassword->setAttribute(Qt::WA_InputMethodEnabled, false);
    kedtPassword->setToolTip(QStringLiteral("オペレータのパスワードを入力します。"));

    btnF1 = new QPushButton(QStringLiteral("F1:ヘルプ"), this);
    btnF1->setToolTip(QStringLiteral("ログオンの操作説明を開きます。"));
    btnEsc = new QPushButton(QStringLiteral("キャンセル"), this);
    btnEsc->setToolTip(QStringLiteral("「ルフェリオ１６ クライアント」を中止します。"));
    btnOk = new QPushButton(QStringLiteral("OK"), this);
    btnOk->setToolTip(QStringLiteral("指定されたオペレータコードでログオンします。"));
    // QDialog lets Enter in an edit press an auto-default button. With that off, Enter does only
    // what eventFilter gives it.
    for (QPushButton* b : {btnF1, btnEsc, btnOk})
        b->setAutoDefault(false);
    pnlMessage = new QLabel(this);
    pnlMessage->setFrameShape(QFrame::Panel);
    pnlMessage->setFrameShadow(QFrame::Sunken);

    auto* fields = new QGridLayout;
    fields->addWidget(codeLabel, 0, 0);
    fields->addWidget(kedtOpCode, 0, 1);
    fields->addWidget(passLabel, 1, 0);
    fields->addWidget(kedtPassword, 1, 1);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(btnF1);
    buttons->addStretch();
    buttons->addWidget(btnOk);
    buttons->addWidget(btnEsc);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(fields);
    layout->addLayout(buttons);
    layout->addWidget(pnlMessage);

    connect(btnOk, &QPushButton::clicked, this, &TfmOperator::btnOkClick);
    connect(btnEsc, &QPushButton::clicked, this, &QDialog::reject);
    connect(btnF1, &QPushButton::clicked, this, [] { procHelpTopic(QStringLiteral("html\\topic6-3.htm")); });
    // The signal covers the whole application, so the slot has to sort out the widgets of other
    // windows.
    connect(qApp, &QApplication::focusChanged, this, &TfmOperator::focusChanged);
    kedtOpCode->installEventFilter(this);
    kedtPassword->installEventFilter(this);
    for (QPushButton* b : {btnF1, btnEsc, btnOk})
        b->installEventFilter(this);
}

void TfmOperator::btnOkClick()
{
    // funcSetOpInf has already told the user the reason, so only the focus and the dialog's result
    // are settled here. After -1 the typed code stays for correction; after -2 the password is
    // emptied.
    switch (funcSetOpInf(kedtOpCode->text(), kedtPassword->text())) {
    case 0:
        accept();
        break;
    case -1:
        kedtOpCode->setFocus();
        break;
    case -2:
        kedtPassword->clear();
        kedtPassword->setFocus();
        break;
    // Reached with -3: a database error ends the dialog as if it had been cancelled.
    default:
        reject();
        break;
    }
}

void TfmOperator::keyReleaseEvent(QKeyEvent* e)
{
    if (e->modifiers() == Qt::NoModifier && e->key() == Qt::Key_F1) {
        btnF1->click();
        return;
    }
    QDialog::keyReleaseEvent(e);
}

bool TfmOperator::eventFilter(QObject* watched, QEvent* e)
{
    if (e->type() != QEvent::KeyPress)
        return QDialog::eventFilter(watched, e);
    auto* k = static_cast<QKeyEvent*>(e);
    // Enter on the numeric keypad arrives with KeypadModifier, so it has to count as unmodified
    // too.
    const bool plain = k->modifiers() == Qt::NoModifier || k->modifiers() == Qt::KeypadModifier;
    if (k->key() == Qt::Key_Escape && plain) {
        // The edits swallow Esc; everywhere else it gives up the logon.
        if (watched != kedtOpCode && watched != kedtPassword)
            reject();
        // Returned for the edits as well, because QDialog rejects on an Esc that reaches it.
        return true;
    }
    if ((k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter) && plain) {
        // Needed because a push button that is neither default nor auto-default ignores Enter and
        // reacts only to Space.
        if (auto* b = qobject_cast<QPushButton*>(watched)) {
            b->click();
            return true;
        }
        // Enter here only moves to OK; a second Enter, now on the button, logs on.
        if (watched == kedtPassword) {
            btnOk->setFocus();
            return true;
        }
    }
    if (watched == kedtPassword && k->key() == Qt::Key_Up && plain) {
        kedtOpCode->setFocus();
        return true;
    }
    return QDialog::eventFilter(watched, e);
}

void TfmOperator::focusChanged(QWidget*, QWidget* now)
{
    // now is null when the application loses the focus; the last hint then stays on display.
    if (now && now->window() == this)
        pnlMessage->setText(now->toolTip());
}

}  // namespace wd
