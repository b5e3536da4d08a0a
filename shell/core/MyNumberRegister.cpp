/*
 * Loads the sealed My Numbers of employees and dependants into rows, compares each row's present
 * number with the one first read, and writes a row back together with its log entry. The list
 * unseals MNum into both MNumNow and BeforeMNum, and the difference between these two later
 * decides whether a save is logged. The check and the key list work on the rows in memory, while a
 * save reads the employee again inside its transaction. Log entries go through the program-wide
 * log writer when it exists, else through one built for the call.
 */
#include "shell/core/MyNumberRegister.h"

#include "foundation/core/Seal.h"
#include "foundation/core/uGfunc.h"
#include "foundation/core/uGlobal.h"
#include "foundation/core/uMNLog.h"
#include "platform/db/Database.h"
#include "platform/db/Query.h"

#include <optional>

namespace wd {

namespace {

// The caller owns the optional, so a writer built here lives as long as the caller's variable, and
// the returned reference must not outlast it.
TMNLogClass& logWriter(std::optional<TMNLogClass>& local)
{
    if (MNLogClass)
        return *MNLogClass;
    return local.emplace();
}

}  // namespace

QString funcMyNumberShow(const QString& number, bool full)
{
    if (number.isEmpty())
        return {};
    // The mask has the length of the full form, 12 digits and two hyphens, whatever the stored
    // text, so it shows only that a number exists.
    if (!full)
        return QString(14, QLatin1Char('*'));
    return number.mid(0, 4) + u'-' + number.mid(4, 4) + u'-' + number.mid(8, 4);
}

// The dependants' table is read only when no employee holds a number, so the result is not a
// total: 3 employees and 5 dependants give 3.
int funcMyNumberRegistered(const db::Database& company)
{
    for (const char* table : {"mSyain.DB", "tFamily.DB"}) {
        db::Query q(company, QStringLiteral("SELECT COUNT(*) FROM \"%1\" WHERE MNum IS NOT NULL AND MNum <> ''")
                                 .arg(QLatin1String(table)));
        q.open();
        if (const int n = q.field(0).asInteger())
            return n;
    }
    return 0;
}

// condition becomes part of the SQL text, so its values belong in named parameters that bind
// fills. One query walks the employees, and a second one is reused for the dependants of each.
QList<TMyNumberRow> funcMyNumberList(const db::Database& company, const QString& condition,
                                     const std::function<void(db::Query&)>& bind)
{
    QString sql = QStringLiteral(
        "SELECT S.SearchKey, S.SyainCD, S.SyainNM, S.MNum, B.SearchKey AS BumonKey FROM \"mSyain.DB\" S "
        "JOIN \"tYukyu.DB\" Y ON Y.Syain = S.SearchKey JOIN \"mBumon.DB\" B ON B.SearchKey = S.Bumon ");
    if (!condition.isEmpty())
        sql += QStringLiteral("WHERE ") + condition + u' ';
    sql += QStringLiteral("ORDER BY S.SyainCD");
    db::Query employees(company, sql);
    // Without a condition the statement has no parameters, so bind is not called even when given.
    if (!condition.isEmpty() && bind)
        bind(employees);
    db::Query family(company, QStringLiteral("SELECT Syain, GroupKbn, RowID, Name, Zokugara, MNum FROM \"tFamily.DB\" "
                                             "WHERE Syain = :Syain ORDER BY Syain, GroupKbn, RowID"));
    QList<TMyNumberRow> rows;
    for (employees.open(); !employees.eof(); employees.next()) {
        TMyNumberRow e;
        e.Rec.BumonKey = employees.field(QStringLiteral("BumonKey")).asInteger();
        e.Rec.SyainKey = employees.field(QStringLiteral("SearchKey")).asInteger();
        e.Rec.SyainCD = funcTrim(employees.field(QStringLiteral("SyainCD")).asString());
        e.Rec.SyainNM = employees.field(QStringLiteral("SyainNM")).asString();
        e.MNumStored = employees.field(QStringLiteral("MNum")).asString();
        rows << e;
        family.close();
        family.bind(QStringLiteral("Syain"), e.Rec.SyainKey);
        for (family.open(); !family.eof(); family.next()) {
            // The copy brings the employee's department, key, code and name. MNumStored is
            // overwritten below, so the employee's number does not stay on the dependant.
            TMyNumberRow d = e;
            d.Rec.RowKbn = 1;
            d.Rec.FuyouName = family.field(QStringLiteral("Name")).asString();
            d.Rec.Zokugara = family.field(QStringLiteral("Zokugara")).asString();
            d.Rec.GroupKbn = family.field(QStringLiteral("GroupKbn")).asInteger();
            d.Rec.RowID = family.field(QStringLiteral("RowID")).asInteger();
            d.MNumStored = family.field(QStringLiteral("MNum")).asString();
            rows << d;
        }
    }
    // Without the cipher library (reported once) nothing is readable.
    bool sealing = true;
    // A row ends in one of three states: nothing stored is readable and empty, an unsealed number
    // is readable and filled, and a failed unseal is marked Unreadable with MNumNow empty.
    for (TMyNumberRow& r : rows) {
        std::optional<QString> plain;
        if (r.MNumStored.isEmpty()) {
            plain = QString();
        } else if (sealing) {
            try {
                plain = funcUnseal(r.MNumStored);
            } catch (const ReportedError&) {
                // From here on no unseal is tried, so later rows with a stored number become
                // unreadable without a further message.
                sealing = false;
            }
        }
        r.Unreadable = !plain;
        r.MNumNow = plain.value_or(QString());
        // Equal values mean "unchanged" until the row is edited.
        r.Rec.BeforeMNum = r.MNumNow;
    }
    return rows;
}

int funcMyNumberEmployees(const QList<TMyNumberRow>& rows)
{
    int n = 0;
    for (const TMyNumberRow& r : rows)
        n += r.Rec.RowKbn == 0 ? 1 : 0;
    return n;
}

// Equality is tested first, so afterwards an empty old number means registered, an empty new one
// deleted, and two filled ones changed.
QString funcMyNumberChangeText(const TMyNumberRow& row)
{
    if (row.MNumNow == row.Rec.BeforeMNum)
        return {};
    const QString who = row.Rec.RowKbn == 0
                            ? QStringLiteral("社員[%1:%2] ").arg(row.Rec.SyainCD, row.Rec.SyainNM)
                            : QStringLiteral("扶養[%1:%2-%3] ").arg(row.Rec.SyainCD, row.Rec.SyainNM, row.Rec.FuyouName);
    if (row.Rec.BeforeMNum.isEmpty())
        return who + QStringLiteral("の個人番号が登録されました。");
    if (row.MNumNow.isEmpty())
        return who + QStringLiteral("の個人番号が削除されました。");
    return who + QStringLiteral("の個人番号が変更されました。");
}

// True means that no error occurred, not that something was written. Each return before commit()
// leaves the transaction uncommitted.
bool funcMyNumberSave(const db::Database& company, const TMyNumberRow& row, const QString& caption)
{
    if (row.Unreadable)
        return true;
    try {
        db::Transaction tx(company);
        db::Query employee(company, QStringLiteral("SELECT SyainCD, SyainNM FROM \"mSyain.DB\" WHERE SearchKey = :K"));
        employee.bind(QStringLiteral("K"), row.Rec.SyainKey);
        employee.open();
        if (employee.eof())
            return true;
        // The log sentence names the employee by the code and name now in the table, which may
        // differ from those read with the list.
        TMyNumberRow logged = row;
        logged.Rec.SyainCD = funcTrim(employee.field(0).asString());
        logged.Rec.SyainNM = employee.field(1).asString();
        employee.close();

        const QString sealed = funcSeal(row.MNumNow);
        db::Query write(company, row.Rec.RowKbn == 0
                                     ? QStringLiteral("UPDATE \"mSyain.DB\" SET MNum = :MNum WHERE SearchKey = :K")
                                     : QStringLiteral("UPDATE \"tFamily.DB\" SET MNum = :MNum WHERE Syain = :K "
                                                      "AND GroupKbn = :G AND RowID = :R"));
        write.bind(QStringLiteral("MNum"), sealed);
        write.bind(QStringLiteral("K"), row.Rec.SyainKey);
        if (row.Rec.RowKbn != 0) {
            write.bind(QStringLiteral("G"), row.Rec.GroupKbn);
            write.bind(QStringLiteral("R"), row.Rec.RowID);
        }
        // No row matched, so the person is gone and there is nothing to log.
        if (write.execSQL() == 0)
            return true;

        const QString text = funcMyNumberChangeText(logged);
        if (!text.isEmpty()) {
            std::optional<TMNLogClass> local;
            // A failed log entry returns before the commit, so the number just written is not kept
            // either.
            if (!logWriter(local).InsertRecord(company.name(), caption, text, recordText(SysDef.OPCode),
                                               recordText(SysDef.OPName), recordText(SysDef.PCName), row.Rec.SyainCD,
                                               row.Rec.SyainNM, row.Rec.FuyouName, row.Rec.BumonKey, row.Rec.SyainKey,
                                               row.Rec.RowID))
                return false;
        }
        tx.commit();
        return true;
    } catch (const db::DbError& e) {
        // Only the database error is shown here; a ReportedError has already been told to the
        // user.
        procDBEngineError(e, caption, QStringLiteral("fcUpdate"));
    } catch (const ReportedError&) {
    }
    return false;
}

// Empty numbers pass, and so do unreadable rows, whose MNumNow is empty.
int funcMyNumberCheck(const QList<TMyNumberRow>& rows)
{
    for (int i = 0; i < rows.size(); ++i) {
        const QString n = funcTrim(rows[i].MNumNow);
        if (!n.isEmpty() && !funcKojinNoCheck(n))
            return i;
    }
    return -1;
}

bool funcMyNumberRevealLog(const db::Database& company, const QString& caption)
{
    std::optional<TMNLogClass> local;
    // The entry concerns the register and no single person, hence the empty names and the keys of
    // -1.
    return logWriter(local).InsertRecord(company.name(), caption,
                                         QStringLiteral("マイナンバー設定で個人番号が表示されました。"),
                                         recordText(SysDef.OPCode), recordText(SysDef.OPName),
                                         recordText(SysDef.PCName), QString(), QString(), QString(), -1, -1, -1);
}

// Dependants repeat their employee's key: employee 7 with two dependants gives "7,7,7".
QString funcMyNumberKeys(const QList<TMyNumberRow>& rows)
{
    QStringList keys;
    for (const TMyNumberRow& r : rows)
        keys << QString::number(r.Rec.SyainKey);
    return keys.join(u',');
}

}  // namespace wd
