/*
 * Lists employees and their dependants with their personal numbers, shows the numbers masked or in
 * full, and lets them be typed over in the last column. Opening resets the state, decides whether
 * that column is unlocked, then loads the list into rows_, which the grid mirrors row by row.
 * Leaving a number cell passes through numberLeft, which reads the text, updates rows_ and saves
 * it. Actions that reload, close or print call commitEdit first, so that typed text reaches rows_.
 * While the grid is filled by code, filling_ makes the cell handlers do nothing.
 */
#include "shell/gMyNumber.h"

#include "foundation/controls/FieldEdit.h"
#include "foundation/core/SysRecords.h"
#include "foundation/core/uGfunc.h"
#include "foundation/core/uGlobal.h"
#include "foundation/forms/FormSize.h"
#include "platform/db/Database.h"
#include "platform/widgets/grid.h"
#include "foundation/printing/mDftPrForm.h"
#include "shell/uPrintMNList.h"

#include <QCheckBox>
#include <QLabel>
#include <QTimer>

namespace wd {

namespace {

const QString kCaption = QString::fromUtf8(kMyNumberCaption);
const QString kContext = QStringLiteral("gMyNumber");
// The one column that can become editable; columns 0 to 3 stay labels.
constexpr int kNumberCol = 4;

db::Database company()
{
    return db::Database(QStringLiteral("Kelton"));
}

QPushButton* button(QWidget* parent, const char* name, const QString& text, int x, int width)
{
    auto* b = new QPushButton(text, parent);
    b->setObjectName(QString::fromLatin1(name));
    b->setGeometry(x, 4, width, 26);
    return b;
}

}  // namespace

TfmMyNumber::TfmMyNumber(QWidget* parent) : TfmDefaultForm(parent)
{
    setObjectName(QStringLiteral("fmMyNumber"));
    setWindowTitle(kCaption);
    HelpTopic = QStringLiteral("html\\topic4-4-8.htm");
    resize(720, 560);

    bbtnMNEdit = button(pnlTop, "bbtnMNEdit", QStringLiteral("個人番号を編集(&E)"), 8, 150);
    kcboxHuseji = new QCheckBox(QStringLiteral("個人番号を伏せ字にしない"), pnlTop);
    kcboxHuseji->setObjectName(QStringLiteral("kcboxHuseji"));
    kcboxHuseji->setGeometry(170, 6, 200, 22);
    lblSyainCnt = new QLabel(pnlTop);
    lblSyainCnt->setObjectName(QStringLiteral("lblSyainCnt"));
    lblSyainCnt->setGeometry(380, 6, 80, 22);
    // Both search buttons share one place; pcDispToDataSet shows whichever fits the present
    // condition.
    btnSearch = button(pnlTop, "btnSearch", QStringLiteral("検索"), 470, 90);
    btnSearchCancel = button(pnlTop, "btnSearchCancel", QStringLiteral("検索解除"), 470, 90);
    btnSearchCancel->hide();

    pgList = new Grid(this);
    pgList->setObjectName(QStringLiteral("pgList"));
    pgList->setGeometry(8, 40, 704, 460);
    pgList->setDefHeight(20);
    pgList->setFixedTops(1);
    pgList->setFixedLefts(1);
    pgList->setColWidth(-1, 10);
    pgList->setCols(5);
    pgList->setAllowSelRow(false);
    pgList->setAllowSelCol(false);
    const struct {
        const char* heading;
        int width;
        Qt::Alignment align;
    } cols[] = {{"社員ｺｰﾄﾞ", 100, Qt::AlignLeft}, {"社員名", 140, Qt::AlignLeft}, {"扶養親族名", 140, Qt::AlignLeft},
                {"続柄", 70, Qt::AlignHCenter},      {"個人番号", 190, Qt::AlignHCenter}};
    // Row -1 is the heading row. All five columns start as labels; pcPGridCreate decides
    // afterwards whether the number column takes text.
    for (int c = 0; c < 5; ++c) {
        pgList->setCellText(-1, c, QString::fromUtf8(cols[c].heading));
        pgList->setCellAlignment(-1, c, Qt::AlignCenter);
        pgList->setColWidth(c, cols[c].width);
        pgList->setColAlignment(c, cols[c].align | Qt::AlignVCenter);
        pgList->setColStyle(c, Grid::Label);
    }
    pgList->setColMaxLength(kNumberCol, 12);
    pgList->setColImeMode(kNumberCol, false);

    btnF1->setText(QStringLiteral("F1:ヘルプ"));
    btnF3->setText(QStringLiteral("F3:印　刷"));
    btnF5->setText(QStringLiteral("F5:閉じる"));
    btnESC->setText(QStringLiteral("Esc:ｷｬﾝｾﾙ"));
    EditPanel = pgList;

    // The clicked signal is not sent by setChecked, so kcboxHusejiClick can take its own tick back
    // without being called again.
    connect(kcboxHuseji, &QCheckBox::clicked, this, [this] { kcboxHusejiClick(); });
    connect(bbtnMNEdit, &QPushButton::clicked, this, [this] { bbtnMNEditClick(); });
    connect(btnSearch, &QPushButton::clicked, this, [this] { btnSearchClick(); });
    connect(btnSearchCancel, &QPushButton::clicked, this, [this] { btnSearchCancelClick(); });
    connect(pgList, &Grid::CellGotFocus, this, [this](int row, int col) { cellGotFocus(row, col); });
    connect(pgList, &Grid::CellLostFocus, this, [this](int row, int col) {
        if (col == kNumberCol)
            numberLeft(row);
    });
    // Leaving the grid altogether also takes the number, as the current cell may stay the same
    // when the focus goes to another control.
    connect(pgList, &Grid::Exit, this, [this] {
        if (pgList->Col() == kNumberCol)
            numberLeft(pgList->Row());
    });
    // A number is read whole when its cell is left: twelve half-width
    // digits, or none; anything else is told and the cell keeps its number.
    procGridRules(pgList, [](int, int col) -> std::optional<FieldRule> {
        if (col != kNumberCol)
            return std::nullopt;
        return FieldRule::digitCode(QStringLiteral("個人番号"), 12, true);
    });
}

// The flags and the search condition are reset before anything is drawn. pcPGridCreate must
// precede pcDispToDataSet, so that the column's style and editable_ are settled when the rows go
// in.
void TfmMyNumber::FormCreate()
{
    printing_ = false;
    MNPWGiven = TMNPWFlag();
    revealed_ = false;
    MNSearchInfo = TSyainSearchInfo();
    pcPGridCreate();
    pcDispToDataSet();
    TfmDefaultForm::FormCreate();
}

// The column starts unlocked, without the edit button, only when funcMyNumberRegistered returns 0.
// A database error leaves editable_ false, so the column stays locked.
void TfmMyNumber::pcPGridCreate()
{
    editable_ = false;
    try {
        editable_ = funcMyNumberRegistered(company()) == 0;
    } catch (const db::DbError& e) {
        procDBEngineError(e, kContext, QStringLiteral("pcPGridCreate"));
    }
    pgList->setColStyle(kNumberCol, editable_ ? Grid::Text : Grid::Label);
    bbtnMNEdit->setVisible(!editable_);
}

bool TfmMyNumber::fullShown() const
{
    return kcboxHuseji->isChecked();
}

void TfmMyNumber::showNumber(int row)
{
    const TMyNumberRow& r = rows_[row];
    pgList->setCellText(row, kNumberCol,
                        r.Unreadable ? QStringLiteral("（読めません）") : funcMyNumberShow(r.MNumNow, fullShown()));
}

// Reloads rows_ from the database and rebuilds the grid from it. Anything typed but not yet taken
// by numberLeft would be lost, hence the commitEdit in the click handlers that come here. If
// reading fails, the list ends up empty.
void TfmMyNumber::pcDispToDataSet()
{
    filling_ = true;
    pgList->setUpdatesEnabled(false);
    QList<TMyNumberRow> rows;
    try {
        const bool searching = !MNSearchInfo.Text.isEmpty();
        rows = funcMyNumberList(company(), MNSearchInfo.Text,
                                [this](db::Query& q) { procSyainSearchBind(q, MNSearchInfo); });
        // A search that finds nobody is dropped after the message and the whole list is read
        // instead.
        if (searching && rows.isEmpty()) {
            funcMsgDlg(QStringLiteral("設定した条件での該当社員は見つかりません。,全ての社員を表示します。"),
                       MsgKind::Information);
            MNSearchInfo = TSyainSearchInfo();
            rows = funcMyNumberList(company());
        }
    } catch (const db::DbError& e) {
        procDBEngineError(e, kContext, QStringLiteral("pcDispToDataSet"));
    }
    // Worked out again, because the condition may just have been cleared above.
    const bool searching = !MNSearchInfo.Text.isEmpty();
    btnSearch->setVisible(!searching);
    btnSearchCancel->setVisible(searching);
    lblSyainCnt->setText(QString::number(funcMyNumberEmployees(rows)) + QStringLiteral("名"));

    rows_ = rows;
    // The old rows are removed first because each row fills only two of the four label cells; text
    // from an earlier list could otherwise remain in the other two.
    pgList->RemoveItems(0, pgList->Items());
    pgList->setItems(int(rows_.size()));
    // All rows of one employee share a colour; the groups alternate.
    const QColor even = funcIntToColor(SysDef.Yobi4);
    const QColor odd = funcIntToColor(SysDef.Yobi3);
    bool evenGroup = false;
    bool anyUnreadable = false;
    for (int i = 0; i < rows_.size(); ++i) {
        const TMyNumber& m = rows_[i].Rec;
        // RowKbn 0 is an employee's row and starts a new colour group; other rows belong to the
        // employee above. Employee, dependant, dependant, employee gives even, even, even, odd.
        if (m.RowKbn == 0) {
            evenGroup = !evenGroup;
            pgList->setCellText(i, 0, m.SyainCD);
            pgList->setCellText(i, 1, m.SyainNM);
        } else {
            pgList->setCellText(i, 2, m.FuyouName);
            pgList->setCellText(i, 3, m.Zokugara);
        }
        pgList->setRowBackColor(i, evenGroup ? even : odd);
        pgList->setCellEnabled(i, kNumberCol, !rows_[i].Unreadable);
        anyUnreadable = anyUnreadable || rows_[i].Unreadable;
        showNumber(i);
    }
    pgList->setUpdatesEnabled(true);
    filling_ = false;
    // Told once for the whole list, after filling_ is off and the grid paints again.
    if (anyUnreadable)
        funcMsgDlg(QStringLiteral("別の暗号化キーで登録された個人番号があります。,その番号は表示も変更もできません。"),
                   MsgKind::Warning);
}

// revealed_ is kept for the rest of the opening once the log call succeeds. After a failure it
// stays false, so the next request tries to log again.
bool TfmMyNumber::revealLogged()
{
    if (revealed_)
        return true;
    revealed_ = funcMyNumberRevealLog(company(), kCaption);
    return revealed_;
}

// Masking again needs no password. Showing in full needs first the password, then the log row; if
// either fails the tick is removed and the list stays as it was.
void TfmMyNumber::kcboxHusejiClick()
{
    commitEdit();
    if (!kcboxHuseji->isChecked()) {
        pcDispToDataSet();
        return;
    }
    // The tests run from left to right, so the password is not asked for when the column is
    // already unlocked or the password was given before.
    if (!editable_ && !MNPWGiven.Given() && !MNPWGiven.Ask(1, recordText(KaisyaDef.MNPW), KaisyaDef.MNUse)) {
        kcboxHuseji->setChecked(false);
        return;
    }
    if (!revealLogged()) {
        kcboxHuseji->setChecked(false);
        return;
    }
    pcDispToDataSet();
}

void TfmMyNumber::bbtnMNEditClick()
{
    // A ticked box has already been through the check in kcboxHusejiClick, so the password is not
    // asked for here.
    if (!editable_ && !kcboxHuseji->isChecked() && !MNPWGiven.Ask(1, recordText(KaisyaDef.MNPW), KaisyaDef.MNUse))
        return;
    // Editing shows each number in full in its cell.
    if (!revealLogged())
        return;
    editable_ = true;
    pgList->setColStyle(kNumberCol, Grid::Text);
    pcDispToDataSet();
    bbtnMNEdit->hide();
    if (!rows_.isEmpty()) {
        pgList->setFocus();
        pgList->SelectCell(0, kNumberCol);
    }
}

void TfmMyNumber::cellGotFocus(int row, int col)
{
    if (filling_)
        return;
    // Noted for each column, not just the number column, because Esc restores the number of the
    // row last entered.
    MNEditRow = row;
    if (col != kNumberCol || !editable_ || row < 0 || row >= rows_.size() || rows_[row].Unreadable)
        return;
    // The number being edited shows in full, without separators, and is
    // selected whole so that typing replaces it.
    pgList->setCellText(row, kNumberCol, rows_[row].MNumNow);
    // Selecting waits until the current event is done. By then the user may have moved on or begun
    // typing, so row, column and edit state are tested again. With pgList as context, the call is
    // dropped if the grid is gone.
    if (pgList->hasFocus())
        QTimer::singleShot(0, pgList, [g = pgList, row] {
            if (g->Row() == row && g->Col() == kNumberCol && !g->isEditing())
                g->SelectAllText();
        });
}

void TfmMyNumber::numberLeft(int row)
{
    if (filling_ || !editable_ || row < 0 || row >= rows_.size() || rows_[row].Unreadable)
        return;
    // Typed text must be put into the cell before CellText is read below.
    if (pgList->isEditing())
        pgList->EndEdit(true);
    const QString shown = pgList->CellText(row, kNumberCol);
    // A masked or full text left untouched is not a number typed; anything
    // else is what the cell's rule took.
    QString number = shown;
    // Three outcomes: text equal to either display form keeps the stored number, text the rule
    // refuses gives a message and keeps it too, and accepted text is read from the cell again
    // after funcCellRead.
    if (shown == funcMyNumberShow(rows_[row].MNumNow, false) || shown == funcMyNumberShow(rows_[row].MNumNow, true))
        number = rows_[row].MNumNow;
    else if (QString message; funcCellRead(pgList, row, kNumberCol, message) == FieldRead::Refused) {
        funcMsgDlg(message, MsgKind::Information);
        number = rows_[row].MNumNow;
    } else {
        number = pgList->CellText(row, kNumberCol);
    }
    // rows_ is updated first because showNumber and the save both work from it.
    rows_[row].MNumNow = number;
    showNumber(row);
    funcMyNumberSave(company(), rows_[row], kCaption);
}

void TfmMyNumber::commitEdit()
{
    if (pgList->Col() == kNumberCol && pgList->Row() >= 0)
        numberLeft(pgList->Row());
}

// funcMyNumberCheck gives the index of the first row to correct, or a negative value when all
// pass. filling_ keeps cellGotFocus and numberLeft quiet while the selection jumps, which is why
// MNEditRow is set by hand.
bool TfmMyNumber::numbersValid()
{
    const int bad = funcMyNumberCheck(rows_);
    if (bad < 0)
        return true;
    funcMsgDlg(QStringLiteral("個人番号が違います。"), MsgKind::Warning);
    filling_ = true;
    pgList->setCellText(bad, kNumberCol, rows_[bad].MNumNow);
    pgList->setFocus();
    pgList->SelectCell(bad, kNumberCol);
    filling_ = false;
    MNEditRow = bad;
    return false;
}

// caNone keeps the window open, both during printing and when a number fails its check. The edit
// is committed first so that the check sees the latest number.
void TfmMyNumber::FormClose(TCloseAction& Action)
{
    if (printing_) {
        Action = caNone;
        return;
    }
    commitEdit();
    if (!numbersValid()) {
        Action = caNone;
        return;
    }
    TfmDefaultForm::FormClose(Action);
}

void TfmMyNumber::btnF3Click()
{
    if (printing_)
        return;
    commitEdit();
    if (!numbersValid())
        return;
    // Until printing ends, this flag blocks a second print, closing, Esc and help.
    printing_ = true;
    const QString keys = funcMyNumberKeys(rows_);
    if (!keys.isEmpty())
        procPrintMNList(keys, kcboxHuseji->isChecked());
    printing_ = false;
}

// Puts back BeforeMNum for the row last entered, after a confirmation. With no row entered yet
// MNEditRow is -1 and nothing happens.
void TfmMyNumber::btnESCClick()
{
    if (printing_)
        return;
    const int row = MNEditRow;
    if (row < 0 || row >= rows_.size() || rows_[row].Unreadable)
        return;
    const TMyNumber& m = rows_[row].Rec;
    const QString who = m.RowKbn == 0 ? QStringLiteral("社員：") + m.SyainNM : QStringLiteral("扶養親族：") + m.FuyouName;
    if (!funcMsgDlg(QStringLiteral("『") + who + QStringLiteral("』のマイナンバーを編集前のデータに戻してもよろしいですか？"),
                    MsgKind::Confirmation))
        return;
    // The typed text is discarded, not taken, before the earlier number is shown.
    if (pgList->isEditing())
        pgList->EndEdit(false);
    rows_[row].MNumNow = m.BeforeMNum;
    showNumber(row);
    if (editable_)
        funcMyNumberSave(company(), rows_[row], kCaption);
    pgList->setFocus();
}

void TfmMyNumber::btnF1Click()
{
    if (!printing_)
        TfmDefaultForm::btnF1Click();
}

void TfmMyNumber::FormResize()
{
    TfmDefaultForm::FormResize();
    // Fixed-size grids keep their rows; scaled ones fit a heading and 20
    // rows.
    if (SysDef.GResizeFG == 1)
        procGridRowHeight(pgList, 1, 20, QString());
}

// The condition is edited in a copy, so leaving the search dialog without a result keeps the
// present one. The focus goes to btnF5 first, since the grid is rebuilt and the search button may
// be hidden.
void TfmMyNumber::btnSearchClick()
{
    commitEdit();
    btnF5->setFocus();
    TSyainSearchInfo info = MNSearchInfo;
    if (funcSyainSearch(info, QStringLiteral("S"), kCaption) != 1)
        return;
    MNSearchInfo = info;
    pcDispToDataSet();
    focusAfterSearch();
}

void TfmMyNumber::focusAfterSearch()
{
    if (editable_ && !rows_.isEmpty()) {
        pgList->setFocus();
        pgList->SelectCell(0, kNumberCol);
    } else {
        kcboxHuseji->setFocus();
    }
}

void TfmMyNumber::btnSearchCancelClick()
{
    commitEdit();
    btnF5->setFocus();
    MNSearchInfo = TSyainSearchInfo();
    pcDispToDataSet();
    focusAfterSearch();
}

}  // namespace wd
