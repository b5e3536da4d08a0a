# wd_library(<target> [SHARED] DEPS <targets...>)
# Builds the .cpp files of the calling folder into one library and its
# tests/ folder (when present) into one GoogleTest program.
function(wd_library target)
  cmake_parse_arguments(WD "" "" "DEPS;TEST_DEPS" ${ARGN})
  file(GLOB srcs CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
  file(GLOB hdrs CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.h)
  if(srcs)
    add_library(${target} STATIC ${srcs} ${hdrs})
    target_include_directories(${target} PUBLIC ${CMAKE_CURRENT_SOURCE_DIR} ${PROJECT_SOURCE_DIR})
    target_link_libraries(${target} PUBLIC ${WD_DEPS})
  else()
    add_library(${target} INTERFACE)
    target_include_directories(${target} INTERFACE ${CMAKE_CURRENT_SOURCE_DIR} ${PROJECT_SOURCE_DIR})
    target_link_libraries(${target} INTERFACE ${WD_DEPS})
  endif()
  wd_tests(${target} DEPS ${target} ${WD_TEST_DEPS})
endfunction()

# wd_tests(<name> DEPS <targets...>): tests/*.cpp of the calling folder.
function(wd_tests name)
  cmake_parse_arguments(WD "" "" "DEPS" ${ARGN})
  file(GLOB tsrcs CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/tests/*.cpp)
  if(tsrcs)
    file(GLOB thdrs CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/tests/*.h)
    add_executable(${name}_tests ${tsrcs} ${thdrs})
    target_link_libraries(${name}_tests PRIVATE ${WD_DEPS} wd_testsupport GTest::gtest GTest::gmock)
    gtest_discover_tests(${name}_tests
      DISCOVERY_MODE PRE_TEST
      PROPERTIES ENVIRONMENT "QT_QPA_PLATFORM=offscreen;WAGEDESK_TEST=1"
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
