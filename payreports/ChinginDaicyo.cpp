/*
 * Builds the wage ledger, items against months and bonus rounds, as sheets for paper or as lines
 * of text. The payslips decide which master items appear, funcLedgerPlan spreads them over sheets,
 * and TLedgerFill puts in captions and values. A paper run begins with procLedgerGather, which
 * recalculates, counts sheets with that plan and stores a row for each page; TLedgerSheetSource
 * then supplies the sheets by employee. Counting and filling must therefore see the same items in
 * the same order. funcLedgerText goes from payslips to lines without plan or page table.
 */
#include "payreports/ChinginDaicyo.h"

#include "engine/EngineNotice.h"
#include "foundation/core/SysRecords.h"
#include "foundation/core/uGengo.h"
#include "foundation/core/uGlobal.h"
#include "payreports/MonthList.h"
#include "platform/core/NumberMask.h"
#include "platform/db/Query.h"
#include "platform/db/Table.h"

#include <algorithm>

namespace wd::payreports {

namespace {

// The employee master read through Kelton has this same file name. The page table lives in
// KeltonTemp and must be created, read and deleted through that connection, because through Kelton
// the name means the master itself.
const QString kPageTable = QStringLiteral("mSyain.DB");

// The salary part takes ShikyuKubun 0 with groups from 1 up. The other takes attendance, which is
// (0, 0), and bonus items, which are (1, 1 and up). An item with ShikyuKubun 1 and ItemGroup 0
// belongs to neither and is not shown.
bool inPart(const TLedgerItem& it, int part)
{
    if (part == LedgerSalary)
        return it.ShikyuKubun == 0 && it.ItemGroup >= 1;
    return (it.ShikyuKubun == 0 && it.ItemGroup == 0) || (it.ShikyuKubun == 1 && it.ItemGroup >= 1);
}

// A section of a part: its items share one header.
int sectionOf(const TLedgerItem& it)
{
    // The numbers are distinct while ItemGroup stays within 0 to 3: (0, 3) gives 3 and (1, 1)
    // gives 5, but (0, 4) would collide with (1, 0).
    return it.ShikyuKubun * 4 + it.ItemGroup;
}

QString headerCaption(const TLedgerItem& it)
{
    // Attendance has to be caught before the switch, whose default would caption group 0 as
    // totals.
    if (it.ShikyuKubun == 0 && it.ItemGroup == 0)
        return QStringLiteral("---勤怠項目---");
    switch (it.ItemGroup) {
    case 1: return QStringLiteral("---支給項目---");
    case 2: return QStringLiteral("---控除項目---");
    default: return QStringLiteral("---合計項目---");
    }
}

// The rows a section's header takes: the bonus part opens with three.
QList<TLedgerSlot> headerSlots(const TLedgerItem& it)
{
    QList<TLedgerSlot> out;
    if (it.ShikyuKubun == 1 && it.ItemGroup == 1) {
        out.append(TLedgerSlot{TLedgerSlot::BonusOpening, -1, QStringLiteral("---賞与等---")});
        out.append(TLedgerSlot{TLedgerSlot::BonusDates, -1, QStringLiteral("---賞与月日---")});
    }
    out.append(TLedgerSlot{TLedgerSlot::Header, -1, headerCaption(it)});
    return out;
}

int highlightOf(const TLedgerItem& it)
{
    // Goes by the SearchKey of mKoumoku.DB alone, so these numbers must match the keys in that
    // table. A key not listed gives 0.
    switch (it.key) {
    case 31: return 1;
    case 43: return 2;
    case 58: return 3;
    case 34: return 2;
    case 51: return 3;
    case 65: return 4;
    default: return 0;
    }
}

QString fullWidthDigits(int n)
{
    QString s = QString::number(n);
    // The two digit ranges lie a fixed distance apart, so shifting each character turns 12 into
    // １２.
    for (QChar& c : s)
        c = QChar(c.unicode() - u'0' + u'０');
    return s;
}

// The item keys that stand in any of the payslips.
QSet<int> itemKeys(const QList<TPayslipSlots>& payslips)
{
    // The amount groups are merged into one set: an item counts as present by its key alone, and
    // one payslip that has it is enough.
    QSet<int> keys;
    for (const TPayslipSlots& p : payslips) {
        for (const auto& group : p.amounts)
            for (auto it = group.cbegin(); it != group.cend(); ++it)
                keys.insert(it.key());
    }
    return keys;
}

// Employees whose payslips one query reads: enough to spare a query for
// each, few enough that their payslips take little room.
constexpr qsizetype kLedgerBatch = 128;

TLedgerSheets sheetsFrom(const TLedgerFill& fill, const QList<TLedgerItem>& items,
                         const QList<TPayslipSlots>& payslips)
{
    return {fill.sheets(items, payslips, LedgerSalary), fill.sheets(items, payslips, LedgerAttendanceBonus)};
}

}  // namespace

// Levels count from 0, so level 2 joins three names, BumonNM[0] to BumonNM[2]. The clamp keeps a
// stray level within the four names.
QString TLedgerEmployee::bumonPath() const
{
    QStringList names;
    for (int l = 0; l <= std::clamp(BumonLevel, 0, 3); ++l)
        names << BumonNM[std::size_t(l)];
    return names.join(u'-');
}

QString TLedgerEmployee::ownBumon() const
{
    return BumonNM[std::size_t(std::clamp(BumonLevel, 0, 3))];
}

// Keeps the order it is given. With the master's order, attendance comes before the bonus items in
// the second part.
QList<TLedgerItem> funcLedgerPartItems(const QList<TLedgerItem>& items, int part)
{
    QList<TLedgerItem> out;
    for (const TLedgerItem& it : items) {
        if (inPart(it, part))
            out.append(it);
    }
    return out;
}

// Decides which row holds what, without looking at values. Row 0 of a sheet belongs to the pay
// dates, so slots start at row 1 and slot r stands on row r + 1. The result is never empty: no
// items still give one sheet without slots, which counts as a page.
QList<QList<TLedgerSlot>> funcLedgerPlan(const QList<TLedgerItem>& partItems, int part)
{
    (void)part;
    constexpr int last = kLedgerRows - 1;
    QList<QList<TLedgerSlot>> sheets(1);
    int row = 1;
    const auto nextSheet = [&] {
        sheets.append(QList<TLedgerSlot>());
        row = 1;
    };
    // A header is placed when its section first appears. A section that merely runs over goes on
    // to the next sheet without it; the one repeat is the case below.
    QSet<int> opened;
    for (int i = 0; i < partItems.size(); ++i) {
        const TLedgerItem& it = partItems[i];
        if (!opened.contains(sectionOf(it))) {
            const QList<TLedgerSlot> header = headerSlots(it);
            if (row > last)
                nextSheet();
            for (const TLedgerSlot& slot : header) {
                sheets.last().append(slot);
                // A header row on the sheet's last row ends the sheet: the
                // next one opens with the whole header again, then the item.
                if (++row > last) {
                    // Suppose last were 40 and the three bonus rows began on row 39. Two are
                    // placed and row becomes 41, so the new sheet gets all three and row goes from
                    // 1 to 4, where the item follows. A header that ends exactly on the last row
                    // is repeated too, since no item could stand under it there.
                    nextSheet();
                    sheets.last() += header;
                    row += int(header.size());
                    break;
                }
            }
            opened.insert(sectionOf(it));
        }
        if (row > last)
            nextSheet();
        // The slot keeps an index into partItems, so whoever reads the plan needs the very same
        // list.
        sheets.last().append(TLedgerSlot{TLedgerSlot::Item, i, QString()});
        ++row;
    }
    return sheets;
}

// ---------------------------------------------------------------- filling

TLedgerFill::TLedgerFill(const TLedgerChoice& choice, int kintai14, bool timeByMinutes)
    : choice_(choice), kintai14_(kintai14), timeByMinutes_(timeByMinutes)
{
}

// Cells are placed by distance from the first chosen month or round: with months 4 to 6, month 5
// goes to position 1. An unset cell means there is no payslip, while a set but empty one means the
// payslip lacks the item or its zero is held back. textBlock depends on that difference.
TLedgerFill::RowValues TLedgerFill::values(const TLedgerItem& it, const QList<TPayslipSlots>& payslips,
                                           bool plain) const
{
    RowValues r;
    const bool bonus = it.ShikyuKubun == 1;
    const bool attendance = it.ItemGroup == 0;
    const QList<int>& list = bonus ? choice_.rounds : choice_.months;
    if (list.isEmpty())
        return r;
    // The flag reaches funcTimeAdd as true only for attendance items with ItemTani 2 while
    // timeByMinutes_ is on. Amounts pass false.
    const bool hoursMinutes = attendance && it.ItemTani == 2 && timeByMinutes_;
    // Attendance shows two decimals in both outputs; plain changes the form of amounts alone.
    const auto text = [&](Currency v) {
        if (attendance)
            return formatMask(v.toDouble(), QStringLiteral("0.00"));
        return plain ? funcPlainNumber(v) : formatMask(v.toDouble(), QStringLiteral("#,##0"));
    };
    Currency total;
    for (int n : list) {
        const int pos = n - list.first();
        if (pos < 0 || pos >= 13)
            continue;
        const TPayslipSlots* p = funcPayslipOf(payslips, bonus ? 1 : 0, n);
        if (!p)
            continue;
        const std::optional<Currency> v = p->find(it.ItemGroup, it.key);
        if (!v) {
            r.cells[std::size_t(pos)] = QString();
            continue;
        }
        total = funcTimeAdd(total, *v, hoursMinutes);
        // PrnKubun 1 to 3 blanks a zero, any other value prints it. A blanked zero does not set
        // anyShown, so a row of nothing but such zeros has no total either.
        const bool shown = !(it.PrnKubun >= 1 && it.PrnKubun <= 3 && *v == Currency());
        r.cells[std::size_t(pos)] = shown ? text(*v) : QString();
        r.anyShown = r.anyShown || shown;
    }
    // Key 5 and the key in kintai14_ show their cells but no total. A kintai14_ of 0 turns the
    // second exception off.
    const bool noTotal = attendance && (it.key == 5 || (kintai14_ != 0 && it.key == kintai14_));
    if (r.anyShown && !noTotal)
        r.total = text(total);
    return r;
}

// Columns count from 1, so position 0 of values() and column 1 here are the same month. The dates
// come from KaisyaDef and not from payslips, so they appear even for a month the employee has no
// payslip for.
void TLedgerFill::payDates(TLedgerRow& row, bool bonus) const
{
    const QList<int>& list = bonus ? choice_.rounds : choice_.months;
    for (int n : list) {
        const int col = n - list.first() + 1;
        if (col < 1 || col > 13)
            continue;
        row.cells[std::size_t(col)] = funcLedgerDateText(bonus ? syoyoSikyu(KaisyaDef, n) : kyuyoSikyu(KaisyaDef, n));
        row.centred[std::size_t(col)] = true;
    }
}

// Uses the plan that procLedgerGather counted with, so the number of sheets matches the stored
// pages as long as the employee's items have not changed since.
QList<TLedgerSheet> TLedgerFill::sheets(const QList<TLedgerItem>& items, const QList<TPayslipSlots>& payslips,
                                        int part) const
{
    const QList<TLedgerItem> partItems = funcLedgerPartItems(items, part);
    QList<TLedgerSheet> out;
    for (const QList<TLedgerSlot>& plan : funcLedgerPlan(partItems, part)) {
        TLedgerSheet s;
        s[0].caption = QStringLiteral("---支給月日---");
        s[0].captionCentred = true;
        // Salary dates head both parts, because attendance runs by month as well. Bonus dates have
        // a row of their own further down.
        payDates(s[0], false);
        for (int r = 0; r < plan.size() && r + 1 < kLedgerRows; ++r) {
            const TLedgerSlot& slot = plan[r];
            TLedgerRow& row = s[std::size_t(r + 1)];
            row.caption = slot.caption;
            switch (slot.kind) {
            case TLedgerSlot::Header:
                break;
            case TLedgerSlot::BonusOpening:
                row.captionCentred = true;
                row.highlight = 1;
                for (int n : choice_.rounds) {
                    const int col = n - choice_.rounds.first() + 1;
                    row.cells[std::size_t(col)] = QStringLiteral("%1回").arg(n);
                    row.centred[std::size_t(col)] = true;
                }
                row.cells[kLedgerBonusTotal] = QStringLiteral("合計");
                row.centred[kLedgerBonusTotal] = true;
                break;
            case TLedgerSlot::BonusDates:
                row.captionCentred = true;
                payDates(row, true);
                break;
            case TLedgerSlot::Item: {
                const TLedgerItem& it = partItems[slot.item];
                row.caption = it.ItemMei;
                const RowValues v = values(it, payslips, false);
                for (int c = 0; c < 13; ++c) {
                    if (v.cells[std::size_t(c)])
                        row.cells[std::size_t(c + 1)] = *v.cells[std::size_t(c)];
                }
                // Twelve months fill columns 1 to 12, which leaves 13 for the salary total. A
                // bonus total goes to the column that the BonusOpening row captions.
                row.cells[it.ShikyuKubun == 1 ? kLedgerBonusTotal : 13] = v.total;
                row.highlight = highlightOf(it);
                break;
            }
            }
        }
        out.append(s);
    }
    return out;
}

void TLedgerFill::textBlock(const TLedgerEmployee& e, const QList<TLedgerItem>& items,
                            const QList<TPayslipSlots>& payslips, TTextLines& out) const
{
    struct Cell {
        QString text;
        // Picks the TTextLines call for the cell: codes and names read from the tables go through
        // Text, fixed captions and formatted values through Number.
        bool watched = false;
    };
    std::array<QList<Cell>, 20> lines;
    lines[0] = {Cell{QStringLiteral("社員コード")}, Cell{QStringLiteral("社員名")}, Cell{QStringLiteral("部門名")}};
    lines[1] = {Cell{e.SyainCD, true}, Cell{e.SyainNM, true}, Cell{e.ownBumon(), true}};
    const auto monthLine = [](int m) { return std::size_t(m + 1); };
    const auto roundLine = [](int r) { return std::size_t(14 + r); };
    // The lines of the salary block (months and their totals) and of the
    // bonus block (rounds and theirs).
    std::vector<std::size_t> salaryLines, bonusLines;
    for (int m : choice_.months)
        salaryLines.push_back(monthLine(m));
    salaryLines.push_back(14);
    for (int r : choice_.rounds)
        bonusLines.push_back(roundLine(r));
    bonusLines.push_back(19);

    // Line 0's fourth cell stands over the month and round captions, so
    // that every value stands under its item's name whichever section
    // comes first.
    const auto fourthCell = [&] {
        if (lines[0].size() == 3)
            lines[0].append(Cell{});
    };
    bool salaryOpen = false, bonusOpen = false;
    const auto open = [&](bool bonus) {
        fourthCell();
        lines[0].append(Cell{bonus ? QStringLiteral("---賞与項目---") : QStringLiteral("---給与項目---")});
        const qsizetype width = lines[0].size();
        const auto init = [&](std::size_t line, const QString& caption) {
            lines[line] = {Cell{}, Cell{}, Cell{}, Cell{caption}};
            while (lines[line].size() < width)
                lines[line].append(Cell{});
        };
        if (bonus) {
            for (int r : choice_.rounds)
                init(roundLine(r), QStringLiteral("第%1回").arg(r));
            init(19, QStringLiteral("合計"));
        } else {
            for (int m : choice_.months)
                init(monthLine(m), QStringLiteral("%1月").arg(m));
            init(14, QStringLiteral("合計"));
        }
    };

    QSet<int> opened;
    // Items with ShikyuKubun 0 must all come before the bonus items. Salary lines stop growing
    // once the bonus block is open, so a later salary value would land under the wrong name. This
    // order of parts, together with the master's sort order, sees to that.
    for (int part : {int(LedgerSalary), int(LedgerAttendanceBonus)}) {
        for (const TLedgerItem& it : funcLedgerPartItems(items, part)) {
            const bool bonus = it.ShikyuKubun == 1;
            bool& blockOpen = bonus ? bonusOpen : salaryOpen;
            if (!blockOpen) {
                open(bonus);
                blockOpen = true;
            }
            const std::vector<std::size_t>& block = bonus ? bonusLines : salaryLines;
            if (!opened.contains(sectionOf(it))) {
                lines[0].append(Cell{headerCaption(it)});
                for (std::size_t l : block)
                    lines[l].append(Cell{});
                opened.insert(sectionOf(it));
            }
            lines[0].append(Cell{it.ItemMei, true});
            const RowValues v = values(it, payslips, true);
            const QList<int>& list = bonus ? choice_.rounds : choice_.months;
            for (int n : list) {
                const int pos = n - list.first();
                // Whether a cell is set depends on the payslip and not on the item, so a line gets
                // a cell for each item of its block or for none, and its columns do not shift.
                if (pos >= 0 && pos < 13 && v.cells[std::size_t(pos)])
                    lines[bonus ? roundLine(n) : monthLine(n)].append(Cell{*v.cells[std::size_t(pos)]});
            }
            lines[bonus ? 19 : 14].append(Cell{v.total});
        }
    }
    for (const QList<Cell>& line : lines) {
        // Months not chosen and blocks never opened leave their lines empty. An employee without
        // items therefore gets the first two lines and nothing else.
        if (line.isEmpty())
            continue;
        for (const Cell& c : line) {
            if (c.watched)
                out.Text(c.text);
            else
                out.Number(c.text);
        }
        out.EndLine();
    }
}

// ---------------------------------------------------------------- texts

QString funcLedgerMonthCaption(int month)
{
    return fullWidthDigits(month) + QStringLiteral("月");
}

QString funcLedgerDateText(TDateTime date)
{
    // A date of 0 or below counts as not set and gives an empty text.
    if (date <= 0)
        return QString();
    int y = 0, m = 0, d = 0;
    decodeDate(date, y, m, d);
    return QStringLiteral("%1月%2日").arg(m).arg(d);
}

QString funcLedgerTitle(const QList<int>& months, const QString& caption)
{
    if (months.isEmpty())
        return QString();
    const QString range = QStringLiteral("%1月 ～ %2月　賃 金 台 帳").arg(months.first()).arg(months.last());
    if (KaisyaDef.GengoKubun != 0)
        return QStringLiteral("%1年 ").arg(KaisyaDef.SyoriNen, 4) + range;
    return funcGenDtToGengo(caption, 1, encodeDate(KaisyaDef.SyoriNen, months.first(), 1)) + QStringLiteral("年 ")
           + range;
}

// ---------------------------------------------------------------- tables

QList<TLedgerEmployee> funcLedgerEmployees(const TLedgerChoice& choice)
{
    const QVariantList keys = funcBoundList(choice.employees);
    QString order;
    // Column names cannot be bound as parameters, so sortKind picks one of these fixed texts,
    // while the keys are bound. An unknown kind sorts by SyainCD, which also settles ties in the
    // other two.
    switch (choice.sortKind) {
    case 1: order = QStringLiteral("B.BumonCD1, B.BumonCD2, B.BumonCD3, B.BumonCD4, S.SyainCD"); break;
    case 2: order = QStringLiteral("S.KyuyoMeisai, S.SyainCD"); break;
    default: order = QStringLiteral("S.SyainCD"); break;
    }
    // The inner join leaves out an employee whose Bumon has no row in mBumon.DB: he gets neither
    // pages nor text.
    db::Query q(db::Database(QStringLiteral("Kelton")),
                QStringLiteral("SELECT S.SearchKey, S.SyainCD, S.SyainNM, S.Bumon, S.KyuyoMeisai, S.SyoyoMeisai,"
                               " B.BumonLevel, B.BumonNM1, B.BumonNM2, B.BumonNM3, B.BumonNM4 FROM \"mSyain.DB\" S"
                               " INNER JOIN \"mBumon.DB\" B ON S.Bumon = B.SearchKey WHERE S.SearchKey IN (:Keys)"
                               " ORDER BY ")
                    + order);
    q.bindList(QStringLiteral("Keys"), keys);
    QList<TLedgerEmployee> out;
    for (q.open(); !q.eof(); q.next()) {
        TLedgerEmployee e;
        e.SyainKey = q.field(0).asInteger();
        e.SyainCD = q.field(1).asString();
        e.SyainNM = q.field(2).asString();
        e.Bumon = q.field(3).asInteger();
        e.KyuyoMeisai = q.field(4).asInteger();
        e.SyoyoMeisai = q.field(5).asInteger();
        e.BumonLevel = std::clamp(q.field(6).asInteger(), 0, 3);
        for (int l = 0; l < 4; ++l)
            e.BumonNM[std::size_t(l)] = q.field(7 + l).asString();
        out.append(e);
    }
    return out;
}

// Passes the same -1 as the batch reads in procLedgerGather and sheetsOf. The calls must agree, or
// the items found here could differ from those counted.
QList<TLedgerItem> funcLedgerItems(int syainKey)
{
    return funcLedgerItems(funcPayslipSlotsRead(syainKey, -1));
}

QList<TLedgerItem> funcLedgerItems(const QList<TPayslipSlots>& payslips)
{
    return funcLedgerItemsIn(funcLedgerItemMaster(), payslips);
}

// The sort order set here carries through to the output, since the later filters keep it. It holds
// the items of a section together and puts attendance first and bonus last.
QList<TLedgerItem> funcLedgerItemMaster()
{
    db::Query q(db::Database(QStringLiteral("Kelton")),
                QStringLiteral("SELECT SearchKey, ShikyuKubun, ItemGroup, ItemMei, ItemTani, PrnKubun FROM"
                               " \"mKoumoku.DB\" ORDER BY ShikyuKubun, ItemGroup, SortKey"));
    QList<TLedgerItem> out;
    for (q.open(); !q.eof(); q.next()) {
        TLedgerItem it;
        it.key = q.field(0).asInteger();
        it.ShikyuKubun = q.field(1).asInteger();
        it.ItemGroup = q.field(2).asInteger();
        it.ItemMei = q.field(3).asString();
        it.ItemTani = q.field(4).asInteger();
        it.PrnKubun = q.field(5).asInteger();
        out.append(it);
    }
    return out;
}

// Walks the master and not the key set, so the result has the master's order, and a payslip key
// the master does not know is dropped.
QList<TLedgerItem> funcLedgerItemsIn(const QList<TLedgerItem>& master, const QList<TPayslipSlots>& payslips)
{
    const QSet<int> keys = itemKeys(payslips);
    QList<TLedgerItem> out;
    for (const TLedgerItem& it : master) {
        if (keys.contains(it.key))
            out.append(it);
    }
    return out;
}

// An employee with two salary sheets and one of the other part gives three rows, with PageNo 1, 2
// and 1, while Searchkey counts on from 1 across all employees. Fields are set by position, so the
// calls below must follow the order of def.fields.
void procLedgerPageTableWrite(const QList<TLedgerSheetCount>& counts)
{
    db::TableDef def;
    def.name = kPageTable;
    def.fields = {db::fInteger(QStringLiteral("Searchkey")),  db::fInteger(QStringLiteral("Syain")),
                  db::fString(QStringLiteral("SyainCD"), 10), db::fString(QStringLiteral("SyainNM"), 20),
                  db::fInteger(QStringLiteral("Bumon")),      db::fInteger(QStringLiteral("KyuyoMeisai")),
                  db::fInteger(QStringLiteral("SyoyoMeisai")), db::fInteger(QStringLiteral("GroupNo")),
                  db::fInteger(QStringLiteral("PageNo"))};
    def.indexes = {{QStringLiteral("PrimaryIndex"), {QStringLiteral("Searchkey")}, db::IndexKind::Primary}};
    db::Database temp(QStringLiteral("KeltonTemp"));
    temp.createTable(def, true);
    db::Transaction tx(temp);
    db::Table t(temp, kPageTable);
    int sheet = 0;
    for (const TLedgerSheetCount& c : counts) {
        for (int part : {int(LedgerSalary), int(LedgerAttendanceBonus)}) {
            const int pages = part == LedgerSalary ? c.salary : c.attendanceBonus;
            for (int page = 1; page <= pages; ++page) {
                t.append();
                t.field(0).setAsInteger(++sheet);
                t.field(1).setAsInteger(c.employee.SyainKey);
                t.field(2).setAsString(c.employee.SyainCD);
                t.field(3).setAsString(c.employee.SyainNM);
                t.field(4).setAsInteger(c.employee.Bumon);
                t.field(5).setAsInteger(c.employee.KyuyoMeisai);
                t.field(6).setAsInteger(c.employee.SyoyoMeisai);
                t.field(7).setAsInteger(part);
                t.field(8).setAsInteger(page);
                t.post();
            }
        }
    }
    t.close();
    tx.commit();
}

QList<TLedgerPage> funcLedgerPages(int sortKind)
{
    // Sorts as funcLedgerEmployees does for the same sortKind, then by part and page, so that an
    // employee's sheets follow one another.
    QString order;
    switch (sortKind) {
    case 1: order = QStringLiteral("B.BumonCD1, B.BumonCD2, B.BumonCD3, B.BumonCD4, M.SyainCD, M.GroupNo, M.PageNo"); break;
    case 2: order = QStringLiteral("M.KyuyoMeisai, M.SyainCD, M.GroupNo, M.PageNo"); break;
    default: order = QStringLiteral("M.SyainCD, M.GroupNo, M.PageNo"); break;
    }
    // The department master is read where it is, through the work folder's
    // connection.
    db::Query q(db::Database(QStringLiteral("KeltonTemp")),
                QStringLiteral("SELECT M.Searchkey, M.Syain, M.SyainCD, M.SyainNM, M.GroupNo, M.PageNo, B.BumonLevel,"
                               " B.BumonNM1, B.BumonNM2, B.BumonNM3, B.BumonNM4 FROM \"mSyain.DB\" M"
                               " INNER JOIN \"Kelton\".\"mBumon.DB\" B ON M.Bumon = B.SearchKey ORDER BY ")
                    + order);
    QList<TLedgerPage> out;
    for (q.open(); !q.eof(); q.next()) {
        TLedgerPage p;
        p.SearchKey = q.field(0).asInteger();
        p.Syain = q.field(1).asInteger();
        p.SyainCD = q.field(2).asString();
        p.SyainNM = q.field(3).asString();
        p.GroupNo = q.field(4).asInteger();
        p.PageNo = q.field(5).asInteger();
        p.BumonLevel = std::clamp(q.field(6).asInteger(), 0, 3);
        for (int l = 0; l < 4; ++l)
            p.BumonNM[std::size_t(l)] = q.field(7 + l).asString();
        out.append(p);
    }
    return out;
}

void procLedgerPageTableDelete()
{
    db::Database temp(QStringLiteral("KeltonTemp"));
    // Without a page table this does nothing, so it can be called whether or not a gather run came
    // first.
    if (temp.tableExists(kPageTable))
        temp.deleteTable(kPageTable);
}

// ---------------------------------------------------------------- runs

QList<TLedgerPage> procLedgerGather(const TLedgerChoice& choice, const QString& caption)
{
    const QList<TLedgerEmployee> people = funcLedgerEmployees(choice);
    const QList<TLedgerItem> master = funcLedgerItemMaster();
    QList<TLedgerSheetCount> counts;
    EngineProgress progress(int(people.size()));
    // With 300 people the batches are 0 to 127, 128 to 255 and 256 to 299.
    for (qsizetype from = 0; from < people.size(); from += kLedgerBatch) {
        const qsizetype to = std::min(people.size(), from + kLedgerBatch);
        // Recalculated before their items are counted: an item the
        // calculation adds has its row. One employee's recalculation
        // touches his payslips only, so a batch is read after its own.
        QList<int> keys;
        for (qsizetype i = from; i < to; ++i) {
            funcReCalcAlone(people[i].SyainKey, 0, caption);
            keys.append(people[i].SyainKey);
            progress.step(QStringLiteral("明細データの更新中です。しばらくお待ち下さい。"));
        }
        const QHash<int, QList<TPayslipSlots>> payslips = funcPayslipSlotsReadMany(keys, -1);
        for (qsizetype i = from; i < to; ++i) {
            // An employee without payslips yields an empty list here. The plan then counts one
            // sheet for each part, so he still gets two pages.
            const QList<TLedgerItem> items = funcLedgerItemsIn(master, payslips.value(people[i].SyainKey));
            TLedgerSheetCount c;
            c.employee = people[i];
            c.salary = int(funcLedgerPlan(funcLedgerPartItems(items, LedgerSalary), LedgerSalary).size());
            c.attendanceBonus =
                int(funcLedgerPlan(funcLedgerPartItems(items, LedgerAttendanceBonus), LedgerAttendanceBonus).size());
            counts.append(c);
        }
    }
    procLedgerPageTableWrite(counts);
    return funcLedgerPages(choice.sortKind);
}

// Reads one employee directly, without recalculating. It also reads the item master on each call,
// which TLedgerSheetSource does once for all.
TLedgerSheets funcLedgerSheetsOf(const TLedgerFill& fill, int syainKey)
{
    const QList<TPayslipSlots> payslips = funcPayslipSlotsRead(syainKey, -1);
    return sheetsFrom(fill, funcLedgerItems(payslips), payslips);
}

TLedgerSheetSource::TLedgerSheetSource(const TLedgerFill& fill, const QList<int>& order)
    : fill_(fill), master_(funcLedgerItemMaster())
{
    // Neighbouring repeats are folded, so a page list of 7, 7, 7, 9 becomes 7, 9 and a batch holds
    // that many different employees.
    for (int key : order) {
        if (order_.isEmpty() || order_.last() != key)
            order_.append(key);
    }
}

// Holds one batch at a time and replaces it on a miss. With 300 employees asked for in order, the
// one at index 128 misses: next_ becomes 256, indexes 128 to 255 are read, and the next 127 calls
// need no query.
TLedgerSheets TLedgerSheetSource::sheetsOf(int syainKey)
{
    auto it = batch_.constFind(syainKey);
    if (it == batch_.cend()) {
        // A second pass over the pages (a preview printed) starts again.
        qsizetype at = order_.indexOf(syainKey, next_);
        if (at < 0)
            at = order_.indexOf(syainKey);
        // A key that is not in order_ is read alone, and next_ stays where it was.
        QList<int> keys{syainKey};
        if (at >= 0) {
            next_ = std::min(order_.size(), at + kLedgerBatch);
            keys = order_.mid(at, next_ - at);
        }
        batch_ = funcPayslipSlotsReadMany(keys, -1);
        // An employee without payslips has no entry: his sheets are empty.
        for (int key : keys) {
            if (!batch_.contains(key))
                batch_.insert(key, {});
        }
        // Replacing batch_ invalidated the iterator, so the key is looked up again. It is certain
        // to be found, because syainKey is among keys and each of those now has an entry.
        it = batch_.constFind(syainKey);
    }
    return sheetsFrom(fill_, funcLedgerItemsIn(master_, *it), *it);
}

TTextLines funcLedgerText(const TLedgerChoice& choice, const TLedgerFill& fill, const QString& caption,
                          const std::function<void()>& step)
{
    TTextLines lines;
    const QList<TLedgerItem> master = funcLedgerItemMaster();
    for (const TLedgerEmployee& e : funcLedgerEmployees(choice)) {
        // Recalculation comes before the read, as in procLedgerGather, so that an item it adds
        // gets its column.
        funcReCalcAlone(e.SyainKey, 0, caption);
        const QList<TPayslipSlots> payslips = funcPayslipSlotsRead(e.SyainKey, -1);
        fill.textBlock(e, funcLedgerItemsIn(master, payslips), payslips, lines);
        // Calling an empty std::function would throw, so a caller without a progress display can
        // pass none.
        if (step)
            step();
    }
    return lines;
}

}  // namespace wd::payreports
