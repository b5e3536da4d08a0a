// The company of the company-year tests: a workstation with its product
// folder, the installed code tables, corelib and the cipher key; the
// routines a clerk goes through (the new client, hiring, the family
// window, the runs, the bank file) and the readers of what they leave.
#pragma once

#include "attendance/CalenderMaster.h"
#include "attendance/CalenderWizard.h"
#include "attendance/GeppouMonth.h"
#include "attendance/KinmuRules.h"
#include "attendance/SGMasters.h"
#include "attendance/MeisaiPush.h"
#include "attendance/SGSyainSettings.h"
#include "attendance/TimeCardMonth.h"
#include "attendance/dmSG.h"
#include "attendance/uCalender.h"
#include "attendance/uSGRec.h"
#include "attendance/uTimeCard.h"
#include "engine/EngineNotice.h"
#include "engine/PayOrder.h"
#include "engine/dmMeisai.h"
#include "engine/uMeisai.h"
#include "foundation/core/MsgScript.h"
#include "foundation/core/SysRecords.h"
#include "foundation/core/YearEndMethod.h"
#include "foundation/core/gDataModule1.h"
#include "foundation/core/uFunction.h"
#include "foundation/core/uGengo.h"
#include "foundation/core/uGlobal.h"
#include "kubun/tests/KubunFixture.h"
#include "masters/Banks.h"
#include "masters/Departments.h"
#include "masters/KaisyaRecord.h"
#include "masters/SimeSikyu.h"
#include "masters/SimeSikyuSave.h"
#include "masters/SyainGrade.h"
#include "masters/SyainRecord.h"
#include "masters/SyainTanka.h"
#include "outside/numseal/numseal.h"
#include "payreports/FuriSakiRows.h"
#include "payreports/PayslipPrint.h"
#include "payreports/SyotokuZei.h"
#include "payreports/uFBData.h"
#include "platform/core/dynlib.h"
#include "platform/db/Query.h"
#include "platform/db/Table.h"
#include "platform/testsupport/core/CompanyDrive.h"
#include "platform/testsupport/core/FakeClock.h"
#include "platform/testsupport/core/TableRows.h"
#include "processing/EntryList.h"
#include "processing/ProcessingRun.h"
#include "schema/NewCompany.h"
#include "shell/core/YearRollover.h"
#include "socialins/GradeTable.h"
#include "socialins/SyahoEngineStep.h"
#include "yearend/FuyouData.h"
#include "yearend/NenHkn.h"
#include "yearend/NenchoPrintKit.h"
#include "yearend/uGensenBo.h"
#include "yearend/uGensenHyo2016.h"
#include "yearend/uGoukeiHyoShiryo.h"
#include "yearend/uKanpuFurikomiList.h"
#include "yearend/uKabusokukinList.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <deque>
#include <functional>
#include <memory>
#include <optional>

inline void PrintTo(const QString& s, std::ostream* os)
{
    *os << '"' << s.toStdString() << '"';
}

namespace wd::companyyear {

constexpr char kDataPas[] = "\\Holdra\\Kelton\\Db\\DAT001";

// Records what the runs report and answers their questions with OK.
class ClerkNotice : public EngineNotice {
public:
    bool message(const QString& text, int kind) override
    {
        messages.append(QStringLiteral("%1:%2").arg(kind).arg(text));
        return true;
    }
    void databaseError(const db::DbError& error, const QString& caption, const QString& routine) override
    {
        errors.append(QStringLiteral("%1(%2) %3").arg(caption, routine, error.message()));
    }
    void progressStart(int) override {}
    void progressStep(const QString&) override {}
    void progressEnd() override {}
    QStringList messages, errors;
};

// Bank 0009, branch 001 from the installed bank code table, as the bank
// master fills a code typed in it; the key of the branch.
inline int addBranch(const db::Database& company, const QString& bankCode, const QString& branchCode, const QString& itaku)
{
    const db::Database kubun(QStringLiteral("KeltonKubun"));
    TKinyudicRec bank;
    EXPECT_TRUE(masters::funcBankCodeFind(kubun, bankCode, bank));
    masters::TKinyuuRow b;
    for (const masters::TKinyuuNode& n : masters::funcKinyuuTree(company))
        if (n.bank.code == bank.BankCode)
            b = n.bank;
    if (b.key < 0) {
        b.code = bank.BankCode;
        b.name = bank.BankKanji;
        b.kana = bank.BankKana;
        b.ryaku = masters::funcRyakusyo(bank.BankKanji);
        b.itakuCode = itaku;
        EXPECT_TRUE(masters::funcKinyuuUpdate(company, b, QStringLiteral("金融機関設定")));
    }
    TSitendicRec branch;
    EXPECT_TRUE(masters::funcBranchCodeFind(kubun, bank.BankCode, branchCode, branch));
    masters::TSitenRow s;
    s.kinyuuKey = b.key;
    s.code = branch.SitenCode;
    s.name = branch.SitenKanji;
    s.kana = branch.SitenKana;
    s.ryaku = masters::funcRyakusyo(branch.SitenKanji);
    EXPECT_TRUE(masters::funcSitenUpdate(company, s, QStringLiteral("金融機関設定")));
    return s.key;
}

// What the employee window takes for one employee.
struct Hire {
    QString code, name, kana;
    int sex = 0;
    TDateTime birthDay = 0;
    int sikyuKbn = 0;  // 0 月給制, 3 時間給制
    int layout = 1;    // 1 月給者, 4 時給者
    int payItem = 14;  // 14 基本給, 16 時間給
    qint64 price = 0;
    qint64 housyu = 0;  // the monthly remuneration typed: the grade comes from it
    bool social = true;
    bool kaigo = false;
    int kotsuKikan = 0;
    std::vector<masters::TTukinRow> tukin;
    bool bonus = true;
    qint64 zenSyunyu = 0, zenSyaho = 0, zenSyotoku = 0;
    QString accountNo, accountKana;
    int nencho = -1;   // the year-end method; -1 the company's
    bool koyo = true;  // in employment insurance
    int gensenKbn = 0;  // 0 甲欄, 1 乙欄
};

// L of the leavers' cases: 200,000 a month without insurance, after
// 1,600,000 of the previous payroll with 10,000 withheld. The 2026 monthly
// table: 4,340 a month (row 199,000-201,000). His year: 2,000,000, salary
// income 1,260,000, basic 1,040,000, taxable 220,000: 11,000, 11,231 with
// the surtax, 11,200.
inline const Hire kLeaver{.code = QStringLiteral("0001"), .name = QStringLiteral("青木 一郎"),
                          .kana = QStringLiteral("ｱｵｷ ｲﾁﾛｳ"), .birthDay = encodeDate(1990, 4, 15), .price = 200000,
                          .social = false, .bonus = false, .zenSyunyu = 1600000, .zenSyotoku = 10000,
                          .accountNo = QStringLiteral("1111111"), .accountKana = QStringLiteral("ｱｵｷ ｲﾁﾛｳ"),
                          .koyo = false};

// A workstation with a product folder of its own, the cipher key, the
// installed code tables and corelib bound, as the set-up and the start
// leave it; the company comes from the new-company routine.
class CompanyYear : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(drive_.isValid());
        oldDrive_ = qgetenv("WAGEDESK_DRIVE");
        qputenv("WAGEDESK_DRIVE", drive_.path().toLocal8Bit());
        wd::test::layProductFolder(drive_.path());
        QStringList errors;
        kubun_ = wd::test::installedKubunFolder(QStringLiteral("company-year"), &errors);
        ASSERT_FALSE(kubun_.isEmpty()) << errors.join(u'\n').toStdString();
        dm_ = std::make_unique<TdmDataModule1>();
        createGengoTable(dm_->dbDatabase3);
        DynLib seal{QString::fromLatin1(numseal::kLibraryName)};
        const auto createKey = seal.function<numseal_create_key_fn>(numseal::kCreateKeySymbol);
        ASSERT_TRUE(createKey && createKey());
        ASSERT_TRUE(funcDllLoad(1));
        clearRecord(SysDef);
        setRecordText(SysDef.DataPas, QString::fromLatin1(kDataPas));
        setRecordText(SysDef.OPCode, QStringLiteral("0001"));
        setRecordText(SysDef.OPName, QStringLiteral("担当"));
        setRecordText(SysDef.PCName, QStringLiteral("PC01"));
        noticeScope_ = std::make_unique<EngineNoticeScope>(notice_);
        socialins::procSyahoStepRegister();
        boxes_.emplace();
    }

    void TearDown() override
    {
        boxes_.reset();
        grades_.reset();
        funcTableClose(kCaption);
        procMeisaiModuleFree();
        procSyahoStepInstall({});
        noticeScope_.reset();
        company_ = db::Database();
        dm_.reset();
        for (const char* f : {"/Holdra/Kelton/Db/DAT001", "/Holdra/Kelton/Db/Temp", "/Holdra/Kelton/Db/Kubun",
                              "/Holdra/Kelton/Db", "/Holdra/Kelton"})
            db::closeFolder(drive_.path() + QString::fromLatin1(f));
        db::closeFolder(kubun_);
        clearRecord(SysDef);
        if (oldDrive_.isNull())
            qunsetenv("WAGEDESK_DRIVE");
        else
            qputenv("WAGEDESK_DRIVE", oldDrive_);
    }

    // The company chosen in the data list: connected, the code tables of the
    // installation beside it, its record read.
    void choose()
    {
        dm_->procKeltonConnect(QString::fromLatin1(kDataPas));
        db::setAlias(QStringLiteral("KeltonKubun"), kubun_);
        company_ = dm_->dbDatabase1;
        setRecordText(KaisyaDef.DataPas, QString::fromLatin1(kDataPas));
        ASSERT_TRUE(masters::procKaisyaDefSet());
    }

    // The text of the last message box, for a failure's report.
    QString lastBox() const { return boxes_ && boxes_->count() ? boxes_->shown().last().text : QString(); }

    QVariant value(const QString& sql, const QVariantMap& params = {})
    {
        return wd::test::firstValue(company_, sql, params);
    }
    double money(const QString& sql, const QVariantMap& params = {}) { return value(sql, params).toDouble(); }

    // The amount of an item on an employee's payslip; -1 when it has none.
    double slip(int syain, int kind, int kai, int item)
    {
        db::Query q(company_, QStringLiteral("SELECT * FROM tMeisai WHERE SyainKey = :S AND ShikyuKubun = :K"
                                             " AND ShikyuKai = :N"));
        q.bind(QStringLiteral("S"), syain);
        q.bind(QStringLiteral("K"), kind);
        q.bind(QStringLiteral("N"), kai);
        q.open();
        if (q.eof())
            return -1;
        for (const auto& [keys, amounts, last] : {std::tuple{"SikyuKey", "SikyuKin", kSikyuSlots},
                                                  std::tuple{"KoujoKey", "KoujoKin", kKoujoSlots},
                                                  std::tuple{"GokeiKey", "GokeiKin", kGokeiSlots}})
            for (int n = 1; n <= last; ++n)
                if (q.field(QStringLiteral("%1%2").arg(QLatin1String(keys)).arg(n)).asInteger() == item)
                    return q.field(QStringLiteral("%1%2").arg(QLatin1String(amounts)).arg(n)).asFloat();
        return -1;
    }

    // The salary or bonus run's step, which must commit.
    void run(bool bonus)
    {
        const processing::TRunOutcome o = bonus ? processing::funcSyoyoSyoriRun(QStringLiteral("賞与処理設定"))
                                                : processing::funcKyuyoSyoriRun(QStringLiteral("給与処理設定"));
        ASSERT_EQ(o.result, processing::RunResult::Committed)
            << notice_.errors.join(u'\n').toStdString() << "\n" << notice_.messages.join(u'\n').toStdString();
    }

    // 新規会社作成 of 2026, its first salary month firstMonth: Western
    // dates, closing on the 20th, paying on the 25th; 金融機関設定 (the
    // company's bank and the employees'), 会社情報設定 (the tax by the
    // monthly table, the source account; the insurance page as the company
    // was made, with the rates of the day), 締日・支給日設定 as calendar
    // sets it, 部門設定.
    void newClient(const std::function<void(masters::TSimeSikyuInput&)>& calendar, int firstMonth = 11)
    {
        ASSERT_TRUE(schema::funcNewCompanyMake(
            QString::fromLatin1(kDataPas),
            {QStringLiteral("0"), QStringLiteral("2026"), QString::number(firstMonth), QStringLiteral("株式会社ホルドラ工業"),
             QStringLiteral("ｶﾌﾞｼｷｶﾞｲｼｬﾎﾙﾄﾞﾗｺｳｷﾞｮｳ"), QStringLiteral("1"), QStringLiteral("20"), QStringLiteral("25"),
             QStringLiteral(" 1"), QStringLiteral("0"), QStringLiteral("R08")},
            QStringLiteral("新規会社作成")));
        choose();
        const int source = addBranch(company_, QStringLiteral("0009"), QStringLiteral("001"), QStringLiteral("1234567890"));
        dest_ = addBranch(company_, QStringLiteral("0005"), QStringLiteral("135"), QString());
        {
            masters::TKaisyaInput in = masters::funcKaisyaInputRead(company_, KaisyaDef);
            in.syotokuWay = 1;
            masters::TFuriRow account;
            account.kouzaMei = QStringLiteral("給与振込口座");
            account.kikanNo = source;
            account.kouzaCode = QStringLiteral("1234567");
            in.accounts = {account};
            ASSERT_TRUE(masters::funcUpdateCheck(company_, in, false, true).ok) << lastBox().toStdString();
            ASSERT_TRUE(masters::funcUpdateRecord(company_, in)) << lastBox().toStdString();
            ASSERT_TRUE(masters::procKaisyaDefSet());
        }
        furiMoto_ = masters::funcFuriGinkouRead(company_).at(0).key;
        {
            const masters::TSimeSikyuRow row = masters::funcSimeSikyuRowRead(company_);
            const TDateTime lastYear = masters::funcLastYearSimebi(company_);
            masters::TSimeSikyuInput in = masters::funcSimeSikyuInputOf(row, lastYear);
            calendar(in);
            ASSERT_TRUE(masters::procSimeSikyuSave(company_, in, lastYear, QStringLiteral("締日・支給日設定")))
                << lastBox().toStdString();
        }
        masters::TBumonRow head;
        head.codes[0] = QStringLiteral("01");
        head.names[0] = QStringLiteral("本社");
        ASSERT_TRUE(masters::funcBumonUpdate(company_, head, -1, false, QStringLiteral("部門設定")));
        bumon_ = head.key;
    }

    // 社員情報設定: one employee saved as the window saves him, in the
    // department and paid from the account newClient made; his key.
    int hire(const Hire& h)
    {
        if (!grades_)
            grades_.emplace(db::Database(QStringLiteral("KeltonKubun")));
    masters::TSyainEdit e = masters::funcSyainNew(company_, KaisyaDef);
    masters::RowValues& r = e.row;
    r.set(QStringLiteral("SyainCD"), masters::funcSyainCodePad(h.code));
    r.set(QStringLiteral("SyainNM"), h.name);
    r.set(QStringLiteral("SyainKN"), h.kana);
    r.set(QStringLiteral("Sex"), h.sex);
    r.set(QStringLiteral("Bumon"), bumon_);
    masters::procRowDateSet(r, QStringLiteral("BirthDay"), h.birthDay);
    masters::procRowDateSet(r, QStringLiteral("NyusyaDay"), encodeDate(2019, 4, 1));
    r.set(QStringLiteral("SikyuKbn"), h.sikyuKbn);
    r.set(QStringLiteral("KyuyoMeisai"), h.layout);
    r.set(QStringLiteral("GensenKbn"), h.gensenKbn);
    r.set(QStringLiteral("NonSyoyoFlg"), !h.bonus);
    r.set(QStringLiteral("KoyoCompKbn"), 0);
    r.set(QStringLiteral("KoyoFlg"), h.koyo);
    if (h.koyo)
        masters::procRowDateSet(r, QStringLiteral("KoyoGetDay"), encodeDate(2019, 4, 1));
    if (h.nencho >= 0)
        r.set(QStringLiteral("NenchoSyori"), h.nencho);
    r.set(QStringLiteral("KenkoFlg"), h.social);
    r.set(QStringLiteral("KonenFlg"), h.social);
    r.set(QStringLiteral("KaigoFlg"), h.kaigo);
    if (h.social) {
        masters::procRowDateSet(r, QStringLiteral("KenkoGetDay"), encodeDate(2019, 4, 1));
        masters::procRowDateSet(r, QStringLiteral("KonenGetDay"), encodeDate(2019, 4, 1));
        const std::optional<masters::TSyahoGrade> g =
            masters::funcHousyuGrade(company_, *grades_, h.housyu, 13, QStringLiteral("社員情報設定"));
        EXPECT_TRUE(g.has_value());
        if (g) {
            r.set(QStringLiteral("Housyu"), double(h.housyu));
            r.set(QStringLiteral("KenkoLevel_A"), g->kenkoLevel);
            r.set(QStringLiteral("KenkoHoken_A"), double(g->kenkoHyojun));
            r.set(QStringLiteral("KonenLevel_A"), g->konenLevel);
            r.set(QStringLiteral("KonenHoken_A"), double(g->konenHyojun));
            for (const auto& [field, amount] :
                 {std::pair{"KenkoHoken", g->kenkoHoken}, std::pair{"KenkoHokenT", g->kenkoHokenT},
                  std::pair{"KaigoHoken", h.kaigo ? g->kaigoHoken : 0}, std::pair{"KonenHoken", g->konenHoken}}) {
                r.set(QString::fromLatin1(field), double(amount));
                r.set(QString::fromLatin1(field) + QStringLiteral("_Org"), double(amount));
            }
        }
    }
    r.set(QStringLiteral("KotsuKikan"), h.kotsuKikan);
    if (h.zenSyunyu) {
        r.set(QStringLiteral("ZensyokuFlg"), true);
        r.set(QStringLiteral("ZenSyunyu"), double(h.zenSyunyu));
        r.set(QStringLiteral("ZenSyaho"), double(h.zenSyaho));
        r.set(QStringLiteral("ZenSyotoku"), double(h.zenSyotoku));
    }
    e.tukin = h.tukin;
    // The whole net pay to the employee's account, from the company's.
    masters::TSFuriRow to;
    to.sikyuHouhou = 0;
    to.santeihouhou = 0;
    to.furiMotoCD = furiMoto_;
    to.furiSakiCD = dest_;
    to.kouzaNO = h.accountNo;
    to.kouzaNM = h.name;
    to.kouzaKN = h.accountKana;
    e.furi[0] = {to};
    if (h.bonus)
        e.furi[1] = {to};
    // The personal price of his pay item, typed.
    e.tanka = masters::funcKojinTankaRead(company_, 0, h.sikyuKbn);
    bool priced = false;
    for (masters::TSKoteiRow& t : e.tanka[0])
        if (t.komoku == h.payItem) {
            t.tanka = h.price;
            t.inputKbn = true;
            priced = true;
        }
    EXPECT_TRUE(priced) << h.code.toStdString();
    EXPECT_EQ(masters::funcUpdateRecord(company_, e, masters::funcSyainPeriodRead(company_), QStringLiteral("社員情報設定")),
              masters::SyainSave::Saved)
        << h.code.toStdString() << " " << lastBox().toStdString();
    return e.key();
    }
    // One employee hired, with the engine's tables for the save.
    int hireOne(const Hire& h)
    {
        TEngineTablesUse engine(QString::fromLatin1(kCaption));
        EXPECT_TRUE(engine.ready());
        return hire(h);
    }
    // A client made on 2 November 2026 that adjusts with the December
    // salary, the day held for the rest of the test; the pay date of the
    // adjustments made on their own when one is given.
    void salaryClient(TDateTime nenchoSikyubi = 0)
    {
        clock_.emplace(encodeDate(2026, 11, 2) + encodeTime(9, 0, 0, 0));
        ASSERT_NO_FATAL_FAILURE(newClient([nenchoSikyubi](masters::TSimeSikyuInput& in) {
            in.nencho = masters::NenchoKind::Salary;
            in.NenchoSikyubi = nenchoSikyubi;
        }));
    }
    // L of a client adjusting with the December salary and paying the
    // adjustments made on their own on 28 December: paid November, he
    // leaves on 15 December with his adjustment (退職年調あり), his master
    // still saying the December salary, and is paid the December salary (it
    // closes on the 20th), 4,340 withheld; December finalised, the year
    // recalculated: adjusted on his own, 10,000 + 4,340 x 2 = 18,680
    // withheld, 7,480 to refund.
    void decemberLeaver(int& l)
    {
        ASSERT_NO_FATAL_FAILURE(salaryClient(encodeDate(2026, 12, 28)));
        l = hireOne(kLeaver);
        ASSERT_FALSE(HasFailure());
        run(false);
        run(false);
        ASSERT_NO_FATAL_FAILURE(leave(l, 2, encodeDate(2026, 12, 15)));
        EXPECT_EQ(value(QStringLiteral("SELECT NenchoSyori FROM mSyain WHERE SearchKey = :K"), {{"K", l}}).toInt(), 0);
        run(false);
        checkMonth(0, 12, {{l, 200000, 0, 0, 4340, 195660}});
        run(false);  // December finalised
        ASSERT_NO_FATAL_FAILURE(recalculate({l}));
        EXPECT_EQ(result(l, "GensenKyuyo"), 8680);
        EXPECT_EQ(result(l, "KabusokuKin"), -7480);
        EXPECT_EQ(result(l, "Kanpu"), 7480);
    }
    // 社員情報設定: the employee leaves on day, in employment state syugyoKbn
    // (2 退職年調あり).
    void leave(int key, int syugyoKbn, TDateTime day)
    {
        ASSERT_TRUE(funcTableOpen(QString::fromLatin1(kCaption)));
        masters::TSyainEdit e;
        ASSERT_TRUE(masters::funcSyainRead(company_, key, e));
        e.row.set(QStringLiteral("SyugyoKbn"), syugyoKbn);
        masters::procRowDateSet(e.row, QStringLiteral("TaisyokuDay"), day);
        EXPECT_EQ(masters::funcUpdateRecord(company_, e, masters::funcSyainPeriodRead(company_),
                                            QStringLiteral("社員情報設定")),
                  masters::SyainSave::Saved)
            << lastBox().toStdString();
        funcTableClose(QString::fromLatin1(kCaption));
    }
    // 家族構成／扶養人数設定 of an employee: his wife, living with him
    // without income, and one more relative living with him, classed by his
    // birth date as the window classes him. The dependants the tax tables
    // count and the relative's class.
    struct Family {
        int sumNinzu = 0, relativeClass = 0;
        bool operator==(const Family&) const = default;
    };
    Family wifeAndRelative(int key, const QString& wife, TDateTime wifeBorn, const QString& relative,
                           const QString& zokugara, TDateTime relativeBorn)
    {
        const yearend::TFuyouLaw law = yearend::funcFuyouLaw(KaisyaDef, today());
        yearend::TFuyouRecord f = yearend::procFamilyLoad(company_, law, key);
        f.Marks.HaiguKbn = f.Marks.KojoHaiguKbn = true;
        f.Spouse.Name = wife;
        f.Spouse.BirthDay = wifeBorn;
        f.Spouse.Dokyo = f.Spouse.Taisyo = true;
        yearend::TFuyouMember m = yearend::funcNewMember();
        m.Name = relative;
        m.Zokugara = zokugara;
        m.BirthDay = relativeBorn;
        m.FuyoKbn = yearend::funcFuyouAutoClass(law, m.BirthDay, true, yearend::kIppan);
        f.Members = {m};
        return {yearend::procUpdateRecord(company_, law, f).SumNinzu, m.FuyoKbn};
    }

    // One employee's payment as its payslip shows it.
    struct Pay {
        int key;
        double taxable, freeCommuting, insurance, tax, net;
    };
    void checkMonth(int kind, int kai, const std::vector<Pay>& pays)
    {
        const bool bonus = kind == 1;
        for (const Pay& p : pays) {
            SCOPED_TRACE(QStringLiteral("employee %1, %2 %3").arg(p.key).arg(bonus ? "bonus" : "month").arg(kai).toStdString());
            EXPECT_EQ(slip(p.key, kind, kai, bonus ? ItemKey::BonusTaxable : ItemKey::SalaryTaxable), p.taxable);
            if (!bonus) {
                EXPECT_EQ(std::max(0.0, slip(p.key, kind, kai, ItemKey::CommutingFree)), p.freeCommuting);
            }
            EXPECT_EQ(slip(p.key, kind, kai, bonus ? ItemKey::BonusInsurance : ItemKey::SalaryInsurance), p.insurance);
            EXPECT_EQ(slip(p.key, kind, kai, bonus ? ItemKey::BonusTax : ItemKey::SalaryTax), p.tax);
            EXPECT_EQ(slip(p.key, kind, kai, bonus ? 65 : 58), p.net);
        }
    }

    // ＦＢデータ作成 of a payment (or the refunds) from the company's account,
    // as the command runs it; no one is to be left out.
    QString fbFile() const { return drive_.path() + QStringLiteral("/FBDATA.txt"); }
    void fbWrite(int kind, int kai, int month, int day)
    {
        payreports::TFBChoice ch;
        ch.kind = kind;
        ch.kai = kai;
        ch.furiMotoCD = furiMoto_;
        ch.caption = QStringLiteral("ＦＢデータ作成");
        // As the command opens it: the engine's tables, what is still open.
        ASSERT_TRUE(funcTableOpen(ch.caption));
        ch.salaryOpen = funcMikakuteiCheck(company_, 0, KaisyaDef.KyuyoSyoriMM);
        ch.bonusOpen = funcMikakuteiCheck(company_, 1, KaisyaDef.SyoyoSyoriKai);
        const int before = boxes_->count();
        const bool written = payreports::procFBDataWrite(ch, payreports::TFBSettings(), month, day, fbFile());
        funcTableClose(ch.caption);
        ASSERT_TRUE(written) << lastBox().toStdString();
        EXPECT_EQ(boxes_->count(), before + 1) << lastBox().toStdString();  // no one left out
    }
    // The data records' bank, branch, account and amount and the trailer's
    // count and sum, read from the file's bytes (120-byte records).
    QStringList fbRecords() const
    {
        QFile f(fbFile());
        EXPECT_TRUE(f.open(QIODevice::ReadOnly));
        const QByteArray bytes = f.readAll();
        QStringList out;
        for (qsizetype at = 0; at + 120 <= bytes.size(); at += 120) {
            const QByteArray rec = bytes.mid(at, 120);
            if (rec.at(0) == '2')
                out << QString::fromLatin1(rec.mid(1, 4) + '-' + rec.mid(20, 3) + ' ' + rec.mid(43, 7) + ' ' + rec.mid(80, 10));
            else if (rec.at(0) == '8')
                out << QString::fromLatin1(rec.mid(1, 6) + ' ' + rec.mid(7, 12));
        }
        return out;
    }

    // An amount of the withholding slip: its boxes joined by commas.
    static QString slipAmount(const yearend::TFormPage& page, const char* cell)
    {
        QStringList parts;
        for (const char* box : {".L", ".T", ".R", ".Y"})
            if (const QString t = page.text(QLatin1String(cell) + QLatin1String(box)).trimmed(); !t.isEmpty())
                parts << t;
        return parts.join(u',');
    }

    // The year's payments in pay-date order, as the prints take them.
    TSikyuOrder payOrder()
    {
        TEngineTablesUse engine(QString::fromLatin1(kCaption));
        TSikyuOrder order{};
        EXPECT_TRUE(engine.ready() && procSikyuJyuni(order));
        return order;
    }
    // The withholding slip of an employee, the tax office's copy.
    yearend::TFormPage slipPage(int key)
    {
        const yearend::TGensenData data = yearend::funcGensenDataRead(company_, {key}).value(key);
        return yearend::funcGensenPage(&data, yearend::ctZeimusyo, yearend::funcGensenRunOf(yearend::TGensenChoice()),
                                       TEraTable());
    }
    // The withholding ledger's page of an employee shows each cell's text.
    void ledgerShows(int key, const std::vector<std::pair<const char*, const char*>>& cells)
    {
        const auto inputs = yearend::funcGensenboRead(company_, {key});
        const yearend::TFormPage page =
            yearend::funcGensenboPage(inputs.value(key), yearend::funcGensenboRunOf(payOrder()), TEraTable());
        for (const auto& [cell, text] : cells)
            EXPECT_EQ(page.text(QLatin1String(cell)).trimmed(), QString::fromUtf8(text)) << key << " " << cell;
    }
    // The year's sums of the payslip print's lower memo, on the employee's
    // payslip of a payment.
    payreports::TRuikei yearSums(int key, int kind, int kai)
    {
        payreports::TPrnState st;
        st.PrnKind = kind;
        st.PrnSikyuKai = kai;
        const payreports::TPaymentList list = payreports::funcPaymentList(kind);
        st.PrnSyoriKai = list.syoriKai;
        st.PrnKakuteiField = list.kakuteiField;
        st.PrnJyuni = payOrder();
        st.PrnJyuniPos = payreports::funcJyuniPos(st.PrnJyuni, kind != 0, kai);
        st.MemoGedanKind = payreports::GedanRuikei;
        payreports::TPayslipPrintData print(st);
        print.open(QString::number(key), 0);
        return print.funcRuikeiGet();
    }
    // The withholding-tax materials of a month: each line's kind, persons,
    // taxable pay and tax.
    QStringList taxMaterials(int month)
    {
        TEngineTablesUse engine(QString::fromLatin1(kCaption));
        payreports::TSyotokuChoice choice;
        choice.comboMonth = month;
        const std::optional<payreports::TSyotokuInput> in = payreports::funcSyotokuGather(choice);
        EXPECT_TRUE(in.has_value());
        QStringList got;
        if (in)
            for (const payreports::TSyotokuLine& l :
                 payreports::funcSyotokuCompute(*in, QStringLiteral("所得税徴収高計算書用資料")).lines)
                got << QStringList{l.kind, l.persons, l.taxable, l.tax}.join(u' ');
        return got;
    }
    // The refund transfer list's choice as its dialog makes it: the
    // company's account and every transfer line the dialog offers (the
    // first salary transfer of each employee refunded on his own).
    yearend::TKanpuFuriChoice refundTransfers()
    {
        payreports::TFuriSakiFilter f;
        f.mode = 2;
        f.nenchoOnly = true;
        f.lastClosing = funcBeforeLastSimebi(QString::fromUtf8(yearend::kKanpuFuriCaption));
        f.nenchoKijunbi = funcNenchoKijunbi(KaisyaDef);
        yearend::TKanpuFuriChoice c;
        c.Accounts = {furiMoto_};
        for (const payreports::TFuriSakiLine& l : payreports::funcFuriSakiLines(f))
            c.Lines.append({l.syain, l.rowID});
        c.LastClosing = f.lastClosing;
        return c;
    }
    // The totals materials of the withholding slips.
    yearend::TGokeiHyoData slipTotals()
    {
        yearend::TNenchoRun run(QString::fromUtf8(yearend::kGokeiHyoCaption));
        yearend::TGokeiHyoData data;
        EXPECT_TRUE(yearend::procGokeiHyoData(run, data));
        return data;
    }

    // A result column of the employee's year-end row.
    double result(int key, const char* field)
    {
        return money(QStringLiteral("SELECT %1 FROM tNenchoData WHERE Syain = :K").arg(QLatin1String(field)),
                     {{"K", key}});
    }
    // A whole stored row, as text, to see that nothing of it moved.
    QString stored(const QString& table, const QString& where, const QVariantMap& params)
    {
        db::Query q(company_, QStringLiteral("SELECT * FROM \"%1\" WHERE %2").arg(table, where));
        for (auto it = params.begin(); it != params.end(); ++it)
            q.bind(it.key(), it.value());
        QStringList rows;
        for (q.open(); !q.eof(); q.next()) {
            QStringList fields;
            for (int i = 0; i < q.fieldCount(); ++i)
                fields << q.field(i).asString();
            rows << fields.join(u'|');
        }
        return rows.join(u'\n');
    }
    // The year-end recalculation the reports run for the employees.
    void recalculate(const std::vector<int>& keys)
    {
        yearend::TNenchoRun nencho{QString::fromUtf8(yearend::kGensenCaption)};
        ASSERT_TRUE(nencho.Ready());
        QList<int> chosen(keys.begin(), keys.end());
        nencho.Pick(chosen, yearend::jnNenchoData, yearend::orCode);
        ASSERT_TRUE(nencho.Recalc(keys)) << notice_.messages.join(u'\n').toStdString();
    }
    // The tax of the employee's payslips of the year, salaries and bonuses.
    double taxOfTheYear(int key)
    {
        db::Query q(company_, QStringLiteral("SELECT ShikyuKubun, ShikyuKai FROM tMeisai WHERE SyainKey = :K"));
        q.bind(QStringLiteral("K"), key);
        std::vector<std::pair<int, int>> payments;
        for (q.open(); !q.eof(); q.next())
            payments.emplace_back(q.field(0).asInteger(), q.field(1).asInteger());
        double tax = 0;
        for (const auto& [kind, kai] : payments)
            tax += slip(key, kind, kai, kind == 1 ? ItemKey::BonusTax : ItemKey::SalaryTax);
        return tax;
    }

    // A year to the start of December: 300,000 a month for 2026, only
    // employment insurance, single, adjusted with the December salary.
    // Each month: employment insurance by the closing date (the 20th): January
    // to March at the rate of fiscal 2025, 5.5 per mille, 1,650; April on at
    // 5 per mille, 1,500. Pay after insurance 298,350 or 298,500, both in the
    // row 296,000-299,000 of the 2026 monthly table: 7,820 without
    // dependants. Net 290,530 and 290,680.
    // The year: pay 3,600,000; salary income (3,600,000 is its own 4,000 step)
    // 3,600,000 x 80 % - 440,000 = 2,440,000; insurance 1,650 x 3 + 1,500 x 9
    // = 18,450; basic deduction 1,040,000 (income up to 4,890,000): 1,058,450;
    // taxable 1,381,550, cut to 1,381,000; tax 5 % 69,050, with the surtax
    // 70,500.05: 70,500. Withheld January to November 7,820 x 11 = 86,020; the
    // December salary refunds 15,520 and pays 300,000 - 1,500 + 15,520 =
    // 314,020.
    void refundedInDecember(int& a)
    {
        clock_.emplace(encodeDate(2026, 1, 5) + encodeTime(9, 0, 0, 0));
        ASSERT_NO_FATAL_FAILURE(
            newClient([](masters::TSimeSikyuInput& in) { in.nencho = masters::NenchoKind::Salary; }, 1));
        EXPECT_EQ(KaisyaDef.KyuyoKaisiMM, 1);
        EXPECT_EQ(KaisyaDef.NenchoSyori, 0);
        {
            // 会社情報設定: employment insurance by the rate table, so that
            // April's rate comes by itself.
            masters::TKaisyaInput in = masters::funcKaisyaInputRead(company_, KaisyaDef);
            in.ippanWay = 0;
            ASSERT_TRUE(masters::funcUpdateCheck(company_, in, false, true).ok) << lastBox().toStdString();
            ASSERT_TRUE(masters::funcUpdateRecord(company_, in)) << lastBox().toStdString();
            ASSERT_TRUE(masters::procKaisyaDefSet());
        }
        ASSERT_TRUE(funcTableOpen(QString::fromLatin1(kCaption)));
        a = hire({.code = QStringLiteral("0001"), .name = QStringLiteral("青木 一郎"),
                  .kana = QStringLiteral("ｱｵｷ ｲﾁﾛｳ"), .birthDay = encodeDate(1990, 4, 15), .price = 300000,
                  .social = false, .bonus = false, .accountNo = QStringLiteral("1111111"),
                  .accountKana = QStringLiteral("ｱｵｷ ｲﾁﾛｳ")});
        funcTableClose(QString::fromLatin1(kCaption));
        ASSERT_FALSE(HasFailure());

        for (int m = 1; m <= 11; ++m) {
            SCOPED_TRACE(m);
            run(false);
            run(false);
            const double insurance = m <= 3 ? 1650 : 1500;
            checkMonth(0, m, {{a, 300000, 0, insurance, 7820, 300000 - insurance - 7820}});
        }
        run(false);  // December started
        checkMonth(0, 12, {{a, 300000, 0, 1500, -15520, 314020}});
    }
    // 年調データ入力 of employee key saved with a premium of general life
    // insurance (new scheme).
    bool declare(int key, qint64 premium)
    {
        yearend::TNenHknTables t(company_);
        yearend::TNenHknLoaded l = yearend::procNenHknDisp(t, KaisyaDef, key);
        l.Values.ISeimeiHoken = premium;
        return yearend::funcUpdateRecord(t, key, l.Values, yearend::funcNenHknCalc(l.Base, l.Values).Koujo);
    }
    // refundedInDecember's year with a premium declared while December is
    // open (first) and corrected (to second) after December is finalised;
    // the correction's save, which leaves one message box, is the last step.
    void correctedAfterDecember(int& a, qint64 first, qint64 second)
    {
        ASSERT_NO_FATAL_FAILURE(refundedInDecember(a));
        ASSERT_TRUE(declare(a, first)) << notice_.messages.join(u'\n').toStdString();
        run(false);  // December finalised
        const int before = boxes_->count();
        ASSERT_TRUE(declare(a, second)) << notice_.messages.join(u'\n').toStdString();
        ASSERT_EQ(boxes_->count(), before + 1);
    }

    static constexpr char kCaption[] = "会社の一年";
    QTemporaryDir drive_;
    QByteArray oldDrive_;
    QString kubun_;
    std::unique_ptr<TdmDataModule1> dm_;
    db::Database company_;
    ClerkNotice notice_;
    std::unique_ptr<EngineNoticeScope> noticeScope_;
    // The message boxes of the test: every one answered OK and recorded.
    std::optional<MsgScript> boxes_;
    int bumon_ = 0, furiMoto_ = 0, dest_ = 0;
    std::optional<socialins::GradeTable> grades_;
    // The day of a routine's year, for the rest of the test.
    std::optional<wd::test::FakeClock> clock_;
};

}  // namespace wd::companyyear
