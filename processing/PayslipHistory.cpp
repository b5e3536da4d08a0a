/*
 * Turns one employee's calculated payslip into history: a summary row in tBeforeMeisai and item
 * rows in tBMFree. funcBeforeMeisaiCreate takes the stored payslip through storedPayslip, adds up
 * the wage and insurance figures, and lets FreeRows gather the item rows in memory. Once the
 * number of new rows is known, one block of keys is drawn for summary and items together, and then
 * both are written. The steps depend on the engine standing on the employee, since tblSyain and
 * CurMeisai are read directly. Database errors end in a reported message and false, which makes
 * the finalising run roll back.
 */
#include "processing/PayslipHistory.h"

#include "engine/dmMeisai.h"
#include "engine/EngineData.h"
#include "engine/PayslipColumns.h"
#include "foundation/core/uFunction.h"
#include "foundation/core/uGlobal.h"
#include "platform/db/Query.h"

#include <cmath>
#include <vector>

namespace wd::processing {

namespace mc = payslip::meisai;

namespace {

// These are item keys, compared with the keys in the payslip's payment and deduction slots. A
// total is found by its key because its slot is not fixed here.
constexpr int kSalaryTotal = 31;  // payments total of a salary payslip
constexpr int kBonusTotal = 34;   // ... of a bonus payslip
constexpr int kBonusAmount = 32;
constexpr int kSyahoTotal = 39;   // social-insurance deductions
constexpr int kResidentTax = 42;

// Four decimals are what the item rows are compared and stored with, so 10000 / 3 becomes
// 3333.3333. Without this, noise in the last binary digits would make an unchanged row look
// changed.
double round4(double v)
{
    return std::round(v * 10000.0) / 10000.0;
}

// The item rows of one employee's payment, held until all are known: the
// rows found are rewritten only where a value changed, new rows keep the
// order in which they drew their keys.
class FreeRows {
public:
    // Without a payslip the payment has no item rows to find.
    FreeRows(THistoryTables& t, int syain, int kind, int year, int round, bool load)
        : t_(t), syain_(syain), kind_(kind), year_(year), round_(round)
    {
        rows_.reserve(64);
        // With nothing loaded every item counts as new, so load may be false only when the payment
        // has no rows in the table; otherwise they would be doubled.
        if (!load)
            return;
        db::Query q(t.company, QStringLiteral("SELECT SearchKey, FreeItemKey, FreeItem, FreeItem2, KoteiTRec, KoteiTCol "
                                              "FROM tBMFree WHERE SyainKey = :S AND ShikyuKubun = :K AND "
                                              "SyoriNen = :Y AND ShikyuKai = :R"));
        q.bind(QStringLiteral("S"), syain);
        q.bind(QStringLiteral("K"), kind);
        q.bind(QStringLiteral("Y"), year);
        q.bind(QStringLiteral("R"), round);
        for (q.open(); !q.eof(); q.next()) {
            Row r;
            r.searchKey = q.field(0).asInteger();
            r.item = q.field(1).asInteger();
            r.v1 = q.field(2).asCurrency();
            r.v2 = q.field(3).asCurrency();
            r.rec = q.field(4).asInteger();
            r.col = q.field(5).asInteger();
            rows_.push_back(r);
        }
    }

    // The rule W: a row found is rewritten, a chosen item gets a new row.
    void write(int item, double v1, double v2)
    {
        // A row already stored is updated even if its item is no longer chosen; an unchosen item
        // without a row is passed over. The price cell is reset to 0, 0 here, so reference() has
        // to come after write() for the same item.
        Row* r = find(item);
        if (!r && t_.chosen.contains(item))
            r = add(item);
        if (r)
            set(*r, v1, v2, 0, 0);
    }

    // The unit-price cell of a fixed amount; a new row carries no amount.
    void reference(int item, int rec, int col)
    {
        // The amounts are handed back unchanged and only the cell is replaced. For a chosen item
        // that is not on the payslip this leaves a row with amounts of 0 and its cell.
        Row* r = find(item);
        if (!r && t_.chosen.contains(item))
            r = add(item);
        if (r)
            set(*r, r->v1, r->v2, rec, col);
    }

    // Rows to be added, which take their keys in the order they were made.
    int freshCount() const
    {
        int n = 0;
        for (const Row& r : rows_)
            n += r.fresh ? 1 : 0;
        return n;
    }
    void giveKeys(std::int32_t first)
    {
        // The caller must have drawn freshCount() keys starting at first. With first = 102 and
        // three new rows they get 102, 103 and 104; rows read from the table keep their own keys.
        for (Row& r : rows_)
            if (r.fresh)
                r.searchKey = first++;
    }

    // Every item row of the payment with its stored value.
    QHash<int, double> values() const
    {
        QHash<int, double> v;
        // A later row replaces an earlier one of the same item, which agrees with find() taking
        // the last.
        for (const Row& r : rows_)
            v.insert(r.item, r.v1);
        return v;
    }

    // Needs giveKeys() to have run, as new rows still have key 0 before it. Existing rows are
    // posted one by one as they are met, while new ones are held and sent together at the end.
    void flush()
    {
        db::Table& b = t_.tblBMFree;
        db::RowWriter* fresh = nullptr;
        // A failure before the rows held are written leaves none of them
        // to a later payment's statement.
        struct DropAfter {
            // A reference to the pointer, not a copy: fresh is still null when drop is built and
            // is set later in the loop, and the destructor has to see that later value.
            db::RowWriter*& w;
            ~DropAfter()
            {
                if (w)
                    w->dropRows();
            }
        } drop{fresh};
        for (const Row& r : rows_) {
            if (!r.dirty)
                continue;
            if (r.fresh) {
                // New rows by the thousand a run: the payment's together,
                // by one statement of many rows.
                db::RowWriter& w = *(fresh = &t_.bmFreeWriter());
                w.setInteger(0, r.searchKey);
                w.setInteger(1, syain_);
                w.setInteger(2, kind_);
                w.setInteger(3, year_);
                w.setInteger(4, round_);
                w.setInteger(5, r.item);
                w.setCurrency(6, r.v1);
                w.setCurrency(7, r.v2);
                w.setInteger(8, r.rec);
                w.setInteger(9, r.col);
                w.holdRow();
                continue;
            }
            // A row that was read but can no longer be found by its key stops the run instead of
            // being added again.
            if (!b.findKey({r.searchKey}))
                throw db::DbError(db::ErrorCode::RecordNotFound, QStringLiteral("tBMFree.DB"));
            b.edit();
            // Only the two amounts and the cell can differ; the columns before them identify the
            // row and stay as stored.
            b.field(6).setAsCurrency(r.v1);
            b.field(7).setAsCurrency(r.v2);
            b.field(8).setAsInteger(r.rec);
            b.field(9).setAsInteger(r.col);
            b.post();
        }
        if (fresh)
            fresh->flushRows();
    }

private:
    struct Row {
        int searchKey = 0;
        int item = 0;
        double v1 = 0, v2 = 0;
        int rec = 0, col = 0;
        bool fresh = false;
        bool dirty = false;
    };

    // A payment has a few dozen item rows: a walk of them is cheaper than a
    // hash kept for each payment. Of two rows of one item (a file written
    // outside the program) the last read is the one kept up to date.
    Row* find(int item)
    {
        // The pointer returned is good until the next add(), since a growing vector may move its
        // rows.
        for (auto r = rows_.rbegin(); r != rows_.rend(); ++r)
            if (r->item == item)
                return &*r;
        return nullptr;
    }

    Row* add(int item)
    {
        Row r;
        r.item = item;
        // Marked dirty from the start, because set() compares with the zeros of a new row and
        // would otherwise leave an item worth 0 unwritten.
        r.fresh = r.dirty = true;
        rows_.push_back(r);
        return &rows_.back();
    }

    static void set(Row& r, double v1, double v2, int rec, int col)
    {
        // Rounded before the comparison, so that the stored value and the new one are compared at
        // the same precision.
        v1 = round4(v1);
        v2 = round4(v2);
        if (r.v1 != v1 || r.v2 != v2 || r.rec != rec || r.col != col)
            r.dirty = true;
        r.v1 = v1;
        r.v2 = v2;
        r.rec = rec;
        r.col = col;
    }

    THistoryTables& t_;
    int syain_, kind_, year_, round_;
    std::vector<Row> rows_;
};

// The resident tax the master prescribes for month m.
double prescribedResidentTax(db::Dataset& e, int m, bool withPayslip)
{
    // With JyuminTaxFlg set each month has its own amount; otherwise June has its own and
    // JyuminTax7 stands for every other month. An employee without a payslip gets 0 from June on,
    // but January to May still give the prescribed amount: March without the flag gives
    // JyuminTax7.
    const bool flg = e.field(QStringLiteral("JyuminTaxFlg")).asBoolean();
    const auto tax = [&e](int n) { return e.field(QStringLiteral("JyuminTax%1").arg(n)).asCurrency(); };
    if (withPayslip)
        return flg ? tax(m) : tax(m == 6 ? 6 : 7);
    if (m > 5)
        return 0;
    return flg ? tax(m) : tax(7);
}

}  // namespace

bool storedPayslip(int kind, int round, TMeisai& out)
{
    TdmMeisai& m = *dmMeisai;
    const int syain = m.tblSyain.field(QStringLiteral("SearchKey")).asInteger();
    db::Table& cur = m.tblMeisai;
    // MeisaiFound is tested first, so the cursor's fields are compared only when the engine says
    // it stands on a payslip. The row must match employee, kind and round.
    if (m.MeisaiFound && cur.field(mc::SyainKey).asInteger() == syain && cur.field(mc::ShikyuKubun).asInteger() == kind
        && cur.field(mc::ShikyuKai).asInteger() == round) {
        out = payslipOfRow(cur);
        return true;
    }
    // The search moves the second cursor, leaving the engine's own payslip cursor where it stands.
    // When nothing is found, out is left as it was.
    db::Table& work = m.tblMeisaiWork;
    if (!work.locate(QStringLiteral("SyainKey;ShikyuKubun;ShikyuKai"), {syain, kind, round}))
        return false;
    out = payslipOfRow(work);
    return true;
}

const TMeisai* storedPayslip(THistoryTables& t, int kind, int round)
{
    TdmMeisai& m = *dmMeisai;
    const int syain = m.tblSyain.field(QStringLiteral("SearchKey")).asInteger();
    const db::ChangeStamp now = m.tblMeisai.changeStamp();
    THistoryTables::KeptPayslip& k = t.keptPayslip;
    // Any change of employee, kind, round or tMeisai's stamp causes a new read. A missing payslip
    // is remembered as well, so the second writer does not search for it again. The pointer
    // returned leads into t, and its contents change with the next such read.
    if (!k.read || k.syain != syain || k.kind != kind || k.round != round || k.stamp != now) {
        k.syain = syain;
        k.kind = kind;
        k.round = round;
        k.stamp = now;
        k.read = true;
        k.payslip = TMeisai();
        k.found = storedPayslip(kind, round, k.payslip);
    }
    return k.found ? &k.payslip : nullptr;
}

Currency funcTukinGetugakuGet(const db::Database&)
{
    double sum = 0;
    for (const engine::TCommutingRow& c :
         engine::commutingRows(dmMeisai->tblSyain.field(QStringLiteral("SearchKey")).asInteger())) {
        // The attendance days come from CurMeisai, so the engine's payslip must already be this
        // employee's.
        const double hi = c.TukinHi;
        double a = 0;
        switch (c.SikyuKankaku) {
        case 0: a = hi; break;
        case 1: a = hi / 3; break;
        case 2: a = hi / 6; break;
        case 3: a = hi * CurMeisai.Kintai1Value; break;
        // An interval outside 0 to 3 adds nothing to the sum.
        default: break;
        }
        // Rounding to four decimals comes before rounding down, or a yen could be lost: 100 * 1.15
        // is held as 114.99999999999999 and would fall to 114 instead of 115. Each row is cut by
        // itself, so two rows of 10000 every three months give 3333 + 3333 = 6666, not 6667.
        sum += funcRoundDown(1, round4(a));
    }
    return Currency::fromDouble(sum);
}

bool funcBeforeMeisaiCreate(THistoryTables& t, const QString& caption)
{
    try {
        db::Table& e = dmMeisai->tblSyain;
        const int kind = t.kind;
        const bool bonus = kind == 1;
        const int n = engine::currentRound(kind);
        const int y = KaisyaDef.SyoriNen;
        const int syain = e.field(QStringLiteral("SearchKey")).asInteger();
        const TMeisai* const p = storedPayslip(t, kind, n);
        const bool has = p != nullptr;

        Currency nonWage, officer, total, resident, syaho, syahoBase;
        bool hasTotal = false;
        if (has) {
            for (int s = 1; s <= kSikyuSlots; ++s) {
                const int key = p->SikyuKey[s];
                const THistoryItem* item = key > 0 ? t.item(key) : nullptr;
                // Payment items outside employment insurance are gathered here, to be taken off
                // the total when the wages are worked out.
                if (item && item->ItemAttr < 5 && !item->KoyouHoken)
                    nonWage += p->SikyuKin[s];
                if (key == (bonus ? kBonusTotal : kSalaryTotal)) {
                    total = p->SikyuKin[s];
                    hasTotal = true;
                }
                if (item && item->YakuinHosyu)
                    officer += p->SikyuKin[s];
                // The bonus amount item is let in by its key whatever its ItemAttr, but like the
                // others it counts only when HousyuGetugaku is set.
                if (bonus && item && (item->ItemAttr < 5 || key == kBonusAmount) && item->HousyuGetugaku)
                    syahoBase += p->SikyuKin[s];
            }
            // The loop does not run for a bonus, so resident and syaho stay zero there.
            for (int s = 1; s <= kKoujoSlots && !bonus; ++s) {
                if (p->KoujoKey[s] == kResidentTax)
                    resident = p->KoujoKin[s];
                if (p->KoujoKey[s] == kSyahoTotal)
                    syaho = p->KoujoKin[s];
            }
        }

        // The item rows first, so that the summary and the new item rows
        // draw their keys in one go, in the order they are written.
        using Held = THistoryTables::Held;
        // The table is queried only when there is a payslip and mayHold() does not rule out stored
        // rows, which spares a query per employee.
        FreeRows rows(t, syain, kind, y, n, has && t.mayHold(Held::Items, syain, y, n));
        if (has) {
            // For payments and deductions the first value is the stored payslip's and the second
            // the engine's current one; attendance and totals put the same value in both.
            const TMeisai& now = CurMeisai;
            for (int s = 1; s <= kKintaiSlots; ++s)
                if (p->KintaiKey[s] > 0)
                    rows.write(p->KintaiKey[s], p->KintaiJikan[s], p->KintaiJikan[s]);
            for (int s = 1; s <= kSikyuSlots; ++s)
                if (p->SikyuKey[s] > 0)
                    rows.write(p->SikyuKey[s], p->SikyuKin[s].toDouble(), now.SikyuKin[s].toDouble());
            for (int s = 1; s <= kKoujoSlots; ++s)
                if (p->KoujoKey[s] > 0)
                    rows.write(p->KoujoKey[s], p->KoujoKin[s].toDouble(), now.KoujoKin[s].toDouble());
            for (int s = 1; s <= kGokeiSlots; ++s)
                if (p->GokeiKey[s] > 0)
                    rows.write(p->GokeiKey[s], p->GokeiKin[s].toDouble(), p->GokeiKin[s].toDouble());
            if (bonus) {
                // Values that are no payslip slot use negative item numbers, which cannot meet the
                // slot keys, as those are written only when above 0.
                rows.write(-6, p->SyoyoKazeiObj.toDouble(), p->SyoyoKazeiObj.toDouble());
                rows.write(-5, p->SyoyoCalcuObj.toDouble(), p->SyoyoCalcuObj.toDouble());
                rows.write(-4, p->SyoyoRitu, p->SyoyoRitu);
                rows.write(-3, p->FuyouNinzu, p->FuyouNinzu);
            } else {
                const double commuting = funcTukinGetugakuGet(t.company).toDouble();
                rows.write(-2, p->FuyouNinzu, p->FuyouNinzu);
                rows.write(-7, commuting, commuting);
            }
            // Comes after all the amounts, because write() clears the cell that reference() sets.
            for (const engine::TUnitPriceRow& fixed : engine::unitPriceRows(syain)) {
                if (fixed.SikyuKbn != kind)
                    continue;
                // A price entered by hand came from no table cell, so its reference is 0, 0.
                const bool typed = fixed.InputKbn;
                rows.reference(fixed.Komoku, typed ? 0 : fixed.KoteiTRec, typed ? 0 : fixed.KoteiTCol);
            }
        }

        db::Table& bm = t.tblBeforeMeisai;
        const bool found = t.mayHold(Held::Summary, syain, y, n) && bm.findKey({syain, kind, y, n});
        std::int32_t first = 0;
        // The block covers the summary, if it is new, plus the new item rows. With a new summary,
        // three new items and first = 101, the summary takes 101 and the items 102 to 104. A
        // failed draw returns before either history table has been touched.
        if (!funcReCountDrawBlock(t.company, dmMeisai->tblReCount, QStringLiteral("BMEISAI"),
                                  (found ? 0 : 1) + rows.freshCount(), first))
            return false;
        if (found) {
            bm.edit();
        } else {
            bm.append();
            bm.field(QStringLiteral("SearchKey")).setAsInteger(first++);
        }
        // first has already moved past the summary's key if one was used, so this must follow the
        // branch above.
        rows.giveKeys(first);
        bm.field(QStringLiteral("SyainKey")).setAsInteger(syain);
        bm.field(QStringLiteral("ShikyuKubun")).setAsInteger(kind);
        bm.field(QStringLiteral("SyoriNen")).setAsInteger(y);
        bm.field(QStringLiteral("ShikyuKai")).setAsInteger(n);
        // Wages are the total less officer pay and items outside employment insurance, never below
        // zero: 300000 - 0 - 10000 gives 290000, while 300000 - 300000 - 10000 gives 0. A payslip
        // without the total item also gives 0.
        const Currency wages = hasTotal && total - officer - nonWage >= Currency() ? total - officer - nonWage : Currency();
        bm.field(QStringLiteral("SikyuGoukei")).setAsCurrency(wages.toDouble());
        // The column's meaning depends on the kind: for a bonus the sum of the items counted as
        // remuneration, for a salary the social-insurance deductions.
        bm.field(QStringLiteral("SyahoGoukei")).setAsCurrency((bonus ? syahoBase : syaho).toDouble());
        // JyuminzeiM is what the master prescribes for the month, Jyuminzei what the payslip
        // deducted; the two can differ.
        bm.field(QStringLiteral("JyuminzeiM")).setAsCurrency(bonus ? 0.0 : prescribedResidentTax(e, n, has));
        bm.field(QStringLiteral("Jyuminzei")).setAsCurrency(bonus ? 0.0 : resident.toDouble());
        bm.field(QStringLiteral("JyugyoinKbn")).setAsInteger(e.field(QStringLiteral("JyugyoinKbn")).asInteger());
        bm.field(QStringLiteral("SyukouKbn")).setAsInteger(e.field(QStringLiteral("SyukouKbn")).asInteger());
        bm.field(QStringLiteral("SyugyoKbn")).setAsInteger(wages > Currency() ? 1 : 0);
        bm.field(QStringLiteral("RosaiFlg")).setAsBoolean(e.field(QStringLiteral("RosaiFlg")).asBoolean());
        // The master spells this field KoyoFlg, the history KoyouFlg.
        bm.field(QStringLiteral("KoyouFlg")).setAsBoolean(e.field(QStringLiteral("KoyoFlg")).asBoolean());
        bm.field(QStringLiteral("MenjyoFlg")).setAsBoolean(e.field(QStringLiteral("MenjyoFlg")).asBoolean());
        bm.field(QStringLiteral("Sikyubi")).setAsDateTime(bonus ? engine::syoyoSikyu(n) : engine::kyuyoSikyu(n));
        // A bonus round has no closing date, so 0 is stored.
        bm.field(QStringLiteral("Simebi")).setAsDateTime(bonus ? 0.0 : engine::kyuyoSimebi(n));
        bm.field(QStringLiteral("PostKey")).setAsInteger(e.field(QStringLiteral("Post")).asInteger());
        bm.post();
        t.wrote(Held::Summary, syain);
        t.wrote(Held::Items, syain);
        rows.flush();
        // All item rows are handed over, including those left unwritten because nothing had
        // changed.
        if (has)
            t.keepWrittenItems(syain, kind, y, n, rows.values());
        return true;
    } catch (const db::DbError& e) {
        // A table left in the middle of an edit or append is put back to browsing, so the
        // half-filled row is not posted later. Rows already posted are left to the caller's
        // rollback.
        for (db::Table* table : {&t.tblBeforeMeisai, &t.tblBMFree})
            if (table->isOpen() && table->state() != db::DatasetState::Browse)
                table->cancel();
        engineNotice().databaseError(e, caption, QStringLiteral("funcBeforeMeisaiCreate"));
        return false;
    }
}

}  // namespace wd::processing
