/*
 * Chooses the employees a company reports to municipalities for a year and turns them into the
 * groups of the materials and the slots of the summary sheet. One query joins employees to
 * municipalities in order of municipality code, and its loop then drops rows by leaving date and
 * year-end selection. The grouping code relies on that order, since it compares a row only with
 * the last group made. The sheet data is read once for the company; filling the slots of a sheet
 * needs no further database access.
 */
#include "yearend/uShiharaiHokokusyo.h"

#include "foundation/core/uGfunc.h"
#include "payreports/PayslipSlots.h"
#include "platform/core/cp932.h"
#include "platform/db/Database.h"
#include "platform/db/Query.h"
#include "yearend/NenchoPrintKit.h"

#include <QSet>

namespace wd::yearend {

namespace {

// The selection and funcHokokuLeft share this test, so a change here alters who is listed, the
// leaver counts and the status text together.
bool leaverKbn(int syugyoKbn)
{
    return syugyoKbn == 1 || syugyoKbn == 2 || syugyoKbn == 5;
}

}  // namespace

std::vector<THokokuSyain> funcHokokuSyain(const db::Database& company, const QList<int>* towns, bool unset,
                                          bool withLeavers, int syoriNen, const TNenchoDateRec& dates)
{
    QList<int> keys;
    if (towns)
        keys = *towns;
    // Key 0 is taken out even when the caller lists it, so that unset alone decides on the
    // placeholder and it is not bound twice.
    keys.removeAll(0);
    if (unset)
        keys << 0;
    // The employees of no municipality stand with the placeholder row.
    QString sql = QStringLiteral(
        "SELECT S.SearchKey, S.SyainCD, S.SyainNM, S.SyugyoKbn, S.TaisyokuDay, S.NenchoSyori, S.NyusyaDay,"
        " C.SearchKey, C.SichousonCode, C.SichousonMei, C.ShiteiNo,"
        " EXISTS (SELECT 1 FROM \"tMeisai.DB\" M WHERE M.SyainKey = S.SearchKey)"
        " FROM \"mSyain.DB\" S JOIN \"mSichou.db\" C ON C.SearchKey = COALESCE(S.Town, 0)");
    if (towns)
        sql += QStringLiteral(" WHERE C.SearchKey IN (:Towns)");
    else if (!unset)
        sql += QStringLiteral(" WHERE C.SearchKey <> 0");
    sql += QStringLiteral(" ORDER BY C.SichousonCode, S.SyainCD, S.SearchKey");
    db::Query q(company, sql);
    if (towns) {
        // An empty list means no municipality, unlike a null one, and returns before the query is
        // opened.
        if (keys.isEmpty())
            return {};
        q.bindList(QStringLiteral("Towns"), payreports::funcBoundList(keys));
    }
    const TDateTime endPrev = encodeDate(syoriNen - 1, 12, 31);
    const TDateTime end = encodeDate(syoriNen, 12, 31);
    std::vector<THokokuSyain> out;
    for (q.open(); !q.eof(); q.next()) {
        const int syugyo = q.field(3).isNull() ? 0 : q.field(3).asInteger();
        const TDateTime left = q.field(4).isNull() ? 0 : q.field(4).asDateTime();
        const bool leaver = leaverKbn(syugyo);
        // True for a payslip of any year, since the subquery has no date condition.
        const bool paid = q.field(11).asBoolean();
        // For 2018 with leavers, one gone on 31 December 2017 stays out unless he has a payslip,
        // and one gone on 1 January 2018 is in. Without leavers, 31 December 2018 drops him and 1
        // January 2019 keeps him. A leaver with no date has left = 0, which keeps him in the first
        // case and drops him in the second.
        const bool reported = withLeavers ? !(leaver && left > 0 && left <= endPrev && !paid)
                                          : !leaver || left > end;
        if (!reported)
            continue;
        const int method = q.field(5).isNull() ? 0 : q.field(5).asInteger();
        const TDateTime hired = q.field(6).isNull() ? 0 : q.field(6).asDateTime();
        if (!funcNenchoTaisyo(method, hired, dates))
            continue;
        THokokuSyain s;
        s.SearchKey = q.field(0).asInteger();
        s.SyainCD = q.field(1).asString();
        s.SyainNM = q.field(2).asString();
        s.SyugyoKbn = syugyo;
        s.TaisyokuDay = left;
        s.Town = q.field(7).asInteger();
        s.SichousonCode = q.field(8).asString();
        s.SichousonMei = q.field(9).asString();
        s.ShiteiNo = q.field(10).asString();
        out.push_back(std::move(s));
    }
    return out;
}

bool funcHokokuLeft(int syugyoKbn, TDateTime taisyokuDay, int syoriNen)
{
    return leaverKbn(syugyoKbn) && taisyokuDay <= encodeDate(syoriNen, 12, 31);
}

QString funcSyugyoStatus(int syugyoKbn, TDateTime taisyokuDay, int syoriNen)
{
    // Leaving is tested first; a leaver whose date lies after the end of the year passes all the
    // tests and counts as 在職.
    if (funcHokokuLeft(syugyoKbn, taisyokuDay, syoriNen))
        return syugyoKbn == 5 ? QStringLiteral("死亡退職") : QStringLiteral("退職");
    if (syugyoKbn == 6)
        return QStringLiteral("育児休暇");
    if (syugyoKbn == 3 || syugyoKbn == 4)
        return QStringLiteral("休職");
    return QStringLiteral("在職");
}

QString funcTownCodeText(const QString& code)
{
    return code == QLatin1String(kTownUnsetCode) ? QStringLiteral("　　 未設定") : code;
}

std::vector<TShiryoGroup> funcShiryoGroups(const std::vector<THokokuSyain>& rows)
{
    std::vector<TShiryoGroup> out;
    for (const THokokuSyain& s : rows) {
        if (out.empty() || out.back().Code != s.SichousonCode)
            out.push_back({s.SichousonCode, s.SichousonMei, 0});
        ++out.back().Count;
    }
    return out;
}

QString funcSeirekiToWareki(const TEraTable& eras, int style, TDateTime date)
{
    const TEra* e = eras.ofDate(date);
    if (!e)
        return {};
    int y = 0, m = 0, d = 0;
    decodeDate(date, y, m, d);
    // With a hosei of 1988, a date in 2018 gives 30.
    const QString digits = QString::number(y - e->hosei);
    return style != 0 ? digits : e->name + digits;
}

TSoukatsuData funcSoukatsuData(const db::Database& company, const QList<int>& towns, const TSoukatsuChoice& c,
                               const TKaisyaDef& kaisya, const TNenchoDateRec& dates)
{
    TSoukatsuData data;
    const int year = kaisya.SyoriNen;
    // Leavers are read whatever the dialog chose, because the sheets count them even when the
    // company total leaves them out.
    const std::vector<THokokuSyain> all = funcHokokuSyain(company, nullptr, c.Unset, true, year, dates);
    // No towns are passed, so the total covers the whole company and not just the chosen
    // municipalities; employees of the placeholder count only with Unset.
    data.Total = c.AllRecipients ? int(all.size())
                                 : int(funcHokokuSyain(company, nullptr, c.Unset, false, year, dates).size());
    QSet<int> chosen(towns.begin(), towns.end());
    if (c.Unset)
        chosen.insert(0);
    else
        chosen.remove(0);
    // The rows of one municipality stand together (by code, then key).
    for (const THokokuSyain& s : all) {
        if (!chosen.contains(s.Town))
            continue;
        if (data.Towns.empty() || data.Towns.back().Town != s.Town)
            data.Towns.push_back({s.Town, s.SichousonCode, s.SichousonMei, s.ShiteiNo, 0, 0});
        TSoukatsuTown& t = data.Towns.back();
        ++t.Count;
        if (funcHokokuLeft(s.SyugyoKbn, s.TaisyokuDay, year))
            ++t.Leavers;
    }
    // The outer joins keep the tFuriGinkou row when its branch or bank has no row, so Found and
    // the two addresses do not depend on them.
    db::Query q(company, QStringLiteral("SELECT K.KinyuuMei, B.SitenMei, F.KikanAddress1, F.KikanAddress2"
                                        " FROM \"tFuriGinkou.db\" F"
                                        " LEFT JOIN \"mKinyuuSiten.db\" B ON B.SearchKey = F.KikanNo"
                                        " LEFT JOIN \"mKinyuuKikan.db\" K ON K.SearchKey = B.KinyuuKey"
                                        " WHERE F.SearchKey = :Key"));
    q.bind(QStringLiteral("Key"), kaisya.ResiTaxNo);
    q.open();
    if (!q.eof()) {
        data.Bank.Found = true;
        data.Bank.KinyuuMei = q.field(0).asString();
        data.Bank.SitenMei = q.field(1).asString();
        data.Bank.Address1 = q.field(2).asString();
        data.Bank.Address2 = q.field(3).asString();
    }
    return data;
}

std::array<QString, kSoukatsuSlots> funcSoukatsuSlots(const TKaisyaDef& k, const TSoukatsuTown& town, int total,
                                                      const TSoukatsuChoice& c, const TSoukatsuBank& bank,
                                                      const TEraTable& eras)
{
    std::array<QString, kSoukatsuSlots> s{};
    if (town.SichousonCode != QLatin1String(kTownUnsetCode)) {
        // The length is in CP932 bytes, where a full-width character takes two: five such
        // characters fill the first slot, and a sixth moves to the second.
        if (cp932::byteLength(town.SichousonMei) <= 10) {
            s[0] = town.SichousonMei;
        } else {
            s[0] = funcMidByte(town.SichousonMei, 1, 10);
            s[1] = funcMidByte(town.SichousonMei, 11, 20);
        }
    }
    if (c.PrintMakeDay && c.MakeDay > 0) {
        int y = 0, m = 0, d = 0;
        decodeDate(c.MakeDay, y, m, d);
        s[2] = funcSeirekiToWareki(eras, 0, c.MakeDay);
        s[3] = QString::asprintf("%2d", m);
        s[4] = QString::asprintf("%2d", d);
    }
    const bool corporate = c.DataKbn == 0;
    s[5] = corporate ? recordText(k.KaisyaKana) : recordText(k.BShimeiKN);
    s[6] = corporate ? recordText(k.KaisyaMei) : recordText(k.BShimei);
    s[7] = recordText(k.KaisyaMei);
    // The first part is trimmed before joining so that its trailing blanks neither stand inside
    // the address nor use up the limit of 50.
    s[8] = funcLeftStr(funcTrim(funcTrim(recordText(k.AddressKana1)) + recordText(k.AddressKana2)), 50);
    s[9] = recordText(k.Address1);
    s[10] = recordText(k.Address2);
    s[11] = recordText(k.PostCode);
    // For an individual this name already stands in slot 6.
    s[13] = corporate ? recordText(k.BShimei) : QString();
    s[14] = recordText(k.CSyozokuMei1);
    s[15] = recordText(k.CSyozokuMei2);
    s[16] = recordText(k.CShimei);
    s[17] = recordText(k.Tel);
    s[20] = funcMidByte(recordText(k.BSyumoku), 1, 16);
    s[21] = funcMidByte(recordText(k.BSyumoku), 17, 30);
    s[28] = funcMidByte(recordText(k.ZeimusyoMei), 1, 14);
    s[29] = c.PayKbn;
    s[30] = c.Kijitu;
    if (c.PrintBank && bank.Found) {
        s[31] = bank.KinyuuMei;
        s[32] = bank.SitenMei;
        s[33] = bank.Address1;
        s[34] = bank.Address2;
    }
    // The last day of the following year decides the era: for 2018 it is 31 December 2019, which
    // gives 1 when the table starts an era in May 2019, where 1 January would give 31.
    s[36] = funcSeirekiToWareki(eras, 1, encodeDate(k.SyoriNen + 1, 12, 31));
    // The other choice leaves these slots empty. Zero leavers and a zero count print as blanks,
    // while the total prints even as 0.
    if (c.TeisyutuKbn == 0) {
        s[22] = QString::number(total);
        if (town.Leavers > 0)
            s[25] = QString::number(town.Leavers);
        if (town.Count > 0)
            s[27] = QString::number(town.Count);
        s[38] = funcSeirekiToWareki(eras, 0, encodeDate(k.SyoriNen, 1, 1));
        s[39] = QStringLiteral(" 1");
        s[40] = QStringLiteral("12");
    }
    return s;
}

std::array<QString, 13> funcNumberBoxes(const QString& number)
{
    std::array<QString, 13> boxes{};
    const QString n = number.trimmed();
    // Filling runs backwards from the last character in box 12: twelve digits leave box 0 empty,
    // and a text longer than thirteen loses its leading characters.
    for (qsizetype i = 0; i < n.size() && i < 13; ++i)
        boxes[size_t(12 - i)] = n.at(n.size() - 1 - i);
    return boxes;
}

QString funcKijituText(int sikyubi)
{
    return sikyubi == 99 ? QStringLiteral("毎月末日") : QStringLiteral("毎月") + QString::number(sikyubi) + u'日';
}

}  // namespace wd::yearend
