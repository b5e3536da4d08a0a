/*
 * Opens the company tables an engine routine needs, hands them over with the caption, and turns
 * the engine's result into a bool for the caller. The three carry functions treat a change with
 * nothing to carry as success. The payslip recalculation instead drives the engine through its
 * global state, one employee at a time.
 */
#include "masters/CarryOver.h"

#include "engine/uMaster.h"
#include "engine/uMeisai.h"
#include "platform/db/Table.h"

// The engine's propagation routines carry the change; each has reported its
// own failure, so false only rolls the save back.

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
    // A key without a row leaves nothing to carry, so the save goes on.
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

bool recalculatePayslips(const QList<int>& employees, int kind, int round, const QString& caption)
{
    // Declared before the tables are opened, so the destructor closes them on each way out, a
    // failed open included.
    struct Close {
        QString caption;
        ~Close() { funcTableClose(caption); }
    } close{caption};
    if (!funcTableOpen(caption))
        return false;
    for (int syain : employees) {
        CurShikyuKai = round;
        // The layout changed: the engine reads it afresh for every employee.
        CurDesignKey = 0;
        if (!funcSyainChange(syain, kind, true, caption)) {
            // EngineReady tells two kinds of false apart: once it is cleared the whole run fails,
            // otherwise just this employee is skipped.
            if (!EngineReady)
                return false;
            continue;  // no payslip of the round
        }
        procMeisaiDataRead(1);
        // The write runs only after a successful calculation. Employees handled earlier are
        // already written by then, so a false here relies on the caller's rollback.
        if (!funcMeisaiDataKeisan(1, kind, caption) || !funcMeisaiDataWrite(1, kind, caption))
            return false;
    }
    return true;
}

double attendanceTimeDifference(double a, double b)
{
    return funcJikanSa(a, b);
}

}  // namespace wd::masters
