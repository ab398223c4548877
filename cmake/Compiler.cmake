# Compiler flags, the linker, the compiler cache and the precompiled headers.

set(TORVANE_FLAGS "-O2" CACHE STRING "Optimisation, debug and sanitizer flags")
option(TORVANE_FUZZERS "Build the fuzz targets" OFF)

set(CMAKE_EXPORT_COMPILE_COMMANDS ON)
set(CMAKE_RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/bin)
# Thin archives: relinking after an edit does not copy every object of a library again.
set(CMAKE_CXX_ARCHIVE_CREATE "<CMAKE_AR> qcsT <TARGET> <OBJECTS>")
set(CMAKE_CXX_ARCHIVE_FINISH "")

# The server computes the same floats as we do, so no operation may be fused.
set(CMAKE_CXX_FLAGS "-std=c++20 -pthread -ffp-contract=off -fdebug-compilation-dir=. ${TORVANE_FLAGS}")
add_compile_options(-Wall -Wextra -Werror -Wno-missing-field-initializers)
add_link_options(-fuse-ld=mold -Wl,--as-needed)

# Paths are hashed relative to the checkout, so every checkout shares one cache.
find_program(CCACHE ccache)
if(CCACHE)
  set(CMAKE_CXX_COMPILER_LAUNCHER env CCACHE_BASEDIR=${CMAKE_SOURCE_DIR} CCACHE_NOHASHDIR=1
      CCACHE_INODECACHE=1
      CCACHE_SLOPPINESS=pch_defines,time_macros,include_file_mtime,include_file_ctime ${CCACHE})
endif()

# Precompiles cmake/<name>.h and sets <result> to the options that use it.
#
# The header holds system headers only and is kept in the user's cache folder: one built inside the
# checkout would differ between checkouts and make every ccache lookup miss.
function(torvane_precompile result name)
  set(header ${CMAKE_SOURCE_DIR}/cmake/${name}.h)
  file(READ ${CMAKE_SOURCE_DIR}/cmake/system_headers.h text)
  if(NOT name STREQUAL "system_headers")
    file(READ ${header} more)
    string(APPEND text "${more}")
  endif()
  execute_process(COMMAND dpkg-query -W clang-19 libc6-dev libstdc++-12-dev linux-libc-dev
                          libglm-dev libgtest-dev OUTPUT_VARIABLE versions ERROR_QUIET)
  string(MD5 key "${text}${CMAKE_CXX_COMPILER_VERSION}${CMAKE_CXX_FLAGS}${ARGN}${versions}")

  if(DEFINED ENV{XDG_CACHE_HOME})
    set(folder $ENV{XDG_CACHE_HOME}/torvane-build/${key})
  elseif(DEFINED ENV{HOME})
    set(folder $ENV{HOME}/.cache/torvane-build/${key})
  else()
    set(folder ${CMAKE_BINARY_DIR}/precompiled/${key})
  endif()
  set(pch ${folder}/${name}.h.pch)

  file(LOCK ${folder} DIRECTORY GUARD FUNCTION)
  if(NOT EXISTS ${pch})
    message(STATUS "Precompiling ${name}.h")
    file(WRITE ${folder}/${name}.h "${text}")
    separate_arguments(flags UNIX_COMMAND "${CMAKE_CXX_FLAGS}")
    execute_process(
      COMMAND ${CMAKE_CXX_COMPILER} ${flags} ${ARGN} -fpch-instantiate-templates
              -Xclang -fno-pch-timestamp -x c++-header ${folder}/${name}.h -o ${pch}
      WORKING_DIRECTORY ${folder} COMMAND_ERROR_IS_FATAL ANY)
  endif()
  set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${header} ${pch})
  set(${result} ${ARGN} "SHELL:-include-pch ${pch}" PARENT_SCOPE)
endfunction()

torvane_precompile(TORVANE_PCH system_headers)
# Optimising the tests' own code would take far longer than it saves.
torvane_precompile(TORVANE_TEST_PCH test_headers -O0)
