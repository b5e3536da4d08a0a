/*
 * Recalculates year-end data after a change and reports whose outstanding tax moved.
 * funcNenchoFollow measures the outstanding amounts, runs the given recalculation, measures again
 * and keeps the employees whose two figures differ. The overload for one employee supplies
 * funcNenchoDataReCalc, which picks between redoing the payslip and redoing only the adjustment.
 * The funcOutstandingMessage pair turns the result into text whose lines are separated by commas,
 * so commas inside a line are replaced first.
 */
#include "engine/NenchoFollow.h"

#include "engine/PayslipBatch.h"
#include "engine/uMeisai.h"
#include "foundation/core/YearEndMethod.h"
#include "foundation/core/uGfunc.h"
#include "foundation/core/uGlobal.h"
#include "platform/core/NumberMask.h"
#include "platform/db/Database.h"
#include "platform/db/Query.h"
#include "platform/db/Table.h"

#include <QHash>
#include <QSet>
#include <QStringList>
#include <QVariantList>

#include <cmath>

namespace wd {

using engine::Yen;

bool funcNenchoDataReCalc(TNenchoTables& t, int key, const QString& caption)
{
    // An employee who is not found gets 6, outside the 0 to 4 that index the finalised flags
    // below.
    const int method = t.syain.locate(QStringLiteral("SearchKey"), {key}) ? t.syain["NenchoSyori"].asInteger() : 6;
    const db::Database company = t.syain.database();
    const bool open = (settlesAdjustment(method, 0, KaisyaDef.KyuyoSyoriMM) &&
                       funcMikakuteiCheck(company, 0, KaisyaDef.KyuyoSyoriMM)) ||
                      (settlesAdjustment(method, 1, KaisyaDef.SyoyoSyoriKai) &&
                       funcMikakuteiCheck(company, 1, KaisyaDef.SyoyoSyoriKai));
    if (open) {
        TEngineTablesUse engine(caption);
        return engine.ready() && funcNenchoPayslipReCalc(key, caption);
    }
    // The range is tested before the cast: a negative method would become a huge index.
    if (method < 0 || method > 4 || !funcNenchoSettlingFinalised(company)[size_t(method)])
        return true;
    return nenchoKeisan(t, KaisyaDef, key);
}

TNenchoFollow funcNenchoFollow(const db::Database& company, const std::vector<int>& keys,
                               const std::function<bool()>& recalc)
{
    TNenchoFollow f;
    // With no employees there is nothing to compare, but the recalculation still runs and its
    // result becomes Ok.
    if (keys.empty()) {
        f.Ok = recalc();
        return f;
    }
    const TDateTime kijunbi = funcNenchoKijunbi(KaisyaDef);
    // No recalculation finalises a payment.
    const TNenchoSettling finalised = funcNenchoSettlingFinalised(company);
    // Must be read before recalc overwrites the figures. Both readings share the same base date
    // and finalised flags, so a difference comes from the recalculation.
    const std::map<int, qint64> before = funcNenchoOutstanding(company, kijunbi, keys, finalised);
    if (!recalc())
        return f;
    f.Ok = true;
    const std::map<int, qint64> after = funcNenchoOutstanding(company, kijunbi, keys, finalised);
    std::vector<int> moved;
    QSet<int> seen;
    // A repeated key is reported once, at its first place: keys 7, 3, 7, with both employees
    // moved, give 7, 3.
    for (int k : keys)
        if (!seen.contains(k) && funcNenchoOutstandingOf(before, k) != funcNenchoOutstandingOf(after, k)) {
            seen.insert(k);
            moved.push_back(k);
        }
    if (moved.empty())
        return f;
    QVariantList list;
    for (int k : moved)
        list << k;
    // The inner join drops an employee without a tNenchoData row, so he is missing from Changed
    // even if his figure moved.
    db::Query q(company, QStringLiteral("SELECT S.SearchKey, S.SyainCD, S.SyainNM, N.KakuteiNenzei"
                                        " FROM \"mSyain.DB\" S JOIN \"tNenchoData.DB\" N ON N.Syain = S.SearchKey"
                                        " WHERE S.SearchKey IN (:Keys)"));
    q.bindList(QStringLiteral("Keys"), list);
    QHash<int, TOutstandingChange> byKey;
    for (q.open(); !q.eof(); q.next()) {
        TOutstandingChange c;
        c.Key = q.field(0).asInteger();
        c.Who = funcTrim(q.field(1).asString()) + QLatin1Char(' ') + funcTrim(q.field(2).asString());
        // A null annual tax counts as 0; fractions round to the nearest yen, halves away from
        // zero.
        c.Annual = q.field(3).isNull() ? 0 : Yen(std::llround(q.field(3).asFloat()));
        c.Outstanding = funcNenchoOutstandingOf(after, c.Key);
        byKey.insert(c.Key, c);
    }
    // The query promises no order, so the result is rebuilt in the order of the keys.
    for (int k : moved)
        if (byKey.contains(k))
            f.Changed.push_back(byKey.value(k));
    return f;
}

TNenchoFollow funcNenchoFollow(TNenchoTables& t, int key, const QString& caption)
{
    return funcNenchoFollow(t.syain.database(), {key}, [&] { return funcNenchoDataReCalc(t, key, caption); });
}

namespace {

// A comma would end the message's line, a double quote join the lines
// after it.
QString inLine(QString text)
{
    return text.replace(QLatin1Char(','), QStringLiteral("，")).replace(QLatin1Char('"'), QStringLiteral("＂"));
}

QString amount(Yen v)
{
    // The mask's own thousands comma needs replacing too: 12345 becomes 12，345円.
    return inLine(formatMask(double(v), QStringLiteral("#,##0"))) + QStringLiteral("円");
}

const QString& changedLine()
{
    static const QString line = QStringLiteral("年末調整を精算した給与（賞与）の確定後に年調データが変更されました。");
    return line;
}

QString annualText(Yen annual)
{
    return QStringLiteral("年税額は ") + amount(annual) + QStringLiteral(" です。");
}

QString outstandingText(Yen outstanding)
{
    if (outstanding > 0)
        return QStringLiteral("不足税額 ") + amount(outstanding) + QStringLiteral(" を別途徴収して下さい。");
    // Negated so that the text shows no minus sign: -5000 reads as a refund of 5，000円.
    if (outstanding < 0)
        return QStringLiteral("超過税額 ") + amount(-outstanding) + QStringLiteral(" を還付金として別途還付して下さい。");
    return QStringLiteral("精算済みの税額との差額はありません。");
}

}  // namespace

QString funcOutstandingMessage(engine::Yen annual, engine::Yen outstanding)
{
    return QStringList{changedLine(), annualText(annual), outstandingText(outstanding)}.join(QLatin1Char(','));
}

QString funcOutstandingMessage(const std::vector<TOutstandingChange>& changed)
{
    if (changed.empty())
        return {};
    // The box holds a limited number of lines: the rest are counted.
    constexpr size_t kShown = 40;
    QStringList lines{changedLine()};
    for (size_t i = 0; i < changed.size() && i < kShown; ++i) {
        const TOutstandingChange& c = changed[i];
        lines << inLine(c.Who) + QStringLiteral("：") + annualText(c.Annual) + outstandingText(c.Outstanding);
    }
    // The limit counts employees, not lines: 43 changed give the heading, 40 names and a last line
    // counting 3 more.
    if (changed.size() > kShown)
        lines << QStringLiteral("ほか %1 名").arg(changed.size() - kShown);
    return lines.join(QLatin1Char(','));
}

}  // namespace wd
