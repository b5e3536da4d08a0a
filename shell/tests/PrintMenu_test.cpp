/*
 * Checks the print menu's flags and entries, the names given to PDFs, and the command table behind
 * the menu window. The flag tests write a single tPMMente row into a temporary company folder, let
 * readPrintMenuFlags turn it into the globals PrnMenuFlag and PrnGroupFlag, and compare those. The
 * remaining tests read the program's own tables, so they fail when a new entry or command breaks a
 * rule that holds across rows. Flags and KaisyaDef are global state, which a test has to set
 * before it relies on them.
 */
#include "foundation/core/uGlobal.h"
#include "platform/db/Table.h"
#include "schema/CompanySchema.h"
#include "shell/CommandTable.h"
#include "shell/PrintMenu.h"
#include "shell/tests/ShellFixture.h"

#include <gtest/gtest.h>

#include <QSet>

using namespace wd;

namespace {

// One tPMMente row: entries named in names are given a name; allowed says
// which of them are switched on.
void writeMenuRow(const db::Database& d, const QSet<int>& named, const QSet<int>& allowed)
{
    // The handle is copied because d is const. One test calls this for case after case on the same
    // folder, so each call has to start from a table without the former row.
    db::Database company = d;
    company.createTable(schema::tableDef(QStringLiteral("tPMMente")), true);
    db::Table t(company, QStringLiteral("tPMMente.DB"));
    t.append();
    t[QStringLiteral("SearchKey")].setAsInteger(1);
    for (int i = 1; i <= 60; ++i) {
        if (named.contains(i))
            t[QStringLiteral("ItemMei%1").arg(i)].setAsString(QStringLiteral("帳票%1").arg(i));
        // The mark is written for all 60 entries, false included, while a name is written only
        // where one is wanted. That lets a test have a mark without a name.
        t[QStringLiteral("Koumoku%1").arg(i)].setAsBoolean(allowed.contains(i));
    }
    t.post();
}

QSet<int> range(int from, int to)
{
    QSet<int> s;
    for (int i = from; i <= to; ++i)
        s.insert(i);
    return s;
}

}  // namespace

TEST(PrintMenuFlags, AnEntryIsOnOnlyWithANameAndItsAllowedMark)
{
    test::TempDrive drive;
    db::Database company(drive.folder(QStringLiteral("DB/DAT001")));
    // 1: named and allowed; 2: named, not allowed; 3: allowed without a name.
    writeMenuRow(company, {1, 2, 54, 57}, {1, 3, 54, 57});
    // The 7 is neither on nor off, so a 0 found afterwards proves that the reading wrote it and
    // that it wasn't just left over.
    PrnMenuFlag.fill(7);
    readPrintMenuFlags(company);
    EXPECT_EQ(PrnMenuFlag[1], 1);
    EXPECT_EQ(PrnMenuFlag[2], 0);
    EXPECT_EQ(PrnMenuFlag[3], 0);
    EXPECT_EQ(PrnMenuFlag[54], 1);
    EXPECT_EQ(PrnMenuFlag[55], 0);
    EXPECT_EQ(PrnMenuFlag[57], 1);
    // Entry 1 alone switches this group on. Entries 54 and 57 are on as well but leave the other
    // four groups off.
    EXPECT_EQ(PrnGroupFlag[GroupKyuyo], 1);
    for (int g : {GroupSyoyo, GroupNenCyo, GroupSyaho, GroupKanri})
        EXPECT_EQ(PrnGroupFlag[g], 0) << g;
}

TEST(PrintMenuFlags, EachGroupIsSetByItsOwnFlagsOnly)
{
    struct Case {
        int flag;
        int group;
    };
    // The bonus transfer entries are 14-17, not the salary ones 10-13.
    const Case cases[] = {{1, GroupKyuyo},  {3, GroupKyuyo},  {6, GroupKyuyo},  {13, GroupKyuyo},
                          {4, GroupSyoyo},  {5, GroupSyoyo},  {14, GroupSyoyo}, {17, GroupSyoyo},
                          {18, GroupKanri}, {27, GroupKanri}, {28, GroupSyaho}, {39, GroupSyaho},
                          {40, GroupNenCyo}, {53, GroupNenCyo}, {54, 0},        {57, 0}};
    test::TempDrive drive;
    db::Database company(drive.folder(QStringLiteral("DB/DAT001")));
    for (const Case& c : cases) {
        // Salary and bonus flags are interleaved: 3 is salary, 4 and 5 are bonus, 6 is salary
        // again and 14 is bonus. A single range per group would therefore be wrong.
        EXPECT_EQ(printGroupOfFlag(c.flag), c.group) << c.flag;
        // All 60 entries are named, so the one allowed mark decides alone. With flag 14, for
        // example, only GroupSyoyo may become 1.
        writeMenuRow(company, range(1, 60), {c.flag});
        readPrintMenuFlags(company);
        // The groups are checked for 0 as well as 1, which also shows that a group set by the
        // previous case is cleared by the next reading.
        for (int g = GroupKyuyo; g <= GroupKanri; ++g)
            EXPECT_EQ(PrnGroupFlag[g], g == c.group ? 1 : 0) << "flag " << c.flag << " group " << g;
    }
}

TEST(PrintMenuFlags, EveryPrintEntryUsesAFlagOfItsOwnGroupOnce)
{
    // Both sets are filled across all submenus, so a flag or entry name used again in another
    // submenu is found too.
    QSet<int> seen;
    QSet<QString> entries;
    for (const PrintSubMenu& m : printSubMenus()) {
        for (const PrintEntry& e : m.entries) {
            EXPECT_EQ(printGroupOfFlag(e.flag), m.group) << e.entry.toStdString();
            EXPECT_FALSE(seen.contains(e.flag)) << e.flag;
            EXPECT_FALSE(entries.contains(e.entry)) << e.entry.toStdString();
            EXPECT_GE(e.button, 1);
            EXPECT_LE(e.button, 15);
            seen.insert(e.flag);
            entries.insert(e.entry);
        }
    }
    // 53 print entries over flags 1-53; 54-57 steer the initial settings.
    EXPECT_EQ(seen, range(1, 53));
    EXPECT_EQ(findPrintEntry(QStringLiteral("Syoyo3"))->flag, 14);
    // The number in an entry's name is not its button: Nencyo11 sits on button 12.
    EXPECT_EQ(findPrintEntry(QStringLiteral("Nencyo11"))->button, 12);
    EXPECT_FALSE(findPrintEntry(QStringLiteral("KyuyoPrint3"))->level3);
    EXPECT_EQ(findPrintEntry(QStringLiteral("KyuyoPrint6"))->need, PrintNeed::None);
}

// A PDF of a print entry is offered under its form and the period it
// prints: the salary month, the bonus round, the year of the year-end
// forms, the current payment of the premium list.
TEST(PrintMenuFlags, APrintEntrysPdfIsNamedByItsFormAndPeriod)
{
    // KaisyaDef is shared by the whole program, so its values are kept here and put back after the
    // cases.
    const TKaisyaDef saved = KaisyaDef;
    // Year, month and round all differ, so a name built from the wrong field shows up: 2026年11月 is
    // the month, 2026年2回目 the round.
    KaisyaDef.SyoriNen = 2026;
    KaisyaDef.KyuyoSyoriMM = 11;
    KaisyaDef.SyoyoSyoriKai = 2;
    const struct {
        const char* entry;
        bool bonusPayment;
        const char* expected;
    } cases[] = {
        {"KyuyoPrint2", false, "給与支給控除一覧表_2026年11月"},
        {"KyuyoPrint6", true, "住民税給与所得異動届資料_2026年11月"},
        {"Syoyo1", false, "賞与明細書_2026年2回目"},
        {"Syoyo5", false, "賞与振込一覧表_2026年2回目"},
        {"Nencyo7", false, "源泉徴収票_2026年分"},
        {"Nencyo11", false, "還付金ＦＢデータ作成_2026年分"},
        {"Syaho10", false, "保険料一覧表_2026年11月"},
        {"Syaho10", true, "保険料一覧表_2026年2回目"},
        {"Syaho11", false, "賞与支払届_2026年2回目"},
        {"Syaho12", false, "賞与支払届総括表_2026年2回目"},
        {"Syaho3", false, "算定基礎台帳_2026年分"},
        {"Syaho6", false, "月額変更台帳_2026年11月"},
        {"Kanri2", false, "部門別賃金推移表_2026年11月"},
    };
    for (const auto& c : cases) {
        const PrintEntry* e = findPrintEntry(QString::fromLatin1(c.entry));
        ASSERT_NE(e, nullptr) << c.entry;
        // The payment flag changes the period of Syaho10, from 11月 to 2回目, but KyuyoPrint6 keeps
        // its month although it is passed true. Entry names are plain ASCII; the expected names
        // are Japanese and need fromUtf8.
        EXPECT_EQ(printEntryPdfName(*e, c.bonusPayment), QString::fromUtf8(c.expected)) << c.entry;
    }
    KaisyaDef = saved;
}

TEST(CommandTable, CodesOfTheMenuWindowAllHaveAHandlerRow)
{
    QSet<int> codes;
    for (const MenuCommand& c : menuCommands()) {
        EXPECT_FALSE(codes.contains(c.code)) << c.code;
        codes.insert(c.code);
        // A command that leaves a history record needs a job number above 0 and a text to record.
        if (c.history != HistoryRule::None) {
            EXPECT_GT(c.jobNo, 0) << c.code;
            EXPECT_FALSE(c.historyText.isEmpty()) << c.code;
        }
    }
    for (int g = 0; g < kMenuGroups; ++g)
        for (const SubButton& b : menuGroup(MenuGroup(g))) {
            // Code 0 marks a button without a command, so it needs no row in the table.
            if (b.code != 0) {
                EXPECT_TRUE(codes.contains(b.code)) << b.code;
            }
        }
    for (int code : {101, 107, 206, 308, 404, 509, 606, 701, 702})
        EXPECT_TRUE(codes.contains(code)) << code;
    // Data save, restore and the automatic-backup restore are administration.
    for (int code : {101, 102, 103, 104, 105})
        EXPECT_GE(findCommand(code)->level, 3) << code;
    EXPECT_EQ(findCommand(601)->level, 4);
    // Commands can be found by name as well as by code; both forms give a pointer to the row.
    EXPECT_EQ(findCommand(QStringLiteral("M_F_K"))->historyText, QStringLiteral("翌年渡更新処理"));
}
