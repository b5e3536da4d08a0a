// Lays a new product folder "\Holdra\Kelton" on the current drive: the
// folder tree, the installation data beside the programs (InitDat, PrintDat,
// the shared code tables of Db\Kubun), the cipher key of the installation,
// and the product-wide tables (settings, eras, window sizes, operators, the
// data-folder list, banks and towns). Run before the first start of the
// program, and safe to run again: whatever already exists is kept as it is.
#pragma once

#include <QString>
#include <QStringList>

namespace wd {

struct SetupResult {
    bool ok = true;
    QStringList created;  // what this run added, as paths below the product folder
    QStringList errors;
};

// installFolder: the installation data (default: "install" beside the
// programs).
SetupResult setUpProductFolder(const QString& installFolder = QString());

}  // namespace wd
