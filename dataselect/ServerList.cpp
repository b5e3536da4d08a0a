/*
 * Keeps a database table in step with the company folders under RADARAR on one drive. scanServer
 * reads the directory and rebuilds the table; proposedServerFolderName reads only that table, so
 * its answer is as fresh as the last scan or creation. createServerFolder checks a typed name,
 * makes the directory and appends one row. Paths have two forms: "X:\RADARAR\name" goes into the
 * table, and paths::resolve turns it into the form used on the file system.
 */
#include "dataselect/ServerList.h"

#include "dataselect/DataCheck.h"
#include "dataselect/DataList.h"
#include "foundation/core/uGfunc.h"
#include "platform/core/cp932.h"
#include "platform/core/paths.h"
#include "platform/db/Query.h"

#include <QDir>
#include <QFileInfo>

#include <algorithm>

namespace wd::dataselect {

using namespace db;

namespace {

const QString kCannotCreate = QStringLiteral("ディレクトリの作成ができません。");

QString serverFolder(QChar drive, const QString& name)
{
    return serverRoot(drive) + QLatin1Char('\\') + name;
}

}  // namespace

QString serverRoot(QChar drive)
{
    return QString(drive.toUpper()) + QStringLiteral(":\\") + kServerFolderName;
}

QString serverDriveProblem(QChar drive)
{
    return paths::driveProblem(paths::driveDirectory(drive));
}

bool serverRootExists(QChar drive)
{
    return QFileInfo(paths::resolve(serverRoot(drive))).isDir();
}

QString serverDrives()
{
    // C goes in unchecked and first, and the loop skips it so that it is not listed twice. A
    // letter whose directory equals the common root has no mapping of its own: with only D mapped
    // the result is "CD".
    QString out = QStringLiteral("C");
    const QString root = paths::driveRoot();
    for (char c = 'A'; c <= 'Z'; ++c)
        if (c != 'C' && paths::driveDirectory(QLatin1Char(c)) != root)
            out += QLatin1Char(c);
    return out;
}

bool fitsFolderField(const QString& folder)
{
    // The limit counts bytes, not characters. "X:\RADARAR\" takes 11 of the 32, so ten double-byte
    // characters (20) still fit and eleven (22) do not.
    return cp932::canCarry(folder) && cp932::byteLength(folder) <= kFolderPathBytes;
}

void scanServer(QChar drive, QStringList* skipped)
{
    Database db = dbFolderDatabase();
    const QString root = paths::resolve(serverRoot(drive));
    if (!QFileInfo(root).isDir()) {
        if (db.tableExists(kServerListTable))
            Query(db, QStringLiteral("DELETE From \"mRadarar.db\"")).execSQL();
        return;
    }

    // Rows are gathered before the table is touched, so an error while reading a company leaves
    // the old list as it was.
    std::vector<DataListRow> rows;
    const QStringList names = QDir(root).entryList(QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name);
    for (const QString& name : names) {
        const QString folder = serverFolder(drive, name);
        if (!fitsFolderField(folder)) {
            if (skipped)
                skipped->append(name);
            continue;
        }
        if (isLockedElsewhere(folder))
            continue;
        DataListRow row;
        clearCompany(row);
        if (hasCompany(folder))
            readCompany(folder, row, 0);
        // Numbered after the skips, so keys run from 1 without gaps: of three folders with the
        // second locked, the others get 1 and 2.
        row.searchKey = int(rows.size()) + 1;
        row.holder = folder;
        rows.push_back(row);
    }

    Transaction tx(db);
    db.createTable(serverListDef(), true);
    Table list(db, kServerListTable);
    for (const DataListRow& row : rows)
        appendRow(list, row, false);
    list.close();
    tx.commit();
}

QString proposedServerFolderName(QChar drive)
{
    // The prefix "X:\RADARAR\DAT" is 14 characters long, so mid(14, 4) takes "0012" from
    // "D:\RADARAR\DAT0012". Gaps are not filled: DAT0001 and DAT0005 lead to DAT0006.
    int largest = 0;
    const Database db = dbFolderDatabase();
    if (db.tableExists(kServerListTable)) {
        Query q(db, QStringLiteral("SELECT Holder FROM mRADARAR WHERE Holder LIKE :Pattern ORDER BY Holder"));
        q.bind(QStringLiteral("Pattern"), serverFolder(drive, QStringLiteral("DAT%")));
        // The digits follow "X:\RADARAR\DAT".
        for (q.open(); !q.eof(); q.next())
            largest = std::max(largest, funcStrToInt(q.field(0).asString().mid(14, 4)));
    }
    return QStringLiteral("DAT%1").arg(largest + 1, 4, 10, QLatin1Char('0'));
}

QString serverFolderNameProblem(QChar drive, const QString& name)
{
    if (name.contains(QLatin1Char('\\')) || name.contains(QLatin1Char('/')))
        return QStringLiteral("ディレクトリ名に「\\」や「/」は使用できません。");
    if (name.contains(QLatin1String("..")))
        return QStringLiteral("ディレクトリ名に「..」は使用できません。");
    // The lists keep the path in CP932: a character that comes back as
    // another ("¥" as "\") would point the row at another folder. Control
    // characters and those a path of the system cannot hold are refused
    // with them.
    static const QString kNotInPaths = QStringLiteral("<>:\"|?*");
    const bool unfit = !cp932::canCarry(name) || std::any_of(name.begin(), name.end(), [](QChar c) {
        return c.unicode() < 0x20 || c.unicode() == 0x7F || c.category() == QChar::Other_Control || kNotInPaths.contains(c);
    });
    if (unfit)
        return QStringLiteral("ディレクトリ名に使用できない文字が含まれています。");
    if (!serverRootExists(drive))
        return kCannotCreate;
    // Whatever the name resolves to must be a folder directly in RADARAR.
    const QString root = paths::canonical(paths::resolve(serverRoot(drive)));
    // Both sides are made canonical so that the comparison sees where a link leads, not what it is
    // called.
    const QString target = paths::canonical(paths::resolve(serverFolder(drive, name)));
    if (QFileInfo(target).absolutePath() != root || target == root)
        return kCannotCreate;
    return QString();
}

bool createServerFolder(QChar drive, const QString& typed)
{
    const QString name = funcTrim(typed);
    if (name.isEmpty())
        return false;
    const QString problem = serverFolderNameProblem(drive, name);
    if (!problem.isEmpty()) {
        funcMsgDlg(problem, MsgKind::Warning);
        return false;
    }
    const QString folder = serverFolder(drive, name);
    if (!fitsFolderField(folder)) {
        funcMsgDlg(kCannotCreate, MsgKind::Warning);
        return false;
    }
    const QString native = paths::resolve(folder);
    if (QFileInfo::exists(native)) {
        funcMsgDlg(QStringLiteral("ディレクトリは既に存在しています。"), MsgKind::Warning);
        return false;
    }
    try {
        // A failed mkdir is thrown as a DbError so that it shares the message and return value of
        // a failed table write.
        if (!QDir().mkdir(native))
            throw DbError(ErrorCode::General, kCannotCreate);
        Database db = dbFolderDatabase();
        if (!db.tableExists(kServerListTable))
            db.createTable(serverListDef());
        Table list(db, kServerListTable);
        // The next key is the last row's key plus one, which relies on the rows standing in key
        // order.
        list.last();
        DataListRow row;
        clearCompany(row);
        row.searchKey = list.isEmpty() ? 1 : list[QStringLiteral("SearchKey")].asInteger() + 1;
        row.holder = folder;
        appendRow(list, row, false);
        return true;
    } catch (const DbError&) {
        funcMsgDlg(kCannotCreate, MsgKind::Warning);
        return false;
    }
}

}  // namespace wd::dataselect
