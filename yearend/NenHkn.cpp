/*
 * Loads, calculates, saves and lists the year-end insurance entries of employees. A load gathers a
 * base (law, totals, dependants), and the calculation works on a copy of it, so it can be repeated
 * with other values without reading the tables again. A save writes tNenHkn, mirrors the row into
 * tNenchoData and runs the follow-up, all inside one transaction. These functions share the
 * cursors of TNenHknTables, so a locate in one moves the row the next one sees. The employee list
 * at the end stands apart and selects its rows in SQL alone.
 */
#include "yearend/NenHkn.h"

#include "engine/NenchoFollow.h"
#include "foundation/core/uGengo.h"
#include "foundation/core/uGfunc.h"
#include "foundation/core/uGlobal.h"
#include "masters/SyainList.h"
#include "platform/db/Database.h"
#include "platform/db/Query.h"
#include "platform/db/Table.h"

#include <cmath>

namespace wd::yearend {

namespace {

Yen yen(const db::Field& f) { return f.isNull() ? 0 : Yen(std::llround(f.asCurrency())); }

// Pairs a column with the member that holds it. funcNenHknRead and funcUpdateRecord both walk
// kEntered, so an amount added there is read and saved alike; the Tekiyo texts and TukinSeisan are
// text and are handled apart.
struct MoneyColumn {
    const char* name;
    Yen TNenHknValues::*member;
};

// The amounts typed into the panel, by their column.
const MoneyColumn kEntered[] = {
    {"HaiguSyotoku", &TNenHknValues::HaiguSyotoku},   {"ISeimeiHoken", &TNenHknValues::ISeimeiHoken},
    {"NenkinHoken", &TNenHknValues::NenkinHoken},     {"LSongaiHoken", &TNenHknValues::LSongaiHoken},
    {"SSongaiHoken", &TNenHknValues::SSongaiHoken},   {"SyahoSinkoku", &TNenHknValues::SyahoSinkoku},
    {"KigyouKyosai", &TNenHknValues::KigyouKyosai},   {"JyutakuKoujyo", &TNenHknValues::JyutakuKoujyo},
    {"KigyouKyosaiK", &TNenHknValues::KigyouKyosaiK}, {"KokuminNenkin", &TNenHknValues::KokuminNenkin},
    {"ISeimeiHoken2", &TNenHknValues::ISeimeiHoken2}, {"KaigoHoken", &TNenHknValues::KaigoHoken},
    {"NenkinHoken2", &TNenHknValues::NenkinHoken2},   {"Miharaikin", &TNenHknValues::Miharaikin},
    {"Michosyukin", &TNenHknValues::Michosyukin},     {"TukinSeisanKin", &TNenHknValues::TukinSeisanKin},
    {"SonotaSyotoku", &TNenHknValues::SonotaSyotoku},
};

struct KoujoColumn {
    const char* name;
    Yen TKoujoResult::*member;
};

// Written by the save but not read back here: a load or a list line calculates these deductions
// again from the entered amounts.
const KoujoColumn kComputed[] = {
    {"HaiguTokuKoujyo", &TKoujoResult::HaiguTokuKoujyo}, {"ISeimeiKoujyo", &TKoujoResult::ISeimeiKoujyo},
    {"NenkinKoujyo", &TKoujoResult::NenkinKoujyo},       {"SeimeiKoujyo", &TKoujoResult::SeimeiKoujyo},
    {"LSongaiKoujyo", &TKoujoResult::LSongaiKoujyo},     {"SSongaiKoujyo", &TKoujoResult::SSongaiKoujyo},
    {"SongaiKoujyo", &TKoujoResult::SongaiKoujyo},       {"KaigoKoujyo", &TKoujoResult::KaigoKoujyo},
};

// Members count from 0 and columns from 1, so index 0 is Tekiyo1 and index 3 is Tekiyo4.
QString tekiyoField(int i) { return QStringLiteral("Tekiyo%1").arg(i + 1); }

}  // namespace

// Works on a fresh engine record holding just the premiums, so nothing of the employee's stored
// year-end row enters. The income in ctx must already be calculated, because the spouse's special
// deduction depends on it; without a spouse that deduction keeps its initial value.
TKoujoResult koujoKeisan(const TNenHknValues& v, const TKoujoContext& ctx)
{
    engine::NenchoRec rec;
    rec.CalcFlg = true;
    rec.ISeimeiHoken = v.ISeimeiHoken;
    rec.ISeimeiHoken2 = v.ISeimeiHoken2;
    rec.KaigoHoken = v.KaigoHoken;
    rec.NenkinHoken = v.NenkinHoken;
    rec.NenkinHoken2 = v.NenkinHoken2;
    rec.SSongaiHoken = v.SSongaiHoken;
    rec.LSongaiHoken = v.LSongaiHoken;
    engine::lifeInsuranceDeductions(rec, ctx.Dep, ctx.Regime);
    engine::nonLifeInsuranceDeductions(rec);
    TKoujoResult r;
    r.ISeimeiKoujyo = rec.ISeimeiKoujyo;
    r.KaigoKoujyo = rec.KaigoKoujyo;
    r.NenkinKoujyo = rec.NenkinKoujyo;
    r.SeimeiKoujyo = rec.SeimeiKoujyo;
    r.SSongaiKoujyo = rec.SSongaiKoujyo;
    r.LSongaiKoujyo = rec.LSongaiKoujyo;
    r.SongaiKoujyo = rec.SongaiKoujyo;
    if (ctx.SpouseFlag)
        r.HaiguTokuKoujyo = engine::spouseSpecialDeduction(v.HaiguSyotoku, ctx.EmployeeIncome, ctx.Regime);
    return r;
}

// ------------------------------------------------------------ one employee

TNenHknTables::TNenHknTables(const db::Database& company)
    : syain(company, QStringLiteral("mSyain.DB")),
      fuyouSet(company, QStringLiteral("tFuyouSet.DB")),
      family(company, QStringLiteral("tFamily.DB")),
      nenchoData(company, QStringLiteral("tNenchoData.DB")),
      nenchoMeisai(company, QStringLiteral("tNenchoMeisai.DB")),
      nenHkn(company, QStringLiteral("tNenHkn.db"))
{
}

// Gathers what the calculation needs besides the typed values. For an unknown employee the base
// comes back with no more than the key and the law or its message.
TNenHknBase funcNenHknBaseRead(TNenHknTables& t, const TKaisyaDef& kaisya, int key)
{
    TNenHknBase b;
    b.Key = key;
    try {
        // A year without rules does not stop the load: Regime stays empty, the message is kept for
        // the caller, and funcNenHknCalc then returns an empty result.
        b.Regime = engine::yearEndRegime(kaisya.SyoriNen, recordText(kaisya.NendoNo));
    } catch (const engine::YearEndRuleError& e) {
        b.LawMessage = e.message();
    }
    if (!t.syain.locate(QStringLiteral("SearchKey"), {key}))
        return b;
    const bool hasRow = t.nenchoData.locate(QStringLiteral("Syain"), {key});
    // The flag of an existing year-end row wins; without a row the employee's GensenKbn decides,
    // and 1 means not calculated.
    const bool calcFlg = hasRow ? t.nenchoData["CalcFlg"].asBoolean() : t.syain["GensenKbn"].asInteger() != 1;
    b.TypedTotals = hasRow && t.nenchoData["InputFlg"].asBoolean();
    // The syain cursor must still stand on this employee, since NenchoSyori is taken from its
    // current row. The sums have to be ready before the engine inputs are read from them.
    nenchoMeisaiSum(t.nenchoMeisai, t.syain, key, calcFlg, t.syain["NenchoSyori"].asInteger(), b.Sum);
    TNenchoTables e = t.engine();
    b.In = funcNenchoInputsRead(e, kaisya, key, b.Sum);
    b.SpouseFlag = b.In.dep.HaiguKbn;
    return b;
}

// Runs the whole year-end calculation in memory with the given values in place of the stored ones.
// Nothing is written, and the base is left as it was.
TNenHknCalc funcNenHknCalc(const TNenHknBase& b, const TNenHknValues& v)
{
    TNenHknCalc c;
    if (!b.Regime)
        return c;
    engine::NenchoRec rec = b.In.rec;
    rec.HaiguSyotoku = v.HaiguSyotoku;
    rec.ISeimeiHoken = v.ISeimeiHoken;
    rec.ISeimeiHoken2 = v.ISeimeiHoken2;
    rec.KaigoHoken = v.KaigoHoken;
    rec.NenkinHoken = v.NenkinHoken;
    rec.NenkinHoken2 = v.NenkinHoken2;
    rec.LSongaiHoken = v.LSongaiHoken;
    rec.SSongaiHoken = v.SSongaiHoken;
    rec.SyahoSinkoku = v.SyahoSinkoku;
    rec.KigyouKyosai = v.KigyouKyosai;
    rec.KigyouKyosaiK = v.KigyouKyosaiK;
    rec.KokuminNenkin = v.KokuminNenkin;
    rec.JyutakuKoujyo = v.JyutakuKoujyo;
    rec.SonotaSyotoku = v.SonotaSyotoku;
    // Totals typed by hand stay as they are. Otherwise taxable pay is the summed pay less the
    // TukinSeisanKin amount: 5,000,000 less 30,000 gives 4,970,000.
    if (!b.TypedTotals)
        rec.KazeiKyuyo = b.Sum[0] - v.TukinSeisanKin;
    // Forces the calculation on the copy even where the stored flag or a NenchoSyori of 6 says
    // otherwise, so the panel has figures to show for such an employee too.
    rec.CalcFlg = true;
    if (rec.NenchoSyori == 6)
        rec.NenchoSyori = 0;
    engine::computeNencho(rec, b.In.dep, b.In.family, *b.Regime);
    c.KoujyoGoKingaku = rec.KoujyoGoKingaku;
    // A negative other income counts as 0 and does not lower the total: 3,000,000 with -200,000
    // stays 3,000,000, while with +200,000 it becomes 3,200,000.
    c.Income = rec.KoujyoGoKingaku + std::max<Yen>(rec.SonotaSyotoku, 0);
    c.KisoKoujyo = rec.KisoKoujyo;
    c.HaiguKoujyo = rec.HaiguKoujyo;
    c.TokuteiSinzoku = rec.TokuteiSinzoku;
    c.SyotokuChosei = rec.SyotokuChosei;
    c.SonotaKoujyo = rec.SonotaKoujyo;
    if (b.Regime->law == engine::YearEndLaw::Y2024)
        c.Persons = engine::flatReductionPersons(rec, b.In.dep);
    // Comes after computeNencho because the employee's income just derived is an input of the
    // spouse's special deduction.
    c.Koujo = koujoKeisan(v, {*b.Regime, b.In.dep, b.SpouseFlag, c.Income});
    return c;
}

std::optional<TNenHknValues> funcNenHknRead(db::Table& nenHkn, int key, bool spouseFlag)
{
    // The same reader serves tNenHkn, keyed by SearchKey, and tNenchoData, keyed by Syain. The
    // presence of a SearchKey column tells which one was passed.
    const QString keyField =
        nenHkn.fieldIndex(QStringLiteral("SearchKey")) >= 0 ? QStringLiteral("SearchKey") : QStringLiteral("Syain");
    if (!nenHkn.locate(keyField, {key}))
        return std::nullopt;
    TNenHknValues v;
    for (const MoneyColumn& c : kEntered) {
        // An amount column the table does not have reads as 0, which lets both tables go through
        // one list.
        const db::Field f = nenHkn.findField(QString::fromLatin1(c.name));
        v.*c.member = f.isValid() ? yen(f) : 0;
    }
    // A stored spouse income is dropped once there is no spouse, so the next save of these values
    // stores 0.
    if (!spouseFlag)
        v.HaiguSyotoku = 0;
    for (int i = 0; i < 4; ++i)
        v.Tekiyo[size_t(i)] = nenHkn[tekiyoField(i)].asString();
    v.TukinSeisan = nenHkn["TukinSeisan"].asString();
    return v;
}

// Values come from tNenHkn, else from the engine's own row, else stay at their defaults. Exists
// speaks of tNenHkn alone, so it is false even when the engine's row supplied the amounts.
TNenHknLoaded procNenHknDisp(TNenHknTables& t, const TKaisyaDef& kaisya, int key)
{
    TNenHknLoaded l;
    l.Base = funcNenHknBaseRead(t, kaisya, key);
    const std::optional<TNenHknValues> stored = funcNenHknRead(t.nenHkn, key, l.Base.SpouseFlag);
    l.Exists = stored.has_value();
    if (stored) {
        l.Values = *stored;
    } else if (const auto engineRow = funcNenHknRead(t.nenchoData, key, l.Base.SpouseFlag)) {
        l.Values = *engineRow;
        // Just the amounts are taken over from the engine's row; its texts are cleared, and the
        // remarks are built anew below.
        l.Values.Tekiyo = {};
        l.Values.TukinSeisan.clear();
    }
    l.Calc = funcNenHknCalc(l.Base, l.Values);
    // Stored remarks are kept as saved. New ones are made after the calculation because they take
    // the spouse's special deduction from it.
    if (!l.Exists) {
        const TTekiyoResult r =
            procTekiyoCreate(funcTekiyoInputRead(t.nenHkn.database(), key, l.Calc.Koujo.HaiguTokuKoujyo));
        l.Values.Tekiyo = r.Tekiyo;
        l.TekiyoCut = r.Cut;
    }
    return l;
}

// Copies the current row of nenHkn, so the caller must have that cursor on the employee; only
// syain is positioned here. With remarksOnly set, just the columns starting with Tekiyo are
// copied.
void procNenchoDataMirror(db::Table& nenHkn, db::Table& nenchoData, db::Table& syain, int key, bool remarksOnly)
{
    const int gensenKbn =
        syain.locate(QStringLiteral("SearchKey"), {key}) ? syain["GensenKbn"].asInteger() : 0;
    // Must precede the edit, which works on the row this call prepares for the employee.
    procNenchoDataInit(nenchoData, key, gensenKbn);
    nenchoData.edit();
    for (int i = 0; i < nenHkn.fieldCount(); ++i) {
        const db::Field from = nenHkn.field(i);
        // SearchKey holds the employee in tNenHkn, whereas tNenchoData is searched by Syain, so
        // copying it across by name would put an employee key into an unrelated column.
        if (from.name().compare(QStringLiteral("SearchKey"), Qt::CaseInsensitive) == 0 ||
            (remarksOnly && !from.name().startsWith(QStringLiteral("Tekiyo"))))
            continue;
        // Columns are matched by name, and one without a counterpart is skipped.
        const db::Field to = nenchoData.findField(from.name());
        if (to.isValid())
            to.setValue(from.value());
    }
    nenchoData.post();
}

// Returns true only after the commit. The row is posted before the mirror copies it, and the
// mirror is done before the follow-up works on the tables.
bool funcUpdateRecord(TNenHknTables& t, int key, const TNenHknValues& v, const TKoujoResult& k)
{
    db::Table& n = t.nenHkn;
    db::Transaction tx(n.database());
    if (n.locate(QStringLiteral("SearchKey"), {key})) {
        n.edit();
    } else {
        n.append();
        n["SearchKey"].setAsInteger(key);
    }
    for (const MoneyColumn& c : kEntered)
        n[QString::fromLatin1(c.name)].setAsCurrency(double(v.*c.member));
    for (const KoujoColumn& c : kComputed)
        n[QString::fromLatin1(c.name)].setAsCurrency(double(k.*c.member));
    for (int i = 0; i < 4; ++i)
        n[tekiyoField(i)].setAsString(v.Tekiyo[size_t(i)]);
    n["TukinSeisan"].setAsString(v.TukinSeisan);
    n.post();
    procNenchoDataMirror(n, t.nenchoData, t.syain, key);
    TNenchoTables e = t.engine();
    const TNenchoFollow f = funcNenchoFollow(e, key, QString::fromUtf8(kNenchoHokenCaption));
    // Leaves before the commit, so the entries and their mirror are not kept without the
    // follow-up.
    if (!f.Ok)
        return false;
    tx.commit();
    // Shown after the commit, so the messages tell of changes already stored and the transaction
    // is not open while the user reads them.
    for (const TOutstandingChange& c : f.Changed)
        funcMsgDlg(funcOutstandingMessage(c.Annual, c.Outstanding), MsgKind::Information);
    return true;
}

// ------------------------------------------------------------ the list print

std::vector<TNenHknListLine> funcNenHknListLines(const db::Database& company, const TKaisyaDef& kaisya,
                                                 const QList<int>& keys, int order)
{
    QVariantList list;
    for (int k : keys)
        list << k;
    // Employees without a tNenHkn row are left out, while the left joins keep a row whose employee
    // or department is missing. SearchKey ends both orders, so equal codes still print in a fixed
    // sequence.
    db::Query q(company, QStringLiteral("SELECT N.SearchKey, S.SyainCD, S.SyainNM FROM \"tNenHkn.db\" N "
                                        "LEFT JOIN \"mSyain.DB\" S ON (S.SearchKey = N.SearchKey) "
                                        "LEFT JOIN \"mBumon.DB\" B ON (S.Bumon = B.SearchKey) "
                                        "WHERE N.SearchKey IN (:Keys) ") +
                             (order == 1 ? QStringLiteral("ORDER BY B.BumonCD1, B.BumonCD2, B.BumonCD3, B.BumonCD4, "
                                                          "S.SyainCD, N.SearchKey")
                                         : QStringLiteral("ORDER BY S.SyainCD, N.SearchKey")));
    q.bindList(QStringLiteral("Keys"), list);
    TNenHknTables t(company);
    std::vector<TNenHknListLine> lines;
    for (q.open(); !q.eof(); q.next()) {
        TNenHknListLine line;
        line.Key = q.field(0).asInteger();
        line.SyainCD = funcTrim(q.field(1).asString());
        line.SyainNM = q.field(2).asString();
        const TNenHknBase base = funcNenHknBaseRead(t, kaisya, line.Key);
        line.Values = funcNenHknRead(t.nenHkn, line.Key, base.SpouseFlag).value_or(TNenHknValues{});
        // The deductions are calculated afresh under the current law and dependants, so they can
        // differ from those stored at the last save.
        line.Koujo = funcNenHknCalc(base, line.Values).Koujo;
        lines.push_back(line);
    }
    return lines;
}

// ------------------------------------------------------------ the list

std::vector<masters::TSyainListRow> procSyainSQLSet(const db::Database& company, const TKaisyaDef& kaisya, int sort,
                                            const QString& condition, const std::function<void(db::Query&)>& bind)
{
    // Leavers who were paid this year stay listed whenever they left.
    QVariantList paid;
    {
        // Limited to kinds 1, 2 and 5 because the main query lets other kinds through whatever
        // their leaving date. The grouping gives an employee with many pay rows one key.
        db::Query q(company, QStringLiteral("SELECT S.SearchKey FROM \"mSyain.DB\" S "
                                            "INNER JOIN \"tMeisai.DB\" M ON (M.SyainKey = S.SearchKey) "
                                            "WHERE S.SyugyoKbn IN (1, 2, 5) GROUP BY S.SearchKey"));
        for (q.open(); !q.eof(); q.next())
            paid << q.field(0).asInteger();
    }
    TNenchoDateRec dates;
    procNenchoDateSet(kaisya, dates);

    QString sql = QStringLiteral("SELECT S.SearchKey, S.SyainCD, S.SyainNM FROM \"mSyain.DB\" S "
                                 "INNER JOIN \"mBumon.DB\" B ON (S.Bumon = B.SearchKey) WHERE ");
    // The brackets keep an OR inside the caller's condition from bypassing the tests that follow.
    if (!condition.isEmpty())
        sql += QStringLiteral("(") + condition + QStringLiteral(") AND ");
    sql += QStringLiteral(
        "(S.TaisyokuDay IS NULL OR S.TaisyokuDay <= :TaiDay1 "
        "OR (S.SyugyoKbn IN (1, 2, 5) AND S.TaisyokuDay > :TaiDay2) "
        "OR S.SyugyoKbn NOT IN (1, 2, 5) OR S.SearchKey IN (:Paid)) AND (");
    // An employee with no join date is taken as employed all year.
    const QString joined = QStringLiteral("(S.NyusyaDay IS NULL OR S.NyusyaDay <= :Day%1)");
    // Each NenchoSyori value from 0 to 5 has its own latest join date, bound below as Day0 to
    // Day5. For 2 the text becomes "S.NenchoSyori = 2 AND (S.NyusyaDay IS NULL OR S.NyusyaDay <=
    // :Day2)".
    sql += QStringLiteral("(S.NenchoSyori = 0 AND ") + joined.arg(0) + QLatin1Char(')');
    for (int n = 1; n <= 4; ++n)
        sql += QStringLiteral(" OR (S.NenchoSyori = %1 AND ").arg(n) + joined.arg(n) + QLatin1Char(')');
    // Without this payment date, employees with NenchoSyori 5 are not listed. The binding of Day5
    // repeats the test, since the parameter exists only when this clause was added.
    if (dates.NenchoSikyubi != 0)
        sql += QStringLiteral(" OR (S.NenchoSyori = 5 AND ") + joined.arg(5) + QLatin1Char(')');
    // These are listed whatever their join date. The closing bracket ends the group opened before
    // the NenchoSyori tests.
    sql += QStringLiteral(" OR S.NenchoSyori = 6) ");
    sql += masters::syainListOrder(sort) + QStringLiteral(", S.SearchKey");

    db::Query q(company, sql);
    // A leaving date stored as zero therefore counts as none, like null.
    q.bindDateTime(QStringLiteral("TaiDay1"), 0);
    q.bindDateTime(QStringLiteral("TaiDay2"), funcBeforeLastSimebi(QString::fromUtf8(kNenchoHokenCaption)));
    q.bindList(QStringLiteral("Paid"), paid);
    q.bindDateTime(QStringLiteral("Day0"), dates.KyuyoSimebi12);
    // Bonus dates count from 0 in the array, so Day1 takes SyoyoSikyu[0] and Day4 takes
    // SyoyoSikyu[3].
    for (int n = 1; n <= 4; ++n)
        q.bindDateTime(QStringLiteral("Day%1").arg(n), dates.SyoyoSikyu[size_t(n - 1)]);
    if (dates.NenchoSikyubi != 0)
        q.bindDateTime(QStringLiteral("Day5"), dates.NenchoSikyubi);
    // Fills the parameters the caller's condition brought along; its names must not clash with
    // TaiDay1, TaiDay2, Paid or the Day parameters.
    if (bind)
        bind(q);
    return masters::funcSyainListRows(q);
}

}  // namespace wd::yearend
