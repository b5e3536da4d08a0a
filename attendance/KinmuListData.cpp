/*
 * Gathers one month's attendance list into three work tables and reads it back as text rows. The
 * chosen month becomes the current period first, since the month key, the employees and the
 * tallies are taken after it. Each employee is then tallied if the month is open, his header
 * decides which item goes in which column, and his day lines and totals are laid out by those
 * columns. Rows collect in memory and are appended only after the last employee. Queries are built
 * once and bound again for each employee.
 */
#include "attendance/KinmuListData.h"

#include "attendance/TimeCardMonth.h"
#include "attendance/TimeEntry.h"
#include "attendance/dmSG.h"
#include "attendance/uSGfunc.h"
#include "attendance/uTimeCard.h"
#include "platform/db/Query.h"
#include "platform/db/TableDef.h"

#include <bit>
#include <map>
#include <tuple>

namespace wd::attendance {

namespace {

QString n(int i)
{
    return QString::number(i);
}

QStringList numbered(int from, int to)
{
    QStringList out;
    for (int i = from; i <= to; ++i)
        out << n(i);
    return out;
}

struct Value {
    int komoku = 0;
    double value = 0;
};

// The texts of one print's times and values, each made once: a month's
// stamps and item values hold few distinct ones among thousands.
class TTextsOnce {
public:
    const QString& value(double v, int unit, bool month)
    {
        // The same number reads differently as a plain value (0), a time of a day (1) or a time of
        // a month (2), so the kind is part of the key. The bits of the double are compared, not
        // its value, which gives the map a strict order for every input.
        const int kind = unit >= 2 ? (month ? 2 : 1) : 0;
        const auto [it, made] = values_.try_emplace({std::bit_cast<quint64>(v), kind});
        if (made)
            it->second = funcKinmuValueText(v, unit, month);
        return it->second;
    }
    // A stamp (0-3) of a day whose pattern changes the day at h.
    const QString& stamp(Currency t, Currency h, int which)
    {
        // The key only tells stamp 0 from the other three, so funcStampText must give 1, 2 and 3
        // the same text for equal t and h.
        const auto [it, made] = times_.try_emplace({t.raw(), h.raw(), which != 0});
        if (made)
            it->second = funcStampText(t, h, which);
        return it->second;
    }
    const QString& day(int date, int youbi)
    {
        const auto [it, made] = days_.try_emplace({date, youbi});
        if (made)
            it->second = funcTCDayLabel(date, youbi);
        return it->second;
    }

private:
    std::map<std::pair<quint64, int>, QString> values_;
    std::map<std::tuple<qint64, qint64, bool>, QString> times_;
    std::map<std::pair<int, int>, QString> days_;
};

// The shown value of each row of an employee's dates from..to of a value
// table: the hand value of a row edited by hand.
class TValuesOf {
public:
    TValuesOf(const db::Database& company, const char* table)
        : q_(company, QStringLiteral("SELECT Hizuke, Komoku, HandFlg, Value_Disp, Value_Calc FROM %1 WHERE Syain = :S AND "
                                     "Hizuke >= :A AND Hizuke <= :B ORDER BY Hizuke, Komoku")
                          .arg(QLatin1String(table)))
    {
    }
    // Rows grouped by date, items in key order within a date; a date without rows has no entry.
    std::map<int, std::vector<Value>> operator()(int syain, int from, int to)
    {
        std::map<int, std::vector<Value>> out;
        q_.bind(QStringLiteral("S"), syain);
        q_.bind(QStringLiteral("A"), from);
        q_.bind(QStringLiteral("B"), to);
        for (q_.open(); !q_.eof(); q_.next())
            out[q_.field(0).asInteger()].push_back(
                {q_.field(1).asInteger(), q_.field(2).asBoolean() ? q_.field(3).asFloat() : q_.field(4).asFloat()});
        q_.close();
        return out;
    }

private:
    db::Query q_;
};

// The field names are numbers and must be quoted: a bare 1 in the SELECT would be the constant 1,
// not the column.
std::vector<QStringList> readBack(db::Database& work, const QString& table, const QStringList& fields)
{
    std::vector<QStringList> out;
    QStringList cols;
    for (const QString& f : fields)
        cols << QLatin1Char('"') + f + QLatin1Char('"');
    db::Query q(work, QStringLiteral("SELECT %1 FROM \"%2\" ORDER BY rowid").arg(cols.join(QLatin1Char(',')), table));
    for (q.open(); !q.eof(); q.next()) {
        QStringList row;
        for (int i = 0; i < fields.size(); ++i)
            row << q.field(i).asString();
        out.push_back(row);
    }
    return out;
}

}  // namespace

QString funcKinmuValueText(double value, int unit, bool month)
{
    if (unit >= 2)
        return month ? funcTimeDispEx(QString::number(value, 'f', 2), 1) : funcTimeDisp(QString::number(value, 'f', 2));
    // Fifteen significant digits hide binary noise: 0.1 + 0.2 gives "0.3", and 1.5 stays "1.5".
    return value == 0 ? QString() : QString::number(value, 'g', 15);
}

TKinmuListData funcKinmuListMake(const db::Database& company, const TAttPrintChoice& choice, TPrnWorkTables& work)
{
    TSGTablesOpen open(company);
    procSyoriYMSet(choice.year, choice.month);
    const int getudo = SGPeriod.SGGetudo;

    // Ten fixed columns and twenty item columns make the 30 fields of tHeader and tData; tData2
    // has the employee's key as field 0 and the twenty totals after it.
    std::vector<db::FieldDef> hf, df, tf;
    for (int i = 1; i <= 30; ++i)
        hf.push_back(db::fString(n(i), 8));
    df = {db::fInteger(n(1)), db::fString(n(2), 40), db::fString(n(3), 20), db::fString(n(4), 20)};
    df.push_back(db::fString(n(5), 10));
    df.push_back(db::fString(n(6), 10));
    for (int i = 7; i <= 30; ++i)
        df.push_back(db::fString(n(i), 6));
    tf = {db::fInteger(n(0))};
    for (int i = 1; i <= 20; ++i)
        tf.push_back(db::fString(n(i), 6));
    work.create({QStringLiteral("tHeader.DB"), hf, {}});
    work.create({QStringLiteral("tData.DB"), df, {}});
    work.create({QStringLiteral("tData2.DB"), tf, {{QStringLiteral("PrimaryIndex"), {n(0)}, db::IndexKind::Primary}}});

    const std::vector<TPrnEmployee> employees = funcPrnEmployees(company, choice.sort, funcSGSimebiGet(), &choice.keys);
    const bool tally = !employees.empty() && funcPrnMonthOpen();

    std::map<int, QString> reasons;
    {
        db::Query q(company, QStringLiteral("SELECT SearchKey, JiyuuRN FROM mJiyuu"));
        for (q.open(); !q.eof(); q.next())
            reasons[q.field(0).asInteger()] = q.field(1).asString();
    }
    db::Query calOf(company, QStringLiteral("SELECT Calender FROM mSGSyain WHERE SearchKey = :S"));
    db::Query headOf(company, QStringLiteral("SELECT * FROM tTCHead WHERE Hizuke = :G AND Syain = :S"));
    db::Query daysOf(company, QStringLiteral("SELECT Hizuke, Youbi FROM tCalDay WHERE Calender = :C AND Getudo = :G ORDER BY Hizuke"));
    TValuesOf dayValues(company, "tTCValDD"), monthValues(company, "tTCValMM");
    db::Query stampsOf(company, QStringLiteral("SELECT * FROM tTCStamp WHERE Syain = :S AND Hizuke >= :A AND Hizuke <= :B"));

    TKinmuListData out;
    TTextsOnce texts;
    std::vector<QVariantList> headerRows, dataRows, totalRows;
    for (size_t i = 0; i < employees.size(); ++i) {
        const TPrnEmployee& e = employees[i];
        // Must come before his header, stamps and values are read, or the list would show the
        // figures from before the tally.
        if (tally)
            procPrnTally(e.key, i != 0, out.messages);
        // The item positions of his month header: its non-zero keys packed.
        TTCHead head;
        headOf.bind(QStringLiteral("G"), getudo);
        headOf.bind(QStringLiteral("S"), e.key);
        headOf.open();
        if (!headOf.eof())
            procTCHeadRead(head, headOf);
        headOf.close();
        std::map<int, int> position;  // item key → 0..19
        std::vector<int> units;
        QStringList names;
        // Empty slots close up: keys 5, 0, 7 put item 5 in column 0 and item 7 in column 1, with
        // units and names packed alike. Were a key to occur twice, its values would go to the
        // later column.
        for (size_t k = 0; k < 20; ++k) {
            if (head.KintaiKey[k] == 0)
                continue;
            position[head.KintaiKey[k]] = int(units.size());
            units.push_back(head.ItemTani[k]);
            names << head.KintaiNM[k];
        }
        calOf.bind(QStringLiteral("S"), e.key);
        calOf.open();
        // With no settings row the calendar is -1; when that finds no days, the employee gets no
        // day lines but still his totals row.
        const int cal = calOf.eof() ? -1 : calOf.field(0).asInteger();
        calOf.close();
        std::vector<std::pair<int, int>> days;  // date, weekday
        daysOf.bind(QStringLiteral("C"), cal);
        daysOf.bind(QStringLiteral("G"), getudo);
        for (daysOf.open(); !daysOf.eof(); daysOf.next())
            days.emplace_back(daysOf.field(0).asInteger(), daysOf.field(1).asInteger());
        daysOf.close();
        int lines = 0;
        if (!days.empty()) {
            // The days come ordered by date, so the first and last bound the stamp and value
            // queries.
            const int from = days.front().first, to = days.back().first;
            std::map<int, TTCStamp> stamps;
            stampsOf.bind(QStringLiteral("S"), e.key);
            stampsOf.bind(QStringLiteral("A"), from);
            stampsOf.bind(QStringLiteral("B"), to);
            for (stampsOf.open(); !stampsOf.eof(); stampsOf.next()) {
                TTCStamp st;
                procTCStampRead(st, stampsOf);
                stamps[st.Hizuke] = st;
            }
            stampsOf.close();
            const auto values = dayValues(e.key, from, to);
            for (const auto& [date, youbi] : days) {
                const auto st = stamps.find(date);
                if (st == stamps.end())
                    continue;
                if (lines == 0) {
                    QVariantList h = {QStringLiteral("日付"), QStringLiteral("勤区"), QStringLiteral("事由"), QStringLiteral("出社"),
                                      QStringLiteral("退社"), QStringLiteral("外出"), QStringLiteral("戻り"), QString(), QString(), QString()};
                    for (int k = 0; k < 20; ++k)
                        h << names.value(k);
                    headerRows.push_back(h);
                }
                const TTCStamp& s = st->second;
                QVariantList row;
                if (lines == 0) {
                    row << e.key << e.bumonNM[0] + QLatin1Char(' ') + e.bumonNM[1] + QLatin1Char(' ') + e.bumonNM[2] + QLatin1Char(' ') +
                                        e.bumonNM[3]
                        << e.name;
                } else {
                    row << QVariant() << QString() << QString();
                }
                const auto reason = reasons.find(s.Jiyuu);
                row << texts.day(date, youbi) << funcKinmuKbnText(s.KinmuKbn)
                    << (reason == reasons.end() ? QString() : reason->second);
                const Currency h = funcKinmuHigawari(s.Kinmu);
                // Counts the stamps in the order of the captions 出社, 退社, 外出, 戻り; the loop order
                // and the captions must change together.
                int which = 0;
                for (Currency t : {s.In, s.Out, s.GoOut, s.GoIn})
                    row << texts.stamp(t, h, which++);
                QStringList cells(20);
                const auto dv = values.find(date);
                if (dv != values.end())
                    for (const Value& v : dv->second) {
                        // An item that is not in his month header has no column and is left out.
                        const auto p = position.find(v.komoku);
                        if (p != position.end())
                            cells[p->second] = texts.value(v.value, units[size_t(p->second)], false);
                    }
                for (const QString& c : cells)
                    row << c;
                dataRows.push_back(row);
                ++lines;
            }
        }
        // Fills the block to 31 lines, so 22 stamped days get 9 empty ones. An employee with no
        // lines is not padded, as he has no header either.
        if (lines > 0)
            for (; lines < kKinmuListDays; ++lines) {
                // A null key and 29 empty texts, the same 30 fields as a day line.
                QVariantList row = {QVariant()};
                for (int k = 2; k <= 30; ++k)
                    row << QString();
                dataRows.push_back(row);
            }
        // Written even for an employee without day lines, so totals can outnumber headers and must
        // be matched by key, not by position.
        QVariantList totals = {e.key};
        QStringList cells(20);
        // Month totals carry the month key in Hizuke, so asking from getudo to getudo leaves at
        // most one entry in the map.
        const auto mv = monthValues(e.key, getudo, getudo);
        if (!mv.empty())
            for (const Value& v : mv.begin()->second) {
                const auto p = position.find(v.komoku);
                if (p != position.end())
                    cells[p->second] = texts.value(v.value, units[size_t(p->second)], true);
            }
        for (const QString& c : cells)
            totals << c;
        totalRows.push_back(totals);
    }
    // Each row's values must stand in the order of the field names given here.
    work.append(QStringLiteral("tHeader"), numbered(1, 30), headerRows);
    work.append(QStringLiteral("tData"), numbered(1, 30), dataRows);
    work.append(QStringLiteral("tData2"), numbered(0, 20), totalRows);

    out.header = readBack(work.work(), QStringLiteral("tHeader"), numbered(1, 30));
    out.lines = readBack(work.work(), QStringLiteral("tData"), numbered(1, 30));
    // Field 0 goes back to a number as the key, and the remaining twenty texts are the totals.
    for (const QStringList& r : readBack(work.work(), QStringLiteral("tData2"), numbered(0, 20)))
        out.totals.push_back({r[0].toInt(), r.mid(1)});
    return out;
}

}  // namespace wd::attendance
