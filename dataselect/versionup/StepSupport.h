// Small means the steps share: single values and bound statements, the
// single row of a one-row table, dates moved by months, and the sealing of
// a password the way the company tables keep them.
#pragma once

#include "platform/core/datetime.h"
#include "platform/db/Database.h"
#include "platform/db/Table.h"

#include <QString>
#include <QVariant>
#include <QVariantMap>

namespace wd::versionup {

// The first column of the first row; a null QVariant when there is none.
QVariant scalar(const db::Database& db, const QString& sql, const QVariantMap& params = {});
// Runs a statement with bound values; the rows it changed.
int execBound(const db::Database& db, const QString& sql, const QVariantMap& params = {});

// The table open on its first row; a table without one fails the step,
// naming it.
void openFirstRow(db::Table& table, const db::Database& db, const QString& name);

// "05" for 5: the numbered columns of the calendar (KyuyoSimebi05).
QString twoDigits(int n);

// The same day months later (earlier when negative), the month's last day
// when it has no such day.
TDateTime incMonth(TDateTime date, int months);

// The sealed form of a password (numseal, as the company tables keep their
// passwords); a folder whose key cannot seal fails the step.
QString sealText(const QString& plain);

}  // namespace wd::versionup
