/*
 * Finds a payslip and its input row by key, adds the row when there is none, and flags the slots
 * that hold an item. The row is posted once, after all flags are set.
 */
#include "engine/ReceivedSlots.h"

#include "engine/PayslipColumns.h"
#include "engine/uMeisai.h"
#include "platform/db/Table.h"

namespace wd::engine {

namespace mc = payslip::meisai;
namespace ic = payslip::input;

bool markReceivedSlots(const db::Database& company, int meisaiKey)
{
    db::Table payslip(company, QStringLiteral("tMeisai.DB"));
    if (!payslip.locate(QStringLiteral("SearchKey"), {meisaiKey}))
        return false;
    db::Table input(company, QStringLiteral("tMeisaiInput.DB"));
    if (input.locate(QStringLiteral("MeisaiKey"), {meisaiKey})) {
        input.edit();
    } else {
        input.append();
        input.field(ic::MeisaiKey).setAsInteger(meisaiKey);
        input.field(ic::SyainKey).setAsInteger(payslip.field(mc::SyainKey).asInteger());
        input.field(ic::InputKubun).setAsBoolean(false);
    }
    // Flags are only ever set here; an empty slot keeps the flag it had.
    for (int s = 1; s <= kSikyuSlots; ++s)
        if (payslip.field(mc::sikyuKey(s)).asInteger() != 0)
            input.field(ic::sikyuInput(s)).setAsBoolean(true);
    for (int s = 1; s <= kKoujoSlots; ++s)
        if (payslip.field(mc::koujoKey(s)).asInteger() != 0)
            input.field(ic::koujoInput(s)).setAsBoolean(true);
    // Unlike the slot flags, these two are written either way, so a salary payslip clears them.
    const bool bonus = payslip.field(mc::ShikyuKubun).asInteger() == 1;
    input.field(ic::SyoyoCalcuInp).setAsBoolean(bonus);
    input.field(ic::SyoyoKazeiInp).setAsBoolean(bonus);
    input.post();
    return true;
}

}  // namespace wd::engine
