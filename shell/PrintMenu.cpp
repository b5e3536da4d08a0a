#include "shell/PrintMenu.h"

#include "foundation/printing/gReport.h"
#include "platform/db/Database.h"
#include "platform/db/Table.h"

namespace wd {

std::array<int, kPrintMenuFlags + 1> PrnMenuFlag{};
std::array<int, 6> PrnGroupFlag{};

int printGroupOfFlag(int i)
{
    if ((i >= 1 && i <= 3) || (i >= 6 && i <= 13))
        return GroupKyuyo;
    if (i == 4 || i == 5 || (i >= 14 && i <= 17))
        return GroupSyoyo;
    if (i >= 18 && i <= 27)
        return GroupKanri;
    if (i >= 28 && i <= 39)
        return GroupSyaho;
    if (i >= 40 && i <= 53)
        return GroupNenCyo;
    return 0;
}

void readPrintMenuFlags(const db::Database& kelton)
{
    PrnGroupFlag.fill(0);
    db::Table t(kelton, QStringLiteral("tPMMente.DB"));
    t.first();
    for (int i = 1; i <= kPrintMenuFlags; ++i) {
        PrnMenuFlag[i] = 0;
        if (t.eof())
            continue;
        if (t[QStringLiteral("ItemMei%1").arg(i)].asString().isEmpty())
            continue;
        PrnMenuFlag[i] = t[QStringLiteral("Koumoku%1").arg(i)].asBoolean() ? 1 : 0;
        if (PrnMenuFlag[i] == 1) {
            if (const int g = printGroupOfFlag(i))
                PrnGroupFlag[g] = 1;
        }
    }
}

namespace {

using N = PrintNeed;
using C = PrintCheck;

std::vector<PrintSubMenu> makeSubMenus()
{
    return {
        {"TfmMKyuyo", "fmMKyuyo", "給与印刷", GroupKyuyo,
         {
             {"KyuyoPrint1", 1, "給与明細書", 1, true, N::Month, 3031, "給与明細書", "funcPRMeisaisyo", {0, 0}},
             {"KyuyoPrint2", 2, "支給控除一覧表", 2, true, N::Month, 3032, "給与支給控除一覧表",
              "procPRSikyuKoujyoList", {0}},
             {"KyuyoPrint3", 3, "勤怠一覧表", 3, false, N::Month, 3033, "給与勤怠一覧表", "procPRKintaiList", {}},
             {"KyuyoPrint4", 4, "所得税徴収高計算書用資料", 6, true, N::Month, 3034, "所得税徴収高計算書用資料",
              "procPRSyotokuZeiList", {}},
             {"KyuyoPrint5", 5, "住民税一覧表", 7, true, N::Month, 3035, "住民税一覧表", "procPRJyuminzeiList", {}},
             {"KyuyoPrint6", 6, "住民税給与所得異動届資料", 8, true, N::None, 3036, "住民税給与所得異動届資料",
              "procPRJyuminzeiTodoke", {}},
             {"KyuyoPrint7", 7, "賃金台帳", 9, true, N::Month, 3037, "賃金台帳", "procPRNewChinginDaicyo", {}},
             {"KyuyoPrint8", 9, "ＦＢデータ作成", 10, true, N::Month, 3038, "給与ＦＢデータ作成", "procFBDataCreate",
              {0}, C::None, 0},
             {"KyuyoPrint9", 10, "給与金種表", 11, true, N::Month, 3039, "給与金種表", "procPRKinsyuList", {0}},
             {"KyuyoPrint10", 11, "給与振込一覧表", 12, true, N::Month, 30310, "給与振込一覧表",
              "procPRGinkouFurikomiList", {0}},
             {"KyuyoPrint11", 12, "給与振込依頼書", 13, true, N::Month, 30311, "給与振込依頼書", "procPRFBDataList",
              {0}, C::None, 1},
         }},
        {"TfmMSyoyo", "fmMSyoyo", "賞与印刷", GroupSyoyo,
         {
             {"Syoyo1", 1, "賞与明細書", 4, true, N::Round, 3041, "賞与明細書", "funcPRMeisaisyo", {1, 0}},
             {"Syoyo2", 2, "支給控除一覧表", 5, true, N::Round, 3042, "賞与支給控除一覧表", "procPRSikyuKoujyoList",
              {1}},
             {"Syoyo3", 9, "ＦＢデータ作成", 14, true, N::Round, 3043, "賞与ＦＢデータ作成", "procFBDataCreate", {1},
              C::None, 0},
             {"Syoyo4", 10, "賞与金種表", 15, true, N::Round, 3044, "賞与金種表", "procPRKinsyuList", {1}},
             {"Syoyo5", 11, "賞与振込一覧表", 16, true, N::Round, 3045, "賞与振込一覧表", "procPRGinkouFurikomiList",
              {1}},
             {"Syoyo6", 12, "賞与振込依頼書", 17, true, N::Round, 3046, "賞与振込依頼書", "procPRFBDataList", {1},
              C::None, 1},
         }},
        {"TfmMNenCyo", "fmMNenCyo", "年末調整印刷", GroupNenCyo,
         {
             {"Nencyo1", 1, "支払調書", 40, true, N::None, 3051, "支払調書", "procPrnChosyo", {}},
             {"Nencyo2", 2, "法定調書合計表", 41, true, N::None, 3052, "法定調書合計表", "procPrnChoHoutei", {}},
             {"Nencyo3", 3, "年末調整明細書", 42, true, N::None, 3053, "年末調整明細書", "procPRNenchoMeisaisyo", {}},
             {"Nencyo4", 4, "年末調整一覧表", 43, true, N::None, 3054, "年末調整一覧表", "procPRNenchoList", {1}},
             {"Nencyo5", 5, "年調過不足一覧表", 44, true, N::None, 3055, "年調過不足一覧表", "procPRKabusokukinList",
              {}},
             {"Nencyo6", 6, "源泉徴収簿", 45, true, N::None, 3056, "源泉徴収簿", "procPRGensenbo", {}},
             {"Nencyo7", 7, "源泉徴収票", 46, true, N::None, 3057, "源泉徴収票", "pcPrintGensenhyo2016", {}},
             {"Nencyo8", 8, "給与支払報告書（総括表）資料", 47, true, N::None, 3058, "給与支払報告書（総括表）資料",
              "procPRShiharaiHokokusyoShiryo", {}},
             {"Nencyo9", 9, "給与支払報告書（総括表）", 48, true, N::None, 3059, "給与支払報告書（総括表）",
              "procPRShiharaiHokokusyo", {}},
             {"Nencyo10", 10, "源泉徴収票等合計表", 49, true, N::None, 30510, "源泉徴収票等合計表",
              "procPRGokeiHyoShiryo", {}},
             {"Nencyo11", 12, "ＦＢデータ作成", 50, true, N::None, 30511, "還付金ＦＢデータ作成", "procFBDataCreate",
              {2}, C::StandAlone, 0},
             {"Nencyo12", 13, "還付金金種表", 51, true, N::None, 30512, "還付金金種表", "procPRKanpukinList", {},
              C::StandAlone},
             {"Nencyo13", 14, "還付金振込一覧表", 52, true, N::None, 30513, "還付金振込一覧表",
              "procPRKanpuFurikomiList", {}, C::StandAlone},
             {"Nencyo14", 15, "還付金振込依頼書", 53, true, N::None, 30514, "還付金振込依頼書", "procPRFBDataList",
              {2}, C::StandAlone, 1},
         }},
        {"TfmMSyaho", "fmMSyaho", "社会保険印刷", GroupSyaho,
         {
             {"Syaho1", 1, "社会保険ＦＤ届書", 28, true, N::None, 3061, "社会保険ＦＤ届書", "procMakeFDSyaho", {}},
             {"Syaho2", 2, "被保険者算定基礎届", 29, true, N::None, 3062, "被保険者算定基礎届", "procPRChinginDaicyo",
              {0}, C::None, -1, 1},
             {"Syaho3", 3, "算定基礎台帳", 30, true, N::None, 3063, "算定基礎台帳", "procPRSyahoDaicho", {0}},
             {"Syaho4", 4, "月額変更予定者確認表", 31, true, N::None, 3064, "月額変更予定者確認表",
              "procPRGetsuHenList", {}},
             {"Syaho5", 5, "被保険者月額変更届", 32, true, N::None, 3065, "被保険者月額変更届", "procPRChinginDaicyo",
              {0}, C::None, -1, 2},
             {"Syaho6", 6, "月額変更台帳", 33, true, N::None, 3066, "月額変更台帳", "procPRSyahoDaicho", {1}},
             {"Syaho7", 7, "社会保険料改定通知一覧表", 34, true, N::None, 3067, "社会保険料改定通知一覧表",
              "procPRSyahoKaiteiItiranList", {}},
             {"Syaho8", 8, "社会保険料改定通知書", 35, true, N::None, 3068, "社会保険料改定通知書",
              "procPRSyahoKaiteiList", {}},
             {"Syaho9", 9, "算定基礎賃金集計表", 36, true, N::None, 3069, "算定基礎賃金集計表", "procPRRouhoSyukei",
              {}},
             {"Syaho10", 10, "保険料一覧表", 37, true, N::None, 30610, "保険料一覧表", "procPrnHokeIchi", {},
              C::PremiumList},
             {"Syaho11", 11, "賞与支払届", 38, true, N::None, 30611, "賞与支払届", "procPrnSyoSiha", {}},
             {"Syaho12", 12, "賞与支払届総括表", 39, true, N::None, 30612, "賞与支払届総括表", "procPrnSyoSoka", {}},
         }},
        {"TfmMKanri", "fmMKanri", "管理資料印刷", GroupKanri,
         {
             {"Kanri1", 1, "合計賃金推移表", 18, true, N::None, 3071, "合計賃金推移表", "procPRChinginSuiiList", {0}},
             {"Kanri2", 2, "部門別賃金推移表", 19, true, N::None, 3072, "部門別賃金推移表", "procPRChinginSuiiList",
              {1}},
             {"Kanri3", 4, "明細項目推移表", 20, true, N::None, 3073, "明細項目推移表", "procPRKoumokuSuiiList", {}},
             {"Kanri4", 5, "役職別明細項目集計表", 21, true, N::None, 3074, "役職別明細項目集計表",
              "procPRPostKoumokuSyukei", {}},
             {"Kanri5", 9, "部門比較給与一覧表", 22, true, N::None, 3075, "部門比較給与一覧表",
              "procPRShikyuHikakuList", {0, 0}},
             {"Kanri6", 10, "部門比較賞与一覧表", 23, true, N::None, 3076, "部門比較賞与一覧表",
              "procPRShikyuHikakuList", {1, 0}},
             {"Kanri7", 11, "部門比較勤怠一覧表", 24, true, N::None, 3077, "部門比較勤怠一覧表",
              "procPRKintaiHikakuList", {0}},
             {"Kanri8", 12, "帳票比較給与一覧表", 25, true, N::None, 3078, "帳票比較給与一覧表",
              "procPRShikyuHikakuList", {0, 1}},
             {"Kanri9", 13, "帳票比較賞与一覧表", 26, true, N::None, 3079, "帳票比較賞与一覧表",
              "procPRShikyuHikakuList", {1, 1}},
             {"Kanri10", 14, "帳票比較勤怠一覧表", 27, true, N::None, 30710, "帳票比較勤怠一覧表",
              "procPRKintaiHikakuList", {1}},
         }},
    };
}

}  // namespace

const std::vector<PrintSubMenu>& printSubMenus()
{
    static const std::vector<PrintSubMenu> menus = makeSubMenus();
    return menus;
}

const PrintSubMenu* findPrintSubMenu(const QString& formName)
{
    for (const PrintSubMenu& m : printSubMenus())
        if (m.formName == formName)
            return &m;
    return nullptr;
}

const PrintEntry* findPrintEntry(const QString& entry)
{
    for (const PrintSubMenu& m : printSubMenus())
        for (const PrintEntry& e : m.entries)
            if (e.entry == entry)
                return &e;
    return nullptr;
}

QString printEntryPdfName(const PrintEntry& e, bool bonusPayment)
{
    TPdfPeriod period = TPdfPeriod::Month;
    if (e.need == PrintNeed::Round || (e.check == PrintCheck::PremiumList && bonusPayment)
        || e.routine == QLatin1String("procPrnSyoSiha") || e.routine == QLatin1String("procPrnSyoSoka"))
        period = TPdfPeriod::Round;
    else if (printGroupOfFlag(e.flag) == GroupNenCyo || e.entry == QLatin1String("Syaho2") || e.entry == QLatin1String("Syaho3"))
        period = TPdfPeriod::Year;
    return funcPdfFormName(e.historyText, period);
}

}  // namespace wd
