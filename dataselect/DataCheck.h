// The checks made before a company folder is used or changed: nobody else
// may hold it (lock file, in-use rows of the shell), and whether its
// company keeps My Numbers.
#pragma once

#include <QString>
#include <QStringList>
#include <vector>

namespace wd::dataselect {

inline const QString kCaption = QStringLiteral("データ選択");
constexpr int kAdministratorLevel = 4;

// Who is asking: the operator and workstation of the caller's settings.
struct Caller {
    QString opCode;
    QString opName;
    QString pcName;
    int level = 0;
};

// The computer name as the shell writes it into the in-use rows.
QString computerName();

// One in-use row of a folder's mOpInf.DB.
struct InUseRow {
    QString opCode;
    QString opName;
    QString text;
    QString pcName;
};

// Every in-use row of the folder; none when it has no mOpInf.DB. Raises
// db::DbError.
std::vector<InUseRow> readInUseRows(const QString& folder);

// True when the row was written for this operator on this workstation
// (both compared as the table holds them, cut to the field's width).
bool isOwnRow(const InUseRow& row, const QString& opCode);

// "現在使用中のデータです。,,[PC]-[code:name]"
QString inUseMessage(const InUseRow& row);

// True when the folder may be used by the caller; every refusal has been
// told to the user. A stale lock file of a local slot may be removed on
// request; in-use rows left behind by a program that has ended are told
// apart from live ones and may be cleared by an administrator.
bool funcDataLockCheck(const QString& folder, const Caller& caller);

// "このデータは他のユーザーによって処理されているか…": a folder another
// program holds without an in-use row naming it. refuseInUse
// (FolderSafety.h) asks again at the moment a command acts.
QString lockedMessage();

// True when another program holds the folder open now, or left its lock
// behind: such a folder is not offered in the server list.
bool isLockedElsewhere(const QString& folder);

// MNUse of the folder's company. With password given, it receives the
// company's deciphered My Number password (empty when there is none or it
// cannot be deciphered). A database error is reported and gives false.
bool funcMNCheck(const QString& folder, QString* password = nullptr);

// The office key of the folder's sealed values (My Numbers, passwords):
// a folder sealed with another key is told with what to do; a folder that
// records no key yet records this installation's when its sealed values
// open with it.
void funcSealKeyCheck(const QString& folder);

}  // namespace wd::dataselect
