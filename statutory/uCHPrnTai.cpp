/*
 * Builds the retirement slips in two passes. The first reads each record into two ready sheets,
 * one for the tax office and one for the recipient, and notes its number of copies. The second
 * lets funcChosyoPages deal the copies out four to a page and puts the matching sheet in each
 * quarter. The record key links the two passes.
 */
#include "statutory/uCHPrnTai.h"

#include "platform/db/Database.h"
#include "platform/db/Query.h"

#include <map>

namespace wd::statutory {

namespace {

// The era name, a blank and the era date; empty for no date or none in an
// era.
QString eraDay(const TEraTable& eras, const db::Field& f)
{
    if (f.isNull())
        return QString();
    const TDateTime d = f.asDateTime();
    // Both calls give empty text for a date in no era; trimming then removes the blank between
    // them, so the result is empty too.
    return (funcDateToGengo(eras, 1, d) + QLatin1Char(' ') + funcDateToWarekiYMD(eras, 1, d)).trimmed();
}

}  // namespace

TChoSheets funcChoTaiSheets(const db::Database& company, const TChoRequest& request)
{
    TChoSheets out;
    // Without this, an empty choice would still run the query; request.all needs no keys.
    if (!request.all && request.keys.isEmpty())
        return out;
    // Every record prints, the number of a gone employee being none.
    db::Query q(company, QStringLiteral("SELECT CT.*, S.MNum AS SyainMNum FROM \"tChoTai.DB\" CT "
                                        "LEFT JOIN \"mSyain.DB\" S ON (S.SearchKey = CT.Syain)")
                             + funcChoKeyCondition(request, QStringLiteral("CT.SearchKey"))
                             + QStringLiteral(" ORDER BY CT.SearchKey"));
    procChoBindKeys(q, request);
    // The two versions of one record's slip, and how many sheets it takes in all.
    struct Record {
        TChoSheet office, recipient;
        int copies = 1;
    };
    std::map<int, Record> records;
    // Keeps the records in query order for the page layout, while the map above serves the lookup
    // by key.
    std::vector<TChosyoRecord> order;
    const TEraTable& eras = *request.eras;
    for (q.open(); !q.eof(); q.next()) {
        Record r;
        const int key = q.field(QStringLiteral("SearchKey")).asInteger();
        r.copies = funcChoTaiCopies(q.field(QStringLiteral("PrnKbn1")).asInteger(),
                                    q.field(QStringLiteral("PrnKbn2")).asInteger());
        // An alias for the recipient's cells: what is inserted through v up to the copy below
        // reaches both versions.
        QHash<QString, QString>& v = r.recipient.values;
        for (const char* c : {"Yubin1", "Jyusyo1A", "Jyusyo1B", "Yubin2", "Jyusyo2A", "Jyusyo2B", "Post", "Simei"})
            v.insert(QString::fromLatin1(c), q.field(QString::fromLatin1(c)).asString());
        for (int n = 1; n <= 3; ++n)
            for (const char* c : {"Shiharai", "Gensen", "ShiZei", "KenZei"}) {
                // Column and cell share one name, from "1_Shiharai" to "3_KenZei", twelve in all.
                const QString column = QStringLiteral("%1_%2").arg(n).arg(QString::fromLatin1(c));
                v.insert(column, funcChoYen(q.field(column).asCurrency()));
            }
        v.insert(QStringLiteral("TaisyokuKoujyo"), funcChoYen(q.field(QStringLiteral("TaisyokuKoujyo")).asCurrency()));
        const db::Field hired = q.field(QStringLiteral("NyusyaDay")), left = q.field(QStringLiteral("TaisyokuDay"));
        // A missing date is passed as 0, which funcKinzokuNensu answers with empty text.
        const QString years = funcKinzokuNensu(hired.isNull() ? 0 : hired.asDateTime(),
                                               left.isNull() ? 0 : left.asDateTime());
        // Cuts the blank and the "年" off the end, so "12 年" becomes "12".
        v.insert(QStringLiteral("Kinzoku"), years.isEmpty() ? QString() : years.chopped(2));
        v.insert(QStringLiteral("NyusyaDay"), eraDay(eras, hired));
        v.insert(QStringLiteral("TaisyokuDay"), eraDay(eras, left));
        procChoRemarks(v, q.field(QStringLiteral("Tekiyou")).asString(), 90);
        procChoPayer(v, false, false, false);
        // The tax office's copies add the numbers and the reference codes.
        r.office.values = v;
        // Must follow the copy: it writes to the office version alone, as does the recipient's
        // number below, so neither gets into the recipient's cells.
        procChoPayer(r.office.values, false, true, request.payerNumber);
        if (request.recipientNumber)
            procChoStoredNumber(r.office.values, QStringLiteral("RNum"), q.field(QStringLiteral("SyainMNum")).asString(),
                                12, request.reader);
        r.office.key = r.recipient.key = key;
        r.recipient.recipientCopy = true;
        order.push_back({key, r.copies, false});
        records[key] = std::move(r);
    }
    // Copies already placed per key, counted across pages because a record's copies can run over a
    // page end.
    std::map<int, int> placed;
    for (const TChosyoPage& page : funcChosyoPages(order)) {
        TChoSheetPage sheets{};
        for (size_t n = 0; n < 4; ++n) {
            const TChosyoQuarter& slot = page[n];
            // Key 0 marks a quarter that no copy was dealt to.
            if (slot.key == 0) {
                sheets[n].recipientCopy = true;  // a blank form in the recipient's look
                continue;
            }
            const Record& r = records[slot.key];
            const int copy = ++placed[slot.key];
            // With three copies, 1 and 2 are the office's and 3 is the recipient's; a single copy
            // fails 1 < 1 and is the recipient's.
            sheets[n] = copy < r.copies ? r.office : r.recipient;
        }
        out.pages.push_back(std::move(sheets));
    }
    procChoPrintedFlags(out);
    return out;
}

}  // namespace wd::statutory
