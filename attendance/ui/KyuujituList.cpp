/*
 * Lists the company holidays in the order they fall in a given year. funcKyuujituListRows works
 * out a date for each holiday, passes the rows through a work table to sort them by it and turns
 * the codes into texts. procKyuujituReportMake puts those texts into listRows and lays out a ruled
 * table, and procKyuujituListPrint supplies the year and the print options. The report reads
 * listRows through a plain pointer, so the rows are released only after the output.
 */
#include "attendance/ui/KyuujituList.h"

#include "attendance/uSGRec.h"
#include "attendance/uSGfunc.h"
#include "foundation/core/uGfunc.h"
#include "foundation/core/uGlobal.h"
#include "foundation/printing/ListPrint.h"
#include "foundation/printing/gReport.h"
#include "foundation/core/uGengo.h"
#include "foundation/printing/mPrint.h"
#include "foundation/printing/mPrintForm1.h"
#include "platform/db/Database.h"
#include "platform/db/Query.h"
#include "platform/db/TableDef.h"
#include "platform/report/datasource.h"

#include <memory>

namespace wd::attendance {

namespace {

std::unique_ptr<report::ListDataSource> listRows;

constexpr double kWidth = 180;

// The date of the week-th weekday (1 Sunday .. 7 Saturday) of a month.
int weekdayDate(int year, int month, int week, int youbi)
{
    // Adding 7 before the remainder keeps the step to the wanted weekday from going negative. With
    // the 1st on a Monday (2), the second Monday is 1 + 0 + 7 = 8, and the first Sunday is 1 + 6 +
    // 0 = 7.
    const int first = funcYoubi(encodeDate(year, month, 1));
    const int day = 1 + (youbi - first + 7) % 7 + (week - 1) * 7;
    // A plain number such as 20240108, so it sorts by date. The day is not held to the month's
    // length: a fifth week can reach 35, which still sorts before the next month.
    return year * 10000 + month * 100 + day;
}

// Zero or another value out of range gives an empty cell instead of a number with its unit.
QString numberWith(int value, int low, int high, const char* unit)
{
    return value >= low && value <= high ? QString::number(value) + QString::fromUtf8(unit) : QString();
}

void label(TQRBand* band, const QString& text, double left, double top, int alignment)
{
    listprint::label(band, text, left, top, alignment, 10);
}

}  // namespace

std::vector<THolidayListRow> funcKyuujituListRows(const db::Database& company, int year)
{
    db::Database work(QStringLiteral("KeltonTemp"));
    const QString table = QStringLiteral("tData.DB");
    work.createTable({table,
                      {db::fInteger(QStringLiteral("YMD")), db::fInteger(QStringLiteral("SystemKbn")),
                       db::fString(QStringLiteral("KyuujituNM"), 20), db::fInteger(QStringLiteral("UseKbn")),
                       db::fInteger(QStringLiteral("KinmuKbn")), db::fInteger(QStringLiteral("Month")),
                       db::fInteger(QStringLiteral("SelectKbn")), db::fInteger(QStringLiteral("Day")),
                       db::fInteger(QStringLiteral("Week")), db::fInteger(QStringLiteral("Youbi"))},
                      {}},
                     true);
    // Deletes the work table on every way out, errors included. It is declared after work and so
    // runs while that object still exists; a DbError is swallowed because one leaving a destructor
    // would end the program.
    struct Drop {
        db::Database& db;
        QString name;
        ~Drop()
        {
            try {
                db.deleteTable(name);
            } catch (const db::DbError&) {
            }
        }
    } drop{work, table};
    {
        db::Query q(company, QStringLiteral("SELECT * FROM mKyuuji ORDER BY Month, SelectKbn, Day, Week, Youbi"));
        db::Query ins(work, QStringLiteral("INSERT INTO tData (YMD, SystemKbn, KyuujituNM, UseKbn, KinmuKbn, Month, SelectKbn, Day, "
                                           "Week, Youbi) VALUES (:YMD, :S, :N, :U, :K, :M, :SK, :D, :W, :Y)"));
        for (q.open(); !q.eof(); q.next()) {
            const int month = q.field(QStringLiteral("Month")).asInteger();
            const int select = q.field(QStringLiteral("SelectKbn")).asInteger();
            const int day = q.field(QStringLiteral("Day")).asInteger();
            const int week = q.field(QStringLiteral("Week")).asInteger();
            const int youbi = q.field(QStringLiteral("Youbi")).asInteger();
            // A fixed day needs no calendar. For a weekday rule the month and weekday are checked
            // first, as encodeDate needs a real month; a rule that fails gets 0 and sorts to the
            // top.
            const int ymd = select == 0 ? year * 10000 + month * 100 + day
                                        : (month >= 1 && month <= 12 && youbi >= 1 && youbi <= 7 ? weekdayDate(year, month, week, youbi) : 0);
            ins.bind(QStringLiteral("YMD"), ymd);
            ins.bind(QStringLiteral("S"), q.field(QStringLiteral("SystemKbn")).asInteger());
            ins.bind(QStringLiteral("N"), q.field(QStringLiteral("KyuujituNM")).asString());
            ins.bind(QStringLiteral("U"), q.field(QStringLiteral("UseKbn")).asInteger());
            ins.bind(QStringLiteral("K"), q.field(QStringLiteral("KinmuKbn")).asInteger());
            ins.bind(QStringLiteral("M"), month);
            ins.bind(QStringLiteral("SK"), select);
            ins.bind(QStringLiteral("D"), day);
            ins.bind(QStringLiteral("W"), week);
            ins.bind(QStringLiteral("Y"), youbi);
            ins.execSQL();
        }
    }
    static const char* const youbis[] = {"日", "月", "火", "水", "木", "金", "土"};
    std::vector<THolidayListRow> out;
    // The insert query has gone out of scope by now, so the table is read after all writing is
    // done. The date decides the order; the year serves no other purpose in the rows.
    db::Query q(work, QStringLiteral("SELECT * FROM tData ORDER BY YMD"));
    for (q.open(); !q.eof(); q.next()) {
        THolidayListRow r;
        r.ymd = q.field(QStringLiteral("YMD")).asInteger();
        const int use = q.field(QStringLiteral("UseKbn")).asInteger();
        // Holidays not in use are listed as well, marked "×"; a code other than 0 or 1 leaves the
        // cell empty.
        r.use = use == 1 ? QStringLiteral("○") : use == 0 ? QStringLiteral("×") : QString();
        r.name = q.field(QStringLiteral("KyuujituNM")).asString();
        const int kind = q.field(QStringLiteral("KinmuKbn")).asInteger();
        r.kind = kind == 1 ? QStringLiteral("所定休日") : kind == 2 ? QStringLiteral("法定休日") : QString();
        r.month = numberWith(q.field(QStringLiteral("Month")).asInteger(), 1, 12, "月");
        const int select = q.field(QStringLiteral("SelectKbn")).asInteger();
        // Just the cells that belong to the way of choosing are filled: the day for 0, the week
        // and weekday for 1. Stored values of the other way are not shown, and any other code
        // leaves all of them blank.
        if (select == 0) {
            r.select = QStringLiteral("日を指定");
            r.day = numberWith(q.field(QStringLiteral("Day")).asInteger(), 1, 31, "日");
        } else if (select == 1) {
            r.select = QStringLiteral("曜日を指定");
            r.week = numberWith(q.field(QStringLiteral("Week")).asInteger(), 1, 5, "週");
            const int y = q.field(QStringLiteral("Youbi")).asInteger();
            r.youbi = y >= 1 && y <= 7 ? QString::fromUtf8(youbis[y - 1]) : QString();
        }
        out.push_back(r);
    }
    // Ends the reading before drop deletes the table on return.
    q.close();
    return out;
}

bool procKyuujituReportMake(const db::Database& company, int year, bool printDate, TDateTime makeDay)
{
    const std::vector<THolidayListRow> rows = funcKyuujituListRows(company, year);
    if (rows.empty()) {
        funcMsgDlg(QStringLiteral("印刷対象のデータがありませんでした。"), MsgKind::Warning);
        return false;
    }
    listRows = std::make_unique<report::ListDataSource>(
        QStringList{"Use", "Name", "Kind", "Month", "Select", "Day", "Week", "Youbi"});
    for (const THolidayListRow& r : rows)
        listRows->appendRow({r.use, r.name, r.kind, r.month, r.select, r.day, r.week, r.youbi});
    MyReport = funcReportCreate(QStringLiteral("ＭＳ 明朝"), 10, kPaperA4, 10, 15, 20, 10, 0, false, true, true, true, false, false);
    MyReport->dataSource = listRows.get();
    // The making date appears only when it was asked for and makeDay is set; otherwise the header
    // gets an empty text.
    listprint::pageHeader(QStringLiteral("休日情報一覧表"), kWidth,
                          printDate && makeDay > 0 ? funcMakeDayText(makeDay, QStringLiteral("会社休日設定")) : QString(), true);
    TQRBand* c = MyReport->columnHeader();
    c->height = 8;
    // The headings in ruled boxes; the detail's cells under them.
    const std::pair<const char*, double> heads[] = {{"使用区分", 12.5}, {"休日名称", 47.5}, {"休日区分", 82.5}, {"月", 102.5},
                                                    {"指定区分", 122.5}, {"日", 142.5}, {"週", 157.5}, {"曜日", 172.5}};
    // Column borders shared by the heading and the detail, so the lines meet. Centred texts use
    // the middle between two borders, as 47.5 between 25 and 70; the name starts 2 mm inside its
    // column, at 27.
    const double edges[] = {0, 25, 70, 95, 110, 135, 150, 165, 180};
    for (double x : edges)
        listprint::vline(c, x, 0, 8);
    listprint::hline(c, 0, 0, kWidth);
    listprint::hline(c, 0, 8, kWidth);
    for (const auto& [text, x] : heads)
        label(c, QString::fromUtf8(text), x, 2, 2);
    TQRBand* d = MyReport->detail();
    d->height = 7;
    auto field = [&](const char* name, double left, int alignment) {
        procQRDBText2(d, MyPrintable, listRows.get(), QString::fromLatin1(name), QString(), left, 1.5, alignment, 10, 0);
    };
    field("Use", 12.5, 2);
    field("Name", 27, 0);
    field("Kind", 82.5, 2);
    field("Month", 102.5, 2);
    field("Select", 122.5, 2);
    field("Day", 142.5, 2);
    field("Week", 157.5, 2);
    field("Youbi", 172.5, 2);
    for (double x : edges)
        listprint::vline(d, x, 0, 7);
    // Each row draws just its lower line, since the upper one is that of the row above or of the
    // heading. The ruling therefore ends with the last holiday.
    listprint::hline(d, 0, 7, kWidth);
    return true;
}

void procKyuujituListPrint(QWidget* parent, const QString& caption)
{
    TmdlPrint dialog(parent);
    dialog.FormCreate();
    const int result = dialog.exec();
    if (result != mrOk && result != mrYes)
        return;
    const bool printDate = dialog.ChkbDate->isChecked();
    // Copied before the output, so the callback uses the value as it stood when the dialog closed.
    const TDateTime makeDay = MakeDay;
    // The year is part of the PDF name and also picks the dates in the callback, so both must come
    // from SGPeriod. The object stays alive until the function ends, past the output.
    const TPdfFormName pdfName(funcPdfFormName(QStringLiteral("休日情報一覧表"), TPdfPeriod::Year, SGPeriod.SGYear, 0));
    listprint::output(result, [&] { return procKyuujituReportMake(db::Database(QStringLiteral("Kelton")), SGPeriod.SGYear, printDate, makeDay); },
                      caption, QStringLiteral("btnF3Click"));
    listRows.reset();
}

}  // namespace wd::attendance
