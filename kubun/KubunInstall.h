// Loads the shipped reference data (install/Kubun: manifest.csv and one
// UTF-8 CSV per table) into the shared code tables of alias KeltonKubun.
//
// A table is (re)loaded when it is missing, when its layout differs from
// the program's, or when the checksum of its shipped file differs from the
// one its manifest row recorded at the last load; so a newer installation
// brings new data into an existing product folder. Every file to be loaded
// is checked (present, checksum, header, row count) before anything is
// written: a damaged file fails the whole run and leaves every installed
// table as it was. Each table is replaced in one transaction of its own,
// together with its manifest row. After the town table changed, its text
// copy Citydic.txt is written again.
#pragma once

#include <QString>
#include <QStringList>

namespace wd::kubun {

struct InstallResult {
    bool ok = true;
    QStringList loaded;  // the tables (re)loaded by this run
    QStringList errors;
};

InstallResult installKubunData(const QString& dataFolder);

// One line per dataset of the installed manifest for the version dialog:
// its name and the newest data date of its tables ("金融機関 2026-08-24");
// datasets without a date are left out. Empty when nothing is installed.
QStringList installedDatasetLines();

}  // namespace wd::kubun
