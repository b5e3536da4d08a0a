/*
 * Ties the columns of a time clock's text file to the items of the import and runs that import.
 * FormCreate opens the tables and loads the stored settings, btnSansyoClick takes another file
 * with its options, and funcPreviewRead lists the file's columns as grid rows. Clicking a panel
 * ties it to the selected row. All of this is kept in Shown, where a tie is the row number counted
 * from 1 and 0 means untied. btnOkClick ends every path: it either imports with Shown or offers to
 * store it.
 */
#include "attendance/ui/mTSGet2.h"

#include "attendance/dmSG.h"
#include "attendance/ui/mTSGetInfo.h"
#include "foundation/core/uGfunc.h"
#include "foundation/forms/WaitCursor.h"
#include "foundation/forms/gDftForm.h"
#include "foundation/forms/gProgressBar.h"
#include "platform/core/paths.h"
#include "platform/db/Database.h"
#include "platform/widgets/grid.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QDesktopServices>
#include <QDir>
#include <QFileDialog>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QRadioButton>
#include <QTimer>
#include <QUrl>

namespace wd::attendance {

namespace {

const QString kCaption = QStringLiteral("打刻データの取込");
// The names follow the order of the stamp columns, because one index picks the object name, the
// caption, the place in pnlSetting and the place in Shown.columns.
const char* const kPanelNames[kStampColumns] = {"pnlSyain",    "pnlTimeCard", "pnlTime",  "pnlSyussya",
                                                "pnlGaisyutu", "pnlModori",   "pnlTaisya"};

}  // namespace

const char TmdlTSGet2::kFileFilter[] = "打刻データ (*.csv *.txt *.CSV *.TXT);;CSV ファイル (*.csv *.CSV);;"
                                      "テキスト ファイル (*.txt *.TXT);;すべてのファイル (*)";

std::function<QString(QWidget*)> TmdlTSGet2::FileAsk = [](QWidget* parent) {
    return QFileDialog::getOpenFileName(parent, QString(), QString(), QString::fromUtf8(kFileFilter));
};
// The file goes to the desktop's opener as a file address: the path is
// never part of a command.
std::function<bool(const QString&)> TmdlTSGet2::FileShow = [](const QString& path) {
    return QDesktopServices::openUrl(QUrl::fromLocalFile(path));
};
std::function<bool(TmdlTSGetInfo&)> TmdlTSGet2::InfoRun = [](TmdlTSGetInfo& dialog) { return dialog.exec() == mrOk; };

TmdlTSGet2::TmdlTSGet2(QWidget* parent) : TmdlDefaultForm(parent)
{
    setObjectName(QStringLiteral("mdlTSGet2"));
    setWindowTitle(kCaption);
    resize(560, 420);
    auto* fileLabel = new QLabel(QStringLiteral("取込ファイル"), this);
    fileLabel->setGeometry(12, 14, 80, 20);
    kedtFileName = new QLineEdit(this);
    kedtFileName->setObjectName(QStringLiteral("kedtFileName"));
    kedtFileName->setGeometry(96, 12, 340, 24);
    kedtFileName->setMaxLength(paths::kPathMax);
    // The field only displays the path. It is filled from the stored settings or from the file
    // dialog, and both places set Shown.file along with it.
    kedtFileName->setEnabled(false);
    btnSansyo = new QPushButton(QStringLiteral("参照(&R)"), this);
    btnSansyo->setObjectName(QStringLiteral("btnSansyo"));
    btnSansyo->setGeometry(444, 12, 100, 24);
    connect(btnSansyo, &QPushButton::clicked, this, &TmdlTSGet2::btnSansyoClick);
    cboxOpen = new QCheckBox(QStringLiteral("参照時にファイルを開く"), this);
    cboxOpen->setObjectName(QStringLiteral("cboxOpen"));
    cboxOpen->setGeometry(96, 40, 240, 20);

    pgrdIchiran = new Grid(this);
    pgrdIchiran->setObjectName(QStringLiteral("pgrdIchiran"));
    pgrdIchiran->setGeometry(12, 66, 260, 300);
    pgrdIchiran->setToolTip(QStringLiteral("マウスの右クリックで解除が行えます。"));
    pgrdIchiran->setContextMenuPolicy(Qt::CustomContextMenu);
    popup = new QMenu(this);
    C1 = popup->addAction(QStringLiteral("選択行の設定解除(&C)"));
    A1 = popup->addAction(QStringLiteral("リスト全体の選択解除(&A)"));
    connect(C1, &QAction::triggered, this, [this] { C1Click(false); });
    connect(A1, &QAction::triggered, this, [this] { C1Click(true); });
    connect(pgrdIchiran, &QWidget::customContextMenuRequested, this,
            [this](const QPoint& p) { popup->popup(pgrdIchiran->viewport()->mapToGlobal(p)); });

    auto* settings = new QGroupBox(QStringLiteral("設定項目"), this);
    settings->setGeometry(284, 66, 264, 210);
    for (int c = 0; c < kStampColumns; ++c) {
        auto* p = new QPushButton(funcStampColumnCaption(c), settings);
        p->setObjectName(QLatin1String(kPanelNames[c]));
        // Two panels to a row: index 5 lands in the second column of the third row, at x = 12 +
        // 124 = 136 and y = 22 + 88 = 110.
        p->setGeometry(12 + (c % 2) * 124, 22 + (c / 2) * 44, 116, 34);
        // A click on a panel leaves the keyboard focus where it was, so the work in the grid is
        // not interrupted.
        p->setFocusPolicy(Qt::NoFocus);
        connect(p, &QPushButton::clicked, this, [this, c] { pnlSyainMouseDown(c); });
        pnlSetting[size_t(c)] = p;
    }
    auto* key = new QGroupBox(QStringLiteral(" 取込時のキー指定 "), this);
    key->setGeometry(284, 282, 264, 84);
    rgrpKey = new QButtonGroup(this);
    const char* keys[] = {"社員コードを使用する。", "タイムカードＮｏを使用する。"};
    for (int i = 0; i < 2; ++i) {
        auto* r = new QRadioButton(QString::fromUtf8(keys[i]), key);
        r->setGeometry(12, 22 + i * 28, 240, 22);
        rgrpKey->addButton(r, i);
    }
    rgrpKey->button(0)->setChecked(true);
    // idClicked comes from a click, not from setChecked, which is why procSettingLoad writes
    // Shown.key itself.
    connect(rgrpKey, &QButtonGroup::idClicked, this, [this](int id) { Shown.key = id; });

    btnOk->setText(QStringLiteral("取込開始"));
    btnEsc->setText(QStringLiteral("閉じる"));
    // Both close the dialog themselves, once their work is done.
    SetModalResult(btnOk, mrNone);
    SetModalResult(btnEsc, mrNone);
    connect(btnOk, &QPushButton::clicked, this, [this] { btnOkClick(true); });
    connect(btnEsc, &QPushButton::clicked, this, [this] { btnOkClick(false); });
}

// Defined here because the header only declares TSGTablesOpen, and destroying the unique_ptr needs
// the complete type.
TmdlTSGet2::~TmdlTSGet2() = default;

void TmdlTSGet2::FormCreate()
{
    Shown = TStampSettings{};
    try {
        tables_ = std::make_unique<TSGTablesOpen>();
        cboxOpen->setChecked(true);
        procIchiranInit();
        procSettingLoad();
        // Cleared last, so an exception from any step above leaves it set and btnOkClick then goes
        // straight to closing.
        InitFailed = false;
    } catch (const db::DbError& e) {
        procDBEngineError(e, kCaption, QStringLiteral("FormCreate"));
        tables_.reset();
        funcMsgDlg(QStringLiteral("フォームの初期化に失敗しました。強制終了します。"), MsgKind::Error);
        // The close is queued for the event loop. FormCreate runs before the dialog is shown
        // modally, and a direct done() at this point would not end an exec() that starts later.
        QTimer::singleShot(0, this, [this] { done(mrCancel); });
    }
}

void TmdlTSGet2::procIchiranInit()
{
    Grid* g = pgrdIchiran;
    g->setCols(3);
    g->setFixedTops(1);
    g->setItems(0);
    // Row -1 is the fixed heading row; the preview rows count from 0. The third column gets width
    // 0 and so stays out of sight.
    g->setCellText(-1, 0, QStringLiteral("テキスト列項目"));
    g->setCellText(-1, 1, QStringLiteral("設定項目"));
    g->setColWidth(0, 100);
    g->setColWidth(1, 100);
    g->setColWidth(2, 0);
    for (int c = 0; c < 2; ++c)
        g->setCellAlignment(-1, c, Qt::AlignCenter);
    g->setReadOnly(true);
    g->setAllowSelRow(false);
    g->setAllowSelCol(false);
    g->setBackColor(Qt::white);
}

// The file, title and field options must be in Shown before the preview, which reads with them.
// The ties come afterwards from the stored copy, because a successful preview sets every column in
// Shown to 0.
void TmdlTSGet2::procSettingLoad()
{
    const db::Database company = dmSG->database();
    FirstGetudo = funcStampFirstGetudo(company);
    const TStampSettings stored = funcStampSettingsRead(company);
    kedtFileName->setText(stored.file);
    Shown.file = stored.file;
    Shown.title = stored.title;
    Shown.field = stored.field;
    Shown.time = stored.time;
    if (!funcPreviewRead())
        return;
    for (int c = 0; c < kStampColumns; ++c) {
        const int n = stored.columns[size_t(c)];
        // A tie is restored only when its row exists in the present preview. With 5 rows, a stored
        // 3 marks row index 2, while 0 (untied) and 6 are passed over.
        if (n < 1 || n > pgrdIchiran->Items())
            continue;
        Shown.columns[size_t(c)] = n;
        panelShown(c, true);
        pgrdIchiran->setCellText(n - 1, 1, funcStampColumnCaption(c));
    }
    // Anything other than 1 becomes 0, so the button looked up on the next line exists.
    Shown.key = stored.key == 1 ? 1 : 0;
    rgrpKey->button(Shown.key)->setChecked(true);
}

// Rebuilds the grid with one row per previewed column and returns true, with all ties cleared. A
// file that exists but cannot be read empties the grid, releases the ties and shows the error.
bool TmdlTSGet2::funcPreviewRead(bool chosen)
{
    const TStampFile file = funcStampFileRead(kedtFileName->text(), Shown.field);
    if (!file.ok() && (file.exists || chosen)) {
        pgrdIchiran->setItems(0);
        for (int c = 0; c < kStampColumns; ++c)
            release(c);
        funcMsgDlg(file.error.isEmpty() ? QStringLiteral("ファイルが開けません。") : file.error, MsgKind::Error);
        return false;
    }
    // Reached without a readable file only when a remembered file is gone and was not just chosen;
    // that case passes without a message.
    if (!file.exists)
        return false;
    const QStringList names = funcStampPreview(file, Shown.title);
    pgrdIchiran->setItems(int(names.size()));
    for (int r = 0; r < names.size(); ++r) {
        pgrdIchiran->setCellText(r, 0, names.at(r));
        pgrdIchiran->setCellText(r, 1, QString());
    }
    for (int c = 0; c < kStampColumns; ++c) {
        Shown.columns[size_t(c)] = 0;
        panelShown(c, false);
    }
    return true;
}

void TmdlTSGet2::procSettingSave()
{
    procStampSettingsSave(dmSG->database(), Shown);
}

// Reads the stored settings afresh at each call, so the comparison is with what the database holds
// now and not with what was loaded at the start.
bool TmdlTSGet2::funcSettingSame()
{
    return funcStampSettingsSame(funcStampSettingsRead(dmSG->database()), Shown);
}

void TmdlTSGet2::panelShown(int column, bool tied)
{
    // Grey text only marks the panel as tied. It stays clickable, and a further click is answered
    // with a warning in pnlSyainMouseDown.
    pnlSetting[size_t(column)]->setStyleSheet(tied ? QStringLiteral("color: gray;") : QString());
}

void TmdlTSGet2::release(int column)
{
    Shown.columns[size_t(column)] = 0;
    panelShown(column, false);
}

void TmdlTSGet2::btnSansyoClick()
{
    if (!funcMsgDlg(QStringLiteral("取込ファイルを変更すると設定はクリアされます。,よろしいですか？"), MsgKind::Confirmation))
        return;
    // Remembered before the file dialog opens, since a native dialog may change the working
    // directory of the process; it is set back once a file is accepted.
    const QString current = QDir::currentPath();
    const QString chosen = FileAsk ? FileAsk(this) : QString();
    if (chosen.isEmpty())
        return;
    // A path the settings cannot keep whole is refused before anything
    // changes, rather than stored cut to name another file.
    if (const QString refused = funcStampFileNameCheck(chosen); !refused.isEmpty()) {
        funcMsgDlg(refused, MsgKind::Warning);
        return;
    }
    kedtFileName->setText(chosen);
    Shown.file = chosen;
    if (!QDir::setCurrent(current)) {
        funcMsgDlg(QStringLiteral("カレントディレクトリの変更に失敗しました。"), MsgKind::Error);
        return;
    }
    if (cboxOpen->isChecked() && FileShow && !FileShow(chosen))
        funcMsgDlg(QStringLiteral("ファイルを開けませんでした。,ファイルを表示するアプリケーションが見つかりません。"), MsgKind::Warning);
    TmdlTSGetInfo info(this);
    info.FormCreate();
    info.procInfoSet(Shown.title, Shown.field, Shown.time);
    if (!InfoRun || !InfoRun(info))
        return;
    // The options have to reach Shown first, because the preview splits the file by Shown.field
    // and names its rows by Shown.title.
    info.procInfoGet(Shown.title, Shown.field, Shown.time);
    funcPreviewRead(true);
}

void TmdlTSGet2::pnlSyainMouseDown(int column)
{
    if (column < 0 || column >= kStampColumns)
        return;
    // A tied column is never moved by a click. The operator has to release it through the grid's
    // menu before tying it to another row.
    if (Shown.columns[size_t(column)] != 0) {
        funcMsgDlg(funcStampColumnCaption(column) + QStringLiteral("は設定済みです。"), MsgKind::Warning);
        return;
    }
    pgrdIchiran->setFocus();
    const int row = pgrdIchiran->Row();
    if (row < 0 || row >= pgrdIchiran->Items())
        return;
    // A row serves one column at most, so a former holder lets go first. If row index 2 belongs to
    // column 0 (value 3) and column 4 is clicked, column 0 returns to 0 and column 4 becomes 3;
    // the caption in the cell is overwritten below.
    for (int c = 0; c < kStampColumns; ++c)
        if (Shown.columns[size_t(c)] == row + 1)
            release(c);
    pgrdIchiran->setCellText(row, 1, funcStampColumnCaption(column));
    panelShown(column, true);
    Shown.columns[size_t(column)] = row + 1;
}

void TmdlTSGet2::C1Click(bool all)
{
    const int selected = pgrdIchiran->Row();
    for (int r = 0; r < pgrdIchiran->Items(); ++r) {
        if (!all && r != selected)
            continue;
        pgrdIchiran->setCellText(r, 1, QString());
        // Grid rows count from 0 and ties from 1, hence r + 1. Releasing a column twice, as
        // happens with all over several rows, changes nothing further.
        for (int c = 0; c < kStampColumns; ++c)
            if (all || Shown.columns[size_t(c)] == r + 1)
                release(c);
    }
}

void TmdlTSGet2::btnOkClick(bool ok)
{
    if (InitFailed) {
        done(mrCancel);
        return;
    }
    const db::Database company = dmSG->database();
    // Closing asks about saving only when Shown differs from the stored settings. A database error
    // is reported and the dialog closes all the same.
    if (!ok) {
        try {
            if (!funcSettingSame()
                && funcMsgDlg(QStringLiteral("取込ファイルの設定情報が変更されています。,設定の更新を行いますか？"), MsgKind::Confirmation)) {
                db::Transaction tx(company);
                procSettingSave();
                tx.commit();
            }
        } catch (const db::DbError& e) {
            procDBEngineError(e, kCaption, QStringLiteral("btnOkClick"));
        }
        done(mrCancel);
        return;
    }
    // Checks the ties against the number of preview rows. A message here ends the start before the
    // file is read, with the dialog still open for correction.
    const QString check = funcStampColumnCheck(Shown, pgrdIchiran->Items());
    if (!check.isEmpty()) {
        funcMsgDlg(check, MsgKind::Information);
        return;
    }
    // The reading, the repeat scan and the run are one operation the
    // operator may cancel; cancelled, nothing is stored and the dialog stays.
    TStampProgress progress;
    progress.start = [](int steps) { procProgressSetCount(1, steps); };
    // The returned value tells the running operation whether to go on; it turns false once the
    // operator has cancelled.
    progress.step = [](const QString& text) {
        procProgressStep(text);
        return !funcProgressCanceled();
    };
    TStampRunResult result;
    bool unread = false;  // a file that cannot be read keeps the dialog open
    {
        // The inner block bounds the wait cursor and the cancelable progress: both are destroyed
        // before the result message is shown.
        WaitCursor wait;
        CancelableProgress cancelable;
        // The file is read again in full instead of reusing the preview, so the import sees its
        // content at the time of the start.
        const TStampFile file = funcStampFileRead(kedtFileName->text(), Shown.field, progress);
        if (!file.ok()) {
            unread = true;
            result.cancelled = file.cancelled;
            result.message = file.error.isEmpty() ? QStringLiteral("ファイルが開けません。") : file.error;
            result.kind = file.cancelled ? MsgKind::Information : MsgKind::Error;
        } else {
            result = funcStampImportRun(company, Shown, file, FirstGetudo, kCaption, progress);
        }
    }
    funcMsgDlg(result.message, result.kind);
    // An unread file or a cancelled run leaves the dialog open for another try. Any other result
    // closes it with mrOk, whatever kind of message it carried.
    if (unread || result.cancelled)
        return;
    done(mrOk);
}

void TmdlTSGet2::reject()
{
    // QDialog calls reject for Escape and for the window's close button, so both take the same
    // path as btnEsc, including the question about changed settings. That path ends with done()
    // and does not come back here.
    btnOkClick(false);
}

void TmdlTSGet2::keyReleaseEvent(QKeyEvent* e)
{
    // Plain F1 is consumed even when no viewer is set; with a modifier it goes to the base class.
    if (e->key() == Qt::Key_F1 && e->modifiers() == Qt::NoModifier) {
        if (TfmDefaultForm::HelpViewer)
            TfmDefaultForm::HelpViewer(QStringLiteral("html\\topic4-6-12.htm"));
        return;
    }
    TmdlDefaultForm::keyReleaseEvent(e);
}

}  // namespace wd::attendance
