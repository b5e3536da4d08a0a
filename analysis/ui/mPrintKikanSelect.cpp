/*
 * Builds and runs the dialog of the two history reports and passes their data on to the chosen
 * output. procFreeRun prepares the dialog in a fixed order, FormCreate, procSelectSyainExec,
 * DialogSet and, if asked, PostLayout, then shows it and hands a TFreeRun to the report's own
 * callback. That callback can finish through procFreeOutput, which picks message, file, clipboard
 * or printed form. Choices travel partly in the dialog's controls and partly in globals such as
 * PrnSelectKeys and PrnPostKeys, so the dialog is kept until the callback has returned.
 */
#include "analysis/ui/mPrintKikanSelect.h"

#include "foundation/core/uGengo.h"
#include "foundation/core/uGfunc.h"
#include "foundation/core/uGlobal.h"
#include "foundation/forms/FormSize.h"
#include "foundation/printing/TextExport.h"
#include "foundation/printing/gReport.h"
#include "payreports/ui/PrintOutput.h"
#include "platform/db/DbError.h"
#include "platform/db/Query.h"

#include <QApplication>
#include <QSignalBlocker>

#include <memory>

namespace wd::analysis {

namespace {

// The fixed width of 77 is also the step between the boxes of a line: 4, 81, 158, 235. The parent
// owns the box.
TKeyCheckBox* check(const QString& text, QWidget* parent, int x, int y, bool on)
{
    auto* c = new TKeyCheckBox(parent);
    c->setText(text);
    c->setGeometry(x, y, 77, 22);
    c->setChecked(on);
    return c;
}

}  // namespace

TmdlPrintKikanSelectDlg::TmdlPrintKikanSelectDlg(QWidget* parent) : TmdlPrintForm1(parent)
{
    setObjectName(QStringLiteral("mdlPrintKikanSelectDlg"));
    gboxSort->hide();
    gboxPaper->hide();

    // The print kind and the page layout share the corner at 8, 4; the layout starts hidden, and
    // PostLayout swaps the two.
    gboxPrintKbn = new QGroupBox(QStringLiteral("印刷区分"), pnlLTop);
    gboxPrintKbn->setObjectName(QStringLiteral("gboxPrintKbn"));
    gboxPrintKbn->setGeometry(8, 4, 200, 50);
    krbtnZentai = new TKeyRadioButton(gboxPrintKbn);
    krbtnZentai->setText(QStringLiteral("全体計"));
    krbtnZentai->setGeometry(8, 18, 80, 22);
    krbtnZentai->setChecked(true);
    krbtnKojin = new TKeyRadioButton(gboxPrintKbn);
    krbtnKojin->setText(QStringLiteral("個人別計"));
    krbtnKojin->setGeometry(96, 18, 96, 22);
    krgrpOrientation = new TKeyRadioGroup(pnlLTop);
    krgrpOrientation->setObjectName(QStringLiteral("krgrpOrientation"));
    krgrpOrientation->setTitle(QStringLiteral("印刷レイアウト"));
    // The upper rows a little taller than the other dialogs': the layout's
    // two choices one under the other, the seven item boxes in two lines.
    pnlLTop->resize(pnlLTop->width(), 150);
    krgrpOrientation->setGeometry(8, 4, 300, 64);
    krgrpOrientation->SetItems({QStringLiteral("横向き［行(役職)／列(項目)］"), QStringLiteral("縦向き［行(項目)／列(役職)］")});
    krgrpOrientation->SetItemIndex(0);
    krgrpOrientation->hide();
    gboxMakeDay->move(316, 4);

    gboxMonSelect = new QGroupBox(QStringLiteral("月選択"), pnlLTop);
    gboxMonSelect->setObjectName(QStringLiteral("gboxMonSelect"));
    gboxMonSelect->setGeometry(8, 70, 360, 50);
    Label1 = new QLabel(QStringLiteral("開始月"), gboxMonSelect);
    Label1->setGeometry(8, 20, 40, 20);
    kcboxSikyuKai = new TKeyComboBox(gboxMonSelect);
    kcboxSikyuKai->setObjectName(QStringLiteral("kcboxSikyuKai"));
    kcboxSikyuKai->setGeometry(48, 18, 104, 22);
    kcboxSikyuKai->setMaxVisibleItems(13);
    QFont gothic(QStringLiteral("ＭＳ ゴシック"));
    gothic.setPixelSize(12);
    kcboxSikyuKai->setFont(gothic);
    kpnlPrintKikan = new TKikanPanel(gboxMonSelect);
    kpnlPrintKikan->setObjectName(QStringLiteral("kpnlPrintKikan"));
    // Twelve cells of 16 pixels and the frame: 200 wide.
    kpnlPrintKikan->setGeometry(156, 18, 200, 24);
    kpnlPrintKikan->SetKikan(12);
    kpnlPrintKikan->SetStMonth(4);

    gboxKomoku = new QGroupBox(QStringLiteral("印刷項目指定"), pnlLTop);
    gboxKomoku->setObjectName(QStringLiteral("gboxKomoku"));
    gboxKomoku->setGeometry(372, 70, 326, 76);
    kcboxKintai = check(QStringLiteral("勤怠項目"), gboxKomoku, 4, 18, false);
    kcboxSikyu = check(QStringLiteral("支給項目"), gboxKomoku, 81, 18, true);
    kcboxKoujo = check(QStringLiteral("控除項目"), gboxKomoku, 158, 18, true);
    kcboxGoukei = check(QStringLiteral("合計項目"), gboxKomoku, 235, 18, false);
    kcboxSikyuKei = check(QStringLiteral("支給計"), gboxKomoku, 4, 44, true);
    kcboxKoujoKei = check(QStringLiteral("控除計"), gboxKomoku, 81, 44, true);
    kcboxSammary = check(QStringLiteral("差引計"), gboxKomoku, 158, 44, true);

    // The job-title panel stays hidden until PostLayout gives it its real place and size; the
    // figures here are provisional.
    pnlLClient2 = new QWidget(pnlLLeft2->parentWidget());
    pnlLClient2->setObjectName(QStringLiteral("pnlLClient2"));
    pnlLClient2->setGeometry(280, 150, 420, 250);
    pnlLTop4 = new QWidget(pnlLClient2);
    pnlLTop4->setObjectName(QStringLiteral("pnlLTop4"));
    pnlLTop4->setGeometry(0, 0, 420, 24);
    pnlLTop4->setAutoFillBackground(true);
    QPalette tip = pnlLTop4->palette();
    tip.setColor(QPalette::Window, tip.color(QPalette::ToolTipBase));
    pnlLTop4->setPalette(tip);
    lblPost = new QLabel(QStringLiteral("役職選択"), pnlLTop4);
    lblPost->setGeometry(4, 2, 100, 20);
    klstPost = new TKeyListBox(pnlLClient2);
    klstPost->setObjectName(QStringLiteral("klstPost"));
    klstPost->setGeometry(4, 26, 412, 260);
    klstPost->setSelectionMode(QAbstractItemView::MultiSelection);
    klstPost->setFont(gothic);
    pnlLClient2->hide();

    // Connected last, so filling the controls above cannot call the handler on a half-built
    // dialog.
    connect(kcboxSikyuKai, &QComboBox::currentIndexChanged, this, [this] { kcboxSikyuKaiChange(); });
}

// Fills the job-title list and postKeys_ side by side, so that row r of the list has its key in
// postKeys_[r]; sorting or filtering one alone would pick wrong titles. After a database error the
// dialog goes on with the rows read so far.
void TmdlPrintKikanSelectDlg::FormCreate()
{
    TmdlPrintForm1::FormCreate();
    klstPost->clear();
    postKeys_.clear();
    try {
        db::Query q(db::Database(QStringLiteral("Kelton")),
                    QStringLiteral("SELECT SearchKey, PostNM FROM \"mPost.DB\" ORDER BY PostCD"));
        for (q.open(); !q.eof(); q.next()) {
            postKeys_ << q.field(0).asInteger();
            klstPost->addItem(q.field(1).asString());
        }
    } catch (const db::DbError& e) {
        procDBEngineError(e, QStringLiteral("印刷設定"), QStringLiteral("FormCreate"));
    }
    klstPost->selectAll();
    // The list starts with every title selected; NoUpdate gives the first row the focus without
    // touching that selection.
    if (klstPost->count() > 0)
        klstPost->setCurrentRow(0, QItemSelectionModel::NoUpdate);
}

void TmdlPrintKikanSelectDlg::DialogSet()
{
    {
        // Clearing and refilling the combo box moves its index and would run the change handler on
        // passing states. The signals are held back, and the handler is called once afterwards for
        // the final entry.
        const QSignalBlocker quiet(kcboxSikyuKai);
        kcboxSikyuKai->clear();
        kcboxSikyuKai->addItems(funcKikanStartEntries());
        kcboxSikyuKai->setCurrentIndex(3);
    }
    kcboxSikyuKaiChange();
    gboxMakeDay->show();
    btnText->show();
    btnCopy->show();
}

void TmdlPrintKikanSelectDlg::PostLayout()
{
    // The panels under the upper rows as they stand before the dialog is
    // shown: the job-title panel is placed from the tree's.
    procAlignControls(pnlLeft);
    gboxPrintKbn->hide();
    krgrpOrientation->show();
    // The tree panel gets its new width first, because the job-title panel is measured from it:
    // with the tree at x 0, the panel would start at 275 and be 700 - 275 = 425 wide, its list
    // 417.
    pnlLLeft1->resize(275, pnlLLeft1->height());
    pnlLLeft2->hide();
    pnlLRight->hide();
    pnlLClient2->setGeometry(pnlLLeft1->x() + pnlLLeft1->width(), pnlLLeft1->y(),
                             700 - pnlLLeft1->x() - pnlLLeft1->width(), pnlLLeft1->height());
    klstPost->resize(pnlLClient2->width() - 8, pnlLClient2->height() - klstPost->y() - 4);
    pnlLTop4->resize(pnlLClient2->width(), pnlLTop4->height());
    pnlLClient2->show();
    kcboxExpand->move(pnlLLeft1->width() - kcboxExpand->width() - 4, kcboxExpand->y());
    // Qt hides a widget when its parent changes, so the box needs the show() below even if it was
    // visible before.
    kcboxSyain->setParent(pnlLTop4);
    kcboxSyain->move(pnlLTop4->width() - 150, 1);
    kcboxSyain->resize(146, kcboxSyain->height());
    kcboxSyain->show();
}

// Fits the month panel to the chosen start month: the numbers count from that month, 1 being the
// start itself, and both the allowed range and the preset choice run from 1 to KikanEdno.
void TmdlPrintKikanSelectDlg::kcboxSikyuKaiChange()
{
    try {
        const TKikanSelectState s = funcKikanSelectState(funcKikanSelectInput(), kcboxSikyuKai->currentIndex());
        kpnlPrintKikan->SetStMonth(s.StMonth);
        kpnlPrintKikan->SetKikanStno(1);
        kpnlPrintKikan->SetKikanEdno(s.KikanEdno);
        kpnlPrintKikan->SetStno(1);
        kpnlPrintKikan->SetEdno(s.KikanEdno);
        // The thirteenth entry is taken out when the state does not keep it. The count test makes
        // this happen once, since 12 entries remain, and the blocked signals stop the removal from
        // calling this handler again.
        if (!s.keepEntry12 && kcboxSikyuKai->count() > 12) {
            const QSignalBlocker quiet(kcboxSikyuKai);
            kcboxSikyuKai->removeItem(12);
        }
    } catch (const db::DbError& e) {
        procDBEngineError(e, QStringLiteral("mPrintKikanSelect"), QStringLiteral("kcboxSikyuKaiChange"));
    }
}

// The base class handles the button first. With kcmbPrint empty, PrnPostKeys keeps its earlier
// value.
void TmdlPrintKikanSelectDlg::btnOkClick()
{
    TmdlPrintForm1::btnOkClick();
    if (kcmbPrint->count() == 0)
        return;
    QList<int> keys;
    // Bounded by both lists, so a row without a key is never looked up.
    for (int r = 0; r < klstPost->count() && r < postKeys_.size(); ++r)
        if (klstPost->item(r)->isSelected())
            keys << postKeys_[r];
    PrnPostKeys = funcPostKeysText(keys);
}

// Numbers the ticked groups in ascending order: 0 attendance, 1 payments, 2 deductions, 3 totals.
// The boxes as first built give 1 and 2.
QList<int> TmdlPrintKikanSelectDlg::Groups() const
{
    QList<int> out;
    if (kcboxKintai->isChecked())
        out << 0;
    if (kcboxSikyu->isChecked())
        out << 1;
    if (kcboxKoujo->isChecked())
        out << 2;
    if (kcboxGoukei->isChecked())
        out << 3;
    return out;
}

TFreeTotals TmdlPrintKikanSelectDlg::Totals() const
{
    // The order is that of TFreeTotals' members: payment total, deduction total, net total.
    return {kcboxSikyuKei->isChecked(), kcboxKoujoKei->isChecked(), kcboxSammary->isChecked()};
}

// The callbacks run only where needed: text for file and clipboard, lines and then layout for the
// report. The missing-data test comes first, so no empty file is written.
void procFreeOutput(const TFreeRun& run, bool noData, const std::function<TTextLines(QChar)>& text,
                    const std::function<void(QList<TFreeHead>&, QList<TFreeLine>&)>& lines,
                    const std::function<TFreeLayout()>& layout)
{
    if (noData) {
        funcMsgDlg(QStringLiteral("対象データがありません,,『随時処理－過去明細金額設定』の設定ボタンにて項目設定を行って下さい。"),
                   MsgKind::Information);
    } else if (run.result == mrAbort) {
        funcTextFileExport(text(run.target.separator), run.target.fileName, run.target.separator);
    } else if (run.result == mrRetry) {
        // The clipboard text is tab-separated whatever separator the target names.
        procClipboardCopy(text(u'\t'), QStringLiteral("\r"));
    } else {
        // The report keeps pointers to these two lists, so building and output must both happen
        // inside this block.
        QList<TFreeHead> heads;
        QList<TFreeLine> body;
        lines(heads, body);
        procFreeReportMake(layout(), heads, body, run.shade);
        payreports::procReportOut(run.result);
    }
}

// Keeps dialog, report and global switches in step for a whole run. The two guards work through
// their destructors, so early returns are covered as well.
void procFreeRun(const QString& caption, bool postLayout, const std::function<void(const TFreeRun&)>& output)
{
    // The employee ranges with retired staff take every retired employee
    // while the run lasts; the report groups of both kinds are offered.
    struct AllRetired {
        // Declared before the dialog, so the switch is reset only after the dialog and report are
        // gone.
        AllRetired() { PrnAllRetired = 1; }
        ~AllRetired() { PrnAllRetired = 0; }
    } allRetired;
    PrnSikyuKbn = 3;
    auto dialog = std::make_unique<TmdlPrintKikanSelectDlg>(QApplication::activeWindow());
    struct CleanUp {
        // A reference to the owner, not the dialog itself: the destructor frees the report first
        // and then empties the pointer.
        std::unique_ptr<TmdlPrintKikanSelectDlg>& dialog;
        ~CleanUp()
        {
            procFreeReport(MyReport);
            procFreeReportForm();
            dialog.reset();
            LineColor = Qt::black;
        }
    } cleanUp{dialog};

    TmdlPrintKikanSelectDlg& d = *dialog;
    d.setWindowTitle(caption);
    d.FormCreate();
    d.procSelectSyainExec();
    d.DialogSet();
    if (postLayout)
        d.PostLayout();
    TFreeRun run;
    // Borrowed: the callback may read the controls through it, but must not keep it beyond the
    // run.
    run.dialog = &d;
    run.result = d.exec();
    if (d.Groups().isEmpty()) {
        funcMsgDlg(QStringLiteral("対象データがありません"), MsgKind::Information);
        return;
    }
    // The job-title layout also needs employees chosen in the tree; without any, the run ends
    // here.
    if (run.result == mrCancel || PrnSelectKeys.isEmpty())
        return;
    run.shade = payreports::funcColourChoice(d);
    // An empty text tells the layout to leave the creation date out.
    run.makeDay = d.ChkbDate->isChecked() ? funcMakeDayText(MakeDay, caption) : QString();
    if (!funcTextTargetFor(run.result, run.target))
        return;
    try {
        output(run);
    } catch (const db::DbError& e) {
        procDBEngineError(e, caption, QStringLiteral("procPRKoumokuSuiiList"));
    }
}

}  // namespace wd::analysis
