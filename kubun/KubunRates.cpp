/*
 * Looks up premium rates in the shipped CSV tables and throws RatesError as soon as a file, row or
 * figure fails, so ratesInForce returns a complete set or nothing. table() turns the reader's
 * error text into that exception, dated() picks a row by its start date, and number() parses the
 * figures. No state is kept between calls: the files are read again each time.
 */
#include "kubun/KubunRates.h"

#include "kubun/ShippedData.h"
#include "platform/core/dynlib.h"

#include <algorithm>

namespace wd::kubun {

namespace {

using shipped::ShippedTable;

// A failed read comes back as text in t.error; testing it here lets the callers use the rows
// without a check of their own.
ShippedTable table(const QString& folder, const QString& name)
{
    ShippedTable t = shipped::readShippedTable(folder, name);
    if (!t.error.isEmpty())
        throw RatesError(t.error);
    return t;
}

double number(const ShippedTable& t, const QStringList& row, const QString& field, const QString& name)
{
    bool ok = false;
    const double v = t.value(row, field).toDouble(&ok);
    if (!ok)
        throw RatesError(QStringLiteral("参照データ %1 の %2 が数値ではありません。").arg(name, field));
    return v;
}

// The latest row of a dated rate table for one kind that started on or
// before day; its two shares.
RateShare dated(const ShippedTable& t, const QString& name, const QString& kindField, int kind,
                const QString& kindName, const QDate& day, bool required = true)
{
    const QStringList* best = nullptr;
    QDate bestStart;
    for (const QStringList& row : t.rows) {
        if (t.value(row, kindField).toInt() != kind)
            continue;
        const QDate start = QDate::fromString(t.value(row, QStringLiteral("KaisiDate")), Qt::ISODate);
        // Rows may stand in any order, since the whole table is scanned. With starts 2024-04-01
        // and 2025-04-01, the day 2025-03-31 takes the first and 2025-04-01 the second. Of equal
        // starts the first row read stays, and a date that does not parse is passed over.
        if (start.isValid() && start <= day && (!best || start > bestStart)) {
            best = &row;
            bestStart = start;
        }
    }
    if (!best) {
        // Only the absence of a row is excused, and both shares are then 0; a row that is found
        // must still hold numbers.
        if (!required)
            return {};
        throw RatesError(QStringLiteral("参照データ %1 に %2 の%3の料率がありません。")
                             .arg(name, day.toString(QStringLiteral("yyyy/MM/dd")), kindName));
    }
    return {number(t, *best, QStringLiteral("HihokenRitu"), name), number(t, *best, QStringLiteral("JigyoRitu"), name)};
}

}  // namespace

QString shippedKubunFolder()
{
    return libraryFolder() + QStringLiteral("/install/Kubun");
}

RatesInForce ratesInForce(const QDate& day, const QString& folder)
{
    const QString from = folder.isEmpty() ? shippedKubunFolder() : folder;
    RatesInForce r;
    r.day = day;

    // No start date is read from this table, so the prefecture rates are the same for any day.
    const QString hokenName = QStringLiteral("tHoken.DB");
    const ShippedTable hoken = table(from, hokenName);
    std::array<bool, 47> seen{};
    for (const QStringList& row : hoken.rows) {
        const int code = hoken.value(row, QStringLiteral("SearchKey")).toInt();
        // A key that is not a number reads as 0 and is dropped here as well, which keeps code - 1
        // inside the 47 slots.
        if (code < 1 || code > 47)
            continue;
        auto rate = [&](const char* f) { return number(hoken, row, QString::fromLatin1(f), hokenName); };
        // The values fill PrefectureRates by position, so their order must follow its declaration.
        // If a code comes twice, the later row stands.
        r.prefectures[size_t(code - 1)] = {code,
                                           hoken.value(row, QStringLiteral("KenMei")),
                                           rate("KihonKyuyoS"),
                                           rate("KihonKyuyoB"),
                                           rate("TokuteiKyuyoS"),
                                           rate("TokuteiKyuyoB"),
                                           rate("KihonSyoyoS"),
                                           rate("KihonSyoyoB"),
                                           rate("TokuteiSyoyoS"),
                                           rate("TokuteiSyoyoB")};
        seen[size_t(code - 1)] = true;
    }
    if (std::find(seen.begin(), seen.end(), false) != seen.end())
        throw RatesError(QStringLiteral("参照データ %1 の都道府県が足りません。").arg(hokenName));

    const QString nationalName = QStringLiteral("tHokenRitu.DB");
    const ShippedTable national = table(from, nationalName);
    const QString kind = QStringLiteral("HokenKubun");
    r.pension = dated(national, nationalName, kind, int(NationalRate::Pension), QStringLiteral("厚生年金保険"), day);
    r.care = dated(national, nationalName, kind, int(NationalRate::Care), QStringLiteral("介護保険"), day);
    r.childContribution =
        dated(national, nationalName, kind, int(NationalRate::ChildContribution), QStringLiteral("子ども・子育て拠出金"), day);
    // The levy began in April 2026; before, there is none to take.
    r.childSupport = dated(national, nationalName, kind, int(NationalRate::ChildSupport),
                           QStringLiteral("子ども・子育て支援金"), day, false);

    const QString koyouName = QStringLiteral("tKoyouRyogakuhyo.DB");
    const ShippedTable koyou = table(from, koyouName);
    static const char* const names[] = {"雇用保険（一般）", "雇用保険（農林水産）", "雇用保険（建設）"};
    // k is both the JigyoKubun searched for and the slot in employment, so the names must keep
    // that order.
    for (int k = 0; k < 3; ++k)
        r.employment[size_t(k)] =
            dated(koyou, koyouName, QStringLiteral("JigyoKubun"), k, QString::fromUtf8(names[k]), day);
    return r;
}

}  // namespace wd::kubun
