#include "processing/RetroactiveRaise.h"

#include "engine/dmMeisai.h"
#include "engine/EngineData.h"
#include "foundation/core/uGfunc.h"
#include "foundation/core/uGlobal.h"
#include "platform/db/Query.h"
#include "socialins/uSyaho.h"

#include <QHash>

namespace wd::processing {

namespace {

// The commuting allowances follow the commuting data, never a raise.
constexpr int kCommutingTaxed = 27;
constexpr int kCommutingFree = 29;

// The engine's retroactive mode for the life of the step.
class RetroactiveMode {
public:
    RetroactiveMode() { SokyuFlg = true; }
    ~RetroactiveMode() { SokyuFlg = false; }
    RetroactiveMode(const RetroactiveMode&) = delete;
    RetroactiveMode& operator=(const RetroactiveMode&) = delete;
};

// The history amounts of one salary payment of the employee, by item: of
// the items given, or of all.
QHash<int, double> paidItems(const db::Database& company, int syain, int year, int month, const QVariantList& only = {})
{
    db::Query q(company, QStringLiteral("SELECT FreeItemKey, FreeItem FROM tBMFree WHERE SyainKey = :S AND "
                                        "ShikyuKubun = 0 AND SyoriNen = :Y AND ShikyuKai = :M")
                             + (only.isEmpty() ? QString() : QStringLiteral(" AND FreeItemKey IN (:Only)")));
    if (!only.isEmpty())
        q.bindList(QStringLiteral("Only"), only);
    q.bind(QStringLiteral("S"), syain);
    q.bind(QStringLiteral("Y"), year);
    q.bind(QStringLiteral("M"), month);
    QHash<int, double> items;
    for (q.open(); !q.eof(); q.next())
        items.insert(q.field(0).asInteger(), q.field(1).asCurrency());
    return items;
}

// F: the first salary column of the employee's raise period he was paid
// in; 5 when there is none.
int firstSalaryColumn(const TRaisePeriodTable& table, int row)
{
    for (int c = TRaisePeriodTable::kFirstColumn; c <= TRaisePeriodTable::kLastColumn && row >= 0; ++c) {
        if (funcStrToInt(table.headerText(-4, c)) == 0 && table.cellText(row, c) != TRaisePeriodTable::kNone)
            return c;
    }
    return TRaisePeriodTable::kFirstColumn;
}

// C: the salary column of the examined payment (0 when it is none of the
// employee's paid ones); B: his paid bonus columns before it.
void examinedColumn(const TRaisePeriodTable& table, int row, TDateTime paid, int& c, int& b)
{
    c = b = 0;
    if (row < 0 || paid <= 0)
        return;
    int y = 0, m = 0, d = 0;
    decodeDate(paid, y, m, d);
    const QString date = QString::asprintf("%d/%.2d/%.2d", y, m, d);
    for (int col = TRaisePeriodTable::kFirstColumn; col <= TRaisePeriodTable::kLastColumn; ++col) {
        if (table.cellText(row, col) == TRaisePeriodTable::kNone)
            continue;
        const int kind = funcStrToInt(table.headerText(-4, col));
        if (kind == 0 && table.headerText(-3, col) == date) {
            c = col;
            return;
        }
        if (kind == 1)
            ++b;
    }
}

void addTo(db::Dataset& row, const QString& name, double amount)
{
    for (const QString& n : {name, name + QLatin1Char('W')}) {
        const db::Field f = row.field(n);
        f.setAsCurrency(Currency::fromDouble(f.asCurrency() + amount).toDouble());
    }
}

void setBoth(db::Dataset& row, const QString& name, const QVariant& value)
{
    row.field(name).setValue(value);
    row.field(name + QLatin1Char('W')).setValue(value);
}

// Whether a raise from raiseMonth had started by the month back months
// before s. Months count back across the year's end, as the raise period
// does: in January the month before is December of the year before, and a
// raise month after s lies in the year before.
bool raisedBy(int raiseMonth, int s, int back)
{
    if (raiseMonth < 1 || raiseMonth > 12)
        return raiseMonth <= s - back;
    return (s - raiseMonth + 12) % 12 >= back;
}

}  // namespace

bool funcSokyuCalc(THistoryTables& t, const TRaisePeriodTable& table, const QString& caption)
{
    RetroactiveMode mode;
    TdmMeisai& dm = *dmMeisai;
    try {
        db::Table& e = dm.tblSyain;
        const int syain = e.field(QStringLiteral("SearchKey")).asInteger();
        const int raiseMonth = e.field(QStringLiteral("SyoukyuMM")).asInteger();
        const int m = KaisyaDef.KyuyoSyoriMM;
        const int y = KaisyaDef.SyoriNen;
        const int s = socialins::funcSyahoMM(m);

        const auto [diffTaxed, diffFree] = t.raiseDifferenceItems();
        double retro = 0;
        if (diffTaxed > 0 || diffFree > 0) {
            // Of this month's rows only the two difference items count: as
            // the payslip history has just written them, else as stored.
            const QHash<int, double>* written = t.writtenItems(syain, 0, y, m);
            const QHash<int, double> thisMonth =
                written ? *written : paidItems(t.company, syain, y, m, {diffTaxed, diffFree});
            for (int key : {diffTaxed, diffFree})
                if (key > 0)
                    retro += thisMonth.value(key, 0);
        }

        const int row = table.rowOf(syain);
        // Only a payment of his raise period can be examined.
        const bool examined = table.paidSalaryInPeriod(row);
        const int first = firstSalaryColumn(table, row);
        const int designKey = e.field(QStringLiteral("KyuyoMeisai")).asInteger();
        double dt[3] = {}, dz[3] = {};
        for (int k = 0; k < 3; ++k) {
            int ey = y, em = m - 1 - k;
            if (em <= 0) {
                em += 12;
                --ey;
            }
            SokyuSyoriNen = ey;
            SokyuShikyuKai = em;
            int c = 0, b = 0;
            if (examined && t.tblBeforeMeisai.findKey({syain, 0, ey, em}))
                examinedColumn(table, row, engine::dayOf(t.tblBeforeMeisai.field(QStringLiteral("Sikyubi"))), c, b);
            if (c == 0)
                continue;  // no payment of his raise period: no item can take part
            // The layout is the one his payslip of the month was calculated
            // by; an employee whose layout is gone is passed over.
            const bool ready = EngineReady;
            if (!funcMeisaiDesignRead(designKey)) {
                EngineReady = ready;
                break;
            }
            const TLayoutKeys& layout = dm.Layout;
            const QHash<int, double> paid = paidItems(t.company, syain, ey, em);
            procMeisaiDataRead(0);
            TMeisai& p = CurMeisai;
            for (int n = 1; n <= kKintaiSlots; ++n)
                if (layout.Kintai[n] > 0 && paid.contains(layout.Kintai[n])) {
                    p.KintaiKey[n] = layout.Kintai[n];
                    p.KintaiJikan[n] = paid.value(layout.Kintai[n]);
                }
            for (int n = 1; n <= kSikyuSlots; ++n)
                if (layout.Sikyu[n] > 0 && paid.contains(layout.Sikyu[n])) {
                    p.SikyuKey[n] = layout.Sikyu[n];
                    p.SikyuKin[n] = Currency::fromDouble(paid.value(layout.Sikyu[n]));
                }
            for (int n = 1; n <= kKoujoSlots; ++n)
                if (layout.Koujo[n] > 0 && paid.contains(layout.Koujo[n])) {
                    p.KoujoKey[n] = layout.Koujo[n];
                    p.KoujoKin[n] = Currency::fromDouble(paid.value(layout.Koujo[n]));
                }
            for (int n = 1; n <= kGokeiSlots; ++n)
                if (layout.Gokei[n] > 0)
                    p.GokeiKey[n] = layout.Gokei[n];
            if (!funcMeisaiDataKeisan(1, 0, caption))
                return false;
            for (int n = 1; n <= kSikyuSlots; ++n) {
                const int key = layout.Sikyu[n];
                const THistoryItem* item = key > 0 ? t.item(key) : nullptr;
                if (!item || !item->SokyuObj || item->SyoukyuLag + first > c - b)
                    continue;
                if ((item->ItemAttr != 0 && item->ItemAttr != 2 && item->ItemAttr != 4) || key == kCommutingTaxed
                    || key == kCommutingFree || !paid.contains(key))
                    continue;
                const double d = p.SikyuKin[n].toDouble() - paid.value(key);
                if (d == 0)
                    continue;
                if (item->HousyuGetugaku)
                    dt[k] += d;
                if (item->GetugakuHenkou)
                    dz[k] += d;
            }
        }
        // The latest month with a difference gives the raise and its month.
        double at = 0, az = 0;
        int xt = 0, xz = 0;
        for (int k = 2; k >= 0; --k) {
            const int month = m - k <= 0 ? m - k + 12 : m - k;
            if (dt[k] != 0) {
                at = dt[k];
                xt = month;
            }
            if (dz[k] != 0) {
                az = dz[k];
                xz = month;
            }
        }

        db::Table& rows = dm.tblSyaho;
        if (retro != 0) {
            struct Place {
                const char* field;
                int offset;
                int teijiMonth;
            };
            for (const Place& place : {Place{"SiharaiKiso3MM", 2, 4}, Place{"SiharaiKiso2MM", 1, 5},
                                       Place{"SiharaiKiso1MM", 0, 6}}) {
                if (!rows.locate(QStringLiteral("SyainKey;KaiteiYY;") + QLatin1String(place.field), {syain, y, s}))
                    continue;
                rows.edit();
                addTo(rows, QStringLiteral("SokyuSiharai"), retro);
                if (s == place.teijiMonth && xt != 0 && s + place.offset - xt < 3) {
                    addTo(rows, QStringLiteral("SyoukyuSaT"), at);
                    setBoth(rows, QStringLiteral("SyoukyuTMM"), xt);
                }
                if (xz != 0 && s + place.offset - xz < 3) {
                    addTo(rows, QStringLiteral("SyoukyuSa"), az);
                    setBoth(rows, QStringLiteral("SyoukyuMM"), xz);
                }
                rows.post();
            }
        }

        // The row whose latest pay month this is holds an amount only when
        // this month recorded one or an earlier month did.
        if ((retro != 0 || t.mayHoldRetroactive(syain, y, s))
            && rows.locate(QStringLiteral("SyainKey;KaiteiYY;SiharaiKiso1MM"), {syain, y, s})
            && rows.field(QStringLiteral("SokyuSiharai")).asCurrency() != 0) {
            const double retroStored = rows.field(QStringLiteral("SokyuSiharai")).asCurrency();
            rows.edit();
            if (rows.field(QStringLiteral("KaiteiMM")).asInteger() == 7) {
                const int d1 = rows.field(QStringLiteral("SiharaiKiso1DD")).asInteger();
                const int d2 = rows.field(QStringLiteral("SiharaiKiso2DD")).asInteger();
                const int d3 = rows.field(QStringLiteral("SiharaiKiso3DD")).asInteger();
                const int n = (d1 >= 20) + (d2 >= 20) + (d3 >= 20);
                double add = 0;
                if (d2 >= 20 && raisedBy(raiseMonth, s, 1))
                    add += dt[0];
                if (d3 >= 20 && raisedBy(raiseMonth, s, 2))
                    add += dt[1];
                // A raise month outside the calendar has no social-insurance
                // month of its own and is taken as neither April nor May.
                const int raiseSyaho = socialins::funcSyahoMM(raiseMonth);
                if (n > 0 && raiseSyaho != 4 && raiseSyaho != 5)
                    setBoth(rows, QStringLiteral("SyuHeikinTeiji"),
                            funcRoundDown(1, (rows.field(QStringLiteral("SoukeiTeiji")).asCurrency() - retroStored + add) / n));
            }
            double z = 0;
            if (raisedBy(raiseMonth, s, 1))
                z += dz[0];
            if (raisedBy(raiseMonth, s, 2))
                z += dz[1];
            setBoth(rows, QStringLiteral("SyuHeikinZuiji"),
                    funcRoundDown(1, (rows.field(QStringLiteral("SoukeiZuiji")).asCurrency() - retroStored + z) / 3));
            rows.post();
        }
        return true;
    } catch (const db::DbError& e) {
        if (dm.tblSyaho.isOpen() && dm.tblSyaho.state() != db::DatasetState::Browse)
            dm.tblSyaho.cancel();
        engineNotice().databaseError(e, caption, QStringLiteral("funcSokyuCalc"));
        return false;
    }
}

}  // namespace wd::processing
