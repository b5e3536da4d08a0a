/*
 * Builds the texts of the year-end adjustment statement in two steps. One query fetches a wide row
 * for each employee and then corrects its refund by what is still to settle; a second function,
 * which touches no database, turns one such row into slot texts. The rows pass between them in a
 * hash by employee key, so the query's order plays no part. The year-end figures are taken as
 * stored, so a recalculation has to come before the read.
 */
#include "yearend/NenchoMeisaisyo.h"

#include "foundation/core/SysRecords.h"
#include "foundation/core/YearEndMethod.h"
#include "foundation/core/uGlobal.h"
#include "platform/db/Database.h"
#include "platform/db/Query.h"
#include "yearend/NenchoPrintKit.h"

#include <cmath>
#include <cstdlib>

namespace wd::yearend {

// The inner joins decide who gets a row: an employee whose department, post or year-end row is
// missing is absent from the result, so a caller has to check that a key is there.
QHash<int, TMeisaisyoRow> funcMeisaisyoRead(const db::Database& company, const std::vector<int>& keys)
{
    QHash<int, TMeisaisyoRow> out;
    if (keys.empty())
        return out;
    QVariantList list;
    for (int k : keys)
        list << k;
    // S.SearchKey must stay the first column, because the loop takes the hash key from field 0.
    db::Query q(company, QStringLiteral("SELECT S.SearchKey, S.SyainCD, S.SyainNM, S.Addr1, S.Addr2, B.BumonCD1,"
                                        " B.BumonCD2, B.BumonCD3, B.BumonCD4, B.BumonNM1, B.BumonNM2, B.BumonNM3,"
                                        " B.BumonNM4, B.BumonLevel, P.PostNM, N.*"
                                        " FROM \"mSyain.DB\" S"
                                        " JOIN \"mBumon.DB\" B ON B.SearchKey = S.Bumon"
                                        " JOIN \"mPost.DB\" P ON P.SearchKey = S.Post"
                                        " JOIN \"tNenchoData.DB\" N ON N.Syain = S.SearchKey"
                                        " WHERE S.SearchKey IN (:K)"));
    q.bindList(QStringLiteral("K"), list);
    // Once the rows are in, the amount left is subtracted from Kanpu, so a negative one raises the
    // refund: 5,000 with -2,000 left becomes 7,000, and with 8,000 left it becomes -3,000.
    for (q.open(); !q.eof(); q.next())
        out.insert(q.field(0).asInteger(), masters::RowValues::read(q));
    // The statement's refund is the adjustment's in all: besides what the
    // payment that settled it refunded, what a later change left to settle.
    for (const auto& [key, left] : funcNenchoOutstanding(company, funcNenchoKijunbi(KaisyaDef), keys))
        if (const auto it = out.find(key); it != out.end())
            it->set(QStringLiteral("Kanpu"), it->value(QStringLiteral("Kanpu")).toDouble() - double(left));
    return out;
}

TMeisaisyoSlots funcMeisaisyoSlots(const TMeisaisyoRow& r, int syoriNen, bool western, const QString& kaisyaMei,
                                   const TEraTable& eras)
{
    const auto y = [&](const char* name) {
        const QVariant v = r.value(QString::fromLatin1(name));
        return v.isNull() ? Yen(0) : Yen(std::llround(v.toDouble()));
    };
    const Yen kazeiKyuyo = y("KazeiKyuyo"), kazeiSyoyo = y("KazeiSyoyo"), genbutsu = y("KazeiGenbutsu"),
              zensyoku = y("KazeiZensyoku"), genzeiKyuyo = y("GenzeiKyuyo"), genzeiSyoyo = y("GenzeiSyoyo");
    // The spouse special deduction is not part of this sum; it has slot 8 to itself.
    const Yen jintei = y("KisoKoujyo") + y("HaiguKoujyo") + y("FuyouKoujyo") + y("SyogaiKoujyo") + y("SonotaKoujyo");
    const Yen kanpu = y("Kanpu");
    // The position in this array is the slot number, so an entry put in between moves all later
    // amounts to other slots.
    const Yen amounts[25] = {
        kazeiKyuyo + genbutsu + zensyoku - genzeiKyuyo,
        kazeiSyoyo - genzeiSyoyo,
        kazeiKyuyo + kazeiSyoyo + genbutsu + zensyoku - genzeiKyuyo - genzeiSyoyo,
        y("SyahoKyuyo") + y("SyahoSyoyo") + y("SyahoZensyoku"),
        y("GensenKyuyo") + y("GensenSyoyo") + y("GensenZensyoku"),
        y("KoujyoGoKingaku"),
        y("SeimeiKoujyo"),
        y("SongaiKoujyo"),
        y("HaiguTokuKoujyo"),
        y("SyahoSinkoku"),
        y("KigyouKyosai"),
        y("KisoKoujyo"),
        y("HaiguKoujyo"),
        y("FuyouKoujyo"),
        y("SyogaiKoujyo"),
        y("SonotaKoujyo"),
        jintei,
        y("SyotokuKoujyo"),
        y("SabikiKazei"),
        y("Nenzei"),
        y("JyutakuKoujyo"),
        y("NenchoNenzei"),
        0,
        0,
        kanpu >= 0 ? kanpu : -kanpu,
    };
    TMeisaisyoSlots s;
    for (int i = 0; i <= 24; ++i)
        if (i != 22 && i != 23)
            s.Slot[size_t(i)] = funcYen(amounts[i], "#,##0");
    s.Slot[25] = QString::fromUtf8(kMeisaisyoCaption);
    s.Slot[26] = funcNendoText(syoriNen, western, eras) + QStringLiteral("　");
    s.Slot[27] = kaisyaMei;
    for (int i = 0; i < 4; ++i)
        s.Slot[size_t(28 + i)] = r.s(QStringLiteral("BumonNM%1").arg(i + 1));
    s.Slot[32] = r.s(QStringLiteral("SyainCD"));
    s.Slot[33] = r.s(QStringLiteral("SyainNM")) + QStringLiteral("　様");
    // Slot 24 holds the amount without its sign, so this caption alone tells the direction: a
    // Kanpu of -3,000 prints 3,000 under "徴収額", and 0 counts as a refund.
    s.RefundCaption = kanpu >= 0 ? QStringLiteral("還付額") : QStringLiteral("徴収額");
    return s;
}

}  // namespace wd::yearend
