// A stand-in for dbpicker in the shell's tests: accepts the folder named by
// WD_FAKE_DBPICKER_FOLDER (writing it into the caller's record), or, when
// that is empty, accepts nothing. WD_FAKE_DBPICKER_DENY=1 answers that the
// folder belongs to the system administrator. Each call appends a line to
// the file WD_FAKE_DBPICKER_LOG when set.
#include "SysRecords.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>

extern "C" __attribute__((visibility("default"))) bool funcDllDBSelect(wd::TSystemDef* rec, bool allowWrite,
                                                                      bool* userAllowed)
{
    if (const char* log = std::getenv("WD_FAKE_DBPICKER_LOG")) {
        if (FILE* f = std::fopen(log, "a")) {
            std::fprintf(f, "%s %d\n", rec->OPCode, allowWrite ? 1 : 0);
            std::fclose(f);
        }
    }
    const char* folder = std::getenv("WD_FAKE_DBPICKER_FOLDER");
    if (!folder || !*folder)
        return false;
    const char* deny = std::getenv("WD_FAKE_DBPICKER_DENY");
    *userAllowed = !(deny && std::strcmp(deny, "1") == 0);
    std::memset(rec->DataPas, 0, sizeof rec->DataPas);
    std::strncpy(rec->DataPas, folder, sizeof rec->DataPas - 1);
    return true;
}
