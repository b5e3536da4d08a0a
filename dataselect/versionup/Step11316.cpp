// Step 1.13-16: the company, item, counter and employee tables in new
// layouts, the officers' remuneration attribute, the payment history made
// again from the payslips of the processing year, the saved options with
// the previous closing date, five print-menu entries, the filing settings,
// the time-stamp import settings, the statutory-record tables, and one code
// of the year-end data.
#include "dataselect/versionup/LayoutRecord.h"
#include "dataselect/versionup/StepFrame.h"
#include "dataselect/versionup/StepSupport.h"
#include "dataselect/versionup/VersionUpRoutines.h"
#include "dataselect/versionup/VersionUpSteps.h"
#include "platform/db/Query.h"
#include "platform/db/Table.h"

#include <QHash>
#include <array>
#include <map>

namespace wd::versionup {

using namespace db;

namespace {

// Which payment items count for the officers' attribute: not the
// totals and the commuting and taxable sums, nor the four part-time
// payments of the attendance set (their keys as small numbers only).
QString officersExcluded(const Database& db)
{
    // The fixed keys and the links go as text into an SQL IN list. The eight fixed keys keep that
    // list from ever being empty, whatever the links hold.
    QStringList keys{"27", "28", "29", "30", "31", "33", "34", "78"};
    Table link;
    openFirstRow(link, db, QStringLiteral("tKmkLink"));
    for (int n = 6; n <= 9; ++n) {
        const int k = link[QStringLiteral("Sikyu%1").arg(n)].asInteger();
        // A link outside 0 to 255 is left out: 12 adds "12", while 300 or -1 adds nothing.
        if (k >= 0 && k <= 255)
            keys << QString::number(k);
    }
    return keys.join(QStringLiteral(", "));
}

// Sums of one payslip. A month or round without a payslip is written from an untouched Payslip, so
// found stays false and the amounts stay zero. hasT tells a total of zero from a payslip that
// carries no total item.
struct Payslip {
    bool found = false;
    double t = 0;  // the total of item 31 (34 for a bonus)
    bool hasT = false;
    double officers = 0, excluded = 0;
    double residentTax = 0, insurance = 0;
};

// The item settings that decide which sums a payment goes into, read once so that no payslip slot
// needs its own query.
struct Item {
    int attr = 0;
    bool koyouHoken = false, yakuinHosyu = false;
};

}  // namespace

// Row by row in employee order, salary months then bonus rounds.
void procBeforeMeisaiRebuild(const Database& db)
{
    // YakuinHosyu must already be a field of mKoumoku, so the step converts that table before it
    // calls this routine.
    QHash<int, Item> items;
    Query qi(db, QStringLiteral("SELECT SearchKey, ItemAttr, KoyouHoken, YakuinHosyu FROM mKoumoku"));
    for (qi.open(); !qi.eof(); qi.next())
        items.insert(qi.field(0).asInteger(), {qi.field(1).asInteger(), qi.field(2).asBoolean(), qi.field(3).asBoolean()});

    std::map<std::tuple<int, int, int>, Payslip> payslips;
    // The order of these columns fixes the field numbers used below. After three leading fields,
    // payment pair n lies at 1 + 2n and 2 + 2n: pair 1 at 3 and 4, pair 35 at 71 and 72. Deduction
    // pairs follow at 71 + 2n and 72 + 2n, the first at 73 and 74. A column put in between shifts
    // every number behind it.
    QStringList cols{QStringLiteral("SyainKey"), QStringLiteral("ShikyuKubun"), QStringLiteral("ShikyuKai")};
    for (int n = 1; n <= 35; ++n)
        cols << QStringLiteral("SikyuKey%1").arg(n) << QStringLiteral("SikyuKin%1").arg(n);
    for (int n = 1; n <= 28; ++n)
        cols << QStringLiteral("KoujoKey%1").arg(n) << QStringLiteral("KoujoKin%1").arg(n);
    Query qm(db, QStringLiteral("SELECT %1 FROM tMeisai").arg(cols.join(QStringLiteral(", "))));
    for (qm.open(); !qm.eof(); qm.next()) {
        const int kind = qm.field(1).asInteger();
        Payslip p;
        p.found = true;
        const int totalKey = kind == 0 ? 31 : 34;
        for (int n = 1; n <= 35; ++n) {
            const int k = qm.field(1 + 2 * n).asInteger();
            const double v = qm.field(2 + 2 * n).asCurrency();
            const auto it = items.constFind(k);
            // Only a known item with attribute 0 to 4 and no KoyouHoken flag counts as excluded.
            // Key 0 marks no item here, and a key missing from mKoumoku adds to neither sum.
            if (k > 0 && it != items.cend() && it->attr >= 0 && it->attr <= 4 && !it->koyouHoken)
                p.excluded += v;
            if (k == totalKey) {
                p.t = v;
                p.hasT = true;
            }
            if (it != items.cend() && it->yakuinHosyu)
                p.officers += v;
        }
        // Deductions are read for kind 0 only; for a bonus both amounts keep their zero.
        if (kind == 0) {
            for (int n = 1; n <= 28; ++n) {
                const int k = qm.field(71 + 2 * n).asInteger();
                if (k == 42)
                    p.residentTax = qm.field(72 + 2 * n).asCurrency();
                else if (k == 39)
                    p.insurance = qm.field(72 + 2 * n).asCurrency();
            }
        }
        // Should two payslips share employee, kind and number, the one read later replaces the
        // earlier; they are not added up.
        payslips[{qm.field(0).asInteger(), kind, qm.field(2).asInteger()}] = p;
    }

    Table kaisya, calendar, counters;
    openFirstRow(kaisya, db, QStringLiteral("mKaisya"));
    openFirstRow(calendar, db, QStringLiteral("mSimeSikyu"));
    openFirstRow(counters, db, QStringLiteral("mReCount"));
    const int year = kaisya[QStringLiteral("SyoriNen")].asInteger();
    const int salaryFrom = calendar[QStringLiteral("KyuyoKaisiMM")].asInteger();
    const int salaryTo = calendar[QStringLiteral("KyuyoSyoriMM")].asInteger();
    const int bonusFrom = calendar[QStringLiteral("SyoyoKaisiKai")].asInteger();
    const int bonusTo = calendar[QStringLiteral("SyoyoSyoriKai")].asInteger();
    // The last key given out. Each row raises it before use, so a counter of 0 numbers the first
    // row 1.
    int key = counters[QStringLiteral("BMEISAI")].asInteger();

    Table history(db, QStringLiteral("tBeforeMeisai"));
    Table syain(db, QStringLiteral("mSyain"));
    for (syain.first(); !syain.eof(); syain.next()) {
        const int employee = syain[QStringLiteral("SearchKey")].asInteger();
        // Appends one history row for the current employee. A row is written even when no payslip
        // is found, so the history has no gaps between the first and last month or round.
        const auto row = [&](int kind, int number, TDateTime paid, TDateTime closed) {
            const auto found = payslips.find({employee, kind, number});
            const Payslip p = found == payslips.end() ? Payslip{} : found->second;
            double total = 0;
            // A total of 300000 with 50000 for officers and 20000 excluded leaves 230000. A
            // missing total item or a negative remainder gives 0.
            if (p.found && p.hasT && p.t - p.officers - p.excluded >= 0)
                total = p.t - p.officers - p.excluded;
            history.append();
            history[QStringLiteral("SearchKey")].setAsInteger(++key);
            history[QStringLiteral("SyainKey")].setAsInteger(employee);
            history[QStringLiteral("ShikyuKubun")].setAsInteger(kind);
            history[QStringLiteral("SyoriNen")].setAsInteger(year);
            history[QStringLiteral("ShikyuKai")].setAsInteger(number);
            history[QStringLiteral("SikyuGoukei")].setAsCurrency(total);
            double monthTax = 0;
            if (p.found && kind == 0) {
                // With JyuminTaxFlg set, each month has its own column, so month 3 reads
                // JyuminTax3. Without it only two columns are used: month 6 reads JyuminTax6 and
                // every other month JyuminTax7.
                const QString month = syain[QStringLiteral("JyuminTaxFlg")].asBoolean()
                                          ? QStringLiteral("JyuminTax%1").arg(number)
                                          : (number == 6 ? QStringLiteral("JyuminTax6") : QStringLiteral("JyuminTax7"));
                monthTax = syain[month].asCurrency();
            }
            history[QStringLiteral("SyahoGoukei")].setAsCurrency(kind == 0 ? p.insurance : 0);
            history[QStringLiteral("Jyuminzei")].setAsCurrency(kind == 0 ? p.residentTax : 0);
            history[QStringLiteral("JyuminzeiM")].setAsCurrency(monthTax);
            history[QStringLiteral("JyugyoinKbn")].setAsInteger(syain[QStringLiteral("JyugyoinKbn")].asInteger());
            // This kind and the three insurance flags are the employee's present values, taken
            // over only where a payslip exists. JyugyoinKbn above is taken over in either case.
            history[QStringLiteral("SyukouKbn")].setAsInteger(p.found ? syain[QStringLiteral("SyukouKbn")].asInteger() : 0);
            // Follows the computed total, not the payslip: one whose total comes to 0 is still
            // marked 0.
            history[QStringLiteral("SyugyoKbn")].setAsInteger(total > 0 ? 1 : 0);
            history[QStringLiteral("RosaiFlg")].setAsBoolean(p.found && syain[QStringLiteral("RosaiFlg")].asBoolean());
            history[QStringLiteral("KoyouFlg")].setAsBoolean(p.found && syain[QStringLiteral("KoyoFlg")].asBoolean());
            history[QStringLiteral("MenjyoFlg")].setAsBoolean(p.found && syain[QStringLiteral("MenjyoFlg")].asBoolean());
            history[QStringLiteral("Sikyubi")].setAsDateTime(paid);
            history[QStringLiteral("Simebi")].setAsDateTime(closed);
            history.post();
        };
        // Both ends count, so months 1 to 3 give three rows per employee. An end month of 0 means
        // there is no salary to write.
        if (salaryTo > 0)
            for (int m = salaryFrom; m <= salaryTo; ++m)
                row(0, m, calendar[QStringLiteral("KyuyoSikyu") + twoDigits(m)].asDateTime(),
                    calendar[QStringLiteral("KyuyoSimebi") + twoDigits(m)].asDateTime());
        // Bonus rounds have a payment date but no closing date, so 0 is passed for it.
        if (bonusTo > 0)
            for (int r = bonusFrom; r <= bonusTo; ++r)
                row(1, r, calendar[QStringLiteral("SyoyoSikyu") + twoDigits(r)].asDateTime(), 0);
    }
    // Written back once, after all rows, so that the next key taken from the counter follows the
    // last one used here.
    counters.edit();
    counters[QStringLiteral("BMEISAI")].setAsInteger(key);
    counters.post();
}

namespace {

// Entries of the print menu move up to make room for five new ones.
void insertMenuEntries(const Database& db)
{
    Table menu;
    openFirstRow(menu, db, QStringLiteral("tPMMente"));
    // One field besides the pairs of name and flag. The arrays are one longer than the count so
    // that they can be indexed by entry number from 1. Entries up to 49 are written below, so the
    // table must have at least that many pairs.
    const int count = (menu.fieldCount() - 1) / 2;
    std::vector<QString> names(size_t(count) + 1);
    std::vector<bool> shown(size_t(count) + 1);
    for (int n = 1; n <= count; ++n) {
        names[size_t(n)] = menu[QStringLiteral("ItemMei%1").arg(n)].asString();
        shown[size_t(n)] = menu[QStringLiteral("Koumoku%1").arg(n)].asBoolean();
    }
    // The moves read the old arrays and write to these copies, so overlapping ranges cannot
    // overwrite an entry before it is read.
    auto target = names;
    auto targetShown = shown;
    const auto move = [&](int from, int to, int by) {
        for (int n = from; n >= to; --n) {
            target[size_t(n + by)] = names[size_t(n)];
            targetShown[size_t(n + by)] = shown[size_t(n)];
        }
    };
    // 33 to 44 go to 38 to 49, 26 to 32 go to 29 to 35, and 20 to 25 go to 22 to 27. That leaves
    // exactly 20, 21, 28, 36 and 37 for the new entries; a changed distance must be matched in the
    // list below.
    move(44, 33, 5);
    move(32, 26, 3);
    move(25, 20, 2);
    const std::array<std::pair<int, const char*>, 5> added{{{20, "確定保険料算定基礎集計表"},
                                                              {21, "保険料一覧表"},
                                                              {28, "社会保険ＦＤ届書"},
                                                              {36, "支払調書"},
                                                              {37, "法定調書"}}};
    for (const auto& [n, name] : added) {
        target[size_t(n)] = QString::fromUtf8(name);
        targetShown[size_t(n)] = false;
    }
    menu.edit();
    // Entries below 20 do not move and are not written.
    for (int n = 20; n <= 49; ++n) {
        menu[QStringLiteral("ItemMei%1").arg(n)].setAsString(target[size_t(n)]);
        menu[QStringLiteral("Koumoku%1").arg(n)].setAsBoolean(targetShown[size_t(n)]);
    }
    menu.post();
}

// The statutory-record tables, unit by unit, when the folder lacks the
// first of them.
void createStatutoryTables(StepContext& ctx)
{
    // The first name of each unit stands for the whole unit: if that table exists, its companion
    // is not looked at either.
    const std::array<std::vector<const char*>, 7> units{{{"tChoReCnt"},
                                                         {"tChoTai"},
                                                         {"tChoHou", "tChoHouM"},
                                                         {"tChoShi", "tChoShiM"},
                                                         {"tChoJyo", "tChoJyoM"},
                                                         {"tChoAss", "tChoAssM"},
                                                         {"tHouCho"}}};
    for (const auto& unit : units) {
        if (ctx.db.tableExists(QLatin1String(unit.front())))
            continue;
        for (const char* t : unit)
            createTableAt(ctx, QLatin1String(t));
        // The counter table needs its single row of zeros. It is added only when the table has
        // just been made, so counters already in use are not reset.
        if (QLatin1String(unit.front()) == QLatin1String("tChoReCnt"))
            execBound(ctx.db, QStringLiteral("INSERT INTO tChoReCnt (SearchKey, ChoTai, ChoHou, ChoShi, ChoJyo, ChoAss) "
                                             "VALUES (1, 0, 0, 0, 0, 0)"));
    }
}

}  // namespace

// The order matters up to the history: the YakuinHosyu and BMEISAI fields and the tBeforeMeisai
// table must exist before the rebuild reads and fills them. In the guarded conversions one new
// field stands for the whole layout, so a table that has it keeps its values.
bool funcTo11316cnv(const QString& dataPath, const QString& caption)
{
    static const StepDef blueprint{"1.13-16", "funcTo11316cnv", 11316};
    return runStep(dataPath, caption, blueprint, [](StepContext& ctx) {
        if (!hasField(ctx.db, QStringLiteral("mKaisya"), QStringLiteral("SyukeiTaisyo")))
            conformTable(ctx, QStringLiteral("mKaisya"),
                         {{QStringLiteral("KurikosiCyouka"), QStringLiteral("0")},
                          {QStringLiteral("KurikosiKanpuMM"), QStringLiteral("0")},
                          {QStringLiteral("KurikosiWay"), QStringLiteral("0")},
                          {QStringLiteral("SyukeiTaisyo"), QStringLiteral("1")}});
        // A system item of group 1 gets 0 only if its key is in the excluded list, such as 31; an
        // item with SystemKubun 0 or null gets 1 whatever its key. The null test on ItemGroup is
        // needed because NULL <> 1 is not true in SQL.
        if (!hasField(ctx.db, QStringLiteral("mKoumoku"), QStringLiteral("YakuinHosyu")))
            conformTable(ctx, QStringLiteral("mKoumoku"),
                         {{QStringLiteral("YakuinHosyu"), QStringLiteral("0")},
                          {QStringLiteral("UseKubun13"),
                           QStringLiteral("(CASE WHEN ItemGroup <> 1 OR ItemGroup IS NULL THEN 0 "
                                          "WHEN COALESCE(SystemKubun, 0) = 0 THEN 1 "
                                          "WHEN SearchKey IN (%1) THEN 0 ELSE 1 END)")
                               .arg(officersExcluded(ctx.db))}});
        if (!hasField(ctx.db, QStringLiteral("mReCount"), QStringLiteral("BMEISAI")))
            conformTable(ctx, QStringLiteral("mReCount"), {{QStringLiteral("BMEISAI"), QStringLiteral("0")}});
        createTableAt(ctx, QStringLiteral("tBeforeMeisai"));
        // Without payslips the history is not filled and the counter stays as it is.
        if (ctx.db.tableExists(QStringLiteral("tMeisai")))
            procBeforeMeisaiRebuild(ctx.db);
        createTableAt(ctx, QStringLiteral("tTaihiKbn"));
        {
            // The options row starts with the closing date one month before that of the first
            // salary month: 20 January gives 20 December. The block ends the calendar table's life
            // right after use.
            Table calendar;
            openFirstRow(calendar, ctx.db, QStringLiteral("mSimeSikyu"));
            execBound(ctx.db, QStringLiteral("INSERT INTO tTaihiKbn (SearchKey, Set3) VALUES (1, :S)"),
                      {{"S", formatDate(incMonth(calendar[QStringLiteral("KyuyoSimebi01")].asDateTime(), -1))}});
        }
        insertMenuEntries(ctx.db);
        if (!ctx.db.tableExists(QStringLiteral("tSyahoFD")))
            createTableAt(ctx, QStringLiteral("tSyahoFD"));
        // All eleven new import fields start at 0, spelled out here because the expressions are
        // given field by field.
        if (!hasField(ctx.db, QStringLiteral("tSGCont"), QStringLiteral("TK_SYAIN"))) {
            QMap<QString, QString> zeros;
            for (const char* f : {"TK_SYAIN", "TK_TIMECARD", "TK_DATE", "TK_SYUSSYA", "TK_GAISYUTU", "TK_MODORI",
                                  "TK_TAISYA", "TK_KEY", "TK_TITTLEKBN", "TK_FIELDSEP", "TK_TIMESEP"})
                zeros.insert(QLatin1String(f), QStringLiteral("0"));
            conformTable(ctx, QStringLiteral("tSGCont"), zeros);
        }
        createStatutoryTables(ctx);
        if (ctx.db.tableExists(QStringLiteral("tNenchoData")))
            execBound(ctx.db, QStringLiteral("UPDATE tNenchoData SET PrSyubetsuKbn = 4 WHERE PrSyubetsuKbn = 3"));
        // The test is on SGYubin, but only SGKokugai is given a starting expression.
        if (!hasField(ctx.db, QStringLiteral("mSyain"), QStringLiteral("SGYubin")))
            conformTable(ctx, QStringLiteral("mSyain"), {{QStringLiteral("SGKokugai"), QStringLiteral("0")}});
    });
}

}  // namespace wd::versionup
