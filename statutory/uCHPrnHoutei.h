// The company's summary table of the statutory records "給与所得の源泉徴収票
// 等の法定調書合計表" (form ＦＥ０１０３) as its cells: the submitter items
// from the company record as the dialog ticked them, and the six sections
// from each row of tHouCho.DB, numbers one character a digit box. Every
// digit-boxed count and amount is checked against its boxes and its sign
// first: one that does not fit is left empty and named in the warning.
#pragma once

#include "foundation/core/uGengo.h"

#include <QHash>
#include <QString>
#include <QStringList>

#include <array>
#include <utility>
#include <vector>

namespace wd::db {
class Database;
}

namespace wd::statutory {

inline constexpr char kHouteiTitle[] = "給与所得の源泉徴収票等の法定調書合計表";

// The value's text right-aligned in width positions (width blanks for 0,
// no thousands separators), cut into groups of three from the left.
QStringList procKingakuSplit(int width, double value);
// The digits of value (none for 0) cut into groups of three from the right
// for a field of digits digits: Digits / 3 groups, one more for a rest;
// the first group without its blanks. Empty for more than 15 digits.
QStringList procKetaSplit(int digits, double value);
// Remarks in lines: each memo line starts a line and wraps at width bytes on
// character boundaries; at most maxLines - 1 lines.
QStringList procHouTekiyouSplit(const QString& memo, int width, int maxLines);
// The first part of at most width bytes on a character boundary, and the
// rest.
std::pair<QString, QString> procJigyouSplit(const QString& text, int width);
// A telephone number cut at "-" into at most three parts.
QStringList procTelSplit(const QString& text);
// The two characters of a medium code 0-8 ("1""1" … "9""9"); empty for any
// other.
QString funcBaitaiCode(int baitai);

// The cell positions corrected for the OCR form: x × 1.03, y × 1.03 ×
// lineSpacing / 100 (a line spacing below 50 counts as 100); unchanged on
// blank paper.
double funcHouteiPosX(double x, bool ocr);
double funcHouteiPosY(double y, bool ocr, int lineSpacing);

struct THouteiOptions {
    bool blank = false;       // the form drawn on blank paper
    bool date = true;         // the submission date printed
    TDateTime makeDay = 0;    // the submission date
    int year = 0;             // the processing year, Western
    bool yearOnOcr = false;   // the year digits also on the OCR form
    // The submitter ticks by their print-option number 5..19.
    std::array<bool, 20> ticks{};
};

struct THouteiPage {
    // Cells by name: a field's lead cell "1_A_Shiharai.L" and its boxes
    // "1_A_Shiharai.1" …, texts by field name ("1_A_NoGensenJinin"),
    // remarks "1_Tekiyou.1" …, submitter cells ("KaisyaMei", "Tel.2").
    QHash<QString, QString> cells;
    bool hontenCircle = false, youhiCircle = false;
    bool telDashes = true, zeirisiTelDashes = true;  // the "－" of the blank form
};

struct THouteiPrint {
    std::vector<THouteiPage> pages;
    // The fields that did not fit, in the form's order, each two lines:
    // section and row, then the cell and why.
    QStringList warnings;
    bool numberPrinted = false;  // the company's number stands on the page
};

// One page per row of tHouCho.DB. Raises the table layer's error.
THouteiPrint funcHouteiPrint(const db::Database& company, const THouteiOptions& options, const TEraTable& eras);
// The warning box after the print: "[title]," and each warning's lines;
// empty when everything fitted.
QString funcHouteiWarningText(const THouteiPrint& print);

}  // namespace wd::statutory
