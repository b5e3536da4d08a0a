// The pay item summary by job title (役職別明細項目集計表): over the months of
// the period, the stored amounts of the history items of the chosen
// employees, summed under the post each held at each payment (PostKey of
// the payment's history row), one post against one item. Portrait: items
// as rows, seven posts a column set and a "計" column after the last;
// landscape: posts as rows, twelve columns a set with the payment,
// deduction and net columns among the items, and a "計" row.
#pragma once

#include "analysis/ukoumokuSuiiList.h"

#include <vector>

namespace wd::analysis {

struct TPsChoice {
    QList<int> employees;
    QList<int> groups;  // 0-3
    TFreeTotals totals;
    int layout = 0;     // 0 landscape, 1 portrait
    QList<int> posts;   // chosen mPost keys
    int entry = 3, stMonth = 4, stno = 1, edno = 12;
};

struct TPsPost {
    int key = 0;
    QString code, name;  // "役職なし" for key 0 or below
};

struct TPsData {
    std::array<TKikanMonth, 12> cells{};
    int stno = 1, edno = 12;
    QList<TFreeItem> items;             // real items only
    QList<TPsPost> posts;               // chosen posts by PostCD
    std::vector<std::vector<Currency>> amount;  // [item][post]: the period amount
    bool noData = false;
    // A post's amount of an item as it shows (blank: none).
    std::optional<Currency> shown(int item, int post) const;
    // The item over all posts.
    Currency itemTotal(int item) const;
    bool itemShown(int item) const;  // shown for at least one post
    // A post's payment and deduction subtotals and whether a shown value of
    // the group belongs to it; post -1 for all posts together.
    Currency sikyu(int post) const;
    Currency koujo(int post) const;
    bool sikyuShown(int post) const;
    bool koujoShown(int post) const;
};
// Makes and removes the work copies itself; noData when no item is listed,
// no amount with its payment history row exists, or no post is chosen.
// Raises db::DbError.
TPsData funcPostKoumokuGather(const TPsChoice& choice);

// Portrait column sets: seven posts a set, the "計" column (-1) after the
// last post, in a set of its own when the last set is full.
QList<QList<int>> funcPsTateSets(int posts);

// Landscape columns: the items with the total columns where they belong
// ("支給計" after the payment items when the deduction items follow or the
// list ends, "控除計" after the deduction items when the total items follow
// or the list ends, "差引計" right after "控除計" when "支給計" was placed).
struct TPsColumn {
    TFreeRowKind kind = TFreeRowKind::Item;
    int item = -1;
};
QList<TPsColumn> funcPsYokoColumns(const QList<TFreeItem>& items, const TFreeTotals& totals);
inline constexpr int kPsYokoColumnsPerSet = 12;
inline constexpr int kPsTateColumnsPerSet = 7;

// Texts. print: "#,##0"; the portrait text "#0"; the landscape text
// "#,##0" with the tab or semicolon and "#0" with the comma, whose
// thousands separator would split a field.
QString funcPsItemText(const TFreeItem& item, const std::optional<Currency>& v, bool grouped);
// A landscape cell of a post (post -1: the "計" row).
QString funcPsYokoCell(const TPsData& d, const TPsColumn& c, int post, bool grouped);
// A portrait cell of a row and a post (post -1: the "計" column).
QString funcPsTateCell(const TPsData& d, const TFreeRow& r, int post, bool grouped);

TTextLines funcPsTateText(const TPsData& d, const TFreeTotals& totals);
TTextLines funcPsYokoText(const TPsData& d, const TFreeTotals& totals, QChar separator);

}  // namespace wd::analysis
