// Pay items, payslip layouts, banks, municipalities and the accounting link.
#include "schema/CompanyLayouts.h"
#include "schema/LayoutBuilder.h"

namespace wd::schema::layouts {

using namespace db;
using namespace build;

// Pay items of one pay kind each. The engine reads this table by column
// position, so the order below is part of its format, UseKubun10 and
// UseKubun14 included where they stand.
TableDef mKoumoku()
{
    return {QStringLiteral("mKoumoku.db"),
            join({{fInteger("SearchKey"), fInteger("SortKey"), fInteger("ShikyuKubun"),
                   fInteger("ItemGroup"), fString("ItemSign", 12),
                   required(fString("ItemMei", 12)), fString("ItemRyaku", 8),
                   fBoolean("SystemKubun"), fInteger("ItemAttr"), fInteger("ItemTani")},
                  repeat(1, 4, {fBoolean("ShikyuTaikei#")}),
                  {fBoolean("UseKubun"), fInteger("PrnKubun"), fInteger("KisoKubun"),
                   fBoolean("KazeiKubun"), fBoolean("HousyuGetugaku"),
                   fBoolean("GetugakuHenkou"), fBoolean("KoyouHoken"), fBoolean("JireiKubun"),
                   fBoolean("SyouyoKeisan"), fBoolean("HiwariKeisan"), fBoolean("KyuShikyuObj"),
                   fBoolean("KyuKoujoObj"), fBoolean("PrintFlg"), fInteger("SyahoKubun"),
                   fBoolean("YakuinHosyu")},
                  repeat(1, 9, {fBoolean("UseKubun#")}),
                  repeat(11, 13, {fBoolean("UseKubun#")}),
                  {fMemo("KeisanSikiTrue", 1), fMemo("KeisanSikiTrueG", 1),
                   fMemo("KeisanSikiFalse", 1), fMemo("KeisanSikiFalseG", 1),
                   fMemo("JyoukenSiki", 1), fMemo("JyoukenSikiG", 1), fInteger("HasuuKubun"),
                   fInteger("HasuuKubun2"), fInteger("SyukeiKubun"), fBoolean("UseKubun10"),
                   fInteger("ItemKind"), fInteger("KeisanKubun"), fBoolean("SokyuObj"),
                   fBoolean("UseKubun14"), fInteger("SyoukyuLag")}}),
            {primaryIndex({"SearchKey"}), caseInsensitiveIndex("SortKeyIndex", {"SortKey"}),
             uniqueIndex("ItemSignIndex", {"ItemSign"}),
             uniqueIndex("SortPrnIndex", {"ShikyuKubun", "ItemGroup", "SortKey"})}};
}

// Calculation unit prices.
TableDef mKeisanT()
{
    return {QStringLiteral("mKeisanT.db"),
            {fInteger("SearchKey"), fString("ItemSign", 12), required(fString("ItemMei", 12)),
             fInteger("ItemAttr"), fInteger("ItemTani"), fInteger("KeisanKubun"),
             fInteger("HasuuTani1"), fInteger("HasuuKubun1"), fInteger("Bairitu"),
             fInteger("HasuuTani2"), fInteger("HasuuKubun2")},
            {primaryIndex({"SearchKey"}), uniqueIndex("ItemSignIndex", {"ItemSign"})}};
}

// The payment items that make up each calculation unit price.
TableDef tKeiTObj()
{
    return {QStringLiteral("tKeiTObj.db"),
            {fInteger("SearchKey"), fInteger("TankaCode"), fInteger("ShikyuCode"),
             fBoolean("KeisanObj")},
            {primaryIndex({"SearchKey"}), caseInsensitiveIndex("TankaCodeIndex", {"TankaCode"})}};
}

// Payslip layouts: the item shown in each slot and whether it is printed,
// with as many slots as a payslip row. The deduction slots are spelled with
// a small k; look-ups by name ignore case.
TableDef tMeisaiDesign()
{
    return {QStringLiteral("tMeisaiDesign.DB"),
            join({{fInteger("SearchKey"), fInteger("Sikyukbn"), fString("GroupNM", 20)},
                  repeat(1, 20, {fInteger("Kintai#"), fBoolean("KintaiFlg#")}),
                  repeat(1, 35, {fInteger("Sikyu#"), fBoolean("SikyuFlg#")}),
                  repeat(1, 28, {fInteger("koujo#"), fBoolean("KoujoFlg#")}),
                  repeat(1, 7, {fInteger("Gokei#"), fBoolean("GokeiFlg#")})}),
            {primaryIndex({"SearchKey"})}};
}

// Calculation order of each layout: slot numbers, list by list. The only
// primary index of the schema that is not called PrimaryIndex.
TableDef tMeisaiKmkPoint()
{
    return {QStringLiteral("tMeisaiKmkPoint.DB"),
            join({{fInteger("DesignKey")},
                  repeat(1, 20, {fInteger("KintaiKey#")}),
                  repeat(1, 35, {fInteger("SikyuKoteiKey#")}),
                  repeat(1, 35, {fInteger("SikyuKeisanKey#")}),
                  repeat(1, 10, {fInteger("SikyuTKeisanKey#")}),
                  repeat(1, 10, {fInteger("SikyuTSyukeiKey#")}),
                  repeat(1, 28, {fInteger("KoujoKoteiKey#")}),
                  repeat(1, 28, {fInteger("KoujoKeisanKey#")}),
                  repeat(1, 10, {fInteger("KoujoTKeisanKey#")}),
                  repeat(1, 10, {fInteger("KoujoTSyukeiKey#")}),
                  repeat(1, 7, {fInteger("GoukeiKey#")})}),
            {primaryIndex({"DesignKey"}, QStringLiteral("DesignKeyIndex"))}};
}

// The fixed roles of the calculation and the prints, bound to pay items.
TableDef tKmkLink()
{
    return {QStringLiteral("tKmkLink.db"),
            join({{fInteger("SearchKey")},
                  repeat(1, 20, {fInteger("Kintai#"), fInteger("Sikyu#"), fInteger("Koujo#")})}),
            {primaryIndex({"SearchKey"})}};
}

// Pay items whose amounts the payment history keeps.
TableDef tBMFreeItem()
{
    return {QStringLiteral("tBMFreeItem.DB"),
            {fInteger("KoumokuKey"), fInteger("ShikyuKubun"), fInteger("ItemGroup"),
             fInteger("SortKey")},
            {primaryIndex({"KoumokuKey"})}};
}

// Health-insurance rates by prefecture, keyed by the prefecture code.
TableDef tHoken()
{
    return {QStringLiteral("tHoken.db"),
            {fInteger("SearchKey"), fString("KenMei", 10), fFloat("KihonKyuyoS"),
             fFloat("KihonKyuyoB"), fFloat("TokuteiKyuyoS"), fFloat("TokuteiKyuyoB"),
             fFloat("KihonSyoyoS"), fFloat("KihonSyoyoB"), fFloat("TokuteiSyoyoS"),
             fFloat("TokuteiSyoyoB")},
            {primaryIndex({"SearchKey"})}};
}

// Municipalities to which resident tax is paid.
TableDef mSichou()
{
    return {QStringLiteral("mSichou.db"),
            {fInteger("SearchKey"), fString("SichousonCode", 12), fString("SichousonMei", 20),
             fString("SichousonKana", 20), fString("KouzaBangou", 20), fString("KanyusyaMei", 30),
             fString("YuubinBangou", 10), fString("Juusyo1", 40), fString("Juusyo2", 40),
             fString("YakusyoMei", 30), fString("ShiteiNo", 12)},
            {primaryIndex({"SearchKey"}),
             caseInsensitiveIndex("SichousonCodeIndex", {"SichousonCode"})}};
}

// The company's own accounts that transfers are paid from.
TableDef tFuriGinkou()
{
    return {QStringLiteral("tFuriGinkou.db"),
            {fInteger("Searchkey"), fString("KouzaMei", 40), fString("KouzaMeiKana", 40),
             fInteger("KikanNo"), fInteger("YokinKind"), fString("KouzaCode", 8),
             fInteger("FurikomiKubun"), fString("KikanAddress1", 40),
             fString("KikanAddress2", 40)},
            {primaryIndex({"Searchkey"})}};
}

// Bank transfer fees by fee group and amount range.
TableDef tGinkouTesuu()
{
    return {QStringLiteral("tGinkouTesuu.db"),
            {fInteger("SearchKey"), fInteger("TesuuGroup"), fString("TesuuMei", 20),
             fCurrency("TesuuHaniKaisi"), fCurrency("TesuuHaniSyuryo"),
             fCurrency("DoukouDousiten"), fCurrency("DoukouTasiten"), fCurrency("TakouBunsyo"),
             fCurrency("TakouDensin")},
            {primaryIndex({"SearchKey"})}};
}

TableDef mKinyuuKikan()
{
    return {QStringLiteral("mKinyuuKikan.db"),
            {fInteger("SearchKey"), fInteger("KinyuuSyubetu"), fString("KinyuuCode", 4),
             fString("KinyuuMei", 20), fString("KinyuuKana", 20), fString("KinyuuRyaku", 10),
             fInteger("TesuuSyu"), fString("ItakuCode", 10)},
            {primaryIndex({"SearchKey"})}};
}

TableDef mKinyuuSiten()
{
    return {QStringLiteral("mKinyuuSiten.db"),
            {fInteger("SearchKey"), fInteger("KinyuuSyubetu"), fInteger("KinyuuKey"),
             fString("SitenCode", 3), fString("SitenMei", 20), fString("SitenKana", 20),
             fString("SitenRyaku", 10)},
            {primaryIndex({"SearchKey"})}};
}

// Settings of the link to an accounting system, one row.
TableDef tZRCtrl()
{
    return {QStringLiteral("tZRCtrl.DB"),
            join({{fInteger("SearchKey"), fInteger("ConType"), fString("ServerName", 51),
                   fInteger("DataPlaceRec"), fString("SysDataPath", 256),
                   fString("DataPath", 256), fString("OutDataPath", 256), fInteger("OpCode"),
                   fInteger("OpCodeKengenKbn"), fInteger("DataType"), fInteger("CodeType"),
                   fString("DataListName", 41), fString("Shougou", 41),
                   fString("KaikeiKikan", 31), fDateTime("Kishu"), fDateTime("Kimatu"),
                   fInteger("KaikeiNendo"), fInteger("GengoKbn"), fInteger("SitenKanriKbn"),
                   fInteger("BumonKanriKbn")},
                  repeat(1, 12, {fDateTime("KHizuke#")}),
                  repeat(1, 4, {fDateTime("SHizuke#")}),
                  repeat(1, 12, {fBoolean("KTenso#Flg")}),
                  repeat(1, 4, {fBoolean("STenso#Flg")}),
                  {fInteger("SortKbn")},
                  repeat(1, 12, {fString("KLinkKey#", 20)}),
                  repeat(1, 4, {fString("SLinkKey#", 20)})}),
            {primaryIndex({"SearchKey"})}};
}

// Duties of the accounting link; the table numbers its rows.
TableDef tZRSyokumu()
{
    return {QStringLiteral("tZRSyokumu.DB"),
            {fAutoInc("SearchKey"), fInteger("SortNo"), fString("SyokumuName", 40),
             fString("SitenCode", 6)},
            {primaryIndex({"SearchKey"})}};
}

// Journal patterns: one line per duty, pay kind and line number.
TableDef tZRSiwake()
{
    return {QStringLiteral("tZRSiwake.DB"),
            {fAutoInc("SearchKey"), fInteger("SyokumuKey"), fInteger("SikyuKbn"),
             fInteger("SortNo"), fString("LKCode", 6), fString("LHCode", 6), fInteger("LTCode"),
             fString("LBPKbn", 1), fString("RKCode", 6), fString("RHCode", 6),
             fInteger("RTCode"), fString("RBPKbn", 1), fString("Tekiyo", 50),
             fString("Torihiki", 20)},
            {primaryIndex({"SearchKey"}),
             uniqueIndex("UniqueIndex", {"SyokumuKey", "SikyuKbn", "SortNo"})}};
}

TableDef tZRSiwakeKmk()
{
    return {QStringLiteral("tZRSiwakeKmk.DB"),
            {fInteger("SiwakeKey"), fInteger("KomokuKey")},
            {primaryIndex({"SiwakeKey", "KomokuKey"})}};
}

}  // namespace wd::schema::layouts
