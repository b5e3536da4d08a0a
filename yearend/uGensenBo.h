// The withholding ledger ("源泉徴収簿"), one A4 landscape page an employee: the
// year's payments in pay-date order with the tax calculated and withheld on
// each, the adjustment, the declarations and dependants, the year-end
// amounts and the settlement of the over/under amount, as the texts of the
// page's cells (the form in yearend/ui puts them at their millimetres).
//
// Every amount is summed from numbers, never read back from a cell's text.
// The declaration marks follow the law of the tax year as the engine applies
// it, as on the withholding slip.
#pragma once

#include "engine/PayOrder.h"
#include "engine/YearEndTax.h"
#include "foundation/core/uGengo.h"
#include "masters/RowValues.h"
#include "yearend/uPrintNenchoKoujo.h"

#include <QHash>
#include <QString>

#include <array>
#include <optional>
#include <vector>

namespace wd::db {
class Database;
}

namespace wd::yearend {

inline constexpr char kGensenboCaption[] = "源泉徴収簿印刷";

// The layout of the year: from 2013 (a NendoNo of 13 or more) 24 year-end
// rows with the year-end income tax and the commuting note, before it 23
// rows with the private-pension note.
bool funcGensenbo2013(int syoriNen, const QString& nendoNo);

// The amount of a money text: "△" or "-" before it is negative, commas are
// passed over, a text that does not convert is 0.
Yen funcStrToKingaku(const QString& text);

struct TGensenboPayment {
    int SikyuKbn = 0, SikyuKai = 0, InputKbn = 0, FuyouSu = 0;
    Yen KazeiSikyu = 0, SyahoKoujyo = 0, CalcZeigaku = 0;
};
struct TGensenboFamily {
    int GroupKbn = 0, FuyoKbn = 0, DokyoKbn = 0, SyogaiKbn = 0;
};

// What one employee's page is made of, read after the recalculation: his
// master row, dependants' summary and year-end row, his department's names
// and post's name, his first family row, his payment rows (a leaver's up to
// his last payments) and, for each of his payslips, the income tax its
// deduction slots hold (key 41 or 50; 0 when no slot holds it).
struct TGensenboInput {
    masters::RowValues Syain, FuyouSet, Nencho;
    std::array<QString, 4> BumonNM{};
    QString PostNM;
    std::optional<TGensenboFamily> Family;
    std::vector<TGensenboPayment> Payments;
    QHash<int, Yen> PayslipTax;  // by SikyuKbn * 100 + SikyuKai
    // What the year still leaves to settle after the finalised payment that
    // settled the adjustment (funcNenchoOutstanding): collected or refunded
    // apart from it.
    Yen Outstanding = 0;
};

// Reads the pages' inputs of the employees. Raises db::DbError.
QHash<int, TGensenboInput> funcGensenboRead(const db::Database& company, const std::vector<int>& keys);

// The run: the year, the company's pay dates and the year's payments in
// pay-date order (codes 1-12 salary, 13-16 bonus rounds, 0 after the last).
struct TGensenboRun {
    int SyoriNen = 0;
    QString NendoNo;
    bool Western = false;  // the company shows Western dates
    std::array<TDateTime, 12> KyuyoSikyu{};
    std::array<TDateTime, 4> SyoyoSikyu{};
    TSikyuOrder Order{};
    // The year-end reference date, by which a leaver's method is the one
    // his adjustment takes (funcNenchoHouhou).
    TDateTime Kijunbi = 0;
};
TGensenboRun funcGensenboRunOf(const TSikyuOrder& order);

// The cells of one page. Names: Birth, Kou, Otsu, Zen1-4; the monthly
// table P<column>_<row> (columns 1-9, rows 1-16) and its totals
// T<column>_<1 salary, 2 bonus> (columns 3-9); Carry; declaration marks
// D1-8, counts F1-7, disability and status marks S1-12; year-end amounts
// A1-13, notes M1-5, taxes X1-15, the commuting note Tukin1-3; and the
// caption Cap.Kafu ("寡夫", from 2020 "ひとり親").
TFormPage funcGensenboPage(const TGensenboInput& in, const TGensenboRun& run, const TEraTable& eras);

}  // namespace wd::yearend
