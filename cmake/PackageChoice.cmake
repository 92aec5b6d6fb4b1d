# Read by cpack for each package (CPACK_PROJECT_CONFIG_FILE): the components and the file name of the
# package asked for. `cpack -G ZIP` and `cpack -G NSIS` make the program's packages, `cpack -G ZIP -D
# SORVANE_PACKAGE=demo` the demo.
set(_project "${CPACK_SORVANE_BUILD_DIR};Sorvane")
set(_name "${CPACK_PACKAGE_NAME}-${CPACK_PACKAGE_VERSION}-${CPACK_SYSTEM_NAME}")
# The archives unpack into a folder of their name.
set(CPACK_INCLUDE_TOPLEVEL_DIRECTORY ON)
if(SORVANE_PACKAGE STREQUAL "demo")
  set(CPACK_INSTALL_CMAKE_PROJECTS "${_project};program;/;${_project};demo;/")
  set(CPACK_PACKAGE_FILE_NAME "${_name}-demo")
elseif(CPACK_GENERATOR STREQUAL "NSIS")
  set(CPACK_INSTALL_CMAKE_PROJECTS "${_project};program;/")
  set(CPACK_PACKAGE_FILE_NAME "${_name}-setup")
  set(CPACK_INCLUDE_TOPLEVEL_DIRECTORY OFF)
  # The sample Sorvane.ini only where the user has none; never overwritten, and kept by the uninstaller,
  # which deletes only the files of the package.
  set(CPACK_NSIS_EXTRA_INSTALL_COMMANDS "  SetOutPath \"$INSTDIR\\${CPACK_SORVANE_CONFIG_FOLDER}\"
  SetOverwrite off
  File \"${CPACK_SORVANE_CONFIG_SAMPLE}\"
  SetOverwrite on")
else()
  set(CPACK_INSTALL_CMAKE_PROJECTS "${_project};program;/;${_project};configuration;/")
  set(CPACK_PACKAGE_FILE_NAME "${_name}")
endif()
