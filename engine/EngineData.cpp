#include "engine/EngineData.h"

#include "engine/dmMeisai.h"
#include "foundation/core/TextKeyed.h"
#include "foundation/core/uGlobal.h"
#include "platform/db/Database.h"
#include "platform/db/Query.h"
#include "platform/db/Table.h"

#include <QHash>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstddef>
#include <cstring>
#include <optional>
#include <span>

namespace wd::engine {

namespace {

// The module's table when a run has it open, else the company's own.
class EngineTable {
public:
    EngineTable(db::Table TdmMeisai::*member, const char* name)
    {
        if (dmMeisai && (dmMeisai->*member).isOpen()) {
            table_ = &(dmMeisai->*member);
        } else {
            own_.emplace(db::Database(QStringLiteral("Kelton")), QString::fromLatin1(name));
            table_ = &*own_;
        }
    }
    db::Table* operator->() { return table_; }
    db::Table& operator*() { return *table_; }
    bool inRun() const { return !own_; }

private:
    std::optional<db::Table> own_;
    db::Table* table_ = nullptr;
};

// A value of a one-row table as read in the current run, kept while the
// table stays as it was.
template <class T>
struct RunValue {
    quint64 run = 0;
    db::ChangeStamp stamp;
    T value{};

    // The kept value when the run and the table are as they were.
    const T* current(db::Table& table, db::ChangeStamp& now) const
    {
        now = table.changeStamp();
        return run == dmMeisai->runSerial() && now == stamp ? &value : nullptr;
    }
    const T& keep(const db::ChangeStamp& now, T v)
    {
        run = dmMeisai->runSerial();
        stamp = now;
        value = std::move(v);
        return value;
    }
    // The kept value, or what read() gives now, kept.
    template <class Read>
    T of(db::Table& table, Read read)
    {
        db::ChangeStamp now;
        if (const T* kept = current(table, now))
            return *kept;
        return keep(now, read());
    }
};

// The value of a field of a one-row table asked by key, read once while
// the run and the table stay as they were.
template <class K, class V, class Read>
V keptByKey(RunValue<QHash<K, V>>& kept, db::Table& t, const K& key, Read read)
{
    db::ChangeStamp now;
    const QHash<K, V>* values = kept.current(t, now);
    if (values) {
        if (const auto it = values->constFind(key); it != values->constEnd())
            return *it;
    }
    QHash<K, V> more = values ? *values : QHash<K, V>();
    more.insert(key, read(t, key));
    return kept.keep(now, std::move(more)).value(key);
}

RunValue<KakuteiFlags> keptKakutei;
// Rows of a table of employees' rows, each employee's together in the
// order read: one list for all, so that a read of every employee's makes no
// list for each.
template <class Row>
struct RowsByEmployee {
    struct Span {
        int syain = 0;
        std::size_t first = 0, count = 0;
    };
    // Of every employee read, those with no row too, in the employees'
    // order: the rows come in that order, so the list is made by appending.
    std::vector<Span> spans;
    std::vector<Row> rows;

    const Span* find(int syain) const
    {
        const auto it = std::lower_bound(spans.begin(), spans.end(), syain,
                                         [](const Span& s, int key) { return s.syain < key; });
        return it != spans.end() && it->syain == syain ? &*it : nullptr;
    }
    bool contains(int syain) const { return find(syain) != nullptr; }
    // An employee asked for and known to have no row.
    void addNone(int syain)
    {
        const auto it = std::lower_bound(spans.begin(), spans.end(), syain,
                                         [](const Span& s, int key) { return s.syain < key; });
        spans.insert(it, Span{syain, 0, 0});
    }
    std::span<const Row> of(int syain) const
    {
        const Span* s = find(syain);
        if (!s || s->count == 0)
            return {};
        return std::span<const Row>(rows.data() + s->first, s->count);
    }
};
// An employee's rows of a table of employees' rows as read in the current
// run: the asked employees' alone until a second one is asked, then every
// employee's (whole).
template <class Row>
struct KeptRows : RunValue<RowsByEmployee<Row>> {
    bool whole = false;
    RowsByEmployee<Row> alone;  // the last employee's read outside a run
};
KeptRows<TCommutingRow> keptCommuting;
KeptRows<TUnitPriceRow> keptUnitPrices;
KeptRows<TTransferRow> keptTransfers;
KeptRows<int> keptDependants;
RunValue<QHash<int, QString>> keptTaihi;  // Set<n> by n, as asked
RunValue<std::array<QString, 5>> keptBonusPlaces;
RunValue<std::array<int, 21>> keptKoujoLinks;

double recordDouble(std::size_t offset, int index)
{
    double v = 0;
    std::memcpy(&v, reinterpret_cast<const char*>(&KaisyaDef) + offset + std::size_t(index) * sizeof(double),
                sizeof(double));
    return v;
}

}  // namespace

bool KakuteiFlags::started(int code) const
{
    if (isSalaryCode(code))
        return KyuyoStart[code];
    if (isBonusCode(code))
        return SyoyoStart[code - 12];
    return false;
}

bool KakuteiFlags::finalised(int code) const
{
    if (isSalaryCode(code))
        return KyuyoKakutei[code];
    if (isBonusCode(code))
        return SyoyoKakutei[code - 12];
    return false;
}

bool KakuteiFlags::closed(int kind, int n) const
{
    if (kind == 0)
        return n >= 1 && n <= 12 && KyuyoKakutei[n];
    return n >= 1 && n <= 4 && SyoyoKakutei[n];
}

namespace {

KakuteiFlags kakuteiOf(db::Table& t)
{
    KakuteiFlags f;
    t.first();
    if (t.eof())
        return f;
    // Flags by position: SearchKey, then start and finalised of each month,
    // then of each round.
    for (int m = 1; m <= 12; ++m) {
        f.KyuyoStart[m] = t.field(1 + 2 * (m - 1)).asBoolean();
        f.KyuyoKakutei[m] = t.field(2 + 2 * (m - 1)).asBoolean();
    }
    for (int r = 1; r <= 4; ++r) {
        f.SyoyoStart[r] = t.field(25 + 2 * (r - 1)).asBoolean();
        f.SyoyoKakutei[r] = t.field(26 + 2 * (r - 1)).asBoolean();
    }
    return f;
}

int linkOf(db::Table& t, const QString& field)
{
    t.first();
    return t.eof() ? 0 : t.field(field).asInteger();
}

}  // namespace

KakuteiFlags readKakutei()
{
    EngineTable t(&TdmMeisai::tblKakutei, "tKakutei.DB");
    if (!t.inRun())
        return kakuteiOf(*t);
    // Every payslip of a run asks; the row seldom changes meanwhile.
    return keptKakutei.of(*t, [&t] { return kakuteiOf(*t); });
}

namespace {

QString taihiSetOf(db::Table& t, int n)
{
    t.first();
    return t.eof() ? QString() : t.field(QStringLiteral("Set%1").arg(n)).asString();
}

}  // namespace

QString readTaihiSet(int n)
{
    EngineTable t(&TdmMeisai::tblTaihi, "tTaihiKbn.DB");
    if (!t.inRun())
        return taihiSetOf(*t, n);
    // The pay order asks for the bonus places per employee.
    return keptByKey(keptTaihi, *t, n, taihiSetOf);
}

std::array<QString, 5> readBonusPlaces()
{
    EngineTable t(&TdmMeisai::tblTaihi, "tTaihiKbn.DB");
    // The four from one read of the row: each first() outside a run
    // prepares and steps the whole row again.
    const auto read = [&t] {
        std::array<QString, 5> places;
        t->first();
        if (!t->eof())
            for (int r = 1; r <= 4; ++r)
                places[std::size_t(r)] = t->field(QStringLiteral("Set%1").arg(r + 4)).asString();
        return places;
    };
    if (!t.inRun())
        return read();
    // Every payslip's pay order asks for the four.
    return keptBonusPlaces.of(*t, read);
}

int itemLink(const QString& field)
{
    EngineTable t(&TdmMeisai::tblKmkLink, "tKmkLink.DB");
    if (!t.inRun())
        return linkOf(*t, field);
    // Every payslip of a run asks for a few links, by the same texts.
    static TextKeyed<int, 32> recent;
    static RunValue<bool> recentOf;
    db::ChangeStamp now;
    if (!recentOf.current(*t, now)) {
        recent.clear();
        recentOf.keep(now, true);
    }
    if (const int* link = recent.find(field))
        return *link;
    return recent.keep(field, linkOf(*t, field));
}

int kintai14Link()
{
    return itemLink(QStringLiteral("Kintai14"));
}

std::array<int, 21> koujoLinks()
{
    EngineTable t(&TdmMeisai::tblKmkLink, "tKmkLink.DB");
    const auto read = [&t] {
        std::array<int, 21> links{};
        t->first();
        if (!t->eof())
            for (int n = 1; n <= 20; ++n)
                links[std::size_t(n)] = t->field(QStringLiteral("Koujo%1").arg(n)).asInteger();
        return links;
    };
    if (!t.inRun())
        return read();
    // Every payslip asks for the parts of health insurance.
    return keptKoujoLinks.of(*t, read);
}

namespace {

// An employee's rows of a table of employees' rows, in the order of its
// primary index. In a run that asks for more than one employee the rows of
// every employee are read by one query and kept while the table stays as it
// was: the calculation, the social-insurance step and the payslip history
// ask for every employee; the save of one employee reads his rows alone.
// A table whose primary index is the employee alone holds one row of each
// (oneEach): the whole of it is read in its stored order and put in the
// employees' order here, which costs SQLite less than walking the index;
// only when two rows read as one employee (keys stored in several forms)
// is it read again in the index's order, which settles which comes first.
template <class Row, class Read>
std::span<const Row> employeeRows(KeptRows<Row>& kept, db::Table TdmMeisai::*member,
                              const char* table, const QString& select, const QString& order, int syain, Read read,
                              bool oneEach = false)
{
    EngineTable t(member, table);
    const auto rowsOf = [&](bool one) {
        std::vector<std::pair<int, Row>> pairs;
        const auto byKey = [](const std::pair<int, Row>& a, const std::pair<int, Row>& b) { return a.first < b.first; };
        const auto readRows = [&](bool ordered) {
            db::Query q(t->database(), QStringLiteral("SELECT Syain, %1 FROM %2%3%4")
                                           .arg(select, QString::fromLatin1(table).section(QLatin1Char('.'), 0, 0),
                                                one ? QStringLiteral(" WHERE Syain = :S") : QString(),
                                                ordered ? QStringLiteral(" ORDER BY ") + order : QString()));
            if (one)
                q.bind(QStringLiteral("S"), syain);
            pairs.clear();
            for (q.open(); !q.eof(); q.next())
                pairs.emplace_back(q.field(0).asInteger(), read(q));
            // The order is the employees' but for keys that read as one
            // number from several stored forms: each employee's rows keep
            // their order.
            if (!std::is_sorted(pairs.begin(), pairs.end(), byKey))
                std::stable_sort(pairs.begin(), pairs.end(), byKey);
        };
        const bool stored = oneEach && !one;
        readRows(!stored);
        if (stored && std::adjacent_find(pairs.begin(), pairs.end(), [](const auto& a, const auto& b) {
                          return a.first == b.first;
                      }) != pairs.end())
            readRows(true);
        RowsByEmployee<Row> rows;
        rows.rows.reserve(pairs.size());
        for (std::size_t i = 0; i < pairs.size(); ++i) {
            if (i == 0 || pairs[i].first != pairs[i - 1].first)
                rows.spans.push_back({pairs[i].first, i, 0});
            ++rows.spans.back().count;
            rows.rows.push_back(std::move(pairs[i].second));
        }
        return rows;
    };
    if (!t.inRun()) {
        kept.alone = rowsOf(true);
        return kept.alone.of(syain);
    }
    db::ChangeStamp now;
    const auto* rows = kept.current(*t, now);
    if (rows && (kept.whole || rows->contains(syain)))
        return rows->of(syain);
    kept.whole = rows != nullptr;
    RowsByEmployee<Row> found = rowsOf(!kept.whole);
    if (!found.contains(syain))
        found.addNone(syain);  // asked: known to have none
    return kept.keep(now, std::move(found)).of(syain);
}

}  // namespace

std::vector<TCommutingRow> commutingRows(int syain)
{
    const std::span<const TCommutingRow> rows = commutingRowsInPlace(syain);
    return {rows.begin(), rows.end()};
}

std::span<const TCommutingRow> commutingRowsInPlace(int syain)
{
    return employeeRows(keptCommuting, &TdmMeisai::qrySKostu, "tSTukin.DB",
                        QStringLiteral("SikyuKankaku, TukinHi, StartMonth"), QStringLiteral("Syain, RowID"), syain,
                        [](db::Query& q) {
                            return TCommutingRow{q.field(1).asInteger(), q.field(2).asCurrency(),
                                                 q.field(3).asInteger()};
                        });
}

std::vector<TUnitPriceRow> unitPriceRows(int syain)
{
    const std::span<const TUnitPriceRow> rows = unitPriceRowsInPlace(syain);
    return {rows.begin(), rows.end()};
}

std::span<const TUnitPriceRow> unitPriceRowsInPlace(int syain)
{
    return employeeRows(keptUnitPrices, &TdmMeisai::qrySKoteiTanka, "tSKoteiT.DB",
                        QStringLiteral("SikyuKbn, Komoku, Tanka, InputKbn, KoteiTRec, KoteiTCol"),
                        QStringLiteral("Syain, RowID, SikyuKbn, KomokuKbn"), syain, [](db::Query& q) {
                            return TUnitPriceRow{q.field(1).isNull() ? -1 : q.field(1).asInteger(),
                                                 q.field(2).asInteger(),
                                                 q.field(3).asCurrency(), q.field(4).asBoolean(),
                                                 q.field(5).asInteger(), q.field(6).asInteger()};
                        });
}

std::vector<TTransferRow> transferRows(int syain)
{
    // The order of the table's key, as a walk of its range would find them.
    const std::span<const TTransferRow> rows = employeeRows(keptTransfers, &TdmMeisai::qrySFurikomi, "tSFuri.DB",
                        QStringLiteral("SikyuKbn, Santeihouhou, FuriRitu, FuriKin, SikyuHouhou"),
                        QStringLiteral("Syain, RowID, SikyuKbn, _rowid_"), syain, [](db::Query& q) {
                            return TTransferRow{q.field(1).asInteger(), q.field(2).asInteger(),
                                                q.field(3).asInteger(), q.field(4).asCurrency(),
                                                q.field(5).asInteger()};
                        });
    return {rows.begin(), rows.end()};
}

int dependantCount(int syain)
{
    const std::span<const int> counts =
        employeeRows(keptDependants, &TdmMeisai::tblFuyouSet, "tFuyouSet.DB", QStringLiteral("SumNinzu"),
                     QStringLiteral("Syain"), syain, [](db::Query& q) { return int(q.field(1).asInteger()); }, true);
    return counts.empty() ? 0 : counts.front();
}

db::Field syainField(const char* name)
{
    // Kept by the name's address, in a small open table; names beyond what
    // it holds are looked up each time.
    struct Column {
        const char* name = nullptr;
        int index = -1;
    };
    static std::array<Column, 128> columns;
    static std::size_t kept = 0;
    static quint64 run = 0;
    static const db::Table* table = nullptr;
    static int count = -1;
    db::Table& syain = dmMeisai->tblSyain;
    if (run != dmMeisai->runSerial() || table != &syain || count != syain.fieldCount()) {
        columns.fill(Column());
        kept = 0;
        run = dmMeisai->runSerial();
        table = &syain;
        count = syain.fieldCount();
    }
    const auto at = quint64(reinterpret_cast<quintptr>(name));
    std::size_t slot = std::size_t((at * 0x9E3779B97F4A7C15ull) >> 57);
    while (columns[slot].name && columns[slot].name != name)
        slot = (slot + 1) % columns.size();
    if (columns[slot].name)
        return syain.field(columns[slot].index);
    const db::Field f = syain.field(QString::fromLatin1(name));
    if (kept < columns.size() * 3 / 4) {
        columns[slot] = {name, f.index()};
        ++kept;
    }
    return f;
}

TDateTime dayOf(const db::Field& field)
{
    // An empty field reads as 0.
    return dayOf(field.asDateTime());
}

TDateTime dayOf(TDateTime value)
{
    return value > 0 ? std::floor(value) : 0;
}

TDateTime kyuyoSikyu(int month)
{
    return month >= 1 && month <= 12 ? dayOf(recordDouble(offsetof(TKaisyaDef, KyuyoSikyu01), month - 1)) : 0;
}

TDateTime kyuyoSimebi(int month)
{
    return month >= 1 && month <= 12 ? dayOf(recordDouble(offsetof(TKaisyaDef, KyuyoSimebi01), month - 1)) : 0;
}

TDateTime syoyoSikyu(int round)
{
    return round >= 1 && round <= 4 ? dayOf(recordDouble(offsetof(TKaisyaDef, SyoyoSikyu01), round - 1)) : 0;
}

QString syoyoMei(int round)
{
    switch (round) {
    case 1: return recordText(KaisyaDef.SyoyoMei01);
    case 2: return recordText(KaisyaDef.SyoyoMei02);
    case 3: return recordText(KaisyaDef.SyoyoMei03);
    case 4: return recordText(KaisyaDef.SyoyoMei04);
    default: return QString();
    }
}

int currentRound(int kind)
{
    return kind == 0 ? int(KaisyaDef.KyuyoSyoriMM) : int(KaisyaDef.SyoyoSyoriKai);
}

}  // namespace wd::engine
