/*
 * Reads employees with their paid leave balances, decides who is due a grant in the current
 * payroll month, and writes granted or edited balances back. The month state from funcFuyoMonth is
 * passed on to the service count, the cut-off date, the grant period, the row lock and the
 * recalculation, so these agree on whether the month is finalised. For a grant, funcFuyoSelection
 * supplies the employees, funcFuyoPages sorts them by length of service, and funcFuyoExecRows
 * reads the stored rows again and updates them in one transaction. Rows are matched to employees
 * by mSyain.SearchKey = tYukyu.Syain, and balances are only updated here, not inserted.
 */
#include "attendance/YukyuRegister.h"

#include "engine/EngineData.h"
#include "engine/PayslipBatch.h"
#include "foundation/core/uGengo.h"
#include "foundation/core/uGfunc.h"
#include "foundation/core/uGlobal.h"
#include "platform/db/Database.h"
#include "platform/db/Query.h"
#include "platform/db/Table.h"

namespace wd::attendance {

namespace {

// The key funcYukyuRowLocked looks for among a payslip's KintaiKey fields, beside the linked
// hourly item.
constexpr int kPaidLeaveDaysItem = 4;

const QString kColumns = QStringLiteral(
    "S.SearchKey, S.SyainCD, S.SyainNM, S.NyusyaDay, S.WorkTimeDay, S.SyugyoKbn, S.TaisyokuDay, "
    "Y.ZenFuyo, Y.ZenSyoka, Y.KonFuyo, Y.KonSyoka, Y.YukyuZan, Y.ZenZan, Y.TimeDays, Y.ZanTime, Y.FuyoFlg");

// Fields are fetched by name, so column order is free, but the query must select all nine balance
// fields. A field added here is also needed in kColumns, kStoredRows and the select of
// funcYukyuListRows.
TYukyuRow rowOf(db::Query& q)
{
    TYukyuRow r;
    r.ZenFuyo = q.field(QStringLiteral("ZenFuyo")).asFloat();
    r.ZenSyoka = q.field(QStringLiteral("ZenSyoka")).asFloat();
    r.KonFuyo = q.field(QStringLiteral("KonFuyo")).asFloat();
    r.KonSyoka = q.field(QStringLiteral("KonSyoka")).asFloat();
    r.YukyuZan = q.field(QStringLiteral("YukyuZan")).asFloat();
    r.ZenZan = q.field(QStringLiteral("ZenZan")).asFloat();
    r.TimeDays = q.field(QStringLiteral("TimeDays")).asFloat();
    r.ZanTime = q.field(QStringLiteral("ZanTime")).asFloat();
    r.FuyoFlg = q.field(QStringLiteral("FuyoFlg")).asBoolean();
    return r;
}

// Opens the query itself, so the caller must have bound every parameter before handing it over. No
// rows give an empty list.
std::vector<TYukyuEmployee> employeesOf(db::Query& q)
{
    std::vector<TYukyuEmployee> out;
    for (q.open(); !q.eof(); q.next()) {
        TYukyuEmployee e;
        e.key = q.field(QStringLiteral("SearchKey")).asInteger();
        e.code = q.field(QStringLiteral("SyainCD")).asString();
        e.name = q.field(QStringLiteral("SyainNM")).asString();
        e.hireDate = engine::dayOf(q.field(QStringLiteral("NyusyaDay")));
        e.workTimeDay = q.field(QStringLiteral("WorkTimeDay")).asFloat();
        e.syugyoKbn = q.field(QStringLiteral("SyugyoKbn")).asInteger();
        e.retireDate = engine::dayOf(q.field(QStringLiteral("TaisyokuDay")));
        e.row = rowOf(q);
        out.push_back(std::move(e));
    }
    return out;
}

QVariantList keyList(const QList<int>& keys)
{
    QVariantList v;
    for (int k : keys)
        v << k;
    return v;
}

// The same day a month earlier, clamped to that month's last day.
TDateTime monthBefore(TDateTime date)
{
    // An unset date (0) stays unset instead of being decoded.
    if (date <= 0)
        return 0;
    int y, m, d;
    decodeDate(date, y, m, d);
    // January steps back to December of the year before, and the day is clamped only after that,
    // against the month arrived at: 31 March becomes 28 or 29 February.
    if (--m == 0) {
        m = 12;
        --y;
    }
    return encodeDate(y, m, std::min(d, funcLastDay(y, m)));
}

// The same day a year earlier or later (29 February goes to the 28th).
TDateTime yearMoved(TDateTime date, int years)
{
    if (date <= 0)
        return 0;
    int y, m, d;
    decodeDate(date, y, m, d);
    y += years;
    return encodeDate(y, m, std::min(d, funcLastDay(y, m)));
}

// An unset date stays 0; adding 1 to it would turn it into a real date.
TDateTime dayAfter(TDateTime date)
{
    return date > 0 ? date + 1 : 0;
}

// The names are in lower case, as the table layer keeps them: a grant binds
// ten of them for every row.
void writeRow(db::Query& q, int key, const TYukyuRow& r)
{
    q.bind(QStringLiteral("zenfuyo"), r.ZenFuyo);
    q.bind(QStringLiteral("zensyoka"), r.ZenSyoka);
    q.bind(QStringLiteral("zenzan"), r.ZenZan);
    q.bind(QStringLiteral("konfuyo"), r.KonFuyo);
    q.bind(QStringLiteral("konsyoka"), r.KonSyoka);
    q.bind(QStringLiteral("timedays"), r.TimeDays);
    q.bind(QStringLiteral("yukyuzan"), r.YukyuZan);
    q.bind(QStringLiteral("zantime"), r.ZanTime);
    q.bind(QStringLiteral("fuyoflg"), r.FuyoFlg ? 1 : 0);
    q.bind(QStringLiteral("syain"), key);
    q.execSQL();
}

// An employee without a tYukyu row matches nothing here, and no row is made for him. The parameter
// names must match those bound in writeRow.
const QString kUpdate = QStringLiteral(
    "UPDATE \"tYukyu.DB\" SET ZenFuyo = :zenfuyo, ZenSyoka = :zensyoka, ZenZan = :zenzan, KonFuyo = :konfuyo, "
    "KonSyoka = :konsyoka, TimeDays = :timedays, YukyuZan = :yukyuzan, ZanTime = :zantime, FuyoFlg = :fuyoflg "
    "WHERE Syain = :syain");

// The stored balance rows of the listed employees with their working day,
// read together inside the grant's transaction; only what the grant needs.
const QString kStoredRows = QStringLiteral(
    "SELECT Y.Syain, S.WorkTimeDay, Y.ZenFuyo, Y.ZenSyoka, Y.KonFuyo, Y.KonSyoka, Y.YukyuZan, Y.ZenZan, Y.TimeDays, "
    "Y.ZanTime, Y.FuyoFlg FROM \"tYukyu.DB\" Y JOIN \"mSyain.DB\" S ON S.SearchKey = Y.Syain WHERE Y.Syain IN (:keys)");

}  // namespace

// The same three codes are written out in the SQL of funcYukyuRegisterRead; the two must change
// together.
bool funcIsLeaver(int syugyoKbn)
{
    return syugyoKbn == 1 || syugyoKbn == 2 || syugyoKbn == 5;
}

// Employees at work, and leavers whose leaving date is after simebi. A leaver with no leaving date
// (NULL) fails the comparison and is left out, while an empty SyugyoKbn counts as 0 and is kept.
// The inner joins also drop employees without a balance row or a department.
std::vector<TYukyuEmployee> funcYukyuRegisterRead(const db::Database& company, TDateTime simebi,
                                                  const TYukyuCondition& condition)
{
    QString sql = QStringLiteral("SELECT ") + kColumns +
                  QStringLiteral(" FROM \"mSyain.DB\" S JOIN \"tYukyu.DB\" Y ON S.SearchKey = Y.Syain "
                                 "JOIN \"mBumon.DB\" B ON S.Bumon = B.SearchKey "
                                 "WHERE (COALESCE(S.SyugyoKbn, 0) NOT IN (1, 2, 5) OR S.TaisyokuDay > :Simebi)");
    // The condition is joined on as SQL text with AND, so one containing OR needs its own
    // parentheses. Parameters it names are bound by condition.bind below.
    if (!condition.text.isEmpty())
        sql += QStringLiteral(" AND ") + condition.text;
    sql += QStringLiteral(" ORDER BY S.SyainCD, S.SearchKey");
    db::Query q(company, sql);
    q.bindDateTime(QStringLiteral("Simebi"), simebi);
    if (condition.bind)
        condition.bind(q);
    return employeesOf(q);
}

// Leavers are not filtered here; funcFuyoPages does that against the cut-off date. With all set,
// keys is ignored.
std::vector<TYukyuEmployee> funcFuyoSelection(const db::Database& company, bool all, const QList<int>& keys)
{
    QString sql = QStringLiteral("SELECT ") + kColumns +
                  QStringLiteral(" FROM \"mSyain.DB\" S JOIN \"tYukyu.DB\" Y ON S.SearchKey = Y.Syain");
    if (!all)
        sql += QStringLiteral(" WHERE S.SearchKey IN (:Keys)");
    sql += QStringLiteral(" ORDER BY S.SyainCD, S.SearchKey");
    db::Query q(company, sql);
    if (!all)
        q.bindList(QStringLiteral("Keys"), keyList(keys));
    return employeesOf(q);
}

TFuyoMonth funcFuyoMonth()
{
    TFuyoMonth m;
    m.N = KaisyaDef.KyuyoSyoriMM;
    // The flag arrays are indexed by the month number itself, so they are read only for 1 to 12.
    // For any other month, started and finalised keep their initial values.
    if (m.N >= 1 && m.N <= 12) {
        const engine::KakuteiFlags f = engine::readKakutei();
        m.started = f.KyuyoStart[size_t(m.N)];
        m.finalised = f.KyuyoKakutei[size_t(m.N)];
    }
    return m;
}

bool funcFuyoMonthBusy(const TFuyoMonth& m)
{
    return m.N > 0 && m.started && !m.finalised;
}

TDateTime funcSimebi(int month)
{
    return engine::kyuyoSimebi(month);
}

// True when the balance must not be edited: the open month has no payslip for the employee, or his
// payslip already holds paid leave taken, in days or in hours. Without a current month, or once it
// is finalised, nothing is locked.
bool funcYukyuRowLocked(const db::Database& company, const TFuyoMonth& m, int syainKey)
{
    if (m.N <= 0 || m.finalised)
        return false;
    db::Query q(company, QStringLiteral("SELECT * FROM \"tMeisai.DB\" WHERE SyainKey = :S AND ShikyuKubun = 0 "
                                        "AND ShikyuKai = :N"));
    q.bind(QStringLiteral("S"), syainKey);
    q.bind(QStringLiteral("N"), m.N);
    q.open();
    if (q.eof())
        return true;
    // 0 means that no hourly leave item is linked. It is tested before the comparison below, since
    // an unused payslip slot holding 0 would otherwise match.
    int hourlyItem = 0;
    {
        db::Query link(company, QStringLiteral("SELECT Kintai13 FROM \"tKmkLink.DB\""));
        link.open();
        if (!link.eof())
            hourlyItem = link.field(QStringLiteral("Kintai13")).asInteger();
    }
    // The payslip has 20 pairs of item key and amount, and the leave item may sit in any of them.
    // KintaiKey7 = 4 with KintaiJikan7 = 1.5 locks the row; the same key with 0 does not.
    for (int n = 1; n <= 20; ++n) {
        const int item = q.field(QStringLiteral("KintaiKey%1").arg(n)).asInteger();
        if ((item == kPaidLeaveDaysItem || (hourlyItem != 0 && item == hourlyItem)) &&
            q.field(QStringLiteral("KintaiJikan%1").arg(n)).asFloat() > 0)
            return true;
    }
    return false;
}

void procYukyuKinzoku(const TFuyoMonth& m, TDateTime hireDate, int& years, int& months)
{
    // With no current month the service is counted as for a finalised one.
    procKinzokuKikan(m.N < 1 ? true : m.finalised, years, months, hireDate);
}

QString funcKinzokuText(int years, int months)
{
    // Missing parts are filled with blanks, full-width ones in place of the characters, so that
    // years and months line up in a column. Service under one month gives an empty text.
    if (years >= 1 && months >= 1)
        return QString::asprintf("%2d年%2dヶ月", years, months);
    if (years >= 1)
        return QString::asprintf("%2d年  　　", years);
    if (months >= 1)
        return QString::asprintf("  　%2dヶ月", months);
    return QString();
}

// The closing date up to which a leaver counts as gone. With closing on the 20th, an open May
// gives 20 April and a finalised May gives 20 May. An open January takes the date the caller
// passes in, as does having no current month.
TDateTime funcFuyoCutOff(const TFuyoMonth& m, TDateTime beforeLastSimebi)
{
    if (m.N < 1)
        return beforeLastSimebi;
    if (m.N == 1)
        return m.finalised ? funcSimebi(1) : beforeLastSimebi;
    return m.finalised ? funcSimebi(m.N) : monthBefore(funcSimebi(m.N));
}

// From the day after one closing date to the next. With closing on the 20th, an open May gives 21
// April to 20 May and a finalised May 21 May to 20 June. The year's two ends are handled first,
// because n - 1 or n + 1 would leave the range 1 to 12; there the neighbouring year's date is this
// year's moved by a year.
TFuyoPeriod funcFuyoPeriod(const TFuyoMonth& m)
{
    const int n = m.N;
    if (n <= 0 || (n == 1 && !m.finalised))
        return {dayAfter(yearMoved(funcSimebi(12), -1)), funcSimebi(1)};
    if (n == 12 && m.finalised)
        return {dayAfter(funcSimebi(12)), yearMoved(funcSimebi(1), 1)};
    if (m.finalised)
        return {dayAfter(funcSimebi(n)), funcSimebi(n + 1)};
    return {dayAfter(funcSimebi(n - 1)), funcSimebi(n)};
}

// Only service of some years and exactly 6 months is due: 0 years 6 months is page 1, 1 or 2 years
// 6 months page 2, 3 years 6 months and above page 3. 0 means no page.
int funcFuyoPage(int years, int months)
{
    if (months != 6)
        return 0;
    if (years == 0)
        return 1;
    return years <= 2 ? 2 : 3;
}

TFuyoPages funcFuyoPages(const std::vector<TYukyuEmployee>& selection, const TFuyoMonth& m, TDateTime cutOff,
                         const std::function<void()>& progress)
{
    // One pass serves the three pages: an employee's service is the same on
    // each, so it is counted once.
    TFuyoPages pages;
    for (const TYukyuEmployee& e : selection) {
        // Reported three times per employee, once for each page, and before the skip below, so the
        // total is three times the selection whoever is left out.
        if (progress)
            for (int page = 1; page <= 3; ++page)
                progress();
        // Without a hire date no service can be counted. A leaver is dropped when he left on or
        // before the cut-off; one without a leaving date stays in.
        if (e.hireDate <= 0 || (funcIsLeaver(e.syugyoKbn) && e.retireDate > 0 && e.retireDate <= cutOff))
            continue;
        int years = 0, months = 0;
        procYukyuKinzoku(m, e.hireDate, years, months);
        if (const int page = funcFuyoPage(years, months); page > 0)
            pages[size_t(page - 1)].push_back({e, years, months});
    }
    return pages;
}

// Adds the grant to the rows as stored at this moment, not to values the caller holds, and returns
// the new rows by employee key. A key with no stored row is missing from the result, and progress
// is not called for it.
std::map<int, TYukyuRow> funcFuyoExecRows(const db::Database& company, const QList<int>& keys, int addDays,
                                          const TYukyuSettings& settings, const std::function<void()>& progress)
{
    std::map<int, TYukyuRow> done;
    db::Transaction tx(company);
    db::Query stored(company, kStoredRows);
    stored.bindList(QStringLiteral("keys"), keyList(keys));
    db::Query update(company, kUpdate);
    for (stored.open(); !stored.eof(); stored.next()) {
        const int key = stored.field(QStringLiteral("Syain")).asInteger();
        TYukyuRow r = rowOf(stored);
        // Changes r in place; the changed row is both written and returned.
        procYukyuFuyo(r, addDays, stored.field(QStringLiteral("WorkTimeDay")).asFloat(), settings);
        writeRow(update, key, r);
        done[key] = r;
        if (progress)
            progress();
    }
    // Reached only when every row has been written, so a grant that raises an error partway is not
    // committed for some employees alone.
    tx.commit();
    return done;
}

// Writes the given rows as they are, without recalculating, in one transaction.
void procUpdateRecord(const db::Database& company, const std::vector<std::pair<int, TYukyuRow>>& rows)
{
    db::Transaction tx(company);
    db::Query update(company, kUpdate);
    for (const auto& [key, row] : rows)
        writeRow(update, key, row);
    tx.commit();
}

// Returns true with nothing done when there is no current month or it is started and finalised. A
// month not yet started still goes to the recalculation.
bool funcYukyuMeisaiRecalc(const TFuyoMonth& m, int syainKey, const QString& caption)
{
    if (m.N <= 0 || (m.started && m.finalised))
        return true;
    return funcSyainReCalc(syainKey, 1, caption);
}

void procSet15Write(const db::Database& company, int index)
{
    db::Table t(company, QStringLiteral("tTaihiKbn.DB"));
    t.first();
    // The choice lives in the table's first row, which is made with key 1 when the table is empty.
    if (t.eof()) {
        t.append();
        t.field(QStringLiteral("SearchKey")).setAsInteger(1);
    } else {
        t.edit();
    }
    t.field(QStringLiteral("Set15")).setAsString(QString::number(index));
    t.post();
}

// The sort kinds are 1 by department codes, 2 by payslip layouts, and anything else by employee
// code. SearchKey is always the last sort field, so employees with equal codes keep a fixed order.
std::vector<TYukyuListRow> funcYukyuListRows(const db::Database& company, const QList<int>& keys, int sortKind)
{
    QString order;
    switch (sortKind) {
    case 1: order = QStringLiteral("B.BumonCD1, B.BumonCD2, B.BumonCD3, B.BumonCD4, S.SyainCD"); break;
    case 2: order = QStringLiteral("S.KyuyoMeisai, S.SyoyoMeisai, S.SyainCD"); break;
    default: order = QStringLiteral("S.SyainCD"); break;
    }
    db::Query q(company, QStringLiteral("SELECT S.SyainCD, S.SyainNM, S.NyusyaDay, Y.ZenFuyo, Y.ZenSyoka, Y.KonFuyo, "
                                        "Y.KonSyoka, Y.YukyuZan, Y.ZenZan, Y.TimeDays, Y.ZanTime, Y.FuyoFlg "
                                        "FROM \"mSyain.DB\" S JOIN \"mBumon.DB\" B ON S.Bumon = B.SearchKey "
                                        "JOIN \"tYukyu.DB\" Y ON S.SearchKey = Y.Syain "
                                        "WHERE S.SearchKey IN (:Keys) ORDER BY ") +
                             order + QStringLiteral(", S.SearchKey"));
    q.bindList(QStringLiteral("Keys"), keyList(keys));
    std::vector<TYukyuListRow> out;
    for (q.open(); !q.eof(); q.next())
        out.push_back({q.field(QStringLiteral("SyainCD")).asString(), q.field(QStringLiteral("SyainNM")).asString(),
                       engine::dayOf(q.field(QStringLiteral("NyusyaDay"))), rowOf(q)});
    return out;
}

}  // namespace wd::attendance
