// The C exports of dbpicker.so. No exception leaves the library: each
// export gives its failure value instead.
#include "dataselect/DataList.h"
#include "dataselect/DbPickerExports.h"
#include "dataselect/gDBSelect.h"

#include <cstdio>
#include <exception>

#define DBPICKER_EXPORT extern "C" __attribute__((visibility("default")))

DBPICKER_EXPORT bool funcDllDBSelect(wd::TSystemDef* settings, bool allowWrite, bool* userAllowed)
{
    if (!settings || !userAllowed)
        return false;
    try {
        return wd::dataselect::funcDBSelect(*settings, allowWrite, *userAllowed);
    } catch (const std::exception& e) {
        std::fprintf(stderr, "dbpicker: %s\n", e.what());
    } catch (...) {
        std::fprintf(stderr, "dbpicker: unexpected error\n");
    }
    return false;
}

DBPICKER_EXPORT bool funcDllDataListCreate()
{
    try {
        return wd::dataselect::createDataList();
    } catch (...) {
        return false;
    }
}
