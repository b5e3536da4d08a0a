// What the statutory payment records share: the era texts the official
// forms print (always era years, whatever the company shows), the years of
// service, the cutting of texts into lines by their Shift-JIS bytes, and how
// the sheets of the records are packed four to a landscape page.
#pragma once

#include "foundation/core/uGengo.h"

#include <QString>
#include <QStringList>

#include <array>
#include <utility>
#include <vector>

namespace wd::statutory {

// Era date. Style 1 "%d 年 %d 月 %d 日", 2 "%d.%d.%d", 3 and 4 the era name, a
// blank and style 1 or 2, 5 and 6 the era sign, a blank and style 1 or 2.
// Empty for a date in no era and for any other style.
QString funcDateToWarekiYMD(const TEraTable& eras, int style, TDateTime date);
// Era year. Style 1 the era name, a blank and "%.2d 年 ", 2 "%.2d 年 ", 3
// "%.2d", 4 the era name.
QString funcDateToWarekiY(const TEraTable& eras, int style, TDateTime date);
// Style 1 the era name, 2 the era sign.
QString funcDateToGengo(const TEraTable& eras, int style, TDateTime date);
// Years of service, both days counting and a begun year a whole one:
// "%d 年"; empty for a date of 0 or an end before the start.
QString funcKinzokuNensu(TDateTime start, TDateTime end);
// The text without its half-width blanks (full-width ones stay).
QString funcDelSpace(const QString& text);

// A remark cut into at most maxLines lines of at most width bytes: line by
// line at its line ends, each cut on character boundaries (a two-byte
// character across the width goes whole to the next line).
QStringList funcTekiyouSplit(const QString& text, int width, int maxLines);
// The first line is the longest leading part of at most width bytes that
// ends on a character boundary, the second all the rest.
std::pair<QString, QString> procSplitTwoLines(const QString& text, int width);

// One quarter of a page: the record whose sheet stands there (0 a blank
// form) and whether that sheet is the record's first.
struct TChosyoQuarter {
    int key = 0;
    bool first = false;
    bool operator==(const TChosyoQuarter&) const = default;
};
using TChosyoPage = std::array<TChosyoQuarter, 4>;  // top left, bottom left, top right, bottom right

struct TChosyoRecord {
    int key = 0;
    int sheets = 0;       // 0 or less: none
    bool twice = false;   // the sheets once more, right after the first set
};

// The sheets a record of n detail rows takes at perSheet rows a sheet: 1
// for no row, none for a negative count.
int funcChosyoSheets(int meisaiCnt, int perSheet);
// The copies of a retirement slip: 1, one more for PrnKbn1 1, two more for
// PrnKbn2 1.
int funcChoTaiCopies(int prnKbn1, int prnKbn2);
// The pages of the records' sheets, consecutive quarters running on from
// record to record and page to page.
std::vector<TChosyoPage> funcChosyoPages(const std::vector<TChosyoRecord>& records);

}  // namespace wd::statutory
