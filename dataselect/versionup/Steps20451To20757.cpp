// Steps 2.04-51 to 2.07-57: three print-menu entries; fractional
// quantities in the statutory detail tables, the year-end remarks and the
// year-end detail rows of the year's payslips; the family's withholding and
// declaration columns; the employee shares of the premium history from the
// free-entry values; the health rates by prefecture with every premium
// worked out again; the carried-over excess tax settings.
#include "dataselect/versionup/StepFrame.h"
#include "dataselect/versionup/StepSupport.h"
#include "dataselect/versionup/VersionUpRoutines.h"
#include "dataselect/versionup/VersionUpSteps.h"
#include "foundation/core/uGfunc.h"
#include "platform/core/datetime.h"
#include "platform/core/paths.h"
#include "platform/db/Query.h"
#include "platform/db/Table.h"

#include <QDir>

namespace wd::versionup {

using namespace db;

namespace {

// A condition that picks one row, the one with the lowest key, with rowid deciding between equal
// keys. On an empty table the inner select gives null and the condition fits no row.
QString firstRowOf(const QString& table, const QString& key)
{
    return QStringLiteral("rowid = (SELECT rowid FROM %1 ORDER BY %2, rowid LIMIT 1)").arg(table, key);
}

// The amount of the last slot of a payslip (alias p) holding the item key;
// 0 when none does.
QString lastSlot(const char* slot, const char* amount, int count, int key)
{
    // CASE stops at the first branch that fits, so the slots are listed from the highest down.
    // With key 41 in slots 3 and 7, slot 7 is tested first and its amount is the result. A null
    // amount reads as 0.
    QString expr = QStringLiteral("(CASE");
    for (int n = count; n >= 1; --n) {
        const QString at = QString::number(n);
        expr += QStringLiteral(" WHEN p.") + QLatin1String(slot) + at + QStringLiteral(" = ") + QString::number(key)
                + QStringLiteral(" THEN COALESCE(p.") + QLatin1String(amount) + at + QStringLiteral(", 0)");
    }
    return expr + QStringLiteral(" ELSE 0 END)");
}

// The year-end detail rows a month's or round's payslips give, for the
// employees that have none of that month or round yet.
void yearEndDetails(const Database& db)
{
    // The rows are taken from tMeisai alone; without it there is nothing to add.
    if (!db.tableExists(QStringLiteral("tMeisai")))
        return;
    Table calendar;
    openFirstRow(calendar, db, QStringLiteral("mSimeSikyu"));
    // One entry for the salary months and one for the bonus rounds: the kind, the range to cover,
    // and the item keys under which that kind keeps its three amounts. The first key is looked up
    // among the payment slots, the other two among the deduction slots.
    const struct {
        int kubun;
        int from, to;
        int taxable, insurance, tax;
    } kinds[] = {{0, calendar[QStringLiteral("KyuyoKaisiMM")].asInteger(), calendar[QStringLiteral("KyuyoSyoriMM")].asInteger(),
                  28, 39, 41},
                 {1, calendar[QStringLiteral("SyoyoKaisiKai")].asInteger(),
                  calendar[QStringLiteral("SyoyoSyoriKai")].asInteger(), 33, 48, 50}};
    calendar.close();
    for (const auto& k : kinds) {
        // A start behind the month or round in process means that nothing has been paid in the
        // range yet.
        if (k.to < k.from)
            continue;
        // An employee who has the row for month 1 and payslips for 1 to 3 gains 2 and 3. The NOT
        // EXISTS test looks at rows with InputKbn 0, the value inserted here, so a repeated run
        // adds no duplicates and rows with another InputKbn do not stand in the way.
        execBound(db,
                  QStringLiteral("INSERT INTO tNenchoMeisai (Syain, SikyuKbn, SikyuKai, InputKbn, FuyouSu, KazeiSikyu, "
                                 "SyahoKoujyo, CalcZeigaku, Genzei) "
                                 "SELECT s.SearchKey, :K, p.ShikyuKai, 0, p.FuyouNinzu, %1, %2, %3, 0 "
                                 "FROM mSyain s JOIN tMeisai p ON p.SyainKey = s.SearchKey AND p.ShikyuKubun = :K "
                                 "AND p.ShikyuKai BETWEEN :F AND :T "
                                 "WHERE NOT EXISTS (SELECT 1 FROM tNenchoMeisai n WHERE n.Syain = s.SearchKey "
                                 "AND n.SikyuKbn = :K AND n.SikyuKai = p.ShikyuKai AND n.InputKbn = 0) "
                                 "ORDER BY s.SearchKey, p.ShikyuKai")
                      .arg(lastSlot("SikyuKey", "SikyuKin", 35, k.taxable), lastSlot("KoujoKey", "KoujoKin", 28, k.insurance),
                           lastSlot("KoujoKey", "KoujoKin", 28, k.tax)),
                  {{QStringLiteral("K"), k.kubun}, {QStringLiteral("F"), k.from}, {QStringLiteral("T"), k.to}});
    }
}

// The 47 prefectures with their health rate per mille, in code
// order; the default is Tokyo.
struct Prefecture {
    // Compared letter for letter with the address of the postal table, so the spelling must stay
    // as it is there.
    const char* name;
    // The whole rate, both halves and the specific part included. The basic half is worked out
    // from it: for Tokyo (81.8 - 2 * 16) / 2 = 24.9.
    double rate;
};
constexpr Prefecture kPrefectures[47] = {
    {"北海道", 82.6}, {"青森県", 82.1}, {"岩手県", 81.8}, {"宮城県", 81.9},   {"秋田県", 82.1}, {"山形県", 81.8},
    {"福島県", 82.0}, {"茨城県", 81.8}, {"栃木県", 81.8}, {"群馬県", 81.7},   {"埼玉県", 81.7}, {"千葉県", 81.7},
    {"東京都", 81.8}, {"神奈川県", 81.9}, {"新潟県", 81.8}, {"富山県", 81.9}, {"石川県", 82.1}, {"福井県", 82.0},
    {"山梨県", 81.7}, {"長野県", 81.5}, {"岐阜県", 81.9}, {"静岡県", 81.7},   {"愛知県", 81.9}, {"三重県", 81.9},
    {"滋賀県", 81.8}, {"京都府", 81.9}, {"大阪府", 82.2}, {"兵庫県", 82.0},   {"奈良県", 82.1}, {"和歌山県", 82.1},
    {"鳥取県", 82.0}, {"島根県", 82.1}, {"岡山県", 82.2}, {"広島県", 82.2},   {"山口県", 82.2}, {"徳島県", 82.4},
    {"香川県", 82.3}, {"愛媛県", 81.9}, {"高知県", 82.1}, {"福岡県", 82.4},   {"佐賀県", 82.5}, {"長崎県", 82.2},
    {"熊本県", 82.3}, {"大分県", 82.3}, {"宮崎県", 82.0}, {"鹿児島県", 82.2}, {"沖縄県", 82.0}};
// A code counted from 1, so it stands for the entry at index 12.
constexpr int kDefaultPrefecture = 13;
// One half of the specific part per mille, the same for all prefectures; the whole rate contains
// it twice.
constexpr double kSpecific2009 = 16;

QString kubunFolder()
{
    return paths::resolve(QStringLiteral("\\Holdra\\Kelton\\Db\\Kubun"));
}

// The company's prefecture from the first three digits of its postal code
// and the installed postal table; Tokyo when either tells nothing.
int companyPrefecture(const Database& db)
{
    // Taken from the first company row, the same one that receives the prefecture at the end of
    // step 2.06-56.
    const QString post = scalar(db, QStringLiteral("SELECT PostCode FROM mKaisya WHERE %1")
                                        .arg(firstRowOf(QStringLiteral("mKaisya"), QStringLiteral("Searchkey"))))
                             .toString();
    // Folder and table are both tested before the query, so an installation without postal data
    // ends at the default and not in an error.
    if (!QDir(kubunFolder()).exists())
        return kDefaultPrefecture;
    const Database kubun(kubunFolder());
    if (!kubun.tableExists(QStringLiteral("tTown")))
        return kDefaultPrefecture;
    // Several towns share the first three digits; the one with the lowest SearchKey decides. A
    // prefix without a town gives no name, fits none of the prefectures, and so leads to the
    // default.
    const QString name = scalar(kubun, QStringLiteral("SELECT Address1 FROM tTown WHERE YubinTop = :Y ORDER BY SearchKey LIMIT 1"),
                                {{QStringLiteral("Y"), post.left(3)}})
                             .toString();
    for (int i = 0; i < 47; ++i)
        if (name == QString::fromUtf8(kPrefectures[i].name))
            return i + 1;
    return kDefaultPrefecture;
}

// The health grades of the 2007 table in grade order: lower bound and
// standard amount.
std::vector<std::pair<double, double>> grades2007()
{
    const Database kubun(kubunFolder());
    Query q(kubun, QStringLiteral("SELECT COALESCE(HousyuHaniStart, 0), COALESCE(HyojunGaku, 0) FROM tRyogakuHyo2007 "
                                  "ORDER BY KenkoLevel"));
    // The order by KenkoLevel must be kept: premiumsByPrefecture takes the last grade whose lower
    // bound is reached.
    std::vector<std::pair<double, double>> out;
    for (q.open(); !q.eof(); q.next())
        out.push_back({q.field(0).asFloat(), q.field(1).asFloat()});
    return out;
}

// Every employee's premiums at the rates of the prefecture, on the grade
// of the remuneration; a premium changed by hand keeps it.
void premiumsByPrefecture(const Database& db, int prefecture, const std::vector<std::pair<double, double>>& grades)
{
    Table k;
    openFirstRow(k, db, QStringLiteral("mKaisya"));
    // The rounding rule and its threshold are company settings, read once and applied to all
    // employees through the lambda below.
    const int hasuu = k[QStringLiteral("KenpoHasuu")].asInteger();
    const double threshold = k[QStringLiteral("KenpoHasuuR")].asFloat();
    const double kaigo = k[QStringLiteral("KaigoSRitu")].asFloat();
    k.close();
    // The prefecture is a code from 1 to 47 and the list starts at 0, hence the minus one. What
    // remains after taking the specific part out twice is halved, since the employee bears half.
    const double basic = (kPrefectures[prefecture - 1].rate - 2 * kSpecific2009) / 2;
    const auto r = [&](double v) { return funcKenpoRound(v, hasuu, threshold); };
    // Read by position below, with nulls as 0. The _Org columns hold the calculated premiums
    // beside the ones in use.
    Query employees(db, QStringLiteral("SELECT SearchKey, COALESCE(Housyu, 0), COALESCE(KaigoHoken, 0), "
                                       "COALESCE(KenkoHokenT, 0), COALESCE(KenkoHokenT_Org, 0), COALESCE(KenkoHoken, 0), "
                                       "COALESCE(KenkoHoken_Org, 0) FROM mSyain ORDER BY SearchKey"));
    // Bound anew and run once per employee; all five values have to be set on each turn.
    Query update(db, QStringLiteral("UPDATE mSyain SET Todohuken = :P, KenkoHokenT = :T, KenkoHokenT_Org = :TO, "
                                    "KenkoHoken = :H, KenkoHoken_Org = :HO WHERE SearchKey = :S"));
    for (employees.open(); !employees.eof(); employees.next()) {
        const double housyu = employees.field(1).asFloat();
        // Remuneration below the lowest bound falls into the first grade. The loop runs to the end
        // without a break, so the last bound reached wins: with bounds 0, 63000 and 73000, a
        // remuneration of 70000 takes the amount of the second grade.
        double g = grades.empty() ? 0 : grades.front().second;
        for (const auto& [start, amount] : grades)
            if (start <= housyu)
                g = amount;
        double t = employees.field(3).asFloat(), tOrg = employees.field(4).asFloat();
        double h = employees.field(5).asFloat(), hOrg = employees.field(6).asFloat();
        const double total = r(g * (basic + kSpecific2009 + kaigo) / 1000);
        // A difference between the two marks a change by hand, and both then go back as they were
        // read. If they are equal, both get the new value: a standard amount of 200000 gives
        // 200000 * 16 / 1000 = 3200 before rounding.
        if (tOrg == t)
            t = tOrg = r(g * kSpecific2009 / 1000);
        if (hOrg == h)
            h = hOrg = total - (employees.field(2).asFloat() + t);
        // The prefecture is written for all employees, including those whose premiums were kept.
        update.bind(QStringLiteral("P"), prefecture);
        update.bind(QStringLiteral("T"), t);
        update.bind(QStringLiteral("TO"), tOrg);
        update.bind(QStringLiteral("H"), h);
        update.bind(QStringLiteral("HO"), hOrg);
        update.bind(QStringLiteral("S"), employees.field(0).asInteger());
        update.execSQL();
    }
}

// The year-end pay date moved to the latest of itself, the December
// closing and the last bonus round's pay date.
void latestYearEndDate(const Database& db)
{
    Table c;
    openFirstRow(c, db, QStringLiteral("mSimeSikyu"));
    const int rounds = c[QStringLiteral("SyoyoKaisuu")].asInteger();
    // Starts from the date already set, so the result is never earlier than it. With 25 December
    // set, closing on the 31st and a last bonus on the 10th, the 31st is stored.
    TDateTime n = c[QStringLiteral("NenchoSikyubi")].asDateTime();
    const TDateTime closing = c[QStringLiteral("KyuyoSimebi12")].asDateTime();
    if (closing > n)
        n = closing;
    // The number of rounds names the column to read, so with none the bonus is left out of the
    // comparison.
    if (rounds >= 1) {
        const TDateTime bonus = c[QStringLiteral("SyoyoSikyu") + twoDigits(rounds)].asDateTime();
        if (bonus > n)
            n = bonus;
    }
    c.edit();
    c[QStringLiteral("NenchoSikyubi")].setAsDateTime(n);
    c.post();
}

// The starting values for the company's table and the employees' table alike, so that both begin
// with the same settings. The map is built on the first call, and the callers share it by
// reference.
const QMap<QString, QString>& excessTaxStart()
{
    static const QMap<QString, QString> v{{QStringLiteral("KabusokuAllClear"), QStringLiteral("0")},
                                          {QStringLiteral("KabusokuSikyuKbn"), QStringLiteral("0")},
                                          {QStringLiteral("ClearMonth"), QStringLiteral("1")}};
    return v;
}

}  // namespace

bool funcTo20451cnv(const QString& dataPath, const QString& caption)
{
    static const StepDef blueprint{"2.04-51", "funcTo20451cnv", 20451, true};
    return runStep(dataPath, caption, blueprint, [](StepContext& ctx) {
        Table menu;
        openFirstRow(menu, ctx.db, QStringLiteral("tPMMente"));
        menu.edit();
        // The number is part of two column names: entry 54 sets the caption ItemMei54 and the
        // switch Koumoku54. Captions already in these places are replaced.
        const std::pair<int, const char*> entries[] = {{54, "締／支給日設定"}, {55, "社員情報設定"}, {56, "有給休暇設定"}};
        for (const auto& [n, name] : entries) {
            menu[QStringLiteral("ItemMei%1").arg(n)].setAsString(QString::fromUtf8(name));
            menu[QStringLiteral("Koumoku%1").arg(n)].setAsBoolean(true);
        }
        menu.post();
    });
}

bool funcTo20552cnv(const QString& dataPath, const QString& caption)
{
    static const StepDef blueprint{"2.05-52", "funcTo20552cnv", 20552, true};
    return runStep(dataPath, caption, blueprint, [](StepContext& ctx) {
        for (const char* table : {"tChoJyoM", "tChoAssM"}) {
            const QString t = QLatin1String(table);
            // The table is tested first, because the type of Suuryo can be asked only where the
            // table exists. A column that is no longer an integer already takes fractions and is
            // left alone.
            if (!ctx.db.tableExists(t) || fieldType(ctx.db, t, QStringLiteral("Suuryo")) == FieldType::Integer)
                conformTable(ctx, t);
        }
        if (!hasField(ctx.db, QStringLiteral("tNenHkn"), QStringLiteral("Tekiyo1")))
            conformTable(ctx, QStringLiteral("tNenHkn"));
        // Must come before yearEndDetails, which reads this table and inserts into it.
        if (!ctx.db.tableExists(QStringLiteral("tNenchoMeisai")))
            createTableAt(ctx, QStringLiteral("tNenchoMeisai"));
        // Runs whether or not a table was changed above; rows already present are skipped there,
        // not here.
        yearEndDetails(ctx.db);
    });
}

bool funcTo20553cnv(const QString& dataPath, const QString& caption)
{
    static const StepDef blueprint{"2.05-53", "funcTo20553cnv", 20553, true};
    return runStep(dataPath, caption, blueprint, [](StepContext& ctx) {
        // Family members already entered start with 0, and a folder that has the column keeps its
        // values.
        if (!hasField(ctx.db, QStringLiteral("tFamily"), QStringLiteral("Gensen")))
            conformTable(ctx, QStringLiteral("tFamily"), {{QStringLiteral("Gensen"), QStringLiteral("0")}}, Carry::Typed);
    });
}

bool funcTo20554cnv(const QString& dataPath, const QString& caption)
{
    static const StepDef blueprint{"2.05-54", "funcTo20554cnv", 20554, true};
    return runStep(dataPath, caption, blueprint, [](StepContext& ctx) {
        // Here the members already entered start with 1, unlike Gensen in the step before.
        if (!hasField(ctx.db, QStringLiteral("tFamily"), QStringLiteral("Sinsei")))
            conformTable(ctx, QStringLiteral("tFamily"), {{QStringLiteral("Sinsei"), QStringLiteral("1")}}, Carry::Typed);
    });
}

bool funcTo20555cnv(const QString& dataPath, const QString& caption)
{
    static const StepDef blueprint{"2.05-55", "funcTo20555cnv", 20555, true, nullptr, true};
    return runStep(dataPath, caption, blueprint, [](StepContext& ctx) {
        QStringList sets;
        // The history column with the item key of its salary value. The bonus key lies 9 higher:
        // 35 to 38 for salaries, 44 to 47 for bonuses.
        const std::pair<const char*, int> columns[] = {{"KenpoSKin", 35}, {"KounenSKin", 36}, {"KoukinSKin", 37}, {"KoyouSKin", 38}};
        for (const auto& [column, key] : columns) {
            // The free-entry row of the same employee, year and month or round. A kind other than
            // 0 in the history is looked up as 1.
            const QString free = QStringLiteral(
                                     "FROM tBMFree f WHERE f.SyainKey = tBeforeHoken.SyainKey AND f.ShikyuKubun = "
                                     "(CASE WHEN tBeforeHoken.ShikyuKubun = 0 THEN 0 ELSE 1 END) AND f.SyoriNen = "
                                     "tBeforeHoken.SyoriNen AND f.ShikyuKai = tBeforeHoken.ShikyuKai AND f.FreeItemKey = "
                                     "(CASE WHEN tBeforeHoken.ShikyuKubun = 0 THEN %1 ELSE %2 END)")
                                     .arg(key)
                                     .arg(key + 9);
            // The ELSE keeps the share already stored where no free-entry row exists; a bare
            // subselect would set it to null.
            sets << QStringLiteral("%1 = (CASE WHEN EXISTS (SELECT 1 %2) THEN (SELECT f.FreeItem %2 LIMIT 1) ELSE %1 END)")
                        .arg(QLatin1String(column), free);
        }
        // All four columns change in one statement over the whole history. The choice between
        // taking over and keeping is made column by column inside the expressions.
        ctx.db.execSQL(QStringLiteral("UPDATE tBeforeHoken SET %1").arg(sets.join(QStringLiteral(", "))));
    });
}

bool funcTo20656cnv(const QString& dataPath, const QString& caption)
{
    static const StepDef blueprint{"2.06-56", "funcTo20656cnv", 20656, true};
    return runStep(dataPath, caption, blueprint, [](StepContext& ctx) {
        Database& db = ctx.db;
        // Settled before any table is changed; the employees and the company both receive this one
        // value.
        const int prefecture = companyPrefecture(db);
        // Adds the column alone; its value is written by the last statement of the step.
        if (!hasField(db, QStringLiteral("mKaisya"), QStringLiteral("Todohuken")))
            conformTable(ctx, QStringLiteral("mKaisya"));
        createTableAt(ctx, QStringLiteral("tHoken"));
        // A name used several times is bound once: the four Kihon columns share one value and the
        // four Tokutei columns the other. Both halves, for salary and for bonus, thus start out
        // equal.
        Query row(db, QStringLiteral("INSERT INTO tHoken (SearchKey, KenMei, KihonKyuyoS, KihonKyuyoB, TokuteiKyuyoS, "
                                     "TokuteiKyuyoB, KihonSyoyoS, KihonSyoyoB, TokuteiSyoyoS, TokuteiSyoyoB) "
                                     "VALUES (:K, :N, :B, :B, :T, :T, :B, :B, :T, :T)"));
        for (int i = 0; i < 47; ++i) {
            row.bind(QStringLiteral("K"), i + 1);
            row.bind(QStringLiteral("N"), QString::fromUtf8(kPrefectures[i].name));
            // The formula used in premiumsByPrefecture, so the table and the employees' premiums
            // rest on the same half rate.
            row.bind(QStringLiteral("B"), (kPrefectures[i].rate - 2 * kSpecific2009) / 2);
            row.bind(QStringLiteral("T"), kSpecific2009);
            row.execSQL();
        }
        // The grades are read first: a folder without them fails before any
        // employee changes.
        const auto grades = grades2007();
        // A folder whose employees already have the column is past the recalculation, and their
        // premiums are not worked out a second time.
        if (!hasField(db, QStringLiteral("mSyain"), QStringLiteral("Todohuken"))) {
            conformTable(ctx, QStringLiteral("mSyain"));
            if (grades.empty()) {
                // No grade to work a premium out on: the premiums stay as they
                // are, and the operator is told to set them.
                execBound(db, QStringLiteral("UPDATE mSyain SET Todohuken = :P"), {{QStringLiteral("P"), prefecture}});
                // Without employees there are no premiums to look after, and the operator is not
                // bothered.
                if (scalar(db, QStringLiteral("SELECT COUNT(*) FROM mSyain")).toInt() > 0)
                    funcMsgDlg(QStringLiteral("標準報酬月額表（tRyogakuHyo2007）に等級がないため、,社員の健康保険料は計算し直していません。,,"
                                              "社員情報の健康保険料を確認して下さい。"),
                               MsgKind::Warning);
            } else {
                premiumsByPrefecture(db, prefecture, grades);
            }
        }
        // Outside the tests above, so the company's prefecture is set from the postal code even
        // where the column existed. Just the first company row is written.
        execBound(db, QStringLiteral("UPDATE mKaisya SET Todohuken = :P WHERE %1")
                          .arg(firstRowOf(QStringLiteral("mKaisya"), QStringLiteral("Searchkey"))),
                  {{QStringLiteral("P"), prefecture}});
    });
}

bool funcTo20757cnv(const QString& dataPath, const QString& caption)
{
    static const StepDef blueprint{"2.07-57", "funcTo20757cnv", 20757, true};
    return runStep(dataPath, caption, blueprint, [](StepContext& ctx) {
        // The test also guards the pay date: it is moved only on the run that brings the columns
        // in, so a date set by the operator later is not touched again.
        if (!hasField(ctx.db, QStringLiteral("mSimeSikyu"), QStringLiteral("KabusokuAllClear"))) {
            conformTable(ctx, QStringLiteral("mSimeSikyu"), excessTaxStart());
            latestYearEndDate(ctx.db);
        }
        // Tested apart from the company's table, so that employees still get the settings where
        // just mSimeSikyu has them.
        if (!hasField(ctx.db, QStringLiteral("mSyain"), QStringLiteral("KabusokuAllClear")))
            conformTable(ctx, QStringLiteral("mSyain"), excessTaxStart());
    });
}

}  // namespace wd::versionup
