/*
 * Works out commuting amounts per month against a limit and keeps an employee's transfer rows
 * consistent, all in memory. Adding and deleting transfer rows both end in procFuriRelabel, which
 * sets each row's calculation method from its position, so other code that changes the number of
 * rows must call it too.
 */
#include "masters/SyainTukin.h"

#include "engine/PayRules.h"
#include "engine/uMeisai.h"
#include "foundation/core/uGfunc.h"
#include "platform/core/datetime.h"
#include "platform/db/Query.h"

#include <algorithm>
#include <cmath>

namespace wd::masters {

QDate funcTukinPayDate(const TKaisyaDef& kaisya)
{
    const int month = kaisya.KyuyoSyoriMM != 0 ? kaisya.KyuyoSyoriMM : kaisya.KyuyoKaisiMM;
    const QDate d = toQDate(kyuyoSikyu(kaisya, month));
    if (d.isValid() && d.year() > 1900)
        return d;
    // A pay date in 1900 or earlier counts as not set. The month is clamped because QDate has no
    // month 0.
    return QDate(kaisya.SyoriNen, std::clamp(month, 1, 12), 1);
}

std::vector<TKotsuRow> funcKotsuRows(const db::Database& kubun, const QDate& payDate)
{
    std::vector<TKotsuRow> out;
    for (const engine::CommutingLimit& l : engine::commutingLimits(kubun, payDate))
        out.push_back({l.kind, l.name, l.limit.raw() / Currency::kScale});
    return out;
}

qint64 funcTukinMonthly(qint64 amount, int kankaku)
{
    // A three-month amount of 30000 counts as 10000 a month. Monthly and per-day amounts pass
    // through unchanged.
    if (kankaku == 1)
        return qint64(funcRoundUp(1, double(amount) / 3));
    if (kankaku == 2)
        return qint64(funcRoundUp(1, double(amount) / 6));
    return amount;
}

TTukinTotals funcTukinTotals(const std::vector<TTukinRow>& rows, qint64 limit)
{
    qint64 monthly = 0;
    for (const TTukinRow& r : rows)
        monthly += funcTukinMonthly(r.tukinHi, r.sikyuKankaku);
    // Monthly amounts of 160000 against a limit of 150000 give 10000 over and 150000 within.
    if (limit < monthly)
        return {monthly - limit, limit};
    return {0, monthly};
}

TTukinRow funcTukinNewRow()
{
    return {};
}

bool funcTukinStartMonthEnabled(int kankaku)
{
    return kankaku == 1 || kankaku == 2;
}

void procFuriTransfer(TSFuriRow& row, const TFuriDefaults& d)
{
    row.sikyuHouhou = 0;
    row.furiSakiCD = d.firstDest;
    row.kouzaSyumoku = 0;
    row.kouzaNM = d.name;
    row.kouzaKN = d.kana;
    row.furiMotoCD = d.firstSource;
}

void procFuriCash(TSFuriRow& row)
{
    row.sikyuHouhou = 1;
    row.furiSakiCD = 0;
    row.furiMotoCD = 0;
    row.kouzaSyumoku = 0;
    row.kouzaNO.clear();
    row.kouzaNM.clear();
    row.kouzaKN.clear();
}

bool funcFuriAmountLocked(const TSFuriRow& row)
{
    return row.santeihouhou == 0 || row.santeihouhou == 2;
}

bool funcFuriMethodEnabled(const std::vector<TSFuriRow>& rows)
{
    const bool cash = std::any_of(rows.begin(), rows.end(), [](const TSFuriRow& r) { return r.sikyuHouhou == 1; });
    return rows.size() == 1 || (rows.size() < kFuriRows && !cash);
}

void procFuriRelabel(std::vector<TSFuriRow>& rows)
{
    for (size_t i = 0; i < rows.size(); ++i) {
        // Three rows become 1, 1, 2 and a single row becomes 0, so exactly one row, the last,
        // takes whatever is left.
        rows[i].santeihouhou = rows.size() == 1 ? 0 : i + 1 == rows.size() ? 2 : 1;
        // The remainder and the whole pay are never typed.
        if (funcFuriAmountLocked(rows[i])) {
            rows[i].furiKin = 0;
            rows[i].furiRitu = 0;
        }
    }
}

bool procFuriRowAdd(std::vector<TSFuriRow>& rows, const TFuriDefaults& d)
{
    if (rows.size() >= kFuriRows)
        return false;
    // Counted before the new row joins: with two transfers already present, the next row is cash.
    const auto transfers = std::count_if(rows.begin(), rows.end(), [](const TSFuriRow& r) { return r.sikyuHouhou == 0; });
    TSFuriRow row;
    if (transfers > 1)
        procFuriCash(row);
    else
        procFuriTransfer(row, d);
    rows.push_back(row);
    procFuriRelabel(rows);
    return true;
}

void procFuriRowsDelete(std::vector<TSFuriRow>& rows, std::vector<int> indexes)
{
    // Deleting from the highest index down keeps the remaining indexes valid, and a repeated index
    // would otherwise remove a neighbouring row as well.
    std::sort(indexes.begin(), indexes.end(), std::greater<int>());
    indexes.erase(std::unique(indexes.begin(), indexes.end()), indexes.end());
    for (int i : indexes)
        if (i >= 0 && i < int(rows.size()))
            rows.erase(rows.begin() + i);
    procFuriRelabel(rows);
}

bool procFuriRateSet(std::vector<TSFuriRow>& rows, int i, int rate)
{
    if (i < 0 || i >= int(rows.size()))
        return false;
    rows[size_t(i)].furiRitu = rate;
    int sum = 0;
    for (const TSFuriRow& r : rows)
        sum += r.furiRitu;
    // The new rate is already in the sum: 60 plus a typed 50 makes 110, and the typed row falls to
    // 0, not back to its former rate.
    if (sum > 100) {
        rows[size_t(i)].furiRitu = 0;
        funcMsgDlg(QStringLiteral("振込率合計が100％を超えています。"), MsgKind::Error);
        return false;
    }
    return true;
}

QString funcSanteiText(int santeihouhou)
{
    switch (santeihouhou) {
    case 1: return QStringLiteral("一定");
    case 2: return QStringLiteral("残");
    default: return QStringLiteral("全て");
    }
}

}  // namespace wd::masters
