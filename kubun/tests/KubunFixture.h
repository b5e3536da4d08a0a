// A temporary current drive whose Db\Kubun folder is the alias KeltonKubun,
// and the shipped reference data beside the test programs.
#pragma once

#include "kubun/KubunInstall.h"
#include "platform/db/Database.h"
#include "platform/db/Table.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QHash>
#include <QLockFile>
#include <QStringList>
#include <QTemporaryDir>

namespace wd::test {

class KubunDrive {
public:
    KubunDrive() : saved_(qgetenv("WAGEDESK_DRIVE"))
    {
        qputenv("WAGEDESK_DRIVE", QFile::encodeName(dir_.path()));
        QDir().mkpath(folder());
        QDir().mkpath(dir_.path() + QStringLiteral("/Holdra/Kelton/InitDat"));
        db::setAlias(QStringLiteral("KeltonKubun"), QStringLiteral("\\Holdra\\Kelton\\Db\\Kubun"));
    }
    ~KubunDrive()
    {
        db::closeFolder(folder());
        if (saved_.isNull())
            qunsetenv("WAGEDESK_DRIVE");
        else
            qputenv("WAGEDESK_DRIVE", saved_);
    }
    KubunDrive(const KubunDrive&) = delete;
    KubunDrive& operator=(const KubunDrive&) = delete;

    QString root() const { return dir_.path(); }
    QString folder() const { return dir_.path() + QStringLiteral("/Holdra/Kelton/Db/Kubun"); }

private:
    QTemporaryDir dir_;
    QByteArray saved_;
};

// install/Kubun as built beside the programs.
inline QString shippedFolder() { return QCoreApplication::applicationDirPath() + QStringLiteral("/install/Kubun"); }

// The shipped reference data laid, as the set-up lays it, into the Kubun
// folder of a drive of its own beside the test programs (testdata/<drive>).
// Test programs that run side by side wait for the first one and then find
// the tables current. Tests read these tables and never change them. "" when
// they could not be laid, the reasons in *errors.
inline QString installedKubunFolder(const QString& drive, QStringList* errors = nullptr)
{
    static QHash<QString, QString> laid;
    if (laid.contains(drive))
        return laid.value(drive);
    const QString root = QCoreApplication::applicationDirPath() + QStringLiteral("/testdata/") + drive;
    const QString path = root + QStringLiteral("/Holdra/Kelton/Db/Kubun");
    QDir().mkpath(path);
    QLockFile lock(root + QStringLiteral("/install.lock"));
    lock.setStaleLockTime(120000);
    if (!lock.lock()) {
        if (errors)
            errors->append(QStringLiteral("the lock of %1 was not given").arg(root));
        return QString();
    }
    const QByteArray oldDrive = qgetenv("WAGEDESK_DRIVE");
    const QString oldAlias = db::aliasFolder(QStringLiteral("KeltonKubun"));
    qputenv("WAGEDESK_DRIVE", QFile::encodeName(root));
    db::setAlias(QStringLiteral("KeltonKubun"), path);
    const kubun::InstallResult r = kubun::installKubunData(shippedFolder());
    db::closeFolder(path);
    if (oldAlias.isEmpty())
        db::removeAlias(QStringLiteral("KeltonKubun"));
    else
        db::setAlias(QStringLiteral("KeltonKubun"), oldAlias);
    if (oldDrive.isNull())
        qunsetenv("WAGEDESK_DRIVE");
    else
        qputenv("WAGEDESK_DRIVE", oldDrive);
    if (!r.ok) {
        if (errors)
            errors->append(r.errors);
        return QString();
    }
    laid.insert(drive, path);
    return path;
}

// Copies tables of the shipped data, rows and all, into a code-table folder
// a fixture writes its own tables to (replacing any of the same name): the
// withholding, computer-rule and employment-insurance tables a payslip's
// calculation reads. False, the reasons in *errors, when the shipped data
// could not be laid.
inline const QStringList& payslipCalculationTables()
{
    static const QStringList names = [] {
        QStringList n = {QStringLiteral("tGensenDensan.DB"), QStringLiteral("tKoyouRyogakuhyo.db")};
        for (int y : {2016, 2020, 2026, 2027})
            n << QStringLiteral("tGensenZeigakuKyuyoMM%1.DB").arg(y) << QStringLiteral("tGensenZeigakuSyoyo%1.DB").arg(y);
        return n;
    }();
    return names;
}
inline bool copyShippedTables(const db::Database& to, const QStringList& names, QStringList* errors = nullptr)
{
    const QString from = installedKubunFolder(QStringLiteral("shipped-kubun"), errors);
    if (from.isEmpty())
        return false;
    const db::Database source(from);
    db::Database target = to;
    db::Transaction tr(target);
    for (const QString& name : names) {
        if (!source.tableExists(name))
            continue;
        db::Table in(source, name);
        target.createTable(source.tableDef(name), true);
        db::Table out(target, name);
        for (in.first(); !in.eof(); in.next()) {
            out.append();
            for (int c = 0; c < in.fieldCount(); ++c)
                out.field(c).setValue(in.field(c).value());
            out.post();
        }
    }
    tr.commit();
    return true;
}

// Points KeltonKubun at the shipped data laid once for every test program
// that makes companies (a new company takes its premium rates from there),
// for as long as it lives; the alias as it was afterwards. Tests only read
// these tables.
class ShippedKubunAlias {
public:
    ShippedKubunAlias() : saved_(db::aliasFolder(QStringLiteral("KeltonKubun")))
    {
        folder_ = installedKubunFolder(QStringLiteral("shipped-kubun"), &errors_);
        if (!folder_.isEmpty())
            db::setAlias(QStringLiteral("KeltonKubun"), folder_);
    }
    ~ShippedKubunAlias()
    {
        if (saved_.isEmpty())
            db::removeAlias(QStringLiteral("KeltonKubun"));
        else
            db::setAlias(QStringLiteral("KeltonKubun"), saved_);
    }
    ShippedKubunAlias(const ShippedKubunAlias&) = delete;
    ShippedKubunAlias& operator=(const ShippedKubunAlias&) = delete;

    bool ok() const { return !folder_.isEmpty(); }
    QString folder() const { return folder_; }
    QString errors() const { return errors_.join(QLatin1Char('\n')); }

private:
    QString saved_, folder_;
    QStringList errors_;
};

}  // namespace wd::test
