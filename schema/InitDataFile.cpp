/*
 * Turns an initial-data file into checked records and moves them into table rows. readInitDataFile
 * takes in the bytes at once, tests them line by line for length, control characters and encoding,
 * and splits what is left into InitDataLine objects that carry their file name and line number.
 * The require functions then judge those records as a set, or a single value, and
 * setFieldsFromLine writes one record into the row its caller has opened. Damage is reported by
 * exception, with the position taken from the record.
 */
#include "schema/InitDataFile.h"

#include "foundation/core/uGfunc.h"
#include "platform/core/cp932.h"
#include "platform/core/paths.h"
#include "platform/core/safefile.h"

#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QSet>

#include <algorithm>

namespace wd::schema {

QString InitDataLine::text(int col) const
{
    return funcTrim(raw(col));
}

// A result of 0 is ambiguous: it stands for "0", for an empty field and for text such as "abc".
// requireInitDataNumber separates the last case from the other two.
int InitDataLine::number(int col) const
{
    return funcStrToInt(raw(col));
}

double InitDataLine::amount(int col) const
{
    return funcStrToCurrInt(funcTrim(raw(col))).toDouble();
}

QString initDataFolder()
{
    return paths::resolve(QStringLiteral("\\Holdra\\Kelton\\InitDat"));
}

QString initDataPath(const QString& fileName)
{
    return paths::resolve(paths::join(QStringLiteral("\\Holdra\\Kelton\\InitDat"), fileName));
}

std::vector<InitDataLine> readInitDataFile(const QString& path)
{
    const QString name = QFileInfo(path).fileName();
    QFile file(path);
    if (!QFileInfo(path).isFile() || !safefile::openForReading(file))
        throw InitDataError(QStringLiteral("初期値ファイルが読み込めません。<%1>").arg(path));
    const QByteArray bytes = file.readAll();
    // readAll can return what it got before a read error, which would look like a shorter but
    // whole file, so the error state is tested as well.
    if (file.error() != QFileDevice::NoError)
        throw InitDataError(QStringLiteral("初期値ファイルが読み込めません。<%1>").arg(path));

    // The files are CP932. A file saved as UTF-8 would still decode, as
    // other kanji, and a damaged byte as a replacement character: both
    // would go into the company's names unseen.
    const QList<QByteArray> rawLines = bytes.split('\n');
    // Judged over the whole file, and true only when a byte of 0x80 or more occurs: plain ASCII is
    // valid UTF-8 too and must pass.
    const bool utf8 =
        bytes.isValidUtf8() && std::any_of(bytes.begin(), bytes.end(), [](char c) { return quint8(c) >= 0x80; });
    std::vector<InitDataLine> lines;
    for (int i = 0; i < rawLines.size(); ++i) {
        const QByteArray& raw = rawLines.at(i);
        if (raw.size() > kInitDataMaxLineBytes)
            throw InitDataError(QStringLiteral("初期値ファイルの行が%1バイトを超えています。<%2 %3行目>")
                                    .arg(kInitDataMaxLineBytes)
                                    .arg(name)
                                    .arg(i + 1));
        // A NUL byte or another control character is damage: it would go
        // into the company's names and codes unseen. Tabs and the carriage
        // returns of line ends converted twice are blanks that are trimmed.
        if (std::any_of(raw.begin(), raw.end(),
                        [](char c) { return (quint8(c) < 0x20 && c != '\t' && c != '\r') || c == 0x7f; }))
            throw InitDataError(QStringLiteral("初期値ファイルに制御文字があります。<%1 %2行目>").arg(name).arg(i + 1));
        // The encoding is tested before comments are stripped, so Japanese text in a comment
        // counts too. ASCII lines are exempt.
        const bool foreign = std::any_of(raw.begin(), raw.end(), [](char c) { return quint8(c) >= 0x80; });
        QString text = cp932::decode(raw);
        if (foreign && (utf8 || text.contains(QChar::ReplacementCharacter)))
            throw InitDataError(QStringLiteral("初期値ファイルの文字がShift-JISとして読めません。<%1 %2行目>").arg(name).arg(i + 1));
        // Splitting at '\n' leaves the '\r' of a CRLF line end on the text; one is cut here so
        // that it does not end up in the last field.
        if (text.endsWith(QLatin1Char('\r')))
            text.chop(1);
        InitDataLine line;
        line.file = name;
        // Skipped lines are counted as well, so the number is the one an editor shows. A record's
        // place among the data lines is its index in the result instead.
        line.lineNo = i + 1;
        int last = 0;
        bool overflow = false;
        if (!funcSplit(text, QLatin1Char(','), line.fields, last, kInitDataMaxFields - 1, &overflow))
            continue;
        if (overflow)
            throw InitDataError(QStringLiteral("初期値ファイルの項目数が%1を超えています。<%2 %3行目>")
                                    .arg(kInitDataMaxFields)
                                    .arg(name)
                                    .arg(line.lineNo));
        // last is an index: nine fields give 8 and a size of 9. The exact size matters, as
        // requireInitDataColumns compares it.
        line.fields.resize(last + 1);
        lines.push_back(std::move(line));
    }
    return lines;
}

void requireInitDataRecords(const std::vector<InitDataLine>& lines, const QString& file, int needed)
{
    if (int(lines.size()) < needed)
        throw InitDataError(QStringLiteral("初期値ファイルが途中で終わっています。%1件目がありません。<%2 %3行目>")
                                .arg(needed)
                                .arg(file)
                                .arg(lines.empty() ? 1 : lines.back().lineNo));
}

namespace {

[[noreturn]] void refuseValue(const InitDataLine& line, int col, const QString& what)
{
    // Columns count from 0 in the code and from 1 in the message.
    throw InitDataError(QStringLiteral("初期値ファイルの%1<%2 %3行目 %4列目>").arg(what, line.file).arg(line.lineNo).arg(col + 1));
}

}  // namespace

void requireInitDataColumns(const std::vector<InitDataLine>& lines, int columns)
{
    for (const InitDataLine& line : lines) {
        if (line.fields.size() < columns)
            throw InitDataError(
                QStringLiteral("初期値ファイルの項目が足りません。<%1 %2行目>").arg(line.file).arg(line.lineNo));
        if (line.fields.size() > columns)
            throw InitDataError(QStringLiteral("初期値ファイルの項目数が%1を超えています。<%2 %3行目>")
                                    .arg(columns)
                                    .arg(line.file)
                                    .arg(line.lineNo));
    }
}

int requireInitDataNumber(const InitDataLine& line, int col)
{
    // funcStrToInt reads anything it cannot take as 0.
    static const QRegularExpression zeroText(QStringLiteral("^[+-]?0*$"));
    // The text is looked at again only when the result is 0: "", "0", "-0" and "000" pass as zero,
    // while "abc" is refused.
    const int n = line.number(col);
    if (n == 0 && !zeroText.match(funcTrim(line.raw(col))).hasMatch())
        refuseValue(line, col, QStringLiteral("数値が正しくありません。"));
    return n;
}

void requireInitDataUnique(const std::vector<InitDataLine>& lines, const QString& what,
                           const std::function<QString(const InitDataLine&)>& key)
{
    // Holds the keys met so far, so the line reported is the second of the pair.
    QSet<QString> seen;
    for (const InitDataLine& line : lines) {
        const QString k = key(line);
        if (k.isEmpty())
            continue;
        if (seen.contains(k))
            throw InitDataError(QStringLiteral("初期値ファイルの%1「%2」が重複しています。<%3 %4行目>")
                                    .arg(what, k, line.file)
                                    .arg(line.lineNo));
        seen.insert(k);
    }
}

void setFieldsFromLine(db::Table& table, int firstField, int columns, const InitDataLine& line)
{
    // Checked first, so that no column below falls back to the empty text that raw gives for a
    // missing field.
    requireInitDataColumns({line}, columns);
    const QString notANumber = QStringLiteral("数値が正しくありません。");
    for (int col = 0; col < columns; ++col) {
        const db::Field f = table.field(firstField + col);
        const QString raw = funcTrim(line.raw(col));
        switch (f.type()) {
        case db::FieldType::String:
            // The size is compared in CP932 bytes, not characters: 春分の日 has four characters but
            // takes eight bytes. A size of 0 sets no limit here.
            if (f.size() > 0 && cp932::byteLength(line.text(col)) > f.size())
                refuseValue(line, col, QStringLiteral("文字列が長すぎます。"));
            f.setAsString(line.text(col));
            break;
        case db::FieldType::Memo: f.setAsString(line.text(col)); break;
        case db::FieldType::Smallint:
        case db::FieldType::Integer:
        case db::FieldType::Boolean: {
            const int n = requireInitDataNumber(line, col);
            // The number itself is already accepted; this adds the 16-bit range. 40000 is refused
            // for a Smallint field, while an Integer field takes it.
            if (f.type() == db::FieldType::Smallint && (n < -32768 || n > 32767))
                refuseValue(line, col, notANumber);
            // A flag is true for 1 alone: a 2 is accepted as a number and stored as false.
            if (f.type() == db::FieldType::Boolean)
                f.setAsBoolean(line.flag(col));
            else
                f.setAsInteger(n);
            break;
        }
        case db::FieldType::Float:
        case db::FieldType::Currency: {
            // An amount too large, or no amount, reads as 0 as well.
            static const QRegularExpression zeroText(QStringLiteral("^[+-]?0*\\.?0*$"));
            if (funcStrToCurrInt(raw) == Currency() && !zeroText.match(raw).hasMatch())
                refuseValue(line, col, notANumber);
            f.setAsFloat(line.amount(col));
            break;
        }
        default:
            // A field type without a case above is a matter of the table's layout, not of the
            // file, so this is a DbError without a line number.
            throw db::DbError(db::ErrorCode::InvalidValue,
                              QStringLiteral("%1 cannot be read from an initial-data file").arg(f.name()));
        }
    }
}

}  // namespace wd::schema
