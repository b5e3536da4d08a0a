// LIKE patterns made from what the user typed. The typed text is matched as
// written: its "%" and "_" are plain characters, never wildcards, and the
// pattern reaches the query only as a bound value.
#pragma once

#include <QString>

namespace wd {

// The escape character of every pattern made here, and the clause that
// follows a LIKE using one: "col LIKE :P ESCAPE '\'".
inline constexpr QChar kLikeEscapeChar = u'\\';
inline constexpr char kLikeEscapeClause[] = " ESCAPE '\\'";

// The text with "%", "_" and the escape character each led by the escape.
QString funcLikeEscape(const QString& text);
// Patterns matching texts that contain / begin with the typed text.
QString funcLikeContains(const QString& text);
QString funcLikePrefix(const QString& text);

}  // namespace wd
