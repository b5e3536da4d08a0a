// Whether an entry wizard goes on past its processing dialog.
#include "platform/db/Database.h"
#include "platform/db/DbError.h"
#include "platform/db/Table.h"
#include "schema/CompanySchema.h"
#include "shell/gMain.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace wd;

TEST(ProcessingOpen, AMonthOrRoundInProcessThatIsNotClosed)
{
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    {
        // The inner block ends the life of the table and database objects before closeFolder is
        // called, which in turn comes before QTemporaryDir removes the folder.
        db::Database company(folder.path());
        // A missing tKakutei table is an error and throws, unlike a missing row, which only gives
        // false.
        EXPECT_THROW(funcProcessingOpen(company, ClosingKind::Salary, 4), db::DbError);
        company.createTable(schema::tableDef(QStringLiteral("tKakutei")));
        // A company without its row of flags goes no further.
        EXPECT_FALSE(funcProcessingOpen(company, ClosingKind::Salary, 4));

        db::Table t(company, QStringLiteral("tKakutei.DB"));
        t.append();
        t[QStringLiteral("SearchKey")].setAsInteger(1);
        // Only salary month 3 and bonus round 1 are marked closed. The flags left unwritten, such
        // as KyuyoKakutei4, have to read as not closed.
        t[QStringLiteral("KyuyoKakutei3")].setAsBoolean(true);
        t[QStringLiteral("SyoyoKakutei1")].setAsBoolean(true);
        t.post();
        struct Case {
            ClosingKind kind;
            int number;
            bool open;
        };
        // Number 0 means that no month or round is in process, so it gives false although no
        // closed flag is set for it.
        const Case cases[] = {{ClosingKind::Salary, 4, true}, {ClosingKind::Salary, 3, false},
                              {ClosingKind::Salary, 0, false}, {ClosingKind::Bonus, 2, true},
                              {ClosingKind::Bonus, 1, false},  {ClosingKind::Bonus, 0, false}};
        for (const Case& c : cases)
            EXPECT_EQ(funcProcessingOpen(company, c.kind, c.number), c.open) << int(c.kind) << ' ' << c.number;
    }
    db::closeFolder(folder.path());
}
