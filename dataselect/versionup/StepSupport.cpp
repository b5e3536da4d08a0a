/*
 * Runs the parameterised SQL, date and password conversions that several steps need, keeping no
 * state between calls. The two SQL helpers bind every map entry by name before the statement runs.
 * An empty one-row table or a failed sealing leaves as a StepError.
 */
#include "dataselect/versionup/StepSupport.h"

#include "dataselect/versionup/StepFrame.h"
#include "outside/numseal/numseal.h"
#include "platform/core/cp932.h"
#include "platform/core/dynlib.h"
#include "platform/db/Query.h"

#include <cmath>
#include <cstring>
#include <string.h>

namespace wd::versionup {

using namespace db;

QVariant scalar(const Database& db, const QString& sql, const QVariantMap& params)
{
    Query q(db, sql);
    for (auto it = params.begin(); it != params.end(); ++it)
        q.bind(it.key(), it.value());
    q.open();
    return q.isEmpty() ? QVariant() : q.field(0).value();
}

int execBound(const Database& db, const QString& sql, const QVariantMap& params)
{
    Query q(db, sql);
    for (auto it = params.begin(); it != params.end(); ++it)
        q.bind(it.key(), it.value());
    return q.execSQL();
}

void openFirstRow(Table& table, const Database& db, const QString& name)
{
    table.open(db, name);
    table.first();
    if (table.isEmpty())
        throw StepError(QStringLiteral("%1 に行がありません。").arg(name));
}

TDateTime incMonth(TDateTime date, int months)
{
    const QDate d = toQDate(date);
    // QDate moves whole days only, so the time of day is added back: 31 January 18:00 plus one
    // month gives 28 February 18:00. A date that does not convert comes back unchanged.
    return d.isValid() ? fromQDate(d.addMonths(months)) + (date - std::floor(date)) : date;
}

QString sealText(const QString& plain)
{
    if (plain.isEmpty())
        return QString();
    DynLib lib{QString::fromLatin1(numseal::kLibraryName)};
    const auto check = lib.function<P_Check1_fn>(numseal::kCheckSymbol);
    char out[201];
    char keep[52];
    std::memset(out, 0, sizeof out);
    std::memset(keep, 0, sizeof keep);
    QByteArray text = cp932::encode(plain);
    // A library without the symbol counts as a refusal, so it ends in the same StepError below.
    const int ok = check ? check(text.constData(), numseal::kEncipher, out, keep) : 0;
    // The plain text is wiped before anything can throw.
    explicit_bzero(text.data(), size_t(text.size()));
    out[sizeof out - 1] = '\0';
    const QString sealed = QString::fromLatin1(out);
    explicit_bzero(out, sizeof out);
    if (!ok || sealed.isEmpty())
        throw StepError(QStringLiteral("暗号化ができませんでした。,暗号化キーを確認して下さい。"));
    return sealed;
}

QString twoDigits(int n)
{
    return QStringLiteral("%1").arg(n, 2, 10, QLatin1Char('0'));
}

}  // namespace wd::versionup
