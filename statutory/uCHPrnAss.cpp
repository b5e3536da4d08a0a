/*
 * Builds the brokerage fee record's sheets by describing the record to funcChoSheets: its two
 * tables, the rows a sheet takes, and two callbacks that turn the fields of a record and of a
 * detail row into named text cells. Reading and paging are left to that shared routine.
 */
#include "statutory/uCHPrnAss.h"

#include "platform/db/Query.h"

namespace wd::statutory {

TChoSheets funcChoAssSheets(const db::Database& company, const TChoRequest& request)
{
    TChoKind kind;
    kind.recordTable = QStringLiteral("tChoAss.DB");
    kind.detailTable = QStringLiteral("tChoAssM.DB");
    kind.rowsPerSheet = kChoAssRows;
    // Both callbacks hold request by reference, so they must not outlive this call.
    kind.head = [&request](db::Query& q, TChoSheet& s) {
        procChoRecipient(q, s.values, request);
        procChoRemarks(s.values, q.field(QStringLiteral("Tekiyou")).asString(), 70);
        procChoPayer(s.values, true, true, request.payerNumber);
    };
    kind.row = [&request](db::Query& m, QHash<QString, QString>& v) {
        v.insert(QStringLiteral("Kubun#"), m.field(QStringLiteral("Kubun")).asString());
        // A row without a date gets no date cell.
        const db::Field day = m.field(QStringLiteral("ShiharaiYMD"));
        if (!day.isNull())
            v.insert(QStringLiteral("ShiharaiYMD#"), funcDateToWarekiYMD(*request.eras, 4, day.asDateTime()));
        v.insert(QStringLiteral("Shiharai#"), funcChoYen(m.field(QStringLiteral("Shiharai")).asCurrency()));
        procChoTwoLines(v, QStringLiteral("Syurui#"), m.field(QStringLiteral("Syurui")).asString(), 10);
        procChoTwoLines(v, QStringLiteral("Jyusyo#"), m.field(QStringLiteral("Jyusyo")).asString(), 30);
        // A quantity of 12.5 becomes 12.50, right-aligned in six characters, and the unit follows
        // without a gap.
        v.insert(QStringLiteral("Suuryo#"), QString::asprintf("%6.2f", m.field(QStringLiteral("Suuryo")).asFloat()) +
                                                m.field(QStringLiteral("Tani")).asString().trimmed());
        v.insert(QStringLiteral("Torihiki#"), funcChoYen(m.field(QStringLiteral("Torihiki")).asCurrency()));
    };
    return funcChoSheets(company, kind, request);
}

}  // namespace wd::statutory
