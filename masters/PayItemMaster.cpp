/*
 * Maintains the rows of mKoumoku, which form ordered lists by pay kind and group, and answers
 * where an item is used. A caller gets a state from funcUseCheck, turns it into a refusal text
 * with useRefusal, and hands the finding back as unusedFound when it saves or deletes. Changes of
 * order are worked out as a map from key to new place and written by placeRows, within the
 * transaction of the calling routine. Attribute 5 takes an item out of its list, and restoreItems
 * puts it back at the end. Queries on stored payslips depend on the processing month and round in
 * the global KaisyaDef.
 */
#include "masters/PayItemMaster.h"

#include "foundation/formula/FormulaLanguage.h"

#include "foundation/core/ClosingFlags.h"
#include "foundation/core/uFunction.h"
#include "foundation/core/uGfunc.h"
#include "foundation/core/uGlobal.h"
#include "platform/db/Database.h"
#include "platform/db/Query.h"
#include "platform/db/Table.h"
#include "schema/CompanyLayouts.h"

#include <algorithm>
#include <map>

namespace wd::masters {

using namespace wd::formula;

namespace {

const QString kItems = QStringLiteral("mKoumoku.db");

// The slots of a layout and of a payslip, group by group.
struct SlotArea {
    // Column name stems: the slot number from 1 to count is appended, so "KintaiKey" stands for
    // KintaiKey1 to KintaiKey20.
    const char* layoutField;  // tMeisaiDesign
    const char* keyField;     // tMeisai
    const char* valueField;
    int count;
};
// The order is fixed: clearPayslipSlots uses the item group, 0 to 3, as the index into this array.
// Each count must match the columns of both tables, since the queries name every slot up to it.
constexpr SlotArea kAreas[4] = {
    {"Kintai", "KintaiKey", "KintaiJikan", 20},
    {"Sikyu", "SikyuKey", "SikyuKin", 35},
    {"koujo", "KoujoKey", "KoujoKin", 28},
    {"Gokei", "GokeiKey", "GokeiKin", 7},
};

// Builds one OR condition over all 90 slots (20 + 35 + 28 + 7), each term using the same :Key, so
// the caller binds it once. withValue matters for payslips only; layouts have no value columns
// here.
QString anySlotHolds(bool payslip, bool withValue)
{
    QStringList terms;
    for (const SlotArea& a : kAreas) {
        for (int n = 1; n <= a.count; ++n) {
            // With a value asked for, key and amount are compared within the same slot: KintaiKey3
            // goes with KintaiJikan3. A null amount counts as zero and so does not make the slot a
            // use.
            if (!payslip)
                terms << QStringLiteral("\"%1%2\" = :Key").arg(QLatin1String(a.layoutField)).arg(n);
            else if (withValue)
                terms << QStringLiteral("(\"%1%3\" = :Key AND COALESCE(\"%2%3\", 0) <> 0)")
                             .arg(QLatin1String(a.keyField), QLatin1String(a.valueField), QString::number(n));
            else
                terms << QStringLiteral("\"%1%2\" = :Key").arg(QLatin1String(a.keyField)).arg(n);
        }
    }
    // The parentheses keep the ORs together when a caller puts another condition in front with
    // AND.
    return QLatin1Char('(') + terms.join(QLatin1String(" OR ")) + QLatin1Char(')');
}

// The payslips of the months and rounds before the one in process, and of
// the one in process once it is finalised: those are the stored ones.
QString storedRounds()
{
    // Both limits are exclusive, and bindRounds supplies them, so a query built on this text needs
    // that call before it runs. The outer parentheses let it be joined with AND.
    return QStringLiteral("((ShikyuKubun = 0 AND ShikyuKai < :SalaryLimit) OR "
                          "(ShikyuKubun = 1 AND ShikyuKai < :BonusLimit))");
}

// Turns the month and round in process into the exclusive limits of storedRounds. With month 5
// still open the limit is 5 and months up to 4 count as stored; once month 5 is closed the limit
// is 6 and it counts too.
void bindRounds(const db::Database& company, db::Query& q)
{
    const int month = KaisyaDef.KyuyoSyoriMM;
    const int round = KaisyaDef.SyoyoSyoriKai;
    // A month or round of 0 has no closing flag to ask for, and a flag that cannot be had counts
    // as open, which leaves the current one out of the stored payslips.
    const bool monthClosed = month > 0 && closingFlag(company, ClosingKind::Salary, month).value_or(false);
    const bool roundClosed = round > 0 && closingFlag(company, ClosingKind::Bonus, round).value_or(false);
    q.bind(QStringLiteral("SalaryLimit"), monthClosed ? month + 1 : month);
    q.bind(QStringLiteral("BonusLimit"), roundClosed ? round + 1 : round);
}

// Runs a SELECT COUNT(*) whose parameters are already bound. A result without a row gives 0.
int countOf(db::Query& q)
{
    q.open();
    return q.eof() ? 0 : q.field(0).asInteger();
}

// The places of the hidden system rows, as text to append to an existing condition; hence the
// leading AND, and an empty string for groups that have none.
QString notReserved(int group)
{
    if (group == kAttendance)
        return QStringLiteral(" AND NOT (SortKey BETWEEN 81 AND 84)");
    if (group == kPayment)
        return QStringLiteral(" AND NOT (SortKey BETWEEN 121 AND 124)");
    return QString();
}

// Decides what belongs to a list: items of the kind and group that are not unused (5), less the
// hidden rows for salary. payItemList and listPlaces both build on it, so the places shown and the
// places renumbered cover the same rows. The caller binds :Kind and :Group.
QString listCondition(int payKind, int group)
{
    return QStringLiteral("ShikyuKubun = :Kind AND ItemGroup = :Group AND ItemAttr <> 5") +
           (payKind == kSalary ? notReserved(group) : QString());
}

// Rewrites places of one list: each key gets its new place. Rows pass
// through places of their own below zero, so that the unique index on
// (kind, group, place) never sees two rows on one place.
void placeRows(const db::Database& company, const std::map<int, int>& newPlace)
{
    // Takes any mix of moves, including swaps. If key 7 goes from place 1 to 2 and key 9 from 2 to
    // 1, they first stand at -7 and -9, then take 2 and 1. Keys must be positive and distinct for
    // the interim places to be free, and the caller's transaction must cover both passes, or a
    // failure could leave negative places behind.
    db::Query q(company, QStringLiteral("UPDATE mKoumoku SET SortKey = :Place WHERE SearchKey = :Key"));
    for (const auto& [key, place] : newPlace) {
        q.bind(QStringLiteral("Place"), -key);
        q.bind(QStringLiteral("Key"), key);
        q.execSQL();
    }
    // The second pass may start only when every row has left its old place; merging the two loops
    // would let a row land on a place still held.
    for (const auto& [key, place] : newPlace) {
        q.bind(QStringLiteral("Place"), place);
        q.bind(QStringLiteral("Key"), key);
        q.execSQL();
    }
}

// The list's keys by place (the item `except` left out).
std::vector<std::pair<int, int>> listPlaces(const db::Database& company, int payKind, int group, int except = 0)
{
    // The default except of 0 leaves nobody out as long as keys start at 1. The pairs are (place,
    // key), the reverse of the map placeRows takes.
    db::Query q(company, QStringLiteral("SELECT SortKey, SearchKey FROM mKoumoku WHERE ") + listCondition(payKind, group) +
                             QStringLiteral(" AND SearchKey <> :Except ORDER BY SortKey"));
    q.bind(QStringLiteral("Kind"), payKind);
    q.bind(QStringLiteral("Group"), group);
    q.bind(QStringLiteral("Except"), except);
    std::vector<std::pair<int, int>> out;
    for (q.open(); !q.eof(); q.next())
        out.emplace_back(q.field(0).asInteger(), q.field(1).asInteger());
    return out;
}

// The rows after place p move up one place.
void closeGap(const db::Database& company, int payKind, int group, int p, int except)
{
    // The item must already have left place p, otherwise the first row moved up would meet it
    // there. With p = 3 and rows at 1, 2, 4 and 5, the row at 4 goes to 3 and the one at 5 to 4;
    // rows before p are not written.
    std::map<int, int> moves;
    for (const auto& [place, key] : listPlaces(company, payKind, group, except))
        if (place > p)
            moves[key] = place - 1;
    placeRows(company, moves);
}

// The first place from 1001 up that no row of the table holds; 0 when all
// are held.
int freeUnusedPlace(const db::Database& company)
{
    // Searches the whole table and not one list, so an unused place is given out once across all
    // kinds and groups.
    db::Query q(company, QStringLiteral("SELECT SortKey FROM mKoumoku WHERE SortKey BETWEEN :From AND :To ORDER BY SortKey"));
    q.bind(QStringLiteral("From"), kUnusedSortFirst);
    q.bind(QStringLiteral("To"), kUnusedSortLast);
    int next = kUnusedSortFirst;
    // Walks the held places in ascending order while next is the lowest one not yet seen. With
    // 1001, 1002 and 1004 held, next reaches 1003 and the loop stops at 1004. A place held by two
    // lists comes up twice; the second time it is below next and changes nothing.
    for (q.open(); !q.eof(); q.next()) {
        const int held = q.field(0).asInteger();
        if (held > next)
            break;
        if (held == next)
            ++next;
    }
    return next <= kUnusedSortLast ? next : 0;
}

// Compares with every group of the pay kind, and with unused items too, since neither group nor
// attribute is in the condition. The item's own key is left out so that saving it under its
// present name passes; a new item comes with key 0 or less and is compared with all.
bool nameInUse(const db::Database& company, int payKind, const QString& name, int key)
{
    db::Query q(company, QStringLiteral("SELECT COUNT(*) FROM mKoumoku WHERE ShikyuKubun = :Kind AND ItemMei = :Name "
                                        "AND SearchKey <> :Key AND NOT (SortKey BETWEEN 81 AND 84) "
                                        "AND NOT (SortKey BETWEEN 121 AND 124)"));
    q.bind(QStringLiteral("Kind"), payKind);
    q.bind(QStringLiteral("Name"), name);
    q.bind(QStringLiteral("Key"), key);
    return countOf(q) > 0;
}

}  // namespace

// ---------------------------------------------------------------------------

std::vector<ListedItem> payItemList(const db::Database& company, int payKind, int group)
{
    db::Query q(company, QStringLiteral("SELECT SearchKey, SortKey, ItemMei, SystemKubun, ItemAttr FROM mKoumoku WHERE ") +
                             listCondition(payKind, group) + QStringLiteral(" ORDER BY SortKey"));
    q.bind(QStringLiteral("Kind"), payKind);
    q.bind(QStringLiteral("Group"), group);
    std::vector<ListedItem> out;
    for (q.open(); !q.eof(); q.next())
        out.push_back({q.field(0).asInteger(), q.field(1).asInteger(), q.field(2).asString(), q.field(3).asBoolean(),
                       q.field(4).asInteger()});
    return out;
}

RowValues readPayItem(const db::Database& company, int key)
{
    db::Table t(company, kItems);
    // A missing row is raised as an error, which lets deletePayItem and restoreItems give up
    // through their ordinary error path.
    if (!t.findKey({key}))
        throw db::DbError(db::ErrorCode::RecordNotFound, QStringLiteral("明細項目 %1 がありません。").arg(key));
    return RowValues::read(t);
}

// Only builds the values; nothing is written until funcUpdateRecord, which takes the SearchKey of
// 0 as the mark of a new item and then draws its key and sign.
RowValues newPayItem(int payKind, int group, int listCount)
{
    const bool salaryAttendance = payKind == kSalary && group == kAttendance;
    RowValues r;
    r.set(QStringLiteral("SearchKey"), 0)
        .set(QStringLiteral("SortKey"), listCount + 1)
        .set(QStringLiteral("ShikyuKubun"), payKind)
        .set(QStringLiteral("ItemGroup"), group)
        .set(QStringLiteral("ItemSign"), QString())
        .set(QStringLiteral("ItemMei"), QString())
        .set(QStringLiteral("ItemRyaku"), QString())
        .set(QStringLiteral("SystemKubun"), false)
        .set(QStringLiteral("ItemAttr"), group == kAttendance ? Attr::Variable : Attr::Fixed)
        .set(QStringLiteral("ItemTani"), 0);
    for (int n = 1; n <= 4; ++n)
        r.set(QStringLiteral("ShikyuTaikei%1").arg(n), true);
    // For salary attendance both KazeiKubun and HousyuGetugaku start as false, which
    // overtimeClassOf reads as kNoOvertime.
    r.set(QStringLiteral("UseKubun"), true)
        .set(QStringLiteral("PrnKubun"), 0)
        .set(QStringLiteral("KisoKubun"), 2)
        .set(QStringLiteral("KazeiKubun"), !salaryAttendance)
        .set(QStringLiteral("HousyuGetugaku"), !salaryAttendance);
    for (const char* f : {"GetugakuHenkou", "KoyouHoken", "JireiKubun", "SyouyoKeisan", "HiwariKeisan", "KyuShikyuObj",
                          "KyuKoujoObj"})
        r.set(QString::fromLatin1(f), true);
    r.set(QStringLiteral("PrintFlg"), false).set(QStringLiteral("SyahoKubun"), 2).set(QStringLiteral("YakuinHosyu"), false);
    // UseKubun10 is left out of this run and set further down together with UseKubun14.
    for (int n : {1, 2, 3, 4, 5, 6, 7, 8, 9, 11, 12, 13})
        r.set(QStringLiteral("UseKubun%1").arg(n), true);
    for (const char* f : {"KeisanSikiTrue", "KeisanSikiTrueG", "KeisanSikiFalse", "KeisanSikiFalseG", "JyoukenSiki",
                          "JyoukenSikiG"})
        r.set(QString::fromLatin1(f), QString());
    r.set(QStringLiteral("HasuuKubun"), 0)
        .set(QStringLiteral("HasuuKubun2"), 0)
        .set(QStringLiteral("SyukeiKubun"), 0)
        .set(QStringLiteral("UseKubun10"), true)
        .set(QStringLiteral("ItemKind"), 0)
        .set(QStringLiteral("KeisanKubun"), 0)
        .set(QStringLiteral("SokyuObj"), true)
        .set(QStringLiteral("UseKubun14"), true)
        .set(QStringLiteral("SyoukyuLag"), 0);
    return r;
}

FieldRule funcItemNameRule(int group)
{
    // The limit is taken from the column of the table layout, so it follows a change there;
    // attendance names stay at 10 bytes at most even when the column holds more.
    const int stored = funcColumnBytes(schema::layouts::mKoumoku(), QStringLiteral("ItemMei"));
    // A blank name is the save's to refuse, with its own message.
    return FieldRule::text(QStringLiteral("項目名"), group == kAttendance ? std::min(10, stored) : stored);
}

FieldRule funcItemRyakuRule()
{
    return FieldRule::text(QStringLiteral("項目名略称"), funcColumnBytes(schema::layouts::mKoumoku(), QStringLiteral("ItemRyaku")));
}

FieldRule funcSyoukyuLagRule()
{
    return FieldRule::count(QStringLiteral("昇給遅数"), 0, 12).withMessage(QStringLiteral("入力した値は有効ではありません。（0 ～ 12）"));
}

// Stops at the first finding, so the user gets one message at a time. The code returned also tells
// the caller which field it concerns: kNameMissing covers a blank name as well as a name or short
// name that its rule refuses.
int funcInputCheck(const RowValues& item, const QString& lagText)
{
    if (funcTrim(item.s(QStringLiteral("ItemMei"))).isEmpty()) {
        funcMsgDlg(QStringLiteral("項目名が未入力です。"), MsgKind::Warning);
        return kNameMissing;
    }
    const int group = item.i(QStringLiteral("ItemGroup"));
    const FieldRules names{{QStringLiteral("ItemMei"), funcItemNameRule(group)},
                           {QStringLiteral("ItemRyaku"), funcItemRyakuRule()}};
    if (!names.fits({{QStringLiteral("ItemMei"), item.s(QStringLiteral("ItemMei"))},
                     {QStringLiteral("ItemRyaku"), item.s(QStringLiteral("ItemRyaku"))}}))
        return kNameMissing;
    // The lag is checked from the raw text of the input field, and only where it applies. The
    // number read here is dropped; funcUpdateRecord takes the value from payRaiseLag in the edit.
    if ((group == kPayment || group == kDeduction) && item.b(QStringLiteral("SokyuObj"))) {
        FieldValue lag;
        QString message;
        if (funcReadField(funcSyoukyuLagRule(), lagText, lag, message) == FieldRead::Refused) {
            funcMsgDlg(message, MsgKind::Warning);
            return group == kPayment ? kPaymentLag : kDeductionLag;
        }
    }
    return kInputOk;
}

// ---------------------------------------------------------------------------

int useState(bool payslips, bool layouts, bool formulas, bool pastAmounts)
{
    // Each combination of findings has its own number, not a sum of bits: formulas alone give 4,
    // layouts alone 3, both together 7, and all three 1. The case labels in useRefusal rely on
    // these numbers and must change with them.
    static const int byFindings[2][2][2] = {
        // [payslips][layouts][formulas]
        {{8, 4}, {3, 7}},
        {{2, 6}, {5, 1}},
    };
    // Past amounts shift the state by 8: layouts with past amounts give 3 + 8 = 11, and past
    // amounts alone 8 + 8 = 16.
    return byFindings[payslips][layouts][formulas] + (pastAmounts ? 8 : 0);
}

// The -1 of a failed funcUseCheck is not free, so an error does not let an operation through here.
bool stateIsFree(int state)
{
    return state == 0 || state == 8;
}

namespace {

// Looks only at formulas of groups 1 and 2 whose attribute is 4; text left in the formula fields
// of other items does not count as use.
bool formulasUse(const db::Database& company, const QString& sign)
{
    db::Query q(company, QStringLiteral("SELECT JyoukenSiki, KeisanSikiTrue, KeisanSikiFalse FROM mKoumoku "
                                        "WHERE ItemGroup IN (1, 2) AND ItemAttr = 4"));
    for (q.open(); !q.eof(); q.next()) {
        for (int c = 0; c < 3; ++c) {
            for (QString code : scanOperands(q.field(c).asString())) {
                // A code may carry a trailing K in the formula. It is cut before comparing, so an
                // item counts as used under either spelling.
                if (code.endsWith(QLatin1Char('K')))
                    code.chop(1);
                if (code == sign)
                    return true;
            }
        }
    }
    return false;
}

bool pastAmountsName(const db::Database& company, int key)
{
    db::Query q(company, QStringLiteral("SELECT COUNT(*) FROM tBMFreeItem WHERE KoumokuKey = :Key"));
    q.bind(QStringLiteral("Key"), key);
    return countOf(q) > 0;
}

}  // namespace

// Looks in all places even after a find, because the state depends on the combination. A payslip
// counts only if it is a stored one and the item's slot has a nonzero amount.
int funcUseCheck(const db::Database& company, int key, const QString& sign, const QString& caption)
{
    // A key of 0 also stands in emptied slots, so an item not yet saved would seem to be used; it
    // is answered without a query.
    if (key < 1)
        return 0;
    bool payslips = false, layouts = false, formulas = false;
    try {
        db::Query p(company, QStringLiteral("SELECT COUNT(*) FROM tMeisai WHERE ") + storedRounds() +
                                 QStringLiteral(" AND ") + anySlotHolds(true, true));
        p.bind(QStringLiteral("Key"), key);
        bindRounds(company, p);
        payslips = countOf(p) > 0;
        layouts = !layoutsHolding(company, key).isEmpty();
        formulas = formulasUse(company, sign);
    } catch (const db::DbError& e) {
        procDBEngineError(e, caption, QStringLiteral("funcUseCheck"));
        return -1;
    }
    // Checked in a block of its own so that an error is reported under the name
    // funcBMFreeUseCheck.
    bool past = false;
    try {
        past = pastAmountsName(company, key);
    } catch (const db::DbError& e) {
        procDBEngineError(e, caption, QStringLiteral("funcBMFreeUseCheck"));
        return -1;
    }
    return useState(payslips, layouts, formulas, past);
}

bool funcBMFreeUseCheck(const db::Database& company, int key, const QString& caption)
{
    try {
        return !pastAmountsName(company, key);
    } catch (const db::DbError& e) {
        procDBEngineError(e, caption, QStringLiteral("funcBMFreeUseCheck"));
        return false;
    }
}

// When several uses are found at once, only one reason is given, in the order payslips, layouts,
// formulas, past amounts. State 7 (layouts and formulas) therefore speaks of layouts, and formulas
// come up at the next attempt.
QString useRefusal(int state, const QString& name, UseAction action)
{
    enum Where { None, Payslips, Layouts, Formulas, PastAmounts };
    Where where = None;
    switch (state) {
    case 1: case 2: case 5: case 6: case 9: case 10: case 13: case 14: where = Payslips; break;
    case 3: case 7: case 11: case 15: where = Layouts; break;
    case 4: case 12: where = Formulas; break;
    case 16: where = PastAmounts; break;
    // States 0 and 8 end here, but so does the -1 of a failed check. The empty text is then no
    // permission, and the caller has to stop on -1 by itself.
    default: break;
    }
    QString text;
    switch (action) {
    case UseAction::MakeUnused:
        switch (where) {
        case Payslips: text = QStringLiteral(" は明細書で使用中の為、属性を未使用にする事はできません。"); break;
        case Layouts:
            text = QStringLiteral(" は明細書設計で使用中の為、属性を未使用にする事はできません。,"
                                  "属性を未使用にする場合は明細書設計変更後に行って下さい。");
            break;
        case Formulas:
            text = QStringLiteral(" は計算式設定で使用中の為、属性を未使用にする事はできません。,"
                                  "属性を未使用にする場合は計算式設定変更後に行って下さい。");
            break;
        case PastAmounts:
            text = QStringLiteral(" は過去明細金額設定で使用中の為、属性を未使用にする事はできません。,"
                                  "属性を未使用にする場合は過去明細金額設定変更後に行って下さい。");
            break;
        case None: break;
        }
        break;
    // Formulas and past amounts do not stand in the way of leaving an item unprinted, so those
    // states give an empty text.
    case UseAction::NotPrinted:
        if (where == Payslips)
            text = QStringLiteral(" は明細書で使用中の為、□印刷しないをチェックする事はできません。");
        else if (where == Layouts)
            text = QStringLiteral(" は明細書設計で使用中の為、□印刷しないをチェックする事はできません。,"
                                  "□印刷しないをチェックする場合は明細書設計変更後に行って下さい。");
        break;
    case UseAction::Delete:
        switch (where) {
        case Payslips: text = QStringLiteral(" は明細書で使用されている為、削除は実行されません。"); break;
        case Layouts:
            text = QStringLiteral(" は明細書設計で使用中の為、削除は実行されません。,削除する場合は明細書設計変更後に行って下さい。");
            break;
        case Formulas:
            text = QStringLiteral(" は計算式設定で使用中の為、削除は実行されません。,削除する場合は計算式設定変更後に行って下さい。");
            break;
        case PastAmounts:
            text = QStringLiteral(" は過去明細金額設定で使用中の為、削除は実行されません。,"
                                  "削除する場合は過去明細金額設定変更後に行って下さい。");
            break;
        case None: break;
        }
        break;
    }
    return text.isEmpty() ? text : QStringLiteral("項目：") + name + text;
}

// Uses the same round limits as funcUseCheck. After that check has found no use, the slots met
// here are those it passed over for having no amount.
void clearPayslipSlots(const db::Database& company, int key, int group)
{
    // Without this a key of 0 would match every empty slot, and a group outside 0 to 3 would read
    // past kAreas.
    if (key < 1 || group < 0 || group > 3)
        return;
    const SlotArea& area = kAreas[group];
    // One UPDATE per slot column, 35 for a payment item. Each row is tested on the very column it
    // changes, so the keys of other items in the same payslip stay.
    for (int n = 1; n <= area.count; ++n) {
        const QString field = QStringLiteral("\"%1%2\"").arg(QLatin1String(area.keyField)).arg(n);
        db::Query q(company, QStringLiteral("UPDATE tMeisai SET %1 = 0 WHERE %1 = :Key AND ").arg(field) + storedRounds());
        q.bind(QStringLiteral("Key"), key);
        bindRounds(company, q);
        q.execSQL();
    }
}

// A layout that holds the item in several slots is returned once, since the slots are tested in
// one condition on the row.
QList<int> layoutsHolding(const db::Database& company, int key)
{
    db::Query q(company, QStringLiteral("SELECT SearchKey FROM tMeisaiDesign WHERE ") + anySlotHolds(false, false) +
                             QStringLiteral(" ORDER BY SearchKey"));
    q.bind(QStringLiteral("Key"), key);
    QList<int> out;
    for (q.open(); !q.eof(); q.next())
        out << q.field(0).asInteger();
    return out;
}

// ---------------------------------------------------------------------------

int overtimeClassOf(const RowValues& item)
{
    // The counterpart of the step in funcUpdateRecord that turns the class back into the two
    // flags; both must keep the same pairs: true and false is ordinary, both true is late night.
    // With KazeiKubun false the other flag is not looked at.
    const bool taxable = item.b(QStringLiteral("KazeiKubun"));
    const bool remuneration = item.b(QStringLiteral("HousyuGetugaku"));
    if (taxable && !remuneration)
        return kOrdinaryOvertime;
    if (taxable && remuneration)
        return kLateNightOvertime;
    return kNoOvertime;
}

// The steps build on each other: name check, key and sign, row, places, then what is carried over.
// It works on a copy, and edit.item is replaced only after the commit, so the caller still holds
// its own values after any other outcome. No use check is made here; the caller must have done it
// before asking for attribute 5.
PayItemSaveResult funcUpdateRecord(const db::Database& company, PayItemEdit& edit, const QString& caption)
{
    PayItemSaveResult result;
    RowValues item = edit.item;
    const int payKind = item.i(QStringLiteral("ShikyuKubun"));
    const int group = item.i(QStringLiteral("ItemGroup"));
    const QString name = item.s(QStringLiteral("ItemMei"));
    int key = item.i(QStringLiteral("SearchKey"));
    const bool isNew = key <= 0;
    try {
        db::Transaction tx(company);
        if (nameInUse(company, payKind, name, key)) {
            // The transaction ends before the dialog opens, so it is not held while the user reads
            // the message.
            tx.rollback();
            funcMsgDlg(QStringLiteral("項目名：") + name + QStringLiteral(" は登録されています。"), MsgKind::Warning);
            result.status = PayItemSaveResult::NameInUse;
            return result;
        }
        if (isNew) {
            std::int32_t drawn = 0;
            // No message is shown for this outcome; the caller learns of it from the status NoKey.
            if (!funcReCountDraw(company, QStringLiteral("KOMOKU"), drawn) || drawn < 1) {
                tx.rollback();
                result.status = PayItemSaveResult::NoKey;
                return result;
            }
            // The sign is derived from group and key, so it can only be set once the key is drawn.
            // The carry-over below then reads it from item.
            key = drawn;
            item.set(QStringLiteral("SearchKey"), key).set(QStringLiteral("ItemSign"), itemSignFor(group, key));
        }
        if (payKind == kSalary && (group == kPayment || group == kDeduction))
            item.set(QStringLiteral("SyoukyuLag"), edit.payRaiseLag);
        if (payKind == kSalary && group == kAttendance) {
            item.set(QStringLiteral("KazeiKubun"), edit.overtimeClass != kNoOvertime)
                .set(QStringLiteral("HousyuGetugaku"), edit.overtimeClass == kLateNightOvertime);
        }

        // An item made unused leaves its place at once, in this transaction,
        // so that what is carried over sees it as it will stay.
        const bool makeUnused = item.i(QStringLiteral("ItemAttr")) == Attr::Unused;
        // For a stored item the place is read again from the table, because the gap to close is
        // where the row stands now, which may differ from the edited copy if the list was
        // reordered meanwhile.
        int place = item.i(QStringLiteral("SortKey"));
        if (!isNew) {
            db::Table stored(company, kItems);
            if (stored.findKey({key}))
                place = stored.field(QStringLiteral("SortKey")).asInteger();
        }
        int unusedPlace = 0;
        if (makeUnused) {
            unusedPlace = freeUnusedPlace(company);
            // With every place from 1001 taken, the item stays at the end.
            item.set(QStringLiteral("SortKey"), unusedPlace > 0 ? unusedPlace : 0);
        }

        db::Table t(company, kItems);
        if (isNew) {
            t.append();
        } else {
            if (!t.findKey({key}))
                throw db::DbError(db::ErrorCode::RecordDeleted, QStringLiteral("明細項目 %1 は削除されています。").arg(key));
            t.edit();
        }
        // The row is written before closeGap runs: it has to be off its old place before the next
        // one moves up.
        item.write(t);
        t.post();

        if (makeUnused) {
            closeGap(company, payKind, group, place, key);
            // Place 0 was only a stopover. The end of the list is known once the gap is closed:
            // with 9 other items in use, the unused one goes to place 10.
            if (unusedPlace == 0) {
                const int end = int(listPlaces(company, payKind, group, key).size()) + 1;
                placeRows(company, {{key, end}});
                // Keeps the copy equal to the table, as it is handed back in edit.item.
                item.set(QStringLiteral("SortKey"), end);
            }
            if (edit.unusedFound)
                clearPayslipSlots(company, key, group);
        }

        const QString sign = item.s(QStringLiteral("ItemSign"));
        // The steps are chained with &&: after the first one that fails, the later ones are not
        // called, and the rollback below also takes back the row and the places.
        bool carried = carryFormulaNames(company, sign, name, edit.shownName, caption);
        for (int layout : layoutsHolding(company, key))
            carried = carried && carryCalculationOrder(company, layout, caption);
        carried = carried && carryFixedAmounts(company, key, edit.old, caption);
        if (!carried) {
            tx.rollback();
            result.status = PayItemSaveResult::Failed;
            return result;
        }
        tx.commit();
        edit.item = item;
        result.status = PayItemSaveResult::Saved;
        result.key = key;
        result.madeUnused = makeUnused;
    } catch (const db::DbError& e) {
        procDBEngineError(e, caption, QStringLiteral("funcUpdateRecord"));
        result.status = PayItemSaveResult::Failed;
    }
    return result;
}

// ---------------------------------------------------------------------------

bool funcKmkListUpdate(const db::Database& company, int payKind, int group, int mode, int from, int to,
                       const QString& caption)
{
    try {
        db::Transaction tx(company);
        const auto places = listPlaces(company, payKind, group);
        std::map<int, int> moves;
        // The item lands in front of the one at `to`. From 2 to 5, the items at 3 and 4 move up to
        // 2 and 3, the moved one takes 4, and the one at 5 stays. From 5 to 2, it takes 2 and the
        // items at 2, 3 and 4 move down to 3, 4 and 5. To send an item to the end, pass the last
        // place plus 1.
        if (mode == 1 && from != to) {
            for (const auto& [place, key] : places) {
                if (place == from)
                    moves[key] = from < to ? to - 1 : to;
                else if (from < to && place > from && place < to)
                    moves[key] = place - 1;
                else if (from > to && place >= to && place < from)
                    moves[key] = place + 1;
            }
        } else if (mode == 2) {
            // The row at `from` must be gone already, or the next one would move onto its place.
            for (const auto& [place, key] : places)
                if (place > from)
                    moves[key] = place - 1;
        }
        // With nothing to move, as when from equals to or mode is neither 1 nor 2, the map is
        // empty and the call still returns true.
        placeRows(company, moves);
        tx.commit();
        return true;
    } catch (const db::DbError& e) {
        procDBEngineError(e, caption, QStringLiteral("funcKmkListUpdate"));
        return false;
    }
}

// Does not ask whether the item is used; the caller decides that with funcUseCheck beforehand.
bool deletePayItem(const db::Database& company, int key, bool unusedFound, const QString& caption)
{
    try {
        db::Transaction tx(company);
        // Read first, because kind, group and place are needed after the row is gone. An item that
        // no longer exists ends here with a reported error.
        const RowValues item = readPayItem(company, key);
        const int group = item.i(QStringLiteral("ItemGroup"));
        db::Query prices(company, QStringLiteral("DELETE FROM tKeiTObj WHERE ShikyuCode = :Key"));
        prices.bind(QStringLiteral("Key"), key);
        prices.execSQL();
        if (unusedFound)
            clearPayslipSlots(company, key, group);
        db::Query row(company, QStringLiteral("DELETE FROM mKoumoku WHERE SearchKey = :Key"));
        row.bind(QStringLiteral("Key"), key);
        row.execSQL();
        // Comes after the DELETE, since the following row can take the place only when it is
        // empty.
        closeGap(company, item.i(QStringLiteral("ShikyuKubun")), group, item.i(QStringLiteral("SortKey")), key);
        tx.commit();
        return true;
    } catch (const db::DbError& e) {
        procDBEngineError(e, caption, QStringLiteral("bbtnDeleteClick"));
        return false;
    }
}

// ---------------------------------------------------------------------------

std::vector<UnusedItem> unusedItems(const db::Database& company, int group)
{
    std::vector<UnusedItem> out;
    // One query per pay kind keeps salary ahead of bonus and lets the hidden rows be left out for
    // salary only.
    for (int kind : {kSalary, kBonus}) {
        db::Query q(company, QStringLiteral("SELECT SearchKey, ItemMei FROM mKoumoku WHERE ShikyuKubun = :Kind "
                                            "AND ItemGroup = :Group AND ItemAttr = 5") +
                                 (kind == kSalary ? notReserved(group) : QString()) +
                                 QStringLiteral(" ORDER BY SearchKey"));
        q.bind(QStringLiteral("Kind"), kind);
        q.bind(QStringLiteral("Group"), group);
        for (q.open(); !q.eof(); q.next()) {
            UnusedItem u;
            u.key = q.field(0).asInteger();
            u.payKind = kind;
            u.group = group;
            // Attendance names are cut to 10, the others to 12, in line with the lengths
            // funcItemNameRule allows.
            u.text = QStringLiteral("　－　") + funcLeftStr(q.field(1).asString(), group == kAttendance ? 10 : 12) +
                     QStringLiteral("（") + payKindCaption(kind) + QStringLiteral("）");
            out.push_back(std::move(u));
        }
    }
    return out;
}

// Meant for items that are unused at the moment. One already in use would be counted in its own
// list and moved behind its end, leaving a gap where it stood.
bool restoreItems(const db::Database& company, const QList<int>& keys, const QString& caption)
{
    try {
        const int companyKey = readCompanyKey(company);
        const ItemLink link = readItemLink(company);
        db::Transaction tx(company);
        for (int key : keys) {
            const RowValues item = readPayItem(company, key);
            const int payKind = item.i(QStringLiteral("ShikyuKubun"));
            const int group = item.i(QStringLiteral("ItemGroup"));
            int attr = group == kAttendance ? Attr::Variable : Attr::Fixed;
            if (item.b(QStringLiteral("SystemKubun"))) {
                // A system item gets back the attribute that follows from its key, the link and
                // the company, not the one it had before it was made unused, which is not kept.
                attr = naturalAttribute(key, link, companyKey);
                // Without a natural attribute, or unused by its nature, the
                // item stays where it is.
                if (attr < 0 || attr == Attr::Unused)
                    continue;
            }
            // Counted afresh for each item, so that several going into one list line up: with 7 in
            // use the first gets place 8, the next finds 8 and gets 9.
            db::Query n(company, QStringLiteral("SELECT COUNT(*) FROM mKoumoku WHERE ShikyuKubun = :Kind "
                                                "AND ItemGroup = :Group AND ItemAttr <> 5") +
                                     notReserved(group));
            n.bind(QStringLiteral("Kind"), payKind);
            n.bind(QStringLiteral("Group"), group);
            const int inUse = countOf(n);
            // Attribute and place change in one statement, so the row does not enter the list
            // while still at its unused place.
            db::Query u(company, QStringLiteral("UPDATE mKoumoku SET ItemAttr = :Attr, SortKey = :Place WHERE SearchKey = :Key"));
            u.bind(QStringLiteral("Attr"), attr);
            u.bind(QStringLiteral("Place"), inUse + 1);
            u.bind(QStringLiteral("Key"), key);
            u.execSQL();
        }
        tx.commit();
        return true;
    } catch (const db::DbError& e) {
        procDBEngineError(e, caption, QStringLiteral("btnOkClick"));
        return false;
    }
}

// Group 0 is attendance. The attribute is not part of the condition, so unused items are among the
// choices as well.
std::vector<ItemKindChoice> itemKindList(const db::Database& company, int payKind)
{
    db::Query q(company, QStringLiteral("SELECT SearchKey, ItemMei FROM mKoumoku WHERE ShikyuKubun = :Kind "
                                        "AND ItemGroup = 0 AND NOT (SortKey BETWEEN 81 AND 84) ORDER BY SearchKey"));
    q.bind(QStringLiteral("Kind"), payKind);
    std::vector<ItemKindChoice> out;
    for (q.open(); !q.eof(); q.next())
        out.push_back({q.field(0).asInteger(), funcMidByte(q.field(1).asString(), 1, 10)});
    return out;
}

QList<int> funcItemAttrFilter(int key, const ItemLink& link, int companyKey)
{
    // A negative value means the item has no natural attribute. If the natural one is 5 itself,
    // the list has that single entry and not the same choice twice; a natural attribute of 1 gives
    // 1 and 5.
    const int natural = naturalAttribute(key, link, companyKey);
    if (natural < 0)
        return {0, 1, 2, 3, 4, 5, 6, 7};
    if (natural == Attr::Unused)
        return {Attr::Unused};
    return {natural, Attr::Unused};
}

}  // namespace wd::masters
