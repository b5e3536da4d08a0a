/*
 * Builds the four lists by joining the pay items of a pay system with the employee's stored rows,
 * then keeps the amount, hand mark and reference of a row consistent as it is edited. The edit
 * functions change one row in memory, write nothing to the database and take the referenced cell
 * as an argument instead of looking it up. The two refill functions at the end lay remembered rows
 * over freshly read lists, matching by item number within the same list.
 */
#include "masters/SyainTanka.h"

#include "engine/EngineData.h"
#include "foundation/core/uGfunc.h"
#include "foundation/core/uGlobal.h"
#include "platform/db/Query.h"
#include "platform/db/Table.h"

#include <QHash>

namespace wd::masters {

namespace {

// The base item of each pay system: 基本給 for 月給制 and 日給月給制, the
// base items of 日給制 and 時間給制.
int baseItemOf(int sikyuKbn)
{
    return sikyuKbn == 2 ? 15 : sikyuKbn == 3 ? 16 : 14;
}

struct Stored {
    qint64 tanka = 0;
    bool inputKbn = false;
    int rec = 0;
    int col = 0;
};

}  // namespace

int funcTankaListOf(int shikyuKubun, int itemGroup)
{
    // Callers must test for -1 before using the result as an index. A bonus deduction (1, 2) gives
    // 2 + 1 = 3; every pay kind other than 0 counts as bonus.
    if (itemGroup != 1 && itemGroup != 2)
        return -1;
    return (shikyuKubun == 0 ? 0 : 2) + (itemGroup == 1 ? 0 : 1);
}

QString funcZenkakuNumber(int n)
{
    return funcZenkaku(QString::number(n));
}

QString funcKoteiRefText(const QString& group, const QString& row, int col)
{
    return group + QStringLiteral("：") + row + QStringLiteral("：") + funcZenkakuNumber(col);
}

std::optional<TKoteiCell> funcKoteiCell(const db::Database& company, int rec, int col)
{
    // The column number becomes part of a field name in the SQL text, where a bind parameter
    // cannot stand, so the range check has to come before the query is built. Column 3 reads
    // Tanka3.
    if (rec == 0 || col < 1 || col > 10)
        return std::nullopt;
    db::Query q(company, QStringLiteral("SELECT GroupNM, BunruiNM, Tanka%1 FROM tKoteiT WHERE SearchKey = :K").arg(col));
    q.bind(QStringLiteral("K"), rec);
    q.open();
    if (q.eof())
        return std::nullopt;
    return TKoteiCell{q.field(0).asString(), q.field(1).asString(), qint64(std::llround(q.field(2).asCurrency()))};
}

TTankaLists funcKojinTankaRead(const db::Database& company, int syainKey, int sikyuKbn)
{
    const int system = qBound(0, sikyuKbn, 3);
    QHash<int, Stored> stored;
    if (syainKey != 0) {
        db::Query s(company, QStringLiteral("SELECT Komoku, Tanka, InputKbn, KoteiTRec, KoteiTCol FROM tSKoteiT "
                                            "WHERE Syain = :K ORDER BY SikyuKbn, KomokuKbn, RowID"));
        s.bind(QStringLiteral("K"), syainKey);
        for (s.open(); !s.eof(); s.next()) {
            const int item = s.field(0).asInteger();
            // The first row of an item in the query's order wins; a later duplicate is ignored.
            if (!stored.contains(item))
                stored.insert(item, {qint64(std::llround(s.field(1).asCurrency())), s.field(2).asBoolean(),
                                     s.field(3).asInteger(), s.field(4).asInteger()});
        }
    }
    // The ShikyuTaikei columns count from 1, so system 0 reads ShikyuTaikei1. The last OR brings
    // in the base item even when it fails the group or pay-system conditions, unless its ItemAttr
    // is 5.
    db::Query q(company, QStringLiteral("SELECT SearchKey, ShikyuKubun, ItemGroup, ItemMei FROM mKoumoku mk "
                                        "WHERE (mk.ItemGroup IN (1, 2) "
                                        "AND (mk.ItemAttr IN (0, 2) "
                                        "OR (mk.ItemKind <> 0 AND mk.KeisanKubun = 0 AND mk.ItemAttr = 4)) "
                                        "AND mk.ShikyuTaikei%1 = 1) "
                                        "OR (mk.SearchKey = :Base AND mk.ItemAttr <> 5) "
                                        "ORDER BY mk.ShikyuKubun, mk.ItemGroup, mk.SortKey")
                             .arg(system + 1));
    q.bind(QStringLiteral("Base"), baseItemOf(system));
    TTankaLists lists;
    QHash<int, std::optional<TKoteiCell>> cells;
    for (q.open(); !q.eof(); q.next()) {
        const int list = funcTankaListOf(q.field(1).asInteger(), q.field(2).asInteger());
        // The base item is selected without a group test, so an item whose group has no list must
        // be dropped before the result is used as an index.
        if (list < 0)
            continue;
        TSKoteiRow row;
        row.komoku = q.field(0).asInteger();
        row.itemMei = q.field(3).asString();
        const auto it = stored.constFind(row.komoku);
        if (it != stored.constEnd()) {
            row.tanka = it->tanka;
            row.inputKbn = it->inputKbn;
            row.koteiTRec = it->rec;
            row.koteiTCol = it->col;
            if (it->rec != 0) {
                const std::optional<TKoteiCell> cell = funcKoteiCell(company, it->rec, it->col);
                if (cell)
                    row.refText = funcKoteiRefText(cell->groupNM, cell->bunruiNM, it->col);
            }
        }
        lists[size_t(list)].push_back(row);
    }
    return lists;
}

void procTankaAmountLeft(TSKoteiRow& row, bool hasReference, const std::optional<TKoteiCell>& cell)
{
    if (hasReference) {
        if (cell)
            row.inputKbn = row.tanka != cell->tanka;
        return;
    }
    row.inputKbn = row.tanka != 0;
}

void procTankaCheckClick(TSKoteiRow& row, bool hasReference, const std::optional<TKoteiCell>& cell)
{
    if (row.inputKbn) {
        // With a cell of 1000, checking an amount of 1000 is undone because nothing differs, while
        // 1200 stays checked. If the referenced row is missing there is nothing to compare with,
        // and the check stays.
        if (hasReference ? (cell && row.tanka == cell->tanka) : row.tanka == 0)
            row.inputKbn = false;
        return;
    }
    if (hasReference) {
        if (cell)
            row.tanka = cell->tanka;
    } else {
        row.tanka = 0;
    }
}

void procTankaPick(TSKoteiRow& row, int rec, int col, const TKoteiCell& cell)
{
    row.tanka = cell.tanka;
    row.inputKbn = false;
    row.refText = funcKoteiRefText(cell.groupNM, cell.bunruiNM, col);
    row.koteiTRec = rec;
    row.koteiTCol = col;
}

bool procTankaRowClear(TSKoteiRow& row)
{
    // Either number being 0 counts as no reference, so an amount typed without one survives the
    // call.
    if (row.koteiTRec == 0 || row.koteiTCol == 0)
        return false;
    row.tanka = 0;
    row.inputKbn = false;
    row.refText.clear();
    row.koteiTRec = row.koteiTCol = 0;
    return true;
}

std::vector<TTankaChg> funcTankaChgInit(const std::vector<TSKoteiRow>& rows)
{
    std::vector<TTankaChg> out;
    out.reserve(rows.size());
    for (const TSKoteiRow& r : rows)
        out.push_back({r.komoku, 0, 0, false});
    return out;
}

int funcTankaPayMonth(const TKaisyaDef& kaisya)
{
    // The result is the calendar month of the pay date, not the salary month: salary month 4 paid
    // in May gives 5. Without a valid pay date the salary month number itself is returned.
    const int month = kaisya.KyuyoSyoriMM != 0 ? kaisya.KyuyoSyoriMM : kaisya.KyuyoKaisiMM;
    const QDate d = toQDate(engine::kyuyoSikyu(month));
    return d.isValid() ? d.month() : month;
}

void procTankaChgAfterPick(const db::Database& company, int syainKey, int raiseMonth, bool currentFinalised,
                           const TSKoteiRow& row, TTankaChg& entry)
{
    const int pay = funcTankaPayMonth(KaisyaDef);
    if (raiseMonth == pay && !currentFinalised)
        return;
    db::Query q(company, QStringLiteral("SELECT KoteiTRec, KoteiTCol FROM tSKoteiT WHERE Syain = :S AND Komoku = :K"));
    q.bind(QStringLiteral("S"), syainKey);
    q.bind(QStringLiteral("K"), row.komoku);
    q.open();
    if (q.eof())
        return;
    // Going back to the stored reference cancels an earlier OK, and clearing asked lets a later,
    // different pick raise the question again.
    if (q.field(0).asInteger() == row.koteiTRec && q.field(1).asInteger() == row.koteiTCol) {
        entry.rec = entry.col = 0;
        entry.asked = false;
        return;
    }
    if (entry.asked)
        return;
    // Only OK fills the entry. After a refusal asked is still false, so the next differing pick
    // asks again.
    if (funcMsgDlg(QStringLiteral("項目［") + row.itemMei + QStringLiteral("］の単価種類が変更されました。,") +
                       QStringLiteral("過去明細情報に保存されている遡及対象期間（昇給月から最終確定月まで）の単価種類の変更も行いますか？,,") +
                       QStringLiteral("※ＯＫを押した場合、遡及計算時における遡及金額の結果が変わるので注意が必要です。,") +
                       QStringLiteral("※遡及計算はオプション機能です。"),
                   MsgKind::Confirmation)) {
        entry.rec = row.koteiTRec;
        entry.col = row.koteiTCol;
        entry.asked = true;
    }
}

void procTankaAfterKotei(const db::Database& company, TTankaLists& fresh, const TTankaLists& remembered)
{
    for (size_t l = 0; l < fresh.size(); ++l) {
        QHash<int, const TSKoteiRow*> old;
        for (const TSKoteiRow& r : remembered[l])
            old.insert(r.komoku, &r);
        for (TSKoteiRow& row : fresh[l]) {
            const TSKoteiRow* was = old.value(row.komoku);
            if (!was)
                continue;
            if (was->koteiTRec != 0 && was->koteiTCol != 0) {
                const std::optional<TKoteiCell> cell = funcKoteiCell(company, was->koteiTRec, was->koteiTCol);
                if (!cell)
                    continue;
                // A remembered hand amount of 1200 against a cell of 1000 is kept with its mark.
                // If the cell has meanwhile become 1200, or the amount was not typed, the row
                // follows the cell and the mark goes.
                if (was->inputKbn && was->tanka != cell->tanka) {
                    row.tanka = was->tanka;
                    row.inputKbn = true;
                    row.refText = was->refText;
                } else {
                    row.tanka = cell->tanka;
                    row.inputKbn = false;
                    row.refText = funcKoteiRefText(cell->groupNM, cell->bunruiNM, was->koteiTCol);
                }
                row.koteiTRec = was->koteiTRec;
                row.koteiTCol = was->koteiTCol;
            } else {
                row.tanka = was->tanka;
                row.inputKbn = was->inputKbn;
                row.refText = was->refText;
                row.koteiTRec = was->koteiTRec;
                row.koteiTCol = was->koteiTCol;
            }
        }
    }
}

void procTankaAfterKoumoku(TTankaLists& fresh, const TTankaLists& remembered)
{
    for (size_t l = 0; l < fresh.size(); ++l) {
        QHash<int, const TSKoteiRow*> old;
        for (const TSKoteiRow& r : remembered[l])
            old.insert(r.komoku, &r);
        for (TSKoteiRow& row : fresh[l]) {
            if (const TSKoteiRow* was = old.value(row.komoku)) {
                // The remembered row overwrites everything, so the freshly read name is set aside
                // first; otherwise an item renamed in the meantime would show its old name.
                const QString name = row.itemMei;
                row = *was;
                row.itemMei = name;
            }
        }
    }
}

}  // namespace wd::masters
