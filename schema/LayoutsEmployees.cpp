// Organisation and employees. The child tables of an employee carry the
// employee's SearchKey as Syain or SyainKey.
#include "schema/CompanyLayouts.h"
#include "schema/LayoutBuilder.h"

namespace wd::schema::layouts {

using namespace db;
using namespace build;

// One node of a department tree of four levels, carrying the codes and
// names of its own level and the levels above.
TableDef mBumon()
{
    return {QStringLiteral("mBumon.DB"),
            join({{fInteger("SearchKey")},
                  repeat(1, 4, {fString("BumonCD#", 4)}),
                  {fInteger("BumonLevel")},
                  repeat(1, 4, {fString("BumonNM#", 20)}),
                  {fBoolean("KaiFlg"), fString("BTel", 15), fString("BPostCode", 10),
                   fString("BAddress1", 40), fString("BAddress2", 40), fString("BTanto", 20),
                   fString("BMailAddress1", 50), fBoolean("BMailKbn1"), fBoolean("HonsyaKbn"),
                   fBoolean("SyoninKbn"), fString("BMailAddress2", 50), fBoolean("BMailKbn2")},
                  repeat(1, 4, {fBoolean("BSousinFlg#"), fBoolean("BJusinFlg#")})}),
            {primaryIndex({"SearchKey"})}};
}

TableDef mPost()
{
    return {QStringLiteral("mPost.DB"),
            {fInteger("SearchKey"), fString("PostCD", 4), fString("PostNM", 20)},
            {primaryIndex({"SearchKey"}), caseInsensitiveIndex("CodeIndex", {"PostCD"})}};
}

// The employee master. The engine reads some of its columns by position, so
// the order is part of the format. MNum and Password1 only ever hold
// enciphered text, which is why Password1 is as wide as it is.
TableDef mSyain()
{
    return {QStringLiteral("mSyain.DB"),
            join({{fInteger("SearchKey"), fString("InportCode", 20), fString("SyainCD", 10),
                   fInteger("GroupKbn"), fString("SyainNM", 20), fString("SyainKN", 20),
                   fInteger("Sex"), fString("Yubin", 10), fString("Addr1", 40),
                   fString("Addr2", 40), fString("Tel", 15), fDateTime("BirthDay"),
                   fString("MailAddress", 50), fString("Password1", 100)},
                  repeat(1, 12, {fBoolean("KyuyoSo#")}),
                  repeat(1, 4, {fBoolean("SyoyoSo#")}),
                  {fInteger("Bumon"),
                   fInteger("Post"),
                   fDateTime("NyusyaDay"),
                   fInteger("SyugyoKbn"),
                   fDateTime("TaisyokuDay"),
                   fInteger("LastKyuyo"),
                   fInteger("LastSyoyo"),
                   fBoolean("NonSyoyoFlg"),
                   fInteger("SikyuKbn"),
                   fInteger("JyugyoinKbn"),
                   fInteger("SyukouKbn"),
                   fBoolean("PartFlg"),
                   fBoolean("ZensyokuFlg"),
                   fString("ZenKaisyaNM", 40),
                   fCurrency("ZenSyunyu"),
                   fCurrency("ZenSyaho"),
                   fCurrency("ZenSyotoku"),
                   fInteger("GensenKbn"),
                   fInteger("KyuyoMeisai"),
                   fInteger("SyoyoMeisai"),
                   fString("MeisaiMemo", 100),
                   fBoolean("ZaimuDataFlg"),
                   fInteger("KeisanKbn"),
                   fFloat("WorkDaysMonth"),
                   fFloat("WorkTimeDay"),
                   fFloat("WorkTimeMonth"),
                   fInteger("Town"),
                   fString("KojinNo", 10),
                   fBoolean("JyuminTaxFlg")},
                  repeat(1, 12, {fCurrency("JyuminTax#")}),
                  {fCurrency("JyuminTaxPaid"),
                   fBoolean("KoyoFlg"),
                   fBoolean("MenjyoFlg"),
                   fInteger("KoyoCompKbn"),
                   fString("KoyoNO", 13),
                   fDateTime("KoyoGetDay"),
                   fBoolean("RosaiFlg"),
                   fBoolean("MultiWorkFlg"),
                   fBoolean("FollowKyuyoFlg"),
                   fBoolean("KenkoFlg"),
                   fInteger("KenkoNO"),
                   fDateTime("KenkoGetDay"),
                   fInteger("KenkoLevel_B"),
                   fInteger("KenkoLevel_A"),
                   fCurrency("KenkoHoken_B"),
                   fCurrency("KenkoHoken_A"),
                   fCurrency("KenkoHoken"),
                   fCurrency("KenkoHoken_Org"),
                   fBoolean("KaigoFlg"),
                   fCurrency("KaigoHoken"),
                   fCurrency("KaigoHoken_Org"),
                   fBoolean("KonenFlg"),
                   fString("KonenNO1", 10),
                   fString("KonenNO2", 7),
                   fDateTime("KonenGetDay"),
                   fInteger("KonenLevel_B"),
                   fInteger("KonenLevel_A"),
                   fCurrency("KonenHoken_B"),
                   fCurrency("KonenHoken_A"),
                   fCurrency("KonenHoken"),
                   fCurrency("KonenHoken_Org"),
                   fBoolean("KikinFlg"),
                   fString("KikinNO", 10),
                   fDateTime("KikinGetDay"),
                   fInteger("KikinLevel_B"),
                   fInteger("KikinLevel_A"),
                   fCurrency("KikinHoken_B"),
                   fCurrency("KikinHoken_A"),
                   fCurrency("KikinHoken"),
                   fCurrency("KikinHoken_Org"),
                   fInteger("JyuzenY"),
                   fInteger("JyuzenM"),
                   fInteger("SGKbn"),
                   fInteger("SGDateKbn"),
                   fBoolean("SGKokugai"),
                   fString("SGYubin", 8),
                   fString("SGJyusho", 74),
                   fString("SGJyushoKN", 75),
                   fString("SGKouKaSyo", 4),
                   fString("SGKouHiHoken", 6),
                   fString("SGKokKaSyo", 4),
                   fString("SGKokHiHoken", 6),
                   fString("SGSenKaSyo", 4),
                   fString("SGSenHiHoken", 6),
                   fCurrency("SGKinsen"),
                   fCurrency("SGGenbutu"),
                   fInteger("SGFuyou"),
                   fDateTime("SLDate"),
                   fInteger("SLGenin"),
                   fBoolean("JHGoKokugai"),
                   fString("JHGoYubin", 8),
                   fString("JHGoJyusho", 74),
                   fString("JHGoJyushoKN", 75),
                   fDateTime("JHDate"),
                   fString("JHMaeYubin", 8),
                   fBoolean("JHMaeKokugai"),
                   fString("JHMaeJyusho", 74),
                   fString("JHMaeJyushoKN", 75),
                   fInteger("KotsuKikan"),
                   fCurrency("HikazeiKotsuHi"),
                   fCurrency("KazeiKotsuHi"),
                   fInteger("KSanteiKbn"),
                   fInteger("SSanteiKbn"),
                   fCurrency("ZenkaiHasuu"),
                   fBoolean("HasuuChoseiKbn"),
                   fCurrency("Housyu"),
                   fDateTime("KyusyokuEDay"),
                   fInteger("SyoukyuMM"),
                   fInteger("KabusokuOverKbn"),
                   fCurrency("KabusokuOverKin"),
                   fInteger("NenchoSyori"),
                   fCurrency("KabusokuOverKinPrn"),
                   fCurrency("KenkoHokenT"),
                   fCurrency("KenkoHokenT_Org"),
                   fInteger("Todohuken"),
                   fBoolean("KabusokuAllClear"),
                   fInteger("KabusokuSikyuKbn"),
                   fInteger("ClearMonth"),
                   fDateTime("RSDate"),
                   fInteger("ChosyuKbn"),
                   fCurrency("JyutakuKariire1"),
                   fInteger("JyutakuKariireKbn1"),
                   fDateTime("RSDate2"),
                   fCurrency("JyutakuKariire2"),
                   fInteger("JyutakuKariireKbn2"),
                   fCurrency("JyutakuKariireZan1"),
                   fCurrency("JyutakuKariireZan2"),
                   fString("MNum", 100),
                   fString("ZenAddress", 80),
                   fDateTime("ZenTaisyoku"),
                   fBoolean("JyutakuTokutei1"),
                   fBoolean("JyutakuTokutei2"),
                   fInteger("JyutakuKoujyoCnt")}}),
            {primaryIndex({"SearchKey"}),
             caseInsensitiveIndex("KyuyoMeisaiIndex", {"KyuyoMeisai"}),
             caseInsensitiveIndex("SyoyoMeisaiIndex", {"SyoyoMeisai"}),
             caseInsensitiveIndex("CodeIndex", {"SyainCD"}),
             uniqueIndex("InportCodeIndex", {"InportCode"}),
             uniqueIndex("BSCodeIndex", {"Bumon", "SyainCD"})}};
}

// Dependants summary, one row per employee.
TableDef tFuyouSet()
{
    return {QStringLiteral("tFuyouSet.DB"),
            {fInteger("Syain"), fBoolean("HaiguKbn"), fBoolean("KojoHaiguKbn"),
             fBoolean("HusbandKbn"), fBoolean("MiseinenKbn"), fBoolean("OtuRanKbn"),
             fBoolean("SyogaiKbn"), fInteger("Syogai"), fBoolean("RonenKbn"), fBoolean("KafuKbn"),
             fInteger("Kafu"), fBoolean("GakuseiKbn"), fBoolean("SaigaiKbn"),
             fBoolean("GaijinKbn"), fInteger("SumNinzu"), fInteger("Ippan"), fInteger("Nensyo"),
             fInteger("Tokutei"), fInteger("Rojin"), fInteger("DokyoRosin"),
             fInteger("IppanSyogai"), fInteger("TokuSyogai"), fInteger("DoTokuSyogai"),
             // General dependants aged 16-18, and single-parent status.
             fInteger("IppanU23"), fBoolean("HitorioyaKbn")},
            {primaryIndex({"Syain"})}};
}

// Family members; MNum only ever holds enciphered text.
TableDef tFamily()
{
    return {QStringLiteral("tFamily.DB"),
            {fInteger("Syain"), fInteger("GroupKbn"), fInteger("RowID"), fString("Name", 20),
             fString("Zokugara", 10), fDateTime("BirthDay"), fInteger("FuyoKbn"),
             fInteger("DokyoKbn"), fInteger("SyogaiKbn"), fInteger("Gensen"), fInteger("Sinsei"),
             fString("MNum", 100), fInteger("KyojuKbn"), fString("Kana", 20),
             // The member's estimated income of the year, and why a
             // non-resident aged 30 to 69 still counts (0 none, 1 studying
             // abroad, 2 disabled, 3 paid 380,000 or more a year).
             fCurrency("Syotoku"), fInteger("HikyojuJiyu")},
            {primaryIndex({"Syain", "GroupKbn", "RowID"})}};
}

// Paid-leave register, one row per employee; days as decimals.
TableDef tYukyu()
{
    return {QStringLiteral("tYukyu.DB"),
            {fInteger("Syain"), fFloat("ZenFuyo"), fFloat("ZenSyoka"), fFloat("KonFuyo"),
             fFloat("KonSyoka"), fFloat("YukyuZan"), fFloat("ZenZan"), fFloat("TimeDays"),
             fFloat("ZanTime"), fBoolean("FuyoFlg")},
            {primaryIndex({"Syain"})}};
}

// Transfer destinations of an employee's pay.
TableDef tSFuri()
{
    return {QStringLiteral("tSFuri.DB"),
            {fInteger("Syain"), fInteger("RowID"), fInteger("SikyuKbn"),
             fInteger("Santeihouhou"), fInteger("SikyuHouhou"), fCurrency("FuriKin"),
             fInteger("FuriRitu"), fInteger("FuriMotoCD"), fInteger("FuriSakiCD"),
             fInteger("KouzaSyumoku"), fString("KouzaNO", 8), fString("KouzaNM", 20),
             fString("KouzaKN", 20)},
            {primaryIndex({"Syain", "RowID", "SikyuKbn"}),
             caseInsensitiveIndex("SyainIndex", {"Syain"}),
             caseInsensitiveIndex("SikyuKbnIndex", {"SikyuKbn"})}};
}

// Commuting allowances.
TableDef tSTukin()
{
    return {QStringLiteral("tSTukin.DB"),
            {fInteger("Syain"), fInteger("RowID"), fString("KikanNM", 20),
             fInteger("SikyuHouhou"), fInteger("SikyuKankaku"), fInteger("StartMonth"),
             fCurrency("TukinHi")},
            {primaryIndex({"Syain", "RowID"})}};
}

// Fixed amounts of an employee per pay item.
TableDef tSKoteiT()
{
    return {QStringLiteral("tSKoteiT.DB"),
            {fInteger("Syain"), fInteger("RowID"), fInteger("SikyuKbn"), fInteger("KomokuKbn"),
             fInteger("Komoku"), fCurrency("Tanka"), fBoolean("InputKbn"), fInteger("KoteiTRec"),
             fInteger("KoteiTCol")},
            {primaryIndex({"Syain", "RowID", "SikyuKbn", "KomokuKbn"}),
             caseInsensitiveIndex("KomokuIndex", {"Syain", "Komoku"})}};
}

// Fixed unit-price tables: up to ten price columns per row.
TableDef tKoteiT()
{
    return {QStringLiteral("tKoteiT.DB"),
            join({{fInteger("SearchKey"), fString("GroupNM", 20), fInteger("RowID"),
                   fString("BunruiNM", 20), fInteger("ColUse")},
                  repeat(1, 10, {fCurrency("Tanka#")})}),
            {primaryIndex({"SearchKey"}), caseInsensitiveIndex("CodeIndex", {"GroupNM", "RowID"})}};
}

// Web-payslip settings of an employee.
TableDef tWMSyain()
{
    return {QStringLiteral("tWMSyain.DB"),
            join({{fInteger("SyainKey"), fBoolean("WebMeisaiUse"), fString("WebMeisaiPW", 10),
                   fString("WebMeisaiURLCD", 10), fInteger("WebMeisaiSSerial"),
                   fString("WebMeisaiSosinFlg", 17)},
                  repeat(1, 12, {fDateTime("WebMeisaiKDate#")}),
                  repeat(1, 4, {fDateTime("WebMeisaiSDate#")}),
                  {fDateTime("WebMeisaiGDate")}}),
            {primaryIndex({"SyainKey"})}};
}

// Accounting-link split of an employee's pay over up to ten duties.
TableDef tZRSyain()
{
    return {QStringLiteral("tZRSyain.DB"),
            join({{fInteger("SyainKey"), fInteger("SikyuKbn"), fInteger("SyoriKai")},
                  repeat(1, 10,
                         {fInteger("SyokumuKey#"), fString("BCode#", 6), fCurrency("Ritu#")})}),
            {primaryIndex({"SyainKey", "SikyuKbn", "SyoriKai"})}};
}

}  // namespace wd::schema::layouts
