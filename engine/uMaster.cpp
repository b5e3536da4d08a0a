#include "engine/uMaster.h"

#include "engine/uNencho.h"
#include "foundation/core/uGfunc.h"
#include "platform/core/datetime.h"
#include "platform/db/DbError.h"

#include <cmath>

namespace wd {

namespace {

double four(double v) { return std::round(v * 10000.0) / 10000.0; }

bool differs(double edited, double before) { return four(edited) != four(before); }

bool ask(const QString& text) { return funcMsgDlg(text, 3); }

// Stores a newly calculated premium: the amount in use follows only while
// it still equals the amount last calculated.
void storePremium(db::Table& syain, const char* name, double value)
{
    const QString inUse = QString::fromLatin1(name);
    const QString org = inUse + QStringLiteral("_Org");
    if (four(syain[inUse].asCurrency()) == four(syain[org].asCurrency()))
        syain[inUse].setAsCurrency(value);
    syain[org].setAsCurrency(value);
}

struct Rates {
    double kenpo, kenpoT, kaigo, kounen, koukin;
    int kenpoHasuu, konenHasuu, kikinHasuu;
    double kenpoHasuuR, konenHasuuR, kikinHasuuR;
};

Rates ratesOf(db::Table& company)
{
    return {company["KenpoSKRitu"].asFloat(), company["KenpoSKRituT"].asFloat(),
            company["KaigoSRitu"].asFloat(),  company["KounenSKRitu"].asFloat(),
            company["KoukinSRitu"].asFloat(), company["KenpoHasuu"].asInteger(),
            company["KonenHasuu"].asInteger(), company["KikinHasuu"].asInteger(),
            company["KenpoHasuuR"].asFloat(), company["KonenHasuuR"].asFloat(),
            company["KikinHasuuR"].asFloat()};
}

// Health, specific and care premiums by the prefecture row hoken stands on.
void healthPremiums(db::Table& syain, db::Table& hoken, const Rates& r)
{
    const double a = syain["KenkoHoken_A"].asCurrency();
    const double k = hoken["KihonKyuyoS"].asFloat();
    const double t = hoken["TokuteiKyuyoS"].asFloat();
    auto round = [&](double x) { return roundPremium(x, r.kenpoHasuu, r.kenpoHasuuR); };
    const double specific = round(a * t / 1000);
    storePremium(syain, "KenkoHoken", round(a * (k + t) / 1000) - specific);
    storePremium(syain, "KenkoHokenT", specific);
    storePremium(syain, "KaigoHoken", round(a * (k + t + r.kaigo) / 1000) -
                                          syain["KenkoHoken"].asCurrency() -
                                          syain["KenkoHokenT"].asCurrency());
}

void pensionPremiums(db::Table& syain, const Rates& r)
{
    const double a = syain["KonenHoken_A"].asCurrency();
    storePremium(syain, "KonenHoken", roundPremium(a * four(r.kounen) / 1000, r.konenHasuu, r.konenHasuuR));
    storePremium(syain, "KikinHoken", roundPremium(a * four(r.koukin) / 1000, r.kikinHasuu, r.kikinHasuuR));
}

// The pay date's month of the salary month in process.
int payMonthInProcess(const TKaisyaDef& k)
{
    const int month = k.KyuyoSyoriMM != 0 ? k.KyuyoSyoriMM : k.KyuyoKaisiMM;
    const QDate d = toQDate(kyuyoSikyu(k, month));
    return d.isValid() ? d.month() : month;
}

}  // namespace

double roundPremium(double amount, int code, double threshold)
{
    if (code == 0)
        return funcRoundUp(1, amount);
    if (code == 1)
        return funcRoundPercent(1, amount, threshold);
    return funcRoundDown(1, amount);
}

double convertTimeNotation(double value, int newTimeTani, bool roundUp)
{
    const double f = funcFrac4(value);
    if (f == 0)
        return value;
    const int h = int(funcRoundDown(1, value));
    const double d = f * 100;
    const double scaled = newTimeTani == 0 ? d * 100 / 60 : d * 60 / 100;
    const int m = int(roundUp ? funcRoundUp(1, scaled) : funcRoundDown(1, scaled));
    if (roundUp && newTimeTani == 1 && m == 60)
        return h + 1;
    return QString::asprintf("%d.%.2d", h, m).toDouble();
}

Propagation funcYukyuUpDate(db::Table& yukyu, int syainKey, double days)
{
    if (!yukyu.locate(QStringLiteral("Syain"), {syainKey}))
        return Propagation::Failed;
    const double used = four(yukyu["KonSyoka"].asFloat());
    const double left = four(yukyu["YukyuZan"].asFloat());
    if (used + days < 0)
        return Propagation::Failed;
    yukyu.edit();
    yukyu["KonSyoka"].setAsFloat(used + days);
    yukyu["YukyuZan"].setAsFloat(left - days);
    yukyu.post();
    return Propagation::Updated;
}

std::vector<std::pair<int, int>> bmFreeMonths(int raiseMonth, bool currentFinalised, const TKaisyaDef& kaisya)
{
    const int m = payMonthInProcess(kaisya);
    const int y = kaisya.SyoriNen;
    std::vector<std::pair<int, int>> months;
    if (raiseMonth > m) {
        for (int i = m; i >= 1; --i)
            months.emplace_back(y, i);
        if (raiseMonth <= 12)
            for (int i = 12; i >= raiseMonth; --i)
                months.emplace_back(y - 1, i);
    } else if (raiseMonth < m) {
        for (int i = m; i >= std::max(raiseMonth, 1); --i)
            months.emplace_back(y, i);
    } else if (currentFinalised) {
        months.emplace_back(y, m);
    }
    return months;
}

Propagation funcBMFreeUpDate(db::Table& bmFree, int syainKey, int raiseMonth, bool currentFinalised,
                             const std::vector<TBMFreeItem>& items, const TKaisyaDef& kaisya,
                             const QString& caption)
{
    Propagation result = Propagation::Unchanged;
    try {
        for (const auto& [year, month] : bmFreeMonths(raiseMonth, currentFinalised, kaisya))
            for (const TBMFreeItem& item : items) {
                if (!item.Changed)
                    continue;
                if (!bmFree.locate(QStringLiteral("SyainKey;ShikyuKubun;SyoriNen;ShikyuKai;FreeItemKey"),
                                   {syainKey, 0, year, month, item.FreeItemKey}))
                    continue;
                bmFree.edit();
                bmFree["KoteiTRec"].setAsInteger(item.KoteiTRec);
                bmFree["KoteiTCol"].setAsInteger(item.KoteiTCol);
                bmFree.post();
                result = Propagation::Updated;
            }
    } catch (const db::DbError& e) {
        procDBEngineError(e, caption, QStringLiteral("funcBMFreeUpDate"));
        return Propagation::Failed;
    }
    return result;
}

Propagation funcKaisyaSyainUpdate(db::Table& company, db::Table& hoken, const TKaisyaDef& before,
                                  const QString& caption)
{
    try {
        db::Table syain(company.database(), QStringLiteral("mSyain.DB"));
        db::Table yukyu(company.database(), QStringLiteral("tYukyu.DB"));
        syain.first();
        if (syain.eof())
            return Propagation::Unchanged;

        const double days = company["WorkDaysMonth"].asFloat();
        const double dayHours = company["WorkTimeDay"].asFloat();
        const double monthHours = company["WorkTimeMonth"].asFloat();
        const bool copyDays = differs(days, before.WorkDaysMonth) &&
                              ask(QStringLiteral("就業日数が変更されました。,就業日数を全ての社員に反映しますか？"));
        const bool copyDayHours =
            differs(dayHours, before.WorkTimeDay) &&
            ask(QStringLiteral("就業時間(１日)が変更されました。,就業時間(１日)を全ての社員に反映しますか？"));
        const bool copyMonthHours =
            differs(monthHours, before.WorkTimeMonth) &&
            ask(QStringLiteral("就業時間(１ヶ月)が変更されました。,就業時間(１ヶ月)を全ての社員に反映しますか？"));

        const Rates r = ratesOf(company);
        const int pref = company["Todohuken"].asInteger();
        const bool prefChanged = pref != before.Todohuken;
        const bool ratesChanged =
            differs(r.kenpo, before.KenpoSKRitu) || differs(r.kenpoT, before.KenpoSKRituT) ||
            differs(r.kaigo, before.KaigoSRitu) || differs(r.kounen, before.KounenSKRitu) ||
            differs(r.koukin, before.KoukinSRitu) || r.kenpoHasuu != before.KenpoHasuu ||
            r.konenHasuu != before.KonenHasuu || r.kikinHasuu != before.KikinHasuu ||
            company["KoyouHasuu"].asInteger() != before.KoyouHasuu ||
            differs(r.kenpoHasuuR, before.KenpoHasuuR) || differs(r.konenHasuuR, before.KonenHasuuR) ||
            differs(r.kikinHasuuR, before.KikinHasuuR) ||
            differs(company["KoyouHasuuR"].asFloat(), before.KoyouHasuuR);
        const bool paidKubun = company["PaidKubun"].asBoolean();
        const int paidMax = company["PaidMaxDays"].asInteger();
        const bool leaveChanged = paidKubun != before.PaidKubun || paidMax != before.PaidMaxDays;
        const int timeTani = company["TimeTani"].asInteger();
        const bool timeChanged = timeTani != before.TimeTani;
        if (!(prefChanged || ratesChanged || leaveChanged || timeChanged || copyDays || copyDayHours ||
              copyMonthHours))
            return Propagation::Unchanged;

        QStringList missingRates;
        auto onPrefecture = [&](int code) {
            if (hoken.locate(QStringLiteral("SearchKey"), {code}))
                return true;
            missingRates << syain["SyainCD"].asString().trimmed();
            return false;
        };
        for (syain.first(); !syain.eof(); syain.next()) {
            const int key = syain["SearchKey"].asInteger();
            syain.edit();
            if (prefChanged) {
                syain["Todohuken"].setAsInteger(pref);
                if (onPrefecture(pref))
                    healthPremiums(syain, hoken, r);
            }
            if (ratesChanged) {
                if (onPrefecture(syain["Todohuken"].asInteger()))
                    healthPremiums(syain, hoken, r);
                pensionPremiums(syain, r);
            }
            if (timeChanged) {
                syain["WorkTimeDay"].setAsFloat(convertTimeNotation(syain["WorkTimeDay"].asFloat(), timeTani, false));
                syain["WorkTimeMonth"].setAsFloat(
                    convertTimeNotation(syain["WorkTimeMonth"].asFloat(), timeTani, false));
            }
            if (copyDays)
                syain["WorkDaysMonth"].setAsFloat(days);
            if (copyDayHours)
                syain["WorkTimeDay"].setAsFloat(dayHours);
            if (copyMonthHours)
                syain["WorkTimeMonth"].setAsFloat(monthHours);
            syain.post();

            if (leaveChanged && yukyu.locate(QStringLiteral("Syain"), {key})) {
                yukyu.edit();
                double granted = four(yukyu["KonFuyo"].asFloat());
                if (paidMax < granted)
                    granted = paidMax;
                const double used = four(yukyu["KonSyoka"].asFloat());
                const double carried = four(yukyu["ZenZan"].asFloat());
                yukyu["KonFuyo"].setAsFloat(granted);
                yukyu["YukyuZan"].setAsFloat(four(paidKubun ? carried + granted - used : granted - used));
                yukyu.post();
            }
        }
        if (!missingRates.isEmpty())
            funcMsgDlg(QStringLiteral("都道府県の健康保険料率が見つからないため、,次の社員の健康保険料を計算しませんでした。,") +
                           missingRates.join(QStringLiteral(" ")),
                       2);
        return Propagation::Updated;
    } catch (const db::DbError& e) {
        procDBEngineError(e, caption, QStringLiteral("funcKaisyaSyainUpdate"));
        return Propagation::Failed;
    }
}

Propagation funcMeisaiUpDate(db::Table& meisai, db::Table& syain, db::Table& koumoku, db::Table& company,
                             db::Table& bmFree, db::Table& yukyu, const TKaisyaDef& before,
                             int paymentInProcess, const QString& caption)
{
    const int timeTani = company["TimeTani"].asInteger();
    if (timeTani == before.TimeTani)
        return Propagation::Unchanged;
    auto isTimeItem = [&](int key, bool attendanceOnly) {
        if (!koumoku.locate(QStringLiteral("SearchKey"), {key}))
            return false;
        return koumoku["ItemTani"].asInteger() == 2 && (!attendanceOnly || koumoku["ItemGroup"].asInteger() == 0);
    };
    try {
        const bool inProcess = paymentInProcess >= 1 && paymentInProcess <= 12 + before.SyoyoKaisuu;
        if (inProcess) {
            const int kind = paymentInProcess <= 12 ? 0 : 1;
            const int kai = paymentInProcess <= 12 ? paymentInProcess : paymentInProcess - 12;
            for (syain.first(); !syain.eof(); syain.next()) {
                const int key = syain["SearchKey"].asInteger();
                if (meisai.locate(QStringLiteral("SyainKey;ShikyuKubun;ShikyuKai"), {key, kind, kai})) {
                    meisai.edit();
                    for (int n = 1; n <= 20; ++n) {
                        const int item = meisai[QStringLiteral("KintaiKey%1").arg(n)].asInteger();
                        if (item > 0 && isTimeItem(item, false)) {
                            const db::Field f = meisai[QStringLiteral("KintaiJikan%1").arg(n)];
                            f.setAsFloat(convertTimeNotation(f.asFloat(), timeTani, false));
                        }
                    }
                    meisai.post();
                }
                if (yukyu.locate(QStringLiteral("Syain"), {key})) {
                    yukyu.edit();
                    yukyu["ZanTime"].setAsFloat(convertTimeNotation(yukyu["ZanTime"].asFloat(), timeTani, true));
                    yukyu.post();
                }
            }
        }
        for (bmFree.first(); !bmFree.eof(); bmFree.next()) {
            if (!isTimeItem(bmFree["FreeItemKey"].asInteger(), true))
                continue;
            bmFree.edit();
            bmFree["FreeItem"].setAsCurrency(convertTimeNotation(bmFree["FreeItem"].asCurrency(), timeTani, false));
            bmFree.post();
        }
        return Propagation::Updated;
    } catch (const db::DbError& e) {
        procDBEngineError(e, caption, QStringLiteral("funcMeisaiUpDate"));
        return Propagation::Failed;
    }
}

Propagation funcNenchoUpDate(db::Table& nencho, int syainKey, int method, const QString& caption)
{
    try {
        if (!nencho.locate(QStringLiteral("Syain"), {syainKey}))
            return Propagation::Unchanged;
        nencho.edit();
        nencho["CalcFlg"].setAsBoolean(method != 6);
        nencho.post();
        return Propagation::Updated;
    } catch (const db::DbError& e) {
        procDBEngineError(e, caption, QStringLiteral("funcNenchoUpDate"));
        return Propagation::Failed;
    }
}

Propagation funcNenchoMeisaiUpDate(db::Table& calendar, const TKaisyaDef& before, const QString& caption)
{
    const int rounds = calendar["SyoyoKaisuu"].asInteger();
    if (rounds >= before.SyoyoKaisuu)
        return Propagation::Unchanged;
    // The adjustment's reference date already follows the new rounds.
    TKaisyaDef kaisya = before;
    kaisya.SyoyoKaisuu = rounds;
    const db::Database company = calendar.database();
    try {
        db::Table syain(company, QStringLiteral("mSyain.DB"));
        db::Table fuyouSet(company, QStringLiteral("tFuyouSet.DB"));
        db::Table family(company, QStringLiteral("tFamily.DB"));
        db::Table nenchoData(company, QStringLiteral("tNenchoData.DB"));
        db::Table nenchoMeisai(company, QStringLiteral("tNenchoMeisai.DB"));
        TNenchoTables t{syain, fuyouSet, family, nenchoData, nenchoMeisai};
        for (syain.first(); !syain.eof(); syain.next()) {
            const int key = syain["SearchKey"].asInteger();
            nenchoMeisai.setFilter(QString());
            for (int round = rounds + 1; round <= before.SyoyoKaisuu; ++round)
                if (nenchoMeisai.locate(QStringLiteral("Syain;SikyuKbn;SikyuKai;InputKbn"), {key, 1, round, 1}))
                    nenchoMeisai.deleteRecord();
            if (!nenchoKeisan(t, kaisya, key))
                return Propagation::Failed;
        }
        return Propagation::Updated;
    } catch (const db::DbError& e) {
        procDBEngineError(e, caption, QStringLiteral("funcNenchoMeisaiUpDate"));
        return Propagation::Failed;
    }
}

Propagation funcSKoteiUpDate2(db::Table& syain, db::Table& sKoteiT, db::Table& koteiT, const QString& caption)
{
    Propagation result = Propagation::Unchanged;
    try {
        std::vector<int> keys;
        for (syain.first(); !syain.eof(); syain.next())
            keys.push_back(syain[QStringLiteral("SearchKey")].asInteger());
        for (int key : keys) {
            // Only the employee's own rows: editing them never moves a row
            // out of this filter.
            sKoteiT.setFilter(QStringLiteral("Syain = :Syain"), {{QStringLiteral("Syain"), key}});
            for (sKoteiT.first(); !sKoteiT.eof(); sKoteiT.next()) {
                const int rec = sKoteiT[QStringLiteral("KoteiTRec")].asInteger();
                if (sKoteiT[QStringLiteral("InputKbn")].asBoolean() || rec == 0)
                    continue;
                const int col = sKoteiT[QStringLiteral("KoteiTCol")].asInteger();
                const double old = sKoteiT[QStringLiteral("Tanka")].asCurrency();
                if (col >= 1 && col <= 10 && koteiT.locate(QStringLiteral("SearchKey"), {rec})) {
                    const double now = koteiT[QStringLiteral("Tanka%1").arg(col)].asCurrency();
                    if (now == old)
                        continue;
                    sKoteiT.edit();
                    sKoteiT[QStringLiteral("Tanka")].setAsCurrency(now);
                } else {
                    sKoteiT.edit();
                    sKoteiT[QStringLiteral("Tanka")].setAsCurrency(0);
                    sKoteiT[QStringLiteral("KoteiTRec")].setAsInteger(0);
                    sKoteiT[QStringLiteral("KoteiTCol")].setAsInteger(0);
                }
                sKoteiT.post();
                result = Propagation::Updated;
            }
        }
        sKoteiT.setFilter(QString());
    } catch (const db::DbError& e) {
        procDBEngineError(e, caption, QStringLiteral("funcSKoteiUpDate2"));
        return Propagation::Failed;
    }
    return result;
}

}  // namespace wd
