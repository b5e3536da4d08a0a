/*
 * Holds the dependant data of one employee for year-end work: it derives the year's birth-date
 * limits and rules, classifies and counts dependants, and loads, stores and lists the rows in
 * tFuyouSet.DB and tFamily.DB. funcFuyouLaw builds the limits first, because loading, classifying
 * and counting all take its TFuyouLaw. procFamilyLoad turns the stored codes into a TFuyouRecord,
 * and procUpdateRecord checks that record, recounts it and rewrites the rows in one transaction,
 * together with the year-end row that follows from them. The two list readers work from what is
 * stored and don't recount. The last functions turn typed dates and income text into values,
 * following the date form set in KaisyaDef.
 */
#include "yearend/FuyouData.h"

#include "foundation/core/uGengo.h"
#include "foundation/core/uGfunc.h"
#include "foundation/core/uGlobal.h"
#include "foundation/core/uMNLog.h"
#include "masters/MasterSteps.h"
#include "masters/SyainCheck.h"
#include "masters/SyainList.h"
#include "payreports/PayslipSlots.h"
#include "platform/db/Database.h"
#include "platform/db/Query.h"
#include "platform/db/Table.h"
#include "schema/CompanyLayouts.h"
#include "engine/NenchoFollow.h"

#include <algorithm>
#include <cmath>
#include <optional>

namespace wd::yearend {

namespace {

// Rounds to whole yen instead of cutting off, so a currency that arrives as 479999.9999 gives
// 480000 and not 479999. Null counts as 0.
Yen yen(const db::Field& f) { return f.isNull() ? 0 : Yen(std::llround(f.asCurrency())); }

// Null becomes 0, the value the rest of the code takes as "no date"; tests such as b <= 0 depend
// on it.
TDateTime dateOf(const db::Field& f) { return f.isNull() ? 0 : f.asDateTime(); }

TDateTime firstOfYear(int year) { return encodeDate(year, 1, 1); }

// Integer fields a folder made before the later law may lack.
int intIfPresent(db::Table& t, const char* name)
{
    // Looking the column up first is what lets an older table be read: a missing HitorioyaKbn then
    // gives 0, an unset mark, and a missing HikyojuJiyu gives 0, no reason.
    const db::Field f = t.findField(QString::fromLatin1(name));
    return f.isValid() ? f.asInteger() : 0;
}

// Decides for the typed-date functions whether a year is a four-digit Western one or a year of the
// era. It reads the global KaisyaDef at each call, so a change there takes effect at once.
bool westernDates() { return KaisyaDef.GengoKubun != 0; }

}  // namespace

const QStringList& hikyojuJiyuNames()
{
    // Built once at the first call and then shared by reference. Entry 0 is blank, so the order of
    // the entries matters to whoever indexes the list.
    static const QStringList names{QString(), QStringLiteral("留学"), QStringLiteral("障害者"),
                                   QStringLiteral("38万円以上の支払")};
    return names;
}

TFuyouLaw funcFuyouLaw(const TKaisyaDef& kaisya, TDateTime today)
{
    // The limits are dates of 1 January compared with the birth date, because a person born on 1
    // January counts as having reached the age at the end of the year before. For 2024, E is
    // 1955-01-01, so someone born that day is already 70 for 2024, while someone born on 2 January
    // 1955 is not.
    TFuyouLaw law;
    const int y = kaisya.SyoriNen;
    law.Year = y;
    // The revision code only speaks for the years before the law was
    // chosen by the year alone; a code such as "R06" reads as no number.
    law.Rules2011 = y >= 2017 || (y >= 2011 && funcStrToInt(recordText(kaisya.NendoNo).left(2)) >= 11);
    // From 2020 the single-parent mark may be stored; for earlier years procUpdateRecord clears
    // it.
    law.SingleParent = y >= 2020;
    law.NonResident2023 = y >= 2023;
    // A year without a rule does not stop the caller: IncomeKnown keeps its default, the message
    // is handed over in LawMessage, and funcMemberCounts tests the income only when IncomeKnown is
    // set.
    try {
        law.IncomeLimit = engine::dependantIncomeLimit(engine::yearEndRegime(y, recordText(kaisya.NendoNo)));
        law.IncomeKnown = true;
    } catch (const engine::YearEndRuleError& e) {
        law.LawMessage = e.message();
    }

    TDateTime reference = today;
    const QString day = recordText(kaisya.KijyunDate);
    // The company may fix its own reference day. The first two characters are the month and the
    // last two the day, so "0401" and "04/01" both give 1 April of the processing year. When
    // encodeDate gives no positive date, today stays in use.
    if (kaisya.KijyunKubun == 1 && !funcTrim(day).isEmpty()) {
        const TDateTime d = encodeDate(y, funcStrToInt(day.left(2)), funcStrToInt(day.right(2)));
        if (d > 0)
            reference = d;
    }
    // Kept as the day after the reference day, an exclusive upper bound: someone born on the
    // reference day itself still passes b < Reference. funcFuyouSpouseAge takes the day off again
    // before it counts years.
    law.Reference = reference + 1;
    law.E = firstOfYear(y - 69);
    // S0 and S1 enclose the specific class, S0 excluded and S1 included. For 2024 that is 2
    // January 2002 to 1 January 2006, ages 19 to 22 at the year's end. Before the 2011 rules S1
    // lies at y - 15, which makes the class 16 to 22.
    law.S0 = firstOfYear(y - 22);
    law.S1 = firstOfYear(law.Rules2011 ? y - 18 : y - 15);
    // Births after U are under 16 at the end of the year; for 2024 that means after 2009-01-01.
    law.U = firstOfYear(y - 15);
    // Upper birth limit for the 30-to-69 test on non-residents in funcMemberCounts; E is the lower
    // one.
    law.Age30 = firstOfYear(y - 29);
    return law;
}

TFuyouMember funcNewMember()
{
    // A new row starts without a class, and funcFuyouAutoClass leaves it so while there is no
    // birth date. procUpdateRecord then refuses to store it until a date or a class is given.
    TFuyouMember m;
    m.FuyoKbn = kNoClass;
    return m;
}

// Derives the class from the birth date, starting from the class the row has now. For 2024 under
// the 2011 rules: born 2010-05-01 gives kNensyo, 2007-05-01 kIppan, 2004-05-01 kTokutei, and
// 1950-05-01 kRosin when living together or else kRojin.
int funcFuyouAutoClass(const TFuyouLaw& law, TDateTime b, bool dokyo, int current)
{
    // Without a birth date nothing can be derived, so a class chosen by hand, or kNoClass, stays.
    if (b <= 0)
        return current;
    int c = current;
    const bool specific = law.S0 < b && b <= law.S1;
    if (specific)
        c = kTokutei;
    // Someone already in either elderly class keeps it, even when dokyo points to the other one.
    // The choice between the two is made here only when the row comes from another class.
    if (b <= law.E && c != kRojin && c != kRosin)
        c = dokyo ? kRosin : kRojin;
    // The class for under 16 exists only under the 2011 rules. Before them, whoever is neither
    // specific nor elderly is general, small children included.
    if (law.Rules2011) {
        if (b > law.U)
            c = kNensyo;
        else if (!specific && b > law.E)
            c = kIppan;
    } else if (!specific && b > law.E) {
        c = kIppan;
    }
    return c;
}

int funcFuyouSpouseAge(const TFuyouLaw& law, TDateTime b)
{
    // -1 means that no age can be given: there is no birth date, or it lies after the reference
    // day.
    if (b <= 0 || b >= law.Reference)
        return -1;
    // Whole years from the birth date to the reference day; born on the
    // reference day gives 0.
    int y1, m1, d1, y2, m2, d2;
    decodeDate(b, y1, m1, d1);
    decodeDate(law.Reference - 1, y2, m2, d2);
    int age = y2 - y1;
    // The birthday has not come round yet in the reference year. Born 2000-06-15 with the
    // reference day 2024-06-14: 24 less 1 gives 23.
    if (m2 < m1 || (m2 == m1 && d2 < d1))
        --age;
    return std::max(age, 0);
}

bool funcFuyouSpouseRojin(const TFuyouLaw& law, TDateTime birth)
{
    // The test for a positive date matters, since a missing date is 0 and would otherwise lie
    // before E and make the spouse elderly.
    return birth > 0 && birth <= law.E;
}

// Tells whether a dependant enters the counts at all, apart from the Taisyo mark, which
// procFuyouCount tests beside it. An income equal to the limit still counts; only one above it
// drops the person.
bool funcMemberCounts(const TFuyouLaw& law, const TFuyouMember& m)
{
    if (law.IncomeKnown && m.Syotoku > law.IncomeLimit)
        return false;
    // From 2023 a non-resident aged 30 to 69 is left out unless a reason is set in HikyojuJiyu or
    // the person is disabled (SyogaiKbn 2 means no disability). For 2024 the births concerned run
    // from 2 January 1955 to 1 January 1995. Without a birth date the test does not apply.
    if (law.NonResident2023 && m.Hikyo && m.BirthDay > law.E && m.BirthDay > 0 && m.BirthDay <= law.Age30 &&
        m.HikyojuJiyu == 0 && m.SyogaiKbn == 2)
        return false;
    return true;
}

// Builds the totals per class and, in SumNinzu, the number of persons, where one person may add
// more than one. It reads the record as it stands, so marks that depend on one another must be
// brought into line first, as procUpdateRecord does.
TFuyouCounts procFuyouCount(const TFuyouLaw& law, const TFuyouRecord& r)
{
    TFuyouCounts c;
    const TFuyouMarks& k = r.Marks;
    const TFuyouSpouse& s = r.Spouse;
    // The spouse counts only with all three marks set. The spouse's disability hangs on the same
    // condition, so a spouse who is not counted adds nothing at all.
    const bool spouseCounted = k.HaiguKbn && k.KojoHaiguKbn && s.Taisyo;
    if (spouseCounted)
        ++c.SumNinzu;
    if (k.GakuseiKbn)
        ++c.SumNinzu;
    if (k.KafuKbn)
        ++c.SumNinzu;
    // The employee's own disability adds one, and the class only decides which total it goes to.
    // There is no extra for living together here, unlike for the spouse and the dependants.
    if (k.SyogaiKbn) {
        ++c.SumNinzu;
        if (k.Syogai == 0)
            ++c.IppanSyogai;
        else
            ++c.TokuSyogai;
    }
    if (spouseCounted && s.Syogai) {
        ++c.SumNinzu;
        if (s.SyogaiClass == 0) {
            // A severely disabled spouse living together adds one for the disability and one more
            // for living together. With the one for the spouse that makes 3 in SumNinzu.
            ++c.IppanSyogai;
        } else if (s.Dokyo) {
            ++c.SumNinzu;
            ++c.DoTokuSyogai;
        } else {
            ++c.TokuSyogai;
        }
    }
    for (const TFuyouMember& m : r.Members) {
        if (!m.Taisyo || !funcMemberCounts(law, m))
            continue;
        // Under the 2011 rules a child under 16 is not a counted person, yet the disability block
        // below still applies. Such a child with a general disability adds 1 to Nensyo, 1 to
        // IppanSyogai and 1 to SumNinzu.
        if (m.FuyoKbn != kNoClass && !(law.Rules2011 && m.FuyoKbn == kNensyo))
            ++c.SumNinzu;
        switch (m.FuyoKbn) {
        case kIppan:
            ++c.Ippan;
            // A second tally within the general class: born after S0 means under 23 at the year's
            // end. Ippan already includes these persons, so the two must not be added together.
            if (m.BirthDay > law.S0)
                ++c.IppanU23;
            break;
        case kTokutei: ++c.Tokutei; break;
        case kRojin: ++c.Rojin; break;
        // kRosin needs the living-together mark as well; without it the person goes to the plain
        // elderly total, whatever class the row holds.
        case kRosin:
            if (m.Dokyo)
                ++c.DokyoRosin;
            else
                ++c.Rojin;
            break;
        case kNensyo: ++c.Nensyo; break;
        default: break;
        }
        // Codes: 0 general, 2 none, and the rest is taken as severe. A specific dependant,
        // severely disabled and living together, adds 3 to SumNinzu: 1 for the class, 1 for the
        // disability, 1 for living together.
        if (m.SyogaiKbn != 2) {
            ++c.SumNinzu;
            if (m.SyogaiKbn == 0) {
                ++c.IppanSyogai;
            } else if (m.Dokyo) {
                ++c.SumNinzu;
                ++c.DoTokuSyogai;
            } else {
                ++c.TokuSyogai;
            }
        }
    }
    return c;
}

// Gives the labels for an employee who has left (codes 1, 2, 5) or is on leave (3, 4, 6). Other
// codes leave both texts empty, and only the first group gets a date line, for example "退職日:3月
// 31日".
TFuyouState funcFuyouState(int syugyoKbn, TDateTime taisyokuDay)
{
    TFuyouState s;
    if (syugyoKbn == 1 || syugyoKbn == 2 || syugyoKbn == 5) {
        s.State = QStringLiteral("退職者");
        if (taisyokuDay > 0) {
            int y, m, d;
            decodeDate(taisyokuDay, y, m, d);
            s.Date = QStringLiteral("退職日:%1月 %2日").arg(m).arg(d);
        } else {
            s.Date = QStringLiteral("退職日: 設定なし");
        }
    } else if (syugyoKbn == 3 || syugyoKbn == 4 || syugyoKbn == 6) {
        s.State = QStringLiteral("休職者");
    }
    return s;
}

// ---------------------------------------------------------------- the list

std::vector<masters::TSyainListRow> funcFuyouListRead(const db::Database& company, int sort, const QString& condition,
                                             const std::function<void(db::Query&)>& bind)
{
    // The inner joins drop settings whose employee, or whose employee's department, is not found,
    // so such rows don't appear in the list.
    QString sql = QStringLiteral(
        "SELECT F.Syain, S.SyainCD, S.SyainNM FROM \"tFuyouSet.DB\" F "
        "INNER JOIN \"mSyain.DB\" S ON (S.SearchKey = F.Syain) "
        "INNER JOIN \"mBumon.DB\" B ON (S.Bumon = B.SearchKey)");
    if (!condition.isEmpty())
        sql += QStringLiteral(" WHERE ") + condition;
    // The text from syainListOrder must already be an ORDER BY clause, as a further column is
    // added to it. SearchKey at the end gives employees that are equal in the chosen sort a fixed
    // order.
    sql += QLatin1Char(' ') + masters::syainListOrder(sort) + QStringLiteral(", S.SearchKey");
    db::Query q(company, sql);
    // The placeholders in the condition get their values here, before the query goes to
    // funcSyainListRows.
    if (bind)
        bind(q);
    return masters::funcSyainListRows(q);
}

// ---------------------------------------------------------------- load and save

TFuyouRecord procFamilyLoad(const db::Database& company, const TFuyouLaw& law, int key)
{
    TFuyouRecord r;
    r.Key = key;
    {
        db::Query s(company, QStringLiteral("SELECT SyainCD, SyainNM, Sex, SyugyoKbn, TaisyokuDay "
                                            "FROM \"mSyain.DB\" WHERE SearchKey = :K"));
        s.bind(QStringLiteral("K"), key);
        s.open();
        if (!s.eof()) {
            r.SyainCD = funcTrim(s.field(0).asString());
            r.SyainNM = s.field(1).asString();
            r.Sex = s.field(2).asInteger();
            r.SyugyoKbn = s.field(3).asInteger();
            r.TaisyokuDay = dateOf(s.field(4));
        }
    }
    db::Table set(company, QStringLiteral("tFuyouSet.DB"));
    if (!set.findKey({key}))
        throw db::DbError(db::ErrorCode::RecordNotFound,
                          QStringLiteral("扶養設定（%1）が見つかりません。").arg(key));
    TFuyouMarks& k = r.Marks;
    k.HaiguKbn = set["HaiguKbn"].asBoolean();
    k.KojoHaiguKbn = set["KojoHaiguKbn"].asBoolean();
    k.MiseinenKbn = set["MiseinenKbn"].asBoolean();
    k.SyogaiKbn = set["SyogaiKbn"].asBoolean();
    k.Syogai = set["Syogai"].asInteger();
    k.RonenKbn = set["RonenKbn"].asBoolean();
    k.KafuKbn = set["KafuKbn"].asBoolean();
    k.Kafu = set["Kafu"].asInteger();
    k.HitorioyaKbn = intIfPresent(set, "HitorioyaKbn") != 0;
    k.GakuseiKbn = set["GakuseiKbn"].asBoolean();
    k.SaigaiKbn = set["SaigaiKbn"].asBoolean();
    k.GaijinKbn = set["GaijinKbn"].asBoolean();

    db::Table family(company, QStringLiteral("tFamily.DB"));
    family.setRange({key}, {key});
    for (family.first(); !family.eof(); family.next()) {
        // Group 0 is the spouse and every other group a dependant. The record has room for one
        // spouse, so of several group 0 rows the last one read would stand.
        const int group = family["GroupKbn"].asInteger();
        if (group == 0) {
            r.HadSpouseRow = true;
            TFuyouSpouse& s = r.Spouse;
            s.Name = family["Name"].asString();
            s.Kana = family["Kana"].asString();
            s.BirthDay = dateOf(family["BirthDay"]);
            const int fuyo = family["FuyoKbn"].asInteger();
            // A stored class of kRojin or kIppan decides. With any other code the birth date does,
            // through funcFuyouSpouseRojin.
            s.Rojin = fuyo == kRojin ? true : fuyo == kIppan ? false : funcFuyouSpouseRojin(law, s.BirthDay);
            const int syogai = family["SyogaiKbn"].asInteger();
            // One stored code becomes two fields: 2 is no disability, 1 is class 1, and the rest
            // is class 0. SyogaiClass means something only while Syogai is true.
            s.Syogai = syogai != 2;
            s.SyogaiClass = syogai == 1 ? 1 : 0;
            s.Dokyo = family["DokyoKbn"].asInteger() == 0;
            s.Taisyo = family["Gensen"].asInteger() == 0;
            s.Hikyo = family["KyojuKbn"].asInteger() == 0;
            s.MNum = family["MNum"].asString();
            s.Syotoku = family.findField(QStringLiteral("Syotoku")).isValid() ? yen(family["Syotoku"]) : 0;
            s.HikyojuJiyu = intIfPresent(family, "HikyojuJiyu");
            continue;
        }
        TFuyouMember m;
        m.Name = family["Name"].asString();
        m.Zokugara = family["Zokugara"].asString();
        m.Kana = family["Kana"].asString();
        m.BirthDay = dateOf(family["BirthDay"]);
        m.Dokyo = family["DokyoKbn"].asInteger() == 0;
        m.FuyoKbn = family["FuyoKbn"].asInteger();
        // The class for under 16 has no place in a year before the 2011 rules, so such a row is
        // taken as general, the class funcFuyouAutoClass gives for the same birth date.
        if (m.FuyoKbn == kNensyo && !law.Rules2011)
            m.FuyoKbn = kIppan;
        // A stored code outside kIppan to kRosin is taken as general, so the grid doesn't receive
        // a class it has no meaning for.
        if (m.FuyoKbn < kIppan || m.FuyoKbn > kRosin)
            m.FuyoKbn = kIppan;
        m.SyogaiKbn = family["SyogaiKbn"].asInteger();
        m.Taisyo = family["Gensen"].asInteger() == 0;
        m.Hikyo = family["KyojuKbn"].asInteger() == 0;
        m.MNum = family["MNum"].asString();
        m.Syotoku = family.findField(QStringLiteral("Syotoku")).isValid() ? yen(family["Syotoku"]) : 0;
        m.HikyojuJiyu = intIfPresent(family, "HikyojuJiyu");
        // Remembers which stored row this grid row came from. numbersRemoved later needs it to
        // tell a dependant who was kept from one who was deleted.
        m.OriginRowID = family["RowID"].asInteger();
        r.Members.push_back(m);
    }
    return r;
}

namespace {

// Carries what logRemoved needs about one removed number: whose it was and where it was stored,
// not the number itself.
struct StoredNumber {
    int group = 0;
    int rowId = 0;
    QString name;
};

// The members whose stored numbers the save removes: the spouse when his
// name is cleared, a dependant whose stored row no grid row comes from.
std::vector<StoredNumber> numbersRemoved(const db::Database& company, const TFuyouRecord& r, bool spouseKept)
{
    std::vector<StoredNumber> gone;
    db::Query q(company, QStringLiteral("SELECT GroupKbn, RowID, Name, MNum FROM \"tFamily.DB\" "
                                        "WHERE Syain = :K ORDER BY GroupKbn, RowID"));
    q.bind(QStringLiteral("K"), r.Key);
    for (q.open(); !q.eof(); q.next()) {
        // A row without a number has nothing to lose and needs no log entry.
        if (q.field(3).asString().isEmpty())
            continue;
        const int group = q.field(0).asInteger();
        const int rowId = q.field(1).asInteger();
        bool kept = false;
        if (group == 0) {
            kept = spouseKept;
        } else {
            // A dependant's number stays only if a grid row from the same stored row still has
            // one. Clearing the number while keeping the person therefore also counts as removed.
            for (const TFuyouMember& m : r.Members)
                kept = kept || (m.OriginRowID == rowId && !m.MNum.isEmpty());
        }
        if (!kept)
            gone.push_back({group, rowId, q.field(2).asString()});
    }
    return gone;
}

void logRemoved(const db::Database& company, const std::vector<StoredNumber>& gone, int key)
{
    if (gone.empty())
        return;
    db::Query s(company, QStringLiteral("SELECT SyainCD, SyainNM, Bumon FROM \"mSyain.DB\" WHERE SearchKey = :K"));
    s.bind(QStringLiteral("K"), key);
    s.open();
    if (s.eof())
        return;
    const QString code = funcTrim(s.field(0).asString());
    const QString name = s.field(1).asString();
    const int bumon = s.field(2).asInteger();
    std::optional<TMNLogClass> local;
    // Uses the shared log if one is open, otherwise one made here. The optional stands outside the
    // loop so that the same object serves all the entries.
    TMNLogClass& log = MNLogClass ? *MNLogClass : local.emplace();
    for (const StoredNumber& n : gone) {
        const QString text =
            QStringLiteral("扶養[%1:%2-%3] ").arg(code, name, n.name) + QStringLiteral("の個人番号が削除されました。");
        // A failed log entry stops the whole save: the throw leaves procUpdateRecord before
        // tx.commit(). The spouse is logged with -1 in place of a row number, as both groups are
        // numbered from 1.
        if (!log.InsertRecord(company.name(), QString::fromUtf8(kFuyouCaption), text, recordText(SysDef.OPCode),
                              recordText(SysDef.OPName), recordText(SysDef.PCName), code, name, n.name, bumon, key,
                              n.group == 0 ? -1 : n.rowId))
            throw masters::ReportedError{};
    }
}

// Starts a new row and fills its key fields. The row is left open, so the caller must set the
// other fields and then call post().
void writeFamilyRow(db::Table& t, int key, int group, int rowId)
{
    t.append();
    t["Syain"].setAsInteger(key);
    t["GroupKbn"].setAsInteger(group);
    t["RowID"].setAsInteger(rowId);
    t["Sinsei"].setAsInteger(0);
}

}  // namespace

// Gives the index from 0 of the first dependant without a class, or -1 when there is none. A
// message to the user needs 1 added.
int funcFuyouNoClassRow(const TFuyouRecord& r)
{
    for (std::size_t i = 0; i < r.Members.size(); ++i)
        if (r.Members[i].FuyoKbn == kNoClass)
            return int(i);
    return -1;
}

namespace {

// A relation is kept padded with blanks to its ten bytes.
QString funcTrimRight(const QString& text)
{
    QString t = text;
    while (t.endsWith(u' '))
        t.chop(1);
    return t;
}

}  // namespace

// One place for the input rules, used by procUpdateRecord for its check before storing. The
// lengths come from the tFamily layout, so a wider column widens its rule too. A name not listed,
// such as SpouseKana, gets the kana rule at the end.
FieldRule funcFuyouRule(const QString& field, bool western)
{
    const db::TableDef def = schema::layouts::tFamily();
    const int name = funcColumnBytes(def, QStringLiteral("Name"));
    const int kana = funcColumnBytes(def, QStringLiteral("Kana"));
    if (field == QLatin1String("Name"))
        return FieldRule::name(QStringLiteral("氏名"), name);
    if (field == QLatin1String("Zokugara"))
        return FieldRule::text(QStringLiteral("続柄"), funcColumnBytes(def, QStringLiteral("Zokugara")));
    if (field == QLatin1String("Kana"))
        return FieldRule::halfKana(QStringLiteral("氏名カナ"), kana);
    if (field == QLatin1String("Year"))
        return western ? FieldRule::count(QStringLiteral("生年月日の年"), 1900, 2099) : FieldRule::count(QStringLiteral("生年月日の年"), 1, 99);
    if (field == QLatin1String("Month"))
        return FieldRule::count(QStringLiteral("生年月日の月"), 1, 12);
    if (field == QLatin1String("Day"))
        return FieldRule::count(QStringLiteral("生年月日の日"), 1, 31);
    // The upper bound is the largest number with kFuyouIncomeDigits digits: with n digits, 10 to
    // the power n less 1.
    if (field == QLatin1String("Syotoku"))
        return FieldRule::amount(QStringLiteral("所得見積額"), 0, std::pow(10.0, kFuyouIncomeDigits) - 1);
    if (field == QLatin1String("SpouseName"))
        return FieldRule::name(QStringLiteral("配偶者名"), name).asOptional();
    return FieldRule::halfKana(QStringLiteral("ﾌﾘｶﾞﾅ"), kana);
}

// Checks everything first, then writes in one transaction, so a refusal leaves the stored rows as
// they were. It also changes the record passed in: marks are brought into line, a spouse without a
// name is emptied, and the row numbers are renewed after the commit. The counts it returns are
// those stored.
TFuyouCounts procUpdateRecord(const db::Database& company, const TFuyouLaw& law, TFuyouRecord& r)
{
    // Stored only as the fields read them: a member without a name, or a
    // text set past the window's fields that its rule refuses, is told with
    // the row and nothing is stored.
    for (std::size_t i = 0; i < r.Members.size(); ++i) {
        const TFuyouMember& m = r.Members[i];
        for (const auto& [field, value] : {std::pair{"Name", m.Name}, {"Zokugara", m.Zokugara}, {"Kana", m.Kana}}) {
            const QString refusal = funcStoredRefusal(funcFuyouRule(QLatin1String(field)), funcTrimRight(value));
            if (!refusal.isEmpty()) {
                funcMsgDlg(QStringLiteral("扶養親族の%1行目：").arg(i + 1) + refusal, MsgKind::Error);
                throw masters::ReportedError{};
            }
        }
    }
    // A spouse's name of blanks is none: the spouse is not kept.
    r.Spouse.Name = funcKeptText(funcFuyouRule(QStringLiteral("SpouseName")), r.Spouse.Name);
    for (const auto& [field, value] : {std::pair{"SpouseName", r.Spouse.Name}, {"SpouseKana", r.Spouse.Kana}}) {
        const QString refusal = funcStoredRefusal(funcFuyouRule(QLatin1String(field)), value);
        // The refusal matters only while there is a spouse to store. With the name empty, leftover
        // kana is dropped with the rest of the spouse and must not block the save.
        if (!refusal.isEmpty() && !r.Spouse.Name.isEmpty()) {
            funcMsgDlg(refusal, MsgKind::Error);
            throw masters::ReportedError{};
        }
    }
    // Stored as general, a child with no birth date would lower the tax
    // withheld every month: the class is asked for instead.
    if (const int row = funcFuyouNoClassRow(r); row >= 0) {
        const QString name = funcTrim(r.Members[std::size_t(row)].Name);
        funcMsgDlg(QStringLiteral("扶養親族の%1行目%2は生年月日が入力されていないため、扶養区分が判定できません。,"
                                  "生年月日を入力するか、扶養区分を選択して下さい。")
                       .arg(row + 1)
                       .arg(name.isEmpty() ? QString() : QStringLiteral("（%1）").arg(name)),
                   MsgKind::Error);
        throw masters::ReportedError{};
    }
    const bool spouseKept = !r.Spouse.Name.isEmpty();
    if (!spouseKept) {
        const QString mnum = r.Spouse.MNum;
        r.Spouse = TFuyouSpouse{};
        r.Spouse.MNum = mnum;  // logged as deleted below, then dropped with the row
    }
    // Marks that depend on others are cleared before procFuyouCount runs; otherwise the stored
    // marks and the stored counts could disagree.
    if (!r.Marks.HaiguKbn)
        r.Marks.KojoHaiguKbn = false;
    if (!law.SingleParent)
        r.Marks.HitorioyaKbn = false;
    const TFuyouCounts counts = procFuyouCount(law, r);

    db::Transaction tx(company);
    // Must come before the DELETE, because numbersRemoved compares the record with the rows still
    // in tFamily.DB.
    logRemoved(company, numbersRemoved(company, r, spouseKept), r.Key);

    // The family rows are not updated one by one: all of the employee's rows go and are written
    // anew below, which also closes gaps in the numbering.
    db::Query del(company, QStringLiteral("DELETE FROM \"tFamily.DB\" WHERE Syain = :K"));
    del.bind(QStringLiteral("K"), r.Key);
    del.execSQL();

    db::Table set(company, QStringLiteral("tFuyouSet.DB"));
    if (!set.findKey({r.Key}))
        throw db::DbError(db::ErrorCode::RecordNotFound,
                          QStringLiteral("扶養設定（%1）が見つかりません。").arg(r.Key));
    set.edit();
    const TFuyouMarks& k = r.Marks;
    set["HaiguKbn"].setAsBoolean(k.HaiguKbn);
    set["KojoHaiguKbn"].setAsBoolean(k.KojoHaiguKbn);
    // Derived, not entered: Sex 0 gets 妻 as the spouse's relation below, so Sex 1 together with
    // the spouse mark means that there is a husband.
    set["HusbandKbn"].setAsBoolean(r.Sex == 1 && k.HaiguKbn);
    set["MiseinenKbn"].setAsBoolean(k.MiseinenKbn);
    set["SyogaiKbn"].setAsBoolean(k.SyogaiKbn);
    set["Syogai"].setAsInteger(k.Syogai);
    set["KafuKbn"].setAsBoolean(k.KafuKbn);
    set["Kafu"].setAsInteger(k.Kafu);
    set["GakuseiKbn"].setAsBoolean(k.GakuseiKbn);
    set["SaigaiKbn"].setAsBoolean(k.SaigaiKbn);
    set["GaijinKbn"].setAsBoolean(k.GaijinKbn);
    set["SumNinzu"].setAsInteger(counts.SumNinzu);
    set["Ippan"].setAsInteger(counts.Ippan);
    set["Nensyo"].setAsInteger(counts.Nensyo);
    set["Tokutei"].setAsInteger(counts.Tokutei);
    set["Rojin"].setAsInteger(counts.Rojin);
    set["DokyoRosin"].setAsInteger(counts.DokyoRosin);
    set["IppanSyogai"].setAsInteger(counts.IppanSyogai);
    set["TokuSyogai"].setAsInteger(counts.TokuSyogai);
    set["DoTokuSyogai"].setAsInteger(counts.DoTokuSyogai);
    set["IppanU23"].setAsInteger(counts.IppanU23);
    // The single-parent mark is stored only together with KafuKbn, so it cannot stand alone in the
    // table.
    set["HitorioyaKbn"].setAsBoolean(k.KafuKbn && k.HitorioyaKbn);
    set.post();

    db::Table family(company, QStringLiteral("tFamily.DB"));
    if (spouseKept) {
        const TFuyouSpouse& s = r.Spouse;
        writeFamilyRow(family, r.Key, 0, 1);
        family["Name"].setAsString(s.Name);
        family["Zokugara"].setAsString(r.Sex == 0 ? QStringLiteral("妻") : QStringLiteral("夫"));
        // 0 means no date and is not written, so that it isn't stored as if it were a real day.
        if (s.BirthDay > 0)
            family["BirthDay"].setAsDateTime(s.BirthDay);
        family["FuyoKbn"].setAsInteger(s.Rojin ? kRojin : kIppan);
        family["SyogaiKbn"].setAsInteger(!s.Syogai ? 2 : s.SyogaiClass == 1 ? 1 : 0);
        family["DokyoKbn"].setAsInteger(s.Dokyo ? 0 : 1);
        family["Gensen"].setAsInteger(s.Taisyo ? 0 : 1);
        family["KyojuKbn"].setAsInteger(s.Hikyo ? 0 : 1);
        family["MNum"].setAsString(s.MNum);
        family["Kana"].setAsString(s.Kana);
        family["Syotoku"].setAsCurrency(double(s.Syotoku));
        family["HikyojuJiyu"].setAsInteger(s.HikyojuJiyu);
        family.post();
    } else {
        r.Spouse.MNum.clear();
    }
    // Dependants are numbered from 1 in grid order. The spouse has RowID 1 as well, so a row is
    // identified by group and number together.
    int rowId = 0;
    for (TFuyouMember& m : r.Members) {
        writeFamilyRow(family, r.Key, 1, ++rowId);
        family["Name"].setAsString(m.Name);
        family["Zokugara"].setAsString(m.Zokugara);
        if (m.BirthDay > 0)
            family["BirthDay"].setAsDateTime(m.BirthDay);
        family["DokyoKbn"].setAsInteger(m.Dokyo ? 0 : 1);
        family["FuyoKbn"].setAsInteger(m.FuyoKbn);
        family["SyogaiKbn"].setAsInteger(m.SyogaiKbn);
        family["Gensen"].setAsInteger(m.Taisyo ? 0 : 1);
        family["KyojuKbn"].setAsInteger(m.Hikyo ? 0 : 1);
        family["MNum"].setAsString(m.MNum);
        family["Kana"].setAsString(m.Kana);
        family["Syotoku"].setAsCurrency(double(m.Syotoku));
        family["HikyojuJiyu"].setAsInteger(m.HikyojuJiyu);
        family.post();
    }
    // The dependants are year-end data too: his year-end row follows them
    // at once, as it follows a save of the entry.
    TNenchoTablesOpen e(company);
    // Runs after the new rows and counts are posted but before the commit, so the dependants and
    // the year-end row are stored together or, when Ok is false, the throw comes before the
    // commit.
    const TNenchoFollow follow = funcNenchoFollow(e.tables, r.Key, QString::fromUtf8(kFuyouCaption));
    if (!follow.Ok)
        throw masters::ReportedError{};
    tx.commit();
    // Told only after the commit, so the user doesn't hear of changed amounts that were not
    // stored.
    for (const TOutstandingChange& c : follow.Changed)
        funcMsgDlg(funcOutstandingMessage(c.Annual, c.Outstanding), MsgKind::Information);
    // The rows are now stored under their new numbers.
    rowId = 0;
    // Needed for a second save of the same record. Of rows 1, 2, 3 with 2 deleted, the third is
    // now stored as 2; with the old 3 kept, the next save would log its number as removed.
    for (TFuyouMember& m : r.Members)
        m.OriginRowID = ++rowId;
    r.HadSpouseRow = spouseKept;
    return counts;
}

// ---------------------------------------------------------------- the two lists

std::vector<TFuyouListPage> funcFuyouListPages(const db::Database& company, const QList<int>& keys)
{
    std::vector<TFuyouListPage> pages;
    // The left join keeps settings whose employee no longer exists. S.SearchKey is then null,
    // which is how Found becomes false.
    db::Query q(company, QStringLiteral("SELECT F.*, S.SearchKey AS Found, S.SyainCD, S.SyainNM FROM \"tFuyouSet.DB\" F "
                                        "LEFT JOIN \"mSyain.DB\" S ON (S.SearchKey = F.Syain) "
                                        "WHERE F.Syain IN (:Keys) ORDER BY F.Syain"));
    q.bindList(QStringLiteral("Keys"), payreports::funcBoundList(keys));
    // Prepared once and run again for each page, which is why it is closed before the next key is
    // bound.
    db::Query spouse(company, QStringLiteral("SELECT Name, BirthDay, DokyoKbn, FuyoKbn, SyogaiKbn, Gensen, KyojuKbn "
                                             "FROM \"tFamily.DB\" WHERE Syain = :K AND GroupKbn = 0 ORDER BY RowID"));
    for (q.open(); !q.eof(); q.next()) {
        TFuyouListPage p;
        p.Key = q[QStringLiteral("Syain")].asInteger();
        p.Found = !q[QStringLiteral("Found")].isNull();
        p.SyainCD = funcTrim(q[QStringLiteral("SyainCD")].asString());
        p.SyainNM = q[QStringLiteral("SyainNM")].asString();
        TFuyouMarks& k = p.Marks;
        k.HaiguKbn = q[QStringLiteral("HaiguKbn")].asBoolean();
        k.KojoHaiguKbn = q[QStringLiteral("KojoHaiguKbn")].asBoolean();
        k.MiseinenKbn = q[QStringLiteral("MiseinenKbn")].asBoolean();
        k.SyogaiKbn = q[QStringLiteral("SyogaiKbn")].asBoolean();
        k.Syogai = q[QStringLiteral("Syogai")].asInteger();
        k.RonenKbn = q[QStringLiteral("RonenKbn")].asBoolean();
        k.KafuKbn = q[QStringLiteral("KafuKbn")].asBoolean();
        k.Kafu = q[QStringLiteral("Kafu")].asInteger();
        k.HitorioyaKbn = q[QStringLiteral("HitorioyaKbn")].asBoolean();
        k.GakuseiKbn = q[QStringLiteral("GakuseiKbn")].asBoolean();
        k.SaigaiKbn = q[QStringLiteral("SaigaiKbn")].asBoolean();
        k.GaijinKbn = q[QStringLiteral("GaijinKbn")].asBoolean();
        TFuyouCounts& c = p.Counts;
        c.SumNinzu = q[QStringLiteral("SumNinzu")].asInteger();
        c.Ippan = q[QStringLiteral("Ippan")].asInteger();
        c.Nensyo = q[QStringLiteral("Nensyo")].asInteger();
        c.Tokutei = q[QStringLiteral("Tokutei")].asInteger();
        c.Rojin = q[QStringLiteral("Rojin")].asInteger();
        c.DokyoRosin = q[QStringLiteral("DokyoRosin")].asInteger();
        c.IppanSyogai = q[QStringLiteral("IppanSyogai")].asInteger();
        c.TokuSyogai = q[QStringLiteral("TokuSyogai")].asInteger();
        c.DoTokuSyogai = q[QStringLiteral("DoTokuSyogai")].asInteger();
        spouse.close();
        spouse.bind(QStringLiteral("K"), p.Key);
        spouse.open();
        // The first row by RowID is taken. These fields keep the stored codes, where 0 in
        // DokyoKbn, Gensen and KyojuKbn means yes, unlike the booleans in TFuyouSpouse.
        if (!spouse.eof()) {
            p.HasSpouse = true;
            p.SpouseName = spouse.field(0).asString();
            p.SpouseBirthDay = dateOf(spouse.field(1));
            p.SpouseDokyoKbn = spouse.field(2).asInteger();
            p.SpouseFuyoKbn = spouse.field(3).asInteger();
            p.SpouseSyogaiKbn = spouse.field(4).asInteger();
            p.SpouseGensen = spouse.field(5).asInteger();
            p.SpouseKyojuKbn = spouse.field(6).asInteger();
        }
        pages.push_back(p);
    }
    return pages;
}

// Lists the dependants without the spouse, who has group 0 and belongs to the pages above.
// Employees come in key order, each with his rows in their stored order.
std::vector<TFamilyListRow> funcFamilyListRows(const db::Database& company, const QList<int>& keys)
{
    std::vector<TFamilyListRow> rows;
    db::Query q(company, QStringLiteral("SELECT F.Syain, S.SyainCD, S.SyainNM, F.Name, F.Zokugara, F.BirthDay, "
                                        "F.FuyoKbn, F.DokyoKbn, F.SyogaiKbn, F.Gensen, F.KyojuKbn "
                                        "FROM \"tFamily.DB\" F LEFT JOIN \"mSyain.DB\" S ON (S.SearchKey = F.Syain) "
                                        "WHERE F.Syain IN (:Keys) AND F.GroupKbn <> 0 "
                                        "ORDER BY F.Syain, F.GroupKbn, F.RowID"));
    q.bindList(QStringLiteral("Keys"), payreports::funcBoundList(keys));
    for (q.open(); !q.eof(); q.next())
        rows.push_back({q.field(0).asInteger(), funcTrim(q.field(1).asString()), q.field(2).asString(),
                        q.field(3).asString(), q.field(4).asString(), dateOf(q.field(5)), q.field(6).asInteger(),
                        q.field(7).asInteger(), q.field(8).asInteger(), q.field(9).asInteger(),
                        q.field(10).asInteger()});
    return rows;
}

// ---------------------------------------------------------------- dates

namespace {

// The date of a typed text in the company's form, 0 when none: a day of
// its era, within the dates the masters hold (9999/12/31 or 令和99 is a
// year typed too far, never a birth date).
TDateTime typedDate(const QString& text, int eraKey)
{
    // The converted date alone is not enough, so the year as typed, the part before the first
    // slash, is tested along with it.
    const TDateTime date = funcGenStoDt(text, eraKey, QString::fromUtf8(kFuyouCaption));
    return masters::funcMasterDateValid(date, funcStrToInt(text.section(QLatin1Char('/'), 0, 0))) ? date : 0;
}

void refuse()
{
    funcMsgDlg(QStringLiteral("入力した日付は有効ではありません。"), MsgKind::Error);
}

}  // namespace

// Checks a date typed as one text and rewrites it in even width: in the era form "5/4/1" becomes
// "05/04/01". Empty text, or only the two slashes of an empty mask, passes unchanged as no date; a
// date with just some parts filled is refused.
bool funcDateCheck(QString& text, int eraKey)
{
    const QString trimmed = funcSpaceDelete(text);
    if (trimmed.isEmpty() || trimmed == QStringLiteral("//"))
        return true;
    const QStringList parts = trimmed.split(QLatin1Char('/'));
    if (parts.size() != 3 || funcGridDate(parts[0], parts[1], parts[2], eraKey) <= 0) {
        refuse();
        return false;
    }
    QString y = parts[0], m = parts[1], d = parts[2];
    // The result can be ignored, since the same three parts have just given a valid date; the call
    // is made for the padding.
    funcGridDateCheck(y, m, d, eraKey);
    text = y + QLatin1Char('/') + m + QLatin1Char('/') + d;
    return true;
}

// The same check for a date in three cells. While one of them is still blank it passes without a
// message, so the cells can be filled one after another; the caller must not take true as proof of
// a complete date.
bool funcGridDateCheck(QString& year, QString& month, QString& day, int eraKey)
{
    const QString y = funcTrim(year), m = funcTrim(month), d = funcTrim(day);
    if (y.isEmpty() || m.isEmpty() || d.isEmpty())
        return true;
    const TDateTime date = funcGridDate(y, m, d, eraKey);
    if (date <= 0) {
        refuse();
        return false;
    }
    int yy, mm, dd;
    decodeDate(date, yy, mm, dd);
    const bool western = westernDates();
    // decodeDate gives the Western year, which fits only the Western form. In the era form the
    // typed year is kept and just padded to two digits.
    year = western ? QString::asprintf("%.4d", yy) : QString::asprintf("%.2d", funcStrToInt(y));
    month = QString::asprintf("%.2d", mm);
    day = QString::asprintf("%.2d", dd);
    return true;
}

// Turns three cells into a date and shows no message of its own for blank or non-numeric cells,
// for which it gives 0. Full-width digits are accepted, as they are converted before toInt.
TDateTime funcGridDate(const QString& year, const QString& month, const QString& day, int eraKey)
{
    const QString y = funcHalfWidthDigits(funcTrim(year)), m = funcHalfWidthDigits(funcTrim(month)),
                  d = funcHalfWidthDigits(funcTrim(day));
    if (y.isEmpty() || m.isEmpty() || d.isEmpty())
        return 0;
    bool ok1, ok2, ok3;
    const int yi = y.toInt(&ok1), mi = m.toInt(&ok2), di = d.toInt(&ok3);
    if (!ok1 || !ok2 || !ok3 || yi < 0)
        return 0;
    const bool western = westernDates();
    if (western && yi < 100)  // a four-digit year is typed in the Western form
        return 0;
    // Whether month and day exist is not tested here but left to typedDate, which gets the padded
    // text, for example "2024/04/01" or "05/04/01".
    const QString text = (western ? QString::asprintf("%.4d", yi) : QString::asprintf("%.2d", yi)) +
                         QString::asprintf("/%.2d/%.2d", mi, di);
    return typedDate(text, eraKey);
}

}  // namespace wd::yearend

namespace wd::yearend {

// Reads the income as typed: "480,000" gives 480000 and an empty field gives 0. When it returns
// false, income keeps its former value.
bool funcFuyouIncomeRead(const QString& text, Yen& income)
{
    // Commas (half- or full-width) are the thousands the field shows; every
    // other character must be a digit, so that "48万" or "12.5" is never
    // read as part of itself.
    QString t = funcHalfWidthDigits(funcTrim(text));
    t.remove(QLatin1Char(',')).remove(QChar(0xff0c));
    if (t.isEmpty()) {
        income = 0;
        return true;
    }
    // The length is tested after the commas are gone, so they don't use up digits. A minus sign
    // fails the digit test, which keeps the amount from being negative.
    if (t.size() > kFuyouIncomeDigits ||
        !std::all_of(t.cbegin(), t.cend(), [](QChar c) { return c >= u'0' && c <= u'9'; }))
        return false;
    income = t.toLongLong();
    return true;
}

}  // namespace wd::yearend
