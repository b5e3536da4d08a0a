// The older product's databases read through the interface, on files of the
// tests' own Jet writer that mdbtools' tools and mdb-reader read first.
#include "migrator/OlderDb.h"
#include "migrator/tests/OlderFixture.h"
#include "platform/core/safefile.h"
#include "platform/testsupport/core/PlantedFifo.h"

#include <QDir>

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <functional>

namespace wd::migrator::test {
namespace {

// Fixture with a fresh temporary folder for each test, removed with its files when the test ends,
// so that a lock file or link left by one test cannot reach another.
class OlderDb : public ::testing::Test {
protected:
    // Raises JetFixtureError when an independent reader disagrees with the file, which ends the
    // test before TOlderDatabase sees it. The returned path is the one error texts are compared
    // with.
    QString write(const QString& name, const std::vector<JetTable>& tables)
    {
        const QString path = dir.filePath(name);
        writeCheckedJet3(path, tables);
        return path;
    }
    QTemporaryDir dir;
};

// Three rows: one filled throughout, one with nulls ({} is a null value), one with an empty text,
// a null Boolean and the largest amount and integer. Tests depend on the shape: the amount must
// stay column 5, and the damage cases count six columns and three rows.
JetTable employees()
{
    return jetTable(QStringLiteral("社員マスターテーブル"),
                    {{QStringLiteral("社員コード"), JetType::Text, 10},
                     {QStringLiteral("社員名漢字"), JetType::Text, 30},
                     {QStringLiteral("給与区分"), JetType::Int},
                     {QStringLiteral("入社年"), JetType::Long},
                     {QStringLiteral("在職判定"), JetType::Boolean},
                     {QStringLiteral("健康保険料"), JetType::Money}},
                    {{jetText(QStringLiteral("0012")), jetText(QStringLiteral("山田　太郎")), jetInt(2), jetInt(1998),
                      jetBool(true), jetMoney(QStringLiteral("12345.6789"))},
                     {jetText(QStringLiteral("0013")), {}, jetInt(1), {}, jetBool(false), jetMoney(QStringLiteral("-0.5"))},
                     {jetText(QString()), jetText(QStringLiteral("ｶﾅ半角")), jetInt(-3), jetInt(2147483647), {},
                      jetMoney(QStringLiteral("922337203685477.5807"))}});
}

TEST_F(OlderDb, ValuesReadBackAsTheIndependentReadersGiveThem)
{
    const QString path = write(QStringLiteral("kyuyo.ovd"), {employees()});
    TOlderDatabase db(path);
    EXPECT_TRUE(db.isJet3());
    EXPECT_EQ(db.tableNames(), QStringList({QStringLiteral("社員マスターテーブル")}));
    // The columns are asked for in another order than the table holds them, with the table's first
    // one last, so a reader that matched values by position instead of by name would fail here.
    const TOlderRows rows = db.read(QStringLiteral("社員マスターテーブル"),
                                    {QStringLiteral("社員名漢字"), QStringLiteral("給与区分"), QStringLiteral("入社年"),
                                     QStringLiteral("在職判定"), QStringLiteral("健康保険料"), QStringLiteral("社員コード")});
    ASSERT_EQ(rows.count(), 3);
    EXPECT_EQ(rows.text(0, QStringLiteral("社員名漢字")), QStringLiteral("山田　太郎"));
    EXPECT_EQ(rows.integer(0, QStringLiteral("給与区分")), 2);
    EXPECT_EQ(rows.integer(0, QStringLiteral("入社年")), 1998);
    EXPECT_TRUE(rows.boolean(0, QStringLiteral("在職判定")));
    // Amounts are whole numbers of ten-thousandths: 12345.6789 is 123456789.
    EXPECT_EQ(rows.money(0, QStringLiteral("健康保険料")).raw(), 123456789);
    // Empty values read as nothing.
    EXPECT_EQ(rows.text(1, QStringLiteral("社員名漢字")), QString());
    EXPECT_EQ(rows.integer(1, QStringLiteral("入社年")), 0);
    EXPECT_FALSE(rows.boolean(1, QStringLiteral("在職判定")));
    // -0.5 is -5000 ten-thousandths; the sign has to survive although the whole part is zero.
    EXPECT_EQ(rows.money(1, QStringLiteral("健康保険料")).raw(), -5000);
    EXPECT_EQ(rows.text(2, QStringLiteral("社員名漢字")), QStringLiteral("ｶﾅ半角"));
    EXPECT_EQ(rows.integer(2, QStringLiteral("給与区分")), -3);
    EXPECT_EQ(rows.integer(2, QStringLiteral("入社年")), 2147483647);
    // 922337203685477.5807 is exactly the largest 64-bit raw value, so a detour through floating
    // point would show as a wrong last digit.
    EXPECT_EQ(rows.money(2, QStringLiteral("健康保険料")).raw(), std::numeric_limits<std::int64_t>::max());
    // The code is an empty text here, not a null. QString compares the two as equal, so this holds
    // whichever of them the reader returns.
    EXPECT_EQ(rows.text(2, QStringLiteral("社員コード")), QString());
    // Amounts read as text as mdbtools' own tools give them.
    const JetTable t = employees();
    // exportText is the same function the fixture was checked with against mdb-export, so -0.5
    // must read as "-0.5000", with all four decimals.
    for (int r = 0; r < 3; ++r)
        EXPECT_EQ(rows.text(r, QStringLiteral("健康保険料")), exportText(t.columns[5], t.rows[size_t(r)][5])) << r;
}

TEST_F(OlderDb, LongRowsAndManyPagesKeepTheirOrder)
{
    // Rows beyond 256 bytes carry a jump table; 300 of them fill many pages.
    JetTable t = jetTable(QStringLiteral("給与項目テーブル"), {{QStringLiteral("項目コード"), JetType::Long},
                                                           {QStringLiteral("項目名"), JetType::Text, 255},
                                                           {QStringLiteral("備考"), JetType::Text, 255},
                                                           {QStringLiteral("課税対象判定"), JetType::Boolean}});
    // Lengths vary with i so that a row mixed up with its neighbour shows. The kana take two bytes
    // each in CP932, so the two texts come to 200 bytes for i = 0 and 238 + 180 = 418 for i = 139,
    // which puts rows on both sides of the 256-byte limit.
    for (int i = 0; i < 300; ++i)
        t.rows.push_back({jetInt(i), jetText(QString(100 + i % 20, QChar(0x3042))), jetText(QString(i % 7 * 30, QLatin1Char('x'))),
                          jetBool(i % 3 == 0)});
    // The small table comes second, so its pages lie behind the many pages of the large one.
    const QString path = write(QStringLiteral("big.ovd"), {t, employees()});
    TOlderDatabase db(path);
    const TOlderRows rows =
        db.read(QStringLiteral("給与項目テーブル"), {QStringLiteral("項目コード"), QStringLiteral("項目名"), QStringLiteral("備考")});
    ASSERT_EQ(rows.count(), 300);
    // The code equals the row's index, so a lost, repeated or swapped row fails at the first place
    // it happens.
    for (int i = 0; i < 300; ++i) {
        EXPECT_EQ(rows.integer(i, QStringLiteral("項目コード")), i);
        EXPECT_EQ(rows.text(i, QStringLiteral("項目名")).size(), 100 + i % 20);
        EXPECT_EQ(rows.text(i, QStringLiteral("備考")).size(), i % 7 * 30);
    }
    // A second read on the same open database, of another table, must not be disturbed by the 300
    // rows read before.
    EXPECT_EQ(db.read(QStringLiteral("社員マスターテーブル"), {QStringLiteral("社員コード")}).count(), 3);
}

// The steps share one good file, and their order counts: the lock file comes last, because once it
// lies there opening that file reports Running instead of what the earlier steps look for.
TEST_F(OlderDb, FailuresNameTheFileAndTheTableOrColumn)
{
    const QString path = write(QStringLiteral("kyuyo.ovd"), {employees()});
    TOlderDatabase db(path);
    // ADD_FAILURE records a failure without throwing, so a read that wrongly succeeds is reported
    // and the test goes on. An exception of another type leaves the test body and fails it.
    try {
        db.read(QStringLiteral("銀行テーブル"), {QStringLiteral("銀行コード")});
        ADD_FAILURE() << "a missing table was read";
    } catch (const OlderDbError& e) {
        EXPECT_EQ(e.kind(), OlderDbError::NoTable);
        EXPECT_EQ(e.file(), path);
        EXPECT_EQ(e.name(), QStringLiteral("銀行テーブル"));
        EXPECT_TRUE(e.text().contains(path) && e.text().contains(QStringLiteral("銀行テーブル")));
    }
    // The first column exists and the second does not; the error has to name the second, joined to
    // its table by a dot.
    try {
        db.read(QStringLiteral("社員マスターテーブル"), {QStringLiteral("社員コード"), QStringLiteral("役職名")});
        ADD_FAILURE() << "a missing column was read";
    } catch (const OlderDbError& e) {
        EXPECT_EQ(e.kind(), OlderDbError::NoColumn);
        EXPECT_EQ(e.name(), QStringLiteral("社員マスターテーブル.役職名"));
    }

    struct Case {
        const char* file;
        QByteArray bytes;
        OlderDbError::Kind kind;
    };
    // The text is 33 bytes a hundred times over, 3,300 in all and so longer than one page of
    // 2,048: it has to be refused for its content, not its length. The empty file covers the other
    // end.
    const Case cases[] = {
        {"text.ovd", QByteArray("not a database at all, just text\n").repeated(100), OlderDbError::NotJet},
        {"empty.ovd", QByteArray(), OlderDbError::NotJet},
    };
    for (const Case& c : cases) {
        const QString p = dir.filePath(QString::fromLatin1(c.file));
        QFile f(p);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(c.bytes);
        // Closing writes out what QFile still buffers; the database opened next has to find the
        // bytes on disk.
        f.close();
        try {
            TOlderDatabase bad(p);
            ADD_FAILURE() << c.file << " opened";
        } catch (const OlderDbError& e) {
            EXPECT_EQ(e.kind(), c.kind) << c.file;
            EXPECT_EQ(e.file(), p);
        }
    }
    try {
        TOlderDatabase none(dir.filePath(QStringLiteral("none.ovd")));
        ADD_FAILURE() << "a missing file opened";
    } catch (const OlderDbError& e) {
        EXPECT_EQ(e.kind(), OlderDbError::Missing);
    }
    // What stands there but is no file is told as such, naming it, and a
    // FIFO is never waited on; a link to the database is the operator's.
    const QString folder = dir.filePath(QStringLiteral("folder.ovd"));
    ASSERT_TRUE(QDir().mkpath(folder));
    wd::test::PlantedFifo fifo(dir.filePath(QStringLiteral("fifo.ovd")), 2000);
    ASSERT_TRUE(fifo.isValid());
    // A folder and a FIFO must both give Unreadable, with the very wording safefile uses, so the
    // text is compared with that function's result instead of being spelled out again.
    for (const QString& p : {folder, fifo.path()}) {
        try {
            TOlderDatabase bad(p);
            ADD_FAILURE() << p.toStdString() << " opened";
        } catch (const OlderDbError& e) {
            EXPECT_EQ(e.kind(), OlderDbError::Unreadable);
            EXPECT_EQ(e.text(), safefile::notRegularRefusal(p));
        }
    }
    // Asked only after the loop has tried to open the FIFO; before that the answer would prove
    // nothing.
    EXPECT_FALSE(fifo.waitedOn());
    const QString linked = dir.filePath(QStringLiteral("linked.ovd"));
    ASSERT_TRUE(QFile::link(path, linked));
    // The braces matter: with parentheses the statement would declare a variable called linked
    // instead of opening the file.
    EXPECT_NO_THROW(TOlderDatabase{linked});
    // The older product holds the database: its lock file lies beside it.
    QFile lock(dir.filePath(QStringLiteral("KYUYO.LDB")));
    // An empty file is enough, and its name is in capitals while the database is kyuyo.ovd, so the
    // lock has to be found whatever the case of its letters.
    ASSERT_TRUE(lock.open(QIODevice::WriteOnly));
    lock.close();
    EXPECT_TRUE(funcOlderDbInUse(path));
    try {
        TOlderDatabase running(path);
        ADD_FAILURE() << "a database in use opened";
    } catch (const OlderDbError& e) {
        EXPECT_EQ(e.kind(), OlderDbError::Running);
    }
}

// Reads a little-endian number, highest byte first: the bytes 01 02 00 00 give 0x0201, or 513. The
// cast to unsigned char keeps a byte of 0x80 or more from spreading its sign over the bits above.
// Four bytes must exist at the offset.
std::uint32_t at32(const QByteArray& b, qint64 at)
{
    std::uint32_t v = 0;
    for (int i = 3; i >= 0; --i)
        v = v << 8 | static_cast<unsigned char>(b[at + i]);
    return v;
}

// The inverse of at32. It overwrites in place, so the caller sizes the array first, as frame and
// u32 do below.
void put32(QByteArray& b, qint64 at, std::uint32_t v)
{
    for (int i = 0; i < 4; ++i)
        b[at + i] = char((v >> (8 * i)) & 0xff);
}

// Low byte first: 0x1fff is stored as ff 1f. Bits above the sixteenth are dropped.
void put16(QByteArray& b, qint64 at, int v)
{
    b[at] = char(v & 0xff);
    b[at + 1] = char((v >> 8) & 0xff);
}

// EXPECT rather than ASSERT, because gtest's ASSERT macros return without a value and so cannot
// stand in a function that returns one. After a failed open the result is empty and the failure is
// already recorded.
QByteArray fileBytes(const QString& path)
{
    QFile f(path);
    EXPECT_TRUE(f.open(QIODevice::ReadOnly));
    return f.readAll();
}

// Truncate matters because one path is reused for contents of different lengths; otherwise the
// tail of a longer file would stay behind a shorter one. QFile writes out and closes when the
// function returns, so the next opener sees it all.
void putFile(const QString& path, const QByteArray& bytes)
{
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write(bytes);
}

// Where the employees' table keeps its parts in a file of the writer.
struct Layout {
    qint64 tdef;      // its definition page's offset
    qint64 mapRow;    // the offset of its usage map's row
    qint64 data;      // its data page's offset
    // Offsets are worked out from an undamaged file with at least one table; the employees' table
    // must be its first.
    explicit Layout(const QByteArray& b)
    {
        const int page = jetTablePages(b).front();
        tdef = qint64(page) * kJetPage;
        // The pointer packs page and row: 0x00000501 would be row 1 of page 5.
        const std::uint32_t map = at32(b, tdef + 35);
        const qint64 mapPage = qint64(map >> 8) * kJetPage;
        const int row = int(map & 0xff);
        // A page's row offsets start at byte 10, two bytes each, so row 1 has its entry at byte
        // 12. at32 reads two bytes too many; the mask keeps the entry's low 13 bits and drops both
        // the next entry and the flags above the offset.
        mapRow = mapPage + (at32(b, mapPage + 10 + 2 * row) & 0x1fff);
        // Takes the data page to follow the definition directly, which is how the writer lays out
        // this small table.
        data = tdef + kJetPage;
    }
};

// The callback both opens and reads, so a refusal at either point counts. The whole text is
// compared, which shows that the file is named and nothing else is told.
void expectDamaged(const QString& path, const std::function<void()>& open, const char* what)
{
    try {
        open();
        ADD_FAILURE() << what << ": read";
    } catch (const OlderDbError& e) {
        EXPECT_EQ(e.kind(), OlderDbError::Damaged) << what << ": " << e.text().toStdString();
        EXPECT_EQ(e.text(), path + QStringLiteral(" のデータを読み込めません。")) << what;
    }
}

// Damaged copies of a file of the writer: each is refused naming the file,
// never read short and never the end of the program.
TEST_F(OlderDb, DamagedCopiesAreRefusedNamingTheFile)
{
    const QByteArray good = fileBytes(write(QStringLiteral("good.ovd"), {employees()}));
    // The lambdas below hold this by reference, and its offsets fit each copy because the copies
    // start out equal to the good bytes.
    const Layout l(good);
    struct Case {
        const char* what;
        std::function<void(QByteArray&)> damage;
    };
    // Each case breaks one thing. Cutting 100 bytes leaves a broken last page, while cutting 2,048
    // leaves whole pages with one too few. A map row holds its kind in one byte, its first page in
    // four, then a bit for each page: a first page of 0x00ffff00 lies about 34 GB into a file of a
    // few pages.
    const Case cases[] = {
        {"cut inside a page", [](QByteArray& b) { b.chop(100); }},
        {"without its last page", [](QByteArray& b) { b.chop(kJetPage); }},
        {"the catalogue's definition zeroed", [](QByteArray& b) { b.replace(2 * kJetPage, kJetPage, QByteArray(kJetPage, '\0')); }},
        {"a page map naming pages beyond the file", [&](QByteArray& b) { put32(b, l.mapRow + 1, 0x00ffff00); }},
        {"a page map of no known kind", [&](QByteArray& b) { b[l.mapRow] = 7; }},
        {"a page map row that is not there", [&](QByteArray& b) { put32(b, l.tdef + 35, (at32(b, l.tdef + 35) & ~0xffu) | 9); }},
        {"a zeroed map: the rows' pages lost", [&](QByteArray& b) { b.replace(l.mapRow + 5, 1, QByteArray(1, '\0')); }},
        {"zeroed column entries", [&](QByteArray& b) { b.replace(l.tdef + 43, 18 * 6, QByteArray(18 * 6, '\0')); }},
        {"more columns than the definition holds", [&](QByteArray& b) { put16(b, l.tdef + 25, 200); }},
        {"more rows than the pages hold", [&](QByteArray& b) { put32(b, l.tdef + 12, 1000000); }},
        {"a definition that continues into itself", [&](QByteArray& b) {
             // Byte 4 names the page that continues the definition, here the page itself.
             put32(b, l.tdef + 4, std::uint32_t(l.tdef / kJetPage));
             // Byte 8 is the definition's length. Three pages, 6,144 bytes, are more than one page
             // holds, so the reader has to follow the link just set and must notice that it leads
             // back.
             put32(b, l.tdef + 8, 3 * kJetPage);
         }},
        {"a row outside its page", [&](QByteArray& b) { put16(b, l.data + 10, 0x1fff); }},
        // A row marked deleted: the reader passes it over, and the table
        // would read one row short of its count.
        {"a counted row gone", [&](QByteArray& b) { put16(b, l.data + 12, int(at32(b, l.data + 12) & 0xffff) | 0x4000); }},
    };
    const QString path = dir.filePath(QStringLiteral("kyuyo.ovd"));
    for (const Case& c : cases) {
        // A fresh copy each time, so that damage does not add up from case to case.
        QByteArray b = good;
        c.damage(b);
        // Guards the cases themselves: damage that wrote the value already there would leave a
        // good file and test nothing.
        ASSERT_NE(b, good) << c.what;
        putFile(path, b);
        expectDamaged(path, [&] {
            TOlderDatabase db(path);
            db.read(QStringLiteral("社員マスターテーブル"), {QStringLiteral("社員コード")});
        }, c.what);
    }
    // With the good bytes back at the same path the read succeeds, so the refusals above came from
    // the damage and not from the path or the way of writing.
    putFile(path, good);
    EXPECT_EQ(TOlderDatabase(path).read(QStringLiteral("社員マスターテーブル"), {QStringLiteral("社員コード")}).count(), 3);
}

// A reader process that dies, or answers out of form, reads as a damaged
// file. Each stand-in answers with the first bytes of its case; with more
// to say, it takes the first byte of a request and answers the rest; then
// it dies.
TEST_F(OlderDb, AReaderThatDiesOrAnswersOutOfFormMeansADamagedFile)
{
    const QString path = write(QStringLiteral("kyuyo.ovd"), {employees()});
    // The table's real definition page, so that the catalogue answered below agrees with the file.
    const std::uint32_t page = std::uint32_t(jetTablePages(fileBytes(path)).front());
    // A frame is a tag byte, the payload's length in four little-endian bytes, then the payload:
    // an 'E' with two numbers takes 1 + 4 + 8 = 13 bytes.
    auto frame = [](char tag, const QByteArray& payload) {
        QByteArray f(1, tag);
        f += QByteArray(4, '\0');
        put32(f, 1, std::uint32_t(payload.size()));
        return f + payload;
    };
    auto u32 = [](std::uint32_t v) {
        QByteArray b(4, '\0');
        put32(b, 0, v);
        return b;
    };
    // A row of one column: the value's length, then its bytes. row("1") has a payload of 5 bytes
    // and takes 10 with its frame.
    auto row = [&](const QByteArray& value) { return frame('W', u32(std::uint32_t(value.size())) + value); };
    // An 'N' frame gives a table's page and name, and an 'E' frame ends the list. This much is in
    // form, so the cases that begin with it fail in the read and not at opening.
    const QByteArray catalogue = frame('N', u32(page) + QStringLiteral("社員マスターテーブル").toUtf8()) + frame('E', u32(0) + u32(0));
    struct Case {
        const char* what;
        QByteArray first;   // before the request
        QByteArray second;  // after its first byte
    };
    // The table counts three rows, so four and two are both wrong even though their end frames
    // agree with what was sent; the last case sends the right three and ends with a count of 9. In
    // the row of too many bytes, the length says 1 and two bytes follow.
    const Case cases[] = {
        {"dies at once", {}, {}},
        {"no frame", QByteArray("not a frame at all"), {}},
        {"a frame longer than a name", frame('N', QByteArray(5000, 'x')), {}},
        {"dies reading", catalogue, {}},
        {"a row of more bytes than its columns", catalogue, frame('W', u32(1) + "12" ) + frame('E', u32(0) + u32(1))},
        {"a value beyond the longest", catalogue, frame('W', u32(20000) + QByteArray(20000, 'x'))},
        {"more rows than the table counts", catalogue, row("1") + row("2") + row("3") + row("4") + frame('E', u32(0) + u32(4))},
        {"fewer rows than the table counts", catalogue, row("1") + row("2") + frame('E', u32(0) + u32(2))},
        {"an end of another count", catalogue, row("1") + row("2") + row("3") + frame('E', u32(0) + u32(9))},
    };
    QTemporaryDir bin;
    const QString script = bin.filePath(QStringLiteral("migrator-reader"));
    // qgetenv gives a null array for a variable that is not set and an empty one for a variable
    // set to nothing; the end of the test needs that difference.
    const QByteArray kept = qgetenv("WAGEDESK_LIBDIR");
    qputenv("WAGEDESK_LIBDIR", QFile::encodeName(bin.path()));
    for (const Case& c : cases) {
        putFile(bin.filePath(QStringLiteral("first")), c.first);
        putFile(bin.filePath(QStringLiteral("second")), c.second);
        // The test -s is false for an empty second file, so such a case dies without waiting for a
        // request. Otherwise head blocks until the request's first byte arrives, which keeps the
        // second answer from running ahead of the question. The script kills itself by a signal,
        // so it never ends normally.
        putFile(script, QStringLiteral("#!/bin/sh\ncat '%1'\n[ -s '%2' ] && head -c 1 >/dev/null && cat '%2'\nkill -SEGV $$\n")
                            .arg(bin.filePath(QStringLiteral("first")), bin.filePath(QStringLiteral("second")))
                            .toUtf8());
        // A file made by QFile carries no execute permission, and without it the script could not
        // be started at all.
        QFile(script).setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
        expectDamaged(path, [&] {
            TOlderDatabase db(path);
            db.read(QStringLiteral("社員マスターテーブル"), {QStringLiteral("社員コード")});
        }, c.what);
    }
    // A reader that cannot be started is named.
    QFile::remove(script);
    // With the script removed the database itself is still good, so the error must be NoReader and
    // not Damaged, and must name both the database and the program.
    try {
        TOlderDatabase db(path);
        ADD_FAILURE() << "opened without its reader";
    } catch (const OlderDbError& e) {
        EXPECT_EQ(e.kind(), OlderDbError::NoReader);
        EXPECT_TRUE(e.text().contains(path) && e.text().contains(script)) << e.text().toStdString();
    }
    // The environment belongs to the whole process, so later tests would otherwise look for their
    // reader in a folder that is gone. A variable that was not set is removed again rather than
    // left empty.
    if (kept.isNull())
        qunsetenv("WAGEDESK_LIBDIR");
    else
        qputenv("WAGEDESK_LIBDIR", kept);
}

}  // namespace
}  // namespace wd::migrator::test
