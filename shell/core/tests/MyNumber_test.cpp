// The My Number register's rows and saves, the list print's lines and the
// access log read back, called as routines.
#include "shell/core/MyNumberList.h"
#include "shell/core/MyNumberLog.h"
#include "shell/core/MyNumberRegister.h"
#include "shell/core/tests/MyNumberFixture.h"

namespace wd::admintest {
namespace {

// Passed to the saves as the caption and expected back as ProcessName in their log rows.
const QString kCaption = QString::fromUtf8(kMyNumberCaption);

class Register : public MyNumberFixture {};

TEST_F(Register, RowsFollowEachEmployeeWithTheDependants)
{
    // Added out of order on purpose: the employee with code 0001 has the higher key and comes
    // second, and the dependant of group 1 is added before the one of group 0. Insertion order
    // would fail the checks below.
    addEmployee(10, QStringLiteral("0002"), QStringLiteral("鈴木 花子"), 1, kNumberA);
    addEmployee(11, QStringLiteral("0001"), QStringLiteral("山田 太郎"), 2);
    addDependant(11, 1, 2, QStringLiteral("山田 次郎"), QStringLiteral("子"));
    addDependant(11, 0, 1, QStringLiteral("山田 花"), QStringLiteral("妻"), kNumberB);
    addEmployee(12, QStringLiteral("0003"), QStringLiteral("休職 なし"), 1, {}, false);  // no paid-leave row

    const QList<TMyNumberRow> rows = funcMyNumberList(company);
    // Two employees and two dependants make four rows. Employee 12 is left out for want of a
    // paid-leave row.
    ASSERT_EQ(rows.size(), 4);
    EXPECT_EQ(funcMyNumberEmployees(rows), 2);
    EXPECT_EQ(rows[0].Rec.SyainCD, QStringLiteral("0001"));
    EXPECT_EQ(rows[0].Rec.RowKbn, 0);
    EXPECT_EQ(rows[0].Rec.BumonKey, 2);
    EXPECT_EQ(rows[1].Rec.FuyouName, QStringLiteral("山田 花"));
    // A dependant's row carries the key and name of the employee it belongs to, so it can be saved
    // and logged on its own.
    EXPECT_EQ(rows[1].Rec.SyainKey, 11);
    EXPECT_EQ(rows[1].Rec.SyainNM, QStringLiteral("山田 太郎"));
    EXPECT_EQ(rows[1].MNumNow, kNumberB);
    // BeforeMNum keeps the number as it was read, while MNumNow is the one being edited. Saving
    // depends on the difference between them.
    EXPECT_EQ(rows[1].Rec.BeforeMNum, kNumberB);
    EXPECT_NE(rows[1].MNumStored, kNumberB);  // sealed
    EXPECT_EQ(rows[2].Rec.FuyouName, QStringLiteral("山田 次郎"));
    EXPECT_EQ(rows[3].Rec.SyainCD, QStringLiteral("0002"));
    // One key per row, not per employee: 11 stands for the employee and again for each of the two
    // dependants.
    EXPECT_EQ(funcMyNumberKeys(rows), QStringLiteral("11,11,11,10"));
    // Two numbers are stored, one of an employee and one of a dependant, yet the result is 1.
    // Dependants do not add to the count once an employee has a number.
    EXPECT_EQ(funcMyNumberRegistered(company), 1);

    // A search condition over the employee table.
    const QList<TMyNumberRow> found = funcMyNumberList(company, QStringLiteral("S.SyainCD = :SCS"),
                                                       [](db::Query& q) { q.bind(QStringLiteral("SCS"), QStringLiteral("0002")); });
    // The condition is SQL text using the alias S, and the callback binds its parameter. Employee
    // 10 has no dependants, so one row is found.
    ASSERT_EQ(found.size(), 1);
    EXPECT_EQ(found[0].Rec.SyainKey, 10);
}

TEST_F(Register, RegisteredCountsDependantsWhenNoEmployeeHasANumber)
{
    addEmployee(11, QStringLiteral("0001"), QStringLiteral("山田 太郎"), 2);
    EXPECT_EQ(funcMyNumberRegistered(company), 0);
    addDependant(11, 0, 1, QStringLiteral("山田 花"), QStringLiteral("妻"), kNumberB);
    EXPECT_EQ(funcMyNumberRegistered(company), 1);
}

TEST_F(Register, FirstEntryChangeAndClearingEachLogTheirRow)
{
    addEmployee(11, QStringLiteral("0001"), QStringLiteral("山田 太郎"), 2);
    addDependant(11, 1, 3, QStringLiteral("山田 次郎"), QStringLiteral("子"));
    QList<TMyNumberRow> rows = funcMyNumberList(company);
    ASSERT_EQ(rows.size(), 2);

    // An edit is made by setting MNumNow; the save then works out from the row whether it is a
    // first entry, a change or a clearing.
    rows[0].MNumNow = kNumberA;
    ASSERT_TRUE(funcMyNumberSave(company, rows[0], kCaption));
    rows[1].MNumNow = kNumberB;
    ASSERT_TRUE(funcMyNumberSave(company, rows[1], kCaption));
    EXPECT_EQ(storedNumber(11), kNumberA);
    EXPECT_EQ(storedNumber(11, 3), kNumberB);

    // The list is read again so that BeforeMNum holds the numbers just saved. With the old rows it
    // would still be empty, and the next saves would count as first entries.
    rows = funcMyNumberList(company);
    rows[0].MNumNow = kNumberC;
    ASSERT_TRUE(funcMyNumberSave(company, rows[0], kCaption));
    // Left again unchanged: still a change against the number read at filling.
    ASSERT_TRUE(funcMyNumberSave(company, rows[0], kCaption));
    rows[1].MNumNow.clear();
    ASSERT_TRUE(funcMyNumberSave(company, rows[1], kCaption));
    EXPECT_EQ(storedNumber(11), kNumberC);
    // The column is read raw, without unsealing: clearing must leave it blank, not holding a
    // sealed empty text.
    EXPECT_EQ(value(QStringLiteral("SELECT MNum FROM \"tFamily.DB\" WHERE Syain = 11")).toString(), QString());
    // Saving a row as read writes no log row.
    rows = funcMyNumberList(company);
    // Six saves have been made by now, but this last one changes nothing, so five log rows are
    // expected.
    ASSERT_TRUE(funcMyNumberSave(company, rows[0], kCaption));

    const auto log = logRows();
    const QString employee = QStringLiteral("社員[0001:山田 太郎] ");
    const QString dependant = QStringLiteral("扶養[0001:山田 太郎-山田 次郎] ");
    const QStringList expected = {employee + QStringLiteral("の個人番号が登録されました。"),
                                  dependant + QStringLiteral("の個人番号が登録されました。"),
                                  employee + QStringLiteral("の個人番号が変更されました。"),
                                  employee + QStringLiteral("の個人番号が変更されました。"),
                                  dependant + QStringLiteral("の個人番号が削除されました。")};
    // An ASSERT, because the loop below indexes log by the size of expected and would run past the
    // end of a shorter log.
    ASSERT_EQ(log.size(), size_t(expected.size()));
    for (int i = 0; i < expected.size(); ++i) {
        EXPECT_EQ(log[size_t(i)].ProcessSub, expected[i]) << i;
        EXPECT_EQ(log[size_t(i)].ProcessName, kCaption);
        EXPECT_EQ(log[size_t(i)].SyainKey, 11);
        EXPECT_EQ(log[size_t(i)].BumonKey, 2);
        EXPECT_EQ(log[size_t(i)].OpCode, QStringLiteral("0001"));
    }
    // FRowID is -1 for the employee's own number and the dependant's RowID otherwise, here 3.
    EXPECT_EQ(log[0].FRowID, -1);
    EXPECT_EQ(log[1].FRowID, 3);
    EXPECT_EQ(log[1].FuyouName, QStringLiteral("山田 次郎"));
    EXPECT_EQ(log[1].SyainCode, QStringLiteral("0001"));
}

TEST_F(Register, ANumberIsNeverStoredWithoutItsLogRow)
{
    addEmployee(11, QStringLiteral("0001"), QStringLiteral("山田 太郎"), 2, kNumberA);
    QList<TMyNumberRow> rows = funcMyNumberList(company);
    // With the log table gone the log row cannot be written. The save must then return false,
    // raise a message and leave kNumberA in place, so that number and log row stand or fall
    // together.
    db::Query(company, QStringLiteral("DROP TABLE \"tMNLog\"")).execSQL();
    rows[0].MNumNow = kNumberB;
    MsgScript script;
    EXPECT_FALSE(funcMyNumberSave(company, rows[0], kCaption));
    EXPECT_GE(script.count(), 1);
    EXPECT_EQ(storedNumber(11), kNumberA);
}

TEST_F(Register, ANumberSealedWithAnotherKeyIsNeverOverwritten)
{
    addEmployee(11, QStringLiteral("0001"), QStringLiteral("山田 太郎"), 2);
    // This text did not come from funcSeal, so it cannot be unsealed, just like a number sealed
    // with another key.
    const QString foreign = QStringLiteral("not-a-sealed-number");
    db::Query q(company, QStringLiteral("UPDATE \"mSyain.DB\" SET MNum = :M"));
    q.bind(QStringLiteral("M"), foreign);
    q.execSQL();
    QList<TMyNumberRow> rows = funcMyNumberList(company);
    ASSERT_EQ(rows.size(), 1);
    EXPECT_TRUE(rows[0].Unreadable);
    EXPECT_TRUE(rows[0].MNumNow.isEmpty());
    rows[0].MNumNow = kNumberA;
    // The save returns true although it stores nothing and logs nothing. A caller cannot take true
    // as proof that the number was written.
    EXPECT_TRUE(funcMyNumberSave(company, rows[0], kCaption));
    EXPECT_EQ(value(QStringLiteral("SELECT MNum FROM \"mSyain.DB\"")).toString(), foreign);
    EXPECT_TRUE(logRows().empty());
}

TEST_F(Register, CheckDigitsAndShownForms)
{
    struct Case {
        QStringList numbers;
        int failing;
    };
    // The result is the index of the first failing row, or -1 if there is none. Empty numbers
    // pass, so rows without a number do not block the check; ending in 9 instead of 8 makes row 1
    // of the second case fail.
    const Case cases[] = {
        {{QString(), kNumberA, kNumberB}, -1},
        {{kNumberA, QStringLiteral("123456789019")}, 1},
        {{QStringLiteral("  "), QStringLiteral(" 123456789018 ")}, -1},  // trimmed
        {{QStringLiteral("12345678901"), kNumberA}, 0},                  // too short
        {{kNumberA, QStringLiteral("12345678901a")}, 1},
    };
    for (const Case& c : cases) {
        QList<TMyNumberRow> rows;
        for (const QString& n : c.numbers) {
            TMyNumberRow r;
            r.MNumNow = n;
            rows << r;
        }
        EXPECT_EQ(funcMyNumberCheck(rows), c.failing) << c.numbers.join(u'|').toStdString();
    }
    EXPECT_EQ(funcMyNumberShow(kNumberA, true), QStringLiteral("1234-5678-9018"));
    EXPECT_EQ(funcMyNumberShow(kNumberA, false), QStringLiteral("**************"));
    // A missing number shows as empty text and not as a mask, so a masked list still tells who has
    // a number.
    EXPECT_EQ(funcMyNumberShow(QString(), true), QString());
}

TEST_F(Register, RevealWritesOneRowWithoutAnEmployee)
{
    ASSERT_TRUE(funcMyNumberRevealLog(company, kCaption));
    const auto log = logRows();
    ASSERT_EQ(log.size(), 1u);
    EXPECT_EQ(log[0].ProcessSub, QStringLiteral("マイナンバー設定で個人番号が表示されました。"));
    // Showing the numbers concerns the whole register, so the keys are -1 and the employee code is
    // empty.
    EXPECT_EQ(log[0].SyainKey, -1);
    EXPECT_EQ(log[0].FRowID, -1);
    EXPECT_EQ(log[0].BumonKey, -1);
    EXPECT_TRUE(log[0].SyainCode.isEmpty());
}

// Dependants are added against their list order, and RowID 1 occurs in both groups. Sorting by
// RowID alone could not give the expected order.
class ListRows : public MyNumberFixture {
protected:
    void SetUp() override
    {
        MyNumberFixture::SetUp();
        addEmployee(10, QStringLiteral("0001"), QStringLiteral("山田 太郎"), 1, kNumberA);
        addDependant(10, 1, 1, QStringLiteral("山田 三郎"), QStringLiteral("子"), kNumberD);
        addDependant(10, 0, 2, QStringLiteral("山田 花"), QStringLiteral("妻"), kNumberB);
        addDependant(10, 0, 1, QStringLiteral("山田 一"), QStringLiteral("父"));
        addEmployee(11, QStringLiteral("0002"), QStringLiteral("鈴木 一郎"), 2, kNumberC);
    }
    // Joins five fields with bars so that a whole page compares at once. Employee lines leave name
    // and relation empty; dependant lines leave the employee's code and name empty.
    static QStringList texts(const QList<TMNListLine>& lines)
    {
        QStringList out;
        for (const TMNListLine& l : lines)
            out << (l.SyainCD + u'|' + l.SyainNM + u'|' + l.Name + u'|' + l.Zokugara + u'|' + l.Number);
        return out;
    }
};

TEST_F(ListRows, EachEmployeeThenTheDependantsInGroupAndRowOrder)
{
    TMNListRows rows;
    rows.Open(company, {10, 11}, 0);
    // Four, although the page has five lines: 山田 一 has no number and is not counted.
    EXPECT_EQ(rows.Count(), 4);
    const QList<TMNListLine> page = rows.NextPage(30, false);
    EXPECT_EQ(texts(page), (QStringList{
                               QStringLiteral("0001|山田 太郎|||**************"),
                               QStringLiteral("||山田 一|父|"),
                               QStringLiteral("||山田 花|妻|**************"),
                               QStringLiteral("||山田 三郎|子|**************"),
                               QStringLiteral("0002|鈴木 一郎|||**************"),
                           }));
    EXPECT_TRUE(rows.AtEnd());
    EXPECT_TRUE(logRows().empty()) << "the masked list logs nothing";

    // By department codes: department 2 ("0001") comes first.
    rows.Open(company, {10, 11}, 1);
    // Employee 11 has the higher employee code, 0002, but department 2 has the lower department
    // code, so the last argument of Open moves that employee to the front.
    EXPECT_EQ(rows.NextPage(1, false).at(0).SyainCD, QStringLiteral("0002"));
}

TEST_F(ListRows, TheFullListLogsEachPrintedNumberOfEveryPageProduced)
{
    TMNListRows rows;
    rows.Open(company, {10}, 0);
    // Three lines per page split the four lines into three and one, which shows that the next call
    // goes on where the last one stopped, even between an employee and the dependants.
    const QList<TMNListLine> first = rows.NextPage(3, true);
    EXPECT_EQ(texts(first), (QStringList{QStringLiteral("0001|山田 太郎|||1234-5678-9018"),
                                         QStringLiteral("||山田 一|父|"),
                                         QStringLiteral("||山田 花|妻|1111-1111-1118")}));
    const QList<TMNListLine> second = rows.NextPage(3, true);
    ASSERT_EQ(second.size(), 1);
    EXPECT_EQ(second[0].Number, QStringLiteral("2000-0000-0000"));
    auto log = logRows();
    // Four lines were printed but three log rows written, since the line of 山田 一 has no number to
    // log.
    ASSERT_EQ(log.size(), 3u);
    EXPECT_EQ(log[0].ProcessSub, QStringLiteral("社員[0001:山田 太郎] の個人番号が印刷されました。"));
    EXPECT_EQ(log[0].FRowID, -1);
    EXPECT_EQ(log[0].BumonKey, 1);
    EXPECT_EQ(log[1].ProcessSub, QStringLiteral("扶養[0001:山田 太郎-山田 花] の個人番号が印刷されました。"));
    EXPECT_EQ(log[1].FuyouName, QStringLiteral("山田 花"));
    EXPECT_EQ(log[1].FRowID, 2);
    EXPECT_EQ(log[1].SyainKey, 10);
    EXPECT_EQ(log[0].ProcessName, QStringLiteral("マイナンバー設定"));

    // A second production of the pages logs again.
    rows.Rewind();
    rows.NextPage(30, true);
    // After Rewind the same three numbers are printed again, and 3 + 3 makes 6. Logging goes by
    // each production of a page, not once per number.
    EXPECT_EQ(logRows().size(), 6u);
}

TEST_F(ListRows, ANumberWhoseLogRowFailsIsNotPrinted)
{
    TMNListRows rows;
    rows.Open(company, {11}, 0);
    // The rows are opened first and the table dropped afterwards, so only the logging fails. The
    // line is still produced, but its number falls back to the mask although the full list was
    // asked for.
    db::Query(company, QStringLiteral("DROP TABLE \"tMNLog\"")).execSQL();
    MsgScript script;
    EXPECT_EQ(rows.NextPage(30, true).at(0).Number, QStringLiteral("**************"));
}

class LogRead : public MyNumberFixture {
protected:
    // Writes the row directly and not through a logging routine, so a test can choose its time,
    // AppKbn and department.
    void write(TDateTime at, int appKbn, int bumon, const QString& sub)
    {
        addRow(QStringLiteral("tMNLog.DB"), {{"AppKbn", appKbn}, {"ProcessName", QStringLiteral("処理")},
                                             {"ProcessDate", at}, {"ProcessSub", sub},
                                             {"OpCode", QStringLiteral("0001")}, {"OpName", QStringLiteral("山田")},
                                             {"PcName", QStringLiteral("PC01")}, {"BumonKey", bumon}});
    }
};

TEST_F(LogRead, HeadOfficeAndBranchSeeTheirOwnRowsNewestFirst)
{
    const TDateTime day = encodeDate(2016, 1, 5);
    // Times rise in the order written, so newest first has to come out reversed. Rows a and b have
    // AppKbn 1 and department 0; c and d have AppKbn 2 and departments 7 and 8.
    write(day + encodeTime(9, 0, 0), 1, 0, QStringLiteral("a"));
    write(day + encodeTime(10, 30, 5), 1, 0, QStringLiteral("b"));
    write(day + encodeTime(11, 0, 0), 2, 7, QStringLiteral("c"));
    write(day + encodeTime(12, 0, 0), 2, 8, QStringLiteral("d"));
    auto subs = [](const QList<TMNLogLine>& lines) {
        QStringList s;
        for (const TMNLogLine& l : lines)
            s << l.ProcessSub;
        return s.join(u',');
    };
    EXPECT_EQ(subs(funcMNLogList(company, false, 0)), QStringLiteral("b,a"));
    // Branch 7 gets its own row c but not d, which belongs to department 8, nor the head office
    // rows.
    EXPECT_EQ(subs(funcMNLogList(company, true, 7)), QStringLiteral("c"));
    EXPECT_EQ(subs(funcMNLogAll(company)), QStringLiteral("d,c,b,a"));

    const QList<QStringList> text = funcMNLogTextLines(funcMNLogList(company, false, 0));
    // One heading line comes before the two log rows, so the entries start at index 1. Operator
    // code and name share one column, joined by a colon.
    ASSERT_EQ(text.size(), 3);
    EXPECT_EQ(text[0].join(u'\t'), QStringLiteral("処理日時\tオペレータ\tコンピュータ名\t処理\tコメント"));
    EXPECT_EQ(text[1].join(u'\t'), QStringLiteral("2016/01/05 10:30:05\t0001:山田\tPC01\t処理\tb"));
}

}  // namespace
}  // namespace wd::admintest
