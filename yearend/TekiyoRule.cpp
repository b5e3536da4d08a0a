/*
 * Turns an employee's master rows into the four remark lines of the slip and stores them. Data
 * runs from funcTekiyoInputRead through procTekiyoCreate to procTekiyoWrite, which puts the lines
 * into the tNenHkn row and hands that row on to the engine's. The spouse special deduction comes
 * from the stored tNenHkn row, so it has to be settled there before the remarks are written. The
 * processing year comes from the global KaisyaDef. The status texts and the employee list for the
 * remarks dialog are made here as well.
 */
#include "yearend/TekiyoRule.h"

#include "engine/uNencho.h"
#include "foundation/core/uGengo.h"
#include "foundation/core/uGfunc.h"
#include "foundation/core/uGlobal.h"
#include "masters/SyainList.h"
#include "platform/core/cp932.h"
#include "platform/db/Database.h"
#include "platform/db/Query.h"
#include "platform/db/Table.h"
#include "yearend/NenHkn.h"

#include <QLocale>
#include <cmath>

namespace wd::yearend {

namespace {

Yen yen(const db::Field& f) { return f.isNull() ? 0 : Yen(std::llround(f.asCurrency())); }

// "#,##0"
QString money(Yen v)
{
    return QLocale(QLocale::English).toString(v);
}

}  // namespace

TTekiyoResult procTekiyoCreate(const TTekiyoInput& in)
{
    // Slots 1 and 2 take the previous employer, slot 3 the dependants and slots 4 to 6 the
    // continuation of a long dependants text. The loop at the end packs the filled slots into the
    // four lines.
    std::array<QString, 7> t;
    if (in.ZensyokuFlg) {
        // The address depends on the name: without a company name neither is printed.
        if (!in.ZenKaisyaNM.isEmpty()) {
            t[1] = QStringLiteral("勤務先 ") + in.ZenKaisyaNM + QLatin1Char(' ');
            if (!in.ZenAddress.isEmpty())
                t[1] += QStringLiteral("住所 ") + in.ZenAddress + QLatin1Char(' ');
        }
        if (in.ZenTaisyoku > 0) {
            int y, m, d;
            decodeDate(in.ZenTaisyoku, y, m, d);
            t[2] = QStringLiteral("退職年月日 ") +
                   funcGenDtToGengo(QString::fromUtf8(kTekiyoSetCaption), 0, in.ZenTaisyoku) +
                   QStringLiteral("年%1月%2日 ").arg(m).arg(d);
        }
        const std::pair<const char*, Yen> amounts[] = {
            {"収入 ", in.ZenSyunyu}, {"社保 ", in.ZenSyaho}, {"税額 ", in.ZenSyotoku}};
        for (const auto& [label, amount] : amounts)
            if (amount != 0)
                t[2] += QString::fromUtf8(label) + money(amount) + QStringLiteral("円 ");
        // The heading goes once, on the first of the two texts that has content, so an employee
        // with amounts but no employer name still gets it.
        if (!funcTrim(t[1]).isEmpty())
            t[1] = QStringLiteral("前職 ") + t[1];
        else if (!funcTrim(t[2]).isEmpty())
            t[2] = QStringLiteral("前職 ") + t[2];
    }

    // The slip shows four dependants under 16 and four others in boxes of
    // its own; the rest and the spouse of the special deduction go here.
    const TDateTime cutOff = encodeDate(in.SyoriNen - 15, 1, 1);
    // k numbers the people written, spouse included, while young and other count those met. A
    // spouse with the deduction and five children under 16 give "(1)" for the spouse and "(2)" for
    // the fifth child.
    int k = 1, young = 0, other = 0;
    for (const TTekiyoMember& m : in.Family) {
        if (m.Gensen != 0)
            continue;
        const bool abroad = m.KyojuKbn == 0;
        const QString name = funcTrim(m.Name);
        if (m.GroupKbn == 0) {
            if (in.HaiguTokuKoujyo > 0 && !name.isEmpty()) {
                t[3] += QStringLiteral("(%1)").arg(k) + m.Name +
                        (abroad ? QStringLiteral("(配特)(非居住者) ") : QStringLiteral("(配特) "));
                ++k;
            }
            // The spouse stays out of both counts whether written or not, so the four boxes are
            // left to the other dependants.
            continue;
        }
        if (name.isEmpty())
            continue;
        // For 2025 the cut-off is 1 January 2010: a child born that day counts as 16, one born on
        // 2 January as under 16. A missing birth date is 0 and falls among those of 16 and over.
        if (m.BirthDay > cutOff) {
            if (young > 3) {
                t[3] += QStringLiteral("(%1)").arg(k) + m.Name +
                        (abroad ? QStringLiteral("(年少)(非居住者) ") : QStringLiteral("(年少) "));
                ++k;
            }
            ++young;
        } else {
            if (other > 3) {
                t[3] += QStringLiteral("(%1)").arg(k) + m.Name +
                        (abroad ? QStringLiteral("(非居住者) ") : QStringLiteral(" "));
                ++k;
            }
            ++other;
        }
    }

    TTekiyoResult r;
    const int n = cp932::byteLength(t[3]);
    // 360 bytes are three pieces of 100 and a last one of 60. Up to that the pieces start at bytes
    // 1, 101, 201 and 301; beyond it the text is not split, and its first 100 bytes are what the
    // loop below keeps.
    if (n > 360) {
        r.Cut = true;
    } else if (n > 100) {
        const QString whole = t[3];
        t[3] = funcMidByte(whole, 1, 100);
        t[4] = funcMidByte(whole, 101, std::min(n, 200));
        if (n > 200)
            t[5] = funcMidByte(whole, 201, std::min(n, 300));
        if (n > 300)
            t[6] = funcMidByte(whole, 301, n);
    }
    int line = 0;
    for (int i = 0; i < 7; ++i) {
        if (t[size_t(i)].isEmpty())
            continue;
        // With both employer texts present two lines are left. A dependants text of 250 bytes
        // makes three pieces, so its third arrives here and sets Cut.
        if (line == 4) {
            r.Cut = r.Cut || i >= 3;
            continue;
        }
        r.Tekiyo[size_t(line++)] = funcMidByte(funcTrim(t[size_t(i)]), 1, i == 6 ? 60 : 100);
    }
    return r;
}

TTekiyoInput funcTekiyoInputRead(const db::Database& company, int key, Yen haiguTokuKoujyo)
{
    TTekiyoInput in;
    in.SyoriNen = KaisyaDef.SyoriNen;
    in.HaiguTokuKoujyo = haiguTokuKoujyo;
    db::Query s(company, QStringLiteral("SELECT ZensyokuFlg, ZenKaisyaNM, ZenAddress, ZenTaisyoku, ZenSyunyu, "
                                        "ZenSyaho, ZenSyotoku FROM \"mSyain.DB\" WHERE SearchKey = :K"));
    s.bind(QStringLiteral("K"), key);
    s.open();
    // An unknown key still carries the year and the deduction passed in, but no employer and no
    // family.
    if (s.eof())
        return in;
    in.ZensyokuFlg = s.field(0).asBoolean();
    in.ZenKaisyaNM = s.field(1).asString();
    in.ZenAddress = s.field(2).asString();
    in.ZenTaisyoku = s.field(3).isNull() ? 0 : s.field(3).asDateTime();
    in.ZenSyunyu = yen(s.field(4));
    in.ZenSyaho = yen(s.field(5));
    in.ZenSyotoku = yen(s.field(6));
    // The order matters to the rule: it puts the spouse first and decides which four dependants
    // are taken as standing in the slip's boxes.
    db::Query f(company, QStringLiteral("SELECT GroupKbn, Gensen, BirthDay, Name, KyojuKbn FROM \"tFamily.DB\" "
                                        "WHERE Syain = :K ORDER BY GroupKbn, RowID"));
    f.bind(QStringLiteral("K"), key);
    for (f.open(); !f.eof(); f.next())
        in.Family.push_back({f.field(0).asInteger(), f.field(1).asInteger(),
                             f.field(2).isNull() ? 0 : f.field(2).asDateTime(), f.field(3).asString(),
                             f.field(4).asInteger()});
    return in;
}

QString funcSyugyoText(int syugyoKbn)
{
    static const char* const texts[kSyugyoKbnCount] = {"在職",           "退職(年調なし)", "退職(年調あり)",
                                                       "休職(給与なし)", "休職(給与あり)", "死亡退職",
                                                       "育児休職"};
    return syugyoKbn >= 0 && syugyoKbn < kSyugyoKbnCount ? QString::fromUtf8(texts[syugyoKbn]) : QString();
}

QList<TTekiyoSetRow> funcTekiyoSetRows(const db::Database& company, int sort)
{
    // The inner join drops an employee whose department row is missing. SearchKey as the last sort
    // key fixes the order of rows that are otherwise equal.
    db::Query q(company, QStringLiteral("SELECT S.SearchKey, S.SyainCD, S.SyainNM, S.SyugyoKbn FROM \"mSyain.DB\" S "
                                        "INNER JOIN \"mBumon.DB\" B ON (S.Bumon = B.SearchKey) ") +
                             masters::syainListOrder(sort) + QStringLiteral(", S.SearchKey"));
    QList<TTekiyoSetRow> rows;
    for (q.open(); !q.eof(); q.next())
        rows.append({q.field(0).asInteger(), funcTrim(q.field(1).asString()), q.field(2).asString(),
                     q.field(3).asInteger()});
    return rows;
}

QStringList procTekiyoWrite(const db::Database& company, const QList<int>& keys, const std::function<void()>& progress)
{
    TNenHknTables t(company);
    QStringList cut;
    // Covers all keys, and progress runs inside it: an exception from the callback also leaves
    // before the commit.
    db::Transaction tx(company);
    for (const int key : keys) {
        db::Table& n = t.nenHkn;
        const bool exists = n.locate(QStringLiteral("SearchKey"), {key});
        // Read before the row is edited. An employee without a row has no deduction yet, so his
        // spouse is not mentioned.
        const Yen haiguToku = exists ? yen(n["HaiguTokuKoujyo"]) : 0;
        const TTekiyoResult r = procTekiyoCreate(funcTekiyoInputRead(company, key, haiguToku));
        if (exists) {
            n.edit();
        } else {
            n.append();
            n["SearchKey"].setAsInteger(key);
            // Amounts of a new row start at 0 instead of null.
            for (int i = 0; i < n.fieldCount(); ++i)
                if (n.field(i).type() == db::FieldType::Currency)
                    n.field(i).setAsCurrency(0);
        }
        for (int i = 0; i < 4; ++i)
            n[QStringLiteral("Tekiyo%1").arg(i + 1)].setAsString(r.Tekiyo[size_t(i)]);
        n.post();
        procNenchoDataMirror(n, t.nenchoData, t.syain, key, true);
        if (r.Cut && t.syain.locate(QStringLiteral("SearchKey"), {key}))
            cut << funcTrim(t.syain["SyainCD"].asString()) + QStringLiteral("：") + t.syain["SyainNM"].asString();
        if (progress)
            progress();
    }
    tx.commit();
    return cut;
}

}  // namespace wd::yearend
