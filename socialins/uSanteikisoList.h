// The two notifications of the standard monthly remuneration on the
// authority's pre-printed sheets: the annual determination notice
// "被保険者算定基礎届" and the monthly change notice "被保険者月額変更届",
// five insured persons a sheet. What each person's and the office's places
// show, worked out from the revision rows of the working period after they
// were recomputed; the layouts put the texts at their millimetres.
#pragma once

#include "foundation/core/uGengo.h"
#include "foundation/core/uGfunc.h"

#include <QString>

#include <array>

namespace wd::db {
class Database;
class Dataset;
class Query;
}  // namespace wd::db

namespace wd::socialins {

class GradeTable;

// The texts of one person. Arrays of three run from the first (earliest) of
// the three base months to the last.
struct TSanteiPerson {
    QString KenkoNO, SyainNM, Birth, Kind;
    QString JyuzenKenpo, JyuzenKounen;  // digit form
    QString JyuzenYY, JyuzenMM;         // previous revision
    std::array<QString, 3> KisoMM, KisoDD, Kinsen, Genbutu, Total;
    QString Soukei, Heikin;
    QString TekiyoYY, TekiyoMM;         // applicable year and month
    QString SyuHeikin;
    QString KetteiKenpo, KetteiKounen;  // digit form, only when asked for
    QString Bikou1, Bikou2;
    QString Sokyu, Syoukyu;
    QString SyoukyuYY, SyoukyuMM;
};

// The office's texts, once a sheet.
struct TSanteiOffice {
    QString Sign;                 // empty when the office has no reference sign
    QString MakeYY, MakeMM, MakeDD;  // empty when the date is not printed
    QString Post1, Post2;
    QStringList Address;          // one or two lines
    QString KaisyaMei, BShimei, Tel;
};

// "#,##0" of an amount in whole yen.
QString funcAmountText(Currency amount);
// A standard monthly amount in thousands of yen as digits with a space
// between each two: 98,000 "0 9 8", 1,500,000 "1 5 0 0".
QString funcHyojunDigits(Currency amount);
// The text of a month that does not count on the annual notice.
extern const QString kNotCounted;

// The person on the current row of the rows to print (funcSanteiRowsOpen).
// zuiji: the monthly change notice; decided: print the decided amounts.
TSanteiPerson funcSanteiPerson(db::Dataset& row, const TEraTable& eras, bool zuiji, bool decided);
// The office from the company record; makeDay 0 or printMakeDay false
// leaves the date empty.
TSanteiOffice funcSanteiOffice(const TEraTable& eras, bool printMakeDay, TDateTime makeDay);

// The revision rows of the working period for SyahoRepKind recomputed and
// committed, then the rows to print opened into rows, in KenkoNO and
// SyainCD order. Raises the table layer's error; a failure of the
// recomputation leaves every row as it was.
void funcSanteiRowsOpen(db::Query& rows, const db::Database& company, GradeTable& grades);

}  // namespace wd::socialins
