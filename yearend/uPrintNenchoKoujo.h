// The two printed declarations of an employee, as the texts of their pages:
// the insurance-premium declaration combined with the spouse special
// deduction declaration (one landscape page), and the dependants
// declaration (a page, and further pages while his lists run on). The
// forms put these texts at their millimetres (yearend/ui); here they are
// worked out from the declaration rows, so that a test reads a page
// without rendering it.
//
// Numbers are deciphered only for the one employee whose page is being
// made, and only when the run may print them; the plain texts are wiped
// when his data is let go.
#pragma once

#include "foundation/core/uGengo.h"
#include "yearend/NenchoPrintKit.h"
#include "masters/RowValues.h"
#include "yearend/uHokenFuyouKoujo.h"

#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>

#include <optional>
#include <vector>

namespace wd::db {
class Database;
}

namespace wd::yearend {

// The texts of one printed page by cell name; a cell not set prints
// nothing. A few cells change their size by their text (sizes).
struct TFormPage {
    QHash<QString, QString> cells;
    QHash<QString, double> sizes;

    QString text(const QString& cell) const { return cells.value(cell); }
    void set(const QString& cell, const QString& text) { cells.insert(cell, text); }
};

// The era of a date: key, name and era year; key 0 when no era holds it.
struct TEraOf {
    int key = 0;
    QString name;
    int year = 0;
};
TEraOf funcEraOf(const TEraTable& eras, TDateTime date);

// Amounts as the forms print them: "#,###" leaves 0 empty, "#,##0" not.
QString funcAmount(Yen value, bool zeroShown = false);
// A number as printed: twelve characters in three groups of four, thirteen
// as one character and three groups; otherwise empty (a corporate-only
// cell takes thirteen alone).
QString funcNumberText(const QString& plain, bool thirteenOnly = false, bool twelveOnly = false);

// ------------------------------------------------------------ run

// The employees of keys that have a declaration row of the kind, in the
// print's order: 0 by employee code, 1 by department codes 1-4 and code.
// Keys of employees without a row, or gone, are left out. Raises the table
// layer's error.
std::vector<int> funcDeclarationOrder(const db::Database& company, const QList<int>& keys, bool dependants,
                                      int order);

// The My Number options of a run, as the entry allows them: numbers print
// only when the company uses them, the operator administers them and the
// password was given in this opening of the declaration dialog.
struct TDeclarationNumbers {
    bool PayerOnDependants = false;
    bool PersonalOnDependants = false;
    bool CorporateOnInsurance = false;
};
TDeclarationNumbers funcDeclarationNumbers(const TDeclarationNumbers& asked, bool mnUse, bool admin,
                                           bool passwordGiven);

// ------------------------------------------------------------ insurance

// What one insurance-premium page is made of.
struct THokenPageData {
    masters::RowValues Row;  // tHokenKoujo
    THokenKoujoSums Sums;
    bool SpouseFound = false;  // the spouse's family row by name
    TDateTime SpouseBirthDay = 0;
    int SpouseKyojuKbn = 1;
};
// Reads the employee's row, computes its amounts by the processing year's
// law and finds the spouse's family row. Raises the table layer's error,
// and engine::YearEndRuleError for a year without rules.
THokenPageData funcHokenPageData(const db::Database& company, int syainKey);

struct THokenRun {
    int SyoriNen = 0;
    QString NendoNo;
    bool CorporateNumber = false;  // print the company's corporate number
    QString KaisyaMNum;            // plain
};

// The captions of the run that depend on the year: the title's era name
// and era year (1 January of the processing year), and the right margin's
// law date (1 September of the processing year) as era name and year.
struct THokenCaptions {
    QString TitleEra, TitleYear;
    QString MarginText;  // the vertical note with the era's name
    QString MarginYear;  // "%2d"
};
THokenCaptions funcHokenCaptions(int syoriNen, const TEraTable& eras);

// The page of one employee. Cells: the header (SyochoNM, KaisyaNM, HoujinNo,
// KaisyaAddress1-2, SyainKN, SyainNM, SyainAddress1-2), the rows
// ("Ipan1.NM" ... with .Kind .Kikan .Keiyaku .Uketori .Uketori2 .Zoku
// .MarkNew .MarkOld .Kingaku for Ipan1-4, Kaigo1-2, Nenkin1-3, Jisin1-2),
// the sums (A B 1 2 3 I C RO D E 4 5 6 HA Seimei; JisinB JisinC Jisin1
// Jisin2 Jisin), the spouse block (Mitumori Kana Name Era1-4 BirthY
// BirthM BirthD EraOther Address1-2 Hikyoju Sokin Syunyu1-7 Keihi1Fixed
// Keihi1 Keihi2-7 Syotoku1-7 HaiguA HaiguKojo QuickFrom1-11 QuickAmount1-11),
// social insurance (SyahoKind1-2 SyahoNM1-2 SyahoSimei1-2 SyahoZoku1-2
// SyahoKingaku1-2 SyahoGokei) and small enterprise (Syokibo1-3 SyokiboGokei).
TFormPage funcHokenPage(const THokenPageData& data, const THokenRun& run, const TEraTable& eras);

// ------------------------------------------------------------ dependants

struct TFuyouPrintMember {
    int GroupKbn = 1, RowID = 0, Gensen = 0, DokyoKbn = 0, SyogaiKbn = 2;
    QString Name, Kana;
    QString MNum;  // plain, only when the run prints numbers
};

// What the pages of one employee's dependants declaration are made of.
struct TFuyouPageData {
    TFuyouPageData() = default;
    ~TFuyouPageData();
    TFuyouPageData(TFuyouPageData&&) = default;
    TFuyouPageData& operator=(TFuyouPageData&&) = default;
    TFuyouPageData(const TFuyouPageData&) = delete;
    TFuyouPageData& operator=(const TFuyouPageData&) = delete;

    masters::RowValues Header;  // tFuyouKoujo
    int Sex = 0;
    QString SyainCD;
    std::vector<masters::RowValues> FuyouList, NensyoList;  // in Row order
    std::optional<masters::RowValues> FuyouSet;
    std::vector<TFuyouPrintMember> Family;
    QString MNum;  // the employee's, plain, only when the run prints numbers

    // The family row a list line stands for: its family row when it names
    // one, else the first of the group with the line's name.
    const TFuyouPrintMember* member(int group, int familyRowId, const QString& name) const;
};
// Reads one employee's declaration, lists, summary and family; numbers are
// deciphered only when numbers is set. Raises the table layer's error.
TFuyouPageData funcFuyouPageData(const db::Database& company, int syainKey, bool numbers);

// Pages of an employee: five lines of 16 and over and three under 16 a
// page, at least one.
int funcFuyouPageCount(const TFuyouPageData& data);

struct TFuyouRun {
    int SyoriNen = 0;
    bool PayerNumber = false;
    bool PersonalNumbers = false;
    QString KaisyaMNum;  // plain
};

// The captions of the run that depend on the year, each the era and era
// year of the date it stands for (the Part's fixed 昭 and 平 up to 2018):
// the title (1 January of the declaration year), the elderly limit, the
// specific-dependant range, the income year, the age limits of section B
// and of the under-16 block, and the law date of the first margin note.
struct TFuyouCaptions {
    QString TitleEra, TitleYear;
    QString RojinEra, RojinDate;          // "（昭" .. "22.1.1" .. "以前生）"
    QString TokuteiFrom, TokuteiTo;       // "平 6.1.2生", "平10.1.1生"
    QString IncomeEra, IncomeYear;        // "平成", "28"
    QString AgeLimitB, AgeLimitNensyo;    // "（平13.1.1以前生）", "（平13.1.2以後生）"
    QString LawEra, LawYear;              // "平成", "２７"
    bool SingleParent = false;            // declaration year 2020 on: "ひとり親" for "寡夫"
};
TFuyouCaptions funcFuyouCaptions(int syoriNen, const TEraTable& eras);

// Page page (from 0) of the employee. Sections A, C and D fill the first
// page only. A household disability count below the marks already set
// leaves its cell empty and adds a line to notes.
TFormPage funcFuyouPage(const TFuyouPageData& data, int page, const TFuyouRun& run, const TEraTable& eras,
                        QStringList* notes = nullptr);

}  // namespace wd::yearend
