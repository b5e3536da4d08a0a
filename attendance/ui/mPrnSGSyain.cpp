/*
 * Prints the employee list from two separate reads: the dialog's query fills the list and Keys in
 * the chosen order, and procPrnSGSyainMake fetches the rows again for the chosen keys and the same
 * order value. The choices travel between them through PrnSelectKeys and PrnSortKind. The rows are
 * copied into listRows, which MyReport only points to, so they are released after the dialog's run
 * and not before. The texts belong to bands, while the ruling is drawn on the whole page in paper
 * coordinates.
 */
#include "attendance/ui/mPrnSGSyain.h"

#include "attendance/SGSyainSettings.h"
#include "attendance/uSGRec.h"
#include "foundation/core/uGengo.h"
#include "foundation/core/uGfunc.h"
#include "foundation/core/uGlobal.h"
#include "foundation/printing/ListPrint.h"
#include "foundation/printing/gReport.h"
#include "foundation/printing/mPrintForm1.h"
#include "platform/db/Database.h"
#include "platform/db/Query.h"
#include "platform/report/datasource.h"

#include <QComboBox>
#include <QLabel>
#include <QListWidget>

#include <memory>

namespace wd::attendance {

namespace {

// A4 portrait less the side margins: 210 - 20 - 10 = 180 mm.
constexpr double kWidth = 180;
// Sets both the line height and the ruling: 241 mm / 36 is about 6.69 mm a line, where 272 is the
// 297 mm page less its margins of 10 and 15.
constexpr int kLines = 36;
// The detail band: what the page leaves under the headers, in 36 lines.
constexpr double kLineHeight = (272.0 - 20 - 10 - 1) / kLines;
std::unique_ptr<report::ListDataSource> listRows;

}  // namespace

int funcPrnSGSyainOrder(int position)
{
    // Any other position, also -1 for no choice, falls back to employee order 0.
    return position == 1 ? 5 : position == 2 ? 7 : 0;
}

TmdlPrnSGSyain::TmdlPrnSGSyain(QWidget* parent) : TmdlPrint(parent)
{
    setObjectName(QStringLiteral("mdlPrnSGSyain"));
    setWindowTitle(QStringLiteral("社員就業情報の印刷"));
    auto* caption = new QLabel(QStringLiteral("社員選択"), pnlClient);
    caption->setGeometry(8, 4, 100, 18);
    kcboxSort = new QComboBox(pnlClient);
    kcboxSort->setObjectName(QStringLiteral("kcboxSort"));
    kcboxSort->setGeometry(110, 2, 120, 22);
    kcboxSort->addItems({QStringLiteral("社員順"), QStringLiteral("部門順"), QStringLiteral("帳票グループ順")});
    klstListA = new QListWidget(pnlClient);
    klstListA->setObjectName(QStringLiteral("klstListA"));
    klstListA->setSelectionMode(QAbstractItemView::MultiSelection);
    klstListA->setGeometry(8, 28, 240, 180);
    btnText->hide();
    btnCopy->hide();
    // activated comes only from the user, so setCurrentIndex in FormCreate does not load the list;
    // FormCreate calls procInitForm itself.
    connect(kcboxSort, &QComboBox::activated, this, [this](int) { kcboxSortChange(); });
}

void TmdlPrnSGSyain::FormCreate()
{
    TmdlPrint::FormCreate();
    kcboxSort->setCurrentIndex(0);
    procInitForm(0);
}

void TmdlPrnSGSyain::procInitForm(int order)
{
    // Keys and lines are cleared and filled in step, because a chosen line finds its key by
    // position. The rows are added as they are read, so a database error part way leaves those
    // read so far.
    Keys.clear();
    klstListA->clear();
    try {
        db::Query q(db::Database(QStringLiteral("Kelton")), QLatin1String(kSyainSQLBase) + QLatin1Char(' ') + funcSyainSQLOrder(order));
        for (q.open(); !q.eof(); q.next()) {
            Keys << q.field(QStringLiteral("SearchKey")).asInteger();
            klstListA->addItem(funcLeftStr(q.field(QStringLiteral("SyainNM")).asString(), 20) + QStringLiteral("｜") +
                               q.field(QStringLiteral("SyainCD")).asString());
        }
    } catch (const db::DbError& e) {
        procDBEngineError(e, windowTitle(), QStringLiteral("FormCreate"));
    }
    listprint::chooseAll(klstListA, *this);
}

void TmdlPrnSGSyain::kcboxSortChange()
{
    // The reload chooses every employee again; a selection made by hand is lost when the order
    // changes.
    procInitForm(funcPrnSGSyainOrder(kcboxSort->currentIndex()));
}

void TmdlPrnSGSyain::btnOkClick()
{
    TmdlPrint::btnOkClick();
    // Holds the order value, not the box position: "部門順" at position 1 leaves 5.
    PrnSortKind = funcPrnSGSyainOrder(kcboxSort->currentIndex());
    PrnSelectKeys = listprint::chosenKeys(klstListA, Keys);
}

bool procPrnSGSyainMake(const db::Database& company, const QList<int>& keys, int sortKind, bool printDate, TDateTime makeDay)
{
    const std::vector<TSGSyainListRow> rows = funcSGSyainListRows(company, keys, sortKind);
    // Returns before the report is created, so MyReport stays untouched when nothing was found.
    if (rows.empty()) {
        funcMsgDlg(QStringLiteral("印刷対象のデータがありませんでした。"), MsgKind::Warning);
        return false;
    }
    // The names must match those bound in fields below, and appendRow must give its values in this
    // same order.
    listRows = std::make_unique<report::ListDataSource>(QStringList{"SyainCD", "SyainNM", "Design", "Calender", "TimeCardNo"});
    for (const TSGSyainListRow& r : rows)
        listRows->appendRow({r.code, r.name, r.design, r.calender, r.timeCardNo});
    MyReport = funcReportCreate(QStringLiteral("ＭＳ 明朝"), 10, kPaperA4, 10, 15, 20, 10, 0, false, true, true, true, false, false);
    MyReport->dataSource = listRows.get();
    listprint::pageHeader(QStringLiteral("社員就業情報一覧表"), kWidth,
                          printDate && makeDay > 0 ? funcMakeDayText(makeDay, QStringLiteral("社員就業情報設定")) : QString(), true, 5);
    TQRBand* c = MyReport->columnHeader();
    c->height = 10;
    procQRRect(c, MyPrintable, ShadeColor, 0, 0, kWidth, 10, 0, ThinPenWidth, 5);
    const std::pair<const char*, double> heads[] = {{"社員コード", 12}, {"社員名", 44}, {"給与明細書", 84}, {"カレンダー", 124}, {"タイムカードNo", 162}};
    for (const auto& [text, x] : heads)
        listprint::label(c, QString::fromUtf8(text), x, 3, 0, 10);
    TQRBand* d = MyReport->detail();
    d->height = kLineHeight;
    // Each text starts 2 mm right of its column line: the line at 44 on the paper is 24 in the
    // band, which starts at 20, so the name stands at 26.
    const std::pair<const char*, double> fields[] = {{"SyainCD", 2}, {"SyainNM", 26}, {"Design", 66}, {"Calender", 106}, {"TimeCardNo", 146}};
    for (const auto& [name, x] : fields)
        procQRDBText2(d, MyPrintable, listRows.get(), QString::fromLatin1(name), QString(), x, 2.45, 0, 10, 0);
    // The ruling belongs to the page, so a short last page is ruled whole.
    TQRBand* page = funcReportBand(MyReport);
    listprint::vbar(page, 20, 30, 247.5);
    listprint::vbar(page, 200, 30, 247.5);
    for (double y : {30.0, 40.0, 277.5})
        listprint::bar(page, 20, y, kWidth);
    // 35 inner lines. 36 steps of about 6.594 mm from 40 come to 277.4, next to the closing bar at
    // 277.5, so a changed kLines or kLineHeight must still end there.
    for (int i = 1; i < kLines; ++i)
        listprint::hline(page, 20, 40 + i * (kLineHeight - 0.1), kWidth);
    for (double x : {44.0, 84.0, 124.0, 164.0})
        listprint::vline(page, x, 30, 247.5);
    return true;
}

void procPrnSGSyainRun(QWidget* parent, const QString& caption)
{
    TmdlPrnSGSyain dialog(parent);
    dialog.FormCreate();
    listprint::runDialog(dialog, caption, [](const QList<int>& keys, bool printDate, TDateTime makeDay) {
        // PrnSortKind is read when the list is built, after the dialog has stored it.
        return procPrnSGSyainMake(db::Database(QStringLiteral("Kelton")), keys, PrnSortKind, printDate, makeDay);
    });
    listRows.reset();
}

}  // namespace wd::attendance
