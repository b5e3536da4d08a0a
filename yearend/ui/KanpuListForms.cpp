/*
 * Runs two refund reports, a denomination table and a bank transfer list, by handing their rows to
 * the report code shared with payroll. Each entry function adapts a shared dialog, gathers the
 * choices from its controls and from the global Prn variables, closes it and calls the matching
 * run function. The run function makes the rows, stops with a notice if there are none, and
 * otherwise outputs them; the transfer list can also go to a text file or the clipboard. Work
 * tables and reports are released by local objects, so their order of declaration decides the
 * order of cleanup.
 */
#include "yearend/ui/KanpuListForms.h"

#include "foundation/core/SysRecords.h"
#include "foundation/core/uGengo.h"
#include "foundation/core/uGfunc.h"
#include "foundation/core/uGlobal.h"
#include "foundation/printing/TextExport.h"
#include "foundation/printing/gReport.h"
#include "foundation/printing/mDftPrForm.h"
#include "foundation/printing/mPrintForm1.h"
#include "foundation/printing/mPrintGetudoDlg.h"
#include "payreports/ui/PrintOutput.h"
#include "payreports/ui/mPrintFuriMotoBank.h"
#include "payreports/ui/uGinkouFurikomiList.h"
#include "payreports/ui/uKinsyuList.h"
#include "platform/db/Database.h"
#include "yearend/NenchoPrintKit.h"

#include <QApplication>

#include <memory>

namespace wd::yearend {

namespace {

// The dialogs list only the employees adjusted on their own while a refund
// report runs, and every other report lists all again afterwards.
class TNenchoOnlyScope {
public:
    // Has to be in place before the dialog is created, as the flag governs whom it lists. The
    // destructor clears it on every way out, including an early return. It sets false instead of
    // restoring the former value, so scopes must not be nested.
    TNenchoOnlyScope() { PrnNenchoOnly = true; }
    ~TNenchoOnlyScope() { PrnNenchoOnly = false; }
    TNenchoOnlyScope(const TNenchoOnlyScope&) = delete;
    TNenchoOnlyScope& operator=(const TNenchoOnlyScope&) = delete;
};

// Nobody to print: said so, and whom the selection left out named.
bool nothingToPrint(const QStringList& leftOut)
{
    // Returns false in every case, so a run function can return this call directly.
    funcMsgDlg(QStringLiteral("対象データがありません。"), MsgKind::Information);
    procNenchoLeftOutShow(leftOut);
    return false;
}

QString nendo()
{
    const TEraTable eras(db::Database(QStringLiteral("KeltonHolder")));
    return funcNendoText(KaisyaDef.SyoriNen, KaisyaDef.GengoKubun != 0, eras);
}

}  // namespace

bool funcKanpukinRun(const TKanpukinChoice& c, int result, TDateTime makeDay, bool printDate, const QColor& shade)
{
    const QString caption = QString::fromUtf8(kKanpukinCaption);
    // Releases the report before deleting the table under it. The catch is needed because a
    // destructor is noexcept by default: a database error leaving it would end the program.
    struct Free {
        ~Free()
        {
            payreports::procKinsyuReportFree();
            try {
                payreports::procKinsyuTableDelete();
            } catch (const db::DbError&) {
                // A table left in the process's own work folder goes with it.
            }
        }
    };
    try {
        TNenchoRun run(caption);
        if (!run.Ready())
            return false;
        QList<payreports::TKinsyuRow> rows;
        QStringList leftOut;
        if (!procKanpukinDataMake(run, c, rows, leftOut))
            return false;
        if (rows.isEmpty())
            return nothingToPrint(leftOut);
        // Created before the table is written, so a write that fails halfway is cleaned up too.
        // The early returns above have nothing to release.
        const Free free;
        payreports::procKinsyuTableWrite(rows);
        payreports::TKinsyuPage page;
        page.title = caption;
        page.subTitle = nendo();
        page.amountCaption = QStringLiteral("還付額");
        // (190 - 20 - 10) / 20 = 8, which gives twenty rows a page.
        page.row = (190.0 - 20 - 10) / 20;
        page.sortKind = c.SortKind;
        page.printDate = printDate;
        page.makeDay = makeDay;
        page.shade = shade;
        // Declared after free, so it ends first and the table is deleted last.
        TReportScope reportScope;
        payreports::procKinsyuReportMake(page);
        const bool output = funcReportOutput(result);
        // The employees left out are named only once something was output; a failed or abandoned
        // output says nothing of them.
        if (output)
            procNenchoLeftOutShow(leftOut);
        return output;
    } catch (const db::DbError& e) {
        procDBEngineError(e, caption, QStringLiteral("procPRKanpukinList"));
    }
    return false;
}

void procPRKanpukinList()
{
    PrnSikyuKbn = 2;
    const TNenchoOnlyScope nenchoOnly;
    auto dialog = std::make_unique<TmdlGetudoDlg>(QApplication::activeWindow());
    TmdlGetudoDlg& d = *dialog;
    d.setWindowTitle(QString::fromUtf8(kKanpukinCaption));
    d.FormCreate();
    // Cleared first so that index 0 is employee order and 1 department order, the values SortKind
    // is taken from below.
    d.kcboxSort->clear();
    d.kcboxSort->addItems({QStringLiteral("社員順"), QStringLiteral("部門順")});
    d.kcboxSort->setCurrentIndex(0);
    d.gboxGetudo->hide();
    d.gboxSelectMonth->hide();
    d.gboxSelectKai->hide();
    // After the order and the creation date, on their row.
    d.gboxUse->setGeometry(444, 4, 160, 46);
    d.kcbox2000Use->setGeometry(8, 16, 144, 22);
    d.kcbox2000Use->setChecked(false);
    d.gboxUse->show();
    d.gboxMakeDay->show();
    d.pnlLLeft2->hide();
    // Runs after the controls are set up and before the dialog is shown.
    d.procSelectSyainExec();
    const int result = d.exec();
    if (result != mrOk && result != mrYes)
        return;
    TKanpukinChoice c;
    c.Keys = funcKeyList(PrnSelectKeys);
    if (c.Keys.isEmpty()) {
        funcMsgDlg(QStringLiteral("対象データがありません。"), MsgKind::Information);
        return;
    }
    // Anything but 1 falls back to employee order.
    c.SortKind = PrnSortKind == 1 ? 1 : 0;
    c.Use2000 = d.kcbox2000Use->isChecked();
    const bool printDate = d.ChkbDate->isChecked();
    // Needs the live dialog, so it comes before the reset.
    const QColor shade = payreports::funcColourChoice(d);
    dialog.reset();
    funcKanpukinRun(c, result, MakeDay, printDate, shade);
    // LineColor is a global that outlives the run; black keeps a later report from drawing in a
    // colour left there.
    LineColor = Qt::black;
}

bool funcKanpuFuriRun(const TKanpuFuriChoice& c, int result, TDateTime makeDay, bool printDate, const QColor& shade,
                      const TTextTarget& target)
{
    const QString caption = QString::fromUtf8(kKanpuFuriCaption);
    try {
        TNenchoRun run(caption);
        if (!run.Ready())
            return false;
        // Declared before free, so the report is released while its work tables still exist. This
        // holds for the text and clipboard branches as well, since both objects live to the end of
        // the try block.
        const TWorkTables tables(funcKanpuFuriTables());
        struct Free {
            ~Free() { payreports::procFurikomiReportFree(); }
        } free;
        QList<payreports::TFuriKomiRow> rows;
        QStringList leftOut;
        if (!procKanpuFuriDataMake(run, c, rows, leftOut))
            return false;
        if (rows.isEmpty())
            return nothingToPrint(leftOut);
        // Stays true for the clipboard branch, which has no result of its own; the file and print
        // branches overwrite it.
        bool output = true;
        // Text and clipboard share one text made straight from the rows, so neither needs a
        // report. The file name and the separator in target matter only here.
        if (result == mrAbort) {
            output = funcTextFileExport(payreports::funcFurikomiText(rows, c.SortKind), target.fileName,
                                        target.separator);
        } else if (result == mrRetry) {
            // Lines end with a single CR, the last with none.
            procClipboardCopy(payreports::funcFurikomiText(rows, c.SortKind), QStringLiteral("\r"), false);
        } else {
            payreports::TFurikomiPrint p;
            p.title = caption;
            p.subTitle = nendo();
            p.sortKind = c.SortKind;
            p.printDate = printDate;
            p.makeDay = makeDay;
            p.shade = shade;
            // Points the shared transfer report at the refund's own table and amount field.
            p.table = QStringLiteral("tKanpuFuri");
            p.amountField = QStringLiteral("Kanpu");
            // Twenty-six rows in 242, about 9.31 each.
            p.row = 242.0 / 26;
            TReportScope reportScope;
            payreports::procFurikomiReportMake(p, rows);
            output = funcReportOutput(result);
        }
        if (output)
            procNenchoLeftOutShow(leftOut);
        return output;
    } catch (const db::DbError& e) {
        procDBEngineError(e, caption, QStringLiteral("procPRKanpuFurikomiList"));
    }
    return false;
}

void procPRKanpuFurikomiList()
{
    PrnSikyuKbn = 2;
    const TNenchoOnlyScope nenchoOnly;
    auto dialog = std::make_unique<TmdlPrintFuriMotoBank>(QApplication::activeWindow());
    TmdlPrintFuriMotoBank& d = *dialog;
    d.setWindowTitle(QString::fromUtf8(kKanpuFuriCaption));
    d.FormCreate();
    d.kcboxSort->addItems({QStringLiteral("振込先金融機関順"), QStringLiteral("振込先口座名カナ順"),
                           QStringLiteral("振込先社員コード順")});
    // Widened together with the combo box below to hold the longer captions added above.
    d.gboxSort->resize(262, d.gboxSort->height());
    d.kcboxSort->resize(232, d.kcboxSort->height());
    d.btnText->show();
    d.btnCopy->show();
    d.gboxKikan->hide();
    d.pnlLTop->resize(d.pnlLTop->width(), 55);
    // Qt hides a widget when its parent changes, so show() has to follow. The geometry is then
    // relative to pnlLTop.
    d.gboxMakeDay->setParent(d.pnlLTop);
    d.gboxMakeDay->setGeometry(298, 4, 291, d.gboxMakeDay->height());
    d.gboxMakeDay->show();
    const int result = d.exec();
    // Accepts two results more than the denomination table does: mrAbort for the text file and
    // mrRetry for the clipboard.
    if (result == mrCancel || (result != mrOk && result != mrYes && result != mrAbort && result != mrRetry))
        return;
    TKanpuFuriChoice c;
    // Here PrnSelectKeys holds the accounts the transfers are made from, not employees; those come
    // from the two lists paired below.
    c.Accounts = funcKeyList(PrnSelectKeys);
    if (c.Accounts.isEmpty()) {
        funcMsgDlg(QStringLiteral("振込元金融機関が選択されていません。,リスト項目がない場合は、会社情報設定にて登録後、,"
                                  "社員設定で振込先を指定して下さい。"),
                   MsgKind::Information);
        return;
    }
    c.Lines = funcKanpuFuriPairs(PrnSelectSyainKeys, PrnSelectRowIDs);
    // Values outside the range move to its nearest end: -1 becomes 0 and 9 becomes 5.
    c.SortKind = std::clamp(PrnSortKind, 0, 5);
    c.Range = PrnOption1;
    c.LastClosing = funcBeforeLastSimebi(QString::fromUtf8(kKanpuFuriCaption));
    const bool printDate = d.ChkbDate->isChecked();
    const QColor shade = payreports::funcColourChoice(d);
    dialog.reset();
    TTextTarget target;
    // Asked after the dialog has closed and before any data is made, so a false answer ends the
    // entry without work done.
    if (!funcTextTargetFor(result, target))
        return;
    funcKanpuFuriRun(c, result, MakeDay, printDate, shade, target);
    LineColor = Qt::black;
}

}  // namespace wd::yearend
