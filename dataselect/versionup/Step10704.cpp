// Step 1.07-04: the payslips' indexes built again, the company's month of
// collected premiums, and the payslips' day counts.
#include "dataselect/versionup/LayoutRecord.h"
#include "dataselect/versionup/StepFrame.h"
#include "dataselect/versionup/VersionUpSteps.h"

namespace wd::versionup {

using namespace db;

bool funcTo10704cnv(const QString& dataPath, const QString& caption)
{
    static const StepDef blueprint{"1.07-04", "funcTo10704cnv", 10704};
    return runStep(dataPath, caption, blueprint, [](StepContext& ctx) {
        // The indexes are built inside the step's transaction: a payslip key
        // that repeats fails the step, naming it, before anything changed.
        const TableDef meisai = *layoutAt(QStringLiteral("tMeisai"), blueprint.version);
        const TableDef actual = ctx.db.tableDef(QStringLiteral("tMeisai"));
        for (const IndexDef& ix : meisai.indexes) {
            checkUniqueKeys(ctx.db, QStringLiteral("tMeisai"), ix);
            bool present = false;
            for (const IndexDef& a : actual.indexes)
                present = present || a.name.compare(ix.name, Qt::CaseInsensitive) == 0;
            if (!present)
                ctx.db.addIndex(QStringLiteral("tMeisai"), ix);
        }
        ctx.db.execSQL(QStringLiteral("REINDEX tMeisai"));
        if (!hasField(ctx.db, QStringLiteral("mKaisya"), QStringLiteral("CyousyuTaisyo")))
            conformTable(ctx, QStringLiteral("mKaisya"), {{QStringLiteral("CyousyuTaisyo"), QStringLiteral("1")}});
        if (!hasField(ctx.db, QStringLiteral("tMeisai"), QStringLiteral("SyuugyoNissu")))
            conformTable(ctx, QStringLiteral("tMeisai"),
                         {{QStringLiteral("SyuugyoNissu"), QStringLiteral("0")},
                          {QStringLiteral("SyukkinNissu"), QStringLiteral("0")}});
    });
}

}  // namespace wd::versionup
