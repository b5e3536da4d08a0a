/*
 * Derives the next payroll step from the stored flags and refuses one that would overtake an open
 * payment. One pass finds the last started and last finalised number, and a second helper turns
 * them into a start, a finalise or nothing; salary and bonus share both helpers and differ in
 * their bounds and the pay-date filter. The refusal checks are separate from that choice, so a
 * caller has to ask for them as well.
 */
#include "processing/ProcessingState.h"

#include "engine/PayOrder.h"
#include "engine/uMeisai.h"
#include "foundation/core/uGlobal.h"
#include "platform/db/Dataset.h"

namespace wd::processing {

namespace {

// Highest started and finalised number in use, over numbers 1..count.
template <std::size_t N>
void lastOf(const std::array<bool, N>& started, const std::array<bool, N>& finalised, int first, int count,
            const std::array<bool, 5>* dated, TNextStep& s)
{
    // A first of 0 is raised to 1, so slot 0 of the arrays is not read. The walk ascends, which
    // makes the last hit the highest number.
    for (int n = std::max(first, 1); n <= count; ++n) {
        if (dated && !(*dated)[std::size_t(n)])
            continue;
        if (started[std::size_t(n)])
            s.lastStarted = n;
        if (finalised[std::size_t(n)])
            s.lastFinalised = n;
    }
}

// Nothing started: the first in use; the last started finalised: the one
// after it; else finalise the last started.
template <std::size_t N>
void chooseStep(TNextStep& s, const std::array<bool, N>& finalised, int first, int count)
{
    // With month 4 started and open the step is Finalise 4; once 4 is finalised it is Start 5.
    // When the last started number equals count and is finalised, no branch applies and the step
    // stays None.
    if (s.lastStarted == 0) {
        s.step = RunStep::Start;
        s.number = std::max(first, 1);
    } else if (!finalised[std::size_t(s.lastStarted)]) {
        s.step = RunStep::Finalise;
        s.number = s.lastStarted;
    } else if (s.lastStarted < count) {
        s.step = RunStep::Start;
        s.number = s.lastStarted + 1;
    }
}

}  // namespace

TNextStep salaryNextStep(const engine::KakuteiFlags& flags, int kaisiMM)
{
    TNextStep s;
    lastOf(flags.KyuyoStart, flags.KyuyoKakutei, kaisiMM, 12, nullptr, s);
    if (s.lastFinalised != 12)
        chooseStep(s, flags.KyuyoKakutei, kaisiMM, 12);
    return s;
}

TNextStep bonusNextStep(const engine::KakuteiFlags& flags, int kaisiKai, const std::array<bool, 5>& dated)
{
    TNextStep s;
    lastOf(flags.SyoyoStart, flags.SyoyoKakutei, kaisiKai, 4, &dated, s);
    int rows = 0;
    for (int r = 1; r <= 4; ++r)
        rows += dated[std::size_t(r)] ? 1 : 0;
    // With rounds 1 and 2 dated and finalised, 2 equals 2 and nothing is offered; without this
    // test chooseStep would go on to round 3, which has no pay date.
    if (rows != s.lastFinalised)
        chooseStep(s, flags.SyoyoKakutei, kaisiKai, 4);
    return s;
}

std::array<bool, 5> datedRounds()
{
    std::array<bool, 5> dated{};
    for (int r = 1; r <= 4; ++r)
        dated[std::size_t(r)] = syoyoSikyu(KaisyaDef, r) > 0;
    return dated;
}

TNextStep salaryNextStep()
{
    return salaryNextStep(engine::readKakutei(), KaisyaDef.KyuyoKaisiMM);
}

TNextStep bonusNextStep()
{
    return bonusNextStep(engine::readKakutei(), KaisyaDef.SyoyoKaisiKai, datedRounds());
}

QString fullWidthNumber(int n)
{
    QString text = QString::number(n);
    for (QChar& c : text) {
        if (c.isDigit())
            c = QChar(0xFF10 + c.digitValue());
    }
    return text;
}

QString salaryStepRefusal(int month)
{
    CurShikyuKai = month;
    const int p = funcZenkaiSikyuGet(false, 2);
    // Positions above 12 are bonus rounds, so 14 means round 2. A round below SyoyoKaisiKai does
    // not block, whatever its stored flag.
    if (p > 12 && p >= KaisyaDef.SyoyoKaisiKai + 12 && !engine::readKakutei().SyoyoKakutei[std::size_t(p - 12)])
        return fullWidthNumber(p - 12) + QStringLiteral("回目の賞与処理が確定されていない為、処理を中止します。");
    return QString();
}

QString bonusStepRefusal(int round)
{
    CurShikyuKai = round;
    const int p = funcZenkaiSikyuGet(true, 2);
    if (p >= 1 && p <= 12 && p >= KaisyaDef.KyuyoKaisiMM && !engine::readKakutei().KyuyoKakutei[std::size_t(p)])
        return fullWidthNumber(p) + QStringLiteral("月の給与処理が確定されていない為、処理を中止します。");
    return QString();
}

void setKakuteiFlag(db::Dataset& kakutei, const QString& name, int number, bool value)
{
    kakutei.field(name + QString::number(number)).setAsBoolean(value);
}

void stepJyuniCount(db::Dataset& kakutei)
{
    const db::Field f = kakutei.field(QStringLiteral("JyuniCount"));
    f.setAsInteger(f.asInteger() + 1);
}

}  // namespace wd::processing
