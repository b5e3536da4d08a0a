// Steps 3.0.2 to 7.0.5: the yearly average of the social-insurance
// history; the resident-tax collection kind, housing loans and the
// year-end remarks in four lines; saved options; the web payslip tables;
// the outstanding year-end amounts; the accounting link; the commuting
// settlement and the year-end declarations; the My Number columns and log;
// the head-office summary mark and every employee's leave row; the
// residence kind and wider remarks; the statutory records' columns.
#include "dataselect/versionup/StepFrame.h"
#include "dataselect/versionup/StepSupport.h"
#include "dataselect/versionup/VersionUpSteps.h"
#include "foundation/core/uGfunc.h"
#include "platform/core/cp932.h"
#include "platform/db/Query.h"
#include "platform/db/Table.h"

namespace wd::versionup {

using namespace db;

namespace {

// Gives a WHERE condition that picks one row, the lowest key with ties broken by the lowest rowid.
// On an empty table the subquery gives NULL, which no rowid equals, so an UPDATE using it changes
// nothing and raises no error.
QString firstRowOf(const QString& table, const QString& key)
{
    // Both names are pasted into the SQL text, not bound, so callers must pass fixed identifiers
    // from the code and never data.
    return QStringLiteral("rowid = (SELECT rowid FROM %1 ORDER BY %2, rowid LIMIT 1)").arg(table, key);
}

// A table brought to the step's layout when it lacks the probe column, its
// new columns given their start values in the same transaction.
void addColumns(StepContext& ctx, const QString& table, const QString& probe, const QMap<QString, QString>& values = {})
{
    // The probe stands for the whole set of new columns: when it is present, neither the layout
    // nor the start values are applied. It must therefore be a column that no earlier step brings
    // in, and a second run leaves values already entered alone.
    if (!hasField(ctx.db, table, probe))
        conformTable(ctx, table, values);
}

// The remark lines of a year-end row joined and cut again into four lines
// of 54 bytes, the insurance amounts moved to their new columns.
void yearEndRemarks(const Database& db, const QString& table, const QString& key)
{
    // The key must single out one row. Rows sharing a key would all end with the text read last,
    // and the second update would move amounts that are already zero.
    Query rows(db, QStringLiteral("SELECT %1, Tekiyo1, Tekiyo2, Tekiyo3 FROM %2").arg(key, table));
    // SQL evaluates the right-hand sides on the row as it was, so an ISeimeiHoken of 30000 reaches
    // ISeimeiHoken2 although the same statement sets ISeimeiHoken to 0. Run this once per row: a
    // second pass would copy the zeros over the moved amounts.
    Query write(db, QStringLiteral("UPDATE %1 SET ISeimeiHoken2 = COALESCE(ISeimeiHoken, 0), NenkinHoken2 = COALESCE(NenkinHoken, 0), "
                                   "KaigoHoken = 0, KaigoKoujyo = 0, ISeimeiHoken = 0, NenkinHoken = 0, "
                                   "Tekiyo1 = :T1, Tekiyo2 = :T2, Tekiyo3 = :T3, Tekiyo4 = :T4 WHERE %2 = :K")
                        .arg(table, key));
    // All rows are read into memory and the reading query is closed before the first write, so the
    // cursor never walks a table that is being updated beneath it.
    std::vector<std::pair<QVariant, QString>> joined;
    for (rows.open(); !rows.eof(); rows.next())
        joined.push_back({rows.field(0).value(), funcTrim(rows.field(1).asString()) + funcTrim(rows.field(2).asString())
                                                     + funcTrim(rows.field(3).asString())});
    rows.close();
    for (const auto& [k, text] : joined) {
        // The bounds passed are 1 and 54, 55 and 108, 109 and 162, 163 and 216. A short text
        // leaves the later lines without text, and anything past byte 216 has no line to go to.
        for (int n = 0; n < 4; ++n)
            write.bind(QStringLiteral("T%1").arg(n + 1), funcMidByte(text, n * 54 + 1, n * 54 + 54));
        // The key is bound as the QVariant that was read, so it keeps its own type and the one
        // helper serves both year-end tables.
        write.bind(QStringLiteral("K"), k);
        write.execSQL();
    }
}

// Writes numbered options into the first row of tTaihiKbn, leaving its other Set columns as they
// are. The list must not be empty, because the UPDATE would then have no assignment and be invalid
// SQL.
void setOptions(const Database& db, const std::vector<std::pair<int, QString>>& options)
{
    QStringList sets;
    QVariantMap values;
    for (const auto& [n, text] : options) {
        // Column and placeholder share the number, which ties each text to its column: the pair 21
        // and "0" gives "Set21 = :S21" with S21 bound to "0". A number given twice would keep only
        // the later text in the map.
        sets << QStringLiteral("Set%1 = :S%1").arg(n);
        values.insert(QStringLiteral("S%1").arg(n), text);
    }
    Table check;
    openFirstRow(check, db, QStringLiteral("tTaihiKbn"));
    check.close();
    execBound(db, QStringLiteral("UPDATE tTaihiKbn SET %1 WHERE %2")
                      .arg(sets.join(QStringLiteral(", ")), firstRowOf(QStringLiteral("tTaihiKbn"), QStringLiteral("SearchKey"))),
              values);
}

// Builds the assignments for an UPDATE, so Kishu and Kimatu become two terms parted by a comma.
// The date is day zero of the OLE date count, used here in place of NULL; steps that write it by
// hand must use the same text.
QString zeroDates(const QStringList& fields)
{
    QStringList out;
    for (const QString& f : fields)
        out << f + QStringLiteral(" = '1899-12-30 00:00:00'");
    return out.join(QStringLiteral(", "));
}

// Both ends are included: KTenso from 1 to 12 gives KTenso1 up to KTenso12. A first number above
// the last gives an empty list.
QStringList numbered(const QString& prefix, int first, int last)
{
    QStringList out;
    for (int n = first; n <= last; ++n)
        out << prefix + QString::number(n);
    return out;
}

}  // namespace

bool funcTo030002cnv(const QString& dataPath, const QString& caption)
{
    // The number follows the label, 3.0.2 giving 3 * 100000 + 2 = 300002. Labels of the older form
    // give smaller numbers, as 2.02-47 gives 20247, so versions still compare in order across the
    // change of form. The null pointer stands where other steps carry a year number.
    static const StepDef blueprint{"3.0.2", "funcTo030002cnv", 300002, true, nullptr, true};
    return runStep(dataPath, caption, blueprint, [](StepContext& ctx) {
        addColumns(ctx, QStringLiteral("tSyaho"), QStringLiteral("NenkanHeikin"));
        // This stands outside the probe test, so it sets every row to zero even when the columns
        // were already there. It must follow addColumns, since it names the new columns.
        ctx.db.execSQL(QStringLiteral("UPDATE tSyaho SET NenkanHeikin = 0, NenkanHeikinFlg = 0"));
    });
}

// Adds the employee columns and derives ChosyuKbn from the existing data, then widens both
// year-end tables and recuts their remarks.
bool funcTo030003cnv(const QString& dataPath, const QString& caption)
{
    static const StepDef blueprint{"3.0.3", "funcTo030003cnv", 300003, true, nullptr, true};
    return runStep(dataPath, caption, blueprint, [](StepContext& ctx) {
        Database& db = ctx.db;
        addColumns(ctx, QStringLiteral("mSyain"), QStringLiteral("ChosyuKbn"));
        // The CASE in the UPDATE takes the first branch that fits, so the order matters. With
        // GensenKbn 0, SyugyoKbn 0 and a tax of 5000 the result is 0; with SyugyoKbn 2 and the
        // same tax it is 1, because that test comes before the tax. No tax in the twelve months
        // also gives 1.
        QStringList taxes;
        // COALESCE guards the sum, because one NULL month makes a whole SQL sum NULL. A tax of
        // 5000 in month 6 beside an empty month 7 would then fail the test for a nonzero sum and
        // fall through to 1.
        for (int m = 1; m <= 12; ++m)
            taxes << QStringLiteral("COALESCE(JyuminTax%1, 0)").arg(m);
        // Special collection only while the resident tax is deducted from
        // the pay of an employee still here.
        db.execSQL(QStringLiteral("UPDATE mSyain SET ChosyuKbn = (CASE WHEN COALESCE(GensenKbn, 0) <> 0 THEN 1 "
                                  "WHEN COALESCE(SyugyoKbn, 0) IN (1, 2, 5) THEN 1 WHEN (%1) <> 0 THEN 0 ELSE 1 END), "
                                  "JyutakuKariire1 = 0, JyutakuKariireKbn1 = 0, RSDate2 = '1899-12-30 00:00:00', "
                                  "JyutakuKariire2 = 0, JyutakuKariireKbn2 = 0")
                       .arg(taxes.join(QStringLiteral(" + "))));
        // The two tables are keyed by different columns, hence the pairs.
        for (const auto& [table, key] : {std::pair{"tNenchoData", "Syain"}, {"tNenHkn", "SearchKey"}}) {
            // The columns must be there first: yearEndRemarks writes ISeimeiHoken2, NenkinHoken2
            // and Tekiyo4 in its UPDATE.
            addColumns(ctx, QLatin1String(table), QStringLiteral("ISeimeiHoken2"));
            yearEndRemarks(db, QLatin1String(table), QLatin1String(key));
        }
    });
}

bool funcTo040000cnv(const QString& dataPath, const QString& caption)
{
    static const StepDef blueprint{"4.0.0", "funcTo040000cnv", 400000, true, "13", true};
    return runStep(dataPath, caption, blueprint, [](StepContext& ctx) {
        // Options 21 to 35 are all listed, so whatever the first row held in these columns is
        // replaced. 21 starts as "0", 22 to 27 and 34 as "1", while 28 to 33 and 35 get a QString
        // without text.
        std::vector<std::pair<int, QString>> options{{21, QStringLiteral("0")}};
        for (int n = 22; n <= 27; ++n)
            options.push_back({n, QStringLiteral("1")});
        for (int n = 28; n <= 33; ++n)
            options.push_back({n, QString()});
        options.push_back({34, QStringLiteral("1")});
        options.push_back({35, QString()});
        setOptions(ctx.db, options);
    });
}

bool funcTo040002cnv(const QString& dataPath, const QString& caption)
{
    static const StepDef blueprint{"4.0.2", "funcTo040002cnv", 400002, true, nullptr, true};
    return runStep(dataPath, caption, blueprint, [](StepContext& ctx) {
        Database& db = ctx.db;
        // The table must exist before the INSERT, which makes one row for each employee, with
        // SyainKey taken from mSyain.SearchKey.
        createTableAt(ctx, QStringLiteral("tWMSyain"));
        db.execSQL(QStringLiteral("INSERT INTO tWMSyain (SyainKey, WebMeisaiUse, WebMeisaiSSerial, WebMeisaiSosinFlg) "
                                  "SELECT SearchKey, 0, 0, '00000000000000000' FROM mSyain ORDER BY SearchKey"));
        // Seventeen columns: twelve for K, four for S and the single WebMeisaiGDate. The same list
        // serves tWMSyain and tWebMeisai, so both layouts must hold all of these names.
        const QStringList dates = numbered(QStringLiteral("WebMeisaiKDate"), 1, 12) + numbered(QStringLiteral("WebMeisaiSDate"), 1, 4)
                                  + QStringList{QStringLiteral("WebMeisaiGDate")};
        db.execSQL(QStringLiteral("UPDATE tWMSyain SET %1").arg(zeroDates(dates)));
        createTableAt(ctx, QStringLiteral("tWebMeisai"));
        QStringList memoD = numbered(QStringLiteral("WebMeisaiKMemoD"), 1, 12) + numbered(QStringLiteral("WebMeisaiSMemoD"), 1, 4);
        // The single row goes in before the UPDATE below, which has no WHERE and would otherwise
        // find nothing to fill. tWebMeisai thus holds settings under SearchKey 1, not a row per
        // employee.
        db.execSQL(QStringLiteral("INSERT INTO tWebMeisai (SearchKey, WebMeisaiUse, WebMeisaiMsgFlg) VALUES (1, 0, 1)"));
        QStringList sets;
        for (const QString& f : memoD)
            sets << f + QStringLiteral(" = 0");
        db.execSQL(QStringLiteral("UPDATE tWebMeisai SET %1, %2").arg(zeroDates(dates), sets.join(QStringLiteral(", "))));
    });
}

bool funcTo040003cnv(const QString& dataPath, const QString& caption)
{
    static const StepDef blueprint{"4.0.3", "funcTo040003cnv", 400003, true, nullptr, true};
    return runStep(dataPath, caption, blueprint, [](StepContext& ctx) {
        addColumns(ctx, QStringLiteral("mSyain"), QStringLiteral("JyutakuKariireZan1"));
        ctx.db.execSQL(QStringLiteral("UPDATE mSyain SET JyutakuKariireZan1 = 0, JyutakuKariireZan2 = 0"));
        // Both year-end tables get the same two amounts. Miharaikin is the probe for the pair, so
        // Michosyukin has to come with the same layout.
        for (const char* table : {"tNenchoData", "tNenHkn"}) {
            addColumns(ctx, QLatin1String(table), QStringLiteral("Miharaikin"));
            ctx.db.execSQL(QStringLiteral("UPDATE %1 SET Miharaikin = 0, Michosyukin = 0").arg(QLatin1String(table)));
        }
    });
}

// Creates the tZR tables, then fills tZRCtrl with one control row and tZRSyain with rows for the
// employees. tZRSyokumu, tZRSiwake and tZRSiwakeKmk get no rows here.
bool funcTo050001cnv(const QString& dataPath, const QString& caption)
{
    static const StepDef blueprint{"5.0.1", "funcTo050001cnv", 500001, true};
    return runStep(dataPath, caption, blueprint, [](StepContext& ctx) {
        Database& db = ctx.db;
        for (const char* t : {"tZRCtrl", "tZRSyokumu", "tZRSiwake", "tZRSiwakeKmk", "tZRSyain"})
            createTableAt(ctx, QLatin1String(t));
        // In these names the number stands in the middle, so numbered builds KTenso1 and the loop
        // adds the ending to give KTenso1Flg.
        QStringList flags = numbered(QStringLiteral("KTenso"), 1, 12) + numbered(QStringLiteral("STenso"), 1, 4);
        QStringList sets;
        for (const QString& f : flags)
            sets << f + QStringLiteral("Flg = 0");
        db.execSQL(QStringLiteral("INSERT INTO tZRCtrl (SearchKey, ConType, DataPlaceRec, OpCode, OpCodeKengenKbn, DataType, CodeType, "
                                  "KaikeiNendo, GengoKbn, SitenKanriKbn, BumonKanriKbn, SortKbn) "
                                  "VALUES (1, 0, -1, 0, 1, 0, 0, 0, 0, 0, 0, 0)"));
        // Has no WHERE because the INSERT just above supplies the row. It must run after that
        // INSERT, or the dates and flags would stay unset.
        db.execSQL(QStringLiteral("UPDATE tZRCtrl SET %1, %2")
                       .arg(zeroDates(QStringList{QStringLiteral("Kishu"), QStringLiteral("Kimatu")} + numbered(QStringLiteral("KHizuke"), 1, 12)
                                      + numbered(QStringLiteral("SHizuke"), 1, 4)),
                            sets.join(QStringLiteral(", "))));
        // These three columns take s.SearchKey, p.k and p.n in that order. The recursive p starts
        // at (0, 1), counts to (0, 12), turns to (1, 1) and stops after (1, 4). Joined to mSyain
        // without a condition, it gives 10 employees 160 rows.
        QStringList cols{QStringLiteral("SyainKey"), QStringLiteral("SikyuKbn"), QStringLiteral("SyoriKai")};
        QStringList zeros;
        // Names and zeros grow together, two of each per turn. The twenty zeros must match the
        // twenty names, or the INSERT fails on its column count.
        for (int n = 1; n <= 10; ++n) {
            cols << QStringLiteral("SyokumuKey%1").arg(n) << QStringLiteral("Ritu%1").arg(n);
            zeros << QStringLiteral("0") << QStringLiteral("0");
        }
        // Sixteen rows per employee: the twelve months, then the four bonus
        // rounds.
        db.execSQL(QStringLiteral("WITH RECURSIVE p(k, n) AS (SELECT 0, 1 UNION ALL SELECT (CASE WHEN k = 0 AND n = 12 THEN 1 ELSE k END), "
                                  "(CASE WHEN k = 0 AND n = 12 THEN 1 ELSE n + 1 END) FROM p WHERE NOT (k = 1 AND n = 4)) "
                                  "INSERT INTO tZRSyain (%1) SELECT s.SearchKey, p.k, p.n, %2 FROM mSyain s, p "
                                  "ORDER BY s.SearchKey, p.k, p.n")
                       .arg(cols.join(QStringLiteral(", ")), zeros.join(QStringLiteral(", "))));
    });
}

bool funcTo050002cnv(const QString& dataPath, const QString& caption)
{
    static const StepDef blueprint{"5.0.2", "funcTo050002cnv", 500002, true};
    return runStep(dataPath, caption, blueprint, [](StepContext& ctx) {
        for (const char* table : {"tNenchoData", "tNenHkn"}) {
            addColumns(ctx, QLatin1String(table), QStringLiteral("TukinSeisanKin"));
            // TukinSeisan is set to NULL while the amount beside it starts at 0. Both are written
            // on every row, whether or not the columns were just added.
            ctx.db.execSQL(QStringLiteral("UPDATE %1 SET TukinSeisanKin = 0, TukinSeisan = NULL").arg(QLatin1String(table)));
        }
        // A declaration table that already exists is left with its rows. Step 6.0.1 adds columns
        // to all four of these tables, so they have to be in place by then.
        for (const char* t : {"tHokenKoujo", "tFuyouKoujo", "tFKFuyouList1", "tFKNensyoList"})
            if (!ctx.db.tableExists(QLatin1String(t)))
                createTableAt(ctx, QLatin1String(t));
    });
}

bool funcTo060001cnv(const QString& dataPath, const QString& caption)
{
    static const StepDef blueprint{"6.0.1", "funcTo060001cnv", 600001, true, "15"};
    return runStep(dataPath, caption, blueprint, [](StepContext& ctx) {
        Database& db = ctx.db;
        if (!db.tableExists(QStringLiteral("tMNLog")))
            createTableAt(ctx, QStringLiteral("tMNLog"));
        // No start values are given for these columns, unlike the marks below, which get 0.
        addColumns(ctx, QStringLiteral("mSyain"), QStringLiteral("MNum"));
        addColumns(ctx, QStringLiteral("tFamily"), QStringLiteral("MNum"));
        addColumns(ctx, QStringLiteral("tHokenKoujo"), QStringLiteral("NenkinUketoriNM1d"));
        // The values are keyed by column, and HaigusyaJigyo gets its 0 only through the probe on
        // HaigusyaKyoju. The next two calls treat the dependants lists the same way.
        addColumns(ctx, QStringLiteral("tFuyouKoujo"), QStringLiteral("HaigusyaKyoju"),
                   {{QStringLiteral("HaigusyaKyoju"), QStringLiteral("0")}, {QStringLiteral("HaigusyaJigyo"), QStringLiteral("0")}});
        addColumns(ctx, QStringLiteral("tFKFuyouList1"), QStringLiteral("FuyouKyoju"),
                   {{QStringLiteral("FuyouKyoju"), QStringLiteral("0")}, {QStringLiteral("FuyouJigyo"), QStringLiteral("0")}});
        addColumns(ctx, QStringLiteral("tFKNensyoList"), QStringLiteral("NensyoKokugai"),
                   {{QStringLiteral("NensyoKokugai"), QStringLiteral("0")}});
        // Only the first row of tPMMente is changed. The caption is bound as a parameter, while
        // the WHERE text comes from firstRowOf.
        execBound(db, QStringLiteral("UPDATE tPMMente SET ItemMei57 = :N, Koumoku57 = 1 WHERE %1")
                          .arg(firstRowOf(QStringLiteral("tPMMente"), QStringLiteral("SearchKey"))),
                  {{QStringLiteral("N"), QStringLiteral("マイナンバー設定")}});
        addColumns(ctx, QStringLiteral("mKaisya"), QStringLiteral("MNUse"), {{QStringLiteral("MNUse"), QStringLiteral("0")}});
    });
}

bool funcTo060002cnv(const QString& dataPath, const QString& caption)
{
    static const StepDef blueprint{"6.0.2", "funcTo060002cnv", 600002, true, "15"};
    return runStep(dataPath, caption, blueprint, [](StepContext& ctx) {
        // This mark starts at 1 for the existing rows, where the marks added by the step before
        // start at 0.
        addColumns(ctx, QStringLiteral("tHouCho"), QStringLiteral("HontenIkatuKbn"), {{QStringLiteral("HontenIkatuKbn"), QStringLiteral("1")}});
        // Only employees without a row get one: with employees 1, 2 and 3 and a tYukyu row for 2,
        // rows for 1 and 3 are added. Existing leave figures stay, and a repeated run adds no
        // duplicates.
        ctx.db.execSQL(QStringLiteral("INSERT INTO tYukyu (Syain, ZenFuyo, ZenSyoka, KonFuyo, KonSyoka, YukyuZan, ZenZan, TimeDays, "
                                      "ZanTime, FuyoFlg) SELECT s.SearchKey, 0, 0, 0, 0, 0, 0, 0, 0, 0 FROM mSyain s "
                                      "WHERE NOT EXISTS (SELECT 1 FROM tYukyu y WHERE y.Syain = s.SearchKey) ORDER BY s.SearchKey"));
    });
}

// Needs the columns of step 6.0.1, because KyojuKbn is worked out from FuyouKyoju and
// NensyoKokugai. A FuyouKyoju of 1 gives KyojuKbn 0; a value of 0 or NULL gives 1. Members are
// matched by employee and exact name, and where a name occurs twice the lowest Row counts. The
// EXISTS tests tell a missing line from a line holding 0, so the second list is asked only when
// the first has no such name.
bool funcTo070001cnv(const QString& dataPath, const QString& caption)
{
    static const StepDef blueprint{"7.0.1", "funcTo070001cnv", 700001, true};
    return runStep(dataPath, caption, blueprint, [](StepContext& ctx) {
        Database& db = ctx.db;
        // The values are SQL expressions, not plain texts, which is why the date carries its own
        // quotes and why the next call can pass a whole CASE.
        addColumns(ctx, QStringLiteral("mSyain"), QStringLiteral("ZenAddress"),
                   {{QStringLiteral("ZenTaisyoku"), QStringLiteral("'1899-12-30 00:00:00'")},
                    {QStringLiteral("JyutakuTokutei1"), QStringLiteral("0")},
                    {QStringLiteral("JyutakuTokutei2"), QStringLiteral("0")},
                    {QStringLiteral("JyutakuKoujyoCnt"), QStringLiteral("0")}});
        // Who lives abroad, by the dependants lists of the declaration: the
        // list of those aged 16 and over decides first; a member in neither
        // lives in the country.
        addColumns(ctx, QStringLiteral("tFamily"), QStringLiteral("KyojuKbn"),
                   {{QStringLiteral("KyojuKbn"),
                     QStringLiteral("(CASE WHEN EXISTS (SELECT 1 FROM tFKFuyouList1 l WHERE l.Syain = tFamily.Syain "
                                    "AND l.FuyouSimei = tFamily.Name) "
                                    "THEN (CASE WHEN (SELECT COALESCE(l.FuyouKyoju, 0) FROM tFKFuyouList1 l WHERE l.Syain = tFamily.Syain "
                                    "AND l.FuyouSimei = tFamily.Name ORDER BY l.Row LIMIT 1) <> 0 THEN 0 ELSE 1 END) "
                                    "WHEN EXISTS (SELECT 1 FROM tFKNensyoList l WHERE l.Syain = tFamily.Syain "
                                    "AND l.NensyoSimei = tFamily.Name) "
                                    "THEN (CASE WHEN (SELECT COALESCE(l.NensyoKokugai, 0) FROM tFKNensyoList l WHERE l.Syain = tFamily.Syain "
                                    "AND l.NensyoSimei = tFamily.Name ORDER BY l.Row LIMIT 1) <> 0 THEN 0 ELSE 1 END) "
                                    "ELSE 1 END)")}});
        // The remark lines widen with their texts kept.
        for (const char* table : {"tNenchoData", "tNenHkn"})
            conformTable(ctx, QLatin1String(table));
        // Sets option 37 alone; the options written by step 4.0.0 keep their values.
        setOptions(db, {{37, QStringLiteral("0")}});
    });
}

bool funcTo070005cnv(const QString& dataPath, const QString& caption)
{
    static const StepDef blueprint{"7.0.5", "funcTo070005cnv", 700005, true};
    return runStep(dataPath, caption, blueprint, [](StepContext& ctx) {
        // The SQL text for zero, shared by the start values below.
        const QString no = QStringLiteral("0");
        // The probe is Kana but the start value belongs to HikyojuJiyu. The later call on tFamily
        // probes HikyojuJiyu itself, for a table that already has Kana and would be passed over
        // here.
        addColumns(ctx, QStringLiteral("tFamily"), QStringLiteral("Kana"), {{QStringLiteral("HikyojuJiyu"), no}});
        addColumns(ctx, QStringLiteral("tChoTai"), QStringLiteral("KokugaiKbn"), {{QStringLiteral("KokugaiKbn"), no}});
        addColumns(ctx, QStringLiteral("tChoHou"), QStringLiteral("KokugaiKbn"), {{QStringLiteral("KokugaiKbn"), no}});
        // One probe answers for four marks, those of the person and the Ass pair, so all four must
        // arrive in the same layout.
        addColumns(ctx, QStringLiteral("tChoShi"), QStringLiteral("KokugaiKbn"),
                   {{QStringLiteral("KokugaiKbn"), no}, {QStringLiteral("HKKbn"), no},
                    {QStringLiteral("AssKokugaiKbn"), no}, {QStringLiteral("AssHKKbn"), no}});
        addColumns(ctx, QStringLiteral("tChoJyo"), QStringLiteral("KokugaiKbn"),
                   {{QStringLiteral("KokugaiKbn"), no}, {QStringLiteral("AssKokugaiKbn"), no}});
        addColumns(ctx, QStringLiteral("tChoAss"), QStringLiteral("KokugaiKbn"),
                   {{QStringLiteral("KokugaiKbn"), no}, {QStringLiteral("HKKbn"), no}});
        addColumns(ctx, QStringLiteral("tHokenKoujo"), QStringLiteral("HaiguSokin"),
                   {{QStringLiteral("HaiguSokin"), no}, {QStringLiteral("KyuyoMitumori"), no},
                    {QStringLiteral("SonotaMitumori"), no}});
        // Added without start values, as is the change to tBeforeHoken below.
        addColumns(ctx, QStringLiteral("tFuyouKoujo"), QStringLiteral("FuyouKana7"));
        // The program's own later columns come with the last step: none
        // of the older years' rows has a later-law income, mark or count,
        // nor a declaration line made from a family row.
        addColumns(ctx, QStringLiteral("tFamily"), QStringLiteral("HikyojuJiyu"), {{QStringLiteral("HikyojuJiyu"), no}});
        addColumns(ctx, QStringLiteral("tBeforeHoken"), QStringLiteral("KenpoSyoyoHyojun"));
        addColumns(ctx, QStringLiteral("tFuyouSet"), QStringLiteral("IppanU23"),
                   {{QStringLiteral("IppanU23"), no}, {QStringLiteral("HitorioyaKbn"), no}});
        // Three start values are given here; the matching call for tNenHkn names only
        // SonotaSyotoku.
        addColumns(ctx, QStringLiteral("tNenchoData"), QStringLiteral("SonotaSyotoku"),
                   {{QStringLiteral("SonotaSyotoku"), no}, {QStringLiteral("SyotokuChosei"), no},
                    {QStringLiteral("TokuteiSinzoku"), no}});
        addColumns(ctx, QStringLiteral("tNenHkn"), QStringLiteral("SonotaSyotoku"), {{QStringLiteral("SonotaSyotoku"), no}});
        // A list that already has FamilyRowID is skipped, so links stored there are not reset to
        // 0.
        for (const char* list : {"tFKFuyouList1", "tFKNensyoList"})
            addColumns(ctx, QLatin1String(list), QStringLiteral("FamilyRowID"), {{QStringLiteral("FamilyRowID"), no}});
    });
}

}  // namespace wd::versionup
