// A change of an employee's year-end data after the December salary that
// settled his adjustment was finalised, made through each road a clerk
// takes: the year-end data entry, the declaration input's transfer, the
// family window, the employee master, and the over/under list's
// recalculation of a row no road brought in line. Each road leaves the year-end row recalculated at once
// and tells what is now left to settle apart, as the entry tells it.
//
// The year is refundedInDecember's (taxable 1,381,550 before the
// life-insurance deduction, 86,020 withheld January to November, the year-end
// law of 2026), a premium of 100,000 declared while December is open: the
// deduction is 40,000, taxable 1,341,000, annual tax 68,400, December
// refunds 17,620 and pays 316,120. After December is finalised:
// - the premium corrected to 20,000, deducted in full: taxable 1,361,000,
//   68,050, with the surtax 69,479.05: 69,400; 1,000 to collect;
// - a wife without income, living with him, added: the spouse deduction
//   380,000 as well, taxable 961,000, 48,050, 49,059.05: 49,000; 19,400 to
//   refund;
// - a previous employer's 200,000 with 5,000 withheld: pay 3,800,000,
//   salary income 3,800,000 x 80 % - 440,000 = 2,600,000, basic 1,040,000,
//   taxable 1,501,000, 75,050, 76,626.05: 76,600; withheld 91,020 and
//   December's refund: 76,600 - 91,020 + 17,620 = 3,200 to collect.
// The slip's deductions are the basic 1,040,000, the insurance 18,450 and
// the life insurance's (and the spouse's) of each.
#include "apps/companyyear/tests/CompanyYear.h"
#include "yearend/uHokenFuyouKoujo.h"

namespace wd::companyyear {
namespace {

class Roads;

struct Road {
    const char* name;
    void (Roads::*first)(int key);    // while December is open
    void (Roads::*correct)(int key);  // after it is finalised
    double annual;
    qint64 outstanding;
    yearend::TKabusokuAmounts overUnder;
    QStringList told;  // the box the correction shows, line by line
    const char *pay, *deductions, *tax;  // the slip's pay, total of deductions and tax
};

void PrintTo(const Road& r, std::ostream* os)
{
    *os << r.name;
}

class Roads : public CompanyYear {
public:
    // 年調データ入力.
    void entry100(int a) { ASSERT_TRUE(declare(a, 100000)) << notice_.messages.join(u'\n').toStdString(); }
    void entry20(int a) { ASSERT_TRUE(declare(a, 20000)) << notice_.messages.join(u'\n').toStdString(); }
    // 保険料・扶養控除申告書入力: the declaration saved, then F4:転送 of him.
    void transfer100(int a) { transfer(a, 100000); }
    void transfer20(int a) { transfer(a, 20000); }
    // 家族構成／扶養人数設定: his wife, without income, living with him.
    void marry(int a)
    {
        const yearend::TFuyouLaw law = yearend::funcFuyouLaw(KaisyaDef, today());
        yearend::TFuyouRecord f = yearend::procFamilyLoad(company_, law, a);
        f.Marks.HaiguKbn = f.Marks.KojoHaiguKbn = true;
        f.Spouse.Name = QStringLiteral("青木 花子");
        f.Spouse.BirthDay = encodeDate(1992, 6, 1);
        f.Spouse.Dokyo = f.Spouse.Taisyo = true;
        EXPECT_EQ(yearend::procUpdateRecord(company_, law, f).SumNinzu, 1);
    }
    // 社員情報設定: a previous employer's slip handed in late.
    void previousJob(int a)
    {
        ASSERT_TRUE(funcTableOpen(QString::fromLatin1(kCaption)));
        masters::TSyainEdit e;
        ASSERT_TRUE(masters::funcSyainRead(company_, a, e));
        e.row.set(QStringLiteral("ZensyokuFlg"), true);
        e.row.set(QStringLiteral("ZenSyunyu"), 200000.0);
        e.row.set(QStringLiteral("ZenSyaho"), 0.0);
        e.row.set(QStringLiteral("ZenSyotoku"), 5000.0);
        EXPECT_EQ(masters::funcUpdateRecord(company_, e, masters::funcSyainPeriodRead(company_),
                                            QStringLiteral("社員情報設定")),
                  masters::SyainSave::Saved)
            << lastBox().toStdString();
        funcTableClose(QString::fromLatin1(kCaption));
    }
    // The same slip in a folder whose year-end row no road brought in line
    // (kept by a program before the roads followed, as an upgraded folder
    // holds it): only flagged to be calculated again; then
    // 過不足税額一覧表.
    void previousJobLeftThenTheList(int a)
    {
        company_.execSQL(QStringLiteral("UPDATE mSyain SET ZensyokuFlg = 1, ZenSyunyu = 200000, ZenSyaho = 0,"
                                        " ZenSyotoku = 5000 WHERE SearchKey = %1").arg(a));
        company_.execSQL(QStringLiteral("UPDATE tNenchoData SET CalcFlg = 1 WHERE Syain = %1").arg(a));
        overUnderList(a);
    }

    // The over/under list's run up to its recalculation, as its command
    // makes it.
    void overUnderList(int a)
    {
        yearend::TNenchoRun run(QString::fromUtf8(yearend::kKabusokuCaption));
        ASSERT_TRUE(run.Ready());
        const yearend::TNenchoPick pick = run.Pick({a}, yearend::jnBumon | yearend::jnNenchoData, yearend::orCode);
        ASSERT_EQ(pick.Keys, std::vector<int>{a}) << pick.LeftOut.join(u'\n').toStdString();
        ASSERT_TRUE(run.Recalc(pick.Keys)) << lastBox().toStdString();
    }

private:
    void transfer(int a, qint64 premium)
    {
        yearend::THFKSyainClass syain;
        ASSERT_TRUE(syain.GetRecord());
        ASSERT_EQ(syain.SyainList.size(), 1u);
        ASSERT_TRUE(syain.InsertRecord(a));
        yearend::THokenKoujoClass hoken;
        ASSERT_TRUE(hoken.GetRecord(a));
        hoken.HokenRec.set(QStringLiteral("IpanKubun1"), 1);
        hoken.HokenRec.set(QStringLiteral("IpanKingaku1"), double(premium));
        ASSERT_TRUE(hoken.UpdateRecord(a));
        yearend::procHokenTensoTell(yearend::funcHokenTenso(syain.SyainList, syain, hoken));
    }
};

class YearEndRoads : public Roads, public ::testing::WithParamInterface<Road> {};

TEST_P(YearEndRoads, TheRowIsRecalculatedAtOnceAndWhatIsLeftIsTold)
{
    const Road& road = GetParam();
    int a = 0;
    ASSERT_NO_FATAL_FAILURE(refundedInDecember(a));
    // The open December salary follows the declaration at once.
    ASSERT_NO_FATAL_FAILURE((this->*road.first)(a));
    checkMonth(0, 12, {{a, 300000, 0, 1500, -17620, 316120}});
    run(false);  // December finalised
    EXPECT_EQ(result(a, "KakuteiNenzei"), 68400);

    const int before = boxes_->count();
    ASSERT_NO_FATAL_FAILURE((this->*road.correct)(a));
    ASSERT_EQ(boxes_->count(), before + 1) << lastBox().toStdString();
    EXPECT_EQ(boxes_->shown().last().kind, MsgKind::Information);
    EXPECT_EQ(boxes_->shown().last().lines(), road.told);

    // Stored at once: the new annual tax beside what December settled, as
    // paid.
    checkMonth(0, 12, {{a, 300000, 0, 1500, -17620, 316120}});
    EXPECT_EQ(result(a, "KakuteiNenzei"), road.annual);
    EXPECT_EQ(result(a, "KabusokuKin"), -17620);
    EXPECT_EQ(funcNenchoOutstanding(company_, funcNenchoKijunbi(KaisyaDef)),
              (std::map<int, qint64>{{a, road.outstanding}}));

    // The slip reads the row the road left.
    const yearend::TFormPage slip = slipPage(a);
    EXPECT_EQ(slipAmount(slip, "Pay"), QLatin1String(road.pay));
    EXPECT_EQ(slipAmount(slip, "Koujo"), QLatin1String(road.deductions));
    EXPECT_EQ(slipAmount(slip, "Gensen"), QLatin1String(road.tax));

    // The list finds the row as the road left it and has nothing more to
    // tell.
    const QVariantMap k{{"K", a}};
    const QString year = stored(QStringLiteral("tNenchoData"), QStringLiteral("Syain = :K"), k);
    ASSERT_NO_FATAL_FAILURE(overUnderList(a));
    EXPECT_EQ(boxes_->count(), before + 1) << lastBox().toStdString();
    EXPECT_EQ(stored(QStringLiteral("tNenchoData"), QStringLiteral("Syain = :K"), k), year);
    const std::vector<yearend::TKabusokuLine> lines = yearend::funcKabusokuLines(company_, {a});
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0].Amounts, road.overUnder);
    EXPECT_TRUE(notice_.errors.isEmpty()) << notice_.errors.join(u'\n').toStdString();
}

// A recalculation that fails keeps nothing of the change: the engine says
// why, the transfer names him among those it could not carry, the family
// window keeps what was typed to be saved again.
using RoadFailure = Roads;

TEST_F(RoadFailure, NothingOfTheChangeIsKeptWhenTheRowCannotBeRecalculated)
{
    int a = 0;
    ASSERT_NO_FATAL_FAILURE(refundedInDecember(a));
    ASSERT_NO_FATAL_FAILURE(entry100(a));
    run(false);  // December finalised
    // The annual tax cannot be written.
    company_.execSQL(QStringLiteral("CREATE TRIGGER refuse_nenzei BEFORE UPDATE OF KakuteiNenzei ON tNenchoData"
                                    " WHEN NEW.KakuteiNenzei <> OLD.KakuteiNenzei BEGIN SELECT RAISE(ABORT, 'injected'); END"));
    const QVariantMap k{{"K", a}};
    const auto kept = [&] {
        QStringList all;
        for (const auto& [table, key] : {std::pair{"tNenchoData", "Syain"}, {"tNenHkn", "SearchKey"},
                                         {"tFuyouSet", "Syain"}, {"tFamily", "Syain"}})
            all << stored(QString::fromLatin1(table), QString::fromLatin1(key) + QStringLiteral(" = :K"), k);
        return all;
    };
    const QStringList before = kept();
    for (void (Roads::*road)(int) : {&Roads::transfer20, &Roads::marry}) {
        const int boxes = boxes_->count();
        notice_.errors.clear();
        if (road == &Roads::marry) {
            EXPECT_THROW(marry(a), masters::ReportedError);
        } else {
            transfer20(a);
            ASSERT_EQ(boxes_->count(), boxes + 1);
            EXPECT_EQ(boxes_->shown().last().kind, MsgKind::Error);
            EXPECT_EQ(boxes_->shown().last().lines(),
                      (QStringList{QStringLiteral("次の社員は転送できませんでした。"), QStringLiteral("0001：青木 一郎")}));
        }
        EXPECT_FALSE(notice_.errors.isEmpty());
        EXPECT_EQ(kept(), before);
        EXPECT_EQ(funcNenchoOutstanding(company_, funcNenchoKijunbi(KaisyaDef)), (std::map<int, qint64>{}));
    }
    notice_.errors.clear();
}

const QString kChanged = QStringLiteral("年末調整を精算した給与（賞与）の確定後に年調データが変更されました。");

INSTANTIATE_TEST_SUITE_P(
    EachRoad, YearEndRoads,
    ::testing::Values(
        Road{"Entry", &Roads::entry100, &Roads::entry20, 69400, 1000, {68400, 0, 1000},
             {kChanged, QStringLiteral("年税額は 69，400円 です。"), QStringLiteral("不足税額 1，000円 を別途徴収して下さい。")},
             "3,600,000", "1,078,450", "69,400"},
        Road{"Transfer", &Roads::transfer100, &Roads::transfer20, 69400, 1000, {68400, 0, 1000},
             {QStringLiteral("転送が完了しました。"), kChanged,
              QStringLiteral("0001 青木 一郎：年税額は 69，400円 です。不足税額 1，000円 を別途徴収して下さい。")},
             "3,600,000", "1,078,450", "69,400"},
        Road{"Family", &Roads::entry100, &Roads::marry, 49000, -19400, {68400, 19400, 0},
             {kChanged, QStringLiteral("年税額は 49，000円 です。"),
              QStringLiteral("超過税額 19，400円 を還付金として別途還付して下さい。")},
             "3,600,000", "1,478,450", "49,000"},
        Road{"EmployeeMaster", &Roads::entry100, &Roads::previousJob, 76600, 3200, {73400, 0, 3200},
             {kChanged, QStringLiteral("年税額は 76，600円 です。"), QStringLiteral("不足税額 3，200円 を別途徴収して下さい。")},
             "3,800,000", "1,098,450", "76,600"},
        Road{"Reports", &Roads::entry100, &Roads::previousJobLeftThenTheList, 76600, 3200, {73400, 0, 3200},
             {kChanged, QStringLiteral("0001 青木 一郎：年税額は 76，600円 です。不足税額 3，200円 を別途徴収して下さい。")},
             "3,800,000", "1,098,450", "76,600"}),
    [](const ::testing::TestParamInfo<Road>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace wd::companyyear
