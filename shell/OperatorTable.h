// The operator table of the installation, "\Holdra\Kelton\DB\mOperator.db":
// who may log on, at which job level, with which password (protected form
// only), and who may administer My Numbers. The built-in system
// administrator "5903" (level 4) is made with the table; its first password
// is a setting of the installation (InitDat\Setup.ini), never of the program.
#pragma once

#include "platform/db/Database.h"
#include "platform/db/TableDef.h"

#include <QList>
#include <QString>

namespace wd {

inline constexpr char kAdminOpCode[] = "5903";
inline constexpr int kAdminJobLevel = 4;
// The folder of the operator table and of the data-folder list.
inline constexpr char kOperatorFolder[] = "\\Holdra\\Kelton\\DB";
inline constexpr char kOperatorTable[] = "mOperator.db";

db::TableDef operatorTableDef();

// The administrator's first password, from [Admin] Password of
// InitDat\Setup.ini in the product folder, else of the installation data
// beside the programs; empty when neither holds one.
QString defaultAdminPassword();

// Creates the operator table with its one administrator row, whose password
// is the installation's first password, when the table is missing. Raises
// db::DbError.
void createOperatorTable(const db::Database& keltonDb);

// createOperatorTable on the product folder's DB folder; true when it exists afterwards. Database errors are reported
// with "メイン" / "funcCreateOperatorTbl" and give false.
bool funcCreateOperatorTbl();

struct OperatorRow {
    QString opCode;
    QString opName;
    int jobLevel = 0;
    QString password;  // stored form
    bool mnAdmin = false;
};

// The rows in table order. Raises db::DbError.
QList<OperatorRow> readOperators(const db::Database& keltonDb);

// True when the administrator's row still holds the installation's first
// password: the row's PwChanged is false (set when the table is made, and
// true once a password is stored); a row without it is compared with the
// first password. Raises db::DbError.
bool adminHasDefaultPassword(const db::Database& keltonDb);

// Stores a new password of one operator in the protected form; false when
// the code is not registered. Raises db::DbError.
bool storeOperatorPassword(const db::Database& keltonDb, const QString& opCode, const QString& password);

}  // namespace wd
