// The electronic filing file: a company with one employee per notice gives
// the file worked out by hand; failures give their lines in check order and
// never a field too many or too few; the file that stood at the path stays
// as it was when the run fails.
#include "socialins/uSyahoFD.h"

#include "foundation/core/MsgScript.h"
#include "foundation/core/SysRecords.h"
#include "foundation/core/uGengo.h"
#include "foundation/core/uGlobal.h"
#include "platform/core/cp932.h"
#include "platform/core/safefile.h"
#include "platform/db/Query.h"
#include "platform/db/Table.h"
#include "platform/testsupport/core/Nkf.h"
#include "socialins/GradeTable.h"
#include "socialins/SyahoEra.h"
#include "socialins/tests/SocialCompany.h"
#include "socialins/uSyaho.h"

#include <QFile>
#include <QTemporaryDir>

namespace wd::socialins {
namespace {

// Gives an empty array both for a file that cannot be opened and for one without content. Callers
// comparing with a golden file must first check that it is not empty.
QByteArray readFile(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// Fields of a record: the records of the two remuneration notices end with
// their remarks, the others with a comma after their last field.
int fieldCount(const QString& line)
{
    QStringList parts = line.split(QLatin1Char(','));
    // A closing comma leaves an empty part after the split, which is dropped: "a,b," has two
    // fields. In the two remuneration notices the same text has three, the last being empty
    // remarks, so nothing may be removed there.
    const bool remarksLast = line.startsWith(QLatin1String("22217041")) || line.startsWith(QLatin1String("22257041"));
    if (!remarksLast)
        parts.removeLast();
    return int(parts.size());
}

QStringList fileLines(const QByteArray& bytes)
{
    // The final CR LF leaves one empty part, which is taken off and checked. If the file ended
    // without CR LF, the check would fail and the last record would be missing from the result.
    QStringList lines = cp932::decode(bytes).split(QStringLiteral("\r\n"));
    EXPECT_EQ(lines.takeLast(), QString()) << "the last line ends with CR LF";
    return lines;
}

// Fixture for the filing tests: a company with one bonus round and a run whose file goes to a
// temporary directory. Tests add employees, choose notices in run, and then either build the bytes
// alone or make the file.
class FilingFile : public test::SocialCompany {
protected:
    void SetUp() override
    {
        SocialCompany::SetUp();
        // A fatal failure in SetUp keeps the test body from running, so no test writes to an
        // invalid directory.
        ASSERT_TRUE(outDir.isValid());
        // The header line carries this text directly behind the first part of the address, without
        // a separator.
        setRecordText(KaisyaDef.Address2, QStringLiteral("ホルドラビル３階"));
        setBonusRounds({encodeDate(2024, 7, 10)});
        KaisyaDef.SyoyoSyoriKai = 1;
        salaryMonthsDone(6, 7);

        // Number and date reappear in the first header line as 007 and 20240731, so changing them
        // here changes the golden file and the expected headers.
        run.FDNo = 7;
        run.MakeDate = encodeDate(2024, 7, 31);
        run.Path = outDir.filePath(QStringLiteral("SHFD0006.TXT"));
    }

    void person(int key, const QString& name, const QString& kana, TDateTime birth, int sex,
                const QVariantMap& more = {})
    {
        QVariantMap f{{"SyainNM", name}, {"SyainKN", kana}, {"BirthDay", toQDate(birth)},
                      {"Sex", sex},      {"JyuzenY", 2023}, {"JyuzenM", 9}};
        // Entries of more are written over the defaults above, so a test can replace any of them
        // by using the same key.
        for (auto it = more.begin(); it != more.end(); ++it)
            f[it.key()] = it.value();
        insured(key, f);
    }

    // One employee for each notice, as the golden file has them.
    void everyNotice()
    {
        // Employees 1 to 6 belong to acquisition, loss, monthly change, annual determination,
        // address change and bonus, the order of the notices in the file. Other tests address them
        // by these keys, for instance employee 3 to alter the monthly change.
        person(1, QStringLiteral("佐藤　花子"), QStringLiteral("ｻﾄｳ ﾊﾅｺ"), encodeDate(1990, 4, 15), 1,
               {{"KonenNO1", "1234"},
                {"KonenNO2", "567890"},
                {"KenkoGetDay", QDate(2024, 7, 1)},
                {"SGKbn", 2},
                {"SGDateKbn", 0},
                {"SGYubin", "150-0002"},
                {"SGJyushoKN", "ﾄｳｷｮｳﾄ ｼﾌﾞﾔｸ"},
                {"SGJyusho", "東京都渋谷区渋谷２－２"},
                {"SGKokKaSyo", "ABCD"},
                {"SGKokHiHoken", "123456"},
                {"SGKinsen", 250000.0},
                {"SGGenbutu", 0.0},
                {"SGFuyou", 0}});
        person(2, QStringLiteral("鈴木 次郎"), QStringLiteral("ｽｽﾞｷ ｼﾞﾛｳ"), encodeDate(1975, 11, 3), 0,
               {{"KonenNO1", "2345"},
                {"KonenNO2", "678901"},
                {"SLDate", QDate(2024, 6, 30)},
                {"SLGenin", 4},
                {"KenkoHoken_A", 280000.0},
                {"KonenHoken_A", 280000.0}});
        person(3, QStringLiteral("高橋 三郎"), QStringLiteral("ﾀｶﾊｼ ｻﾌﾞﾛｳ"), encodeDate(1985, 1, 20), 0);
        // The row for June with pay months March to May. HeikinZuiji agrees with them: (320000 +
        // 330000 + 340000) / 3 = 330000.
        syahoRow(3, 2024, 6,
                 {{"SiharaiKiso3MM", 3}, {"SiharaiKiso2MM", 4}, {"SiharaiKiso1MM", 5},
                  {"SiharaiKiso3DD", 31}, {"SiharaiKiso2DD", 30}, {"SiharaiKiso1DD", 31},
                  {"HousyuKinsen3", 320000.0}, {"HousyuKinsen2", 330000.0}, {"HousyuKinsen1", 340000.0},
                  {"HeikinZuiji", 330000.0}, {"JyuzenKenpo", 280000.0}, {"JyuzenKounen", 280000.0},
                  {"JyuzenYear", 2023}, {"JyuzenMonth", 9}, {"Bikou", "昇給"},
                  {"GetuHenRepMakeKbn", 1}, {"ZuijiFlg", true}});
        person(4, QStringLiteral("伊藤 四郎"), QStringLiteral("ｲﾄｳ ｼﾛｳ"), encodeDate(1960, 2, 29), 0);
        // Here the average includes the payments in kind: 310000 + 320000 + 330000 = 960000, and a
        // third of it is 320000.
        syahoRow(4, 2024, 7,
                 {{"SiharaiKiso3MM", 4}, {"SiharaiKiso2MM", 5}, {"SiharaiKiso1MM", 6},
                  {"SiharaiKiso3DD", 30}, {"SiharaiKiso2DD", 31}, {"SiharaiKiso1DD", 30},
                  {"HousyuKinsen3", 300000.0}, {"HousyuKinsen2", 310000.0}, {"HousyuKinsen1", 320000.0},
                  {"HousyuGenbutu3", 10000.0}, {"HousyuGenbutu2", 10000.0}, {"HousyuGenbutu1", 10000.0},
                  {"HeikinTeiji", 320000.0}, {"JyuzenKenpo", 300000.0}, {"JyuzenKounen", 300000.0},
                  {"JyuzenYear", 2023}, {"JyuzenMonth", 9}, {"SokyuSiharai", -5000.0},
                  {"SyoukyuSaT", 3000.0}, {"SyoukyuTMM", 4}, {"SanKisoRepMakeKbn", 1}, {"TeijiFlg", true}});
        person(5, QStringLiteral("渡辺 五郎"), QStringLiteral("ﾜﾀﾅﾍﾞ ｺﾞﾛｳ"), encodeDate(2000, 5, 5), 0,
               {{"KonenNO1", "3456"},
                {"KonenNO2", "789012"},
                {"JHGoYubin", "530-0001"},
                {"JHGoJyushoKN", "ｵｵｻｶｼ ｷﾀｸ"},
                {"JHGoJyusho", "大阪府大阪市北区梅田１"},
                {"JHDate", QDate(2024, 5, 20)},
                {"JHMaeKokugai", true},
                {"JHMaeJyushoKN", "ﾍﾞｲｺｸ"},
                {"JHMaeJyusho", "アメリカ合衆国"}});
        person(6, QStringLiteral("中村　六子"), QStringLiteral("ﾅｶﾑﾗ ﾑﾂｺ"), encodeDate(1995, 12, 31), 1);
        bonusPayslip(6, 1, 500000, 12345);

        run.Notice.fill(true);
        // Acquisition, loss and address change are filed for listed employees. The monthly change
        // is selected by its revision month and the bonus by its round.
        run.SikaGetKeys = {1};
        run.SikaLostKeys = {2};
        run.JyuHenKeys = {5};
        // An entry is a label for display, the separator and a date. It has to name the month of
        // employee 3's row, June 2024, for that row to be filed.
        run.KaiteiEntry = QStringLiteral("令和 6年  6月") + kKaiteiSeparator + QStringLiteral("2024/06/01");
        run.SyoyoKai = 1;
    }

    // Returns the bytes without writing to run.Path. Counts, messages and the failure mark are
    // left in run, so tests read them after the call.
    QByteArray build() { return funcFDFileBuild(run, company(), holder); }

    QTemporaryDir outDir;
    TFDRun run;
};

TEST_F(FilingFile, OneEmployeePerNoticeGivesTheFileWorkedOutByHand)
{
    everyNotice();
    const QByteArray bytes = build();
    const QByteArray golden = readFile(QStringLiteral(WD_SOURCE_DIR "/socialins/tests/data/SHFD0006-all.txt"));
    // Without this, a missing golden file would equal an empty result and the comparison would
    // pass.
    ASSERT_FALSE(golden.isEmpty());
    EXPECT_EQ(bytes, golden);
    // The temporary directory goes away with the fixture, so the text added to the failure message
    // is what remains for comparing the two.
    if (bytes != golden) {
        QFile out(outDir.filePath(QStringLiteral("made.txt")));
        out.open(QIODevice::WriteOnly);
        out.write(bytes);
        ADD_FAILURE() << "made:   " << cp932::decode(bytes).toStdString() << "\nexpected: " << cp932::decode(golden).toStdString();
    }
    EXPECT_FALSE(run.Failed) << run.Messages.join(QLatin1Char('\n')).toStdString();
    EXPECT_EQ(run.Counts, (std::array<int, FDNoticeCount>{1, 1, 1, 1, 1, 1}));
    // Neither a UTF-8 byte order mark at the start nor a Ctrl-Z end-of-file character anywhere
    // belongs in the file.
    EXPECT_FALSE(bytes.startsWith("\xEF\xBB\xBF"));
    EXPECT_FALSE(bytes.contains('\x1A'));

    const QStringList lines = fileLines(bytes);
    // Five header lines and six records, one per notice.
    ASSERT_EQ(lines.size(), 11);
    // Field counts of the records in notice order. Records start at index 5, behind the header
    // lines.
    const int expected[] = {35, 29, 44, 45, 18, 16};
    for (int i = 0; i < 6; ++i)
        EXPECT_EQ(fieldCount(lines[5 + i]), expected[i]) << lines[5 + i].toStdString();

    // An independent reader takes the bytes for the same text.
    EXPECT_EQ(testsupport::nkfDecode(bytes), cp932::decode(bytes));
}

TEST_F(FilingFile, TheRunWritesTheFileAndStoresTheNextNumber)
{
    everyNotice();
    // What the run recalculates is left as the file above shows it: the
    // decisions stay where they were corrected by hand.
    db::Query(company(), QStringLiteral("UPDATE tSyaho SET SyuseiFlg = 1")).execSQL();
    // A finalised round is read as it was paid.
    setKakutei({{"SyoyoKakutei1", true}});
    GradeTable grades;
    // Unlike build(), this call goes the whole way: it recalculates with the grade table, builds
    // the bytes and writes them to run.Path.
    ASSERT_TRUE(funcFDFileMake(run, company(), holder, grades)) << notice_.errors.join(QLatin1Char('\n')).toStdString();
    // Has to follow the making of the file, whose outcome it is told. It turns the counts into
    // message lines and stores the settings for the next run.
    EXPECT_EQ(funcFDResult(run, true, company()), FDWritten);
    EXPECT_EQ(run.Messages,
              (QStringList{"被保険者資格取得届,0001件", "被保険者資格喪失届,0001件", "被保険者月額変更届,0001件",
                           "被保険者算定基礎届,0001件", "被保険者住所変更届,0001件", "被保険者賞与支払届,0001件"}));
    EXPECT_EQ(fileLines(readFile(run.Path)).size(), 11);
    // Reading into a fresh TFDRun shows that 8, the number after 7, came from the stored settings
    // and not from the object used above.
    TFDRun next;
    procSyahoFDRead(next, company());
    EXPECT_EQ(next.FDNo, 8);
    EXPECT_EQ(next.Path, run.Path);
}

TEST_F(FilingFile, TheChosenEmployeesAloneAreFiledInKeyOrder)
{
    everyNotice();
    run.Notice.fill(false);
    run.Notice[FDSikaGet] = true;
    // Key 2 is listed twice and the keys are out of order; three records in the order 1, 2, 6 are
    // expected.
    run.SikaGetKeys = {2, 6, 1, 2};
    const QStringList lines = fileLines(build());
    QStringList names;
    // Picks the acquisition records by their leading code and takes field 5, the kana name.
    for (const QString& line : lines)
        if (line.startsWith(QStringLiteral("22007041")))
            names << line.section(QLatin1Char(','), 5, 5);
    EXPECT_EQ(run.Counts[FDSikaGet], 3);
    EXPECT_EQ(names, (QStringList{"ｻﾄｳ ﾊﾅｺ", "ｽｽﾞｷ ｼﾞﾛｳ", "ﾅｶﾑﾗ ﾑﾂｺ"})) << lines.join(QLatin1Char('\n')).toStdString();
}

TEST_F(FilingFile, NoRecordGivesTheFiveHeaderLines)
{
    run.Notice.fill(true);
    run.KaiteiEntry = QStringLiteral("令和 6年  6月") + kKaiteiSeparator + QStringLiteral("2024/06/01");
    run.SyoyoKai = 1;
    // All notices are switched on, but no employee was added, so the header is all there is to
    // write.
    const QStringList lines = fileLines(build());
    EXPECT_EQ(lines, (QStringList{"12,ｱｲｳ,007,20240731,22223", "[kanri]", ",001",
                                  "12,ｱｲｳ,12345,100,0001,東京都千代田区千代田１－１ホルドラビル３階,株式会社テスト,"
                                  "山田　一郎,03-1234-5678",
                                  "[data]"}));
    // The making is reported as successful, yet the result is FDNoEmployee because no notice has a
    // record.
    EXPECT_EQ(funcFDResult(run, true, company()), FDNoEmployee);
    EXPECT_EQ(run.Messages.first(), QStringLiteral("被保険者資格取得届,0000件"));
    TFDRun next;
    procSyahoFDRead(next, company());
    EXPECT_EQ(next.FDNo, 1) << "a run without records offers 1";
}

TEST_F(FilingFile, FailuresGiveTheirLinesInCheckOrderWithFieldsEmpty)
{
    everyNotice();
    setRecordText(KaisyaDef.Tel, QString());
    // Two faults in one record: a kana name without a space, and a date kind for which no valid
    // acquisition date results. Both are reported, so checking goes on after the first.
    setFields(QStringLiteral("mSyain.DB"), QStringLiteral("SearchKey"), 1,
              {{"SyainKN", "ｻﾄｳﾊﾅｺ"}, {"SGDateKbn", 2}});
    setFields(QStringLiteral("mSyain.DB"), QStringLiteral("SearchKey"), 2, {{"SLGenin", 0}});
    const QStringList lines = fileLines(build());
    EXPECT_TRUE(run.Failed);
    // The order is the company first, then the notices as they stand in the file, and within a
    // record the order of its checks. Company lines leave the key and name fields empty.
    EXPECT_EQ(run.Messages, (QStringList{"事業所管理,,,電話番号は省略できません。",
                                         "資格取得届,0001,佐藤　花子,氏名カナにスペースが無いか不正な文字が存在します。",
                                         "資格取得届,0001,佐藤　花子,資格取得年月日が不正です。",
                                         "資格喪失届,0002,鈴木 次郎,資格喪失原因が不正です。"}));
    EXPECT_TRUE(lines[3].endsWith(QStringLiteral("山田　一郎,"))) << "the telephone written empty";
    // The same counts as in the faultless file: a rejected value leaves its field empty and the
    // fields after it keep their places.
    const int expected[] = {35, 29, 44, 45, 18, 16};
    for (int i = 0; i < 6; ++i)
        EXPECT_EQ(fieldCount(lines[5 + i]), expected[i]);
    const QStringList acq = lines[5].split(QLatin1Char(','));
    EXPECT_EQ(acq[5], QString());
    // Joining the two date fields lets one comparison show that both are empty.
    EXPECT_EQ(acq[24] + acq[25], QString());
    EXPECT_EQ(lines[6].split(QLatin1Char(','))[9], QString());

    EXPECT_EQ(funcFDResult(run, true, company()), FDCheckFailed);
    // funcFDResult adds the count lines after a good run; here the four failure lines must be left
    // as they are.
    EXPECT_EQ(run.Messages.size(), 4) << "no count lines after failures";
    TFDRun next;
    procSyahoFDRead(next, company());
    // After a failed check the stored number falls back to 1, although this run had number 7.
    EXPECT_EQ(next.FDNo, 1);
}

TEST_F(FilingFile, AStoredSeparatorOrLineEndFailsItsFieldInsteadOfAddingOne)
{
    everyNotice();
    // If the comma got through, the record would have 45 fields instead of 44.
    db::Query(company(), QStringLiteral("UPDATE tSyaho SET Bikou = '昇給,手当' WHERE SyainKey = 3")).execSQL();
    setFields(QStringLiteral("mSyain.DB"), QStringLiteral("SearchKey"), 5, {{"JHGoJyusho", "大阪府\r\n梅田"}});
    const QStringList lines = fileLines(build());
    // If the line end in the address got through, the file would have 12 lines instead of 11.
    ASSERT_EQ(lines.size(), 11);
    EXPECT_EQ(fieldCount(lines[7]), 44);
    EXPECT_TRUE(lines[7].endsWith(QStringLiteral(",")));
    EXPECT_EQ(lines[9].split(QLatin1Char(','))[11], QString());
    EXPECT_EQ(fieldCount(lines[9]), 18);
    EXPECT_EQ(run.Messages, (QStringList{"月額変更届,0003,高橋 三郎,備考に不正な文字が存在します。",
                                         "住所変更届,0005,渡辺 五郎,変更後住所に不正な文字が存在します。"}));
}

TEST_F(FilingFile, RetroactivePaymentsAndRaiseMonths)
{
    everyNotice();
    // With just these two notices on, employee 3 is at index 5 and employee 4 at index 6.
    run.Notice.fill(false);
    run.Notice[FDZuiji] = true;
    run.Notice[FDTeiji] = true;
    // A monthly change of January of the processing year with a raise in
    // November: the raise month counts in the year before.
    db::Query(company(), QStringLiteral("UPDATE tSyaho SET KaiteiMM = 1, SokyuSiharai = -1200, SyoukyuSa = -800, "
                                        "SyoukyuMM = 11 WHERE SyainKey = 3"))
        .execSQL();
    // The entry moves to January together with the row above. If one of them were changed alone,
    // the row would not be selected.
    run.KaiteiEntry = QStringLiteral("令和 6年  1月") + kKaiteiSeparator + QStringLiteral("2024/01/01");
    // A part-timer with 14, 14 and 15 base days is averaged; with 14 days in
    // every month not.
    setFields(QStringLiteral("mSyain.DB"), QStringLiteral("SearchKey"), 4, {{"PartFlg", true}});
    db::Query(company(), QStringLiteral("UPDATE tSyaho SET SiharaiKiso3DD = 14, SiharaiKiso2DD = 14, "
                                        "SiharaiKiso1DD = 15 WHERE SyainKey = 4"))
        .execSQL();
    QStringList lines = fileLines(build());
    QStringList m = lines[5].split(QLatin1Char(','));
    // Negative amounts appear without their sign, -1200 as 0001200 and -800 as 0000800. The raise
    // of November belongs to 2023, the fifth year of the era, while the change itself is in the
    // sixth.
    EXPECT_EQ(m.mid(38, 5), (QStringList{"0001200", "1", "0000800", "05", "11"}));
    // Only a change of January to March with a raise of October to
    // December counts the raise in the year before.
    for (const auto& [kaitei, raise, year] : {std::tuple{3, 10, "05"}, std::tuple{3, 9, "06"}, std::tuple{4, 10, "06"},
                                              std::tuple{12, 12, "06"}}) {
        // The pairs stand on both sides of each limit: March with October gives year 05, but March
        // with September and April with October give 06. December with December shows that a late
        // raise alone is not enough.
        db::Query set(company(), QStringLiteral("UPDATE tSyaho SET KaiteiMM = :K, SyoukyuMM = :R WHERE SyainKey = 3"));
        set.bind(QStringLiteral("K"), kaitei);
        set.bind(QStringLiteral("R"), raise);
        set.execSQL();
        // The label pads the month with a blank and the date pads it with a zero, matching the
        // form of the fixed entries. Both parts follow the month just stored in the row.
        run.KaiteiEntry = QStringLiteral("令和 6年 %1月").arg(kaitei, 2) + kKaiteiSeparator +
                          QStringLiteral("2024/%1/01").arg(kaitei, 2, 10, QLatin1Char('0'));
        m = fileLines(build())[5].split(QLatin1Char(','));
        EXPECT_EQ(m.mid(41, 2), (QStringList{QLatin1String(year), QStringLiteral("%1").arg(raise, 2, 10, QLatin1Char('0'))}))
            << kaitei << " " << raise;
    }
    db::Query(company(), QStringLiteral("UPDATE tSyaho SET KaiteiMM = 1, SyoukyuMM = 11 WHERE SyainKey = 3")).execSQL();
    run.KaiteiEntry = QStringLiteral("令和 6年  1月") + kKaiteiSeparator + QStringLiteral("2024/01/01");
    // lines still holds the build made before the loop, as the loop kept its records in m.
    // Employee 4 was not changed in between.
    QStringList a = lines[6].split(QLatin1Char(','));
    EXPECT_EQ(a[33], QStringLiteral("0320000"));
    EXPECT_EQ(a[35], QStringLiteral("1"));

    db::Query(company(), QStringLiteral("UPDATE tSyaho SET SiharaiKiso1DD = 14 WHERE SyainKey = 4")).execSQL();
    lines = fileLines(build());
    a = lines[6].split(QLatin1Char(','));
    // A month count below the limit throughout gives a single 0, not the seven zeros of an amount
    // of nothing.
    EXPECT_EQ(a[33], QStringLiteral("0"));
}

// What the wizard's pages keep of an employee: each page its own group
// (acquisition, loss, address change), the other groups as they were, a
// date left out cleared; an employee who is gone is passed over.
TEST_F(FilingFile, EachWizardPageStoresItsOwnGroup)
{
    everyNotice();
    // The three lambdas flatten one group of fields each into a list, so that a single comparison
    // covers the group and a failure prints all its values.
    const auto acquisition = [](const TFDFiling& f) {
        return QStringList{QString::number(f.SGKbn), QString::number(f.SGDateKbn), QString::number(f.SGKokugai),
                           f.SGYubin, f.SGJyusho, f.SGJyushoKN, f.SGKouKaSyo, f.SGKouHiHoken, f.SGKokKaSyo,
                           f.SGKokHiHoken, f.SGSenKaSyo, f.SGSenHiHoken, QString::number(f.SGKinsen.toDouble()),
                           QString::number(f.SGGenbutu.toDouble()), QString::number(f.SGFuyou)};
    };
    const auto loss = [](const TFDFiling& f) {
        return QStringList{toIsoDate(f.SLDate), QString::number(f.SLGenin)};
    };
    const auto address = [](const TFDFiling& f) {
        return QStringList{QString::number(f.JHGoKokugai), f.JHGoYubin, f.JHGoJyusho, f.JHGoJyushoKN,
                           toIsoDate(f.JHDate), QString::number(f.JHMaeKokugai), f.JHMaeYubin, f.JHMaeJyusho,
                           f.JHMaeJyushoKN};
    };
    // The loss notice's employee gets an acquisition; his loss stays.
    const TFDFiling before = funcFDFilingRead(company(), 2);
    // Confirms the starting point; the later check that the loss was kept would mean little if
    // there were no loss to begin with.
    ASSERT_EQ(loss(before), (QStringList{"2024-06-30", "4"}));
    TFDFiling f = before;
    f.SGKbn = 1;
    f.SGDateKbn = 2;
    f.SGKokugai = true;
    f.SGYubin = QStringLiteral("100-0001");
    f.SGJyusho = QStringLiteral("東京都千代田区");
    f.SGJyushoKN = QStringLiteral("ﾄｳｷｮｳﾄ ﾁﾖﾀﾞｸ");
    f.SGKouKaSyo = QStringLiteral("AB");
    f.SGKouHiHoken = QStringLiteral("111111");
    f.SGKokKaSyo = QStringLiteral("CD");
    f.SGKokHiHoken = QStringLiteral("222222");
    f.SGSenKaSyo = QStringLiteral("EF");
    f.SGSenHiHoken = QStringLiteral("333333");
    f.SGKinsen = Currency::fromYen(300000);
    f.SGGenbutu = Currency::fromYen(5000);
    f.SGFuyou = 2;
    // From here on values of the other two groups are altered on purpose. Page 2 must store the
    // acquisition and ignore these.
    f.SLDate = 0;
    f.SLGenin = 0;
    f.JHGoJyusho = QStringLiteral("書かれない");
    // The third argument is the page: 2 stores the acquisition, 3 the loss and 5 the address
    // change.
    procFDFilingWrite(company(), 2, 2, f);
    TFDFiling back = funcFDFilingRead(company(), 2);
    EXPECT_EQ(acquisition(back), acquisition(f));
    EXPECT_EQ(loss(back), loss(before));
    EXPECT_EQ(address(back), address(before));

    // The loss page: a date left out is cleared.
    f = back;
    f.SLDate = 0;
    f.SLGenin = 5;
    // Belongs to the acquisition, so page 3 must leave the stored 100-0001 alone.
    f.SGYubin = QStringLiteral("999-9999");
    procFDFilingWrite(company(), 2, 3, f);
    back = funcFDFilingRead(company(), 2);
    // Date 0 overwrites the stored 30 June 2024; leaving the date out does not mean keeping the
    // old one.
    EXPECT_EQ(loss(back), (QStringList{toIsoDate(0), "5"}));
    EXPECT_EQ(back.SGYubin, QStringLiteral("100-0001"));

    // The address page of the address-change notice's employee.
    const TFDFiling moved = funcFDFilingRead(company(), 5);
    f = moved;
    f.JHGoKokugai = true;
    f.JHGoYubin = QStringLiteral("060-0001");
    f.JHGoJyusho = QStringLiteral("北海道札幌市");
    f.JHGoJyushoKN = QStringLiteral("ﾎｯｶｲﾄﾞｳ");
    f.JHDate = encodeDate(2024, 7, 1);
    f.JHMaeKokugai = false;
    f.JHMaeYubin = QStringLiteral("530-0001");
    f.JHMaeJyusho = QStringLiteral("大阪府大阪市北区梅田１");
    f.JHMaeJyushoKN = QStringLiteral("ｵｵｻｶｼ ｷﾀｸ");
    // A value of another group again, to show that page 5 does not store it.
    f.SGKbn = 3;
    procFDFilingWrite(company(), 5, 5, f);
    back = funcFDFilingRead(company(), 5);
    EXPECT_EQ(address(back), address(f));
    EXPECT_EQ(acquisition(back), acquisition(moved));
    f.JHDate = 0;
    procFDFilingWrite(company(), 5, 5, f);
    EXPECT_EQ(funcFDFilingRead(company(), 5).JHDate, 0);

    // Another page number, or an employee who is gone, changes nothing.
    const QStringList rowsBefore = tableContents();
    // before holds the data of employee 2, so a write to employee 5 would show up in the table
    // contents. The second call uses a valid page with a key that nobody has.
    procFDFilingWrite(company(), 5, 4, before);
    procFDFilingWrite(company(), 99, 2, f);
    EXPECT_EQ(tableContents(), rowsBefore);
}

TEST_F(FilingFile, AnAttorneyFilesUnderHisCode)
{
    // With Teisyutu set to 1, the first header line starts with an empty field followed by the
    // attorney's code, and his name fills the first field of the third line, which is otherwise
    // empty.
    run.Teisyutu = 1;
    run.RoumusiCD = QStringLiteral("0123");
    setRecordText(KaisyaDef.RoumusiMei, QStringLiteral("小林 正"));
    const QStringList lines = fileLines(build());
    EXPECT_EQ(lines[0], QStringLiteral(",0123,007,20240731,22223"));
    EXPECT_EQ(lines[2], QStringLiteral("小林 正,001"));
    EXPECT_FALSE(run.Failed);
}

TEST_F(FilingFile, AFailureHalfWayLeavesTheFileAndEverythingElseAsTheyWere)
{
    everyNotice();
    QFile old(run.Path);
    ASSERT_TRUE(old.open(QIODevice::WriteOnly));
    old.write("the file of the last run\r\n");
    old.close();
    const QByteArray before = readFile(run.Path);
    // A global that outlives the run, so it is noted here and compared after the failure.
    const int gengo = KaisyaDef.GengoKubun;
    MsgScript script;
    GradeTable grades;

    // The bonus payslips cannot be read: the notices before them were built,
    // nothing is written.
    setKakutei({{"SyoyoKakutei1", true}});
    // Renaming the table makes reading the bonus fail, which comes last in the file. It is renamed
    // back below so that the second failure has one cause only, the disk.
    company().renameTable(QStringLiteral("tMeisai.DB"), QStringLiteral("tMeisaiAway.DB"));
    EXPECT_FALSE(funcFDFileMake(run, company(), holder, grades));
    EXPECT_EQ(readFile(run.Path), before);
    // Passing false leads to FDWriteError, and unlike a failed check it stores no settings row at
    // all.
    EXPECT_EQ(funcFDResult(run, false, company()), FDWriteError);
    EXPECT_EQ(count(QStringLiteral("tSyahoFD.db")), 0) << "no settings after a write error";
    EXPECT_EQ(KaisyaDef.GengoKubun, gengo);
    company().renameTable(QStringLiteral("tMeisaiAway.DB"), QStringLiteral("tMeisai.DB"));

    // The disk refuses the new file.
    safefile::setFaultHook([](safefile::Step step, const QString&) { return step == safefile::Step::Rename; });
    // The hook fails the rename and lets the other steps pass, so this checks the old file against
    // a fault late in the writing.
    EXPECT_FALSE(funcFDFileMake(run, company(), holder, grades));
    // The hook is set globally and would otherwise stay on for later tests. The check before it is
    // an EXPECT, so this line is reached even when that check fails.
    safefile::setFaultHook({});
    EXPECT_EQ(readFile(run.Path), before);
}

TEST_F(FilingFile, TheSettingsRowOffersTheNextNumber)
{
    TFDRun r;
    // No settings row exists yet, so the defaults are expected.
    procSyahoFDRead(r, company());
    EXPECT_EQ(r.Path, funcFDDefaultPath());
    EXPECT_TRUE(r.Path.endsWith(QStringLiteral("/SHFD0006.TXT")));
    EXPECT_EQ(r.FDNo, 1);
    EXPECT_EQ(r.Teisyutu, 0);

    struct Case {
        int number;
        bool failed;
        int next;
    };
    // The number has three digits in the file, so 999 is followed by 1. A failed run stores 1
    // whatever its number was.
    for (const Case c : {Case{1, false, 2}, Case{998, false, 999}, Case{999, false, 1}, Case{5, true, 1}}) {
        r.FDNo = c.number;
        funcSyahoFDWrite(r, c.failed, company());
        TFDRun back;
        procSyahoFDRead(back, company());
        EXPECT_EQ(back.FDNo, c.next) << c.number << ' ' << c.failed;
    }
    // The four writes above have replaced one row and not added any.
    EXPECT_EQ(count(QStringLiteral("tSyahoFD.db")), 1);

    // A path stored with a drive letter is found through the drive table.
    db::Query(company(), QStringLiteral("UPDATE tSyahoFD SET Path = 'A:\\SHFD0006.TXT'")).execSQL();
    procSyahoFDRead(r, company());
    EXPECT_TRUE(r.Path.startsWith(drive_.path())) << r.Path.toStdString();

    // A path longer than the row was made for is kept whole.
    r.Path = drive_.path() + QLatin1Char('/') + QString(200, u'f') + QLatin1Char('/') + QString(200, u'g') + QStringLiteral("/SHFD0006.TXT");
    // Two folder names of 200 characters make a path of more than 400, and nothing is created on
    // disk; just the storing of the text is tested.
    funcSyahoFDWrite(r, false, company());
    TFDRun back;
    procSyahoFDRead(back, company());
    EXPECT_EQ(back.Path, r.Path);
}

TEST(FilingFields, Forms)
{
    // Amounts have seven digits and stop at 9999999 instead of losing their leading digit.
    // Standards are given in thousands with four digits, 280000 as 0280. Zeros are put before the
    // text of the number, so -5 becomes 00000-5 with the sign inside.
    EXPECT_EQ(funcFDAmount(Currency::fromYen(250000)), QStringLiteral("0250000"));
    EXPECT_EQ(funcFDAmount(Currency::fromYen(9999999)), QStringLiteral("9999999"));
    EXPECT_EQ(funcFDAmount(Currency::fromYen(10000000)), QStringLiteral("9999999"));
    EXPECT_EQ(funcFDAmount(Currency::fromYen(0)), QStringLiteral("0000000"));
    EXPECT_EQ(funcFDStandard(Currency::fromYen(280000)), QStringLiteral("0280"));
    EXPECT_EQ(funcFDStandard(Currency::fromYen(1390000)), QStringLiteral("1390"));
    EXPECT_EQ(funcFDAmount(Currency::fromYen(7)), QStringLiteral("0000007"));
    EXPECT_EQ(funcFDAmount(Currency::fromYen(-5)), QStringLiteral("00000-5"));
    // The last width characters of sixteen "0" and the text.
    const std::pair<std::pair<const char*, int>, const char*> zeros[] = {
        {{"7", 3}, "007"}, {{"12345", 3}, "345"}, {{"", 4}, "0000"}, {{"-5", 7}, "00000-5"},
        {{"7", 20}, "00000000000000007"}, {{"7", 0}, ""}};
    // At most 16 zeros are available, so width 20 with a one-character text gives 17 characters.
    // Text longer than the width loses its front: 12345 at width 3 becomes 345.
    for (const auto& [in, out] : zeros)
        EXPECT_EQ(funcZeroStr(QString::fromLatin1(in.first), in.second), QString::fromLatin1(out)) << in.first << " " << in.second;

    struct Check {
        QString text;
        bool kana, kanji, bytes, tel;
    };
    const Check checks[] = {
        {QStringLiteral("ﾔﾏﾀﾞ ﾀﾛｳ"), true, true, true, false},
        {QStringLiteral("ﾔﾏﾀﾞﾀﾛｳ"), false, false, true, false},
        {QStringLiteral("ヤマダ ﾀﾛｳ"), false, true, false, false},
        {QStringLiteral("山田　太郎"), false, true, false, false},
        {QStringLiteral("03-1234-5678"), false, false, true, true},
        {QStringLiteral("(03)1234-56789"), false, false, true, false},
        {QStringLiteral("03.1234"), false, false, true, false},
    };
    for (const Check& c : checks) {
        // Form 1 wants half-width text with a space in it. Form 3 also takes full-width characters
        // and the full-width space, but still requires a space.
        EXPECT_EQ(funcSpaceCheck(c.text, 1), c.kana) << c.text.toStdString();
        EXPECT_EQ(funcSpaceCheck(c.text, 3), c.kanji) << c.text.toStdString();
        EXPECT_EQ(funcByteCheck(c.text), c.bytes) << c.text.toStdString();
        EXPECT_EQ(funcTelCheck(c.text), c.tel) << c.text.toStdString();
    }
    EXPECT_TRUE(funcCharCheck(true, true, true, QStringLiteral("Ab1ｱﾝﾞ")));
    // One character outside the permitted kinds is enough to refuse the whole text.
    EXPECT_FALSE(funcCharCheck(false, true, false, QStringLiteral("12A")));
}

TEST(FilingFields, EraCodesAndDates)
{
    QTemporaryDir dir;
    const db::Database holder(dir.path());
    createGengoTable(holder);
    // The era table is created before it is read here; the two steps cannot be swapped.
    const TEraTable eras(holder);
    struct Case {
        TDateTime date;
        const char* code;
        const char* text;
    };
    // The dates lie on both sides of an era change: 7 January 1989 is year 64 of one era, 8
    // January year 1 of the next, and likewise 30 April and 1 May 2019. A date before the first
    // era and the date 0 give empty text for both code and date.
    const Case cases[] = {
        {encodeDate(1900, 1, 1), "1", "330101"},  {encodeDate(1920, 6, 1), "3", "090601"},
        {encodeDate(1989, 1, 7), "5", "640107"},  {encodeDate(1989, 1, 8), "7", "010108"},
        {encodeDate(2019, 4, 30), "7", "310430"}, {encodeDate(2019, 5, 1), "9", "010501"},
        {encodeDate(1867, 12, 31), "", ""},       {0, "", ""},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(funcSyahoEraCode(eras.ofDate(c.date)), QLatin1String(c.code)) << c.text;
        EXPECT_EQ(funcFDEraDate(eras, c.date), QLatin1String(c.text));
    }
    // The database folder is closed before the temporary directory is removed at the end of the
    // scope.
    db::closeFolder(dir.path());
}

TEST(FilingFields, TheErrorListHasItsHeadingsAndOneLinePerFailure)
{
    const QByteArray list = funcFDErrorList({QStringLiteral("事業所管理,,,電話番号は省略できません。"),
                                             QStringLiteral("資格喪失届,0002,鈴木 次郎,資格喪失原因が不正です。")});
    const QByteArray golden = readFile(QStringLiteral(WD_SOURCE_DIR "/socialins/tests/data/ErrList.txt"));
    // Guards against a missing golden file, which readFile returns as empty.
    ASSERT_FALSE(golden.isEmpty());
    EXPECT_EQ(list, golden);
}

}  // namespace
}  // namespace wd::socialins
