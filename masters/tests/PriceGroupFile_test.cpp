// Price groups saved to a table file and restored: keys and order of the
// copy, the round trip, overwrite and skip, employees brought in line, the
// old copy kept when a save fails, and bad files refused before anything
// changes.
#include "masters/PriceGroupFile.h"

#include "masters/tests/OrgFixture.h"

#include "foundation/core/uGfunc.h"

#include <QFile>
#include <QTemporaryDir>

using namespace wd;
using namespace wd::masters;

namespace {

const QString kCaption = QStringLiteral("固定単価設定");

// Fills the prices from the first column on; columns not listed keep their initial value, which
// comes out as 0 in the copy. The index is not checked, so the list may not be longer than the
// price array.
TKoteiLine line(const QString& name, std::initializer_list<qint64> prices, int colUse = 10)
{
    TKoteiLine l;
    l.name = name;
    l.colUse = colUse;
    int i = 0;
    for (qint64 p : prices)
        l.prices[size_t(i++)] = p;
    return l;
}

class PriceGroupFileTest : public test::OrgFixture {
protected:
    void SetUp() override
    {
        // The base class has to run first, since the saves below need its company database.
        OrgFixture::SetUp();
        ASSERT_TRUE(dir.isValid());
        file = dir.filePath(QStringLiteral("tKoteiT.DB"));
        // The order of these saves fixes the keys the tests count on: A gets 1 to 3, B gets 4 and
        // 5, C gets 6, and the counter stands at 6.
        a = save(QStringLiteral("A"), {line(QStringLiteral("一"), {100, 110}), line(QStringLiteral("二"), {200}, 3),
                                        line(QStringLiteral("三"), {300})});
        b = save(QStringLiteral("B"), {line(QStringLiteral("甲"), {1000}), line(QStringLiteral("乙"), {2000, 2100})});
        c = save(QStringLiteral("C"), {line(QStringLiteral("丙"), {5})});
    }

    // Adds a new group, with no former name. The lines are taken by value and handed back because
    // the update writes the new keys into them, and later edits need those keys.
    QList<TKoteiLine> save(const QString& name, QList<TKoteiLine> lines)
    {
        MsgScript script;
        EXPECT_TRUE(procKoteiUpdate(company, QString(), true, name, lines, kCaption));
        return lines;
    }

    // Runs one save of the named groups to the file and reports its result. Success and failure
    // both have to show exactly one message, but the wording is fixed for success only, as a
    // failure is compared with its own text.
    bool backup(const QStringList& groups, int* steps = nullptr)
    {
        MsgScript script;
        int n = 0;
        TSaveProgress p;
        // Counts the progress calls, which come once for a group and not once for a row.
        p.step = [&](const QString& text) {
            EXPECT_EQ(text, QStringLiteral("保存中です。しばらくお待ち下さい。"));
            ++n;
        };
        const bool ok = funcKoteiBackup(company, groups, file, p, kCaption);
        EXPECT_EQ(script.count(), 1);
        EXPECT_EQ(script.shown().value(0).text, ok ? QStringLiteral("保存が終了しました。") : script.shown().value(0).text);
        if (steps)
            *steps = n;
        return ok;
    }

    // Reads the copy back through the same check a restore depends on, and prints the message if a
    // good file is refused.
    std::vector<TKoteiFileRow> readFile()
    {
        std::vector<TKoteiFileRow> rows;
        MsgScript script;
        EXPECT_TRUE(funcKoteiFileRead(file, rows, kCaption)) << script.shown().value(0).text.toStdString();
        return rows;
    }

    // Reads and checks the file first and then writes the checked rows. The restore itself never
    // opens the file, which is why a bad one can be refused before the company changes.
    bool restore(bool overwrite)
    {
        std::vector<TKoteiFileRow> rows = readFile();
        MsgScript script;
        const bool ok = funcKoteiRestore(company, rows, overwrite, {}, kCaption);
        EXPECT_EQ(script.shown().value(0).text, QStringLiteral("復元が終了しました。"));
        return ok;
    }

    // The company's rows: "key group row name colUse price1".
    QStringList table()
    {
        // Ordered by group and row, not by key, so that rows restored under new keys still line up
        // with the earlier ones.
        db::Query q(company, QStringLiteral("SELECT SearchKey, GroupNM, RowID, BunruiNM, ColUse, Tanka1 FROM tKoteiT "
                                            "ORDER BY GroupNM, RowID"));
        QStringList out;
        for (q.open(); !q.eof(); q.next())
            out << QStringLiteral("%1 %2 %3 %4 %5 %6")
                       .arg(q.field(0).asInteger())
                       .arg(q.field(1).asString(), QString::number(q.field(2).asInteger()), q.field(3).asString())
                       .arg(q.field(4).asInteger())
                       .arg(q.field(5).asFloat());
        return out;
    }

    // Changes the copy as a stranger could, with plain SQL.
    void tamper(const QString& sql)
    {
        // The table layer opens a folder and expects the file in it to be called tables.sqlite3,
        // so the copy is edited under that name in a scratch folder.
        QTemporaryDir work;
        ASSERT_TRUE(QFile::copy(file, work.filePath(QStringLiteral("tables.sqlite3"))));
        {
            db::Database d(work.path());
            db::Query(d, sql).execSQL();
        }
        // The database object is gone and the folder closed before the file is copied out, so that
        // no open connection still holds it.
        db::closeFolder(work.path());
        // QFile::copy does not overwrite an existing file, so the old one has to go first.
        QFile::remove(file);
        ASSERT_TRUE(QFile::copy(work.filePath(QStringLiteral("tables.sqlite3")), file));
    }

    // Holds nothing but the copy, which lets a test list the folder to find leftovers. It is
    // removed with the fixture.
    QTemporaryDir dir;
    QString file;
    // The groups as saved, with their keys filled in.
    QList<TKoteiLine> a, b, c;
};

TEST_F(PriceGroupFileTest, TheCopyHoldsTheChosenGroupsInListOrderWithKeysFromOne)
{
    int steps = 0;
    // B is asked for before A, so the expected order comes from the list and not from the names.
    ASSERT_TRUE(backup({QStringLiteral("B"), QStringLiteral("A")}, &steps));
    EXPECT_EQ(steps, 2);
    // The copy is a table file of the table layer.
    QTemporaryDir work;
    ASSERT_TRUE(QFile::copy(file, work.filePath(QStringLiteral("tables.sqlite3"))));
    QStringList rows;
    {
        db::Database d(work.path());
        // The copy keeps the full set of columns, not just those with a price in them.
        EXPECT_EQ(d.tableDef(QStringLiteral("tKoteiT")).fields.size(), company.tableDef(QStringLiteral("tKoteiT")).fields.size());
        db::Table t(d, QStringLiteral("tKoteiT.DB"));
        for (t.first(); !t.eof(); t.next())
            rows << QStringLiteral("%1 %2 %3 %4 %5 %6 %7")
                        .arg(t[QStringLiteral("SearchKey")].asInteger())
                        .arg(t[QStringLiteral("GroupNM")].asString())
                        .arg(t[QStringLiteral("RowID")].asInteger())
                        .arg(t[QStringLiteral("BunruiNM")].asString())
                        .arg(t[QStringLiteral("ColUse")].asInteger())
                        .arg(t[QStringLiteral("Tanka1")].asCurrency())
                        .arg(t[QStringLiteral("Tanka2")].asCurrency());
    }
    db::closeFolder(work.path());
    // Keys are numbered anew inside the copy: B's 4 and 5 become 1 and 2, and A's 1 to 3 become 3
    // to 5. Prices that were not given come out as 0.
    EXPECT_EQ(rows, (QStringList{"1 B 1 甲 10 1000 0", "2 B 2 乙 10 2000 2100", "3 A 1 一 10 100 110", "4 A 2 二 3 200 0",
                                 "5 A 3 三 10 300 0"}));
}

TEST_F(PriceGroupFileTest, RoundTrip)
{
    ASSERT_TRUE(backup({QStringLiteral("A"), QStringLiteral("B")}));
    // Also contains group C, which is neither saved nor deleted and has to come through unchanged.
    const QStringList before = table();
    {
        // One Ok for the question of each of the two deletes.
        MsgScript script{MsgScript::Ok, MsgScript::Ok};
        procKoteiGroupDelete(company, QStringLiteral("A"), kCaption);
        procKoteiGroupDelete(company, QStringLiteral("B"), kCaption);
    }
    // No overwrite is needed, because both names are free again after the deletes.
    ASSERT_TRUE(restore(false));
    QStringList after = table();
    EXPECT_EQ(after.size(), before.size());
    // Same rows under new keys 7 to 11.
    for (int i = 0; i < before.size(); ++i)
        EXPECT_EQ(after[i].section(u' ', 1), before[i].section(u' ', 1));
    // The counter stood at 6, and the five restored rows take 7 to 11; the keys in the file are
    // not reused.
    EXPECT_EQ(counter("KOTEITANKA"), 11);
}

TEST_F(PriceGroupFileTest, WithoutOverwriteASameNamedGroupStaysAsItWas)
{
    ASSERT_TRUE(backup({QStringLiteral("A"), QStringLiteral("C")}));
    {
        MsgScript script{MsgScript::Ok};
        procKoteiGroupDelete(company, QStringLiteral("C"), kCaption);
    }
    // Keeps the keys of A, so the update below edits its rows in place. The 999 marks the
    // company's version against the 100 in the copy.
    QList<TKoteiLine> changed = a;
    changed[0].prices[0] = 999;
    {
        MsgScript script;
        ASSERT_TRUE(procKoteiUpdate(company, QStringLiteral("A"), false, QStringLiteral("A"), changed, kCaption));
    }
    ASSERT_TRUE(restore(false));
    // A keeps its 999 because its name is taken, while the deleted C comes back under the next
    // key, 7.
    EXPECT_EQ(table(), (QStringList{"1 A 1 一 10 999", "2 A 2 二 3 200", "3 A 3 三 10 300", "4 B 1 甲 10 1000",
                                    "5 B 2 乙 10 2000", "7 C 1 丙 10 5"}));
}

TEST_F(PriceGroupFileTest, OverwriteLeavesExactlyTheCopysRowsAndEmployeesFollow)
{
    // The first two lines with their keys 1 and 2. Saving them as the whole of A drops its third
    // row, and 250 becomes the price the copy will hold.
    QList<TKoteiLine> two = a.mid(0, 2);
    two[1].prices[0] = 250;
    {
        // The copy is made from a two-row state of group A.
        MsgScript script;
        ASSERT_TRUE(procKoteiUpdate(company, QStringLiteral("A"), false, QStringLiteral("A"), two, kCaption));
    }
    ASSERT_TRUE(backup({QStringLiteral("A")}));
    {
        // Puts the company ahead of the copy again: the second price goes back to 200 and a third
        // row returns.
        QList<TKoteiLine> three = a;
        three[1].prices[0] = 200;
        // The row of the old key 3 was deleted above, so the line has to go in as a new one and
        // receive a new key.
        three[2].key = 0;
        MsgScript script;
        ASSERT_TRUE(procKoteiUpdate(company, QStringLiteral("A"), false, QStringLiteral("A"), three, kCaption));
    }
    // Looked up in the table, since the key was given out during the update and the list that was
    // saved is out of scope.
    const int row3 = intValue("tKoteiT", "GroupNM = 'A' AND RowID = 3", "SearchKey");
    // Adds one price of an employee. rec and col name the group row and price column it follows, 0
    // and 0 meaning none, and typed marks a price entered by hand.
    auto addPrice = [&](int syain, qint64 tanka, bool typed, int rec, int col) {
        addRow(QStringLiteral("tSKoteiT.DB"),
               {{QStringLiteral("Syain"), syain}, {QStringLiteral("RowID"), 1}, {QStringLiteral("SikyuKbn"), 0},
                {QStringLiteral("KomokuKbn"), 0}, {QStringLiteral("Komoku"), 14}, {QStringLiteral("Tanka"), double(tanka)},
                {QStringLiteral("InputKbn"), typed}, {QStringLiteral("KoteiTRec"), rec}, {QStringLiteral("KoteiTCol"), col}});
    };
    for (int key : {1, 2, 3, 4})
        addEmployee(key, 0, 0);
    addPrice(1, 300, false, row3, 1);  // follows row 3, which the copy lacks
    addPrice(2, 333, true, row3, 1);   // typed by hand
    addPrice(3, 200, false, a[1].key, 1);
    addPrice(4, 50, false, 0, 0);      // refers to nothing

    // Overwriting matches rows within the group: A's first two rows keep keys 1 and 2 and take the
    // copy's prices, and the third row is deleted. Other groups are not touched.
    ASSERT_TRUE(restore(true));
    EXPECT_EQ(table(), (QStringList{"1 A 1 一 10 100", "2 A 2 二 3 250", "4 B 1 甲 10 1000", "5 B 2 乙 10 2000",
                                    "6 C 1 丙 10 5"}));
    // Gives an employee's price as "price row/column", so that the amount and its reference are
    // compared together.
    auto price = [&](int syain) {
        const QString w = QStringLiteral("Syain = %1").arg(syain);
        return QStringLiteral("%1 %2/%3").arg(value("tSKoteiT", w, "Tanka").toDouble()).arg(intValue("tSKoteiT", w, "KoteiTRec")).arg(intValue("tSKoteiT", w, "KoteiTCol"));
    };
    // The row this price followed is gone, so both the amount and the reference are cleared.
    EXPECT_EQ(price(1), QStringLiteral("0 0/0"));
    // Loses the same reference, but an amount typed by hand is kept.
    EXPECT_EQ(price(2), QStringLiteral("333 0/0"));
    // Follows row 2, column 1, and moves with it from 200 to 250.
    EXPECT_EQ(price(3), QStringLiteral("250 2/1"));
    // Without a reference there is nothing to follow, so 50 stays.
    EXPECT_EQ(price(4), QStringLiteral("50 0/0"));
}

TEST_F(PriceGroupFileTest, AFailedSaveKeepsThePreviousCopy)
{
    ASSERT_TRUE(backup({QStringLiteral("A")}));
    QFile f(file);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QByteArray old = f.readAll();
    f.close();
    // Makes the next save fail while a good copy is already in place, as there is no longer a
    // table to read from.
    company.deleteTable(QStringLiteral("tKoteiT"));
    {
        MsgScript script;
        EXPECT_FALSE(funcKoteiBackup(company, {QStringLiteral("A")}, file, {}, kCaption));
        ASSERT_EQ(script.count(), 1);
        EXPECT_EQ(script.shown()[0].kind, MsgKind::Error);
        EXPECT_NE(script.shown()[0].text, QStringLiteral("保存が終了しました。"));
    }
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(f.readAll(), old);
    // Hidden entries are listed too: a failed save may not leave a half-written file beside the
    // old copy.
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot), QStringList{"tKoteiT.DB"});
}

TEST_F(PriceGroupFileTest, BadFilesAreRefusedBeforeAnythingChanges)
{
    // A and B give the copy five rows with keys 1 to 5 in file order. The row number in an
    // expected message therefore equals the SearchKey changed by its case.
    ASSERT_TRUE(backup({QStringLiteral("A"), QStringLiteral("B")}));
    QFile f(file);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QByteArray good = f.readAll();
    f.close();
    struct Case {
        const char* what;
        QString sql;       // run on the copy; empty: cut the file instead
        QString expected;  // the end of the message
    };
    // Eleven double-byte characters, which make 22 bytes and are too wide for either name column.
    const QString byte21 = QStringLiteral("あいうえおかきくけこさ");
    // One fault for each case, so the message can be tied to it. "repeated row" gives the second
    // row of A the RowID of its first. "injected" stores a group name containing a quote and a
    // second statement, which is refused as a name. An empty expected text means that only the
    // opening of the message is checked.
    const Case cases[] = {
        {"truncated", QString(), QString()},
        {"ColUse 11", QStringLiteral("UPDATE tKoteiT SET ColUse = 11 WHERE SearchKey = 2"), QStringLiteral("2 行目のColUse が 1～10 ではありません。")},
        {"ColUse 0", QStringLiteral("UPDATE tKoteiT SET ColUse = 0 WHERE SearchKey = 5"), QStringLiteral("5 行目のColUse が 1～10 ではありません。")},
        {"wide name", QStringLiteral("UPDATE tKoteiT SET BunruiNM = '%1' WHERE SearchKey = 1").arg(byte21), QStringLiteral("1 行目のBunruiNM が長すぎます。")},
        {"wide group", QStringLiteral("UPDATE tKoteiT SET GroupNM = '%1' WHERE SearchKey = 1").arg(byte21), QStringLiteral("1 行目のGroupNM が正しくありません。")},
        {"no group", QStringLiteral("UPDATE tKoteiT SET GroupNM = NULL WHERE SearchKey = 3"), QStringLiteral("3 行目のGroupNM が正しくありません。")},
        {"text row", QStringLiteral("UPDATE tKoteiT SET RowID = 'x' WHERE SearchKey = 1"), QStringLiteral("1 行目のRowID または ColUse が整数ではありません。")},
        {"row 0", QStringLiteral("UPDATE tKoteiT SET RowID = 0 WHERE SearchKey = 1"), QStringLiteral("1 行目のRowID が正しくありません。")},
        {"repeated row", QStringLiteral("UPDATE tKoteiT SET RowID = 1 WHERE SearchKey = 2"), QStringLiteral("2 行目のGroupNM と RowID が重複しています。")},
        {"fraction", QStringLiteral("UPDATE tKoteiT SET Tanka3 = 1.5 WHERE SearchKey = 4"), QStringLiteral("4 行目のTanka3 が正しくありません。")},
        {"negative", QStringLiteral("UPDATE tKoteiT SET Tanka1 = -1 WHERE SearchKey = 4"), QStringLiteral("4 行目のTanka1 が正しくありません。")},
        {"eight digits", QStringLiteral("UPDATE tKoteiT SET Tanka10 = 10000000 WHERE SearchKey = 4"), QStringLiteral("4 行目のTanka10 が正しくありません。")},
        {"text price", QStringLiteral("UPDATE tKoteiT SET Tanka2 = 'abc' WHERE SearchKey = 4"), QStringLiteral("4 行目のTanka2 が正しくありません。")},
        {"injected", QStringLiteral("UPDATE tKoteiT SET GroupNM = 'A''; DROP TABLE tSKoteiT; --' WHERE SearchKey = 4"), QStringLiteral("4 行目のGroupNM が正しくありません。")},
        {"no table", QStringLiteral("DROP TABLE tKoteiT"), QStringLiteral("固定単価のテーブルがありません。")},
        {"no column", QStringLiteral("ALTER TABLE tKoteiT DROP COLUMN Tanka7"), QString()},
        {"empty", QStringLiteral("DELETE FROM tKoteiT"), QStringLiteral("固定単価がありません。")},
    };
    // Taken once for the whole loop, so a change caused by any of the cases shows up at the end.
    const QStringList before = table();
    for (const Case& c : cases) {
        // Starts again from the good bytes, so faults do not add up from case to case. The
        // truncated case gets the first half of the file and is not edited with SQL, since it may
        // no longer open.
        QFile::remove(file);
        {
            QFile w(file);
            ASSERT_TRUE(w.open(QIODevice::WriteOnly));
            w.write(c.sql.isEmpty() ? good.left(good.size() / 2) : good);
        }
        if (!c.sql.isEmpty())
            tamper(c.sql);
        std::vector<TKoteiFileRow> rows;
        MsgScript script;
        EXPECT_FALSE(funcKoteiFileRead(file, rows, kCaption)) << c.what;
        // A refused file hands back no rows, not even the valid ones before the fault, so a caller
        // cannot restore part of it.
        EXPECT_TRUE(rows.empty()) << c.what;
        ASSERT_EQ(script.count(), 1) << c.what;
        EXPECT_EQ(script.shown()[0].kind, MsgKind::Error) << c.what;
        EXPECT_TRUE(script.shown()[0].text.startsWith(QStringLiteral("固定単価ファイルの内容が正しくないため、復元できません。")))
            << c.what;
        if (!c.expected.isEmpty()) {
            // The first line is the same for the whole table of cases; the row and column at fault
            // come last.
            EXPECT_EQ(script.shown()[0].lines().last(), c.expected) << c.what;
        }
    }
    EXPECT_EQ(table(), before);

    // A missing file has its own message, separate from the one for bad contents.
    QFile::remove(file);
    std::vector<TKoteiFileRow> rows;
    MsgScript script;
    EXPECT_FALSE(funcKoteiFileRead(file, rows, kCaption));
    EXPECT_EQ(script.shown().value(0).text, QStringLiteral("固定単価ファイルがありません。"));
}

}  // namespace
