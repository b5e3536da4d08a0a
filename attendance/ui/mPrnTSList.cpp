/*
 * Fills the print dialog from SGPeriod and turns its controls into the print globals.
 * procPrnTSListDialogRun drives the order: FormCreate opens the tables and sets year and month,
 * procInitForm loads the employees, btnOkClick writes the globals, and funcLastChoice reads them
 * back for the callback. The list box and qryListA run in parallel, row i for row i, so
 * procInitForm refills both together. The year and month controls write straight into the shared
 * SGPeriod through procSyoriYMSet, before OK is pressed.
 */
#include "attendance/ui/mPrnTSList.h"

#include "attendance/dmSG.h"
#include "attendance/uTimeCard.h"
#include "foundation/core/uGfunc.h"
#include "foundation/printing/mPrintForm1.h"
#include "platform/db/Database.h"

#include <QApplication>

namespace wd::attendance {

// Positions 0, 1 and 2 give 0, 5 and 7; any other index, such as -1 of a box without a selection,
// gives 0.
int funcPrnSortCode(int index)
{
    return index == 1 ? 5 : index == 2 ? 7 : 0;
}

// Undoes funcPrnSortCode: 7 gives position 2, which gives 7 again. An unknown code falls back to
// position 0 and so does not survive the round trip.
int funcPrnSortIndex(int sortCode)
{
    return sortCode == 5 ? 1 : sortCode == 7 ? 2 : 0;
}

TmdlPrnTSList::TmdlPrnTSList(QWidget* parent) : TmdlDefaultPrintForm1(parent)
{
    setObjectName(QStringLiteral("mdlPrnTSList"));
    setWindowTitle(QStringLiteral("勤務状況表"));
    // The options above the printer choices, the employees on the right.
    resize(758, 560);
    pnlLeft->setGeometry(0, 0, 458, 390);
    pnlClient->setGeometry(0, 390, 458, 137);
    gboxColorSet->move(8, 292);
    pnlLBottom = new QWidget(pnlLeft);
    pnlLBottom->setObjectName(QStringLiteral("pnlLBottom"));
    pnlLBottom->setGeometry(0, 0, 458, 180);

    gboxSelectMonth = new QGroupBox(QStringLiteral("月選択"), pnlLBottom);
    gboxSelectMonth->setObjectName(QStringLiteral("gboxSelectMonth"));
    gboxSelectMonth->setGeometry(8, 4, 440, 50);
    rgrpYear = new TKeyRadioGroup(gboxSelectMonth);
    rgrpYear->setObjectName(QStringLiteral("rgrpYear"));
    rgrpYear->setGeometry(4, 12, 120, 34);
    rgrpYear->SetColumns(2);
    rgrpYear->SetItems({QStringLiteral("前年"), QStringLiteral("当年")});
    rgrpYear->SetItemIndex(1);
    pnlKikan = new TKikanPanel(gboxSelectMonth);
    pnlKikan->setObjectName(QStringLiteral("pnlKikan"));
    pnlKikan->setGeometry(130, 18, 300, 24);
    pnlKikan->SetKikanMove(false);
    pnlKikan->SetKikan(12);

    gboxSort = new QGroupBox(QStringLiteral("並び順"), pnlLBottom);
    gboxSort->setObjectName(QStringLiteral("gboxSort"));
    gboxSort->setGeometry(290, 58, 158, 50);
    kcboxSort = new TKeyComboBox(gboxSort);
    kcboxSort->setObjectName(QStringLiteral("kcboxSort"));
    kcboxSort->setGeometry(8, 18, 142, 22);

    // The four public pointers below only repeat the group's own, so Create has to run before they
    // are copied.
    makeDay_.Create(pnlLBottom, 8, 58);
    gboxMakeDay = makeDay_.gboxMakeDay;
    kdlcbMakeDay = makeDay_.kdlcbMakeDay;
    kmedtMakeDay = makeDay_.kmedtMakeDay;
    ChkbDate = makeDay_.ChkbDate;

    krgrpLayout = new TKeyRadioGroup(pnlLBottom);
    krgrpLayout->setObjectName(QStringLiteral("krgrpLayout"));
    krgrpLayout->setTitle(QStringLiteral("印刷レイアウト"));
    krgrpLayout->setGeometry(8, 112, 440, 64);
    krgrpLayout->SetColumns(2);
    krgrpLayout->SetItems({QStringLiteral("縦向き ［行（社員）／列（勤怠）］"), QStringLiteral("横向き ［行（勤怠）／列（社員）］")});
    krgrpLayout->SetItemIndex(0);

    pnlLCTop = new QWidget(this);
    pnlLCTop->setGeometry(466, 4, 284, 22);
    lblSyain = new QLabel(QStringLiteral("社員選択"), pnlLCTop);
    lblSyain->setObjectName(QStringLiteral("lblSyain"));
    lblSyain->setGeometry(0, 2, 120, 18);
    klstListA = new TKeyListBox(this);
    klstListA->setObjectName(QStringLiteral("klstListA"));
    klstListA->setSelectionMode(QAbstractItemView::MultiSelection);
    klstListA->setGeometry(466, 28, 284, 490);

    kcboxSort->addItems({QStringLiteral("社員順"), QStringLiteral("部門順"), QStringLiteral("帳票グループ順")});
    // The activated signal comes only from a choice by the user. The setCurrentIndex calls in
    // FormCreate and procInitForm therefore do not start procInitForm again.
    connect(kcboxSort, qOverload<int>(&QComboBox::activated), this, [this](int) { kcboxSortChange(); });
    pnlKikan->OnMouseUp = [this](QObject*, Qt::MouseButton, Qt::KeyboardModifiers, int, int) { pnlKikanMouseUp(); };
    pnlKikan->OnClick = [this](QObject*) { pnlKikanClick(); };
    rgrpYear->OnClick = [this](QObject*) { rgrpYearClick(); };
}

// Defined here because the header only forward declares TSGTablesOpen, and unique_ptr needs the
// complete type to delete it.
TmdlPrnTSList::~TmdlPrnTSList() = default;

void TmdlPrnTSList::FormCreate()
{
    TmdlDefaultPrintForm1::FormCreate();
    try {
        tables_ = std::make_unique<TSGTablesOpen>();
    } catch (const db::DbError& e) {
        procDBEngineError(e, windowTitle(), QStringLiteral("FormCreate"));
    }
    rgrpYear->SetItemIndex(SGPeriod.SGYear == SGPeriod.SGSyoriYY ? 1 : 0);
    pnlKikan->SetStno(SGPeriod.SGMonth);
    pnlKikan->SetEdno(SGPeriod.SGMonth);
    kcboxSort->setCurrentIndex(0);
    makeDay_.Setup(windowTitle());
}

int TmdlPrnTSList::SortCode() const
{
    return funcPrnSortCode(kcboxSort->currentIndex());
}

// Runs again with the unchanged title after a new order or a click on the month panel. Each run
// selects all employees, so a selection made by hand does not outlast it.
void TmdlPrnTSList::procInitForm(const QString& caption, int sortCode)
{
    setWindowTitle(caption);
    if (caption == QStringLiteral("勤務状況表")) {
        // The hidden group keeps index 0 from the constructor, so btnOkClick leaves 0 in
        // PrnOption5 for this caption.
        krgrpLayout->hide();
        pnlLBottom->resize(pnlLBottom->width(), 96);
    }
    kcboxSort->setCurrentIndex(funcPrnSortIndex(sortCode));
    // Both lists are emptied before the query: if it fails, no rows of the former period remain
    // and the two print buttons end up disabled.
    klstListA->clear();
    qryListA.clear();
    try {
        qryListA = funcPrnEmployees(sgModule().database(), sortCode, funcSGSimebiGet());
    } catch (const db::DbError& e) {
        procDBEngineError(e, caption, listRoutine_);
    }
    for (const TPrnEmployee& e : qryListA)
        klstListA->addItem(funcLeftStr(e.name, 20) + QStringLiteral("｜") + e.code);
    klstListA->selectAll();
    // NoUpdate moves only the current row; the default selection flag would disturb what selectAll
    // has just chosen.
    if (!qryListA.empty())
        klstListA->setCurrentRow(0, QItemSelectionModel::NoUpdate);
    btnOk->setEnabled(!qryListA.empty());
    btnPreview->setEnabled(!qryListA.empty());
}

void TmdlPrnTSList::kcboxSortChange()
{
    procInitForm(windowTitle(), SortCode());
}

void TmdlPrnTSList::pnlKikanClick()
{
    procInitForm(windowTitle(), SortCode());
}

void TmdlPrnTSList::pnlKikanMouseUp()
{
    // Keeps the year and changes the month alone. btnOkClick later takes the month from SGPeriod,
    // not from the panel.
    procSyoriYMSet(SGPeriod.SGYear, pnlKikan->Stno());
}

void TmdlPrnTSList::rgrpYearClick()
{
    // With SGSyoriYY 2024, index 1 gives 2024 and any other index 2023. btnOkClick applies the
    // same rule to PrnOption2, so the two must change together.
    const int year = rgrpYear->ItemIndex() == 1 ? SGPeriod.SGSyoriYY : SGPeriod.SGSyoriYY - 1;
    procSyoriYMSet(year, pnlKikan->Stno());
}

void TmdlPrnTSList::btnOkClick()
{
    TmdlDefaultPrintForm1::btnOkClick();
    MakeDay = makeDay_.Date();
    PrnOption1 = ChkbDate->isChecked() ? 1 : 0;
    PrnOption2 = rgrpYear->ItemIndex() == 1 ? SGPeriod.SGSyoriYY : SGPeriod.SGSyoriYY - 1;
    PrnOption3 = SGPeriod.SGMonth;
    PrnSortKind = SortCode();
    // No layout chosen (-1) counts as 0, the first layout.
    PrnOption5 = std::max(0, krgrpLayout->ItemIndex());
    QStringList keys;
    // The row number finds the key in qryListA, so the keys follow list order and not the order of
    // the clicks: selected rows with keys 12, 7 and 30 give "12,7,30".
    for (int i = 0; i < klstListA->count() && i < int(qryListA.size()); ++i)
        if (klstListA->item(i)->isSelected())
            keys << QString::number(qryListA[size_t(i)].key);
    PrnSelectKeys = keys.join(QLatin1Char(','));
}

TAttPrintChoice TmdlPrnTSList::funcLastChoice()
{
    TAttPrintChoice c;
    c.year = PrnOption2;
    c.month = PrnOption3;
    c.day = PrnOption4;
    c.sort = PrnSortKind;
    c.layout = PrnOption5;
    // Without SkipEmptyParts an empty selection would split into one empty part, which toInt would
    // turn into key 0.
    for (const QString& k : PrnSelectKeys.split(QLatin1Char(','), Qt::SkipEmptyParts))
        c.keys << k.toInt();
    return c;
}

void procPrnTSListDialogRun(const QString& caption, int sortCode,
                            const std::function<void(const TAttPrintChoice&, int, bool, TDateTime)>& run)
{
    TmdlPrnTSList dialog(QApplication::activeWindow());
    // FormCreate goes first because it puts the order box back to 0, which would undo the position
    // procInitForm sets from sortCode.
    dialog.FormCreate();
    dialog.procInitForm(caption, sortCode);
    const int result = dialog.exec();
    if (result != mrOk && result != mrYes)
        return;
    run(TmdlPrnTSList::funcLastChoice(), result, PrnOption1 == 1, MakeDay);
}

}  // namespace wd::attendance
