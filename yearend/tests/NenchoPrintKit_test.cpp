// The kit of the year-end reports: who takes part, whom a report leaves out
// and why, the one recalculation of a run and its rollback, the boxes of an
// amount, the texts of the headers, the era setting and the work tables.
#include "engine/uMeisai.h"
#include "foundation/core/MsgScript.h"
#include "foundation/core/uGlobal.h"
#include "platform/core/NumberMask.h"
#include "platform/db/Query.h"
#include "yearend/NenchoPrintKit.h"
#include "yearend/tests/ReportFixture.h"

using namespace wd;
using namespace wd::yearend;
using namespace wd::yearend::test;

namespace {

// Reference days shared by the tests below. Only the separate pay date varies, and passing 0
// stands for a company that has not set one.
TNenchoDateRec datesOf(TDateTime day5)
{
    TNenchoDateRec d;
    d.KyuyoSimebi12 = encodeDate(2025, 12, 20);
    // The four bonus rounds answer to methods 1 to 4 in this order, as the array of days in the
    // next test pairs them.
    d.SyoyoSikyu = {encodeDate(2025, 6, 30), encodeDate(2025, 7, 31), encodeDate(2025, 12, 10),
                    encodeDate(2025, 12, 25)};
    d.NenchoSikyubi = day5;
    return d;
}

// The hire date is compared with the day of the employee's own method, and that day itself still
// counts.
TEST(NenchoTaisyo, EveryMethodOnAndAfterItsDay)
{
    const TNenchoDateRec d = datesOf(encodeDate(2026, 1, 20));
    // The index is the method: 0 the December closing date, 1 to 4 the bonus rounds, 5 the
    // separate pay date.
    const TDateTime days[6] = {d.KyuyoSimebi12, d.SyoyoSikyu[0], d.SyoyoSikyu[1],
                               d.SyoyoSikyu[2], d.SyoyoSikyu[3], d.NenchoSikyubi};
    for (int method = 0; method <= 5; ++method) {
        EXPECT_TRUE(funcNenchoTaisyo(method, days[method], d)) << method;
        // A date value counts in days, so + 1 is the next day. Under method 0, 20 December 2025 is
        // admitted and 21 December is not.
        EXPECT_FALSE(funcNenchoTaisyo(method, days[method] + 1, d)) << method;
        EXPECT_FALSE(funcNenchoTaisyo(method, 0, d)) << method << " without a hire date";
        // Another method's later day does not admit him.
        if (method == 0) {
            // 20 January 2026 would do for method 5, but method 0 looks only at 20 December 2025.
            EXPECT_FALSE(funcNenchoTaisyo(0, d.NenchoSikyubi, d));
        }
    }
    // Method 6 has no date condition, so neither a hire date years ahead nor a missing one keeps
    // him out.
    EXPECT_TRUE(funcNenchoTaisyo(6, encodeDate(2030, 1, 1), d));
    EXPECT_TRUE(funcNenchoTaisyo(6, 0, d));
    // A number past the known methods is refused even with a hire date that method 0 accepts.
    EXPECT_FALSE(funcNenchoTaisyo(7, days[0], d));
    // Without a separate pay date method 5 never takes part.
    const TNenchoDateRec noDay5 = datesOf(0);
    // The hire date of 2000 is early enough for the other reference days, so the refusal comes
    // from the missing pay date alone. Method 0 with the same dates still takes part.
    EXPECT_FALSE(funcNenchoTaisyo(5, encodeDate(2000, 1, 1), noDay5));
    EXPECT_TRUE(funcNenchoTaisyo(0, encodeDate(2000, 1, 1), noDay5));
}

// The refund variant takes method 5 only, and of the settlement values tried only 0 and 3. With a
// pay date the hire date must not be later. Without one even a missing hire date passes, the
// opposite of what the plain check does with method 5.
TEST(NenchoTaisyo, RefundVariant)
{
    const TNenchoDateRec d = datesOf(encodeDate(2026, 1, 20));
    struct Case {
        int method, settle;
        TDateTime hired;
        bool withDay5, expected;
    } cases[] = {
        {5, 0, d.NenchoSikyubi, true, true},     {5, 3, d.NenchoSikyubi, true, true},
        {5, 0, d.NenchoSikyubi + 1, true, false}, {5, 1, d.NenchoSikyubi, true, false},
        {5, 2, d.NenchoSikyubi, true, false},     {0, 0, d.KyuyoSimebi12, true, false},
        {6, 0, d.KyuyoSimebi12, true, false},
        // No pay date set: no date condition at all.
        {5, 0, encodeDate(2030, 1, 1), false, true}, {5, 3, 0, false, true},
    };
    for (const Case& c : cases)
        EXPECT_EQ(funcKanpuTaisyo(c.method, c.settle, c.hired, c.withDay5 ? d : datesOf(0)), c.expected)
            << c.method << " " << c.settle << " " << c.withDay5;
}

// The groups are cut from the right. Yen is the last group, padded with blanks to three
// characters, so "5" gives "  5" and an empty text three blanks. Thousand is the group before it,
// and Lead takes whatever is left, commas included: "1,234,567,890" leaves "1,234". Rest is
// everything before Yen, for forms that have one box there instead of two.
TEST(BoxSplit, FromTheRight)
{
    struct Case {
        const char* text;
        const char *lead, *thousand, *yen, *rest;
    } cases[] = {
        {"1,234,567", "1", "234", "567", "1,234"},
        {"5", "", "", "  5", ""},
        {"", "", "", "   ", ""},
        {"123", "", "", "123", ""},
        {"1,234", "", "1", "234", "1"},
        {"12,345,678", "12", "345", "678", "12,345"},
        {"1,234,567,890", "1,234", "567", "890", "1,234,567"},
    };
    for (const Case& c : cases) {
        const TAmountBoxes b = funcBoxSplit(QString::fromUtf8(c.text));
        EXPECT_EQ(b.Lead, QString::fromUtf8(c.lead)) << c.text;
        EXPECT_EQ(b.Thousand, QString::fromUtf8(c.thousand)) << c.text;
        EXPECT_EQ(b.Yen, QString::fromUtf8(c.yen)) << c.text;
        EXPECT_EQ(b.Rest, QString::fromUtf8(c.rest)) << c.text;
    }
}

TEST(NenchoTexts, PatternsAndHeaders)
{
    // Only a pattern ending in 0 prints a zero; the others leave the box empty.
    EXPECT_EQ(funcYen(0, "#,##0"), QStringLiteral("0"));
    EXPECT_EQ(funcYen(0, "#,###"), QString());
    EXPECT_EQ(funcYen(0, "##"), QString());
    EXPECT_EQ(funcYen(3, "#"), QStringLiteral("3"));
    EXPECT_EQ(funcYen(1234567, "#,###"), QStringLiteral("1,234,567"));
    // The patterns as the display masks give them.
    for (const Yen v : {Yen(0), Yen(7), Yen(999), Yen(1000), Yen(-1000), Yen(100000), Yen(-999999), Yen(123456789012), Yen(-42)})
        for (const char* pattern : {"#,##0", "#,###", "#", "##"})
            EXPECT_EQ(funcYen(v, pattern), formatMask(QVariant::fromValue<qint64>(v), QString::fromLatin1(pattern)))
                << v << " " << pattern;
    // The signed form puts "△" in place of the minus sign, and a zero stays visible without a
    // mark.
    EXPECT_EQ(funcYenSigned(-12345), QStringLiteral("△12,345"));
    EXPECT_EQ(funcYenSigned(0), QStringLiteral("0"));
}

// The tests from here on need the company's database, which the fixture provides; those above work
// on plain values.
class NenchoKit : public YearEndReportCompany {};

TEST_F(NenchoKit, HeadersOfTheYear)
{
    const TEraTable eras(db::Database(QStringLiteral("KeltonHolder")));
    EXPECT_EQ(funcNenbunTitle(2025, eras, QStringLiteral("給与所得の源泉徴収票")),
              QStringLiteral("令和 7 年分　給与所得の源泉徴収票"));
    // Reiwa began in May 2019, yet the title of that year still says Heisei 31, so the year's era
    // is not the one it ended in.
    EXPECT_EQ(funcNenbunTitle(2019, eras, QStringLiteral("T")), QStringLiteral("平成 31 年分　T"));
    // The flag chooses the western year; without it the era year is written, here with no blanks
    // around the number.
    EXPECT_EQ(funcNendoText(2025, true, eras), QStringLiteral("2025年度"));
    EXPECT_EQ(funcNendoText(2025, false, eras), QStringLiteral("令和7年度"));
    // The first flag says whether the date is printed at all, the second whether its year is
    // western. Month and day are padded to two places, hence the double blanks.
    EXPECT_EQ(funcCreationDateText(encodeDate(2026, 1, 5), true, false, eras),
              QStringLiteral("令和 8 年  1 月  5 日"));
    EXPECT_EQ(funcCreationDateText(encodeDate(2026, 1, 5), true, true, eras), QStringLiteral("2026 年  1 月  5 日"));
    EXPECT_EQ(funcCreationDateText(encodeDate(2026, 1, 5), false, true, eras), QString());
    // Day 0 means no date and gives an empty text even with printing switched on.
    EXPECT_EQ(funcCreationDateText(0, true, true, eras), QString());
}

// Each employee but the first two lacks exactly one thing, so every reason for leaving someone out
// appears once.
TEST_F(NenchoKit, PickNamesWhomItLeavesOutAndWhy)
{
    addReportEmployee({.key = 1, .code = QStringLiteral("0003")});
    addReportEmployee({.key = 2, .code = QStringLiteral("0001"), .name = QStringLiteral("田中")});
    // No summary row of the dependants.
    addReportEmployee({.key = 3, .code = QStringLiteral("0002"), .name = QStringLiteral("佐藤"), .summaryRow = false});
    // Hired after the December closing date.
    addReportEmployee({.key = 4, .code = QStringLiteral("0004"), .name = QStringLiteral("鈴木"),
                       .nyusyaDay = encodeDate(2025, 12, 21)});
    // A separate year-end payment without its pay date.
    addReportEmployee({.key = 5, .code = QStringLiteral("0005"), .name = QStringLiteral("高橋"), .nenchoSyori = 5});
    // No year-end row.
    addEmployee({.key = 6, .code = QStringLiteral("0006"), .name = QStringLiteral("伊藤"),
                 .nyusyaDay = encodeDate(2010, 1, 1)});
    // With no separate pay date, employee 5 is left out for the missing date and not for his hire
    // date.
    const TNenchoDateRec d = datesOf(0);
    const TNenchoPick pick = funcNenchoPick(company(), {1, 2, 3, 4, 5, 6, 99}, jnFuyouSet | jnNenchoData | jnSyubetu,
                                            orCode, d);
    // The keys come back in code order, not in the order asked: employee 2 has code 0001 and
    // employee 1 has 0003. The reasons follow the codes too, and key 99, which has no code, comes
    // last.
    EXPECT_EQ(pick.Keys, (std::vector<int>{2, 1}));
    EXPECT_EQ(pick.LeftOut, (QStringList{QStringLiteral("0002 佐藤：家族構成／扶養人数設定がありません"),
                                         QStringLiteral("0004 鈴木：入社年月日が年末調整の基準日（2025/12/20）より後です"),
                                         QStringLiteral("0005 高橋：単独年調の支給日が設定されていません"),
                                         QStringLiteral("0006 伊藤：年末調整データがありません"),
                                         QStringLiteral("社員（キー 99）：社員情報が見つかりません")}));
    // A report that does not need the dependants takes the employee 3.
    EXPECT_EQ(funcNenchoPick(company(), {1, 3}, jnNenchoData, orCode, d).Keys, (std::vector<int>{3, 1}));
    // The refund variant: only the separate payment, any hire date without a pay date.
    const TNenchoPick refund = funcNenchoPick(company(), {1, 5}, jnNenchoData, orCode, d, true);
    // The choice is reversed for the refund: employee 5, refused above for want of a pay date, is
    // now the only one taken.
    EXPECT_EQ(refund.Keys, (std::vector<int>{5}));
    EXPECT_EQ(refund.LeftOut, QStringList{QStringLiteral("0003 社員1：年調処理方法が単独年調ではありません")});

    MsgScript script;
    procNenchoLeftOutShow(pick.LeftOut);
    ASSERT_EQ(script.count(), 1);
    // Six lines are the five employees left out and one line more. An empty list must open no box,
    // so the count stays at 1 below.
    EXPECT_EQ(script.shown().at(0).lines().size(), 6);
    procNenchoLeftOutShow({});
    EXPECT_EQ(script.count(), 1);
}

// An employee whose year-end data was never entered is chosen and adjusted
// like any other: the run's choice gives him the result row the
// recalculation makes, and the recalculation the deductions his masters
// give. His 2025 (a worked case of the year-end rules): 1,600,000 of pay
// and 240,000 of insurance, salary income 950,000, basic deduction 950,000;
// a general dependant 380,000 besides; no tax, the 12,000 withheld refunded.
TEST_F(NenchoKit, TheRunsChoiceAdjustsWhoseYearEndDataWasNeverEntered)
{
    // The 777 is a mark: if the choice rewrote a row that already exists, the comparison of the
    // first row below would show it.
    addReportEmployee({.key = 1, .code = QStringLiteral("0001")}, {{"KabusokuKin", 777}});
    addEmployee({.key = 6, .code = QStringLiteral("0006"), .nyusyaDay = encodeDate(2010, 1, 1)});
    addEmployee({.key = 7, .code = QStringLiteral("0007"), .nyusyaDay = encodeDate(2010, 1, 1), .gensenKbn = 1});
    setFields(QStringLiteral("tFuyouSet.DB"), QStringLiteral("Syain"), 6, {{"Ippan", 1}});
    // Two payments of 800,000 with 120,000 of insurance and 6,000 of tax make the year's
    // 1,600,000, 240,000 and 12,000.
    for (int m : {10, 11})
        addPayment(6, 0, m, 800000, 120000, 6000);
    const QStringList first = rows(QStringLiteral("tNenchoData.DB"));
    MsgScript script;
    {
        TNenchoRun run(QStringLiteral("年末調整一覧表"));
        // Unlike funcNenchoPick, which reports a missing year-end row as a reason, the run's own
        // choice creates it. It therefore has to come before the recalculation, which works on
        // those rows.
        const TNenchoPick pick = run.Pick({1, 6, 7}, jnFuyouSet | jnNenchoData | jnSyubetu, orCode);
        EXPECT_EQ(pick.Keys, (std::vector<int>{1, 6, 7}));
        EXPECT_TRUE(pick.LeftOut.isEmpty()) << pick.LeftOut.join(u'|').toStdString();
        // The rows made, adjusted by the employee's tax column; the one
        // there already as it was.
        EXPECT_EQ(value(QStringLiteral("SELECT CalcFlg FROM tNenchoData WHERE Syain = 6")).toInt(), 1);
        // Employee 7 differs from employee 6 in his tax column, gensenKbn 1, and so his new row is
        // marked as not adjusted.
        EXPECT_EQ(value(QStringLiteral("SELECT CalcFlg FROM tNenchoData WHERE Syain = 7")).toInt(), 0);
        EXPECT_EQ(rows(QStringLiteral("tNenchoData.DB")).first(), first.first());
        ASSERT_TRUE(run.Recalc(pick.Keys));
    }
    const auto stored = [&](const char* field) {
        return value(QStringLiteral("SELECT %1 FROM tNenchoData WHERE Syain = 6").arg(QLatin1String(field))).toInt();
    };
    EXPECT_EQ(stored("KoujyoGoKingaku"), 950000);
    EXPECT_EQ(stored("KisoKoujyo"), 950000);
    EXPECT_EQ(stored("FuyouKoujyo"), 380000);
    // The deductions add up to 1,570,000, more than the salary income of 950,000. Nothing is left
    // to tax, and the whole 12,000 withheld comes back.
    EXPECT_EQ(stored("SyotokuKoujyo"), 240000 + 950000 + 380000);
    EXPECT_EQ(stored("KakuteiNenzei"), 0);
    EXPECT_EQ(stored("Kanpu"), 12000);
    EXPECT_EQ(script.count(), 0);
}

TEST_F(NenchoKit, PickInDepartmentAndMunicipalityOrder)
{
    // Code "00" puts department 2 in front, so employee 2 leads although his own code is the
    // second. Within a department the employee code decides: 1, then 3.
    setFields(QStringLiteral("mBumon.DB"), QStringLiteral("SearchKey"), 2, {{"BumonCD1", "00"}});
    setFields(QStringLiteral("mSichou.db"), QStringLiteral("SearchKey"), 2, {{"SichousonCode", "011002"}});
    addReportEmployee({.key = 1, .code = QStringLiteral("0001")});
    addReportEmployee({.key = 2, .code = QStringLiteral("0002"), .bumon = 2});
    addReportEmployee({.key = 3, .code = QStringLiteral("0003")});
    // Only employee 3 lives in municipality 2, whose code sorts first here, so the same three
    // people come out as 3, 1, 2.
    setFields(QStringLiteral("mSyain.DB"), QStringLiteral("SearchKey"), 3, {{"Town", 2}});
    const TNenchoDateRec d = datesOf(0);
    EXPECT_EQ(funcNenchoPick(company(), {1, 2, 3}, jnNenchoData, orBumon, d).Keys, (std::vector<int>{2, 1, 3}));
    EXPECT_EQ(funcNenchoPick(company(), {1, 2, 3}, jnNenchoData, orSichou, d).Keys, (std::vector<int>{3, 1, 2}));
}

TEST_F(NenchoKit, AFailedRecalculationKeepsEverythingAsItWas)
{
    // The December salary is open and nobody has its payslip: a
    // recalculation drops each one's calculated December row and rewrites
    // his year-end row.
    KaisyaDef.KyuyoSyoriMM = 12;
    for (int k = 1; k <= 4; ++k) {
        // 12345 and 999 are values no recalculation would give here, so a row that was rewritten
        // and not restored cannot go unnoticed.
        addReportEmployee({.key = k}, {{"KabusokuKin", 12345}, {"KazeiKyuyo", 999}});
        addPayment(k, 0, 11, 300000, 40000, 6000);
        addPayment(k, 0, 12, 300000, 40000, 6000);
    }
    const QStringList data = rows(QStringLiteral("tNenchoData.DB"));
    const QStringList payments = rows(QStringLiteral("tNenchoMeisai.DB"));
    const QStringList payslips = rows(QStringLiteral("tMeisai.DB"));
    // The third one fails.
    procNenchoKeisanInstall([] {
        if (CurMeisai.SyainKey == 3) {
            EngineReady = false;
            return false;
        }
        return funcNenchoKeisan();
    });
    MsgScript script;
    {
        TNenchoRun run(QStringLiteral("年末調整一覧表"));
        ASSERT_TRUE(run.Ready());
        EXPECT_TRUE(run.SalaryOpen());
        int steps = 0;
        EXPECT_FALSE(run.Recalc({1, 2, 3, 4}, [&] { ++steps; }));
        // The callback counts finished employees: 1 and 2. The third fails before it is counted,
        // and the fourth adds nothing.
        EXPECT_EQ(steps, 2);
    }
    // An empty function brings the normal calculation back. Left out, the failure would carry over
    // into the second run and into later tests.
    procNenchoKeisanInstall({});
    // The tables are read after the run object is gone. The finished work on employees 1 and 2
    // must have vanished as well, since a run is kept whole or not at all.
    EXPECT_EQ(rows(QStringLiteral("tNenchoData.DB")), data);
    EXPECT_EQ(rows(QStringLiteral("tNenchoMeisai.DB")), payments);
    EXPECT_EQ(rows(QStringLiteral("tMeisai.DB")), payslips);
    ASSERT_EQ(script.count(), 1);
    EXPECT_TRUE(script.shown().at(0).text.contains(QStringLiteral("社員「3 社員3」"))) << script.shown().at(0).text.toStdString();

    // Without the failure every row is recalculated and kept.
    {
        TNenchoRun run(QStringLiteral("年末調整一覧表"));
        EXPECT_TRUE(run.Recalc({1, 2, 3, 4}));
    }
    EXPECT_EQ(count(QStringLiteral("tNenchoMeisai.DB"), QStringLiteral("SikyuKai = 12")), 0);
    // The dropped December row no longer counts, so the taxable pay is November's 300,000 alone
    // and replaces the 999.
    EXPECT_EQ(value(QStringLiteral("SELECT KazeiKyuyo FROM tNenchoData WHERE Syain = 3")).toInt(), 300000);
    EXPECT_EQ(script.count(), 1);
}

TEST_F(NenchoKit, EraSettingComesBackAfterAnError)
{
    KaisyaDef.GengoKubun = 1;
    try {
        // The scope needs a name: an unnamed object would end with its own statement and put the
        // setting back before the check.
        const TGengoKubunScope era;
        EXPECT_EQ(KaisyaDef.GengoKubun, 0);
        // The throw leaves the block early, so the setting can only come back through the
        // destructor of the scope, which runs before the handler.
        throw db::DbError(1, QStringLiteral("injected"));
    } catch (const db::DbError&) {
    }
    EXPECT_EQ(KaisyaDef.GengoKubun, 1);
}

TEST_F(NenchoKit, WorkTablesGoWithTheRun)
{
    const db::Database temp(QStringLiteral("KeltonTemp"));
    {
        db::TableDef def{QStringLiteral("tCHeader.DB"), {db::fInteger(QStringLiteral("Kbn"))}, {}};
        // The tables live as long as this object: its constructor creates them, and the end of the
        // block removes them.
        TWorkTables tables({def});
        EXPECT_TRUE(temp.tableExists(QStringLiteral("tCHeader")));
        // The query goes through the company's connection and names the temporary database in the
        // SQL, so work tables can be read beside the company's own.
        db::Query q(company(), QStringLiteral("SELECT COUNT(*) FROM \"KeltonTemp\".tCHeader"));
        q.open();
        EXPECT_EQ(q.field(0).asInteger(), 0);
    }
    EXPECT_FALSE(temp.tableExists(QStringLiteral("tCHeader")));
}

}  // namespace
