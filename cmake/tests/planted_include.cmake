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

# Each case: the file planted into, the header its include names (with the
# spelling of the line when it is not the plain one), and whether it is
# refused. A refusal names the file and the header.
set(cases
    "engine/uMeisai.cpp|shell/core/YearRollover.h|refused"
    "shell/core/YearRollover.cpp|masters/SimeSikyu.h|refused"
    "exchange/uDMeisai.cpp|linkmail/core/Package.h|refused"
    "platform/core/paths.cpp|platform/db/Database.h|refused|  #  include  \"platform/db/Database.h\""
    "outside/numseal/client/Planted.h|foundation/core/uGfunc.h|refused"
    "masters/ui/Planted.cpp|yearend/ui/GensenHyoForm.h|refused"
    "Planted/Planted.cpp|engine/uMeisai.h|no place"
    "linkmail/linkmail.cpp|shell/core/CommSettings.h|taken"
    "yearend/ui/Planted.cpp|masters/ui/gSimeSikyu.h|taken"
    "engine/tests/Planted_test.cpp|shell/core/YearRollover.h|taken"
    "engine/Planted.cpp|shell/core/NoSuchHeader.h|taken")
foreach(c ${cases})
  string(REPLACE "|" ";" parts "${c}")
  list(GET parts 0 file)
  list(GET parts 1 header)
  list(GET parts 2 outcome)
  list(LENGTH parts n)
  set(line "#include \"${header}\"")
  if(n GREATER 3)
    list(GET parts 3 line)
  endif()
  set(want "")
  if(outcome STREQUAL "refused")
    set(want "${file}: includes ${header}, of a layer above")
  elseif(outcome STREQUAL "no place")
    get_filename_component(folder "${file}" DIRECTORY)
    set(want "${file}: its folder ${folder} has no place")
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
