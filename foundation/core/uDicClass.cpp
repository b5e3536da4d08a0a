/*
 * Looks up banks, branches and towns in the shared code tables and keeps the results in the
 * dictionary objects that the pickers read. Searches gather the typed texts in Conditions and stop
 * before any query when these cannot match; the queries run inside told, which turns an engine
 * error into a message and false. Bank and branch results go through loadAll, which always
 * replaces the list, or loadFound, which replaces it only on a match. Towns also travel through a
 * text file: TextOut writes it in CityId order, and TextIn depends on that order to rebuild the
 * tree.
 */
#include "foundation/core/uDicClass.h"

#include "foundation/core/LikePattern.h"
#include "foundation/core/uGfunc.h"
#include "platform/core/cp932.h"
#include "platform/core/paths.h"
#include "platform/core/safefile.h"
#include "platform/db/Database.h"
#include "platform/db/Query.h"

#include <QCoreApplication>
#include <QFile>

namespace wd {

// Null until a window assigns it.
std::unique_ptr<TCitydicClass> Citydic;

namespace {

const QString kCaption = QStringLiteral("uDicClass");
const QString kKubun = QStringLiteral("KeltonKubun");

// Only posted UpdateRequest events are sent, so windows repaint during a long loop while clicks
// and keys stay queued and cannot start a second load. Without an application object, as in a
// plain test, it does nothing.
void dispatchPaint()
{
    if (QCoreApplication::instance())
        QCoreApplication::sendPostedEvents(nullptr, QEvent::UpdateRequest);
}

// Conditions over the non-empty search texts, each a bound pattern.
struct Conditions {
    // Each line names a placeholder after its column, and values is keyed by the same name, so a
    // column can be added only once per search.
    QStringList lines;
    QVariantMap values;
    bool beyondWidth = false;  // a text longer than its column matches nothing

    // The column becomes part of the SQL text and must be a fixed name from the code; only the
    // typed text is bound. The width is the column's size in CP932 bytes, where a full-width
    // character takes two, so a width of 50 admits 25 of them.
    void add(const QString& column, const QString& typed, bool prefix, int width)
    {
        const QString t = funcTrim(typed);
        if (t.isEmpty())
            return;
        // Never sent as a pattern: a very long one would only end in the
        // engine's error.
        if (cp932::byteLength(t) > width) {
            // One overlong text settles the whole search, since the conditions are joined with
            // AND: "12345" for a code of width 4 ends it even if the name would match.
            beyondWidth = true;
            return;
        }
        // arg replaces both markers, so TownCode gives "TownCode LIKE :TownCode". The escape
        // clause belongs with the patterns made below: without it their escaped "%" and "_" would
        // not be read as plain characters.
        lines.append(QStringLiteral("%1 LIKE :%1").arg(column) + QLatin1String(kLikeEscapeClause));
        values.insert(column, prefix ? funcLikePrefix(t) : funcLikeContains(t));
    }
    // Also true when beyondWidth is set, whatever other lines there are. Callers must ask this
    // before using sql(), which would otherwise leave a WHERE with nothing after it.
    bool isEmpty() const { return lines.isEmpty() || beyondWidth; }
    QString sql() const { return lines.join(QStringLiteral(" AND ")); }
    void bindTo(db::Query& q) const
    {
        for (auto it = values.begin(); it != values.end(); ++it)
            q.bind(it.key(), it.value());
    }
};

// Fills Rec by position, so the query must select code, name and reading in the order of Rec's
// members. The query has to be open already.
template <class Rec>
std::vector<Rec> readTriples(db::Query& q)
{
    std::vector<Rec> out;
    for (; !q.eof(); q.next())
        out.push_back({q.field(0).asString(), q.field(1).asString(), q.field(2).asString()});
    return out;
}

// A complete load: the list and both counts follow what the query holds.
template <class Dic>
bool loadAll(Dic& d, db::Query& q)
{
    // The list is assigned only after the last row is read, so an engine error on the way leaves
    // the earlier list and counts in place. A query without rows empties them.
    d.Items = readTriples<typename decltype(Dic::Items)::value_type>(q);
    d.Count = d.AllCount = int(d.Items.size());
    return d.Count > 0;
}

// A search narrows the list only when it finds something.
template <class Dic>
bool loadFound(Dic& d, db::Query& q)
{
    // Read into a local first, so that a search without a match keeps the list on display.
    auto found = readTriples<typename decltype(Dic::Items)::value_type>(q);
    if (found.empty())
        return false;
    d.Items = std::move(found);
    // AllCount is left alone on purpose: with 120 entries loaded and 3 found, Count is 3 and
    // AllCount stays 120, which marks the list as narrowed.
    d.Count = int(d.Items.size());
    return true;
}

// Runs a lookup; an engine error is told under the routine's name and
// gives false.
template <class Fn>
bool told(const QString& routine, Fn lookup)
{
    // False can mean "nothing found" or "failed"; only the second has shown a message. Exceptions
    // other than DbError pass through.
    try {
        return lookup();
    } catch (const db::DbError& e) {
        procDBEngineError(e, kCaption, routine);
        return false;
    }
}

QString withHyphen(const QString& yubin)
{
    // "1000001" becomes "100-0001". Texts of three characters or fewer just get the hyphen at the
    // end.
    return yubin.left(3) + QLatin1Char('-') + yubin.mid(3);
}

}  // namespace

// ---------------------------------------------------------------- banks

bool TKinyudicClass::GetRecord()
{
    return told(QStringLiteral("TKinyudicClass.GetRecord"), [this] {
        // tBank.DB has a row per branch that repeats the bank's columns, and DISTINCT folds these
        // into one. A bank whose name or reading differs between rows appears once for each
        // variant.
        db::Query q(db::Database(kKubun),
                    QStringLiteral("SELECT DISTINCT BankCode, BankKanji, BankKana FROM \"tBank.DB\" ORDER BY BankCode"));
        q.open();
        return loadAll(*this, q);
    });
}

bool TKinyudicClass::GetRecord(const QString& ACode, const QString& AKanji, const QString& AKana)
{
    Conditions c;
    // False asks for a match anywhere in the column: "01" finds both "0001" and "0100". The widths
    // repeat those in tBankTableDef and have to change with them.
    c.add(QStringLiteral("BankCode"), ACode, false, 4);
    c.add(QStringLiteral("BankKanji"), AKanji, false, 50);
    c.add(QStringLiteral("BankKana"), AKana, false, 50);
    if (c.isEmpty())
        return false;
    return told(QStringLiteral("TKinyudicClass.GetRecord(ACode･･･)"), [&] {
        db::Query q(db::Database(kKubun), QStringLiteral("SELECT DISTINCT BankCode, BankKanji, BankKana FROM \"tBank.DB\" WHERE ")
                                               + c.sql() + QStringLiteral(" ORDER BY BankCode"));
        c.bindTo(q);
        q.open();
        return loadFound(*this, q);
    });
}

// ---------------------------------------------------------------- branches

bool TSitendicClass::GetRecord(const QString& ACode)
{
    return told(QStringLiteral("TSitendicClass.GetRecord(ACode)"), [&] {
        db::Query q(db::Database(kKubun), QStringLiteral("SELECT SitenCode, SitenKanji, SitenKana FROM \"tBank.DB\" "
                                                         "WHERE BankCode = :BankCode ORDER BY SearchKey"));
        // The bank code is compared with "=", so it must be complete; a part of a code finds no
        // branches.
        q.bind(QStringLiteral("BankCode"), funcTrim(ACode));
        q.open();
        return loadAll(*this, q);
    });
}

// AKCode is the bank and ACode the branch. The bank alone is not a search: with the other three
// texts empty the result is false and the list stays.
bool TSitendicClass::GetRecord(const QString& AKCode, const QString& ACode, const QString& AKanji, const QString& AKana)
{
    Conditions c;
    c.add(QStringLiteral("SitenCode"), ACode, false, 4);
    c.add(QStringLiteral("SitenKanji"), AKanji, false, 50);
    c.add(QStringLiteral("SitenKana"), AKana, false, 50);
    if (c.isEmpty())
        return false;
    return told(QStringLiteral("TSitendicClass.GetRecord(AKCode･･･)"), [&] {
        db::Query q(db::Database(kKubun), QStringLiteral("SELECT SitenCode, SitenKanji, SitenKana FROM \"tBank.DB\" "
                                                         "WHERE BankCode = :BankCode AND ")
                                               + c.sql() + QStringLiteral(" ORDER BY SearchKey"));
        // Bound apart from the conditions, which hold only branch columns here, so the placeholder
        // names cannot clash.
        q.bind(QStringLiteral("BankCode"), funcTrim(AKCode));
        c.bindTo(q);
        q.open();
        return loadFound(*this, q);
    });
}

// ---------------------------------------------------------------- towns

namespace {

// takeRow reads these columns by name, so a field added there must be listed here too; the order
// does not matter.
const QString kTownColumns = QStringLiteral(
    "SearchKey, CityId1, CityId2, CityId3, TownCode2, TownCode, YubinTop, Yubin, Address, Address1, Address2, "
    "Address3, AddressKana1, AddressKana2, AddressKana3");

// Overwrites the whole current row, so callers first make sure that the query holds one.
void takeRow(TCitydicClass& d, db::Query& q)
{
    d.SearchKey = q.field(QStringLiteral("SearchKey")).asInteger();
    d.CityId1 = q.field(QStringLiteral("CityId1")).asInteger();
    d.CityId2 = q.field(QStringLiteral("CityId2")).asInteger();
    d.CityId3 = q.field(QStringLiteral("CityId3")).asInteger();
    d.TownCode2 = q.field(QStringLiteral("TownCode2")).asString();
    d.TownCode = q.field(QStringLiteral("TownCode")).asString();
    d.YubinTop = q.field(QStringLiteral("YubinTop")).asString();
    d.Yubin = withHyphen(q.field(QStringLiteral("Yubin")).asString());
    d.Address = q.field(QStringLiteral("Address")).asString();
    d.Address1 = q.field(QStringLiteral("Address1")).asString();
    d.Address2 = q.field(QStringLiteral("Address2")).asString();
    d.Address3 = q.field(QStringLiteral("Address3")).asString();
    d.AddressKana1 = q.field(QStringLiteral("AddressKana1")).asString();
    d.AddressKana2 = q.field(QStringLiteral("AddressKana2")).asString();
    d.AddressKana3 = q.field(QStringLiteral("AddressKana3")).asString();
}

}  // namespace

QString citydicFilePath()
{
    return paths::resolve(QStringLiteral("\\Holdra\\Kelton\\Db\\Kubun\\Citydic.txt"));
}

bool TCitydicClass::TextOut()
{
    try {
        // The order matters to TextIn, which compares each line only with the one before it. The
        // column order is the file's format, as TextIn reads fields by position.
        db::Query q(db::Database(kKubun), QStringLiteral("SELECT SearchKey, TownCode2, TownCode, Address1, Address2, Address3 "
                                                         "FROM \"tTown.DB\" ORDER BY CityId1, CityId2, CityId3"));
        q.open();
        // Leaves before the side file is made, so an empty table does not replace an existing
        // Citydic.txt.
        if (q.isEmpty())
            return false;
        safefile::SideFile file(citydicFilePath());
        for (; !q.eof(); q.next()) {
            dispatchPaint();
            QStringList fields;
            for (int i = 0; i < 6; ++i)
                fields.append(q.field(i).asString());
            file.file().write(cp932::encode(fields.join(QLatin1Char(','))) + "\r\n");
        }
        // Reached only when all rows are written; an error in the loop skips it, and the
        // half-written text does not take the file's place.
        file.commit();
    } catch (const db::DbError& e) {
        procDBEngineError(e, kCaption, QStringLiteral("TCitydicClass.TextOut"));
        return false;
    } catch (const safefile::Error&) {
        // A file failure gives false without a message from here, unlike a table error.
        return false;
    }
    return true;
}

bool TCitydicClass::TextIn()
{
    // Cleared before the file is opened, so a failed read leaves an empty tree and not the earlier
    // one.
    Prefs.clear();
    PrefCount = 0;
    QFile file(citydicFilePath());
    if (!safefile::openForReading(file))
        return false;
    QString lastPref, lastCity;
    bool any = false;
    while (!file.atEnd()) {
        dispatchPaint();
        QByteArray raw = file.readLine();
        while (raw.endsWith('\n') || raw.endsWith('\r'))
            raw.chop(1);
        QStringList f;
        int last = 0;
        // A line that funcSplit refuses is skipped, since the code below reads f[0] to f[5]. A
        // readable file with no usable line still gives true, with an empty tree.
        if (!funcSplit(cp932::decode(raw), QLatin1Char(','), f, last, 5))
            continue;
        const QString& prefCode = f[1];
        const QString& cityCode = f[2];
        // The any flag covers the first line: an empty prefecture code would equal the empty
        // lastPref, and Prefs.back() would then be taken from an empty list.
        const bool newPref = !any || prefCode != lastPref;
        if (newPref)
            Prefs.push_back({prefCode, f[3], 0, {}});
        // Taken after the push_back above, which may move the elements; the reference must not be
        // kept for the next line.
        TCitydicRClass1& pref = Prefs.back();
        // A new prefecture always opens a new city, even under the same city code, so pref.Items
        // is never empty below. Codes 13/131016, 13/131024, 14/141011 give two prefectures, the
        // first with two cities.
        if (newPref || cityCode != lastCity)
            pref.Items.push_back({cityCode, f[4], 0, {}});
        TCitydicRClass2& city = pref.Items.back();
        city.Items.push_back({funcStrToInt(f[0]), f[5]});
        city.Count = int(city.Items.size());
        pref.Count = int(pref.Items.size());
        lastPref = prefCode;
        lastCity = cityCode;
        any = true;
    }
    // Set only at the end, so a window repainted during the loop sees PrefCount 0 and not a
    // half-built tree.
    PrefCount = int(Prefs.size());
    return true;
}

bool TCitydicClass::GetRecord(const QString& ACode, const QString& AYubin, const QString& AAddress, int& I1, int& I2,
                              int& I3, bool& More)
{
    Conditions c;
    // True asks for a match from the start of the column. The postal code is expected without its
    // hyphen: "100-0001" is 8 bytes, over the width of 7, and finds nothing.
    c.add(QStringLiteral("TownCode"), ACode, true, 6);
    c.add(QStringLiteral("Yubin"), AYubin, true, 7);
    c.add(QStringLiteral("Address"), AAddress, true, 120);
    if (c.isEmpty())
        return false;
    return told(QStringLiteral("TCitydicClass.GetRecord(ACode･･･)"), [&] {
        // Two rows are enough: the first is taken, and the second only tells whether there are
        // more.
        db::Query q(db::Database(kKubun), QStringLiteral("SELECT ") + kTownColumns + QStringLiteral(" FROM \"tTown.DB\" WHERE ")
                                               + c.sql() + QStringLiteral(" ORDER BY CityId1, CityId2, CityId3 LIMIT 2"));
        c.bindTo(q);
        q.open();
        if (q.isEmpty())
            return false;
        takeRow(*this, q);
        // The ids count from 1 and the tree from 0: CityId 13, 1, 5 gives 12, 0, 4. This holds
        // only while the ids are numbered without gaps in the order of the text file.
        I1 = CityId1 - 1;
        I2 = CityId2 - 1;
        I3 = CityId3 - 1;
        More = q.recordCount() > 1;
        return true;
    });
}

// Gives no place in the tree; a caller that needs one has to work from CityId1 to CityId3. An
// unknown key leaves the current row as it was.
bool TCitydicClass::GetRecord(int ARec)
{
    return told(QStringLiteral("TCitydicClass.GetRecord(ARec)"), [&] {
        db::Query q(db::Database(kKubun),
                    QStringLiteral("SELECT ") + kTownColumns + QStringLiteral(" FROM \"tTown.DB\" WHERE SearchKey = :Rec"));
        q.bind(QStringLiteral("Rec"), ARec);
        q.open();
        if (q.isEmpty())
            return false;
        takeRow(*this, q);
        return true;
    });
}

// ---------------------------------------------------------------- tables

db::TableDef tBankTableDef()
{
    using namespace db;
    // One row stands for one branch. The second index starts with BankCode, which the branch
    // queries compare for equality.
    return {QStringLiteral("tBank.DB"),
            {fInteger(QStringLiteral("SearchKey")), fString(QStringLiteral("BankCode"), 4),
             fString(QStringLiteral("BankKanji"), 50), fString(QStringLiteral("BankKana"), 50),
             fString(QStringLiteral("SitenCode"), 4), fString(QStringLiteral("SitenKanji"), 50),
             fString(QStringLiteral("SitenKana"), 50)},
            {{QStringLiteral("PrimaryIndex"), {QStringLiteral("SearchKey")}, IndexKind::Primary},
             {QStringLiteral("BankCode"), {QStringLiteral("BankCode"), QStringLiteral("SitenCode")}, IndexKind::NonUnique}}};
}

db::TableDef tTownTableDef()
{
    using namespace db;
    // The CityId index has the columns that the town queries sort by. The widths of TownCode,
    // Yubin and Address are repeated in the town search and have to change with it.
    return {QStringLiteral("tTown.DB"),
            {fInteger(QStringLiteral("SearchKey")), fInteger(QStringLiteral("CityId1")), fInteger(QStringLiteral("CityId2")),
             fInteger(QStringLiteral("CityId3")), fString(QStringLiteral("TownCode2"), 2),
             fString(QStringLiteral("TownCode"), 6), fString(QStringLiteral("YubinTop"), 3),
             fString(QStringLiteral("Yubin"), 7), fString(QStringLiteral("Address"), 120),
             fString(QStringLiteral("Address1"), 10), fString(QStringLiteral("Address2"), 40),
             fString(QStringLiteral("Address3"), 80), fString(QStringLiteral("AddressKana1"), 20),
             fString(QStringLiteral("AddressKana2"), 60), fString(QStringLiteral("AddressKana3"), 120)},
            {{QStringLiteral("PrimaryIndex"), {QStringLiteral("SearchKey")}, IndexKind::Primary},
             {QStringLiteral("CityId"), {QStringLiteral("CityId1"), QStringLiteral("CityId2"), QStringLiteral("CityId3")},
              IndexKind::NonUnique},
             // The searches match code and postal-code prefixes with LIKE,
             // which only an index without case can serve.
             {QStringLiteral("Yubin"), {QStringLiteral("Yubin")}, IndexKind::CaseInsensitive},
             {QStringLiteral("TownCode"), {QStringLiteral("TownCode")}, IndexKind::CaseInsensitive}}};
}

void createDicTables(const db::Database& kubun)
{
    // Works on a copy of the const handle. Errors are not caught here, and one on tTown.DB comes
    // after tBank.DB has been made.
    db::Database db(kubun);
    db.createTable(tBankTableDef());
    db.createTable(tTownTableDef());
}

}  // namespace wd
