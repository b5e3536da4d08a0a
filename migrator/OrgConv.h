// The first conversion steps: the older product's banks and branches,
// municipalities, departments and job titles into the target company's
// masters. Each appends rows keyed from the target's record counters; a
// counter that gives no key skips the row. Codes the target keeps
// right-aligned are filled on the left with blanks. Every value reaches the
// target as a bound value.
//
// Each raises OlderDbError (a missing table or column) or db::DbError; the
// run reports it under the step's name.
#pragma once

#include <QString>

namespace wd::db {
class Database;
}

namespace wd::migrator {

class TOlderDatabase;

// A code right-aligned in width CP932 bytes; a longer code stays as it is.
QString funcRightCode(const QString& code, int width);

// `銀行テーブル` into mKinyuuKikan ("KINYUU"), `銀行支店テーブル` into
// mKinyuuSiten ("KSITEN"), each branch under the first converted bank of
// its code (0 when none).
bool funcBankConv(const TOlderDatabase& kyuyo, const db::Database& target);
// `市町村テーブル` into mSichou ("SICHOU"), codes right-aligned in 12.
bool funcTownConv(const TOlderDatabase& kyuyo, const db::Database& target);
// `部門テーブル` into mBumon ("BUMON") as top-level departments, codes
// right-aligned in 4.
bool funcBumonConv(const TOlderDatabase& kyuyo, const db::Database& target);
// The titles of `社員マスターテーブル` (`役職名`) into mPost ("POST") in the
// order they first occur, numbered 1, 2, … right-aligned in 4; a title
// already there is not added again.
bool funcPostConv(const TOlderDatabase& kyuyo, const db::Database& target);

}  // namespace wd::migrator
