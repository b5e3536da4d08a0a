#include "masters/PayslipLayouts.h"

#include "masters/CarryOver.h"

#include "attendance/dmSG.h"
#include "attendance/uSGRec.h"
#include "attendance/uTimeCard.h"
#include "foundation/core/ClosingFlags.h"
#include "foundation/core/uFunction.h"
#include "foundation/core/uGfunc.h"
#include "foundation/core/uGlobal.h"
#include "platform/core/datetime.h"
#include "platform/db/Database.h"
#include "platform/db/Query.h"
#include "platform/db/Table.h"

#include <QHash>

namespace wd::masters {

namespace {

const QString kLayouts = QStringLiteral("tMeisaiDesign.DB");

// The health-insurance breakdown items sit at these deduction roles.
bool isHealthBreakdown(int key, const ItemLink& link)
{
    return link.isKoujo(key, {3, 4, 5, 6, 7, 8});
}

QHash<int, QString> itemNames(const db::Database& company)
{
    QHash<int, QString> names;
    db::Query q(company, QStringLiteral("SELECT SearchKey, ItemMei FROM mKoumoku"));
    for (q.open(); !q.eof(); q.next())
        names.insert(q.field(0).asInteger(), q.field(1).asString());
    return names;
}

double roundDown2(double v)
{
    return funcRoundDown(3, v);
}

QList<int> layoutEmployees(const db::Database& company, const QString& field, int layout)
{
    db::Query q(company, QStringLiteral("SELECT SearchKey FROM mSyain WHERE \"%1\" = :Layout ORDER BY SearchKey").arg(field));
    q.bind(QStringLiteral("Layout"), layout);
    QList<int> out;
    for (q.open(); !q.eof(); q.next())
        out << q.field(0).asInteger();
    return out;
}

// The attendance value of slot n of an employee's salary payslip of month.
std::optional<double> payslipAttendance(const db::Database& company, int syain, int month, int slot, int* keyOut = nullptr)
{
    db::Query q(company, QStringLiteral("SELECT \"KintaiKey%1\", \"KintaiJikan%1\" FROM tMeisai WHERE SyainKey = :S "
                                        "AND ShikyuKubun = 0 AND ShikyuKai = :M").arg(slot));
    q.bind(QStringLiteral("S"), syain);
    q.bind(QStringLiteral("M"), month);
    q.open();
    if (q.eof())
        return std::nullopt;
    if (keyOut)
        *keyOut = q.field(0).asInteger();
    return q.field(1).asFloat();
}

// The paid-leave corrections of the open salary month: an item taken out of
// its slot gives its days (hours) back to the balance, one put back takes
// them again.
void correctLeave(const db::Database& company, const LayoutView& saved, const LeaveSnapshot& snap, const ItemLink& link)
{
    const int month = KaisyaDef.KyuyoSyoriMM;
    const auto sign = [&](int slot, bool wasThere, int item) {
        if (slot == 0 || item == 0)
            return 0;
        const bool there = saved.at(kAttendance, slot - 1).key == item;
        if (wasThere && !there)
            return 1;
        if (!wasThere && there)
            return -1;
        return 0;
    };
    const QList<int> employees = layoutEmployees(company, QStringLiteral("KyuyoMeisai"), saved.key);
    const int daysSign = sign(snap.daysSlot, snap.daysWereThere, 4);
    const int hoursSign = sign(snap.hoursSlot, snap.hoursWereThere, link.kintai[13]);
    if (daysSign == 0 && hoursSign == 0)
        return;
    db::Table leave(company, QStringLiteral("tYukyu.DB"));
    for (int syain : employees) {
        if (!leave.findKey({syain}))
            continue;
        if (daysSign != 0) {
            const std::optional<double> v = payslipAttendance(company, syain, month, snap.daysSlot);
            const double b = v ? roundDown2(*v) : 0;
            if (b > 0) {
                leave.edit();
                leave.field(QStringLiteral("KonSyoka")).setAsFloat(roundDown2(leave.field(QStringLiteral("KonSyoka")).asFloat() - b * daysSign));
                leave.field(QStringLiteral("YukyuZan")).setAsFloat(roundDown2(leave.field(QStringLiteral("YukyuZan")).asFloat() + b * daysSign));
                leave.post();
            }
        }
        if (hoursSign != 0) {
            const std::optional<double> v = payslipAttendance(company, syain, month, snap.hoursSlot);
            const double b = v ? roundDown2(*v) : 0;
            if (b > 0) {
                const double z = roundDown2(leave.field(QStringLiteral("ZanTime")).asFloat());
                const double moved = hoursSign > 0 ? attendanceTimeDifference(0, b) : b;
                leave.edit();
                leave.field(QStringLiteral("ZanTime")).setAsFloat(attendanceTimeDifference(z, moved));
                leave.post();
            }
        }
    }
}

bool holdsAny(const LayoutView& v, const QList<int>& items)
{
    for (const LayoutSlot& s : v.areas[kAttendance])
        if (s.key != 0 && items.contains(s.key))
            return true;
    return false;
}

// Hand-edited overtime values of the attendance period of the open salary
// month go back to their calculated values when the layout newly holds one
// of the linked overtime items.
void resetOvertime(const db::Database& company, const LayoutView& saved, const LayoutView& shown, const ItemLink& link)
{
    QList<int> linked;
    for (int n = 17; n <= 20; ++n)
        if (link.kintai[size_t(n)] != 0)
            linked << link.kintai[size_t(n)];
    if (linked.isEmpty() || holdsAny(shown, linked) || !holdsAny(saved, linked))
        return;
    int month = KaisyaDef.KyuyoSyoriMM;
    if (month < 1)
        month = 1;
    else if (closingFlag(company, ClosingKind::Salary, month).value_or(false))
        ++month;
    if (month >= 13)
        return;
    const double closing[12] = {KaisyaDef.KyuyoSimebi01, KaisyaDef.KyuyoSimebi02, KaisyaDef.KyuyoSimebi03,
                                KaisyaDef.KyuyoSimebi04, KaisyaDef.KyuyoSimebi05, KaisyaDef.KyuyoSimebi06,
                                KaisyaDef.KyuyoSimebi07, KaisyaDef.KyuyoSimebi08, KaisyaDef.KyuyoSimebi09,
                                KaisyaDef.KyuyoSimebi10, KaisyaDef.KyuyoSimebi11, KaisyaDef.KyuyoSimebi12};
    const QDate to = toQDate(closing[month - 1]);
    if (!to.isValid())
        return;
    const QDate from = to.addMonths(-1).addDays(1);
    const auto ymd = [](const QDate& d) { return d.year() * 10000 + d.month() * 100 + d.day(); };
    db::Query q(company, QStringLiteral("UPDATE tTCValDD SET HandFlg = 0, Value_Disp = Value_Calc "
                                        "WHERE Hizuke BETWEEN :From AND :To "
                                        "AND Syain IN (SELECT s.SearchKey FROM mSyain s JOIN mSGSyain g ON g.SearchKey = s.SearchKey "
                                        "WHERE s.KyuyoMeisai = :Layout) "
                                        "AND Komoku IN (SELECT SearchKey FROM mKoumoku WHERE ItemTani = 2 AND KazeiKubun = 1)"));
    q.bind(QStringLiteral("From"), ymd(from));
    q.bind(QStringLiteral("To"), ymd(to));
    q.bind(QStringLiteral("Layout"), saved.key);
    q.execSQL();
}

}  // namespace

QString slotField(int area, int slot)
{
    static const char* const names[] = {"Kintai", "Sikyu", "koujo", "Gokei"};
    return QString::fromLatin1(names[area]) + QString::number(slot);
}

QString flagField(int area, int slot)
{
    static const char* const names[] = {"KintaiFlg", "SikyuFlg", "KoujoFlg", "GokeiFlg"};
    return QString::fromLatin1(names[area]) + QString::number(slot);
}

bool LayoutView::holds(int itemKey) const
{
    if (itemKey == 0)
        return false;
    for (const auto& area : areas)
        for (const LayoutSlot& s : area)
            if (s.key == itemKey)
                return true;
    return false;
}

std::vector<LayoutListed> layoutList(const db::Database& company, int kind)
{
    db::Query q(company, QStringLiteral("SELECT SearchKey, GroupNM FROM tMeisaiDesign WHERE Sikyukbn = :Kind ORDER BY SearchKey"));
    q.bind(QStringLiteral("Kind"), kind);
    std::vector<LayoutListed> out;
    for (q.open(); !q.eof(); q.next())
        out.push_back({q.field(0).asInteger(), q.field(1).asString()});
    return out;
}

LayoutView newLayoutView(int kind)
{
    LayoutView v;
    v.kind = kind;
    for (int a = 0; a < 4; ++a)
        v.areas[size_t(a)].assign(size_t(kAreaSlots[size_t(a)]), LayoutSlot());
    return v;
}

LayoutView readLayoutView(const db::Database& company, int key)
{
    db::Table t(company, kLayouts);
    if (!t.findKey({key}))
        throw db::DbError(db::ErrorCode::RecordNotFound, QStringLiteral("明細書グループ %1 がありません。").arg(key));
    LayoutView v = newLayoutView(t.field(QStringLiteral("Sikyukbn")).asInteger());
    v.key = key;
    v.name = t.field(QStringLiteral("GroupNM")).asString();
    const QHash<int, QString> names = itemNames(company);
    for (int a = 0; a < 4; ++a) {
        for (int n = 1; n <= kAreaSlots[size_t(a)]; ++n) {
            const int item = t.field(slotField(a, n)).asInteger();
            const auto it = names.constFind(item);
            if (item == 0 || it == names.constEnd())
                continue;
            v.at(a, n - 1) = {item, *it, t.field(flagField(a, n)).asBoolean()};
        }
    }
    return v;
}

LayoutView copyLayoutView(const LayoutView& from)
{
    LayoutView v = from;
    v.key = 0;
    v.name = funcMidByte(QStringLiteral("ｺﾋﾟｰ ") + from.name, 1, 20);
    return v;
}

std::vector<OfferedItem> offeredLayoutItems(const db::Database& company, int kind)
{
    db::Query q(company, QStringLiteral("SELECT SearchKey, ItemGroup, ItemMei FROM mKoumoku WHERE ShikyuKubun = :Kind "
                                        "AND ItemAttr <> 5 AND PrintFlg = 0 ORDER BY ItemGroup, SortKey"));
    q.bind(QStringLiteral("Kind"), kind);
    std::vector<OfferedItem> out;
    for (q.open(); !q.eof(); q.next()) {
        const int group = q.field(1).asInteger();
        if (group >= 0 && group <= 3)
            out.push_back({q.field(0).asInteger(), group, q.field(2).asString()});
    }
    return out;
}

Placement placeItem(LayoutView& view, int area, int slot, const OfferedItem& item, const ItemLink& link)
{
    if (item.group != area) {
        funcMsgDlg(QStringLiteral("項目：『") + item.name + QStringLiteral("』は『") + groupCaption(item.group) +
                       QStringLiteral("エリア』に設定して下さい。"),
                   MsgKind::Warning);
        return Placement::WrongArea;
    }
    LayoutSlot& target = view.at(area, slot);
    if (target.fixed) {
        funcMsgDlg(QStringLiteral("項目：『") + target.name + QStringLiteral("』は固定項目の為,変更は行えません。"), MsgKind::Warning);
        return Placement::FixedSlot;
    }
    if (view.holds(item.key)) {
        if (target.key == item.key) {
            target.key = 0;
            target.name.clear();
            return Placement::Emptied;
        }
        funcMsgDlg(QStringLiteral("項目：『") + item.name + QStringLiteral("』は既に設定されています。"), MsgKind::Warning);
        return Placement::AlreadySet;
    }
    target.key = item.key;
    target.name = item.name;
    if (area == kDeduction && isHealthBreakdown(item.key, link)) {
        funcMsgDlg(QStringLiteral("項目：『") + item.name + QStringLiteral("』は『健康保険』の内訳金額です。,") +
                       QStringLiteral("明細書に『健康保険』が設定されている場合は『社会保険料計』及び『控除額合計』") +
                       QStringLiteral("には反映されません。,") +
                       QStringLiteral("明細書に『健康保険』が設定されていない場合は『社会保険料計』及び『控除額合計』") +
                       QStringLiteral("に反映されます。"),
                   MsgKind::Information);
    }
    return Placement::Placed;
}

void clearSlot(LayoutView& view, int area, int slot)
{
    LayoutSlot& s = view.at(area, slot);
    s.key = 0;
    s.name.clear();
}

bool funcKeyCheck(const QString& name)
{
    // Half-width blanks and control characters do not make a name; a
    // full-width blank does.
    QString trimmed = name;
    while (!trimmed.isEmpty() && (trimmed.front() == QLatin1Char(' ') || trimmed.front().unicode() < 0x20))
        trimmed.remove(0, 1);
    while (!trimmed.isEmpty() && (trimmed.back() == QLatin1Char(' ') || trimmed.back().unicode() < 0x20))
        trimmed.chop(1);
    if (!trimmed.isEmpty())
        return true;
    funcMsgDlg(QStringLiteral("グループ名称が未入力です。"), MsgKind::Warning);
    return false;
}

// ---------------------------------------------------------------------------

namespace {

// The attendance months of the layout's employees tallied again inside the
// save, as their headers follow the layout's attendance slots.
void retallyAttendance(const db::Database& company, int layout, QStringList& messages)
{
    attendance::TSGTablesOpen open(company);
    // The attendance month depends on the salary layout only while the
    // attendance year is the payroll year.
    if (KaisyaDef.SyoriNen != attendance::SGPeriod.SGYear)
        return;
    attendance::procKintaiGetudoSet();
    attendance::procSyoriYMSet(attendance::SGPeriod.SGOpenYear, attendance::SGPeriod.SGOpenMonth);
    for (int syain : layoutEmployees(company, QStringLiteral("KyuyoMeisai"), layout))
        attendance::funcKintaiSyukei(syain, false, false, messages);
}

}  // namespace

LeaveSnapshot leaveSnapshot(const db::Database& company, const LayoutView& view, const ItemLink& link)
{
    LeaveSnapshot snap;
    if (view.key == 0 || KaisyaDef.KyuyoSyoriMM <= 0)
        return snap;
    const QList<int> employees = layoutEmployees(company, QStringLiteral("KyuyoMeisai"), view.key);
    if (employees.isEmpty())
        return snap;
    db::Query q(company, QStringLiteral("SELECT * FROM tMeisai WHERE SyainKey = :S AND ShikyuKubun = 0 AND ShikyuKai = :M"));
    q.bind(QStringLiteral("S"), employees.first());
    q.bind(QStringLiteral("M"), KaisyaDef.KyuyoSyoriMM);
    q.open();
    if (q.eof())
        return snap;
    const int hoursItem = link.kintai[13];
    for (int n = 1; n <= 20; ++n) {
        const int k = q.field(QStringLiteral("KintaiKey%1").arg(n)).asInteger();
        if (snap.daysSlot == 0 && k == 4)
            snap.daysSlot = n;
        if (snap.hoursSlot == 0 && hoursItem != 0 && k == hoursItem)
            snap.hoursSlot = n;
    }
    if (snap.daysSlot)
        snap.daysWereThere = view.at(kAttendance, snap.daysSlot - 1).key == 4;
    if (snap.hoursSlot)
        snap.hoursWereThere = view.at(kAttendance, snap.hoursSlot - 1).key == hoursItem;
    return snap;
}

bool salaryMonthOpen(const db::Database& company)
{
    const int month = KaisyaDef.KyuyoSyoriMM;
    return month > 0 && !closingFlag(company, ClosingKind::Salary, month).value_or(false);
}

LayoutSaveResult saveLayout(const db::Database& company, LayoutEdit& edit, const QString& caption)
{
    LayoutSaveResult result;
    QStringList tallyMessages;
    LayoutView saved = edit.view;
    try {
        const ItemLink link = readItemLink(company);
        db::Transaction tx(company);
        const bool isNew = saved.key <= 0;
        if (isNew) {
            std::int32_t drawn = 0;
            if (!funcReCountDraw(company, QStringLiteral("MEIDESIGN"), drawn) || drawn < 1) {
                tx.rollback();
                result.status = LayoutSaveResult::NoKey;
                return result;
            }
            saved.key = drawn;
        }
        db::Table t(company, kLayouts);
        if (isNew) {
            t.append();
            t.field(QStringLiteral("SearchKey")).setAsInteger(saved.key);
        } else {
            if (!t.findKey({saved.key}))
                throw db::DbError(db::ErrorCode::RecordDeleted, QStringLiteral("明細書グループ %1 は削除されています。").arg(saved.key));
            t.edit();
        }
        t.field(QStringLiteral("Sikyukbn")).setAsInteger(saved.kind);
        t.field(QStringLiteral("GroupNM")).setAsString(saved.name);
        for (int a = 0; a < 4; ++a) {
            for (int n = 1; n <= kAreaSlots[size_t(a)]; ++n) {
                const LayoutSlot& s = saved.at(a, n - 1);
                t.field(slotField(a, n)).setAsInteger(s.key);
                // Only attendance slots keep their fixed mark once saved.
                t.field(flagField(a, n)).setAsBoolean(a == kAttendance && s.fixed);
            }
        }
        t.post();
        for (int a = 1; a < 4; ++a)
            for (LayoutSlot& s : saved.areas[size_t(a)])
                s.fixed = false;
        if (saved.kind == kSalary) {
            if (edit.salaryOpen)
                correctLeave(company, saved, edit.leave, link);
            resetOvertime(company, saved, edit.shown, link);
            retallyAttendance(company, saved.key, tallyMessages);
        }
        if (!carryCalculationOrder(company, saved.key, caption)) {
            tx.rollback();
            result.status = LayoutSaveResult::Failed;
            return result;
        }
        tx.commit();
        result.status = LayoutSaveResult::Saved;
        result.key = saved.key;
    } catch (const db::DbError& e) {
        procDBEngineError(e, caption, QStringLiteral("funcUpdateRecord"));
        result.status = LayoutSaveResult::Failed;
        return result;
    }
    // An employee the tally could not compute is named, not passed over.
    if (!tallyMessages.isEmpty())
        funcMsgDlg(tallyMessages.join(QString()), MsgKind::Warning);
    // The payslips follow in their own transaction; what the save stored
    // stays when their recalculation fails, and the next save compares with
    // what was stored.
    funcMDMeisaiUpdate(company, saved, edit.shown, caption);
    edit.view = saved;
    edit.shown = saved;
    try {
        edit.leave = leaveSnapshot(company, saved, readItemLink(company));
    } catch (const db::DbError& e) {
        procDBEngineError(e, caption, QStringLiteral("procFormMake"));
    }
    return result;
}

bool funcMDMeisaiUpdate(const db::Database& company, const LayoutView& saved, const LayoutView& shown,
                        const QString& caption)
{
    bool changed = false;
    for (int a = 0; a < 4 && !changed; ++a)
        for (int n = 0; n < kAreaSlots[size_t(a)] && !changed; ++n)
            changed = saved.at(a, n).key != shown.at(a, n).key;
    if (!changed)
        return true;
    try {
        int kind = -1, round = 0;
        if (salaryMonthOpen(company)) {
            kind = kSalary;
            round = KaisyaDef.KyuyoSyoriMM;
        }
        const int bonusRound = KaisyaDef.SyoyoSyoriKai;
        if (bonusRound > 0 && !closingFlag(company, ClosingKind::Bonus, bonusRound).value_or(false)) {
            kind = kBonus;
            round = bonusRound;
        }
        if (kind != saved.kind)
            return true;
        const QList<int> employees =
            layoutEmployees(company, kind == kSalary ? QStringLiteral("KyuyoMeisai") : QStringLiteral("SyoyoMeisai"), saved.key);
        if (employees.isEmpty())
            return true;
        db::Transaction tx(company);
        if (!recalculatePayslips(employees, kind, round, caption))
            return false;  // rolled back: no payslip half recalculated
        tx.commit();
        return true;
    } catch (const db::DbError& e) {
        procDBEngineError(e, caption, QStringLiteral("funcMDMeisaiUpdate"));
        return false;
    }
}

LayoutDelete deleteLayout(const db::Database& company, int key, const QString& name, const QString& caption)
{
    try {
        db::Query q(company, QStringLiteral("SELECT COUNT(*) FROM mSyain WHERE KyuyoMeisai = :Key OR SyoyoMeisai = :Key"));
        q.bind(QStringLiteral("Key"), key);
        q.open();
        if (q.field(0).asInteger() > 0) {
            funcMsgDlg(QStringLiteral("グループ：") + name +
                           QStringLiteral(" は社員設定で使用中の為、削除は実行されません。,削除する場合は社員設定変更後に行って下さい。"),
                       MsgKind::Warning);
            return LayoutDelete::Refused;
        }
        // The work patterns and calendars of the attendance masters.
        QString inUse;
        attendance::funcMDesignUseCheck(company, key, inUse);
        if (!inUse.isEmpty()) {
            funcMsgDlg(QStringLiteral("グループ：") + name + inUse, MsgKind::Warning);
            return LayoutDelete::Refused;
        }
    } catch (const db::DbError& e) {
        procDBEngineError(e, caption, QStringLiteral("bbtn2Click"));
        return LayoutDelete::Failed;
    }
    if (!funcMsgDlg(QStringLiteral("グループ：") + name + QStringLiteral("を削除します。,よろしいですか？"), MsgKind::Confirmation))
        return LayoutDelete::Cancelled;
    try {
        db::Transaction tx(company);
        db::Query d(company, QStringLiteral("DELETE FROM tMeisaiDesign WHERE SearchKey = :Key"));
        d.bind(QStringLiteral("Key"), key);
        d.execSQL();
        tx.commit();
        return LayoutDelete::Deleted;
    } catch (const db::DbError& e) {
        procDBEngineError(e, caption, QStringLiteral("procDeleteRecord"));
        return LayoutDelete::Failed;
    }
}

std::vector<LayoutPrintPage> layoutPrintPages(const db::Database& company)
{
    const QHash<int, QString> names = itemNames(company);
    db::Table t(company, kLayouts);
    t.setIndexFieldNames(QStringLiteral("Sikyukbn;SearchKey"));
    std::vector<LayoutPrintPage> out;
    for (t.first(); !t.eof(); t.next()) {
        LayoutPrintPage p;
        p.key = t.field(QStringLiteral("SearchKey")).asInteger();
        p.kind = t.field(QStringLiteral("Sikyukbn")).asInteger();
        p.name = t.field(QStringLiteral("GroupNM")).asString();
        for (int a = 0; a < 4; ++a)
            for (int n = 1; n <= kAreaSlots[size_t(a)]; ++n)
                p.names[size_t(a)].push_back(names.value(t.field(slotField(a, n)).asInteger()));
        out.push_back(std::move(p));
    }
    return out;
}

}  // namespace wd::masters
