// A stand-in for linkmail in the shell's tests. Each call appends its kind
// to the file WD_FAKE_LINKMAIL_LOG (one line each) and, for a receive
// (kind 7), answers with the reply WD_FAKE_LINKMAIL_REPLY ("fukugen" when a
// package was restored). The data folder is left as the test laid it.
#include <cstdio>
#include <cstdlib>
#include <cstring>

extern "C" __attribute__((visibility("default"))) void A_Linkmail(void*, int kind, char* reply, char*, void*,
                                                                 const char*)
{
    if (const char* log = std::getenv("WD_FAKE_LINKMAIL_LOG"))
        if (FILE* f = std::fopen(log, "a")) {
            std::fprintf(f, "%d\n", kind);
            std::fclose(f);
        }
    const char* answer = std::getenv("WD_FAKE_LINKMAIL_REPLY");
    if (kind == 7 && answer) {
        std::memset(reply, 0, 256);
        std::strncpy(reply, answer, 255);
    }
}
