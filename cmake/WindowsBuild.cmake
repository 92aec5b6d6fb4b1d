# What the Windows cross build takes from the build machine: GoogleTest built from the source that
# Debian's googletest package installs, nlohmann-json's headers (header-only, so the same for every
# target), and Wine as the emulator that runs the test programs.

set(SORVANE_GOOGLETEST_SOURCE "/usr/src/googletest" CACHE PATH "GoogleTest source tree to build with the cross compiler")
if(NOT EXISTS "${SORVANE_GOOGLETEST_SOURCE}/CMakeLists.txt")
  message(FATAL_ERROR "No GoogleTest source at ${SORVANE_GOOGLETEST_SOURCE} (Debian package googletest)")
endif()
set(INSTALL_GTEST OFF CACHE BOOL "" FORCE)
set(gtest_disable_pthreads OFF CACHE BOOL "" FORCE)
# Its targets come with the aliases GTest::gtest, GTest::gmock, GTest::gtest_main that the tests link.
add_subdirectory("${SORVANE_GOOGLETEST_SOURCE}" "${CMAKE_BINARY_DIR}/googletest" EXCLUDE_FROM_ALL SYSTEM)

# The host's nlohmann-json headers, copied so that the include path holds nothing else of the host.
find_path(SORVANE_NLOHMANN_JSON_INCLUDE nlohmann/json.hpp PATHS /usr/include NO_CMAKE_FIND_ROOT_PATH NO_DEFAULT_PATH)
if(NOT SORVANE_NLOHMANN_JSON_INCLUDE)
  message(FATAL_ERROR "nlohmann/json.hpp not found (Debian package nlohmann-json3-dev)")
endif()
set(_json_include "${CMAKE_BINARY_DIR}/third_party/include")
file(COPY "${SORVANE_NLOHMANN_JSON_INCLUDE}/nlohmann" DESTINATION "${_json_include}")
add_library(nlohmann_json INTERFACE)
add_library(nlohmann_json::nlohmann_json ALIAS nlohmann_json)
target_include_directories(nlohmann_json SYSTEM INTERFACE "${_json_include}")

# Test programs run under Wine in a prefix of this build folder (see cmake/wine-run.sh.in).
find_program(SORVANE_WINE wine REQUIRED)
set(SORVANE_WINE_PREFIX "${CMAKE_BINARY_DIR}/wine-prefix")
configure_file("${CMAKE_CURRENT_LIST_DIR}/wine-run.sh.in" "${CMAKE_BINARY_DIR}/wine-run" @ONLY
               FILE_PERMISSIONS OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE WORLD_READ
                                WORLD_EXECUTE)
set(CMAKE_CROSSCOMPILING_EMULATOR "${CMAKE_BINARY_DIR}/wine-run")
