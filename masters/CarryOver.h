// What a master save carries into stored data through the engine: the
// display forms of formulas after a rename, the calculation order of a
// payslip layout, and the employees' fixed-amount rows of a pay item. The
// saves call these inside their transaction, after writing their row; a
// false result has been reported and the save rolls back.
#pragma once

#include <QList>
#include <QString>

#include <array>

namespace wd::db {
class Database;
}

namespace wd::masters {

// A pay item's attributes as they were when its editing began.
struct ItemAttrsAtEdit {
    std::array<bool, 4> taikei{};  // ShikyuTaikei1-4
    int attr = 0;
    int keisanKubun = 0;
};

// The display forms of every formula that uses the item or unit price
// whose sign is given follow its new name (nothing when the name is the
// old one).
bool carryFormulaNames(const db::Database& company, const QString& sign, const QString& newName,
                       const QString& oldName, const QString& caption);

// The calculation-order row of a payslip layout, rebuilt from its slots.
bool carryCalculationOrder(const db::Database& company, int layoutKey, const QString& caption);

// The employees' fixed-amount rows of a pay item after its pay systems,
// attribute or unit-price kind changed.
bool carryFixedAmounts(const db::Database& company, int itemKey, const ItemAttrsAtEdit& old, const QString& caption);

// Recalculates and writes back, through the engine, the payslips of the
// employees for the round of a pay kind (0 salary month, 1 bonus round).
// An employee without a payslip of that round is passed over. False after
// the engine reported a failure; the caller's transaction then rolls back.
bool recalculatePayslips(const QList<int>& employees, int kind, int round, const QString& caption);

// a - b for attendance times in the company's notation of times.
double attendanceTimeDifference(double a, double b);

}  // namespace wd::masters
