// Step 1.08-06: the employees' department-and-code index, the items'
// social-insurance flag, deduction and rounding settings, the employee
// order of the year-end inputs, the year-end input rows, the unit prices'
// link to item 14, and the older attendance tables converted.
#include "dataselect/versionup/ItemDefinitions.h"
#include "dataselect/versionup/LayoutRecord.h"
#include "dataselect/versionup/StepFrame.h"
#include "dataselect/versionup/StepSupport.h"
#include "dataselect/versionup/VersionUpSteps.h"
#include "platform/db/Query.h"
#include "platform/db/Table.h"
#include "schema/InitSGTable.h"

namespace wd::versionup {

using namespace db;

namespace {

// The attendance tables of the older attendance add-on, read into the
// layouts the attendance set has now.
void convertOldAttendance(StepContext& ctx)
{
    Database& db = ctx.db;
    for (const char* t : {"tCalDay", "tTCHead", "tTCStamp"})
        if (db.tableExists(QLatin1String(t)))
            db.renameTable(QLatin1String(t), QStringLiteral("VerupOld") + QLatin1String(t));
        else
            throw StepError(QStringLiteral("%1.DB がありません。").arg(QLatin1String(t)));
    const QString folder = ctx.dataPath;
    schema::procMakeTblCalDay(folder);
    schema::procMakeTblTCHead(folder);
    schema::procMakeTblTCStamp(folder);
    schema::procMakeTblTCValDD(folder);
    schema::procMakeTblTCValMM(folder);
    db.execSQL(QStringLiteral("INSERT INTO tCalDay (Calender, Getudo, Hizuke, Youbi, Kyuujitu, KyuujituNM, Kinmu) "
                              "SELECT Calender, Getudo, Hizuke, Youbi, Kyuujitu, KyuujituNM, Kinmu FROM VerupOldtCalDay"));
    QStringList head{QStringLiteral("Hizuke"), QStringLiteral("Syain"), QStringLiteral("Calender"),
                     QStringLiteral("SyoriFlg")};
    for (int n = 1; n <= 20; ++n)
        head << QStringLiteral("KintaiKey%1").arg(n) << QStringLiteral("KintaiNM%1").arg(n)
             << QStringLiteral("ItemTani%1").arg(n);
    const QString headCols = head.join(QStringLiteral(", "));
    db.execSQL(QStringLiteral("INSERT INTO tTCHead (%1, SyouninFlg) SELECT %1, 0 FROM VerupOldtTCHead").arg(headCols));
    // A stamp's day kind and whether it needs stamps come from its calendar
    // day; a day the calendar lacks is a working day.
    db.addIndex(QStringLiteral("VerupOldtCalDay"),
                {QStringLiteral("DayIndex"), {QStringLiteral("Calender"), QStringLiteral("Hizuke")}, IndexKind::NonUnique});
    db.execSQL(QStringLiteral(
        "INSERT INTO tTCStamp (Syain, Hizuke, Calender, Kinmu, KinmuKbn, SyouninFlg, TSNeedFlg, TSFinKbn, Jiyuu, "
        "\"In\", \"Out\", GoOut, GoIn) "
        "SELECT s.Syain, s.Hizuke, s.Calender, s.Kinmu, COALESCE(d.Kyuujitu, 0), 0, "
        "(CASE WHEN COALESCE(d.Kyuujitu, 0) = 0 THEN 1 ELSE 0 END), (CASE WHEN s.TimeStampFlg <> 0 THEN 1 ELSE -1 END), "
        "s.Jiyuu, s.\"In\", s.\"Out\", s.GoOut, s.GoIn "
        "FROM VerupOldtTCStamp s LEFT JOIN VerupOldtCalDay d ON d.Calender = s.Calender AND d.Hizuke = s.Hizuke "
        "AND d._rowid_ = (SELECT MIN(x._rowid_) FROM VerupOldtCalDay x WHERE x.Calender = s.Calender AND x.Hizuke = s.Hizuke)"));
    const QString values =
        QStringLiteral("Syain, Hizuke, Komoku, SyoriFlg, HandFlg, Value_Calc, Value_Disp");
    db.execSQL(QStringLiteral("INSERT INTO tTCValDD (%1) SELECT %1 FROM tTCValue").arg(values));
    if (db.tableExists(QStringLiteral("tTCMonVal")))
        db.execSQL(QStringLiteral("INSERT INTO tTCValMM (%1) SELECT %1 FROM tTCMonVal").arg(values));
    for (const char* t : {"VerupOldtCalDay", "VerupOldtTCHead", "VerupOldtTCStamp", "tTCValue", "tTCMonVal"})
        if (db.tableExists(QLatin1String(t)))
            db.deleteTable(QLatin1String(t));
}

}  // namespace

bool funcTo10806cnv(const QString& dataPath, const QString& caption)
{
    static const StepDef blueprint{"1.08-06", "funcTo10806cnv", 10806};
    return runStep(dataPath, caption, blueprint, [](StepContext& ctx) {
        // The order table's key, built in the step's transaction.
        if (const std::optional<TableDef> sort = layoutAt(QStringLiteral("tSYainSort"), 10602)) {
            checkUniqueKeys(ctx.db, QStringLiteral("tSYainSort"), *sort->primary());
            if (!ctx.db.tableDef(QStringLiteral("tSYainSort")).primary())
                ctx.db.addIndex(QStringLiteral("tSYainSort"), *sort->primary());
        }
        // The department-and-code index, when the employees have not got it.
        conformTable(ctx, QStringLiteral("mSyain"));
        if (!hasField(ctx.db, QStringLiteral("mKoumoku"), QStringLiteral("HasuuKubun2")))
            conformTable(ctx, QStringLiteral("mKoumoku"),
                         {{QStringLiteral("SyahoKubun"),
                           QStringLiteral("(CASE WHEN SearchKey BETWEEN 35 AND 38 OR SearchKey BETWEEN 44 AND 47 "
                                          "THEN 1 ELSE 0 END)")},
                          {QStringLiteral("UseKubun12"),
                           QStringLiteral("(CASE WHEN COALESCE(SystemKubun, 0) = 0 AND ItemGroup = 2 THEN 1 ELSE 0 END)")},
                          {QStringLiteral("HasuuKubun2"), QStringLiteral("COALESCE(HasuuKubun, 0)")}});
        if (!hasField(ctx.db, QStringLiteral("tSYainSort"), QStringLiteral("NenchoHoken")))
            conformTable(ctx, QStringLiteral("tSYainSort"), {{QStringLiteral("NenchoHoken"), QStringLiteral("0")}});
        // The year-end inputs, one zero row per employee, made anew.
        createTableAt(ctx, QStringLiteral("tNenHkn"));
        QStringList amounts;
        for (const FieldDef& f : ctx.db.tableDef(QStringLiteral("tNenHkn")).fields)
            if (f.name != QLatin1String("SearchKey"))
                amounts << f.name;
        ctx.db.execSQL(QStringLiteral("INSERT INTO tNenHkn (SearchKey, %1) SELECT SearchKey%2 FROM mSyain ORDER BY SearchKey")
                           .arg(amounts.join(QStringLiteral(", ")), QString(", 0").repeated(amounts.size())));
        // Every unit price counts item 14; a price that already links it
        // is not given a second row.
        Query prices(ctx.db, QStringLiteral("SELECT SearchKey FROM mKeisanT WHERE SearchKey NOT IN "
                                            "(SELECT TankaCode FROM tKeiTObj WHERE ShikyuCode = 14) ORDER BY SearchKey"));
        prices.open();
        for (; !prices.eof(); prices.next())
            execBound(ctx.db,
                      QStringLiteral("INSERT INTO tKeiTObj (SearchKey, TankaCode, ShikyuCode, KeisanObj) VALUES (:K, :T, 14, 1)"),
                      {{"K", funcNextKey(ctx.db, QStringLiteral("KEIOBJ"))}, {"T", prices.field(0).asInteger()}});
        if (ctx.db.tableExists(QStringLiteral("tTCValue")))
            convertOldAttendance(ctx);
    });
}

}  // namespace wd::versionup
