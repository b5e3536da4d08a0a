#include "masters/ui/mPrintBank.h"

#include "foundation/controls/KeyCheckBox.h"
#include "foundation/core/gDataModule1.h"
#include "foundation/core/uGfunc.h"
#include "masters/Banks.h"

#include <QGroupBox>
#include <QTreeWidget>

namespace wd::masters {

TmdlPrintBank::TmdlPrintBank(QWidget* parent) : TmdlDefaultPrintForm1(parent)
{
    setObjectName(QStringLiteral("mdlPrintBank"));
    makeDay_.Create(pnlLeft, 8, 8);
    gboxMakeDay = makeDay_.gboxMakeDay;
    ChkbDate = makeDay_.ChkbDate;
    resize(width() + 260, height());
    auto* box = new QGroupBox(QStringLiteral("金融機関選択"), this);
    box->setObjectName(QStringLiteral("gboxKinyuu"));
    box->setGeometry(width() - 256, 4, 248, height() - 44);
    kcboxExpand = new TKeyCheckBox(box);
    kcboxExpand->setObjectName(QStringLiteral("kcboxExpand"));
    kcboxExpand->setText(QStringLiteral("項目展開"));
    kcboxExpand->setGeometry(140, 16, 100, 22);
    tviwKinyuu = new QTreeWidget(box);
    tviwKinyuu->setObjectName(QStringLiteral("tviwKinyuu"));
    tviwKinyuu->setGeometry(8, 40, 232, box->height() - 48);
    tviwKinyuu->setHeaderHidden(true);
    tviwKinyuu->setSelectionMode(QAbstractItemView::MultiSelection);
    connect(tviwKinyuu, &QTreeWidget::itemClicked, this, [this] { tviwKinyuuClick(); });
    connect(kcboxExpand, &QCheckBox::clicked, this,
            [this](bool on) { on ? tviwKinyuu->expandAll() : tviwKinyuu->collapseAll(); });
}

void TmdlPrintBank::FormCreate()
{
    TmdlDefaultPrintForm1::FormCreate();
    makeDay_.Setup(windowTitle());
    try {
        for (const TKinyuuNode& n : funcKinyuuTree(db::Database(QString::fromLatin1(kAliasKelton)))) {
            if (n.branches.isEmpty())
                continue;
            auto* bank = new QTreeWidgetItem(tviwKinyuu, {n.bank.code + QLatin1Char(':') + n.bank.name});
            bank->setData(0, Qt::UserRole, n.bank.key);
            for (const TSitenRow& s : n.branches) {
                auto* branch = new QTreeWidgetItem(bank, {s.code + QLatin1Char(':') + s.name});
                branch->setData(0, Qt::UserRole, s.key);
            }
        }
    } catch (const db::DbError& e) {
        procDBEngineError(e, windowTitle(), QStringLiteral("FormCreate"));
    }
    for (QTreeWidgetItemIterator it(tviwKinyuu); *it; ++it)
        (*it)->setSelected(true);
}

void TmdlPrintBank::tviwKinyuuClick()
{
    const QSignalBlocker block(tviwKinyuu);
    for (int i = 0; i < tviwKinyuu->topLevelItemCount(); ++i) {
        QTreeWidgetItem* bank = tviwKinyuu->topLevelItem(i);
        if (bank->isSelected())
            for (int c = 0; c < bank->childCount(); ++c)
                bank->child(c)->setSelected(true);
    }
}

QList<int> TmdlPrintBank::ChosenKeys() const
{
    QList<int> keys;
    for (QTreeWidgetItemIterator it(tviwKinyuu); *it; ++it)
        if ((*it)->parent() && (*it)->isSelected())
            keys << (*it)->data(0, Qt::UserRole).toInt();
    return keys;
}

void TmdlPrintBank::btnOkClick()
{
    TmdlDefaultPrintForm1::btnOkClick();
    MakeDay = makeDay_.Date();
    QStringList keys;
    for (int k : ChosenKeys())
        keys << QString::number(k);
    PrnSelectKeys = keys.join(QLatin1Char(','));
}

}  // namespace wd::masters
