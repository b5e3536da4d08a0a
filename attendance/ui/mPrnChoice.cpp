/*
 * Ties each list line to its key by position alone: FormCreate appends a key and a line together,
 * and btnOkClick reads the chosen lines back through Keys, so the list must not be sorted or
 * filtered on its own.
 */
#include "attendance/ui/mPrnChoice.h"

#include "foundation/core/uGfunc.h"
#include "foundation/printing/ListPrint.h"
#include "platform/db/DbError.h"

#include <QLabel>
#include <QListWidget>

namespace wd::attendance {

TmdlPrnChoice::TmdlPrnChoice(const QString& name, const QString& caption, const QString& listCaption,
                             std::function<std::vector<TComb>()> entries, QWidget* parent)
    : TmdlPrint(parent), entries_(std::move(entries))
{
    setObjectName(name);
    setWindowTitle(caption);
    auto* label = new QLabel(listCaption, pnlClient);
    label->setGeometry(8, 4, 200, 18);
    klstListA = new QListWidget(pnlClient);
    klstListA->setObjectName(QStringLiteral("klstListA"));
    klstListA->setSelectionMode(QAbstractItemView::MultiSelection);
    klstListA->setGeometry(8, 24, 200, 160);
    btnText->hide();
    btnCopy->hide();
}

void TmdlPrnChoice::FormCreate()
{
    TmdlPrint::FormCreate();
    // entries_() returns the whole list at once, so when the read fails the error is shown and the
    // dialog opens with no entries.
    try {
        for (const TComb& c : entries_()) {
            Keys << c.Key;
            klstListA->addItem(c.Text);
        }
    } catch (const db::DbError& e) {
        procDBEngineError(e, windowTitle(), QStringLiteral("FormCreate"));
    }
    listprint::chooseAll(klstListA, *this);
}

void TmdlPrnChoice::btnOkClick()
{
    TmdlPrint::btnOkClick();
    PrnSelectKeys = listprint::chosenKeys(klstListA, Keys);
}

}  // namespace wd::attendance
