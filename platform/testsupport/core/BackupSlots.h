// What the tests of a run killed in the middle compare: a data folder's
// three backup slots (Backup01 newest to Backup03) byte for byte and its
// tables row by row, before the run and after the next opening.
#pragma once

#include <QByteArray>
#include <QMap>
#include <QString>
#include <QStringList>

namespace wd::db {
class Database;
}

namespace wd::test {

struct SlotsBefore {
    QMap<QString, QByteArray> files;  // "/Backup01/..." -> bytes
    QStringList tables;               // every row of the data's tables
};

// The files of the slots (the folder's connections to them closed first).
QMap<QString, QByteArray> slotFiles(const QString& dataFolder);
// Every row of every table of a database, in table and row order, as
// "table|cell|cell...".
QStringList tableRows(const db::Database& db);
// The same for a folder, whose connections are closed afterwards.
QStringList tableRows(const QString& folder);
SlotsBefore slotsBefore(const QString& dataFolder);

// Copies a folder tree (hidden entries too) into to.
void copyTree(const QString& from, const QString& to);

// The checks of the next opening (which the caller has made): nothing is
// left beside the slots (no hidden entry in the data folder), every slot's
// tables pass the integrity check, and the slots are as they were
// (rotated false) or rotated once: Backup01 holds the data's rows as they
// were, the other slots the former generations one place on. Reported
// as test failures.
void expectSlotsSettled(const QString& dataFolder, const SlotsBefore& before, bool rotated);

}  // namespace wd::test
