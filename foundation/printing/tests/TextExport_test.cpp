// The text export: exact bytes of a clean file, the separator warning, a
// failed export that leaves the old file, and the clipboard.
#include "foundation/core/MsgScript.h"
#include "foundation/core/uGfunc.h"
#include "foundation/printing/TextExport.h"

#include <QClipboard>
#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace wd;

namespace {

// The marker keeps a file that can't be opened apart from an empty one, so a comparison fails with
// a visible reason.
QByteArray readAll(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<missing>");
}

// A heading and two rows. The amounts go in through Number, the other fields through Text; that
// choice decides which fields are searched for the separator, and "1,234" contains a comma for
// that purpose. The half-width ｶﾅ takes one byte per character in CP932, the kanji two.
TTextLines sample()
{
    TTextLines lines;
    lines.AddLine({QStringLiteral("社員コード"), QStringLiteral("社員名"), QStringLiteral("支給額")});
    lines.Text(QStringLiteral("0001")).Text(QStringLiteral("山田太郎")).Number(QStringLiteral("1,234")).EndLine();
    lines.Text(QStringLiteral("0002")).Text(QStringLiteral("ｶﾅ")).Number(QStringLiteral("-5")).EndLine();
    return lines;
}

TEST(TextExport, CleanFileHasExactlyTheExpectedBytes)
{
    QTemporaryDir dir;
    const QString path = dir.filePath("out.txt");
    // Records the messages shown from here on, so that their number, kind and text can be checked.
    MsgScript script;
    ASSERT_TRUE(funcTextFileExport(sample(), path, funcSeparatorChar(0)));
    // 社員コード 社員名 支給額 / 0001 山田太郎 1,234 / 0002 ｶﾅ -5 in CP932.
    const QByteArray expected =
        "\x8E\xD0\x88\xF5\x83\x52\x81\x5B\x83\x68" "\t" "\x8E\xD0\x88\xF5\x96\xBC" "\t" "\x8E\x78\x8B\x8B\x8A\x7A" "\r\n"
        "0001\t" "\x8E\x52\x93\x63\x91\xBE\x98\x59" "\t1,234\r\n"
        "0002\t" "\xB6\xC5" "\t-5\r\n";
    // Comparing the whole file also pins down that no byte order mark precedes the text and that
    // the last line ends in CR LF too.
    EXPECT_EQ(readAll(path), expected);
    ASSERT_EQ(script.count(), 1);
    EXPECT_EQ(script.shown()[0].kind, MsgKind::Information);
    EXPECT_EQ(script.shown()[0].text, QStringLiteral("テキストファイルを作成しました。"));
    // Nothing is left beside the file.
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files), QStringList{"out.txt"});
}

TEST(TextExport, SeparatorInATextFieldWarnsAfterWritingInFull)
{
    struct Case {
        int separatorIndex;
        bool warns;
    };
    // "1,234" is a number of the report: never judged. A name with a comma
    // is, but only under the comma separator.
    for (const Case c : {Case{0, false}, Case{1, true}, Case{2, false}}) {
        // The sample alone gives no warning under any of the three separators; the row added here
        // holds the only text field with a comma.
        TTextLines lines = sample();
        lines.Text(QStringLiteral("0003")).Text(QStringLiteral("山田,花子")).Number(QStringLiteral("7")).EndLine();
        QTemporaryDir dir;
        const QString path = dir.filePath("out.txt");
        MsgScript script;
        // A warning does not turn the export into a failure: the result is true in all three
        // cases.
        ASSERT_TRUE(funcTextFileExport(lines, path, funcSeparatorChar(c.separatorIndex)));
        const QList<MsgScript::Shown> shown = script.shown();
        ASSERT_EQ(shown.size(), c.warns ? 2 : 1) << c.separatorIndex;
        EXPECT_EQ(shown[0].text, QStringLiteral("テキストファイルを作成しました。"));
        if (c.warns) {
            EXPECT_EQ(shown[1].kind, MsgKind::Warning);
            EXPECT_EQ(shown[1].text, QStringLiteral("データに区切り文字と同じ文字が含まれています。"));
        }
        // Written in full, unquoted.
        const QByteArray bytes = readAll(path);
        // Under the comma the row reads 0003,山田,花子,7, so its three fields look like four. That
        // ambiguity is what the warning tells of; the name itself is neither quoted nor changed.
        EXPECT_TRUE(bytes.endsWith(QByteArray("0003") + char(funcSeparatorChar(c.separatorIndex).unicode()) +
                                   "\x8E\x52\x93\x63,\x89\xD4\x8E\x71" + char(funcSeparatorChar(c.separatorIndex).unicode()) +
                                   "7\r\n"))
            << c.separatorIndex;
    }
}

TEST(TextExport, FailedOrAbandonedExportLeavesTheOldFile)
{
    QTemporaryDir dir;
    const QString path = dir.filePath("out.txt");
    {
        // The inner block closes the file, so the old contents are on disk before the writer
        // starts.
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("old contents\r\n");
    }
    // Abandoned half-way (the user cancelled the progress window).
    {
        // The writer is destroyed without funcTextFileFinish, which stands for the cancelled run.
        // The lines already written must neither reach out.txt nor remain in a second file.
        TTextFileWriter writer(path, u'\t');
        ASSERT_TRUE(writer.IsOpen());
        writer.WriteLines(sample());
    }
    EXPECT_EQ(readAll(path), QByteArray("old contents\r\n"));
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files), QStringList{"out.txt"});

    // A target in a folder that does not exist: reported, no success.
    MsgScript script;
    // The folder is not created for the export: the call returns false and shows a single error
    // message.
    EXPECT_FALSE(funcTextFileExport(sample(), dir.filePath("missing/out.txt"), u'\t'));
    ASSERT_EQ(script.count(), 1);
    EXPECT_EQ(script.shown()[0].kind, MsgKind::Error);
}

// Writes the heading and the rows as two blocks through one writer and compares the result with
// the export made in one call, so splitting the lines must leave no trace in the file.
TEST(TextExport, LineByLineWriterGivesTheSameFile)
{
    QTemporaryDir dir;
    const QString whole = dir.filePath("whole.txt");
    const QString parts = dir.filePath("parts.txt");
    MsgScript script;
    ASSERT_TRUE(funcTextFileExport(sample(), whole, u';'));
    TTextFileWriter writer(parts, u';');
    TTextLines head;
    head.AddLine({QStringLiteral("社員コード"), QStringLiteral("社員名"), QStringLiteral("支給額")});
    writer.WriteLines(head);
    TTextLines rest;
    rest.Text(QStringLiteral("0001")).Text(QStringLiteral("山田太郎")).Number(QStringLiteral("1,234")).EndLine();
    rest.Text(QStringLiteral("0002")).Text(QStringLiteral("ｶﾅ")).Number(QStringLiteral("-5")).EndLine();
    writer.WriteLines(rest);
    // The file is complete only after this call, so it has to come before the comparison.
    ASSERT_TRUE(funcTextFileFinish(writer));
    EXPECT_EQ(readAll(parts), readAll(whole));
}

TEST(TextExport, ClipboardAlwaysTakesTabs)
{
    TTextLines lines = sample();
    // A semicolon inside a field is plain text here: the single message expected below shows that
    // no separator warning follows.
    lines.Text(QStringLiteral("x;y")).EndLine();
    MsgScript script;
    procClipboardCopy(lines);
    EXPECT_EQ(QGuiApplication::clipboard()->text(),
              QStringLiteral("社員コード\t社員名\t支給額\r\n0001\t山田太郎\t1,234\r\n0002\tｶﾅ\t-5\r\nx;y\r\n"));
    ASSERT_EQ(script.count(), 1);
    EXPECT_EQ(script.shown()[0].text, QStringLiteral("クリップボードへコピーしました。"));

    // The second argument replaces the line end. With the usual CR LF the text would end in a line
    // feed and the check below would fail.
    procClipboardCopy(sample(), QStringLiteral("\r"));
    EXPECT_TRUE(QGuiApplication::clipboard()->text().endsWith(QStringLiteral("-5\r")));
}

}  // namespace
