// The transfer lists: the rows the print dialog offers, the transfer
// list's rows, amounts and text lines, and the request form's rows.
#include "payreports/tests/FBFixture.h"

#include "payreports/FBDataListData.h"
#include "payreports/FuriSakiRows.h"
#include "payreports/FurikomiListData.h"

#include <QTemporaryDir>

namespace wd::payreports::test {
namespace {

class FBLists : public FBCompany {
protected:
    void SetUp() override
    {
        FBCompany::SetUp();
        // 乙 is paid from account 2 (current, by document).
        employee(2, "B7", "乙", 0);
        transferRow(2, 1, 0, 2, 2, "0000009", QStringLiteral("ｵﾂ"));
        payslip(2, 0, 6, {{"GokeiKey5", 54}, {"GokeiKin5", 1000}});
    }
    QList<TFuriKomiRow> list(int sortKind, const QList<QPair<int, int>>& rows = {{1, 1}, {2, 1}})
    {
        TFuriKomiChoice c;
        c.kind = 0;
        c.kai = 6;
        c.rows = rows;
        c.sortKind = sortKind;
        c.caption = QStringLiteral("給与振込一覧表");
        return procFurikomiDataMake(c);
    }
    QStringList lines(const TFuriSakiFilter& f)
    {
        QStringList out;
        for (const TFuriSakiLine& l : funcFuriSakiLines(f))
            out << QStringLiteral("%1/%2").arg(l.syain).arg(l.rowID);
        return out;
    }
};

TEST_F(FBLists, DialogRowsByAccountRangeAndMode)
{
    // A leaver who left before the last closing of the year before, with a
    // salary payslip this year.
    employee(3, "C1", "丙", 0);
    setFields(QStringLiteral("mSyain.DB"), QStringLiteral("SearchKey"), 3,
              {{"SyugyoKbn", 2}, {"TaisyokuDay", encodeDate(2022, 3, 31)}});
    transferRow(3, 1, 0, 1, 2, "0000003", QStringLiteral("ﾍｲ"));
    transferRow(1, 2, 0, 2, 2, "0000004", QStringLiteral("ｺｳ ﾆ"));
    payslip(3, 0, 2, {});
    TFuriSakiFilter f;
    f.lastClosing = encodeDate(2023, 12, 20);
    EXPECT_EQ(lines(f), QStringList({"1/1", "3/1", "1/2", "2/1"}));  // by account, then bank, branch, code
    f.accounts = {2};
    EXPECT_EQ(lines(f), QStringList({"1/2", "2/1"}));
    f.accounts = {};
    f.range = 1;
    EXPECT_EQ(lines(f), QStringList({"1/1", "1/2", "2/1"}));
    f.range = 2;
    EXPECT_EQ(lines(f), QStringList({"3/1"}));
    // Without the payslip he is gone from both.
    company().execSQL(QStringLiteral("DELETE FROM tMeisai WHERE SyainKey = 3"));
    EXPECT_EQ(lines(f), QStringList());
    // Refunds: each employee once, with his first salary row.
    f.range = 0;
    f.mode = 2;
    EXPECT_EQ(lines(f), QStringList({"1/1", "2/1"}));
    f.sort = 5;
    f.mode = 0;
    EXPECT_EQ(lines(f), QStringList({"1/1", "1/2", "2/1"}));

    const QList<TFuriSakiLine> shown = funcFuriSakiLines(f);
    EXPECT_EQ(shown.value(0).line, QStringLiteral("甲                   A12 三井住友  :神保町     普通 0012345"));
    const QList<TFuriMotoLine> accounts = funcFuriMotoLines();
    ASSERT_EQ(accounts.size(), 2);
    EXPECT_EQ(accounts[1].line, QStringLiteral("三井住友  :春日部     当座 7654321"));
}

TEST_F(FBLists, TransferListPaysWhatTheFilePaysAndItsText)
{
    // Split over both accounts: each row shows its own amount.
    transferRow(1, 2, 0, 2, 2, "0000004", QStringLiteral("ｺｳ ﾆ"));
    payslip(1, 0, 6, {{"GokeiKey1", 54}, {"GokeiKin1", 5}, {"GokeiKey5", 54}, {"GokeiKin5", 200000},
                      {"GokeiKey6", 55}, {"GokeiKin6", 50000}});
    const QList<TFuriKomiRow> rows = list(0, {{1, 1}, {1, 2}, {2, 1}});
    ASSERT_EQ(rows.size(), 3);
    QHash<QString, qint64> fromList, fromFile;
    for (const TFuriKomiRow& r : rows)
        fromList.insert(r.KouzaNO, r.FuriKomi);
    for (int account : {1, 2})
        for (const TFBTransfer& t : funcFBGather(choice(0, 6, account)).transfers)
            fromFile.insert(t.KouzaNO, t.amount);
    EXPECT_EQ(fromList, fromFile);
    EXPECT_EQ(fromList.value(QStringLiteral("0012345")), 200000);

    // The text lines byte for byte; orders 3-5 have no account lines.
    payslip(1, 0, 6, {{"GokeiKey5", 54}, {"GokeiKin5", 250000}});
    company().execSQL(QStringLiteral("DELETE FROM tSFuri WHERE Syain = 1 AND RowID = 2"));
    QTemporaryDir dir;
    QStringList shown;
    EXPECT_EQ(exportedBytes(funcFurikomiText(list(0), 0), dir.filePath(QStringLiteral("f.txt")), u',', &shown),
              fixtureBytes("furikomi_list_comma.txt"));
    EXPECT_EQ(shown, QStringList{QStringLiteral("テキストファイルを作成しました。")});
    for (int order : {3, 4, 5}) {
        const TTextLines text = funcFurikomiText(list(order), order);
        EXPECT_EQ(text.LineCount(), 4) << order;
        EXPECT_TRUE(text.Joined(u'\t', QStringLiteral("\n")).endsWith(QStringLiteral("合  計\t\t\t2\t\t\t\t251000\n")));
    }
    // Only the chosen rows.
    EXPECT_EQ(list(0, {{2, 1}}).size(), 1);
    // A kana name holding the separator is written, then warned about.
    transferRow(2, 1, 0, 2, 2, "0000009", QStringLiteral("ｵﾂ,ｼﾞﾛｳ"));
    shown.clear();
    exportedBytes(funcFurikomiText(list(0), 0), dir.filePath(QStringLiteral("g.txt")), u',', &shown);
    EXPECT_EQ(shown, QStringList({QStringLiteral("テキストファイルを作成しました。"),
                                  QStringLiteral("データに区切り文字と同じ文字が含まれています。")}));
    // The work tables are gone after the gathering but tFuriKomi's own.
    EXPECT_FALSE(tempTableExists(QStringLiteral("tPrintSyain")));
}

TEST_F(FBLists, RequestFormRowsInTheirOrders)
{
    const auto codes = [&](int account, int order) {
        QStringList out;
        for (const TFBListRow& r : procFBListDataMake(choice(0, 6, account), order))
            out << r.SyainCD + u'/' + QString::number(r.Kingaku) + (r.DensinKbn ? u'D' : u'-');
        return out;
    };
    for (int k = 3; k <= 5; ++k) {
        employee(k, QStringLiteral("Z%1").arg(k), QStringLiteral("社員%1").arg(k), 0);
        transferRow(k, 1, 0, 1, 2, QStringLiteral("100000%1").arg(k), QStringLiteral("ｱ%1").arg(9 - k));
        payslip(k, 0, 6, {{"GokeiKey5", 54}, {"GokeiKin5", 100 * k}});
    }
    EXPECT_EQ(codes(1, 2), QStringList({"A12/250000D", "Z3/300D", "Z4/400D", "Z5/500D"}));
    EXPECT_EQ(codes(1, 1), QStringList({"Z5/500D", "Z4/400D", "Z3/300D", "A12/250000D"}));
    EXPECT_EQ(codes(2, 0), QStringList({"B7/1000-"}));
    EXPECT_TRUE(tempTableExists(QStringLiteral("tPrint")));
    procFBListTableDelete();
    EXPECT_FALSE(tempTableExists(QStringLiteral("tPrint")));
    EXPECT_EQ(funcFBListSheets(15), 1);
    EXPECT_EQ(funcFBListSheets(16), 2);
}

}  // namespace
}  // namespace wd::payreports::test
