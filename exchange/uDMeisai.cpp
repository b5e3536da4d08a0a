/*
 * Moves one payment's payslips and time-card rows between the database folder and a set of Paradox
 * files, in both directions. Export decides from the payment calendar whether the salary or the
 * bonus is current, selects the matching rows, writes them to a staging folder and moves the
 * finished files in. Import reads the set, replaces the same payment's rows in one transaction,
 * brings dependent year-end and default rows into line, recalculates and merges the log. Both
 * directions share the layouts, the period keys and the global KaisyaDef, which has to hold the
 * current year, month and round beforehand.
 */
#include "exchange/uDMeisai.h"

#include "engine/ReceivedSlots.h"

#include "foundation/core/uGfunc.h"
#include "platform/core/paths.h"
#include "platform/db/Database.h"
#include "platform/db/Table.h"
#include "platform/paradox/paradox.h"
#include "schema/LayoutBuilder.h"

#include "engine/PayslipBatch.h"
#include "foundation/core/uGlobal.h"
#include "platform/core/safefile.h"
#include "platform/db/Query.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <cmath>
#include <unistd.h>

namespace wd::exchange {

using namespace db;
using namespace schema::build;

namespace {

// Daily and monthly attendance values share this one layout and differ just in file name and in
// what Hizuke holds: the queries below use yyyymmdd for the daily table and yyyymm for the monthly
// one. A field added here therefore changes both files.
TableDef attendanceValues(const QString& name)
{
    return {name,
            {fInteger("Syain"), fInteger("Hizuke"), fInteger("Komoku"), fBoolean("SyoriFlg"), fBoolean("HandFlg"),
             fFloat("Value_Calc"), fFloat("Value_Disp")},
            {primaryIndex({"Syain", "Hizuke", "Komoku"}), caseInsensitiveIndex("SyaHiIndex", {"Syain", "Hizuke"})}};
}

QString nativeFolder(const QString& dataPath) { return paths::resolve(dataPath); }

// One empty table written into the folder.
void createEmpty(const QString& dataPath, const TableDef& def)
{
    // The empty row list gives a table with structure and indexes but no records. Errors are not
    // caught here; they travel up to reported().
    paradox::WriteOptions o;
    o.updated = exchangeStamp();
    paradox::writeTable(nativeFolder(dataPath), def, {}, o);
}

}  // namespace

TableDef tDMeisaiLayout()
{
    // Field order matters, because datasetRows builds its rows by position in this list. The
    // repeated groups number their fields from 1, and their sizes 20, 35, 28 and 7 are repeated in
    // the family table of funcMeisaiBInport, so the two have to change together. The second index
    // allows one payslip for each combination of employee, kind and round.
    return {QStringLiteral("tDMeisai.DB"),
            join({{fInteger("SearchKey"), fInteger("BumonKey"), fInteger("SyainKey"), fInteger("ShikyuKubun"),
                   fInteger("ShikyuKai"), fString("SyouyoMei", 10), fInteger("FuyouNinzu"), fFloat("SyoyoRitu"),
                   fCurrency("SyoyoCalcuObj"), fCurrency("SyoyoKazeiObj"), fFloat("SyukkinNissu"),
                   fFloat("SyuugyoNissu")},
                  repeat(1, 20, {fInteger("KintaiKey#"), fFloat("KintaiJikan#")}),
                  repeat(1, 35, {fInteger("SikyuKey#"), fCurrency("SikyuKin#")}),
                  repeat(1, 28, {fInteger("KoujoKey#"), fCurrency("KoujoKin#")}),
                  repeat(1, 7, {fInteger("GokeiKey#"), fCurrency("GokeiKin#")}),
                  repeat(1, 3, {fString("RangaiMei#", 20), fCurrency("RangaiKin#")}),
                  {fFloat("KinmuSuu"), fFloat("KekkinSuu"), fMemo("Memo", 1), fMemo("MemoKojin", 1),
                   fCurrency("HousyuKinsen"), fCurrency("HousyuGenbutu"), fCurrency("KoteiChingin")}}),
            {primaryIndex({"SearchKey"}), uniqueIndex("SyainKeyIndex", {"SyainKey", "ShikyuKubun", "ShikyuKai"})}};
}

TableDef tDTCHeadLayout()
{
    // The key starts with Hizuke, unlike the stamp and value tables, which start with Syain.
    // Export and import fill and match Hizuke here with the yyyymm month key.
    return {QStringLiteral("tDTCHead.db"),
            join({{fInteger("Hizuke"), fInteger("Syain"), fInteger("Calender"), fBoolean("SyoriFlg"),
                   fBoolean("SyouninFlg")},
                  repeat(1, 20, {fInteger("KintaiKey#"), fString("KintaiNM#", 10), fInteger("ItemTani#")})}),
            {primaryIndex({"Hizuke", "Syain"})}};
}

TableDef tDTCStampLayout()
{
    // Hizuke is a yyyymmdd day number here, so a pay period is picked with a plain numeric range
    // over it.
    return {QStringLiteral("tDTCStamp.db"),
            {fInteger("Syain"), fInteger("Hizuke"), fInteger("Calender"), fInteger("Kinmu"), fInteger("KinmuKbn"),
             fBoolean("SyouninFlg"), fBoolean("TSNeedFlg"), fInteger("TSFinKbn"), fInteger("Jiyuu"), fFloat("In"),
             fFloat("Out"), fFloat("GoOut"), fFloat("GoIn")},
            {primaryIndex({"Syain", "Hizuke"})}};
}

TableDef tDTCValDDLayout() { return attendanceValues(QStringLiteral("tDTCValDD.DB")); }
TableDef tDTCValMMLayout() { return attendanceValues(QStringLiteral("tDTCValMM.db")); }

const QStringList& exchangeFileNames()
{
    // Besides the tables this lists the side files Paradox keeps: PX for the primary index, XG0
    // and YG0 for a secondary index, MB for memo contents. A layout that gains a memo field or
    // another index brings new side files, and they need an entry here; otherwise
    // removeExchangeFiles leaves the old ones behind and the next export cannot rename over them.
    static const QStringList names = {
        "tDMeisai.DB",  "tDMeisai.PX",  "tDMeisai.XG0",  "tDMeisai.YG0",  "tDMeisai.MB",  "tDTCHead.DB",
        "tDTCHead.PX",  "tDTCStamp.DB", "tDTCStamp.PX",  "tDTCValDD.DB",  "tDTCValDD.PX", "tDTCValDD.XG0",
        "tDTCValDD.YG0", "tDTCValMM.DB", "tDTCValMM.PX", "tDTCValMM.XG0", "tDTCValMM.YG0"};
    return names;
}

TDateTime exchangeStamp() { return now(); }

namespace {

// Runs body; a database error is reported with the caption and the routine
// name and gives false.
template <class Body>
bool reported(const QString& caption, const QString& routine, Body body)
{
    // Just these two exception types are turned into a report and false. Anything else that body
    // throws passes through to the caller.
    try {
        body();
        return true;
    } catch (const paradox::ParadoxError& e) {
        procDatabaseError(e.message(), caption, routine);
    } catch (const DbError& e) {
        procDBEngineError(e, caption, routine);
    }
    return false;
}

}  // namespace

bool funcDMeisaiCreate(const QString& dataPath, const QString& caption)
{
    return reported(caption, QStringLiteral("funcDMeisaiCreate"), [&] { createEmpty(dataPath, tDMeisaiLayout()); });
}

bool funcDSyugyoCreate(const QString& dataPath, const QString& caption)
{
    return reported(caption, QStringLiteral("funcDSyugyoCreate"), [&] {
        // The tables are created one after another, and the first failure ends the loop, so files
        // already written stay in the folder although the result is false.
        for (const TableDef& def : {tDTCHeadLayout(), tDTCStampLayout(), tDTCValDDLayout(), tDTCValMMLayout()})
            createEmpty(dataPath, def);
    });
}

bool exchangeSetPresent(const QString& dataPath)
{
    // The payslip table alone decides. The time-card tables are optional on import, so their
    // absence does not make the set count as missing.
    return !paradox::findFile(nativeFolder(dataPath), QStringLiteral("tDMeisai.DB")).isEmpty();
}

// fieldIndex is negative for an unknown name, so a payslip file without this one column counts as
// the older layout. The import then supplies zeros for the day counts.
bool isOlderMeisaiLayout(const TableDef& def) { return def.fieldIndex(QStringLiteral("SyuugyoNissu")) < 0; }

SikyuKbnFile readSikyuKbn(const QString& dataPath)
{
    // Missing and unreadable are kept apart because the import treats them differently: it returns
    // quietly for the first and reports an error for the second.
    const QString path = paradox::findFile(nativeFolder(dataPath), QStringLiteral("SikyuKbn.dat"));
    if (path.isEmpty())
        return SikyuKbnFile::Missing;
    QFile f(path);
    if (!safefile::openForReading(f))
        return SikyuKbnFile::Unreadable;
    const QByteArray head = f.read(4);
    if (f.error() != QFileDevice::NoError)
        return SikyuKbnFile::Unreadable;
    // Up to four bytes are assembled lowest byte first, so 01 00 00 00 gives 1 and means a bonus.
    // A shorter file uses the bytes it has, and an empty one gives 0, which means salary. The cast
    // to quint8 keeps bytes from 0x80 upwards from being sign-extended into the higher bits.
    quint32 v = 0;
    for (int i = 0; i < head.size(); ++i)
        v |= quint32(quint8(head[i])) << (8 * i);
    return v != 0 ? SikyuKbnFile::Bonus : SikyuKbnFile::Salary;
}

// ---------------------------------------------------------------- payment order

bool procDSikyuJyuni(TSikyuJyuni& order, const PaymentCalendar& cal, const RoundStartReader& startState)
{
    // The order has 16 usable places, 1 to 16. Codes 1 to 12 stand for the monthly salaries, 13 to
    // 16 for bonus rounds 1 to 4, and 0 for a free place. Bonus rounds are placed first, and the
    // months then fill the gaps in sequence.
    order.fill(0);
    for (int r = 1; r <= 4 && r <= cal.SyoyoKaisuu; ++r) {
        // The earlier rounds are taken to lie before this one, and each pushes the months back by
        // one place. So month m is expected at place m + k, and a bonus paid after it at m + 1 +
        // k. Round 1 paid between months 6 and 7 gets place 7; round 2 paid after month 12 gets
        // place 14.
        const int k = r - 1;
        const TDateTime b = cal.SyoyoSikyu[size_t(r)];
        int p = 0;
        TDateTime latest = 0;
        try {
            for (int m = 1; m <= 12; ++m) {
                const TDateTime s = cal.KyuyoSikyu[size_t(m)];
                if (b > s) {
                    // The month with the latest pay date before the bonus wins, not simply the
                    // last one visited. A pay date of 0 is never later than the starting value and
                    // so cannot set a place.
                    if (s > latest) {
                        p = m + 1 + k;
                        latest = s;
                    }
                    continue;
                }
                if (b < s)
                    continue;
                // Paid on the same day: the tie rules, the first that applies.
                if (m == 12 && cal.NenchoSyori == 0) {
                    // The bonus takes the place month 12 would have had and moves that salary one
                    // further. For round 2, k is 1, so the bonus gets 13 and month 12 ends up at
                    // 14.
                    p = k + m;
                } else if (m == 12 && cal.NenchoSyori >= 1 && cal.NenchoSyori <= 4) {
                    // Here the salary of month 12 comes first: for round 2 it stays at 13 and the
                    // bonus goes to 14.
                    p = m + 1 + k;
                } else {
                    // The start flags are read only for a tie that the two rules for month 12
                    // leave open, so in the usual case of different dates the reader is not
                    // called. It may throw DbError, which is why the loop sits in a try block.
                    const RoundStartState st = startState(m, r);
                    if (st.kyuyoStart && st.syoyoStart) {
                        // A recorded place counts only inside the order and
                        // while no other round holds it.
                        const int placed = funcStrToInt(st.recordedPlace);
                        p = placed >= 1 && placed <= 16 && order[size_t(placed)] == 0 ? placed : m + 1 + k;
                    } else if (st.kyuyoStart) {
                        // The payment already started goes first. With month 6 and round 1 on the
                        // same day, a started salary puts the bonus at 7, while a started bonus
                        // takes 6. If neither has started, the salary goes first.
                        p = m + 1 + k;
                    } else if (st.syoyoStart) {
                        p = k + m;
                    } else {
                        p = m + 1 + k;
                    }
                }
                // A shared pay day settles the place and overrides one found from earlier months,
                // so the remaining months are not looked at.
                break;
            }
        } catch (const DbError& e) {
            // The error is reported here, so the caller must treat false as already reported. The
            // order is incomplete at this point and must not be used.
            procDBEngineError(e, QStringLiteral("procDSikyuJyuni"), QStringLiteral("procDSikyuJyuni"));
            return false;
        }
        // No salary is dated before or on the bonus day, so the bonus goes to the front. Two such
        // rounds take places 1 and 2, since the first free place is used.
        if (p == 0) {
            for (int q = 1; q <= 4; ++q)
                if (order[size_t(q)] == 0) {
                    p = q;
                    break;
                }
        }
        if (p >= 1 && p <= 16)
            order[size_t(p)] = 12 + r;
    }
    // The months take the places the rounds left free. With rounds at 7 and 14, months 1 to 6 fill
    // places 1 to 6, months 7 to 12 fill 8 to 13, and places 15 and 16 stay 0.
    int month = 1;
    for (int q = 1; q <= 16 && month <= 12; ++q)
        if (order[size_t(q)] == 0)
            order[size_t(q)] = month++;
    return true;
}

// Picks whichever of the two current payments stands later in the order: 0 for salary, 1 for
// bonus. With month 6 at place 6 and round 1 at place 7 the answer is 1; once month 7 at place 8
// is current it is 0. If just one of them has a place, that one is the answer.
int sikyuKbnOf(const TSikyuJyuni& order, int kyuyoSyoriMM, int syoyoSyoriKai)
{
    auto placeOf = [&](int code) {
        for (int q = 1; q <= 16; ++q)
            if (order[size_t(q)] == code)
                return q;
        return 0;
    };
    // Zero must not reach placeOf. A month of 0 would match an unused place, and a round of 0
    // would become code 12 and match the salary of month 12.
    const int salary = kyuyoSyoriMM > 0 ? placeOf(kyuyoSyoriMM) : 0;
    const int bonus = syoyoSyoriKai > 0 ? placeOf(syoyoSyoriKai + 12) : 0;
    if (salary == 0 && bonus == 0)
        return 0;
    return salary > bonus ? 0 : 1;
}

int funcGetSikyuKbn(const QString& dataPath, const QString& caption, bool* ok)
{
    // The return value 0 means salary but is also what a failure gives, so callers that act on the
    // result need ok to tell the two apart. It turns true only after the order has been built.
    if (ok)
        *ok = false;
    try {
        const Database db(nativeFolder(dataPath));
        Table sime(db, QStringLiteral("mSimeSikyu.DB"));
        sime.first();
        PaymentCalendar cal;
        // The month in the field name is padded to two digits, as in KyuyoSikyu01. The flag fields
        // read further down, such as KyuyoStart1, are not padded.
        for (int m = 1; m <= 12; ++m)
            cal.KyuyoSikyu[size_t(m)] =
                sime[QStringLiteral("KyuyoSikyu%1").arg(m, 2, 10, QLatin1Char('0'))].asDateTime();
        for (int r = 1; r <= 4; ++r)
            cal.SyoyoSikyu[size_t(r)] =
                sime[QStringLiteral("SyoyoSikyu%1").arg(r, 2, 10, QLatin1Char('0'))].asDateTime();
        cal.SyoyoKaisuu = sime[QStringLiteral("SyoyoKaisuu")].asInteger();
        cal.NenchoSyori = sime[QStringLiteral("NenchoSyori")].asInteger();
        const int month = sime[QStringLiteral("KyuyoSyoriMM")].asInteger();
        const int round = sime[QStringLiteral("SyoyoSyoriKai")].asInteger();
        // Both tables are opened anew at each call, which is acceptable because calls happen only
        // on ties. The recorded places of rounds 1 to 4 are read from Set5 to Set8, hence r + 4. A
        // DbError raised here is caught and reported inside procDSikyuJyuni.
        auto startState = [&db](int m, int r) {
            Table kakutei(db, QStringLiteral("tKakutei.DB"));
            Table taihi(db, QStringLiteral("tTaihiKbn.DB"));
            kakutei.first();
            taihi.first();
            return RoundStartState{kakutei[QStringLiteral("KyuyoStart%1").arg(m)].asBoolean(),
                                   kakutei[QStringLiteral("SyoyoStart%1").arg(r)].asBoolean(),
                                   taihi[QStringLiteral("Set%1").arg(r + 4)].asString()};
        };
        TSikyuJyuni order{};
        // A half-built order answers nothing: the round placing failed and
        // was reported, so the answer is the one of a database error.
        if (!procDSikyuJyuni(order, cal, startState))
            return 0;
        if (ok)
            *ok = true;
        return sikyuKbnOf(order, month, round);
    } catch (const DbError& e) {
        procDBEngineError(e, caption, QStringLiteral("funcGetSikyuKbn"));
    }
    return 0;
}

// ---------------------------------------------------------------- writing the set

namespace {

// Packs a date into one integer, so 5 March 2024 becomes 20240305. Numeric order equals date
// order, which the range conditions on Hizuke rely on.
int ymd(TDateTime t)
{
    int y = 0, m = 0, d = 0;
    decodeDate(t, y, m, d);
    return y * 10000 + m * 100 + d;
}

// The fields a rounding copy carries as whole numbers, halves to even.
bool wholeNumberField(const QString& name)
{
    return name.compare(QLatin1String("KinmuSuu"), Qt::CaseInsensitive) == 0
           || name.compare(QLatin1String("KekkinSuu"), Qt::CaseInsensitive) == 0;
}

// nearbyint follows the current rounding mode, by default to nearest with ties to even: 20.5 gives
// 20 and 21.5 gives 22. Export and import both go through this function, so a value rounded on the
// way out does not change on the way in.
double halfEven(double v) { return std::nearbyint(v); }

// Holds the one callback for the whole process. As long as setDeclarationRefresh has not supplied
// one, it is empty and the export skips the refresh.
DeclarationRefresh& declarationRefresh()
{
    static DeclarationRefresh r;
    return r;
}

// Values are bound by name, so the keys of params have to match the placeholders in the statement.
// Rows come back in the field order of layout, whatever order the query delivers.
std::vector<paradox::Row> selectRows(const Database& db, const QString& sql, const QVariantMap& params,
                                     const TableDef& layout)
{
    Query q(db, sql);
    for (auto it = params.begin(); it != params.end(); ++it)
        q.bind(it.key(), it.value());
    q.open();
    return datasetRows(q, layout);
}

// Every exchange file in the folder, any letter case.
void removeExchangeFiles(const QString& folder)
{
    for (const QString& name : exchangeFileNames()) {
        // The name is looked up first because the file on disk may be spelled differently, for
        // example with a lower-case extension, and the removal needs the actual spelling.
        const QString f = paradox::findFile(folder, name);
        if (!f.isEmpty())
            QFile::remove(f);
    }
}

}  // namespace

std::vector<paradox::Row> datasetRows(Dataset& q, const TableDef& layout)
{
    // Columns are matched by name once, before the rows are read. A layout field the dataset lacks
    // has index -1 and becomes an empty value in every row, so each row still has exactly one
    // value per layout field.
    std::vector<int> cols;
    for (const FieldDef& f : layout.fields)
        cols.push_back(q.fieldIndex(f.name));
    std::vector<paradox::Row> rows;
    for (q.first(); !q.eof(); q.next()) {
        paradox::Row row;
        row.reserve(cols.size());
        for (size_t i = 0; i < cols.size(); ++i) {
            const FieldDef& f = layout.fields[i];
            if (cols[i] < 0) {
                row.emplace_back();
                continue;
            }
            const Field fld = q.field(cols[i]);
            // Null stays an empty value; reading it through a typed accessor would lose the
            // difference between null and zero.
            if (fld.isNull()) {
                row.emplace_back();
                continue;
            }
            switch (f.type) {
            case FieldType::Integer:
            case FieldType::Smallint:
            case FieldType::AutoInc: row.emplace_back(fld.asInteger()); break;
            case FieldType::Float:
            case FieldType::Currency:
                row.emplace_back(wholeNumberField(f.name) ? halfEven(fld.asFloat()) : fld.asFloat());
                break;
            case FieldType::Boolean: row.emplace_back(fld.asBoolean()); break;
            case FieldType::Date:
            case FieldType::Time:
            case FieldType::DateTime: row.emplace_back(fld.asDateTime()); break;
            case FieldType::Blob: row.emplace_back(fld.asBytes()); break;
            default: row.emplace_back(fld.asString()); break;
            }
        }
        rows.push_back(std::move(row));
    }
    return rows;
}

namespace {

void setValue(const Field& f, const QVariant& v)
{
    // An empty value clears the field, so null survives the trip through the exchange files
    // instead of turning into 0 or an empty text.
    if (v.isNull() || !v.isValid()) {
        f.clear();
        return;
    }
    switch (f.type()) {
    case FieldType::Integer:
    case FieldType::Smallint:
    case FieldType::AutoInc: f.setAsInteger(v.toLongLong()); break;
    case FieldType::Float:
    case FieldType::Currency: f.setAsFloat(v.toDouble()); break;
    case FieldType::Boolean: f.setAsBoolean(v.toBool()); break;
    case FieldType::Date:
    case FieldType::Time:
    case FieldType::DateTime: f.setAsDateTime(v.toDouble()); break;
    default: f.setAsString(v.toString()); break;
    }
}

}  // namespace

// Appends the source rows to target, matching fields by name, so the two tables may differ in
// column order and number. It opens no transaction and removes no old rows; the import does both
// around it. The callback adjust gets the field name and the source value, or a null pointer if
// the source has no such field, and what it returns is stored.
void appendRows(const Database& db, const QString& target, const paradox::TableData& source,
                const std::function<QVariant(const QString&, const QVariant*)>& adjust)
{
    Table t(db, target);
    const TableDef& def = t.definition();
    std::vector<int> from;
    for (const FieldDef& f : def.fields)
        from.push_back(source.def.fieldIndex(f.name));
    for (const paradox::Row& row : source.rows) {
        t.append();
        for (size_t c = 0; c < def.fields.size(); ++c) {
            const QVariant* v = from[c] >= 0 ? &row[size_t(from[c])] : nullptr;
            // With adjust present the field is not skipped: the callback decides about a missing
            // field, and an empty result clears it instead of leaving the default.
            if (!v && !adjust)
                continue;  // a field the source lacks keeps its default
            const QVariant value = adjust ? adjust(def.fields[c].name, v) : *v;
            setValue(t.field(int(c)), value);
        }
        t.post();
    }
}

// Derives the keys for selecting time-card rows. A closing day of 20 March 2024 gives month
// 202403, end 20240320 and start 20240221. Without a current month the result is a default
// PayPeriod.
PayPeriod payPeriodKeys(int syoriNen, int kyuyoSyoriMM, TDateTime closing)
{
    if (kyuyoSyoriMM < 1)
        return {};
    PayPeriod p;
    p.month = syoriNen * 100 + kyuyoSyoriMM;
    p.end = ymd(closing);
    // The period starts one month before the day after closing. Adding the day first handles
    // closings at month end: 31 March becomes 1 April, and one month back is 1 March. In January
    // the step back leads to December of the year before.
    int y = 0, m = 0, d = 0;
    decodeDate(closing + 1, y, m, d);
    if (--m < 1) {
        m = 12;
        --y;
    }
    // The earlier month may be shorter. Closing on 30 March 2023 gives 31 March and then 31
    // February, which is cut to 28, so the start is 20230228.
    p.start = y * 10000 + m * 100 + qMin(d, daysInMonth(y, m));
    return p;
}

const QStringList& packTableNames()
{
    // Built on the first call and kept until the program ends, so the returned reference stays
    // valid. The exchange files themselves are not in this list; exchangeFileNames covers those.
    static const QStringList names = {
        "mBumon.DB",       "mCalend.DB",       "mJiyuu.DB",        "mKaisya.DB",       "mKeisanT.DB",
        "mKinmu.DB",       "mKinyuuKikan.DB",  "mKinyuuSiten.DB",  "mKoumoku.DB",      "mKyuuji.DB",
        "mOpHist.DB",      "mOpInf.DB",        "mPost.DB",         "mReCount.DB",      "mSGSyain.DB",
        "mSichou.DB",      "mSimeSikyu.DB",    "mSyain.DB",        "tBeforeMeisai.DB", "tCalDay.DB",
        "tCalTod.DB",      "tChoAss.DB",       "tChoAssM.DB",      "tChoHou.DB",       "tChoHouM.DB",
        "tChoJyo.DB",      "tChoJyoM.DB",      "tChoReCnt.DB",     "tChoShi.DB",       "tChoShiM.DB",
        "tChoTai.DB",      "tFamily.DB",       "tFBData.DB",       "tFuriGinkou.DB",   "tFuyouSet.DB",
        "tGinkouTesuu.DB", "tHouCho.DB",       "tJiyuSum.DB",      "tKakutei.DB",      "tKeiTObj.DB",
        "tKinTod.DB",      "tKmkLink.DB",      "tKoteiT.DB",       "tMeisai.DB",       "tMeisaiDesign.DB",
        "tMeisaiInput.DB", "tMeisaiKmkPoint.DB", "tNenchoData.DB", "tNenchoMeisai.DB", "tNenHkn.DB",
        "tPMMente.DB",     "tSFuri.DB",        "tSGBuSel.DB",      "tSGCont.DB",       "tSGKLink.DB",
        "tSGReCnt.DB",     "tSGSySor.DB",      "tSKoteiT.DB",      "tSTukin.DB",       "tSyaho.DB",
        "tSyahoFD.DB",     "tSyainSort.DB",    "tSyoriNo.DB",      "tTaihiKbn.DB",     "tTCHead.DB",
        "tTCStamp.DB",     "tTCValDD.DB",      "tTCValMM.DB",      "tYukyu.DB",        "tSyoyoCalcu.DB",
        "tBMFree.DB",      "tBMFreeItem.DB",   "tSyoSoka.DB",      "tBmnInfo.DB",      "tMeisaiB.DB",
        "tBeforeHoken.DB", "tWebMeisai.DB",    "tWMSyain.DB",      "tZRCtrl.DB",       "tZRSyokumu.DB",
        "tZRSiwake.DB",    "tZRSiwakeKmk.DB",  "tZRSyain.DB",      "tHokenKoujo.DB",   "tFuyouKoujo.DB",
        "tFKFuyouList1.DB", "tFKNensyoList.DB"};
    return names;
}

// Replaces any earlier callback. It has to be set before funcMeisaiExport runs to take effect
// there, and an empty one switches the refresh off.
void setDeclarationRefresh(DeclarationRefresh refresh) { declarationRefresh() = std::move(refresh); }

// Everything is read and written to the staging folder before the old set is touched. Returns true
// only when all files are in place; on any failure it removes the staging folder and whatever
// exchange files the folder holds, including an earlier set.
bool funcMeisaiExport(const QString& dataPath, const QString& caption)
{
    const QString folder = nativeFolder(dataPath);
    // The staging folder lies inside the target folder, so moving the files stays on one file
    // system. The process id keeps two running processes from sharing a staging folder.
    const QString staging = folder + QStringLiteral("/.exchange.new-") + QString::number(::getpid());
    bool ok = false;
    try {
        const Database db(folder);
        // Declaration rows of every employee; one that fails has reported
        // itself and the next follows.
        if (const DeclarationRefresh& refresh = declarationRefresh()) {
            Query q(db, QStringLiteral("SELECT SearchKey FROM \"mSyain.DB\" ORDER BY SearchKey"));
            q.open();
            // The keys are read to the end before the first refresh, so the callback does not run
            // in the middle of the loop over the query.
            std::vector<int> keys;
            for (; !q.eof(); q.next())
                keys.push_back(q[QStringLiteral("SearchKey")].asInteger());
            for (int key : keys)
                refresh(key);
        }
        bool orderOk = false;
        const int kind = funcGetSikyuKbn(dataPath, caption, &orderOk);
        if (!orderOk)
            throw std::runtime_error("payment order");  // reported by funcGetSikyuKbn

        const TKaisyaDef& k = KaisyaDef;
        // The period is worked out for a salary only. For a bonus it keeps its defaults and the
        // time-card queries run with those, yet all five tables are still written and the set has
        // the same shape either way.
        PayPeriod period;
        if (kind == 0 && k.KyuyoSyoriMM >= 1)
            period = payPeriodKeys(k.SyoriNen, k.KyuyoSyoriMM, kyuyoSimebi(k, k.KyuyoSyoriMM));

        const TableDef mLayout = tDMeisaiLayout();
        // The columns are named one by one from the layout, so the query asks for exactly the
        // fields the exchange table has. The time-card queries use * and leave the choice to
        // datasetRows.
        QStringList cols;
        for (const FieldDef& f : mLayout.fields)
            cols << QLatin1Char('"') + f.name + QLatin1Char('"');
        const QString payslipSql = QStringLiteral("SELECT %1 FROM \"tMeisai.DB\" WHERE (ShikyuKubun = :Kubun) and "
                                                  "(ShikyuKai = :Kai) ORDER BY SearchKey")
                                       .arg(cols.join(QStringLiteral(", ")));
        // The kind comes from mSimeSikyu.DB through funcGetSikyuKbn, but the month or round comes
        // from KaisyaDef, so the two have to describe the same state of processing.
        const int kai = kind == 1 ? qMax(0, int(k.SyoyoSyoriKai)) : qMax(0, int(k.KyuyoSyoriMM));
        const auto payslips = selectRows(db, payslipSql, {{"Kubun", kind}, {"Kai", kai}}, mLayout);
        const QString monthSql = QStringLiteral("SELECT * FROM \"%1\" WHERE Hizuke = :Hizuke");
        const QString periodSql = QStringLiteral("SELECT * FROM \"%1\" WHERE (Hizuke >= :St) AND (Hizuke <= :Ed)");
        const auto heads = selectRows(db, monthSql.arg(QLatin1String("tTCHead")), {{"Hizuke", period.month}},
                                      tDTCHeadLayout());
        const auto stamps = selectRows(db, periodSql.arg(QLatin1String("tTCStamp")),
                                       {{"St", period.start}, {"Ed", period.end}}, tDTCStampLayout());
        const auto daily = selectRows(db, periodSql.arg(QLatin1String("tTCValDD")),
                                      {{"St", period.start}, {"Ed", period.end}}, tDTCValDDLayout());
        const auto monthly = selectRows(db, monthSql.arg(QLatin1String("tTCValMM")), {{"Hizuke", period.month}},
                                        tDTCValMMLayout());

        // The set is made whole beside the folder, then moved in.
        safefile::removeTree(staging);
        // Any leftover of an earlier run with the same process id has been removed just before, so
        // the folder starts empty. That matters because every file found in it is moved later.
        if (!QDir().mkpath(staging))
            throw paradox::ParadoxError(QStringLiteral("tDMeisai.DB"), QString(),
                                        QStringLiteral("作業フォルダが作成できません。"));
        paradox::WriteOptions o;
        // The time is taken once so that all five tables carry the same stamp.
        o.updated = exchangeStamp();
        paradox::writeTable(staging, mLayout, payslips, o);
        paradox::writeTable(staging, tDTCHeadLayout(), heads, o);
        paradox::writeTable(staging, tDTCStampLayout(), stamps, o);
        paradox::writeTable(staging, tDTCValDDLayout(), daily, o);
        paradox::writeTable(staging, tDTCValMMLayout(), monthly, o);

        // The folder's tables file stands in for the packed tables: it must
        // be whole before it is handed on.
        const QStringList damage = db.checkIntegrity();
        if (!damage.isEmpty())
            throw DbError(ErrorCode::Corrupt, damage.first());

        // QFile::rename does not overwrite an existing file, so the old set has to go before the
        // new files are moved. From here until the last rename the folder holds an incomplete set,
        // and a failure in between leads to the cleanup at the end.
        removeExchangeFiles(folder);
        for (const QString& f : QDir(staging).entryList(QDir::Files)) {
            if (!QFile::rename(staging + QLatin1Char('/') + f, folder + QLatin1Char('/') + f))
                throw paradox::ParadoxError(f, QString(), QStringLiteral("ファイルが置けません。"));
        }
        // Syncing the folder comes after the last rename, and success is noted only after that, so
        // a failing sync also counts as a failed export.
        safefile::syncPath(folder, safefile::Step::SyncFolder);
        ok = true;
    } catch (const DbError& e) {
        procDBEngineError(e, caption, QStringLiteral("funcMeisaiExport"));
    } catch (const paradox::ParadoxError& e) {
        procDatabaseError(e.message(), caption, QStringLiteral("funcMeisaiExport"));
    } catch (const safefile::Error& e) {
        procDatabaseError(QString::fromLocal8Bit(e.what()), caption, QStringLiteral("funcMeisaiExport"));
    } catch (const std::exception&) {
        // Reported where it arose.
    }
    safefile::removeTree(staging);
    // Runs for errors at any stage, even before the first file was written. exchangeSetPresent
    // then does not find a set that is incomplete or belongs to an earlier export.
    if (!ok)
        removeExchangeFiles(folder);
    return ok;
}

// ---------------------------------------------------------------- merging

namespace {

// Runs body in a transaction of its own unless one already runs on the
// folder; an error rolls back what this call started.
template <class Body>
void inTransaction(const Database& db, Body body)
{
    // Inside a running transaction an error passes through without a rollback here; the code that
    // started the transaction has to roll back.
    if (db.inTransaction()) {
        body();
        return;
    }
    Transaction tx(db);
    body();
    tx.commit();
}

paradox::TableData readExchange(const QString& folder, const QString& name)
{
    const QString f = paradox::findFile(folder, name);
    // A missing file becomes a DbError, so the import reports it like any other database error
    // instead of continuing with an empty table.
    if (f.isEmpty())
        throw DbError(ErrorCode::TableNotFound, name + QStringLiteral(" がありません。"));
    return paradox::readTable(f);
}

// Fields copied from tNenHkn.DB to tNenchoData.DB for new and existing rows alike. The names have
// to be the same in both tables; one that either table lacks is skipped.
const char* const kDeclared[] = {"ISeimeiHoken", "NenkinHoken", "LSongaiHoken", "SSongaiHoken", "SyahoSinkoku",
                                 "KigyouKyosai", "HaiguSyotoku", "JyutakuKoujyo", "KigyouKyosaiK", "KokuminNenkin",
                                 "ISeimeiHoken2", "KaigoHoken", "NenkinHoken2", "Miharaikin", "Michosyukin",
                                 "TukinSeisanKin", "Tekiyo1", "Tekiyo2", "Tekiyo3", "Tekiyo4", "TukinSeisan"};

// Calculated figures, set to 0 only in rows yearEndRows creates. Existing rows keep their results.
const char* const kResults[] = {
    "KazeiKyuyo",     "KazeiSyoyo",     "KazeiGenbutsu", "KazeiZensyoku",  "SyahoKyuyo",   "SyahoSyoyo",
    "SyahoZensyoku",  "GensenKyuyo",    "GensenSyoyo",   "GensenZensyoku", "GenzeiKyuyo",  "GenzeiSyoyo",
    "KoujyoGoKingaku", "ISeimeiKoujyo", "NenkinKoujyo",  "SeimeiKoujyo",   "LSongaiKoujyo", "SSongaiKoujyo",
    "SongaiKoujyo",   "HaiguTokuKoujyo", "KaigoKoujyo",  "KisoKoujyo",     "HaiguKoujyo",  "FuyouKoujyo",
    "SyogaiKoujyo",   "SonotaKoujyo",   "SyotokuKoujyo", "SabikiKazei",    "Nenzei",       "NenchoNenzei",
    "TeiritsuKoujyo", "KakuteiNenzei",  "KabusokuKin",   "Kanpu"};

// Year-end rows in line with the declared figures; departed employees'
// year-end rows removed.
void yearEndRows(const Database& db)
{
    Table syain(db, QStringLiteral("mSyain.DB"));
    Table data(db, QStringLiteral("tNenchoData.DB"));
    Table hkn(db, QStringLiteral("tNenHkn.DB"));
    // Keys without a matching employee are only collected here and deleted after the loop, because
    // the loop is still stepping through tNenHkn.DB.
    QVariantList departed;
    for (hkn.first(); !hkn.eof(); hkn.next()) {
        const int key = hkn[QStringLiteral("SearchKey")].asInteger();
        const QVariant nencho = syain.lookup(QStringLiteral("SearchKey"), {key}, QStringLiteral("NenchoSyori"));
        if (!syain.locate(QStringLiteral("SearchKey"), {key})) {
            departed.append(key);
            continue;
        }
        const bool found = data.locate(QStringLiteral("Syain"), {key});
        if (found) {
            data.edit();
        } else {
            data.append();
            data[QStringLiteral("Syain")].setAsInteger(key);
            data[QStringLiteral("InputFlg")].setAsBoolean(false);
        }
        for (const char* f : kDeclared) {
            const QString name = QString::fromLatin1(f);
            if (hkn.fieldIndex(name) < 0 || data.fieldIndex(name) < 0)
                continue;
            const Field src = hkn[name];
            // Null is carried over as null. The type of the source field decides between text and
            // number, since the list mixes amounts with text fields.
            if (src.isNull())
                data[name].clear();
            else if (src.type() == FieldType::String || src.type() == FieldType::Memo)
                data[name].setAsString(src.asString());
            else
                data[name].setAsFloat(src.asFloat());
        }
        // Set on every pass, so an existing row follows a changed NenchoSyori too. Just the value
        // 6 turns the flag off; a null counts as 0 and leaves it on.
        data[QStringLiteral("CalcFlg")].setAsBoolean(nencho.toInt() != 6);
        if (!found) {
            data[QStringLiteral("PrSyubetsuKbn")].setAsInteger(0);
            for (const char* f : kResults)
                data[QString::fromLatin1(f)].setAsFloat(0);
        }
        data.post();
    }
    for (const QVariant& key : departed) {
        // The rows that refer to the employee go first and the tNenHkn.DB rows follow in a single
        // statement, after this loop.
        for (const char* t : {"tNenchoMeisai.DB", "tNenchoData.DB"}) {
            Query q(db, QStringLiteral("DELETE FROM \"%1\" WHERE Syain = :Syain").arg(QString::fromLatin1(t)));
            q.bind(QStringLiteral("Syain"), key);
            q.execSQL();
        }
    }
    if (!departed.isEmpty()) {
        // The keys are bound, never spliced into the statement.
        Query q(db, QStringLiteral("DELETE FROM \"tNenHkn.DB\" WHERE SearchKey IN (:Keys)"));
        q.bindList(QStringLiteral("Keys"), departed);
        q.execSQL();
    }
}

// Gives each employee the rows other tables are expected to have. Existing rows are left as they
// are, so a repeated import adds nothing for employees already present.
void defaultRows(const Database& db)
{
    std::vector<int> keys;
    {
        Query q(db, QStringLiteral("SELECT SearchKey FROM \"mSyain.DB\" ORDER BY SearchKey"));
        for (q.open(); !q.eof(); q.next())
            keys.push_back(q[QStringLiteral("SearchKey")].asInteger());
    }
    Table web(db, QStringLiteral("tWMSyain.DB"));
    for (int key : keys) {
        if (web.locate(QStringLiteral("SyainKey"), {key}))
            continue;
        web.append();
        web[QStringLiteral("SyainKey")].setAsInteger(key);
        web[QStringLiteral("WebMeisaiUse")].setAsBoolean(false);
        web[QStringLiteral("WebMeisaiSSerial")].setAsInteger(0);
        web[QStringLiteral("WebMeisaiSosinFlg")].setAsString(QStringLiteral("00000000000000000"));
        for (int i = 1; i <= 12; ++i)
            web[QStringLiteral("WebMeisaiKDate%1").arg(i)].setAsDateTime(0);
        for (int i = 1; i <= 4; ++i)
            web[QStringLiteral("WebMeisaiSDate%1").arg(i)].setAsDateTime(0);
        web[QStringLiteral("WebMeisaiGDate")].setAsDateTime(0);
        web.post();
    }
    Table zr(db, QStringLiteral("tZRSyain.DB"));
    for (int key : keys) {
        // One row found counts as the full set for that employee. Otherwise 16 rows are added:
        // SikyuKbn 0 with SyoriKai 1 to 12, and SikyuKbn 1 with SyoriKai 1 to 4.
        if (zr.locate(QStringLiteral("SyainKey"), {key}))
            continue;
        for (int kbn = 0; kbn <= 1; ++kbn)
            for (int kai = 1; kai <= (kbn == 0 ? 12 : 4); ++kai) {
                zr.append();
                zr[QStringLiteral("SyainKey")].setAsInteger(key);
                zr[QStringLiteral("SikyuKbn")].setAsInteger(kbn);
                zr[QStringLiteral("SyoriKai")].setAsInteger(kai);
                for (int i = 1; i <= 10; ++i) {
                    zr[QStringLiteral("SyokumuKey%1").arg(i)].setAsInteger(0);
                    zr[QStringLiteral("Ritu%1").arg(i)].setAsFloat(0);
                }
                zr.post();
            }
    }
}

// These fields are both the contents compared and the contents written back. SearchKey is left
// out, so two entries count as equal even when they were numbered differently in the two logs.
const char* const kLogFields[] = {"Serial",  "AppKbn",   "ProcessName", "ProcessDate", "ProcessSub",
                                  "OpCode",  "OpName",   "PcName",      "BumonKey",    "SyainKey",
                                  "FRowID",  "SyainCode", "SyainName",  "FuyouName"};

// The folder's log becomes the saved log plus the received rows it lacks;
// nothing without a saved log.
void mergeSavedLog(const Database& db)
{
    // The saved log lies in a fixed working folder, independent of the folder being imported. If
    // that folder has no tables file, or the file has no saved log table, the received log stays
    // as it is.
    const QString work = paths::resolve(QStringLiteral("\\Holdra\\Kelton\\Db\\Temp"));
    if (!QFileInfo::exists(work + QLatin1Char('/') + QLatin1String(kTablesFileName)))
        return;
    const Database saved(work);
    if (!saved.tableExists(QString::fromLatin1(kSavedMNLogTable)))
        return;
    auto rowsOfLog = [](const Database& d, const QString& table) {
        std::vector<QVariantList> rows;
        Query q(d, QStringLiteral("SELECT * FROM \"%1\" ORDER BY SearchKey").arg(table));
        for (q.open(); !q.eof(); q.next()) {
            QVariantList r;
            for (const char* f : kLogFields)
                r.append(q[QString::fromLatin1(f)].value());
            rows.push_back(r);
        }
        return rows;
    };
    std::vector<QVariantList> result = rowsOfLog(saved, QString::fromLatin1(kSavedMNLogTable));
    const std::vector<QVariantList> received = rowsOfLog(db, QStringLiteral("tMNLog"));
    // The search covers just the rows that came from the saved log. Equal rows within the received
    // log are therefore all kept, as they are not compared with each other.
    const size_t kept = result.size();
    for (const QVariantList& r : received)
        if (std::find(result.begin(), result.begin() + qsizetype(kept), r) == result.begin() + qsizetype(kept))
            result.push_back(r);
    Database target = db;
    // Both logs are already in memory here, which is necessary because the table being emptied is
    // the source of the received rows.
    target.emptyTable(QStringLiteral("tMNLog.DB"));
    Table log(db, QStringLiteral("tMNLog.DB"));
    for (const QVariantList& r : result) {
        log.append();
        for (int i = 0; i < int(std::size(kLogFields)); ++i)
            log[QString::fromLatin1(kLogFields[i])].setValue(r[i]);
        log.post();
    }
}

}  // namespace

// The kind comes from SikyuKbn.dat, but the month or round and the period come from KaisyaDef, so
// the set has to belong to the payment currently being processed. Old rows are deleted, received
// ones appended, and dependent rows and results updated after that, all in one transaction. If the
// caller already has one open, a result of false means the caller has to roll it back.
bool funcMeisaiInport(const QString& dataPath, const QString& caption)
{
    const QString folder = nativeFolder(dataPath);
    const SikyuKbnFile kindFile = readSikyuKbn(dataPath);
    if (kindFile == SikyuKbnFile::Missing)
        return false;
    if (kindFile == SikyuKbnFile::Unreadable) {
        procDatabaseError(QStringLiteral("SikyuKbn.dat が読めません。"), caption, QStringLiteral("funcMeisaiInport"));
        return false;
    }
    const bool bonus = kindFile == SikyuKbnFile::Bonus;
    try {
        // All files are read completely before any row is deleted, so a missing or unreadable
        // table ends the import with the database unchanged.
        const paradox::TableData payslips = readExchange(folder, QStringLiteral("tDMeisai.DB"));
        const bool older = isOlderMeisaiLayout(payslips.def);
        // The head table stands for all four time-card tables. Once it is there, a missing one
        // among the others is an error; without it the folder's own time-card rows stay untouched.
        const bool withCards = !paradox::findFile(folder, QStringLiteral("tDTCHead.DB")).isEmpty();
        paradox::TableData cards[4];
        const char* const cardNames[] = {"tDTCHead.DB", "tDTCStamp.DB", "tDTCValDD.DB", "tDTCValMM.DB"};
        const char* const targets[] = {"tTCHead.DB", "tTCStamp.DB", "tTCValDD.DB", "tTCValMM.DB"};
        if (withCards)
            for (int i = 0; i < 4; ++i)
                cards[i] = readExchange(folder, QString::fromLatin1(cardNames[i]));

        const Database db(folder);
        const TKaisyaDef& k = KaisyaDef;
        bool recalculated = true;
        inTransaction(db, [&] {
            // The payment's old rows go first, so the received set replaces them and payslips it
            // no longer contains disappear.
            Query del(db, QStringLiteral("DELETE FROM \"tMeisai.DB\" WHERE (ShikyuKubun = :Kubun) and (ShikyuKai = :Kai)"));
            del.bind(QStringLiteral("Kubun"), bonus ? 1 : 0);
            del.bind(QStringLiteral("Kai"), bonus ? int(k.SyoyoSyoriKai) : int(k.KyuyoSyoriMM));
            del.execSQL();
            PayPeriod p;
            if (!bonus && k.KyuyoSyoriMM >= 1)
                p = payPeriodKeys(k.SyoriNen, k.KyuyoSyoriMM, kyuyoSimebi(k, k.KyuyoSyoriMM));
            if (withCards) {
                // The delete conditions mirror the selections of the export: the month key for
                // head and monthly values, the day range for stamps and daily values. If one side
                // changes, the other has to follow.
                for (const char* t : {"tTCHead.DB", "tTCValMM.DB"}) {
                    Query q(db, QStringLiteral("DELETE FROM \"%1\" WHERE Hizuke = :Hizuke").arg(QString::fromLatin1(t)));
                    q.bind(QStringLiteral("Hizuke"), p.month);
                    q.execSQL();
                }
                for (const char* t : {"tTCStamp.DB", "tTCValDD.DB"}) {
                    Query q(db, QStringLiteral("DELETE FROM \"%1\" WHERE (Hizuke >= :St) AND (Hizuke <= :Ed)")
                                    .arg(QString::fromLatin1(t)));
                    q.bind(QStringLiteral("St"), p.start);
                    q.bind(QStringLiteral("Ed"), p.end);
                    q.execSQL();
                }
            }
            appendRows(db, QStringLiteral("tMeisai.DB"), payslips, [older](const QString& name, const QVariant* v) {
                // An older file gets 0 in both day counts, whatever it holds for the first of
                // them. Other fields the set lacks are cleared, since an empty value is returned
                // for them.
                if (older && (name == QLatin1String("SyukkinNissu") || name == QLatin1String("SyuugyoNissu")))
                    return QVariant(0.0);
                if (!v || v->isNull())
                    return QVariant();
                return wholeNumberField(name) ? QVariant(halfEven(v->toDouble())) : *v;
            });
            if (withCards)
                for (int i = 0; i < 4; ++i)
                    appendRows(db, QString::fromLatin1(targets[i]), cards[i]);
            // A payslip the set no longer holds takes its calculated year-end
            // row with it; the recalculation below rewrites the others.
            {
                // This has to run after the payslips were appended, because NOT EXISTS checks
                // against the new rows; run before, it would take the rows of every employee. Rows
                // with an InputKbn other than 0 are left alone.
                Query rows(db, QStringLiteral("DELETE FROM \"tNenchoMeisai.DB\" WHERE (SikyuKbn = :Kubun) and"
                                              " (SikyuKai = :Kai) and (InputKbn = 0) and NOT EXISTS (SELECT 1 FROM"
                                              " \"tMeisai.DB\" m WHERE m.SyainKey = Syain and m.ShikyuKubun = :Kubun"
                                              " and m.ShikyuKai = :Kai)"));
                rows.bind(QStringLiteral("Kubun"), bonus ? 1 : 0);
                rows.bind(QStringLiteral("Kai"), bonus ? int(k.SyoyoSyoriKai) : int(k.KyuyoSyoriMM));
                rows.execSQL();
            }
            yearEndRows(db);
            defaultRows(db);
            // The host's figures stand: the recalculation keeps what it sent.
            {
                // The keys are read back from tMeisai.DB, so exactly the payslips now stored for
                // this payment are marked. The marks have to be set before funcAllReCalc, which
                // follows.
                Query received(db, QStringLiteral("SELECT SearchKey FROM \"tMeisai.DB\" "
                                                  "WHERE (ShikyuKubun = :Kubun) and (ShikyuKai = :Kai)"));
                received.bind(QStringLiteral("Kubun"), bonus ? 1 : 0);
                received.bind(QStringLiteral("Kai"), bonus ? int(k.SyoyoSyoriKai) : int(k.KyuyoSyoriMM));
                std::vector<int> keys;
                for (received.open(); !received.eof(); received.next())
                    keys.push_back(received.field(0).asInteger());
                for (int key : keys)
                    engine::markReceivedSlots(db, key);
            }
            recalculated = funcAllReCalc(0, caption);
            // A false result must become an exception, because inTransaction commits whenever body
            // returns normally.
            if (!recalculated)
                throw std::runtime_error("recalculation");  // reported by the engine
            // Still inside the transaction, so an error while merging the log takes the whole
            // import back as well.
            mergeSavedLog(db);
        });
        return true;
    } catch (const DbError& e) {
        procDBEngineError(e, caption, QStringLiteral("funcMeisaiInport"));
    } catch (const paradox::ParadoxError& e) {
        procDatabaseError(e.message(), caption, QStringLiteral("funcMeisaiInport"));
    } catch (const std::runtime_error&) {
        // The recalculation reported its own error.
    }
    return false;
}

// Copies the saved values of tMeisaiB.DB into the payslips they belong to. The payslip is found by
// MeisaiKey and the slot by item number, not by position, so a value reaches its item even if the
// slot has moved.
bool funcMeisaiBInport(const QString& dataPath, const QString& caption)
{
    try {
        const Database db(nativeFolder(dataPath));
        inTransaction(db, [&] {
            Table saved(db, QStringLiteral("tMeisaiB.DB"));
            Table meisai(db, QStringLiteral("tMeisai.DB"));
            struct Family {
                const char* key;
                const char* value;
                int count;
                bool attendance;
            };
            // The counts are the group sizes of the payslip layout, 90 slots in total, and each
            // saved row is compared with all of them. The flag selects the source field: Kintai2
            // for attendance, Kingaku2 for the three money groups.
            const Family families[] = {{"KintaiKey", "KintaiJikan", 20, true},
                                       {"SikyuKey", "SikyuKin", 35, false},
                                       {"KoujoKey", "KoujoKin", 28, false},
                                       {"GokeiKey", "GokeiKin", 7, false}};
            for (saved.first(); !saved.eof(); saved.next()) {
                // A saved row whose payslip no longer exists is skipped without a report, and the
                // others are still applied.
                if (!meisai.locate(QStringLiteral("SearchKey"), {saved[QStringLiteral("MeisaiKey")].asInteger()}))
                    continue;
                const int item = saved[QStringLiteral("Koumoku")].asInteger();
                meisai.edit();
                // Every slot holding the item gets the value, not only the first.
                for (const Family& f : families)
                    for (int n = 1; n <= f.count; ++n) {
                        if (meisai[QStringLiteral("%1%2").arg(QLatin1String(f.key)).arg(n)].asInteger() != item)
                            continue;
                        const Field src = saved[QLatin1String(f.attendance ? "Kintai2" : "Kingaku2")];
                        meisai[QStringLiteral("%1%2").arg(QLatin1String(f.value)).arg(n)].setAsFloat(src.asFloat());
                    }
                // Item 2001 also carries a text, which goes to the payslip's single MemoKojin
                // field in addition to any matching slot.
                if (item == 2001)
                    meisai[QStringLiteral("MemoKojin")].setAsString(saved[QStringLiteral("Memo2")].asString());
                meisai.post();
            }
        });
        return true;
    } catch (const DbError& e) {
        procDBEngineError(e, caption, QStringLiteral("funcMeisaiBInport"));
    }
    return false;
}

}  // namespace wd::exchange
