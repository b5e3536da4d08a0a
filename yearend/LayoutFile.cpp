#include "yearend/LayoutFile.h"

#include "foundation/core/uGfunc.h"
#include "platform/core/cp932.h"
#include "platform/core/paths.h"
#include "platform/core/safefile.h"

#include <QFile>
#include <QHash>
#include <QList>
#include <QMutex>
#include <QStringList>

namespace wd::yearend {

TLayoutFileError::TLayoutFileError(QString file, int line, QString why)
    : std::runtime_error(why.toStdString()), file_(std::move(file)), line_(line), why_(std::move(why))
{
}

QString TLayoutFileError::message() const
{
    if (line_ <= 0)
        return QStringLiteral("レイアウトファイル「%1」を読み込めません。,%2").arg(file_, why_);
    return QStringLiteral("レイアウトファイル「%1」の%2行目が正しくありません。,%3").arg(file_).arg(line_).arg(why_);
}

int TLayoutFile::slotOf(const TMyRec& r)
{
    return funcStrToInt(r.Text);
}

std::vector<int> TLayoutFile::SlotRecords() const
{
    std::vector<int> placed(size_t(std::max(N3, 0)), -1);
    for (size_t i = 0; i < Fixed.size(); ++i)
        if (Fixed[i].Kind == 5) {
            const int slot = slotOf(Fixed[i]);
            if (slot >= 0 && slot < N3)
                placed[size_t(slot)] = int(i);
        }
    return placed;
}

namespace {

// The lines of the bytes: CR LF or LF, a last line ended or not.
QList<QByteArray> linesOf(const QByteArray& bytes)
{
    QList<QByteArray> lines = bytes.split('\n');
    if (!lines.isEmpty() && lines.last().isEmpty())
        lines.removeLast();
    for (QByteArray& l : lines)
        if (l.endsWith('\r'))
            l.chop(1);
    return lines;
}

constexpr qint64 kMaxLayoutBytes = qint64(16) << 20;

bool isInteger(const QString& text)
{
    bool ok = false;
    funcTrim(text).toInt(&ok);
    return ok;
}

}  // namespace

TLayoutFile funcLayoutParse(const QByteArray& bytes, TLayoutDialect dialect, const QString& fileName)
{
    const auto refuse = [&](int line, const QString& why) { throw TLayoutFileError(fileName, line, why); };
    TLayoutFile f;
    const QList<QByteArray> lines = linesOf(bytes);
    if (lines.isEmpty())
        refuse(0, QStringLiteral("ファイルが空です。"));

    QStringList fields;
    int last = 0;
    bool overflow = false;
    funcSplit(cp932::decode(lines.first()), QLatin1Char(','), fields, last, 2, &overflow);
    if (overflow)
        refuse(1, QStringLiteral("件数の行の項目が多すぎます。"));
    f.N1 = funcStrToInt(fields.value(0));
    f.N2 = funcStrToInt(fields.value(1));
    f.N3 = funcStrToInt(fields.value(2));
    const bool a = dialect == TLayoutDialect::A;
    if (f.N1 < 0 || f.N3 < 0 || (!a && f.N2 < 0))
        refuse(1, QStringLiteral("件数が負の数です。"));
    // The counts are compared in 64 bits, and nothing is sized from them:
    // a record is made for each line the file has.
    const qint64 elements = lines.size() - 1;
    const qint64 declared = a ? qint64(f.N1) : qint64(f.N1) + f.N2 + f.N3;
    if (elements > declared)
        refuse(int(declared) + 2, QStringLiteral("宣言された件数（%1）より行が多すぎます。").arg(declared));
    const qint64 fieldsEnd = qint64(f.N1) + f.N2;

    for (qsizetype i = 1; i < lines.size(); ++i) {
        const int index = int(i - 1);  // the element's line number from 0
        const int lineNo = int(i + 1);
        funcSplit(cp932::decode(lines.at(i)), QLatin1Char(','), fields, last, 7, &overflow);
        if (overflow)
            refuse(lineNo, QStringLiteral("項目が8つより多すぎます。"));
        TMyRec r;
        r.Line = lineNo;
        r.Kind = funcStrToInt(fields.at(0));
        r.Hidden = funcStrToInt(fields.at(1));
        r.X = funcStrToFloat(fields.at(2));
        r.Y = funcStrToFloat(fields.at(3));
        const bool lineElement = r.Kind == 0 || r.Kind == 1;
        if (!a && lineElement) {
            // Kind, Hidden, X, Y, length, weight.
            if (!fields.at(6).isEmpty() || !fields.at(7).isEmpty())
                refuse(lineNo, QStringLiteral("線の行の項目が6つより多すぎます。"));
            r.Measure = funcStrToFloat(fields.at(4));
            r.Size = funcStrToInt(fields.at(5));
        } else {
            r.Text = fields.at(4);
            r.Measure = funcStrToFloat(fields.at(5));
            r.Size = funcStrToInt(fields.at(6));
            r.Align = funcStrToInt(fields.at(7));
        }
        if (a) {
            if (r.Kind == 5) {
                if (!isInteger(r.Text))
                    refuse(lineNo, QStringLiteral("データ欄の番号「%1」が数字ではありません。").arg(r.Text));
                const int slot = TLayoutFile::slotOf(r);
                if (slot < 0 || slot >= f.N3)
                    refuse(lineNo, QStringLiteral("データ欄の番号（%1）が0から%2の範囲にありません。").arg(slot).arg(f.N3 - 1));
            }
            f.Fixed.push_back(r);
            continue;
        }
        // Dialect B: each kind in its own group.
        if (r.Kind >= 0 && r.Kind <= 3) {
            if (index >= f.N1)
                refuse(lineNo, QStringLiteral("線・文字の行が宣言された件数（%1）の後にあります。").arg(f.N1));
            f.Fixed.push_back(r);
        } else if (r.Kind == 4) {
            if (index < f.N1 || index >= fieldsEnd)
                refuse(lineNo, QStringLiteral("項目の行（種類4）が%1行目から%2行ではありません。").arg(qint64(f.N1) + 2).arg(f.N2));
            f.Bound.push_back(r);
        } else if (r.Kind == 5) {
            if (index < fieldsEnd)
                refuse(lineNo, QStringLiteral("データ欄の行（種類5）が項目の行より前にあります。"));
            f.Labels.push_back(r);
        }
        // Any other kind draws nothing; its line still counts.
    }
    if (!a && int(f.Labels.size()) > f.N3)
        refuse(0, QStringLiteral("データ欄の行が宣言された件数より多すぎます。"));
    // The slot table is sized from N3; each slot is placed by a line of its
    // own, so a file cannot hold more slots than lines.
    if (f.N3 > elements)
        refuse(1, QStringLiteral("データ欄の数（%1）がファイルの行数（%2）より多すぎます。").arg(f.N3).arg(elements));
    return f;
}

TLayoutFile funcLayoutRead(const QString& name, TLayoutDialect dialect)
{
    const QString system = QStringLiteral("\\Holdra\\Kelton\\PrintDat\\") + name;
    QFile file(paths::resolve(system));
    if (!safefile::openForReading(file))
        throw TLayoutFileError(system, 0, file.exists() ? QStringLiteral("ファイルを開けません。")
                                                        : QStringLiteral("ファイルがありません。"));
    // The installed files are a few kilobytes; a file far beyond that is
    // no layout and is not read into memory.
    if (file.size() > kMaxLayoutBytes)
        throw TLayoutFileError(system, 0, QStringLiteral("ファイルが大きすぎます。"));
    const QByteArray bytes = file.readAll();
    if (file.error() != QFileDevice::NoError)
        throw TLayoutFileError(system, 0, file.errorString());
    // A form prints from the same few kilobytes time after time: their
    // parse is kept, and bytes that changed in any way are parsed anew.
    struct Parsed {
        QByteArray bytes;
        TLayoutFile file;
    };
    static QMutex mutex;
    static QHash<QString, Parsed> parsed;
    const QString key = system + (dialect == TLayoutDialect::A ? u'A' : u'B');
    {
        const QMutexLocker lock(&mutex);
        const auto it = parsed.constFind(key);
        if (it != parsed.cend() && it->bytes == bytes)
            return it->file;
    }
    TLayoutFile f = funcLayoutParse(bytes, dialect, system);
    const QMutexLocker lock(&mutex);
    parsed.insert(key, Parsed{bytes, f});
    return f;
}

}  // namespace wd::yearend
