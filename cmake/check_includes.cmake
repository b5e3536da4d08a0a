# The check that a folder includes only headers of its own layer or of the
# layers below it, by the include lines of its sources. wd.cmake runs it at
# configure time; the test programs' tests run it on the tree again, and on
# a copy with an include planted that runs up:
#
#   cmake -DROOT=<tree> "-DLAYERS=a|b|..." -P check_includes.cmake
#
# LAYERS are folders lowest first; a folder takes the place of its longest
# leading entry. Includes are written from the tree's root; one that names
# no file of the tree (a system or generated header) is not looked at. The
# tests of a folder (tests/, xtests/) stand on fixtures of folders above it
# and are not looked at either. A folder with sources and no place is
# refused: its place must be chosen.

# The place of a folder (relative to the root) in the layers; -1 for none.
function(_wd_layer_rank folder layers out)
  set(rank -1)
  set(best -1)
  set(i 0)
  foreach(layer ${layers})
    string(LENGTH "${layer}" n)
    if(n GREATER best)
      if(folder STREQUAL layer)
        set(rank ${i})
        set(best ${n})
      else()
        string(LENGTH "${folder}" fn)
        if(fn GREATER n)
          string(SUBSTRING "${folder}" 0 ${n} head)
          string(SUBSTRING "${folder}" ${n} 1 sep)
          if(head STREQUAL layer AND sep STREQUAL "/")
            set(rank ${i})
            set(best ${n})
          endif()
        endif()
      endif()
    endif()
    math(EXPR i "${i} + 1")
  endforeach()
  set(${out} ${rank} PARENT_SCOPE)
endfunction()

# Sets out to the list of refusals ("<file>: <reason>"), empty when every
# include runs down or level.
function(wd_check_includes root layers out)
  # The build folders beside the sources hold generated files by the
  # thousand: they are not walked.
  file(GLOB tops LIST_DIRECTORIES true RELATIVE ${root} ${root}/*)
  set(sources "")
  foreach(top ${tops})
    if(NOT IS_DIRECTORY ${root}/${top} OR top MATCHES "^(build.*|\\..*)$")
      continue()
    endif()
    file(GLOB_RECURSE found LIST_DIRECTORIES false RELATIVE ${root}
         ${root}/${top}/*.h ${root}/${top}/*.hpp ${root}/${top}/*.cpp ${root}/${top}/*.c)
    list(APPEND sources ${found})
  endforeach()
  set(refusals "")
  foreach(src ${sources})
    if(src MATCHES "(^|/)(tests|xtests|node_modules)/")
      continue()
    endif()
    get_filename_component(folder "${src}" DIRECTORY)
    string(MAKE_C_IDENTIFIER "r_${folder}" key)
    if(NOT DEFINED ${key})
      _wd_layer_rank("${folder}" "${layers}" ${key})
    endif()
    set(rank ${${key}})
    if(rank LESS 0)
      list(APPEND refusals "${src}: its folder ${folder} has no place in the layers (WD_LAYERS)")
      continue()
    endif()
    file(STRINGS ${root}/${src} lines REGEX "^[ \t]*#[ \t]*include[ \t]*\"[^\"]+\"")
    foreach(line ${lines})
      string(REGEX REPLACE "^[ \t]*#[ \t]*include[ \t]*\"([^\"]+)\".*$" "\\1" inc "${line}")
      if(NOT EXISTS ${root}/${inc} OR IS_DIRECTORY ${root}/${inc})
        continue()
      endif()
      get_filename_component(incFolder "${inc}" DIRECTORY)
      if(incFolder STREQUAL folder)
        continue()
      endif()
      string(MAKE_C_IDENTIFIER "r_${incFolder}" ikey)
      if(NOT DEFINED ${ikey})
        _wd_layer_rank("${incFolder}" "${layers}" ${ikey})
      endif()
      if(${${ikey}} GREATER rank)
        list(APPEND refusals "${src}: includes ${inc}, of a layer above its own (${folder})")
      endif()
    endforeach()
  endforeach()
  set(${out} "${refusals}" PARENT_SCOPE)
endfunction()

if(CMAKE_SCRIPT_MODE_FILE STREQUAL CMAKE_CURRENT_LIST_FILE)
  string(REPLACE "|" ";" layers "${LAYERS}")
  wd_check_includes("${ROOT}" "${layers}" refusals)
  if(refusals)
    string(REPLACE ";" "\n" refusals "${refusals}")
    message(FATAL_ERROR "An include runs up the layers:\n${refusals}")
  endif()
  message(STATUS "Every include of ${ROOT} runs down the layers.")
endif()
