/*
 * Works out which My Number access-log rows a company save leaves and which password remains after
 * it, and clears or reads the numbers themselves. A save calls procMNLogWrite while the company
 * record still holds the old values, then procMNDeleteAll if My Numbers were given up, both inside
 * its own transaction. Log rows go through the program-wide log object when there is one,
 * otherwise through one made for the call.
 */
#include "masters/KaisyaMyNumber.h"

#include "foundation/core/FieldRules.h"
#include "foundation/core/uFunction.h"
#include "foundation/core/uGfunc.h"
#include "foundation/core/uGlobal.h"
#include "foundation/core/uMNLog.h"
#include "masters/MasterSteps.h"
#include "platform/db/Database.h"
#include "platform/db/Query.h"


namespace wd::masters {

namespace {

// A failed insert becomes a ReportedError, which leaves the save before its commit, so a change is
// not stored without its log row.
void logRow(const QString& databaseName, const QString& text)
{
    TMNLogClass local;
    TMNLogClass& log = MNLogClass ? *MNLogClass : local;
    if (!log.InsertRecord(databaseName, QString::fromUtf8(kKaisyaCaption), text,
                          recordText(SysDef.OPCode), recordText(SysDef.OPName), recordText(SysDef.PCName), QString(),
                          QString(), QString(), 0, 0, 0))
        throw ReportedError{};
}

// "登録されました" when there was none, else "変更されました" or, when
// emptied, "削除されました".
void logChange(const QString& db, const QString& subject, const QString& before, const QString& after)
{
    // The rows name the subject and the kind of change, not the values, so neither the number nor
    // the password reaches the log through here.
    if (before == after)
        return;
    if (before.isEmpty())
        logRow(db, subject + QStringLiteral("が登録されました。"));
    else if (!after.isEmpty())
        logRow(db, subject + QStringLiteral("が変更されました。"));
    else
        logRow(db, subject + QStringLiteral("が削除されました。"));
}

}  // namespace

QString funcMNPWAfter(const TMyNumberValues& v, const TKaisyaDef& stored)
{
    // A typed password wins over deleteAll, the same order in which writeRow stores it, so the log
    // and the row agree.
    if (v.password)
        return *v.password;
    if (v.deleteAll)
        return {};
    return recordText(stored.MNPW);
}

void procMNLogWrite(const db::Database& company, const TMyNumberValues& v, const TKaisyaDef& stored)
{
    const QString db = company.name();
    if (v.use != stored.MNUse)
        logRow(db, v.use ? QStringLiteral("マイナンバーを使用するに変更されました。")
                         : QStringLiteral("マイナンバーを使用しないに変更されました。"));
    logChange(db, QStringLiteral("会社の法人番号又は個人番号"), recordText(stored.MNum), v.number);
    logChange(db, QStringLiteral("マイナンバー編集用パスワード"), recordText(stored.MNPW), funcMNPWAfter(v, stored));
}

void procMNDeleteAll(const db::Database& company)
{
    db::Query employees(company, QStringLiteral("UPDATE \"mSyain.DB\" SET MNum = :MNum"));
    employees.bind(QStringLiteral("MNum"), QString());
    employees.execSQL();
    db::Query family(company, QStringLiteral("UPDATE \"tFamily.DB\" SET MNum = :MNum"));
    family.bind(QStringLiteral("MNum"), QString());
    family.execSQL();
}

bool funcMNRevealLog(const QString& databaseName)
{
    TMNLogClass local;
    TMNLogClass& log = MNLogClass ? *MNLogClass : local;
    return log.InsertRecord(databaseName, QString::fromUtf8(kKaisyaCaption),
                            QStringLiteral("会社の法人番号又は個人番号が表示されました。"), recordText(SysDef.OPCode),
                            recordText(SysDef.OPName), recordText(SysDef.PCName), QString(), QString(), QString(), 0,
                            0, 0);
}

std::optional<QString> funcMNumberRead(const QString& typed)
{
    FieldValue v;
    QString message;
    const FieldRule rule = FieldRule::digitCode(QStringLiteral("法人番号又は個人番号"), 13);
    // For example "1234-5678-9012" loses its hyphens and passes with 12 digits, while 11 digits
    // keep within the rule's 13 but fail the length test below.
    switch (funcReadField(rule, QString(typed).remove(QLatin1Char('-')), v, message)) {
    case FieldRead::Empty: return QString();
    case FieldRead::Refused: return std::nullopt;
    case FieldRead::Ok: break;
    }
    if (v.text.size() != 12 && v.text.size() != 13)
        return std::nullopt;
    return v.text;
}

}  // namespace wd::masters
