/*
 * Supplies the list of tables an engine run opens and keeps what the run has read: the pay items
 * of mKoumoku and the layouts built with them. Change stamps decide whether a kept copy still
 * holds: refreshItems compares the stamp of one table, keptLayout and keepLayout those of three.
 * resetRun drops both caches, so the next run reads afresh whatever the stamps say. Serial numbers
 * let a reader that holds derived data notice a reload. The module has one owner, programModule,
 * and dmMeisai is a plain pointer to the same object.
 */
#include "engine/dmMeisai.h"

#include "platform/db/Query.h"

#include <memory>

namespace wd {

TdmMeisai* dmMeisai = nullptr;

TdmMeisai::TdmMeisai() = default;
TdmMeisai::~TdmMeisai() = default;

const std::vector<TdmMeisai::RunTable>& TdmMeisai::runTables()
{
    // A null name marks a year edition, which tableNameOf resolves. Two entries may name one file,
    // as tblMeisai and tblMeisaiWork do with tMeisai.DB, so that each has its own cursor.
    static const std::vector<RunTable> tables = {
        {&TdmMeisai::tblMeisaiKmkPoint, "Kelton", "tMeisaiKmkPoint.DB"},
        {&TdmMeisai::qrySKostu, "Kelton", "tSTukin.DB"},
        {&TdmMeisai::tblKostu, "KeltonKubun", nullptr},
        {&TdmMeisai::tblKoyouRyogakuhyo, "KeltonKubun", "tKoyouRyogakuhyo.db"},
        {&TdmMeisai::tblGensenZeigakuKyuyoMM, "KeltonKubun", nullptr},
        {&TdmMeisai::tblGensenZeigakuSyoyo, "KeltonKubun", nullptr},
        {&TdmMeisai::tblFuyouSet, "Kelton", "tFuyouSet.DB"},
        {&TdmMeisai::tblKeisanTanka, "Kelton", "mKeisanT.db"},
        {&TdmMeisai::tblKeisanTankaObj, "Kelton", "tKeiTObj.db"},
        {&TdmMeisai::tblMeisaiDesign, "Kelton", "tMeisaiDesign.DB"},
        {&TdmMeisai::tblYukyu, "Kelton", "tYukyu.DB"},
        {&TdmMeisai::qryKoumoku, "Kelton", "mKoumoku.db"},
        {&TdmMeisai::tblSyain, "Kelton", "mSyain.DB"},
        {&TdmMeisai::qrySKoteiTanka, "Kelton", "tSKoteiT.DB"},
        {&TdmMeisai::qrySFurikomi, "Kelton", "tSFuri.DB"},
        {&TdmMeisai::tblKakutei, "Kelton", "tKakutei.DB"},
        {&TdmMeisai::tblMeisai, "Kelton", "tMeisai.DB"},
        {&TdmMeisai::tblMeisaiWork, "Kelton", "tMeisai.DB"},
        {&TdmMeisai::tblMeisaiInput, "Kelton", "tMeisaiInput.DB"},
        {&TdmMeisai::tblNenchoMeisai, "Kelton", "tNenchoMeisai.DB"},
        {&TdmMeisai::tblNenchoData, "Kelton", "tNenchoData.DB"},
        {&TdmMeisai::tblSyaho, "Kelton", "tSyaho.db"},
        {&TdmMeisai::qryFamily, "Kelton", "tFamily.DB"},
        {&TdmMeisai::tblSCalcu, "Kelton", "tSyoyoCalcu.DB"},
        {&TdmMeisai::tblTaihi, "Kelton", "tTaihiKbn.DB"},
        {&TdmMeisai::tblBMFree, "Kelton", "tBMFree.DB"},
        {&TdmMeisai::tblKoteiT, "Kelton", "tKoteiT.DB"},
        {&TdmMeisai::qryBeforeMeisai, "Kelton", "tBeforeMeisai.DB"},
        {&TdmMeisai::tblKmkLink, "Kelton", "tKmkLink.DB"},
        {&TdmMeisai::tblHoken, "Kelton", "tHoken.DB"},
        {&TdmMeisai::tblBeforeMeisai, "Kelton", "tBeforeMeisai.DB"},
        {&TdmMeisai::tblBeforeHoken, "Kelton", "tBeforeHoken.DB"},
        {&TdmMeisai::tblReCount, "Kelton", "mReCount.db"},
    };
    return tables;
}

QString TdmMeisai::tableNameOf(const RunTable& t) const
{
    if (t.tableName)
        return QString::fromLatin1(t.tableName);
    if (t.table == &TdmMeisai::tblKostu)
        return KostuTableName;
    if (t.table == &TdmMeisai::tblGensenZeigakuKyuyoMM)
        return GensenKyuyoTableName;
    // Reached by elimination: of the three null entries in runTables, tblGensenZeigakuSyoyo is the
    // one left. A further null entry needs its own test above, or it would get the bonus table's
    // name.
    return GensenSyoyoTableName;
}

void TdmMeisai::resetRun()
{
    SyainFound = YukyuFound = HokenFound = MeisaiFound = InputFound = false;
    Layout = TLayoutKeys();
    items_.clear();
    signs_.clear();
    // Makes the next refreshItems read even if the table's stamp is unchanged; otherwise the
    // emptied hashes would pass for current.
    itemsRead_ = false;
    layouts_.clear();
    ++keptSerial_;
    ++runSerial_;
}

TdmMeisai::LayoutStamps TdmMeisai::layoutStamps()
{
    // Filled by position, so the order must stay that of the members design, order, items.
    return {tblMeisaiDesign.changeStamp(), tblMeisaiKmkPoint.changeStamp(), qryKoumoku.changeStamp()};
}

const TdmMeisai::KeptLayout* TdmMeisai::keptLayout(int designKey)
{
    if (layouts_.isEmpty())
        return nullptr;
    const LayoutStamps now = layoutStamps();
    if (!(now == layoutsStamps_)) {
        // One changed table drops the whole set, because the stamps are held once for the set and
        // not per layout. layoutsStamps_ stays old here; keepLayout renews it with the next layout
        // it stores.
        layouts_.clear();
        ++keptSerial_;
        return nullptr;
    }
    const auto it = layouts_.constFind(designKey);
    // The pointer leads into layouts_, so use it before the next keepLayout or resetRun, or a
    // keptLayout call that finds a changed stamp.
    return it == layouts_.constEnd() ? nullptr : &*it;
}

void TdmMeisai::keepLayout(const TLayoutKeys& keys, const TMKoumoku& koumoku)
{
    const LayoutStamps now = layoutStamps();
    if (!(now == layoutsStamps_)) {
        // Older layouts must go before the new stamps are recorded, or they would count as current
        // again.
        layouts_.clear();
        layoutsStamps_ = now;
    }
    layouts_.insert(keys.designKey, {keys, koumoku});
    ++keptSerial_;
}

void TdmMeisai::refreshItems()
{
    const db::ChangeStamp now = qryKoumoku.changeStamp();
    if (!itemsRead_ || !(now == itemsStamp_)) {
        items_.clear();
        signs_.clear();
        // The fields the items need, by a query of them alone in the
        // table's own order: the whole rows of a wide table cost several
        // times as much.
        db::Query q(qryKoumoku.database(),
                    QStringLiteral("SELECT SearchKey, ItemMei, ItemGroup, ItemAttr, ItemTani, KisoKubun, SyukeiKubun, "
                                   "KeisanKubun, ItemKind, HasuuKubun, HasuuKubun2, SyahoKubun, KazeiKubun, "
                                   "HousyuGetugaku, GetugakuHenkou, KoyouHoken, SyouyoKeisan, KyuShikyuObj, "
                                   "KyuKoujoObj, KeisanSikiTrue, KeisanSikiFalse, JyoukenSiki, ItemSign, ShikyuKubun, "
                                   "HiwariKeisan FROM %1 ORDER BY SearchKey")
                        .arg(qryKoumoku.tableName()));
        q.open();
        // The numbers are positions in the SELECT list, so a column added or moved there shifts
        // those behind it: HousyuGetugaku is 13, GetugakuHenkou 14, KoyouHoken 15.
        const db::Field searchKey = q.field(0), itemMei = q.field(1), itemGroup = q.field(2), itemAttr = q.field(3),
                        itemTani = q.field(4), kisoKubun = q.field(5), syukeiKubun = q.field(6),
                        keisanKubun = q.field(7), itemKind = q.field(8), hasuu = q.field(9), hasuu2 = q.field(10),
                        syahoKubun = q.field(11), kazei = q.field(12), housyu = q.field(13), getugaku = q.field(14),
                        koyou = q.field(15), syouyo = q.field(16), kyuShikyu = q.field(17), kyuKoujo = q.field(18),
                        sikiTrue = q.field(19), sikiFalse = q.field(20), jyouken = q.field(21),
                        itemSign = q.field(22), shikyuKubun = q.field(23), hiwari = q.field(24);
        for (; !q.eof(); q.next()) {
            TItemDef d;
            d.ItemMei = itemMei.asString();
            d.ItemGroup = itemGroup.asInteger();
            d.ItemAttr = itemAttr.asInteger();
            d.ItemTani = itemTani.asInteger();
            d.KisoKubun = kisoKubun.asInteger();
            d.SyukeiKubun = syukeiKubun.asInteger();
            d.KeisanKubun = keisanKubun.asInteger();
            d.ItemKind = itemKind.asInteger();
            d.HasuuKubun = hasuu.asInteger();
            d.HasuuKubun2 = hasuu2.asInteger();
            d.SyahoKubun = syahoKubun.asInteger();
            d.KazeiKubun = kazei.asBoolean();
            d.HousyuGetugaku = housyu.asBoolean();
            d.GetugakuHenkou = getugaku.asBoolean();
            d.KoyouHoken = koyou.asBoolean();
            d.SyouyoKeisan = syouyo.asBoolean();
            d.KyuShikyuObj = kyuShikyu.asBoolean();
            d.KyuKoujoObj = kyuKoujo.asBoolean();
            d.KeisanSikiTrue = sikiTrue.asString();
            d.KeisanSikiFalse = sikiFalse.asString();
            d.JyoukenSiki = jyouken.asString();
            d.ItemSign = itemSign.asString();
            d.ShikyuKubun = shikyuKubun.asInteger();
            d.HiwariKeisan = hiwari.asBoolean();
            const int key = searchKey.asInteger();
            // Must come before the move below, which takes the sign out of d. If two items share a
            // sign the later row replaces the earlier: of keys 5 and 9, keyOfSign gives 9.
            if (!d.ItemSign.isEmpty())
                signs_.insert(d.ItemSign, key);
            items_.insert(key, std::move(d));
        }
        // The stamp and the flag are set after the loop, so a read that raises leaves the items
        // marked as out of date and the next call starts over.
        itemsStamp_ = qryKoumoku.changeStamp();
        itemsRead_ = true;
        // One counter for the whole process, so two modules cannot show the same number for
        // different reads. The first read gets 1, which leaves 0 for a module that has read
        // nothing.
        static quint64 reads = 0;
        itemsSerial_ = ++reads;
    }
}

const TItemDef* TdmMeisai::item(int key) const
{
    // The result points into items_ and ends with the next reload or resetRun.
    const auto it = items_.constFind(key);
    return it == items_.constEnd() ? nullptr : &*it;
}

namespace {
std::unique_ptr<TdmMeisai>& programModule()
{
    static std::unique_ptr<TdmMeisai> module;
    return module;
}
}  // namespace

void procMeisaiModuleCreate()
{
    if (!programModule()) {
        programModule() = std::make_unique<TdmMeisai>();
        dmMeisai = programModule().get();
    }
}

void procMeisaiModuleFree()
{
    // Cleared before the module is destroyed, so dmMeisai does not point at a dying object. A
    // later procMeisaiModuleCreate makes a new one.
    dmMeisai = nullptr;
    programModule().reset();
}

}  // namespace wd
