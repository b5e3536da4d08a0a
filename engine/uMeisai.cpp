#include "engine/uMeisai.h"

#include "engine/dmMeisai.h"
#include "engine/EngineData.h"
#include "engine/PayOrder.h"
#include "engine/PayRules.h"
#include "engine/PayslipColumns.h"
#include "engine/PayslipSteps.h"
#include "engine/uNencho.h"
#include "foundation/core/uFunction.h"
#include "foundation/core/uGengo.h"
#include "foundation/core/uGlobal.h"
#include "platform/db/Database.h"
#include "platform/db/RowWriter.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <limits>
#include <optional>

namespace wd {

using namespace engine;
namespace mc = payslip::meisai;
namespace ic = payslip::input;
namespace dc = payslip::design;
namespace kc = payslip::kmkpoint;

TMeisai CurMeisai;
TMKoumoku CurKoumoku;
int CurShikyuKai = 0;
bool EngineReady = false;
int CurDesignKey = 0;
bool SokyuFlg = false;
int SokyuSyoriNen = 0;
TFinalisingRun FinalisingRun;
int SokyuShikyuKai = 0;

namespace {

SyahoStep syahoStep;
std::function<bool()> installedNencho;

const QString kNoSyahoStep = QStringLiteral("社会保険の計算処理が組み込まれていません。,,確定月の明細を計算できません。");

TdmMeisai& dm()
{
    procMeisaiModuleCreate();
    return *dmMeisai;
}

void fail(const db::DbError& e, const QString& caption, const char* routine)
{
    EngineReady = false;
    engineNotice().databaseError(e, caption, QString::fromLatin1(routine));
}

// Set by a calculation that failed, cleared by one that succeeded: a
// payslip whose last calculation failed is partly formed and never written.
bool lastCalculationFailed = false;

void failMessage(const EngineError& e)
{
    EngineReady = false;
    engineNotice().message(e.text(), MsgKind::Error);
}

Currency amountOf(const db::Field& f)
{
    return Currency::fromDouble(f.asCurrency());
}

bool onLeave(int syugyoKbn)
{
    return syugyoKbn == 3 || syugyoKbn == 4 || syugyoKbn == 6;
}

// Slot numbers of a calculation-order list, up to its first 0; numbers no
// slot has are passed over.
std::vector<int> slotList(db::Table& t, int (*column)(int), int entries, int slotCount)
{
    std::vector<int> list;
    for (int n = 1; n <= entries; ++n) {
        const int slot = t.field(column(n)).asInteger();
        if (slot == 0)
            break;
        if (slot >= 1 && slot <= slotCount)
            list.push_back(slot);
    }
    return list;
}

// The layout's slot keys and calculation order, for the layout the design
// table stands on.
void readLayoutKeys(TdmMeisai& m, int designKey)
{
    db::Table& d = m.tblMeisaiDesign;
    TLayoutKeys k;
    k.designKey = designKey;
    for (int s = 1; s <= kKintaiSlots; ++s)
        k.Kintai[s] = d.field(dc::kintai(s)).asInteger();
    for (int s = 1; s <= kSikyuSlots; ++s)
        k.Sikyu[s] = d.field(dc::sikyu(s)).asInteger();
    for (int s = 1; s <= kKoujoSlots; ++s)
        k.Koujo[s] = d.field(dc::koujo(s)).asInteger();
    for (int s = 1; s <= kGokeiSlots; ++s)
        k.Gokei[s] = d.field(dc::gokei(s)).asInteger();
    db::Table& p = m.tblMeisaiKmkPoint;
    if (p.locate(QStringLiteral("DesignKey"), {designKey})) {
        k.KintaiKey = slotList(p, kc::KintaiKey, 20, kKintaiSlots);
        k.SikyuKoteiKey = slotList(p, kc::SikyuKoteiKey, 35, kSikyuSlots);
        k.SikyuKeisanKey = slotList(p, kc::SikyuKeisanKey, 35, kSikyuSlots);
        k.SikyuTKeisanKey = slotList(p, kc::SikyuTKeisanKey, 10, kSikyuSlots);
        k.SikyuTSyukeiKey = slotList(p, kc::SikyuTSyukeiKey, 10, kSikyuSlots);
        k.KoujoKoteiKey = slotList(p, kc::KoujoKoteiKey, 28, kKoujoSlots);
        k.KoujoKeisanKey = slotList(p, kc::KoujoKeisanKey, 28, kKoujoSlots);
        k.KoujoTKeisanKey = slotList(p, kc::KoujoTKeisanKey, 10, kKoujoSlots);
        k.KoujoTSyukeiKey = slotList(p, kc::KoujoTSyukeiKey, 10, kKoujoSlots);
        k.GoukeiKey = slotList(p, kc::GoukeiKey, 7, kGokeiSlots);
    }
    m.Layout = std::move(k);
}

void checkColumns(db::Table& t, int expected)
{
    if (t.fieldCount() != expected)
        throw db::DbError(db::ErrorCode::General, QStringLiteral("%1: 列の数が %2 ではありません。")
                                                      .arg(t.tableName())
                                                      .arg(expected));
}

bool isVariable(int itemAttr)
{
    return itemAttr == 1 || itemAttr == 3;
}

// The cells of a payslip row as procMeisaiDataRead found them, so that its
// write sets only the fields whose stored value changes. Each number is
// kept as the row's one-pass read found it; a field stored otherwise than
// its read expects keeps the value that read took, NULL as NULL (which a
// write replaces).
struct StoredRow {
    bool valid = false;
    bool narrow = false;  // some fields left unread
    int key = 0;  // the row's own key (its first field)
    db::ChangeStamp stamp;
    std::vector<db::StoredNumber> numbers;
    QString memo, memoKojin;

    void start(db::Table& t)
    {
        t.readNumbers(numbers, true);
        stamp = t.changeStamp();
        valid = true;
        narrow = std::any_of(numbers.begin(), numbers.end(),
                             [](const db::StoredNumber& n) { return n.kind == db::StoredNumber::Unread; });
    }
    bool isNull(int col) const { return numbers[std::size_t(col)].kind == db::StoredNumber::Null; }
    // A field the read fields left out of the row as read.
    bool unread(int col) const { return valid && leftOut(col); }
    bool leftOut(int col) const { return narrow && numbers[std::size_t(col)].kind == db::StoredNumber::Unread; }
    // A stored key of 0 (or none), as its read took it.
    bool zero(int col) const
    {
        const db::StoredNumber& n = numbers[std::size_t(col)];
        return n.kind == db::StoredNumber::Null || (n.kind == db::StoredNumber::Integer && n.i == 0)
               || (n.kind == db::StoredNumber::Real && n.d == 0);
    }
    // Whether writing v changes the stored cell.
    bool differs(int col, double v) const
    {
        const db::StoredNumber& n = numbers[std::size_t(col)];
        switch (n.kind) {
        case db::StoredNumber::Integer: return double(n.i) != v;
        case db::StoredNumber::Real: return n.d != v;
        default: return true;
        }
    }
    // Whether the row the table stands on is still the one read: nothing
    // written to the table since, under the write lock all the while.
    bool standsFor(db::Table& t) const
    {
        return valid && t.standsUnchanged() && t.changeStamp() == stamp && t.field(0).asInteger() == key;
    }
};
StoredRow storedMeisai, storedInput;

// A cursor positioned by a unique integer key, row after row. A batch that
// walks employees in key order finds the next one's row next to the last
// one's: the cursor steps on to it instead of seeking it afresh. A step
// that misses turns stepping off for a while, so that a walk in another
// order pays for few of them.
class KeyedCursor {
public:
    KeyedCursor(const char* field, bool stepping) : name_(QString::fromLatin1(field)), stepping_(stepping) {}
    // For a run on t: the shortcuts are taken only when the field alone is
    // a unique index of the table.
    void reset(db::Table& t)
    {
        pause_ = 0;
        col_ = -1;
        for (const db::IndexDef& ix : t.definition().indexes)
            if ((ix.kind == db::IndexKind::Primary || ix.kind == db::IndexKind::Unique) && ix.fields.size() == 1
                && ix.fields.front().compare(name_, Qt::CaseInsensitive) == 0)
                col_ = t.fieldIndex(name_);
    }
    // As t.locate(field, {key}).
    bool locate(db::Table& t, int key)
    {
        if (col_ >= 0 && t.standsUnchanged() && !t.eof()) {
            const int here = t.field(col_).asInteger();
            if (here == key)
                return true;
            if (stepping_ && pause_ == 0 && here < key) {
                t.next();
                if (!t.eof() && t.field(col_).asInteger() == key)
                    return true;
                pause_ = 16;
            }
        }
        if (pause_ > 0)
            --pause_;
        return t.locate(name_, {key});
    }

private:
    QString name_;
    bool stepping_;
    int col_ = -1;
    int pause_ = 0;
};
KeyedCursor yukyuCursor("Syain", true), hokenCursor("SearchKey", false), inputCursor("MeisaiKey", true);

// Reads fields of the current row from the numbers its StoredRow took in
// one pass; a field stored otherwise than its read expects is read through
// the field, as any other read, and kept as that read took it.
class StoringReader {
public:
    StoringReader(db::Table& t, StoredRow& s) : t_(t), s_(s) { s.start(t); }
    bool unread(int col) const { return s_.unread(col); }
    int integer(int col)
    {
        db::StoredNumber& n = s_.numbers[std::size_t(col)];
        if (n.kind == db::StoredNumber::Integer) {
            const int v = int(n.i);
            if (qint64(v) != n.i)
                keep(n, v, false);
            return v;
        }
        if (n.kind == db::StoredNumber::Null)
            return 0;
        bool null = false;
        const int v = int(t_.field(col).asInteger(null));
        keep(n, v, null);
        return v;
    }
    double real(int col)
    {
        db::StoredNumber& n = s_.numbers[std::size_t(col)];
        switch (n.kind) {
        case db::StoredNumber::Real: return n.d;
        case db::StoredNumber::Integer: return double(n.i);
        case db::StoredNumber::Null: return 0;
        default: break;
        }
        bool null = false;
        const double v = t_.field(col).asFloat(null);
        keep(n, v, null);
        return v;
    }
    Currency currency(int col) { return Currency::fromDouble(real(col)); }
    bool boolean(int col)
    {
        db::StoredNumber& n = s_.numbers[std::size_t(col)];
        if (n.kind == db::StoredNumber::Integer && (n.i == 0 || n.i == 1))
            return n.i != 0;
        if (n.kind == db::StoredNumber::Null)
            return false;
        bool null = false;
        const bool v = n.kind == db::StoredNumber::Integer ? n.i != 0 : t_.field(col).asBoolean(null);
        keep(n, v ? 1 : 0, null);
        return v;
    }
    QString text(int col, QString& kept)
    {
        const db::Field f = t_.field(col);
        kept = f.asString();
        s_.numbers[std::size_t(col)].kind = kept.isEmpty() && f.isNull() ? db::StoredNumber::Null : db::StoredNumber::Other;
        return kept;
    }

private:
    static void keep(db::StoredNumber& n, double v, bool null)
    {
        n.kind = null ? db::StoredNumber::Null : db::StoredNumber::Real;
        n.d = v;
    }
    db::Table& t_;
    StoredRow& s_;
};

// Sets fields of a row being written, passing over those whose stored
// cell already holds the value when the row's cells as read are known
// (stored): the edit starts with the first field that changes, and a row
// in which nothing changes is not written at all.
class ChangedCells {
public:
    // An appended row, or one written whole: every field is set.
    explicit ChangedCells(db::Table& t) : t_(t), started_(true) {}
    // A new row made in a run's writer: every field is set there.
    ChangedCells(db::Table& t, db::RowWriter& w) : t_(t), w_(&w), started_(true) {}
    ChangedCells(db::Table& t, const StoredRow* stored) : t_(t), s_(stored)
    {
        if (!s_) {
            t_.edit();
            started_ = true;
        }
    }
    void integer(int col, qint64 v)
    {
        if (w_)
            w_->setInteger(col, v);
        else if (differs(col, double(v)))
            field(col).setAsInteger(v);
    }
    void real(int col, double v)
    {
        if (w_)
            w_->setFloat(col, v);
        else if (differs(col, v))
            field(col).setAsFloat(v);
    }
    void currency(int col, Currency v) { real(col, v.toDouble()); }
    // The writers are used only where these fields are Boolean, which
    // stores a flag as the integer it is.
    void boolean(int col, bool v)
    {
        if (w_)
            w_->setInteger(col, v ? 1 : 0);
        else if (differs(col, v ? 1 : 0))
            field(col).setAsBoolean(v);
    }
    // An empty text is stored as NULL.
    void text(int col, const QString& v, const QString& stored)
    {
        if (w_) {
            w_->setString(col, v);
            return;
        }
        const bool storedNull = s_ && s_->isNull(col);
        if (!s_ || (v.isEmpty() ? !storedNull : storedNull || v != stored))
            field(col).setAsString(v);
    }
    void post()
    {
        if (w_) {
            w_->holdRow();
            w_->flushRows();
        } else if (started_) {
            t_.post();
        }
    }

private:
    bool differs(int col, double v) const
    {
        return !s_ || s_->differs(col, v);
    }
    db::Field field(int col)
    {
        if (!started_) {
            t_.edit();
            started_ = true;
        }
        return t_.field(col);
    }
    db::Table& t_;
    db::RowWriter* w_ = nullptr;
    const StoredRow* s_ = nullptr;
    bool started_ = false;
};

// The inserts of a run's new payslips, their input rows and year-end rows:
// statements kept from one new payslip to the next, which bind again only
// the values that differ from the last row's, instead of a cursor's insert
// of every field set one by one. Made at the first new payslip after the
// tables open, for their connection; a table laid out otherwise than these
// inserts set it is written by its cursor.
struct NewPayslipWriters {
    db::Database db;
    std::optional<db::RowWriter> meisai, input;
    std::optional<TNenchoMeisaiInserter> nencho;
    bool made = false;

    void reset()
    {
        meisai.reset();
        input.reset();
        nencho.reset();
        db = db::Database();
        made = false;
    }
    bool serves(const db::Database& company) const { return made && db.connection() == company.connection(); }
};
NewPayslipWriters newWriters;

// Whether the writer's fields are of the kinds the payslip's write sets
// (numbers, texts and flags), none the table numbers itself.
bool plainKinds(const db::TableDef& def, int expected)
{
    if (int(def.fields.size()) != expected)
        return false;
    for (const db::FieldDef& f : def.fields)
        switch (f.type) {
        case db::FieldType::Integer:
        case db::FieldType::Boolean:
        case db::FieldType::Float:
        case db::FieldType::Currency:
        case db::FieldType::String:
        case db::FieldType::Memo: break;
        default: return false;
        }
    return true;
}

NewPayslipWriters& writersFor(const db::Database& company, db::Table& meisai, db::Table& input, db::Table& nencho)
{
    NewPayslipWriters& w = newWriters;
    if (w.serves(company))
        return w;
    w.reset();
    w.db = company;
    w.meisai.emplace(company, meisai.tableName());
    w.input.emplace(company, input.tableName());
    // A flag is set as the integer it is: only into Boolean fields.
    const db::TableDef& in = w.input->definition();
    bool flags = plainKinds(in, ic::Count);
    for (int c = ic::InputKubun; flags && c < ic::Count; ++c)
        flags = in.fields[std::size_t(c)].type == db::FieldType::Boolean;
    if (!plainKinds(w.meisai->definition(), mc::Count) || !flags) {
        w.meisai.reset();
        w.input.reset();
    }
    w.nencho.emplace(nencho.database(), nencho.tableName());
    w.made = true;
    return w;
}

// The new payslip the writers stored last, which the engine's cursors are
// brought onto only when a caller goes on with it (a rewrite, a read)
// without positioning again: a run creating payslips one after another
// never needs them there.
struct WrittenPayslip {
    bool pending = false;
    int key = 0;
};
WrittenPayslip written;

// The keys of a TPayslipKeyBlock: next to last are drawn and not handed
// out yet, good while the counter's cursor stands on the row as the draw
// left it (nothing written to the counters since, the write lock held all
// the while).
struct PayslipKeys {
    bool active = false;
    int wanted = 0;  // keys the run may still ask for
    std::int32_t next = 1, last = 0;
};
PayslipKeys payslipKeys;

const QString kMeisaiCounter = QStringLiteral("MEISAI");

bool blockHolds(db::Table& counters)
{
    return payslipKeys.next <= payslipKeys.last && counters.isOpen() && counters.standsUnchanged()
           && counters.field(kMeisaiCounter).asInteger() == payslipKeys.last;
}

bool drawPayslipKey(const db::Database& company, db::Table& counters, std::int32_t& key)
{
    PayslipKeys& k = payslipKeys;
    if (k.active && k.next <= k.last) {
        if (blockHolds(counters)) {
            key = k.next++;
            --k.wanted;
            return true;
        }
        // Someone else wrote the counters meanwhile: the rest of the run
        // draws one key at a time, so that its keys skip no more.
        k.wanted = 0;
    }
    int count = 1;
    if (k.active && k.wanted > 1 && company.inTransaction() && counters.isOpen()) {
        if (!counters.standsUnchanged())
            counters.first();
        // Never more than the counter can still give: the draw refuses a
        // block that would pass the largest number.
        const qint64 value = counters.eof() ? -1 : counters.field(kMeisaiCounter).asInteger();
        if (value >= 0)
            count = int(std::min<qint64>(k.wanted, std::numeric_limits<std::int32_t>::max() - value));
        count = std::max(count, 1);
    }
    k.next = 1;
    k.last = 0;
    std::int32_t first = 0;
    if (!funcReCountDrawBlock(company, counters, kMeisaiCounter, count, first))
        return false;
    key = first;
    if (count > 1) {
        k.next = first + 1;
        k.last = first + count - 1;
    }
    if (k.active)
        --k.wanted;
    return true;
}

void standOnWritten(TdmMeisai& m)
{
    if (!written.pending)
        return;
    written.pending = false;
    m.MeisaiFound = m.tblMeisai.locate(QStringLiteral("SearchKey"), {written.key});
    m.InputFound = m.MeisaiFound && inputCursor.locate(m.tblMeisaiInput, written.key);
}

}  // namespace

// ---------------------------------------------------------------- seams

void procSyahoStepInstall(SyahoStep step)
{
    syahoStep = std::move(step);
}

bool isSyahoStepInstalled()
{
    return bool(syahoStep.ymSet) && bool(syahoStep.keisan);
}

void procNenchoKeisanInstall(std::function<bool()> keisan)
{
    installedNencho = std::move(keisan);
}

bool isNenchoKeisanInstalled()
{
    return bool(installedNencho);
}

namespace engine {
bool runNenchoKeisan()
{
    return installedNencho ? installedNencho() : funcNenchoKeisan();
}
}  // namespace engine

// ---------------------------------------------------------------- a run

QString funcKostuTableName(int syoriNen)
{
    if (syoriNen < 2014)
        return QStringLiteral("rKotsu.DB");
    if (syoriNen < 2016)
        return QStringLiteral("rKotsu2014.DB");
    return QStringLiteral("rKotsu2016.DB");
}

int funcGensenEdition(int syoriNen, const QString& nendoNo)
{
    // The editions installed after 2016 apply by year alone: a NendoNo
    // older than them cannot ask for an edition out of force.
    if (syoriNen >= 2026)
        return 2026;
    if (syoriNen >= 2020)
        return 2020;
    if (syoriNen < 2006)
        return 2005;
    if (syoriNen == 2006)
        return 2006;
    if (syoriNen <= 2012)
        return 2007;
    if (syoriNen <= 2014)
        return 2013;
    if (syoriNen == 2015)
        return 2015;
    bool ok = false;
    const int fiscal = nendoNo.left(2).toInt(&ok);
    return ok && fiscal >= 16 ? 2016 : 2015;
}

bool funcTableOpen(const QString& caption)
{
    TdmMeisai& m = dm();
    EngineReady = true;
    SokyuFlg = false;
    lastCalculationFailed = false;
    engine::recheckPayRuleCache();
    engine::startCalculationRun();
    const int edition = funcGensenEdition(KaisyaDef.SyoriNen, recordText(KaisyaDef.NendoNo));
    m.KostuTableName = funcKostuTableName(KaisyaDef.SyoriNen);
    m.GensenKyuyoTableName = QStringLiteral("tGensenZeigakuKyuyoMM%1.db").arg(edition);
    m.GensenSyoyoTableName = QStringLiteral("tGensenZeigakuSyoyo%1.db").arg(edition);
    m.resetRun();
    storedMeisai.valid = storedInput.valid = false;
    newWriters.reset();
    written.pending = false;
    payslipKeys.next = 1;
    payslipKeys.last = 0;
    try {
        // One handle a folder: each resolves its alias and looks at its
        // folder, which the tables of one folder need not do again.
        std::vector<std::pair<const char*, db::Database>> folders;
        for (const TdmMeisai::RunTable& t : TdmMeisai::runTables()) {
            auto it = std::find_if(folders.begin(), folders.end(),
                                   [&](const auto& f) { return std::strcmp(f.first, t.alias) == 0; });
            if (it == folders.end())
                it = folders.emplace(folders.end(), t.alias, db::Database(QString::fromLatin1(t.alias)));
            // Each table goes to its first row at its first use: a run
            // that seeks its rows, or never reads a table, reads no row
            // here.
            db::Table& table = m.*(t.table);
            table.close();
            table.open(it->second, m.tableNameOf(t));
        }
        checkColumns(m.tblMeisai, mc::Count);
        checkColumns(m.tblMeisaiInput, ic::Count);
        checkColumns(m.tblMeisaiDesign, dc::Count);
        checkColumns(m.tblMeisaiKmkPoint, kc::Count);
        yukyuCursor.reset(m.tblYukyu);
        hokenCursor.reset(m.tblHoken);
        inputCursor.reset(m.tblMeisaiInput);
        return true;
    } catch (const db::DbError& e) {
        fail(e, caption, "funcTableOpen");
        return false;
    }
}

bool funcTableClose(const QString& caption)
{
    newWriters.reset();
    written.pending = false;
    if (!dmMeisai)
        return true;
    try {
        for (const TdmMeisai::RunTable& t : TdmMeisai::runTables())
            (dmMeisai->*(t.table)).close();
        dmMeisai->resetRun();
        return true;
    } catch (const db::DbError& e) {
        engineNotice().databaseError(e, caption, QStringLiteral("funcTableClose"));
        return false;
    }
}

TEngineTablesUse::TEngineTablesUse(QString caption) : caption_(std::move(caption))
{
    ready_ = EngineReady && dmMeisai && dmMeisai->tblSyain.isOpen();
    if (!ready_) {
        opened_ = true;
        ready_ = funcTableOpen(caption_);
    }
}

TEngineTablesUse::~TEngineTablesUse()
{
    if (opened_)
        funcTableClose(caption_);
}

// ---------------------------------------------------------------- one payslip

bool funcSyainChange(int syainKey, int kind, bool findPayslip, const QString& caption)
{
    TdmMeisai& m = dm();
    m.SyainFound = m.YukyuFound = m.HokenFound = m.MeisaiFound = m.InputFound = false;
    written.pending = false;
    try {
        m.SyainFound = m.tblSyain.locate(QStringLiteral("SearchKey"), {syainKey});
        if (!m.SyainFound)
            return false;
        m.YukyuFound = yukyuCursor.locate(m.tblYukyu, syainKey);
        m.HokenFound = hokenCursor.locate(m.tblHoken, m.tblSyain.field(QStringLiteral("Todohuken")).asInteger());
        if (!findPayslip)
            return true;
        m.MeisaiFound = m.tblMeisai.locate(QStringLiteral("SyainKey;ShikyuKubun;ShikyuKai"),
                                           {syainKey, kind, CurShikyuKai});
        if (!m.MeisaiFound)
            return false;
        m.InputFound = inputCursor.locate(m.tblMeisaiInput, m.tblMeisai.field(mc::SearchKey).asInteger());
        return true;
    } catch (const db::DbError& e) {
        fail(e, caption, "funcSyainChange");
        return false;
    }
}

void procMeisaiDataRead(int mode)
{
    TMeisai& p = CurMeisai;
    storedMeisai.valid = storedInput.valid = false;
    if (mode != 1) {
        p.SyoyoRitu = 0;
        p.SyoyoCalcuObj = p.SyoyoKazeiObj = Currency();
        p.SyuugyoNissu = p.SyukkinNissu = 0;
        p.KintaiKey.fill(0);
        p.KintaiJikan.fill(0);
        p.SikyuKey.fill(0);
        p.SikyuKin.fill(Currency());
        p.KoujoKey.fill(0);
        p.KoujoKin.fill(Currency());
        p.GokeiKey.fill(0);
        p.GokeiKin.fill(Currency());
        p.Memo.clear();
        p.MemoKojin.clear();
        p.HousyuKinsen = p.HousyuGenbutu = p.KoteiChingin = Currency();
        p.InputKubun = p.SyoyoCalcuInp = p.SyoyoKazeiInp = false;
        p.SikyuInput.fill(false);
        p.KoujoInput.fill(false);
        return;
    }
    TdmMeisai& m = dm();
    standOnWritten(m);
    db::Table& t = m.tblMeisai;
    StoringReader r(t, storedMeisai);
    storedMeisai.key = r.integer(mc::SearchKey);
    p.SyoyoRitu = r.real(mc::SyoyoRitu);
    p.SyoyoCalcuObj = r.currency(mc::SyoyoCalcuObj);
    p.SyoyoKazeiObj = r.currency(mc::SyoyoKazeiObj);
    p.SyuugyoNissu = r.real(mc::SyuugyoNissu);
    p.SyukkinNissu = r.real(mc::SyukkinNissu);
    // What the write sets besides the slots, read only to tell a change.
    r.integer(mc::BumonKey);
    r.integer(mc::FuyouNinzu);
    // A value left unread is one of a slot the layout leaves empty: the
    // calculation empties it or leaves it alone, and the write passes over
    // it then (see keptUnread).
    const auto value = [&r](int col) { return r.unread(col) ? 0.0 : r.real(col); };
    for (int s = 1; s <= kKintaiSlots; ++s) {
        p.KintaiKey[s] = r.integer(mc::kintaiKey(s));
        p.KintaiJikan[s] = value(mc::kintaiKey(s) + 1);
    }
    for (int s = 1; s <= kSikyuSlots; ++s) {
        p.SikyuKey[s] = r.integer(mc::sikyuKey(s));
        p.SikyuKin[s] = Currency::fromDouble(value(mc::sikyuKey(s) + 1));
    }
    for (int s = 1; s <= kKoujoSlots; ++s) {
        p.KoujoKey[s] = r.integer(mc::koujoKey(s));
        p.KoujoKin[s] = Currency::fromDouble(value(mc::koujoKey(s) + 1));
    }
    for (int s = 1; s <= kGokeiSlots; ++s) {
        p.GokeiKey[s] = r.integer(mc::gokeiKey(s));
        p.GokeiKin[s] = Currency::fromDouble(value(mc::gokeiKey(s) + 1));
    }
    p.Memo = r.text(mc::Memo, storedMeisai.memo);
    p.MemoKojin = r.text(mc::MemoKojin, storedMeisai.memoKojin);
    p.HousyuKinsen = r.currency(mc::HousyuKinsen);
    p.HousyuGenbutu = r.currency(mc::HousyuGenbutu);
    p.KoteiChingin = r.currency(mc::KoteiChingin);
    // A payslip without its input row has no hand-entered values.
    storedInput.valid = false;
    if (!m.InputFound) {
        p.InputKubun = p.SyoyoCalcuInp = p.SyoyoKazeiInp = false;
        p.SikyuInput.fill(false);
        p.KoujoInput.fill(false);
        return;
    }
    db::Table& i = m.tblMeisaiInput;
    StoringReader ri(i, storedInput);
    storedInput.key = ri.integer(ic::MeisaiKey);
    ri.integer(ic::SyainKey);
    p.InputKubun = ri.boolean(ic::InputKubun);
    p.SyoyoCalcuInp = ri.boolean(ic::SyoyoCalcuInp);
    p.SyoyoKazeiInp = ri.boolean(ic::SyoyoKazeiInp);
    for (int s = 1; s <= kSikyuSlots; ++s)
        p.SikyuInput[s] = !ri.unread(ic::sikyuInput(s)) && ri.boolean(ic::sikyuInput(s));
    for (int s = 1; s <= kKoujoSlots; ++s)
        p.KoujoInput[s] = !ri.unread(ic::koujoInput(s)) && ri.boolean(ic::koujoInput(s));
}

void procMeisaiReadFields(const TLayoutKeys* layout)
{
    TdmMeisai& m = dm();
    db::Table& row = m.tblMeisai;
    db::Table& in = m.tblMeisaiInput;
    if (!layout) {
        row.setReadFields(QString());
        in.setReadFields(QString());
        return;
    }
    std::vector<char> rowOut(row.definition().fields.size(), 0), inOut(in.definition().fields.size(), 0);
    for (int s = 1; s <= kKintaiSlots; ++s)
        if (layout->Kintai[s] == 0)
            rowOut[std::size_t(mc::kintaiKey(s) + 1)] = 1;
    for (int s = 1; s <= kSikyuSlots; ++s)
        if (layout->Sikyu[s] == 0) {
            rowOut[std::size_t(mc::sikyuKey(s) + 1)] = 1;
            inOut[std::size_t(ic::sikyuInput(s))] = 1;
        }
    for (int s = 1; s <= kKoujoSlots; ++s)
        if (layout->Koujo[s] == 0) {
            rowOut[std::size_t(mc::koujoKey(s) + 1)] = 1;
            inOut[std::size_t(ic::koujoInput(s))] = 1;
        }
    for (int s = 1; s <= kGokeiSlots; ++s)
        if (layout->Gokei[s] == 0)
            rowOut[std::size_t(mc::gokeiKey(s) + 1)] = 1;
    // What the calculation neither reads nor rewrites on a stored payslip:
    // the bonus's name, the margin lines and the two day counts.
    rowOut[std::size_t(mc::SyouyoMei)] = 1;
    for (int c = mc::rangaiMei(1); c <= mc::KekkinSuu; ++c)
        rowOut[std::size_t(c)] = 1;
    const auto fieldsBut = [](db::Table& t, const std::vector<char>& out) {
        QStringList names;
        const auto& fields = t.definition().fields;
        for (std::size_t c = 0; c < fields.size(); ++c)
            if (!out[c])
                names.append(fields[c].name);
        return names.join(QLatin1Char(';'));
    };
    row.setReadFields(fieldsBut(row, rowOut));
    in.setReadFields(fieldsBut(in, inOut));
}

bool funcMeisaiDesignRead(int designKey)
{
    TdmMeisai& m = dm();
    if (designKey > 0 && designKey == CurDesignKey && m.Layout.designKey == designKey)
        return true;
    // A layout read earlier in the run is taken as it was built while its
    // tables have not changed since: employees of one layout seldom follow
    // each other in every order a caller walks them.
    // The layout and CurKoumoku as last taken from, or kept as, a kept
    // layout are not copied again while it stays kept: no one else fills
    // them.
    static struct {
        int designKey = 0;
        quint64 keptSerial = 0;
    } loaded;
    if (designKey > 0) {
        if (const TdmMeisai::KeptLayout* kept = m.keptLayout(designKey)) {
            const bool holds = loaded.designKey == designKey && loaded.keptSerial == m.keptSerial()
                               && m.Layout.designKey == designKey;
            if (!holds) {
                m.Layout = kept->keys;
                if (designKey != CurDesignKey)
                    CurKoumoku = kept->koumoku;
                loaded = {designKey, m.keptSerial()};
            }
            CurDesignKey = designKey;
            return true;
        }
    }
    loaded.designKey = 0;
    if (designKey <= 0 || !m.tblMeisaiDesign.locate(QStringLiteral("SearchKey"), {designKey})) {
        EngineReady = false;
        return false;
    }
    readLayoutKeys(m, designKey);
    if (designKey == CurDesignKey)
        return true;  // a caller restored CurKoumoku of this layout itself
    m.refreshItems();
    const TLayoutKeys& k = m.Layout;
    TMKoumoku& c = CurKoumoku;
    for (int s = 1; s <= kKintaiSlots; ++s) {
        const TItemDef* d = k.Kintai[s] ? m.item(k.Kintai[s]) : nullptr;
        const TItemDef def = d ? *d : TItemDef();
        c.Kintai.ItemMei[s] = def.ItemMei;
        c.Kintai.ItemAttr[s] = def.ItemAttr;
        c.Kintai.ItemTani[s] = def.ItemTani;
        c.Kintai.KisoKubun[s] = def.KisoKubun;
    }
    for (int s = 1; s <= kSikyuSlots; ++s) {
        const TItemDef* d = k.Sikyu[s] ? m.item(k.Sikyu[s]) : nullptr;
        TItemDef def = d ? *d : TItemDef();
        if (!d)
            def.ItemGroup = 1;
        c.Sikyu.ItemMei[s] = def.ItemMei;
        c.Sikyu.ItemGroup[s] = def.ItemGroup;
        c.Sikyu.ItemAttr[s] = def.ItemAttr;
        c.Sikyu.SyukeiKubun[s] = def.SyukeiKubun;
        c.Sikyu.KeisanKubun[s] = def.KeisanKubun;
        c.Sikyu.ItemKind[s] = def.ItemKind;
        c.Sikyu.KazeiKubun[s] = def.KazeiKubun;
        c.Sikyu.HousyuGetugaku[s] = def.HousyuGetugaku;
        c.Sikyu.GetugakuHenkou[s] = def.GetugakuHenkou;
        c.Sikyu.KoyouHoken[s] = def.KoyouHoken;
        c.Sikyu.SyouyoKeisan[s] = def.SyouyoKeisan;
        c.Sikyu.KyuShikyuObj[s] = def.KyuShikyuObj;
        c.Sikyu.KeisanSikiTrue[s] = def.KeisanSikiTrue;
        c.Sikyu.KeisanSikiFalse[s] = def.KeisanSikiFalse;
        c.Sikyu.JyoukenSiki[s] = def.JyoukenSiki;
        c.Sikyu.HasuuKubun[s] = def.HasuuKubun;
        c.Sikyu.HasuuKubun2[s] = def.HasuuKubun2;
    }
    for (int s = 1; s <= kKoujoSlots; ++s) {
        const TItemDef* d = k.Koujo[s] ? m.item(k.Koujo[s]) : nullptr;
        TItemDef def = d ? *d : TItemDef();
        if (!d)
            def.ItemGroup = 2;
        c.Koujo.ItemMei[s] = def.ItemMei;
        c.Koujo.ItemGroup[s] = def.ItemGroup;
        c.Koujo.ItemAttr[s] = def.ItemAttr;
        c.Koujo.SyukeiKubun[s] = def.SyukeiKubun;
        c.Koujo.KeisanKubun[s] = def.KeisanKubun;
        c.Koujo.ItemKind[s] = def.ItemKind;
        c.Koujo.KyuKoujoObj[s] = def.KyuKoujoObj;
        c.Koujo.KeisanSikiTrue[s] = def.KeisanSikiTrue;
        c.Koujo.KeisanSikiFalse[s] = def.KeisanSikiFalse;
        c.Koujo.JyoukenSiki[s] = def.JyoukenSiki;
        c.Koujo.HasuuKubun[s] = def.HasuuKubun;
        c.Koujo.HasuuKubun2[s] = def.HasuuKubun2;
        c.Koujo.SyahoKubun[s] = def.SyahoKubun;
    }
    for (int s = 1; s <= kGokeiSlots; ++s) {
        const TItemDef* d = k.Gokei[s] ? m.item(k.Gokei[s]) : nullptr;
        c.Goukei.ItemMei[s] = d ? d->ItemMei : QString();
    }
    CurDesignKey = designKey;
    m.keepLayout(k, c);
    loaded = {designKey, m.keptSerial()};
    return true;
}

double funcKintaiValueGet(int itemKey)
{
    TdmMeisai& m = dm();
    if (itemKey == ItemKey::WorkDays)
        return m.SyainFound ? m.tblSyain.field(QStringLiteral("WorkDaysMonth")).asFloat() : 0;
    if (itemKey == ItemKey::WorkTime)
        return m.SyainFound ? m.tblSyain.field(QStringLiteral("WorkTimeMonth")).asFloat() : 0;
    if (itemKey == ItemKey::PaidLeaveLeft)
        return m.YukyuFound ? m.tblYukyu.field(QStringLiteral("YukyuZan")).asFloat() : 0;
    if (itemKey != 0 && itemKey == kintai14Link())
        return m.YukyuFound ? m.tblYukyu.field(QStringLiteral("ZanTime")).asFloat() : 0;
    return 0;
}

bool funcZenkaiMeisaiGet(int kind, const QString& caption)
{
    if (kind != 1)
        return true;
    TMeisai& p = CurMeisai;
    try {
        TdmMeisai& m = dm();
        const int month = funcZenkaiSikyuGet(true, 1);
        if (month != 0) {
            db::Table& w = m.tblMeisaiWork;
            if (w.locate(QStringLiteral("SyainKey;ShikyuKubun;ShikyuKai"), {p.SyainKey, 0, month})) {
                m.refreshItems();
                if (!p.SyoyoCalcuInp) {
                    Currency base;
                    for (int s = 1; s <= kSikyuSlots; ++s) {
                        const TItemDef* d = m.item(w.field(mc::sikyuKey(s)).asInteger());
                        if (d && d->SyouyoKeisan)
                            base += amountOf(w.field(mc::sikyuKey(s) + 1));
                    }
                    p.SyoyoCalcuObj = base;
                }
                if (!p.SyoyoKazeiInp) {
                    Currency taxBase;
                    for (int s = 1; s <= kKoujoSlots; ++s) {
                        if (w.field(mc::koujoKey(s)).asInteger() == ItemKey::BonusTaxBase) {
                            taxBase = amountOf(w.field(mc::koujoKey(s) + 1));
                            break;
                        }
                    }
                    p.SyoyoKazeiObj = taxBase;
                }
            }
        } else if (m.tblSCalcu.locate(QStringLiteral("SyainKey"), {p.SyainKey})) {
            if (!p.SyoyoCalcuInp)
                p.SyoyoCalcuObj = amountOf(m.tblSCalcu.field(QStringLiteral("SyoyoCalcuObj")));
            if (!p.SyoyoKazeiInp)
                p.SyoyoKazeiObj = amountOf(m.tblSCalcu.field(QStringLiteral("SyoyoKazeiObj")));
        }
        return true;
    } catch (const db::DbError& e) {
        fail(e, caption, "funcZenkaiMeisaiGet");
        return false;
    }
}

// The totals of the payslip that the social-insurance routines and the
// insurance-history writer read. Commuting items never count.
void engine::formPayTotals(int kind)
{
    TMeisai& p = CurMeisai;
    const TSikyu& k = CurKoumoku.Sikyu;
    p.HousyuKinsen = p.HousyuGenbutu = p.KoteiChingin = Currency();
    p.KoyouTaisyoKin = p.HousyuTaisyoKin = Currency();
    for (int s = 1; s <= kSikyuSlots; ++s) {
        const int key = p.SikyuKey[s];
        if (key == 0)
            continue;
        if (k.KoyouHoken[s])
            p.KoyouTaisyoKin += p.SikyuKin[s];
        if (k.HousyuGetugaku[s])
            p.HousyuTaisyoKin += p.SikyuKin[s];
        if (key == ItemKey::CommutingTaxed || key == ItemKey::CommutingFree)
            continue;
        const int attr = k.ItemAttr[s];
        if (kind == 0) {
            if (k.HousyuGetugaku[s])
                (attr == 2 || attr == 3 ? p.HousyuGenbutu : p.HousyuKinsen) += p.SikyuKin[s];
            if (k.GetugakuHenkou[s] && (attr == 0 || attr == 2 || attr == 4))
                p.KoteiChingin += key == ItemKey::DailyWage || key == ItemKey::HourlyWage
                                      ? funcKoteiTankaGet(key, k.SyukeiKubun[s])
                                      : p.SikyuKin[s];
        } else {
            if (key == ItemKey::BonusAmount)
                p.HousyuKinsen += p.SikyuKin[s];
            if (attr == 0 || attr == 1 || attr == 4)
                p.HousyuKinsen += p.SikyuKin[s];
            else if (attr == 2 || attr == 3)
                p.HousyuGenbutu += p.SikyuKin[s];
        }
    }
    if (kind == 0) {
        p.KisoNissu1 = p.KisoNissu2 = 0;
        for (int s = 1; s <= kKintaiSlots; ++s) {
            if (p.KintaiKey[s] == 0)
                continue;
            if (CurKoumoku.Kintai.KisoKubun[s] == 0)
                p.KisoNissu1 += p.KintaiJikan[s];
            else if (CurKoumoku.Kintai.KisoKubun[s] == 1)
                p.KisoNissu2 += p.KintaiJikan[s];
        }
    }
}

namespace {

// A past payslip recalculated in retroactive mode prices its fixed
// payments again: an item the employee takes from a fixed unit price (his
// row of tSKoteiT for it) takes today's price of the unit-price table cell
// that the history of that payment recorded for the item (tBMFree of
// SokyuSyoriNen and SokyuShikyuKai), or his own fixed amount of the item
// when the history row or the cell is missing.
void retroactivePrices(int kind)
{
    TdmMeisai& m = dm();
    TMeisai& p = CurMeisai;
    db::Table& fixed = m.qrySKoteiTanka;
    const int syain = m.tblSyain.field(QStringLiteral("SearchKey")).asInteger();
    for (int s = 1; s <= kSikyuSlots; ++s) {
        const int key = p.SikyuKey[s];
        const int attr = CurKoumoku.Sikyu.ItemAttr[s];
        if (key <= 0 || (attr != 0 && attr != 2) || !fixed.locate(QStringLiteral("Syain;Komoku"), {syain, key}))
            continue;
        Currency price = amountOf(fixed.field(QStringLiteral("Tanka")));
        if (m.tblBMFree.locate(QStringLiteral("SyainKey;ShikyuKubun;SyoriNen;ShikyuKai;FreeItemKey"),
                               {syain, kind, SokyuSyoriNen, SokyuShikyuKai, key})) {
            const int rec = m.tblBMFree.field(QStringLiteral("KoteiTRec")).asInteger();
            const int col = m.tblBMFree.field(QStringLiteral("KoteiTCol")).asInteger();
            if (rec > 0 && col >= 1 && col <= 10 && m.tblKoteiT.locate(QStringLiteral("SearchKey"), {rec}))
                price = amountOf(m.tblKoteiT.field(QStringLiteral("Tanka%1").arg(col)));
        }
        p.SikyuKin[s] = CurKoumoku.Sikyu.SyukeiKubun[s] != 0 ? -price : price;
    }
}

QString employeeText(db::Table& syain)
{
    return QStringLiteral(",,社員コード：") + QString::number(funcStrToInt(syain.field(QStringLiteral("SyainCD")).asString()))
           + QStringLiteral(",社員名　　：") + syain.field(QStringLiteral("SyainNM")).asString();
}

// A payslip the calculation refuses: told with the employee, like a
// missing layout, and the run may not commit.
void refuse(const QString& text)
{
    EngineReady = false;
    engineNotice().message(text + employeeText(dm().tblSyain), MsgKind::Warning);
}

QString missingLayoutText(int kind, db::Table& syain)
{
    const bool bonus = kind == 1;
    return (bonus ? QStringLiteral("賞与明細書が設定されていません。,,社員コード：")
                  : QStringLiteral("給与明細書が設定されていません。,,社員コード："))
           + QString::number(funcStrToInt(syain.field(QStringLiteral("SyainCD")).asString()))
           + QStringLiteral(",社員名　　：") + syain.field(QStringLiteral("SyainNM")).asString() + QStringLiteral(",,")
           + (bonus ? QStringLiteral("【社員情報設定－基本－Ⅱ】の賞与明細書を設定して下さい。")
                    : QStringLiteral("【社員情報設定－基本－Ⅱ】の給与明細書を設定して下さい。"));
}

}  // namespace

namespace {
bool meisaiDataKeisan(int kind, const QString& caption);
}

bool funcMeisaiDataKeisan(int mode, int kind, const QString& caption)
{
    lastCalculationFailed = true;
    const bool ok = meisaiDataKeisan(kind, caption);
    lastCalculationFailed = !ok;
    return ok;
}

namespace {

// Whether the layout keeps a value of the payslip as read that its read
// left out: a slot whose item the layout shows where the row has it.
bool needsLeftOut(const TLayoutKeys& k, const TMeisai& p)
{
    if (!(storedMeisai.valid && storedMeisai.narrow) && !(storedInput.valid && storedInput.narrow))
        return false;
    const auto kept = [](int layoutKey, int rowKey) { return layoutKey != 0 && layoutKey == rowKey; };
    for (int s = 1; s <= kKintaiSlots; ++s)
        if (kept(k.Kintai[s], p.KintaiKey[s]) && storedMeisai.unread(mc::kintaiKey(s) + 1))
            return true;
    for (int s = 1; s <= kSikyuSlots; ++s)
        if (kept(k.Sikyu[s], p.SikyuKey[s])
            && (storedMeisai.unread(mc::sikyuKey(s) + 1) || storedInput.unread(ic::sikyuInput(s))))
            return true;
    for (int s = 1; s <= kKoujoSlots; ++s)
        if (kept(k.Koujo[s], p.KoujoKey[s])
            && (storedMeisai.unread(mc::koujoKey(s) + 1) || storedInput.unread(ic::koujoInput(s))))
            return true;
    for (int s = 1; s <= kGokeiSlots; ++s)
        if (kept(k.Gokei[s], p.GokeiKey[s]) && storedMeisai.unread(mc::gokeiKey(s) + 1))
            return true;
    return false;
}

bool meisaiDataKeisan(int kind, const QString& caption)
{
    TMeisai& p = CurMeisai;
    try {
        TdmMeisai& m = dm();
        if (!m.SyainFound)
            throw db::DbError(db::ErrorCode::RecordNotFound, QStringLiteral("社員が選択されていません。"));
        db::Table& syain = m.tblSyain;
        p.SyainKey = syain.field(QStringLiteral("SearchKey")).asInteger();
        p.ShikyuKubun = kind;
        p.ShikyuKai = CurShikyuKai;
        p.FuyouNinzu = dependantCount(p.SyainKey);
        // Set by the calculation of the payment that settles the year-end
        // adjustment, for the write.
        p.NenchoFlg = false;
        p.KabusokuKin = Currency();

        const int designKey =
            syain.field(kind == 1 ? QStringLiteral("SyoyoMeisai") : QStringLiteral("KyuyoMeisai")).asInteger();
        if (!funcMeisaiDesignRead(designKey)) {
            engineNotice().message(missingLayoutText(kind, syain), MsgKind::Warning);
            return false;
        }
        if (needsLeftOut(m.Layout, p)) {
            // Read for another layout than the payslip's own: read whole.
            procMeisaiReadFields(nullptr);
            procMeisaiDataRead(1);
        }
        if (!SokyuFlg && !funcZenkaiMeisaiGet(kind, caption))
            return false;
        funcKyusyokuKbnSet(caption);
        p.Kintai1Value = 0;

        const TLayoutKeys& k = m.Layout;
        // A slot whose layout key changed takes the layout's key and loses
        // its value, so that no amount stays under an item the layout no
        // longer shows there.
        for (int s = 1; s <= kKintaiSlots; ++s) {
            if (k.Kintai[s] != p.KintaiKey[s]) {
                p.KintaiKey[s] = k.Kintai[s];
                p.KintaiJikan[s] = 0;
            }
        }
        const int linkHours = kintai14Link();
        for (int s : k.KintaiKey) {
            const int key = k.Kintai[s];
            p.KintaiKey[s] = key;
            if (key == ItemKey::WorkDays)
                p.Kintai1Value = p.KintaiJikan[s];
            if (key == ItemKey::PaidLeaveLeft || (key != 0 && key == linkHours))
                p.KintaiJikan[s] = funcKintaiValueGet(key);
        }
        for (int s = 1; s <= kSikyuSlots; ++s) {
            if (k.Sikyu[s] != p.SikyuKey[s]) {
                p.SikyuKey[s] = k.Sikyu[s];
                p.SikyuKin[s] = Currency();
                p.SikyuInput[s] = false;
            }
        }
        for (int s : k.SikyuKoteiKey) {
            if (isVariable(CurKoumoku.Sikyu.ItemAttr[s]))
                p.SikyuKey[s] = k.Sikyu[s];
        }
        for (int s : k.SikyuTKeisanKey) {
            if (k.Sikyu[s] != ItemKey::BonusAmount)
                continue;
            p.SikyuKey[s] = ItemKey::BonusAmount;
            if (!p.SikyuInput[s])
                p.SikyuKin[s] = funcKyusyokuKingaku(kind, 1, s, funcSystemKoumokuKeisan(ItemKey::BonusAmount));
        }
        for (int s = 1; s <= kKoujoSlots; ++s) {
            if (k.Koujo[s] != p.KoujoKey[s]) {
                p.KoujoKey[s] = k.Koujo[s];
                p.KoujoKin[s] = Currency();
                p.KoujoInput[s] = false;
            }
        }
        for (int s : k.KoujoKoteiKey) {
            if (isVariable(CurKoumoku.Koujo.ItemAttr[s]))
                p.KoujoKey[s] = k.Koujo[s];
        }
        for (int s = 1; s <= kGokeiSlots; ++s) {
            if (k.Gokei[s] != p.GokeiKey[s]) {
                p.GokeiKey[s] = k.Gokei[s];
                p.GokeiKin[s] = Currency();
            }
        }

        if (SokyuFlg) {
            retroactivePrices(kind);
            return true;
        }
        formPayslipAmounts(kind, caption);

        const int month = KaisyaDef.KyuyoSyoriMM;
        if (kind == 0 && readKakutei().closed(0, month)) {
            if (!isSyahoStepInstalled())
                throw EngineError(kNoSyahoStep);
            syahoStep.ymSet();
            if (!syahoStep.keisan()) {
                EngineReady = false;
                return false;
            }
        }
        return true;
    } catch (const db::DbError& e) {
        fail(e, caption, "funcMeisaiDataKeisan");
        return false;
    } catch (const PayslipRefused& e) {
        refuse(e.text());
        return false;
    } catch (const PayRuleError& e) {
        refuse(e.message());
        return false;
    } catch (const EngineError& e) {
        failMessage(e);
        return false;
    }
}

}  // namespace

bool funcMeisaiDataWrite(int mode, int kind, const QString& caption)
{
    TdmMeisai& m = dm();
    db::Table& t = m.tblMeisai;
    db::Table& in = m.tblMeisaiInput;
    const TMeisai& p = CurMeisai;
    const auto dropUnposted = [&] {
        for (db::Table* d : {&t, &in, &m.tblNenchoMeisai, &m.tblNenchoData})
            if (d->isOpen() && d->state() != db::DatasetState::Browse)
                d->cancel();
        // A row half made in a writer is dropped with the writers.
        newWriters.reset();
    };
    try {
        if (mode == 1)
            standOnWritten(m);
        const int round = currentRound(kind);
        const int rowRound = mode == 1 && m.MeisaiFound ? t.field(mc::ShikyuKai).asInteger() : round;
        const bool finalising = FinalisingRun.round != 0 && FinalisingRun.kind == kind && FinalisingRun.round == rowRound;
        if (!finalising && readKakutei().closed(kind, rowRound))
            throw EngineError(QStringLiteral("確定済みの明細データは更新できません。"));
        if (mode == 1 && !m.MeisaiFound)
            throw db::DbError(db::ErrorCode::RecordNotFound, QStringLiteral("明細データが選択されていません。"));
        if (lastCalculationFailed)
            throw EngineError(QStringLiteral("計算できなかった明細データは書き込めません。"));

        const db::Database company = t.database();
        std::optional<db::Transaction> own;
        if (!company.inTransaction())
            own.emplace(company);

        const int syainKey = m.tblSyain.field(QStringLiteral("SearchKey")).asInteger();
        // A rewrite sets only what changed when the row is still as read.
        const StoredRow* stored = mode == 1 && storedMeisai.standsFor(t) ? &storedMeisai : nullptr;
        const StoredRow* storedIn = mode == 1 && m.InputFound && storedInput.standsFor(in) ? &storedInput : nullptr;
        // The payslip's rows as read, when the read left values out: a value
        // left out whose slot had no item and still has none, untouched by
        // the calculation, stays as stored.
        const bool readThis = mode == 1 && storedMeisai.valid && storedMeisai.key == t.field(mc::SearchKey).asInteger();
        const bool readRow = readThis && storedMeisai.narrow;
        const bool readIn = readThis && m.InputFound && storedInput.valid && storedInput.narrow
                            && storedInput.key == in.field(ic::MeisaiKey).asInteger();
        const auto keptUnread = [&](bool narrow, const StoredRow& r, int col, int keyCol, bool untouched) {
            return narrow && untouched && r.leftOut(col) && storedMeisai.zero(keyCol);
        };
        storedMeisai.valid = storedInput.valid = false;
        std::optional<ChangedCells> row, flags;
        NewPayslipWriters* writers = nullptr;
        if (mode == 1) {
            row.emplace(t, stored);
            if (m.InputFound) {
                flags.emplace(in, storedIn);
            } else {
                in.append();
                flags.emplace(in);
                in.field(ic::MeisaiKey).setAsInteger(t.field(mc::SearchKey).asInteger());
                in.field(ic::SyainKey).setAsInteger(syainKey);
            }
        } else {
            std::int32_t key = 0;
            if (!drawPayslipKey(company, m.tblReCount, key)) {
                EngineReady = false;
                return false;
            }
            writers = &writersFor(company, t, in, m.tblNenchoMeisai);
            if (writers->meisai) {
                row.emplace(t, *writers->meisai);
                flags.emplace(in, *writers->input);
            } else {
                t.append();
                row.emplace(t);
                in.append();
                flags.emplace(in);
            }
            row->integer(mc::SearchKey, key);
            row->integer(mc::ShikyuKubun, kind);
            row->integer(mc::SyainKey, syainKey);
            row->integer(mc::ShikyuKai, round);
            row->text(mc::SyouyoMei, kind == 1 ? syoyoMei(round) : QString(), QString());
            flags->integer(ic::MeisaiKey, key);
            flags->integer(ic::SyainKey, syainKey);
            written.key = key;
        }
        ChangedCells& w = *row;
        ChangedCells& f = *flags;
        w.integer(mc::BumonKey, m.tblSyain.field(QStringLiteral("Bumon")).asInteger());
        w.integer(mc::FuyouNinzu, p.FuyouNinzu);
        const bool bonus = kind == 1;
        w.real(mc::SyoyoRitu, bonus ? p.SyoyoRitu : 0);
        w.currency(mc::SyoyoCalcuObj, bonus ? p.SyoyoCalcuObj : Currency());
        w.currency(mc::SyoyoKazeiObj, bonus ? p.SyoyoKazeiObj : Currency());
        f.boolean(ic::SyoyoCalcuInp, bonus && p.SyoyoCalcuInp);
        f.boolean(ic::SyoyoKazeiInp, bonus && p.SyoyoKazeiInp);
        w.real(mc::SyukkinNissu, p.SyukkinNissu);
        w.real(mc::SyuugyoNissu, p.SyuugyoNissu);
        // The social-insurance totals: the bonus notices and the premium
        // list read them from the stored payslip.
        w.currency(mc::HousyuKinsen, p.HousyuKinsen);
        w.currency(mc::HousyuGenbutu, p.HousyuGenbutu);
        w.currency(mc::KoteiChingin, p.KoteiChingin);
        f.boolean(ic::InputKubun, p.InputKubun);
        // Every slot with its key, value and (payments and deductions) input
        // flag: the engine forms them all, and a slot the layout emptied is
        // emptied in the row.
        const auto slot = [&](int keyCol, int key, double value, int flagCol, bool typed) {
            const bool empty = key == 0;
            w.integer(keyCol, key);
            if (!keptUnread(readRow, storedMeisai, keyCol + 1, keyCol, empty && value == 0))
                w.real(keyCol + 1, value);
            if (flagCol >= 0 && !keptUnread(readIn, storedInput, flagCol, keyCol, empty && !typed))
                f.boolean(flagCol, typed);
        };
        for (int s = 1; s <= kKintaiSlots; ++s)
            slot(mc::kintaiKey(s), p.KintaiKey[s], p.KintaiJikan[s], -1, false);
        for (int s = 1; s <= kSikyuSlots; ++s)
            slot(mc::sikyuKey(s), p.SikyuKey[s], p.SikyuKin[s].toDouble(), ic::sikyuInput(s), p.SikyuInput[s]);
        for (int s = 1; s <= kKoujoSlots; ++s)
            slot(mc::koujoKey(s), p.KoujoKey[s], p.KoujoKin[s].toDouble(), ic::koujoInput(s), p.KoujoInput[s]);
        for (int s = 1; s <= kGokeiSlots; ++s)
            slot(mc::gokeiKey(s), p.GokeiKey[s], p.GokeiKin[s].toDouble(), -1, false);
        w.text(mc::Memo, p.Memo, storedMeisai.memo);
        w.text(mc::MemoKojin, p.MemoKojin, storedMeisai.memoKojin);
        w.post();
        f.post();
        // The payment's year-end row goes with the payslip, in the same
        // transaction: the adjustment and its reports sum these rows.
        TNenchoMeisaiRow yearEnd = nenchoMeisaiRowOf(p);
        yearEnd.Syain = syainKey;
        yearEnd.SikyuKbn = kind;
        yearEnd.SikyuKai = rowRound;
        if (writers)
            writeNenchoMeisai(m.tblNenchoMeisai, yearEnd, writers->nencho ? &*writers->nencho : nullptr);
        else
            writeNenchoMeisai(m.tblNenchoMeisai, yearEnd, mode == 0);
        // The payslip that settles the adjustment and the adjustment's
        // result row say the same, written together.
        if (p.NenchoFlg) {
            TNenchoTables yearEndTables{m.tblSyain, m.tblFuyouSet, m.qryFamily, m.tblNenchoData, m.tblNenchoMeisai};
            nenchoWrite(yearEndTables, KaisyaDef, syainKey);
        }
        if (own)
            own->commit();
        m.MeisaiFound = m.InputFound = true;
        // A payslip the writers stored is found when a caller goes on with it.
        written.pending = writers && writers->meisai;
        return true;
    } catch (const db::DbError& e) {
        dropUnposted();
        fail(e, caption, "funcMeisaiDataWrite");
        return false;
    } catch (const engine::YearEndRuleError& e) {
        // Refused by the calculation already, unless the year's rules went
        // between the two.
        dropUnposted();
        EngineReady = false;
        engineNotice().message(e.message(), MsgKind::Error);
        return false;
    } catch (const EngineError& e) {
        failMessage(e);
        return false;
    }
}

TPayslipKeyBlock::TPayslipKeyBlock(int expected)
{
    payslipKeys = {true, expected, 1, 0};
}

TPayslipKeyBlock::~TPayslipKeyBlock()
{
    payslipKeys = {};
}

bool TPayslipKeyBlock::close(const QString& caption)
{
    PayslipKeys& k = payslipKeys;
    k.active = false;
    if (!dmMeisai)
        return true;
    db::Table& counters = dmMeisai->tblReCount;
    try {
        if (blockHolds(counters)) {
            counters.edit();
            counters.field(kMeisaiCounter).setAsInteger(k.next - 1);
            counters.post();
        }
        k.next = 1;
        k.last = 0;
        return true;
    } catch (const db::DbError& e) {
        if (counters.isOpen() && counters.state() != db::DatasetState::Browse)
            counters.cancel();
        fail(e, caption, "funcMeisaiDataWrite");
        return false;
    }
}

// ---------------------------------------------------------------- helpers

double funcHasuuSyori(int digit, int code, double value)
{
    switch (code) {
    case 0: return funcRoundUp(digit, value);
    case 1: return funcRoundOff(digit, value);
    case 2: return funcRoundDown(digit, value);
    case 3: return value;
    case 4: return funcRoundGosya(digit, value);
    default: throw EngineError(QStringLiteral("端数処理の区分（%1）が正しくありません。").arg(code));
    }
}

Currency funcHasuuSyori(int digit, int code, Currency amount)
{
    return Currency::fromDouble(funcHasuuSyori(digit, code, amount.toDouble()));
}

namespace {
double round4(double v)
{
    return std::round(v * 10000.0) / 10000.0;
}
// An hours.minutes value as minutes: the two digits after the point are
// minutes.
long long toMinutes(double hm)
{
    const double hours = std::trunc(hm);
    return static_cast<long long>(hours) * 60 + std::llround((hm - hours) * 100.0);
}
}  // namespace

double funcJikanSa(double a, double b)
{
    a = round4(a);
    b = round4(b);
    if (KaisyaDef.TimeTani == 0)
        return round4(a - b);
    if (b == 0)
        return a;
    const long long diff = toMinutes(a) - toMinutes(b);
    const long long size = diff < 0 ? -diff : diff;
    const double hm = double(size / 60) + double(size % 60) / 100.0;
    return round4(diff < 0 ? -hm : hm);
}

int funcKyusyokuKbnSet(const QString& caption)
{
    TdmMeisai& m = dm();
    CurMeisai.KyusyokuKbn = 0;
    if (!m.SyainFound)
        return 0;
    db::Table& syain = m.tblSyain;
    // Only employees on leave have a state; the order is built for them.
    if (!onLeave(syain.field(QStringLiteral("SyugyoKbn")).asInteger()))
        return 0;
    TSikyuOrder order;
    TSikyuDates payDates, closingDates;
    int pos = 0;
    funcGetSikyuKai(order, payDates, closingDates, caption, pos);
    const KakuteiFlags flags = readKakutei();
    if (pos > 12 + KaisyaDef.SyoyoKaisuu || (pos >= 1 && pos <= 16 && !flags.started(order[pos])))
        --pos;
    if (pos < 1 || pos > 16)
        return 0;
    const int code = order[pos];
    const TDateTime start = dayOf(syain.field(QStringLiteral("TaisyokuDay")));
    const TDateTime endDay = dayOf(syain.field(QStringLiteral("KyusyokuEDay")));
    int state = 0;
    if (isSalaryCode(code)) {
        const TDateTime prev = code == 1 ? dayOf(funcBeforeLastSimebi(QStringLiteral("funcKyusyokuKbnSet")))
                                         : kyuyoSimebi(code - 1);
        const TDateTime close = closingDates[pos];
        const TDateTime s = start - 1;
        if (prev + 1 <= s && s <= close)
            state = 1;
        else if (s <= prev)
            state = 2;
        if (endDay > 0) {
            const TDateTime e = endDay + 1;
            if (prev + 1 <= e && e <= close)
                state = 1;
            else if (e <= prev)
                state = 0;
        }
    } else if (isBonusCode(code)) {
        const TDateTime paid = payDates[pos];
        if (paid < start)
            state = 0;
        else
            state = endDay > 0 && paid > endDay ? 0 : 2;
    }
    CurMeisai.KyusyokuKbn = state;
    return state;
}

Currency funcKyusyokuKingaku(int kind, int type, int slot, Currency amount)
{
    TdmMeisai& m = dm();
    const int kbn = m.SyainFound ? m.tblSyain.field(QStringLiteral("SyugyoKbn")).asInteger() : 0;
    if (!onLeave(kbn) || type != 1 || CurMeisai.KyusyokuKbn != 2)
        return amount;
    if (!CurKoumoku.Sikyu.KyuShikyuObj[slot] || kbn == 3)
        return Currency();
    double rate = 0;
    if (kbn == 4)
        rate = kind == 0 ? double(KaisyaDef.ShikyuRitu) : double(KaisyaDef.ShikyuRituS);
    else
        rate = kind == 0 ? double(KaisyaDef.IkujiRitu) : double(KaisyaDef.IkujiRituS);
    return Currency::fromRaw(std::llround(double(amount.raw()) * rate / 100.0));
}

Currency funcSystemKoumokuKeisan(int itemKey)
{
    if (itemKey != ItemKey::BonusAmount)
        return Currency();
    const double product = CurMeisai.SyoyoRitu * CurMeisai.SyoyoCalcuObj.toDouble();
    return Currency::fromDouble(funcHasuuSyori(1, KaisyaDef.KihonKyuHasuu, product));
}

Currency funcKoteiTankaGet(int itemKey, int syukeiKubun)
{
    TdmMeisai& m = dm();
    if (!m.SyainFound)
        return Currency();
    db::Table& t = m.qrySKoteiTanka;
    const int syain = m.tblSyain.field(QStringLiteral("SearchKey")).asInteger();
    if (!t.locate(QStringLiteral("Syain;Komoku"), {syain, itemKey}))
        return Currency();
    const Currency tanka = amountOf(t.field(QStringLiteral("Tanka")));
    return syukeiKubun != 0 ? -tanka : tanka;
}

}  // namespace wd
