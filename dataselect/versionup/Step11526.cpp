// Step 1.15-26: the employees' fixed amounts under the new coding of their
// rows, the company with the bonus rates and the pension fund's bonus cap,
// the items' social-insurance code, the employees' remuneration, the bonus
// notice table and two print-menu entries.
#include "dataselect/versionup/StepFrame.h"
#include "dataselect/versionup/StepSupport.h"
#include "dataselect/versionup/VersionUpSteps.h"
#include "platform/db/Query.h"
#include "platform/db/Table.h"

#include <QHash>
#include <array>
#include <vector>

namespace wd::versionup {

using namespace db;

namespace {

// taikei is indexed by pay system 0 to 3, read from ShikyuTaikei1 to 4, so system 0 looks at
// ShikyuTaikei1.
struct Item {
    int key, kubun, group, attr, itemKind, keisanKubun;
    std::array<bool, 4> taikei;
};

// Identifies an amount in the old table; komokuKbn holds the value as stored there, not the new
// code.
struct OldKey {
    int syain, sikyuKbn, komokuKbn, komoku;
    bool operator==(const OldKey&) const = default;
};

// Must use the same four fields as the comparison, since equal keys have to give equal hashes for
// QHash to find them.
size_t qHash(const OldKey& k, size_t seed = 0)
{
    return qHashMulti(seed, k.syain, k.sikyuKbn, k.komokuKbn, k.komoku);
}

// Refills the fixed amounts: one row per employee, pay kind, group (0
// payment, 1 deduction) and item of his pay system, the amounts found
// under the old coding (1 payment, 2 deduction). An employee whose rows
// already use the new coding keeps them.
void refillFixedAmounts(StepContext& ctx)
{
    Database& db = ctx.db;
    // The rename comes first because the new table takes the same name. The old rows stay readable
    // until the last employee is done.
    db.renameTable(QStringLiteral("tSKoteiT"), QStringLiteral("VerupOldtSKoteiT"));
    createTableAt(ctx, QStringLiteral("tSKoteiT"));

    std::vector<Item> items;
    // The sort order decides the row numbers: items are numbered as they come, by SortKey within
    // pay kind and group.
    Query qi(db, QStringLiteral("SELECT SearchKey, ShikyuKubun, ItemGroup, ItemAttr, ItemKind, KeisanKubun, "
                                "ShikyuTaikei1, ShikyuTaikei2, ShikyuTaikei3, ShikyuTaikei4 FROM mKoumoku "
                                "ORDER BY ShikyuKubun, ItemGroup, SortKey"));
    for (qi.open(); !qi.eof(); qi.next())
        items.push_back({qi.field(0).asInteger(), qi.field(1).asInteger(), qi.field(2).asInteger(), qi.field(3).asInteger(),
                         qi.field(4).asInteger(), qi.field(5).asInteger(),
                         {qi.field(6).asBoolean(), qi.field(7).asBoolean(), qi.field(8).asBoolean(), qi.field(9).asBoolean()}});

    QHash<OldKey, QVariant> oldAmounts;
    QSet<int> newCoding;
    Query qo(db, QStringLiteral("SELECT Syain, SikyuKbn, KomokuKbn, Komoku, Tanka FROM VerupOldtSKoteiT"));
    for (qo.open(); !qo.eof(); qo.next()) {
        const OldKey k{qo.field(0).asInteger(), qo.field(1).asInteger(), qo.field(2).asInteger(), qo.field(3).asInteger()};
        // The first row read for a key wins; later duplicates are ignored. The amount is kept as a
        // QVariant so that a null stays apart from 0.
        if (!oldAmounts.contains(k))
            oldAmounts.insert(k, qo.field(4).value());
        // The old coding has only 1 and 2, so a single 0 shows that the employee's rows use the
        // new one.
        if (k.komokuKbn == 0)
            newCoding.insert(k.syain);
    }

    Query insert(db, QStringLiteral("INSERT INTO tSKoteiT (Syain, RowID, SikyuKbn, KomokuKbn, Komoku, Tanka) "
                                    "VALUES (:S, :R, :K, :G, :I, :T)"));
    // Copies an employee's rows with their row numbers, but only those whose group is valid in the
    // new coding.
    Query carry(db, QStringLiteral("INSERT INTO tSKoteiT (Syain, RowID, SikyuKbn, KomokuKbn, Komoku, Tanka) "
                                   "SELECT Syain, RowID, SikyuKbn, KomokuKbn, Komoku, Tanka FROM VerupOldtSKoteiT "
                                   "WHERE Syain = :S AND KomokuKbn IN (0, 1)"));
    // One more item per pay system, by its key: 14 for systems 0 and 1, 15 for 2 and 16 for 3.
    static const int further[4] = {14, 14, 15, 16};
    Query employees(db, QStringLiteral("SELECT SearchKey, SikyuKbn FROM mSyain ORDER BY SearchKey"));
    for (employees.open(); !employees.eof(); employees.next()) {
        const int syain = employees.field(0).asInteger();
        if (newCoding.contains(syain)) {
            carry.bind(QStringLiteral("S"), syain);
            carry.execSQL();
            continue;
        }
        // Pay systems other than 0 to 3 have no items of their own.
        const int system = employees.field(1).asInteger();
        // This also keeps the index within taikei and further, which have four places each.
        if (system < 0 || system > 3)
            continue;
        int counters[2][2] = {{0, 0}, {0, 0}};  // [kind][payment 0, deduction 1]
        for (const Item& it : items) {
            // Attributes 0 and 2 qualify directly. Attribute 4 needs an ItemKind other than 0 and
            // KeisanKubun 0, so kind 1 with KeisanKubun 1 is left out.
            const bool byAttr = (it.group == 1 || it.group == 2)
                                && (it.attr == 0 || it.attr == 2 || (it.itemKind != 0 && it.keisanKubun == 0 && it.attr == 4))
                                && it.taikei[size_t(system)];
            // Taken whatever its group and pay-system flags say, unless its attribute is 5.
            const bool furtherItem = it.key == further[system] && it.attr != 5;
            // The limit on the pay kind also guards the first index of counters.
            if ((!byAttr && !furtherItem) || (it.kubun != 0 && it.kubun != 1))
                continue;
            const int code = it.group == 1 ? 0 : 1;
            // Numbers start at 1 separately for each pay kind and group: two payments and a
            // deduction of one kind get 1, 2 and 1.
            const int rowId = ++counters[it.kubun][code];
            // Without an old amount, a payment of pay kind 0 starts at 0 and everything else at
            // null.
            QVariant amount = it.kubun == 0 && code == 0 ? QVariant(0) : QVariant();
            // The old code is the new one plus 1: payment 0 is looked up as 1, deduction 1 as 2.
            // An old null replaces the default too.
            const auto old = oldAmounts.constFind({syain, it.kubun, code + 1, it.key});
            if (old != oldAmounts.cend())
                amount = *old;
            insert.bind(QStringLiteral("S"), syain);
            insert.bind(QStringLiteral("R"), rowId);
            insert.bind(QStringLiteral("K"), it.kubun);
            insert.bind(QStringLiteral("G"), code);
            insert.bind(QStringLiteral("I"), it.key);
            insert.bind(QStringLiteral("T"), amount);
            insert.execSQL();
        }
    }
    db.deleteTable(QStringLiteral("VerupOldtSKoteiT"));
}

// Entries 38 and 39 come in; the old 38 to 51 move up by two.
void insertBonusNoticeEntries(const Database& db)
{
    Table menu;
    openFirstRow(menu, db, QStringLiteral("tPMMente"));
    // A name in entry 52 leaves the whole menu as it is, since the shift would write over it.
    if (!menu[QStringLiteral("ItemMei52")].asString().isEmpty())
        return;
    QStringList sets{QStringLiteral("ItemMei38 = '賞与支払届'"), QStringLiteral("Koumoku38 = 0"),
                     QStringLiteral("ItemMei39 = '賞与支払届総括表'"), QStringLiteral("Koumoku39 = 0")};
    // In one UPDATE every right-hand side reads the row as it was before, so 40 takes the old 38
    // and 42 the old 40. Run as separate statements in this order, the new name in 38 would spread
    // upwards.
    for (int n = 40; n <= 53; ++n)
        sets << QStringLiteral("ItemMei%1 = ItemMei%2").arg(n).arg(n - 2)
             << QStringLiteral("Koumoku%1 = COALESCE(Koumoku%2, 0)").arg(n).arg(n - 2);
    for (int n = 54; n <= 60; ++n)
        sets << QStringLiteral("ItemMei%1 = NULL").arg(n) << QStringLiteral("Koumoku%1 = 0").arg(n);
    // Closed before the UPDATE changes the row it was reading.
    menu.close();
    Database(db).execSQL(QStringLiteral("UPDATE tPMMente SET %1").arg(sets.join(QStringLiteral(", "))));
}

}  // namespace

// The refill has no field test of its own; it relies on recognising the new coding employee by
// employee. The other conversions test for a field, a type, a table or a menu entry first.
bool funcTo11526cnv(const QString& dataPath, const QString& caption)
{
    static const StepDef blueprint{"1.15-26", "funcTo11526cnv", 11526};
    return runStep(dataPath, caption, blueprint, [](StepContext& ctx) {
        refillFixedAmounts(ctx);
        // The bonus rates start as copies of the existing rates, with null taken as 0, so a
        // KaigoSRitu of 4 gives a KaigoSSRitu of 4.
        if (!hasField(ctx.db, QStringLiteral("mKaisya"), QStringLiteral("IkujiRitu")))
            conformTable(ctx, QStringLiteral("mKaisya"),
                         {{QStringLiteral("KaigoSSRitu"), QStringLiteral("COALESCE(KaigoSRitu, 0)")},
                          {QStringLiteral("KaigoBSRitu"), QStringLiteral("COALESCE(KaigoBRitu, 0)")},
                          {QStringLiteral("KoukinSSRitu"), QStringLiteral("COALESCE(KoukinSRitu, 0)")},
                          {QStringLiteral("KoukinBSRitu"), QStringLiteral("COALESCE(KoukinBRitu, 0)")},
                          {QStringLiteral("KoukinSMax"), QStringLiteral("1500000")},
                          {QStringLiteral("JidouTeateS"), QStringLiteral("COALESCE(JidouTeate, 0)")},
                          {QStringLiteral("IkujiRitu"), QStringLiteral("0")}});
        // The field keeps its name and only its type changes, so the type is what is tested.
        // Unflagged items become 2, flagged items 38 and 47 become 1, and other flagged ones 0.
        // Applied to the new codes again, this would turn 0 into 2.
        if (fieldType(ctx.db, QStringLiteral("mKoumoku"), QStringLiteral("SyahoKubun")) == FieldType::Boolean)
            conformTable(ctx, QStringLiteral("mKoumoku"),
                         {{QStringLiteral("SyahoKubun"),
                           QStringLiteral("(CASE WHEN COALESCE(SyahoKubun, 0) = 0 THEN 2 "
                                          "WHEN SearchKey IN (38, 47) THEN 1 ELSE 0 END)")}});
        // The first flag that is set decides: with KenkoFlg 0, KonenFlg 1 and KonenHoken_A 300000,
        // Housyu is 300000. With no flag set it is 0.
        if (!hasField(ctx.db, QStringLiteral("mSyain"), QStringLiteral("Housyu")))
            conformTable(ctx, QStringLiteral("mSyain"),
                         {{QStringLiteral("Housyu"),
                           QStringLiteral("(CASE WHEN COALESCE(KenkoFlg, 0) <> 0 THEN COALESCE(KenkoHoken_A, 0) "
                                          "WHEN COALESCE(KonenFlg, 0) <> 0 THEN COALESCE(KonenHoken_A, 0) "
                                          "WHEN COALESCE(KikinFlg, 0) <> 0 THEN COALESCE(KikinHoken_A, 0) ELSE 0 END)")},
                          {QStringLiteral("KyusyokuEDay"), QStringLiteral("'1899-12-30 00:00:00'")}});
        if (!ctx.db.tableExists(QStringLiteral("tSyoSoka")))
            createTableAt(ctx, QStringLiteral("tSyoSoka"));
        insertBonusNoticeEntries(ctx.db);
    });
}

}  // namespace wd::versionup
