#include "schema/tests/SeedFixture.h"

#include "platform/core/cp932.h"
#include "platform/db/Query.h"

#include <QDirIterator>

namespace wd::schema::fixture {

void TestDrive::writeInitFile(const QString& name, const QString& text) const
{
    QFile f(initDat() + QLatin1Char('/') + name);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    QString crlf = text;
    crlf.replace(QLatin1String("\n"), QLatin1String("\r\n"));
    f.write(cp932::encode(crlf));
}

QMap<QString, QByteArray> folderSnapshot(const QString& folder)
{
    QMap<QString, QByteArray> files;
    QDirIterator it(folder, QDir::Files | QDir::Hidden | QDir::Dirs | QDir::NoDotAndDotDot,
                    QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        QFile f(path);
        const QString rel = QDir(folder).relativeFilePath(path);
        if (it.fileInfo().isDir())
            files.insert(rel + QLatin1Char('/'), QByteArray());
        else if (f.open(QIODevice::ReadOnly))
            files.insert(rel, f.readAll());
    }
    return files;
}

QVariant valueOf(const db::Database& db, const QString& table, const QString& where, const QString& field)
{
    db::Query q(db, QStringLiteral("SELECT \"%1\" FROM \"%2\"%3").arg(field, table, where.isEmpty() ? QString() : QStringLiteral(" WHERE ") + where));
    q.open();
    return q.eof() ? QVariant() : q.field(0).value();
}

int rowCount(const db::Database& db, const QString& table, const QString& where)
{
    db::Query q(db, QStringLiteral("SELECT COUNT(*) FROM \"%1\"%2").arg(table, where.isEmpty() ? QString() : QStringLiteral(" WHERE ") + where));
    q.open();
    return q.field(0).asInteger();
}

}  // namespace wd::schema::fixture
