/*
 * Checks how operator passwords are stored and compared, and how the operator table is created,
 * read and changed. A clear password goes through protectPassword into the Password column, and
 * checkPassword or passwordMatches later holds a typed one against the stored text. The table
 * tests work in the DB folder of a TempDrive, where Setup.ini has to be in place before
 * funcCreateOperatorTbl takes the administrator's first password from it.
 */
#include "platform/db/Table.h"
#include "shell/OperatorPassword.h"
#include "shell/OperatorTable.h"
#include "shell/tests/ShellFixture.h"

#include <gtest/gtest.h>

using namespace wd;

TEST(OperatorPassword, MatchesWithoutRegardToLetterCaseAndNeverStoresTheClearText)
{
    const QString stored = protectPassword(QStringLiteral("AbC12x"));
    EXPECT_TRUE(isProtectedPassword(stored));
    // The search ignores letter case, so a stored text holding the password folded to abc12x or
    // ABC12X would be caught too.
    EXPECT_FALSE(stored.contains(QStringLiteral("AbC12x"), Qt::CaseInsensitive));
    struct Case {
        const char* typed;
        PasswordCheck expected;
    };
    // Only letter case is forgiven. A missing last character, a trailing space and an empty entry
    // are mismatches, so the typed text must not be trimmed before the comparison.
    const Case cases[] = {
        {"AbC12x", PasswordCheck::Match},
        {"abc12x", PasswordCheck::Match},
        {"ABC12X", PasswordCheck::Match},
        {"abc12", PasswordCheck::Mismatch},
        {"abc12x ", PasswordCheck::Mismatch},
        {"", PasswordCheck::Mismatch},
    };
    for (const Case& c : cases)
        EXPECT_EQ(checkPassword(QString::fromLatin1(c.typed), stored), c.expected) << c.typed;
}

TEST(OperatorPassword, EachProtectionHasItsOwnSalt)
{
    const QString a = protectPassword(QStringLiteral("same"));
    const QString b = protectPassword(QStringLiteral("same"));
    // Equal passwords give different stored texts, so two stored texts can't be compared to find
    // out whether the passwords are the same.
    EXPECT_NE(a, b);
    EXPECT_TRUE(passwordMatches(QStringLiteral("SAME"), a));
    EXPECT_TRUE(passwordMatches(QStringLiteral("same"), b));
}

TEST(OperatorPassword, ClearPasswordsOfAnOlderTableMatchOnceForRewriting)
{
    // MatchClear tells the caller that the entry was right but the stored text is still clear.
    EXPECT_EQ(checkPassword(QStringLiteral("PASS"), QStringLiteral("pass")), PasswordCheck::MatchClear);
    EXPECT_EQ(checkPassword(QStringLiteral("pass2"), QStringLiteral("pass")), PasswordCheck::Mismatch);
    // An empty stored password counts as clear text and is matched by an empty entry, which
    // against a protected password is a mismatch.
    EXPECT_EQ(checkPassword(QString(), QString()), PasswordCheck::MatchClear);
}

TEST(OperatorTable, FreshTableHoldsOnlyTheAdministratorWithTheInstallationPassword)
{
    test::TempDrive drive;
    const QString dbFolder = drive.folder(QStringLiteral("DB"));
    drive.writeFile(QStringLiteral("InitDat/Setup.ini"), "[Admin]\nPassword=First99\n");

    ASSERT_TRUE(funcCreateOperatorTbl());
    db::Database keltonDb(dbFolder);
    const QList<OperatorRow> rows = readOperators(keltonDb);
    ASSERT_EQ(rows.size(), 1);
    EXPECT_EQ(rows[0].opCode, QStringLiteral("5903"));
    EXPECT_EQ(rows[0].opName, QStringLiteral("システム管理者"));
    EXPECT_EQ(rows[0].jobLevel, 4);
    EXPECT_FALSE(rows[0].mnAdmin);
    EXPECT_TRUE(isProtectedPassword(rows[0].password));
    EXPECT_TRUE(passwordMatches(QStringLiteral("first99"), rows[0].password));
    EXPECT_TRUE(adminHasDefaultPassword(keltonDb));
    // The table itself knows the first password is still in force, however
    // Setup.ini fares afterwards.
    drive.writeFile(QStringLiteral("InitDat/Setup.ini"), "damaged");
    EXPECT_TRUE(adminHasDefaultPassword(keltonDb));

    // A second creation leaves the table alone.
    ASSERT_TRUE(storeOperatorPassword(keltonDb, QStringLiteral("5903"), QStringLiteral("Changed1")));
    ASSERT_TRUE(funcCreateOperatorTbl());
    EXPECT_EQ(readOperators(keltonDb).size(), 1);
    EXPECT_FALSE(adminHasDefaultPassword(keltonDb));
    EXPECT_TRUE(passwordMatches(QStringLiteral("changed1"), readOperators(keltonDb)[0].password));
    // A code without a row gives false; no operator is added for it.
    EXPECT_FALSE(storeOperatorPassword(keltonDb, QStringLiteral("0001"), QStringLiteral("x")));
}

TEST(OperatorTable, DefinitionKeepsCodesUniqueAndThePasswordColumnWideEnough)
{
    const db::TableDef def = operatorTableDef();
    ASSERT_NE(def.field(QStringLiteral("Password")), nullptr);
    // The width is measured against the protected form of a ten-character password, not the ten
    // characters typed, so a longer protected format needs a wider column.
    EXPECT_GE(def.field(QStringLiteral("Password"))->size, protectPassword(QStringLiteral("0123456789")).size());
    ASSERT_EQ(def.indexes.size(), 2u);
    EXPECT_EQ(def.indexes[1].name, QStringLiteral("OpCodeIndex"));
    EXPECT_EQ(def.indexes[1].kind, db::IndexKind::Unique);

    test::TempDrive drive;
    db::Database keltonDb(drive.folder(QStringLiteral("DB")));
    createOperatorTable(keltonDb);
    db::Table t(keltonDb, QStringLiteral("mOperator.db"));
    t.append();
    t[QStringLiteral("OpCode")].setAsString(QStringLiteral("5903"));
    // createOperatorTable has already put in 5903, so the unique index refuses this second row
    // when it is posted.
    EXPECT_THROW(t.post(), db::DbError);
    t.cancel();
}
