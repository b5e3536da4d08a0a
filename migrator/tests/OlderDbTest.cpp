// The older product's databases read through the interface, on files of the
// tests' own Jet writer that mdbtools' tools and mdb-reader read first.
#include "migrator/OlderDb.h"
#include "migrator/tests/OlderFixture.h"

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace wd::migrator::test {
namespace {

class OlderDb : public ::testing::Test {
protected:
    QString write(const QString& name, const std::vector<JetTable>& tables)
    {
        const QString path = dir.filePath(name);
        QString error;
        EXPECT_TRUE(writeCheckedJet3(path, tables, &error)) << error.toStdString();
        return path;
    }
    QTemporaryDir dir;
};

JetTable employees()
{
    return jetTable(QStringLiteral("社員マスターテーブル"),
                    {{QStringLiteral("社員コード"), JetType::Text, 10},
                     {QStringLiteral("社員名漢字"), JetType::Text, 30},
                     {QStringLiteral("給与区分"), JetType::Int},
                     {QStringLiteral("入社年"), JetType::Long},
                     {QStringLiteral("在職判定"), JetType::Boolean},
                     {QStringLiteral("健康保険料"), JetType::Money}},
                    {{jetText(QStringLiteral("0012")), jetText(QStringLiteral("山田　太郎")), jetInt(2), jetInt(1998),
                      jetBool(true), jetMoney(QStringLiteral("12345.6789"))},
                     {jetText(QStringLiteral("0013")), {}, jetInt(1), {}, jetBool(false), jetMoney(QStringLiteral("-0.5"))},
                     {jetText(QString()), jetText(QStringLiteral("ｶﾅ半角")), jetInt(-3), jetInt(2147483647), {},
                      jetMoney(QStringLiteral("922337203685477.5807"))}});
}

TEST_F(OlderDb, ValuesReadBackAsTheIndependentReadersGiveThem)
{
    const QString path = write(QStringLiteral("kyuyo.ovd"), {employees()});
    TOlderDatabase db(path);
    EXPECT_TRUE(db.isJet3());
    EXPECT_EQ(db.tableNames(), QStringList({QStringLiteral("社員マスターテーブル")}));
    const TOlderRows rows = db.read(QStringLiteral("社員マスターテーブル"),
                                    {QStringLiteral("社員名漢字"), QStringLiteral("給与区分"), QStringLiteral("入社年"),
                                     QStringLiteral("在職判定"), QStringLiteral("健康保険料"), QStringLiteral("社員コード")});
    ASSERT_EQ(rows.count(), 3);
    EXPECT_EQ(rows.text(0, QStringLiteral("社員名漢字")), QStringLiteral("山田　太郎"));
    EXPECT_EQ(rows.integer(0, QStringLiteral("給与区分")), 2);
    EXPECT_EQ(rows.integer(0, QStringLiteral("入社年")), 1998);
    EXPECT_TRUE(rows.boolean(0, QStringLiteral("在職判定")));
    EXPECT_EQ(rows.money(0, QStringLiteral("健康保険料")).raw(), 123456789);
    // Empty values read as nothing.
    EXPECT_EQ(rows.text(1, QStringLiteral("社員名漢字")), QString());
    EXPECT_EQ(rows.integer(1, QStringLiteral("入社年")), 0);
    EXPECT_FALSE(rows.boolean(1, QStringLiteral("在職判定")));
    EXPECT_EQ(rows.money(1, QStringLiteral("健康保険料")).raw(), -5000);
    EXPECT_EQ(rows.text(2, QStringLiteral("社員名漢字")), QStringLiteral("ｶﾅ半角"));
    EXPECT_EQ(rows.integer(2, QStringLiteral("給与区分")), -3);
    EXPECT_EQ(rows.integer(2, QStringLiteral("入社年")), 2147483647);
    EXPECT_EQ(rows.money(2, QStringLiteral("健康保険料")).raw(), std::numeric_limits<std::int64_t>::max());
    EXPECT_EQ(rows.text(2, QStringLiteral("社員コード")), QString());
}

TEST_F(OlderDb, LongRowsAndManyPagesKeepTheirOrder)
{
    // Rows beyond 256 bytes carry a jump table; 300 of them fill many pages.
    JetTable t = jetTable(QStringLiteral("給与項目テーブル"), {{QStringLiteral("項目コード"), JetType::Long},
                                                           {QStringLiteral("項目名"), JetType::Text, 255},
                                                           {QStringLiteral("備考"), JetType::Text, 255},
                                                           {QStringLiteral("課税対象判定"), JetType::Boolean}});
    for (int i = 0; i < 300; ++i)
        t.rows.push_back({jetInt(i), jetText(QString(100 + i % 20, QChar(0x3042))), jetText(QString(i % 7 * 30, QLatin1Char('x'))),
                          jetBool(i % 3 == 0)});
    const QString path = write(QStringLiteral("big.ovd"), {t, employees()});
    TOlderDatabase db(path);
    const TOlderRows rows =
        db.read(QStringLiteral("給与項目テーブル"), {QStringLiteral("項目コード"), QStringLiteral("項目名"), QStringLiteral("備考")});
    ASSERT_EQ(rows.count(), 300);
    for (int i = 0; i < 300; ++i) {
        EXPECT_EQ(rows.integer(i, QStringLiteral("項目コード")), i);
        EXPECT_EQ(rows.text(i, QStringLiteral("項目名")).size(), 100 + i % 20);
        EXPECT_EQ(rows.text(i, QStringLiteral("備考")).size(), i % 7 * 30);
    }
    EXPECT_EQ(db.read(QStringLiteral("社員マスターテーブル"), {QStringLiteral("社員コード")}).count(), 3);
}

TEST_F(OlderDb, FailuresNameTheFileAndTheTableOrColumn)
{
    const QString path = write(QStringLiteral("kyuyo.ovd"), {employees()});
    TOlderDatabase db(path);
    try {
        db.read(QStringLiteral("銀行テーブル"), {QStringLiteral("銀行コード")});
        ADD_FAILURE() << "a missing table was read";
    } catch (const OlderDbError& e) {
        EXPECT_EQ(e.kind(), OlderDbError::NoTable);
        EXPECT_EQ(e.file(), path);
        EXPECT_EQ(e.name(), QStringLiteral("銀行テーブル"));
        EXPECT_TRUE(e.text().contains(path) && e.text().contains(QStringLiteral("銀行テーブル")));
    }
    try {
        db.read(QStringLiteral("社員マスターテーブル"), {QStringLiteral("社員コード"), QStringLiteral("役職名")});
        ADD_FAILURE() << "a missing column was read";
    } catch (const OlderDbError& e) {
        EXPECT_EQ(e.kind(), OlderDbError::NoColumn);
        EXPECT_EQ(e.name(), QStringLiteral("社員マスターテーブル.役職名"));
    }

    struct Case {
        const char* file;
        QByteArray bytes;
        OlderDbError::Kind kind;
    };
    const Case cases[] = {
        {"text.ovd", QByteArray("not a database at all, just text\n").repeated(100), OlderDbError::NotJet},
        {"empty.ovd", QByteArray(), OlderDbError::NotJet},
    };
    for (const Case& c : cases) {
        const QString p = dir.filePath(QString::fromLatin1(c.file));
        QFile f(p);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(c.bytes);
        f.close();
        try {
            TOlderDatabase bad(p);
            ADD_FAILURE() << c.file << " opened";
        } catch (const OlderDbError& e) {
            EXPECT_EQ(e.kind(), c.kind) << c.file;
            EXPECT_EQ(e.file(), p);
        }
    }
    try {
        TOlderDatabase none(dir.filePath(QStringLiteral("none.ovd")));
        ADD_FAILURE() << "a missing file opened";
    } catch (const OlderDbError& e) {
        EXPECT_EQ(e.kind(), OlderDbError::Missing);
    }
    // The older product holds the database: its lock file lies beside it.
    QFile lock(dir.filePath(QStringLiteral("KYUYO.LDB")));
    ASSERT_TRUE(lock.open(QIODevice::WriteOnly));
    lock.close();
    EXPECT_TRUE(funcOlderDbInUse(path));
    try {
        TOlderDatabase running(path);
        ADD_FAILURE() << "a database in use opened";
    } catch (const OlderDbError& e) {
        EXPECT_EQ(e.kind(), OlderDbError::Running);
    }
}

}  // namespace
}  // namespace wd::migrator::test
