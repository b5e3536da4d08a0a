// The amounts a payslip's calculation forms, on a company made by the
// new-company set-up (layout 1 月給者: fixed payments 14 17 18 19 in slots
// 1-4, calculated payments 23 24 25 72 in slots 5-8, commuting 29 and 27,
// totals 28 30 31; deductions 35-42 in slots 1-8, 43 in slot 28; totals
// 57 53 52 58 54 55 56), the installed tables as the set-up lays them.
// Expected tax amounts come from the rules' own routines over the installed
// tables, never from figures written here.
#include "engine/tests/CompanyTables.h"
#include "engine/tests/EngineFixture.h"

#include "engine/dmMeisai.h"
#include "engine/EngineData.h"
#include "engine/PayRules.h"
#include "engine/PayslipBatch.h"
#include "engine/PayslipColumns.h"
#include "engine/ReceivedSlots.h"
#include "foundation/core/uGlobal.h"
#include "platform/db/Query.h"

namespace wd::enginetest {
namespace {

namespace mc = payslip::meisai;
const QString kCaption = QStringLiteral("test");

using engine::Kou;

class PayslipCalc : public EngineCompany {
protected:
    void SetUp() override
    {
        EngineCompany::SetUp();
        KaisyaDef.SyotokuWay = 1;  // by the monthly table
        addEmployee({.key = 1, .nyusyaDay = encodeDate(2020, 4, 1)});
        price(1, 14, 300000);
    }

    void price(int syain, int item, qint64 yen)
    {
        db::Table t(company(), QStringLiteral("tSKoteiT.DB"));
        t.append();
        t.field(QStringLiteral("Syain")).setAsInteger(syain);
        t.field(QStringLiteral("RowID")).setAsInteger(item);
        t.field(QStringLiteral("SikyuKbn")).setAsInteger(0);
        t.field(QStringLiteral("KomokuKbn")).setAsInteger(0);
        t.field(QStringLiteral("Komoku")).setAsInteger(item);
        t.field(QStringLiteral("Tanka")).setAsCurrency(double(yen));
        t.post();
    }

    void formula(int item, const QString& coded)
    {
        setFields(QStringLiteral("mKoumoku.db"), QStringLiteral("SearchKey"), item,
                  {{"KeisanKubun", 1}, {"KeisanSikiTrue", coded}, {"JyoukenSiki", QString()}});
    }

    static Currency yen(qint64 v) { return Currency::fromYen(v); }

    // The amount of the slot holding an item on the current payslip.
    static Currency sikyu(int key)
    {
        for (int s = 1; s <= kSikyuSlots; ++s)
            if (CurMeisai.SikyuKey[s] == key)
                return CurMeisai.SikyuKin[s];
        return yen(-1);
    }
    static Currency koujo(int key)
    {
        for (int s = 1; s <= kKoujoSlots; ++s)
            if (CurMeisai.KoujoKey[s] == key)
                return CurMeisai.KoujoKin[s];
        return yen(-1);
    }
    static Currency gokei(int key)
    {
        for (int s = 1; s <= kGokeiSlots; ++s)
            if (CurMeisai.GokeiKey[s] == key)
                return CurMeisai.GokeiKin[s];
        return yen(-1);
    }

    // April's salary of an employee (or another month's, or a bonus
    // round's), calculated again from his stored payslip with the given
    // changes between reading and calculating.
    bool recalculate(int key, const std::function<void()>& entered = {}, int round = 4, int kind = 0)
    {
        CurShikyuKai = round;
        CurDesignKey = 0;
        const bool found = funcSyainChange(key, kind, true, kCaption);
        if (!found)
            funcSyainChange(key, kind, false, kCaption);
        procMeisaiDataRead(found ? 1 : 0);
        if (entered)
            entered();
        if (!funcMeisaiDataKeisan(found ? 1 : 0, kind, kCaption))
            return false;
        return funcMeisaiDataWrite(found ? 1 : 0, kind, kCaption);
    }

    // The payslip's attendance values entered as month holds them by item,
    // every other slot 0.
    static std::function<void()> entering(std::map<int, double> month)
    {
        return [month = std::move(month)] {
            for (int s = 1; s <= kKintaiSlots; ++s) {
                const auto it = month.find(CurMeisai.KintaiKey[s]);
                CurMeisai.KintaiJikan[s] = it == month.end() ? 0 : it->second;
            }
        };
    }

    // A stored payment row of the year (the calculated one).
    void yearEndRow(int kind, int kai, qint64 kazei, qint64 syaho, qint64 zeigaku)
    {
        db::Table t(company(), QStringLiteral("tNenchoMeisai.DB"));
        addRow(t, {{"Syain", 1}, {"SikyuKbn", kind}, {"SikyuKai", kai}, {"InputKbn", 0}, {"KazeiSikyu", kazei},
                   {"SyahoKoujyo", syaho}, {"CalcZeigaku", zeigaku}, {"Genzei", 0}, {"FuyouSu", 0}});
    }
    double stored(const QString& sql)
    {
        db::Query q(company(), sql);
        q.open();
        return q.eof() ? -1 : q.field(0).asFloat();
    }

    static Currency tableTax(int dependants, Currency base, const QDate& paid = QDate(2024, 4, 25))
    {
        const engine::MonthlyTaxTable& t = engine::monthlyTaxTable(db::Database(QStringLiteral("KeltonKubun")), paid);
        return engine::monthlyTaxByTable(t, Kou, dependants, base);
    }
};

TEST_F(PayslipCalc, SalaryFromUnitPricesToNetPay)
{
    setFields(QStringLiteral("tFuyouSet.DB"), QStringLiteral("Syain"), 1, {{"SumNinzu", 2}});
    setFields(QStringLiteral("mSyain.DB"), QStringLiteral("SearchKey"), 1,
              {{"ChosyuKbn", 0}, {"JyuminTaxFlg", false}, {"JyuminTax7", 12300}, {"JyuminTax6", 12800}});
    price(1, 17, 20000);
    ASSERT_TRUE(funcTableOpen(kCaption));
    ASSERT_TRUE(recalculate(1));

    EXPECT_EQ(sikyu(14), yen(300000));
    EXPECT_EQ(sikyu(17), yen(20000));
    EXPECT_EQ(sikyu(18), yen(0));  // no price: 0
    EXPECT_EQ(sikyu(28), yen(320000));
    EXPECT_EQ(sikyu(31), yen(320000));
    EXPECT_EQ(koujo(40), yen(320000));  // no insurance joined
    const Currency tax = tableTax(2, yen(320000));
    EXPECT_GT(tax, Currency());
    EXPECT_EQ(koujo(41), tax);
    EXPECT_EQ(CurMeisai.CalcZeigaku, tax);
    EXPECT_EQ(koujo(42), yen(12300));  // resident tax of a month other than June
    EXPECT_EQ(koujo(43), tax + yen(12300));
    EXPECT_EQ(gokei(57), yen(320000) - tax - yen(12300));
    EXPECT_EQ(gokei(58), gokei(57));
    EXPECT_EQ(gokei(56), gokei(58));  // no transfer rows: all in cash

    // Stored as formed, and read back the same.
    const TMeisai formed = CurMeisai;
    ASSERT_TRUE(funcSyainChange(1, 0, true, kCaption));
    procMeisaiDataRead(1);
    EXPECT_EQ(CurMeisai.SikyuKin, formed.SikyuKin);
    EXPECT_EQ(CurMeisai.KoujoKin, formed.KoujoKin);
    EXPECT_EQ(CurMeisai.GokeiKin, formed.GokeiKin);
    EXPECT_TRUE(notice_.messages.isEmpty()) << notice_.messages.join('\n').toStdString();
}

// The recalculation of everybody takes the round's own month's resident
// tax, or June's and July's where the employee pays by those two alone.
TEST_F(PayslipCalc, TheBatchRecalculationTakesTheRoundsResidentTax)
{
    const struct {
        int month;
        bool byMonth;  // JyuminTaxFlg
        qint64 tax;
    } cases[] = {{8, true, 1008}, {6, false, 1006}, {9, false, 1007}, {7, true, 1007}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.month);
        setCalendar(2024, {}, c.month, 0);
        ASSERT_TRUE(funcTableOpen(kCaption));
        ASSERT_TRUE(runOne(1, 0));
        ASSERT_TRUE(funcTableClose(kCaption));
        QVariantMap taxes{{"ChosyuKbn", 0}, {"JyuminTaxFlg", c.byMonth}};
        for (int m = 1; m <= 12; ++m)
            taxes.insert(QStringLiteral("JyuminTax%1").arg(m), 1000 + m);
        setFields(QStringLiteral("mSyain.DB"), QStringLiteral("SearchKey"), 1, taxes);
        ASSERT_TRUE(funcAllReCalc(1, kCaption));
        db::Query q(company(), QStringLiteral("SELECT * FROM tMeisai WHERE ShikyuKubun = 0 AND ShikyuKai = :M"));
        q.bind(QStringLiteral("M"), c.month);
        q.open();
        ASSERT_FALSE(q.eof());
        Currency stored = yen(-1);
        for (int s = 1; s <= kKoujoSlots; ++s)
            if (q.field(mc::koujoKey(s)).asInteger() == 42)
                stored = Currency::fromDouble(q.field(mc::koujoKey(s) + 1).asCurrency());
        EXPECT_EQ(stored, yen(c.tax));
    }
}

// The recalculation of everybody reads a payslip without the values of the
// slots its layout leaves empty. It writes what a recalculation of each
// payslip alone writes: a slot whose item has left the layout is emptied,
// a stray value under no item stays, an amount typed by hand stays. A
// payslip read for another layout is read whole.
TEST_F(PayslipCalc, TheBatchRecalculationWritesWhatEachAloneWrites)
{
    namespace ic = payslip::input;
    for (int k = 2; k <= 4; ++k) {
        addEmployee({.key = k, .nyusyaDay = encodeDate(2020, 4, 1)});
        price(k, 14, 280000 + 10000 * k);
        // The paid leave left, which the payslip's attendance shows.
        setFields(QStringLiteral("tYukyu.DB"), QStringLiteral("Syain"), k, {{"YukyuZan", 2.5 * k}, {"ZanTime", 4.0}});
    }
    price(4, 17, 9000);
    ASSERT_TRUE(funcTableOpen(kCaption));
    for (int k = 1; k <= 4; ++k)
        ASSERT_TRUE(runOne(k, 0));
    ASSERT_TRUE(funcTableClose(kCaption));
    // Slots the layout leaves empty, as a payslip shows them, and the slot
    // of item 17.
    std::vector<int> pay, ded, att;
    int slot17 = 0;
    {
        db::Query q(company(), QStringLiteral("SELECT * FROM tMeisai WHERE SyainKey = 2"));
        q.open();
        for (int s = 1; s <= kSikyuSlots; ++s) {
            const int key = q.field(mc::sikyuKey(s)).asInteger();
            if (key == 0)
                pay.push_back(s);
            else if (key == 17)
                slot17 = s;
        }
        for (int s = 1; s <= kKoujoSlots; ++s)
            if (q.field(mc::koujoKey(s)).asInteger() == 0)
                ded.push_back(s);
        for (int s = 1; s <= kKintaiSlots; ++s)
            if (q.field(mc::kintaiKey(s)).asInteger() == 0)
                att.push_back(s);
    }
    ASSERT_GE(pay.size(), 2u);
    ASSERT_FALSE(ded.empty());
    ASSERT_FALSE(att.empty());
    ASSERT_NE(slot17, 0);
    const auto setCells = [&](const QString& table, int syain, const std::vector<std::pair<int, QVariant>>& cells) {
        db::Table t(company(), table);
        ASSERT_TRUE(t.locate(QStringLiteral("SyainKey"), {syain}));
        t.edit();
        for (const auto& [col, v] : cells)
            t.field(col).setValue(v);
        t.post();
    };
    const auto stray = [&] {
        // Employee 2: items the layout no longer has there.
        setCells(QStringLiteral("tMeisai.DB"), 2,
                 {{mc::sikyuKey(pay[0]), 17}, {mc::sikyuKey(pay[0]) + 1, 5000},
                  {mc::koujoKey(ded[0]), 36}, {mc::koujoKey(ded[0]) + 1, 800},
                  {mc::kintaiKey(att[0]), 3}, {mc::kintaiKey(att[0]) + 1, 7.5}});
        setCells(QStringLiteral("tMeisaiInput.DB"), 2, {{ic::sikyuInput(pay[0]), true}, {ic::koujoInput(ded[0]), true}});
        // Employee 3: values under no item, and a margin line and a day
        // count, which no calculation reads.
        setCells(QStringLiteral("tMeisai.DB"), 3,
                 {{mc::sikyuKey(pay[1]) + 1, 777}, {mc::koujoKey(ded[0]) + 1, 55}, {mc::kintaiKey(att[0]) + 1, 2.5},
                  {mc::rangaiMei(1), QStringLiteral("立替精算")}, {mc::rangaiMei(1) + 1, 1200}, {mc::KinmuSuu, 19}});
        setCells(QStringLiteral("tMeisaiInput.DB"), 3, {{ic::sikyuInput(pay[1]), true}});
        // Employee 4: an amount typed over his unit price.
        setCells(QStringLiteral("tMeisai.DB"), 4, {{mc::sikyuKey(slot17) + 1, 12345}});
        setCells(QStringLiteral("tMeisaiInput.DB"), 4, {{ic::sikyuInput(slot17), true}});
    };
    // Every cell of both tables, a row a line.
    const auto rows = [&] {
        std::vector<std::string> out;
        for (const char* sql : {"SELECT * FROM tMeisai ORDER BY SearchKey", "SELECT * FROM tMeisaiInput ORDER BY MeisaiKey"}) {
            db::Query q(company(), QString::fromLatin1(sql));
            q.open();
            for (; !q.eof(); q.next()) {
                QStringList row;
                for (int c = 0; c < q.fieldCount(); ++c)
                    row.append(q.field(c).isNull() ? QStringLiteral("-") : q.field(c).asString());
                out.push_back(row.join(QLatin1Char(';')).toStdString());
            }
        }
        return out;
    };

    stray();
    ASSERT_TRUE(funcTableOpen(kCaption));
    for (int k = 1; k <= 4; ++k)
        ASSERT_TRUE(funcSyainReCalc(k, 1, kCaption));
    ASSERT_TRUE(funcTableClose(kCaption));
    const std::vector<std::string> alone = rows();

    stray();
    ASSERT_TRUE(funcAllReCalc(1, kCaption));
    EXPECT_EQ(rows(), alone);
    const auto cell = [&](const char* table, const char* key, int syain, int col) {
        db::Query q(company(), QStringLiteral("SELECT * FROM %1 WHERE %2 = %3").arg(QLatin1String(table), QLatin1String(key)).arg(syain));
        q.open();
        return q.field(col).asFloat();
    };
    EXPECT_EQ(cell("tMeisai", "SyainKey", 2, mc::sikyuKey(pay[0])), 0);
    EXPECT_EQ(cell("tMeisai", "SyainKey", 2, mc::sikyuKey(pay[0]) + 1), 0);
    EXPECT_EQ(cell("tMeisaiInput", "SyainKey", 2, ic::sikyuInput(pay[0])), 0);
    EXPECT_EQ(cell("tMeisai", "SyainKey", 2, mc::kintaiKey(att[0]) + 1), 0);
    EXPECT_EQ(cell("tMeisai", "SyainKey", 3, mc::sikyuKey(pay[1]) + 1), 777);
    EXPECT_EQ(cell("tMeisaiInput", "SyainKey", 3, ic::sikyuInput(pay[1])), 1);
    EXPECT_EQ(cell("tMeisai", "SyainKey", 3, mc::kintaiKey(att[0]) + 1), 2.5);
    EXPECT_EQ(cell("tMeisai", "SyainKey", 4, mc::sikyuKey(slot17) + 1), 12345);
    int leaveSlot = 0;
    for (int s = 1; s <= kKintaiSlots; ++s)
        if (cell("tMeisai", "SyainKey", 3, mc::kintaiKey(s)) == ItemKey::PaidLeaveLeft)
            leaveSlot = s;
    ASSERT_NE(leaveSlot, 0);
    EXPECT_EQ(cell("tMeisai", "SyainKey", 3, mc::kintaiKey(leaveSlot) + 1), 7.5);

    // Read fields made for a layout with every slot empty, in a run's
    // transaction as the batch's, first for the payslip with a typed amount.
    stray();
    ASSERT_TRUE(funcTableOpen(kCaption));
    {
        db::Transaction tr(company());
        TLayoutKeys none;
        none.designKey = 1;
        procMeisaiReadFields(&none);
        for (int k : {4, 1, 2, 3})
            ASSERT_TRUE(funcSyainReCalc(k, 1, kCaption));
        procMeisaiReadFields(nullptr);
        tr.commit();
    }
    ASSERT_TRUE(funcTableClose(kCaption));
    EXPECT_EQ(rows(), alone);
    EXPECT_TRUE(notice_.errors.isEmpty()) << notice_.errors.join('\n').toStdString();
}

// A run reads every employee's dependants at once, in whatever order the
// rows were stored; where two rows read as one employee (a key stored as
// 2 and as 2.2), the one the table's index puts first counts, as a read in
// the index's order finds it.
TEST_F(PayslipCalc, DependantsOfARunInTheIndexsOrderWhateverTheStoredOrder)
{
    struct Case {
        const char* what;
        const char* rows;  // (Syain, SumNinzu), in the order stored
        int counts[4];     // of employees 0 to 3
    };
    const Case cases[] = {
        {"stored backwards", "(3, 1), (2, 4), (1, 5)", {0, 5, 4, 1}},
        {"a key in two forms", "(3, 1), (2.2, 7), (1, 5), (2, 4)", {0, 5, 4, 1}},
    };
    for (const Case& c : cases) {
        db::Query(company(), QStringLiteral("DELETE FROM tFuyouSet")).execSQL();
        db::Query(company(), QStringLiteral("INSERT INTO tFuyouSet (Syain, SumNinzu) VALUES %1").arg(QLatin1String(c.rows)))
            .execSQL();
        ASSERT_TRUE(funcTableOpen(kCaption));
        // The first employee asked is read alone, the second reads them all.
        for (int syain : {3, 1, 2, 0, 3})
            EXPECT_EQ(engine::dependantCount(syain), c.counts[syain]) << c.what << ", employee " << syain;
    }
}

// The payment's year-end row is written with the payslip, in its
// transaction: once per payment, rewritten by every recalculation, never
// over a corrected row, and not at all when the payslip is not written.
TEST_F(PayslipCalc, TheWriteCarriesThePaymentsYearEndRow)
{
    setFields(QStringLiteral("tFuyouSet.DB"), QStringLiteral("Syain"), 1, {{"SumNinzu", 2}});
    const auto row = [&](int input) {
        db::Query q(company(), QStringLiteral("SELECT FuyouSu, KazeiSikyu, SyahoKoujyo, CalcZeigaku, Genzei"
                                              " FROM tNenchoMeisai WHERE Syain = 1 AND SikyuKbn = 0 AND SikyuKai = 4"
                                              " AND InputKbn = :I"));
        q.bind(QStringLiteral("I"), input);
        QStringList cells;
        for (q.open(); !q.eof(); q.next())
            for (int c = 0; c < 5; ++c)
                cells << QString::number(q.field(c).asFloat());
        return cells.join(u' ');
    };
    ASSERT_TRUE(funcTableOpen(kCaption));
    ASSERT_TRUE(recalculate(1));
    const Currency tax = tableTax(2, yen(300000));
    EXPECT_EQ(row(0), QStringLiteral("2 300000 0 %1 0").arg(tax.toDouble()));

    // A corrected row of the payment (from the older product's data) stays
    // beside the calculated one, which follows the payslip.
    db::Table rows(company(), QStringLiteral("tNenchoMeisai.DB"));
    addRow(rows, {{"Syain", 1}, {"SikyuKbn", 0}, {"SikyuKai", 4}, {"InputKbn", 1}, {"KazeiSikyu", 1},
                  {"SyahoKoujyo", 2}, {"CalcZeigaku", 3}, {"Genzei", 4}, {"FuyouSu", 5}});
    // A tax typed by hand is the tax the payment withheld.
    ASSERT_TRUE(recalculate(1, [] {
        CurMeisai.SikyuKey[1] = 14;
        CurMeisai.SikyuKin[1] = yen(280000);
        CurMeisai.SikyuInput[1] = true;
        CurMeisai.KoujoKey[7] = 41;
        CurMeisai.KoujoKin[7] = yen(5000);
        CurMeisai.KoujoInput[7] = true;
    }));
    EXPECT_EQ(row(0), QStringLiteral("2 280000 0 5000 0"));
    EXPECT_EQ(row(1), QStringLiteral("5 1 2 3 4"));
    EXPECT_EQ(count(QStringLiteral("tNenchoMeisai")), 2);

    // A year-end row that cannot be written keeps the payslip from being
    // written too.
    company().execSQL(QStringLiteral("CREATE TRIGGER no_year_end BEFORE UPDATE ON tNenchoMeisai"
                                     " BEGIN SELECT RAISE(ABORT, 'injected'); END"));
    EXPECT_FALSE(recalculate(1, [] { CurMeisai.SikyuKin[1] = yen(250000); }));
    EXPECT_FALSE(notice_.errors.isEmpty());
    db::Query stored(company(), QStringLiteral("SELECT SikyuKin1 FROM tMeisai WHERE SyainKey = 1"));
    stored.open();
    EXPECT_EQ(stored.field(0).asFloat(), 280000);
    EXPECT_EQ(row(0), QStringLiteral("2 280000 0 5000 0"));
}

// The payment that settles an employee's year-end adjustment withholds
// the settlement in place of its own tax. His 2026: months 1-11 paid
// 1,895,000 with 330,000 of insurance and 11,000 of tax, December 300,000
// without insurance: 2,195,000 and 330,000, whose annual tax is 4,200 (a
// worked case of the year-end rules of 2026), so December refunds 6,800.
TEST_F(PayslipCalc, TheDecemberSalarySettlesTheAdjustmentOfItsEmployees)
{
    setCalendar(2026, {encodeDate(2026, 12, 28)}, 12, 1);
    for (int m = 1; m <= 11; ++m)
        yearEndRow(0, m, m == 11 ? 175000 : 172000, 30000, 1000);
    ASSERT_TRUE(funcTableOpen(kCaption));
    const Currency regular = tableTax(0, yen(300000), QDate(2026, 12, 25));
    ASSERT_GT(regular, Currency());
    const QString result = QStringLiteral("SELECT %1 FROM tNenchoData WHERE Syain = 1");

    const struct {
        const char* who;
        int method;
        QVariant calcFlg;  // of his result row; none: by his GensenKbn
        Currency tax;
    } cases[] = {
        {"adjusted with the December salary", 0, QVariant(), yen(-6800)},
        {"not adjusted", 0, false, regular},
        {"adjusted on its own", 5, true, regular},
        {"adjusted with the bonus", 1, true, regular},
        {"no adjustment", 6, true, regular},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.who);
        company().execSQL(QStringLiteral("DELETE FROM tNenchoData"));
        if (c.calcFlg.isValid())
            setFields(QStringLiteral("tNenchoData.DB"), QStringLiteral("Syain"), 1, {{"CalcFlg", c.calcFlg}});
        setFields(QStringLiteral("mSyain.DB"), QStringLiteral("SearchKey"), 1, {{"NenchoSyori", c.method}});
        ASSERT_TRUE(recalculate(1, {}, 12)) << notice_.messages.join('\n').toStdString();
        EXPECT_EQ(koujo(41), c.tax);
        EXPECT_EQ(gokei(58), yen(300000) - c.tax);
        // The year's row of the payment is what the payslip withheld.
        EXPECT_EQ(stored(QStringLiteral("SELECT CalcZeigaku FROM tNenchoMeisai WHERE Syain = 1 AND SikyuKai = 12")),
                  c.tax.toDouble());
    }

    // The settlement and the stored adjustment are written together, the
    // result row made for one who had none; December's own row is not tax
    // withheld in the year.
    company().execSQL(QStringLiteral("DELETE FROM tNenchoData"));
    setFields(QStringLiteral("mSyain.DB"), QStringLiteral("SearchKey"), 1, {{"NenchoSyori", 0}});
    ASSERT_TRUE(recalculate(1, {}, 12));
    EXPECT_EQ(stored(result.arg("KakuteiNenzei")), 4200);
    EXPECT_EQ(stored(result.arg("GensenKyuyo")), 11000);
    EXPECT_EQ(stored(result.arg("KabusokuKin")), -6800);
    EXPECT_EQ(stored(result.arg("Kanpu")), 6800);

    // It follows a declaration: 20,000 of life insurance (new scheme) takes
    // the taxable income to 63,000, taxed 3,150 and 3,216 with the surtax,
    // 3,200: December refunds 7,800.
    setFields(QStringLiteral("tNenchoData.DB"), QStringLiteral("Syain"), 1, {{"ISeimeiHoken", 20000}});
    ASSERT_TRUE(recalculate(1, {}, 12));
    EXPECT_EQ(koujo(41), yen(-7800));
    EXPECT_EQ(stored(result.arg("KakuteiNenzei")), 3200);
    EXPECT_EQ(stored(result.arg("KabusokuKin")), -7800);

    // And tax the previous employer withheld: 5,000 more refunded.
    setFields(QStringLiteral("mSyain.DB"), QStringLiteral("SearchKey"), 1, {{"ZenSyotoku", 5000}});
    ASSERT_TRUE(recalculate(1, {}, 12));
    EXPECT_EQ(koujo(41), yen(-12800));

    // A tax typed by hand stays what the payslip withholds; the adjustment
    // is still the year's.
    ASSERT_TRUE(recalculate(1, [] {
        CurMeisai.KoujoKin[7] = yen(-10000);
        CurMeisai.KoujoInput[7] = true;
    }, 12));
    EXPECT_EQ(koujo(41), yen(-10000));
    EXPECT_EQ(gokei(58), yen(310000));
    EXPECT_EQ(stored(result.arg("KabusokuKin")), -12800);
    EXPECT_TRUE(notice_.messages.isEmpty()) << notice_.messages.join('\n').toStdString();
}

// Of an employee adjusted with the bonus, the bonus round settles: the
// year's twelve salaries paid 1,895,000 with 330,000 of insurance and
// 12,000 of tax, the bonus 300,000 without insurance; the annual tax of
// 2,195,000 and 330,000 is 4,200, so the bonus refunds 7,800.
TEST_F(PayslipCalc, TheBonusRoundSettlesTheAdjustmentOfItsEmployees)
{
    setCalendar(2026, {encodeDate(2026, 12, 28)}, 12, 1);
    for (int m = 1; m <= 12; ++m)
        yearEndRow(0, m, m == 12 ? 168000 : 157000, m == 12 ? 33000 : 27000, 1000);
    ASSERT_TRUE(funcTableOpen(kCaption));
    const auto bonus = [] {
        CurMeisai.SyoyoRitu = 1;
        CurMeisai.SyoyoCalcuObj = yen(300000);
        CurMeisai.SyoyoCalcuInp = true;
    };
    const auto bonusTax = [&](int method) {
        setFields(QStringLiteral("mSyain.DB"), QStringLiteral("SearchKey"), 1, {{"NenchoSyori", method}});
        EXPECT_TRUE(recalculate(1, bonus, 1, 1)) << notice_.messages.join('\n').toStdString();
        return koujo(50);
    };
    const Currency regular = bonusTax(6);
    EXPECT_EQ(bonusTax(1), yen(-7800));
    EXPECT_EQ(gokei(65), yen(307800));
    EXPECT_EQ(stored(QStringLiteral("SELECT KabusokuKin FROM tNenchoData WHERE Syain = 1")), -7800);
    // Adjusted with the December salary instead, the bonus withholds its
    // own tax.
    EXPECT_EQ(bonusTax(0), regular);
}

// A deduction in the layout's last slot counts in the deductions total,
// wherever the total stands.
TEST_F(PayslipCalc, ADeductionInTheLastSlotIsInTheTotal)
{
    setFields(QStringLiteral("mSyain.DB"), QStringLiteral("SearchKey"), 1,
              {{"ChosyuKbn", 0}, {"JyuminTaxFlg", false}, {"JyuminTax7", 12300}});
    db::Query(company(), QStringLiteral("UPDATE tMeisaiDesign SET koujo8 = 43, koujo28 = 42 WHERE SearchKey = 1")).execSQL();
    ASSERT_TRUE(funcTableOpen(kCaption));
    ASSERT_TRUE(recalculate(1)) << notice_.messages.join('\n').toStdString();
    ASSERT_EQ(CurMeisai.KoujoKey[kKoujoSlots], 42);
    EXPECT_EQ(koujo(42), yen(12300));
    EXPECT_EQ(koujo(43), koujo(41) + yen(12300));
    EXPECT_EQ(gokei(57), yen(300000) - koujo(43));
}

// A typed amount stays through every recalculation and counts in the totals;
// the tax the rules give is kept beside a typed tax for the ledger.
TEST_F(PayslipCalc, TypedAmountsSurviveRecalculation)
{
    ASSERT_TRUE(funcTableOpen(kCaption));
    ASSERT_TRUE(recalculate(1, [] {
        CurMeisai.KoujoKey[7] = 41;
        CurMeisai.KoujoKin[7] = yen(5000);
        CurMeisai.KoujoInput[7] = true;
        CurMeisai.SikyuKey[1] = 14;
        CurMeisai.SikyuKin[1] = yen(310000);
        CurMeisai.SikyuInput[1] = true;
    }));
    const Currency computed = tableTax(0, yen(310000));
    for (int round = 0; round < 2; ++round) {
        EXPECT_EQ(koujo(41), yen(5000)) << round;
        EXPECT_EQ(sikyu(14), yen(310000)) << round;
        EXPECT_EQ(CurMeisai.CalcZeigaku, computed) << round;
        EXPECT_EQ(koujo(43), yen(5000)) << round;
        EXPECT_EQ(gokei(58), yen(310000 - 5000)) << round;
        ASSERT_TRUE(recalculate(1));
    }
}

// Daily proration of a fixed payment, a minus item typed as a plus amount,
// and what an employee on a whole-month leave is paid.
TEST_F(PayslipCalc, FixedAmountsProrationAndSigns)
{
    setFields(QStringLiteral("mKoumoku.db"), QStringLiteral("SearchKey"), 14, {{"HiwariKeisan", true}});
    setFields(QStringLiteral("mKoumoku.db"), QStringLiteral("SearchKey"), 18, {{"ItemAttr", 1}, {"SyukeiKubun", 1}});
    ASSERT_TRUE(funcTableOpen(kCaption));
    ASSERT_TRUE(recalculate(1, [] {
        CurMeisai.SyuugyoNissu = 21;
        CurMeisai.SyukkinNissu = 15;
        CurMeisai.SikyuKey[3] = 18;
        CurMeisai.SikyuKin[3] = yen(5000);
    }));
    // 300,000 × 15 / 21 = 214,285.71…, raised by the company's code 0.
    EXPECT_EQ(sikyu(14), yen(214286));
    EXPECT_EQ(sikyu(18), yen(-5000));
    EXPECT_EQ(sikyu(31), yen(214286 - 5000));
    // No scheduled days or no day attended: no proration, the whole price.
    for (const auto& [scheduled, attended, paid] : {std::tuple{21.0, 21.0, 300000}, std::tuple{0.0, 15.0, 300000},
                                                    std::tuple{21.0, 0.0, 300000}, std::tuple{20.0, 19.5, 292500}}) {
        ASSERT_TRUE(recalculate(1, [&] {
            CurMeisai.SyuugyoNissu = scheduled;
            CurMeisai.SyukkinNissu = attended;
        }));
        EXPECT_EQ(sikyu(14), yen(paid)) << scheduled << " " << attended;
    }
}

// A formula after the formula it uses, wherever their slots lie; a formula
// using what a later step forms, or leading back to itself, refuses the
// payslip with the item's name and nothing is written.
TEST_F(PayslipCalc, FormulasInTheOrderOfWhatTheyUse)
{
    formula(24, QStringLiteral("[SHIKYU0025]*2"));
    formula(25, QStringLiteral("[SHIKYU0014]+1000"));
    ASSERT_TRUE(funcTableOpen(kCaption));
    ASSERT_TRUE(recalculate(1));
    EXPECT_EQ(sikyu(25), yen(301000));
    EXPECT_EQ(sikyu(24), yen(602000));
    EXPECT_EQ(sikyu(31), yen(300000 + 301000 + 602000));
    // A formula item typed by hand is formed: the formula using it takes
    // the typed amount.
    ASSERT_TRUE(recalculate(1, [] {
        for (int s = 1; s <= kSikyuSlots; ++s)
            if (CurMeisai.SikyuKey[s] == 25) {
                CurMeisai.SikyuKin[s] = yen(5000);
                CurMeisai.SikyuInput[s] = true;
            }
    })) << notice_.messages.join('\n').toStdString();
    EXPECT_EQ(sikyu(25), yen(5000));
    EXPECT_EQ(sikyu(24), yen(10000));
    db::Query(company(), QStringLiteral("DELETE FROM tMeisai")).execSQL();

    struct Case {
        int item;
        const char* coded;
        int other;
        const char* otherCoded;
    } refused[] = {
        {23, "[KOUJYO0041]*2", 0, nullptr},                   // the tax: a later step
        {24, "[SHIKYU0025]+1", 25, "[SHIKYU0024]+1"},         // a cycle
        {24, "[SHIKYU0024]", 0, nullptr},                     // itself
        {23, "[SHIKYU0014]/([KINTAI0001]-[KINTAI0001])", 0, nullptr},  // no value
    };
    addEmployee({.key = 2, .code = QStringLiteral("0007"), .nyusyaDay = encodeDate(2020, 4, 1)});
    for (const Case& c : refused) {
        formula(24, QStringLiteral("[SHIKYU0025]*2"));
        formula(25, QStringLiteral("[SHIKYU0014]+1000"));
        formula(23, QStringLiteral("[KEITAN0003]*[KINTAI0010]"));
        formula(c.item, QString::fromLatin1(c.coded));
        if (c.other)
            formula(c.other, QString::fromLatin1(c.otherCoded));
        notice_.messages.clear();
        ASSERT_TRUE(funcTableOpen(kCaption));
        const int before = count(QStringLiteral("tMeisai"));
        EXPECT_FALSE(recalculate(2)) << c.coded;
        EXPECT_FALSE(EngineReady);
        EXPECT_EQ(count(QStringLiteral("tMeisai")), before) << c.coded;
        ASSERT_EQ(notice_.messages.size(), 1) << c.coded;
        EXPECT_TRUE(notice_.messages[0].startsWith(QStringLiteral("0:計算式の結果が求められません。（項目：")))
            << notice_.messages[0].toStdString();
        EXPECT_TRUE(notice_.messages[0].endsWith(QStringLiteral(",,社員コード：7,社員名　　：社員2")))
            << notice_.messages[0].toStdString();
        // The partly formed payslip is not written either.
        EXPECT_FALSE(funcMeisaiDataWrite(0, 0, kCaption));
    }
}

// The formulas are read once for the payslips of a run, yet an item whose
// formula is changed meanwhile is formed by its new texts from the next
// payslip on: the condition, the expression it picks and what it names.
TEST_F(PayslipCalc, AFormulaChangedWithinARunFormsTheNextPayslip)
{
    formula(24, QStringLiteral("[SHIKYU0014]/100"));
    formula(25, QStringLiteral("[SHIKYU0014]+1000"));
    ASSERT_TRUE(funcTableOpen(kCaption));
    ASSERT_TRUE(recalculate(1));
    EXPECT_EQ(sikyu(25), yen(301000));
    const struct {
        const char* condition;
        const char* whenTrue;
        const char* whenFalse;
        qint64 amount;
    } changes[] = {
        {"", "[SHIKYU0014]*2", "", 600000},
        {"[SHIKYU0014]>400000", "[SHIKYU0014]*2", "7", 7},
        {"[SHIKYU0014]<400000", "[SHIKYU0014]*2", "7", 600000},
        {"[SHIKYU0014]<400000", "[SHIKYU0024]+[SHIKYU0014]", "7", 303000},
    };
    for (const auto& c : changes) {
        SCOPED_TRACE(c.whenTrue);
        setFields(QStringLiteral("mKoumoku.db"), QStringLiteral("SearchKey"), 25,
                  {{"JyoukenSiki", QString::fromLatin1(c.condition)},
                   {"KeisanSikiTrue", QString::fromLatin1(c.whenTrue)},
                   {"KeisanSikiFalse", QString::fromLatin1(c.whenFalse)}});
        ASSERT_TRUE(recalculate(1)) << notice_.messages.join('\n').toStdString();
        EXPECT_EQ(sikyu(25), yen(c.amount));
    }
}

// Employees of two layouts in one run, one slot holding another formula
// item in each: each payslip forms the items of its own layout.
TEST_F(PayslipCalc, EachLayoutsSlotsKeepTheirOwnFormulas)
{
    // Layout 9 is layout 1 with the items of calculated slots 6 and 7 (24
    // and 25) swapped; the calculation order names slots, so it stays.
    const auto copyRow = [this](const QString& table, const QString& key, const QString& swapA, const QString& swapB) {
        db::Table t(company(), table);
        QStringList columns, values;
        for (int i = 0; i < t.fieldCount(); ++i) {
            const QString name = t.fieldDef(i).name;
            columns << name;
            values << (name == key ? QStringLiteral("9") : name == swapA ? swapB : name == swapB ? swapA : name);
        }
        db::Query(company(), QStringLiteral("INSERT INTO %1 (%2) SELECT %3 FROM %1 WHERE %4 = 1")
                                 .arg(t.tableName().section(QLatin1Char('.'), 0, 0), columns.join(QLatin1Char(',')),
                                      values.join(QLatin1Char(',')), key))
            .execSQL();
    };
    {
        db::Table d(company(), QStringLiteral("tMeisaiDesign.DB"));
        copyRow(QStringLiteral("tMeisaiDesign.DB"), QStringLiteral("SearchKey"),
                d.fieldDef(payslip::design::sikyu(6)).name, d.fieldDef(payslip::design::sikyu(7)).name);
    }
    copyRow(QStringLiteral("tMeisaiKmkPoint.DB"), QStringLiteral("DesignKey"), QString(), QString());
    formula(24, QStringLiteral("[SHIKYU0014]/100"));
    formula(25, QStringLiteral("[SHIKYU0014]+1000"));
    addEmployee({.key = 2, .code = QStringLiteral("0002"), .kyuyoMeisai = 9, .nyusyaDay = encodeDate(2020, 4, 1)});
    price(2, 14, 500000);
    ASSERT_TRUE(funcTableOpen(kCaption));
    for (int round = 0; round < 2; ++round) {
        ASSERT_TRUE(recalculate(1)) << notice_.messages.join('\n').toStdString();
        EXPECT_EQ(CurMeisai.SikyuKey[6], 24);
        EXPECT_EQ(sikyu(24), yen(3000));
        EXPECT_EQ(sikyu(25), yen(301000));
        ASSERT_TRUE(recalculate(2)) << notice_.messages.join('\n').toStdString();
        EXPECT_EQ(CurMeisai.SikyuKey[6], 25);
        EXPECT_EQ(sikyu(24), yen(5000));
        EXPECT_EQ(sikyu(25), yen(501000));
    }
}

// A formula item rounded at the yen by its own code (1 up, 2 half up, 3
// down), or by the company's code of its kind when its code is 0: the
// pay item's, the minus pay item's.
TEST_F(PayslipCalc, FormulaItemsRoundByTheirCodeOrTheCompanys)
{
    formula(24, QStringLiteral("[SHIKYU0014]/7"));
    const struct {
        qint64 base;     // over 7: .142… or .714…
        int itemCode;    // HasuuKubun2 of the item
        int company;     // ShikyuHasuu, or GengakuHasuu for the minus item
        bool minus;
        qint64 amount;   // unsigned
    } cases[] = {
        {300000, 1, 2, false, 42858}, {300000, 2, 0, false, 42857}, {300004, 2, 0, false, 42858},
        {300004, 3, 0, false, 42857}, {300000, 0, 0, false, 42858}, {300000, 0, 1, false, 42857},
        {300004, 0, 1, false, 42858}, {300004, 0, 2, false, 42857}, {300000, 0, 0, true, 42858},
        {300004, 0, 2, true, 42857},  {300004, 3, 0, true, 42857},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(QStringLiteral("%1 %2 %3 %4").arg(c.base).arg(c.itemCode).arg(c.company).arg(c.minus).toStdString());
        db::Query(company(), QStringLiteral("DELETE FROM tSKoteiT WHERE Syain = 1 AND Komoku = 14")).execSQL();
        price(1, 14, c.base);
        setFields(QStringLiteral("mKoumoku.db"), QStringLiteral("SearchKey"), 24,
                  {{"HasuuKubun2", c.itemCode}, {"SyukeiKubun", c.minus ? 1 : 0}});
        KaisyaDef.ShikyuHasuu = c.minus ? 2 - c.company : c.company;  // never the code that decides
        KaisyaDef.GengakuHasuu = c.minus ? c.company : 2 - c.company;
        ASSERT_TRUE(funcTableOpen(kCaption));
        ASSERT_TRUE(recalculate(1)) << notice_.messages.join('\n').toStdString();
        EXPECT_EQ(sikyu(24), yen(c.minus ? -c.amount : c.amount));
    }
}

// A unit price by the day: the employee's days of the month ("年間平均")
// or the payslip's scheduled days ("当月値"); by the hour, his hours of the
// month or the scheduled days times his hours a day.
TEST_F(PayslipCalc, UnitPricesByTheMastersDaysOrHoursOrTheScheduledOnes)
{
    setFields(QStringLiteral("mSyain.DB"), QStringLiteral("SearchKey"), 1, {{"WorkTimeDay", 7.5}});
    formula(23, QStringLiteral("[KEITAN0003]"));
    const struct {
        int tani;  // 0 by the hour, 1 by the day
        int way;   // 0 the master's, 1 this month's
        qint64 price;
    } cases[] = {
        {1, 0, 14285},  // 300,000 / 21 days
        {1, 1, 15000},  // 300,000 / 20 scheduled days
        {0, 0, 1785},   // 300,000 / 168 hours
        {0, 1, 2000},   // 300,000 / (20 × 7.5)
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.tani * 10 + c.way);
        setFields(QStringLiteral("mKeisanT.db"), QStringLiteral("SearchKey"), 3,
                  {{"ItemTani", c.tani}, {"KeisanKubun", c.way}, {"HasuuTani1", 0}, {"HasuuKubun1", 2},
                   {"Bairitu", 100}, {"HasuuTani2", 0}, {"HasuuKubun2", 2}});
        ASSERT_TRUE(funcTableOpen(kCaption));
        ASSERT_TRUE(recalculate(1, [] { CurMeisai.SyuugyoNissu = 20; })) << notice_.messages.join('\n').toStdString();
        EXPECT_EQ(sikyu(23), yen(c.price));
    }
}

// A unit price without scheduled hours has no value: a formula that needs
// it is refused, one that multiplies it by no overtime is 0.
TEST_F(PayslipCalc, UnitPriceWithoutADivisor)
{
    setFields(QStringLiteral("mSyain.DB"), QStringLiteral("SearchKey"), 1, {{"WorkTimeMonth", 0}});
    ASSERT_TRUE(funcTableOpen(kCaption));
    ASSERT_TRUE(recalculate(1));
    EXPECT_EQ(sikyu(23), yen(0));
    EXPECT_FALSE(recalculate(1, [] {
        for (int s = 1; s <= kKintaiSlots; ++s)
            if (CurMeisai.KintaiKey[s] == 10)
                CurMeisai.KintaiJikan[s] = 5;
    }));
    ASSERT_FALSE(notice_.messages.isEmpty());
    EXPECT_TRUE(notice_.messages.last().startsWith(QStringLiteral("0:計算単価の基準が０です。（普通残業単価）")));

    // With hours: base pay / 168 × 125 %, then times the hours.
    setFields(QStringLiteral("mSyain.DB"), QStringLiteral("SearchKey"), 1, {{"WorkTimeMonth", 168}});
    ASSERT_TRUE(funcTableOpen(kCaption));
    ASSERT_TRUE(recalculate(1, [] {
        for (int s = 1; s <= kKintaiSlots; ++s)
            if (CurMeisai.KintaiKey[s] == 10)
                CurMeisai.KintaiJikan[s] = 5;
    }));
    // 300,000 / 168 = 1,785.71… raised to 1,786; × 1.25 = 2,232.5 raised to 2,233.
    EXPECT_EQ(sikyu(23), yen(2233 * 5));
}

// An hourly-paid employee on the new company's layout 4 (時給者): each of
// his 72 hours paid once. His overtime, late-night and holiday hours at the
// unit prices' rates of his hour of 1,200 yen: 1,200 × 125 % × 5 = 7,500,
// 1,200 × 150 % × 3 = 5,400, 1,200 × 135 % × 6 = 9,720 on a legal holiday
// and 1,200 × 125 % × 3 = 4,500 on a company holiday; the 55 hours left at
// his rate, 66,000; with or without scheduled hours of the month.
TEST_F(PayslipCalc, AnHourlyWorkersPremiumsArePricedOnHisHour)
{
    addEmployee({.key = 2, .code = QStringLiteral("0002"), .kyuyoMeisai = 4, .nyusyaDay = encodeDate(2020, 4, 1)});
    setFields(QStringLiteral("mSyain.DB"), QStringLiteral("SearchKey"), 2, {{"SikyuKbn", 3}, {"WorkTimeMonth", 0}});
    price(2, 16, 1200);
    const auto hours = entering({{2, 72}, {10, 5}, {11, 3}, {12, 6}, {81, 3}});
    ASSERT_TRUE(funcTableOpen(kCaption));
    ASSERT_TRUE(recalculate(2));  // his payslip made, its slots laid
    ASSERT_TRUE(recalculate(2, hours)) << notice_.messages.join('\n').toStdString();
    EXPECT_EQ(sikyu(16), yen(66000));
    EXPECT_EQ(sikyu(23), yen(7500));
    EXPECT_EQ(sikyu(24), yen(5400));
    EXPECT_EQ(sikyu(25), yen(9720));
    EXPECT_EQ(sikyu(72), yen(0));
    EXPECT_EQ(sikyu(93), yen(4500));
    EXPECT_EQ(sikyu(31), yen(66000 + 7500 + 5400 + 9720 + 4500));
    // His month's scheduled hours do not change the price of his hour.
    setFields(QStringLiteral("mSyain.DB"), QStringLiteral("SearchKey"), 2, {{"WorkTimeMonth", 168}});
    ASSERT_TRUE(funcTableOpen(kCaption));
    ASSERT_TRUE(recalculate(2, hours)) << notice_.messages.join('\n').toStdString();
    EXPECT_EQ(sikyu(23), yen(7500));
    // A monthly-paid employee's hour stays his month's pay over its hours:
    // 300,000 / 168 raised to 1,786, × 125 % raised to 2,233.
    ASSERT_TRUE(recalculate(1));
    ASSERT_TRUE(recalculate(1, hours));
    EXPECT_EQ(sikyu(23), yen(2233 * 5));
}

// A daily-paid employee on the new company's layout 3 (日給者): of his 20
// days the 18 that are not holiday work (休出日数 2) at his day's rate of
// 10,000 yen, and his overtime, late-night and holiday hours on the hour of
// his day of 8 hours, 1,250: × 125 % = 1,562.5 raised to 1,563, × 5 =
// 7,815; × 150 % = 1,875, × 3 = 5,625; 法休出勤 × 135 % = 1,687.5 raised to
// 1,688, × 6 = 10,128; 法休深夜 × 160 % = 2,000, × 2 = 4,000; 所休出勤 at
// 1,563 × 3 = 4,689; 所休深夜 at 1,875 × 1.
TEST_F(PayslipCalc, ADailyWorkersPremiumsArePricedOnHisDay)
{
    addEmployee({.key = 2, .code = QStringLiteral("0002"), .kyuyoMeisai = 3, .nyusyaDay = encodeDate(2020, 4, 1)});
    setFields(QStringLiteral("mSyain.DB"), QStringLiteral("SearchKey"), 2, {{"SikyuKbn", 2}, {"WorkTimeDay", 8}});
    price(2, 15, 10000);
    const auto month = entering({{1, 20}, {126, 2}, {2, 168}, {10, 5}, {11, 3}, {12, 6}, {68, 2}, {81, 3}, {82, 1}});
    ASSERT_TRUE(funcTableOpen(kCaption));
    ASSERT_TRUE(recalculate(2));
    ASSERT_TRUE(recalculate(2, month)) << notice_.messages.join('\n').toStdString();
    EXPECT_EQ(sikyu(15), yen(180000));
    EXPECT_EQ(sikyu(23), yen(7815));
    EXPECT_EQ(sikyu(24), yen(5625));
    EXPECT_EQ(sikyu(25), yen(10128));
    EXPECT_EQ(sikyu(72), yen(4000));
    EXPECT_EQ(sikyu(93), yen(4689));
    EXPECT_EQ(sikyu(94), yen(1875));
    EXPECT_EQ(sikyu(31), yen(180000 + 7815 + 5625 + 10128 + 4000 + 4689 + 1875));
}

// A 時間給 or 日給 below 0, the hours or days it leaves out being more
// than those it is paid from, refuses the payslip with the items it names
// and what they hold, in the company's notation of hours; one of exactly 0
// pays 0 and the allowances their hours (1,200 × 125 % × 10 = 15,000).
TEST_F(PayslipCalc, AnHourlyOrDailyWageBelowZeroRefusesThePayslip)
{
    addEmployee({.key = 2, .code = QStringLiteral("0002"), .kyuyoMeisai = 4, .nyusyaDay = encodeDate(2020, 4, 1)});
    setFields(QStringLiteral("mSyain.DB"), QStringLiteral("SearchKey"), 2, {{"SikyuKbn", 3}});
    price(2, 16, 1200);
    addEmployee({.key = 3, .code = QStringLiteral("0003"), .kyuyoMeisai = 3, .nyusyaDay = encodeDate(2020, 4, 1)});
    setFields(QStringLiteral("mSyain.DB"), QStringLiteral("SearchKey"), 3, {{"SikyuKbn", 2}, {"WorkTimeDay", 8}});
    price(3, 15, 10000);
    struct Case {
        const char* what;
        int syain, timeTani;
        std::map<int, double> month;
        const char* refusal;  // nullptr: calculated
    } cases[] = {
        {"hours.minutes", 2, 1, {{2, 8.30}, {10, 10}}, "時間給がマイナスです。（出勤時間 8:30、普通残業 10:00）,,社員コード：2,社員名　　：社員2"},
        {"decimal hours", 2, 0, {{2, 8.5}, {10, 6}, {81, 3.25}},
         "時間給がマイナスです。（出勤時間 8.50、普通残業 6.00、所休出勤 3.25）,,社員コード：2,社員名　　：社員2"},
        {"no hour left", 2, 1, {{2, 10}, {10, 10}}, nullptr},
        {"days", 3, 1, {{1, 1}, {126, 2}}, "日給がマイナスです。（出勤日数 1、休出日数 2）,,社員コード：3,社員名　　：社員3"},
        {"no day left", 3, 1, {{1, 2}, {126, 2}}, nullptr},
    };
    ASSERT_TRUE(funcTableOpen(kCaption));
    for (int syain : {2, 3})
        ASSERT_TRUE(recalculate(syain));  // his payslip made, its slots laid
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        KaisyaDef.TimeTani = c.timeTani;
        notice_.messages.clear();
        ASSERT_TRUE(funcTableOpen(kCaption));
        const bool calculated = recalculate(c.syain, entering(c.month));
        if (c.refusal) {
            EXPECT_FALSE(calculated);
            EXPECT_FALSE(EngineReady);
            EXPECT_EQ(notice_.messages, QStringList{QStringLiteral("0:") + QString::fromUtf8(c.refusal)});
            EXPECT_FALSE(funcMeisaiDataWrite(1, 0, kCaption));
        } else {
            EXPECT_TRUE(calculated) << notice_.messages.join('\n').toStdString();
            EXPECT_EQ(sikyu(c.syain == 2 ? 16 : 15), yen(0));
            EXPECT_EQ(sikyu(31), yen(c.syain == 2 ? 15000 : 0));
        }
    }
}

// The fraction kept back by the company's unit and carried into the next
// payment, and the net pay split over the transfer rows.
TEST_F(PayslipCalc, FractionCarryAndTransferSplit)
{
    KaisyaDef.HasuuWay = 1;  // 預り
    KaisyaDef.HasuuTani = 3;  // 100 yen
    setFields(QStringLiteral("mSyain.DB"), QStringLiteral("SearchKey"), 1,
              {{"HasuuChoseiKbn", true}, {"ZenkaiHasuu", 40}, {"KSanteiKbn", 0}});
    for (const auto& [row, way, how, amount] : {std::tuple{1, 1, 0, 100000}, std::tuple{2, 2, 1, 0}}) {
        db::Table t(company(), QStringLiteral("tSFuri.DB"));
        t.append();
        t.field(QStringLiteral("Syain")).setAsInteger(1);
        t.field(QStringLiteral("RowID")).setAsInteger(row);
        t.field(QStringLiteral("SikyuKbn")).setAsInteger(0);
        t.field(QStringLiteral("Santeihouhou")).setAsInteger(way);
        t.field(QStringLiteral("SikyuHouhou")).setAsInteger(how);
        t.field(QStringLiteral("FuriKin")).setAsCurrency(amount);
        t.post();
    }
    ASSERT_TRUE(funcTableOpen(kCaption));
    ASSERT_TRUE(recalculate(1));
    const Currency balance = yen(300000) - koujo(43);
    EXPECT_EQ(gokei(57), balance);
    EXPECT_EQ(gokei(53), yen(40));
    const std::int64_t x = (balance + yen(40)).raw() / Currency::kScale;
    EXPECT_EQ(gokei(52), yen(x % 100));
    EXPECT_EQ(gokei(58), yen(x - x % 100));
    EXPECT_EQ(gokei(54), yen(100000));
    EXPECT_EQ(gokei(55), yen(0));
    EXPECT_EQ(gokei(56), gokei(58) - yen(100000));
}

// The net pay in every unit the company can choose: the fraction kept back
// (預り) or advanced (立替) to the unit, on a balance of 123,457 yen.
TEST_F(PayslipCalc, NetPayInEachUnitWithTheFractionKeptOrAdvanced)
{
    db::Query(company(), QStringLiteral("DELETE FROM tSKoteiT WHERE Syain = 1")).execSQL();
    price(1, 14, 123457);
    setFields(QStringLiteral("mSyain.DB"), QStringLiteral("SearchKey"), 1,
              {{"GensenKbn", 2}, {"HasuuChoseiKbn", true}, {"ZenkaiHasuu", 0}});
    const struct {
        int tani;
        qint64 kept, advanced;  // net pay
    } cases[] = {
        {0, 123455, 123460},  {1, 123450, 123460},  {2, 123450, 123500},  {3, 123400, 123500},
        {4, 123000, 123500},  {5, 123000, 124000},  {6, 120000, 125000},  {7, 120000, 130000},
    };
    for (const auto& c : cases) {
        for (const int way : {1, 2}) {
            SCOPED_TRACE(c.tani * 10 + way);
            KaisyaDef.HasuuTani = c.tani;
            KaisyaDef.HasuuWay = way;
            ASSERT_TRUE(funcTableOpen(kCaption));
            ASSERT_TRUE(recalculate(1)) << notice_.messages.join('\n').toStdString();
            ASSERT_EQ(gokei(57), yen(123457));
            const qint64 net = way == 1 ? c.kept : c.advanced;
            EXPECT_EQ(gokei(58), yen(net));
            EXPECT_EQ(gokei(52), yen(123457 - net));
        }
    }
}

// A pay date whose year has no installed tables refuses the payslip and
// names the table and the year: never an older edition.
TEST_F(PayslipCalc, APayDateWithoutItsEditionIsRefused)
{
    setCalendar(2028, {}, 4, 0);
    ASSERT_TRUE(funcTableOpen(kCaption));
    EXPECT_FALSE(recalculate(1));
    EXPECT_FALSE(EngineReady);
    ASSERT_EQ(notice_.messages.size(), 1);
    EXPECT_TRUE(notice_.messages[0].startsWith(QStringLiteral("0:2028年分の源泉徴収税額表（月額表）が登録されていません。")))
        << notice_.messages[0].toStdString();
    EXPECT_EQ(count(QStringLiteral("tMeisai")), 0);

    // December's salary paid in January takes the new year's table (of an
    // employee whose year-end adjustment it does not settle).
    setFields(QStringLiteral("mSyain.DB"), QStringLiteral("SearchKey"), 1, {{"NenchoSyori", 6}});
    setCalendar(2025, {}, 12, 0);
    const double january = encodeDate(2026, 1, 23);
    std::memcpy(&KaisyaDef.KyuyoSikyu12, &january, sizeof january);
    notice_.messages.clear();
    ASSERT_TRUE(funcTableOpen(kCaption));
    CurShikyuKai = 12;
    CurDesignKey = 0;
    ASSERT_TRUE(funcSyainChange(1, 0, false, kCaption));
    procMeisaiDataRead(0);
    ASSERT_TRUE(funcMeisaiDataKeisan(0, 0, kCaption)) << notice_.messages.join('\n').toStdString();
    const Currency newYear = tableTax(0, yen(300000), QDate(2026, 1, 23));
    ASSERT_NE(newYear, tableTax(0, yen(300000), QDate(2025, 12, 25)));
    EXPECT_EQ(koujo(41), newYear);
}

// A salary of 2016 to 2019 taxed by the computer rule needs only the rule's
// constants of its year: the year's printed table, not installed, is never
// asked for. The amounts are the rule's, worked by hand from its constants.
TEST_F(PayslipCalc, TheComputerRuleOf2016To2019WithoutThatYearsTable)
{
    KaisyaDef.SyotokuWay = 0;
    addEmployee({.key = 2, .nyusyaDay = encodeDate(2010, 4, 1)});
    const struct {
        int year;
        qint64 pay;
        int dependants;
        qint64 tax;
    } cases[] = {
        {2016, 175000, 2, 640},       {2016, 1195200, 3, 164750}, {2016, 1000000, 3, 105960},
        {2017, 140000, 0, 2670},      {2018, 446000, 8, 1370},    {2019, 895200, 3, 83310},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.year * 10 + c.dependants);
        db::Query(company(), QStringLiteral("DELETE FROM tSKoteiT WHERE Syain = 2")).execSQL();
        db::Query(company(), QStringLiteral("DELETE FROM tMeisai")).execSQL();
        price(2, 14, c.pay);
        setFields(QStringLiteral("tFuyouSet.DB"), QStringLiteral("Syain"), 2, {{"SumNinzu", c.dependants}});
        setCalendar(c.year, {}, 4, 0);
        notice_.messages.clear();
        ASSERT_TRUE(funcTableOpen(kCaption));
        ASSERT_TRUE(recalculate(2)) << notice_.messages.join('\n').toStdString();
        EXPECT_EQ(koujo(40), yen(c.pay));
        EXPECT_EQ(koujo(41), yen(c.tax));
    }
    // The table's way still needs the table, and names it.
    KaisyaDef.SyotokuWay = 1;
    notice_.messages.clear();
    ASSERT_TRUE(funcTableOpen(kCaption));
    EXPECT_FALSE(recalculate(2));
    ASSERT_EQ(notice_.messages.size(), 1);
    EXPECT_TRUE(notice_.messages[0].contains(QStringLiteral("2019年分の源泉徴収税額表（月額表）が登録されていません。")))
        << notice_.messages[0].toStdString();
}

// A bonus's health premium on the standard bonus under the fiscal year's
// cap less what the history kept of the earlier bonuses of that fiscal
// year, those of the previous processing year included.
TEST_F(PayslipCalc, BonusHealthCapCountsTheFiscalYearsEarlierBonuses)
{
    setCalendar(2025, {encodeDate(2025, 3, 10)}, 3, 1);
    KaisyaDef.KenpoJoin = true;
    KaisyaDef.KenpoHasuu = 1;
    KaisyaDef.KenpoHasuuR = 50.1;
    setFields(QStringLiteral("mSyain.DB"), QStringLiteral("SearchKey"), 1,
              {{"KenkoFlg", true}, {"KenkoGetDay", encodeDate(2015, 4, 1)}});
    setFields(QStringLiteral("tHoken.DB"), QStringLiteral("SearchKey"), 13, {{"KihonSyoyoS", 50.0}, {"TokuteiSyoyoS", 0.0}});
    // December's bonus of the processing year before: 5,500,000 kept.
    for (const auto& [year, round, paid, kept] :
         {std::tuple{2024, 2, encodeDate(2024, 12, 10), 5500000.0}, std::tuple{2024, 1, encodeDate(2024, 3, 10), 900000.0}}) {
        db::Table m(company(), QStringLiteral("tBeforeMeisai.DB"));
        m.append();
        m.field(QStringLiteral("SearchKey")).setAsInteger(round);
        m.field(QStringLiteral("SyainKey")).setAsInteger(1);
        m.field(QStringLiteral("ShikyuKubun")).setAsInteger(1);
        m.field(QStringLiteral("SyoriNen")).setAsInteger(year);
        m.field(QStringLiteral("ShikyuKai")).setAsInteger(round);
        m.field(QStringLiteral("Sikyubi")).setAsDateTime(paid);
        m.post();
        db::Table h(company(), QStringLiteral("tBeforeHoken.DB"));
        h.append();
        h.field(QStringLiteral("SyainKey")).setAsInteger(1);
        h.field(QStringLiteral("ShikyuKubun")).setAsInteger(1);
        h.field(QStringLiteral("SyoriNen")).setAsInteger(year);
        h.field(QStringLiteral("ShikyuKai")).setAsInteger(round);
        h.field(QStringLiteral("KenpoSyoyoHyojun")).setAsCurrency(kept);
        h.post();
    }
    ASSERT_TRUE(funcTableOpen(kCaption));
    CurShikyuKai = 1;
    CurDesignKey = 0;
    ASSERT_TRUE(funcSyainChange(1, 1, false, kCaption));
    procMeisaiDataRead(0);
    CurMeisai.SyoyoRitu = 1;
    CurMeisai.SyoyoCalcuObj = yen(600000);
    CurMeisai.SyoyoCalcuInp = true;
    ASSERT_TRUE(funcMeisaiDataKeisan(0, 1, kCaption)) << notice_.messages.join('\n').toStdString();
    // The March 2024 bonus belongs to the fiscal year before: only
    // December's counts, leaving 230,000 under the cap.
    const engine::HealthShares h = engine::healthShares(yen(230000), engine::Rate::perMille(50.0), engine::Rate{},
                                                        engine::Rate{}, {1, 50.1});
    EXPECT_EQ(koujo(44), h.total());
    EXPECT_EQ(CurMeisai.SyahoTaisyo, yen(600000));
}

// What the host sends is marked as typed, and the recalculation after the
// merge keeps it.
TEST_F(PayslipCalc, ReceivedSlotsKeepTheHostsFigures)
{
    ASSERT_TRUE(funcTableOpen(kCaption));
    ASSERT_TRUE(recalculate(1));
    db::Query q(company(), QStringLiteral("UPDATE tMeisai SET KoujoKin7 = 4321, SikyuKin1 = 299000, KoujoKey9 = 0"));
    q.execSQL();
    db::Query k(company(), QStringLiteral("SELECT SearchKey FROM tMeisai"));
    k.open();
    const int key = k.field(0).asInteger();
    EXPECT_FALSE(engine::markReceivedSlots(company(), key + 1000));
    ASSERT_TRUE(engine::markReceivedSlots(company(), key));
    db::Table in(company(), QStringLiteral("tMeisaiInput.DB"));
    ASSERT_TRUE(in.locate(QStringLiteral("MeisaiKey"), {key}));
    EXPECT_TRUE(in.field(payslip::input::sikyuInput(1)).asBoolean());
    EXPECT_TRUE(in.field(payslip::input::koujoInput(7)).asBoolean());
    EXPECT_FALSE(in.field(payslip::input::koujoInput(9)).asBoolean());  // no item there
    ASSERT_TRUE(recalculate(1));
    EXPECT_EQ(koujo(41), yen(4321));
    EXPECT_EQ(sikyu(14), yen(299000));
}

}  // namespace
}  // namespace wd::enginetest
