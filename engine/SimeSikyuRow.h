// The stored payroll calendar of the processing year: the one row of
// mSimeSikyu.DB, read as it stands and copied into the company record. The
// masters' rules and window build on it (masters/SimeSikyu), and so does the
// yearly rollover, which puts the new year's calendar into the record.
#pragma once

#include "foundation/core/SysRecords.h"
#include "platform/core/datetime.h"

#include <QString>

#include <array>

namespace wd::db {
class Database;
class Table;
}  // namespace wd::db

namespace wd::engine {

// The stored calendar as read from the row.
struct TSimeSikyuRow {
    int SearchKey = 0;
    int Simebi = 0;
    int Sikyubi = 0;
    int SyahoNen = 0;
    int KyuyoKaisiMM = 1;
    std::array<TDateTime, 12> KyuyoSikyu{};
    int KyuyoTaisyoMM = 0;
    std::array<TDateTime, 12> KyuyoSimebi{};
    int SyahoKaisiMM = 0;
    std::array<int, 12> SyahoMM{};
    int SyoyoKaisiKai = 1;
    std::array<TDateTime, 4> SyoyoSikyu{};
    std::array<QString, 4> SyoyoMei{};
    int SyoyoKaisuu = 0;
    bool SyoyoSikyu04Kbn = false;
    int KyuyoSyoriMM = 0;
    int SyoyoSyoriKai = 0;
    int SyoukyuMM = 0;
    int NenchoSyori = 0;
    TDateTime NenchoSikyubi = 0;
    int KabusokuOverKbn = 0;
    bool KabusokuAllClear = false;
    int KabusokuSikyuKbn = 0;
    int ClearMonth = 1;
};
// Reads the current row of a table on mSimeSikyu.DB.
TSimeSikyuRow funcSimeSikyuRowRead(db::Table& t);
// The first row of the company's mSimeSikyu.DB.
TSimeSikyuRow funcSimeSikyuRowRead(const db::Database& company);

// Copies the current row of a table on mSimeSikyu.DB into the company
// record, Simebi to ClearMonth; SyoyoSikyu04Kbn keeps what the settings
// library read. Raises the table layer's error.
void procSimeSikyuGlobalSet(db::Table& t, TKaisyaDef& rec);
void procSimeSikyuGlobalSet(const TSimeSikyuRow& row, TKaisyaDef& rec);

}  // namespace wd::engine
