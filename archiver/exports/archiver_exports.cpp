// archiver.so: the backup library's one export.
#include "archiver/gHozon.h"
#include "platform/core/cp932.h"

#include <QByteArray>

extern "C" __attribute__((visibility("default"))) bool funcDllA_Hozon(const char* dataPath, const char* otherPath,
                                                                      char* mode)
{
    if (!dataPath || !otherPath || !mode)
        return false;
    // Nothing may cross into the caller, which knows only the result.
    try {
        return wd::archiver::funcDllA_Hozon(wd::cp932::decode(QByteArray(dataPath)),
                                            wd::cp932::decode(QByteArray(otherPath)), mode);
    } catch (...) {
        return false;
    }
}
