// Steps 1.20-33 to 1.22-37: the input marks every payslip lacks, the
// items' back-pay and pay-raise marks and their compacted order, the
// payslips of the bonus round in process, the pay-raise lag of the items
// and the free-entry values; the carry-over of the year-end difference,
// each employee's year-end method, the year-end tables' mutual-aid and
// national pension columns; the dependants counted again.
#include "dataselect/versionup/ItemDefinitions.h"
#include "dataselect/versionup/PayslipRows.h"
#include "dataselect/versionup/StepFrame.h"
#include "dataselect/versionup/StepSupport.h"
#include "dataselect/versionup/VersionUpRoutines.h"
#include "dataselect/versionup/VersionUpSteps.h"
#include "platform/db/Query.h"
#include "platform/db/Table.h"

namespace wd::versionup {

using namespace db;

// Fills the counts of the current tFuyouSet row from the row's own marks and the employee's
// tFamily rows. The caller puts the row into edit mode before and posts it after; nothing is saved
// here. All counts start from 0, so the former values have no influence on the result.
void procFuyouNinzuSet(Table& fuyouSet, const Database& db)
{
    fuyouSet[QStringLiteral("RonenKbn")].setAsBoolean(false);
    int sum = 0, ippan = 0, tokutei = 0, rojin = 0, dokyoRosin = 0, ippanSyogai = 0, tokuSyogai = 0, doTokuSyogai = 0;
    // Both marks are needed: a spouse without KojoHaiguKbn adds nothing to the total.
    if (fuyouSet[QStringLiteral("HaiguKbn")].asBoolean() && fuyouSet[QStringLiteral("KojoHaiguKbn")].asBoolean())
        ++sum;
    for (const char* mark : {"GakuseiKbn", "KafuKbn"})
        if (fuyouSet[QLatin1String(mark)].asBoolean())
            ++sum;
    // The employee's own disability adds one to the total and goes to one of two kinds, by whether
    // Syogai is 0.
    if (fuyouSet[QStringLiteral("SyogaiKbn")].asBoolean()) {
        ++sum;
        if (fuyouSet[QStringLiteral("Syogai")].asInteger() == 0)
            ippanSyogai = 1;
        else
            tokuSyogai = 1;
    }
    // The loop reads the columns by position: 0 GroupKbn, 1 FuyoKbn, 2 DokyoKbn, 3 SyogaiKbn. A
    // changed select list needs the field numbers changed with it.
    Query family(db, QStringLiteral("SELECT COALESCE(GroupKbn, 0), COALESCE(FuyoKbn, 0), COALESCE(DokyoKbn, 0), "
                                    "COALESCE(SyogaiKbn, 0) FROM tFamily WHERE Syain = :S"));
    family.bind(QStringLiteral("S"), fuyouSet[QStringLiteral("Syain")].asInteger());
    for (family.open(); !family.eof(); family.next()) {
        const int fuyo = family.field(1).asInteger(), syogai = family.field(3).asInteger();
        // 0 means living together, and a null reads as 0 through the COALESCE.
        const bool together = family.field(2).asInteger() == 0;
        // Just the rows of group 1 count as heads. The disability part further down is outside
        // this test and runs for the other groups as well.
        if (family.field(0).asInteger() == 1) {
            ++sum;
            // Values without a case, such as 1, still count in the total but in none of the kinds.
            switch (fuyo) {
            case 0: ++ippan; break;
            case 2: ++tokutei; break;
            case 3: ++rojin; break;
            // Kind 4 needs the shared household; without it the person is counted under Rojin, as
            // kind 3 is.
            case 4: ++(together ? dokyoRosin : rojin); break;
            default: break;
            }
        }
        // The spouse's disability counts as a dependant's does.
        if (syogai == 2)
            continue;
        // Disability comes on top of the head already counted. A group 1 member with FuyoKbn 4 and
        // SyogaiKbn 1 who lives together adds 3 to the total: one as a head, one for the
        // disability, one more for the shared household. DokyoRosin and DoTokuSyogai rise by 1
        // each.
        ++sum;
        if (syogai == 0) {
            ++ippanSyogai;
        } else if (together) {
            ++sum;
            ++doTokuSyogai;
        } else {
            ++tokuSyogai;
        }
    }
    // The complete set is written, zeros included, so that no count of an earlier calculation
    // remains. Nensyo has no counter and is set to 0.
    const std::pair<const char*, int> counts[] = {
        {"SumNinzu", sum},     {"Ippan", ippan},         {"Nensyo", 0},
        {"Tokutei", tokutei},  {"Rojin", rojin},         {"DokyoRosin", dokyoRosin},
        {"IppanSyogai", ippanSyogai}, {"TokuSyogai", tokuSyogai}, {"DoTokuSyogai", doTokuSyogai}};
    for (const auto& [field, n] : counts)
        fuyouSet[QLatin1String(field)].setAsInteger(n);
}

namespace {

// Supplies the edit and post that procFuyouNinzuSet relies on, for all rows of tFuyouSet. The
// counts are worked out from nothing, so a further run over unchanged data gives the same figures.
void recountDependants(const Database& db)
{
    Table fuyouSet(db, QStringLiteral("tFuyouSet"));
    for (fuyouSet.first(); !fuyouSet.eof(); fuyouSet.next()) {
        fuyouSet.edit();
        procFuyouNinzuSet(fuyouSet, db);
        fuyouSet.post();
    }
}

// The back-pay mark (SokyuObj) and the pay-raise mark (UseKubun14) of an
// item, from its group, attribute and key.
QMap<QString, QString> backPayMarks()
{
    // The two expressions differ in one key: item 18 is left out of the back-pay mark but not of
    // the pay-raise mark. With ItemGroup 1 and ItemAttr 0 it gets SokyuObj 0 and UseKubun14 1. A
    // group outside 0 to 3 matches no branch and yields null.
    const QString sokyu = QStringLiteral(
        "(CASE WHEN ItemGroup IN (0, 3) THEN 0 "
        "WHEN ItemGroup = 1 THEN (CASE WHEN ItemAttr IN (0, 2, 4, 6) AND SearchKey NOT IN (18, 27, 29) THEN 1 ELSE 0 END) "
        "WHEN ItemGroup = 2 THEN (CASE WHEN ItemAttr IN (0, 2, 4) THEN 1 ELSE 0 END) END)");
    const QString raise = QStringLiteral(
        "(CASE WHEN ItemGroup IN (0, 3) THEN 0 "
        "WHEN ItemGroup = 1 THEN (CASE WHEN ItemAttr IN (0, 2, 4, 6) AND SearchKey NOT IN (27, 29) THEN 1 ELSE 0 END) "
        "WHEN ItemGroup = 2 THEN (CASE WHEN ItemAttr IN (0, 2, 4) THEN 1 ELSE 0 END) END)");
    // Keyed by the column to fill; the values are SQL text over the columns of mKoumoku, not
    // finished values.
    return {{QStringLiteral("SokyuObj"), sokyu}, {QStringLiteral("UseKubun14"), raise}};
}

}  // namespace

bool funcTo12033cnv(const QString& dataPath, const QString& caption)
{
    static const StepDef blueprint{"1.20-33", "funcTo12033cnv", 12033, true};
    return runStep(dataPath, caption, blueprint, [](StepContext& ctx) {
        const QString payslips = payslipTable(ctx.db);
        // An empty name means there is no payslip table to work on.
        if (!payslips.isEmpty())
            addMissingInputMarks(ctx.db, payslips);
    });
}

bool funcTo12034cnv(const QString& dataPath, const QString& caption)
{
    static const StepDef blueprint{"1.20-34", "funcTo12034cnv", 12034, true};
    return runStep(dataPath, caption, blueprint, [](StepContext& ctx) {
        // SokyuObj stands for both marks: where it is present, neither is worked out again, and
        // marks set since then remain.
        if (!hasField(ctx.db, QStringLiteral("mKoumoku"), QStringLiteral("SokyuObj")))
            conformTable(ctx, QStringLiteral("mKoumoku"), backPayMarks());
        compactSortKeys(ctx.db);
        const QString payslips = payslipTable(ctx.db);
        // Leaves just the payslip part undone; the marks and the order of the items do not depend
        // on payslips and are finished by now.
        if (payslips.isEmpty())
            return;
        Table calendar, done;
        openFirstRow(calendar, ctx.db, QStringLiteral("mSimeSikyu"));
        openFirstRow(done, ctx.db, QStringLiteral("tKakutei"));
        const int round = calendar[QStringLiteral("SyoyoSyoriKai")].asInteger();
        // The range is tested first because the round becomes part of the column name,
        // SyoyoKakutei1 to SyoyoKakutei4. A confirmed round is closed and gets no further
        // payslips, and employees marked NonSyoyoFlg are left out.
        if (round >= 1 && round <= 4 && !done[QStringLiteral("SyoyoKakutei%1").arg(round)].asBoolean())
            addMissingPayslips(ctx.db, payslips, 1, round, QStringLiteral("COALESCE(NonSyoyoFlg, 0) = 0"));
    });
}

bool funcTo12035cnv(const QString& dataPath, const QString& caption)
{
    static const StepDef blueprint{"1.20-35", "funcTo12035cnv", 12035, true};
    return runStep(dataPath, caption, blueprint, [](StepContext& ctx) {
        // The lag starts at 0, and an existing column keeps its values.
        if (!hasField(ctx.db, QStringLiteral("mKoumoku"), QStringLiteral("SyoukyuLag")))
            conformTable(ctx, QStringLiteral("mKoumoku"), {{QStringLiteral("SyoukyuLag"), QStringLiteral("0")}});
        // KoteiTRec is the sign for all three columns, which are brought in together.
        if (!hasField(ctx.db, QStringLiteral("tBMFree"), QStringLiteral("KoteiTRec")))
            conformTable(ctx, QStringLiteral("tBMFree"),
                         {{QStringLiteral("FreeItem2"), QStringLiteral("0")},
                          {QStringLiteral("KoteiTRec"), QStringLiteral("0")},
                          {QStringLiteral("KoteiTCol"), QStringLiteral("0")}});
    });
}

bool funcTo12136cnv(const QString& dataPath, const QString& caption)
{
    static const StepDef blueprint{"1.21-36", "funcTo12136cnv", 12136, true};
    return runStep(dataPath, caption, blueprint, [](StepContext& ctx) {
        Database& db = ctx.db;
        if (!hasField(db, QStringLiteral("mSimeSikyu"), QStringLiteral("KabusokuOverKbn")))
            conformTable(ctx, QStringLiteral("mSimeSikyu"), {{QStringLiteral("KabusokuOverKbn"), QStringLiteral("0")}});
        // The employees' method reads their year-end rows: a folder without
        // the table gets it empty first.
        if (!db.tableExists(QStringLiteral("tNenchoData")))
            createTableAt(ctx, QStringLiteral("tNenchoData"));
        // The test covers the year-end method too: once the columns are there, a method chosen for
        // an employee is not replaced by the company's.
        if (!hasField(db, QStringLiteral("mSyain"), QStringLiteral("KabusokuOverKbn"))) {
            // The company's method, then the employee's own: no bonus, no
            // calculation wanted, gone or on leave. An employee without a
            // year-end row keeps the company's.
            const QString company =
                QStringLiteral("COALESCE((SELECT NenchoSyori FROM mSimeSikyu ORDER BY SearchKey, rowid LIMIT 1), 0)");
            // The first branch that fits decides, so the order matters. With the company's method
            // 3, a working employee whose year-end row has CalcFlg 1 gets 0 if NonSyoyoFlg is set
            // and 3 if not; with SyugyoKbn 1 the result is 6 whatever the rest says. A null
            // CalcFlg counts as 0. The single arg fills both places of %1.
            const QString method = QStringLiteral(
                "(CASE WHEN COALESCE(SyugyoKbn, 0) IN (2, 5) THEN 5 "
                "WHEN COALESCE(SyugyoKbn, 0) = 1 THEN 6 "
                "WHEN EXISTS (SELECT 1 FROM tNenchoData n WHERE n.Syain = mSyain.SearchKey AND COALESCE(n.CalcFlg, 0) = 0) "
                "THEN 6 "
                "WHEN %1 IN (1, 2, 3, 4) AND COALESCE(NonSyoyoFlg, 0) <> 0 THEN 0 "
                "ELSE %1 END)")
                                       .arg(company);
            conformTable(ctx, QStringLiteral("mSyain"),
                         {{QStringLiteral("KabusokuOverKbn"), QStringLiteral("0")},
                          {QStringLiteral("KabusokuOverKin"), QStringLiteral("0")},
                          {QStringLiteral("KabusokuOverKinPrn"), QStringLiteral("0")},
                          {QStringLiteral("NenchoSyori"), method}});
        }
        // Shared by the two year-end tables, which are tested one by one, so either can be brought
        // up to date without the other.
        const QMap<QString, QString> yearEnd{{QStringLiteral("KigyouKyosaiK"), QStringLiteral("0")},
                                             {QStringLiteral("KokuminNenkin"), QStringLiteral("0")}};
        if (!hasField(db, QStringLiteral("tNenchoData"), QStringLiteral("KigyouKyosaiK")))
            conformTable(ctx, QStringLiteral("tNenchoData"), yearEnd);
        if (!hasField(db, QStringLiteral("tNenHkn"), QStringLiteral("KigyouKyosaiK")))
            conformTable(ctx, QStringLiteral("tNenHkn"), yearEnd);
        // Outside all the tests above, so the counts are renewed even where the columns were
        // already there.
        recountDependants(db);
    });
}

bool funcTo12237cnv(const QString& dataPath, const QString& caption)
{
    static const StepDef blueprint{"1.22-37", "funcTo12237cnv", 12237, true};
    // Nothing but the recount that 1.21-36 ends with, for folders that passed that step before.
    return runStep(dataPath, caption, blueprint, [](StepContext& ctx) { recountDependants(ctx.db); });
}

}  // namespace wd::versionup
