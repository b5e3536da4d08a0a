/*
 * Turns the reasons, the day-count items and the links between them into ruled A4 pages.
 * funcJiyuuListData lays the values out in lines of fourteen, writes them to two work tables and
 * reads them back. procJiyuuReportMake copies those lines into listRows and builds the bands and
 * the ruling, and procJiyuuListPrint asks for the options and has listprint::output run that step.
 * The report keeps a plain pointer to listRows, so the rows must be there before the report is set
 * up and may go only after the output has returned.
 */
#include "attendance/ui/JiyuuList.h"

#include "attendance/JiyuuTables.h"
#include "attendance/uSGRec.h"
#include "foundation/core/uGengo.h"
#include "foundation/core/uGfunc.h"
#include "foundation/core/uGlobal.h"
#include "foundation/printing/ListPrint.h"
#include "foundation/printing/gReport.h"
#include "foundation/printing/mPrint.h"
#include "platform/db/Database.h"
#include "platform/db/Query.h"
#include "platform/db/TableDef.h"
#include "platform/report/datasource.h"

#include <map>
#include <memory>

namespace wd::attendance {

namespace {

// Fourteen columns of 10 mm fill the page from 40 to 180, so another count here needs other
// positions, ruling and width too.
constexpr int kPerLine = 14;
constexpr double kWidth = 180;
std::unique_ptr<report::ListDataSource> listRows;

QString f(int n)
{
    return QString::number(n);
}

// The parameters do not follow the column order: workFields(10, 6, 2, 4) makes Use 2, JiyuuNM 10,
// JiyuuRN 4 and each item column 6.
std::vector<db::FieldDef> workFields(int nameSize, int itemSize, int useSize, int shortSize)
{
    std::vector<db::FieldDef> out = {db::fString(QStringLiteral("Use"), useSize), db::fString(QStringLiteral("JiyuuNM"), nameSize),
                                     db::fString(QStringLiteral("JiyuuRN"), shortSize)};
    for (int n = 1; n <= kPerLine; ++n)
        out.push_back(db::fString(f(n), itemSize));
    return out;
}

void writeLines(db::Database& work, const QString& table, const std::vector<TJiyuuListLine>& lines)
{
    QStringList cols = {QStringLiteral("Use"), QStringLiteral("JiyuuNM"), QStringLiteral("JiyuuRN")};
    QStringList params = {QStringLiteral(":U"), QStringLiteral(":N"), QStringLiteral(":R")};
    for (int n = 1; n <= kPerLine; ++n) {
        // A column named by a bare digit must be quoted, or SQL reads it as a number.
        cols << QStringLiteral("\"%1\"").arg(n);
        params << QStringLiteral(":I%1").arg(n);
    }
    db::Query ins(work, QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)").arg(table, cols.join(QLatin1Char(',')), params.join(QLatin1Char(','))));
    for (const TJiyuuListLine& l : lines) {
        ins.bind(QStringLiteral("U"), l.use);
        ins.bind(QStringLiteral("N"), l.name);
        ins.bind(QStringLiteral("R"), l.shortName);
        for (int n = 1; n <= kPerLine; ++n)
            ins.bind(QStringLiteral("I%1").arg(n), l.items.value(n - 1));
        ins.execSQL();
    }
}

std::vector<TJiyuuListLine> readLines(db::Database& work, const QString& table)
{
    std::vector<TJiyuuListLine> out;
    // No column holds a line number, so the order of insertion is what keeps the lines of one
    // reason together and in sequence.
    db::Query q(work, QStringLiteral("SELECT * FROM %1 ORDER BY rowid").arg(table));
    for (q.open(); !q.eof(); q.next()) {
        TJiyuuListLine l;
        l.use = q.field(QStringLiteral("Use")).asString();
        l.name = q.field(QStringLiteral("JiyuuNM")).asString();
        l.shortName = q.field(QStringLiteral("JiyuuRN")).asString();
        for (int n = 1; n <= kPerLine; ++n)
            l.items << q.field(f(n)).asString();
        out.push_back(l);
    }
    return out;
}

void label(TQRBand* band, const QString& text, double x, double top, int alignment)
{
    if (!text.isEmpty())
        listprint::label(band, text, x, top, alignment, 10);
}

}  // namespace

// Item 4 and the item daitaiDay have four states, the others two. With daitaiDay 7, kbn 2 gives
// "前有" on item 4, "前代" on item 7 and an empty text on item 5. The range checks also keep the array
// index in bounds.
QString funcJiyuuListText(int item, int kbn, int daitaiDay)
{
    if (item == 4) {
        static const char* const t[] = {"×", "有休", "前有", "後有"};
        return kbn >= 0 && kbn <= 3 ? QString::fromUtf8(t[kbn]) : QString();
    }
    // Zero stands for no such item and must not match a key. Item 4 was tested first and keeps its
    // own words even if daitaiDay is 4.
    if (daitaiDay != 0 && item == daitaiDay) {
        static const char* const t[] = {"×", "代替", "前代", "後代"};
        return kbn >= 0 && kbn <= 3 ? QString::fromUtf8(t[kbn]) : QString();
    }
    return kbn == 0 ? QStringLiteral("×") : kbn == 1 ? QStringLiteral("○") : QString();
}

TJiyuuListData funcJiyuuListData(const db::Database& company)
{
    // The items in key order with their short names: the headings, and the
    // places every reason's values take.
    std::vector<std::pair<int, QString>> items;
    {
        db::Query q(company, QStringLiteral("SELECT SearchKey, ItemRyaku FROM mKoumoku WHERE %1 ORDER BY SearchKey")
                                 .arg(QLatin1String(kJiyuDayItemFilter)));
        for (q.open(); !q.eof(); q.next())
            items.emplace_back(q.field(0).asInteger(), q.field(1).asString());
    }
    int daitaiDay = 0;
    {
        db::Query q(company, QStringLiteral("SELECT DaitaiDay FROM tSGKLink"));
        q.open();
        daitaiDay = q.eof() ? 0 : q.field(0).asInteger();
    }
    TJiyuuListData built;
    // Rounds up: 14 items give 27 / 14 = 1 line, 15 give 28 / 14 = 2. The minimum of 1 keeps the
    // names on the list when there are no items.
    const int perReason = std::max<int>(1, int((items.size() + kPerLine - 1) / kPerLine));
    for (int line = 0; line < perReason; ++line) {
        TJiyuuListLine h;
        if (line == 0) {
            h.use = QStringLiteral("使用区分");
            h.name = QStringLiteral("事由名称");
            h.shortName = QStringLiteral("事由略称");
        }
        for (int n = 0; n < kPerLine; ++n) {
            const size_t i = size_t(line * kPerLine + n);
            h.items << (i < items.size() ? items[i].second : QString());
        }
        built.headings.push_back(h);
    }
    db::Query r(company, QStringLiteral("SELECT Searchkey, UseKbn, JiyuuNM, JiyuuRN FROM mJiyuu ORDER BY Searchkey"));
    db::Query s(company, QStringLiteral("SELECT Kintai, SummaryKbn FROM tJiyuSum WHERE Jiyuu = :J"));
    for (r.open(); !r.eof(); r.next()) {
        // Keyed by item, so the places can be filled in heading order. Should an item come twice
        // for a reason, the row read last counts.
        std::map<int, int> links;
        s.bind(QStringLiteral("J"), r.field(0).asInteger());
        for (s.open(); !s.eof(); s.next())
            links[s.field(0).asInteger()] = s.field(1).asInteger();
        s.close();
        const int use = r.field(1).asInteger();
        for (int line = 0; line < perReason; ++line) {
            TJiyuuListLine l;
            if (line == 0) {
                l.use = use == 1 ? QStringLiteral("○") : use == 0 ? QStringLiteral("×") : QString();
                l.name = r.field(2).asString();
                l.shortName = r.field(3).asString();
            }
            for (int n = 0; n < kPerLine; ++n) {
                const size_t i = size_t(line * kPerLine + n);
                QString text;
                if (i < items.size()) {
                    // An item without a link stays blank, unlike a link of value 0, which prints
                    // "×".
                    const auto it = links.find(items[i].first);
                    if (it != links.end())
                        text = funcJiyuuListText(items[i].first, it->second, daitaiDay);
                }
                l.items << text;
            }
            built.lines.push_back(l);
        }
    }
    // Through the work tables of the work folder, as the list is printed from them.
    db::Database work(QStringLiteral("KeltonTemp"));
    work.createTable({QStringLiteral("tHeader.DB"), workFields(8, 8, 8, 8), {}}, true);
    work.createTable({QStringLiteral("tData.DB"), workFields(10, 6, 2, 4), {}}, true);
    // Removes the tables on return and when an error passes through. Being declared after work, it
    // is destroyed first, while the database object still exists. Each delete has its own try, so
    // a failure on one table does not skip the other and no DbError leaves the destructor, which
    // would end the program.
    struct Drop {
        db::Database& db;
        ~Drop()
        {
            for (const char* t : {"tHeader", "tData"})
                try {
                    db.deleteTable(QLatin1String(t));
                } catch (const db::DbError&) {
                }
        }
    } drop{work};
    writeLines(work, QStringLiteral("tHeader"), built.headings);
    writeLines(work, QStringLiteral("tData"), built.lines);
    TJiyuuListData out;
    out.headings = readLines(work, QStringLiteral("tHeader"));
    out.lines = readLines(work, QStringLiteral("tData"));
    return out;
}

bool procJiyuuReportMake(const db::Database& company, bool printDate, TDateTime makeDay)
{
    const TJiyuuListData data = funcJiyuuListData(company);
    if (data.lines.empty()) {
        funcMsgDlg(QStringLiteral("印刷対象のデータがありませんでした。"), MsgKind::Warning);
        return false;
    }
    QStringList fields = {QStringLiteral("Use"), QStringLiteral("JiyuuNM"), QStringLiteral("JiyuuRN")};
    for (int n = 1; n <= kPerLine; ++n)
        fields << QStringLiteral("I%1").arg(n);
    listRows = std::make_unique<report::ListDataSource>(fields);
    for (const TJiyuuListLine& l : data.lines)
    {
        // The values must stand in the order of fields: use, name, short name, I1 to I14.
        QVariantList row = {l.use, l.name, l.shortName};
        for (const QString& t : l.items)
            row << t;
        listRows->appendRow(row);
    }
    // The clamp keeps h - 1 inside the two five-entry arrays. Each heading line takes 8 mm from
    // the body: one line leaves 244 mm for 40 rows, a pitch of 6.1, and two leave 232 mm, a pitch
    // of 5.8.
    const int h = std::clamp(int(data.headings.size()), 1, 5);
    static const double areas[] = {244, 232, 224, 218, 207};
    static const int counts[] = {40, 40, 40, 39, 39};
    const double area = areas[h - 1];
    const int ruled = counts[h - 1];
    const double pitch = area / ruled;
    MyReport = funcReportCreate(QStringLiteral("ＭＳ 明朝"), 10, kPaperA4, 10, 15, 20, 10, 0, false, true, true, true, false, false);
    MyReport->dataSource = listRows.get();
    listprint::pageHeader(QStringLiteral("事由情報一覧表"), kWidth,
                          printDate && makeDay > 0 ? funcMakeDayText(makeDay, QStringLiteral("事由設定")) : QString(), true);
    TQRBand* c = MyReport->columnHeader();
    c->height = 8 * h;
    procQRRect(c, MyPrintable, ShadeColor, 0, 0, kWidth, 8 * h, 0, ThinPenWidth, 5);
    for (int k = 0; k < h; ++k) {
        const TJiyuuListLine& l = data.headings[size_t(k)];
        // Eight-byte headings in two rows of four.
        auto split = [&](const QString& text, double x) {
            const QString padded = funcLeftStr(text, 8);
            label(c, funcLeftStr(padded, 4).trimmed(), x, 8 * k + 1, 2);
            label(c, funcRightStr(padded, 4).trimmed(), x, 8 * k + 4, 2);
        };
        split(l.use, 5);
        label(c, l.name, 20, 8 * k + 3, 2);
        split(l.shortName, 35);
        // The centres of the item columns run from 45 to 175; the detail fields use the same
        // formula, so values stand under their headings.
        for (int n = 1; n <= kPerLine; ++n)
            split(l.items.value(n - 1), 10 * n + 35);
        if (k > 0)
            procQRLine(c, MyPrintable, 0, 0, 8 * k, kWidth, 0, 0, 0, 0, 3, 1);
    }
    TQRBand* d = MyReport->detail();
    // The row height equals the ruling pitch, so the rows fall between the lines drawn on the page
    // band.
    d->height = pitch;
    auto field = [&](const QString& name, double x, int alignment) {
        procQRDBText2(d, MyPrintable, listRows.get(), name, QString(), x, 1, alignment, 10, 0);
    };
    field(QStringLiteral("Use"), 5, 2);
    field(QStringLiteral("JiyuuNM"), 12, 0);
    field(QStringLiteral("JiyuuRN"), 35, 2);
    for (int n = 1; n <= kPerLine; ++n)
        field(QStringLiteral("I%1").arg(n), 10 * n + 35, 2);
    // The ruling on the page: R lines on every page whatever the number of reasons.
    TQRBand* page = funcReportBand(MyReport);
    // The page band counts from other origins than the bands above: their left edge is at 20 and
    // the column header starts at 30. With one heading line the body runs from 38 to 282.
    const double top = 30, bodyTop = top + 8 * h, bottom = bodyTop + area;
    for (double y : {top, bodyTop, bottom})
        listprint::bar(page, 20, y, kWidth);
    for (double x : {20.0, 20 + kWidth})
        listprint::vbar(page, x, top, bottom - top);
    for (int i = 1; i < ruled; ++i)
        procQRLine(page, MyPrintable, 1, 20, bodyTop + pitch * i, kWidth, 0, 0, 0, 0, 3, 1);
    // The name column is 20 mm wide, from 10 to 30, so the line at 20 would cut through it.
    for (double x = 10; x < kWidth; x += 10)
        if (x != 20)
            procQRLine(page, MyPrintable, 1, 20 + x, top, 0, bottom - top, 0, 0, 0, 2, 1);
    return true;
}

void procJiyuuListPrint(QWidget* parent, const QString& caption)
{
    TmdlPrint dialog(parent);
    dialog.FormCreate();
    const int result = dialog.exec();
    if (result != mrOk && result != mrYes)
        return;
    const bool printDate = dialog.ChkbDate->isChecked();
    const TDateTime makeDay = MakeDay;
    const TPdfFormName pdfName(funcPdfFormName(QStringLiteral("事由情報一覧表"), TPdfPeriod::None));
    // The report is built inside the callback, so an error from the tables is raised within
    // listprint::output and not before it.
    listprint::output(result, [&] { return procJiyuuReportMake(db::Database(QStringLiteral("Kelton")), printDate, makeDay); }, caption,
                      QStringLiteral("btnF3Click"));
    listRows.reset();
}

}  // namespace wd::attendance
