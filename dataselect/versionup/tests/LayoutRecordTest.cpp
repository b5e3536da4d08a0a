// The record of older layouts against the field lists the older layouts
// are known by, and against the catalogue of a new company.
#include "dataselect/versionup/ChainTable.h"
#include "dataselect/versionup/LayoutRecord.h"
#include "schema/CompanySchema.h"

#include <QRegularExpression>
#include <gtest/gtest.h>

namespace wd::versionup {
namespace {

using db::FieldDef;
using db::FieldType;

// "Name I, Name2 A10, ..." : I Integer, S Smallint, L Boolean, N Float,
// $ Currency, @ DateTime, D Date, An String(n), Mn Memo(n).
std::vector<FieldDef> fields(const QString& list)
{
    // Splits the list at commas and each item at its one blank, so "Password1 A10" becomes a
    // String field of size 10. An item must have both parts, with exactly one blank between them:
    // name and type are taken by position, without a check. A trailing comma does no harm, as
    // empty parts are skipped.
    std::vector<FieldDef> out;
    for (const QString& item : list.split(QLatin1Char(','), Qt::SkipEmptyParts)) {
        const QStringList parts = item.trimmed().split(QLatin1Char(' '));
        const QString name = parts.at(0);
        const QString t = parts.at(1);
        // The size stays 0 for all types but A and M. The size is part of what describe()
        // compares, so a recorded Integer with a size of its own would not match.
        FieldDef f{name, FieldType::Integer, 0};
        switch (t.at(0).toLatin1()) {
        case 'I': f.type = FieldType::Integer; break;
        case 'S': f.type = FieldType::Smallint; break;
        case 'L': f.type = FieldType::Boolean; break;
        case 'N': f.type = FieldType::Float; break;
        case '$': f.type = FieldType::Currency; break;
        case '@': f.type = FieldType::DateTime; break;
        case 'D': f.type = FieldType::Date; break;
        case 'A': f.type = FieldType::String; f.size = t.mid(1).toInt(); break;
        case 'M': f.type = FieldType::Memo; f.size = t.mid(1).toInt(); break;
        // ADD_FAILURE lets the function go on, so a field with an unknown letter still lands in
        // the list as an Integer. The count stays right and the message names the bad type.
        default: ADD_FAILURE() << "type " << qPrintable(t);
        }
        out.push_back(f);
    }
    return out;
}

// Runs of numbered fields, "KyuyoSo# L" for 1..n.
QString run(const QString& pattern, int first, int last)
{
    // Replaces each # in the pattern, so a pattern of two fields yields pairs in turn: "KintaiKey#
    // I, KintaiJikan# N" for 1 to 20 gives KintaiKey1, KintaiJikan1, KintaiKey2 and so on, 40
    // fields in that order. Numbers are not padded, and a first above last gives an empty string.
    QStringList out;
    for (int n = first; n <= last; ++n)
        out << QString(pattern).replace(QLatin1Char('#'), QString::number(n));
    return out.join(QStringLiteral(", "));
}

// Takes its list by value and returns the rest in the old order. Case does not matter for the
// names. A name that is not in the list is passed over silently, which is why callers assert the
// resulting count where a misspelt name would otherwise go unnoticed.
std::vector<FieldDef> without(std::vector<FieldDef> list, const QStringList& names)
{
    std::erase_if(list, [&](const FieldDef& f) { return names.contains(f.name, Qt::CaseInsensitive); });
    return list;
}

// Changes the size alone, not the type or the place. Unlike without(), it compares names with
// their case, and a name that is not there leaves the list as it was.
std::vector<FieldDef> resized(std::vector<FieldDef> list, const QString& name, int size)
{
    for (FieldDef& f : list)
        if (f.name == name)
            f.size = size;
    return list;
}

// Fields this system keeps wider than the older program did, in every data
// version: sealed passwords, and signs of five-digit keys.
std::vector<FieldDef> asThisSystemKeepsThem(const QString& table, std::vector<FieldDef> list)
{
    // expectLayout() applies this to the expected side, so the lists in this file can keep the
    // sizes of the older steps: Password1 is written A10 for mKaisya and A20 for mSyain, and both
    // are compared as 100. For a layout without the field, such as mSyain at 103, it changes
    // nothing.
    if (table == QLatin1String("mKaisya") || table == QLatin1String("mSyain"))
        list = resized(list, QStringLiteral("Password1"), 100);
    if (table == QLatin1String("mKoumoku"))
        list = resized(list, QStringLiteral("ItemSign"), 12);
    return list;
}

// Puts name, type number and size of the fields into one text, so that a single string comparison
// covers the order of the fields as well, and a failure prints both layouts in full.
QString describe(const std::vector<FieldDef>& list)
{
    QStringList out;
    for (const FieldDef& f : list)
        out << QStringLiteral("%1:%2:%3").arg(f.name).arg(int(f.type)).arg(f.size);
    return out.join(QLatin1Char(' '));
}

// Compares the recorded layout of a table at a version with a list written in the older sizes. The
// ASSERT leaves this helper alone when no layout is found; the calling test carries on with its
// next table or version.
void expectLayout(const QString& table, int version, const std::vector<FieldDef>& expected)
{
    const std::optional<db::TableDef> def = layoutAt(table, version);
    ASSERT_TRUE(def) << qPrintable(table) << " at " << version;
    const std::vector<FieldDef> want = asThisSystemKeepsThem(table, expected);
    EXPECT_EQ(def->fields.size(), want.size()) << qPrintable(table) << " at " << version;
    EXPECT_EQ(describe(def->fields).toStdString(), describe(want).toStdString())
        << qPrintable(table) << " at " << version;
}

// The company record after step 1.15-26, as that step lists it.
const QString kKaisya11526 = QStringLiteral(
    "Searchkey I, Version I, Password1 A10, HonsitenKbn I, OpCode A4, KaisyaCode A4, Content A40, KaisyaMei A40, "
    "KaisyaKana A40, PostCode A10, Address1 A40, Address2 A40, AddressKana1 A40, AddressKana2 A40, Tel A15, Fax A15, "
    "BSyumoku A30, BTaikei I, BTaikeiNM A20, BYakusyoku I, BShimei A20, BShimeiKN A20, BAddress1 A40, BAddress2 A40, "
    "CSyozokuCode I, CSyozokuMei1 A10, CSyozokuMei2 A10, CShimei A20, ZeimusyoMei A30, ZeimusyoCode A8, "
    "ChosyuCode A8, ZeirisiMei A20, ZeirisiTel A15, RoumusiMei A20, YuuseiCode A4, UkeireCode A2, "
    "PstOfficeCode A8, PstKouzaCode A8, ResiTaxNo I, KurikosiCyouka $, KurikosiKanpuMM I, KurikosiWay I, "
    "PaidKubun L, PaidMaxDays I, GengoKubun I, SyoriNen I, DonyuNen I, WorkDaysMonth N, WorkTimeDay N, "
    "WorkTimeMonth N, KihonKyuHasuu I, ShikyuHasuu I, GengakuHasuu I, KoujoHasuu I, HasuuWay I, HasuuTani I, "
    "TimeTani I, PaperKind I, HokenryoKind I, KenpoJoin L, KenpoBCode A8, KenpoBSign1 A6, KenpoBSign2 A8, "
    "KenpoSKRitu N, KenpoBKRitu N, KenpoSSRitu N, KenpoBSRitu N, KounenJoin L, KounenBSign1 A6, KounenBSign2 A8, "
    "KounenSKRitu N, KounenBKRitu N, KounenSSRitu N, KounenBSRitu N, KoukinJoin L, KoukinCode A12, "
    "KoukinBCode A8, KoukinDate @, KoukinSRitu N, KoukinBRitu N, JidouTeate N, KaigoSRitu N, KaigoBRitu N, "
    "KisoNissu I, KisoTaisyo I, CyousyuTaisyo I, RoudouCode A14, SyukeiTaisyo I, KoyouJoin L, KoyouBCode A13, "
    "IppanUse L, IppanWay I, IppanSRitu N, IppanBRitu N, NourinUse L, NourinWay I, NourinSRitu N, NourinBRitu N, "
    "KensetuUse L, KensetuWay I, KensetuSRitu N, KensetuBRitu N, RousaiJoin L, RousaiBRitu N, SyotokuWay I, "
    "ShikyuRitu N, KijyunKubun I, KijyunDate A4, KaigoKubun L, MeisaiMemo A100, ZaimuRendo A100, PaidZenKuri L, "
    "KaigoSSRitu N, KaigoBSRitu N, KoukinSSRitu N, KoukinBSRitu N, KoukinSMax $, JidouTeateS N, IkujiRitu N");

// The employee master after step 1.15-26, as that step lists it.
QString syain11526()
{
    // The numbered runs do not bring their own separators at the ends, so the literals around them
    // supply the ", ". Leaving one out would join two fields into one item and lose the second.
    return QStringLiteral(
               "SearchKey I, InportCode A20, SyainCD A10, GroupKbn I, SyainNM A20, SyainKN A20, Sex I, Yubin A10, "
               "Addr1 A40, Addr2 A40, Tel A15, BirthDay @, MailAddress A50, Password1 A20, ")
        + run(QStringLiteral("KyuyoSo# L"), 1, 12) + QStringLiteral(", ") + run(QStringLiteral("SyoyoSo# L"), 1, 4)
        + QStringLiteral(
            ", Bumon I, Post I, NyusyaDay @, SyugyoKbn I, TaisyokuDay @, LastKyuyo I, LastSyoyo I, NonSyoyoFlg L, "
            "SikyuKbn I, JyugyoinKbn I, SyukouKbn I, PartFlg L, ZensyokuFlg L, ZenKaisyaNM A40, ZenSyunyu $, "
            "ZenSyaho $, ZenSyotoku $, GensenKbn I, KyuyoMeisai I, SyoyoMeisai I, MeisaiMemo A100, ZaimuDataFlg L, "
            "KeisanKbn I, WorkDaysMonth N, WorkTimeDay N, WorkTimeMonth N, Town I, KojinNo A10, JyuminTaxFlg L, ")
        + run(QStringLiteral("JyuminTax# $"), 1, 12)
        + QStringLiteral(
            ", JyuminTaxPaid $, KoyoFlg L, MenjyoFlg L, KoyoCompKbn I, KoyoNO A13, KoyoGetDay @, RosaiFlg L, "
            "MultiWorkFlg L, FollowKyuyoFlg L, KenkoFlg L, KenkoNO I, KenkoGetDay @, KenkoLevel_B I, "
            "KenkoLevel_A I, KenkoHoken_B $, KenkoHoken_A $, KenkoHoken $, KenkoHoken_Org $, KaigoFlg L, "
            "KaigoHoken $, KaigoHoken_Org $, KonenFlg L, KonenNO1 A10, KonenNO2 A7, KonenGetDay @, "
            "KonenLevel_B I, KonenLevel_A I, KonenHoken_B $, KonenHoken_A $, KonenHoken $, KonenHoken_Org $, "
            "KikinFlg L, KikinNO A10, KikinGetDay @, KikinLevel_B I, KikinLevel_A I, KikinHoken_B $, "
            "KikinHoken_A $, KikinHoken $, KikinHoken_Org $, JyuzenY I, JyuzenM I, SGKbn I, SGDateKbn I, "
            "SGKokugai L, SGYubin A8, SGJyusho A74, SGJyushoKN A75, SGKouKaSyo A4, SGKouHiHoken A6, SGKokKaSyo A4, "
            "SGKokHiHoken A6, SGSenKaSyo A4, SGSenHiHoken A6, SGKinsen $, SGGenbutu $, SGFuyou I, SLDate @, "
            "SLGenin I, JHGoKokugai L, JHGoYubin A8, JHGoJyusho A74, JHGoJyushoKN A75, JHDate @, JHMaeKokugai L, "
            "JHMaeYubin A8, JHMaeJyusho A74, JHMaeJyushoKN A75, KotsuKikan I, HikazeiKotsuHi $, KazeiKotsuHi $, "
            "KSanteiKbn I, SSanteiKbn I, ZenkaiHasuu $, HasuuChoseiKbn L, Housyu $, KyusyokuEDay @");
}

// The payslip table as step 2.0.5 rebuilds it.
QString meisai205()
{
    // The count can be checked by its parts: 12 fields in front, 20 pairs of KintaiKey, 35 of
    // SikyuKey, 28 of KoujoKey, 7 of GokeiKey and 3 of RangaiMei, then 7 at the end: 12 + 40 + 70
    // + 56 + 14 + 6 + 7 = 205.
    return QStringLiteral("SearchKey I, BumonKey I, SyainKey I, ShikyuKubun I, ShikyuKai I, SyouyoMei A10, "
                          "FuyouNinzu I, SyoyoRitu N, SyoyoCalcuObj $, SyoyoKazeiObj $, SyuugyoNissu N, "
                          "SyukkinNissu N, ")
           + run(QStringLiteral("KintaiKey# I, KintaiJikan# N"), 1, 20) + QStringLiteral(", ")
           + run(QStringLiteral("SikyuKey# I, SikyuKin# $"), 1, 35) + QStringLiteral(", ")
           + run(QStringLiteral("KoujoKey# I, KoujoKin# $"), 1, 28) + QStringLiteral(", ")
           + run(QStringLiteral("GokeiKey# I, GokeiKin# $"), 1, 7) + QStringLiteral(", ")
           + run(QStringLiteral("RangaiMei# A20, RangaiKin# $"), 1, 3)
           + QStringLiteral(", KinmuSuu N, KekkinSuu N, Memo M1, MemoKojin M1, HousyuKinsen $, HousyuGenbutu $, "
                            "KoteiChingin $");
}

TEST(LayoutRecord, TheCompanyRecordAsTheOlderStepsGaveIt)
{
    const std::vector<FieldDef> at11526 = fields(kKaisya11526);
    // Guards the typed list itself. The other versions are derived from it, so a slip here has to
    // stop the test before it shows up as a fault of the record.
    ASSERT_EQ(at11526.size(), 119u);
    expectLayout(QStringLiteral("mKaisya"), 11526, at11526);
    // The eight rounding fields go to the end, which makes 127. Appending to the text keeps their
    // order part of the check.
    expectLayout(QStringLiteral("mKaisya"), 11932,
                 fields(kKaisya11526
                        + QStringLiteral(", KenpoHasuu I, KonenHasuu I, KikinHasuu I, KoyouHasuu I, KenpoHasuuR N, "
                                         "KonenHasuuR N, KikinHasuuR N, KoyouHasuuR N")));
    // Step 1.05-01 gives it the version: the final fields but nine and the
    // thirty trailing ones, with the shorter employment-insurance code.
    const std::vector<FieldDef> at10501 =
        resized(without(at11526, {"HonsitenKbn", "BShimeiKN", "KurikosiCyouka", "KurikosiKanpuMM", "KurikosiWay",
                                  "KisoTaisyo", "CyousyuTaisyo", "RoudouCode", "SyukeiTaisyo", "PaidZenKuri",
                                  "KaigoSSRitu", "KaigoBSRitu", "KoukinSSRitu", "KoukinBSRitu", "KoukinSMax",
                                  "JidouTeateS", "IkujiRitu"}),
                QStringLiteral("KoyouBCode"), 11);
    // Seventeen names go out of 119, which leaves 102. The assertion proves that without() found
    // all of them. KoyouBCode stays in the list and shrinks from 13 to 11.
    ASSERT_EQ(at10501.size(), 102u);
    expectLayout(QStringLiteral("mKaisya"), 10501, at10501);
    // The oldest folders have no version; 1.12-15 carried a field that 1.13-16 dropped again.
    expectLayout(QStringLiteral("mKaisya"), 0, without(at10501, {"Version"}));
    // Thirteen fields go and one comes in, so this layout has 107. HonsitenKbn, KisoTaisyo,
    // CyousyuTaisyo and RoudouCode, which 10501 lacks, are already there, and KoyouBCode has its
    // 13 characters.
    std::vector<FieldDef> at11215 =
        without(at11526, {"BShimeiKN", "KurikosiCyouka", "KurikosiKanpuMM", "KurikosiWay", "SyukeiTaisyo",
                          "PaidZenKuri", "KaigoSSRitu", "KaigoBSRitu", "KoukinSSRitu", "KoukinBSRitu", "KoukinSMax",
                          "JidouTeateS", "IkujiRitu"});
    // The extra field belongs directly behind ResiTaxNo, before PaidKubun, since the comparison
    // depends on order. ResiTaxNo must stay in the list: if it were not found, resi + 1 would
    // point past the end.
    const auto resi = std::find_if(at11215.begin(), at11215.end(), [](const FieldDef& f) { return f.name == "ResiTaxNo"; });
    at11215.insert(resi + 1, FieldDef{QStringLiteral("NenchoKurikosi"), FieldType::Currency, 0});
    expectLayout(QStringLiteral("mKaisya"), 11215, at11215);
}

TEST(LayoutRecord, TheEmployeeMasterAsTheOlderStepsGaveIt)
{
    const std::vector<FieldDef> at11526 = fields(syain11526());
    ASSERT_EQ(at11526.size(), 148u);
    expectLayout(QStringLiteral("mSyain"), 11526, at11526);
    std::vector<FieldDef> at11932 = at11526;
    // Later steps add at the end, so the new field is the last of 149.
    at11932.push_back({QStringLiteral("SyoukyuMM"), FieldType::Integer, 0});
    expectLayout(QStringLiteral("mSyain"), 11932, at11932);

    // Step 1.03 gives it 94 fields, the pension-fund number as text.
    QStringList dropped = {"InportCode", "MailAddress", "Password1", "SyukouKbn", "KeisanKbn", "WorkDaysMonth",
                           "WorkTimeDay", "WorkTimeMonth", "Housyu", "KyusyokuEDay"};
    // Together with the ten names above, the sixteen numbered marks and the 28 fields of the run
    // below, 54 fields go: 148 - 54 = 94.
    for (int n = 1; n <= 12; ++n)
        dropped << QStringLiteral("KyuyoSo%1").arg(n);
    for (int n = 1; n <= 4; ++n)
        dropped << QStringLiteral("SyoyoSo%1").arg(n);
    // Collects a stretch of neighbouring fields by its first and last name, both included: the
    // flag is raised before the field is added and lowered after it. This relies on the order of
    // the 11526 list, from JyuzenY to JHMaeJyushoKN.
    bool inRun = false;
    for (const FieldDef& f : at11526) {
        inRun = inRun || f.name == QLatin1String("JyuzenY");
        if (inRun)
            dropped << f.name;
        if (f.name == QLatin1String("JHMaeJyushoKN"))
            inRun = false;
    }
    const std::vector<FieldDef> at103 = resized(without(at11526, dropped), QStringLiteral("KoyoNO"), 10);
    ASSERT_EQ(at103.size(), 94u);
    expectLayout(QStringLiteral("mSyain"), 103, at103);
    // Before step 1.03 the same 94 fields stand in the same places, but KikinNO is a number. The
    // whole definition is replaced, because keeping the text's size of 10 on an Integer would fail
    // the comparison.
    std::vector<FieldDef> at0 = at103;
    for (FieldDef& f : at0)
        if (f.name == QLatin1String("KikinNO"))
            f = {QStringLiteral("KikinNO"), FieldType::Integer, 0};
    expectLayout(QStringLiteral("mSyain"), 0, at0);
}

TEST(LayoutRecord, ThePayslipsAsTheOlderStepsGaveThem)
{
    const std::vector<FieldDef> final = fields(meisai205());
    ASSERT_EQ(final.size(), 205u);
    expectLayout(QStringLiteral("tMeisai"), 700005, final);
    // The older layouts are the final one less some fields: 203 at 104, without the two day
    // counts, and 201 at 0, where the two bonus amounts are missing too.
    expectLayout(QStringLiteral("tMeisai"), 104, without(final, {"SyuugyoNissu", "SyukkinNissu"}));
    expectLayout(QStringLiteral("tMeisai"), 0,
                 without(final, {"SyuugyoNissu", "SyukkinNissu", "SyoyoCalcuObj", "SyoyoKazeiObj"}));
}

TEST(LayoutRecord, TheYearEndInputsAsStep10806MadeThem)
{
    // Fifteen amounts after the key; the later-law income comes only with
    // the last step.
    const QString at10806 = QStringLiteral(
        "SearchKey I, ISeimeiHoken $, ISeimeiKoujyo $, NenkinHoken $, NenkinKoujyo $, SeimeiKoujyo $, "
        "LSongaiHoken $, LSongaiKoujyo $, SSongaiHoken $, SSongaiKoujyo $, SongaiKoujyo $, SyahoSinkoku $, "
        "KigyouKyosai $, HaiguSyotoku $, HaiguTokuKoujyo $, JyutakuKoujyo $");
    // One key and fifteen amounts. SonotaSyotoku is left out on purpose; its arrival is checked in
    // the test of the last step's columns.
    ASSERT_EQ(fields(at10806).size(), 16u);
    expectLayout(QStringLiteral("tNenHkn"), 10806, fields(at10806));
    // A table that no step has made yet gives an empty optional, not a layout without fields.
    // 10705 lies below 10806, the step that makes this one.
    EXPECT_FALSE(layoutAt(QStringLiteral("tNenHkn"), 10705));
}

TEST(LayoutRecord, TheProgramsOwnColumnsComeWithTheLastStepOnly)
{
    const struct {
        const char* table;
        QStringList columns;
    } later[] = {
        {"tNenHkn", {"SonotaSyotoku"}},
        {"tNenchoData", {"SonotaSyotoku", "SyotokuChosei", "TokuteiSinzoku"}},
        {"tHokenKoujo", {"KyuyoMitumori", "SonotaMitumori"}},
        {"tFuyouSet", {"IppanU23", "HitorioyaKbn"}},
        {"tFamily", {"Kana", "Syotoku", "HikyojuJiyu"}},
        {"tFKFuyouList1", {"FamilyRowID"}},
        {"tFKNensyoList", {"FamilyRowID"}},
        {"tBeforeHoken", {"KenpoSyoyoHyojun"}},
    };
    for (const auto& l : later) {
        const QString table = QString::fromLatin1(l.table);
        for (const QString& c : l.columns) {
            // At 700005 the tables listed must all exist, as the optional is opened without a
            // check. Below that, a version at which the table is not there yet is passed over, so
            // the inner loop speaks about the column and not about the presence of the table.
            EXPECT_TRUE(layoutAt(table, 700005)->field(c)) << qPrintable(table) << "." << qPrintable(c);
            for (int v : {0, 10806, 11526, 300003, 500002, 700001})
                if (const std::optional<db::TableDef> t = layoutAt(table, v))
                    EXPECT_FALSE(t->field(c)) << qPrintable(table) << "." << qPrintable(c) << " at " << v;
        }
    }
}

TEST(LayoutRecord, AtTheLastVersionEveryTableIsTheNewCompanys)
{
    // Ties the end of the record to the catalogue a new company is made from: changing a field in
    // one of them without the other fails here. Indexes are compared by number alone, so a changed
    // index of the same count goes unnoticed.
    for (const schema::PayrollTable& t : schema::payrollTables()) {
        const auto def = layoutAt(t.def.name, 700005);
        ASSERT_TRUE(def) << qPrintable(t.def.name);
        EXPECT_EQ(describe(def->fields).toStdString(), describe(t.def.fields).toStdString()) << qPrintable(t.def.name);
        EXPECT_EQ(def->indexes.size(), t.def.indexes.size()) << qPrintable(t.def.name);
    }
    // For the attendance tables just their number is compared, not their names or fields.
    EXPECT_EQ(attendanceTablesAt(700005).size(), schema::attendanceTables().size());
}

TEST(LayoutRecord, TheFolderOfTheOlderConversionProgramAt11526)
{
    // The order counts as well as the names, because both sides are joined into one text. There
    // are 55 tables, and case is levelled before comparing.
    const QStringList expected = {
        "mReCount",   "mOpInf",        "mOpHist",     "mKaisya",       "tFuriGinkou",   "mKoumoku",   "mKeisanT",
        "tKeiTObj",   "tGinkouTesuu",  "mKinyuuKikan", "mKinyuuSiten", "mSichou",       "mSimeSikyu", "mBumon",
        "mPost",      "tFuyouSet",     "tFamily",     "tYukyu",        "mSyain",        "tSFuri",     "tSTukin",
        "tSKoteiT",   "tKoteiT",       "tMeisaiDesign", "tMeisai",     "tMeisaiInput",  "tNenchoData", "tNenchoMeisai",
        "tKakutei",   "tSyaho",        "tFBData",     "tMeisaiKmkPoint", "tSYainSort",  "tKmkLink",   "tPMMente",
        "tNenHkn",    "tSyoriNo",      "tBeforeMeisai", "tBMFree",     "tBMFreeItem",   "tSyahoFD",   "tChoReCnt",
        "tChoTai",    "tChoHou",       "tChoHouM",    "tChoShi",       "tChoShiM",      "tChoJyo",    "tChoJyoM",
        "tChoAss",    "tChoAssM",      "tHouCho",     "tTaihiKbn",     "tSyoyoCalcu",   "tSyoSoka"};
    QStringList names;
    for (const db::TableDef& t : payrollTablesAt(11526)) {
        // The recorded names carry three more characters at the end than the list above, so these
        // are cut off before the comparison.
        QString n = t.name;
        n.chop(3);
        names << n;
    }
    EXPECT_EQ(names.join(QLatin1Char(' ')).toLower().toStdString(), expected.join(QLatin1Char(' ')).toLower().toStdString());
    // The same column has different number types in the two operator tables at this version. Both
    // become text with the step to 11627.
    EXPECT_EQ(layoutAt(QStringLiteral("mOpInf"), 11526)->field(QStringLiteral("OpCode"))->type, FieldType::Integer);
    EXPECT_EQ(layoutAt(QStringLiteral("mOpHist"), 11526)->field(QStringLiteral("OpCode"))->type, FieldType::Smallint);
    // SyahoKubun has to turn from a Boolean into an Integer in the step to 11526, as the new
    // coding has a third value, 2.
    EXPECT_EQ(layoutAt(QStringLiteral("mKoumoku"), 11425)->field(QStringLiteral("SyahoKubun"))->type, FieldType::Boolean);
    EXPECT_EQ(layoutAt(QStringLiteral("mKoumoku"), 11526)->field(QStringLiteral("SyahoKubun"))->type, FieldType::Integer);
    EXPECT_FALSE(layoutAt(QStringLiteral("tSyoSoka"), 11425));
}

TEST(LayoutRecord, EveryStepOfTheRecordIsAStepOfTheChain)
{
    QList<int> versions;
    // A row that writes no version has 0 there and is known by the version it runs below instead.
    for (const ChainRow& r : chainTable())
        versions << (r.writes ? r.writes : r.runsBelow);
    // Starting from 0 with a strict comparison means the steps must rise without duplicates, and
    // that none of them may stand at 0, the version used for folders that have none.
    int last = 0;
    for (const StepLayouts& s : layoutRecord()) {
        EXPECT_TRUE(versions.contains(s.version)) << s.version;
        EXPECT_GT(s.version, last);
        last = s.version;
    }
    // Versions between steps take the layouts of the lower one.
    EXPECT_EQ(describe(layoutAt(QStringLiteral("mSyain"), 12700)->fields).toStdString(),
              describe(layoutAt(QStringLiteral("mSyain"), 12338)->fields).toStdString());
}

}  // namespace
}  // namespace wd::versionup
