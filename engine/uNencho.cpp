#include "engine/uNencho.h"

#include "engine/dmMeisai.h"
#include "engine/EngineData.h"
#include "engine/EngineNotice.h"
#include "engine/uMeisai.h"
#include "foundation/core/ClosingFlags.h"
#include "foundation/core/uGfunc.h"
#include "foundation/core/uGlobal.h"
#include "platform/db/Connection.h"
#include "platform/db/DbError.h"
#include "platform/db/Query.h"

#include <QHash>
#include <QSet>

#include <algorithm>
#include <cmath>
#include <map>
#include <optional>
#include <tuple>
#include <unordered_map>

namespace wd {

using engine::NenchoRec;
using engine::Yen;

namespace {

const QString kCaption = QStringLiteral("年末調整ユニット");

Yen yen(const db::Field& f) { return f.isNull() ? 0 : Yen(std::llround(f.asCurrency())); }

bool hasField(db::Table& t, const QString& name)
{
    return t.fieldIndex(name) >= 0;
}

// A column the older folders may lack reads as 0.
Yen yenIfPresent(db::Table& t, const QString& name) { return hasField(t, name) ? yen(t[name]) : 0; }

struct Column {
    const char* name;
    Yen NenchoRec::*member;
};

// The amounts the year-end data entry declares, read back on every
// calculation; the later-law column is absent from older folders.
const Column kDeclared[] = {
    {"HaiguSyotoku", &NenchoRec::HaiguSyotoku},   {"ISeimeiHoken", &NenchoRec::ISeimeiHoken},
    {"NenkinHoken", &NenchoRec::NenkinHoken},     {"LSongaiHoken", &NenchoRec::LSongaiHoken},
    {"SSongaiHoken", &NenchoRec::SSongaiHoken},   {"SyahoSinkoku", &NenchoRec::SyahoSinkoku},
    {"KigyouKyosai", &NenchoRec::KigyouKyosai},   {"JyutakuKoujyo", &NenchoRec::JyutakuKoujyo},
    {"KigyouKyosaiK", &NenchoRec::KigyouKyosaiK}, {"KokuminNenkin", &NenchoRec::KokuminNenkin},
    {"ISeimeiHoken2", &NenchoRec::ISeimeiHoken2}, {"KaigoHoken", &NenchoRec::KaigoHoken},
    {"NenkinHoken2", &NenchoRec::NenkinHoken2},   {"SonotaSyotoku", &NenchoRec::SonotaSyotoku},
};

// The totals a hand-entered row supplies in place of the payment sums.
const Column kTotals[] = {
    {"KazeiKyuyo", &NenchoRec::KazeiKyuyo},   {"KazeiSyoyo", &NenchoRec::KazeiSyoyo},
    {"SyahoKyuyo", &NenchoRec::SyahoKyuyo},   {"SyahoSyoyo", &NenchoRec::SyahoSyoyo},
    {"GensenKyuyo", &NenchoRec::GensenKyuyo}, {"GensenSyoyo", &NenchoRec::GensenSyoyo},
    {"GenzeiKyuyo", &NenchoRec::GenzeiKyuyo}, {"GenzeiSyoyo", &NenchoRec::GenzeiSyoyo},
};

// Every other amount the calculation writes.
const Column kResults[] = {
    {"KazeiGenbutsu", &NenchoRec::KazeiGenbutsu},     {"KazeiZensyoku", &NenchoRec::KazeiZensyoku},
    {"SyahoZensyoku", &NenchoRec::SyahoZensyoku},     {"GensenZensyoku", &NenchoRec::GensenZensyoku},
    {"HaiguTokuKoujyo", &NenchoRec::HaiguTokuKoujyo}, {"KoujyoGoKingaku", &NenchoRec::KoujyoGoKingaku},
    {"ISeimeiKoujyo", &NenchoRec::ISeimeiKoujyo},     {"NenkinKoujyo", &NenchoRec::NenkinKoujyo},
    {"SeimeiKoujyo", &NenchoRec::SeimeiKoujyo},       {"LSongaiKoujyo", &NenchoRec::LSongaiKoujyo},
    {"SSongaiKoujyo", &NenchoRec::SSongaiKoujyo},     {"SongaiKoujyo", &NenchoRec::SongaiKoujyo},
    {"KisoKoujyo", &NenchoRec::KisoKoujyo},           {"HaiguKoujyo", &NenchoRec::HaiguKoujyo},
    {"FuyouKoujyo", &NenchoRec::FuyouKoujyo},         {"SyogaiKoujyo", &NenchoRec::SyogaiKoujyo},
    {"SonotaKoujyo", &NenchoRec::SonotaKoujyo},       {"SyotokuKoujyo", &NenchoRec::SyotokuKoujyo},
    {"SabikiKazei", &NenchoRec::SabikiKazei},         {"Nenzei", &NenchoRec::Nenzei},
    {"NenchoNenzei", &NenchoRec::NenchoNenzei},       {"TeiritsuKoujyo", &NenchoRec::TeiritsuKoujyo},
    {"KakuteiNenzei", &NenchoRec::KakuteiNenzei},     {"KabusokuKin", &NenchoRec::KabusokuKin},
    {"KaigoKoujyo", &NenchoRec::KaigoKoujyo},         {"SyotokuChosei", &NenchoRec::SyotokuChosei},
    {"TokuteiSinzoku", &NenchoRec::TokuteiSinzoku},
};

// The dependants' fields of tFuyouSet, found once and read on whatever row
// the table stands on; the later-law fields are absent from older folders.
struct DependantFields {
    explicit DependantFields(db::Table& t)
        : haigu(t["HaiguKbn"]), kojoHaigu(t["KojoHaiguKbn"]), ippan(t["Ippan"]), nensyo(t["Nensyo"]),
          tokutei(t["Tokutei"]), rojin(t["Rojin"]), dokyoRosin(t["DokyoRosin"]), doTokuSyogai(t["DoTokuSyogai"]),
          tokuSyogai(t["TokuSyogai"]), ippanSyogai(t["IppanSyogai"]), ronen(t["RonenKbn"]), kafuKbn(t["KafuKbn"]),
          kafu(t["Kafu"]), gakusei(t["GakuseiKbn"]), ippanU23(t.findField(QStringLiteral("IppanU23"))),
          hitorioya(t.findField(QStringLiteral("HitorioyaKbn")))
    {
    }
    void read(engine::YearEndDependants& d) const
    {
        d.HaiguKbn = haigu.asBoolean();
        d.KojoHaiguKbn = kojoHaigu.asBoolean();
        d.Ippan = ippan.asInteger();
        d.Nensyo = nensyo.asInteger();
        d.Tokutei = tokutei.asInteger();
        d.Rojin = rojin.asInteger();
        d.DokyoRosin = dokyoRosin.asInteger();
        d.DoTokuSyogai = doTokuSyogai.asInteger();
        d.TokuSyogai = tokuSyogai.asInteger();
        d.IppanSyogai = ippanSyogai.asInteger();
        d.RonenKbn = ronen.asBoolean();
        d.KafuKbn = kafuKbn.asBoolean();
        d.Kafu = kafu.asInteger();
        d.GakuseiKbn = gakusei.asBoolean();
        if (ippanU23.isValid())
            d.IppanU23 = ippanU23.asInteger();
        if (hitorioya.isValid())
            d.HitorioyaKbn = hitorioya.asBoolean();
    }
    db::Field haigu, kojoHaigu, ippan, nensyo, tokutei, rojin, dokyoRosin, doTokuSyogai, tokuSyogai, ippanSyogai,
        ronen, kafuKbn, kafu, gakusei, ippanU23, hitorioya;
};

void readDependants(db::Table& fuyouSet, int key, engine::YearEndDependants& d)
{
    if (fuyouSet.locate(QStringLiteral("Syain"), {key}))
        DependantFields(fuyouSet).read(d);
}

// A family member of the row the table stands on.
engine::YearEndFamily familyOfRow(db::Table& family, bool withIncome)
{
    engine::YearEndFamily f;
    f.GroupKbn = family["GroupKbn"].asInteger();
    f.Gensen = family["Gensen"].asInteger();
    f.FuyoKbn = family["FuyoKbn"].asInteger();
    f.DokyoKbn = family["DokyoKbn"].asInteger();
    f.SyogaiKbn = family["SyogaiKbn"].asInteger();
    if (!family["BirthDay"].isNull())
        f.BirthDay = toQDate(family["BirthDay"].asDateTime());
    if (withIncome)
        f.Syotoku = yen(family["Syotoku"]);
    return f;
}

std::vector<engine::YearEndFamily> readFamily(db::Table& family, int key)
{
    std::vector<engine::YearEndFamily> rows;
    family.setIndexName(QString());
    family.setRange({key}, {key});
    const bool withIncome = hasField(family, QStringLiteral("Syotoku"));
    for (family.first(); !family.eof(); family.next())
        rows.push_back(familyOfRow(family, withIncome));
    return rows;
}

}  // namespace

namespace {

// A new result row in the table's edit buffer, not posted yet: every
// amount 0, every text empty.
void appendResultRow(db::Table& nenchoData, int key, int gensenKbn)
{
    nenchoData.append();
    for (int i = 0; i < nenchoData.fieldCount(); ++i) {
        const db::FieldType type = nenchoData.fieldDef(i).type;
        if (type == db::FieldType::Currency)
            nenchoData.field(i).setAsCurrency(0);
        else if (type == db::FieldType::String)
            nenchoData.field(i).setAsString(QString());
    }
    nenchoData["Syain"].setAsInteger(key);
    nenchoData["InputFlg"].setAsBoolean(false);
    nenchoData["CalcFlg"].setAsBoolean(gensenKbn != 1);
    nenchoData["PrSyubetsuKbn"].setAsInteger(0);
}

}  // namespace

TNenchoTablesOpen::TNenchoTablesOpen(const db::Database& company)
    : syain(company, QStringLiteral("mSyain.DB")), fuyouSet(company, QStringLiteral("tFuyouSet.DB")),
      family(company, QStringLiteral("tFamily.DB")), nenchoData(company, QStringLiteral("tNenchoData.DB")),
      nenchoMeisai(company, QStringLiteral("tNenchoMeisai.DB"))
{
}

void procNenchoDataInit(db::Table& nenchoData, int key, int gensenKbn)
{
    if (nenchoData.locate(QStringLiteral("Syain"), {key}))
        return;
    appendResultRow(nenchoData, key, gensenKbn);
    nenchoData.post();
}

namespace {

// Whether the table's own unique key is the payment's, so that a second
// row of a payment is refused by the insert itself.
bool keyedByPayment(const db::TableDef& def)
{
    const db::IndexDef* primary = def.primary();
    static const QStringList fields{QStringLiteral("Syain"), QStringLiteral("SikyuKbn"), QStringLiteral("SikyuKai"),
                                    QStringLiteral("InputKbn")};
    if (!primary || primary->fields.size() != fields.size())
        return false;
    for (qsizetype i = 0; i < fields.size(); ++i)
        if (primary->fields[i].compare(fields[i], Qt::CaseInsensitive) != 0)
            return false;
    return true;
}

bool keyedByPayment(const db::Table& t) { return keyedByPayment(t.definition()); }

// The rewrite of a payment's calculated row by statements kept for the
// table's connection. The row is updated by its row number, found by the
// payment's key the first time and remembered: the update takes the row
// only where it still holds the payment's key and a figure differs, so a
// number that no longer leads to the payment's row (deleted, renumbered)
// writes nothing and the key finds the row again. A row that holds the
// figures already is left alone. The values are stored as the cursor's
// fields store them; a table laid out otherwise is left to the cursor.
// Told by the connection when it closes, made again (forgetting every
// number) after any change of structure or a rollback.
class KeptPaymentRowUpdate final : public db::detail::CursorLink {
public:
    enum class Outcome { Written, Held, Absent, ByCursor };

    KeptPaymentRowUpdate() = default;
    KeptPaymentRowUpdate(const KeptPaymentRowUpdate&) = delete;
    KeptPaymentRowUpdate& operator=(const KeptPaymentRowUpdate&) = delete;
    ~KeptPaymentRowUpdate() override { leave(); }

    Outcome write(db::Table& t, const TNenchoMeisaiRow& row);
    // The row number of a payment's row just inserted into table.
    void learn(const db::Database& db, const QString& sqlName, const db::TableDef& def, const TNenchoMeisaiRow& row,
               qint64 rowid);

    // The statements rest reset in their slots: nothing to let go of.
    void park() override {}
    void connectionClosed() override { forget(); }

private:
    bool serves(const db::detail::Connection* c, const QString& sqlName) const
    {
        return conn_ && conn_ == c && schema_ == db::detail::schemaGeneration() && table_ == sqlName;
    }
    void make(const std::shared_ptr<db::detail::Connection>& c, const QString& sqlName, const db::TableDef& def);
    void forget();
    void leave();
    static quint64 paymentKey(const TNenchoMeisaiRow& row)
    {
        return quint64(quint32(row.Syain)) << 32 | quint64(quint16(row.SikyuKbn)) << 16 | quint16(row.SikyuKai);
    }
    void remember(const TNenchoMeisaiRow& row, qint64 rowid);
    bool updateAt(qint64 rowid, const TNenchoMeisaiRow& row);
    bool holdsAt(qint64 rowid, const TNenchoMeisaiRow& row);
    std::optional<qint64> find(const TNenchoMeisaiRow& row);

    db::detail::Connection* conn_ = nullptr;
    std::weak_ptr<db::detail::Connection> owner_;
    quint64 schema_ = 0;
    QString table_;
    bool usable_ = false;
    QByteArray updateSql_, holdsSql_, findSql_;
    std::shared_ptr<db::detail::StmtSlot> update_, holds_, find_;
    std::shared_ptr<quint64> changes_;
    // The update keeps its values from one lease to the next: those of the
    // row it was last bound with.
    std::optional<TNenchoMeisaiRow> updateBound_;
    std::unordered_map<quint64, qint64> rowids_;
};

KeptPaymentRowUpdate keptPaymentRowUpdate;

void KeptPaymentRowUpdate::forget()
{
    update_.reset();
    holds_.reset();
    find_.reset();
    changes_.reset();
    updateBound_.reset();
    rowids_.clear();
    conn_ = nullptr;
    owner_.reset();
    usable_ = false;
}

void KeptPaymentRowUpdate::leave()
{
    if (const std::shared_ptr<db::detail::Connection> c = owner_.lock())
        c->removeCursor(this);
    forget();
}

void KeptPaymentRowUpdate::make(const std::shared_ptr<db::detail::Connection>& c, const QString& sqlName,
                                const db::TableDef& def)
{
    leave();
    schema_ = db::detail::schemaGeneration();
    table_ = sqlName;
    conn_ = c.get();
    owner_ = c;
    c->addCursor(this);
    // The key the row is found by must be the table's own, so that one row
    // at most answers it; the figures of the kinds the cursor's write sets.
    usable_ = keyedByPayment(def);
    const auto kindOf = [&](const char* name, std::initializer_list<db::FieldType> kinds) -> QString {
        const db::FieldDef* f = def.field(QString::fromLatin1(name));
        if (!f || std::find(kinds.begin(), kinds.end(), f->type) == kinds.end()) {
            usable_ = false;
            return QString();
        }
        return db::detail::quoteId(f->name);
    };
    using db::FieldType;
    const QString syain = kindOf("Syain", {FieldType::Integer}), kbn = kindOf("SikyuKbn", {FieldType::Integer}),
                  kai = kindOf("SikyuKai", {FieldType::Integer}), input = kindOf("InputKbn", {FieldType::Integer}),
                  fuyou = kindOf("FuyouSu", {FieldType::Integer});
    QStringList money;
    for (const char* name : {"KazeiSikyu", "SyahoKoujyo", "CalcZeigaku", "Genzei"})
        money << kindOf(name, {FieldType::Currency, FieldType::Float});
    if (!usable_)
        return;
    const QString table = db::detail::quoteId(table_);
    const QString key = QStringLiteral("%1=?1 AND %2=?2 AND %3=?3 AND %4=0").arg(syain, kbn, kai, input);
    // Genzei is always 0 in a calculated row.
    updateSql_ = QStringLiteral("UPDATE %1 SET %2=?4,%3=?5,%4=?6,%5=?7,%6=0.0 WHERE _rowid_=?8 AND %7 AND (%2 IS NOT ?4 "
                                "OR %3 IS NOT ?5 OR %4 IS NOT ?6 OR %5 IS NOT ?7 OR %6 IS NOT 0.0)")
                     .arg(table, fuyou, money[0], money[1], money[2], money[3], key)
                     .toUtf8();
    holdsSql_ = QStringLiteral("SELECT 1 FROM %1 WHERE _rowid_=?4 AND %2").arg(table, key).toUtf8();
    findSql_ = QStringLiteral("SELECT _rowid_ FROM %1 WHERE %2").arg(table, key).toUtf8();
    update_ = std::make_shared<db::detail::StmtSlot>();
    holds_ = std::make_shared<db::detail::StmtSlot>();
    find_ = std::make_shared<db::detail::StmtSlot>();
    update_->keepBindings = true;
    changes_ = c->tableGeneration(table_);
}

void KeptPaymentRowUpdate::remember(const TNenchoMeisaiRow& row, qint64 rowid)
{
    // A session's payments are a few per employee and month; the numbers
    // of a company's whole history are not kept.
    if (rowids_.size() >= 1'000'000)
        rowids_.clear();
    rowids_[paymentKey(row)] = rowid;
}

void KeptPaymentRowUpdate::learn(const db::Database& db, const QString& sqlName, const db::TableDef& def,
                                 const TNenchoMeisaiRow& row, qint64 rowid)
{
    const std::shared_ptr<db::detail::Connection> c = db.connection();
    if (!serves(c.get(), sqlName))
        make(c, sqlName, def);
    if (usable_)
        remember(row, rowid);
}

namespace {

void bindKey(sqlite3_stmt* h, const TNenchoMeisaiRow& row)
{
    sqlite3_bind_int64(h, 1, row.Syain);
    sqlite3_bind_int64(h, 2, row.SikyuKbn);
    sqlite3_bind_int64(h, 3, row.SikyuKai);
}

}  // namespace

bool KeptPaymentRowUpdate::updateAt(qint64 rowid, const TNenchoMeisaiRow& row)
{
    db::detail::Stmt s = conn_->prepare(updateSql_, update_);
    sqlite3_stmt* h = s.get();
    // Only the values that differ from the last row's are bound again: a
    // run's payments share their kind and number, and often their figures.
    const TNenchoMeisaiRow* was = s.bindingsKept() && updateBound_ ? &*updateBound_ : nullptr;
    if (!was || was->Syain != row.Syain)
        sqlite3_bind_int64(h, 1, row.Syain);
    if (!was || was->SikyuKbn != row.SikyuKbn)
        sqlite3_bind_int64(h, 2, row.SikyuKbn);
    if (!was || was->SikyuKai != row.SikyuKai)
        sqlite3_bind_int64(h, 3, row.SikyuKai);
    if (!was || was->FuyouSu != row.FuyouSu)
        sqlite3_bind_int64(h, 4, row.FuyouSu);
    if (!was || was->KazeiSikyu != row.KazeiSikyu)
        sqlite3_bind_double(h, 5, double(row.KazeiSikyu));
    if (!was || was->SyahoKoujyo != row.SyahoKoujyo)
        sqlite3_bind_double(h, 6, double(row.SyahoKoujyo));
    if (!was || was->CalcZeigaku != row.CalcZeigaku)
        sqlite3_bind_double(h, 7, double(row.CalcZeigaku));
    sqlite3_bind_int64(h, 8, rowid);
    updateBound_ = row;
    s.step();
    if (sqlite3_changes(conn_->db()) == 0)
        return false;
    // The table's cursors read their rows again, as after a post.
    ++*changes_;
    return true;
}

bool KeptPaymentRowUpdate::holdsAt(qint64 rowid, const TNenchoMeisaiRow& row)
{
    db::detail::Stmt s = conn_->prepare(holdsSql_, holds_);
    bindKey(s.get(), row);
    sqlite3_bind_int64(s.get(), 4, rowid);
    return s.step() == SQLITE_ROW;
}

std::optional<qint64> KeptPaymentRowUpdate::find(const TNenchoMeisaiRow& row)
{
    db::detail::Stmt s = conn_->prepare(findSql_, find_);
    bindKey(s.get(), row);
    if (s.step() != SQLITE_ROW)
        return std::nullopt;
    return sqlite3_column_int64(s.get(), 0);
}

KeptPaymentRowUpdate::Outcome KeptPaymentRowUpdate::write(db::Table& t, const TNenchoMeisaiRow& row)
{
    if (t.state() != db::DatasetState::Browse)
        return Outcome::ByCursor;
    if (!serves(t.database().connection().get(), t.tableName()))
        make(t.database().connection(), t.tableName(), t.definition());
    if (!usable_)
        return Outcome::ByCursor;
    if (const auto it = rowids_.find(paymentKey(row)); it != rowids_.end()) {
        if (updateAt(it->second, row))
            return Outcome::Written;
        if (holdsAt(it->second, row))
            return Outcome::Held;
        rowids_.erase(it);
    }
    const std::optional<qint64> rowid = find(row);
    if (!rowid)
        return Outcome::Absent;
    remember(row, *rowid);
    return updateAt(*rowid, row) ? Outcome::Written : Outcome::Held;
}

}  // namespace

namespace {

// The row of the payment appended by the cursor.
void insertByCursor(db::Table& t, const TNenchoMeisaiRow& row)
{
    t.append();
    t.field(QStringLiteral("Syain")).setAsInteger(row.Syain);
    t.field(QStringLiteral("SikyuKbn")).setAsInteger(row.SikyuKbn);
    t.field(QStringLiteral("SikyuKai")).setAsInteger(row.SikyuKai);
    t.field(QStringLiteral("InputKbn")).setAsInteger(0);
    t.field(QStringLiteral("FuyouSu")).setAsInteger(row.FuyouSu);
    t.field(QStringLiteral("KazeiSikyu")).setAsCurrency(double(row.KazeiSikyu));
    t.field(QStringLiteral("SyahoKoujyo")).setAsCurrency(double(row.SyahoKoujyo));
    t.field(QStringLiteral("CalcZeigaku")).setAsCurrency(double(row.CalcZeigaku));
    t.field(QStringLiteral("Genzei")).setAsCurrency(0);
    t.post();
}

// The row of the payment located and brought up to date by the cursor: a
// row that already holds these figures is left as it is, else only the
// fields that differ are written. Appended when there is none.
void rewriteByCursor(db::Table& t, const TNenchoMeisaiRow& row)
{
    const QVariantList key{row.Syain, row.SikyuKbn, row.SikyuKai, 0};
    if (!t.locate(QStringLiteral("Syain;SikyuKbn;SikyuKai;InputKbn"), key)) {
        insertByCursor(t, row);
        return;
    }
    const db::Field fuyouSu = t.field(QStringLiteral("FuyouSu")), kazeiSikyu = t.field(QStringLiteral("KazeiSikyu")),
                    syahoKoujyo = t.field(QStringLiteral("SyahoKoujyo")),
                    calcZeigaku = t.field(QStringLiteral("CalcZeigaku")), genzei = t.field(QStringLiteral("Genzei"));
    const auto holds = [](const db::Field& f, double v) { return f.asFloat() == v && !f.isNull(); };
    const bool fuyou = holds(fuyouSu, row.FuyouSu), kazei = holds(kazeiSikyu, double(row.KazeiSikyu)),
               syaho = holds(syahoKoujyo, double(row.SyahoKoujyo)), zei = holds(calcZeigaku, double(row.CalcZeigaku)),
               gen = holds(genzei, 0);
    if (fuyou && kazei && syaho && zei && gen)
        return;
    t.edit();
    if (!fuyou)
        fuyouSu.setAsInteger(row.FuyouSu);
    if (!kazei)
        kazeiSikyu.setAsCurrency(double(row.KazeiSikyu));
    if (!syaho)
        syahoKoujyo.setAsCurrency(double(row.SyahoKoujyo));
    if (!zei)
        calcZeigaku.setAsCurrency(double(row.CalcZeigaku));
    if (!gen)
        genzei.setAsCurrency(0);
    t.post();
}

}  // namespace

void writeNenchoMeisai(db::Table& t, const TNenchoMeisaiRow& row, bool fresh)
{
    if (!t.filter().isEmpty())
        t.setFilter(QString());
    // A new payment's row is inserted without looking for it first; should
    // one be there after all, the key refuses the insert, which leaves
    // nothing behind, and the row found is brought up to date as below.
    if (fresh && keyedByPayment(t)) {
        try {
            insertByCursor(t, row);
            return;
        } catch (const db::DbError& e) {
            t.cancel();
            if (e.code() != db::ErrorCode::KeyViolation)
                throw;
        }
    }
    switch (keptPaymentRowUpdate.write(t, row)) {
    case KeptPaymentRowUpdate::Outcome::Written:
    case KeptPaymentRowUpdate::Outcome::Held: return;
    case KeptPaymentRowUpdate::Outcome::Absent: insertByCursor(t, row); return;
    case KeptPaymentRowUpdate::Outcome::ByCursor: rewriteByCursor(t, row); return;
    }
}

void dropNenchoMeisai(db::Table& t, int syain, int sikyuKbn, int sikyuKai)
{
    if (!t.filter().isEmpty())
        t.setFilter(QString());
    if (t.locate(QStringLiteral("Syain;SikyuKbn;SikyuKai;InputKbn"), {syain, sikyuKbn, sikyuKai, 0}))
        t.deleteRecord();
}

namespace {
const char* const kPaymentRowFields[9] = {"Syain",      "SikyuKbn",    "SikyuKai",    "InputKbn", "FuyouSu",
                                          "KazeiSikyu", "SyahoKoujyo", "CalcZeigaku", "Genzei"};
}

TNenchoMeisaiInserter::TNenchoMeisaiInserter(const db::Database& db, const QString& table)
    : db_(db), writer_(db, table), sqlName_(db.connection()->sqlTableName(table))
{
    const db::TableDef& def = writer_.definition();
    const db::IndexDef* primary = def.primary();
    static const QStringList key{QStringLiteral("Syain"), QStringLiteral("SikyuKbn"), QStringLiteral("SikyuKai"),
                                 QStringLiteral("InputKbn")};
    usable_ = primary && primary->fields.size() == key.size();
    for (qsizetype i = 0; usable_ && i < key.size(); ++i)
        usable_ = primary->fields[i].compare(key[i], Qt::CaseInsensitive) == 0;
    // The fields are set as numbers of their own kinds; a table laid out
    // otherwise is written by the cursor, as any other.
    for (int i = 0; usable_ && i < 9; ++i) {
        cols_[std::size_t(i)] = def.fieldIndex(QString::fromLatin1(kPaymentRowFields[i]));
        const int c = cols_[std::size_t(i)];
        const db::FieldType t = c >= 0 ? def.fields[std::size_t(c)].type : db::FieldType::Blob;
        usable_ = t == db::FieldType::Integer || t == db::FieldType::Float || t == db::FieldType::Currency;
    }
    for (const db::FieldDef& f : def.fields)
        usable_ = usable_ && f.type != db::FieldType::AutoInc;
}

bool TNenchoMeisaiInserter::insert(const TNenchoMeisaiRow& row)
{
    const auto& c = cols_;
    writer_.setInteger(c[0], row.Syain);
    writer_.setInteger(c[1], row.SikyuKbn);
    writer_.setInteger(c[2], row.SikyuKai);
    writer_.setInteger(c[3], 0);
    writer_.setInteger(c[4], row.FuyouSu);
    writer_.setCurrency(c[5], double(row.KazeiSikyu));
    writer_.setCurrency(c[6], double(row.SyahoKoujyo));
    writer_.setCurrency(c[7], double(row.CalcZeigaku));
    writer_.setCurrency(c[8], 0);
    writer_.holdRow();
    try {
        writer_.flushRows();
    } catch (const db::DbError& e) {
        if (e.code() != db::ErrorCode::KeyViolation)
            throw;
        return false;
    }
    // The row's number serves its rewrite by the next recalculation.
    keptPaymentRowUpdate.learn(db_, sqlName_, writer_.definition(), row,
                               sqlite3_last_insert_rowid(db_.connection()->db()));
    return true;
}

void writeNenchoMeisai(db::Table& t, const TNenchoMeisaiRow& row, TNenchoMeisaiInserter* inserter)
{
    if (!inserter || !inserter->usable()) {
        writeNenchoMeisai(t, row, true);
        return;
    }
    if (!t.filter().isEmpty())
        t.setFilter(QString());
    // A row there after all is brought up to date by the cursor.
    if (!inserter->insert(row))
        writeNenchoMeisai(t, row, false);
}

TNenchoMeisaiRow nenchoMeisaiRowOf(const TMeisai& p)
{
    // What the payslip itself shows: its taxable-pay, insurance and tax
    // slots, amounts typed by hand or received from the host included; the
    // engine's own figure where the layout has no such slot.
    const bool bonus = p.ShikyuKubun == 1;
    const auto sikyu = [&](int item, Currency fallback) {
        for (int s = 1; s <= kSikyuSlots; ++s)
            if (p.SikyuKey[s] == item)
                return p.SikyuKin[s];
        return fallback;
    };
    const auto koujo = [&](int item, Currency fallback) {
        for (int s = 1; s <= kKoujoSlots; ++s)
            if (p.KoujoKey[s] == item)
                return p.KoujoKin[s];
        return fallback;
    };
    const auto whole = [](Currency c) { return Yen(std::llround(c.toDouble())); };
    return {p.SyainKey,
            p.ShikyuKubun,
            p.ShikyuKai,
            p.FuyouNinzu,
            whole(sikyu(bonus ? ItemKey::BonusTaxable : ItemKey::SalaryTaxable, p.KazeiSikyu)),
            whole(koujo(bonus ? ItemKey::BonusInsurance : ItemKey::SalaryInsurance, p.SyahoKoujyo)),
            whole(koujo(bonus ? ItemKey::BonusTax : ItemKey::SalaryTax, p.CalcZeigaku))};
}

bool settlesAdjustment(int nenchoSyori, int kind, int kai)
{
    if (kind == 0)
        return nenchoSyori == 0 && kai == 12;
    return kind == 1 && nenchoSyori >= 1 && nenchoSyori <= 4 && kai == nenchoSyori;
}

QString procLastSikyuFilter(db::Table& syain, QVariantMap& params)
{
    const int syugyo = syain["SyugyoKbn"].asInteger();
    if (syugyo != 1 && syugyo != 2 && syugyo != 5)
        return QString();
    auto part = [&](const char* field, int kind) -> QString {
        const int last = syain[QString::fromLatin1(field)].asInteger();
        const QString param = QStringLiteral(":%1").arg(QString::fromLatin1(field));
        if (last > 0) {
            params.insert(QString::fromLatin1(field), last);
            return QStringLiteral("((SikyuKai >= 1 AND SikyuKai <= %1) AND Sikyukbn = %2)").arg(param).arg(kind);
        }
        if (last == -1)
            return QStringLiteral("(SikyuKai = -1 AND Sikyukbn = %1)").arg(kind);
        return QString();
    };
    const QString salary = part("LastKyuyo", 0);
    const QString bonus = part("LastSyoyo", 1);
    if (!salary.isEmpty() && !bonus.isEmpty())
        return QStringLiteral(" AND (%1 OR %2)").arg(salary, bonus);
    if (!salary.isEmpty() || !bonus.isEmpty())
        return QStringLiteral(" AND ") + salary + bonus;
    return QString();
}

namespace {

// The amounts of one payment row, each rounded to the yen.
struct PaymentAmounts {
    Yen kazei = 0, syaho = 0, zeigaku = 0, genzei = 0;
};

// Adds one payment (salary kind 0, bonus 1) into sums 0-7. The withheld tax
// of the payment that settles the adjustment is the adjustment itself, not
// tax of the year.
void addPayment(TNenchoSum& sum, bool calcFlg, int nenchoSyori, int kind, int kai, const PaymentAmounts& a, int sign)
{
    const bool settles = calcFlg && settlesAdjustment(nenchoSyori, kind, kai);
    const size_t base = kind == 0 ? 0 : 4;
    sum[base] += sign * a.kazei;
    sum[base + 1] += sign * a.syaho;
    sum[settles ? 8 : base + 2] += sign * a.zeigaku;
    sum[base + 3] += sign * a.genzei;
}

}  // namespace

namespace {

// The payment rows of one employee taken in the order of the table's key:
// a corrected row (InputKbn 1) replaces the calculated row (0) of its
// payment; rows of other kinds count for nothing.
class PaymentWalk {
public:
    PaymentWalk(TNenchoSum& sum, bool calcFlg, int nenchoSyori) : sum_(sum), calcFlg_(calcFlg), nenchoSyori_(nenchoSyori)
    {
        for (int i = 0; i <= 8; ++i)
            sum_[size_t(i)] = 0;
    }

    void row(int kind, int kai, int input, const PaymentAmounts& a)
    {
        if (kind != lastKind_ || kai != lastKai_)
            remembered_ = false;
        lastKind_ = kind;
        lastKai_ = kai;
        if (kind != 0 && kind != 1)
            return;
        if ((input == 0 || input == 1) && calcFlg_ && settlesAdjustment(nenchoSyori_, kind, kai))
            settling_ = true;
        if (input == 0) {
            calculated_ = a;
            remembered_ = true;
            addPayment(sum_, calcFlg_, nenchoSyori_, kind, kai, a, 1);
        } else if (input == 1) {
            if (remembered_)
                addPayment(sum_, calcFlg_, nenchoSyori_, kind, kai, calculated_, -1);
            remembered_ = false;
            addPayment(sum_, calcFlg_, nenchoSyori_, kind, kai, a, 1);
        }
    }

    // The payment that settles the adjustment has a row among those walked:
    // sum 8 is what it withheld.
    bool settling() const { return settling_; }

private:
    TNenchoSum& sum_;
    bool calcFlg_;
    int nenchoSyori_;
    bool settling_ = false;
    bool remembered_ = false;
    int lastKind_ = -1, lastKai_ = 0;
    PaymentAmounts calculated_;
};

}  // namespace

namespace {

// nenchoMeisaiSum, telling whether the payment that settles the adjustment
// has its row.
bool sumPayments(db::Table& t, db::Table& syain, int key, bool calcFlg, int nenchoSyori, TNenchoSum& sum)
{
    PaymentWalk walk(sum, calcFlg, nenchoSyori);
    QVariantMap params{{QStringLiteral("Syain"), key}};
    const QString clause = procLastSikyuFilter(syain, params);
    t.setIndexName(QString());
    t.setFilter(QStringLiteral("Syain = :Syain") + clause, params);
    for (t.first(); !t.eof(); t.next())
        walk.row(t["SikyuKbn"].asInteger(), t["SikyuKai"].asInteger(), t["InputKbn"].asInteger(),
                 {yen(t["KazeiSikyu"]), yen(t["SyahoKoujyo"]), yen(t["CalcZeigaku"]), yen(t["Genzei"])});
    return walk.settling();
}

// Once the payment that carries the adjustment is finalised, what it
// settled (settled, the tax its row holds) stays the over/under amount: the
// payslip was paid so, and a later change of the year moves the annual tax
// alone. What the new annual tax then differs from what was borne is
// settled on its own (funcNenchoOutstanding). method is the master's.
void keepSettled(NenchoRec& rec, int method, const std::optional<Yen>& settled)
{
    if (settled && rec.CalcFlg && rec.NenchoSyori == method && method >= 0 && method <= 4)
        rec.KabusokuKin = *settled;
}

}  // namespace

void nenchoMeisaiSum(db::Table& t, db::Table& syain, int key, bool calcFlg, int nenchoSyori,
                     TNenchoSum& sum)
{
    sumPayments(t, syain, key, calcFlg, nenchoSyori, sum);
}

TDateTime funcNenchoLastDay()
{
    return funcNenchoKijunbi(KaisyaDef);
}

void procNenchoDateSet(const TKaisyaDef& kaisya, TNenchoDateRec& dates)
{
    dates.KyuyoSimebi12 = kyuyoSimebi(kaisya, 12);
    for (int i = 1; i <= 4; ++i)
        dates.SyoyoSikyu[size_t(i - 1)] = syoyoSikyu(kaisya, i);
    dates.NenchoSikyubi = kaisya.NenchoSikyubi;
}

bool funcMikakuteiCheck(const db::Database& company, int kind, int number)
{
    const int limit = kind == 0 ? 12 : kind == 1 ? 4 : 0;
    if (number < 1 || number > limit)
        return false;
    const auto closed = closingFlag(company, kind == 0 ? ClosingKind::Salary : ClosingKind::Bonus, number);
    return !closed.value_or(false);
}

namespace {

// The calculation's columns of the result row, by position (-1 for a column
// an older folder lacks).
struct ResultColumns {
    using Amounts = std::vector<std::pair<int, Yen NenchoRec::*>>;
    explicit ResultColumns(db::Table& t)
    {
        calcFlg = t.fieldIndex(QStringLiteral("CalcFlg"));
        inputFlg = t.fieldIndex(QStringLiteral("InputFlg"));
        kanpu = t.fieldIndex(QStringLiteral("Kanpu"));
        const auto of = [&](const auto& group) {
            Amounts a;
            for (const Column& c : group)
                a.push_back({t.fieldIndex(QString::fromLatin1(c.name)), c.member});
            return a;
        };
        declared = of(kDeclared);
        totals = of(kTotals);
        results = of(kResults);
    }
    int calcFlg = -1, inputFlg = -1, kanpu = -1;
    Amounts declared, totals, results;
};

// The employee's record without his dependants and family; his result row
// located, or (onRow) the record nenchoData holds.
TNenchoInputs inputsWithoutFamily(db::Dataset& syain, db::Table& nenchoData, const TKaisyaDef& kaisya, int key,
                                  const TNenchoSum& sum, const ResultColumns* onRow = nullptr)
{
    TNenchoInputs in;
    NenchoRec& rec = in.rec;
    rec.Syain = key;
    rec.CalcFlg = true;
    rec.NenchoSyori = 6;
    rec.KazeiKyuyo = sum[0] - sum[9];
    rec.KazeiSyoyo = sum[4];
    rec.SyahoKyuyo = sum[1];
    rec.SyahoSyoyo = sum[5];
    rec.GensenKyuyo = sum[2];
    rec.GensenSyoyo = sum[6];
    rec.GenzeiKyuyo = sum[3];
    rec.GenzeiSyoyo = sum[7];

    bool typedTotals = false;
    if (onRow) {
        // The record the table holds, by the columns found once.
        rec.CalcFlg = nenchoData.field(onRow->calcFlg).asBoolean();
        typedTotals = nenchoData.field(onRow->inputFlg).asBoolean();
        if (typedTotals)
            for (const auto& [col, member] : onRow->totals)
                rec.*member = yen(nenchoData.field(col));
        for (const auto& [col, member] : onRow->declared)
            rec.*member = col >= 0 ? yen(nenchoData.field(col)) : 0;
    } else if (nenchoData.locate(QStringLiteral("Syain"), {key})) {
        rec.CalcFlg = nenchoData["CalcFlg"].asBoolean();
        typedTotals = nenchoData["InputFlg"].asBoolean();
        if (typedTotals)
            for (const auto& c : kTotals)
                rec.*c.member = yen(nenchoData[QString::fromLatin1(c.name)]);
        for (const auto& c : kDeclared)
            rec.*c.member = yenIfPresent(nenchoData, QString::fromLatin1(c.name));
    } else {
        rec.CalcFlg = syain["GensenKbn"].asInteger() != 1;
    }

    const int method = syain["NenchoSyori"].asInteger();
    rec.Sex = syain["Sex"].asInteger();
    const TDateTime leaving = syain["TaisyokuDay"].isNull() ? 0 : syain["TaisyokuDay"].asDateTime();
    const int syugyo = syain["SyugyoKbn"].asInteger();
    const TDateTime kijunbi = funcNenchoKijunbi(kaisya);
    rec.NenchoSyori = funcNenchoHouhou(method, syugyo, leaving, kijunbi);
    // One who left without his adjustment is not adjusted at all.
    if (syugyo == 1 && funcNenchoTaisyoku(syugyo, leaving, kijunbi))
        rec.CalcFlg = false;
    rec.KazeiZensyoku = yen(syain["ZenSyunyu"]);
    rec.SyahoZensyoku = yen(syain["ZenSyaho"]);
    rec.GensenZensyoku = yen(syain["ZenSyotoku"]);
    rec.KazeiGenbutsu = 0;
    // The tax of the payment that would settle the adjustment, left out of
    // the sums, was withheld after all when the adjustment is not made with
    // it: a leaver adjusted on his own, pay above what the adjustment takes.
    const bool settled =
        rec.CalcFlg && rec.NenchoSyori == method && rec.kazeiTotal() <= engine::kNoAdjustmentAbove;
    if (!typedTotals && !settled)
        (method == 0 ? rec.GensenKyuyo : rec.GensenSyoyo) += sum[8];
    return in;
}

}  // namespace

TNenchoInputs funcNenchoInputsRead(TNenchoTables& t, const TKaisyaDef& kaisya, int key, const TNenchoSum& sum)
{
    TNenchoInputs in = inputsWithoutFamily(t.syain, t.nenchoData, kaisya, key, sum);
    readDependants(t.fuyouSet, key, in.dep);
    in.family = readFamily(t.family, key);
    return in;
}

NenchoRec makeNenchoData(TNenchoTables& t, const TKaisyaDef& kaisya, int key, const TNenchoSum& sum,
                         const std::optional<Yen>& settled)
{
    // Refuse a year without rules before touching anything.
    const auto regime =
        engine::yearEndRegime(kaisya.SyoriNen, recordText(kaisya.NendoNo));
    TNenchoInputs in = funcNenchoInputsRead(t, kaisya, key, sum);
    engine::computeNencho(in.rec, in.dep, in.family, regime);
    keepSettled(in.rec, t.syain["NenchoSyori"].asInteger(), settled);
    procNenchoDataWrite(t.nenchoData, in.rec);
    return in.rec;
}

namespace {

// The record into the result row being edited or appended, posted.
void writeResult(db::Table& t, const NenchoRec& rec, const ResultColumns& cols)
{
    t.field(cols.calcFlg).setAsBoolean(rec.CalcFlg);
    for (const auto* group : {&cols.declared, &cols.totals, &cols.results})
        for (const auto& [col, member] : *group)
            if (col >= 0)
                t.field(col).setAsCurrency(double(rec.*member));
    t.field(cols.kanpu).setAsCurrency(double(rec.kanpu()));
    t.post();
}

}  // namespace

void procNenchoDataWrite(db::Table& t, const NenchoRec& rec)
{
    if (t.locate(QStringLiteral("Syain"), {rec.Syain})) {
        t.edit();
    } else {
        t.append();
        t["Syain"].setAsInteger(rec.Syain);
        t["InputFlg"].setAsBoolean(false);
        for (int i = 1; i <= 4; ++i)
            t[QStringLiteral("Tekiyo%1").arg(i)].setAsString(QString());
        t["PrSyubetsuKbn"].setAsInteger(0);
    }
    writeResult(t, rec, ResultColumns(t));
}

namespace {

// The whole adjustment of employee key written; step names the stage
// reached, for the report of a failure.
void nenchoWrite(TNenchoTables& t, const TKaisyaDef& kaisya, int key, QString& step)
{
    step = QStringLiteral("funcMakeNenchoData");
    procNenchoDataInit(t.nenchoData, key, t.syain["GensenKbn"].asInteger());
    TNenchoSum sum{};
    const bool calcFlg = t.nenchoData["CalcFlg"].asBoolean();
    const int nenchoSyori = t.syain["NenchoSyori"].asInteger();
    step = QStringLiteral("funcMeisaiSumCalc");
    const bool settling = sumPayments(t.nenchoMeisai, t.syain, key, calcFlg, nenchoSyori, sum);
    sum[9] = yen(t.nenchoData["TukinSeisanKin"]);
    step = QStringLiteral("funcMakeNenchoData");
    std::optional<Yen> settled;
    if (settling && nenchoSyori >= 0 && nenchoSyori <= 4
        && funcNenchoSettlingFinalised(t.nenchoData.database())[size_t(nenchoSyori)])
        settled = sum[8];
    makeNenchoData(t, kaisya, key, sum, settled);
}

}  // namespace

void nenchoWrite(TNenchoTables& t, const TKaisyaDef& kaisya, int key)
{
    QString step;
    nenchoWrite(t, kaisya, key, step);
}

bool nenchoKeisan(TNenchoTables& t, const TKaisyaDef& kaisya, int key)
{
    QString step;
    try {
        nenchoWrite(t, kaisya, key, step);
        return true;
    } catch (const db::DbError& e) {
        engineNotice().databaseError(e, kCaption, step);
    } catch (const engine::YearEndRuleError& e) {
        engineNotice().message(e.message(), MsgKind::Error);
    }
    return false;
}

namespace {

// One payment row of an employee.
struct PaymentRow {
    int kind = 0, kai = 0, input = 0;
    PaymentAmounts amounts;
};

// What the adjustment of many employees reads of the company once: every
// employee's payment rows in the order of the table's key, and the
// dependants and families.
struct YearEndSources {
    std::map<int, std::vector<PaymentRow>> payments;
    std::map<int, engine::YearEndDependants> dependants;
    std::map<int, std::vector<engine::YearEndFamily>> families;
};

// The payment rows of every employee, or of employee key alone.
std::map<int, std::vector<PaymentRow>> paymentsOf(const db::Database& company, std::optional<int> key = {})
{
    db::Query q(company, QStringLiteral("SELECT Syain, SikyuKbn, SikyuKai, InputKbn, KazeiSikyu, SyahoKoujyo, "
                                        "CalcZeigaku, Genzei FROM tNenchoMeisai ")
                             + (key ? QStringLiteral("WHERE Syain = :Syain ") : QString())
                             + QStringLiteral("ORDER BY Syain, SikyuKbn, SikyuKai, InputKbn"));
    if (key)
        q.bind(QStringLiteral("Syain"), *key);
    const auto amount = [&q](int col) { return yen(q.field(col)); };
    std::map<int, std::vector<PaymentRow>> out;
    for (q.open(); !q.eof(); q.next())
        out[q.field(0).asInteger()].push_back({q.field(1).asInteger(), q.field(2).asInteger(), q.field(3).asInteger(),
                                               {amount(4), amount(5), amount(6), amount(7)}});
    return out;
}

YearEndSources yearEndSources(TNenchoTables& t)
{
    YearEndSources s;
    s.payments = paymentsOf(t.nenchoMeisai.database());
    const DependantFields dependants(t.fuyouSet);
    const db::Field dependantsOf = t.fuyouSet["Syain"];
    for (t.fuyouSet.first(); !t.fuyouSet.eof(); t.fuyouSet.next()) {
        const int key = dependantsOf.asInteger();
        if (!s.dependants.count(key))
            dependants.read(s.dependants[key]);
    }
    db::Table& family = t.family;
    family.setIndexName(QString());
    family.cancelRange();
    const bool withIncome = hasField(family, QStringLiteral("Syotoku"));
    for (family.first(); !family.eof(); family.next())
        s.families[family["Syain"].asInteger()].push_back(familyOfRow(family, withIncome));
    return s;
}

// Whether a leaver's payment counts: those up to his last salary and bonus
// (procLastSikyuFilter's rule); every payment of anyone else.
bool leaverPays(db::Dataset& syain, int kind, int kai)
{
    const int syugyo = syain["SyugyoKbn"].asInteger();
    if (syugyo != 1 && syugyo != 2 && syugyo != 5)
        return true;
    const auto part = [kind, kai](int last, int partKind) -> std::optional<bool> {
        if (last > 0)
            return kai >= 1 && kai <= last && kind == partKind;
        if (last == -1)
            return kai == -1 && kind == partKind;
        return std::nullopt;
    };
    const std::optional<bool> salary = part(syain["LastKyuyo"].asInteger(), 0);
    const std::optional<bool> bonus = part(syain["LastSyoyo"].asInteger(), 1);
    if (salary && bonus)
        return *salary || *bonus;
    return salary ? *salary : bonus ? *bonus : true;
}

}  // namespace

bool nenchoKeisanAll(TNenchoTables& t, const TKaisyaDef& kaisya, const std::vector<int>& keys,
                     const std::function<void()>& step)
{
    QString stage = QStringLiteral("funcMeisaiSumCalc");
    try {
        const YearEndSources sources = yearEndSources(t);
        const ResultColumns columns(t.nenchoData);
        // What the adjustment reads of each employee, in one query.
        db::Query syain(t.syain.database(),
                        QStringLiteral("SELECT SearchKey, GensenKbn, NenchoSyori, Sex, TaisyokuDay, SyugyoKbn, ZenSyunyu, "
                                       "ZenSyaho, ZenSyotoku, LastKyuyo, LastSyoyo FROM mSyain"));
        QHash<int, db::Bookmark> employees;
        for (syain.open(); !syain.eof(); syain.next())
            employees.insert(syain.field(0).asInteger(), syain.bookmark());
        // The employees with a result row already; the run adds its own.
        QSet<int> withRow;
        {
            db::Query rows(t.nenchoData.database(), QStringLiteral("SELECT Syain FROM tNenchoData"));
            for (rows.open(); !rows.eof(); rows.next())
                withRow.insert(rows.field(0).asInteger());
        }
        std::optional<engine::YearEndRegime> regime;
        // Read once, when an employee's settling payment first has a row.
        std::optional<TNenchoSettling> finalised;
        for (int key : keys) {
            stage = QStringLiteral("funcMakeNenchoData");
            const auto at = employees.constFind(key);
            if (at == employees.constEnd())
                throw db::DbError(db::ErrorCode::RecordNotFound, QStringLiteral("社員（%1）が見つかりません。").arg(key));
            syain.gotoBookmark(*at);
            // A new result row is written once, with its results.
            if (!withRow.contains(key) || !t.nenchoData.locate(QStringLiteral("Syain"), {key}))
                appendResultRow(t.nenchoData, key, syain["GensenKbn"].asInteger());
            withRow.insert(key);
            const bool calcFlg = t.nenchoData["CalcFlg"].asBoolean();
            TNenchoSum sum{};
            PaymentWalk walk(sum, calcFlg, syain["NenchoSyori"].asInteger());
            if (const auto it = sources.payments.find(key); it != sources.payments.end())
                for (const PaymentRow& p : it->second)
                    if (leaverPays(syain, p.kind, p.kai))
                        walk.row(p.kind, p.kai, p.input, p.amounts);
            sum[9] = yen(t.nenchoData["TukinSeisanKin"]);
            if (!regime)
                regime = engine::yearEndRegime(kaisya.SyoriNen, recordText(kaisya.NendoNo));
            TNenchoInputs in = inputsWithoutFamily(syain, t.nenchoData, kaisya, key, sum, &columns);
            if (const auto d = sources.dependants.find(key); d != sources.dependants.end())
                in.dep = d->second;
            if (const auto f = sources.families.find(key); f != sources.families.end())
                in.family = f->second;
            engine::computeNencho(in.rec, in.dep, in.family, *regime);
            const int method = syain["NenchoSyori"].asInteger();
            if (walk.settling() && method >= 0 && method <= 4) {
                if (!finalised)
                    finalised = funcNenchoSettlingFinalised(t.nenchoData.database());
                if ((*finalised)[size_t(method)])
                    keepSettled(in.rec, method, sum[8]);
            }
            if (t.nenchoData.state() == db::DatasetState::Browse)
                t.nenchoData.edit();
            writeResult(t.nenchoData, in.rec, columns);
            if (step)
                step();
        }
        return true;
    } catch (const db::DbError& e) {
        if (t.nenchoData.isOpen() && t.nenchoData.state() != db::DatasetState::Browse)
            t.nenchoData.cancel();
        engineNotice().databaseError(e, kCaption, stage);
    } catch (const engine::YearEndRuleError& e) {
        // As the employee's own calculation leaves it: his new result row
        // stands, not computed.
        try {
            if (t.nenchoData.state() == db::DatasetState::Insert)
                t.nenchoData.post();
        } catch (const db::DbError&) {
            t.nenchoData.cancel();
        }
        engineNotice().message(e.message(), MsgKind::Error);
    }
    return false;
}

NenchoRec funcNenchoWith(TNenchoTables& t, const TKaisyaDef& kaisya, int key, const TNenchoMeisaiRow& current)
{
    // Refuse a year without rules before reading anything.
    const auto regime = engine::yearEndRegime(kaisya.SyoriNen, recordText(kaisya.NendoNo));
    std::vector<PaymentRow> rows = std::move(paymentsOf(t.nenchoMeisai.database(), key)[key]);
    const PaymentRow now{current.SikyuKbn, current.SikyuKai, 0,
                         {current.KazeiSikyu, current.SyahoKoujyo, current.CalcZeigaku, 0}};
    const auto before = [](const PaymentRow& a, const PaymentRow& b) {
        return std::tie(a.kind, a.kai, a.input) < std::tie(b.kind, b.kai, b.input);
    };
    const auto at = std::lower_bound(rows.begin(), rows.end(), now, before);
    if (at != rows.end() && !before(now, *at))
        *at = now;
    else
        rows.insert(at, now);

    const bool hasRow = t.nenchoData.locate(QStringLiteral("Syain"), {key});
    const bool calcFlg = hasRow ? t.nenchoData["CalcFlg"].asBoolean() : t.syain["GensenKbn"].asInteger() != 1;
    TNenchoSum sum{};
    PaymentWalk walk(sum, calcFlg, t.syain["NenchoSyori"].asInteger());
    for (const PaymentRow& p : rows)
        if (leaverPays(t.syain, p.kind, p.kai))
            walk.row(p.kind, p.kai, p.input, p.amounts);
    sum[9] = hasRow ? yen(t.nenchoData["TukinSeisanKin"]) : 0;
    TNenchoInputs in = funcNenchoInputsRead(t, kaisya, key, sum);
    engine::computeNencho(in.rec, in.dep, in.family, regime);
    return in.rec;
}

std::optional<engine::Yen> funcNenchoSettlement(const TMeisai& payslip)
{
    // Asked of every payslip: the employee's method first, by the field the
    // run finds once.
    const int method = engine::syainField("NenchoSyori").asInteger();
    if (!settlesAdjustment(method, payslip.ShikyuKubun, payslip.ShikyuKai))
        return std::nullopt;
    TdmMeisai& m = *dmMeisai;
    TNenchoTables t{m.tblSyain, m.tblFuyouSet, m.qryFamily, m.tblNenchoData, m.tblNenchoMeisai};
    const NenchoRec rec = funcNenchoWith(t, KaisyaDef, payslip.SyainKey, nenchoMeisaiRowOf(payslip));
    // Not settled on the payslip: a leaver's adjustment (made on its own or
    // not at all), or pay above what the adjustment takes.
    if (!rec.CalcFlg || rec.NenchoSyori != method)
        return std::nullopt;
    return rec.KabusokuKin;
}

bool funcMakeNenchoMeisai(db::Table& nenchoMeisai)
{
    if (CurShikyuKai == 0)
        return true;
    try {
        writeNenchoMeisai(nenchoMeisai, nenchoMeisaiRowOf(CurMeisai));
        return true;
    } catch (const db::DbError& e) {
        engineNotice().databaseError(e, kCaption, QStringLiteral("funcMakeNenchoMeisai"));
        return false;
    }
}

bool funcNenchoKeisan()
{
    procMeisaiModuleCreate();
    TdmMeisai& m = *dmMeisai;
    const int key = CurMeisai.SyainKey;
    bool ok = funcMakeNenchoMeisai(m.tblNenchoMeisai);
    if (ok) {
        try {
            // The employee the caller positioned, never whatever row the
            // cursor stood on.
            if (!m.SyainFound || m.tblSyain["SearchKey"].asInteger() != key) {
                m.SyainFound = m.tblSyain.locate(QStringLiteral("SearchKey"), {key});
                if (!m.SyainFound)
                    throw db::DbError(db::ErrorCode::RecordNotFound,
                                      QStringLiteral("社員（%1）が見つかりません。").arg(key));
            }
            TNenchoTables t{m.tblSyain, m.tblFuyouSet, m.qryFamily, m.tblNenchoData, m.tblNenchoMeisai};
            ok = nenchoKeisan(t, KaisyaDef, key);
        } catch (const db::DbError& e) {
            engineNotice().databaseError(e, kCaption, QStringLiteral("funcNenchoKeisan"));
            ok = false;
        }
    }
    if (!ok)
        EngineReady = false;
    return ok;
}

void procNenchoReCalc(int key, bool salary, bool bonus, const QString& caption)
{
    procMeisaiModuleCreate();
    TdmMeisai& m = *dmMeisai;
    const auto adjust = [&](int kind) {
        CurShikyuKai = 0;
        CurDesignKey = 0;
        funcSyainChange(key, kind, false, caption);
        m.tblFuyouSet.locate(QStringLiteral("Syain"), {key});
        CurMeisai.SyainKey = key;
        engine::runNenchoKeisan();
    };
    bool adjusted = false;
    for (int kind = 0; kind <= 1; ++kind) {
        const bool wanted = kind == 0 ? salary : bonus;
        CurShikyuKai = kind == 0 ? KaisyaDef.KyuyoSyoriMM : KaisyaDef.SyoyoSyoriKai;
        if (wanted && funcSyainChange(key, kind, true, caption)) {
            // The write brings the payment's year-end row with it.
            procMeisaiDataRead(1);
            if (funcMeisaiDataKeisan(1, kind, caption))
                funcMeisaiDataWrite(1, kind, caption);
            continue;
        }
        // Database errors of this part reach the caller, as the reports
        // that call it expect.
        if (wanted && CurShikyuKai != 0)
            dropNenchoMeisai(m.tblNenchoMeisai, key, kind, CurShikyuKai);
        adjust(kind);
        adjusted = true;
    }
    // Both open payslips rewritten: the adjustment still has to take in
    // their new rows before the report reads it.
    if (!adjusted && EngineReady)
        adjust(0);
}

}  // namespace wd
