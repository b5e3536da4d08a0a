// The layout files of the printed forms: fields, comments and quotes, the
// two dialects' records, the slots, files that break their own counts, and
// the installed statement file.
#include "platform/core/cp932.h"
#include "yearend/LayoutFile.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace wd;
using namespace wd::yearend;

namespace {

QByteArray file(const char* utf8) { return cp932::encode(QString::fromUtf8(utf8)); }

TEST(LayoutFile, FieldsOfDialectA)
{
    const TLayoutFile f = funcLayoutParse(file("6,9,3 // counts\r\n"
                                               "2,1,10.5,20,\"a,b\",0,8,1\r\n"
                                               "2,0,1,2,\"x // y\",0,8\r\n"
                                               "\r\n"
                                               "5,0, 3 ,4, 2 ,0,10,2\r\n"
                                               "1,0,5,6,,-1\r\n"
                                               "2,0,abc,7,\"末尾\"\r\n"),
                                          TLayoutDialect::A, QStringLiteral("a.txt"));
    EXPECT_EQ(f.N1, 6);
    EXPECT_EQ(f.N3, 3);
    ASSERT_EQ(f.Fixed.size(), 6u);
    const TMyRec& q = f.Fixed[0];
    EXPECT_EQ(q.Kind, 2);
    EXPECT_EQ(q.Hidden, 1);
    EXPECT_DOUBLE_EQ(q.X, 10.5);
    EXPECT_EQ(q.Text, QStringLiteral("a,b"));
    EXPECT_EQ(q.Size, 8);
    EXPECT_EQ(q.Align, 1);
    // "//" cuts also inside quotes; what is missing is empty.
    EXPECT_EQ(f.Fixed[1].Text, QStringLiteral("x "));
    EXPECT_EQ(f.Fixed[1].Align, 0);
    // An empty line is an element of its own.
    EXPECT_EQ(f.Fixed[2].Kind, 0);
    EXPECT_EQ(f.Fixed[2].Line, 4);
    EXPECT_EQ(f.Fixed[3].Kind, 5);
    EXPECT_DOUBLE_EQ(f.Fixed[3].X, 3);
    EXPECT_EQ(TLayoutFile::slotOf(f.Fixed[3]), 2);
    EXPECT_DOUBLE_EQ(f.Fixed[4].Measure, -1);
    // A number that does not convert reads 0; a quoted last field.
    EXPECT_DOUBLE_EQ(f.Fixed[5].X, 0);
    EXPECT_EQ(f.Fixed[5].Text, QStringLiteral("末尾"));
}

// The records a short file lacks would draw nothing: they are not made, so
// that no declared count sizes anything, however large.
TEST(LayoutFile, AShortFileHoldsItsOwnLinesOnly)
{
    for (const char* counts : {"4,0,1\n", "2147483647,0,1\n"}) {
        const TLayoutFile f = funcLayoutParse(file(counts) + file("2,0,1,1,\"x\",0,8,0\n"), TLayoutDialect::A, QStringLiteral("a"));
        ASSERT_EQ(f.Fixed.size(), 1u) << counts;
        EXPECT_EQ(f.Fixed[0].Text, QStringLiteral("x"));
    }
}

TEST(LayoutFile, ASlotPlacedTwiceKeepsTheLater)
{
    const TLayoutFile f = funcLayoutParse(file("3,0,2\n5,0,1,1,1,0,8,0\n5,0,2,2,0,0,8,0\n5,0,3,3,1,0,8,0\n"),
                                          TLayoutDialect::A, QStringLiteral("a"));
    EXPECT_EQ(f.SlotRecords(), (std::vector<int>{1, 2}));
}

TEST(LayoutFile, DialectBGroups)
{
    const TLayoutFile f = funcLayoutParse(file("3,1,2\n"
                                               "0,0,1,2,-1,1\n"
                                               "1,1,3,4,-1,0\n"
                                               "2,0,5,6,\"文字\",40,9,1\n"
                                               "4,0,7,8,SichousonMei,0,9,0\n"
                                               "5,0,9,10,,0,9,2\n"
                                               "5,0,11,12,,0,8,0\n"),
                                          TLayoutDialect::B, QStringLiteral("b.txt"));
    EXPECT_EQ(f.N1, 3);
    EXPECT_EQ(f.N2, 1);
    ASSERT_EQ(f.Fixed.size(), 3u);
    // A line: Kind, Hidden, X, Y, length, weight.
    EXPECT_DOUBLE_EQ(f.Fixed[0].Measure, -1);
    EXPECT_EQ(f.Fixed[0].Size, 1);
    EXPECT_EQ(f.Fixed[1].Hidden, 1);
    EXPECT_EQ(f.Fixed[1].Text, QString());
    EXPECT_EQ(f.Fixed[2].Text, QStringLiteral("文字"));
    EXPECT_DOUBLE_EQ(f.Fixed[2].Measure, 40);
    ASSERT_EQ(f.Bound.size(), 1u);
    EXPECT_EQ(f.Bound[0].Text, QStringLiteral("SichousonMei"));
    ASSERT_EQ(f.Labels.size(), 2u);
    EXPECT_DOUBLE_EQ(f.Labels[1].X, 11);
    EXPECT_EQ(f.Labels[0].Align, 2);
}

TEST(LayoutFile, FilesThatBreakTheirCountsAreRefusedWithTheirLine)
{
    struct Case {
        const char* text;
        TLayoutDialect dialect;
        int line;
    } cases[] = {
        {"1,0,1\n2,0,1,1,a,0,8,0\n2,0,1,1,b,0,8,0\n", TLayoutDialect::A, 3},   // more lines than N1
        {"1,0,2\n5,0,1,1,2,0,8,0\n", TLayoutDialect::A, 2},                    // slot beyond N3 - 1
        {"1,0,2\n5,0,1,1,-1,0,8,0\n", TLayoutDialect::A, 2},                   // a negative slot
        {"1,0,2\n5,0,1,1,x,0,8,0\n", TLayoutDialect::A, 2},                    // a slot that is no number
        {"1,0,2\n2,0,1,1,a,0,8,0,9\n", TLayoutDialect::A, 2},                  // nine fields
        {"1,2,3,4\n", TLayoutDialect::A, 1},                                   // four counts
        {"-1,0,0\n", TLayoutDialect::A, 1},                                    // a negative count
        {"1,1,0\n4,0,1,1,F,0,8,0\n2,0,1,1,a,0,8,0\n", TLayoutDialect::B, 2},   // kind 4 among the fixed
        {"1,1,1\n2,0,1,1,a,0,8,0\n5,0,1,1,,0,8,0\n", TLayoutDialect::B, 3},    // a label before the fields
        {"1,0,1\n2,0,1,1,a,0,8,0\n0,0,1,1,5,1\n", TLayoutDialect::B, 3},       // a line after its group
        {"1,0,0\n0,0,1,1,5,1,8,0\n", TLayoutDialect::B, 2},                    // a line of eight fields
        {"0,0,1\n5,0,1,1,,0,8,0\n5,0,1,1,,0,8,0\n", TLayoutDialect::B, 3},     // more labels than N3
        {"", TLayoutDialect::A, 0},
        // Counts beyond what the file holds, and sums that would overflow.
        {"1,0,2147483647\n5,0,1,1,0,0,8,0\n", TLayoutDialect::A, 1},           // more slots than lines
        {"20000000,0,20000000\n2,0,1,1,a,0,8,0\n", TLayoutDialect::A, 1},
        {"0,2147483647,2147483647\n4,0,1,1,F,0,8,0\n", TLayoutDialect::B, 1},
        {"2147483647,2,1\n5,0,1,1,,0,8,0\n", TLayoutDialect::B, 2},             // a label among the fixed
        {"2147483647,2147483647,0\n4,0,1,1,F,0,8,0\n", TLayoutDialect::B, 2},   // a field among the fixed
        {"1,2147483647,0\n2,0,1,1,a,0,8,0\n5,0,1,1,,0,8,0\n", TLayoutDialect::B, 3},
    };
    for (const Case& c : cases) {
        try {
            funcLayoutParse(file(c.text), c.dialect, QStringLiteral("\\Holdra\\Kelton\\PrintDat\\x.txt"));
            ADD_FAILURE() << c.text << " was taken";
        } catch (const TLayoutFileError& e) {
            EXPECT_EQ(e.line(), c.line) << c.text;
            EXPECT_TRUE(e.message().contains(QStringLiteral("「\\Holdra\\Kelton\\PrintDat\\x.txt」"))) << c.text;
        }
    }
}

// The counts line holds three numbers: a fourth is refused for what it is,
// in a file that no other count would refuse, while three are taken.
TEST(LayoutFile, ACountsLineOfMoreThanThreeNumbersIsRefusedOnItsOwn)
{
    const struct {
        const char* counts;
        TLayoutDialect dialect;
        bool refused;
    } cases[] = {
        {"1,0,1", TLayoutDialect::A, false},   {"1,0,1,9", TLayoutDialect::A, true},
        {"1,0,1,0", TLayoutDialect::A, true},  {"0,1,1", TLayoutDialect::B, false},
        {"0,1,1,1", TLayoutDialect::B, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.counts);
        const QByteArray body = c.dialect == TLayoutDialect::A ? file("\n5,0,1,1,0,0,8,0\n")
                                                               : file("\n4,0,1,1,F,0,8,0\n5,0,1,1,,0,8,0\n");
        try {
            const TLayoutFile f = funcLayoutParse(file(c.counts) + body, c.dialect, QStringLiteral("x.txt"));
            EXPECT_FALSE(c.refused) << "taken";
            EXPECT_EQ(f.N1, c.dialect == TLayoutDialect::A ? 1 : 0);
        } catch (const TLayoutFileError& e) {
            EXPECT_TRUE(c.refused) << e.message().toStdString();
            EXPECT_EQ(e.line(), 1);
            EXPECT_TRUE(e.message().endsWith(QStringLiteral(",件数の行の項目が多すぎます。")))
                << e.message().toStdString();
        }
    }
}

// Dialect B at the edges of its groups and of its line elements: a field
// line one past its group, a label one past the declared labels, a line
// element of seven fields, each refused at its line; the same files within
// their counts are taken.
TEST(LayoutFile, DialectBAtTheEdgesOfItsGroups)
{
    const struct {
        const char* what;
        const char* text;
        int line;  // 0: taken
        const char* why;
    } cases[] = {
        {"the fields' group full", "0,2,1\n4,0,1,1,F,0,8,0\n4,0,1,1,G,0,8,0\n5,0,1,1,,0,8,0\n", 0, ""},
        {"a field line one past its group", "0,1,1\n4,0,1,1,F,0,8,0\n4,0,1,1,G,0,8,0\n", 3,
         "項目の行（種類4）が2行目から1行ではありません。"},
        {"a line element of six fields", "1,0,0\n0,0,1,1,5,1\n", 0, ""},
        {"a line element of seven fields", "1,0,0\n0,0,1,1,5,1,8\n", 2, "線の行の項目が6つより多すぎます。"},
        {"labels as many as declared", "0,0,2\n5,0,1,1,,0,8,0\n5,0,1,1,,0,8,0\n", 0, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        try {
            funcLayoutParse(file(c.text), TLayoutDialect::B, QStringLiteral("b.txt"));
            EXPECT_EQ(c.line, 0) << "taken";
        } catch (const TLayoutFileError& e) {
            EXPECT_EQ(e.line(), c.line) << e.message().toStdString();
            EXPECT_TRUE(e.message().endsWith(QLatin1Char(',') + QString::fromUtf8(c.why))) << e.message().toStdString();
        }
    }
}

// A file of the largest size read is read; one byte more is not read at all.
TEST(LayoutFile, AFileBeyondTheLargestSizeIsNotRead)
{
    QTemporaryDir drive;
    const QByteArray saved = qgetenv("WAGEDESK_DRIVE");
    qputenv("WAGEDESK_DRIVE", QFile::encodeName(drive.path()));
    QDir().mkpath(drive.filePath(QStringLiteral("Holdra/Kelton/PrintDat")));
    constexpr qint64 kLargest = qint64(16) << 20;
    for (const qint64 size : {kLargest, kLargest + 1}) {
        SCOPED_TRACE(size);
        // One element, the rest of the file a comment on its line.
        QByteArray bytes = "1,0,0\n2,0,1,1,a,0,8,0 //";
        bytes += QByteArray(size - bytes.size() - 1, 'c');
        bytes += '\n';
        ASSERT_EQ(bytes.size(), size);
        QFile f(drive.filePath(QStringLiteral("Holdra/Kelton/PrintDat/big.txt")));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(bytes);
        f.close();
        try {
            const TLayoutFile l = funcLayoutRead(QStringLiteral("big.txt"), TLayoutDialect::A);
            EXPECT_EQ(size, kLargest) << "read";
            ASSERT_EQ(l.Fixed.size(), 1u);
            EXPECT_EQ(l.Fixed[0].Text, QStringLiteral("a"));
        } catch (const TLayoutFileError& e) {
            EXPECT_EQ(size, kLargest + 1) << e.message().toStdString();
            EXPECT_TRUE(e.message().endsWith(QStringLiteral(",ファイルが大きすぎます。"))) << e.message().toStdString();
        }
    }
    saved.isNull() ? qunsetenv("WAGEDESK_DRIVE") : qputenv("WAGEDESK_DRIVE", saved);
}

TEST(LayoutFile, TheInstalledStatement)
{
    QFile f(QCoreApplication::applicationDirPath() + QStringLiteral("/install/PrintDat/NenchoMeisaisyo.txt"));
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QByteArray bytes = f.readAll();
    // CP932 with CR LF throughout.
    EXPECT_EQ(bytes.count("\r\n"), bytes.count('\n'));
    EXPECT_EQ(cp932::encode(cp932::decode(bytes)), bytes);
    const TLayoutFile l = funcLayoutParse(bytes, TLayoutDialect::A, QStringLiteral("NenchoMeisaisyo.txt"));
    EXPECT_EQ(l.N3, 34);
    EXPECT_EQ(int(l.Fixed.size()), l.N1);
    std::vector<int> placed(34, 0);
    int refund = 0;
    for (const TMyRec& r : l.Fixed) {
        if (r.Kind == 5)
            ++placed[size_t(TLayoutFile::slotOf(r))];
        if (r.Kind == 2 && r.Text == QStringLiteral("還付額"))
            ++refund;
    }
    EXPECT_EQ(placed, std::vector<int>(34, 1));
    EXPECT_EQ(refund, 1);
}

}  // namespace
