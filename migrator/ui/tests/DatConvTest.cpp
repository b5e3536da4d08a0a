// The conversion wizard end to end: the older product found on the drive,
// its company converted into a free slot and published with its list row;
// a run that fails leaves the slot free and no folder.
#include "dataselect/DataList.h"
#include "foundation/core/MsgScript.h"
#include "foundation/core/uFunction.h"
#include "foundation/core/SysRecords.h"
#include "kubun/KubunInstall.h"
#include "migrator/tests/OlderCompany.h"
#include "migrator/tests/OlderFixture.h"
#include "foundation/controls/KeyEdit.h"
#include "migrator/ui/gDatConv.h"
#include "outside/numseal/numseal.h"
#include "platform/db/Database.h"
#include "platform/db/Query.h"
#include "platform/db/Table.h"
#include "platform/core/dynlib.h"
#include "platform/core/paths.h"
#include "platform/testsupport/core/CompanyDrive.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QDate>
#include <QRadioButton>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <gtest/gtest.h>

#include <functional>

namespace wd::migrator::test {
namespace {

std::vector<std::vector<JetValue>> months(int wrongAt = -1)
{
    std::vector<std::vector<JetValue>> out;
    for (int m = 1; m <= 12; ++m)
        out.push_back({jetInt(m), jetInt(0), jetInt(0), jetBool(true), jetBool(true)});
    // That month's payslips show January: its pay date comes before the
    // earlier months'.
    if (wrongAt >= 0)
        out[size_t(wrongAt)][2] = jetInt(1);
    return out;
}

std::vector<Person> people()
{
    return {Person{}, Person{.code = QStringLiteral("0013"), .name = QStringLiteral("鈴木　花子"), .title = QStringLiteral("主任")}};
}

std::vector<JetTable> olderCompany(int wrongAt = -1)
{
    auto t = [](const char* s) { return QString::fromUtf8(s); };
    JetTable control = jetTable(
        t("コントロールマスター"),
        {{t("会社コード"), JetType::Long},         {t("会社名"), JetType::Text, 40},       {t("会社名カナ"), JetType::Text, 40},
         {t("〒"), JetType::Text, 8},               {t("住所１"), JetType::Text, 40},       {t("住所２"), JetType::Text, 40},
         {t("電話番号"), JetType::Text, 15},       {t("事業主名"), JetType::Text, 30},     {t("明細メモ"), JetType::Text, 60},
         {t("財務フォルダ"), JetType::Text, 60},   {t("和暦入出力"), JetType::Boolean},   {t("時間単位６０進"), JetType::Boolean},
         {t("厚生年金基金加入"), JetType::Boolean}, {t("個人別振込"), JetType::Boolean},  {t("給与銀行振込"), JetType::Boolean},
         {t("賞与銀行振込"), JetType::Boolean},    {t("処理年"), JetType::Int},            {t("給与処理回"), JetType::Int},
         {t("賞与処理回"), JetType::Int},          {t("給与支給日"), JetType::Int},        {t("端数調整単位"), JetType::Int},
         {t("予備"), JetType::Text, 20},            {t("就業日数１ヶ月"), JetType::Money}, {t("就業時間１日"), JetType::Money},
         {t("就業時間１ヶ月"), JetType::Money},    {t("口座名義漢字"), JetType::Text, 40}, {t("口座名義カナ"), JetType::Text, 40},
         {t("銀行コード"), JetType::Text, 4},      {t("支店コード"), JetType::Text, 3},    {t("口座番号"), JetType::Text, 8},
         {t("口座種別普通"), JetType::Boolean},     {t("欠勤控除増減"), JetType::Money},    {t("遅刻早退控除増減"), JetType::Money},
         {t("欠勤控除計算方法"), JetType::Int},     {t("遅刻早退控除計算方法"), JetType::Int}, {t("残業手当計算方法"), JetType::Int},
         {t("残業割増01"), JetType::Money}, {t("残業割増02"), JetType::Money}, {t("残業割増03"), JetType::Money},
         {t("残業割増04"), JetType::Money}, {t("残業割増05"), JetType::Money}, {t("残業割増06"), JetType::Money},
         {t("残業割増07"), JetType::Money}, {t("残業割増08"), JetType::Money}},
        {{jetInt(7), jetText(t("株式会社旧製品")), jetText(t("ｷｭｳｾｲﾋﾝ")), {}, {}, {}, {}, {}, {}, {}, jetBool(false), jetBool(false),
          jetBool(false), jetBool(false), jetBool(true), jetBool(false), jetInt(2004), jetInt(4), jetInt(1), jetInt(25),
          jetInt(1), jetText(t("1")), jetMoney(t("21")), jetMoney(t("8")), jetMoney(t("168")), {}, {}, {}, {}, {}, jetBool(true),
          jetMoney(t("100")), jetMoney(t("100")), jetInt(1), jetInt(1), jetInt(1), jetMoney(t("125")), jetMoney(t("135")),
          jetMoney(t("135")), jetMoney(t("160")), jetMoney(t("125")), jetMoney(t("125")), jetMoney(t("125")), jetMoney(t("125"))}});
    return {
        control,
        jetTable(t("給与支給テーブル"),
                 {{t("給与処理月"), JetType::Int}, {t("明細用支給年"), JetType::Int}, {t("明細用支給月"), JetType::Int},
                  {t("明細登録処理済"), JetType::Boolean}, {t("明細確定"), JetType::Boolean}},
                 months(wrongAt)),
        jetTable(t("賞与支給テーブル"),
                 {{t("賞与処理月"), JetType::Int}, {t("明細用支給月"), JetType::Int}, {t("明細用支給日"), JetType::Int},
                  {t("明細用賞与名"), JetType::Text, 10}, {t("明細登録処理済"), JetType::Boolean}, {t("明細確定"), JetType::Boolean}},
                 {{jetInt(7), jetInt(0), jetInt(10), jetText(t("夏季賞与")), jetBool(true), jetBool(true)}}),
        salaryItems(),
        bonusItems(),
        itemCaptions(),
        salaryAmounts(people()),
        bonusAmounts(people()),
        jetTable(t("銀行テーブル"), {{t("銀行コード"), JetType::Text, 4}, {t("銀行名漢字"), JetType::Text, 30}, {t("銀行名カナ"), JetType::Text, 30}},
                 {{jetText(t("0001")), jetText(t("第一銀行")), {}}}),
        jetTable(t("銀行支店テーブル"),
                 {{t("銀行コード"), JetType::Text, 4}, {t("支店コード"), JetType::Text, 3}, {t("支店名漢字"), JetType::Text, 30},
                  {t("支店名カナ"), JetType::Text, 30}},
                 {}),
        jetTable(t("市町村テーブル"), {{t("市町村コード"), JetType::Text, 12}, {t("市町村名漢字"), JetType::Text, 30}, {t("市町村名カナ"), JetType::Text, 30}},
                 {{jetText(t("131")), jetText(t("千代田区")), {}}}),
        jetTable(t("部門テーブル"), {{t("部門コード"), JetType::Text, 4}, {t("部門名"), JetType::Text, 20}},
                 {{jetText(t("01")), jetText(t("総務部"))}}),
        staffTable(people()),
        jetTable(t("社会保険料額テーブル"),
                 {{t("健康保険料"), JetType::Money}, {t("厚生年金保険料一般"), JetType::Money}, {t("厚生年金保険料基金"), JetType::Money},
                  {t("等級健康保険"), JetType::Int}, {t("等級厚生年金"), JetType::Int}, {t("標準報酬月額"), JetType::Long}},
                 {{jetMoney(t("12345")), jetMoney(t("22000")), jetMoney(t("0")), jetInt(20), jetInt(17), jetInt(300000)}}),
    };
}

class DatConv : public ::testing::Test {
protected:
    void SetUp() override
    {
        older = drive.root() + QStringLiteral("/Holdra/Kyuyo");
        QDir().mkpath(older + QStringLiteral("/DATA01"));
        QFile exe(older + QStringLiteral("/brevix.exe"));
        ASSERT_TRUE(exe.open(QIODevice::WriteOnly));
        exe.close();
        write(older + QStringLiteral("/Kankyo.ovd"),
              {jetTable(QStringLiteral("給与フォルダテーブル"),
                        {{QStringLiteral("フォルダ"), JetType::Text, 64}, {QStringLiteral("会社名"), JetType::Text, 40}},
                        {{jetText(QStringLiteral("\\holdra\\kyuyo\\DATA01")), jetText(QStringLiteral("株式会社旧製品"))}})});
        write(older + QStringLiteral("/DATA01/nencho.ovd"),
              {jetTable(QStringLiteral("年末調整情報テーブル"), {{QStringLiteral("年調計上期"), JetType::Int}}, {{jetInt(12)}}),
               yearEndPersons(people()), yearEndDetails(people())});
        // A list of three slots: the second holds a company, the third is a
        // server's folder.
        db::Database list = dataselect::dbFolderDatabase();
        list.createTable(dataselect::dataListDef(), true);
        db::Table t(list, dataselect::kDataListTable);
        for (int slot = 1; slot <= 3; ++slot) {
            dataselect::DataListRow r = dataselect::freeRow(slot);
            if (slot == 2)
                r.content = QStringLiteral("既存の会社");
            if (slot == 3)
                r.holder = QStringLiteral("Z:\\RADARAR\\DAT003");
            dataselect::appendRow(t, r);
        }
    }
    void write(const QString& path, const std::vector<JetTable>& tables)
    {
        writeCheckedJet3(path, tables);
    }
    QString listContent(int slot)
    {
        db::Query q(dataselect::dbFolderDatabase(), QStringLiteral("SELECT Content FROM mDataList WHERE HolderNo = :S"));
        q.bind(QStringLiteral("S"), slot);
        q.open();
        return q.field(0).asString();
    }
    void runWizard(TfmDatConv& w)
    {
        ASSERT_TRUE(w.FormCreate());
        for (int i = 0; i < 5; ++i)
            w.bbtnNext->click();
        ASSERT_EQ(w.State, 5);
        w.bbtnNext->click();
    }

    wd::test::CompanyDrive drive;
    QString older;
};

TEST_F(DatConv, ConvertsIntoTheFreeSlotAndEntersItInTheList)
{
    write(older + QStringLiteral("/DATA01/kyuyo.ovd"), olderCompany());
    TfmDatConv w;
    MsgScript script;
    ASSERT_TRUE(w.FormCreate());
    EXPECT_EQ(w.kcboxConvMoto->count(), 1);
    EXPECT_EQ(w.kcboxConvMoto->itemText(0), QStringLiteral("\\holdra\\kyuyo\\DATA01 : 株式会社旧製品"));
    ASSERT_EQ(w.kcboxConvSaki->count(), 1);
    EXPECT_EQ(w.kcboxConvSaki->itemText(0), QStringLiteral("\\Holdra\\Kelton\\DB\\DAT001 : 未使用"));
    EXPECT_EQ(w.kcboxSimebi->currentText(), QStringLiteral("末"));
    w.bbtnNext->click();
    EXPECT_TRUE(w.bbtnNext->isEnabled());
    w.bbtnNext->click();
    EXPECT_EQ(w.State, 2);
    EXPECT_EQ(w.lboxKomoku->count(), 35);
    EXPECT_EQ(w.stxtKihonkyuu->text(), QStringLiteral(" 1   基本給"));
    EXPECT_EQ(w.lblSikyubi->text(), QStringLiteral("給与支給日は『 25日 』に設定されています。"));
    for (int i = 0; i < 3; ++i)
        w.bbtnNext->click();
    EXPECT_EQ(w.bbtnNext->text(), QStringLiteral("変換(&N) >"));
    EXPECT_EQ(w.pnlMotoCompany->text(), QStringLiteral("株式会社旧製品"));
    EXPECT_EQ(w.pnlSakiFolder->text(), QStringLiteral("\\Holdra\\Kelton\\DB\\DAT001"));
    w.bbtnBack->click();
    EXPECT_EQ(w.bbtnNext->text(), QStringLiteral("次へ(&N) >"));
    w.bbtnNext->click();
    w.bbtnNext->click();
    ASSERT_FALSE(script.shown().isEmpty()) << "no message";
    EXPECT_EQ(script.shown().last().lines().at(0), QStringLiteral("データ変換が成功しました。"));
    EXPECT_EQ(listContent(1), QStringLiteral("株式会社旧製品"));
    const QString slot = drive.dataFolder();
    db::Database company(slot);
    db::Query k(company, QStringLiteral("SELECT KaisyaMei, Version, DonyuNen FROM mKaisya"));
    k.open();
    EXPECT_EQ(k.field(0).asString(), QStringLiteral("株式会社旧製品"));
    EXPECT_EQ(k.field(1).asInteger(), 11526);
    EXPECT_EQ(k.field(2).asInteger(), 200404);
    db::Query b(company, QStringLiteral("SELECT BumonCD1 FROM mBumon WHERE SearchKey > 0"));
    b.open();
    EXPECT_EQ(b.field(0).asString(), QStringLiteral("  01"));
    db::Query s(company, QStringLiteral("SELECT S.SyainCD, S.SyainNM, Y.KonFuyo FROM mSyain S JOIN tYukyu Y ON Y.Syain = S.SearchKey "
                                        "ORDER BY S.SyainCD"));
    s.open();
    ASSERT_FALSE(s.eof());
    EXPECT_EQ(s.field(0).asString(), QStringLiteral("    010012"));
    EXPECT_EQ(s.field(1).asString(), QStringLiteral("山田　太郎"));
    EXPECT_DOUBLE_EQ(s.field(2).asFloat(), 12.5);
    s.close();
    db::Query counts(company, QStringLiteral("SELECT (SELECT COUNT(*) FROM tSKoteiT), (SELECT COUNT(*) FROM tNenchoMeisai), "
                                             "(SELECT COUNT(*) FROM tKeiTObj), (SELECT COUNT(*) FROM mKoumoku WHERE ItemMei = '項目2')"));
    counts.open();
    EXPECT_GT(counts.field(0).asInteger(), 0);
    EXPECT_EQ(counts.field(1).asInteger(), 2);
    EXPECT_GT(counts.field(2).asInteger(), 0);
    EXPECT_EQ(counts.field(3).asInteger(), 1);
    counts.close();
    db::closeFolder(slot);
}

// What the conversion leaves is an older data folder: the program, reading
// its company record the first time, brings it to its own data version
// without asking, and the older values are still there afterwards.
TEST_F(DatConv, TheConvertedCompanyOpensInTheProgramUpgradedWithItsValues)
{
    DynLib seal{QString::fromLatin1(numseal::kLibraryName)};
    ASSERT_EQ(seal.function<numseal_create_key_fn>(numseal::kCreateKeySymbol)(), 1);
    // The product's reference tables, which later steps read.
    const QString kubunFolder = paths::resolve(QStringLiteral("\\Holdra\\Kelton\\Db\\Kubun"));
    QDir().mkpath(kubunFolder);
    db::setAlias(QStringLiteral("KeltonKubun"), kubunFolder);
    const kubun::InstallResult installed =
        kubun::installKubunData(QCoreApplication::applicationDirPath() + QStringLiteral("/install/Kubun"));
    ASSERT_TRUE(installed.ok) << qPrintable(installed.errors.join(QLatin1Char('\n')));
    write(older + QStringLiteral("/DATA01/kyuyo.ovd"), olderCompany());
    {
        TfmDatConv w;
        MsgScript script;
        runWizard(w);
        ASSERT_FALSE(script.shown().isEmpty());
        ASSERT_EQ(script.shown().last().lines().at(0), QStringLiteral("データ変換が成功しました。"));
    }
    const QString slot = drive.dataFolder();
    const QStringList probes = {
        QStringLiteral("SELECT KaisyaMei || '|' || SyoriNen FROM mKaisya"),
        QStringLiteral("SELECT group_concat(SyainCD || ':' || SyainNM, ',') FROM (SELECT * FROM mSyain ORDER BY SyainCD)"),
        QStringLiteral("SELECT group_concat(SearchKey || ':' || ItemMei, ',') FROM (SELECT * FROM mKoumoku ORDER BY SearchKey)"),
        QStringLiteral("SELECT group_concat(Syain || '/' || Komoku || '=' || Tanka, ',') FROM "
                       "(SELECT * FROM tSKoteiT WHERE Tanka <> 0 ORDER BY Syain, SikyuKbn, KomokuKbn, RowID)"),
    };
    auto read = [&] {
        QStringList out;
        db::Database company(slot);
        for (const QString& sql : probes) {
            db::Query q(company, sql);
            q.open();
            out << q.field(0).asString();
        }
        return out;
    };
    const QStringList before = read();
    ASSERT_TRUE(before.at(0).startsWith(QStringLiteral("株式会社旧製品|")));
    ASSERT_TRUE(before.at(1).contains(QStringLiteral("    010012:山田　太郎")));
    ASSERT_TRUE(before.at(3).contains(QStringLiteral("=250000"))) << qPrintable(before.at(3));
    db::closeFolder(slot);

    MsgScript script;
    ASSERT_TRUE(funcDllLoad(1));
    struct Unbind {
        ~Unbind() { funcDllFree(1); }
    } unbind;
    TKaisyaDef rec{};
    ASSERT_TRUE(funcDllGlobalRead(rec, QStringLiteral("\\Holdra\\Kelton\\DB\\DAT001")))
        << (script.count() ? qPrintable(script.shown().last().text) : "");
    for (const auto& shown : script.shown())
        EXPECT_NE(shown.kind, int(MsgKind::Confirmation)) << qPrintable(shown.text);
    EXPECT_EQ(rec.Version, 700005);
    {
        db::Database company(slot);
        db::Query v(company, QStringLiteral("SELECT Version FROM mKaisya"));
        v.open();
        EXPECT_EQ(v.field(0).asInteger(), 700005);
    }
    // Company and employees as they were; every converted item and fixed
    // amount kept, beside what the later versions add.
    const QStringList after = read();
    EXPECT_EQ(after.at(0), before.at(0));
    EXPECT_EQ(after.at(1), before.at(1));
    for (int i : {2, 3}) {
        const QStringList now = after.at(i).split(QLatin1Char(','));
        for (const QString& kept : before.at(i).split(QLatin1Char(',')))
            EXPECT_TRUE(now.contains(kept)) << qPrintable(kept);
    }
    db::closeFolder(slot);
    db::closeFolder(kubunFolder);
}

TEST_F(DatConv, AFailedRunLeavesTheSlotFreeAndNoFolder)
{
    write(older + QStringLiteral("/DATA01/kyuyo.ovd"), olderCompany(6));
    TfmDatConv w;
    MsgScript script;
    runWizard(w);
    QStringList texts;
    for (const auto& s : script.shown())
        texts << s.text;
    ASSERT_GE(texts.size(), 2);
    EXPECT_EQ(texts.at(texts.size() - 2),
              QStringLiteral("7月度の給与支給日の設定が正当ではありません。\n『Tarnavel』 で修正後、データ変換を行って下さい。"));
    EXPECT_EQ(texts.last(), QStringLiteral("データ変換ウィザードを中止します。"));
    EXPECT_EQ(listContent(1), dataselect::kFreeContent);
    EXPECT_FALSE(QFile::exists(drive.dataFolder() + QStringLiteral("/tables.sqlite3")));
    QDir db(drive.dbFolder());
    EXPECT_TRUE(db.entryList({QStringLiteral(".*converting*")}, QDir::AllEntries | QDir::Hidden).isEmpty());
}

// A damaged older database, whether its damage shows when the wizard opens
// it or only at the step that reads the broken table, is named and stops
// the run; the slot stays free and no folder is left.
TEST_F(DatConv, ADamagedOlderDatabaseIsNamedAndStopsTheRun)
{
    const std::vector<JetTable> tables = olderCompany();
    const QString kyuyo = older + QStringLiteral("/DATA01/kyuyo.ovd");
    write(kyuyo, tables);
    QFile f(kyuyo);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QByteArray good = f.readAll();
    f.close();
    const auto staff = std::find_if(tables.begin(), tables.end(),
                                    [](const JetTable& t) { return t.name == QStringLiteral("社員マスターテーブル"); });
    const qint64 tdef = qint64(jetTablePages(good).at(size_t(staff - tables.begin()))) * kJetPage;
    auto mapRow = [&](const QByteArray& b) {
        auto at = [&](qint64 i, int n) {
            quint32 v = 0;
            for (int k = n - 1; k >= 0; --k)
                v = v << 8 | static_cast<unsigned char>(b[i + k]);
            return v;
        };
        const quint32 map = at(tdef + 35, 4);
        const qint64 page = qint64(map >> 8) * kJetPage;
        return page + (at(page + 10 + 2 * (map & 0xff), 2) & 0x1fff);
    };
    struct Case {
        const char* what;
        std::function<void(QByteArray&)> damage;
    };
    const Case cases[] = {
        {"cut inside a page", [](QByteArray& b) { b.chop(kJetPage / 2); }},
        {"the employees' column entries zeroed", [&](QByteArray& b) { b.replace(tdef + 43, 18 * 6, QByteArray(18 * 6, '\0')); }},
        {"the employees' page map beyond the file", [&](QByteArray& b) {
             const qint64 row = mapRow(b);
             b[row + 1] = '\0';
             b[row + 2] = '\0';
             b[row + 3] = '\xff';
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        QByteArray b = good;
        c.damage(b);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(b);
        f.close();
        TfmDatConv w;
        MsgScript script;
        runWizard(w);
        QStringList texts;
        for (const auto& s : script.shown())
            texts << s.text;
        ASSERT_GE(texts.size(), 2);
        EXPECT_TRUE(texts.filter(kyuyo + QStringLiteral(" のデータを読み込めません。")).size() == 1) << texts.join(u'|').toStdString();
        EXPECT_EQ(texts.last(), QStringLiteral("データ変換ウィザードを中止します。"));
        EXPECT_EQ(listContent(1), dataselect::kFreeContent);
        EXPECT_FALSE(QFile::exists(drive.dataFolder() + QStringLiteral("/tables.sqlite3")));
        EXPECT_TRUE(QDir(drive.dbFolder()).entryList({QStringLiteral(".*converting*")}, QDir::AllEntries | QDir::Hidden).isEmpty());
    }
}

TEST_F(DatConv, TheYearOfTheYearStartMethodIs2000OrLater)
{
    write(older + QStringLiteral("/DATA01/kyuyo.ovd"), olderCompany());
    TfmDatConv w;
    ASSERT_TRUE(w.FormCreate());
    w.rbtn2->setChecked(true);
    EXPECT_TRUE(w.Ctx.yearStart);
    MsgScript script;
    w.kedtdSyoriYY->setText(QStringLiteral("1999"));
    EXPECT_FALSE(w.kedtdSyoriYYExit());
    ASSERT_EQ(script.shown().size(), 1);
    EXPECT_EQ(script.shown()[0].text, QStringLiteral("処理年は2000年以降を入力して下さい。"));
    EXPECT_EQ(w.kedtdSyoriYY->text(), QString::number(QDate::currentDate().year()));
    w.kedtdSyoriYY->setText(QStringLiteral("2005"));
    EXPECT_TRUE(w.kedtdSyoriYYExit());
    EXPECT_EQ(w.Ctx.syoriNen, 2005);
}

TEST_F(DatConv, NextWaitsForASourceAndATarget)
{
    write(older + QStringLiteral("/DATA01/kyuyo.ovd"), olderCompany());
    TfmDatConv w;
    MsgScript script;
    ASSERT_TRUE(w.FormCreate());
    w.bbtnNext->click();
    ASSERT_EQ(w.State, 1);
    for (QComboBox* list : {w.kcboxConvMoto, w.kcboxConvSaki}) {
        const QString entry = list->itemText(0);
        list->clear();
        EXPECT_FALSE(w.bbtnNext->isEnabled());
        w.bbtnNext->click();
        EXPECT_EQ(w.State, 1);
        list->addItem(entry);
        EXPECT_TRUE(w.bbtnNext->isEnabled());
    }
    // The other pages go on whatever the lists hold.
    w.kcboxConvSaki->clear();
    w.bbtnBack->click();
    EXPECT_TRUE(w.bbtnNext->isEnabled());
}

TEST_F(DatConv, RefusalsBeforeAnythingIsConverted)
{
    write(older + QStringLiteral("/DATA01/kyuyo.ovd"), olderCompany());
    {
        // The older product holds its list.
        QFile lock(older + QStringLiteral("/Kankyo.ldb"));
        ASSERT_TRUE(lock.open(QIODevice::WriteOnly));
        lock.close();
        TfmDatConv w;
        MsgScript script;
        EXPECT_FALSE(w.FormCreate());
        EXPECT_EQ(script.shown().at(0).lines(),
                  QStringList({QStringLiteral("『Tarnavel』 が起動中です。"), QString(), QStringLiteral("データ変換ウィザードを中止します。")}));
        QFile::remove(older + QStringLiteral("/Kankyo.ldb"));
    }
    {
        QFile::remove(older + QStringLiteral("/brevix.exe"));
        TfmDatConv w;
        MsgScript script;
        EXPECT_FALSE(w.FormCreate());
        EXPECT_EQ(script.shown().at(0).lines(),
                  QStringList({QStringLiteral("『Tarnavel』 がインストールされていません。"), QString(),
                               QStringLiteral("データ変換ウィザードを中止します。")}));
    }
}

}  // namespace
}  // namespace wd::migrator::test
