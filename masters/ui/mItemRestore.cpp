/*
 * Lists the unused items in three tabs with check boxes and makes the checked ones usable again.
 * FormCreate loads each tab's entries and builds one row per entry in the same order; btnOkClick
 * relies on that order to turn checked rows back into item keys. The keys of all three tabs go to
 * restoreItems in a single call, after the user has confirmed.
 */
#include "masters/ui/mItemRestore.h"

#include "foundation/core/uGfunc.h"

#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>

namespace wd::masters {

namespace {
const QString kCaption = QStringLiteral("未使用項目の復活");
}

TmdlItemRestore::TmdlItemRestore(const db::Database& company, QWidget* parent)
    : TmdlDefaultForm(parent), company_(company)
{
    setObjectName(QStringLiteral("mdlItemRestore"));
    setWindowTitle(kCaption);
    btnEsc->setText(QStringLiteral("キャンセル"));
    resize(420, 460);
    auto* text = new QLabel(QStringLiteral("未使用項目を使用可能に戻します。\n使用可能に戻す項目にチェックを入れ\n［OK］を押して下さい。"), this);
    text->setGeometry(60, 8, 340, 54);
    auto* warning = new QLabel(this);
    warning->setPixmap(style()->standardIcon(QStyle::SP_MessageBoxWarning).pixmap(32, 32));
    warning->setGeometry(16, 16, 32, 32);
    pgctlItem = new QTabWidget(this);
    pgctlItem->setObjectName(QStringLiteral("pgctlItem"));
    pgctlItem->setGeometry(8, 68, 404, 330);
    // The tab index is also the list number given to unusedItems, so the order of these captions
    // must match its numbering.
    const char* const tabs[] = {"勤怠", "支給", "控除"};
    for (int i = 0; i < 3; ++i) {
        auto* page = new QWidget;
        auto* layout = new QVBoxLayout(page);
        auto* head = new QLabel(QStringLiteral("未使用項目"), page);
        head->setFrameShape(QFrame::Panel);
        lists[i] = new QListWidget(page);
        invertButtons[i] = new QPushButton(page);
        invertButtons[i]->setToolTip(QStringLiteral("チェックを反転します"));
        layout->addWidget(head);
        layout->addWidget(lists[i]);
        layout->addWidget(invertButtons[i], 0, Qt::AlignLeft);
        pgctlItem->addTab(page, QString::fromUtf8(tabs[i]));
        connect(invertButtons[i], &QPushButton::clicked, this, [this, i] { invertChecks(i); });
    }
    SetModalResult(btnOk, mrOk);
    SetModalResult(btnEsc, mrCancel);
}

// Rows and entries are emptied together before loading, so a repeated call does not double them.
// If a query fails, the error is reported and the window stays usable: tabs already loaded keep
// their rows, the remaining ones stay empty.
void TmdlItemRestore::FormCreate()
{
    TmdlDefaultForm::FormCreate();
    for (int i = 0; i < 3; ++i) {
        lists[i]->clear();
        entries_[i].clear();
    }
    try {
        for (int i = 0; i < 3; ++i) {
            entries_[i] = unusedItems(company_, i);
            for (const UnusedItem& u : entries_[i]) {
                auto* row = new QListWidgetItem(u.text, lists[i]);
                // The flag lets the user toggle the box; setting a check state is what makes the
                // box appear.
                row->setFlags(row->flags() | Qt::ItemIsUserCheckable);
                row->setCheckState(Qt::Unchecked);
            }
        }
    } catch (const db::DbError& e) {
        procDBEngineError(e, kCaption, QStringLiteral("FormCreate"));
    }
}

void TmdlItemRestore::invertChecks(int list)
{
    for (int r = 0; r < lists[list]->count(); ++r) {
        QListWidgetItem* row = lists[list]->item(r);
        row->setCheckState(row->checkState() == Qt::Checked ? Qt::Unchecked : Qt::Checked);
    }
}

// Returns false to keep the dialog open, when nothing is checked or the user declines the
// confirmation.
bool TmdlItemRestore::btnOkClick()
{
    QList<int> keys;
    for (int i = 0; i < 3; ++i)
        for (int r = 0; r < lists[i]->count(); ++r)
            if (lists[i]->item(r)->checkState() == Qt::Checked)
                keys << entries_[i][size_t(r)].key;
    if (keys.isEmpty()) {
        funcMsgDlg(QStringLiteral("リスト内のチェックボックスで項目選択後、『OK』ボタンを押してください。"), MsgKind::Information);
        return false;
    }
    if (!funcMsgDlg(QStringLiteral("選択項目を復活します。,よろしいですか？"), MsgKind::Confirmation))
        return false;
    // Every checked item comes back, or none (the error has been reported).
    if (restoreItems(company_, keys, kCaption))
        funcMsgDlg(QStringLiteral("選択項目を復活しました。"), MsgKind::Information);
    // Reached after a failed restore too, so once confirmed the dialog closes either way; only the
    // success message depends on the result.
    return true;
}

void TmdlItemRestore::buttonClicked(QPushButton* button)
{
    // The short-circuit matters: btnOkClick shows messages and writes data, so it must run for OK
    // only and not for cancel.
    if (button == btnOk && !btnOkClick())
        KeepOpen();
}

}  // namespace wd::masters
