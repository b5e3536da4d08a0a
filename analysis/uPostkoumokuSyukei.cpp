/*
 * Sums stored item amounts by item and post and formats them for the portrait and landscape tables
 * and their texts. funcPostKoumokuGather fills TPsData, and the other functions only read it: some
 * decide which columns and totals appear and where, others turn one position into text, with post
 * -1 standing for all posts together. When noData is set the amount table is still empty, so the
 * sums and cells must not be asked for.
 */
#include "analysis/uPostkoumokuSyukei.h"

#include "payreports/PayslipSlots.h"
#include "platform/db/Query.h"

#include <algorithm>

namespace wd::analysis {

// The item's own rule decides whether an amount shows. An empty result means a blank cell, yet the
// stored amount still counts in the totals.
std::optional<Currency> TPsData::shown(int item, int post) const
{
    const Currency v = amount[std::size_t(item)][std::size_t(post)];
    if (!items[item].shown(v))
        return std::nullopt;
    return v;
}

Currency TPsData::itemTotal(int item) const
{
    Currency total;
    // Adds by the item's own rule, the same one that summed the single payments in
    // funcPostKoumokuGather.
    for (const Currency& v : amount[std::size_t(item)])
        total = items[item].add(total, v);
    return total;
}

bool TPsData::itemShown(int item) const
{
    // Looks at the single posts and not at their total, so an item can count as shown even when
    // its posts cancel out, such as 500 and -500.
    for (int p = 0; p < posts.size(); ++p)
        if (shown(item, p))
            return true;
    return false;
}

namespace {

// A negative post takes in every post. Amounts that shown() would leave blank are added too, so
// whether the sum is printed is a separate question for groupShown.
Currency groupSum(const TPsData& d, int group, int post)
{
    Currency sum;
    for (int i = 0; i < d.items.size(); ++i) {
        if (d.items[i].group != group)
            continue;
        for (int p = 0; p < d.posts.size(); ++p)
            if (post < 0 || p == post)
                sum += d.amount[std::size_t(i)][std::size_t(p)];
    }
    return sum;
}

bool groupShown(const TPsData& d, int group, int post)
{
    for (int i = 0; i < d.items.size(); ++i) {
        if (d.items[i].group != group)
            continue;
        for (int p = 0; p < d.posts.size(); ++p)
            if ((post < 0 || p == post) && d.shown(i, p))
                return true;
    }
    return false;
}

}  // namespace

Currency TPsData::sikyu(int post) const { return groupSum(*this, 1, post); }
Currency TPsData::koujo(int post) const { return groupSum(*this, 2, post); }
bool TPsData::sikyuShown(int post) const { return groupShown(*this, 1, post); }
bool TPsData::koujoShown(int post) const { return groupShown(*this, 2, post); }

TPsData funcPostKoumokuGather(const TPsChoice& c)
{
    TPsData d;
    d.cells = funcKikanCells(c.entry, c.stMonth);
    // The start is brought into 1 to 12 first and then limits the end, so the range is never
    // reversed: 10 and 3 become 10 and 10.
    d.stno = std::clamp(c.stno, 1, 12);
    d.edno = std::clamp(c.edno, d.stno, 12);
    // Held until the function returns, since no later line removes the work copies explicitly.
    TFreeWorkCopies copies(c.layout == 1);
    for (const TFreeItem& i : funcFreeItemsRead(c.groups))
        if (i.key > 0)
            d.items.append(i);
    // With no post chosen the query is skipped, and the check below ends in noData.
    if (!c.posts.isEmpty()) {
        db::Query q(db::Database(QStringLiteral("Kelton")),
                    QStringLiteral("SELECT SearchKey, PostCD, PostNM FROM \"mPost.DB\" WHERE SearchKey IN (:Keys)"
                                   " ORDER BY PostCD"));
        q.bindList(QStringLiteral("Keys"), payreports::funcBoundList(c.posts));
        for (q.open(); !q.eof(); q.next()) {
            TPsPost p;
            p.key = q.field(0).asInteger();
            p.code = p.key > 0 ? q.field(1).asString() : QString();
            p.name = p.key > 0 ? q.field(2).asString() : QStringLiteral("役職なし");
            d.posts.append(p);
        }
    }
    QList<TFreeAmount> amounts = funcFreeAmountsRead(c.employees);
    // Only payments with their history row hold a post.
    amounts.erase(std::remove_if(amounts.begin(), amounts.end(), [](const TFreeAmount& a) { return !a.history; }),
                  amounts.end());
    if (d.items.isEmpty() || amounts.isEmpty() || d.posts.isEmpty()) {
        d.noData = true;
        return d;
    }
    QHash<int, int> itemIndex, postIndex;
    // Key and kind are packed into one number so that the salary and bonus items of one key stay
    // apart: key 7 gives 14 for kind 0 and 15 for kind 1. The lookup below has to use the same
    // formula.
    for (int i = 0; i < d.items.size(); ++i)
        itemIndex.insert(d.items[i].key * 2 + d.items[i].kind, i);
    for (int p = 0; p < d.posts.size(); ++p)
        postIndex.insert(d.posts[p].key, p);
    d.amount.assign(std::size_t(d.items.size()), std::vector<Currency>(std::size_t(d.posts.size())));
    for (const TFreeAmount& a : amounts) {
        const int i = itemIndex.value(a.item * 2 + a.kind, -1);
        const int p = postIndex.value(a.post, -1);
        // An amount is passed over silently when its item is not listed, its post was not chosen
        // or its payment falls outside the period.
        if (i < 0 || p < 0 || funcFreeCellOf(a, d.cells, d.stno, d.edno) < 0)
            continue;
        Currency& v = d.amount[std::size_t(i)][std::size_t(p)];
        v = d.items[i].add(v, a.value);
    }
    return d;
}

QList<QList<int>> funcPsTateSets(int posts)
{
    // Nine posts give 0 to 6 and then 7, 8, -1; seven posts give a full set and one holding just
    // -1; no posts give a single set with -1.
    QList<QList<int>> out;
    for (int p = 0; p < posts; ++p) {
        if (p % kPsTateColumnsPerSet == 0)
            out.append(QList<int>());
        out.last() << p;
    }
    if (out.isEmpty() || out.last().size() == kPsTateColumnsPerSet)
        out.append(QList<int>());
    out.last() << -1;
    return out;
}

// Adds one column per pass and moves to the next item only after placing an item, so a total can
// go in ahead of it. Two payment items, a deduction item and a total item, with all totals wanted,
// come out as item, item, 支給計, item, 控除計, 差引計, item.
QList<TPsColumn> funcPsYokoColumns(const QList<TFreeItem>& items, const TFreeTotals& t)
{
    QList<TPsColumn> out;
    if (items.isEmpty())
        return out;
    int cur = items.first().group;
    bool sikyuDone = false, koujoDone = false, sagakuDone = false;
    const auto sagakuDue = [&] { return t.sammary && sikyuDone && koujoDone && !sagakuDone; };
    for (int i = 0; i < items.size();) {
        const int g = items[i].group;
        if (g == 2 && cur == 1 && t.sikyuKei) {
            out.append({TFreeRowKind::SikyuKei, -1});
            sikyuDone = true;
            // Moving cur on while the item still waits keeps this branch from firing again for it
            // on the next pass.
            cur = 2;
        } else if (g == 3 && cur == 2 && t.koujoKei) {
            out.append({TFreeRowKind::KoujoKei, -1});
            koujoDone = true;
            cur = 3;
        } else if (sagakuDue()) {
            out.append({TFreeRowKind::Sagaku, -1});
            sagakuDone = true;
        } else {
            out.append({TFreeRowKind::Item, i});
            cur = g;
            ++i;
        }
    }
    // A list that ends in payment items gets 支給計 alone; one that ends in deduction items gets 控除計
    // and then 差引計 if it is due.
    if (t.sikyuKei && cur == 1 && !sikyuDone) {
        out.append({TFreeRowKind::SikyuKei, -1});
    } else {
        if (t.koujoKei && cur == 2 && !koujoDone) {
            out.append({TFreeRowKind::KoujoKei, -1});
            koujoDone = true;
        }
        if (sagakuDue())
            out.append({TFreeRowKind::Sagaku, -1});
    }
    return out;
}

QString funcPsItemText(const TFreeItem& item, const std::optional<Currency>& v, bool grouped)
{
    if (!v)
        return QString();
    return item.attendance() ? funcFreeHours(*v) : funcFreeMoney(*v, grouped);
}

namespace {

// The portrait "計" column sets always, so its subtotals print even where no value of the group is
// shown; elsewhere they stay blank.
QString subtotal(const TPsData& d, TFreeRowKind kind, int post, bool grouped, bool always)
{
    const bool s = always || d.sikyuShown(post), k = always || d.koujoShown(post);
    switch (kind) {
    case TFreeRowKind::SikyuKei: return s ? funcFreeMoney(d.sikyu(post), grouped) : QString();
    case TFreeRowKind::KoujoKei: return k ? funcFreeMoney(d.koujo(post), grouped) : QString();
    case TFreeRowKind::Sagaku:
        // One shown side is enough: deductions of 3,000 without any payment give -3,000.
        return s || k ? funcFreeMoney(d.sikyu(post) - d.koujo(post), grouped) : QString();
    default: return QString();
    }
}

}  // namespace

QString funcPsYokoCell(const TPsData& d, const TPsColumn& c, int post, bool grouped)
{
    if (c.kind != TFreeRowKind::Item)
        return subtotal(d, c.kind, post, grouped, false);
    if (post >= 0)
        return funcPsItemText(d.items[c.item], d.shown(c.item, post), grouped);
    // The "計" row: a bonus item's total is money even for attendance.
    if (!d.itemShown(c.item))
        return QString();
    const TFreeItem& item = d.items[c.item];
    const Currency total = d.itemTotal(c.item);
    return item.kind == 0 && item.attendance() ? funcFreeHours(total) : funcFreeMoney(total, grouped);
}

QString funcPsTateCell(const TPsData& d, const TFreeRow& r, int post, bool grouped)
{
    if (r.kind != TFreeRowKind::Item)
        return subtotal(d, r.kind, post, grouped, post < 0);
    if (post >= 0)
        return funcPsItemText(d.items[r.item], d.shown(r.item, post), grouped);
    // Here the total itself has to pass the item's rule, while the landscape "計" row asks whether
    // any post shows; the two can differ when posts cancel out.
    const TFreeItem& item = d.items[r.item];
    const Currency total = d.itemTotal(r.item);
    return funcPsItemText(item, item.shown(total) ? std::optional<Currency>(total) : std::nullopt, grouped);
}

TTextLines funcPsTateText(const TPsData& d, const TFreeTotals& totals)
{
    TTextLines out;
    out.Text(QString());
    for (const TPsPost& p : d.posts)
        out.Text(p.name);
    out.Text(QStringLiteral("計"));
    out.EndLine();
    for (const TFreeRow& r : funcFreeRows(d.items, totals)) {
        if (r.kind == TFreeRowKind::Item)
            out.Text(d.items[r.item].name);
        else
            out.Number(funcFreeRowName(r.kind));
        for (int p = 0; p < d.posts.size(); ++p)
            out.Number(funcPsTateCell(d, r, p, false));
        out.Number(funcPsTateCell(d, r, -1, false));
        out.EndLine();
    }
    return out;
}

TTextLines funcPsYokoText(const TPsData& d, const TFreeTotals& totals, QChar separator)
{
    const bool grouped = separator != u',';
    const QList<TPsColumn> columns = funcPsYokoColumns(d.items, totals);
    TTextLines out;
    out.Text(QString());
    for (const TPsColumn& c : columns)
        out.Text(c.kind == TFreeRowKind::Item ? d.items[c.item].name : funcFreeRowName(c.kind));
    out.EndLine();
    // With three posts p runs from -1 to 2 and gives post 0, 1, 2 and finally -1.
    for (int p = -1; p < d.posts.size(); ++p) {
        // The "計" line comes last.
        const int post = p + 1 < d.posts.size() ? p + 1 : -1;
        if (post < 0)
            out.Number(QStringLiteral("計"));
        else
            out.Text(d.posts[post].name);
        for (const TPsColumn& c : columns)
            out.Number(funcPsYokoCell(d, c, post, grouped));
        out.EndLine();
    }
    return out;
}

}  // namespace wd::analysis
