// The five databases through which every table of a program is reached, by
// the names the tables and queries give: Kelton (the selected company's data
// folder), KeltonKubun (the shared code tables), KeltonHolder (the product
// folder), KeltonDB (operators, data-folder list) and KeltonTemp (work
// tables of reports and conversions). Each name is an alias of the table
// layer; the folders have no drive and lie on the current drive.
#pragma once

#include "platform/db/Database.h"

#include <QString>

namespace wd {

class TdmDataModule1 {
public:
    // When the work tables' database (KeltonTemp) is connected.
    enum class WorkTables {
        AtCreation,
        // By its first user, through the alias. For a program that empties
        // its work folder right after creating the module, as the client's
        // first run does: that would close the connection and delete the
        // tables file the creation had just made.
        OnFirstUse,
    };

    // Points the aliases at their folders and connects the four shared
    // databases (KeltonTemp as asked). Kelton stays unusable until a folder
    // is selected. A shared folder that does not exist raises the layer's
    // DbError (FolderNotFound). The first module created becomes
    // dmDataModule1.
    explicit TdmDataModule1(WorkTables work = WorkTables::AtCreation);
    // Disconnects the five databases in order 1 to 5.
    ~TdmDataModule1();
    TdmDataModule1(const TdmDataModule1&) = delete;
    TdmDataModule1& operator=(const TdmDataModule1&) = delete;

    // Points Kelton at a data folder (system or native path) and connects
    // it. Whatever is open on the previous company folder in this process is
    // closed first, as disconnecting a database closes its datasets, so no
    // table goes on writing into the company that was left. The other four
    // databases are not touched. Errors are the caller's: a folder that does
    // not exist raises DbError(FolderNotFound) and leaves Kelton unusable; a
    // transaction running on the previous folder raises DbError(Locked) and
    // leaves everything as it was.
    void procKeltonConnect(const QString& dataFolder);

    // Kelton has been pointed at a folder and is connected.
    bool isKeltonConnected() const { return dbDatabase1.isOpen(); }

    db::Database dbDatabase1;  // Kelton
    db::Database dbDatabase2;  // KeltonKubun
    db::Database dbDatabase3;  // KeltonHolder
    db::Database dbDatabase4;  // KeltonDB
    db::Database dbDatabase5;  // KeltonTemp

private:
    void DataModuleCreate(WorkTables work);
    void DataModuleDestroy();
};

// The program's data module, set while the first TdmDataModule1 lives.
extern TdmDataModule1* dmDataModule1;

// The alias names.
inline constexpr char kAliasKelton[] = "Kelton";
inline constexpr char kAliasKubun[] = "KeltonKubun";
inline constexpr char kAliasHolder[] = "KeltonHolder";
inline constexpr char kAliasDB[] = "KeltonDB";
inline constexpr char kAliasTemp[] = "KeltonTemp";

}  // namespace wd
