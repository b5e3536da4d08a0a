// Putting the data folder back after a failed receive: only a company
// folder of the data-folder list, only from a readable copy, by a staged
// swap, with the program's connection to the company made again.
#include "foundation/controls/KeyEdit.h"
#include "foundation/core/MsgScript.h"
#include "foundation/core/gDataModule1.h"
#include "platform/core/paths.h"
#include "platform/db/Query.h"
#include "shell/LibraryCalls.h"
#include "shell/gMain.h"
#include "shell/tests/ProgramFixture.h"

#include <QDir>
#include <QFile>

using namespace wd;
using test::Installation;

namespace {

int employees(const QString& folder)
{
    db::Query q(db::Database(folder), QStringLiteral("SELECT COUNT(*) FROM \"mSyain.DB\""));
    q.open();
    return q.field(0).asInteger();
}

TEST(ReceiveRoad, TheCopyIsPutBackOnlyIntoAListedCompanyFolderAndOnlyWhenReadable)
{
    Installation inst;
    const QString company = inst.makeCompany();
    storeOperatorPassword(inst.keltonDb(), QStringLiteral("5903"), QStringLiteral("admin1"));
    test::whenModal<TfmOperator>([](TfmOperator* d) {
        d->kedtOpCode->setText(QStringLiteral("5903"));
        d->kedtPassword->setText(QStringLiteral("admin1"));
        d->btnOkClick();
    });
    ASSERT_EQ(inst.start(), StartState::Ready);
    const QString dataPas = QStringLiteral("\\Holdra\\Kelton\\DB\\DAT001");
    const QString backup = paths::resolve(QStringLiteral("\\Holdra\\Kelton\\Mt_bak"));
    inst.drive.closeLater(backup);

    MsgScript script;
    // No readable copy: refused, the folder as it was.
    QDir().mkpath(backup);
    EXPECT_FALSE(funcMtBakRestore(dataPas));
    EXPECT_EQ(employees(company), 0);

    // The copy from before the receive, then what the receive changed.
    db::backupFile(company, backup);
    QFile marker(company + QStringLiteral("/received.txt"));
    ASSERT_TRUE(marker.open(QIODevice::WriteOnly));
    marker.close();
    db::Query(db::Database(company), QStringLiteral("INSERT INTO \"mSyain.DB\" (SearchKey) VALUES (1)")).execSQL();
    ASSERT_EQ(employees(company), 1);
    EXPECT_TRUE(funcMtBakRestore(dataPas));
    EXPECT_EQ(employees(company), 0);
    EXPECT_FALSE(QFile::exists(company + QStringLiteral("/received.txt")));
    EXPECT_TRUE(dmDataModule1->isKeltonConnected());

    // A folder outside the list is never touched.
    const QString outside = paths::resolve(QStringLiteral("\\Holdra\\Kelton\\Other"));
    QDir().mkpath(outside);
    QFile keep(outside + QStringLiteral("/keep.txt"));
    ASSERT_TRUE(keep.open(QIODevice::WriteOnly));
    keep.close();
    EXPECT_FALSE(funcMtBakRestore(QStringLiteral("\\Holdra\\Kelton\\Other")));
    EXPECT_TRUE(QFile::exists(outside + QStringLiteral("/keep.txt")));

    ASSERT_EQ(script.count(), 2);
    EXPECT_TRUE(script.shown().at(0).text.contains(QStringLiteral("Mt_bak")));
    EXPECT_EQ(script.shown().at(1).text, QStringLiteral("受信したデータのフォルダが正しくありません。"));
}

}  // namespace
