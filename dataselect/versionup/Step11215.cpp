// Step 1.12-15: the company's carried-over tax and labour-insurance number
// with the employment-insurance rates of the time, the employees' secondment
// kind and recoded employee kind, the payment history table, and the order
// of the history in the employee-order table.
#include "dataselect/versionup/StepFrame.h"
#include "dataselect/versionup/StepSupport.h"
#include "dataselect/versionup/VersionUpSteps.h"

namespace wd::versionup {

bool funcTo11215cnv(const QString& dataPath, const QString& caption)
{
    static const StepDef blueprint{"1.12-15", "funcTo11215cnv", 11215};
    return runStep(dataPath, caption, blueprint, [](StepContext& ctx) {
        // The rates are set with the new fields only; a company that has them
        // keeps its rates.
        if (!hasField(ctx.db, QStringLiteral("mKaisya"), QStringLiteral("NenchoKurikosi")))
            conformTable(ctx, QStringLiteral("mKaisya"),
                         {{QStringLiteral("NenchoKurikosi"), QStringLiteral("0")},
                          {QStringLiteral("IppanSRitu"), QStringLiteral("7")},
                          {QStringLiteral("IppanBRitu"), QStringLiteral("10.5")},
                          {QStringLiteral("NourinSRitu"), QStringLiteral("8")},
                          {QStringLiteral("NourinBRitu"), QStringLiteral("11.5")},
                          {QStringLiteral("KensetuSRitu"), QStringLiteral("8")},
                          {QStringLiteral("KensetuBRitu"), QStringLiteral("12.5")}});
        if (!hasField(ctx.db, QStringLiteral("mSyain"), QStringLiteral("SyukouKbn")))
            conformTable(ctx, QStringLiteral("mSyain"),
                         {{QStringLiteral("SyukouKbn"), QStringLiteral("0")},
                          {QStringLiteral("JyugyoinKbn"),
                           QStringLiteral("(CASE COALESCE(JyugyoinKbn, 0) WHEN 0 THEN 0 WHEN 1 THEN 2 WHEN 2 THEN 2 END)")}});
        createTableAt(ctx, QStringLiteral("tBeforeMeisai"));
        if (!hasField(ctx.db, QStringLiteral("tSYainSort"), QStringLiteral("BeforeMeisai")))
            conformTable(ctx, QStringLiteral("tSYainSort"), {{QStringLiteral("BeforeMeisai"), QStringLiteral("0")}});
    });
}

}  // namespace wd::versionup
