/*
 * Lets the user pick employees, a print selection and a creation date. FormCreate reads the
 * employees into the list box and their keys into keys_, row for row, and selects them all.
 * btnOkClick turns the selected rows back into keys through that same row number and leaves the
 * result in the print globals. The list must therefore not be sorted or changed without keys_.
 */
#include "foundation/printing/mPrintSyain.h"

#include "foundation/core/uGengo.h"
#include "foundation/core/uGfunc.h"
#include "foundation/printing/mPrintForm1.h"
#include "platform/db/Query.h"

namespace wd {

// Read only in FormCreate; a change after that does not alter the list.
bool PrnZaisekiOnly = false;

TmdlPrintSyain::TmdlPrintSyain(QWidget* parent) : TmdlDefaultPrintForm1(parent)
{
    setObjectName(QStringLiteral("mdlPrintSyain"));
    lblSyain = new QLabel(QStringLiteral("社員選択"), pnlLeft);
    lblSyain->setGeometry(8, 4, 100, 20);
    klstSyain = new TKeyListBox(pnlLeft);
    klstSyain->setObjectName(QStringLiteral("klstSyain"));
    klstSyain->setGeometry(8, 24, 250, 216);
    klstSyain->setSelectionMode(QAbstractItemView::MultiSelection);
    gboxPrintSelect = new TKeyRadioGroup(pnlLeft);
    gboxPrintSelect->setObjectName(QStringLiteral("gboxPrintSelect"));
    gboxPrintSelect->setTitle(QStringLiteral("印刷選択"));
    gboxPrintSelect->setGeometry(266, 24, 180, 80);
    gboxPrintSelect->SetItems({QStringLiteral("社員情報"), QStringLiteral("個人単価")});
    gboxPrintSelect->SetItemIndex(0);
    makeDay_.Create(pnlLeft, 266, 110);
    makeDay_.gboxMakeDay->resize(186, 76);
    makeDay_.kdlcbMakeDay->move(8, 44);
    makeDay_.kmedtMakeDay->move(72, 44);
    // These members point at the controls makeDay_ has made, so they exist only after its Create.
    gboxMakeDay = makeDay_.gboxMakeDay;
    kdlcbMakeDay = makeDay_.kdlcbMakeDay;
    kmedtMakeDay = makeDay_.kmedtMakeDay;
    ChkbDate = makeDay_.ChkbDate;
}

void TmdlPrintSyain::FormCreate()
{
    TmdlDefaultPrintForm1::FormCreate();
    const QString caption = windowTitle();
    makeDay_.Setup(caption);
    klstSyain->clear();
    keys_.clear();
    try {
        // The NULL test is needed because NOT (NULL IN ...) is unknown in SQL and would drop the
        // row. The date test is strict: with a closing on 31 March, a retirement on 31 March is
        // left out and one on 1 April is listed.
        QString sql = QStringLiteral("SELECT SearchKey, SyainCD, SyainNM FROM \"mSyain.DB\"");
        // Still employed at the previous closing: not retired, or retired
        // after it.
        if (PrnZaisekiOnly)
            sql += QStringLiteral(" WHERE NOT (SyugyoKbn IN (1,2,5)) OR SyugyoKbn IS NULL"
                                  " OR (SyugyoKbn IN (1,2,5) AND TaisyokuDay > :Simebi)");
        db::Query q(db::Database(QStringLiteral("Kelton")), sql + QStringLiteral(" ORDER BY SyainCD"));
        // The parameter exists only in the restricted statement, so it is bound under the same
        // condition.
        if (PrnZaisekiOnly)
            q.bindDateTime(QStringLiteral("Simebi"), funcBeforeLastSimebi(caption));
        for (q.open(); !q.eof(); q.next()) {
            const TPrintForm1Row row{q.field(QStringLiteral("SearchKey")).asInteger(),
                                     q.field(QStringLiteral("SyainCD")).asString(),
                                     q.field(QStringLiteral("SyainNM")).asString()};
            new QListWidgetItem(funcPrintForm1Item(row), klstSyain);
            keys_ << row.Key;
        }
    } catch (const db::DbError& e) {
        // Rows read before an error stay in the list and are selected below.
        procDBEngineError(e, caption, QStringLiteral("FormCreate"));
    }
    klstSyain->selectAll();
    // NoUpdate moves the cursor to the first row and leaves the selection of all rows as it is.
    if (klstSyain->count() > 0)
        klstSyain->setCurrentRow(0, QItemSelectionModel::NoUpdate);
}

// Joins the selected keys in list order: with keys 12, 7 and 30 and the second row deselected,
// PrnSelectKeys becomes "12,30". With no row selected it is empty. PrnSelectKbn is 0 for the first
// print selection and 1 for the second.
void TmdlPrintSyain::btnOkClick()
{
    TmdlDefaultPrintForm1::btnOkClick();
    MakeDay = makeDay_.Date();
    QStringList keys;
    for (int r = 0; r < klstSyain->count(); ++r)
        if (klstSyain->item(r)->isSelected())
            keys << QString::number(keys_.value(r));
    PrnSelectKeys = keys.join(u',');
    PrnSelectKbn = gboxPrintSelect->ItemIndex();
}

}  // namespace wd
