/*
 * Works out which start months the period dialog offers and which cells of its twelve-month panel
 * can be chosen. funcKikanSelectInput collects the company settings and closing flags,
 * funcKikanSelectState turns them and the start entry into a start month and a last usable cell,
 * and funcKikanCells gives the cells their years and months. The order of funcKikanStartEntries
 * fixes what an entry number means to the others.
 */
#include "analysis/mPrintKikanSelect.h"

#include "foundation/core/SysRecords.h"
#include "foundation/core/uGengo.h"
#include "foundation/core/uGlobal.h"

#include <algorithm>

namespace wd::analysis {

QString PrnPostKeys;

QStringList funcKikanStartEntries()
{
    QStringList out;
    for (int i = 0; i < 13; ++i) {
        const int year = i < 12 ? KaisyaDef.SyoriNen - 1 : KaisyaDef.SyoriNen;
        const int month = i < 12 ? i + 1 : 1;
        // Using the last day means January 1989 carries the era that began on the 8th.
        const QString yearText =
            KaisyaDef.GengoKubun != 0
                ? QStringLiteral("%1年").arg(year, 4)
                : funcGenDtToGengo(QStringLiteral("mPrintKikanSelect"), 2,
                                   encodeDate(year, month, funcLastDay(year, month)))
                      + QStringLiteral("年");
        out << QStringLiteral("%1 %2月").arg(yearText).arg(month, 2);
    }
    return out;
}

TKikanSelectInput funcKikanSelectInput()
{
    TKikanSelectInput in;
    in.KyuyoKaisiMM = KaisyaDef.KyuyoKaisiMM;
    in.KyuyoSyoriMM = KaisyaDef.KyuyoSyoriMM;
    in.SyoyoKaisiKai = KaisyaDef.SyoyoKaisiKai;
    in.SyoyoSyoriKai = KaisyaDef.SyoyoSyoriKai;
    for (int r = 1; r <= 4; ++r)
        in.SyoyoSikyu[std::size_t(r - 1)] = syoyoSikyu(KaisyaDef, r);
    in.kakutei = engine::readKakutei();
    return in;
}

TKikanSelectState funcKikanSelectState(const TKikanSelectInput& in, int entry)
{
    // The months before the first handled month count as done.
    int s = in.KyuyoKaisiMM >= 2 ? in.KyuyoKaisiMM - 1 : 0;
    // The loop does not stop at an open month, so s ends as the last closed one.
    if (in.KyuyoSyoriMM > 0)
        for (int n = std::max(1, in.KyuyoKaisiMM); n <= std::min(12, in.KyuyoSyoriMM); ++n)
            if (in.kakutei.closed(0, n))
                s = n;
    // A round's month is that of its pay date; an unset date is month 0.
    const auto monthOf = [&](int round) {
        if (round < 1 || round > 4)
            return 0;
        const TDateTime d = in.SyoyoSikyu[std::size_t(round - 1)];
        if (d <= 0)
            return 0;
        int y = 0, m = 0, day = 0;
        decodeDate(d, y, m, day);
        return m;
    };
    int b = in.SyoyoKaisiKai >= 2 ? monthOf(in.SyoyoKaisiKai - 1) : 0;
    if (in.SyoyoSyoriKai > 0)
        for (int n = std::max(1, in.SyoyoKaisiKai); n <= std::min(4, in.SyoyoSyoriKai); ++n)
            if (in.kakutei.closed(1, n))
                b = monthOf(n);
    TKikanSelectState out;
    int lead = 0;
    if (entry >= 12) {
        out.StMonth = 1;
    } else {
        out.StMonth = entry + 1;
        lead = 12 - entry;
    }
    // The lead is the number of cells in the earlier year. Entry 3 starts in April and has 9; with
    // February closed last, 9 + 2 makes cells 1 to 11 selectable.
    out.KikanEdno = std::min(12, lead + std::max(s, b));
    // With nothing closed, entry 12 would have no cell to choose.
    out.keepEntry12 = s != 0 || b != 0;
    return out;
}

std::array<TKikanMonth, 12> funcKikanCells(int entry, int stMonth)
{
    std::array<TKikanMonth, 12> out;
    // The entry decides only the year, so stMonth must belong to the same entry.
    int y = entry >= 12 ? KaisyaDef.SyoriNen : KaisyaDef.SyoriNen - 1;
    int m = std::clamp(stMonth, 1, 12);
    for (TKikanMonth& c : out) {
        c = {y, m};
        if (++m > 12) {
            m = 1;
            ++y;
        }
    }
    return out;
}

QString funcPostKeysText(const QList<int>& keys)
{
    QStringList parts;
    for (int k : keys)
        parts << QString::number(k);
    return parts.join(u',');
}

QList<int> funcPostKeysList(const QString& text)
{
    QList<int> out;
    // Skipping empty parts keeps a trailing comma from adding a key 0.
    for (const QString& k : text.split(u',', Qt::SkipEmptyParts))
        out << k.trimmed().toInt();
    return out;
}

}  // namespace wd::analysis
