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
    const auto it = items_.constFind(key);
    return it == items_.constEnd() ? nullptr : &*it;
}

bool THistoryTables::mayHold(Held table, int syain, int year, int round)
{
    HeldRows& h = held_;
    if (!h.read || h.year != year || h.round != round) {
        h = {year, round, true, {}};
        // Each employee's rows are probed by the leading key of the tables'
        // indexes: the cost follows the employees, not the years of history.
        const auto held = [](const char* table) {
            return QStringLiteral("EXISTS(SELECT 1 FROM %1 WHERE SyainKey = S.SearchKey AND ShikyuKubun = :K "
                                  "AND SyoriNen = :Y AND ShikyuKai = :R)")
                .arg(QLatin1String(table));
        };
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
    return h.by[int(table)].contains(syain);
}

void THistoryTables::wrote(Held table, int syain)
{
    held_.by[int(table)].insert(syain);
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
    return tblBMFree.changeStamp() == w.stamp ? &w.items : nullptr;
}

void THistoryTables::keepWrittenItems(int syain, int kind, int year, int round, QHash<int, double> items)
{
    written_ = {syain, kind, year, round, tblBMFree.changeStamp(), std::move(items)};
}

namespace {

// A row's numbers as its fields read them, taken from a table's row in one
// pass; a cell stored otherwise (and any row of another dataset) is read
// through its field.
class RowNumbers {
public:
    explicit RowNumbers(db::Dataset& row) : row_(row)
    {
        if (auto* t = dynamic_cast<db::Table*>(&row)) {
            t->readNumbers(numbers_);
            read_ = true;
        }
    }
    int integer(int col)
    {
        if (read_) {
            const db::StoredNumber& n = numbers_[std::size_t(col)];
            if (n.kind == db::StoredNumber::Integer)
                return int(n.i);
            if (n.kind == db::StoredNumber::Null)
                return 0;
        }
        return row_.field(col).asInteger();
    }
    double real(int col)
    {
        if (read_) {
            const db::StoredNumber& n = numbers_[std::size_t(col)];
            switch (n.kind) {
            case db::StoredNumber::Real: return n.d;
            case db::StoredNumber::Integer: return double(n.i);
            case db::StoredNumber::Null: return 0;
            default: break;
            }
        }
        return row_.field(col).asFloat();
    }
    Currency amount(int col) { return Currency::fromDouble(real(col)); }

private:
    db::Dataset& row_;
    std::vector<db::StoredNumber> numbers_;
    bool read_ = false;
};

}  // namespace

TMeisai payslipOfRow(db::Dataset& row)
{
    TMeisai p;
    RowNumbers n(row);
    p.SyainKey = n.integer(mc::SyainKey);
    p.ShikyuKubun = n.integer(mc::ShikyuKubun);
    p.ShikyuKai = n.integer(mc::ShikyuKai);
    p.FuyouNinzu = n.integer(mc::FuyouNinzu);
    p.SyoyoRitu = n.real(mc::SyoyoRitu);
    p.SyoyoCalcuObj = n.amount(mc::SyoyoCalcuObj);
    p.SyoyoKazeiObj = n.amount(mc::SyoyoKazeiObj);
    p.SyuugyoNissu = n.real(mc::SyuugyoNissu);
    p.SyukkinNissu = n.real(mc::SyukkinNissu);
    for (int s = 1; s <= kKintaiSlots; ++s) {
        p.KintaiKey[s] = n.integer(mc::kintaiKey(s));
        p.KintaiJikan[s] = n.real(mc::kintaiKey(s) + 1);
    }
    for (int s = 1; s <= kSikyuSlots; ++s) {
        p.SikyuKey[s] = n.integer(mc::sikyuKey(s));
        p.SikyuKin[s] = n.amount(mc::sikyuKey(s) + 1);
    }
    for (int s = 1; s <= kKoujoSlots; ++s) {
        p.KoujoKey[s] = n.integer(mc::koujoKey(s));
        p.KoujoKin[s] = n.amount(mc::koujoKey(s) + 1);
    }
    for (int s = 1; s <= kGokeiSlots; ++s) {
        p.GokeiKey[s] = n.integer(mc::gokeiKey(s));
        p.GokeiKin[s] = n.amount(mc::gokeiKey(s) + 1);
    }
    p.Memo = row.field(mc::Memo).asString();
    p.MemoKojin = row.field(mc::MemoKojin).asString();
    p.HousyuKinsen = n.amount(mc::HousyuKinsen);
    p.HousyuGenbutu = n.amount(mc::HousyuGenbutu);
    return p;
}

}  // namespace wd::processing
