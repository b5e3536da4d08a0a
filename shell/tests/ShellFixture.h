// A temporary current drive for the shell's tests: WAGEDESK_DRIVE and the
// folder of the named locks point into a fresh folder for the life of the
// object, so no test sees the user's own product folder or running program.
// A program started on an earlier drive gave the process a work folder of
// its own in place of "Db\Temp"; a new drive starts without it.
#pragma once

#include "platform/core/workfolder.h"
#include "platform/db/Database.h"

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStringList>
#include <QTemporaryDir>

namespace wd::test {

class TempDrive {
public:
    // name: the drive's folder below the temporary folder (any name the
    // file system takes, a path of several folders too).
    explicit TempDrive(const QString& name = QStringLiteral("drive")) : name_(name)
    {
        saved_ = {qgetenv("WAGEDESK_DRIVE"), qgetenv("XDG_RUNTIME_DIR")};
        QDir(dir_.path()).mkpath(QStringLiteral("run"));
        QFile::setPermissions(dir_.path() + QStringLiteral("/run"),
                              QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        qputenv("WAGEDESK_DRIVE", QFile::encodeName(drive()));
        qputenv("XDG_RUNTIME_DIR", QFile::encodeName(dir_.path() + QStringLiteral("/run")));
        QDir().mkpath(drive());
        endOwnWorkFolder();
    }
    ~TempDrive()
    {
        for (const QString& f : opened_)
            db::closeFolder(f);
        endOwnWorkFolder();
        restore("WAGEDESK_DRIVE", saved_[0]);
        restore("XDG_RUNTIME_DIR", saved_[1]);
    }
    TempDrive(const TempDrive&) = delete;
    TempDrive& operator=(const TempDrive&) = delete;

    QString drive() const { return dir_.path() + QLatin1Char('/') + name_; }
    QString product() const { return drive() + QStringLiteral("/Holdra/Kelton"); }
    QString path(const QString& relative) const { return product() + QLatin1Char('/') + relative; }

    // Makes a folder below the product folder and closes its tables at the end.
    QString folder(const QString& relative)
    {
        const QString p = path(relative);
        QDir().mkpath(p);
        opened_ << p;
        return p;
    }

    void writeFile(const QString& relative, const QByteArray& bytes)
    {
        QDir().mkpath(QFileInfo(path(relative)).absolutePath());
        QFile f(path(relative));
        f.open(QIODevice::WriteOnly | QIODevice::Truncate);
        f.write(bytes);
    }

    void closeLater(const QString& folder) { opened_ << folder; }

private:
    static void endOwnWorkFolder()
    {
        if (workfolder::ownWorkFolder().isEmpty())
            return;
        db::closeFolder(workfolder::ownWorkFolder());
        workfolder::endOwnWorkFolder();
    }

    static void restore(const char* name, const QByteArray& value)
    {
        if (value.isNull())
            qunsetenv(name);
        else
            qputenv(name, value);
    }

    QTemporaryDir dir_;
    QString name_;
    QList<QByteArray> saved_;
    QStringList opened_;
};

}  // namespace wd::test
