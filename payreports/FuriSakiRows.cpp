#include "payreports/FuriSakiRows.h"

#include "foundation/core/YearEndMethod.h"
#include "platform/core/cp932.h"
#include "platform/db/Query.h"

#include <algorithm>

namespace wd::payreports {

namespace {

db::Database kelton()
{
    return db::Database(QStringLiteral("Kelton"));
}

QString kindText(int kind)
{
    return kind == 0 ? QStringLiteral("普通") : QStringLiteral("当座");
}

const char* const kOrders[] = {
    "F.FuriMotoCD, K.KinyuuCode, B.SitenCode, S.SyainCD, F.RowID",
    "F.FuriMotoCD, F.KouzaKN, F.RowID",
    "F.FuriMotoCD, S.SyainCD, F.RowID",
    "K.KinyuuCode, B.SitenCode, S.SyainCD, F.RowID",
    "F.KouzaKN, F.RowID",
    "S.SyainCD, F.RowID",
};

}  // namespace

QString funcFuriSakiOrder(int sort)
{
    return QLatin1String(kOrders[std::clamp(sort, 0, 5)]);
}

QString funcBytePad(const QString& text, int width)
{
    const QString cut = cp932::leftBytes(text, width);
    return cut + QString(width - cp932::byteLength(cut), u' ');
}

QList<TFuriMotoLine> funcFuriMotoLines()
{
    db::Query q(kelton(), QStringLiteral("SELECT F.Searchkey, F.YokinKind, F.KouzaCode, B.SitenRyaku, K.KinyuuRyaku"
                                         " FROM \"tFuriGinkou.db\" F"
                                         " LEFT JOIN \"mKinyuuSiten.db\" B ON B.SearchKey = F.KikanNo"
                                         " LEFT JOIN \"mKinyuuKikan.db\" K ON K.SearchKey = B.KinyuuKey"
                                         " ORDER BY F.Searchkey"));
    QList<TFuriMotoLine> out;
    for (q.open(); !q.eof(); q.next()) {
        TFuriMotoLine l;
        l.key = q.field(QStringLiteral("Searchkey")).asInteger();
        l.line = funcBytePad(q.field(QStringLiteral("KinyuuRyaku")).asString(), 10) + u':'
                 + funcBytePad(q.field(QStringLiteral("SitenRyaku")).asString(), 10) + u' '
                 + kindText(q.field(QStringLiteral("YokinKind")).asInteger()) + u' '
                 + q.field(QStringLiteral("KouzaCode")).asString();
        out.append(l);
    }
    return out;
}

QString funcRangeCondition(int range, int mode)
{
    // A leaver stays listed when he left after the previous year's last
    // closing, has no leave date, or has a payslip of the kind.
    const QString leaver = QStringLiteral("S.SyugyoKbn IN (1,2,5)");
    const QString late = QStringLiteral("(") + leaver
                         + QStringLiteral(" AND (S.TaisyokuDay IS NULL OR S.TaisyokuDay = :TaiDay0"
                                          " OR S.TaisyokuDay > :TaiDay))");
    const QString paid = QStringLiteral("(") + leaver
                         + QStringLiteral(" AND S.SearchKey IN (SELECT M.SyainKey FROM \"tMeisai.DB\" M")
                         + (mode == 2 ? QStringLiteral("))") : QStringLiteral(" WHERE M.ShikyuKubun = :Kind))"));
    switch (range) {
    case 1:
        return QStringLiteral("NOT (") + leaver + u')';
    case 2:
        return QStringLiteral("(") + late + QStringLiteral(" OR ") + paid + u')';
    default:
        return QStringLiteral("(NOT (") + leaver + QStringLiteral(") OR ") + late + QStringLiteral(" OR ") + paid
               + u')';
    }
}

QList<TFuriSakiLine> funcFuriSakiLines(const TFuriSakiFilter& f)
{
    QString sql = QStringLiteral(
        "SELECT S.SearchKey, S.SyainCD, S.SyainNM, S.NenchoSyori, S.SyugyoKbn, S.TaisyokuDay, F.RowID, F.KouzaSyumoku,"
        " F.KouzaNO, K.KinyuuRyaku, B.SitenRyaku"
        " FROM \"mSyain.DB\" S INNER JOIN \"tSFuri.DB\" F ON F.Syain = S.SearchKey"
        " LEFT JOIN \"mKinyuuSiten.db\" B ON B.SearchKey = F.FuriSakiCD"
        " LEFT JOIN \"mKinyuuKikan.db\" K ON K.SearchKey = B.KinyuuKey"
        " WHERE F.SikyuKbn = :Kbn AND F.SikyuHouhou = 0 AND ");
    sql += funcRangeCondition(f.range, f.mode);
    if (!f.accounts.isEmpty())
        sql += QStringLiteral(" AND F.FuriMotoCD IN (:Accounts)");
    if (f.mode == 2) {
        // The employee's first salary row paid by transfer, whatever account.
        sql += QStringLiteral(" AND F.RowID = (SELECT MIN(G.RowID) FROM \"tSFuri.DB\" G WHERE G.Syain = S.SearchKey"
                              " AND G.SikyuKbn = 0 AND G.SikyuHouhou = 0)");
    }
    sql += QStringLiteral(" ORDER BY ") + funcFuriSakiOrder(f.sort);
    db::Query q(kelton(), sql);
    q.bind(QStringLiteral("Kbn"), f.mode == 1 ? 1 : 0);
    q.bindDateTime(QStringLiteral("TaiDay0"), 0);
    q.bindDateTime(QStringLiteral("TaiDay"), f.lastClosing);
    q.bind(QStringLiteral("Kind"), f.mode);
    if (!f.accounts.isEmpty()) {
        QVariantList keys;
        for (int k : f.accounts)
            keys << k;
        q.bindList(QStringLiteral("Accounts"), keys);
    }
    // The refunds settled on their own: besides those adjusted on their own,
    // those whose finalised settlement leaves a refund.
    std::map<int, qint64> outstanding;
    if (f.nenchoOnly)
        outstanding = funcNenchoOutstanding(kelton(), f.nenchoKijunbi);
    QList<TFuriSakiLine> out;
    for (q.open(); !q.eof(); q.next()) {
        if (f.nenchoOnly) {
            const int key = q.field(QStringLiteral("SearchKey")).asInteger();
            if (!funcNenchoRefundAlone(funcNenchoHouhou(q, f.nenchoKijunbi), funcNenchoOutstandingOf(outstanding, key)))
                continue;
        }
        TFuriSakiLine l;
        l.syain = q.field(QStringLiteral("SearchKey")).asInteger();
        l.rowID = q.field(QStringLiteral("RowID")).asInteger();
        l.line = funcBytePad(q.field(QStringLiteral("SyainNM")).asString(), 20) + u' '
                 + q.field(QStringLiteral("SyainCD")).asString() + u' '
                 + funcBytePad(q.field(QStringLiteral("KinyuuRyaku")).asString(), 10) + u':'
                 + funcBytePad(q.field(QStringLiteral("SitenRyaku")).asString(), 10) + u' '
                 + kindText(q.field(QStringLiteral("KouzaSyumoku")).asInteger()) + u' '
                 + q.field(QStringLiteral("KouzaNO")).asString();
        out.append(l);
    }
    return out;
}

}  // namespace wd::payreports
