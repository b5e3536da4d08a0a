// The statutory payment records of a company with 1,000 fee records and
// 1,000 retirement slips, ours against the plain way, in one run:
//  - the fee records (one sheet each, 250 pages) and the retirement slips
//    (one copy each, 250 pages) to PDF: our sheets from the tables, the form
//    built once, the pages laid out and written, against the same laid-out
//    texts and rules drawn straight onto a QPdfWriter with QPainter;
//  - the fee records' text file of 10,000 detail rows: our lines written
//    beside and put in place, against the same bytes from plain SQLite rows
//    in one write, put in place as the program puts every file (a side
//    file synced and renamed over its path).
//
//   statutory_bench [records]
#include "bench/BenchKeep.h"
#include "bench/BenchCompany.h"
#include "bench/BenchNotice.h"
#include "bench/BenchPdf.h"
#include "engine/EngineNotice.h"
#include "foundation/core/SysRecords.h"
#include "foundation/core/TextLines.h"
#include "foundation/core/uGengo.h"
#include "foundation/core/uGlobal.h"
#include "foundation/printing/gReport.h"
#include "platform/core/cp932.h"
#include "platform/core/safefile.h"
#include "platform/db/Table.h"
#include "platform/report/layout.h"
#include "platform/report/render.h"
#include "statutory/uCHPrnTai.h"
#include "statutory/uCHSText.h"
#include "statutory/uPrnChoHou.h"
#include "statutory/ui/ChoHouForms.h"
#include "statutory/ui/ChoRecordForms.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>

#include <sqlite3.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <functional>

using namespace wd;
using namespace wd::statutory;

namespace {

// The plain MeisaiCnt, the detail loop and the row count printed at the end all rest on this
// figure: 1,000 records asked give 2 * 1,000 * 5 = 10,000 detail rows.
constexpr int kRowsPerRecord = 5;

// The fee records (twice as many as printed, for the export), their detail
// rows, the employees and their retirement slips.
void fill(int records)
{
    // The alias must already lead to the company made in main, so fill runs after the company is
    // made and before any timing. One transaction spans all four tables.
    db::Database company(QStringLiteral("Kelton"));
    db::Transaction tx(company);
    db::Table hou(company, QStringLiteral("tChoHou.DB")), houM(company, QStringLiteral("tChoHouM.DB"));
    // The print takes the keys 1 to records, the export 1 to 2 * records, so the second half of
    // these rows is seen by the export alone.
    for (int k = 1; k <= 2 * records; ++k) {
        hou.append();
        // Writes into the row that append has just opened, so it is called between append and
        // post; m and t below work the same way on their own tables.
        auto h = [&](const char* f, const QVariant& v) { hou.field(QLatin1String(f)).setValue(v); };
        h("SearchKey", k);
        h("TeisyutuKbn", 1);
        h("Yubin", QStringLiteral("100-0001"));
        h("JyusyoA", QStringLiteral("東京都千代田区千代田%1").arg(k));
        h("JyusyoB", QStringLiteral("ベンチビル%1階").arg(k % 30));
        h("Simei", QStringLiteral("税理 太郎%1").arg(k));
        h("KojinKbn", 1);
        h("MeisaiCnt", kRowsPerRecord);
        // The line break inside the text is deliberate: an export that let it through would split
        // one detail row over two lines. Both ways have to drop it for the files to match.
        h("Tekiyou", QStringLiteral("顧問料\r\n年額契約"));
        hou.post();
        for (int r = 1; r <= kRowsPerRecord; ++r) {
            houM.append();
            auto m = [&](const char* f, const QVariant& v) { houM.field(QLatin1String(f)).setValue(v); };
            m("SearchKey", k);
            m("RowNo", r);
            // With r from 1 to 5 this stores 1 to 5, which the export shows one higher, 2号該当 to
            // 6号該当. Kbn2 alternates 1, 0, 1, 0, 1, so both of its known wordings occur.
            m("Kbn", r % 8);
            m("Kbn2", r % 2);
            m("Kubun", QStringLiteral("報酬"));
            m("Saimoku", QStringLiteral("税理士%1").arg(r));
            // The key is added so that rows of different records differ: record 7, row 3 holds
            // 300007. A row taken from the wrong record would show in the byte comparison.
            m("Shiharai", 100000.0 * r + k);
            m("Gensen", 10210.0 * r);
            houM.post();
        }
    }
    db::Table syain(company, QStringLiteral("mSyain.DB")), tai(company, QStringLiteral("tChoTai.DB"));
    for (int k = 1; k <= records; ++k) {
        syain.append();
        syain.field(QStringLiteral("SearchKey")).setValue(k);
        syain.field(QStringLiteral("SyainCD")).setValue(QString::number(k));
        syain.field(QStringLiteral("SyainNM")).setValue(QStringLiteral("退職 次郎%1").arg(k));
        syain.post();
        tai.append();
        auto t = [&](const char* f, const QVariant& v) { tai.field(QLatin1String(f)).setValue(v); };
        t("SearchKey", k);
        // The slip points at its employee by the SearchKey posted just above, so both rows of a
        // round carry the same k.
        t("Syain", k);
        t("Simei", QStringLiteral("退職 次郎%1").arg(k));
        t("Yubin1", QStringLiteral("100-0002"));
        t("Jyusyo1A", QStringLiteral("東京都港区%1").arg(k));
        t("1_Shiharai", 12000000.0 + k);
        t("1_Gensen", 250000.0);
        t("1_ShiZei", 120000.0);
        t("1_KenZei", 80000.0);
        t("TaisyokuKoujyo", 15000000.0);
        t("NyusyaDay", QDate(1990, 4, 1));
        t("TaisyokuDay", QDate(2024, 3, 31));
        t("Tekiyou", QStringLiteral("定年退職"));
        tai.post();
    }
    // The plain export reads through a connection of its own, which sees committed rows only, so
    // the commit has to come before it.
    tx.commit();
}

// The laid-out document is handed back with the figures because the QPainter run draws from it,
// after the report it came from has been freed.
struct Print {
    double total = 0;  // sheets, form, layout and PDF
    int pages = 0;
    report::Document doc;
};

// Times one print from the tables to the PDF on disk. The build callback has to leave its finished
// report in the global MyReport, which is laid out here and then freed, so that the next print
// starts without it. A failed PDF is told on stderr and the time is still returned.
Print ours(const std::function<void()>& build, const QString& path)
{
    Print p;
    QElapsedTimer timer;
    timer.start();
    build();
    p.doc = report::layoutReport(*MyReport);
    p.pages = p.doc.pageCount();
    QString error;
    if (!report::writePdf(p.doc, path, &error))
        std::fprintf(stderr, "our PDF failed: %s\n", qPrintable(error));
    // Freed after the layout has been taken, and still inside the timing.
    procFreeReport(MyReport);
    p.total = timer.nsecsElapsed() / 1e9;
    return p;
}

// Times the program's export of all 2 * records fee records, from the list of keys to the file put
// in place. The opening of the database counts too.
double oursExport(const QString& path, int records)
{
    QElapsedTimer timer;
    timer.start();
    QList<int> keys;
    for (int k = 1; k <= 2 * records; ++k)
        keys << k;
    // Keys are handed over in rising order, the order the plain query sorts by; the byte
    // comparison needs both files in the same order.
    const TTextLines lines = funcChoHouText(db::Database(QStringLiteral("Kelton")), keys, false, nullptr);
    TTextFileWriter w(path, QLatin1Char(','));
    w.WriteLines(lines);
    if (!w.Commit())
        std::fprintf(stderr, "our export failed\n");
    return timer.nsecsElapsed() / 1e9;
}

// A NULL column comes back as a null pointer and becomes an empty string. The text is copied,
// since SQLite's pointer does not outlive the next step.
QString text(sqlite3_stmt* st, int col)
{
    const auto* p = reinterpret_cast<const char*>(sqlite3_column_text(st, col));
    return p ? QString::fromUtf8(p) : QString();
}

// Times the plain way over the same rows: one join, each line built by hand, the whole text
// encoded and written at once. It opens the database file in the folder directly, not through the
// alias.
double plainExport(const QString& folder, const QString& path)
{
    QElapsedTimer timer;
    timer.start();
    sqlite3* db = nullptr;
    sqlite3_open_v2(QFile::encodeName(folder + QStringLiteral("/tables.sqlite3")).constData(), &db,
                    SQLITE_OPEN_READONLY, nullptr);
    sqlite3_stmt* st = nullptr;
    // The join gives one line per detail row with its record's columns repeated, 17 columns in
    // all. The indexes used below follow this order, so a column added in the middle shifts them.
    sqlite3_prepare_v2(db,
                       "SELECT H.TeisyutuKbn, H.Yubin, H.JyusyoA, H.JyusyoB, H.Simei, H.KokugaiKbn, H.KojinKbn, "
                       "H.Tekiyou, H.PrnKbn1, M.Kbn, M.Kbn2, M.Kubun, M.Saimoku, M.Shiharai, M.Gensen, "
                       "M.Shiharai_uchi, M.Gensen_uchi FROM \"tChoHouM\" M JOIN \"tChoHou\" H "
                       "ON H.SearchKey = M.SearchKey ORDER BY M.SearchKey, M.RowNo",
                       -1, &st, nullptr);
    QString out = QStringLiteral("提出有無,郵便番号,住所１,住所２,氏名,法人／個人番号,国外住所,個人区分,摘要,各国住所,"
                                 "1号～8号該当,10号該当,区分,細目,支払金額,源泉徴収税額,未払額,未徴収税額\r\n");
    // Amounts are stored as floating point; rounding to a whole number first keeps decimals and
    // exponents out of the text. A NULL amount reads as 0 and is written as 0.
    const auto yen = [&](int col) { return QString::number(std::llround(sqlite3_column_double(st, col))); };
    while (sqlite3_step(st) == SQLITE_ROW) {
        QString tekiyou = text(st, 7);
        tekiyou.remove(QLatin1Char('\r'));
        tekiyou.remove(QLatin1Char('\n'));
        const int kbn2 = sqlite3_column_int(st, 10);
        // Eighteen fields in the order of the titles above; the sixth, the number, is left empty.
        // Row 1 of a record has Kbn 1 and Kbn2 1, hence 2号該当 and 10号該当. Nothing is quoted, which
        // holds because the rows from fill contain no commas.
        const QStringList fields = {
            sqlite3_column_int(st, 0) == 1 ? QStringLiteral("提出する") : QStringLiteral("提出しない"),
            text(st, 1), text(st, 2), text(st, 3), text(st, 4), QString(),
            sqlite3_column_int(st, 5) ? QStringLiteral("国外に住所がある") : QStringLiteral("国外に住所がない"),
            sqlite3_column_int(st, 6) == 1 ? QStringLiteral("個人である") : QStringLiteral("個人でない"), tekiyou,
            sqlite3_column_int(st, 8) == 1 ? QStringLiteral("各国に住所がある") : QStringLiteral("各国に住所がない"),
            QString::number(sqlite3_column_int(st, 9) + 1) + QStringLiteral("号該当"),
            kbn2 == 0 ? QStringLiteral("該当なし") : kbn2 == 1 ? QStringLiteral("10号該当") : QString(),
            text(st, 11), text(st, 12), yen(13), yen(14), yen(15), yen(16)};
        out += fields.join(QLatin1Char(',')) + QStringLiteral("\r\n");
    }
    // The statement goes first: sqlite3_close refuses a connection that still has one open.
    sqlite3_finalize(st);
    sqlite3_close(db);
    wd::safefile::writeFile(path, cp932::encode(out));
    return timer.nsecsElapsed() / 1e9;
}

// A file that cannot be opened gives empty bytes, so an export that was never put in place
// compares as different from the other, which has at least its title line.
QByteArray bytes(const QString& path)
{
    QFile f(path);
    f.open(QIODevice::ReadOnly);
    return f.readAll();
}

}  // namespace

int main(int argc, char** argv)
{
    // Qt picks its platform when the application object is made, so this has to be set before it.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    const int records = argc > 1 ? std::atoi(argv[1]) : 1000;
    QTemporaryDir drive;
    bench::keepWhenAsked(drive);
    bench::warmFonts();
    const QString folder = bench::makeBenchCompanyWithEras(drive.path(), QStringLiteral("bench"), false);
    if (folder.isEmpty())
        return 1;
    bench::QuietScope quiet;
    bench::setBenchCompanyRecord(4);
    fill(records);
    // Read once, outside the timings. Both forms use it by reference or pointer, so it has to
    // outlive the two prints below.
    const TEraTable eras(db::Database(QStringLiteral("KeltonHolder")));
    QList<int> keys;
    for (int k = 1; k <= records; ++k)
        keys << k;

    // The lambda runs inside the timer of ours, so reading the records and making the sheets are
    // part of the figure.
    const Print fee = ours(
        [&] {
            const TChoHouPrint print = funcChoHouPrint(db::Database(QStringLiteral("Kelton")), keys, false, false, nullptr);
            TChoHouOptions o;
            o.year = 2024;
            procChoHouMake(print, o, eras);
        },
        drive.filePath(QStringLiteral("fee.pdf")));
    // Starts from our finished layout, so this time holds drawing and writing but no reading of
    // tables, sheets or layout; the ratio sets our whole path against that.
    const double feePlain = bench::benchDirectPdf(fee.doc, drive.filePath(QStringLiteral("fee-plain.pdf")));
    std::printf("fee records, %d: ours %.3f s (%d pages: sheets, form, layout and PDF), QPainter %.3f s, ratio %.2f\n",
                records, fee.total, fee.pages, feePlain, fee.total / feePlain);

    const Print tai = ours(
        [&] {
            TChoRequest r;
            // No key list is passed here; the request asks for all slips, and fill made exactly as
            // many as there are records.
            r.all = true;
            r.eras = &eras;
            const TChoSheets sheets = funcChoTaiSheets(db::Database(QStringLiteral("Kelton")), r);
            TChoFormOptions o;
            o.year = 2024;
            procChoTaiMake(sheets, o, eras);
        },
        drive.filePath(QStringLiteral("tai.pdf")));
    const double taiPlain = bench::benchDirectPdf(tai.doc, drive.filePath(QStringLiteral("tai-plain.pdf")));
    std::printf("retirement slips, %d: ours %.3f s (%d pages), QPainter %.3f s, ratio %.2f\n", records, tai.total,
                tai.pages, taiPlain, tai.total / taiPlain);

    const double exportOurs = oursExport(drive.filePath(QStringLiteral("ours.csv")), records);
    const double exportPlain = plainExport(folder, drive.filePath(QStringLiteral("plain.csv")));
    // Compared after both timings, so reading the files back weighs on neither.
    const bool same = bytes(drive.filePath(QStringLiteral("ours.csv"))) == bytes(drive.filePath(QStringLiteral("plain.csv")));
    std::printf("fee export, %d detail rows: ours %.3f s, plain SQLite and one write put in place %.3f s, ratio %.2f (%s bytes)\n",
                2 * records * kRowsPerRecord, exportOurs, exportPlain, exportOurs / exportPlain,
                same ? "the same" : "DIFFERENT");
    // The exit status speaks for the export's bytes alone; a slow ratio or a failed PDF does not
    // change it.
    return same ? 0 : 1;
}
