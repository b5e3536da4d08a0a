/*
 * Prints each chosen work pattern as one fixed form on a landscape page. funcKinmuListPages reads
 * the patterns and their item rules and makes a map from place name to text for each.
 * procKinmuReportMake turns the maps into listRows and puts a field on the detail band for every
 * name, while procKinmuListPrint runs the dialog around it. The place names tie the steps
 * together: the map keys, fieldNames and the fields on the band must use the same strings.
 * listRows has to outlive the output, because the report only points to it.
 */
#include "attendance/ui/KinmuList.h"

#include "attendance/uSGRec.h"
#include "attendance/uSGfunc.h"
#include "foundation/core/uGengo.h"
#include "foundation/core/uGfunc.h"
#include "foundation/core/uGlobal.h"
#include "foundation/printing/ListPrint.h"
#include "foundation/printing/gReport.h"
#include "platform/db/Database.h"
#include "platform/db/Query.h"
#include "platform/report/datasource.h"

#include <QListWidget>

#include <memory>

namespace wd::attendance {

namespace {

constexpr double kWidth = 262;
std::unique_ptr<report::ListDataSource> listRows;

// The places of a page: name, left, top, alignment (0 left, 2 centred).
struct Place {
    const char* name;
    double left, top;
    int alignment;
};
const Place kPlaces[] = {
    {"C0", 0, 0, 0},    {"KinmuNM", 40, 0, 0}, {"C10", 0, 10, 0},  {"Design", 40, 10, 0}, {"C15", 0, 15, 0},
    {"Kind", 40, 15, 0}, {"C20", 0, 20, 0},    {"Higawari", 40, 20, 0}, {"C25", 0, 25, 0}, {"Tyokkou", 40, 25, 0},
    {"C30", 0, 30, 0},  {"Tyokki", 40, 30, 0}, {"C40", 0, 40, 0},  {"C45", 180, 45, 0},   {"TiSou", 240, 45, 0},
    {"C50", 185, 50, 0}, {"Hori", 240, 50, 0}, {"C55", 185, 55, 0}, {"Tani", 240, 55, 0},  {"C60", 185, 60, 0},
    {"Hasuu", 240, 60, 0}, {"C70", 180, 70, 0}, {"MaeEnd", 220, 70, 0}, {"C75", 180, 75, 0}, {"AtoStart", 220, 75, 0},
};
// The left edge of each cell's text, 2 mm inside its column: the column lines stand at 5, 25, 40
// and so on, the texts at 7, 27, 42.
constexpr double kTableColumns[] = {7, 27, 42, 57, 72, 92, 112, 132, 157};

// Zero counts as not set, so a time of exactly 0 prints as "-" too. Other values go to
// funcTimeDisp as text with two decimals, 8.5 as "8.50".
QString timeOrDash(Currency t)
{
    return t == Currency() ? QStringLiteral("-") : funcTimeDisp(QString::number(t.toDouble(), 'f', 2));
}

// A value outside 0 to 3 gives an empty text and never reaches the array.
QString rounding(int kbn)
{
    static const char* const t[] = {"行わない", "切り上げ", "四捨五入", "切り捨て"};
    return kbn >= 0 && kbn <= 3 ? QString::fromUtf8(t[kbn]) : QString();
}

// Lists every name a page can use, whether or not a given pattern fills it: the fixed places, four
// names for each of the four breaks and 180 table cells, "T1_1" to "T20_9".
QStringList fieldNames()
{
    QStringList names;
    for (const Place& p : kPlaces)
        names << QLatin1String(p.name);
    for (int b = 1; b <= 4; ++b)
        names << QStringLiteral("CB%1").arg(b) << QStringLiteral("BS%1").arg(b) << QStringLiteral("BT%1").arg(b)
              << QStringLiteral("BE%1").arg(b);
    for (int r = 1; r <= 20; ++r)
        for (int c = 1; c <= 9; ++c)
            names << QStringLiteral("T%1_%2").arg(r).arg(c);
    return names;
}

}  // namespace

// The dialog lists the patterns by SortKey, but the pages come out by SearchKey, so the printed
// order can differ from the one on the screen.
TmdlPrnKinmu::TmdlPrnKinmu(QWidget* parent)
    : TmdlPrnChoice(QStringLiteral("mdlPrnKinmu"), QStringLiteral("勤務体系情報の印刷"), QStringLiteral("勤務体系選択"),
                    [] {
                        std::vector<TComb> out;
                        db::Query q(db::Database(QStringLiteral("Kelton")),
                                    QStringLiteral("SELECT Searchkey, KinmuNM FROM mKinmu ORDER BY SortKey, Searchkey"));
                        for (q.open(); !q.eof(); q.next())
                            out.push_back({q.field(0).asInteger(), q.field(1).asString()});
                        return out;
                    },
                    parent)
{
}

// The IN list makes one page for a key given twice and none for a key that mKinmu does not have,
// so the result can be shorter than keys.
std::vector<TKinmuListPage> funcKinmuListPages(const db::Database& company, const QList<int>& keys)
{
    std::vector<TKinmuListPage> pages;
    // Leaves before the query, which would otherwise get an IN list with nothing in it.
    if (keys.isEmpty())
        return pages;
    std::map<int, QString> designs;
    {
        db::Query q(company, QStringLiteral("SELECT SearchKey, GroupNM FROM tMeisaiDesign WHERE SikyuKbn = 0"));
        for (q.open(); !q.eof(); q.next())
            designs[q.field(0).asInteger()] = q.field(1).asString();
    }
    int syotei = 0;
    {
        db::Query q(company, QStringLiteral("SELECT Syotei FROM tSGKLink"));
        q.open();
        syotei = q.eof() ? 0 : q.field(0).asInteger();
    }
    QVariantList bound;
    for (int k : keys)
        bound << k;
    db::Query p(company, QStringLiteral("SELECT * FROM mKinmu WHERE SearchKey IN (:K) ORDER BY SearchKey"));
    p.bindList(QStringLiteral("K"), bound);
    // Prepared once and bound again for every pattern. The inner join leaves out a rule whose item
    // is not in mKoumoku.
    db::Query r(company, QStringLiteral("SELECT M.ItemRyaku, T.* FROM tKinTod T JOIN mKoumoku M ON T.Komoku = M.SearchKey "
                                        "WHERE T.Kinmu = :K ORDER BY T.Kinmu, T.Komoku"));
    for (p.open(); !p.eof(); p.next()) {
        TKinmu k;
        procKinmuRead(k, p);
        TKinmuListPage page;
        // Kind 1 works by hours and the rest by time bands. Only bands get the late, early and
        // outing block and four breaks with start and end; kind 1 gets a single break value, taken
        // from the first start.
        const bool bands = k.Syubetsu != 1;
        page["C0"] = QStringLiteral("【勤務体系名称】");
        page["KinmuNM"] = k.KinmuNM;
        page["C10"] = QStringLiteral("【明細書グループ】");
        // The count test keeps operator[] from adding an empty entry for an unknown group.
        page["Design"] = designs.count(k.MDesign) ? designs[k.MDesign] : QString();
        page["C15"] = QStringLiteral("【勤務体系種別】");
        page["Kind"] = k.Syubetsu == 0 ? QStringLiteral("時間帯") : k.Syubetsu == 1 ? QStringLiteral("時間数") : QString();
        page["C20"] = QStringLiteral("【日替時間】");
        page["Higawari"] = timeOrDash(k.Higawari);
        page["C25"] = QStringLiteral("【勤務開始時間】");
        page["Tyokkou"] = timeOrDash(k.Tyokkou);
        page["C30"] = QStringLiteral("【勤務終了時間】");
        page["Tyokki"] = timeOrDash(k.Tyokki);
        page["C40"] = QStringLiteral("【時間設定】");
        if (bands) {
            const bool on = k.TiSouKbn == 1;
            page["C45"] = QStringLiteral("【遅刻／早退／外出集計区分】");
            page["TiSou"] = on ? QStringLiteral("集計する") : QStringLiteral("集計しない");
            page["C50"] = QStringLiteral("休出時集計区分");
            // The settings below depend on this switch: when it is off they print "-", whatever
            // values are stored.
            page["Hori"] = !on ? QStringLiteral("-") : k.TiSouHoriKbn == 1 ? QStringLiteral("集計する") : QStringLiteral("集計しない");
            page["C55"] = QStringLiteral("集計単位(分)");
            page["Tani"] = on ? QString::number(k.TiSouHasuuTani) : QStringLiteral("-");
            page["C60"] = QStringLiteral("端数単位");
            page["Hasuu"] = on ? rounding(k.TiSouHasuuKbn) : QStringLiteral("-");
        }
        page["C70"] = QStringLiteral("【前半終了時間】");
        page["MaeEnd"] = timeOrDash(k.MaeEnd);
        page["C75"] = QStringLiteral("【後半開始時間】");
        page["AtoStart"] = timeOrDash(k.AtoStart);
        for (int b = 1; b <= (bands ? 4 : 1); ++b) {
            // Adding b to the full-width zero gives the full-width digit, so b = 1 makes "１".
            page[QStringLiteral("CB%1").arg(b)] = bands ? QStringLiteral("【休憩時間%1】").arg(QChar(0xFF10 + b)) : QStringLiteral("【休憩時間】");
            page[QStringLiteral("BS%1").arg(b)] = timeOrDash(k.KyukeiStart[size_t(b - 1)]);
            if (bands) {
                page[QStringLiteral("BT%1").arg(b)] = QStringLiteral("～");
                page[QStringLiteral("BE%1").arg(b)] = timeOrDash(k.KyukeiEnd[size_t(b - 1)]);
            }
        }
        // The table: the scheduled-work item first, then the other rules.
        struct Rule {
            int komoku;
            QStringList cells;
        };
        std::vector<Rule> rules;
        r.bind(QStringLiteral("K"), k.Searchkey);
        for (r.open(); !r.eof(); r.next()) {
            static const char* const kbns[] = {"勤務", "所休", "法休"};
            const int kbn = r.field(QStringLiteral("KinmuKbn")).asInteger();
            Rule rule{r.field(QStringLiteral("Komoku")).asInteger(), {}};
            // Nine cells in the order of the table's columns: item, two flags, four times, unit
            // and rounding. The item name is read by position, being the first column selected.
            rule.cells << r.field(0).asString()
                       << (r.field(QStringLiteral("KinmuAddFlg")).asBoolean() ? QStringLiteral("対象") : QStringLiteral("-"))
                       << (kbn >= 0 && kbn <= 2 ? QString::fromUtf8(kbns[kbn]) : kbn == 9 ? QStringLiteral("-") : QString());
            for (const char* t : {"StartTime", "EndTime", "MinimumTime", "MaximumTime"})
                rule.cells << timeOrDash(Currency::fromDouble(r.field(QLatin1String(t)).asFloat()));
            rule.cells << QString::number(r.field(QStringLiteral("HasuuTani")).asInteger())
                       << rounding(r.field(QStringLiteral("HasuuKbn")).asInteger());
            rules.push_back(rule);
        }
        r.close();
        // Stable, so the other rules keep their order by item: with syotei 5, items 2, 5, 9 become
        // 5, 2, 9. When syotei is 0 nothing moves.
        std::stable_partition(rules.begin(), rules.end(), [&](const Rule& x) { return syotei != 0 && x.komoku == syotei; });
        // The form has twenty ruled rows, so the loop stops there; with fewer rules the remaining
        // cells get no entry in the map.
        for (int row = 1; row <= 20 && row <= int(rules.size()); ++row)
            for (int c = 1; c <= 9; ++c)
                page[QStringLiteral("T%1_%2").arg(row).arg(c)] = rules[size_t(row - 1)].cells.value(c - 1);
        pages.push_back(page);
    }
    return pages;
}

bool procKinmuReportMake(const db::Database& company, const QList<int>& keys, bool printDate, TDateTime makeDay)
{
    const std::vector<TKinmuListPage> pages = funcKinmuListPages(company, keys);
    if (pages.empty()) {
        funcMsgDlg(QStringLiteral("印刷対象のデータがありませんでした。"), MsgKind::Warning);
        return false;
    }
    listRows = listprint::pageRows(fieldNames(), pages);
    MyReport = funcReportCreate(QStringLiteral("ＭＳ 明朝"), 10, kPaperA4, 10, 10, 20, 15, 1, false, true, true, true, false, false);
    MyReport->dataSource = listRows.get();
    listprint::pageHeader(QStringLiteral("勤務体系情報一覧表"), kWidth,
                          printDate && makeDay > 0 ? funcMakeDayText(makeDay, QStringLiteral("勤務体系設定")) : QString(), true);
    TQRBand* c = MyReport->columnHeader();
    c->height = 10;
    listprint::bar(c, 0, 5, kWidth);
    TQRBand* d = MyReport->detail();
    // One row fills a sheet: the 40 mm above it and these 159 come to 199 of the 210 mm height, so
    // the next pattern starts a new page.
    d->height = 159;
    auto field = [&](const QString& name, double left, double top, int alignment) {
        procQRDBText2(d, MyPrintable, listRows.get(), name, QString(), left, top, alignment, 10, 0);
    };
    for (const Place& p : kPlaces)
        field(QLatin1String(p.name), p.left, p.top, p.alignment);
    for (int b = 1; b <= 4; ++b) {
        // The four breaks stand at 85, 90, 95 and 100, below the half-day times at 70 and 75.
        const double top = 80 + 5 * b;
        field(QStringLiteral("CB%1").arg(b), 180, top, 0);
        field(QStringLiteral("BS%1").arg(b), 220, top, 0);
        field(QStringLiteral("BT%1").arg(b), 235, top, 2);
        field(QStringLiteral("BE%1").arg(b), 240, top, 0);
    }
    // The table's headings and cells.
    const std::pair<const char*, double> heads[] = {{"項目", 15},      {"勤時", 32.5},     {"勤区", 47.5},
                                                    {"開始", 62.5},    {"終了", 77.5},     {"最小時間", 100},
                                                    {"最大時間", 120}, {"集計単位(分)", 142.5}, {"端数処理", 165}};
    // Row 1 is at 51 and row 20 at 146, each 1 mm below its ruled line. The ruling is drawn on the
    // page band with x0 and y0 added, so a shift of the table has to be made in both places.
    for (int r = 1; r <= 20; ++r)
        for (int col = 1; col <= 9; ++col)
            field(QStringLiteral("T%1_%2").arg(r).arg(col), kTableColumns[col - 1], 46 + 5 * r, 0);
    // The ruling and headings on the page, where the detail band stands:
    // 10 mm margin, 20 mm page header and 10 mm column header down, 20 mm in.
    TQRBand* page = funcReportBand(MyReport);
    const double x0 = 20, y0 = 40;
    procQRRect(page, MyPrintable, ShadeColor, x0 + 5, y0 + 45, 170, 5, 0, ThinPenWidth, 5);
    for (const auto& [text, x] : heads)
        listprint::label(page, QString::fromUtf8(text), x0 + x, y0 + 46, 2, 10);
    listprint::bar(page, x0 + 5, y0 + 45, 170);
    listprint::bar(page, x0 + 5, y0 + 150, 170);
    listprint::vbar(page, x0 + 5, y0 + 45, 105);
    listprint::vbar(page, x0 + 175, y0 + 45, 105);
    for (double x : {25.0, 40.0, 55.0, 70.0, 90.0, 110.0, 130.0, 155.0})
        procQRLine(page, MyPrintable, 1, x0 + x, y0 + 45, 0, 105, 0, 0, 0, 2, 1);
    // Twenty lines from 50 to 145, the first under the headings; the bar at 150 closes the last
    // row.
    for (double y = 50; y <= 145; y += 5)
        procQRLine(page, MyPrintable, 1, x0 + 5, y0 + y, 170, 0, 0, 0, 0, 3, 1);
    return true;
}

void procKinmuListPrint(QWidget* parent, const QString& caption)
{
    TmdlPrnKinmu dialog(parent);
    dialog.FormCreate();
    listprint::runDialog(dialog, caption, [](const QList<int>& keys, bool printDate, TDateTime makeDay) {
        return procKinmuReportMake(db::Database(QStringLiteral("Kelton")), keys, printDate, makeDay);
    });
    // Only now can the rows go, as runDialog has finished with the report that reads them.
    listRows.reset();
}

}  // namespace wd::attendance
