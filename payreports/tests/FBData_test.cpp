// The bank-transfer file: its bytes against files worked out by hand from
// the record layout, which transfers and amounts a run writes, and what
// keeps a file from being written.
#include "payreports/tests/FBFixture.h"

#include "foundation/core/MsgScript.h"
#include "platform/core/cp932.h"
#include "platform/core/paths.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

namespace wd::payreports::test {
namespace {

class FBData : public FBCompany {
protected:
    QString path() const { return out_.filePath(QStringLiteral("FBData.txt")); }
    QByteArray written() const
    {
        QFile f(path());
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("(none)");
    }
    // A whole run; the boxes it showed.
    QList<MsgScript::Shown> run(const TFBChoice& c, const TFBSettings& s = TFBSettings(), int month = 6, int day = 25)
    {
        MsgScript script;
        procFBDataWrite(c, s, month, day, path());
        return script.shown();
    }
    QList<TFBTransfer> gather(const TFBChoice& c) { return funcFBGather(c).transfers; }

    QTemporaryDir out_;
};

TEST_F(FBData, FilesByteForByte)
{
    payslip(1, 1, 1, {{"GokeiKey1", 54}, {"GokeiKin1", 999}});  // a bonus without transfer amounts
    transferRow(1, 1, 1, 1, 2, "0012345", QStringLiteral("ｺｳ ﾀﾛｳ"));
    const struct {
        const char* fixture;
        int kind, kai, length;
        bool crlf, eof;
        int month, day;
        int count;
        const char* sum;
    } cases[] = {
        {"fb_salary_one.txt", 0, 6, 120, true, true, 6, 25, 1, "250,000"},
        {"fb_salary_plain120.txt", 0, 6, 120, false, false, 6, 25, 1, "250,000"},
        {"fb_salary_256.txt", 0, 6, 256, true, true, 6, 25, 1, "250,000"},
        {"fb_bonus_none.txt", 1, 1, 120, true, true, 7, 10, 0, "0"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.fixture);
        TFBSettings s;
        s.RecordLength = c.length;
        s.RecordEndKbn = c.crlf;
        s.DataEndKbn = c.eof;
        const auto shown = run(choice(c.kind, c.kai), s, c.month, c.day);
        ASSERT_EQ(shown.size(), 1);
        EXPECT_EQ(shown[0].kind, MsgKind::Information);
        EXPECT_EQ(shown[0].lines(), QStringList({QStringLiteral("ＦＢデータの作成が終了しました。"), QString(),
                                                 QStringLiteral("振込件数 %1件").arg(c.count),
                                                 QStringLiteral("振込金額 %1円").arg(QLatin1String(c.sum))}));
        const QByteArray bytes = written();
        EXPECT_EQ(bytes, fixtureBytes(c.fixture));
        const FBFileRead r = readFBFile(bytes, c.length, c.crlf);
        EXPECT_TRUE(r.lengthsRight);
        EXPECT_EQ(r.endMark, c.eof);
        EXPECT_EQ(r.trailerCount, r.dataCount);
        EXPECT_EQ(r.trailerSum, r.dataSum);
        EXPECT_TRUE(iconvDecodes(bytes));
        // The settings are kept for the next run.
        EXPECT_EQ(funcFBSettingsRead().RecordLength, c.length);
        EXPECT_EQ(funcFBSettingsRead().RecordEndKbn, c.crlf);
    }
}

TEST_F(FBData, TextFieldsAreCutOnCharacterBoundariesAndCodesFilled)
{
    TFBSettings s;
    TFBHeader h;
    h.KaisyaKana = QStringLiteral("カ") + QString(40, u'ｱ');  // two bytes, then 40 singles
    h.month = 1;
    h.day = 2;
    h.KinyuuCode = QStringLiteral(" 5 ");
    h.SitenCode = QStringLiteral("7");
    h.KouzaCode = QStringLiteral("12");
    h.ItakuCode = QStringLiteral(" 123 ");
    TFBTransfer t;
    t.KinyuuCode = QStringLiteral("1");
    t.KinyuuKana = QString(16, u'ﾐ');      // single bytes one too many
    t.SitenCode = QStringLiteral("0012345");  // wider than its field: its last digits
    t.KouzaNO = QStringLiteral("3");
    t.KouzaKN = QString(29, u'ｱ') + QStringLiteral("カ");  // the double-byte character would be halved
    t.SyainCD = QStringLiteral("1234567890");
    t.amount = 9'999'999'999;
    const QByteArray b = funcFBRecords(s, h, {t});
    EXPECT_EQ(b.mid(14, 40), cp932::encode(QStringLiteral("カ") + QString(38, u'ｱ')));
    EXPECT_EQ(b.mid(4, 10), "0000000123");
    EXPECT_EQ(b.mid(54, 4), "0102");
    EXPECT_EQ(b.mid(58, 4), "0005");
    EXPECT_EQ(b.mid(77, 3), "007");
    EXPECT_EQ(b.mid(96, 7), "0000012");
    const QByteArray d = b.mid(120, 120);
    EXPECT_EQ(d.mid(5, 18), QByteArray(15, '\xd0') + "345");
    EXPECT_EQ(d.mid(50, 30), cp932::encode(QString(29, u'ｱ')) + ' ');
    EXPECT_EQ(d.mid(80, 10), "9999999999");
    EXPECT_EQ(d.mid(91, 10), "1234567890");
    EXPECT_EQ(b.mid(240, 19), "8000001009999999999");
}

// Employee 1 pays his first amount from account 1 and his second from
// account 2; a third row on account 1 is never paid.
TEST_F(FBData, SplitTransfersEachAccountItsOwnRow)
{
    transferRow(1, 2, 0, 2, 2, "0000002", QStringLiteral("ｺｳ ﾆ"));
    transferRow(1, 3, 0, 1, 2, "0000003", QStringLiteral("ｺｳ ｻﾝ"));
    payslip(1, 0, 6, {{"GokeiKey5", 54}, {"GokeiKin5", 200000}, {"GokeiKey6", 55}, {"GokeiKin6", 50000}});
    const QList<TFBTransfer> a = gather(choice(0, 6, 1));
    ASSERT_EQ(a.size(), 1);
    EXPECT_EQ(a[0].RowID, 1);
    EXPECT_EQ(a[0].amount, 200000);
    const QList<TFBTransfer> b = gather(choice(0, 6, 2));
    ASSERT_EQ(b.size(), 1);
    EXPECT_EQ(b[0].RowID, 2);
    EXPECT_EQ(b[0].amount, 50000);

    // A first amount of 0 skips row 1; row 2 is still paid.
    payslip(1, 0, 6, {{"GokeiKey5", 54}, {"GokeiKin5", 0}, {"GokeiKey6", 55}, {"GokeiKin6", 50000}});
    EXPECT_TRUE(gather(choice(0, 6, 1)).isEmpty());
    EXPECT_EQ(gather(choice(0, 6, 2)).size(), 1);

    // The last slot holding the item counts; the list pays the same.
    payslip(1, 0, 6, {{"GokeiKey1", 54}, {"GokeiKin1", 1}, {"GokeiKey5", 54}, {"GokeiKin5", 300}});
    EXPECT_EQ(gather(choice(0, 6, 1)).value(0).amount, 300);
    const auto amounts = funcFBRowAmounts(0, 6, {1});
    EXPECT_EQ(amounts.value({1, 1}), 300);
    EXPECT_FALSE(amounts.contains({1, 3}));
}

TEST_F(FBData, RefundsGoToEmployeesAdjustedAlone)
{
    KaisyaDef.NenchoSikyubi = encodeDate(2024, 12, 25);
    setFields(QStringLiteral("tNenchoData.DB"), QStringLiteral("Syain"), 1, {{"Kanpu", 12345}});
    const struct {
        int nenchoSyori, kabusoku;
        TDateTime payDay, hired;
        int rows;  // salary rows on account 1
        bool paid;
        bool listed;
    } cases[] = {
        {5, 0, encodeDate(2024, 12, 25), encodeDate(2020, 4, 1), 1, true, false},
        {5, 3, encodeDate(2024, 12, 25), encodeDate(2020, 4, 1), 2, true, false},
        {0, 0, encodeDate(2024, 12, 25), encodeDate(2020, 4, 1), 1, false, false},
        {5, 1, encodeDate(2024, 12, 25), encodeDate(2020, 4, 1), 1, false, false},
        {5, 2, encodeDate(2024, 12, 25), encodeDate(2020, 4, 1), 1, false, false},
        {5, 0, 0, encodeDate(2020, 4, 1), 1, false, false},
        {5, 0, encodeDate(2024, 12, 25), encodeDate(2024, 12, 26), 1, false, false},
        {5, 0, encodeDate(2024, 12, 25), encodeDate(2024, 12, 25), 1, true, false},
        {5, 0, encodeDate(2024, 12, 25), encodeDate(2020, 4, 1), 3, false, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.nenchoSyori << "/" << c.kabusoku << "/" << c.rows);
        KaisyaDef.NenchoSikyubi = c.payDay;
        setFields(QStringLiteral("mSyain.DB"), QStringLiteral("SearchKey"), 1,
                  {{"NenchoSyori", c.nenchoSyori}, {"KabusokuOverKbn", c.kabusoku}, {"NyusyaDay", c.hired}});
        for (int r = 2; r <= 3; ++r)
            company().execSQL(QStringLiteral("DELETE FROM tSFuri WHERE RowID = %1").arg(r));
        for (int r = 2; r <= c.rows; ++r)
            transferRow(1, r, 0, 1, 2, QStringLiteral("000000%1").arg(r), QStringLiteral("ｺｳ"));
        const TFBGather g = funcFBGather(choice(FBRefund, 0, 1));
        ASSERT_EQ(g.transfers.size(), c.paid ? 1 : 0);
        if (c.paid) {
            EXPECT_EQ(g.transfers[0].RowID, 1);
            EXPECT_EQ(g.transfers[0].amount, 12345);
        }
        EXPECT_EQ(g.leftOut.size(), c.listed ? 1 : 0);
    }
    // The refund header is that of a salary transfer.
    setFields(QStringLiteral("mSyain.DB"), QStringLiteral("SearchKey"), 1,
              {{"NenchoSyori", 5}, {"KabusokuOverKbn", 0}, {"NyusyaDay", encodeDate(2020, 4, 1)}});
    KaisyaDef.NenchoSikyubi = encodeDate(2024, 12, 25);
    company().execSQL(QStringLiteral("DELETE FROM tSFuri WHERE RowID > 1"));
    run(choice(FBRefund, 0, 1));
    EXPECT_EQ(written().mid(0, 4), "1110");
    EXPECT_EQ(readFBFile(written(), 120, true).trailerSum, 12345);
}

TEST_F(FBData, LongAccountNumbersAbortAndKeepAnExistingFile)
{
    const QByteArray before("an older file\n");
    const auto existing = [&] {
        QFile f(path());
        f.open(QIODevice::WriteOnly | QIODevice::Truncate);
        f.write(before);
    };
    // An 8-digit destination on a written transfer.
    existing();
    transferRow(1, 1, 0, 1, 2, "12345678", QStringLiteral("ｺｳ ﾀﾛｳ"));
    auto shown = run(choice());
    ASSERT_EQ(shown.size(), 1);
    EXPECT_EQ(shown[0].kind, MsgKind::Error);
    EXPECT_EQ(shown[0].lines(), QStringList({QStringLiteral("振込先の口座番号が8桁以上のものがありましたので"), QString(),
                                             QStringLiteral("ＦＢデータの作成を中止しました。")}));
    EXPECT_EQ(written(), before);

    // Both, and the source alone.
    account(1, 1, 0, "87654321", 0);
    shown = run(choice());
    EXPECT_EQ(shown.value(0).lines().value(0), QStringLiteral("振込元と振込先に口座番号が8桁以上のものがありましたので"));
    transferRow(1, 1, 0, 1, 2, "0012345", QStringLiteral("ｺｳ ﾀﾛｳ"));
    shown = run(choice());
    EXPECT_EQ(shown.value(0).lines().value(0), QStringLiteral("振込元の口座番号が8桁以上でしたので"));
    EXPECT_EQ(written(), before);

    // On a transfer that is not written (another account) it does not count.
    account(1, 1, 0, "1234567", 0);
    transferRow(1, 2, 0, 2, 2, "99999999", QStringLiteral("ﾍﾞﾂ"));
    shown = run(choice());
    EXPECT_EQ(shown.value(0).kind, MsgKind::Information);
    EXPECT_EQ(written().size(), 481);
}

// A path of hundreds of characters is written to whole and kept whole for
// the next run; one into the company's data folder or a backup slot of it
// is refused, naming the file, before anything is written or kept.
TEST_F(FBData, ALongPathIsUsedAndKeptWholeAndTheCompanysFolderIsRefused)
{
    const QString deep = out_.filePath(QString(150, u'd') + QLatin1Char('/') + QString(150, u'e'));
    ASSERT_TRUE(QDir().mkpath(deep));
    TFBSettings s;
    s.FileName = deep + QStringLiteral("/FB.txt");
    auto shown = [&](const QString& file) {
        MsgScript script;
        procFBDataWrite(choice(), s, 6, 25, file);
        return script.shown();
    };
    ASSERT_EQ(shown(s.FileName).value(0).lines().value(2), QStringLiteral("振込件数 1件"));
    EXPECT_EQ(QFileInfo(s.FileName).size(), 481);
    EXPECT_EQ(funcFBSettingsRead().FileName, s.FileName);

    const QString data = paths::resolve(QStringLiteral("\\Holdra\\Kelton\\DB\\DAT001"));
    const QStringList before = QDir(data).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot);
    for (const QString& inside : {data + QStringLiteral("/FB.txt"), data + QStringLiteral("/Backup01/FB.txt")}) {
        const TFBSettings kept = funcFBSettingsRead();
        s.FileName = inside;
        const auto boxes = shown(inside);
        ASSERT_EQ(boxes.size(), 1);
        EXPECT_EQ(boxes[0].kind, MsgKind::Error);
        EXPECT_TRUE(boxes[0].text.endsWith(QStringLiteral("FB.txt"))) << boxes[0].text.toStdString();
        EXPECT_FALSE(QFileInfo::exists(inside));
        EXPECT_EQ(funcFBSettingsRead().FileName, kept.FileName);
    }
    EXPECT_EQ(QDir(data).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot), before);
}

TEST_F(FBData, ValuesTheFormatCannotHoldAreRefusedNamingTheEmployee)
{
    const QByteArray before("kept\n");
    {
        QFile f(path());
        f.open(QIODevice::WriteOnly);
        f.write(before);
    }
    transferRow(1, 1, 0, 1, 2, "12-345", QStringLiteral("ｺｳ ﾀﾛｳ"));
    auto shown = run(choice());
    ASSERT_EQ(shown.size(), 1);
    EXPECT_EQ(shown[0].kind, MsgKind::Error);
    EXPECT_TRUE(shown[0].text.contains(QStringLiteral("A12 甲：振込先口座番号「12-345」が数字ではありません。")))
        << shown[0].text.toStdString();
    EXPECT_EQ(written(), before);

    transferRow(1, 1, 0, 1, 2, "0012345", QStringLiteral("ｺｳ ﾀﾛｳ"));
    const struct {
        int month, day;
        const char* text;
    } dates[] = {{13, 1, "振込指定日の月「13」が正しくありません。"}, {0, 1, "振込指定日の月「0」"},
                 {12, 32, "振込指定日の日「32」が正しくありません。"}};
    for (const auto& d : dates) {
        shown = run(choice(), TFBSettings(), d.month, d.day);
        EXPECT_TRUE(shown.value(0).text.contains(QString::fromUtf8(d.text))) << d.month << "/" << d.day;
    }
    payslip(1, 0, 6, {{"GokeiKey5", 54}, {"GokeiKin5", 10'000'000'000.0}});
    shown = run(choice());
    EXPECT_TRUE(shown.value(0).text.contains(QStringLiteral("A12 甲：振込金額が10桁を超えています。")));
    payslip(1, 0, 6, {{"GokeiKey5", 54}, {"GokeiKin5", 1000}});
    transferRow(1, 1, 0, 1, 2, "0012345", QStringLiteral("ｺｳ 𠀋"));
    shown = run(choice());
    EXPECT_TRUE(shown.value(0).text.contains(QStringLiteral("口座名義カナ「ｺｳ 𠀋」に使えない文字があります。")));
    EXPECT_EQ(written(), before);
}

// The transfer date the file carries: any day of any month, 1 January and
// 31 December included; a month or a day out of its range is refused.
TEST(FBRecordCheck, TransferDatesFromTheFirstToTheLastDayOfTheYear)
{
    const struct {
        int month, day;
        const char* refusal;  // nullptr: accepted
    } cases[] = {
        {1, 1, nullptr},  {1, 31, nullptr}, {12, 1, nullptr}, {12, 31, nullptr}, {6, 25, nullptr},
        {0, 1, "振込指定日の月「0」が正しくありません。"}, {13, 1, "振込指定日の月「13」が正しくありません。"},
        {1, 0, "振込指定日の日「0」が正しくありません。"}, {1, 32, "振込指定日の日「32」が正しくありません。"},
    };
    for (const auto& c : cases) {
        TFBHeader h;
        h.month = c.month;
        h.day = c.day;
        QStringList dates;
        for (const QString& m : funcFBRecordCheck(h, {}))
            if (m.startsWith(QStringLiteral("振込指定日")))
                dates << m;
        EXPECT_EQ(dates, c.refusal ? QStringList{QString::fromUtf8(c.refusal)} : QStringList()) << c.month << "/" << c.day;
    }
}

// A run with the recalculation on (as the window leaves it) recalculates the
// open payslips of its own kind, and only those: the stored figures of the
// employee, who has no price, give way to the calculation's.
TEST_F(FBData, ARunRecalculatesTheOpenPayslipsOfItsOwnKind)
{
    salaryMonthsDone(6, 7);
    setBonusRounds({encodeDate(2024, 7, 10)});
    KaisyaDef.SyoyoSyoriKai = 1;
    setKakutei({{"SyoyoStart1", true}});
    transferRow(1, 1, 1, 1, 2, "0012345", QStringLiteral("ｺｳ ﾀﾛｳ"));
    const auto stored = [&](int kind, int kai) {
        return value(QStringLiteral("SELECT GokeiKin5 FROM tMeisai WHERE SyainKey = 1 AND ShikyuKubun = :K "
                                    "AND ShikyuKai = :N"),
                     {{"K", kind}, {"N", kai}})
            .toDouble();
    };
    for (const int kind : {FBSalary, FBBonus}) {
        SCOPED_TRACE(kind);
        const int kai = kind == FBSalary ? 7 : 1;
        payslip(1, 0, 7, {{"GokeiKey5", 54}, {"GokeiKin5", 250000}});
        payslip(1, 1, 1, {{"GokeiKey5", 61}, {"GokeiKin5", 180000}});
        TFBChoice c = choice(kind, kai);
        QList<TFBTransfer> t = gather(c);
        ASSERT_EQ(t.size(), 1);
        EXPECT_EQ(t[0].amount, kind == FBSalary ? 250000 : 180000) << "as stored";
        ASSERT_TRUE(funcTableOpen(c.caption));
        c.recalc = true;
        t = gather(c);
        EXPECT_TRUE(t.isEmpty()) << "nothing to pay once calculated";
        EXPECT_EQ(stored(0, 7), kind == FBSalary ? 0 : 250000);
        EXPECT_EQ(stored(1, 1), kind == FBBonus ? 0 : 180000);
    }
}

TEST_F(FBData, NothingToLookAtStoresNoSettingsAndMissingBranches)
{
    const TFBSettings stored = funcFBSettingsRead();
    TFBSettings s;
    s.RecordLength = 200;
    auto shown = run(choice(FBSalary, 5), s);  // no payslip of May
    ASSERT_EQ(shown.size(), 1);
    EXPECT_EQ(shown[0].text, QStringLiteral("対象データがありません"));
    EXPECT_EQ(funcFBSettingsRead().RecordLength, stored.RecordLength);
    EXPECT_EQ(written(), "(none)");

    // A destination branch gone from the masters: the run writes the rest
    // and lists it after the completion.
    employee(2, "B7", "乙", 0);
    transferRow(2, 1, 0, 1, 9, "0000001", QStringLiteral("ｵﾂ"));
    payslip(2, 0, 6, {{"GokeiKey5", 54}, {"GokeiKin5", 1000}});
    shown = run(choice());
    ASSERT_EQ(shown.size(), 2);
    EXPECT_EQ(shown[0].lines().value(2), QStringLiteral("振込件数 1件"));
    EXPECT_EQ(shown[1].kind, MsgKind::Warning);
    EXPECT_EQ(shown[1].lines().value(2), QStringLiteral("B7 乙：振込先の金融機関・支店が登録されていません。"));

    // A source branch gone is an error, not an empty success.
    QFile::remove(path());
    account(1, 9, 0, "1234567", 0);
    shown = run(choice());
    ASSERT_EQ(shown.size(), 1);
    EXPECT_EQ(shown[0].kind, MsgKind::Error);
    EXPECT_EQ(written(), "(none)");
}

// A transfer row that names no source account of the company is paid by
// no run: the run names its employee after the result; a row of another
// account is that account's run's, and a row without an amount pays
// nothing.
TEST_F(FBData, TransfersWithoutASourceAccountAreNamedWithTheResult)
{
    transferRow(1, 1, 0, 0, 2, "0012345", QStringLiteral("ｺｳ ﾀﾛｳ"));  // none chosen
    employee(2, "B7", "乙", 0);
    transferRow(2, 1, 0, 5, 2, "0000001", QStringLiteral("ｵﾂ"));  // an account that is gone
    payslip(2, 0, 6, {{"GokeiKey5", 54}, {"GokeiKin5", 1000}});
    employee(3, "C1", "丙", 0);
    transferRow(3, 1, 0, 2, 2, "0000002", QStringLiteral("ﾍｲ"));  // the other account's
    payslip(3, 0, 6, {{"GokeiKey5", 54}, {"GokeiKin5", 2000}});
    employee(4, "D1", "丁", 0);
    transferRow(4, 1, 0, 0, 2, "0000003", QStringLiteral("ﾃｲ"));
    payslip(4, 0, 6, {{"GokeiKey5", 54}, {"GokeiKin5", 0}});  // all paid in cash

    const auto shown = run(choice());
    ASSERT_EQ(shown.size(), 2);
    EXPECT_EQ(shown[0].lines().value(2), QStringLiteral("振込件数 0件"));
    EXPECT_EQ(shown[1].kind, MsgKind::Warning);
    EXPECT_EQ(shown[1].lines(), QStringList({QStringLiteral("次の振込は作成されていません。"), QString(),
                                             QStringLiteral("A12 甲：振込元口座が設定されていません。"),
                                             QStringLiteral("B7 乙：振込元口座が設定されていません。")}));
    EXPECT_EQ(readFBFile(written(), 120, true).dataCount, 0);

    // The other account's run pays employee 3 and names the same two.
    const TFBGather other = funcFBGather(choice(FBSalary, 6, 2));
    ASSERT_EQ(other.transfers.size(), 1);
    EXPECT_EQ(other.transfers[0].Syain, 3);
    EXPECT_EQ(other.leftOut.size(), 2);
}

TEST_F(FBData, TheFileIsTheOwnersAlone)
{
    run(choice());
    EXPECT_EQ(QFile::permissions(path()) & (QFile::ReadOther | QFile::ReadGroup | QFile::WriteOther),
              QFile::Permissions());
}

}  // namespace
}  // namespace wd::payreports::test
