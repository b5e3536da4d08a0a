#include "masters/ui/mPrintBumon.h"

#include "foundation/selection/BumonTree.h"
#include "foundation/controls/KeyCheckBox.h"
#include "foundation/core/gDataModule1.h"
#include "foundation/core/uGfunc.h"

#include <QGroupBox>
#include <QTreeWidget>

namespace wd::masters {

TmdlPrintBumon::TmdlPrintBumon(QWidget* parent) : TmdlDefaultPrintForm1(parent)
{
    setObjectName(QStringLiteral("mdlPrintBumon"));
    makeDay_.Create(pnlLeft, 8, 8);
    gboxMakeDay = makeDay_.gboxMakeDay;
    ChkbDate = makeDay_.ChkbDate;
    resize(width() + 260, height());
    auto* box = new QGroupBox(QStringLiteral("部門選択"), this);
    box->setObjectName(QStringLiteral("gboxBumon"));
    box->setGeometry(width() - 256, 4, 248, height() - 44);
    kcboxExpand = new TKeyCheckBox(box);
    kcboxExpand->setObjectName(QStringLiteral("kcboxExpand"));
    kcboxExpand->setText(QStringLiteral("項目展開"));
    kcboxExpand->setGeometry(140, 16, 100, 22);
    tviwBumon = new QTreeWidget(box);
    tviwBumon->setObjectName(QStringLiteral("tviwBumon"));
    tviwBumon->setGeometry(8, 40, 232, box->height() - 48);
    tviwBumon->setHeaderHidden(true);
    tviwBumon->setSelectionMode(QAbstractItemView::MultiSelection);
    connect(tviwBumon, &QTreeWidget::itemClicked, this, [this] { tviwBumonClick(); });
    connect(kcboxExpand, &QCheckBox::clicked, this,
            [this](bool on) { on ? tviwBumon->expandAll() : tviwBumon->collapseAll(); });
}

void TmdlPrintBumon::FormCreate()
{
    TmdlDefaultPrintForm1::FormCreate();
    makeDay_.Setup(windowTitle());
    try {
        procBumonTreeFill(tviwBumon, funcBumonNodes(db::Database(QString::fromLatin1(kAliasKelton))));
    } catch (const db::DbError& e) {
        procDBEngineError(e, windowTitle(), QStringLiteral("FormCreate"));
    }
    tviwBumon->collapseAll();
    for (QTreeWidgetItemIterator it(tviwBumon); *it; ++it)
        (*it)->setSelected(true);
}

void TmdlPrintBumon::tviwBumonClick()
{
    procBumonSubtreeSelect(tviwBumon);
}

QList<int> TmdlPrintBumon::ChosenKeys() const
{
    return funcBumonSelectedKeys(tviwBumon);
}

void TmdlPrintBumon::btnOkClick()
{
    TmdlDefaultPrintForm1::btnOkClick();
    MakeDay = makeDay_.Date();
    QStringList keys;
    for (int k : ChosenKeys())
        keys << QString::number(k);
    PrnSelectKeys = keys.join(QLatin1Char(','));
}

}  // namespace wd::masters
