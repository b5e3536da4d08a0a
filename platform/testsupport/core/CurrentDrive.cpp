/*
 * Redirects WAGEDESK_DRIVE to a test's root and undoes it on destruction. The constructor saves
 * the variable and the aliases before changing either; the destructor closes the connections below
 * the root first, then restores both.
 */
#include "platform/testsupport/core/CurrentDrive.h"

#include "platform/db/Database.h"

#include <QDir>
#include <QDirIterator>
#include <QStringList>

namespace wd::test {

namespace {

const QStringList kAliases = {QStringLiteral("Kelton"), QStringLiteral("KeltonHolder"), QStringLiteral("KeltonKubun")};

}  // namespace

CurrentDrive::CurrentDrive(const QString& root, const QString& installedTables)
    : root_(root), oldDrive_(qgetenv("WAGEDESK_DRIVE"))
{
    // An alias that is not set gets no entry here, which tells the destructor to remove it instead
    // of restoring a value.
    for (const QString& a : kAliases)
        if (db::isAlias(a))
            oldAliases_.insert(a, db::aliasFolder(a));
    qputenv("WAGEDESK_DRIVE", root.toLocal8Bit());
    if (!installedTables.isEmpty())
        db::setAlias(QStringLiteral("KeltonKubun"), installedTables);
}

CurrentDrive::~CurrentDrive()
{
    // Every connection into the drive goes before its files may.
    QStringList folders{root_};
    QDirIterator it(root_, QDir::Dirs | QDir::NoDotAndDotDot | QDir::Hidden, QDirIterator::Subdirectories);
    while (it.hasNext())
        folders.append(it.next());
    // The try is inside the loop, so a folder that fails to close does not keep the rest open.
    for (const QString& f : folders) {
        try {
            db::closeFolder(f);
        } catch (...) {
            // A transaction left open by a failed test; the files go anyway.
        }
    }
    for (const QString& a : kAliases) {
        if (oldAliases_.contains(a))
            db::setAlias(a, oldAliases_.value(a));
        else
            db::removeAlias(a);
    }
    if (oldDrive_.isNull())
        qunsetenv("WAGEDESK_DRIVE");
    else
        qputenv("WAGEDESK_DRIVE", oldDrive_);
}

}  // namespace wd::test
