// What the bonus payment notice, its summary and the filing file share: the
// rounds a user can choose, the settings row of a round in tSyoSoka.DB,
// the recalculation of the chosen round's payslips, and who counts as a
// recipient of a round.
#pragma once

#include "foundation/core/uGfunc.h"

#include <QString>
#include <QStringList>

#include <array>
#include <optional>

namespace wd::db {
class Database;
}

namespace wd::socialins {

// Rounds 1 .. SyoyoSyoriKai: the round's name, or "%d回賞与".
QStringList funcSyoyoRoundNames();
// The name as stored (empty when the round has none) and the pay date of
// round 1-4; 0 for another round.
QString funcSyoyoRoundName(int round);
TDateTime funcSyoyoPayDate(int round);
// The office joins none of the three insurances: the bonus notices refuse.
bool funcSyahoNotJoined();

// The settings of the bonus notifications of one round.
struct TSyoSokaRow {
    int Kai = 0;
    int Tuban = 0;
    TDateTime YoteiYMD = 0;   // planned payment date; 0 or below: not set
    bool TodokeKbn = false;   // print the submission date
    TDateTime TodokeYMD = 0;  // 0 or below: not set
    std::array<int, 4> MaeYoteiMM{};
    std::array<int, 4> AtoYoteiMM{};
};

// The round's row when exactly one row is kept for it; nullopt for none or
// several. Raises the table layer's error.
std::optional<TSyoSokaRow> funcSyoSokaRead(const db::Database& company, int round);
// Writes the row of its round over the first row kept for it, or appends
// one. The notice's dialog (summary false) writes the round, the planned
// date and the submission date; the summary's dialog every field. Raises
// the table layer's error.
void procSyoSokaWrite(const db::Database& company, const TSyoSokaRow& row, bool summary);

// Recalculates every employee's bonus payslip of the round (not the
// current round, when another was chosen) through the engine, inside the
// caller's transaction on company or else one of its own committed only
// when every payslip succeeded. A finalised round is read as it is: nothing
// is calculated. The engine reports its failures; false then.
bool funcSyoyoRoundReCalc(const db::Database& company, int round, const QString& caption);

// The conditions on a payslip row M joined to its employee S that make a
// recipient of the notice: a bonus payslip of the round (:Kai) of 1,000 yen
// or more, insured on the pay date (:KenkoGetDay, :KonenGetDay,
// :KikinGetDay) in one of the insurances, and not gone before the pay date
// (:pmTaisyokuDay).
QString funcSyoyoRecipientWhere();
// Those insured on the pay date: the part of the condition on S alone.
QString funcSyoyoInsuredWhere();

}  // namespace wd::socialins
