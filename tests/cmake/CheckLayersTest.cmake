# The layer check on small planted trees: a clean one passes, and each kind of fault (an
# include from a layer up, of a module not declared, of a header in no module, from a test
# folder to a helper above it, two modules that depend on each other) fails with its line.
#
#   cmake -DCHECK=cmake/CheckLayers.cmake -DWORK=<scratch dir> -P tests/cmake/CheckLayersTest.cmake

cmake_minimum_required(VERSION 3.25)

if(NOT DEFINED CHECK OR NOT DEFINED WORK)
  message(FATAL_ERROR "usage: cmake -DCHECK=<CheckLayers.cmake> -DWORK=<dir> -P CheckLayersTest.cmake")
endif()

set(failures)

# A tree of four modules over three layers, and two test programs:
#   engine_core (engine/core) <- game_utils (game/base/utils) <- game_zones (game/clinic/zones)
#   game_player (game/clinic/player) builds on game_utils only.
function(plant root)
  file(REMOVE_RECURSE ${root})
  file(WRITE ${root}/engine/core/Assert.h "#pragma once\n")
  file(WRITE ${root}/game/base/utils/Extansions.h "#pragma once\n#include \"engine/core/Assert.h\"\n")
  file(WRITE ${root}/game/base/utils/Extansions.cpp
    "#include \"game/base/utils/Extansions.h\"\n#include <fmt/format.h>\n#include \"Local.h\"\n")
  file(WRITE ${root}/game/clinic/zones/BaseActionZone.h
    "#pragma once\n#include \"game/base/utils/Extansions.h\"\n")
  file(WRITE ${root}/game/clinic/player/PlayerController.h
    "#pragma once\n#include \"game/base/utils/Extansions.h\"\n")
  file(WRITE ${root}/tests/game/base/utils/UtilsFixture.h "#pragma once\n")
  file(WRITE ${root}/tests/game/clinic/zones/ZoneTest.cpp
    "#include \"game/clinic/zones/BaseActionZone.h\"\n"
    "#include \"tests/game/base/utils/UtilsFixture.h\"\n#include \"tests/support/SceneFixture.h\"\n")
  file(WRITE ${root}/manifest.cmake "
set(LAYERS \"engine;game/base;game/clinic;game\")
set(MODULES \"engine_core;game_utils;game_zones;game_player\")
set(TEST_PROGRAMS \"test_game_base_utils;test_game_clinic_zones\")
set(DIR_engine_core engine/core)
set(REACHES_engine_core engine_core)
set(DIR_game_utils game/base/utils)
set(REACHES_game_utils \"game_utils;engine_core\")
set(DIR_game_zones game/clinic/zones)
set(REACHES_game_zones \"game_zones;game_utils;engine_core\")
set(DIR_game_player game/clinic/player)
set(REACHES_game_player \"game_player;game_utils;engine_core\")
set(DIR_test_game_base_utils tests/game/base/utils)
set(REACHES_test_game_base_utils \"game_utils;engine_core\")
set(DIR_test_game_clinic_zones tests/game/clinic/zones)
set(REACHES_test_game_clinic_zones \"game_zones;game_utils;engine_core\")
")
endfunction()

# Runs the check on root; expect is "pass" or a text the failure must contain.
function(expect_check case root expect)
  execute_process(COMMAND ${CMAKE_COMMAND} -DMANIFEST=${root}/manifest.cmake
    -DSOURCE_ROOT=${root} -P ${CHECK}
    RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err)
  set(said "${out}${err}")
  if(expect STREQUAL "pass")
    if(NOT rc EQUAL 0)
      list(APPEND failures "${case}: expected the check to pass, it said:\n${said}")
    endif()
  elseif(rc EQUAL 0)
    list(APPEND failures "${case}: expected the check to fail with '${expect}', it passed")
  else()
    string(FIND "${said}" "${expect}" found)
    if(found EQUAL -1)
      list(APPEND failures "${case}: expected '${expect}' in:\n${said}")
    endif()
  endif()
  set(failures "${failures}" PARENT_SCOPE)
endfunction()

set(root ${WORK}/clean)
plant(${root})
expect_check("a clean tree" ${root} "pass")

# The planted upward include: the utilities at the bottom reach for a zone. Even when the
# module declares the dependency, the layer rule refuses it.
set(root ${WORK}/upward)
plant(${root})
file(APPEND ${root}/game/base/utils/Extansions.cpp "#include \"game/clinic/zones/BaseActionZone.h\"\n")
file(APPEND ${root}/manifest.cmake "set(REACHES_game_utils \"game_utils;engine_core;game_zones\")\n")
expect_check("an include from a layer up" ${root}
  "game/base/utils/Extansions.cpp: includes \"game/clinic/zones/BaseActionZone.h\" of game_zones in game/clinic, a layer above its own (game/base)")

set(root ${WORK}/undeclared)
plant(${root})
file(APPEND ${root}/game/clinic/zones/BaseActionZone.h "#include \"game/clinic/player/PlayerController.h\"\n")
expect_check("an include of a module not declared" ${root}
  "game/clinic/zones/BaseActionZone.h: includes \"game/clinic/player/PlayerController.h\" of game_player, which game_zones does not depend on")

set(root ${WORK}/stray)
plant(${root})
file(APPEND ${root}/game/clinic/zones/BaseActionZone.h "#include \"game/clinic/nowhere/Stray.h\"\n")
expect_check("an include of a header in no module" ${root}
  "includes \"game/clinic/nowhere/Stray.h\", which is in no module")

set(root ${WORK}/test-helper)
plant(${root})
file(WRITE ${root}/tests/game/clinic/zones/ZoneFixture.h "#pragma once\n")
file(WRITE ${root}/tests/game/base/utils/UtilsTest.cpp
  "#include \"tests/game/clinic/zones/ZoneFixture.h\"\n")
expect_check("a test reaching for the helper of a module above it" ${root}
  "tests/game/base/utils/UtilsTest.cpp: includes \"tests/game/clinic/zones/ZoneFixture.h\" of game_zones, which test_game_base_utils does not depend on")

# A helper of a test folder that tests no single module answers for what it includes to each
# test that includes it.
set(root ${WORK}/shared-helper)
plant(${root})
file(WRITE ${root}/tests/game/integration/ClinicFixture.h
  "#pragma once\n#include \"game/clinic/player/PlayerController.h\"\n")
file(APPEND ${root}/tests/game/clinic/zones/ZoneTest.cpp
  "#include \"tests/game/integration/ClinicFixture.h\"\n")
file(APPEND ${root}/manifest.cmake
  "set(TEST_PROGRAMS \"test_game_base_utils;test_game_clinic_zones;test_game_integration\")\n"
  "set(DIR_test_game_integration tests/game/integration)\n"
  "set(REACHES_test_game_integration \"game_zones;game_player;game_utils;engine_core\")\n")
expect_check("a shared helper that includes more than its includer may" ${root}
  "tests/game/integration/ClinicFixture.h: includes \"game/clinic/player/PlayerController.h\" of game_player, which test_game_clinic_zones does not depend on")

set(root ${WORK}/cycle)
plant(${root})
file(APPEND ${root}/manifest.cmake
  "set(REACHES_game_player \"game_player;game_zones;game_utils;engine_core\")\n"
  "set(REACHES_game_zones \"game_zones;game_player;game_utils;engine_core\")\n")
expect_check("two modules that depend on each other" ${root}
  "game_player and game_zones depend on each other")

set(root ${WORK}/no-layer)
plant(${root})
file(APPEND ${root}/manifest.cmake
  "set(MODULES \"engine_core;game_utils;game_zones;game_player;tools_x\")\n"
  "set(DIR_tools_x tools/x)\nset(REACHES_tools_x tools_x)\n")
expect_check("a module in no layer" ${root} "tools/x (tools_x) is in no layer")

if(failures)
  list(JOIN failures "\n" listed)
  message(FATAL_ERROR "${listed}")
endif()
message(STATUS "layer check self-test: every planted fault was caught, the clean tree passed")
