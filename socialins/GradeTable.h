// Premium grade tables: a remuneration becomes a health-insurance grade
// and standard monthly amount, and a pension grade and standard monthly
// amount, by the edition of the installed grade table (Db\Kubun) in force
// for a month. The editions are read-only installed data, one row per
// health grade in ascending order; each is read once per GradeTable and
// looked up in memory, so an amount never travels as text.
#pragma once

#include "foundation/core/uGfunc.h"
#include "platform/db/Database.h"

#include <QString>
#include <map>
#include <vector>

namespace wd::socialins {

struct TSyahoSyain;

// The result of one look-up.
struct TRyogakuLevel {
    bool HealthInsured = false;   // insured in health insurance by the reference day
    bool PensionInsured = false;  // the same for pension
    int KenkoLevel = 0;
    int KonenLevel = 0;
    // The grade, or 0 below the lowest band's reach, or the top grade + 1
    // beyond the top band's reach: the monthly change counts grades past
    // the ends of the table.
    int KenkoLevelEx = 0;
    int KonenLevelEx = 0;
    Currency KenkoHyojun;
    Currency KonenHyojun;
};

struct GradeRow {
    int KenkoLevel = 0;
    int KonenLevel = 0;  // 0 where the band has no pension grade of its own
    Currency HyojunGaku;
    Currency HousyuHaniStart;
    Currency HousyuHaniEnd;  // where the next band starts
};

// One edition, checked as it is read: grades 1..n in order, bands rising,
// at least one pension grade.
class GradeEdition {
public:
    GradeEdition(QString name, std::vector<GradeRow> rows);

    const QString& name() const { return name_; }
    const std::vector<GradeRow>& rows() const { return rows_; }
    int RyogakuTopLevel() const { return rows_.back().KenkoLevel; }  // the highest health grade
    int RyogakuKonenTop() const { return konenTop_; }                // the highest pension grade

    // The band holding the amount: the last whose start is not above it;
    // the lowest band for an amount below every start.
    const GradeRow& healthRow(Currency amount) const;
    // The row of the pension grade of a health band: its own grade's first
    // row, the lowest pension grade below the pension grades, the highest
    // above them.
    const GradeRow& pensionRow(const GradeRow& health) const;
    // Fills the grades and amounts of rec (not its insured flags).
    void lookUp(TRyogakuLevel& rec, Currency amount) const;

private:
    QString name_;
    std::vector<GradeRow> rows_;
    std::vector<int> pensionIndex_;  // by row index
    int konenTop_ = 0;
};

// The editions of one database of installed tables (alias KeltonKubun by
// default), read when first asked for. A missing edition raises the table
// layer's DbError(TableNotFound); an empty or malformed one DbError(General).
class GradeTable {
public:
    GradeTable();
    explicit GradeTable(const db::Database& kubun);

    const GradeEdition& edition(const QString& tableName);
    // Forgets what was read, so that the next look-up reads afresh.
    void clear() { editions_.clear(); }

private:
    db::Database kubun_;
    bool haveDb_ = false;
    std::map<QString, GradeEdition> editions_;
};

// The edition in force for a month given as yyyymm.
QString funcRyogakuHyoName(int period);
// The working period as yyyymm.
int funcSyahoWorkPeriod();

// Look-up in the edition of the working period. With mode 1 a zero amount
// gives zero grades and amounts; with mode 0 the lowest grade.
void procGetRyogakuLevel(GradeTable& table, TRyogakuLevel& rec, int mode, Currency amount);
// The same in the edition of a given month (yyyymm).
void procGetRyogakuLevelAt(GradeTable& table, int period, TRyogakuLevel& rec, int mode, Currency amount);
// The look-up, then the insured flags by the last day of the working month:
// the company joined, the employee insured and acquired by that day.
void procGetRyogakuLevelEx(const TSyahoSyain& employee, GradeTable& table, TRyogakuLevel& rec, int mode,
                           Currency amount);
void procGetRyogakuLevelExAt(const TSyahoSyain& employee, GradeTable& table, int period, TRyogakuLevel& rec,
                             int mode, Currency amount);
// Forgets the editions read, so that their sizes are read again.
void procRyogakuHyoSizeGet(GradeTable& table);

// The edition in force for the processing year, for the employee master;
// tableName is left as it was before 2007. False after a reported
// database error.
bool funcGetRyogakuhyoTblName(const db::Database& company, const QString& caption, QString& tableName);

// The annual cap of standard bonus amounts for health insurance of a bonus
// round (roundIndex: the round minus 1), by its pay date.
Currency funcKenpoSyoyoMax(int roundIndex);
extern Currency KenpoSyoyoMax;
void procKenpoSyoyoMaxSet(int roundIndex);

}  // namespace wd::socialins
