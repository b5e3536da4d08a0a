/*
 * Checks the Paradox writer and reader against three measures: bytes laid out by hand, the pxlib
 * library, and each other. The writer's output is compared byte for byte for a small table, then
 * opened with pxlib for the field types, memos and indexes. The reader is given a table that pxlib
 * made, and then files damaged at chosen offsets, which it must refuse with the right file named.
 * Tests work in temporary folders of their own, and the table definitions and the fixed header
 * time are shared through small helpers.
 */
#include "platform/core/cp932.h"
#include "platform/paradox/paradox.h"
#include "platform/paradox/tests/ParadoxFiles.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>
extern "C" {
#include <paradox.h>
}

#include <cmath>
#include <set>
#include <utility>

using namespace wd;
using namespace wd::db;
using namespace wd::paradox;
using namespace wd::paradox::test;

namespace {

// The time the tests put in the headers: 2024-05-20 12:34:56.
TDateTime stamp() { return encodeDate(2024, 5, 20) + encodeTime(12, 34, 56); }

// The update time goes into the header, so it has to be fixed for files to be compared byte for
// byte.
WriteOptions options()
{
    WriteOptions o;
    o.updated = stamp();
    return o;
}

// A record takes 3 * 4 + 2 * 1 + 2 * 8 = 30 bytes, the row size behind the offsets and row counts
// in the tests below. The second index adds the .XG0 and .YG0 files to the family.
TableDef valDD()
{
    return {QStringLiteral("tDTCValDD.DB"),
            {fInteger("Syain"), fInteger("Hizuke"), fInteger("Komoku"), fBoolean("SyoriFlg"), fBoolean("HandFlg"),
             fFloat("Value_Calc"), fFloat("Value_Disp")},
            {{QStringLiteral("PrimaryIndex"), {"Syain", "Hizuke", "Komoku"}, IndexKind::Primary},
             {QStringLiteral("SyaHiIndex"), {"Syain", "Hizuke"}, IndexKind::CaseInsensitive}}};
}

// A hand-made image: zeros with bytes laid at offsets.
struct Image {
    QByteArray b;
    explicit Image(int size) : b(size, '\0') {}
    // The callers pass adjacent string literals, which the compiler joins into one, so the groups
    // only mark where one value ends and the next begins.
    void hex(int at, const char* h) { b = withBytes(std::move(b), at, h); }
    // Lays the characters without a closing zero. The image is zero already, so the terminator is
    // there as long as the next item leaves a byte free.
    void text(int at, const char* t) { b.replace(at, int(qstrlen(t)), t); }
};

// ---------------------------------------------------------------- encodings

TEST(ParadoxEncoding, RecordBytesOfEachKind)
{
    struct Case {
        FieldDef field;
        QVariant value;
        const char* hex;
    };
    // Numbers are stored high byte first so that comparing bytes sorts them. Integers have the
    // sign bit flipped: 500 is 0x1F4 and becomes 800001f4. Positive doubles get the top bit set,
    // and negative ones have every bit inverted, so -1000.0, c08f400000000000, becomes
    // 3f70bfffffffffff. Null is all zero bytes, which keeps it apart from the value 0, stored as
    // 80000000.
    const Case cases[] = {
        {fInteger("I"), 500, "800001f4"},
        {fInteger("I"), -1, "7fffffff"},
        {fInteger("I"), 0, "80000000"},
        {fSmallint("S"), -2, "7ffe"},
        {fFloat("N"), 7.3, "c01d333333333333"},
        {fCurrency("M"), 250000.0, "c10e848000000000"},
        {fCurrency("M"), -1000.0, "3f70bfffffffffff"},
        {fCurrency("M"), 0.0, "8000000000000000"},
        {fBoolean("L"), false, "80"},
        {fBoolean("L"), true, "81"},
        {fInteger("I"), QVariant(), "00000000"},
        {fCurrency("M"), QVariant(), "0000000000000000"},
        {fBoolean("L"), QVariant(), "00"},
        {fString("A", 10), QStringLiteral("賞与"), "8fdc975e000000000000"},
        // 2024-05-20 is day 739026 from 0001-01-01 as day 1.
        {fDate("D"), encodeDate(2024, 5, 20), "800b46d2"},
        {fTime("T"), encodeTime(1, 0, 0), "8036ee80"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(encodeValue(c.field, c.value).toHex(), QByteArray(c.hex)) << c.field.name.toStdString() << " "
                                                                            << c.value.toString().toStdString();
}

// ---------------------------------------------------------------- byte for byte

TEST(ParadoxWriter, TwoRowsOfTheDailyValuesEqualTheHandMadeFiles)
{
    QTemporaryDir dir;
    // One row with nulls, one with a negative number; given out of key order.
    const std::vector<Row> rows = {
        {1, 20240501, 3, QVariant(), true, QVariant(), 7.3},
        {1, 20240501, 2, false, false, -1000.0, 0.5},
    };
    writeTable(dir.path(), valDD(), rows, options());

    // The data file: a 2048-byte header and one 16 KB block.
    Image db(0x800 + 0x4000);
    // Header numbers are little-endian, unlike the values in the rows: 1e00 is the record size 30
    // and 0008 the header size 2048. The block size of 16 KB and the count of two rows follow.
    db.hex(0x00, "1e00" "0008" "00" "10" "02000000" "0100" "0100" "0100" "0100");
    // Seven fields, of which the first three form the key.
    db.hex(0x21, "0700" "0300" "00ff00ff" "62");
    db.hex(0x2D, "0201");
    db.hex(0x39, "0c" "0100");
    db.hex(0x3E, "1f0f");
    db.hex(0x51, "fd01");  // the real header size, 509
    db.hex(0x56, "20");
    // The a403 lands at 0x6A and is the code page, 0x03A4 = 932.
    db.hex(0x58, "0c01" "0c01" "00000000" "5c64b458" "0800" "8e01" "0000" "a403" "0101" "9c01");
    // One pair of type and size per field: three 4-byte longs, two 1-byte logicals and two 8-byte
    // numbers.
    db.hex(0x78, "0404" "0404" "0404" "0901" "0901" "0608" "0608");
    // The table name follows the descriptors, 4 bytes and 4 bytes per field: 0x78 + 14 + 4 + 28 =
    // 0xA6. It has 261 bytes of room, which puts the first field name at 0x1AB.
    db.text(0xA6, "tDTCValDD.DB");
    db.text(0x1AB, "Syain");
    db.text(0x1B1, "Hizuke");
    db.text(0x1B8, "Komoku");
    db.text(0x1BF, "SyoriFlg");
    db.text(0x1C8, "HandFlg");
    db.text(0x1D0, "Value_Calc");
    db.text(0x1DB, "Value_Disp");
    // The field numbers 1 to 7, two bytes each, right after the last name's closing zero.
    db.hex(0x1E6, "0100020003000400050006000700");
    // These eight characters and their closing zero end at 0x1FD, the 509 given above as the real
    // header size.
    db.text(0x1F4, "ANSIINTL");
    // No next and no previous block. The last row starts 30 bytes after the first, which means two
    // rows.
    db.hex(0x800, "0000" "0000" "1e00");
    // The row with Komoku 2 comes first although it was given second, because the writer sorts by
    // key. 20240501 is 0x0134D875, stored with its top bit flipped.
    db.hex(0x806, "80000001" "8134d875" "80000002" "80" "80" "3f70bfffffffffff" "bfe0000000000000");
    // The second row starts 30 bytes on, at 0x824. Its null flag is 00, where false is 80, and its
    // null number is eight zero bytes.
    db.hex(0x824, "80000001" "8134d875" "80000003" "00" "81" "0000000000000000" "c01d333333333333");
    const QByteArray written = fileBytes(dir.filePath("tDTCValDD.DB"));
    // Compared as hex so that a mismatch prints readable text.
    EXPECT_EQ(written.toHex(), db.b.toHex());
    // The fields the issue names, at their offsets.
    EXPECT_EQ(quint8(written[0x00]), 30);
    EXPECT_EQ(quint8(written[0x39]), 0x0C);
    EXPECT_EQ(quint8(written[0x6A]) | quint8(written[0x6B]) << 8, 932);

    // The primary index: one entry for the one data block.
    Image px(0x800 + 0x4000);
    // An index record has 18 bytes: the 12 key bytes and three 2-byte numbers.
    px.hex(0x00, "1200" "0008" "01" "10" "01000000" "0100" "0100" "0100" "0100");
    px.hex(0x1E, "0100" "01" "0300" "0300");
    px.hex(0x29, "62");
    px.hex(0x39, "0c" "0100");
    px.hex(0x51, "6701");  // 0x58 + 6 + 4 + 261
    px.hex(0x58, "040404040404");
    px.text(0x62, "tDTCValDD.DB");
    px.hex(0x800, "0000" "0000" "0000");
    // The entry holds the key of the block's first row, then block number 1 and row count 2, both
    // as shorts with the top bit flipped.
    px.hex(0x806, "80000001" "8134d875" "80000002" "8001" "8002" "0000");
    EXPECT_EQ(fileBytes(dir.filePath("tDTCValDD.PX")).toHex(), px.b.toHex());

    // The same rows again give the same bytes, in every file of the family.
    QTemporaryDir again;
    writeTable(again.path(), valDD(), rows, options());
    for (const char* f : {"tDTCValDD.DB", "tDTCValDD.PX", "tDTCValDD.XG0", "tDTCValDD.YG0"})
        EXPECT_EQ(fileBytes(dir.filePath(f)), fileBytes(again.filePath(f))) << f;
}

// The two rows agree in Syain, Hizuke and Komoku and differ only outside the key. The refusal has
// to come before the family written first is touched, so its data file is compared with the bytes
// saved earlier.
TEST(ParadoxWriter, RepeatedKeysAreRefusedAndTheOldFilesStay)
{
    QTemporaryDir dir;
    writeTable(dir.path(), valDD(), {{1, 20240501, 2, false, false, 1.0, 1.0}}, options());
    const QByteArray before = fileBytes(dir.filePath("tDTCValDD.DB"));
    try {
        writeTable(dir.path(), valDD(),
                   {{1, 20240501, 2, false, false, 1.0, 1.0}, {1, 20240501, 2, true, true, 2.0, 2.0}}, options());
        // FAIL leaves the test at once, so the checks below the try block run only when the error
        // was thrown.
        FAIL() << "a repeated key was written";
    } catch (const ParadoxError& e) {
        EXPECT_TRUE(e.isKeyViolation());
    }
    EXPECT_EQ(fileBytes(dir.filePath("tDTCValDD.DB")), before);
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden).size(), 4);  // DB PX XG0 YG0, no leftovers
}

// Where file names are case-sensitive, the old names are separate files that plain overwriting
// would leave behind. The .val file has no successor in the new family and must go too, while
// tDTCValMM.DB has another base name and must stay.
TEST(ParadoxWriter, AFamilyUnderOtherLetterCasesIsReplaced)
{
    QTemporaryDir dir;
    for (const char* f : {"TDTCVALDD.DB", "TDTCVALDD.PX", "TDTCVALDD.XG0", "TDTCVALDD.YG0", "tdtcvaldd.val"})
        putFile(dir.filePath(f), "old");
    putFile(dir.filePath("tDTCValMM.DB"), "other");
    writeTable(dir.path(), valDD(), {}, options());
    QStringList names = QDir(dir.path()).entryList(QDir::Files | QDir::Hidden);
    names.sort();
    EXPECT_EQ(names, QStringList({"tDTCValDD.DB", "tDTCValDD.PX", "tDTCValDD.XG0", "tDTCValDD.YG0", "tDTCValMM.DB"}));
    // The old files held only the text "old", so a readable table without rows shows that the new
    // one took their place.
    EXPECT_TRUE(readTable(dir.filePath("tDTCValDD.DB")).rows.empty());
}

// ---------------------------------------------------------------- pxlib reads ours

TableDef everyType()
{
    // Note keeps a leader of 1 byte, so a memo of one character fits in the record and a longer
    // one goes to the .MB file. The index on Name gives the tests a secondary index to open.
    return {QStringLiteral("tEvery.DB"),
            {fInteger("Key"), fString("Name", 20), fSmallint("Small"), fAutoInc("Auto"), fBoolean("Flag"),
             fFloat("Num"), fCurrency("Money"), fDate("Day"), fTime("Clock"), fDateTime("Stamp"), fMemo("Note", 1),
             fBlob("Data")},
            {{QStringLiteral("PrimaryIndex"), {"Key"}, IndexKind::Primary},
             {QStringLiteral("NameIndex"), {"Name"}, IndexKind::CaseInsensitive}}};
}

// The letters run from a to z and start over, so memoOf(28) ends in "ab". Text read from a wrong
// offset therefore differs from the expected text.
QString memoOf(int n)
{
    QString s;
    for (int i = 0; i < n; ++i)
        s += QChar(u'a' + i % 26);
    return s;
}

// Closes and frees the pxlib document at the end of its scope, also when an ASSERT leaves the test
// early.
struct PxDoc {
    pxdoc_t* doc = PX_new();
    ~PxDoc()
    {
        PX_close(doc);
        PX_delete(doc);
    }
};

TEST(ParadoxWriter, PxlibReadsEveryTypeMemosAndTheIndexes)
{
    QTemporaryDir dir;
    const TDateTime day = encodeDate(2024, 5, 20);
    const TDateTime clock = encodeTime(8, 30, 15);
    std::vector<Row> rows;
    // One memo that stays in the record, one that needs the memo file, and one longer than a
    // 4096-byte block.
    const int memoSizes[] = {1, 200, 5000};
    // Names count down while keys count up, so the name index must come out in the reverse of key
    // order. Money runs through a negative value, zero and a positive one.
    for (int i = 0; i < 3; ++i)
        rows.push_back({i + 1, QStringLiteral("社員%1").arg(3 - i), -i, 100 + i, i % 2 == 0, 1.5 * i - 2,
                        123456.7891 * (i - 1), day + i, clock, day + clock + i, memoOf(memoSizes[i]),
                        QByteArray(300 * i + 1, char('A' + i))});
    // Only the key is set, so this row tests the null form of the other field types.
    rows.push_back({4, QVariant(), QVariant(), QVariant(), QVariant(), QVariant(), QVariant(), QVariant(), QVariant(),
                    QVariant(), QVariant(), QVariant()});
    writeTable(dir.path(), everyType(), rows, options());

    // pxlib's record reader and its decoders; its memo file opener aborts
    // on every memo file (its own too), so the memo pointers are followed
    // here by hand: a single-blob block (type 2, 9-byte head) at the pointer.
    PxDoc px;
    ASSERT_EQ(PX_open_file(px.doc, QFile::encodeName(dir.filePath("tEvery.DB")).constData()), 0);
    ASSERT_EQ(PX_get_num_fields(px.doc), 12);
    const pxhead_t* h = px.doc->px_head;
    EXPECT_EQ(h->px_fileversion, 70);
    EXPECT_EQ(h->px_doscodepage, 932);
    // The two 11s are the memo and the blob: a leader of 1 byte and the ten bytes every such field
    // has.
    const int recSize = 4 + 20 + 2 + 4 + 1 + 8 + 8 + 4 + 4 + 8 + 11 + 11;
    EXPECT_EQ(h->px_recordsize, recSize);
    const char types[] = {pxfLong, pxfAlpha, pxfShort, pxfAutoInc, pxfLogical, pxfNumber, pxfCurrency, pxfDate,
                          pxfTime, pxfTimestamp, pxfMemoBLOb, pxfBLOb};
    int offsets[12];
    for (int f = 0, at = 0; f < 12; ++f) {
        EXPECT_EQ(PX_get_field(px.doc, f)->px_ftype, types[f]) << f;
        EXPECT_EQ(QString::fromLatin1(PX_get_field(px.doc, f)->px_fname), everyType().fields[size_t(f)].name);
        offsets[f] = at;
        at += PX_get_field(px.doc, f)->px_flen;
    }
    const QByteArray mb = fileBytes(dir.filePath("tEvery.MB"));
    // Follows a memo or blob field by hand. After the leader come the pointer and the size, four
    // bytes each and little-endian. It uses EXPECT throughout because gtest's ASSERT macros cannot
    // be used in a function that returns a value.
    auto blob = [&](const char* field, int leader) {
        const quint32 size = quint8(field[leader + 4]) | quint8(field[leader + 5]) << 8
                             | quint8(field[leader + 6]) << 16 | quint32(quint8(field[leader + 7])) << 24;
        if (int(size) <= leader)
            return QByteArray(field, int(size));
        const quint32 ptr = quint8(field[leader]) | quint8(field[leader + 1]) << 8 | quint8(field[leader + 2]) << 16
                            | quint32(quint8(field[leader + 3])) << 24;
        // Slot 0xFF marks a block that holds one value alone. Clearing the low byte leaves the
        // block's offset.
        EXPECT_EQ(ptr & 0xFF, 0xFFu);
        const int block = int(ptr & ~0xFFu);
        EXPECT_EQ(mb[block], 2);
        return mb.mid(block + 9, int(size));
    };
    ASSERT_EQ(PX_get_num_records(px.doc), 4);
    QByteArray rec(recSize, '\0');
    for (int r = 0; r < 4; ++r) {
        ASSERT_NE(PX_get_record(px.doc, r, rec.data()), nullptr);
        long l = 0;
        short sh = 0;
        double d = 0;
        char* a = nullptr;
        char* p = rec.data();
        ASSERT_EQ(PX_get_data_long(px.doc, p + offsets[0], 4, &l), 1);
        EXPECT_EQ(l, r + 1);
        // pxlib's getters return 1 for a value and 0 for null, so the return code is what is
        // tested here. The null memo shows as size 0.
        if (r == 3) {
            EXPECT_EQ(PX_get_data_alpha(px.doc, p + offsets[1], 20, &a), 0);
            EXPECT_EQ(PX_get_data_short(px.doc, p + offsets[2], 2, &sh), 0);
            EXPECT_EQ(PX_get_data_double(px.doc, p + offsets[6], 8, &d), 0);
            EXPECT_TRUE(blob(p + offsets[10], 1).isEmpty());
            continue;
        }
        ASSERT_EQ(PX_get_data_alpha(px.doc, p + offsets[1], 20, &a), 1);
        EXPECT_EQ(cp932::decode(QByteArray(a)), QStringLiteral("社員%1").arg(3 - r));
        // pxlib allocated this string, so it is given back through the document's own free
        // function.
        px.doc->free(px.doc, a);
        PX_get_data_short(px.doc, p + offsets[2], 2, &sh);
        EXPECT_EQ(sh, -r);
        PX_get_data_long(px.doc, p + offsets[3], 4, &l);
        EXPECT_EQ(l, 100 + r);
        char b = 0;
        PX_get_data_byte(px.doc, p + offsets[4], 1, &b);
        EXPECT_EQ(b, r % 2 == 0 ? 1 : 0);
        PX_get_data_double(px.doc, p + offsets[5], 8, &d);
        EXPECT_DOUBLE_EQ(d, 1.5 * r - 2);
        PX_get_data_double(px.doc, p + offsets[6], 8, &d);
        EXPECT_EQ(d, 123456.7891 * (r - 1));
        PX_get_data_long(px.doc, p + offsets[7], 4, &l);
        int y = 0, m = 0, dd = 0;
        // The stored day count starts at 0001-01-01 as day 1, and adding 1721425 turns it into the
        // serial day number pxlib converts: 739026 becomes 2460451, which is 2024-05-20.
        PX_SdnToGregorian(l + 1721425, &y, &m, &dd);
        EXPECT_EQ(QDate(y, m, dd), QDate(2024, 5, 20 + r));
        PX_get_data_long(px.doc, p + offsets[8], 4, &l);
        // Times are milliseconds since midnight: 08:30:15 is 30615 seconds, so 30615000.
        EXPECT_EQ(l, (8 * 3600 + 30 * 60 + 15) * 1000);
        PX_get_data_double(px.doc, p + offsets[9], 8, &d);
        // A timestamp counts milliseconds over days, so the remainder by one day's 86400000 is the
        // clock time. Rounding first absorbs the small error of the double.
        EXPECT_EQ(std::llround(d) % 86400000, (8 * 3600 + 30 * 60 + 15) * 1000);
        EXPECT_EQ(blob(p + offsets[10], 1), memoOf(memoSizes[r]).toLatin1());
        EXPECT_EQ(blob(p + offsets[11], 1), QByteArray(300 * r + 1, char('A' + r)));
    }

    // pxlib's primary-index reader takes the .PX.
    PxDoc pindex;
    ASSERT_EQ(PX_open_file(pindex.doc, QFile::encodeName(dir.filePath("tEvery.PX")).constData()), 0);
    EXPECT_EQ(PX_read_primary_index(pindex.doc), 0);

    // The secondary index, opened as a table: one key row per table row, in
    // the index's order (nulls first, then by name).
    PxDoc xg;
    ASSERT_EQ(PX_open_file(xg.doc, QFile::encodeName(dir.filePath("tEvery.XG0")).constData()), 0);
    ASSERT_EQ(PX_get_num_records(xg.doc), 4);
    ASSERT_EQ(PX_get_num_fields(xg.doc), 3);  // Name, Key, Hint
    // The null name of row 4 sorts first. Then come 社員1, 社員2 and 社員3, which belong to keys 3, 2
    // and 1.
    const int expectKeys[] = {4, 3, 2, 1};
    QByteArray xrec(PX_get_recordsize(xg.doc), '\0');
    for (int r = 0; r < 4; ++r) {
        ASSERT_NE(PX_get_record(xg.doc, r, xrec.data()), nullptr);
        long key = 0;
        // The Key field follows the 20 bytes of Name in the index record.
        PX_get_data_long(xg.doc, xrec.data() + 20, 4, &key);
        EXPECT_EQ(key, expectKeys[r]) << r;
    }

    // And our own reader gives the rows back as they went in, in key order.
    const TableData back = readTable(dir.filePath("tEvery.DB"));
    ASSERT_EQ(back.rows.size(), 4u);
    // The rows were built in ascending key order, so the written order is the same and row r can
    // be compared with row r.
    for (size_t r = 0; r < 4; ++r)
        for (size_t f = 0; f < 12; ++f) {
            const QVariant& want = rows[r][f];
            const QVariant& got = back.rows[r][f];
            if (want.isNull()) {
                EXPECT_TRUE(got.isNull()) << r << "/" << f;
            } else if (f == 7 || f == 8 || f == 9) {
                // Dates and times pass between days as a double and a whole count of days or
                // milliseconds. The tolerance of 1e-8 days is a little under one millisecond.
                EXPECT_NEAR(got.toDouble(), want.toDouble(), 1e-8) << r << "/" << f;
            } else if (f == 11) {
                EXPECT_EQ(got.toByteArray(), want.toByteArray());
            } else {
                EXPECT_EQ(got.toString(), want.toString()) << r << "/" << f;
            }
        }
}

// With blocks of 1 KB, 10000 rows need more index entries than one index block holds, so a second
// level must stand above the first. pxlib reads the index and attaches it to the table, and our
// reader then follows the long block chain to its end.
TEST(ParadoxWriter, ManyRowsGoUnderATwoLevelIndexThatPxlibTakes)
{
    QTemporaryDir dir;
    WriteOptions o = options();
    o.blockSizeKB = 1;  // 56 rows a block, 84 index entries a block
    const TableDef def{QStringLiteral("tMany.DB"), {fInteger("Key"), fString("Pad", 10)},
                       {{QStringLiteral("PrimaryIndex"), {"Key"}, IndexKind::Primary}}};
    std::vector<Row> rows;
    for (int i = 0; i < 10000; ++i)
        rows.push_back({i, QStringLiteral("x")});
    writeTable(dir.path(), def, rows, o);
    PxDoc pindex;
    ASSERT_EQ(PX_open_file(pindex.doc, QFile::encodeName(dir.filePath("tMany.PX")).constData()), 0);
    EXPECT_EQ(pindex.doc->px_head->px_numindexlevels, 2);
    ASSERT_EQ(PX_read_primary_index(pindex.doc), 0);
    PxDoc table;
    ASSERT_EQ(PX_open_file(table.doc, QFile::encodeName(dir.filePath("tMany.DB")).constData()), 0);
    EXPECT_EQ(PX_add_primary_index(table.doc, pindex.doc), 0);
    EXPECT_EQ(readTable(dir.filePath("tMany.DB")).rows.size(), 10000u);
}

// ---------------------------------------------------------------- ours reads pxlib's

TEST(ParadoxReader, ReadsWhatPxlibWrote)
{
    QTemporaryDir dir;
    const QByteArray dbPath = QFile::encodeName(dir.filePath("fromPx.db"));
    // The lower-case extension matters: the reader asks for "fromPx.MB" and has to find this file
    // whatever its letters.
    const QByteArray mbPath = QFile::encodeName(dir.filePath("fromPx.mb"));
    {
        PxDoc px;
        // pxlib takes the field array and its names and frees them itself.
        const struct {
            const char* name;
            char type;
            int len;
        } blueprint[8] = {{"Key", pxfLong, 4},        {"Name", pxfAlpha, 12},     {"Small", pxfShort, 2},
                     {"Flag", pxfLogical, 1},    {"Amount", pxfCurrency, 8}, {"Day", pxfDate, 4},
                     {"Stamp", pxfTimestamp, 8}, {"Note", pxfMemoBLOb, 15}};
        auto* f = static_cast<pxfield_t*>(calloc(8, sizeof(pxfield_t)));
        for (int i = 0; i < 8; ++i)
            f[i] = {strdup(blueprint[i].name), blueprint[i].type, blueprint[i].len, 0};
        ASSERT_EQ(PX_create_file(px.doc, f, 8, dbPath.constData(), pxfFileTypNonIndexDB), 0);
        // Set before any row goes in, because the reader decodes the CP932 names by the header's
        // code page.
        px.doc->px_head->px_doscodepage = 932;
        ASSERT_EQ(PX_set_blob_file(px.doc, mbPath.constData()), 0);
        for (int r = 0; r < 200; ++r) {
            pxval_t vals[8] = {};
            pxval_t* ptrs[8];
            for (int i = 0; i < 8; ++i)
                ptrs[i] = &vals[i];
            vals[0].value.lval = r;
            QByteArray name = cp932::encode(QStringLiteral("名%1").arg(r));
            vals[1].value.str.val = name.data();
            vals[1].value.str.len = int(name.size());
            vals[2].value.lval = r - 100;
            vals[3].value.lval = r % 2;
            vals[4].value.dval = -12.5 * r;
            // The reverse of the day conversion in the writer's test: the serial day number less
            // 1721425 is the stored count, here 2024-01-01 plus r days.
            vals[5].value.lval = PX_GregorianToSdn(2024, 1, 1) - 1721425 + r;
            // The same day in milliseconds, plus 3600000 for one o'clock.
            vals[6].value.dval = (double(PX_GregorianToSdn(2024, 1, 1) - 1721425) + r) * 86400000.0 + 3600000;
            // Lengths run from 0 to 29, with one of 3000. The field is 15 bytes wide and so has a
            // leader of 5, which puts lengths on both sides of what fits in the record.
            QByteArray note(r == 5 ? 3000 : r % 30, 'n');
            vals[7].value.str.val = note.data();
            vals[7].value.str.len = int(note.size());
            if (r % 30 == 0 && r != 5)
                vals[7].isnull = 1;
            ASSERT_GE(PX_insert_record(px.doc, ptrs), 0) << r;
        }
        // Removes row 30, so the reader has to leave out a row that was once written. The scope
        // then ends and closes the document before the file is read back.
        ASSERT_GE(PX_delete_record(px.doc, 30), 0);
    }
    const TableData t = readTable(dir.filePath("fromPx.db"));
    ASSERT_EQ(t.def.fields.size(), 8u);
    EXPECT_EQ(t.def.fields[1].size, 12);
    EXPECT_EQ(t.def.fields[7].type, FieldType::Memo);
    ASSERT_EQ(t.rows.size(), 199u);  // the deleted row is passed over
    std::set<int> keys;
    // Rows are identified by their own key, not by position, so the checks hold in whatever order
    // the rows are stored.
    for (const Row& row : t.rows) {
        const int r = row[0].toInt();
        keys.insert(r);
        EXPECT_EQ(row[1].toString(), QStringLiteral("名%1").arg(r));
        EXPECT_EQ(row[2].toInt(), r - 100);
        if (r == 0) {
            // Row 0 was given the flag 0, and the test accepts it back either as false or as null.
            EXPECT_TRUE(row[3].isNull() || !row[3].toBool());
        } else {
            EXPECT_EQ(row[3].toBool(), r % 2 == 1);
        }
        // Multiples of 12.5 in this range are exact in a double, so plain equality is right.
        EXPECT_EQ(row[4].toDouble(), -12.5 * r);
        EXPECT_EQ(row[5].toDouble(), encodeDate(2024, 1, 1) + r);
        EXPECT_NEAR(row[6].toDouble(), encodeDate(2024, 1, 1) + r + 1.0 / 24, 1e-8);
        // Must match the lengths used when writing. A length of 0 was written as null and is
        // expected back as null.
        const int noteLen = r == 5 ? 3000 : r % 30;
        if (noteLen == 0)
            EXPECT_TRUE(row[7].isNull()) << r;
        else
            EXPECT_EQ(row[7].toString(), QString(noteLen, QLatin1Char('n'))) << r;
    }
    EXPECT_EQ(keys.count(30), 0u);
}

// ---------------------------------------------------------------- damaged files

class ParadoxDamaged : public ::testing::Test {
protected:
    // Only row 3 has a memo too long for its record, so reading the table depends on the .MB file
    // through that one row. The undamaged bytes are kept, and the tests make their damaged copies
    // from them.
    void SetUp() override
    {
        std::vector<Row> rows;
        for (int i = 0; i < 20; ++i)
            rows.push_back({i, QStringLiteral("n"), 0, i, true, 1.0, 2.0, 0.0, 0.0, 0.0, memoOf(i == 3 ? 500 : 1),
                            QVariant()});
        writeTable(dir.path(), everyType(), rows, options());
        good = fileBytes(path());
    }
    QString path() const { return dir.filePath("tEvery.DB"); }

    // The reader refuses the damaged file with the file named.
    void expectRefused(const QByteArray& damaged, const char* why, const QString& file = QStringLiteral("tEvery.DB"))
    {
        // Overwrites the whole data file, so a case does not inherit the damage of the one before.
        // The .MB beside it is left as it is.
        putFile(path(), damaged);
        try {
            readTable(path());
            ADD_FAILURE() << "accepted: " << why;
        } catch (const ParadoxError& e) {
            // The error may name the memo file instead of the table, so the expected name is a
            // parameter.
            EXPECT_EQ(e.file(), file) << why;
        }
    }

    QTemporaryDir dir;
    QByteArray good;
};

TEST_F(ParadoxDamaged, DamageIsRefusedNamingTheFile)
{
    // Lays the bytes over a fresh copy of the good file, so a case has just its one fault.
    auto with = [&](int at, const char* hex) { return withBytes(good, at, hex); };
    expectRefused(good.left(0x40), "header cut short");
    // 0x900 keeps the 2048-byte header but only 256 bytes of the 16 KB block. That counts as no
    // whole block, so block 1 lies outside the file.
    expectRefused(good.left(0x900), "blocks cut off");
    expectRefused(with(0x0E, "ff7f"), "first block beyond the end");
    expectRefused(with(0x0800, "0900"), "next block beyond the end");
    // Block 1 names itself as the next one and is met a second time.
    expectRefused(with(0x0800, "0100"), "a block chain that loops");
    expectRefused(with(0x21, "ff00"), "a field count that does not fit");
    // 0x000A makes the record size 10, while the twelve fields add up to 85.
    expectRefused(with(0x00, "0a00"), "a record size that is not the fields' sum");
    expectRefused(with(0x00, "ff7f"), "a record size beyond the block");
    expectRefused(with(0x02, "ffff"), "a header size beyond the file");
    expectRefused(with(0x78, "7f04"), "an unknown field type");
    // 0x3FFF is 16383, which is no multiple of the 85-byte row and would put the last row past the
    // block's end.
    expectRefused(with(0x0800 + 4, "ff3f"), "a row count beyond the block");
}

// A chain that damage cuts short or bends past a block, or a header count
// that is not the rows' count, would read short without a word: each is
// refused.
TEST_F(ParadoxDamaged, TheChainMustReachEveryBlockAndTheHeadersCount)
{
    std::vector<Row> rows;
    for (int i = 0; i < 100; ++i)
        rows.push_back({i, 20240501, 1, false, false, 1.0 * i, 2.0});
    WriteOptions o = options();
    o.blockSizeKB = 1;  // 33 rows a block: four blocks
    QTemporaryDir other;
    writeTable(other.path(), valDD(), rows, o);
    const QByteArray chain = fileBytes(other.filePath("tDTCValDD.DB"));
    // Stored under the fixture's file name so that expectRefused can be used. The undamaged table
    // must read in full first, so that the refusals below can only come from the damage.
    putFile(path(), chain);
    ASSERT_EQ(readTable(path()).rows.size(), 100u);
    const int header = le16At(chain, 0x02);
    // Block numbers start at 1: with a 2048-byte header, block 3 starts at 4096.
    auto block = [&](int n) { return header + (n - 1) * 1024; };
    auto with = [&](int at, const char* hex) { return withBytes(chain, at, hex); };
    expectRefused(with(0x06, "e7030000"), "a header count of 999 over 100 rows");
    expectRefused(with(0x06, "03000000"), "a header count of 3 over 100 rows");
    // The walk ends after block 1, while the header gives another block as the last.
    expectRefused(with(block(1), "0000"), "the first block's next pointer zeroed");
    // Block 2 now leads straight to block 4, which still names block 3 as the one before it.
    expectRefused(with(block(2), "0400"), "a block passed over");
    // Here the next pointers are intact, and only the backward pointer of block 3 is wrong.
    expectRefused(with(block(3) + 2, "0100"), "a block naming another before it");
    expectRefused(with(0x10, "0300"), "the header's last block not the chain's");
}

TEST_F(ParadoxDamaged, AMemoBeyondTheMemoFileIsRefused)
{
    const QString mb = dir.filePath("tEvery.MB");
    const QByteArray memo = fileBytes(mb);
    // Keeps 100 bytes of the last 4096, too few for the 500 characters of row 3's memo.
    putFile(mb, memo.left(memo.size() - 4096 + 100));
    expectRefused(good, "memo cut short", QStringLiteral("tEvery.MB"));
    // With the memo file gone the table itself is still intact, so the error must name the .MB
    // file that was looked for.
    QFile::remove(mb);
    expectRefused(good, "memo file missing", QStringLiteral("tEvery.MB"));
}

}  // namespace
