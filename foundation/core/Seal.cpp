#include "foundation/core/Seal.h"

#include "foundation/core/uGfunc.h"
#include "outside/numseal/numseal.h"
#include "platform/core/cp932.h"
#include "platform/core/dynlib.h"

#include <cstring>
#include <string.h>

namespace wd {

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

}  // namespace wd
