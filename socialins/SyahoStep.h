// The social-insurance step of the payroll calculation: for an employee's
// salary payslip of a finalised month it prepares the revision rows ahead
// of the month, records the month's base days and remuneration in the
// three rows whose pay months include it, carries the standard amounts in
// force into them, decides each row that becomes complete (the monthly
// change), and in April to June fills and, in June, decides the July row
// of the annual determination.
//
// For one working month w a calculation touches the rows of revision
// months w + 4 (prepared, base fixed wage), w + 3 (prepared, slot 3,
// direction of the fixed wage), w + 2 (slot 2), w + 1 (slot 1, decided),
// the July row in April to June, and w + 2 and w + 3 for the end of
// childcare leave. Calculating the month again repeats the same writes.
#pragma once

#include "socialins/GradeTable.h"
#include "socialins/SyahoFields.h"
#include "socialins/uSyaho.h"

#include "platform/db/Table.h"

#include <QHash>
#include <QSet>

#include <map>
#include <tuple>
#include <vector>

namespace wd::socialins {

// What the step reads and changes of the engine's payslip. The totals
// leave out the commuting items 27 and 29: the step adds their share.
struct TSyahoMeisai {
    static constexpr int kSlots = 35;

    int SyainKey = 0;
    Currency HousyuKinsen;   // remuneration in cash
    Currency HousyuGenbutu;  // in kind
    Currency KoteiChingin;   // fixed wage
    double KisoNissu1 = 0;   // days worked
    double KisoNissu2 = 0;   // days of absence
    double Kintai1Value = 0;
    int SikyuKey[kSlots] = {};
    Currency SikyuKin[kSlots];
    bool SikyuInput[kSlots] = {};
    int KyusyokuKbn = 0;  // 0 not on leave, 1 leave starts or ends in the period, 2 on leave all period
};

// Which revision rows the employees of a run have for the months a step
// looks up (the working month to four months ahead, and July to September
// of its year): read for every employee by one query when first asked, and
// told of the rows the run's steps make. A row it does not hold is not in
// the table; one it holds is read by its key. Of the rows a step reads
// without filling them (the working month's and those of July to September
// behind it) the query also brings the marks (markFields()), which the
// steps then take from here, told of every mark they write. A table
// changed otherwise meanwhile (by another cursor, a commit of another
// program) is read again.
class TSyahoRowsHeld {
public:
    // The fields of a row read without filling it, by their places in the
    // catalogue's layout: what tells the amounts in force and the marks of
    // a change.
    static const std::vector<int>& markFields();
    struct Marks {
        std::vector<double> value;  // of markFields(), in their order
        std::vector<char> null;
    };

    // For the working month of SyahoWorkYY and SyahoWorkMM. rows: the
    // revision rows' table; what is held is read again when anything but
    // the run's own steps (seen()) has changed it since.
    bool mayHave(const db::Table& rows, int syainKey, int year, int month);
    // The marks of a row mayHave() found, as the table holds them; null
    // when they are not held (the row is then read from the table).
    const Marks* marks(int syainKey, int year, int month) const;
    void made(int syainKey, int year, int month);
    // A row whose marks a step wrote, as written.
    void wrote(int syainKey, int year, int month, const SyahoRow& row);
    // The table as a step left it, after its writes, which made() and
    // wrote() have told.
    void seen(const db::Table& rows);

private:
    static quint64 packed(int syainKey, int year, int month)
    {
        return (quint64(quint32(syainKey)) << 32) | quint64(year * 100 + month);
    }
    // The table's own count of writes and the file's of other connections'
    // commits, as last read or written by the run.
    bool current(const db::Table& rows) const;
    quint64 tableWrites_ = 0;
    qint64 fileVersion_ = -1;
    int workYear_ = 0, workMonth_ = 0;
    QSet<quint64> months_;  // of the window, packed
    QHash<quint64, Marks> rows_;  // the marks empty where not held
};

// What the step reads of the masters besides the payslip and the employee:
// the commuting items, the employee's commuting rows, the exemption limit
// of his commuting class and the rates in force for him.
struct TSyahoSources {
    struct ItemFlags {
        bool exists = false;
        bool housyuGetugaku = false;  // counts as remuneration
        bool getugakuHenkou = false;  // counts as fixed wage for the monthly change
    };
    struct Commuting {
        int sikyuKankaku = 0;  // 0 monthly, 1 three months, 2 six months, 3 per day
        Currency tukinHi;
    };
    ItemFlags item27, item29;
    std::vector<Commuting> commuting;
    Currency exemptionLimit;  // the non-taxable monthly limit; 0 when none
    TSyahoRates rates;
    // The record counters a run keeps open; null: drawn afresh.
    db::Table* counters = nullptr;
    // The rows a run knows its employees to have; null: each is looked up.
    TSyahoRowsHeld* held = nullptr;

    const ItemFlags& item(int itemCode) const { return itemCode == 27 ? item27 : item29; }
};

// The revision rows and the sources of a run read from the company's own
// tables: what a caller without the engine's tables uses (the reports'
// recalculations, tests, benchmarks). The items, commuting rows, limits and
// prefecture rates are read once when the run is made; while it lasts only
// its steps add revision rows.
class SyahoRun {
public:
    // kotsuTable: the commuting-exemption table of the year on kubun;
    // empty for none.
    SyahoRun(const db::Database& company, GradeTable& grades, const db::Database& kubun, const QString& kotsuTable);

    GradeTable& grades() { return grades_; }
    db::Table& rows() { return rows_; }
    TSyahoSources sources(const TSyahoSyain& employee) const;

private:
    db::Database company_;
    GradeTable& grades_;
    db::Table rows_;
    TSyahoSources::ItemFlags item27_, item29_;
    std::map<int, std::vector<TSyahoSources::Commuting>> commuting_;
    std::map<int, Currency> exemption_;
    std::map<int, std::pair<double, double>> health_;  // prefecture -> insured, employer
    // The record counters, kept open for the run's new rows (drawn through
    // it inside a transaction only).
    mutable db::Table counters_;
    // Which revision rows the run's employees have, found once for the run.
    mutable TSyahoRowsHeld held_;
};

// One employee's step. The routines are those of the step and may be
// called one by one: each reads the rows it needs afresh and has written
// them when it returns. The whole step (run()) reads each row once and
// writes each once, at its end.
class SyahoStep {
public:
    // rows: tSyaho.db of the company, in the order of SyainIndex.
    SyahoStep(db::Table& rows, GradeTable& grades, TSyahoMeisai& meisai, const TSyahoSyain& employee,
              const TSyahoSources& sources)
        : rows_(rows), grades_(grades), meisai_(meisai), employee_(employee), sources_(sources)
    {
    }

    // The whole step for the payslip of the working month.
    void run();

    // Prepares the row whose slot 3 is the working month (mode 1) or the
    // month after it (mode 0), resets its decisions and, unless the
    // employee is on leave all period, adds the commuting part to the
    // payslip's fixed wage (and, mode 1, its remuneration).
    void procSyahoRowPrepare(int syainKey, int mode);
    // Records the working month in the monthly-change rows (kind 1) or the
    // July row (kind 0, in April to June); always 1.
    int funcSyahoMonthPost(int kind);
    // Marks the rows of a revision at the end of childcare leave.
    void procIkujiFlgSet(int syainKey);

    // The month's payment base days.
    int funcKisoDays() const;
    // The full days of the month for monthly and daily-monthly pay.
    int funcKisoDaysGet(int sikyuKbn, int absenceDays) const;
    // The commuting part of the month: -1 as fixed wage, 0 as cash, 1 in
    // kind (never any).
    Currency funcTukinSyahoGet(int kind);
    Currency funcTukinKinGet(int itemCode, int kind);

private:
    struct Previous {
        Currency kenpo, kounen, housyu;
        int year = 0, month = 0;
    };
    // A row of the employee as the step holds it.
    struct Held {
        bool looked = false;  // asked of the table
        bool exists = false;
        bool made = false;    // appended by the step, not yet in the table
        db::Bookmark at;
        SyahoRow row;
    };
    // The routines on the rows held; a public routine holds its rows for
    // its own run only.
    void prepare(int syainKey, int mode);
    int monthPost(int kind);
    void ikujiFlgSet(int syainKey);
    struct Scope;

    Previous previousAmounts(bool withTeiji);
    void fillMonth(SyahoRow& row, int slot, int days);
    SyahoRow& appendRow(int syainKey, int year, int month);
    // The employee's row of a revision month, read when first asked for;
    // null when he has none.
    SyahoRow* findRow(int syainKey, int year, int month);
    // Every held row that changed written, the new ones in the order they
    // were made.
    void flush();

    db::Table& rows_;
    GradeTable& grades_;
    TSyahoMeisai& meisai_;
    const TSyahoSyain& employee_;
    const TSyahoSources& sources_;
    bool holding_ = false;
    std::map<std::tuple<int, int, int>, Held> held_;  // by employee, year, month
    std::vector<Held*> made_;
};

// The step for the payslip of the current salary month (payRound, the
// engine's current pay round; 0 for none, which does nothing). True when
// done; database errors are raised to the caller.
bool funcSyahoKeisan(db::Table& rows, GradeTable& grades, int payRound, TSyahoMeisai& meisai,
                     const TSyahoSyain& employee, const TSyahoSources& sources);
bool funcSyahoKeisan(SyahoRun& run, int payRound, TSyahoMeisai& meisai, const TSyahoSyain& employee);

}  // namespace wd::socialins
