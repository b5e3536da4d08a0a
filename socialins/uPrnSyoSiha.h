// The insured persons' bonus payment notice "被保険者賞与支払届" of one bonus
// round: everyone insured on the round's pay date who received 1,000 yen or
// more in it, ten persons a page. The texts of a page (193 places: the pay
// date's digits, the office, the persons, the submission date) are worked
// out here from the recipients gathered before; the form puts them at their
// millimetres, on the authority's machine-readable sheet or on a plain copy.
#pragma once

#include "foundation/core/uGengo.h"
#include "foundation/core/uGfunc.h"

#include <QString>
#include <QStringList>

#include <array>
#include <vector>

namespace wd::db {
class Database;
}

namespace wd::socialins {

// What the dialog leaves for the print.
struct TSyoSihaChoice {
    int Kai = 0;               // 1-4
    TDateTime YoteiDate = 0;   // planned payment date
    bool TodokePrint = true;   // print the submission date
    TDateTime TodokeDate = 0;  // submission date
    int Yousi = 0;             // 0 the official form, 1 the plain copy
};

struct TSyoSihaPerson {
    qint64 KenkoNO = 0;
    QString SyainCD, SyainNM;
    TDateTime BirthDay = 0;
    int Sex = 0;
    bool KikinFlg = false;
    Currency Kinsen, Genbutu;
};

constexpr int kSyoSihaPerPage = 10;
constexpr int kSyoSihaLabels = 193;
// Person k (1-10) has the 17 places 17k-6 .. 17k+10.
constexpr int funcSyoSihaFirstLabel(int k) { return 17 * k - 6; }

// The texts of one page, indexed 1-193 ([0] unused).
using TSyoSihaPage = std::array<QString, kSyoSihaLabels + 1>;

// The recipients of the round, in KenkoNO and SyainCD order: bonus
// payslips of 1,000 yen or more of employees insured by the pay date in
// one of the three insurances and not gone before it. Raises the table
// layer's error.
std::vector<TSyoSihaPerson> funcSyoSihaRecipients(const db::Database& company, int round);

// Page p (from 0) of the recipients.
TSyoSihaPage funcSyoSihaPage(const TSyoSihaChoice& choice, const TEraTable& eras,
                             const std::vector<TSyoSihaPerson>& people, int page);
int funcSyoSihaPageCount(int people);

// A bonus in thousands of yen, cut down, in four boxes from the right;
// 10,000,000 yen or more "9" in all four.
std::array<QString, 4> funcThousandsToCells(Currency amount);
// The telephone number cut at its hyphens into at most three parts.
std::array<QString, 3> funcTelToParts(const QString& tel);
// The era year of a date as two digits, empty when no era holds it.
QString funcEraYY(const TEraTable& eras, TDateTime date);

// The era names a drawn copy prints before the dates it shows: the pay
// date's, the planned payment's and the submission's. A date left out or in
// no era takes the pay date's era, the era the notice is filed in.
struct TSyoyoEraCaptions {
    QString Paid, Yotei, Todoke;
};
TSyoyoEraCaptions funcSyoyoEraCaptions(const TEraTable& eras, TDateTime paid, TDateTime yotei, bool todokePrint,
                                       TDateTime todoke);

// The foot both bonus forms share, in the order of their places: the
// submission date's era year, month and day (when printed), the attorney,
// the postcode's two parts, the address's two lines, the office, its owner
// and the telephone's three parts.
std::array<QString, 13> funcSyoyoFoot(const TEraTable& eras, bool todokePrint, TDateTime todokeDate);

}  // namespace wd::socialins
