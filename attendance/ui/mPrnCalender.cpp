/*
 * Builds the calendar list by position and name: places() gives every data field a column name and
 * a spot in the detail band, and procPrnCalenderMake uses that one list both to lay the pages out
 * as rows and to bind the printed texts. A name changed in places() therefore changes on both
 * sides at once. The report keeps a bare pointer to listRows, so the rows live at file level until
 * procPrnCalenderRun drops them after the dialog's run. All measures are millimetres.
 */
#include "attendance/ui/mPrnCalender.h"

#include "attendance/CalenderMaster.h"
#include "attendance/uSGRec.h"
#include "foundation/core/uGengo.h"
#include "foundation/core/uGfunc.h"
#include "foundation/core/uGlobal.h"
#include "foundation/printing/ListPrint.h"
#include "foundation/printing/gReport.h"
#include "platform/db/Database.h"
#include "platform/db/Query.h"
#include "platform/report/datasource.h"


#include <memory>

namespace wd::attendance {

namespace {

// A4 landscape less the side margins given to funcReportCreate: 297 - 20 - 15 = 262.
constexpr double kWidth = 262;
// Owns the rows MyReport reads; freeing them while the report is still printing or previewing
// would leave its dataSource dangling.
std::unique_ptr<report::ListDataSource> listRows;

// A place of the detail band: name, left, top, alignment (0 left, 2 centred).
struct Place {
    QString name;
    double left, top;
    int alignment;
};

std::vector<Place> places()
{
    std::vector<Place> out = {{QStringLiteral("NM"), 45, 0, 0},    {QStringLiteral("Design"), 45, 10, 0},
                              {QStringLiteral("Simebi"), 45, 15, 0}, {QStringLiteral("MUse"), 45, 20, 0},
                              {QStringLiteral("Kbn"), 45, 25, 0},    {QStringLiteral("KSet"), 45, 65, 0},
                              {QStringLiteral("Sum"), 45, 110, 0},   {QStringLiteral("TiTani"), 180, 130, 0},
                              {QStringLiteral("TiKbn"), 180, 135, 0}};
    // The seven day columns are centred 10 mm apart, from 65 for H1 to 125 for H7; the W fields
    // below use the same centres.
    for (int d = 1; d <= 7; ++d)
        out.push_back({QStringLiteral("H%1").arg(d), 55 + 10.0 * d, 30, 2});
    for (int w = 1; w <= 5; ++w) {
        out.push_back({QStringLiteral("WL%1").arg(w), 45, 30 + 5.0 * w, 0});
        for (int d = 1; d <= 7; ++d)
            out.push_back({QStringLiteral("W%1_%2").arg(w).arg(d), 55 + 10.0 * d, 30 + 5.0 * w, 2});
    }
    for (int i = 1; i <= 6; ++i) {
        const double top = 70 + 5.0 * i;
        out.push_back({QStringLiteral("KL%1").arg(i), 45, top, 0});
        out.push_back({QStringLiteral("KN%1").arg(i), 75, top, 0});
        out.push_back({QStringLiteral("KK%1").arg(i), 115, top, 0});
    }
    // Each column starts 2 mm right of its ruling at 145, 165, 185, 205 and 235. Row r stands 1 mm
    // below its line: r = 1 at 21 under the line at 20, r = 20 at 116 under the line at 115.
    // Moving one side means moving the ruling in procPrnCalenderMake too.
    const double columns[] = {147, 167, 187, 207, 237};
    for (int r = 1; r <= 20; ++r)
        for (int c = 1; c <= 5; ++c)
            out.push_back({QStringLiteral("R%1_%2").arg(r).arg(c), columns[c - 1], 16 + 5.0 * r, 0});
    return out;
}

}  // namespace

TmdlPrnCalender::TmdlPrnCalender(QWidget* parent)
    : TmdlPrnChoice(QStringLiteral("mdlPrnCalender"), QStringLiteral("カレンダー情報の印刷"), QStringLiteral("カレンダー選択"),
                    [] { return funcCalenderList(db::Database(QStringLiteral("Kelton"))); }, parent)
{
}

bool procPrnCalenderMake(const db::Database& company, const QList<int>& keys, bool printDate, TDateTime makeDay, int syotei)
{
    const std::vector<TCalenderListPage> pages = funcCalenderListPages(company, keys, syotei);
    // Tested before anything is created, so a false return leaves MyReport and listRows as they
    // were.
    if (pages.empty()) {
        funcMsgDlg(QStringLiteral("印刷対象のデータがありませんでした。"), MsgKind::Warning);
        return false;
    }
    const std::vector<Place> fields = places();
    QStringList names;
    for (const Place& p : fields)
        names << p.name;
    listRows = listprint::pageRows(names, pages);
    MyReport = funcReportCreate(QStringLiteral("ＭＳ 明朝"), 10, kPaperA4, 10, 10, 20, 15, 1, false, true, true, true, false, false);
    MyReport->dataSource = listRows.get();
    listprint::pageHeader(QStringLiteral("カレンダー情報一覧表"), kWidth,
                          printDate && makeDay > 0 ? funcMakeDayText(makeDay, QStringLiteral("カレンダー設定")) : QString(), true, 5);
    TQRBand* c = MyReport->columnHeader();
    c->height = 10;
    listprint::bar(c, 0, 5, kWidth);
    TQRBand* d = MyReport->detail();
    // The page leaves 210 - 10 - 10 - 20 - 10 = 160 mm under the headers; 159 fits once and never
    // twice, which gives each calendar its own page.
    d->height = 159;
    const std::pair<const char*, std::pair<double, double>> fixed[] = {
        {"【カレンダー名称】", {0, 0}},     {"【明細書グループ】", {0, 10}}, {"【締日】", {0, 15}},
        {"【会社休日使用区分】", {0, 20}},  {"【休日設定区分】", {0, 25}},   {"【勤務体系】", {0, 65}},
        {"【集計方法区分】", {0, 110}},     {"【端数設定】", {140, 10}},    {"【遅刻／早退／外出項目】", {140, 125}},
        {"集計単位(分)", {145, 130}},       {"端数単位", {145, 135}}};
    for (const auto& [text, at] : fixed)
        listprint::label(d, QString::fromUtf8(text), at.first, at.second, 0, 10);
    // Each heading is centred between two rulings, for example 220 between 205 and 235.
    const std::pair<const char*, double> heads[] = {{"項目", 155}, {"最小時間", 175}, {"最大時間", 195}, {"端数単位(分)", 220}, {"端数処理", 245}};
    for (const auto& [text, x] : heads)
        listprint::label(d, QString::fromUtf8(text), x, 16, 2, 10);
    for (const Place& p : fields)
        procQRDBText2(d, MyPrintable, listRows.get(), p.name, QString(), p.left, p.top, p.alignment, 10, 0);
    // The rules table's ruling belongs to the page, where the detail band
    // stands: 10 mm margin, 20 mm page header and 10 mm column header down,
    // 20 mm in.
    TQRBand* page = funcReportBand(MyReport);
    const double x0 = 20, y0 = 40;
    // The shading comes first so that the lines drawn after it stay visible on top.
    procQRRect(page, MyPrintable, ShadeColor, x0 + 145, y0 + 15, 110, 5, 0, ThinPenWidth, 5);
    listprint::bar(page, x0 + 145, y0 + 15, 110);
    listprint::bar(page, x0 + 145, y0 + 120, 110);
    listprint::vbar(page, x0 + 145, y0 + 15, 105);
    listprint::vbar(page, x0 + 255, y0 + 15, 105);
    for (double x : {145.0, 165.0, 185.0, 205.0, 235.0})
        listprint::vline(page, x0 + x, y0 + 15, 105);
    // Twenty lines from 20 to 115; with the closing bar at 120 they bound the twenty rule rows.
    for (double y = 20; y <= 115; y += 5)
        listprint::hline(page, x0 + 145, y0 + y, 110);
    return true;
}

void procPrnCalenderRun(QWidget* parent, const QString& caption)
{
    TmdlPrnCalender dialog(parent);
    dialog.FormCreate();
    listprint::runDialog(dialog, caption, [](const QList<int>& keys, bool printDate, TDateTime makeDay) {
        return procPrnCalenderMake(db::Database(QStringLiteral("Kelton")), keys, printDate, makeDay, SGKLink.Syotei);
    });
    // Only now, when the dialog's run with its print or preview is over, are the rows no longer
    // needed.
    listRows.reset();
}

}  // namespace wd::attendance
