/*
 * Turns a delimited file of clock times into attendance stamps. The bytes are checked once into a
 * TStampFile, which TStampLines walks again for the preview, the repeat check and the reading.
 * funcStampImportRun drives an import: repeats are refused, accepted lines go into work tables,
 * and each employee-month met is posted by stampPost under its own savepoint. Lines passed over
 * collect in TStampReadResult by reason and end in the closing message. stampPost works on the
 * month in SGPeriod, so procSyoriYMSet must come before it. A run that is cancelled or fails does
 * not reach its commit.
 */
#include "attendance/StampImport.h"

#include "attendance/dmSG.h"
#include "attendance/uSGfunc.h"
#include "attendance/uTimeCard.h"
#include "foundation/core/ClosingFlags.h"
#include "foundation/core/uGlobal.h"
#include "platform/core/cp932.h"
#include "platform/core/safefile.h"
#include "platform/db/Query.h"
#include "platform/db/RowWriter.h"
#include "platform/db/Table.h"
#include "platform/db/TableDef.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>

#include <algorithm>
#include <iterator>
#include <limits>
#include <optional>
#include <set>

namespace wd::attendance {

namespace {

// Indexed by TStampColumn, like the captions below. An entry moved in one table must move in the
// other, or a column would be stored under the field of its neighbour.
const char* const kColumnFields[kStampColumns] = {"TK_SYAIN",   "TK_TIMECARD", "TK_DATE", "TK_SYUSSYA",
                                                  "TK_GAISYUTU", "TK_MODORI",  "TK_TAISYA"};
const char* const kColumnCaptions[kStampColumns] = {"社員コード", "タイムカードＮｏ", "年月日", "出社時間",
                                                    "外出時間",   "戻り時間",         "退社時間"};

const QString kWork = QStringLiteral("KeltonTemp");
// procWorkTableMake spells both names out with ".db", so a change of name has to be made there as
// well.
const QString kListWork = QStringLiteral("tListWork");
const QString kTSWork = QStringLiteral("tTSWork");

// The reason texts also serve as the keys under which passed-over lines are counted; two reasons
// worded alike would be counted as one.
const QString kReasonKey = QStringLiteral(",,キー項目が不正です。タイムカードNo又は入力ファイルを確認して下さい。");
const QString kReasonDate = QStringLiteral(",,日付が不正です。取込ファイルを確認して下さい。");
const QString kReasonCalendar =
    QStringLiteral(",,カレンダーの割り当てか日付のどちらかが不正です。,社員就業設定又は取込ファイルを確認して下さい。");
const QString kReasonClosed = QStringLiteral(",,処理年月が確定されています。取込ファイルを確認して下さい。");
const QString kReasonWorkTables = QStringLiteral(",,打刻データの取込前処理（ワークテーブル作成）に失敗しました。");
const QString kFailed = QStringLiteral("打刻データの取込に失敗しました。");

// How many line numbers the completion message gives per reason.
constexpr int kShownLines = 5;
// How many employees it names.
constexpr int kShownEmployees = 10;

const QString kReasonApprovedMonth = QStringLiteral(",,承認済みの月のため取り込みませんでした。");
const QString kReasonApprovedDay = QStringLiteral(",,承認済みの日のため取り込みませんでした。");
const QString kReasonNoMonth = QStringLiteral(",,就業月が作成されない社員のため取り込みませんでした。,社員就業設定を確認して下さい。");

// The reason a line is passed over for a time of one of its columns that
// is no time of its day.
QString timeReason(TStampColumn column)
{
    // The caption is part of the text, so unreadable times are counted apart for each column.
    return QStringLiteral(",,") + funcStampColumnCaption(column) + QStringLiteral("が時刻として読めません。取込ファイルを確認して下さい。");
}

QString repeatMessage(int key, const QString& text)
{
    if (key == 1)
        return QStringLiteral("タイムカードＮｏ:[") + text + QStringLiteral("]が重複しています。,") +
               QStringLiteral("社員就業設定と取り込みファイルを確認してください。,") + QStringLiteral("打刻データの取込処理を中止します。");
    return QStringLiteral("社員コード:[") + text + QStringLiteral("]が重複しています。,") +
           QStringLiteral("社員情報設定と取り込みファイルを確認してください。,") + QStringLiteral("打刻データの取込処理を中止します。");
}

// The column a line finds its employee by (1-based, 0 when not tied).
int keyColumn(const TStampSettings& s)
{
    // Callers subtract 1 to get a field index, which makes an untied column −1.
    // funcStampColumnCheck refuses settings whose key column is 0.
    return s.columns[s.key == 1 ? tkTimeCard : tkSyain];
}

QString numberText(double v)
{
    // Fifteen significant digits are what a double carries through a decimal text unharmed: 8.3 is
    // written "8.3", where 17 digits would give 8.3000000000000007.
    return QString::number(v, 'g', 15);
}

// A calendar day as the reading needs it.
struct TDayInfo {
    // The attendance month as year × 100 + month, taken from the calendar's row and not worked out
    // from the date.
    int getudo = 0;
    int kinmu = 0;
    int kyuujitu = 0;
};

// The first number fills the upper 32 bits, the date the lower: 3 and 20240501 give 12905142389.
// The cast to quint32 keeps a negative date from spilling into the upper half. lineOf uses the
// same packing with the employee's key in place of the calendar.
qint64 dayKey(int calender, int ymd)
{
    return (qint64(calender) << 32) | quint32(ymd);
}

// One row of tTSWork.
struct TWorkRow {
    int calender = 0, kinmu = 0, kinmuKbn = 0;
    Currency in, out, goOut, goIn;
};

}  // namespace

// Each line is counted, but only the first kShownLines numbers are kept: seven lines of one reason
// leave count 7 and five numbers. A reason enters reasonOrder with its first line, so the message
// follows the file. lastReason is what the run reports when no line was accepted.
void TStampReadResult::skip(int lineNo, const QString& reason)
{
    lastReason = reason;
    TStampSkip& k = skipped[reason];
    if (k.count++ == 0)
        reasonOrder << reason;
    if (k.lines.size() < kShownLines)
        k.lines << lineNo;
}

QString funcStampColumnField(int column)
{
    return column >= 0 && column < kStampColumns ? QString::fromLatin1(kColumnFields[column]) : QString();
}

QString funcStampColumnCaption(int column)
{
    return column >= 0 && column < kStampColumns ? QString::fromUtf8(kColumnCaptions[column]) : QString();
}

// ---------------------------------------------------------------------------
// Settings

TStampSettings funcStampSettingsRead(const db::Database& company)
{
    TStampSettings s;
    db::Query q(company, QStringLiteral("SELECT * FROM tSGCont"));
    q.open();
    // A control table without a row gives the defaults of TStampSettings.
    if (q.eof())
        return s;
    s.file = q.field(QStringLiteral("TimeStampFile")).asString();
    s.title = q.field(QStringLiteral("TK_TITTLEKBN")).asInteger();
    s.field = q.field(QStringLiteral("TK_FIELDSEP")).asInteger();
    s.time = q.field(QStringLiteral("TK_TIMESEP")).asInteger();
    for (int c = 0; c < kStampColumns; ++c)
        s.columns[size_t(c)] = q.field(funcStampColumnField(c)).asInteger();
    s.key = q.field(QStringLiteral("TK_KEY")).asInteger();
    return s;
}

void procStampSettingsSave(const db::Database& company, const TStampSettings& s)
{
    // The stamp file is kept whole: the import reads the file named here.
    db::Database(company).widenToHold(QStringLiteral("tSGCont.db"), QStringLiteral("TimeStampFile"), funcTrim(s.file));
    db::Table t(company, QStringLiteral("tSGCont.db"));
    // The existing row is edited and none is ever appended, so tSGCont must already hold its row.
    // Without a transaction of its own, the save shares the fate of the caller's: an import that
    // does not commit drops the settings too.
    t.first();
    t.edit();
    t.field(QStringLiteral("TimeStampFile")).setAsString(s.file);
    for (int c = 0; c < kStampColumns; ++c)
        t.field(funcStampColumnField(c)).setAsInteger(s.columns[size_t(c)]);
    t.field(QStringLiteral("TK_KEY")).setAsInteger(s.key);
    t.field(QStringLiteral("TK_TITTLEKBN")).setAsInteger(s.title);
    t.field(QStringLiteral("TK_FIELDSEP")).setAsInteger(s.field);
    t.field(QStringLiteral("TK_TIMESEP")).setAsInteger(s.time);
    t.post();
}

bool funcStampSettingsSame(const TStampSettings& stored, const TStampSettings& shown)
{
    return stored == shown;
}

// Measured in CP932 bytes, where a kanji takes two: 30 kanji and 20 half-width letters come to 80.
QString funcStampFileNameCheck(const QString& path)
{
    // The control row holds the path in CP932 bytes, as the older
    // product's settings did; a longer one would be kept cut.
    if (cp932::byteLength(path) <= kStampFileNameMax)
        return QString();
    return QStringLiteral("取込ファイルの名前が長すぎます。（半角%1文字まで）,短い名前のフォルダに置いたファイルを選択して下さい。")
        .arg(kStampFileNameMax);
}

// An option other than 1 and 2, an unknown stored one included, means a comma.
QChar funcStampSeparator(int fieldOption)
{
    switch (fieldOption) {
    case 1:
        return QLatin1Char('\t');
    case 2:
        return QLatin1Char(';');
    default:
        return QLatin1Char(',');
    }
}

// The rule needs the higawari of the day's work pattern, so a line's employee and calendar day
// must be found before its times can be read.
TimeRead funcStampTimeRead(const QString& field, Currency higawari, Currency& stamp)
{
    return funcStampRead(field, funcStampRule(higawari, true), stamp);
}

// ---------------------------------------------------------------------------
// The file

namespace {

const QString kCancelled = QStringLiteral("打刻データの取込を中止しました。,データは取込前のままです。");

// How much of the file one read takes: a file on a share comes in pieces,
// each a step of the progress.
constexpr qint64 kReadPiece = qint64(1) << 20;

// The shift turns bytes into whole megabytes; a limit of 67108864 bytes would be told as 64.
QString tooLarge(const QString& path)
{
    return QStringLiteral("取込ファイルが大きすぎます。（%1MBまで）,打刻データのファイルか確認して下さい。<%2>")
        .arg(kStampFileMaxBytes >> 20)
        .arg(QDir::toNativeSeparators(path));
}

QString notText(const QString& path)
{
    return QStringLiteral("取込ファイルがテキストファイルではありません。,打刻データのファイルか確認して下さい。<%1>")
        .arg(QDir::toNativeSeparators(path));
}

// One step of a run; false when it cancels.
bool stepped(const TStampProgress& progress, const QString& text)
{
    // Without a step function the run goes on, so an empty TStampProgress can never cancel.
    return !progress.step || progress.step(text);
}

void started(const TStampProgress& progress, qsizetype steps)
{
    // The count is cut to what an int holds, as the progress takes no larger number.
    if (progress.start)
        progress.start(int(std::min<qsizetype>(steps, std::numeric_limits<int>::max())));
}

const QString kReadText = QStringLiteral("打刻データの取込前処理中です。しばらくお待ち下さい。");

// The bytes taken as the file: every line split once to tell a line of
// too many fields, and counted. A NUL byte is no part of a CP932 text: the
// file is another kind (a disk image, a spreadsheet) and refused before a
// line of it is split.
void takeBytes(TStampFile& f, QByteArray bytes, int fieldOption, const QString& path, const TStampProgress& progress)
{
    f.exists = true;
    // An empty file gets the same message as one that cannot be opened, so later steps never meet
    // a file without lines and without an error.
    if (bytes.isEmpty()) {
        f.error = QStringLiteral("ファイルが開けません。");
        return;
    }
    if (bytes.contains('\0')) {
        f.error = notText(path);
        return;
    }
    // Moved in only after both refusals, which therefore leave f.bytes empty.
    f.bytes = std::move(bytes);
    f.separator = funcStampSeparator(fieldOption);
    // A last line without a line end counts as well: "a\nb" has one end and two lines, "a\nb\n"
    // two ends and two lines.
    const qsizetype ends = f.bytes.count('\n');
    started(progress, f.bytes.endsWith('\n') ? ends : ends + 1);
    TStampLines lines(f);
    while (lines.next()) {
        const TStampLine& line = lines.line();
        // One field more than the most a line may hold is read, to tell.
        if (line.fieldCount > kStampMaxFields) {
            f.error = QStringLiteral("取込ファイルの%1行目の項目数が%2を超えています。,取込ファイルを確認して下さい。")
                          .arg(line.lineNo)
                          .arg(kStampMaxFields);
            // Without bytes a TStampLines over this file finds no line, so a refused file cannot
            // be half used.
            f.bytes.clear();
            return;
        }
        // Ends as the number of the last line; the repeat check and the reading announce their
        // steps with it.
        f.lineCount = line.lineNo;
        if (!stepped(progress, kReadText)) {
            f.cancelled = true;
            f.error = kCancelled;
            f.bytes.clear();
            return;
        }
    }
}

}  // namespace

TStampLines::TStampLines(const TStampFile& file) : bytes_(file.bytes), separator_(file.separator) {}

// Every line is numbered, title and unsplittable ones too, so the numbers in the messages are the
// line's place in the file. After "a\n" next_ is 2, the size of the bytes, and no empty line
// follows the last line end.
bool TStampLines::next()
{
    if (next_ >= bytes_.size())
        return false;
    ++line_.lineNo;
    split(next_);
    return true;
}

// Moves the reading position as well, because split sets next_. A walk that has to look back
// therefore needs a second object, as in funcStampRepeatCheck.
const TStampLine& TStampLines::lineAt(qsizetype offset, int lineNo)
{
    line_.lineNo = lineNo;
    split(offset);
    return line_;
}

void TStampLines::split(qsizetype start)
{
    qsizetype end = bytes_.indexOf('\n', start);
    if (end < 0)
        end = bytes_.size();
    // When no line end is left, end is the size and next_ lies one beyond it, which stops next().
    next_ = end + 1;
    qsizetype length = end - start;
    // Only a carriage return right before the end is dropped: "12;A\r\n" has five bytes before the
    // line feed and keeps four.
    if (length > 0 && bytes_.at(end - 1) == '\r')
        --length;
    // Kept so that the line can be found again by lineAt without its text being held.
    line_.offset = start;
    // The file's own bytes, not a copy of them.
    line_.text = cp932::decode(QByteArray::fromRawData(bytes_.constData() + start, length));
    // funcSplit gives the index of the last field, so three fields give last 2 and a count of 3. A
    // line it could not split counts 0 fields, and the readers test splits before using it.
    int last = 0;
    line_.splits = funcSplit(line_.text, separator_, line_.fields_, last, kStampMaxFields);
    line_.fieldCount = line_.splits ? last + 1 : 0;
}

// The same checks for bytes already in memory, without progress and without a path for the
// messages; exists is set whatever the bytes are.
TStampFile funcStampFileParse(const QByteArray& bytes, int fieldOption)
{
    TStampFile f;
    takeBytes(f, bytes, fieldOption, QString(), {});
    return f;
}

TStampFile funcStampFileRead(const QString& path, int fieldOption, const TStampProgress& progress)
{
    // An empty path, or one that is no file, comes back with exists false and no error text. Past
    // this test exists is true and trouble is told in error.
    TStampFile f;
    if (path.isEmpty() || !QFileInfo(path).isFile())
        return f;
    f.exists = true;
    QFile file(path);
    if (!safefile::openForReading(file)) {
        f.error = QStringLiteral("ファイルが開けません。");
        return f;
    }
    // Refused before a byte is read, and again should it grow meanwhile:
    // no more than one byte beyond the limit is ever read.
    const qint64 size = file.size();
    if (size > kStampFileMaxBytes) {
        f.error = tooLarge(path);
        return f;
    }
    // Room for the file as it stands and the one byte more that tells it
    // grew: a file that did not is read without a copy of its bytes.
    QByteArray bytes;
    bytes.reserve(size + 1);
    // Pieces rounded up: 2,500,000 bytes make three steps of at most 1,048,576.
    started(progress, (size + kReadPiece - 1) / kReadPiece);
    for (;;) {
        // The request never goes past the limit by more than one byte, nor past the room reserved
        // while there is any. With 2,500,000 bytes and exactly one more reserved, the third
        // request is for 402,849 bytes and gets 402,848; the fourth asks for the spare byte, gets
        // none and ends the loop.
        qint64 want = std::min(kReadPiece, kStampFileMaxBytes + 1 - bytes.size());
        if (const qsizetype room = bytes.capacity() - bytes.size(); room > 0)
            want = std::min<qint64>(want, room);
        const qsizetype had = bytes.size();
        // Grown to take the piece and cut back to what arrived. A failed read returns −1 and
        // counts as 0 here, so the size never falls below what was there.
        bytes.resize(had + want);
        const qint64 got = file.read(bytes.data() + had, want);
        bytes.resize(had + std::max<qint64>(got, 0));
        if (got < 0) {
            f.error = QStringLiteral("ファイルが開けません。");
            return f;
        }
        if (bytes.size() > kStampFileMaxBytes) {
            f.error = tooLarge(path);
            return f;
        }
        // Only a read of nothing is the end; a piece shorter than asked for is simply followed by
        // the next.
        if (got == 0)
            break;
        if (!stepped(progress, kReadText)) {
            f.cancelled = true;
            f.error = kCancelled;
            return f;
        }
    }
    // Starts the progress a second time, now counted in lines and no longer in pieces.
    takeBytes(f, std::move(bytes), fieldOption, path, progress);
    return f;
}

// Option 0 shows the first line's own fields, option 1 numbers them, and option 2 passes over the
// first line and numbers the fields of the second. Three numbered fields read "1列目", "2列目", "3列目".
// A missing or unsplittable line gives an empty list.
QStringList funcStampPreview(const TStampFile& file, int titleOption)
{
    TStampLines lines(file);
    for (int skip = titleOption == 2 ? 1 : 0; skip > 0; --skip)
        if (!lines.next())
            return {};
    QStringList out;
    if (!lines.next() || !lines.line().splits)
        return out;
    const TStampLine& line = lines.line();
    for (int i = 0; i < line.fieldCount; ++i)
        out << (titleOption == 0 ? line.field(i) : QStringLiteral("%1列目").arg(i + 1));
    return out;
}

// ---------------------------------------------------------------------------
// Checks

int funcStampFirstGetudo(int syoriNen, int kyuyoSyoriMM, bool finalised)
{
    // A month outside 1 to 12 falls back to December of the year before: 2024 with month 0 gives
    // 202312.
    if (kyuyoSyoriMM < 1 || kyuyoSyoriMM > 12)
        return (syoriNen - 1) * 100 + 12;
    if (!finalised)
        return syoriNen * 100 + kyuyoSyoriMM;
    // The month after the finalised one, over the turn of the year if need be: 2024 with 5 gives
    // 202406, with 12 it gives 202501.
    return kyuyoSyoriMM == 12 ? (syoriNen + 1) * 100 + 1 : syoriNen * 100 + kyuyoSyoriMM + 1;
}

int funcStampFirstGetudo(const db::Database& company)
{
    const int month = KaisyaDef.KyuyoSyoriMM;
    bool finalised = false;
    // The flag is asked for only with a real month, and one that cannot be had counts as not
    // finalised, which leaves the month open to the import.
    if (month >= 1 && month <= 12)
        finalised = closingFlag(company, ClosingKind::Salary, month).value_or(false);
    return funcStampFirstGetudo(KaisyaDef.SyoriNen, month, finalised);
}

// Gives the first shortcoming only. Of the two key columns just the one in use is required: with
// key 0 the card column may stay untied, with key 1 the code column.
QString funcStampColumnCheck(const TStampSettings& s, int previewRows)
{
    if (previewRows <= 0)
        return QStringLiteral("取込ファイルの列項目がされていません。");
    if (s.key == 0 && s.columns[tkSyain] == 0)
        return QStringLiteral("取込ファイルの列項目に社員コードが設定されていません。");
    if (s.key == 1 && s.columns[tkTimeCard] == 0)
        return QStringLiteral("取込ファイルの列項目にタイムカードNoが設定されていません。");
    const std::pair<TStampColumn, const char*> rest[] = {{tkDate, "年月日"},
                                                         {tkSyussya, "出社時間"},
                                                         {tkGaisyutu, "外出時間"},
                                                         {tkModori, "戻り時間"},
                                                         {tkTaisya, "退社時間"}};
    for (const auto& [column, name] : rest)
        if (s.columns[column] == 0)
            return QStringLiteral("取込ファイルの列項目に") + QString::fromUtf8(name) + QStringLiteral("が設定されていません。");
    return {};
}

// Looks for two lines with the same key and date as they are written. "0012" and "12" are
// different texts here; procWorkDataMake refuses such a pair once both have led to the same
// employee. Only offsets are held, so a match is settled by reading the earlier line again.
QString funcStampRepeatCheck(const TStampFile& file, const TStampSettings& s, const TStampProgress& progress, bool* cancelled)
{
    if (cancelled)
        *cancelled = false;
    const int keyCol = keyColumn(s) - 1;
    const int dateCol = s.columns[tkDate] - 1;
    QString title;
    bool hasTitle = false;
    // Each key and date met, by a hash of the two: the offset of the first
    // line that gave it. A line whose hash was met but whose key and date
    // differ (two texts that hash alike, a rarity) is kept aside by its
    // offset as well.
    const size_t seed = QHashSeed::globalSeed();
    QHash<size_t, qsizetype> seen;
    std::multimap<size_t, qsizetype> aside;
    TStampLines lines(file);
    TStampLines earlier(file);
    // Compares the texts themselves, so equal hashes alone never refuse a file. The line number 0
    // is a filler that nothing reads.
    auto same = [&](qsizetype offset, const QString& key, const QString& date) {
        const TStampLine& other = earlier.lineAt(offset, 0);
        return other.field(keyCol) == key && other.field(dateCol) == date;
    };
    started(progress, file.lineCount);
    while (lines.next()) {
        if (!stepped(progress, kReadText)) {
            if (cancelled)
                *cancelled = true;
            return {};
        }
        const TStampLine& line = lines.line();
        // Title option 1 is the file without a title line; with any other the first line is set
        // aside.
        if (line.lineNo == 1 && s.title != 1) {
            title = line.text;
            hasTitle = true;
            continue;
        }
        // A title line standing again further down would otherwise match itself as a repeated key
        // and date.
        if ((hasTitle && line.text == title) || !line.splits)
            continue;
        // The key and the date kept apart, so that no two pairs of texts
        // run together into one.
        const QString key = line.field(keyCol);
        const QString date = line.field(dateCol);
        const size_t h = qHashMulti(seed, key, date);
        const auto first = seen.constFind(h);
        if (first == seen.constEnd()) {
            seen.insert(h, line.offset);
            continue;
        }
        if (same(*first, key, date))
            return repeatMessage(s.key, key);
        bool met = false;
        for (auto [at, end] = aside.equal_range(h); at != end && !met; ++at)
            met = same(at->second, key, date);
        if (met)
            return repeatMessage(s.key, key);
        // The hash already belongs to another pair in seen, and inserting there would replace that
        // pair's offset.
        aside.emplace(h, line.offset);
    }
    return {};
}

// ---------------------------------------------------------------------------
// Work tables

void procWorkTableMake()
{
    // The field order is binding: procWorkDataMake adds its values by position. tListWork has no
    // key and may hold an employee-month several times, while tTSWork takes one row per employee
    // and day, which lineOf makes sure of before a row is added.
    db::Database work(kWork);
    work.createTable({QStringLiteral("tListWork.db"),
                      {db::fInteger(QStringLiteral("Syain")), db::fInteger(QStringLiteral("YY")), db::fInteger(QStringLiteral("MM"))},
                      {}},
                     true);
    work.createTable({QStringLiteral("tTSWork.db"),
                      {db::fInteger(QStringLiteral("Syain")), db::fInteger(QStringLiteral("Hizuke")),
                       db::fInteger(QStringLiteral("Getudo")), db::fString(QStringLiteral("TimeCardNo"), 15),
                       db::fString(QStringLiteral("SyainNM"), 40), db::fInteger(QStringLiteral("Calender")),
                       db::fInteger(QStringLiteral("Kinmu")), db::fInteger(QStringLiteral("KinmuKbn")),
                       db::fFloat(QStringLiteral("In")), db::fFloat(QStringLiteral("Out")), db::fFloat(QStringLiteral("GoOut")),
                       db::fFloat(QStringLiteral("GoIn"))},
                      {{QStringLiteral("PrimaryIndex"), {QStringLiteral("Syain"), QStringLiteral("Hizuke")}, db::IndexKind::Primary}}},
                     true);
}

// Each table is looked for first, so this can also run after a creation that stopped halfway.
void procWorkTableDelete()
{
    db::Database work(kWork);
    for (const QString& t : {kListWork, kTSWork})
        if (work.tableExists(t))
            work.deleteTable(t);
}

// A line goes through its checks in a fixed order: employee, date, calendar day, closed month,
// times, repeated day. Each builds on those before it, as the calendar comes from the employee and
// the time rule from the day's pattern. The first that fails gives the line's reason, except that
// a repeated day or a cancel ends the whole reading.
TStampReadResult procWorkDataMake(const db::Database& company, const TStampFile& file, const TStampSettings& s,
                                  int firstGetudo, const TStampProgress& progress)
{
    TStampReadResult result;
    // The employees, their settings and the calendars' days, read once.
    QHash<QString, int> byCode;
    {
        db::Query q(company, QStringLiteral("SELECT SearchKey, SyainCD FROM mSyain ORDER BY SyainCD, SearchKey"));
        for (q.open(); !q.eof(); q.next())
            byCode.insert(q.field(1).asString(), q.field(0).asInteger());
    }
    QHash<int, int> calendarOf;
    // Holds all employees of a card number, so that a number given twice can be seen and refused.
    // Empty numbers stay out, or a line with an empty card field would find everyone without a
    // card.
    QHash<QString, QList<int>> byCard;
    {
        db::Query q(company, QStringLiteral("SELECT SearchKey, Calender, TimeCardNo FROM mSGSyain ORDER BY SearchKey"));
        for (q.open(); !q.eof(); q.next()) {
            calendarOf.insert(q.field(0).asInteger(), q.field(1).asInteger());
            const QString card = q.field(2).asString();
            if (!card.isEmpty())
                byCard[card].append(q.field(0).asInteger());
        }
    }
    QHash<int, Currency> higawariOf;
    {
        db::Query q(company, QStringLiteral("SELECT Searchkey, Higawari FROM mKinmu"));
        for (q.open(); !q.eof(); q.next())
            higawariOf.insert(q.field(0).asInteger(), Currency::fromDouble(q.field(1).asFloat()));
    }
    // The days of all calendars by calendar and date, so that a line costs a lookup and not a
    // query.
    QHash<qint64, TDayInfo> days;
    {
        db::Query q(company, QStringLiteral("SELECT Calender, Hizuke, Getudo, Kinmu, Kyuujitu FROM tCalDay"));
        for (q.open(); !q.eof(); q.next())
            days.insert(dayKey(q.field(0).asInteger(), q.field(1).asInteger()),
                        {q.field(2).asInteger(), q.field(3).asInteger(), q.field(4).asInteger()});
    }
    auto codesOf = [&](const QList<int>& keys) {
        QStringList out;
        db::Query q(company, QStringLiteral("SELECT SyainCD, SyainNM FROM mSyain WHERE SearchKey IN (:K) ORDER BY SyainCD"));
        QVariantList list;
        for (int k : keys)
            list << k;
        q.bindList(QStringLiteral("K"), list);
        for (q.open(); !q.eof(); q.next())
            out << funcTrim(q.field(0).asString()) + QStringLiteral(" ") + q.field(1).asString();
        return out.join(QStringLiteral("、"));
    };

    const db::Database work(kWork);
    // The early returns for a cancel and for a repeated day leave without the commit, so their
    // rows do not stay in the work tables.
    db::Transaction workTx(work);
    db::RowWriter list(work, kListWork);
    db::RowWriter rows(work, kTSWork);
    int prevSyain = -1, prevGetudo = -1;
    const int keyCol = keyColumn(s) - 1;
    const bool hasCard = s.columns[tkTimeCard] > 0;
    auto skip = [&](const TStampLine& line, const QString& reason) { result.skip(line.lineNo, reason); };
    started(progress, file.lineCount);
    TStampLines lines(file);
    while (lines.next()) {
        const TStampLine& line = lines.line();
        if (!stepped(progress, kReadText)) {
            result.cancelled = true;
            return result;
        }
        if ((line.lineNo == 1 && s.title != 1) || !line.splits)
            continue;
        const QString keyText = line.field(keyCol);
        int syain = -1;
        if (s.key == 0) {
            // Codes are looked up right-aligned in ten bytes: "123" gets seven spaces in front.
            // The employee must also have a setting row, since the calendar comes from there.
            const QString padded = funcSpace(10 - cp932::byteLength(keyText)) + keyText;
            const auto code = byCode.constFind(padded);
            if (code != byCode.constEnd() && calendarOf.contains(*code))
                syain = *code;
        } else {
            // The number as written goes first, and only when it finds nobody is it tried without
            // leading zeros: "0012" then finds card "12". Cards stored as "0012" and "12"
            // therefore stay apart.
            QList<int> found = byCard.value(keyText);
            if (found.isEmpty())
                found = byCard.value(QString::number(funcStrToInt(keyText)));
            if (found.size() > 1) {
                // Another person's attendance must never be written:
                // the number is refused, naming whom it stands for.
                skip(line, kReasonKey + QStringLiteral(",タイムカードＮｏ:[") + keyText + QStringLiteral("]が複数の社員（") +
                               codesOf(found) + QStringLiteral("）に設定されています。"));
                continue;
            }
            if (found.size() == 1)
                syain = found.front();
        }
        if (syain < 0) {
            skip(line, kReasonKey);
            continue;
        }
        const TDateTime date = funcStrToDate(line.field(s.columns[tkDate] - 1));
        // 0 stands for a text that is no date.
        if (date == 0) {
            skip(line, kReasonDate);
            continue;
        }
        const int ymd = funcDateToYMD(date);
        const int calender = calendarOf.value(syain);
        const auto day = days.constFind(dayKey(calender, ymd));
        if (day == days.constEnd()) {
            skip(line, kReasonCalendar);
            continue;
        }
        // The first open month itself is accepted: with 202405, a day of month 202404 is passed
        // over and one of 202405 is not.
        if (day->getudo < firstGetudo) {
            skip(line, kReasonClosed);
            continue;
        }
        // In, Out, GoOut, GoIn as the work table holds them; a time that
        // is no time of the day passes the line over rather than post it
        // as no stamp.
        const TStampColumn timeColumns[] = {tkSyussya, tkTaisya, tkGaisyutu, tkModori};
        Currency times[4];
        const Currency higawari = higawariOf.value(day->kinmu);
        int bad = -1;
        // Stops at the first unreadable time, so a line with several is counted under one reason
        // only.
        for (int t = 0; t < 4 && bad < 0; ++t)
            if (funcStampTimeRead(line.field(s.columns[timeColumns[t]] - 1), higawari, times[t]) == TimeRead::Refused)
                bad = t;
        if (bad >= 0) {
            skip(line, timeReason(timeColumns[bad]));
            continue;
        }
        // One day of one employee twice (a number written with and without
        // its leading zeros, a date in two forms): which line counts
        // cannot be told, so nothing is imported.
        if (result.lineOf.contains(dayKey(syain, ymd))) {
            result.refusal = repeatMessage(s.key, keyText);
            return result;
        }
        // Entered only after all checks, so a line passed over earlier does not clash with a good
        // line for the same day. The number is kept so that the posting, which knows only days,
        // can name the line.
        result.lineOf.insert(dayKey(syain, ymd), line.lineNo);
        // Compared with the last accepted line alone. Employees 7, 8 and 7 again in one month give
        // three entries, and funcStampImportRun drops the third.
        if (syain != prevSyain || day->getudo != prevGetudo) {
            list.add({QString::number(syain), QString::number(day->getudo / 100), QString::number(day->getudo % 100)});
            prevSyain = syain;
            prevGetudo = day->getudo;
        }
        auto time = [&](int i) { return numberText(times[i].toDouble()); };
        // In the field order of tTSWork. The card number is cut to the 15 bytes of its field,
        // without splitting a setting of whose column is untied, and the name stays empty.
        rows.add({QString::number(syain), QString::number(ymd), QString::number(day->getudo),
                  hasCard ? cp932::leftBytes(line.field(s.columns[tkTimeCard] - 1), 15) : QString(), QString(),
                  QString::number(calender), QString::number(day->kinmu), QString::number(day->kyuujitu), time(0),
                  time(1), time(2), time(3)});
        ++result.accepted;
    }
    workTx.commit();
    return result;
}

// ---------------------------------------------------------------------------
// Posting

namespace {

// Takes seven neighbouring fields from first on, so the SELECT in workOf must keep Calender,
// Kinmu, KinmuKbn, In, Out, GoOut, GoIn in this order.
TWorkRow workRowOf(db::Dataset& q, int first)
{
    return {q.field(first).asInteger(),
            q.field(first + 1).asInteger(),
            q.field(first + 2).asInteger(),
            Currency::fromDouble(q.field(first + 3).asFloat()),
            Currency::fromDouble(q.field(first + 4).asFloat()),
            Currency::fromDouble(q.field(first + 5).asFloat()),
            Currency::fromDouble(q.field(first + 6).asFloat())};
}

// What the posting of one run reads once: the calendars' days of the
// months met. The work rows are read month by month: the whole work table
// held at once would take a run's memory up with the size of the file.
struct TPostContext {
    // A std::map leaves its elements in place as others are added, so the reference daysOf
    // returned for one month outlives the reading of the next.
    std::map<std::pair<int, int>, std::vector<TCalDayT>> days;  // by calendar and month
    // Held, so that the work folder's connection stays open between months.
    db::Database work{kWork};

    const std::vector<TCalDayT>& daysOf(const db::Database& company, int calender, int getudo)
    {
        auto it = days.find({calender, getudo});
        if (it != days.end())
            return it->second;
        // An empty month is remembered too and not read again for the next employee.
        return days.emplace(std::make_pair(calender, getudo), funcCalDaysRead(company, calender, getudo)).first->second;
    }
    std::map<int, TWorkRow> workOf(int syain, int from, int to)
    {
        std::map<int, TWorkRow> out;
        // "In" stands in quotes because IN is an SQL keyword. The rows are chosen by date, between
        // the first and last day of the calendar month being posted.
        db::Query q(work, QStringLiteral("SELECT Hizuke, Calender, Kinmu, KinmuKbn, \"In\", Out, GoOut, GoIn FROM tTSWork "
                                                        "WHERE Syain = :S AND Hizuke >= :A AND Hizuke <= :B"));
        q.bind(QStringLiteral("S"), syain);
        q.bind(QStringLiteral("A"), from);
        q.bind(QStringLiteral("B"), to);
        for (q.open(); !q.eof(); q.next())
            out[q.field(0).asInteger()] = workRowOf(q, 1);
        return out;
    }
};

// The lines of an employee-month in the work table.
int workLines(const db::Database& work, int syain, int getudo)
{
    // A COUNT always yields one row, so no test for an empty result is needed.
    db::Query q(work, QStringLiteral("SELECT COUNT(*) FROM tTSWork WHERE Syain = :S AND Getudo = :G"));
    q.bind(QStringLiteral("S"), syain);
    q.bind(QStringLiteral("G"), getudo);
    q.open();
    return q.field(0).asInteger();
}

// The lines the posting passed over, by reason: how many, and the first
// by line number whatever order the months came in, as the reading tells
// its own.
class TPassedLines {
public:
    // Inserted in ascending order, then the largest dropped once there are too many: 40, 12, 33,
    // 5, 21 and 9 leave 5, 9, 12, 21 and 33.
    void add(int lineNo, const QString& reason)
    {
        auto& [count, lines] = byReason_[reason];
        ++count;
        lines.insert(std::upper_bound(lines.begin(), lines.end(), lineNo), lineNo);
        if (lines.size() > size_t(kShownLines))
            lines.pop_back();
    }
    // Added to what the reading passed over, each reason after those met
    // before its first line.
    void into(TStampReadResult& read) const
    {
        std::vector<std::pair<int, QString>> order;
        // front() is there for each reason, because add never leaves a reason without a line.
        for (const auto& [reason, r] : byReason_)
            order.emplace_back(r.second.front(), reason);
        std::sort(order.begin(), order.end());
        for (const auto& [first, reason] : order) {
            const auto& [count, lines] = byReason_.at(reason);
            TStampSkip& k = read.skipped[reason];
            // A reason the reading has already met keeps its place and only grows in count.
            if (k.count == 0)
                read.reasonOrder << reason;
            k.count += count;
            for (int n : lines)
                if (k.lines.size() < kShownLines)
                    k.lines << n;
        }
    }

private:
    std::map<QString, std::pair<int, std::vector<int>>> byReason_;
};

QString flagText(bool on)
{
    return on ? QStringLiteral("True") : QStringLiteral("False");
}

// The days of the file a posting left as they were, with the reason.
using TPassedOver = std::function<void(int ymd, const QString& reason)>;

// Posts one employee's work rows into the month set in SGPeriod and has it tallied. True also
// covers an employee with nothing to post or an approved month; false comes from the tally alone
// and tells the caller to roll back.
bool stampPost(int syain, bool rebuild, TPostContext& ctx, const TPassedOver& passedOver = {})
{
    TdmSG& m = sgModule();
    const db::Database company = m.database();
    // The month's head has to be there before the tests below, which read the approval from it.
    if (!rebuild || funcTCLocate(syain) == 1)
        procTCHeadMake(1, syain);
    // Places the table on the employee's row, from which the calendar is read next. Without a
    // setting there is nothing to post, which is no failure.
    if (!m.tblSyaSyu.findKey({syain}))
        return true;
    const int calender = m.tblSyaSyu.field(QStringLiteral("Calender")).asInteger();
    const std::vector<TCalDayT>& days = ctx.daysOf(company, calender, SGPeriod.SGGetudo);
    if (days.empty())
        return true;
    const int d1 = days.front().Hizuke, d2 = days.back().Hizuke;
    const std::map<int, TWorkRow> work = ctx.workOf(syain, d1, d2);
    // Tells every work row of the month with one reason. Its result is true, so these lines count
    // as passed over and the month is not listed as failed.
    auto passAll = [&](const QString& reason) {
        if (passedOver)
            for (const auto& w : work)
                passedOver(w.first, reason);
        return true;
    };
    if (!m.tblTCHead.findKey({SGPeriod.SGGetudo, syain}))
        return passAll(kReasonNoMonth);
    // With SGSyouninUse 0 approvals are ignored; with any other value an approved month is left
    // whole, and with 2 the loop below spares single approved days as well.
    if (SGPeriod.SGSyouninUse != 0 && m.tblTCHead.field(QStringLiteral("SyouninFlg")).asBoolean())
        return passAll(kReasonApprovedMonth);
    const std::map<int, TTCStamp> stamps = funcTCStampsRead(company, syain, d1, d2);

    // New days are added through one prepared statement; changed ones
    // updated.
    std::optional<db::RowWriter> append;
    db::Query update(company, QStringLiteral("UPDATE tTCStamp SET Calender = :C, Kinmu = :K, KinmuKbn = :B, Jiyuu = :J, \"In\" = :I, "
                                             "Out = :O, GoOut = :GO, GoIn = :GI, TSFinKbn = :F WHERE Syain = :S AND Hizuke = :H"));
    const Currency zero;
    // Runs over every day of the calendar month, not just those in the file, so a day without a
    // stamp row gets one and the tally finds the month complete.
    for (const TCalDayT& day : days) {
        const auto st = stamps.find(day.Hizuke);
        const bool exists = st != stamps.end();
        if (exists && SGPeriod.SGSyouninUse == 2 && st->second.SyouninFlg) {
            // An approved day keeps its stamps.
            if (passedOver && work.count(day.Hizuke))
                passedOver(day.Hizuke, kReasonApprovedDay);
            continue;
        }
        TTCStamp rec;
        if (exists) {
            rec = st->second;
        } else {
            procTCStampInit(rec);
            rec.Syain = syain;
            rec.Hizuke = day.Hizuke;
            rec.Calender = calender;
            rec.Kinmu = day.Kinmu;
            rec.KinmuKbn = day.Kyuujitu;
            rec.TSNeedFlg = day.Kyuujitu == 0;
        }
        const auto w = work.find(day.Hizuke);
        if (w != work.end()) {
            // A row made under an earlier calendar takes over calendar, pattern and holiday kind
            // together; mixing them would pair a pattern with a calendar it does not belong to.
            if (w->second.calender != rec.Calender) {
                rec.Calender = w->second.calender;
                rec.Kinmu = w->second.kinmu;
                rec.KinmuKbn = w->second.kinmuKbn;
            }
            // The reason is set only when both arrival and leaving are there; with one of them
            // missing the row keeps the reason it had.
            if (w->second.in > zero && w->second.out > zero)
                rec.Jiyuu = day.Kyuujitu == 0 ? 1 : 2;
            // All four times come from the line, replacing earlier ones even where the line has
            // none.
            rec.In = w->second.in;
            rec.Out = w->second.out;
            rec.GoOut = w->second.goOut;
            rec.GoIn = w->second.goIn;
        }
        // Worked out for days without a line too, so an existing row may be updated for this value
        // alone.
        rec.TSFinKbn = funcStampCheck(rec.Jiyuu, rec.In, rec.Out, rec.GoOut, rec.GoIn);
        if (!exists) {
            // Made with the first new day, so a month whose rows all exist opens no writer.
            if (!append)
                append.emplace(company, QStringLiteral("tTCStamp"));
            append->add({QString::number(syain), QString::number(rec.Hizuke), QString::number(rec.Calender), QString::number(rec.Kinmu),
                         QString::number(rec.KinmuKbn), flagText(false), flagText(rec.TSNeedFlg), QString::number(rec.TSFinKbn),
                         QString::number(rec.Jiyuu), numberText(rec.In.toDouble()), numberText(rec.Out.toDouble()),
                         numberText(rec.GoOut.toDouble()), numberText(rec.GoIn.toDouble())});
            continue;
        }
        // A row in which nothing differs is not written; every field the UPDATE sets has to appear
        // in this comparison, or a change in it would be lost.
        const TTCStamp& had = st->second;
        if (had.Calender == rec.Calender && had.Kinmu == rec.Kinmu && had.KinmuKbn == rec.KinmuKbn && had.Jiyuu == rec.Jiyuu
            && had.In == rec.In && had.Out == rec.Out && had.GoOut == rec.GoOut && had.GoIn == rec.GoIn && had.TSFinKbn == rec.TSFinKbn)
            continue;
        update.bind(QStringLiteral("S"), syain);
        update.bind(QStringLiteral("H"), rec.Hizuke);
        update.bind(QStringLiteral("C"), rec.Calender);
        update.bind(QStringLiteral("K"), rec.Kinmu);
        update.bind(QStringLiteral("B"), rec.KinmuKbn);
        update.bind(QStringLiteral("J"), rec.Jiyuu);
        update.bind(QStringLiteral("I"), rec.In.toDouble());
        update.bind(QStringLiteral("O"), rec.Out.toDouble());
        update.bind(QStringLiteral("GO"), rec.GoOut.toDouble());
        update.bind(QStringLiteral("GI"), rec.GoIn.toDouble());
        update.bind(QStringLiteral("F"), rec.TSFinKbn);
        update.execSQL();
    }
    append.reset();  // its rows seen by the tally's reading
    // Every day computed, its daily values written (also where it had none,
    // with the 45/60-hour split like any other day) and the month summed.
    QStringList messages;
    // The tally's messages end here; the caller learns only whether it succeeded.
    return funcKintaiSyukei(syain, false, true, messages, true);
}

}  // namespace

// Posts one employee for the month already set, with a context living for this call only. It opens
// no transaction and does not tell which days were left alone.
bool funcStampPost(int syain, bool rebuild)
{
    TPostContext ctx;
    return stampPost(syain, rebuild, ctx);
}

// ---------------------------------------------------------------------------
// The run

namespace {

QString employeeText(const db::Database& company, int syain)
{
    // An employee whose row is gone is named by his key, so the message still has an entry for
    // him.
    db::Query q(company, QStringLiteral("SELECT SyainCD, SyainNM FROM mSyain WHERE SearchKey = :S"));
    q.bind(QStringLiteral("S"), syain);
    q.open();
    return q.eof() ? QString::number(syain) : funcTrim(q.field(0).asString()) + QStringLiteral(" ") + q.field(1).asString();
}

QString skippedText(const TStampReadResult& read)
{
    QString out;
    for (const QString& reason : read.reasonOrder) {
        const TStampSkip& k = read.skipped.at(reason);
        QStringList numbers;
        for (int n : k.lines)
            numbers << QString::number(n);
        // Seven lines with five numbers kept read "（7行：3、5、8、9、12行目ほか）"; "ほか" appears only when
        // more lines were counted than are listed.
        out += reason + QStringLiteral(",（%1行：%2行目%3）").arg(k.count).arg(numbers.join(QStringLiteral("、")),
                                                                        k.count > k.lines.size() ? QStringLiteral("ほか") : QString());
    }
    return out;
}

// Clears the work tables on every way out of the run. A database error is swallowed, since it must
// not replace the result already made.
struct WorkTablesGone {
    ~WorkTablesGone()
    {
        try {
            procWorkTableDelete();
        } catch (const db::DbError&) {
        }
    }
};

}  // namespace

TStampRunResult funcStampImportRun(const db::Database& company, const TStampSettings& settings, const TStampFile& file,
                                   int firstGetudo, const QString& caption, const TStampProgress& progress)
{
    TStampRunResult result;
    auto cancel = [&] {
        result.ok = false;
        result.cancelled = true;
        result.kind = MsgKind::Information;
        result.message = kCancelled;
        return result;
    };
    {
        bool cancelled = false;
        // Done before the transaction opens, so a file refused for a repeat leaves even the stored
        // settings as they were.
        const QString repeat = funcStampRepeatCheck(file, settings, progress, &cancelled);
        if (cancelled)
            return cancel();
        if (!repeat.isEmpty()) {
            result.message = repeat;
            result.kind = MsgKind::Information;
            return result;
        }
    }
    // From here a return is an error unless it sets another kind.
    result.kind = MsgKind::Error;
    // Declared outside the try block, so the work tables go only after everything in it, the
    // posting's held connection included, has ended.
    const WorkTablesGone gone;
    TStampReadResult read;
    try {
        TSGTablesOpen tables(company);
        db::Transaction tx(company);
        procStampSettingsSave(company, settings);
        // A handler of its own, so that the message can name the work tables as the cause instead
        // of the general failure.
        try {
            procWorkTableMake();
        } catch (const db::DbError& e) {
            procDBEngineError(e, caption, QStringLiteral("btnOkClick"));
            result.message = kFailed + kReasonWorkTables;
            return result;
        }
        read = procWorkDataMake(company, file, settings, firstGetudo, progress);
        if (read.cancelled)
            return cancel();
        if (!read.refusal.isEmpty()) {
            result.message = read.refusal;
            result.kind = MsgKind::Information;
            return result;
        }
        // Returns without the commit, so the settings saved above are dropped as well. The reason
        // given is that of the last line passed over.
        if (read.accepted == 0) {
            result.message = kFailed + read.lastReason;
            return result;
        }
        // Read into memory in a scope of its own, so the list table is closed before the posting
        // starts.
        std::vector<std::pair<int, int>> months;
        {
            db::Table t(db::Database(kWork), kListWork);
            for (t.first(); !t.eof(); t.next())
                months.emplace_back(t.field(QStringLiteral("Syain")).asInteger(),
                                    t.field(QStringLiteral("YY")).asInteger() * 100 + t.field(QStringLiteral("MM")).asInteger());
        }
        started(progress, qsizetype(months.size()));
        std::set<std::pair<int, int>> posted;
        QStringList failed;
        TPostContext ctx;
        int stored = read.accepted;
        TPassedLines passed;
        for (const auto& [syain, getudo] : months) {
            // A month met again further down the file is posted already:
            // the work table holds all its lines.
            if (posted.insert({syain, getudo}).second) {
                procSyoriYMSet(getudo / 100, getudo % 100);
                // A month whose tally fails is undone back to here, while the months posted before
                // it stay in the transaction.
                db::Savepoint before(company);
                // Held back until the month has succeeded. A failed month takes off all its lines
                // through workLines, and its approved days would otherwise be taken off twice.
                // With 40 accepted, a failed month of 20 lines and another with 2 approved days
                // leave 18 stored.
                std::vector<std::pair<int, QString>> passedHere;  // line, reason
                const int who = syain;
                if (stampPost(syain, false, ctx, [&](int ymd, const QString& reason) {
                        // The posting speaks of days; lineOf turns employee and date back into the
                        // line of the file.
                        passedHere.emplace_back(read.lineOf.value(dayKey(who, ymd)), reason);
                    })) {
                    before.release();
                    stored -= int(passedHere.size());
                    for (const auto& [lineNo, reason] : passedHere)
                        passed.add(lineNo, reason);
                } else {
                    before.rollback();
                    stored -= workLines(ctx.work, syain, getudo);
                    failed << QStringLiteral("%1年%2月 ").arg(getudo / 100).arg(getudo % 100) + employeeText(company, syain);
                }
            }
            // Stepped for repeated entries too, as the progress was started with all of them. A
            // cancel even after the last month still comes before the commit and undoes
            // everything.
            if (!stepped(progress, QStringLiteral("打刻データの取込中です。しばらくお待ち下さい。")))
                return cancel();
        }
        tx.commit();
        passed.into(read);
        result.ok = true;
        result.stored = stored;
        result.kind = MsgKind::Information;
        result.message = QStringLiteral("打刻データの取込が完了しました。,（取り込んだ行：%1行）").arg(stored);
        if (!read.reasonOrder.isEmpty())
            result.message += QStringLiteral(",,取り込まなかった行があります。") + skippedText(read);
        // The run still counts as done, since the other months are stored; only the kind rises to
        // a warning, with at most kShownEmployees names and the number of the rest.
        if (!failed.isEmpty()) {
            result.kind = MsgKind::Warning;
            result.message += QStringLiteral(",,勤怠計算ができなかったため、次の社員の月は取込前のままです。");
            for (int i = 0; i < failed.size() && i < kShownEmployees; ++i)
                result.message += QStringLiteral(",") + failed.at(i);
            if (failed.size() > kShownEmployees)
                result.message += QStringLiteral(",ほか%1件").arg(failed.size() - kShownEmployees);
        }
    } catch (const db::DbError& e) {
        procDBEngineError(e, caption, QStringLiteral("btnOkClick"));
        result.ok = false;
        result.kind = MsgKind::Error;
        // read lives outside the try block, so the last reason is still at hand here; it is empty
        // when the error came before any line was passed over.
        result.message = kFailed + read.lastReason;
    }
    return result;
}

}  // namespace wd::attendance
