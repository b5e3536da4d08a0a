// The making of a new company in a data folder, as one step that either
// happens whole or not at all.
#pragma once

#include "schema/DataListRec.h"
#include "schema/SeedSupport.h"

#include <QString>
#include <QStringList>

namespace wd::schema {

// Makes a new company for the data folder `folder` (system or native
// path): payroll tables, first rows, attendance tables and their seeds.
// Everything is built in a hidden folder beside it and moved into its
// place only when every step succeeded; the company that was there (its
// sub-folders and backups included) is then gone. Any failure is reported
// to the user once and gives false, and leaves `folder` exactly as it was.
// A folder that another program has open is refused. Progress runs from 0
// to 100. caption heads the error reports.
bool funcNewCompanyMake(const QString& folder, const QStringList& params, const QString& caption,
                        const ProgressFn& progress = {});

// Copies the identity of the company in `folder` into rec: KaisyaCode,
// Content, Password1, GengoKubun, SyoriNen and KaisyaMei from mKaisya.db,
// the salary month KyuyoSyoriMM of mSimeSikyu.db into SyoriTuki. Other
// fields stay. A database error is reported with caption and
// "funcTableInit"; what was copied before it stays in rec.
void procDataListRecRead(const QString& folder, TDataListRec& rec, const QString& caption);

namespace detail {
// Puts the folder `build` in the place of `target` (which need not exist);
// afterwards `build` names what was there, or nothing. exchange false
// skips the file system's atomic exchange, as where it is not supported.
// False when target was left as it was.
bool moveIntoPlace(const QString& build, const QString& target, bool exchange = true);
}  // namespace detail

}  // namespace wd::schema
