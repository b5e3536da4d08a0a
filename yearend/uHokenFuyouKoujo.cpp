/*
 * Prepares and stores an employee's two year-end declarations, the premium declaration and the
 * dependants' declaration, and carries the premium figures into the year-end rows. THFKSyainClass
 * first creates the tables and refills them from the employee master, the dependants summary and
 * the family rows; its refresh leaves rows already entered by hand alone. THokenKoujoClass then
 * reads the premium row, derives the sums and deductions from it, and writes them to the year-end
 * tables. TFuyouKoujoClass loads and saves the dependants' declaration and holds the unsealed
 * personal numbers in memory only. funcHokenTenso runs refresh and transfer in that order for each
 * employee. Database errors are reported and become a false result in the public methods, while
 * the Write methods let them through to the caller's transaction.
 */
#include "yearend/uHokenFuyouKoujo.h"

#include "foundation/core/uGfunc.h"
#include "foundation/core/uGlobal.h"
#include "masters/KaisyaMyNumber.h"
#include "masters/MasterSteps.h"
#include "masters/SyainList.h"
#include "platform/db/Database.h"
#include "platform/db/Query.h"
#include "platform/db/Table.h"
#include "schema/CompanySchema.h"
#include "yearend/NenHkn.h"
#include "engine/NenchoFollow.h"
#include "yearend/YearEndColumns.h"

#include <cmath>
#include <optional>

namespace wd::yearend {

namespace {

const QString kCaption = QString::fromUtf8(kHFKCaption);

Yen yen(const QVariant& v) { return v.isNull() ? 0 : Yen(std::llround(v.toDouble())); }
Yen yenOf(const masters::RowValues& r, const QString& name) { return yen(r.value(name)); }

// A null date becomes 0, which is why the code below tests for a birth date with > 0.
TDateTime dateOf(const db::Field& f) { return f.isNull() ? 0 : f.asDateTime(); }

// The plain number of a sealed one; empty for none, or one that cannot be
// read on this workstation.
QString unseal(const QString& sealed)
{
    // Nothing stored means nothing to unseal, so the master routine is not called for employees or
    // family members without a number.
    if (sealed.isEmpty())
        return {};
    try {
        // Both a missing result and a ReportedError end as an empty string, so one unreadable
        // number does not stop the rest of the record from loading. Other exceptions pass to the
        // caller.
        return masters::funcUnseal(sealed).value_or(QString());
    } catch (const masters::ReportedError&) {
        return {};
    }
}

// The catch blocks of the classes here end in this call; routine is the "Class.Method" name handed
// on with the error. Callers return false afterwards.
void report(const db::DbError& e, const char* routine)
{
    procDBEngineError(e, kCaption, QString::fromLatin1(routine));
}

// The family rows of an employee, in group and row order.
struct FamilyRow {
    // GroupKbn 0 is a spouse and 1 a dependant who may be listed; Gensen 0 means the person is
    // counted. DokyoKbn 0 is treated as living with the employee: the employee's address is copied
    // and special disability goes to the DToku column. SyogaiKbn 0 is general and 1 special
    // disability. KyojuKbn 0 sets the Kyoju or Kokugai flag of the declaration.
    int GroupKbn = 0, RowID = 0, Gensen = 0, DokyoKbn = 0, SyogaiKbn = 2, KyojuKbn = 1, FuyoKbn = 0;
    QString Name, Kana, Zokugara, MNum;
    TDateTime BirthDay = 0;
};

// The order by group and row matters: firstSpouse takes the first match, and the dependants get
// their line numbers on the declaration in this sequence. Changing it would move people to other
// lines.
std::vector<FamilyRow> familyOf(const db::Database& company, int key)
{
    db::Query q(company, QStringLiteral("SELECT GroupKbn, RowID, Gensen, DokyoKbn, SyogaiKbn, KyojuKbn, FuyoKbn, "
                                        "Name, Kana, Zokugara, MNum, BirthDay FROM \"tFamily.DB\" "
                                        "WHERE Syain = :K ORDER BY GroupKbn, RowID"));
    q.bind(QStringLiteral("K"), key);
    std::vector<FamilyRow> rows;
    for (q.open(); !q.eof(); q.next()) {
        FamilyRow f;
        f.GroupKbn = q.field(0).asInteger();
        f.RowID = q.field(1).asInteger();
        f.Gensen = q.field(2).asInteger();
        f.DokyoKbn = q.field(3).asInteger();
        f.SyogaiKbn = q.field(4).asInteger();
        f.KyojuKbn = q.field(5).asInteger();
        f.FuyoKbn = q.field(6).asInteger();
        f.Name = q.field(7).asString();
        f.Kana = q.field(8).asString();
        f.Zokugara = q.field(9).asString();
        f.MNum = q.field(10).asString();
        f.BirthDay = dateOf(q.field(11));
        rows.push_back(f);
    }
    return rows;
}

// With counted, a spouse whose Gensen is not 0 is passed over; without it the first spouse row is
// taken whatever its mark. The pointer leads into the caller's vector, so it holds only while that
// vector lives unchanged. Null when no row fits.
const FamilyRow* firstSpouse(const std::vector<FamilyRow>& family, bool counted)
{
    for (const FamilyRow& f : family)
        if (f.GroupKbn == 0 && (!counted || f.Gensen == 0))
            return &f;
    return nullptr;
}

// The company and employee columns of both declaration headers.
void writeHeader(db::Table& t, db::Table& syain, bool dependants)
{
    // The caller must have t in edit or append state and syain positioned on the employee; nothing
    // is posted here. The company side comes from the global KaisyaDef, not from the company
    // database passed around elsewhere.
    t["SyochoNM"].setAsString(funcMidByte(recordText(KaisyaDef.ZeimusyoMei), 1, 16));
    t["KaisyaNM"].setAsString(recordText(KaisyaDef.KaisyaMei));
    t["KaisyaAddress1"].setAsString(recordText(KaisyaDef.Address1));
    t["KaisyaAddress2"].setAsString(recordText(KaisyaDef.Address2));
    t["SyainKN"].setAsString(syain["SyainKN"].asString());
    t["SyainNM"].setAsString(syain["SyainNM"].asString());
    t["SyainAddress1"].setAsString(syain["Addr1"].asString());
    t["SyainAddress2"].setAsString(syain["Addr2"].asString());
    if (dependants) {
        // A missing birth date is cleared explicitly, because on an existing row the earlier date
        // would otherwise stay.
        if (syain["BirthDay"].isNull())
            t["BirthDay"].clear();
        else
            t["BirthDay"].setAsDateTime(syain["BirthDay"].asDateTime());
        t["YubinCode"].setAsString(syain["Yubin"].asString());
    }
}

}  // namespace

// The fill must come first: it overwrites the characters while the string still owns them, whereas
// clear and squeeze only give the buffer up. QString copies share a buffer until one is written,
// so the overwrite reaches only the text held by this variable, not another copy of it.
void procWipeText(QString& text)
{
    text.fill(QLatin1Char(' '));
    text.clear();
    text.squeeze();
}

// ------------------------------------------------------------ employees

THFKSyainClass::THFKSyainClass(const QString& database) : database_(database) {}

// The last number read by GetRecord3 would otherwise stay in released memory after the object is
// gone.
THFKSyainClass::~THFKSyainClass()
{
    procWipeText(SyainRec.MNum);
}

// Fills SyainList with the employees that match SearchText. The condition goes into the SQL as
// text and its parameters are bound afterwards through SearchBind, so the two must be set
// together. The inner join drops employees whose Bumon has no row in mBumon.DB. When nobody
// matches, the result is false and the former list and count stay as they were.
bool THFKSyainClass::GetRecord()
{
    try {
        db::Database company(database_);
        QString sql = QStringLiteral("SELECT S.SearchKey, S.SyainCD, S.SyainNM FROM \"mSyain.DB\" S "
                                     "INNER JOIN \"mBumon.DB\" B ON (B.SearchKey = S.Bumon)");
        if (!funcTrim(SearchText).isEmpty())
            sql += QStringLiteral(" WHERE ") + SearchText;
        // A SortKbn outside the known sorts leaves the rows unordered. SearchKey comes last in the
        // order so that employees equal in the chosen sort keep a fixed sequence.
        if (SortKbn >= 0 && SortKbn < masters::kSyainSorts)
            sql += QLatin1Char(' ') + masters::syainListOrder(SortKbn) + QStringLiteral(", S.SearchKey");
        db::Query q(company, sql);
        if (!funcTrim(SearchText).isEmpty() && SearchBind)
            SearchBind(q);
        const std::vector<masters::TSyainListRow> rows = masters::funcSyainListRows(q);
        if (rows.empty())
            return false;
        SyainList.clear();
        for (const masters::TSyainListRow& r : rows)
            SyainList.push_back({r.key, r.code, r.name, QString()});
        SyainCount = int(SyainList.size());
        return true;
    } catch (const db::DbError& e) {
        report(e, "THFKSyainClass.GetRecord");
    }
    return false;
}

// Rereads code and name of one list entry by its key, for instance after the master was changed.
// The index is zero-based; one outside the list, or an employee deleted meanwhile, gives false and
// leaves the entry alone.
bool THFKSyainClass::GetRecord2(int index)
{
    if (index < 0 || index >= int(SyainList.size()))
        return false;
    try {
        db::Query q(db::Database(database_),
                    QStringLiteral("SELECT SyainCD, SyainNM FROM \"mSyain.DB\" WHERE SearchKey = :Rec"));
        q.bind(QStringLiteral("Rec"), SyainList[size_t(index)].SearchKey);
        q.open();
        if (q.eof())
            return false;
        SyainList[size_t(index)].SyainCD = funcTrim(q.field(0).asString());
        SyainList[size_t(index)].SyainNM = q.field(1).asString();
        return true;
    } catch (const db::DbError& e) {
        report(e, "THFKSyainClass.GetRecord2");
    }
    return false;
}

// Loads one employee by key into SyainRec, independent of SyainList, and is the only one of the
// three readers that unseals the personal number. When the employee is not found, SyainRec keeps
// its former contents.
bool THFKSyainClass::GetRecord3(int syainKey)
{
    try {
        db::Query q(db::Database(database_),
                    QStringLiteral("SELECT SyainCD, SyainNM, MNum FROM \"mSyain.DB\" WHERE SearchKey = :Rec"));
        q.bind(QStringLiteral("Rec"), syainKey);
        q.open();
        if (q.eof())
            return false;
        // The earlier number is overwritten before the new one is assigned, since the assignment
        // by itself would only drop the old text.
        procWipeText(SyainRec.MNum);
        SyainRec.SyainCD = funcTrim(q.field(0).asString());
        SyainRec.SyainNM = q.field(1).asString();
        SyainRec.MNum = unseal(q.field(2).asString());
        return true;
    } catch (const db::DbError& e) {
        report(e, "THFKSyainClass.GetRecord3");
    }
    return false;
}

// Can be called repeatedly: only tables that are not there are created, and the columns are then
// added to the ones in use. tablesReady_ is set at the very end, so after a failure the next
// InsertRecord or InsertRecords tries again.
bool THFKSyainClass::TableCreate()
{
    try {
        db::Database company(database_);
        for (const char* name : {"tHokenKoujo.db", "tFuyouKoujo.db", "tFKFuyouList1.db", "tFKNensyoList.db"})
            if (!company.tableExists(QString::fromLatin1(name)))
                company.createTable(schema::tableDef(QString::fromLatin1(name)));
        procYearEndColumnsAdd(company);
        tablesReady_ = true;
        return true;
    } catch (const db::DbError& e) {
        report(e, "THFKSyainClass.TableCreate");
    }
    return false;
}

// The age at the end of the year after SyoriNen, the year the dependants' declaration is for.
// Someone born on January 1 reaches the age on the day before, December 31, hence the extra year.
// With SyoriNen 2023, a birth on 2009-01-02 gives 2024 - 2009 = 15, and one on 2009-01-01 gives
// 16.
int THFKSyainClass::funcNenmatuNenrei(TDateTime birthDay) const
{
    int y, m, d;
    decodeDate(birthDay, y, m, d);
    return KaisyaDef.SyoriNen + 1 - y + (m == 1 && d == 1 ? 1 : 0);
}

// Classes: 3 under 16, 2 from 70, 1 from the lower limit to 22, 0 everyone else. With SyoriNen
// 2023, a birth in June 2005 gives age 19 and class 1, in June 2007 age 17 and class 0, in June
// 1954 age 70 and class 2. Without a birth date the class is 0 and age is left untouched, so the
// caller must initialise it.
int THFKSyainClass::NenreiCheck(int& age, TDateTime birthDay) const
{
    if (birthDay <= 0)
        return 0;
    age = funcNenmatuNenrei(birthDay);
    const int year = KaisyaDef.SyoriNen + 1;
    // From 2017 the year alone decides, as everywhere in the year-end law.
    const bool rules2011 =
        year >= 2017 || (year >= 2011 && funcStrToInt(recordText(KaisyaDef.NendoNo).left(2)) >= 10);
    // Under the older rules the middle class starts at 16 instead of 19 and class 3 does not
    // exist, so a ten-year-old then falls into class 0.
    const int lower = rules2011 ? 19 : 16;
    if (rules2011 && age < 16)
        return 3;
    if (age >= 70)
        return 2;
    if (age >= lower && age <= 22)
        return 1;
    return 0;
}

namespace {

// Makes or refreshes the employee's four declaration tables inside the
// caller's transaction; gives the warning about dependants left out, empty
// when none. Raises the table layer's error.
QString refreshDeclarations(const THFKSyainClass& self, const db::Database& company, int syainKey)
{
    {
        // An employee no longer in the master gives an empty warning and no change. InsertRecord
        // then still commits and returns true.
        db::Table syain(company, QStringLiteral("mSyain.DB"));
        if (!syain.locate(QStringLiteral("SearchKey"), {syainKey}))
            return {};
        db::Table set(company, QStringLiteral("tFuyouSet.DB"));
        // Without a dependants summary the declarations are still made, but the spouse stays blank
        // and the flags of the dependants' header stay 0.
        const bool hasSet = set.findKey({syainKey});
        const std::vector<FamilyRow> family = familyOf(company, syainKey);
        const QString address = syain["Addr1"].asString() + syain["Addr2"].asString();

        // The premium declaration's header; its InputKbn rules the refresh of
        // all four tables.
        db::Table hoken(company, QStringLiteral("tHokenKoujo.db"));
        // input is true once the premium declaration was entered by hand. From then on existing
        // rows of all four tables keep their contents, and only rows that are missing are still
        // added. It must be read before the header is refreshed, as the refresh writes InputKbn
        // back as false.
        bool input = false;
        const bool hokenFound = hoken.findKey({syainKey});
        if (hokenFound)
            input = hoken["InputKbn"].asBoolean();
        if (!hokenFound || !input) {
            if (hokenFound) {
                hoken.edit();
            } else {
                hoken.append();
                hoken["Syain"].setAsInteger(syainKey);
            }
            writeHeader(hoken, syain, false);
            // The spouse is blanked first and filled only if the summary has HaiguKbn set and a
            // spouse row exists, so one removed from the master disappears on the next refresh.
            // Here the spouse need not be counted, unlike in the dependants' header below.
            hoken["HaigusyaKN"].setAsString(QString());
            hoken["HaigusyaNM"].setAsString(QString());
            if (hasSet && set["HaiguKbn"].asBoolean())
                if (const FamilyRow* s = firstSpouse(family, false)) {
                    hoken["HaigusyaKN"].setAsString(s->Kana);
                    hoken["HaigusyaNM"].setAsString(s->Name);
                }
            hoken["InputKbn"].setAsBoolean(false);
            hoken.post();
        }

        db::Table fuyou(company, QStringLiteral("tFuyouKoujo.db"));
        const bool fuyouFound = fuyou.findKey({syainKey});
        if (!fuyouFound || !input) {
            if (fuyouFound) {
                fuyou.edit();
            } else {
                fuyou.append();
                fuyou["Syain"].setAsInteger(syainKey);
            }
            writeHeader(fuyou, syain, true);
            // All marks go back to 0 before the summary is read, so each branch below only has to
            // set those that apply. A mark added to the table that is set under a condition
            // belongs in this list too.
            for (const char* f : {"HaigusyaKbn", "HaigusyaRojinKbn", "HaigusyaTokuteiKbn", "IpanSyogai1", "TokuSyogai1",
                                  "IpanSyogai2", "TokuSyogai2", "DTokuSyogai2", "IpanSyogai3", "TokuSyogai3",
                                  "DTokuSyogai3", "KafuWoman", "TKafuWoman", "KafuMan", "Gakusei"})
                fuyou[QString::fromLatin1(f)].setAsInteger(0);
            fuyou["HaigusyaSimei"].setAsString(QString());
            fuyou["HaigusyaBirthDay"].clear();
            if (hasSet) {
                int ipan2 = 0, toku2 = 0, dtoku2 = 0;
                fuyou["HaigusyaKbn"].setAsInteger(set["HaiguKbn"].asBoolean() ? 1 : 0);
                // The spouse's details need both marks of the summary, HaiguKbn and KojoHaiguKbn,
                // and a counted family row. HaigusyaKbn above follows HaiguKbn alone.
                if (set["HaiguKbn"].asBoolean() && set["KojoHaiguKbn"].asBoolean()) {
                    if (const FamilyRow* s = firstSpouse(family, true)) {
                        fuyou["HaigusyaSimei"].setAsString(s->Name);
                        if (s->BirthDay > 0)
                            fuyou["HaigusyaBirthDay"].setAsDateTime(s->BirthDay);
                        int age = 0;
                        fuyou["HaigusyaRojinKbn"].setAsInteger(self.NenreiCheck(age, s->BirthDay) == 2 ? 1 : 0);
                        // A new row starts with the employee's address in either case. On an
                        // existing row it is renewed only for a spouse with DokyoKbn 0; for one
                        // living elsewhere the stored address is kept, since the family row read
                        // here has no address to replace it.
                        if (!fuyouFound || s->DokyoKbn == 0)
                            fuyou["HaigusyaAddress"].setAsString(address);
                        ipan2 = s->SyogaiKbn == 0 ? 1 : 0;
                        // The conditional picks the variable that receives the 1: special
                        // disability counts in dtoku2 when DokyoKbn is 0, otherwise in toku2.
                        // General disability, SyogaiKbn 0, is not split this way.
                        if (s->SyogaiKbn == 1)
                            (s->DokyoKbn != 0 ? toku2 : dtoku2) = 1;
                        fuyou["HaigusyaKyoju"].setAsInteger(s->KyojuKbn == 0 ? 1 : 0);
                    } else {
                        fuyou["HaigusyaAddress"].setAsString(QString());
                        fuyou["HaigusyaKingaku"].setAsCurrency(0);
                        fuyou["HaigusyaJiyu"].setAsString(QString());
                        fuyou["HaigusyaJigyo"].setAsCurrency(0);
                    }
                }
                const bool disabled = set["SyogaiKbn"].asBoolean();
                // The employee's own disability needs the SyogaiKbn mark; Syogai then tells
                // general (0) from special (1). The mark has to be tested because Syogai 0 by
                // itself would read as general.
                const int ipan1 = disabled && set["Syogai"].asInteger() == 0 ? 1 : 0;
                const int toku1 = disabled && set["Syogai"].asInteger() == 1 ? 1 : 0;
                fuyou["IpanSyogai1"].setAsInteger(ipan1);
                fuyou["TokuSyogai1"].setAsInteger(toku1);
                fuyou["IpanSyogai2"].setAsInteger(ipan2);
                fuyou["TokuSyogai2"].setAsInteger(toku2);
                fuyou["DTokuSyogai2"].setAsInteger(dtoku2);
                // The other disabled members; never fewer than none.
                fuyou["IpanSyogai3"].setAsInteger(std::max(set["IppanSyogai"].asInteger() - ipan2 - ipan1, 0));
                // The summary's counts are taken to include the employee and the spouse, who have
                // their own columns and are subtracted here. A TokuSyogai of 3 with both of them
                // special leaves 3 - 1 - 1 = 1 other member. A count of 1 would give -1 and is
                // stored as 0.
                fuyou["TokuSyogai3"].setAsInteger(std::max(set["TokuSyogai"].asInteger() - toku2 - toku1, 0));
                fuyou["DTokuSyogai3"].setAsInteger(std::max(set["DoTokuSyogai"].asInteger() - dtoku2, 0));
                const bool woman = syain["Sex"].asInteger() == 1;
                const bool kafu = set["KafuKbn"].asBoolean();
                // The test uses the year of the declaration, so SyoriNen 2019 already takes the
                // new rule. KafuMan then marks a single parent of either sex, and KafuWoman a
                // woman with KafuKbn who is not one. A man with KafuKbn but without HitorioyaKbn
                // gets no mark, and TKafuWoman keeps the 0 set above.
                if (KaisyaDef.SyoriNen + 1 >= 2020) {
                    // ひとり親 in the widower's place; no special widow any more.
                    const bool single = kafu && set["HitorioyaKbn"].asBoolean();
                    fuyou["KafuWoman"].setAsInteger(woman && kafu && !single ? 1 : 0);
                    fuyou["KafuMan"].setAsInteger(single ? 1 : 0);
                } else {
                    fuyou["KafuWoman"].setAsInteger(woman && kafu && set["Kafu"].asInteger() == 0 ? 1 : 0);
                    fuyou["TKafuWoman"].setAsInteger(woman && kafu && set["Kafu"].asInteger() == 1 ? 1 : 0);
                    fuyou["KafuMan"].setAsInteger(!woman && kafu ? 1 : 0);
                }
                fuyou["Gakusei"].setAsInteger(set["GakuseiKbn"].asBoolean() ? 1 : 0);
            }
            fuyou.post();
        }

        // The two lists of dependants, from the counted family rows.
        QStringList leftOut;
        // The first pass fills the list of dependants aged 16 and over, the second the list of
        // those under 16. Both walk the same family rows, and j numbers the lines afresh in each
        // table.
        for (int list = 0; list < 2; ++list) {
            const bool young = list == 1;
            const QString tableName = young ? QStringLiteral("tFKNensyoList.db") : QStringLiteral("tFKFuyouList1.db");
            const QString p = young ? QStringLiteral("Nensyo") : QStringLiteral("Fuyou");
            db::Table t(company, tableName);
            int j = 1;
            for (const FamilyRow& f : family) {
                if (f.GroupKbn != 1 || f.Gensen != 0)
                    continue;
                int age = 0;
                const int cls = self.NenreiCheck(age, f.BirthDay);
                // Only class 3 goes to the young list. A member without a birth date has class 0
                // and so lands in the first list; under the older rules everyone does.
                if ((cls == 3) != young)
                    continue;
                // The form has kDeclarationLines lines for each list. Members beyond that are not
                // written but collected by name for the warning, and j goes on counting.
                if (j > kDeclarationLines) {
                    leftOut << f.Name;
                    ++j;
                    continue;
                }
                const bool found = t.findKey({syainKey, j});
                if (!found || !input) {
                    if (found) {
                        t.edit();
                    } else {
                        t.append();
                        t["Syain"].setAsInteger(syainKey);
                        t["Row"].setAsInteger(j);
                    }
                    t[p + QStringLiteral("Simei")].setAsString(f.Name);
                    t[p + QStringLiteral("Zokugara")].setAsString(funcMidByte(f.Zokugara, 1, 6));
                    if (f.BirthDay > 0)
                        t[p + QStringLiteral("BirthDay")].setAsDateTime(f.BirthDay);
                    else
                        t[p + QStringLiteral("BirthDay")].clear();
                    // As with the spouse, the address of a member with another DokyoKbn is filled
                    // only when the line is new, and a stored one is kept.
                    if (!found || f.DokyoKbn == 0)
                        t[p + QStringLiteral("Address")].setAsString(address);
                    if (young) {
                        t["NensyoKokugai"].setAsInteger(f.KyojuKbn == 0 ? 1 : 0);
                    } else {
                        int rojin = 0;
                        // For class 2, aged 70 or over, the value is 1 only when DokyoKbn is 0 and
                        // FuyoKbn is not 3; otherwise it is 2. All other classes store 0.
                        if (cls == 2)
                            rojin = f.DokyoKbn != 0 ? 2 : (f.FuyoKbn == 3 ? 2 : 1);
                        t["FuyouRojinKbn"].setAsInteger(rojin);
                        t["FuyouTokuteiKbn"].setAsInteger(cls == 1 ? 1 : 0);
                        t["FuyouKyoju"].setAsInteger(f.KyojuKbn == 0 ? 1 : 0);
                    }
                    // Ties the line to its family row. TFuyouKoujoClass::GetRecord finds the
                    // member's personal number through it, even if the name on the line was
                    // changed.
                    t["FamilyRowID"].setAsInteger(f.RowID);
                    t.post();
                }
                ++j;
            }
            db::Query del(company, QStringLiteral("DELETE FROM \"%1\" WHERE Syain = :K AND Row >= :J")
                                       .arg(young ? QStringLiteral("tFKNensyoList") : QStringLiteral("tFKFuyouList1")));
            del.bind(QStringLiteral("K"), syainKey);
            // j is now one past the last line used, so with two dependants rows 3 and up are
            // removed, and with none the whole list. After an overflow j lies beyond the form; the
            // minimum brings it back to the first row past the last line, so leftovers there are
            // removed as well.
            del.bind(QStringLiteral("J"), std::min(j, kDeclarationLines + 1));
            del.execSQL();
        }
        if (!leftOut.isEmpty())
            return QStringLiteral("%1：%2 の扶養親族は申告書の%3人を超えるため、次の方が載りません。,%4")
                .arg(funcTrim(syain["SyainCD"].asString()), syain["SyainNM"].asString())
                .arg(kDeclarationLines)
                .arg(leftOut.join(QStringLiteral("、")));
        return {};
    }
}

}  // namespace

// Refreshes one employee's declarations in a transaction of its own. Warning is emptied first and
// set only after the commit, so it speaks only of a refresh that was stored. It may be set
// although the result is true: dependants left out are not a failure, and the caller has to look
// at it.
bool THFKSyainClass::InsertRecord(int syainKey)
{
    Warning.clear();
    if (!tablesReady_ && !TableCreate())
        return false;
    try {
        db::Database company(database_);
        db::Transaction tx(company);
        const QString warning = refreshDeclarations(*this, company, syainKey);
        tx.commit();
        Warning = warning;
        return true;
    } catch (const db::DbError& e) {
        report(e, "THFKSyainClass.InsertRecord");
    }
    return false;
}

// The batch form uses a single transaction for all keys: the commit comes after the last employee,
// so a database error at any of them leaves the whole batch uncommitted. step is called once for
// each key, also when nothing was changed for it. The warnings are joined by commas.
bool THFKSyainClass::InsertRecords(const std::vector<int>& keys, const std::function<void()>& step)
{
    Warning.clear();
    if (!tablesReady_ && !TableCreate())
        return false;
    try {
        db::Database company(database_);
        db::Transaction tx(company);
        QStringList warnings;
        for (int key : keys) {
            const QString w = refreshDeclarations(*this, company, key);
            if (!w.isEmpty())
                warnings << w;
            if (step)
                step();
        }
        tx.commit();
        Warning = warnings.join(QLatin1Char(','));
        return true;
    } catch (const db::DbError& e) {
        report(e, "THFKSyainClass.InsertRecords");
    }
    return false;
}

// ------------------------------------------------------------ premiums

THokenAmounts funcHokenAmounts(const masters::RowValues& r)
{
    THokenAmounts a;
    // The columns are numbered from 1 and the arrays from 0, so IpanKubun1 goes to IpanKubun[0].
    // Amounts pass through yenOf, which turns an empty column into 0.
    const auto kind = [&](const char* f, int n) { return r.i(QString::fromLatin1(f) + QString::number(n)); };
    const auto amount = [&](const char* f, int n) { return yenOf(r, QString::fromLatin1(f) + QString::number(n)); };
    for (int n = 1; n <= 4; ++n) {
        a.IpanKubun[size_t(n - 1)] = kind("IpanKubun", n);
        a.IpanKingaku[size_t(n - 1)] = amount("IpanKingaku", n);
    }
    for (int n = 1; n <= 3; ++n) {
        a.NenkinKubun[size_t(n - 1)] = kind("NenkinKubun", n);
        a.NenkinKingaku[size_t(n - 1)] = amount("NenkinKingaku", n);
        a.SyokiboKingaku[size_t(n - 1)] = amount("SyokiboKingaku", n);
    }
    for (int n = 1; n <= 2; ++n) {
        a.KaigoKingaku[size_t(n - 1)] = amount("KaigoKingaku", n);
        a.JisinKubun[size_t(n - 1)] = kind("JisinKubun", n);
        a.JisinKingaku[size_t(n - 1)] = amount("JisinKingaku", n);
        a.SyahoKingaku[size_t(n - 1)] = amount("SyahoKingaku", n);
    }
    for (int n = 1; n <= 7; ++n) {
        a.HaiguSyunyu[size_t(n - 1)] = amount("HaiguSyunyu", n);
        // The first row is the spouse's salary, whose expenses are not entered: funcHokenKoujoSums
        // works them out as HaiguKeihi1. The array keeps 0 in that place.
        a.HaiguKeihi[size_t(n - 1)] = n == 1 ? 0 : amount("HaiguKeihi", n);
    }
    a.HaiguSyotoku6 = yenOf(r, QStringLiteral("HaiguSyotoku6"));
    a.HaiguSyotoku7 = yenOf(r, QStringLiteral("HaiguSyotoku7"));
    a.HaiguMitumori = yenOf(r, QStringLiteral("HaiguMitumori"));
    a.KyuyoMitumori = yenOf(r, QStringLiteral("KyuyoMitumori"));
    a.SonotaMitumori = yenOf(r, QStringLiteral("SonotaMitumori"));
    return a;
}

// Takes the amounts from a stored row and the rules from the company's year, then leaves the
// arithmetic to the overload below, which needs neither a database nor a global.
THokenKoujoSums funcHokenKoujoSums(const masters::RowValues& r, const engine::YearEndDependants& dep,
                                   const TKaisyaDef& kaisya)
{
    return funcHokenKoujoSums(funcHokenAmounts(r), dep,
                              engine::yearEndRegime(kaisya.SyoriNen, recordText(kaisya.NendoNo)));
}

THokenKoujoSums funcHokenKoujoSums(const THokenAmounts& a, const engine::YearEndDependants& dep,
                                   const engine::YearEndRegime& regime)
{
    THokenKoujoSums s;
    // Adds the amounts whose kind equals want, or all of them when kinds is null. Amounts 30,000,
    // 20,000 and 10,000 with kinds 1, 2 and 1 give 40,000 for kind 1 and 20,000 for kind 2. A line
    // with any other kind enters neither sum.
    const auto sumBy = [](const auto& amounts, const auto* kinds, int want) {
        Yen total = 0;
        for (size_t n = 0; n < amounts.size(); ++n)
            if (!kinds || (*kinds)[n] == want)
                total += amounts[n];
        return total;
    };
    s.IpanGokeiA = sumBy(a.IpanKingaku, &a.IpanKubun, 1);
    s.IpanGokeiB = sumBy(a.IpanKingaku, &a.IpanKubun, 2);
    // These lines have no kind, so all are added. The cast is needed because the type of the kinds
    // parameter cannot be deduced from a bare nullptr.
    s.KaigoGokeiC = sumBy(a.KaigoKingaku, static_cast<const std::array<int, 2>*>(nullptr), 0);
    s.NenkinGokeiD = sumBy(a.NenkinKingaku, &a.NenkinKubun, 1);
    s.NenkinGokeiE = sumBy(a.NenkinKingaku, &a.NenkinKubun, 2);
    s.JisinGokeiB = sumBy(a.JisinKingaku, &a.JisinKubun, 1);
    s.JisinGokeiC = sumBy(a.JisinKingaku, &a.JisinKubun, 2);

    // The deductions by the year's scales, each part on its own as the
    // form shows it.
    const auto koujo = [&](const TNenHknValues& v) { return koujoKeisan(v, {regime, dep, false, 0}); };
    // Each call hands over one amount and leaves the others at their defaults, so the result is
    // the deduction for that contract type alone. The sum of two such parts is then limited:
    // 28,000 and 25,000 for the pension lines come to 53,000 and are cut to 40,000.
    s.IpanGokei1 = koujo({.ISeimeiHoken = s.IpanGokeiA}).ISeimeiKoujyo;
    s.IpanGokei2 = koujo({.ISeimeiHoken2 = s.IpanGokeiB}).ISeimeiKoujyo;
    s.IpanGokei3 = std::min(s.IpanGokei1 + s.IpanGokei2, engine::generalLifeCap(dep, regime));
    s.NenkinGokei4 = koujo({.NenkinHoken = s.NenkinGokeiD}).NenkinKoujyo;
    s.NenkinGokei5 = koujo({.NenkinHoken2 = s.NenkinGokeiE}).NenkinKoujyo;
    s.NenkinGokei6 = std::min<Yen>(s.NenkinGokei4 + s.NenkinGokei5, 40'000);
    // A second calculation with all amounts together gives the final figures, because the overall
    // life insurance total needs every part at once. These results, not the single parts above,
    // are what kDeductions carries into the year-end rows.
    TNenHknValues all;
    all.ISeimeiHoken = s.IpanGokeiA;
    all.ISeimeiHoken2 = s.IpanGokeiB;
    all.KaigoHoken = s.KaigoGokeiC;
    all.NenkinHoken = s.NenkinGokeiD;
    all.NenkinHoken2 = s.NenkinGokeiE;
    all.SSongaiHoken = s.JisinGokeiB;
    all.LSongaiHoken = s.JisinGokeiC;
    const TKoujoResult k = koujo(all);
    s.IpanGokei = k.ISeimeiKoujyo;
    s.KaigoGokei = k.KaigoKoujyo;
    s.NenkinGokei = k.NenkinKoujyo;
    s.SeimeiGokei = k.SeimeiKoujyo;
    s.JisinPart1 = k.SSongaiKoujyo;
    s.JisinPart2 = k.LSongaiKoujyo;
    s.JisinGokei = k.SongaiKoujyo;

    // The spouse's income: from 2018 the salary by the year's table.
    const Yen salary = a.HaiguSyunyu[0];
    if (regime.year >= 2018) {
        // The table yields the income directly, so the expenses shown are the difference between
        // salary and income. A negative entry is looked up as 0.
        s.HaiguSyotoku[0] = engine::salaryIncome(std::max<Yen>(salary, 0), regime);
        s.HaiguKeihi1 = salary - s.HaiguSyotoku[0];
    } else {
        // Before 2018 a fixed 650,000 is deducted: a salary of 1,000,000 leaves 350,000, and one
        // of 500,000 leaves 0 rather than a negative income. HaiguKeihi1 shows the full 650,000 in
        // both cases.
        s.HaiguSyotoku[0] = std::max<Yen>(salary - 650'000, 0);
        s.HaiguKeihi1 = 650'000;
    }
    // Rows 2 to 5 are income less expenses without a lower limit, so a loss in one reduces the
    // total. Rows 6 and 7 are not computed; their entered results are added below.
    for (size_t n = 1; n < 5; ++n)
        s.HaiguSyotoku[n] = a.HaiguSyunyu[n] - a.HaiguKeihi[n];
    s.HaiguSyotokuGokei = a.HaiguSyotoku6 + a.HaiguSyotoku7;
    for (Yen v : s.HaiguSyotoku)
        s.HaiguSyotokuGokei += v;
    const Yen ownSalary = a.KyuyoMitumori;
    const Yen ownOther = a.SonotaMitumori;
    // The employee's income is worked out from the estimated salary and other income as soon as
    // either is entered. Only when both are 0 does the single estimate HaiguMitumori stand in, so
    // an entry in it has no effect beside the other two.
    s.SyainSyotoku = ownSalary != 0 || ownOther != 0
                         ? engine::salaryIncome(std::max<Yen>(ownSalary, 0), regime) + ownOther
                         : a.HaiguMitumori;
    // Without positive income of the spouse the special deduction is 0 and the engine is not
    // asked.
    s.HaiguTokuKojo = s.HaiguSyotokuGokei > 0
                          ? engine::spouseSpecialDeduction(s.HaiguSyotokuGokei, s.SyainSyotoku, regime)
                          : 0;
    s.SyahoGokei = a.SyahoKingaku[0] + a.SyahoKingaku[1];
    s.SyokiboGokei = a.SyokiboKingaku[0] + a.SyokiboKingaku[1] + a.SyokiboKingaku[2];
    return s;
}

namespace {

// Without a summary row the counts stay at their defaults, so the deductions are still worked out.
engine::YearEndDependants dependantsOf(const db::Database& company, int key)
{
    engine::YearEndDependants d;
    db::Query q(company, QStringLiteral("SELECT Nensyo, Tokutei, IppanU23 FROM \"tFuyouSet.DB\" WHERE Syain = :K"));
    q.bind(QStringLiteral("K"), key);
    q.open();
    if (!q.eof()) {
        d.Nensyo = q.field(0).asInteger();
        d.Tokutei = q.field(1).asInteger();
        d.IppanU23 = q.field(2).asInteger();
    }
    return d;
}

// The declared amounts as the year-end data keeps them.
struct Transfer {
    // Column of the year-end tables that receives the figure. It is looked up by name when used,
    // and a table without it is passed over when writing.
    const char* column;
    // A plain function pointer, so the lambdas in the tables must not capture anything. Most read
    // the sums; the record is there for figures taken over as entered.
    Yen (*value)(const THokenKoujoSums&, const masters::RowValues&);
};

// TensoCheck compares these columns and NenchoUpdate writes them, so an entry added here changes
// both. The deductions in the second table are written but not compared, as they follow from these
// amounts. SyahoKingaku1 is carried twice on purpose of the layout: within SyahoSinkoku as part of
// the sum, and by itself in KokuminNenkin.
const Transfer kTransfer[] = {
    {"ISeimeiHoken", [](const THokenKoujoSums& s, const masters::RowValues&) { return s.IpanGokeiA; }},
    {"ISeimeiHoken2", [](const THokenKoujoSums& s, const masters::RowValues&) { return s.IpanGokeiB; }},
    {"KaigoHoken", [](const THokenKoujoSums& s, const masters::RowValues&) { return s.KaigoGokeiC; }},
    {"NenkinHoken", [](const THokenKoujoSums& s, const masters::RowValues&) { return s.NenkinGokeiD; }},
    {"NenkinHoken2", [](const THokenKoujoSums& s, const masters::RowValues&) { return s.NenkinGokeiE; }},
    {"SSongaiHoken", [](const THokenKoujoSums& s, const masters::RowValues&) { return s.JisinGokeiB; }},
    {"LSongaiHoken", [](const THokenKoujoSums& s, const masters::RowValues&) { return s.JisinGokeiC; }},
    {"HaiguSyotoku", [](const THokenKoujoSums& s, const masters::RowValues&) { return s.HaiguSyotokuGokei; }},
    {"SyahoSinkoku", [](const THokenKoujoSums& s, const masters::RowValues&) { return s.SyahoGokei; }},
    {"KigyouKyosai", [](const THokenKoujoSums& s, const masters::RowValues&) { return s.SyokiboGokei; }},
    {"KokuminNenkin",
     [](const THokenKoujoSums&, const masters::RowValues& r) { return yenOf(r, QStringLiteral("SyahoKingaku1")); }},
    {"SonotaSyotoku",
     [](const THokenKoujoSums&, const masters::RowValues& r) { return yenOf(r, QStringLiteral("SonotaMitumori")); }},
};

// The deductions carried besides the declared amounts.
const Transfer kDeductions[] = {
    {"ISeimeiKoujyo", [](const THokenKoujoSums& s, const masters::RowValues&) { return s.IpanGokei; }},
    {"KaigoKoujyo", [](const THokenKoujoSums& s, const masters::RowValues&) { return s.KaigoGokei; }},
    {"NenkinKoujyo", [](const THokenKoujoSums& s, const masters::RowValues&) { return s.NenkinGokei; }},
    {"SeimeiKoujyo", [](const THokenKoujoSums& s, const masters::RowValues&) { return s.SeimeiGokei; }},
    {"SSongaiKoujyo", [](const THokenKoujoSums& s, const masters::RowValues&) { return s.JisinPart1; }},
    {"LSongaiKoujyo", [](const THokenKoujoSums& s, const masters::RowValues&) { return s.JisinPart2; }},
    {"SongaiKoujyo", [](const THokenKoujoSums& s, const masters::RowValues&) { return s.JisinGokei; }},
    {"HaiguTokuKoujyo", [](const THokenKoujoSums& s, const masters::RowValues&) { return s.HaiguTokuKojo; }},
};

}  // namespace

THokenKoujoClass::THokenKoujoClass(const QString& database) : database_(database) {}

// Loads the premium declaration and works out Sums at once. A missing row is no error: Exists is
// false, the record holds only the key, and the sums come from zeros. If the year's rules cannot
// be applied, the sums are reset and LawMessage holds the reason while the result is still true,
// so callers must check LawMessage before using Sums.
bool THokenKoujoClass::GetRecord(int syainKey)
{
    try {
        db::Database company(database_);
        db::Table t(company, QStringLiteral("tHokenKoujo.db"));
        Exists = t.findKey({syainKey});
        HokenRec = Exists ? masters::RowValues::read(t) : masters::RowValues();
        HokenRec.set(QStringLiteral("Syain"), syainKey);
        LawMessage.clear();
        try {
            Sums = funcHokenKoujoSums(HokenRec, dependantsOf(company, syainKey), KaisyaDef);
        } catch (const engine::YearEndRuleError& e) {
            Sums = THokenKoujoSums();
            LawMessage = e.message();
        }
        return true;
    } catch (const db::DbError& e) {
        report(e, "THokenKoujoClass.GetRecord");
    }
    return false;
}

// Saves HokenRec under the given key, adding the row if there is none. There is no transaction and
// no error handling here, so it can take part in a larger save; UpdateRecord is the form that
// stands by itself. The key and the shortened office name are also set in HokenRec itself.
void THokenKoujoClass::Write(const db::Database& company, int syainKey)
{
    db::Table t(company, QStringLiteral("tHokenKoujo.db"));
    if (t.findKey({syainKey})) {
        t.edit();
    } else {
        t.append();
    }
    HokenRec.set(QStringLiteral("Syain"), syainKey);
    HokenRec.set(QStringLiteral("SyochoNM"), funcMidByte(HokenRec.s(QStringLiteral("SyochoNM")), 1, 16));
    HokenRec.write(t);
    t.post();
}

bool THokenKoujoClass::UpdateRecord(int syainKey)
{
    try {
        db::Database company(database_);
        db::Transaction tx(company);
        Write(company, syainKey);
        tx.commit();
        return true;
    } catch (const db::DbError& e) {
        report(e, "THokenKoujoClass.UpdateRecord");
    }
    return false;
}

// Lists in TensoList the keys of employees whose declared amounts differ from the year-end row.
// True means nobody differs; false means either that the list has entries or that the check broke
// off with a reported error. The check goes through GetRecord, so afterwards HokenRec and Sums
// belong to the last employee read and a record being edited would be replaced.
bool THokenKoujoClass::TensoCheck(const std::function<void(int)>& start, const std::function<void()>& step)
{
    TensoList.clear();
    try {
        db::Database company(database_);
        std::vector<int> keys;
        {
            db::Query q(company, QStringLiteral("SELECT SearchKey FROM \"mSyain.DB\" ORDER BY SearchKey"));
            for (q.open(); !q.eof(); q.next())
                keys.push_back(q.field(0).asInteger());
        }
        if (start)
            start(int(keys.size()));
        db::Query data(company, QStringLiteral("SELECT * FROM \"tNenchoData.DB\" WHERE Syain = :K"));
        for (int key : keys) {
            // Employees whose declaration cannot be read or calculated are passed over, as are
            // those without a year-end row, so they do not appear in TensoList.
            if (GetRecord(key) && LawMessage.isEmpty()) {
                data.close();
                data.bind(QStringLiteral("K"), key);
                data.open();
                if (!data.eof()) {
                    bool differs = false, declared = false;
                    for (const Transfer& t : kTransfer) {
                        const Yen v = t.value(Sums, HokenRec);
                        const db::Field f = data.findField(QString::fromLatin1(t.column));
                        // A column that is absent or null counts as 0, so an untouched year-end
                        // row agrees with a declaration of zeros.
                        const Yen stored = f.isValid() && !f.isNull() ? Yen(std::llround(f.asCurrency())) : 0;
                        differs = differs || v != stored;
                        declared = declared || v != 0;
                    }
                    // A declaration with nothing in it is not reported, even if the year-end row
                    // has amounts typed in directly. Stored 50,000 against declared 0 is passed
                    // over; stored 50,000 against declared 60,000 is listed.
                    if (differs && declared)
                        TensoList << QString::number(key);
                }
            }
            if (step)
                step();
        }
        return TensoList.isEmpty();
    } catch (const db::DbError& e) {
        report(e, "THokenKoujoClass.TensoCheck");
    }
    return false;
}

// Carries the declared amounts and deductions into the year-end tables and lets the year-end row
// follow, all in one transaction. GetRecord comes first so that the stored declaration is what is
// carried, not unsaved changes in HokenRec. True is also returned when the employee has no row in
// either table.
bool THokenKoujoClass::NenchoUpdate(int syainKey, std::vector<TOutstandingChange>* changed)
{
    if (!GetRecord(syainKey))
        return false;
    if (!LawMessage.isEmpty()) {
        funcMsgDlg(LawMessage, MsgKind::Error);
        return false;
    }
    try {
        db::Database company(database_);
        db::Transaction tx(company);
        bool yearRow = false;
        for (const auto& [table, keyField] :
             {std::pair{QStringLiteral("tNenchoData.DB"), QStringLiteral("Syain")},
              std::pair{QStringLiteral("tNenHkn.db"), QStringLiteral("SearchKey")}}) {
            db::Table t(company, table);
            // Rows are only updated, not created. The two tables name their key column
            // differently, and yearRow remembers whether the tNenchoData row was among those
            // found.
            if (!t.locate(keyField, {syainKey}))
                continue;
            yearRow = yearRow || keyField == QLatin1String("Syain");
            t.edit();
            for (const Transfer* list : {kTransfer, kDeductions}) {
                // The inner loop sees only a pointer, which no longer knows the length of its
                // array, so the size is chosen by comparing addresses. A third table in the list
                // would need its own case here.
                const size_t n = list == kTransfer ? std::size(kTransfer) : std::size(kDeductions);
                for (size_t i = 0; i < n; ++i) {
                    const db::Field f = t.findField(QString::fromLatin1(list[i].column));
                    if (f.isValid())
                        f.setAsCurrency(double(list[i].value(Sums, HokenRec)));
                }
            }
            t.post();
        }
        // The year-end row takes in what was carried at once, as a save of
        // the entry does; one never made is left to the entry to make.
        TNenchoFollow follow{true, {}};
        // The follow-up runs after the new amounts are posted and before the commit. If it fails,
        // the method returns without committing, so the amounts are not kept without the
        // recalculation that belongs to them.
        if (yearRow) {
            TNenchoTablesOpen e(company);
            follow = funcNenchoFollow(e.tables, syainKey, kCaption);
            if (!follow.Ok)
                return false;
        }
        tx.commit();
        // The changes are handed over only after the commit, added to what the caller already
        // collected from other employees. The caller may pass null if it does not want them.
        if (changed)
            changed->insert(changed->end(), follow.Changed.begin(), follow.Changed.end());
        return true;
    } catch (const db::DbError& e) {
        report(e, "THokenKoujoClass.NenchoUpdate");
    }
    return false;
}

// ------------------------------------------------------------ dependants

TFuyouKoujoClass::TFuyouKoujoClass(const QString& database) : database_(database) {}

// Clearing on destruction overwrites the numbers before their memory is released.
TFuyouKoujoClass::~TFuyouKoujoClass()
{
    Clear();
}

// The numbers are overwritten one by one before the record is replaced, because the assignment
// alone would only release their text. A number field added to the record has to be added here as
// well.
void TFuyouKoujoClass::Clear()
{
    procWipeText(FuyouRec.KaisyaMNum);
    procWipeText(FuyouRec.MNum);
    procWipeText(FuyouRec.HaigusyaMNum);
    for (TFuyouListRec1& l : FuyouRec.FuyouList)
        procWipeText(l.FuyouMNum);
    for (TNensyoListRec& l : FuyouRec.NensyoList)
        procWipeText(l.NensyoMNum);
    FuyouRec = TFuyouKoujoRec();
}

// Loads the header, both lists and the personal numbers that go with them. The numbers are not
// part of the declaration tables: they are read from the company data, the employee master and the
// family rows on each load, and Write does not store them. A missing header gives Exists false and
// leaves the numbers of the company, the employee and the spouse empty.
bool TFuyouKoujoClass::GetRecord(int syainKey)
{
    Clear();
    try {
        db::Database company(database_);
        db::Table t(company, QStringLiteral("tFuyouKoujo.db"));
        Exists = t.findKey({syainKey});
        if (Exists)
            FuyouRec.Header = masters::RowValues::read(t);
        FuyouRec.Header.set(QStringLiteral("Syain"), syainKey);
        const std::vector<FamilyRow> family = familyOf(company, syainKey);
        if (Exists) {
            FuyouRec.KaisyaMNum = recordText(KaisyaDef.MNum);
            db::Query s(company, QStringLiteral("SELECT MNum FROM \"mSyain.DB\" WHERE SearchKey = :K"));
            s.bind(QStringLiteral("K"), syainKey);
            s.open();
            if (!s.eof())
                FuyouRec.MNum = unseal(s.field(0).asString());
            if (const FamilyRow* spouse = firstSpouse(family, false))
                FuyouRec.HaigusyaMNum = unseal(spouse->MNum);
        }
        // The member a line stands for: the family row it was made from, or
        // for a line typed by hand the first dependant of its name.
        const auto memberOf = [&](int rowId, const QString& name) -> const FamilyRow* {
            // Spouse rows are excluded, so a dependant's line cannot pick up the spouse's number.
            // With a row id the name is ignored; without one, the first of two members of the same
            // name is taken. Null leaves the number of the line empty.
            for (const FamilyRow& f : family)
                if (f.GroupKbn != 0 && (rowId > 0 ? f.RowID == rowId : f.Name == name))
                    return &f;
            return nullptr;
        };
        for (int list = 0; list < 2; ++list) {
            const bool young = list == 1;
            db::Query q(company, QStringLiteral("SELECT * FROM \"%1\" WHERE Syain = :Syain")
                                     .arg(young ? QStringLiteral("tFKNensyoList") : QStringLiteral("tFKFuyouList1")));
            q.bind(QStringLiteral("Syain"), syainKey);
            for (q.open(); !q.eof(); q.next()) {
                // Row decides the place in the list, row 3 going to index 2, so the query needs no
                // order. Rows outside the form's lines are skipped, which also keeps the index
                // within the array.
                const int row = q[QStringLiteral("Row")].asInteger();
                if (row < 1 || row > kDeclarationLines)
                    continue;
                const db::Field familyRow = q.findField(QStringLiteral("FamilyRowID"));
                // 0 stands for a line without a link, also where the table has no such column, and
                // makes memberOf search by name.
                const int rowId = familyRow.isValid() ? familyRow.asInteger() : 0;
                if (young) {
                    TNensyoListRec& l = FuyouRec.NensyoList[size_t(row - 1)];
                    l.NensyoSimei = q[QStringLiteral("NensyoSimei")].asString();
                    l.NensyoZokugara = q[QStringLiteral("NensyoZokugara")].asString();
                    l.NensyoBirthDay = dateOf(q[QStringLiteral("NensyoBirthDay")]);
                    l.NensyoAddress = q[QStringLiteral("NensyoAddress")].asString();
                    l.NensyoKokugai = q[QStringLiteral("NensyoKokugai")].asInteger();
                    l.NensyoKingaku = yen(q[QStringLiteral("NensyoKingaku")].value());
                    l.NensyoJiyu = q[QStringLiteral("NensyoJiyu")].asString();
                    l.FamilyRowID = rowId;
                    if (const FamilyRow* f = memberOf(rowId, l.NensyoSimei))
                        l.NensyoMNum = unseal(f->MNum);
                } else {
                    TFuyouListRec1& l = FuyouRec.FuyouList[size_t(row - 1)];
                    l.FuyouSimei = q[QStringLiteral("FuyouSimei")].asString();
                    l.FuyouZokugara = q[QStringLiteral("FuyouZokugara")].asString();
                    l.FuyouBirthDay = dateOf(q[QStringLiteral("FuyouBirthDay")]);
                    l.FuyouRojinKbn = q[QStringLiteral("FuyouRojinKbn")].asInteger();
                    l.FuyouTokuteiKbn = q[QStringLiteral("FuyouTokuteiKbn")].asInteger();
                    l.FuyouAddress = q[QStringLiteral("FuyouAddress")].asString();
                    l.FuyouKingaku = yen(q[QStringLiteral("FuyouKingaku")].value());
                    l.FuyouKyoju = q[QStringLiteral("FuyouKyoju")].asInteger();
                    l.FuyouJigyo = yen(q[QStringLiteral("FuyouJigyo")].value());
                    l.FuyouJiyu = q[QStringLiteral("FuyouJiyu")].asString();
                    l.FamilyRowID = rowId;
                    if (const FamilyRow* f = memberOf(rowId, l.FuyouSimei))
                        l.FuyouMNum = unseal(f->MNum);
                }
            }
        }
        return true;
    } catch (const db::DbError& e) {
        report(e, "TFuyouKoujoClass.GetRecord");
    }
    return false;
}

// Replaces the stored declaration with FuyouRec. The list rows are deleted before the new ones are
// appended, so this must run inside the caller's transaction; otherwise an error midway would
// leave the lists incomplete. The personal numbers in FuyouRec are not written.
void TFuyouKoujoClass::Write(const db::Database& company, int syainKey)
{
    for (const char* table : {"tFKFuyouList1", "tFKNensyoList"}) {
        db::Query del(company, QStringLiteral("DELETE FROM \"%1\" WHERE Syain = :Syain").arg(QLatin1String(table)));
        del.bind(QStringLiteral("Syain"), syainKey);
        del.execSQL();
    }
    db::Table h(company, QStringLiteral("tFuyouKoujo.db"));
    if (h.findKey({syainKey}))
        h.edit();
    else
        h.append();
    // The key and the shortened office names are set in a copy, so the header held in memory stays
    // as it was entered.
    masters::RowValues header = FuyouRec.Header;
    header.set(QStringLiteral("Syain"), syainKey);
    header.set(QStringLiteral("SyochoNM"), funcMidByte(header.s(QStringLiteral("SyochoNM")), 1, 16));
    header.set(QStringLiteral("SichoNM"), funcMidByte(header.s(QStringLiteral("SichoNM")), 1, 16));
    header.write(h);
    h.post();

    db::Table l1(company, QStringLiteral("tFKFuyouList1.db"));
    int n = 0;
    for (const TFuyouListRec1& l : FuyouRec.FuyouList) {
        if (funcTrim(l.FuyouSimei).isEmpty())
            continue;
        l1.append();
        l1["Syain"].setAsInteger(syainKey);
        l1["Row"].setAsInteger(++n);
        l1["FuyouSimei"].setAsString(l.FuyouSimei);
        l1["FuyouZokugara"].setAsString(l.FuyouZokugara);
        if (l.FuyouBirthDay > 0)
            l1["FuyouBirthDay"].setAsDateTime(l.FuyouBirthDay);
        l1["FuyouRojinKbn"].setAsInteger(l.FuyouRojinKbn);
        l1["FuyouTokuteiKbn"].setAsInteger(l.FuyouTokuteiKbn);
        l1["FuyouAddress"].setAsString(l.FuyouAddress);
        l1["FuyouKingaku"].setAsCurrency(double(l.FuyouKingaku));
        l1["FuyouKyoju"].setAsInteger(l.FuyouKyoju);
        l1["FuyouJigyo"].setAsCurrency(double(l.FuyouJigyo));
        l1["FuyouJiyu"].setAsString(l.FuyouJiyu);
        // The link is saved with the line, so the member's number is still found after the lines
        // have moved up.
        l1["FamilyRowID"].setAsInteger(l.FamilyRowID);
        l1.post();
    }
    db::Table l2(company, QStringLiteral("tFKNensyoList.db"));
    n = 0;
    for (const TNensyoListRec& l : FuyouRec.NensyoList) {
        if (funcTrim(l.NensyoSimei).isEmpty())
            continue;
        l2.append();
        l2["Syain"].setAsInteger(syainKey);
        l2["Row"].setAsInteger(++n);
        l2["NensyoSimei"].setAsString(l.NensyoSimei);
        l2["NensyoZokugara"].setAsString(l.NensyoZokugara);
        if (l.NensyoBirthDay > 0)
            l2["NensyoBirthDay"].setAsDateTime(l.NensyoBirthDay);
        l2["NensyoAddress"].setAsString(l.NensyoAddress);
        l2["NensyoKokugai"].setAsInteger(l.NensyoKokugai);
        l2["NensyoKingaku"].setAsCurrency(double(l.NensyoKingaku));
        l2["NensyoJiyu"].setAsString(l.NensyoJiyu);
        l2["FamilyRowID"].setAsInteger(l.FamilyRowID);
        l2.post();
    }
}

// The transaction covers the deletion of the lists, the header and the new lines together.
bool TFuyouKoujoClass::UpdateRecord(int syainKey)
{
    try {
        db::Database company(database_);
        db::Transaction tx(company);
        Write(company, syainKey);
        tx.commit();
        return true;
    } catch (const db::DbError& e) {
        report(e, "TFuyouKoujoClass.UpdateRecord");
    }
    return false;
}

// ------------------------------------------------------------ transfer

THokenTensoResult funcHokenTenso(const std::vector<THFKSyainRec>& employees, THFKSyainClass& syain,
                                 THokenKoujoClass& hoken, const std::function<void()>& step)
{
    THokenTensoResult r;
    for (const THFKSyainRec& e : employees) {
        // The refresh has to come first: it makes or renews the premium row that NenchoUpdate then
        // reads. Each step commits by itself, so a refreshed declaration stays even if the
        // transfer after it fails.
        const bool refreshed = syain.InsertRecord(e.SearchKey);
        if (!syain.Warning.isEmpty())
            funcMsgDlg(syain.Warning, MsgKind::Warning);
        // A failed refresh skips the transfer. Either failure puts the employee on the list by
        // code and name, and the loop goes on with the next one.
        if (!refreshed || !hoken.NenchoUpdate(e.SearchKey, &r.Changed))
            r.Failed << QStringLiteral("%1：%2").arg(funcTrim(e.SyainCD), e.SyainNM);
        if (step)
            step();
    }
    return r;
}

// Joins the result of another run onto this one, so that several groups of employees can be told
// in a single message.
void THokenTensoResult::operator+=(const THokenTensoResult& o)
{
    Failed << o.Failed;
    Changed.insert(Changed.end(), o.Changed.begin(), o.Changed.end());
}

void procHokenTensoTell(const THokenTensoResult& r)
{
    // Worked out before the branch because both outcomes use it. An empty text means there is no
    // change to tell: after failures the second message is then omitted, and on success only the
    // completion is shown.
    const QString changed = funcOutstandingMessage(r.Changed);
    // The completion is told only when every employee went through; what
    // went through is told all the same.
    if (!r.Failed.isEmpty()) {
        funcMsgDlg(QStringLiteral("次の社員は転送できませんでした。,") + r.Failed.join(QLatin1Char(',')), MsgKind::Error);
        if (!changed.isEmpty())
            funcMsgDlg(changed, MsgKind::Information);
        return;
    }
    funcMsgDlg(QStringLiteral("転送が完了しました。") + (changed.isEmpty() ? QString() : QLatin1Char(',') + changed),
               MsgKind::Information);
}

}  // namespace wd::yearend
