/*
 * Lets the user pick municipalities and the options of the municipal tax reports. The constructor
 * makes all the controls, many of them hidden until a report wants them. FormCreate fills the
 * month lists from the company's processing month, and FormShow loads the municipalities, with
 * keys_ holding the key of each list row. btnOkClick passes the selected keys, month, paper, bank
 * option and date on through the print globals; the other choices stay in their controls. Click
 * handlers keep the dependent groups in step.
 */
#include "foundation/printing/mPrintTown.h"

#include "foundation/controls/FieldEdit.h"
#include "foundation/core/ClosingFlags.h"
#include "foundation/core/uGengo.h"
#include "foundation/core/uGfunc.h"
#include "foundation/core/uGlobal.h"
#include "platform/db/Query.h"

namespace wd {

// True once the check in kcboxPrint1Click has succeeded, so that ticking the box again does not
// repeat it. FormCreate resets it.
bool PrnMNPassed = false;

// Counts the months of the year that are finished. The month in process counts only when
// finalised: month 5 gives 5 if finalised, otherwise 4; month 1 not yet finalised gives 0, as does
// a month of 0 or less.
int funcFinishedMonths(int monthInProcess, bool monthFinalised)
{
    if (monthInProcess <= 0)
        return 0;
    return monthFinalised ? monthInProcess : monthInProcess - 1;
}

namespace {

QGroupBox* group(const QString& title, QWidget* parent, int x, int y, int w, int h, const char* name)
{
    auto* g = new QGroupBox(title, parent);
    g->setObjectName(QString::fromLatin1(name));
    g->setGeometry(x, y, w, h);
    return g;
}

// Takes its width from the parent, so the group must have its geometry before this is called; a
// 146 wide group gives a box of 136.
TKeyCheckBox* check(const QString& text, QWidget* parent, bool checked)
{
    auto* c = new TKeyCheckBox(parent);
    c->setText(text);
    c->setGeometry(6, 18, parent->width() - 10, 22);
    c->setChecked(checked);
    return c;
}

// Made hidden with the first item chosen, so a group that is never shown still yields index 0.
TKeyRadioGroup* radios(const QString& title, const QStringList& items, QWidget* parent, int x, int y)
{
    auto* g = new TKeyRadioGroup(parent);
    g->setTitle(title);
    g->setGeometry(x, y, 136, 70);
    g->SetItems(items);
    g->SetItemIndex(0);
    g->hide();
    return g;
}

}  // namespace

TmdlPrintTown::TmdlPrintTown(QWidget* parent) : TmdlDefaultPrintForm1(parent)
{
    setObjectName(QStringLiteral("mdlPrintTown"));
    resize(640, 520);
    pnlLeft->setGeometry(0, 0, 640, 350);
    pnlClient->setGeometry(0, 350, 640, 137);

    lblTown = new QLabel(QStringLiteral("市町村選択"), pnlLeft);
    lblTown->setGeometry(8, 4, 100, 20);
    klstTown = new TKeyListBox(pnlLeft);
    klstTown->setObjectName(QStringLiteral("klstTown"));
    klstTown->setGeometry(8, 24, 200, 320);
    klstTown->setSelectionMode(QAbstractItemView::MultiSelection);

    gboxMonth = group(QStringLiteral("月選択"), pnlLeft, 216, 4, 200, 50, "gboxMonth");
    kcmbCheckMonth = new TKeyComboBox(gboxMonth);
    kcmbCheckMonth->setObjectName(QStringLiteral("kcmbCheckMonth"));
    kcmbCheckMonth->setGeometry(8, 18, 184, 22);
    // Both month lists occupy the same place and start hidden; show only one of them.
    kcmbCheckMonth->hide();
    kcmbCheckMonth2 = new TKeyComboBox(gboxMonth);
    kcmbCheckMonth2->setObjectName(QStringLiteral("kcmbCheckMonth2"));
    kcmbCheckMonth2->setGeometry(8, 18, 100, 22);
    kcmbCheckMonth2->hide();
    gboxPaper = group(QStringLiteral("用紙"), pnlLeft, 424, 4, 200, 50, "gboxPaper");
    kcboxPaper = new TKeyComboBox(gboxPaper);
    kcboxPaper->setObjectName(QStringLiteral("kcboxPaper"));
    kcboxPaper->setGeometry(8, 18, 184, 22);
    kcboxPaper->addItems({QStringLiteral("白紙(破線あり)"), QStringLiteral("白紙(破線なし)")});
    makeDay_.Create(pnlLeft, 216, 58);
    gboxMakeDay = makeDay_.gboxMakeDay;
    kdlcbMakeDay = makeDay_.kdlcbMakeDay;
    kmedtMakeDay = makeDay_.kmedtMakeDay;
    ChkbDate = makeDay_.ChkbDate;
    // The two boxes at the right as wide as their captions.
    gboxBank = group(QStringLiteral("金融機関"), pnlLeft, 490, 58, 146, 50, "gboxBank");
    ChkBank = check(QStringLiteral("金融機関を印刷する"), gboxBank, true);
    krgrpOutput = radios(QStringLiteral("出力様式"), {QStringLiteral("新様式"), QStringLiteral("旧様式")}, pnlLeft, 216, 112);
    krgrpTeisyutuKbn =
        radios(QStringLiteral("提出区分"), {QStringLiteral("年間分"), QStringLiteral("退職者分")}, pnlLeft, 360, 112);
    gboxJinin = group(QStringLiteral("受給者総人員"), pnlLeft, 498, 112, 140, 50, "gboxJinin");
    chkTaisyoku = check(QStringLiteral("今年退職者を含める"), gboxJinin, false);
    gboxJinin->hide();
    gboxBlank = group(QStringLiteral("市町村未設定者"), pnlLeft, 216, 186, 140, 50, "gboxBlank");
    chkBlankPrn = check(QStringLiteral("印刷する"), gboxBlank, true);
    gboxBlank->hide();
    gboxPayKbn = group(QStringLiteral("給与の支払方法及びその期日"), pnlLeft, 360, 186, 274, 50, "gboxPayKbn");
    kedtPayKbn = new TKeyEdit(gboxPayKbn);
    kedtPayKbn->setGeometry(8, 18, 126, 22);
    kedtPayKbn->setMaxLength(14);
    kedtPayKbn->setText(QStringLiteral("月給"));
    kedtKijitu = new TKeyEdit(gboxPayKbn);
    kedtKijitu->setGeometry(140, 18, 126, 22);
    kedtKijitu->setMaxLength(14);
    kedtKijitu->setText(QStringLiteral("毎月末日"));
    procFieldRule(kedtPayKbn, FieldRule::text(QStringLiteral("給与の支払方法"), 14));
    procFieldRule(kedtKijitu, FieldRule::text(QStringLiteral("その期日"), 14));
    gboxPayKbn->hide();
    krgrpDataKbn = radios(QStringLiteral("データ区分"), {QStringLiteral("法人"), QStringLiteral("個人")}, pnlLeft, 216, 240);
    gBoxPrintMyNum = group(QStringLiteral("法人(個人)番号印字"), pnlLeft, 360, 240, 160, 50, "gBoxPrintMyNum");
    kcboxPrint1 = check(QStringLiteral("印字する"), gBoxPrintMyNum, false);
    gBoxPrintMyNum->hide();

    connect(ChkBank, &QCheckBox::clicked, this, &TmdlPrintTown::ChkbDateClick);
    // The handlers are attached last, when all the groups they change exist.
    krgrpOutput->OnClick = [this](QObject*) { krgrpOutputClick(); };
    krgrpTeisyutuKbn->OnClick = [this](QObject*) { krgrpTeisyutuKbnClick(); };
    connect(kcboxPrint1, &QCheckBox::clicked, this, &TmdlPrintTown::kcboxPrint1Click);
}

void TmdlPrintTown::FormCreate()
{
    TmdlDefaultPrintForm1::FormCreate();
    const QString caption = windowTitle();
    kcmbCheckMonth->clear();
    kcmbCheckMonth2->clear();
    const int m = KaisyaDef.KyuyoSyoriMM;
    bool finalised = false;
    try {
        // A month outside 1 to 12 is asked for as 0. A missing flag, like a database error, counts
        // as not finalised, which keeps the month in process out of the first list.
        finalised = closingFlag(db::Database(QStringLiteral("Kelton")), ClosingKind::Salary, m >= 1 && m <= 12 ? m : 0)
                        .value_or(false);
    } catch (const db::DbError& e) {
        procDBEngineError(e, caption, QStringLiteral("FormCreate"));
    }
    const int year = KaisyaDef.SyoriNen;
    // The first list holds finished months only, with their year. For an era year the last day of
    // the month is converted, so in 2019 April still falls in Heisei and May in Reiwa.
    for (int i = 1; i <= funcFinishedMonths(m, finalised); ++i) {
        const QString yearText =
            KaisyaDef.GengoKubun != 0
                ? QString::asprintf("%4d年", year)
                : funcGenDtToGengo(caption, 2, encodeDate(year, i, funcLastDay(year, i))) + QStringLiteral("年");
        kcmbCheckMonth->addItem(yearText + QString::asprintf(" %2d月", i));
    }
    // Chooses the latest month. With no finished month the index is -1, which leaves the box
    // without a choice.
    kcmbCheckMonth->setCurrentIndex(kcmbCheckMonth->count() - 1);
    // The second list also includes the month in process, finalised or not. The number is padded
    // to two places because btnOkClick reads it back from the first two characters: " 5" for May,
    // "12" for December.
    for (int i = 1; i <= m; ++i)
        kcmbCheckMonth2->addItem(QString::asprintf("%2d月", i));
    kcmbCheckMonth2->setCurrentIndex(kcmbCheckMonth2->count() - 1);
    kcboxPaper->setCurrentIndex(0);
    makeDay_.Setup(caption);
    gboxBank->hide();
    // Hidden separately from its group, so a report that wants the bank option must show both. Its
    // tick is untouched by hiding, and btnOkClick reads it even when it is not visible.
    ChkBank->hide();
    gBoxPrintMyNum->hide();
    PrnMNPassed = false;
}

// PrnSelectKbn is an input here and must be set before the dialog is shown. Each showing reloads
// the list and selects every row again, so earlier deselections are lost.
void TmdlPrintTown::FormShow()
{
    TmdlDefaultPrintForm1::FormShow();
    klstTown->clear();
    keys_.clear();
    try {
        // The row of key 0 stands for "no municipality"; only a report that
        // asks for it (PrnSelectKbn 1) lists it.
        db::Query q(db::Database(QStringLiteral("Kelton")),
                    QStringLiteral("SELECT SearchKey, SichousonCode, SichousonMei FROM \"mSichou.db\"")
                        + (PrnSelectKbn == 0 ? QStringLiteral(" WHERE SearchKey <> 0") : QString())
                        + QStringLiteral(" ORDER BY SichousonCode"));
        for (q.open(); !q.eof(); q.next()) {
            // Name and key are added together, because btnOkClick finds the key by row number.
            klstTown->addItem(q.field(QStringLiteral("SichousonMei")).asString());
            keys_ << q.field(QStringLiteral("SearchKey")).asInteger();
        }
    } catch (const db::DbError& e) {
        procDBEngineError(e, windowTitle(), QStringLiteral("FormCreate"));
    }
    klstTown->selectAll();
    // NoUpdate sets the cursor without disturbing the selection just made.
    if (klstTown->count() > 0)
        klstTown->setCurrentRow(0, QItemSelectionModel::NoUpdate);
}

// The keys are joined in list order, for example "3,8"; the "no municipality" row, where listed,
// contributes a 0. PrnOption1 is the month from the second month list, not the first.
void TmdlPrintTown::btnOkClick()
{
    TmdlDefaultPrintForm1::btnOkClick();
    QStringList keys;
    for (int r = 0; r < klstTown->count(); ++r)
        if (klstTown->item(r)->isSelected())
            keys << QString::number(keys_.value(r));
    PrnSelectKeys = keys.join(u',');
    PrnOption1 = funcStrToInt(kcmbCheckMonth2->currentText().left(2));
    // No choice (-1) counts as 0, the paper with dashed lines.
    PrnOption2 = std::max(0, kcboxPaper->currentIndex());
    PrnOption3 = ChkBank->isChecked() ? 1 : 0;
    MakeDay = makeDay_.Date();
}

void TmdlPrintTown::ChkbDateClick()
{
    makeDay_.ChkbDateClick();
}

// The submission kind can be chosen only with the new form (index 0). Every click sets it back to
// the annual one, even on return to the new form, and the call at the end brings the headcount
// group into line with that.
void TmdlPrintTown::krgrpOutputClick()
{
    krgrpTeisyutuKbn->setEnabled(krgrpOutput->ItemIndex() == 0);
    krgrpTeisyutuKbn->SetItemIndex(0);
    krgrpTeisyutuKbnClick();
}

// The headcount group belongs to the annual submission (index 0) and disappears for the one for
// retired employees.
void TmdlPrintTown::krgrpTeisyutuKbnClick()
{
    gboxJinin->setVisible(krgrpTeisyutuKbn->ItemIndex() == 0);
}

// Unticking needs no check, and neither does ticking after one has succeeded. If the check fails
// the tick is taken back; setChecked does not emit clicked, so this handler is not entered again.
void TmdlPrintTown::kcboxPrint1Click()
{
    if (!kcboxPrint1->isChecked() || PrnMNPassed)
        return;
    if (funcMNPWCheck(0, recordText(KaisyaDef.MNPW), KaisyaDef.MNUse))
        PrnMNPassed = true;
    else
        kcboxPrint1->setChecked(false);
}

}  // namespace wd
