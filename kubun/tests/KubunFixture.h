// A temporary current drive whose Db\Kubun folder is the alias KeltonKubun,
// and the shipped reference data beside the test programs.
#pragma once

#include "platform/db/Database.h"

#include <QCoreApplication>
#include <QDir>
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

}  // namespace wd::test
