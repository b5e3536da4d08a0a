/*
 * Builds the daily and monthly attendance cross tables, with employees and their totals as columns
 * and stamps and items as rows, and cuts them into printed pages. The two DataMake functions set
 * the month, choose the employees, run the tallies and then hand funcCrossTableBuild a callback
 * that delivers one employee's values. The result passes through the work tables in
 * procCrossTableStore before it is returned. funcCrossPages then lays it out, formatting cells
 * with funcCrossCellText. Header columns and data rows belong together by position alone, so their
 * order must survive every step.
 */
#include "attendance/CrossTable.h"

#include "attendance/dmSG.h"
#include "attendance/uSGfunc.h"
#include "attendance/uTimeCard.h"
#include "foundation/core/uGfunc.h"
#include "platform/db/Query.h"
#include "platform/db/TableDef.h"

#include <map>

namespace wd::attendance {

namespace {

// Fifteen significant digits hide binary noise and drop trailing zeros: 0.1 + 0.2 becomes "0.3"
// and zero becomes exactly "0", the text funcCrossCellText looks for when it blanks empty items.
QString decimalText(double v)
{
    return QString::number(v, 'g', 15);
}

// Whether two departments share the code path down to level k (0-3).
bool samePath(const TPrnEmployee& a, const TPrnEmployee& b, int k)
{
    // The codes are compared from the top level down, so equal codes at level k under different
    // parents still count as different departments.
    for (int l = 0; l <= k; ++l)
        if (a.bumonCD[size_t(l)] != b.bumonCD[size_t(l)])
            return false;
    return true;
}

TCrossCol totalCol(int kbn, const QString& name, int count)
{
    return {kbn, 0, name, QString(), QString::number(count)};
}

const QString kGroupTotal = QStringLiteral("帳票ｸﾞﾙｰﾌﾟ計");
const QString kGrandTotal = QStringLiteral("総合計");

// The value rows of a day or a month of the employees in a value table,
// read in one pass.
std::map<int, std::vector<TCrossValue>> valueRows(const db::Database& company, const char* table, const QList<int>& keys, int hizuke)
{
    std::map<int, std::vector<TCrossValue>> out;
    // Without keys there is nothing to put into the IN list, so the query is not run at all.
    if (keys.isEmpty())
        return out;
    db::Query q(company, QStringLiteral("SELECT Syain, Komoku, HandFlg, Value_Disp, Value_Calc FROM %1 WHERE Hizuke = :H AND "
                                        "Syain IN (:K) ORDER BY Syain, Komoku")
                             .arg(QLatin1String(table)));
    QVariantList bound;
    for (int k : keys)
        bound << k;
    q.bind(QStringLiteral("H"), hizuke);
    q.bindList(QStringLiteral("K"), bound);
    // An employee without rows gets no entry in the map, so callers use find and treat a miss as
    // no values.
    for (q.open(); !q.eof(); q.next())
        out[q.field(0).asInteger()].push_back(
            {q.field(1).asInteger(), q.field(2).asBoolean(), q.field(3).asFloat(), q.field(4).asFloat()});
    return out;
}

QList<int> keysOf(const std::vector<TPrnEmployee>& employees)
{
    QList<int> keys;
    for (const TPrnEmployee& e : employees)
        keys << e.key;
    return keys;
}

// The tallies of the column pass, before any cell is read.
void tallyAll(const std::vector<TPrnEmployee>& employees, QStringList& messages)
{
    if (employees.empty() || !funcPrnMonthOpen())
        return;
    for (size_t i = 0; i < employees.size(); ++i)
        procPrnTally(employees[i].key, i != 0, messages);
}

}  // namespace

QString TCrossTable::cell(size_t col, const TCrossRow& row) const
{
    // Both numbers count fields from 1: a fixed row is found by its Key, an item row by the OutCol
    // given while the table was built. An item that never got a value has OutCol 0, which leads to
    // position −1 and an empty text.
    const int field = row.Kbn == 0 ? row.Key : row.OutCol;
    return col < data.size() ? data[col].value(field - 1) : QString();
}

std::vector<TCrossRow> funcCrossItems(const db::Database& company)
{
    std::vector<TCrossRow> out;
    db::Query q(company, QStringLiteral("SELECT SearchKey, ItemRyaku, ItemTani FROM mKoumoku WHERE ShikyuKubun = 0 AND ItemGroup = 0 "
                                        "AND ItemAttr = 1 ORDER BY SortKey, SearchKey"));
    for (q.open(); !q.eof(); q.next())
        out.push_back({1, q.field(0).asInteger(), funcLeftStr(q.field(1).asString(), 8).trimmed(), q.field(2).asInteger(), 0, 0});
    return out;
}

// Works in two passes: the first lays out the columns with their head counts, the second fills
// them from left to right while summing. Totals are formed by comparing neighbours, so employees
// must arrive grouped by department for sort 5 and by kyuyoMeisai for sort 7; a group that is
// split up would get several totals.
TCrossTable funcCrossTableBuild(const std::vector<TCrossRow>& fixed, const std::vector<TCrossRow>& items,
                                const std::vector<TPrnEmployee>& employees, int sort, const TCrossSourceFn& source)
{
    TCrossTable t;
    t.fixedRows = int(fixed.size());
    t.rows = fixed;
    for (TCrossRow& r : t.rows) {
        r.Kbn = 0;
        r.OutKbn = 1;
        r.OutCol = 0;
    }
    for (TCrossRow r : items) {
        r.Kbn = 1;
        // Item rows start as not printed; the first value found for one switches it on.
        r.OutKbn = 0;
        r.OutCol = 0;
        t.rows.push_back(r);
    }
    const int itemCount = int(items.size());
    // The width covers all items, also those dropped from the rows at the end, because the data
    // keeps a field for each.
    t.width = t.fixedRows + itemCount;

    // Columns; colEmployee tells which employee an employee column is.
    std::vector<int> colEmployee;
    auto add = [&](const TCrossCol& c, int employee) {
        t.cols.push_back(c);
        colEmployee.push_back(employee);
    };
    std::array<int, 4> counts{};
    int groupCount = 0;
    for (size_t i = 0; i < employees.size(); ++i) {
        const TPrnEmployee& e = employees[i];
        if (i > 0) {
            const TPrnEmployee& p = employees[i - 1];
            if (sort == 5 && e.bumon != p.bumon) {
                // Closes the levels that changed, deepest first. From A/B/C to A/D the totals of C
                // and then B are added, while A stays open because both paths share it. The level
                // is stored as k + 1, since Kbn 0 is the grand total.
                for (int k = p.level; k >= 0; --k) {
                    if (samePath(p, e, k))
                        continue;
                    add(totalCol(k + 1, p.bumonNM[size_t(k)], counts[size_t(k)]), -1);
                    // Closing a level also restarts the counts below it, so the next department
                    // under another parent begins at 0.
                    for (int l = k; l < 4; ++l)
                        counts[size_t(l)] = 0;
                }
            }
            if (sort == 7 && e.kyuyoMeisai != p.kyuyoMeisai) {
                add(totalCol(1, kGroupTotal, groupCount), -1);
                groupCount = 0;
            }
        }
        // Added after the totals of the previous group, so that those stand to the left of the
        // next group's first employee.
        add({-1, e.key, e.name, e.code, QString()}, int(i));
        for (int l = 0; l <= e.level; ++l)
            ++counts[size_t(l)];
        ++groupCount;
    }
    // No later employee triggers the last group's totals, so they are closed here, with the grand
    // total as the last column. With no employees there are no columns, not even a grand total.
    if (!employees.empty()) {
        const TPrnEmployee& last = employees.back();
        if (sort == 5)
            for (int k = last.level; k >= 0; --k)
                add(totalCol(k + 1, last.bumonNM[size_t(k)], counts[size_t(k)]), -1);
        if (sort == 7)
            add(totalCol(1, kGroupTotal, groupCount), -1);
        add(totalCol(0, kGrandTotal, int(employees.size())), -1);
    }

    // Cells. Accumulators by item index: the grand total, levels 1-4 and
    // the report group.
    std::map<int, int> rowOfKey;  // the first item row of a key
    // emplace keeps the first row of a key, so a second item row with the same key never receives
    // a value and is dropped.
    for (int r = t.fixedRows; r < int(t.rows.size()); ++r)
        rowOfKey.emplace(t.rows[size_t(r)].Key, r);
    std::array<std::vector<Currency>, 6> acc;
    for (auto& a : acc)
        a.assign(size_t(itemCount), Currency());
    auto totalsOf = [&](const std::vector<Currency>& a) {
        // The fixed fields of a total column stay empty, since stamps and reasons are not summed.
        QStringList fields(t.width);
        for (int j = 0; j < itemCount; ++j)
            fields[t.fixedRows + j] = decimalText(a[size_t(j)].toDouble());
        return fields;
    };
    // Column order matters here: on reaching a total column, its accumulator holds just the
    // employees passed since that total was last cleared.
    for (size_t c = 0; c < t.cols.size(); ++c) {
        const TCrossCol& col = t.cols[c];
        if (col.Kbn == -1) {
            const TPrnEmployee& e = employees[size_t(colEmployee[c])];
            // Every field starts as "-". An employee whose source is not found keeps that for the
            // whole column and adds nothing to any total.
            QStringList fields(t.width, QStringLiteral("-"));
            const TCrossSource s = source(e);
            if (s.found) {
                for (int f = 0; f < t.fixedRows && f < s.fixed.size(); ++f)
                    fields[f] = s.fixed[f];
                for (const TCrossValue& v : s.values) {
                    const auto r = rowOfKey.find(v.komoku);
                    if (r == rowOfKey.end())
                        continue;
                    TCrossRow& row = t.rows[size_t(r->second)];
                    row.OutKbn = 1;
                    // The field number is fixed now, before unused rows are removed. With 5 fixed
                    // rows and 3 items of which the second is unused, the others keep fields 6 and
                    // 8 although they print as neighbours.
                    row.OutCol = r->second + 1;
                    // A value marked as entered by hand counts with its display value, any other
                    // with its calculated one.
                    const double value = v.hand ? v.disp : v.calc;
                    fields[r->second] = decimalText(value);
                    // The sums take the value after funcRoundDown while the cell shows it as it
                    // is, so a total can differ from the sum of the cells printed beside it.
                    const Currency cut = Currency::fromDouble(funcRoundDown(3, value));
                    const size_t j = size_t(r->second - t.fixedRows);
                    // The grand total, the levels the department has, the group.
                    std::vector<size_t> into = {0, 5};
                    for (int l = 0; l <= e.level; ++l)
                        into.push_back(size_t(l + 1));
                    // Unit 2 marks the items that funcCrossCellText prints as times, and these are
                    // summed with funcTimeAdd instead of plain addition.
                    for (size_t a : into)
                        acc[a][j] = row.Tani == 2 ? funcTimeAdd(acc[a][j], cut) : acc[a][j] + cut;
                }
            }
            t.data.push_back(fields);
        } else if (col.Kbn == 0) {
            t.data.push_back(totalsOf(acc[0]));
        } else if (sort == 5) {
            t.data.push_back(totalsOf(acc[size_t(col.Kbn)]));
            // Clears this level and the deeper ones, matching how the counts were restarted in the
            // first pass. Higher levels run on until their own total column.
            for (int l = col.Kbn; l <= 4; ++l)
                acc[size_t(l)].assign(size_t(itemCount), Currency());
        } else {
            // Group totals also carry Kbn 1, like a top-level department; only the sort tells them
            // apart, which is why they read slot 5 and not slot 1.
            t.data.push_back(totalsOf(acc[5]));
            acc[5].assign(size_t(itemCount), Currency());
        }
    }
    // Only header rows are removed. The data stays at full width, which works because item cells
    // are looked up by OutCol and not by row position.
    std::vector<TCrossRow> kept;
    for (const TCrossRow& r : t.rows)
        if (r.OutKbn != 0)
            kept.push_back(r);
    t.rows = kept;
    return t;
}

// Writes the table to three work tables and replaces it with what they give back. A data row has
// no key of its own: row n belongs to column header n, so both are appended and read in the same
// order.
void procCrossTableStore(TCrossTable& table, TPrnWorkTables& work)
{
    work.create({QStringLiteral("tRHeader.DB"),
                 {db::fInteger(QStringLiteral("Kbn")), db::fInteger(QStringLiteral("Key")), db::fString(QStringLiteral("Name"), 8),
                  db::fInteger(QStringLiteral("Tani")), db::fInteger(QStringLiteral("OutKbn")), db::fInteger(QStringLiteral("OutCol"))},
                 {}});
    work.create({QStringLiteral("tCHeader.DB"),
                 {db::fInteger(QStringLiteral("Kbn")), db::fInteger(QStringLiteral("Key")), db::fString(QStringLiteral("Name"), 20),
                  // Four digits of a count would print 10,000 employees as 1,000.
                  db::fString(QStringLiteral("CD"), 10), db::fString(QStringLiteral("Cnt"), 6)},
                 {}});
    std::vector<db::FieldDef> fields;
    QStringList names;
    for (int f = 1; f <= table.width; ++f) {
        fields.push_back(db::fString(QString::number(f), 10));
        names << QString::number(f);
    }
    // With neither fixed rows nor items the table would have no field at all, so it gets a single
    // one that is never filled; the append and the read of tData are then skipped too.
    if (fields.empty())
        fields.push_back(db::fString(QStringLiteral("1"), 10));
    work.create({QStringLiteral("tData.DB"), fields, {}});
    const QStringList rowFields = {QStringLiteral("Kbn"), QStringLiteral("Key"), QStringLiteral("Name"), QStringLiteral("Tani"),
                                   QStringLiteral("OutKbn"), QStringLiteral("OutCol")};
    const QStringList colFields = {QStringLiteral("Kbn"), QStringLiteral("Key"), QStringLiteral("Name"), QStringLiteral("CD"),
                                   QStringLiteral("Cnt")};
    std::vector<QVariantList> rows, cols, data;
    for (const TCrossRow& r : table.rows)
        rows.push_back({r.Kbn, r.Key, r.Name, r.Tani, r.OutKbn, r.OutCol});
    for (const TCrossCol& c : table.cols)
        cols.push_back({c.Kbn, c.Key, c.Name, c.CD, c.Cnt});
    for (const QStringList& d : table.data) {
        QVariantList v;
        for (const QString& s : d)
            v << s;
        data.push_back(v);
    }
    work.append(QStringLiteral("tRHeader"), rowFields, rows);
    work.append(QStringLiteral("tCHeader"), colFields, cols);
    if (!names.isEmpty())
        work.append(QStringLiteral("tData"), names, data);

    // Read back: the report prints what the work tables hold.
    TCrossTable back;
    // These three are not held in the work tables and have to be carried over by hand.
    back.fixedRows = table.fixedRows;
    back.width = table.width;
    back.messages = table.messages;
    db::Database& w = work.work();
    {
        // Reading by rowid restores the order of insertion. KEY is an SQL keyword, hence the
        // quotes around the column name.
        db::Query q(w, QStringLiteral("SELECT Kbn, \"Key\", Name, Tani, OutKbn, OutCol FROM tRHeader ORDER BY rowid"));
        for (q.open(); !q.eof(); q.next())
            back.rows.push_back({q.field(0).asInteger(), q.field(1).asInteger(), q.field(2).asString(), q.field(3).asInteger(),
                                 q.field(4).asInteger(), q.field(5).asInteger()});
    }
    {
        db::Query q(w, QStringLiteral("SELECT Kbn, \"Key\", Name, CD, Cnt FROM tCHeader ORDER BY rowid"));
        for (q.open(); !q.eof(); q.next())
            back.cols.push_back({q.field(0).asInteger(), q.field(1).asInteger(), q.field(2).asString(), q.field(3).asString(),
                                 q.field(4).asString()});
    }
    if (!names.isEmpty()) {
        db::Query q(w, QStringLiteral("SELECT * FROM tData ORDER BY rowid"));
        for (q.open(); !q.eof(); q.next()) {
            QStringList d;
            for (int f = 0; f < table.width; ++f)
                d << q.field(f).asString();
            back.data.push_back(d);
        }
    }
    table = back;
}

TCrossTable funcNippouDataMake(const db::Database& company, const TAttPrintChoice& choice, TPrnWorkTables& work)
{
    TSGTablesOpen open(company);
    procSyoriYMSet(choice.year, choice.month);
    const int day = choice.day;
    TDateTime dayBefore = 0;
    try {
        // The employees are chosen as of the day before the printed one, so for 1 April that is 31
        // March. If the day is no valid date, the closing date is used instead.
        dayBefore = funcYMDToDate(day) - 1;
    } catch (const std::invalid_argument&) {
        dayBefore = funcSGSimebiGet();
    }
    const std::vector<TPrnEmployee> employees = funcPrnEmployees(company, choice.sort, dayBefore, &choice.keys);
    QStringList messages;
    tallyAll(employees, messages);
    std::map<int, QString> reasons;
    {
        db::Query q(company, QStringLiteral("SELECT SearchKey, JiyuuRN FROM mJiyuu"));
        for (q.open(); !q.eof(); q.next())
            reasons[q.field(0).asInteger()] = q.field(1).asString();
    }
    const auto dayValues = valueRows(company, "tTCValDD", keysOf(employees), day);
    db::Query stampOf(company, QStringLiteral("SELECT \"In\", Out, GoOut, GoIn, Jiyuu FROM tTCStamp WHERE Syain = :S AND Hizuke = :H"));
    // The keys have to run 1 to 5 in the order in which the callback fills the fixed texts,
    // because the key is the field number. Key 5 is also the one funcCrossCellText prints as plain
    // text and not as a time.
    const std::vector<TCrossRow> fixed = {{0, 1, QStringLiteral("出社")}, {0, 2, QStringLiteral("退社")}, {0, 3, QStringLiteral("外出")},
                                          {0, 4, QStringLiteral("戻り")}, {0, 5, QStringLiteral("事由")}};
    // Called once for each employee column. The stamp query is built once and bound anew each
    // time, and it is closed on both ways out before the next opening.
    TCrossTable t = funcCrossTableBuild(fixed, funcCrossItems(company), employees, choice.sort, [&](const TPrnEmployee& e) {
        TCrossSource s;
        stampOf.bind(QStringLiteral("S"), e.key);
        stampOf.bind(QStringLiteral("H"), day);
        stampOf.open();
        // Without a stamp row the employee prints as "-" throughout, even if values are stored for
        // that day.
        if (stampOf.eof()) {
            stampOf.close();
            return s;
        }
        for (int i = 0; i < 4; ++i)
            s.fixed << decimalText(stampOf.field(i).asFloat());
        const auto reason = reasons.find(stampOf.field(4).asInteger());
        s.fixed << (reason == reasons.end() ? QString() : reason->second);
        stampOf.close();
        const auto v = dayValues.find(e.key);
        if (v != dayValues.end())
            s.values = v->second;
        // Stamps alone are not enough: without any item value the column shows "-" also in the
        // stamp rows.
        s.found = !s.values.empty();
        return s;
    });
    t.messages = messages;
    procCrossTableStore(t, work);
    return t;
}

TCrossTable funcGeppouDataMake(const db::Database& company, const TAttPrintChoice& choice, TPrnWorkTables& work)
{
    TSGTablesOpen open(company);
    procSyoriYMSet(choice.year, choice.month);
    const int getudo = SGPeriod.SGGetudo;
    const std::vector<TPrnEmployee> employees = funcPrnEmployees(company, choice.sort, funcSGSimebiGet(), &choice.keys);
    QStringList messages;
    tallyAll(employees, messages);
    const auto monthValues = valueRows(company, "tTCValMM", keysOf(employees), getudo);
    // The monthly table has no fixed rows, so its items begin at field 1 and an employee without
    // month values shows "-" in every item.
    TCrossTable t = funcCrossTableBuild({}, funcCrossItems(company), employees, choice.sort, [&](const TPrnEmployee& e) {
        TCrossSource s;
        const auto v = monthValues.find(e.key);
        if (v != monthValues.end())
            s.values = v->second;
        s.found = !s.values.empty();
        return s;
    });
    t.messages = messages;
    procCrossTableStore(t, work);
    return t;
}

QString funcCrossCellText(const TCrossRow& row, const QString& text)
{
    // The placeholder has to be caught first, before the text is treated as a time.
    if (text == QStringLiteral("-"))
        return text;
    if (row.Kbn == 0)
        return row.Key == 5 ? text : funcTimeDispEx(text, 1);
    if (row.Tani == 2)
        return funcTimeDispEx(text, 1);
    // Only items that are not times are blanked at zero, which also empties the totals of groups
    // without a value.
    return text == QStringLiteral("0") ? QString() : text;
}

// Layout 0 puts the table's columns across the page and its rows down it; any other layout turns
// it round. A table with no rows or no columns gives no page.
std::vector<TCrossPage> funcCrossPages(const TCrossTable& t, int layout)
{
    std::vector<TCrossPage> pages;
    if (t.rows.empty() || t.cols.empty())
        return pages;
    const int nRows = int(t.rows.size()), nCols = int(t.cols.size());
    if (layout == 0) {
        for (int b = 0; b < nCols; b += kCrossPortraitCols) {
            const int e = std::min(nCols, b + kCrossPortraitCols);
            TCrossPage head;
            // Headings and cells always have the full number of places, so the unused ones on a
            // last, narrower page stay empty.
            head.head1 = head.head2 = QStringList(kCrossPortraitCols);
            for (int c = b; c < e; ++c) {
                const TCrossCol& col = t.cols[size_t(c)];
                const QString name = funcLeftStr(col.Name, 14).trimmed();
                if (col.Kbn == -1) {
                    head.head1[c - b] = col.CD;
                    head.head2[c - b] = name;
                } else {
                    head.head1[c - b] = name;
                    head.head2[c - b] = col.Cnt + QStringLiteral("名");
                }
            }
            // All rows of one block of columns are printed before the next block starts, each page
            // with a copy of the same heading.
            for (int r0 = 0; r0 < nRows; r0 += kCrossPortraitLines) {
                TCrossPage p = head;
                for (int r = r0; r < std::min(nRows, r0 + kCrossPortraitLines); ++r) {
                    const TCrossRow& row = t.rows[size_t(r)];
                    TCrossLine l{row.Name, QStringList(kCrossPortraitCols)};
                    for (int c = b; c < e; ++c)
                        l.cells[c - b] = funcCrossCellText(row, t.cell(size_t(c), row));
                    p.lines.push_back(l);
                }
                pages.push_back(p);
            }
        }
        return pages;
    }
    for (int g = 0; g < nCols; g += kCrossLandscapeLines) {
        // Here the employees and totals run down the page. One group of lines is printed across
        // all its item blocks before the next group follows, and the line titles are repeated on
        // every page.
        for (int b = 0; b < nRows; b += kCrossLandscapeItems) {
            const int e = std::min(nRows, b + kCrossLandscapeItems);
            TCrossPage p;
            p.head1 = QStringList(kCrossLandscapeItems);
            for (int r = b; r < e; ++r)
                p.head1[r - b] = t.rows[size_t(r)].Name;
            for (int c = g; c < std::min(nCols, g + kCrossLandscapeLines); ++c) {
                const TCrossCol& col = t.cols[size_t(c)];
                TCrossLine l;
                l.title = col.Kbn == -1 ? funcLeftStr(col.Name, 14)
                                        : funcLeftStr(col.Name, 14) + QStringLiteral("  ") + col.Cnt + QStringLiteral("名");
                l.cells = QStringList(kCrossLandscapeItems);
                for (int r = b; r < e; ++r)
                    l.cells[r - b] = funcCrossCellText(t.rows[size_t(r)], t.cell(size_t(c), t.rows[size_t(r)]));
                p.lines.push_back(l);
            }
            pages.push_back(p);
        }
    }
    return pages;
}

}  // namespace wd::attendance
