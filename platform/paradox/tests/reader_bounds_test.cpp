// The reader at the limits of what a table file may hold: the fewest
// fields, a block chain at the file's end, a block full to its last row.
#include "platform/paradox/paradox.h"
#include "platform/paradox/tests/ParadoxFiles.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace wd;
using namespace wd::db;
using namespace wd::paradox;
using namespace wd::paradox::test;

namespace {

// The reason of the reader's refusal, "" when it read the file.
QString refusal(const QString& path)
{
    try {
        readTable(path);
        return QString();
    } catch (const ParadoxError& e) {
        return e.message();
    }
}

// A table of a single field, with and without a key, is read whole.
TEST(ParadoxReader, ATableOfOneFieldIsRead)
{
    QTemporaryDir dir;
    for (const bool keyed : {true, false}) {
        SCOPED_TRACE(keyed ? "keyed" : "unkeyed");
        TableDef def{QStringLiteral("tOne.DB"), {fInteger(QStringLiteral("Syain"))}, {}};
        if (keyed)
            def.indexes.push_back({QStringLiteral("PrimaryIndex"), {QStringLiteral("Syain")}, IndexKind::Primary});
        writeTable(dir.path(), def, {{3}, {1}, {2}});
        const TableData t = readTable(dir.filePath(QStringLiteral("tOne.DB")));
        ASSERT_EQ(t.def.fields.size(), 1u);
        EXPECT_EQ(t.def.fields[0].name, QStringLiteral("Syain"));
        EXPECT_EQ(t.def.indexes.size(), keyed ? 1u : 0u);
        ASSERT_EQ(t.rows.size(), 3u);
        std::vector<int> keys;
        for (const Row& r : t.rows) {
            ASSERT_EQ(r.size(), 1u);
            keys.push_back(r[0].toInt());
        }
        std::sort(keys.begin(), keys.end());
        EXPECT_EQ(keys, (std::vector<int>{1, 2, 3}));
    }
}

// A header larger than a block (1 KB blocks under a 2 KB header) and a
// chain that names the block just past the file's last one: refused as
// outside the file, never read from past the file's end; a tail shorter
// than a block is no block either.
TEST(ParadoxReader, AChainNamingTheBlockJustPastTheEndIsRefused)
{
    QTemporaryDir dir;
    const TableDef def{QStringLiteral("tDTCValDD.DB"),
                       {fInteger(QStringLiteral("Syain")), fInteger(QStringLiteral("Hizuke")),
                        fInteger(QStringLiteral("Komoku")), fFloat(QStringLiteral("Value_Calc"))},
                       {{QStringLiteral("PrimaryIndex"),
                         {QStringLiteral("Syain"), QStringLiteral("Hizuke"), QStringLiteral("Komoku")},
                         IndexKind::Primary}}};
    std::vector<Row> rows;
    for (int i = 0; i < 100; ++i)
        rows.push_back({i, 20240501, 1, 1.5 * i});
    WriteOptions o;
    o.blockSizeKB = 1;
    writeTable(dir.path(), def, rows, o);
    const QString path = dir.filePath(QStringLiteral("tDTCValDD.DB"));
    const QByteArray good = fileBytes(path);
    const int header = le16At(good, 0x02);
    const int blocks = int((good.size() - header) / 1024);
    ASSERT_GE(header, 1024) << "the header is a block or more";
    ASSERT_EQ(good.size(), header + qint64(blocks) * 1024);
    ASSERT_EQ(le16At(good, 0x10), blocks) << "the chain ends at the file's last block";
    ASSERT_TRUE(refusal(path).isEmpty()) << refusal(path).toStdString();

    const QString past = QStringLiteral("%1%2").arg(blocks + 1, 2, 16, QLatin1Char('0')).arg(QStringLiteral("00"));
    const QString outside = QStringLiteral("(ブロック%1): ブロックの番号がファイルの外です。").arg(blocks + 1);
    const struct {
        const char* what;
        QByteArray bytes;
    } cases[] = {
        {"the last block's next", withBytes(good, header + (blocks - 1) * 1024, past.toLatin1().constData())},
        {"the first block", withBytes(good, 0x0E, past.toLatin1().constData())},
        {"the next after a short tail", withBytes(good, header + (blocks - 1) * 1024, past.toLatin1().constData())
                                            + QByteArray(1000, '\0')},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        putFile(path, c.bytes);
        const QString why = refusal(path);
        EXPECT_TRUE(why.endsWith(outside)) << why.toStdString();
    }
}

// A block filled to its last whole row, and a record as large as a block
// takes, are read.
TEST(ParadoxReader, ABlockFullToItsLastRowAndTheLargestRecordAreRead)
{
    QTemporaryDir dir;
    // 1 KB blocks of 4-byte rows: (1024 - 6) / 4 = 254 rows fill one.
    const TableDef narrow{QStringLiteral("tNarrow.DB"), {fInteger(QStringLiteral("N"))}, {}};
    std::vector<Row> rows;
    for (int i = 0; i < 254; ++i)
        rows.push_back({i});
    WriteOptions o;
    o.blockSizeKB = 1;
    writeTable(dir.path(), narrow, rows, o);
    const QByteArray one = fileBytes(dir.filePath(QStringLiteral("tNarrow.DB")));
    EXPECT_EQ(le16At(one, 0x10), 1) << "one block holds them all";
    EXPECT_EQ(readTable(dir.filePath(QStringLiteral("tNarrow.DB"))).rows.size(), 254u);

    // A text field of 255 bytes four times over with a number: 1024 - 6.
    const TableDef wide{QStringLiteral("tWide.DB"),
                        {fString(QStringLiteral("A"), 255), fString(QStringLiteral("B"), 255),
                         fString(QStringLiteral("C"), 255), fString(QStringLiteral("D"), 253)},
                        {}};
    writeTable(dir.path(), wide, {{QStringLiteral("a"), QStringLiteral("b"), QStringLiteral("c"), QStringLiteral("d")}},
               o);
    const TableData t = readTable(dir.filePath(QStringLiteral("tWide.DB")));
    ASSERT_EQ(t.rows.size(), 1u);
    EXPECT_EQ(t.rows[0][3].toString(), QStringLiteral("d"));
}

// Every block size a table may have, the largest included, is read.
TEST(ParadoxReader, EveryBlockSizeIsRead)
{
    QTemporaryDir dir;
    const TableDef def{QStringLiteral("tSizes.DB"), {fInteger(QStringLiteral("N")), fFloat(QStringLiteral("V"))}, {}};
    std::vector<Row> rows;
    for (int i = 0; i < 300; ++i)
        rows.push_back({i, 0.5 * i});
    for (const int kb : {1, 2, 3, 4, 8, 16, 32}) {
        SCOPED_TRACE(kb);
        WriteOptions o;
        o.blockSizeKB = kb;
        writeTable(dir.path(), def, rows, o);
        const TableData t = readTable(dir.filePath(QStringLiteral("tSizes.DB")));
        EXPECT_EQ(t.blockSizeKB, kb);
        EXPECT_EQ(t.rows.size(), rows.size());
    }
}

}  // namespace
