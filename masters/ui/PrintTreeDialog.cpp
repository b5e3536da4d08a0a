/*
 * Builds the shared dialog in code and turns its tree into the globals that the print run reads.
 * The constructor widens the base form and places the tree in the added strip; FormCreate then has
 * the subclass fill it, and btnOkClick asks the subclass for the chosen keys.
 */
#include "masters/ui/PrintTreeDialog.h"

#include "foundation/controls/KeyCheckBox.h"

#include <QGroupBox>
#include <QTreeWidget>

namespace wd::masters {

TmdlPrintTree::TmdlPrintTree(const QString& name, const QString& boxCaption, QWidget* parent)
    : TmdlDefaultPrintForm1(parent)
{
    setObjectName(name);
    makeDay_.Create(pnlLeft, 8, 8);
    gboxMakeDay = makeDay_.gboxMakeDay;
    ChkbDate = makeDay_.ChkbDate;
    // The form is widened first because the box is placed from the new width: it starts at width -
    // 256 and is 248 wide, which leaves 8 at the right.
    resize(width() + 260, height());
    auto* box = new QGroupBox(boxCaption, this);
    box->setObjectName(QStringLiteral("gboxSelect"));
    box->setGeometry(width() - 256, 4, 248, height() - 44);
    kcboxExpand = new TKeyCheckBox(box);
    kcboxExpand->setObjectName(QStringLiteral("kcboxExpand"));
    kcboxExpand->setText(QStringLiteral("項目展開"));
    kcboxExpand->setGeometry(140, 16, 100, 22);
    tviwSelect = new QTreeWidget(box);
    tviwSelect->setObjectName(QStringLiteral("tviwSelect"));
    tviwSelect->setGeometry(8, 40, 232, box->height() - 48);
    tviwSelect->setHeaderHidden(true);
    tviwSelect->setSelectionMode(QAbstractItemView::MultiSelection);
    connect(tviwSelect, &QTreeWidget::itemClicked, this, [this] { treeClick(); });
    connect(kcboxExpand, &QCheckBox::clicked, this,
            [this](bool on) { on ? tviwSelect->expandAll() : tviwSelect->collapseAll(); });
}

void TmdlPrintTree::FormCreate()
{
    TmdlDefaultPrintForm1::FormCreate();
    makeDay_.Setup(windowTitle());
    // Called here and not in the constructor, where a virtual call could not reach the subclass.
    fillTree();
    tviwSelect->collapseAll();
    for (QTreeWidgetItemIterator it(tviwSelect); *it; ++it)
        (*it)->setSelected(true);
}

void TmdlPrintTree::btnOkClick()
{
    TmdlDefaultPrintForm1::btnOkClick();
    MakeDay = makeDay_.Date();
    QStringList keys;
    for (int k : ChosenKeys())
        keys << QString::number(k);
    // Keys 3 and 7 give "3,7"; nothing chosen gives an empty text.
    PrnSelectKeys = keys.join(QLatin1Char(','));
}

}  // namespace wd::masters
