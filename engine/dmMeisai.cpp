#include "engine/dmMeisai.h"

#include <memory>

namespace wd {

TdmMeisai* dmMeisai = nullptr;

TdmMeisai::TdmMeisai() = default;
TdmMeisai::~TdmMeisai() = default;

const std::vector<TdmMeisai::RunTable>& TdmMeisai::runTables()
{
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
    return GensenSyoyoTableName;
}

void TdmMeisai::resetRun()
{
    SyainFound = YukyuFound = HokenFound = MeisaiFound = InputFound = false;
    Layout = TLayoutKeys();
    items_.clear();
    signs_.clear();
    itemsRead_ = false;
    layouts_.clear();
    ++keptSerial_;
    ++runSerial_;
}

TdmMeisai::LayoutStamps TdmMeisai::layoutStamps()
{
    return {tblMeisaiDesign.changeStamp(), tblMeisaiKmkPoint.changeStamp(), qryKoumoku.changeStamp()};
}

const TdmMeisai::KeptLayout* TdmMeisai::keptLayout(int designKey)
{
    if (layouts_.isEmpty())
        return nullptr;
    const LayoutStamps now = layoutStamps();
    if (!(now == layoutsStamps_)) {
        layouts_.clear();
        ++keptSerial_;
        return nullptr;
    }
    const auto it = layouts_.constFind(designKey);
    return it == layouts_.constEnd() ? nullptr : &*it;
}

void TdmMeisai::keepLayout(const TLayoutKeys& keys, const TMKoumoku& koumoku)
{
    const LayoutStamps now = layoutStamps();
    if (!(now == layoutsStamps_)) {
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
        db::Table& t = qryKoumoku;
        const auto col = [&t](const char* name) { return t.field(QString::fromLatin1(name)); };
        const db::Field searchKey = col("SearchKey"), itemMei = col("ItemMei"), itemGroup = col("ItemGroup"),
                        itemAttr = col("ItemAttr"), itemTani = col("ItemTani"), kisoKubun = col("KisoKubun"),
                        syukeiKubun = col("SyukeiKubun"), keisanKubun = col("KeisanKubun"),
                        itemKind = col("ItemKind"), hasuu = col("HasuuKubun"), hasuu2 = col("HasuuKubun2"),
                        syahoKubun = col("SyahoKubun"), kazei = col("KazeiKubun"),
                        housyu = col("HousyuGetugaku"), getugaku = col("GetugakuHenkou"),
                        koyou = col("KoyouHoken"), syouyo = col("SyouyoKeisan"), kyuShikyu = col("KyuShikyuObj"),
                        kyuKoujo = col("KyuKoujoObj"), sikiTrue = col("KeisanSikiTrue"),
                        sikiFalse = col("KeisanSikiFalse"), jyouken = col("JyoukenSiki"),
                        itemSign = col("ItemSign"), shikyuKubun = col("ShikyuKubun"), hiwari = col("HiwariKeisan");
        for (t.first(); !t.eof(); t.next()) {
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
            if (!d.ItemSign.isEmpty())
                signs_.insert(d.ItemSign, key);
            items_.insert(key, std::move(d));
        }
        t.first();
        itemsStamp_ = qryKoumoku.changeStamp();
        itemsRead_ = true;
        static quint64 reads = 0;
        itemsSerial_ = ++reads;
    }
}

const TItemDef* TdmMeisai::item(int key) const
{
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
    dmMeisai = nullptr;
    programModule().reset();
}

}  // namespace wd
