# Helpers shared by every folder's CMakeLists.

# Runs under test keep their log files and settings in the build, never in a
# user's folders: every test that runs the game sets this (ENVIRONMENT_MODIFICATION).
set(YF_TEST_STATE_ENV "XDG_STATE_HOME=set:${CMAKE_BINARY_DIR}/test-state"
                      "XDG_CONFIG_HOME=set:${CMAKE_BINARY_DIR}/test-config")

# Warnings on our own code only (third-party headers are SYSTEM). They are
# errors with YF_WERROR=ON, which CI sets; a user's own build with another
# compiler or other flags never fails on a new warning.
option(YF_WERROR "Treat compiler warnings as errors (CI sets it)" OFF)
function(yf_warnings target)
  target_compile_options(${target} PRIVATE -Wall -Wextra)
  if(YF_WERROR)
    target_compile_options(${target} PRIVATE -Werror)
  endif()
  # GCC 12 reports impossible overlaps inside std::string appends at -O2
  # (its bug 105651); the warning is noise there, so it stays off.
  if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
    target_compile_options(${target} PRIVATE -Wno-restrict)
  endif()
endfunction()

# yf_glob_sources(VAR dir...) : every .cpp directly in the given folders.
function(yf_glob_sources out)
  set(files)
  foreach(dir ${ARGN})
    file(GLOB found CONFIGURE_DEPENDS ${dir}/*.cpp)
    list(APPEND files ${found})
  endforeach()
  list(SORT files)
  set(${out} ${files} PARENT_SCOPE)
endfunction()

# The test framework's headers precompiled for each test suite: about a
# quarter of each test file's compile time, for CI's sanitizer and clang
# builds. Each suite makes its own, as the libraries it links may define
# feature macros (SDL's, OpenSSL's) that a shared one was made without. Off
# by default: ccache can not cache a compile that uses one, and a build
# without it is the one that shows a missing include.
option(YF_TEST_PCH "Precompile GoogleTest's headers for the test suites (CI)" OFF)
function(yf_test_pch target)
  if(YF_TEST_PCH)
    target_precompile_headers(${target} PRIVATE <gtest/gtest.h> <gmock/gmock.h> <string>
                              <vector> <map> <memory> <functional> <filesystem> <sstream>)
  endif()
endfunction()

# yf_test_suite(name dir LIBS...) : one GoogleTest executable per tests/ folder.
function(yf_test_suite name dir)
  yf_glob_sources(srcs ${dir})
  if(NOT srcs)
    message(FATAL_ERROR "yf_test_suite(${name}): no test source in ${dir}")
  endif()
  add_executable(${name} ${srcs})
  yf_warnings(${name})
  target_link_libraries(${name} PRIVATE ${ARGN} GTest::gtest GTest::gmock GTest::gtest_main)
  target_include_directories(${name} PRIVATE ${PROJECT_SOURCE_DIR}/tests)
  yf_test_pch(${name})
  gtest_discover_tests(${name} DISCOVERY_TIMEOUT 60
    PROPERTIES ENVIRONMENT "YF_ASSET_DIR=${YF_ASSET_DIR}"
               ENVIRONMENT_MODIFICATION "${YF_TEST_STATE_ENV}")
endfunction()

# yf_library(name DIRS dir...) : a static library of the .cpp files directly in
# the folders. A folder that is missing or holds no source is an error, not an
# empty library.
function(yf_library name)
  cmake_parse_arguments(ARG "" "" "DIRS" ${ARGN})
  foreach(dir ${ARG_DIRS})
    if(NOT IS_DIRECTORY ${dir})
      message(FATAL_ERROR "yf_library(${name}): the folder ${dir} is missing")
    endif()
  endforeach()
  yf_glob_sources(srcs ${ARG_DIRS})
  if(NOT srcs)
    message(FATAL_ERROR "yf_library(${name}): no .cpp file in ${ARG_DIRS}")
  endif()
  add_library(${name} STATIC ${srcs})
  yf_warnings(${name})
endfunction()

# yf_expose(target PUBLIC|PRIVATE name dir): lets `target` (and, PUBLIC, those
# that link it) include the headers of `dir` as "name/...", and nothing that
# lies beside it. `name` is a link to `dir` in a folder of the build tree that
# holds only the links given for that target and scope, so a library's include
# path never reaches a folder it does not link.
function(yf_expose target scope name dir)
  if(NOT IS_DIRECTORY ${dir})
    message(FATAL_ERROR "yf_expose(${target} ${name}): ${dir} is not a folder")
  endif()
  set(root ${CMAKE_BINARY_DIR}/include/${target}/${scope})
  set(link ${root}/${name})
  get_filename_component(parent ${link} DIRECTORY)
  file(MAKE_DIRECTORY ${parent})
  if(IS_SYMLINK ${link})
    file(READ_SYMLINK ${link} current)
    if(NOT current STREQUAL dir)
      file(REMOVE ${link})
    endif()
  endif()
  if(NOT IS_SYMLINK ${link})
    file(CREATE_LINK ${dir} ${link} SYMBOLIC)
  endif()
  target_include_directories(${target} ${scope} ${root})
endfunction()
