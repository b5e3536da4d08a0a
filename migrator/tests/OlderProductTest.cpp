// What the wizard reads of the older product before converting: its folder
// and programs, the company list, the confirmation check, the base-pay list
// and the pay-day line.
#include "migrator/OlderProduct.h"
#include "migrator/tests/OlderFixture.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace wd::migrator::test {
namespace {

// Each test gets its own drive, which the code under test finds through WAGEDESK_DRIVE. The
// variable belongs to the whole process, so it is saved before a test and put back after it.
class OlderProduct : public ::testing::Test {
protected:
    void SetUp() override
    {
        old_ = qgetenv("WAGEDESK_DRIVE");
        qputenv("WAGEDESK_DRIVE", drive.path().toLocal8Bit());
        // Mixed case on purpose: the tests below rely on the folder being found although its
        // letters differ from the spelling looked for.
        root = drive.filePath(QStringLiteral("Holdra/Kyuyo"));
        QDir().mkpath(root);
    }
    void TearDown() override
    {
        // A null array means that the variable was not set, so it is removed again instead of
        // being left set to nothing.
        if (old_.isNull())
            qunsetenv("WAGEDESK_DRIVE");
        else
            qputenv("WAGEDESK_DRIVE", old_);
    }
    QString write(const QString& path, const std::vector<JetTable>& tables)
    {
        writeCheckedJet3(path, tables);
        return path;
    }
    // Takes a table through a real file and back, so the functions under test get rows as the
    // reader gives them. The counter gives every call its own file, which matters where one
    // expression calls this twice. The database is a temporary that ends with the return, so the
    // rows are used after it is closed.
    TOlderRows rows(const JetTable& t, const QStringList& columns)
    {
        const QString path = write(scratch.filePath(QStringLiteral("t%1.ovd").arg(++n_)), {t});
        return TOlderDatabase(path).read(t.name, columns);
    }

    // The drive holds the older product's folder; single-table files go to scratch, where they
    // cannot be taken for part of the product.
    QTemporaryDir drive, scratch;
    QString root;

private:
    QByteArray old_;
    int n_ = 0;
};

TEST_F(OlderProduct, FolderProgramAndCompanyList)
{
    // The folder is found whatever the case of its letters; a setting moves it.
    EXPECT_EQ(funcOlderRoot(), root);
    // A folder given by the caller is used as it is, even though the drive also holds one.
    EXPECT_EQ(funcOlderRoot(scratch.path()), scratch.path());
    // The folder alone does not count as an installation; the program file has to be there, and
    // below an empty one is enough.
    EXPECT_FALSE(funcOlderInstalled(root));
    QFile exe(root + QStringLiteral("/BREVIX.EXE"));
    ASSERT_TRUE(exe.open(QIODevice::WriteOnly));
    exe.close();
    EXPECT_TRUE(funcOlderInstalled(root));

    // The second company's name is only an ideographic and an ordinary space, which must count as
    // no name. The third has a bare folder name instead of a path.
    write(funcKankyoPath(root),
          {jetTable(QStringLiteral("給与フォルダテーブル"),
                    {{QStringLiteral("フォルダ"), JetType::Text, 64}, {QStringLiteral("会社名"), JetType::Text, 40}},
                    {{jetText(QStringLiteral("\\holdra\\kyuyo\\DATA01")), jetText(QStringLiteral("株式会社ホルドラ"))},
                     {jetText(QStringLiteral("\\holdra\\kyuyo\\DATA02")), jetText(QStringLiteral("　 "))},
                     {jetText(QStringLiteral("DATA03")), jetText(QStringLiteral("第三商会"))}})});
    TOlderDatabase kankyo(funcKankyoPath(root));
    QStringList entries;
    for (const TOlderCompany& c : funcOlderCompanies(kankyo))
        entries << c.entry();
    // Two entries from three rows: the unnamed company is left out and the others keep their
    // order, with the folder text exactly as stored.
    EXPECT_EQ(entries, QStringList({QStringLiteral("\\holdra\\kyuyo\\DATA01 : 株式会社ホルドラ"),
                                    QStringLiteral("DATA03 : 第三商会")}));

    QDir().mkpath(root + QStringLiteral("/data01"));
    // A path from the drive's root, one with a drive letter and a bare name all lead to the same
    // folder. The result carries the spelling found on disk, data01, and not the DATA01 asked for.
    EXPECT_EQ(funcOlderCompanyFolder(root, QStringLiteral("\\holdra\\kyuyo\\DATA01")), root + QStringLiteral("/data01"));
    EXPECT_EQ(funcOlderCompanyFolder(root, QStringLiteral("C:\\HOLDRA\\KYUYO\\DATA01")), root + QStringLiteral("/data01"));
    EXPECT_EQ(funcOlderCompanyFolder(root, QStringLiteral("DATA01")), root + QStringLiteral("/data01"));
    // None of these may give a folder. The last one starts inside: DATA01, then three steps up
    // passes the root and its parent and ends at x on the drive itself.
    for (const char* outside : {"..\\..\\etc", "\\etc", "DATA01\\..\\..\\..\\x"})
        EXPECT_FALSE(funcOlderCompanyFolder(root, QString::fromLatin1(outside))) << outside;
}

// One row for each month, in order. The table has no month column here, so a row's place is what
// tells its month.
JetTable kyuyoTable(const std::vector<std::pair<bool, bool>>& months)
{
    JetTable t = jetTable(QStringLiteral("給与支給テーブル"), {{QStringLiteral("明細登録処理済"), JetType::Boolean},
                                                           {QStringLiteral("明細確定"), JetType::Boolean}});
    for (const auto& [entered, confirmed] : months)
        t.rows.push_back({jetBool(entered), jetBool(confirmed)});
    return t;
}

// Unlike the monthly table, each row carries its month, so the rounds can be few and in any order.
JetTable syoyoTable(const std::vector<std::tuple<int, bool, bool>>& rounds)
{
    JetTable t = jetTable(QStringLiteral("賞与支給テーブル"), {{QStringLiteral("賞与処理月"), JetType::Int},
                                                           {QStringLiteral("明細登録処理済"), JetType::Boolean},
                                                           {QStringLiteral("明細確定"), JetType::Boolean}});
    for (const auto& [month, entered, confirmed] : rounds)
        t.rows.push_back({jetInt(month), jetBool(entered), jetBool(confirmed)});
    return t;
}

TEST_F(OlderProduct, ConfirmationCheck)
{
    using M = std::vector<std::pair<bool, bool>>;
    // Parentheses make twelve equal months; the variants below each change one. Index 4 is the
    // fifth month and index 11 the twelfth.
    M allDone(12, {true, true});
    M oneOpen = allDone;
    oneOpen[4] = {true, false};
    // Nothing is entered in any month and only the third is confirmed, which must not pass.
    // Confirming the twelfth as well makes the same year pass.
    M laterConfirmedOnly(12, {false, false});
    laterConfirmedOnly[2] = {false, true};
    M laterConfirmedLast = laterConfirmedOnly;
    laterConfirmedLast[11] = {false, true};
    const QStringList k = {QStringLiteral("明細登録処理済"), QStringLiteral("明細確定")};
    const QStringList s = {QStringLiteral("賞与処理月"), QStringLiteral("明細登録処理済"), QStringLiteral("明細確定")};
    struct Case {
        const char* what;
        M months;
        std::vector<std::tuple<int, bool, bool>> rounds;
        bool ok;
    };
    const Case cases[] = {
        {"all confirmed", allDone, {{7, true, true}, {12, true, true}}, true},
        {"a month entered, not confirmed", oneOpen, {}, false},
        {"confirmed without entry, twelfth open", laterConfirmedOnly, {}, false},
        {"confirmed without entry, twelfth confirmed", laterConfirmedLast, {}, true},
        {"bonus rows of month 0 ignored", allDone, {{7, true, true}, {0, true, false}}, true},
        {"a bonus round entered, not confirmed", allDone, {{7, true, false}}, false},
    };
    // Each case writes two files, t1 to t12 in all. Which of a pair comes first is up to the
    // compiler, and the result does not depend on it.
    for (const Case& c : cases)
        EXPECT_EQ(funcKakuteiCheck(rows(kyuyoTable(c.months), k), rows(syoyoTable(c.rounds), s)), c.ok) << c.what;
}

TEST_F(OlderProduct, BasePayListPayDayAndYear)
{
    // Only the first two items are expected. Item 4 has a blank name and 36 is left out in spite
    // of its name. Item 3 has a name and a low code, yet is left out because of its place after
    // those rows, so the order of the rows must be kept.
    const JetTable items = jetTable(QStringLiteral("給与項目テーブル"),
                                    {{QStringLiteral("項目コード"), JetType::Int}, {QStringLiteral("項目名"), JetType::Text, 20}},
                                    {{jetInt(1), jetText(QStringLiteral("基本給"))},
                                     {jetInt(2), jetText(QStringLiteral("役職手当"))},
                                     {jetInt(4), jetText(QStringLiteral("  "))},
                                     {jetInt(36), jetText(QStringLiteral("対象外"))},
                                     {jetInt(3), jetText(QStringLiteral("後ろの項目"))}});
    // The code is set to a width of two, followed by three spaces, so code 1 gives " 1" before the
    // name.
    EXPECT_EQ(funcKihonKyuList(rows(items, {QStringLiteral("項目コード"), QStringLiteral("項目名")})),
              QStringList({QStringLiteral(" 1   基本給"), QStringLiteral(" 2   役職手当")}));
    // Builds a control table with one row for each day given and returns the line made from it.
    auto control = [&](std::vector<int> days) {
        JetTable t = jetTable(QStringLiteral("コントロールマスター"), {{QStringLiteral("給与支給日"), JetType::Int}});
        for (int d : days)
            t.rows.push_back({jetInt(d)});
        return funcSikyubiLine(rows(t, {QStringLiteral("給与支給日")}));
    };
    EXPECT_EQ(control({25}), QStringLiteral("給与支給日は『 25日 』に設定されています。"));
    // The line follows the second row and not the first: 29 is shown as the end of the month, and
    // 10 does not appear.
    EXPECT_EQ(control({10, 29}), QStringLiteral("給与支給日は『 末日 』に設定されています。"));
    // The two years on either side of the limit: 2000 is the first that is accepted.
    EXPECT_FALSE(funcSyoriYYValid(1999));
    EXPECT_TRUE(funcSyoriYYValid(2000));
}

}  // namespace
}  // namespace wd::migrator::test
