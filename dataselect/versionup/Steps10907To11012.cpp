// Steps 1.09-07 to 1.10-12: the employees' indexes and import codes, the
// repair of the first items' flags, the head-office switch, the department
// contacts, the processing number, the attendance approval setting, and
// the employees' mail, password, month flags, working hours and the groups
// of social-insurance and residence fields.
#include "dataselect/versionup/StepFrame.h"
#include "dataselect/versionup/StepSupport.h"
#include "dataselect/versionup/VersionUpRoutines.h"
#include "dataselect/versionup/VersionUpSteps.h"
#include "foundation/core/uGfunc.h"
#include "platform/db/Query.h"
#include "platform/db/Table.h"

#include <cmath>

namespace wd::versionup {

using namespace db;

double funcJifunHenkan(double x)
{
    const double f = funcFrac4(x);
    // Whole hours are written the same in both forms, and leaving here keeps a zero out of the
    // divisor below.
    if (f <= 0)
        return x;
    const double h = std::floor(x + 0.000001);
    // Evaluated in this order: the whole minutes of f hours.
    const double m = std::floor(60 / (100 / (f * 100)) + 0.000001);
    // The minutes need two digits: 8.1 hours are 8 hours 6 minutes and must read 8.06, not 8.6.
    // The small addend above keeps a product such as 29.9999999 from being cut down to 29.
    return QString::asprintf("%d.%.2d", int(h), int(m)).toDouble();
}

bool funcTo10907cnv(const QString& dataPath, const QString& caption)
{
    static const StepDef blueprint{"1.09-07", "funcTo10907cnv", 10907};
    // The department-and-code index, for an employee table that lacks it.
    return runStep(dataPath, caption, blueprint, [](StepContext& ctx) { conformTable(ctx, QStringLiteral("mSyain")); });
}

namespace {

// The rows in repairOf fill these members by position, so a member moved or added here shifts
// their values. The repair loop goes by its own counter and does not read n.
struct FlagRepair {
    int n;
    // -1 leaves the field; else the value.
    int getugakuHenkou, useKubun1, useKubun3, useKubun4, useKubun5, hiwariKeisan, useKubun6, useKubun7, syukeiKubun,
        useKubun10, keisanKubun;
};

const FlagRepair& repairOf(int n)
{
    // All four rows agree in the first five flags, from getugakuHenkou to useKubun5, and differ
    // only in what follows. The part row is the plain one with keisanKubun set to 0 in place of
    // being left alone.
    static const FlagRepair first{1, 0, 1, 0, 1, 0, 0, 1, 0, -1, -1, 1};
    static const FlagRepair second{2, 0, 1, 0, 1, 0, -1, -1, -1, 1, 1, -1};
    static const FlagRepair plain{0, 0, 1, 0, 1, 0, -1, -1, -1, -1, 1, -1};
    static const FlagRepair part{0, 0, 1, 0, 1, 0, -1, -1, -1, -1, 1, 0};
    if (n == 1)
        return first;
    if (n == 2)
        return second;
    // Slots 6 to 9 take the part row, which leaves 3, 4, 5 and 10 for the plain one.
    if (n >= 6 && n <= 9)
        return part;
    return plain;
}

// The first payment items of the attendance set (1.07-05) as folders of
// the versions before it should have had them.
void repairItemFlags(const Database& db)
{
    Table link;
    openFirstRow(link, db, QStringLiteral("tKmkLink"));
    Table items(db, QStringLiteral("mKoumoku"));
    // The first item stands for the whole set: its UseKubun1 being off means the repair is still
    // due. The repair turns that flag on, so a later run passes over the loop.
    if (items.locate(QStringLiteral("SearchKey"), {link[QStringLiteral("Sikyu1")].asInteger()})
        && !items[QStringLiteral("UseKubun1")].asBoolean()) {
        for (int n = 1; n <= 10; ++n) {
            // A slot that points to no item is skipped and the remaining slots are still repaired.
            if (!items.locate(QStringLiteral("SearchKey"), {link[QStringLiteral("Sikyu%1").arg(n)].asInteger()}))
                continue;
            const FlagRepair& r = repairOf(n);
            items.edit();
            // With flag false the number itself is stored, as SyukeiKubun and KeisanKubun need;
            // the other fields are stored as true or false. A negative value returns before
            // anything is touched.
            const auto set = [&](const char* field, int v, bool flag = true) {
                if (v < 0)
                    return;
                if (flag)
                    items[QLatin1String(field)].setAsBoolean(v != 0);
                else
                    items[QLatin1String(field)].setAsInteger(v);
            };
            set("GetugakuHenkou", r.getugakuHenkou);
            set("UseKubun1", r.useKubun1);
            set("UseKubun3", r.useKubun3);
            set("UseKubun4", r.useKubun4);
            set("UseKubun5", r.useKubun5);
            set("HiwariKeisan", r.hiwariKeisan);
            set("UseKubun6", r.useKubun6);
            set("UseKubun7", r.useKubun7);
            set("SyukeiKubun", r.syukeiKubun, false);
            set("UseKubun10", r.useKubun10);
            set("KeisanKubun", r.keisanKubun, false);
            items.post();
        }
    }
    // This does not depend on the flags above. It follows the loop, so the loop has worked on the
    // item Sikyu10 named before the change.
    if (link[QStringLiteral("Sikyu1")].asInteger() == 90) {
        link.edit();
        link[QStringLiteral("Sikyu10")].setAsInteger(99);
        link.post();
    }
}

}  // namespace

bool funcTo10908cnv(const QString& dataPath, const QString& caption)
{
    static const StepDef blueprint{"1.09-08", "funcTo10908cnv", 10908};
    return runStep(dataPath, caption, blueprint, [](StepContext& ctx) {
        // The two versions are compared exactly, not as a range, so a folder starting from any
        // other version keeps its item flags.
        if (startingDataVersion() == 10806 || startingDataVersion() == 10907)
            repairItemFlags(ctx.db);
        // Each employee's import code starts as the key in plain digits: key 12 gives '12',
        // without leading zeros.
        if (!hasField(ctx.db, QStringLiteral("mSyain"), QStringLiteral("InportCode")))
            conformTable(ctx, QStringLiteral("mSyain"), {{QStringLiteral("InportCode"), QStringLiteral("CAST(SearchKey AS TEXT)")}});
    });
}

bool funcTo10909cnv(const QString& dataPath, const QString& caption)
{
    static const StepDef blueprint{"1.09-09", "funcTo10909cnv", 10909};
    return runStep(dataPath, caption, blueprint, [](StepContext& ctx) {
        if (!hasField(ctx.db, QStringLiteral("mKaisya"), QStringLiteral("HonsitenKbn")))
            conformTable(ctx, QStringLiteral("mKaisya"), {{QStringLiteral("HonsitenKbn"), QStringLiteral("0")}});
        if (!hasField(ctx.db, QStringLiteral("mBumon"), QStringLiteral("BMailAddress1"))) {
            // The map holds the number and flag fields of the contacts, twelve in all, which start
            // at 0. BMailAddress1 is not among them and gets no starting value from here.
            QMap<QString, QString> flags;
            for (const char* f : {"BMailKbn1", "HonsyaKbn", "SyoninKbn", "BMailKbn2"})
                flags.insert(QLatin1String(f), QStringLiteral("0"));
            for (int n = 1; n <= 4; ++n) {
                flags.insert(QStringLiteral("BSousinFlg%1").arg(n), QStringLiteral("0"));
                flags.insert(QStringLiteral("BJusinFlg%1").arg(n), QStringLiteral("0"));
            }
            conformTable(ctx, QStringLiteral("mBumon"), flags);
        }
        createTableAt(ctx, QStringLiteral("tSyoriNo"));
        execBound(ctx.db, QStringLiteral("INSERT INTO tSyoriNo (SearchKey, SyoriNo, KeisanKbn) VALUES (1, 0, 0)"));
        if (!hasField(ctx.db, QStringLiteral("tSGCont"), QStringLiteral("SyouninUse")))
            conformTable(ctx, QStringLiteral("tSGCont"), {{QStringLiteral("SyouninUse"), QStringLiteral("0")}});
    });
}

bool funcTo11011cnv(const QString& dataPath, const QString& caption)
{
    // The order inside matters: the company's times are converted first, then copied as the
    // employees' starting values, so both are in the same notation. A company day of 7.5 hours
    // becomes 7.30, and each employee gets 7.3 as well.
    static const StepDef blueprint{"1.10-11", "funcTo11011cnv", 11011};
    return runStep(dataPath, caption, blueprint, [](StepContext& ctx) {
        Table kaisya;
        openFirstRow(kaisya, ctx.db, QStringLiteral("mKaisya"));
        // A company that keeps times as hours and minutes has them so from now.
        if (kaisya[QStringLiteral("TimeTani")].asInteger() == 1) {
            kaisya.edit();
            // WorkDaysMonth counts days, not hours, so it is not converted.
            for (const char* f : {"WorkTimeDay", "WorkTimeMonth"})
                kaisya[QLatin1String(f)].setAsFloat(funcJifunHenkan(kaisya[QLatin1String(f)].asFloat()));
            kaisya.post();
        }
        // This return comes after the company's conversion but before the passwords, so a table
        // that already has the mail field keeps the passwords stored in it.
        if (hasField(ctx.db, QStringLiteral("mSyain"), QStringLiteral("MailAddress")))
            return;
        // Seventeen significant digits bring a double through text and back unchanged. The helper
        // reads the open company row, so it must be called before kaisya is closed.
        const auto number = [&](const char* f) { return QString::number(kaisya[QLatin1String(f)].asFloat(), 'g', 17); };
        // The values are SQL text, hence the inner quotes around the dates. 1899-12-30 is day zero
        // of OLE dates and stands here for no date.
        QMap<QString, QString> v{{QStringLiteral("WorkDaysMonth"), number("WorkDaysMonth")},
                                 {QStringLiteral("WorkTimeDay"), number("WorkTimeDay")},
                                 {QStringLiteral("WorkTimeMonth"), number("WorkTimeMonth")},
                                 {QStringLiteral("SLDate"), QStringLiteral("'1899-12-30 00:00:00'")},
                                 {QStringLiteral("JHDate"), QStringLiteral("'1899-12-30 00:00:00'")}};
        for (const char* f : {"JyuzenY", "JyuzenM", "SGKbn", "SGDateKbn", "SGFuyou", "SLGenin", "SGKinsen", "SGGenbutu",
                              "JHGoKokugai", "JHMaeKokugai"})
            v.insert(QLatin1String(f), QStringLiteral("0"));
        for (int n = 1; n <= 12; ++n)
            v.insert(QStringLiteral("KyuyoSo%1").arg(n), QStringLiteral("0"));
        for (int n = 1; n <= 4; ++n)
            v.insert(QStringLiteral("SyoyoSo%1").arg(n), QStringLiteral("0"));
        kaisya.close();
        conformTable(ctx, QStringLiteral("mSyain"), v);
        // The first password of every employee: the key in four digits,
        // sealed as the employee table keeps passwords.
        Table syain(ctx.db, QStringLiteral("mSyain"));
        for (syain.first(); !syain.eof(); syain.next()) {
            syain.edit();
            // Four digits are a minimum, not a limit: key 27 gives "0027" and key 12345 keeps all
            // five digits.
            syain[QStringLiteral("Password1")].setAsString(
                sealText(QString::asprintf("%.4d", syain[QStringLiteral("SearchKey")].asInteger())));
            syain.post();
        }
    });
}

bool funcTo11012cnv(const QString& dataPath, const QString& caption)
{
    static const StepDef blueprint{"1.10-12", "funcTo11012cnv", 11012};
    return runStep(dataPath, caption, blueprint, [](StepContext& ctx) {
        // An employee table whose date of the residence change is a flag
        // (a fault of the program before) gets the date field back.
        if (fieldType(ctx.db, QStringLiteral("mSyain"), QStringLiteral("JHDate")) == FieldType::Boolean)
            conformTable(ctx, QStringLiteral("mSyain"),
                         {{QStringLiteral("JHDate"), QStringLiteral("'1899-12-30 00:00:00'")},
                          {QStringLiteral("JHMaeKokugai"), QStringLiteral("0")}});
    });
}

}  // namespace wd::versionup
