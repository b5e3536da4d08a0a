#include "RecordCounters.h"

#include "CompanyRecord.h"

#include "Database.h"
#include "Table.h"
#include "paths.h"
#include "uGfunc.h"

#include <exception>
#include <limits>
#include <optional>

namespace wd::corelib {

namespace {

const QString kCaption = QStringLiteral("レコードカウントＤＬＬ");

void report(const std::exception& e, const QString& routine)
{
    if (const auto* dbe = dynamic_cast<const db::DbError*>(&e))
        procDBEngineError(*dbe, kCaption, routine);
    else
        procDatabaseError(QString::fromLocal8Bit(e.what()), kCaption, routine);
}

// Gives the write lock back (rolling back) before a message box waits for
// the user, so that other programs are not held up meanwhile.
void release(std::optional<db::Table>& table, std::optional<db::Transaction>& tx, std::optional<db::Database>& db)
{
    try {
        table.reset();
        tx.reset();
        db.reset();
    } catch (...) {
    }
}

}  // namespace

const QStringList& recordCounterNames()
{
    static const QStringList names = {
        QStringLiteral("OPHST"),      QStringLiteral("OPTOR"),     QStringLiteral("KINYUU"),
        QStringLiteral("KSITEN"),     QStringLiteral("TESUU"),     QStringLiteral("SICHOU"),
        QStringLiteral("FURIBK"),     QStringLiteral("SIME"),      QStringLiteral("KOMOKU"),
        QStringLiteral("KOTEITANKA"), QStringLiteral("KEITAN"),    QStringLiteral("KEIOBJ"),
        QStringLiteral("MEIDESIGN"),  QStringLiteral("BUMON"),     QStringLiteral("POST"),
        QStringLiteral("SYAIN"),      QStringLiteral("FAMILY"),    QStringLiteral("MEISAI"),
        QStringLiteral("SYAHO"),      QStringLiteral("BMEISAI"),
    };
    return names;
}

bool funcReCount(const QByteArray& name, std::int32_t& newNo)
{
    const TKaisyaDef* company = rememberedCompanyRecord();
    if (!company)
        return false;
    const QString counter = QString::fromLatin1(name);
    if (!recordCounterNames().contains(counter, Qt::CaseSensitive)) {
        procErrorMsg(QStringLiteral("指定の項目が見つからない。,このエラーはデバック用です。"));
        return false;
    }

    std::optional<db::Database> db;
    std::optional<db::Transaction> tx;
    std::optional<db::Table> table;
    std::int32_t value = 0;
    try {
        db.emplace(paths::resolve(recordText(company->DataPas)));
        // The write lock is taken before the read, so nobody can draw the
        // same value in between.
        if (!db->inTransaction())
            tx.emplace(*db);
        table.emplace(*db, QStringLiteral("mReCount.db"));
        table->first();
        value = std::int32_t(table->field(counter).asInteger());
    } catch (const std::exception& e) {
        release(table, tx, db);
        report(e, QStringLiteral("funcReadRecCount"));
        return false;
    }
    // -1 is what a failed read gave; such a counter is never advanced.
    if (value == -1)
        return false;
    if (value == std::numeric_limits<std::int32_t>::max()) {
        release(table, tx, db);
        procDatabaseError(QStringLiteral("カウンタ %1 は上限に達しています。").arg(counter), kCaption,
                          QStringLiteral("funcWriteRecCount"));
        return false;
    }

    try {
        table->edit();
        table->field(counter).setAsInteger(value + 1);
        table->post();
        table.reset();
        if (tx)
            tx->commit();
    } catch (const std::exception& e) {
        release(table, tx, db);
        report(e, QStringLiteral("funcWriteRecCount"));
        return false;
    }
    newNo = value + 1;
    return true;
}

}  // namespace wd::corelib
