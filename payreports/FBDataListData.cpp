#include "payreports/FBDataListData.h"

#include "platform/db/Query.h"
#include "platform/db/Table.h"

#include <algorithm>

namespace wd::payreports {

namespace {

constexpr char kPrint[] = "tPrint.DB";

db::Database temp()
{
    return db::Database(QStringLiteral("KeltonTemp"));
}

const char* const kOrders[] = {
    "FuriMotoCD, KinyuuCode, SitenCode, SyainCD, RowID",
    "FuriMotoCD, KouzaKN, RowID",
    "FuriMotoCD, SyainCD, RowID",
};

}  // namespace

QList<TFBListRow> procFBListDataMake(const TFBChoice& c, int sortKind)
{
    const TFBGather g =
        funcFBGather(c, c.caption + QStringLiteral("データの作成中です。しばらくお待ち下さい。"));
    if (g.recalcFailed)
        return {};  // the engine said why
    db::TableDef def;
    def.name = QLatin1String(kPrint);
    def.fields = {db::fInteger(QStringLiteral("Searchkey")),   db::fString(QStringLiteral("KinyuuMei"), 20),
                  db::fString(QStringLiteral("SitenMei"), 20), db::fInteger(QStringLiteral("KouzaSyumoku")),
                  db::fString(QStringLiteral("KouzaNo"), 8),   db::fString(QStringLiteral("KouzaNM"), 20),
                  db::fString(QStringLiteral("KouzaKN"), 20),  db::fCurrency(QStringLiteral("Kingaku")),
                  db::fBoolean(QStringLiteral("DensinKbn")),   db::fInteger(QStringLiteral("FuriMotoCD")),
                  db::fString(QStringLiteral("KinyuuCode"), 4), db::fString(QStringLiteral("SitenCode"), 3),
                  db::fString(QStringLiteral("SyainCD"), 10),  db::fInteger(QStringLiteral("RowID"))};
    def.indexes = {db::IndexDef{QStringLiteral("PrimaryIndex"), {QStringLiteral("Searchkey")}}};
    temp().createTable(def, true);
    {
        db::Transaction tx(temp());
        db::Table t(temp(), def.name);
        int n = 0;
        for (const TFBTransfer& r : g.transfers) {
            t.append();
            t.field(0).setAsInteger(n++);
            t.field(1).setAsString(r.KinyuuMei);
            t.field(2).setAsString(r.SitenMei);
            t.field(3).setAsInteger(r.KouzaSyumoku);
            t.field(4).setAsString(r.KouzaNO);
            t.field(5).setAsString(r.KouzaNM);
            t.field(6).setAsString(r.KouzaKN);
            t.field(7).setAsCurrency(double(r.amount));
            t.field(8).setAsBoolean(g.source.FurikomiKubun == 0);
            t.field(9).setAsInteger(r.FuriMotoCD);
            t.field(10).setAsString(r.KinyuuCode);
            t.field(11).setAsString(r.SitenCode);
            t.field(12).setAsString(r.SyainCD);
            t.field(13).setAsInteger(r.RowID);
            t.post();
        }
        t.close();
        tx.commit();
    }
    db::Query q(temp(), QStringLiteral("SELECT * FROM tPrint ORDER BY ")
                            + QLatin1String(kOrders[std::clamp(sortKind, 0, 2)]));
    QList<TFBListRow> out;
    for (q.open(); !q.eof(); q.next()) {
        TFBListRow r;
        r.KinyuuMei = q.field(QStringLiteral("KinyuuMei")).asString();
        r.SitenMei = q.field(QStringLiteral("SitenMei")).asString();
        r.KouzaSyumoku = q.field(QStringLiteral("KouzaSyumoku")).asInteger();
        r.KouzaNo = q.field(QStringLiteral("KouzaNo")).asString();
        r.KouzaNM = q.field(QStringLiteral("KouzaNM")).asString();
        r.KouzaKN = q.field(QStringLiteral("KouzaKN")).asString();
        r.Kingaku = std::int64_t(q.field(QStringLiteral("Kingaku")).asFloat());
        r.DensinKbn = q.field(QStringLiteral("DensinKbn")).asBoolean();
        r.FuriMotoCD = q.field(QStringLiteral("FuriMotoCD")).asInteger();
        r.KinyuuCode = q.field(QStringLiteral("KinyuuCode")).asString();
        r.SitenCode = q.field(QStringLiteral("SitenCode")).asString();
        r.SyainCD = q.field(QStringLiteral("SyainCD")).asString();
        r.RowID = q.field(QStringLiteral("RowID")).asInteger();
        out.append(r);
    }
    return out;
}

void procFBListTableDelete()
{
    if (temp().tableExists(QLatin1String(kPrint)))
        temp().deleteTable(QLatin1String(kPrint));
}

int funcFBListSheets(int rows)
{
    return (rows + kFBListRowsPerSheet - 1) / kFBListRowsPerSheet;
}

}  // namespace wd::payreports
