// The social-insurance filing file and the annual-determination notice of a
// 1,000-employee company, ours against the plain way, in one run:
//  - the file with all six notices for every employee (our build: the
//    queries, the checks of every field, the CP932 lines; then the file put
//    in place beside its target) against the same rows read with plain
//    SQLite, the same fields formatted without checks and the lines written
//    with one QFile; medians of three rounds taken by turns;
//  - the A4 annual notice of every employee to PDF (our rows, layout and
//    PDF) against the same texts drawn straight onto a QPdfWriter with
//    QPainter, the texts made before its clock starts.
//
//   syaho_filing_bench [employees]
#include "bench/BenchCompany.h"
#include "bench/BenchNotice.h"
#include "bench/BenchTiming.h"
#include "engine/EngineNotice.h"
#include "foundation/core/SysRecords.h"
#include "foundation/core/uGengo.h"
#include "foundation/core/uGlobal.h"
#include "foundation/printing/gReport.h"
#include "platform/core/cp932.h"
#include "platform/core/safefile.h"
#include "platform/db/Query.h"
#include "platform/db/Table.h"
#include "platform/report/fonts.h"
#include "platform/report/layout.h"
#include "platform/report/render.h"
#include "socialins/GradeTable.h"
#include "socialins/uSanteikisoList.h"
#include "socialins/uSyaho.h"
#include "socialins/uSyahoFD.h"
#include "socialins/ui/SanteiForms.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QFontMetricsF>
#include <QPageLayout>
#include <QPainter>
#include <QPdfWriter>
#include <QTemporaryDir>

#include <sqlite3.h>

#include <cstdio>
#include <cstdlib>
#include <vector>

using namespace wd;
using namespace wd::socialins;

namespace {

// Several of these values are repeated as literals in the header lines of plain and in the page
// heading of direct. A change here has to be made there too, or the two sides no longer write the
// same content.
void setCompany()
{
    TKaisyaDef& k = KaisyaDef;
    k.SyoriNen = 2024;
    k.GengoKubun = 0;
    k.KenpoJoin = true;
    k.KounenJoin = true;
    k.SyahoKaisiMM = 1;
    k.KyuyoSyoriMM = 7;
    setRecordText(k.KenpoBSign1, QStringLiteral("12"));
    setRecordText(k.KenpoBSign2, QStringLiteral("ｱｲｳ"));
    setRecordText(k.KenpoBCode, QStringLiteral("12345"));
    setRecordText(k.PostCode, QStringLiteral("100-0001"));
    setRecordText(k.Address1, QStringLiteral("東京都千代田区千代田１－１"));
    setRecordText(k.KaisyaMei, QStringLiteral("株式会社ベンチ"));
    setRecordText(k.BShimei, QStringLiteral("山田　一郎"));
    setRecordText(k.Tel, QStringLiteral("03-1234-5678"));
    // The bonus of round 1 is paid on 10 July; the bonus payslips made by fill and the SyoyoKai of
    // the run refer to the same round.
    setSyoyoSikyu(k, 1, encodeDate(2024, 7, 10));
    k.SyoyoSyoriKai = 1;
    for (int m = 1; m <= 12; ++m)
        setSyahoMM(k, m, m);
}

// Every employee files every notice: the filing fields, a monthly-change
// row of June, an annual-determination row and a bonus payslip.
void fill(int employees)
{
    db::Database company(QStringLiteral("Kelton"));
    db::Transaction tx(company);
    db::Table syain(company, QStringLiteral("mSyain.DB"));
    db::Table syaho(company, QStringLiteral("tSyaho.db"));
    db::Table meisai(company, QStringLiteral("tMeisai.DB"));
    for (int k = 1; k <= employees; ++k) {
        syain.append();
        // Writes into the row being appended, so it may be used only between append and post.
        auto s = [&](const char* f, const QVariant& v) { syain.field(QLatin1String(f)).setValue(v); };
        s("SearchKey", k);
        // Padding to six digits (42 becomes 000042) makes the text order of the codes agree with
        // their numeric order, which matters where queries sort by SyainCD.
        s("SyainCD", QStringLiteral("%1").arg(k, 6, 10, QLatin1Char('0')));
        s("SyainNM", QStringLiteral("佐藤 花子%1").arg(k));
        s("SyainKN", QStringLiteral("ｻﾄｳ ﾊﾅｺ%1").arg(k));
        // The day stays within 1 to 28, so the date exists in every month, February included.
        // Employee 59 gets year 1970 + 29, month 1 + 11 and day 1 + 3: 4 December 1999.
        s("BirthDay", QDate(1970 + k % 30, 1 + k % 12, 1 + k % 28));
        s("Sex", k % 2);
        s("KenkoNO", k);
        s("KenkoFlg", true);
        s("KonenFlg", true);
        s("KenkoGetDay", QDate(2015, 4, 1));
        s("KonenGetDay", QDate(2015, 4, 1));
        s("KonenNO1", QStringLiteral("1234"));
        s("KonenNO2", QStringLiteral("567890"));
        s("KenkoHoken_A", 280000.0);
        s("KonenHoken_A", 280000.0);
        s("JyuzenY", 2023);
        s("JyuzenM", 9);
        s("SGKbn", 2);
        s("SGDateKbn", 0);
        s("SGYubin", QStringLiteral("150-0002"));
        s("SGJyusho", QStringLiteral("東京都渋谷区渋谷２－２"));
        s("SGJyushoKN", QStringLiteral("ﾄｳｷｮｳﾄ ｼﾌﾞﾔｸ"));
        s("SGKinsen", 250000.0);
        s("SLDate", QDate(2024, 6, 30));
        s("SLGenin", 4);
        s("JHGoYubin", QStringLiteral("530-0001"));
        s("JHGoJyusho", QStringLiteral("大阪府大阪市北区梅田１"));
        s("JHGoJyushoKN", QStringLiteral("ｵｵｻｶｼ ｷﾀｸ"));
        s("JHDate", QDate(2024, 5, 20));
        s("JHMaeJyusho", QStringLiteral("東京都港区"));
        s("JHMaeJyushoKN", QStringLiteral("ﾄｳｷｮｳﾄ ﾐﾅﾄｸ"));
        syain.post();
        // Two rows per employee: the June one is flagged ZuijiFlg and the July one TeijiFlg, and
        // the queries in plain pick each by its month and flag.
        for (int month : {6, 7}) {
            syaho.append();
            auto y = [&](const char* f, const QVariant& v) { syaho.field(QLatin1String(f)).setValue(v); };
            // The month takes the last two digits, which keeps the key unique: employee 3 gets 306
            // and 307.
            y("SearchKey", k * 100 + month);
            y("SyainKey", k);
            y("KaiteiYY", 2024);
            y("KaiteiMM", month);
            for (int n = 1; n <= 3; ++n) {
                // Slot 1 holds the latest of the three months: 6, 5, 4 for the July row and 5, 4,
                // 3 for the June row. That is why the queries in plain list slot 3 first, to get
                // the months in calendar order.
                y(qPrintable(QStringLiteral("SiharaiKiso%1MM").arg(n)), month == 7 ? 7 - n : month - n);
                y(qPrintable(QStringLiteral("SiharaiKiso%1DD").arg(n)), 30);
                // Adding k gives each employee a different amount. As the three months are equal,
                // the averages set below are the same figure, 300001 for employee 1.
                y(qPrintable(QStringLiteral("HousyuKinsen%1").arg(n)), 300000.0 + k);
            }
            y("HeikinTeiji", 300000.0 + k);
            y("HeikinZuiji", 300000.0 + k);
            y("JyuzenKenpo", 280000.0);
            y("JyuzenKounen", 280000.0);
            y("JyuzenYear", 2023);
            y("JyuzenMonth", 9);
            y("Bikou", QStringLiteral("昇給"));
            y("SyuseiFlg", true);
            y("GetuHenRepMakeKbn", 1);
            y("ZuijiFlg", month == 6);
            y("SanKisoRepMakeKbn", 1);
            y("TeijiFlg", month == 7);
            syaho.post();
        }
        // With one bonus payslip per employee, the employee's key can serve as the row's key too.
        meisai.append();
        meisai[QStringLiteral("SearchKey")].setAsInteger(k);
        meisai[QStringLiteral("SyainKey")].setAsInteger(k);
        meisai[QStringLiteral("ShikyuKubun")].setAsInteger(1);
        meisai[QStringLiteral("ShikyuKai")].setAsInteger(1);
        meisai[QStringLiteral("HousyuKinsen")].setAsCurrency(500000 + k);
        meisai.post();
    }
    // The finalisation flags are set by editing the table's existing first row, not by appending
    // one. Salary rounds 1 to 6 and bonus round 1 count as finalised from here on.
    db::Table kakutei(company, QStringLiteral("tKakutei.DB"));
    kakutei.first();
    kakutei.edit();
    for (int m = 1; m <= 6; ++m)
        kakutei[QStringLiteral("KyuyoKakutei%1").arg(m)].setAsBoolean(true);
    kakutei[QStringLiteral("SyoyoKakutei1")].setAsBoolean(true);
    kakutei.post();
    // The commit must come before any measurement, because plain reads the data through a SQLite
    // connection of its own, which sees committed rows only.
    tx.commit();
}

// ------------------------------------------------------------ the file

struct Ours {
    // Seconds. prepare and build are separate stretches, while total also includes putting the
    // file in place, so that last part is what remains after subtracting both.
    double total = 0, prepare = 0, build = 0;
    int lines = 0;
};

// The run as the wizard makes it: the recalculation first (the bonus round
// is finalised, so only the revision rows), the lines, the file in place.
Ours ours(const QString& path, const QList<int>& keys)
{
    Ours t;
    QElapsedTimer timer;
    timer.start();
    TFDRun run;
    run.Notice.fill(true);
    run.Path = path;
    run.FDNo = 1;
    run.MakeDate = encodeDate(2024, 7, 31);
    // The same key list serves three of the notices, so every employee appears in each of them.
    run.SikaGetKeys = run.SikaLostKeys = run.JyuHenKeys = keys;
    run.KaiteiEntry = QStringLiteral("x*2024/06/01");
    run.SyoyoKai = 1;
    GradeTable grades;
    const db::Database company(QStringLiteral("Kelton"));
    if (!funcFDPrepare(run, company, grades, QStringLiteral("bench")))
        std::fprintf(stderr, "the recalculation failed\n");
    t.prepare = timer.nsecsElapsed() / 1e9;
    const QByteArray bytes = funcFDFileBuild(run, company, db::Database(QStringLiteral("KeltonHolder")));
    // The timer is never restarted, so each stretch is the reading less what came before: readings
    // of 0.30 and 0.80 s mean 0.30 s of preparation and 0.50 s of building.
    t.build = timer.nsecsElapsed() / 1e9 - t.prepare;
    safefile::writeFile(path, bytes);
    t.total = timer.nsecsElapsed() / 1e9;
    // Five fixed lines come before the notices, as in plain; the counts per notice are added once
    // the build is done. The two totals can then be compared in the printed result.
    t.lines = 5;
    for (int c : run.Counts)
        t.lines += c;
    return t;
}

// The plain way: one query per notice on plain SQLite, the fields as text
// without any check, one QFile.
double plain(const QString& folder, const QString& path, int* lines)
{
    QElapsedTimer timer;
    // Opening the database and the output file is within the clock, as is closing them.
    timer.start();
    sqlite3* db = nullptr;
    sqlite3_open_v2(QFile::encodeName(folder + QStringLiteral("/tables.sqlite3")).constData(), &db,
                    SQLITE_OPEN_READONLY, nullptr);
    QFile f(path);
    f.open(QIODevice::WriteOnly | QIODevice::Truncate);
    // Each line is converted to CP932 and ended with CR LF on its own, so the cost of encoding is
    // part of the plain figure as well.
    auto write = [&](const QString& line) { f.write(cp932::encode(line) + "\r\n"); };
    write(QStringLiteral("12,ｱｲｳ,001,20240731,22223"));
    write(QStringLiteral("[kanri]"));
    write(QStringLiteral(",001"));
    write(QStringLiteral("12,ｱｲｳ,12345,100,0001,東京都千代田区千代田１－１,株式会社ベンチ,山田　一郎,03-1234-5678"));
    write(QStringLiteral("[data]"));
    *lines = 5;
    // Statement, code and width of a notice share one index across these three arrays, so an entry
    // added or moved in one must be added or moved in all, and the loop's bound of 6 adjusted. The
    // last statement needs COALESCE because adding NULL gives NULL, which would drop a payslip
    // without a HousyuGenbutu value; with it, employee 1 is compared as 500001 + 0 > 999.
    const char* const sql[] = {
        "SELECT SyainKN, SyainNM, BirthDay, Sex, KonenNO1, KonenNO2, SGYubin, SGJyushoKN, SGJyusho, KenkoGetDay, "
        "SGKinsen, SGGenbutu FROM mSyain ORDER BY SearchKey",
        "SELECT KenkoNO, BirthDay, Sex, SLDate, SLGenin, KenkoHoken_A, KonenHoken_A, KonenNO1, KonenNO2, SyainKN, "
        "SyainNM FROM mSyain ORDER BY SearchKey",
        "SELECT S.KenkoNO, S.BirthDay, S.SyainKN, S.SyainNM, S.Sex, Y.JyuzenKenpo, Y.JyuzenKounen, "
        "Y.SiharaiKiso3DD, Y.SiharaiKiso2DD, Y.SiharaiKiso1DD, Y.HousyuKinsen3, Y.HousyuKinsen2, Y.HousyuKinsen1, "
        "Y.HeikinZuiji, Y.Bikou FROM tSyaho Y JOIN mSyain S ON Y.SyainKey = S.SearchKey WHERE Y.KaiteiYY = 2024 "
        "AND Y.KaiteiMM = 6 AND Y.ZuijiFlg <> 0 ORDER BY S.KenkoNO, S.SyainCD",
        "SELECT S.KenkoNO, S.BirthDay, S.SyainKN, S.SyainNM, S.Sex, Y.JyuzenKenpo, Y.JyuzenKounen, "
        "Y.SiharaiKiso3DD, Y.SiharaiKiso2DD, Y.SiharaiKiso1DD, Y.HousyuKinsen3, Y.HousyuKinsen2, Y.HousyuKinsen1, "
        "Y.HeikinTeiji, Y.Bikou FROM tSyaho Y JOIN mSyain S ON Y.SyainKey = S.SearchKey WHERE Y.KaiteiYY = 2024 "
        "AND Y.KaiteiMM = 7 AND Y.TeijiFlg <> 0 ORDER BY S.KenkoNO, S.SyainCD",
        "SELECT KenkoNO, KonenNO1, KonenNO2, BirthDay, JHGoYubin, JHGoJyushoKN, JHGoJyusho, JHDate, SyainKN, "
        "SyainNM, JHMaeJyushoKN, JHMaeJyusho FROM mSyain ORDER BY SearchKey",
        "SELECT S.KenkoNO, S.BirthDay, S.SyainKN, S.SyainNM, S.Sex, M.HousyuKinsen, M.HousyuGenbutu FROM tMeisai M "
        "JOIN mSyain S ON M.SyainKey = S.SearchKey WHERE M.ShikyuKubun = 1 AND M.ShikyuKai = 1 "
        "AND M.HousyuKinsen + COALESCE(M.HousyuGenbutu, 0) > 999 ORDER BY S.KenkoNO, S.SyainCD",
    };
    const char* const codes[] = {"22007041", "22017041", "22217041", "22257041", "22187041", "22657041"};
    // Fields per line, counting the code and the two office signs that start each one.
    const int widths[] = {35, 29, 44, 45, 18, 16};
    for (int n = 0; n < 6; ++n) {
        sqlite3_stmt* st = nullptr;
        sqlite3_prepare_v2(db, sql[n], -1, &st, nullptr);
        while (sqlite3_step(st) == SQLITE_ROW) {
            QStringList fields{QLatin1String(codes[n]), QStringLiteral("12"), QStringLiteral("ｱｲｳ")};
            for (int c = 0; c < sqlite3_column_count(st); ++c) {
                // SQLite owns this text and may discard it at the next step, so it is copied into
                // a QString at once. A NULL column becomes an empty field, which keeps the later
                // fields in their positions.
                const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(st, c));
                fields.append(text ? QString::fromUtf8(text) : QString());
            }
            // Fills the line up to its width with empty fields: the first notice has 3 + 12 = 15
            // fields and gets 20 more to reach 35.
            while (fields.size() < widths[n])
                fields.append(QString());
            // Joining 35 fields gives 34 commas, and most notices end with one more; the two based
            // on tSyaho, at index 2 and 3, do not.
            write(fields.join(QLatin1Char(',')) + (n == 2 || n == 3 ? QString() : QStringLiteral(",")));
            ++*lines;
        }
        // Every statement has to be finalized before sqlite3_close, which refuses to close a
        // connection that still has one.
        sqlite3_finalize(st);
    }
    // Closing flushes what QFile has buffered, so the time read below includes handing over the
    // last lines.
    f.close();
    sqlite3_close(db);
    return timer.nsecsElapsed() / 1e9;
}

// ------------------------------------------------------------ the notice

struct Print {
    // Seconds; rows is contained in total, and main subtracts it to get layout and PDF alone.
    double total = 0, rows = 0;
    int pages = 0;
};

Print oursPrint(const QString& path)
{
    Print t;
    QElapsedTimer timer;
    timer.start();
    // These are shared globals, set before the rows are opened; year and month are those of the
    // July rows made by fill.
    SyahoRepKind = 1;
    SyahoWorkYY = 2024;
    SyahoWorkMM = 7;
    const TEraTable eras(db::Database(QStringLiteral("KeltonHolder")));
    GradeTable grades;
    // The event object holds the rows that are opened next and that ReportMake prints, so it has
    // to outlive both calls. Its two flags are the same ones persons passes to funcSanteiPerson.
    TSanteiPrint event(eras, false, true);
    funcSanteiRowsOpen(event.rows, db::Database(QStringLiteral("Kelton")), grades);
    t.rows = timer.nsecsElapsed() / 1e9;
    // ReportMake leaves its result in the global MyReport, which is laid out next and freed only
    // after the PDF has been written.
    event.ReportMake(SanteiA4Teiji, funcSanteiOffice(eras, true, encodeDate(2024, 7, 10)));
    const report::Document doc = report::layoutReport(*MyReport);
    t.pages = doc.pageCount();
    QString error;
    if (!report::writePdf(doc, path, &error))
        std::fprintf(stderr, "our PDF failed: %s\n", qPrintable(error));
    procFreeReport(MyReport);
    t.total = timer.nsecsElapsed() / 1e9;
    return t;
}

// The texts of every person, as the band filling makes them, before the
// plain way's clock starts.
std::vector<TSanteiPerson> persons()
{
    const TEraTable eras(db::Database(QStringLiteral("KeltonHolder")));
    // Y.* already brings in every tSyaho column, so the employee's own JyuzenY and JyuzenM get
    // aliases that tell them apart. The order by KenkoNO and SyainCD settles who shares a page in
    // direct.
    db::Query q(db::Database(QStringLiteral("Kelton")),
                QStringLiteral("SELECT Y.*, S.SyainCD, S.SyainNM, S.BirthDay, S.Sex, S.KenkoNO, S.KikinFlg, "
                               "S.PartFlg, S.JyuzenY AS SJyuzenY, S.JyuzenM AS SJyuzenM FROM tSyaho Y JOIN mSyain S "
                               "ON Y.SyainKey = S.SearchKey WHERE Y.KaiteiYY = 2024 AND Y.KaiteiMM = 7 "
                               "ORDER BY S.KenkoNO, S.SyainCD"));
    std::vector<TSanteiPerson> out;
    for (q.open(); !q.eof(); q.next())
        out.push_back(funcSanteiPerson(q, eras, false, true));
    return out;
}

double direct(const std::vector<TSanteiPerson>& people, const QString& path, int* pages)
{
    QElapsedTimer timer;
    timer.start();
    QPdfWriter writer(path);
    writer.setResolution(1200);
    // Without margins the painter's origin is the corner of the paper, which the millimetre
    // positions below are measured from.
    writer.setPageLayout(QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait, QMarginsF()));
    QPainter p(&writer);
    // Dots per millimetre: at 1200 dpi, 1200 / 25.4 is about 47.24.
    const double px = writer.logicalDpiX() / 25.4;
    // The metrics are made for the writer, so widths and ascents come out in its dots and can be
    // mixed with positions scaled by px. Metrics for another device would misplace right-aligned
    // text.
    auto face = [&](double size, bool bold = false) {
        QFont f(report::mapFontFamily(QStringLiteral("ＭＳ 明朝")));
        f.setPointSizeF(size);
        f.setBold(bold);
        f.setHintingPreference(QFont::PreferNoHinting);
        return std::make_pair(f, QFontMetricsF(f, &writer));
    };
    // Fonts and metrics are made once, outside the loop, since each person needs dozens of texts.
    const auto f7 = face(7), f8 = face(8), f8b = face(8, true), f9 = face(9), f9b = face(9, true), f10 = face(10);
    // x and y are millimetres, y being the top of the text; the ascent moves it down to the
    // baseline that drawText expects. With right set, x is the right edge: 137 mm is about 6472
    // dots, so a text 400 dots wide starts near 6072.
    auto text = [&](const std::pair<QFont, QFontMetricsF>& f, const QString& s, double x, double y, bool right) {
        if (s.isEmpty())
            return;
        double xPx = x * px;
        if (right)
            xPx -= f.second.horizontalAdvance(s);
        p.setFont(f.first);
        p.drawText(QPointF(xPx, y * px + f.second.ascent()), s);
    };
    *pages = 0;
    for (size_t n = 0; n < people.size(); ++n) {
        // Five persons fill a page: numbers 0 to 4 go on the first, number 5 starts the second,
        // and 1,000 persons take 200 pages.
        const size_t row = n % 5;
        if (row == 0) {
            // The writer begins with a page already open, so a new one is requested only from the
            // second page on.
            if (n > 0)
                writer.newPage();
            ++*pages;
            // Top of the office block at the foot of the sheet, 69.44 mm above the lower edge of
            // A4: 227.56 mm from the top.
            const double f = 297 - 69.44;
            text(f8, QStringLiteral("12－ｱｲｳ"), 52 - 8, 41, false);
            text(f8, QStringLiteral("06"), 144, f + 5.6, false);
            text(f8, QStringLiteral("100"), 38, f + 24.3, false);
            text(f8, QStringLiteral("0001"), 49, f + 24.3, false);
            text(f8, QStringLiteral("東京都千代田区千代田１－１"), 58, f + 24.3, false);
            text(f8, QStringLiteral("株式会社ベンチ"), 38, f + 32.5, false);
            text(f8, QStringLiteral("山田　一郎"), 38, f + 39.5, false);
            text(f8, QStringLiteral("03-1234-5678"), 38, f + 47.1, false);
        }
        const TSanteiPerson& t = people[n];
        // Top of the person's box. The fifth box starts at 65 + 4 * 32.5 = 195 mm, and its lowest
        // texts at 221.8 mm stay above the office block.
        const double d = 65 + 32.5 * double(row);
        text(f8b, t.KenkoNO, 30, d + 2, true);
        text(f9b, t.SyainNM, 40, d + 2, false);
        text(f10, t.Birth, 83, d + 2, false);
        text(f10, t.Kind, 110, d + 2, false);
        text(f10, t.JyuzenKenpo, 137, d + 2, true);
        text(f10, t.JyuzenKounen, 164.5, d + 2, true);
        text(f9, t.JyuzenYY, 181.5, d + 1, true);
        text(f9, t.JyuzenMM, 190, d + 1, true);
        const double rows[3] = {9.8, 18.3, 26.8};
        for (size_t i = 0; i < 3; ++i) {
            text(f9, t.KisoDD[i], 26.7, d + rows[i], true);
            text(f9, t.Kinsen[i], 53.5, d + rows[i], true);
            text(f9, t.Genbutu[i], 81, d + rows[i], true);
            text(f9, t.Total[i], 109, d + rows[i], true);
        }
        text(f9, t.Soukei, 137, d + 9.8, true);
        text(f9, t.Heikin, 137, d + 18.3, true);
        text(f9, t.TekiyoYY, 151, d + 9.8, true);
        text(f10, t.KetteiKenpo, 137, d + 26.8, true);
        text(f10, t.KetteiKounen, 164.5, d + 26.8, true);
        text(f7, t.Bikou1, 169.5, d + 18.3, false);
    }
    // Ending the painter completes the PDF, so it has to happen before the clock is read.
    p.end();
    return timer.nsecsElapsed() / 1e9;
}

}  // namespace

int main(int argc, char** argv)
{
    // Qt picks its platform plugin when the application object is created, so the variable must be
    // set before that; offscreen lets the run work without a display.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    const int employees = argc > 1 ? std::atoi(argv[1]) : 1000;
    QTemporaryDir drive;
    // The variant with eras is used because the notice reads its era table from KeltonHolder.
    const QString folder = bench::makeBenchCompanyWithEras(drive.path(), QStringLiteral("bench"), true);
    if (folder.isEmpty())
        return 1;
    bench::QuietScope quiet;
    setCompany();
    fill(employees);
    QList<int> keys;
    for (int k = 1; k <= employees; ++k)
        keys.append(k);

    // Medians of three rounds, ours and plain by turns.
    std::vector<double> totals, prepares, builds, plains;
    Ours o;
    int plainLines = 0;
    // Taking turns spreads a slow spell of the machine over both sides instead of charging it to
    // one. The later rounds write over the files of the first.
    for (int round = 0; round < 3; ++round) {
        o = ours(drive.filePath(QStringLiteral("ours.txt")), keys);
        totals.push_back(o.total);
        prepares.push_back(o.prepare);
        builds.push_back(o.build);
        plains.push_back(plain(folder, drive.filePath(QStringLiteral("plain.txt")), &plainLines));
    }
    o.total = bench::median(totals);
    o.prepare = bench::median(prepares);
    o.build = bench::median(builds);
    const double p = bench::median(plains);
    std::vector<double> files;
    for (int round = 0; round < 3; ++round)
        files.push_back(totals[size_t(round)] - prepares[size_t(round)]);
    const double written = bench::median(files);
    std::printf("filing file, %d employees, six notices: ours %.3f s in all (revision rows recomputed %.3f s, "
                "lines built with their checks %.3f s, file put in place %.3f s; %d lines; medians of 3), plain SQLite + QFile "
                "%.3f s (%d lines); ratio of the file without the recalculation %.2f\n",
                employees, o.total, o.prepare, o.build, written - o.build, o.lines, p, plainLines, written / p);

    const Print op = oursPrint(drive.filePath(QStringLiteral("ours.pdf")));
    const std::vector<TSanteiPerson> people = persons();
    int directPages = 0;
    const double dp = direct(people, drive.filePath(QStringLiteral("plain.pdf")), &directPages);
    // Opening the rows is taken out because direct receives its texts ready made; the ratio then
    // compares layout and PDF with drawing alone.
    const double oursPrintOnly = op.total - op.rows;
    std::printf("annual notice A4, %d persons: ours %.3f s (%d pages; rows recomputed and read %.3f s, layout and "
                "PDF %.3f s), QPainter %.3f s (%d pages), ratio of the print %.2f\n",
                employees, op.total, op.pages, op.rows, oursPrintOnly, dp, directPages, oursPrintOnly / dp);
    return 0;
}
