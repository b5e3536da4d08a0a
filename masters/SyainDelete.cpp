/*
 * Removes one employee, found by the number that mSyain keeps in SearchKey. procDeleteCheck only
 * counts history rows and informs; it returns nothing, so going on is the caller's decision.
 * procDeleteRecord opens one transaction, writes the My Number log, has the attendance rows
 * removed, then walks syainChildTables() with one DELETE per table. The log must come first,
 * because it reads names and numbers from the mSyain and tFamily rows that the walk deletes.
 */
#include "masters/SyainDelete.h"

#include "attendance/uSGRec.h"
#include "foundation/core/uGfunc.h"
#include "foundation/core/uGlobal.h"
#include "foundation/core/uMNLog.h"
#include "masters/MasterSteps.h"
#include "masters/SyainRecord.h"
#include "platform/db/Database.h"
#include "platform/db/Query.h"

namespace wd::masters {

namespace {

// A table name cannot be a bound parameter, so it is put into the SQL text and has to be a literal
// of this code; only the key is bound.
int rowsOf(const db::Database& company, const char* table, int key)
{
    db::Query q(company, QStringLiteral("SELECT COUNT(*) FROM \"%1\" WHERE SyainKey = :K").arg(QLatin1String(table)));
    q.bind(QStringLiteral("K"), key);
    q.open();
    return q.field(0).asInteger();
}

// The deletion of the employee's My Numbers goes into the access log
// before they go; a row that cannot be written stops the delete.
void logMyNumbers(const db::Database& company, int key)
{
    db::Query s(company, QStringLiteral("SELECT SyainCD, SyainNM, Bumon, MNum FROM mSyain WHERE SearchKey = :K"));
    s.bind(QStringLiteral("K"), key);
    s.open();
    // Without an mSyain row there is no code or name to log, so nothing is written and the delete
    // goes on.
    if (s.eof())
        return;
    const QString code = funcTrim(s.field(0).asString());
    const QString name = s.field(1).asString();
    const int bumon = s.field(2).asInteger();
    const QString who = QStringLiteral("社員[%1:%2]").arg(code, name);
    TMNLogClass local;
    // The program-wide log object is used when there is one; otherwise a local one serves this
    // call.
    TMNLogClass& log = MNLogClass ? *MNLogClass : local;
    const auto write = [&](const QString& text, const QString& fuyou, int row) {
        // The throw leaves procDeleteRecord before its commit, so no number disappears without its
        // log row.
        if (!log.InsertRecord(company.name(), QString::fromUtf8(kSyainCaption), text, recordText(SysDef.OPCode),
                              recordText(SysDef.OPName), recordText(SysDef.PCName), code, name, fuyou, bumon, key, row))
            throw ReportedError{};
    };
    // The employee's own entry has an empty dependant name and row -1, while a family entry
    // carries the member's name and RowID.
    if (!s.field(3).asString().isEmpty())
        write(who + QStringLiteral(" の個人番号が削除されました。"), QString(), -1);
    db::Query f(company, QStringLiteral("SELECT Name, RowID FROM tFamily WHERE Syain = :K AND MNum IS NOT NULL AND MNum <> '' "
                                        "ORDER BY GroupKbn, RowID"));
    f.bind(QStringLiteral("K"), key);
    for (f.open(); !f.eof(); f.next())
        write(who + QStringLiteral(" の扶養親族[%1] の個人番号が削除されました。").arg(f.field(0).asString()),
              f.field(0).asString(), f.field(1).asInteger());
}

}  // namespace

const std::vector<TSyainChildTable>& syainChildTables()
{
    // mSyain stands last, so the rows that refer to the employee go before his own. The key field
    // differs from table to table, so a new entry needs the right one of its table.
    static const std::vector<TSyainChildTable> t = {
        {"tSTukin", "Syain"},
        {"tSFuri", "Syain"},            {"tSKoteiT", "Syain"},        {"tFuyouSet", "Syain"},
        {"tFamily", "Syain"},           {"tYukyu", "Syain"},          {"tNenchoMeisai", "Syain"},
        {"tNenchoData", "Syain"},       {"tSyaho", "SyainKey"},       {"tMeisaiInput", "SyainKey"},
        {"tMeisai", "SyainKey"},        {"tNenHKN", "SearchKey"},     {"tSyoyoCalcu", "SyainKey"},
        {"tBeforeMeisai", "SyainKey"},  {"tBMFree", "SyainKey"},      {"tBeforeHoken", "SyainKey"},
        {"tWMSyain", "SyainKey"},       {"tZRSyain", "SyainKey"},     {"tHokenKoujo", "Syain"},
        {"tFuyouKoujo", "Syain"},       {"tFKFuyouList1", "Syain"},   {"tFKNensyoList", "Syain"},
        {"mSyain", "SearchKey"},
    };
    return t;
}

void procDeleteCheck(const db::Database& company, int key, const QString& name, const QString& caption)
{
    try {
        // Both counts must be 0 to stay silent: 0 rows in tBeforeMeisai and 3 in tBMFree still
        // bring the warning.
        if (rowsOf(company, "tBeforeMeisai", key) == 0 && rowsOf(company, "tBMFree", key) == 0)
            return;
    } catch (const db::DbError& e) {
        procDBEngineError(e, caption, QStringLiteral("procDeleteCheck"));
        return;
    }
    funcMsgDlg(QStringLiteral("『社員：") + name + QStringLiteral("』の過去明細金額データが存在します。,") +
                   QStringLiteral("削除を行うと以下の帳票に影響がでる為、注意が必要です。,,") +
                   QStringLiteral("住民税給与所得異動届資料,算定基礎賃金集計表,明細項目推移表,役職別明細項目集計表"),
               MsgKind::Information);
}

bool procDeleteRecord(const db::Database& company, int key, const QString& caption)
{
    try {
        db::Transaction tx(company);
        logMyNumbers(company, key);
        // Attendance rows are left to their own module, inside the same transaction, which is why
        // the list below does not name them.
        attendance::procSGSyainDelete(company, key);
        for (const TSyainChildTable& t : syainChildTables()) {
            // A company kept without attendance has none of its tables.
            if (!company.tableExists(QLatin1String(t.table)))
                continue;
            db::Query q(company, QStringLiteral("DELETE FROM \"%1\" WHERE \"%2\" = :Syain")
                                     .arg(QLatin1String(t.table), QLatin1String(t.keyField)));
            q.bind(QStringLiteral("Syain"), key);
            q.execSQL();
        }
        tx.commit();
        return true;
    } catch (const db::DbError& e) {
        // A DbError gets its message here; a ReportedError is caught without a second one. Both
        // end in false with nothing committed.
        procDBEngineError(e, caption, QStringLiteral("procDeleteRecord"));
    } catch (const ReportedError&) {
    }
    return false;
}

}  // namespace wd::masters
