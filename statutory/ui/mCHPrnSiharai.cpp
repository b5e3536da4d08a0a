/*
 * Lets the operator choose a kind of payment record and its records, then prints, previews or
 * exports them. The dialog leaves its choices in PrnOption1 to PrnOption6 and PrnSelectKeys, and
 * the functions after it read only those globals, so btnOkClick must have stored them before the
 * dialog is destroyed. procPrnChosyo picks the path from the dialog's result: feeExport for text,
 * feePrint for the fee records, kindPrint for the other four kinds. Each path gathers its data
 * first, stops with a message when there is none, and writes log rows only for numbers that were
 * really put out.
 */
#include "statutory/ui/mCHPrnSiharai.h"

#include "foundation/core/SysRecords.h"
#include "foundation/core/TextLines.h"
#include "foundation/core/uGengo.h"
#include "foundation/core/uGfunc.h"
#include "foundation/core/uGlobal.h"
#include "foundation/core/uMNLog.h"
#include "foundation/forms/WaitCursor.h"
#include "foundation/forms/mDftForm.h"
#include "foundation/printing/TextExport.h"
#include "foundation/printing/gReport.h"
#include "foundation/printing/mText.h"
#include "platform/core/cp932.h"
#include "platform/db/Database.h"
#include "platform/db/DbError.h"
#include "platform/db/Query.h"
#include "statutory/uCHSText.h"
#include "statutory/uPrnChoHou.h"
#include "statutory/uCHPrnAss.h"
#include "statutory/uCHPrnJyo.h"
#include "statutory/uCHPrnShi.h"
#include "statutory/uCHPrnTai.h"
#include "statutory/ui/ChoHouForms.h"
#include "statutory/ui/ChoRecordForms.h"

#include <QApplication>
#include <QDir>
#include <QFile>

#include <memory>

namespace wd::statutory {

namespace {

const QString kCaption = QStringLiteral("支払調書の印刷");
const QString kFeeTitle = QStringLiteral("報酬、料金、契約金及び賞金の支払調書");

// The record table and the name of each print group.
struct Group {
    const char* table;
    const char* title;
};
// The index is the group number, the same as the radio button's index and PrnOption1. Entry 0
// stands for all groups and has null pointers, so its table and title must not be read.
const Group kGroups[6] = {
    {nullptr, nullptr},
    {"tChoTai.DB", "退職所得の源泉徴収票・特別徴収票"},
    {"tChoHou.DB", "報酬、料金、契約金及び賞金の支払調書"},
    {"tChoShi.DB", "不動産の使用料等の支払調書"},
    {"tChoJyo.DB", "不動産等の譲受けの対価の支払調書"},
    {"tChoAss.DB", "不動産等の売買又は貸付けのあっせん手数料の支払調書"},
};

bool numbersAllowed()
{
    return KaisyaDef.MNUse && OpMNAdmin;
}

void logLine(const QString& title, const QString& detail)
{
    procMNLogOperatorRow(title, detail, 0, 0);
}

}  // namespace

TmdlCHPrnSiharai::TmdlCHPrnSiharai(QWidget* parent) : TmdlDefaultPrintForm1(parent)
{
    setObjectName(QStringLiteral("mdlCHPrnSiharai"));
    setWindowTitle(kCaption);
    cboxPrint = new QGroupBox(QStringLiteral("印刷グループ"), pnlLeft);
    cboxPrint->setGeometry(8, 4, 380, 170);
    // The first caption is spelled out because kGroups[0] has no title.
    static const char* const names[6] = {"全て", kGroups[1].title, kGroups[2].title, kGroups[3].title,
                                         kGroups[4].title, kGroups[5].title};
    for (int i = 0; i < 6; ++i) {
        krbtnPrint[size_t(i)] = new TKeyRadioButton(cboxPrint);
        krbtnPrint[size_t(i)]->setText(QString::fromUtf8(names[i]));
        krbtnPrint[size_t(i)]->setGeometry(8, 20 + 24 * i, 364, 22);
        // clicked is not emitted by setChecked, so ticking the first button below does not load
        // the list. FormCreate calls cboxPrintClick itself for that.
        connect(krbtnPrint[size_t(i)], &QRadioButton::clicked, this, &TmdlCHPrnSiharai::cboxPrintClick);
    }
    krbtnPrint[0]->setChecked(true);
    cboxHasen = new QGroupBox(QStringLiteral("破線"), pnlLeft);
    cboxHasen->setGeometry(396, 4, 130, 70);
    krbtnHasen1 = new TKeyRadioButton(cboxHasen);
    krbtnHasen1->setText(QStringLiteral("印刷する。"));
    krbtnHasen1->setGeometry(8, 20, 110, 22);
    krbtnHasen1->setChecked(true);
    krbtnHasen2 = new TKeyRadioButton(cboxHasen);
    krbtnHasen2->setText(QStringLiteral("印刷しない。"));
    krbtnHasen2->setGeometry(8, 44, 110, 22);
    gboxSyoriNen = funcChoYearBox(pnlLeft, QRect(396, 80, 170, 50), kdlcbSyoriNen, kedtdSyoriNen);
    gboxMNum = new QGroupBox(QStringLiteral("個人番号印字"), pnlLeft);
    gboxMNum->setGeometry(8, 180, 380, 94);
    kcboxPrint1 = new TKeyCheckBox(gboxMNum);
    kcboxPrint1->setText(QStringLiteral("支払者の法人(個人)番号を印字する"));
    kcboxPrint1->setGeometry(8, 20, 360, 22);
    kcboxPrint2 = new TKeyCheckBox(gboxMNum);
    kcboxPrint2->setText(QStringLiteral("支払を受ける者の法人(個人)番号を印字する"));
    kcboxPrint2->setGeometry(8, 44, 360, 22);
    kcboxPrint3 = new TKeyCheckBox(gboxMNum);
    kcboxPrint3->setText(QStringLiteral("あっせんをした者の法人(個人)番号を印字する"));
    kcboxPrint3->setGeometry(8, 68, 360, 22);
    // b is captured by value because the loop variable is gone when the click arrives.
    for (TKeyCheckBox* b : {kcboxPrint1, kcboxPrint2, kcboxPrint3})
        connect(b, &QCheckBox::clicked, this, [this, b] { kcboxPrintClick(b); });
    auto* heading = new QLabel(QStringLiteral("印刷対象"), pnlLeft);
    heading->setGeometry(396, 136, 100, 20);
    klstListA = new TKeyListBox(pnlLeft);
    klstListA->setObjectName(QStringLiteral("klstListA"));
    klstListA->setGeometry(396, 158, 250, 120);
    klstListA->setSelectionMode(QAbstractItemView::MultiSelection);
    klstListA->setFont(QFont(QStringLiteral("ＭＳ ゴシック")));
}

void TmdlCHPrnSiharai::FormCreate()
{
    TmdlDefaultPrintForm1::FormCreate();
    year_ = TChoYearInput(kdlcbSyoriNen, kedtdSyoriNen);
    year_.Setup(kCaption);
    cboxPrintClick();
}

// Gives the index of the ticked button, and 0, meaning all groups, if none is ticked.
int TmdlCHPrnSiharai::Group() const
{
    for (int i = 0; i < 6; ++i)
        if (krbtnPrint[size_t(i)]->isChecked())
            return i;
    return 0;
}

int TmdlCHPrnSiharai::Year() const
{
    return year_.Year();
}

// Rebuilds the right side for the chosen group: which number ticks and export buttons show, and
// which records the list offers. It runs at opening and on each click of a group, so a selection
// made earlier in the list is lost.
void TmdlCHPrnSiharai::cboxPrintClick()
{
    const int g = Group();
    gboxMNum->setVisible(numbersAllowed());
    // The broker's tick shows for groups 3 and 4, whose KindPrint entries have broker set, and for
    // all groups together.
    kcboxPrint3->setVisible(g == 0 || g == 3 || g == 4);
    btnText->hide();
    btnCopy->hide();
    // Row r of the list belongs to keys_[r], so the two are cleared and filled together.
    klstListA->clear();
    keys_.clear();
    // Printing everything needs no list. The buttons are enabled without looking for data; a kind
    // that has none reports it when its turn comes.
    if (g == 0) {
        klstListA->setEnabled(false);
        btnOk->setEnabled(true);
        btnPreview->setEnabled(true);
        return;
    }
    klstListA->setEnabled(true);
    try {
        const db::Database company(QStringLiteral("Kelton"));
        db::Query q(company);
        if (g == 1)
            q.setSQL(QStringLiteral("SELECT CT.SearchKey, CT.Simei, S.SyainCD FROM \"tChoTai.DB\" CT "
                                    "LEFT JOIN \"mSyain.DB\" S ON S.SearchKey = CT.Syain ORDER BY CT.SearchKey"));
        else
            q.setSQL(QStringLiteral("SELECT SearchKey, Simei FROM \"%1\" ORDER BY SearchKey")
                         .arg(QLatin1String(kGroups[g].table)));
        for (q.open(); !q.eof(); q.next()) {
            QString line = q.field(1).asString();
            if (g == 1)
                line = funcLeftStr(line, 20) + QStringLiteral("｜") + q.field(2).asString();
            // The item is created inside the list because setSelected has no effect on an item
            // that belongs to no view. All rows start selected, so pressing OK at once prints the
            // whole group.
            auto* item = new QListWidgetItem(line, klstListA);
            item->setSelected(true);
            keys_ << q.field(0).asInteger();
        }
    } catch (const db::DbError& e) {
        procDBEngineError(e, kCaption, QStringLiteral("FormCreate"));
    }
    // NoUpdate sets the current row without changing which rows are selected.
    klstListA->setCurrentRow(0, QItemSelectionModel::NoUpdate);
    // The buttons follow the rows actually loaded, so an empty table, or a read that failed before
    // its first row, leaves them disabled.
    const bool any = !keys_.isEmpty();
    btnOk->setEnabled(any);
    btnPreview->setEnabled(any);
    // Text file and clipboard export exist for the fee records alone; the buttons were hidden
    // above for the other groups.
    if (g == 2) {
        btnText->show();
        btnCopy->show();
        btnText->setEnabled(any);
        btnCopy->setEnabled(any);
    }
}

// The password is asked on ticking, not on clearing, and a refusal takes the tick away. Clearing
// the box from code emits no clicked, so this handler does not run again.
void TmdlCHPrnSiharai::kcboxPrintClick(TKeyCheckBox* box)
{
    if (!box->isChecked())
        return;
    if (!password_.Ask(0, recordText(KaisyaDef.MNPW)))
        box->setChecked(false);
}

// Picks the keys of the selected rows in list order. With keys 3, 7 and 9 and the middle row
// deselected it gives 3 and 9, which btnOkClick stores as "3,9" and chosenKeys splits again.
QList<int> TmdlCHPrnSiharai::SelectedKeys() const
{
    QList<int> keys;
    for (int r = 0; r < klstListA->count(); ++r)
        if (klstListA->item(r)->isSelected())
            keys << keys_.value(r);
    return keys;
}

void TmdlCHPrnSiharai::btnOkClick()
{
    TmdlDefaultPrintForm1::btnOkClick();
    PrnOption1 = Group();
    // The sense is reversed: 1 means no cut lines, so the print functions set cutLines when it is
    // 0.
    PrnOption2 = krbtnHasen2->isChecked() ? 1 : 0;
    PrnOption3 = Year();
    // Numbers print only with their tick, in an office that uses them, for
    // an operator who administers them.
    const bool allowed = numbersAllowed();
    PrnOption4 = allowed && kcboxPrint1->isChecked() ? 1 : 0;
    PrnOption5 = allowed && kcboxPrint2->isChecked() ? 1 : 0;
    // The box keeps its tick when a change of group hides it, so this can be 1 for a group without
    // a broker. kindPrint therefore also tests the broker flag of the kind.
    PrnOption6 = allowed && kcboxPrint3->isChecked() ? 1 : 0;
    QStringList keys;
    for (int k : SelectedKeys())
        keys << QString::number(k);
    PrnSelectKeys = PrnOption1 == 0 ? QString() : keys.join(u',');
}

// ----------------------------------------------------------------- entry

namespace {

// Reads back the list that btnOkClick joined. SkipEmptyParts matters for the empty text stored for
// all groups: without it the split would give one empty part, read as key 0.
QList<int> chosenKeys()
{
    QList<int> keys;
    for (const QString& k : PrnSelectKeys.split(u',', Qt::SkipEmptyParts))
        keys << k.trimmed().toInt();
    return keys;
}

// The fee records printed or previewed.
void feePrint(int result)
{
    const bool all = PrnOption1 == 0;
    const QList<int> keys = chosenKeys();
    const db::Database company(QStringLiteral("Kelton"));
    // PrnOption5 decides whether recipients' numbers are wanted, and the callback is what turns a
    // stored number into a readable one.
    const TChoHouPrint print =
        funcChoHouPrint(company, keys, all, PrnOption5 == 1, [](const QString& s) { return funcNumberRead(s); });
    if (print.pages.empty()) {
        funcMsgDlg(QStringLiteral("[") + kFeeTitle + QStringLiteral("],,印刷対象のデータがありませんでした。"),
                   MsgKind::Warning);
        return;
    }
    TReportScope scope;
    TChoHouOptions o;
    o.year = PrnOption3;
    o.cutLines = PrnOption2 == 0;
    o.payerNumber = PrnOption4 == 1;
    // The era table is a temporary that lives until this call returns, so procChoHouMake must not
    // keep a reference to it.
    procChoHouMake(print, o, TEraTable(db::Database(QStringLiteral("KeltonHolder"))));
    const bool shown = funcReportOutput(result);
    // The log rows follow an output that happened, one a tick.
    if (shown && PrnOption4 == 1 && !recordText(KaisyaDef.MNum).isEmpty())
        logLine(kFeeTitle, QStringLiteral("支払者の法人／個人番号が印刷されました。"));
    if (shown && PrnOption5 == 1 && print.anyNumber)
        logLine(kFeeTitle, QStringLiteral("支払いを受ける者の法人／個人番号が印刷されました。"));
    // This message does not depend on shown: the records are named even if the output did not take
    // place.
    if (!print.unmatched.isEmpty())
        funcMsgDlg(QStringLiteral("[") + kFeeTitle + QStringLiteral("],明細の行数が枚数と合わない支払調書があります。,") +
                       print.unmatched.join(u','),
                   MsgKind::Warning);
}

// One of the other four kinds printed or previewed.
struct KindPrint {
    const char* title;
    // sheets gathers the data of a kind and make draws it, so kindPrint can stop between the two
    // when there are no pages.
    TChoSheets (*sheets)(const db::Database&, const TChoRequest&);
    void (*make)(const TChoSheets&, const TChoFormOptions&, const TEraTable&);
    bool broker;  // the form has a broker's number
};

void kindPrint(const KindPrint& k, int result)
{
    const QString title = QString::fromUtf8(k.title);
    // r holds a pointer to this table and make uses it too, so it has to outlive both calls.
    const TEraTable eras(db::Database(QStringLiteral("KeltonHolder")));
    TChoRequest r;
    r.all = PrnOption1 == 0;
    r.keys = chosenKeys();
    r.payerNumber = PrnOption4 == 1;
    r.recipientNumber = PrnOption5 == 1;
    // Both are needed: the operator's tick and a form that has a place for the number.
    r.brokerNumber = k.broker && PrnOption6 == 1;
    r.reader = [](const QString& stored) { return funcNumberRead(stored); };
    r.eras = &eras;
    const TChoSheets sheets = k.sheets(db::Database(QStringLiteral("Kelton")), r);
    if (sheets.pages.empty()) {
        funcMsgDlg(QStringLiteral("[") + title + QStringLiteral("],,印刷対象のデータがありませんでした。"),
                   MsgKind::Warning);
        return;
    }
    TReportScope scope;
    TChoFormOptions o;
    o.year = PrnOption3;
    o.cutLines = PrnOption2 == 0;
    k.make(sheets, o, eras);
    const bool shown = funcReportOutput(result);
    // The log rows follow an output that happened, one a kind of number
    // that stood on a sheet.
    if (shown && sheets.payerPrinted)
        logLine(title, QStringLiteral("支払者の法人／個人番号が印刷されました。"));
    if (shown && sheets.recipientPrinted)
        logLine(title, QStringLiteral("支払いを受ける者の法人／個人番号が印刷されました。"));
    if (shown && sheets.brokerPrinted)
        logLine(title, QStringLiteral("あっせんをした者の法人／個人番号が印刷されました。"));
    if (!sheets.unmatched.isEmpty())
        funcMsgDlg(QStringLiteral("[") + title + QStringLiteral("],明細の行数が枚数と合わない支払調書があります。,") +
                       sheets.unmatched.join(u','),
                   MsgKind::Warning);
}

// One entry for each kind that kindPrint handles. The last value must agree with the groups for
// which cboxPrintClick shows the broker's tick.
const KindPrint kTai{kChoTaiTitle, funcChoTaiSheets, procChoTaiMake, false};
const KindPrint kShi{kChoShiTitle, funcChoShiSheets, procChoShiMake, true};
const KindPrint kJyo{kChoJyoTitle, funcChoJyoSheets, procChoJyoMake, true};
const KindPrint kAss{kChoAssTitle, funcChoAssSheets, procChoAssMake, false};

// Writes the chosen fee records to a file for mrAbort and to the clipboard otherwise.
// Confirmations come before any record is read, so a refusal leaves nothing behind. With numbers
// the file path asks once and the clipboard path twice.
void feeExport(int result)
{
    const bool file = result == mrAbort;
    const bool numbers = PrnOption5 == 1;
    if (numbers && !funcMsgDlg(QStringLiteral("支払いを受ける者の法人／個人番号を出力します。,よろしいですか？"),
                               MsgKind::Confirmation))
        return;
    if (numbers && !file
        && !funcMsgDlg(QStringLiteral("クリップボードの内容は他のプログラムからも読み取れます。,よろしいですか？"),
                       MsgKind::Confirmation))
        return;
    QString fileName;
    QChar separator = u'\t';
    if (file) {
        TmdlText text(QApplication::activeWindow());
        text.FormCreate();
        text.kcboxCut->setCurrentIndex(1);  // カンマ
        if (text.exec() != mrOk)
            return;
        fileName = text.kedtFileName->text();
        separator = funcSeparatorChar(text.kcboxCut->currentIndex());
    }
    const TTextLines lines = funcChoHouText(db::Database(QStringLiteral("Kelton")), chosenKeys(), numbers,
                                            [](const QString& s) { return funcNumberRead(s); });
    // A single line counts as no data, so the smallest result written has two. The test stands
    // before the writer is created, so an empty result does not reach the file or the clipboard.
    if (lines.LineCount() <= 1) {
        funcMsgDlg(QStringLiteral("対象データがありません。"), MsgKind::Information);
        return;
    }
    bool done = false;
    if (file) {
        TTextFileWriter writer(fileName, separator);
        // Numbers are for the owner of the file alone, from its first byte.
        if (numbers)
            writer.RestrictToOwner();
        writer.WriteLines(lines);
        // A file that could not be finished leaves done false, and no log row is written for it.
        done = funcTextFileFinish(writer);
    } else {
        procClipboardCopy(lines, QStringLiteral("\r"), false);
        done = true;
    }
    if (done && numbers)
        logLine(kFeeTitle, file ? QStringLiteral("支払いを受ける者の法人／個人番号が出力されました。")
                     : QStringLiteral("支払いを受ける者の法人／個人番号がクリップボードにコピーされました。"));
}

}  // namespace

// Entry of the dialog. Closing or cancelling it ends here with no data read for output.
void procPrnChosyo()
{
    auto dialog = std::make_unique<TmdlCHPrnSiharai>(QApplication::activeWindow());
    dialog->FormCreate();
    const int result = dialog->exec();
    if (result == mrCancel || result == mrNone)
        return;
    // The choices are in the globals by now, so the dialog can go before the output starts.
    dialog.reset();
    try {
        // These two results belong to the export buttons. The others go on to the print functions,
        // which hand result to funcReportOutput.
        if (result == mrAbort || result == mrRetry) {
            feeExport(result);
            return;
        }
        // "全て" prints every kind in the form's order, each a print of its own.
        const int g = PrnOption1;
        // A kind without data only shows its message and the next one follows. One try covers all
        // five, so a database error in one kind also ends the kinds after it.
        if (g == 0 || g == 1)
            kindPrint(kTai, result);
        if (g == 0 || g == 2)
            feePrint(result);
        if (g == 0 || g == 3)
            kindPrint(kShi, result);
        if (g == 0 || g == 4)
            kindPrint(kJyo, result);
        if (g == 0 || g == 5)
            kindPrint(kAss, result);
    } catch (const db::DbError& e) {
        procDBEngineError(e, QString(), QStringLiteral("procPrnChosyo"));
    }
}

}  // namespace wd::statutory
