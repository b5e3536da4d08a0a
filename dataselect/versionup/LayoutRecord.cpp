/*
 * Works out what the tables of a folder looked like at an older data version by starting from the
 * present schema and taking recorded changes back. makeRecord lists, step by step, what each
 * version changed; stateAt undoes the steps newer than the version asked for, last change first,
 * and caches the result. The public lookups read tables out of that state, while changesOf hands
 * out a step's raw list. A record that does not fit the schema raises a logic_error when the
 * change concerned is undone.
 */
#include "dataselect/versionup/LayoutRecord.h"

#include "schema/CompanySchema.h"

#include <QHash>
#include <algorithm>
#include <map>
#include <stdexcept>

namespace wd::versionup {

using db::FieldDef;
using db::TableDef;

namespace {

// "Name##" for first..last, the #s standing for the number padded to as many
// digits; a single # for the plain number.
QStringList numbered(const QString& pattern, int first, int last)
{
    // The padding width is the number of #s, and it is a minimum: "SyahoMM##" gives SyahoMM01 to
    // SyahoMM12, while "KyuyoSo#" up to 12 gives KyuyoSo1 to KyuyoSo12. The #s must stand
    // together, as they are replaced as one run.
    QStringList out;
    const int hashes = int(pattern.count(QLatin1Char('#')));
    const QString run(hashes, QLatin1Char('#'));
    for (int n = first; n <= last; ++n)
        out.append(QString(pattern).replace(run, QStringLiteral("%1").arg(n, hashes, 10, QLatin1Char('0'))));
    return out;
}

// The left list is a copy, so joining lists inside a record entry changes neither operand.
QStringList operator+(QStringList a, const QStringList& b)
{
    a.append(b);
    return a;
}

// Names are enough here: undoing an addition just removes the fields, and their definitions come
// from the present schema.
LayoutChange add(const QString& table, const QStringList& fields)
{
    return {LayoutChange::AddFields, table, fields, {}, {}};
}

// A dropped field is no longer in the schema, so the record has to carry its whole old definition
// and the name of the field it stood behind.
LayoutChange dropped(const QString& table, const FieldDef& was, const QString& after)
{
    return {LayoutChange::DropFields, table, {}, {was}, after};
}

// Holds the definition from before the step; the one after it is whatever the newer state has.
LayoutChange retyped(const QString& table, const FieldDef& was)
{
    return {LayoutChange::Retype, table, {}, {was}, {}};
}

// wasAfter is the field's neighbour before the step, not after it. An empty name would mean that
// the field stood first.
LayoutChange moved(const QString& table, const QString& field, const QString& wasAfter)
{
    return {LayoutChange::MoveField, table, {field}, {}, wasAfter};
}

LayoutChange created(const QString& table)
{
    return {LayoutChange::CreateTable, table, {}, {}, {}};
}

LayoutChange indexAdded(const QString& table, const QString& index)
{
    return {LayoutChange::AddIndex, table, {index}, {}, {}};
}

// Steps must stay in ascending version order, because stateAt walks them from the back and stops
// at the first one that is not newer. Within a step the changes are undone from last to first, so
// a change that builds on another must be listed after it. The order of names inside one add does
// not matter, since each is looked up by name. A field added to the schema without an entry here
// would appear in the layouts of old versions too.
std::vector<StepLayouts> makeRecord()
{
    using db::fBoolean;
    using db::fCurrency;
    using db::fInteger;
    using db::fSmallint;
    using db::fString;

    std::vector<StepLayouts> r;
    r.push_back({103, {retyped("mSyain", fInteger("KikinNO"))}});
    r.push_back({104,
                 {add("tMeisai", {"SyoyoCalcuObj", "SyoyoKazeiObj"}),
                  add("tMeisaiInput", {"SyoyoCalcuInp", "SyoyoKazeiInp"})}});
    r.push_back({10501, {add("mKaisya", {"Version"})}});
    r.push_back({10602, {created("tSYainSort")}});
    // The retyped entries give the old form: before this step KoyouBCode was a string of 11 and
    // KoyoNO a string of 10.
    r.push_back({10703,
                 {add("mKaisya", {"KisoTaisyo"}), retyped("mKaisya", fString("KoyouBCode", 11)),
                  add("mSyain", {"KeisanKbn"}), retyped("mSyain", fString("KoyoNO", 10)),
                  add("mSimeSikyu", QStringList{"SyahoNen", "SyahoKaisiMM"} + numbered("SyahoMM##", 1, 12))}});
    r.push_back({10704, {add("mKaisya", {"CyousyuTaisyo"}), add("tMeisai", {"SyuugyoNissu", "SyukkinNissu"})}});
    {
        StepLayouts s{10705,
                      {add("mKoumoku", {"PrintFlg", "UseKubun11"}), created("tKmkLink"), created("tPMMente")}};
        // The attendance tables are taken from the schema, not named, so each one counts as
        // created by this step and none exists in a state below 10705. A table listed there must
        // not have a created entry elsewhere, or the second removal fails.
        for (const TableDef& t : schema::attendanceTables())
            s.changes.push_back(created(t.name));
        r.push_back(std::move(s));
    }
    r.push_back({10806,
                 {indexAdded("mSyain", "BSCodeIndex"), add("mKoumoku", {"SyahoKubun", "UseKubun12", "HasuuKubun2"}),
                  add("tSYainSort", {"NenchoHoken"}), created("tNenHkn")}});
    // The field comes before its index on purpose. Undone in reverse, the index goes first; the
    // other way round, undo would find InportCode still indexed and refuse to remove it.
    r.push_back({10908, {add("mSyain", {"InportCode"}), indexAdded("mSyain", "InportCodeIndex")}});
    r.push_back({10909,
                 {add("mKaisya", {"HonsitenKbn"}),
                  add("mBumon", QStringList{"BTel", "BPostCode", "BAddress1", "BAddress2", "BTanto", "BMailAddress1",
                                            "BMailKbn1", "HonsyaKbn", "SyoninKbn", "BMailAddress2", "BMailKbn2"}
                                    + numbered("BSousinFlg#", 1, 4) + numbered("BJusinFlg#", 1, 4)),
                  created("tSyoriNo"), add("tSGCont", {"SyouninUse"})}});
    r.push_back({11011,
                 {add("mSyain", QStringList{"MailAddress", "Password1"} + numbered("KyuyoSo#", 1, 12)
                                    + numbered("SyoyoSo#", 1, 4)
                                    + QStringList{"WorkDaysMonth", "WorkTimeDay", "WorkTimeMonth", "JyuzenY",
                                                  "JyuzenM", "SGKbn", "SGDateKbn", "SGJyusho", "SGJyushoKN",
                                                  "SGKouKaSyo", "SGKouHiHoken", "SGKokKaSyo", "SGKokHiHoken",
                                                  "SGSenKaSyo", "SGSenHiHoken", "SGKinsen", "SGGenbutu", "SGFuyou",
                                                  "SLDate", "SLGenin", "JHGoKokugai", "JHGoYubin", "JHGoJyusho",
                                                  "JHGoJyushoKN", "JHDate", "JHMaeKokugai", "JHMaeJyusho",
                                                  "JHMaeJyushoKN"})}});
    r.push_back({11215,
                 {add("mKaisya", {"NenchoKurikosi", "RoudouCode"}), add("mSyain", {"SyukouKbn"}),
                  created("tBeforeMeisai"), add("tSYainSort", {"BeforeMeisai"})}});
    {
        // NenchoKurikosi was added to mKaisya by 11215 and is dropped here. Going back, this step
        // puts it behind ResiTaxNo again, and undoing 11215 then finds it there to remove.
        StepLayouts s{11316,
                      {dropped("mKaisya", fCurrency("NenchoKurikosi"), QStringLiteral("ResiTaxNo")),
                       add("mKaisya", {"BShimeiKN", "KurikosiCyouka", "KurikosiKanpuMM", "KurikosiWay", "SyukeiTaisyo"}),
                       add("mKoumoku", {"YakuinHosyu", "UseKubun13"}), add("mReCount", {"BMEISAI"}),
                       created("tTaihiKbn"), created("tSyahoFD"),
                       add("tSGCont", {"TK_SYAIN", "TK_TIMECARD", "TK_DATE", "TK_SYUSSYA", "TK_GAISYUTU", "TK_MODORI",
                                       "TK_TAISYA", "TK_KEY", "TK_TITTLEKBN", "TK_FIELDSEP", "TK_TIMESEP"})}};
        for (const char* t : {"tChoReCnt", "tChoTai", "tChoHou", "tChoHouM", "tChoShi", "tChoShiM", "tChoJyo",
                              "tChoJyoM", "tChoAss", "tChoAssM", "tHouCho"})
            s.changes.push_back(created(QString::fromLatin1(t)));
        s.changes.push_back(add("mSyain", {"SGKokugai", "SGYubin", "JHMaeYubin"}));
        r.push_back(std::move(s));
    }
    r.push_back({11424, {add("mKaisya", {"PaidZenKuri"}), add("tYukyu", {"ZenZan"}), created("tSyoyoCalcu")}});
    {
        QStringList menu;
        // Gives ItemMei51, Koumoku51 and so on up to ItemMei60, Koumoku60: twenty fields.
        for (int n = 51; n <= 60; ++n)
            menu << QStringLiteral("ItemMei%1").arg(n) << QStringLiteral("Koumoku%1").arg(n);
        r.push_back({11425,
                     {add("tBeforeMeisai", {"PostKey"}), created("tBMFree"), created("tBMFreeItem"),
                      add("tPMMente", menu)}});
    }
    // SyahoKubun came in with 10806 as a Boolean, so states from 10806 up to this step show it
    // with that type.
    r.push_back({11526,
                 {add("mKaisya", {"KaigoSSRitu", "KaigoBSRitu", "KoukinSSRitu", "KoukinBSRitu", "KoukinSMax",
                                  "JidouTeateS", "IkujiRitu"}),
                  retyped("mKoumoku", fBoolean("SyahoKubun")), add("mSyain", {"Housyu", "KyusyokuEDay"}),
                  created("tSyoSoka")}});
    r.push_back({11627, {retyped("mOpInf", fInteger("OpCode")), retyped("mOpHist", fSmallint("OpCode"))}});
    {
        QStringList rates;
        // Eight suffixes times four kinds make 32 names, from KenkoRituSBT to KokinRituBA.
        for (const char* suffix : {"SBT", "SAT", "BBT", "BAT", "SB", "SA", "BB", "BA"})
            for (const char* kind : {"KenkoRitu", "KaigoRitu", "KonenRitu", "KokinRitu"})
                rates << QString::fromLatin1(kind) + QString::fromLatin1(suffix);
        QStringList link;
        for (int n = 1; n <= 20; ++n)
            link << QStringLiteral("Koujo%1").arg(n);
        r.push_back({11932,
                     {add("tSyaho", QStringList{"Housyu"} + rates
                                        + QStringList{"SyoukyuSaT", "SyoukyuTMM", "SyuHeikinTeijiW", "SyuHeikinZuijiW",
                                                      "SokyuSiharaiW", "SyoukyuSaTW", "SyoukyuTMMW", "SyoukyuSaW",
                                                      "SyoukyuMMW"}),
                      add("mKaisya", {"KenpoHasuu", "KonenHasuu", "KikinHasuu", "KoyouHasuu", "KenpoHasuuR",
                                      "KonenHasuuR", "KikinHasuuR", "KoyouHasuuR"}),
                      add("tSKoteiT", {"InputKbn", "KoteiTRec", "KoteiTCol"}), add("mSyain", {"SyoukyuMM"}),
                      add("tKmkLink", link)}});
    }
    r.push_back({12034, {add("mKoumoku", {"SokyuObj", "UseKubun14"})}});
    r.push_back({12035, {add("mKoumoku", {"SyoukyuLag"}), add("tBMFree", {"FreeItem2", "KoteiTRec", "KoteiTCol"})}});
    // The order of the two tNenHkn moves matters. In reverse, HaiguSyotoku first goes back behind
    // KigyouKyosai, and HaiguTokuKoujyo then follows it there. Swapped, HaiguTokuKoujyo would be
    // placed behind HaiguSyotoku's newer position and be left there when that field moves away.
    r.push_back({12136,
                 {add("mSimeSikyu", {"KabusokuOverKbn"}), moved("mSyain", "JHMaeYubin", "JHMaeKokugai"),
                  add("mSyain", {"KabusokuOverKbn", "KabusokuOverKin", "NenchoSyori", "KabusokuOverKinPrn"}),
                  add("tNenchoData", {"KigyouKyosaiK", "KokuminNenkin"}),
                  moved("tNenHkn", "HaiguTokuKoujyo", "HaiguSyotoku"), moved("tNenHkn", "HaiguSyotoku", "KigyouKyosai"),
                  add("tNenHkn", {"KigyouKyosaiK", "KokuminNenkin"})}});
    r.push_back({12338, {created("tMeisaiB"), add("tSyaho", {"IkujiFlg"})}});
    r.push_back({20248, {created("tBeforeHoken")}});
    r.push_back({20450,
                 {retyped("tSyaho", fString("Bikou", 20)),
                  add("mKaisya", {"KenpoSKRituT", "KenpoBKRituT", "KenpoSSRituT", "KenpoBSRituT", "ShikyuRituS",
                                  "IkujiRituS"}),
                  add("mSyain", {"KenkoHokenT", "KenkoHokenT_Org"})}});
    r.push_back({20552,
                 {retyped("tChoJyoM", fInteger("Suuryo")), retyped("tChoAssM", fInteger("Suuryo")),
                  add("tNenHkn", numbered("Tekiyo#", 1, 3))}});
    r.push_back({20553, {add("tFamily", {"Gensen"})}});
    r.push_back({20554, {add("tFamily", {"Sinsei"})}});
    r.push_back({20656, {created("tHoken"), add("mKaisya", {"Todohuken"}), add("mSyain", {"Todohuken"})}});
    r.push_back({20757,
                 {add("mSimeSikyu", {"KabusokuAllClear", "KabusokuSikyuKbn", "ClearMonth"}),
                  add("mSyain", {"KabusokuAllClear", "KabusokuSikyuKbn", "ClearMonth"})}});
    r.push_back({20858,
                 {add("tSGKLink", {"KekinTime", "YukyuTime", "DaitaiDay", "DaitaiTime", "Normal45Time", "Sinya45Time",
                                   "Normal60Time", "Sinya60Time", "DaitaiDayJ", "BeforeDaitaiJ", "AfterDaitaiJ"}),
                  add("tYukyu", {"TimeDays", "ZanTime", "FuyoFlg"})}});
    r.push_back({100000, {add("tSyaho", {"NonHousyuChg"}), add("mKaisya", {"NendoNo"})}});
    r.push_back({100002, {add("mSyain", {"RSDate"})}});
    r.push_back({200003,
                 {add("tSyaho", {"JyuzenY", "JyuzenM", "JyuzenYear", "JyuzenMonth"}),
                  add("tBeforeHoken", {"HousyuKin", "KisoDays"}),
                  add("tHouCho", QStringList{"TeisyutuKbn"} + numbered("TeisyutuType#", 1, 6)
                                     + numbered("TeisyutuBaitai#", 1, 6) + QStringList{"YouhiKbn"}),
                  add("mKaisya", {"CShimeiKana", "ZeirisiCoName", "ZeirisiCode"})}});
    r.push_back({300002, {add("tSyaho", {"NenkanHeikin", "NenkanHeikinFlg"})}});
    {
        const QStringList yearEnd{"ISeimeiHoken2", "KaigoHoken", "KaigoKoujyo", "NenkinHoken2", "Tekiyo4"};
        r.push_back({300003,
                     {add("mSyain", {"ChosyuKbn", "JyutakuKariire1", "JyutakuKariireKbn1", "RSDate2",
                                     "JyutakuKariire2", "JyutakuKariireKbn2"}),
                      add("tNenchoData", yearEnd), add("tNenHkn", yearEnd)}});
    }
    r.push_back({400002, {created("tWMSyain"), created("tWebMeisai")}});
    r.push_back({400003,
                 {add("mSyain", {"JyutakuKariireZan1", "JyutakuKariireZan2"}),
                  add("tNenchoData", {"Miharaikin", "Michosyukin"}), add("tNenHkn", {"Miharaikin", "Michosyukin"})}});
    r.push_back({500001,
                 {created("tZRCtrl"), created("tZRSyokumu"), created("tZRSiwake"), created("tZRSiwakeKmk"),
                  created("tZRSyain")}});
    r.push_back({500002,
                 {created("tHokenKoujo"), created("tFuyouKoujo"), created("tFKFuyouList1"), created("tFKNensyoList"),
                  add("tNenchoData", {"TukinSeisanKin", "TukinSeisan"}),
                  add("tNenHkn", {"TukinSeisanKin", "TukinSeisan"})}});
    r.push_back({600001,
                 {add("mSyain", {"MNum"}), add("tFamily", {"MNum"}),
                  add("tHokenKoujo", {"NenkinUketoriNM1d", "NenkinUketoriNM2d", "NenkinUketoriNM3d"}),
                  add("tFuyouKoujo", {"HaigusyaKyoju", "HaigusyaJigyo"}),
                  add("tFKFuyouList1", {"FuyouKyoju", "FuyouJigyo"}), add("tFKNensyoList", {"NensyoKokugai"}),
                  add("mKaisya", {"MNUse", "MNum", "MNPW"}), created("tMNLog")}});
    r.push_back({600002, {add("tHouCho", {"HontenIkatuKbn"})}});
    {
        StepLayouts s{700001,
                      {add("mSyain", {"ZenAddress", "ZenTaisyoku", "JyutakuTokutei1", "JyutakuTokutei2",
                                      "JyutakuKoujyoCnt"}),
                       add("tFamily", {"KyojuKbn"})}};
        // Eight retypes, Tekiyo1 to Tekiyo4 in both tables, each a string of 70 before this step.
        // Undoing 300003 and 20552 later removes the ones that those steps added.
        for (const char* t : {"tNenchoData", "tNenHkn"})
            for (const QString& f : numbered("Tekiyo#", 1, 4))
                s.changes.push_back(retyped(QString::fromLatin1(t), fString(f, 70)));
        r.push_back(std::move(s));
    }
    // Besides the columns of the last step, the fields the program's own
    // tables have gained since: they come with the last step too.
    r.push_back({700005,
                 {add("tFamily", {"Kana"}), add("tChoTai", {"KokugaiKbn"}), add("tChoHou", {"KokugaiKbn", "MNum"}),
                  add("tChoShi", {"KokugaiKbn", "HKKbn", "MNum", "AssKokugaiKbn", "AssHKKbn", "AssMNum"}),
                  add("tChoJyo", {"KokugaiKbn", "MNum", "AssKokugaiKbn", "AssMNum"}),
                  add("tChoAss", {"KokugaiKbn", "HKKbn", "MNum"}), add("tHokenKoujo", {"HaiguSokin"}),
                  add("tFuyouKoujo", {"FuyouKana7", "FuyouKana8"}), add("tFamily", {"Syotoku", "HikyojuJiyu"}),
                  add("tBeforeHoken", {"KenpoSyoyoHyojun"}), add("tFuyouSet", {"IppanU23", "HitorioyaKbn"}),
                  add("tNenchoData", {"SonotaSyotoku", "SyotokuChosei", "TokuteiSinzoku"}),
                  add("tNenHkn", {"SonotaSyotoku"}), add("tHokenKoujo", {"KyuyoMitumori", "SonotaMitumori"}),
                  add("tFKFuyouList1", {"FamilyRowID"}), add("tFKNensyoList", {"FamilyRowID"})}});
    return r;
}

// Makes "mKoumoku.DB", " mkoumoku " and "mKoumoku" the same hash key, so callers may pass a table
// name with or without the extension.
QString key(const QString& table)
{
    QString k = table.trimmed().toLower();
    if (k.endsWith(QLatin1String(".db")))
        k.chop(3);
    return k;
}

// A negative result means that the table has no such field; callers test for it before using the
// place as an index.
int fieldAt(const TableDef& t, const QString& name)
{
    return t.fieldIndex(name);
}

// Does not return, so the callers can go on using the place or iterator they have just checked.
[[noreturn]] void broken(const LayoutChange& c, const QString& what)
{
    throw std::logic_error(QStringLiteral("layout record: %1 of %2").arg(what, c.table).toStdString());
}

// The tables of a folder at one data version, by lower-case name.
struct State {
    QHash<QString, TableDef> tables;
};

// An empty name puts the field at the front. Otherwise the named field must be in the table at
// this point of the undoing, which may differ from the present schema.
void insertAfter(TableDef& t, const FieldDef& f, const QString& after, const LayoutChange& c)
{
    if (after.isEmpty()) {
        t.fields.insert(t.fields.begin(), f);
        return;
    }
    const int at = fieldAt(t, after);
    if (at < 0)
        broken(c, QStringLiteral("no field %1").arg(after));
    t.fields.insert(t.fields.begin() + at + 1, f);
}

// Takes one change back: the state before the step.
void undo(State& s, const LayoutChange& c)
{
    const QString k = key(c.table);
    // Handled before the lookup below because the whole table goes, including fields it had from
    // the start. The removal also fails when the schema has no table of that name.
    if (c.kind == LayoutChange::CreateTable) {
        if (!s.tables.remove(k))
            broken(c, QStringLiteral("table created twice"));
        return;
    }
    auto it = s.tables.find(k);
    if (it == s.tables.end())
        broken(c, QStringLiteral("no table"));
    TableDef& t = *it;
    switch (c.kind) {
    case LayoutChange::AddFields:
        for (const QString& name : c.fields) {
            const int at = fieldAt(t, name);
            if (at < 0)
                broken(c, QStringLiteral("no field %1").arg(name));
            // An index must not outlive its field. One over an added field has to be recorded by a
            // later change, so that it is gone by now; if it is still here, the record lacks that
            // entry or has it in the wrong place.
            for (const db::IndexDef& ix : t.indexes)
                for (const QString& f : ix.fields)
                    if (f.compare(name, Qt::CaseInsensitive) == 0)
                        broken(c, QStringLiteral("index %1 on added field %2").arg(ix.name, name));
            t.fields.erase(t.fields.begin() + at);
        }
        break;
    case LayoutChange::DropFields: {
        // The fields go back as one run, each behind the one before it: A and B dropped from
        // behind X give X, A, B again.
        QString after = c.after;
        for (const FieldDef& f : c.defs) {
            insertAfter(t, f, after, c);
            after = f.name;
        }
        break;
    }
    case LayoutChange::Retype: {
        const int at = fieldAt(t, c.defs.front().name);
        if (at < 0)
            broken(c, QStringLiteral("no field %1").arg(c.defs.front().name));
        // The old definition replaces the present one at the same place, but the name keeps the
        // spelling that the table has now, not the record's.
        FieldDef was = c.defs.front();
        was.name = t.fields[size_t(at)].name;
        t.fields[size_t(at)] = was;
        break;
    }
    case LayoutChange::MoveField: {
        const int at = fieldAt(t, c.fields.front());
        if (at < 0)
            broken(c, QStringLiteral("no field %1").arg(c.fields.front()));
        // The definition is copied before the erase, and the old neighbour is looked up after it.
        // That way insertAfter works with places that no longer count the moved field.
        const FieldDef f = t.fields[size_t(at)];
        t.fields.erase(t.fields.begin() + at);
        insertAfter(t, f, c.after, c);
        break;
    }
    case LayoutChange::AddIndex: {
        auto ix = std::find_if(t.indexes.begin(), t.indexes.end(), [&](const db::IndexDef& i) {
            return i.name.compare(c.fields.front(), Qt::CaseInsensitive) == 0;
        });
        if (ix == t.indexes.end())
            broken(c, QStringLiteral("no index %1").arg(c.fields.front()));
        t.indexes.erase(ix);
        break;
    }
    // Already dealt with above; the case is there so that the switch names each kind.
    case LayoutChange::CreateTable:
        break;
    }
}

// Returns a reference into the cache. Entries of a std::map stay where they are when others are
// added, so a reference from an earlier call stays good while states for further versions are
// built.
const State& stateAt(int version)
{
    static std::map<int, State> cache;
    const std::vector<StepLayouts>& record = layoutRecord();
    // Every version between two steps has the layouts of the lower one.
    int settled = 0;
    // As the versions ascend, the last match is the highest step not above the version: 11000
    // settles at 10909. A version below the first step leaves 0, and then the whole record is
    // undone. Caching by the settled number lets all versions between two steps share one state.
    for (const StepLayouts& s : record)
        if (s.version <= version)
            settled = s.version;
    if (version >= record.back().version)
        settled = record.back().version;
    auto found = cache.find(settled);
    if (found != cache.end())
        return found->second;
    State s;
    // The present schema is the state after the last step, so for the newest version nothing is
    // undone.
    for (const schema::PayrollTable& t : schema::payrollTables())
        s.tables.insert(key(t.def.name), t.def);
    for (const TableDef& t : schema::attendanceTables())
        s.tables.insert(key(t.name), t);
    // Newest step first, and last change first within it. The settled step itself stays in place,
    // since a folder at that version already has its changes.
    for (auto step = record.rbegin(); step != record.rend() && step->version > settled; ++step)
        for (auto c = step->changes.rbegin(); c != step->changes.rend(); ++c)
            undo(s, *c);
    return cache.emplace(settled, std::move(s)).first->second;
}

}  // namespace

// Built on the first call and kept for the life of the program, so references to the record and
// its steps stay valid.
const std::vector<StepLayouts>& layoutRecord()
{
    static const std::vector<StepLayouts> record = makeRecord();
    return record;
}

// Gives a copy, or nothing if the table did not exist yet. tSYainSort is missing at 10501; at
// 10602 it is there, but without NenchoHoken and BeforeMeisai, which 10806 and 11215 added.
std::optional<TableDef> layoutAt(const QString& table, int version)
{
    const State& s = stateAt(version);
    auto it = s.tables.find(key(table));
    if (it == s.tables.end())
        return std::nullopt;
    return *it;
}

std::vector<TableDef> payrollTablesAt(int version)
{
    const State& s = stateAt(version);
    std::vector<TableDef> out;
    // The schema's list is walked rather than the hash, whose order is not defined, so the result
    // keeps the schema's order. Tables that did not exist at the version are passed over.
    for (const schema::PayrollTable& t : schema::payrollTables()) {
        auto it = s.tables.find(key(t.def.name));
        if (it != s.tables.end())
            out.push_back(*it);
    }
    return out;
}

// Empty for a version below 10705, the step that creates these tables.
std::vector<TableDef> attendanceTablesAt(int version)
{
    const State& s = stateAt(version);
    std::vector<TableDef> out;
    for (const TableDef& t : schema::attendanceTables()) {
        auto it = s.tables.find(key(t.name));
        if (it != s.tables.end())
            out.push_back(*it);
    }
    return out;
}

// Needs the exact version of a step and does not settle on a lower one: 11000 gives an empty list
// here, although layoutAt answers for it with the layouts of 10909. The changes come in recorded
// order, the reverse of the order in which they are undone.
std::vector<LayoutChange> changesOf(int stepVersion)
{
    for (const StepLayouts& s : layoutRecord())
        if (s.version == stepVersion)
            return s.changes;
    return {};
}

}  // namespace wd::versionup
