// The small routines every screen and report stands on: message boxes and
// the reports of database errors, splitting of delimited lines, lenient
// conversions of what the user typed, fixed-width texts measured in CP932
// bytes, kana and width mapping, and rounding of amounts at a digit
// position.
//
// Texts are QString; wherever a width is "bytes" it is the width the text
// takes in CP932, where a full-width character takes two bytes and ASCII
// and half-width katakana one.
#pragma once

#include "platform/core/datetime.h"
#include "platform/db/DbError.h"

#include <QChar>
#include <QList>
#include <QString>
#include <QStringList>

#include <compare>
#include <cstdint>
#include <vector>

namespace wd {

// An amount of money: a whole number of ten-thousandths of a yen, so that
// amounts add, subtract and compare exactly. The tables hold amounts as
// doubles; they become Currency at the edge, rounded to the nearest
// ten-thousandth.
class Currency {
public:
    static constexpr std::int64_t kScale = 10000;

    constexpr Currency() = default;
    static constexpr Currency fromRaw(std::int64_t tenThousandths)
    {
        Currency c;
        c.raw_ = tenThousandths;
        return c;
    }
    static constexpr Currency fromYen(std::int64_t yen) { return fromRaw(yen * kScale); }
    // Halves of a ten-thousandth go away from zero; a value no amount can
    // hold (not finite, beyond about 9.2e14 yen) gives 0.
    static Currency fromDouble(double value);

    constexpr std::int64_t raw() const { return raw_; }
    double toDouble() const { return double(raw_) / double(kScale); }

    constexpr auto operator<=>(const Currency&) const = default;
    constexpr Currency operator-() const { return fromRaw(-raw_); }
    constexpr Currency& operator+=(Currency o)
    {
        raw_ += o.raw_;
        return *this;
    }
    constexpr Currency& operator-=(Currency o)
    {
        raw_ -= o.raw_;
        return *this;
    }
    friend constexpr Currency operator+(Currency a, Currency b) { return a += b; }
    friend constexpr Currency operator-(Currency a, Currency b) { return a -= b; }
    friend constexpr Currency operator*(Currency a, std::int64_t n) { return fromRaw(a.raw_ * n); }
    friend constexpr Currency operator*(std::int64_t n, Currency a) { return fromRaw(a.raw_ * n); }

private:
    std::int64_t raw_ = 0;
};

// ---------------------------------------------------------------------------
// Messages

// Kinds of funcMsgDlg.
namespace MsgKind {
constexpr int Warning = 0;       // "警告", OK
constexpr int Error = 1;         // "エラー", OK
constexpr int Information = 2;   // "情報", OK
constexpr int Confirmation = 3;  // "確認", OK and キャンセル
}  // namespace MsgKind

// A message box holds at most this many lines; later ones are dropped.
constexpr int kMsgMaxLines = 51;

// Splits line at separator into fields[0..max]. fields becomes exactly
// max + 1 entries, all empty at first. Everything from the first "//" on is
// dropped; an empty line then gives false. A field that begins with a
// double quote runs to the next double quote that ends the line or is
// followed by the separator; it may hold separators and loses its quotes.
// A quoted field whose closing quote never comes runs to the end of the line
// (without its opening quote) and ends the split. lastIndex receives the
// index of the last field filled. Fields beyond max are dropped; overflow,
// when given, tells whether that happened. A negative max holds nothing.
bool funcSplit(const QString& line, QChar separator, QStringList& fields, int& lastIndex, int max,
               bool* overflow = nullptr);

// Shows text as one box of the kind, each comma starting a new line (see
// funcSplit), and waits for the user. false when the text is empty (nothing
// is shown) or a confirmation was cancelled; any other kind shows nothing
// and gives true. The boxes are shown by noticelib.so, loaded on first use
// and kept; without it the presenter shows the box (see Presenter.h).
bool funcMsgDlg(const QString& text, int kind);

// An error box with the line rule of funcMsgDlg; nothing for an empty text.
void procErrorMsg(const QString& text);

// The report of an error of the table layer: one error box whose first line
// is "caption(routineName)" and whose further lines are the error's entries,
// "<code> :<message>", at most 30 of them.
void procDBEngineError(const db::DbError& e, const QString& caption, const QString& routineName);

// The report of any other database failure, with its one message.
void procDatabaseError(const QString& message, const QString& caption, const QString& routineName);

// Writes text into message panel 0 or 1 of the main window (any other index
// counts as 0) through the presenter; nothing where there are no windows.
void procMsgPanelText(int index, const QString& text);

// ---------------------------------------------------------------------------
// Conversions. None of them fails: a text that does not convert gives 0.
// Numbers are digits with an optional sign, decimal point and exponent; a
// full-width digit (as the input method gives it) is the digit it shows.
// Half-width blanks around them are allowed, thousands commas and other
// full-width characters are not.

// Full-width digits in their half-width forms, one character for one; no
// other character changes.
QString funcHalfWidthDigits(const QString& text);

// Trims with funcTrim first, so full-width blanks around the number are
// allowed too. A decimal integer that fits 32 bits.
int funcStrToInt(const QString& text);
double funcStrToFloat(const QString& text);
// An amount with up to four decimals, read exactly; further decimals round
// to the nearest ten-thousandth, halves to even.
Currency funcStrToCurrInt(const QString& text);
// funcStrToCurrInt after removing every comma.
Currency funcCommaStrToInt(const QString& text);
// A date in the short date format "YYYY/MM/DD"; 0 when it is none.
TDateTime funcStrToDate(const QString& text);
bool funcIntToBool(int value);      // true only for 1
QString funcBoolToStr(bool value);  // "1" or "0"
// Whole yen with thousands separators, halves away from zero; a negative
// amount (even one that rounds to 0) is led by "△".
QString funcKingakuToStr(Currency amount);
QString funcKingakuToStr(double amount);

// ---------------------------------------------------------------------------
// Texts

// Removes control characters and half- and full-width spaces at both ends.
QString funcTrim(const QString& text);
// Removes every half- and full-width space.
QString funcSpaceDelete(const QString& text);
// n half-width spaces; empty when n is not positive or above 510.
QString funcSpace(int n);
// Exactly n bytes: the text padded with spaces on the right, or its first n
// bytes. Where the cut falls inside a two-byte character, that half is
// written as one space, so the width is always n.
QString funcLeftStr(const QString& text, int n);
// Exactly n bytes: the text padded with spaces on the left, or its last n
// bytes, a cut two-byte character again becoming one space.
QString funcRightStr(const QString& text, int n);
// The characters between 1-based byte columns startCol and endCol: from the
// first character that ends at or after startCol through the last that ends
// at or before endCol. So a two-byte character cut by startCol is kept and
// one cut by endCol is left out, and adjacent ranges (1-40, 41-80) neither
// lose nor repeat a character. Empty when endCol < startCol.
QString funcMidByte(const QString& text, int startCol, int endCol);
QString funcCommaDelete(const QString& text);

// Flags of funcLCMapString, with the platform's values. Width mapping works
// between the ASCII characters 0x21-0x7E and their full-width forms, the
// space and the ideographic space, and half-width katakana and full-width
// katakana with their punctuation (。「」、・ー゛゜); a voiced or
// semi-voiced kana becomes two half-width characters (ガ -> ｶﾞ) and is
// joined again on the way back. "￥" narrows to "\", the yen sign of CP932.
// Kana mapping works between hiragana and katakana (ゝゞ and ヽヾ
// included). Katakana without a half-width form (ヮヰヱヵヶ) stay
// full-width. Mapping to half width maps the kana first; mapping to full
// width maps the width first, so ｶ with LCMAP_FULLWIDTH | LCMAP_HIRAGANA
// gives か.
constexpr unsigned LCMAP_LOWERCASE = 0x00000100;
constexpr unsigned LCMAP_UPPERCASE = 0x00000200;
constexpr unsigned LCMAP_HIRAGANA = 0x00100000;
constexpr unsigned LCMAP_KATAKANA = 0x00200000;
constexpr unsigned LCMAP_HALFWIDTH = 0x00400000;
constexpr unsigned LCMAP_FULLWIDTH = 0x00800000;
QString funcLCMapString(const QString& text, unsigned flags);
// Katakana, then half width: the form of kana names and bank fields.
QString funcHankakuKana(const QString& text);
// Full width, cut on a character boundary to at most 1023 bytes.
QString funcZenkaku(const QString& text);

// ---------------------------------------------------------------------------
// Rounding at a digit position: 1 to units, 2 to tenths, 3 to hundredths,
// 0 to tens, -1 to hundreds. Values within 0.000001 of a step (at the digit
// position) count as on it, so that floating-point noise never tips an
// amount to the wrong side.

double funcRoundUp(int digit, double value);    // toward plus infinity
double funcRoundOff(int digit, double value);   // halves away from zero
double funcRoundDown(int digit, double value);  // toward minus infinity
// Down when the fraction is below 0.51, else up; the fraction of a negative
// value is negative, so a negative value always goes down.
double funcRoundGosya(int digit, double value);
// Down when the fraction is below percent / 100, else up.
double funcRoundPercent(int digit, double value, double percent);
// base to the power exponent; 0 when base is 0.
double funcPower(double base, double exponent);
// The fractional part (with the value's sign) after rounding the value to
// four decimals, halves to even.
double funcFrac4(double value);

// Many keys as one bound text, a JSON array, for
// "IN (SELECT value FROM json_each(:Keys))": an IN list binds each value
// under a name of its own, and SQLite finds each name by a walk of those
// before it, which grows with the square of the keys.
QString funcBoundArray(const QList<int>& values);
QString funcBoundArray(const std::vector<int>& values);

}  // namespace wd
