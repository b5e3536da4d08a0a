/*
 * Defines the run's globals once, with the values they hold before any start-up code runs: zeroed
 * records, empty texts, printer index -1.
 */
#include "foundation/core/uGlobal.h"

namespace wd {

TSystemDef SysDef{};
TKaisyaDef KaisyaDef{};
QString HelpFileName;
int WinStyleKbn = 0;
bool WinStyleNarrow = false;
bool MenuCreated = false;
int PrnSikyuKbn = 0;
int SyahoRepKind = 0;
int PrnSetCheck = 0;
int PrnSetIndex = -1;
int PrnSetValue = 7;
int PrnSetCopies = 1;
bool OpMNAdmin = false;
char MNBuffer[kMNBufferSize] = {};
char MNBuffer2[kMNBuffer2Size] = {};

}  // namespace wd
