# Helpers shared by every folder's CMakeLists.

# Warnings as errors on our own code only (third-party headers are SYSTEM).
function(yf_warnings target)
  target_compile_options(${target} PRIVATE -Wall -Wextra -Werror)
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

# yf_test_suite(name dir LIBS...) : one GoogleTest executable per tests/ folder.
function(yf_test_suite name dir)
  yf_glob_sources(srcs ${dir})
  if(NOT srcs)
    return()
  endif()
  add_executable(${name} ${srcs})
  yf_warnings(${name})
  target_link_libraries(${name} PRIVATE ${ARGN} GTest::gtest GTest::gmock GTest::gtest_main)
  target_include_directories(${name} PRIVATE ${PROJECT_SOURCE_DIR}/tests)
  # Runs under test keep their log files in the build, never in a user's state folder.
  gtest_discover_tests(${name} DISCOVERY_TIMEOUT 60
    PROPERTIES ENVIRONMENT "YF_ASSET_DIR=${YF_ASSET_DIR}"
               ENVIRONMENT_MODIFICATION "XDG_STATE_HOME=set:${CMAKE_BINARY_DIR}/test-state")
endfunction()

# yf_library(name dirs... [EXTRA files...]) : a static library of the .cpp files
# in the folders. A folder that has no source yet still yields a library, so
# that targets can name it before its first class lands.
function(yf_library name)
  cmake_parse_arguments(ARG "" "" "DIRS;EXTRA" ${ARGN})
  yf_glob_sources(srcs ${ARG_DIRS})
  foreach(f ${ARG_EXTRA})
    if(EXISTS ${f})
      list(APPEND srcs ${f})
    endif()
  endforeach()
  if(NOT srcs)
    set(empty ${CMAKE_BINARY_DIR}/yf_empty.cpp)
    if(NOT EXISTS ${empty})
      file(WRITE ${empty} "// placeholder for a library with no sources yet\n")
    endif()
    set(srcs ${empty})
  endif()
  add_library(${name} STATIC ${srcs})
  yf_warnings(${name})
endfunction()
