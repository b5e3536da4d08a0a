// Small readers the engine's units share: the processing flags of the
// months and rounds, the options row, the item links, the company record's
// calendar, and the dates of employee rows.
#pragma once

#include "platform/core/datetime.h"
#include "platform/db/Dataset.h"

#include <QString>

#include <array>
#include <span>
#include <vector>

namespace wd::engine {

// Payment codes of the year's order: 1-12 salary months, 13-16 bonus rounds.
inline bool isSalaryCode(int code) { return code >= 1 && code <= 12; }
inline bool isBonusCode(int code) { return code >= 13 && code <= 16; }

// The started and finalised flags of tKakutei, one row; all false when the
// table has no row. Indexed by month (1-12) and round (1-4).
struct KakuteiFlags {
    std::array<bool, 13> KyuyoStart{};
    std::array<bool, 13> KyuyoKakutei{};
    std::array<bool, 5> SyoyoStart{};
    std::array<bool, 5> SyoyoKakutei{};

    bool started(int code) const;    // by payment code
    bool finalised(int code) const;
    // Salary month (kind 0) or bonus round (kind 1) n is finalised; never
    // for n out of range (no month or round in process).
    bool closed(int kind, int n) const;
    bool operator==(const KakuteiFlags&) const = default;
};

// Read from the engine module's tKakutei while a run has it open, else from
// the company's table. Raises DbError.
KakuteiFlags readKakutei();
// Set<n> of the options table tTaihiKbn; "" when it has no row.
QString readTaihiSet(int n);
// Set5 to Set8 as readTaihiSet reads them, at 1 to 4: the places of the
// bonus rounds in the pay order.
std::array<QString, 5> readBonusPlaces();
// A field of the item links (tKmkLink: "Sikyu11" ...); 0 when there is no
// link row.
int itemLink(const QString& field);
// Kintai14 of the item links: the attendance item of the remaining
// paid-leave hours.
int kintai14Link();
// Koujo1 to Koujo20 of the item links at 1 to 20, as itemLink reads each.
std::array<int, 21> koujoLinks();

// One commuting row of an employee (tSTukin): how it is paid (0 monthly, 1
// three months, 2 six months, 3 per day) and its cost.
struct TCommutingRow {
    int SikyuKankaku = 0;
    double TukinHi = 0;
    int StartMonth = 0;
};
// The employee's commuting rows in their order. In a run the company's
// rows are read once and kept while the table stays as it was. Raises
// DbError.
std::vector<TCommutingRow> commutingRows(int syain);
// The same rows in place, without a copy: valid until the next read of the
// table's rows (by either routine).
std::span<const TCommutingRow> commutingRowsInPlace(int syain);

// One fixed amount of an employee (tSKoteiT): the kind (0 salary, 1
// bonus, -1 none), the item, its amount, whether it is typed in, and the unit-price
// table cell it comes from.
struct TUnitPriceRow {
    int SikyuKbn = 0;
    int Komoku = 0;
    double Tanka = 0;
    bool InputKbn = false;
    int KoteiTRec = 0;
    int KoteiTCol = 0;
};
// The employee's fixed amounts in their order, kept in a run as the
// commuting rows are. Raises DbError.
std::vector<TUnitPriceRow> unitPriceRows(int syain);
// The same rows in place, as commutingRowsInPlace gives its own.
std::span<const TUnitPriceRow> unitPriceRowsInPlace(int syain);

// One transfer destination of an employee's pay (tSFuri): the payment it
// is for (0 salary, 1 bonus), how its part is worked out (1 by its amount
// or rate, else what is left), its rate in percent, its amount, and how it
// is paid (0 by transfer).
struct TTransferRow {
    int SikyuKbn = 0;
    int Santeihouhou = 0;
    int FuriRitu = 0;
    double FuriKin = 0;
    int SikyuHouhou = 0;
};
// The employee's transfer destinations in the table's order, kept in a run
// as the commuting rows are. Raises DbError.
std::vector<TTransferRow> transferRows(int syain);

// The dependants the employee's tFuyouSet row counts (SumNinzu); 0 without
// a row. Kept in a run as the commuting rows are. Raises DbError.
int dependantCount(int syain);

// A field of the engine module's employee table (tblSyain) by a name that
// is a literal of the caller, which every payslip of a run asks for: its
// column is found once a run while the table keeps the fields it had. A
// name the table lacks raises DbError, as a look-up by name does.
db::Field syainField(const char* name);

// A date field as a day: the time of day dropped, an empty field 0.
TDateTime dayOf(const db::Field& field);
TDateTime dayOf(TDateTime value);

// The company record's calendar (KaisyaDef), by month and round; 0 for a
// number out of range.
TDateTime kyuyoSikyu(int month);
TDateTime kyuyoSimebi(int month);
TDateTime syoyoSikyu(int round);
QString syoyoMei(int round);
// The month (kind 0: KyuyoSyoriMM) or round (kind 1: SyoyoSyoriKai) in process.
int currentRound(int kind);

// The year-end adjustment of the engine's current employee: the installed
// one, else funcNenchoKeisan.
bool runNenchoKeisan();

}  // namespace wd::engine
