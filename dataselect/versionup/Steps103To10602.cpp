// Steps 1.03 to 1.06-02: the pension-fund number as text, the bonus bases
// of the payslips, the data version of the company record with the
// deduction signs, and the employee-order table.
#include "dataselect/versionup/StepFrame.h"
#include "dataselect/versionup/StepSupport.h"
#include "dataselect/versionup/VersionUpSteps.h"
#include "platform/db/Query.h"
#include "platform/db/Table.h"

namespace wd::versionup {

using namespace db;

bool funcTo103cnv(const QString& dataPath, const QString& caption)
{
    // The body tests the folder before its first write, so when it throws for a missing item 13 it
    // has changed neither mKaisya nor mSyain.
    static const StepDef blueprint{"1.03", "funcTo103cnv", 0, false, nullptr, false, 103};
    return runStep(dataPath, caption, blueprint, [](StepContext& ctx) {
        // A folder without item 13 cannot be upgraded: its later steps count
        // on it.
        const QVariant attr = scalar(ctx.db, QStringLiteral("SELECT ItemAttr FROM mKoumoku WHERE SearchKey = 13"));
        if (attr.isNull())
            throw StepError(QStringLiteral("明細項目（キー 13）がありません。このデータは更新できません。"));
        // The company key tells the later steps which item set the folder has.
        if (attr.toInt() != 5)
            execBound(ctx.db, QStringLiteral("UPDATE mKaisya SET Searchkey = 2 WHERE _rowid_ = "
                                             "(SELECT _rowid_ FROM mKaisya ORDER BY Searchkey LIMIT 1)"));
        // Once KikinNO is no longer an integer field the table is left alone, so a second run does
        // not rebuild mSyain.
        if (fieldType(ctx.db, QStringLiteral("mSyain"), QStringLiteral("KikinNO")) == FieldType::Integer)
            conformTable(ctx, QStringLiteral("mSyain"));
    });
}

bool funcTo104cnv(const QString& dataPath, const QString& caption)
{
    static const StepDef blueprint{"1.04", "funcTo104cnv", 0, false, nullptr, false, 104};
    return runStep(dataPath, caption, blueprint, [](StepContext& ctx) {
        // One field answers for both: SyoyoCalcuObj and SyoyoKazeiObj come in together, so the
        // second is not tested. The values in the map are SQL expressions put into the new fields,
        // here a plain 0.
        if (!hasField(ctx.db, QStringLiteral("tMeisai"), QStringLiteral("SyoyoCalcuObj")))
            conformTable(ctx, QStringLiteral("tMeisai"),
                         {{QStringLiteral("SyoyoCalcuObj"), QStringLiteral("0")},
                          {QStringLiteral("SyoyoKazeiObj"), QStringLiteral("0")}});
        if (!hasField(ctx.db, QStringLiteral("tMeisaiInput"), QStringLiteral("SyoyoCalcuInp")))
            conformTable(ctx, QStringLiteral("tMeisaiInput"),
                         {{QStringLiteral("SyoyoCalcuInp"), QStringLiteral("0")},
                          {QStringLiteral("SyoyoKazeiInp"), QStringLiteral("0")}});
    });
}

namespace {

// The last four bytes of a sign, padded with spaces on the left.
QString rightFour(const QString& sign)
{
    // "KOUJO0012" gives "0012", and a short sign such as "12" gives two spaces and "12".
    return sign.size() >= 4 ? sign.right(4) : sign.rightJustified(4, QLatin1Char(' '));
}

// The new spelling does not contain the old one, because a Y follows the J. A renamed row
// therefore no longer matches, and a repeated run cannot stretch a sign further.
void renameDeductionSigns(const Database& db)
{
    // The item signs decide for the whole table: when none begins with the old spelling, the
    // formulas are not searched either.
    if (scalar(db, QStringLiteral("SELECT 1 FROM mKoumoku WHERE ItemSign LIKE 'KOUJO%' LIMIT 1")).isNull())
        return;
    Table items(db, QStringLiteral("mKoumoku"));
    for (items.first(); !items.eof(); items.next()) {
        const QString sign = items[QStringLiteral("ItemSign")].asString();
        bool changed = false;
        if (sign.contains(QLatin1String("KOUJO"))) {
            items.edit();
            // The sign is built anew from the prefix and its last four characters, so KOUJO0007
            // becomes KOUJYO0007.
            items[QStringLiteral("ItemSign")].setAsString(QStringLiteral("KOUJYO") + rightFour(sign));
            changed = true;
        }
        // A formula can name the deductions of other rows, so it is searched even where the row's
        // own sign stays as it is.
        for (const char* formula : {"KeisanSikiTrue", "KeisanSikiFalse", "JyoukenSiki"}) {
            const QString text = items[QLatin1String(formula)].asString();
            if (!text.contains(QLatin1String("KOUJO")))
                continue;
            // The row goes into edit mode once, at its first change, whether that is the sign or
            // one of the three formulas.
            if (!changed)
                items.edit();
            changed = true;
            items[QLatin1String(formula)].setAsString(QString(text).replace(QLatin1String("KOUJO"), QLatin1String("KOUJYO")));
        }
        if (changed)
            items.post();
    }
}

// The year-end rows of payslips whose computed tax was typed by hand take
// that tax.
void carryTypedTax(const Database& db)
{
    // The order of the columns fixes the index arithmetic below: four keys at 0 to 3, then pairs,
    // with KoujoKey n at 2 + 2n and KoujoKin n at 3 + 2n. The last pair, n = 28, sits at 58 and
    // 59.
    QStringList cols{QStringLiteral("SearchKey"), QStringLiteral("SyainKey"), QStringLiteral("ShikyuKubun"),
                     QStringLiteral("ShikyuKai")};
    for (int n = 1; n <= 28; ++n)
        cols << QStringLiteral("KoujoKey%1").arg(n) << QStringLiteral("KoujoKin%1").arg(n);
    // If two payslips lead to the same year-end row, the one with the higher SearchKey is written
    // last and stays.
    Query payslips(db, QStringLiteral("SELECT %1 FROM tMeisai ORDER BY SearchKey").arg(cols.join(QStringLiteral(", "))));
    payslips.open();
    Table inputs(db, QStringLiteral("tMeisaiInput"));
    Table yearEnd(db, QStringLiteral("tNenchoMeisai"));
    for (; !payslips.eof(); payslips.next()) {
        int slot = 0;
        // The search ends at the first slot whose key is 41; slot stays 0 when there is none.
        for (int n = 1; n <= 28 && slot == 0; ++n)
            if (payslips.field(2 + 2 * n).asInteger() == 41)
                slot = n;
        if (slot == 0)
            continue;
        // The input flag may be read only after locate has found the row, which the order of the
        // two tests ensures.
        if (!inputs.locate(QStringLiteral("MeisaiKey"), {payslips.field(0).asInteger()})
            || !inputs[QStringLiteral("KoujoInput%1").arg(slot)].asBoolean())
            continue;
        // Only the row with InputKbn 0 is filled; a missing row is passed over, not added.
        if (!yearEnd.locate(QStringLiteral("Syain;SikyuKbn;SikyuKai;InputKbn"),
                            {payslips.field(1).asInteger(), payslips.field(2).asInteger(),
                             payslips.field(3).asInteger(), 0}))
            continue;
        yearEnd.edit();
        // The amount comes from the slot just found: for slot 3 the key is field 8 and the amount
        // field 9.
        yearEnd[QStringLiteral("CalcZeigaku")].setAsFloat(payslips.field(3 + 2 * slot).asFloat());
        yearEnd.post();
    }
}

}  // namespace

bool funcTo10501cnv(const QString& dataPath, const QString& caption)
{
    static const StepDef blueprint{"1.05-01", "funcTo10501cnv", 10501};
    return runStep(dataPath, caption, blueprint, [](StepContext& ctx) {
        // Version has to exist before it is read below. A folder that lacks it gets 0, so it
        // always falls under the limit and goes on to the conversion.
        if (!hasField(ctx.db, QStringLiteral("mKaisya"), QStringLiteral("Version")))
            conformTable(ctx, QStringLiteral("mKaisya"), {{QStringLiteral("Version"), QStringLiteral("0")}});
        // A folder of a later program is left as it is.
        Table kaisya;
        openFirstRow(kaisya, ctx.db, QStringLiteral("mKaisya"));
        // Leaving here skips both conversions, and clearing writeVersion goes with it, so that the
        // step does not ask for its own lower version to be written.
        if (kaisya[QStringLiteral("Version")].asInteger() >= 700005) {
            ctx.writeVersion = false;
            return;
        }
        kaisya.close();
        renameDeductionSigns(ctx.db);
        carryTypedTax(ctx.db);
    });
}

bool funcTo10602cnv(const QString& dataPath, const QString& caption)
{
    static const StepDef blueprint{"1.06-02", "funcTo10602cnv", 10602};
    return runStep(
        dataPath, caption, blueprint,
        [](StepContext& ctx) {
            createTableAt(ctx, QStringLiteral("tSYainSort"));
            Table sort(ctx.db, QStringLiteral("tSYainSort"));
            sort.append();
            // Every field gets 0 first so that none stays NULL. SearchKey is among them, so its 1
            // must be set after the loop.
            for (int i = 0; i < sort.fieldCount(); ++i)
                sort.field(i).setAsInteger(0);
            sort[QStringLiteral("SearchKey")].setAsInteger(1);
            sort.post();
        },
        // Run again for a folder at its own version, it finds its table made.
        [](StepContext& ctx) { return ctx.db.tableExists(QStringLiteral("tSYainSort")); });
}

}  // namespace wd::versionup
