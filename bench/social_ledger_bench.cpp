// The annual-determination ledger and the labour-insurance wage totals of a
// 1,000-employee company, ours against the plain way, in one run:
//  - the ledger to PDF (our rows, lines, layout and PDF) against the same
//    texts and grid drawn straight onto a QPdfWriter with QPainter, the
//    texts made before its clock starts;
//  - the ledger's text file (our lines, the file written beside and put in
//    place) against the same bytes from plain SQLite rows written to a
//    side file synced and renamed over its path, as the program puts every
//    file;
//  - the wage totals over two years of payment history against one plain
//    grouped SQLite query per class of worker.
//
//   social_ledger_bench [employees]
#include "bench/BenchCompany.h"
#include "bench/BenchNotice.h"
#include "engine/EngineNotice.h"
#include "foundation/core/SysRecords.h"
#include "foundation/core/TextLines.h"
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
#include "socialins/uRouhoSyukei.h"
#include "socialins/uSyaho.h"
#include "socialins/uSyahoDaicho.h"
#include "socialins/ui/SyahoDaichoForms.h"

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

void setCompany()
{
    // A reference, so the settings land in the global record itself. Year 2024 and month 7 match
    // the KaiteiYY and KaiteiMM that fill gives each tSyaho row and the values in plainText's
    // WHERE clause; they have to be changed together.
    TKaisyaDef& k = KaisyaDef;
    k.SyoriNen = 2024;
    k.GengoKubun = 1;
    k.KenpoJoin = true;
    k.KounenJoin = true;
    k.SyahoKaisiMM = 1;
    k.KyuyoSyoriMM = 7;
    k.SyukeiTaisyo = 1;
    setRecordText(k.KaisyaMei, QStringLiteral("株式会社ベンチ"));
    // Gives each of the twelve months its own number as its value.
    for (int m = 1; m <= 12; ++m)
        setSyahoMM(k, m, m);
}

// Every employee has an annual-determination row and two years of salaries
// and bonuses in the payment history, in the classes the form counts.
void fill(int employees)
{
    db::Database company(QStringLiteral("Kelton"));
    // All three tables are filled in one transaction, so thousands of posted rows cost a single
    // commit at the end.
    db::Transaction tx(company);
    db::Table syain(company, QStringLiteral("mSyain.DB"));
    db::Table syaho(company, QStringLiteral("tSyaho.db"));
    db::Table history(company, QStringLiteral("tBeforeMeisai.DB"));
    // One key counter for the whole history table. An employee takes 2 * (12 + 2) = 28 keys, so
    // employee 1 has 1 to 28 and employee 2 starts at 29.
    int serial = 0;
    for (int k = 1; k <= employees; ++k) {
        syain.append();
        // Writes to the row that syain.append() has just opened, so it is usable only between
        // append and post. The lambdas for the other two tables follow the same rule.
        auto s = [&](const char* f, const QVariant& v) { syain.field(QLatin1String(f)).setValue(v); };
        s("SearchKey", k);
        // Zero padding to six digits makes the text order of the codes equal to their numeric
        // order, which matters where rows are sorted by SyainCD.
        s("SyainCD", QStringLiteral("%1").arg(k, 6, 10, QLatin1Char('0')));
        s("SyainNM", QStringLiteral("佐藤 花子%1").arg(k));
        // The day stays within 1 to 28, so the date is valid in every month: k = 29 gives
        // 1999-06-02.
        s("BirthDay", QDate(1970 + k % 30, 1 + k % 12, 1 + k % 28));
        s("Sex", k % 2);
        s("KenkoNO", k);
        s("KenkoFlg", true);
        s("KonenFlg", true);
        s("KenkoGetDay", QDate(2015, 4, 1));
        s("KonenGetDay", QDate(2015, 4, 1));
        syain.post();
        syaho.append();
        auto y = [&](const char* f, const QVariant& v) { syaho.field(QLatin1String(f)).setValue(v); };
        y("SearchKey", k);
        y("SyainKey", k);
        y("KaiteiYY", 2024);
        y("KaiteiMM", 7);
        for (int n = 1; n <= 3; ++n) {
            // The slots run backwards in time: n = 1 is month 6, n = 2 month 5, n = 3 month 4.
            // That is why plainText selects slot 3 first for its April columns. The temporary
            // behind qPrintable lives until the call ends, long enough for the field lookup.
            y(qPrintable(QStringLiteral("SiharaiKiso%1MM").arg(n)), 7 - n);
            y(qPrintable(QStringLiteral("SiharaiKiso%1DD").arg(n)), 30);
            y(qPrintable(QStringLiteral("HousyuKinsen%1").arg(n)), 250000.0 + 100.0 * k);
        }
        y("KenkoGetugaku", 280000.0);
        y("KonenGetugaku", 280000.0);
        y("SyuseiFlg", true);
        // plainText's query selects on this value, so a row without it would be absent from the
        // plain text file.
        y("SanKisoRepMakeKbn", 1);
        y("TeijiFlg", true);
        syaho.post();
        for (int year : {2023, 2024}) {
            // Kind 0 is salary with twelve rounds, kind 1 bonus with two.
            for (int kind = 0; kind <= 1; ++kind) {
                for (int round = 1; round <= (kind == 0 ? 12 : 2); ++round) {
                    history.append();
                    auto h = [&](const char* f, const QVariant& v) { history.field(QLatin1String(f)).setValue(v); };
                    h("SearchKey", ++serial);
                    h("SyainKey", k);
                    h("ShikyuKubun", kind);
                    h("SyoriNen", year);
                    h("ShikyuKai", round);
                    h("SikyuGoukei", kind == 0 ? 300000.0 + k : 500000.0);
                    // The remainders 4, 7, 5 and 11 mix the flags so that employees fall into
                    // different classes of plainTotals. k % 4 also gives 0, which none of its
                    // JyugyoinKbn conditions accept, and SyukouKbn is only ever 0 or 1.
                    h("JyugyoinKbn", k % 4);
                    h("SyukouKbn", k % 7 == 0 ? 1 : 0);
                    h("SyugyoKbn", 1);
                    h("RosaiFlg", true);
                    h("KoyouFlg", k % 5 != 0);
                    h("MenjyoFlg", k % 11 == 0);
                    // Salaries are paid on the 25th of their own month; bonus rounds 1 and 2
                    // become June and December.
                    h("Sikyubi", QDate(year, kind == 0 ? round : 6 * round, 25));
                    history.post();
                }
            }
        }
    }
    tx.commit();
}

// The two lists run in parallel, one line for each row in the same order. oursPrint fills them and
// direct draws the finished lines, which keeps the making of the texts out of the second clock.
struct Ledger {
    std::vector<TKaiteiRow> rows;
    std::vector<TDaichoLine> lines;
};

// ------------------------------------------------------------ the print

struct Print {
    // Both are seconds from the same start, so rows is contained in total and total - rows is the
    // time of the print alone.
    double total = 0, rows = 0;
    int pages = 0;
};

Print oursPrint(const QString& path, Ledger& ledger)
{
    Print t;
    QElapsedTimer timer;
    timer.start();
    const db::Database company(QStringLiteral("Kelton"));
    const TEraTable eras(db::Database(QStringLiteral("KeltonHolder")));
    GradeTable grades;
    // Stands before the row selection here and in oursText, so that both runs do the same work up
    // to the point where rows is read.
    procSetTeijiYM(company);
    TKaiteiChoice c;
    ledger.rows = funcKaiteiRowsSelect(company, grades, c);
    t.rows = timer.nsecsElapsed() / 1e9;
    for (const TKaiteiRow& r : ledger.rows)
        ledger.lines.push_back(funcDaichoLine(r, false, grades, eras));
    TDaichoHeader h;
    h.title = QStringLiteral("算定基礎台帳");
    h.makeDay = encodeDate(2024, 7, 10);
    // The report built here is reached through the global MyReport: it has to exist before
    // layoutReport reads it, and it is released only after the PDF has been written. The release
    // still falls inside the total.
    procSyahoDaichoMake(ledger.rows, ledger.lines, h);
    const report::Document doc = report::layoutReport(*MyReport);
    t.pages = doc.pageCount();
    QString error;
    if (!report::writePdf(doc, path, &error))
        std::fprintf(stderr, "our PDF failed: %s\n", qPrintable(error));
    procFreeReport(MyReport);
    t.total = timer.nsecsElapsed() / 1e9;
    return t;
}

double direct(const Ledger& ledger, const QString& path, int* pages)
{
    QElapsedTimer timer;
    timer.start();
    QPdfWriter writer(path);
    // Resolution and page layout are set before the painter begins, so they already hold for the
    // first page.
    writer.setResolution(1200);
    writer.setPageLayout(QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait, QMarginsF()));
    QPainter p(&writer);
    // Device dots per millimetre, 1200 / 25.4 = about 47.24. The margins are zero, so the
    // coordinates below are millimetres from the corner of the sheet.
    const double px = writer.logicalDpiX() / 25.4;
    // The metrics are made against the writer, so widths and ascents come out in its dots and can
    // be added to scaled positions. Font and metrics are built once for each face and reused for
    // all texts.
    auto face = [&](double size, bool bold = false) {
        QFont f(report::mapFontFamily(QStringLiteral("ＭＳ 明朝")));
        f.setPointSizeF(size);
        f.setBold(bold);
        f.setHintingPreference(QFont::PreferNoHinting);
        return std::make_pair(f, QFontMetricsF(f, &writer));
    };
    const auto f8 = face(8), f16 = face(16, true);
    // x is the left edge for align 0, the right edge for 1 and the centre for 2. y is the top of
    // the text, while drawText wants the baseline, hence the added ascent. Empty texts are
    // skipped.
    auto text = [&](const std::pair<QFont, QFontMetricsF>& f, const QString& s, double x, double y, int align) {
        if (s.isEmpty())
            return;
        double xPx = x * px;
        const double w = f.second.horizontalAdvance(s);
        if (align == 1)
            xPx -= w;
        else if (align == 2)
            xPx -= w / 2;
        p.setFont(f.first);
        p.drawText(QPointF(xPx, y * px + f.second.ascent()), s);
    };
    // A width of 0 gives Qt's cosmetic pen, one device dot wide whatever the scale; 0.4 is in
    // millimetres.
    auto line = [&](double x0, double y0, double x1, double y1, double width) {
        p.setPen(QPen(Qt::black, width * px));
        p.drawLine(QPointF(x0 * px, y0 * px), QPointF(x1 * px, y1 * px));
    };
    // Twenty-five lines share 241 mm, 9.64 mm each, so the last line on a page starts at 40 + 24 *
    // 9.64 = 271.36 mm.
    const double pitch = 241.0 / 25;
    *pages = 0;
    for (size_t n = 0; n < ledger.lines.size(); ++n) {
        const size_t row = n % 25;
        if (row == 0) {
            if (n > 0)
                writer.newPage();
            ++*pages;
            text(f16, QStringLiteral("算定基礎台帳"), 110, 12, 2);
            text(f8, QStringLiteral("株式会社ベンチ"), 20, 25, 0);
            text(f8, QStringLiteral("Page:%1").arg(*pages, 5), 182, 20, 0);
            for (double y : {30.0, 40.0, 277.5})
                line(20, y, 200, y, 0.4);
            for (double x : {20.0, 200.0})
                line(x, 30, x, 277.5, 0.4);
            // 24 inner rules divide the space from 40 to 277.5 mm into 25 bands of 9.5 mm.
            for (int i = 1; i <= 24; ++i)
                line(20, 40 + i * 9.5, 200, 40 + i * 9.5, 0);
            for (double x : {32.0, 50.0, 81.5, 85.5, 103.5, 121.5, 139.5, 192.0})
                line(x, 30, x, 277.5, 0);
        }
        const TDaichoLine& l = ledger.lines[n];
        const double y = 40 + pitch * double(row);
        text(f8, l.KenkoNO, 21, y + 3, 0);
        text(f8, l.SyainCD, 33, y + 3, 0);
        text(f8, l.SyainNM, 51, y + 3, 0);
        text(f8, l.Sex, 83.5, y + 3, 2);
        text(f8, l.EraCode, 87, y + 3, 2);
        text(f8, l.Birth, 90, y + 3, 0);
        text(f8, l.JyuzenKenpo, 109.5, y + 3, 1);
        text(f8, l.JyuzenKounen, 118.5, y + 3, 1);
        text(f8, l.NewKenpo, 127.5, y + 3, 1);
        text(f8, l.NewKounen, 136.5, y + 3, 1);
        const double payX[3] = {156, 173.5, 191};
        for (size_t i = 0; i < 3; ++i) {
            text(f8, l.Pay[i], payX[i], y + 1, 1);
            text(f8, l.Days[i], payX[i], y + 5, 1);
        }
        text(f8, l.Mark, 196, y + 3, 2);
    }
    // Ending the painter completes the PDF, so it has to happen before the clock is read.
    p.end();
    return timer.nsecsElapsed() / 1e9;
}

// ------------------------------------------------------------ the text file

struct Text {
    double total = 0, rows = 0;
};

Text oursText(const QString& path)
{
    Text t;
    QElapsedTimer timer;
    timer.start();
    const db::Database company(QStringLiteral("Kelton"));
    const TEraTable eras(db::Database(QStringLiteral("KeltonHolder")));
    GradeTable grades;
    procSetTeijiYM(company);
    TKaiteiChoice c;
    // The rows are selected afresh instead of being taken from the print's ledger, so this run's
    // total stands by itself.
    const std::vector<TKaiteiRow> rows = funcKaiteiRowsSelect(company, grades, c);
    t.rows = timer.nsecsElapsed() / 1e9;
    TTextFileWriter w(path, QLatin1Char('\t'));
    w.WriteLines(funcDaichoText(rows, false, grades, eras));
    w.Commit();
    t.total = timer.nsecsElapsed() / 1e9;
    return t;
}

// The plain way: the rows from plain SQLite, the grades from the grade
// rows read before the clock, the fields joined and written to a side file
// put in place.
double plainText(const QString& folder, const QString& path, const std::vector<std::pair<double, int>>& bands)
{
    QElapsedTimer timer;
    timer.start();
    sqlite3* db = nullptr;
    sqlite3_open_v2(QFile::encodeName(folder + QStringLiteral("/tables.sqlite3")).constData(), &db,
                    SQLITE_OPEN_READONLY, nullptr);
    // The last band whose start does not exceed the amount wins, so the bands must come in
    // ascending order. With starts 0, 100 and 200 for levels 1, 2 and 3, an amount of 150 gives 2;
    // an amount below the first start gives 0.
    auto grade = [&](double amount) {
        int g = 0;
        for (const auto& [start, level] : bands)
            if (start <= amount)
                g = level;
        return g;
    };
    wd::safefile::SideFile side(path);
    QFile& f = side.file();
    f.write(cp932::encode(QStringLiteral("保険証番号\t社員コード\t被保険者氏名\t性別\t生年月日\t従前健康保険\t従前厚生年金\t"
                                         "改定健康保険\t改定厚生年金\t報酬月額4月\t支払基礎日数4月\t報酬月額5月\t"
                                         "支払基礎日数5月\t報酬月額6月\t支払基礎日数6月\t改定予定"))
            + "\r\n");
    sqlite3_stmt* st = nullptr;
    sqlite3_prepare_v2(db,
                       "SELECT S.KenkoNO, S.SyainCD, S.SyainNM, S.Sex, S.BirthDay, Y.JyuzenKenpo, Y.JyuzenKounen, "
                       "Y.KetteiKenpo, Y.KetteiKounen, Y.HousyuKinsen3, Y.SiharaiKiso3DD, Y.HousyuKinsen2, "
                       "Y.SiharaiKiso2DD, Y.HousyuKinsen1, Y.SiharaiKiso1DD, Y.TeijiFlg FROM tSyaho Y "
                       "JOIN mSyain S ON Y.SyainKey = S.SearchKey WHERE Y.KaiteiYY = 2024 AND Y.KaiteiMM = 7 "
                       "AND Y.SanKisoRepMakeKbn = 1 ORDER BY S.KenkoNO, S.SyainCD",
                       -1, &st, nullptr);
    // SQLite's text pointer lasts only until the statement moves on, so it is copied into a
    // QString at once. A NULL column gives a null pointer, which fromUtf8 turns into an empty
    // string.
    auto col = [&](int c) { return QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(st, c))); };
    while (sqlite3_step(st) == SQLITE_ROW) {
        // The first ten characters of the birthday are its date, so 1999-06-02 is written as
        // 1999/06/02.
        QStringList fields{col(0), col(1), col(2), sqlite3_column_int(st, 3) == 0 ? QStringLiteral("男")
                                                                               : QStringLiteral("女"),
                           col(4).left(10).replace(QLatin1Char('-'), QLatin1Char('/'))};
        for (int c = 5; c <= 8; ++c)
            fields << QString::number(grade(sqlite3_column_double(st, c))) + QStringLiteral("等級");
        // Amounts and days alternate from column 9 on, so each step takes a pair. Amounts lose any
        // fraction, and a day count below 10 is padded with a space to two characters.
        for (int c = 9; c <= 14; c += 2)
            fields << QString::number(sqlite3_column_int64(st, c)) << QString::asprintf("%2d", sqlite3_column_int(st, c + 1));
        // The mark needs TeijiFlg set and KetteiKenpo (column 7) different from JyuzenKenpo
        // (column 5); otherwise the field stays empty but keeps its tab.
        fields << (sqlite3_column_int(st, 15) != 0 && sqlite3_column_double(st, 7) != sqlite3_column_double(st, 5)
                       ? QStringLiteral("○")
                       : QString());
        f.write(cp932::encode(fields.join(QLatin1Char('\t'))) + "\r\n");
    }
    // The statement is finalized before the close, since sqlite3_close refuses a connection that
    // still has open statements. The side file is committed inside the clock, as w.Commit() is in
    // oursText.
    sqlite3_finalize(st);
    side.commit();
    sqlite3_close(db);
    return timer.nsecsElapsed() / 1e9;
}

// ------------------------------------------------------------ the totals

double oursTotals(int employees)
{
    QElapsedTimer timer;
    timer.start();
    TRouhoChoice c;
    for (int k = 1; k <= employees; ++k)
        c.keys << k;
    c.curBonus = true;
    c.curStno = 1;
    c.curEdno = 2;
    const TRouhoSyukeiData d = funcDataSyukei(db::Database(QStringLiteral("Kelton")), c);
    // A zero total would mean that an empty selection had been timed, so it is reported; the time
    // is returned either way.
    if (d.total[4] == Currency())
        std::fprintf(stderr, "no totals\n");
    return timer.nsecsElapsed() / 1e9;
}

double plainTotals(const QString& folder, int employees)
{
    QElapsedTimer timer;
    timer.start();
    sqlite3* db = nullptr;
    sqlite3_open_v2(QFile::encodeName(folder + QStringLiteral("/tables.sqlite3")).constData(), &db,
                    SQLITE_OPEN_READONLY, nullptr);
    // The key list is built inside the clock, as oursTotals builds its own.
    QStringList keys;
    for (int k = 1; k <= employees; ++k)
        keys << QString::number(k);
    // The classes overlap, so one row can count in several. Employee 7 has JyugyoinKbn 3,
    // SyukouKbn 1, KoyouFlg set and MenjyoFlg clear, and so falls into the fourth, fifth and
    // eighth conditions.
    const char* const classes[] = {
        "RosaiFlg <> 0 AND (JyugyoinKbn = 2 OR (JyugyoinKbn = 3 AND KoyouFlg <> 0)) AND SyukouKbn IN (0, 2) AND SyugyoKbn = 1",
        "RosaiFlg <> 0 AND JyugyoinKbn = 1 AND SyukouKbn IN (0, 2) AND SyugyoKbn = 1",
        "RosaiFlg <> 0 AND COALESCE(KoyouFlg, 0) = 0 AND JyugyoinKbn = 3 AND SyukouKbn IN (0, 2) AND SyugyoKbn = 1",
        "RosaiFlg <> 0 AND SyukouKbn = 1 AND SyugyoKbn = 1",
        "KoyouFlg <> 0 AND JyugyoinKbn IN (2, 3) AND SyugyoKbn = 1",
        "KoyouFlg <> 0 AND JyugyoinKbn = 1 AND SyugyoKbn = 1",
        "KoyouFlg <> 0 AND JyugyoinKbn IN (1, 2, 3) AND SyugyoKbn = 1 AND MenjyoFlg <> 0",
        "SyukouKbn = 1 AND SyugyoKbn = 1",
        "SyukouKbn = 2 AND SyugyoKbn = 1",
    };
    double sum = 0;
    for (const char* where : classes) {
        const QByteArray sql = QByteArray("SELECT ShikyuKubun, SyoriNen, ShikyuKai, SUM(SikyuGoukei), COUNT(*) "
                                          "FROM tBeforeMeisai WHERE ")
                               + where + " AND SyainKey IN (" + keys.join(QLatin1Char(',')).toLatin1()
                               + ") GROUP BY ShikyuKubun, SyoriNen, ShikyuKai";
        sqlite3_stmt* st = nullptr;
        sqlite3_prepare_v2(db, sql.constData(), -1, &st, nullptr);
        // Fetches every group, so that the query runs to its end. The sum adds overlapping classes
        // together and serves only as a check that rows were found.
        while (sqlite3_step(st) == SQLITE_ROW)
            sum += sqlite3_column_double(st, 3);
        sqlite3_finalize(st);
    }
    sqlite3_close(db);
    if (sum == 0)
        std::fprintf(stderr, "no plain totals\n");
    return timer.nsecsElapsed() / 1e9;
}

std::vector<std::pair<double, int>> gradeBands()
{
    std::vector<std::pair<double, int>> bands;
    // 202407 is year * 100 + month, the same July 2024 as the rows from fill. Ordering by
    // KenkoLevel supplies the ascending bands that plainText's scan relies on.
    db::Query q(db::Database(QStringLiteral("KeltonKubun")),
                QStringLiteral("SELECT HousyuHaniStart, KenkoLevel FROM \"%1\" ORDER BY KenkoLevel")
                    .arg(funcRyogakuHyoName(202407)));
    for (q.open(); !q.eof(); q.next())
        bands.emplace_back(q.field(0).asFloat(), q.field(1).asInteger());
    return bands;
}

}  // namespace

int main(int argc, char** argv)
{
    // Has to be set before QApplication is constructed, because the platform plugin is chosen
    // there. With offscreen the bench needs no display.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    const int employees = argc > 1 ? std::atoi(argv[1]) : 1000;
    QTemporaryDir drive;
    const QString folder = bench::makeBenchCompanyWithEras(drive.path(), QStringLiteral("bench"), true);
    if (folder.isEmpty())
        return 1;
    bench::QuietScope quiet;
    setCompany();
    fill(employees);

    Ledger ledger;
    // Must run before direct, which draws the lines stored in ledger by this call.
    const Print op = oursPrint(drive.filePath(QStringLiteral("ours.pdf")), ledger);
    int directPages = 0;
    const double dp = direct(ledger, drive.filePath(QStringLiteral("plain.pdf")), &directPages);
    // The selection of rows is taken out because direct has no counterpart to it; this leaves
    // lines, layout and PDF against the QPainter drawing.
    const double oursPrintOnly = op.total - op.rows;
    std::printf("annual ledger, %d employees: ours %.3f s (%d pages; rows recomputed and read %.3f s, lines, layout "
                "and PDF %.3f s), QPainter %.3f s (%d pages), ratio of the print %.2f\n",
                employees, op.total, op.pages, op.rows, oursPrintOnly, dp, directPages, oursPrintOnly / dp);

    const Text ot = oursText(drive.filePath(QStringLiteral("ours.txt")));
    // gradeBands is evaluated as an argument, so its query has finished before plainText starts
    // its clock.
    const double pt = plainText(folder, drive.filePath(QStringLiteral("plain.txt")), gradeBands());
    std::printf("annual ledger text file: ours %.3f s in all (rows recomputed and read %.3f s, lines and file put in "
                "place %.3f s), plain SQLite + a side file put in place %.3f s, ratio of the lines and file %.2f, in all %.2f\n",
                ot.total, ot.rows, ot.total - ot.rows, pt, (ot.total - ot.rows) / pt, ot.total / pt);

    const double os = oursTotals(employees);
    const double ps = plainTotals(folder, employees);
    // 28 history rows for each employee, 28,000 for the default 1,000.
    std::printf("labour-insurance totals, %d employees, two years of history (%d rows): ours %.3f s, plain "
                "grouped SQLite %.3f s, ratio %.2f\n",
                employees, employees * 28, os, ps, os / ps);
    return 0;
}
