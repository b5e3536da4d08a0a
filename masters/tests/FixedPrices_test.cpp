// Fixed unit-price tables: the save renumbers and renames, keys come from
// the counter, employees follow saved cells unless they typed their amount,
// and deleted rows or groups clear the references but keep typed amounts.
#include "masters/FixedPrices.h"

#include "masters/tests/OrgFixture.h"

#include "foundation/core/uGfunc.h"

using namespace wd;
using namespace wd::masters;

namespace {

const QString kCaption = QStringLiteral("固定単価設定");

TKoteiLine line(const QString& name, std::initializer_list<qint64> prices)
{
    TKoteiLine l;
    l.name = name;
    int i = 0;
    for (qint64 p : prices)
        l.prices[size_t(i++)] = p;
    return l;
}

class FixedPricesTest : public test::OrgFixture {
protected:
    QList<TKoteiLine> saveNew(const QString& name, QList<TKoteiLine> lines)
    {
        MsgScript script;
        EXPECT_TRUE(funcKoteiNameCheck(company, QString(), true, name, kCaption));
        EXPECT_TRUE(procKoteiUpdate(company, QString(), true, name, lines, kCaption));
        EXPECT_EQ(script.count(), 0);
        return lines;
    }

    // An employee price row referring to a cell (rec 0: none).
    void addPrice(int syain, int rowId, qint64 tanka, bool typed, int rec, int col)
    {
        addRow(QStringLiteral("tSKoteiT.DB"),
               {{QStringLiteral("Syain"), syain}, {QStringLiteral("RowID"), rowId}, {QStringLiteral("SikyuKbn"), 0},
                {QStringLiteral("KomokuKbn"), 0}, {QStringLiteral("Komoku"), 14}, {QStringLiteral("Tanka"), double(tanka)},
                {QStringLiteral("InputKbn"), typed}, {QStringLiteral("KoteiTRec"), rec}, {QStringLiteral("KoteiTCol"), col}});
    }

    // Tanka, InputKbn, KoteiTRec and KoteiTCol of an employee row.
    QString price(int syain, int rowId)
    {
        const QString where = QStringLiteral("Syain = %1 AND RowID = %2").arg(syain).arg(rowId);
        return QStringLiteral("%1 %2 %3/%4")
            .arg(value("tSKoteiT", where, "Tanka").toDouble())
            .arg(value("tSKoteiT", where, "InputKbn").toBool() ? QStringLiteral("typed") : QStringLiteral("follows"))
            .arg(intValue("tSKoteiT", where, "KoteiTRec"))
            .arg(intValue("tSKoteiT", where, "KoteiTCol"));
    }
};

TEST_F(FixedPricesTest, ANewGroupIsNumberedAndRenumberedAfterADeletedLine)
{
    QList<TKoteiLine> lines =
        saveNew(QStringLiteral("役職手当"), {line(QStringLiteral("部長"), {50000, 60000}), line(QStringLiteral("課長"), {30000}),
                                            line(QStringLiteral("係長"), {10000, 12500})});
    EXPECT_EQ(lines[0].key, 1);
    EXPECT_EQ(lines[2].key, 3);
    EXPECT_EQ(counter("KOTEITANKA"), 3);
    EXPECT_EQ(funcKoteiGroupNames(company), QStringList{QStringLiteral("役職手当")});

    lines.removeAt(1);
    {
        MsgScript script;
        ASSERT_TRUE(procKoteiUpdate(company, QStringLiteral("役職手当"), false, QStringLiteral("役職手当"), lines, kCaption));
    }
    const QList<TKoteiLine> stored = funcKoteiGroupLines(company, QStringLiteral("役職手当"));
    ASSERT_EQ(stored.size(), 2);
    EXPECT_EQ(stored[0].key, 1);
    EXPECT_EQ(stored[1].key, 3);
    EXPECT_EQ(intValue("tKoteiT", "SearchKey = 3", "RowID"), 2);
    EXPECT_EQ(stored[1].prices[1], 12500);
    EXPECT_EQ(stored[1].colUse, 10);
    EXPECT_EQ(count("tKoteiT"), 2);
}

TEST_F(FixedPricesTest, ASaveReachesTheEmployeesThatFollowACell)
{
    QList<TKoteiLine> lines = saveNew(QStringLiteral("地域手当"), {line(QStringLiteral("東京"), {20000, 25000}),
                                                                line(QStringLiteral("大阪"), {15000})});
    addPrice(1, 1, 20000, false, lines[0].key, 1);
    addPrice(1, 2, 25000, false, lines[0].key, 2);
    addPrice(2, 1, 18000, true, lines[0].key, 1);   // typed by hand
    addPrice(3, 1, 15000, false, lines[1].key, 1);
    addPrice(4, 1, 7000, false, 0, 0);              // refers to nothing

    lines[0].prices = {21000, 26000};
    lines[1].prices = {16000};
    {
        MsgScript script;
        ASSERT_TRUE(procKoteiUpdate(company, QStringLiteral("地域手当"), false, QStringLiteral("地域手当"), lines, kCaption));
    }
    EXPECT_EQ(price(1, 1), QStringLiteral("21000 follows 1/1"));
    EXPECT_EQ(price(1, 2), QStringLiteral("26000 follows 1/2"));
    EXPECT_EQ(price(2, 1), QStringLiteral("18000 typed 1/1"));
    EXPECT_EQ(price(3, 1), QStringLiteral("16000 follows 2/1"));
    EXPECT_EQ(price(4, 1), QStringLiteral("7000 follows 0/0"));

    // A deleted line clears the references; a typed amount stays.
    lines.removeAt(0);
    {
        MsgScript script;
        EXPECT_EQ(funcKoteiLinesUsed(company, {1}, kCaption), 1);
        EXPECT_EQ(funcKoteiLinesUsed(company, {5, 0}, kCaption), 0);
        ASSERT_TRUE(procKoteiUpdate(company, QStringLiteral("地域手当"), false, QStringLiteral("地域手当"), lines, kCaption));
    }
    EXPECT_EQ(price(1, 1), QStringLiteral("0 follows 0/0"));
    EXPECT_EQ(price(1, 2), QStringLiteral("0 follows 0/0"));
    EXPECT_EQ(price(2, 1), QStringLiteral("18000 typed 0/0"));
    EXPECT_EQ(price(3, 1), QStringLiteral("16000 follows 2/1"));
}

TEST_F(FixedPricesTest, DeletingAGroupClearsReferencesAndKeepsTypedAmounts)
{
    const QList<TKoteiLine> a = saveNew(QStringLiteral("A"), {line(QStringLiteral("一"), {100}), line(QStringLiteral("二"), {200})});
    const QList<TKoteiLine> b = saveNew(QStringLiteral("B"), {line(QStringLiteral("一"), {300})});
    addPrice(1, 1, 100, false, a[0].key, 1);
    addPrice(1, 2, 250, true, a[1].key, 1);
    addPrice(1, 3, 300, false, b[0].key, 1);
    {
        MsgScript script{MsgScript::Cancel};
        EXPECT_EQ(procKoteiGroupDelete(company, QStringLiteral("A"), kCaption), TDeleteResult::Cancelled);
        EXPECT_EQ(script.shown()[0].lines(),
                  (QStringList{QStringLiteral("単価設定グループ：Aを削除します。"), QStringLiteral("よろしいですか？")}));
    }
    EXPECT_EQ(count("tKoteiT"), 3);
    {
        MsgScript script{MsgScript::Ok};
        EXPECT_EQ(procKoteiGroupDelete(company, QStringLiteral("A"), kCaption), TDeleteResult::Deleted);
    }
    EXPECT_EQ(funcKoteiGroupNames(company), QStringList{QStringLiteral("B")});
    EXPECT_EQ(price(1, 1), QStringLiteral("0 follows 0/0"));
    EXPECT_EQ(price(1, 2), QStringLiteral("250 typed 0/0"));
    EXPECT_EQ(price(1, 3), QStringLiteral("300 follows 3/1"));
}

TEST_F(FixedPricesTest, RenamingMovesTheWholeGroup)
{
    QList<TKoteiLine> a = saveNew(QStringLiteral("A"), {line(QStringLiteral("一"), {100}), line(QStringLiteral("二"), {200})});
    saveNew(QStringLiteral("B"), {line(QStringLiteral("一"), {300})});
    struct Case {
        const char* selected;
        bool newGroup;
        const char* entered;
        const char* message;
    };
    const Case cases[] = {
        {"", true, "", "グループ名が未入力です。"},
        {"", true, "　", "グループ名が未入力です。"},
        {"A", false, "", "グループ名が未入力です。"},  // an existing group keeps a name
        {"A", false, "B", "グループ名：Bは登録されています。"},
        {"", true, "A", "グループ名：Aは登録されています。"},
        {"A", false, "A", nullptr},
        {"A", false, "C", nullptr},
    };
    for (const Case& c : cases) {
        MsgScript script;
        EXPECT_EQ(funcKoteiNameCheck(company, QString::fromUtf8(c.selected), c.newGroup, QString::fromUtf8(c.entered), kCaption),
                  c.message == nullptr)
            << c.entered;
        EXPECT_EQ(script.count() ? script.shown()[0].text : QString(), c.message ? QString::fromUtf8(c.message) : QString());
    }
    {
        MsgScript script;
        ASSERT_TRUE(procKoteiUpdate(company, QStringLiteral("A"), false, QStringLiteral("C"), a, kCaption));
    }
    EXPECT_EQ(funcKoteiGroupNames(company), (QStringList{QStringLiteral("B"), QStringLiteral("C")}));
    EXPECT_EQ(funcKoteiGroupLines(company, QStringLiteral("C")).size(), 2);
    EXPECT_EQ(count("tKoteiT"), 3);
}

}  // namespace
