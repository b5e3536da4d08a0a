// The gatherings of the attendance prints on the test month: the work
// status list's pages, lines and totals, the cross table's columns,
// subtotals, cells and dropped rows, its pages in both layouts, and the
// daily and monthly reports' value sources; the work tables are gone
// after each print.
#include "attendance/CrossTable.h"
#include "attendance/KinmuListData.h"
#include "attendance/tests/TallyFixture.h"
#include "foundation/core/MsgScript.h"

namespace wd::attendance::test {
namespace {

// Runs with January 2024 as the salary month in process, so that the month is open and its prints
// tally it. The tests that move KyuyoSyoriMM on to 2 make the same month a closed one.
class AttendancePrint : public TallyFixture {
protected:
    void SetUp() override
    {
        TallyFixture::SetUp();
        // Set after the base fixture's own set-up, so that these are the values the tests run
        // with.
        KaisyaDef.SyoriNen = 2024;
        KaisyaDef.KyuyoSyoriMM = 1;
    }
    // The keys may come in any order; sort 0 puts the employees in code order.
    TAttPrintChoice choice(QList<int> keys, int sort = 0) const
    {
        TAttPrintChoice c;
        c.year = 2024;
        c.month = 1;
        c.sort = sort;
        c.keys = keys;
        return c;
    }
    // The print work tables live under the KeltonTemp alias, apart from the company's own tables.
    QStringList workTables() { return db::Database(QStringLiteral("KeltonTemp")).tableNames(); }
    // Marks a stored value as edited by hand and leaves Value_Calc alone. It is an UPDATE, so the
    // row must already exist; a missing one is passed over silently. Hizuke is a day such as
    // 20240105 in the daily table and a month such as 202401 in the monthly one. The table name is
    // put into the text because SQL parameters can stand for values only.
    void handValue(const char* table, int syain, int hizuke, int komoku, double disp)
    {
        exec(QStringLiteral("UPDATE %1 SET HandFlg = 1, Value_Disp = :D WHERE Syain = :S AND Hizuke = :H AND Komoku = :K").arg(QLatin1String(table)),
             {{"D", disp}, {"S", syain}, {"H", hizuke}, {"K", komoku}});
    }
};

constexpr int kDay = 20240105;

TEST_F(AttendancePrint, WorkStatusPagesLinesAndTotals)
{
    {
        // The data is prepared in a block of its own, so that this opening of the module has ended
        // before the list is gathered.
        auto open = openMonth();
        // A day from 9 to 18 comes out as 8:00 in the second item; two such days make the 16:00
        // expected in the totals.
        stamp(1, kDay, 9, 18);
        dayRow(1, kDay);
        stamp(1, 20240106, 9, 18);
        dayRow(1, 20240106);
        QStringList m;
        // The tally has to run before the stamp row is deleted below, so that the gap is there for
        // the print alone to find.
        ASSERT_TRUE(funcKintaiSyukei(1, false, false, m));
        // A day without a stamp row is left out.
        exec(QStringLiteral("DELETE FROM tTCStamp WHERE Syain = 1 AND Hizuke = 20231222"));
    }
    addEmployee(3, QStringLiteral("鈴木"), kLayout);  // no header, no stamp row
    // Declared outside the block, because the gathered data must outlive the work tables, which
    // are dropped when work is destroyed.
    TKinmuListData d;
    {
        TPrnWorkTables work;
        // The keys are given out of order to show that the list sorts them itself.
        d = funcKinmuListMake(company, choice({3, 1, 2}), work);
        EXPECT_TRUE(work.tables().contains(QStringLiteral("tData.DB")));
    }
    EXPECT_TRUE(workTables().filter(QRegularExpression(QStringLiteral("^t(Header|Data|Data2)$"))).isEmpty()) << "dropped after the print";
    // Employees 1 and 2 printed in code order; 3 only in the totals.
    ASSERT_EQ(d.header.size(), 2u);
    ASSERT_EQ(d.lines.size(), 62u);
    ASSERT_EQ(d.totals.size(), 3u);
    EXPECT_EQ(d.totals[2].key, 3);
    EXPECT_EQ(d.header[0].mid(0, 7), (QStringList{"日付", "勤区", "事由", "出社", "退社", "外出", "戻り"}));
    // The eight items take columns 10 to 17 of the header, so column 18 must be empty.
    EXPECT_FALSE(d.header[0][10].isEmpty()) << "the first item's name";
    EXPECT_FALSE(d.header[0][17].isEmpty());
    EXPECT_TRUE(d.header[0][18].isEmpty()) << "eight items on the header";
    EXPECT_EQ(d.lines[0][0], QStringLiteral("1"));
    EXPECT_EQ(d.lines[0][2], QStringLiteral("山田"));
    EXPECT_EQ(d.lines[0][3], QStringLiteral("12/21 (木)"));
    EXPECT_EQ(d.lines[1][3], QStringLiteral("12/23 (土)")) << "the day without a stamp row left out";
    EXPECT_EQ(d.lines[1][0], QString()) << "the key on the first line only";
    // One day of the period is left out, so the last of employee 1's 31 lines has no date.
    EXPECT_EQ(d.lines[30][3], QString()) << "filled to 31 lines";
    EXPECT_EQ(d.lines[31][2], QStringLiteral("佐藤"));
    // 5 January: the stamps and the working time of the second item.
    int r = -1;
    // The search stays within employee 1's lines, as employee 2 has the same dates further down.
    // Month and day are padded to two places, hence the blanks in the text looked for.
    for (int i = 0; i < 31; ++i)
        if (d.lines[size_t(i)][3].startsWith(QStringLiteral(" 1/ 5")))
            r = i;
    // Without this check a missing day would turn r = -1 into a huge index.
    ASSERT_GE(r, 0);
    EXPECT_EQ(d.lines[size_t(r)][4], QStringLiteral("勤務"));
    EXPECT_EQ(d.lines[size_t(r)][6], QStringLiteral("9:00"));
    EXPECT_EQ(d.lines[size_t(r)][7], QStringLiteral("18:00"));
    // Column 11 is the second item, the first one being in column 10.
    EXPECT_EQ(d.lines[size_t(r)][11], QStringLiteral("8:00"));
    EXPECT_EQ(d.totals[0].values[1], QStringLiteral("16:00"));
    EXPECT_TRUE(d.totals[2].values.join(QString()).isEmpty());
    // The missing stamp row of employee 1 is named.
    EXPECT_TRUE(d.messages.join(QString()).contains(QStringLiteral("山田の打刻データが作成されていません。")));
}

TEST_F(AttendancePrint, WorkStatusHandValuesAndTimesAbove24Hours)
{
    {
        auto open = openMonth();
        stamp(1, kDay, 9, 18);
        dayRow(1, kDay);
        stamp(1, 20240106, 9, 18);
        dayRow(1, 20240106);
        // The times are in hours.minutes, so 1.30 is half past one. It lies before the arrival and
        // so belongs to the next morning, printed as 25:30.
        stamp(1, 20240108, 18, 1.30);  // typed 25:30, the day changing at 5:00
        QStringList m;
        ASSERT_TRUE(funcKintaiSyukei(1, false, false, m));
        // Set after the tally, so that the hand values are what the print finds in the rows.
        handValue("tTCValDD", 1, kDay, 2, 25.0);
        handValue("tTCValDD", 1, 20240106, 2, 7.3);
    }
    TPrnWorkTables work;
    const TKinmuListData d = funcKinmuListMake(company, choice({1}), work);
    ASSERT_EQ(d.lines.size(), 31u);
    QString fifth, sixth;
    QStringList eighth;
    for (const QStringList& l : d.lines) {
        // Column 11 holds the second item; columns 6 and 7 hold the arrival and the departure.
        if (l[3].startsWith(QStringLiteral(" 1/ 5")))
            fifth = l[11];
        if (l[3].startsWith(QStringLiteral(" 1/ 6")))
            sixth = l[11];
        if (l[3].startsWith(QStringLiteral(" 1/ 8")))
            eighth = l.mid(6, 2);
    }
    EXPECT_EQ(fifth, QString()) << "a day above 24 hours prints empty";
    EXPECT_EQ(sixth, QStringLiteral("7:30")) << "the hand value";
    EXPECT_EQ(eighth, (QStringList{QStringLiteral("18:00"), QStringLiteral("25:30")})) << "a departure past midnight as typed";
    // 25:00 and 7:30 make 32:30. The day whose own cell prints empty still counts in the total,
    // and the 24-hour limit does not apply there.
    EXPECT_EQ(d.totals[0].values[1], QStringLiteral("32:30")) << "a month above 24 hours prints";
}

TEST_F(AttendancePrint, WorkStatusOfAClosedMonthIsNotTallied)
{
    {
        auto open = openMonth();
        stamp(1, kDay, 9, 18);
        dayRow(1, kDay, 2);
        // 3 differs from the 8 hours that the stamps would give, so a new tally would show up in
        // the result.
        exec(QStringLiteral("UPDATE tTCValDD SET Value_Calc = 3 WHERE Syain = 1 AND Komoku = 2"));
    }
    // With February in process January is closed, and the stored values have to be printed as they
    // are.
    KaisyaDef.KyuyoSyoriMM = 2;
    TPrnWorkTables work;
    const TKinmuListData d = funcKinmuListMake(company, choice({1}), work);
    // Guards against a loop that finds no such day and so checks nothing.
    bool found = false;
    for (const QStringList& l : d.lines)
        if (l[3].startsWith(QStringLiteral(" 1/ 5"))) {
            EXPECT_EQ(l[11], QStringLiteral("3:00"));
            found = true;
        }
    EXPECT_TRUE(found);
    EXPECT_TRUE(d.messages.isEmpty());
}

TEST_F(AttendancePrint, OnlyTheFirstEmployeesHeaderIsRebuilt)
{
    {
        auto open = openMonth();
        stamp(1, kDay, 9, 18);
        stamp(2, kDay, 9, 18);
    }
    // The layout loses its eighth item after the headers were built.
    exec(QStringLiteral("UPDATE tMeisaiDesign SET Kintai8 = 0 WHERE SearchKey = 9"));
    // Both employees have stored headers with eight items by now, while the layout has seven.
    TPrnWorkTables work;
    const TKinmuListData d = funcKinmuListMake(company, choice({1, 2}), work);
    ASSERT_EQ(d.header.size(), 2u);
    // Column 17 is the eighth item: it is empty where the header was made anew from the changed
    // layout and filled where the stored one was used.
    EXPECT_TRUE(d.header[0][17].isEmpty()) << "the first employee's header rebuilt";
    EXPECT_FALSE(d.header[1][17].isEmpty()) << "the second prints his stored header";
}

TEST_F(AttendancePrint, TallyWarningNamesTenEmployees)
{
    // Eleven more employees join the two of the fixture, which makes 13, three more than the
    // warning names.
    for (int k = 3; k <= 13; ++k)
        addEmployee(k, QStringLiteral("社員%1").arg(k), kLayout);
    QList<int> keys;
    for (int k = 1; k <= 13; ++k)
        keys << k;
    {
        TSGTablesOpen open(company);
        procSyoriMMSet(1);
        // With headers but no stamp rows, each employee gives one message and no lines.
        procTCHeadMake(0, 0);  // headers, no stamp rows
    }
    TPrnWorkTables work;
    const TKinmuListData d = funcKinmuListMake(company, choice(keys), work);
    EXPECT_TRUE(d.lines.empty());
    // The gathering keeps all 13 messages; the cut to ten is made by funcPrnTallyWarning.
    ASSERT_EQ(d.messages.size(), 13);
    const QString text = funcPrnTallyWarning(d.messages);
    // In code order: 1, 10, 11, 12, 13, 2, 3 ...
    EXPECT_TRUE(text.startsWith(QStringLiteral("山田の打刻データが作成されていません。,社員10の")));
    // Codes sort as text, so the tenth name after 1, 10, 11, 12, 13, 2, 3, 4 and 5 is employee 6.
    // The dots stand for the three left out.
    EXPECT_TRUE(text.endsWith(QStringLiteral("社員6の打刻データが作成されていません。,･･･,,就業データを入力、もしくは確認して下さい。")))
        << text.toStdString();
    EXPECT_EQ(funcPrnTallyWarning({}), QString());
}

TEST_F(AttendancePrint, AnEmptySelectionGathersNothing)
{
    // The month is opened and let go at once, so that the empty result comes from the empty
    // selection and not from a month that was never opened.
    openMonth().reset();
    TPrnWorkTables work;
    EXPECT_TRUE(funcKinmuListMake(company, choice({}), work).lines.empty());
    EXPECT_TRUE(funcGeppouDataMake(company, choice({}), work).cols.empty());
}

// ---------------------------------------------------------------------------
// The cross table over plain employees

TPrnEmployee employee(int key, int level, QStringList codes, QStringList names, int group = 9)
{
    TPrnEmployee e;
    e.key = key;
    e.code = QStringLiteral("C%1").arg(key);
    e.name = QStringLiteral("社員%1").arg(key);
    e.bumon = key * 10;
    // The level counts from 0: three department codes make level 2.
    e.level = level;
    for (int i = 0; i < 4; ++i) {
        // value() gives an empty string past the end of the list, so a short list leaves the
        // deeper levels empty.
        e.bumonCD[size_t(i)] = codes.value(i);
        e.bumonNM[size_t(i)] = names.value(i);
    }
    e.kyuyoMeisai = group;
    return e;
}

std::vector<TCrossRow> items()
{
    // The last number is the kind of value: 2 marks hours.minutes, which is added in base 60 and
    // printed with a colon. No source below gives the third item a value, so it has to disappear
    // from the rows.
    return {{1, 1, QStringLiteral("日数"), 0}, {1, 2, QStringLiteral("時間"), 2}, {1, 3, QStringLiteral("未使用"), 0}};
}

QStringList colNames(const TCrossTable& t)
{
    // Shows a column as Kbn:Name:Cnt. Kbn is -1 for an employee, 0 for the grand total and
    // otherwise the department level of a subtotal, counted from 1.
    QStringList out;
    for (const TCrossCol& c : t.cols)
        out << QStringLiteral("%1:%2:%3").arg(c.Kbn).arg(c.Name, c.Cnt);
    return out;
}

TEST_F(AttendancePrint, CrossTableByDepartment)
{
    // A/B/C, A/D, E, its child E/X, and F/Q and G/Q sharing the code Q.
    const std::vector<TPrnEmployee> es = {
        employee(1, 2, {"A", "B", "C"}, {"営業", "一課", "一係"}), employee(2, 1, {"A", "D"}, {"営業", "二課"}),
        employee(3, 0, {"E"}, {"総務"}),                         employee(4, 1, {"E", "X"}, {"総務", "庶務"}),
        employee(5, 1, {"F", "Q"}, {"製造", "品質"}),             employee(6, 1, {"G", "Q"}, {"物流", "品質"}),
    };
    const TCrossTable t = funcCrossTableBuild({}, items(), es, 5, [](const TPrnEmployee& e) {
        // Employees 3, 5 and 6 keep this default source, which stands for no data and gives "-" in
        // every cell. Item 99 of employee 4 is not among the items and must be passed over.
        TCrossSource s;
        if (e.key == 1)
            s = {true, {}, {{1, false, 0, 7.305}, {2, false, 0, 7.3}}};
        else if (e.key == 2)
            s = {true, {}, {{1, true, 2, 1}, {2, false, 0, 8.45}}};
        else if (e.key == 4)
            s = {true, {}, {{2, false, 0, 1.2}, {99, false, 0, 5}}};
        return s;
    });
    // Subtotals close from the deepest level upwards when the next employee leaves the department.
    // Employee 3 gets none directly behind him, because employee 4 is still under E; that subtotal
    // follows with a count of 2. The two departments with code Q have different parents and so
    // stay apart.
    EXPECT_EQ(colNames(t), (QStringList{"-1:社員1:", "3:一係:1", "2:一課:1", "-1:社員2:", "2:二課:1", "1:営業:2", "-1:社員3:",
                                        "-1:社員4:", "2:庶務:1", "1:総務:2", "-1:社員5:", "2:品質:1", "1:製造:1", "-1:社員6:",
                                        "2:品質:1", "1:物流:1", "0:総合計:6"}));
    ASSERT_EQ(t.rows.size(), 2u) << "the unused item dropped";
    // The width still counts three items although one row was dropped; each remaining row finds
    // its cell through OutCol, and the data keeps the third one.
    EXPECT_EQ(t.width, 3);
    EXPECT_EQ(t.rows[1].OutCol, 2);
    EXPECT_EQ(t.data[0], (QStringList{"7.305", "7.3", "-"}));
    // The hand value 2 wins over the calculated 1.
    EXPECT_EQ(t.data[3], (QStringList{"2", "8.45", "-"})) << "the hand value";
    EXPECT_EQ(t.data[6], (QStringList{"-", "-", "-"})) << "no data";
    // The employee's own cell keeps 7.305, but 7.30 goes into the total.
    EXPECT_EQ(t.data[1], (QStringList{"7.3", "7.3", "0"})) << "totals of values cut to two decimals";
    // 7.30 and 2 make 9.3 days; 7:30 and 8:45 make 16:15, stored as 16.15.
    EXPECT_EQ(t.data[5], (QStringList{"9.3", "16.15", "0"})) << "hours.minutes added";
    EXPECT_EQ(t.data[8], (QStringList{"0", "1.2", "0"})) << "the child's subtotal without its parent's employee";
    EXPECT_EQ(t.data[9], (QStringList{"0", "1.2", "0"}));
    // 16:15 and the 1:20 of employee 4 make 17:35.
    EXPECT_EQ(t.data[16], (QStringList{"9.3", "17.35", "0"}));
}

TEST_F(AttendancePrint, CrossTableByReportGroupAndByCode)
{
    // All three share department A and differ in report group only (9, 9 and 10), so a subtotal
    // after the second employee can come from the group alone.
    const std::vector<TPrnEmployee> es = {employee(1, 0, {"A"}, {"本社"}, 9), employee(2, 0, {"A"}, {"本社"}, 9),
                                          employee(3, 0, {"A"}, {"本社"}, 10)};
    const auto source = [](const TPrnEmployee& e) {
        // Each employee's value is his key, so the groups add up to 1 + 2 and 3, and the whole to
        // 6.
        return TCrossSource{true, {}, {{1, false, 0, double(e.key)}}};
    };
    const TCrossTable g = funcCrossTableBuild({}, items(), es, 7, source);
    EXPECT_EQ(colNames(g), (QStringList{"-1:社員1:", "-1:社員2:", "1:帳票ｸﾞﾙｰﾌﾟ計:2", "-1:社員3:", "1:帳票ｸﾞﾙｰﾌﾟ計:1", "0:総合計:3"}));
    EXPECT_EQ(g.data[2][0], QStringLiteral("3"));
    EXPECT_EQ(g.data[4][0], QStringLiteral("3"));
    EXPECT_EQ(g.data[5][0], QStringLiteral("6"));
    // Two of the three items never get a value and are dropped.
    ASSERT_EQ(g.rows.size(), 1u);
    // Sorted by code there are no groups, so the grand total is the one sum left.
    const TCrossTable c = funcCrossTableBuild({}, items(), es, 0, source);
    EXPECT_EQ(colNames(c), (QStringList{"-1:社員1:", "-1:社員2:", "-1:社員3:", "0:総合計:3"}));
    // Without employees there is no grand total column either, and hence no page.
    const TCrossTable none = funcCrossTableBuild({}, items(), {}, 5, source);
    EXPECT_TRUE(none.cols.empty());
    EXPECT_TRUE(none.data.empty());
    EXPECT_TRUE(funcCrossPages(none, 0).empty());
}

// ---------------------------------------------------------------------------
// Pages

TCrossTable plainTable(int employees, int itemCount)
{
    // Builds a finished table by hand, so that paging is tested without a gathering. Item 1 is a
    // time of 25.3, item 2 a zero, item 3 a "-" and the others hold the employee's number. The
    // last column is a grand total of ones.
    TCrossTable t;
    t.width = itemCount;
    for (int i = 1; i <= itemCount; ++i)
        t.rows.push_back({1, i, QStringLiteral("項目%1").arg(i), i == 1 ? 2 : 0, 1, i});
    for (int e = 1; e <= employees; ++e) {
        // The code is padded to four digits: employee 8 is 0008.
        t.cols.push_back({-1, e, QStringLiteral("社員%1").arg(e), QStringLiteral("%1").arg(e, 4, 10, QLatin1Char('0')), QString()});
        QStringList d;
        for (int i = 1; i <= itemCount; ++i)
            d << (i == 1 ? QStringLiteral("25.3") : i == 2 ? QStringLiteral("0") : i == 3 ? QStringLiteral("-") : QString::number(e));
        t.data.push_back(d);
    }
    t.cols.push_back({0, 0, QStringLiteral("総合計"), QString(), QString::number(employees)});
    t.data.push_back(QStringList(itemCount, QStringLiteral("1")));
    return t;
}

TEST_F(AttendancePrint, PortraitPages)
{
    const std::vector<TCrossPage> p = funcCrossPages(plainTable(9, 40), 0);
    // Nine employees and the total are 10 columns, split 7 and 3; 40 items are split into 36 and 4
    // lines. The pages go down the items first and then on to the next columns.
    ASSERT_EQ(p.size(), 4u) << "two blocks of columns, each over two pages";
    EXPECT_EQ(p[0].head1[0], QStringLiteral("0001"));
    EXPECT_EQ(p[0].head2[0], QStringLiteral("社員1"));
    EXPECT_EQ(p[0].lines.size(), 36u);
    EXPECT_EQ(p[1].lines.size(), 4u);
    EXPECT_EQ(p[1].head1, p[0].head1) << "the rows go on under the same headings";
    EXPECT_EQ(p[1].lines[0].title, QStringLiteral("項目37"));
    EXPECT_EQ(p[2].head1.mid(0, 4), (QStringList{"0008", "0009", "総合計", ""}));
    EXPECT_EQ(p[2].head2[2], QStringLiteral("9名"));
    const TCrossLine& first = p[0].lines[0];
    EXPECT_EQ(first.cells[0], QStringLiteral("25:30")) << "time totals above 24:00";
    EXPECT_EQ(p[0].lines[1].cells[0], QString()) << "zero blank";
    EXPECT_EQ(p[0].lines[2].cells[0], QStringLiteral("-"));
    EXPECT_EQ(p[2].lines[3].cells[2], QStringLiteral("1"));
    // Column 3 lies behind the grand total, so it stays blank even in a row with values.
    EXPECT_EQ(p[2].lines[3].cells[3], QString());
}

TEST_F(AttendancePrint, LandscapePages)
{
    const std::vector<TCrossPage> p = funcCrossPages(plainTable(29, 20), 1);
    // Here items run across and employees down. 20 items are split 15 and 5, and 29 employees with
    // the total into 26 and 4 rows. The pages go across the items first and then on to the next
    // rows.
    ASSERT_EQ(p.size(), 4u);
    EXPECT_EQ(p[0].head1[0], QStringLiteral("項目1"));
    EXPECT_EQ(p[1].head1[0], QStringLiteral("項目16"));
    // The second block has five items, 16 to 20, so its sixth heading is empty.
    EXPECT_EQ(p[1].head1[5], QString());
    EXPECT_EQ(p[0].lines.size(), 26u);
    EXPECT_EQ(p[1].lines[0].title.trimmed(), QStringLiteral("社員1"));
    EXPECT_EQ(p[2].lines.size(), 4u);
    EXPECT_EQ(p[2].lines[0].title.trimmed(), QStringLiteral("社員27"));
    // The total is the 30th row, the fourth on the last page.
    EXPECT_EQ(p[3].lines[3].title.simplified(), QStringLiteral("総合計 29名"));
    EXPECT_EQ(p[0].lines[0].cells[0], QStringLiteral("25:30"));
    // 25 employees and the total fill the 26 rows exactly, and must not start another page.
    EXPECT_EQ(funcCrossPages(plainTable(25, 15), 1).size(), 1u) << "26 rows and 15 items: one page";
}

TEST_F(AttendancePrint, AGrandTotalOfTenThousandEmployeesKeepsItsCountInTheWorkTables)
{
    TCrossTable t = plainTable(1, 3);
    // The count is set by hand to five digits, which spares the test ten thousand employees.
    t.cols.back().Cnt = QStringLiteral("10000");
    TPrnWorkTables work;
    // Storing the table must leave the count whole, since the page title is made from it
    // afterwards.
    procCrossTableStore(t, work);
    EXPECT_EQ(t.cols.back().Cnt, QStringLiteral("10000"));
    EXPECT_EQ(funcCrossPages(t, 1)[0].lines.back().title.simplified(), QStringLiteral("総合計 10000名"));
}

// ---------------------------------------------------------------------------
// The daily and monthly reports

TEST_F(AttendancePrint, DailyReport)
{
    {
        auto open = openMonth();
        stamp(1, kDay, 9, 18);
        dayRow(1, kDay);
        // Employee 2: a reason alone, with the day's rows.
        exec(QStringLiteral("INSERT OR REPLACE INTO mJiyuu (SearchKey, JiyuuNM, JiyuuRN) VALUES (7, '有給休暇', '有休')"));
        // No arrival and no departure, just reason 7: the day has a stamp row but no stamps.
        stamp(2, kDay, 0, 0, 7);
        dayRow(2, kDay);
    }
    addEmployee(3, QStringLiteral("鈴木"), kLayout);
    addEmployee(4, QStringLiteral("退職"), kLayout);
    // He retired on 3 January, two days before the day reported.
    exec(QStringLiteral("UPDATE mSyain SET SYUGYOKBN = 1, TaisyokuDay = '2024-01-03 00:00:00' WHERE SearchKey = 4"));
    TAttPrintChoice c = choice({1, 2, 3, 4});
    c.day = kDay;
    TPrnWorkTables work;
    const TCrossTable t = funcNippouDataMake(company, c, work);
    EXPECT_EQ(colNames(t), (QStringList{"-1:山田:", "-1:佐藤:", "-1:鈴木:", "0:総合計:3"})) << "the leaver before the day left out";
    // Makes sure that the rows indexed below exist.
    ASSERT_GE(t.rows.size(), 6u);
    EXPECT_EQ(t.rows[0].Name, QStringLiteral("出社"));
    EXPECT_EQ(t.rows[4].Name, QStringLiteral("事由"));
    // cell gives the stored text, and funcCrossCellText turns it into what is printed, here 9:00.
    EXPECT_EQ(funcCrossCellText(t.rows[0], t.cell(0, t.rows[0])), QStringLiteral("9:00"));
    EXPECT_EQ(funcCrossCellText(t.rows[0], t.cell(1, t.rows[0])), QString()) << "a reason-only day: no stamp";
    EXPECT_EQ(t.cell(1, t.rows[4]), QStringLiteral("有休"));
    // Employee 3 has no stamp row, which is shown as "-" and so differs from the blank arrival of
    // employee 2, who has one.
    for (const TCrossRow& r : t.rows)
        EXPECT_EQ(t.cell(2, r), QStringLiteral("-")) << "no stamp row: every row '-'";
    EXPECT_EQ(t.cell(3, t.rows[0]), QString()) << "no stamps in a total";
    // Set when the second item is found, so that the test fails if its row is missing.
    bool time = false;
    for (const TCrossRow& r : t.rows)
        if (r.Kbn == 1 && r.Key == 2) {
            EXPECT_EQ(t.cell(0, r), QStringLiteral("8"));
            time = true;
        }
    EXPECT_TRUE(time);
}

TEST_F(AttendancePrint, DailyReportOfAClosedMonthIsNotTallied)
{
    {
        auto open = openMonth();
        stamp(1, kDay, 9, 18);
        dayRow(1, kDay, 2);
        // 3 stands in place of the 8 hours that a tally of these stamps would give.
        exec(QStringLiteral("UPDATE tTCValDD SET Value_Calc = 3 WHERE Syain = 1"));
    }
    // Closes January, so the report must take the stored 3.
    KaisyaDef.KyuyoSyoriMM = 2;
    TAttPrintChoice c = choice({1});
    c.day = kDay;
    TPrnWorkTables work;
    const TCrossTable t = funcNippouDataMake(company, c, work);
    bool found = false;
    for (const TCrossRow& r : t.rows)
        if (r.Kbn == 1 && r.Key == 2) {
            EXPECT_EQ(t.cell(0, r), QStringLiteral("3"));
            found = true;
        }
    EXPECT_TRUE(found);
}

TEST_F(AttendancePrint, MonthlyReport)
{
    {
        auto open = openMonth();
        stamp(1, kDay, 9, 18);
        dayRow(1, kDay);
        QStringList m;
        ASSERT_TRUE(funcKintaiSyukei(1, false, false, m));
        // Comes after the tally, which makes the monthly rows this update needs.
        handValue("tTCValMM", 1, 202401, 1, 12);
    }
    addEmployee(3, QStringLiteral("鈴木"), kLayout);  // never tallied: no monthly rows
    TPrnWorkTables work;
    const TCrossTable t = funcGeppouDataMake(company, choice({1, 3}), work);
    EXPECT_EQ(colNames(t), (QStringList{"-1:山田:", "-1:鈴木:", "0:総合計:2"}));
    ASSERT_FALSE(t.rows.empty());
    // Unlike the daily report, this one has no rows for stamps or reason ahead of the items.
    EXPECT_EQ(t.fixedRows, 0);
    for (const TCrossRow& r : t.rows) {
        // Employee 3 has no monthly rows, so each of his cells is "-", not 0.
        EXPECT_EQ(t.cell(1, r), QStringLiteral("-"));
        if (r.Key == 1)
            EXPECT_EQ(t.cell(0, r), QStringLiteral("12")) << "the hand-edited total";
        // Column 2 is the grand total; its 8 hours come from employee 1's single day.
        if (r.Key == 2)
            EXPECT_EQ(t.cell(2, r), QStringLiteral("8"));
    }
    // work is still alive here, so its tables must still exist; they go when it is destroyed.
    EXPECT_TRUE(work.tables().contains(QStringLiteral("tCHeader.DB")));
    EXPECT_EQ(db::Database(QStringLiteral("KeltonTemp")).tableExists(QStringLiteral("tRHeader")), true);
}

}  // namespace
}  // namespace wd::attendance::test
