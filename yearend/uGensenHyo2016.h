// The salary withholding slip and the individual salary payment report, two
// slips to an A4 landscape sheet: which copy of which employee stands on
// each half of each sheet, and what one half says, as the texts of its
// cells (the form in yearend/ui puts them at their millimetres and shows,
// greys or hides its shapes by the copy).
//
// A half is worked out from the employee's rows as the run's one
// recalculation left them; every mark and amount that depends on the law
// follows the engine's result for the tax year: the spouse, the widow or
// single parent, the working student, the under-16 test, and from 2018 the
// spouse block of the later forms. A fifth remarks line carries the amounts
// that lowered the year's tax and have no cell of their own; it is made
// here, at print time, and never stored.
#pragma once

#include "engine/YearEndTax.h"
#include "foundation/core/uGengo.h"
#include "masters/RowValues.h"
#include "yearend/uPrintNenchoKoujo.h"

#include <QHash>
#include <QString>

#include <functional>
#include <vector>

namespace wd::db {
class Database;
}

namespace wd::yearend {

inline constexpr char kGensenCaption[] = "給与所得の源泉徴収票";

// The copies of the slip.
enum TGensenCopy : int { ctZeimusyo = 0, ctJyukyusya = 1, ctSichoson = 2 };

// What the print dialog chose.
struct TGensenChoice {
    int SortType = 0;        // 0 employee code, 1 department, 2 municipality
    int PaperType = 0;       // 0 with the cut line, 1 without
    int TekiyoPrnType = 0;   // not adjusted: 0 all and "年調未済", 1 all, 2 "年調未済" only, 3 neither
    bool OnePerTwo = true;   // "１人２枚"; false "２人１枚"
    int Format = ctZeimusyo; // the copy of "２人１枚"
    bool JuminTax = true;    // "普通徴収／特別徴収の印字"
    bool PayerNumber = false;      // "法人(個人)番号を印字する"
    bool PersonalNumbers = false;  // "個人番号を印字する"
};

// ------------------------------------------------------------ sheets

// One half of a sheet: the employee (a position in the run's list, -1 for
// an empty form) and its copy.
struct TGensenHalf {
    int Employee = -1;
    int Copy = ctZeimusyo;
    bool operator==(const TGensenHalf&) const = default;
};
struct TGensenSheet {
    TGensenHalf Half[2];
    bool operator==(const TGensenSheet&) const = default;
};

// The sheets of n employees, in order. "１人２枚": two sheets an employee,
// the tax office's and the recipient's copies, then the municipality's on
// both halves. "２人１枚": two employees a sheet, both of the chosen copy;
// an odd last one leaves the right half an empty form of that copy.
std::vector<TGensenSheet> funcGensenSheets(int employees, bool onePerTwo, int format);

// ------------------------------------------------------------ data

struct TGensenFamily {
    int GroupKbn = 1, RowID = 0, Gensen = 0, FuyoKbn = 0, KyojuKbn = 1;
    QString Name, Kana;
    TDateTime BirthDay = 0;
    QString SealedMNum;
};

// What the slip of one employee is made of, read after the recalculation:
// his master row, his dependants' summary, his year-end row, his post's name,
// the print kind's name, his family in key order and the count of his
// non-resident dependants (-1 without such a row).
struct TGensenData {
    int Key = 0;
    masters::RowValues Syain, FuyouSet, Nencho;
    QString PostNM, Name2;
    std::vector<TGensenFamily> Family;
    int HikyoCnt = -1;
};

// The slips' data of the employees, read at once. Raises db::DbError.
QHash<int, TGensenData> funcGensenDataRead(const db::Database& company, const std::vector<int>& keys);

// The payer and the year of a run.
struct TGensenRun {
    int SyoriNen = 0;
    QString NendoNo;
    QString PostCode, Address1, Address2, KaisyaMei, Tel, ZeimusyoCode, ChosyuCode;
    QString KaisyaMNum;  // plain
    TGensenChoice Choice;
    // Gives the plain text of a sealed number; empty when it does not open.
    std::function<QString(const QString&)> Unseal;
};
// The run of the company record (GengoKubun aside) and the dialog's choice.
TGensenRun funcGensenRunOf(const TGensenChoice& choice);

// The cells of one half: the employee's slip (data null: an empty form)
// in the copy, with the copy's captions. Cell names:
//   recipient Yubin Addr1 Addr2 KojinNo MNum1-12 PostNM SyainKN SyainNM;
//   first row Syubetu, Pay/PayUchi/Kyuyo/Koujo/Gensen/GensenUchi .L .T .Y;
//   spouse Umu Rojin HToku.T HToku.Y; counts Cnt1-9;
//   second row Syaho SyahoUchi Seimei Jisin Jyutaku .R .Y;
//   remarks Tekiyo1-5 Jumin Mizumi; insurance Ins1-5;
//   housing JCnt J1Y J1M J1D J1Kbn J1Zan JKanou J2Y J2M J2D J2Kbn J2Zan;
//   spouse block HKana HName HKbn HNum1-12 HSyotoku Kokumin LSongai;
//   dependants F1-F4 and under 16 N1-N4 .Kana .Name .Kbn .Num1-12;
//   fifth and later X1-X10 (deductible) Y1-Y6 (under 16);
//   marks M1-M11 Syu Tai JY JM JD JMU JDU JML JDL E1-E4 BY BM BD;
//   payer PNum1-13 PYubin PAddr1 PAddr2 PName PTel Zeimu Seiri;
//   captions Cap.Title Cap.FormName Cap.Year Cap.Maru Cap.KojinNo Cap.HNum
//   Cap.FNum1-4 Cap.NNum1-4 Cap.PNum1 Cap.PNum2 Cap.Upper1 Cap.Upper2
//   Cap.Lower1 Cap.Lower2 Cap.Seiri Cap.Copy Cap.Strip1-5 Cap.Haigu1
//   Cap.Haigu2 Cap.Kafu.
// Sizes: Tekiyo5 and Cap.Upper1 (points). Raises engine::YearEndRuleError
// for a tax year without rules.
TFormPage funcGensenPage(const TGensenData* data, int copy, const TGensenRun& run, const TEraTable& eras);

// The fifth remarks line of an adjusted employee's slip from his year-end
// row and dependants: from 2020 the basic deduction and any income-amount
// adjustment, from 2025 any specific-relative deduction, in 2024 the
// flat-amount reduction; empty up to 2019.
QString funcGensenFifthLine(const masters::RowValues& nencho, const engine::YearEndDependants& dep,
                            const engine::YearEndRegime& regime);

// The dependants' summary of an employee as the calculation takes it.
engine::YearEndDependants funcGensenDependants(const masters::RowValues& fuyouSet);

}  // namespace wd::yearend
