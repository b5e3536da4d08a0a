/*
 * Gathers in one object the tables and lookups that the history writers of a finalising run share,
 * so that they are read once and not for each employee. The constructor loads the chosen items and
 * the pay item flags. The other lookups are filled on first demand and kept for the payment they
 * were asked for. Before searching a history table a writer asks mayHold, and after posting a new
 * row it calls wrote, which keeps that answer true for the rest of the run. payslipOfRow stands
 * apart and turns one payslip row into a TMeisai.
 */
#include "processing/HistoryTables.h"

#include "engine/EngineData.h"
#include "engine/PayslipColumns.h"
#include "platform/db/Query.h"

namespace wd::processing {

namespace mc = payslip::meisai;

THistoryTables::THistoryTables(const db::Database& db, int k)
    : company(db),
      kind(k),
      tblBeforeMeisai(db, QStringLiteral("tBeforeMeisai.DB")),
      tblBMFree(db, QStringLiteral("tBMFree.DB")),
      tblBHoken(db, QStringLiteral("tBeforeHoken.db"))
{
    tblBeforeMeisai.setIndexName(QStringLiteral("SyainKeyIndex"));
    db::Query q(db, QStringLiteral("SELECT KoumokuKey FROM tBMFreeItem"));
    for (q.open(); !q.eof(); q.next())
        chosen.insert(q.field(0).asInteger());
    db::Query items(db, QStringLiteral("SELECT SearchKey, ItemAttr, KoyouHoken, YakuinHosyu, HousyuGetugaku, "
                                       "GetugakuHenkou, SokyuObj, SyoukyuLag FROM mKoumoku"));
    for (items.open(); !items.eof(); items.next()) {
        THistoryItem& i = items_[items.field(0).asInteger()];
        i.ItemAttr = items.field(1).asInteger();
        i.KoyouHoken = items.field(2).asBoolean();
        i.YakuinHosyu = items.field(3).asBoolean();
        i.HousyuGetugaku = items.field(4).asBoolean();
        i.GetugakuHenkou = items.field(5).asBoolean();
        i.SokyuObj = items.field(6).asBoolean();
        i.SyoukyuLag = items.field(7).asInteger();
    }
}

const THistoryItem* THistoryTables::item(int key) const
{
    // The pointer leads into items_, which only the constructor fills, so it stays good as long as
    // this object lives.
    const auto it = items_.constFind(key);
    return it == items_.constEnd() ? nullptr : &*it;
}

bool THistoryTables::mayHold(Held table, int syain, int year, int round)
{
    HeldRows& h = held_;
    // One payment is remembered at a time. The kind is not compared because it is fixed for the
    // run. Asking for another year or round drops the sets, and going back to the first one
    // queries again, so callers should finish one payment before starting the next.
    if (!h.read || h.year != year || h.round != round) {
        h = {year, round, true, {}};
        // Each employee's rows are probed by the leading key of the tables'
        // indexes: the cost follows the employees, not the years of history.
        const auto held = [](const char* table) {
            return QStringLiteral("EXISTS(SELECT 1 FROM %1 WHERE SyainKey = S.SearchKey AND ShikyuKubun = :K "
                                  "AND SyoriNen = :Y AND ShikyuKai = :R)")
                .arg(QLatin1String(table));
        };
        // The columns M, H and F must stay in the order of the enum Held: column t + 1 fills
        // by[t], column 0 being the employee key. Employees with no row in the three tables are
        // filtered out by the query.
        db::Query q(company, QStringLiteral("SELECT * FROM (SELECT SearchKey, %1 AS M, %2 AS H, %3 AS F FROM mSyain S) "
                                            "WHERE M OR H OR F")
                                 .arg(held("tBeforeMeisai"), held("tBeforeHoken"), held("tBMFree")));
        q.bind(QStringLiteral("K"), kind);
        q.bind(QStringLiteral("Y"), year);
        q.bind(QStringLiteral("R"), round);
        for (q.open(); !q.eof(); q.next())
            for (int t = 0; t < 3; ++t)
                if (q.field(t + 1).asBoolean())
                    h.by[t].insert(q.field(0).asInteger());
    }
    // False spares the caller a key search; true still calls for one, which also puts the cursor
    // on the row.
    return h.by[int(table)].contains(syain);
}

void THistoryTables::wrote(Held table, int syain)
{
    // The payment is not checked here: the row must belong to the year and round mayHold was last
    // asked for, or the employee lands in the wrong set.
    held_.by[int(table)].insert(syain);
}

bool THistoryTables::mayHoldRetroactive(int syain, int year, int month)
{
    Retroactive& r = retroactive_;
    if (!r.read || r.year != year || r.month != month) {
        r = {year, month, true, {}};
        db::Query q(company, QStringLiteral("SELECT DISTINCT SyainKey FROM tSyaho WHERE KaiteiYY = :Y AND "
                                            "SiharaiKiso1MM = :M AND SokyuSiharai <> 0"));
        q.bind(QStringLiteral("Y"), year);
        q.bind(QStringLiteral("M"), month);
        for (q.open(); !q.eof(); q.next())
            r.syain.insert(q.field(0).asInteger());
    }
    return r.syain.contains(syain);
}

std::pair<int, int> THistoryTables::raiseDifferenceItems()
{
    if (!raiseItems_)
        raiseItems_.emplace(engine::itemLink(QStringLiteral("Sikyu11")), engine::itemLink(QStringLiteral("Sikyu12")));
    return *raiseItems_;
}

db::RowWriter& THistoryTables::bmFreeWriter()
{
    if (!bmFreeWriter_)
        bmFreeWriter_ = std::make_unique<db::RowWriter>(company, QStringLiteral("tBMFree.DB"));
    return *bmFreeWriter_;
}

const QHash<int, double>* THistoryTables::writtenItems(int syain, int kind, int year, int round) const
{
    const Written& w = written_;
    if (w.syain != syain || w.kind != kind || w.year != year || w.round != round)
        return nullptr;
    // Any change to tBMFree after the rows were kept makes the stamps differ, and the caller then
    // gets null and has to read the table itself.
    return tblBMFree.changeStamp() == w.stamp ? &w.items : nullptr;
}

void THistoryTables::keepWrittenItems(int syain, int kind, int year, int round, QHash<int, double> items)
{
    // The stamp is taken now, so this has to be called after the last of the employee's rows is
    // written; a later write would make the kept items stale at once.
    written_ = {syain, kind, year, round, tblBMFree.changeStamp(), std::move(items)};
}

TMeisai payslipOfRow(db::Dataset& row)
{
    // Members not assigned below keep their initial values. Among them are KoyouTaisyoKin and
    // HousyuTaisyoKin, so a payslip read here cannot serve as the base of the insurance shares.
    TMeisai p;
    const auto amount = [&row](int col) { return Currency::fromDouble(row.field(col).asCurrency()); };
    p.SyainKey = row.field(mc::SyainKey).asInteger();
    p.ShikyuKubun = row.field(mc::ShikyuKubun).asInteger();
    p.ShikyuKai = row.field(mc::ShikyuKai).asInteger();
    p.FuyouNinzu = row.field(mc::FuyouNinzu).asInteger();
    p.SyoyoRitu = row.field(mc::SyoyoRitu).asFloat();
    p.SyoyoCalcuObj = amount(mc::SyoyoCalcuObj);
    p.SyoyoKazeiObj = amount(mc::SyoyoKazeiObj);
    p.SyuugyoNissu = row.field(mc::SyuugyoNissu).asFloat();
    p.SyukkinNissu = row.field(mc::SyukkinNissu).asFloat();
    for (int s = 1; s <= kKintaiSlots; ++s) {
        p.KintaiKey[s] = row.field(mc::kintaiKey(s)).asInteger();
        // Each slot's value column directly follows its key column, hence the + 1 here and in the
        // loops below.
        p.KintaiJikan[s] = row.field(mc::kintaiKey(s) + 1).asFloat();
    }
    for (int s = 1; s <= kSikyuSlots; ++s) {
        p.SikyuKey[s] = row.field(mc::sikyuKey(s)).asInteger();
        p.SikyuKin[s] = amount(mc::sikyuKey(s) + 1);
    }
    for (int s = 1; s <= kKoujoSlots; ++s) {
        p.KoujoKey[s] = row.field(mc::koujoKey(s)).asInteger();
        p.KoujoKin[s] = amount(mc::koujoKey(s) + 1);
    }
    for (int s = 1; s <= kGokeiSlots; ++s) {
        p.GokeiKey[s] = row.field(mc::gokeiKey(s)).asInteger();
        p.GokeiKin[s] = amount(mc::gokeiKey(s) + 1);
    }
    p.Memo = row.field(mc::Memo).asString();
    p.MemoKojin = row.field(mc::MemoKojin).asString();
    p.HousyuKinsen = amount(mc::HousyuKinsen);
    p.HousyuGenbutu = amount(mc::HousyuGenbutu);
    return p;
}

}  // namespace wd::processing
