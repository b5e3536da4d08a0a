#include "platform/testsupport/core/RunReads.h"

#include <QSet>
#include <QStringList>
#include <gtest/gtest.h>

namespace wd::test {

namespace {

// The rows of a run's own that do not scale with the company: its masters,
// the walk's first rows, a field's row read again.
constexpr double kRunsOwnRows = 8;

}  // namespace

TableReads readsOf(const std::function<void()>& body)
{
    const TableReads before = db::rowReads();
    body();
    TableReads out;
    const TableReads after = db::rowReads();
    for (auto it = after.constBegin(); it != after.constEnd(); ++it) {
        const db::RowReads d = it.value() - before.value(it.key());
        if (d.rows() != 0 || d.walks != 0)
            out.insert(it.key(), d);
    }
    return out;
}

void expectReadsBounded(const SizedReads& small, const SizedReads& large,
                        const std::map<QString, double>& perEmployee)
{
    ASSERT_GT(small.employees, 0);
    ASSERT_GT(large.employees, small.employees);
    SCOPED_TRACE("at " + std::to_string(small.employees) + " employees:\n" + describeReads(small.reads) + "at "
                 + std::to_string(large.employees) + " employees:\n" + describeReads(large.reads));
    QSet<QString> tables;
    for (const TableReads* r : {&small.reads, &large.reads})
        for (auto it = r->constBegin(); it != r->constEnd(); ++it)
            tables.insert(it.key());
    const double scale = double(large.employees) / small.employees;
    for (const QString& t : tables) {
        const db::RowReads s = small.reads.value(t), l = large.reads.value(t);
        EXPECT_LE(double(l.rows()), double(s.rows()) * scale * 1.1 + kRunsOwnRows)
            << "rows of " << t.toStdString() << " grow faster than the company";
        EXPECT_EQ(l.widened, s.widened) << "rows of " << t.toStdString() << " read again whole";
    }
    for (const auto& [t, bound] : perEmployee)
        EXPECT_LE(double(large.reads.value(t).rows()) - double(small.reads.value(t).rows()),
                  bound * (large.employees - small.employees) + kRunsOwnRows)
            << "rows of " << t.toStdString() << " each further employee costs";
}

std::string describeReads(const TableReads& reads)
{
    QStringList names = reads.keys();
    names.sort();
    std::string out;
    for (const QString& n : names) {
        const db::RowReads& r = reads[n];
        out += QStringLiteral("  %1: %2 walked, %3 fetched (%4 read again whole), %5 walks\n")
                   .arg(n.isEmpty() ? QStringLiteral("(queries)") : n)
                   .arg(r.walked)
                   .arg(r.fetched)
                   .arg(r.widened)
                   .arg(r.walks)
                   .toStdString();
    }
    return out;
}

bool searchedThroughIndex(const QStringList& steps, const QString& table)
{
    bool searched = false;
    for (const QString& step : steps) {
        if (step.startsWith(QStringLiteral("SCAN ") + table + QLatin1Char(' ')) || step == QStringLiteral("SCAN ") + table)
            return false;
        searched = searched
                   || (step.startsWith(QStringLiteral("SEARCH ") + table + QStringLiteral(" USING "))
                       && step.contains(QStringLiteral("INDEX")));
    }
    return searched;
}

}  // namespace wd::test
