#include "shell/OperatorTable.h"

#include "foundation/core/uGfunc.h"
#include "platform/core/dynlib.h"
#include "platform/core/paths.h"
#include "platform/core/profile.h"
#include "platform/db/Table.h"
#include "shell/OperatorPassword.h"

#include <exception>

namespace wd {

namespace {

QString setupPasswordIn(const QString& iniPath)
{
    return profile::readString(iniPath, QStringLiteral("Admin"), QStringLiteral("Password"));
}

}  // namespace

db::TableDef operatorTableDef()
{
    using namespace db;
    // The password column holds the protected form (about a hundred
    // characters), so it is far wider than the ten characters typed.
    return {QString::fromLatin1(kOperatorTable),
            {fAutoInc(QStringLiteral("SearchKey")), fString(QStringLiteral("OpCode"), 4),
             fString(QStringLiteral("OpName"), 16), fInteger(QStringLiteral("JobLevel")),
             fString(QStringLiteral("Password"), 128), fBoolean(QStringLiteral("MNAdmin")),
             fBoolean(QStringLiteral("PwChanged"))},
            {{QStringLiteral("PrimaryIndex"), {QStringLiteral("SearchKey")}, IndexKind::Primary},
             {QStringLiteral("OpCodeIndex"), {QStringLiteral("OpCode")}, IndexKind::Unique}}};
}

QString defaultAdminPassword()
{
    QString pw = setupPasswordIn(paths::resolve(QStringLiteral("\\Holdra\\Kelton\\InitDat\\Setup.ini")));
    if (pw.isEmpty())
        pw = setupPasswordIn(libraryFolder() + QStringLiteral("/install/InitDat/Setup.ini"));
    return pw;
}

void createOperatorTable(const db::Database& keltonDb)
{
    if (keltonDb.tableExists(QString::fromLatin1(kOperatorTable)))
        return;
    QString password;
    try {
        password = protectPassword(defaultAdminPassword());
    } catch (const std::exception& e) {
        throw db::DbError(db::ErrorCode::General, QString::fromLocal8Bit(e.what()));
    }
    db::Database d = keltonDb;
    db::Transaction tx(d);
    d.createTable(operatorTableDef());
    db::Table t(keltonDb, QString::fromLatin1(kOperatorTable));
    t.append();
    t[QStringLiteral("OpCode")].setAsString(QString::fromLatin1(kAdminOpCode));
    t[QStringLiteral("OpName")].setAsString(QStringLiteral("システム管理者"));
    t[QStringLiteral("JobLevel")].setAsInteger(kAdminJobLevel);
    t[QStringLiteral("Password")].setAsString(password);
    t[QStringLiteral("PwChanged")].setAsBoolean(false);
    t.post();
    t.close();
    tx.commit();
}

bool funcCreateOperatorTbl()
{
    try {
        createOperatorTable(db::Database(QString::fromLatin1(kOperatorFolder)));
        return true;
    } catch (const db::DbError& e) {
        procDBEngineError(e, QStringLiteral("メイン"), QStringLiteral("funcCreateOperatorTbl"));
    }
    return false;
}

QList<OperatorRow> readOperators(const db::Database& keltonDb)
{
    QList<OperatorRow> rows;
    db::Table t(keltonDb, QString::fromLatin1(kOperatorTable));
    const bool hasMn = t.findField(QStringLiteral("MNAdmin")).isValid();
    for (t.first(); !t.eof(); t.next()) {
        OperatorRow r;
        r.opCode = t[QStringLiteral("OpCode")].asString();
        r.opName = t[QStringLiteral("OpName")].asString();
        r.jobLevel = t[QStringLiteral("JobLevel")].asInteger();
        r.password = t[QStringLiteral("Password")].asString();
        r.mnAdmin = hasMn && t[QStringLiteral("MNAdmin")].asBoolean();
        rows.append(r);
    }
    return rows;
}

bool adminHasDefaultPassword(const db::Database& keltonDb)
{
    db::Table t(keltonDb, QString::fromLatin1(kOperatorTable));
    if (!t.locate(QStringLiteral("OpCode"), {QString::fromLatin1(kAdminOpCode)}))
        return false;
    // The table's own record holds whatever becomes of Setup.ini; rows
    // from before the record are compared with the first password.
    if (t.findField(QStringLiteral("PwChanged")).isValid() && !t[QStringLiteral("PwChanged")].isNull())
        return !t[QStringLiteral("PwChanged")].asBoolean();
    return passwordMatches(defaultAdminPassword(), t[QStringLiteral("Password")].asString());
}

bool storeOperatorPassword(const db::Database& keltonDb, const QString& opCode, const QString& password)
{
    const QString stored = protectPassword(password);
    db::Table t(keltonDb, QString::fromLatin1(kOperatorTable));
    if (!t.locate(QStringLiteral("OpCode"), {opCode}))
        return false;
    t.edit();
    t[QStringLiteral("Password")].setAsString(stored);
    // Put back to the first password, it counts as never changed.
    if (t.findField(QStringLiteral("PwChanged")).isValid()) {
        const QString first = defaultAdminPassword();
        t[QStringLiteral("PwChanged")].setAsBoolean(first.isEmpty() || !passwordMatches(first, stored));
    }
    t.post();
    return true;
}

}  // namespace wd
