/*
 * Writes the first rows of a new company's payroll tables. procDataMake checks the setup
 * parameters, takes the program version, reads and cross-checks the initial-data files, and works
 * out the rates and the calendar, all before it opens the database. It then fills table after
 * table inside one unit of work and commits at the end. The order matters: the counter row comes
 * first because keys are taken from it, and pay items and unit prices come before the table that
 * joins them. Problems with the input are thrown, while database errors are reported and give
 * false.
 */
#include "schema/DataMake.h"

#include "foundation/core/uFunction.h"
#include "foundation/core/uGfunc.h"
#include "platform/db/Query.h"
#include "schema/InitDataFile.h"
#include "schema/InitSGTable.h"

#include <QSet>

namespace wd::schema {

namespace {

// The width is a minimum, filled with zeros: numbered("KyuyoSikyu", 3, 2) gives "KyuyoSikyu03",
// while the default width gives "Set3" and also "KyuyoStart12". It must match the way the table
// spells its field names.
QString numbered(const char* prefix, int n, int width = 1)
{
    return QLatin1String(prefix) + QStringLiteral("%1").arg(n, width, 10, QLatin1Char('0'));
}

// One new row of a table, field by field; post() stores it.
class NewRow {
public:
    // The row is begun by the constructor and there is no destructor to finish it, so every path
    // that should store the row has to end in post(). For several rows, make a new NewRow for
    // each.
    explicit NewRow(db::Table& t) : t_(t) { t_.append(); }
    NewRow& integer(const QString& f, qint64 v)
    {
        t_.field(f).setAsInteger(v);
        return *this;
    }
    NewRow& flag(const QString& f, bool v)
    {
        t_.field(f).setAsBoolean(v);
        return *this;
    }
    NewRow& real(const QString& f, double v)
    {
        t_.field(f).setAsFloat(v);
        return *this;
    }
    NewRow& text(const QString& f, const QString& v)
    {
        t_.field(f).setAsString(v);
        return *this;
    }
    NewRow& date(const QString& f, TDateTime v)
    {
        t_.field(f).setAsDateTime(v);
        return *this;
    }
    // Calls set once for each name with this row and the name, and ignores what it returns. It
    // lets a group of fields share one value without breaking the chain.
    template <class Fn>
    NewRow& each(std::initializer_list<const char*> names, Fn set)
    {
        for (const char* n : names)
            set(*this, QLatin1String(n));
        return *this;
    }
    void post() { t_.post(); }

private:
    // Only a reference, so the table has to outlive the row.
    db::Table& t_;
};

// 99 is the setup value for the last day of a month. funcSetupParamsProblem lets through only 1 to
// 27 and 99, so any other day exists in every month.
bool isMonthEnd(int day)
{
    return day == 99;
}

TDateTime dayOf(int year, int month, int day)
{
    // The month end is worked out for the given year: day 99 in February 2024 gives the 29th, in
    // February 2023 the 28th.
    return encodeDate(year, month, isMonthEnd(day) ? daysInMonth(year, month) : day);
}

// How each initial-data file maps onto its table: column c fills field
// firstField + c, converted by the field's type.
struct FileLayout {
    const char* file;
    const char* table;
    int firstField;
    int columns;
};
// The first field leaves room for the keys that loadFile writes from a counter: one field for
// items, unit prices and layouts, two for the fee table (SearchKey and TesuuGroup). MeiPnt starts
// at field 0 because its own column 0 is the key. A change to a table's leading fields has to be
// followed here.
constexpr FileLayout kKmkInit{"KmkInit.txt", "mKoumoku.db", 1, 55};
constexpr FileLayout kKtnInit{"KtnInit.txt", "mKeisanT.db", 1, 10};
constexpr FileLayout kMdnInit{"MdnInit.txt", "tMeisaiDesign.DB", 1, 182};
constexpr FileLayout kGtrInit{"GtrInit.txt", "tGinkouTesuu.db", 2, 7};
constexpr FileLayout kMeiPnt{"MeiPnt.txt", "tMeisaiKmkPoint.DB", 0, 194};
constexpr int kPrnMenuEntries = 60;
constexpr int kPrnMenuUsed = 57;  // menu numbers the print menus show

// The attendance, payment and deduction items each of the twenty item
// links joins.
constexpr int kItemLinks[20][3] = {
    {79, 90, 104}, {80, 91, 105},  {81, 92, 106},  {82, 93, 107},  {83, 94, 108},
    {84, 95, 109}, {85, 96, 110},  {86, 97, 111},  {87, 98, 0},    {88, 99, 0},
    {89, 100, 0},  {112, 101, 0},  {113, 102, 0},  {114, 103, 0},  {119, 121, 0},
    {120, 122, 0}, {115, 123, 0},  {116, 124, 0},  {117, 125, 0},  {118, 0, 0},
};

// The six files, read whole before the first row is written.
struct InitData {
    std::vector<InitDataLine> kmk, ktn, mdn, gtr, meiPnt, prnMenu;
};

// Every data line is a record the company needs: an empty file is damage.
void requireLines(const std::vector<InitDataLine>& lines, const char* file)
{
    if (lines.empty())
        throw InitDataError(QStringLiteral("初期値ファイルにデータがありません。<%1 1行目>").arg(QLatin1String(file)));
}

// The file holds at least `needed` data lines: the program names record
// `needed` of it by number.
void requireRecord(const std::vector<InitDataLine>& lines, const char* file, int needed)
{
    requireLines(lines, file);
    requireInitDataRecords(lines, QLatin1String(file), needed);
}

// A key a line names must be a record of the file it points at; 0 names
// none, which only an optional key may.
void requireKey(const InitDataLine& line, int col, int count, const char* file, const char* target, bool optional = true)
{
    // A mandatory key is always held to 1 to count, so 0 fails; an optional one is let through
    // when it is 0. With 10 layouts, key 11 fails either way.
    const int key = line.number(col);
    if ((key != 0 || !optional) && (key < 1 || key > count))
        throw InitDataError(QStringLiteral("初期値ファイルが%1にない番号%2を指しています。<%3 %4行目>")
                                .arg(QLatin1String(target))
                                .arg(key)
                                .arg(QLatin1String(file))
                                .arg(line.lineNo));
}

// The pay items the program links by number: the item links and the
// attendance links.
int highestLinkedItem()
{
    // The zeros in kItemLinks mean no item and cannot raise the maximum. The table's highest
    // number is 125, so KmkInit.txt needs at least 125 data lines, or more if the attendance links
    // name a higher item.
    int highest = 0;
    for (const auto& link : kItemLinks)
        highest = std::max({highest, link[0], link[1], link[2]});
    return std::max(highest, funcAttendanceLinkedItemMax());
}

// The checks run from coarse to fine, and the later ones lean on the earlier: lines must exist,
// then have all their columns, before the uniqueness and key checks pick out single columns. Any
// failure leaves by exception, so a returned InitData has passed them all.
InitData readInitData()
{
    // Version.ini is read leniently where the program version is taken;
    // here, before a company is made from the installation, its bytes are
    // held to what every initial-data file must be.
    readInitDataFile(initDataPath(QStringLiteral("Version.ini")));
    InitData d;
    d.kmk = readInitDataFile(initDataPath(QLatin1String(kKmkInit.file)));
    d.ktn = readInitDataFile(initDataPath(QLatin1String(kKtnInit.file)));
    d.mdn = readInitDataFile(initDataPath(QLatin1String(kMdnInit.file)));
    d.gtr = readInitDataFile(initDataPath(QLatin1String(kGtrInit.file)));
    d.meiPnt = readInitDataFile(initDataPath(QLatin1String(kMeiPnt.file)));
    d.prnMenu = readInitDataFile(initDataPath(QStringLiteral("PrnMenu.txt")));

    // What other records name by number must be there: a short or empty
    // file would make a company whose links and layouts point at nothing.
    requireRecord(d.kmk, kKmkInit.file, highestLinkedItem());
    requireLines(d.ktn, kKtnInit.file);
    requireLines(d.mdn, kMdnInit.file);
    requireLines(d.gtr, kGtrInit.file);
    requireLines(d.meiPnt, kMeiPnt.file);
    requireLines(d.prnMenu, "PrnMenu.txt");
    // A file cut short ends in a line without its last columns; checked
    // here, before the company's folder is made.
    requireInitDataColumns(d.kmk, kKmkInit.columns);
    requireInitDataColumns(d.ktn, kKtnInit.columns);
    requireInitDataColumns(d.mdn, kMdnInit.columns);
    requireInitDataColumns(d.gtr, kGtrInit.columns);
    requireInitDataColumns(d.meiPnt, kMeiPnt.columns);
    // Column 0 is the entry's name and column 1 its flag. This file has no FileLayout because its
    // lines become fields of one row, not rows of their own; see writePrnMenu.
    requireInitDataColumns(d.prnMenu, 2);
    // A line repeated where each line is a record of its own: an item, a
    // fee group, a layout, a layout's order, a menu entry named twice.
    requireInitDataUnique(d.kmk, QStringLiteral("項目記号"), [](const InitDataLine& l) { return l.text(3); });
    requireInitDataUnique(d.gtr, QStringLiteral("手数料名"), [](const InitDataLine& l) { return l.text(0); });
    requireInitDataUnique(d.mdn, QStringLiteral("明細書名"), [](const InitDataLine& l) { return l.text(1); });
    // The key is compared as a number. Together with the checks below (at least as many lines as
    // layouts, and each key from 1 to the number of layouts) this leaves exactly one order line
    // for each layout: with 3 layouts the keys must be 1, 2 and 3, in any order.
    requireInitDataUnique(d.meiPnt, QStringLiteral("明細書キー"), [](const InitDataLine& l) { return QString::number(l.number(0)); });
    requireInitDataUnique(d.prnMenu, QStringLiteral("印刷メニュー名"), [](const InitDataLine& l) { return l.text(0); });
    // Each layout has its order of items, and every menu entry the program
    // uses is there.
    if (d.meiPnt.size() < d.mdn.size())
        throw InitDataError(QStringLiteral("初期値ファイルに明細レイアウト%1の項目順がありません。<%2>")
                                .arg(d.meiPnt.size() + 1)
                                .arg(QLatin1String(kMeiPnt.file)));
    // at(kPrnMenuEntries) is the first line too many: index 60 is the 61st entry, and the message
    // gives its line number in the file.
    if (int(d.prnMenu.size()) > kPrnMenuEntries)
        throw InitDataError(QStringLiteral("印刷メニューの初期値が%1件を超えています。<PrnMenu.txt %2行目>")
                                .arg(kPrnMenuEntries)
                                .arg(d.prnMenu.at(kPrnMenuEntries).lineNo));
    requireInitDataRecords(d.prnMenu, QStringLiteral("PrnMenu.txt"), kPrnMenuUsed);
    for (const InitDataLine& line : d.prnMenu)
        requireInitDataNumber(line, 1);
    // Items carry no key in the file. loadFile numbers them from 1 in line order, so the line
    // count is also the highest valid item key.
    const int items = int(d.kmk.size());
    // In a layout line the item keys stand in the even columns from 2 to 180; 0 there means no
    // item. The odd columns are not keys and are not checked here.
    for (const InitDataLine& line : d.mdn)
        for (int col = 2; col < kMdnInit.columns; col += 2)
            requireKey(line, col, items, kMdnInit.file, kKmkInit.file);
    for (const InitDataLine& line : d.meiPnt) {
        // Each line is the order of one layout, which it must name.
        requireKey(line, 0, int(d.mdn.size()), kMeiPnt.file, kMdnInit.file, false);
        // After the layout key, each of the columns 1 to 193 is an item key or 0.
        for (int col = 1; col < kMeiPnt.columns; ++col)
            requireKey(line, col, items, kMeiPnt.file, kKmkInit.file);
    }
    return d;
}

// A row per data line; the key from the counter (written into every field
// of keyFields), or from column 0 when there is no counter.
void loadFile(const db::Database& db, RecordCounter& counters, const FileLayout& layout,
              const std::vector<InitDataLine>& lines, const char* counter, QStringList keyFields)
{
    db::Table t(db, QLatin1String(layout.table));
    for (const InitDataLine& line : lines) {
        t.append();
        // One number is taken for each line and shared by all key fields, so a fee row has the
        // same value in SearchKey and TesuuGroup. Keys follow the order of the lines, which is
        // what lets other files and kItemLinks name a record by its position.
        if (counter) {
            const int key = counters.take(QLatin1String(counter));
            for (const QString& f : keyFields)
                t.field(f).setAsInteger(key);
        }
        // With a first field of 2 and 7 columns, the line fills fields 2 to 8 and leaves the keys
        // in fields 0 and 1 alone.
        setFieldsFromLine(t, layout.firstField, layout.columns, line);
        t.post();
    }
}

// The one row of a table whose fields after SearchKey all start at 0.
void writeZeroRow(const db::Database& db, const QString& table)
{
    db::Table t(db, table);
    NewRow row(t);
    row.integer(QStringLiteral("SearchKey"), 1);
    // Field 0 is left out because it holds the key just set. The loop goes by the table's own
    // field list, so a field added to the layout starts at 0 too; every field after the key has to
    // accept an integer.
    for (int i = 1; i < t.fieldCount(); ++i)
        row.integer(t.fieldDef(i).name, 0);
    row.post();
}

// Step 1: every counter 0, so keys start at 1 in the order rows are written.
void writeReCount(const db::Database& db)
{
    writeZeroRow(db, QStringLiteral("mReCount.db"));
}

// The eight rates of a prefecture into the fields named in the order of
// tHoken's: basic and specific of salaries, then of bonuses, each employee
// then employer.
void putPrefectureRates(NewRow& row, const kubun::PrefectureRates& p, const std::array<const char*, 8>& fields)
{
    // Rates and field names are paired by position alone. The name lists in writeKaisya and
    // writeHoken must keep this order, as a swapped pair would raise no error.
    const double rates[] = {p.kihonKyuyoS, p.kihonKyuyoB, p.tokuteiKyuyoS, p.tokuteiKyuyoB,
                            p.kihonSyoyoS, p.kihonSyoyoB, p.tokuteiSyoyoS, p.tokuteiSyoyoB};
    for (size_t i = 0; i < fields.size(); ++i)
        row.real(QLatin1String(fields[i]), rates[i]);
}

void writeKaisya(const db::Database& db, const QStringList& p, int dataVersion, const kubun::RatesInForce& rates)
{
    // Kind "0" takes the company name, kana and year display from the parameters; with "1" the
    // texts stay empty and the display is 0. Year, month, HonsitenKbn and NendoNo come from the
    // parameters in both cases.
    const bool withSettings = p.at(SetupParam::Kind) == QLatin1String("0");
    // Prefecture codes count from 1 and the list from 0, so this relies on the list being in code
    // order.
    const kubun::PrefectureRates& home = rates.prefectures.at(kDefaultPrefecture - 1);
    db::Table t(db, QStringLiteral("mKaisya.db"));
    // DonyuNen packs the starting year and month into one number: 2024 and 4 give 202404. The
    // pension and care rates each go into two fields, and the three employment entries go, in
    // order, to the Ippan, Nourin and Kensetu fields.
    NewRow row(t);
    // Texts not set here (address, office and insurer codes ...) stay empty.
    row.integer(QStringLiteral("Searchkey"), 1)
        .integer(QStringLiteral("Version"), dataVersion)
        .integer(QStringLiteral("HonsitenKbn"), funcStrToInt(p.at(SetupParam::Honsiten)))
        .text(QStringLiteral("Content"), withSettings ? p.at(SetupParam::Name) : QString())
        .text(QStringLiteral("KaisyaMei"), withSettings ? p.at(SetupParam::Name) : QString())
        .text(QStringLiteral("KaisyaKana"), withSettings ? p.at(SetupParam::Kana) : QString())
        .integer(QStringLiteral("GengoKubun"), withSettings ? funcStrToInt(p.at(SetupParam::YearDisplay)) : 0)
        .integer(QStringLiteral("SyoriNen"), funcStrToInt(p.at(SetupParam::Year)))
        .integer(QStringLiteral("DonyuNen"),
                 funcStrToInt(p.at(SetupParam::Year)) * 100 + funcStrToInt(p.at(SetupParam::Month)))
        .text(QStringLiteral("NendoNo"), p.at(SetupParam::NendoNo))
        .each({"BTaikei", "BYakusyoku", "CSyozokuCode", "ResiTaxNo", "KurikosiKanpuMM", "KurikosiWay",
               "KihonKyuHasuu", "ShikyuHasuu", "HasuuWay", "HasuuTani", "TimeTani", "PaperKind",
               "HokenryoKind", "KisoNissu", "SyotokuWay", "KijyunKubun"},
              [](NewRow& r, const QString& f) { r.integer(f, 0); })
        .real(QStringLiteral("KurikosiCyouka"), 0)
        .flag(QStringLiteral("PaidKubun"), true)
        .integer(QStringLiteral("PaidMaxDays"), 20)
        .real(QStringLiteral("WorkDaysMonth"), 22)
        .real(QStringLiteral("WorkTimeDay"), 8)
        .real(QStringLiteral("WorkTimeMonth"), 176)
        .integer(QStringLiteral("GengakuHasuu"), 2)
        .integer(QStringLiteral("KoujoHasuu"), 2)
        .each({"KenpoJoin", "KounenJoin", "KoyouJoin", "RousaiJoin", "IppanUse", "NourinUse", "KensetuUse"},
              [](NewRow& r, const QString& f) { r.flag(f, true); })
        .each({"KoukinJoin", "KaigoKubun", "PaidZenKuri", "MNUse"},
              [](NewRow& r, const QString& f) { r.flag(f, false); })
        .each({"KounenSKRitu", "KounenSSRitu"}, [&](NewRow& r, const QString& f) { r.real(f, rates.pension.insured); })
        .each({"KounenBKRitu", "KounenBSRitu"}, [&](NewRow& r, const QString& f) { r.real(f, rates.pension.employer); })
        .each({"KoukinSRitu", "KoukinBRitu", "KoukinSSRitu", "KoukinBSRitu", "IkujiRitu", "IkujiRituS"},
              [](NewRow& r, const QString& f) { r.real(f, 0); })
        .real(QStringLiteral("KoukinSMax"), 1500000)
        .real(QStringLiteral("JidouTeate"), rates.childContribution.employer)
        .real(QStringLiteral("JidouTeateS"), rates.childContribution.employer)
        .each({"KaigoSRitu", "KaigoSSRitu"}, [&](NewRow& r, const QString& f) { r.real(f, rates.care.insured); })
        .each({"KaigoBRitu", "KaigoBSRitu"}, [&](NewRow& r, const QString& f) { r.real(f, rates.care.employer); })
        .each({"KisoTaisyo", "CyousyuTaisyo", "SyukeiTaisyo", "IppanWay", "NourinWay", "KensetuWay",
               "KenpoHasuu", "KonenHasuu", "KikinHasuu", "KoyouHasuu"},
              [](NewRow& r, const QString& f) { r.integer(f, 1); })
        .real(QStringLiteral("IppanSRitu"), rates.employment[0].insured)
        .real(QStringLiteral("IppanBRitu"), rates.employment[0].employer)
        .real(QStringLiteral("NourinSRitu"), rates.employment[1].insured)
        .real(QStringLiteral("NourinBRitu"), rates.employment[1].employer)
        .real(QStringLiteral("KensetuSRitu"), rates.employment[2].insured)
        .real(QStringLiteral("KensetuBRitu"), rates.employment[2].employer)
        .real(QStringLiteral("RousaiBRitu"), 5.5)
        .real(QStringLiteral("ShikyuRitu"), 40.0)
        .real(QStringLiteral("ShikyuRituS"), 40.0)
        .each({"KenpoHasuuR", "KonenHasuuR", "KikinHasuuR", "KoyouHasuuR"},
              [](NewRow& r, const QString& f) { r.real(f, 50.1); })
        .integer(QStringLiteral("Todohuken"), kDefaultPrefecture);
    // The company's health rates are those of its prefecture.
    putPrefectureRates(row, home, {"KenpoSKRitu", "KenpoBKRitu", "KenpoSKRituT", "KenpoBKRituT", "KenpoSSRitu",
                                   "KenpoBSRitu", "KenpoSSRituT", "KenpoBSRituT"});
    row.post();
}

void writeSimeSikyu(const db::Database& db, const QStringList& p, const SimeSikyuCalendar& cal)
{
    db::Table t(db, QStringLiteral("mSimeSikyu.db"));
    NewRow row(t);
    row.integer(QStringLiteral("SearchKey"), 1)
        .text(QStringLiteral("GroupeCode"), QString())
        .text(QStringLiteral("GroupeMei"), QString())
        .integer(QStringLiteral("Simebi"), funcStrToInt(p.at(SetupParam::ClosingDay)))
        .integer(QStringLiteral("Sikyubi"), funcStrToInt(p.at(SetupParam::PayDay)))
        .integer(QStringLiteral("KyuyoKaisiMM"), funcStrToInt(p.at(SetupParam::Month)))
        .integer(QStringLiteral("SyahoKaisiMM"), cal.syahoKaisiMM)
        .integer(QStringLiteral("SyahoNen"), cal.syahoNen);
    // The calendar's arrays start at 0 and the field names at 01: month 3 reads index 2 and writes
    // KyuyoSikyu03, KyuyoSimebi03 and SyahoMM03.
    for (int m = 1; m <= 12; ++m) {
        row.date(numbered("KyuyoSikyu", m, 2), cal.sikyu[m - 1])
            .date(numbered("KyuyoSimebi", m, 2), cal.simebi[m - 1])
            .integer(numbered("SyahoMM", m, 2), cal.syahoMM[m - 1]);
    }
    // The four bonus slots get date 0 and an empty name, in keeping with the SyoyoKaisuu of 0 set
    // below.
    for (int n = 1; n <= 4; ++n)
        row.date(numbered("SyoyoSikyu", n, 2), 0).text(numbered("SyoyoMei", n, 2), QString());
    row.integer(QStringLiteral("KyuyoTaisyoMM"), 1)
        .integer(QStringLiteral("SyoyoKaisiKai"), 1)
        .integer(QStringLiteral("SyoyoKaisuu"), 0)
        .integer(QStringLiteral("KyuyoSyoriMM"), 0)
        .integer(QStringLiteral("SyoyoSyoriKai"), 0)
        .flag(QStringLiteral("SyoyoSikyu04Kbn"), true)
        .integer(QStringLiteral("SyoukyuMM"), 4)
        .integer(QStringLiteral("NenchoSyori"), 5)
        .date(QStringLiteral("NenchoSikyubi"), cal.nenchoSikyubi)
        .integer(QStringLiteral("KabusokuOverKbn"), 0)
        .flag(QStringLiteral("KabusokuAllClear"), false)
        .integer(QStringLiteral("KabusokuSikyuKbn"), 0)
        .integer(QStringLiteral("ClearMonth"), 1)
        .post();
}

// Steps 4 to 6: hidden rows with key 0 and the code "zzzz".
void writeBumon(const db::Database& db)
{
    db::Table t(db, QStringLiteral("mBumon.DB"));
    NewRow row(t);
    // Key 0 is written directly and not taken from a counter. Counter keys start at 1, so this row
    // cannot collide with a record added later. The same goes for the rows of writePost and
    // writeSichou.
    row.integer(QStringLiteral("SearchKey"), 0)
        .text(QStringLiteral("BumonCD1"), QStringLiteral("zzzz"))
        .integer(QStringLiteral("BumonLevel"), 0)
        .each({"KaiFlg", "BMailKbn1", "HonsyaKbn"}, [](NewRow& r, const QString& f) { r.flag(f, false); })
        .each({"SyoninKbn", "BMailKbn2"}, [](NewRow& r, const QString& f) { r.flag(f, true); });
    for (int n = 1; n <= 4; ++n)
        row.flag(numbered("BSousinFlg", n), false).flag(numbered("BJusinFlg", n), false);
    row.post();
}

void writePost(const db::Database& db)
{
    db::Table t(db, QStringLiteral("mPost.DB"));
    NewRow(t).integer(QStringLiteral("SearchKey"), 0).text(QStringLiteral("PostCD"), QStringLiteral("zzzz")).post();
}

void writeSichou(const db::Database& db)
{
    db::Table t(db, QStringLiteral("mSichou.db"));
    NewRow(t).integer(QStringLiteral("SearchKey"), 0).text(QStringLiteral("SichousonCode"), QStringLiteral("zzzz")).post();
}

// Step 9: for each unit price, item 14 and then every fixed salary payment
// other than the base items and the raise differences, in sort order.
void writeKeiTObj(const db::Database& db, RecordCounter& counters)
{
    QList<int> candidates;
    {
        // Reads back the items that loadFile has stored, so mKoumoku must be filled first.
        // SearchKey settles ties in SortKey; without it the order of the rows, and with it their
        // keys, could vary. The inner block ends the query before the next one is opened.
        db::Query q(db, QStringLiteral("SELECT SearchKey FROM mKoumoku WHERE ShikyuKubun = 0 AND ItemGroup = 1 "
                                       "AND ItemAttr BETWEEN 0 AND 3 ORDER BY SortKey, SearchKey"));
        // Item 14 is left out here because the list of each price starts with it; otherwise it
        // would get two rows per price.
        static const QSet<int> left = {14, 15, 16, 100, 101};
        for (q.open(); !q.eof(); q.next()) {
            const int key = q.field(0).asInteger();
            if (!left.contains(key))
                candidates.append(key);
        }
    }
    QList<int> prices;
    {
        db::Query q(db, QStringLiteral("SELECT SearchKey FROM mKeisanT ORDER BY SearchKey"));
        for (q.open(); !q.eof(); q.next())
            prices.append(q.field(0).asInteger());
    }
    db::Table t(db, QStringLiteral("tKeiTObj.db"));
    // Every price is joined with the same list. With 10 prices and 30 candidates that makes 10 *
    // 31 = 310 rows, each with its own KEIOBJ number. No unit prices means no rows.
    for (int price : prices) {
        QList<int> items{14};
        items += candidates;
        for (int item : items) {
            NewRow(t)
                .integer(QStringLiteral("SearchKey"), counters.take(QStringLiteral("KEIOBJ")))
                .integer(QStringLiteral("TankaCode"), price)
                .integer(QStringLiteral("ShikyuCode"), item)
                .flag(QStringLiteral("KeisanObj"), true)
                .post();
        }
    }
}

void writeKakutei(const db::Database& db)
{
    db::Table t(db, QStringLiteral("tKakutei.DB"));
    NewRow row(t);
    row.integer(QStringLiteral("SearchKey"), 1);
    // The numbers are not padded here: the fields run from KyuyoStart1 to KyuyoStart12, unlike the
    // two-digit names of mSimeSikyu.
    for (int n = 1; n <= 12; ++n)
        row.flag(numbered("KyuyoStart", n), false).flag(numbered("KyuyoKakutei", n), false);
    for (int n = 1; n <= 4; ++n)
        row.flag(numbered("SyoyoStart", n), false).flag(numbered("SyoyoKakutei", n), false);
    row.post();
}

void writeFBData(const db::Database& db)
{
    db::Table t(db, QStringLiteral("tFBData.DB"));
    NewRow(t)
        .integer(QStringLiteral("SearchKey"), 1)
        .real(QStringLiteral("TesuuRyo1"), 52)
        .real(QStringLiteral("TesuuRyo2"), 52)
        .real(QStringLiteral("TesuuRyo3"), 105)
        .text(QStringLiteral("FileName"), QStringLiteral("A:\\FBData.txt"))
        .integer(QStringLiteral("RecordLength"), 120)
        .flag(QStringLiteral("RecordEndKbn"), true)
        .flag(QStringLiteral("DataEndKbn"), true)
        .post();
}

void writeSyainSort(const db::Database& db)
{
    writeZeroRow(db, QStringLiteral("tSYainSort.DB"));
}

// The fixed roles of the items: n -> (Kintai n, Sikyu n, Koujo n).

void writeKmkLink(const db::Database& db)
{
    db::Table t(db, QStringLiteral("tKmkLink.db"));
    NewRow row(t);
    row.integer(QStringLiteral("SearchKey"), 1);
    // n = 1 gives Kintai1 = 79, Sikyu1 = 90 and Koujo1 = 104; n = 20 gives 118, 0 and 0, where 0
    // links no item. highestLinkedItem() has made sure that the numbers exist in the item file.
    for (int n = 1; n <= 20; ++n)
        row.integer(numbered("Kintai", n), kItemLinks[n - 1][0])
            .integer(numbered("Sikyu", n), kItemLinks[n - 1][1])
            .integer(numbered("Koujo", n), kItemLinks[n - 1][2]);
    row.post();
}

void writeSyoriNo(const db::Database& db)
{
    db::Table t(db, QStringLiteral("tSyoriNo.db"));
    NewRow(t)
        .integer(QStringLiteral("SearchKey"), 1)
        .integer(QStringLiteral("SyoriNo"), 0)
        .integer(QStringLiteral("KeisanKbn"), 0)
        .post();
}

void writeTaihiKbn(const db::Database& db, const SimeSikyuCalendar& cal)
{
    db::Table t(db, QStringLiteral("tTaihiKbn.DB"));
    NewRow row(t);
    // Set3 is the closing date one month before January's, as text. For 2024 with closing at month
    // end and pay on the 25th, January closes on 31 December 2023, so the date stored is 30
    // November 2023.
    row.integer(QStringLiteral("SearchKey"), 1).text(QStringLiteral("Set3"), formatDate(funcPrevMonth(cal.simebi[0])));
    const std::pair<int, const char*> values[] = {
        {11, "0"}, {12, "16757864"}, {13, "16773087"}, {14, "0"}, {15, "1"}, {16, "1"}, {17, "1"},
        {18, "0"}, {21, "0"},        {22, "1"},        {23, "1"}, {24, "1"}, {25, "1"}, {26, "1"},
        {27, "1"}, {36, "1"},        {37, "0"},        {38, "0"},
    };
    for (const auto& [n, value] : values)
        row.text(numbered("Set", n), QLatin1String(value));
    row.post();
}

// One row; data line n fills entry n. With head and branch processing every
// entry is allowed whatever the file says.
void writePrnMenu(const db::Database& db, const std::vector<InitDataLine>& lines, bool allAllowed)
{
    db::Table t(db, QStringLiteral("tPMMente.db"));
    NewRow row(t);
    row.integer(QStringLiteral("SearchKey"), 1);
    int n = 0;
    for (const InitDataLine& line : lines) {
        // Counted up before use, so the first line fills ItemMei1 and Koumoku1. readInitData has
        // limited the file to 57 to 60 lines; with 57, entries 58 to 60 are not set here.
        ++n;
        row.text(numbered("ItemMei", n), line.text(0)).flag(numbered("Koumoku", n), allAllowed || line.flag(1));
    }
    row.post();
}

// Step 20: the 47 prefecture rates as installed.
void writeHoken(const db::Database& db, const kubun::RatesInForce& rates)
{
    db::Table t(db, QStringLiteral("tHoken.db"));
    for (const kubun::PrefectureRates& p : rates.prefectures) {
        NewRow row(t);
        row.integer(QStringLiteral("SearchKey"), p.code).text(QStringLiteral("KenMei"), p.name);
        putPrefectureRates(row, p, {"KihonKyuyoS", "KihonKyuyoB", "TokuteiKyuyoS", "TokuteiKyuyoB", "KihonSyoyoS",
                                    "KihonSyoyoB", "TokuteiSyoyoS", "TokuteiSyoyoB"});
        row.post();
    }
}

void writeWebMeisai(const db::Database& db)
{
    db::Table t(db, QStringLiteral("tWebMeisai.DB"));
    NewRow row(t);
    row.integer(QStringLiteral("SearchKey"), 1)
        .flag(QStringLiteral("WebMeisaiUse"), false)
        .date(QStringLiteral("WebMeisaiGDate"), 0)
        .flag(QStringLiteral("WebMeisaiMsgFlg"), true);
    // Twelve monthly and four bonus slots, each starting with date 0 and memo 0.
    for (int n = 1; n <= 12; ++n)
        row.date(numbered("WebMeisaiKDate", n), 0).integer(numbered("WebMeisaiKMemoD", n), 0);
    for (int n = 1; n <= 4; ++n)
        row.date(numbered("WebMeisaiSDate", n), 0).integer(numbered("WebMeisaiSMemoD", n), 0);
    row.post();
}

void writeZRCtrl(const db::Database& db)
{
    db::Table t(db, QStringLiteral("tZRCtrl.DB"));
    NewRow row(t);
    row.integer(QStringLiteral("SearchKey"), 1)
        .integer(QStringLiteral("ConType"), 0)
        .integer(QStringLiteral("DataPlaceRec"), -1)
        .integer(QStringLiteral("OpCode"), 0)
        .integer(QStringLiteral("OpCodeKengenKbn"), 1)
        .each({"DataType", "CodeType", "KaikeiNendo", "GengoKbn", "SitenKanriKbn", "BumonKanriKbn", "SortKbn"},
              [](NewRow& r, const QString& f) { r.integer(f, 0); })
        .date(QStringLiteral("Kishu"), 0)
        .date(QStringLiteral("Kimatu"), 0);
    // The transfer flags carry their number in the middle of the name (KTenso3Flg), which
    // numbered() cannot build, as it only adds to the end.
    for (int n = 1; n <= 12; ++n)
        row.date(numbered("KHizuke", n), 0).flag(QStringLiteral("KTenso%1Flg").arg(n), false);
    for (int n = 1; n <= 4; ++n)
        row.date(numbered("SHizuke", n), 0).flag(QStringLiteral("STenso%1Flg").arg(n), false);
    row.post();
}

}  // namespace

QString funcSetupParamsProblem(const QStringList& p)
{
    // The count comes first because the checks below, and later procDataMake, pick entries by
    // position. The first problem found is returned as a message, and an empty string means that
    // none was found.
    if (p.size() != SetupParam::Count)
        return QStringLiteral("設定項目の数が正しくありません。");
    const QString kind = p.at(SetupParam::Kind);
    if (kind != QLatin1String("0") && kind != QLatin1String("1"))
        return QStringLiteral("作成方法が正しくありません。");
    const int year = funcStrToInt(p.at(SetupParam::Year));
    const int month = funcStrToInt(p.at(SetupParam::Month));
    if (year < 1900 || year > 9998 || month < 1 || month > 12)
        return QStringLiteral("導入年月が正しくありません。");
    for (int i : {SetupParam::ClosingDay, SetupParam::PayDay}) {
        const int day = funcStrToInt(p.at(i));
        // 28 to 31 are refused, since some months lack these days; the end of the month has to be
        // given as 99.
        if (!((day >= 1 && day <= 27) || day == 99))
            return QStringLiteral("日の入力が範囲外です。");
    }
    // The value sets which insurance month goes with the January payment: 12, 1 or 2.
    // funcSimeSikyuCalendar counts the other months on from it.
    const int syaho = funcStrToInt(p.at(SetupParam::SyahoStart));
    if (syaho != 12 && syaho != 1 && syaho != 2)
        return QStringLiteral("社保の開始月が正しくありません。");
    return QString();
}

// Works out the pay and closing dates of the twelve months and the insurance month that goes with
// each. It does not check its arguments; they are expected to have passed funcSetupParamsProblem.
SimeSikyuCalendar funcSimeSikyuCalendar(int year, int closingDay, int payDay, int firstMonth, int syahoStart)
{
    SimeSikyuCalendar c;
    for (int m = 1; m <= 12; ++m) {
        const int pay = isMonthEnd(payDay) ? daysInMonth(year, m) : payDay;
        c.sikyu[m - 1] = encodeDate(year, m, pay);
        // The closing day is compared with the real pay day, after 99 has been resolved. Closing
        // 20 and pay 25 fall in the same month; closing 20 and pay 20 put the closing in the month
        // before, and so does closing 99 with any pay day, as 99 is never below 31. That is why
        // the first case needs no month-end handling. For January the month before is December of
        // the previous year.
        if (closingDay < pay)
            c.simebi[m - 1] = encodeDate(year, m, closingDay);
        else if (m == 1)
            c.simebi[m - 1] = dayOf(year - 1, 12, closingDay);
        else
            c.simebi[m - 1] = dayOf(year, m - 1, closingDay);
        // Start 12 gives 12 for January and 13, so 1, for February; start 2 gives 13, so 1, for
        // December. The sum is at most 23, so taking off 12 once is enough.
        int syaho = m - 1 + syahoStart;
        if (syaho > 12)
            syaho -= 12;
        c.syahoMM[m - 1] = syaho;
    }
    // A start in December is stored as 0, the month before January.
    c.syahoKaisiMM = syahoStart == 12 ? 0 : syahoStart;
    // With a first month of January and start 12, the insurance month is December of the year
    // before: 2024 gives 202312, while start 1 gives 202401.
    if (firstMonth == 1)
        c.syahoNen = (syahoStart == 12 ? year - 1 : year) * 100 + c.syahoMM[0];
    else
        c.syahoNen = year * 100 + c.syahoMM[firstMonth - 1];
    // The December pay day of the same year; 99 gives the 31st.
    c.nenchoSikyubi = dayOf(year, 12, payDay);
    return c;
}

TDateTime funcPrevMonth(TDateTime date)
{
    int y = 0, m = 0, d = 0;
    decodeDate(date, y, m, d);
    if (--m < 1) {
        m = 12;
        --y;
    }
    // The day is kept and only cut to the length of the shorter month: 31 March 2024 gives 29
    // February, but 29 February gives 29 January and not the 31st.
    return encodeDate(y, m, std::min(d, daysInMonth(y, m)));
}

// Runs the reading and checking without writing anything and drops the data; a problem shows only
// as an exception. It also covers the attendance files, which procDataMake does not check itself.
void funcInitDataCheck()
{
    readInitData();
    funcAttendanceInitDataCheck();
}

kubun::RatesInForce funcRatesToday()
{
    try {
        // The rates go by today's date, not by the year and month the company starts with. A
        // RatesError is passed on as a SeedError, so callers see a failure of the set-up with its
        // consequence added to the message.
        return kubun::ratesInForce(toQDate(today()));
    } catch (const kubun::RatesError& e) {
        throw SeedError(e.message() + QStringLiteral("会社の保険料率が決められません。"));
    }
}

int funcProgramDataVersion()
{
    // procDataMake takes 0 or less as a version that could not be read.
    return funcProgramVersion().dataVersion;
}

bool procDataMake(const QString& dataFolder, const QString& caption, const ProgressFn& progress,
                  const QStringList& params)
{
    // Must come first: everything below reads the parameters by position and counts on their
    // ranges.
    const QString problem = funcSetupParamsProblem(params);
    if (!problem.isEmpty())
        throw SeedError(problem);
    const int dataVersion = funcProgramDataVersion();
    if (dataVersion <= 0)
        throw SeedError(QStringLiteral("プログラムのバージョンが読み込めません。<%1>")
                            .arg(initDataPath(QStringLiteral("Version.ini"))));
    // Files and rates are settled before the database is opened, so a damaged file stops the work
    // while no row has been written.
    const InitData data = readInitData();
    const kubun::RatesInForce rates = funcRatesToday();
    const SimeSikyuCalendar cal = funcSimeSikyuCalendar(
        funcStrToInt(params.at(SetupParam::Year)), funcStrToInt(params.at(SetupParam::ClosingDay)),
        funcStrToInt(params.at(SetupParam::PayDay)), funcStrToInt(params.at(SetupParam::Month)),
        funcStrToInt(params.at(SetupParam::SyahoStart)));
    // The caller may pass no progress function, and calling an empty one would throw.
    auto step = [&](int position) {
        if (progress)
            progress(position);
    };
    try {
        db::Database db(dataFolder);
        // Declared after the database, so it is destroyed first, while the database is still open,
        // also when an exception leaves the block.
        WorkUnit work(db);
        step(66);
        writeReCount(db);
        // The counters work on the row that writeReCount has just stored, so these two lines
        // cannot change places.
        RecordCounter counters(db, QStringLiteral("mReCount.db"));
        step(68);
        writeKaisya(db, params, dataVersion, rates);
        step(70);
        writeSimeSikyu(db, params, cal);
        step(72);
        writeBumon(db);
        step(74);
        writePost(db);
        step(76);
        writeSichou(db);
        step(78);
        // The items must go in as the first use of their counter, in file order: the layouts, the
        // item orders and kItemLinks all name them by line position.
        loadFile(db, counters, kKmkInit, data.kmk, "KOMOKU", {QStringLiteral("SearchKey")});
        step(80);
        loadFile(db, counters, kKtnInit, data.ktn, "KEITAN", {QStringLiteral("SearchKey")});
        step(82);
        // Needs both the items and the unit prices, which the two loads above have written.
        writeKeiTObj(db, counters);
        step(84);
        loadFile(db, counters, kMdnInit, data.mdn, "MEIDESIGN", {QStringLiteral("SearchKey")});
        step(86);
        writeKakutei(db);
        step(88);
        loadFile(db, counters, kGtrInit, data.gtr, "TESUU", {QStringLiteral("SearchKey"), QStringLiteral("TesuuGroup")});
        step(90);
        writeFBData(db);
        step(92);
        // No counter here: column 0 already names the layout, and it fits because the layouts were
        // numbered from 1 in line order.
        loadFile(db, counters, kMeiPnt, data.meiPnt, nullptr, {});
        step(94);
        writeSyainSort(db);
        step(96);
        writeKmkLink(db);
        step(98);
        writeSyoriNo(db);
        writeTaihiKbn(db, cal);
        // Honsiten "1" stands for head and branch processing and switches every menu entry on.
        writePrnMenu(db, data.prnMenu, params.at(SetupParam::Honsiten) == QLatin1String("1"));
        writeHoken(db, rates);
        // 100 is reported while two tables and the commit are still to come, so it does not mean
        // success; only the return value does.
        step(100);
        writeWebMeisai(db);
        writeZRCtrl(db);
        work.commit();
    } catch (const db::DbError& e) {
        // Only errors of the table layer end here, are reported under the caption and become
        // false. Others, such as SeedError and InitDataError, go on to the caller.
        procDBEngineError(e, caption, QStringLiteral("procDataMake"));
        return false;
    }
    return true;
}

}  // namespace wd::schema
