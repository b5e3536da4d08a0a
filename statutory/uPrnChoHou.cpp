/*
 * Loads the chosen records and their detail rows with two queries, then copies them into the
 * quarters that funcChosyoPages lays out. A map finds a record by its key, while a separate list
 * keeps the query's order and the sheet counts for the packing. The map must be complete before
 * the detail rows are read, and all rows must be in before the quarters are filled, because a
 * record's rows run on from one quarter to the next.
 */
#include "statutory/uPrnChoHou.h"

#include "platform/core/NumberMask.h"
#include "platform/core/cp932.h"
#include "platform/db/Database.h"
#include "platform/db/Query.h"

#include <cmath>
#include <map>

namespace wd::statutory {

std::array<QString, kNumberCells> funcNumberCells(const QString& number)
{
    // Filled from the last character back: 12 digits go to cells 1 to 12 and cell 0 stays empty,
    // while of 14 characters the first is dropped.
    std::array<QString, kNumberCells> cells;
    const int n = int(number.size());
    for (int i = 0; i < kNumberCells && i < n; ++i)
        cells[size_t(kNumberCells - 1 - i)] = number.at(n - 1 - i);
    return cells;
}

QString funcChoAmount(double amount)
{
    // llround takes halves away from zero, so 1234.5 becomes 1235 and -1234.5 becomes -1235.
    return formatMask(double(std::llround(amount)), QStringLiteral("#,##0"));
}

// The flag all decides, not an empty list: with all set the keys are ignored, and without it an
// empty list gives no pages.
TChoHouPrint funcChoHouPrint(const db::Database& company, const QList<int>& keys, bool all, bool withNumbers,
                             const TNumberReader& reader)
{
    TChoHouPrint out;
    // Nothing chosen is nothing to print, not a query without keys.
    if (!all && keys.isEmpty())
        return out;
    QVariantList list;
    for (int k : keys)
        list << k;
    db::Query q(company, QStringLiteral("SELECT SearchKey, MeisaiCnt, PrnKbn1, Yubin, JyusyoA, JyusyoB, Simei, MNum, "
                                        "Tekiyou FROM \"tChoHou.DB\"")
                             + (all ? QString() : QStringLiteral(" WHERE SearchKey IN (:Keys)"))
                             + QStringLiteral(" ORDER BY SearchKey"));
    // The :Keys placeholder is in the text only when all is false, so it is bound only then.
    if (!all)
        q.bindList(QStringLiteral("Keys"), list);
    struct Record {
        TChoHouQuarter head;
        QString stored;
        int count = 0;
        std::vector<TChoHouRow> rows;
    };
    std::map<int, Record> records;
    std::vector<TChosyoRecord> order;
    for (q.open(); !q.eof(); q.next()) {
        Record r;
        r.head.key = q.field(0).asInteger();
        r.count = q.field(1).asInteger();
        r.head.Yubin = q.field(3).asString();
        r.head.JyusyoA = q.field(4).asString();
        r.head.JyusyoB = q.field(5).asString();
        r.head.Simei = q.field(6).asString();
        // Counted in bytes, not characters: 15 full-width characters make 30 bytes and keep the
        // normal face, 16 make 32 and take the smaller one.
        r.head.longName = cp932::byteLength(r.head.Simei) >= 31;
        r.stored = q.field(7).asString();
        r.head.tekiyou = funcTekiyouSplit(q.field(8).asString(), 90, 3);
        order.push_back({r.head.key, funcChosyoSheets(r.count, kChoHouRows), q.field(2).asInteger() == 1});
        records[r.head.key] = std::move(r);
    }
    db::Query m(company, QStringLiteral("SELECT SearchKey, Kubun, Saimoku, Shiharai_uchi, Shiharai, Gensen_uchi, Gensen "
                                        "FROM \"tChoHouM.DB\"")
                             + (all ? QString() : QStringLiteral(" WHERE SearchKey IN (:Keys)"))
                             + QStringLiteral(" ORDER BY SearchKey, RowNo"));
    if (!all)
        m.bindList(QStringLiteral("Keys"), list);
    for (m.open(); !m.eof(); m.next()) {
        const auto it = records.find(m.field(0).asInteger());
        if (it == records.end())
            continue;
        // Filled by position, so the order of the selected columns must stay that of the members
        // of TChoHouRow.
        it->second.rows.push_back({m.field(1).asString(), m.field(2).asString(), funcChoAmount(m.field(3).asCurrency()),
                                   funcChoAmount(m.field(4).asCurrency()), funcChoAmount(m.field(5).asCurrency()),
                                   funcChoAmount(m.field(6).asCurrency())});
    }

    // The rows a record's sheets hold must be the rows it has.
    for (const TChosyoRecord& o : order) {
        const Record& r = records[o.key];
        // With a count of 8 on 2 sheets, 12 rows fit: 8 to 12 rows pass, 7 or 13 put the name in
        // unmatched. The pages are built either way.
        const int held = o.sheets * kChoHouRows;
        if (o.sheets > 0 && (int(r.rows.size()) > held || int(r.rows.size()) < r.count))
            out.unmatched << r.head.Simei;
    }

    std::map<int, size_t> next;  // the next detail row of each record
    for (const TChosyoPage& page : funcChosyoPages(order)) {
        std::array<TChoHouQuarter, 4> quarters{};
        for (size_t n = 0; n < 4; ++n) {
            const TChosyoQuarter& slot = page[n];
            if (slot.key == 0)
                continue;
            Record& r = records[slot.key];
            TChoHouQuarter qt = r.head;
            // Runs for each quarter, so a record on two sheets calls the reader twice. The cells
            // take their digits before the text is overwritten with blanks.
            if (withNumbers && reader && !r.stored.isEmpty()) {
                QString plain = reader(r.stored);
                qt.number = funcNumberCells(plain);
                out.anyNumber = out.anyNumber || !plain.isEmpty();
                plain.fill(QLatin1Char(' '));
            }
            // A quarter marked first starts again at the record's first row; the others go on
            // where the record's last quarter stopped.
            if (slot.first)
                next[slot.key] = 0;
            // A reference, so the loop below moves the stored position on: of 8 rows, the first
            // quarter takes 0 to 5 and the next 6 and 7.
            size_t& at = next[slot.key];
            for (size_t i = 0; i < size_t(kChoHouRows) && at < r.rows.size(); ++i)
                qt.rows[i] = r.rows[at++];
            quarters[n] = std::move(qt);
        }
        out.pages.push_back(std::move(quarters));
    }
    return out;
}

}  // namespace wd::statutory
