# The browser build's configuration, included from the top-level CMakeLists under emscripten.
include(GNUInstallDirs)

set(SALON_APP_ID "net.salon.Salon")
set(SALON_WEB_RESOURCES "${CMAKE_SOURCE_DIR}/build/dev/Resources" CACHE PATH
    "The pictures and font a desktop build drew (cmake --build build/dev --target salon_resources)")
set(SALON_WEB_ICONS "${CMAKE_SOURCE_DIR}/build/dev/icons/hicolor" CACHE PATH
    "The icons a desktop build drew (its salon_icons target)")
set(SALON_SQLITE_AMALGAMATION "${CMAKE_SOURCE_DIR}/node_modules/better-sqlite3/deps/sqlite3/sqlite3.c"
    CACHE FILEPATH "SQLite's amalgamation (sqlite3.c beside sqlite3.h), from npm's better-sqlite3 (npm ci)")
if(NOT EXISTS "${SALON_SQLITE_AMALGAMATION}")
  message(FATAL_ERROR "SQLite's amalgamation ${SALON_SQLITE_AMALGAMATION} is missing: run npm ci "
                      "--ignore-scripts in ${CMAKE_SOURCE_DIR} (scripts/setup.sh does)")
endif()
# clang (emscripten's compiler) warns where an init(...) of a screen hides its base's init();
# the screens' two-phase construction does that on purpose.
target_compile_options(salon_warnings INTERFACE -Wno-overloaded-virtual)

get_filename_component(SALON_SQLITE_INCLUDE_DIR "${SALON_SQLITE_AMALGAMATION}" DIRECTORY)

# nlohmann's JSON is header-only; its Debian headers are reached through a directory of their
# own, so that no other host header can shadow emscripten's libc.
set(_host_headers "${CMAKE_BINARY_DIR}/host-headers")
file(MAKE_DIRECTORY "${_host_headers}")
if(NOT EXISTS "${_host_headers}/nlohmann")
  file(CREATE_LINK /usr/include/nlohmann "${_host_headers}/nlohmann" SYMBOLIC)
endif()
add_library(nlohmann_json_host INTERFACE)
target_include_directories(nlohmann_json_host SYSTEM INTERFACE "${_host_headers}")
add_library(nlohmann_json::nlohmann_json ALIAS nlohmann_json_host)

add_subdirectory(engine)
add_subdirectory(Classes)
if(EXISTS "${CMAKE_SOURCE_DIR}/web/CMakeLists.txt")
  add_subdirectory(web)
endif()
