// What the finalising run keeps open for the writers of its history: the
// history tables, the pay items chosen for the history, and the flags of
// the pay items that the writers and the raise step read, all read once
// per run.
#pragma once

#include "engine/uMeisai.h"
#include "platform/db/RowWriter.h"
#include "platform/db/Table.h"

#include <memory>
#include <optional>
#include <utility>

#include <QHash>
#include <QSet>

namespace wd::processing {

// The flags of one pay item (mKoumoku) the history and the raise step read.
struct THistoryItem {
    int ItemAttr = 5;
    bool KoyouHoken = false;      // counts as wages for employment insurance
    bool YakuinHosyu = false;     // officer remuneration
    bool HousyuGetugaku = false;  // counts as monthly remuneration
    bool GetugakuHenkou = false;  // counts as fixed wage for the monthly change
    bool SokyuObj = false;        // takes part in the retroactive raise
    int SyoukyuLag = 0;           // payments of the raise period before it does
};

class THistoryTables {
public:
    // Opens the tables of a company folder for one run of kind 0 (salary)
    // or 1 (bonus). Raises DbError.
    THistoryTables(const db::Database& company, int kind);

    db::Database company;
    int kind = 0;
    db::Table tblBeforeMeisai;  // tBeforeMeisai.DB, by SyainKeyIndex
    db::Table tblBMFree;        // tBMFree.DB, by primary key
    db::Table tblBHoken;        // tBeforeHoken.db, by primary key
    QSet<int> chosen;           // KoumokuKey of tBMFreeItem.DB

    // The item of a key; nullptr when mKoumoku has none.
    const THistoryItem* item(int key) const;

    // Whether the employee may have rows of a payment of the run's kind in
    // a history table. The rows of every employee there when the run first
    // asks for the payment are found by one query; those the run writes
    // are told by wrote(). Only the history writers of the run write these
    // tables while it lasts.
    enum class Held { Summary, Insurance, Items };
    bool mayHold(Held table, int syain, int year, int round);
    void wrote(Held table, int syain);

    // Whether the employee may have a revision row of the year whose latest
    // pay month is month holding a retroactive amount: the rows of every
    // employee there when the run first asks are found by one query. Only
    // the raise step of the run makes such an amount while it lasts, and it
    // reads the row of an employee it records one for.
    bool mayHoldRetroactive(int syain, int year, int month);

    // The difference items of the retroactive raise (the links of
    // "Sikyu11" and "Sikyu12"), read once per run.
    std::pair<int, int> raiseDifferenceItems();

    // New rows of tBMFree, made the first time one is written.
    db::RowWriter& bmFreeWriter();

    // The item rows of one employee's payment as the payslip history has
    // just stored them (FreeItem by FreeItemKey), kept for the steps after
    // it; null for another employee or payment, or when tBMFree changed
    // since.
    const QHash<int, double>* writtenItems(int syain, int kind, int year, int round) const;
    void keepWrittenItems(int syain, int kind, int year, int round, QHash<int, double> items);

    // The employee's stored payslip as the first writer read it (see
    // storedPayslip).
    struct KeptPayslip {
        int syain = 0, kind = -1, round = 0;
        db::ChangeStamp stamp;
        bool read = false, found = false;
        TMeisai payslip;
    } keptPayslip;

private:
    QHash<int, THistoryItem> items_;
    struct HeldRows {
        int year = 0, round = 0;
        bool read = false;
        QSet<int> by[3];
    } held_;
    struct Retroactive {
        int year = 0, month = 0;
        bool read = false;
        QSet<int> syain;
    } retroactive_;
    std::optional<std::pair<int, int>> raiseItems_;
    std::unique_ptr<db::RowWriter> bmFreeWriter_;
    struct Written {
        int syain = 0, kind = -1, year = 0, round = 0;
        db::ChangeStamp stamp;
        QHash<int, double> items;
    } written_;
};

// A payslip row of tMeisai (on any cursor or query standing on it) as the
// writers read it: slot keys and values, dependants and the bonus bases.
TMeisai payslipOfRow(db::Dataset& row);

}  // namespace wd::processing
