/*
 * Turns the choices of an employee search into an SQL condition and the parameter values it needs.
 * procSyainSearchMake builds a term for each criterion in use, joins them with AND into info.Text
 * and keeps the typed values in the fields of info. Criteria that live in other tables are looked
 * up at once in the company database and enter the text as lists of employee keys. The caller puts
 * the text into its own query and then has procSyainSearchBind fill in the parameters from the
 * same info, since text and values belong together.
 */
#include "mSyainSearch.h"

#include "LikePattern.h"
#include "Query.h"
#include "uGfunc.h"

#include <QSet>
#include <QStringList>

#include <functional>
#include <memory>

namespace wd {

// Keeps the last choice made where the field was shown; procSyainSearchMake leaves it alone
// otherwise.
int SearchWebMeisai = 0;

namespace {

// Builds the condition: each term parenthesised, joined by " AND ".
class TermList {
public:
    explicit TermList(const QString& alias) : alias_(alias) {}

    // With the alias s, Bumon becomes s.Bumon, which keeps the column unambiguous in a query over
    // several tables.
    QString col(const QString& name) const
    {
        return alias_.isEmpty() ? name : alias_ + QLatin1Char('.') + name;
    }
    // Empty terms are dropped here, so the result of a helper can be added without asking whether
    // its criterion was set. The brackets keep a term whole when it contains an AND of its own.
    void add(const QString& term)
    {
        if (!term.isEmpty())
            terms_ << QLatin1Char('(') + term + QLatin1Char(')');
    }
    // Without terms this is empty, so the text cannot follow a WHERE unconditionally.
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

// An empty list means no restriction, not no match, and avoids IN (), which is not standard SQL.
// The values 3 and 7 for Bumon give Bumon IN (3,7).
QString inTerm(const QString& column, const QList<int>& values)
{
    return values.isEmpty() ? QString() : column + QStringLiteral(" IN (") + intList(values) + QLatin1Char(')');
}

// A logical column that is true, or false; a column never set reads false.
QString flagTerm(const QString& column, bool value)
{
    // NULL = 0 is not true in SQL, so without COALESCE the rows never set would be missing from
    // the false side.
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
    // A field is filled only when the text names its parameter, so an ignored range leaves both
    // fields as they were. From 5 to 9 gives both comparisons, ends included; from 9 to 5 gives an
    // empty term, and the criterion then restricts nothing.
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
    // A date of 0 stands for an end left open.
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
    // A typed range of 0 to 5 therefore becomes the one-sided test for at most 5, which also finds
    // values of 0 and below.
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
        // Keys read before the failure are thrown away, as a partial list would pass for a
        // complete answer.
        keys.clear();
    }
    // inTerm would return an empty term for no keys, and the criterion would drop out and let
    // everybody through. The test for -1 keeps the answer at nobody.
    if (keys.isEmpty())
        return t.col(QStringLiteral("SearchKey")) + QStringLiteral(" = -1");
    return inTerm(t.col(QStringLiteral("SearchKey")), keys);
}

QString joinAnd(const QStringList& parts)
{
    return parts.join(QStringLiteral(" AND "));
}

// Appends the conditions on tFuyouSet. The column names carry no alias because the lookup reads
// that table alone. The conditions are joined by AND in one query, so a single row has to meet
// them all.
void addFuyou(QStringList& where, const TSyainSearchCond& c)
{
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
    for (const auto& g : graded) {
        const QString flag = QString::fromLatin1(g.flag);
        const QString kind = QString::fromLatin1(g.kind);
        // The kind is tested only together with its flag. For KafuKbn, choice 2 gives KafuKbn = 1
        // AND Kafu = 0, so a row with the flag off is not found just because its Kafu is 0.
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
    // Choice 2 takes an unset count as 0. Choice 1 needs no COALESCE, since NULL > 0 is not true
    // and the row stays out anyway.
    for (const auto& n : counts) {
        const QString col = QString::fromLatin1(n.column);
        if (n.choice == 1)
            where << col + QStringLiteral(" > 0");
        else if (n.choice == 2)
            where << QStringLiteral("COALESCE(") + col + QStringLiteral(", 0) = 0");
    }
}

}  // namespace

// The text names only the parameters of the criteria in use, so the query is asked which ones it
// has and the rest are passed over. The query must therefore have its SQL before this is called.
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

    QSet<QString> named;
    // The names are put in capitals to match the tables above, however the query reports them.
    for (const QString& n : query.paramNames())
        named.insert(n.toUpper());
    // Dates go through bindDateTime and so have a table of their own; the other values travel as
    // QVariant.
    for (const auto& d : dates)
        if (named.contains(QLatin1String(d.name)))
            query.bindDateTime(QLatin1String(d.name), d.value);
    for (const auto& o : others)
        if (named.contains(QLatin1String(o.name)))
            query.bind(QLatin1String(o.name), o.value);
}

void procSyainSearchMake(const TSyainSearchCond& c, const QString& alias, const QString& caption,
                         TSyainSearchInfo& info)
{
    // Starts from a blank result, so that no value of an earlier search stays behind in a field
    // this one does not fill.
    info = TSyainSearchInfo{};
    TermList t(alias);
    TSyainSearchInfo& i = info;

    {
        // Trimmed before the tests, so an end holding only blanks counts as left open.
        const QString from = funcTrim(c.InportCDS), to = funcTrim(c.InportCDE);
        t.add(rangeTerm(t.col(QStringLiteral("InportCode")), !from.isEmpty(), !to.isEmpty(), from > to,
                        QStringLiteral("ICS"), QStringLiteral("ICE"), i.ICS, i.ICE, from, to));
    }
    {
        // Codes are kept right-justified, so compared that way they sort by
        // length first, as numbers do.
        const QString from = funcTrim(c.SyainCDS), to = funcTrim(c.SyainCDE);
        // An open end stays empty instead of being justified. Brought to ten characters, 9 sorts
        // before 10; as plain texts 9 would come after 10, and the range from 9 to 10 would be
        // dropped as backwards.
        const QString fromCode = from.isEmpty() ? QString() : funcRightStr(from, 10);
        const QString toCode = to.isEmpty() ? QString() : funcRightStr(to, 10);
        t.add(rangeTerm(t.col(QStringLiteral("SyainCD")), !from.isEmpty(), !to.isEmpty(), fromCode > toCode,
                        QStringLiteral("SCS"), QStringLiteral("SCE"), i.SCS, i.SCE, fromCode, toCode));
    }
    // Adds a test that the column contains the typed text, or nothing for a blank one. The typed
    // text travels as a parameter and not in the SQL. The escape clause has to accompany the
    // pattern that funcLikeContains makes.
    const auto contains = [&](const QString& typed, const char* column, const char* param, QString& field) {
        const QString text = funcTrim(typed);
        if (text.isEmpty())
            return;
        field = funcLikeContains(text);
        t.add(t.col(QLatin1String(column)) + QStringLiteral(" LIKE :") + QLatin1String(param)
              + QLatin1String(kLikeEscapeClause));
    };
    contains(c.SyainNM, "SyainNM", "SNM", i.SNM);
    contains(c.SyainKN, "SyainKN", "SKN", i.SKN);
    // The choice counts from 1 and the column from 0, so choice 2 gives Sex = 1; any other choice
    // adds no test. ChosyuKbn below works the same way.
    if (c.Sex == 1 || c.Sex == 2)
        t.add(t.col(QStringLiteral("Sex")) + QStringLiteral(" = ") + QString::number(c.Sex - 1));
    t.add(dateTerm(t.col(QStringLiteral("BirthDay")), c.BirthDayS, c.BirthDayE, QStringLiteral("BDS"),
                   QStringLiteral("BDE"), i.BDS, i.BDE));
    {
        QString yubin = funcTrim(c.Yubin);
        // A lone hyphen counts as nothing typed. A trailing hyphen is cut off, so 123- searches
        // for 123 and also finds codes stored without a hyphen.
        if (!yubin.isEmpty() && yubin != QStringLiteral("-")) {
            if (yubin.endsWith(QLatin1Char('-')))
                yubin = funcTrim(yubin.chopped(1));
            contains(yubin, "Yubin", "YUB", i.YUB);
        }
    }
    contains(c.Address1, "Addr1", "AD1", i.AD1);
    contains(c.Address2, "Addr2", "AD2", i.AD2);
    t.add(inTerm(t.col(QStringLiteral("Bumon")), c.Bumon));
    t.add(inTerm(t.col(QStringLiteral("Post")), c.Post));
    t.add(inTerm(t.col(QStringLiteral("Town")), c.City));
    t.add(dateTerm(t.col(QStringLiteral("NyusyaDay")), c.NyusyaDayS, c.NyusyaDayE, QStringLiteral("NDS"),
                   QStringLiteral("NDE"), i.NDS, i.NDE));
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
        // The column TaisyokuDay is searched by two criteria, one for the states 1, 2 and 5 and
        // one for 3, 4 and 6. Each range carries its test of the state, as otherwise a date would
        // also match rows of the other group. The parameter names differ as well, so that both
        // ranges can stand in one text.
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
        QList<int> values;
        // The test of w guards the index into the table; other values are skipped. The ways 0 and
        // 1 together give IN (0,1,2,3,4), and no way chosen gives no term.
        for (int w : c.NenchoWay)
            if (w >= 0 && w < 4)
                values += kNencho[w];
        t.add(inTerm(t.col(QStringLiteral("NenchoSyori")), values));
    }
    t.add(inTerm(t.col(QStringLiteral("KabusokuOverKbn")), c.KabusokuOverKbn));
    // Choice 1 finds negative amounts and choice 2 positive ones; an amount of 0 matches neither.
    if (c.KabusokuOverKin == 1)
        t.add(t.col(QStringLiteral("KabusokuOverKinPrn")) + QStringLiteral(" < 0"));
    else if (c.KabusokuOverKin == 2)
        t.add(t.col(QStringLiteral("KabusokuOverKinPrn")) + QStringLiteral(" > 0"));
    t.add(inTerm(t.col(QStringLiteral("KotsuKikan")), c.KotuKikanKbn));

    // Conditions resolved into employee keys.
    std::unique_ptr<db::Database> company;
    // Opened by the first lookup that needs it and shared by the later ones, so a search on the
    // employee table alone opens no database here. It is closed when this procedure returns.
    const auto companyDb = [&]() -> const db::Database& {
        if (!company)
            company = std::make_unique<db::Database>(QStringLiteral("Kelton"));
        return *company;
    };
    // Runs a lookup and adds its keys as a term. The catch here covers opening the database,
    // preparing the query and binding; keyListTerm handles failures while reading. Either way the
    // error is reported and the term finds nobody, so a failed criterion never widens the search.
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
    if (!c.FurikomiF.isEmpty() || !c.FurikomiT.isEmpty()) {
        QStringList where;
        // One parameter stands for the whole list, which bindList fills in below. With both lists
        // given, the same row of tSFuri has to match both.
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
                     // The same tests as for the text above, so a list is bound only if its
                     // parameter is there.
                     if (!c.FurikomiF.isEmpty())
                         q.bindList(QStringLiteral("FuriMoto"), from);
                     if (!c.FurikomiT.isEmpty())
                         q.bindList(QStringLiteral("FuriSaki"), to);
                 });
    }
    {
        QStringList where;
        addFuyou(where, c);
        // With nothing chosen the lookup must not run: its SQL would end in a bare WHERE.
        if (!where.isEmpty())
            keyQuery(QStringLiteral("SELECT DISTINCT Syain FROM \"tFuyouSet.DB\" WHERE ") + joinAnd(where),
                     QStringLiteral("funcGetSFuyou"), [](db::Query&) {});
    }
    {
        // These take the place of fields in info: the values are used by the lookup below and are
        // not needed afterwards, because only the keys found enter the final text.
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
                         // An open end has no parameter in the text. If only an upper limit of
                         // days is typed, ZanE is the one name present and the other three are
                         // skipped.
                         const QStringList names = q.paramNames();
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

    // A dialog that did not show the field has no say in it, so the earlier choice stays.
    if (c.WebMeisaiShown)
        SearchWebMeisai = c.WebMeisai;
    // Taken last, when the lookups have added their terms too.
    info.Text = t.text();
}

}  // namespace wd
