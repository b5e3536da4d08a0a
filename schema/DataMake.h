// The first rows of a new company: counters, the company and its closing
// and pay calendar, placeholder masters, settings rows, item links, the
// prefecture rates, and the pay items, unit prices, payslip layouts, fees,
// calculation orders and print menu of the installation's initial data.
#pragma once

#include "kubun/KubunRates.h"
#include "platform/core/datetime.h"
#include "schema/SeedSupport.h"

#include <QString>
#include <QStringList>
#include <array>

namespace wd::schema {

// The set-up parameter list: eleven texts, read by position.
namespace SetupParam {
constexpr int Kind = 0;         // "0" with the minimum settings, "1" data only
constexpr int Year = 1;         // year of the introduction month, "2024"
constexpr int Month = 2;        // its month, "1" to "12"
constexpr int Name = 3;         // company name ("設定なし" for kind "1")
constexpr int Kana = 4;         // company name in kana
constexpr int YearDisplay = 5;  // "0" era dates, "1" Western dates
constexpr int ClosingDay = 6;   // "1" to "27", "99" month end
constexpr int PayDay = 7;       // "1" to "27", "99" month end
constexpr int SyahoStart = 8;   // "12", " 1" or " 2": first month of the social-insurance year
constexpr int Honsiten = 9;     // "1" head and branch processing, "0" not
constexpr int NendoNo = 10;     // fiscal-table number of the installation, may be empty
constexpr int Count = 11;
}  // namespace SetupParam

// Reads the eight initial-data files and checks them before a company is
// built from them: CP932 text, no file empty, and every record that a layout, a calculation order or the
// program's item, attendance and reason links name by number present.
// Throws InitDataError naming the file and its line.
void funcInitDataCheck();

// "" when the list can make a company; else why not.
QString funcSetupParamsProblem(const QStringList& params);

// The premium rates a company made today starts from: those in force today
// in the installed reference data. Throws SeedError naming the table when
// it cannot be read or a kind has no rate in force.
kubun::RatesInForce funcRatesToday();

// Tokyo, the prefecture of a new company; its rates are the company's.
constexpr int kDefaultPrefecture = 13;

// The closing and pay calendar of a year as mSimeSikyu.db keeps it.
struct SimeSikyuCalendar {
    std::array<TDateTime, 12> sikyu{};   // pay date of month m (index m - 1)
    std::array<TDateTime, 12> simebi{};  // closing date of month m
    std::array<int, 12> syahoMM{};       // social-insurance month of month m
    int syahoKaisiMM = 0;
    int syahoNen = 0;                    // yyyymm
    TDateTime nenchoSikyubi = 0;
};
// year, closingDay and payDay (1 to 27, or 99 for the month's end),
// firstMonth (the first salary month, 1 to 12), syahoStart (12, 1 or 2).
SimeSikyuCalendar funcSimeSikyuCalendar(int year, int closingDay, int payDay, int firstMonth, int syahoStart);

// The same day one month earlier, or that month's last day when it is
// shorter.
TDateTime funcPrevMonth(TDateTime date);

// The data version a new company gets: the program's, from the
// installation's Version.ini; 0 when that cannot be read.
int funcProgramDataVersion();

// Writes the first rows of a new company into the payroll tables of
// dataFolder, which procInitTable has just made, reading the initial-data
// files of the installation. Progress runs from 66 to 100. Keys are drawn
// from the folder's counters in the order rows are written.
//
// One transaction, or the caller's when one runs. A database error is
// reported with caption and "procDataMake" and gives false. A set-up
// parameter list that cannot make a company, a program version that cannot
// be read, and an initial-data file that cannot be read or breaks its
// format raise SeedError before any row is written.
bool procDataMake(const QString& dataFolder, const QString& caption, const ProgressFn& progress,
                  const QStringList& params);

}  // namespace wd::schema
