# The layer check: every project include in a module's (or a test program's) folder must name
# a header of the module itself or of a module it depends on, at or below its own layer.
#
#   cmake -DMANIFEST=<build>/layers.cmake -DSOURCE_ROOT=<repository> -P cmake/CheckLayers.cmake
#
# The manifest (written by cmake/Modules.cmake at configure time) gives LAYERS, the folders in
# dependency order, bottom first; MODULES and TEST_PROGRAMS; and per target DIR_<target> and
# REACHES_<target>, the modules it declares and those they declare in turn. Nothing here names
# a module, so a module added with pawclinic_module is checked as soon as it exists.
#
# A folder's layer is the longest LAYERS entry that is a prefix of it (game/clinic/zones is in
# game/clinic). A test folder tests/<dir> stands for the module in <dir>: it may include what
# its program links, and the helpers of the test folders of those modules. Helpers outside any
# test program's folder (tests/support) are shared by all; a helper of a test folder that tests
# no single module is held, include by include, to what its includer may reach. Includes whose first folder is not a
# project folder (fmt/, glm/, gtest/) are not the project's and are not checked.
#
# Exits non-zero with one line per fault; prints a one-line summary when all is well.

cmake_minimum_required(VERSION 3.25)

if(NOT DEFINED MANIFEST OR NOT DEFINED SOURCE_ROOT)
  message(FATAL_ERROR "usage: cmake -DMANIFEST=<layers.cmake> -DSOURCE_ROOT=<dir> -P CheckLayers.cmake")
endif()
include(${MANIFEST})

set(faults)
set(files_checked 0)

# The LAYERS index of dir, or -1 when no entry holds it.
function(layer_of dir out_var)
  set(best -1)
  set(best_length -1)
  set(index 0)
  foreach(layer IN LISTS LAYERS)
    string(LENGTH "${layer}" length)
    if(dir STREQUAL layer OR dir MATCHES "^${layer}/")
      if(length GREATER best_length)
        set(best ${index})
        set(best_length ${length})
      endif()
    endif()
    math(EXPR index "${index} + 1")
  endforeach()
  set(${out_var} ${best} PARENT_SCOPE)
endfunction()

# Maps from folder to module and to test program, and the project's top folders.
set(top_folders)
foreach(module IN LISTS MODULES)
  set(OWNER_${DIR_${module}} ${module})
  string(REGEX REPLACE "/.*" "" top "${DIR_${module}}")
  list(APPEND top_folders ${top})
endforeach()
foreach(program IN LISTS TEST_PROGRAMS)
  set(TEST_OWNER_${DIR_${program}} ${program})
endforeach()
list(APPEND top_folders tests)
list(REMOVE_DUPLICATES top_folders)

# The module a folder stands for: itself for a module, the module under test for a test
# folder (tests/<dir> -> the module in <dir>), empty when there is none.
function(subject_of dir out_var)
  set(subject "")
  if(DEFINED OWNER_${dir})
    set(subject ${OWNER_${dir}})
  elseif(dir MATCHES "^tests/(.*)$")
    set(tested ${CMAKE_MATCH_1})
    if(DEFINED OWNER_${tested})
      set(subject ${OWNER_${tested}})
    endif()
  endif()
  set(${out_var} "${subject}" PARENT_SCOPE)
endfunction()

# No two modules may reach each other: the layers inside a layer are their declared order.
foreach(module IN LISTS MODULES)
  foreach(other IN LISTS REACHES_${module})
    if(NOT other STREQUAL module AND module IN_LIST REACHES_${other})
      string(COMPARE LESS "${module}" "${other}" first)
      if(first)
        list(APPEND faults "${module} and ${other} depend on each other")
      endif()
    endif()
  endforeach()
endforeach()

foreach(target IN LISTS MODULES TEST_PROGRAMS)
  set(dir ${DIR_${target}})
  string(REGEX REPLACE "^tests/" "" placed "${dir}")
  layer_of("${placed}" own_layer)
  if(own_layer EQUAL -1)
    list(APPEND faults "${dir} (${target}) is in no layer; add its folder to PAWCLINIC_LAYERS")
    continue()
  endif()
  list(GET LAYERS ${own_layer} own_layer_name)
  subject_of("${dir}" own_subject)

  file(GLOB sources ${SOURCE_ROOT}/${dir}/*.cpp ${SOURCE_ROOT}/${dir}/*.h)
  list(SORT sources)
  # A helper of a test folder that tests no single module (tests/game/integration) is
  # checked as part of each file that includes it: what it includes must suit the includer.
  set(seen ${sources})
  while(sources)
    list(POP_FRONT sources source)
    math(EXPR files_checked "${files_checked} + 1")
    file(RELATIVE_PATH shown ${SOURCE_ROOT} ${source})
    file(STRINGS ${source} lines REGEX "^[ \t]*#[ \t]*include[ \t]*\"[^\"]+\"")
    foreach(line IN LISTS lines)
      string(REGEX REPLACE "^[ \t]*#[ \t]*include[ \t]*\"([^\"]+)\".*$" "\\1" header "${line}")
      if(NOT header MATCHES "/")
        continue()  # beside the including file
      endif()
      string(REGEX REPLACE "/.*" "" top "${header}")
      if(NOT top IN_LIST top_folders)
        continue()  # not one of ours
      endif()
      get_filename_component(header_dir ${header} DIRECTORY)
      if(header_dir STREQUAL dir)
        continue()
      endif()

      if(top STREQUAL "tests")
        if(NOT DEFINED TEST_OWNER_${header_dir})
          continue()  # shared helpers (tests/support)
        endif()
        subject_of("${header_dir}" owner)
        set(owner_dir ${header_dir})
        string(REGEX REPLACE "^tests/" "" owner_placed "${header_dir}")
        if(owner STREQUAL "")
          if(NOT ${SOURCE_ROOT}/${header} IN_LIST seen)
            list(APPEND seen ${SOURCE_ROOT}/${header})
            list(APPEND sources ${SOURCE_ROOT}/${header})
          endif()
          continue()
        endif()
      else()
        if(NOT DEFINED OWNER_${header_dir})
          list(APPEND faults "${shown}: includes \"${header}\", which is in no module")
          continue()
        endif()
        set(owner ${OWNER_${header_dir}})
        set(owner_placed ${header_dir})
      endif()

      if(owner STREQUAL own_subject)
        continue()
      endif()
      if(NOT owner IN_LIST REACHES_${target})
        string(CONCAT fault "${shown}: includes \"${header}\" of ${owner}, which ${target} "
          "does not depend on")
        list(APPEND faults "${fault}")
        continue()
      endif()
      layer_of("${owner_placed}" owner_layer)
      if(owner_layer GREATER own_layer)
        list(GET LAYERS ${owner_layer} owner_layer_name)
        string(CONCAT fault "${shown}: includes \"${header}\" of ${owner} in "
          "${owner_layer_name}, a layer above its own (${own_layer_name})")
        list(APPEND faults "${fault}")
      endif()
    endforeach()
  endwhile()
endforeach()

list(LENGTH faults fault_count)
if(fault_count GREATER 0)
  list(JOIN faults "\n  " listed)
  message(FATAL_ERROR "layer check: ${fault_count} fault(s):\n  ${listed}")
endif()
list(LENGTH MODULES module_count)
list(LENGTH TEST_PROGRAMS program_count)
message(STATUS "layer check: ${files_checked} files of ${module_count} modules and "
  "${program_count} test programs include only what they depend on, at or below their layer")
