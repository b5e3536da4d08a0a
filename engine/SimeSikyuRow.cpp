/*
 * Carries the company's closing and pay day settings from a row of mSimeSikyu.DB into the company
 * record. Reading fills a plain TSimeSikyuRow and a second step copies that into a TKaisyaDef, so
 * a row can be read without touching the record. The overload that takes a table does both steps
 * in turn.
 */
#include "engine/SimeSikyuRow.h"

#include "platform/db/Database.h"
#include "platform/db/Table.h"

namespace wd::engine {

namespace {

// Pads the number to two digits: KyuyoSikyu with 3 gives KyuyoSikyu03, with 12 KyuyoSikyu12.
QString numbered(const char* stem, int n)
{
    return QStringLiteral("%1%2").arg(QLatin1String(stem)).arg(n, 2, 10, QLatin1Char('0'));
}

// A date field read as a day count; an empty field is 0.
TDateTime dateOf(db::Table& t, const QString& name)
{
    const db::Field f = t.field(name);
    return f.isNull() ? 0 : f.asDateTime();
}

}  // namespace

// Reads the record the table stands on and does not move it, so the caller must position the table
// first.
TSimeSikyuRow funcSimeSikyuRowRead(db::Table& t)
{
    TSimeSikyuRow r;
    r.SearchKey = t.field(QStringLiteral("SearchKey")).asInteger();
    r.Simebi = t.field(QStringLiteral("Simebi")).asInteger();
    r.Sikyubi = t.field(QStringLiteral("Sikyubi")).asInteger();
    r.SyahoNen = t.field(QStringLiteral("SyahoNen")).asInteger();
    r.KyuyoKaisiMM = t.field(QStringLiteral("KyuyoKaisiMM")).asInteger();
    r.KyuyoTaisyoMM = t.field(QStringLiteral("KyuyoTaisyoMM")).asInteger();
    r.SyahoKaisiMM = t.field(QStringLiteral("SyahoKaisiMM")).asInteger();
    // Field names count from 01 and the arrays from 0, so KyuyoSikyu01 lands in element 0. The
    // dates go through dateOf, which turns an empty field into 0.
    for (int n = 1; n <= 12; ++n) {
        r.KyuyoSikyu[n - 1] = dateOf(t, numbered("KyuyoSikyu", n));
        r.KyuyoSimebi[n - 1] = dateOf(t, numbered("KyuyoSimebi", n));
        r.SyahoMM[n - 1] = t.field(numbered("SyahoMM", n)).asInteger();
    }
    r.SyoyoKaisiKai = t.field(QStringLiteral("SyoyoKaisiKai")).asInteger();
    for (int n = 1; n <= 4; ++n) {
        r.SyoyoSikyu[n - 1] = dateOf(t, numbered("SyoyoSikyu", n));
        r.SyoyoMei[n - 1] = t.field(numbered("SyoyoMei", n)).asString();
    }
    r.SyoyoKaisuu = t.field(QStringLiteral("SyoyoKaisuu")).asInteger();
    r.SyoyoSikyu04Kbn = t.field(QStringLiteral("SyoyoSikyu04Kbn")).asBoolean();
    r.KyuyoSyoriMM = t.field(QStringLiteral("KyuyoSyoriMM")).asInteger();
    r.SyoyoSyoriKai = t.field(QStringLiteral("SyoyoSyoriKai")).asInteger();
    r.SyoukyuMM = t.field(QStringLiteral("SyoukyuMM")).asInteger();
    r.NenchoSyori = t.field(QStringLiteral("NenchoSyori")).asInteger();
    r.NenchoSikyubi = dateOf(t, QStringLiteral("NenchoSikyubi"));
    r.KabusokuOverKbn = t.field(QStringLiteral("KabusokuOverKbn")).asInteger();
    r.KabusokuAllClear = t.field(QStringLiteral("KabusokuAllClear")).asBoolean();
    r.KabusokuSikyuKbn = t.field(QStringLiteral("KabusokuSikyuKbn")).asInteger();
    r.ClearMonth = t.field(QStringLiteral("ClearMonth")).asInteger();
    return r;
}

TSimeSikyuRow funcSimeSikyuRowRead(const db::Database& company)
{
    db::Table t(company, QStringLiteral("mSimeSikyu.DB"));
    // The settings are taken from the table's first record, without a search by key.
    t.first();
    return funcSimeSikyuRowRead(t);
}

// Assigns only the members named here and leaves the rest of rec as it was. The numbered setters
// count from 1 while the row's arrays count from 0, hence n beside n - 1.
void procSimeSikyuGlobalSet(const TSimeSikyuRow& r, TKaisyaDef& rec)
{
    rec.Simebi = r.Simebi;
    rec.Sikyubi = r.Sikyubi;
    rec.SyahoNen = r.SyahoNen;
    rec.KyuyoKaisiMM = r.KyuyoKaisiMM;
    for (int n = 1; n <= 12; ++n) {
        setKyuyoSikyu(rec, n, r.KyuyoSikyu[n - 1]);
        setKyuyoSimebi(rec, n, r.KyuyoSimebi[n - 1]);
        setSyahoMM(rec, n, r.SyahoMM[n - 1]);
    }
    rec.SyahoKaisiMM = r.SyahoKaisiMM;
    rec.KyuyoTaisyoMM = r.KyuyoTaisyoMM;
    rec.SyoyoKaisiKai = r.SyoyoKaisiKai;
    for (int n = 1; n <= 4; ++n) {
        setSyoyoSikyu(rec, n, r.SyoyoSikyu[n - 1]);
        setSyoyoMei(rec, n, r.SyoyoMei[n - 1]);
    }
    rec.SyoyoKaisuu = r.SyoyoKaisuu;
    rec.KyuyoSyoriMM = r.KyuyoSyoriMM;
    rec.SyoyoSyoriKai = r.SyoyoSyoriKai;
    rec.SyoukyuMM = r.SyoukyuMM;
    rec.NenchoSyori = r.NenchoSyori;
    rec.NenchoSikyubi = r.NenchoSikyubi;
    rec.KabusokuOverKbn = r.KabusokuOverKbn;
    rec.KabusokuAllClear = r.KabusokuAllClear;
    rec.KabusokuSikyuKbn = r.KabusokuSikyuKbn;
    rec.ClearMonth = r.ClearMonth;
}

// The whole row is read before rec is first assigned, so an exception raised while reading leaves
// rec unchanged.
void procSimeSikyuGlobalSet(db::Table& t, TKaisyaDef& rec)
{
    procSimeSikyuGlobalSet(funcSimeSikyuRowRead(t), rec);
}

}  // namespace wd::engine
