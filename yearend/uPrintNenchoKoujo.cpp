/*
 * Turns the stored year-end declarations into form pages, which are named cells of finished text
 * with a few font sizes beside them. For either form a page-data function first reads the
 * employee's rows, then a page function turns that data into cells without touching the database.
 * Caption functions work out the era texts from the processing year alone. The insurance form is
 * one page; the dependants form may run over several, so its page function is called with a page
 * index from 0 up to the count given by funcFuyouPageCount. Personal numbers are unsealed only on
 * request and wiped when the page data is destroyed.
 */
#include "yearend/uPrintNenchoKoujo.h"

#include "foundation/core/uGfunc.h"
#include "foundation/core/uGlobal.h"
#include "masters/KaisyaMyNumber.h"
#include "masters/MasterSteps.h"
#include "platform/core/NumberMask.h"
#include "platform/core/cp932.h"
#include "platform/db/Database.h"
#include "platform/db/Query.h"

#include <QDate>
#include <QDateTime>

#include <algorithm>
#include <cmath>

namespace wd::yearend {

namespace {

Yen yen(const QVariant& v) { return v.isNull() ? 0 : Yen(std::llround(v.toDouble())); }
Yen yenOf(const masters::RowValues& r, const QString& name) { return yen(r.value(name)); }

// Brings the forms in which a date column may arrive to one TDateTime, with 0 standing for no
// date. setBirth relies on that 0 to print nothing.
TDateTime dateOf(const QVariant& v)
{
    switch (v.typeId()) {
    case QMetaType::QDate: return fromQDate(v.toDate());
    case QMetaType::QDateTime: return fromQDateTime(v.toDateTime());
    // Only the first ten characters are parsed, so "2018-04-01 00:00:00" reads as 2018-04-01.
    // Empty or malformed text gives 0.
    case QMetaType::QString: {
        const QDate d = QDate::fromString(v.toString().left(10), Qt::ISODate);
        return d.isValid() ? fromQDate(d) : 0;
    }
    // A plain number is taken to be a TDateTime already and passes through unchanged.
    default: return v.isNull() ? 0 : v.toDouble();
    }
}

// An empty result can mean no stored number, a number that did not unseal, or a ReportedError. The
// error is swallowed here so that one bad number leaves its own cell blank and the page is still
// made.
QString unseal(const QString& sealed)
{
    if (sealed.isEmpty())
        return {};
    try {
        return masters::funcUnseal(sealed).value_or(QString());
    } catch (const masters::ReportedError&) {
        return {};
    }
}

QString d2(int v) { return QString::asprintf("%2d", v); }

// The two lines of a text cut at byte n on a character boundary.
std::pair<QString, QString> split(const QString& text, int n)
{
    // The second part takes up to 2n bytes, so text past byte 3n is dropped. With n = 40 the lines
    // are bytes 1-40 and 41-120, and the second may be longer than the first.
    return {funcMidByte(text, 1, n), funcMidByte(text, n + 1, 2 * n)};
}

const QString kMark = QStringLiteral("○");

// Era marks 明 大 昭 平 for keys 1-4, and the era's own initial for a later
// one; year, month and day "%2d". Nothing for no date.
void setBirth(TFormPage& p, const QString& prefix, TDateTime date, const TEraTable& eras)
{
    if (date <= 0)
        return;
    const TEraOf e = funcEraOf(eras, date);
    // Key 0 means that no era covers the date: neither branch sets a mark, and the year below is
    // then the Gregorian one.
    if (e.key >= 1 && e.key <= 4)
        p.set(prefix + QStringLiteral("Era") + QString::number(e.key), kMark);
    else if (e.key > 4)
        p.set(prefix + QStringLiteral("EraOther"), e.name.left(1));
    int y = 0, m = 0, d = 0;
    decodeDate(date, y, m, d);
    p.set(prefix + QStringLiteral("BirthY"), d2(e.key > 0 ? e.year : y));
    p.set(prefix + QStringLiteral("BirthM"), d2(m));
    p.set(prefix + QStringLiteral("BirthD"), d2(d));
}

}  // namespace

// Finds the era of a date and the year within it. A result whose key is 0 means no era was found,
// and callers test the key before they rely on the name or year.
TEraOf funcEraOf(const TEraTable& eras, TDateTime date)
{
    TEraOf e;
    if (const TEra* era = eras.ofDate(date)) {
        int y = 0, m = 0, d = 0;
        decodeDate(date, y, m, d);
        e.key = era->key;
        e.name = era->name;
        // hosei is the offset from the Gregorian year: with an offset of 1988, 2017 becomes year
        // 29.
        e.year = y - era->hosei;
    }
    return e;
}

// Formats with thousands separators, 1234567 as 1,234,567. By default a zero comes out blank, as
// an unfilled box on the form; zeroShown is for places where a computed 0 is itself an answer.
QString funcAmount(Yen value, bool zeroShown)
{
    return formatMask(QVariant::fromValue<qint64>(value), zeroShown ? QStringLiteral("#,##0") : QStringLiteral("#,###"));
}

// Groups a number by its length: 123456789012 becomes 1234-5678-9012, and 1234567890123 becomes
// 1-2345-6789-0123. Another length, or one ruled out by the flags, gives an empty text, so a
// number of the wrong kind leaves its cell blank. The digits themselves are not checked.
QString funcNumberText(const QString& plain, bool thirteenOnly, bool twelveOnly)
{
    if (plain.size() == 12 && !thirteenOnly)
        return plain.mid(0, 4) + QLatin1Char('-') + plain.mid(4, 4) + QLatin1Char('-') + plain.mid(8, 4);
    if (plain.size() == 13 && !twelveOnly)
        return plain.left(1) + QLatin1Char('-') + plain.mid(1, 4) + QLatin1Char('-') + plain.mid(5, 4) +
               QLatin1Char('-') + plain.mid(9, 4);
    return {};
}

// Gives the chosen employees who have a declaration of the asked kind, in printing order. The
// result can be shorter than keys: the inner join and the WHERE drop those without a declaration
// row or a master row.
std::vector<int> funcDeclarationOrder(const db::Database& company, const QList<int>& keys, bool dependants,
                                      int order)
{
    // An empty IN list is not valid SQL, so the query must not be reached without keys.
    if (keys.isEmpty())
        return {};
    QVariantList bound;
    for (int k : keys)
        bound << k;
    // The department is joined with an outer join so that an employee without one still prints.
    // Only order 1 sorts by the four department codes and then by employee code; other values sort
    // by employee code alone.
    db::Query q(company,
                QStringLiteral("SELECT D.Syain FROM \"%1\" D INNER JOIN \"mSyain.DB\" S ON (S.SearchKey = D.Syain) "
                               "LEFT OUTER JOIN \"mBumon.DB\" B ON (B.SearchKey = S.Bumon) "
                               "WHERE D.Syain IN (:Keys) ORDER BY %2")
                    .arg(dependants ? QStringLiteral("tFuyouKoujo.DB") : QStringLiteral("tHokenKoujo.DB"),
                         order == 1 ? QStringLiteral("B.BumonCD1, B.BumonCD2, B.BumonCD3, B.BumonCD4, S.SyainCD")
                                    : QStringLiteral("S.SyainCD")));
    q.bindList(QStringLiteral("Keys"), bound);
    std::vector<int> out;
    for (q.open(); !q.eof(); q.next())
        out.push_back(q.field(0).asInteger());
    return out;
}

// Gate for printing numbers: the flags asked for pass through only when number use is on, the user
// is an administrator and the password was given. If one of the three is missing, the default set
// is returned in place of the request.
TDeclarationNumbers funcDeclarationNumbers(const TDeclarationNumbers& asked, bool mnUse, bool admin,
                                           bool passwordGiven)
{
    if (!mnUse || !admin || !passwordGiven)
        return {};
    return asked;
}

// ------------------------------------------------------------ insurance

THokenPageData funcHokenPageData(const db::Database& company, int syainKey)
{
    // The steps depend on each other: the declaration row must be read first, because both the
    // sums and the search for the spouse use it. If the employee has no declaration, Row stays
    // empty and the remaining steps still run on it.
    THokenPageData d;
    {
        db::Query q(company, QStringLiteral("SELECT * FROM \"tHokenKoujo.DB\" WHERE Syain = :K"));
        q.bind(QStringLiteral("K"), syainKey);
        q.open();
        if (!q.eof())
            d.Row = masters::RowValues::read(q);
    }
    // These counts feed the deduction sums. Without a tFuyouSet row they keep their initial
    // values.
    engine::YearEndDependants dep;
    {
        db::Query q(company, QStringLiteral("SELECT Nensyo, Tokutei, IppanU23 FROM \"tFuyouSet.DB\" WHERE Syain = :K"));
        q.bind(QStringLiteral("K"), syainKey);
        q.open();
        if (!q.eof()) {
            dep.Nensyo = q.field(0).asInteger();
            dep.Tokutei = q.field(1).asInteger();
            dep.IppanU23 = q.field(2).asInteger();
        }
    }
    d.Sums = funcHokenKoujoSums(d.Row, dep, KaisyaDef);
    // The spouse is tied to the family table by name, within group 0, because the name is what the
    // declaration row gives to search by. A name spelled differently there leaves SpouseFound
    // unset; with several matches the lowest RowID wins.
    db::Query f(company, QStringLiteral("SELECT BirthDay, KyojuKbn FROM \"tFamily.DB\" "
                                        "WHERE Syain = :K AND GroupKbn = 0 AND Name = :N ORDER BY RowID"));
    f.bind(QStringLiteral("K"), syainKey);
    f.bind(QStringLiteral("N"), d.Row.s(QStringLiteral("HaigusyaNM")));
    f.open();
    if (!f.eof()) {
        d.SpouseFound = true;
        d.SpouseBirthDay = f.field(0).isNull() ? 0 : dateOf(f.field(0).value());
        d.SpouseKyojuKbn = f.field(1).asInteger();
    }
    return d;
}

// Title and margin use different days, so their eras can differ within one year. With an era table
// in which 令和 starts on 1 May 2019, the year 2019 gives the title 平成 31 (1 January) and the margin
// 令和 1 (1 September).
THokenCaptions funcHokenCaptions(int syoriNen, const TEraTable& eras)
{
    THokenCaptions c;
    const TEraOf title = funcEraOf(eras, encodeDate(syoriNen, 1, 1));
    c.TitleEra = title.name;
    c.TitleYear = title.key ? QString::number(title.year) : QString();
    const TEraOf law = funcEraOf(eras, encodeDate(syoriNen, 9, 1));
    // If no era covers the day the sentence still needs a name, so 平成 stands in and the year is
    // left blank.
    const QString era = law.key ? law.name : QStringLiteral("平成");
    c.MarginText = QStringLiteral("◎　この申告書は、") + era +
                   QStringLiteral("　年　月　日現在の所得税法等関係法令の規定に基づいて作成してあります");
    c.MarginYear = law.key ? d2(law.year) : QString();
    return c;
}

// Fills the insurance form from data already read and sums already computed; apart from the era
// and band texts it only places and formats. The cell names are the contract with the form's
// layout, so a renamed cell must be renamed there as well.
TFormPage funcHokenPage(const THokenPageData& data, const THokenRun& run, const TEraTable& eras)
{
    const masters::RowValues& r = data.Row;
    const THokenKoujoSums& s = data.Sums;
    TFormPage p;
    for (const char* name : {"SyochoNM", "KaisyaNM", "KaisyaAddress1", "KaisyaAddress2", "SyainKN", "SyainNM",
                             "SyainAddress1", "SyainAddress2"})
        p.set(QString::fromLatin1(name), r.s(QString::fromLatin1(name)));
    // Only a 13-digit number is accepted here; a 12-digit one leaves the cell blank.
    if (run.CorporateNumber)
        p.set(QStringLiteral("HoujinNo"), funcNumberText(run.KaisyaMNum, true));

    // The contract rows.
    struct Group {
        const char* cell;
        const char* field;
        int rows;
        bool kubun;
        bool secondRecipient;
    };
    // The four contract blocks share one loop, and the flags say which have an old/new mark and a
    // second recipient. Cell and field names are built from the group and row: for Ipan row 1,
    // field IpanHokenNM1 goes to cell Ipan1.NM.
    for (const Group& g : {Group{"Ipan", "Ipan", 4, true, false}, Group{"Kaigo", "Kaigo", 2, false, false},
                           Group{"Nenkin", "Nenkin", 3, true, true}, Group{"Jisin", "Jisin", 2, true, false}}) {
        for (int n = 1; n <= g.rows; ++n) {
            const QString c = QString::fromLatin1(g.cell) + QString::number(n) + QLatin1Char('.');
            const auto f = [&](const char* name) {
                return QString::fromLatin1(g.field) + QString::fromLatin1(name) + QString::number(n);
            };
            p.set(c + QStringLiteral("NM"), r.s(f("HokenNM")));
            p.set(c + QStringLiteral("Kind"), r.s(f("Kind")));
            const int kikan = r.i(f("Kikan"));
            // 0 means no period and prints nothing, 99 prints 終身, and other values are padded to
            // two places, so 5 becomes " 5年".
            p.set(c + QStringLiteral("Kikan"), kikan == 0 ? QString()
                                               : kikan == 99 ? QStringLiteral("終身")
                                                             : d2(kikan) + QStringLiteral("年"));
            p.set(c + QStringLiteral("Keiyaku"), r.s(f("KeiyakuNM")));
            p.set(c + QStringLiteral("Uketori"), r.s(f("UketoriNM")));
            // The suffix follows the row number: row 2 reads NenkinUketoriNM2d.
            if (g.secondRecipient)
                p.set(c + QStringLiteral("Uketori2"), r.s(f("UketoriNM") + QLatin1Char('d')));
            p.set(c + QStringLiteral("Zoku"), r.s(f("Zokugara")));
            if (g.kubun) {
                const int kubun = r.i(f("Kubun"));
                if (kubun == 1)
                    p.set(c + QStringLiteral("MarkNew"), kMark);
                else if (kubun == 2)
                    p.set(c + QStringLiteral("MarkOld"), kMark);
            }
            p.set(c + QStringLiteral("Kingaku"), funcAmount(yenOf(r, f("Kingaku"))));
        }
    }
    // Left is the cell name, right the computed total. A total of 0 leaves its cell blank.
    const std::pair<const char*, Yen> sums[] = {
        {"A", s.IpanGokeiA},     {"B", s.IpanGokeiB},     {"1", s.IpanGokei1},     {"2", s.IpanGokei2},
        {"3", s.IpanGokei3},     {"I", s.IpanGokei},      {"C", s.KaigoGokeiC},    {"RO", s.KaigoGokei},
        {"D", s.NenkinGokeiD},   {"E", s.NenkinGokeiE},   {"4", s.NenkinGokei4},   {"5", s.NenkinGokei5},
        {"6", s.NenkinGokei6},   {"HA", s.NenkinGokei},   {"Seimei", s.SeimeiGokei}, {"JisinB", s.JisinGokeiB},
        {"JisinC", s.JisinGokeiC}, {"Jisin1", s.JisinPart1}, {"Jisin2", s.JisinPart2}, {"Jisin", s.JisinGokei},
    };
    for (const auto& [cell, value] : sums)
        p.set(QString::fromLatin1(cell), funcAmount(value));

    // The spouse.
    p.set(QStringLiteral("Mitumori"), funcAmount(yenOf(r, QStringLiteral("HaiguMitumori"))));
    p.set(QStringLiteral("Kana"), r.s(QStringLiteral("HaigusyaKN")));
    p.set(QStringLiteral("Name"), r.s(QStringLiteral("HaigusyaNM")));
    p.set(QStringLiteral("Address1"), r.s(QStringLiteral("HaigusyaAddress1")));
    p.set(QStringLiteral("Address2"), r.s(QStringLiteral("HaigusyaAddress2")));
    p.set(QStringLiteral("Sokin"), funcAmount(yenOf(r, QStringLiteral("HaiguSokin"))));
    // The guard matters because a KyojuKbn of 0 sets a mark: without it, a spouse who was not
    // found could be marked from a value never read.
    if (data.SpouseFound) {
        setBirth(p, QString(), data.SpouseBirthDay, eras);
        if (data.SpouseKyojuKbn == 0)
            p.set(QStringLiteral("Hikyoju"), kMark);
    }
    const bool laterLaw = run.SyoriNen >= 2018;
    bool entered = false;
    // Kinds 1 to 5 take the income computed with the sums, while 6 and 7 take the figure stored in
    // the declaration. Index n - 1 holds kind n.
    std::array<Yen, 7> income{};
    for (int n = 1; n <= 7; ++n) {
        const Yen revenue = yenOf(r, QStringLiteral("HaiguSyunyu%1").arg(n));
        // Kind 1 is left out because its expense is not an entered figure; its cell is set after
        // the loop.
        const Yen expenses = n == 1 ? 0 : yenOf(r, QStringLiteral("HaiguKeihi%1").arg(n));
        income[size_t(n - 1)] = n <= 5 ? s.HaiguSyotoku[size_t(n - 1)]
                                       : yenOf(r, QStringLiteral("HaiguSyotoku%1").arg(n));
        p.set(QStringLiteral("Syunyu%1").arg(n), funcAmount(revenue));
        if (n > 1)
            p.set(QStringLiteral("Keihi%1").arg(n), funcAmount(expenses));
        // Tells a computed zero from an unused line. Receipts of 500,000 with expenses of 500,000
        // print an income of 0, while a line with neither stays blank. One used line is enough for
        // the total and the deduction below to print even when they are 0.
        const bool shown = revenue != 0 || expenses != 0;
        entered = entered || shown;
        p.set(QStringLiteral("Syotoku%1").arg(n), funcAmount(income[size_t(n - 1)], shown));
    }
    // Up to 2017 the form's own fixed expense; from 2018 what the year's
    // salary table takes off the receipts.
    if (laterLaw)
        p.set(QStringLiteral("Keihi1"), funcAmount(s.HaiguKeihi1, yenOf(r, QStringLiteral("HaiguSyunyu1")) != 0));
    else
        p.set(QStringLiteral("Keihi1Fixed"), QStringLiteral("650,000"));
    p.set(QStringLiteral("HaiguA"), funcAmount(s.HaiguSyotokuGokei, entered));
    p.set(QStringLiteral("HaiguKojo"), funcAmount(s.HaiguTokuKojo, entered));
    // The quick-reference table depends on the year's rules and on the employee's own income, so
    // two employees of one run can get different bands.
    const engine::YearEndRegime regime = engine::yearEndRegime(run.SyoriNen, run.NendoNo);
    const auto table = engine::spouseSpecialTable(s.SyainSyotoku, regime);
    for (size_t i = 0; i < table.size(); ++i) {
        const engine::SpouseSpecialBand& b = table[i];
        const QString n = QString::number(i + 1);
        // The first band is written with a literal 0 because funcAmount would leave a zero blank.
        if (i == 0) {
            p.set(QStringLiteral("QuickFrom") + n, QStringLiteral("0 円から　　%1　円まで").arg(funcAmount(b.to)));
            // A band whose upper end is 0 has no upper limit, so only its lower end is printed.
            p.set(QStringLiteral("QuickAmount") + n, QStringLiteral("0 円"));
        } else if (b.to == 0) {
            p.set(QStringLiteral("QuickFrom") + n,
                  QStringLiteral("%1　円から　　       　　　　").arg(funcAmount(b.from)));
            p.set(QStringLiteral("QuickAmount") + n, funcAmount(b.amount, true) + QStringLiteral("　円"));
        } else {
            p.set(QStringLiteral("QuickFrom") + n,
                  QStringLiteral("%1　円から　　%2　円まで").arg(funcAmount(b.from), funcAmount(b.to)));
            p.set(QStringLiteral("QuickAmount") + n, funcAmount(b.amount, true) + QStringLiteral("　円"));
        }
    }

    // Social insurance and small enterprise.
    if (yenOf(r, QStringLiteral("SyahoKingaku1")) != 0)
        p.set(QStringLiteral("SyahoKind1"), QStringLiteral("国民年金"));
    p.set(QStringLiteral("SyahoKind2"), r.s(QStringLiteral("SyahoKind2")));
    for (int n = 1; n <= 2; ++n) {
        p.set(QStringLiteral("SyahoNM%1").arg(n), r.s(QStringLiteral("SyahoHokenNM%1").arg(n)));
        p.set(QStringLiteral("SyahoSimei%1").arg(n), r.s(QStringLiteral("SyahoSimei%1").arg(n)));
        p.set(QStringLiteral("SyahoZoku%1").arg(n), r.s(QStringLiteral("SyahoZokugara%1").arg(n)));
        p.set(QStringLiteral("SyahoKingaku%1").arg(n), funcAmount(yenOf(r, QStringLiteral("SyahoKingaku%1").arg(n))));
    }
    p.set(QStringLiteral("SyahoGokei"), funcAmount(s.SyahoGokei));
    for (int n = 1; n <= 3; ++n)
        p.set(QStringLiteral("Syokibo%1").arg(n), funcAmount(yenOf(r, QStringLiteral("SyokiboKingaku%1").arg(n))));
    p.set(QStringLiteral("SyokiboGokei"), funcAmount(s.SyokiboGokei));
    return p;
}

// ------------------------------------------------------------ dependants

TFuyouPageData::~TFuyouPageData()
{
    // Wipes the unsealed numbers as the data goes out of use. A new field holding an unsealed
    // number must be added here.
    procWipeText(MNum);
    for (TFuyouPrintMember& m : Family)
        procWipeText(m.MNum);
}

// Finds the family member behind a line of the declaration. With a positive familyRowId only the
// RowID counts and there is no fallback to the name; otherwise the first member of that name in
// the group is taken. The pointer leads into Family, so it holds only while this object lives and
// Family is unchanged. Callers must handle null.
const TFuyouPrintMember* TFuyouPageData::member(int group, int familyRowId, const QString& name) const
{
    for (const TFuyouPrintMember& m : Family)
        if (m.GroupKbn == group && (familyRowId > 0 ? m.RowID == familyRowId : m.Name == name))
            return &m;
    return nullptr;
}

TFuyouPageData funcFuyouPageData(const db::Database& company, int syainKey, bool numbers)
{
    // With numbers false nothing is unsealed and the MNum texts stay empty. An employee without a
    // declaration returns early with an empty header and no lists, for which funcFuyouPageCount
    // still gives one page.
    TFuyouPageData d;
    {
        // The master's columns get Prn aliases so that they can be told apart from the columns F.*
        // brings in.
        db::Query q(company, QStringLiteral("SELECT F.*, S.SyainCD AS PrnSyainCD, S.Sex AS PrnSex, S.MNum AS PrnMNum "
                                            "FROM \"tFuyouKoujo.DB\" F INNER JOIN \"mSyain.DB\" S "
                                            "ON (S.SearchKey = F.Syain) WHERE F.Syain = :K"));
        q.bind(QStringLiteral("K"), syainKey);
        q.open();
        if (q.eof())
            return d;
        d.Header = masters::RowValues::read(q);
        d.SyainCD = d.Header.s(QStringLiteral("PrnSyainCD")).trimmed();
        d.Sex = d.Header.i(QStringLiteral("PrnSex"));
        if (numbers)
            d.MNum = unseal(d.Header.s(QStringLiteral("PrnMNum")));
        // The sealed number is cleared from the header once used, so that it does not travel on
        // with the other fields.
        d.Header.set(QStringLiteral("PrnMNum"), QString());
    }
    // Pass 0 reads the dependants, pass 1 the under-16 list. The Row order matters: funcFuyouPage
    // picks lines by their position in these lists.
    for (int list = 0; list < 2; ++list) {
        db::Query q(company, QStringLiteral("SELECT * FROM \"%1\" WHERE Syain = :K ORDER BY Row")
                                 .arg(list ? QStringLiteral("tFKNensyoList.db") : QStringLiteral("tFKFuyouList1.db")));
        q.bind(QStringLiteral("K"), syainKey);
        for (q.open(); !q.eof(); q.next())
            (list ? d.NensyoList : d.FuyouList).push_back(masters::RowValues::read(q));
    }
    {
        db::Query q(company, QStringLiteral("SELECT * FROM \"tFuyouSet.DB\" WHERE Syain = :K"));
        q.bind(QStringLiteral("K"), syainKey);
        q.open();
        if (!q.eof())
            d.FuyouSet = masters::RowValues::read(q);
    }
    // The order decides ties: the first match in Family is the one with the lowest RowID, both in
    // member() and in the search for the spouse in section C.
    db::Query q(company, QStringLiteral("SELECT GroupKbn, RowID, Gensen, DokyoKbn, SyogaiKbn, Name, Kana, MNum "
                                        "FROM \"tFamily.DB\" WHERE Syain = :K ORDER BY GroupKbn, RowID"));
    q.bind(QStringLiteral("K"), syainKey);
    for (q.open(); !q.eof(); q.next()) {
        TFuyouPrintMember m;
        m.GroupKbn = q.field(0).asInteger();
        m.RowID = q.field(1).asInteger();
        m.Gensen = q.field(2).asInteger();
        m.DokyoKbn = q.field(3).asInteger();
        m.SyogaiKbn = q.field(4).asInteger();
        m.Name = q.field(5).asString();
        m.Kana = q.field(6).asString();
        if (numbers)
            m.MNum = unseal(q.field(7).asString());
        d.Family.push_back(std::move(m));
    }
    return d;
}

// Rounds both lists up to whole pages, five dependants and three under-16 lines a page, and takes
// the larger, never below 1. With 6 dependants and 7 children it is max(1, 2, 3) = 3 pages.
int funcFuyouPageCount(const TFuyouPageData& data)
{
    const int a = (int(data.FuyouList.size()) + 4) / 5;
    const int b = (int(data.NensyoList.size()) + 2) / 3;
    return std::max({1, a, b});
}

// The declaration is for the year after syoriNen, so the title and the age limits are counted from
// y + 1. For 2018, with the usual eras, the title is 平成 31, the RojinDate day is 1 January 1950
// (昭和 25), and the Tokutei range runs from 2 January 1997 to 1 January 2001 (平成 9 to 13).
TFuyouCaptions funcFuyouCaptions(int syoriNen, const TEraTable& eras)
{
    const int y = syoriNen;
    TFuyouCaptions c;
    const TEraOf title = funcEraOf(eras, encodeDate(y + 1, 1, 1));
    c.TitleEra = title.name;
    c.TitleYear = title.key ? QString::number(title.year) : QString();
    // Each caption in the era of the day it stands for.
    const auto era = [&](int year, int month, int day) { return funcEraOf(eras, encodeDate(year, month, day)); };
    const auto initial = [](const TEraOf& e) { return e.name.left(1); };
    const TEraOf rojin = era(y - 68, 1, 1);
    c.RojinEra = initial(rojin);
    c.RojinDate = d2(rojin.year) + QStringLiteral(".1.1");
    const TEraOf from = era(y - 21, 1, 2), to = era(y - 17, 1, 1);
    c.TokuteiFrom = initial(from) + d2(from.year) + QStringLiteral(".1.2生");
    c.TokuteiTo = initial(to) + d2(to.year) + QStringLiteral(".1.1生");
    const TEraOf income = era(y + 1, 1, 1);
    c.IncomeEra = income.name;
    c.IncomeYear = d2(income.year);
    // Two neighbouring days form the boundary between section B and the under-16 list: born on or
    // before 1 January of y - 14, or from 2 January on. They must move together.
    const TEraOf b = era(y - 14, 1, 1), n = era(y - 14, 1, 2);
    c.AgeLimitB = QStringLiteral("（") + initial(b) + d2(b.year) + QStringLiteral(".1.1以前生）");
    c.AgeLimitNensyo = QStringLiteral("（") + initial(n) + d2(n.year) + QStringLiteral(".1.2以後生）");
    const TEraOf law = era(y, 9, 1);
    c.LawEra = law.name;
    c.LawYear = funcZenkaku(QString::number(law.year));
    // The same year test as singleParentLaw in funcFuyouPage; the caption and the mark must change
    // in the same year.
    c.SingleParent = y + 1 >= 2020;
    return c;
}

// Builds one page, counted from 0. The header repeats on later pages, sections A, C and D are
// filled on page 0 only, and the two lists continue from page to page. A page past the end of a
// list leaves that block empty.
TFormPage funcFuyouPage(const TFuyouPageData& data, int page, const TFuyouRun& run, const TEraTable& eras,
                        QStringList* notes)
{
    const masters::RowValues& h = data.Header;
    TFormPage p;
    const bool first = page == 0;

    // Header, every page.
    p.set(QStringLiteral("SyochoNM"), h.s(QStringLiteral("SyochoNM")));
    p.set(QStringLiteral("SichoNM"), h.s(QStringLiteral("SichoNM")));
    const int sicho = h.i(QStringLiteral("SichoKbn"));
    // A value outside 1 to 3 becomes 0.
    p.set(QStringLiteral("SichoKind"), QString::number(sicho >= 1 && sicho <= 3 ? sicho : 0));
    const QString kaisya = h.s(QStringLiteral("KaisyaNM"));
    p.set(QStringLiteral("KaisyaNM"), kaisya);
    // The size goes by cp932 bytes, where a full-width character counts two: 17 of them make 34
    // and still print at 9, an 18th brings the name down to 7.
    p.sizes.insert(QStringLiteral("KaisyaNM"), cp932::byteLength(kaisya) > 34 ? 7 : 9);
    if (run.PayerNumber)
        p.set(QStringLiteral("KaisyaMNum"), funcNumberText(run.KaisyaMNum));
    const QString a1 = h.s(QStringLiteral("KaisyaAddress1")), a2 = h.s(QStringLiteral("KaisyaAddress2"));
    p.set(QStringLiteral("KaisyaAddress1"), a1);
    p.set(QStringLiteral("KaisyaAddress2"), a2);
    // Both address lines share one size, so a long second line shrinks the first as well.
    const double addressSize = cp932::byteLength(a1) <= 34 && cp932::byteLength(a2) <= 34 ? 9 : 7;
    p.sizes.insert(QStringLiteral("KaisyaAddress1"), addressSize);
    p.sizes.insert(QStringLiteral("KaisyaAddress2"), addressSize);
    p.set(QStringLiteral("SyainKN"), h.s(QStringLiteral("SyainKN")));
    p.set(QStringLiteral("SyainNM"), h.s(QStringLiteral("SyainNM")));
    if (run.PersonalNumbers)
        p.set(QStringLiteral("SyainMNum"), funcNumberText(data.MNum, false, true));
    setBirth(p, QStringLiteral("Syain"), dateOf(h.value(QStringLiteral("BirthDay"))), eras);
    p.set(QStringLiteral("SetaiSimei"), h.s(QStringLiteral("SetaiSimei")));
    p.set(QStringLiteral("Zokugara"), h.s(QStringLiteral("Zokugara")));
    const QString yubin = h.s(QStringLiteral("YubinCode"));
    // Character 4 is skipped as the separator: "123-4567" gives 123 and 4567.
    p.set(QStringLiteral("Yubin1"), yubin.mid(0, 3));
    p.set(QStringLiteral("Yubin2"), yubin.mid(4, 4));
    p.set(QStringLiteral("SyainAddress1"), h.s(QStringLiteral("SyainAddress1")));
    p.set(QStringLiteral("SyainAddress2"), h.s(QStringLiteral("SyainAddress2")));
    // One of the two cells is marked in either case; a value other than 1 counts as no.
    p.set(h.i(QStringLiteral("HaigusyaKbn")) == 1 ? QStringLiteral("HaiguYes") : QStringLiteral("HaiguNo"), kMark);
    if (h.i(QStringLiteral("TeisyutuKbn")) == 1)
        p.set(QStringLiteral("Teisyutu"), kMark);

    // Blank when personal numbers are not to be printed or the line has no family member. Only a
    // 12-digit number is printed.
    const auto number = [&](const TFuyouPrintMember* m) {
        return run.PersonalNumbers && m ? funcNumberText(m->MNum, false, true) : QString();
    };

    // Section A, the deduction spouse.
    if (first) {
        const QString name = h.s(QStringLiteral("HaigusyaSimei"));
        // The header gives no RowID for the spouse, so 0 is passed and the name decides. Without a
        // match the name still prints, but kana and number stay blank.
        const TFuyouPrintMember* spouse = data.member(0, 0, name);
        p.set(QStringLiteral("A.Kana"), spouse ? spouse->Kana : QString());
        p.set(QStringLiteral("A.Name"), name);
        p.set(QStringLiteral("A.MNum"), number(spouse));
        setBirth(p, QStringLiteral("A."), dateOf(h.value(QStringLiteral("HaigusyaBirthDay"))), eras);
        if (h.i(QStringLiteral("HaigusyaRojinKbn")) == 1)
            p.set(QStringLiteral("A.Rojin"), kMark);
        const auto [ad1, ad2] = split(h.s(QStringLiteral("HaigusyaAddress")), 40);
        p.set(QStringLiteral("A.Address1"), ad1);
        p.set(QStringLiteral("A.Address2"), ad2);
        p.set(QStringLiteral("A.Kingaku"), funcAmount(yenOf(h, QStringLiteral("HaigusyaKingaku"))));
        if (h.i(QStringLiteral("HaigusyaKyoju")) == 1)
            p.set(QStringLiteral("A.Kyoju"), kMark);
        p.set(QStringLiteral("A.Jigyo"), funcAmount(yenOf(h, QStringLiteral("HaigusyaJigyo"))));
        const auto [j1, j2] = split(h.s(QStringLiteral("HaigusyaJiyu")), 20);
        p.set(QStringLiteral("A.Jiyu1"), j1);
        p.set(QStringLiteral("A.Jiyu2"), j2);
    }

    // Section B, five lines a page, taken by their place in Row order.
    for (int k = 0; k < 5; ++k) {
        // On page 1 the third line (k = 2) takes index 7, the eighth dependant.
        const size_t index = size_t(page * 5 + k);
        if (index >= data.FuyouList.size())
            break;
        const masters::RowValues& l = data.FuyouList[index];
        const QString c = QStringLiteral("B%1.").arg(k + 1);
        const QString name = l.s(QStringLiteral("FuyouSimei"));
        const TFuyouPrintMember* m = data.member(1, l.i(QStringLiteral("FamilyRowID")), name);
        p.set(c + QStringLiteral("Kana"), m ? m->Kana : QString());
        p.set(c + QStringLiteral("Name"), name);
        p.set(c + QStringLiteral("MNum"), number(m));
        p.set(c + QStringLiteral("Zoku"), l.s(QStringLiteral("FuyouZokugara")));
        setBirth(p, c, dateOf(l.value(QStringLiteral("FuyouBirthDay"))), eras);
        const int rojin = l.i(QStringLiteral("FuyouRojinKbn"));
        if (rojin == 1)
            p.set(c + QStringLiteral("Dokyo"), kMark);
        else if (rojin == 2)
            p.set(c + QStringLiteral("RojinOther"), kMark);
        if (l.i(QStringLiteral("FuyouTokuteiKbn")) == 1)
            p.set(c + QStringLiteral("Tokutei"), kMark);
        const auto [ad1, ad2] = split(l.s(QStringLiteral("FuyouAddress")), 40);
        p.set(c + QStringLiteral("Address1"), ad1);
        p.set(c + QStringLiteral("Address2"), ad2);
        p.set(c + QStringLiteral("Kingaku"), funcAmount(yenOf(l, QStringLiteral("FuyouKingaku"))));
        if (l.i(QStringLiteral("FuyouKyoju")) == 1)
            p.set(c + QStringLiteral("Kyoju"), kMark);
        p.set(c + QStringLiteral("Jigyo"), funcAmount(yenOf(l, QStringLiteral("FuyouJigyo"))));
        const auto [j1, j2] = split(l.s(QStringLiteral("FuyouJiyu")), 30);
        p.set(c + QStringLiteral("Jiyu1"), j1);
        p.set(c + QStringLiteral("Jiyu2"), j2);
    }

    // Section C.
    if (first && data.FuyouSet) {
        const masters::RowValues& f = *data.FuyouSet;
        // These count the employee and spouse marked below, by kind, so that they can be taken off
        // the household totals.
        int general = 0, special = 0, together = 0;
        bool any = false;
        const auto mark = [&](const QString& cell) {
            p.set(cell, kMark);
            any = true;
        };
        if (f.b(QStringLiteral("SyogaiKbn"))) {
            if (f.i(QStringLiteral("Syogai")) == 0) {
                mark(QStringLiteral("C.SelfGeneral"));
                ++general;
            } else if (f.i(QStringLiteral("Syogai")) == 1) {
                mark(QStringLiteral("C.SelfSpecial"));
                ++special;
            }
        }
        const TFuyouPrintMember* spouse = nullptr;
        // Group 0 may hold several people; the first whose Gensen is 0 is taken.
        for (const TFuyouPrintMember& m : data.Family)
            if (m.GroupKbn == 0 && m.Gensen == 0) {
                spouse = &m;
                break;
            }
        if (f.b(QStringLiteral("HaiguKbn")) && f.b(QStringLiteral("KojoHaiguKbn")) && spouse) {
            if (spouse->SyogaiKbn == 0) {
                mark(QStringLiteral("C.SpouseGeneral"));
                ++general;
            } else if (spouse->SyogaiKbn == 1 && spouse->DokyoKbn != 0) {
                // A DokyoKbn other than 0 counts as special. The next branch is therefore reached
                // only with DokyoKbn 0, the together kind.
                mark(QStringLiteral("C.SpouseSpecial"));
                ++special;
            } else if (spouse->SyogaiKbn == 1) {
                mark(QStringLiteral("C.SpouseTogether"));
                ++together;
            }
        }
        // The counters are copied into this table as it is built, so it must come after the
        // employee and the spouse have been counted.
        const struct {
            const char* field;
            int counted;
            const char* cell;
            const char* label;
        } kinds[] = {{"IppanSyogai", general, "General", "一般の障害者"},
                     {"TokuSyogai", special, "Special", "特別障害者"},
                     {"DoTokuSyogai", together, "Together", "同居特別障害者"}};
        for (const auto& k : kinds) {
            const int household = f.i(QString::fromLatin1(k.field));
            // The stored totals cover the whole household, while this column is for dependants
            // only. A total of 3 with the employee marked leaves 2; exactly 0 prints nothing.
            // Below 0 the figures contradict each other, so the cell stays blank and a note is
            // added if the caller passed a list. As this runs on page 0 only, a long declaration
            // is noted once.
            const int rest = household - k.counted;
            if (rest > 0) {
                mark(QStringLiteral("C.Dep") + QString::fromLatin1(k.cell));
                p.set(QStringLiteral("C.Count") + QString::fromLatin1(k.cell), QString::number(rest));
            } else if (rest < 0 && notes) {
                *notes << QStringLiteral("%1：%2 の%3の人数（%4人）が本人・配偶者の該当より少ないため、扶養親族の欄は空欄です。")
                              .arg(data.SyainCD, h.s(QStringLiteral("SyainNM")), QString::fromUtf8(k.label))
                              .arg(household);
            }
        }
        // Must follow the marks above, since the overall mark depends on whether one of them was
        // set.
        if (any)
            p.set(QStringLiteral("C.Syogai"), kMark);
        // From the declaration year 2020 the widower's place stands for a
        // single parent, and no widow is special any more.
        const bool singleParentLaw = run.SyoriNen + 1 >= 2020;
        const bool kafu = f.b(QStringLiteral("KafuKbn"));
        if (singleParentLaw) {
            // Under the later rule both flags together mark C.Kafu whatever the sex; KafuKbn alone
            // marks C.Kafu0 and only for Sex 1. Before that, C.Kafu is for Sex 0, and Kafu picks
            // between the two cells for Sex 1.
            const bool single = kafu && f.b(QStringLiteral("HitorioyaKbn"));
            if (single)
                p.set(QStringLiteral("C.Kafu"), kMark);
            else if (kafu && data.Sex == 1)
                p.set(QStringLiteral("C.Kafu0"), kMark);
        } else {
            if (data.Sex == 1 && kafu && f.i(QStringLiteral("Kafu")) == 0)
                p.set(QStringLiteral("C.Kafu0"), kMark);
            if (data.Sex == 1 && kafu && f.i(QStringLiteral("Kafu")) == 1)
                p.set(QStringLiteral("C.KafuSpecial"), kMark);
            if (data.Sex == 0 && kafu)
                p.set(QStringLiteral("C.Kafu"), kMark);
        }
        if (f.b(QStringLiteral("GakuseiKbn")))
            p.set(QStringLiteral("C.Gakusei"), kMark);
    }
    if (first) {
        for (int n = 1; n <= 5; ++n) {
            p.set(QStringLiteral("C.Naiyo%1").arg(n), h.s(QStringLiteral("SyogaiNaiyo%1").arg(n)));
            p.set(QStringLiteral("C.Jiyu%1").arg(n), h.s(QStringLiteral("SyogaiJiyu%1").arg(n)));
        }
        // Section D, rows 7 and 8 of the declaration.
        for (int k = 0; k < 2; ++k) {
            // Cells D1 and D2 read the fields numbered 7 and 8; the trailing B names the second
            // set of fields, so D1.OtherName comes from FuyouSimei7B.
            const QString n = QString::number(7 + k);
            const QString c = QStringLiteral("D%1.").arg(k + 1);
            p.set(c + QStringLiteral("Kana"), h.s(QStringLiteral("FuyouKana") + n));
            p.set(c + QStringLiteral("Name"), h.s(QStringLiteral("FuyouSimei") + n));
            p.set(c + QStringLiteral("Zoku"), h.s(QStringLiteral("FuyouZokugara") + n));
            setBirth(p, c, dateOf(h.value(QStringLiteral("FuyouBirthDay") + n)), eras);
            const auto [ad1, ad2] = split(h.s(QStringLiteral("FuyouAddress") + n), 40);
            p.set(c + QStringLiteral("Address1"), ad1);
            p.set(c + QStringLiteral("Address2"), ad2);
            p.set(c + QStringLiteral("OtherName"), h.s(QStringLiteral("FuyouSimei") + n + QLatin1Char('B')));
            p.set(c + QStringLiteral("OtherZoku"), h.s(QStringLiteral("FuyouZokugara") + n + QLatin1Char('B')));
            const auto [o1, o2] = split(h.s(QStringLiteral("FuyouAddress") + n + QLatin1Char('B')), 32);
            p.set(c + QStringLiteral("OtherAddress1"), o1);
            p.set(c + QStringLiteral("OtherAddress2"), o2);
            const auto [j1, j2] = split(h.s(QStringLiteral("FuyouJiyu") + n), 28);
            p.set(c + QStringLiteral("Jiyu1"), j1);
            p.set(c + QStringLiteral("Jiyu2"), j2);
        }
    }

    // Under 16, three lines a page.
    for (int k = 0; k < 3; ++k) {
        const size_t index = size_t(page * 3 + k);
        if (index >= data.NensyoList.size())
            break;
        const masters::RowValues& l = data.NensyoList[index];
        const QString c = QStringLiteral("N%1.").arg(k + 1);
        const QString name = l.s(QStringLiteral("NensyoSimei"));
        // Group 1 is searched here as in section B, so both lists draw kana and number from the
        // same family rows.
        const TFuyouPrintMember* m = data.member(1, l.i(QStringLiteral("FamilyRowID")), name);
        p.set(c + QStringLiteral("Kana"), m ? m->Kana : QString());
        p.set(c + QStringLiteral("Name"), name);
        p.set(c + QStringLiteral("MNum"), number(m));
        p.set(c + QStringLiteral("Zoku"), l.s(QStringLiteral("NensyoZokugara")));
        const TDateTime birth = dateOf(l.value(QStringLiteral("NensyoBirthDay")));
        if (birth > 0) {
            // The form prints 平; a child of a later era shows that era.
            setBirth(p, c, birth, eras);
            const TEraOf e = funcEraOf(eras, birth);
            // setBirth is used for its year, month and day; the era mark it also set, numbered or
            // other, is removed again because this block has a single Era cell that takes the
            // initial. The removal must come after setBirth.
            p.cells.remove(c + QStringLiteral("Era%1").arg(e.key));
            p.cells.remove(c + QStringLiteral("EraOther"));
            p.set(c + QStringLiteral("Era"), e.key ? e.name.left(1) : QString());
        }
        const auto [ad1, ad2] = split(l.s(QStringLiteral("NensyoAddress")), 40);
        p.set(c + QStringLiteral("Address1"), ad1);
        p.set(c + QStringLiteral("Address2"), ad2);
        if (l.i(QStringLiteral("NensyoKokugai")) == 1)
            p.set(c + QStringLiteral("Kokugai"), kMark);
        p.set(c + QStringLiteral("Kingaku"), funcAmount(yenOf(l, QStringLiteral("NensyoKingaku"))));
        const auto [j1, j2] = split(l.s(QStringLiteral("NensyoJiyu")), 28);
        p.set(c + QStringLiteral("Jiyu1"), j1);
        p.set(c + QStringLiteral("Jiyu2"), j2);
    }
    return p;
}

}  // namespace wd::yearend
