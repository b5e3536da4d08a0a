/*
 * Turns the chosen search settings into an SQL condition on the employee table and runs the
 * three-page dialog that collects them. On OK the dialog reads its controls into a
 * TSyainSearchCond, and procSyainSearchMake turns that into text with named parameters plus their
 * values. A caller puts the text into its own query and then has procSyainSearchBind supply the
 * values. Conditions on other tables are queried at once and enter the text as lists of employee
 * keys. The web slip choice stays out of the text and travels in the global SearchWebMeisai.
 */
#include "foundation/selection/mSyainSearch.h"

#include "foundation/core/LikePattern.h"
#include "foundation/core/uGfunc.h"
#include "foundation/core/uGlobal.h"
#include "platform/core/cp932.h"
#include "platform/db/Query.h"

#include <QApplication>
#include <QLabel>
#include <QSet>
#include <QStringList>

#include <functional>
#include <memory>

namespace wd {

// 0 means no choice, 1 those already sent, 2 those not yet sent. funcSyainSearch sets it to 0
// before the dialog opens, and building the condition writes it only if the web slip box was on
// offer.
int SearchWebMeisai = 0;

namespace {

// Builds the condition: each term parenthesised, joined by " AND ".
class TermList {
public:
    explicit TermList(const QString& alias) : alias_(alias) {}

    // With alias "S" the column SyainCD becomes "S.SyainCD"; without an alias the bare name is
    // used.
    QString col(const QString& name) const
    {
        return alias_.isEmpty() ? name : alias_ + QLatin1Char('.') + name;
    }
    // Empty terms are dropped, so the helpers below can return an empty string for "no
    // restriction" and be added without a test. The parentheses keep a term that itself contains
    // AND in one piece.
    void add(const QString& term)
    {
        if (!term.isEmpty())
            terms_ << QLatin1Char('(') + term + QLatin1Char(')');
    }
    // Empty when no condition was set, so a caller must not put it after WHERE without looking.
    QString text() const { return terms_.join(QStringLiteral(" AND ")); }

private:
    QString alias_;
    QStringList terms_;
};

QString intList(const QList<int>& values)
{
    QStringList parts;
    parts.reserve(values.size());
    for (int v : values)
        parts << QString::number(v);
    return parts.join(QLatin1Char(','));
}

// An empty list means that nothing was chosen and gives no restriction; it does not mean "nobody".
// The keys 3 and 5 for Bumon give "Bumon IN (3,5)". The values are integers, so they can stand in
// the text directly.
QString inTerm(const QString& column, const QList<int>& values)
{
    return values.isEmpty() ? QString() : column + QStringLiteral(" IN (") + intList(values) + QLatin1Char(')');
}

// A logical column that is true, or false; a column never set reads false.
QString flagTerm(const QString& column, bool value)
{
    // In SQL a comparison with NULL is not true, so a plain "= 0" would miss the rows where the
    // column was never set.
    return value ? column + QStringLiteral(" = 1") : QStringLiteral("COALESCE(") + column + QStringLiteral(", 0) = 0");
}

// "…のみ" (1) tests for true, "…以外" (2) for false, anything else nothing.
QString onlyOrOtherTerm(const QString& column, int choice)
{
    if (choice == 1)
        return flagTerm(column, true);
    if (choice == 2)
        return flagTerm(column, false);
    return QString();
}

// A range where either end may be left open: both given and in order,
// between; both given and backwards, nothing; one given, one-sided.
template <class T>
QString rangeTerm(const QString& column, bool hasFrom, bool hasTo, bool backwards, const QString& fromName,
                  const QString& toName, T& fromField, T& toField, const T& from, const T& to)
{
    // Values do not enter the text, just parameter names, and a field is written only if its name
    // appears there. "backwards" counts only when both ends are given: for a text range with the
    // end left open, "5" > "" is already true. A start alone gives for example "BirthDay >= :BDS".
    if (hasFrom && hasTo) {
        if (backwards)
            return QString();
        fromField = from;
        toField = to;
        return column + QStringLiteral(" >= :") + fromName + QStringLiteral(" AND ") + column + QStringLiteral(" <= :")
               + toName;
    }
    if (hasFrom) {
        fromField = from;
        return column + QStringLiteral(" >= :") + fromName;
    }
    if (hasTo) {
        toField = to;
        return column + QStringLiteral(" <= :") + toName;
    }
    return QString();
}

QString dateTerm(const QString& column, TDateTime from, TDateTime to, const QString& fromName, const QString& toName,
                 TDateTime& fromField, TDateTime& toField)
{
    // A date of 0 stands for an empty entry, so either end may be left out. Both ends belong to
    // the range.
    return rangeTerm(column, from > 0, to > 0, from > to, fromName, toName, fromField, toField, from, to);
}

// A typed amount: commas removed, rounded to whole yen.
qint64 yen(const QString& text)
{
    return qint64(funcRoundOff(1, funcCommaStrToInt(text).toDouble()));
}

// An amount or count range as typed: an end of 0 or less is not given.
template <class T>
QString amountTerm(const QString& column, T from, T to, const QString& fromName, const QString& toName, T& fromField,
                   T& toField)
{
    // Typing 0 to 5 therefore gives just "<= 5", without a lower limit.
    return rangeTerm(column, from > 0, to > 0, from > to, fromName, toName, fromField, toField, from, to);
}

// The employee keys a query of the dialog finds, as a condition on the
// employee table; nobody when it finds none or fails.
QString keyListTerm(const TermList& t, db::Query& q, const QString& caption, const QString& routine)
{
    QList<int> keys;
    try {
        for (q.open(); !q.eof(); q.next())
            keys << q.field(0).asInteger();
        q.close();
    } catch (const db::DbError& e) {
        procDBEngineError(e, caption, routine);
        // Keys read before the error are thrown away, so that a partial result is not shown as the
        // complete answer.
        keys.clear();
    }
    // inTerm would return an empty string for an empty list, and the condition would vanish and
    // find everyone. The key -1 keeps it in force.
    if (keys.isEmpty())
        return t.col(QStringLiteral("SearchKey")) + QStringLiteral(" = -1");
    return inTerm(t.col(QStringLiteral("SearchKey")), keys);
}

QString joinAnd(const QStringList& parts)
{
    // The parts are joined without parentheses. That holds as long as each part contains only AND;
    // a part with OR would need its own.
    return parts.join(QStringLiteral(" AND "));
}

void addFuyou(QStringList& where, const TSyainSearchCond& c)
{
    // Collects the conditions on tFuyouSet. They all go into one query, so one row has to meet
    // them together. The column names carry no alias, since no other table is in that query.
    const struct {
        int choice;
        const char* column;
    } yesNo[] = {
        {c.HaigusyaKbn, "HaiguKbn"}, {c.KojoHaigusyaKbn, "KojoHaiguKbn"}, {c.MiseinenKbn, "MiseinenKbn"},
        {c.GaikokujinKbn, "GaijinKbn"}, {c.SaigaisyaKbn, "SaigaiKbn"},   {c.GakuseiKbn, "GakuseiKbn"},
    };
    for (const auto& y : yesNo) {
        const QString col = QString::fromLatin1(y.column);
        if (y.choice == 1)
            where << flagTerm(col, true);
        else if (y.choice == 2)
            where << flagTerm(col, false);
    }
    // Widow(er) and disability: any, general only, special only, none.
    const struct {
        int choice;
        const char* flag;
        const char* kind;
    } graded[] = {{c.KafuKbn, "KafuKbn", "Kafu"}, {c.SyogaisyaKbn, "SyogaiKbn", "Syogai"}};
    // Choice 3 for disability, for example, gives "SyogaiKbn = 1 AND Syogai = 1", choice 2 the
    // same with "Syogai = 0". Choice 4 tests the flag alone and also takes rows where it was never
    // set.
    for (const auto& g : graded) {
        const QString flag = QString::fromLatin1(g.flag);
        const QString kind = QString::fromLatin1(g.kind);
        switch (g.choice) {
        case 1:
            where << flagTerm(flag, true);
            break;
        case 2:
            where << flagTerm(flag, true) + QStringLiteral(" AND ") + kind + QStringLiteral(" = 0");
            break;
        case 3:
            where << flagTerm(flag, true) + QStringLiteral(" AND ") + kind + QStringLiteral(" = 1");
            break;
        case 4:
            where << flagTerm(flag, false);
            break;
        default:
            break;
        }
    }
    const struct {
        int choice;
        const char* column;
    } counts[] = {
        {c.IpanFuyouKbn, "Ippan"},        {c.TokuteiFuyouKbn, "Tokutei"},     {c.RojinFuyouKbn, "Rojin"},
        {c.NensyoFuyouKbn, "Nensyo"},     {c.DokyoRosinKbn, "DokyoRosin"},    {c.IpanSyogaiKbn, "IppanSyogai"},
        {c.TokubetuSyogaiKbn, "TokuSyogai"}, {c.DokyoSyogaiKbn, "DoTokuSyogai"},
    };
    // These columns hold numbers of dependants: choice 1 on Ippan gives "Ippan > 0", while choice
    // 2 takes 0 and NULL alike.
    for (const auto& n : counts) {
        const QString col = QString::fromLatin1(n.column);
        if (n.choice == 1)
            where << col + QStringLiteral(" > 0");
        else if (n.choice == 2)
            where << QStringLiteral("COALESCE(") + col + QStringLiteral(", 0) = 0");
    }
}

}  // namespace

// To be called once the query has its final text. Only parameters found in that text are given a
// value, so a caller can pass the whole info whichever conditions were set. The names listed here
// are taken: if a caller's query uses one of them for something else, it receives the search
// value.
void procSyainSearchBind(db::Query& query, const TSyainSearchInfo& info)
{
    const TSyainSearchInfo& i = info;
    const struct {
        const char* name;
        TDateTime value;
    } dates[] = {{"BDS", i.BDS},   {"BDE", i.BDE},   {"NDS", i.NDS},   {"NDE", i.NDE},
                 {"TDS", i.TDS},   {"TDE", i.TDE},   {"KD1S", i.KD1S}, {"KD1E", i.KD1E},
                 {"KD2S", i.KD2S}, {"KD2E", i.KD2E}};
    const struct {
        const char* name;
        QVariant value;
    } others[] = {{"ICS", i.ICS}, {"ICE", i.ICE}, {"SCS", i.SCS}, {"SCE", i.SCE}, {"SNM", i.SNM},
                  {"SKN", i.SKN}, {"YUB", i.YUB}, {"AD1", i.AD1}, {"AD2", i.AD2}, {"HYS", i.HYS},
                  {"HYE", i.HYE}, {"KLS", i.KLS}, {"KLE", i.KLE}, {"NLS", i.NLS}, {"NLE", i.NLE}};

    // The names are compared in upper case, because the text around the condition may spell a
    // parameter differently from the table above.
    QSet<QString> named;
    for (const QString& n : query.paramNames())
        named.insert(n.toUpper());
    for (const auto& d : dates)
        if (named.contains(QLatin1String(d.name)))
            query.bindDateTime(QLatin1String(d.name), d.value);
    for (const auto& o : others)
        if (named.contains(QLatin1String(o.name)))
            query.bind(QLatin1String(o.name), o.value);
}

// Builds the condition in the order of the dialog's pages. Each block adds a term or, when its
// setting is empty, nothing; the terms are joined by AND. It also runs queries: choices on
// transfers, dependants and paid leave are resolved here, and database errors in them are reported
// under the given caption.
void procSyainSearchMake(const TSyainSearchCond& c, const QString& alias, const QString& caption,
                         TSyainSearchInfo& info)
{
    // Cleared first, so that no parameter value of an earlier search remains for an end that is
    // now open.
    info = TSyainSearchInfo{};
    TermList t(alias);
    TSyainSearchInfo& i = info;

    {
        // Import codes are compared as the trimmed text, without the padding that the employee
        // codes get below.
        const QString from = funcTrim(c.InportCDS), to = funcTrim(c.InportCDE);
        t.add(rangeTerm(t.col(QStringLiteral("InportCode")), !from.isEmpty(), !to.isEmpty(), from > to,
                        QStringLiteral("ICS"), QStringLiteral("ICE"), i.ICS, i.ICE, from, to));
    }
    {
        // Codes are kept right-justified, so compared that way they sort by
        // length first, as numbers do.
        const QString from = funcTrim(c.SyainCDS), to = funcTrim(c.SyainCDE);
        // Padded to ten places, "9" sorts before "10" because a space comes before a digit;
        // unpadded, that range would count as backwards and be dropped. An empty end stays empty
        // and is not padded into a code of blanks.
        const QString fromCode = from.isEmpty() ? QString() : funcRightStr(from, 10);
        const QString toCode = to.isEmpty() ? QString() : funcRightStr(to, 10);
        t.add(rangeTerm(t.col(QStringLiteral("SyainCD")), !from.isEmpty(), !to.isEmpty(), fromCode > toCode,
                        QStringLiteral("SCS"), QStringLiteral("SCE"), i.SCS, i.SCE, fromCode, toCode));
    }
    // Adds a "contains" condition for a typed text. The width is counted in CP932 bytes, where a
    // kanji takes two, so a width of 20 holds ten of them.
    const auto contains = [&](const QString& typed, const char* column, const char* param, QString& field,
                              int width) {
        const QString text = funcTrim(typed);
        if (text.isEmpty())
            return;
        // A text longer than the field holds is in no employee's row; as a
        // pattern it could only end in the engine's error.
        if (cp932::byteLength(text) > width) {
            // The terms are joined by AND, so this one makes the whole search find nobody; leaving
            // the term out would ignore what was typed.
            t.add(QStringLiteral("1 = 0"));
            return;
        }
        // The pattern travels as a parameter, and the escape clause has to go with it: it tells
        // the engine which character marks a typed wildcard as an ordinary one.
        field = funcLikeContains(text);
        t.add(t.col(QLatin1String(column)) + QStringLiteral(" LIKE :") + QLatin1String(param)
              + QLatin1String(kLikeEscapeClause));
    };
    contains(c.SyainNM, "SyainNM", "SNM", i.SNM, 20);
    contains(c.SyainKN, "SyainKN", "SKN", i.SKN, 20);
    // Position 0 of the box means no choice, so positions 1 and 2 stand for the stored values 0
    // and 1.
    if (c.Sex == 1 || c.Sex == 2)
        t.add(t.col(QStringLiteral("Sex")) + QStringLiteral(" = ") + QString::number(c.Sex - 1));
    t.add(dateTerm(t.col(QStringLiteral("BirthDay")), c.BirthDayS, c.BirthDayE, QStringLiteral("BDS"),
                   QStringLiteral("BDE"), i.BDS, i.BDE));
    {
        // The postal code field keeps the hyphen of its mask. Left empty it reads "-" after
        // trimming and gives no condition; with just the first part typed, "123-" becomes "123"
        // and finds the codes that contain it.
        QString yubin = funcTrim(c.Yubin);
        if (!yubin.isEmpty() && yubin != QStringLiteral("-")) {
            if (yubin.endsWith(QLatin1Char('-')))
                yubin = funcTrim(yubin.chopped(1));
            contains(yubin, "Yubin", "YUB", i.YUB, 10);
        }
    }
    contains(c.Address1, "Addr1", "AD1", i.AD1, 40);
    contains(c.Address2, "Addr2", "AD2", i.AD2, 40);
    t.add(inTerm(t.col(QStringLiteral("Bumon")), c.Bumon));
    t.add(inTerm(t.col(QStringLiteral("Post")), c.Post));
    t.add(inTerm(t.col(QStringLiteral("Town")), c.City));
    t.add(dateTerm(t.col(QStringLiteral("NyusyaDay")), c.NyusyaDayS, c.NyusyaDayE, QStringLiteral("NDS"),
                   QStringLiteral("NDE"), i.NDS, i.NDE));
    // Shifted by one like the sex: 1 asks for the stored 0 (特別徴収) and 2 for the stored 1 (普通徴収).
    if (c.ChosyuKbn == 1 || c.ChosyuKbn == 2)
        t.add(t.col(QStringLiteral("ChosyuKbn")) + QStringLiteral(" = ") + QString::number(c.ChosyuKbn - 1));
    t.add(inTerm(t.col(QStringLiteral("SikyuKbn")), c.KeitaiKbn));
    t.add(inTerm(t.col(QStringLiteral("JyugyoinKbn")), c.SyainKbn));
    t.add(inTerm(t.col(QStringLiteral("SyukouKbn")), c.SyukoKbn));
    t.add(inTerm(t.col(QStringLiteral("GensenKbn")), c.GensenKbn));
    t.add(inTerm(t.col(QStringLiteral("KyuyoMeisai")), c.KMDesign));
    t.add(inTerm(t.col(QStringLiteral("SyoyoMeisai")), c.SMDesign));
    // "賞与支給者のみ" are those not marked as without bonus.
    if (c.SyoyoSikyuKbn == 1 || c.SyoyoSikyuKbn == 2)
        t.add(flagTerm(t.col(QStringLiteral("NonSyoyoFlg")), c.SyoyoSikyuKbn == 2));
    t.add(onlyOrOtherTerm(t.col(QStringLiteral("PartFlg")), c.PartKbn));
    t.add(onlyOrOtherTerm(t.col(QStringLiteral("ZensyokuFlg")), c.ZensyokuKbn));
    t.add(inTerm(t.col(QStringLiteral("SyugyoKbn")), c.SyugyoKbn));
    {
        // TaisyokuDay holds the leaving date or the start of a leave, depending on the state.
        // States 1, 2 and 5 are those who left or died, 3, 4 and 6 those on leave, in the order of
        // the box for SyugyoKbn. Without the test on the state, a search for leavers would also
        // find people on leave. Setting both a leaving date and a leave date finds nobody, as the
        // two groups share no state.
        const QString state = t.col(QStringLiteral("SyugyoKbn"));
        const QString term = dateTerm(t.col(QStringLiteral("TaisyokuDay")), c.TaisyokuDayS, c.TaisyokuDayE,
                                      QStringLiteral("TDS"), QStringLiteral("TDE"), i.TDS, i.TDE);
        if (!term.isEmpty())
            t.add(state + QStringLiteral(" IN (1,2,5) AND ") + term);
        const QString start = dateTerm(t.col(QStringLiteral("TaisyokuDay")), c.KyusyokuDay1S, c.KyusyokuDay1E,
                                       QStringLiteral("KD1S"), QStringLiteral("KD1E"), i.KD1S, i.KD1E);
        if (!start.isEmpty())
            t.add(state + QStringLiteral(" IN (3,4,6) AND ") + start);
        const QString end = dateTerm(t.col(QStringLiteral("KyusyokuEDay")), c.KyusyokuDay2S, c.KyusyokuDay2E,
                                     QStringLiteral("KD2S"), QStringLiteral("KD2E"), i.KD2S, i.KD2E);
        if (!end.isEmpty())
            t.add(state + QStringLiteral(" IN (3,4,6) AND ") + end);
    }

    // Page 2
    t.add(amountTerm<qint64>(t.col(QStringLiteral("Housyu")), yen(c.HosyuS), yen(c.HosyuE), QStringLiteral("HYS"),
                             QStringLiteral("HYE"), i.HYS, i.HYE));
    // Both ends are converted from the typed text, so an empty field has to come out as 0 or less
    // to count as open.
    t.add(amountTerm<int>(t.col(QStringLiteral("KenkoLevel_A")), funcStrToInt(c.KenpoTokyuS),
                          funcStrToInt(c.KenpoTokyuE), QStringLiteral("KLS"), QStringLiteral("KLE"), i.KLS, i.KLE));
    t.add(amountTerm<int>(t.col(QStringLiteral("KonenLevel_A")), funcStrToInt(c.KonenTokyuS),
                          funcStrToInt(c.KonenTokyuE), QStringLiteral("NLS"), QStringLiteral("NLE"), i.NLS, i.NLE));
    t.add(onlyOrOtherTerm(t.col(QStringLiteral("KenkoFlg")), c.KenpoJoin));
    t.add(onlyOrOtherTerm(t.col(QStringLiteral("KaigoFlg")), c.KaigoKbn));
    t.add(onlyOrOtherTerm(t.col(QStringLiteral("KonenFlg")), c.KonenJoin));
    t.add(onlyOrOtherTerm(t.col(QStringLiteral("KikinFlg")), c.KokinJoin));
    t.add(onlyOrOtherTerm(t.col(QStringLiteral("KoyoFlg")), c.KoyoJoin));
    t.add(onlyOrOtherTerm(t.col(QStringLiteral("RosaiFlg")), c.RosaiJoin));
    t.add(onlyOrOtherTerm(t.col(QStringLiteral("MenjyoFlg")), c.MenjoKbn));
    t.add(inTerm(t.col(QStringLiteral("KoyoCompKbn")), c.KoyoCompKbn));
    {
        // "賞与年調" covers the four ways a bonus closes the year.
        static const QList<int> kNencho[] = {{0}, {1, 2, 3, 4}, {5}, {6}};
        // The four entries of the box stand for seven stored values. Entries 0 and 1 together give
        // "IN (0,1,2,3,4)", and entry 3 gives "IN (6)". The bounds test keeps other numbers from
        // indexing past the table.
        QList<int> values;
        for (int w : c.NenchoWay)
            if (w >= 0 && w < 4)
                values += kNencho[w];
        t.add(inTerm(t.col(QStringLiteral("NenchoSyori")), values));
    }
    t.add(inTerm(t.col(QStringLiteral("KabusokuOverKbn")), c.KabusokuOverKbn));
    // An excess is stored as a negative amount and a shortage as a positive one, so "超過のみ" looks
    // for values below 0.
    if (c.KabusokuOverKin == 1)
        t.add(t.col(QStringLiteral("KabusokuOverKinPrn")) + QStringLiteral(" < 0"));
    else if (c.KabusokuOverKin == 2)
        t.add(t.col(QStringLiteral("KabusokuOverKinPrn")) + QStringLiteral(" > 0"));
    t.add(inTerm(t.col(QStringLiteral("KotsuKikan")), c.KotuKikanKbn));

    // Conditions resolved into employee keys.
    std::unique_ptr<db::Database> company;
    // Opened at first use and then shared by the queries below, so a search without such
    // conditions does not open the company database here. An error on opening is caught in
    // keyQuery, which makes the call inside its try block.
    const auto companyDb = [&]() -> const db::Database& {
        if (!company)
            company = std::make_unique<db::Database>(QStringLiteral("Kelton"));
        return *company;
    };
    // Runs one query for employee keys and adds the result as a term. Errors while reading rows
    // are handled in keyListTerm; the catch here covers opening the database, preparing the query
    // and binding. Either way the failed condition finds nobody and is not skipped.
    const auto keyQuery = [&](const QString& sql, const QString& routine,
                              const std::function<void(db::Query&)>& bind) {
        try {
            db::Query q(companyDb(), sql);
            bind(q);
            t.add(keyListTerm(t, q, caption, routine));
        } catch (const db::DbError& e) {
            procDBEngineError(e, caption, routine);
            t.add(t.col(QStringLiteral("SearchKey")) + QStringLiteral(" = -1"));
        }
    };
    // With both a source and a destination chosen, the two conditions apply to the same row of
    // tSFuri: the employee needs one transfer that has both, not one of each.
    if (!c.FurikomiF.isEmpty() || !c.FurikomiT.isEmpty()) {
        QStringList where;
        if (!c.FurikomiF.isEmpty())
            where << QStringLiteral("FuriMotoCD IN (:FuriMoto)");
        if (!c.FurikomiT.isEmpty())
            where << QStringLiteral("FuriSakiCD IN (:FuriSaki)");
        keyQuery(QStringLiteral("SELECT DISTINCT Syain FROM \"tSFuri.DB\" WHERE ") + joinAnd(where),
                 QStringLiteral("funcGetSFuri"), [&](db::Query& q) {
                     QVariantList from, to;
                     for (int k : c.FurikomiF)
                         from << k;
                     for (int k : c.FurikomiT)
                         to << k;
                     // A list is bound only if its parameter was put into the text above; the two
                     // tests have to stay in step.
                     if (!c.FurikomiF.isEmpty())
                         q.bindList(QStringLiteral("FuriMoto"), from);
                     if (!c.FurikomiT.isEmpty())
                         q.bindList(QStringLiteral("FuriSaki"), to);
                 });
    }
    {
        QStringList where;
        addFuyou(where, c);
        // No choice on page 3 means no query and no restriction.
        if (!where.isEmpty())
            keyQuery(QStringLiteral("SELECT DISTINCT Syain FROM \"tFuyouSet.DB\" WHERE ") + joinAnd(where),
                     QStringLiteral("funcGetSFuyou"), [](db::Query&) {});
    }
    {
        // These receive the ends of the two ranges while the terms are built. The bind function
        // refers to them by reference, which works because keyQuery calls it before this block
        // ends.
        int zanS = 0, zanE = 0, timeS = 0, timeE = 0;
        const QString days = amountTerm<int>(QStringLiteral("YukyuZan"), funcStrToInt(c.YukyuzanNinzuS),
                                             funcStrToInt(c.YukyuzanNinzuE), QStringLiteral("ZanS"),
                                             QStringLiteral("ZanE"), zanS, zanE);
        const QString hours = amountTerm<int>(QStringLiteral("ZanTime"), funcStrToInt(c.YukyuzanJikanS),
                                              funcStrToInt(c.YukyuzanJikanE), QStringLiteral("TimeS"),
                                              QStringLiteral("TimeE"), timeS, timeE);
        QStringList where;
        if (!days.isEmpty())
            where << days;
        if (!hours.isEmpty())
            where << hours;
        if (!where.isEmpty())
            keyQuery(QStringLiteral("SELECT DISTINCT Syain FROM \"tYukyu.DB\" WHERE ") + joinAnd(where),
                     QStringLiteral("funcGetSYukyu"), [&](db::Query& q) {
                         const QStringList names = q.paramNames();
                         // An open end has no parameter in the text. "5 days or more" contains
                         // :ZanS alone, so ZanE and the two hour values are skipped.
                         const auto bindIf = [&](const char* n, int v) {
                             if (names.contains(QLatin1String(n), Qt::CaseInsensitive))
                                 q.bind(QLatin1String(n), v);
                         };
                         bindIf("ZanS", zanS);
                         bindIf("ZanE", zanE);
                         bindIf("TimeS", timeS);
                         bindIf("TimeE", timeE);
                     });
    }

    // If the box was not on offer, its position says nothing, and the global keeps the value it
    // had.
    if (c.WebMeisaiShown)
        SearchWebMeisai = c.WebMeisai;
    info.Text = t.text();
}

}  // namespace wd

// ---------------------------------------------------------------------------
// The dialog

namespace wd {

namespace {

// The caption is compared exactly with this text to decide whether the web slip box is shown, so
// the calling screen must pass the same characters.
const QString kWebCaller = QStringLiteral("Ｗｅｂ明細書配信予約");

// Putting "未選択" at position 0 makes the position usable as the setting itself: 0 adds no condition
// and the given entries count from 1.
QStringList withUnchosen(std::initializer_list<const char*> items)
{
    QStringList out{QStringLiteral("未選択")};
    for (const char* i : items)
        out << QString::fromUtf8(i);
    return out;
}

// For boxes with fixed entries the position goes into the condition as the value, with no table
// between. The order of the entries in the constructor therefore has to follow the stored codes;
// sorting or inserting one changes what is searched.
QList<int> checkedIndexes(const TxCheckedComboBox* box)
{
    QList<int> out;
    for (int i = 0; i < box->Items().size(); ++i)
        if (box->Checked(i))
            out << i;
    return out;
}

// Position i of the box belongs to keys[i]. The loop stops at the shorter of the two, so an entry
// whose key could not be read, or a box whose keys were cleared, yields no key.
QList<int> checkedKeys(const TxCheckedComboBox* box, const QList<int>& keys)
{
    QList<int> out;
    for (int i = 0; i < box->Items().size() && i < keys.size(); ++i)
        if (box->Checked(i))
            out << keys.at(i);
    return out;
}

// Lays the controls of one page out in rows: a label, then its controls.
class PageRows {
public:
    PageRows(QWidget* page, int x, int labelWidth) : page_(page), x_(x), labelWidth_(labelWidth) {}
    // Starts a further column at the top of the page, at the same height as the first row.
    void column(int x) { x_ = x, y_ = 8; }
    template <class... W>
    void row(const QString& label, W*... widgets)
    {
        // Rows lie 26 pixels apart. With x 8 and label width 96 the first control stands at 104,
        // and after one 150 wide the next stands at 258.
        auto* l = new QLabel(label, page_);
        l->setGeometry(x_, y_ + 2, labelWidth_, 20);
        int x = x_ + labelWidth_;
        (place(widgets, x), ...);
        y_ += 26;
    }

private:
    // The helpers below create controls without a parent; here the page becomes the parent, and
    // with it the owner that deletes them. The width must be set before this call, because the
    // next control's place is computed from it.
    void place(QWidget* w, int& x)
    {
        w->setParent(page_);
        w->move(x, y_);
        x += w->width() + 4;
    }
    QWidget* page_;
    int x_;
    int labelWidth_;
    int y_ = 8;
};

QLabel* tilde()
{
    auto* l = new QLabel(QStringLiteral("～"));
    l->resize(16, 22);
    return l;
}

TKeyEdit* textEdit(int maxLength, int width, bool imeOff = false)
{
    auto* e = new TKeyEdit;
    e->setMaxLength(maxLength);
    e->resize(width, 22);
    if (imeOff)
        e->setAttribute(Qt::WA_InputMethodEnabled, false);
    return e;
}

TKeyComboBox* single(const QStringList& items, int width = 150)
{
    auto* c = new TKeyComboBox;
    c->addItems(items);
    c->setCurrentIndex(0);
    c->resize(width, 22);
    return c;
}

TxCheckedComboBox* multi(const QStringList& items, int width = 150)
{
    auto* c = new TxCheckedComboBox;
    c->SetItems(items);
    c->resize(width, 22);
    return c;
}

TKeyDBLookupComboBox* eraBox()
{
    auto* c = new TKeyDBLookupComboBox;
    c->resize(70, 22);
    return c;
}

// No mask is set yet. FormCreate supplies one once it is known which calendar the company uses.
TKeyMaskEdit* dateEdit()
{
    auto* e = new TKeyMaskEdit;
    e->resize(84, 22);
    return e;
}

}  // namespace

// Creates and places the controls and sets the fixed entries. Whatever depends on the company, its
// calendar and its master tables, is added by FormCreate, so the dialog is not ready to show after
// construction alone.
TmdlSyainSearch::TmdlSyainSearch(QWidget* parent) : TmdlDefaultForm(parent)
{
    setObjectName(QStringLiteral("mdlSyainSearch"));
    setWindowTitle(QStringLiteral("検索条件の設定"));
    resize(632, 573);
    kpgctlSearch = new TKeyPageControl(this);
    kpgctlSearch->setObjectName(QStringLiteral("kpgctlSearch"));
    kpgctlSearch->setGeometry(4, 4, 624, 470);
    auto* page1 = new QWidget;
    auto* page2 = new QWidget;
    auto* page3 = new QWidget;
    kpgctlSearch->addTab(page1, QStringLiteral("検索条件１"));
    kpgctlSearch->addTab(page2, QStringLiteral("検索条件２"));
    kpgctlSearch->addTab(page3, QStringLiteral("検索条件３"));
    mmMessage = new QPlainTextEdit(this);
    mmMessage->setObjectName(QStringLiteral("mmMessage"));
    mmMessage->setReadOnly(true);
    mmMessage->setGeometry(4, 478, 624, 58);

    // 検索条件１
    PageRows p1(page1, 8, 96);
    edtInportCDS = textEdit(20, 150, true), edtInportCDE = textEdit(20, 150, true);
    p1.row(QStringLiteral("取込コード:"), edtInportCDS, tilde(), edtInportCDE);
    edtSyainCDS = textEdit(10, 90), edtSyainCDE = textEdit(10, 90);
    p1.row(QStringLiteral("社員コード:"), edtSyainCDS, tilde(), edtSyainCDE);
    edtSyainNM = textEdit(20, 150);
    p1.row(QStringLiteral("社員名:"), edtSyainNM);
    edtSyainKN = textEdit(20, 150);
    p1.row(QStringLiteral("社員名カナ:"), edtSyainKN);
    cmbSex = single(withUnchosen({"男性のみ", "女性のみ"}));
    p1.row(QStringLiteral("性別:"), cmbSex);
    cmbBirthDayS = eraBox(), edtBirthDayS = dateEdit(), cmbBirthDayE = eraBox(), edtBirthDayE = dateEdit();
    p1.row(QStringLiteral("生年月日:"), cmbBirthDayS, edtBirthDayS, tilde(), cmbBirthDayE, edtBirthDayE);
    edtYubin = new TKeyMaskEdit;
    edtYubin->resize(80, 22);
    // The 1 in the mask keeps the hyphen in the text, which is why the condition builder has to
    // treat "-" as empty.
    edtYubin->SetEditMask(QStringLiteral("999-9999;1; "));
    p1.row(QStringLiteral("郵便番号:"), edtYubin);
    edtAddress1 = textEdit(40, 280), edtAddress2 = textEdit(40, 280);
    p1.row(QStringLiteral("住所（上）:"), edtAddress1);
    p1.row(QStringLiteral("住所（下）:"), edtAddress2);
    cmbNyusyaDayS = eraBox(), edtNyusyaDayS = dateEdit(), cmbNyusyaDayE = eraBox(), edtNyusyaDayE = dateEdit();
    p1.row(QStringLiteral("入社年月日:"), cmbNyusyaDayS, edtNyusyaDayS, tilde(), cmbNyusyaDayE, edtNyusyaDayE);
    // Created empty here, like the boxes for posts, towns, slip designs and transfers; FormCreate
    // fills them together with their lists of keys.
    cmbBumon = multi({}, 280);
    cmbBumon->DropDownWidth = 540;
    cmbBumon->SetDropDownLines(20);
    p1.row(QStringLiteral("部門:"), cmbBumon);
    cmbPost = multi({});
    p1.row(QStringLiteral("役職:"), cmbPost);
    // Fixed entries in the order of the stored codes: 月給制 is searched as SikyuKbn 0 and 時間給制 as 3.
    cmbKeitaiKbn = multi({QStringLiteral("月給制"), QStringLiteral("日給月給制"), QStringLiteral("日給制"),
                          QStringLiteral("時間給制")});
    p1.row(QStringLiteral("支給形態:"), cmbKeitaiKbn);
    cmbSyainKbn = multi({QStringLiteral("役員"), QStringLiteral("役員（労働者）"), QStringLiteral("常用"),
                         QStringLiteral("臨時")});
    p1.row(QStringLiteral("従業員区分:"), cmbSyainKbn);
    cmbSyukoKbn = multi({QStringLiteral("対象外"), QStringLiteral("受向労働者"), QStringLiteral("出向労働者")});
    p1.row(QStringLiteral("出向区分:"), cmbSyukoKbn);
    cmbGensenKbn = multi({QStringLiteral("甲欄"), QStringLiteral("乙欄"), QStringLiteral("徴収しない")});
    p1.row(QStringLiteral("源泉徴収区分:"), cmbGensenKbn);
    p1.column(320);
    cmbKMDesign = multi({});
    p1.row(QStringLiteral("給与明細書:"), cmbKMDesign);
    cmbSMDesign = multi({});
    p1.row(QStringLiteral("賞与明細書:"), cmbSMDesign);
    cmbSyoyoSikyuKbn = single(withUnchosen({"賞与支給者のみ", "賞与支給者以外"}));
    p1.row(QStringLiteral("賞与支給:"), cmbSyoyoSikyuKbn);
    cmbPartKbn = single(withUnchosen({"パートタイマーのみ", "パートタイマー以外"}));
    p1.row(QStringLiteral("パート:"), cmbPartKbn);
    cmbZensyokuKbn = single(withUnchosen({"中途就職者のみ", "中途就職者以外"}));
    p1.row(QStringLiteral("中途就職者:"), cmbZensyokuKbn);
    // The positions 0 to 6 are the values of SyugyoKbn. The date conditions in procSyainSearchMake
    // name some of them by number, so a change of order here has to be made there too.
    cmbSyugyoKbn = multi({QStringLiteral("在職"), QStringLiteral("退職年調なし"), QStringLiteral("退職年調あり"),
                          QStringLiteral("休職給与なし"), QStringLiteral("休職給与あり"), QStringLiteral("死亡退職"),
                          QStringLiteral("産前産後・育児休業")});
    p1.row(QStringLiteral("就業区分:"), cmbSyugyoKbn);
    cmbTaisyokuDayS = eraBox(), edtTaisyokuDayS = dateEdit(), cmbTaisyokuDayE = eraBox(), edtTaisyokuDayE = dateEdit();
    p1.row(QStringLiteral("退職年月日:"), cmbTaisyokuDayS, edtTaisyokuDayS);
    p1.row(QStringLiteral("～"), cmbTaisyokuDayE, edtTaisyokuDayE);
    cmbKyusyokuDay1S = eraBox(), edtKyusyokuDay1S = dateEdit(), cmbKyusyokuDay1E = eraBox(),
    edtKyusyokuDay1E = dateEdit();
    p1.row(QStringLiteral("休職開始日:"), cmbKyusyokuDay1S, edtKyusyokuDay1S);
    p1.row(QStringLiteral("～"), cmbKyusyokuDay1E, edtKyusyokuDay1E);
    cmbKyusyokuDay2S = eraBox(), edtKyusyokuDay2S = dateEdit(), cmbKyusyokuDay2E = eraBox(),
    edtKyusyokuDay2E = dateEdit();
    p1.row(QStringLiteral("休職終了日:"), cmbKyusyokuDay2S, edtKyusyokuDay2S);
    p1.row(QStringLiteral("～"), cmbKyusyokuDay2E, edtKyusyokuDay2E);
    cmbCity = multi({});
    p1.row(QStringLiteral("市町村:"), cmbCity);
    cmbChosyuKbn = single(withUnchosen({"特別徴収", "普通徴収"}));
    p1.row(QStringLiteral("徴収区分:"), cmbChosyuKbn);

    // 検索条件２
    PageRows p2(page2, 8, 96);
    // Amounts take up to seven digits and show commas, which are removed again when the condition
    // is built.
    const auto amount = [] {
        auto* e = new TKeyEditDt;
        e->SetMaxDigit(7);
        e->SetOptions(TOptions{dtCammaMode});
        e->SetAlignment(taRightJustify);
        e->resize(90, 22);
        return e;
    };
    // A short centred field without input method. The grades use two digits; the leave fields on
    // page 3 reuse it with five.
    const auto grade = [](int digits) {
        auto* e = textEdit(digits, 40, true);
        e->SetNumeric(false);
        e->SetAlignment(taCenter);
        return e;
    };
    edtHosyuS = amount(), edtHosyuE = amount();
    p2.row(QStringLiteral("報酬月額:"), edtHosyuS, tilde(), edtHosyuE);
    edtKenpoTokyuS = grade(2), edtKenpoTokyuE = grade(2), edtKonenTokyuS = grade(2), edtKonenTokyuE = grade(2);
    p2.row(QStringLiteral("健保等級:"), edtKenpoTokyuS, tilde(), edtKenpoTokyuE);
    p2.row(QStringLiteral("厚年等級:"), edtKonenTokyuS, tilde(), edtKonenTokyuE);
    const QStringList join = withUnchosen({"加入者のみ", "加入者以外"});
    cmbKenpoJoin = single(join), cmbKonenJoin = single(join), cmbKokinJoin = single(join);
    p2.row(QStringLiteral("健康保険:"), cmbKenpoJoin);
    p2.row(QStringLiteral("厚生年金:"), cmbKonenJoin);
    p2.row(QStringLiteral("厚年基金:"), cmbKokinJoin);
    cmbKaigoKbn = single(withUnchosen({"徴収者のみ", "徴収者以外"}));
    p2.row(QStringLiteral("介護保険:"), cmbKaigoKbn);
    cmbKoyoJoin = single(join), cmbRosaiJoin = single(join);
    p2.row(QStringLiteral("雇用保険:"), cmbKoyoJoin);
    p2.row(QStringLiteral("労災保険:"), cmbRosaiJoin);
    cmbMenjoKbn = single(withUnchosen({"免除対象高齢者のみ", "免除対象高齢者以外"}));
    p2.row(QStringLiteral("高齢者:"), cmbMenjoKbn);
    cmbKoyoCompKbn = multi({QStringLiteral("一般事業所"), QStringLiteral("農林水産業"), QStringLiteral("建設業")});
    p2.row(QStringLiteral("計算区分:"), cmbKoyoCompKbn);
    // These four positions are not the stored values; the table in procSyainSearchMake translates
    // them.
    cmbNenchoWay = multi({QStringLiteral("給与年調"), QStringLiteral("賞与年調"), QStringLiteral("単独年調"),
                          QStringLiteral("年調しない")});
    p2.row(QStringLiteral("年調方法:"), cmbNenchoWay);
    cmbKabusokuOverKbn = multi({QStringLiteral("繰り越さない"), QStringLiteral("超過・不足ともに繰り越す"),
                                QStringLiteral("超過のみ繰り越す"), QStringLiteral("不足のみ繰り越す")}, 200);
    p2.row(QStringLiteral("繰越区分:"), cmbKabusokuOverKbn);
    // Position 1 is the excess, which the condition looks for as an amount below zero.
    cmbKabusokuOverKin = single(withUnchosen({"超過のみ", "不足のみ"}));
    p2.row(QStringLiteral("前年繰越額:"), cmbKabusokuOverKin);
    cmbKotuKikanKbn = multi({QStringLiteral("バス・電車通勤者"), QStringLiteral("自動車等通勤者（片道2KM未満）"),
                             QStringLiteral("自動車等通勤者（片道2～10KM）"), QStringLiteral("自動車等通勤者（片道10～15KM）"),
                             QStringLiteral("自動車等通勤者（片道15～25KM）"), QStringLiteral("自動車等通勤者（片道25～35KM）"),
                             QStringLiteral("自動車等通勤者（片道35～45KM）"), QStringLiteral("自動車等通勤者（片道45KM以上）")},
                            280);
    p2.row(QStringLiteral("通勤区分:"), cmbKotuKikanKbn);
    cmbFurikomiF = multi({}, 280), cmbFurikomiT = multi({}, 280);
    p2.row(QStringLiteral("振込元:"), cmbFurikomiF);
    p2.row(QStringLiteral("振込先:"), cmbFurikomiT);

    // 検索条件３
    PageRows p3(page3, 8, 96);
    // Builds the three entries of a yes/no setting about the employee: position 1 asks for the
    // flag set and position 2 for it not set, as addFuyou reads them.
    const auto own = [](const char* who) {
        const QString w = QString::fromUtf8(who);
        return single({QStringLiteral("未選択"), QStringLiteral("本人が") + w + QStringLiteral("のみ"),
                       QStringLiteral("本人が") + w + QStringLiteral("以外")},
                      200);
    };
    cmbHaigusyaKbn = single(withUnchosen({"配偶者あり", "配偶者なし"}), 200);
    p3.row(QStringLiteral("配偶者:"), cmbHaigusyaKbn);
    cmbKojoHaigusyaKbn = single(withUnchosen({"控除対象配偶者あり", "控除対象配偶者なし"}), 200);
    p3.row(QStringLiteral("控除配偶者:"), cmbKojoHaigusyaKbn);
    cmbMiseinenKbn = own("未成年者");
    p3.row(QStringLiteral("未成年者:"), cmbMiseinenKbn);
    cmbGaikokujinKbn = own("外国人");
    p3.row(QStringLiteral("外国人:"), cmbGaikokujinKbn);
    cmbSaigaisyaKbn = own("災害者");
    p3.row(QStringLiteral("災害者:"), cmbSaigaisyaKbn);
    cmbGakuseiKbn = own("勤労学生");
    p3.row(QStringLiteral("勤労学生:"), cmbGakuseiKbn);
    // Five positions, 0 to 4, that match the cases of the graded switch in addFuyou: any, general,
    // special, none.
    cmbKafuKbn = single(withUnchosen({"本人が寡婦・寡夫のみ", "本人が一般寡婦・寡夫のみ", "本人が特別寡婦・寡夫のみ",
                                      "本人が寡婦・寡夫以外"}),
                        200);
    p3.row(QStringLiteral("寡婦・寡夫:"), cmbKafuKbn);
    cmbSyogaisyaKbn = single(withUnchosen({"本人が障害者のみ", "本人が一般障害者のみ", "本人が特別障害者のみ",
                                           "本人が障害者以外"}),
                             200);
    p3.row(QStringLiteral("障害者:"), cmbSyogaisyaKbn);
    p3.column(320);
    // Position 1 asks for at least one such dependant and position 2 for none.
    const auto withWithout = [](const char* who) {
        const QString w = QString::fromUtf8(who);
        return single({QStringLiteral("未選択"), w + QStringLiteral("あり"), w + QStringLiteral("なし")}, 180);
    };
    cmbIpanFuyouKbn = withWithout("一般扶養者");
    p3.row(QStringLiteral("一般扶養:"), cmbIpanFuyouKbn);
    cmbTokuteiFuyouKbn = withWithout("特定扶養者");
    p3.row(QStringLiteral("特定扶養:"), cmbTokuteiFuyouKbn);
    cmbRojinFuyouKbn = withWithout("老人扶養者");
    p3.row(QStringLiteral("老人扶養:"), cmbRojinFuyouKbn);
    cmbNensyoFuyouKbn = withWithout("年少扶養者");
    p3.row(QStringLiteral("年少扶養:"), cmbNensyoFuyouKbn);
    cmbDokyoRosinKbn = withWithout("同居老親等");
    p3.row(QStringLiteral("同居老親:"), cmbDokyoRosinKbn);
    cmbIpanSyogaiKbn = withWithout("一般障害者");
    p3.row(QStringLiteral("一般障害:"), cmbIpanSyogaiKbn);
    cmbTokubetuSyogaiKbn = withWithout("特別障害者");
    p3.row(QStringLiteral("特別障害:"), cmbTokubetuSyogaiKbn);
    cmbDokyoSyogaiKbn = withWithout("同居特別障害者");
    p3.row(QStringLiteral("同居障害:"), cmbDokyoSyogaiKbn);

    gboxYukyu = new QGroupBox(QStringLiteral("有給休暇"), page3);
    gboxYukyu->setGeometry(8, 240, 300, 80);
    PageRows y(gboxYukyu, 8, 90);
    edtYukyuzanNinzuS = grade(5), edtYukyuzanNinzuE = grade(5), edtYukyuzanJikanS = grade(5),
    edtYukyuzanJikanE = grade(5);
    // Widened before the rows are laid out, since the row takes each control's width to place the
    // next one.
    for (TKeyEdit* e : {edtYukyuzanNinzuS, edtYukyuzanNinzuE, edtYukyuzanJikanS, edtYukyuzanJikanE})
        e->resize(60, 22);
    y.column(8);
    y.row(QStringLiteral("有休残日数:"), edtYukyuzanNinzuS, tilde(), edtYukyuzanNinzuE);
    y.row(QStringLiteral("有休残時間:"), edtYukyuzanJikanS, tilde(), edtYukyuzanJikanE);
    gboxWebMeisai = new QGroupBox(QStringLiteral("Ｗｅｂ明細書"), page3);
    gboxWebMeisai->setGeometry(8, 330, 300, 56);
    cmbWebMeisai = single(withUnchosen({"送信済みの社員のみ", "未送信の社員のみ"}), 200);
    cmbWebMeisai->setParent(gboxWebMeisai);
    cmbWebMeisai->move(8, 22);

    // The order fixes the indexes that Cond() reads: 0 and 1 are the birth dates, 2 and 3 joining,
    // 4 and 5 leaving, 6 and 7 the start of leave, 8 and 9 its end. A pair inserted in the middle
    // would shift all later dates to the wrong condition.
    const std::pair<TKeyDBLookupComboBox*, TKeyMaskEdit*> dates[] = {
        {cmbBirthDayS, edtBirthDayS},         {cmbBirthDayE, edtBirthDayE},
        {cmbNyusyaDayS, edtNyusyaDayS},       {cmbNyusyaDayE, edtNyusyaDayE},
        {cmbTaisyokuDayS, edtTaisyokuDayS},   {cmbTaisyokuDayE, edtTaisyokuDayE},
        {cmbKyusyokuDay1S, edtKyusyokuDay1S}, {cmbKyusyokuDay1E, edtKyusyokuDay1E},
        {cmbKyusyokuDay2S, edtKyusyokuDay2S}, {cmbKyusyokuDay2E, edtKyusyokuDay2E},
    };
    for (const auto& [era, edit] : dates)
        dates_.emplace_back(era, edit);

    SetWebMeisaiShown(false);
    // The signal reports focus changes of the whole application, including losing focus to
    // nothing, so other windows and null are filtered out. With the dialog as context object, Qt
    // ends the connection when the dialog is destroyed.
    connect(qApp, &QApplication::focusChanged, this, [this](QWidget*, QWidget* now) {
        if (now && isAncestorOf(now))
            CMFocusChanged(now);
    });
}

TmdlSyainSearch::~TmdlSyainSearch()
{
    // FormClose acts once, so it does no harm if it has already been called before the destructor.
    FormClose();
}

void TmdlSyainSearch::SetWebMeisaiShown(bool shown)
{
    gboxWebMeisai->setVisible(shown);
    // Without the web slip box the leave box grows from 80 to 140 pixels and takes over most of
    // its place: it then reaches from 240 to 380, and the other box would start at 330.
    gboxYukyu->resize(gboxYukyu->width(), shown ? 80 : 140);
}

void TmdlSyainSearch::FormCreate()
{
    TmdlDefaultForm::FormCreate();
    // 0 means that dates are entered by era, anything else that they are western.
    const bool western = KaisyaDef.GengoKubun != 0;
    // Each pair of controls gets both masks, two-digit years for eras and four-digit ones for
    // western dates, and is emptied after that, so that the cleared text fits the mask in use.
    for (TEraDateInput& d : dates_) {
        d.Setup(western, QStringLiteral("99/99/99;1; "), QStringLiteral("9999/99/99;1; "), EraList::SignsWithBlank,
                CallerCaption);
        d.Clear();
    }
    // Emptied first, so that another call does not append to old keys and break the match between
    // positions and keys.
    bumonKeys_.clear(), postKeys_.clear(), cityKeys_.clear(), kmKeys_.clear(), smKeys_.clear();
    furiFKeys_.clear(), furiTKeys_.clear();
    QStringList bumon, post, city, km, sm, furiF, furiT;
    try {
        const db::Database company(QStringLiteral("Kelton"));
        db::Query q(company);
        // Runs one statement and calls "row" for every record. All lists share the one query
        // object, so the callbacks read the current record from it, and it is closed before the
        // next statement is set.
        const auto each = [&q](const QString& sql, const std::function<void()>& row) {
            q.setSQL(sql);
            for (q.open(); !q.eof(); q.next())
                row();
            q.close();
        };
        const auto text = [&q](const char* field, int bytes) {
            return funcLeftStr(funcTrim(q.field(QLatin1String(field)).asString()), bytes);
        };
        each(QStringLiteral("SELECT * FROM \"mBumon.DB\" ORDER BY BumonCD1, BumonCD2, BumonCD3, BumonCD4"), [&] {
            // The names of all four levels are joined with bars, and an unused level leaves an
            // empty part, so each entry has four parts.
            bumon << QStringList{text("BumonNM1", 20), text("BumonNM2", 20), text("BumonNM3", 20),
                                 text("BumonNM4", 20)}
                         .join(u'|');
            bumonKeys_ << q.field(QStringLiteral("SearchKey")).asInteger();
        });
        each(QStringLiteral("SELECT SearchKey, PostCD, PostNM FROM \"mPost.DB\" ORDER BY PostCD"), [&] {
            const int key = q.field(QStringLiteral("SearchKey")).asInteger();
            // Key 0 is the row for "no post" and gets a fixed caption. It can be ticked like the
            // others and then searches for Post 0; the towns below work the same way.
            post << (key == 0 ? QStringLiteral("----- 役職なし -----") : text("PostNM", 20));
            postKeys_ << key;
        });
        each(QStringLiteral("SELECT SearchKey, SichousonCode, SichousonMei FROM \"mSichou.db\" ORDER BY SichousonCode"),
             [&] {
                 const int key = q.field(QStringLiteral("SearchKey")).asInteger();
                 city << (key == 0 ? QStringLiteral("---- 市町村なし ----") : text("SichousonMei", 20));
                 cityKeys_ << key;
             });
        // Sikyukbn 0 holds the pay slip designs and 1 the bonus slip designs; one statement fills
        // both boxes in turn.
        for (int kind : {0, 1}) {
            each(QStringLiteral("SELECT SearchKey, GroupNM FROM \"tMeisaiDesign.DB\" WHERE Sikyukbn = %1"
                                " ORDER BY SearchKey")
                     .arg(kind),
                 [&] {
                     (kind == 0 ? km : sm) << text("GroupNM", 20);
                     (kind == 0 ? kmKeys_ : smKeys_) << q.field(QStringLiteral("SearchKey")).asInteger();
                 });
        }
        // The source accounts. All three tables have a key of their own, hence the alias FKey for
        // the account's, which is the one compared with FuriMotoCD. The inner joins leave out
        // accounts whose branch or bank is not found.
        each(QStringLiteral("SELECT F.Searchkey AS FKey, F.YokinKind, S.SitenRyaku, K.KinyuuRyaku"
                            " FROM \"tFuriGinkou.db\" F"
                            " INNER JOIN \"mKinyuuSiten.db\" S ON F.KikanNo = S.SearchKey"
                            " INNER JOIN \"mKinyuuKikan.db\" K ON S.KinyuuKey = K.SearchKey"
                            " ORDER BY F.Searchkey"),
             [&] {
                 furiF << text("KinyuuRyaku", 10) + u'|' + text("SitenRyaku", 10)
                              + (q.field(QStringLiteral("YokinKind")).asInteger() == 0 ? QStringLiteral("|普通預金")
                                                                                        : QStringLiteral("|当座預金"));
                 furiFKeys_ << q.field(QStringLiteral("FKey")).asInteger();
             });
        // The destinations are branches, not accounts: the key is that of mKinyuuSiten, and it is
        // compared with FuriSakiCD.
        each(QStringLiteral("SELECT S.SearchKey AS SKey, S.SitenRyaku, K.KinyuuRyaku FROM \"mKinyuuSiten.db\" S"
                            " INNER JOIN \"mKinyuuKikan.db\" K ON S.KinyuuKey = K.SearchKey"
                            " ORDER BY K.KinyuuCode, S.SitenCode"),
             [&] {
                 furiT << text("KinyuuRyaku", 10) + u'|' + text("SitenRyaku", 10);
                 furiTKeys_ << q.field(QStringLiteral("SKey")).asInteger();
             });
    } catch (const db::DbError& e) {
        procDBEngineError(e, CallerCaption, QStringLiteral("FormCreate"));
    }
    // Whatever was read before an error stays offered, each with its key.
    cmbBumon->SetItems(bumon);
    cmbPost->SetItems(post);
    cmbCity->SetItems(city);
    cmbKMDesign->SetItems(km);
    cmbSMDesign->SetItems(sm);
    cmbFurikomiF->SetItems(furiF);
    cmbFurikomiT->SetItems(furiT);
    // Puts the boxes back to their first entry, so that the search starts without a condition from
    // them.
    for (TKeyComboBox* c : findChildren<TKeyComboBox*>())
        c->setCurrentIndex(0);
    kpgctlSearch->setCurrentIndex(0);
}

// Shows the help for the control that has the focus. The two buttons have their own text, and
// everything else shares the general one.
void TmdlSyainSearch::CMFocusChanged(QWidget* focused)
{
    if (focused == btnOk)
        mmMessage->setPlainText(QStringLiteral("設定した条件に該当する社員を表示します。"));
    else if (focused == btnEsc)
        mmMessage->setPlainText(QStringLiteral("社員の検索を中止します。"));
    else
        mmMessage->setPlainText(QStringLiteral("社員の検索条件を設定します。\n"
                                               "検索条件を設定後、[OK]で設定した条件に該当する社員を表示します。"
                                               "中止する場合は[ｷｬﾝｾﾙ]を押して下さい。"));
    // Goes back to the start, so that the first line of the new text is visible.
    mmMessage->moveCursor(QTextCursor::Start);
    mmMessage->ensureCursorVisible();
}

// Copies the controls as they stand: texts untrimmed, single choices as positions, ticked entries
// as positions or keys. Interpreting them is left to procSyainSearchMake, which therefore works
// without a dialog.
TSyainSearchCond TmdlSyainSearch::Cond() const
{
    TSyainSearchCond c;
    c.InportCDS = edtInportCDS->text(), c.InportCDE = edtInportCDE->text();
    c.SyainCDS = edtSyainCDS->text(), c.SyainCDE = edtSyainCDE->text();
    c.SyainNM = edtSyainNM->text(), c.SyainKN = edtSyainKN->text();
    c.Sex = cmbSex->currentIndex();
    // The indexes follow the table of date pairs at the end of the constructor.
    c.BirthDayS = dates_[0].Date(), c.BirthDayE = dates_[1].Date();
    c.NyusyaDayS = dates_[2].Date(), c.NyusyaDayE = dates_[3].Date();
    c.TaisyokuDayS = dates_[4].Date(), c.TaisyokuDayE = dates_[5].Date();
    c.KyusyokuDay1S = dates_[6].Date(), c.KyusyokuDay1E = dates_[7].Date();
    c.KyusyokuDay2S = dates_[8].Date(), c.KyusyokuDay2E = dates_[9].Date();
    c.Yubin = edtYubin->text();
    c.Address1 = edtAddress1->text(), c.Address2 = edtAddress2->text();
    // Boxes filled from tables give the keys of the ticked rows, since their positions depend on
    // the sort order; boxes with fixed entries give positions.
    c.Bumon = checkedKeys(cmbBumon, bumonKeys_);
    c.Post = checkedKeys(cmbPost, postKeys_);
    c.City = checkedKeys(cmbCity, cityKeys_);
    c.KeitaiKbn = checkedIndexes(cmbKeitaiKbn);
    c.SyainKbn = checkedIndexes(cmbSyainKbn);
    c.SyukoKbn = checkedIndexes(cmbSyukoKbn);
    c.GensenKbn = checkedIndexes(cmbGensenKbn);
    c.KMDesign = checkedKeys(cmbKMDesign, kmKeys_);
    c.SMDesign = checkedKeys(cmbSMDesign, smKeys_);
    c.SyoyoSikyuKbn = cmbSyoyoSikyuKbn->currentIndex();
    c.PartKbn = cmbPartKbn->currentIndex();
    c.ZensyokuKbn = cmbZensyokuKbn->currentIndex();
    c.SyugyoKbn = checkedIndexes(cmbSyugyoKbn);
    c.ChosyuKbn = cmbChosyuKbn->currentIndex();
    c.HosyuS = edtHosyuS->text(), c.HosyuE = edtHosyuE->text();
    c.KenpoTokyuS = edtKenpoTokyuS->text(), c.KenpoTokyuE = edtKenpoTokyuE->text();
    c.KonenTokyuS = edtKonenTokyuS->text(), c.KonenTokyuE = edtKonenTokyuE->text();
    c.KenpoJoin = cmbKenpoJoin->currentIndex(), c.KonenJoin = cmbKonenJoin->currentIndex();
    c.KokinJoin = cmbKokinJoin->currentIndex(), c.KaigoKbn = cmbKaigoKbn->currentIndex();
    c.KoyoJoin = cmbKoyoJoin->currentIndex(), c.RosaiJoin = cmbRosaiJoin->currentIndex();
    c.MenjoKbn = cmbMenjoKbn->currentIndex();
    c.KoyoCompKbn = checkedIndexes(cmbKoyoCompKbn);
    c.NenchoWay = checkedIndexes(cmbNenchoWay);
    c.KabusokuOverKbn = checkedIndexes(cmbKabusokuOverKbn);
    c.KabusokuOverKin = cmbKabusokuOverKin->currentIndex();
    c.KotuKikanKbn = checkedIndexes(cmbKotuKikanKbn);
    c.FurikomiF = checkedKeys(cmbFurikomiF, furiFKeys_);
    c.FurikomiT = checkedKeys(cmbFurikomiT, furiTKeys_);
    c.HaigusyaKbn = cmbHaigusyaKbn->currentIndex(), c.KojoHaigusyaKbn = cmbKojoHaigusyaKbn->currentIndex();
    c.MiseinenKbn = cmbMiseinenKbn->currentIndex(), c.GaikokujinKbn = cmbGaikokujinKbn->currentIndex();
    c.SaigaisyaKbn = cmbSaigaisyaKbn->currentIndex(), c.GakuseiKbn = cmbGakuseiKbn->currentIndex();
    c.KafuKbn = cmbKafuKbn->currentIndex(), c.SyogaisyaKbn = cmbSyogaisyaKbn->currentIndex();
    c.IpanFuyouKbn = cmbIpanFuyouKbn->currentIndex(), c.TokuteiFuyouKbn = cmbTokuteiFuyouKbn->currentIndex();
    c.RojinFuyouKbn = cmbRojinFuyouKbn->currentIndex(), c.NensyoFuyouKbn = cmbNensyoFuyouKbn->currentIndex();
    c.DokyoRosinKbn = cmbDokyoRosinKbn->currentIndex(), c.IpanSyogaiKbn = cmbIpanSyogaiKbn->currentIndex();
    c.TokubetuSyogaiKbn = cmbTokubetuSyogaiKbn->currentIndex();
    c.DokyoSyogaiKbn = cmbDokyoSyogaiKbn->currentIndex();
    c.YukyuzanNinzuS = edtYukyuzanNinzuS->text(), c.YukyuzanNinzuE = edtYukyuzanNinzuE->text();
    c.YukyuzanJikanS = edtYukyuzanJikanS->text(), c.YukyuzanJikanE = edtYukyuzanJikanE->text();
    // isHidden tells whether the box itself was switched off. isVisible would also be false while
    // another page is in front, and the choice would then be lost.
    c.WebMeisaiShown = !gboxWebMeisai->isHidden();
    c.WebMeisai = cmbWebMeisai->currentIndex();
    return c;
}

void TmdlSyainSearch::btnOkClick()
{
    // The result has to be in Info before exec() returns, because funcSyainSearch copies it right
    // after that.
    procSyainSearchMake(Cond(), TableAlias, CallerCaption, Info);
}

void TmdlSyainSearch::buttonClicked(QPushButton* button)
{
    // Just OK does work here. Other buttons leave Info as it was.
    if (button == btnOk)
        btnOkClick();
}

void TmdlSyainSearch::FormClose()
{
    if (closed_)
        return;
    closed_ = true;
    bumonKeys_.clear(), postKeys_.clear(), cityKeys_.clear(), kmKeys_.clear(), smKeys_.clear();
    furiFKeys_.clear(), furiTKeys_.clear();
}

// Shows the dialog and returns its result. The caller's info is replaced on OK and stays untouched
// otherwise, so an earlier condition survives a cancelled dialog. SearchWebMeisai, however, is
// reset in either case.
int funcSyainSearch(TSyainSearchInfo& info, const QString& tableAlias, const QString& caption)
{
    TmdlSyainSearch dialog(QApplication::activeWindow());
    // Alias and caption are set before FormCreate, which already passes the caption to the date
    // fields and to error messages.
    dialog.TableAlias = tableAlias;
    dialog.CallerCaption = caption;
    SearchWebMeisai = 0;
    dialog.FormCreate();
    // Decided before exec(), because Cond() later takes the state of this box as the sign that its
    // choice counts.
    dialog.SetWebMeisaiShown(caption == kWebCaller);
    const int result = dialog.exec();
    if (result == mrOk)
        info = dialog.Info;
    return result;
}

}  // namespace wd
