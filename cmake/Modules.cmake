# One static library per source folder: the folder's .cpp files, its headers, and the
# modules it builds on. A folder with headers only becomes an interface library, so a
# module can start header-only and grow sources later.
#
# A module's include directory is a folder of its own in the build tree that holds links to
# its headers at their project paths (include/game_zones/game/clinic/zones/BaseActionZone.h),
# so a module sees its own headers and those of the modules it declares (and theirs), and an
# include of any other header fails to build. Every module and test folder is also written
# to a manifest that the layer check (cmake/CheckLayers.cmake, run as a test) reads.

set(PAWCLINIC_WARNINGS -Wall -Wextra -Wshadow -Wnon-virtual-dtor -Wold-style-cast
  -Wcast-align -Woverloaded-virtual)
# g++ 12 at -O3 takes libstdc++'s own copy in `"literal" + std::string` for an overlapping
# one and warns (-Wrestrict, a known false positive of g++ 12 at -O3); the warning says
# nothing about our code there, so builds with g++ 12 leave it out.
if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU" AND CMAKE_CXX_COMPILER_VERSION VERSION_LESS 13)
  list(APPEND PAWCLINIC_WARNINGS -Wno-restrict)
endif()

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

set(PAWCLINIC_INCLUDE_STAGE ${CMAKE_BINARY_DIR}/include)

# pawclinic_stage_headers(name dir out_var): links dir's headers (not its subfolders') into
# a fresh include folder for name and sets out_var to that folder. A header added later makes
# the build configure again (CONFIGURE_DEPENDS), so it is linked before anything includes it.
function(pawclinic_stage_headers name dir out_var)
  set(stage ${PAWCLINIC_INCLUDE_STAGE}/${name})
  file(REMOVE_RECURSE ${stage})
  file(MAKE_DIRECTORY ${stage}/${dir})
  file(GLOB headers CONFIGURE_DEPENDS RELATIVE ${PROJECT_SOURCE_DIR}/${dir}
    ${PROJECT_SOURCE_DIR}/${dir}/*.h)
  foreach(header IN LISTS headers)
    file(CREATE_LINK ${PROJECT_SOURCE_DIR}/${dir}/${header} ${stage}/${dir}/${header} SYMBOLIC)
  endforeach()
  set(${out_var} ${stage} PARENT_SCOPE)
endfunction()

# pawclinic_stage_tree(name dir out_var): the whole of dir, subfolders included, behind one
# link (the test helpers under tests/, which every test program may reach).
function(pawclinic_stage_tree name dir out_var)
  set(stage ${PAWCLINIC_INCLUDE_STAGE}/${name})
  file(REMOVE_RECURSE ${stage})
  get_filename_component(parent ${stage}/${dir} DIRECTORY)
  file(MAKE_DIRECTORY ${parent})
  file(CREATE_LINK ${PROJECT_SOURCE_DIR}/${dir} ${stage}/${dir} SYMBOLIC)
  set(${out_var} ${stage} PARENT_SCOPE)
endfunction()

function(pawclinic_module name dir)
  cmake_parse_arguments(ARG "" "" "DEPS" ${ARGN})
  file(GLOB sources CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/${dir}/*.cpp)
  pawclinic_stage_headers(${name} ${dir} include_dir)
  if(sources)
    add_library(${name} STATIC ${sources})
    pawclinic_unity(${name})
    target_include_directories(${name} PUBLIC ${include_dir})
    target_link_libraries(${name} PUBLIC ${ARG_DEPS})
    pawclinic_warnings(${name})
    pawclinic_apply_flags(${name} PUBLIC)
  else()
    add_library(${name} INTERFACE)
    target_include_directories(${name} INTERFACE ${include_dir})
    target_link_libraries(${name} INTERFACE ${ARG_DEPS})
    pawclinic_apply_flags(${name} INTERFACE)
  endif()
  set_property(GLOBAL APPEND PROPERTY PAWCLINIC_MODULES ${name})
  set_property(GLOBAL PROPERTY PAWCLINIC_MODULE_DIR_${name} ${dir})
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
  set_property(GLOBAL APPEND PROPERTY PAWCLINIC_TEST_PROGRAMS ${name})
  set_property(GLOBAL PROPERTY PAWCLINIC_MODULE_DIR_${name} tests/${dir})
  pawclinic_warnings(${name})
  pawclinic_apply_flags(${name} PRIVATE)
  gtest_discover_tests(${name} DISCOVERY_MODE PRE_TEST PROPERTIES TIMEOUT 120)
endfunction()

# The layer check's manifest, written once every target exists: per module and test program
# its folder and every module it may include (what it declares, and what those declare).
# PAWCLINIC_LAYERS orders the folders; the check keeps each include at or below its layer.
function(pawclinic_reachable target out_var)
  set(seen)
  set(queue ${target})
  while(queue)
    list(POP_FRONT queue current)
    if(NOT TARGET ${current})
      continue()
    endif()
    get_target_property(aliased ${current} ALIASED_TARGET)
    if(aliased)
      set(current ${aliased})
    endif()
    if(current IN_LIST seen)
      continue()
    endif()
    list(APPEND seen ${current})
    get_target_property(type ${current} TYPE)
    set(links)
    if(current STREQUAL target AND NOT type STREQUAL "INTERFACE_LIBRARY")
      get_target_property(links ${current} LINK_LIBRARIES)
    else()
      get_target_property(links ${current} INTERFACE_LINK_LIBRARIES)
    endif()
    foreach(link IN LISTS links)
      if(link AND NOT link MATCHES "^\\$<")
        list(APPEND queue ${link})
      endif()
    endforeach()
  endwhile()
  set(${out_var} ${seen} PARENT_SCOPE)
endfunction()

function(pawclinic_write_layer_manifest file)
  get_property(modules GLOBAL PROPERTY PAWCLINIC_MODULES)
  get_property(tests GLOBAL PROPERTY PAWCLINIC_TEST_PROGRAMS)
  set(text "# Written by cmake/Modules.cmake at configure time; read by cmake/CheckLayers.cmake.\n")
  string(APPEND text "set(LAYERS \"${PAWCLINIC_LAYERS}\")\n")
  string(APPEND text "set(MODULES \"${modules}\")\n")
  string(APPEND text "set(TEST_PROGRAMS \"${tests}\")\n")
  foreach(target IN LISTS modules tests)
    get_property(dir GLOBAL PROPERTY PAWCLINIC_MODULE_DIR_${target})
    pawclinic_reachable(${target} reachable)
    set(allowed)
    foreach(other IN LISTS reachable)
      if(other IN_LIST modules)
        list(APPEND allowed ${other})
      endif()
    endforeach()
    string(APPEND text "set(DIR_${target} \"${dir}\")\n")
    string(APPEND text "set(REACHES_${target} \"${allowed}\")\n")
  endforeach()
  file(WRITE ${file} "${text}")
endfunction()
