/*
 * Turns payment records and their detail rows into sheets of named cell values, packed four to a
 * page. funcChoSheets reads the records, then the rows, and lets funcChosyoPages decide which
 * record stands in which quarter before it deals the rows out. What differs between kinds comes in
 * through the head and row callbacks of TChoKind, for which the recipient, broker, number and text
 * helpers supply the common cells. All of them write into a hash by cell name, so a cell without a
 * value is simply absent and reads as empty. The printed flags are taken last, from the finished
 * pages.
 */
#include "statutory/ChoSheets.h"

#include "foundation/core/SysRecords.h"
#include "foundation/core/uGlobal.h"
#include "platform/core/NumberMask.h"
#include "platform/core/cp932.h"
#include "platform/db/Database.h"
#include "platform/db/Query.h"

#include <cmath>
#include <map>

namespace wd::statutory {

// Cells are numbered from the left but filled from the right. With 13 cells and a 12-character
// number, the last character goes to cell 13, the first to cell 2, and cell 1 is never inserted. A
// longer number loses its leading characters.
void procChoNumberCells(QHash<QString, QString>& values, const QString& prefix, const QString& number, int cells)
{
    const int n = int(number.size());
    for (int i = 0; i < cells && i < n; ++i)
        values.insert(prefix + QString::number(cells - i), QString(number.at(n - 1 - i)));
}

// An empty stored number or a request without a reader places nothing and returns false, so the
// reader is never called for either.
bool procChoStoredNumber(QHash<QString, QString>& values, const QString& prefix, const QString& stored, int cells,
                         const TNumberReader& reader)
{
    if (stored.isEmpty() || !reader)
        return false;
    QString plain = reader(stored);
    procChoNumberCells(values, prefix, plain, cells);
    const bool placed = !plain.isEmpty();
    plain.fill(QLatin1Char(' '));
    return placed;
}

bool procChoPayer(QHash<QString, QString>& values, bool longNames, bool withCodes, bool number)
{
    const TKaisyaDef& k = KaisyaDef;
    values.insert(QStringLiteral("PayPost"), recordText(k.PostCode));
    values.insert(QStringLiteral("PayAddress1"), recordText(k.Address1));
    values.insert(QStringLiteral("PayAddress2"), recordText(k.Address2));
    const QString name = recordText(k.KaisyaMei);
    // The name goes into exactly one of the two cells. Fifteen full-width characters are 30 bytes
    // and still use PayName; sixteen are 32 and use PayNameLong, provided longNames is set.
    values.insert(longNames && cp932::byteLength(name) > 30 ? QStringLiteral("PayNameLong") : QStringLiteral("PayName"),
                  name);
    values.insert(QStringLiteral("PayTel"), recordText(k.Tel));
    if (withCodes) {
        values.insert(QStringLiteral("Zeimusyo"), recordText(k.ZeimusyoCode));
        values.insert(QStringLiteral("Chosyu"), recordText(k.ChosyuCode));
    }
    // False here means that no number was asked for; the other payer cells are filled all the
    // same.
    if (!number)
        return false;
    QString plain = recordText(k.MNum);
    procChoNumberCells(values, QStringLiteral("PNum"), plain, 13);
    const bool placed = !plain.isEmpty();
    plain.fill(QLatin1Char(' '));
    return placed;
}

void procChoTwoLines(QHash<QString, QString>& values, const QString& name, const QString& text, int width)
{
    const auto [first, second] = procSplitTwoLines(text, width);
    values.insert(name + QLatin1Char('a'), first);
    values.insert(name + QLatin1Char('b'), second);
}

// Only the lines the split returns get a cell, so a short remark leaves the later Tekiyou cells
// absent.
void procChoRemarks(QHash<QString, QString>& values, const QString& text, int width)
{
    const QStringList lines = funcTekiyouSplit(text, width, 3);
    for (int i = 0; i < lines.size(); ++i)
        values.insert(QStringLiteral("Tekiyou%1").arg(i + 1), lines.at(i));
}

// Rounded before the mask sees it, halves away from zero: 1234.5 becomes 1,235.
QString funcChoYen(double amount)
{
    return formatMask(double(std::llround(amount)), QStringLiteral("#,##0"));
}

bool procChoRecipient(db::Query& q, QHash<QString, QString>& v, const TChoRequest& r)
{
    for (const char* c : {"Yubin", "JyusyoA", "JyusyoB"})
        v.insert(QString::fromLatin1(c), q.field(QString::fromLatin1(c)).asString());
    const QString name = q.field(QStringLiteral("Simei")).asString();
    v.insert(cp932::byteLength(name) > 30 ? QStringLiteral("SimeiLong") : QStringLiteral("Simei"), name);
    // The order of the operands matters: unless the number is asked for, the MNum column is not
    // even read and nothing is decoded.
    return r.recipientNumber &&
           procChoStoredNumber(v, QStringLiteral("RNum"), q.field(QStringLiteral("MNum")).asString(), 13, r.reader);
}

bool procChoBroker(db::Query& q, QHash<QString, QString>& v, const TChoRequest& r)
{
    for (const char* c : {"AssYubin", "AssJyusyoA", "AssJyusyoB", "AssName"})
        v.insert(QString::fromLatin1(c), q.field(QString::fromLatin1(c)).asString());
    const db::Field day = q.field(QStringLiteral("AssShiharaiYMD"));
    // A record without a date gets no cell. One with a date needs request.eras to be set, as the
    // table is dereferenced here and the pointer starts out null.
    if (!day.isNull())
        v.insert(QStringLiteral("AssShiharaiYMD"), funcDateToWarekiYMD(*r.eras, 6, day.asDateTime()));
    // A fee of 0 or less leaves its cell empty.
    const double fee = q.field(QStringLiteral("AssTesuu")).asCurrency();
    if (fee > 0)
        v.insert(QStringLiteral("AssTesuu"), funcChoYen(fee));
    return r.brokerNumber &&
           procChoStoredNumber(v, QStringLiteral("ANum"), q.field(QStringLiteral("AssMNum")).asString(), 13, r.reader);
}

// The leading blank lets the text follow a table name directly. Whoever uses the condition must
// call procChoBindKeys with the same request before opening the query, since :Keys is in the text
// exactly when all is false.
QString funcChoKeyCondition(const TChoRequest& request, const QString& column)
{
    return request.all ? QString() : QStringLiteral(" WHERE %1 IN (:Keys)").arg(column);
}

void procChoBindKeys(db::Query& q, const TChoRequest& request)
{
    if (request.all)
        return;
    QVariantList list;
    for (int k : request.keys)
        list << k;
    q.bindList(QStringLiteral("Keys"), list);
}

TChoSheets funcChoSheets(const db::Database& company, const TChoKind& kind, const TChoRequest& request)
{
    TChoSheets out;
    // Nothing chosen is nothing to print, not a query without keys.
    if (!request.all && request.keys.isEmpty())
        return out;
    // What is kept of a record between the two queries: its head values, the row count it claims,
    // and the rows actually found.
    struct Record {
        TChoSheet head;
        int count = 0;
        QString name;
        std::vector<QHash<QString, QString>> rows;
    };
    // The map finds a record for its detail rows; the vector keeps the order of the query, which
    // is the order handed to the page packing.
    std::map<int, Record> records;
    std::vector<TChosyoRecord> order;
    // The table name is quoted, so it may contain a dot.
    db::Query q(company, QStringLiteral("SELECT * FROM \"%1\"").arg(kind.recordTable)
                             + funcChoKeyCondition(request, QStringLiteral("SearchKey"))
                             + QStringLiteral(" ORDER BY SearchKey"));
    procChoBindKeys(q, request);
    for (q.open(); !q.eof(); q.next()) {
        Record r;
        r.head.key = q.field(QStringLiteral("SearchKey")).asInteger();
        r.count = q.field(QStringLiteral("MeisaiCnt")).asInteger();
        r.name = q.field(QStringLiteral("Simei")).asString();
        kind.head(q, r.head);
        order.push_back({r.head.key, funcChosyoSheets(r.count, kind.rowsPerSheet), false});
        records[r.head.key] = std::move(r);
    }
    db::Query m(company, QStringLiteral("SELECT * FROM \"%1\"").arg(kind.detailTable)
                             + funcChoKeyCondition(request, QStringLiteral("SearchKey"))
                             + QStringLiteral(" ORDER BY SearchKey, RowNo"));
    procChoBindKeys(m, request);
    for (m.open(); !m.eof(); m.next()) {
        // Looked up with find, because operator[] would create an empty record for a row whose
        // record was not read.
        const auto it = records.find(m.field(QStringLiteral("SearchKey")).asInteger());
        if (it == records.end())
            continue;
        QHash<QString, QString> v;
        kind.row(m, v);
        // Rows are placed by their order, not by the value of RowNo: rows 1 and 3 alone take
        // places 1 and 2.
        it->second.rows.push_back(std::move(v));
    }
    for (const TChosyoRecord& o : order) {
        const Record& r = records[o.key];
        // With five rows a sheet, a count of 7 gives two sheets; seven rows fit the ten places and
        // match the count. A count of 5 with six rows is reported, as one sheet holds five.
        // Records without sheets are not checked.
        if (o.sheets > 0 &&
            (int(r.rows.size()) > o.sheets * kind.rowsPerSheet || int(r.rows.size()) < r.count))
            out.unmatched << r.name;
    }
    // For each record, the index of the next row to print. It outlives the quarter and the page,
    // so a record's second sheet goes on where the first stopped.
    std::map<int, size_t> next;
    for (const TChosyoPage& page : funcChosyoPages(order)) {
        TChoSheetPage sheets{};
        for (size_t n = 0; n < 4; ++n) {
            const TChosyoQuarter& slot = page[n];
            // An unused quarter keeps its default sheet with key 0, the blank form.
            if (slot.key == 0)
                continue;
            const Record& r = records[slot.key];
            TChoSheet s = r.head;
            if (slot.first)
                next[slot.key] = 0;
            size_t& at = next[slot.key];
            // i restarts on each sheet while at runs on: with five rows a sheet, the row at index
            // 5 gets place 1 of the second sheet. A sheet with fewer rows left just ends early.
            for (int i = 1; i <= kind.rowsPerSheet && at < r.rows.size(); ++i, ++at)
                for (auto it = r.rows[at].begin(); it != r.rows[at].end(); ++it) {
                    // "#" in a cell's name stands for the row's place on
                    // its sheet ("Shiharai#" -> "Shiharai2").
                    QString cell = it.key();
                    s.values.insert(cell.replace(QLatin1Char('#'), QString::number(i)), it.value());
                }
            sheets[n] = std::move(s);
        }
        out.pages.push_back(std::move(sheets));
    }
    procChoPrintedFlags(out);
    return out;
}

// Flags are only ever raised, never cleared, so out should come in with them false.
void procChoPrintedFlags(TChoSheets& out)
{
    for (const TChoSheetPage& page : out.pages)
        for (const TChoSheet& s : page)
            for (auto it = s.values.begin(); it != s.values.end(); ++it) {
                // An empty cell does not count as a printed number, even if its name has the
                // prefix.
                if (it.value().isEmpty())
                    continue;
                out.payerPrinted |= it.key().startsWith(QLatin1String("PNum"));
                out.recipientPrinted |= it.key().startsWith(QLatin1String("RNum"));
                out.brokerPrinted |= it.key().startsWith(QLatin1String("ANum"));
            }
}

}  // namespace wd::statutory
