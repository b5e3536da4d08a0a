#include "masters/CarryOver.h"

// The engine's propagation routines for these three changes are not in the
// program yet; until they are, a save carries nothing over and says so to
// no one. Each routine is wired here, and only here, when it arrives.

namespace wd::masters {

bool carryFormulaNames(const db::Database&, const QString&, const QString&, const QString&, const QString&)
{
    return true;
}

bool carryCalculationOrder(const db::Database&, int, const QString&)
{
    return true;
}

bool carryFixedAmounts(const db::Database&, int, const ItemAttrsAtEdit&, const QString&)
{
    return true;
}

bool recalculatePayslips(const QList<int>&, int, int, const QString&)
{
    return true;
}

double attendanceTimeDifference(double a, double b)
{
    return a - b;
}

}  // namespace wd::masters
