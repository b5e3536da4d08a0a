/*
 * Turns the chosen transfer lines into the rows of the refund transfer list. The pairs of employee
 * and transfer row go into one work table, which the company query joins to find the account, bank
 * and branch. The employees who take part are then recalculated together, their refunds are read
 * afresh, and lines with a refund above 0 go both to the caller and into the second work table.
 * Both work tables must exist in KeltonTemp before the gathering starts, because the code here
 * only inserts into them. Employees who drop out on the way are reported as text in the caller's
 * list.
 */
#include "yearend/uKanpuFurikomiList.h"

#include "foundation/core/YearEndMethod.h"
#include "foundation/core/uGfunc.h"
#include "foundation/core/uGlobal.h"
#include "payreports/FuriSakiRows.h"
#include "payreports/PayslipSlots.h"
#include "payreports/uFBData.h"
#include "platform/db/Database.h"
#include "platform/db/Query.h"
#include "platform/db/Table.h"
#include "yearend/NenchoPrintKit.h"
#include "yearend/uKanpukinList.h"

#include <QSet>

namespace wd::yearend {

using payreports::TFuriKomiRow;

namespace {

// Only 0 reads as 普通; every other value falls to 当座. The source account and the receiving account
// both go through here.
QString kindText(int kind)
{
    return kind == 0 ? QStringLiteral("普通") : QStringLiteral("当座");
}

void printSyainWrite(const QList<QPair<int, int>>& lines)
{
    const db::Database temp(QStringLiteral("KeltonTemp"));
    db::Transaction tx(temp);
    // OR IGNORE passes over a pair that would break a uniqueness rule of the table, so a repeated
    // line does not stop the run.
    db::Query q(temp, QStringLiteral("INSERT OR IGNORE INTO tPrintSyain (Syain, RowID) VALUES (:S, :R)"));
    for (const auto& [syain, rowID] : lines) {
        q.bind(QStringLiteral("S"), syain);
        q.bind(QStringLiteral("R"), rowID);
        q.execSQL();
    }
    tx.commit();
}

void kanpuFuriWrite(const QList<TFuriKomiRow>& rows)
{
    const db::Database temp(QStringLiteral("KeltonTemp"));
    db::Transaction tx(temp);
    db::Table t(temp, QStringLiteral("tKanpuFuri"));
    // RowNo counts from 1 in the order of rows, so three transfers get 1, 2 and 3 and sorting on
    // it gives back the chosen order.
    int n = 0;
    for (const TFuriKomiRow& r : rows) {
        t.append();
        t[QStringLiteral("FuriMotoCD1")].setAsInteger(r.FuriMotoCD1);
        t[QStringLiteral("FuriMoto")].setAsString(r.FuriMoto);
        t[QStringLiteral("Kubun")].setAsString(r.Kubun);
        t[QStringLiteral("FuriSaki")].setAsString(r.FuriSaki);
        t[QStringLiteral("Kuchisuu")].setAsInteger(r.Kuchisuu);
        t[QStringLiteral("KouzaNO")].setAsString(r.KouzaNO);
        t[QStringLiteral("KouzaKN")].setAsString(r.KouzaKN);
        t[QStringLiteral("KouzaNM")].setAsString(r.KouzaNM);
        t[QStringLiteral("Kanpu")].setAsCurrency(double(r.FuriKomi));
        t[QStringLiteral("YokinKind")].setAsString(r.YokinKind);
        t[QStringLiteral("KouzaSyumoku")].setAsString(r.KouzaSyumoku);
        t[QStringLiteral("RowNo")].setAsInteger(++n);
        t.post();
    }
    t.close();
    tx.commit();
}

}  // namespace

QList<QPair<int, int>> funcKanpuFuriPairs(const QString& syainKeys, const QString& rowIDs)
{
    const QStringList keys = syainKeys.split(u',');
    const QStringList ids = rowIDs.split(u',');
    QList<QPair<int, int>> out;
    // Pairs are matched by position and stop at the shorter list. With "10,x,12" and "1,2,3" the
    // result is (10,1) and (12,3): the bad field takes its partner with it, and the later pairs
    // stay aligned. An empty text splits into one empty field, which is no number, so it gives no
    // pair.
    for (qsizetype i = 0; i < keys.size() && i < ids.size(); ++i) {
        bool okKey = false, okID = false;
        const int key = keys[i].trimmed().toInt(&okKey);
        const int id = ids[i].trimmed().toInt(&okID);
        if (okKey && okID)
            out.append({key, id});
    }
    return out;
}

std::vector<db::TableDef> funcKanpuFuriTables()
{
    db::TableDef printSyain;
    printSyain.name = QStringLiteral("tPrintSyain");
    printSyain.fields = {db::fInteger(QStringLiteral("Syain")), db::fInteger(QStringLiteral("RowID"))};
    // The index spans both columns because one employee can have several transfer rows, and the
    // gathering joins on both.
    printSyain.indexes = {
        db::IndexDef{QStringLiteral("PrimaryIndex"), {QStringLiteral("Syain"), QStringLiteral("RowID")}}};
    db::TableDef kanpuFuri;
    kanpuFuri.name = QStringLiteral("tKanpuFuri");
    kanpuFuri.fields = {db::fInteger(QStringLiteral("FuriMotoCD1")),   db::fString(QStringLiteral("FuriMoto"), 42),
                        db::fString(QStringLiteral("Kubun"), 8),         db::fString(QStringLiteral("FuriSaki"), 42),
                        db::fInteger(QStringLiteral("Kuchisuu")),        db::fString(QStringLiteral("KouzaNO"), 8),
                        db::fString(QStringLiteral("KouzaKN"), 20),      db::fString(QStringLiteral("KouzaNM"), 20),
                        db::fCurrency(QStringLiteral("Kanpu")),          db::fString(QStringLiteral("YokinKind"), 4),
                        db::fString(QStringLiteral("KouzaSyumoku"), 4), db::fInteger(QStringLiteral("RowNo"))};
    return {printSyain, kanpuFuri};
}

bool procKanpuFuriDataMake(TNenchoRun& run, const TKanpuFuriChoice& c, QList<TFuriKomiRow>& rows,
                           QStringList& leftOut)
{
    // rows starts afresh, while leftOut is only added to, so the caller's earlier entries stay.
    // With no line or no account chosen, the run succeeds with an empty list and touches no work
    // table.
    rows.clear();
    if (c.Lines.isEmpty() || c.Accounts.isEmpty())
        return true;
    const db::Database company(QStringLiteral("Kelton"));
    {
        // An employee chosen with two transfer lines is picked once, so a reason for leaving him
        // out is not asked for twice.
        QList<int> chosen;
        QSet<int> seen;
        for (const auto& line : c.Lines)
            if (!seen.contains(line.first)) {
                seen.insert(line.first);
                chosen << line.first;
            }
        // The result rows made first: the refunds are those the
        // recalculation gives, whether the year-end data was entered or not.
        leftOut << run.Pick(chosen, jnNenchoData, orCode, true).LeftOut;
    }
    // This has to come before the query below, which joins tPrintSyain to keep only the chosen
    // lines.
    printSyainWrite(c.Lines);

    // The joins are inner ones: a transfer line whose branch or bank has no master row, or whose
    // employee has no year-end row, does not come back. That is why the year-end rows are made
    // before this point.
    db::Query q(company,
                QStringLiteral("SELECT DISTINCT S.SearchKey, S.SyainCD, S.SyainNM, S.NenchoSyori, S.KabusokuOverKbn, S.NyusyaDay,"
                               " S.SyugyoKbn, S.TaisyokuDay,"
                               " F.RowID, F.FuriMotoCD, F.KouzaSyumoku, F.KouzaNO, F.KouzaNM, F.KouzaKN,"
                               " K.KinyuuCode, K.KinyuuMei, B.SitenCode, B.SitenMei"
                               " FROM \"mSyain.DB\" S JOIN \"tSFuri.DB\" F ON F.Syain = S.SearchKey"
                               " JOIN \"KeltonTemp\".tPrintSyain P ON P.Syain = F.Syain AND P.RowID = F.RowID"
                               " JOIN \"mKinyuuSiten.db\" B ON B.SearchKey = F.FuriSakiCD"
                               " JOIN \"mKinyuuKikan.db\" K ON K.SearchKey = B.KinyuuKey"
                               " JOIN \"tNenchoData.DB\" N ON N.Syain = S.SearchKey"
                               " WHERE F.SikyuKbn = 0 AND F.FuriMotoCD IN (:Accounts) AND ")
                    + payreports::funcRangeCondition(c.Range, 2) + QStringLiteral(" ORDER BY ")
                    + payreports::funcFuriSakiOrder(c.SortKind));
    q.bindList(QStringLiteral("Accounts"), payreports::funcBoundList(c.Accounts));
    q.bindDateTime(QStringLiteral("TaiDay0"), 0);
    q.bindDateTime(QStringLiteral("TaiDay"), c.LastClosing);
    q.bind(QStringLiteral("Kind"), 2);
    // The query's values are kept here because the refund amount is known only after the
    // recalculation, which in turn needs the full list of employees. The vector also keeps the
    // chosen order.
    struct Line {
        int syain, moto, syumoku;
        QString no, nm, kn, saki, who;
    };
    std::vector<Line> lines;
    std::vector<int> people;
    QSet<int> seen;
    const TDateTime kijunbi = funcNenchoKijunbi(KaisyaDef);
    const std::map<int, qint64> outstanding = funcNenchoOutstanding(company, kijunbi);
    for (q.open(); !q.eof(); q.next()) {
        // Refunded on his own by the method his adjustment takes, or by what
        // his finalised settlement left.
        const int key = q.field(QStringLiteral("SearchKey")).asInteger();
        // The query itself is handed over, so the columns the method is decided from must stay in
        // the select list above.
        const int method = funcNenchoHouhou(q, kijunbi);
        const int settle = q.field(QStringLiteral("KabusokuOverKbn")).asInteger();
        // A missing hire date is passed on as 0.
        const TDateTime hired = q.field(QStringLiteral("NyusyaDay")).isNull()
                                    ? 0
                                    : q.field(QStringLiteral("NyusyaDay")).asDateTime();
        if (!funcKanpuTaisyo(method, settle, hired, run.Dates(), funcNenchoOutstandingOf(outstanding, key)))
            continue;
        lines.push_back({key, q.field(QStringLiteral("FuriMotoCD")).asInteger(),
                         q.field(QStringLiteral("KouzaSyumoku")).asInteger(),
                         q.field(QStringLiteral("KouzaNO")).asString(), q.field(QStringLiteral("KouzaNM")).asString(),
                         q.field(QStringLiteral("KouzaKN")).asString(),
                         q.field(QStringLiteral("KinyuuMei")).asString() + u' '
                             + q.field(QStringLiteral("SitenMei")).asString(),
                         funcTrim(q.field(QStringLiteral("SyainCD")).asString()) + u' '
                             + funcTrim(q.field(QStringLiteral("SyainNM")).asString())});
        // Each employee goes into people once, however many lines he has, so that he is
        // recalculated once; all his lines stay in lines.
        if (!seen.contains(key)) {
            seen.insert(key);
            people.push_back(key);
        }
    }
    if (lines.empty())
        return true;
    const QList<int> keys(people.begin(), people.end());
    // Read before the recalculation on purpose: comparing it with the later reading shows whose
    // refund disappeared.
    const QHash<int, std::int64_t> stored = funcKanpuRead(company, keys);
    // On failure rows is still empty and tKanpuFuri unwritten, but leftOut may already hold
    // entries.
    if (!run.Recalc(people))
        return false;
    const QHash<int, std::int64_t> kanpu = funcKanpuRead(company, keys);
    QHash<int, payreports::TFBSource> sources;
    QSet<int> named;
    for (const Line& l : lines) {
        // Only a refund is transferred; one the recalculation took away is
        // named instead.
        if (kanpu.value(l.syain) <= 0) {
            // With 12,000 stored and 0 after the recalculation the employee is named, once even if
            // he has two lines. With 0 before and after, he drops out without a word, as there was
            // no refund to lose.
            if (stored.value(l.syain) > 0 && !named.contains(l.syain)) {
                named.insert(l.syain);
                leftOut << l.who + QStringLiteral("：再計算の結果、還付金がありません");
            }
            continue;
        }
        // The details of a source account are read once and shared by all lines that draw on it.
        if (!sources.contains(l.moto))
            sources.insert(l.moto, payreports::funcFBSourceRead(l.moto));
        // The reference points into the hash, so it must not be held across a later insert; it is
        // used only within this pass.
        const payreports::TFBSource& s = sources[l.moto];
        TFuriKomiRow r;
        r.FuriMotoCD1 = l.moto;
        r.FuriMoto = s.KinyuuMei + u' ' + s.SitenMei;
        r.Kubun = s.FurikomiKubun == 0 ? QStringLiteral("電信扱い") : QStringLiteral("文書扱い");
        r.FuriSaki = l.saki;
        r.KouzaNO = l.no;
        r.KouzaKN = l.kn;
        r.KouzaNM = l.nm;
        r.FuriKomi = kanpu.value(l.syain);
        r.YokinKind = kindText(s.YokinKind);
        r.KouzaSyumoku = kindText(l.syumoku);
        rows.append(r);
    }
    // Reached with empty rows too, when no refund is left; then nothing is appended.
    kanpuFuriWrite(rows);
    return true;
}

}  // namespace wd::yearend
