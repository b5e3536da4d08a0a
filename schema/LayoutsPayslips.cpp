// Payslips, payment history, social insurance and web payslips.
#include "schema/CompanyLayouts.h"
#include "schema/LayoutBuilder.h"

namespace wd::schema::layouts {

using namespace db;
using namespace build;

// One payslip per employee, pay kind and month or round. Every slot is a
// pair of item key and value, slot after slot; the engine reads and writes
// the row by column position.
TableDef tMeisai()
{
    return {QStringLiteral("tMeisai.DB"),
            join({{fInteger("SearchKey"), fInteger("BumonKey"), fInteger("SyainKey"),
                   fInteger("ShikyuKubun"), fInteger("ShikyuKai"), fString("SyouyoMei", 10),
                   fInteger("FuyouNinzu"), fFloat("SyoyoRitu"), fCurrency("SyoyoCalcuObj"),
                   fCurrency("SyoyoKazeiObj"), fFloat("SyuugyoNissu"), fFloat("SyukkinNissu")},
                  repeat(1, 20, {fInteger("KintaiKey#"), fFloat("KintaiJikan#")}),
                  repeat(1, 35, {fInteger("SikyuKey#"), fCurrency("SikyuKin#")}),
                  repeat(1, 28, {fInteger("KoujoKey#"), fCurrency("KoujoKin#")}),
                  repeat(1, 7, {fInteger("GokeiKey#"), fCurrency("GokeiKin#")}),
                  repeat(1, 3, {fString("RangaiMei#", 20), fCurrency("RangaiKin#")}),
                  {fFloat("KinmuSuu"), fFloat("KekkinSuu"), fMemo("Memo", 1),
                   fMemo("MemoKojin", 1), fCurrency("HousyuKinsen"), fCurrency("HousyuGenbutu"),
                   fCurrency("KoteiChingin")}}),
            {primaryIndex({"SearchKey"}),
             uniqueIndex("SyainKeyIndex", {"SyainKey", "ShikyuKubun", "ShikyuKai"})}};
}

// Hand-input marks of a payslip, by payment and deduction slot number.
TableDef tMeisaiInput()
{
    return {QStringLiteral("tMeisaiInput.DB"),
            join({{fInteger("MeisaiKey"), fInteger("SyainKey"), fBoolean("InputKubun"),
                   fBoolean("SyoyoCalcuInp"), fBoolean("SyoyoKazeiInp")},
                  repeat(1, 35, {fBoolean("SikyuInput#")}),
                  repeat(1, 28, {fBoolean("KoujoInput#")})}),
            {primaryIndex({"MeisaiKey"})}};
}

// Item values of payslips that arrive with the outsourcing host's data.
TableDef tMeisaiB()
{
    return {QStringLiteral("tMeisaiB.DB"),
            {fInteger("MeisaiKey"), fInteger("Koumoku"), fFloat("Kintai"), fCurrency("Kingaku"),
             fMemo("Memo", 1), fFloat("Kintai2"), fCurrency("Kingaku2"), fMemo("Memo2", 1)},
            {primaryIndex({"MeisaiKey", "Koumoku"})}};
}

// Payment history: one row per employee, pay kind, year and month or round.
TableDef tBeforeMeisai()
{
    return {QStringLiteral("tBeforeMeisai.DB"),
            {fInteger("SearchKey"), fInteger("SyainKey"), fInteger("ShikyuKubun"),
             fInteger("SyoriNen"), fInteger("ShikyuKai"), fCurrency("SikyuGoukei"),
             fCurrency("SyahoGoukei"), fCurrency("JyuminzeiM"), fCurrency("Jyuminzei"),
             fInteger("JyugyoinKbn"), fInteger("SyukouKbn"), fInteger("SyugyoKbn"),
             fBoolean("RosaiFlg"), fBoolean("KoyouFlg"), fBoolean("MenjyoFlg"),
             fDateTime("Sikyubi"), fDateTime("Simebi"), fInteger("PostKey")},
            {primaryIndex({"SearchKey"}),
             uniqueIndex("SyainKeyIndex", {"SyainKey", "ShikyuKubun", "SyoriNen", "ShikyuKai"})}};
}

// Amounts of the chosen items for every payment, written with the history.
TableDef tBMFree()
{
    return {QStringLiteral("tBMFree.DB"),
            {fInteger("SearchKey"), fInteger("SyainKey"), fInteger("ShikyuKubun"),
             fInteger("SyoriNen"), fInteger("ShikyuKai"), fInteger("FreeItemKey"),
             fCurrency("FreeItem"), fCurrency("FreeItem2"), fInteger("KoteiTRec"),
             fInteger("KoteiTCol")},
            {primaryIndex({"SearchKey"}),
             uniqueIndex("SyainKeyIndex",
                         {"SyainKey", "ShikyuKubun", "SyoriNen", "ShikyuKai", "FreeItemKey"})}};
}

// Insurance history, keyed by employee, pay kind, year and month or round.
TableDef tBeforeHoken()
{
    return {QStringLiteral("tBeforeHoken.db"),
            {fInteger("SyainKey"), fInteger("ShikyuKubun"), fInteger("SyoriNen"),
             fInteger("ShikyuKai"), fCurrency("KenpoHousyu"), fCurrency("KenpoSKin"),
             fCurrency("KenpoBKin"), fCurrency("KounenHousyu"), fCurrency("KounenSKin"),
             fCurrency("KounenBKin"), fCurrency("KoukinSKin"), fCurrency("KoukinBKin"),
             fCurrency("KoyouSKin"), fCurrency("KoyouBKin"), fCurrency("JidouTeate"),
             fCurrency("HousyuKin"), fInteger("KisoDays"),
             // A bonus's standard amount of health insurance under the
             // fiscal year's cap: the later bonuses of the year count it.
             fCurrency("KenpoSyoyoHyojun")},
            {primaryIndex({"SyainKey", "ShikyuKubun", "SyoriNen", "ShikyuKai"})}};
}

TableDef tSyoyoCalcu()
{
    return {QStringLiteral("tSyoyoCalcu.DB"),
            {fInteger("SyainKey"), fCurrency("SyoyoCalcuObj"), fCurrency("SyoyoKazeiObj")},
            {primaryIndex({"SyainKey"})}};
}

// Standard monthly remuneration per employee and revision month. The fields
// numbered 3, 2 and 1 belong to the three pay months the amount is based on.
TableDef tSyaho()
{
    return {QStringLiteral("tSyaho.db"),
            {
                fInteger("SearchKey"),
                fInteger("SyainKey"),
                fInteger("KaiteiYY"),
                fInteger("KaiteiMM"),
                fInteger("SiharaiKiso3MM"),
                fInteger("SiharaiKiso2MM"),
                fInteger("SiharaiKiso1MM"),
                fInteger("SiharaiKiso3DD"),
                fInteger("SiharaiKiso2DD"),
                fInteger("SiharaiKiso1DD"),
                fCurrency("HousyuKinsen3"),
                fCurrency("HousyuKinsen2"),
                fCurrency("HousyuKinsen1"),
                fCurrency("HousyuGenbutu3"),
                fCurrency("HousyuGenbutu2"),
                fCurrency("HousyuGenbutu1"),
                fCurrency("JyuzenKenpo"),
                fCurrency("JyuzenKounen"),
                fCurrency("SoukeiTeiji"),
                fCurrency("HeikinTeiji"),
                fCurrency("SyuHeikinTeiji"),
                fCurrency("KetteiKenpo"),
                fCurrency("KetteiKounen"),
                fCurrency("SoukeiZuiji"),
                fCurrency("HeikinZuiji"),
                fCurrency("SyuHeikinZuiji"),
                fCurrency("KaiteiKenpo"),
                fCurrency("KaiteiKounen"),
                fString("Bikou", 40),
                fCurrency("SokyuSiharai"),
                fCurrency("SyoukyuSa"),
                fInteger("SyoukyuMM"),
                fBoolean("SyuseiFlg"),
                fBoolean("TeijiFlg"),
                fBoolean("TeijiExecFlg"),
                fInteger("SanKisoRepMakeKbn"),
                fBoolean("ZuijiFlg"),
                fBoolean("ZuijiExecFlg"),
                fInteger("GetuHenRepMakeKbn"),
                fBoolean("Zuiji8Flg"),
                fBoolean("Zuiji910Flg"),
                fBoolean("Ikou7Flg"),
                fCurrency("KoteiChingin"),
                fInteger("KoteiChgKbn"),
                fInteger("KekkinDD"),
                fInteger("Kiso3DD"),
                fInteger("Kiso2DD"),
                fInteger("Kiso1DD"),
                fCurrency("Kinsen3"),
                fCurrency("Kinsen2"),
                fCurrency("Kinsen1"),
                fCurrency("Genbutu3"),
                fCurrency("Genbutu2"),
                fCurrency("Genbutu1"),
                fCurrency("KenkoGetugaku"),
                fCurrency("KonenGetugaku"),
                fCurrency("Housyu"),
                // Rates: S insured / B employer, then B earlier / A later; the
                // T set applies when the chosen month is of the other kind.
                fFloat("KenkoRituSBT"),
                fFloat("KaigoRituSBT"),
                fFloat("KonenRituSBT"),
                fFloat("KokinRituSBT"),
                fFloat("KenkoRituSAT"),
                fFloat("KaigoRituSAT"),
                fFloat("KonenRituSAT"),
                fFloat("KokinRituSAT"),
                fFloat("KenkoRituBBT"),
                fFloat("KaigoRituBBT"),
                fFloat("KonenRituBBT"),
                fFloat("KokinRituBBT"),
                fFloat("KenkoRituBAT"),
                fFloat("KaigoRituBAT"),
                fFloat("KonenRituBAT"),
                fFloat("KokinRituBAT"),
                fFloat("KenkoRituSB"),
                fFloat("KaigoRituSB"),
                fFloat("KonenRituSB"),
                fFloat("KokinRituSB"),
                fFloat("KenkoRituSA"),
                fFloat("KaigoRituSA"),
                fFloat("KonenRituSA"),
                fFloat("KokinRituSA"),
                fFloat("KenkoRituBB"),
                fFloat("KaigoRituBB"),
                fFloat("KonenRituBB"),
                fFloat("KokinRituBB"),
                fFloat("KenkoRituBA"),
                fFloat("KaigoRituBA"),
                fFloat("KonenRituBA"),
                fFloat("KokinRituBA"),
                fCurrency("SyoukyuSaT"),
                fInteger("SyoukyuTMM"),
                fCurrency("SyuHeikinTeijiW"),
                fCurrency("SyuHeikinZuijiW"),
                fCurrency("SokyuSiharaiW"),
                fCurrency("SyoukyuSaTW"),
                fInteger("SyoukyuTMMW"),
                fCurrency("SyoukyuSaW"),
                fInteger("SyoukyuMMW"),
                fBoolean("IkujiFlg"),
                fBoolean("NonHousyuChg"),
                fInteger("JyuzenY"),
                fInteger("JyuzenM"),
                fInteger("JyuzenYear"),
                fInteger("JyuzenMonth"),
                fCurrency("NenkanHeikin"),
                fBoolean("NenkanHeikinFlg"),
            },
            {primaryIndex({"SearchKey"}),
             caseInsensitiveIndex("SyainIndex", {"SyainKey", "KaiteiYY", "KaiteiMM"})}};
}

// Remembered settings of the electronic filing file. No index: rows are
// read in the order they were stored.
TableDef tSyahoFD()
{
    return {QStringLiteral("tSyahoFD.db"),
            {fString("Path", 255), fInteger("FDNo"), fInteger("TEISYUTU"),
             fString("ROUMUSICD", 4)},
            {}};
}

// Settings of the bonus payment notices, one row per round; no index.
TableDef tSyoSoka()
{
    return {QStringLiteral("tSyoSoka.db"),
            join({{fInteger("KAI"), fInteger("TUBAN"), fDateTime("YOTEIYMD"),
                   fBoolean("TODOKEKBN"), fDateTime("TODOKEYMD")},
                  repeat(1, 4, {fInteger("MAEYOTEIMM#")}),
                  repeat(1, 4, {fInteger("ATOYOTEIMM#")})}),
            {}};
}

// Web-payslip settings of the company, one row.
TableDef tWebMeisai()
{
    return {QStringLiteral("tWebMeisai.DB"),
            join({{fInteger("SearchKey"), fBoolean("WebMeisaiUse"),
                   fString("WebMeisaiKCODE", 5)},
                  repeat(1, 12, {fDateTime("WebMeisaiKDate#")}),
                  repeat(1, 4, {fDateTime("WebMeisaiSDate#")}),
                  {fDateTime("WebMeisaiGDate")},
                  repeat(1, 12, {fString("WebMeisaiKMemoU#", 100)}),
                  repeat(1, 4, {fString("WebMeisaiSMemoU#", 100)}),
                  repeat(1, 12, {fInteger("WebMeisaiKMemoD#")}),
                  repeat(1, 4, {fInteger("WebMeisaiSMemoD#")}),
                  {fBoolean("WebMeisaiMsgFlg")}}),
            {primaryIndex({"SearchKey"})}};
}

}  // namespace wd::schema::layouts
