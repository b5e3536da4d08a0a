// The social-insurance step of a finalised salary month for a whole
// company, in June (the July row of the annual determination filled and
// decided) and October, each in one transaction on both sides.
//
// Ours: the step as a run calls it (SyahoRun), employee by employee over
// the table layer: the employee read from the master (the fields the step
// reads), the rows of revision
// months three and four ahead prepared, the month recorded in the three
// rows whose pay months hold it with the standard amounts in force, the
// complete row decided (the monthly change), the July row filled and in
// June decided, the commuting share added, new rows keyed from the record
// counter.
// The plain way: the same work in plain C++ over raw SQLite: the masters,
// commuting rows and rates read once; per employee each row it needs read
// once by a prepared look-up on the employee index, the step's values
// computed in memory by hand with the same decision routines (the grade
// look-up of the annual determination and the monthly change), and each
// row it touched written once by a prepared UPDATE of every field the step
// writes or an INSERT, the counter written at the end. The two results are
// compared field by field and must agree.
//
// Medians of the rounds, each on a fresh copy of the company as the month
// found it. Each case runs on a company of its own: with no history (the rows the
// earlier months of the year made) and with ten years of it, 120 rows of
// earlier years per employee, which the step must not pay for.
//
//   syaho_bench [employees] [rounds] [month] [years of history]
//
// A month (6 or 10) or years of history (0 or 10) given measures only the
// cases of that month or history, as for a profiler.
#include "socialins/StandardRemuneration.h"
#include "socialins/SyahoStep.h"

#include "bench/BenchCompany.h"
#include "bench/BenchTiming.h"
#include "foundation/core/uGlobal.h"
#include "kubun/KubunInstall.h"
#include "platform/db/Query.h"
#include "schema/CompanySchema.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <map>
#include <sqlite3.h>
#include <vector>

using namespace wd;
using namespace wd::socialins;

namespace {

constexpr int kCommutingItem = 27;  // taxable commuting: no exemption table here
// Equal to the 60000 fare that fill() gives each employee spread over six months, so the share
// comes out the same whether it is taken from the payslip or from the commuting row.
constexpr qint64 kCommutingYen = 10000;

// Fills the global company definition both sides run under. It is set once in main; afterwards
// this program changes just its processing month, before each step.
void setCompany()
{
    // Fields not set below are left as zero bytes.
    std::memset(static_cast<void*>(&KaisyaDef), 0, sizeof KaisyaDef);
    TKaisyaDef& k = KaisyaDef;
    k.SyoriNen = 2024;
    k.SyahoKaisiMM = 1;
    // The twelve months and twelve pay dates are separate fields, so arrays of pointers let one
    // loop set them: month m gets the number m and pay day 25 of that same month.
    std::int32_t* months[12] = {&k.SyahoMM01, &k.SyahoMM02, &k.SyahoMM03, &k.SyahoMM04, &k.SyahoMM05, &k.SyahoMM06,
                                &k.SyahoMM07, &k.SyahoMM08, &k.SyahoMM09, &k.SyahoMM10, &k.SyahoMM11, &k.SyahoMM12};
    double* paid[12] = {&k.KyuyoSikyu01, &k.KyuyoSikyu02, &k.KyuyoSikyu03, &k.KyuyoSikyu04,
                        &k.KyuyoSikyu05, &k.KyuyoSikyu06, &k.KyuyoSikyu07, &k.KyuyoSikyu08,
                        &k.KyuyoSikyu09, &k.KyuyoSikyu10, &k.KyuyoSikyu11, &k.KyuyoSikyu12};
    for (int m = 1; m <= 12; ++m) {
        *months[m - 1] = m;
        *paid[m - 1] = encodeDate(2024, m, 25);
    }
    k.KisoTaisyo = 1;
    k.KenpoJoin = k.KounenJoin = true;
    k.KaigoSRitu = k.KaigoBRitu = 8.0;
    k.KounenSKRitu = 91.5;
    k.KounenBKRitu = 91.5;
}

// Lays down the company both sides start from. The data is computed from the employee number
// alone, so every run with the same arguments builds the same company.
void fill(db::Database company, int employees, int historyYears)
{
    for (const char* t : {"tSyaho", "mSyain", "mKoumoku", "tSTukin", "tHoken", "mReCount"})
        company.createTable(schema::tableDef(QString::fromLatin1(t)));
    db::Transaction tr(company);
    // One record and no more: the plain way reads the first row it finds and updates the table
    // without a WHERE.
    db::Table counter(company, QStringLiteral("mReCount.db"));
    counter.append();
    // The first revision row made gets key 1, since a key is drawn by adding one before use.
    counter[QStringLiteral("SYAHO")].setAsInteger(0);
    counter.post();
    db::Table items(company, QStringLiteral("mKoumoku.db"));
    items.append();
    items[QStringLiteral("SearchKey")].setAsInteger(kCommutingItem);
    items[QStringLiteral("ItemMei")].setAsString(QStringLiteral("課税通勤"));
    // The two flags decide separately whether the item counts in the remuneration and whether it
    // counts in the fixed wage; with both set, commutingShare adds it to both sums.
    items[QStringLiteral("HousyuGetugaku")].setAsBoolean(true);
    items[QStringLiteral("GetugakuHenkou")].setAsBoolean(true);
    items.post();
    db::Table hoken(company, QStringLiteral("tHoken.DB"));
    hoken.append();
    hoken[QStringLiteral("SearchKey")].setAsInteger(13);
    hoken[QStringLiteral("KihonKyuyoS")].setAsFloat(40.0);
    hoken[QStringLiteral("TokuteiKyuyoS")].setAsFloat(9.9);
    hoken[QStringLiteral("KihonKyuyoB")].setAsFloat(40.0);
    hoken[QStringLiteral("TokuteiKyuyoB")].setAsFloat(9.9);
    hoken.post();
    db::Table syain(company, QStringLiteral("mSyain.DB"));
    db::Table tukin(company, QStringLiteral("tSTukin.DB"));
    for (int k = 1; k <= employees; ++k) {
        syain.append();
        syain[QStringLiteral("SearchKey")].setAsInteger(k);
        // Birth years run from 1956 (k = 44) to 1999 (k = 43), which spreads the employees over
        // ages of about 25 to 68 in the processing year.
        syain[QStringLiteral("BirthDay")].setAsDateTime(encodeDate(1956 + k % 44, 4, 1));
        syain[QStringLiteral("KenkoFlg")].setAsBoolean(true);
        syain[QStringLiteral("KonenFlg")].setAsBoolean(true);
        syain[QStringLiteral("KenkoGetDay")].setAsDateTime(encodeDate(2020, 4, 1));
        syain[QStringLiteral("KonenGetDay")].setAsDateTime(encodeDate(2020, 4, 1));
        // Values 0, 1 and 2 in turn, so that each of the three ways baseDays counts the days is
        // taken.
        syain[QStringLiteral("SikyuKbn")].setAsInteger(k % 3);
        syain[QStringLiteral("WorkDaysMonth")].setAsFloat(21);
        syain[QStringLiteral("Todohuken")].setAsInteger(k % 4 ? 13 : 27);
        // The amounts in force at the start; they apply as long as the row of the work month has
        // no decision of its own to override them.
        for (const char* f : {"KenkoHoken_A", "KonenHoken_A", "Housyu"})
            syain.field(QLatin1String(f)).setAsCurrency(300000);
        syain.post();
        tukin.append();
        tukin[QStringLiteral("Syain")].setAsInteger(k);
        tukin[QStringLiteral("RowID")].setAsInteger(1);
        // Interval 2 means the fare below covers six months: commutingShare divides it by 6.
        tukin[QStringLiteral("SikyuKankaku")].setAsInteger(2);
        tukin[QStringLiteral("TukinHi")].setAsCurrency(60000);
        tukin.post();
    }
    // Keys are 10000000 + employee * 1000 + n, with n at most 119 for ten years, so employees do
    // not collide: employee 7 has 10007000 to 10007119. The keys drawn from the counter stay below
    // these until it reaches ten million.
    if (historyYears > 0) {
        // The rows of earlier years, keyed apart from those the counter draws.
        QStringList months;
        for (int n = 0; n < historyYears * 12; ++n)
            months << QStringLiteral("SELECT %1 AS n").arg(n);
        // One INSERT crosses the employees with the numbers n. For ten years First is 2014: n = 0
        // is the row of January 2014 with pay months 10, 11 and 12, and n = 119 that of December
        // 2023. TeijiFlg is set where n % 12 is 6, the July rows. The UNION ALL has one term per
        // month, 120 here, which has to stay within SQLite's limit on compound selects (500 by
        // default).
        db::Query q(company, QStringLiteral(
            "INSERT INTO tSyaho (SearchKey, SyainKey, KaiteiYY, KaiteiMM, SiharaiKiso3MM, SiharaiKiso2MM, "
            "SiharaiKiso1MM, SiharaiKiso3DD, SiharaiKiso2DD, SiharaiKiso1DD, HousyuKinsen3, HousyuKinsen2, "
            "HousyuKinsen1, Kiso3DD, Kiso2DD, Kiso1DD, Kinsen3, Kinsen2, Kinsen1, KoteiChingin, KenkoGetugaku, "
            "KonenGetugaku, Housyu, TeijiFlg, ZuijiFlg, KetteiKenpo, KetteiKounen) "
            "SELECT 10000000 + s.SearchKey * 1000 + m.n, s.SearchKey, :First + m.n / 12, m.n % 12 + 1, "
            "(m.n + 9) % 12 + 1, (m.n + 10) % 12 + 1, (m.n + 11) % 12 + 1, 30, 31, 30, 300000, 300000, 300000, "
            "30, 31, 30, 300000, 300000, 300000, 300000, 300000, 300000, 300000, m.n % 12 = 6, 0, 300000, 300000 "
            "FROM mSyain s, (%1) m").arg(months.join(QStringLiteral(" UNION ALL "))));
        q.bind(QStringLiteral("First"), 2024 - historyYears);
        q.execSQL();
    }
    tr.commit();
}

// A payslip computed from employee and month alone, so both sides get the same figures without
// storing any.
TSyahoMeisai payslip(int key, int month)
{
    TSyahoMeisai m;
    m.SyainKey = key;
    // From 250000 to 640000 by employee, and 40000 more from August for every fifth one. That
    // raise lies in the pay months August to October of the November row, the row completed in
    // October, so October has changed fixed wages to weigh. Employee 5 goes from 300000 to 340000.
    const qint64 pay = 250000 + (key % 40) * 10000 + (month >= 8 && key % 5 == 0 ? 40000 : 0);
    m.HousyuKinsen = m.KoteiChingin = Currency::fromYen(pay);
    // 18 to 22 days worked, and below 0 to 2 days of absence. An employee with SikyuKbn 1 has key
    // % 3 equal to 1 and so one day of absence each month.
    m.KisoNissu1 = 18 + key % 5;
    m.KisoNissu2 = key % 3;
    m.SikyuKey[0] = kCommutingItem;
    m.SikyuKin[0] = Currency::fromYen(kCommutingYen);
    return m;
}

// Our step over every employee of the month, in one transaction.
void stepMonth(const db::Database& company, GradeTable& grades, int month)
{
    // Has to come before the call below, as in runPlain, so that both sides work from the same
    // processing month.
    KaisyaDef.KyuyoSyoriMM = month;
    procSyahoYMSet();
    // Opened before the run is built and committed after the last employee, so the whole month is
    // a single transaction, as on the plain side.
    db::Transaction tr(company);
    SyahoRun run(company, grades, company, QString());
    db::Table syain(company, QStringLiteral("mSyain.DB"));
    // Of the wide master only what the step reads of an employee, as the
    // plain way selects it.
    syain.setReadFields(QStringLiteral("SearchKey;SyugyoKbn;TaisyokuDay;KyusyokuEDay;BirthDay;PartFlg;MultiWorkFlg;"
                                       "FollowKyuyoFlg;KenkoFlg;KonenFlg;KenkoGetDay;KonenGetDay;SikyuKbn;"
                                       "WorkDaysMonth;KotsuKikan;Todohuken;KenkoHoken_A;KonenHoken_A;Housyu;JyuzenY;"
                                       "JyuzenM"));
    // The order of the employees matters: new rows draw their keys from one counter, and the
    // comparison includes the keys. The plain way reads the master ordered by SearchKey.
    for (syain.first(); !syain.eof(); syain.next()) {
        const TSyahoSyain e = funcSyahoSyainRead(syain);
        // Built anew for each employee, so nothing the step may leave in a payslip reaches the
        // next one.
        TSyahoMeisai m = payslip(e.SearchKey, month);
        funcSyahoKeisan(run, month, m, e);
    }
    tr.commit();
}

// The time of one measured round of ours; kept apart from the months that
// only bring the company forward, so that a profiler can count the rounds
// by this routine and runPlain alone.
[[gnu::noinline]] double runOurs(const db::Database& company, GradeTable& grades, int month)
{
    // The time covers setting the month, the transaction and its commit; the caller has already
    // opened the copy.
    QElapsedTimer timer;
    timer.start();
    stepMonth(company, grades, month);
    return bench::ms(timer);
}

// ---------------------------------------------------------------- the plain way

// The fields of a revision row the step reads and writes, where each sits
// in the working copy of a row.
enum Kind { Int, Cur, Bool, Str, Real };
// Ties a column of tSyaho to a member of TSyahoParm by its byte offset. The kind selects the type
// the address is cast to, so it must match the member's real type: a wrong one would read or write
// memory as something else.
struct Column {
    const char* name;
    Kind kind;
    std::ptrdiff_t at;
};

// Builds the one list from which PlainStep makes its SELECT, UPDATE and INSERT. Position i in it
// is result column i + 1 of the SELECT and parameter i + 1 of the other two, so a field added here
// is read and written with no further change.
std::vector<Column> stepColumns()
{
    // Used for its addresses alone: subtracting its start from a member's address gives the offset
    // that holds in every other TSyahoParm.
    static TSyahoParm p;
    std::vector<Column> c;
    const char* base = reinterpret_cast<const char*>(&p);
    auto add = [&](const char* name, Kind kind, const void* member) {
        c.push_back({name, kind, static_cast<const char*>(member) - base});
    };
    // Names run from slot 3 down to slot 1 and are picked by the first argument of slotCols.
    static const char* const slotNames[][3] = {
        {"SiharaiKiso3MM", "SiharaiKiso2MM", "SiharaiKiso1MM"}, {"SiharaiKiso3DD", "SiharaiKiso2DD", "SiharaiKiso1DD"},
        {"HousyuKinsen3", "HousyuKinsen2", "HousyuKinsen1"},    {"HousyuGenbutu3", "HousyuGenbutu2", "HousyuGenbutu1"},
        {"Kiso3DD", "Kiso2DD", "Kiso1DD"},                      {"Kinsen3", "Kinsen2", "Kinsen1"},
        {"Genbutu3", "Genbutu2", "Genbutu1"}};
    // The members are arrays used from index 1 to 3; index 0 has no column. For n = 3 the name at
    // position 0 goes with member[3].
    auto slotCols = [&](int names, Kind kind, auto& member) {
        for (int n = 3; n >= 1; --n)
            add(slotNames[names][3 - n], kind, &member[n]);
    };
    add("SearchKey", Int, &p.SearchKey);
    add("SyainKey", Int, &p.SyainKey);
    add("KaiteiYY", Int, &p.KaiteiYY);
    add("KaiteiMM", Int, &p.KaiteiMM);
    slotCols(0, Int, p.SiharaiKisoMM);
    slotCols(1, Int, p.SiharaiKisoDD);
    slotCols(2, Cur, p.HousyuKinsen);
    slotCols(3, Cur, p.HousyuGenbutu);
// The column name is the spelling of the member itself, so renaming a member would change the
// column asked for.
#define WD_COL(member, kind) add(#member, kind, &p.member)
    WD_COL(JyuzenKenpo, Cur);
    WD_COL(JyuzenKounen, Cur);
    WD_COL(SoukeiTeiji, Cur);
    WD_COL(HeikinTeiji, Cur);
    WD_COL(SyuHeikinTeiji, Cur);
    WD_COL(KetteiKenpo, Cur);
    WD_COL(KetteiKounen, Cur);
    WD_COL(SoukeiZuiji, Cur);
    WD_COL(HeikinZuiji, Cur);
    WD_COL(SyuHeikinZuiji, Cur);
    WD_COL(KaiteiKenpo, Cur);
    WD_COL(KaiteiKounen, Cur);
    WD_COL(Bikou, Str);
    WD_COL(SokyuSiharai, Cur);
    WD_COL(SyoukyuSa, Cur);
    WD_COL(SyoukyuMM, Int);
    WD_COL(SyuseiFlg, Bool);
    WD_COL(TeijiFlg, Bool);
    WD_COL(TeijiExecFlg, Bool);
    WD_COL(SanKisoRepMakeKbn, Int);
    WD_COL(ZuijiFlg, Bool);
    WD_COL(ZuijiExecFlg, Bool);
    WD_COL(GetuHenRepMakeKbn, Int);
    WD_COL(Zuiji8Flg, Bool);
    WD_COL(Zuiji910Flg, Bool);
    WD_COL(Ikou7Flg, Bool);
    WD_COL(KoteiChingin, Cur);
    WD_COL(KoteiChgKbn, Int);
    slotCols(4, Int, p.KisoDD);
    slotCols(5, Cur, p.Kinsen);
    slotCols(6, Cur, p.Genbutu);
    WD_COL(KenkoGetugaku, Cur);
    WD_COL(KonenGetugaku, Cur);
    WD_COL(Housyu, Cur);
    // Sixteen names for each 4 by 4 array, in the order first index, then second: i = 6 is [1][2],
    // thus KonenRituSAT in the first set and KonenRituSA in the other. Reordering the names would
    // put rates in the wrong columns.
    static const char* const rateNames[2][16] = {
        {"KenkoRituSBT", "KaigoRituSBT", "KonenRituSBT", "KokinRituSBT", "KenkoRituSAT", "KaigoRituSAT",
         "KonenRituSAT", "KokinRituSAT", "KenkoRituBBT", "KaigoRituBBT", "KonenRituBBT", "KokinRituBBT",
         "KenkoRituBAT", "KaigoRituBAT", "KonenRituBAT", "KokinRituBAT"},
        {"KenkoRituSB", "KaigoRituSB", "KonenRituSB", "KokinRituSB", "KenkoRituSA", "KaigoRituSA", "KonenRituSA",
         "KokinRituSA", "KenkoRituBB", "KaigoRituBB", "KonenRituBB", "KokinRituBB", "KenkoRituBA", "KaigoRituBA",
         "KonenRituBA", "KokinRituBA"}};
    for (int set = 0; set < 2; ++set)
        for (int i = 0; i < 16; ++i)
            add(rateNames[set][i], Real, set == 0 ? &p.RituT[i / 4][i % 4] : &p.Ritu[i / 4][i % 4]);
    WD_COL(SyoukyuSaT, Cur);
    WD_COL(SyoukyuTMM, Int);
    WD_COL(SyuHeikinTeijiW, Cur);
    WD_COL(SyuHeikinZuijiW, Cur);
    WD_COL(SokyuSiharaiW, Cur);
    WD_COL(SyoukyuSaTW, Cur);
    WD_COL(SyoukyuTMMW, Int);
    WD_COL(SyoukyuSaW, Cur);
    WD_COL(SyoukyuMMW, Int);
    WD_COL(IkujiFlg, Bool);
    WD_COL(NonHousyuChg, Bool);
    WD_COL(JyuzenY, Int);
    WD_COL(JyuzenM, Int);
    WD_COL(JyuzenYear, Int);
    WD_COL(JyuzenMonth, Int);
#undef WD_COL
    return c;
}

// Reads the leading year-month-day of a text date and ignores whatever follows it. NULL, or text
// without three numbers, gives 0, which stands for no date.
TDateTime plainDate(sqlite3_stmt* s, int c)
{
    const unsigned char* t = sqlite3_column_text(s, c);
    int y = 0, m = 0, d = 0;
    if (!t || std::sscanf(reinterpret_cast<const char*>(t), "%d-%d-%d", &y, &m, &d) != 3)
        return 0;
    return encodeDate(y, m, d);
}

// NULL comes back from SQLite as 0.0 and so becomes zero yen.
Currency plainYen(sqlite3_stmt* s, int c)
{
    return Currency::fromDouble(sqlite3_column_double(s, c));
}

// Working copy of one revision row. With inTable set it is updated by rowid, if touched; touched
// without inTable is a row made in this step, to be inserted; neither set records that the table
// has no such row.
struct PlainRow {
    sqlite3_int64 rowid = 0;
    bool inTable = false;
    bool touched = false;
    bool annualAverage = false;  // made ahead: its annual average starts at 0
    TSyahoParm p;
};

// One run of the step for every employee of the month.
class PlainStep {
public:
    // Prepares the three statements and then reads the masters, so one object serves one run over
    // the company. The connection is borrowed and stays the caller's to close.
    explicit PlainStep(sqlite3* db, GradeTable& grades) : db_(db), grades_(grades), cols_(stepColumns())
    {
        QByteArray select = "SELECT rowid";
        QByteArray update = "UPDATE tSyaho SET ";
        // NenkanHeikin comes first among the columns yet takes the last parameter. That keeps
        // parameters 1 to N the same for INSERT and UPDATE, and write() can bind both with one
        // loop.
        QByteArray insert = "INSERT INTO tSyaho (NenkanHeikin";
        for (size_t i = 0; i < cols_.size(); ++i) {
            select += QByteArray(", ") + cols_[i].name;
            update += (i ? ", " : "") + QByteArray(cols_[i].name) + " = ?" + QByteArray::number(qsizetype(i) + 1);
            insert += QByteArray(", ") + cols_[i].name;
        }
        // SQLite can use an index for a comparison only if the collations agree, hence the NOCASE
        // on each term; between integers it does not alter the result.
        select += " FROM tSyaho WHERE SyainKey COLLATE NOCASE = ?1 AND KaiteiYY COLLATE NOCASE = ?2 "
                  "AND KaiteiMM COLLATE NOCASE = ?3";
        // Parameter N + 1 is the rowid here and NenkanHeikin in the INSERT.
        update += " WHERE rowid = ?" + QByteArray::number(qsizetype(cols_.size()) + 1);
        insert += ") VALUES (?" + QByteArray::number(qsizetype(cols_.size()) + 1);
        for (size_t i = 0; i < cols_.size(); ++i)
            insert += ", ?" + QByteArray::number(qsizetype(i) + 1);
        insert += ")";
        sqlite3_prepare_v2(db, select.constData(), -1, &find_, nullptr);
        sqlite3_prepare_v2(db, update.constData(), -1, &update_, nullptr);
        sqlite3_prepare_v2(db, insert.constData(), -1, &insert_, nullptr);
        readMasters();
    }
    // Statements have to be finalised before their connection closes. The object lives inside the
    // callback of runPlain, so this happens before control returns to the helper that holds the
    // connection. Finalising a null statement does nothing.
    ~PlainStep()
    {
        for (sqlite3_stmt* s : {find_, update_, insert_})
            sqlite3_finalize(s);
    }

    void run(int month)
    {
        // In SearchKey order, which fixes the order in which new keys are drawn.
        for (const TSyahoSyain& e : employees_) {
            TSyahoMeisai m = payslip(e.SearchKey, month);
            employee(e, m);
        }
        // The counter is kept in memory during the run and stored once, inside the same
        // transaction as the rows that used it.
        sqlite3_stmt* s = nullptr;
        sqlite3_prepare_v2(db_, "UPDATE mReCount SET SYAHO = ?1", -1, &s, nullptr);
        sqlite3_bind_int(s, 1, counter_);
        sqlite3_step(s);
        sqlite3_finalize(s);
    }

private:
    // The standard amounts in force and the year and month they date from. The order of the
    // members matters: previous() fills them with a braced list.
    struct Previous {
        Currency kenpo, kounen, housyu;
        int year = 0, month = 0;
    };

    void readMasters()
    {
        sqlite3_stmt* s = nullptr;
        // The fields are read by position below, so this list and the indexes 0 to 20 must change
        // together. It names the same fields as setReadFields in stepMonth, to keep the two sides'
        // reading alike.
        sqlite3_prepare_v2(db_,
                           "SELECT SearchKey, SyugyoKbn, TaisyokuDay, KyusyokuEDay, BirthDay, PartFlg, MultiWorkFlg, "
                           "FollowKyuyoFlg, KenkoFlg, KonenFlg, KenkoGetDay, KonenGetDay, SikyuKbn, WorkDaysMonth, "
                           "KotsuKikan, Todohuken, KenkoHoken_A, KonenHoken_A, Housyu, JyuzenY, JyuzenM "
                           "FROM mSyain ORDER BY SearchKey",
                           -1, &s, nullptr);
        while (sqlite3_step(s) == SQLITE_ROW) {
            TSyahoSyain e;
            e.SearchKey = sqlite3_column_int(s, 0);
            e.SyugyoKbn = sqlite3_column_int(s, 1);
            e.TaisyokuDay = plainDate(s, 2);
            e.KyusyokuEDay = plainDate(s, 3);
            e.BirthDay = plainDate(s, 4);
            e.PartFlg = sqlite3_column_int(s, 5);
            e.MultiWorkFlg = sqlite3_column_int(s, 6);
            e.FollowKyuyoFlg = sqlite3_column_int(s, 7);
            e.KenkoFlg = sqlite3_column_int(s, 8);
            e.KonenFlg = sqlite3_column_int(s, 9);
            e.KenkoGetDay = plainDate(s, 10);
            e.KonenGetDay = plainDate(s, 11);
            e.SikyuKbn = sqlite3_column_int(s, 12);
            e.WorkDaysMonth = sqlite3_column_double(s, 13);
            e.KotsuKikan = sqlite3_column_int(s, 14);
            e.Todohuken = sqlite3_column_int(s, 15);
            e.KenkoHoken_A = plainYen(s, 16);
            e.KonenHoken_A = plainYen(s, 17);
            e.Housyu = plainYen(s, 18);
            e.JyuzenY = sqlite3_column_int(s, 19);
            e.JyuzenM = sqlite3_column_int(s, 20);
            employees_.push_back(e);
        }
        sqlite3_finalize(s);
        // The only two items commutingShare looks for. The company of this bench has 27 alone, so
        // 29 stays out of the map.
        sqlite3_prepare_v2(db_, "SELECT SearchKey, HousyuGetugaku, GetugakuHenkou FROM mKoumoku WHERE SearchKey IN (27, 29)",
                           -1, &s, nullptr);
        while (sqlite3_step(s) == SQLITE_ROW)
            items_[sqlite3_column_int(s, 0)] = {sqlite3_column_int(s, 1) != 0, sqlite3_column_int(s, 2) != 0};
        sqlite3_finalize(s);
        // An employee may have several commuting rows; they are collected under his key in RowID
        // order.
        sqlite3_prepare_v2(db_, "SELECT Syain, SikyuKankaku, TukinHi FROM tSTukin ORDER BY Syain, RowID", -1, &s, nullptr);
        while (sqlite3_step(s) == SQLITE_ROW)
            commuting_[sqlite3_column_int(s, 0)].push_back({sqlite3_column_int(s, 1), sqlite3_column_double(s, 2)});
        sqlite3_finalize(s);
        // Each side's two parts are added in SQL: 40.0 + 9.9 gives 49.9 for both S and B in this
        // company.
        sqlite3_prepare_v2(db_, "SELECT SearchKey, KihonKyuyoS + TokuteiKyuyoS, KihonKyuyoB + TokuteiKyuyoB FROM tHoken",
                           -1, &s, nullptr);
        while (sqlite3_step(s) == SQLITE_ROW)
            health_[sqlite3_column_int(s, 0)] = {sqlite3_column_double(s, 1), sqlite3_column_double(s, 2)};
        sqlite3_finalize(s);
        sqlite3_prepare_v2(db_, "SELECT SYAHO FROM mReCount", -1, &s, nullptr);
        if (sqlite3_step(s) == SQLITE_ROW)
            counter_ = sqlite3_column_int(s, 0);
        sqlite3_finalize(s);
    }

    // ---- rows of the employee, each read once
    PlainRow* row(int year, int month)
    {
        // Months numbered without a gap over the years: July 2024 is 2024 * 12 + 6 = 24294. The
        // map is therefore in order of time.
        const int idx = year * 12 + month - 1;
        // A month asked for before is answered from memory. An entry with neither flag is a row
        // known to be absent, and gives null without another query.
        if (const auto it = rows_.find(idx); it != rows_.end())
            return it->second.inTable || it->second.touched ? &it->second : nullptr;
        // The entry is made before the query, so that a miss is remembered too. The pointer handed
        // out stays valid while further months are added, because a std::map does not move its
        // elements.
        PlainRow& r = rows_[idx];
        sqlite3_bind_int(find_, 1, key_);
        sqlite3_bind_int(find_, 2, year);
        sqlite3_bind_int(find_, 3, month);
        if (sqlite3_step(find_) == SQLITE_ROW) {
            r.inTable = true;
            r.rowid = sqlite3_column_int64(find_, 0);
            char* p = reinterpret_cast<char*>(&r.p);
            for (size_t i = 0; i < cols_.size(); ++i) {
                // Column 0 is the rowid, so the listed fields start at 1.
                const int c = int(i) + 1;
                void* at = p + cols_[i].at;
                switch (cols_[i].kind) {
                case Int: *static_cast<int*>(at) = sqlite3_column_int(find_, c); break;
                case Cur: *static_cast<Currency*>(at) = plainYen(find_, c); break;
                case Bool: *static_cast<bool*>(at) = sqlite3_column_int(find_, c) != 0; break;
                case Real: *static_cast<double*>(at) = sqlite3_column_double(find_, c); break;
                case Str: {
                    // SQLite's text pointer does not outlast the next step or reset; the QString
                    // made from it is a copy.
                    const unsigned char* t = sqlite3_column_text(find_, c);
                    *static_cast<QString*>(at) = t ? QString::fromUtf8(reinterpret_cast<const char*>(t)) : QString();
                    break;
                }
                }
            }
        }
        // The statement must be reset before the next call can bind new values to it.
        sqlite3_reset(find_);
        return r.inTable ? &r : nullptr;
    }

    // Called after row() has returned null for the month; it fills the entry that recorded the
    // absence. The reference, and the pointer put in made_, hold until rows_ is cleared for the
    // next employee.
    PlainRow& make(int year, int month, bool annualAverage)
    {
        PlainRow& r = rows_[year * 12 + month - 1];
        r = PlainRow();
        r.touched = true;
        r.annualAverage = annualAverage;
        made_.push_back(&r);
        TSyahoParm& p = r.p;
        // The key is drawn here and not at the write, so the order of the calls to make() decides
        // which row gets which key.
        p.SearchKey = ++counter_;
        p.SyainKey = key_;
        p.KaiteiYY = year;
        p.KaiteiMM = month;
        // Slot n holds the month n before the row's own: July gets 6, 5 and 4 in slots 1, 2 and 3,
        // and January gets 12, 11 and 10. Adding 11 keeps the remainder from going negative.
        for (int n = 1; n <= 3; ++n)
            p.SiharaiKisoMM[n] = (month - n + 11) % 12 + 1;
        setRates(p, true);
        setRates(p, false);
        return r;
    }

    // Puts the employee's current rates into RituT or, with teiji false, into Ritu. The SB and SA
    // rows both get the S rates, the BB and BA rows both the B rates.
    void setRates(TSyahoParm& p, bool teiji)
    {
        double (&set)[4][4] = teiji ? p.RituT : p.Ritu;
        for (int i = 0; i < 4; ++i) {
            set[RateSB][i] = set[RateSA][i] = rates_.S[i];
            set[RateBB][i] = set[RateBA][i] = rates_.B[i];
        }
    }

    static void zeroMonths(TSyahoParm& p)
    {
        for (int n = 1; n <= 3; ++n) {
            p.SiharaiKisoDD[n] = p.KisoDD[n] = 0;
            p.HousyuKinsen[n] = p.HousyuGenbutu[n] = p.Kinsen[n] = p.Genbutu[n] = Currency();
        }
        p.KenkoGetugaku = p.KonenGetugaku = Currency();
    }

    static void zeroSecondSet(TSyahoParm& p)
    {
        p.SyuHeikinTeijiW = p.SyuHeikinZuijiW = p.SokyuSiharaiW = p.SyoukyuSaTW = p.SyoukyuSaW = Currency();
        p.SyoukyuTMMW = p.SyoukyuMMW = p.JyuzenY = p.JyuzenM = 0;
        p.IkujiFlg = p.NonHousyuChg = false;
    }

    // Clears what the decisions produce, but leaves the key, the pay months and their figures, the
    // rates and KoteiChingin. The last must survive: employee() still compares it with this
    // month's fixed wage.
    static void resetDecisions(TSyahoParm& p)
    {
        p.SoukeiTeiji = p.HeikinTeiji = p.SyuHeikinTeiji = p.KetteiKenpo = p.KetteiKounen = Currency();
        p.SoukeiZuiji = p.HeikinZuiji = p.SyuHeikinZuiji = p.KaiteiKenpo = p.KaiteiKounen = Currency();
        p.JyuzenKenpo = p.JyuzenKounen = p.SokyuSiharai = p.SyoukyuSa = p.SyoukyuSaT = Currency();
        p.SyoukyuMM = p.SanKisoRepMakeKbn = p.GetuHenRepMakeKbn = p.KoteiChgKbn = p.SyoukyuTMM = 0;
        p.JyuzenYear = p.JyuzenMonth = 0;
        p.Bikou.clear();
        p.SyuseiFlg = p.TeijiFlg = p.TeijiExecFlg = p.ZuijiFlg = p.ZuijiExecFlg = false;
        p.Zuiji8Flg = p.Zuiji910Flg = p.Ikou7Flg = false;
    }

    // ---- the payslip's figures
    int baseDays(const TSyahoSyain& e, const TSyahoMeisai& m) const
    {
        // Part days count as whole ones: 0.5 becomes 1.
        const int absence = int(std::ceil(m.KisoNissu2));
        const int worked = int(std::ceil(m.KisoNissu1));
        // The month's days (the company counts calendar days of the
        // social-insurance month itself).
        const int full = daysInMonth(SyahoWorkYY, SyahoWorkMM);
        if (e.SikyuKbn == 0)
            return full;
        // With absence the count starts from the employee's own working days, without it from the
        // calendar days. Employee 4 has 21 working days and one of absence, so 20.
        if (e.SikyuKbn == 1)
            return (absence > 0 ? int(std::ceil(e.WorkDaysMonth)) : full) - absence;
        return worked;
    }

    // The commuting cost to add to the fixed wage or to the remuneration, by the flag of the item
    // that belongs to that sum. An item missing from the master, not flagged for the sum or not on
    // the payslip adds nothing.
    Currency commutingShare(const TSyahoSyain& e, const TSyahoMeisai& m, bool fixedWage) const
    {
        Currency sum;
        for (const int item : {27, 29}) {
            const auto f = items_.find(item);
            if (f == items_.end() || !(fixedWage ? f->second.second : f->second.first))
                continue;
            // The first slot that holds the item, and the first such slot whose amount was entered
            // by hand.
            int slot = -1, typed = -1;
            for (int i = 0; i < TSyahoMeisai::kSlots; ++i)
                if (m.SikyuKey[i] == item) {
                    if (slot < 0)
                        slot = i;
                    if (typed < 0 && m.SikyuInput[i])
                        typed = i;
                }
            if (slot < 0)
                continue;
            // An entered amount replaces the computed one in the remuneration. The fixed wage is
            // still worked out from the commuting rows.
            if (!fixedWage && typed >= 0) {
                sum += m.SikyuKin[typed];
                continue;
            }
            Currency cost;
            if (const auto c = commuting_.find(e.SearchKey); c != commuting_.end())
                for (const auto& [interval, fare] : c->second) {
                    // The fare per month: 60000 at interval 2 gives 10000. Each row is rounded
                    // down before it is added, so the rounding is per row and not on the sum. An
                    // interval above 2 gives 0 here; its fare times Kintai1Value counts in the
                    // remuneration and is left out of the fixed wage.
                    const double per = interval == 0 ? fare : interval == 1 ? fare / 3 : interval == 2 ? fare / 6 : 0;
                    if (interval <= 2)
                        cost += Currency::fromDouble(funcRoundDown(1, per));
                    else if (!fixedWage)
                        cost += Currency::fromDouble(funcRoundDown(1, fare * m.Kintai1Value));
                }
            // No exemption table: the taxable item is the whole cost, the
            // tax-free one nothing.
            sum += item == 27 ? Currency::fromDouble(funcRoundOff(1, cost.toDouble())) : Currency();
        }
        return sum;
    }

    // Finds the amounts in force in the work month, in this order: a monthly change in that
    // month's row, then in July the annual determination of the same row if withTeiji allows it,
    // else the amounts in the master.
    Previous previous(const TSyahoSyain& e, bool withTeiji)
    {
        Previous v;
        const int w = SyahoWorkMM;
        PlainRow* r = row(SyahoWorkYY, w);
        if (r && r->p.ZuijiFlg) {
            v.kenpo = r->p.KaiteiKenpo;
            v.kounen = r->p.KaiteiKounen;
        } else if (withTeiji && r && w == 7 && r->p.TeijiFlg) {
            v.kenpo = r->p.KetteiKenpo;
            v.kounen = r->p.KetteiKounen;
        } else {
            return {e.KenkoHoken_A, e.KonenHoken_A, e.Housyu, e.JyuzenY, e.JyuzenM};
        }
        // One figure for both insurances: that of health insurance if the employee has it, else
        // that of the pension, else zero.
        v.housyu = e.KenkoFlg ? v.kenpo : e.KonenFlg ? v.kounen : Currency();
        v.year = r->p.KaiteiYY;
        v.month = r->p.KaiteiMM;
        return v;
    }

    static void writePrevious(TSyahoParm& p, const Previous& v)
    {
        p.KenkoGetugaku = v.kenpo;
        p.KonenGetugaku = v.kounen;
        p.Housyu = v.housyu;
        p.JyuzenY = v.year;
        p.JyuzenM = v.month;
    }

    // The same figures go into two sets of fields, KisoDD with Kinsen and Genbutu, and their
    // counterparts for the payment month.
    static void fillMonth(TSyahoParm& p, int slot, int days, Currency cash, Currency kind)
    {
        p.KisoDD[slot] = p.SiharaiKisoDD[slot] = days;
        p.Kinsen[slot] = p.HousyuKinsen[slot] = cash;
        p.Genbutu[slot] = p.HousyuGenbutu[slot] = kind;
    }

    // The step for one employee. It works on rows in memory: those ahead are prepared first, then
    // the month is recorded and decided in them, then the July row is handled, and the rows are
    // written last, when no later part can change them.
    void employee(const TSyahoSyain& e, const TSyahoMeisai& m)
    {
        // row() and make() take the employee from key_, so it is set before either is called.
        key_ = e.SearchKey;
        // made_ points into rows_, so both are emptied together.
        rows_.clear();
        made_.clear();
        const auto h = health_.find(e.Todohuken);
        rates_ = funcSyahoRatesOf(h == health_.end() ? 0.0 : h->second.first, h == health_.end() ? 0.0 : h->second.second);
        const int y = SyahoWorkYY, w = SyahoWorkMM;
        // Year and month n after the work month: for October 2024, n = 3 gives January 2025 and n
        // = 4 February 2025.
        auto ahead = [&](int n) { return std::pair{y + (w - 1 + n) / 12, (w - 1 + n) % 12 + 1}; };
        // Employee 5 in June: 300000 of pay and a 10000 commuting share make 310000, here and in
        // the remuneration below.
        const Currency fixed = m.KoteiChingin + commutingShare(e, m, true);
        const Currency cash = m.HousyuKinsen + commutingShare(e, m, false);
        const Currency kind = m.HousyuGenbutu;

        // The rows four and three months ahead.
        for (const int n : {4, 3}) {
            const auto [yy, mm] = ahead(n);
            PlainRow* r = row(yy, mm);
            if (!r) {
                // A new row starts with this month's fixed wage, so the comparison further down
                // finds no change for a row made just now at three months ahead.
                r = &make(yy, mm, true);
                r->p.KoteiChingin = fixed;
            }
            // The row four ahead gets no figures yet, so whatever it held is wiped. This month's
            // fixed wage is kept in it as the basis of comparison for the next month, when the
            // same row is three ahead.
            if (n == 4) {
                zeroMonths(r->p);
                r->p.KoteiChingin = fixed;
                r->p.Housyu = Currency();
                setRates(r->p, true);
                setRates(r->p, false);
                zeroSecondSet(r->p);
            }
            resetDecisions(r->p);
            r->touched = true;
        }

        // The month in the three rows whose pay months hold it.
        const int days = baseDays(e, m);
        bool zuiji8 = false, july910 = false;
        // These flags are taken before the loop below runs. A July mark that this step sets itself
        // therefore first counts in a later month's step.
        if (PlainRow* j = row(y, 7)) {
            zuiji8 = j->p.ZuijiFlg && j->p.Zuiji8Flg;
            july910 = j->p.Zuiji910Flg;
        }
        auto changed = [&](int month) {
            PlainRow* r = row(y, month);
            return r && r->p.ZuijiFlg;
        };
        const bool moved910 = july910 && (changed(8) || changed(9));
        const Previous prev = previous(e, true);
        bool markJuly = false;
        // The row d months ahead has the work month in slot d: in June, July takes it in slot 1,
        // August in slot 2 and September in slot 3.
        for (int d = 1; d <= 3; ++d) {
            const auto [yy, mm] = ahead(d);
            PlainRow* r = row(yy, mm);
            // Rows one and two ahead can be absent when no earlier month was run: in January of a
            // company without history, those of February and March are skipped. The row three
            // ahead exists by now.
            if (!r)
                continue;
            TSyahoParm& p = r->p;
            fillMonth(p, d, days, cash, kind);
            // Keeps amounts already settled around the annual determination from being
            // overwritten. The October row takes the amounts in July and holds them in August and
            // September, unless the July row has a change marked Zuiji8Flg, or is marked
            // Zuiji910Flg while the August or September row has a change. The August row is
            // likewise left alone in July, and the September row in July and August. Other rows
            // take the amounts each time.
            const bool writePrev = mm == 8    ? w != 7 || zuiji8
                                   : mm == 9  ? (w != 7 && w != 8) || zuiji8 || moved910
                                   : mm == 10 ? w == 7 || ((w == 8 || w == 9) && (zuiji8 || moved910))
                                              : true;
            if (writePrev)
                writePrevious(p, prev);
            // Compares with the fixed wage stored a month earlier, when this row was four ahead.
            // For employee 5 in August the November row holds July's 310000 against 350000 now, so
            // the result is 1.
            if (d == 3)
                p.KoteiChgKbn = fixed > p.KoteiChingin ? 1 : fixed < p.KoteiChingin ? -1 : 0;
            // Slot 1 is the last of the row's pay months, so the row is complete once it holds the
            // work month.
            if (p.SiharaiKisoMM[1] == w) {
                // The decision routine works on the global SyahoParm, so the row is copied in and
                // the result copied back.
                SyahoParm = p;
                procZuijiKaitei(grades_, e);
                // A change decided in June sits in the July row and is marked there at once. One
                // decided in July or August sits in the August or September row, but the mark
                // belongs to July's, hence markJuly.
                if (SyahoParm.ZuijiFlg) {
                    if (w == 6)
                        SyahoParm.Zuiji8Flg = true;
                    if (w == 7 || w == 8)
                        markJuly = true;
                }
                p = SyahoParm;
                // After the copy back, which would otherwise overwrite these rates.
                setRates(p, false);
            }
            r->touched = true;
        }
        if (markJuly)
            if (PlainRow* j = row(y, 7)) {
                j->p.Zuiji910Flg = true;
                j->touched = true;
            }

        // April to June: the July row of the annual determination.
        if (w >= 4 && w <= 6) {
            const Previous before = previous(e, false);
            PlainRow* j = row(y, 7);
            // April always finds the July row, which is three ahead and was prepared above. In May
            // or June it can be absent if no earlier month was run; made here, it gets NULL as its
            // annual average and not 0.
            if (!j) {
                j = &make(y, 7, false);
                resetDecisions(j->p);
            }
            // April goes to slot 3, May to slot 2 and June to slot 1.
            fillMonth(j->p, 7 - w, days, cash, kind);
            writePrevious(j->p, before);
            // June completes the three months. The loop above has already decided the monthly
            // change on this same row, so the annual determination works on a row that carries
            // that result.
            if (w == 6) {
                SyahoParm = j->p;
                procTeijiKettei(grades_, e);
                j->p = SyahoParm;
                setRates(j->p, true);
            }
            j->touched = true;
        }

        // Each row written once: the new ones in the order they were made.
        for (PlainRow* r : made_)
            write(*r);
        // Rows made in this step have inTable false, so they are not written a second time here.
        // Rows that were merely read are skipped.
        for (auto& [idx, r] : rows_)
            if (r.inTable && r.touched)
                write(r);
    }

    void write(const PlainRow& r)
    {
        sqlite3_stmt* s = r.inTable ? update_ : insert_;
        const char* p = reinterpret_cast<const char*>(&r.p);
        for (size_t i = 0; i < cols_.size(); ++i) {
            const int c = int(i) + 1;
            const void* at = p + cols_[i].at;
            switch (cols_[i].kind) {
            case Int: sqlite3_bind_int(s, c, *static_cast<const int*>(at)); break;
            case Cur: sqlite3_bind_double(s, c, static_cast<const Currency*>(at)->toDouble()); break;
            case Bool: sqlite3_bind_int(s, c, *static_cast<const bool*>(at)); break;
            case Real: sqlite3_bind_double(s, c, *static_cast<const double*>(at)); break;
            case Str: {
                // These bytes live only to the end of this case, so SQLite is told to take its own
                // copy.
                const QByteArray t = static_cast<const QString*>(at)->toUtf8();
                // differences() compares storage types, so NULL and an empty text would count as a
                // difference.
                if (t.isEmpty())
                    sqlite3_bind_null(s, c);
                else
                    sqlite3_bind_text(s, c, t.constData(), int(t.size()), SQLITE_TRANSIENT);
                break;
            }
            }
        }
        // The one parameter whose meaning depends on the statement: the rowid for an UPDATE,
        // NenkanHeikin for an INSERT.
        const int last = int(cols_.size()) + 1;
        if (r.inTable)
            sqlite3_bind_int64(s, last, r.rowid);
        else if (r.annualAverage)
            sqlite3_bind_double(s, last, 0);
        else
            sqlite3_bind_null(s, last);
        sqlite3_step(s);
        sqlite3_reset(s);
    }

    sqlite3* db_;
    GradeTable& grades_;
    std::vector<Column> cols_;
    sqlite3_stmt *find_ = nullptr, *update_ = nullptr, *insert_ = nullptr;
    std::vector<TSyahoSyain> employees_;
    std::map<int, std::pair<bool, bool>> items_;  // remuneration, fixed wage
    // By employee: interval and fare of each commuting row.
    std::map<int, std::vector<std::pair<int, double>>> commuting_;
    std::map<int, std::pair<double, double>> health_;
    // The last key drawn; make() adds one before it uses it.
    int counter_ = 0;
    int key_ = 0;
    TSyahoRates rates_;
    std::map<int, PlainRow> rows_;  // of the employee, by month index; absent ones too
    // Pointers into rows_, in the order the keys were drawn.
    std::vector<PlainRow*> made_;
};

[[gnu::noinline]] double runPlain(const QString& file, GradeTable& grades, int month)
{
    // The same two calls as in stepMonth; PlainStep then reads the work month from the globals.
    KaisyaDef.KyuyoSyoriMM = month;
    procSyahoYMSet();
    return bench::plainTransactionMs(file, [&](sqlite3* db) {
        // Built inside the callback, so preparing the statements and reading the masters belong to
        // the run, and the statements are finalised before the callback returns.
        PlainStep step(db, grades);
        step.run(month);
    });
}

// Fields of the revision rows and the counter that differ between two
// results.
int differences(const QString& a, const QString& b)
{
    sqlite3 *da = nullptr, *db = nullptr;
    sqlite3_open_v2(a.toUtf8().constData(), &da, SQLITE_OPEN_READONLY, nullptr);
    sqlite3_open_v2(b.toUtf8().constData(), &db, SQLITE_OPEN_READONLY, nullptr);
    int diff = 0;
    // A fixed order lets the rows of the two files be paired one by one; SearchKey last settles
    // the order of rows for the same employee and month.
    for (const char* sql : {"SELECT * FROM tSyaho ORDER BY SyainKey, KaiteiYY, KaiteiMM, SearchKey",
                            "SELECT SYAHO FROM mReCount"}) {
        sqlite3_stmt *sa = nullptr, *sb = nullptr;
        sqlite3_prepare_v2(da, sql, -1, &sa, nullptr);
        sqlite3_prepare_v2(db, sql, -1, &sb, nullptr);
        for (;;) {
            const int ra = sqlite3_step(sa), rb = sqlite3_step(sb);
            // One result has more rows than the other. That counts once and ends this query, as
            // the rest can no longer be paired.
            if (ra != rb) {
                ++diff;
                break;
            }
            if (ra != SQLITE_ROW)
                break;
            for (int c = 0; c < sqlite3_column_count(sa); ++c) {
                // The types are taken before any value is read as text, since such a read may
                // convert the value and leave its type undefined. They must agree as well: an
                // integer 0 and a real 0.0 differ.
                const int ta = sqlite3_column_type(sa, c), tb = sqlite3_column_type(sb, c);
                const bool same = ta == tb && (ta == SQLITE_NULL || (ta == SQLITE_FLOAT
                                                                          ? sqlite3_column_double(sa, c) == sqlite3_column_double(sb, c)
                                                                          : std::strcmp(reinterpret_cast<const char*>(sqlite3_column_text(sa, c)),
                                                                                        reinterpret_cast<const char*>(sqlite3_column_text(sb, c))) == 0));
                // The count goes on past five, but only the first five differences are printed.
                if (!same && diff++ < 5)
                    std::fprintf(stderr, "differs: row of employee %s, %s/%s, field %s: %s against %s\n",
                                 sqlite3_column_text(sa, 1), sqlite3_column_text(sa, 2), sqlite3_column_text(sa, 3),
                                 sqlite3_column_name(sa, c), sqlite3_column_text(sa, c), sqlite3_column_text(sb, c));
            }
        }
        // A connection with open statements refuses to close, so these go first.
        sqlite3_finalize(sa);
        sqlite3_finalize(sb);
    }
    sqlite3_close(da);
    sqlite3_close(db);
    return diff;
}

}  // namespace

// Runs the chosen cases in a temporary folder and returns 1 if any field differed, so a mismatch
// fails the run however good the times are.
int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    const int employees = argc > 1 ? std::atoi(argv[1]) : 1000;
    // At least one round, so the medians have a value to work on.
    const int rounds = argc > 2 ? std::max(1, std::atoi(argv[2])) : 3;
    const int onlyMonth = argc > 3 ? std::atoi(argv[3]) : 0;
    // -1 stands for both cases, because 0 is itself a valid number of years.
    const int onlyHistory = argc > 4 ? std::atoi(argv[4]) : -1;

    QTemporaryDir drive;
    qputenv("WAGEDESK_DRIVE", drive.path().toLocal8Bit());
    const QString kubunFolder = bench::layBenchKubun(drive.path());
    if (kubunFolder.isEmpty())
        return 1;
    setCompany();
    // One grade table serves both sides, so its loading favours neither.
    GradeTable grades{db::Database(kubunFolder)};

    int failures = 0;
    for (const int history : {0, 10}) {
        if (onlyHistory >= 0 && history != onlyHistory)
            continue;
        const QString folder = drive.path() + QStringLiteral("/company%1").arg(history);
        QDir().mkpath(folder);
        db::Database company(folder);
        fill(company, employees, history);
        // All ten months are run in order, even if one alone is measured, because a month builds
        // on the rows of those before: the November row that October decides is prepared in July
        // and filled in August and September.
        for (int m = 1; m <= 10; ++m) {
            if ((m == 6 || m == 10) && (onlyMonth == 0 || m == onlyMonth)) {
                // Each round on a copy of the company as the month found it.
                const QString before = drive.path() + QStringLiteral("/before");
                QDir().mkpath(before);
                db::backupFile(folder, before);
                std::vector<double> ours, plain;
                int diff = 0;
                for (int r = 0; r < rounds; ++r) {
                    const QString mine = drive.path() + QStringLiteral("/ours%1").arg(r);
                    const QString theirs = drive.path() + QStringLiteral("/plain%1").arg(r);
                    for (const QString& f : {mine, theirs}) {
                        QDir().mkpath(f);
                        db::backupFile(before, f);
                    }
                    {
                        // The inner block closes our copy before the plain run starts and before
                        // its file is opened for the comparison.
                        const db::Database copy(mine);
                        ours.push_back(runOurs(copy, grades, m));
                    }
                    plain.push_back(runPlain(theirs + QStringLiteral("/tables.sqlite3"), grades, m));
                    // One comparison is enough: every round starts from the same state and
                    // computes the same figures.
                    if (r == 0)
                        diff = differences(mine + QStringLiteral("/tables.sqlite3"),
                                           theirs + QStringLiteral("/tables.sqlite3"));
                }
                failures += diff;
                const double o = bench::median(ours), p = bench::median(plain);
                std::printf("social-insurance step, month %2d, %d employees, %2d years of history: ours %.1f ms, "
                            "plain %.1f ms, ratio %.2f%s\n",
                            m, employees, history, o, p, o / p,
                            diff ? qPrintable(QStringLiteral(" (%1 fields differ)").arg(diff)) : "");
                std::fflush(stdout);
                const std::string path = std::string(m == 6 ? "syaho-june" : "syaho-october") + (history ? "-history" : "");
                bench::reportRatio(path.c_str(), employees, o, p);
            }
            // Moves the company itself on by one month. It is needed after a measured month too,
            // as the rounds worked on copies and left the company as it was.
            stepMonth(company, grades, m);
        }
    }
    return failures ? 1 : 0;
}
