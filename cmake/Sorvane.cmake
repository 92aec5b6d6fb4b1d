# Fails the configuration when the calling function (its name first) was given none of a keyword's values
# (cmake_parse_arguments' ARG_<keyword>).
macro(sorvane_require function)
  foreach(_keyword ${ARGN})
    if(NOT ARG_${_keyword})
      message(FATAL_ERROR "${function}(${name}) needs ${_keyword}")
    endif()
  endforeach()
endmacro()

# sorvane_library(<name> SOURCES files... [PUBLIC libs...] [PRIVATE libs...])
# A library target sorvane_<name> with the alias sorvane::<name>. Sources are listed, never globbed: a
# file that is missing from disk fails the configuration instead of leaving a target quietly short.
# Its include interface is the folder it is declared in, as "folder/Header.h" from the source root: what
# links it may include its headers, and nothing else of the tree (tools/check-layers.sh checks the arrows
# within a folder's reach).
function(sorvane_library name)
  cmake_parse_arguments(ARG "" "" "SOURCES;PUBLIC;PRIVATE" ${ARGN})
  sorvane_require(sorvane_library SOURCES)
  add_library(sorvane_${name} ${ARG_SOURCES})
  add_library(sorvane::${name} ALIAS sorvane_${name})
  target_link_libraries(sorvane_${name} PUBLIC sorvane::options ${ARG_PUBLIC} PRIVATE ${ARG_PRIVATE})
  sorvane_header_folder(_headers)
  target_include_directories(sorvane_${name} PUBLIC "${_headers}")
endfunction()

# The include folder of the current source folder: in the build tree, the folder's path below the source
# root as a link to the folder itself, shared by the libraries declared there.
function(sorvane_header_folder out)
  file(RELATIVE_PATH _folder "${CMAKE_SOURCE_DIR}" "${CMAKE_CURRENT_SOURCE_DIR}")
  string(REPLACE "/" "_" _key "${_folder}")
  set(_root "${CMAKE_BINARY_DIR}/include/${_key}")
  get_filename_component(_parent "${_root}/${_folder}" DIRECTORY)
  file(MAKE_DIRECTORY "${_parent}")
  if(NOT EXISTS "${_root}/${_folder}")
    file(CREATE_LINK "${CMAKE_CURRENT_SOURCE_DIR}" "${_root}/${_folder}" SYMBOLIC)
  endif()
  set(${out} "${_root}" PARENT_SCOPE)
endfunction()

# sorvane_test(<name> SOURCES files... [LIBS libs...] [PROPERTIES ctest properties...])
# A GoogleTest program registered with CTest. A source file that defines main() replaces gtest_main.
function(sorvane_test name)
  cmake_parse_arguments(ARG "" "" "SOURCES;LIBS;PROPERTIES" ${ARGN})
  sorvane_require(sorvane_test SOURCES)
  add_executable(${name} ${ARG_SOURCES})
  target_link_libraries(${name} PRIVATE sorvane::options ${ARG_LIBS} GTest::gtest GTest::gmock GTest::gtest_main)
  target_compile_definitions(${name} PRIVATE SORVANE_TEST_DATA="${CMAKE_CURRENT_SOURCE_DIR}"
                                             SORVANE_SOURCE_DIR="${CMAKE_SOURCE_DIR}"
                                             SORVANE_BIN_DIR="${SORVANE_BIN_DIR}")
  set_target_properties(${name} PROPERTIES RUNTIME_OUTPUT_DIRECTORY "${CMAKE_BINARY_DIR}/tests")
  gtest_discover_tests(${name} DISCOVERY_TIMEOUT 60 PROPERTIES ${ARG_PROPERTIES})
endfunction()

# Runs the tests of a sorvane_test target (those FILTER, a GoogleTest filter, selects; default all) once more
# as another configuration: under names that begin with PREFIX, with the ENVIRONMENT given (VAR=value) and
# the PROPERTIES the target's tests have.
function(sorvane_test_configuration name)
  cmake_parse_arguments(ARG "" "PREFIX;ENVIRONMENT;FILTER" "PROPERTIES" ${ARGN})
  if(NOT ARG_FILTER)
    set(ARG_FILTER "*")
  endif()
  gtest_discover_tests(${name} TEST_PREFIX "${ARG_PREFIX}" TEST_FILTER "${ARG_FILTER}" DISCOVERY_TIMEOUT 60
                       PROPERTIES ENVIRONMENT "${ARG_ENVIRONMENT}" ${ARG_PROPERTIES})
endfunction()
