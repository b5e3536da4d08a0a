#include "payreports/FurikomiListData.h"

#include "engine/EngineData.h"
#include "engine/EngineNotice.h"
#include "payreports/FuriSakiRows.h"
#include "payreports/PayslipSlots.h"
#include "payreports/uFBData.h"
#include "platform/db/Query.h"
#include "platform/db/Table.h"

#include <QSet>

namespace wd::payreports {

namespace {

constexpr char kFuriKomi[] = "tFuriKomi.DB";
constexpr char kPrintSyain[] = "tPrintSyain.DB";

db::Database temp()
{
    return db::Database(QStringLiteral("KeltonTemp"));
}

QString kindText(int kind)
{
    return kind == 0 ? QStringLiteral("普通") : QStringLiteral("当座");
}

void dropTable(const char* name)
{
    if (temp().tableExists(QLatin1String(name)))
        temp().deleteTable(QLatin1String(name));
}

void printSyainWrite(const QList<QPair<int, int>>& rows)
{
    db::TableDef def;
    def.name = QLatin1String(kPrintSyain);
    def.fields = {db::fInteger(QStringLiteral("Syain")), db::fInteger(QStringLiteral("RowID"))};
    def.indexes = {db::IndexDef{QStringLiteral("PrimaryIndex"), {QStringLiteral("Syain"), QStringLiteral("RowID")}}};
    temp().createTable(def, true);
    db::Transaction tx(temp());
    db::Query q(temp(), QStringLiteral("INSERT OR IGNORE INTO tPrintSyain (Syain, RowID) VALUES (:S, :R)"));
    for (const auto& [syain, rowID] : rows) {
        q.bind(QStringLiteral("S"), syain);
        q.bind(QStringLiteral("R"), rowID);
        q.execSQL();
    }
    tx.commit();
}

}  // namespace

QList<TFuriKomiRow> procFurikomiDataMake(const TFuriKomiChoice& c)
{
    struct Drop {
        ~Drop()
        {
            try {
                dropTable(kPrintSyain);
            } catch (const db::DbError&) {
                // A table left in the process's own work folder goes with it.
            }
        }
    } drop;
    printSyainWrite(c.rows);

    db::Query q(db::Database(QStringLiteral("Kelton")),
                QStringLiteral("SELECT DISTINCT S.SearchKey, S.SyainCD, F.RowID, F.FuriMotoCD, F.KouzaSyumoku,"
                               " F.KouzaNO, F.KouzaNM, F.KouzaKN, K.KinyuuCode, K.KinyuuMei, B.SitenCode, B.SitenMei"
                               " FROM \"mSyain.DB\" S INNER JOIN \"tSFuri.DB\" F ON F.Syain = S.SearchKey"
                               " INNER JOIN \"KeltonTemp\".tPrintSyain P ON P.Syain = F.Syain AND P.RowID = F.RowID"
                               " INNER JOIN \"mKinyuuSiten.db\" B ON B.SearchKey = F.FuriSakiCD"
                               " INNER JOIN \"mKinyuuKikan.db\" K ON K.SearchKey = B.KinyuuKey"
                               " WHERE F.SikyuKbn = :Kind AND F.SikyuHouhou = 0 ORDER BY ")
                    + funcFuriSakiOrder(c.sortKind));
    q.bind(QStringLiteral("Kind"), c.kind);
    q.open();
    QList<int> people;
    QSet<int> seen;
    for (; !q.eof(); q.next()) {
        const int key = q.field(QStringLiteral("SearchKey")).asInteger();
        if (!seen.contains(key)) {
            seen.insert(key);
            people << key;
        }
    }
    if (people.isEmpty())
        return {};

    if (c.kai == engine::currentRound(c.kind) && !engine::readKakutei().closed(c.kind, c.kai)) {
        EngineProgress progress(int(people.size()));
        for (int key : people) {
            funcReCalcAlone(key, c.kind == 1 ? 2 : 1, c.caption);
            progress.step(QStringLiteral("明細データの更新中です。しばらくお待ち下さい。"));
        }
    }
    // The file's amounts, so that the list shows what the bank is asked to pay.
    const auto amounts = funcFBRowAmounts(c.kind, c.kai, people);
    QHash<int, TFBSource> sources;
    QList<TFuriKomiRow> out;
    for (q.first(); !q.eof(); q.next()) {
        const int key = q.field(QStringLiteral("SearchKey")).asInteger();
        const int rowID = q.field(QStringLiteral("RowID")).asInteger();
        const std::int64_t yen = amounts.value({key, rowID});
        if (yen <= 0)
            continue;
        const int moto = q.field(QStringLiteral("FuriMotoCD")).asInteger();
        if (!sources.contains(moto))
            sources.insert(moto, funcFBSourceRead(moto));
        const TFBSource& s = sources[moto];
        TFuriKomiRow r;
        r.FuriMotoCD1 = moto;
        r.FuriMoto = s.KinyuuMei + u' ' + s.SitenMei;
        r.Kubun = s.FurikomiKubun == 0 ? QStringLiteral("電信扱い") : QStringLiteral("文書扱い");
        r.FuriSaki = q.field(QStringLiteral("KinyuuMei")).asString() + u' '
                     + q.field(QStringLiteral("SitenMei")).asString();
        r.KouzaNO = q.field(QStringLiteral("KouzaNO")).asString();
        r.KouzaKN = q.field(QStringLiteral("KouzaKN")).asString();
        r.KouzaNM = q.field(QStringLiteral("KouzaNM")).asString();
        r.FuriKomi = yen;
        r.YokinKind = kindText(s.YokinKind);
        r.KouzaSyumoku = kindText(q.field(QStringLiteral("KouzaSyumoku")).asInteger());
        out.append(r);
    }
    return out;
}

void procFurikomiTableWrite(const QList<TFuriKomiRow>& rows)
{
    db::TableDef def;
    def.name = QLatin1String(kFuriKomi);
    def.fields = {db::fInteger(QStringLiteral("FuriMotoCD1")), db::fString(QStringLiteral("FuriMoto"), 42),
                  db::fString(QStringLiteral("Kubun"), 8),         db::fString(QStringLiteral("FuriSaki"), 42),
                  db::fInteger(QStringLiteral("Kuchisuu")),        db::fString(QStringLiteral("KouzaNO"), 8),
                  db::fString(QStringLiteral("KouzaKN"), 20),      db::fString(QStringLiteral("KouzaNM"), 20),
                  db::fCurrency(QStringLiteral("FuriKomi")),       db::fString(QStringLiteral("YokinKind"), 4),
                  db::fString(QStringLiteral("KouzaSyumoku"), 4),  db::fInteger(QStringLiteral("RowNo"))};
    temp().createTable(def, true);
    db::Transaction tx(temp());
    db::Table t(temp(), def.name);
    int n = 0;
    for (const TFuriKomiRow& r : rows) {
        t.append();
        t.field(0).setAsInteger(r.FuriMotoCD1);
        t.field(1).setAsString(r.FuriMoto);
        t.field(2).setAsString(r.Kubun);
        t.field(3).setAsString(r.FuriSaki);
        t.field(4).setAsInteger(r.Kuchisuu);
        t.field(5).setAsString(r.KouzaNO);
        t.field(6).setAsString(r.KouzaKN);
        t.field(7).setAsString(r.KouzaNM);
        t.field(8).setAsCurrency(double(r.FuriKomi));
        t.field(9).setAsString(r.YokinKind);
        t.field(10).setAsString(r.KouzaSyumoku);
        t.field(11).setAsInteger(++n);
        t.post();
    }
    t.close();
    tx.commit();
}

void procFurikomiTablesDelete()
{
    dropTable(kFuriKomi);
    dropTable(kPrintSyain);
}

QHash<int, TFuriKomiTotal> funcFurikomiAccountTotals(const QList<TFuriKomiRow>& rows)
{
    QHash<int, TFuriKomiTotal> out;
    for (const TFuriKomiRow& r : rows) {
        TFuriKomiTotal& t = out[r.FuriMotoCD1];
        t.count += r.Kuchisuu;
        t.amount += r.FuriKomi;
    }
    return out;
}

TTextLines funcFurikomiText(const QList<TFuriKomiRow>& rows, int sortKind)
{
    TTextLines lines;
    lines.AddLine({QStringLiteral("振込先金融機関"), QStringLiteral("種類"), QStringLiteral("振込区分"),
                   QStringLiteral("口数"), QStringLiteral("口座番号"), QStringLiteral("口座名"),
                   QStringLiteral("口座名カナ"), QStringLiteral("振込金額")});
    const bool groups = sortKind <= 2;
    const auto totals = funcFurikomiAccountTotals(rows);
    int count = 0;
    std::int64_t sum = 0;
    for (int i = 0; i < rows.size(); ++i) {
        const TFuriKomiRow& r = rows.at(i);
        if (groups && (i == 0 || rows.at(i - 1).FuriMotoCD1 != r.FuriMotoCD1)) {
            const TFuriKomiTotal t = totals.value(r.FuriMotoCD1);
            lines.Text(r.FuriMoto).Text(r.YokinKind).Text(r.Kubun).Number(QString::number(t.count));
            lines.Text(QString()).Text(QString()).Text(QString()).Number(QString::number(t.amount));
            lines.EndLine();
        }
        lines.Text(r.FuriSaki).Text(r.KouzaSyumoku).Text(QString()).Text(QString()).Text(r.KouzaNO);
        lines.Text(r.KouzaNM).Text(r.KouzaKN).Number(QString::number(r.FuriKomi));
        lines.EndLine();
        count += r.Kuchisuu;
        sum += r.FuriKomi;
    }
    lines.Text(QStringLiteral("合  計")).Text(QString()).Text(QString()).Number(QString::number(count));
    lines.Text(QString()).Text(QString()).Text(QString()).Number(QString::number(sum));
    lines.EndLine();
    return lines;
}

}  // namespace wd::payreports
