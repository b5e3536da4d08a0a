// The backup before a run, when something another user put in the data
// folder stops it: the run is told what and where, in words, and every slot
// stays as it was; a FIFO is refused at once, never waited on.
#include "engine/tests/EngineFixture.h"

#include "engine/BackupRotation.h"
#include "platform/core/safefile.h"
#include "platform/testsupport/core/CompanyDrive.h"
#include "platform/testsupport/core/PlantedFifo.h"

#include <QDir>
#include <QFile>

#include <functional>
#include <memory>

namespace wd::enginetest {
namespace {

using BackupRotation = EngineCompany;

void write(const QString& path, const QByteArray& bytes)
{
    // WriteOnly replaces what the file held. A failed ASSERT leaves this helper but not the test
    // that called it.
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(bytes);
}

TEST_F(BackupRotation, WhatStopsTheBackupIsNamedAndTheSlotsStay)
{
    const QString data = dataFolder();
    write(data + QStringLiteral("/note.txt"), "1");
    // Two backups first, so that the failing rotations below have earlier slots they could damage.
    ASSERT_TRUE(funcUpdateBeforeBackup());
    ASSERT_TRUE(funcUpdateBeforeBackup());
    const QString head = QStringLiteral("データのバックアップに失敗しました。,");
    const QString fifoPath = data + QStringLiteral("/note.fifo");
    const QString slot3 = data + QStringLiteral("/Backup03");
    struct Case {
        const char* what;
        std::function<void()> plant;
        QString message;
    } cases[] = {
        {"a FIFO among the company's files", [] {}, head + safefile::notRegularRefusal(fifoPath)},
        {"a plain file where the oldest slot belongs",
         [&] {
             // A folder standing at this path would keep the file from being opened, so it is
             // removed first.
             safefile::removeTree(slot3);
             write(slot3, "not a slot");
         },
         head + QStringLiteral("フォルダの代わりにファイルが置かれています。<%1>").arg(QDir::toNativeSeparators(slot3))},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::unique_ptr<wd::test::PlantedFifo> fifo;
        // The FIFO case has an empty plant step because its object must outlive the rotation and
        // be asked afterwards whether it was waited on.
        if (c.message.contains(QStringLiteral("note.fifo"))) {
            fifo = std::make_unique<wd::test::PlantedFifo>(fifoPath, 2000);
            ASSERT_TRUE(fifo->isValid());
        }
        c.plant();
        // Both pictures are taken after planting, so the planted entry belongs to the expected
        // state and a difference can come only from the rotation.
        const auto before = wd::test::folderSnapshot(data + QStringLiteral("/Backup01"));
        const QStringList entries = wd::test::folderEntries(data);
        TBackupRotation rotation;
        EXPECT_FALSE(rotation.rotate(company()));
        EXPECT_EQ(rotation.failureMessage(), c.message);
        EXPECT_FALSE(rotation.pending());
        EXPECT_EQ(wd::test::folderSnapshot(data + QStringLiteral("/Backup01")), before);
        EXPECT_EQ(wd::test::folderEntries(data), entries) << "nothing staged is left";
        if (fifo)
            EXPECT_FALSE(fifo->waitedOn()) << "the copy waited on the FIFO";
        // Clears the way for the next case: a FIFO still in the folder could stop the backup
        // before the blocked slot does. The removal below takes away the plain file of the second
        // case.
        fifo.reset();
        QFile::remove(slot3);
    }
}

}  // namespace
}  // namespace wd::enginetest
