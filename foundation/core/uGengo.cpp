#include "foundation/core/uGengo.h"

#include "foundation/core/uGfunc.h"
#include "foundation/core/uGlobal.h"
#include "platform/db/Database.h"
#include "platform/db/Table.h"

#include <algorithm>
#include <cmath>
#include <optional>
#include <vector>

namespace wd {

namespace {

using Era = TEra;

// The eras in key order, read afresh: the table is small and may be
// repaired by the main window while the program runs.
std::vector<Era> readEras()
{
    return TEraTable(db::Database(QStringLiteral("KeltonHolder"))).eras();
}

std::optional<Era> eraByKey(const std::vector<Era>& eras, int key)
{
    for (const Era& e : eras)
        if (e.key == key)
            return e;
    return std::nullopt;
}

// Eras begin and end on whole days; a time of day must not push the last
// day of an era out of it.
const Era* eraAt(const std::vector<Era>& eras, TDateTime date)
{
    if (date == 0)
        return nullptr;  // "no date", not 1899-12-30
    const double day = std::floor(date);
    for (const Era& e : eras)
        if (e.start <= day && (e.end <= 0 || day <= e.end))
            return &e;
    return nullptr;
}

std::optional<Era> eraOfDate(const std::vector<Era>& eras, TDateTime date)
{
    const Era* e = eraAt(eras, date);
    return e ? std::optional<Era>(*e) : std::nullopt;
}

std::optional<Era> eraOfYear(const std::vector<Era>& eras, int year)
{
    for (const Era& e : eras)
        if (e.startNen <= year && (e.endNen <= 0 || year <= e.endNen))
            return e;
    return std::nullopt;
}

int gengoKubun()
{
    return KaisyaDef.GengoKubun;
}

int yearOf(TDateTime date)
{
    int y, m, d;
    decodeDate(date, y, m, d);
    return y;
}

}  // namespace

TEraTable::TEraTable(const db::Database& holder)
{
    db::Table t(holder, QStringLiteral("mGengo.db"));
    for (t.first(); !t.eof(); t.next()) {
        TEra e;
        e.key = t.field(QStringLiteral("Searchkey")).asInteger();
        e.sign = t.field(QStringLiteral("GengoSign")).asString();
        e.name = t.field(QStringLiteral("GengoMei")).asString();
        e.hosei = t.field(QStringLiteral("HoseiNen")).asInteger();
        e.start = t.field(QStringLiteral("StartDate")).asDateTime();
        e.end = t.field(QStringLiteral("EndDate")).asDateTime();
        e.startNen = t.field(QStringLiteral("StartNen")).asInteger();
        e.endNen = t.field(QStringLiteral("EndNen")).asInteger();
        eras_.push_back(e);
    }
}

const TEra* TEraTable::ofDate(TDateTime date) const
{
    return eraAt(eras_, date);
}

const TEra* TEraTable::byKey(int key) const
{
    for (const TEra& e : eras_)
        if (e.key == key)
            return &e;
    return nullptr;
}

TDateTime funcGenStoDt(const QString& text, int eraKey, const QString& caption)
{
    const int mode = gengoKubun();
    if (mode == 1)
        return funcStrToDate(text);
    if (mode != 0)
        return 0;
    try {
        const std::optional<Era> era = eraByKey(readEras(), eraKey);
        if (!era)
            return 0;
        // An era counts from its year 1 and holds only the days from its
        // start to its end: 令和0 or 平成31/05/01 is no date, never a day of
        // the era before or after.
        const int eraYear = funcStrToInt(text.left(2));
        if (eraYear < 1)
            return 0;
        const TDateTime date = funcStrToDate(QString::asprintf("%.4d", eraYear + era->hosei) + text.mid(2, 6));
        if (date == 0 || date < era->start || (era->end > 0 && date > era->end))
            return 0;
        return date;
    } catch (const db::DbError& e) {
        procDBEngineError(e, caption, QStringLiteral("funcGenStoDt"));
        return 0;
    }
}

QString funcGenDtToS(TDateTime date, const QString& caption)
{
    const int mode = gengoKubun();
    if (date == 0 || (mode != 0 && mode != 1))
        return QString();
    if (mode == 1)
        return formatDate(date);
    try {
        const std::optional<Era> era = eraOfDate(readEras(), date);
        if (!era)
            return QString();
        int y, m, d;
        decodeDate(date, y, m, d);
        return QString::asprintf("%.2d/%.2d/%.2d", y - era->hosei, m, d);
    } catch (const db::DbError& e) {
        procDBEngineError(e, caption, QStringLiteral("funcGenDtToS"));
        return QString();
    }
}

int funcGenStoInt(const QString& text, int eraKey, const QString& caption)
{
    const int mode = gengoKubun();
    if (mode == 1)
        return funcStrToInt(text);
    if (mode != 0)
        return 0;
    try {
        const std::optional<Era> era = eraByKey(readEras(), eraKey);
        return era ? era->hosei + funcStrToInt(text) : 0;
    } catch (const db::DbError& e) {
        procDBEngineError(e, caption, QStringLiteral("funcGenStoInt"));
        return 0;
    }
}

QString funcGenIntToS(int year, const QString& caption)
{
    const int mode = gengoKubun();
    if (mode == 1)
        return QString::number(year);
    if (mode != 0)
        return QString();
    try {
        const std::optional<Era> era = eraOfYear(readEras(), year);
        return era ? QString::number(year - era->hosei) : QString();
    } catch (const db::DbError& e) {
        procDBEngineError(e, caption, QStringLiteral("funcGenIntToS"));
        return QString();
    }
}

int funcGenRecDt(const QString& caption, TDateTime date)
{
    try {
        const std::optional<Era> era = eraOfDate(readEras(), date);
        return era ? era->key : 0;
    } catch (const db::DbError& e) {
        procDBEngineError(e, caption, QStringLiteral("funcGenRecDt"));
        return 0;
    }
}

int funcGenRecDt(TDateTime date, const QString& caption)
{
    return funcGenRecDt(caption, date);
}

int funcGenRecInt(int year, const QString& caption)
{
    try {
        const std::optional<Era> era = eraOfYear(readEras(), year);
        return era ? era->key : 0;
    } catch (const db::DbError& e) {
        procDBEngineError(e, caption, QStringLiteral("funcGenRecInt"));
        return 0;
    }
}

QString funcGenDtToGengo(const QString& caption, int style, TDateTime date)
{
    const int mode = gengoKubun();
    if (date == 0 || (mode != 0 && mode != 1))
        return QString();
    if (mode == 1)
        return QString::number(yearOf(date));
    try {
        const std::optional<Era> era = eraOfDate(readEras(), date);
        if (!era)
            return QString();
        const int y = yearOf(date) - era->hosei;
        switch (style) {
        case 0:
            return era->name + QString::number(y);
        case 1:
            return era->name + QLatin1Char(' ') + QString::number(y);
        case 2:
            return era->name + QString::asprintf(" %2d", y);
        case 3:
            return era->name;
        case 4:
            return QString::number(y);
        default:
            return QString();
        }
    } catch (const db::DbError& e) {
        procDBEngineError(e, caption, QStringLiteral("funcGenDtToGengo"));
        return QString();
    }
}

QString funcMakeDayText(TDateTime date, const QString& caption)
{
    if (date <= 0)
        return QString();
    int y = 0, m = 0, d = 0;
    decodeDate(date, y, m, d);
    if (gengoKubun() != 0)
        return QString::asprintf("%4d 年 %2d 月 %2d 日", y, m, d);
    return funcGenDtToGengo(caption, 1, date) + QString::asprintf(" 年 %2d 月 %2d 日", m, d);
}

int funcLastDay(int year, int month)
{
    // The year as the date text "YYYY/MM/DD" reads it (four digits at most,
    // one or two in the century window), without making and parsing the
    // text: pay calendars ask for thousands of month ends.
    if (year < 0 || year > 9999)
        return 0;
    if (year < 100)
        year += year < 50 ? 2000 : 1900;
    return daysInMonth(year, month);
}

TDateTime funcNextMonth(TDateTime date)
{
    int y, m, d;
    decodeDate(date, y, m, d);
    if (++m > 12) {
        m = 1;
        ++y;
    }
    const int last = funcLastDay(y, m);
    return encodeDate(y, m, d <= last ? d : last);
}

int funcNenrei(int daysBack, TDateTime birthDate, TDateTime refDate)
{
    int by, bm, bd, ry, rm, rd;
    decodeDate(birthDate - daysBack, by, bm, bd);
    decodeDate(refDate, ry, rm, rd);
    int years = ry - by;
    if (rm * 100 + rd < bm * 100 + bd)
        --years;
    return years;
}

namespace {

// How many steps of funcNextMonth from hireDate (each from the date the
// last one reached) stay on or before ref, told without taking them: the
// k-th step falls in the k-th month after the hire month, on the hire day
// cut to the shortest month met on the way. A grant check counts this for
// every employee of a company.
int stepsOfMonths(TDateTime hireDate, TDateTime ref)
{
    int hy, hm, hd, ry, rm, rd;
    decodeDate(hireDate, hy, hm, hd);
    decodeDate(ref, ry, rm, rd);
    const int k = (ry - hy) * 12 + (rm - hm);
    if (k < 1)
        return 0;
    int day = hd;
    // No month is shorter than 28 days, and February of a common year is
    // never more than two years off.
    for (int j = 1, y = hy, m = hm; j <= k && day > 28; ++j) {
        if (++m > 12) {
            m = 1;
            ++y;
        }
        day = std::min(day, funcLastDay(y, m));
    }
    return day <= rd ? k : k - 1;
}

}  // namespace

void procKinzokuKikan(bool nextPay, int& years, int& months, TDateTime hireDate)
{
    years = 0;
    months = 0;
    if (hireDate <= 0)
        return;
    const int m = KaisyaDef.KyuyoSyoriMM;
    TDateTime ref = 0;
    if (m == 0) {
        ref = kyuyoSimebi(KaisyaDef, 1);
    } else if (m == 12 && nextPay) {
        const TDateTime first = kyuyoSimebi(KaisyaDef, 1);
        if (first > 0) {
            int y, mm, d;
            decodeDate(first, y, mm, d);
            const int last = funcLastDay(y + 1, mm);
            ref = encodeDate(y + 1, mm, d <= last ? d : last);
        }
    } else {
        ref = kyuyoSimebi(KaisyaDef, nextPay ? m + 1 : m);
    }
    const int count = stepsOfMonths(hireDate, ref);
    years = count / 12;
    months = count % 12;
}

TDateTime funcBeforeLastSimebi(const QString& caption)
{
    try {
        db::Table t(db::Database(QStringLiteral("Kelton")), QStringLiteral("tTaihiKbn.DB"));
        t.first();
        if (t.eof())
            return 0;
        return funcStrToDate(t.field(QStringLiteral("Set3")).asString());
    } catch (const db::DbError& e) {
        procDBEngineError(e, caption, QStringLiteral("funcBeforeLastSimebi"));
        return 0;
    }
}

db::TableDef mGengoTableDef()
{
    using namespace db;
    return {QStringLiteral("mGengo.db"),
            {fInteger(QStringLiteral("Searchkey")), fString(QStringLiteral("GengoSign"), 2),
             fString(QStringLiteral("GengoMei"), 10), fInteger(QStringLiteral("HoseiNen")),
             fDateTime(QStringLiteral("StartDate")), fDateTime(QStringLiteral("EndDate")),
             fInteger(QStringLiteral("StartNen")), fInteger(QStringLiteral("EndNen"))},
            {{QStringLiteral("PrimaryIndex"), {QStringLiteral("Searchkey")}, IndexKind::Primary}}};
}

void createGengoTable(const db::Database& holder)
{
    struct Row {
        const char* sign;
        const char* name;
        int hosei;
        int sy, sm, sd;
        int ey, em, ed;  // 0: not ended
    };
    static const Row rows[] = {
        {"M", "明治", 1867, 1868, 1, 1, 1912, 7, 29},   {"T", "大正", 1911, 1912, 7, 30, 1926, 12, 24},
        {"S", "昭和", 1925, 1926, 12, 25, 1989, 1, 7},  {"H", "平成", 1988, 1989, 1, 8, 2019, 4, 30},
        {"R", "令和", 2018, 2019, 5, 1, 0, 0, 0},
    };
    db::Database db(holder);
    std::optional<db::Transaction> tx;
    if (!db.inTransaction())
        tx.emplace(db);
    db.createTable(mGengoTableDef());
    db::Table t(db, QStringLiteral("mGengo.db"));
    int key = 0;
    for (const Row& r : rows) {
        t.append();
        t.field(QStringLiteral("Searchkey")).setAsInteger(++key);
        t.field(QStringLiteral("GengoSign")).setAsString(QString::fromLatin1(r.sign));
        t.field(QStringLiteral("GengoMei")).setAsString(QString::fromUtf8(r.name));
        t.field(QStringLiteral("HoseiNen")).setAsInteger(r.hosei);
        t.field(QStringLiteral("StartDate")).setAsDateTime(encodeDate(r.sy, r.sm, r.sd));
        t.field(QStringLiteral("StartNen")).setAsInteger(r.sy);
        if (r.ey != 0) {
            t.field(QStringLiteral("EndDate")).setAsDateTime(encodeDate(r.ey, r.em, r.ed));
            t.field(QStringLiteral("EndNen")).setAsInteger(r.ey);
        } else {
            t.field(QStringLiteral("EndNen")).setAsInteger(0);
        }
        t.post();
    }
    t.close();
    if (tx)
        tx->commit();
}

}  // namespace wd
