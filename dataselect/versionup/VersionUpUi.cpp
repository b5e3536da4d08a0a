#include "dataselect/versionup/VersionUpUi.h"

#include "outside/noticelib/noticelib.h"
#include "platform/core/dynlib.h"

#include <QByteArray>
#include <cstring>
#include <vector>

namespace wd::versionup {

TVersionUpUi& versionUpUi()
{
    static TVersionUpUi ui;
    return ui;
}

void progressStart(int maximum)
{
    if (versionUpUi().progressStart)
        versionUpUi().progressStart(maximum);
}

void progressLabel(const QString& text)
{
    if (versionUpUi().progressLabel)
        versionUpUi().progressLabel(text);
}

void progressStep()
{
    if (versionUpUi().progressStep)
        versionUpUi().progressStep();
}

void progressEnd()
{
    if (versionUpUi().progressEnd)
        versionUpUi().progressEnd();
}

bool askItemNames(const QString& message, QString& existingName, QString& newName, int maxOldBytes, int maxNewBytes,
                  int focus)
{
    static DynLib lib{QStringLiteral("noticelib")};
    static const auto dialog = lib.function<funcDllNameDlg_fn>("funcDllNameDlg");
    if (!dialog)
        return false;
    constexpr int kBuffer = 256;
    std::vector<char> oldBuf(kBuffer, '\0'), newBuf(kBuffer, '\0');
    const QByteArray o = existingName.toUtf8().left(kBuffer - 1);
    const QByteArray n = newName.toUtf8().left(kBuffer - 1);
    std::memcpy(oldBuf.data(), o.constData(), size_t(o.size()));
    std::memcpy(newBuf.data(), n.constData(), size_t(n.size()));
    if (!dialog(message.toUtf8().constData(), oldBuf.data(), newBuf.data(), kBuffer, maxOldBytes, maxNewBytes, focus))
        return false;
    existingName = QString::fromUtf8(oldBuf.data());
    newName = QString::fromUtf8(newBuf.data());
    return true;
}

}  // namespace wd::versionup
