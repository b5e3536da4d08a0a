// The plans SQLite chose for the queries a routine ran (Query::open), for
// as long as a QueryPlans lives on the thread: a test of the routine sees
// whether its SQL is answered through an index or by reading a table
// whole, which no result and no small fixture's timing shows.
//
//     QueryPlans plans;
//     funcKaiteiRowsSelect(company, grades, choice);
//     const QStringList steps = plans.stepsOf("PrevMonthRow");
#pragma once

#include <QString>
#include <QStringList>
#include <vector>

namespace wd::db {

class QueryPlans {
public:
    QueryPlans();
    ~QueryPlans();
    QueryPlans(const QueryPlans&) = delete;
    QueryPlans& operator=(const QueryPlans&) = delete;

    struct Plan {
        QString sql;        // as SQLite ran it
        QStringList steps;  // EXPLAIN QUERY PLAN's details, in its order
    };
    const std::vector<Plan>& plans() const { return plans_; }
    // The steps of the first query whose text holds part; empty when none ran.
    QStringList stepsOf(const QString& part) const;

    // The innermost on this thread, or nullptr.
    static QueryPlans* current();
    void add(Plan plan) { plans_.push_back(std::move(plan)); }

private:
    QueryPlans* outer_;
    std::vector<Plan> plans_;
};

}  // namespace wd::db
