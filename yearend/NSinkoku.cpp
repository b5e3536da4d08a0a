#include "yearend/NSinkoku.h"

namespace wd::yearend {

namespace {

const QString kNew = QStringLiteral("新");
const QString kOld = QStringLiteral("旧");
const QString kQuake = QStringLiteral("地震");
const QString kOldLong = QStringLiteral("旧長期");

}  // namespace

int funcKubunValue(const QString& kind)
{
    if (kind == kNew || kind == kQuake)
        return 1;
    if (kind == kOld || kind == kOldLong)
        return 2;
    return 0;
}

QString funcKubunText(int value, bool earthquake)
{
    if (value == 1)
        return earthquake ? kQuake : kNew;
    if (value == 2)
        return earthquake ? kOldLong : kOld;
    return {};
}

THokenKoujoSums SinkokuKeisan(const TSinkokuInput& in, const engine::YearEndDependants& dep, int syoriNen,
                              const QString& nendoNo)
{
    // The same rules as the stored declaration, so the page and the print
    // never disagree.
    masters::RowValues r;
    for (int n = 0; n < 4; ++n) {
        r.set(QStringLiteral("IpanKubun%1").arg(n + 1), funcKubunValue(in.IpanKubun[size_t(n)]));
        r.set(QStringLiteral("IpanKingaku%1").arg(n + 1), in.IpanKingaku[size_t(n)]);
    }
    for (int n = 0; n < 2; ++n)
        r.set(QStringLiteral("KaigoKingaku%1").arg(n + 1), in.KaigoKingaku[size_t(n)]);
    for (int n = 0; n < 3; ++n) {
        r.set(QStringLiteral("NenkinKubun%1").arg(n + 1), funcKubunValue(in.NenkinKubun[size_t(n)]));
        r.set(QStringLiteral("NenkinKingaku%1").arg(n + 1), in.NenkinKingaku[size_t(n)]);
    }
    for (int n = 0; n < 2; ++n) {
        r.set(QStringLiteral("JisinKubun%1").arg(n + 1), funcKubunValue(in.JisinKubun[size_t(n)]));
        r.set(QStringLiteral("JisinKingaku%1").arg(n + 1), in.JisinKingaku[size_t(n)]);
    }
    for (int n = 0; n < 7; ++n) {
        r.set(QStringLiteral("HaiguSyunyu%1").arg(n + 1), in.HaiguSyunyu[size_t(n)]);
        if (n > 0)
            r.set(QStringLiteral("HaiguKeihi%1").arg(n + 1), in.HaiguKeihi[size_t(n)]);
    }
    r.set(QStringLiteral("HaiguSyotoku6"), in.HaiguSyotoku6);
    r.set(QStringLiteral("HaiguSyotoku7"), in.HaiguSyotoku7);
    for (int n = 0; n < 2; ++n)
        r.set(QStringLiteral("SyahoKingaku%1").arg(n + 1), in.SyahoKingaku[size_t(n)]);
    for (int n = 0; n < 3; ++n)
        r.set(QStringLiteral("SyokiboKingaku%1").arg(n + 1), in.SyokiboKingaku[size_t(n)]);
    r.set(QStringLiteral("HaiguMitumori"), in.HaiguMitumori);
    r.set(QStringLiteral("KyuyoMitumori"), in.KyuyoMitumori);
    r.set(QStringLiteral("SonotaMitumori"), in.SonotaMitumori);
    TKaisyaDef k{};
    k.SyoriNen = syoriNen;
    setRecordText(k.NendoNo, nendoNo);
    THokenKoujoSums s = funcHokenKoujoSums(r, dep, k);
    // A negative total has no deduction.
    if (s.HaiguSyotokuGokei <= 0)
        s.HaiguTokuKojo = 0;
    return s;
}

QString funcKubunAutoSet(const QString& kind, Yen amount, bool earthquake)
{
    if (amount == 0)
        return {};
    if (kind.isEmpty())
        return earthquake ? kQuake : kNew;
    return kind;
}

QString funcKubunKey(const QString& kind, QChar key, bool earthquake, bool* handled)
{
    const QString fresh = earthquake ? kQuake : kNew;
    const QString old = earthquake ? kOldLong : kOld;
    if (handled)
        *handled = true;
    if (key == QLatin1Char('0'))
        return {};
    if (key == QLatin1Char('1'))
        return fresh;
    if (key == QLatin1Char('2'))
        return old;
    if (key == QLatin1Char(' ')) {
        if (kind.isEmpty())
            return fresh;
        if (kind == fresh)
            return old;
        if (kind == old)
            return {};
        return kind;
    }
    if (handled)
        *handled = false;
    return kind;
}

}  // namespace wd::yearend
