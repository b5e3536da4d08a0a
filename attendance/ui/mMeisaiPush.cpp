/*
 * Transfers the attendance data of ticked employees into the payroll data for the current
 * processing month. FormCreate opens the tables and builds a work list, procListMake shows it and
 * decides whether OK is allowed, and btnOkClick stores the ticks, asks for confirmation and runs
 * the transfer. Employees who were refused are then listed in the same dialog in place of the
 * selection. funcMeisaiPush runs the transfer without the selection and uses the dialog only to
 * show refusals. The tables stay open while the list is in use and are closed through closeTables.
 */
#include "attendance/ui/mMeisaiPush.h"

#include "attendance/TimeCardMonth.h"
#include "attendance/dmSG.h"
#include "attendance/ui/SGProgress.h"
#include "attendance/ui/mBuSelect.h"
#include "foundation/core/uGfunc.h"
#include "foundation/forms/WaitCursor.h"
#include "foundation/forms/gDftForm.h"
#include "platform/report/fonts.h"

#include <QComboBox>
#include <QKeyEvent>
#include <QLabel>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QStyle>
#include <QTimer>

namespace wd::attendance {

namespace {

const QString kCaption = QStringLiteral("勤怠データ取込");
constexpr int kWidth = 520;
constexpr int kHeight = 470;

QLabel* captionPanel(QWidget* parent, const QString& text, int x, int y, int w)
{
    auto* l = new QLabel(text, parent);
    l->setGeometry(x, y, w, 20);
    l->setAlignment(Qt::AlignCenter);
    l->setFrameShape(QFrame::Panel);
    return l;
}

}  // namespace

TmdlMeisaiPush::TmdlMeisaiPush(QWidget* parent) : TmdlDefaultForm(parent)
{
    setObjectName(QStringLiteral("mdlMeisaiPush"));
    setWindowTitle(kCaption);
    resize(kWidth, kHeight);
    imgInfo = new QLabel(this);
    imgInfo->setObjectName(QStringLiteral("imgInfo"));
    imgInfo->setGeometry(12, 10, 32, 32);
    imgInfo->setPixmap(style()->standardIcon(QStyle::SP_MessageBoxInformation).pixmap(32, 32));
    imgStop = new QLabel(this);
    imgStop->setObjectName(QStringLiteral("imgStop"));
    imgStop->setGeometry(12, 10, 32, 32);
    imgStop->setPixmap(style()->standardIcon(QStyle::SP_MessageBoxWarning).pixmap(32, 32));
    imgStop->hide();
    pnlMessage1 = new QLabel(this);
    pnlMessage1->setObjectName(QStringLiteral("pnlMessage1"));
    pnlMessage1->setGeometry(52, 8, kWidth - 64, 18);
    pnlMessage2 = new QLabel(this);
    pnlMessage2->setObjectName(QStringLiteral("pnlMessage2"));
    pnlMessage2->setGeometry(52, 28, kWidth - 64, 18);

    pnlList = new QWidget(this);
    pnlList->setObjectName(QStringLiteral("pnlList"));
    pnlList->setGeometry(0, 52, kWidth, kHeight - 52 - kFunctionHeight);
    captionPanel(pnlList, QStringLiteral("承認"), 12, 0, 50);
    captionPanel(pnlList, QStringLiteral("選択可能な社員"), 62, 0, 250);
    captionPanel(pnlList, QStringLiteral("社員コード順"), 312, 0, 100);
    kcboxSort = new QComboBox(pnlList);
    kcboxSort->setObjectName(QStringLiteral("kcboxSort"));
    kcboxSort->addItem(QStringLiteral("コード順"));
    kcboxSort->setGeometry(312, 0, 100, 20);
    kcboxSort->hide();
    kcboxSort->setEnabled(false);
    bbtnBuSelect = new QPushButton(QStringLiteral("部"), pnlList);
    bbtnBuSelect->setObjectName(QStringLiteral("bbtnBuSelect"));
    bbtnBuSelect->setGeometry(416, 0, 36, 20);
    bbtnCheck = new QPushButton(QStringLiteral("全解除"), pnlList);
    bbtnCheck->setObjectName(QStringLiteral("bbtnCheck"));
    bbtnCheck->setGeometry(456, 0, 52, 20);
    clistListA = new QListWidget(pnlList);
    clistListA->setObjectName(QStringLiteral("clistListA"));
    clistListA->setGeometry(12, 22, kWidth - 24, pnlList->height() - 50);
    // A fixed-pitch font keeps the columns of the list lines aligned, since each line is one text
    // laid out with spaces.
    QFont fixed(report::mapFontFamily(QStringLiteral("ＭＳ ゴシック")));
    fixed.setPixelSize(12);
    clistListA->setFont(fixed);
    lblListACnt = new QLabel(pnlList);
    lblListACnt->setObjectName(QStringLiteral("lblListACnt"));
    lblListACnt->setGeometry(12, pnlList->height() - 24, 100, 20);

    memMessage = new QPlainTextEdit(this);
    memMessage->setObjectName(QStringLiteral("memMessage"));
    memMessage->setReadOnly(true);
    // Covers the same area as pnlList; procRefusalView shows one and hides the other.
    memMessage->setGeometry(pnlList->geometry());
    memMessage->hide();

    btnF1 = new QPushButton(QStringLiteral("F1:ヘルプ"), pnlFunction);
    btnF1->setObjectName(QStringLiteral("btnF1"));
    btnF1->setGeometry(8, 4, 81, 24);
    btnF1->setFocusPolicy(Qt::ClickFocus);
    connect(btnF1, &QPushButton::clicked, this, &TmdlMeisaiPush::btnF1Click);
    connect(bbtnBuSelect, &QPushButton::clicked, this, &TmdlMeisaiPush::bbtnBuSelectClick);
    connect(bbtnCheck, &QPushButton::clicked, this, &TmdlMeisaiPush::bbtnCheckClick);
    SetModalResult(btnOk, mrOk);
    // OK is the usual answer: an Enter no control takes for itself gives it.
    btnOk->setDefault(true);
    SetModalResult(btnEsc, mrCancel);
}

TmdlMeisaiPush::~TmdlMeisaiPush()
{
    // Covers a dialog destroyed without passing through done; after a normal close there is
    // nothing left to do.
    closeTables();
}

void TmdlMeisaiPush::failCreate()
{
    closeTables();
    funcMsgDlg(QStringLiteral("フォームの初期化に失敗しました。強制終了します。"), MsgKind::Error);
    // FormCreate is still running at this point, so the closing is queued and happens once control
    // is back in the event loop. Creating stays true, which makes btnOkClick do nothing in the
    // meantime.
    QTimer::singleShot(0, this, &QDialog::reject);
}

void TmdlMeisaiPush::FormCreate()
{
    TmdlDefaultForm::FormCreate();
    Creating = true;
    try {
        // Must come first: closeTables takes tables_ as the sign that there is a work table to
        // delete. If opening throws, tables_ stays null and the cleanup skips that step.
        tables_ = std::make_unique<TSGTablesOpen>();
        const db::Database company = dmSG->database();
        procMakeTblListA();
        kcboxSort->setCurrentIndex(0);
        SGBumonKey = funcSGBumonRead(company);
        procListMake();
        // Reached only when every step succeeded; after an error the flag stays set.
        Creating = false;
    } catch (const db::DbError& e) {
        procDBEngineError(e, windowTitle(), QStringLiteral("FormCreate"));
        failCreate();
    }
}

void TmdlMeisaiPush::banner(const QString& first, const QString& second, bool ok)
{
    pnlMessage1->setText(first);
    pnlMessage2->setText(second);
    // OK and the two icons follow the same flag, so the stop icon is never shown with OK enabled.
    btnOk->setEnabled(ok);
    imgInfo->setVisible(ok);
    imgStop->setVisible(!ok);
}

void TmdlMeisaiPush::procListMake()
{
    // 0 means that payroll processing has not been started. The list is still built and shown, but
    // OK stays disabled.
    Month = funcMeisaiPushMonth();
    if (Month != 0)
        banner(QString::number(Month) + QStringLiteral("月度の就業データを勤怠データに取込ます。"),
               QStringLiteral("社員を選択後、『ＯＫ』ボタンを押してください。"), true);
    else
        banner(QStringLiteral("給与処理設定で給与処理が開始されていませんので"), QStringLiteral("処理を行うことはできません。"), false);
    Rows = funcListAMake();
    clistListA->clear();
    const bool approval = funcSyouninUsed();
    bool pending = false;
    for (const TListARow& r : Rows) {
        // The key at the line's end is the list's own; it is not shown.
        QString line = funcListALine(r, approval);
        // Cuts at the last asterisk, so one inside a name survives: "12 A*B   *7" becomes "12 A*B"
        // once the trailing spaces are gone. A line without an asterisk would end up empty.
        line.truncate(line.lastIndexOf(QLatin1Char('*')));
        while (line.endsWith(QLatin1Char(' ')))
            line.chop(1);
        auto* item = new QListWidgetItem(line, clistListA);
        item->setData(Qt::UserRole, r.SyainKey);
        item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
        item->setCheckState(Qt::Checked);
        // One unapproved employee in the list is enough to block the whole transfer, ticked or
        // not. Where approval is not in use, SyouninKbn is ignored.
        pending = pending || (approval && r.SyouninKbn == -1);
    }
    lblListACnt->setText(QStringLiteral("%1名").arg(Rows.size()));
    // Replaces the banner set above. With Month 0 the earlier message stays, as that is the first
    // obstacle to remove.
    if (Month != 0 && pending)
        banner(QStringLiteral("リスト内社員の就業承認作業が未完了ですので"), QStringLiteral("処理を行うことはできません。"), false);
    // A rebuilt list has every row ticked, so the toggle and its caption must start again from
    // that state.
    allTicked_ = true;
    bbtnCheck->setText(QStringLiteral("全解除"));
}

void TmdlMeisaiPush::bbtnCheckClick()
{
    // The button follows its own flag and not the actual ticks: if the user clears two rows of a
    // new list by hand, the first press still clears all the others.
    allTicked_ = !allTicked_;
    for (int i = 0; i < clistListA->count(); ++i)
        clistListA->item(i)->setCheckState(allTicked_ ? Qt::Checked : Qt::Unchecked);
    bbtnCheck->setText(allTicked_ ? QStringLiteral("全解除") : QStringLiteral("全選択"));
}

void TmdlMeisaiPush::bbtnBuSelectClick()
{
    // Works on a copy, so SGBumonKey and the list stay unchanged when the selection is cancelled.
    int key = SGBumonKey;
    if (!funcBuSelectRun(key, this))
        return;
    SGBumonKey = key;
    try {
        procListMake();
    } catch (const db::DbError& e) {
        procDBEngineError(e, windowTitle(), QStringLiteral("bbtnBuSelectClick"));
    }
}

void TmdlMeisaiPush::btnOkClick()
{
    // btnOk carries mrOk, so the dialog is held open first; only the accept at the end closes it
    // after a successful run without refusals.
    KeepOpen();
    if (Creating || Month == 0)
        return;
    std::vector<bool> ticks;
    bool any = false;
    for (int i = 0; i < clistListA->count(); ++i) {
        // The ticks are passed by position, so the list widget must keep the order of the rows
        // built by procListMake.
        ticks.push_back(clistListA->item(i)->checkState() == Qt::Checked);
        any = any || ticks.back();
    }
    QList<int> keys;
    try {
        // The ticks are stored before anything is asked, so they are kept even if none is set or
        // the user declines.
        procListAPushSet(ticks);
        if (!any) {
            funcMsgDlg(QStringLiteral("リスト内のチェックボックスで社員選択後、『") + btnOk->text()
                           + QStringLiteral("』ボタンを押してください。"),
                       MsgKind::Information);
            return;
        }
        if (!funcMsgDlg(QStringLiteral("就業データを勤怠データに取込ます。,よろしいですか？"), MsgKind::Confirmation))
            return;
        // The keys come from the stored work list and not from the widget, so the transfer uses
        // exactly what was saved.
        for (const TListARow& r : funcListARead())
            if (r.PushFlg)
                keys << r.SyainKey;
    } catch (const db::DbError& e) {
        procDBEngineError(e, windowTitle(), QStringLiteral("btnOkClick"));
        return;
    }
    QStringList refusals;
    std::vector<TUnpaidHours> warnings;
    bool ok = false;
    {
        // The inner block ends the wait cursor before any of the message boxes below appears.
        WaitCursor wait;
        ok = funcMeisaiPushRun(keys, refusals, windowTitle(), QStringLiteral("btnOkClick"), funcProgressWindow(), &warnings);
    }
    if (!ok) {
        funcMsgDlg(QStringLiteral("勤怠データ取込が失敗しました。"), MsgKind::Warning);
        return;
    }
    procUnpaidHoursShow(warnings);
    // A run can succeed and still refuse some employees. The dialog then stays open with the
    // reasons, and no completion message is shown.
    if (!refusals.isEmpty()) {
        procRefusalView(refusals);
        return;
    }
    funcMsgDlg(QStringLiteral("勤怠データ取込が完了しました。"), MsgKind::Information);
    accept();
}

void TmdlMeisaiPush::procRefusalView(const QStringList& refusals)
{
    memMessage->setPlainText(refusals.join(QLatin1Char('\n')));
    memMessage->show();
    pnlList->hide();
    btnOk->hide();
    btnF1->hide();
    // With btnOk hidden, the cancel button is the one left to close the dialog, so it takes the
    // caption "OK"; its result is still mrCancel.
    btnEsc->setText(QStringLiteral("OK"));
    banner(QStringLiteral("リスト中の社員就業データは、給与明細に転送出来ません"),
           QStringLiteral("でした。確認後、再度転送処理を行って下さい。"), false);
}

void TmdlMeisaiPush::btnF1Click()
{
    btnF1->setFocus();
    if (TfmDefaultForm::HelpViewer)
        TfmDefaultForm::HelpViewer(QStringLiteral("html\\topic4-6-11.htm"));
}

void TmdlMeisaiPush::buttonClicked(QPushButton* button)
{
    if (button == btnOk)
        btnOkClick();
}

void TmdlMeisaiPush::keyReleaseEvent(QKeyEvent* e)
{
    // In the refusal view btnF1 is hidden, so the key does nothing of its own there.
    if (e->key() == Qt::Key_F1 && e->modifiers() == Qt::NoModifier && btnF1->isVisibleTo(this))
        btnF1Click();
    TmdlDefaultForm::keyReleaseEvent(e);
}

void TmdlMeisaiPush::done(int result)
{
    // While Creating is set, the tables are left to failCreate or the destructor.
    if (!Creating)
        closeTables();
    TmdlDefaultForm::done(result);
}

void TmdlMeisaiPush::closeTables()
{
    if (!tables_)
        return;
    // Clearing the pointer makes a second call return at once, so done followed by the destructor
    // deletes the work list only once.
    tables_.reset();
    procListADelete();
}

void procUnpaidHoursShow(const std::vector<TUnpaidHours>& warnings)
{
    if (!warnings.empty())
        funcMsgDlg(funcUnpaidHoursMessage(warnings), MsgKind::Warning);
}

int funcMeisaiPush(QWidget* parent)
{
    QStringList refusals;
    std::vector<TUnpaidHours> warnings;
    bool ok = false;
    {
        WaitCursor wait;
        ok = funcMeisaiPushStep(refusals, funcProgressWindow(), &warnings);
    }
    // Hour warnings are shown only for a transfer that went through. A failure gives no message
    // here; the caller learns of it from the 0.
    if (ok)
        procUnpaidHoursShow(warnings);
    if (ok && !refusals.isEmpty()) {
        TmdlMeisaiPush view(parent);
        view.procRefusalView(refusals);
        view.exec();
    }
    // Refusals do not count as failure: a run that succeeds but refuses three employees shows them
    // and still returns 1.
    return ok ? 1 : 0;
}

}  // namespace wd::attendance
