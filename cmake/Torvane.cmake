# The functions that the folders' CMakeLists.txt files are written with. Sources are found by
# looking, so adding a file or a folder edits no list.

find_package(PkgConfig REQUIRED)
include(GoogleTest)

function(torvane_add_if_present folder)
  file(GLOB found CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/${folder}/CMakeLists.txt)
  if(found)
    add_subdirectory(${folder})
  endif()
endfunction()

# Adds every folder directly under <parent> that has a CMakeLists.txt.
function(torvane_add_subdirectories parent)
  cmake_parse_arguments(arg "" "" "EXCEPT" ${ARGN})
  set(parent ${CMAKE_CURRENT_SOURCE_DIR}/${parent})
  file(GLOB lists CONFIGURE_DEPENDS RELATIVE ${parent} ${parent}/*/CMakeLists.txt)
  foreach(list IN LISTS lists)
    cmake_path(GET list PARENT_PATH folder)
    if(NOT folder IN_LIST arg_EXCEPT)
      add_subdirectory(${parent}/${folder})
    endif()
  endforeach()
endfunction()

# Links the given pkg-config modules, privately: outside libraries stay in .cpp files.
function(torvane_use_packages target)
  foreach(package IN LISTS ARGN)
    string(MAKE_C_IDENTIFIER ${package} id)
    if(NOT TARGET PkgConfig::${id})
      pkg_check_modules(${id} REQUIRED QUIET IMPORTED_TARGET GLOBAL ${package})
    endif()
    target_link_libraries(${target} PRIVATE PkgConfig::${id})
  endforeach()
endfunction()

# What libraries and programs share. With TEST the target may use GoogleTest.
function(torvane_set_up target)
  cmake_parse_arguments(arg "TEST" "" "DEPENDS;PACKAGES" ${ARGN})
  list(TRANSFORM arg_DEPENDS PREPEND torvane_)
  target_link_libraries(${target} PUBLIC ${arg_DEPENDS})
  torvane_use_packages(${target} ${arg_PACKAGES})
  # "base/log.h" from src/; "sandbox/...", "tests/..." and "tools/..." from the root.
  target_include_directories(${target} PRIVATE ${CMAKE_SOURCE_DIR}/src ${CMAKE_SOURCE_DIR})
  if(arg_TEST)
    target_compile_options(${target} PRIVATE ${TORVANE_TEST_PCH})
    target_link_libraries(${target} PUBLIC gmock gtest)
  else()
    target_compile_options(${target} PRIVATE ${TORVANE_PCH})
  endif()
endfunction()

# torvane_library(<name> [TEST] [SOURCES <file>...] [DEPENDS <name>...] [PACKAGES <module>...])
#
# The library torvane_<name>: SOURCES, or else every .cpp file under this folder but main.cpp.
function(torvane_library name)
  cmake_parse_arguments(arg "TEST" "" "SOURCES;DEPENDS;PACKAGES" ${ARGN})
  if(NOT arg_SOURCES)
    file(GLOB_RECURSE arg_SOURCES CONFIGURE_DEPENDS *.cpp)
    list(FILTER arg_SOURCES EXCLUDE REGEX "/main\\.cpp$")
  endif()
  if(NOT arg_SOURCES)
    set(arg_SOURCES ${CMAKE_SOURCE_DIR}/cmake/empty.cpp)
  endif()
  add_library(torvane_${name} STATIC ${arg_SOURCES})
  if(arg_TEST)
    set(test TEST)
  else()
    set_property(GLOBAL APPEND PROPERTY TORVANE_LIBRARIES ${name})
  endif()
  torvane_set_up(torvane_${name} ${test} DEPENDS ${arg_DEPENDS} PACKAGES ${arg_PACKAGES})
endfunction()

# torvane_feature(<name> [DEPENDS <feature>...])
#
# A feature of the game. It defines `void torvane::<name>::Register()`, which the application calls.
function(torvane_feature name)
  cmake_parse_arguments(arg "" "" "DEPENDS;PACKAGES" ${ARGN})
  torvane_library(${name} DEPENDS ui ${arg_DEPENDS} PACKAGES ${arg_PACKAGES})
  set_property(GLOBAL APPEND PROPERTY TORVANE_FEATURES ${name})
endfunction()

# torvane_program(<target> [TEST] SOURCES <file>... [DEPENDS <name>...] [PACKAGES <module>...])
function(torvane_program target)
  cmake_parse_arguments(arg "TEST" "" "SOURCES;DEPENDS;PACKAGES" ${ARGN})
  add_executable(${target} ${arg_SOURCES})
  if(arg_TEST)
    set(test TEST)
  endif()
  torvane_set_up(${target} ${test} DEPENDS ${arg_DEPENDS} PACKAGES ${arg_PACKAGES})
endfunction()

# torvane_tests(<name> [DEPENDS <name>...] [PACKAGES <module>...])
#
# The program <name>-tests from every .cpp file under tests/<name>/.
function(torvane_tests name)
  cmake_parse_arguments(arg "" "" "DEPENDS;PACKAGES" ${ARGN})
  file(GLOB_RECURSE sources CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/tests/${name}/*.cpp)
  torvane_program(${name}-tests TEST SOURCES ${sources} DEPENDS test_main ${arg_DEPENDS}
                  PACKAGES ${arg_PACKAGES})
  gtest_discover_tests(${name}-tests TEST_PREFIX ${name}. DISCOVERY_MODE PRE_TEST
                       DISCOVERY_TIMEOUT 60 NO_PRETTY_VALUES)
endfunction()

# torvane_fuzzer(<name> DEPENDS <name>...)
#
# The libFuzzer program <name>-fuzz from tests/fuzz/<name>_fuzz.cpp, in the presets `sanitize` and
# `fuzz`. As a test it makes a short seeded run from the inputs in tests/fuzz/<name>/.
function(torvane_fuzzer name)
  if(NOT TORVANE_FUZZERS)
    return()
  endif()
  set(folder ${CMAKE_SOURCE_DIR}/tests/fuzz)
  torvane_program(${name}-fuzz SOURCES ${folder}/${name}_fuzz.cpp ${ARGN})
  target_link_options(${name}-fuzz PRIVATE -fsanitize=fuzzer)
  # The precompiled header does not fit a file with other instrumentation.
  get_target_property(options ${name}-fuzz COMPILE_OPTIONS)
  list(REMOVE_ITEM options ${TORVANE_PCH})
  set_target_properties(${name}-fuzz PROPERTIES COMPILE_OPTIONS "${options};-fsanitize=fuzzer-no-link")
  set(found ${CMAKE_CURRENT_BINARY_DIR}/${name}-corpus)
  file(MAKE_DIRECTORY ${found})
  file(GLOB seeds LIST_DIRECTORIES true ${folder}/${name})
  add_test(NAME fuzz.${name} COMMAND ${name}-fuzz -seed=1 -runs=20000 ${found} ${seeds})
endfunction()
