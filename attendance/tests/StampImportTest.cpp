// The stamp-file import: the line reader over byte strings, the settings
// and checks before a run, and runs over the tally fixture's month: what is
// posted, skipped and refused, approvals, the months the tally gives, an
// employee-month that cannot be computed and a database error.
#include "attendance/StampImport.h"
#include "attendance/tests/TallyFixture.h"
#include "attendance/tests/TimeCases.h"
#include "foundation/core/MsgScript.h"
#include "foundation/core/uGlobal.h"
#include "platform/core/cp932.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <malloc.h>

namespace wd::attendance::test {
namespace {

// The heap glibc has handed out and not had back.
size_t heapInUse()
{
    const struct mallinfo2 m = mallinfo2();
    return m.uordblks + m.hblkhd;
}

// ---------------------------------------------------------------------------
// The reader

// A line as a pass over the file gives it.
struct Line {
    int lineNo;
    bool splits;
    QStringList fields;
};

std::vector<Line> linesOf(const TStampFile& f)
{
    std::vector<Line> out;
    for (TStampLines lines(f); lines.next();)
        out.push_back({lines.line().lineNo, lines.line().splits, lines.line().fields()});
    return out;
}

TEST(StampReader, LinesOfBytes)
{
    struct Case {
        const char* what;
        QByteArray bytes;
        int field;
        QList<QStringList> lines;  // the fields of each line; empty: does not split
    };
    const Case cases[] = {
        {"LF and CR LF", "1,2024/01/05\r\n2,2024/01/06\n", 0, {{"1", "2024/01/05"}, {"2", "2024/01/06"}}},
        {"a quoted separator", "\"1,5\",x\n", 0, {{"1,5", "x"}}},
        {"comments", "// title\n1,2 // end\n", 0, {{}, {"1", "2 "}}},
        {"empty lines", "\n\r\n1\n", 0, {{}, {}, {"1"}}},
        {"tab", "1\t2,3\n", 1, {{"1", "2,3"}}},
        {"semicolon, no line end", "1;2,3", 2, {{"1", "2,3"}}},
        {"untrimmed", " 1 , 2\n", 0, {{" 1 ", " 2"}}},
        {"CP932", cp932::encode(QStringLiteral("山田,９時")), 0, {{"山田", "９時"}}},
    };
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("stamps.txt"));
    for (const Case& c : cases) {
        QFile out(path);
        ASSERT_TRUE(out.open(QIODevice::WriteOnly | QIODevice::Truncate));
        out.write(c.bytes);
        out.close();
        // The file read gives what its bytes give, a pass over it line by line.
        for (const TStampFile& f : {funcStampFileParse(c.bytes, c.field), funcStampFileRead(path, c.field)}) {
            ASSERT_TRUE(f.ok()) << c.what;
            EXPECT_EQ(f.bytes, c.bytes) << c.what;
            EXPECT_EQ(f.lineCount, c.lines.size()) << c.what;
            const std::vector<Line> lines = linesOf(f);
            ASSERT_EQ(int(lines.size()), c.lines.size()) << c.what;
            for (int i = 0; i < c.lines.size(); ++i) {
                EXPECT_EQ(lines[size_t(i)].lineNo, i + 1) << c.what;
                EXPECT_EQ(lines[size_t(i)].splits, !c.lines[i].isEmpty()) << c.what << " line " << i;
                EXPECT_EQ(lines[size_t(i)].fields, c.lines[i]) << c.what << " line " << i;
            }
        }
    }
    EXPECT_EQ(funcStampFileParse({}, 0).error, QStringLiteral("ファイルが開けません。"));
    QFile(path).resize(0);
    EXPECT_EQ(funcStampFileRead(path, 0).error, QStringLiteral("ファイルが開けません。"));
    EXPECT_FALSE(funcStampFileRead(QStringLiteral("/nonexistent/stamps.txt"), 0).exists);

    // A line read again from its offset is the line it was.
    const TStampFile f = funcStampFileParse("a,b\n\nc,\"d,e\"\r\nf\n", 0);
    TStampLines pass(f), again(f);
    while (pass.next()) {
        const TStampLine& line = again.lineAt(pass.line().offset, pass.line().lineNo);
        EXPECT_EQ(line.text, pass.line().text);
        EXPECT_EQ(line.fields(), pass.line().fields());
    }
}

// A file far beyond any clock's month (a disk image chosen by mistake) is
// refused by its size before a byte of it is read, and again should it
// grow beyond the limit while it is read; one within the limit that holds
// a NUL byte is no text file (a sparse file, a spreadsheet) and is refused
// before a line of it is split. The files here take no disk space.
TEST(StampReader, AFileBeyondTheLimitOrOfNulBytesIsRefused)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("image.iso"));
    const QString tooLarge =
        QStringLiteral("取込ファイルが大きすぎます。（64MBまで）,打刻データのファイルか確認して下さい。<%1>").arg(path);
    const QString notText =
        QStringLiteral("取込ファイルがテキストファイルではありません。,打刻データのファイルか確認して下さい。<%1>").arg(path);
    for (const auto& [size, refusal] : {std::pair{kStampFileMaxBytes, notText}, std::pair{kStampFileMaxBytes + 1, tooLarge},
                                        std::pair{qint64(3) << 30, tooLarge}, std::pair{qint64(14), notText}}) {
        QFile sparse(path);
        ASSERT_TRUE(sparse.open(QIODevice::WriteOnly | QIODevice::Truncate));
        sparse.write("1,2024/01/05\n");
        ASSERT_TRUE(sparse.resize(size));
        sparse.close();
        const TStampFile f = funcStampFileRead(path, 0);
        EXPECT_TRUE(f.exists);
        EXPECT_EQ(f.error, refusal) << size;
        EXPECT_TRUE(f.bytes.isEmpty()) << size;
    }
    // A file within the limit when opened that grows beyond it while it is
    // read (a clock still writing it) is refused all the same.
    {
        QFile sparse(path);
        ASSERT_TRUE(sparse.open(QIODevice::WriteOnly | QIODevice::Truncate));
        ASSERT_TRUE(sparse.resize(kStampFileMaxBytes - 10));
    }
    TStampProgress growing{{}, [&](const QString&) {
                               QFile grows(path);
                               EXPECT_TRUE(grows.open(QIODevice::Append));
                               grows.write("1,2024/01/05\n");
                               return true;
                           }};
    EXPECT_EQ(funcStampFileRead(path, 0, growing).error, tooLarge);
}

TEST(StampReader, MoreThan512FieldsRefusedByLine)
{
    QByteArray many = "1";
    for (int i = 1; i < 512; ++i)
        many += ",x";
    TStampFile f = funcStampFileParse("a,b\n" + many + "\n", 0);
    ASSERT_TRUE(f.ok());
    EXPECT_EQ(linesOf(f)[1].fields.size(), 512);
    f = funcStampFileParse("a,b\n" + many + ",y\n", 0);
    EXPECT_FALSE(f.ok());
    EXPECT_EQ(f.error, QStringLiteral("取込ファイルの2行目の項目数が512を超えています。,取込ファイルを確認して下さい。"));
}

// Every form of a time, under either separator option: the one reading of
// the attendance screens, with a clock's seconds dropped.
TEST(StampReader, TimesOfTheTableOfCases)
{
    for (const TTimeCase& c : kTimeCases) {
        Currency stamp = hm(7);
        const TimeRead read = funcStampTimeRead(QString::fromUtf8(c.text), hm(5), stamp);
        if (c.fileStamp == kRefused) {
            EXPECT_EQ(int(read), int(TimeRead::Refused)) << c.text;
        } else {
            EXPECT_NE(int(read), int(TimeRead::Refused)) << c.text;
            EXPECT_EQ(stamp, hm(c.fileStamp)) << c.text;
        }
    }
    // The next day change bounds a time past midnight: none where the day
    // changes at midnight, all of it where it changes at 24:00.
    Currency stamp;
    EXPECT_EQ(int(funcStampTimeRead(QStringLiteral("24:01"), Currency(), stamp)), int(TimeRead::Refused));
    EXPECT_EQ(int(funcStampTimeRead(QStringLiteral("47:59"), hm(24), stamp)), int(TimeRead::Ok));
    EXPECT_EQ(stamp, hm(23.59));
}

TEST(StampReader, PreviewChecksAndRepeats)
{
    const TStampFile f = funcStampFileParse("code,card,date,in,out,go,back\n1,7,2024/01/05,9:00\n", 0);
    EXPECT_EQ(funcStampPreview(f, 0), (QStringList{"code", "card", "date", "in", "out", "go", "back"}));
    EXPECT_EQ(funcStampPreview(f, 2), (QStringList{"1列目", "2列目", "3列目", "4列目"}));

    TStampSettings s;
    s.columns = {1, 2, 3, 4, 5, 6, 7};
    EXPECT_EQ(funcStampColumnCheck(s, 0), QStringLiteral("取込ファイルの列項目がされていません。"));
    EXPECT_EQ(funcStampColumnCheck(s, 7), QString());
    const std::pair<TStampColumn, const char*> order[] = {
        {tkSyain, "取込ファイルの列項目に社員コードが設定されていません。"},
        {tkDate, "取込ファイルの列項目に年月日が設定されていません。"},
        {tkSyussya, "取込ファイルの列項目に出社時間が設定されていません。"},
        {tkGaisyutu, "取込ファイルの列項目に外出時間が設定されていません。"},
        {tkModori, "取込ファイルの列項目に戻り時間が設定されていません。"},
        {tkTaisya, "取込ファイルの列項目に退社時間が設定されていません。"},
    };
    // Each missing column is told, the first in the order above.
    for (const auto& [column, text] : order) {
        TStampSettings t = s;
        t.columns[column] = 0;
        t.columns[tkTaisya] = 0;
        EXPECT_EQ(funcStampColumnCheck(t, 7), QString::fromUtf8(text)) << column;
    }
    s.key = 1;
    s.columns[tkTimeCard] = 0;
    s.columns[tkSyain] = 0;
    EXPECT_EQ(funcStampColumnCheck(s, 7), QStringLiteral("取込ファイルの列項目にタイムカードNoが設定されていません。"));

    // The same key and date anywhere in the file, not the title line.
    s.key = 0;
    s.columns = {1, 2, 3, 4, 5, 6, 7};
    s.title = 0;
    const TStampFile far = funcStampFileParse("code,card,date\n1,7,2024/01/05\n2,8,2024/01/05\n1,9,2024/01/06\n"
                                              "code,card,date\n1,9,2024/01/05\n",
                                              0);
    EXPECT_EQ(funcStampRepeatCheck(far, s), QStringLiteral("社員コード:[1]が重複しています。,社員情報設定と取り込みファイルを確認してください。,"
                                                           "打刻データの取込処理を中止します。"));
    s.key = 1;
    EXPECT_EQ(funcStampRepeatCheck(far, s), QString()) << "by card number the keys differ";
    const TStampFile cards = funcStampFileParse("1,7,2024/01/05\n2,7,2024/01/05\n", 0);
    s.title = 1;
    EXPECT_EQ(funcStampRepeatCheck(cards, s),
              QStringLiteral("タイムカードＮｏ:[7]が重複しています。,社員就業設定と取り込みファイルを確認してください。,打刻データの取込処理を中止します。"));
}

TEST(StampReader, FirstOpenMonth)
{
    EXPECT_EQ(funcStampFirstGetudo(2024, 3, false), 202403);
    EXPECT_EQ(funcStampFirstGetudo(2024, 3, true), 202404);
    EXPECT_EQ(funcStampFirstGetudo(2024, 12, true), 202501);
    EXPECT_EQ(funcStampFirstGetudo(2024, 0, false), 202312);
}

// ---------------------------------------------------------------------------
// Runs

class StampImport : public TallyFixture {
protected:
    void SetUp() override
    {
        TallyFixture::SetUp();
        ASSERT_TRUE(dir_.isValid());
        exec(QStringLiteral("UPDATE mSyain SET SyainCD = substr('          ' || SyainCD, -10)"));
        KaisyaDef.SyoriNen = 2024;
        KaisyaDef.KyuyoSyoriMM = 1;
        settings.file = dir_.filePath(QStringLiteral("stamps.txt"));
        settings.title = 1;
        settings.field = 0;
        settings.time = 0;
        // code, card, date, in, out, go out, back
        settings.columns = {1, 2, 3, 4, 6, 7, 5};
        settings.key = 0;
    }
    // Writes the lines and runs the import of them as the dialog does.
    TStampRunResult run(const QStringList& lines)
    {
        writeLines(lines);
        const TStampFile file = funcStampFileRead(settings.file, settings.field);
        EXPECT_TRUE(file.ok()) << file.error.toStdString();
        return funcStampImportRun(company, settings, file, funcStampFirstGetudo(company), QString::fromUtf8(kCaption));
    }
    double stampOf(int syain, int ymd, const char* field)
    {
        return value(QStringLiteral("tTCStamp"), QStringLiteral("Syain = %1 AND Hizuke = %2").arg(syain).arg(ymd), QLatin1String(field))
            .toDouble();
    }
    // Every daily and monthly value of an employee, as text.
    QStringList values(int syain)
    {
        QStringList out;
        for (const char* t : {"tTCValDD", "tTCValMM"})
            for (const QString& row : valueRows(t, syain))
                out << QLatin1String(t) + QLatin1Char(' ') + row;
        return out;
    }
    QStringList stamps(int syain)
    {
        QStringList out;
        db::Query q(company, QStringLiteral("SELECT * FROM tTCStamp WHERE Syain = :S ORDER BY Hizuke"));
        q.bind(QStringLiteral("S"), syain);
        for (q.open(); !q.eof(); q.next()) {
            QStringList f;
            for (int i = 0; i < q.fieldCount(); ++i)
                f << q.field(i).asString();
            out << f.join(QLatin1Char(' '));
        }
        return out;
    }
    // A progress that answers cancel at its step cancelAt (0: never), and
    // counts the steps announced by each run and taken.
    struct Progress {
        int cancelAt = 0;
        int taken = 0;
        std::vector<int> announced;
        TStampProgress callbacks()
        {
            return {[this](int steps) { announced.push_back(steps); },
                    [this](const QString&) { return ++taken != cancelAt; }};
        }
    };
    // Reads the file and runs the import of it as the dialog does, with
    // progress.
    TStampRunResult readAndRun(const TStampProgress& progress)
    {
        const TStampFile file = funcStampFileRead(settings.file, settings.field, progress);
        if (!file.ok()) {
            TStampRunResult r;
            r.cancelled = file.cancelled;
            r.message = file.error;
            return r;
        }
        return funcStampImportRun(company, settings, file, funcStampFirstGetudo(company), QString::fromUtf8(kCaption), progress);
    }
    void writeLines(const QStringList& lines)
    {
        QFile f(settings.file);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(cp932::encode(lines.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n")));
    }
    // What the tables hold that a run writes: the stamps, values and month
    // headers of both employees and the stored settings.
    QStringList everything()
    {
        QStringList out = stamps(1) + stamps(2) + values(1) + values(2);
        out << QString::number(count("tTCHead")) << value("tSGCont", "1", "TimeStampFile").toString();
        return out;
    }
    bool workTablesGone()
    {
        db::Database work(QStringLiteral("KeltonTemp"));
        return !work.tableExists(QStringLiteral("tListWork")) && !work.tableExists(QStringLiteral("tTSWork"));
    }
    // The closing month before the test month: 21 November to 20 December.
    void addDecember()
    {
        for (TDateTime d = encodeDate(2023, 11, 21); d <= encodeDate(2023, 12, 20); d += 1)
            exec(QStringLiteral("INSERT INTO tCalDay (Calender, Getudo, Hizuke, Youbi, Kyuujitu, Kinmu) VALUES (1, 202312, :H, :Y, 0, 1)"),
                 {{"H", funcDateToYMD(d)}, {"Y", funcYoubi(d)}});
    }

    QTemporaryDir dir_;
    TStampSettings settings;
};

TEST_F(StampImport, ThisMonthPostedAFinalisedMonthSkippedAndListed)
{
    addDecember();
    MsgScript script;
    const TStampRunResult r = run({"1,,2023/12/15,9:00,18:00,,", "1,,2024/01/05,9:00,18:00,,", "2,,2024/01/07,9:00,17:00,,",
                                   "1,,2024/01/08,9:30,,,", "9,,2024/01/09,9:00,18:00,,", "1,,2024/13/01,9:00,18:00,,"});
    EXPECT_TRUE(r.ok);
    EXPECT_EQ(r.kind, MsgKind::Information);
    EXPECT_EQ(r.message, QStringLiteral("打刻データの取込が完了しました。,（取り込んだ行：3行）,,取り込まなかった行があります。"
                                        ",,処理年月が確定されています。取込ファイルを確認して下さい。,（1行：1行目）"
                                        ",,キー項目が不正です。タイムカードNo又は入力ファイルを確認して下さい。,（1行：5行目）"
                                        ",,日付が不正です。取込ファイルを確認して下さい。,（1行：6行目）"));
    EXPECT_TRUE(script.shown().isEmpty());
    EXPECT_EQ(count("tTCStamp", "Hizuke < 20231221"), 0) << "nothing of the finalised month";
    // A weekday stamped in and out takes reason 1, a legal holiday 2.
    EXPECT_EQ(intValue("tTCStamp", "Syain = 1 AND Hizuke = 20240105", "Jiyuu"), 1);
    EXPECT_EQ(intValue("tTCStamp", "Syain = 1 AND Hizuke = 20240105", "TSFinKbn"), 1);
    EXPECT_EQ(intValue("tTCStamp", "Syain = 2 AND Hizuke = 20240107", "Jiyuu"), 2);
    // Arrival only: the reason stays, departure is 0, the day inconsistent.
    EXPECT_EQ(intValue("tTCStamp", "Syain = 1 AND Hizuke = 20240108", "Jiyuu"), 0);
    EXPECT_DOUBLE_EQ(stampOf(1, 20240108, "In"), 9.30);
    EXPECT_DOUBLE_EQ(stampOf(1, 20240108, "Out"), 0.0);
    EXPECT_EQ(intValue("tTCStamp", "Syain = 1 AND Hizuke = 20240108", "TSFinKbn"), -1);
    // Every day of both months has its stamp row and daily values.
    EXPECT_EQ(count("tTCStamp", "Syain = 1"), 31);
    EXPECT_EQ(count("tTCValDD", "Syain = 1 AND Komoku = 2"), 31);
    EXPECT_DOUBLE_EQ(dd(1, 20240105, 2), 8.0);
    EXPECT_DOUBLE_EQ(mm(1, 2), 8.0);
    EXPECT_DOUBLE_EQ(mm(2, 1), 1.0);
    // The settings are kept, the work tables gone.
    EXPECT_EQ(value("tSGCont", "1", "TimeStampFile").toString(), settings.file);
    EXPECT_EQ(intValue("tSGCont", "1", "TK_TAISYA"), 5);
    EXPECT_TRUE(workTablesGone());
}

// Each text of the table of cases as the departure of its own day, on a day
// that held 7:00 to 8:00 before: a time read is posted as the screens would
// take it, a refused one passes its line over, counted and named by its
// column, and the day keeps what it held.
TEST_F(StampImport, EveryTimeOfTheTableOfCasesPostedOrPassedOverWithItsLine)
{
    {
        auto open = openMonth();
        for (int d : days_) {
            stamp(1, d, 7, 8);
            stamp(2, d, 7, 8);
        }
    }
    // The cases take the days of the first employee, then of the second.
    auto who = [&](size_t i) { return 1 + int(i) / int(days_.size()); };
    auto ymdOf = [&](size_t i) { return days_[int(i) % int(days_.size())]; };
    QStringList lines = {"code,card,date,in,out,go,back"};
    settings.title = 0;
    std::vector<int> refusedLines;
    int taken = 0;
    for (size_t i = 0; i < std::size(kTimeCases); ++i) {
        const TTimeCase& c = kTimeCases[i];
        lines << QStringLiteral("%1,,%2,9:00,%3,,").arg(QString::number(who(i)), QString::number(ymdOf(i)).insert(6, u'/').insert(4, u'/'),
                                                       QString::fromUtf8(c.text));
        if (c.fileStamp == kRefused)
            refusedLines.push_back(int(lines.size()));
        else
            ++taken;
    }
    ASSERT_LE(std::size(kTimeCases), size_t(2 * days_.size()));
    const TStampRunResult r = run(lines);
    ASSERT_TRUE(r.ok) << r.message.toStdString();
    EXPECT_EQ(r.stored, taken);
    QStringList first;
    for (size_t i = 0; i < 5; ++i)
        first << QString::number(refusedLines[i]);
    EXPECT_EQ(r.message, QStringLiteral("打刻データの取込が完了しました。,（取り込んだ行：%1行）,,取り込まなかった行があります。"
                                        ",,退社時間が時刻として読めません。取込ファイルを確認して下さい。,（%2行：%3行目ほか）")
                             .arg(taken)
                             .arg(refusedLines.size())
                             .arg(first.join(QStringLiteral("、"))))
        << r.message.toStdString();
    for (size_t i = 0; i < std::size(kTimeCases); ++i) {
        const TTimeCase& c = kTimeCases[i];
        EXPECT_DOUBLE_EQ(stampOf(who(i), ymdOf(i), "Out"), c.fileStamp == kRefused ? 8.0 : c.fileStamp) << c.text;
        EXPECT_DOUBLE_EQ(stampOf(who(i), ymdOf(i), "In"), c.fileStamp == kRefused ? 7.0 : 9.0) << c.text;
    }
    // Nothing readable at all: the run fails with that reason.
    settings.title = 1;
    const TStampRunResult none = run({"1,,2024/01/17,9:75,18:00,,"});
    EXPECT_FALSE(none.ok);
    EXPECT_EQ(none.message, QStringLiteral("打刻データの取込に失敗しました。,,出社時間が時刻として読めません。取込ファイルを確認して下さい。"));
}

// What the completion says is what went in, line by line: lines of an
// approved month or of an approved day are counted with those passed over,
// and the count of lines taken leaves them out.
TEST_F(StampImport, LinesOfApprovedMonthsAndDaysAreCountedAsNotTaken)
{
    {
        auto open = openMonth();
        exec(QStringLiteral("UPDATE tTCHead SET SyouninFlg = 1 WHERE Syain = 1"));
        exec(QStringLiteral("UPDATE tTCStamp SET SyouninFlg = 1 WHERE Syain = 2 AND Hizuke = 20240109"));
    }
    exec(QStringLiteral("UPDATE tSGCont SET SyouninUse = 2"));
    const TStampRunResult r = run({"2,,2024/01/08,9:00,18:00,,", "1,,2024/01/05,9:00,18:00,,", "2,,2024/01/09,9:00,18:00,,",
                                   "1,,2024/01/06,9:00,18:00,,", "2,,2024/01/10,9:00,ab,,"});
    ASSERT_TRUE(r.ok) << r.message.toStdString();
    EXPECT_EQ(r.stored, 1);
    EXPECT_EQ(r.message, QStringLiteral("打刻データの取込が完了しました。,（取り込んだ行：1行）,,取り込まなかった行があります。"
                                        ",,退社時間が時刻として読めません。取込ファイルを確認して下さい。,（1行：5行目）"
                                        ",,承認済みの月のため取り込みませんでした。,（2行：2、4行目）"
                                        ",,承認済みの日のため取り込みませんでした。,（1行：3行目）"))
        << r.message.toStdString();
    EXPECT_DOUBLE_EQ(stampOf(2, 20240108, "Out"), 18.0);
    EXPECT_DOUBLE_EQ(stampOf(2, 20240109, "Out"), 0.0);
    EXPECT_DOUBLE_EQ(stampOf(2, 20240110, "In"), 0.0) << "a line with a time unread is not taken in part";
    EXPECT_DOUBLE_EQ(stampOf(1, 20240105, "In"), 0.0);
}

// A clock's file with a departure missing, a departure of 9:75, an arrival
// of "ab" before a good departure, a going-out time with three minute
// digits and a clock's seconds: the lines taken are counted, each line
// passed over is named under the column that stopped it, and a line passed
// over leaves its day as it was, none of its times taken.
TEST_F(StampImport, AMixedFileIsToldLineByLineAsStored)
{
    const TStampRunResult r = run({"1,,2024/01/05,9:00,18:00,,", "1,,2024/01/08,9:00,,,", "1,,2024/01/09,9:00,9:75,,",
                                   "1,,2024/01/10,ab,18:00,,", "1,,2024/01/11,9:00,18:00,12:599,13:00",
                                   "2,,2024/01/05,8:59:59,17:30:05,,"});
    ASSERT_TRUE(r.ok) << r.message.toStdString();
    EXPECT_EQ(r.stored, 3);
    EXPECT_EQ(r.message, QStringLiteral("打刻データの取込が完了しました。,（取り込んだ行：3行）,,取り込まなかった行があります。"
                                        ",,退社時間が時刻として読めません。取込ファイルを確認して下さい。,（1行：3行目）"
                                        ",,出社時間が時刻として読めません。取込ファイルを確認して下さい。,（1行：4行目）"
                                        ",,外出時間が時刻として読めません。取込ファイルを確認して下さい。,（1行：5行目）"))
        << r.message.toStdString();
    struct Day {
        int syain, ymd;
        double in, out, goOut;
    } days[] = {
        {1, 20240105, 9, 18, 0}, {1, 20240108, 9, 0, 0},     {1, 20240109, 0, 0, 0},
        {1, 20240110, 0, 0, 0},  {1, 20240111, 0, 0, 0},     {2, 20240105, 8.59, 17.30, 0},
    };
    for (const Day& d : days) {
        EXPECT_DOUBLE_EQ(stampOf(d.syain, d.ymd, "In"), d.in) << d.syain << " " << d.ymd;
        EXPECT_DOUBLE_EQ(stampOf(d.syain, d.ymd, "Out"), d.out) << d.syain << " " << d.ymd;
        EXPECT_DOUBLE_EQ(stampOf(d.syain, d.ymd, "GoOut"), d.goOut) << d.syain << " " << d.ymd;
    }
    // The day without its departure is inconsistent, for the missing-stamp check.
    EXPECT_EQ(intValue("tTCStamp", "Syain = 1 AND Hizuke = 20240108", "TSFinKbn"), -1);
}

// A stamp file under a path of hundreds of characters is read, and the
// settings keep the path whole for the next import.
TEST_F(StampImport, AFileUnderALongPathIsReadAndKeptWhole)
{
    const QString deep = dir_.filePath(QString(150, u's') + QLatin1Char('/') + QString(150, u't'));
    ASSERT_TRUE(QDir().mkpath(deep));
    settings.file = deep + QStringLiteral("/stamps.txt");
    MsgScript script;
    EXPECT_TRUE(run({"1,,2024/01/05,9:00,18:00,,"}).ok);
    EXPECT_DOUBLE_EQ(stampOf(1, 20240105, "In"), 9.0);
    EXPECT_EQ(value("tSGCont", "1", "TimeStampFile").toString(), settings.file);
    EXPECT_EQ(funcStampSettingsRead(company).file, settings.file);
}

TEST_F(StampImport, OnlyFinalisedDaysFailWithNothingChanged)
{
    addDecember();
    exec(QStringLiteral("UPDATE tSGCont SET TimeStampFile = 'old.txt'"));
    const TStampRunResult r = run({"1,,2023/12/14,9:00,18:00,,", "2,,2023/12/15,9:00,18:00,,"});
    EXPECT_FALSE(r.ok);
    EXPECT_EQ(r.kind, MsgKind::Error);
    EXPECT_EQ(r.message, QStringLiteral("打刻データの取込に失敗しました。,,処理年月が確定されています。取込ファイルを確認して下さい。"));
    EXPECT_EQ(count("tTCStamp"), 0);
    EXPECT_EQ(value("tSGCont", "1", "TimeStampFile").toString(), QStringLiteral("old.txt")) << "the settings rolled back too";
    EXPECT_TRUE(workTablesGone());
}

TEST_F(StampImport, ByTimeCardNumberWithTheIntegerRetryAndAmbiguousNumbersRefused)
{
    addEmployee(3, QStringLiteral("鈴木"), kLayout);
    exec(QStringLiteral("UPDATE mSyain SET SyainCD = '         3' WHERE SearchKey = 3"));
    exec(QStringLiteral("UPDATE mSGSyain SET TimeCardNo = '12' WHERE SearchKey = 1"));
    exec(QStringLiteral("UPDATE mSGSyain SET TimeCardNo = '7' WHERE SearchKey IN (2, 3)"));
    settings.key = 1;
    const TStampRunResult r = run({",0012,2024/01/05,9:00,18:00,,", ",7,2024/01/05,9:00,18:00,,"});
    ASSERT_TRUE(r.ok) << r.message.toStdString();
    EXPECT_DOUBLE_EQ(stampOf(1, 20240105, "Out"), 18.0);
    EXPECT_EQ(count("tTCStamp", "Syain IN (2, 3) AND \"In\" > 0"), 0) << "another person's attendance is never written";
    EXPECT_TRUE(r.message.contains(QStringLiteral("タイムカードＮｏ:[7]が複数の社員（2 佐藤、3 鈴木）に設定されています。,（1行：2行目）")))
        << r.message.toStdString();
}

TEST_F(StampImport, ApprovalsHonoured)
{
    {
        auto open = openMonth();
        exec(QStringLiteral("UPDATE tTCHead SET SyouninFlg = 1 WHERE Syain = 1"));
        exec(QStringLiteral("UPDATE tTCStamp SET SyouninFlg = 1, \"In\" = 8, Out = 17 WHERE Syain = 2 AND Hizuke = 20240105"));
    }
    exec(QStringLiteral("UPDATE tSGCont SET SyouninUse = 1"));
    const QStringList file = {"1,,2024/01/05,9:00,18:00,,", "2,,2024/01/05,9:00,18:00,,", "2,,2024/01/06,9:00,18:00,,"};
    const QStringList before = stamps(1);
    ASSERT_TRUE(run(file).ok);
    EXPECT_EQ(stamps(1), before) << "the approved month under monthly approval";
    EXPECT_EQ(count("tTCValDD", "Syain = 1"), 0);
    EXPECT_DOUBLE_EQ(stampOf(2, 20240105, "In"), 9.0) << "a day approval counts under daily approval only";

    exec(QStringLiteral("UPDATE tSGCont SET SyouninUse = 2"));
    exec(QStringLiteral("UPDATE tTCStamp SET SyouninFlg = 1, \"In\" = 8, Out = 17 WHERE Syain = 2 AND Hizuke = 20240105"));
    ASSERT_TRUE(run(file).ok);
    EXPECT_DOUBLE_EQ(stampOf(2, 20240105, "In"), 8.0);
    EXPECT_DOUBLE_EQ(stampOf(2, 20240106, "In"), 9.0);
}

TEST_F(StampImport, LinesSplitByAnotherEmployeeGiveTheSameResult)
{
    const QStringList sorted = {"1,,2024/01/05,9:00,19:00,,", "1,,2024/01/06,9:00,18:30,,", "2,,2024/01/05,9:00,18:00,,"};
    ASSERT_TRUE(run(sorted).ok);
    const QStringList a1 = values(1), a2 = values(2), s1 = stamps(1);
    exec(QStringLiteral("DELETE FROM tTCStamp"));
    exec(QStringLiteral("DELETE FROM tTCValDD"));
    exec(QStringLiteral("DELETE FROM tTCValMM"));
    ASSERT_TRUE(run({sorted[0], sorted[2], sorted[1]}).ok);
    EXPECT_EQ(values(1), a1);
    EXPECT_EQ(values(2), a2);
    EXPECT_EQ(stamps(1), s1);
}

TEST_F(StampImport, MonthsEqualAFreshTallyOvertimeLinksIncluded)
{
    // 9:00 to 4:00 the next morning every working day: 10 hours of
    // overtime a day, beyond 60 hours in the month.
    QStringList file;
    for (int ymd : days_)
        file << QStringLiteral("1,,%1/%2/%3,9:00,4:00,,").arg(ymd / 10000).arg(ymd / 100 % 100, 2, 10, QLatin1Char('0')).arg(ymd % 100, 2, 10, QLatin1Char('0'));
    file << QStringLiteral("2,,2024/01/05,9:00,20:00,,");
    ASSERT_TRUE(run(file).ok);
    EXPECT_GT(mm(1, 117), 0.0) << "the split reached the over-60 link";
    const QStringList imported1 = values(1), imported2 = values(2);
    {
        TSGTablesOpen open(company);
        procSyoriMMSet(1);
        QStringList messages;
        ASSERT_TRUE(funcKintaiSyukei(1, false, false, messages));
        ASSERT_TRUE(funcKintaiSyukei(2, false, false, messages));
    }
    EXPECT_EQ(values(1), imported1);
    EXPECT_EQ(values(2), imported2);
}

TEST_F(StampImport, AnUncomputableDayRestoresThatEmployeeMonthOnly)
{
    {
        auto open = openMonth();
        // A day whose pattern no longer exists cannot be computed.
        exec(QStringLiteral("UPDATE tTCStamp SET Kinmu = 99, \"In\" = 7 WHERE Syain = 1 AND Hizuke = 20240110"));
    }
    const QStringList before = stamps(1);
    const TStampRunResult r = run({"1,,2024/01/05,9:00,18:00,,", "2,,2024/01/05,9:00,18:00,,"});
    EXPECT_TRUE(r.ok);
    EXPECT_EQ(r.kind, MsgKind::Warning);
    EXPECT_EQ(r.message, QStringLiteral("打刻データの取込が完了しました。,（取り込んだ行：1行）,,勤怠計算ができなかったため、次の社員の月は取込前のままです。,"
                                        "2024年1月 1 山田"));
    EXPECT_EQ(stamps(1), before);
    EXPECT_EQ(count("tTCValDD", "Syain = 1"), 0);
    EXPECT_DOUBLE_EQ(stampOf(2, 20240105, "Out"), 18.0);
    EXPECT_DOUBLE_EQ(mm(2, 2), 8.0);
}

TEST_F(StampImport, ADatabaseErrorRollsBackEverything)
{
    exec(QStringLiteral("UPDATE tSGCont SET TimeStampFile = 'old.txt'"));
    company.execSQL(QStringLiteral("CREATE TRIGGER fail BEFORE INSERT ON tTCValMM WHEN NEW.Syain = 2 BEGIN "
                                   "SELECT RAISE(ABORT, 'injected failure'); END"));
    MsgScript script;
    const TStampRunResult r = run({"1,,2024/01/05,9:00,18:00,,", "2,,2024/01/05,9:00,18:00,,"});
    EXPECT_FALSE(r.ok);
    EXPECT_EQ(r.message, QStringLiteral("打刻データの取込に失敗しました。"));
    ASSERT_EQ(script.shown().size(), 1);
    EXPECT_EQ(script.shown()[0].lines().value(0), QStringLiteral("テスト(btnOkClick)"));
    EXPECT_EQ(count("tTCStamp"), 0);
    EXPECT_EQ(count("tTCHead"), 0);
    EXPECT_EQ(value("tSGCont", "1", "TimeStampFile").toString(), QStringLiteral("old.txt"));
    EXPECT_TRUE(workTablesGone());
}

TEST_F(StampImport, ANumberWrittenTwoWaysStopsTheRun)
{
    exec(QStringLiteral("UPDATE mSGSyain SET TimeCardNo = '12' WHERE SearchKey = 1"));
    settings.key = 1;
    const TStampRunResult r = run({",12,2024/01/05,9:00,18:00,,", ",0012,2024/01/05,8:00,18:00,,"});
    EXPECT_FALSE(r.ok);
    EXPECT_TRUE(r.message.startsWith(QStringLiteral("タイムカードＮｏ:[0012]が重複しています。"))) << r.message.toStdString();
    EXPECT_EQ(count("tTCStamp"), 0);
}

// A step that cancels, wherever it comes (the reading, the repeat scan,
// the work table, after a month posted, after the last one before the
// commit): the run stops there, leaves every table as it was, the settings
// too, and says so.
TEST_F(StampImport, ACancelAtAnyStepLeavesEverythingAsItWas)
{
    {
        auto open = openMonth();
        stamp(1, 20240105, 7, 8);
        stamp(2, 20240106, 7, 8);
        QStringList messages;
        ASSERT_TRUE(funcKintaiSyukei(1, false, false, messages));
        ASSERT_TRUE(funcKintaiSyukei(2, false, false, messages));
    }
    exec(QStringLiteral("UPDATE tSGCont SET TimeStampFile = 'old.txt'"));
    writeLines({"1,,2024/01/05,9:00,18:00,,", "2,,2024/01/06,9:00,17:00,,", "1,,2024/01/08,9:00,18:00,,"});
    const QStringList before = everything();
    ASSERT_FALSE(values(1).isEmpty());
    // The steps: the file's one piece, then three lines read, scanned and
    // taken into the work table, then the three employee-months met.
    struct Case {
        const char* what;
        int at;
    };
    const Case cases[] = {{"reading the file", 1}, {"checking its lines", 4},      {"the repeat scan", 5},
                          {"the work table", 9},   {"the first month posted", 11}, {"the last month posted", 13}};
    for (const Case& c : cases) {
        Progress progress;
        progress.cancelAt = c.at;
        const TStampRunResult r = readAndRun(progress.callbacks());
        EXPECT_TRUE(r.cancelled) << c.what;
        EXPECT_FALSE(r.ok) << c.what;
        EXPECT_EQ(r.message, QStringLiteral("打刻データの取込を中止しました。,データは取込前のままです。")) << c.what;
        EXPECT_EQ(progress.taken, c.at) << c.what << ": no step after the cancel";
        EXPECT_EQ(everything(), before) << c.what;
        EXPECT_TRUE(workTablesGone()) << c.what;
    }
    // Uncancelled, the same run takes its thirteen steps and stores.
    Progress progress;
    const TStampRunResult r = readAndRun(progress.callbacks());
    ASSERT_TRUE(r.ok) << r.message.toStdString();
    EXPECT_EQ(progress.announced, (std::vector<int>{1, 3, 3, 3, 3}));
    EXPECT_EQ(progress.taken, 13);
    EXPECT_DOUBLE_EQ(stampOf(1, 20240108, "Out"), 18.0);
}

// A file of exactly the limit is taken, every line of it read: a clock's
// lines of 128 bytes, the two employees' month first, then lines of
// employees the company does not have, each passed over and counted. One
// byte more and the file is refused. Through the run the heap stays within
// twice the file: the file's bytes, a few bytes a line, never its lines as
// texts.
TEST_F(StampImport, AFileOfExactlyTheLimitIsTakenAndOneByteMoreIsNot)
{
    constexpr int kWidth = 128;
    const int lines = int(kStampFileMaxBytes / kWidth);
    {
        QFile f(settings.file);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        QByteArray block;
        for (int i = 0; i < lines; ++i) {
            const int syain = i < days_.size() * 2 ? 1 + i / int(days_.size()) : 1000 + i;
            const int ymd = days_[i % days_.size()];
            QByteArray line = QStringLiteral("%1,,%2/%3/%4,9:00,18:00,,,")
                                  .arg(syain)
                                  .arg(ymd / 10000)
                                  .arg(ymd / 100 % 100, 2, 10, QLatin1Char('0'))
                                  .arg(ymd % 100, 2, 10, QLatin1Char('0'))
                                  .toLatin1();
            line += QByteArray(kWidth - 2 - line.size(), 'x') + "\r\n";
            block += line;
            if (block.size() >= (1 << 20)) {
                f.write(block);
                block.clear();
            }
        }
        f.write(block);
    }
    ASSERT_EQ(QFileInfo(settings.file).size(), kStampFileMaxBytes);

    const size_t base = heapInUse();
    size_t peak = base;
    int steps = 0;
    TStampProgress sampling{{}, [&](const QString&) {
                                if ((++steps & 1023) == 0)
                                    peak = std::max(peak, heapInUse());
                                return true;
                            }};
    const TStampFile file = funcStampFileRead(settings.file, settings.field, sampling);
    ASSERT_TRUE(file.ok()) << file.error.toStdString();
    EXPECT_EQ(file.lineCount, lines);
    const TStampRunResult r =
        funcStampImportRun(company, settings, file, funcStampFirstGetudo(company), QString::fromUtf8(kCaption), sampling);
    ASSERT_TRUE(r.ok) << r.message.toStdString();
    const int taken = int(days_.size()) * 2;
    EXPECT_EQ(r.stored, taken);
    EXPECT_EQ(r.message, QStringLiteral("打刻データの取込が完了しました。,（取り込んだ行：%1行）,,取り込まなかった行があります。"
                                        ",,キー項目が不正です。タイムカードNo又は入力ファイルを確認して下さい。,（%2行：%3、%4、%5、%6、%7行目ほか）")
                             .arg(taken)
                             .arg(lines - taken)
                             .arg(taken + 1)
                             .arg(taken + 2)
                             .arg(taken + 3)
                             .arg(taken + 4)
                             .arg(taken + 5));
    EXPECT_DOUBLE_EQ(stampOf(2, days_.last(), "Out"), 18.0) << "the month's last line";
    EXPECT_LE(peak - base, size_t(2 * kStampFileMaxBytes)) << (peak - base) / (1 << 20) << " MB";

    {
        QFile f(settings.file);
        ASSERT_TRUE(f.open(QIODevice::Append));
        f.write("\n");
    }
    EXPECT_EQ(funcStampFileRead(settings.file, settings.field).error,
              QStringLiteral("取込ファイルが大きすぎます。（64MBまで）,打刻データのファイルか確認して下さい。<%1>").arg(settings.file));
}

TEST(StampSettings, AFilePathIsKeptWholeOrRefused)
{
    EXPECT_EQ(funcStampFileNameCheck(QString(kStampFileNameMax, QLatin1Char('a'))), QString());
    EXPECT_FALSE(funcStampFileNameCheck(QString(kStampFileNameMax + 1, QLatin1Char('a'))).isEmpty());
    EXPECT_EQ(funcStampFileNameCheck(QString(kStampFileNameMax / 2, QChar(0x3042))), QString());
    EXPECT_FALSE(funcStampFileNameCheck(QString(kStampFileNameMax / 2 + 1, QChar(0x3042))).isEmpty()) << "two bytes each";
    TStampSettings stored, shown;
    stored.file = QStringLiteral("/data/打刻.txt");
    shown.file = QStringLiteral("/data/打刻.txt ");
    EXPECT_FALSE(funcStampSettingsSame(stored, shown)) << "another file";
}

}  // namespace
}  // namespace wd::attendance::test
