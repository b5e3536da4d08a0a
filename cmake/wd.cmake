# Every folder is one of two kinds of library:
#
#   wd_logic_library(<target> DEPS <targets...> [TEST_DEPS <targets...>])
#       Routines: Qt Core, the table layer and other logic libraries only.
#       Its tests run under a QCoreApplication, with no platform plugin.
#   wd_ui_library(<target> DEPS <targets...> [TEST_DEPS <targets...>])
#       Windows and controls over the logic. Its tests run under an
#       offscreen QApplication.
#
# Each builds the .cpp files of the calling folder (not its sub-folders)
# into one static library and its tests/ folder, when present, into one
# GoogleTest program named <target>_tests. Includes are written from the
# repository root ("foundation/core/uGfunc.h"), the one include folder.
# wd_check_layers(), at the end of the top CMakeLists.txt, refuses a logic
# library that reaches Qt Gui, Widgets or PrintSupport or a ui library, a
# library that links one of a layer above its own, and a source that
# includes a header of a layer above its own (check_includes.cmake).

set(WD_WIDGET_LIBRARIES Qt6::Gui Qt6::Widgets Qt6::PrintSupport Qt6::OpenGL Qt6::OpenGLWidgets Qt6::Svg
    CACHE INTERNAL "Libraries a logic library must not reach")
# The layers, lowest first, by folder; a folder not named takes the place of
# its longest leading entry (outside/numseal/client that of outside/numseal).
# A folder includes only headers of its own layer and of those before it,
# and its library links only libraries of them; what a layer needs from one
# above reaches it through a hook that the layer above installs. At the
# bottom, what every subsystem builds on and the settings library every
# program loads; then the subsystems' routines in the order they build on
# each other; then the windows over them, the shell's first; the programs
# last.
set(WD_LAYERS
    platform/core platform/db platform/lha platform/paradox platform/report platform/widgets platform/testsupport
    outside/numseal outside/noticelib
    foundation/formula foundation/core
    corelib
    foundation/controls foundation/forms foundation/selection foundation/printing
    archiver
    kubun schema engine
    dataselect/versionup dataselect
    socialins statutory
    shell/core shell
    exchange linkmail
    attendance masters processing payreports analysis yearend migrator
    schema/ui schema/tblseed
    exchange/ui attendance/ui masters/ui processing/ui payreports/ui socialins/ui statutory/ui analysis/ui yearend/ui
    migrator/ui
    utilities apps bench tools
    CACHE INTERNAL "The layers, lowest first")

include(${CMAKE_CURRENT_LIST_DIR}/check_includes.cmake)

function(_wd_library target kind)
  cmake_parse_arguments(WD "" "" "DEPS;TEST_DEPS" ${ARGN})
  file(GLOB srcs CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
  file(GLOB hdrs CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.h)
  if(srcs)
    add_library(${target} STATIC ${srcs} ${hdrs})
    target_include_directories(${target} PUBLIC ${PROJECT_SOURCE_DIR})
    target_link_libraries(${target} PUBLIC ${WD_DEPS})
  else()
    add_library(${target} INTERFACE)
    target_include_directories(${target} INTERFACE ${PROJECT_SOURCE_DIR})
    target_link_libraries(${target} INTERFACE ${WD_DEPS})
  endif()
  set_property(TARGET ${target} PROPERTY WD_LAYER ${kind})
  file(RELATIVE_PATH folder ${PROJECT_SOURCE_DIR} ${CMAKE_CURRENT_SOURCE_DIR})
  set_property(TARGET ${target} PROPERTY WD_FOLDER ${folder})
  set_property(GLOBAL APPEND PROPERTY WD_LIBRARY_TARGETS ${target})
  if(kind STREQUAL "logic")
    set_property(GLOBAL APPEND PROPERTY WD_LOGIC_TARGETS ${target})
    wd_tests(${target} LOGIC DEPS ${target} ${WD_TEST_DEPS})
  else()
    wd_tests(${target} DEPS ${target} ${WD_TEST_DEPS})
  endif()
endfunction()

function(wd_logic_library target)
  _wd_library(${target} logic ${ARGN})
endfunction()

function(wd_ui_library target)
  _wd_library(${target} ui ${ARGN})
endfunction()

# The older name of wd_ui_library.
function(wd_library target)
  _wd_library(${target} ui ${ARGN})
endfunction()

# wd_tests(<name> [LOGIC] DEPS <targets...>): tests/*.cpp of the calling
# folder as the program <name>_tests. LOGIC: a test program of routines,
# with no widget application and no platform plugin.
function(wd_tests name)
  cmake_parse_arguments(WD "LOGIC" "" "DEPS" ${ARGN})
  file(GLOB tsrcs CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/tests/*.cpp)
  if(tsrcs)
    file(GLOB thdrs CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/tests/*.h)
    add_executable(${name}_tests ${tsrcs} ${thdrs})
    target_compile_definitions(${name}_tests PRIVATE WD_SOURCE_DIR="${PROJECT_SOURCE_DIR}")
    if(WD_LOGIC)
      target_link_libraries(${name}_tests PRIVATE ${WD_DEPS} wd_testsupport_core GTest::gtest GTest::gmock)
      # No platform plugin exists under this name: a test that reached for
      # one would fail at once.
      set(env "QT_QPA_PLATFORM=none-for-logic-tests;WAGEDESK_TEST=1")
      set_property(GLOBAL APPEND PROPERTY WD_LOGIC_TESTS ${name}_tests)
    else()
      target_link_libraries(${name}_tests PRIVATE ${WD_DEPS} wd_testsupport GTest::gtest GTest::gmock)
      set(env "QT_QPA_PLATFORM=offscreen;WAGEDESK_TEST=1")
    endif()
    gtest_discover_tests(${name}_tests
      DISCOVERY_MODE PRE_TEST
      PROPERTIES ENVIRONMENT "${env}"
                 TIMEOUT 300)
  endif()
endfunction()

# wd_plugin(<target> <sources...> DEPS ...): a library loaded by name at run
# time (no "lib" prefix, so the file is <target>.so).
function(wd_plugin target)
  cmake_parse_arguments(WD "" "" "DEPS;SOURCES" ${ARGN})
  add_library(${target} MODULE ${WD_SOURCES})
  set_target_properties(${target} PROPERTIES PREFIX "")
  target_link_libraries(${target} PRIVATE ${WD_DEPS})
  target_link_options(${target} PRIVATE -Wl,-Bsymbolic -Wl,--no-undefined)
endfunction()

# The libraries <target> reaches through its links, itself included.
function(_wd_link_closure target out)
  set(seen "")
  set(queue ${target})
  while(queue)
    list(POP_FRONT queue t)
    if(t IN_LIST seen)
      continue()
    endif()
    list(APPEND seen ${t})
    if(NOT TARGET ${t})
      continue()
    endif()
    get_target_property(real ${t} ALIASED_TARGET)
    if(real)
      list(APPEND queue ${real})
      continue()
    endif()
    get_target_property(type ${t} TYPE)
    set(libs "")
    get_target_property(ilibs ${t} INTERFACE_LINK_LIBRARIES)
    if(ilibs)
      list(APPEND libs ${ilibs})
    endif()
    if(NOT type STREQUAL "INTERFACE_LIBRARY")
      get_target_property(llibs ${t} LINK_LIBRARIES)
      if(llibs)
        list(APPEND libs ${llibs})
      endif()
    endif()
    foreach(l ${libs})
      # $<LINK_ONLY:x> and the like name x.
      string(REGEX REPLACE "^\\$<[A-Z_]+:(.*)>$" "\\1" l "${l}")
      if(l AND NOT l MATCHES "^\\$<")
        list(APPEND queue ${l})
      endif()
    endforeach()
  endwhile()
  set(${out} ${seen} PARENT_SCOPE)
endfunction()

# Refuses, at configure time, a library that links one of a layer above its
# own: the library's direct links are looked at, each by the folder it was
# made in.
function(_wd_check_link_layers targets)
  foreach(t ${targets})
    get_target_property(folder ${t} WD_FOLDER)
    _wd_layer_rank("${folder}" "${WD_LAYERS}" rank)
    if(rank LESS 0)
      message(FATAL_ERROR "${t} (${folder}) has no place in the layers: name its folder in WD_LAYERS (cmake/wd.cmake).")
    endif()
    get_target_property(type ${t} TYPE)
    if(type STREQUAL "INTERFACE_LIBRARY")
      get_target_property(deps ${t} INTERFACE_LINK_LIBRARIES)
    else()
      get_target_property(deps ${t} LINK_LIBRARIES)
    endif()
    foreach(d ${deps})
      if(NOT TARGET ${d})
        continue()
      endif()
      get_target_property(dfolder ${d} WD_FOLDER)
      if(NOT dfolder)
        continue()  # an interface of a library loaded by name, or Qt's
      endif()
      _wd_layer_rank("${dfolder}" "${WD_LAYERS}" drank)
      if(drank GREATER rank)
        message(FATAL_ERROR "${t} (${folder}) links ${d} (${dfolder}), a layer above its own: a layer builds "
                            "only on those below it (WD_LAYERS); reach the layer above through a hook it installs.")
      endif()
    endforeach()
  endforeach()
endfunction()

# Refuses, at configure time, a logic library or logic test program that
# reaches a widget library or a ui library, a library that links up the
# layers and a source that includes up them; adds the tests that the built
# logic test programs load no widget library either, that the tree's
# includes run down the layers, and that the check refuses one planted to
# run up.
function(wd_check_layers)
  get_property(logic GLOBAL PROPERTY WD_LOGIC_TARGETS)
  get_property(libraries GLOBAL PROPERTY WD_LIBRARY_TARGETS)
  _wd_check_link_layers("${libraries}")
  wd_check_includes("${PROJECT_SOURCE_DIR}" "${WD_LAYERS}" refusals)
  if(refusals)
    string(REPLACE ";" "\n" refusals "${refusals}")
    message(FATAL_ERROR "An include runs up the layers (WD_LAYERS, cmake/wd.cmake):\n${refusals}")
  endif()
  string(REPLACE ";" "|" layers "${WD_LAYERS}")
  add_test(NAME Layers.IncludesRunDown
           COMMAND ${CMAKE_COMMAND} -DROOT=${PROJECT_SOURCE_DIR} "-DLAYERS=${layers}"
                   -P ${PROJECT_SOURCE_DIR}/cmake/check_includes.cmake)
  add_test(NAME Layers.AnIncludePlantedUpIsRefused
           COMMAND ${CMAKE_COMMAND} -DROOT=${PROJECT_SOURCE_DIR} "-DLAYERS=${layers}"
                   -DWORK=${CMAKE_BINARY_DIR}/layers-planted
                   -P ${PROJECT_SOURCE_DIR}/cmake/tests/planted_include.cmake)
  get_property(tests GLOBAL PROPERTY WD_LOGIC_TESTS)
  foreach(t ${logic} ${tests})
    _wd_link_closure(${t} reached)
    foreach(r ${reached})
      set(bad "")
      if(r IN_LIST WD_WIDGET_LIBRARIES)
        set(bad "the widget library ${r}")
      elseif(TARGET ${r})
        get_target_property(layer ${r} WD_LAYER)
        if(layer STREQUAL "ui")
          set(bad "the ui library ${r}")
        endif()
      endif()
      if(bad)
        message(FATAL_ERROR "${t} is logic but reaches ${bad}: routines build on Qt Core and "
                            "logic libraries only; move the widget code into a ui library.")
      endif()
    endforeach()
  endforeach()
  set(files "")
  foreach(t ${tests})
    list(APPEND files $<TARGET_FILE:${t}>)
  endforeach()
  if(files)
    string(REPLACE ";" "|" files "${files}")
    add_test(NAME Layers.LogicProgramsLoadNoWidgets
             COMMAND ${CMAKE_COMMAND} "-DFILES=${files}" -P ${PROJECT_SOURCE_DIR}/cmake/check_no_widgets.cmake)
  endif()
endfunction()
