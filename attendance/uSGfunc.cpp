/*
 * Hours.minutes arithmetic runs through whole minutes: a Currency is rounded to hundredths, split
 * into hours and minutes, worked on as an int and put back into the 8.30 form. The record counters
 * are columns of one table row, and funcSGReCount hands out a key by reading the row, adding one
 * and writing it back. The folder copy walks a source folder entry by entry and leaves the tables
 * file to the database layer's backup. Database errors are reported where they are caught; the
 * counter read raises them again, the write turns them into false.
 */
#include "attendance/uSGfunc.h"

#include "foundation/core/uFolder.h"
#include "platform/core/paths.h"
#include "platform/core/safefile.h"
#include "platform/db/Database.h"
#include "platform/db/Table.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <cstdlib>
#include <stdexcept>

namespace wd::attendance {

namespace {

constexpr int kDayMinutes = 24 * 60;

// Hundredths of a value, halves away from zero.
std::int64_t hundredths(Currency v)
{
    const std::int64_t r = v.raw();
    // The raw value counts ten-thousandths, so half a hundredth is 50: 83050 gives 83100 / 100 =
    // 831 and -83050 gives -831. Integer division cuts toward zero, hence the negation before and
    // after.
    return r >= 0 ? (r + 50) / 100 : -((-r + 50) / 100);
}

}  // namespace

int funcHMToMinutes(Currency value)
{
    // Truncating division keeps the sign on both parts: -1.30 is -90.
    const std::int64_t h = hundredths(value);
    // 8.30 has h = 830, so 8 × 60 + 30 = 510. Decimals of 60 or more are not refused: 1.75 is 60 +
    // 75 = 135 minutes.
    return int(h / 100 * 60 + h % 100);
}

Currency funcMinutesToHM(int minutes)
{
    const int m = std::abs(minutes);
    // 510 minutes give 8 × 10000 + 30 × 100 = 83000 raw, which is 8.30. The sign is put back on
    // the whole value afterwards.
    const std::int64_t raw = std::int64_t(m / 60) * 10000 + std::int64_t(m % 60) * 100;
    return Currency::fromRaw(minutes < 0 ? -raw : raw);
}

Currency funcTimeAdd(Currency a, Currency b)
{
    return funcMinutesToHM(funcHMToMinutes(a) + funcHMToMinutes(b));
}

Currency funcTimeSub(Currency earlier, Currency later)
{
    return funcMinutesToHM(funcHMToMinutes(later) - funcHMToMinutes(earlier));
}

Currency funcTimeSpan(int mode, Currency a, Currency b)
{
    return funcTimeSpanEx(mode, 0, a, b);
}

Currency funcTimeSpanEx(int mode, int kind, Currency a, Currency b)
{
    if (kind == 1)
        return a;
    if (kind != 0)
        return {};
    int d = funcHMToMinutes(a) - funcHMToMinutes(b);
    // 1.00 less 22.00 is 60 − 1320 = −1260, and 1440 more makes 180, that is 3.00. One day is
    // added at most, so a difference below −24:00 stays negative.
    if ((mode == 0 && d < 0) || (mode == 1 && d <= 0))
        d += kDayMinutes;
    return funcMinutesToHM(d);
}

int funcTimeInBand(Currency t, Currency start, Currency end)
{
    // Values compare directly because hours.minutes sorts like time while the minutes stay below
    // 60. A band is not wrapped at midnight: with 22.00 to 5.00, 23.00 gives 1.
    if (t < start)
        return -1;
    if (t > end)
        return 1;
    return 0;
}

QString funcTimeDisp(const QString& text)
{
    return funcTimeDispEx(text, 0);
}

QString funcTimeDispEx(const QString& text, int mode)
{
    if (text.contains(QLatin1Char(':')))
        return text;
    const std::int64_t h = Currency::fromDouble(funcRoundDown(3, funcStrToFloat(text))).raw() / 100;
    if (h < 0)
        return QString();
    std::int64_t hours = h / 100;
    std::int64_t minutes = h % 100;
    // 8.75 is read as 8 hours 75 minutes and becomes 9:15. One carry is enough, as two decimals
    // never exceed 99.
    if (minutes >= 60) {
        hours += 1;
        minutes -= 60;
    }
    const std::int64_t e = hours * 100 + minutes;
    const bool shown = (mode == 0 && e > 0 && e <= 2400) || (mode == 1 && e > 0) || (mode == 2 && e <= 2400);
    if (!shown)
        return QString();
    return QStringLiteral("%1:%2").arg(hours).arg(minutes, 2, 10, QLatin1Char('0'));
}

QString funcTimeToNum(const QString& text)
{
    if (funcTrim(text).isEmpty())
        return QStringLiteral("0.00");
    QString out = text;
    out.replace(QLatin1Char(':'), QLatin1Char('.'));
    return out;
}

Currency funcTimeToDecimal(Currency value)
{
    const std::int64_t raw = value.raw();
    const std::int64_t fraction = raw % Currency::kScale;
    if (raw <= 0 || fraction == 0)
        return value;
    // fraction / 100 minutes, × 100 / 60 hundredths of an hour.
    return Currency::fromRaw(raw - fraction + fraction / 60 * 100);
}

int funcBoolToInt(bool value)
{
    return value ? 1 : 0;
}

TDateTime funcYMDToDate(int ymd)
{
    TDateTime d = 0;
    if (!tryEncodeDate(ymd / 10000, ymd / 100 % 100, ymd % 100, d))
        throw std::invalid_argument("not a date: " + std::to_string(ymd));
    return d;
}

int funcDateToYMD(TDateTime date)
{
    int y = 0, m = 0, d = 0;
    decodeDate(date, y, m, d);
    return y * 10000 + m * 100 + d;
}

int funcYMDToDay(int n)
{
    return n % 100;
}

int funcYoubi(TDateTime date)
{
    // Qt counts Monday 1 to Sunday 7; the remainder turns Sunday into 0 before 1 is added.
    return toQDate(date).dayOfWeek() % 7 + 1;
}

int funcWeekOfMonth(TDateTime date)
{
    const QDate d = toQDate(date);
    if (!d.isValid())
        return 0;
    // In a month that begins on a Wednesday first is 4: day 4, the Saturday, gives 13 / 7 = 1 and
    // day 5 gives 14 / 7 = 2.
    const int first = QDate(d.year(), d.month(), 1).dayOfWeek() % 7 + 1;
    // (day - (8 - first) + 7) / 7, rounded up.
    return (d.day() + first + 5) / 7;
}

// ---------------------------------------------------------------------------
// Counters

namespace {

const QString kCounterTable = QStringLiteral("tSGReCnt.db");
const QString kCounterCaption = QStringLiteral("レコードカウントＤＬＬ");

bool isCounter(const QString& name)
{
    // A counter's name is also its column in the table, so a name must pass here before it is used
    // as a field.
    static const QStringList names = {QStringLiteral("OPHST"),    QStringLiteral("OPTOR"), QStringLiteral("KYUUJITU"),
                                      QStringLiteral("JIYUU"),    QStringLiteral("KINMU"), QStringLiteral("CALENDER")};
    return names.contains(name);
}

}  // namespace

int funcReadRecCount(const db::Database& company, const QString& name)
{
    if (!isCounter(name))
        return -1;
    try {
        db::Table t(company, kCounterTable);
        t.first();
        // Both ends at once mean an empty table, read as 0 so that the first key handed out is 1.
        return t.eof() && t.bof() ? 0 : t.field(name).asInteger();
    } catch (const db::DbError& e) {
        procDBEngineError(e, kCounterCaption, QStringLiteral("funcReadRecCount"));
        throw;
    }
}

bool funcWriteRecCount(const db::Database& company, const QString& name, int value)
{
    try {
        db::Table t(company, kCounterTable);
        t.first();
        // A counter row lost from the table is made again rather than the
        // key given out twice.
        if (t.isEmpty())
            t.append();
        else
            t.edit();
        if (isCounter(name))
            t.field(name).setAsInteger(value);
        t.post();
        return true;
    } catch (const db::DbError& e) {
        procDBEngineError(e, kCounterCaption, QStringLiteral("funcWriteRecCount"));
        return false;
    }
}

bool funcSGReCount(const db::Database& company, const QString& name, int& newKey)
{
    const int value = funcReadRecCount(company, name);
    if (value == -1)
        return false;
    // The caller's variable is set before the write, so after a failed write it holds a number
    // that was not stored.
    newKey = value + 1;
    return funcWriteRecCount(company, name, newKey);
}

// ---------------------------------------------------------------------------
// Folders

bool funcDataFolderCopy(const QString& source, const QString& dest)
{
    const QString from = paths::resolve(source);
    const QString to = paths::resolve(dest);
    if (!funcFolderReCreate(dest))
        return false;
    bool ok = true;
    const QFileInfoList entries =
        QDir(from).entryInfoList(QDir::Files | QDir::Dirs | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot | QDir::NoSymLinks,
                                 QDir::Name);
    bool tablesCopied = false;
    for (const QFileInfo& fi : entries) {
        const QString target = to + QLatin1Char('/') + fi.fileName();
        // When the destination lies inside the source, subfolders are passed over without making
        // the result false.
        if (fi.isDir()) {
            // A destination inside the source would copy itself for ever.
            if (!to.contains(from) && !funcFolderCopy(fi.filePath(), target)) {
                ok = false;
                break;
            }
            continue;
        }
        if (db::isEngineFile(fi.fileName()) || fi.fileName().compare(QStringLiteral("Pdoxusrs.lck"), Qt::CaseInsensitive) == 0) {
            // The tables file, with its companions, goes through the online
            // backup: its bytes may be in the middle of a write.
            if (!tablesCopied && fi.fileName().compare(QLatin1String(db::kTablesFileName), Qt::CaseInsensitive) == 0) {
                tablesCopied = true;
                procMsgPanelText(0, QStringLiteral("[File] ") + target);
                try {
                    db::backupFile(from, to);
                } catch (const db::DbError&) {
                    ok = false;
                    break;
                }
            }
            continue;
        }
        procMsgPanelText(0, QStringLiteral("[File] ") + target);
        try {
            safefile::copyFile(fi.filePath(), target);
        } catch (const safefile::Error&) {
            ok = false;
            break;
        }
    }
    // Reached after a failure too, since the loop is left with break: the panel is cleared either
    // way.
    procMsgPanelText(0, QString());
    return ok;
}

}  // namespace wd::attendance
