// Steps 1.0.0 to 2.0.5: the July 2010 revisions without pay, the
// employees' resident-tax date, the indexes and columns of 2.0.3 with the
// premium history's remuneration and base days, and the payslip keys
// numbered afresh.
#include "dataselect/versionup/StepFrame.h"
#include "dataselect/versionup/StepSupport.h"
#include "dataselect/versionup/VersionUpRoutines.h"
#include "dataselect/versionup/VersionUpSteps.h"
#include "foundation/core/uGengo.h"
#include "foundation/core/uGfunc.h"
#include "platform/core/datetime.h"
#include "platform/core/paths.h"
#include "platform/db/Query.h"
#include "platform/db/Table.h"

#include <QDir>
#include <QFileInfo>
#include <QHash>

#include <cmath>

namespace wd::versionup {

using namespace db;

namespace {

// Yields a WHERE condition that holds an UPDATE to one row: the lowest key, and among equal keys
// the lowest rowid. On an empty table the subquery is NULL and nothing matches. Both names go into
// the SQL as they stand, so pass fixed identifiers, not data.
QString firstRowOf(const QString& table, const QString& key)
{
    return QStringLiteral("rowid = (SELECT rowid FROM %1 ORDER BY %2, rowid LIMIT 1)").arg(table, key);
}

// ---------------------------------------------------------------- 2.0.3

// The indexes of the five tables dropped and made again, inside the step's
// transaction: a failure on the way leaves every index as it was.
void recreateIndexes(StepContext& ctx)
{
    Database& db = ctx.db;
    for (const char* table : {"mKaisya", "tSyaho", "tBeforeHoken", "mCsvLink", "tHouCho"}) {
        const QString t = QLatin1String(table);
        if (!db.tableExists(t))
            continue;
        // The definition must be read before the drops, because it is the only record from which
        // the second loop makes the indexes again.
        const TableDef def = db.tableDef(t);
        for (const IndexDef& ix : def.indexes)
            db.dropIndex(t, ix.name);
        faultPoint(QStringLiteral("reindex:") + t);
        for (const IndexDef& ix : def.indexes) {
            // Checked ahead of addIndex so that repeated keys stop the step with an error naming
            // the table, index and key.
            if (ix.kind == IndexKind::Primary || ix.kind == IndexKind::Unique)
                checkUniqueKeys(db, t, ix);
            db.addIndex(t, ix);
        }
    }
}

int roundUpInt(double v)
{
    return int(funcRoundUp(1, v));
}

// One pay or attendance item. housyu lets its amount count as remuneration; kiso picks the day
// total its value joins, 0 for d0 and 1 for d1 in fromPayslip. The default -1, also read for a
// NULL KisoKubun, joins neither.
struct Item {
    bool housyu = false;
    int kiso = -1;
};

// What the calculation needs of an employee. sikyuKbn chooses the rule for base days in
// fromPayslip, and kotsuKikan is the ID under which the commuting limit is looked up. NULL columns
// are read as 0, so an unset sikyuKbn follows the rule for 0.
struct Employee {
    int sikyuKbn = 0;
    double workDays = 0;
    int kotsuKikan = 0;
};

// The premium history's remuneration and base days of the salary months of
// the processing year, from their payslips; every other row 0.
class RemunerationFill {
public:
    // Loads settings, items, employees, commuting rows and limits into memory once, so that run()
    // queries only the payslip for each history row. An empty mKaisya or mSimeSikyu ends the step
    // with a StepError.
    explicit RemunerationFill(const Database& db) : db_(db)
    {
        Table k, c;
        openFirstRow(k, db, QStringLiteral("mKaisya"));
        year_ = k[QStringLiteral("SyoriNen")].asInteger();
        kisoNissu_ = k[QStringLiteral("KisoNissu")].asInteger();
        kisoTaisyo_ = k[QStringLiteral("KisoTaisyo")].asInteger();
        openFirstRow(c, db, QStringLiteral("mSimeSikyu"));
        simebi_ = c[QStringLiteral("Simebi")].asInteger();
        // Indexed by month number, 1 to 12; element 0 stays unused.
        for (int m = 1; m <= 12; ++m)
            closing_[m] = c[QStringLiteral("KyuyoSimebi") + twoDigits(m)].asDateTime();
        Query items(db, QStringLiteral("SELECT SearchKey, COALESCE(HousyuGetugaku, 0), COALESCE(KisoKubun, -1) FROM mKoumoku"));
        for (items.open(); !items.eof(); items.next())
            items_.insert(items.field(0).asInteger(), {items.field(1).asBoolean(), items.field(2).asInteger()});
        Query employees(db, QStringLiteral("SELECT SearchKey, COALESCE(SikyuKbn, 0), COALESCE(WorkDaysMonth, 0), "
                                           "COALESCE(KotsuKikan, 0) FROM mSyain"));
        for (employees.open(); !employees.eof(); employees.next())
            employees_.insert(employees.field(0).asInteger(),
                              {employees.field(1).asInteger(), employees.field(2).asFloat(), employees.field(3).asInteger()});
        Query commuting(db, QStringLiteral("SELECT Syain, COALESCE(SikyuKankaku, 0), COALESCE(TukinHi, 0) FROM tSTukin "
                                           "ORDER BY Syain, RowID"));
        // An employee may have several commuting rows, so they are collected in a list and summed
        // later.
        for (commuting.open(); !commuting.eof(); commuting.next())
            commuting_[commuting.field(0).asInteger()].push_back({commuting.field(1).asInteger(), commuting.field(2).asFloat()});
        // The non-taxable commuting limits of the classes, from the
        // installed code tables; a folder without them fails the step.
        const Database kubun(paths::resolve(QStringLiteral("\\Holdra\\Kelton\\Db\\Kubun")));
        Query limits(kubun, QStringLiteral("SELECT ID, COALESCE(Hikazei, 0) FROM rKotsu"));
        for (limits.open(); !limits.eof(); limits.next())
            limits_.insert(limits.field(0).asInteger(), limits.field(1).asFloat());
    }

    // Walks the whole premium history and writes both columns of every row. Only rows with
    // ShikyuKubun 0 in the processing year look for a payslip; the others, and those whose payslip
    // is not found, are written as 0, which also clears earlier values.
    void run()
    {
        // fromPayslip reads these columns by position, so order and counts must stay in step with
        // it. Field 0 is the key, the 35 pay triples take fields 1 to 105, and the 20 attendance
        // pairs take 106 to 145. The second pair, for example, is 108 and 109.
        QStringList columns{QStringLiteral("p.SearchKey")};
        for (int n = 1; n <= 35; ++n)
            columns << QStringLiteral("p.SikyuKey%1, p.SikyuKin%1, COALESCE(i.SikyuInput%1, 0)").arg(n);
        for (int n = 1; n <= 20; ++n)
            columns << QStringLiteral("p.KintaiKey%1, p.KintaiJikan%1").arg(n);
        // The LEFT JOIN keeps a payslip that has no input row; its hand-entry flags then read as 0
        // through COALESCE.
        Query slip(db_, QStringLiteral("SELECT %1 FROM tMeisai p LEFT JOIN tMeisaiInput i ON i.MeisaiKey = p.SearchKey "
                                       "WHERE p.SyainKey = :S AND p.ShikyuKubun = 0 AND p.ShikyuKai = :M")
                            .arg(columns.join(QStringLiteral(", "))));
        Query rows(db_, QStringLiteral("SELECT SyainKey, ShikyuKubun, SyoriNen, ShikyuKai FROM tBeforeHoken "
                                       "ORDER BY SyainKey, ShikyuKubun, SyoriNen, ShikyuKai"));
        Query write(db_, QStringLiteral("UPDATE tBeforeHoken SET HousyuKin = :H, KisoDays = :D WHERE SyainKey = :S "
                                        "AND ShikyuKubun = :K AND SyoriNen = :Y AND ShikyuKai = :M"));
        for (rows.open(); !rows.eof(); rows.next()) {
            const int syain = rows.field(0).asInteger(), kubun = rows.field(1).asInteger();
            const int year = rows.field(2).asInteger(), month = rows.field(3).asInteger();
            double housyu = 0;
            int days = 0;
            if (kubun == 0 && year == year_) {
                slip.bind(QStringLiteral("S"), syain);
                slip.bind(QStringLiteral("M"), month);
                slip.open();
                if (!slip.isEmpty())
                    fromPayslip(slip, syain, month, housyu, days);
                // Closed on each round so the same query can be bound to the next employee and
                // month and opened again.
                slip.close();
            }
            write.bind(QStringLiteral("H"), housyu);
            write.bind(QStringLiteral("D"), days);
            write.bind(QStringLiteral("S"), syain);
            write.bind(QStringLiteral("K"), kubun);
            write.bind(QStringLiteral("Y"), year);
            write.bind(QStringLiteral("M"), month);
            write.execSQL();
        }
    }

private:
    // Works out remuneration and base days from the open payslip row. The caller must have set
    // both results to 0, since days is left alone when the employee is unknown.
    void fromPayslip(Query& slip, int syain, int month, double& housyu, int& days)
    {
        double s = 0, d0 = 0, d1 = 0, a = 0;
        std::vector<std::tuple<int, double, bool>> pay;
        for (int n = 0; n < 35; ++n) {
            const int key = slip.field(1 + n * 3).asInteger();
            const double kin = slip.field(2 + n * 3).asFloat();
            pay.push_back({key, kin, slip.field(3 + n * 3).asBoolean()});
            // Empty slots are skipped. Items 27 and 29 are kept out of the sum because commuting()
            // works out their amounts below; adding them here would count them twice.
            if (key == 0 || key == 27 || key == 29)
                continue;
            const auto it = items_.constFind(key);
            if (it != items_.constEnd() && it->housyu)
                s += kin;
        }
        for (int n = 0; n < 20; ++n) {
            const int key = slip.field(106 + n * 2).asInteger();
            const double value = slip.field(107 + n * 2).asFloat();
            if (key == 0)
                continue;
            if (const auto it = items_.constFind(key); it != items_.constEnd()) {
                if (it->kiso == 0)
                    d0 += value;
                else if (it->kiso == 1)
                    d1 += value;
            }
            // Item 1's value is kept apart as the multiplier for commuting rows of interval 3.
            if (key == 1)
                a = value;
        }
        const auto e = employees_.constFind(syain);
        // Without an mSyain row there is neither a pay type nor a limit class, so only the plain
        // sum is kept and days stays 0.
        if (e == employees_.constEnd()) {
            housyu = s != 0 ? s : 0;
            return;
        }
        // Days off are rounded before use. With sikyuKbn 1, 22 monthly working days and 2 days off
        // give 22 - 2 = 20 base days; with 0 the days off are not deducted. Any other value takes
        // the attendance total d0 instead of the calendar.
        const int x = roundUpInt(d1);
        if (e->sikyuKbn == 0)
            days = base(month, *e, x);
        else if (e->sikyuKbn == 1)
            days = base(month, *e, x) - x;
        else
            days = roundUpInt(d0);
        const double c = commuting(27, syain, *e, a, pay) + commuting(29, syain, *e, a, pay);
        // Commuting is only added to a non-zero sum: 200,000 plus 10,000 gives 210,000, but a
        // payslip whose other remuneration is 0 gives 0 even with commuting.
        housyu = s != 0 ? s + c : 0;
    }

    // The base days of the month: of its pay period or calendar month, the
    // monthly working days for a daily-paid employee with days off.
    int base(int month, const Employee& e, int x) const
    {
        int days = 0;
        if (kisoNissu_ != 0) {
            // The range check keeps a month outside 1 to 12 from reading past closing_.
            const TDateTime end = month >= 1 && month <= 12 ? closing_[month] : 0;
            const QDate e2 = toQDate(end);
            if (e2.isValid()) {
                // With simebi_ 99 the period starts on the first of the closing date's month.
                // Otherwise it starts the day after the same date one month earlier: a closing
                // date of 20 April gives 21 March to 20 April, which is 31 days with both ends
                // counted.
                const QDate start = simebi_ == 99 ? QDate(e2.year(), e2.month(), 1) : e2.addMonths(-1).addDays(1);
                days = int(start.daysTo(e2)) + 1;
            }
        } else {
            // Clamping keeps the date valid for any stored month. The base month is then the one
            // before for kisoTaisyo_ 0, the one after for 2, and the same month otherwise.
            // addMonths carries the year, so January with 0 becomes December of the previous year.
            QDate m(year_, std::clamp(month, 1, 12), 1);
            if (kisoTaisyo_ == 0)
                m = m.addMonths(-1);
            else if (kisoTaisyo_ == 2)
                m = m.addMonths(1);
            days = funcLastDay(m.year(), m.month());
        }
        // Replaces the counted days only when there are days off; the caller then subtracts those
        // from the result.
        if (e.sikyuKbn == 1 && x > 0)
            days = roundUpInt(e.workDays);
        return days;
    }

    // Returns the amount for item 27 or 29. Each counts only when the item is flagged as
    // remuneration and appears on this payslip; otherwise it is 0, whatever commuting rows the
    // employee has.
    double commuting(int key, int syain, const Employee& e, double a,
                     const std::vector<std::tuple<int, double, bool>>& pay) const
    {
        const auto it = items_.constFind(key);
        if (it == items_.constEnd() || !it->housyu)
            return 0;
        if (std::none_of(pay.begin(), pay.end(), [&](const auto& p) { return std::get<0>(p) == key; }))
            return 0;
        // A hand-entered amount stands.
        for (const auto& [k, kin, hand] : pay)
            if (k == key && hand)
                return kin;
        double t = 0;
        // Each row is brought to a monthly amount and rounded down by itself before it is added,
        // so rounding the total instead could give another result. Rows of 18,000 for interval 1,
        // 30,000 for interval 2 and 500 for interval 3 with a = 20 give 6,000 + 5,000 + 10,000 =
        // 21,000.
        for (const auto& [interval, amount] : commuting_.value(syain)) {
            double monthly = 0;
            switch (interval) {
            case 0: monthly = amount; break;
            case 1: monthly = amount / 3; break;
            case 2: monthly = amount / 6; break;
            case 3: monthly = amount * a; break;
            default: break;  // no other interval is entered
            }
            t += funcRoundDown(1, monthly);
        }
        // Splits the total at the limit: 29 gets the part up to it and 27 the excess. A total of
        // 120,000 against a limit of 100,000 gives 100,000 for 29 and 20,000 for 27. A class
        // missing from the code table has limit 0, which puts everything under 27.
        const double limit = limits_.value(e.kotsuKikan, 0);
        if (key == 27)
            return t > limit ? funcRoundOff(1, t - limit) : 0;
        return t > limit ? limit : t;
    }

    Database db_;
    int year_ = 0, kisoNissu_ = 0, kisoTaisyo_ = 0, simebi_ = 0;
    TDateTime closing_[13] = {};
    QHash<int, Item> items_;
    QHash<int, Employee> employees_;
    QHash<int, std::vector<std::pair<int, double>>> commuting_;
    QHash<int, double> limits_;
};

// ---------------------------------------------------------------- 2.0.5

bool fileInFolder(const QString& folder, const QString& name)
{
    for (const QString& f : QDir(folder).entryList(QDir::Files))
        if (f.compare(name, Qt::CaseInsensitive) == 0)
            return true;
    return false;
}

// The payslips and their input rows numbered 1, 2, 3 … in key order; an
// input row follows its payslip through the map of old keys to new ones.
void renumberPayslips(const Database& dbIn)
{
    Database db = dbIn;
    db.execSQL(QStringLiteral("CREATE TEMP TABLE VerupKeys (Old INTEGER PRIMARY KEY, New INTEGER)"));
    // Old keys 3, 7 and 12 map to 1, 2 and 3. The map is filled before either table is replaced,
    // so both tables are renumbered from the same old keys.
    db.execSQL(QStringLiteral("INSERT INTO temp.VerupKeys SELECT SearchKey, ROW_NUMBER() OVER (ORDER BY SearchKey) FROM tMeisai"));
    for (const auto& [table, key] : {std::pair{"tMeisai", "SearchKey"}, {"tMeisaiInput", "MeisaiKey"}}) {
        const QString t = QLatin1String(table);
        const TableDef old = db.tableDef(t);
        // The copy has the old table's definition under a temporary name. All columns are carried
        // over as stored except the key, which comes from the map; the copy then takes the old
        // table's place.
        TableDef staged = old;
        staged.name = QStringLiteral("VerupNew") + t;
        const QString oldName = old.name;
        db.createTable(staged, true);
        QStringList cols, exprs;
        for (const FieldDef& f : old.fields) {
            cols << quotedName(f.name);
            exprs << (f.name.compare(QLatin1String(key), Qt::CaseInsensitive) == 0 ? QStringLiteral("k.New")
                                                                                     : QStringLiteral("o.") + quotedName(f.name));
        }
        db.execSQL(QStringLiteral("INSERT INTO %1 (%2) SELECT %3 FROM %4 o JOIN temp.VerupKeys k ON k.Old = o.%5 ORDER BY k.New")
                       .arg(quotedName(staged.name), cols.join(QStringLiteral(", ")), exprs.join(QStringLiteral(", ")), t,
                            QLatin1String(key)));
        db.deleteTable(t);
        db.renameTable(staged.name, oldName);
    }
    // The counter becomes the number of payslips, which is now also the highest key. It has to be
    // set while the map still exists.
    db.execSQL(QStringLiteral("UPDATE mReCount SET MEISAI = (SELECT COUNT(*) FROM temp.VerupKeys) WHERE %1")
                   .arg(firstRowOf(QStringLiteral("mReCount"), QStringLiteral("SearchKey"))));
    db.execSQL(QStringLiteral("DROP TABLE temp.VerupKeys"));
}

// Both tables hold the same set of keys: only then does every input row
// belong to a payslip.
bool sameKeys(const Database& db)
{
    // The count comparison catches what the two NOT EXISTS tests miss: payslips 1 and 2 against
    // input rows 1, 1 and 2 pass both tests but differ as 2 to 3. Two empty tables count as equal.
    return scalar(db, QStringLiteral("SELECT (SELECT COUNT(*) FROM tMeisai) = (SELECT COUNT(*) FROM tMeisaiInput) "
                                     "AND NOT EXISTS (SELECT 1 FROM tMeisai p WHERE NOT EXISTS "
                                     "(SELECT 1 FROM tMeisaiInput i WHERE i.MeisaiKey = p.SearchKey)) "
                                     "AND NOT EXISTS (SELECT 1 FROM tMeisaiInput i WHERE NOT EXISTS "
                                     "(SELECT 1 FROM tMeisai p WHERE p.SearchKey = i.MeisaiKey))"))
        .toBool();
}

}  // namespace

// Returns false, with nothing changed, when a table is absent or the keys differ; true means the
// payslips were renumbered.
bool procMeisaiKeyRenumber(const Database& db)
{
    if (!db.tableExists(QStringLiteral("tMeisai")) || !db.tableExists(QStringLiteral("tMeisaiInput")) || !sameKeys(db))
        return false;
    renumberPayslips(db);
    return true;
}

bool funcTo010000cnv(const QString& dataPath, const QString& caption)
{
    static const StepDef blueprint{"1.0.0", "funcTo010000cnv", 100000, true, "10"};
    return runStep(dataPath, caption, blueprint, [](StepContext& ctx) {
        // The column has to exist before the UPDATE below names it. A table that already has it is
        // left in its present layout.
        if (!hasField(ctx.db, QStringLiteral("tSyaho"), QStringLiteral("NonHousyuChg")))
            conformTable(ctx, QStringLiteral("tSyaho"));
        if (!hasField(ctx.db, QStringLiteral("mKaisya"), QStringLiteral("NendoNo")))
            conformTable(ctx, QStringLiteral("mKaisya"));
        // The July 2010 revision of an employee of status 6 without base days
        // in any of its three months changes no remuneration.
        ctx.db.execSQL(QStringLiteral(
            "UPDATE tSyaho SET NonHousyuChg = (CASE WHEN KaiteiYY = 2010 AND KaiteiMM = 7 AND COALESCE(SiharaiKiso1DD, 0) = 0 "
            "AND COALESCE(SiharaiKiso2DD, 0) = 0 AND COALESCE(SiharaiKiso3DD, 0) = 0 AND (SELECT SyugyoKbn FROM mSyain s "
            "WHERE s.SearchKey = tSyaho.SyainKey) = 6 THEN 1 ELSE 0 END) "
            "WHERE SyainKey IN (SELECT SearchKey FROM mSyain)"));
    });
}

bool funcTo010002cnv(const QString& dataPath, const QString& caption)
{
    static const StepDef blueprint{"1.0.2", "funcTo010002cnv", 100002, true, nullptr, true};
    return runStep(dataPath, caption, blueprint, [](StepContext& ctx) {
        if (!hasField(ctx.db, QStringLiteral("mSyain"), QStringLiteral("RSDate")))
            conformTable(ctx, QStringLiteral("mSyain"));
        // 30 December 1899 is day zero of TDateTime, the empty date here. All employees are reset
        // to it, including those whose table already had the column.
        ctx.db.execSQL(QStringLiteral("UPDATE mSyain SET RSDate = '1899-12-30 00:00:00'"));
    });
}

bool funcTo020003cnv(const QString& dataPath, const QString& caption)
{
    static const StepDef blueprint{"2.0.3", "funcTo020003cnv", 200003, true, nullptr, true};
    return runStep(dataPath, caption, blueprint, [](StepContext& ctx) {
        Database& db = ctx.db;
        // Runs before any layout change, so the indexes are remade on the columns the tables had
        // when the step began.
        recreateIndexes(ctx);
        if (!hasField(db, QStringLiteral("tSyaho"), QStringLiteral("JyuzenY")))
            conformTable(ctx, QStringLiteral("tSyaho"));
        db.execSQL(QStringLiteral("UPDATE tSyaho SET JyuzenY = 0, JyuzenM = 0, JyuzenYear = 0, JyuzenMonth = 0"));
        // The young dependants counted again from the family rows.
        db.execSQL(QStringLiteral("UPDATE tFuyouSet SET Nensyo = (SELECT COUNT(*) FROM tFamily f WHERE f.Syain = tFuyouSet.Syain "
                                  "AND f.FuyoKbn = 1) WHERE Syain IN (SELECT SearchKey FROM mSyain)"));
        if (!hasField(db, QStringLiteral("tBeforeHoken"), QStringLiteral("HousyuKin")))
            conformTable(ctx, QStringLiteral("tBeforeHoken"));
        // Needs the HousyuKin column ensured just above, because run() writes to it.
        if (db.tableExists(QStringLiteral("tMeisai")))
            RemunerationFill(db).run();
        if (db.tableExists(QStringLiteral("mCsvLink")) && hasField(db, QStringLiteral("mCsvLink"), QStringLiteral("FileName")))
            db.widenField(QStringLiteral("mCsvLink"), QStringLiteral("FileName"), 255);
        if (!hasField(db, QStringLiteral("tHouCho"), QStringLiteral("TeisyutuKbn")))
            conformTable(ctx, QStringLiteral("tHouCho"));
        QStringList sets{QStringLiteral("TeisyutuKbn = 0"), QStringLiteral("TeisyutuType1 = 1"), QStringLiteral("YouhiKbn = 0")};
        for (int n = 2; n <= 6; ++n)
            sets << QStringLiteral("TeisyutuType%1 = 0").arg(n);
        // The quotes are needed because the column name begins with a digit. A value of 7 is
        // stored as 8; others are copied unchanged.
        for (int n = 1; n <= 6; ++n)
            sets << QStringLiteral("TeisyutuBaitai%1 = (CASE WHEN \"1_Baitai\" = 7 THEN 8 ELSE \"1_Baitai\" END)").arg(n);
        db.execSQL(QStringLiteral("UPDATE tHouCho SET %1 WHERE %2")
                       .arg(sets.join(QStringLiteral(", ")), firstRowOf(QStringLiteral("tHouCho"), QStringLiteral("Kaisya"))));
        // Only rows with Kbn2 = 2 are touched: they become 1 when either amount is non-zero, and 0
        // when both are zero or NULL.
        db.execSQL(QStringLiteral("UPDATE tChoHouM SET Kbn2 = (CASE WHEN COALESCE(Shiharai_uchi, 0) <> 0 "
                                  "OR COALESCE(Gensen_uchi, 0) <> 0 THEN 1 ELSE 0 END) WHERE Kbn2 = 2"));
        if (!hasField(db, QStringLiteral("mKaisya"), QStringLiteral("ZeirisiCode")))
            conformTable(ctx, QStringLiteral("mKaisya"));
        db.execSQL(QStringLiteral("UPDATE mKaisya SET CShimeiKana = NULL, ZeirisiCoName = NULL, ZeirisiCode = NULL WHERE %1")
                       .arg(firstRowOf(QStringLiteral("mKaisya"), QStringLiteral("Searchkey"))));
    });
}

bool funcTo020005cnv(const QString& dataPath, const QString& caption)
{
    static const StepDef blueprint{"2.0.5", "funcTo020005cnv", 200005, true, nullptr, true};
    return runStep(dataPath, caption, blueprint, [](StepContext& ctx) {
        // The file's presence alone decides whether renumbering is tried. The result is not used,
        // so a folder with differing keys keeps its payslip numbers and the step still goes on to
        // write its version.
        if (fileInFolder(ctx.dataPath, QStringLiteral("SikyuKBN.Dat")))
            procMeisaiKeyRenumber(ctx.db);
    });
}

}  // namespace wd::versionup
