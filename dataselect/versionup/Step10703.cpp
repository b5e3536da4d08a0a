// Step 1.07-03: the base-day month of the company, the employees' way of
// using fixed items, the social-insurance month table of the closing
// calendar, and the social-insurance records moved by the pay-month offset.
#include "dataselect/versionup/StepFrame.h"
#include "dataselect/versionup/StepSupport.h"
#include "dataselect/versionup/VersionUpSteps.h"
#include "platform/db/Query.h"
#include "platform/db/Table.h"

namespace wd::versionup {

using namespace db;

namespace {

// The calendar the base days are counted by.
struct Calendar {
    int kisoNissu = 0;  // 0 calendar days, else the pay period
    int simebi = 0;     // closing day, 99 the month's end
    int syahoMM[12] = {};
    TDateTime simebiOf[12] = {};  // closing dates of the salary months
};

// (year, month) of the first day of (y, m) moved back n months.
void monthsBack(int y, int m, int n, int& outY, int& outM)
{
    int total = y * 12 + (m - 1) - n;
    outY = total / 12;
    outM = total % 12 + 1;
}

// The days that count for the month n months before the record's (moved)
// revision month, by the company's base-day rule.
int funcPeriodDays(int n, int kaiteiYY, int kaiteiMM, const Calendar& c)
{
    int y, m;
    monthsBack(kaiteiYY, kaiteiMM, n, y, m);
    if (c.kisoNissu == 0)
        return daysInMonth(y, m);
    for (int i = 0; i < 12; ++i) {
        if (c.syahoMM[i] != m)
            continue;
        const TDateTime close = c.simebiOf[i];
        TDateTime start;
        if (c.simebi == 99) {
            int cy, cm, cd;
            decodeDate(close, cy, cm, cd);
            start = encodeDate(cy, cm, 1);
        } else {
            start = incMonth(close, -1) + 1;
        }
        return int(std::floor(close) - std::floor(start)) + 1;
    }
    throw StepError(QStringLiteral("社会保険月の表に %1月がありません（mSimeSikyu.DB）。").arg(m));
}

// The days of that month by the older rule, less the record's stored base
// days of that month. The older rule took one day off whatever the closing
// day was.
int funcOldAbsentDays(int n, int kaiteiYY, int kaiteiMM, int storedDays, const Calendar& c)
{
    int y, m;
    monthsBack(kaiteiYY, kaiteiMM, n, y, m);
    int d = daysInMonth(y, m);
    if (c.kisoNissu != 0 && c.simebi != 99)
        d = d - (c.simebi + 1) + c.simebi;
    return d - storedDays;
}

// The month table of the calendar, by the month of the first salary's pay
// date.
QString monthTableValues(const QString& column)
{
    // SyahoKaisiMM and SyahoMM01-12 for the months 12, 1, 2 and any other.
    const QString month = QStringLiteral("CAST(strftime('%m', KyuyoSikyu01) AS INTEGER)");
    if (column == QLatin1String("SyahoKaisiMM"))
        return QStringLiteral("(CASE %1 WHEN 12 THEN 0 WHEN 2 THEN 2 ELSE 1 END)").arg(month);
    const int i = column.right(2).toInt();  // SyahoMMii
    return QStringLiteral("(CASE %1 WHEN 12 THEN %2 WHEN 2 THEN %3 ELSE %4 END)")
        .arg(month)
        .arg(i == 1 ? 12 : i - 1)
        .arg(i == 12 ? 1 : i + 1)
        .arg(i);
}

// The pay-month offset: -1 when salary month 1 is paid before January of
// the processing year, +1 after it, 0 within it.
int payMonthOffset(const Database& db)
{
    Table kaisya, calendar;
    openFirstRow(kaisya, db, QStringLiteral("mKaisya"));
    openFirstRow(calendar, db, QStringLiteral("mSimeSikyu"));
    const int year = kaisya[QStringLiteral("SyoriNen")].asInteger();
    const double pay = std::floor(calendar[QStringLiteral("KyuyoSikyu01")].asDateTime());
    if (pay < encodeDate(year, 1, 1))
        return -1;
    if (pay > encodeDate(year, 1, 31))
        return 1;
    return 0;
}

Calendar readCalendar(const Database& db)
{
    Table kaisya, calendar;
    openFirstRow(kaisya, db, QStringLiteral("mKaisya"));
    openFirstRow(calendar, db, QStringLiteral("mSimeSikyu"));
    Calendar c;
    c.kisoNissu = kaisya[QStringLiteral("KisoNissu")].asInteger();
    c.simebi = calendar[QStringLiteral("Simebi")].asInteger();
    for (int i = 0; i < 12; ++i) {
        c.syahoMM[i] = calendar[QStringLiteral("SyahoMM%1").arg(i + 1, 2, 10, QLatin1Char('0'))].asInteger();
        c.simebiOf[i] = calendar[QStringLiteral("KyuyoSimebi%1").arg(i + 1, 2, 10, QLatin1Char('0'))].asDateTime();
    }
    return c;
}

int moved(int month, int offset)
{
    const int m = month + offset;
    return m == 13 ? 1 : m == 0 ? 12 : m;
}

void moveRecords(const Database& db, int offset)
{
    const Calendar c = readCalendar(db);
    Table syaho(db, QStringLiteral("tSyaho"));
    syaho.setIndexName(QStringLiteral("SyainIndex"));
    Table syain(db, QStringLiteral("mSyain"));
    // Rows move, so they are taken by key first.
    QList<int> keys;
    for (syaho.first(); !syaho.eof(); syaho.next())
        keys << syaho[QStringLiteral("SearchKey")].asInteger();
    syaho.setIndexName(QString());
    for (const int key : keys) {
        if (!syaho.findKey({key}))
            continue;
        const int oldYY = syaho[QStringLiteral("KaiteiYY")].asInteger();
        const int oldMM = syaho[QStringLiteral("KaiteiMM")].asInteger();
        int yy = oldYY, mm = oldMM + offset;
        if (mm == 13) {
            ++yy;
            mm = 1;
        } else if (mm == 0) {
            --yy;
            mm = 12;
        }
        syaho.edit();
        syaho[QStringLiteral("KaiteiYY")].setAsInteger(yy);
        syaho[QStringLiteral("KaiteiMM")].setAsInteger(mm);
        for (int n = 1; n <= 3; ++n) {
            const Field month = syaho[QStringLiteral("SiharaiKiso%1MM").arg(n)];
            month.setAsInteger(moved(month.asInteger(), offset));
        }
        const bool counted = syain.locate(QStringLiteral("SearchKey"), {syaho[QStringLiteral("SyainKey")].asInteger()})
                             && syain[QStringLiteral("SikyuKbn")].asInteger() <= 1
                             && syain[QStringLiteral("SikyuKbn")].asInteger() >= 0;
        if (counted) {
            for (int n = 3; n >= 1; --n) {
                const Field days = syaho[QStringLiteral("SiharaiKiso%1DD").arg(n)];
                days.setAsInteger(funcPeriodDays(n, yy, mm, c) - funcOldAbsentDays(n, oldYY, oldMM, days.asInteger(), c));
            }
        }
        syaho.post();
    }
}

// The year and month the company's social-insurance months start:
// three months before the first record's revision, or the pay date of the
// salary start month when there are no records.
void writeSyahoNen(const Database& db)
{
    Table syaho(db, QStringLiteral("tSyaho"));
    syaho.setIndexName(QStringLiteral("SyainIndex"));
    Table calendar;
    openFirstRow(calendar, db, QStringLiteral("mSimeSikyu"));
    TDateTime start;
    syaho.first();
    if (!syaho.isEmpty()) {
        start = incMonth(encodeDate(syaho[QStringLiteral("KaiteiYY")].asInteger(),
                                    syaho[QStringLiteral("KaiteiMM")].asInteger(), 1),
                         -3);
    } else {
        const int month = calendar[QStringLiteral("KyuyoKaisiMM")].asInteger();
        const Field pay = calendar.findField(QStringLiteral("KyuyoSikyu%1").arg(month, 2, 10, QLatin1Char('0')));
        if (!pay.isValid())
            throw StepError(QStringLiteral("給与の開始月 %1 が正しくありません（mSimeSikyu.DB）。").arg(month));
        start = pay.asDateTime();
    }
    int y, m, d;
    decodeDate(start, y, m, d);
    calendar.edit();
    calendar[QStringLiteral("SyahoNen")].setAsInteger(QString::asprintf("%4d%.2d", y, m).toInt());
    calendar.post();
}

}  // namespace

bool funcTo10703cnv(const QString& dataPath, const QString& caption)
{
    static const StepDef blueprint{"1.07-03", "funcTo10703cnv", 10703};
    return runStep(dataPath, caption, blueprint, [](StepContext& ctx) {
        if (!hasField(ctx.db, QStringLiteral("mKaisya"), QStringLiteral("KisoTaisyo")))
            conformTable(ctx, QStringLiteral("mKaisya"), {{QStringLiteral("KisoTaisyo"), QStringLiteral("1")}});
        if (!hasField(ctx.db, QStringLiteral("mSyain"), QStringLiteral("KeisanKbn")))
            conformTable(ctx, QStringLiteral("mSyain"), {{QStringLiteral("KeisanKbn"), QStringLiteral("0")}});
        if (!hasField(ctx.db, QStringLiteral("mSimeSikyu"), QStringLiteral("SyahoNen"))) {
            QMap<QString, QString> table{{QStringLiteral("SyahoKaisiMM"), monthTableValues(QStringLiteral("SyahoKaisiMM"))}};
            for (int i = 1; i <= 12; ++i) {
                const QString column = QStringLiteral("SyahoMM%1").arg(i, 2, 10, QLatin1Char('0'));
                table.insert(column, monthTableValues(column));
            }
            conformTable(ctx, QStringLiteral("mSimeSikyu"), table);
        }
        if (const int offset = payMonthOffset(ctx.db); offset != 0)
            moveRecords(ctx.db, offset);
        writeSyahoNen(ctx.db);
    });
}

}  // namespace wd::versionup
