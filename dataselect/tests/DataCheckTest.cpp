#include "dataselect/DataCheck.h"
#include "dataselect/tests/PickerFixture.h"
#include "foundation/core/MsgScript.h"
#include "foundation/core/uGfunc.h"
#include "outside/numseal/client/KeyMark.h"
#include "outside/numseal/numseal.h"
#include "platform/core/paths.h"
#include "platform/core/cp932.h"
#include "platform/core/dynlib.h"

#include <QFileInfo>

namespace wd::dataselect::test {

using namespace db;

class DataCheckTest : public PickerTest {
protected:
    void SetUp() override
    {
        PickerTest::SetUp();
        folder = localSlotFolder(1);
        makeCompany(folder);
        operatorCaller.opCode = QStringLiteral("0001");
        operatorCaller.level = 1;
        admin.opCode = QStringLiteral("5903");
        admin.level = kAdministratorLevel;
    }

    QString lockFile() const { return native(folder) + QStringLiteral("/PARADOX.LCK"); }
    void writeStaleLock(const QString& dir) { writeFile(dir + QStringLiteral("/PARADOX.LCK"), "gone\tsomeone\t99999\n"); }

    QString folder;
    Caller operatorCaller;
    Caller admin;
};

TEST_F(DataCheckTest, AFolderNobodyUsesPasses)
{
    MsgScript script;
    EXPECT_TRUE(funcDataLockCheck(folder, operatorCaller));
    // A folder that does not exist yet is free too.
    EXPECT_TRUE(funcDataLockCheck(localSlotFolder(2), operatorCaller));
    EXPECT_EQ(script.count(), 0);
}

TEST_F(DataCheckTest, OwnInUseRowPasses)
{
    addInUseRow(folder, computerName(), QStringLiteral("0001"), QStringLiteral("山田"));
    MsgScript script;
    // Held open by this program meanwhile, as the shell holds its folder.
    Database open(native(folder));
    EXPECT_TRUE(funcDataLockCheck(folder, operatorCaller));
    EXPECT_EQ(script.count(), 0);
}

TEST_F(DataCheckTest, LongComputerNamesCompareAsTheRowHoldsThem)
{
    InUseRow row {QStringLiteral("0001"), QString(), QString(), cp932::leftBytes(computerName(), 20)};
    EXPECT_TRUE(isOwnRow(row, QStringLiteral("0001")));
    EXPECT_TRUE(isOwnRow(row, QStringLiteral(" 0001 ")));
    EXPECT_FALSE(isOwnRow(row, QStringLiteral("0002")));
    row.pcName = QStringLiteral("elsewhere");
    EXPECT_FALSE(isOwnRow(row, QStringLiteral("0001")));
}

TEST_F(DataCheckTest, AFolderInUseOnAnotherWorkstationIsRefused)
{
    struct Case {
        const char* pc;  // nullptr: this computer
        const char* op;
        const char* name;
    };
    const Case cases[] = {{"KEIRI-PC2", "0001", "山田"}, {"KEIRI-PC2", "0003", "佐藤"}, {nullptr, "0003", "佐藤"}};
    for (const Case& c : cases) {
        const QString pc = c.pc ? QString::fromUtf8(c.pc) : computerName();
        SCOPED_TRACE(pc.toStdString() + " " + c.op);
        Database(native(folder)).emptyTable(QStringLiteral("mOpInf"));
        addInUseRow(folder, pc, QString::fromUtf8(c.op), QString::fromUtf8(c.name));
        ForeignHolder other(native(folder), QStringLiteral("KEIRI-PC2"));

        MsgScript script;
        EXPECT_FALSE(funcDataLockCheck(folder, operatorCaller));
        ASSERT_EQ(script.count(), 1);
        EXPECT_EQ(script.shown().at(0).kind, MsgKind::Error);
        EXPECT_EQ(script.shown().at(0).text,
                  QStringLiteral("現在使用中のデータです。\n\n[") + pc + QStringLiteral("]-[") + QString::fromUtf8(c.op)
                      + QStringLiteral(":") + QString::fromUtf8(c.name) + QStringLiteral("]"));
        EXPECT_EQ(inUseRows(folder), 1);
    }
}

TEST_F(DataCheckTest, EveryInUseRowIsRead)
{
    addInUseRow(folder, computerName(), QStringLiteral("0001"), QStringLiteral("山田"), 1);
    addInUseRow(folder, QStringLiteral("SOUMU-PC"), QStringLiteral("0009"), QStringLiteral("鈴木"), 2);
    ForeignHolder other(native(folder), QStringLiteral("SOUMU-PC"));
    MsgScript script;
    EXPECT_FALSE(funcDataLockCheck(folder, operatorCaller));
    ASSERT_EQ(script.count(), 1);
    EXPECT_EQ(script.shown().at(0).lines().at(2), QStringLiteral("[SOUMU-PC]-[0009:鈴木]"));
}

TEST_F(DataCheckTest, AnInUseRowOfAnEndedProgramIsStale)
{
    addInUseRow(folder, QStringLiteral("SOUMU-PC"), QStringLiteral("0009"), QStringLiteral("鈴木"));
    {
        // An operator is told, nothing is cleared.
        MsgScript script;
        EXPECT_FALSE(funcDataLockCheck(folder, operatorCaller));
        ASSERT_EQ(script.count(), 1);
        const QStringList lines = script.shown().at(0).lines();
        EXPECT_EQ(lines.at(0), QStringLiteral("現在使用中のデータです。"));
        EXPECT_EQ(lines.at(2), QStringLiteral("[SOUMU-PC]-[0009:鈴木]"));
        EXPECT_EQ(lines.at(4), QStringLiteral("このデータを使用していたプログラムは既に終了しています。"));
        EXPECT_EQ(inUseRows(folder), 1);
    }
    {
        // An administrator who declines leaves the row.
        MsgScript script {MsgScript::Cancel};
        EXPECT_FALSE(funcDataLockCheck(folder, admin));
        ASSERT_EQ(script.count(), 1);
        EXPECT_EQ(script.shown().at(0).kind, MsgKind::Confirmation);
        EXPECT_EQ(inUseRows(folder), 1);
    }
    {
        MsgScript script {MsgScript::Ok};
        addInUseRow(folder, computerName(), QStringLiteral("5903"), QStringLiteral("管理者"), 2);
        EXPECT_TRUE(funcDataLockCheck(folder, admin));
        EXPECT_EQ(script.count(), 1);
        // The administrator's own row stays.
        EXPECT_EQ(inUseRows(folder), 1);
    }
}

// This workstation's row of another operator, left by a program that ended
// (a crash, a power cut): the administrator may clear it, and then the folder
// passes; an operator is told and nothing is cleared.
TEST_F(DataCheckTest, AStaleRowOfThisWorkstationAndAnotherOperatorIsCleared)
{
    addInUseRow(folder, computerName(), QStringLiteral("0009"), QStringLiteral("鈴木"));
    {
        MsgScript script;
        EXPECT_FALSE(funcDataLockCheck(folder, operatorCaller));
        ASSERT_EQ(script.count(), 1);
        EXPECT_EQ(script.shown().at(0).lines().at(2), QStringLiteral("[") + computerName() + QStringLiteral("]-[0009:鈴木]"));
        EXPECT_EQ(inUseRows(folder), 1);
    }
    MsgScript script {MsgScript::Ok};
    EXPECT_TRUE(funcDataLockCheck(folder, admin));
    ASSERT_EQ(script.count(), 1);
    EXPECT_EQ(script.shown().at(0).kind, MsgKind::Confirmation);
    EXPECT_EQ(inUseRows(folder), 0);
}

TEST_F(DataCheckTest, AFolderHeldElsewhereWithoutRowsIsLocked)
{
    ForeignHolder other(native(folder), QStringLiteral("KEIRI-PC2"));
    MsgScript script;
    EXPECT_FALSE(funcDataLockCheck(folder, admin));
    ASSERT_EQ(script.count(), 1);
    EXPECT_TRUE(script.shown().at(0).text.startsWith(QStringLiteral("このデータは他のユーザーによって処理されているか、又は\n")));
    EXPECT_TRUE(QFileInfo::exists(lockFile()));
}

TEST_F(DataCheckTest, AStaleLockOfALocalSlotMayBeRemoved)
{
    writeStaleLock(native(folder));
    {
        MsgScript script {MsgScript::Cancel};
        EXPECT_FALSE(funcDataLockCheck(folder, operatorCaller));
        ASSERT_EQ(script.count(), 1);
        EXPECT_EQ(script.shown().at(0).text, QStringLiteral("データがロックされています。\n\nデータロックを解除しますか。\n\n"));
        EXPECT_TRUE(QFileInfo::exists(lockFile()));
    }
    MsgScript script {MsgScript::Ok};
    EXPECT_TRUE(funcDataLockCheck(folder, operatorCaller));
    EXPECT_EQ(script.count(), 1);
    EXPECT_FALSE(QFileInfo::exists(lockFile()));
}

TEST_F(DataCheckTest, AStaleLockOfAServerFolderIsNotTouched)
{
    QTemporaryDir server;
    paths::setDriveDirectory(QLatin1Char('X'), server.path());
    const QString serverFolder = QStringLiteral("X:\\RADARAR\\DAT0001");
    makeCompany(serverFolder);
    writeStaleLock(native(serverFolder));
    MsgScript script {MsgScript::Ok};
    EXPECT_FALSE(funcDataLockCheck(serverFolder, admin));
    ASSERT_EQ(script.count(), 1);
    EXPECT_EQ(script.shown().at(0).kind, MsgKind::Error);
    EXPECT_TRUE(script.shown().at(0).text.endsWith(QStringLiteral("給与ツールのロック解除を行ってください。")));
    EXPECT_TRUE(QFileInfo::exists(native(serverFolder) + QStringLiteral("/PARADOX.LCK")));
    closeFolder(native(serverFolder));
    paths::setDriveDirectory(QLatin1Char('X'), QString());
}

TEST_F(DataCheckTest, MyNumberUseAndPassword)
{
    const DynLib lib(QStringLiteral("numseal"));
    ASSERT_TRUE(lib.isLoaded()) << lib.errorText().toStdString();
    ASSERT_EQ(lib.function<numseal_create_key_fn>(numseal::kCreateKeySymbol)(), 1);
    char stored[numseal::kOutputSize] = {};
    char keep[numseal::kBuffer2Size] = {};
    lib.function<P_Check1_fn>(numseal::kCheckSymbol)("pass1234", numseal::kEncipher, stored, keep);
    {
        Table k(Database(native(folder)), QStringLiteral("mKaisya"));
        k.first();
        k.edit();
        k[QStringLiteral("MNUse")].setAsBoolean(true);
        k[QStringLiteral("MNPW")].setAsString(QString::fromLatin1(stored));
        k.post();
    }
    QString password;
    EXPECT_TRUE(funcMNCheck(folder, &password));
    EXPECT_EQ(password, QStringLiteral("pass1234"));
    EXPECT_TRUE(funcMNCheck(folder));

    makeCompany(localSlotFolder(2));
    EXPECT_FALSE(funcMNCheck(localSlotFolder(2), &password));
    EXPECT_TRUE(password.isEmpty());

    // A folder without a company is reported and counts as without.
    QDir().mkpath(native(localSlotFolder(3)));
    MsgScript script;
    EXPECT_FALSE(funcMNCheck(localSlotFolder(3)));
    ASSERT_EQ(script.count(), 1);
    EXPECT_EQ(script.shown().at(0).lines().at(0), QStringLiteral("データ選択(funcMNCheck)"));
}

// A folder records the key its sealed values open with when it is first
// chosen; chosen on a workstation of another key, it says what to do.
TEST_F(DataCheckTest, TheFolderKeyIsRecordedAndAnotherOneTold)
{
    const DynLib lib(QStringLiteral("numseal"));
    const auto createKey = lib.function<numseal_create_key_fn>(numseal::kCreateKeySymbol);
    ASSERT_EQ(createKey(), 1);
    char stored[numseal::kOutputSize] = {};
    char keep[numseal::kBuffer2Size] = {};
    lib.function<P_Check1_fn>(numseal::kCheckSymbol)("pass1234", numseal::kEncipher, stored, keep);
    // Stores the password sealed under the first key as the company's.
    const auto storeSealed = [&](const QString& company) {
        Table k(Database(native(company)), QStringLiteral("mKaisya"));
        k.first();
        k.edit();
        k[QStringLiteral("MNPW")].setAsString(QString::fromLatin1(stored));
        k.post();
    };
    storeSealed(folder);
    const QString office = keymark::installationFingerprint();
    {
        MsgScript script;
        funcSealKeyCheck(folder);
        EXPECT_EQ(script.count(), 0);
        EXPECT_EQ(keymark::folderFingerprint(native(folder)), office);
    }
    // Another key: told, and the mark stays the office's.
    ASSERT_TRUE(QFile::remove(paths::productFolder() + QStringLiteral("/numseal.key")));
    ASSERT_EQ(createKey(), 1);
    makeCompany(localSlotFolder(2));
    storeSealed(localSlotFolder(2));
    for (const QString& f : {folder, localSlotFolder(2)}) {
        MsgScript script;
        funcSealKeyCheck(f);
        ASSERT_EQ(script.count(), 1);
        EXPECT_EQ(script.shown().at(0).kind, MsgKind::Warning);
        EXPECT_TRUE(script.shown().at(0).text.contains(QStringLiteral("--import-key")));
    }
    EXPECT_EQ(keymark::folderFingerprint(native(folder)), office);
    EXPECT_EQ(keymark::folderFingerprint(native(localSlotFolder(2))), QString()) << "nothing to tell it by";
}

}  // namespace wd::dataselect::test
