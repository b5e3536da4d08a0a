# cmake -DROOT=<tree> "-DLAYERS=a|b|..." -DWORK=<folder> -P planted_include.cmake
# The include check on a copy of the tree's sources: the copy passes as it
# stands, and each include planted below into one of its files is refused,
# naming the file and the header, or passes where it runs down or lies in
# a folder's tests.
include(${CMAKE_CURRENT_LIST_DIR}/../check_includes.cmake)
string(REPLACE "|" ";" layers "${LAYERS}")

file(REMOVE_RECURSE ${WORK})
file(GLOB tops LIST_DIRECTORIES true RELATIVE ${ROOT} ${ROOT}/*)
foreach(top ${tops})
  if(IS_DIRECTORY ${ROOT}/${top} AND NOT top MATCHES "^(build.*|\\..*)$")
    file(COPY ${ROOT}/${top} DESTINATION ${WORK} FILES_MATCHING
         PATTERN "*.h" PATTERN "*.hpp" PATTERN "*.cpp" PATTERN "*.c" PATTERN "node_modules" EXCLUDE)
  endif()
endforeach()

set(failures "")
wd_check_includes(${WORK} "${layers}" refusals)
if(refusals)
  list(APPEND failures "the copy as it stands is refused: ${refusals}")
endif()

# Each case: the file planted into, the line planted, and what the refusal
# says ("" when the include is taken).
set(cases
    "engine/uMeisai.cpp|#include \"shell/core/YearRollover.h\"|engine/uMeisai.cpp: includes shell/core/YearRollover.h"
    "shell/core/YearRollover.cpp|#include \"masters/SimeSikyu.h\"|shell/core/YearRollover.cpp: includes masters/SimeSikyu.h"
    "exchange/uDMeisai.cpp|#include \"linkmail/core/Package.h\"|exchange/uDMeisai.cpp: includes linkmail/core/Package.h"
    "platform/core/paths.cpp|  #  include  \"platform/db/Database.h\"|platform/core/paths.cpp: includes platform/db/Database.h"
    "outside/numseal/client/Planted.h|#include \"foundation/core/uGfunc.h\"|outside/numseal/client/Planted.h: includes foundation/core/uGfunc.h"
    "masters/ui/Planted.cpp|#include \"yearend/ui/GensenHyoForm.h\"|masters/ui/Planted.cpp: includes yearend/ui/GensenHyoForm.h"
    "Planted/Planted.cpp|#include \"engine/uMeisai.h\"|Planted/Planted.cpp: its folder Planted has no place"
    "linkmail/linkmail.cpp|#include \"shell/core/CommSettings.h\"|"
    "yearend/ui/Planted.cpp|#include \"masters/ui/gSimeSikyu.h\"|"
    "engine/tests/Planted_test.cpp|#include \"shell/core/YearRollover.h\"|"
    "engine/Planted.cpp|#include \"shell/core/NoSuchHeader.h\"|")
foreach(c ${cases})
  string(REPLACE "|" ";" parts "${c}")
  list(GET parts 0 file)
  list(GET parts 1 line)
  list(LENGTH parts n)
  set(want "")
  if(n GREATER 2)
    list(GET parts 2 want)
  endif()
  set(path ${WORK}/${file})
  set(had FALSE)
  if(EXISTS ${path})
    set(had TRUE)
    file(READ ${path} before)
  endif()
  file(APPEND ${path} "\n${line}\n")
  wd_check_includes(${WORK} "${layers}" refusals)
  if(had)
    file(WRITE ${path} "${before}")
  else()
    file(REMOVE ${path})
  endif()
  list(LENGTH refusals count)
  if(want STREQUAL "")
    if(count GREATER 0)
      list(APPEND failures "${file} with ${line}: refused, though it runs down: ${refusals}")
    endif()
  elseif(NOT count EQUAL 1)
    list(APPEND failures "${file} with ${line}: ${count} refusals, not one: ${refusals}")
  else()
    string(FIND "${refusals}" "${want}" at)
    if(NOT at EQUAL 0)
      list(APPEND failures "${file} with ${line}: refused as \"${refusals}\", not \"${want}...\"")
    else()
      message(STATUS "refused: ${refusals}")
    endif()
  endif()
endforeach()
file(REMOVE_RECURSE ${WORK})

if(failures)
  string(REPLACE ";" "\n" failures "${failures}")
  message(FATAL_ERROR "${failures}")
endif()
