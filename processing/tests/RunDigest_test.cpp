// Every stored row of a small company taken through three salary months
// and a bonus round, compared table by table with the digests of the rows
// that the runs wrote when they were first built: how the runs read and
// write may change, what they leave in the tables may not (the same rows
// in the same order, the same keys, values of the same type, amounts to the
// last bit).
//
// The company: the months before May finalised with their history; May to
// July started and finalised, the July bonus between June and July.
//   1: insured, care, raised in May and paid a raise difference in June,
//      base pay from a unit-price table cell, monthly commuting pass,
//      paid-leave grant pending;
//   2: left in April: no payslips, zero history rows;
//   3: insured, daily-monthly pay with two days absent, base pay typed;
//   4: not insured, with history rows of May already there (rewritten),
//      and no bonuses.
#include "processing/tests/ProcessingFixture.h"

#include "engine/ReceivedSlots.h"
#include "foundation/core/uGlobal.h"
#include "platform/db/Query.h"
#include "processing/ProcessingRun.h"

#include <QCryptographicHash>

#include <map>

namespace wd::processing::test {
namespace {

const QString kSalary = QStringLiteral("給与処理設定");
const QString kBonus = QStringLiteral("賞与処理設定");
constexpr int kBasePay = 14;
constexpr int kDifference = 17;  // the taxable raise-difference item of the links

class RunDigest : public ProcessingCompany {
protected:
    void SetUp() override
    {
        ProcessingCompany::SetUp();
        TKaisyaDef& k = KaisyaDef;
        k.SyotokuWay = 1;
        k.KenpoJoin = k.KounenJoin = k.KoyouJoin = k.IppanUse = true;
        k.IppanWay = 0;
        k.KenpoHasuu = k.KonenHasuu = k.KoyouHasuu = 1;
        k.KenpoHasuuR = k.KonenHasuuR = k.KoyouHasuuR = 50.1;
        k.KaigoSRitu = k.KaigoBRitu = 7.9;
        k.KounenSKRitu = k.KounenBKRitu = k.KounenSSRitu = k.KounenBSRitu = 91.5;
        k.JidouTeateS = 3.6;
        k.JidouTeate = 3.6;
        setFields(QStringLiteral("tHoken.DB"), QStringLiteral("SearchKey"), 13,
                  {{"KihonKyuyoS", 49.8}, {"KihonKyuyoB", 49.8}, {"KihonSyoyoS", 49.8}, {"KihonSyoyoB", 49.8}});
        setFields(QStringLiteral("mBumon.DB"), QStringLiteral("SearchKey"), 1, {{"BumonCD1", "01"}});
        setBonusRounds({encodeDate(2024, 7, 10)});
        salaryMonthsDone(4);

        addEmployee({.key = 1, .syoukyuMM = 5});
        addEmployee({.key = 2, .syugyoKbn = 2, .taisyokuDay = encodeDate(2024, 4, 15)});
        addEmployee({.key = 3, .sikyuKbn = 1, .workDaysMonth = 20.5});
        addEmployee({.key = 4, .nonSyoyo = true});
        for (int key : {1, 3})
            setFields(QStringLiteral("mSyain.DB"), QStringLiteral("SearchKey"), key,
                      {{"KenkoFlg", true}, {"KonenFlg", true}, {"KoyoFlg", true}, {"KoyoCompKbn", 0},
                       {"KenkoGetDay", encodeDate(2015, 4, 1)}, {"KonenGetDay", encodeDate(2015, 4, 1)},
                       {"BirthDay", encodeDate(1990, 1, 1)}, {"KenkoHoken_A", 300000}, {"KonenHoken_A", 300000},
                       {"Housyu", 300000}, {"KenkoHoken", 14940}, {"KonenHoken", 27450}, {"JyuminTax7", 9000},
                       {"JyuminTax6", 9500}});
        setFields(QStringLiteral("mSyain.DB"), QStringLiteral("SearchKey"), 1,
                  {{"BirthDay", encodeDate(1980, 5, 1)}, {"KaigoFlg", true}, {"KaigoHoken", 2400}});
        setFields(QStringLiteral("mSyain.DB"), QStringLiteral("SearchKey"), 4, {{"JyuminTaxFlg", true}, {"JyuminTax5", 7000}});

        setFields(QStringLiteral("mKoumoku.db"), QStringLiteral("SearchKey"), kBasePay,
                  {{"SokyuObj", true}, {"HousyuGetugaku", true}, {"GetugakuHenkou", true}, {"SyoukyuLag", 0}});
        setFields(QStringLiteral("tKmkLink.db"), QStringLiteral("SearchKey"), 1, {{"Sikyu11", kDifference}});
        addRow(QStringLiteral("tKoteiT.DB"), {{"SearchKey", 3}, {"Tanka2", 260000}});
        addRow(QStringLiteral("tSKoteiT.DB"), {{"Syain", 1}, {"RowID", 1}, {"SikyuKbn", 0}, {"KomokuKbn", 0},
                                              {"Komoku", kBasePay}, {"Tanka", 260000}, {"KoteiTRec", 3}, {"KoteiTCol", 2}});
        addRow(QStringLiteral("tSKoteiT.DB"), {{"Syain", 3}, {"RowID", 1}, {"SikyuKbn", 0}, {"KomokuKbn", 0},
                                              {"Komoku", kBasePay}, {"Tanka", 12000}, {"InputKbn", true}});
        addRow(QStringLiteral("tSKoteiT.DB"), {{"Syain", 4}, {"RowID", 1}, {"SikyuKbn", 0}, {"KomokuKbn", 0},
                                              {"Komoku", kBasePay}, {"Tanka", 190000}});
        addRow(QStringLiteral("tSTukin.DB"),
               {{"Syain", 1}, {"RowID", 1}, {"SikyuKankaku", 0}, {"StartMonth", 0}, {"TukinHi", 12000}});
        addRow(QStringLiteral("tYukyu.DB"), {{"Syain", 1}, {"FuyoFlg", true}, {"YukyuZan", 10}});
        for (int item : {kBasePay, kDifference, 27, 31, 35, 36, 38, 39, 41, 42, -2, -3, -4, -5, -6, -7})
            setFields(QStringLiteral("tBMFreeItem.DB"), QStringLiteral("KoumokuKey"), item, {});

        // The history of January to April, base pay 250,000 before the raise.
        for (int key : {1, 3, 4})
            for (int m = 1; m <= 4; ++m) {
                paid(key, 0, 2024, m, encodeDate(2024, m, 25));
                paidItem(key, kBasePay, 2024, m, 250000, key == 1 ? 3 : 0, key == 1 ? 2 : 0);
            }
        // May's history of employee 4 already there, from a run taken back.
        paid(4, 0, 2024, 5, encodeDate(2024, 5, 25));
        paidItem(4, kBasePay, 2024, 5, 1);
        paidItem(4, 16, 2024, 5, 2);
        setFields(QStringLiteral("mReCount.db"), QStringLiteral("SearchKey"), 1, {{"BMEISAI", historyKey_}});
    }

    void addRow(const QString& table, const QVariantMap& values)
    {
        db::Table t(company(), table);
        t.append();
        for (auto it = values.begin(); it != values.end(); ++it)
            t.field(it.key()).setValue(it.value());
        t.post();
    }

    void paid(int key, int kind, int year, int round, TDateTime date)
    {
        addRow(QStringLiteral("tBeforeMeisai.DB"),
               {{"SearchKey", ++historyKey_}, {"SyainKey", key}, {"ShikyuKubun", kind}, {"SyoriNen", year},
                {"ShikyuKai", round}, {"SyugyoKbn", 1}, {"SikyuGoukei", 250000}, {"Sikyubi", toQDate(date)}});
    }

    void paidItem(int key, int item, int year, int month, double amount, int rec = 0, int col = 0)
    {
        addRow(QStringLiteral("tBMFree.DB"),
               {{"SearchKey", ++historyKey_}, {"SyainKey", key}, {"ShikyuKubun", 0}, {"SyoriNen", year},
                {"ShikyuKai", month}, {"FreeItemKey", item}, {"FreeItem", amount}, {"FreeItem2", amount},
                {"KoteiTRec", rec}, {"KoteiTCol", col}});
    }

    // A payment slot of an open payslip, as the host's data brings it.
    void pay(int key, int kind, int round, int item, qint64 amount)
    {
        db::Table t(company(), QStringLiteral("tMeisai.DB"));
        ASSERT_TRUE(t.locate(QStringLiteral("SyainKey;ShikyuKubun;ShikyuKai"), {key, kind, round}));
        int slot = 0;
        for (int s = 1; s <= kSikyuSlots && !slot; ++s)
            if (t.field(QStringLiteral("SikyuKey%1").arg(s)).asInteger() == item)
                slot = s;
        for (int s = 1; s <= kSikyuSlots && !slot; ++s)
            if (t.field(QStringLiteral("SikyuKey%1").arg(s)).asInteger() == 0)
                slot = s;
        t.edit();
        t.field(QStringLiteral("SikyuKey%1").arg(slot)).setAsInteger(item);
        t.field(QStringLiteral("SikyuKin%1").arg(slot)).setAsCurrency(double(amount));
        t.post();
        ASSERT_TRUE(engine::markReceivedSlots(company(), t.field(QStringLiteral("SearchKey")).asInteger()));
    }

    void run(bool bonus)
    {
        const TRunOutcome o = bonus ? funcSyoyoSyoriRun(kBonus) : funcKyuyoSyoriRun(kSalary);
        ASSERT_EQ(o.result, RunResult::Committed) << notice_.errors.join(QLatin1Char('\n')).toStdString();
    }

    // Each table's rows in rowid order, every value as SQLite quotes it
    // (its type, and reals to the last bit): the row count and a digest.
    std::map<QString, QString> digests()
    {
        std::map<QString, QString> out;
        const db::Database db = company();
        for (const QString& name : db.tableNames()) {
            const db::TableDef def = db.tableDef(name);
            QStringList columns{QStringLiteral("quote(_rowid_)")};
            for (const db::FieldDef& f : def.fields)
                columns << QStringLiteral("quote(\"%1\")").arg(f.name);
            db::Query q(db, QStringLiteral("SELECT %1 FROM \"%2\" ORDER BY _rowid_")
                                .arg(columns.join(QStringLiteral(" || '|' || ")), name));
            QCryptographicHash hash(QCryptographicHash::Sha1);
            int rows = 0;
            for (q.open(); !q.eof(); q.next(), ++rows)
                hash.addData(q.field(0).asString().toUtf8() + '\n');
            out[name] = QStringLiteral("%1 %2").arg(rows).arg(QString::fromLatin1(hash.result().toHex().left(16)));
        }
        return out;
    }

    int historyKey_ = 100;
};

TEST_F(RunDigest, TheRowsOfThreeMonthsAndABonusRound)
{
    run(false);  // May started
    run(false);  // May finalised
    // A raise decided in June from May on: the unit price moves up.
    setFields(QStringLiteral("tKoteiT.DB"), QStringLiteral("SearchKey"), 3, {{"Tanka2", 270000}});
    setFields(QStringLiteral("tSKoteiT.DB"), QStringLiteral("Syain"), 1, {{"Tanka", 270000}});
    run(false);  // June started
    pay(1, 0, 6, kDifference, 10000);
    run(false);  // June finalised: the annual average, the July row decided
    run(true);   // the July bonus
    pay(1, 1, 1, 32, 400000);
    pay(3, 1, 1, 32, 300000);
    run(true);
    run(false);  // July
    run(false);

    // The tables the runs write, as the code that first wrote them left
    // them. A rule of the calculation changed on purpose changes them too:
    // the failure lists the digests of now.
    const std::map<QString, QString> expected = {
        {"mBumon", "2 af812c6ddb55abb2"},
        {"mReCount", "1 d8013531a513a1eb"},
        {"mSimeSikyu", "1 176f3caf57e8f8bb"},
        {"mSyain", "4 a59d0f1e5becc0ec"},
        {"tBMFree", "133 afc64a4d8f51470b"},
        {"tBeforeHoken", "16 0cb571734cc895c0"},
        {"tBeforeMeisai", "28 11e23bbcb14a16a1"},
        {"tKakutei", "1 aa7d9669c0c28fc3"},
        {"tMeisai", "12 f4d0c8131b29f120"},
        {"tMeisaiInput", "12 dfba9b1c4139b2b8"},
        {"tSyaho", "15 a9ada6ef15c76760"},
        {"tSyoriNo", "1 1c3c849f10cd90b4"},
        {"tTaihiKbn", "1 ab061670e0ad2988"},
        {"tYukyu", "1 8d54abccb39f387b"},
    };
    const std::map<QString, QString> now = digests();
    QStringList differing, all;
    for (const auto& [table, digest] : expected) {
        const auto it = now.find(table);
        const QString got = it == now.end() ? QStringLiteral("missing") : it->second;
        all << QStringLiteral("        {\"%1\", \"%2\"},").arg(table, got);
        if (got != digest)
            differing << table;
    }
    EXPECT_TRUE(differing.isEmpty()) << "rows differ in " << differing.join(", ").toStdString() << "; now:\n"
                                     << all.join('\n').toStdString();
}

}  // namespace
}  // namespace wd::processing::test
