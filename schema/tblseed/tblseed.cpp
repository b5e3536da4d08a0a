// tblseed.so: the new-company library. The data selection loads it by name
// for each initialisation of a folder and calls its one export.
#include "schema/ui/Wizard.h"

#include <QApplication>

#include <cstdint>

#define TBLSEED_API extern "C" __attribute__((visibility("default")))

// Shows the data-initialisation wizard for the folder in rec->Holder. True
// when the run made the company; rec then holds its code, names, password,
// year display, processing year and salary month. Otherwise false, and rec
// is unchanged byte for byte. Neither the operator code nor the mode
// changes what happens. No exception leaves the library.
TBLSEED_API bool funcDllTableInit(const char* operatorCode, std::int32_t mode, wd::TDataListRec* rec) noexcept
{
    (void)operatorCode;
    (void)mode;
    if (!rec || !qobject_cast<QApplication*>(QCoreApplication::instance()))
        return false;
    try {
        // The record is written only once everything has succeeded.
        wd::TDataListRec work = *rec;
        if (!wd::funcTableInit(work))
            return false;
        *rec = work;
        return true;
    } catch (...) {
        return false;
    }
}
