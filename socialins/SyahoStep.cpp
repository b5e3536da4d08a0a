/*
 * Carries one employee's payslip into the social-insurance rows of the coming months and has the
 * grades decided there. SyahoRun loads once what employees share; sources hands each employee's
 * part to a SyahoStep. The step's run prepares the rows four and three months ahead, sets IkujiFlg
 * where it applies, posts this month's days and pay into their slots and lets the grade routines
 * decide through the global SyahoParm. Rows live in held_ until flush writes them together.
 * TSyahoRowsHeld remembers between employees which rows the table has, as long as the table's
 * change stamp stands still.
 */
#include "socialins/SyahoStep.h"

#include "socialins/StandardRemuneration.h"
#include "socialins/SyahoFields.h"

#include "foundation/core/uFunction.h"
#include "foundation/core/uGlobal.h"
#include "platform/db/Query.h"

#include <string>
#include <utility>
#include <vector>

namespace wd::socialins {

namespace {

const QString kSyainIndex = QStringLiteral("SyainIndex");

// (year, month) moved on by n months.
void addMonths(int& year, int& month, int n)
{
    // Months are counted from year 0 with January as 0. November 2024 plus 3 is 2024 * 12 + 10 + 3
    // = 24301, which gives 2025 and remainder 1, so February 2025; a negative n goes back over a
    // year's end the same way.
    const int idx = year * 12 + (month - 1) + n;
    year = idx / 12;
    month = idx % 12 + 1;
}

Currency yenDown(double value)
{
    return Currency::fromDouble(funcRoundDown(1, value));
}

// Fields named together, with their places in the catalogue's layout found
// once: every employee's rows are set by the same lists.
struct FieldList {
    // Each name has to exist in the catalogue: syahoIndex gives -1 for any other, and SyahoRow
    // uses the position as an index without testing it.
    FieldList(std::initializer_list<const char*> names)
    {
        for (const char* n : names)
            cols.push_back(syahoIndex(n));
    }
    std::vector<int> cols;
};

void setZero(SyahoRow& row, const FieldList& names)
{
    for (const int c : names.cols)
        row.set(c, 0);
}

void setFalse(SyahoRow& row, const FieldList& names)
{
    for (const int c : names.cols)
        row.set(c, false);
}

// The fields the step reads or sets one by one.
struct Cols {
    int SearchKey = syahoIndex("SearchKey"), SyainKey = syahoIndex("SyainKey"), KaiteiYY = syahoIndex("KaiteiYY"),
        KaiteiMM = syahoIndex("KaiteiMM"), KoteiChingin = syahoIndex("KoteiChingin"), Bikou = syahoIndex("Bikou"),
        ZuijiFlg = syahoIndex("ZuijiFlg"), Zuiji8Flg = syahoIndex("Zuiji8Flg"),
        Zuiji910Flg = syahoIndex("Zuiji910Flg"), TeijiFlg = syahoIndex("TeijiFlg"),
        KaiteiKenpo = syahoIndex("KaiteiKenpo"), KaiteiKounen = syahoIndex("KaiteiKounen"),
        KetteiKenpo = syahoIndex("KetteiKenpo"), KetteiKounen = syahoIndex("KetteiKounen"),
        KenkoGetugaku = syahoIndex("KenkoGetugaku"), KonenGetugaku = syahoIndex("KonenGetugaku"),
        Housyu = syahoIndex("Housyu"), JyuzenY = syahoIndex("JyuzenY"), JyuzenM = syahoIndex("JyuzenM"),
        IkujiFlg = syahoIndex("IkujiFlg");
    // [n] for slot n = 1..3
    int SiharaiKisoMM[4] = {-1, syahoIndex("SiharaiKiso1MM"), syahoIndex("SiharaiKiso2MM"), syahoIndex("SiharaiKiso3MM")};
    int KisoDD[4] = {-1, syahoIndex("Kiso1DD"), syahoIndex("Kiso2DD"), syahoIndex("Kiso3DD")};
    int SiharaiKisoDD[4] = {-1, syahoIndex("SiharaiKiso1DD"), syahoIndex("SiharaiKiso2DD"),
                            syahoIndex("SiharaiKiso3DD")};
    int Kinsen[4] = {-1, syahoIndex("Kinsen1"), syahoIndex("Kinsen2"), syahoIndex("Kinsen3")};
    int HousyuKinsen[4] = {-1, syahoIndex("HousyuKinsen1"), syahoIndex("HousyuKinsen2"), syahoIndex("HousyuKinsen3")};
    int Genbutu[4] = {-1, syahoIndex("Genbutu1"), syahoIndex("Genbutu2"), syahoIndex("Genbutu3")};
    int HousyuGenbutu[4] = {-1, syahoIndex("HousyuGenbutu1"), syahoIndex("HousyuGenbutu2"),
                            syahoIndex("HousyuGenbutu3")};
};

const Cols& cols()
{
    static const Cols c;
    return c;
}

// The month fields of the three slots, as calculated and as used.
void zeroMonthFields(SyahoRow& row)
{
    static const FieldList monthFields{"SiharaiKiso3DD", "SiharaiKiso2DD", "SiharaiKiso1DD", "HousyuKinsen3",
                                       "HousyuKinsen2", "HousyuKinsen1", "HousyuGenbutu3", "HousyuGenbutu2",
                                       "HousyuGenbutu1", "Kiso3DD", "Kiso2DD", "Kiso1DD", "Kinsen3", "Kinsen2",
                                       "Kinsen1", "Genbutu3", "Genbutu2", "Genbutu1", "KenkoGetugaku", "KonenGetugaku"};
    setZero(row, monthFields);
}

// Clears JyuzenY and JyuzenM as well, so it has to run before writePrevious fills them.
void zeroSecondSet(SyahoRow& row)
{
    static const FieldList secondSet{"SyuHeikinTeijiW", "SyuHeikinZuijiW", "SokyuSiharaiW", "SyoukyuSaTW",
                                     "SyoukyuTMMW", "SyoukyuSaW", "SyoukyuMMW", "JyuzenY", "JyuzenM"};
    setZero(row, secondSet);
    static const FieldList secondFlags{"IkujiFlg", "NonHousyuChg"};
    setFalse(row, secondFlags);
}

// Every result of the decisions, and the flags that steer them.
void resetDecisions(SyahoRow& row)
{
    static const FieldList decisions{"SoukeiTeiji", "HeikinTeiji", "SyuHeikinTeiji", "KetteiKenpo", "KetteiKounen",
                                     "SoukeiZuiji", "HeikinZuiji", "SyuHeikinZuiji", "KaiteiKenpo", "KaiteiKounen",
                                     "JyuzenKenpo", "JyuzenKounen", "SokyuSiharai", "SyoukyuSa", "SyoukyuMM",
                                     "SanKisoRepMakeKbn", "GetuHenRepMakeKbn", "KoteiChgKbn", "SyoukyuSaT",
                                     "SyoukyuTMM", "JyuzenYear", "JyuzenMonth"};
    setZero(row, decisions);
    row.set(cols().Bikou, QString());
    static const FieldList decisionFlags{"SyuseiFlg", "TeijiFlg", "TeijiExecFlg", "ZuijiFlg", "ZuijiExecFlg",
                                         "Zuiji8Flg", "Zuiji910Flg", "Ikou7Flg"};
    setFalse(row, decisionFlags);
}

}  // namespace

// ---------------------------------------------------------------- run

SyahoRun::SyahoRun(const db::Database& company, GradeTable& grades, const db::Database& kubun,
                   const QString& kotsuTable)
    : company_(company), grades_(grades), rows_(company, QStringLiteral("tSyaho.db"))
{
    rows_.setIndexName(kSyainIndex);

    db::Query items(company, QStringLiteral("SELECT SearchKey, HousyuGetugaku, GetugakuHenkou FROM mKoumoku "
                                            "WHERE SearchKey IN (27, 29)"));
    for (items.open(); !items.eof(); items.next()) {
        TSyahoSources::ItemFlags& f = items.field(0).asInteger() == 27 ? item27_ : item29_;
        f = {true, items.field(1).asBoolean(), items.field(2).asBoolean()};
    }

    db::Query tukin(company, QStringLiteral("SELECT Syain, SikyuKankaku, TukinHi FROM tSTukin ORDER BY Syain, RowID"));
    for (tukin.open(); !tukin.eof(); tukin.next())
        commuting_[tukin.field(0).asInteger()].push_back(
            {tukin.field(1).asInteger(), Currency::fromDouble(tukin.field(2).asCurrency())});

    if (!kotsuTable.isEmpty()) {
        db::Table kotsu(kubun, kotsuTable);
        const db::Field id = kotsu.field(QStringLiteral("ID"));
        const db::Field limit = kotsu.field(QStringLiteral("Hikazei"));
        for (kotsu.first(); !kotsu.eof(); kotsu.next())
            exemption_.emplace(id.asInteger(), Currency::fromDouble(limit.asCurrency()));
    }

    db::Query hoken(company, QStringLiteral("SELECT SearchKey, KihonKyuyoS + TokuteiKyuyoS, "
                                            "KihonKyuyoB + TokuteiKyuyoB FROM tHoken"));
    for (hoken.open(); !hoken.eof(); hoken.next())
        health_.emplace(hoken.field(0).asInteger(), std::pair{hoken.field(1).asFloat(), hoken.field(2).asFloat()});

    // The counter table is optional: while counters_ is closed, sources passes none and flush
    // draws its keys through the database instead.
    if (company.tableExists(QStringLiteral("mReCount.db")))
        counters_.open(company, QStringLiteral("mReCount.db"));
}

// The result points at counters_ and held_ of this run, so it must not outlive the run. held_ is
// the same for each employee, which is what lets the rows of the window be listed once for all of
// them.
TSyahoSources SyahoRun::sources(const TSyahoSyain& e) const
{
    TSyahoSources s;
    s.item27 = item27_;
    s.item29 = item29_;
    if (const auto it = commuting_.find(e.SearchKey); it != commuting_.end())
        s.commuting = it->second;
    if (const auto it = exemption_.find(e.KotsuKikan); it != exemption_.end())
        s.exemptionLimit = it->second;
    const auto it = health_.find(e.Todohuken);
    s.rates = funcSyahoRatesOf(it == health_.end() ? 0.0 : it->second.first,
                               it == health_.end() ? 0.0 : it->second.second);
    if (counters_.isOpen())
        s.counters = &counters_;
    s.held = &held_;
    return s;
}

// ---------------------------------------------------------------- base days

int SyahoStep::funcKisoDaysGet(int sikyuKbn, int absenceDays) const
{
    // Only pay kind 1 with an absence counts the employee's own working days; without one, it
    // falls through to the company's day count below.
    if (sikyuKbn == 1 && absenceDays > 0)
        return int(funcRoundUp(1, employee_.WorkDaysMonth));
    const int m = KaisyaDef.KyuyoSyoriMM;
    if (KaisyaDef.KisoNissu != 0) {
        const QDate end = toQDate(funcKyuyoSimebi(m));
        if (!end.isValid())
            return 0;
        // With a closing day of 99 the period is the end's calendar month up to the end; otherwise
        // it starts the day after the closing a month earlier. An end of 20 May gives 21 April to
        // 20 May: 29 days apart, plus 1 to count both ends, 30.
        const QDate start = KaisyaDef.Simebi == 99 ? QDate(end.year(), end.month(), 1) : end.addMonths(-1).addDays(1);
        return int(start.daysTo(end)) + 1;
    }
    int year = funcSyahoYear(m);
    int month = funcSyahoMM(m);
    if (month < 1 || month > 12)
        return 0;
    // KisoTaisyo moves the month counted: 0 takes the month before, 2 the month after, other
    // values the month itself. For January with 0 this is December of the year before, 31 days.
    if (KaisyaDef.KisoTaisyo == 0)
        addMonths(year, month, -1);
    else if (KaisyaDef.KisoTaisyo == 2)
        addMonths(year, month, 1);
    return daysInMonth(year, month);
}

// While KyusyokuKbn is 2, pay kinds 0 and 1 count no days and the others the days worked.
// Otherwise kind 0 gets the full count whatever the absence, and kind 1 the count less the
// absence: 22 working days a month with 2 absent give 20.
int SyahoStep::funcKisoDays() const
{
    const int absence = int(funcRoundUp(1, meisai_.KisoNissu2));
    const int worked = int(funcRoundUp(1, meisai_.KisoNissu1));
    const int pay = employee_.SikyuKbn;
    if (meisai_.KyusyokuKbn == 2)
        return pay >= 2 ? worked : 0;
    if (pay == 0)
        return funcKisoDaysGet(0, absence);
    if (pay == 1)
        return funcKisoDaysGet(1, absence) - absence;
    return worked;
}

// ---------------------------------------------------------------- commuting

Currency SyahoStep::funcTukinKinGet(int itemCode, int kind)
{
    // Brings each commuting cost down to one month by its interval: 36,000 counts in full under 0,
    // as 12,000 under 1 and as 6,000 under 2. Each entry is rounded before it is added, so the sum
    // can be lower than a total rounded once.
    Currency sum;
    for (const TSyahoSources::Commuting& c : sources_.commuting) {
        const double cost = c.tukinHi.toDouble();
        switch (c.sikyuKankaku) {
        case 0:
            sum += yenDown(cost);
            break;
        case 1:
            sum += yenDown(cost / 3);
            break;
        case 2:
            sum += yenDown(cost / 6);
            break;
        case 3:
            // This cost is multiplied by a figure of the payslip. It is left out of the fixed wage
            // (kind -1), where it would show as a change of wage whenever that figure moves.
            if (kind != -1)
                sum += yenDown(cost * meisai_.Kintai1Value);
            break;
        default:
            break;
        }
    }
    // The exemption limit splits the sum between the two items: with 20,000 and a limit of 15,000,
    // item 27 gets the 5,000 above it and item 29 the 15,000 up to it, so that together they cover
    // the sum.
    const Currency limit = sources_.exemptionLimit;
    if (itemCode == 27)
        return sum > limit ? Currency::fromDouble(funcRoundOff(1, (sum - limit).toDouble())) : Currency();
    return sum > limit ? limit : sum;
}

Currency SyahoStep::funcTukinSyahoGet(int kind)
{
    if (kind == 1)
        return Currency();
    Currency sum;
    for (int item : {27, 29}) {
        const TSyahoSources::ItemFlags& f = sources_.item(item);
        if (!f.exists || !(kind == -1 ? f.getugakuHenkou : f.housyuGetugaku))
            continue;
        int slot = -1, handSlot = -1;
        for (int i = 0; i < TSyahoMeisai::kSlots; ++i) {
            if (meisai_.SikyuKey[i] != item)
                continue;
            if (slot < 0)
                slot = i;
            if (handSlot < 0 && meisai_.SikyuInput[i])
                handSlot = i;
        }
        // An item that isn't on the payslip adds nothing, even if the employee has commuting
        // costs. Of several slots with the item, the first typed one gives the amount for kind 0.
        if (slot < 0)
            continue;
        // An amount typed on the payslip stands for the cash paid, not for
        // the fixed wage the commuting cost represents.
        sum += (kind == 0 && handSlot >= 0) ? meisai_.SikyuKin[handSlot] : funcTukinKinGet(item, kind);
    }
    return sum;
}

// ---------------------------------------------------------------- rows

// A public routine reads its rows afresh and writes them before it returns;
// inside run() the rows are held from the first routine to the last.
struct SyahoStep::Scope {
    explicit Scope(SyahoStep& s) : step(s), own(!s.holding_)
    {
        if (own) {
            step.held_.clear();
            step.made_.clear();
        }
    }
    // Called explicitly at the end and not by a destructor: when the routine throws, done is
    // passed over and its changes never reach flush.
    void done()
    {
        if (own) {
            step.flush();
            step.held_.clear();
            step.made_.clear();
        }
    }
    SyahoStep& step;
    bool own;
};

namespace {
// The order counts: markFields gives the positions in this order and mayHave selects the columns
// in it, so value i of a Marks belongs to name i.
const char* const kMarkNames[] = {"KaiteiYY",    "KaiteiMM",    "ZuijiFlg",    "Zuiji8Flg",   "Zuiji910Flg",
                                  "TeijiFlg",    "KaiteiKenpo", "KaiteiKounen", "KetteiKenpo", "KetteiKounen"};
}  // namespace

const std::vector<int>& TSyahoRowsHeld::markFields()
{
    static const std::vector<int> fields = [] {
        std::vector<int> f;
        for (const char* n : kMarkNames)
            f.push_back(syahoIndex(n));
        return f;
    }();
    return fields;
}

bool TSyahoRowsHeld::current(const db::Table& rows) const
{
    const db::ChangeStamp now = rows.changeStamp();
    return now.table == tableWrites_ && now.file == fileVersion_;
}

void TSyahoRowsHeld::seen(const db::Table& rows)
{
    const db::ChangeStamp now = rows.changeStamp();
    tableWrites_ = now.table;
    fileVersion_ = now.file;
}

// False says that the row does not exist and saves a look-up in the table; true only says that it
// may. The list is loaded again when the working month or the change stamp has moved.
bool TSyahoRowsHeld::mayHave(const db::Table& rows, int syainKey, int year, int month)
{
    if (workYear_ != SyahoWorkYY || workMonth_ != SyahoWorkMM || !current(rows)) {
        const db::Database company = rows.database();
        // Taken before the queries run, so a write that comes in while they read leaves this stamp
        // behind and the next call loads again.
        seen(rows);
        workYear_ = SyahoWorkYY;
        workMonth_ = SyahoWorkMM;
        months_.clear();
        rows_.clear();
        QVariantList window;
        const auto add = [&](int y, int m) {
            months_.insert(packed(0, y, m));
            window.append(y * 100 + m);
        };
        // For working month November 2024 this gives November 2024 to March 2025, to which July to
        // September 2024 are added. The year is at most one ahead, so Y0 and Y1 cover it.
        for (int ahead = 0; ahead <= 4; ++ahead) {
            int y = workYear_, m = workMonth_;
            addMonths(y, m, ahead);
            add(y, m);
        }
        for (int m : {7, 8, 9})
            add(workYear_, m);
        // Each employee's rows of the window's two years, by the leading
        // fields of the rows' index: the cost does not grow with the years
        // of history.
        const QString from = QStringLiteral(" FROM mSyain S JOIN tSyaho T ON T.SyainKey = S.SearchKey COLLATE NOCASE ");
        db::Query q(company, QStringLiteral("SELECT T.SyainKey, T.KaiteiYY, T.KaiteiMM") + from
                                 + QStringLiteral("AND T.KaiteiYY COLLATE NOCASE IN (:Y0, :Y1) "
                                                  "WHERE T.KaiteiYY * 100 + T.KaiteiMM IN (:Window)"));
        q.bind(QStringLiteral("Y0"), workYear_);
        q.bind(QStringLiteral("Y1"), workYear_ + 1);
        q.bindList(QStringLiteral("Window"), window);
        QSet<quint64> twice;
        for (q.open(); !q.eof(); q.next()) {
            const quint64 key = packed(q.field(0).asInteger(), q.field(1).asInteger(), q.field(2).asInteger());
            if (rows_.contains(key))
                twice.insert(key);
            rows_.insert(key, Marks());
        }
        // The marks of the rows the steps read without filling them: the
        // working month's and those of July to September behind it, all of
        // the working year. Of two rows of one month the one a look-up by
        // key finds is read from the table.
        QVariantList behind{workMonth_};
        for (int m : {7, 8, 9})
            if (m < workMonth_)
                behind.append(m);
        const std::vector<int>& marked = markFields();
        QString select = QStringLiteral("SELECT T.SyainKey, T.KaiteiMM");
        for (const char* name : kMarkNames)
            select += QStringLiteral(", T.") + QLatin1String(name);
        db::Query mq(company, select + from
                                  + QStringLiteral("AND T.KaiteiYY COLLATE NOCASE = :Y0 AND T.KaiteiMM COLLATE NOCASE IN (:Behind)"));
        mq.bind(QStringLiteral("Y0"), workYear_);
        mq.bindList(QStringLiteral("Behind"), behind);
        mq.open();
        std::vector<db::Field> fields;
        for (int i = 0; i < int(marked.size()); ++i)
            fields.push_back(mq.field(2 + i));
        for (; !mq.eof(); mq.next()) {
            const quint64 key = packed(mq.field(0).asInteger(), workYear_, mq.field(1).asInteger());
            const auto it = rows_.find(key);
            if (it == rows_.end() || twice.contains(key))
                continue;
            it->value.resize(marked.size());
            it->null.resize(marked.size());
            for (size_t i = 0; i < marked.size(); ++i) {
                bool null = false;
                it->value[i] = syahoNumber(fields[i], marked[i], null);
                it->null[i] = null;
            }
        }
    }
    if (!months_.contains(packed(0, year, month)))
        return true;
    return rows_.contains(packed(syainKey, year, month));
}

// Doesn't compare the change stamp itself: findRow calls mayHave just before, which reloads the
// list when it is stale.
const TSyahoRowsHeld::Marks* TSyahoRowsHeld::marks(int syainKey, int year, int month) const
{
    if (workYear_ != SyahoWorkYY || workMonth_ != SyahoWorkMM)
        return nullptr;
    const auto it = rows_.constFind(packed(syainKey, year, month));
    return it == rows_.constEnd() || it->value.empty() ? nullptr : &*it;
}

void TSyahoRowsHeld::made(int syainKey, int year, int month)
{
    rows_[packed(syainKey, year, month)] = Marks();
}

void TSyahoRowsHeld::wrote(int syainKey, int year, int month, const SyahoRow& row)
{
    const auto it = rows_.find(packed(syainKey, year, month));
    if (it == rows_.end() || it->value.empty())
        return;
    const std::vector<int>& marked = markFields();
    for (size_t i = 0; i < marked.size(); ++i) {
        it->value[i] = row.real(marked[i]);
        it->null[i] = row.isNull(marked[i]);
    }
}

SyahoRow* SyahoStep::findRow(int syainKey, int year, int month)
{
    // Each row is looked up by its key once: the cost does not grow with
    // the years of rows the employee has.
    Held& h = held_[{syainKey, year, month}];
    if (!h.looked) {
        h.looked = true;
        // The rows the step fills, one to four months ahead, are read
        // whole and marked to come back to; of the others (the working
        // month's, the July row of a later month) it reads what tells the
        // amounts in force and the marks of a change, and sets at most a
        // mark.
        const int ahead = (year * 12 + month) - (SyahoWorkYY * 12 + SyahoWorkMM);
        const bool whole = ahead >= 1 && ahead <= 4;
        TSyahoRowsHeld* held = sources_.held;
        if (held && !held->mayHave(rows_, syainKey, year, month)) {
            // not in the table
        } else if (const TSyahoRowsHeld::Marks* m = held && !whole ? held->marks(syainKey, year, month) : nullptr) {
            h.exists = true;
            h.row.hold(TSyahoRowsHeld::markFields(), m->value, m->null);
        } else if (rows_.findKey({syainKey, year, month})) {
            h.exists = true;
            if (whole) {
                h.row.read(rows_);
                // Lets flush come back to the record without a look-up by key; rows read in part
                // have no bookmark and are found by key.
                h.at = rows_.bookmark();
            } else {
                h.row.read(rows_, TSyahoRowsHeld::markFields());
            }
        }
    }
    return h.exists ? &h.row : nullptr;
}

// The row exists in memory only until flush. made_ points into held_, so the entry has to stay
// there until then. The row must not be in the table already, as it is appended, not updated.
SyahoRow& SyahoStep::appendRow(int syainKey, int year, int month)
{
    Held& h = held_[{syainKey, year, month}];
    h = Held();
    h.looked = h.exists = h.made = true;
    made_.push_back(&h);
    SyahoRow& row = h.row;
    const Cols& c = cols();
    row.set(c.SyainKey, syainKey);
    row.set(c.KaiteiYY, year);
    row.set(c.KaiteiMM, month);
    // Slot n is the month n before the row's own: a row for October has September in slot 1,
    // August in slot 2 and July in slot 3.
    for (int n = 3; n >= 1; --n) {
        int y = year, m = month;
        addMonths(y, m, -n);
        row.set(c.SiharaiKisoMM[n], m);
    }
    zeroMonthFields(row);
    static const FieldList totals{"KoteiChingin", "Housyu"};
    setZero(row, totals);
    zeroSecondSet(row);
    procSyahoRowRatesSet(row, sources_.rates);
    return row;
}

void SyahoStep::flush()
{
    const Cols& c = cols();
    // The new rows' keys drawn in one go, in the order the rows were made.
    // A row without its key would be unreachable for the yearly rollover
    // and every key look-up: without a key there is no row.
    std::int32_t key = 0;
    const int count = int(made_.size());
    // The draw comes before the first append, so when it fails no row has been written.
    if (count > 0
        && !(sources_.counters
                 ? funcReCountDrawBlock(rows_.database(), *sources_.counters, QStringLiteral("SYAHO"), count, key)
                 : funcReCountDrawBlock(rows_.database(), QStringLiteral("SYAHO"), count, key)))
        throw db::DbError(db::ErrorCode::General, QStringLiteral("レコードカウンタ SYAHO が取得できません。"));
    for (Held* h : made_) {
        h->row.set(c.SearchKey, key++);
        rows_.append();
        // write clears the change marks, so the loop below passes over these rows and doesn't
        // write them again.
        h->row.write(rows_);
        rows_.post();
        h->made = false;
        if (sources_.held)
            sources_.held->made(h->row.integer(c.SyainKey), h->row.integer(c.KaiteiYY), h->row.integer(c.KaiteiMM));
    }
    made_.clear();
    for (auto& [key, h] : held_) {
        if (!h.exists || !h.row.changed())
            continue;
        if (h.at.valid)
            rows_.gotoBookmark(h.at);
        else if (!rows_.findKey({std::get<0>(key), std::get<1>(key), std::get<2>(key)}))
            throw db::DbError(db::ErrorCode::RecordDeleted, QStringLiteral("レコードは他で削除されています。"));
        rows_.edit();
        h.row.write(rows_);
        rows_.post();
        if (sources_.held && !h.at.valid)
            sources_.held->wrote(std::get<0>(key), std::get<1>(key), std::get<2>(key), h.row);
    }
    // The step's own writes have moved the change stamp. Taking the new one here keeps the list
    // valid for the next employee; without it the window would be loaded again after each step
    // that wrote.
    if (sources_.held)
        sources_.held->seen(rows_);
}

void SyahoStep::procSyahoRowPrepare(int syainKey, int mode)
{
    Scope scope(*this);
    prepare(syainKey, mode);
    scope.done();
}

void SyahoStep::prepare(int syainKey, int mode)
{
    int year = SyahoWorkYY, month = SyahoWorkMM;
    // Mode 1 works on the row whose slot 3 is the working month, the other mode on the row after
    // it, whose three months all lie ahead.
    addMonths(year, month, mode == 1 ? 3 : 4);
    const bool onLeave = meisai_.KyusyokuKbn == 2;
    const Cols& c = cols();
    SyahoRow* row = findRow(syainKey, year, month);
    if (row) {
        // The commuting part is added in the payslip itself, so a second call with the same
        // payslip adds it again; run puts the old amount back between its two calls.
        if (!onLeave)
            meisai_.KoteiChingin += funcTukinSyahoGet(-1);
    } else {
        row = &appendRow(syainKey, year, month);
        if (!onLeave)
            meisai_.KoteiChingin += funcTukinSyahoGet(-1);
        // A row made now takes this month's fixed wage as its base, so
        // its slot 3 shows no change.
        row->set(c.KoteiChingin, meisai_.KoteiChingin);
        static const FieldList average{"NenkanHeikin"};
        setZero(*row, average);
    }
    if (mode == 0) {
        // None of this row's slots is the working month or an earlier one: from April the row is
        // August's, with July, June and May. The wage stored with it is April's, the base that
        // May's is compared with when it fills slot 3.
        zeroMonthFields(*row);
        row->set(c.KoteiChingin, meisai_.KoteiChingin);
        row->set(c.Housyu, 0);
        procSyahoRowRatesSet(*row, sources_.rates);
        zeroSecondSet(*row);
    } else if (!onLeave) {
        meisai_.HousyuKinsen += funcTukinSyahoGet(0);
        meisai_.HousyuGenbutu += funcTukinSyahoGet(1);
    }
    resetDecisions(*row);
}

SyahoStep::Previous SyahoStep::previousAmounts(bool withTeiji)
{
    Previous p;
    const int w = SyahoWorkMM, y = SyahoWorkYY;
    const Cols& c = cols();
    const SyahoRow* row = findRow(employee_.SearchKey, y, w);
    // The amounts in force are sought in order: a monthly change in the working month's row, then,
    // in July and only with withTeiji, its annual determination, then what the employee record
    // holds. The last case returns early because its year and month come from the employee as
    // well.
    if (row && row->boolean(c.ZuijiFlg)) {
        p.kenpo = row->currency(c.KaiteiKenpo);
        p.kounen = row->currency(c.KaiteiKounen);
    } else if (withTeiji && row && w == 7 && row->boolean(c.TeijiFlg)) {
        p.kenpo = row->currency(c.KetteiKenpo);
        p.kounen = row->currency(c.KetteiKounen);
    } else {
        p.kenpo = employee_.KenkoHoken_A;
        p.kounen = employee_.KonenHoken_A;
        p.housyu = employee_.Housyu;
        p.year = employee_.JyuzenY;
        p.month = employee_.JyuzenM;
        return p;
    }
    p.housyu = employee_.KenkoFlg ? p.kenpo : employee_.KonenFlg ? p.kounen : Currency();
    p.year = row->integer(c.KaiteiYY);
    p.month = row->integer(c.KaiteiMM);
    return p;
}

void SyahoStep::fillMonth(SyahoRow& row, int slot, int days)
{
    const Cols& c = cols();
    row.set(c.KisoDD[slot], days);
    row.set(c.SiharaiKisoDD[slot], days);
    row.set(c.Kinsen[slot], meisai_.HousyuKinsen);
    row.set(c.HousyuKinsen[slot], meisai_.HousyuKinsen);
    row.set(c.Genbutu[slot], meisai_.HousyuGenbutu);
    row.set(c.HousyuGenbutu[slot], meisai_.HousyuGenbutu);
}

namespace {

void writePrevious(SyahoRow& row, Currency kenpo, Currency kounen, Currency housyu, int year, int month)
{
    const Cols& c = cols();
    row.set(c.KenkoGetugaku, kenpo);
    row.set(c.KonenGetugaku, kounen);
    row.set(c.Housyu, housyu);
    row.set(c.JyuzenY, year);
    row.set(c.JyuzenM, month);
}

}  // namespace

int SyahoStep::funcSyahoMonthPost(int kind)
{
    Scope scope(*this);
    const int done = monthPost(kind);
    scope.done();
    return done;
}

int SyahoStep::monthPost(int kind)
{
    const int w = SyahoWorkMM, y = SyahoWorkYY;
    const int key = employee_.SearchKey;
    const int days = funcKisoDays();
    const TSyahoRates& rates = sources_.rates;
    GradeTable& grades = grades_;
    const Cols& c = cols();

    // Kind 0 needs a working month of 4 to 6: 7 - w is the slot, so April goes to 3, May to 2 and
    // June to 1. run calls it for these months only.
    if (kind == 0) {
        const Previous prev = previousAmounts(false);
        SyahoRow* july = findRow(key, y, 7);
        if (!july) {
            july = &appendRow(key, y, 7);
            resetDecisions(*july);
        }
        fillMonth(*july, 7 - w, days);
        writePrevious(*july, prev.kenpo, prev.kounen, prev.housyu, prev.year, prev.month);
        // The decision works on SyahoParm, not on the row, so the row has to be complete before it
        // is read here, and what was decided returns with procSyahoParmWrite.
        procSyahoParmRead(*july);
        if (w == 6) {
            procTeijiKettei(grades, employee_);
            procSyahoRatesSet(SyahoParm, true, rates);
        }
        procSyahoParmWrite(*july);
        return 1;
    }

    // The July row tells whether a monthly change already moved the
    // amounts that the rows of August to October start from.
    bool julyZuiji8 = false, july910 = false;
    if (const SyahoRow* july = findRow(key, y, 7)) {
        julyZuiji8 = july->boolean(c.ZuijiFlg) && july->boolean(c.Zuiji8Flg);
        july910 = july->boolean(c.Zuiji910Flg);
    }
    auto zuiji = [&](int month) {
        const SyahoRow* row = findRow(key, y, month);
        return row && row->boolean(c.ZuijiFlg);
    };
    const bool B = julyZuiji8;
    const bool C = july910 && (zuiji(8) || zuiji(9));
    const Previous prev = previousAmounts(true);

    bool markJuly = false;
    // The working month is slot d of the row d months ahead: in May, slot 1 of June, slot 2 of
    // July and slot 3 of August. A row that does not exist is passed over, not made.
    for (int d = 1; d <= 3; ++d) {
        int year = y, month = w;
        addMonths(year, month, d);
        SyahoRow* row = findRow(key, year, month);
        if (!row)
            continue;
        fillMonth(*row, d, days);
        bool writePrev;
        // August's row gets the previous amounts in May and June, in July only with B. September's
        // gets them in June and October's in July, and both later only if B or C holds.
        switch (month) {
        case 8:
            writePrev = w != 7 || B;
            break;
        case 9:
            writePrev = (w != 7 && w != 8) || B || C;
            break;
        case 10:
            writePrev = w == 7 || ((w == 8 || w == 9) && (B || C));
            break;
        default:
            writePrev = true;
            break;
        }
        if (writePrev)
            writePrevious(*row, prev.kenpo, prev.kounen, prev.housyu, prev.year, prev.month);
        procSyahoParmRead(*row);
        // Slot 3 is the first of the three months, so the change of the fixed wage is judged
        // there: with 250,000 stored and 255,000 on the payslip it is 1. The payslip has to hold
        // the commuting part already, as the stored base does.
        if (d == 3)
            SyahoParm.KoteiChgKbn = meisai_.KoteiChingin > SyahoParm.KoteiChingin   ? 1
                                    : meisai_.KoteiChingin < SyahoParm.KoteiChingin ? -1
                                                                                    : 0;
        // True when the working month is the row's latest slot, so all its three months have been
        // reached; in a row laid out by appendRow that is d = 1.
        if (SyahoParm.SiharaiKisoMM[1] == w) {
            procZuijiKaitei(grades, employee_);
            if (SyahoParm.ZuijiFlg) {
                if (w == 6)
                    SyahoParm.Zuiji8Flg = true;
                // The row concerned is August's or September's; July's gets the flag after the
                // loop, and later months read it as july910.
                if (w == 7 || w == 8)
                    markJuly = true;
            }
            procSyahoRatesSet(SyahoParm, false, rates);
        }
        procSyahoParmWrite(*row);
    }
    if (markJuly)
        if (SyahoRow* july = findRow(key, y, 7))
            july->set(c.Zuiji910Flg, true);
    return 1;
}

void SyahoStep::procIkujiFlgSet(int syainKey)
{
    Scope scope(*this);
    ikujiFlgSet(syainKey);
    scope.done();
}

void SyahoStep::ikujiFlgSet(int syainKey)
{
    if (employee_.SyugyoKbn != 6 || employee_.KyusyokuEDay == 0)
        return;
    // A KyusyokuEDay of 31 March gives 1 April, so the pay date has to fall in April of that year.
    const QDate resumed = toQDate(employee_.KyusyokuEDay).addDays(1);
    const int m = KaisyaDef.KyuyoSyoriMM;
    for (int ahead : {2, 3}) {
        int year = SyahoWorkYY, month = SyahoWorkMM;
        addMonths(year, month, ahead);
        SyahoRow* row = findRow(syainKey, year, month);
        if (!row)
            continue;
        // Two months ahead: the pay of the month before this one; three
        // months ahead: this month's.
        QDate paid;
        if (ahead == 3)
            paid = toQDate(funcKyuyoSikyu(m));
        else if (m == 1)
            paid = toQDate(funcKyuyoSikyu(1)).addMonths(-1);
        else
            paid = toQDate(funcKyuyoSikyu(m - 1));
        if (!paid.isValid() || paid.year() != resumed.year() || paid.month() != resumed.month())
            continue;
        row->set(cols().IkujiFlg, true);
    }
}

void SyahoStep::run()
{
    holding_ = true;
    held_.clear();
    made_.clear();
    try {
        const int key = meisai_.SyainKey;
        // The row a month ahead takes the fixed wage without the commuting
        // part added twice: only the mode 1 call leaves it in the payslip.
        const Currency fixed = meisai_.KoteiChingin;
        // The order matters: the rows have to be prepared before the month is posted, the payslip
        // keeps the commuting part of the second prepare for monthPost, and flush comes last so
        // that an error in a step before it writes no row.
        prepare(key, 0);
        meisai_.KoteiChingin = fixed;
        prepare(key, 1);
        ikujiFlgSet(key);
        monthPost(1);
        if (SyahoWorkMM >= 4 && SyahoWorkMM <= 6)
            monthPost(0);
        flush();
    } catch (...) {
        // Without this a public routine called after a failure would take the rows for held and
        // not flush.
        holding_ = false;
        throw;
    }
    holding_ = false;
    held_.clear();
}

// ---------------------------------------------------------------- the step

bool funcSyahoKeisan(db::Table& rows, GradeTable& grades, int payRound, TSyahoMeisai& meisai,
                     const TSyahoSyain& employee, const TSyahoSources& sources)
{
    if (payRound == 0)
        return true;
    // The months of the rows are counted from SyahoWorkMM, so a value outside 1 to 12 would reach
    // rows of wrong months.
    if (SyahoWorkMM < 1 || SyahoWorkMM > 12)
        throw db::DbError(db::ErrorCode::General,
                          QStringLiteral("給与の処理月に社会保険の月が設定されていません。"));
    SyahoStep(rows, grades, meisai, employee, sources).run();
    return true;
}

bool funcSyahoKeisan(SyahoRun& run, int payRound, TSyahoMeisai& meisai, const TSyahoSyain& employee)
{
    // The sources are made anew for each employee, while table, grades and the list of rows stay
    // those of the run.
    return funcSyahoKeisan(run.rows(), run.grades(), payRound, meisai, employee, run.sources(employee));
}

}  // namespace wd::socialins
