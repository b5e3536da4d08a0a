#include "masters/CarryOver.h"

#include "engine/uMaster.h"
#include "platform/db/Table.h"

// The engine's propagation routines carry the change; each has reported its
// own failure, so false only rolls the save back. Recalculating payslips
// and the time difference are not wired yet: a save carries nothing over
// for them.

namespace wd::masters {

bool carryFormulaNames(const db::Database& company, const QString& sign, const QString& newName,
                       const QString& oldName, const QString& caption)
{
    if (newName == oldName)
        return true;
    db::Table formulas(company, QStringLiteral("mKoumoku.db"));
    return funcKeisanSikiNameChange(sign, newName, oldName, formulas, caption) != Propagation::Failed;
}

bool carryCalculationOrder(const db::Database& company, int layoutKey, const QString& caption)
{
    db::Table layout(company, QStringLiteral("tMeisaiDesign.DB"));
    if (!layout.locate(QStringLiteral("SearchKey"), {layoutKey}))
        return true;
    db::Table items(company, QStringLiteral("mKoumoku.db"));
    db::Table order(company, QStringLiteral("tMeisaiKmkPoint.DB"));
    return funcMeisaiKmkPointUpDate(layout, items, order, caption) != Propagation::Failed;
}

bool carryFixedAmounts(const db::Database& company, int itemKey, const ItemAttrsAtEdit& old, const QString& caption)
{
    db::Table item(company, QStringLiteral("mKoumoku.db"));
    if (!item.locate(QStringLiteral("SearchKey"), {itemKey}))
        return true;
    db::Table syain(company, QStringLiteral("mSyain.DB"));
    db::Table fixed(company, QStringLiteral("tSKoteiT.DB"));
    return funcSKoteiUpDate(item, syain, fixed, TItemAttrs{old.taikei, old.attr, old.keisanKubun}, caption) !=
           Propagation::Failed;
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
