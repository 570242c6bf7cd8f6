# libFuzzer targets. With clang, PAWCLINIC_FUZZ makes the sanitizer build the fuzzing build
# as well: pawclinic_apply_flags adds coverage counters (fuzzer-no-link) to every module, and
# each fuzz target links libFuzzer's driver (-fsanitize=fuzzer) onto them. The inputs the
# fuzzers keep are replayed by an ordinary test with any compiler.

if(PAWCLINIC_FUZZ AND CMAKE_CXX_COMPILER_ID MATCHES "Clang")
  if(NOT PAWCLINIC_SANITIZE)
    message(FATAL_ERROR "PAWCLINIC_FUZZ with clang needs PAWCLINIC_SANITIZE=ON: the fuzz "
      "targets are built on the sanitized modules (fuzz/run-all configures both)")
  endif()
  set(PAWCLINIC_LIBFUZZER ON)
else()
  set(PAWCLINIC_LIBFUZZER OFF)
  if(PAWCLINIC_FUZZ)
    message(STATUS "pawclinic: libFuzzer needs clang (CXX=clang++); only the replay of the "
      "kept fuzz inputs is built")
  endif()
endif()

if(PAWCLINIC_LIBFUZZER AND NOT TARGET fuzz_targets)
  # Builds every fuzz target and nothing else (fuzz/run-all).
  add_custom_target(fuzz_targets)
endif()

# pawclinic_fuzz_target(name source DEPS libraries...): a libFuzzer program from the source
# holding LLVMFuzzerTestOneInput; nothing without libFuzzer.
function(pawclinic_fuzz_target name source)
  cmake_parse_arguments(ARG "" "" "DEPS" ${ARGN})
  if(NOT PAWCLINIC_LIBFUZZER)
    return()
  endif()
  add_executable(${name} ${source})
  target_link_libraries(${name} PRIVATE ${ARG_DEPS})
  pawclinic_warnings(${name})
  pawclinic_apply_flags(${name} PRIVATE)
  target_link_options(${name} PRIVATE -fsanitize=fuzzer)
  add_dependencies(fuzz_targets ${name})
endfunction()
