// The exports of corelib.so, taken by name by every program that binds the
// library. Each catches everything: no exception crosses into the caller.
#include "corelib/CompanyRecord.h"
#include "corelib/FontKindTable.h"
#include "corelib/RecordCounters.h"
#include "corelib/SettingsRecord.h"
#include "corelib/uDateCalcu.h"
#include "foundation/core/uFunction.h"

#include <cstdio>
#include <exception>
#include <type_traits>

// Keeps the symbol visible to lookup by name even where the library is built with hidden
// visibility.
#define CORELIB_API __attribute__((visibility("default")))

using wd::TKaisyaDef;
using wd::TSystemDef;

namespace {

// Runs the body of an export; whatever it throws ends as the export's
// failure value, and is told on stderr so that it is not lost.
template <class Fn>
std::invoke_result_t<Fn> guarded(Fn body, std::invoke_result_t<Fn> failure)
{
    // The failure value takes its type from the body alone, so a plain 0 serves for a double as
    // well as for an integer, and a literal "" for a const char pointer.
    try {
        return body();
    } catch (const std::exception& e) {
        std::fprintf(stderr, "corelib: %s\n", e.what());
    } catch (...) {
        std::fprintf(stderr, "corelib: unexpected error\n");
    }
    // Reached only after one of the handlers above has run.
    return failure;
}

}  // namespace

extern "C" {

// A null rec gives false before it is dereferenced. Database errors are already reported and
// turned into false further in; the guard is for what gets past that.
CORELIB_API bool funcDllSysdefRead(TSystemDef* rec)
{
    return guarded([&] { return rec && wd::corelib::funcSysdefRead(*rec); }, false);
}

// Takes a non-const pointer to match the bound type SysdefWriteFn, though the record is only read.
CORELIB_API bool funcDllSysdefWrite(TSystemDef* rec)
{
    return guarded([&] { return rec && wd::corelib::funcSysdefWrite(*rec); }, false);
}

// Lays mSysdef.db, with its one empty row, into the product folder of the
// current drive unless it is there already.
CORELIB_API bool funcDllSysdefCreate(void)
{
    // Called without a folder, which stands for the product folder.
    return guarded([&] { return wd::corelib::createSysdefTable(); }, false);
}

// The library keeps the address of rec for the counters, so the record must outlive this call and
// every later draw.
CORELIB_API bool funcDllGlobalRead(TKaisyaDef* rec, const char* dataPas)
{
    return guarded([&] { return rec && dataPas && wd::corelib::funcGlobalRead(*rec, QByteArray(dataPas)); }, false);
}

// On false the number is left as the caller had it, so the result must be tested before newNo is
// used.
CORELIB_API bool funcDllReCount(const char* name, std::int32_t* newNo)
{
    return guarded([&] { return name && newNo && wd::corelib::funcReCount(QByteArray(name), *newNo); }, false);
}

// The pointer leads into the caller's own company record, or to a literal when none has been read;
// it is not to be freed.
CORELIB_API const char* funcDllReCountFolder(void)
{
    return guarded([&] { return wd::corelib::reCountFolder(); }, "");
}

CORELIB_API const char* funcDllFontKindText(std::uint32_t handle)
{
    return guarded([&] { return wd::corelib::fontKindText(handle); }, "");
}

// A null text and a failure both give 0, so the caller cannot tell them apart.
CORELIB_API std::uint32_t funcDllFontKindHandle(const char* text)
{
    return guarded([&] { return text ? wd::corelib::fontKindHandle(QByteArray(text)) : 0; }, 0);
}

// Dates: nothing below raises, but the rule holds for every export.
CORELIB_API double funcDllInt2Date(std::int32_t digits)
{
    return guarded([&] { return wd::corelib::funcInt2Date(digits); }, 0);
}

CORELIB_API double funcDllDateChangeLong(double date)
{
    return guarded([&] { return wd::corelib::funcDateChangeLong(date); }, 0);
}

CORELIB_API double funcDllDateChangeShort(double date)
{
    return guarded([&] { return wd::corelib::funcDateChangeShort(date); }, 0);
}

// False is also the plain answer for a common year; a failure shows only on stderr.
CORELIB_API bool funcDllIsleap(std::int32_t year)
{
    return guarded([&] { return wd::corelib::funcIsleap(year); }, false);
}

// No month has 0 days, so the failure value cannot pass for a real length.
CORELIB_API std::int32_t funcDllMonthDay(std::int32_t year, std::int32_t month)
{
    return guarded([&] { return wd::corelib::funcMonthDay(year, month); }, 0);
}

CORELIB_API std::int32_t funcDllDateComp(double date1, double date2)
{
    return guarded([&] { return wd::corelib::funcDateComp(date1, date2); }, 0);
}

// The amount comes before the date. Integers and doubles convert into each other silently, so a
// call with the two swapped would still compile.
CORELIB_API double funcDllDaysAdd(std::int32_t days, double date)
{
    return guarded([&] { return wd::corelib::funcDaysAdd(days, date); }, 0);
}

CORELIB_API double funcDllMtAdd(std::int32_t months, double date)
{
    return guarded([&] { return wd::corelib::funcMtAdd(months, date); }, 0);
}

// The closing day is the second argument here, but the first in funcDllMtComp and funcDllDtCalcu.
CORELIB_API double funcDllPrdAdd(std::int32_t months, std::int32_t closingDay, double date)
{
    return guarded([&] { return wd::corelib::funcPrdAdd(months, closingDay, date); }, 0);
}

CORELIB_API std::int32_t funcDllMtComp(std::int32_t closingDay, double date1, double date2)
{
    return guarded([&] { return wd::corelib::funcMtComp(closingDay, date1, date2); }, 0);
}

CORELIB_API std::int32_t funcDllDt2YY(double date)
{
    return guarded([&] { return wd::corelib::funcDt2YY(date); }, 0);
}

CORELIB_API std::int32_t funcDllDt2MM(double date)
{
    return guarded([&] { return wd::corelib::funcDt2MM(date); }, 0);
}

CORELIB_API std::int32_t funcDllDt2DD(double date)
{
    return guarded([&] { return wd::corelib::funcDt2DD(date); }, 0);
}

CORELIB_API double funcDllDtCalcu(std::int32_t closingDay, std::int32_t kind, std::int32_t month, double date)
{
    return guarded([&] { return wd::corelib::funcDtCalcu(closingDay, kind, month, date); }, 0);
}

}  // extern "C"

// The bound entry points of uFunction take these very signatures.
static_assert(std::is_same_v<decltype(&funcDllSysdefRead), wd::SysdefReadFn>);
// A lookup by name carries no types, so a changed parameter would otherwise show only when a
// program makes the call.
static_assert(std::is_same_v<decltype(&funcDllSysdefWrite), wd::SysdefWriteFn>);
static_assert(std::is_same_v<decltype(&funcDllGlobalRead), wd::GlobalReadFn>);
static_assert(std::is_same_v<decltype(&funcDllReCount), wd::ReCountFn>);
static_assert(std::is_same_v<decltype(&funcDllReCountFolder), wd::ReCountFolderFn>);
// Of the date exports, only this one is held to a bound type here.
static_assert(std::is_same_v<decltype(&funcDllIsleap), wd::IsleapFn>);
static_assert(std::is_same_v<decltype(&funcDllFontKindText), wd::FontKindTextFn>);
static_assert(std::is_same_v<decltype(&funcDllFontKindHandle), wd::FontKindHandleFn>);
