// A product folder of its own on a temporary drive, holding the eras as
// they are installed, for the tests that read era dates.
#pragma once

#include "foundation/core/uGengo.h"
#include "platform/db/Database.h"

#include <QDir>
#include <QTemporaryDir>

namespace wd::test {

class EraFolder {
public:
    EraFolder()
    {
        qputenv("WAGEDESK_DRIVE", drive_.path().toLocal8Bit());
        holder_ = drive_.path() + QStringLiteral("/Holdra/Kelton");
        QDir().mkpath(holder_);
        db::setAlias(QStringLiteral("KeltonHolder"), QStringLiteral("\\Holdra\\Kelton"));
        createGengoTable(db::Database(QStringLiteral("KeltonHolder")));
    }
    ~EraFolder()
    {
        db::closeFolder(holder_);
        db::removeAlias(QStringLiteral("KeltonHolder"));
    }
    EraFolder(const EraFolder&) = delete;
    EraFolder& operator=(const EraFolder&) = delete;

    bool isValid() const { return drive_.isValid(); }

private:
    QTemporaryDir drive_;
    QString holder_;
};

}  // namespace wd::test
