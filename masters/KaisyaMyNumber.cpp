#include "masters/KaisyaMyNumber.h"

#include "foundation/core/uFunction.h"
#include "foundation/core/uGfunc.h"
#include "foundation/core/uGlobal.h"
#include "foundation/core/uMNLog.h"
#include "masters/MasterSteps.h"
#include "outside/numseal/numseal.h"
#include "platform/core/cp932.h"
#include "platform/core/dynlib.h"
#include "platform/db/Database.h"
#include "platform/db/Query.h"

#include <cstring>
#include <string.h>

namespace wd::masters {

namespace {

// Runs P_Check1 on text; nullopt when the library gave no result.
std::optional<QByteArray> runSeal(const QByteArray& text, const char* operation)
{
    DynLib lib{QString::fromLatin1(numseal::kLibraryName)};
    const auto check = lib.function<P_Check1_fn>(numseal::kCheckSymbol);
    if (!check) {
        procErrorMsg(libraryLoadFailureMessage(libraryFileName(QString::fromLatin1(numseal::kLibraryName))));
        throw ReportedError{};
    }
    char out[numseal::kOutputSize];
    char keep[numseal::kBuffer2Size];
    std::memset(out, 0, sizeof out);
    std::memset(keep, 0, sizeof keep);
    const int ok = check(text.constData(), operation, out, keep);
    out[sizeof out - 1] = '\0';
    QByteArray result(out);
    explicit_bzero(out, sizeof out);
    if (!ok)
        return std::nullopt;
    return result;
}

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

QString funcSeal(const QString& plain)
{
    if (plain.isEmpty())
        return {};
    QByteArray text = cp932::encode(plain);
    const std::optional<QByteArray> sealed = runSeal(text, numseal::kEncipher);
    explicit_bzero(text.data(), size_t(text.size()));
    if (!sealed || sealed->isEmpty()) {
        procErrorMsg(QStringLiteral("暗号化ができませんでした。,暗号化キーを確認して下さい。"));
        throw ReportedError{};
    }
    return QString::fromLatin1(*sealed);
}

std::optional<QString> funcUnseal(const QString& sealed)
{
    if (sealed.isEmpty())
        return QString();
    const std::optional<QByteArray> plain = runSeal(sealed.toLatin1(), numseal::kDecipher);
    if (!plain)
        return std::nullopt;
    return cp932::decode(*plain);
}

QString funcMNPWAfter(const TMyNumberValues& v, const TKaisyaDef& stored)
{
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

}  // namespace wd::masters
