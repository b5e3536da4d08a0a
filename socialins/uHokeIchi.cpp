/*
 * Builds the lines of a premium list, one per selected payslip, for a salary month or bonus round.
 * funcHokeIchiGather selects the payslips, has the payroll engine load or recalculate each one,
 * and collects pay, deductions and rates into a THokeIchiInput; funcHokeIchiValues then does the
 * arithmetic. The engine works through globals such as CurMeisai and CurShikyuKai, so an employee
 * must be loaded before they are read. Two small functions format amounts as text.
 */
#include "socialins/uHokeIchi.h"

#include "engine/EngineNotice.h"
#include "engine/PremiumMonths.h"
#include "engine/uMeisai.h"
#include "foundation/core/ClosingFlags.h"
#include "foundation/core/SysRecords.h"
#include "foundation/core/uGlobal.h"
#include "platform/core/NumberMask.h"
#include "platform/db/Database.h"
#include "platform/db/DbError.h"
#include "platform/db/Query.h"
#include "socialins/GradeTable.h"
#include "socialins/SyahoFields.h"

#include <cmath>
#include <optional>

namespace wd::socialins {

namespace {

// charged multiplies the premium: 300,000 at 100 per mille is 30,000 for charged 1 and nothing for
// charged 0.
Currency times(Currency base, double ratePerMille, int charged = 1)
{
    return Currency::fromDouble(charged * base.toDouble() * ratePerMille / 1000.0);
}

// Rounded down to a step of whole yen (1,000 or 100).
Currency downTo(Currency c, qint64 step)
{
    // The small addition keeps a quotient that floating point left just under a whole number from
    // losing a step. 345,678 with step 1,000 gives 345,000.
    return Currency::fromDouble(std::floor(c.toDouble() / double(step) + 0.000001) * double(step));
}

// From this day on, the day itself included, the pension and fund bases of a bonus are capped and
// slot 10 is charged.
TDateTime april2003()
{
    return encodeDate(2003, 4, 1);
}

}  // namespace

// Slots 0 to 2 hold the health base, deduction and remainder, 3 to 5 the same for pension, 6 and 7
// the fund's deduction and remainder, 8 and 9 those of employment insurance, 10 the charge at the
// JidouTeate rates, 11 the total. A block whose conditions fail leaves its slots at zero.
THokeIchiValues funcHokeIchiValues(const THokeIchiInput& in, Currency healthCap)
{
    const TKaisyaDef& k = KaisyaDef;
    THokeIchiValues v{};
    const Currency zero;
    if (!in.bonus) {
        if (k.KenpoJoin && in.KenkoFlg && in.KenkoHoken_A != zero) {
            const double rate = in.healthRate + (in.KaigoFlg ? k.KaigoBRitu + k.KaigoSRitu : 0.0);
            v[0] = in.KenkoHoken_A;
            v[1] = in.dedHealth;
            // The rate covers both shares, and the remainder is what the deduction leaves: 300,000
            // at 100 per mille is 30,000, and a deduction of 14,990 leaves 15,010. Rounding in the
            // deduction thus ends up in the remainder.
            v[2] = times(in.KenkoHoken_A, rate, in.charged[1]) - v[1];
        }
        if (k.KounenJoin && in.KonenFlg && in.KonenHoken_A != zero) {
            v[3] = in.KonenHoken_A;
            v[4] = in.dedPension;
            v[5] = times(in.KonenHoken_A, k.KounenBKRitu + k.KounenSKRitu, in.charged[2]) - v[4];
        }
        if (k.KoukinJoin && in.KikinFlg) {
            v[6] = in.dedFund;
            v[7] = times(in.KonenHoken_A, k.KoukinBRitu + k.KoukinSRitu, in.charged[3]) - v[6];
        }
        if (k.KounenJoin && in.KonenFlg && v[3] != zero)
            v[10] = times(v[3], k.JidouTeate, in.charged[1]);
    } else {
        const bool old = in.payDate < april2003();
        if (k.KenpoJoin && in.KenkoFlg && in.B > zero) {
            const Currency s = downTo(in.B, 1000);
            const Currency u = in.earlierHealth;
            std::optional<Currency> base;
            // Only the part that still fits under the cap counts: with a cap of 5,000,000 and
            // 4,800,000 paid earlier, a bonus of 600,000 counts for 200,000. Once the cap is used
            // up, base stays empty and the health slots remain zero, the deduction included.
            if (healthCap > u + s)
                base = s;
            else if (healthCap > u)
                base = healthCap - u;
            if (base) {
                const double rate = in.healthRate + (in.KaigoFlg ? k.KaigoBSRitu + k.KaigoSSRitu : 0.0);
                v[0] = *base;
                v[1] = in.dedHealth;
                v[2] = times(*base, rate, in.charged[1]) - v[1];
            }
        }
        // The monthly cap of the pension and the fund.
        auto capped = [&](Currency cap) -> std::optional<Currency> {
            // Before April 2003 the bonus is cut to 100 yen and no cap applies, so a base results
            // whatever was paid earlier.
            if (old)
                return downTo(in.B, 100);
            const Currency s = downTo(in.B, 1000);
            const Currency u = in.earlierPension;
            if (cap > u + s)
                return s;
            if (cap > u)
                return cap - u;
            return std::nullopt;
        };
        if (k.KounenJoin && in.KonenFlg && in.B > zero) {
            // With 1,200,000 already paid in the month, a bonus of 500,000 counts for 300,000.
            if (const auto base = capped(Currency::fromYen(1500000))) {
                v[3] = *base;
                v[4] = in.dedPension;
                v[5] = times(*base, k.KounenBSRitu + k.KounenSSRitu, in.charged[2]) - v[4];
            }
        }
        if (k.KoukinJoin && in.KikinFlg && in.B > zero) {
            if (const auto base = capped(Currency::fromRaw(k.KoukinSMax))) {
                v[6] = in.dedFund;
                v[7] = times(*base, k.KoukinBSRitu + k.KoukinSSRitu, in.charged[3]) - v[6];
            }
        }
        // Works on the capped base in v[3], so the pension block must run first.
        if (k.KounenJoin && in.KonenFlg && in.B > zero && !old)
            v[10] = times(v[3], k.JidouTeateS, in.charged[1]);
    }
    // Employment insurance is charged on the wages W, for salary and bonus alike, with neither a
    // cap nor a charged count.
    if (in.JyugyoinKbn != 0 && k.KoyouJoin && in.KoyoFlg && !in.MenjyoFlg && in.W > zero) {
        double rate = 0;
        switch (in.KoyoCompKbn) {
        case 0:
            rate = k.IppanBRitu + k.IppanSRitu;
            break;
        case 1:
            rate = k.NourinBRitu + k.NourinSRitu;
            break;
        case 2:
            rate = k.KensetuBRitu + k.KensetuSRitu;
            break;
        default:
            break;  // refused by the gathering before it comes here
        }
        v[8] = in.dedKoyo;
        v[9] = times(in.W, rate) - v[8];
    }
    // Slots 0 and 3 are left out because they hold bases, not premiums.
    for (int i : {1, 2, 4, 5, 6, 7, 8, 9, 10})
        v[11] += v[size_t(i)];
    return v;
}

QString funcHokeIchiText(Currency c, int decimals)
{
    static const QString masks[4] = {QStringLiteral("#,##0"), QStringLiteral("#,##0.0"), QStringLiteral("#,##0.00"),
                                     QStringLiteral("#,##0.000")};
    // Clamping keeps the index inside the four masks: -1 is shown with no decimals, 7 with three.
    return formatMask(c.toDouble(), masks[std::clamp(decimals, 0, 3)]);
}

QString funcHokeIchiThousands(Currency c)
{
    return formatMask(c.toDouble() / 1000.0, QStringLiteral("#,##0")) + QStringLiteral("千");
}

namespace {

// The engine's month or round and layout put back however the run ends,
// and its tables closed.
struct EngineScope {
    QString caption;
    // Captured when the scope is created, which must therefore happen before the loop assigns
    // CurShikyuKai.
    int round = CurShikyuKai;
    // Set once funcTableOpen has succeeded, so a failed open is not followed by a close.
    bool open = false;
    ~EngineScope()
    {
        if (open)
            funcTableClose(caption);
        // The round gets its former value back, while the design key is cleared to 0.
        CurShikyuKai = round;
        CurDesignKey = 0;
    }
};

// The deduction keys of the system items: health, pension, fund, employment.
constexpr int kSalaryKeys[4] = {35, 36, 37, 38};
// The order must match kSalaryKeys and the ded array in funcHokeIchiGather, since one index serves
// them all.
constexpr int kBonusKeys[4] = {44, 45, 46, 47};

// Bonuses of the fiscal year that holds the round's pay date, each cut to
// thousands, paid before this one.
Currency earlierHealthBonus(const db::Database& company, int syainKey, TDateTime payDate)
{
    // For SyoriNen 2024 the window is first 1 April 2023 to 31 March 2024; a pay date of 10 July
    // 2024 lies outside and moves it on by one year.
    const int year = KaisyaDef.SyoriNen;
    TDateTime from = encodeDate(year - 1, 4, 1), to = encodeDate(year, 3, 31);
    if (payDate < from || payDate > to) {
        from = encodeDate(year, 4, 1);
        to = encodeDate(year + 1, 3, 31);
    }
    db::Query q(company, QStringLiteral("SELECT SikyuGoukei, Sikyubi FROM \"tBeforeMeisai.DB\" "
                                        "WHERE SyainKey = :K AND ShikyuKubun = 1"));
    q.bind(QStringLiteral("K"), syainKey);
    Currency u;
    for (q.open(); !q.eof(); q.next()) {
        // The time of day is dropped, as a payment on the afternoon of 31 March would otherwise
        // compare greater than the end date.
        const TDateTime d = std::floor(q.field(1).asDateTime());
        // Each bonus is cut before adding: 100,900 and 200,900 count as 300,000, not 301,000.
        if (d >= from && d <= to)
            u += downTo(currencyOf(q.field(0)), 1000);
    }
    return u;
}

// Item 34 of the earlier rounds paid in the same calendar month.
Currency earlierPensionBonus(const db::Database& company, int syainKey, int round, TDateTime payDate)
{
    int y = 0, m = 0, d = 0;
    decodeDate(payDate, y, m, d);
    Currency u;
    // A round of another month is skipped without ending the search, so pay dates need not follow
    // the round order.
    for (int n = round - 1; n >= 1; --n) {
        int ny = 0, nm = 0, nd = 0;
        decodeDate(syoyoSikyu(KaisyaDef, n), ny, nm, nd);
        if (ny != y || nm != m)
            continue;
        db::Query q(company, QStringLiteral("SELECT * FROM \"tMeisai.DB\" WHERE SyainKey = :K AND ShikyuKubun = 1 "
                                            "AND ShikyuKai = :N"));
        q.bind(QStringLiteral("K"), syainKey);
        q.bind(QStringLiteral("N"), n);
        for (q.open(); !q.eof(); q.next())
            for (int slot = 1; slot <= kSikyuSlots; ++slot)
                if (q[QStringLiteral("SikyuKey%1").arg(slot)].asInteger() == 34)
                    u += downTo(currencyOf(q[QStringLiteral("SikyuKin%1").arg(slot)]), 1000);
    }
    return u;
}

}  // namespace

// When the round is current and open, each payslip is recalculated and written back, so a call can
// change stored data. A failure for one employee throws THokeIchiError, which ends the run before
// the commit and returns no lines.
std::vector<THokeIchiLine> funcHokeIchiGather(const db::Database& company, int kind, int round, const QList<int>& keys,
                                              int sort, const QString& caption)
{
    const bool bonus = kind == 1;
    const TKaisyaDef& k = KaisyaDef;
    const TDateTime payDate = bonus ? syoyoSikyu(k, round) : 0;
    // Recalculated only while the month or round is in process and open.
    const int current = bonus ? k.SyoyoSyoriKai : k.KyuyoSyoriMM;
    const bool recalc =
        round == current && !closingFlag(company, bonus ? ClosingKind::Bonus : ClosingKind::Salary, round).value_or(false);

    // The joins are inner, so a payslip without a matching employee or department gives no line.
    // The department is that of the payslip, the insurance flags those of the employee record.
    db::Query q(company, QStringLiteral("SELECT M.SyainKey, S.SyainCD, S.SyainNM, S.KenkoFlg, S.KaigoFlg, S.KenkoNO, "
                                        "S.KenkoHoken_A, S.JyugyoinKbn, S.KonenFlg, S.KonenHoken_A, S.KikinFlg, "
                                        "S.KoyoFlg, S.MenjyoFlg, S.KoyoCompKbn, S.Todohuken, S.KyuyoMeisai, S.SyoyoMeisai, "
                                        "B.BumonCD1, B.BumonCD2, B.BumonCD3, B.BumonCD4, "
                                        "B.BumonNM1, B.BumonNM2, B.BumonNM3, B.BumonNM4 "
                                        "FROM \"tMeisai.DB\" M "
                                        "JOIN \"mSyain.DB\" S ON M.SyainKey = S.SearchKey "
                                        "JOIN \"mBumon.DB\" B ON M.BumonKey = B.SearchKey "
                                        "WHERE M.ShikyuKubun = :Kind AND M.ShikyuKai = :Kai AND M.SyainKey IN (:Keys) ORDER BY ")
                             + (sort == 1 ? QStringLiteral("B.BumonCD1, B.BumonCD2, B.BumonCD3, B.BumonCD4, S.SyainCD")
                                          : QStringLiteral("S.SyainCD")));
    q.bind(QStringLiteral("Kind"), kind);
    q.bind(QStringLiteral("Kai"), round);
    QVariantList list;
    for (int key : keys)
        list << key;
    q.bindList(QStringLiteral("Keys"), list);
    q.open();

    // The health deduction items of a payslip without the system item.
    std::array<int, 3> linked{};
    {
        db::Query link(company, QStringLiteral("SELECT * FROM \"tKmkLink.DB\""));
        link.open();
        // Salary takes Koujo3 to Koujo5, bonus Koujo6 to Koujo8; an empty table leaves zeros.
        if (!link.eof())
            for (int i = 0; i < 3; ++i)
                linked[size_t(i)] = link[QStringLiteral("Koujo%1").arg((bonus ? 6 : 3) + i)].asInteger();
    }
    const QString prefix = bonus ? QStringLiteral("Syoyo") : QStringLiteral("Kyuyo");
    db::Query hoken(company, QStringLiteral("SELECT Kihon%1S + Kihon%1B + Tokutei%1S + Tokutei%1B FROM \"tHoken.DB\" "
                                            "WHERE SearchKey = :P")
                                 .arg(prefix));
    procKenpoSyoyoMaxSet(std::max(0, round - 1));
    const Currency healthCap = KenpoSyoyoMax;

    std::vector<THokeIchiLine> lines;
    db::Transaction tx(company);
    // Declared after the transaction, so on an exception it is destroyed first and the tables are
    // closed before the transaction object goes.
    EngineScope engine{caption};
    if (!funcTableOpen(caption))
        throw THokeIchiError(QStringLiteral("明細データのオープンに失敗しました。"));
    engine.open = true;
    const int* sysKeys = bonus ? kBonusKeys : kSalaryKeys;
    for (; !q.eof(); q.next()) {
        THokeIchiLine line;
        line.SyainKey = q[QStringLiteral("SyainKey")].asInteger();
        line.SyainCD = q[QStringLiteral("SyainCD")].asString();
        line.SyainNM = q[QStringLiteral("SyainNM")].asString();
        const qint64 no = q[QStringLiteral("KenkoNO")].asLargeInt();
        line.KenkoNO = no != 0 ? QString::number(no) : QString();
        for (int i = 0; i < 4; ++i) {
            line.BumonCD[size_t(i)] = q[QStringLiteral("BumonCD%1").arg(i + 1)].asString();
            line.BumonNM[size_t(i)] = q[QStringLiteral("BumonNM%1").arg(i + 1)].asString();
        }
        const QString who = line.SyainCD + QStringLiteral(" ") + line.SyainNM;
        THokeIchiInput in;
        in.bonus = bonus;
        in.payDate = payDate;
        in.KenkoFlg = q[QStringLiteral("KenkoFlg")].asBoolean();
        in.KaigoFlg = q[QStringLiteral("KaigoFlg")].asBoolean();
        in.KonenFlg = q[QStringLiteral("KonenFlg")].asBoolean();
        in.KikinFlg = q[QStringLiteral("KikinFlg")].asBoolean();
        in.KoyoFlg = q[QStringLiteral("KoyoFlg")].asBoolean();
        in.MenjyoFlg = q[QStringLiteral("MenjyoFlg")].asBoolean();
        in.JyugyoinKbn = q[QStringLiteral("JyugyoinKbn")].asInteger();
        in.KoyoCompKbn = q[QStringLiteral("KoyoCompKbn")].asInteger();
        // Checked even without KoyoFlg, so one bad value stops the whole run.
        if (in.KoyoCompKbn < 0 || in.KoyoCompKbn > 2)
            throw THokeIchiError(who + QStringLiteral(",雇用保険の事業区分が正しくありません。"));
        in.KenkoHoken_A = currencyOf(q[QStringLiteral("KenkoHoken_A")]);
        in.KonenHoken_A = currencyOf(q[QStringLiteral("KonenHoken_A")]);

        CurShikyuKai = round;
        CurDesignKey = 0;
        if (!funcSyainChange(line.SyainKey, kind, true, caption))
            throw THokeIchiError(who + QStringLiteral(",明細データの読込みに失敗しました。"));
        procMeisaiDataRead(1);
        // A failed calculation stops before the write, and EngineReady is tested after both.
        if (recalc) {
            if (!funcMeisaiDataKeisan(1, kind, caption) || !funcMeisaiDataWrite(1, kind, caption) || !EngineReady)
                throw THokeIchiError(who + QStringLiteral(",明細データの再計算に失敗しました。"));
        } else {
            // The item flags of the employee's layout, which only a
            // calculation would otherwise have loaded.
            funcMeisaiDesignRead(q[bonus ? QStringLiteral("SyoyoMeisai") : QStringLiteral("KyuyoMeisai")].asInteger());
        }
        // An item can carry both flags and then counts in both sums; B matters only for a bonus.
        for (int slot = 1; slot <= kSikyuSlots; ++slot) {
            if (CurKoumoku.Sikyu.KoyouHoken[slot])
                in.W += CurMeisai.SikyuKin[slot];
            if (CurKoumoku.Sikyu.HousyuGetugaku[slot])
                in.B += CurMeisai.SikyuKin[slot];
        }
        // Settled in a pass of its own, as the system item may stand in a later slot than a linked
        // one.
        bool systemHealth = false;
        for (int slot = 1; slot <= kKoujoSlots; ++slot)
            systemHealth = systemHealth || CurMeisai.KoujoKey[slot] == sysKeys[0];
        Currency* ded[4] = {&in.dedHealth, &in.dedPension, &in.dedFund, &in.dedKoyo};
        for (int slot = 1; slot <= kKoujoSlots; ++slot) {
            const int key = CurMeisai.KoujoKey[slot];
            // Without the system item the loop starts at 1 and leaves health to the linked items.
            // Those add up, so 5,000 and 1,000 give 6,000, whereas a system key assigns its
            // amount.
            for (int i = systemHealth ? 0 : 1; i < 4; ++i)
                if (key == sysKeys[i])
                    *ded[i] = CurMeisai.KoujoKin[slot];
            // The test for 0 keeps an empty slot from matching an unused entry of linked.
            if (!systemHealth && key != 0 && std::find(linked.begin(), linked.end(), key) != linked.end())
                in.dedHealth += CurMeisai.KoujoKin[slot];
        }
        // Index 1 is health, 2 pension, 3 fund. The call names no employee, so it has to follow
        // the loading above.
        for (int i = 1; i <= 3; ++i)
            in.charged[i] = funcHokenryoCheck(i, caption);
        // The query is reused, hence the close before the next employee's bind. Without a row for
        // the key the health rate is 0.
        hoken.bind(QStringLiteral("P"), q[QStringLiteral("Todohuken")].asInteger());
        hoken.open();
        in.healthRate = hoken.eof() ? 0.0 : hoken.field(0).asFloat();
        hoken.close();
        if (bonus) {
            in.earlierHealth = earlierHealthBonus(company, line.SyainKey, payDate);
            in.earlierPension = earlierPensionBonus(company, line.SyainKey, round, payDate);
        }
        line.v = funcHokeIchiValues(in, healthCap);
        lines.push_back(std::move(line));
    }
    // Reached only when every employee went through; here the commit comes before EngineScope
    // closes the tables.
    tx.commit();
    return lines;
}

}  // namespace wd::socialins
