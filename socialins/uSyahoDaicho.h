// The reports over the revision rows of one revision month: the two
// ledgers of the standard monthly remuneration ("算定基礎台帳",
// "月額変更台帳"), the monthly-change candidates, the premium revision list
// and the notices. They share one selection: the rows of the month brought
// up to date and committed, then read with their employees in the report's
// order. This unit holds that selection and what a ledger line shows, on
// paper and in the text file, without a window.
#pragma once

#include "foundation/core/TextLines.h"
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

class GradeTable;

// The report a selection is for; each keeps its own rows.
enum class KaiteiReport {
    SanteiDaicho,   // annual ledger: annual rows on the ledger, not kept for a later July
    GetuHenDaicho,  // monthly-change ledger: the month's rows on the monthly reports
    GetuHenList,    // candidates: those of them that are monthly changes
    KaiteiItiran,   // premium revision list: annual or monthly changes of insured employees
    KaiteiTuuti,    // notices: the same, carried out, and only where an amount changes
};

struct TKaiteiChoice {
    KaiteiReport report = KaiteiReport::SanteiDaicho;
    // The annual determination (July of SyahoWorkYY); otherwise the monthly
    // change of SyahoWorkYY / SyahoWorkMM.
    bool teiji = true;
    // Only rows whose health or pension amount changes (the list's tick;
    // always for the notices).
    bool revisedOnly = false;
    // 0 by employee code, 1 by department codes (list and notices).
    int sort = 0;
};

// One employee with the selected row of the revision month.
struct TKaiteiRow {
    int SyainKey = 0;
    QString SyainCD, SyainNM;
    bool KenkoNONull = true;
    qint64 KenkoNO = 0;
    int Sex = 0;
    TDateTime BirthDay = 0;
    bool KenkoFlg = false, KaigoFlg = false, KonenFlg = false, KikinFlg = false;
    int KaiteiYY = 0, KaiteiMM = 0;
    std::array<int, 4> KisoMM{}, KisoDD{};  // [n] for the base months n = 1..3
    std::array<Currency, 4> Kinsen{}, Genbutu{};
    Currency JyuzenKenpo, JyuzenKounen, KetteiKenpo, KetteiKounen, KaiteiKenpo, KaiteiKounen, HeikinZuiji;
    bool TeijiFlg = false, ZuijiFlg = false;
    int KoteiChgKbn = 0;
    // The same employee has a row for the month before the revision month.
    bool PrevMonthRow = false;
    // Rates per mille: [teiji set][insurance: health, care, pension, fund]
    // [share: insured, employer][time: before, after].
    double Ritu[2][4][2][2] = {};
};

// Brings the rows of the working period (SyahoWorkYY, SyahoWorkMM; July for
// the annual determination) up to date in one committed transaction, then
// reads the report's rows in its order. A failure of the recomputation
// leaves every row as it was and is raised (the table layer's error).
std::vector<TKaiteiRow> funcKaiteiRowsSelect(const db::Database& company, GradeTable& grades, const TKaiteiChoice& choice);

// The grade pair of an amount in the grade table of the working period
// (0 and 0 for an amount of 0).
struct TGradePair {
    int kenko = 0, konen = 0;
    Currency kenkoHyojun, konenHyojun;
};
TGradePair funcGradeOf(GradeTable& grades, Currency amount);

// What one ledger line shows.
struct TDaichoLine {
    QString KenkoNO, SyainCD, SyainNM, Sex;
    QString EraCode, Birth;  // printed: era code and "YY/MM/DD" in the era
    QString BirthWestern;    // text file: "YYYY/MM/DD"
    QString JyuzenKenpo, JyuzenKounen;  // grades
    QString NewKenpo, NewKounen;        // grades, or "－" where none is known
    std::array<QString, 3> Pay, Days;   // base months 3, 2, 1: "###,###,##0" and "( %2d)"
    std::array<QString, 3> PayPlain, DaysPlain;  // the same for the text file
    QString Mark;  // "○" when the amount is to be revised
};

TDaichoLine funcDaichoLine(const TKaiteiRow& row, bool zuiji, GradeTable& grades, const TEraTable& eras);

// The month headings ("%d月") of base months 3, 2 and 1 of a row.
std::array<QString, 3> funcDaichoMonths(const TKaiteiRow& row);

// The header line and one line per row of the ledgers' text file and
// clipboard copy; names and codes are watched for the separator.
TTextLines funcDaichoText(const std::vector<TKaiteiRow>& rows, bool zuiji, GradeTable& grades, const TEraTable& eras);

// "###,###,##0" of whole yen (grouping without a sign for zero).
QString funcYenText(Currency amount);
// A plain decimal number: no separators, no trailing zeros.
QString funcPlainNumber(Currency amount);

}  // namespace wd::socialins
