// The employee window on a company of 1,000 employees: opening it (the
// window made, the list filled, the first employee shown on his pages),
// switching the order of the list, a search, and saving one employee with
// his payslip brought in line by the engine. Each is timed against the plain
// way: the same rows read or written by hand-made SQL statements on the same
// file, the list's rows made into the texts its grid shows (the code
// trimmed, the name) and every value of the shown employee's rows made into
// text, as the window's pages show them. The plain opening also makes the
// window's widgets of the plain Qt classes they are built on (as many of
// each, under the same parents: bench/BenchWindow.h), puts the list's texts
// in its table and the employee's texts in its edits. The plain save writes
// the employee row by a hand-made statement, then has his payslips
// calculated again by the engine's own routine, as ours does: what the
// engine's calculation costs against the plain way is the recalculation
// benchmark's.
//
//   syain_bench [employees]
#include "bench/BenchPlainText.h"
#include "bench/BenchDataModule.h"
#include "foundation/core/MsgScript.h"
#include "foundation/core/uGlobal.h"
#include "bench/BenchCompany.h"
#include "bench/BenchWindow.h"
#include "engine/PayslipBatch.h"
#include "masters/SyainList.h"
#include "masters/SyainRecord.h"
#include "masters/ui/gSyain.h"
#include "platform/db/Query.h"
#include "platform/db/Table.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QTimer>
#include <QFile>
#include <QTemporaryDir>

#include <algorithm>
#include <array>
#include <cstdio>
#include <functional>
#include <memory>
#include <vector>
#include <sqlite3.h>

using namespace wd;

namespace {

using bench::columnText;

const QString kCaption = QStringLiteral("社員情報設定");

bool makeCompany(const QString& root, int employees)
{
    const QString folder = bench::layBenchDataFolder(root);
    if (folder.isEmpty())
        return false;
    db::Database company(folder);
    db::Transaction tr(company);
    db::Table syain(company, QStringLiteral("mSyain.DB"));
    for (int e = 1; e <= employees; ++e) {
        syain.append();
        syain[QStringLiteral("SearchKey")].setAsInteger(e);
        syain[QStringLiteral("InportCode")].setAsString(QString::number(e));
        syain[QStringLiteral("SyainCD")].setAsString(masters::funcSyainCodePad(QString::number(e)));
        syain[QStringLiteral("SyainNM")].setAsString(QStringLiteral("社員%1").arg(e));
        syain[QStringLiteral("SyainKN")].setAsString(QStringLiteral("ｼｬｲﾝ%1").arg(e % 97));
        syain[QStringLiteral("Bumon")].setAsInteger(0);
        syain[QStringLiteral("KyuyoMeisai")].setAsInteger(1);
        syain[QStringLiteral("SyoyoMeisai")].setAsInteger(5);
        syain[QStringLiteral("NyusyaDay")].setAsDateTime(encodeDate(2000 + e % 20, 4, 1));
        syain[QStringLiteral("SyoukyuMM")].setAsInteger(4);
        syain[QStringLiteral("WorkDaysMonth")].setAsFloat(21);
        syain[QStringLiteral("Todohuken")].setAsInteger(13);
        syain.post();
        db::Table z(company, QStringLiteral("tFuyouSet.DB"));
        z.append();
        z[QStringLiteral("Syain")].setAsInteger(e);
        z.post();
    }
    db::Query c(company, QStringLiteral("UPDATE mReCount SET SYAIN = :N"));
    c.bind(QStringLiteral("N"), employees);
    c.execSQL();
    tr.commit();
    // The installed reference tables the engine reads for the payslip.
    if (bench::layBenchKubun(root).isEmpty())
        return false;
    db::closeFolder(root + QStringLiteral("/Holdra/Kelton/Db/Kubun"));
    db::closeFolder(folder);
    return true;
}

double time(const std::function<void()>& f)
{
    // Between two actions of the user the event loop runs, and idle
    // cursors let go of what they read (a fifth of a second later).
    QEventLoop idle;
    QTimer::singleShot(250, &idle, &QEventLoop::quit);
    idle.exec();
    QElapsedTimer t;
    t.start();
    f();
    return double(t.nsecsElapsed()) / 1e6;
}

// The plain way of one list read: the rows in an order (and a condition),
// each made into the texts of its grid line, put in the grid when given.
int plainList(sqlite3* h, const char* sql, QTableWidget* grid = nullptr)
{
    sqlite3_stmt* st = nullptr;
    sqlite3_prepare_v2(h, sql, -1, &st, nullptr);
    std::vector<std::pair<int, std::array<QString, 2>>> lines;
    while (sqlite3_step(st) == SQLITE_ROW)
        lines.push_back({sqlite3_column_int(st, 0), {columnText(st, 1).trimmed(), columnText(st, 2)}});
    sqlite3_finalize(st);
    if (grid) {
        grid->setColumnCount(2);
        grid->setRowCount(int(lines.size()));
        for (int r = 0; r < int(lines.size()); ++r)
            for (int c = 0; c < 2; ++c)
                grid->setItem(r, c, new QTableWidgetItem(lines[std::size_t(r)].second[std::size_t(c)]));
    }
    return int(lines.size());
}

// The plain way of showing one employee: his row and his rows of the
// commuting, transfer and unit-price tables, every value made into text,
// put in the window's edits when given.
void plainShow(sqlite3* h, int key, const std::vector<QLineEdit*>& edits = {})
{
    QStringList texts;
    for (const char* sql : {"SELECT * FROM mSyain WHERE SearchKey = ?1", "SELECT * FROM tSTukin WHERE Syain = ?1",
                            "SELECT * FROM tSFuri WHERE Syain = ?1", "SELECT * FROM tSKoteiT WHERE Syain = ?1",
                            "SELECT * FROM mKoumoku WHERE ItemGroup IN (1, 2) ORDER BY ShikyuKubun, ItemGroup, SortKey"}) {
        sqlite3_stmt* st = nullptr;
        sqlite3_prepare_v2(h, sql, -1, &st, nullptr);
        sqlite3_bind_int(st, 1, key);
        while (sqlite3_step(st) == SQLITE_ROW)
            for (int c = 0; c < sqlite3_column_count(st); ++c)
                texts.append(columnText(st, c));
        sqlite3_finalize(st);
    }
    for (std::size_t n = 0; n < edits.size() && n < std::size_t(texts.size()); ++n)
        edits[n]->setText(texts[qsizetype(n)]);
}

// The plain way of opening the window: its widgets made of plain Qt, the
// list read into its grid and the first employee into its edits.
std::unique_ptr<QWidget> plainOpen(sqlite3* h, const bench::PlainRecipe& recipe, const char* listSql)
{
    std::vector<QWidget*> made;
    std::unique_ptr<QWidget> window = bench::plainWindowOf(recipe, made);
    QTableWidget* grid = nullptr;
    std::vector<QLineEdit*> edits;
    for (QWidget* w : made) {
        if (!grid)
            grid = qobject_cast<QTableWidget*>(w);
        if (auto* e = qobject_cast<QLineEdit*>(w))
            edits.push_back(e);
    }
    plainList(h, listSql, grid);
    plainShow(h, 1, edits);
    return window;
}

const char* const kPlainList = "SELECT S.SearchKey, S.SyainCD, S.SyainNM FROM mSyain S "
                               "JOIN mBumon B ON S.Bumon = B.SearchKey ORDER BY S.SyainCD";

}  // namespace

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    const int employees = argc > 1 ? std::atoi(argv[1]) : 1000;
    QTemporaryDir drive;
    qputenv("WAGEDESK_DRIVE", drive.path().toLocal8Bit());
    if (!makeCompany(drive.path(), employees)) {
        std::fprintf(stderr, "could not make the company\n");
        return 1;
    }
    TdmDataModule1 dm;
    if (!bench::connectBenchDataModule(dm))
        return 1;
    SysDef.Level = 3;
    // The salary month of April is in process.
    KaisyaDef.KyuyoSyoriMM = 4;
    {
        db::Table k(dm.dbDatabase1, QStringLiteral("tKakutei.DB"));
        k.first();
        k.edit();
        k[QStringLiteral("KyuyoStart4")].setAsBoolean(true);
        k.post();
    }
    MsgScript script;
    const db::Database company = dm.dbDatabase1;
    sqlite3* h = nullptr;
    sqlite3_open(company.filePath().toUtf8().constData(), &h);

    // The widgets the window is made of, for the plain way to make alike.
    bench::PlainRecipe recipe;
    qsizetype oursWidgets = 0, plainWidgets = 0;
    {
        std::unique_ptr<QWidget> w(masters::procSyainShow(0));
        recipe = bench::plainRecipeOf(w.get());
        oursWidgets = w->findChildren<QWidget*>().size();
        std::vector<QWidget*> made;
        plainWidgets = bench::plainWindowOf(recipe, made)->findChildren<QWidget*>().size();
    }
    double open = 1e9, openPlain = 1e9, sort = 1e9, sortPlain = 1e9, search = 1e9, searchPlain = 1e9;
    double save = 1e9, savePlain = 1e9;
    // The employee saved stands in the middle of the list.
    const int savedKey = std::max(1, employees / 2);
    for (int round = 0; round < 5; ++round) {
        masters::TfmSyain* w = nullptr;
        open = std::min(open, time([&] { w = static_cast<masters::TfmSyain*>(masters::procSyainShow(0)); }));
        std::unique_ptr<QWidget> plainWindow;
        openPlain = std::min(openPlain, time([&] { plainWindow = plainOpen(h, recipe, kPlainList); }));
        plainWindow.reset();
        w->kcboxSort->setCurrentIndex(round % 2 == 0 ? 2 : 0);
        sort = std::min(sort, time([&] { w->kcboxSortChange(); }));
        sortPlain = std::min(sortPlain, time([&] {
                                 plainList(h, "SELECT S.SearchKey, S.SyainCD, S.SyainNM FROM mSyain S JOIN mBumon B "
                                              "ON S.Bumon = B.SearchKey ORDER BY S.SyainKN, S.SyainCD");
                                 plainShow(h, 1);
                             }));
        // A search: the list read again under a condition on the kana.
        search = std::min(search, time([&] {
                              const auto rows = masters::funcSyainListRead(
                                  company, 0, QStringLiteral("S.SyainKN LIKE :KN"),
                                  [](db::Query& q) { q.bind(QStringLiteral("KN"), QStringLiteral("ｼｬｲﾝ1%")); });
                              masters::TSyainEdit e;
                              masters::funcSyainRead(company, rows.front().key, e);
                          }));
        searchPlain = std::min(searchPlain, time([&] {
                                   plainList(h, "SELECT S.SearchKey, S.SyainCD, S.SyainNM FROM mSyain S JOIN mBumon B "
                                                "ON S.Bumon = B.SearchKey WHERE S.SyainKN LIKE 'ｼｬｲﾝ1%' ORDER BY S.SyainCD");
                                   plainShow(h, 1);
                               }));
        delete w;
        // One employee saved with his payslip (the first round makes it).
        masters::TSyainEdit e;
        masters::funcSyainRead(company, savedKey, e);
        e.row.set(QStringLiteral("Addr1"), QStringLiteral("東京都千代田区%1").arg(round));
        const double ms = time([&] {
            if (masters::funcUpdateRecord(company, e, masters::funcSyainPeriodRead(company), kCaption) !=
                masters::SyainSave::Saved)
                std::fprintf(stderr, "the save failed in round %d\n", round);
        });
        if (round > 0)
            save = std::min(save, ms);
        savePlain = std::min(savePlain, time([&] {
                                 sqlite3_exec(h, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr);
                                 sqlite3_stmt* st = nullptr;
                                 sqlite3_prepare_v2(h, "UPDATE mSyain SET Addr1 = ?1 WHERE SearchKey = ?2", -1, &st, nullptr);
                                 sqlite3_bind_text(st, 1, "東京都千代田区", -1, SQLITE_STATIC);
                                 sqlite3_bind_int(st, 2, savedKey);
                                 sqlite3_step(st);
                                 sqlite3_finalize(st);
                                 sqlite3_exec(h, "COMMIT", nullptr, nullptr, nullptr);
                                 db::Transaction tx(company);
                                 if (!funcSyainMeisaiReCalc(savedKey, kCaption))
                                     std::fprintf(stderr, "the plain way's recalculation failed\n");
                                 tx.commit();
                             }));
    }
    sqlite3_close(h);
    std::printf("employee window, %d employees (best of 5; widgets in all: ours %lld, plain %lld):\n", employees,
                static_cast<long long>(oursWidgets), static_cast<long long>(plainWidgets));
    std::printf("  open (list filled, first employee shown): ours %.1f ms, plain SQL %.1f ms, ratio %.2f\n", open, openPlain, open / openPlain);
    std::printf("  switch the order of the list:             ours %.1f ms, plain SQL %.1f ms, ratio %.2f\n", sort, sortPlain, sort / sortPlain);
    std::printf("  search and show the first hit:            ours %.1f ms, plain SQL %.1f ms, ratio %.2f\n", search, searchPlain, search / searchPlain);
    std::printf("  save one employee with his payslip:       ours %.1f ms, plain SQL %.1f ms, ratio %.2f\n", save, savePlain, save / savePlain);
    if (script.count() > 0)
        std::fprintf(stderr, "messages: %s\n", qPrintable(script.shown().first().text));
    return 0;
}
