/*
 * Sets up the tables, the sheet size and two callbacks for rent payments and lets funcChoSheets
 * build the sheets from them. The head callback fills the cells of the record itself, the row
 * callback those of one detail row, keyed with a trailing "#".
 */
#include "statutory/uCHPrnShi.h"

#include "platform/db/Query.h"

namespace wd::statutory {

TChoSheets funcChoShiSheets(const db::Database& company, const TChoRequest& request)
{
    TChoKind kind;
    kind.recordTable = QStringLiteral("tChoShi.DB");
    kind.detailTable = QStringLiteral("tChoShiM.DB");
    kind.rowsPerSheet = kChoShiRows;
    kind.head = [&request](db::Query& q, TChoSheet& s) {
        procChoRecipient(q, s.values, request);
        procChoRemarks(s.values, q.field(QStringLiteral("Tekiyou")).asString(), 90);
        procChoBroker(q, s.values, request);
        procChoPayer(s.values, true, true, request.payerNumber);
    };
    // Captures nothing: a row here has no date, so it needs neither the request nor its era table.
    kind.row = [](db::Query& m, QHash<QString, QString>& v) {
        procChoTwoLines(v, QStringLiteral("Kubun#"), m.field(QStringLiteral("Kubun")).asString(), 10);
        procChoTwoLines(v, QStringLiteral("Jyusyo#"), m.field(QStringLiteral("Jyusyo")).asString(), 30);
        procChoTwoLines(v, QStringLiteral("Saimoku#"), m.field(QStringLiteral("Saimoku")).asString(), 10);
        procChoTwoLines(v, QStringLiteral("KeisanKiso#"), m.field(QStringLiteral("KeisanKiso")).asString(), 20);
        v.insert(QStringLiteral("Shiharai#"), funcChoYen(m.field(QStringLiteral("Shiharai")).asCurrency()));
    };
    return funcChoSheets(company, kind, request);
}

}  // namespace wd::statutory
