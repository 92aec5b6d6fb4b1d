# What the Windows cross build takes from the build machine: GoogleTest built from the source that
# Debian's googletest package installs, the headers of nlohmann-json and CLI11 (header-only, so the same
# for every target), and Wine as the emulator that runs the test programs.

if(BUILD_TESTING)
  set(SORVANE_GOOGLETEST_SOURCE "/usr/src/googletest" CACHE PATH "GoogleTest source tree to build with the cross compiler")
  if(NOT EXISTS "${SORVANE_GOOGLETEST_SOURCE}/CMakeLists.txt")
    message(FATAL_ERROR "No GoogleTest source at ${SORVANE_GOOGLETEST_SOURCE} (Debian package googletest)")
  endif()
  set(INSTALL_GTEST OFF CACHE BOOL "" FORCE)
  set(gtest_disable_pthreads OFF CACHE BOOL "" FORCE)
  # Its targets come with the aliases GTest::gtest, GTest::gmock, GTest::gtest_main that the tests link.
  add_subdirectory("${SORVANE_GOOGLETEST_SOURCE}" "${CMAKE_BINARY_DIR}/googletest" EXCLUDE_FROM_ALL SYSTEM)
endif()

# Header-only libraries from the host (nlohmann-json, CLI11), copied so that the include path holds
# nothing else of the host: sorvane_host_headers(<target> <folder> <header in it> <Debian package>).
function(sorvane_host_headers target folder header package)
  find_path(_include "${folder}/${header}" PATHS /usr/include NO_CMAKE_FIND_ROOT_PATH NO_DEFAULT_PATH)
  if(NOT _include)
    message(FATAL_ERROR "${folder}/${header} not found (Debian package ${package})")
  endif()
  set(_copy "${CMAKE_BINARY_DIR}/third_party/include")
  file(COPY "${_include}/${folder}" DESTINATION "${_copy}")
  string(REPLACE "::" "_" _name "${target}")
  add_library(${_name} INTERFACE)
  add_library(${target} ALIAS ${_name})
  target_include_directories(${_name} SYSTEM INTERFACE "${_copy}")
  unset(_include CACHE)
endfunction()
sorvane_host_headers(nlohmann_json::nlohmann_json nlohmann json.hpp nlohmann-json3-dev)
sorvane_host_headers(CLI11::CLI11 CLI CLI.hpp libcli11-dev)

# Test programs run under Wine in a prefix of this build folder (see cmake/wine-run.sh.in); every start
# of Wine goes through the build's own launcher SORVANE_WINE (cmake/wine.sh.in).
find_program(SORVANE_WINE_PROGRAM wine REQUIRED)
set(SORVANE_WINE "${CMAKE_BINARY_DIR}/wine")
configure_file("${CMAKE_CURRENT_LIST_DIR}/wine.sh.in" "${SORVANE_WINE}" @ONLY
               FILE_PERMISSIONS OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE WORLD_READ
                                WORLD_EXECUTE)
set(SORVANE_WINE_PREFIX "${CMAKE_BINARY_DIR}/wine-prefix")
configure_file("${CMAKE_CURRENT_LIST_DIR}/wine-run.sh.in" "${CMAKE_BINARY_DIR}/wine-run" @ONLY
               FILE_PERMISSIONS OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE WORLD_READ
                                WORLD_EXECUTE)
set(CMAKE_CROSSCOMPILING_EMULATOR "${CMAKE_BINARY_DIR}/wine-run")
