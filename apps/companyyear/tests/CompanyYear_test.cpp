// A new client's year, as its payroll clerk works it through the menus, on
// the routines the commands call: the company made on 2 November 2026, its
// insurance page and tax method, the calendar with a December bonus round,
// a department, a bank and three employees; the November salary, the bonus
// and the December salary started, entered and finalised, the December
// hours of B and of the part-timer coming from attendance, a Saturday
// worked among them; the bank-transfer file; the
// year-end data entry and the adjustment made on its own; the withholding
// slip and ledger; the refund file; the rollover into 2027.
//
// Every statutory amount is worked out by hand, in the comments, from the
// official tables of 2026 (withholding table and bonus rates of 2026, the
// premium grades, the association's Tokyo rate of March 2026: health 9.85 %
// with a specific part of 3.67 %, care 1.62 %, pension 18.3 %, employment
// insurance 0.5 % for the employee from April 2026, the tax-free commuting
// limits from April 2026) and the year-end law of 2026; never from the
// program's output.
#include "apps/companyyear/tests/CompanyYear.h"

namespace wd::companyyear {
namespace {

TEST_F(CompanyYear, ANewClientsYearThroughTheMenus)
{
    wd::test::FakeClock clock(encodeDate(2026, 11, 2) + encodeTime(9, 0, 0, 0));
    ASSERT_NO_FATAL_FAILURE(newClient([](masters::TSimeSikyuInput& in) {
        // The winter bonus paid on 10 December, the year-end adjustment on
        // its own, paid on 28 December.
        in.syoyo = {{true, encodeDate(2026, 12, 10), QStringLiteral("冬季賞与")}};
        in.nencho = masters::NenchoKind::Standalone;
        in.NenchoSikyubi = encodeDate(2026, 12, 28);
    }));
    EXPECT_EQ(KaisyaDef.SyoriNen, 2026);
    EXPECT_EQ(KaisyaDef.KyuyoKaisiMM, 11);
    EXPECT_EQ(KaisyaDef.SyotokuWay, 1);
    EXPECT_DOUBLE_EQ(KaisyaDef.KounenSKRitu, 91.5);
    EXPECT_DOUBLE_EQ(KaisyaDef.KaigoSRitu, 8.1);
    EXPECT_EQ(KaisyaDef.SyoyoKaisuu, 1);
    EXPECT_EQ(KaisyaDef.NenchoSyori, 5);

    // ---- 社員情報設定: three employees, each saved as the window saves him.
    ASSERT_TRUE(funcTableOpen(QString::fromLatin1(kCaption)));
    // A: 30, single, a one-month pass of 12,000: 250,000 + 12,000 =
    // 262,000 a month, grade 260,000 (250,000 to 270,000).
    const int a = hire({.code = QStringLiteral("0001"), .name = QStringLiteral("青木 一郎"), .kana = QStringLiteral("ｱｵｷ ｲﾁﾛｳ"),
                        .birthDay = encodeDate(1996, 4, 15), .price = 250000, .housyu = 262000, .kotsuKikan = 0,
                        .tukin = {{QStringLiteral("地下鉄"), 0, 0, 0, 12000}}, .zenSyunyu = 2500000,
                        .zenSyaho = 375000, .zenSyotoku = 50000, .accountNo = QStringLiteral("1111111"),
                        .accountKana = QStringLiteral("ｱｵｷ ｲﾁﾛｳ")});
    // B: 45, a wife and a son of 17, 12 km by car for 8,000: 308,000 a
    // month, grade 300,000 (290,000 to 310,000).
    const int b = hire({.code = QStringLiteral("0002"), .name = QStringLiteral("馬場 次郎"), .kana = QStringLiteral("ﾊﾞﾊﾞ ｼﾞﾛｳ"),
                        .birthDay = encodeDate(1981, 5, 10), .price = 300000, .housyu = 308000, .kaigo = true,
                        .kotsuKikan = 3, .tukin = {{QStringLiteral("自家用車"), 0, 0, 0, 8000}},
                        .accountNo = QStringLiteral("2222222"), .accountKana = QStringLiteral("ﾊﾞﾊﾞ ｼﾞﾛｳ")});
    // C: a part-timer at 1,300 an hour, without health or pension.
    const int c = hire({.code = QStringLiteral("0003"), .name = QStringLiteral("千葉 花子"), .kana = QStringLiteral("ﾁﾊﾞ ﾊﾅｺ"),
                        .sex = 1, .birthDay = encodeDate(1974, 9, 1), .sikyuKbn = 3, .layout = 4, .payItem = 16,
                        .price = 1300, .social = false, .bonus = false, .accountNo = QStringLiteral("3333333"),
                        .accountKana = QStringLiteral("ﾁﾊﾞ ﾊﾅｺ")});
    funcTableClose(QString::fromLatin1(kCaption));
    ASSERT_FALSE(HasFailure());

    // The premiums the grades give (employee's half, 50 sen or less
    // dropped): A at 260,000: health 260,000 x 49.25 / 1000 = 12,805, of it
    // specific 260,000 x 18.35 / 1000 = 4,771, no care under 40; pension
    // 260,000 x 91.5 / 1000 = 23,790. B at 300,000: health 14,775 (specific
    // 5,505), with care 300,000 x 57.35 / 1000 = 17,205, care 2,430; pension
    // 27,450.
    const auto premium = [&](int key, const char* field) {
        return money(QStringLiteral("SELECT %1 FROM mSyain WHERE SearchKey = :K").arg(QLatin1String(field)), {{"K", key}});
    };
    EXPECT_EQ(premium(a, "KenkoHoken") + premium(a, "KenkoHokenT"), 12805);
    EXPECT_EQ(premium(a, "KenkoHokenT"), 4771);
    EXPECT_EQ(premium(a, "KonenHoken"), 23790);
    EXPECT_EQ(premium(b, "KenkoHoken") + premium(b, "KenkoHokenT"), 14775);
    EXPECT_EQ(premium(b, "KaigoHoken"), 2430);
    EXPECT_EQ(premium(b, "KonenHoken"), 27450);

    // ---- 家族構成／扶養人数設定 for B: the wife without income and the son
    // born 1 June 2009, a general dependant at the year's end: two.
    EXPECT_EQ(wifeAndRelative(b, QStringLiteral("馬場 花"), encodeDate(1983, 2, 1), QStringLiteral("馬場 太郎"),
                              QStringLiteral("長男"), encodeDate(2009, 6, 1)),
              (Family{2, yearend::kIppan}));

    // ---- 給与処理: November started; the part-timer's 100 hours typed.
    run(false);
    EXPECT_EQ(KaisyaDef.KyuyoSyoriMM, 11);
    const auto typeHours = [&](double hours) {
        processing::TEntryList list(0, QStringLiteral("給与明細入力（一覧）"));
        ASSERT_TRUE(list.open());
        int emp = -1;
        for (int i = 0; i < list.employeeCount(); ++i)
            if (list.employees()[std::size_t(i)].key == c)
                emp = i;
        ASSERT_GE(emp, 0);
        const int row = list.rowOf(ItemKey::WorkTime);
        ASSERT_GE(row, 0);
        ASSERT_EQ(list.cellCheck(row, emp, hours), processing::CellCheck::Accepted)
            << notice_.messages.join(u'\n').toStdString();
        ASSERT_TRUE(list.writeBack());
    };
    typeHours(100);
    run(false);  // November finalised

    // November (pay date 25 November 2026, employment insurance of fiscal
    // 2026, commuting limits from April 2026):
    // A: taxable 250,000 (the pass is tax-free under 150,000); insurance
    //    12,805 + 23,790 + 262,000 x 5 / 1000 = 1,310 -> 37,905; tax on
    //    212,095, no dependant (row 211,000) 4,770; net 262,000 - 42,675 =
    //    219,325.
    // B: commuting 7,300 tax-free (10 to 15 km), 700 taxable: taxable
    //    300,700; insurance 17,205 + 27,450 + 308,000 x 5 / 1000 = 1,540 ->
    //    46,195; tax on 254,505 with two dependants (row 254,000) 3,090; net
    //    308,000 - 49,285 = 258,715.
    // C: 100 h x 1,300 = 130,000; employment 650; tax on 129,350 (row
    //    129,000) 1,400; net 127,950.
    checkMonth(0, 11, {{a, 250000, 12000, 37905, 4770, 219325},
                       {b, 300700, 7300, 46195, 3090, 258715},
                       {c, 130000, 0, 650, 1400, 127950}});
    EXPECT_EQ(slip(b, 0, 11, 35), 17205);  // health with care
    EXPECT_EQ(slip(b, 0, 11, 38), 1540);   // employment insurance

    // ---- 賞与処理: the winter bonus; one month for A, one and a half for
    // B, of November's base pay.
    run(true);
    {
        processing::TEntryList list(1, QStringLiteral("賞与明細入力（一覧）"));
        ASSERT_TRUE(list.open());
        ASSERT_EQ(list.employeeCount(), 2);
        for (int i = 0; i < 2; ++i) {
            const int key = list.employees()[std::size_t(i)].key;
            ASSERT_EQ(list.cellCheck(0, i, key == a ? 1.0 : 1.5), processing::CellCheck::Accepted);
        }
        ASSERT_TRUE(list.writeBack());
    }
    run(true);  // finalised
    // A: 250,000; health 250,000 x 49.25 / 1000 = 12,312.5 -> 12,312, pension
    //    22,875, employment 1,250: 36,437; tax 213,563 x 4.084 % (November's
    //    212,095, no dependant) = 8,721.91 -> 8,721; net 204,842.
    // B: 450,000; health with care 450,000 x 57.35 / 1000 = 25,807.5 ->
    //    25,807, pension 41,175, employment 2,250: 69,232; tax 380,768 x
    //    2.042 % (254,505, two dependants) = 7,775.28 -> 7,775; net 372,993.
    checkMonth(1, 1, {{a, 250000, 0, 36437, 8721, 204842}, {b, 450000, 0, 69232, 7775, 372993}});

    // ---- 給与処理: December from attendance for B and the part-timer:
    // their patterns and calendars made by the calendar wizard (Sundays
    // legal, Saturdays company holidays), their attendance settings, B's
    // time card of the month, C's month in the monthly report; both worked
    // Saturday 5 December 9:00 to 12:00 on their time cards; then the
    // transfer into their payslips (勤怠データ取込).
    run(false);
    {
        attendance::TSGTablesOpen open(company_);
        ASSERT_EQ(attendance::funcMeisaiPushMonth(), 12);
        attendance::procMDesignListSet(company_);
        // 勤務パターン設定 as the window makes a new pattern, then 暦.
        const auto calendarOf = [&](attendance::TKinmu kinmu, const QString& name) {
            const int key = attendance::funcKinmuSave(company_, kinmu,
                                                      attendance::funcKinmuRuleRows(company_, kinmu, attendance::SGKLink), true);
            EXPECT_GT(key, 0);
            const std::vector<attendance::TComb> patterns = attendance::funcKinmuListOf(company_, kinmu.MDesign);
            EXPECT_FALSE(patterns.empty());
            const attendance::TCalender blank{};
            attendance::TCalender wanted{};
            wanted.MDesign = kinmu.MDesign;
            attendance::TCalenderWizValues v = attendance::funcWizardInit(
                blank, attendance::funcWizardDesignIndex(wanted, attendance::MDesignList), patterns,
                attendance::SGPeriod.SGSimebiDD, attendance::SGPeriod.SGFirstSikyuu, attendance::SGPeriod.SGFirstSimebi);
            v.name = name;
            v.kyuujituKbn = 1;
            v.weekly = {2, 0, 0, 0, 0, 0, 1};
            EXPECT_TRUE(attendance::funcPageCheck(0, v, int(patterns.size())).ok());
            attendance::CalenderRec = attendance::procWizardValueGet(v, attendance::MDesignList, patterns, blank);
            EXPECT_EQ(attendance::CalenderRec.MDesign, kinmu.MDesign);
            attendance::procKinmuListSet(company_, attendance::CalenderRec.MDesign);
            attendance::procCalDayMake();
            attendance::procCalTodListMake(company_, attendance::SGKLink);
            return attendance::funcCalenderSave(company_, true, 0, v.name, attendance::SGPeriod.SGSyoriYY);
        };
        // B: 9:00 to 18:00 with an hour's break, on the monthly layout.
        attendance::TKinmu day;
        day.KinmuNM = QStringLiteral("日勤");
        day.MDesign = 1;
        day.Higawari = Currency::fromDouble(5);
        day.Tyokkou = Currency::fromDouble(9);
        day.Tyokki = Currency::fromDouble(18);
        day.KyukeiStart[0] = Currency::fromDouble(12);
        day.KyukeiEnd[0] = Currency::fromDouble(13);
        // C: a pattern of hours for the part-timers' layout.
        attendance::TKinmu part;
        part.KinmuNM = QStringLiteral("パート");
        part.MDesign = 4;
        part.Syubetsu = 1;
        part.Higawari = Currency::fromDouble(5);
        for (const auto& [syain, calender] : {std::pair{b, calendarOf(day, QStringLiteral("本社"))},
                                              std::pair{c, calendarOf(part, QStringLiteral("パート"))}}) {
            attendance::TSGSyainSave setting;
            setting.syain = syain;
            setting.calender = calender;
            attendance::funcSGSyainSave(company_, setting);
        }
        ASSERT_FALSE(HasFailure());

        // 就業データ入力 on December: its month headers and stamp rows made;
        // B's working days 9:00 to 18:00, and the Saturday of both.
        attendance::procSyoriYMSet(attendance::SGPeriod.SGYear, attendance::SGPeriod.SGMonth);
        {
            db::Transaction tx(company_);
            attendance::procTCHeadMake(0, 0);
            tx.commit();
        }
        ASSERT_TRUE(attendance::procTSDataAppend(QStringLiteral("就業データ入力")));
        const attendance::TJiyuuList reasons = attendance::funcTCJiyuuList(company_);
        int workdays = 0;
        for (int syain : {b, c}) {
            attendance::TTCMonth card;
            ASSERT_TRUE(attendance::procTimeCardLoad(card, syain, false, reasons, attendance::SGKLink));
            for (int r = 0; r < int(card.Rows.size()); ++r) {
                attendance::TTCDayRow& row = card.Rows[std::size_t(r)];
                const bool saturday = row.Hizuke == 20261205;
                if (!saturday && (syain == c || row.KinmuKbn != 0))
                    continue;
                EXPECT_EQ(row.KinmuKbn, saturday ? 1 : 0) << row.Hizuke;
                workdays += syain == b && !saturday;
                for (const auto& [stamp, at] : {std::pair{0, 9.0}, std::pair{1, saturday ? 12.0 : 18.0}}) {
                    row.Stamp[std::size_t(stamp)] = Currency::fromDouble(at);
                    attendance::procStampJiyuuSet(row, stamp, reasons);
                }
                ASSERT_TRUE(attendance::procDayCalc(card, r, 1, reasons, attendance::SGKLink));
            }
            db::Transaction tx(company_);
            attendance::procTimeCardSave(card, reasons);
            tx.commit();
        }
        // 21 November to 20 December: 19 working days, 23 November (勤労感謝の日) a holiday.
        EXPECT_EQ(workdays, 19);

        // 就業月報入力: C's month typed.
        attendance::TGeppouMonth month;
        QStringList messages;
        attendance::procGeppouLoad(month, false, 0, 100, messages, QStringLiteral("就業月報入力"));
        attendance::TGeppouLine* line = nullptr;
        for (attendance::TGeppouLine& l : month.Lines)
            if (l.Syain == c && !line)
                line = &l;
        ASSERT_NE(line, nullptr) << messages.join(u'\n').toStdString();
        ASSERT_TRUE(line->enabled()) << messages.join(u'\n').toStdString();
        ASSERT_TRUE(attendance::procGeppouRuleLoad(*line));
        // Her 93 hours, the Saturday's 3:00 among them, 5:00 overtime
        // (普通残業) and 3:00 late at night (深夜残業).
        for (const auto& [item, hours] : {std::pair{ItemKey::WorkTime, 93.0}, std::pair{10, 5.0}, std::pair{11, 3.0}}) {
            int col = -1;
            for (int i = 0; i < int(month.Items.size()); ++i)
                if (month.Items[std::size_t(i)].key == item)
                    col = i;
            ASSERT_GE(col, 0) << item;
            const attendance::TValueAdjust typed =
                attendance::funcGeppouCellCheck(*line, col, Currency::fromDouble(hours), attendance::SGKLink);
            attendance::procGeppouCellSet(*line, col, typed.value, typed.differs);
        }
        line->Write = true;
        {
            db::Transaction tx(company_);
            attendance::procGeppouWrite(month);
            tx.commit();
        }
        // Every hour worked of the month is counted once on its day.
        for (int syain : {b, c})
            EXPECT_TRUE(attendance::funcUncountedDays(syain).empty()) << syain;
        const auto monthValue = [&](int syain, int item) {
            return money(QStringLiteral("SELECT Value_Disp FROM tTCValMM WHERE Syain = :S AND Komoku = :K"), {{"S", syain}, {"K", item}});
        };
        EXPECT_EQ(monthValue(b, ItemKey::WorkTime), 19 * 8 + 3);
        EXPECT_EQ(monthValue(b, 81), 3) << "所休出勤";
        EXPECT_EQ(monthValue(c, 81), 3);
        QStringList refusals;
        std::vector<attendance::TUnpaidHours> warnings;
        ASSERT_TRUE(attendance::funcMeisaiPushRun({b, c}, refusals, QStringLiteral("勤怠データ取込"),
                                                  QStringLiteral("btnOkClick"), {}, &warnings))
            << refusals.join(u'\n').toStdString();
        EXPECT_TRUE(refusals.isEmpty()) << refusals.join(u'\n').toStdString();
        EXPECT_TRUE(warnings.empty()) << attendance::funcUnpaidHoursMessage(warnings).toStdString();
    }
    attendance::procSGModuleFree();
    run(false);
    // A as in November. B: his Saturday's 3 hours at the unit price of
    // his hour, 300,000 / 176 raised to 1,705, x 125 % raised to 2,132, x 3
    // = 6,396: taxable 307,096; insurance 17,205 + 27,450 + 314,396 x 5 /
    // 1000 = 1,571.98 -> 1,572: 46,227; tax on 260,869 with two dependants
    // (row 260,000) 3,310; net 314,396 - 49,537 = 264,859. C: each of her 93
    // hours paid once: her overtime at the unit price of her hour, 1,300 x
    // 125 % = 1,625, x 5 = 8,125; late night 1,300 x 150 % = 1,950, x 3 =
    // 5,850; the Saturday 1,625 x 3 = 4,875; the other 82 hours x 1,300 =
    // 106,600: 125,450; employment 125,450 x 5 / 1000 = 627.25 -> 627; tax
    // on 124,823 (row 123,000) 1,090; net 123,733.
    checkMonth(0, 12, {{a, 250000, 12000, 37905, 4770, 219325},
                       {b, 307096, 7300, 46227, 3310, 264859},
                       {c, 125450, 0, 627, 1090, 123733}});
    EXPECT_EQ(slip(b, 0, 12, 93), 6396);  // 所休出勤手当
    EXPECT_EQ(slip(c, 0, 12, 93), 4875);
    EXPECT_EQ(slip(c, 0, 12, 16), 106600);  // 時間給

    // ---- ＦＢデータ作成 of the December salary: the three net pays.
    fbWrite(payreports::FBSalary, 12, 12, 25);
    EXPECT_EQ(fbRecords(), QStringList({QStringLiteral("0005-135 1111111 0000219325"), QStringLiteral("0005-135 2222222 0000264859"),
                                        QStringLiteral("0005-135 3333333 0000123733"),
                                        QStringLiteral("000003 000000607917")}));

    // ---- 年調データ入力: the premiums each declares. A paid 60,000 of
    // general life insurance (new scheme); B 80,000.
    for (const auto& [key, premium] : {std::pair{a, 60000}, std::pair{b, 80000}}) {
        yearend::TNenHknTables t(company_);
        yearend::TNenHknLoaded l = yearend::procNenHknDisp(t, KaisyaDef, key);
        l.Values.ISeimeiHoken = premium;
        const yearend::TNenHknCalc calc = yearend::funcNenHknCalc(l.Base, l.Values);
        yearend::funcUpdateRecord(t, key, l.Values, calc.Koujo);
    }

    // ---- 源泉徴収票: the run's recalculation is the year-end adjustment.
    {
        yearend::TNenchoRun nencho{QString::fromUtf8(yearend::kGensenCaption)};
        ASSERT_TRUE(nencho.Ready());
        ASSERT_TRUE(nencho.Recalc({a, b, c}));
    }
    // A: pay 250,000 x 2 + 250,000 + the previous employer's 2,500,000 =
    //    3,250,000; salary income (3,248,000 x 70 % - 80,000) 2,193,600;
    //    insurance 37,905 x 2 + 36,437 + 375,000 = 487,247; life 60,000 / 4
    //    + 20,000 = 35,000; basic 1,040,000; deductions 1,562,247; taxable
    //    631,000; tax 5 % 31,550, with the surtax 32,212.55 -> 32,200;
    //    withheld 4,770 x 2 + 8,721 + 50,000 = 68,261: 36,061 refunded.
    // B: pay 300,700 + 307,096 + 450,000 = 1,057,796; salary income
    //    1,057,796 - 740,000 = 317,796; insurance 46,195 + 46,227 + 69,232
    //    = 161,654; life (a dependant under 23: 2026 scale) 80,000 / 4 +
    //    30,000 = 50,000; spouse 380,000, dependant 380,000, basic
    //    1,040,000: 2,011,654; no tax; withheld 3,090 + 3,310 + 7,775 =
    //    14,175, all refunded.
    // C: pay 130,000 + 125,450 = 255,450; salary income 0; insurance 650 +
    //    627 = 1,277, basic 1,040,000: 1,041,277; no tax; 1,400 + 1,090 =
    //    2,490 refunded.
    struct YearEnd {
        int key;
        const char *pay, *income, *deductions, *insurance, *tax;
        double withheld, refund;
    };
    const YearEnd years[] = {
        {a, "3,250,000", "2,193,600", "1,562,247", "487,247", "32,200", 68261, 36061},
        {b, "1,057,796", "317,796", "2,011,654", "161,654", "0", 14175, 14175},
        {c, "255,450", "0", "1,041,277", "1,277", "0", 2490, 2490},
    };
    for (const YearEnd& y : years) {
        SCOPED_TRACE(y.key);
        const yearend::TFormPage page = slipPage(y.key);
        const auto amount = [&page](const char* cell) { return slipAmount(page, cell); };
        EXPECT_EQ(amount("Pay"), QLatin1String(y.pay));
        EXPECT_EQ(amount("Kyuyo"), QLatin1String(y.income));
        EXPECT_EQ(amount("Koujo"), QLatin1String(y.deductions));
        EXPECT_EQ(amount("Syaho"), QLatin1String(y.insurance));
        EXPECT_EQ(amount("Gensen"), QLatin1String(y.tax));
        const QVariantMap k{{"K", y.key}};
        EXPECT_EQ(money(QStringLiteral("SELECT GensenKyuyo + GensenSyoyo + GensenZensyoku FROM tNenchoData WHERE Syain = :K"), k),
                  y.withheld);
        EXPECT_EQ(money(QStringLiteral("SELECT Kanpu FROM tNenchoData WHERE Syain = :K"), k), y.refund);
    }
    EXPECT_EQ(money(QStringLiteral("SELECT SeimeiKoujyo FROM tNenchoData WHERE Syain = :K"), {{"K", a}}), 35000);
    EXPECT_EQ(money(QStringLiteral("SELECT SeimeiKoujyo FROM tNenchoData WHERE Syain = :K"), {{"K", b}}), 50000);

    // ---- 源泉徴収簿 of B: each payment with its tax, the totals, the
    // year-end amounts and the adjustment settled on its own in row 12.
    ledgerShows(b, {{"P3_11", "300,700"}, {"P4_11", "46,195"}, {"P5_11", "254,505"}, {"P6_11", "2"}, {"P7_11", "3,090"},
                    {"P9_11", "3,090"},   {"P3_13", "450,000"}, {"P4_13", "69,232"}, {"P7_13", "7,775"},
                    {"T3_1", "607,796"},  {"T4_1", "92,422"},  {"T7_1", "6,400"},   {"T3_2", "450,000"}, {"T7_2", "7,775"},
                    {"A3", "1,057,796"},  {"A4", "317,796"},   {"A5", "161,654"},   {"A8", "50,000"},    {"A11", "1,800,000"},
                    {"A12", "2,011,654"}, {"A13", "0"},         {"X3", "14,175"},    {"X6", "0"}});

    // ---- 還付金のＦＢデータ: the three refunds to the salary accounts.
    fbWrite(payreports::FBRefund, 0, 12, 28);
    EXPECT_EQ(fbRecords(), QStringList({QStringLiteral("0005-135 1111111 0000036061"), QStringLiteral("0005-135 2222222 0000014175"),
                                        QStringLiteral("0005-135 3333333 0000002490"),
                                        QStringLiteral("000003 000000052726")}));

    // ---- 年次更新 into 2027: the year's payslips and year-end rows go, the
    // employees stay, the dates move on.
    ASSERT_EQ(funcNenjiUpRun(company_, QStringLiteral("年次更新")), RolloverResult::Done)
        << notice_.errors.join(u'\n').toStdString() << notice_.messages.join(u'\n').toStdString();
    EXPECT_EQ(KaisyaDef.SyoriNen, 2027);
    EXPECT_EQ(value(QStringLiteral("SELECT COUNT(*) FROM tMeisai")).toInt(), 0);
    EXPECT_EQ(value(QStringLiteral("SELECT COUNT(*) FROM tNenchoMeisai")).toInt(), 0);
    EXPECT_EQ(value(QStringLiteral("SELECT COUNT(*) FROM mSyain")).toInt(), 3);
    EXPECT_EQ(toQDate(kyuyoSikyu(KaisyaDef, 1)), QDate(2027, 1, 25));
    EXPECT_TRUE(notice_.errors.isEmpty()) << notice_.errors.join(u'\n').toStdString();
}

// A client whose employees settle the year-end adjustment each in his own
// way, in 2026; only A opens the year-end data entry. The annual taxes are
// worked cases of the year-end rules of 2026 (refdata's cases.csv), the
// year before November coming from the previous payroll (前職分):
// A, adjusted with the December salary: 6,000,000 of pay, 870,000 of
//    insurance, 100,000 of general life insurance (new scheme), a wife
//    without income and a brother of 20: salary income 4,360,000,
//    deductions 2,975,000, annual tax 70,700.
// B, adjusted with the winter bonus, paid with the December salary on 25
//    December: 2,195,000 and 330,000, single: 1,453,000, 1,370,000, 4,200.
// C, adjusted on its own (paid 28 December): 1,780,000 without insurance:
//    1,040,000, 1,040,000, no tax.
// D, not adjusted.
// The payments (the official tables of 2026, the Tokyo rates of March
// 2026: health 9.85 %, pension 18.3 %, employment 0.5 % for the employee;
// the employee's half, 50 sen or less dropped):
// A: 400,000, grade 410,000: health 410,000 x 49.25 / 1000 = 20,192.5 ->
//    20,192, pension 37,515, employment 2,000: 59,707; tax on 340,293 with
//    two dependants (row 338,000) 6,290; net 334,003.
// B: 200,000, grade 200,000: 9,850 + 18,300 + 1,000 = 29,150; tax on
//    170,850 (row 169,000) 3,270; net 167,580. The bonus: one month,
//    200,000, the same 29,150 of insurance.
// C: 150,000 without insurance; tax (row 149,000) 2,420; net 147,580.
// D: 300,000, grade 300,000: 14,775 + 27,450 + 1,500 = 43,725; tax on
//    256,275 (row 254,000) 6,320; net 249,955.
TEST_F(CompanyYear, EachYearEndMethodBearsTheYearsTaxExactly)
{
    wd::test::FakeClock clock(encodeDate(2026, 11, 2) + encodeTime(9, 0, 0, 0));
    ASSERT_NO_FATAL_FAILURE(newClient([](masters::TSimeSikyuInput& in) {
        in.syoyo = {{true, encodeDate(2026, 12, 25), QStringLiteral("冬季賞与")}};
        in.nencho = masters::NenchoKind::Bonus;
        in.NenchoSikyubi = encodeDate(2026, 12, 28);
    }));
    EXPECT_EQ(KaisyaDef.NenchoSyori, 1);

    ASSERT_TRUE(funcTableOpen(QString::fromLatin1(kCaption)));
    const int a = hire({.code = QStringLiteral("0001"), .name = QStringLiteral("青木 一郎"), .kana = QStringLiteral("ｱｵｷ ｲﾁﾛｳ"),
                        .birthDay = encodeDate(1988, 5, 10), .price = 400000, .housyu = 400000, .bonus = false,
                        .zenSyunyu = 5200000, .zenSyaho = 750586, .zenSyotoku = 50000,
                        .accountNo = QStringLiteral("1111111"), .accountKana = QStringLiteral("ｱｵｷ ｲﾁﾛｳ"), .nencho = 0});
    const int b = hire({.code = QStringLiteral("0002"), .name = QStringLiteral("馬場 次郎"), .kana = QStringLiteral("ﾊﾞﾊﾞ ｼﾞﾛｳ"),
                        .birthDay = encodeDate(1991, 7, 1), .price = 200000, .housyu = 200000,
                        .zenSyunyu = 1595000, .zenSyaho = 242550, .zenSyotoku = 9000,
                        .accountNo = QStringLiteral("2222222"), .accountKana = QStringLiteral("ﾊﾞﾊﾞ ｼﾞﾛｳ"), .nencho = 1});
    const int c = hire({.code = QStringLiteral("0003"), .name = QStringLiteral("千葉 花子"), .kana = QStringLiteral("ﾁﾊﾞ ﾊﾅｺ"),
                        .sex = 1, .birthDay = encodeDate(1974, 9, 1), .price = 150000, .social = false, .bonus = false,
                        .zenSyunyu = 1480000, .zenSyotoku = 20000, .accountNo = QStringLiteral("3333333"),
                        .accountKana = QStringLiteral("ﾁﾊﾞ ﾊﾅｺ"), .nencho = 5, .koyo = false});
    const int d = hire({.code = QStringLiteral("0004"), .name = QStringLiteral("土屋 四郎"), .kana = QStringLiteral("ﾂﾁﾔ ｼﾛｳ"),
                        .birthDay = encodeDate(1998, 2, 3), .price = 300000, .housyu = 300000, .bonus = false,
                        .accountNo = QStringLiteral("4444444"), .accountKana = QStringLiteral("ﾂﾁﾔ ｼﾛｳ"), .nencho = 6});
    funcTableClose(QString::fromLatin1(kCaption));
    ASSERT_FALSE(HasFailure());

    // ---- 家族構成／扶養人数設定 for A: the wife without income and the
    // brother born 1 June 2006, 20 at the year's end (a specific
    // dependant): two for the tax tables.
    EXPECT_EQ(wifeAndRelative(a, QStringLiteral("青木 花"), encodeDate(1990, 3, 3), QStringLiteral("青木 三郎"),
                              QStringLiteral("弟"), encodeDate(2006, 6, 1)),
              (Family{2, yearend::kTokutei}));

    // ---- 給与処理: November.
    run(false);
    run(false);
    checkMonth(0, 11, {{a, 400000, 0, 59707, 6290, 334003},
                       {b, 200000, 0, 29150, 3270, 167580},
                       {c, 150000, 0, 0, 2420, 147580},
                       {d, 300000, 0, 43725, 6320, 249955}});

    // ---- 給与処理: December started. A's payslip settles his adjustment:
    // withheld before 50,000 + 6,290 = 56,290. Without his declaration the
    // deductions are 2,920,000 and the taxable income 1,440,000: 72,000,
    // 73,512 with the surtax, 73,500; December withholds 17,210 and pays
    // 400,000 - 59,707 - 17,210 = 323,083. The others as in November.
    run(false);
    checkMonth(0, 12, {{a, 400000, 0, 59707, 17210, 323083},
                       {b, 200000, 0, 29150, 3270, 167580},
                       {c, 150000, 0, 0, 2420, 147580},
                       {d, 300000, 0, 43725, 6320, 249955}});

    // ---- 年調データ入力: A declares his 100,000 (2026's scale with a
    // dependant under 23: 100,000 / 4 + 30,000 = 55,000 deducted); the
    // save brings his open December payslip to the annual tax of 70,700:
    // 14,410 withheld, 325,883 paid.
    {
        yearend::TNenHknTables t(company_);
        yearend::TNenHknLoaded l = yearend::procNenHknDisp(t, KaisyaDef, a);
        l.Values.ISeimeiHoken = 100000;
        const yearend::TNenHknCalc calc = yearend::funcNenHknCalc(l.Base, l.Values);
        EXPECT_EQ(calc.Koujo.ISeimeiKoujyo, 55000);
        ASSERT_TRUE(yearend::funcUpdateRecord(t, a, l.Values, calc.Koujo)) << notice_.messages.join(u'\n').toStdString();
    }
    checkMonth(0, 12, {{a, 400000, 0, 59707, 14410, 325883}});
    {
        // The entry list holds it.
        processing::TEntryList list(0, QStringLiteral("給与明細入力（一覧）"));
        ASSERT_TRUE(list.open());
        int shown = 0;
        for (int i = 0; i < list.employeeCount(); ++i) {
            if (list.employees()[std::size_t(i)].key != a)
                continue;
            const TMeisai& p = list.payslip(i);
            for (int s = 1; s <= kKoujoSlots; ++s)
                if (p.KoujoKey[s] == ItemKey::SalaryTax) {
                    EXPECT_EQ(p.KoujoKin[s], Currency::fromYen(14410));
                    ++shown;
                }
        }
        EXPECT_EQ(shown, 1);
    }
    run(false);  // December finalised
    checkMonth(0, 12, {{a, 400000, 0, 59707, 14410, 325883}});

    // ---- ＦＢデータ作成 of the December salary.
    fbWrite(payreports::FBSalary, 12, 12, 25);
    EXPECT_EQ(fbRecords(), QStringList({QStringLiteral("0005-135 1111111 0000325883"), QStringLiteral("0005-135 2222222 0000167580"),
                                        QStringLiteral("0005-135 3333333 0000147580"), QStringLiteral("0005-135 4444444 0000249955"),
                                        QStringLiteral("000004 000000890998")}));

    // ---- 賞与処理: the bonus of B settles his adjustment: 4,200 less
    // 9,000 + 3,270 x 2 = 15,540 withheld: 11,340 refunded, 200,000 -
    // 29,150 + 11,340 = 182,190 paid. A, adjusted in December, gets no bonus.
    run(true);
    {
        processing::TEntryList list(1, QStringLiteral("賞与明細入力（一覧）"));
        ASSERT_TRUE(list.open());
        ASSERT_EQ(list.employeeCount(), 1);
        ASSERT_EQ(list.employees()[0].key, b);
        ASSERT_EQ(list.cellCheck(0, 0, 1.0), processing::CellCheck::Accepted);
        ASSERT_TRUE(list.writeBack());
    }
    run(true);  // finalised
    checkMonth(1, 1, {{b, 200000, 0, 29150, -11340, 182190}});
    fbWrite(payreports::FBBonus, 1, 12, 25);
    EXPECT_EQ(fbRecords(),
              QStringList({QStringLiteral("0005-135 2222222 0000182190"), QStringLiteral("000001 000000182190")}));

    // Neither C nor D ever had his year-end data entered, and neither's
    // payments settle an adjustment: no result row yet.
    EXPECT_EQ(value(QStringLiteral("SELECT COUNT(*) FROM tNenchoData WHERE Syain IN (:C, :D)"), {{"C", c}, {"D", d}}).toInt(),
              0);

    // ---- 還付金のＦＢデータ: C's refund, 20,000 + 2,420 x 2 = 24,840.
    fbWrite(payreports::FBRefund, 0, 12, 28);
    EXPECT_EQ(fbRecords(),
              QStringList({QStringLiteral("0005-135 3333333 0000024840"), QStringLiteral("000001 000000024840")}));

    // Each bears the year's tax: what was withheld before, his payslips'
    // tax and the refund paid.
    EXPECT_EQ(50000 + slip(a, 0, 11, ItemKey::SalaryTax) + slip(a, 0, 12, ItemKey::SalaryTax), 70700);
    EXPECT_EQ(9000 + slip(b, 0, 11, ItemKey::SalaryTax) + slip(b, 0, 12, ItemKey::SalaryTax)
                  + slip(b, 1, 1, ItemKey::BonusTax),
              4200);
    EXPECT_EQ(20000 + slip(c, 0, 11, ItemKey::SalaryTax) + slip(c, 0, 12, ItemKey::SalaryTax) - 24840, 0);

    // ---- 源泉徴収票 of all four, chosen as the print chooses them.
    {
        yearend::TNenchoRun nencho{QString::fromUtf8(yearend::kGensenCaption)};
        ASSERT_TRUE(nencho.Ready());
        const yearend::TNenchoPick pick =
            nencho.Pick({a, b, c, d},
                        yearend::jnFuyouSet | yearend::jnSichou | yearend::jnBumon | yearend::jnPost
                            | yearend::jnNenchoData | yearend::jnSyubetu,
                        yearend::orCode);
        EXPECT_EQ(pick.Keys, (std::vector<int>{a, b, c, d}));
        EXPECT_TRUE(pick.LeftOut.isEmpty()) << pick.LeftOut.join(u'\n').toStdString();
        ASSERT_TRUE(nencho.Recalc(pick.Keys));
    }
    struct YearEnd {
        int key;
        const char *pay, *income, *deductions, *insurance, *tax;
        double kabusoku, refund;
    };
    const YearEnd years[] = {
        {a, "6,000,000", "4,360,000", "2,975,000", "870,000", "70,700", 14410, -14410},
        {b, "2,195,000", "1,453,000", "1,370,000", "330,000", "4,200", -11340, 11340},
        {c, "1,780,000", "1,040,000", "1,040,000", "0", "0", -24840, 24840},
    };
    for (const YearEnd& y : years) {
        SCOPED_TRACE(y.key);
        const yearend::TFormPage page = slipPage(y.key);
        EXPECT_EQ(slipAmount(page, "Pay"), QLatin1String(y.pay));
        EXPECT_EQ(slipAmount(page, "Kyuyo"), QLatin1String(y.income));
        EXPECT_EQ(slipAmount(page, "Koujo"), QLatin1String(y.deductions));
        EXPECT_EQ(slipAmount(page, "Syaho"), QLatin1String(y.insurance));
        EXPECT_EQ(slipAmount(page, "Gensen"), QLatin1String(y.tax));
        const QVariantMap k{{"K", y.key}};
        EXPECT_EQ(money(QStringLiteral("SELECT KabusokuKin FROM tNenchoData WHERE Syain = :K"), k), y.kabusoku);
        EXPECT_EQ(money(QStringLiteral("SELECT Kanpu FROM tNenchoData WHERE Syain = :K"), k), y.refund);
    }
    {
        EXPECT_EQ(slipAmount(slipPage(d), "Pay"), QStringLiteral("600,000"));
        EXPECT_EQ(money(QStringLiteral("SELECT KabusokuKin + Kanpu FROM tNenchoData WHERE Syain = :K"), {{"K", d}}), 0);
    }

    // ---- 源泉徴収簿: the payment that settles the adjustment shows "－" for
    // its tax and the settlement in its over/under and net columns; the
    // year's taxes count it once.
    ledgerShows(a, {{"P3_11", "400,000"}, {"P7_11", "6,290"}, {"P9_11", "6,290"}, {"P3_12", "400,000"}, {"P7_12", "－"},
                    {"P8_12", "14,410"}, {"P9_12", "14,410"}, {"T7_1", "6,290"}, {"T9_1", "20,700"}});
    ledgerShows(b, {{"P7_11", "3,270"}, {"P7_12", "3,270"}, {"P3_13", "200,000"}, {"P7_13", "－"}, {"P8_13", "△11,340"},
                    {"P9_13", "△11,340"}, {"T7_1", "6,540"}, {"T9_1", "6,540"}, {"T9_2", "△11,340"}});

    // ---- 年調過不足一覧表: the tax withheld in the year (the previous
    // payroll's included) and what the adjustment settled.
    {
        const std::vector<yearend::TKabusokuLine> lines = yearend::funcKabusokuLines(company_, {a, b, c, d});
        ASSERT_EQ(lines.size(), 4u);
        EXPECT_EQ(lines[0].Amounts, (yearend::TKabusokuAmounts{56290, 0, 14410}));
        EXPECT_EQ(lines[1].Amounts, (yearend::TKabusokuAmounts{15540, 11340, 0}));
        EXPECT_EQ(lines[2].Amounts, (yearend::TKabusokuAmounts{24840, 24840, 0}));
        EXPECT_EQ(lines[3].Amounts, (yearend::TKabusokuAmounts{12640, 0, 0}));
    }

    // ---- 給与／賞与明細書, the year's sums of the lower memo: the tax of
    // the payment that settles the adjustment is the settlement, so each
    // comes to his annual tax.
    {
        const payreports::TRuikei ra = yearSums(a, 0, 12);
        EXPECT_EQ(ra.Kazei, Currency::fromYen(6000000));
        EXPECT_EQ(ra.Syaho, Currency::fromYen(870000));
        EXPECT_EQ(ra.Zei, Currency::fromYen(70700));
        const payreports::TRuikei rb = yearSums(b, 1, 1);
        EXPECT_EQ(rb.Kazei, Currency::fromYen(2195000));
        EXPECT_EQ(rb.Zei, Currency::fromYen(4200));
    }

    // ---- 所得税徴収高計算書用資料 of December: the December salary's tax
    // without A's settlement (3,270 + 2,420 + 6,320 = 12,010), the bonus
    // without B's; the settlements as the year-end shortfall (A's 14,410)
    // and excess (B's 11,340 and C's 24,840, 36,180). What is paid: 12,010
    // + 14,410 = 26,420 against 36,180, nothing, 9,760 carried over.
    EXPECT_EQ(taxMaterials(12), (QStringList{QStringLiteral("給与 4 1,050,000 12,010"), QStringLiteral("賞与 1 200,000 0"),
                                             QStringLiteral("年末調整(不足税額)  - 14,410"),
                                             QStringLiteral("年末調整(超過税額)  - 26,420"),
                                             QStringLiteral("差引税額（本税）  - 0"), QStringLiteral("繰越超過税額  - 9,760")}));

    // ---- 源泉徴収票等合計表の資料: the payments' tax the same, the
    // settlements in the shortfall and excess of the payment each is made
    // with (the on-its-own refund with December's).
    {
        const yearend::TGokeiHyoData data = slipTotals();
        using yearend::pcExcess, yearend::pcPay, yearend::pcShortfall, yearend::pcTax;
        const auto& december = data.Table[11];
        EXPECT_EQ(december[pcPay], 1050000);
        EXPECT_EQ(december[pcTax], 12010);
        EXPECT_EQ(december[pcShortfall], 14410);
        EXPECT_EQ(december[pcExcess], 24840);
        const auto& bonus = data.Table[12];
        EXPECT_EQ(bonus[pcPay], 200000);
        EXPECT_EQ(bonus[pcTax], 0);
        EXPECT_EQ(bonus[pcExcess], 11340);
    }
    EXPECT_TRUE(notice_.errors.isEmpty()) << notice_.errors.join(u'\n').toStdString();
}

}  // namespace
}  // namespace wd::companyyear
