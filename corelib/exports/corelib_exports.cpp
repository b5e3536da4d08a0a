// The exports of corelib.so, taken by name by every program that binds the
// library. Each catches everything: no exception crosses into the caller.
#include "CompanyRecord.h"
#include "FontKindTable.h"
#include "RecordCounters.h"
#include "SettingsRecord.h"
#include "uDateCalcu.h"
#include "uFunction.h"

#include <type_traits>

#define CORELIB_API __attribute__((visibility("default")))

using wd::TKaisyaDef;
using wd::TSystemDef;

extern "C" {

CORELIB_API bool funcDllSysdefRead(TSystemDef* rec)
{
    try {
        return rec && wd::corelib::funcSysdefRead(*rec);
    } catch (...) {
        return false;
    }
}

CORELIB_API bool funcDllSysdefWrite(TSystemDef* rec)
{
    try {
        return rec && wd::corelib::funcSysdefWrite(*rec);
    } catch (...) {
        return false;
    }
}

// Lays mSysdef.db, with its one empty row, into the product folder of the
// current drive unless it is there already.
CORELIB_API bool funcDllSysdefCreate(void)
{
    try {
        return wd::corelib::createSysdefTable();
    } catch (...) {
        return false;
    }
}

CORELIB_API bool funcDllGlobalRead(TKaisyaDef* rec, const char* dataPas)
{
    try {
        return rec && dataPas && wd::corelib::funcGlobalRead(*rec, QByteArray(dataPas));
    } catch (...) {
        return false;
    }
}

CORELIB_API bool funcDllReCount(const char* name, std::int32_t* newNo)
{
    try {
        return name && newNo && wd::corelib::funcReCount(QByteArray(name), *newNo);
    } catch (...) {
        return false;
    }
}

CORELIB_API const char* funcDllReCountFolder(void)
{
    try {
        return wd::corelib::reCountFolder();
    } catch (...) {
        return "";
    }
}

CORELIB_API const char* funcDllFontKindText(std::uint32_t handle)
{
    try {
        return wd::corelib::fontKindText(handle);
    } catch (...) {
        return "";
    }
}

CORELIB_API std::uint32_t funcDllFontKindHandle(const char* text)
{
    try {
        return text ? wd::corelib::fontKindHandle(QByteArray(text)) : 0;
    } catch (...) {
        return 0;
    }
}

// Dates: nothing below raises, but the rule holds for every export.
CORELIB_API double funcDllInt2Date(std::int32_t digits)
{
    try {
        return wd::corelib::funcInt2Date(digits);
    } catch (...) {
        return 0;
    }
}

CORELIB_API double funcDllDateChangeLong(double date)
{
    try {
        return wd::corelib::funcDateChangeLong(date);
    } catch (...) {
        return 0;
    }
}

CORELIB_API double funcDllDateChangeShort(double date)
{
    try {
        return wd::corelib::funcDateChangeShort(date);
    } catch (...) {
        return 0;
    }
}

CORELIB_API bool funcDllIsleap(std::int32_t year)
{
    try {
        return wd::corelib::funcIsleap(year);
    } catch (...) {
        return false;
    }
}

CORELIB_API std::int32_t funcDllMonthDay(std::int32_t year, std::int32_t month)
{
    try {
        return wd::corelib::funcMonthDay(year, month);
    } catch (...) {
        return 0;
    }
}

CORELIB_API std::int32_t funcDllDateComp(double date1, double date2)
{
    try {
        return wd::corelib::funcDateComp(date1, date2);
    } catch (...) {
        return 0;
    }
}

CORELIB_API double funcDllDaysAdd(std::int32_t days, double date)
{
    try {
        return wd::corelib::funcDaysAdd(days, date);
    } catch (...) {
        return 0;
    }
}

CORELIB_API double funcDllMtAdd(std::int32_t months, double date)
{
    try {
        return wd::corelib::funcMtAdd(months, date);
    } catch (...) {
        return 0;
    }
}

CORELIB_API double funcDllPrdAdd(std::int32_t months, std::int32_t closingDay, double date)
{
    try {
        return wd::corelib::funcPrdAdd(months, closingDay, date);
    } catch (...) {
        return 0;
    }
}

CORELIB_API std::int32_t funcDllMtComp(std::int32_t closingDay, double date1, double date2)
{
    try {
        return wd::corelib::funcMtComp(closingDay, date1, date2);
    } catch (...) {
        return 0;
    }
}

CORELIB_API std::int32_t funcDllDt2YY(double date)
{
    try {
        return wd::corelib::funcDt2YY(date);
    } catch (...) {
        return 0;
    }
}

CORELIB_API std::int32_t funcDllDt2MM(double date)
{
    try {
        return wd::corelib::funcDt2MM(date);
    } catch (...) {
        return 0;
    }
}

CORELIB_API std::int32_t funcDllDt2DD(double date)
{
    try {
        return wd::corelib::funcDt2DD(date);
    } catch (...) {
        return 0;
    }
}

CORELIB_API double funcDllDtCalcu(std::int32_t closingDay, std::int32_t kind, std::int32_t month, double date)
{
    try {
        return wd::corelib::funcDtCalcu(closingDay, kind, month, date);
    } catch (...) {
        return 0;
    }
}

}  // extern "C"

// The bound entry points of uFunction take these very signatures.
static_assert(std::is_same_v<decltype(&funcDllSysdefRead), wd::SysdefReadFn>);
static_assert(std::is_same_v<decltype(&funcDllSysdefWrite), wd::SysdefWriteFn>);
static_assert(std::is_same_v<decltype(&funcDllGlobalRead), wd::GlobalReadFn>);
static_assert(std::is_same_v<decltype(&funcDllReCount), wd::ReCountFn>);
static_assert(std::is_same_v<decltype(&funcDllReCountFolder), wd::ReCountFolderFn>);
static_assert(std::is_same_v<decltype(&funcDllIsleap), wd::IsleapFn>);
static_assert(std::is_same_v<decltype(&funcDllFontKindText), wd::FontKindTextFn>);
static_assert(std::is_same_v<decltype(&funcDllFontKindHandle), wd::FontKindHandleFn>);
