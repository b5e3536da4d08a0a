// archiver.so: the backup library's one export.
#include "archiver/gHozon.h"

#include <QFile>

extern "C" __attribute__((visibility("default"))) bool funcDllA_Hozon(const char* dataPath, const char* otherPath,
                                                                      char* mode)
{
    if (!dataPath || !otherPath || !mode)
        return false;
    // Nothing may cross into the caller, which knows only the result. The
    // paths come as the system names its files.
    try {
        return wd::archiver::funcDllA_Hozon(QFile::decodeName(dataPath), QFile::decodeName(otherPath), mode);
    } catch (...) {
        return false;
    }
}
