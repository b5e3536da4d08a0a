/*
 * Fetches leave balances, copies them as text into a list data source and lays out a printed table
 * bound to it. procYukyuListPrint turns the choice made in the employee dialog into keys and hands
 * procYukyuReportMake to the output routine as a callback. The report is given a plain pointer to
 * the rows, so listRows has to stay alive until output has returned. Positions in the bands count
 * from the band's left edge, those of the ruling from the page's, which lies 20 further left.
 */
#include "attendance/ui/YukyuList.h"

#include "attendance/YukyuRegister.h"
#include "foundation/core/SysRecords.h"
#include "foundation/core/uGengo.h"
#include "foundation/core/uGfunc.h"
#include "foundation/core/uGlobal.h"
#include "foundation/printing/ListPrint.h"
#include "foundation/printing/gReport.h"
#include "foundation/printing/mPrintForm1.h"
#include "foundation/printing/mPrintSyain.h"
#include "platform/db/Database.h"
#include "platform/report/datasource.h"

#include <memory>

namespace wd::attendance {

namespace {

// Owned here because MyReport and its detail fields receive it as a raw pointer. A new build
// replaces it.
std::unique_ptr<report::ListDataSource> listRows;

constexpr double kWidth = 262;

// Fifteen significant digits print 10 as "10" and 12.5 as "12.5", and a sum such as 0.1 + 0.2 as
// "0.3" without its binary remainder.
QString plain(double v)
{
    // The stored number as it stands: no fixed decimals.
    return QString::number(v, 'g', 15);
}

void label(TQRBand* band, const QString& text, double left, double top, int alignment, double size = 9,
           int style = 0)
{
    listprint::label(band, text, left, top, alignment, size, style);
}

}  // namespace

bool procYukyuReportMake(const db::Database& company, const QList<int>& keys, bool printDate, TDateTime makeDay)
{
    const std::vector<TYukyuListRow> rows = funcYukyuListRows(company, keys, PrnSortKind);
    if (rows.empty()) {
        funcMsgDlg(QStringLiteral("有給データが１件も登録されていません。"), MsgKind::Information);
        return false;
    }
    const TFuyoMonth month = funcFuyoMonth();
    // The detail fields look their values up by these names, and appendRow gives the values in
    // this order, so a new column has to be added in all three places.
    listRows = std::make_unique<report::ListDataSource>(
        QStringList{"Code", "Name", "Kinzoku", "ZenFuyo", "ZenSyoka", "ZenZan", "KonFuyo", "KonSyoka", "TimeDays",
                    "YukyuZan", "ZanTime"});
    for (const TYukyuListRow& r : rows) {
        // Without a hire date both stay 0, and the service text is made from 0 years and 0 months.
        int years = 0, months = 0;
        if (r.hireDate > 0)
            procYukyuKinzoku(month, r.hireDate, years, months);
        listRows->appendRow({r.code, r.name, funcKinzokuText(years, months), plain(r.row.ZenFuyo),
                             plain(r.row.ZenSyoka), plain(r.row.ZenZan), plain(r.row.KonFuyo), plain(r.row.KonSyoka),
                             plain(r.row.TimeDays), plain(r.row.YukyuZan), plain(r.row.ZanTime)});
    }
    MyReport = funcReportCreate(QStringLiteral("ＭＳ 明朝"), 10, kPaperA4, 10, 10, 20, 15, 1, false, true, true, true,
                                false, false);
    MyReport->dataSource = listRows.get();

    TQRBand* h = MyReport->pageHeader();
    h->height = 20;
    procQRLabel(h, MyPrintable, QStringLiteral("有給休暇マスター一覧表"), 0, 2, kWidth, false, 2, 16, fsBold);
    label(h, recordText(KaisyaDef.KaisyaMei), 0, 5, 0);
    QString carry;
    // PaidZenKuri counts only while PaidKubun is set; otherwise both parts of the line read "not
    // carried over", whatever PaidZenKuri holds.
    if (!KaisyaDef.PaidKubun)
        carry = QStringLiteral("有給繰越区分：繰越しない  前回有休繰越区分：繰越しない");
    else if (KaisyaDef.PaidZenKuri)
        carry = QStringLiteral("有休繰越区分：繰越する  前回有休繰越区分：繰越する");
    else
        carry = QStringLiteral("有休繰越区分：繰越する  前回有休繰越区分：繰越しない");
    label(h, carry, 0, 10, 0);
    label(h, QStringLiteral("最高付与日数：") + QString::number(KaisyaDef.PaidMaxDays) + QStringLiteral("日"), 0, 15, 0);
    procQRLabel(h, MyPageLabel, QStringLiteral("Page:"), 244, 10, 0, true, 0, 9, 0);
    procPageNoHook(MyReport);
    if (printDate && makeDay > 0)
        label(h, funcMakeDayText(makeDay, QStringLiteral("有給休暇設定")), kWidth, 15, 1);

    TQRBand* c = MyReport->columnHeader();
    c->height = 10;
    procQRRect(c, MyPrintable, ShadeColor, 0, 0, kWidth, 10, 0, ThinPenWidth, 5);
    // Each number is the centre of a column: 社員名 lies between the rulings at page x 40 and 76, so
    // its centre is 58, which is 38 in the band.
    const std::pair<const char*, double> heads[] = {
        {"社員コード", 10},    {"社員名", 38},      {"在籍年数", 67},   {"前回付与", 89.5},
        {"前回消化", 112.5},   {"前回有休残", 135.5}, {"今回付与", 158.5}, {"今回消化", 181.5},
        {"時間日数", 204.5},   {"有休残日数", 227.5}, {"有休残時間", 250.5}};
    for (const auto& [text, x] : heads)
        label(c, QString::fromUtf8(text), x, 3, 2);

    TQRBand* d = MyReport->detail();
    d->height = 8;
    constexpr double top = 2.45;
    auto field = [&](const char* name, double left, int alignment) {
        procQRDBText2(d, MyPrintable, listRows.get(), QString::fromLatin1(name), QString(), left, top, alignment, 9, 0);
    };
    field("Code", 2, 0);
    field("Name", 22, 0);
    field("Kinzoku", 75, 1);
    // These are right edges. ZenFuyo ends at 96, page x 116, which leaves 5 before the ruling at
    // 121 for the unit.
    const std::pair<const char*, double> days[] = {{"ZenFuyo", 96},  {"ZenSyoka", 119}, {"ZenZan", 142},
                                                   {"KonFuyo", 165}, {"KonSyoka", 188}, {"TimeDays", 211},
                                                   {"YukyuZan", 234}};
    for (const auto& [name, right] : days) {
        field(name, right, 1);
        label(d, QStringLiteral("日"), right, top, 0);
    }
    field("ZanTime", 253, 1);
    label(d, QStringLiteral("時間"), 253.5, top, 0);

    // The ruling belongs to the page, so every page shows twenty rows.
    TQRBand* page = funcReportBand(MyReport);
    // The frame runs from x 20 to 282, which is kWidth wide, and from y 30 to 198.
    for (double y : {30.0, 40.0, 198.0})
        listprint::bar(page, 20, y, kWidth);
    for (double x : {20.0, 282.0})
        listprint::vbar(page, x, 30, 168);
    for (double x : {40.0, 76.0, 98.0, 121.0, 144.0, 167.0, 190.0, 213.0, 236.0, 259.0})
        procQRLine(page, MyPrintable, 1, x, 30, 0, 168, 0, 0, 0, 2, 1);
    // Twenty rows of 7.9 fill the 158 between the lines at 40 and 198, so nineteen dividers do:
    // the first at 47.9, the last at 190.1.
    for (int i = 1; i <= 19; ++i)
        procQRLine(page, MyPrintable, 1, 20, 40 + 7.9 * i, kWidth, 0, 0, 0, 0, 3, 1);
    return true;
}

void procYukyuListPrint(QWidget* parent, const QString& caption)
{
    // A global that has to be set before the dialog is created; it is put back before the first
    // return, so a cancelled dialog does not leave it on.
    PrnZaisekiOnly = true;
    TmdlPrintSyain dialog(parent);
    dialog.FormCreate();
    dialog.gboxPrintSelect->hide();
    dialog.gboxMakeDay->move(dialog.gboxMakeDay->x(), 4);
    const int result = dialog.exec();
    PrnZaisekiOnly = false;
    if ((result != mrOk && result != mrYes) || PrnSelectKeys.isEmpty())
        return;
    QList<int> keys;
    // Empty parts are skipped because toInt would make them key 0: "12,,7," gives 12 and 7.
    for (const QString& k : PrnSelectKeys.split(QLatin1Char(','), Qt::SkipEmptyParts))
        keys << k.toInt();
    const bool printDate = dialog.ChkbDate->isChecked();
    const TDateTime makeDay = MakeDay;
    const TPdfFormName pdfName(funcPdfFormName(QStringLiteral("有給休暇マスター一覧表"), TPdfPeriod::None));
    listprint::output(result, [&] { return procYukyuReportMake(db::Database(QStringLiteral("Kelton")), keys, printDate, makeDay); },
                      caption, QStringLiteral("btnF3Click"));
    // Only now may the rows go, since the report built in the callback points at them.
    listRows.reset();
}

}  // namespace wd::attendance
