/*
 * Shows the employees in a table with a check each and, after a confirmation, transfers the
 * checked ones one by one, adding up the results for a single closing message. Table row r and
 * syain.SyainList[r] are the same employee, so neither may be reordered or resized while the
 * dialog is open. Both holders are kept by reference and have to outlive the dialog.
 */
#include "yearend/ui/mHokenTenso.h"

#include "foundation/core/uGfunc.h"
#include "foundation/forms/gProgressBar.h"

#include <QHeaderView>
#include <QLabel>
#include <QVBoxLayout>

namespace wd::yearend {

TmdlHokenTenso::TmdlHokenTenso(THFKSyainClass& syain, THokenKoujoClass& hoken, int index, QWidget* parent)
    : TmdlDefaultForm(parent), syain_(syain), hoken_(hoken)
{
    setWindowTitle(QStringLiteral("転送"));
    resize(420, 460);
    auto* body = new QWidget(this);
    auto* layout = new QVBoxLayout(body);
    layout->addWidget(new QLabel(QStringLiteral("転送する社員を選択後、『OK』ボタンを押して下さい。"), body));
    layout->addWidget(new QLabel(QStringLiteral("[選択] をｸﾘｯｸすると全選択と全選択の解除が行えます。"), body));
    grdSyain = new QTableWidget(int(syain.SyainList.size()), 3, body);
    grdSyain->setObjectName(QStringLiteral("grdSyain"));
    grdSyain->setHorizontalHeaderLabels({QStringLiteral("選択"), QStringLiteral("社員コード"), QStringLiteral("社員名")});
    grdSyain->verticalHeader()->hide();
    grdSyain->setSelectionBehavior(QAbstractItemView::SelectRows);
    grdSyain->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grdSyain->horizontalHeader()->setStretchLastSection(true);
    for (int r = 0; r < grdSyain->rowCount(); ++r) {
        const THFKSyainRec& e = syain.SyainList[size_t(r)];
        auto* check = new QTableWidgetItem();
        check->setFlags(Qt::ItemIsEnabled | Qt::ItemIsUserCheckable | Qt::ItemIsSelectable);
        // Only the row equal to index starts checked; an index outside the list, such as -1,
        // leaves all of them unchecked.
        check->setCheckState(r == index ? Qt::Checked : Qt::Unchecked);
        grdSyain->setItem(r, 0, check);
        grdSyain->setItem(r, 1, new QTableWidgetItem(e.SyainCD));
        grdSyain->setItem(r, 2, new QTableWidgetItem(e.SyainNM));
    }
    if (index >= 0 && index < grdSyain->rowCount())
        grdSyain->setCurrentCell(index, 0);
    connect(grdSyain->horizontalHeader(), &QHeaderView::sectionClicked, this, [this](int section) {
        if (section == 0)
            SelectAllClick();
    });
    layout->addWidget(grdSyain);
    auto* outer = new QVBoxLayout(this);
    // The bottom margin keeps the table clear of the function buttons.
    outer->setContentsMargins(0, 0, 0, kFunctionHeight);
    outer->addWidget(body);
}

void TmdlHokenTenso::buttonClicked(QPushButton* button)
{
    // The dialog closes with OK after the transfer, also when the question
    // was cancelled.
    if (button == btnOk)
        btnOkClick();
}

bool TmdlHokenTenso::Checked(int row) const
{
    return grdSyain->item(row, 0)->checkState() == Qt::Checked;
}

void TmdlHokenTenso::SetChecked(int row, bool checked)
{
    grdSyain->item(row, 0)->setCheckState(checked ? Qt::Checked : Qt::Unchecked);
}

// Checks the whole table unless it is already fully checked: with two of three checked all three
// become checked, and the next click clears them. An empty table counts as not fully checked.
void TmdlHokenTenso::SelectAllClick()
{
    bool all = grdSyain->rowCount() > 0;
    for (int r = 0; r < grdSyain->rowCount(); ++r)
        all = all && Checked(r);
    for (int r = 0; r < grdSyain->rowCount(); ++r)
        SetChecked(r, !all);
}

void TmdlHokenTenso::btnOkClick()
{
    if (!funcMsgDlg(QStringLiteral("年末調整に保険料等の金額を転送します。,よろしいですか？"), MsgKind::Confirmation))
        return;
    const int rows = grdSyain->rowCount();
    // The bar counts all rows, so the loop also steps for employees that are not checked;
    // otherwise it would stop short of the end.
    procProgressSetCount(1, rows);
    THokenTensoResult done;
    for (int r = 0; r < rows; ++r) {
        // Each call gets a list of one employee, and += gathers the outcomes for
        // procHokenTensoTell.
        if (Checked(r))
            done += funcHokenTenso({syain_.SyainList[size_t(r)]}, syain_, hoken_);
        procProgressStep(QStringLiteral("転送中です。しばらくお待ち下さい。"));
    }
    if (fmProgressBar && fmProgressBar->isVisible())
        fmProgressBar->hide();
    procHokenTensoTell(done);
}

bool funcHokenTensoShow(THFKSyainClass& syain, THokenKoujoClass& hoken, int index, QWidget* parent)
{
    TmdlHokenTenso dialog(syain, hoken, index, parent);
    return dialog.exec() == mrOk;
}

}  // namespace wd::yearend
