// What a text edit may hold when its text goes into a stored text field or
// a CP932 file: a text refused whole, never cut, and a number field's text
// read with full-width digits as digits.
#pragma once

#include <QRegularExpression>
#include <QString>
#include <QValidator>

namespace wd {

// Whether text fits a stored text field of maxBytes CP932 bytes (0: no byte
// limit): every character one CP932 carries back unchanged, no tab, line
// break or other control character, and, for a name (leadingBlank false),
// no blank at its start.
bool funcStoredTextFits(const QString& text, int maxBytes, bool leadingBlank = true);

// Refuses (Invalid) a text funcStoredTextFits turns down: what a paste, the
// input method or a key would make of the text does not go in at all.
class StoredTextValidator : public QValidator {
public:
    StoredTextValidator(int maxBytes, bool leadingBlank, QObject* parent);
    State validate(QString& input, int& pos) const override;

private:
    int maxBytes_;
    bool leadingBlank_;
};

// Full-width digits, signs, points and commas in their half-width forms,
// one character for one (so a caret stays where it was).
QString funcHalfWidthNumber(const QString& text);

// Whether text (half-width) is a number of a field: digits, with a point
// and decimals only when decimals, a leading sign only when signedNumber.
// An empty text is no number.
bool funcIsNumberText(const QString& text, bool decimals, bool signedNumber);

}  // namespace wd
