// Whether the time cards of the salary month in process have all been
// approved, where the company approves them: the check before the data for
// the outsourcing host is made or sent.
#pragma once

#include <QString>

namespace wd::db {
class Database;
}

namespace wd {

// True when the company does not approve time cards (tSGCont.SyouninUse
// neither 1 nor 2), no salary month is in process (KaisyaDef.KyuyoSyoriMM),
// the month is closed, or every employee of mSyain has a header of the month
// in tTCHead and none of them waits for approval. Otherwise the user is told
// "社員の就業承認作業が未完了です。" and the result is false; a table error
// is reported with caption and routine, and false.
bool funcSyouninCheck(const db::Database& company, const QString& caption, const QString& routine);

}  // namespace wd
