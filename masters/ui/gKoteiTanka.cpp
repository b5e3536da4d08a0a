/*
 * Edits named groups of price lines, with the group list on the left and the current group's lines
 * in a grid on the right. reload() fills the list and procInsertGroup() the grid; Lines() turns
 * the grid back into records, which DbUpdate() saves as a whole group. selected_ holds the stored
 * name of the group, so the name field can be changed freely until the save. newGroup_ and dirty_
 * tell whether there is anything to save, and Loading marks changes made by code. Groups can also
 * be written to a file and restored from one.
 */
#include "masters/ui/gKoteiTanka.h"

#include "foundation/controls/FieldEdit.h"
#include "foundation/controls/KeyEdit.h"
#include "foundation/controls/NumericKeys.h"
#include "foundation/core/gDataModule1.h"
#include "foundation/core/uGfunc.h"
#include "foundation/forms/gProgressBar.h"
#include "foundation/printing/mPrint.h"
#include "masters/PriceGroupFile.h"
#include "masters/ui/mKoteiTBR.h"
#include "masters/ui/OrgLists.h"
#include "masters/ui/OrgWindows.h"
#include "masters/ui/WindowProgress.h"
#include "platform/widgets/grid.h"
#include "schema/CompanyLayouts.h"

#include <QApplication>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>

namespace wd::masters {

namespace {

const QString kCaption = QStringLiteral("固定単価設定");

}  // namespace

QWidget* procKoteiTankaShow(int mode, QWidget* parent)
{
    return funcOrgShow<TfmKoteiTanka>(mode, parent);
}

TfmKoteiTanka::TfmKoteiTanka(QWidget* parent) : TfmOrgMaster(parent)
{
    setObjectName(QStringLiteral("fmKoteiTanka"));
    setWindowTitle(kCaption);
    HelpTopic = QStringLiteral("html\\topic4-3-6.htm");
    resize(1000, 520);
    bbtnAdd = funcOrgButton(pnlTop, "bbtnAdd", QStringLiteral("追加(&A)"), 8, 3);
    bbtnDel = funcOrgButton(pnlTop, "bbtnDel", QStringLiteral("削除(&D)"), 104, 3);
    bbtnBackup = funcOrgButton(pnlTop, "bbtnBackup", QStringLiteral("保存(&B)"), 200, 3);
    bbtnRestore = funcOrgButton(pnlTop, "bbtnRestore", QStringLiteral("復元(&R)"), 296, 3);

    pnlLeft = new QWidget(this);
    pnlLeft->setObjectName(QStringLiteral("pnlLeft"));
    pnlLeft->setGeometry(0, 32, 180, 450);
    funcOrgLabel(pnlLeft, QStringLiteral("グループ"), 8, 0);
    lstGroup = new QListWidget(pnlLeft);
    lstGroup->setObjectName(QStringLiteral("lstGroup"));
    lstGroup->setGeometry(8, 24, 164, 420);

    pnlRight = new QWidget(this);
    pnlRight->setObjectName(QStringLiteral("pnlRight"));
    pnlRight->setGeometry(188, 32, 810, 450);
    EditPanel = pnlRight;
    funcOrgLabel(pnlRight, QStringLiteral("単価グループ名"), 8, 0, 110);
    kedtGroupNM = funcOrgEdit(pnlRight, "kedtGroupNM", 120, 0, 180, 20, true);
    procFieldRule(kedtGroupNM, FieldRule::text(QStringLiteral("グループ名"), funcColumnBytes(schema::layouts::tKoteiT(), QStringLiteral("GroupNM"))));
    funcOrgLabel(pnlRight, QStringLiteral("※　行削除は、左端セルをクリックで反転後「行削除(U)」を実行します。"), 8, 28, 520);
    bbtnLineAdd = funcOrgButton(pnlRight, "bbtnLineAdd", QStringLiteral("行追加(&I)"), 530, 26);
    bbtnLineDel = funcOrgButton(pnlRight, "bbtnLineDel", QStringLiteral("行削除(&U)"), 626, 26);
    bbtnLineDel->setEnabled(false);
    pgridTanka = new Grid(pnlRight);
    pgridTanka->setObjectName(QStringLiteral("pgridTanka"));
    pgridTanka->setGeometry(8, 56, 800, 390);
    pgridTanka->setCols(kColKey + 1);
    pgridTanka->setFixedTops(1);
    pgridTanka->setFixedLefts(1);
    pgridTanka->setColWidth(-1, 16);
    pgridTanka->setCellText(-1, kColName, QStringLiteral("名称"));
    pgridTanka->setColWidth(kColName, 160);
    pgridTanka->setColMaxBytes(kColName, 20);
    // This column and the key column have no width but carry each line's values through the grid,
    // where Lines() reads them back.
    pgridTanka->setColWidth(kColUse, 0);
    pgridTanka->setColWidth(kColKey, 0);
    // n is the number shown in the heading, so the column is one less from the start: n = 3 is
    // column kColPrice1 + 2.
    for (int n = 1; n <= kKoteiColumns; ++n) {
        const int c = kColPrice1 + n - 1;
        pgridTanka->setCellText(-1, c, QStringLiteral("単価") + funcZenkaku(QString::number(n)));
        pgridTanka->setCellAlignment(-1, c, Qt::AlignCenter);
        pgridTanka->setColWidth(c, 80);
        pgridTanka->setColAlignment(c, Qt::AlignRight | Qt::AlignVCenter);
        // Seven digits match the upper limit of 9,999,999 in the rule below.
        pgridTanka->setColMaxLength(c, 7);
        pgridTanka->setColFormat(c, QStringLiteral("#,##0"));
        pgridTanka->setColImeMode(c, false);
    }
    pgridTanka->setAllowSelRow(true);
    // Gives the rule for a cell by its column. Prices take their heading as the field name, and
    // the two hidden columns have no rule.
    procGridRules(pgridTanka, [this](int, int c) -> std::optional<FieldRule> {
        if (c == kColName)
            return FieldRule::name(QStringLiteral("名称"), funcColumnBytes(schema::layouts::tKoteiT(), QStringLiteral("BunruiNM")));
        if (c >= kColPrice1 && c < kColPrice1 + kKoteiColumns)
            return FieldRule::amount(pgridTanka->CellText(-1, c), 0, 9'999'999);
        return std::nullopt;
    });

    connect(bbtnAdd, &QPushButton::clicked, this, [this] { bbtnAddClick(); });
    connect(bbtnDel, &QPushButton::clicked, this, [this] { bbtnDelClick(); });
    connect(bbtnBackup, &QPushButton::clicked, this, [this] { bbtnBackupClick(); });
    connect(bbtnRestore, &QPushButton::clicked, this, [this] { bbtnRestoreClick(); });
    connect(bbtnLineAdd, &QPushButton::clicked, this, [this] { bbtnLineAddClick(); });
    connect(bbtnLineDel, &QPushButton::clicked, this, [this] { bbtnLineDelClick(); });
    connect(lstGroup, &QListWidget::currentTextChanged, this, [this](const QString& g) {
        if (!Loading)
            procInsertGroup(g);
    });
    connect(lstGroup, &QListWidget::itemDoubleClicked, this, [this] { pgridTanka->setFocus(); });
    // textEdited is raised by typing and not by setText() or clear(), so no Loading test is needed
    // here, unlike for the grid.
    connect(kedtGroupNM, &QLineEdit::textEdited, this, [this] { dirty_ = true; });
    connect(pgridTanka, &Grid::ChangeText, this, [this] {
        if (!Loading)
            dirty_ = true;
    });
    // Numeric key handling is limited to the price columns; the name column accepts ordinary text.
    connect(pgridTanka, &Grid::KeyPress, this, [this](QChar& key) {
        if (pgridTanka->Col() >= kColPrice1 && pgridTanka->Col() < kColKey)
            procGridKeyPress(pgridTanka, key, 1, false);
    });
    connect(pgridTanka, &Grid::KeyDown, this, [this](int& key, Qt::KeyboardModifiers) {
        if (pgridTanka->Col() >= kColPrice1 && pgridTanka->Col() < kColKey)
            procGridKeyDown(pgridTanka, key);
    });
    // A click on the left fixed cell of a line enables line deletion. A click on an ordinary cell
    // or on the heading, where row is negative, disables it again.
    connect(pgridTanka, &Grid::MouseDown, this, [this](Qt::MouseButton, Qt::KeyboardModifiers, int row, int col) {
        bbtnLineDel->setEnabled(col < 0 && row >= 0);
    });
}

// The empty name matches no group, so the first one is shown. If loading fails, the base class's
// FormCreate() is not run.
void TfmKoteiTanka::FormCreate()
{
    try {
        reload(QString());
    } catch (const db::DbError& e) {
        procDBEngineError(e, kCaption, QStringLiteral("FormCreate"));
        return;
    }
    TfmDefaultForm::FormCreate();
    lstGroup->setFocus();
}

// Refills the group list and shows the named group. With groups A and B, "B" gives row 1 and an
// unknown name row 0; with no groups the row stays -1 and the grid is emptied.
void TfmKoteiTanka::reload(const QString& group)
{
    Loading = true;
    const QStringList names = funcKoteiGroupNames(funcCompanyDb());
    lstGroup->clear();
    lstGroup->addItems(names);
    int row = int(names.indexOf(group));
    if (row < 0 && !names.isEmpty())
        row = 0;
    lstGroup->setCurrentRow(row);
    Loading = false;
    // Cleared before procInsertGroup(), whose call to setButtons() reads it.
    newGroup_ = false;
    procInsertGroup(row >= 0 ? names.at(row) : QString());
}

// Loads a group's lines into the grid, discarding what was there. An empty name or a failed read
// leaves no lines.
void TfmKoteiTanka::procInsertGroup(const QString& group)
{
    Loading = true;
    // Later saves and deletions identify the group by this stored name, whatever the name field
    // says by then.
    selected_ = group;
    QList<TKoteiLine> lines;
    try {
        if (!group.isEmpty())
            lines = funcKoteiGroupLines(funcCompanyDb(), group);
    } catch (const db::DbError& e) {
        procDBEngineError(e, kCaption, QStringLiteral("procInsertGroup"));
    }
    pgridTanka->setItems(int(lines.size()));
    for (int r = 0; r < lines.size(); ++r) {
        const TKoteiLine& l = lines[r];
        pgridTanka->setCellText(r, kColName, l.name);
        pgridTanka->setCellText(r, kColUse, QString::number(l.colUse));
        for (int n = 0; n < kKoteiColumns; ++n)
            pgridTanka->setCellText(r, kColPrice1 + n, QString::number(l.prices[size_t(n)]));
        pgridTanka->setCellText(r, kColKey, QString::number(l.key));
    }
    kedtGroupNM->setText(group);
    // Reset after the grid and name are filled, so a freshly loaded group counts as unchanged.
    dirty_ = false;
    Loading = false;
    setButtons();
}

// Reads the grid back into records in display order, including the two hidden columns.
QList<TKoteiLine> TfmKoteiTanka::Lines() const
{
    QList<TKoteiLine> lines;
    for (int r = 0; r < pgridTanka->Items(); ++r) {
        TKoteiLine l;
        l.name = pgridTanka->CellText(r, kColName);
        l.colUse = funcStrToInt(pgridTanka->CellText(r, kColUse));
        // The raw value is scaled, so dividing by kScale gives whole units: "1,234" becomes 1234.
        for (int n = 0; n < kKoteiColumns; ++n)
            l.prices[size_t(n)] = funcCommaStrToInt(pgridTanka->CellText(r, kColPrice1 + n)).raw() / Currency::kScale;
        l.key = funcStrToInt(pgridTanka->CellText(r, kColKey));
        lines << l;
    }
    return lines;
}

// A new group is not stored yet, so there is nothing to delete until it has been saved.
void TfmKoteiTanka::setButtons()
{
    bbtnAdd->setEnabled(true);
    bbtnDel->setEnabled(!newGroup_ && lstGroup->count() > 0);
}

// Appends a line with all prices at zero. focus is false when the line is added by code, which
// then places the focus itself.
void TfmKoteiTanka::bbtnLineAddClick(bool focus)
{
    Loading = true;
    const int r = pgridTanka->AddItem();
    // The new line takes over the first line's value: if that is 3, it gets 3. The first line of
    // an empty grid, or a value of zero or less, gets kKoteiColumns.
    const int colUse = r > 0 ? funcStrToInt(pgridTanka->CellText(0, kColUse)) : kKoteiColumns;
    pgridTanka->setCellText(r, kColUse, QString::number(colUse > 0 ? colUse : kKoteiColumns));
    for (int n = 0; n < kKoteiColumns; ++n)
        pgridTanka->setCellText(r, kColPrice1 + n, QStringLiteral("0"));
    Loading = false;
    dirty_ = true;
    if (focus) {
        pgridTanka->setFocus();
        pgridTanka->SelectCell(r, kColName);
    }
}

// Removes the selected lines from the grid alone. The database changes when DbUpdate() saves the
// group, so reloading the group brings the lines back.
void TfmKoteiTanka::bbtnLineDelClick()
{
    const QList<int> rows = pgridTanka->SelectedRows();
    if (rows.isEmpty()) {
        funcMsgDlg(QStringLiteral("行選択されていません。,行選択後、ボタンを押して下さい。"), MsgKind::Information);
        pgridTanka->setFocus();
        return;
    }
    if (!funcMsgDlg(QStringLiteral("選択中の行を削除します。,よろしいですか？"), MsgKind::Confirmation))
        return;
    // The keys are collected while the lines still exist, so their use elsewhere can be checked
    // before anything is removed.
    QList<int> keys;
    for (int r : rows)
        keys << funcStrToInt(pgridTanka->CellText(r, kColKey));
    const int used = funcKoteiLinesUsed(funcCompanyDb(), keys, kCaption);
    // A negative count means the use could not be determined, so nothing is deleted.
    if (used < 0)
        return;
    if (used > 0 && !funcMsgDlg(QStringLiteral("「社員情報設定－個人単価」で使用されています。,"
                                               "削除を行うと「社員情報設定－個人単価」との関連付けが失われます。,,"
                                               "削除してもよろしいですか？"),
                                MsgKind::Confirmation))
        return;
    // Saved before the removal, because the first line may be among those deleted.
    const QString firstColUse = pgridTanka->CellText(0, kColUse);
    // Goes from the last row to the first, so the remaining indexes stay valid. Removing row 1
    // before row 3 would move row 3 to 2. This relies on SelectedRows() being in ascending order.
    for (auto it = rows.rbegin(); it != rows.rend(); ++it)
        pgridTanka->RemoveItem(*it);
    pgridTanka->ClearSelection();
    // The grid is not left empty. The replacement line starts with the default, so the saved value
    // of the old first line is put back afterwards.
    if (pgridTanka->Items() == 0) {
        bbtnLineAddClick(false);
        pgridTanka->setCellText(0, kColUse, firstColUse);
    }
    dirty_ = true;
    bbtnLineDel->setEnabled(false);
    pgridTanka->setFocus();
}

// With no groups at all, entering the panel starts a new one, so that what is typed belongs to a
// group.
void TfmKoteiTanka::enterPanel()
{
    if (lstGroup->count() == 0 && !newGroup_)
        bbtnAddClick();
}

void TfmKoteiTanka::leavePanel(QWidget*)
{
    DbUpdate();
}

// Saves the group on display if it is new or changed. It returns true when saved or when nothing
// was pending, and false when the name or the save was refused.
bool TfmKoteiTanka::DbUpdate()
{
    // The open cell is closed first, so its text counts for the dirty_ test and is in the grid
    // when Lines() reads it.
    if (pgridTanka->isEditing())
        pgridTanka->EndEdit(true);
    if (!newGroup_ && !dirty_)
        return true;
    const db::Database company = funcCompanyDb();
    const QString name = kedtGroupNM->text();
    if (!funcKoteiNameCheck(company, selected_, newGroup_, name, kCaption)) {
        // A refused name bars closing until a later save succeeds or RestoreData() drops the
        // edits.
        ClosePermission = false;
        kedtGroupNM->setFocus();
        return false;
    }
    QList<TKoteiLine> lines = Lines();
    if (!procKoteiUpdate(company, selected_, newGroup_, name, lines, kCaption))
        return false;
    ClosePermission = true;
    try {
        // The rebuilt list is searched for the trimmed name, so spaces around the typed name do
        // not prevent the group from being selected again.
        reload(funcTrim(name));
    } catch (const db::DbError& e) {
        procDBEngineError(e, kCaption, QStringLiteral("procUpdateRecord"));
    }
    return true;
}

// Starts an empty group with one line. selected_ keeps the previous group's name, so RestoreData()
// can go back to it.
void TfmKoteiTanka::bbtnAddClick()
{
    if (newGroup_ && !bbtnAdd->hasFocus() && !DbUpdate())
        return;
    newGroup_ = true;
    Loading = true;
    kedtGroupNM->clear();
    pgridTanka->setItems(0);
    Loading = false;
    bbtnLineAddClick(false);
    // Adding the line set dirty_. newGroup_ alone is enough to have the group checked and saved on
    // leaving.
    dirty_ = false;
    kedtGroupNM->setFocus();
    bbtnDel->setEnabled(false);
}

// Deletes the group under its stored name. Any result other than Deleted leaves the list as it is;
// otherwise the first remaining group is shown.
void TfmKoteiTanka::bbtnDelClick()
{
    lstGroup->setFocus();
    if (selected_.isEmpty())
        return;
    if (procKoteiGroupDelete(funcCompanyDb(), selected_, kCaption) != TDeleteResult::Deleted)
        return;
    try {
        reload(QString());
    } catch (const db::DbError& e) {
        procDBEngineError(e, kCaption, QStringLiteral("procDeleteRecord"));
    }
}

// Writes chosen groups to a file. Names and lines come from the database and not from the grid, so
// edits that are not yet saved are not included.
void TfmKoteiTanka::bbtnBackupClick()
{
    QStringList groups;
    try {
        groups = funcKoteiGroupNames(funcCompanyDb());
    } catch (const db::DbError& e) {
        procDBEngineError(e, kCaption, QStringLiteral("bbtnBackupClick"));
        return;
    }
    TmdlKoteiTBR dialog(1, groups, this);
    dialog.FormCreate();
    if (dialog.exec() != mrOk)
        return;
    funcKoteiBackup(funcCompanyDb(), dialog.ChosenGroups(), dialog.FilePath(),
                    funcWindowProgress(), kCaption);
}

// Brings groups in from a file. The file is read completely before the database is touched, so an
// unreadable one changes nothing.
void TfmKoteiTanka::bbtnRestoreClick()
{
    TmdlKoteiTBR dialog(2, {}, this);
    dialog.FormCreate();
    if (dialog.exec() != mrOk)
        return;
    std::vector<TKoteiFileRow> rows;
    if (!funcKoteiFileRead(dialog.FilePath(), rows, kCaption))
        return;
    if (!funcKoteiRestore(funcCompanyDb(), rows, dialog.Overwrite(),
                          funcWindowProgress(), kCaption))
        return;
    try {
        // The group on display may have been overwritten, so it is loaded again.
        reload(selected_);
    } catch (const db::DbError& e) {
        procDBEngineError(e, kCaption, QStringLiteral("bbtnRestoreClick"));
    }
}

// Drops unsaved edits by loading the stored group again. A new group that was being entered
// disappears, because reload() clears newGroup_. Nothing happens while printing.
void TfmKoteiTanka::RestoreData()
{
    if (PrintBusy)
        return;
    ClosePermission = true;
    try {
        reload(selected_);
    } catch (const db::DbError& e) {
        procDBEngineError(e, kCaption, QStringLiteral("procInsertGroup"));
    }
    lstGroup->setFocus();
}

void TfmKoteiTanka::btnF3Click()
{
    // The list is made from the database, so it shows the groups as last saved.
    runPrint({pnlTop, pnlLeft, pnlRight}, [this] {
        TmdlPrint dialog(this);
        dialog.FormCreate();
        const int result = dialog.exec();
        const TListDate date = funcDialogDate(dialog.ChkbDate->isChecked());
        if (result == mrOk || result == mrYes)
            procListOutput(result, [&] { return procPrnKoteiT(funcCompanyDb(), date); }, kCaption);
    });
}

void TfmKoteiTanka::FormClose(TCloseAction& Action)
{
    if (PrintBusy) {
        Action = caNone;
        return;
    }
    // ClosePermission decides here and not the return value: a refused name keeps the window open.
    DbUpdate();
    if (!ClosePermission) {
        Action = caNone;
        return;
    }
    TfmDefaultForm::FormClose(Action);
}

}  // namespace wd::masters
