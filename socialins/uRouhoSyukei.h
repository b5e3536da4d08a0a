// The wage totals of the labour-insurance declaration
// ("確定保険料・一般拠出金算定基礎賃金集計表") for one fiscal year, April to
// March: the workers and wages paid per class of worker, per month and
// bonus row, from the payment history (tBeforeMeisai.DB) of the chosen
// employees, months and bonus rounds; the seconded workers' monthly
// averages; and the amounts carried to the declaration in thousands.
#pragma once

#include "foundation/core/uGfunc.h"
#include "platform/core/datetime.h"

#include <QList>

#include <array>

namespace wd::db {
class Database;
}

namespace wd::socialins {

// The classes, as the form's columns ① to ⑨ (index 0 to 8); ⑤ and ⑧ are
// sums of the others.
constexpr int kRouhoClasses = 9;

// What the dialog chose.
struct TRouhoChoice {
    bool nextYear = false;           // "翌年度提出分"
    int stno = 1, edno = 12;         // salary cells (1 = the April row)
    bool prevBonus = true;           // "賞与／前年" with its rounds
    int prevStno = 1, prevEdno = 4;
    bool curBonus = false;           // "賞与／当年" with its rounds
    int curStno = 1, curEdno = 4;
    QList<int> keys;                 // the chosen employees
};

// A bonus row's date: none, the pay date of its first round, or the marker
// of a row that took several rounds.
constexpr TDateTime kRouhoCombined = 1;

struct TRouhoSyukeiData {
    int filingYear = 0;  // F: the summary covers April of F - 1 to March of F
    std::array<std::array<Currency, 12>, kRouhoClasses> month{};
    std::array<std::array<int, 12>, kRouhoClasses> count{};
    std::array<std::array<Currency, 3>, kRouhoClasses> bonus{};
    std::array<TDateTime, 3> bonusDate{};
    std::array<Currency, kRouhoClasses> total{};
    std::array<int, kRouhoClasses> countTotal{};
    int received = 0, sent = 0;  // seconded workers, monthly averages
    // The older workers' exemption from the employment-insurance premium
    // applies to the fiscal year (it ended with fiscal 2019): column ⑨.
    bool olderWorkers = true;
};

// The first salary month that stands for April: 3, 4 or 5 by the company's
// SyukeiTaisyo (the month before, the month itself, the month after).
int funcRouhoFirstMonth(int syukeiTaisyo);
// The row (1-12) of a salary month of a year, or 0 when it lies outside the
// fiscal year.
int funcRouhoRow(bool nextYear, int filingYear, int firstMonth, int year, int month);
// A monthly average of seconded workers from the rows counted over the year.
int funcRouhoAverage(int rows);

// Totals for the choice from the company's history (SyoriNen and
// SyukeiTaisyo of KaisyaDef). Raises the table layer's error.
TRouhoSyukeiData funcDataSyukei(const db::Database& company, const TRouhoChoice& choice);

// The five amounts carried to the declaration, in thousands of yen: the
// labour-accident part, the general contribution, employment (A), older
// workers (B) and (C) = (A) - (B), or (A) when the exemption no longer
// applies.
std::array<Currency, 5> funcRouhoCarry(const TRouhoSyukeiData& data);

}  // namespace wd::socialins
