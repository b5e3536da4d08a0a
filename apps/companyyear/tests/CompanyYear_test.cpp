// A new client's year, as its payroll clerk works it through the menus, on
// the routines the commands call: the company made on 2 November 2026, its
// insurance page and tax method, the calendar with a December bonus round,
// a department, a bank and three employees; the November salary, the bonus
// and the December salary started, entered and finalised, the part-timer's
// December hours coming from attendance; the bank-transfer file; the
// year-end data entry and the adjustment made on its own; the withholding
// slip and ledger; the refund file; the rollover into 2027.
//
// Every statutory amount is worked out by hand, in the comments, from the
// official tables of 2026 (withholding table and bonus rates of 2026, the
// premium grades, the association's Tokyo rate of March 2026: health 9.85 %
// with a specific part of 3.67 %, care 1.62 %, pension 18.3 %, employment
// insurance 0.5 % for the employee from April 2026, the tax-free commuting
// limits from April 2026) and the year-end law of 2026; never from the
// program's output.
#include "attendance/CalenderMaster.h"
#include "attendance/CalenderWizard.h"
#include "attendance/GeppouMonth.h"
#include "attendance/KinmuRules.h"
#include "attendance/SGMasters.h"
#include "attendance/MeisaiPush.h"
#include "attendance/SGSyainSettings.h"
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
namespace {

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
int addBranch(const db::Database& company, const QString& bankCode, const QString& branchCode, const QString& itaku)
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
};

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

    // 新規会社作成 on 2 November 2026: Western dates, closing on the 20th,
    // paying on the 25th; 金融機関設定 (the company's bank and the
    // employees'), 会社情報設定 (the tax by the monthly table, the source
    // account; the insurance page as the company was made, with the rates
    // of 2 November 2026), 締日・支給日設定 as calendar sets it, 部門設定.
    void newClient(const std::function<void(masters::TSimeSikyuInput&)>& calendar)
    {
        ASSERT_TRUE(schema::funcNewCompanyMake(
            QString::fromLatin1(kDataPas),
            {QStringLiteral("0"), QStringLiteral("2026"), QStringLiteral("11"), QStringLiteral("株式会社ホルドラ工業"),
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
    r.set(QStringLiteral("GensenKbn"), 0);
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
};


TEST_F(CompanyYear, ANewClientsYearThroughTheMenus)
{
    wd::test::FakeClock clock(encodeDate(2026, 11, 2) + encodeTime(9, 0, 0, 0));
    ASSERT_NO_FATAL_FAILURE(newClient([](masters::TSimeSikyuInput& in) {
        // The winter bonus paid on 10 December, the year-end adjustment on
        // its own, paid on 28 December.
        in.syoyo = {{true, encodeDate(2026, 12, 10), QStringLiteral("冬季賞与")}};
        in.nencho = masters::NenchoKind::Standalone;
        in.NenchoSikyubi = encodeDate(2026, 12, 28);
    }));
    EXPECT_EQ(KaisyaDef.SyoriNen, 2026);
    EXPECT_EQ(KaisyaDef.KyuyoKaisiMM, 11);
    EXPECT_EQ(KaisyaDef.SyotokuWay, 1);
    EXPECT_DOUBLE_EQ(KaisyaDef.KounenSKRitu, 91.5);
    EXPECT_DOUBLE_EQ(KaisyaDef.KaigoSRitu, 8.1);
    EXPECT_EQ(KaisyaDef.SyoyoKaisuu, 1);
    EXPECT_EQ(KaisyaDef.NenchoSyori, 5);

    // ---- 社員情報設定: three employees, each saved as the window saves him.
    ASSERT_TRUE(funcTableOpen(QString::fromLatin1(kCaption)));
    // A: 30, single, a one-month pass of 12,000: 250,000 + 12,000 =
    // 262,000 a month, grade 260,000 (250,000 to 270,000).
    const int a = hire({.code = QStringLiteral("0001"), .name = QStringLiteral("青木 一郎"), .kana = QStringLiteral("ｱｵｷ ｲﾁﾛｳ"),
                        .birthDay = encodeDate(1996, 4, 15), .price = 250000, .housyu = 262000, .kotsuKikan = 0,
                        .tukin = {{QStringLiteral("地下鉄"), 0, 0, 0, 12000}}, .zenSyunyu = 2500000,
                        .zenSyaho = 375000, .zenSyotoku = 50000, .accountNo = QStringLiteral("1111111"),
                        .accountKana = QStringLiteral("ｱｵｷ ｲﾁﾛｳ")});
    // B: 45, a wife and a son of 17, 12 km by car for 8,000: 308,000 a
    // month, grade 300,000 (290,000 to 310,000).
    const int b = hire({.code = QStringLiteral("0002"), .name = QStringLiteral("馬場 次郎"), .kana = QStringLiteral("ﾊﾞﾊﾞ ｼﾞﾛｳ"),
                        .birthDay = encodeDate(1981, 5, 10), .price = 300000, .housyu = 308000, .kaigo = true,
                        .kotsuKikan = 3, .tukin = {{QStringLiteral("自家用車"), 0, 0, 0, 8000}},
                        .accountNo = QStringLiteral("2222222"), .accountKana = QStringLiteral("ﾊﾞﾊﾞ ｼﾞﾛｳ")});
    // C: a part-timer at 1,300 an hour, without health or pension.
    const int c = hire({.code = QStringLiteral("0003"), .name = QStringLiteral("千葉 花子"), .kana = QStringLiteral("ﾁﾊﾞ ﾊﾅｺ"),
                        .sex = 1, .birthDay = encodeDate(1974, 9, 1), .sikyuKbn = 3, .layout = 4, .payItem = 16,
                        .price = 1300, .social = false, .bonus = false, .accountNo = QStringLiteral("3333333"),
                        .accountKana = QStringLiteral("ﾁﾊﾞ ﾊﾅｺ")});
    funcTableClose(QString::fromLatin1(kCaption));
    ASSERT_FALSE(HasFailure());

    // The premiums the grades give (employee's half, 50 sen or less
    // dropped): A at 260,000: health 260,000 x 49.25 / 1000 = 12,805, of it
    // specific 260,000 x 18.35 / 1000 = 4,771, no care under 40; pension
    // 260,000 x 91.5 / 1000 = 23,790. B at 300,000: health 14,775 (specific
    // 5,505), with care 300,000 x 57.35 / 1000 = 17,205, care 2,430; pension
    // 27,450.
    const auto premium = [&](int key, const char* field) {
        return money(QStringLiteral("SELECT %1 FROM mSyain WHERE SearchKey = :K").arg(QLatin1String(field)), {{"K", key}});
    };
    EXPECT_EQ(premium(a, "KenkoHoken") + premium(a, "KenkoHokenT"), 12805);
    EXPECT_EQ(premium(a, "KenkoHokenT"), 4771);
    EXPECT_EQ(premium(a, "KonenHoken"), 23790);
    EXPECT_EQ(premium(b, "KenkoHoken") + premium(b, "KenkoHokenT"), 14775);
    EXPECT_EQ(premium(b, "KaigoHoken"), 2430);
    EXPECT_EQ(premium(b, "KonenHoken"), 27450);

    // ---- 家族構成／扶養人数設定 for B: the wife without income and the son
    // born 1 June 2009, a general dependant at the year's end: two.
    EXPECT_EQ(wifeAndRelative(b, QStringLiteral("馬場 花"), encodeDate(1983, 2, 1), QStringLiteral("馬場 太郎"),
                              QStringLiteral("長男"), encodeDate(2009, 6, 1)),
              (Family{2, yearend::kIppan}));

    // ---- 給与処理: November started; the part-timer's 100 hours typed.
    run(false);
    EXPECT_EQ(KaisyaDef.KyuyoSyoriMM, 11);
    const auto typeHours = [&](double hours) {
        processing::TEntryList list(0, QStringLiteral("給与明細入力（一覧）"));
        ASSERT_TRUE(list.open());
        int emp = -1;
        for (int i = 0; i < list.employeeCount(); ++i)
            if (list.employees()[std::size_t(i)].key == c)
                emp = i;
        ASSERT_GE(emp, 0);
        const int row = list.rowOf(ItemKey::WorkTime);
        ASSERT_GE(row, 0);
        ASSERT_EQ(list.cellCheck(row, emp, hours), processing::CellCheck::Accepted)
            << notice_.messages.join(u'\n').toStdString();
        ASSERT_TRUE(list.writeBack());
    };
    typeHours(100);
    run(false);  // November finalised

    // November (pay date 25 November 2026, employment insurance of fiscal
    // 2026, commuting limits from April 2026):
    // A: taxable 250,000 (the pass is tax-free under 150,000); insurance
    //    12,805 + 23,790 + 262,000 x 5 / 1000 = 1,310 -> 37,905; tax on
    //    212,095, no dependant (row 211,000) 4,770; net 262,000 - 42,675 =
    //    219,325.
    // B: commuting 7,300 tax-free (10 to 15 km), 700 taxable: taxable
    //    300,700; insurance 17,205 + 27,450 + 308,000 x 5 / 1000 = 1,540 ->
    //    46,195; tax on 254,505 with two dependants (row 254,000) 3,090; net
    //    308,000 - 49,285 = 258,715.
    // C: 100 h x 1,300 = 130,000; employment 650; tax on 129,350 (row
    //    129,000) 1,400; net 127,950.
    checkMonth(0, 11, {{a, 250000, 12000, 37905, 4770, 219325},
                       {b, 300700, 7300, 46195, 3090, 258715},
                       {c, 130000, 0, 650, 1400, 127950}});
    EXPECT_EQ(slip(b, 0, 11, 35), 17205);  // health with care
    EXPECT_EQ(slip(b, 0, 11, 38), 1540);   // employment insurance

    // ---- 賞与処理: the winter bonus; one month for A, one and a half for
    // B, of November's base pay.
    run(true);
    {
        processing::TEntryList list(1, QStringLiteral("賞与明細入力（一覧）"));
        ASSERT_TRUE(list.open());
        ASSERT_EQ(list.employeeCount(), 2);
        for (int i = 0; i < 2; ++i) {
            const int key = list.employees()[std::size_t(i)].key;
            ASSERT_EQ(list.cellCheck(0, i, key == a ? 1.0 : 1.5), processing::CellCheck::Accepted);
        }
        ASSERT_TRUE(list.writeBack());
    }
    run(true);  // finalised
    // A: 250,000; health 250,000 x 49.25 / 1000 = 12,312.5 -> 12,312, pension
    //    22,875, employment 1,250: 36,437; tax 213,563 x 4.084 % (November's
    //    212,095, no dependant) = 8,721.91 -> 8,721; net 204,842.
    // B: 450,000; health with care 450,000 x 57.35 / 1000 = 25,807.5 ->
    //    25,807, pension 41,175, employment 2,250: 69,232; tax 380,768 x
    //    2.042 % (254,505, two dependants) = 7,775.28 -> 7,775; net 372,993.
    checkMonth(1, 1, {{a, 250000, 0, 36437, 8721, 204842}, {b, 450000, 0, 69232, 7775, 372993}});

    // ---- 給与処理: December; the part-timer's 90 hours from attendance:
    // her calendar made by the calendar wizard, her attendance setting, the
    // month's hours in the monthly report, then the transfer into her
    // payslip (勤怠データ取込).
    run(false);
    {
        attendance::TSGTablesOpen open(company_);
        ASSERT_EQ(attendance::funcMeisaiPushMonth(), 12);
        // 勤務パターン設定: a pattern of hours for the part-timers' layout.
        attendance::TKinmu kinmu;
        kinmu.KinmuNM = QStringLiteral("パート");
        kinmu.MDesign = 4;
        kinmu.Syubetsu = 1;
        kinmu.Higawari = Currency::fromDouble(5);
        ASSERT_GT(attendance::funcKinmuSave(company_, kinmu, attendance::funcKinmuRuleRows(company_, kinmu, attendance::SGKLink),
                                            true),
                  0);
        attendance::procMDesignListSet(company_);
        const std::vector<attendance::TComb> patterns = attendance::funcKinmuListOf(company_, 4);
        ASSERT_FALSE(patterns.empty());
        const attendance::TCalender blank{};
        attendance::TCalender wanted{};
        wanted.MDesign = 4;
        attendance::TCalenderWizValues v = attendance::funcWizardInit(
            blank, attendance::funcWizardDesignIndex(wanted, attendance::MDesignList), patterns,
            attendance::SGPeriod.SGSimebiDD, attendance::SGPeriod.SGFirstSikyuu, attendance::SGPeriod.SGFirstSimebi);
        v.name = QStringLiteral("パート");
        ASSERT_TRUE(attendance::funcPageCheck(0, v, int(patterns.size())).ok());
        attendance::CalenderRec = attendance::procWizardValueGet(v, attendance::MDesignList, patterns, blank);
        ASSERT_EQ(attendance::CalenderRec.MDesign, 4);
        attendance::procKinmuListSet(company_, attendance::CalenderRec.MDesign);
        attendance::procCalDayMake();
        attendance::procCalTodListMake(company_, attendance::SGKLink);
        const int calender =
            attendance::funcCalenderSave(company_, true, 0, v.name, attendance::SGPeriod.SGSyoriYY);
        attendance::TSGSyainSave setting;
        setting.syain = c;
        setting.calender = calender;
        attendance::funcSGSyainSave(company_, setting);

        // 就業月報入力 on December: its month headers made, then shown.
        attendance::procSyoriYMSet(attendance::SGPeriod.SGYear, attendance::SGPeriod.SGMonth);
        {
            db::Transaction tx(company_);
            attendance::procTCHeadMake(0, 0);
            tx.commit();
        }
        attendance::TGeppouMonth month;
        QStringList messages;
        attendance::procGeppouLoad(month, false, 0, 100, messages, QStringLiteral("就業月報入力"));
        attendance::TGeppouLine* line = nullptr;
        for (attendance::TGeppouLine& l : month.Lines)
            if (l.Syain == c && !line)
                line = &l;
        ASSERT_NE(line, nullptr) << messages.join(u'\n').toStdString();
        ASSERT_TRUE(line->enabled()) << messages.join(u'\n').toStdString();
        ASSERT_TRUE(attendance::procGeppouRuleLoad(*line));
        // Her 90 hours, 5:00 of them overtime (普通残業) and 3:00 late at
        // night (深夜残業).
        for (const auto& [item, hours] : {std::pair{ItemKey::WorkTime, 90.0}, std::pair{10, 5.0}, std::pair{11, 3.0}}) {
            int col = -1;
            for (int i = 0; i < int(month.Items.size()); ++i)
                if (month.Items[std::size_t(i)].key == item)
                    col = i;
            ASSERT_GE(col, 0) << item;
            const attendance::TValueAdjust typed =
                attendance::funcGeppouCellCheck(*line, col, Currency::fromDouble(hours), attendance::SGKLink);
            attendance::procGeppouCellSet(*line, col, typed.value, typed.differs);
        }
        line->Write = true;
        {
            db::Transaction tx(company_);
            attendance::procGeppouWrite(month);
            tx.commit();
        }
        QStringList refusals, warnings;
        ASSERT_TRUE(attendance::funcMeisaiPushRun({c}, refusals, QStringLiteral("勤怠データ取込"),
                                                  QStringLiteral("btnOkClick"), {}, &warnings))
            << refusals.join(u'\n').toStdString();
        EXPECT_TRUE(refusals.isEmpty()) << refusals.join(u'\n').toStdString();
        EXPECT_TRUE(warnings.isEmpty()) << warnings.join(u'\n').toStdString();
    }
    attendance::procSGModuleFree();
    run(false);
    // A and B as in November. C: 90 hours x 1,300 = 117,000; her overtime
    // at the unit price of her hour, 1,300 x 125 % = 1,625, x 5 = 8,125;
    // late night 1,300 x 150 % = 1,950, x 3 = 5,850: 130,975; employment
    // 130,975 x 5 / 1000 = 654.875 -> 655; tax on 130,320 (row 129,000)
    // 1,400; net 128,920.
    checkMonth(0, 12, {{a, 250000, 12000, 37905, 4770, 219325},
                       {b, 300700, 7300, 46195, 3090, 258715},
                       {c, 130975, 0, 655, 1400, 128920}});

    // ---- ＦＢデータ作成 of the December salary: the three net pays.
    fbWrite(payreports::FBSalary, 12, 12, 25);
    EXPECT_EQ(fbRecords(), QStringList({QStringLiteral("0005-135 1111111 0000219325"), QStringLiteral("0005-135 2222222 0000258715"),
                                        QStringLiteral("0005-135 3333333 0000128920"),
                                        QStringLiteral("000003 000000606960")}));

    // ---- 年調データ入力: the premiums each declares. A paid 60,000 of
    // general life insurance (new scheme); B 80,000.
    for (const auto& [key, premium] : {std::pair{a, 60000}, std::pair{b, 80000}}) {
        yearend::TNenHknTables t(company_);
        yearend::TNenHknLoaded l = yearend::procNenHknDisp(t, KaisyaDef, key);
        l.Values.ISeimeiHoken = premium;
        const yearend::TNenHknCalc calc = yearend::funcNenHknCalc(l.Base, l.Values);
        yearend::funcUpdateRecord(t, key, l.Values, calc.Koujo);
    }

    // ---- 源泉徴収票: the run's recalculation is the year-end adjustment.
    {
        yearend::TNenchoRun nencho{QString::fromUtf8(yearend::kGensenCaption)};
        ASSERT_TRUE(nencho.Ready());
        ASSERT_TRUE(nencho.Recalc({a, b, c}));
    }
    // A: pay 250,000 x 2 + 250,000 + the previous employer's 2,500,000 =
    //    3,250,000; salary income (3,248,000 x 70 % - 80,000) 2,193,600;
    //    insurance 37,905 x 2 + 36,437 + 375,000 = 487,247; life 60,000 / 4
    //    + 20,000 = 35,000; basic 1,040,000; deductions 1,562,247; taxable
    //    631,000; tax 5 % 31,550, with the surtax 32,212.55 -> 32,200;
    //    withheld 4,770 x 2 + 8,721 + 50,000 = 68,261: 36,061 refunded.
    // B: pay 300,700 x 2 + 450,000 = 1,051,400; salary income 1,051,400 -
    //    740,000 = 311,400; insurance 46,195 x 2 + 69,232 = 161,622; life
    //    (a dependant under 23: 2026 scale) 80,000 / 4 + 30,000 = 50,000;
    //    spouse 380,000, dependant 380,000, basic 1,040,000: 2,011,622; no
    //    tax; withheld 3,090 x 2 + 7,775 = 13,955, all refunded.
    // C: pay 130,000 + 130,975 = 260,975; salary income 0; insurance 650 +
    //    655 = 1,305, basic 1,040,000: 1,041,305; no tax; 1,400 + 1,400 =
    //    2,800 refunded.
    struct YearEnd {
        int key;
        const char *pay, *income, *deductions, *insurance, *tax;
        double withheld, refund;
    };
    const YearEnd years[] = {
        {a, "3,250,000", "2,193,600", "1,562,247", "487,247", "32,200", 68261, 36061},
        {b, "1,051,400", "311,400", "2,011,622", "161,622", "0", 13955, 13955},
        {c, "260,975", "0", "1,041,305", "1,305", "0", 2800, 2800},
    };
    const auto slips = yearend::funcGensenDataRead(company_, {a, b, c});
    const yearend::TGensenRun gensenRun = yearend::funcGensenRunOf(yearend::TGensenChoice());
    for (const YearEnd& y : years) {
        SCOPED_TRACE(y.key);
        const yearend::TGensenData d = slips.value(y.key);
        const yearend::TFormPage page = yearend::funcGensenPage(&d, yearend::ctZeimusyo, gensenRun, TEraTable());
        const auto amount = [&page](const char* cell) { return slipAmount(page, cell); };
        EXPECT_EQ(amount("Pay"), QLatin1String(y.pay));
        EXPECT_EQ(amount("Kyuyo"), QLatin1String(y.income));
        EXPECT_EQ(amount("Koujo"), QLatin1String(y.deductions));
        EXPECT_EQ(amount("Syaho"), QLatin1String(y.insurance));
        EXPECT_EQ(amount("Gensen"), QLatin1String(y.tax));
        const QVariantMap k{{"K", y.key}};
        EXPECT_EQ(money(QStringLiteral("SELECT GensenKyuyo + GensenSyoyo + GensenZensyoku FROM tNenchoData WHERE Syain = :K"), k),
                  y.withheld);
        EXPECT_EQ(money(QStringLiteral("SELECT Kanpu FROM tNenchoData WHERE Syain = :K"), k), y.refund);
    }
    EXPECT_EQ(money(QStringLiteral("SELECT SeimeiKoujyo FROM tNenchoData WHERE Syain = :K"), {{"K", a}}), 35000);
    EXPECT_EQ(money(QStringLiteral("SELECT SeimeiKoujyo FROM tNenchoData WHERE Syain = :K"), {{"K", b}}), 50000);

    // ---- 源泉徴収簿 of B: each payment with its tax, the totals, the
    // year-end amounts and the adjustment settled on its own in row 12.
    {
        TSikyuOrder order{};
        ASSERT_TRUE(funcTableOpen(QString::fromLatin1(kCaption)));
        procSikyuJyuni(order);
        funcTableClose(QString::fromLatin1(kCaption));
        const auto inputs = yearend::funcGensenboRead(company_, {b});
        const yearend::TFormPage page =
            yearend::funcGensenboPage(inputs.value(b), yearend::funcGensenboRunOf(order), TEraTable());
        const std::pair<const char*, const char*> cells[] = {
            {"P3_11", "300,700"}, {"P4_11", "46,195"}, {"P5_11", "254,505"}, {"P6_11", "2"}, {"P7_11", "3,090"},
            {"P9_11", "3,090"},   {"P3_13", "450,000"}, {"P4_13", "69,232"}, {"P7_13", "7,775"},
            {"T3_1", "601,400"},  {"T4_1", "92,390"},  {"T7_1", "6,180"},   {"T3_2", "450,000"}, {"T7_2", "7,775"},
            {"A3", "1,051,400"},  {"A4", "311,400"},   {"A5", "161,622"},   {"A8", "50,000"},    {"A11", "1,800,000"},
            {"A12", "2,011,622"}, {"A13", "0"},         {"X3", "13,955"},    {"X6", "0"},
        };
        for (const auto& [cell, text] : cells)
            EXPECT_EQ(page.text(QLatin1String(cell)).trimmed(), QLatin1String(text)) << cell;
    }

    // ---- 還付金のＦＢデータ: the three refunds to the salary accounts.
    fbWrite(payreports::FBRefund, 0, 12, 28);
    EXPECT_EQ(fbRecords(), QStringList({QStringLiteral("0005-135 1111111 0000036061"), QStringLiteral("0005-135 2222222 0000013955"),
                                        QStringLiteral("0005-135 3333333 0000002800"),
                                        QStringLiteral("000003 000000052816")}));

    // ---- 年次更新 into 2027: the year's payslips and year-end rows go, the
    // employees stay, the dates move on.
    ASSERT_EQ(funcNenjiUpRun(company_, QStringLiteral("年次更新")), RolloverResult::Done)
        << notice_.errors.join(u'\n').toStdString() << notice_.messages.join(u'\n').toStdString();
    EXPECT_EQ(KaisyaDef.SyoriNen, 2027);
    EXPECT_EQ(value(QStringLiteral("SELECT COUNT(*) FROM tMeisai")).toInt(), 0);
    EXPECT_EQ(value(QStringLiteral("SELECT COUNT(*) FROM tNenchoMeisai")).toInt(), 0);
    EXPECT_EQ(value(QStringLiteral("SELECT COUNT(*) FROM mSyain")).toInt(), 3);
    EXPECT_EQ(toQDate(kyuyoSikyu(KaisyaDef, 1)), QDate(2027, 1, 25));
    EXPECT_TRUE(notice_.errors.isEmpty()) << notice_.errors.join(u'\n').toStdString();
}

// A client whose employees settle the year-end adjustment each in his own
// way, in 2026; only A opens the year-end data entry. The annual taxes are
// worked cases of the year-end rules of 2026 (refdata's cases.csv), the
// year before November coming from the previous payroll (前職分):
// A, adjusted with the December salary: 6,000,000 of pay, 870,000 of
//    insurance, 100,000 of general life insurance (new scheme), a wife
//    without income and a brother of 20: salary income 4,360,000,
//    deductions 2,975,000, annual tax 70,700.
// B, adjusted with the winter bonus, paid with the December salary on 25
//    December: 2,195,000 and 330,000, single: 1,453,000, 1,370,000, 4,200.
// C, adjusted on its own (paid 28 December): 1,780,000 without insurance:
//    1,040,000, 1,040,000, no tax.
// D, not adjusted.
// The payments (the official tables of 2026, the Tokyo rates of March
// 2026: health 9.85 %, pension 18.3 %, employment 0.5 % for the employee;
// the employee's half, 50 sen or less dropped):
// A: 400,000, grade 410,000: health 410,000 x 49.25 / 1000 = 20,192.5 ->
//    20,192, pension 37,515, employment 2,000: 59,707; tax on 340,293 with
//    two dependants (row 338,000) 6,290; net 334,003.
// B: 200,000, grade 200,000: 9,850 + 18,300 + 1,000 = 29,150; tax on
//    170,850 (row 169,000) 3,270; net 167,580. The bonus: one month,
//    200,000, the same 29,150 of insurance.
// C: 150,000 without insurance; tax (row 149,000) 2,420; net 147,580.
// D: 300,000, grade 300,000: 14,775 + 27,450 + 1,500 = 43,725; tax on
//    256,275 (row 254,000) 6,320; net 249,955.
TEST_F(CompanyYear, EachYearEndMethodBearsTheYearsTaxExactly)
{
    wd::test::FakeClock clock(encodeDate(2026, 11, 2) + encodeTime(9, 0, 0, 0));
    ASSERT_NO_FATAL_FAILURE(newClient([](masters::TSimeSikyuInput& in) {
        in.syoyo = {{true, encodeDate(2026, 12, 25), QStringLiteral("冬季賞与")}};
        in.nencho = masters::NenchoKind::Bonus;
        in.NenchoSikyubi = encodeDate(2026, 12, 28);
    }));
    EXPECT_EQ(KaisyaDef.NenchoSyori, 1);

    ASSERT_TRUE(funcTableOpen(QString::fromLatin1(kCaption)));
    const int a = hire({.code = QStringLiteral("0001"), .name = QStringLiteral("青木 一郎"), .kana = QStringLiteral("ｱｵｷ ｲﾁﾛｳ"),
                        .birthDay = encodeDate(1988, 5, 10), .price = 400000, .housyu = 400000, .bonus = false,
                        .zenSyunyu = 5200000, .zenSyaho = 750586, .zenSyotoku = 50000,
                        .accountNo = QStringLiteral("1111111"), .accountKana = QStringLiteral("ｱｵｷ ｲﾁﾛｳ"), .nencho = 0});
    const int b = hire({.code = QStringLiteral("0002"), .name = QStringLiteral("馬場 次郎"), .kana = QStringLiteral("ﾊﾞﾊﾞ ｼﾞﾛｳ"),
                        .birthDay = encodeDate(1991, 7, 1), .price = 200000, .housyu = 200000,
                        .zenSyunyu = 1595000, .zenSyaho = 242550, .zenSyotoku = 9000,
                        .accountNo = QStringLiteral("2222222"), .accountKana = QStringLiteral("ﾊﾞﾊﾞ ｼﾞﾛｳ"), .nencho = 1});
    const int c = hire({.code = QStringLiteral("0003"), .name = QStringLiteral("千葉 花子"), .kana = QStringLiteral("ﾁﾊﾞ ﾊﾅｺ"),
                        .sex = 1, .birthDay = encodeDate(1974, 9, 1), .price = 150000, .social = false, .bonus = false,
                        .zenSyunyu = 1480000, .zenSyotoku = 20000, .accountNo = QStringLiteral("3333333"),
                        .accountKana = QStringLiteral("ﾁﾊﾞ ﾊﾅｺ"), .nencho = 5, .koyo = false});
    const int d = hire({.code = QStringLiteral("0004"), .name = QStringLiteral("土屋 四郎"), .kana = QStringLiteral("ﾂﾁﾔ ｼﾛｳ"),
                        .birthDay = encodeDate(1998, 2, 3), .price = 300000, .housyu = 300000, .bonus = false,
                        .accountNo = QStringLiteral("4444444"), .accountKana = QStringLiteral("ﾂﾁﾔ ｼﾛｳ"), .nencho = 6});
    funcTableClose(QString::fromLatin1(kCaption));
    ASSERT_FALSE(HasFailure());

    // ---- 家族構成／扶養人数設定 for A: the wife without income and the
    // brother born 1 June 2006, 20 at the year's end (a specific
    // dependant): two for the tax tables.
    EXPECT_EQ(wifeAndRelative(a, QStringLiteral("青木 花"), encodeDate(1990, 3, 3), QStringLiteral("青木 三郎"),
                              QStringLiteral("弟"), encodeDate(2006, 6, 1)),
              (Family{2, yearend::kTokutei}));

    // ---- 給与処理: November.
    run(false);
    run(false);
    checkMonth(0, 11, {{a, 400000, 0, 59707, 6290, 334003},
                       {b, 200000, 0, 29150, 3270, 167580},
                       {c, 150000, 0, 0, 2420, 147580},
                       {d, 300000, 0, 43725, 6320, 249955}});

    // ---- 給与処理: December started. A's payslip settles his adjustment:
    // withheld before 50,000 + 6,290 = 56,290. Without his declaration the
    // deductions are 2,920,000 and the taxable income 1,440,000: 72,000,
    // 73,512 with the surtax, 73,500; December withholds 17,210 and pays
    // 400,000 - 59,707 - 17,210 = 323,083. The others as in November.
    run(false);
    checkMonth(0, 12, {{a, 400000, 0, 59707, 17210, 323083},
                       {b, 200000, 0, 29150, 3270, 167580},
                       {c, 150000, 0, 0, 2420, 147580},
                       {d, 300000, 0, 43725, 6320, 249955}});

    // ---- 年調データ入力: A declares his 100,000 (2026's scale with a
    // dependant under 23: 100,000 / 4 + 30,000 = 55,000 deducted); the
    // save brings his open December payslip to the annual tax of 70,700:
    // 14,410 withheld, 325,883 paid.
    {
        yearend::TNenHknTables t(company_);
        yearend::TNenHknLoaded l = yearend::procNenHknDisp(t, KaisyaDef, a);
        l.Values.ISeimeiHoken = 100000;
        const yearend::TNenHknCalc calc = yearend::funcNenHknCalc(l.Base, l.Values);
        EXPECT_EQ(calc.Koujo.ISeimeiKoujyo, 55000);
        ASSERT_TRUE(yearend::funcUpdateRecord(t, a, l.Values, calc.Koujo)) << notice_.messages.join(u'\n').toStdString();
    }
    checkMonth(0, 12, {{a, 400000, 0, 59707, 14410, 325883}});
    {
        // The entry list holds it.
        processing::TEntryList list(0, QStringLiteral("給与明細入力（一覧）"));
        ASSERT_TRUE(list.open());
        int shown = 0;
        for (int i = 0; i < list.employeeCount(); ++i) {
            if (list.employees()[std::size_t(i)].key != a)
                continue;
            const TMeisai& p = list.payslip(i);
            for (int s = 1; s <= kKoujoSlots; ++s)
                if (p.KoujoKey[s] == ItemKey::SalaryTax) {
                    EXPECT_EQ(p.KoujoKin[s], Currency::fromYen(14410));
                    ++shown;
                }
        }
        EXPECT_EQ(shown, 1);
    }
    run(false);  // December finalised
    checkMonth(0, 12, {{a, 400000, 0, 59707, 14410, 325883}});

    // ---- ＦＢデータ作成 of the December salary.
    fbWrite(payreports::FBSalary, 12, 12, 25);
    EXPECT_EQ(fbRecords(), QStringList({QStringLiteral("0005-135 1111111 0000325883"), QStringLiteral("0005-135 2222222 0000167580"),
                                        QStringLiteral("0005-135 3333333 0000147580"), QStringLiteral("0005-135 4444444 0000249955"),
                                        QStringLiteral("000004 000000890998")}));

    // ---- 賞与処理: the bonus of B settles his adjustment: 4,200 less
    // 9,000 + 3,270 x 2 = 15,540 withheld: 11,340 refunded, 200,000 -
    // 29,150 + 11,340 = 182,190 paid. A, adjusted in December, gets no bonus.
    run(true);
    {
        processing::TEntryList list(1, QStringLiteral("賞与明細入力（一覧）"));
        ASSERT_TRUE(list.open());
        ASSERT_EQ(list.employeeCount(), 1);
        ASSERT_EQ(list.employees()[0].key, b);
        ASSERT_EQ(list.cellCheck(0, 0, 1.0), processing::CellCheck::Accepted);
        ASSERT_TRUE(list.writeBack());
    }
    run(true);  // finalised
    checkMonth(1, 1, {{b, 200000, 0, 29150, -11340, 182190}});
    fbWrite(payreports::FBBonus, 1, 12, 25);
    EXPECT_EQ(fbRecords(),
              QStringList({QStringLiteral("0005-135 2222222 0000182190"), QStringLiteral("000001 000000182190")}));

    // Neither C nor D ever had his year-end data entered, and neither's
    // payments settle an adjustment: no result row yet.
    EXPECT_EQ(value(QStringLiteral("SELECT COUNT(*) FROM tNenchoData WHERE Syain IN (:C, :D)"), {{"C", c}, {"D", d}}).toInt(),
              0);

    // ---- 還付金のＦＢデータ: C's refund, 20,000 + 2,420 x 2 = 24,840.
    fbWrite(payreports::FBRefund, 0, 12, 28);
    EXPECT_EQ(fbRecords(),
              QStringList({QStringLiteral("0005-135 3333333 0000024840"), QStringLiteral("000001 000000024840")}));

    // Each bears the year's tax: what was withheld before, his payslips'
    // tax and the refund paid.
    EXPECT_EQ(50000 + slip(a, 0, 11, ItemKey::SalaryTax) + slip(a, 0, 12, ItemKey::SalaryTax), 70700);
    EXPECT_EQ(9000 + slip(b, 0, 11, ItemKey::SalaryTax) + slip(b, 0, 12, ItemKey::SalaryTax)
                  + slip(b, 1, 1, ItemKey::BonusTax),
              4200);
    EXPECT_EQ(20000 + slip(c, 0, 11, ItemKey::SalaryTax) + slip(c, 0, 12, ItemKey::SalaryTax) - 24840, 0);

    // ---- 源泉徴収票 of all four, chosen as the print chooses them.
    {
        yearend::TNenchoRun nencho{QString::fromUtf8(yearend::kGensenCaption)};
        ASSERT_TRUE(nencho.Ready());
        const yearend::TNenchoPick pick =
            nencho.Pick({a, b, c, d},
                        yearend::jnFuyouSet | yearend::jnSichou | yearend::jnBumon | yearend::jnPost
                            | yearend::jnNenchoData | yearend::jnSyubetu,
                        yearend::orCode);
        EXPECT_EQ(pick.Keys, (std::vector<int>{a, b, c, d}));
        EXPECT_TRUE(pick.LeftOut.isEmpty()) << pick.LeftOut.join(u'\n').toStdString();
        ASSERT_TRUE(nencho.Recalc(pick.Keys));
    }
    struct YearEnd {
        int key;
        const char *pay, *income, *deductions, *insurance, *tax;
        double kabusoku, refund;
    };
    const YearEnd years[] = {
        {a, "6,000,000", "4,360,000", "2,975,000", "870,000", "70,700", 14410, -14410},
        {b, "2,195,000", "1,453,000", "1,370,000", "330,000", "4,200", -11340, 11340},
        {c, "1,780,000", "1,040,000", "1,040,000", "0", "0", -24840, 24840},
    };
    const auto slips = yearend::funcGensenDataRead(company_, {a, b, c, d});
    const yearend::TGensenRun gensenRun = yearend::funcGensenRunOf(yearend::TGensenChoice());
    for (const YearEnd& y : years) {
        SCOPED_TRACE(y.key);
        const yearend::TGensenData data = slips.value(y.key);
        const yearend::TFormPage page = yearend::funcGensenPage(&data, yearend::ctZeimusyo, gensenRun, TEraTable());
        EXPECT_EQ(slipAmount(page, "Pay"), QLatin1String(y.pay));
        EXPECT_EQ(slipAmount(page, "Kyuyo"), QLatin1String(y.income));
        EXPECT_EQ(slipAmount(page, "Koujo"), QLatin1String(y.deductions));
        EXPECT_EQ(slipAmount(page, "Syaho"), QLatin1String(y.insurance));
        EXPECT_EQ(slipAmount(page, "Gensen"), QLatin1String(y.tax));
        const QVariantMap k{{"K", y.key}};
        EXPECT_EQ(money(QStringLiteral("SELECT KabusokuKin FROM tNenchoData WHERE Syain = :K"), k), y.kabusoku);
        EXPECT_EQ(money(QStringLiteral("SELECT Kanpu FROM tNenchoData WHERE Syain = :K"), k), y.refund);
    }
    {
        const yearend::TGensenData data = slips.value(d);
        const yearend::TFormPage page = yearend::funcGensenPage(&data, yearend::ctZeimusyo, gensenRun, TEraTable());
        EXPECT_EQ(slipAmount(page, "Pay"), QStringLiteral("600,000"));
        EXPECT_EQ(money(QStringLiteral("SELECT KabusokuKin + Kanpu FROM tNenchoData WHERE Syain = :K"), {{"K", d}}), 0);
    }

    TSikyuOrder order{};
    ASSERT_TRUE(funcTableOpen(QString::fromLatin1(kCaption)));
    procSikyuJyuni(order);

    // ---- 源泉徴収簿: the payment that settles the adjustment shows "－" for
    // its tax and the settlement in its over/under and net columns; the
    // year's taxes count it once.
    {
        const auto inputs = yearend::funcGensenboRead(company_, {a, b});
        const auto cells = [&](int key, const std::vector<std::pair<const char*, const char*>>& want) {
            const yearend::TFormPage page =
                yearend::funcGensenboPage(inputs.value(key), yearend::funcGensenboRunOf(order), TEraTable());
            for (const auto& [cell, text] : want)
                EXPECT_EQ(page.text(QLatin1String(cell)).trimmed(), QString::fromUtf8(text)) << key << " " << cell;
        };
        cells(a, {{"P3_11", "400,000"}, {"P7_11", "6,290"}, {"P9_11", "6,290"}, {"P3_12", "400,000"}, {"P7_12", "－"},
                  {"P8_12", "14,410"}, {"P9_12", "14,410"}, {"T7_1", "6,290"}, {"T9_1", "20,700"}});
        cells(b, {{"P7_11", "3,270"}, {"P7_12", "3,270"}, {"P3_13", "200,000"}, {"P7_13", "－"}, {"P8_13", "△11,340"},
                  {"P9_13", "△11,340"}, {"T7_1", "6,540"}, {"T9_1", "6,540"}, {"T9_2", "△11,340"}});
    }

    // ---- 年調過不足一覧表: the tax withheld in the year (the previous
    // payroll's included) and what the adjustment settled.
    {
        const std::vector<yearend::TKabusokuLine> lines = yearend::funcKabusokuLines(company_, {a, b, c, d});
        ASSERT_EQ(lines.size(), 4u);
        EXPECT_EQ(lines[0].Amounts, (yearend::TKabusokuAmounts{56290, 0, 14410}));
        EXPECT_EQ(lines[1].Amounts, (yearend::TKabusokuAmounts{15540, 11340, 0}));
        EXPECT_EQ(lines[2].Amounts, (yearend::TKabusokuAmounts{24840, 24840, 0}));
        EXPECT_EQ(lines[3].Amounts, (yearend::TKabusokuAmounts{12640, 0, 0}));
    }

    // ---- 給与／賞与明細書, the year's sums of the lower memo: the tax of
    // the payment that settles the adjustment is the settlement, so each
    // comes to his annual tax.
    {
        const auto ruikei = [&](int key, int kind, int kai) {
            payreports::TPrnState st;
            st.PrnKind = kind;
            st.PrnSikyuKai = kai;
            const payreports::TPaymentList list = payreports::funcPaymentList(kind);
            st.PrnSyoriKai = list.syoriKai;
            st.PrnKakuteiField = list.kakuteiField;
            st.PrnJyuni = order;
            st.PrnJyuniPos = payreports::funcJyuniPos(order, kind != 0, kai);
            st.MemoGedanKind = payreports::GedanRuikei;
            payreports::TPayslipPrintData print(st);
            print.open(QString::number(key), 0);
            return print.funcRuikeiGet();
        };
        const payreports::TRuikei ra = ruikei(a, 0, 12);
        EXPECT_EQ(ra.Kazei, Currency::fromYen(6000000));
        EXPECT_EQ(ra.Syaho, Currency::fromYen(870000));
        EXPECT_EQ(ra.Zei, Currency::fromYen(70700));
        const payreports::TRuikei rb = ruikei(b, 1, 1);
        EXPECT_EQ(rb.Kazei, Currency::fromYen(2195000));
        EXPECT_EQ(rb.Zei, Currency::fromYen(4200));
    }

    // ---- 所得税徴収高計算書用資料 of December: the December salary's tax
    // without A's settlement (3,270 + 2,420 + 6,320 = 12,010), the bonus
    // without B's; the settlements as the year-end shortfall (A's 14,410)
    // and excess (B's 11,340 and C's 24,840, 36,180). What is paid: 12,010
    // + 14,410 = 26,420 against 36,180, nothing, 9,760 carried over.
    {
        payreports::TSyotokuChoice choice;
        choice.comboMonth = 12;
        const std::optional<payreports::TSyotokuInput> in = payreports::funcSyotokuGather(choice);
        ASSERT_TRUE(in.has_value());
        const payreports::TSyotokuResult r = payreports::funcSyotokuCompute(*in, QStringLiteral("所得税徴収高計算書用資料"));
        QStringList got;
        for (const payreports::TSyotokuLine& l : r.lines)
            got << QStringList{l.kind, l.persons, l.taxable, l.tax}.join(u' ');
        EXPECT_EQ(got, (QStringList{QStringLiteral("給与 4 1,050,000 12,010"), QStringLiteral("賞与 1 200,000 0"),
                                    QStringLiteral("年末調整(不足税額)  - 14,410"),
                                    QStringLiteral("年末調整(超過税額)  - 26,420"), QStringLiteral("差引税額（本税）  - 0"),
                                    QStringLiteral("繰越超過税額  - 9,760")}))
            << got.join(u'\n').toStdString();
    }
    funcTableClose(QString::fromLatin1(kCaption));

    // ---- 源泉徴収票等合計表の資料: the payments' tax the same, the
    // settlements in the shortfall and excess of the payment each is made
    // with (the on-its-own refund with December's).
    {
        yearend::TNenchoRun run(QString::fromUtf8(yearend::kGokeiHyoCaption));
        yearend::TGokeiHyoData data;
        ASSERT_TRUE(yearend::procGokeiHyoData(run, data));
        using yearend::pcExcess, yearend::pcPay, yearend::pcShortfall, yearend::pcTax;
        const auto& december = data.Table[11];
        EXPECT_EQ(december[pcPay], 1050000);
        EXPECT_EQ(december[pcTax], 12010);
        EXPECT_EQ(december[pcShortfall], 14410);
        EXPECT_EQ(december[pcExcess], 24840);
        const auto& bonus = data.Table[12];
        EXPECT_EQ(bonus[pcPay], 200000);
        EXPECT_EQ(bonus[pcTax], 0);
        EXPECT_EQ(bonus[pcExcess], 11340);
    }
    EXPECT_TRUE(notice_.errors.isEmpty()) << notice_.errors.join(u'\n').toStdString();
}

}  // namespace
}  // namespace wd::companyyear
