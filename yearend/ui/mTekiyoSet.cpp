/*
 * Offers the employees in a checked list and writes the remarks of those left ticked. FormCreate
 * loads rows_ and fills the grid from it line by line; CheckedKeys goes back from a ticked line to
 * its key by the same index, so the two must stay in the same order. The OK handler checks the
 * selection, asks for confirmation and hands all keys to procTekiyoWrite in one call.
 */
#include "yearend/ui/mTekiyoSet.h"

#include "foundation/core/uGfunc.h"
#include "foundation/forms/WaitCursor.h"
#include "foundation/forms/gProgressBar.h"
#include "platform/db/Database.h"
#include "platform/widgets/grid.h"

namespace wd::yearend {

namespace {

const QString kCaption = QString::fromUtf8(kTekiyoSetCaption);
constexpr int kKeyCol = 0, kCheckCol = 1, kCodeCol = 2, kNameCol = 3, kStateCol = 4;

}  // namespace

TmdlTekiyoSet::TmdlTekiyoSet(int sort, QWidget* parent) : TmdlDefaultForm(parent), sort_(sort)
{
    setObjectName(QStringLiteral("mdlTekiyoSet"));
    setWindowTitle(kCaption);
    resize(520, 480);
    lblHint = new QLabel(QStringLiteral("摘要を作成する社員を選択後、『OK』ボタンを押して下さい。"), this);
    lblHint->setGeometry(8, 6, 500, 22);
    pgSyain = new Grid(this);
    pgSyain->setObjectName(QStringLiteral("pgSyain"));
    pgSyain->setGeometry(8, 32, 504, 400);
    pgSyain->setFixedTops(1);
    pgSyain->setCols(5);
    // Width 0 keeps the search key out of sight; the selection takes its keys from rows_, not from
    // this column.
    const struct {
        int col;
        const char* title;
        int width;
        int style;
    } cols[] = {{kKeyCol, "サーチキー", 0, Grid::Label},
                {kCheckCol, "選択", 40, Grid::CheckBox},
                {kCodeCol, "社員コード", 100, Grid::Label},
                {kNameCol, "社員名", 180, Grid::Label},
                {kStateCol, "就業状況", 120, Grid::Label}};
    for (const auto& c : cols) {
        pgSyain->setCellText(-1, c.col, QString::fromUtf8(c.title));
        pgSyain->setColWidth(c.col, c.width);
        pgSyain->setColStyle(c.col, c.style);
    }
    // Row -1 is the heading line, the same index the titles are written to; clicks on employee
    // lines are left alone here.
    connect(pgSyain, &Grid::CellClick, this, [this](int row, int col) {
        if (row < 0 && col == kCheckCol)
            SelectAllClick();
    });
}

void TmdlTekiyoSet::FormCreate()
{
    TmdlDefaultForm::FormCreate();
    // After a failed read rows_ stays empty, so the grid has no lines and OK answers that nobody
    // is selected.
    try {
        rows_ = funcTekiyoSetRows(db::Database(QStringLiteral("Kelton")), sort_);
    } catch (const db::DbError& e) {
        procDBEngineError(e, kCaption, QStringLiteral("FormCreate"));
    }
    pgSyain->setItems(int(rows_.size()));
    for (int i = 0; i < rows_.size(); ++i) {
        pgSyain->setCellText(i, kKeyCol, QString::number(rows_[i].Key));
        pgSyain->setCellChecked(i, kCheckCol, true);
        pgSyain->setCellText(i, kCodeCol, rows_[i].SyainCD);
        pgSyain->setCellText(i, kNameCol, rows_[i].SyainNM);
        pgSyain->setCellText(i, kStateCol, funcSyugyoText(rows_[i].SyugyoKbn));
    }
}

void TmdlTekiyoSet::SelectAllClick()
{
    // Each line is inverted by itself: ticked, clear, ticked becomes clear, ticked, clear. It
    // selects everybody only when no line was ticked.
    for (int i = 0; i < pgSyain->Items(); ++i)
        pgSyain->setCellChecked(i, kCheckCol, !pgSyain->CellChecked(i, kCheckCol));
}

QList<int> TmdlTekiyoSet::CheckedKeys() const
{
    QList<int> keys;
    // The second bound keeps rows_[i] valid should the grid have more lines than were loaded.
    for (int i = 0; i < pgSyain->Items() && i < rows_.size(); ++i)
        if (pgSyain->CellChecked(i, kCheckCol))
            keys << rows_[i].Key;
    return keys;
}

void TmdlTekiyoSet::buttonClicked(QPushButton* button)
{
    if (button == btnOk)
        btnOkClick();
}

void TmdlTekiyoSet::btnOkClick()
{
    const QList<int> keys = CheckedKeys();
    if (keys.isEmpty()) {
        funcMsgDlg(QStringLiteral("社員が選択されていません。"), MsgKind::Warning);
        KeepOpen();
        return;
    }
    if (!funcMsgDlg(QStringLiteral("摘要欄に初期情報を作成します。,よろしいですか？"), MsgKind::Confirmation)) {
        KeepOpen();
        return;
    }
    // Declared outside the block so that the warning below appears after the wait cursor and the
    // progress count have ended.
    QStringList cut;
    {
        WaitCursor wait;
        // The total is the number of employees and the callback advances it; both ways out of the
        // block set it back to 0.
        procProgressSetCount(1, int(keys.size()));
        try {
            cut = procTekiyoWrite(db::Database(QStringLiteral("Kelton")), keys, [] {
                procProgressStep(QStringLiteral("摘要欄に初期情報を作成中です。しばらくお待ち下さい。"));
            });
        } catch (const db::DbError& e) {
            procProgressSetCount(1, 0);
            procDBEngineError(e, kCaption, QStringLiteral("btnOkClick"));
            return;
        }
        procProgressSetCount(1, 0);
    }
    if (!cut.isEmpty())
        funcMsgDlg(QStringLiteral("扶養親族が多いため、摘要に入りきらない扶養親族がある社員:,") + cut.join(u','),
                   MsgKind::Warning);
}

int funcTekiyoSetShow(int sort, QWidget* parent)
{
    // The constructor only lays out the grid, so FormCreate has to run before exec() or the list
    // would be empty.
    TmdlTekiyoSet dialog(sort, parent);
    dialog.FormCreate();
    return dialog.exec();
}

}  // namespace wd::yearend
