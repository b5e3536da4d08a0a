/*
 * Registers operators: a grid lists them, and the edits beside it add or change one at a time.
 * Enter or a double click on a row asks for that operator's password and loads the edits; F2
 * empties them for a new one. There is no save button: leaving the group of edits, or Enter in the
 * last field, runs ExitCheck, which checks and stores the entry and refills the grid. editing_,
 * adding_ and gridCode_ hold the state between these steps, and focusChanged acts only while
 * editing_ is set. The free functions hold the rules and the writing, apart from the window.
 */
#include "shell/gOpInfSet.h"

#include "foundation/controls/FieldEdit.h"
#include "foundation/controls/KeyEdit.h"
#include "foundation/core/uFunction.h"
#include "foundation/core/uGfunc.h"
#include "foundation/core/uGlobal.h"
#include "platform/db/Query.h"
#include "platform/db/Table.h"
#include "platform/widgets/grid.h"
#include "shell/gOpHozon.h"
#include "shell/gPassword.h"
#include "shell/OperatorPassword.h"
#include "shell/OperatorTable.h"

#include <QApplication>
#include <QCloseEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace wd {

namespace {

const QString kCaption = QStringLiteral("オペレータ登録");
const QString kAdmin = QString::fromLatin1(kAdminOpCode);

// Goes by the code the row had when it was loaded, not by what the code edit holds now. A new
// entry is not the administrator's row, even if that code is typed.
bool isAdminRow(const OperatorEntry& e)
{
    return !e.adding && e.gridCode == kAdmin;
}

// The password a row will have once saved: the typed one, else the stored.
bool keepsDefaultPassword(const db::Database& keltonDb, const OperatorEntry& e)
{
    // Letter case does not count, so the default password typed in other capitals is still the
    // default. An empty edit means the password is not being changed, and then the stored one
    // decides.
    if (!e.password.isEmpty())
        return e.password.compare(defaultAdminPassword(), Qt::CaseInsensitive) == 0;
    return adminHasDefaultPassword(keltonDb);
}

}  // namespace

// Built once, at the first call, and shared: the window gives these rules to its edits and
// funcOperatorSave applies them again to what is stored.
const FieldRules& funcOperatorRules()
{
    static const FieldRules rules{
        {QStringLiteral("OpCode"), FieldRule::digitCode(QStringLiteral("オペレータコード"), 4)},
        // The column holds sixteen bytes, which the hint of the edit names.
        {QStringLiteral("OpName"), FieldRule::name(QStringLiteral("オペレータ名"), 16)},
        {QStringLiteral("JobLevel"),
         FieldRule::count(QStringLiteral("レベル"), 1, 3).withMessage(QStringLiteral("レベルは１～３の値を入力して下さい。"))},
        {QStringLiteral("Password"), FieldRule::text(QStringLiteral("パスワード"), 10)},
        {QStringLiteral("Confirmation"), FieldRule::text(QStringLiteral("パスワードの確認"), 10)},
    };
    return rules;
}

// Gives the message that forbids the entry, or an empty string when it may stand. The flag may be
// held by an operator only once the administrator's password is no longer the default. Ticking it
// on another row looks at the administrator's stored password; on the administrator's own row a
// newly typed password counts already.
QString funcMNAdminRefusal(const db::Database& keltonDb, const OperatorEntry& e)
{
    if (e.mnAdmin) {
        if (!isAdminRow(e)) {
            if (adminHasDefaultPassword(keltonDb))
                return QStringLiteral("マイナンバー管理者にチェックを入れる場合はオペレータ［5903:システム管理者］の"
                                      "パスワードを変更して下さい。");
        } else if (keepsDefaultPassword(keltonDb, e)) {
            return QStringLiteral("マイナンバー管理者にチェックを入れる場合はパスワードを変更して下さい。");
        }
        return QString();
    }
    // The flag is off here, yet the administrator's row is still refused if it would keep the
    // default password while another operator holds the flag. Taking the flag from any other
    // operator passes.
    if (isAdminRow(e) && keepsDefaultPassword(keltonDb, e)) {
        db::Query q(keltonDb, QStringLiteral("SELECT COUNT(*) AS N FROM mOperator WHERE OpCode <> :Admin AND MNAdmin = :On"));
        q.bind(QStringLiteral("Admin"), kAdmin);
        q.bind(QStringLiteral("On"), true);
        q.open();
        if (q[QStringLiteral("N")].asInteger() > 0)
            return QStringLiteral("既にマイナンバー管理者が存在します。オペレータ［5903:システム管理者］の"
                                  "パスワードを変更して下さい。");
    }
    return QString();
}

// Checks the entry and writes it, giving None or the field that needs correcting. Nothing is
// written until all checks have passed. Database errors are thrown to the caller.
OperatorField funcOperatorSave(const db::Database& keltonDb, const OperatorEntry& e)
{
    // Compared without regard to case, as in the test for the default password.
    if (e.password.compare(e.confirmation, Qt::CaseInsensitive) != 0) {
        funcMsgDlg(QStringLiteral("パスワードが違います。もう一度入力して下さい。"), MsgKind::Error);
        return OperatorField::Password;
    }
    const bool admin = isAdminRow(e);
    // The administrator keeps its code and level whatever the edits hold.
    const QString code = admin ? kAdmin : e.opCode;
    db::Table t(keltonDb, QString::fromLatin1(kOperatorTable));
    // A code already in the table is refused unless it is the edited row's own. Editing 0012 and
    // leaving it passes; changing it to an existing 0034 is refused, and so is adding a second
    // 0012.
    if (t.locate(QStringLiteral("OpCode"), {code}) &&
        !(!e.adding && code.compare(e.gridCode, Qt::CaseInsensitive) == 0)) {
        funcMsgDlg(QStringLiteral("オペレータコード ") + code + QStringLiteral(" は登録済みです。違うコードで登録し直して下さい。"),
                   MsgKind::Error);
        return OperatorField::Code;
    }
    // A code of blanks alone counts as missing.
    if (funcTrim(code).isEmpty()) {
        funcMsgDlg(QStringLiteral("オペレータコードを入力して下さい。"), MsgKind::Error);
        return OperatorField::Code;
    }
    const int level = admin ? kAdminJobLevel : e.jobLevel;
    // The administrator's level comes from kAdminJobLevel and not from the edit, so its upper
    // bound is 4; for others the range is 1 to 3.
    if (level < 1 || level > (admin ? 4 : 3)) {
        funcMsgDlg(QStringLiteral("レベルは１～３の値を入力して下さい。"), MsgKind::Error);
        return OperatorField::Level;
    }
    // What the edits hold is stored only as their rules read it: a code of
    // half-width digits, a name, a password that fits its field.
    const FieldRules& rules = funcOperatorRules();
    // The level is not in this list, because its range has just been tested. The first value that
    // does not fit decides which field is returned.
    const std::pair<OperatorField, std::pair<QString, QVariant>> typed[] = {
        {OperatorField::Code, {QStringLiteral("OpCode"), code}},
        {OperatorField::Name, {QStringLiteral("OpName"), e.opName}},
        {OperatorField::Password, {QStringLiteral("Password"), e.password}},
    };
    for (const auto& [field, value] : typed)
        if (!rules.fits({value}))
            return field;
    // A new operator logs on with a password of his own, never with none.
    if (e.adding && e.password.isEmpty()) {
        funcMsgDlg(QStringLiteral("パスワードを入力して下さい。"), MsgKind::Error);
        return OperatorField::Password;
    }
    // Stays empty when an existing operator's password edit was left blank; the Password column is
    // then not written and the old password remains.
    QString stored;
    if (e.adding || !e.password.isEmpty())
        stored = protectPassword(e.password);
    if (e.adding) {
        t.append();
    } else {
        // The record is looked up again under its old code, because the earlier search was for the
        // new one. When 0012 becomes 0034, that search found nothing, and the edit has to start
        // from 0012. If the record has gone meanwhile, this throws.
        if (!t.locate(QStringLiteral("OpCode"), {e.gridCode}))
            throw db::DbError(db::ErrorCode::RecordNotFound, e.gridCode);
        t.edit();
    }
    t[QStringLiteral("OpCode")].setAsString(code);
    t[QStringLiteral("OpName")].setAsString(e.opName);
    t[QStringLiteral("JobLevel")].setAsInteger(level);
    t[QStringLiteral("MNAdmin")].setAsBoolean(e.mnAdmin);
    if (!stored.isEmpty())
        t[QStringLiteral("Password")].setAsString(stored);
    t.post();
    return OperatorField::None;
}

TfmOpInfSet::TfmOpInfSet(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("fmOpInfSet"));
    setWindowTitle(kCaption);
    setModal(true);

    pgridPerfectGrid1 = new Grid(this);
    pgridPerfectGrid1->setObjectName(QStringLiteral("pgridPerfectGrid1"));
    pgridPerfectGrid1->setToolTip(
        QStringLiteral("[Enter]:設定変更  [F2]:追　加  [Esc]:ｷｬﾝｾﾙ  [↑↓]:行移動  [Pgup/Pgdn]:頁移動"));
    pgridPerfectGrid1->setCols(3);
    pgridPerfectGrid1->setFixedTops(1);
    const QString heads[3] = {QStringLiteral("コード"), QStringLiteral("名　前"), QStringLiteral("レベル")};
    const int widths[3] = {50, 140, 50};
    for (int c = 0; c < 3; ++c) {
        pgridPerfectGrid1->setCellText(-1, c, heads[c]);
        pgridPerfectGrid1->setColWidth(c, widths[c]);
        // The cells are not for typing; the grid only serves to pick a row, and changes are made
        // in the edits.
        pgridPerfectGrid1->setColEnabled(c, false);
    }

    // Each edit is read whole by the rule of its column when it is left: a
    // value too long is refused with its message, never cut.
    auto edit = [this](const QString& name, const QString& hint, const QString& column) {
        auto* e = new TKeyEdit(this);
        e->setObjectName(name);
        e->setToolTip(hint);
        e->installEventFilter(this);
        procFieldRule(e, funcOperatorRules().of(column));
        return e;
    };
    kdedtOpCode = edit(QStringLiteral("kdedtOpCode"),
                       QStringLiteral("オペレータコードを半角数字４桁以内で入力します。（半角スペース可）  [Esc]:ｷｬﾝｾﾙ"),
                       QStringLiteral("OpCode"));
    // The code consists of half-width digits, so the input method is kept off.
    kdedtOpCode->setAttribute(Qt::WA_InputMethodEnabled, false);
    kdedtOpName = edit(QStringLiteral("kdedtOpName"),
                       QStringLiteral("オペレータ名を全角８文字（半角１６文字）以内で入力します。  [Esc]:ｷｬﾝｾﾙ"),
                       QStringLiteral("OpName"));
    kdedtJobLevel = edit(QStringLiteral("kdedtJobLevel"),
                         QStringLiteral("オペレータの作業レベルを入力します。（範囲は１～３）  [Esc]:ｷｬﾝｾﾙ"),
                         QStringLiteral("JobLevel"));
    kdedtPassword = edit(QStringLiteral("kdedtPassword"),
                         QStringLiteral("パスワードを半角１０文字以内で入力します。  [Esc]:ｷｬﾝｾﾙ"), QStringLiteral("Password"));
    kdedtPassword->setEchoMode(QLineEdit::Password);
    kedtPasswordCheck = edit(QStringLiteral("kedtPasswordCheck"), QStringLiteral("パスワードの確認を行います。  [Esc]:ｷｬﾝｾﾙ"),
                             QStringLiteral("Confirmation"));
    kedtPasswordCheck->setEchoMode(QLineEdit::Password);
    pnlMNAdmin = new QWidget(this);
    pnlMNAdmin->setObjectName(QStringLiteral("pnlMNAdmin"));
    kdbcbMNAdmin = new QCheckBox(QStringLiteral("マイナンバー管理者"), pnlMNAdmin);
    kdbcbMNAdmin->setObjectName(QStringLiteral("kdbcbMNAdmin"));
    kdbcbMNAdmin->setToolTip(
        QStringLiteral("マイナンバーの登録・印刷・削除等を行う権限を与える場合にチェックします。"));
    kdbcbMNAdmin->installEventFilter(this);
    (new QHBoxLayout(pnlMNAdmin))->addWidget(kdbcbMNAdmin);
    connect(kdbcbMNAdmin, &QCheckBox::clicked, this, &TfmOpInfSet::kdbcbMNAdminClick);

    auto button = [this](const QString& name, const QString& text) {
        auto* b = new QPushButton(text, this);
        b->setObjectName(name);
        // In a QDialog, buttons take Enter by default; without this, Enter in an edit could press
        // one of them.
        b->setAutoDefault(false);
        return b;
    };
    bbtnF1 = button(QStringLiteral("bbtnF1"), QStringLiteral("F1:ヘルプ"));
    bbtnF2 = button(QStringLiteral("bbtnF2"), QStringLiteral("F2:追　加"));
    bbtnF3 = button(QStringLiteral("bbtnF3"), QStringLiteral("F3:保　存"));
    bbtnF4 = button(QStringLiteral("bbtnF4"), QStringLiteral("F4:復　元"));
    bbtnEsc = button(QStringLiteral("bbtnEsc"), QStringLiteral("Esc:ｷｬﾝｾﾙ"));
    bbtnOk = button(QStringLiteral("bbtnOk"), QStringLiteral("閉じる"));
    pnlMessage = new QLabel(this);
    pnlMessage->setFrameShape(QFrame::Panel);
    pnlMessage->setFrameShadow(QFrame::Sunken);

    auto* fields = new QGridLayout;
    const QString labels[5] = {QStringLiteral("コード"), QStringLiteral("名前"), QStringLiteral("レベル"),
                               QStringLiteral("パスワード"), QStringLiteral("確認")};
    TKeyEdit* edits[5] = {kdedtOpCode, kdedtOpName, kdedtJobLevel, kdedtPassword, kedtPasswordCheck};
    for (int i = 0; i < 5; ++i) {
        fields->addWidget(new QLabel(labels[i], this), i, 0);
        fields->addWidget(edits[i], i, 1);
    }
    fields->addWidget(pnlMNAdmin, 5, 0, 1, 2);
    auto* upper = new QHBoxLayout;
    upper->addWidget(pgridPerfectGrid1, 1);
    upper->addLayout(fields);
    auto* buttons = new QHBoxLayout;
    for (QPushButton* b : {bbtnF1, bbtnF2, bbtnF3, bbtnF4, bbtnEsc})
        buttons->addWidget(b);
    buttons->addStretch();
    buttons->addWidget(bbtnOk);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(upper);
    layout->addLayout(buttons);
    layout->addWidget(pnlMessage);

    connect(bbtnF1, &QPushButton::clicked, this, [] { procHelpTopic(QStringLiteral("html\\topic4-4-1.htm")); });
    connect(bbtnF2, &QPushButton::clicked, this, &TfmOpInfSet::bbtnF2Click);
    connect(bbtnF3, &QPushButton::clicked, this, &TfmOpInfSet::bbtnF3Click);
    connect(bbtnF4, &QPushButton::clicked, this, &TfmOpInfSet::bbtnF4Click);
    connect(bbtnEsc, &QPushButton::clicked, this, &TfmOpInfSet::bbtnEscClick);
    connect(bbtnOk, &QPushButton::clicked, this, &QDialog::close);
    connect(pgridPerfectGrid1, &QTableWidget::cellDoubleClicked, this, [this] { procEditStart(); });
    pgridPerfectGrid1->installEventFilter(this);
    // The application's signal gives both the old and the new widget, which is needed to tell a
    // move between the edits from leaving them.
    connect(qApp, &QApplication::focusChanged, this, &TfmOpInfSet::focusChanged);

    // Held as a callable so that procEditStart depends only on its answer: it takes the stored
    // password and returns true when the dialog was accepted.
    PasswordCheck = [this](const QString& stored) {
        TfmPassword dialog(stored, this);
        return dialog.exec() == QDialog::Accepted;
    };
    // All edits start locked until a row is opened or F2 is pressed.
    enableEdits(false, false);
    resize(607, 356);
}

// The check box panel shows only when the operator code in SysDef is the administrator's. This
// also decides which field is the last one: see the Enter handling in eventFilter.
void TfmOpInfSet::FormShow()
{
    pnlMNAdmin->setVisible(recordText(SysDef.OPCode) == kAdmin);
    procGridFill();
}

void TfmOpInfSet::procGridFill()
{
    try {
        // Read before the grid is emptied, so a database error leaves the rows already shown in
        // place.
        const QList<OperatorRow> rows = readOperators(db::Database(QString::fromLatin1(kOperatorFolder)));
        pgridPerfectGrid1->setItems(0);
        for (const OperatorRow& r : rows) {
            const int row = pgridPerfectGrid1->AddItem();
            pgridPerfectGrid1->setCellText(row, 0, r.opCode);
            pgridPerfectGrid1->setCellText(row, 1, r.opName);
            pgridPerfectGrid1->setCellText(row, 2, QString::number(r.jobLevel));
        }
        if (!rows.isEmpty())
            pgridPerfectGrid1->SelectCell(0, 0);
    } catch (const db::DbError& e) {
        procDBEngineError(e, kCaption, QStringLiteral("FormShow"));
    }
}

// Code and level are switched together because both are fixed for the administrator, while the
// other fields remain open to it.
void TfmOpInfSet::enableEdits(bool code, bool rest)
{
    kdedtOpCode->setEnabled(code);
    kdedtJobLevel->setEnabled(code);
    kdedtOpName->setEnabled(rest);
    kdedtPassword->setEnabled(rest);
    kedtPasswordCheck->setEnabled(rest);
    pnlMNAdmin->setEnabled(rest);
}

// Opens the selected row for editing and returns false when there is no row, the record is gone or
// the password is not given. The password is asked for before any state or edit changes, so a
// refusal leaves the window as it was.
bool TfmOpInfSet::procEditStart()
{
    const int row = pgridPerfectGrid1->Row();
    if (row < 0 || row >= pgridPerfectGrid1->Items())
        return false;
    const QString code = pgridPerfectGrid1->CellText(row, 0);
    try {
        db::Table t(db::Database(QString::fromLatin1(kOperatorFolder)), QString::fromLatin1(kOperatorTable));
        if (!t.locate(QStringLiteral("OpCode"), {code}))
            return false;
        if (!PasswordCheck(t[QStringLiteral("Password")].asString()))
            return false;
        adding_ = false;
        editing_ = true;
        // Remembers the code under which the record is stored, so that the save can find it after
        // the code edit has been changed.
        gridCode_ = code;
        kdedtOpCode->setText(code);
        kdedtOpName->setText(t[QStringLiteral("OpName")].asString());
        kdedtJobLevel->setText(QString::number(t[QStringLiteral("JobLevel")].asInteger()));
        kdbcbMNAdmin->setChecked(t[QStringLiteral("MNAdmin")].asBoolean());
    } catch (const db::DbError& e) {
        procDBEngineError(e, kCaption, QStringLiteral("PerfectGrid1DblClick"));
        return false;
    }
    // The stored password is not loaded into the edits. Left blank, they mean that it stays as it
    // is.
    kdedtPassword->clear();
    kedtPasswordCheck->clear();
    const bool admin = code == kAdmin;
    // The edits must be enabled before the focus is set, as a disabled widget cannot take it. For
    // the administrator the code edit stays disabled, so the name comes first.
    enableEdits(!admin, true);
    (admin ? kdedtOpName : kdedtOpCode)->setFocus();
    return true;
}

void TfmOpInfSet::bbtnF2Click()
{
    // F2 pressed again while adding would wipe what has been typed, so it is ignored.
    if (editing_ && adding_)
        return;
    adding_ = true;
    editing_ = true;
    gridCode_.clear();
    for (TKeyEdit* e : {kdedtOpCode, kdedtOpName, kdedtJobLevel, kdedtPassword, kedtPasswordCheck})
        e->clear();
    kdbcbMNAdmin->setChecked(false);
    enableEdits(true, true);
    kdedtOpCode->setFocus();
}

OperatorEntry TfmOpInfSet::currentEntry() const
{
    OperatorEntry e;
    e.adding = adding_;
    e.gridCode = gridCode_;
    e.opCode = kdedtOpCode->text();
    e.opName = kdedtOpName->text();
    e.jobLevel = funcStrToInt(kdedtJobLevel->text());
    e.password = kdedtPassword->text();
    e.confirmation = kedtPasswordCheck->text();
    e.mnAdmin = kdbcbMNAdmin->isChecked();
    return e;
}

void TfmOpInfSet::focusField(OperatorField f)
{
    switch (f) {
    case OperatorField::Code: kdedtOpCode->setFocus(); break;
    case OperatorField::Name: kdedtOpName->setFocus(); break;
    case OperatorField::Level: kdedtJobLevel->setFocus(); break;
    case OperatorField::Password:
    // A refusal over the flag is resolved by changing the password, so the focus goes there and
    // not to the check box.
    case OperatorField::MNAdmin: kdedtPassword->setFocus(); break;
    case OperatorField::None: break;
    }
}

// Checks a tick at once instead of waiting for the save; removing the tick is left to ExitCheck.
// Since setChecked does not send clicked, loading a row or taking the tick back does not come
// here.
void TfmOpInfSet::kdbcbMNAdminClick()
{
    if (!kdbcbMNAdmin->isChecked())
        return;
    try {
        const QString why = funcMNAdminRefusal(db::Database(QString::fromLatin1(kOperatorFolder)), currentEntry());
        if (!why.isEmpty()) {
            if (gridCode_ == kAdmin && !adding_)
                kdedtPassword->setFocus();
            kdbcbMNAdmin->setChecked(false);
            funcMsgDlg(why, MsgKind::Warning);
        }
    } catch (const db::DbError& e) {
        procDBEngineError(e, kCaption, QStringLiteral("kdbcbMNAdminClick"));
    }
}

// Tests the flag rule first, then saves. When either refuses the entry, the result is false, the
// focus goes to the field concerned and editing goes on with the typed values kept.
bool TfmOpInfSet::ExitCheck()
{
    if (!editing_)
        return false;
    const OperatorEntry entry = currentEntry();
    db::Database keltonDb(QString::fromLatin1(kOperatorFolder));
    try {
        const QString why = funcMNAdminRefusal(keltonDb, entry);
        if (!why.isEmpty()) {
            kdedtPassword->setFocus();
            funcMsgDlg(why, MsgKind::Warning);
            return false;
        }
    } catch (const db::DbError& e) {
        procDBEngineError(e, kCaption, QStringLiteral("ExitCheck"));
    }
    try {
        const OperatorField refused = funcOperatorSave(keltonDb, entry);
        if (refused != OperatorField::None) {
            focusField(refused);
            return false;
        }
    } catch (const db::DbError& e) {
        procDBEngineError(e, kCaption, QStringLiteral("PasswordCheckKeyPress"));
    } catch (const std::exception& e) {
        procDatabaseError(QString::fromLocal8Bit(e.what()), kCaption, QStringLiteral("PasswordCheckKeyPress"));
    }
    // Editing ends before the grid is refilled, so focus changes from here on do not start another
    // save.
    endEdit();
    procGridFill();
    return true;
}

void TfmOpInfSet::endEdit()
{
    // Cleared before the edits are disabled: disabling the focused edit moves the focus, and
    // focusChanged would take that for leaving the group and save the entry.
    editing_ = false;
    adding_ = false;
    gridCode_.clear();
    kdedtPassword->clear();
    kedtPasswordCheck->clear();
    enableEdits(false, false);
}

// Drops the entry without saving and returns to the grid. With nothing being edited it does
// nothing.
void TfmOpInfSet::bbtnEscClick()
{
    if (!editing_)
        return;
    endEdit();
    pgridPerfectGrid1->setFocus();
}

void TfmOpInfSet::bbtnF3Click()
{
    // An entry still open is dropped, so the file receives the operators as the table has them.
    endEdit();
    TfmOpHozon dialog(TfmOpHozon::Save, this);
    dialog.exec();
}

void TfmOpInfSet::bbtnF4Click()
{
    endEdit();
    TfmOpHozon dialog(TfmOpHozon::Restore, this);
    // Only a completed restore has changed the table, so only then is the grid read again.
    if (dialog.exec() == QDialog::Accepted)
        procGridFill();
}

// Plain function keys and Esc act on release by clicking their buttons, so key and mouse share one
// handler. With Shift, Ctrl or another modifier the key goes on to QDialog.
void TfmOpInfSet::keyReleaseEvent(QKeyEvent* e)
{
    if (e->modifiers() == Qt::NoModifier) {
        switch (e->key()) {
        case Qt::Key_Escape: bbtnEsc->click(); return;
        case Qt::Key_F1: bbtnF1->click(); return;
        case Qt::Key_F2: bbtnF2->click(); return;
        case Qt::Key_F3: bbtnF3->click(); return;
        case Qt::Key_F4: bbtnF4->click(); return;
        default: break;
        }
    }
    QDialog::keyReleaseEvent(e);
}

// Handles key presses of the widgets that had this filter installed. Returning true stops the key
// there; other keys take their normal way.
bool TfmOpInfSet::eventFilter(QObject* watched, QEvent* e)
{
    if (e->type() == QEvent::KeyPress) {
        auto* k = static_cast<QKeyEvent*>(e);
        const bool enter = k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter;
        if (watched == pgridPerfectGrid1 && enter) {
            procEditStart();
            return true;
        }
        if (watched == kedtPasswordCheck) {
            // The press stops here because QDialog closes on Esc. The release is not filtered, so
            // it can still reach keyReleaseEvent and cancel the entry.
            if (k->key() == Qt::Key_Escape)
                return true;
            if (enter) {
                kdbcbMNAdmin->setFocus();
                // With the check box hidden, the confirmation is the last field and Enter saves.
                // When it is visible, Enter only moves to it, and a second Enter there saves.
                if (!pnlMNAdmin->isVisible())
                    ExitCheck();
                return true;
            }
        }
        // Up goes back one field: from the check box to the confirmation, and from there to the
        // password.
        if ((watched == kedtPasswordCheck || watched == kdbcbMNAdmin) && k->key() == Qt::Key_Up) {
            (watched == kedtPasswordCheck ? static_cast<QWidget*>(kdedtPassword) : kedtPasswordCheck)->setFocus();
            return true;
        }
        if (watched == kdbcbMNAdmin && enter) {
            ExitCheck();
            return true;
        }
    }
    return QDialog::eventFilter(watched, e);
}

// Shows the hint of the newly focused widget, then decides whether the edits were left. Going from
// name to level stays in the group and does nothing; going from name to the grid saves. Esc's
// button is excepted, since a click on it has to cancel and not save first.
void TfmOpInfSet::focusChanged(QWidget* old, QWidget* now)
{
    if (now && now->window() == this)
        pnlMessage->setText(now->toolTip());
    const QList<QWidget*> group = {kdedtOpCode, kdedtOpName, kdedtJobLevel, kdedtPassword, kedtPasswordCheck,
                                   kdbcbMNAdmin};
    if (!editing_ || !group.contains(old) || group.contains(now) || now == bbtnEsc)
        return;
    // With now null, or in another window such as a message box, the user has not left the entry,
    // so editing goes on.
    if (now && now->window() == this)
        ExitCheck();
}

void TfmOpInfSet::closeEvent(QCloseEvent* e)
{
    // An entry still open is dropped. Ending the edit first also keeps the focus changes of
    // closing from saving it.
    endEdit();
    QDialog::closeEvent(e);
}

}  // namespace wd
