// The shared code tables of Db\Kubun (alias KeltonKubun): every table the
// program reads there, with its layout. They are installed data, laid and
// refreshed by the set-up from install/Kubun; the program only reads them.
//
// Editions that the program opens by year carry the year in the name
// ("tGensenZeigakuKyuyoMM2020.DB"); an edition for which no official
// figures were shipped is laid empty, and its manifest row says so.
#pragma once

#include "platform/db/TableDef.h"

#include <QString>
#include <vector>

namespace wd::kubun {

// Every installed table, in the order set-up lays them.
const std::vector<db::TableDef>& installedTables();
// The definition of one of them (case-insensitive, ".DB" optional);
// nullptr for a name that is not an installed table.
const db::TableDef* installedTable(const QString& name);

// The manifest of the installed datasets, one row per table: what it holds,
// from which source and of which date, with the checksum of the shipped
// file it was loaded from.
inline constexpr char kManifestTable[] = "tKubunData.DB";
db::TableDef manifestTableDef();

}  // namespace wd::kubun
