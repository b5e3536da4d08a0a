/*
 * Records the three backup slots of a data folder before an operation and checks afterwards that
 * they either stayed as they were or moved on by one. The record holds the bytes of the slot files
 * and the rows of the live tables. The later check reads the slots again and compares: older slots
 * byte for byte, the newest one by its rows. Database folders are closed after use.
 */
#include "platform/testsupport/core/BackupSlots.h"

#include "platform/db/Database.h"
#include "platform/db/Query.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QRegularExpression>
#include <gtest/gtest.h>

namespace wd::test {

namespace {

const char* const kSlotNames[] = {"Backup01", "Backup02", "Backup03"};

}  // namespace

// Keys are paths below the data folder with a leading slash, such as "/Backup01/name"; the check
// of moved slots counts on that form. A slot that does not exist adds nothing.
QMap<QString, QByteArray> slotFiles(const QString& dataFolder)
{
    QMap<QString, QByteArray> files;
    for (const char* slot : kSlotNames) {
        const QString folder = dataFolder + QLatin1Char('/') + QLatin1String(slot);
        db::closeFolder(folder);
        QDirIterator it(folder, QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
        while (it.hasNext()) {
            const QString path = it.next();
            QFile f(path);
            if (f.open(QIODevice::ReadOnly))
                files.insert(path.mid(dataFolder.size()), f.readAll());
        }
    }
    return files;
}

// Each row becomes one line, "table|cell|cell", with tables by name and rows by rowid, so two
// equal databases give equal lists.
QStringList tableRows(const db::Database& db)
{
    QStringList lines;
    QStringList names = db.tableNames();
    names.sort();
    for (const QString& name : names) {
        db::Query q(db, QStringLiteral("SELECT * FROM \"%1\" ORDER BY _rowid_").arg(name));
        for (q.open(); !q.eof(); q.next()) {
            QStringList cells;
            for (int c = 0; c < q.fieldCount(); ++c)
                cells << q.field(c).asString();
            lines << name + QLatin1Char('|') + cells.join(QLatin1Char('|'));
        }
    }
    return lines;
}

QStringList tableRows(const QString& folder)
{
    // The temporary Database is gone at the end of this statement, before its folder is closed.
    const QStringList lines = tableRows(db::Database(folder));
    db::closeFolder(folder);
    return lines;
}

SlotsBefore slotsBefore(const QString& dataFolder)
{
    return {slotFiles(dataFolder), tableRows(dataFolder)};
}

void copyTree(const QString& from, const QString& to)
{
    QDir().mkpath(to);
    QDirIterator it(from, QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        // The rest of the path brings its own slash, so from is given without one at its end.
        const QString target = to + path.mid(from.size());
        if (it.fileInfo().isDir())
            QDir().mkpath(target);
        else
            QFile::copy(path, target);
    }
}

void expectSlotsSettled(const QString& dataFolder, const SlotsBefore& before, bool rotated)
{
    // Read before the integrity check below opens any slot, so these are the bytes the operation
    // left.
    const QMap<QString, QByteArray> now = slotFiles(dataFolder);
    EXPECT_EQ(QDir(dataFolder)
                  .entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot)
                  .filter(QRegularExpression(QStringLiteral("^\\."))),
              QStringList());
    for (const char* slot : kSlotNames) {
        const QString folder = dataFolder + QLatin1Char('/') + QLatin1String(slot);
        // A slot not filled yet has no tables file and is passed over.
        if (QFileInfo::exists(folder + QLatin1Char('/') + QLatin1String(db::kTablesFileName))) {
            EXPECT_EQ(db::Database(folder).checkIntegrity(), QStringList()) << slot;
            db::closeFolder(folder);
        }
    }
    if (!rotated) {
        EXPECT_EQ(now, before.files);
        return;
    }
    // Backup03 has no slot to move to, so its old files are not looked for.
    for (auto it = before.files.begin(); it != before.files.end(); ++it) {
        if (it.key().startsWith(QLatin1String("/Backup03/")))
            continue;
        QString moved = it.key();
        // Index 8 is the slot's digit, so "/Backup01/x" is looked up as "/Backup02/x".
        moved[8] = QChar(moved[8].unicode() + 1);  // "/Backup0n/"
        EXPECT_EQ(now.value(moved), it.value()) << moved.toStdString();
    }
    EXPECT_EQ(tableRows(dataFolder + QStringLiteral("/Backup01")), before.tables);
}

}  // namespace wd::test
