// The attendance data module: one cursor on each attendance table, shared
// by every attendance routine and window, and the opening and closing of
// its tables around an operation.
//
// Opening is counted: the first opening opens the tables, later ones only
// count, and the last close closes them, so a routine that opens the
// module inside a window's own opening does not close the window's tables.
// While its tables are open the module holds the company folder's
// attendance lock: one program at a time works on a folder's attendance
// data, as the tables are opened exclusively.
#pragma once

#include "platform/db/Database.h"
#include "platform/db/Table.h"

#include <memory>
#include <vector>

namespace wd::db {
class ModuleLock;
}

namespace wd::attendance {

class TdmSG {
public:
    TdmSG();
    ~TdmSG();
    TdmSG(const TdmSG&) = delete;
    TdmSG& operator=(const TdmSG&) = delete;

    // Opened by procDMTableControl.
    db::Table tblKyujitu;   // mKyuuji.db: company holidays
    db::Table tblKinmu;     // mKinmu.db: work patterns
    db::Table tblCalender;  // mCalend.db: calendars
    db::Table tblCalDayT;   // tCalDay.db: calendar days
    db::Table tblTCHead;    // tTCHead.db: month headers
    db::Table tblSyain;     // mSyain.db: employees
    db::Table tblTCStamp;   // tTCStamp.db: stamp days
    db::Table tblTCValue;   // tTCValDD.db: daily values
    db::Table tblKinTodT;   // tKinTod.db: item rules per pattern
    db::Table tblKaisya;    // mKaisya.DB: company
    db::Table tblKomoku;    // mKoumoku.db: pay items
    db::Table tblJiyuu;     // mJiyuu.db: reasons
    db::Table tblJiyuSum;   // tJiyuSum.db: reason totals
    db::Table tblMDesign;   // tMeisaiDesign.DB: payslip layouts
    db::Table tblCalTodT;   // tCalTod.db: item rules per calendar
    db::Table tblTCMonVal;  // tTCValMM.db: month values
    db::Table tblSyaSyu;    // mSGSyain.db: employees' attendance settings
    db::Table tblBumon;     // mBumon.db: departments
    db::Table tblKakutei;   // tKakutei.DB: payroll processing state
    db::Table tblCont;      // tSGCont.db: the attendance control row
    // Opened by the code that uses them.
    db::Table tblBuSelect;  // tSGBuSel.db: department selection
    db::Table tblYukyu;     // tYukyu.DB: paid-leave register
    db::Table tblMeisai;    // tMeisai.DB: payslips

    // The company database the tables are open on (the Kelton alias
    // unless a caller gave its own).
    const db::Database& database() const { return db_; }
    bool isOpen() const { return opens_ > 0; }
    int openCount() const { return opens_; }

    struct TableEntry {
        db::Table TdmSG::*table;
        const char* name;
    };
    // The tables procDMTableControl opens, in its order.
    static const std::vector<TableEntry>& openedTables();

private:
    friend void procDMTableControl(TdmSG& module, bool open, const db::Database& company);
    void openTables(const db::Database& company);
    void closeTables();

    db::Database db_;
    int opens_ = 0;
    std::unique_ptr<db::ModuleLock> lock_;
};

// The program's attendance module, made at start (or by the first user)
// and freed at the end.
extern TdmSG* dmSG;
void procSGModuleCreate();
void procSGModuleFree();
// dmSG, made when there is none yet.
TdmSG& sgModule();

// Opens (true) or closes (false) the module's tables. The first opening
// clears their filters, opens them, sets the period to month 1 of the
// attendance year, works out the month open for input and reads the item
// links. A database error, and a folder whose attendance data another
// program is working on, are reported ("データベース", "procDMTableControl")
// and raised again. A close without an opening does nothing.
void procDMTableControl(TdmSG& module, bool open, const db::Database& company);
// The same on the Kelton alias.
void procDMTableControl(TdmSG& module, bool open);

// The module's tables open for as long as the object lives.
class TSGTablesOpen {
public:
    explicit TSGTablesOpen(const db::Database& company);
    TSGTablesOpen();  // the Kelton alias
    ~TSGTablesOpen();
    TSGTablesOpen(const TSGTablesOpen&) = delete;
    TSGTablesOpen& operator=(const TSGTablesOpen&) = delete;
    TdmSG& module() const { return *module_; }

private:
    TdmSG* module_;
};

// Makes (Year, Month) the current period from the control row of the open
// tables: SGYear, SGMonth, SGGetudo, the closing settings, the first and
// last day, the approval mode (2 when the row has no SyouninUse).
void procSyoriYMSet(int year, int month);
// procSyoriYMSet(SyoriYY of the control row, month).
void procSyoriMMSet(int month);
// The month open for input, from the company record and tKakutei.
void procKintaiGetudoSet();
// Reads the 16 item links of tSGKLink in the company folder.
void procSGKLinkRead(const db::Database& company);

}  // namespace wd::attendance
