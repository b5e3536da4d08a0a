/*
 * Turns the department master into a post-order list, stores it as a work table and works out
 * where a report's subtotals close. procSortBumonCreate reads the master, has funcSortBumonOrder
 * number the rows through Walk, and writes them in one transaction. The mark built ties creation,
 * deletion and TSortBumonRun together. Ordering and break level use no database, so they work on
 * plain lists and arrays.
 */
#include "payreports/uSortBumon.h"

#include "platform/db/Database.h"
#include "platform/db/Query.h"
#include "platform/db/Table.h"

#include <algorithm>

namespace wd::payreports {

namespace {

const QString kTemp = QStringLiteral("KeltonTemp");
const QString kTableName = QStringLiteral("tSortBumon.DB");

// Set before the table exists, so true means there may be a table to delete, not that it is
// complete.
bool built = false;

// Codes compare as the database orders text: by their UTF-8 bytes.
bool codesBefore(const TSortBumonRow& a, const TSortBumonRow& b, int levels)
{
    // The first differing level decides. Codes deeper than the row's own level stay out of the
    // comparison, because the caller passes level + 1.
    for (int l = 0; l < levels; ++l) {
        // QString's own order goes by UTF-16 units and would put U+20000 before U+FF71; the UTF-8
        // bytes put it after.
        const QByteArray x = a.BumonCD[std::size_t(l)].toUtf8(), y = b.BumonCD[std::size_t(l)].toUtf8();
        if (x != y)
            return x < y;
    }
    // Equal codes count as not before either way, which the sort needs; the stable sort then keeps
    // such rows in master order.
    return false;
}

// Expects a child one level deeper than the parent. For a level 1 parent with codes 01, 02, the
// child must carry 01 and 02 at levels 0 and 1; its own code at level 2 is not looked at.
bool sameParent(const TSortBumonRow& child, const TSortBumonRow& parent)
{
    for (int l = 0; l <= parent.BumonLevel; ++l) {
        if (child.BumonCD[std::size_t(l)] != parent.BumonCD[std::size_t(l)])
            return false;
    }
    return true;
}

// Sorts the departments into one list per level, then walks them depth first. Rows collect in
// out_, which run() does not empty, so one object serves one run.
class Walk {
public:
    explicit Walk(const QList<TSortBumonRow>& master)
    {
        for (const TSortBumonRow& r : master) {
            // The level indexes both levels_ and the code arrays, so a row outside 0-3 is dropped
            // here.
            if (r.BumonLevel >= 0 && r.BumonLevel <= 3)
                levels_[std::size_t(r.BumonLevel)].append(r);
        }
        for (int l = 0; l < 4; ++l) {
            auto& rows = levels_[std::size_t(l)];
            std::stable_sort(rows.begin(), rows.end(),
                             [l](const TSortBumonRow& a, const TSortBumonRow& b) { return codesBefore(a, b, l + 1); });
        }
    }

    // Starts from level 0 only, so a department whose parent codes match no visited row never
    // reaches the result.
    QList<TSortBumonRow> run()
    {
        for (const TSortBumonRow& top : levels_[0])
            visit(top);
        return out_;
    }

private:
    void visit(const TSortBumonRow& row)
    {
        const int below = row.BumonLevel + 1;
        // Level 3 is the deepest; going on would index past the four lists.
        if (row.KaiFlg && below <= 3) {
            // The children of one parent are one contiguous run of the
            // level's code order.
            const auto& rows = levels_[std::size_t(below)];
            auto it = std::find_if(rows.begin(), rows.end(),
                                   [&](const TSortBumonRow& c) { return sameParent(c, row); });
            for (; it != rows.end() && sameParent(*it, row); ++it)
                visit(*it);
        }
        // Numbered after its children: a department with two childless sub-departments gets 3 when
        // they got 1 and 2.
        TSortBumonRow r = row;
        r.SortKey = int(out_.size()) + 1;
        out_.append(r);
    }

    std::array<QList<TSortBumonRow>, 4> levels_;
    QList<TSortBumonRow> out_;
};

db::TableDef sortBumonDef()
{
    db::TableDef def;
    def.name = kTableName;
    def.fields = {db::fInteger(QStringLiteral("SearchKey")), db::fInteger(QStringLiteral("SortKey"))};
    // Columns count from 1 and the arrays from 0, so level 0 is stored in BumonCD1 and BumonNM1.
    for (int l = 1; l <= 4; ++l)
        def.fields.push_back(db::fString(QStringLiteral("BumonCD%1").arg(l), 4));
    def.fields.push_back(db::fInteger(QStringLiteral("BumonLevel")));
    for (int l = 1; l <= 4; ++l)
        def.fields.push_back(db::fString(QStringLiteral("BumonNM%1").arg(l), 20));
    def.fields.push_back(db::fBoolean(QStringLiteral("KaiFlg")));
    return def;
}

}  // namespace

QList<TSortBumonRow> funcSortBumonOrder(const QList<TSortBumonRow>& master)
{
    return Walk(master).run();
}

// From 01, 02, 05 at level 2 to 01, 03 the codes first differ at level 1, so the result is 1 and
// levels 2 and 1 close. With all three equal it is 3 and nothing closes.
int funcSortBumonBreakLevel(const std::array<QString, 4>& prev, int prevLevel, const std::array<QString, 4>& next)
{
    const int last = std::clamp(prevLevel, 0, 3);
    for (int l = 0; l <= last; ++l) {
        if (prev[std::size_t(l)] != next[std::size_t(l)])
            return l;
    }
    return last + 1;
}

void procSortBumonCreate()
{
    // Marked before any work, so that a creation failing halfway is still cleaned up when the run
    // ends.
    built = true;
    QList<TSortBumonRow> master;
    {
        // Walk sorts again, so this order matters only between rows whose codes tie down to their
        // own level.
        db::Query q(db::Database(QStringLiteral("Kelton")),
                    QStringLiteral("SELECT SearchKey, BumonCD1, BumonCD2, BumonCD3, BumonCD4, BumonLevel,"
                                   " BumonNM1, BumonNM2, BumonNM3, BumonNM4, KaiFlg FROM \"mBumon.DB\""
                                   " ORDER BY BumonLevel, BumonCD1, BumonCD2, BumonCD3, BumonCD4"));
        for (q.open(); !q.eof(); q.next()) {
            TSortBumonRow r;
            r.SearchKey = q.field(0).asInteger();
            // Fields are read by position: codes 1-4, level 5, names 6-9, flag 10. A change to the
            // select list must be followed here.
            for (int l = 0; l < 4; ++l) {
                r.BumonCD[std::size_t(l)] = q.field(1 + l).asString();
                r.BumonNM[std::size_t(l)] = q.field(6 + l).asString();
            }
            r.BumonLevel = q.field(5).asInteger();
            r.KaiFlg = q.field(10).asBoolean();
            master.append(r);
        }
    }
    const QList<TSortBumonRow> rows = funcSortBumonOrder(master);

    db::Database temp(kTemp);
    // Created before the transaction starts, which therefore covers only the rows.
    temp.createTable(sortBumonDef(), true);
    db::Transaction tx(temp);
    db::Table t(temp, kTableName);
    for (const TSortBumonRow& r : rows) {
        t.append();
        t.field(QStringLiteral("SearchKey")).setAsInteger(r.SearchKey);
        t.field(QStringLiteral("SortKey")).setAsInteger(r.SortKey);
        for (int l = 0; l < 4; ++l) {
            t.field(QStringLiteral("BumonCD%1").arg(l + 1)).setAsString(r.BumonCD[std::size_t(l)]);
            t.field(QStringLiteral("BumonNM%1").arg(l + 1)).setAsString(r.BumonNM[std::size_t(l)]);
        }
        t.field(QStringLiteral("BumonLevel")).setAsInteger(r.BumonLevel);
        t.field(QStringLiteral("KaiFlg")).setAsBoolean(r.KaiFlg);
        t.post();
    }
    t.close();
    tx.commit();
}

void procSortBumonDelete()
{
    if (!built)
        return;
    db::Database temp(kTemp);
    // The mark can be set without a table, when reading the master failed.
    if (temp.tableExists(kTableName))
        temp.deleteTable(kTableName);
    // Reached only if the deletion succeeded; after an error the mark stays set until the
    // destructor clears it.
    built = false;
}

bool funcSortBumonBuilt()
{
    return built;
}

TSortBumonRun::TSortBumonRun()
{
    built = false;
}

TSortBumonRun::~TSortBumonRun()
{
    // A clean-up that fails leaves a work table of this process's own
    // folder, which goes with the folder: nothing to report to the user.
    try {
        // An exception leaving a destructor would end the program, so the database error stops
        // here.
        procSortBumonDelete();
    } catch (const db::DbError&) {
        built = false;
    }
}

}  // namespace wd::payreports
