# The packages a Windows user gets, made by CPack from the cross build (tools/package.sh makes all three):
#   Sorvane-<version>-win64.zip        the program and its configuration folder, as a user lays them out
#   Sorvane-<version>-win64-setup.exe  the NSIS installer of the program (per user, no administrator rights)
#   Sorvane-<version>-win64-demo.zip   the program with EdgeSim.exe, the demo template and drafts and demo.cmd
# Install components: `program` (the executable and the language texts), `configuration` (the commented
# sample Sorvane.ini; the installer lays it down only where none exists, and its uninstaller keeps it) and
# `demo`; the first two are installed where the program and config/ are built, the demo here.
# cmake/PackageChoice.cmake picks the components of each package.
set(_program Sorvane_V${SORVANE_VERSION_DIGITS})
set(_config "Kavrel_V${SORVANE_VERSION_DIGITS}")


install(TARGETS EdgeSim RUNTIME DESTINATION . COMPONENT demo)
install(FILES "${CMAKE_SOURCE_DIR}/app/win32/demo/demo.cmd" "${CMAKE_SOURCE_DIR}/app/win32/demo/demo.ini"
        "${CMAKE_SOURCE_DIR}/demo/README.md" DESTINATION . COMPONENT demo)
install(DIRECTORY "${CMAKE_SOURCE_DIR}/demo/Vorlagen" "${CMAKE_SOURCE_DIR}/demo/Zeichnungen" DESTINATION .
        COMPONENT demo)

set(CPACK_PACKAGE_NAME "Sorvane")
set(CPACK_PACKAGE_VENDOR "Sorvane")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "Exchanges the background sheets of Solid Edge drafts")
set(CPACK_PACKAGE_VERSION "${PROJECT_VERSION}")
set(CPACK_PACKAGE_INSTALL_DIRECTORY "Sorvane")
set(CPACK_SYSTEM_NAME "win64")
set(CPACK_GENERATOR "ZIP;NSIS")
set(CPACK_PACKAGE_DIRECTORY "${CMAKE_BINARY_DIR}/packages")
set(CPACK_ARCHIVE_COMPONENT_INSTALL OFF)
set(CPACK_STRIP_FILES ON)
set(CPACK_NSIS_EXECUTABLE makensis)
set(CPACK_MODULE_PATH "${CMAKE_SOURCE_DIR}/cmake")  # NSIS.template.in
set(CPACK_SORVANE_EXECUTABLE "${_program}.exe")
set(CPACK_SORVANE_ICON "${CMAKE_SOURCE_DIR}/app/win32/Sorvane.ico")
set(CPACK_SORVANE_BUILD_DIR "${CMAKE_BINARY_DIR}")
set(CPACK_SORVANE_CONFIG_SAMPLE "${CMAKE_SOURCE_DIR}/config/Sorvane.ini")
set(CPACK_SORVANE_CONFIG_FOLDER "${_config}")
set(CPACK_PROJECT_CONFIG_FILE "${CMAKE_SOURCE_DIR}/cmake/PackageChoice.cmake")
include(CPack)
