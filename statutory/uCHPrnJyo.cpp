/*
 * Describes one kind of record to funcChoSheets: its two tables, the rows a sheet holds, and one
 * callback each for the record and for a detail row. The callbacks turn database fields into text
 * keyed by cell name, and the result of funcChoSheets is returned unchanged.
 */
#include "statutory/uCHPrnJyo.h"

#include "platform/db/Query.h"

namespace wd::statutory {

TChoSheets funcChoJyoSheets(const db::Database& company, const TChoRequest& request)
{
    TChoKind kind;
    kind.recordTable = QStringLiteral("tChoJyo.DB");
    kind.detailTable = QStringLiteral("tChoJyoM.DB");
    kind.rowsPerSheet = kChoJyoRows;
    // Both callbacks hold request by reference, so kind must not be kept beyond this call.
    kind.head = [&request](db::Query& q, TChoSheet& s) {
        procChoRecipient(q, s.values, request);
        procChoRemarks(s.values, q.field(QStringLiteral("Tekiyou")).asString(), 90);
        procChoBroker(q, s.values, request);
        procChoPayer(s.values, true, true, request.payerNumber);
    };
    kind.row = [&request](db::Query& m, QHash<QString, QString>& v) {
        procChoTwoLines(v, QStringLiteral("Syurui#"), m.field(QStringLiteral("Syurui")).asString(), 10);
        procChoTwoLines(v, QStringLiteral("Jyusyo#"), m.field(QStringLiteral("Jyusyo")).asString(), 30);
        procChoTwoLines(v, QStringLiteral("Saimoku#"), m.field(QStringLiteral("Saimoku")).asString(), 10);
        // Two decimals, padded to six characters: 12.5 gives " 12.50". A longer number widens the
        // text and is not cut.
        v.insert(QStringLiteral("Suuryo#"), QString::asprintf("%6.2f", m.field(QStringLiteral("Suuryo")).asFloat()));
        v.insert(QStringLiteral("Tani#"), m.field(QStringLiteral("Tani")).asString().trimmed());
        const db::Field day = m.field(QStringLiteral("SyutokuYMD"));
        // A null date leaves the cell out of v altogether; style 6 gives the era sign and a dotted
        // date.
        if (!day.isNull())
            v.insert(QStringLiteral("SyutokuYMD#"), funcDateToWarekiYMD(*request.eras, 6, day.asDateTime()));
        v.insert(QStringLiteral("Shiharai#"), funcChoYen(m.field(QStringLiteral("Shiharai")).asCurrency()));
    };
    return funcChoSheets(company, kind, request);
}

}  // namespace wd::statutory
