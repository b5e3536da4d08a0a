// A stand-in for dbpicker in the shell's tests. Each call writes the folder
// named by WD_FAKE_DBPICKER_FOLDER into the caller's record and accepts it.
// WD_FAKE_DBPICKER_PLAN, a comma list, says what each call does instead:
// "ok" accepts, "deny" accepts a folder of the system administrator's,
// "none" accepts nothing; calls beyond the list repeat its last entry.
// Calls are counted in the file WD_FAKE_DBPICKER_LOG (one line each), which
// the plan needs.
#include "foundation/core/SysRecords.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

namespace {

int countCalls(const char* log)
{
    int lines = 0;
    if (FILE* f = std::fopen(log, "r")) {
        for (int c; (c = std::fgetc(f)) != EOF;)
            lines += c == '\n';
        std::fclose(f);
    }
    return lines;
}

std::string planned(int call)
{
    const char* plan = std::getenv("WD_FAKE_DBPICKER_PLAN");
    if (!plan || !*plan)
        return "ok";
    std::vector<std::string> steps;
    std::string step;
    for (const char* p = plan;; ++p) {
        if (*p == ',' || *p == 0) {
            steps.push_back(step);
            step.clear();
            if (*p == 0)
                break;
        } else {
            step += *p;
        }
    }
    return steps[std::min<size_t>(call, steps.size() - 1)];
}

}  // namespace

extern "C" __attribute__((visibility("default"))) bool funcDllDBSelect(wd::TSystemDef* rec, bool allowWrite,
                                                                      bool* userAllowed)
{
    int call = 0;
    if (const char* log = std::getenv("WD_FAKE_DBPICKER_LOG")) {
        call = countCalls(log);
        if (FILE* f = std::fopen(log, "a")) {
            std::fprintf(f, "%s %d\n", rec->OPCode, allowWrite ? 1 : 0);
            std::fclose(f);
        }
    }
    const char* folder = std::getenv("WD_FAKE_DBPICKER_FOLDER");
    const std::string step = planned(call);
    if (step == "none" || !folder || !*folder)
        return false;
    *userAllowed = step != "deny";
    std::memset(rec->DataPas, 0, sizeof rec->DataPas);
    std::strncpy(rec->DataPas, folder, sizeof rec->DataPas - 1);
    return true;
}
