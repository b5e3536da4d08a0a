/*
 * Chooses the employees a report prints, by department, form group, employment state and a few
 * switches, and stores the selection in shared variables. FormCreate fills the department tree and
 * the group list, and procSelectSyainExec then turns the state of the controls into a
 * TPrintForm1Filter, has funcPrintForm1Rows query the company database, and refills the employee
 * list. Changes to the choices run the same path again. The temporary table rSikyu supplies the
 * names of the payment kinds while the dialog is open; FormClose drops it. At OK the keys of the
 * selected employees go to PrnSelectKeys.
 */
#include "foundation/printing/mPrintForm1.h"

#include "foundation/forms/FormSize.h"

#include "foundation/core/YearEndMethod.h"
#include "foundation/core/uGengo.h"
#include "foundation/core/uGfunc.h"
#include "foundation/core/uGlobal.h"
#include "foundation/selection/BumonTree.h"
#include "platform/db/Query.h"
#include "platform/db/Table.h"

#include <QKeyEvent>
#include <QLabel>

namespace wd {

// PrnSortKind is a result, written at OK. The other three are inputs that are read each time the
// employee list is rebuilt, so a caller must set them before FormCreate, which builds the first
// list. Nothing here resets them; a value left by one report also limits the next.
int PrnSortKind = 0;
QString PrnRestrictKeys;
bool PrnNenchoOnly = false;
int PrnAllRetired = 0;

namespace {

// bindList takes variants, so the integer keys are converted one by one.
QVariantList keyValues(const QList<int>& keys)
{
    QVariantList out;
    for (int k : keys)
        out << k;
    return out;
}

// Reads a key list such as "12, 7,,x" as 12 and 7: empty parts are skipped, spaces trimmed, and
// parts that are not numbers dropped without a message.
QVariantList keyValues(const QString& commaList)
{
    QVariantList out;
    for (const QString& part : commaList.split(u',', Qt::SkipEmptyParts)) {
        bool ok = false;
        const int k = part.trimmed().toInt(&ok);
        if (ok)
            out << k;
    }
    return out;
}

}  // namespace

// Builds the WHERE clause from the filter, piece by piece, and binds the values afterwards under
// the same conditions. Keys travel as parameters and are not pasted into the SQL text. Database
// errors are not caught here but passed on to the caller.
QList<TPrintForm1Row> funcPrintForm1Rows(const TPrintForm1Filter& f)
{
    // A retired employee stays listed when retired after the previous
    // closing (so still paid in the open period), without a retirement
    // date, or with a payslip of the kind being printed.
    const QString retired = QStringLiteral("S.SyugyoKbn IN (1,2,5)");
    // A missing retirement date can be NULL or the zero date, and both count as missing; TaiDay1
    // is bound to 0 for the second form.
    const QString lateRetired =
        QStringLiteral("(") + retired
        + QStringLiteral(" AND (S.TaisyokuDay IS NULL OR S.TaisyokuDay = :TaiDay1 OR S.TaisyokuDay > :TaiDay2))");
    // Kinds 0 and 1 are salary and bonus, as in rSikyu. Any other value stands for no particular
    // kind, and then a payslip of either sort keeps a retired employee listed.
    const bool oneKind = f.SikyuKbn == 0 || f.SikyuKbn == 1;
    const QString paid = QStringLiteral("(") + retired
                         + QStringLiteral(" AND S.SearchKey IN (SELECT M.SyainKey FROM \"tMeisai.DB\" M")
                         + (oneKind ? QStringLiteral(" WHERE M.ShikyuKubun = :Kind))") : QStringLiteral("))"));
    QStringList where;
    // The numbers are the positions in kcboxSyain: 0 everyone including the retired, 1 without the
    // retired, 2 the retired alone. In cases 0 and 2 a retired employee still has to meet one of
    // the two conditions above.
    switch (f.Range) {
    case 1:
        where << QStringLiteral("NOT (") + retired + u')';
        break;
    case 2:
        where << QStringLiteral("(") + lateRetired + QStringLiteral(" OR ") + paid + u')';
        break;
    default:
        where << QStringLiteral("(NOT (") + retired + QStringLiteral(") OR ") + lateRetired + QStringLiteral(" OR ")
                     + paid + u')';
        break;
    }
    // An empty flag counts as not using the web payslip, so such employees remain listed when web
    // users are left out.
    if (!f.WebMeisai)
        where << QStringLiteral("COALESCE(W.WebMeisaiUse, 0) = 0");
    // COALESCE matters here: with NULL the comparison would yield NULL and the employee would
    // vanish from the list.
    if (!f.NoKyuyo)
        where << QStringLiteral("COALESCE(S.SyugyoKbn, 0) <> 3");
    // Salary and bonus groups are joined with OR, so belonging to one selected group suffices.
    // Salary groups 3 and 5 with bonus group 7 list an employee with salary group 3 and any bonus
    // group. With nothing selected there is no group condition at all.
    QStringList groups;
    if (!f.KyuyoGroups.isEmpty())
        groups << QStringLiteral("S.KyuyoMeisai IN (:KyuyoGroups)");
    if (!f.SyoyoGroups.isEmpty())
        groups << QStringLiteral("S.SyoyoMeisai IN (:SyoyoGroups)");
    if (!groups.isEmpty())
        where << QStringLiteral("(") + groups.join(QStringLiteral(" OR ")) + u')';
    if (!f.Bumon.isEmpty())
        where << QStringLiteral("S.Bumon IN (:Bumon)");
    // Blank text means no restriction, not an empty selection.
    const bool restricted = !f.RestrictKeys.trimmed().isEmpty();
    if (restricted)
        where << QStringLiteral("S.SearchKey IN (:Restrict)");

    QString order;
    // Follows the positions in kcboxSort. Position 2 has two meanings, town or form group,
    // depending on the text the dialog shows there. The employee code comes last in each order and
    // settles ties.
    switch (f.Sort) {
    case 1:
        order = QStringLiteral("B.BumonCD1, B.BumonCD2, B.BumonCD3, B.BumonCD4, S.SyainCD");
        break;
    case 2:
        order = f.SortByTown ? QStringLiteral("C.SichousonCode, S.SyainCD")
                             : QStringLiteral("S.KyuyoMeisai, S.SyoyoMeisai, S.SyainCD");
        break;
    default:
        order = QStringLiteral("S.SyainCD");
        break;
    }

    // The inner joins drop an employee whose town, department or web payslip row is missing. This
    // is why funcWMSyainUpdate has to create the missing tWMSyain rows before the list is read.
    db::Query q(db::Database(QStringLiteral("Kelton")),
                QStringLiteral("SELECT S.SearchKey, S.SyainCD, S.SyainNM, S.KyuyoMeisai, S.SyoyoMeisai, S.NenchoSyori,"
                               " S.SyugyoKbn, S.TaisyokuDay, S.Town, C.SichousonCode,"
                               " B.BumonCD1, B.BumonCD2, B.BumonCD3, B.BumonCD4, W.WebMeisaiUse"
                               " FROM \"mSyain.DB\" S"
                               " INNER JOIN \"mSichou.DB\" C ON C.SearchKey = S.Town"
                               " INNER JOIN \"mBumon.DB\" B ON B.SearchKey = S.Bumon"
                               " INNER JOIN \"tWMSyain.DB\" W ON W.SyainKey = S.SearchKey"
                               " WHERE ")
                    + where.join(QStringLiteral(" AND ")) + QStringLiteral(" ORDER BY ") + order);
    q.bindDateTime(QStringLiteral("TaiDay1"), 0);
    if (f.Range != 1) {
        // Day 0 lets any real retirement date pass. Otherwise the comparison is strict: with a
        // last closing on 20 March, a retirement on 21 March qualifies, while one on 20 March
        // needs a payslip to stay listed.
        q.bindDateTime(QStringLiteral("TaiDay2"), f.AllRetired ? 0 : f.LastClosing);
        // The parameter is in the SQL text only when a single kind is asked for.
        if (oneKind)
            q.bind(QStringLiteral("Kind"), f.SikyuKbn);
    }
    if (!f.KyuyoGroups.isEmpty())
        q.bindList(QStringLiteral("KyuyoGroups"), keyValues(f.KyuyoGroups));
    if (!f.SyoyoGroups.isEmpty())
        q.bindList(QStringLiteral("SyoyoGroups"), keyValues(f.SyoyoGroups));
    if (!f.Bumon.isEmpty())
        q.bindList(QStringLiteral("Bumon"), keyValues(f.Bumon));
    if (restricted)
        q.bindList(QStringLiteral("Restrict"), keyValues(f.RestrictKeys));
    // Refunded on his own: adjusted on his own by the method the adjustment
    // takes him by (a leaver's, whatever his master says), or left a refund
    // by his finalised settlement.
    std::map<int, qint64> outstanding;
    // Read once before the loop rather than per employee, and left out when the filter does not
    // need it.
    if (f.NenchoOnly)
        outstanding = funcNenchoOutstanding(db::Database(QStringLiteral("Kelton")), f.NenchoKijunbi);
    QList<TPrintForm1Row> rows;
    for (q.open(); !q.eof(); q.next()) {
        if (f.NenchoOnly) {
            const int key = q.field(QStringLiteral("SearchKey")).asInteger();
            // This condition depends on a method worked out in code, so it cannot be part of the
            // WHERE clause. The query itself is handed over at its current row; the SELECT list
            // must therefore keep columns that the result rows do not use.
            if (!funcNenchoRefundAlone(funcNenchoHouhou(q, f.NenchoKijunbi), funcNenchoOutstandingOf(outstanding, key)))
                continue;
        }
        rows.append({q.field(QStringLiteral("SearchKey")).asInteger(), q.field(QStringLiteral("SyainCD")).asString(),
                     q.field(QStringLiteral("SyainNM")).asString()});
    }
    return rows;
}

// The trimmed name is cut to 20 before the code is added, so a long name cannot push the code out
// of sight. The text is for display; the key is kept separately in the list item.
QString funcPrintForm1Item(const TPrintForm1Row& row)
{
    return funcLeftStr(funcTrim(row.Name), 20) + QStringLiteral("｜") + row.Code;
}

// Gives each employee without a tWMSyain row a default one: no web payslip, serial 0 and empty
// dates. Returns true also when nothing was missing, and false after an error has been reported.
bool funcWMSyainUpdate(const QString& caption)
{
    try {
        const db::Database company(QStringLiteral("Kelton"));
        db::Query missing(company, QStringLiteral("SELECT SearchKey FROM \"mSyain.DB\" WHERE SearchKey NOT IN"
                                                  " (SELECT SyainKey FROM \"tWMSyain.DB\")"));
        QList<int> keys;
        for (missing.open(); !missing.eof(); missing.next())
            keys << missing.field(0).asInteger();
        // The keys are collected first and the query is closed before writing, because its
        // subquery reads the very table that is about to grow.
        missing.close();
        if (keys.isEmpty())
            return true;
        // The new rows are written in one transaction and committed after the last, so that an
        // error midway does not commit part of them.
        db::Transaction tx(company);
        db::Table t(company, QStringLiteral("tWMSyain.DB"));
        for (int key : keys) {
            t.append();
            t.field(QStringLiteral("SyainKey")).setAsInteger(key);
            t.field(QStringLiteral("WebMeisaiUse")).setAsBoolean(false);
            t.field(QStringLiteral("WebMeisaiSSerial")).setAsInteger(0);
            t.field(QStringLiteral("WebMeisaiSosinFlg")).setAsString(QString(17, u'0'));
            // The date fields are numbered, WebMeisaiKDate1 to 12 and WebMeisaiSDate1 to 4, and
            // the names are put together from the counter. They are set to 0 explicitly rather
            // than left NULL.
            for (int i = 1; i <= 12; ++i)
                t.field(QStringLiteral("WebMeisaiKDate%1").arg(i)).setAsDateTime(0);
            for (int i = 1; i <= 4; ++i)
                t.field(QStringLiteral("WebMeisaiSDate%1").arg(i)).setAsDateTime(0);
            t.field(QStringLiteral("WebMeisaiGDate")).setAsDateTime(0);
            t.post();
        }
        t.close();
        tx.commit();
        return true;
    } catch (const db::DbError& e) {
        procDBEngineError(e, caption, QStringLiteral("funcWMSyainUpdate"));
        return false;
    }
}

// Mode 1 removes the temporary table, and any other mode builds it with its two rows. Errors are
// reported here, and the result tells whether it worked.
bool procMakeTblSikyu(int mode, const QString& caption)
{
    try {
        db::Database temp(QStringLiteral("KeltonTemp"));
        if (mode == 1) {
            // The test makes removal harmless when the table is not there, for instance after
            // building it failed.
            if (temp.tableExists(QStringLiteral("rSikyu")))
                temp.execSQL(QStringLiteral("Drop Table rSikyu"));
            return true;
        }
        db::TableDef def;
        def.name = QStringLiteral("rSikyu.DB");
        def.fields = {db::fInteger(QStringLiteral("ID")), db::fString(QStringLiteral("NAME"), 6)};
        def.indexes = {{QStringLiteral("PrimaryIndex"), {QStringLiteral("ID")}, db::IndexKind::Primary}};
        temp.createTable(def, true);
        db::Table t(temp, QStringLiteral("rSikyu.DB"));
        // The numbers must agree with Sikyukbn in tMeisaiDesign.DB, since the group list is joined
        // on them. A group of a kind not listed here would not appear.
        const std::pair<int, QString> rows[] = {{0, QStringLiteral("給与")}, {1, QStringLiteral("賞与")}};
        for (const auto& [id, name] : rows) {
            t.append();
            t.field(QStringLiteral("ID")).setAsInteger(id);
            t.field(QStringLiteral("NAME")).setAsString(name);
            t.post();
        }
        return true;
    } catch (const db::DbError& e) {
        procDBEngineError(e, caption, QStringLiteral("procMakeTblSikyu"));
        return false;
    }
}

// ---------------------------------------------------------------------------
// The dialog

TmdlPrintForm1::TmdlPrintForm1(QWidget* parent) : TmdlDefaultPrintForm1(parent)
{
    setObjectName(QStringLiteral("mdlPrintForm1"));
    resize(700, 570);
    // The inherited panels are enlarged to make room for the lists; the print settings start at
    // 400, where the upper panel ends.
    pnlLeft->setGeometry(0, 0, 700, 400);
    pnlClient->setGeometry(0, 400, 700, 137);

    pnlLTop = new QWidget(pnlLeft);
    pnlLTop->setObjectName(QStringLiteral("pnlLTop"));
    pnlLTop->setGeometry(0, 0, 700, 110);

    gboxSort = new QGroupBox(QStringLiteral("並び順"), pnlLTop);
    gboxSort->setObjectName(QStringLiteral("gboxSort"));
    gboxSort->setGeometry(8, 4, 160, 50);
    kcboxSort = new TKeyComboBox(gboxSort);
    kcboxSort->setObjectName(QStringLiteral("kcboxSort"));
    kcboxSort->setGeometry(8, 18, 144, 22);
    // The order matters, as the position becomes both the sort of the query and PrnSortKind. A
    // caller may replace the third entry; procSelectSyainExec looks at its text.
    kcboxSort->addItems({QStringLiteral("社員順"), QStringLiteral("部門順"), QStringLiteral("帳票グループ順")});

    makeDay_.Create(pnlLTop, 176, 4);
    // A little narrower here than in the other dialogs.
    makeDay_.gboxMakeDay->resize(260, 50);
    makeDay_.ChkbDate->resize(120, 22);
    makeDay_.kdlcbMakeDay->setGeometry(130, 18, 56, 22);
    makeDay_.kmedtMakeDay->setGeometry(190, 18, 64, 22);
    // These members point to widgets of makeDay_, so that reports can use them like the dialog's
    // own controls.
    gboxMakeDay = makeDay_.gboxMakeDay;
    ChkbDate = makeDay_.ChkbDate;
    kdlcbMakeDay = makeDay_.kdlcbMakeDay;
    kmedtMakeDay = makeDay_.kmedtMakeDay;

    gboxPaper = new QGroupBox(QStringLiteral("用紙"), pnlLTop);
    gboxPaper->setObjectName(QStringLiteral("gboxPaper"));
    gboxPaper->setGeometry(444, 4, 120, 50);
    kcboxPaper = new TKeyComboBox(gboxPaper);
    kcboxPaper->setObjectName(QStringLiteral("kcboxPaper"));
    kcboxPaper->setGeometry(8, 18, 104, 22);
    kcboxPaper->addItems({QStringLiteral("白紙"), QStringLiteral("専用紙")});
    // The optional groups of this panel start hidden, and a report shows those it supports. Their
    // values are still stored at OK where btnOkClick reads them, hidden or not.
    gboxPaper->hide();

    cboxPrnFuyou = new QGroupBox(QStringLiteral("年調未済時の扶養・摘要情報"), pnlLTop);
    cboxPrnFuyou->setObjectName(QStringLiteral("cboxPrnFuyou"));
    cboxPrnFuyou->setGeometry(8, 56, 230, 50);
    kcboxPrnTekiyo = new TKeyComboBox(cboxPrnFuyou);
    kcboxPrnTekiyo->setObjectName(QStringLiteral("kcboxPrnTekiyo"));
    kcboxPrnTekiyo->setGeometry(8, 18, 214, 22);
    // The first three positions are stored unchanged in PrnOption2, so a new entry cannot simply
    // be put between them.
    kcboxPrnTekiyo->addItems({QStringLiteral("印字する"), QStringLiteral("年調未済を除いて印字する"),
                              QStringLiteral("年調未済のみ印字する"), QStringLiteral("印字しない")});
    kcboxPrnTekiyo->setCurrentIndex(0);
    cboxPrnFuyou->hide();

    gboxMaisu = new QGroupBox(pnlLTop);
    gboxMaisu->setObjectName(QStringLiteral("gboxMaisu"));
    gboxMaisu->setGeometry(246, 56, 300, 50);
    krbtnMaisu1 = new TKeyRadioButton(gboxMaisu);
    krbtnMaisu1->setText(QStringLiteral("１人１枚"));
    krbtnMaisu1->setGeometry(8, 18, 80, 22);
    krbtnMaisu1->setChecked(true);
    krbtnMaisu2 = new TKeyRadioButton(gboxMaisu);
    krbtnMaisu2->setText(QStringLiteral("４人１枚"));
    krbtnMaisu2->setGeometry(90, 18, 80, 22);
    kcmbFormat = new TKeyComboBox(gboxMaisu);
    kcmbFormat->setGeometry(172, 18, 120, 22);
    kcmbFormat->addItems({QStringLiteral("税務署提出用"), QStringLiteral("受給者交付用"), QStringLiteral("市区町村提出用")});
    kcmbFormat->setCurrentIndex(0);
    // The format applies to four per sheet, and one per sheet is preselected.
    kcmbFormat->setEnabled(false);
    gboxMaisu->hide();

    gboxPrintSelect = new QGroupBox(QStringLiteral("印刷選択"), pnlLTop);
    gboxPrintSelect->setObjectName(QStringLiteral("gboxPrintSelect"));
    gboxPrintSelect->setGeometry(444, 56, 250, 50);
    krbtnPrintHokenKojo = new TKeyRadioButton(gboxPrintSelect);
    krbtnPrintHokenKojo->setText(QStringLiteral("保険料控除申告書"));
    krbtnPrintHokenKojo->setGeometry(8, 18, 120, 22);
    krbtnPrintHokenKojo->setChecked(true);
    krbtnPrintFuyouKojo = new TKeyRadioButton(gboxPrintSelect);
    krbtnPrintFuyouKojo->setText(QStringLiteral("扶養控除申告書"));
    krbtnPrintFuyouKojo->setGeometry(128, 18, 116, 22);
    gboxPrintSelect->hide();

    gboxJuminTax = new QGroupBox(QStringLiteral("普通徴収／特別徴収の印字"), pnlLTop);
    gboxJuminTax->setObjectName(QStringLiteral("gboxJuminTax"));
    gboxJuminTax->setGeometry(572, 4, 120, 50);
    kcboxJuminTaxChosyu = new TKeyCheckBox(gboxJuminTax);
    kcboxJuminTaxChosyu->setText(QStringLiteral("印字する"));
    kcboxJuminTaxChosyu->setGeometry(8, 18, 100, 22);
    gboxJuminTax->hide();

    pnlLLeft1 = new QWidget(pnlLeft);
    pnlLLeft1->setObjectName(QStringLiteral("pnlLLeft1"));
    pnlLLeft1->setGeometry(0, 110, 240, 290);
    auto* lblBumon = new QLabel(QStringLiteral("部門選択"), pnlLLeft1);
    lblBumon->setGeometry(8, 2, 100, 20);
    kcboxExpand = new TKeyCheckBox(pnlLLeft1);
    kcboxExpand->setText(QStringLiteral("項目展開"));
    kcboxExpand->setGeometry(140, 0, 96, 22);
    treeNTBumon = new QTreeWidget(pnlLLeft1);
    treeNTBumon->setObjectName(QStringLiteral("treeNTBumon"));
    treeNTBumon->setGeometry(8, 24, 228, 262);
    treeNTBumon->setHeaderHidden(true);
    treeNTBumon->setSelectionMode(QAbstractItemView::MultiSelection);

    pnlLLeft2 = new QWidget(pnlLeft);
    pnlLLeft2->setObjectName(QStringLiteral("pnlLLeft2"));
    pnlLLeft2->setGeometry(240, 110, 200, 290);
    auto* lblGroup = new QLabel(QStringLiteral("帳票グループ選択"), pnlLLeft2);
    lblGroup->setGeometry(4, 2, 150, 20);
    klstPrGrp = new TKeyListBox(pnlLLeft2);
    klstPrGrp->setObjectName(QStringLiteral("klstPrGrp"));
    klstPrGrp->setGeometry(4, 24, 192, 262);
    klstPrGrp->setSelectionMode(QAbstractItemView::MultiSelection);

    pnlLRight = new QWidget(pnlLeft);
    pnlLRight->setObjectName(QStringLiteral("pnlLRight"));
    pnlLRight->setGeometry(440, 110, 260, 290);
    auto* lblSyain = new QLabel(QStringLiteral("社員選択"), pnlLRight);
    lblSyain->setGeometry(4, 2, 80, 20);
    kcboxSyain = new TKeyComboBox(pnlLRight);
    kcboxSyain->setObjectName(QStringLiteral("kcboxSyain"));
    kcboxSyain->setGeometry(84, 0, 170, 22);
    // The positions are the Range values of the filter; changing the order here means changing the
    // switch in funcPrintForm1Rows.
    kcboxSyain->addItems(
        {QStringLiteral("全社員（退職者含む）"), QStringLiteral("全社員（退職者除く）"), QStringLiteral("退職者のみ")});
    kcboxNoKyuyo = new TKeyCheckBox(pnlLRight);
    kcboxNoKyuyo->setText(QStringLiteral("休職（給与無し）を含める"));
    kcboxNoKyuyo->setGeometry(4, 24, 250, 22);
    kcboxWebMeisai = new TKeyCheckBox(pnlLRight);
    kcboxWebMeisai->setText(QStringLiteral("Web明細利用者を含める"));
    kcboxWebMeisai->setGeometry(4, 46, 250, 22);
    klstSyain = new TKeyListBox(pnlLRight);
    klstSyain->setObjectName(QStringLiteral("klstSyain"));
    klstSyain->setGeometry(4, 70, 252, 216);
    klstSyain->setSelectionMode(QAbstractItemView::MultiSelection);

    // The choices on top at their height, the three lists side by side
    // below them down to the print settings.
    pnlLTop->setProperty("Align", ControlAlign::Top);
    pnlLLeft1->setProperty("Align", ControlAlign::Left);
    pnlLLeft2->setProperty("Align", ControlAlign::Left);
    pnlLRight->setProperty("Align", ControlAlign::Client);
    procKeepAligned(pnlLeft);
    for (QWidget* list : {static_cast<QWidget*>(treeNTBumon), static_cast<QWidget*>(klstPrGrp),
                          static_cast<QWidget*>(klstSyain)}) {
        // The gap of 4 matches the geometry set above: the tree ends at 24 + 262 = 286 in a panel
        // 290 high, and the employee list at 70 + 216 = 286.
        list->setProperty("AnchorBottom", 4);
        procKeepAligned(list->parentWidget());
    }

    // The click signals below do not cover moving with the arrow keys, which eventFilter handles
    // instead.
    treeNTBumon->installEventFilter(this);
    klstPrGrp->installEventFilter(this);
    // Clicks are used and not selection changes, because rebuilding the list may itself alter the
    // selection of the tree and would otherwise start over again.
    connect(treeNTBumon, &QTreeWidget::itemClicked, this, [this] { treeNTBumonClick(); });
    connect(klstPrGrp, &QListWidget::itemClicked, this, [this] { treeNTBumonClick(); });
    // Like clicked, activated is sent for actions of the user. FormCreate can therefore set the
    // starting positions without running the employee query for each of them.
    connect(kcboxSyain, &QComboBox::activated, this, [this] { kcboxSyainChange(); });
    connect(kcboxNoKyuyo, &QCheckBox::clicked, this, [this] { kcboxNoKyuyoClick(); });
    connect(kcboxWebMeisai, &QCheckBox::clicked, this, [this] { kcboxWebMeisaiClick(); });
    connect(kcboxSort, &QComboBox::activated, this, [this] { kcboxSortChange(); });
    connect(kcboxExpand, &QCheckBox::clicked, this, &TmdlPrintForm1::kcboxExpandClick);
    connect(krbtnMaisu1, &QRadioButton::clicked, this, &TmdlPrintForm1::krbtnMaisu1Click);
    connect(krbtnMaisu2, &QRadioButton::clicked, this, &TmdlPrintForm1::krbtnMaisu2Click);
    connect(kcboxPaper, &QComboBox::activated, this, [this] { kcboxPaperChange(); });
}

TmdlPrintForm1::~TmdlPrintForm1()
{
    // Drops the temporary table when the dialog is deleted without having gone through done.
    FormClose();
}

void TmdlPrintForm1::FormCreate()
{
    TmdlDefaultPrintForm1::FormCreate();
    const QString caption = windowTitle();
    // Arms FormClose again, since the temporary table is built anew below.
    closed_ = false;
    // Must come before the employee query, which leaves out anyone without a tWMSyain row. The
    // result can be ignored: an error has already been reported, and the dialog opens with the
    // rows that exist.
    funcWMSyainUpdate(caption);
    makeDay_.Setup(caption);
    kcboxPaper->setCurrentIndex(0);
    gboxPaper->hide();
    kcboxSort->setCurrentIndex(0);
    kcboxSyain->setCurrentIndex(0);
    treeNTBumon->clear();
    klstPrGrp->clear();
    // Both lists run parallel to the rows of klstPrGrp and must be cleared with it.
    groupKeys_.clear();
    groupKinds_.clear();
    // The group query below joins this table, so it has to exist by then.
    procMakeTblSikyu(0, caption);
    try {
        const db::Database company(QStringLiteral("Kelton"));
        procBumonTreeFill(treeNTBumon, funcBumonNodes(company));
        db::Query q(company);
        const bool oneKind = PrnSikyuKbn == 0 || PrnSikyuKbn == 1;
        // The company table is joined with rSikyu in the other database to show the kind in words
        // before the group name. For a single kind the list is limited to the groups of that kind.
        q.setSQL(QStringLiteral("SELECT D.SearchKey, D.Sikyukbn, R.NAME, D.GroupNM FROM \"tMeisaiDesign.DB\" D"
                                " INNER JOIN \"KeltonTemp\".rSikyu R ON D.Sikyukbn = R.ID")
                 + (oneKind ? QStringLiteral(" WHERE D.Sikyukbn = :Kind") : QString())
                 + QStringLiteral(" ORDER BY D.SearchKey, D.Sikyukbn"));
        if (oneKind)
            q.bind(QStringLiteral("Kind"), PrnSikyuKbn);
        for (q.open(); !q.eof(); q.next()) {
            klstPrGrp->addItem(q.field(QStringLiteral("NAME")).asString() + QStringLiteral("   ")
                               + q.field(QStringLiteral("GroupNM")).asString());
            // Added in the same pass as the list item, so that row r of the list belongs to entry
            // r here.
            groupKeys_ << q.field(QStringLiteral("SearchKey")).asInteger();
            groupKinds_ << q.field(QStringLiteral("Sikyukbn")).asInteger();
        }
        q.close();
    } catch (const db::DbError& e) {
        procDBEngineError(e, caption, QStringLiteral("FormCreate"));
    }
    // Comes last because it reads the controls filled above. It also runs after an error, which
    // leaves the OK, preview, text and copy buttons in a defined state.
    procSelectSyainExec();
}

// Rebuilds the employee list from the current choices and selects each entry again. Employees the
// user had taken out of the selection are thus back in after any change that leads here.
void TmdlPrintForm1::procSelectSyainExec()
{
    TPrintForm1Filter f;
    // Runs before the keys are read, so that departments it adds to the selection are part of the
    // filter.
    procBumonSubtreeSelect(treeNTBumon);
    f.Bumon = funcBumonSelectedKeys(treeNTBumon);
    // Splits the selected groups by kind, as salary and bonus groups are compared with different
    // columns. Kind 0 goes to the salary list and any other to the bonus list.
    for (int r = 0; r < klstPrGrp->count(); ++r) {
        if (!klstPrGrp->item(r)->isSelected())
            continue;
        (groupKinds_.value(r) == 0 ? f.KyuyoGroups : f.SyoyoGroups) << groupKeys_.value(r);
    }
    // A combo box without a choice reports -1, which is taken as the first entry, everyone
    // including the retired.
    f.Range = std::max(0, kcboxSyain->currentIndex());
    f.NoKyuyo = kcboxNoKyuyo->isChecked();
    f.WebMeisai = kcboxWebMeisai->isChecked();
    f.Sort = std::max(0, kcboxSort->currentIndex());
    // The third sort entry is recognised by its text, so a report that sorts by town must use
    // exactly this wording.
    f.SortByTown = kcboxSort->count() > 2 && kcboxSort->itemText(2) == QStringLiteral("市町村順");
    f.SikyuKbn = PrnSikyuKbn;
    f.RestrictKeys = PrnRestrictKeys;
    f.NenchoOnly = PrnNenchoOnly;
    f.NenchoKijunbi = funcNenchoKijunbi(KaisyaDef);
    f.AllRetired = PrnAllRetired != 0;

    const QString caption = windowTitle();
    klstSyain->clear();
    // Disabled before the query, so that neither an empty result nor an error leaves buttons
    // active for an empty list. They come back only when there are employees and the printer list
    // has an entry.
    for (QPushButton* b : {btnOk, btnPreview, btnText, btnCopy})
        b->setEnabled(false);
    try {
        // The closing date is not needed when the retired are listed without regard to it, so it
        // is not looked up then.
        if (!f.AllRetired)
            f.LastClosing = funcBeforeLastSimebi(caption);
        const QList<TPrintForm1Row> rows = funcPrintForm1Rows(f);
        if (rows.isEmpty())
            return;
        const bool printers = kcmbPrint->count() > 0;
        for (QPushButton* b : {btnOk, btnPreview, btnText, btnCopy})
            b->setEnabled(printers);
        for (const TPrintForm1Row& row : rows) {
            auto* item = new QListWidgetItem(funcPrintForm1Item(row), klstSyain);
            // The key travels with the item, so btnOkClick and ListedKeys need not take the
            // displayed text apart.
            item->setData(Qt::UserRole, row.Key);
            item->setSelected(true);
        }
        // Makes the first row current but leaves the selection alone. Without NoUpdate the call
        // would also act on the selection of that row, and all employees are to start selected.
        klstSyain->setCurrentRow(0, QItemSelectionModel::NoUpdate);
    } catch (const db::DbError& e) {
        procDBEngineError(e, caption, QStringLiteral("procSelectSyainExec"));
    }
}

// Returns the listed employees in list order whether selected or not, unlike PrnSelectKeys, which
// holds the selected ones.
QList<int> TmdlPrintForm1::ListedKeys() const
{
    QList<int> keys;
    for (int r = 0; r < klstSyain->count(); ++r)
        keys << klstSyain->item(r)->data(Qt::UserRole).toInt();
    return keys;
}

TDateTime TmdlPrintForm1::MakeDayChoice() const
{
    return makeDay_.Date();
}

// Runs the inherited handler first and then stores the choices this dialog adds.
void TmdlPrintForm1::btnOkClick()
{
    TmdlDefaultPrintForm1::btnOkClick();
    // With an empty printer list nothing more is stored, and the shared variables below keep their
    // former values.
    if (kcmbPrint->count() == 0)
        return;
    MakeDay = makeDay_.Date();
    PrnSortKind = std::max(0, kcboxSort->currentIndex());
    PrnOption1 = std::max(0, kcboxPaper->currentIndex());
    const int remarks = kcboxPrnTekiyo->currentIndex();
    // Positions 0 to 2 are stored as they are. The last entry, and also a missing choice of -1,
    // become 3, which means that nothing is printed.
    PrnOption2 = remarks >= 0 && remarks <= 2 ? remarks : 3;
    QStringList keys;
    for (int r = 0; r < klstSyain->count(); ++r)
        if (klstSyain->item(r)->isSelected())
            keys << QString::number(klstSyain->item(r)->data(Qt::UserRole).toInt());
    // The keys follow the order of the list, so the chosen sort carries over: employees 31 and 8,
    // listed in that order, give "31,8". Without a selection the text is empty.
    PrnSelectKeys = keys.join(u',');
}

void TmdlPrintForm1::kcboxSortChange()
{
    // The sorting is done by the query, so a new order needs a new query.
    procSelectSyainExec();
}

void TmdlPrintForm1::kcboxExpandClick()
{
    if (kcboxExpand->isChecked())
        treeNTBumon->expandAll();
    else
        treeNTBumon->collapseAll();
}

void TmdlPrintForm1::ChkbDateClick()
{
    makeDay_.ChkbDateClick();
}

void TmdlPrintForm1::krbtnMaisu1Click()
{
    kcmbFormat->setEnabled(false);
}

void TmdlPrintForm1::krbtnMaisu2Click()
{
    kcmbFormat->setEnabled(true);
}

void TmdlPrintForm1::kcboxPaperChange()
{
    // The constructor supplies positions 0 and 1; position 2 exists once a report has added a
    // third paper. That paper allows one per sheet only, so the choice is switched over and the
    // other button disabled.
    if (kcboxPaper->currentIndex() == 2) {
        krbtnMaisu1->setChecked(true);
        // Called directly because setChecked sends no clicked signal, and the format box would
        // stay enabled.
        krbtnMaisu1Click();
        krbtnMaisu2->setEnabled(false);
    } else {
        krbtnMaisu2->setEnabled(true);
    }
    procSelectSyainExec();
}

bool TmdlPrintForm1::eventFilter(QObject* watched, QEvent* e)
{
    // Reacts to the release of the key, when the list has already moved its position. The event is
    // then passed on, so the widgets handle their keys as usual.
    if ((watched == treeNTBumon || watched == klstPrGrp) && e->type() == QEvent::KeyRelease) {
        const int key = static_cast<QKeyEvent*>(e)->key();
        if (key == Qt::Key_Up || key == Qt::Key_Down)
            procSelectSyainExec();
    }
    return TmdlDefaultPrintForm1::eventFilter(watched, e);
}

void TmdlPrintForm1::FormClose()
{
    // Both done and the destructor come here; the flag makes sure that the table is dropped once
    // per FormCreate.
    if (closed_)
        return;
    closed_ = true;
    procMakeTblSikyu(1, windowTitle());
}

void TmdlPrintForm1::done(int r)
{
    // Qt leads accept and reject through done, so the table goes away whether the dialog was
    // confirmed or cancelled. It is dropped before the inherited part closes the dialog.
    FormClose();
    TmdlDefaultPrintForm1::done(r);
}

}  // namespace wd
