/*
 * Turns a monthly remuneration into insurance grades and the employee's premiums. funcHousyuGrade
 * finds the edition and the prefecture's rates and hands them to funcHousyuLookUp, which picks the
 * health row and leaves the arithmetic to funcSyahoGradeOf. Rates are per mille, hence the
 * division by 1000 before each rounding. funcGradeDialogRow and funcPremiumMarked stand outside
 * this path and need no database.
 */
#include "masters/SyainGrade.h"

#include "engine/uMaster.h"
#include "foundation/core/uGfunc.h"
#include "foundation/core/uGlobal.h"
#include "platform/db/Query.h"

#include <cmath>

namespace wd::masters {

namespace {

// Rounds instead of casting, so a double such as 9999.9999 becomes 10000 and not 9999.
qint64 yen(double v)
{
    return std::llround(v);
}

}  // namespace

std::optional<TKenpoRates> funcKenpoRatesOf(const db::Database& company, int prefecture)
{
    db::Query q(company, QStringLiteral("SELECT KihonKyuyoS, TokuteiKyuyoS FROM tHoken WHERE SearchKey = :K"));
    q.bind(QStringLiteral("K"), prefecture);
    q.open();
    if (q.eof())
        return std::nullopt;
    return TKenpoRates{q.field(0).asFloat(), q.field(1).asFloat()};
}

double funcPremiumRound(double amount, int code, double percent)
{
    return roundPremium(amount, code, percent);
}

TSyahoGrade funcSyahoGradeOf(const socialins::GradeEdition& edition, const socialins::GradeRow& health,
                             const TKenpoRates& r, const TKaisyaDef& k)
{
    TSyahoGrade g;
    g.kenkoLevel = health.KenkoLevel;
    const double hg = health.HyojunGaku.toDouble();
    g.kenkoHyojun = yen(hg);
    const auto kenpo = [&](double rate) { return funcPremiumRound(hg * rate / 1000, k.KenpoHasuu, k.KenpoHasuuR); };
    const double specific = kenpo(r.tokutei);
    // The basic part is the rounded total less the rounded specific part, so the two always add up
    // to the total. With 98000, rates 32.64 and 17.13 and rounding down: total 4877, specific
    // 1678, basic 3199, where rounding 3198.72 alone would give 3198.
    const double basic = kenpo(r.kihon + r.tokutei) - specific;
    g.kenkoHokenT = yen(specific);
    g.kenkoHoken = yen(basic);
    // Care is a difference too: with KaigoSRitu 8.2 the same example gives 5681 for all three
    // rates, less 4877, so 804.
    g.kaigoHoken = yen(kenpo(r.kihon + r.tokutei + double(k.KaigoSRitu)) - (basic + specific));
    // Pension and fund are computed on the pension row's own standard amount, not on the health
    // row's.
    const socialins::GradeRow& pension = edition.pensionRow(health);
    g.konenLevel = pension.KonenLevel;
    const double p = pension.HyojunGaku.toDouble();
    g.konenHyojun = yen(p);
    g.konenHoken = yen(funcPremiumRound(p * double(k.KounenSKRitu) / 1000, k.KonenHasuu, k.KonenHasuuR));
    g.kikinHoken = yen(funcPremiumRound(p * double(k.KoukinSRitu) / 1000, k.KikinHasuu, k.KikinHasuuR));
    return g;
}

TSyahoGrade funcHousyuLookUp(const socialins::GradeEdition& edition, qint64 housyu, const TKenpoRates& rates,
                             const TKaisyaDef& kaisya)
{
    return funcSyahoGradeOf(edition, edition.healthRow(Currency::fromYen(housyu)), rates, kaisya);
}

int funcGradeDialogRow(const socialins::GradeEdition& edition, qint64 housyu)
{
    const auto& rows = edition.rows();
    if (housyu <= 0)
        return 0;
    const Currency amount = Currency::fromYen(housyu);
    for (size_t i = 0; i < rows.size(); ++i) {
        const bool last = i + 1 == rows.size();
        // The lower bound belongs to the row and the upper one to the next row; the last row has
        // no upper limit.
        if (rows[i].HousyuHaniStart <= amount && (last || amount < rows[i].HousyuHaniEnd))
            return int(i);
    }
    // An edition without rows gives -1.
    return int(rows.size()) - 1;
}

std::optional<TSyahoGrade> funcHousyuGrade(const db::Database& company, socialins::GradeTable& grades, qint64 housyu,
                                           int prefecture, const QString& caption)
{
    QString edition;
    if (!socialins::funcGetRyogakuhyoTblName(company, caption, edition))
        return std::nullopt;
    try {
        const std::optional<TKenpoRates> rates = funcKenpoRatesOf(company, prefecture);
        if (!rates) {
            funcMsgDlg(QStringLiteral("都道府県の保険料率が登録されていない為、保険料を計算できません。,") +
                           QStringLiteral("健康保険料率（都道府県別）を確認して下さい。"),
                       MsgKind::Warning);
            return std::nullopt;
        }
        // Rounding codes and the care, pension and fund rates come from the global KaisyaDef, so
        // it must hold the same company as the database passed in.
        return funcHousyuLookUp(grades.edition(edition), housyu, *rates, KaisyaDef);
    } catch (const db::DbError& e) {
        procDBEngineError(e, caption, QStringLiteral("edtHousyuExit"));
        return std::nullopt;
    }
}

bool funcPremiumMarked(double premium, double computed)
{
    // Both sides are rounded first: against 1000, a premium of 1000.4 is not marked and 1000.5 is.
    return std::llround(premium) != std::llround(computed);
}

}  // namespace wd::masters
