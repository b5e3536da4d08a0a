// The employee list on the left of the year-end windows: the heading
// "社員名" with the number listed, the search button (the cancel-search
// button while a search is in force), the names and codes, and the order
// below them. A search that finds nobody says so and lists everyone.
#pragma once

#include "foundation/controls/KeyComboBox.h"
#include "foundation/selection/mSyainSearch.h"
#include "masters/SyainList.h"

#include <QLabel>
#include <QPushButton>
#include <QWidget>

#include <functional>
#include <vector>

namespace wd {
class Grid;
}

namespace wd::yearend {

class TSyainListPanel : public QWidget {
    Q_OBJECT
public:
    TSyainListPanel(QWidget* parent, int height);

    QLabel* lblSyainCnt;
    QPushButton* btnSearch;
    QPushButton* btnSearchCancel;
    Grid* pgSyain;
    TKeyComboBox* kcmbSort;

    // The search in force; empty when none.
    TSyainSearchInfo Search;

    // The rows of an order, narrowed by a condition over the employee
    // table "S" whose values bind binds. Raises the table layer's error.
    using Reader = std::function<std::vector<masters::TSyainListRow>(
        int sort, const QString& condition, const std::function<void(db::Query&)>& bind)>;

    // Lists what read gives for Search, or everyone when the search finds
    // nobody (after the message), and stands on keepKey or the first row.
    // A database error is reported with caption and routine. The row stood
    // on, -1 for an empty list.
    int Fill(const Reader& read, int keepKey, const QString& caption);

    const std::vector<masters::TSyainListRow>& Rows() const { return rows_; }
    int KeyAt(int row) const;

private:
    std::vector<masters::TSyainListRow> rows_;
};

}  // namespace wd::yearend
