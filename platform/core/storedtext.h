// What a typed text may be when it goes into a stored text field or a
// CP932 file: refused whole, never cut; and a number's text read with
// full-width digits as digits.
#pragma once

#include <QString>

namespace wd {

// Whether text fits a stored text field of maxBytes CP932 bytes (0: no byte
// limit): every character one CP932 carries back unchanged, no tab, line
// break or other control character, and, for a name (leadingBlank false),
// no blank at its start.
bool funcStoredTextFits(const QString& text, int maxBytes, bool leadingBlank = true);

// Whether c is a control character: C0, DEL, C1, and the line and
// paragraph separators, none of which a one-line field holds.
bool funcIsControlChar(QChar c);

// Full-width digits, signs, points and commas in their half-width forms,
// one character for one (so a caret stays where it was).
QString funcHalfWidthNumber(const QString& text);

// Whether text (half-width) is a number of a field: digits, with a point
// and decimals only when decimals, a leading sign only when signedNumber.
// An empty text is no number.
bool funcIsNumberText(const QString& text, bool decimals, bool signedNumber);

}  // namespace wd
