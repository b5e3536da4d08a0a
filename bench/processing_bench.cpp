// Salary processing of a company (1,000 employees unless told) whose layout
// shows 40 items, all kept in the payslip history, and whose payslips are
// calculated in full (fixed pay from unit prices, fourteen formula items,
// commuting, health, care, pension and employment insurance, resident and
// withholding tax, net pay), against the plain way, in one run.
//
// Ours: the start of a month (the first backup of the year made, every
// payslip created and calculated, its key drawn from the record counter)
// and its finalisation (the backup slots rotated, every payslip calculated
// again with the social-insurance step and rewritten, the revision rows of
// tSyaho prepared and filled, the insurance history, the payslip history
// and its 40 item rows written per employee, their keys drawn).
//
// The plain way: the same rows (the payslips' year-end rows among them)
// written by prepared SQLite statements in one transaction, the record
// counter's row updated once per employee for the keys that employee's rows
// take, after a copy of the tables file made by SQLite's backup interface,
// as ours makes the backup. It calculates nothing: its rows are those
// ours wrote.
//
// Then the entry list of the next month: opened on every employee, and the
// columns moved across one by one, each recalculated.
//
//   processing_bench [employees]
#include "bench/BenchNotice.h"
#include "bench/BenchTiming.h"
#include "engine/BackupRotation.h"
#include "engine/dmMeisai.h"
#include "engine/PayslipColumns.h"
#include "engine/uMeisai.h"
#include "foundation/core/MsgScript.h"
#include "foundation/core/uGlobal.h"
#include "kubun/KubunInstall.h"
#include "platform/db/Query.h"
#include "platform/widgets/grid.h"
#include "processing/EntryList.h"
#include "processing/ProcessingRun.h"
#include "processing/ui/EntryListWindow.h"
#include "bench/BenchCompany.h"
#include "schema/NewCompany.h"
#include "socialins/SyahoEngineStep.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>
#include <cstdio>
#include <cstring>
#include <sqlite3.h>
#include <vector>

using namespace wd;

namespace {

using bench::ms;

const QString kCaption = QStringLiteral("給与処理設定");
constexpr int kBasePay = 14;

void setCompany()
{
    std::memset(static_cast<void*>(&KaisyaDef), 0, sizeof KaisyaDef);
    std::memset(static_cast<void*>(&SysDef), 0, sizeof SysDef);
    setRecordText(SysDef.DataPas, QStringLiteral("\\Holdra\\Kelton\\DB\\DAT001"));
    TKaisyaDef& k = KaisyaDef;
    setRecordText(k.NendoNo, QStringLiteral("R06"));
    k.KihonKyuHasuu = 1;
    k.SyoriNen = 2024;
    k.GengoKubun = 1;
    k.Simebi = 20;
    k.Sikyubi = 25;
    k.KyuyoKaisiMM = 4;
    k.SyoyoKaisiKai = 1;
    k.SyahoKaisiMM = 1;
    k.KisoTaisyo = 1;
    k.KenpoJoin = k.KounenJoin = k.KoyouJoin = k.IppanUse = true;
    k.IppanWay = 1;  // the company's own rate
    k.SyotokuWay = 1;
    k.KounenSKRitu = k.KounenBKRitu = 91.5;
    k.IppanSRitu = 6;
    k.IppanBRitu = 9.5;
    for (int m = 1; m <= 12; ++m) {
        setKyuyoSikyu(k, m, encodeDate(2024, m, 25));
        setKyuyoSimebi(k, m, encodeDate(2024, m, 20));
        setSyahoMM(k, m, m);
    }
}

// Layout 1 shows 40 items (its own and free payment slots filled with
// further payments); all of them are kept in the history.
int widenLayout(const db::Database& company)
{
    namespace dc = payslip::design;
    db::Table t(company, QStringLiteral("tMeisaiDesign.DB"));
    if (!t.locate(QStringLiteral("SearchKey"), {1}))
        return 0;
    QList<int> keys;
    for (int s = 1; s <= kKintaiSlots; ++s)
        if (const int k = t.field(dc::kintai(s)).asInteger(); k > 0)
            keys << k;
    for (int s = 1; s <= kSikyuSlots; ++s)
        if (const int k = t.field(dc::sikyu(s)).asInteger(); k > 0)
            keys << k;
    for (int s = 1; s <= kKoujoSlots; ++s)
        if (const int k = t.field(dc::koujo(s)).asInteger(); k > 0)
            keys << k;
    t.edit();
    // Further calculated payments, formed in the layout's order.
    namespace kc = payslip::kmkpoint;
    db::Table order(company, QStringLiteral("tMeisaiKmkPoint.DB"));
    order.locate(QStringLiteral("DesignKey"), {1});
    order.edit();
    int listed = 0;
    while (listed < 35 && order.field(kc::SikyuKeisanKey(listed + 1)).asInteger() != 0)
        ++listed;
    const int extra[] = {20, 21, 22, 73, 75, 76, 77, 15, 16, 72};
    int next = 0;
    for (int s = 1; s <= kSikyuSlots && keys.size() < 40 && next < int(std::size(extra)); ++s) {
        if (t.field(dc::sikyu(s)).asInteger() != 0 || keys.contains(extra[next]))
            continue;
        t.field(dc::sikyu(s)).setAsInteger(extra[next]);
        order.field(kc::SikyuKeisanKey(++listed)).setAsInteger(s);
        keys << extra[next++];
    }
    t.post();
    order.post();
    db::Table chosen(company, QStringLiteral("tBMFreeItem.DB"));
    for (int k : keys) {
        chosen.append();
        chosen.field(QStringLiteral("KoumokuKey")).setAsInteger(k);
        chosen.post();
    }
    return int(keys.size());
}

void addEmployees(const db::Database& company, int employees)
{
    db::Database db = company;
    db::Transaction tr(db);
    db::Table t(company, QStringLiteral("mSyain.DB"));
    db::Table y(company, QStringLiteral("tYukyu.DB"));
    db::Table price(company, QStringLiteral("tSKoteiT.DB"));
    db::Table tukin(company, QStringLiteral("tSTukin.DB"));
    for (int key = 1; key <= employees; ++key) {
        t.append();
        t.field(QStringLiteral("SearchKey")).setAsInteger(key);
        t.field(QStringLiteral("SyainCD")).setAsString(QString::asprintf("%05d", key));
        t.field(QStringLiteral("SyainNM")).setAsString(QStringLiteral("社員%1").arg(key));
        t.field(QStringLiteral("KyuyoMeisai")).setAsInteger(1);
        t.field(QStringLiteral("SyoyoMeisai")).setAsInteger(5);
        t.field(QStringLiteral("NyusyaDay")).setAsDateTime(encodeDate(2015, 4, 1));
        t.field(QStringLiteral("WorkDaysMonth")).setAsFloat(21);
        t.field(QStringLiteral("Todohuken")).setAsInteger(13);
        t.field(QStringLiteral("Bumon")).setAsInteger(1);
        t.field(QStringLiteral("JyugyoinKbn")).setAsInteger(2);
        for (const char* f : {"KenkoFlg", "KonenFlg", "KoyoFlg", "RosaiFlg"})
            t.field(QLatin1String(f)).setAsBoolean(true);
        t.field(QStringLiteral("KenkoGetDay")).setAsDateTime(encodeDate(2020, 4, 1));
        t.field(QStringLiteral("KonenGetDay")).setAsDateTime(encodeDate(2020, 4, 1));
        t.field(QStringLiteral("BirthDay")).setAsDateTime(encodeDate(1960 + key % 40, 5, 1));
        for (const char* f : {"KenkoHoken_A", "KonenHoken_A", "Housyu"})
            t.field(QLatin1String(f)).setAsCurrency(300000);
        t.field(QStringLiteral("KenkoHoken")).setAsCurrency(14700);
        t.field(QStringLiteral("KaigoFlg")).setAsBoolean(true);
        t.field(QStringLiteral("KaigoHoken")).setAsCurrency(2400);
        t.field(QStringLiteral("KonenHoken")).setAsCurrency(27450);
        t.field(QStringLiteral("WorkTimeMonth")).setAsFloat(168);
        t.field(QStringLiteral("JyuminTax7")).setAsCurrency(8000);
        t.post();
        // The base pay, a unit price; a monthly commuting pass.
        price.append();
        price.field(QStringLiteral("Syain")).setAsInteger(key);
        price.field(QStringLiteral("RowID")).setAsInteger(1);
        price.field(QStringLiteral("SikyuKbn")).setAsInteger(0);
        price.field(QStringLiteral("KomokuKbn")).setAsInteger(0);
        price.field(QStringLiteral("Komoku")).setAsInteger(kBasePay);
        price.field(QStringLiteral("Tanka")).setAsCurrency(250000 + (key % 40) * 10000);
        price.post();
        tukin.append();
        tukin.field(QStringLiteral("Syain")).setAsInteger(key);
        tukin.field(QStringLiteral("RowID")).setAsInteger(1);
        tukin.field(QStringLiteral("SikyuKankaku")).setAsInteger(0);
        tukin.field(QStringLiteral("TukinHi")).setAsCurrency(12000);
        tukin.post();
        y.append();
        y.field(QStringLiteral("Syain")).setAsInteger(key);
        y.field(QStringLiteral("YukyuZan")).setAsFloat(10);
        y.post();
    }
    db::Table b(company, QStringLiteral("mBumon.DB"));
    b.append();
    b.field(QStringLiteral("SearchKey")).setAsInteger(1);
    b.field(QStringLiteral("BumonCD1")).setAsString(QStringLiteral("01"));
    b.post();
    tr.commit();
}

// The rows a run wrote, copied into a plain file and written again there by
// prepared statements in one transaction.
struct PlainRows {
    QString table;
    QString where;
    bool update = false;  // rewritten rows: UPDATE by rowid, else INSERT
};

// The record counter's row, updated once per employee as his rows take
// their keys: the counters and how many keys each employee takes.
struct PlainCounters {
    QStringList names;
    QList<int> perEmployee;
    int employees = 0;
};

double plainWrite(sqlite3* source, sqlite3* target, const std::vector<PlainRows>& sets,
                  const PlainCounters& counters)
{
    struct Prepared {
        sqlite3_stmt* write = nullptr;
        std::vector<std::vector<sqlite3_value*>> rows;
        int cols = 0;
    };
    std::vector<Prepared> work;
    for (const PlainRows& s : sets) {
        Prepared p;
        sqlite3_stmt* read = nullptr;
        const QByteArray sql = QStringLiteral("SELECT rowid, * FROM %1 WHERE %2").arg(s.table, s.where).toUtf8();
        sqlite3_prepare_v2(source, sql.constData(), -1, &read, nullptr);
        p.cols = sqlite3_column_count(read) - 1;
        QStringList names, marks;
        for (int c = 1; c <= p.cols; ++c) {
            names << QString::fromUtf8(sqlite3_column_name(read, c));
            marks << QStringLiteral("?%1").arg(c);
        }
        while (sqlite3_step(read) == SQLITE_ROW) {
            std::vector<sqlite3_value*> row;
            for (int c = 0; c <= p.cols; ++c)
                row.push_back(sqlite3_value_dup(sqlite3_column_value(read, c)));
            p.rows.push_back(row);
        }
        sqlite3_finalize(read);
        QString write;
        if (s.update) {
            QStringList assign;
            for (int c = 0; c < p.cols; ++c)
                assign << names[c] + QStringLiteral(" = ?") + QString::number(c + 1);
            write = QStringLiteral("UPDATE %1 SET %2 WHERE rowid = ?%3").arg(s.table, assign.join(QLatin1Char(',')))
                        .arg(p.cols + 1);
        } else {
            write = QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
                        .arg(s.table, names.join(QLatin1Char(',')), marks.join(QLatin1Char(',')));
        }
        if (!s.update) {
            const QByteArray clear = QStringLiteral("DELETE FROM %1 WHERE %2").arg(s.table, s.where).toUtf8();
            sqlite3_exec(target, clear.constData(), nullptr, nullptr, nullptr);
        }
        sqlite3_prepare_v2(target, write.toUtf8().constData(), -1, &p.write, nullptr);
        work.push_back(std::move(p));
    }
    sqlite3_stmt* counter = nullptr;
    std::vector<sqlite3_int64> next;
    if (!counters.names.isEmpty()) {
        QStringList assign, read;
        for (int i = 0; i < counters.names.size(); ++i) {
            assign << QStringLiteral("%1 = ?%2").arg(counters.names[i]).arg(i + 1);
            read << counters.names[i];
        }
        sqlite3_stmt* r = nullptr;
        sqlite3_prepare_v2(target, QStringLiteral("SELECT %1 FROM mReCount").arg(read.join(u',')).toUtf8().constData(),
                           -1, &r, nullptr);
        if (sqlite3_step(r) == SQLITE_ROW)
            for (int i = 0; i < counters.names.size(); ++i)
                next.push_back(sqlite3_column_int64(r, i));
        sqlite3_finalize(r);
        sqlite3_prepare_v2(target, QStringLiteral("UPDATE mReCount SET %1").arg(assign.join(u',')).toUtf8().constData(),
                           -1, &counter, nullptr);
    }
    QElapsedTimer timer;
    timer.start();
    sqlite3_exec(target, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr);
    for (int e = 0; counter && e < counters.employees; ++e) {
        for (int i = 0; i < counters.names.size(); ++i) {
            next[std::size_t(i)] += counters.perEmployee[i];
            sqlite3_bind_int64(counter, i + 1, next[std::size_t(i)]);
        }
        sqlite3_step(counter);
        sqlite3_reset(counter);
    }
    for (Prepared& p : work) {
        for (const auto& row : p.rows) {
            for (int c = 1; c <= p.cols; ++c)
                sqlite3_bind_value(p.write, c, row[std::size_t(c)]);
            if (sqlite3_bind_parameter_count(p.write) > p.cols)
                sqlite3_bind_value(p.write, p.cols + 1, row[0]);
            sqlite3_step(p.write);
            sqlite3_reset(p.write);
        }
    }
    sqlite3_exec(target, "COMMIT", nullptr, nullptr, nullptr);
    const double out = ms(timer);
    sqlite3_finalize(counter);
    for (Prepared& p : work) {
        sqlite3_finalize(p.write);
        for (auto& row : p.rows)
            for (sqlite3_value* v : row)
                sqlite3_value_free(v);
    }
    return out;
}

// The plain way of the backup: the tables file copied into a slot of the
// plain folder by SQLite's online backup, synced as ours.
double plainBackup(const QString& folder, const QString& slot)
{
    QDir().mkpath(slot);
    QFile::remove(slot + QStringLiteral("/tables.sqlite3"));
    QElapsedTimer timer;
    timer.start();
    sqlite3* src = nullptr;
    sqlite3* dst = nullptr;
    sqlite3_open(QFile::encodeName(folder + QStringLiteral("/tables.sqlite3")).constData(), &src);
    sqlite3_open(QFile::encodeName(slot + QStringLiteral("/tables.sqlite3")).constData(), &dst);
    sqlite3_exec(dst, "PRAGMA synchronous=FULL", nullptr, nullptr, nullptr);
    sqlite3_backup* b = sqlite3_backup_init(dst, "main", src, "main");
    sqlite3_backup_step(b, -1);
    sqlite3_backup_finish(b);
    sqlite3_close(dst);
    sqlite3_close(src);
    return ms(timer);
}

sqlite3* openPlain(const QString& folder)
{
    sqlite3* db = nullptr;
    sqlite3_open(QFile::encodeName(folder + QStringLiteral("/tables.sqlite3")).constData(), &db);
    sqlite3_exec(db, "PRAGMA journal_mode=WAL; PRAGMA synchronous=FULL;", nullptr, nullptr, nullptr);
    return db;
}

}  // namespace

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    const int employees = argc > 1 ? std::atoi(argv[1]) : 1000;
    QTemporaryDir drive;
    const QString folder = bench::makeBenchCompany(drive.path(), kCaption, true);
    if (folder.isEmpty())
        return 1;
    const db::Database company(QStringLiteral("Kelton"));
    setCompany();
    const int items = widenLayout(company);
    addEmployees(company, employees);
    socialins::procSyahoStepRegister();
    bench::QuietScope quiet;

    // The folder as each run found it, which the plain way copies as its
    // backup: the copies are as large as ours.
    const QString before = drive.path() + QStringLiteral("/before");
    const auto snapshot = [&](const QString& name) {
        const QString to = before + QLatin1Char('/') + name;
        QDir().mkpath(to);
        db::backupFile(folder, to);
        return to;
    };
    const QString beforeStart = snapshot(QStringLiteral("start"));
    QElapsedTimer timer;
    timer.start();
    if (processing::funcKyuyoSyoriRun(kCaption).result != processing::RunResult::Committed)
        return 1;
    const double start = ms(timer);
    const QString beforeFinalise = snapshot(QStringLiteral("finalise"));
    timer.restart();
    if (processing::funcKyuyoSyoriRun(kCaption).result != processing::RunResult::Committed)
        return 1;
    const double finalise = ms(timer);
    // The backup rotation alone, which both runs include.
    timer.restart();
    funcUpdateBeforeBackup();
    const double backup = ms(timer);

    // The plain way: a copy of the folder's tables, the same rows written.
    const QString plainFolder = drive.path() + QStringLiteral("/plain");
    QDir().mkpath(plainFolder);
    db::backupFile(folder, plainFolder);
    sqlite3* src = openPlain(folder);
    sqlite3* dst = openPlain(plainFolder);
    const QString slot = plainFolder + QStringLiteral("/Backup01");
    const double plainStart =
        plainBackup(beforeStart, slot)
        + plainWrite(src, dst,
                     {{QStringLiteral("tMeisai"), QStringLiteral("ShikyuKai = 4")},
                      {QStringLiteral("tMeisaiInput"), QStringLiteral("1 = 1")},
                      {QStringLiteral("tNenchoMeisai"), QStringLiteral("SikyuKbn = 0 AND SikyuKai = 4")}},
                     {{QStringLiteral("MEISAI")}, {1}, employees});
    const double plainFinalise =
        plainBackup(beforeFinalise, slot)
        + plainWrite(src, dst,
                     {{QStringLiteral("tMeisai"), QStringLiteral("ShikyuKai = 4"), true},
                      {QStringLiteral("tMeisaiInput"), QStringLiteral("1 = 1"), true},
                      {QStringLiteral("tNenchoMeisai"), QStringLiteral("SikyuKbn = 0 AND SikyuKai = 4"), true},
                      {QStringLiteral("tSyaho"), QStringLiteral("1 = 1")},
                      {QStringLiteral("tBeforeHoken"), QStringLiteral("ShikyuKai = 4")},
                      {QStringLiteral("tBeforeMeisai"), QStringLiteral("ShikyuKai = 4")},
                      {QStringLiteral("tBMFree"), QStringLiteral("ShikyuKai = 4")}},
                     {{QStringLiteral("BMEISAI"), QStringLiteral("SYAHO")}, {items + 1, 2}, employees});
    int freeRows = 0, syahoRows = 0;
    {
        db::Query q(company, QStringLiteral("SELECT (SELECT COUNT(*) FROM tBMFree), (SELECT COUNT(*) FROM tSyaho)"));
        q.open();
        freeRows = q.field(0).asInteger();
        syahoRows = q.field(1).asInteger();
    }
    sqlite3_close(src);
    sqlite3_close(dst);

    std::printf("%d employees, layout of %d items (%d history item rows, %d revision rows)\n", employees, items,
                freeRows, syahoRows);
    std::printf("start of a month:    ours %8.1f ms  plain %7.1f ms  ratio %6.2f\n", start, plainStart,
                start / plainStart);
    std::printf("finalise of a month: ours %8.1f ms  plain %7.1f ms  ratio %6.2f\n", finalise, plainFinalise,
                finalise / plainFinalise);
    std::printf("  of which one backup rotation: %.1f ms\n", backup);

    // The entry list of May.
    if (processing::funcKyuyoSyoriRun(kCaption).result != processing::RunResult::Committed)
        return 1;
    processing::TEntryList list(0, QStringLiteral("給与明細入力（一覧）"));
    timer.restart();
    if (!list.open())
        return 1;
    const double open = ms(timer);
    const int columns = std::min(100, list.employeeCount());
    timer.restart();
    for (int c = 0; c < columns; ++c)
        list.calculate(c, true);
    const double moved = ms(timer);
    timer.restart();
    list.writeBack();
    const double written = ms(timer);
    std::printf("entry list: open on %d employees %.1f ms; %d columns recalculated %.1f ms, %.2f ms per column; "
                "their write-back %.1f ms\n",
                list.employeeCount(), open, columns, moved, moved / columns, written);
    list.close();

    // The same in the window: opened on every employee, then the current
    // cell moved one column to the right a hundred times, each column
    // entered recalculated and shown again.
    {
        processing::TfmKyuyoMeisaiIchiran w;
        timer.restart();
        w.FormCreate();
        w.show();
        QApplication::processEvents();
        const double shown = ms(timer);
        const int row = w.firstEnabledRow(processing::TEntryListWindow::kFirstEmployeeColumn);
        timer.restart();
        for (int c = 0; c < columns; ++c)
            w.pgridIchiran->SelectCell(row, processing::TEntryListWindow::columnOf(c));
        QApplication::processEvents();
        const double across = ms(timer);
        std::printf("list window: open and shown %.1f ms; %d columns entered %.1f ms, %.2f ms per column\n", shown,
                    columns, across, across / columns);
        w.close();
    }
    procMeisaiModuleFree();
    return 0;
}
