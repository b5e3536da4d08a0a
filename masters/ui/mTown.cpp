/*
 * Lets the operator pick one town from a modal list, looked up by postal code or by town code. The
 * mode fixed at construction decides which of two overlapping fields is visible and how a value is
 * searched. funcTownTableOpen puts the result into rows_ and the grid in the same order, so the
 * grid's line number is also the index that ChosenKey uses. funcTownListShow fills the list before
 * showing the dialog; leaving a field afterwards searches again.
 */
#include "masters/ui/mTown.h"

#include "foundation/controls/KeyEdit.h"
#include "foundation/controls/KeyMaskEdit.h"
#include "foundation/core/gDataModule1.h"
#include "foundation/core/uGfunc.h"
#include "platform/db/Database.h"
#include "platform/widgets/grid.h"

#include <QPushButton>

namespace wd::masters {

namespace {
const QString kCaption = QStringLiteral("市区町村リスト");
}

TmdlTown::TmdlTown(int mode, QWidget* parent) : TmdlDefaultForm(parent), mode_(mode)
{
    setObjectName(QStringLiteral("mdlTown"));
    setWindowTitle(kCaption);
    resize(620, 360);
    kmedtYubin = new TKeyMaskEdit(this);
    kmedtYubin->setObjectName(QStringLiteral("kmedtYubin"));
    kmedtYubin->SetEditMask(QStringLiteral("000-0000;1; "));
    kmedtYubin->setGeometry(8, 8, 90, 22);
    kedtTownCode = new TKeyEdit(this);
    kedtTownCode->setObjectName(QStringLiteral("kedtTownCode"));
    kedtTownCode->setGeometry(8, 8, 90, 22);
    (mode == 1 ? static_cast<QWidget*>(kedtTownCode) : kmedtYubin)->hide();
    pgridTown = new Grid(this);
    pgridTown->setObjectName(QStringLiteral("pgridTown"));
    pgridTown->setGeometry(8, 36, 604, 280);
    // The heading is a fixed line addressed as row -1, so data rows count from 0 like rows_.
    pgridTown->setFixedTops(1);
    pgridTown->setCols(5);
    const char* heads[5] = {"市区町村コード", "郵便番号", "都道府県", "市区町村", "町域"};
    const int widths[5] = {90, 70, 70, 140, 220};
    for (int c = 0; c < 5; ++c) {
        pgridTown->setCellText(-1, c, QString::fromUtf8(heads[c]));
        pgridTown->setColWidth(c, widths[c]);
    }
    pgridTown->setViewMode(true);
    kmedtYubin->OnExit = [this](QObject*) { funcTownTableOpen(kmedtYubin->text()); };
    kedtTownCode->OnExit = [this](QObject*) { funcTownTableOpen(kedtTownCode->text()); };
    connect(pgridTown, &Grid::DblClick, this, [this](int, int) { done(mrOk); });
    connect(pgridTown, &Grid::KeyPress, this, [this](QChar& key) {
        if (key == QLatin1Char('\r')) {
            // key is a reference: clearing it takes the Return away from whoever reads it after
            // this handler.
            key = QChar();
            done(mrOk);
        }
    });
}

void TmdlTown::funcTownTableOpen(const QString& value)
{
    try {
        rows_ = funcTownRows(db::Database(QString::fromLatin1(kAliasKubun)), mode_, value);
    } catch (const db::DbError& e) {
        procDBEngineError(e, kCaption, QStringLiteral("funcTownTableOpen"));
        // A failed read must not leave the towns of the previous value choosable; with rows_ empty
        // the grid gets 0 items.
        rows_.clear();
    }
    pgridTown->setItems(int(rows_.size()));
    for (int r = 0; r < int(rows_.size()); ++r) {
        const TTownRow& t = rows_[size_t(r)];
        pgridTown->setCellText(r, 0, t.townCode);
        // The hyphen is added for display only: 1000001 shows as 100-0001.
        pgridTown->setCellText(r, 1, t.yubin.left(3) + QLatin1Char('-') + t.yubin.mid(3));
        pgridTown->setCellText(r, 2, t.address1);
        pgridTown->setCellText(r, 3, t.address2);
        pgridTown->setCellText(r, 4, t.address3);
    }
    if (!rows_.empty())
        pgridTown->SelectCell(0, 0);
}

int TmdlTown::ChosenKey() const
{
    const int row = pgridTown->Row();
    // An empty list or a line outside rows_ gives 0, the same answer as a cancelled dialog.
    return row >= 0 && row < int(rows_.size()) ? rows_[size_t(row)].searchKey : 0;
}

int funcTownListShow(const QString& townCode, const QString& postCode, int mode, QWidget* parent)
{
    TmdlTown dialog(mode, parent);
    if (mode == 1) {
        const QString key = funcYubinKey(postCode);
        // The field gets the hyphen its mask expects, the search gets the bare key.
        dialog.kmedtYubin->setText(key.left(3) + QLatin1Char('-') + key.mid(3));
        dialog.funcTownTableOpen(key);
    } else {
        dialog.kedtTownCode->setText(townCode);
        dialog.funcTownTableOpen(townCode);
    }
    return dialog.exec() == mrOk ? dialog.ChosenKey() : 0;
}

}  // namespace wd::masters
