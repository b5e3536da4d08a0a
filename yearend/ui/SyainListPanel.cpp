/*
 * Shows a searchable, sortable employee list and keeps the rows behind it. Fill asks the caller's
 * reader for the rows in the chosen order under Search, rebuilds the grid and returns the row to
 * stand on, which the owner then selects. Grid row i is rows_[i], and KeyAt relies on that to turn
 * a row into an employee key.
 */
#include "yearend/ui/SyainListPanel.h"

#include "foundation/core/uGfunc.h"
#include "platform/widgets/grid.h"
#include "yearend/ui/WindowParts.h"

namespace wd::yearend {

using namespace ui;

TSyainListPanel::TSyainListPanel(QWidget* parent, int height) : QWidget(parent)
{
    setObjectName(QStringLiteral("pnlList"));
    label(this, QStringLiteral("社員名"), 8, 4, 60);
    lblSyainCnt = label(this, QStringLiteral("0名"), 70, 4, 60);
    lblSyainCnt->setObjectName(QStringLiteral("lblSyainCnt"));
    lblSyainCnt->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    btnSearch = button(this, "btnSearch", QStringLiteral("検索"), 150, 2, 80);
    // Both buttons share one place; Fill shows one and hides the other.
    btnSearchCancel = button(this, "btnSearchCancel", QStringLiteral("検索解除"), 150, 2, 80);
    btnSearchCancel->hide();
    pgSyain = new Grid(this);
    pgSyain->setObjectName(QStringLiteral("pgSyain"));
    pgSyain->setGeometry(8, 32, 224, height - 70);
    pgSyain->setFixedTops(1);
    pgSyain->setCols(2);
    pgSyain->setCellText(-1, 0, QStringLiteral("社員名"));
    pgSyain->setCellText(-1, 1, QStringLiteral("ｺｰﾄﾞ"));
    pgSyain->setColWidth(0, 140);
    pgSyain->setColWidth(1, 70);
    pgSyain->setViewMode(true);
    kcmbSort = combo(this, "kcmbSort", 8, height - 32, 224, masters::syainSortNames());
}

int TSyainListPanel::Fill(const Reader& read, int keepKey, const QString& caption)
{
    std::vector<masters::TSyainListRow> rows;
    const int sort = kcmbSort->currentIndex();
    try {
        const bool searching = !Search.Text.isEmpty();
        rows = read(sort, Search.Text, [this](db::Query& q) { procSyainSearchBind(q, Search); });
        if (searching && rows.empty()) {
            funcMsgDlg(QStringLiteral("設定した条件での該当社員は見つかりません。,全ての社員を表示します。"),
                       MsgKind::Information);
            // Search is emptied as well as the condition, so the buttons and later fills agree
            // with the full list.
            Search = TSyainSearchInfo();
            rows = read(sort, QString(), {});
        }
    } catch (const db::DbError& e) {
        procDBEngineError(e, caption,
                          Search.Text.isEmpty() ? QStringLiteral("FormCreate") : QStringLiteral("btnSearchClick"));
    }
    // After a database error rows is still empty, so the grid is cleared and -1 returned.
    rows_ = rows;
    const bool searching = !Search.Text.isEmpty();
    btnSearch->setVisible(!searching);
    btnSearchCancel->setVisible(searching);
    lblSyainCnt->setText(QStringLiteral("%1名").arg(rows_.size()));
    pgSyain->RemoveItems(0, pgSyain->Items());
    pgSyain->setItems(int(rows_.size()));
    int at = rows_.empty() ? -1 : 0;
    for (int i = 0; i < int(rows_.size()); ++i) {
        pgSyain->setCellText(i, 0, rows_[size_t(i)].name);
        pgSyain->setCellText(i, 1, rows_[size_t(i)].code);
        if (rows_[size_t(i)].key == keepKey)
            at = i;
    }
    return at;
}

// Key 0 stands for no employee, so callers can pass -1 or a row past the end.
int TSyainListPanel::KeyAt(int row) const
{
    return row >= 0 && row < int(rows_.size()) ? rows_[size_t(row)].key : 0;
}

}  // namespace wd::yearend
