# One static library per source folder: the folder's .cpp files, the project root as
# include directory, and the modules it builds on. A folder with headers only becomes
# an interface library, so a module can start header-only and grow sources later.

set(PAWCLINIC_WARNINGS -Wall -Wextra -Wshadow -Wnon-virtual-dtor -Wold-style-cast
  -Wcast-align -Woverloaded-virtual)

# With clang and PAWCLINIC_FUZZ, the sanitizer build is also the fuzzing build: every module
# carries libFuzzer's coverage counters (fuzzer-no-link), so the fuzz targets link against
# the same libraries the sanitized tests use and one build serves both (see cmake/Fuzz.cmake).
function(pawclinic_apply_flags target scope)
  if(PAWCLINIC_SANITIZE)
    set(checks address,undefined)
    if(PAWCLINIC_FUZZ AND CMAKE_CXX_COMPILER_ID MATCHES "Clang")
      string(APPEND checks ",fuzzer-no-link")
    endif()
    target_compile_options(${target} ${scope} -fsanitize=${checks} -fno-omit-frame-pointer
      -fno-sanitize-recover=undefined)
    if(CMAKE_CXX_COMPILER_ID MATCHES "Clang")
      # clang 14 cannot emit the function-type check for coroutine code ("Cannot represent a
      # difference across sections"); g++ has no such check, so nothing is lost against it.
      target_compile_options(${target} ${scope} -fno-sanitize=function)
    endif()
    target_link_options(${target} ${scope} -fsanitize=address,undefined)
  endif()
endfunction()

function(pawclinic_warnings target)
  target_compile_options(${target} PRIVATE ${PAWCLINIC_WARNINGS})
  if(PAWCLINIC_WERROR)
    target_compile_options(${target} PRIVATE -Werror)
  endif()
endfunction()

# Unity builds compile a folder's sources in a few large batches: far less repeated header
# parsing, which is most of the build time on a small machine. Off by default for
# developers (quicker incremental builds); ./run turns it on.
function(pawclinic_unity target)
  if(PAWCLINIC_UNITY)
    set_target_properties(${target} PROPERTIES UNITY_BUILD ON UNITY_BUILD_BATCH_SIZE 12)
    # g++ takes a batched source's anonymous-namespace types (coroutine frames among them)
    # for types declared in a header and warns; in a unity batch that is expected.
    if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
      target_compile_options(${target} PRIVATE -Wno-subobject-linkage)
    endif()
  endif()
endfunction()

function(pawclinic_module name dir)
  cmake_parse_arguments(ARG "" "" "DEPS" ${ARGN})
  file(GLOB sources CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/${dir}/*.cpp)
  if(sources)
    add_library(${name} STATIC ${sources})
    pawclinic_unity(${name})
    target_include_directories(${name} PUBLIC ${PROJECT_SOURCE_DIR})
    target_link_libraries(${name} PUBLIC ${ARG_DEPS})
    pawclinic_warnings(${name})
    pawclinic_apply_flags(${name} PUBLIC)
  else()
    add_library(${name} INTERFACE)
    target_include_directories(${name} INTERFACE ${PROJECT_SOURCE_DIR})
    target_link_libraries(${name} INTERFACE ${ARG_DEPS})
    pawclinic_apply_flags(${name} INTERFACE)
  endif()
endfunction()

# One test program per source folder under tests/, named after it
# (tests/engine/routine -> test_engine_routine), linked with the given modules.
function(pawclinic_tests dir)
  cmake_parse_arguments(ARG "" "" "DEPS" ${ARGN})
  string(REPLACE "/" "_" name "test_${dir}")
  file(GLOB sources CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/tests/${dir}/*.cpp)
  if(NOT sources)
    return()
  endif()
  add_executable(${name} ${sources})
  pawclinic_unity(${name})
  target_link_libraries(${name} PRIVATE ${ARG_DEPS} test_support GTest::gtest_main GTest::gmock)
  pawclinic_warnings(${name})
  pawclinic_apply_flags(${name} PRIVATE)
  gtest_discover_tests(${name} DISCOVERY_MODE PRE_TEST PROPERTIES TIMEOUT 120)
endfunction()
