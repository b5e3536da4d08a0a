// Step 2.02-48: the premium history. Every finalised salary month and bonus
// round of the processing year gets, per employee with a payslip, the
// employee's shares as deducted and the employer's shares worked out from
// the company's rates, the standard remuneration and, for bonuses, the
// caps of the year.
#include "dataselect/versionup/StepFrame.h"
#include "dataselect/versionup/StepSupport.h"
#include "dataselect/versionup/VersionUpSteps.h"
#include "engine/uMeisai.h"
#include "foundation/core/uGfunc.h"
#include "platform/core/datetime.h"
#include "platform/db/Query.h"
#include "platform/db/Table.h"

#include <QHash>
#include <map>

namespace wd::versionup {

using namespace db;

namespace {

// Shares keep the ten-thousandths of a yen an amount holds.
double amount(double v)
{
    return Currency::fromDouble(v).toDouble();
}

double thousandsDown(double v)
{
    // add() gives funcHasuuSyori the same -2 when it rounds the history totals. Both results meet
    // in one cap comparison, so the two arguments have to change together.
    return funcRoundDown(-2, v);
}

// One row of mKaisya, reduced to what add() needs. A trailing S marks the rates applied to salary
// payslips and a trailing B those applied to bonuses. All rates are per mille.
struct Company {
    int year = 0;
    bool kenpo = false, kounen = false, koukin = false, koyouJoin = false;
    double kenpoS = 0, kenpoB = 0, kaigoS = 0, kaigoB = 0, kounenS = 0, kounenB = 0, koukinS = 0, koukinB = 0;
    double koyou[3] = {0, 0, 0};
    double jidou = 0, jidouS = 0, koukinMax = 0;
};

// Each rate is the sum of the employee's and the employer's column. The premiums worked out from
// it are therefore whole premiums, and add() gets the employer's part by subtracting the share
// already deducted.
Company readCompany(const Database& db)
{
    Table k;
    openFirstRow(k, db, QStringLiteral("mKaisya"));
    const auto f = [&](const char* name) { return k[QLatin1String(name)].asFloat(); };
    const auto b = [&](const char* name) { return k[QLatin1String(name)].asBoolean(); };
    Company c;
    c.year = k[QStringLiteral("SyoriNen")].asInteger();
    c.kenpo = b("KenpoJoin");
    c.kounen = b("KounenJoin");
    c.koukin = b("KoukinJoin");
    c.koyouJoin = b("KoyouJoin");
    c.kenpoS = f("KenpoSKRitu") + f("KenpoBKRitu");
    c.kenpoB = f("KenpoSSRitu") + f("KenpoBSRitu");
    c.kaigoS = f("KaigoSRitu") + f("KaigoBRitu");
    c.kaigoB = f("KaigoSSRitu") + f("KaigoBSRitu");
    c.kounenS = f("KounenSKRitu") + f("KounenBKRitu");
    c.kounenB = f("KounenSSRitu") + f("KounenBSRitu");
    c.koukinS = f("KoukinSRitu") + f("KoukinBRitu");
    c.koukinB = f("KoukinSSRitu") + f("KoukinBSRitu");
    // The order of these three is fixed by KoyoCompKbn, which add() uses directly as the index.
    c.koyou[0] = f("IppanSRitu") + f("IppanBRitu");
    c.koyou[1] = f("NourinSRitu") + f("NourinBRitu");
    c.koyou[2] = f("KensetuSRitu") + f("KensetuBRitu");
    c.jidou = f("JidouTeate");
    c.jidouS = f("JidouTeateS");
    c.koukinMax = f("KoukinSMax");
    return c;
}

// The fields stand in the order of the first eleven columns of the query in fillHistory, which
// fills them by position.
struct Employee {
    int key = 0;
    bool kenko = false, kaigo = false, konen = false, kikin = false, koyo = false, menjyo = false;
    double kenkoA = 0, konenA = 0;
    int jyugyoin = 0, koyoComp = 0;
};

// Pay and deductions are pairs of item key and amount, one pair per payslip slot, whether or not
// the slot is used.
struct Payslip {
    int kubun = 0, kai = 0;
    std::vector<std::pair<int, double>> pay, deductions;
};

struct Item {
    bool koyou = false;
    int attr = 0;
};

// The premium of base at rate per mille less the share already deducted,
// within a cap of the year: nothing above it, the rest of it at the edge.
double capped(double x, double y, double cap, double rate, double share)
{
    // Example with cap 1500000, y 1400000, x 200000 and rate 180: the sum passes the cap but y
    // does not, so only 100000 counts and the result is 18000 less the share. When y + x equals
    // the cap exactly, the last line gives the same value as the first.
    if (y + x < cap)
        return x * rate / 1000 - share;
    if (y >= cap)
        return 0;
    return (cap - y) * rate / 1000 - share;
}

// Writes the tBeforeHoken rows. Company, item and calendar data are loaded once in the constructor
// and serve all employees; the bonus history and the insert statement are set up when first
// needed.
class History {
public:
    explicit History(const Database& db) : db_(db), company_(readCompany(db))
    {
        Query items(db, QStringLiteral("SELECT SearchKey, KoyouHoken, ItemAttr FROM mKoumoku"));
        for (items.open(); !items.eof(); items.next())
            items_.insert(items.field(0).asInteger(), {items.field(1).asBoolean(), items.field(2).asInteger()});
        Table calendar;
        openFirstRow(calendar, db, QStringLiteral("mSimeSikyu"));
        for (int n = 1; n <= 4; ++n)
            bonusDates_[n] = calendar[QStringLiteral("SyoyoSikyu") + twoDigits(n)].asDateTime();
        current_ = calendar[QStringLiteral("SyoyoSyoriKai")].asInteger();
        // A round number outside 1 to 4 gives date 0. That lies before the window tested below, so
        // the later window is chosen.
        latest_ = current_ >= 1 && current_ <= 4 ? bonusDates_[current_] : 0;
        // The window of the bonus caps: the fiscal year holding the pay date
        // of the latest round, the next one when it lies outside.
        const TDateTime from = encodeDate(company_.year - 1, 4, 1);
        // The end date is exclusive, so 1 April belongs to the later window. With year 2003, a
        // latest round paid on 20 March 2003 gives 1 April 2002 to 31 March 2003, and one paid on
        // 10 July 2003 gives 1 April 2003 to 31 March 2004.
        const TDateTime to = encodeDate(company_.year, 4, 1);
        if (latest_ >= from && latest_ < to) {
            windowFrom_ = from;
            windowTo_ = to;
        } else {
            windowFrom_ = to;
            windowTo_ = encodeDate(company_.year + 1, 4, 1);
        }
    }

    // Inserts one row for one payslip. The bonuses map holds all the employee's bonus payslips by
    // round, including rounds not finalised, because they can count toward a cap without getting a
    // row themselves.
    void add(const Employee& e, const Payslip& p, const std::map<int, const Payslip*>& bonuses)
    {
        const bool bonus = p.kubun == 1;
        // The four insurance deductions have consecutive item keys, from 35 on salary payslips and
        // from 44 on bonuses. Key 46 on a bonus is thus share[2], the fund.
        const int base = bonus ? 44 : 35;
        double share[4] = {0, 0, 0, 0};  // health, pension, fund, employment
        for (const auto& [key, kin] : p.deductions)
            if (key >= base && key < base + 4)
                share[key - base] = kin;
        // Two separate bases: e_ sums the pay items flagged for employment insurance, w sums the
        // pay items whose attribute is not 7. One item can count in both.
        double e_ = 0, w = 0;
        for (const auto& [key, kin] : p.pay) {
            const auto it = items_.constFind(key);
            // A slot whose key is not in the item master adds to neither base.
            if (it == items_.constEnd())
                continue;
            if (it->koyou)
                e_ += kin;
            if (it->attr != 7)
                w += kin;
        }
        const Company& c = company_;
        double kenpoB = 0, kounenB = 0, koukinB = 0, koyouB = 0, jidou = 0;
        if (!bonus) {
            // Example: remuneration 300000 at a joint rate of 82 gives 24600, and with 12300
            // deducted the employer's share is 12300. The care rate is added only for employees
            // flagged for it. Without the test for 0, an employee with no remuneration would get
            // the negative of the share.
            if (c.kenpo && e.kenko && e.kenkoA != 0)
                kenpoB = e.kenkoA * (c.kenpoS + (e.kaigo ? c.kaigoS : 0)) / 1000 - share[0];
            if (c.kounen && e.konen && e.konenA != 0)
                kounenB = e.konenA * c.kounenS / 1000 - share[1];
            if (c.koukin && e.kikin)
                koukinB = e.konenA * c.koukinS / 1000 - share[2];
            jidou = e.konenA * c.jidou / 1000;
        } else if (w > 0) {
            const double x = thousandsDown(w);
            if (c.kenpo && e.kenko) {
                double y = 0;
                // Each total is rounded before it is added, not the sum afterwards. With 5000000
                // already in the window and a bonus of 800000, capped() charges only 400000
                // against the cap of 5400000.
                for (const auto& [sikyubi, total] : historyOf(e.key))
                    if (sikyubi >= windowFrom_ && sikyubi < windowTo_)
                        y += funcHasuuSyori(-2, 2, total);
                kenpoB = capped(x, y, 5400000, c.kenpoB + (e.kaigo ? c.kaigoB : 0), share[0]);
            }
            // Earlier rounds paid in the same month count toward the
            // pension's and the fund's monthly caps.
            double sameMonth = 0;
            if ((c.kounen && e.konen) || (c.koukin && e.kikin)) {
                for (int z = current_ - 1; z >= 1; --z) {
                    // The test for z > 4 has to come first: bonusDates_ ends at index 4, while the
                    // round number from the calendar is not limited.
                    if (z > 4 || !sameYearMonth(bonusDates_[z], latest_))
                        continue;
                    const auto it = bonuses.find(z);
                    if (it == bonuses.end())
                        continue;
                    double k34 = 0;
                    for (const auto& [key, kin] : it->second->pay)
                        if (key == 34)
                            k34 += kin;
                    // Each round is rounded down on its own before it is added, as x is for the
                    // present bonus.
                    sameMonth += thousandsDown(k34);
                }
            }
            if (c.kounen && e.konen) {
                kounenB = capped(x, sameMonth, 1500000, c.kounenB, share[1]);
                jidou = x * c.jidouS / 1000;
            }
            // This cap comes from the company row instead of a constant. If it is 0, capped()
            // returns 0.
            if (c.koukin && e.kikin)
                koukinB = capped(x, sameMonth, c.koukinMax, c.koukinB, share[2]);
        }
        // Applies to salary and bonus alike, on the unrounded e_. The range test on koyoComp
        // protects the three-element rate array; any other value leaves the employer's share at 0.
        if (e.jyugyoin != 0 && c.koyouJoin && e.koyo && !e.menjyo && e_ > 0 && e.koyoComp >= 0 && e.koyoComp <= 2)
            koyouB = e_ * c.koyou[e.koyoComp] / 1000 - share[3];

        // The statement is built for the first row and then reused, with all parameters bound anew
        // each time.
        if (!insert_) {
            insert_ = std::make_unique<Query>(
                db_, QStringLiteral("INSERT INTO tBeforeHoken (SyainKey, ShikyuKubun, SyoriNen, ShikyuKai, KenpoHousyu, "
                                    "KenpoSKin, KenpoBKin, KounenHousyu, KounenSKin, KounenBKin, KoukinSKin, KoukinBKin, "
                                    "KoyouSKin, KoyouBKin, JidouTeate) VALUES (:S, :K, :Y, :N, 0, :HS, :HB, 0, :PS, :PB, "
                                    ":FS, :FB, :ES, :EB, :J)"));
        }
        Query& q = *insert_;
        // The names must match the placeholders of the insert statement. The amounts stay
        // unrounded up to this point and pass through amount() as they are bound.
        const std::pair<const char*, double> values[] = {
            {"HS", share[0]}, {"HB", kenpoB}, {"PS", share[1]}, {"PB", kounenB}, {"FS", share[2]},
            {"FB", koukinB},  {"ES", share[3]}, {"EB", koyouB}, {"J", jidou}};
        q.bind(QStringLiteral("S"), e.key);
        q.bind(QStringLiteral("K"), p.kubun);
        q.bind(QStringLiteral("Y"), c.year);
        q.bind(QStringLiteral("N"), p.kai);
        for (const auto& [name, v] : values)
            q.bind(QLatin1String(name), amount(v));
        q.execSQL();
    }

    int year() const { return company_.year; }

private:
    static bool sameYearMonth(TDateTime a, TDateTime b)
    {
        const QDate x = toQDate(a), y = toQDate(b);
        return x.isValid() && y.isValid() && x.year() == y.year() && x.month() == y.month();
    }

    // The employee's bonus history rows: pay date and total.
    const std::vector<std::pair<TDateTime, double>>& historyOf(int syain)
    {
        // The first call reads the whole table, so later employees need no query of their own. The
        // flag, not an empty map, records this, since the table may hold no bonus rows.
        if (!historyRead_) {
            Query h(db_, QStringLiteral("SELECT SyainKey, Sikyubi, COALESCE(SikyuGoukei, 0) FROM tBeforeMeisai "
                                        "WHERE ShikyuKubun = 1"));
            for (h.open(); !h.eof(); h.next())
                history_[h.field(0).asInteger()].push_back({h.field(1).asDateTime(), h.field(2).asFloat()});
            historyRead_ = true;
        }
        // An employee without history gets an empty list inserted here. A later call may insert
        // too and move the entries, so use the reference before calling again.
        return history_[syain];
    }

    Database db_;
    Company company_;
    QHash<int, Item> items_;
    TDateTime bonusDates_[5] = {0, 0, 0, 0, 0};
    int current_ = 0;
    TDateTime latest_ = 0, windowFrom_ = 0, windowTo_ = 0;
    bool historyRead_ = false;
    QHash<int, std::vector<std::pair<TDateTime, double>>> history_;
    std::unique_ptr<Query> insert_;
};

// Yields 128 columns: two for kind and round, 35 pay pairs and 28 deduction pairs. fillHistory
// reads them by position, so the order and the counts must agree with its loops.
QString payslipColumns()
{
    QStringList c{QStringLiteral("p.ShikyuKubun"), QStringLiteral("p.ShikyuKai")};
    for (int n = 1; n <= 35; ++n)
        c << QStringLiteral("p.SikyuKey%1").arg(n) << QStringLiteral("p.SikyuKin%1").arg(n);
    for (int n = 1; n <= 28; ++n)
        c << QStringLiteral("p.KoujoKey%1").arg(n) << QStringLiteral("p.KoujoKin%1").arg(n);
    return c.join(QStringLiteral(", "));
}

// Reads the payslips sorted by employee, gathers those of one employee, and hands them to History
// together, because a bonus may need the employee's other rounds.
void fillHistory(const Database& db)
{
    Table calendar, done;
    openFirstRow(calendar, db, QStringLiteral("mSimeSikyu"));
    openFirstRow(done, db, QStringLiteral("tKakutei"));
    // The finalised months and rounds from the first of the year to the one
    // in process.
    QStringList months, rounds;
    const int month = calendar[QStringLiteral("KyuyoSyoriMM")].asInteger();
    // The limits keep the column name within KyuyoKakutei1 to 12. A start of 4 and a current month
    // of 6 test months 4, 5 and 6.
    if (month > 0)
        for (int m = std::max(1, calendar[QStringLiteral("KyuyoKaisiMM")].asInteger()); m <= std::min(month, 12); ++m)
            if (done[QStringLiteral("KyuyoKakutei%1").arg(m)].asBoolean())
                months << QString::number(m);
    const int round = calendar[QStringLiteral("SyoyoSyoriKai")].asInteger();
    if (round > 0)
        for (int r = std::max(1, calendar[QStringLiteral("SyoyoKaisiKai")].asInteger()); r <= std::min(round, 4); ++r)
            if (done[QStringLiteral("SyoyoKakutei%1").arg(r)].asBoolean())
                rounds << QString::number(r);
    // Leaves before History is built, so with nothing finalised neither rates nor items are read
    // and no row is written.
    if (months.isEmpty() && rounds.isEmpty())
        return;
    History history(db);
    QStringList wanted;
    if (!months.isEmpty())
        wanted << QStringLiteral("(p.ShikyuKubun = 0 AND p.ShikyuKai IN (%1))").arg(months.join(QLatin1Char(',')));
    // Every bonus payslip is read: earlier rounds count toward the caps.
    wanted << QStringLiteral("p.ShikyuKubun = 1");
    // The sort by employee is what makes the grouping below work. The inner join drops payslips
    // whose employee is not in mSyain.
    Query q(db, QStringLiteral("SELECT s.SearchKey, COALESCE(s.KenkoFlg, 0), COALESCE(s.KaigoFlg, 0), "
                               "COALESCE(s.KonenFlg, 0), COALESCE(s.KikinFlg, 0), COALESCE(s.KoyoFlg, 0), "
                               "COALESCE(s.MenjyoFlg, 0), COALESCE(s.KenkoHoken_A, 0), COALESCE(s.KonenHoken_A, 0), "
                               "COALESCE(s.JyugyoinKbn, 0), COALESCE(s.KoyoCompKbn, 0), %1 "
                               "FROM tMeisai p JOIN mSyain s ON s.SearchKey = p.SyainKey WHERE %2 "
                               "ORDER BY p.SyainKey, p.ShikyuKubun, p.ShikyuKai")
                    .arg(payslipColumns(), wanted.join(QStringLiteral(" OR "))));
    // The query returns bonus payslips of every round, so flush needs this set to decide which of
    // them get a row. Salary months are already filtered by the query.
    const QSet<int> finalisedRounds = [&] {
        QSet<int> s;
        for (const QString& r : rounds)
            s.insert(r.toInt());
        return s;
    }();
    std::vector<Payslip> slips;
    Employee e;
    const auto flush = [&] {
        // The map points into slips, so slips must stay unchanged until the loop below is done; it
        // is cleared only afterwards.
        std::map<int, const Payslip*> bonuses;
        for (const Payslip& p : slips)
            if (p.kubun == 1)
                bonuses[p.kai] = &p;
        for (const Payslip& p : slips)
            if (p.kubun == 0 || finalisedRounds.contains(p.kai))
                history.add(e, p, bonuses);
        slips.clear();
    };
    for (q.open(); !q.eof(); q.next()) {
        const int key = q.field(0).asInteger();
        // The test for empty slips makes the first row fill e even if its key equals the initial
        // 0. The flush has to precede the assignment, as it still uses the previous employee.
        if (key != e.key || slips.empty()) {
            if (!slips.empty())
                flush();
            e = Employee{key,
                         q.field(1).asBoolean(),
                         q.field(2).asBoolean(),
                         q.field(3).asBoolean(),
                         q.field(4).asBoolean(),
                         q.field(5).asBoolean(),
                         q.field(6).asBoolean(),
                         q.field(7).asFloat(),
                         q.field(8).asFloat(),
                         q.field(9).asInteger(),
                         q.field(10).asInteger()};
        }
        Payslip p;
        // Fields 0 to 10 belong to the employee. Kind and round are 11 and 12, the pay pairs start
        // at 13 and the deduction pairs at 83.
        int at = 11;
        p.kubun = q.field(at++).asInteger();
        p.kai = q.field(at++).asInteger();
        for (int n = 0; n < 35; ++n, at += 2)
            p.pay.push_back({q.field(at).asInteger(), q.field(at + 1).asFloat()});
        for (int n = 0; n < 28; ++n, at += 2)
            p.deductions.push_back({q.field(at).asInteger(), q.field(at + 1).asFloat()});
        slips.push_back(std::move(p));
    }
    // No change of key follows the last employee, so that group is written here.
    if (!slips.empty())
        flush();
}

}  // namespace

// The table is created first because History inserts into it. Without tMeisai there are no
// payslips to work from, and the step adds no rows.
bool funcTo20248cnv(const QString& dataPath, const QString& caption)
{
    static const StepDef blueprint{"2.02-48", "funcTo20248cnv", 20248, true};
    return runStep(dataPath, caption, blueprint, [](StepContext& ctx) {
        createTableAt(ctx, QStringLiteral("tBeforeHoken"));
        if (ctx.db.tableExists(QStringLiteral("tMeisai")))
            fillHistory(ctx.db);
    });
}

}  // namespace wd::versionup
