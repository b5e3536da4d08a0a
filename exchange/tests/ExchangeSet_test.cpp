/*
 * Tests the exchange set in temporary folders and the order of payments on made-up calendars. The
 * first group writes tables from filledRow rows and compares them through pxlib and the project's
 * own reader, then checks file names, keys, the older layout and the payment-kind file. The second
 * group builds a PaymentCalendar with calendar(), passes it with a canned start state to
 * procDSikyuJyuni, and compares the resulting places or the kind derived from them. The last test
 * also takes the placement through a data folder and counts the reported errors.
 */
#include "exchange/uDMeisai.h"
#include "foundation/core/MsgScript.h"
#include "platform/core/cp932.h"
#include "platform/db/Database.h"
#include "platform/db/Table.h"
#include "platform/paradox/paradox.h"
#include "schema/CompanyLayouts.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <unistd.h>
extern "C" {
#include <paradox.h>
}

using namespace wd;
using namespace wd::db;
using namespace wd::exchange;

namespace {

void putFile(const QString& path, const QByteArray& bytes)
{
    QFile f(path);
    // A failed ASSERT returns from this helper alone; the calling test goes on after the recorded
    // failure.
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write(bytes);
}

QStringList filesOf(const QString& folder)
{
    QStringList l = QDir(folder).entryList(QDir::Files | QDir::Hidden);
    // The sort ignores case so that a mix of .DB and .db endings lines up with a wanted list
    // sorted the same way.
    l.sort(Qt::CaseInsensitive);
    return l;
}

// A value for each field of a layout, differing by row.
paradox::Row filledRow(const TableDef& def, int n)
{
    paradox::Row row;
    int i = 0;
    for (const FieldDef& f : def.fields) {
        ++i;
        switch (f.type) {
        // A cp932 character takes at most two bytes, so half the byte size in characters fits the
        // field. With n = 1 and i = 3, a size of 6 cuts 名1003 to 名10.
        case FieldType::String: row.push_back(QStringLiteral("名%1").arg(n * 1000 + i).left(f.size / 2)); break;
        case FieldType::Boolean: row.push_back((n + i) % 2 == 0); break;
        // Steps of a quarter are exact in binary, so the value can be compared with EXPECT_EQ
        // after the round trip. n = 1 and i = 1 give 1.25 + 0.25 - 3 = -1.5, so negative values
        // can occur as well.
        case FieldType::Float: row.push_back(n * 1.25 + i / 4.0 - 3); break;
        case FieldType::Currency: row.push_back(123456.7891 * n - i); break;
        // The length differs by row and field: n = 2 and i = 5 make 205 characters.
        case FieldType::Memo: row.push_back(QString(n * 100 + i, QLatin1Char('m'))); break;
        default: row.push_back(n * 1000 + i); break;
        }
    }
    return row;
}

// What pxlib must report for a layout, as literal numbers: a layout that gains or loses a field
// fails the test until its numbers are changed too.
struct Expect {
    TableDef def;
    int fields;
    int recordSize;
};

TEST(ExchangeSet, PxlibOpensTheFiveTablesAndTheValuesReadBack)
{
    QTemporaryDir dir;
    const Expect expects[] = {{tDMeisaiLayout(), 205, 1300},
                              {tDTCHeadLayout(), 65, 374},
                              {tDTCStampLayout(), 13, 62},
                              {tDTCValDDLayout(), 7, 30},
                              {tDTCValMMLayout(), 7, 30}};
    for (const Expect& e : expects) {
        std::vector<paradox::Row> rows = {filledRow(e.def, 1), filledRow(e.def, 2)};
        paradox::writeTable(dir.path(), e.def, rows);

        pxdoc_t* px = PX_new();
        const QString file = paradox::findFile(dir.path(), e.def.name);
        ASSERT_EQ(PX_open_file(px, QFile::encodeName(file).constData()), 0) << file.toStdString();
        EXPECT_EQ(PX_get_num_fields(px), e.fields) << e.def.name.toStdString();
        EXPECT_EQ(PX_get_recordsize(px), e.recordSize) << e.def.name.toStdString();
        EXPECT_EQ(px->px_head->px_fileversion, 70);
        EXPECT_EQ(px->px_head->px_doscodepage, 932);
        QByteArray rec(e.recordSize, '\0');
        for (int r = 0; r < 2; ++r) {
            ASSERT_NE(PX_get_record(px, r, rec.data()), nullptr);
            // The fields lie one after another in the record, so adding each width gives the start
            // of the next. Leaving out one addition would shift every later value of the row.
            int at = 0;
            for (int f = 0; f < e.fields; ++f) {
                const pxfield_t* pf = PX_get_field(px, f);
                const FieldDef& fd = e.def.fields[size_t(f)];
                EXPECT_EQ(QString::fromLatin1(pf->px_fname), fd.name);
                const QVariant& want = rows[size_t(r)][size_t(f)];
                char* p = rec.data() + at;
                switch (pf->px_ftype) {
                case pxfLong: {
                    long v = 0;
                    PX_get_data_long(px, p, 4, &v);
                    EXPECT_EQ(v, want.toLongLong()) << fd.name.toStdString();
                    break;
                }
                case pxfNumber:
                case pxfCurrency: {
                    // Both kinds are read as eight-byte doubles, so the type is checked on its
                    // own; this shared branch would otherwise accept either for the other.
                    EXPECT_EQ(pf->px_ftype, fd.type == FieldType::Currency ? pxfCurrency : pxfNumber);
                    double v = 0;
                    PX_get_data_double(px, p, 8, &v);
                    EXPECT_EQ(v, want.toDouble()) << fd.name.toStdString();
                    break;
                }
                case pxfLogical: {
                    char v = 0;
                    PX_get_data_byte(px, p, 1, &v);
                    EXPECT_EQ(v != 0, want.toBool()) << fd.name.toStdString();
                    break;
                }
                case pxfAlpha: {
                    EXPECT_EQ(pf->px_flen, fd.size);
                    char* v = nullptr;
                    // pxlib allocates the string it hands back, and it is released through the
                    // document's own free function. Its bytes are still cp932, hence the decode
                    // before comparing.
                    PX_get_data_alpha(px, p, pf->px_flen, &v);
                    EXPECT_EQ(cp932::decode(QByteArray(v)), want.toString()) << fd.name.toStdString();
                    px->free(px, v);
                    break;
                }
                case pxfMemoBLOb:
                    // Only the width in the record is checked here; the text is compared after the
                    // file is closed.
                    EXPECT_EQ(pf->px_flen, 11);
                    break;
                default:
                    ADD_FAILURE() << "unexpected type of " << fd.name.toStdString();
                }
                at += pf->px_flen;
            }
        }
        PX_close(px);
        PX_delete(px);
        // The memos, and everything else, through our reader.
        const paradox::TableData back = paradox::readTable(file);
        ASSERT_EQ(back.rows.size(), 2u);
        for (size_t r = 0; r < 2; ++r)
            for (size_t f = 0; f < rows[r].size(); ++f)
                EXPECT_EQ(back.rows[r][f].toString(), rows[r][f].toString()) << f;
    }
}

TEST(ExchangeSet, CreatingTheSetTwiceLeavesSeventeenFilesWithEmptyTables)
{
    QTemporaryDir dir;
    // An older set in upper-case names, with a row.
    paradox::writeTable(dir.path(), tDMeisaiLayout(), {filledRow(tDMeisaiLayout(), 1)});
    // On a case-sensitive file system an upper-case file left behind would stand beside the new
    // one and show up as an extra name in the comparison below.
    for (const QString& f : filesOf(dir.path()))
        QFile::rename(dir.filePath(f), dir.filePath(f.toUpper()));
    // The first pass meets the upper-case set, the second the set the first pass made.
    for (int round = 0; round < 2; ++round) {
        ASSERT_TRUE(funcDMeisaiCreate(dir.path(), QStringLiteral("勤怠データ書き出し")));
        ASSERT_TRUE(funcDSyugyoCreate(dir.path(), QStringLiteral("勤怠データ書き出し")));
    }
    QStringList want;
    for (const QString& f : exchangeFileNames())
        want << f;
    // The creation routines name three tables with ".db".
    want.replaceInStrings(QStringLiteral("tDTCHead.DB"), QStringLiteral("tDTCHead.db"));
    want.replaceInStrings(QStringLiteral("tDTCStamp.DB"), QStringLiteral("tDTCStamp.db"));
    want.replaceInStrings(QStringLiteral("tDTCValMM.DB"), QStringLiteral("tDTCValMM.db"));
    want.sort(Qt::CaseInsensitive);
    EXPECT_EQ(filesOf(dir.path()), want);
    // All five are asked for with .DB although three end in .db, so the path comes from findFile.
    // The empty tDMeisai also shows that the older row is gone.
    for (const char* t : {"tDMeisai.DB", "tDTCHead.DB", "tDTCStamp.DB", "tDTCValDD.DB", "tDTCValMM.DB"})
        EXPECT_TRUE(paradox::readTable(paradox::findFile(dir.path(), t)).rows.empty()) << t;
    EXPECT_TRUE(exchangeSetPresent(dir.path()));
}

TEST(ExchangeSet, KeysOfThePayslipsAreUniqueAndDailyItemsMayShareADay)
{
    QTemporaryDir dir;
    const TableDef m = tDMeisaiLayout();
    paradox::Row a = filledRow(m, 1), b = filledRow(m, 2);
    // The rows differ in their other filled values, so a refusal can come only from these three
    // columns taken together.
    b[2] = a[2];  // SyainKey
    b[3] = a[3];  // ShikyuKubun
    b[4] = a[4];  // ShikyuKai
    auto refused = [&](const std::vector<paradox::Row>& rows) {
        try {
            paradox::writeTable(dir.path(), m, rows);
        } catch (const paradox::ParadoxError& e) {
            // Another kind of ParadoxError gives false, so an unrelated write failure does not
            // pass for a refused key.
            return e.isKeyViolation();
        }
        return false;
    };
    EXPECT_TRUE(refused({a, b}));
    paradox::Row c = filledRow(m, 3);
    // Row 3 shares nothing else with row 1 by design, which leaves the first column alone to cause
    // the refusal.
    c[0] = a[0];  // SearchKey
    EXPECT_TRUE(refused({a, c}));
    // The counter-check: with neither key shared, the same table is accepted.
    EXPECT_FALSE(refused({a, filledRow(m, 3)}));

    const TableDef dd = tDTCValDDLayout();
    // The rows agree in the first two values and differ in the third. A key made of the first two
    // alone would refuse the second row.
    paradox::writeTable(dir.path(), dd,
                        {{7, 20240501, 1, false, false, 1.0, 1.0}, {7, 20240501, 2, false, false, 2.0, 2.0}});
    EXPECT_EQ(paradox::readTable(dir.filePath("tDTCValDD.DB")).rows.size(), 2u);
}

TEST(ExchangeSet, TheOlderPayslipLayoutIsToldFromTheCurrentOne)
{
    EXPECT_FALSE(isOlderMeisaiLayout(tDMeisaiLayout()));
    TableDef older = tDMeisaiLayout();
    // Taking out this single field is enough for the layout to count as the older one.
    older.fields.erase(older.fields.begin() + older.fieldIndex(QStringLiteral("SyuugyoNissu")));
    EXPECT_TRUE(isOlderMeisaiLayout(older));
}

TEST(ExchangeSet, SikyuKbnIsReadAsTheMergeReadsIt)
{
    QTemporaryDir dir;
    EXPECT_EQ(readSikyuKbn(dir.path()), SikyuKbnFile::Missing);
    struct Case {
        QByteArray bytes;
        SikyuKbnFile kind;
    };
    // A nonzero byte among the first four means bonus, even in a file of two bytes (00 01). An
    // empty file reads as salary, and a nonzero fifth byte changes nothing.
    const Case cases[] = {{QByteArray::fromHex("01000000"), SikyuKbnFile::Bonus},
                          {QByteArray::fromHex("00000000"), SikyuKbnFile::Salary},
                          {QByteArray::fromHex("0001"), SikyuKbnFile::Bonus},
                          {QByteArray(), SikyuKbnFile::Salary},
                          {QByteArray::fromHex("0000000001"), SikyuKbnFile::Salary}};
    for (const Case& c : cases) {
        putFile(dir.filePath("SIKYUKBN.DAT"), c.bytes);
        EXPECT_EQ(readSikyuKbn(dir.path()), c.kind) << c.bytes.toHex().toStdString();
    }
    QFile::setPermissions(dir.filePath("SIKYUKBN.DAT"), QFileDevice::Permissions());
    // Root reads a file whatever its permission bits say, so the check would fail for that user
    // and is left out.
    if (::geteuid() != 0)
        EXPECT_EQ(readSikyuKbn(dir.path()), SikyuKbnFile::Unreadable);
}

// ---------------------------------------------------------------- payment order

TDateTime payDay(int month, int day = 25) { return encodeDate(2024, month, day); }

// Salary months and bonus rounds are both stored from index 1. Every salary is paid on the 25th;
// the round count is the number of dates given, and nencho 0 settles the year-end with the
// December salary.
PaymentCalendar calendar(std::initializer_list<TDateTime> bonuses, int nencho = 0)
{
    PaymentCalendar c;
    for (int m = 1; m <= 12; ++m)
        c.KyuyoSikyu[size_t(m)] = payDay(m);
    int r = 0;
    for (TDateTime b : bonuses)
        c.SyoyoSikyu[size_t(++r)] = b;
    c.SyoyoKaisuu = r;
    c.NenchoSyori = nencho;
    return c;
}

RoundStartReader started(bool kyuyo, bool syoyo, const QString& place)
{
    // The month and round asked for are ignored: every pair gets the same answer.
    return [=](int, int) { return RoundStartState{kyuyo, syoyo, place}; };
}

TSikyuJyuni orderOf(const PaymentCalendar& c, const RoundStartReader& s = started(false, false, {}))
{
    TSikyuJyuni o{};
    EXPECT_TRUE(procDSikyuJyuni(o, c, s));
    return o;
}

// Index 0 is no place and is skipped, which leaves places 1 to 16. A value of 1-12 is a salary
// month, 13-16 is bonus round 1-4 (12 + round), and 0 is an unused place.
std::vector<int> places(const TSikyuJyuni& o) { return std::vector<int>(o.begin() + 1, o.end()); }

TEST(PaymentOrder, RoundsTakeTheirPlacesByPayDate)
{
    struct Case {
        const char* what;
        PaymentCalendar cal;
        RoundStartReader state;
        std::vector<int> want;
    };
    // On different days the date decides: July 10 comes before July 25, so 13 takes place 7 and
    // July moves to 8. On a shared day in December the payment that settles the year-end goes
    // last. On the shared day in March the bonus goes first when it alone has started or when
    // place 3 is recorded; an empty, non-numeric or out-of-range place puts it after the salary.
    const Case cases[] = {
        {"after June and December", calendar({payDay(7, 10), payDay(12, 28)}), started(false, false, {}),
         {1, 2, 3, 4, 5, 6, 13, 7, 8, 9, 10, 11, 12, 14, 0, 0}},
        {"no bonus rounds", calendar({}), started(false, false, {}), {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 0, 0, 0, 0}},
        {"before every salary", calendar({payDay(1, 5)}), started(false, false, {}),
         {13, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 0, 0, 0}},
        {"December pay day, year-end with the salary", calendar({payDay(12)}, 0), started(false, false, {}),
         {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 13, 12, 0, 0, 0}},
        {"December pay day, year-end with round 2", calendar({payDay(12)}, 2), started(false, false, {}),
         {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 0, 0, 0}},
        {"shared day, both started, recorded 3", calendar({payDay(3)}), started(true, true, QStringLiteral("3")),
         {1, 2, 13, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 0, 0, 0}},
        {"shared day, recorded empty", calendar({payDay(3)}), started(true, true, QString()),
         {1, 2, 3, 13, 4, 5, 6, 7, 8, 9, 10, 11, 12, 0, 0, 0}},
        {"shared day, recorded abc", calendar({payDay(3)}), started(true, true, QStringLiteral("abc")),
         {1, 2, 3, 13, 4, 5, 6, 7, 8, 9, 10, 11, 12, 0, 0, 0}},
        {"shared day, recorded 20", calendar({payDay(3)}), started(true, true, QStringLiteral("20")),
         {1, 2, 3, 13, 4, 5, 6, 7, 8, 9, 10, 11, 12, 0, 0, 0}},
        {"shared day, only the bonus started", calendar({payDay(3)}), started(false, true, QString()),
         {1, 2, 13, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 0, 0, 0}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(places(orderOf(c.cal, c.state)), c.want) << c.what;
}

TEST(PaymentOrder, ARecordedPlaceAnotherRoundHoldsIsNotTaken)
{
    // Both rounds on March's pay day, both recorded at place 3: the second
    // goes after the salary instead of overwriting the first.
    const TSikyuJyuni o = orderOf(calendar({payDay(3), payDay(3)}), started(true, true, QStringLiteral("3")));
    // Round 1 takes place 3 and moves March's salary to 4; round 2 then lands on 5 and April
    // starts at 6.
    EXPECT_EQ(places(o), (std::vector<int>{1, 2, 13, 3, 14, 4, 5, 6, 7, 8, 9, 10, 11, 12, 0, 0}));
}

TEST(PaymentOrder, TheLaterPaymentIsTheCurrentOne)
{
    const TSikyuJyuni o = orderOf(calendar({payDay(7, 10), payDay(12, 28)}));
    struct Case {
        int month, round, want;
    };
    // Here round 1 holds place 7, June 6 and July 8. So June with round 1 gives the bonus (1),
    // July with round 1 the salary (0). A number of 0 means no such payment, and with neither
    // present the answer is 0.
    for (const Case& c : {Case{6, 1, 1}, Case{7, 1, 0}, Case{0, 1, 1}, Case{5, 0, 0}, Case{0, 0, 0}})
        EXPECT_EQ(sikyuKbnOf(o, c.month, c.round), c.want) << c.month << "," << c.round;
}

TEST(PaymentOrder, ADatabaseErrorWhilePlacingARoundIsReportedAndTheCallerToldSo)
{
    MsgScript script;
    TSikyuJyuni o{};
    // The reader is asked because the bonus shares March's pay day; its exception must be caught
    // and reported inside procDSikyuJyuni, not reach the test.
    const RoundStartReader failing = [](int, int) -> RoundStartState {
        throw DbError(ErrorCode::TableNotFound, QStringLiteral("tKakutei"));
    };
    EXPECT_FALSE(procDSikyuJyuni(o, calendar({payDay(3)}), failing));
    ASSERT_EQ(script.count(), 1);
    EXPECT_EQ(script.shown().at(0).lines().at(0), QStringLiteral("procDSikyuJyuni(procDSikyuJyuni)"));

    // Through the data folder: a folder whose tKakutei is missing.
    QTemporaryDir dir;
    Database db(dir.path());
    db.createTable(schema::layouts::mSimeSikyu());
    {
        Table sime(db, QStringLiteral("mSimeSikyu.DB"));
        sime.append();
        sime[QStringLiteral("SearchKey")].setAsInteger(1);
        // The same date for salary 3 and bonus round 1 forces the lookup of what has started,
        // which needs the table this folder lacks.
        sime[QStringLiteral("KyuyoSikyu03")].setAsDateTime(payDay(3));
        sime[QStringLiteral("SyoyoSikyu01")].setAsDateTime(payDay(3));
        sime[QStringLiteral("SyoyoKaisuu")].setAsInteger(1);
        sime[QStringLiteral("SyoyoSyoriKai")].setAsInteger(1);
        sime.post();
    }
    // Starts as true so that the false expected below must have been written by the call.
    bool ok = true;
    // The 0 returned here is also the value for salary, so ok is what tells the failure apart.
    EXPECT_EQ(funcGetSikyuKbn(dir.path(), QStringLiteral("勤怠データ書き出し"), &ok), 0);
    EXPECT_FALSE(ok);
    EXPECT_EQ(script.count(), 2);

    db.createTable(schema::layouts::tKakutei());
    db.createTable(schema::layouts::tTaihiKbn());
    for (const char* t : {"tKakutei.DB", "tTaihiKbn.DB"}) {
        Table tb(db, QString::fromLatin1(t));
        tb.append();
        tb[QStringLiteral("SearchKey")].setAsInteger(1);
        tb.post();
    }
    // With the tables present the same folder gives 1: the row names bonus round 1 as in process
    // and sets no salary month. ok, still false from the failed call, must be set back to true.
    EXPECT_EQ(funcGetSikyuKbn(dir.path(), QStringLiteral("勤怠データ書き出し"), &ok), 1);
    EXPECT_TRUE(ok);
}

}  // namespace
