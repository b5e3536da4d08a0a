/*
 * Lists the automatic backups of a data folder, one grid row each, and restores the chosen one
 * over the live data. The dialog only settles which backup is meant: it ends with a modal result
 * that carries the slot, and procAutoBackupShow acts on that number once the window is gone. After
 * the restore the database connection is made again from the same folder setting.
 */
#include "shell/mAutoBackup.h"

#include "foundation/core/gDataModule1.h"
#include "foundation/core/SysRecords.h"
#include "foundation/core/uFunction.h"
#include "foundation/core/uGfunc.h"
#include "foundation/core/uGlobal.h"
#include "platform/core/paths.h"
#include "platform/widgets/grid.h"

#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QVBoxLayout>

#include <set>

namespace wd {

TmdlAutoBackup::TmdlAutoBackup(const QString& dataFolder, QWidget* parent) : TmdlDefaultForm(parent)
{
    setObjectName(QStringLiteral("mdlAutoBackup"));
    setWindowTitle(admin::kAutoBackupCaption);
    Label1 = new QLabel(QStringLiteral("復元するデータを選択後、『OK』ボタンを押して下さい。"), this);
    pgridBakupList = new Grid(this);
    pgridBakupList->setObjectName(QStringLiteral("pgridBakupList"));
    pgridBakupList->setCols(3);
    pgridBakupList->setFixedTops(1);
    pgridBakupList->setFixedLefts(1);
    pgridBakupList->setColWidth(-1, 10);
    const char* const titles[] = {"処理年", "給与処理状況", "賞与処理状況"};
    const int widths[] = {72, 130, 130};
    for (int c = 0; c < 3; ++c) {
        pgridBakupList->setColWidth(c, widths[c]);
        pgridBakupList->setCellText(-1, c, QString::fromUtf8(titles[c]));
    }
    pgridBakupList->setDefHeight(22);
    pgridBakupList->setSelectionBehavior(QAbstractItemView::SelectRows);
    pgridBakupList->setSelectionMode(QAbstractItemView::MultiSelection);
    pgridBakupList->setEditTriggers(QAbstractItemView::NoEditTriggers);
    pgridBakupList->setAlternatingRowColors(true);
    btnF1 = new QPushButton(QStringLiteral("F1:ヘルプ"), pnlFunction);
    btnF1->setObjectName(QStringLiteral("btnF1"));
    btnF1->setGeometry(8, 4, 81, 24);
    connect(btnF1, &QPushButton::clicked, this, [] { procHelpTopic(QStringLiteral("html\\topic4-5-1.htm")); });

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(Label1);
    layout->addWidget(pgridBakupList, 1);
    layout->addSpacing(36);
    resize(420, 220);

    // Rows are added in the order of states_, and buttonClicked uses the row number as an index
    // into it. Sorting or filtering the grid alone would restore the wrong backup.
    states_ = admin::funcPGridDataSet(dataFolder);
    for (const admin::BackupState& s : states_) {
        const int row = pgridBakupList->AddItem();
        pgridBakupList->setCellText(row, 0, s.year);
        pgridBakupList->setCellText(row, 1, s.salary);
        pgridBakupList->setCellText(row, 2, s.bonus);
        for (int c = 0; c < 3; ++c)
            pgridBakupList->setCellAlignment(row, c, Qt::AlignCenter);
    }
}

void TmdlAutoBackup::buttonClicked(QPushButton* button)
{
    // The two refusals below return without KeepOpen, so the base form closes the dialog as for a
    // plain OK; that result lies outside 3 to 5 and restores nothing.
    if (button != btnOk)
        return;
    // The selection model reports cells, so one selected row of three columns gives three indexes.
    // The set folds them into one entry, and a size above 1 means different rows.
    std::set<int> rows;
    for (const QModelIndex& i : pgridBakupList->selectionModel()->selectedIndexes())
        if (i.row() >= 0 && i.row() < int(states_.size()))
            rows.insert(i.row());
    if (rows.size() > 1) {
        funcMsgDlg(QStringLiteral("復元するデータが複数選択されている為、処理を中止します。"), MsgKind::Information);
        return;
    }
    if (rows.empty()) {
        funcMsgDlg(QStringLiteral("復元するデータが選択されていない為、処理を中止します。"), MsgKind::Information);
        return;
    }
    const admin::BackupState& s = states_[size_t(*rows.begin())];
    KeepOpen();
    // Slot 1 gives 2 + 1 = 3 and slot 3 gives 5; the caller subtracts 2 to get the slot back.
    // Answering no ends the dialog with mrCancel.
    done(funcMsgDlg(admin::restoreQuestion(s), MsgKind::Confirmation) ? 2 + s.slot : mrCancel);
}

void TmdlAutoBackup::keyReleaseEvent(QKeyEvent* e)
{
    if (e->key() == Qt::Key_F1 && e->modifiers() == Qt::NoModifier) {
        btnF1->click();
        return;
    }
    TmdlDefaultForm::keyReleaseEvent(e);
}

void procAutoBackupShow()
{
    const QString dataPas = recordText(SysDef.DataPas);
    const QString dataFolder = paths::resolve(dataPas);
    int result = mrCancel;
    {
        // The inner block destroys the dialog before the restore starts, so the number in result
        // is what outlives it.
        TmdlAutoBackup dialog(dataFolder);
        result = dialog.exec();
    }
    if (result < 3 || result > 5)
        return;
    const admin::Operator op{recordText(SysDef.OPCode), recordText(SysDef.OPName), recordText(SysDef.PCName)};
    admin::restoreBackupSlot(dataFolder, result - 2, op);
    try {
        // The reconnect takes the setting's own text, not the resolved dataFolder. A database
        // error here is reported after the restore has already run.
        if (dmDataModule1)
            dmDataModule1->procKeltonConnect(dataPas);
    } catch (const db::DbError& e) {
        procDBEngineError(e, admin::kAutoBackupCaption, QStringLiteral("procAutoBackupShow"));
    }
}

}  // namespace wd
