# The browser build's libraries, made under emscripten from what ./run web prepared in
# PAWCLINIC_WEB_DEPS (see platform/web/fetch-deps): the same target names the native build
# finds on the system, so every module links as it does natively.
set(PAWCLINIC_WEB_DEPS "" CACHE PATH "Folder prepared by platform/web/fetch-deps")
if(NOT IS_DIRECTORY "${PAWCLINIC_WEB_DEPS}/src")
  message(FATAL_ERROR "PAWCLINIC_WEB_DEPS must name the folder prepared by platform/web/fetch-deps "
    "(./run web does both); got '${PAWCLINIC_WEB_DEPS}'")
endif()
set(web_src ${PAWCLINIC_WEB_DEPS}/src)

# Native only: the tests, benchmarks, fuzzers and the desktop window.
set(PAWCLINIC_FRONTEND OFF)
set(PAWCLINIC_BENCH OFF)
set(PAWCLINIC_FUZZ OFF)
set(PAWCLINIC_SANITIZE OFF)

# The shims fill libc++ 13's gaps and must be searched before it; the header-only libraries
# come from their own folder, never from the host's /usr/include.
include_directories(BEFORE SYSTEM ${PROJECT_SOURCE_DIR}/platform/web/shim)
include_directories(SYSTEM ${PAWCLINIC_WEB_DEPS}/include)
# Exceptions stay exceptions (the JSON reader reports bad files by throwing); routines hand
# over through the scheduler's loop, so no WebAssembly tail calls are needed.
add_compile_options(-fwasm-exceptions)
add_link_options(-fwasm-exceptions)

add_library(web_headers INTERFACE)
add_library(fmt::fmt ALIAS web_headers)
target_compile_definitions(web_headers INTERFACE FMT_HEADER_ONLY=1)
add_library(nlohmann_json::nlohmann_json ALIAS web_headers)
add_library(CLI11::CLI11 ALIAS web_headers)

# One connection per save, no threads, no extensions to load.
enable_language(C)
add_library(web_sqlite STATIC ${web_src}/sqlite3/sqlite3.c)
target_include_directories(web_sqlite SYSTEM PUBLIC ${web_src}/sqlite3)
target_compile_definitions(web_sqlite PRIVATE SQLITE_THREADSAFE=0 SQLITE_OMIT_LOAD_EXTENSION
  SQLITE_DEFAULT_MEMSTATUS=0 SQLITE_DQS=0)
add_library(SQLite::SQLite3 ALIAS web_sqlite)

set(recast_layers Recast Detour DetourCrowd DetourTileCache)
set(recast_sources)
set(recast_includes)
foreach(layer ${recast_layers})
  file(GLOB layer_sources ${web_src}/recastnavigation/${layer}/Source/*.cpp)
  list(APPEND recast_sources ${layer_sources})
  list(APPEND recast_includes ${web_src}/recastnavigation/${layer}/Include)
endforeach()
add_library(recastnavigation STATIC ${recast_sources})
target_include_directories(recastnavigation SYSTEM PUBLIC ${recast_includes})

# Dear ImGui with its GL ES 3 renderer backend, for the playable page.
add_library(web_imgui STATIC ${web_src}/imgui/imgui.cpp ${web_src}/imgui/imgui_draw.cpp
  ${web_src}/imgui/imgui_tables.cpp ${web_src}/imgui/imgui_widgets.cpp
  ${web_src}/imgui/backends/imgui_impl_opengl3.cpp)
target_include_directories(web_imgui SYSTEM PUBLIC ${web_src}/imgui ${web_src}/imgui/backends)
target_compile_definitions(web_imgui PUBLIC IMGUI_IMPL_OPENGL_ES3)
